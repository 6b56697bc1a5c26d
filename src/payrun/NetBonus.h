#pragma once
// The net bonus wizard's search: the extra payment that raises an employee's net pay of the month by a
// wanted amount, found by repeating the payrun's own calculation of the month on copies. Nothing is
// written.
#include <functional>
#include <optional>
#include <string>

#include "payrun/AdjustmentGrid.h"
#include "payrun/PayrunCommit.h"

namespace payrun {

// The employee as the payrun would calculate it this month.
struct NetBonusEmployee {
    EmployeeMonthInput Month; // Adjustment: the month's adjustments as they stand
    store::EmployeeRecord Employee;
    store::TaxCodeFlags TaxCode;
    store::TotalsRecord PreviousTotals;
};

// The employee of the payrun in progress, read from the data set, with the month's adjustments as they
// stand in the session.
NetBonusEmployee NetBonusEmployeeOf(const store::Session& session, const PayrunState& state, int employee);

// The month's net pay with `trial` in the first free extra payment (taxable and NIable, not
// pensionable); nullopt when the month cannot be calculated for this employee, with the reason in
// `why` when given.
std::optional<double> NetPayWithBonus(const NetBonusEmployee& in, double trial,
                                      std::optional<GridMessage>* why = nullptr);

enum class NetBonusOutcome { Found, BelowWanted, NotReachable };
struct NetBonusResult {
    NetBonusOutcome Outcome = NetBonusOutcome::Found;
    double Payment = 0;                 // Found and BelowWanted
    std::optional<GridMessage> Message; // NotReachable
};

// Whole pounds up until the net passes the wanted rise, then pennies down until it meets it or falls
// below it (BelowWanted: the first penny below). Always ends; `step` runs between trials.
NetBonusResult PaymentForNetBonus(const NetBonusEmployee& in, double wanted,
                                  const std::function<void()>& step = {});

// The first extra payment row free for the bonus (amount below 0.005 in size), or -1.
int FirstFreeExtraPayment(const std::array<double, 3>& amounts);

// Whether the net calculator of the extra payments dialog may open on these three amounts: refused
// (with its message) while all three are in use, or while any of them is negative.
std::optional<GridMessage> NetCalculatorRefusal(const std::array<double, 3>& amounts);

// Whether the wizard searches for the wanted net rise: none (below 0.001 in size) is refused with its
// message; a negative one is searched for like any other.
std::optional<GridMessage> WantedNetBonusRefusal(double wanted);

} // namespace payrun
