/*
 * Moves pay details between the stored employee record and the entries the forms edit, by
 * employment type. Typically a Load function fills the entry, a Changed function weighs it against
 * the record, a Missing function lists absent figures, a Store function writes it back and a Tick
 * function tells whether the record holds any pay. Two records take part: the edited one, which
 * Store writes to, and the current one, against which extras, attachments and vouchers are
 * compared. Changed must be asked before Store, because afterwards the entry and the edited record
 * agree.
 */
#include "paydetails/PayForms.h"

#include <cmath>

#include "common/Rounding.h"
#include "paydetails/PayDetailsMessages.h"
#include "platform/Prompter.h"

namespace paydetails {

namespace {

// Size of the post arrays walked here with indexes 0 to 4. ClearPost and the messages number the
// same posts 1 to 5, so a loop index needs 1 added before it is passed to them.
constexpr std::size_t Posts = 5;

// A post set free with no title, reference or group heading.
void ClearPost(store::EmployeeRecord& r, int post) {
    // The reset takes the post's number, while the array below needs that number less one. Post
    // must be 1 to 5, as it is not checked: 0 would wrap round to a huge index.
    store::ResetPayElement(r, post);
    auto& p = r.Posts[static_cast<std::size_t>(post - 1)];
    p.Title.Blank();
    p.Reference.Blank();
    p.GroupHeading = 0;
}

// Changes the marks only. The figures of posts 2 to 5 stay, so StoreAssistant and StorePartner
// zero the salaries themselves.
void MarkOnlyPostOneInUse(store::EmployeeRecord& r) {
    for (std::size_t k = 0; k < Posts; ++k)
        store::SetInUse(r.Posts[k].InUse, k == 0);
}

// Looks at the first payment and the first deduction only. The comparison is strict, so with a
// limit of 0 an amount of 0 does not count.
bool FirstExtrasAbove(const store::EmployeeRecord& r, double limit) {
    return r.ExtraPayments[0].Amount > limit || r.ExtraDeductions[0].Amount > limit;
}

// The title and group heading of a post from a chosen heading or the free title.
void StoreTitle(store::EmployeePost& p, bool useGroup, int heading, const std::string& title,
                const std::vector<std::string>& groupHeadings) {
    // Headings are numbered from 1, so heading 2 takes groupHeadings[1]. With 0, or a number past
    // the end of the list, the free title is used and the heading is stored as 0, so a stored
    // number refers to an entry that existed at the time.
    if (useGroup && heading >= 1 && heading <= static_cast<int>(groupHeadings.size())) {
        p.GroupHeading = static_cast<std::int16_t>(heading);
        // The heading's text is copied into the title as well, so the post carries a readable
        // title beside the number.
        p.Title.Set(RightAlignedIn(groupHeadings[static_cast<std::size_t>(heading - 1)], 20));
    } else {
        p.GroupHeading = 0;
        p.Title.Set(RightAlignedIn(store::Trim(title), 20));
    }
}

} // namespace

std::string RightAlignedIn(const std::string& text, std::size_t n) {
    // With n spaces in front the string is at least n long, so the start position below cannot go
    // negative. "Cleaner" in 10 becomes 17 characters, of which the last 10 are kept: three spaces
    // and the word. A text of 25 in 20 loses its first 5 characters, and an empty text gives n
    // spaces.
    std::string padded = std::string(n, ' ') + text;
    return padded.substr(padded.size() - n);
}

// ---- One post and relief ----

OnePostEntry LoadOnePost(const store::EmployeeRecord& r) {
    const auto& p = r.Posts[0];
    OnePostEntry e;
    e.Hours = p.HoursPerWeek;
    e.Rate = p.RatePerHour;
    e.Salary = p.MonthlySalary;
    e.Overtime = p.OvertimeRate;
    e.ShowRate = r.ShowRatePerHour == 1;
    e.BudgetHead = p.BudgetHead;
    e.SalaryPercent = p.BudgetSalaryPercent;
    e.NICPercent = p.BudgetEmployerNICPercent;
    e.PensionPercent = p.BudgetEmployerPensionPercent;
    e.GroupHeading = p.GroupHeading;
    // Trimming takes off the padding that StoreTitle and StoreOnePost put in front, so the boxes
    // show the bare text.
    e.Title = p.Title.Trimmed();
    e.Reference = p.Reference.Trimmed();
    return e;
}

// The form's own figures are compared with the edited record, while extras, attachments and
// vouchers are compared between the two records, since their sub-forms have already written to the
// edited one.
bool OnePostChanged(int type, const OnePostEntry& e, const store::EmployeeRecord& edit,
                    const store::EmployeeRecord& current, ChangeTestFor when) {
    const auto& p = edit.Posts[0];
    // Relief skips this block because StoreOnePost writes zeros for its pay figures whatever the
    // entry holds.
    if (type == OnePost) {
        if (DiffersBy(e.Hours, p.HoursPerWeek, 0.1) || DiffersBy(e.Salary, p.MonthlySalary, 0.01) ||
            DiffersBy(e.Overtime, p.OvertimeRate, 0.1) ||
            DiffersBy(e.PensionPercent, p.BudgetEmployerPensionPercent, 0.1) || ExtrasChanged(edit, current))
            return true;
        // The show-rate box counts on OK only; leaving by Cancel with just that box altered is not
        // reported by this test.
        if (when == ChangeTestFor::Ok && e.ShowRate != (edit.ShowRatePerHour == 1)) return true;
    }
    if (DiffersBy(e.SalaryPercent, p.BudgetSalaryPercent, 0.1) ||
        DiffersBy(e.NICPercent, p.BudgetEmployerNICPercent, 0.1) || e.BudgetHead != p.BudgetHead)
        return true;
    // Another post in use counts as a change even when post 1 matches, because StoreOnePost would
    // clear posts 2 to 5.
    for (std::size_t k = 1; k < Posts; ++k)
        if (store::InUse(edit.Posts[k].InUse)) return true;
    return AttachmentOrdersChanged(edit, current) || VoucherChanged(edit, current);
}

void StoreOnePost(int type, const OnePostEntry& e, const std::vector<std::string>& groupHeadings,
                  store::EmployeeRecord& edit) {
    auto& p = edit.Posts[0];
    store::SetInUse(p.InUse, true);
    // A relief post keeps its budget head, its salary and NIC percentages, title and reference,
    // but no hours, rate, salary, overtime or pension percentage. The zeros overwrite what an
    // earlier employment type may have left there.
    const bool relief = type == Relief;
    p.HoursPerWeek = relief ? 0.0f : static_cast<float>(e.Hours);
    // The rate is already single precision in the entry, so it goes through without a cast and is
    // not rounded to the penny here.
    p.RatePerHour = relief ? 0.0f : e.Rate;
    p.MonthlySalary = relief ? 0.0f : static_cast<float>(e.Salary);
    p.OvertimeRate = relief ? 0.0f : static_cast<float>(e.Overtime);
    edit.ShowRatePerHour = static_cast<std::int16_t>(!relief && e.ShowRate ? 1 : 0);
    p.BudgetSalaryPercent = static_cast<float>(e.SalaryPercent);
    p.BudgetEmployerNICPercent = static_cast<float>(e.NICPercent);
    p.BudgetEmployerPensionPercent = relief ? 0.0f : static_cast<float>(e.PensionPercent);
    StoreTitle(p, e.GroupHeading > 0, e.GroupHeading, e.Title, groupHeadings);
    p.Reference.Set(RightAlignedIn(store::Trim(e.Reference), 10));
    p.BudgetHead = static_cast<std::int16_t>(e.BudgetHead);
    // This loop counts post numbers, not indexes, as ClearPost expects. Post 1 is left out because
    // it has just been filled.
    for (int k = 2; k <= 5; ++k)
        ClearPost(edit, k);
}

// Only an exact 0 counts as missing. The salary comes first, and an empty result means there is
// nothing to ask about.
std::vector<std::string> MissingOnePostData(const OnePostEntry& e) {
    std::vector<std::string> missing;
    if (e.Salary == 0) missing.push_back(messages::NoSalary);
    if (e.Overtime == 0) missing.push_back(messages::NoOvertimeRate);
    return missing;
}

// A salary, an overtime rate or a first extra above 0 is enough on its own; the hours are not
// considered.
bool OnePostTick(const store::EmployeeRecord& r) {
    return r.Posts[0].MonthlySalary > 0 || r.Posts[0].OvertimeRate > 0 || FirstExtrasAbove(r, 0);
}

// ---- Several posts ----

SeveralPostsEntry LoadSeveralPosts(const store::EmployeeRecord& r) {
    SeveralPostsEntry e;
    for (std::size_t k = 0; k < Posts; ++k) {
        const auto& p = r.Posts[k];
        auto& line = e.Lines[k];
        line.Included = store::InUse(p.InUse);
        // The entry holds the choice between heading and free title as a flag, the record only as
        // a number, so any number above 0 sets the flag.
        line.UseGroup = p.GroupHeading > 0;
        line.GroupHeading = p.GroupHeading;
        line.Title = p.Title.Trimmed();
        line.Hours = p.HoursPerWeek;
        line.Rate = p.RatePerHour;
        line.Salary = p.MonthlySalary;
        line.Overtime = p.OvertimeRate;
    }
    e.ShowRate = r.ShowRatePerHour == 1;
    e.ShowSeparately = r.ShowPostsSeparately == 1;
    return e;
}

bool SeveralPostsChanged(const SeveralPostsEntry& e, const store::EmployeeRecord& edit,
                         const store::EmployeeRecord& current, ChangeTestFor when, int budgetDetailsChanged) {
    for (std::size_t k = 0; k < Posts; ++k) {
        const auto& line = e.Lines[k];
        const auto& p = edit.Posts[k];
        // The mark is compared before the figures, so ticking or clearing a line is a change in
        // itself. Figures on a line left out both before and now are ignored, since storing clears
        // that line anyway.
        if (line.Included != store::InUse(p.InUse)) return true;
        if (line.Included &&
            (DiffersBy(line.Hours, p.HoursPerWeek, 0.1) || DiffersBy(line.Salary, p.MonthlySalary, 0.01) ||
             DiffersBy(line.Overtime, p.OvertimeRate, 0.01)))
            return true;
    }
    if (SubFormDataChanged(edit, current)) return true;
    // Cancel stops here with only lines and sub-forms weighed; the two display boxes and the
    // budget flag count on OK alone.
    if (when == ChangeTestFor::Cancel) return false;
    return e.ShowRate != (edit.ShowRatePerHour == 1) || e.ShowSeparately != (edit.ShowPostsSeparately == 1) ||
           budgetDetailsChanged == -1;
}

void StoreSeveralPosts(const SeveralPostsEntry& e, const std::vector<std::string>& groupHeadings,
                       store::EmployeeRecord& edit) {
    edit.ShowRatePerHour = static_cast<std::int16_t>(e.ShowRate ? 1 : 0);
    edit.ShowPostsSeparately = static_cast<std::int16_t>(e.ShowSeparately ? 1 : 0);
    for (std::size_t k = 0; k < Posts; ++k) {
        const auto& line = e.Lines[k];
        // A line left out is wiped, not just unmarked, so its old salary cannot reappear when the
        // line is included again.
        if (!line.Included) {
            ClearPost(edit, static_cast<int>(k) + 1);
            continue;
        }
        // Budget head, percentages and reference are not touched for an included line;
        // StorePostBudget writes those.
        auto& p = edit.Posts[k];
        store::SetInUse(p.InUse, true);
        StoreTitle(p, line.UseGroup, line.GroupHeading, line.Title, groupHeadings);
        p.HoursPerWeek = static_cast<float>(line.Hours);
        p.MonthlySalary = static_cast<float>(line.Salary);
        p.OvertimeRate = static_cast<float>(line.Overtime);
        p.RatePerHour = line.Rate;
    }
}

std::vector<std::string> MissingSeveralPostsData(const SeveralPostsEntry& e) {
    std::vector<std::string> missing;
    for (int k = 0; k < 5; ++k)
        if (e.Lines[static_cast<std::size_t>(k)].Included && e.Lines[static_cast<std::size_t>(k)].Salary == 0)
            missing.push_back(messages::NoSalaryOnLine(k + 1));
    for (int k = 0; k < 5; ++k)
        if (e.Lines[static_cast<std::size_t>(k)].Included &&
            e.Lines[static_cast<std::size_t>(k)].Overtime == 0)
            missing.push_back(messages::NoOvertimeOnLine(k + 1));
    return missing;
}

// The included marks come in separately from the record, so a caller can pass the boxes as they
// stand on the form. Extras count only if at least one line is included; with none the answer is
// false whatever the record holds.
bool SeveralPostsTick(const std::array<bool, 5>& included, const store::EmployeeRecord& r) {
    bool any = false;
    for (std::size_t k = 0; k < Posts; ++k) {
        if (!included[k]) continue;
        any = true;
        if (r.Posts[k].MonthlySalary > 0 || r.Posts[k].OvertimeRate > 0) return true;
    }
    return any && FirstExtrasAbove(r, 0);
}

// ---- Post budget ----

PostBudgetEntry LoadPostBudget(const store::EmployeePost& p) {
    return {p.BudgetHead, p.Reference.Trimmed(), p.BudgetSalaryPercent, p.BudgetEmployerNICPercent,
            p.BudgetEmployerPensionPercent};
}

// Returns -1 for changed and 0 for unchanged. SeveralPostsChanged tests for exactly -1, so another
// non-zero value would go unnoticed there.
int BudgetDetailsChangedBy(const PostBudgetEntry& e, const store::EmployeePost& stored) {
    const bool changed = e.BudgetHead != stored.BudgetHead ||
                         DiffersBy(e.SalaryPercent, stored.BudgetSalaryPercent, 0.01) ||
                         DiffersBy(e.NICPercent, stored.BudgetEmployerNICPercent, 0.01) ||
                         DiffersBy(e.PensionPercent, stored.BudgetEmployerPensionPercent, 0.01);
    return changed ? -1 : 0;
}

void StorePostBudget(const PostBudgetEntry& e, store::EmployeePost& p) {
    p.BudgetHead = static_cast<std::int16_t>(e.BudgetHead);
    p.Reference.Set(store::Trim(e.Reference));
    // Narrowing to float shifts a figure such as 33.3 by less than a millionth, which is why the
    // percentages are compared with a tolerance and not for equality.
    p.BudgetSalaryPercent = static_cast<float>(e.SalaryPercent);
    p.BudgetEmployerNICPercent = static_cast<float>(e.NICPercent);
    p.BudgetEmployerPensionPercent = static_cast<float>(e.PensionPercent);
}

// ---- Registrar ----

RegistrarEntry LoadRegistrar(const store::EmployeeRecord& r) {
    // The record holds monthly figures and the form yearly ones: 2500 a month loads as 30000.
    // Superannuation is monthly on both sides and is not multiplied.
    return {12.0 * r.Posts[0].MonthlySalary, r.RegistrarMonthlySuperannuation,
            12.0 * r.RegistrarCarAllowance};
}

bool RegistrarChanged(const RegistrarEntry& e, const store::EmployeeRecord& edit,
                      const store::EmployeeRecord& current) {
    // Weighed as the monthly figures stored; the car allowance may move by a pound a month.
    return DiffersBy(e.GrossAnnual / 12.0, edit.Posts[0].MonthlySalary, 0.01) ||
           DiffersBy(e.MonthlySuperannuation, edit.RegistrarMonthlySuperannuation, 0.02) ||
           DiffersBy(e.CarAllowanceAnnual / 12.0, edit.RegistrarCarAllowance, 1.00) ||
           SubFormDataChanged(edit, current);
}

// Undoes the multiplication in LoadRegistrar, so 30000 is stored as 2500. The pensionable salary
// is not stored; only the superannuation is.
void StoreRegistrar(const RegistrarEntry& e, store::EmployeeRecord& edit) {
    edit.Posts[0].MonthlySalary = static_cast<float>(e.GrossAnnual / 12.0);
    edit.RegistrarMonthlySuperannuation = static_cast<float>(e.MonthlySuperannuation);
    edit.RegistrarCarAllowance = static_cast<float>(e.CarAllowanceAnnual / 12.0);
}

// Takes three figures instead of the entry because the pensionable salary is not part of what
// LoadRegistrar fills in.
std::vector<std::string> MissingRegistrarData(double grossAnnual, double pensionableAnnual,
                                              double carAllowanceAnnual) {
    std::vector<std::string> missing;
    if (grossAnnual == 0) missing.push_back(messages::NoRegistrarSalary);
    if (pensionableAnnual == 0) missing.push_back(messages::NoRegistrarPensionable);
    if (carAllowanceAnnual == 0) missing.push_back(messages::NoRegistrarCar);
    return missing;
}

bool RegistrarTick(const store::EmployeeRecord& r) {
    return r.Posts[0].MonthlySalary > 0 || FirstExtrasAbove(r, 0);
}

// ---- Assistants ----

AssistantEntry LoadAssistant(const store::EmployeeRecord& r) {
    return {r.Posts[0].MonthlySalary, r.AssistantMonthlyPension, r.Posts[0].BudgetHead};
}

bool AssistantChanged(int type, const AssistantEntry& e, const store::EmployeeRecord& edit,
                      const store::EmployeeRecord& current, ChangeTestFor when) {
    const bool six = type == AssistantAuthorityPension;
    // For the type with its own pension figure, Cancel lets the salary move by up to about a
    // pound: a difference of 0.50 is reported on OK but not on Cancel. The other type uses a penny
    // for both.
    const double salaryTolerance = six && when == ChangeTestFor::Cancel ? 1.00 : 0.01;
    if (DiffersBy(e.Salary, edit.Posts[0].MonthlySalary, salaryTolerance)) return true;
    if (six && DiffersBy(e.Pension, edit.AssistantMonthlyPension, 0.01)) return true;
    return e.BudgetHead != edit.Posts[0].BudgetHead || SubFormDataChanged(edit, current);
}

bool ConfirmPensionEntry(int type, double pension, platform::Prompter& prompter) {
    // True means carry on. The user is asked only for this one type and only when the pension is
    // under a penny; otherwise no box appears.
    if (type != AssistantAuthorityPension || common::AtLeastAPenny(pension)) return true;
    return prompter.Ask(messages::NoPensionTitle, messages::NoPensionQuestion(), platform::Icon::Information,
                        platform::Buttons::YesNo, platform::Answer::Yes) == platform::Answer::Yes;
}

// Costs go wholly to one budget head, so the three percentages are fixed at 100 and not read from
// the entry. The other posts are unmarked and their salaries zeroed, and the monthly pension is
// written only for the type that enters it.
void StoreAssistant(int type, const AssistantEntry& e, store::EmployeeRecord& edit) {
    MarkOnlyPostOneInUse(edit);
    for (std::size_t k = 1; k < Posts; ++k)
        edit.Posts[k].MonthlySalary = 0;
    auto& p = edit.Posts[0];
    p.MonthlySalary = static_cast<float>(e.Salary);
    if (type == AssistantAuthorityPension) edit.AssistantMonthlyPension = static_cast<float>(e.Pension);
    p.BudgetHead = static_cast<std::int16_t>(e.BudgetHead);
    p.BudgetSalaryPercent = 100;
    p.BudgetEmployerNICPercent = 100;
    p.BudgetEmployerPensionPercent = 100;
}

bool AssistantTick(int type, const store::EmployeeRecord& r, ChangeTestFor when) {
    if (type == AssistantAuthorityPension) {
        // Cancel ticks by its own limits: a pension of more than 50p either way, any extra at all.
        if (when == ChangeTestFor::Cancel)
            return r.Posts[0].MonthlySalary > 0 || std::fabs(r.AssistantMonthlyPension) > 0.50 ||
                   FirstExtrasAbove(r, 0);
        // On OK the limits are a penny: a pension of 0.30 ticks here but not on Cancel. The
        // absolute value lets a negative pension count as an entry too.
        return r.Posts[0].MonthlySalary > 0 || std::fabs(r.AssistantMonthlyPension) > 0.01 ||
               FirstExtrasAbove(r, 0.01);
    }
    return r.Posts[0].MonthlySalary > 0 || FirstExtrasAbove(r, 0);
}

// ---- Partner ----

bool PartnerChanged(double drawings, const store::EmployeeRecord& current, ChangeTestFor when) {
    // Compares with the current record, not the edited one, and is looser on OK (a pound) than on
    // Cancel (a penny).
    return DiffersBy(drawings, current.PartnerMonthlyDrawings, when == ChangeTestFor::Ok ? 1.00 : 0.01);
}

// A partner has drawings in place of a salary, so post salaries, superannuation and all extras are
// emptied first. Extras entered under an earlier employment type are lost from the edited record
// at this point.
void StorePartner(double drawings, store::EmployeeRecord& edit) {
    MarkOnlyPostOneInUse(edit);
    for (auto& p : edit.Posts)
        p.MonthlySalary = 0;
    edit.RegistrarMonthlySuperannuation = 0;
    for (auto& x : edit.ExtraPayments)
        x = store::ExtraPayment{};
    for (auto& x : edit.ExtraDeductions)
        x = store::ExtraDeduction{};
    edit.PartnerMonthlyDrawings = static_cast<float>(drawings);
}

bool PartnerTick(const store::EmployeeRecord& r) {
    return r.PartnerMonthlyDrawings > 0;
}

// Works from the stored record alone, with no form open: the included marks are read from the
// posts, and assistants are judged by the OK limits. A type not listed gives false.
bool PayDetailsTick(int type, const store::EmployeeRecord& r) {
    switch (type) {
    case OnePost:
    case Relief:
        return OnePostTick(r);
    case SeveralPosts: {
        std::array<bool, 5> included{};
        for (std::size_t k = 0; k < Posts; ++k)
            included[k] = store::InUse(r.Posts[k].InUse);
        return SeveralPostsTick(included, r);
    }
    case Registrar:
        return RegistrarTick(r);
    case AssistantPracticePension:
    case AssistantAuthorityPension:
        return AssistantTick(type, r, ChangeTestFor::Ok);
    case Partner:
        return PartnerTick(r);
    default:
        return false;
    }
}

} // namespace paydetails
