/*
 * Works out how a month's statutory payment enters an employee's temporary pay adjustment, and
 * words the messages shown along the way. PlaceMonthPayment spreads the money over the posts,
 * ProposePension settles or proposes the pensionable pay, and DecidePensionableHours picks the
 * rule that ApplyPensionableHours then carries out. These work on the adjustment passed in or just
 * return an answer; only SaveStatutoryPayAdjustment, at the end, changes the session and writes
 * the employee's record.
 */
#include "statutory/MonthPayment.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/StatutoryPay.h"

namespace statutory {

// Returns nothing when earnings reach the limit. Kind 1 is SPP and 2 is SAP; any other value is
// worded as SMP.
std::optional<WizardMessage> LowerEarningsLimitQuestion(int kind, double averageMonthlyPay,
                                                        const store::TaxParameters& tax) {
    if (!payrun::BelowLowerEarningsLimit(averageMonthlyPay, tax)) return std::nullopt;
    const std::string x = kind == 1 ? "SPP" : kind == 2 ? "SAP" : "SMP";
    // The pound sign is the single byte A3, as in Windows-1252, so this text must not be read as
    // UTF-8.
    return WizardMessage{
        "Employee does not qualify",
        "The average weekly earnings of this employee (\xA3" +
            common::FormatAmountText(payrun::AverageWeeklyEarnings(averageMonthlyPay)) +
            ") are below the lower earnings limit (\xA3" +
            common::FormatAmountText(tax.SSPLowerEarningsLimit) +
            ").\n\nAn employee whose average weekly earnings are below the lower earnings limit does not "
            "qualify for " +
            x + ", so no " + x + " will be paid.\n\nDo you want to continue?"};
}

WizardMessage ReturnBeforeMaternityStart() {
    return {
        "Return date is wrong",
        "The return to work date that has been entered is before the start date of the maternity period.  "
        "This cannot be accepted by the program.\n\nChange the return to work date or go back into the "
        "design stage of the SMP period to examine the SMP start date."};
}

// Both ends are allowed: with most = 5, the counts 0 and 5 pass, while -1 and 6 give the message.
std::optional<WizardMessage> CountOutOfRange(int count, int most, const std::string& what) {
    if (count >= 0 && count <= most) return std::nullopt;
    return WizardMessage{"Number out of range", "The number of " + what +
                                                    " must be a whole number from 0 to " +
                                                    std::to_string(most) + ".\n\nReturn and correct it."};
}

int PostsInUse(const store::EmployeeRecord& employee) {
    int n = 0;
    for (const auto& post : employee.Posts)
        if (store::InUse(post.InUse)) ++n;
    return n;
}

// Returns the number of posts in use when one payment had to stand for several, otherwise 0. Posts
// not in use keep what the adjustment already held, except that post 0 is written without that
// test when PayCategory is not 2.
int PlaceMonthPayment(store::TempAdjustmentRecord& adjustment, double payment, bool fullSalary,
                      const PayrunEmployee& who, double fullSalaryExtra) {
    const auto& posts = who.Employee.Posts;
    if (fullSalary) {
        bool first = true;
        for (size_t k = 0; k < 5; ++k) {
            if (!store::InUse(posts[k].InUse)) continue;
            double amount = who.Standing.StandardPayAmounts[k];
            // The extra goes once, to the first post in use, which need not be post 0.
            if (first) amount = common::RoundToPence(amount + fullSalaryExtra);
            adjustment.PostSalary[k] = static_cast<float>(amount);
            first = false;
        }
        return 0;
    }
    const auto amount = static_cast<float>(common::RoundToPence(payment));
    if (who.PayCategory != 2) {
        adjustment.PostSalary[0] = amount;
        return 0;
    }
    bool first = true;
    for (size_t k = 0; k < 5; ++k) {
        if (!store::InUse(posts[k].InUse)) continue;
        // The other posts are set to zero so that their earlier salaries do not remain beside the
        // payment. With posts 1 and 3 in use and a payment of 500, post 1 gets 500, post 3 gets 0
        // and the result is 2.
        adjustment.PostSalary[k] = first ? amount : 0.0f;
        first = false;
    }
    const int inUse = PostsInUse(who.Employee);
    return inUse > 1 ? inUse : 0;
}

// Salaries are restored for all posts, but pension figures only for scheme members, and the hours
// only if NHSPartTime is also 1.
void RestoreStandingPay(store::TempAdjustmentRecord& adjustment, const PayrunEmployee& who) {
    adjustment.PostSalary = who.Standing.StandardPayAmounts;
    if (who.Employee.PensionScheme != 1) return;
    const auto normal = static_cast<float>(NormalSalary(who.Standing));
    adjustment.EmployeePensionablePay = normal;
    adjustment.EmployerPensionablePay = normal;
    if (who.Employee.NHSPartTime == 1) adjustment.PensionableHours = who.Standing.StandardPensionableHours;
}

// Unlike RestoreStandingPay, this tests neither the scheme nor NHSPartTime, so the caller must
// have settled membership first.
void SetNormalPensionablePay(store::TempAdjustmentRecord& adjustment, const PayrunEmployee& who) {
    const auto normal = static_cast<float>(NormalSalary(who.Standing));
    adjustment.EmployeePensionablePay = normal;
    adjustment.EmployerPensionablePay = normal;
    adjustment.PensionableHours = who.Standing.StandardPensionableHours;
}

// Outside the scheme both flags stay false and the adjustment is untouched. If the payment differs
// from the normal salary by a penny or more, figures are only proposed: with 900 paid against a
// normal 1500, the employee's is 900 and the employer's 1500. Otherwise the normal figures are
// written at once.
PensionProposal ProposePension(store::TempAdjustmentRecord& adjustment, double payment,
                               const PayrunEmployee& who) {
    PensionProposal out;
    if (who.Employee.PensionScheme != 1) return out;
    const double normal = NormalSalary(who.Standing);
    if (common::PenceApart(payment, normal) >= 1) {
        out.Page = true;
        out.EmployeePensionablePay = payment;
        out.EmployerPensionablePay = normal;
    } else {
        out.SettingsMessage = true;
        SetNormalPensionablePay(adjustment, who);
    }
    return out;
}

// An amount counts only together with its own pension flag. Taking the absolute value lets
// negative amounts count too.
bool HasPensionableExtras(const store::TempAdjustmentRecord& adjustment) {
    for (size_t i = 0; i < 3; ++i) {
        if (std::fabs(adjustment.ExtraPaymentAmount[i]) > 0.001 && adjustment.ExtraPaymentPensionable[i] == 1)
            return true;
        if (std::fabs(adjustment.DeductionAmount[i]) > 0.001 &&
            adjustment.DeductionReducesPensionablePay[i] == 1)
            return true;
    }
    return false;
}

bool EmployerPensionablePayChanged(PensionPage page, double employerPay, double normalSalary) {
    // An employer figure of 1501.00 against a normal 1500.00 is unchanged on the NewScheme page
    // but changed on any other.
    const double allowed = page == PensionPage::NewScheme ? 1.0 : 0.005;
    // A difference exactly at the limit is within it, whatever the binary fractions make of it.
    return std::fabs(employerPay - normalSalary) > allowed + 1e-9;
}

HoursDecision DecidePensionableHours(const store::EmployeeRecord& employee, bool changed) {
    // This comes before the part-time test, so unchanged pay gives the usual hours for every
    // employee.
    if (!changed) return HoursDecision::UsualHours;
    if (employee.NHSPartTime != 1) return HoursDecision::Unchanged;
    // A rate per hour is typed, never worked out, so it carries no noise to allow for; a penny or less is
    // no rate.
    if (employee.EmployeeType == 1)
        return employee.Posts[0].RatePerHour > 0.01 ? HoursDecision::FromRate : HoursDecision::AskNoRate;
    if (employee.EmployeeType == 2) return HoursDecision::AskSeveralJobs;
    return HoursDecision::Unchanged;
}

void ApplyPensionableHours(store::TempAdjustmentRecord& adjustment, HoursDecision decision,
                           double employerPensionablePay, const PayrunEmployee& who) {
    switch (decision) {
    case HoursDecision::Unchanged:
        break;
    case HoursDecision::FromRate:
        // The division relies on DecidePensionableHours having chosen FromRate for this same
        // employee, which guarantees a rate above 0.01. Pay of 1200 at 12.50 an hour gives 96
        // hours.
        adjustment.PensionableHours =
            static_cast<float>(employerPensionablePay / who.Employee.Posts[0].RatePerHour);
        break;
    // Both Ask decisions end here as well, so the standing hours apply until something else
    // replaces them.
    default:
        adjustment.PensionableHours = who.Standing.StandardPensionableHours;
        break;
    }
}

} // namespace statutory

#include "store/Session.h"

namespace statutory {

// The adjustment must belong to the session's current employee, whose number selects both the
// record and the payrun entry. The average pay is copied into the employee before the record is
// written, so that it is stored with it; the payrun entry is replaced as a whole.
void SaveStatutoryPayAdjustment(store::Session& session, const store::TempAdjustmentRecord& adjustment) {
    const int e = session.CurrentEmployeeNumber;
    session.CurrentEmployee.StatutoryPayAverageSalary = adjustment.StatutoryPayAverageMonthlyPay;
    session.Data.WriteEmployeeRecord(e, session.CurrentEmployee);
    session.PayrunAdjustments[static_cast<size_t>(e)] = adjustment;
}

} // namespace statutory
