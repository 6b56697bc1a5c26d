/*
 * Works out the figures and texts that the year-end forms print, and runs their print loop over
 * the employees. The texts of the tax year are built from the start and end years held in store,
 * the figures from an employee's record, year-to-date totals and monthly records. Whole-pound
 * columns and the total line are cut or rounded here rather than by the forms. PrintYearEndRun
 * reads the records and hands them to a callback that makes one document. SSPOfRecoveredMonths
 * needs WorkOutSSPRecoveryOfYear to have run first, as it sums from the monthly file.
 */
#include "printing/YearEndFigures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/SSPRecovery.h"
#include "store/Tables.h"

namespace printing {

using common::DecimalOf;
using common::RoundToPence;

namespace {
int EndYear() {
    return std::atoi(store::TaxYearEndYear);
}
std::string TwoDigits(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n % 100);
    return b;
}
} // namespace

std::string TaxYearEndDate() {
    return std::string("5 April ") + store::TaxYearEndYear;
}
std::string TaxYearSpan() {
    return std::string(store::TaxYearStartYear) + "-" + TwoDigits(EndYear());
}
std::string TaxYearSpanShort() {
    // One digit is kept, so an end year of 2010 would print as 0, not 10.
    return std::string(store::TaxYearStartYear) + "-" + std::to_string(EndYear() % 10);
}
std::string YearEndPaymentDueDate() {
    return std::string("19th April ") + store::TaxYearEndYear;
}

PrintMoment Now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts months from 0 and years from 1900, so April 2008 arrives as 3 and 108.
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min};
}

std::string DateText(const PrintMoment& m) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", m.Day % 100, m.Month % 100, m.Year % 10000);
    return b;
}

std::string ShortMonthDate(const PrintMoment& m) {
    static const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* month = m.Month >= 1 && m.Month <= 12 ? names[m.Month - 1] : "";
    char b[24];
    std::snprintf(b, sizeof b, "%02d/%s/%04d", m.Day % 100, month, m.Year % 10000);
    return b;
}

namespace {
// The format must take two whole numbers and a text, in that order: hour, minute, then AM or PM.
std::string Clock(const PrintMoment& m, const char* format) {
    // Hours 0 and 12 both show as 12: through ClockTime 00:05 becomes 12:05 AM, 12:05 becomes
    // 12:05 PM and 13:05 becomes 1:05 PM.
    const int h12 = m.Hour % 12 == 0 ? 12 : m.Hour % 12;
    char b[16];
    std::snprintf(b, sizeof b, format, h12, m.Minute % 60, m.Hour < 12 ? "AM" : "PM");
    return b;
}
} // namespace

std::string ClockTime(const PrintMoment& m) {
    return Clock(m, "%d:%02d %s");
}
std::string PaddedClockTime(const PrintMoment& m) {
    return Clock(m, "%02d:%02d %s");
}

YearEndPayAndTax YearEndLines(const store::EmployeeRecord& employee, const store::TotalsRecord& totals) {
    YearEndPayAndTax lines;
    lines.Previous = {DecimalOf(employee.PreviousEmploymentPay), DecimalOf(employee.PreviousEmploymentTax)};
    lines.ThisEmployment = {totals.TaxablePayToDate, DecimalOf(totals.TaxToDate)};
    // Rounding comes before adding so that the total agrees with parts printed to the penny:
    // 100.004 and 50.004 give 150.00, where adding first would give 150.01.
    lines.Total = {RoundToPence(totals.TaxablePayToDate) +
                       DecimalOf(common::RoundToPenceSingle(employee.PreviousEmploymentPay)),
                   RoundToPence(DecimalOf(totals.TaxToDate)) +
                       RoundToPence(DecimalOf(employee.PreviousEmploymentTax))};
    return lines;
}

std::string FinalTaxCode(const store::EmployeeRecord& employee, const std::string& month1Marker) {
    std::string code = employee.TaxCode.Trimmed();
    if (employee.Week1Month1 == 1) code += month1Marker;
    return code;
}

std::vector<int> P14Letters(const store::TotalsRecord& totals) {
    std::vector<int> letters;
    for (int i = 0; i < 11; ++i)
        if (totals.EarningsAtLELToDate[static_cast<std::size_t>(i)] >= 1) letters.push_back(i);
    return letters;
}

namespace {
long WholePounds(double amount) {
    return static_cast<long>(std::floor(amount));
}
} // namespace

std::vector<P60NICRow> P60NICRows(const store::TotalsRecord& totals) {
    std::vector<P60NICRow> rows;
    for (std::size_t i = 0; i < 11; ++i) {
        const double atLEL = totals.EarningsAtLELToDate[i];
        const double toET = DecimalOf(totals.EarningsLELtoETToDate[i]);
        const double toUEL = DecimalOf(totals.EarningsETtoUELToDate[i]);
        // Totals built up in single precision: a penny held as 0.0100098 is still only a penny.
        if (!(atLEL > 0 || common::WholePence(toET) > 1 || common::WholePence(toUEL) > 1)) continue;
        P60NICRow row;
        row.Letter = store::NITableLetters[i];
        // A row under X keeps both earnings columns at zero but still carries its NIC.
        if (row.Letter != 'X') {
            // The two bands are added before the pence are dropped: 100.60 and 50.60 give 151,
            // where cutting them one by one would give 150.
            row.UpToThreshold = WholePounds(atLEL + toET);
            row.AboveThreshold = WholePounds(toUEL);
        }
        row.EmployeeNIC = DecimalOf(totals.EmployeeNICToDate[i]);
        rows.push_back(row);
    }
    return rows;
}

double SSPOfYear(const store::TotalsRecord& totals) {
    return RoundToPence(DecimalOf(totals.SSPToDate));
}

double SSPOfRecoveredMonths(const store::DataSet& data, int employee) {
    auto months = data.OpenMonthlyFile();
    double ssp = 0;
    for (int m = 1; m <= 12; ++m) {
        const store::MonthlyRecord month = data.ReadMonthlyRecord(months, employee, m);
        // The test looks at what was recovered but the sum takes what was paid, so a month with
        // 100.00 paid and 92.00 recovered adds 100.00.
        if (store::InUse(month.InUse) && month.SSPRecovered > 0.01f)
            ssp += DecimalOf(common::RoundToPenceSingle(month.SSPPaid));
    }
    return RoundToPence(ssp);
}

void WorkOutSSPRecoveryOfYear(const store::DataSet& data, const store::TaxParameters& tax) {
    for (int m = 1; m <= 12; ++m)
        payrun::ApportionSSPRecovery(data, m, tax.SSPRecoveryPercent);
}

long StudentLoanWholePounds(const store::TotalsRecord& totals) {
    return WholePounds(DecimalOf(totals.StudentLoanToDate));
}

std::string PaddedNINumber(const store::EmployeeRecord& employee) {
    std::string ni = employee.NINumber.Trimmed();
    // This also cuts a longer text to nine characters, so the result has a fixed length.
    ni.resize(9, ' ');
    return ni;
}

StationeryPlace PlaceOf(const store::PracticeSettings& practice) {
    return {DecimalOf(practice.FormHorizontalOffset), DecimalOf(practice.FormVerticalOffset)};
}

bool SetupStationeryPrinter(common::PrintJob& job) {
    job.PrintShading = 0;
    job.PrintInColour = 0;
    job.DuplexRequested = 0;
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    job.Canvas().SetForeColour(platform::PrintColours::Black);
    return true;
}

void TextLines(common::PrintJob& job, double x, const std::vector<double>& ys,
               const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size() && i < ys.size(); ++i)
        job.PrintTextAt(x, ys[i], lines[i]);
}

void PrintInField(common::PrintJob& job, double x, double y, const std::string& text,
                  const std::string& sample) {
    auto& canvas = job.Canvas();
    // The right edge is x plus the sample's width: with a sample 20 wide and a text 12 wide, the
    // text starts at x + 8. A text wider than the sample starts left of x.
    canvas.DrawText(x + canvas.TextWidth(sample) - canvas.TextWidth(text), y, text);
}

void PrintWholeField(common::PrintJob& job, double x, double y, long number) {
    PrintInField(job, x, y, common::FormatWholeText(number), "XXXXX");
}

bool LeftBeforeYearEnd(const store::EmployeeRecord& employee) {
    const auto left = common::ParseDate(employee.LeavingDate.Trimmed());
    // The comparison is strict: with an end year of 2008, leaving on 5 April 2008 counts and
    // leaving on 6 April does not. An unreadable date ends the test before it is used.
    return left && common::DateSerial(*left) < common::DateSerial({6, 4, std::stoi(store::TaxYearEndYear)});
}

int PrintYearEndRun(common::PrintJob& job, const store::DataSet& data, const std::string& caption,
                    const std::string& pageText, int singleEmployee, const YearEndDocument& print,
                    bool leaversIncluded) {
    job.ShowPrintProgress(caption, pageText);
    int printed = 0;
    auto file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        if (singleEmployee && e != singleEmployee) continue;
        // Pending events are handled first so that a press of Cancel made during the last document
        // is seen by the next test.
        job.ProcessPendingEvents();
        if (job.PrintCancelled == -1) break;
        const store::EmployeeRecord employee = data.ReadEmployeeRecord(file, e);
        if (!store::InUse(employee.InUse) || employee.EmployeeType == 7) continue;
        // An employee asked for by number is printed even as a leaver; type 7 is passed over in
        // both cases.
        if (!singleEmployee && !leaversIncluded && LeftBeforeYearEnd(employee)) continue;
        if (!print(e, employee, data.ReadEmployeeTotals(e, 12))) break;
        ++printed;
    }
    job.CloseProgressWindow();
    return printed;
}

} // namespace printing
