/*
 * Sets the order of the wizard's pages and the messages that Next gives on them. NextStep and
 * BackStep pair the page to open with a focus wish, which the caller settles once that page is
 * filled. The page tests tell the caller which pages ask before Cancel or show totals fields. The
 * functions ending in Next only build an ordered message list; the caller shows it and decides
 * from the answers whether the page may be left. The order of the WizardPage values matters here,
 * to PageName and IsChangePage.
 */
#include "employees/CumulativeSteps.h"

#include <cmath>
#include <iterator>

#include "employees/CumulativeFigures.h"
#include "store/FixedText.h"

namespace employees {

const char* PageName(WizardPage page) {
    // Indexed by the page's enum value, so the names must stand in the order of WizardPage.
    static const char* const names[] = {
        "Wizard_Cumulative_New_FirstScreen",
        "Wizard_Cumulative_New_Joiner_Options",
        "Wizard_Cumulative_New_Joiner_BeginningofYear",
        "Wizard_Cumulative_New_Joiner_P45",
        "Wizard_Cumulative_New_Joiner_P45_Finish",
        "Wizard_Cumulative_New_Joiner_LateP45",
        "Wizard_Cumulative_New_Joiner_LateP45_Finish",
        "Wizard_Cumulative_New_Joiner_P46",
        "Wizard_Cumulative_New_Joiner_P46_Finish",
        "Wizard_Cumulative_New_Totals1",
        "Wizard_Cumulative_New_Totals2",
        "Wizard_Cumulative_New_Totals3",
        "Wizard_Cumulative_New_Totals4",
        "Wizard_Cumulative_New_TotalsFinish",
        "Wizard_Cumulative_Change_FirstScreen",
        "Wizard_Cumulative_Change_PreviousPayTax",
        "Wizard_Cumulative_Change_Totals1",
        "Wizard_Cumulative_Change_Totals2",
        "Wizard_Cumulative_Change_Totals3",
        "Wizard_Cumulative_Change_Totals4",
        "Wizard_Cumulative_Change_Totals5",
        "Wizard_Cumulative_Change_TotalsFinish",
    };
    // Catches a page added without a name, but not two names in the wrong order: only the count is
    // compared.
    static_assert(std::size(names) == static_cast<std::size_t>(WizardPage::ChangeFinish) + 1);
    return names[static_cast<std::size_t>(page)];
}

// The option matters only on NewFirst, JoinerOptions and ChangeFirst; elsewhere the page alone
// decides.
std::optional<WizardStep> NextStep(WizardPage page, int option) {
    using enum WizardPage;
    using enum StepFocus;
    switch (page) {
    case NewFirst:
        return option == 0 ? WizardStep{JoinerOptions, Next} : WizardStep{Totals1, FirstBox};
    case JoinerOptions:
        switch (option) {
        case 0:
            return WizardStep{P45, PayWhenCodeGiven};
        case 1:
            return WizardStep{BeginningOfYear, Finish};
        case 2:
            return WizardStep{LateP45, NextWhenCodeGiven};
        // Takes option 3 and anything else not listed above.
        default:
            return WizardStep{P46, NextWhenCodeGiven};
        }
    case LateP45:
        return WizardStep{LateP45Finish, Finish};
    case P46:
        return WizardStep{P46Finish, Finish};
    case P45:
        return WizardStep{P45Finish, Finish};
    case Totals1:
        // Where the focus lands depends on the boxes as filled, so this is settled by FocusOn
        // after FillPage has run.
        return WizardStep{Totals2, NextWhenNICGiven};
    case Totals2:
        return WizardStep{Totals3, FirstBox};
    case Totals3:
        return WizardStep{Totals4, FirstBox};
    case Totals4:
        return WizardStep{TotalsFinish, Finish};
    case ChangeFirst:
        // Options 0 and 1 stay in the change wizard. Any other is the restart, which carries on
        // with the new-employee pages, so PressNext must have prepared the state first.
        return option == 0   ? WizardStep{ChangePrevious, FirstBox}
               : option == 1 ? WizardStep{Change1, FirstBox}
                             : WizardStep{NewFirst, Next};
    case Change1:
        return WizardStep{Change2, FirstBox};
    case Change2:
        return WizardStep{Change3, FirstBox};
    case Change3:
        return WizardStep{Change4, FirstBox};
    case Change4:
        return WizardStep{Change5, FirstBox};
    case Change5:
        return WizardStep{ChangeFinish, Finish};
    default:
        return std::nullopt; // the finishing pages move on by Finish only
    }
}

std::optional<WizardStep> BackStep(WizardPage page) {
    using enum WizardPage;
    using enum StepFocus;
    switch (page) {
    // No step back from either first page, including NewFirst reached through a restart: Back
    // there does not return to ChangeFirst.
    case NewFirst:
    case ChangeFirst:
        return std::nullopt;
    case JoinerOptions:
    case Totals1:
        return WizardStep{NewFirst, Next};
    case BeginningOfYear:
    case P45:
    case LateP45:
    case P46:
        return WizardStep{JoinerOptions, Next};
    case P45Finish:
        return WizardStep{P45, FirstBox};
    case LateP45Finish:
        return WizardStep{LateP45, FirstBox};
    case P46Finish:
        return WizardStep{P46, FirstBox};
    case Totals2:
        return WizardStep{Totals1, FirstBox};
    case Totals3:
        return WizardStep{Totals2, Next};
    case Totals4:
        return WizardStep{Totals3, Next};
    case TotalsFinish:
        return WizardStep{Totals4, Next};
    case ChangePrevious:
    case Change1:
        return WizardStep{ChangeFirst, Next};
    case Change2:
        return WizardStep{Change1, FirstBox};
    case Change3:
        return WizardStep{Change2, FirstBox};
    case Change4:
        // This page and the one before it take the focus on their Back button when reached
        // backwards, not on a box.
        return WizardStep{Change3, Back};
    case Change5:
        return WizardStep{Change4, Back};
    case ChangeFinish:
        return WizardStep{Change5, FirstBox};
    }
    // Each page has its own case above and there is no default, so a compiler can warn when a new
    // page is left out. This return covers a value outside the enum.
    return std::nullopt;
}

// The page is only half the condition: PressCancel also wants a recorded change. On Totals2, for
// example, Cancel closes without a question even when figures have changed.
bool AsksBeforeCancel(WizardPage page) {
    using enum WizardPage;
    switch (page) {
    case P45:
    case P45Finish:
    case LateP45:
    case LateP45Finish:
    case P46:
    case P46Finish:
    case Totals1:
    case Change1:
    case Change2:
        return true;
    default:
        return false;
    }
}

// These are the pages whose boxes come from TotalsFieldsOf; LeaveBox relies on this test before it
// indexes that list.
bool IsFieldPage(WizardPage page) {
    using enum WizardPage;
    return page == Totals3 || page == Totals4 || page == Change4 || page == Change5;
}

bool IsChangePage(WizardPage page) {
    using enum WizardPage;
    // Relies on the change wizard's pages standing last in the enum. A new-employee page added
    // after ChangeFirst would be taken for a change page.
    return page >= ChangeFirst;
}

NextMessages P45PageNext(const P45PageEntries& entries, const std::string& emergencyCode) {
    using enum NextMessageKind;
    // Box numbers as FillPage lays out the P45 page: the code in box 0, the pay in box 1.
    enum : int { CodeBox, PayBox };
    const std::string code = store::Trim(entries.TaxCode);
    // A missing code is returned alone, since the other checks mean nothing while the page cannot
    // be left.
    if (code.empty()) return {{Refusal, NoTaxCodeMessage(NoTaxCodePage::P45, emergencyCode), CodeBox}};
    NextMessages said;
    // A Month 1 code comes with no previous figures: anything past half a penny is a figure typed.
    if (entries.Month1 && (std::fabs(entries.PayTyped) > 0.005 || std::fabs(entries.TaxTyped) > 0.005))
        said.push_back({Question, EntriesMayBeWrongQuestion(), PayBox});
    // Only tax above pay is doubtful: 100 of each, or 0 of each, raises no question.
    if (entries.PreviousTax > entries.PreviousPay)
        said.push_back({Question, PossibleErrorQuestion(), PayBox});
    // Placed last, so the notice appears only after any questions were answered Yes. Its box
    // number is not used, because a notice does not stop the page.
    if (CodeNeedsUpgrading(code)) said.push_back({Notice, TaxCodeUpgradeMessage(), CodeBox});
    return said;
}

NextMessages TakeOnPageNext(const TakeOnPageEntries& entries) {
    using enum NextMessageKind;
    // The previous pay is box 3, because box 2 holds the tax to date.
    enum : int { PeriodBox, PayBox, PreviousPayBox = 3 };
    // Only an empty period is refused here; the range is checked when the box is left.
    if (store::Trim(entries.Period).empty()) return {{Refusal, MissingPeriodMessage(), PeriodBox}};
    NextMessages said;
    if (entries.TaxToDate > entries.PayToDate)
        said.push_back({Question, CheckTheDataQuestion(false), PayBox});
    // Tested apart from the figures to date, so both questions can come up, one after the other.
    if (entries.PreviousTax > entries.PreviousPay)
        said.push_back({Question, CheckTheDataQuestion(true), PreviousPayBox});
    return said;
}

NextMessages NICPageNext(bool change, bool allLettersBlank) {
    // One letter is enough to pass without a question, and the change wizard does not ask even
    // with all three blank.
    if (change || !allLettersBlank) return {};
    return {{NextMessageKind::Question, NoNICDataQuestion(), 0}};
}

NextMessages ChangePayAndTaxNext(double pay, double tax) {
    // Compares the figures as the boxes show them, previous employment included. Equal amounts
    // pass; pay of 100 with tax of 120 asks, and No puts the focus on the pay box.
    if (pay < tax) return {{NextMessageKind::Question, CheckTheDataQuestion(false), 0}};
    return {};
}

} // namespace employees
