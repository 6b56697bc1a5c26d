/*
 * Works out sick, maternity, paternity and adoption pay from the average monthly pay, the tax
 * parameters and the days or weeks claimed. All of them share one weekly earnings figure, which
 * decides whether the lower earnings limit is met and also gives the 90 % rate. Amounts replace
 * the month's figure but are added to the running totals, so repeating a calculation with
 * addToTotals set counts it twice.
 */
#include "payrun/StatutoryPay.h"

#include "common/Rounding.h"
#include "payrun/PayElements.h"

namespace payrun {

using common::RoundToPence;
using common::RoundUpToPence;

namespace {

double WeeklyEarnings(double averageMonthlyPay) {
    // The monthly average goes to pence first, but the weekly figure keeps its fractions: 1,000.00
    // gives 230.769...
    return RoundToPence(averageMonthlyPay) * 12.0 / 52.0;
}
} // namespace

double AverageWeeklyEarnings(double averageMonthlyPay) {
    return static_cast<float>(WeeklyEarnings(averageMonthlyPay));
}

bool BelowLowerEarningsLimit(double averageMonthlyPay, const store::TaxParameters& tax) {
    return AverageWeeklyEarnings(averageMonthlyPay) < tax.SSPLowerEarningsLimit;
}

void CalculateSSP(CalculationState& s, double averageMonthlyPay, int sspDays, float& result,
                  bool addToTotals) {
    // These cases leave the total to date alone, even with addToTotals set.
    if (s.CurrentMonthly.PayCategory == PartnerCategory || sspDays < 1) {
        result = 0;
        return;
    }
    // The weekly rate is spread over the qualifying days: 3 days at a weekly 70.00 with 5
    // qualifying days pay 42.00.
    int qualifyingDays = s.CurrentEmployee.SSPQualifyingDays;
    double amount = 0;
    // Without qualifying days there is no daily rate, so nothing can be paid.
    if (!BelowLowerEarningsLimit(averageMonthlyPay, s.Tax) && qualifyingDays > 0)
        amount = RoundUpToPence(sspDays * Pence(s.Tax.SSPWeeklyRate) / qualifyingDays);
    result = static_cast<float>(amount);
    if (addToTotals) AddToTotal(s.CurrentTotals.SSPToDate, amount);
}

// For 1,000.00 a month, 90 % of 230.769... is 207.692..., which becomes 207.70.
double StatutoryPayHigherRate(double averageMonthlyPay) {
    // Every fraction of a penny counts, however small (RoundUpToPence drops one under 0.0001).
    return common::RoundUpToNextPenny(0.9 * WeeklyEarnings(averageMonthlyPay));
}

void CalculateStatutoryPay(CalculationState& s, int higherRateWeeks, int lowerRateWeeks,
                           double averageMonthlyPay, bool addToTotals, StatutoryPayKind kind) {
    store::MonthlyRecord& m = s.CurrentMonthly;
    // For a partner all three amounts are cleared, whichever kind was asked for.
    if (m.PayCategory == PartnerCategory) {
        m.SMPPaid = 0;
        m.SPPPaid = 0;
        m.SAPPaid = 0;
        return;
    }
    double standardRate = Pence(s.Tax.SMPStandardRate);
    double rate = StatutoryPayHigherRate(averageMonthlyPay);
    double paid = 0;
    float* field = nullptr;
    float* total = nullptr;
    switch (kind) {
    case StatutoryPayKind::SMP:
    case StatutoryPayKind::SAP:
        field = kind == StatutoryPayKind::SMP ? &m.SMPPaid : &m.SAPPaid;
        total = kind == StatutoryPayKind::SMP ? &s.CurrentTotals.SMPToDate : &s.CurrentTotals.SAPToDate;
        *field = 0;
        if (higherRateWeeks == 0 && lowerRateWeeks == 0) return;
        // Higher-rate weeks are not capped by the standard rate.
        if (higherRateWeeks > 0) paid = RoundToPence(rate * higherRateWeeks);
        // Lower-rate weeks take the smaller rate. With rates of 207.70 and 100.00, 6 higher and 2
        // lower weeks pay 1,246.20 + 200.00 = 1,446.20.
        if (lowerRateWeeks > 0)
            paid += rate < standardRate ? RoundToPence(rate * lowerRateWeeks) : standardRate * lowerRateWeeks;
        break;
    case StatutoryPayKind::SPP:
        field = &m.SPPPaid;
        total = &s.CurrentTotals.SPPToDate;
        *field = 0;
        if (lowerRateWeeks == 0) return;
        if (lowerRateWeeks > 0)
            paid = rate < standardRate ? RoundToPence(rate * lowerRateWeeks) : standardRate * lowerRateWeeks;
        break;
    // An unknown kind must leave here, since field and total are still null.
    default:
        return;
    }
    // Earnings below the lower earnings limit do not qualify for statutory pay.
    if (BelowLowerEarningsLimit(averageMonthlyPay, s.Tax)) paid = 0;
    paid = RoundUpToPence(paid);
    *field = static_cast<float>(paid);
    if (addToTotals) AddToTotal(*total, paid);
}

} // namespace payrun
