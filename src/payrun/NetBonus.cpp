/*
 * Finds the extra payment that raises, or for a negative wish lowers, one employee's net pay by a
 * wanted amount. NetBonusEmployeeOf gathers the month's inputs once; each trial then calculates
 * the whole month on a copy of the adjustment that holds the trial payment. PaymentForNetBonus
 * takes the net without a bonus, climbs in pounds until the target is passed and comes down in
 * pennies. It does not itself check that one of the three payments is free, which is what
 * NetCalculatorRefusal tests. The payment found is handed back, not stored.
 */
#include "payrun/NetBonus.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/Validation.h"
#include "payrun/NetPay.h"
#include "payrun/PayElements.h"

namespace payrun {

namespace {

const char* const Title = "Wizard to Calculate a NET bonus payment";

GridMessage NoCalculation() {
    return {Title, "The NET bonus wizard does not work for this employee.", platform::Icon::Information};
}

// Far beyond any bonus of the practice: the search gives up there.
constexpr long SearchLimitPence = 100000L * 100;

} // namespace

NetBonusEmployee NetBonusEmployeeOf(const store::Session& session, const PayrunState& state, int e) {
    // The payslip date plays no part in the net pay.
    static const std::string noDate;
    const auto i = static_cast<size_t>(e);
    const EmployeeMonthInput month{e,
                                   state.EmployeePayCategory[i],
                                   state.CurrentTaxPeriod,
                                   session.PayrunAdjustments[i],
                                   session.Tax,
                                   session.Practice,
                                   noDate};
    // A partner gets blank records, with nothing read from the store.
    if (month.PayCategory == PartnerCategory) return {month, {}, {}, store::BlankTotals()};
    store::TaxCodeFlags flags;
    store::EmployeeRecord employee = session.Data.ReadEmployeeRecord(e, &flags);
    // The trial month builds on the totals of the period before; in period 1 this asks for period
    // 0.
    return {month, std::move(employee), flags,
            session.Data.ReadEmployeeTotals(e, state.CurrentTaxPeriod - 1)};
}

// Index 0..2 of the first empty payment, or −1 when all are in use: amounts of 50, 0 and 20 give
// 1. A negative amount counts as in use.
int FirstFreeExtraPayment(const std::array<double, 3>& amounts) {
    for (int k = 0; k < 3; ++k)
        if (std::fabs(amounts[static_cast<size_t>(k)]) < 0.005) return k;
    return -1;
}

// Wants at least one empty payment and no negative one. The first ground found is returned;
// nullopt means there is no objection.
std::optional<GridMessage> NetCalculatorRefusal(const std::array<double, 3>& amounts) {
    const std::string q = "\"";
    if (std::fabs(amounts[0]) > 0.001 && std::fabs(amounts[1]) > 0.001 && std::fabs(amounts[2]) > 0.001)
        return GridMessage{
            "There must be one zero entry.",
            common::Paragraphs(
                {"This calculator is designed to place an amount in one of the " + q + "Extra Payment" + q +
                     " entries which will produce a certain NET increase in payment the month.",
                 "The new calculated figure requires one empty " + q + "Extra Payments" + q +
                     " field.  All three sections of this screen are already in use.",
                 "You must clear one of the" + q + "Extra Payments" + q +
                     " entries if you want to use this NET calculator."}),
            platform::Icon::Error};
    for (double amount : amounts)
        if (amount < -0.005)
            return GridMessage{"Negative amounts",
                               common::Paragraphs({"You have entered a negative figure for one of the "
                                                   "additional payments.",
                                                   "You must enter positive values before using the wizard "
                                                   "to calculate a NET pay increase - if you want to deduct "
                                                   "an amount use the user-defined deduction fields."}),
                               platform::Icon::Error};
    return std::nullopt;
}

// The size is tested, not the sign, so a wish to lower the net passes.
std::optional<GridMessage> WantedNetBonusRefusal(double wanted) {
    if (std::fabs(wanted) >= 0.001) return std::nullopt;
    return GridMessage{"Zero entry", "You have failed to enter an amount for a NET increase this month.",
                       platform::Icon::Error};
}

// Net pay of the month with `trial` as an extra payment, or nullopt when the month cannot be
// calculated. `why` may be null and is written only on failure.
std::optional<double> NetPayWithBonus(const NetBonusEmployee& in, double trial,
                                      std::optional<GridMessage>* why) {
    const int type = in.Month.PayCategory;
    if (type < 1 || type > 6) {
        if (why) *why = NoCalculation();
        return std::nullopt;
    }
    store::TempAdjustmentRecord adjustment = in.Month.Adjustment;
    bool placed = false;
    // Takes the first empty payment and makes it taxable and NIable but not pensionable. With none
    // empty the trial is not placed, and the result is the net without it.
    for (size_t k = 0; k < 3; ++k) {
        if (std::fabs(adjustment.ExtraPaymentAmount[k]) >= 0.001) continue;
        adjustment.ExtraPaymentAmount[k] = static_cast<float>(trial);
        adjustment.ExtraPaymentTaxable[k] = 1;
        adjustment.ExtraPaymentNIable[k] = 1;
        adjustment.ExtraPaymentPensionable[k] = 0;
        placed = true;
        break;
    }
    const EmployeeMonthInput month{in.Month.Employee,   type,         in.Month.Period,
                                   adjustment,          in.Month.Tax, in.Month.Practice,
                                   in.Month.PayslipDate};
    // The payrun's warnings belong to the payrun; the first one says why a trial cannot be made.
    platform::ScriptedPrompter quiet;
    const auto r = CalculateEmployeeMonth(month, in.Employee, in.TaxCode, in.PreviousTotals, quiet);
    if (!r) {
        if (why)
            *why = quiet.History().empty()
                       ? NoCalculation()
                       : GridMessage{quiet.History().front().Title, quiet.History().front().Text,
                                     platform::Icon::Information};
        return std::nullopt;
    }
    const double net = NetPay(r->Monthly, store::SummariseMonth(r->Monthly, {}));
    // The payslip leaves a negative extra payment out of the net pay, but a negative trial (a wish to
    // lower the net) is taken off it as it is off the taxable and NIable pay.
    if (!placed || trial >= 0) return net;
    // If the lower deductions bring NetPay to 1015 for a trial of −50, the result is 965.00.
    return common::RoundToPence(net + common::RoundToPenceSingle(static_cast<float>(trial)));
}

NetBonusResult PaymentForNetBonus(const NetBonusEmployee& in, double wanted,
                                  const std::function<void()>& step) {
    NetBonusResult result;
    std::optional<GridMessage> why;
    // A trial of 0 gives the net without a bonus, and an employee who cannot be calculated is
    // turned away here with the reason, before the search.
    const auto base = NetPayWithBonus(in, 0, &why);
    if (!base) {
        result.Outcome = NetBonusOutcome::NotReachable;
        result.Message = why;
        return result;
    }
    const double target = *base + wanted;
    const auto notReachable = [&] {
        result.Outcome = NetBonusOutcome::NotReachable;
        result.Message = GridMessage{Title,
                                     "No extra payment raises the net pay of this month by " +
                                         common::FormatAmountText(wanted) + " for this employee.",
                                     platform::Icon::Information};
        return result;
    };
    // Counted in pence so the steps do not drift.
    long pence = 0;
    double net = *base;
    // Below zero the net must fall at least a tenth as fast as the payment.
    const long floor = -std::lround(std::fabs(wanted) * 1000) - 100;
    // If 30% of the bonus were withheld and 50 wanted, the climb would end at 72.00, which adds
    // 50.40, and the descent at 71.43, which adds 50.00. For a negative wish the net starts above
    // the target, so the climb is skipped.
    while (net <= target) {
        if (pence > SearchLimitPence) return notReachable();
        pence += 100;
        const auto trial = NetPayWithBonus(in, pence / 100.0);
        if (!trial) return notReachable();
        net = *trial;
        if (step) step();
    }
    while (std::fabs(net - target) >= 0.005 && net > target) {
        // The floor is in pence: a wish of −20 gives −20000 − 100, a payment of −201.00, which is
        // ten times the wish and a pound more.
        if (pence < floor) return notReachable();
        pence -= 1;
        const auto trial = NetPayWithBonus(in, pence / 100.0);
        if (!trial) return notReachable();
        net = *trial;
        if (step) step();
    }
    result.Payment = pence / 100.0;
    // A jump in the deductions can carry the net across the target between two pennies. The
    // payment is then the first one found below it, marked BelowWanted.
    result.Outcome = std::fabs(net - target) < 0.005 ? NetBonusOutcome::Found : NetBonusOutcome::BelowWanted;
    return result;
}

} // namespace payrun
