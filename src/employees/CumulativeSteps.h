#pragma once
// The starter and cumulative-figures wizards' page-to-page rules, without a screen: the pages, where Next
// (once a page's checks have passed) and Back lead, where the focus lands there, and which pages ask before
// Cancel throws typed figures away; and what a page's Next says before it moves on.
#include <optional>
#include <string>
#include <vector>

#include "employees/SubScreenMessage.h"

namespace employees {

enum class WizardPage {
    NewFirst,
    JoinerOptions,
    BeginningOfYear,
    P45,
    P45Finish,
    LateP45,
    LateP45Finish,
    P46,
    P46Finish,
    Totals1,
    Totals2,
    Totals3,
    Totals4,
    TotalsFinish,
    ChangeFirst,
    ChangePrevious,
    Change1,
    Change2,
    Change3,
    Change4,
    Change5,
    ChangeFinish,
};

// The page's window name, as its help and the clerk's tools know it.
const char* PageName(WizardPage page);

// The control that takes the focus on the page a step leads to. "When given": Next once the page's first
// box (the tax code or the first NI letter) holds something, else that box; for the P45 page the pay box.
enum class StepFocus { FirstBox, Next, Finish, Back, NextWhenCodeGiven, PayWhenCodeGiven, NextWhenNICGiven };

struct WizardStep {
    WizardPage To;
    StepFocus Focus;
    bool operator==(const WizardStep&) const = default;
};

// Next, once the page's checks have passed. `option` is the option chosen on a page of options: the first
// page 0 a new employee, 1 figures taken on from another payroll; the joiner's page 0 a P45, 1 the
// beginning of the year, 2 a late P45, 3 a P46; the change wizard's first page 0 the previous employment's
// pay and tax, 1 the figures of a month, 2 the new-employee wizard again. None where Next does nothing.
std::optional<WizardStep> NextStep(WizardPage page, int option = 0);

// Back; none on a first page, where Back acts as Cancel.
std::optional<WizardStep> BackStep(WizardPage page);

// Pages whose Cancel asks first once figures have been changed.
bool AsksBeforeCancel(WizardPage page);

// The pages of totals boxes: the statutory payments and the other totals, taken on or changed.
bool IsFieldPage(WizardPage page);

// The pages of the change wizard (its caption), from its first page on.
bool IsChangePage(WizardPage page);

// ---- What Next says ----

// A refusal is told and Next stops; a question asks Yes or No (No the default, so a stray Enter lets no
// doubtful figure in) and Next stops on No; a notice is told and Next goes on.
enum class NextMessageKind { Refusal, Question, Notice };
struct NextMessage {
    NextMessageKind Kind;
    SubScreenMessage Message;
    int FocusBox = 0; // the page's box (0 the first) that takes the focus where Next stops
};
// The messages of one Next in the order they are given; Next moves on once every one has passed.
using NextMessages = std::vector<NextMessage>;

// The P45 page as Next finds it: the code and the two amounts as the boxes read, and the previous
// employment figures as kept when their boxes were left.
struct P45PageEntries {
    std::string TaxCode;
    bool Month1 = false; // the Month 1 basis chosen
    double PayTyped = 0, TaxTyped = 0;
    float PreviousPay = 0, PreviousTax = 0;
};
NextMessages P45PageNext(const P45PageEntries& entries, const std::string& emergencyCode);

// The take-on's first page: the period as typed (box 0), the P11 pay and tax to date (boxes 1 and 2) and
// the previous employment pay and tax (boxes 3 and 4) as kept.
struct TakeOnPageEntries {
    std::string Period;
    double PayToDate = 0, TaxToDate = 0;
    float PreviousPay = 0, PreviousTax = 0;
};
NextMessages TakeOnPageNext(const TakeOnPageEntries& entries);

// The NIC page: only the take-on's asks when no letter is given (the change wizard's may clear them all).
NextMessages NICPageNext(bool change, bool allLettersBlank);

// The change wizard's pay and tax to date (boxes 0 and 1) as they read.
NextMessages ChangePayAndTaxNext(double pay, double tax);

} // namespace employees
