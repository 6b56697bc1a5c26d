/*
 * Works out a month's National Insurance from the NIable pay, the rates of the table letter and
 * three limits: lower earnings, earnings threshold and upper earnings. Pay below the first gives
 * nothing, pay from there up to the second gives only rebates, and pay above it gives
 * contributions less rebates. NIablePay must therefore be set before CalculateNIC runs.
 * AddNICToTotals adds the results to the running totals, either from within CalculateNIC or as a
 * separate call; doing both would count the month twice.
 */
#include "payrun/NationalInsurance.h"

#include <algorithm>

#include "common/Rounding.h"
#include "payrun/PayElements.h"

namespace payrun {

using common::FormatRound2;
using common::RoundNICToPence;
using common::RoundToPence;

namespace {

// Percentages, not fractions. The zero defaults are what a letter outside 1..11 gets.
struct LetterRates {
    double EmployeeRebate = 0, EmployeeMain = 0, EmployeeAboveUEL = 0;
    double EmployerRebate = 0, EmployerMain = 0, EmployerAboveUEL = 0;
};

bool ValidLetter(int letter) {
    return letter >= 1 && letter <= 11;
}

LetterRates RatesOf(const store::TaxParameters& tax, int letter) {
    if (!ValidLetter(letter)) return {};
    // The rate tables are indexed by the letter number itself, the totals in AddNICToTotals by
    // that number less 1.
    const auto& e = tax.EmployeeNICRates[static_cast<std::size_t>(letter)];
    const auto& r = tax.EmployerNICRates[static_cast<std::size_t>(letter)];
    return {Percentage(e.BandB), Percentage(e.BandC), Percentage(e.BandD),
            Percentage(r.BandB), Percentage(r.BandC), Percentage(r.BandD)};
}

double Contribution(double earnings, double percent) {
    return RoundNICToPence(earnings * percent / 100.0);
}

} // namespace

void CalculateNIC(store::MonthlyRecord& m, store::TotalsRecord& totals, const store::TaxParameters& tax,
                  bool addToTotals) {
    // Returning here also leaves the totals alone, whatever `addToTotals` says.
    if (m.PayCategory == PartnerCategory) {
        m.NIablePay = 0;
        m.EmployeeNIC = 0;
        m.EmployerNIC = 0;
        m.EarningsAtLEL = 0;
        m.EarningsLELtoET = 0;
        m.EarningsETtoUEL = 0;
        return;
    }
    const double pay = FormatRound2(static_cast<double>(m.NIablePay));
    const double lel = Pence(tax.LowerEarningsLimit);
    const double et = Pence(tax.EarningsThreshold);
    const double uel = Pence(tax.UpperEarningsLimit);
    const LetterRates rates = RatesOf(tax, m.NITableLetter);
    // The P11 column holds whole pounds in two bytes; a limit typed beyond that range is held at its edge.
    const auto lelPounds = static_cast<std::int16_t>(
        std::clamp(static_cast<double>(tax.LowerEarningsLimit) + 0.00001, 0.0, 32767.0));

    double employee = 0, employer = 0, employerRebate = 0, employeeRebate = 0;
    m.EarningsAtLEL = 0;
    m.EarningsLELtoET = 0;
    m.EarningsETtoUEL = 0;

    if (pay >= lel && pay <= et) {
        // Below the threshold both rebates are credited to the employer.
        employerRebate = Contribution(pay - lel, rates.EmployerRebate);
        employeeRebate = Contribution(pay - lel, rates.EmployeeRebate);
        m.EmployeeNIC = 0;
        // A credit, so negative: with limits of 400 and 500, pay of 450 and rebates of 3.5% and
        // 1.5%, it is −(1.75 + 0.75) = −2.50.
        m.EmployerNIC = static_cast<float>(RoundNICToPence(-employerRebate - employeeRebate));
        m.EarningsAtLEL = lelPounds;
        m.EarningsLELtoET = static_cast<float>(RoundToPence(pay - lel));
    } else {
        // Pay under the lower limit skips this block, so contributions and rebates stay 0 and both
        // results come out as 0.
        if (pay > et) {
            if (pay <= uel) {
                employee = Contribution(pay - et, rates.EmployeeMain);
                employer = Contribution(pay - et, rates.EmployerMain);
                m.EarningsETtoUEL = static_cast<float>(RoundToPence(pay - et));
            } else {
                // With a threshold of 500, an upper limit of 3000 and rates of 11% and 1%, pay of
                // 3200 gives 200 × 1% + 2500 × 11% = 2.00 + 275.00 = 277.00.
                employee = Contribution(pay - uel, rates.EmployeeAboveUEL) +
                           Contribution(uel - et, rates.EmployeeMain);
                // Split at the UEL only where the employer's rate changes there.
                if (rates.EmployerMain == rates.EmployerAboveUEL)
                    employer = Contribution(pay - et, rates.EmployerMain);
                else
                    employer = Contribution(pay - uel, rates.EmployerAboveUEL) +
                               Contribution(uel - et, rates.EmployerMain);
                m.EarningsETtoUEL = static_cast<float>(RoundToPence(uel - et));
            }
            // Above the threshold the rebate is on the whole band between the two lower limits,
            // however high the pay.
            employerRebate = Contribution(et - lel, rates.EmployerRebate);
            employeeRebate = Contribution(et - lel, rates.EmployeeRebate);
            m.EarningsAtLEL = lelPounds;
            m.EarningsLELtoET = static_cast<float>(RoundToPence(et - lel));
        }
        // The employee's rebate comes off the employee's contribution; what it cannot use goes to the
        // employer.
        double ee = RoundToPence(employee);
        double r = RoundToPence(employeeRebate);
        if (ee > 0.005 && ee > r) {
            employee = ee - r;
        } else if (ee > 0.005) {
            // With 5.00 due and a rebate of 8.00, the employee pays nothing and 3.00 is added to
            // the employer's rebate. Equal amounts come here too and pass on nothing.
            employerRebate = RoundToPence(employerRebate) + RoundToPence(r - ee);
            employee = 0;
        } else if (ee < 0.005 && r > 0.005) {
            employerRebate = RoundToPence(employerRebate) + r;
            employee = 0;
        } else {
            employee = ee - r;
        }
        m.EmployeeNIC = static_cast<float>(employee);
        // Negative when the rebate is larger than the employer's contribution.
        m.EmployerNIC = static_cast<float>(RoundToPence(employer) - RoundToPence(employerRebate));
    }
    // Built from the two stored figures, so that the total agrees with them.
    m.TotalNIC =
        static_cast<float>(RoundNICToPence(Pence(m.EmployeeNIC)) + RoundNICToPence(Pence(m.EmployerNIC)));

    if (addToTotals) AddNICToTotals(m, totals);
}

void AddNICToTotals(const store::MonthlyRecord& m, store::TotalsRecord& totals) {
    if (!ValidLetter(m.NITableLetter)) return;
    auto k = static_cast<std::size_t>(m.NITableLetter - 1);
    AddToTotal(totals.EmployeeNICToDate[k], Pence(m.EmployeeNIC));
    AddToTotal(totals.TotalNICToDate[k], Pence(m.TotalNIC));
    totals.EarningsAtLELToDate[k] =
        static_cast<std::int16_t>(totals.EarningsAtLELToDate[k] + m.EarningsAtLEL);
    AddToTotal(totals.EarningsLELtoETToDate[k], Pence(m.EarningsLELtoET));
    AddToTotal(totals.EarningsETtoUELToDate[k], Pence(m.EarningsETtoUEL));
}

} // namespace payrun
