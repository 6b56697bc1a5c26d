#pragma once
// Payslips and partners' drawings slips in the practice's payslip layout (1..10), and the run that
// prints the month's set into one document.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/PrintPrimitives.h"
#include "payrun/PayslipLines.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"
#include "store/TaxParameters.h"

namespace printing {

using payrun::PayslipFigures;
using payrun::SlipLine;

// The printed wording of the payslip's lines (payrun::PayslipLines).
PayslipFigures PayslipLines(const store::EmployeeRecord& employee, const store::MonthlyRecord& monthly,
                            const store::MonthSummary& month);

// The year-to-date lines of the third box.
std::vector<SlipLine> YearToDateLines(const store::MonthlyRecord& monthly, const store::TotalsRecord& totals);

// Where the lines of a box go: the first line's y for a top slip, the step and the font size.
struct BodySpacing {
    double First = 47;
    double Step = 5;
    double Size = 8;
};
enum class SlipBox { Additions, Deductions, YearToDate };
BodySpacing SpacingFor(SlipBox box, int lineCount);
// The lines each box is spaced for: what it may hold, counted from the month's figures (not the lines
// it prints, which can differ by a line or two).
int AdditionsLineCount(const store::EmployeeRecord& employee, const store::MonthlyRecord& monthly,
                       const store::MonthSummary& month);
int DeductionsLineCount(const store::MonthlyRecord& monthly);
int YearToDateLineCount(const store::MonthlyRecord& monthly, const store::TotalsRecord& totals);
// The first line's y on the page: halves go to the even millimetre (a bottom slip's 190.5 prints at 190).
double FirstLineY(double first, double yOffset);

// A payslip message split at the blank before the 160 mm point; the second line is empty when the
// message fits. `width` measures a text in millimetres.
template <class Width> std::array<std::string, 2> SplitMessage(const std::string& message, Width width);

// The name and three address lines of the envelope.
std::array<std::string, 4> EnvelopeLines(const store::EmployeeRecord& employee);

// The layout's description on the print menu and the layout form.
std::string PayslipLayoutDescription(int layout);

// The state a run of slips carries from one slip to the next.
struct SlipRun {
    int FirstSlipOfRun = -1;
    int SlipInTopHalf = -1;
    std::array<std::string, 8> SheetLabelTexts;
};

// Everything one payslip is printed from.
struct PayslipSources {
    int EmployeeNumber = 0;
    int TaxPeriod = 1;
    const store::EmployeeRecord& Employee;
    const store::MonthlyRecord& Monthly;
    store::MonthSummary Month;
    const store::TotalsRecord& Totals;
    double TaxablePayThisMonth = 0;
};

// Prints one payslip onto the open document; returns 1 when a turned address could not be printed.
int PrintPayslips(common::PrintJob& job, const store::PracticeSettings& practice, SlipRun& run,
                  const PayslipSources& slip);

// Prints one partner's drawings slip for `taxPeriod`; `drawings` holds tax months 1..12 (0 where the
// month's record is not in use). Returns 1 when a turned address could not be printed.
int PrintDrawingsSlips(common::PrintJob& job, const store::PracticeSettings& practice, SlipRun& run,
                       int employeeNumber, int taxPeriod, const store::EmployeeRecord& employee,
                       const store::MonthlyRecord& monthly, const std::array<float, 12>& drawings);

enum class PayslipChoice { AllEmployees = 0, SingleEmployee = 1, Partners = 2 };

struct PayslipRunResult {
    // True when the whole set went to the printer; false when nothing (or an abandoned document) did.
    bool Printed = false;
    int Slips = 0;
};

// The month's payslips (or drawings slips) as one document: printer set-up, the slips, the back of
// the last sheet, the end of the document. A refusal or a failed slip abandons the document. fromView: the
// payslip shown on the screen, whose progress window says it prints "a payslip".
PayslipRunResult PrintPayslipRun(common::PrintJob& job, const store::DataSet& data,
                                 const store::PracticeSettings& practice, const store::TaxParameters& tax,
                                 int taxPeriod, PayslipChoice choice, int singleEmployee = 0,
                                 bool fromView = false);

// The employees the single-employee list offers (partners never): number and full name, 1..120 in order.
std::vector<std::pair<int, std::string>> PayslipEmployeeList(const store::DataSet& data);

struct PrintWarning {
    std::string Title;
    std::string Text;
};
// What stops a payslip run before it starts (month 0 or employee 0 = none chosen); none when it can go.
std::optional<PrintWarning> PayslipSelectionProblem(const store::DataSet& data, int taxPeriod,
                                                    PayslipChoice choice, int employee);

// ---- template definitions ----

template <class Width> std::array<std::string, 2> SplitMessage(const std::string& message, Width width) {
    constexpr double Limit = 160;
    if (width(message) < Limit) return {message, {}};
    std::size_t breakAt = 0;
    while (breakAt < message.size() && width(message.substr(0, breakAt + 1)) <= Limit)
        ++breakAt;
    const std::size_t blank = message.rfind(' ', breakAt);
    // No blank to break at: the text breaks where it reaches the limit.
    if (blank == std::string::npos || blank == 0)
        return {message.substr(0, breakAt), message.substr(breakAt)};
    return {message.substr(0, blank), message.substr(blank + 1)};
}

} // namespace printing
