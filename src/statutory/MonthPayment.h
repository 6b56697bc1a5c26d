#pragma once
// What every statutory-pay wizard does with the month's payment once it is known: the salaries of the
// posts, the NHS pension proposals and hours, and the questions these raise.
#include <optional>
#include <string>

#include "payrun/PayrunSetup.h"
#include "store/Records.h"

namespace statutory {

// The employee as the payrun set it up: standing pay, pay category and usual pensionable hours.
struct PayrunEmployee {
    const store::EmployeeRecord& Employee;
    const payrun::StandingPaySnapshot& Standing;
    int PayCategory = 0;
};

// A message or question a wizard shows, with its title; paragraphs are separated by an empty line.
struct WizardMessage {
    std::string Title;
    std::string Text;
};

// The question asked when the average weekly earnings are below the lower earnings limit, so that no SMP,
// SPP or SAP (kind 0, 1, 2) is due; nothing when the employee qualifies.
std::optional<WizardMessage> LowerEarningsLimitQuestion(int kind, double averageMonthlyPay,
                                                        const store::TaxParameters& tax);

// The calculation page's refusal of a return to work before the start of the maternity period.
WizardMessage ReturnBeforeMaternityStart();

// Day and week counts entered for one month: late payments for earlier months are possible, but no count
// can exceed a year's.
constexpr int MostSSPDays = 366;
constexpr int MostStatutoryPayWeeks = 52;
// The refusal of a count below 0 or above `most`; `what` names it ("SSP days").
std::optional<WizardMessage> CountOutOfRange(int count, int most, const std::string& what);

using payrun::NormalSalary;
int PostsInUse(const store::EmployeeRecord& employee);

// Puts the month's payment into the posts: a full-salary month restores each post's standing amount, the
// first post in use taking `fullSalaryExtra` on top; otherwise several posts give the first post in use the
// payment and the others 0, any other employee post 1. Returns the number of posts in use when the operator
// must be told how the payment was placed (several posts, more than one in use), else 0.
int PlaceMonthPayment(store::TempAdjustmentRecord& adjustment, double payment, bool fullSalary,
                      const PayrunEmployee& who, double fullSalaryExtra = 0);

// Remove: every post back to its standing amount and, for an NHS member, both pensionable pays at the
// normal salary (the usual hours for a part-time member).
void RestoreStandingPay(store::TempAdjustmentRecord& adjustment, const PayrunEmployee& who);

// Both pensionable pays at the normal salary and the usual hours, as when the pay equals the normal pay.
void SetNormalPensionablePay(store::TempAdjustmentRecord& adjustment, const PayrunEmployee& who);

// The NHS member's pension after the month's payment: a payment away from the normal salary by a penny or
// more proposes the pension page (employee on the payment, employer on the normal salary); otherwise both
// pensionable pays are set to the normal salary with the usual hours. Nothing for non-members.
struct PensionProposal {
    bool Page = false;
    bool SettingsMessage = false;
    double EmployeePensionablePay = 0;
    double EmployerPensionablePay = 0;
};
PensionProposal ProposePension(store::TempAdjustmentRecord& adjustment, double payment,
                               const PayrunEmployee& who);

// An extra payment or deduction of the month that counts for pension (the pension pages warn).
bool HasPensionableExtras(const store::TempAdjustmentRecord& adjustment);

// The pension page a payment's wizard ends on: SSP's, the day-based scheme's (SMP and SAP) or the weekly
// scheme's (SMP, SPP and SAP).
enum class PensionPage { SSP, NewScheme, OldScheme };
// Whether the employer's pensionable pay typed on that page counts as moved away from the normal salary:
// the day-based scheme allows it up to 1.00 either way, the others up to half a penny.
bool EmployerPensionablePayChanged(PensionPage page, double employerPay, double normalSalary);

// What the pension page does with the hours once the employer's pensionable pay is set.
enum class HoursDecision { Unchanged, FromRate, UsualHours, AskNoRate, AskSeveralJobs };
// `changed` is whether the employer's pensionable pay moved away from the normal salary.
HoursDecision DecidePensionableHours(const store::EmployeeRecord& employee, bool changed);
// Applies a decision (AskNoRate and AskSeveralJobs after OK mean the usual hours).
void ApplyPensionableHours(store::TempAdjustmentRecord& adjustment, HoursDecision decision,
                           double employerPensionablePay, const PayrunEmployee& who);

} // namespace statutory

namespace store {
struct Session;
}

namespace statutory {

// The finish of every statutory-pay wizard: the average salary kept in the employee record, the record
// written and the working copy put into the payrun's adjustments.
void SaveStatutoryPayAdjustment(store::Session& session, const store::TempAdjustmentRecord& adjustment);

} // namespace statutory
