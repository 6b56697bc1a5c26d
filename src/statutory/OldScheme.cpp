/*
 * Prices statutory pay in whole weeks and turns that amount into the month's payment.
 * WeeklySchemeAmount is the one pricing path: it runs the payrun's routine on scratch records, and
 * OldSchemeBackdatedSMP reuses it to reprice earlier months. The payment then follows a chosen
 * option, and ApplyOldSchemePayment writes option, posts and pension figures into the month's
 * adjustment record, which RemoveStatutoryPay clears again. Earlier months are seen only through
 * the reader callback passed in. Nothing here writes to the store; callers keep the changed
 * record.
 */
#include "statutory/OldScheme.h"

#include <cmath>

#include "common/Rounding.h"
#include "payrun/StatutoryPay.h"
#include "statutory/NewScheme.h"
#include "store/FixedText.h"
#include "store/PracticeSettings.h"
#include "store/Tables.h"

namespace statutory {

using common::RoundToPence;

double WeeklySchemeAmount(int kind, int higherWeeks, int lowerWeeks, double averageMonthlyPay,
                          const store::TaxParameters& tax, int payCategory) {
    // Every record here is a local scratch copy, so pricing leaves the real employee and month
    // untouched. The payrun routine leaves its result in the monthly record handed to the state,
    // which is why the amount is read back from there afterwards. Only the pay category is carried
    // in from the caller.
    store::EmployeeRecord employee;
    store::MonthlyRecord monthly = store::BlankMonthly();
    monthly.PayCategory = static_cast<std::int16_t>(payCategory);
    store::TotalsRecord totals = store::BlankTotals();
    store::TempAdjustmentRecord adjustment;
    store::PracticeSettings practice;
    payrun::CalculationState state(employee, monthly, totals, adjustment, tax, practice);
    switch (kind) {
    case 0:
        payrun::CalculateStatutoryPay(state, higherWeeks, lowerWeeks, averageMonthlyPay, false,
                                      payrun::StatutoryPayKind::SMP);
        return RoundToPence(monthly.SMPPaid);
    case 1:
        // SPP and SAP have no high-rate weeks, so 0 is passed and their weeks travel in
        // lowerWeeks.
        payrun::CalculateStatutoryPay(state, 0, lowerWeeks, averageMonthlyPay, false,
                                      payrun::StatutoryPayKind::SPP);
        return RoundToPence(monthly.SPPPaid);
    case 2:
        payrun::CalculateStatutoryPay(state, 0, lowerWeeks, averageMonthlyPay, false,
                                      payrun::StatutoryPayKind::SAP);
        return RoundToPence(monthly.SAPPaid);
    default:
        return 0;
    }
}

bool WeeksPriced(int kind, int higherWeeks, int lowerWeeks, WeeksPricing when) {
    switch (kind) {
    case 0: // SMP: the high-rate weeks under 26, but under 30 once backdated
        // The limits are exclusive. With 27 high-rate weeks SMP is priced only after backdating,
        // while 27 SAP weeks are priced on leaving the box but not during typing.
        return higherWeeks < (when == WeeksPricing::Backdated ? 30 : 26) && lowerWeeks < 30;
    case 2: // SAP: under 26 as typed, under 30 when the box is left
        return higherWeeks < (when == WeeksPricing::Keystroke ? 26 : 30);
    default: // SPP
        return higherWeeks < 30;
    }
}

std::optional<std::string> TwoPaymentsMessage(const store::TempAdjustmentRecord& a) {
    // New-scheme amounts are tested against a small tolerance instead of zero, so a negative
    // amount counts but a rounding remnant does not.
    const bool smp = a.SMPHigherRateWeeks > 0 || a.SMPLowerRateWeeks > 0 || std::fabs(a.SMPNewScheme) > 0.001;
    const bool spp = a.SPPWeeks > 0;
    const bool sap = a.SAPWeeks > 0 || std::fabs(a.SAPNewScheme) > 0.001;
    // Later tests overwrite earlier ones, so when all three kinds are present the SPP and SAP
    // sentence is returned.
    std::optional<std::string> message;
    if (smp && sap)
        message = "You have allocate SMP and SAP to this employee.  This is not possible in the program.";
    if (smp && spp)
        message = "You have allocate SMP and SPP to this employee.  This is not possible in the program.";
    if (spp && sap)
        message = "You have allocate SPP and SAP to this employee.  This is not possible in the program.";
    return message;
}

double OldSchemePaymentForOption(int option, double statutory, double extra, double typedTotal,
                                 double normal) {
    switch (option) {
    case 1:
        return normal;
    case 2:
        // Each part is rounded before adding, so the payment is the sum of two whole-pence
        // amounts: a normal salary of 1500 with statutory pay of 123.45 gives 750.00 + 123.45 =
        // 873.45.
        return RoundToPence(0.5 * normal) + RoundToPence(statutory);
    case 3:
        return typedTotal;
    case 4:
        return RoundToPence(statutory) + RoundToPence(extra);
    default:
        return statutory;
    }
}

double OldSchemeProposedPayment(int option, double statutory, const store::TempAdjustmentRecord& stored,
                                double normal) {
    // The stored record holds only the excess over statutory pay, so the typed total for option 3
    // is rebuilt by adding it back. With a changed statutory amount the proposed total moves by
    // the same sum.
    return OldSchemePaymentForOption(option, statutory, stored.StatutoryNonPaidPeriodPayment,
                                     statutory + stored.StatutoryPaymentAboveStatutory, normal);
}

double SalaryChangeAdjustment(double typedAmount, double weeksAmount, double standing) {
    // The penny's tolerance stops rounding from replacing the standing figure. With weeks worth
    // 400.00 and a standing 10.00, typing 410.01 keeps 10.00; typing 412.00 gives 12.00, and
    // typing 400.00 gives 0, which drops the adjustment.
    if (common::PenceApart(RoundToPence(typedAmount) - RoundToPence(weeksAmount), standing) <= 1)
        return standing;
    return RoundToPence(typedAmount) - RoundToPence(weeksAmount);
}

bool HasSalaryChangeAdjustment(int kind, double adjustment) {
    return kind == KindSMP && std::fabs(adjustment) > 0.001;
}

double WeeksPageAmount(int kind, double weeksAmount, double adjustment) {
    if (!HasSalaryChangeAdjustment(kind, adjustment)) return weeksAmount;
    return RoundToPence(weeksAmount) + RoundToPence(adjustment);
}

OldSchemeOutcome ApplyOldSchemePayment(store::TempAdjustmentRecord& adjustment, int option, double statutory,
                                       double extra, double payment, const PayrunEmployee& who) {
    OldSchemeOutcome out;
    std::int16_t* field = adjustment.StatutoryPayKind == 1   ? &adjustment.SPPPaymentOption
                          : adjustment.StatutoryPayKind == 2 ? &adjustment.SAPPaymentOption
                                                             : &adjustment.SMPPaymentOption;
    // Both extras are cleared first so that changing from option 3 or 4 to another leaves no stale
    // amount behind.
    adjustment.StatutoryPaymentAboveStatutory = 0;
    adjustment.StatutoryNonPaidPeriodPayment = 0;
    if (option >= 0) *field = static_cast<std::int16_t>(option);
    // Read back after the write, so that with option −1 the full-salary flag passed to
    // PlaceMonthPayment follows the stored option.
    const int chosen = *field;
    // Only the part above statutory pay is stored: a payment of 500.00 with 420.50 statutory
    // leaves 79.50. A payment below the statutory amount gives a negative figure.
    if (option == 3)
        adjustment.StatutoryPaymentAboveStatutory =
            static_cast<float>(RoundToPence(RoundToPence(payment) - RoundToPence(statutory)));
    if (option == 4) adjustment.StatutoryNonPaidPeriodPayment = static_cast<float>(extra);
    out.NotePosts = PlaceMonthPayment(adjustment, payment, chosen == 1, who);
    const PensionProposal pension = ProposePension(adjustment, payment, who);
    out.PensionPage = pension.Page;
    out.PensionSettingsMessage = pension.SettingsMessage;
    out.EmployeePensionablePay = pension.EmployeePensionablePay;
    out.EmployerPensionablePay = pension.EmployerPensionablePay;
    return out;
}

void RemoveStatutoryPay(store::TempAdjustmentRecord& a, const PayrunEmployee& who) {
    RestoreStandingPay(a, who);
    const auto normal = static_cast<float>(NormalSalary(who.Standing));
    a.StatutoryPayKind = 0;
    // The average goes back to the normal salary, not to zero like the fields around it.
    a.StatutoryPayAverageMonthlyPay = normal;
    a.SMPHigherRateWeeks = a.SMPLowerRateWeeks = 0;
    a.StatutoryPaymentAboveStatutory = a.StatutoryNonPaidPeriodPayment = 0;
    a.SMPPaymentOption = a.SPPPaymentOption = a.SAPPaymentOption = 0;
    a.BackdatedSMP = 0;
    a.SPPWeeks = a.SAPWeeks = 0;
    // Left behind, a new-scheme amount would still be paid by the commit.
    a.SMPNewScheme = a.SAPNewScheme = 0;
    a.StatutoryPayScheme = 0;
}

PreviousWeeks ReadPreviousWeeks(int kind, const MonthlyReader& readMonthly) {
    PreviousWeeks w;
    for (int m = 1; m <= 12; ++m) {
        const store::MonthlyRecord r = readMonthly(m);
        // Kind 2 reads the SAP weeks; any other kind reads the SMP fields. Negative counts are
        // taken as 0, and index 0 of both arrays stays unused.
        const int high = kind == 2 ? 0 : r.SMPHigherRateWeeks;
        const int low = kind == 2 ? r.SAPWeeks : r.SMPLowerRateWeeks;
        w.High[static_cast<size_t>(m)] = high > 0 ? high : 0;
        w.Low[static_cast<size_t>(m)] = low > 0 ? low : 0;
        w.TotalHigh += w.High[static_cast<size_t>(m)];
        w.TotalLow += w.Low[static_cast<size_t>(m)];
    }
    return w;
}

WizardMessage PreviousSPPWeeksMessage(int period, const MonthlyReader& readMonthly) {
    int sum = 0;
    std::string lines;
    for (int m = 1; m <= period; ++m) {
        const int weeks = readMonthly(m).SPPWeeks;
        // Months without weeks get no line, and the current period is included in the sum.
        if (weeks <= 0) continue;
        sum += weeks;
        lines += "\n\n            " + std::to_string(weeks) + " weeks were allocated in " +
                 store::Trim(store::MonthNames()[static_cast<size_t>(m)]) + ".";
    }
    if (sum == 0)
        return {"Previous months",
                "There have been no weeks of Statutory Paternity pay allocated in previous months."};
    return {"Previous months", "There have been " + std::to_string(sum) +
                                   " weeks of Statutory Paternity pay allocated in previous months.\n\nThe "
                                   "weeks were allocated thus:-" +
                                   lines};
}

double OldSchemeBackdatedSMP(int period, double averageMonthlyPay, const store::TaxParameters& tax,
                             int payCategory, const MonthlyReader& readMonthly) {
    double total = 0;
    for (int m = period - 1; m >= 1; --m) {
        const store::MonthlyRecord r = readMonthly(m);
        // The first month without SMP weeks ends the walk, so an earlier, separate run of SMP is
        // not repriced. In period 6 with weeks in months 2, 3 and 5, only month 5 counts. Period 1
        // has no month before it and gives 0.
        if (r.SMPHigherRateWeeks == 0 && r.SMPLowerRateWeeks == 0) break;
        const double repriced = WeeklySchemeAmount(0, r.SMPHigherRateWeeks, r.SMPLowerRateWeeks,
                                                   averageMonthlyPay, tax, payCategory);
        // Both sides are rounded before subtracting, so each month adds whole pence. A month that
        // was paid more than its new price lowers the total.
        total += RoundToPence(repriced) - RoundToPence(r.SMPPaid);
    }
    return RoundToPence(total);
}

} // namespace statutory
