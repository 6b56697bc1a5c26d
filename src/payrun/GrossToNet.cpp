/*
 * Calculates a month's deductions for a trial gross on scratch records, and searches through such
 * trials for the gross that leaves a wanted net. GrossToNet uses the payrun's own NIC and PAYE
 * routines; tax comes last because the taxable pay is the gross less the employee's pension.
 * GrossForNet first rules out the cases where the net is not below the gross, then climbs in
 * pounds and comes down in pennies. Amounts pass through float record fields, so nets are compared
 * to within half a penny.
 */
#include "payrun/GrossToNet.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/NationalInsurance.h"
#include "payrun/PAYE.h"

namespace payrun {

using common::RoundToPence;

// Each part is rounded before adding, so the total is the sum of the parts in whole pence.
double GrossToNetFigures::TotalDeductions() const {
    return RoundToPence(EmployeePension) + RoundToPence(EmployeeNIC) + RoundToPence(Tax);
}

double GrossToNetFigures::TotalPayments() const {
    return RoundToPence(EmployerPension) + RoundToPence(EmployerNIC) + RoundToPence(Gross);
}

std::optional<GrossToNetFigures> GrossToNet(const GrossToNetEmployee& in, double gross) {
    // The calculation works on these local records, so the caller's totals stay as they were and
    // one trial cannot affect the next.
    store::EmployeeRecord employee = in.Employee;
    store::MonthlyRecord monthly{};
    store::TotalsRecord totals = in.PreviousTotals;
    const store::TempAdjustmentRecord noAdjustment{};
    CalculationState s(employee, monthly, totals, noAdjustment, in.Tax, in.Practice);
    s.TaxCode = in.TaxCode;
    s.CurrentTaxPeriod = in.TaxPeriod;

    // CalculateNIC reads these three fields, so they are set first; its false keeps the month out
    // of the totals.
    monthly.PayCategory = employee.EmployeeType;
    monthly.NIablePay = static_cast<float>(gross);
    monthly.NITableLetter = employee.NICategory;
    CalculateNIC(s, false);
    switch (employee.EmployeeType) {
    case 1:
    case 2:
    case 3:
    case 5:
        // A stakeholder scheme is not counted.
        if (employee.PensionScheme == 1) {
            // Each rate is rounded on its own: on a gross of 1000, 6% and 1.5% for added years
            // give 60.00 + 15.00 = 75.00, which leaves a taxable pay of 925.
            double own = RoundToPence(employee.NHSContributionRate / 100.0 * gross);
            if (employee.AddedYearsRate > 0) own += RoundToPence(employee.AddedYearsRate / 100.0 * gross);
            monthly.EmployeePension = static_cast<float>(own);
            monthly.EmployerPension =
                static_cast<float>(RoundToPence(in.Practice.EmployerPensionRate / 100.0 * gross));
        }
        break;
    // A fixed monthly sum, whatever the gross, with no employer's pension set here.
    case 4:
        monthly.EmployeePension = employee.RegistrarMonthlySuperannuation;
        break;
    case 6:
        monthly.EmployeePension = employee.AssistantMonthlyPension;
        break;
    default:
        return std::nullopt;
    }
    s.TaxablePayThisMonth = gross - monthly.EmployeePension;
    monthly.TaxCode = employee.TaxCode;
    monthly.Month1Basis = employee.Week1Month1;
    CalculatePAYE(s);

    GrossToNetFigures f;
    f.Gross = gross;
    f.Tax = monthly.TaxDeducted;
    f.EmployeeNIC = monthly.EmployeeNIC;
    f.EmployeePension = monthly.EmployeePension;
    f.EmployerNIC = monthly.EmployerNIC;
    f.EmployerPension = monthly.EmployerPension;
    f.Net = RoundToPence(gross) - RoundToPence(f.Tax) - RoundToPence(f.EmployeePension) -
            RoundToPence(f.EmployeeNIC);
    return f;
}

namespace {

GridMessage NotReachable(double net) {
    return {"Net to Gross",
            "No gross salary gives a net payment of exactly " + common::FormatAmountText(net) +
                " for this employee this month.",
            platform::Icon::Information};
}

// Far beyond any salary of the practice: the upward search gives up there.
constexpr long SearchLimitPounds = 1000000;

} // namespace

NetToGrossResult GrossForNet(const GrossToNetEmployee& in, double net, const std::function<void()>& step) {
    NetToGrossResult result;
    // Tries a gross equal to the wanted net, which shows whether the employee's type can be
    // calculated and whether anything is deducted. The type test does not depend on the gross, so
    // the later trials are dereferenced without a check.
    const auto atNet = GrossToNet(in, net);
    if (!atNet) {
        result.Outcome = NetToGrossOutcome::NotReachable;
        result.Message =
            GridMessage{"Net to Gross", "The Net to Gross calculator does not work for this employee.",
                        platform::Icon::Information};
        return result;
    }
    if (std::fabs(atNet->Net - net) < 0.005) {
        result.Outcome = NetToGrossOutcome::NoDeductions;
        result.Figures = GrossToNetFigures{};
        result.Figures.Gross = net;
        result.Figures.Net = net;
        result.Message =
            GridMessage{"Special Situation",
                        "The calculation suggests that the Net and Gross pay will be equal.  This is "
                        "happening because the employee has no tax NIC or pension deductions.",
                        platform::Icon::Information};
        return result;
    }
    // For a wanted net of 1000, a gross of 1001 that pays 1000.50 ends here: the search starts at
    // a gross equal to the net and relies on the net lying below it.
    if (GrossToNet(in, net + 1)->Net > net) {
        result.Outcome = NetToGrossOutcome::NetAboveGross;
        result.Message = GridMessage{
            "Odd situation",
            "The calculations suggest that the NET pay is going to be greater than the GROSS pay for this "
            "employee this month.\n\nThis usually happens because the employee will obtain a tax rebate this "
            "month.\n\nThe Net to Gross calculator does not work in this situation.",
            platform::Icon::Warning};
        return result;
    }
    // Whole pounds up until the net passes the wanted one by more than a pound, then pennies down. The
    // gross is counted in pence so the steps do not drift.
    const long start = std::lround(net * 100);
    long pence = start;
    GrossToNetFigures f = *atNet;
    // If a flat 30% were deducted and 700 wanted, the climb would stop at a gross of 1002, which
    // pays 701.40, and the descent at 1000.00, which pays 700.00.
    for (long pounds = 0; f.Net <= net + 1; ++pounds) {
        if (pounds > SearchLimitPounds) {
            result.Outcome = NetToGrossOutcome::NotReachable;
            result.Message = NotReachable(net);
            return result;
        }
        pence += 100;
        f = *GrossToNet(in, pence / 100.0);
        if (step) step();
    }
    while (std::fabs(f.Net - net) >= 0.005) {
        // Passed below the wanted net without meeting it: a jump in the deductions skips it.
        if (f.Net < net - 0.005 || pence <= start) {
            result.Outcome = NetToGrossOutcome::NotReachable;
            result.Message = NotReachable(net);
            return result;
        }
        pence -= 1;
        f = *GrossToNet(in, pence / 100.0);
        if (step) step();
    }
    // Outcome still has its default, Found, and no message is set.
    result.Figures = f;
    return result;
}

} // namespace payrun
