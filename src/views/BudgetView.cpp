/*
 * Works out what each month's staff costs charge to a budget head, or to all heads, and sets them
 * against the practice's budgets. BuildBudgetAnalysis gathers the records and hands them to
 * ComputeBudgetAnalysis, which adds up the months and then runs once through them carrying the
 * balance to date. Every cost comes from PostMonthCosts, which prices one post of one employee for
 * one month and returns an uncharged result for a post outside the selection. Employees and
 * monthly records are paired by position, so both lists must keep the same order. The last
 * functions turn the figures into cell text, leaving small amounts blank.
 */
#include "views/BudgetView.h"

#include <cmath>
#include <cstdio>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/NIablePay.h"
#include "payrun/NationalInsurance.h"
#include "payrun/PayElements.h"
#include "payrun/SSPRecovery.h"
#include "views/ViewRecords.h"

namespace views {

namespace {

using common::RoundToPence;

struct PostCharge {
    int Head = 0;
    double Salary = 0, NIC = 0, Pension = 0; // percentages
};

// Takes `post` as an index from 0, unlike PostMonthCosts, which counts posts from 1; nothing here
// checks the range.
PostCharge ChargeOf(const store::EmployeeRecord& e, const store::MonthlyRecord& m, std::size_t post,
                    bool asIf) {
    // With `asIf` the split comes from the employee's present posts, so past months are recosted
    // as if today's allocation had applied. Otherwise the split stored with the month is used, and
    // later changes to the employee leave it alone.
    if (asIf) {
        const auto& p = e.Posts[post];
        return {p.BudgetHead, p.BudgetSalaryPercent, p.BudgetEmployerNICPercent,
                p.BudgetEmployerPensionPercent};
    }
    return {m.PostBudgetHead[post], m.PostSalaryBudgetPercent[post], m.PostNICBudgetPercent[post],
            m.PostPensionBudgetPercent[post]};
}

// All Budgets also takes posts with head 0, which have no budget behind them; selecting head 0 by
// itself gives just those unallocated posts.
bool Charged(int head, const BudgetSelection& s) {
    return s.All || head == s.Head;
}

// The employer's NIC of the month had the posts' pay been the only NIable pay, on a copy of the record.
double EmployerNICOnPay(store::MonthlyRecord m, double pay, const store::TaxParameters& tax) {
    // The record came in by value, so this overwrites a copy and the caller's month keeps its real
    // NIable pay. The vouchers must come off after the pay is set and before the NIC is calculated
    // from it.
    m.NIablePay = static_cast<float>(pay);
    payrun::DeductVouchersFromNIablePay(m, tax);
    store::TotalsRecord unused = store::BlankTotals();
    payrun::CalculateNIC(m, unused, tax, false);
    return m.EmployerNIC;
}

// SSP recovered plus the statutory pay recovered with its NIC compensation.
double RecoveredOf(const store::MonthlyRecord& m, const store::PracticeSettings& practice,
                   const store::TaxParameters& tax, double share) {
    const double statutory = static_cast<double>(m.SMPPaid) + m.SAPPaid + m.SPPPaid;
    const auto recovery =
        payrun::StatutoryPayRecovery(statutory, practice.SmallEmployersRelief, tax.SMPCompensationPercent);
    // The statutory recovery and its compensation are each rounded before the share is applied,
    // but the sum is returned unrounded; PostMonthCosts rounds it once.
    return share * m.SSPRecovered + share * common::PenceOfSingle(recovery.rate * statutory) +
           share * common::PenceOfSingle(recovery.compensation);
}

void AddOtherPay(std::array<double, BudgetSumCount>& sums, const store::MonthlyRecord& m, std::size_t p) {
    sums[ApprovedOvertime] += common::PenceOfSingle(m.PostApprovedOvertimePay[p]);
    sums[CashAdjustments] += common::PenceOfSingle(m.PostCashAdjustment[p]);
    sums[ReliefPayments] += common::PenceOfSingle(m.PostReliefPayment[p]);
}

// Adds the staff costs of one employee's month charged to the selection; true when a post was charged.
bool AddMonth(std::array<double, BudgetSumCount>& sums, const store::EmployeeRecord& e,
              const store::MonthlyRecord& m, const store::PracticeSettings& practice,
              const store::TaxParameters& tax, const BudgetSelection& s) {
    bool any = false;
    for (int post = 1; post <= 5; ++post) {
        const PostCosts c = PostMonthCosts(e, m, post, practice, tax, s);
        if (!c.Charged) continue;
        any = true;
        for (std::size_t k = 0; k < sums.size(); ++k)
            sums[k] += c.Sums[k];
    }
    return any;
}

// The month's costs over every employee in use with a payslip.
bool MonthCosts(std::array<double, BudgetSumCount>& sums, const std::vector<store::EmployeeRecord>& employees,
                const std::vector<store::MonthlyRecord>& month, const store::PracticeSettings& practice,
                const store::TaxParameters& tax, const BudgetSelection& s) {
    bool any = false;
    for (std::size_t i = 0; i < month.size() && i < employees.size(); ++i) {
        // AddMonth has to run for every employee because it does the adding; folding it into a
        // short-circuit test on `any` would drop the costs of everyone after the first match.
        if (AddMonth(sums, employees[i], month[i], practice, tax, s)) any = true;
    }
    return any;
}

} // namespace

double OvertimeCashRelief(const std::array<double, BudgetSumCount>& sums) {
    return sums[ApprovedOvertime] + sums[CashAdjustments] + sums[ReliefPayments];
}

PostCosts PostMonthCosts(const store::EmployeeRecord& e, const store::MonthlyRecord& m, int post,
                         const store::PracticeSettings& practice, const store::TaxParameters& tax,
                         const BudgetSelection& s) {
    PostCosts out;
    const int category = m.PayCategory;
    // Each early return hands back zero sums with Charged unset, which AddMonth skips. Registrars,
    // partners and categories outside 1 to 7 are left out here, so they never reach a budget.
    if (post < 1 || post > 5 || !store::InUse(e.InUse) || !store::InUse(m.InUse)) return out;
    if (category == payrun::RegistrarCategory || category == payrun::PartnerCategory || category < 1 ||
        category > 7)
        return out;
    const bool several = category == payrun::SeveralPostsCategory;
    // A month of one post charges its pay to post 1 only, so no other post takes it twice.
    if (!several && post != 1) return out;
    const auto p = static_cast<std::size_t>(post - 1);
    if (several && !store::InUse(m.PostInUse[p])) return out;
    const PostCharge c = ChargeOf(e, m, p, s.AsIf);
    if (!Charged(c.Head, s)) return out;
    out.Charged = true;
    auto& sums = out.Sums;
    const bool nhs = m.PensionScheme == payrun::NHSScheme;
    auto otherPay = [&](std::size_t k) {
        return common::PenceOfSingle(m.PostApprovedOvertimePay[k]) +
               common::PenceOfSingle(m.PostCashAdjustment[k]) + common::PenceOfSingle(m.PostReliefPayment[k]);
    };
    // Full pay of this post before any percentage. The columns in `sums` hold such full amounts;
    // the percentages of the charge affect only the charged figures and NetStaffCosts, so the
    // columns need not add up to the net.
    const double postPay = common::PenceOfSingle(m.PostSalary[p]) + otherPay(p);
    sums[Salaries] = common::PenceOfSingle(m.PostSalary[p]);
    AddOtherPay(sums, m, p);
    double share = 1;
    double nic = 0;
    if (!several) {
        nic = common::PenceOfSingle(EmployerNICOnPay(m, postPay, tax));
        sums[EmployerNIC] = nic;
        out.PensionCharged =
            common::PenceOfSingle(0.01 * c.Pension * common::PenceOfSingle(m.EmployerPension));
    } else {
        // NIC, pension and recoveries are shared out by the post's part of the whole pay.
        double whole = 0;
        for (std::size_t k = 0; k < 5; ++k)
            if (store::InUse(m.PostInUse[k])) whole += common::PenceOfSingle(m.PostSalary[k]) + otherPay(k);
        // With posts paid 600 and 400 the whole is 1000 and the shares are 0.6 and 0.4. When the
        // whole pay is negligible the share is 0, which avoids dividing by zero and charges no
        // NIC, pension or recovery.
        share =
            common::OverAPenny(whole) ? common::PenceOfSingle(m.PostSalary[p] + otherPay(p)) / whole : 0;
        // NIC is worked once on the whole pay and then shared, because its thresholds apply to the
        // total; working it post by post would apply them several times. NIC of 80 on the posts
        // above gives 48 and 32.
        const double nicOfWhole = EmployerNICOnPay(m, whole, tax);
        sums[EmployerNIC] = common::PenceOfSingle(share * nicOfWhole);
        nic = common::PenceOfSingle(share * common::PenceOfSingle(nicOfWhole));
        out.PensionCharged = common::PenceOfSingle(
            0.01 * c.Pension * common::PenceOfSingle(share * common::PenceOfSingle(m.EmployerPension)));
    }
    // The pension column is filled for the NHS scheme only, while the charged pension and the net
    // cost take the employer's pension whatever the scheme.
    if (nhs) sums[EmployerPension] = common::PenceOfSingle(common::PenceOfSingle(share * m.EmployerPension));
    const double recovered = common::PenceOfSingle(RecoveredOf(m, practice, tax, share));
    sums[Recovered] = recovered;
    // Recoveries reduce the pay before the salary percentage is taken: pay of 1000 with 100
    // recovered, charged at 50 percent, gives 450.
    out.PayCharged = common::PenceOfSingle(0.01 * c.Salary * common::PenceOfSingle(postPay - recovered));
    out.NICCharged = common::PenceOfSingle(0.01 * c.NIC * nic);
    // The pension is rounded here in fewer steps than for PensionCharged, so the net can differ by
    // a penny from the sum of the three charged figures.
    sums[NetStaffCosts] = RoundToPence(
        out.PayCharged + out.NICCharged +
        common::PenceOfSingle(0.01 * c.Pension * share * common::PenceOfSingle(m.EmployerPension)));
    return out;
}

BudgetAnalysis ComputeBudgetAnalysis(const std::vector<store::EmployeeRecord>& employees,
                                     const std::vector<std::vector<store::MonthlyRecord>>& year,
                                     const store::PracticeSettings& practice, const store::TaxParameters& tax,
                                     const BudgetSelection& s) {
    BudgetAnalysis out;
    // Head 0 has no budget to compare with, so its rows get costs but a zero balance and no
    // variance.
    const bool unallocated = !s.All && s.Head == 0;
    std::array<std::array<double, BudgetSumCount>, 12> sums{};
    std::array<bool, 12> hasData{};
    int lastMonth = 0;
    for (int m = 1; m <= 12 && m <= static_cast<int>(year.size()); ++m) {
        hasData[static_cast<std::size_t>(m - 1)] =
            MonthCosts(sums[static_cast<std::size_t>(m - 1)], employees,
                       year[static_cast<std::size_t>(m - 1)], practice, tax, s);
        // Ends as the latest month with a charged post. Earlier months without data are still
        // shown, so the rows run unbroken from month 1.
        if (hasData[static_cast<std::size_t>(m - 1)]) lastMonth = m;
    }
    // Months and heads index the budget tables from 1, and a head outside 1 to 10 gives a budget
    // of 0.
    auto budgetOf = [&](int month) {
        double b = 0;
        if (s.All) {
            for (int head = 1; head <= 10; ++head)
                b += practice.MonthlyBudget[static_cast<std::size_t>(month)][static_cast<std::size_t>(head)];
        } else if (s.Head >= 1 && s.Head <= 10) {
            b = practice.MonthlyBudget[static_cast<std::size_t>(month)][static_cast<std::size_t>(s.Head)];
        }
        return b;
    };
    if (!unallocated) {
        double annual = 0;
        if (s.All) {
            for (int head = 1; head <= 10; ++head)
                annual += practice.AnnualBudget[static_cast<std::size_t>(head)];
        } else if (s.Head >= 1 && s.Head <= 10) {
            annual = practice.AnnualBudget[static_cast<std::size_t>(s.Head)];
        }
        out.AnnualBudget = annual;
    }
    double budgetToDate = 0, balanceToDate = 0;
    std::optional<double> variance;
    for (int m = 1; m <= 12; ++m) {
        BudgetMonth& row = out.Months[static_cast<std::size_t>(m - 1)];
        row.Shown = m <= lastMonth;
        row.HasData = hasData[static_cast<std::size_t>(m - 1)];
        row.Sums = sums[static_cast<std::size_t>(m - 1)];
        const double budget = budgetOf(m);
        if (!unallocated) row.Budget = budget;
        budgetToDate += RoundToPence(budget);
        row.Balance =
            unallocated ? 0 : (s.All ? budget : RoundToPence(budget)) - RoundToPence(row.Sums[NetStaffCosts]);
        balanceToDate += RoundToPence(row.Balance);
        row.BalanceToDate = balanceToDate;
        // The test prevents division by a zero or tiny budget; until it passes the variance stays
        // empty, and afterwards the last value carries forward. Budgets of 1000 a month with costs
        // of 900 then 1050 give balances of 100 and -50, so 50 / 2000 = 0.025 in month two.
        if (budgetToDate > 1.0) variance = balanceToDate / budgetToDate;
        row.Variance = variance;
        // The year totals add the rounded monthly figures, so pence lost in a month's rounding do
        // not reappear in the total.
        for (int k = 0; k < BudgetSumCount; ++k)
            out.YearTotals[static_cast<std::size_t>(k)] +=
                RoundToPence(row.Sums[static_cast<std::size_t>(k)]);
    }
    return out;
}

BudgetAnalysis BuildBudgetAnalysis(const store::DataSet& data, const store::PracticeSettings& practice,
                                   const store::TaxParameters& tax, const BudgetSelection& selection) {
    // Must come before the reads below: they copy the records into vectors, so a recovery
    // apportioned later would not reach the analysis.
    for (int p = 1; p <= 12; ++p)
        payrun::ApportionSSPRecovery(data, p, tax.SSPRecoveryPercent);
    return ComputeBudgetAnalysis(ReadAllEmployees(data), ReadYearOfMonthlyRecords(data), practice, tax,
                                 selection);
}

// Blank names are kept, so a choice's position matches its place in BudgetNames, with All Budgets
// after the last.
std::vector<std::string> BudgetChoices(const store::PracticeSettings& practice) {
    std::vector<std::string> choices;
    for (const auto& name : practice.BudgetNames)
        choices.push_back(store::Trim(name));
    choices.push_back("All Budgets");
    return choices;
}

// Unused records are read too, which puts employee e at index e - 1 as the pairing in MonthCosts
// needs.
std::vector<store::EmployeeRecord> ReadAllEmployees(const store::DataSet& data) {
    std::vector<store::EmployeeRecord> employees;
    store::RecordFile file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e)
        employees.push_back(data.ReadEmployeeRecord(file, e));
    return employees;
}

std::string VarianceText(double variance) {
    return common::FixedText(variance * 100, 1) + "%";
}

namespace {

// The threshold is compared with the absolute value, so small negatives are blanked as well, and
// an amount exactly on it stays blank.
std::array<std::string, BudgetColumnCount> BudgetCells(const std::array<double, BudgetSumCount>& sums,
                                                       double blankUpTo) {
    const std::array<double, BudgetColumnCount> columns = {sums[Salaries],    OvertimeCashRelief(sums),
                                                           sums[EmployerNIC], sums[EmployerPension],
                                                           sums[Recovered],   sums[NetStaffCosts]};
    std::array<std::string, BudgetColumnCount> cells;
    for (std::size_t k = 0; k < columns.size(); ++k)
        if (std::fabs(columns[k]) > blankUpTo) cells[k] = common::FormatAmountText(columns[k]);
    return cells;
}

} // namespace

// A month's 0.04 is left blank here, though the same amount would appear in the totals row, whose
// limit is half a penny.
std::array<std::string, BudgetColumnCount> BudgetMonthCells(const std::array<double, BudgetSumCount>& sums) {
    return BudgetCells(sums, 0.05);
}

std::array<std::string, BudgetColumnCount>
BudgetTotalCells(const std::array<double, BudgetSumCount>& totals) {
    return BudgetCells(totals, 0.005);
}

std::string BudgetVarianceCell(const std::optional<double>& variance) {
    return variance && std::fabs(*variance) > 0.005 ? VarianceText(*variance) : std::string();
}

} // namespace views
