#pragma once
// The annual return worksheets of a member of the NHS pension scheme, one page each: the England and
// Wales sheet laid out like the agency's electronic SD55, the worksheet in the order of the paper SD55,
// and the Scottish NSR 03 worksheet. Each gathers the figures of the return from the year's monthly
// records with a month-by-month table showing how the totals were reached.
#include <array>
#include <functional>
#include <string>

#include "pensions/PensionFigures.h"
#include "pensions/ReportPeriod.h"

namespace common {
class PrintJob;
}

namespace pensions {

struct ReturnMonth {
    bool Counted = false; // a payslip in the scheme
    bool Row = false;     // figures printed
    float EmployeePay = 0, EmployerPay = 0, Basic = 0, Additional = 0, Employer = 0;
    std::string FullOrPartTime; // "FT", "PT", "--" or blank
    bool PartTime = false;
    float Hours = 0, WholeTimeHours = 0;
    WholeTimeDays Days;
};

struct ReturnFigures {
    std::array<ReturnMonth, 13> Months{};
    // Totals of columns 1..5 and 7..9, each figure rounded to pence before it is added.
    std::array<double, 10> Totals{};
    double GrossPay = 0;
    double AnnualRate = 0;
    bool AnyDaysFlagged = false;
};
ReturnFigures AnnualReturnFigures(const PensionSource& source, int employee, const store::EmployeeRecord& e);

// "C £ 123.45", "£ 0.00", ...: the contracted-out earnings field.
std::string ContractedOutText(const PensionSource& source, int employee, const store::EmployeeRecord& e);

// The NSR 03 forename and initial: a final initial after a blank is split off.
struct NSRNames {
    std::string Forename, Initial;
};
NSRNames NSRForename(const std::string& forename);
// Whole-time days of the NSR 03 worksheet for month m.
double NSRWorksheetDays(const store::EmployeeRecord& e, const ReturnMonth& month, int m,
                        const SchemeJoin& join);

// Prints the employee's photograph 25 mm square with its top-left corner at (x, y) mm; none when empty.
using PhotoPrinter = std::function<void(common::PrintJob& job, int employee,
                                        const store::EmployeeRecord& record, double x, double y)>;

void PrintPensionReturnWorksheet(common::PrintJob& job, const PensionSource& source, int employee,
                                 const PrintStamp& stamp);
void PrintPensionReturnSD55(common::PrintJob& job, const PensionSource& source, int employee,
                            const PrintStamp& stamp, const PhotoPrinter& photo = {});
void PrintScottishPensionReturn(common::PrintJob& job, const PensionSource& source, int employee,
                                const PrintStamp& stamp, const PhotoPrinter& photo = {});

} // namespace pensions
