#pragma once
// What the starter and cumulative-figures wizards decide: their working state, the checks of each
// page with its messages, the figures each page stores and the records each Finish writes.
// Texts are Windows-1252 bytes.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "employees/SubScreenMessage.h"
#include "platform/Prompter.h"
#include "store/DataSet.h"
#include "store/Records.h"

namespace employees {

// A totals record waiting for the employee screen's save: a new employee is not on file yet, so
// figures taken on for it must not reach the free slot before the employee does.
struct PendingTotals {
    int Period = 0;
    store::TotalsRecord Totals = store::BlankTotals();
};

// The wizards' working state. The remembered choices and the change flag live as long as the
// employee screen; the copies are rebuilt at every opening.
struct CumulativeWizardState {
    store::EmployeeRecord EmployeeEditCopy;
    store::TotalsRecord TotalsEditCopy = store::BlankTotals();
    store::MonthlyRecord MonthlyEditCopy = store::BlankMonthly();
    std::string WizardTaxCode;
    int WizardMonth1 = 0;
    int NewJoinerChosen = -1;
    int JoinerOption = 1;
    int CumulativeFiguresChanged = 0;
    int CurrentTaxPeriod = 0;
    // The take-on's P11 columns 3 and 6 as typed (they include previous employment pay and tax).
    std::optional<double> TakeOnPayToDate, TakeOnTaxToDate;
    // The change wizard's restart, carried out only when the new-employee wizard that follows finishes.
    bool RestartPending = false;
    std::optional<PendingTotals> Pending;
};

// Opening from the employee screen: the copies rebuilt, and in new mode the tax code and month 1
// choice taken from its boxes; the change wizard starts with its flag clear.
void OpenCumulativeWizard(CumulativeWizardState& state, const store::EmployeeRecord& current, bool changeMode,
                          const std::string& taxCodeBox, int month1Position);

// The P45 page's previous employment pay or tax left: kept as typed, in single precision as the record
// holds it; the cumulative figures are marked changed when it is more than a penny from the employee's
// stored figure.
enum class PreviousEmploymentBox { Pay, Tax };
void LeavePreviousEmploymentBox(CumulativeWizardState& state, PreviousEmploymentBox box, double typed,
                                const store::EmployeeRecord& current);

// ---- Messages ----

SubScreenMessage CancelQuestion(bool quotedCancel = false);
enum class NoTaxCodePage { P45, LateP45, P46 };
SubScreenMessage NoTaxCodeMessage(NoTaxCodePage page, const std::string& emergencyCode);
SubScreenMessage TaxCodeUpgradeMessage();
SubScreenMessage WrongMonth1Message();
SubScreenMessage TooManyCharactersMessage();
SubScreenMessage EntriesMayBeWrongQuestion();
SubScreenMessage PossibleErrorQuestion();
// Tax greater than pay: the take-on's own figures, or the previous employment's.
SubScreenMessage CheckTheDataQuestion(bool previousEmployment);
SubScreenMessage MissingPeriodMessage();
SubScreenMessage InvalidPeriodMessage();
SubScreenMessage NoNICDataQuestion();
SubScreenMessage NoTaxPeriodMessage();
SubScreenMessage SelectOptionMessage();
SubScreenMessage PreviousFiguresLostQuestion();
SubScreenMessage CheckAgainQuestion();

// ---- Tax codes ----

// A code whose last character is A, H or J (HMRC want it replaced).
bool CodeNeedsUpgrading(const std::string& code);
struct TaxCodeBoxCheck {
    bool Accepted = false;
    bool Emptied = false; // the box is emptied (too many characters)
};
// The P45 page's own check on leaving its box (a blank box is accepted); a refusal has shown its message.
TaxCodeBoxCheck CheckP45TaxCode(const std::string& text, platform::Prompter& prompter);
// The P46 page's check on leaving its box; an empty box is refused without a message.
TaxCodeBoxCheck CheckP46TaxCode(const std::string& text, platform::Prompter& prompter);

struct P46Choice {
    std::string TaxCode;
    int Month1 = 0;
};
// The P46 statements 0..3 (A, B, C, none ticked).
P46Choice P46Statement(int option, const std::string& emergencyCode);
std::string P46StatementCaption(int option, const std::string& emergencyCode);

// ---- Numbers in boxes ----

// A tax period typed in a box: the number rounded to the nearest whole number (a half to the even
// one); nullopt when below 1 or above 12.
std::optional<int> ReadTaxPeriod(const std::string& text);
std::string AmountText(double amount);

// ---- NIC lines (take-on page 2, change page 3) ----

struct NICLine {
    std::string Letter;                // blank when the line is not in use
    std::array<std::string, 5> Values; // columns 1a .. 1e as shown or typed
};
using NICLines = std::array<NICLine, 3>;

// Up to three letters whose column 1a total is above 0, in letter order.
NICLines LoadNICLines(const store::TotalsRecord& totals);
// A letter box left blank empties its line; an amount box of such a line is emptied.
bool NICLetterAllowed(char c);
bool AllNICLettersBlank(const NICLines& lines);
// Stores the lines into the record: the totals of all eleven letters are cleared and the letters
// on the lines take the lines' figures; a line left as loaded keeps its figures exactly. A later line
// with the same letter replaces an earlier one.
void StoreNICLines(const NICLines& loaded, const NICLines& lines, store::TotalsRecord& totals);
// Clears the five NIC totals of one letter (0 = A .. 10 = X).
void ClearNICLetter(store::TotalsRecord& totals, size_t letter);

// ---- Change wizard ----

// The figure a box stores: the original value when the box still shows what it was loaded with.
double KeptOrTyped(double original, const std::string& loadedText, const std::string& text, double typed);

// Change page 2: pay and tax to date as the P11 shows them, previous employment included.
struct PayAndTaxToDate {
    double Pay = 0, Tax = 0, PreviousPay = 0, PreviousTax = 0;
};
PayAndTaxToDate LoadPayAndTax(const store::TotalsRecord& totals, const store::MonthlyRecord& month);

// The question of the previous pay and tax page, or nullopt when neither figure changed.
std::optional<SubScreenMessage> PreviousPayTaxQuestion(float oldPay, float oldTax, float newPay,
                                                       float newTax);

// Whether the restart must ask: a totals record of the year in use, or previous employment figures.
bool StoredFiguresExist(const store::DataSet& data, int employee, const store::EmployeeRecord& current);
// The restart itself: the thirteen totals records blanked, the previous employment figures cleared
// and the employee record written.
void ClearCumulativeFigures(const store::DataSet& data, int employee, store::EmployeeRecord& current);

// ---- Finishes ----

// The totals record stored by a Finish: marker set, written at the period.
void StoreTotalsRecord(const store::DataSet& data, int employee, int period, store::TotalsRecord totals);

// A Finish of the new-employee wizard: a restart waiting for it is carried out first.
void CompleteRestart(CumulativeWizardState& state, const store::DataSet& data, int employee,
                     store::EmployeeRecord& current);

// Take-on page 1 opening: the P11 pay and tax to date, previous employment included, from the copies.
void BeginTakeOn(CumulativeWizardState& state);
// The take-on's record: the taken-on fields, pay and tax of this employment only.
store::TotalsRecord TakeOnTotals(const CumulativeWizardState& state);
// The take-on Finish. employeeOnFile false (a new employee): the record waits in state.Pending for
// the employee screen's save.
void FinishTakeOn(CumulativeWizardState& state, const store::DataSet& data, int employee,
                  store::EmployeeRecord& current, bool employeeOnFile);
// The employee screen's save of a new employee: the waiting record is written.
void WritePendingTotals(CumulativeWizardState& state, const store::DataSet& data, int employee);

} // namespace employees
