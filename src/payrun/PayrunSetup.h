#pragma once
// Month selection and payrun set-up: the checks and warnings before a month is opened, the reuse or
// rebuild of the month's saved adjustments, and the standing-pay snapshot the grid compares against.
// Questions come back as data so the screens (and the headless tool) can put them to the operator.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Prompter.h"
#include "store/Records.h"
#include "store/Session.h"

namespace payrun {

// One employee's standing pay as it stood when the payrun was set up.
struct StandingPaySnapshot {
    std::array<float, 5> StandardPayAmounts{}; // monthly salary of each post, to pence
    std::array<float, 5> StandardRatesPerHour{};
    std::array<float, 5> StandardOvertimeRates{};
    std::array<store::ExtraPayment, 3> StandardExtraPayments{};
    std::array<store::ExtraDeduction, 3> StandardExtraDeductions{};
    int StandardPensionScheme = 0;
    int StandardNHSPartTime = 0;
    float StandardWholeTimeHours = 0;
    float StandardRegistrarSuperannuation = 0;
    float StandardAssistantPension = 0;
    float StandardCarAllowance = 0;
    float StandardPensionableHours = 0;
    float StandardPartnerDrawings = 0;
};

// The payrun in progress, from the set-up through the grid to the commit. The month's adjustment
// records themselves live in Session::PayrunAdjustments.
struct PayrunState {
    int CurrentTaxPeriod = 0;
    int SingleEmployeePayrun = 0; // −1 for a payrun of one employee
    int SingleEmployeeNumber = 0;
    std::string MonthStart; // "dd/mm/yyyy", the first day of the month
    std::string NextMonthStart;

    int EmployeeListCount = 0;
    std::array<int, store::MaxEmployees + 1> EmployeeListNumbers{}; // e when e is in the payrun, else 0
    std::array<std::string, store::MaxEmployees + 1> EmployeeListNames{};
    std::array<int, store::MaxEmployees + 1> PayrunEmployeeNumbers{}; // by position 1..count
    std::array<int, store::MaxEmployees + 1> EmployeePayCategory{};
    std::array<int, store::MaxEmployees + 1> EmployeeHasAdjustments{};
    int AnyAdjustmentsPresent = 0;
    std::array<int, store::MaxEmployees + 1> SavedAdjustmentsReused{}; // −1 reused, 0 built afresh
    std::array<StandingPaySnapshot, store::MaxEmployees + 1> Snapshot{};

    int IncrementDueCount = 0;
    std::vector<std::string> IncrementDueNames; // 20 characters each, right-aligned

    // The payrun's working copy of the payslip messages [month 1..12][employee 1..120].
    std::array<std::array<std::string, store::MaxEmployees + 1>, 13> PayrunPayslipMessages;
    std::string LastPayslipMessage;
};

// What the operator chose on the month-selection screen.
struct PayrunChoice {
    int MonthEntry = -1; // 0 = April .. 11 = March; −1 when none chosen
    bool SingleEmployee = false;
    int SingleEmployeeNumber = 0; // 0 when none chosen
};

enum class SetupMessageKind {
    NoMonthChosen,
    NoEmployeeChosen,
    DamagedRecordFiles, // a record file missing or cut short: the payrun cannot go on
    UnsaveableSettings, // the practice settings stand in for a file that could not be read
    UnfinishedPayrun,   // an earlier payrun was interrupted and must be run again
    OutOfSequence,
    Recalculation,
    AprilRerun, // the "Possibly wrong tax year." screen; Ok stands for Continue
    AgeNICode,
    ShortMonth,
    SavedAdjustments,
    NoEmployees,
    DamagedEmployee, // an employee record holds what no real record holds: nobody is left out unsaid
    NoEmployeeType,  // an employee saved without a type has no pay category and is left out
};

// A message or question of the set-up. The set-up goes on only when the answer is one of GoOn.
struct SetupMessage {
    SetupMessageKind Kind;
    std::string Title;
    std::string Text;
    platform::Icon IconShown = platform::Icon::Information;
    platform::Buttons ButtonsShown = platform::Buttons::Ok;
    platform::Answer DefaultButton = platform::Answer::Ok;
    std::vector<platform::Answer> GoOn;
    int Employee = 0; // the employee a scan message is about
};

// The texts of the "Possibly wrong tax year." screen, in order.
const std::vector<std::string>& AprilRerunTexts();

// The first day of tax month p (1..13) as "dd/mm/yyyy".
std::string TaxMonthStart(int period);

// Steps 1 to 8: the choice's errors, then the warnings and questions before the month opens, in the
// order they are put. `lastPayrunPeriod` is the last fully calculated month (TaxPer.p07). An unreadable
// employee file ends the scans quietly.
std::vector<SetupMessage> PayrunSetupMessages(const store::DataSet& data, const PayrunChoice& choice,
                                              int lastPayrunPeriod);

// Step 10's question, when the month's saved adjustments could be reused; nullopt when nothing is asked.
std::optional<SetupMessage> SavedAdjustmentsQuestion(const store::DataSet& data, const PayrunChoice& choice);

// Steps 6 and 9 to 12: resets the payrun and builds it from the employee file, reusing the saved
// adjustments of the month when `reuseSaved` is true. Sets session.CurrentTaxPeriod. Returns the
// "There are no employees present." message when nobody is in the payrun.
std::optional<SetupMessage> BuildPayrun(store::Session& session, PayrunState& state,
                                        const PayrunChoice& choice, bool reuseSaved);

// Where the month's saved adjustments are to be reused or rebuilt without asking.
enum class SavedAdjustmentsAnswer { Ask, Reuse, Rebuild };

struct SetupOutcome {
    bool Opened = false; // false: the set-up stopped (or returned to the main menu)
    std::vector<SetupMessage> Shown;
};

// A message a screen shows its own way (the "Possibly wrong tax year." screen), answered there; nullopt
// leaves it to the prompter.
using OwnSetupScreen = std::function<std::optional<platform::Answer>(const SetupMessage&)>;

// The whole set-up, putting every message to `prompter` in turn (the screens and the headless tool), or
// to `ownScreen` where it answers.
SetupOutcome RunPayrunSetup(store::Session& session, PayrunState& state, const PayrunChoice& choice,
                            platform::Prompter& prompter,
                            SavedAdjustmentsAnswer saved = SavedAdjustmentsAnswer::Ask,
                            const OwnSetupScreen& ownScreen = {});

// The sum of the standing monthly amounts of the five posts: the employee's normal salary.
double NormalSalary(const StandingPaySnapshot& standing);

// Freshly built month adjustments and the standing pay of one employee (exposed for the grid's reset).
store::TempAdjustmentRecord FreshAdjustment(const store::EmployeeRecord& employee);
void DefaultAveragePays(const store::EmployeeRecord& employee, store::TempAdjustmentRecord& adjustment);
StandingPaySnapshot TakeSnapshot(const store::EmployeeRecord& employee);

} // namespace payrun
