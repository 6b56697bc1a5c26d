/*
 * Drives the wizard's pages from a shared CumulativeWizardState, with no drawing of its own.
 * OpenWizard rebuilds that state, FillPage turns it into box texts, and LeaveBox, ChooseOption and
 * PressNext put what is typed back into it. FillPage also records in WizardRun what a page was
 * filled with, and PressNext compares against that record, so a page must be filled before its
 * Next is handled. The page that follows comes from NextStep and BackStep. Edited figures stay in
 * the working copies until PressFinish, and CloseWizard ends the run.
 */
#include "employees/CumulativePages.h"

#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "common/Validation.h"
#include "platform/AsciiText.h"
#include "store/FixedText.h"

namespace employees {

using platform::Answer;
using platform::Buttons;
using store::Trim;

namespace {

// Builds a getter and setter for one record field as lambdas without captures, which is what lets
// them convert to the plain function pointers in TotalsField. The setter converts the double back
// to the field's own type, so a narrower field keeps only what that type can hold.
#define TOTALS_FIELD(field)                                                                                  \
    TotalsField {                                                                                            \
        [](const store::TotalsRecord& t) { return static_cast<double>(t.field); },                           \
            [](store::TotalsRecord& t, double v) { t.field = static_cast<decltype(t.field)>(v); }            \
    }

// The list order is the box order: entry i fills, and is set from, box i of the page. Reordering
// it without the screen would put figures in the wrong fields. The static list is built on the
// first call, so the returned reference stays valid.
const std::vector<TotalsField>& StatutoryTotalsFields() {
    static const std::vector<TotalsField> f{TOTALS_FIELD(SSPToDate), TOTALS_FIELD(SMPToDate),
                                            TOTALS_FIELD(SPPToDate), TOTALS_FIELD(SAPToDate)};
    return f;
}
// Three entries against the statutory list's four, so the pages that use this list have boxes 0 to
// 2.
const std::vector<TotalsField>& OtherTotalsFields() {
    static const std::vector<TotalsField> f{TOTALS_FIELD(GrossPayToDate), TOTALS_FIELD(EmployeePensionToDate),
                                            TOTALS_FIELD(StudentLoanToDate)};
    return f;
}
#undef TOTALS_FIELD

// A Yes/No question: No is the default, so a stray Enter neither throws typed figures away nor lets
// doubtful ones in.
bool AnsweredYes(const SubScreenMessage& question, platform::Prompter& prompter) {
    return question.Ask(prompter, Buttons::YesNo, Answer::No) == Answer::Yes;
}

// Gives a Next's messages in order: the box that takes the focus where one stops it.
std::optional<int> StopsAt(const NextMessages& said, platform::Prompter& prompter) {
    // The first refusal or unconfirmed question ends the loop, and later messages are then not
    // shown. With two questions and a notice, Yes then No returns the second question's box and
    // the notice is never seen.
    for (const NextMessage& m : said) {
        switch (m.Kind) {
        case NextMessageKind::Refusal:
            m.Message.Tell(prompter);
            return m.FocusBox;
        case NextMessageKind::Question:
            if (!AnsweredYes(m.Message, prompter)) return m.FocusBox;
            break;
        case NextMessageKind::Notice:
            m.Message.Tell(prompter);
            break;
        }
    }
    // No value means the page may be left. Box 0 is a real result, so callers test whether the
    // optional holds something, not whether the number is zero.
    return std::nullopt;
}

// A box the caller did not supply counts as 0, so a short list of texts does not read past its
// end.
double AmountOf(const std::vector<std::string>& boxes, std::size_t i) {
    return i < boxes.size() ? common::LeadingValue(boxes[i]) : 0;
}
std::string TextOf(const std::vector<std::string>& boxes, std::size_t i) {
    return i < boxes.size() ? boxes[i] : std::string();
}

// The page has 18 boxes in three lines of six: the letter, then five values. Line k starts at box
// 6k, so for k = 2 the letter is box 12 and the values are boxes 13 to 17. Letters are trimmed and
// put in capitals; values stay as the raw text.
NICLines NICLinesRead(const std::vector<std::string>& boxes) {
    NICLines lines{};
    for (std::size_t k = 0; k < 3; ++k) {
        lines[k].Letter = platform::AsciiUpper(Trim(TextOf(boxes, 6 * k)));
        for (std::size_t c = 0; c < 5; ++c)
            lines[k].Values[c] = TextOf(boxes, 6 * k + 1 + c);
    }
    return lines;
}

} // namespace

WizardRun OpenWizard(CumulativeWizardState& state, const store::EmployeeRecord& current, bool changeMode,
                     const std::string& screenTaxCode, int screenMonth1) {
    OpenCumulativeWizard(state, current, changeMode, screenTaxCode, screenMonth1);
    // A fresh run holds no loaded texts or figures from an earlier opening; FillPage puts them in
    // page by page.
    WizardRun run;
    run.ChangeMode = changeMode;
    run.ChangeOption = 0; // the change wizard opens on its first task
    return run;
}

WizardPage FirstPage(const WizardRun& run) {
    return run.ChangeMode ? WizardPage::ChangeFirst : WizardPage::NewFirst;
}

// Any page other than Totals3 and Change4 gets the other totals, even one without such boxes, so
// callers must first make sure that the page is a field page.
const std::vector<TotalsField>& TotalsFieldsOf(WizardPage page) {
    return page == WizardPage::Totals3 || page == WizardPage::Change4 ? StatutoryTotalsFields()
                                                                      : OtherTotalsFields();
}

// Filling is more than reading: it replaces the loaded figures in the run, and for Totals1 it also
// prepares the state. Fill a page only when it is about to be shown, or Next would compare its
// boxes with another page's figures.
PageBoxes FillPage(WizardRun& run, CumulativeWizardState& s, WizardPage page) {
    using enum WizardPage;
    PageBoxes p;
    const std::string code = Trim(s.WizardTaxCode);
    const std::string previousPay = AmountText(s.EmployeeEditCopy.PreviousEmploymentPay);
    const std::string previousTax = AmountText(s.EmployeeEditCopy.PreviousEmploymentTax);
    switch (page) {
    case NewFirst:
        // The state keeps yes as -1, so -1 selects option 0 and anything else option 1.
        // ChooseOption does the reverse.
        p.Option = s.NewJoinerChosen == -1 ? 0 : 1;
        break;
    case JoinerOptions:
        // JoinerOption counts from 1 and the page's options from 0. The clamp keeps a value
        // outside the range usable: 0 gives option 0, and 7 gives option 3.
        p.Option = std::clamp(s.JoinerOption, 1, 4) - 1;
        break;
    case ChangeFirst:
        p.Option = run.ChangeOption;
        break;
    case LateP45:
    case P46:
        p.Boxes = {code};
        p.Month1 = s.WizardMonth1;
        break;
    case P45:
        p.Boxes = {code, previousPay, previousTax};
        p.Month1 = s.WizardMonth1;
        break;
    case Totals1:
        // This has to come first: the two take-on figures are optionals dereferenced just below,
        // which is only valid once they hold values.
        BeginTakeOn(s);
        // A period of 0 means none has been given yet and shows as an empty box.
        p.Boxes = {s.CurrentTaxPeriod >= 1 ? std::to_string(s.CurrentTaxPeriod) : std::string(),
                   AmountText(*s.TakeOnPayToDate), AmountText(*s.TakeOnTaxToDate), previousPay, previousTax};
        break;
    case Totals2:
    case Change3:
        // The lines are kept as loaded because Next hands them to StoreNICLines together with the
        // lines read back.
        run.LoadedNIC = LoadNICLines(s.TotalsEditCopy);
        for (const NICLine& line : run.LoadedNIC) {
            p.Boxes.push_back(line.Letter);
            // A line without a letter still gets five boxes, all empty. Leaving them out would
            // shift the lines after it and break the six-box arithmetic in LeaveBox and
            // NICLinesRead.
            for (const std::string& v : line.Values)
                p.Boxes.push_back(line.Letter.empty() ? std::string() : v);
        }
        break;
    case Totals3:
    case Totals4:
    case Change4:
    case Change5:
        // Figures and texts are kept as a pair. A stored 100.004 shows as 100.00, and if the box
        // still reads 100.00 at Next, the stored 100.004 is kept and not the rounded text.
        run.LoadedTotals = s.TotalsEditCopy;
        run.LoadedTexts.clear();
        for (const TotalsField& f : TotalsFieldsOf(page))
            run.LoadedTexts.push_back(AmountText(f.Get(s.TotalsEditCopy)));
        p.Boxes = run.LoadedTexts;
        break;
    case ChangePrevious:
        p.Boxes = {previousPay, previousTax};
        break;
    case Change1:
        // The period box starts empty each time, also after Back, so the month has to be given
        // again.
        p.Boxes = {std::string()};
        break;
    case Change2:
        // PayAndTax also holds the previous employment amounts included in the texts, which Next
        // subtracts again. LoadedTotals holds the record's own figures, without them.
        run.PayAndTax = LoadPayAndTax(s.TotalsEditCopy, s.MonthlyEditCopy);
        run.LoadedTotals = s.TotalsEditCopy;
        run.LoadedTexts = {AmountText(run.PayAndTax.Pay), AmountText(run.PayAndTax.Tax)};
        p.Boxes = run.LoadedTexts;
        break;
    default:
        break; // the finishing pages have no boxes
    }
    return p;
}

// Only a P46 statement returns something for the screen to show; the other options just change the
// working state.
std::optional<P46Choice> ChooseOption(WizardPage page, CumulativeWizardState& s, int option,
                                      const std::string& emergencyCode) {
    switch (page) {
    case WizardPage::NewFirst:
        s.NewJoinerChosen = option == 0 ? -1 : 0;
        return std::nullopt;
    case WizardPage::JoinerOptions:
        s.JoinerOption = option + 1;
        return std::nullopt;
    case WizardPage::P46: {
        // The statement sets the code and its Month 1 basis; the statement itself is kept nowhere.
        const P46Choice c = P46Statement(option, emergencyCode);
        s.WizardTaxCode = c.TaxCode;
        s.WizardMonth1 = c.Month1;
        return c;
    }
    default:
        return std::nullopt; // the change wizard's option is read by Next
    }
}

void ChooseMonth1(CumulativeWizardState& s, int position) {
    s.WizardMonth1 = position;
}

FocusControl FocusOn(StepFocus focus, bool firstBoxGiven) {
    switch (focus) {
    case StepFocus::FirstBox:
        return FocusControl::FirstBox;
    case StepFocus::Next:
        return FocusControl::Next;
    case StepFocus::Finish:
        return FocusControl::Finish;
    case StepFocus::Back:
        return FocusControl::Back;
    // Used on entry to the P45 page: with a code already in box 0, the focus goes on to the pay in
    // box 1.
    case StepFocus::PayWhenCodeGiven:
        return firstBoxGiven ? FocusControl::SecondBox : FocusControl::FirstBox;
    // Both share the return below. On Totals2, for instance, the first box is the first NI letter:
    // if it is filled the focus goes to Next, otherwise to that box.
    case StepFocus::NextWhenCodeGiven:
    case StepFocus::NextWhenNICGiven:
        break;
    }
    return firstBoxGiven ? FocusControl::Next : FocusControl::FirstBox;
}

// The result starts as taken with the text standing, so each page sets only what differs. All the
// box texts are passed, not just the one left, because an NI amount depends on the letter of its
// line.
BoxLeaving LeaveBox(WizardPage page, CumulativeWizardState& s, WizardSurroundings& around,
                    const std::vector<std::string>& boxes, std::size_t i, Towards towards) {
    using enum WizardPage;
    const bool away = towards == Towards::CancelOrHelp;
    const std::string text = TextOf(boxes, i);
    BoxLeaving left;
    switch (page) {
    case LateP45: {
        // Right-aligned in 8 characters: a longer text keeps its last 8. No check until Next.
        const std::string last = text.size() > 8 ? text.substr(text.size() - 8) : text;
        const std::string kept = std::string(8 - last.size(), ' ') + last;
        // Towards Cancel or Help the box shows the padded text, marked as already padded, and the
        // working code is left alone.
        if (away) {
            left.Shows = kept;
            left.Padded = false;
            return left;
        }
        left.Shows = Trim(kept);
        s.WizardTaxCode = Trim(kept);
        return left;
    }
    case P46: {
        // An empty box holds the focus, but not from a statement (which fills it), Back, or Next (which
        // says the code is missing): the keys would otherwise never get out of it.
        const bool onward =
            towards == Towards::Back || towards == Towards::Next || towards == Towards::Option;
        if (onward && Trim(text).empty()) return left;
        const TaxCodeBoxCheck c = CheckP46TaxCode(text, around.Prompter);
        // Emptied and Taken are both passed on before the early return, because a refused code may
        // also have to be cleared from the box.
        left.Emptied = c.Emptied;
        left.Taken = c.Accepted;
        if (!c.Accepted) return left;
        left.Shows = Trim(text);
        s.WizardTaxCode = Trim(text);
        return left;
    }
    case P45:
        if (i == 0) {
            const TaxCodeBoxCheck c = CheckP45TaxCode(text, around.Prompter);
            left.Emptied = c.Emptied;
            left.Taken = c.Accepted;
            if (!c.Accepted || Trim(text).empty()) return left; // a blank box keeps the working code
            left.Shows = Trim(text);
            s.WizardTaxCode = Trim(text);
            // The flag is set when the code differs from the employee screen's, and is not cleared
            // when it matches, since other figures may already have changed.
            if (s.WizardTaxCode != around.ScreenTaxCode) s.CumulativeFiguresChanged = -1;
        } else {
            // Box 1 is the pay; any later box is taken as the tax.
            LeavePreviousEmploymentBox(s, i == 1 ? PreviousEmploymentBox::Pay : PreviousEmploymentBox::Tax,
                                       AmountOf(boxes, i), around.Current);
        }
        return left;
    case Totals1:
        // Leaving towards Cancel, Help or Back skips the period check, so an empty or wrong period
        // cannot hold the user on the page. The box being left is then not stored either.
        if (away || towards == Towards::Back) return left;
        if (i == 0) {
            // The period places every figure taken on: none, or one outside 1..12, is refused.
            const auto period = ReadTaxPeriod(text);
            if (!period) {
                InvalidPeriodMessage().Tell(around.Prompter);
                left.Taken = false;
                return left;
            }
            s.CurrentTaxPeriod = *period;
        } else {
            // Boxes 1 to 4 follow the order in FillPage: pay and tax to date, then previous pay
            // and tax. The previous employment figures are narrowed to float.
            const double v = AmountOf(boxes, i);
            if (i == 1) s.TakeOnPayToDate = v;
            if (i == 2) s.TakeOnTaxToDate = v;
            if (i == 3) s.EmployeeEditCopy.PreviousEmploymentPay = static_cast<float>(v);
            if (i == 4) s.EmployeeEditCopy.PreviousEmploymentTax = static_cast<float>(v);
        }
        // Set for every box accepted here, even if its figure is the same as before, so Cancel on
        // this page will then ask.
        s.CumulativeFiguresChanged = -1;
        return left;
    case Totals2:
    case Change3: {
        // A line counts only under a letter: a blank letter empties its line. Nothing is stored before Next.
        const std::size_t letter = i - i % 6;
        const bool blankLetter = Trim(TextOf(boxes, letter)).empty();
        if (i == letter) {
            if (blankLetter)
                left.LineEmptied = true;
            else
                left.Shows = platform::AsciiUpper(Trim(text));
        } else if (blankLetter) {
            left.Emptied = true;
        } else {
            // The first value after the letter (boxes 1, 7 and 13) is shown in whole units, so
            // 123.5 becomes 124. The other four are shown as amounts.
            const double v = AmountOf(boxes, i);
            left.Shows = i % 6 == 1 ? common::FormatWholeText(std::lround(v)) : common::FormatAmountText(v);
        }
        return left;
    }
    case Change1:
        left.Shows = Trim(text);
        return left;
    case Change2:
        if (!away) s.CumulativeFiguresChanged = -1;
        return left;
    default:
        // The page test must come before the lookup, because TotalsFieldsOf returns a list for any
        // page. The list is indexed directly by box, so i has to be one of the page's own boxes.
        if (!IsFieldPage(page) || away) return left;
        // The take-on stores as each box is left; the change wizard's pages on Next.
        if (page == Totals3 || page == Totals4)
            TotalsFieldsOf(page)[i].Set(s.TotalsEditCopy, AmountOf(boxes, i));
        s.CumulativeFiguresChanged = -1;
        return left;
    }
}

// Works from the texts just read as well as the state, since Next can be pressed by key before the
// last box is left. The run is read-only here: Next uses what FillPage loaded and does not renew
// it.
NextPress PressNext(WizardPage page, const WizardRun& run, CumulativeWizardState& s,
                    WizardSurroundings& around, const PageBoxes& read) {
    using enum WizardPage;
    platform::Prompter& prompter = around.Prompter;
    NextPress press;
    // Both helpers return a copy of the shared press, so anything set on it earlier, such as
    // CodeEmptied, travels with the result. Without a Step the page stays.
    const auto stay = [&](int box) {
        press.FocusBox = box;
        return press;
    };
    const auto go = [&](int option = 0) {
        press.Step = NextStep(page, option);
        return press;
    };
    const std::vector<std::string>& boxes = read.Boxes;
    switch (page) {
    case NewFirst:
        return go(read.Option == 0 ? 0 : 1);
    case JoinerOptions: {
        // No option chosen (-1) counts as the first. Index 3 leaves JoinerOption as it stands.
        const int chosen = std::max(read.Option, 0);
        if (chosen < 3) s.JoinerOption = chosen + 1;
        return go(chosen);
    }
    case LateP45:
    case P46: {
        const bool late = page == LateP45;
        const std::string code = Trim(TextOf(boxes, 0));
        if (code.empty()) {
            NoTaxCodeMessage(late ? NoTaxCodePage::LateP45 : NoTaxCodePage::P46, around.EmergencyCode)
                .Tell(prompter);
            return stay(0);
        }
        if (late) {
            // The validator answers -1 for a valid code. The upgrade message after it is only a
            // notice and does not hold the page.
            if (common::ValidateTaxCode(code, prompter) != -1) return stay(0);
            if (CodeNeedsUpgrading(code)) TaxCodeUpgradeMessage().Tell(prompter);
        } else {
            // Alt+N moves on with the focus still in the box, so the box's own check has not run: only a
            // code the check accepts is handed on.
            const TaxCodeBoxCheck c = CheckP46TaxCode(code, prompter);
            // Set before the refusal returns, so the screen learns that the box was emptied even
            // though the page stays.
            press.CodeEmptied = c.Emptied;
            if (!c.Accepted) return stay(0);
            press.CodeShows = code;
        }
        // Reached only by a code that passed its page's check, so a refused one never replaces the
        // working code here.
        s.WizardTaxCode = code;
        return go();
    }
    case P45: {
        // The typed amounts and the working copy's are both passed, because P45PageNext uses the
        // first for its Month 1 question and the second to compare tax with pay.
        const P45PageEntries entries{TextOf(boxes, 0),
                                     read.Month1 == 1,
                                     AmountOf(boxes, 1),
                                     AmountOf(boxes, 2),
                                     s.EmployeeEditCopy.PreviousEmploymentPay,
                                     s.EmployeeEditCopy.PreviousEmploymentTax};
        if (const auto box = StopsAt(P45PageNext(entries, around.EmergencyCode), prompter)) return stay(*box);
        return go();
    }
    case Totals1: {
        // The period is the box text, but the amounts are those LeaveBox stored; a take-on figure
        // not yet set counts as 0.
        const TakeOnPageEntries entries{
            TextOf(boxes, 0), s.TakeOnPayToDate.value_or(0), s.TakeOnTaxToDate.value_or(0),
            s.EmployeeEditCopy.PreviousEmploymentPay, s.EmployeeEditCopy.PreviousEmploymentTax};
        if (const auto box = StopsAt(TakeOnPageNext(entries), prompter)) return stay(*box);
        return go();
    }
    case Totals2:
    case Change3: {
        const NICLines lines = NICLinesRead(boxes);
        if (const auto box = StopsAt(NICPageNext(page == Change3, AllNICLettersBlank(lines)), prompter))
            return stay(*box);
        // Comes after the question, so answering No leaves the totals copy unchanged.
        StoreNICLines(run.LoadedNIC, lines, s.TotalsEditCopy);
        return go();
    }
    case Totals3:
    case Totals4:
        return go(); // stored as each box was left
    case ChangeFirst: {
        if (read.Option < 0) {
            SelectOptionMessage().Tell(prompter);
            return stay(-1);
        }
        // Options 0 and 1 only change page; anything above them is the restart.
        if (read.Option < 2) return go(read.Option);
        // The restart: stored figures are lost only after two Yes answers.
        if (StoredFiguresExist(around.Data, around.Employee, around.Current)) {
            // Cancel counts as No here, and a No to the first question means the second is not
            // asked.
            const auto yes = [&](const SubScreenMessage& q) {
                return q.Ask(prompter, Buttons::YesNoCancel, Answer::No) == Answer::Yes;
            };
            if (!yes(PreviousFiguresLostQuestion()) || !yes(CheckAgainQuestion())) return stay(-1);
        }
        // The figures go only when the new-employee wizard that follows is finished.
        s.RestartPending = true;
        // The new-employee pages start from what the employee screen shows. Clearing the flag
        // keeps Cancel from asking about earlier edits, and period 0 makes the take-on page open
        // with an empty period box.
        s.WizardTaxCode = around.ScreenTaxCode;
        s.WizardMonth1 = around.ScreenMonth1 != 0 ? 1 : 0;
        s.CumulativeFiguresChanged = 0;
        s.CurrentTaxPeriod = 0;
        return go(read.Option);
    }
    case Change1: {
        const auto period = ReadTaxPeriod(TextOf(boxes, 0));
        if (!period) {
            NoTaxPeriodMessage().Tell(prompter);
            return stay(-1);
        }
        // The period and both copies must belong together: PressFinish later writes the totals
        // copy under CurrentTaxPeriod, and would otherwise store one month's figures in another.
        s.CurrentTaxPeriod = *period;
        s.MonthlyEditCopy = around.Data.ReadMonthlyRecord(around.Employee, *period);
        s.TotalsEditCopy = around.Data.ReadEmployeeTotals(around.Employee, *period);
        return go();
    }
    case Change2: {
        const double pay = AmountOf(boxes, 0), tax = AmountOf(boxes, 1);
        if (const auto box = StopsAt(ChangePayAndTaxNext(pay, tax), prompter)) return stay(*box);
        // The boxes show the P11's figures, previous employment included; the record holds this
        // employment's. A box still showing what it was filled with keeps the stored figure exactly.
        s.TotalsEditCopy.TaxablePayToDate =
            KeptOrTyped(run.LoadedTotals.TaxablePayToDate, TextOf(run.LoadedTexts, 0), TextOf(boxes, 0),
                        pay - run.PayAndTax.PreviousPay);
        // With previous tax of 300.00, a box changed to 1500.00 stores 1200.00. Pay above works
        // the same way.
        s.TotalsEditCopy.TaxToDate =
            static_cast<float>(KeptOrTyped(run.LoadedTotals.TaxToDate, TextOf(run.LoadedTexts, 1),
                                           TextOf(boxes, 1), tax - run.PayAndTax.PreviousTax));
        return go();
    }
    case Change4:
    case Change5: {
        // A kept figure comes from the totals as loaded when the page was filled, and box i pairs
        // with entry i of the field list. Only the working copy changes here.
        const auto& fields = TotalsFieldsOf(page);
        for (std::size_t i = 0; i < fields.size(); ++i)
            fields[i].Set(s.TotalsEditCopy,
                          KeptOrTyped(fields[i].Get(run.LoadedTotals), TextOf(run.LoadedTexts, i),
                                      TextOf(boxes, i), AmountOf(boxes, i)));
        return go();
    }
    default:
        return press; // the page's Next has no action
    }
}

std::optional<WizardStep> PressBack(WizardPage page, WizardRun& run, CumulativeWizardState& s) {
    const auto step = BackStep(page);
    if (!step) return std::nullopt;
    // Back on the change wizard's first page, the option it came from is chosen again; back from a
    // month's pay and tax, nothing typed there stands.
    if (page == WizardPage::ChangePrevious) run.ChangeOption = 0;
    if (page == WizardPage::Change1) run.ChangeOption = 1;
    // The copies themselves need no undoing, because Next on Change1 reads both records again.
    if (page == WizardPage::Change2) s.CumulativeFiguresChanged = 0;
    return step;
}

bool PressCancel(WizardPage page, const CumulativeWizardState& s, platform::Prompter& prompter) {
    // A question needs both a page that asks and a recorded change; if either is missing, the
    // wizard closes at once.
    if (!AsksBeforeCancel(page) || s.CumulativeFiguresChanged != -1) return true;
    return AnsweredYes(CancelQuestion(page == WizardPage::Change2), prompter);
}

FinishPress PressFinish(WizardPage page, const WizardRun& run, CumulativeWizardState& s,
                        WizardSurroundings& around, const PageBoxes& read) {
    using enum WizardPage;
    // Closes starts false and is set only at the end, so a No or a failed write leaves the page
    // open.
    FinishPress press;
    store::EmployeeRecord& current = around.Current;
    switch (page) {
    case BeginningOfYear:
    case LateP45Finish:
    case P46Finish:
    case P45Finish: {
        // The restart is completed before the previous employment figures are set on the same
        // record, so the values assigned below are the ones that stand.
        CompleteRestart(s, around.Data, around.Employee, current);
        // Only a P45 brings previous employment figures.
        const bool p45 = page == P45Finish;
        current.PreviousEmploymentPay = p45 ? s.EmployeeEditCopy.PreviousEmploymentPay : 0;
        current.PreviousEmploymentTax = p45 ? s.EmployeeEditCopy.PreviousEmploymentTax : 0;
        // The beginning-of-year route passes no page with a tax code, so it has none to hand back.
        press.HandsToScreen = page != BeginningOfYear;
        press.Ticks = true;
        break;
    }
    case TotalsFinish:
        FinishTakeOn(s, around.Data, around.Employee, current, run.ChangeMode);
        break;
    case ChangeFinish:
        // Writes what Change2 to Change5 gathered, under the period chosen on Change1.
        StoreTotalsRecord(around.Data, around.Employee, s.CurrentTaxPeriod, s.TotalsEditCopy);
        break;
    case ChangePrevious: {
        // Narrowed to float first, so that the figures asked about are exactly the ones stored.
        const auto pay = static_cast<float>(AmountOf(read.Boxes, 0));
        const auto tax = static_cast<float>(AmountOf(read.Boxes, 1));
        // Where no question comes back, nothing is changed and the wizard simply closes.
        if (auto q = PreviousPayTaxQuestion(s.EmployeeEditCopy.PreviousEmploymentPay,
                                            s.EmployeeEditCopy.PreviousEmploymentTax, pay, tax)) {
            if (!AnsweredYes(*q, around.Prompter)) {
                press.FocusBox = 0;
                return press;
            }
            s.EmployeeEditCopy.PreviousEmploymentPay = pay;
            s.EmployeeEditCopy.PreviousEmploymentTax = tax;
            // The edit copy is updated first and then replaces the screen's whole record, so its
            // other fields are carried over as well.
            current = s.EmployeeEditCopy;
            press.PreviousPayTaxChanged = true;
        }
        break;
    }
    default:
        return press; // the page's Finish has no action
    }
    press.Closes = true;
    return press;
}

void CloseWizard(CumulativeWizardState& s) {
    // Only the pending restart is dropped; the other working figures stay until the next opening
    // rebuilds them.
    s.RestartPending = false;
}

} // namespace employees
