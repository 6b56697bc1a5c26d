#pragma once
// The figures of the year's end that the P14, the P60s and the P35 share, and the texts of the tax year
// printed on them, kept here so that no form carries a year of its own.
#include <functional>
#include <string>
#include <vector>

#include "common/PrintPrimitives.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"
#include "store/TaxParameters.h"

namespace printing {

// "5 April 2008": the last day of the tax year.
std::string TaxYearEndDate();
// "2007-08" and "2007-8".
std::string TaxYearSpan();
std::string TaxYearSpanShort();
// "19th April 2008": when the year's last payment to HMRC is due.
std::string YearEndPaymentDueDate();

// The moment a printout is made, for the forms that print it.
struct PrintMoment {
    int Day = 1;
    int Month = 1;
    int Year = 2008;
    int Hour = 0;
    int Minute = 0;
};
PrintMoment Now();
std::string DateText(const PrintMoment& m);        // "dd/mm/yyyy"
std::string ShortMonthDate(const PrintMoment& m);  // "dd/mmm/yyyy", as 05/Apr/2008
std::string ClockTime(const PrintMoment& m);       // "h:mm AM"
std::string PaddedClockTime(const PrintMoment& m); // "hh:mm AM"

struct PayAndTax {
    double Pay = 0;
    double Tax = 0;
};
// The three pay and tax lines of the year: previous employment(s), this employment, and their total
// (each part rounded to pence before it is added).
struct YearEndPayAndTax {
    PayAndTax Previous;
    PayAndTax ThisEmployment;
    PayAndTax Total;
};
YearEndPayAndTax YearEndLines(const store::EmployeeRecord& employee, const store::TotalsRecord& totals);

// The employee's tax code, trimmed, with the form's month-1 marker when the code works month by month.
std::string FinalTaxCode(const store::EmployeeRecord& employee, const std::string& month1Marker);

// The NI number trimmed and padded with blanks to its nine characters.
std::string PaddedNINumber(const store::EmployeeRecord& employee);

// The NI table letters (indexes 0..10 into the totals, in the order of store::NITableLetters) the P14
// lists: those with earnings at the lower earnings limit of 1 or more.
std::vector<int> P14Letters(const store::TotalsRecord& totals);

// One row of a P60's NIC table.
struct P60NICRow {
    char Letter = ' ';
    long UpToThreshold = 0;  // earnings up to and including the Earnings Threshold, whole pounds
    long AboveThreshold = 0; // earnings above it up to the Upper Earnings Limit, whole pounds
    double EmployeeNIC = 0;
};
// The letters with any earnings above 0.01 in the year.
std::vector<P60NICRow> P60NICRows(const store::TotalsRecord& totals);

// The forms have four NIC rows; further letters go on a further sheet of the same form.
inline constexpr int NICRowsPerSheet = 4;
template <class Row> int SheetsFor(const std::vector<Row>& rows) {
    return rows.empty() ? 1 : static_cast<int>((rows.size() + NICRowsPerSheet - 1) / NICRowsPerSheet);
}

// Statutory payments and deductions of the year as the P14 and P60 print them.
double SSPOfYear(const store::TotalsRecord& totals);
// The SSP the plain-paper P14 shows: what was paid in the months in which some SSP was recovered (over a
// penny); a month with nothing recovered does not count. Reads the monthly records as they stand, so
// WorkOutSSPRecoveryOfYear runs first.
double SSPOfRecoveredMonths(const store::DataSet& data, int employee);
// Works out and rewrites the SSP recovered of every month of the year.
void WorkOutSSPRecoveryOfYear(const store::DataSet& data, const store::TaxParameters& tax);
long StudentLoanWholePounds(const store::TotalsRecord& totals);

// Where HMRC's pre-printed stationery takes a text: every position moved by the practice's corrections
// (mm; negative up or left).
struct StationeryPlace {
    double Dx = 0;
    double Dy = 0;
    double X(double x) const { return x + Dx; }
    double Y(double y) const { return y + Dy; }
};
StationeryPlace PlaceOf(const store::PracticeSettings& practice);

// Prepares the printer for a document on HMRC's pre-printed stationery: plain black text, no shading,
// no colour and one-sided, whatever an earlier printout chose. False when the printer refused.
bool SetupStationeryPrinter(common::PrintJob& job);

// Drawing helpers the year-end forms share (their font is common::UseFont).
// Several texts at one x, one below the other.
void TextLines(common::PrintJob& job, double x, const std::vector<double>& ys,
               const std::vector<std::string>& lines);
// A text right-aligned in a field that starts at x and is as wide as the sample text.
void PrintInField(common::PrintJob& job, double x, double y, const std::string& text,
                  const std::string& sample);
// A whole number right-aligned in a field as wide as "XXXXX" from x.
void PrintWholeField(common::PrintJob& job, double x, double y, long number);

// Whether the employee left before the year's end (6 April of its closing year): a leaver is given a P45,
// not a P60. A leaving date that cannot be read counts as no date.
bool LeftBeforeYearEnd(const store::EmployeeRecord& employee);

// The year-end forms of every employee in use but partners, leavers included unless told otherwise, or
// of one employee, under the progress window; `print` makes one employee's document from the employee's
// number, record and year totals.
// Stops before the next employee on Cancel, and at the first document that could not print: a
// refused printer is reported once, not once per employee. Returns the number printed.
using YearEndDocument =
    std::function<bool(int number, const store::EmployeeRecord& employee, const store::TotalsRecord& totals)>;
int PrintYearEndRun(common::PrintJob& job, const store::DataSet& data, const std::string& caption,
                    const std::string& pageText, int singleEmployee, const YearEndDocument& print,
                    bool leaversIncluded = true);

} // namespace printing
