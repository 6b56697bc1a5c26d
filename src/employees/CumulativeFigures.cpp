/*
 * Turns the figures and tax codes typed in the wizards into employee and totals records, and words
 * the questions and refusals shown on the way. CumulativeWizardState carries the working copies:
 * OpenCumulativeWizard rebuilds them, the pages fill them and FinishTakeOn turns them into a
 * record. Pay and tax to date are shown with previous employment included but stored without it,
 * so LoadPayAndTax and BeginTakeOn add it and TakeOnTotals subtracts it. A restart is only marked
 * in the state until CompleteRestart runs it, which has to happen before new figures are stored.
 * Totals of an employee not yet on file wait in state.Pending for WritePendingTotals.
 */
#include "employees/CumulativeFigures.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/Validation.h"
#include "employees/EmployeeDetails.h"
#include "platform/AsciiText.h"

namespace employees {

using platform::Icon;

namespace {

const std::string Q = "\"";
// The pound sign as its single Windows-1252 byte; a UTF-8 literal would put two bytes into the
// text.
const std::string Pound = "\xA3";

// Only builds the message; nothing is shown until a caller uses Tell or asks the question. Each
// part becomes one paragraph, so the parts carry no line breaks of their own.
SubScreenMessage Msg(std::string title, std::initializer_list<std::string> parts, Icon icon) {
    return {std::move(title), common::Paragraphs(parts), icon};
}

// Plain ASCII comparison: std::isdigit is undefined for negative char values, which bytes above
// 0x7F have where char is signed.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// The flag is only ever set here, so typing the stored figure again afterwards does not clear it;
// only opening in change mode does.
void LeavePreviousEmploymentBox(CumulativeWizardState& state, PreviousEmploymentBox box, double typed,
                                const store::EmployeeRecord& current) {
    const bool pay = box == PreviousEmploymentBox::Pay;
    float& field =
        pay ? state.EmployeeEditCopy.PreviousEmploymentPay : state.EmployeeEditCopy.PreviousEmploymentTax;
    // Narrowed before the comparison below, so that both sides carry the same single-precision
    // rounding.
    field = static_cast<float>(typed);
    // Penny for penny: in single precision 5000.01 is 0.0098 from 5000, 100.01 is 0.0100002 from 100.
    if (common::PenceApart(field, pay ? current.PreviousEmploymentPay : current.PreviousEmploymentTax) > 1)
        state.CumulativeFiguresChanged = -1;
}

// state.Pending and CurrentTaxPeriod are left alone: totals already waiting for a new employee's
// save outlive a second opening.
void OpenCumulativeWizard(CumulativeWizardState& state, const store::EmployeeRecord& current, bool changeMode,
                          const std::string& taxCodeBox, int month1Position) {
    state.EmployeeEditCopy = current;
    state.TotalsEditCopy = store::BlankTotals();
    state.MonthlyEditCopy = store::BlankMonthly();
    // Emptied so that BeginTakeOn works them out afresh from the new copies instead of keeping
    // another opening's figures.
    state.TakeOnPayToDate.reset();
    state.TakeOnTaxToDate.reset();
    // A restart agreed to in a wizard that was then abandoned is forgotten here. RestartPending
    // must therefore be set after this call, not before it.
    state.RestartPending = false;
    if (changeMode) {
        state.CumulativeFiguresChanged = 0;
    } else {
        state.WizardTaxCode = store::Trim(taxCodeBox);
        // Position 0 of the drop-down means no month 1; every other position counts as month 1.
        state.WizardMonth1 = month1Position == 0 ? 0 : 1;
    }
}

// ---- Messages ----

SubScreenMessage CancelQuestion(bool quotedCancel) {
    const std::string cancel = quotedCancel ? "The " + Q + "Cancel" + Q : std::string("The 'Cancel'");
    return Msg("Cancel option",
               {"WARNING!",
                cancel + " button will return you to the employee main data screen and will loose any "
                         "cumulative data that has been entered.",
                "Do you want to quit this Wizard and lose the data?"},
               Icon::Information);
}

SubScreenMessage NoTaxCodeMessage(NoTaxCodePage page, const std::string& emergencyCode) {
    // Goes into the late P45 and P46 texts only; the P45 text sends the user to the code on the
    // form instead.
    const std::string emergency = "The current emergency tax code is " + emergencyCode + " month1.";
    switch (page) {
    case NoTaxCodePage::P45:
        return Msg("No tax code",
                   {"You have not entered a tax code.",
                    "The P45 should contain a tax code and this should be entered in this screen.",
                    "If no tax code is available you should return to the previous screen and select the "
                    "option of 'P45 being available later', enter an emergency tax code then have the P45 "
                    "checked or submit a P46"},
                   Icon::Error);
    case NoTaxCodePage::LateP45:
        return Msg("No tax code",
                   {"You have not entered a tax code.",
                    "You must enter a tax code for every employee.  Use the emergency tax code if you are in "
                    "doubt, the correct tax code can be entered when the P45 becomes available.",
                    emergency},
                   Icon::Error);
    case NoTaxCodePage::P46:
    default:
        return Msg(
            "No tax code",
            {"You have not entered a tax code.",
             "You must enter a tax code for every employee.  Use one of the three options or enter the "
             "emergency tax code if you are in doubt.",
             emergency},
            Icon::Error);
    }
}

SubScreenMessage TaxCodeUpgradeMessage() {
    return Msg("Tax code needs upgrading.",
               {"HMRC no longer recognise tax codes ending in A, H or J.  They are aware that some employees "
                "continue to have these codes.",
                "HMRC ask that employers contact their local office informing the office of the employee's "
                "name, national insurance number and current tax code.  HMRC will then issue a new tax code.",
                "You should use the current code until HMRC issue the new code."},
               Icon::Information);
}

SubScreenMessage WrongMonth1Message() {
    return Msg(
        "Wrong month 1 entry",
        {"Month 1 tax codes are no longer entered with a preceding 'X'.",
         "Enter the tax code without the 'X' and use the 'Month 1' drop-down box to indicate that there "
         "is a month 1 code."},
        Icon::Information);
}

SubScreenMessage TooManyCharactersMessage() {
    return Msg("Too many characters",
               {"The tax code field can only have 6 characters.",
                "There should never be the need for more when a correct tax code is entered",
                "See the help screens for details of tax codes"},
               Icon::Warning);
}

// Only the wording is made here, as with the other questions: whether pay and month 1 really
// clash, and what Yes or No leads to, is for the caller.
SubScreenMessage EntriesMayBeWrongQuestion() {
    return Msg("Entries may be wrong.",
               {"WARNING!",
                "You have set a month1 tax code and also entered details of previous pay and tax.",
                "When a P45 is completed with a month1 tax code entry there should be no figures entered in "
                "section 7 (previous employment pay and tax).",
                "You should check with the tax office about this P45 as it seems to be wrong.",
                "Do you want to accept the figures you have entered? Yes or No?"},
               Icon::Information);
}

SubScreenMessage PossibleErrorQuestion() {
    return Msg("Possible error",
               {"WARNING!",
                "The previous tax figure is greater than the previous pay figure.  This would be unusual.",
                "The figures could have been transposed.  Check again.",
                "Do you want to accept the figures that have been entered?  Yes or No?"},
               Icon::Information);
}

SubScreenMessage CheckTheDataQuestion(bool previousEmployment) {
    return Msg("Check the data",
               {"WARNING!",
                previousEmployment
                    ? "The previous employment tax is greater than the previous employment pay.  "
                      "This would be unusual.  Have you transposed the figures?"
                    : "The tax to date is greater than the pay to date.  This would be unusual.  "
                      "Have you transposed the figures?",
                "Do yo want to accept the data as it is?  Yes or No?"},
               Icon::Information);
}

SubScreenMessage MissingPeriodMessage() {
    return Msg(
        "Missing data",
        {"You have not entered a figure for the last month on the P11.  This is essential to place the "
         "cummulative data in the correct place."},
        Icon::Error);
}

SubScreenMessage InvalidPeriodMessage() {
    return Msg("Error",
               {"You have failed to enter a valid Monthly Tax Period", "This is an essential piece of data.",
                "Return and correct this error"},
               Icon::Error);
}

SubScreenMessage NoNICDataQuestion() {
    return Msg("No NIC Data",
               {"WARNING!", "You have failed to enter any totals for National Insurance Contributions.",
                "Do you want to accept the data as it is?  Yes or No?"},
               Icon::Information);
}

SubScreenMessage NoTaxPeriodMessage() {
    return Msg("No entry for tax period.", {"You must enter a tax period to examine the cumulative figures."},
               Icon::Error);
}

SubScreenMessage SelectOptionMessage() {
    return Msg("Error", {"You must select one of the options."}, Icon::Error);
}

// The text speaks of removing the figures first, but a Yes here removes nothing by itself. The
// records are blanked by CompleteRestart, when the wizard finishes.
SubScreenMessage PreviousFiguresLostQuestion() {
    return Msg(
        "Previous figures will be lost!",
        {"The program already has cumulative information stored for this employee - either because of "
         "payroll calculations or because cumulative information has already been entered.",
         "If you opt to enter the cumulative wizard for a NEW employee the program will first remove all "
         "of the existing cumulative figures.",
         "Do you want to continue, to enter the cumultaive wizard for a new employee and loose any "
         "cumulative details which already exist for this employee?  yes or no"},
        Icon::Warning);
}

SubScreenMessage CheckAgainQuestion() {
    return Msg("Check again.",
               {"CHECK AGAIN!",
                "The program will remove any previous cumulative information which it has stored for this "
                "employee and allow you to step through the cumulative wizard for a NEW employee.",
                "Do you want to continue?  Yes on No?"},
               Icon::Information);
}

// ---- Tax codes ----

bool CodeNeedsUpgrading(const std::string& code) {
    const std::string t = store::Trim(code);
    // The empty test must come first, since back() on an empty string is undefined. Capitals only:
    // 250H gives true, 250L and 250h give false.
    return !t.empty() && (t.back() == 'A' || t.back() == 'H' || t.back() == 'J');
}

// The order of the checks decides which message a wrong code gets, and each one relies on those
// before it. Letters are compared as capitals, so the text should arrive in upper case.
TaxCodeBoxCheck CheckP45TaxCode(const std::string& text, platform::Prompter& prompter) {
    const std::string t = store::Trim(text);
    if (!t.empty() && t[0] == 'X') {
        WrongMonth1Message().Tell(prompter);
        return {};
    }
    // The length is taken with any leading S still on: S1250L has six characters and passes,
    // S12500L has seven and has its box emptied.
    if (t.size() > 6) {
        TooManyCharactersMessage().Tell(prompter);
        return {false, true};
    }
    if (t.empty()) return {true, false};
    // A leading S is dropped for all the checks below, so S250L is judged as 250L. An S alone
    // leaves an empty code, which the last-letter check refuses.
    const std::string c = t[0] == 'S' ? t.substr(1) : t;
    // Shows the message and gives the default result: not accepted, but the typed text stays in
    // the box for correction.
    const auto refuse = [&](const std::string& title, std::initializer_list<std::string> parts) {
        Msg(title, parts, Icon::Warning).Tell(prompter);
        return TaxCodeBoxCheck{};
    };
    const std::string correct = "Return and correct this error.";
    // The letter O, the D codes and the K codes follow the shared check.
    if (c.find('O') != std::string::npos || (!c.empty() && c[0] == 'D') ||
        (!c.empty() && c[0] == 'K' && c.rfind("KX", 0) != 0))
        return {common::ValidateTaxCode(c, prompter) == -1, false};
    // Reached because the shared check above leaves KX codes out; they get this explanation of the
    // month 1 box instead.
    if (c.rfind("KX", 0) == 0)
        return refuse(
            "Error in entry of tax code.",
            {"To enter a month 1 K code enter the K code with number and use the drop-down box to "
             "indicate a month 1 tax code.",
             "For example K code 234 month 1 is entered as K234 and the drop-down box should show 'Yes'",
             correct});
    // These two have no number, so they must be let through before the checks of last letter and
    // number.
    if (c == "BR" || c == "NT") return {true, false};
    // A, H and J still pass, in line with TaxCodeUpgradeMessage, which tells the user to go on
    // using such a code for now. The empty test guards back().
    if (c.empty() || std::string("HLPTVJAY").find(c.back()) == std::string::npos)
        return refuse("Error in entry of the tax code",
                      {"The tax code must finish with letter H,L,P,T,V,J,A or Y", correct});
    // The number in front of the letter has no upper limit here.
    const std::string n = c.substr(0, c.size() - 1);
    // Catches a number part that starts with a letter: ABL leaves AB, which has no leading number.
    // A real zero, as in 0L, does not start above '0' and goes on to be accepted. The unsigned
    // cast makes accented bytes count as above '0' too.
    if (common::LeadingNumber(n) == 0 && !n.empty() && static_cast<unsigned char>(n[0]) > '0')
        return refuse("Error in entry of the tax code",
                      {"The numerical portion of the tax code is wrong.", correct});
    if (n.empty())
        return refuse(
            "Error in entry of the tax code",
            {"You have only entered a letter - the tax code requires a numerical part (which may be "
             "the zero character)",
             correct});
    // What is left starts acceptably but has something else inside, such as 12AL, whose number
    // part is 12A.
    if (!std::all_of(n.begin(), n.end(), IsDigit))
        return refuse("Error in entry of the tax code",
                      {"You have more than one letter in the tax code which is not correct.", correct});
    return {true, false};
}

TaxCodeBoxCheck CheckP46TaxCode(const std::string& text, platform::Prompter& prompter) {
    const std::string t = store::Trim(text);
    if (!t.empty() && t[0] == 'X') {
        WrongMonth1Message().Tell(prompter);
        return {};
    }
    // The same limit of six characters as on the P45 page, and the same emptying of the box.
    if (t.size() >= 7) {
        TooManyCharactersMessage().Tell(prompter);
        return {false, true};
    }
    // Unlike the P45 page, everything goes to the shared check, with a leading S still on. A
    // return of -1 means the code is valid.
    return {common::ValidateTaxCode(t, prompter) == -1, false};
}

P46Choice P46Statement(int option, const std::string& emergencyCode) {
    const std::string code = store::Trim(emergencyCode);
    switch (option) {
    case 0:
        return {code, 0};
    case 1:
        return {code, 1};
    // Statement C, no box ticked and any other option end up with BR, without month 1.
    default:
        return {"BR", 0};
    }
}

// The code named in each caption has to match what P46Statement returns for the same option;
// change the two together. The & marks the access key in a Windows caption.
std::string P46StatementCaption(int option, const std::string& emergencyCode) {
    const std::string code = store::Trim(emergencyCode);
    switch (option) {
    case 0:
        return "The employee " + Q + "ticked" + Q +
               " box &A.  The tax code will then be the emergency tax code (" + code + ".)";
    case 1:
        return "The employee " + Q + "ticked" + Q + " box &B.  The tax code will then be " + code +
               " month1.";
    case 2:
        return "The employee " + Q + "ticks" + Q + " box &C.   The tax code will be BR.";
    default:
        return "The employee " + Q + "ticks" + Q + " none of the boxes.  The tax code will be BR.";
    }
}

// ---- Numbers ----

std::optional<int> ReadTaxPeriod(const std::string& text) {
    const double v = common::LeadingValue(text);
    // The limits are tested before rounding, so 0.9 and 12.4 are refused although they would round
    // to 1 and 12.
    if (v < 1 || v > 12) return std::nullopt;
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v)); // a half goes to the even number
}

std::string AmountText(double amount) {
    return common::FormatAmountText(amount);
}

// ---- NIC lines ----

NICLines LoadNICLines(const store::TotalsRecord& t) {
    NICLines lines{};
    size_t k = 0;
    for (size_t i = 0; i < 11 && k < 3; ++i) {
        // A letter without a column 1a figure takes no line, so k moves on only for letters shown.
        // With figures under the first, third, fourth and fifth letters, the fifth is left out.
        if (t.EarningsAtLELToDate[i] <= 0) continue;
        lines[k].Letter = std::string(1, NILetters[i]);
        lines[k].Values = {common::FormatWholeText(t.EarningsAtLELToDate[i]),
                           AmountText(t.EarningsLELtoETToDate[i]), AmountText(t.EarningsETtoUELToDate[i]),
                           AmountText(t.TotalNICToDate[i]), AmountText(t.EmployeeNICToDate[i])};
        ++k;
    }
    return lines;
}

bool NICLetterAllowed(char c) {
    const char u = platform::AsciiUpper(c);
    return std::string(NILetters).find(u) != std::string::npos;
}

bool AllNICLettersBlank(const NICLines& lines) {
    return std::all_of(lines.begin(), lines.end(),
                       [](const NICLine& l) { return store::Trim(l.Letter).empty(); });
}

namespace {

// Gives the letter's place in the totals arrays, in either case, or -1 when the box is blank,
// holds more than one character or holds a letter not in NILetters.
int LetterIndex(const std::string& letter) {
    std::string t = store::Trim(letter);
    if (t.size() != 1) return -1;
    const auto at = std::string(NILetters).find(platform::AsciiUpper(t[0]));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Compares the text, not the amounts: 100 against a loaded 100.00 counts as changed, while extra
// spaces or a small letter do not.
bool SameLine(const NICLine& a, const NICLine& b) {
    if (LetterIndex(a.Letter) != LetterIndex(b.Letter)) return false;
    for (size_t i = 0; i < 5; ++i)
        if (store::Trim(a.Values[i]) != store::Trim(b.Values[i])) return false;
    return true;
}

// These five fields make up everything a NIC line stands for. A field added to the lines must be
// added here too, or clearing and keeping a letter would miss it.
void CopyLetter(const store::TotalsRecord& from, store::TotalsRecord& to, size_t i) {
    to.EarningsAtLELToDate[i] = from.EarningsAtLELToDate[i];
    to.EarningsLELtoETToDate[i] = from.EarningsLELtoETToDate[i];
    to.EarningsETtoUELToDate[i] = from.EarningsETtoUELToDate[i];
    to.TotalNICToDate[i] = from.TotalNICToDate[i];
    to.EmployeeNICToDate[i] = from.EmployeeNICToDate[i];
}

} // namespace

void ClearNICLetter(store::TotalsRecord& t, size_t letter) {
    CopyLetter(store::BlankTotals(), t, letter);
}

// Lines are matched with the loaded ones by position. A letter removed from its line stays
// cleared, and a line moved to another row is read from its text again.
void StoreNICLines(const NICLines& loaded, const NICLines& lines, store::TotalsRecord& t) {
    // Taken before the clearing, because unchanged lines get their figures back from this copy.
    const store::TotalsRecord original = t;
    // Every letter is cleared, not only those shown: a letter the page could not show (a fourth, or
    // one whose column 1a is 0) would otherwise be counted again beside the lines typed.
    for (size_t i = 0; i < 11; ++i)
        ClearNICLetter(t, i);
    for (size_t k = 0; k < 3; ++k) {
        const int at = LetterIndex(lines[k].Letter);
        if (at < 0) continue;
        const auto i = static_cast<size_t>(at);
        if (SameLine(lines[k], loaded[k])) {
            // Copying the record's own values avoids a trip through the displayed text, which
            // could alter them slightly.
            CopyLetter(original, t, i);
            continue;
        }
        const auto value = [&](size_t column) { return common::LeadingValue(lines[k].Values[column]); };
        // Rounded and held within the 16-bit range of the field, since converting a double outside
        // it is undefined: 40000 is stored as 32767.
        const double lel = std::clamp(std::nearbyint(value(0)), -32768.0, 32767.0);
        t.EarningsAtLELToDate[i] = static_cast<std::int16_t>(lel);
        t.EarningsLELtoETToDate[i] = static_cast<float>(value(1));
        t.EarningsETtoUELToDate[i] = static_cast<float>(value(2));
        t.TotalNICToDate[i] = static_cast<float>(value(3));
        t.EmployeeNICToDate[i] = static_cast<float>(value(4));
    }
}

// ---- Change wizard ----

double KeptOrTyped(double original, const std::string& loadedText, const std::string& text, double typed) {
    return store::Trim(loadedText) == store::Trim(text) ? original : typed;
}

// The previous employment comes from the monthly record, not from the employee record. Each part
// is rounded before adding: 1000.004 and 250.50 give 1250.50.
PayAndTaxToDate LoadPayAndTax(const store::TotalsRecord& totals, const store::MonthlyRecord& month) {
    PayAndTaxToDate p;
    p.PreviousPay = common::RoundToPenceSingle(month.PreviousEmploymentPay);
    p.PreviousTax = common::RoundToPenceSingle(month.PreviousEmploymentTax);
    p.Pay = common::RoundToPence(totals.TaxablePayToDate) + p.PreviousPay;
    p.Tax = common::RoundToPence(totals.TaxToDate) + p.PreviousTax;
    return p;
}

std::optional<SubScreenMessage> PreviousPayTaxQuestion(float oldPay, float oldTax, float newPay,
                                                       float newTax) {
    std::string lines;
    // Adds a sentence only for a figure that changed, with a line break between two. The word
    // gives the direction and fabs keeps the sign out of the amount: from 100 to 80 reads as
    // decreased by 20.
    const auto line = [&](float was, float now, const char* what, const char* gap) {
        if (was == now) return;
        if (!lines.empty()) lines += "\n";
        lines += std::string("You have ") + (now > was ? "increased" : "decreased") +
                 " the Previous Employment " + what + " by" + gap + Pound +
                 AmountText(std::fabs(static_cast<double>(now) - was));
    };
    line(oldPay, newPay, "Pay", "  ");
    line(oldTax, newTax, "Tax", " ");
    if (lines.empty()) return std::nullopt;
    return SubScreenMessage{"Adjustment of previous pay and tax",
                            lines + "\n\n" +
                                "The program will store these changes and use the new values in any "
                                "subsequent payroll calculation.  "
                                "The tax will be adjusted in the next months payrun.  It is not advisable to "
                                "rerun previous month's "
                                "calculation as the new previous employment pay and tax will be included in "
                                "that re-calculation and "
                                "will change the tax figure which had been calculated in the previous "
                                "calculation.\n\nAre you happy "
                                "to make these changes?  ",
                            Icon::Question};
}

// Previous employment figures of a tenth of a penny or less count as none. The totals are read
// from the store only when those figures do not settle it.
bool StoredFiguresExist(const store::DataSet& data, int employee, const store::EmployeeRecord& current) {
    if (current.PreviousEmploymentPay > 0.001f || current.PreviousEmploymentTax > 0.001f) return true;
    return store::InUse(data.ReadEmployeeTotals(employee, 12).InUse); // walks back to period 0
}

void ClearCumulativeFigures(const store::DataSet& data, int employee, store::EmployeeRecord& current) {
    // Period 0 is blanked as well: StoredFiguresExist walks back that far and would otherwise
    // still find figures.
    for (int period = 0; period <= 12; ++period)
        data.WriteEmployeeTotals(employee, period, store::BlankTotals());
    current.PreviousEmploymentPay = 0;
    current.PreviousEmploymentTax = 0;
    // The whole record is written, not just the two cleared fields, so current must be complete
    // when it is passed in.
    data.WriteEmployeeRecord(employee, current);
}

// ---- Finishes ----

void StoreTotalsRecord(const store::DataSet& data, int employee, int period, store::TotalsRecord totals) {
    store::SetInUse(totals.InUse, true);
    data.WriteEmployeeTotals(employee, period, totals);
}

void CompleteRestart(CumulativeWizardState& state, const store::DataSet& data, int employee,
                     store::EmployeeRecord& current) {
    if (!state.RestartPending) return;
    ClearCumulativeFigures(data, employee, current);
    // Cleared after the work so that a second Finish does not wipe the figures the first one
    // stored.
    state.RestartPending = false;
}

// Fills in only what is still empty, so returning to the page keeps the amounts typed there. With
// 3800 in the totals copy and 1200 from before, the page opens at 5000.
void BeginTakeOn(CumulativeWizardState& state) {
    if (!state.TakeOnPayToDate)
        state.TakeOnPayToDate =
            state.TotalsEditCopy.TaxablePayToDate + state.EmployeeEditCopy.PreviousEmploymentPay;
    // The cast makes the addition run in double precision instead of rounding the sum to single.
    if (!state.TakeOnTaxToDate)
        state.TakeOnTaxToDate = static_cast<double>(state.TotalsEditCopy.TaxToDate) +
                                state.EmployeeEditCopy.PreviousEmploymentTax;
}

store::TotalsRecord TakeOnTotals(const CumulativeWizardState& state) {
    // Works on a copy, so asking for the totals does not fill the state's own take-on figures.
    // After BeginTakeOn both optionals hold a value, which the lines below depend on.
    CumulativeWizardState s = state;
    BeginTakeOn(s);
    store::TotalsRecord r = s.TotalsEditCopy;
    // P11 columns 3 and 6 include the previous employment; the record holds this employment only.
    r.TaxablePayToDate = common::RoundToPence(*s.TakeOnPayToDate - s.EmployeeEditCopy.PreviousEmploymentPay);
    r.TaxToDate = static_cast<float>(
        common::RoundToPence(*s.TakeOnTaxToDate - s.EmployeeEditCopy.PreviousEmploymentTax));
    return r;
}

void FinishTakeOn(CumulativeWizardState& state, const store::DataSet& data, int employee,
                  store::EmployeeRecord& current, bool employeeOnFile) {
    const store::TotalsRecord totals = TakeOnTotals(state);
    // Must come before the lines below: it zeroes the previous employment figures in current and
    // blanks all the periods, so run later it would wipe what is being taken on.
    CompleteRestart(state, data, employee, current);
    current.PreviousEmploymentPay = state.EmployeeEditCopy.PreviousEmploymentPay;
    current.PreviousEmploymentTax = state.EmployeeEditCopy.PreviousEmploymentTax;
    if (employeeOnFile) {
        StoreTotalsRecord(data, employee, state.CurrentTaxPeriod, totals);
        // Drops a record left waiting by an earlier Finish, so that a later WritePendingTotals
        // cannot write it over this one.
        state.Pending.reset();
    } else {
        // A second Finish before the save replaces the waiting record, period included.
        state.Pending = PendingTotals{state.CurrentTaxPeriod, totals};
    }
}

// Call this once the employee has its number, which says where the totals go. The reset makes
// further saves do nothing.
void WritePendingTotals(CumulativeWizardState& state, const store::DataSet& data, int employee) {
    if (!state.Pending) return;
    StoreTotalsRecord(data, employee, state.Pending->Period, state.Pending->Totals);
    state.Pending.reset();
}

} // namespace employees
