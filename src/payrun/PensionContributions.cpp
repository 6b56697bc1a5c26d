/*
 * Works out the month's pension contributions, then holds a stakeholder contribution to what the
 * employee can afford, then adds the results to the running totals. The three public steps share
 * CalculationState and run in that order, with tax and NIC worked out between the first and the
 * second. Every calculation starts from cleared pension fields, so the scheme branch that runs
 * sets only what applies to it. Bases are kept at zero or above before a percentage is taken.
 */
#include "payrun/PensionContributions.h"

#include <algorithm>
#include <cmath>

#include "common/Rounding.h"
#include "payrun/PayElements.h"

namespace payrun {

using common::RoundToPence;

namespace {

// Outside the several-posts category only the first post counts, whether or not it is marked in
// use.
double StandingSalary(const store::EmployeeRecord& e) {
    if (e.EmployeeType != SeveralPostsCategory) return Pence(e.Posts[0].MonthlySalary);
    double salary = 0;
    for (const auto& post : e.Posts)
        if (store::InUse(post.InUse)) salary += Pence(post.MonthlySalary);
    return salary;
}

// The pay base plus the month's pensionable extra payments less the deductions that reduce pensionable pay.
double PensionContributionBase(const store::TempAdjustmentRecord& adj, double pay) {
    // Only a flag of exactly 1 counts. A pay of 1000 with a pensionable extra of 50 and a reducing
    // deduction of 80 gives 970. The result can fall below zero, so callers clamp it before taking
    // a percentage.
    for (std::size_t k = 0; k < 3; ++k) {
        if (adj.ExtraPaymentPensionable[k] == 1) pay += Pence(adj.ExtraPaymentAmount[k]);
        if (adj.DeductionReducesPensionablePay[k] == 1) pay -= Pence(adj.DeductionAmount[k]);
    }
    return pay;
}

// Rounds once, after the percentage is taken: 6 per cent of 2000 gives 120.00.
double Percent(double base, float percent) {
    return RoundToPence(base * Percentage(percent) / 100.0);
}

// The pay left for pension after vouchers that reduce pensionable pay; a pay below nothing gives no
// contribution rather than one paid back.
double VoucherReducedBase(const store::MonthlyRecord& m, float pensionablePay) {
    // Pay of 500 with vouchers of 600 gives a base of 0, not -100.
    double base = Pence(pensionablePay);
    if (m.VouchersReducePensionablePay == 1 && m.ChildcareVouchers > 0.001f)
        base -= Pence(m.ChildcareVouchers);
    return std::max(0.0, base);
}

// Run before anything is worked out, so an employee who changed or left a scheme keeps no figures
// from an earlier calculation. FixedPensionContribution is not cleared here, and AddPensionTotals
// still reads it.
void ClearPensionFields(store::MonthlyRecord& m) {
    m.PensionScheme = 0;
    m.PensionPartTime = 0;
    m.WholeTimeMonthlyHours = 0;
    m.EmployeePensionablePay = 0;
    m.EmployerPensionablePay = 0;
    m.EmployeePension = 0;
    m.AddedYearsContribution = 0;
    m.EmployerPension = 0;
    m.StakeholderBeforeTax = 0;
    m.PensionableHours = 0;
    m.AVCContribution = 0;
    m.AVCProvider = 0;
    m.ConcurrentStakeholderContribution = 0;
}

// For several posts the search ends at the first post in use without a rate, and its index is
// turned into a post number: Posts[2] is reported as post 3.
PensionRateCheck CheckHourlyRate(const store::EmployeeRecord& e) {
    if (e.NHSPartTime != 1) return {};
    // A rate per hour is typed, never worked out, and compared float with float as it was typed: only a
    // missing rate is caught.
    if (e.EmployeeType == 1 && e.Posts[0].RatePerHour < 0.01f) return {PensionRateCheck::StopNoHourlyRate, 1};
    if (e.EmployeeType == SeveralPostsCategory) {
        for (int post = 0; post < 5; ++post) {
            const auto& p = e.Posts[static_cast<std::size_t>(post)];
            if (store::InUse(p.InUse) && p.RatePerHour < 0.01f)
                return {PensionRateCheck::WarnNoHourlyRate, post + 1};
        }
    }
    return {};
}

// Mode 0 takes the fixed amount, mode 1 a percentage of the standing salary and mode 2 a
// percentage of this month's pay of the posts. Any other mode gives nothing.
float StakeholderContribution(const CalculationState& s, int mode, float amount, float percent) {
    const store::EmployeeRecord& e = s.CurrentEmployee;
    if (mode == 0) return amount;
    if (mode != 1 && mode != 2) return 0;
    double pay = mode == 1 ? StandingSalary(e) : MonthPayOfPosts(s.CurrentMonthly, e.EmployeeType);
    // Deductions larger than the pay leave nothing to contribute on, not a contribution paid back.
    return static_cast<float>(Percent(std::max(0.0, PensionContributionBase(s.Adjustment, pay)), percent));
}

} // namespace

// A warning does not hold up the work: the fields are filled and the check is returned at the end
// for the caller to act on. An employee in neither scheme ends with cleared fields and Ok.
PensionRateCheck CalculatePensionContributions(CalculationState& s) {
    const store::EmployeeRecord& e = s.CurrentEmployee;
    store::MonthlyRecord& m = s.CurrentMonthly;
    ClearPensionFields(m);
    if (e.PensionScheme == NHSScheme) {
        PensionRateCheck check = CheckHourlyRate(e);
        // Returns before the scheme is set, so the record keeps the zeros from the clearing.
        if (check.Result == PensionRateCheck::StopNoHourlyRate) return check;
        m.PensionScheme = NHSScheme;
        m.PensionPartTime = e.NHSPartTime;
        // Weekly hours become monthly ones by 52/12 or 365/84 weeks: 37.5 hours give 162.5 or
        // about 162.95.
        m.WholeTimeMonthlyHours = s.Practice.MonthlySalaryFormula == 2 ? 52.0f * e.WholeTimeHours / 12.0f
                                                                       : 365.0f * e.WholeTimeHours / 84.0f;
        // The pensionable pays are taken from the adjustment record, where RecalculatePension or
        // the operator left them, and must be copied before the bases below are derived from them.
        m.EmployeePensionablePay = s.Adjustment.EmployeePensionablePay;
        m.EmployerPensionablePay = s.Adjustment.EmployerPensionablePay;
        double employeeBase = VoucherReducedBase(m, m.EmployeePensionablePay);
        double employerBase = VoucherReducedBase(m, m.EmployerPensionablePay);
        m.EmployeePension = static_cast<float>(Percent(employeeBase, e.NHSContributionRate));
        m.AddedYearsContribution = static_cast<float>(Percent(employerBase, e.AddedYearsRate));
        m.EmployerPension = static_cast<float>(Percent(employerBase, s.Practice.EmployerPensionRate));
        m.PensionableHours = s.Adjustment.PensionableHours;
        m.ConcurrentStakeholderContribution = e.ConcurrentStakeholderAmount;
        // Mode 1 is a fixed amount. Mode 2 is a percentage of the month's pay of the posts with
        // the pensionable adjustments, without the voucher reduction used for the bases above. In
        // other modes both AVC fields stay zero.
        if (e.GroupAVCMode == 1) {
            m.AVCContribution = e.GroupAVCAmount;
            m.AVCProvider = e.GroupAVCProvider;
        } else if (e.GroupAVCMode == 2) {
            m.AVCProvider = e.GroupAVCProvider;
            double base =
                std::max(0.0, PensionContributionBase(s.Adjustment, MonthPayOfPosts(m, e.EmployeeType)));
            m.AVCContribution = static_cast<float>(Percent(base, e.GroupAVCPercent));
        }
        return check;
    }
    if (e.PensionScheme == StakeholderScheme) {
        m.PensionScheme = StakeholderScheme;
        m.StakeholderBeforeTax = e.StakeholderTaxAfterPension;
        m.EmployeePension = StakeholderContribution(s, e.StakeholderEmployeeMode, e.StakeholderEmployeeAmount,
                                                    e.StakeholderEmployeePercent);
        m.EmployerPension = StakeholderContribution(s, e.StakeholderEmployerMode, e.StakeholderEmployerAmount,
                                                    e.StakeholderEmployerPercent);
    }
    return {};
}

// Must run before AddPensionTotals, or a dropped contribution would still be counted. With pay of
// 200, tax of 20 and NIC of 10, 170 is left: a contribution of 169.99 stays and one of 170.00 is
// dropped.
bool CheckStakeholderAffordability(CalculationState& s) {
    if (s.CurrentEmployee.PensionScheme != StakeholderScheme) return false;
    store::MonthlyRecord& m = s.CurrentMonthly;
    double pay = MonthPayOfPosts(m, m.PayCategory);
    for (std::size_t k = 0; k < 3; ++k) {
        if (m.ExtraPaymentPensionable[k] == 1) pay += Pence(m.ExtraPaymentAmount[k]);
        if (m.DeductionReducesPensionablePay[k] == 1) pay -= Pence(m.DeductionAmount[k]);
    }
    // Held to the penny: a contribution equal to the pay left must not survive on binary noise.
    double left = RoundToPence(pay - Pence(m.TaxDeducted) - Pence(m.EmployeeNIC));
    if (Pence(m.EmployeePension) < left) return false;
    // A zero contribution also gets this far when nothing is left of the pay; it must not be
    // reported as dropped.
    const bool taken = std::fabs(Pence(m.EmployeePension)) > 0.005;
    m.EmployeePension = 0;
    return taken;
}

// Employee types 4 and 6 are tested before the scheme, so only their fixed contribution is added.
// Each call adds again, so it belongs once in a month's calculation.
void AddPensionTotals(CalculationState& s) {
    const store::MonthlyRecord& m = s.CurrentMonthly;
    store::TotalsRecord& t = s.CurrentTotals;
    int type = s.CurrentEmployee.EmployeeType;
    if (type == 4 || type == 6) {
        AddToTotal(t.EmployeePensionToDate, Pence(m.FixedPensionContribution));
    } else if (m.PensionScheme == NHSScheme) {
        AddToTotal(t.EmployeePensionToDate, Pence(m.FixedPensionContribution) + Pence(m.EmployeePension));
        AddToTotal(t.EmployerPensionToDate, Pence(m.EmployerPension));
        // Three separate contributions share one total: an AVC of 25, added years of 10 and a
        // concurrent stakeholder amount of 15 add 50.
        AddToTotal(t.ExtraPensionToDate, Pence(m.AVCContribution) + Pence(m.AddedYearsContribution) +
                                             Pence(m.ConcurrentStakeholderContribution));
    } else if (m.PensionScheme == StakeholderScheme) {
        AddToTotal(t.EmployeePensionToDate, Pence(m.EmployeePension));
        AddToTotal(t.EmployerPensionToDate, Pence(m.EmployerPension));
    }
}

} // namespace payrun
