/*
 * Turns one employee's month figures into the labelled lines of a payslip, for paper or screen.
 * Amounts are rounded to pence first, then added as lines, with near-zero ones dropped unless a
 * line is forced. The totals and net pay are summed from those same lines, so the slip adds up as
 * shown. The year-to-date lines are built separately from the running totals, and the text of an
 * amount is made last, from the flags its line carries. No state is kept between calls.
 */
#include "payrun/PayslipLines.h"

#include <cmath>
#include <cstdio>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/PayElements.h"
#include "store/Tables.h"

namespace payrun {

namespace {

// Amount added to an attachment line for each unit of AttachmentFeeCharged.
constexpr double AttachmentFee = 1.0;

// Rounds a stored float before it is shown or summed, so a total cannot differ from its visible
// lines by hidden fractions of a penny.
double P(float amount) {
    return common::RoundToPenceSingle(amount);
}

// The margin absorbs floating-point residue; a real penny, 0.01 either way, is well above it.
bool NonZero(double amount) {
    return std::fabs(amount) > 0.001;
}

// The sign is set aside first so that the leading-nought test also works below zero: 0.5 gives
// ".50" and -0.5 gives "-.50". The small addition lifts a float held just under its decimal value.
std::string Hours(float hours) {
    // "####.00": no digit before the point under one hour.
    std::string s = common::FixedText(std::fabs(hours) + 0.0001, 2);
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    return (hours < 0 ? "-" : "") + s;
}

// Only a call with `always` set is certain to append a line, so only after such a call may the
// caller use back() to set flags on it.
void Add(std::vector<SlipLine>& lines, std::string label, double amount, bool always = false) {
    if (always || NonZero(amount)) lines.push_back({std::move(label), amount, always, false});
}

} // namespace

PayslipFigures PayslipLines(const store::EmployeeRecord& employee, const store::MonthlyRecord& m,
                            const store::MonthSummary& month, SlipWording wording) {
    PayslipFigures f;
    const int category = m.PayCategory;
    // A partner's slip has no lines and zero totals; the drawings alone are the net pay.
    if (category == PartnerCategory) {
        f.NetPay = m.PartnerDrawings;
        return f;
    }
    auto& add = f.Additions;
    auto& ded = f.Deductions;
    if (category == SeveralPostsCategory && employee.ShowPostsSeparately == 1) {
        for (std::size_t p = 0; p < 5; ++p) {
            // Salary lines are not forced here, so a post in use with no pay this month leaves no
            // line.
            if (!store::InUse(m.PostInUse[p])) continue;
            Add(add, "Salary (" + m.PostTitle[p].Trimmed() + ")", P(m.PostSalary[p]));
            Add(add, "Overtime (" + Hours(m.PostApprovedOvertimeHours[p]) + " hrs)",
                P(m.PostApprovedOvertimePay[p]));
            Add(add, "Overtime (" + Hours(m.PostUnapprovedOvertimeHours[p]) + " hrs)",
                P(m.PostUnapprovedOvertimePay[p]));
            Add(add, "Cash Adjustment", P(m.PostCashAdjustment[p]));
            Add(add, "Relief payment", P(m.PostReliefPayment[p]));
        }
    } else if (category == RegistrarCategory || category == 6) {
        Add(add, "Salary", P(m.PostSalary[0]), true);
        add.back().BlankWhenZero = wording == SlipWording::Printed;
        // Paid with the salary to both kinds, so it is shown to both.
        Add(add, "Car allowance", P(m.CarAllowance));
    } else {
        // Categories 1 and 3 hold post 1 in the month figures; 2 the posts in use; 5 the salary only.
        Add(add, "Salary", P(month.MonthSalaryTotal), true);
        // Paper prints a zero salary's label alone; the screen shows its 0.00.
        add.back().BlankWhenZero = wording == SlipWording::Printed;
        // The several-posts salary line shows pence alone without a leading nought on the screen.
        if (category == SeveralPostsCategory && wording == SlipWording::Screen)
            add.back().NoLeadingZero = true;
        // The pay decides whether the line appears; hours that earned nothing are not shown.
        Add(add, "Overtime (" + Hours(month.MonthOvertimeRate1Hours) + " hrs)",
            P(month.MonthOvertimeRate1Total));
        Add(add, "Overtime (" + Hours(month.MonthOvertimeRate2Hours) + " hrs)",
            P(month.MonthOvertimeRate2Total));
        Add(add, "Cash Adjustment", P(month.MonthCashAdjustmentTotal));
        Add(add, "Relief Payment", P(month.MonthReliefPaymentTotal));
    }
    // Extra payments and deductions count when positive, as in the net pay.
    for (std::size_t k = 0; k < 3; ++k)
        if (m.ExtraPaymentAmount[k] > 0.001f)
            Add(add, m.ExtraPaymentText[k].Trimmed(), P(m.ExtraPaymentAmount[k]));
    const char* suffix =
        wording == SlipWording::Printed ? " (included in salary figure)" : " (incl'd in salary)";
    // These amounts are already inside the salary, so the lines are marked informative and left
    // out of the total. Counting them would turn a salary of 1000.00 that includes 200.00 SSP into
    // 1200.00.
    const std::pair<const char*, float> statutory[] = {
        {"SSP", m.SSPPaid}, {"SMP", m.SMPPaid}, {"SPP", m.SPPPaid}, {"SAP", m.SAPPaid}};
    for (const auto& [kind, amount] : statutory)
        if (NonZero(P(amount))) add.push_back({std::string(kind) + suffix, P(amount), false, true});
    // Negative tax moves to the additions with its sign turned: -25.40 becomes an addition of
    // 25.40. The deduction line below excludes it, or it would count twice.
    if (m.TaxDeducted < -0.001f) Add(add, "Income tax (rebate)", -P(m.TaxDeducted));

    Add(ded, "Employee NIC", P(m.EmployeeNIC), true);
    if (m.TaxDeducted >= 0) Add(ded, "Income Tax", P(m.TaxDeducted), true);
    Add(ded, "Child Care Voucher", P(m.ChildcareVouchers));
    Add(ded, "Student loan deduction", P(m.StudentLoanDeduction));
    for (std::size_t k = 0; k < 3; ++k)
        if (m.DeductionAmount[k] > 0.001f) Add(ded, m.DeductionText[k].Trimmed(), P(m.DeductionAmount[k]));
    for (std::size_t k = 0; k < 12; ++k) {
        if (!store::InUse(m.AttachmentApplied[k])) continue;
        // The fee joins the deduction in one line: 50.00 with one unit of fee shows as 51.00. Zero
        // or negative units add nothing.
        const double fee = m.AttachmentFeeCharged[k] > 0 ? m.AttachmentFeeCharged[k] * AttachmentFee : 0;
        Add(ded, "Earnings attachment", common::RoundToPence(P(m.AttachmentDeduction[k]) + fee));
    }
    // For these categories only the fixed contribution is deducted; the other pension fields are
    // ignored even if they hold amounts.
    if (category == RegistrarCategory || category == 6) {
        Add(ded, "NHS pension (& added yrs)", P(m.FixedPensionContribution));
    } else {
        Add(ded, m.PensionScheme == StakeholderScheme ? "Pension" : "Basic NHS pension",
            P(m.EmployeePension));
        Add(ded, "Added-years pension", P(m.AddedYearsContribution));
        Add(ded, "AVC contribution", P(m.AVCContribution));
        Add(ded, "Concurrent Stakeholder", P(m.ConcurrentStakeholderContribution));
        Add(ded, "NHS pension (& added yrs)", P(m.FixedPensionContribution));
    }

    for (const auto& l : add)
        if (!l.Informative) f.AdditionsTotal += l.Amount;
    for (const auto& l : ded)
        f.DeductionsTotal += l.Amount;
    // Clears the binary residue of adding many doubles before the subtraction. The net is not held
    // at zero, so deductions above additions give a negative figure.
    f.AdditionsTotal = common::RoundToPence(f.AdditionsTotal);
    f.DeductionsTotal = common::RoundToPence(f.DeductionsTotal);
    f.NetPay = common::RoundToPence(f.AdditionsTotal - f.DeductionsTotal);
    return f;
}

std::string SlipAmountText(const SlipLine& line) {
    std::string text = common::FormatAmountText(line.Amount);
    if (!line.NoLeadingZero) return text;
    // Skips a minus sign, so "0.75" becomes ".75" and "-0.75" becomes "-.75", while "10.75" is
    // unchanged. BlankWhenZero is not applied here.
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
    return text;
}

std::vector<SlipLine> YearToDateLines(const store::MonthlyRecord& m, const store::TotalsRecord& t,
                                      SlipWording wording) {
    const bool screen = wording == SlipWording::Screen;
    std::vector<SlipLine> lines;
    Add(lines, "Gross pay to date (TD)", common::RoundToPence(t.GrossPayToDate), true);
    Add(lines, "Pay for NIC TD", common::RoundToPence(t.NIablePayToDate), true);
    bool anyNIC = false;
    // Letters count from 1 but the totals array from 0, so letter 1 reads slot 0.
    for (int letter = 1; letter <= 11; ++letter) {
        const double nic = P(t.EmployeeNICToDate[static_cast<std::size_t>(letter - 1)]);
        if (!NonZero(nic)) continue;
        anyNIC = true;
        Add(lines, std::string("NIC to date (Code ") + store::NITableLetter(letter) + ")", nic);
    }
    // Paper keeps one zero line when no letter has a figure; the screen shows none.
    if (!anyNIC && !screen) Add(lines, "NIC to date", 0, true);
    // Earnings from a previous employment count here and in the tax below, but not in the gross
    // pay: 8000.00 here and 2000.00 before give 10000.00.
    Add(lines, "Taxable pay TD", common::RoundToPence(t.TaxablePayToDate + P(m.PreviousEmploymentPay)), true);
    Add(lines, "Free Pay", P(m.FreePayToDate), true);
    Add(lines, "Tax to date", common::RoundToPence(P(t.TaxToDate) + P(m.PreviousEmploymentTax)), true);
    double attachments = 0;
    for (float a : t.AttachmentDeductedToDate)
        attachments += P(a);
    Add(lines, "Earnings attachments TD", common::RoundToPence(attachments));
    Add(lines, "Employee pension TD", P(t.EmployeePensionToDate));
    const bool employerPension = m.PayCategory == 1 || m.PayCategory == SeveralPostsCategory;
    // The same line has two possible places, before the extra contributions on screen and after
    // them on paper. The two conditions exclude each other, so it cannot appear twice.
    if (screen && employerPension) Add(lines, "Employer pension TD", P(t.EmployerPensionToDate));
    Add(lines, "Extra pension contribs. TD", P(t.ExtraPensionToDate));
    if (!screen && employerPension) Add(lines, "Employer pension TD", P(t.EmployerPensionToDate));
    Add(lines, "SSP to date", P(t.SSPToDate));
    Add(lines, "SMP to date", P(t.SMPToDate));
    Add(lines, "SPP to date", P(t.SPPToDate));
    Add(lines, "SAP to date", P(t.SAPToDate));
    Add(lines, "Student loan deductions TD", P(t.StudentLoanToDate));
    Add(lines, "Child care vouchers TD", P(t.ChildcareVouchersToDate));
    return lines;
}

} // namespace payrun
