#pragma once
// What the payrun grid shows for each employee, and what leaving the grid without a payrun keeps.
// Worked out here so the grid, its dialogs and the commit read the month's adjustments the same way.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "payrun/PayrunSetup.h"
#include "store/Records.h"
#include "store/Session.h"

namespace payrun {

// The grid's columns, 1-based as the screen numbers them.
enum GridColumn {
    SkipColumn = 1,
    NameColumn,
    TypeColumn,
    SalaryColumn,
    OvertimeColumn,
    CashColumn,
    ReliefColumn,
    SSPColumn,
    StatutoryPayColumn,
    PensionablePayColumn,
    ExtraPaymentsColumn,
    ExtraDeductionsColumn,
    AmountPaidColumn,
    MessageColumn,
};
inline constexpr int GridColumnCount = 14;

// One employee's row: the texts of columns 2 to 13 (index = column) and whether the salary cell
// differs from the standing pay.
struct GridRow {
    std::array<std::string, GridColumnCount + 1> Cells;
    bool SalaryChanged = false;
};

GridRow ComposeGridRow(const PayrunState& state, const store::TempAdjustmentRecord& adjustment, int employee);

// What is paid this month before tax: salaries, cash, relief, overtime at the standing rates plus the
// month's rate changes, extra payments less extra deductions.
double AmountPaidThisMonth(const StandingPaySnapshot& standing,
                           const store::TempAdjustmentRecord& adjustment);

// The payslip-message marks of the rows (in row order) and of the broadcast button.
enum class MessageMark { None, Tick, Red };
struct MessageMarks {
    std::vector<MessageMark> Rows;
    MessageMark Broadcast = MessageMark::None;
};
MessageMarks PayslipMessageMarks(const PayrunState& state);

// What a double-click on a cell says instead of opening a dialog: the fixed columns, a skipped
// employee, and the columns that do not apply to the employee. nullopt: the cell's dialog opens.
struct GridMessage {
    std::string Title;
    std::string Text;
    platform::Icon IconShown = platform::Icon::Warning;
};
// The message of a skipped employee's row; nullopt when the employee is not skipped.
std::optional<GridMessage> SkippedMessage(const store::TempAdjustmentRecord& adjustment);
std::optional<GridMessage> CellMessage(const store::TempAdjustmentRecord& adjustment,
                                       const store::EmployeeRecord& employee, int column);

// Leaving the grid without a payrun. Retain saves the month's adjustments (and the payrun's payslip
// messages) for a later payrun of the month; Discard drops them. Both end the payrun.
void RetainAdjustments(store::Session& session, PayrunState& state);
void DiscardAdjustments(store::Session& session, PayrunState& state);

} // namespace payrun
