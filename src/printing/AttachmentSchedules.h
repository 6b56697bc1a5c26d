#pragma once
// The attachment-of-earnings schedules: every employee's deductions and fees of one tax month, and one
// employee's deductions month by month over the year, a page per order type.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "printing/PayrollYear.h"
#include "printing/YearEndFigures.h"

namespace printing {

// The printed name of order type 1..12.
const std::string& AttachmentTypeName(int type);

struct AttachmentLine {
    int Employee = 0;
    std::string Name; // on the employee's first line only
    int Type = 0;
    double Deduction = 0;
    int Fee = 0; // administration fees taken
};

// The month's lines: employees in slot order, their applied types in type order.
std::vector<AttachmentLine> MonthlyAttachmentLines(const PayrollYear& year, int period);

// Lines above the monthly schedule's totals band; more continue on a further page.
inline constexpr int AttachmentLinesPerPage = 37;

// The title box's shade in black and white: the form colour of the screen the schedule is printed from.
inline constexpr platform::PrintColour LightGreyFormColour{192, 192, 192};

// A whole document of one or more pages; false when the printer refused.
bool PrintMonthlyAttachments(common::PrintJob& job, const PayrollYear& year, int period,
                             const PrintMoment& moment,
                             platform::PrintColour formColour = LightGreyFormColour);

struct EmployeeAttachmentMonth {
    double Deduction = 0;
    int Fee = 0; // administration fees taken
};
struct EmployeeAttachmentPage {
    int Type = 0;
    std::array<std::optional<EmployeeAttachmentMonth>, 12> Months;
    double Total = 0;
    int Fees = 0;
};

// One page per type applied in any month of the year, in type order.
std::vector<EmployeeAttachmentPage> EmployeeAttachmentPages(const PayrollYear& year, int employee);

// One document per page; false when the printer refused (the pages not yet printed are dropped).
bool PrintEmployeeAttachments(common::PrintJob& job, const PayrollYear& year, int employee,
                              const PrintMoment& moment,
                              platform::PrintColour formColour = LightGreyFormColour);

} // namespace printing
