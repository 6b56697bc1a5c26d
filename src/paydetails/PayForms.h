#pragma once
// What each pay-detail form shows, how it tells a change, what its OK stores into the working copy and
// when the employee screen's Pay Details button shows its tick. The forms gather the boxes into these
// entries; the same routines serve the screens and anything that sets standing pay without them.
#include <array>
#include <string>
#include <vector>

#include "store/Records.h"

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
// Every field the form edits counts, the payslip option and the title and reference included.
bool OnePostChanged(int type, const OnePostEntry& e, const store::EmployeeRecord& edit,
                    const store::EmployeeRecord& current);
// groupHeadings: the practice's headings 1..count (index 0 = heading 1).
void StoreOnePost(int type, const OnePostEntry& e, const std::vector<std::string>& groupHeadings,
                  store::EmployeeRecord& edit);
bool OnePostTick(const store::EmployeeRecord& r);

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
// The budgets of the included lines against the employee record: every post's budget set during the
// visit counts, not only the one of the last post budget form.
bool IncludedBudgetsChanged(const SeveralPostsEntry& e, const store::EmployeeRecord& edit,
                            const store::EmployeeRecord& current);
// Every field the form edits counts at OK. Cancel asks about the budgets separately (withBudgets false)
// and leaves out the lines' titles and group headings and the two payslip ticks (forCancel).
bool SeveralPostsChanged(const SeveralPostsEntry& e, const store::EmployeeRecord& edit,
                         const store::EmployeeRecord& current, bool withBudgets = true,
                         bool forCancel = false);
void StoreSeveralPosts(const SeveralPostsEntry& e, const std::vector<std::string>& groupHeadings,
                       store::EmployeeRecord& edit);
bool SeveralPostsTick(const std::array<bool, 5>& included, const store::EmployeeRecord& r);

// ---- Post budget (one post of a type-2 employee) ----

struct PostBudgetEntry {
    int BudgetHead = 0;
    std::string Reference;
    double SalaryPercent = 100;
    double NICPercent = 100;
    double PensionPercent = 100;
};
PostBudgetEntry LoadPostBudget(const store::EmployeePost& p);
bool PostBudgetEntryDiffers(const PostBudgetEntry& e, const store::EmployeePost& p);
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

// ---- Assistants (types 5 and 6) ----

struct AssistantEntry {
    double Salary = 0;
    double Pension = 0; // type 6 only
    int BudgetHead = 0;
};
AssistantEntry LoadAssistant(const store::EmployeeRecord& r);
bool AssistantChanged(int type, const AssistantEntry& e, const store::EmployeeRecord& edit,
                      const store::EmployeeRecord& current);
void StoreAssistant(int type, const AssistantEntry& e, store::EmployeeRecord& edit);
bool AssistantTick(int type, const store::EmployeeRecord& r);

// ---- Partner (type 7) ----

bool PartnerChanged(double drawings, const store::EmployeeRecord& current);
void StorePartner(double drawings, store::EmployeeRecord& edit);
bool PartnerTick(const store::EmployeeRecord& r);

// The tick of the Pay Details button for the record by its type (the several-posts form counts the
// posts in use).
bool PayDetailsTick(int type, const store::EmployeeRecord& r);

} // namespace paydetails
