#pragma once
// What each pay-detail form shows, how it tells a change, what its OK stores into the working copy and
// when the employee screen's Pay Details button shows its tick. The forms gather the boxes into these
// entries; the same routines serve the screens and anything that sets standing pay without them.
#include <array>
#include <string>
#include <vector>

#include "paydetails/ChangeTests.h"
#include "store/Records.h"

namespace platform {
class Prompter;
}

namespace paydetails {

// Employee types (EmployeeRecord.EmployeeType, SelectedPayCategory).
enum EmployeeType {
    OnePost = 1,
    SeveralPosts = 2,
    Relief = 3,
    Registrar = 4,
    AssistantPracticePension = 5,
    AssistantAuthorityPension = 6,
    Partner = 7,
};

// A text stored right-aligned in n characters: the last n characters of n blanks and the text.
std::string RightAlignedIn(const std::string& text, std::size_t n);

// ---- One post (type 1) and relief staff (type 3) ----

struct OnePostEntry {
    double Hours = 0;
    float Rate = 0; // the held full-precision rate
    double Salary = 0;
    double Overtime = 0;
    bool ShowRate = false;
    int BudgetHead = 0;
    double SalaryPercent = 100;
    double NICPercent = 100;
    double PensionPercent = 100; // relief staff: the box is empty and stores 0
    int GroupHeading = 0;        // 1-based; 0 = the free title
    std::string Title;
    std::string Reference;
};
OnePostEntry LoadOnePost(const store::EmployeeRecord& r);
// Hours, salary, overtime and the budget percentages against the working copy, each with its own
// tolerance; the payslip option at OK only. Titles and references are not pay.
bool OnePostChanged(int type, const OnePostEntry& e, const store::EmployeeRecord& edit,
                    const store::EmployeeRecord& current, ChangeTestFor when);
// groupHeadings: the practice's headings 1..count (index 0 = heading 1).
void StoreOnePost(int type, const OnePostEntry& e, const std::vector<std::string>& groupHeadings,
                  store::EmployeeRecord& edit);
bool OnePostTick(const store::EmployeeRecord& r);
// The OK's missing-data lines: the salary, then the overtime rate, each left at 0.
std::vector<std::string> MissingOnePostData(const OnePostEntry& e);

// ---- Several posts (type 2) ----

struct PostLine {
    bool Included = false;
    bool UseGroup = false;
    int GroupHeading = 0; // 1-based, when UseGroup
    std::string Title;
    double Hours = 0;
    float Rate = 0;
    double Salary = 0;
    double Overtime = 0;
};
struct SeveralPostsEntry {
    std::array<PostLine, 5> Lines{};
    bool ShowRate = false;
    bool ShowSeparately = false;
};
SeveralPostsEntry LoadSeveralPosts(const store::EmployeeRecord& r);
// The lines included and their hours, salaries and overtime rates; titles and group headings are not
// pay. OK also weighs the two payslip ticks and budgetDetailsChanged, the flag the post budget form
// left; Cancel asks about that flag on its own.
bool SeveralPostsChanged(const SeveralPostsEntry& e, const store::EmployeeRecord& edit,
                         const store::EmployeeRecord& current, ChangeTestFor when,
                         int budgetDetailsChanged = 0);
void StoreSeveralPosts(const SeveralPostsEntry& e, const std::vector<std::string>& groupHeadings,
                       store::EmployeeRecord& edit);
bool SeveralPostsTick(const std::array<bool, 5>& included, const store::EmployeeRecord& r);
// The OK's missing-data lines: each included line's salary left at 0, then each one's overtime rate.
std::vector<std::string> MissingSeveralPostsData(const SeveralPostsEntry& e);

// ---- Post budget (one post of a type-2 employee) ----

struct PostBudgetEntry {
    int BudgetHead = 0;
    std::string Reference;
    double SalaryPercent = 100;
    double NICPercent = 100;
    double PensionPercent = 100;
};
PostBudgetEntry LoadPostBudget(const store::EmployeePost& p);
// BudgetDetailsChanged as the budget form's OK and Cancel each set it: its list and percentages against
// the post as the employee record holds it (not the working copy), so it speaks of that post alone.
// The reference is not weighed.
int BudgetDetailsChangedBy(const PostBudgetEntry& e, const store::EmployeePost& stored);
void StorePostBudget(const PostBudgetEntry& e, store::EmployeePost& p);

// ---- Registrar (type 4) ----

struct RegistrarEntry {
    double GrossAnnual = 0;
    double MonthlySuperannuation = 0;
    double CarAllowanceAnnual = 0;
};
RegistrarEntry LoadRegistrar(const store::EmployeeRecord& r);
bool RegistrarChanged(const RegistrarEntry& e, const store::EmployeeRecord& edit,
                      const store::EmployeeRecord& current);
void StoreRegistrar(const RegistrarEntry& e, store::EmployeeRecord& edit);
bool RegistrarTick(const store::EmployeeRecord& r);
// The OK's missing-data lines: the gross annual salary, the annual pensionable salary and the annual car
// allowance, each left at 0.
std::vector<std::string> MissingRegistrarData(double grossAnnual, double pensionableAnnual,
                                              double carAllowanceAnnual);

// ---- Assistants (types 5 and 6) ----

struct AssistantEntry {
    double Salary = 0;
    double Pension = 0; // type 6 only
    int BudgetHead = 0;
};
AssistantEntry LoadAssistant(const store::EmployeeRecord& r);
// Cancel on the type-6 form lets the salary move by a pound before it asks.
bool AssistantChanged(int type, const AssistantEntry& e, const store::EmployeeRecord& edit,
                      const store::EmployeeRecord& current, ChangeTestFor when);
// OK on the type-6 form with a monthly pension below a penny asks whether to go on with none; false when
// the clerk goes back to the form. The other type has no pension box and goes on.
bool ConfirmPensionEntry(int type, double pension, platform::Prompter& prompter);
void StoreAssistant(int type, const AssistantEntry& e, store::EmployeeRecord& edit);
bool AssistantTick(int type, const store::EmployeeRecord& r, ChangeTestFor when);

// ---- Partner (type 7) ----

// OK flags drawings moved by more than a pound; Cancel asks about more than a penny.
bool PartnerChanged(double drawings, const store::EmployeeRecord& current, ChangeTestFor when);
void StorePartner(double drawings, store::EmployeeRecord& edit);
bool PartnerTick(const store::EmployeeRecord& r);

// The tick of the Pay Details button for the record by its type (the several-posts form counts the
// posts in use).
bool PayDetailsTick(int type, const store::EmployeeRecord& r);

} // namespace paydetails
