/*
 * Turns one month of an employee's payroll records into the numbered column figures of the
 * summaries, then gathers them into rows and totals. SummaryFiguresOfMonth fills the columns in an
 * order that matters, because later ones read earlier ones: the pay bases in 70 to 75 feed the
 * NIC, reimbursement and pension columns. Employer NIC on part of the pay is found by running the
 * NIC calculation again on altered copies of the month. SummaryRowCells calls it for each month
 * with a payslip and combines the results by column kind, and AddToRunningTotals adds finished
 * rows together.
 */
#include "pensions/UserSummaryFigures.h"

#include <algorithm>

#include "common/Rounding.h"
#include "payrun/AttachmentOrders.h"
#include "payrun/NIablePay.h"
#include "payrun/NationalInsurance.h"
#include "payrun/NetPay.h"
#include "payrun/SSPRecovery.h"
#include "payrun/TaxablePay.h"
#include "store/DataSet.h"
#include "store/Tables.h"

namespace pensions {

namespace {

// These numbers are places in the letter string that column 34 is cut from, so both must keep the
// same order.
constexpr int LetterA = 1, LetterB = 2, LetterD = 4, LetterE = 5, LetterG = 7;

// Trial NIC runs work on copies, so the month's stored figures stay as they are for every later id.
class NICTrials {
  public:
    // Only references are kept, so the month and the tax parameters must outlive this object.
    NICTrials(const store::MonthlyRecord& m, const store::TaxParameters& tax) : month_(m), tax_(tax) {}

    // The employer NIC on pay x after the exempt vouchers come off it.
    double AfterVouchers(double x) const {
        store::MonthlyRecord m = month_;
        m.NIablePay = static_cast<float>(x);
        payrun::DeductVouchersFromNIablePay(m, tax_);
        return Run(m);
    }
    // Pay x with the exempt vouchers taken off.
    double LessVouchers(double x) const {
        // Stops before the NIC run, so the result can go through AtLetter at several letters
        // without the vouchers coming off twice.
        store::MonthlyRecord m = month_;
        m.NIablePay = static_cast<float>(x);
        payrun::DeductVouchersFromNIablePay(m, tax_);
        return m.NIablePay;
    }
    // The employer NIC on pay y at NI table letter `letter`, no voucher taken off.
    double AtLetter(double y, int letter) const {
        store::MonthlyRecord m = month_;
        m.NITableLetter = static_cast<std::int16_t>(letter);
        m.NIablePay = static_cast<float>(y);
        return Run(m);
    }

  private:
    // Overwrites the record it is given, so callers pass their own copy. The totals go into a
    // scratch record that is dropped on return.
    double Run(store::MonthlyRecord& m) const {
        store::TotalsRecord scratch;
        payrun::CalculateNIC(m, scratch, tax_, false);
        return m.EmployerNIC;
    }
    const store::MonthlyRecord& month_;
    const store::TaxParameters& tax_;
};

// The letter the contracted-out rebate is measured against: A for D and G, B for E; none otherwise.
int RebateTrialLetter(int letter) {
    if (letter == LetterD || letter == LetterG) return LetterA;
    if (letter == LetterE) return LetterB;
    return 0;
}

// A text already longer than the width is kept whole, not cut.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

} // namespace

SummaryMonthFigures SummaryFiguresOfMonth(const SummaryMonthInput& in) {
    SummaryMonthFigures f;
    auto& v = f.Value;
    auto& t = f.Text;
    const auto& m = in.Month;
    const auto& e = in.Employee;
    const auto& totals = in.Totals;
    // Turns the post number into an array index and forces it into range: post 0 gives index 0 and
    // post 7 gives index 4.
    const int p = std::clamp(in.Post, 1, 5) - 1;
    const int cat = m.PayCategory;
    const bool member = m.PensionScheme == 1;
    const NICTrials nic(m, in.Tax);

    for (int i = 0; i < 5; ++i) {
        // The cast makes the whole chain add up in double. These sums stay unrounded here;
        // SummaryRowCells rounds them when it adds the months.
        v[1] += static_cast<double>(m.PostSalary[i]) + m.PostOvertimePay[i] + m.PostCashAdjustment[i] +
                m.PostReliefPayment[i];
        v[2] += m.PostOvertimePay[i];
        v[3] += m.PostApprovedOvertimeHours[i];
        v[5] += m.PostApprovedOvertimePay[i];
        v[6] += m.PostUnapprovedOvertimeHours[i];
        v[8] += m.PostUnapprovedOvertimePay[i];
        v[9] += m.PostCashAdjustment[i];
        v[10] += m.PostReliefPayment[i];
    }
    const bool oneRate = cat == 1 || cat == 3;
    v[4] = oneRate ? m.PostApprovedOvertimeRate[0] : 0;
    v[7] = oneRate ? m.PostUnapprovedOvertimeRate[0] : 0;
    v[11] = m.CarAllowance;
    v[12] = m.CarExpenses;
    // Each side is rounded first so the result agrees with the two columns as printed: 10.004 less
    // 5.006 gives 10.00 - 5.01 = 4.99, where rounding the raw difference would give 5.00.
    v[13] = common::RoundToPence(m.CarAllowance) - common::RoundToPence(m.CarExpenses);
    for (int k = 0; k < 3; ++k) {
        v[14] += m.ExtraPaymentAmount[k];
        v[15] += m.DeductionAmount[k];
    }
    v[16] = m.SSPDays;
    v[17] = m.SSPPaid;
    v[18] = m.SSPRecovered;
    const double SP = static_cast<double>(m.SMPPaid) + m.SAPPaid + m.SPPPaid;
    // SMP, SPP and SAP are recovered together under the one rule every report uses.
    const auto recovery =
        payrun::StatutoryPayRecovery(SP, in.Practice.SmallEmployersRelief, in.Tax.SMPCompensationPercent);
    const double recSP = recovery.rate * SP;
    const double comp = recovery.compensation;
    v[19] = SP;
    v[20] = common::RoundToPence(recSP);
    v[21] = v[1];
    // For an employee outside the scheme columns 22 to 25 keep their initial zeros.
    if (member) {
        v[22] = static_cast<double>(m.EmployeePension) + m.FixedPensionContribution;
        v[23] = m.AddedYearsContribution;
        v[24] = m.AVCContribution;
        v[25] = m.EmployerPension;
    }
    v[26] = payrun::TaxablePayOf(m, in.Tax);
    t[27] = m.TaxCode.Trimmed();
    v[28] = m.FreePayToDate;
    // Free pay can exceed the pay to date, and the floor keeps the column from going negative:
    // 1000 + 500 - 1800 gives 0, not -300.
    v[29] = std::max(0.0, common::RoundToPence(totals.TaxablePayToDate) +
                              common::RoundToPence(m.PreviousEmploymentPay) -
                              common::RoundToPence(m.FreePayToDate));
    v[30] = common::RoundToPence(totals.TaxToDate) + common::RoundToPence(m.PreviousEmploymentTax);
    v[31] = m.TaxDeducted;
    v[32] = m.TaxNotDeducted;
    v[33] = m.NIablePay;
    static const std::string Letters = "ABCDEFGJLSX";
    // The letter number counts from 1 and the string skips H and I, so 7 gives G and 8 gives J. A
    // number outside 1 to 11 leaves the text empty.
    if (m.NITableLetter >= 1 && m.NITableLetter <= 11) t[34] = Letters.substr(m.NITableLetter - 1, 1);
    v[35] = v[36] = m.TotalNIC;
    v[37] = v[41] = m.EmployeeNIC;
    v[38] = v[42] = m.EmployerNIC;
    v[43] = m.StudentLoanDeduction;
    v[45] = common::RoundToPence(m.SSPPaid) - common::RoundToPence(m.SSPRecovered);
    v[46] = comp;
    v[47] = common::RoundToPence(m.SSPPaid) + common::RoundToPence(SP);
    v[48] = common::RoundToPence(v[20]) + common::RoundToPence(m.SSPRecovered);
    v[49] = common::RoundToPence(recSP) + common::RoundToPence(comp);
    // All that is recovered for the month: statutory pay at its rate, the compensation and the
    // SSP. With SP 200, a rate of 0.92, no compensation and 30 of SSP it is 184 + 30 = 214.
    // Columns 77 and 101 to 106 take it off pay, so it must be set before them.
    v[50] = v[49] + m.SSPRecovered;
    v[51] = PensionablePayAfterVouchers(m, false);
    v[52] = PensionablePayAfterVouchers(m, true);
    v[53] = m.PensionableHours;
    v[54] = m.WholeTimeMonthlyHours;
    t[55] = m.PayslipDate.Trimmed();
    v[56] = totals.GrossPayToDate;
    v[57] = totals.EmployeePensionToDate;
    v[58] = totals.SSPToDate;
    v[59] = static_cast<double>(totals.SMPToDate) + totals.SPPToDate + totals.SAPToDate;
    v[61] = totals.StudentLoanToDate;
    // The net pay the payslip, the bank file and the summaries share.
    v[62] = payrun::NetPay(m, store::SummariseMonth(m, {}));
    // A constant 1 for the month, so adding it up over months and rows counts payslips.
    v[63] = 1;
    v[64] = m.PostHoursPerWeek[p];
    v[65] = m.PostRatePerHour[p];
    t[66] = e.HANumber.Trimmed();
    t[67] = e.Posts[p].Title.Trimmed();
    t[68] = e.Posts[p].Reference.Trimmed();
    t[69] = e.SuperannuationNumber.Trimmed();
    v[100] = e.Posts[p].BudgetSalaryPercent;
    // This percentage scales columns 108 to 113 further down.
    v[107] = member && cat != 5 ? e.Posts[p].BudgetEmployerPensionPercent : 0;
    t[115] = std::string(8, ' ');
    t[116] = t[117] = std::string(10, ' ');
    t[118] = std::string(8, ' ');
    t[119] = Padded(e.IncrementDate.Trimmed(), 10);
    v[120] = m.ChildcareVouchers;
    v[121] = payrun::SumAttachmentDeductions(m);

    // A month of one post holds it in the first slot: a row of another post (the employee had several
    // posts in another month of the period) has no pay of its own in it, and would count the first post's
    // salary, NIC and pension a second time.
    if (cat != 2 && p != 0) return f;
    // The post's salary and the employer NIC on it count only in a month that charges the post to the
    // chosen budget; its overtime, cash and relief payments, and the shares below, count in every month.
    const bool onBudget = in.BudgetHead == AllBudgets || m.PostBudgetHead[p] == in.BudgetHead;

    // From here on p is 0 unless the category is 2, which is why the one-post branches below read
    // slot 0 directly.
    const double apprOT = m.PostApprovedOvertimePay[p], nonOT = m.PostUnapprovedOvertimePay[p],
                 allOT = m.PostOvertimePay[p], cash = m.PostCashAdjustment[p],
                 relief = m.PostReliefPayment[p];
    double S = 0;
    // S stays 0 when the post is not on the chosen budget, yet column 70 still takes in the other
    // elements: a salary of 1000 off budget with relief of 50 gives 50.
    if (onBudget && (cat == 1 || cat == 3 || cat == 5 || cat == 6)) S = m.PostSalary[0];
    if (onBudget && cat == 2 && store::InUse(m.PostInUse[p])) S = m.PostSalary[p];
    v[70] = common::RoundToPence(S) + common::RoundToPence(apprOT) + common::RoundToPence(cash) +
            common::RoundToPence(relief);
    // Columns 70 to 75 are one base with different elements taken off, and later loops reach them
    // as 70 + k, so their order is fixed. Salary 1000, approved overtime 100, cash 20 and relief
    // 30 give 1150, 1120, 1050, 1020, 1130 and 1000. Unapproved overtime is in none of them.
    v[71] = v[70] - common::RoundToPence(relief);
    v[72] = v[70] - common::RoundToPence(apprOT);
    v[73] = v[70] - common::RoundToPence(relief) - common::RoundToPence(apprOT);
    v[74] = v[70] - common::RoundToPence(cash);
    v[75] = v[70] - common::RoundToPence(relief) - common::RoundToPence(apprOT) - common::RoundToPence(cash);
    v[76] = v[70] - common::RoundToPence(m.SSPPaid) - common::RoundToPence(SP);
    v[77] = v[70] - common::RoundToPence(v[50]);
    // Columns 78, 79 and 81 hold the single elements and 82 to 85 their combinations. The NIC step
    // below takes each of them off column 70 in turn.
    v[78] = common::RoundToPence(relief);
    v[79] = common::RoundToPence(apprOT);
    v[80] = common::RoundToPence(m.PostApprovedOvertimeHours[p]);
    v[81] = common::RoundToPence(cash);
    v[82] = common::RoundToPence(v[78]) + common::RoundToPence(v[79]);
    v[83] = common::RoundToPence(v[78]) + common::RoundToPence(v[81]);
    v[84] = common::RoundToPence(v[79]) + common::RoundToPence(v[81]);
    v[85] = common::RoundToPence(v[78]) + common::RoundToPence(v[79]) + common::RoundToPence(v[81]);

    // The post's share of the month's pay: all of it in a one-post month.
    double U = 1, T1 = 0, T2 = 0;
    // T1 is the pay of all five posts with all their overtime, T2 the same with approved overtime
    // only. The in-use test applies to the salary alone; the other elements are added for every
    // slot.
    if (cat == 2) {
        auto salary = [&](int i) {
            return store::InUse(m.PostInUse[i]) ? common::RoundToPence(m.PostSalary[i]) : 0.0;
        };
        for (int i = 0; i < 5; ++i) {
            T1 += salary(i) + common::RoundToPence(m.PostOvertimePay[i]) +
                  common::RoundToPence(m.PostCashAdjustment[i]) +
                  common::RoundToPence(m.PostReliefPayment[i]);
            T2 += salary(i) + common::RoundToPence(m.PostApprovedOvertimePay[i]) +
                  common::RoundToPence(m.PostCashAdjustment[i]) +
                  common::RoundToPence(m.PostReliefPayment[i]);
        }
        // The post's own pay over the pay of all posts, so 400 out of 1000 gives a share of 0.4.
        // The penny test keeps the division away from a zero total.
        const double own = salary(p) + common::RoundToPence(allOT) + common::RoundToPence(cash) +
                           common::RoundToPence(relief);
        U = common::OverAPenny(T1) ? own / T1 : 0;
    }

    // The employer NIC belonging to the salary items and to the post's pay elements.
    const int ownLetter = m.NITableLetter;
    const int trialLetter = RebateTrialLetter(ownLetter);
    // Columns 92 to 98 hold the NIC an element adds at the top of the pay: NIC on the whole less
    // NIC without it. If the whole costs 65 and the pay without relief 62, relief bears 3. A post
    // off budget leaves columns 86 to 98 at zero.
    if (onBudget && cat != 2) {
        for (int k = 0; k <= 5; ++k)
            v[86 + k] = nic.AfterVouchers(v[70 + k]);
        const double whole = common::RoundToPence(nic.AfterVouchers(v[70]));
        const int parts[] = {78, 79, 81, 82, 83, 84, 85};
        for (int k = 0; k < 7; ++k)
            v[92 + k] = whole - common::RoundToPence(nic.AfterVouchers(v[70] - v[parts[k]]));
    } else if (onBudget) {
        // NIC is charged on all posts together, so the post first gets its share of the whole and
        // then loses what the left-out elements add. With N1 at 100, a share of 0.4 and 90 without
        // the elements, the figure is 40 - 10 = 30.
        const double N1 = nic.AfterVouchers(T1);
        const double A = U * N1;
        // T1 includes unapproved overtime, which columns 70 to 75 leave out, so each entry takes
        // it off, alone or within allOT. The order matches those six columns.
        const double less[] = {nonOT,          nonOT + relief, allOT,
                               allOT + relief, nonOT + cash,   allOT + relief + cash};
        for (int k = 0; k <= 5; ++k)
            v[86 + k] = A - (N1 - nic.AfterVouchers(T1 - less[k]));
        const double N2 = common::RoundToPence(nic.AfterVouchers(T2));
        // Same order as the parts list of the one-post branch, so columns 92 to 98 mean the same
        // in both.
        const double Z[] = {common::RoundToPence(relief),
                            common::RoundToPence(apprOT),
                            common::RoundToPence(cash),
                            common::RoundToPence(relief) + common::RoundToPence(apprOT),
                            common::RoundToPence(relief) + common::RoundToPence(cash),
                            common::RoundToPence(apprOT) + common::RoundToPence(cash),
                            common::RoundToPence(relief) + common::RoundToPence(apprOT) +
                                common::RoundToPence(cash)};
        for (int k = 0; k < 7; ++k)
            v[92 + k] = N2 - common::RoundToPence(nic.AfterVouchers(T2 - Z[k]));
    }
    // The contracted-out rebate: of the one post's pay whatever its budget, of a post among several only
    // when it is charged to the chosen budget.
    if ((cat == 1 || cat == 3) && trialLetter != 0) {
        // Vouchers come off the full pay first and unapproved overtime after that. The remainder
        // is priced at both letters and the difference is the rebate: 90 at the trial letter and
        // 60 at the employee's own give 30.
        const double X = nic.LessVouchers(
            common::RoundToPence(m.PostSalary[0]) + common::RoundToPence(m.PostOvertimePay[0]) +
            common::RoundToPence(m.PostCashAdjustment[0]) + common::RoundToPence(m.PostReliefPayment[0]));
        const double pay = X - m.PostUnapprovedOvertimePay[0];
        v[99] = common::RoundToPence(nic.AtLetter(pay, trialLetter)) -
                common::RoundToPence(nic.AtLetter(pay, ownLetter));
    } else if (cat == 2 && onBudget && trialLetter != 0) {
        const double T1v = nic.LessVouchers(T1);
        // The post's share of the NIC at one letter, less what its unapproved overtime adds: a
        // share of 0.5, NIC of 200 and 190 without that overtime give 100 - 10 = 90. Calling it
        // for both letters keeps the two sides of the rebate alike.
        auto share = [&](int letter) {
            const double N = nic.AtLetter(T1v, letter);
            const double D = common::RoundToPence(N) - nic.AtLetter(T1v - nonOT, letter);
            return common::RoundToPence(U * N) - common::RoundToPence(D);
        };
        v[99] = common::RoundToPence(share(trialLetter)) - common::RoundToPence(share(ownLetter));
    }

    // The reimbursable pay and employer's pension.
    const double pct = e.Posts[p].BudgetSalaryPercent;
    // The budget percentage applies to each pay base after recovered statutory pay is taken off,
    // which among several posts is cut to this post's share. At 70 percent, a base of 1150 with
    // 150 recovered gives 700.
    if (cat == 1 || cat == 2 || cat == 3) {
        const double V = cat == 2 ? common::RoundToPence(v[50]) * U : common::RoundToPence(v[50]);
        for (int k = 0; k <= 5; ++k)
            v[101 + k] =
                0.01 * pct * common::RoundToPence(common::RoundToPence(v[70 + k]) - common::RoundToPence(V));
    } else if (cat == 5 || cat == 6) {
        // Here all six columns carry the plain salary, with no percentage, recovery or budget
        // test.
        for (int k = 0; k <= 5; ++k)
            v[101 + k] = m.PostSalary[0];
    }
    // E is the pension for the whole month, so W cuts it to the post's share, while columns 111 to
    // 113 work from the post's own elements and need no share. With one post, a pension of 140, a
    // rate of 14 percent and 100 of unapproved overtime, column 109 starts from 140 - 14 = 126.
    if (member && cat != 5) {
        const double W = cat == 2 ? U : 1;
        const double E = m.EmployerPension;
        const double rate = 0.01 * in.Practice.EmployerPensionRate;
        const double pensionPct = 0.01 * v[107];
        const double elements = common::RoundToPence(
            common::RoundToPence(allOT) + common::RoundToPence(relief) + common::RoundToPence(cash));
        v[108] = pensionPct * common::RoundToPence(W * E);
        v[109] = pensionPct * common::RoundToPence(W * (E - rate * common::RoundToPence(nonOT)));
        v[110] = pensionPct * common::RoundToPence(W * (E - rate * elements));
        v[111] = pensionPct * common::RoundToPence(rate * elements);
        v[112] = pensionPct * common::RoundToPence(rate * common::RoundToPence(common::RoundToPence(relief) +
                                                                               common::RoundToPence(allOT)));
        v[113] = pensionPct * common::RoundToPence(rate * common::RoundToPence(cash));
    }
    return f;
}

SummaryCells SummaryRowCells(const PensionSource& source, const SummaryScope& scope,
                             const std::vector<int>& columnIds, const ClaimEntry& row) {
    SummaryCells cells;
    cells.Values.assign(columnIds.size(), 0.0);
    cells.Texts.assign(columnIds.size(), std::string());
    const auto employee = source.Employee(row.Employee);
    for (int month = 1; month <= 12; ++month) {
        if (!scope.Period.Covers(month)) continue;
        const auto m = source.Monthly(row.Employee, month);
        // A skipped month changes nothing, so text and last-value cells keep what an earlier month
        // left there.
        if (!store::InUse(m.InUse)) continue;
        const auto totals = source.Totals(row.Employee, month);
        // The input holds references to the locals of this pass, which live until the figures have
        // been copied into the cells.
        const auto f = SummaryFiguresOfMonth(
            {employee, m, totals, row.Post, scope.BudgetHead, source.Practice, scope.Tax});
        for (std::size_t j = 0; j < columnIds.size(); ++j) {
            // The clamp keeps the array index in range, while the kind is judged on the raw id. An
            // id of 200 therefore counts as text and reads entry 121, which is never filled and
            // stays empty.
            const int id = std::clamp(columnIds[j], 0, SummaryColumnIdCount);
            switch (KindOfColumn(columnIds[j])) {
            case SummaryColumnKind::Text:
                cells.Texts[j] = f.Text[static_cast<std::size_t>(id)];
                break;
            case SummaryColumnKind::LastValue:
                cells.Values[j] = f.Value[static_cast<std::size_t>(id)];
                break;
            case SummaryColumnKind::Summed:
                // Rounding each month before adding makes the cell the sum of the monthly pence:
                // three months of 10.004 give 30.00, not 30.01.
                cells.Values[j] += common::RoundToPence(f.Value[static_cast<std::size_t>(id)]);
                break;
            }
        }
    }
    return cells;
}

void AddToRunningTotals(std::vector<double>& totals, const std::vector<int>& columnIds,
                        const SummaryCells& cells) {
    // An empty vector starts at zeros and later calls keep their sums, so every call for one total
    // must use the same column ids. Columns that are not totalled stay 0 but hold their place, and
    // the cells need a value for each id.
    totals.resize(columnIds.size(), 0.0);
    for (std::size_t j = 0; j < columnIds.size(); ++j)
        if (TotalledColumn(columnIds[j]))
            totals[j] = common::RoundToPence(totals[j]) + common::RoundToPence(cells.Values[j]);
}

} // namespace pensions
