#pragma once
// What the employee details screen decides: the check of each box when it is left, the checks of the
// save with the storing of the boxes into the record, the questions of Cancel, the ticks and enabled
// states of the buttons, and the move to the next employee. Texts are Windows-1252 bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Prompter.h"
#include "store/DataSet.h"
#include "store/Records.h"

namespace employees {

enum class Box {
    None,
    Surname,
    Forename,
    Address1,
    Address2,
    Address3,
    PostCode,
    Telephone,
    DateOfBirth,
    DateStarted,
    IncrementDate,
    NINumber,
    HANumber,
    NICode,
    TaxCode,
    SSPDays,
};

// What the screen's boxes hold, as typed (blank padding allowed).
struct EmployeeDetailsBoxes {
    std::string Surname, Forename, Address1, Address2, Address3, PostCode, Telephone, DateOfBirth;
    int Sex = 0;           // 2 "Female", 1 "Male", 0 neither option set
    int TypePosition = -1; // position in the type list (employee type − 1), −1 when none
    std::string DateStarted, IncrementDate, NINumber, HANumber, NICode, TaxCode, SSPDays;
    bool Week1Month1 = false;
    bool StudentLoan = false;
};

inline constexpr const char* NILetters = "ABCDEFGJLSX";

// The boxes of a record, trimmed (the employment boxes blank for a partner).
EmployeeDetailsBoxes BoxesFromRecord(const store::EmployeeRecord& record);

// ---- Checks when a box is left ----

struct BoxCheck {
    std::string Text;       // what the box holds afterwards (trimmed)
    bool FocusBack = false; // the focus returns to the box
};

// Surname, forename, address lines, post code, telephone and HA/HB number: a text over the limit is
// cut to its first characters after a "Too many letters" warning.
int LengthLimit(Box box);
BoxCheck CheckLength(Box box, const std::string& text, platform::Prompter& prompter);

// The date of birth once its date box has taken `taken` from `typed`: 01/01/1901, the date HMRC take for an
// unknown birth, stands as typed in any of its four writings ("1/1/1901" and so on), where the date box
// would read its year a century on; any other date as the box took it.
std::string BirthDateTaken(const std::string& typed, const std::string& taken);

BoxCheck CheckNINumber(const std::string& text, platform::Prompter& prompter);

enum class NICodeOutcome {
    Accepted,     // blank or taken without a question
    ToTaxCode,    // confirmed: the focus goes to the tax code
    BackToBox,    // not confirmed: the letter stays and the focus returns
    Retry,        // refused: the box is emptied and the focus returns
    CancelScreen, // refused and cancelled: the letter stays and the screen's Cancel runs
};
struct NICodeCheck {
    NICodeOutcome Outcome = NICodeOutcome::Accepted;
    std::string Text;
};
NICodeCheck CheckNICode(const std::string& text, platform::Prompter& prompter);

// The code in capitals; a refused code keeps the box and brings the focus back.
BoxCheck CheckTaxCode(const std::string& text, platform::Prompter& prompter);

struct SSPDaysCheck {
    std::string Text;
    bool FocusBack = false;
    bool WorkPatternDropped = false; // the pattern was switched off: its tick goes
};
SSPDaysCheck CheckSSPDays(const std::string& text, std::array<std::int16_t, 8>& workPattern,
                          platform::Prompter& prompter);
int WorkingDays(const std::array<std::int16_t, 8>& workPattern);

// ---- The save ----

struct SaveContext {
    const store::DataSet& Data;
    int EmployeeNumber = 0;
    store::EmployeeRecord& Record; // CurrentEmployee: takes the boxes and is written
    bool BankDetailsConfirmed = false;
    bool AccountsLinkOn = false;
    const store::AccountsLinkRecord* AccountsLink = nullptr;
};

struct SaveOutcome {
    bool Saved = false;
    Box Focus = Box::None; // where the focus goes after a refusal
};

// The checks of OK, F2 and "Save then next Employee" in order, each refusal with its message; then
// the boxes are stored in the record and the record (and the accounts entry) written. Nothing is
// written after a refusal. A file that cannot be written is reported and refuses the save.
SaveOutcome SaveEmployeeDetails(const EmployeeDetailsBoxes& boxes, SaveContext& context,
                                platform::Prompter& prompter);

// Stores the boxes into the record as the save does; false (after its message) when the NI letter is
// not one of the table letters, and then nothing is stored.
bool StoreBoxes(const EmployeeDetailsBoxes& boxes, store::EmployeeRecord& record,
                platform::Prompter& prompter);

// ---- Cancel ----

// The screen's state that the screens it opens set (−1 = true): its Cancel asks about each changed
// area, and its save keeps the bank details only while BankDetailsConfirmed is set.
struct EmployeeScreenFlags {
    int PersonalDetailsChanged = 0;
    int PensionDetailsChanged = 0;
    int BankingDetailsChanged = 0;
    int PreviousPayTaxChanged = 0;
    int BankDetailsConfirmed = 0;
    int AccountsLinkEdited = 0;
    // The personal profile's sections: −1 while the profile's copy differs from the employee's.
    int PhotographChanged = 0;
    int FamilyDetailsChanged = 0;
    int EmergencyContactsChanged = 0;
    int PayHistoryChanged = 0;
    int TrainingChanged = 0;
    int AppraisalChanged = 0;
    int DisciplineChanged = 0;
    int MemosChanged = 0;
    int DocumentsChanged = 0;
    int HepatitisDetailsChanged = 0;
    int EmployeeAlertsChanged = 0;
    int CPRChanged = 0;
};

// Whether any box differs from the record (texts compared trimmed).
bool MainDetailsChanged(const EmployeeDetailsBoxes& boxes, const store::EmployeeRecord& record);

// Change mode: one question for each area that would lose changes; false when one is answered No.
bool ConfirmCancel(const EmployeeDetailsBoxes& boxes, const store::EmployeeRecord& record,
                   int payDetailsChanged, const EmployeeScreenFlags& flags, platform::Prompter& prompter);

// ---- Buttons ----

struct ButtonState {
    bool Tick = false;
    bool Enabled = true;
};
struct DetailsButtons {
    ButtonState PayDetails, Cumulative, Pension, Bank, Accounts, WorkPattern;
};

struct ButtonContext {
    bool ChangeMode = false;
    int EmployeeNumber = 0;
    bool DirectBankPaymentsOn = false;
    bool AccountsLinkOn = false;
    const store::AccountsLinkRecord* AccountsLink = nullptr;
    bool TotalsHeld = false; // a totals record of months 1 to 12 is in use
};

// Ticks and enabled states when the screen is filled from a record.
DetailsButtons FillButtons(const store::EmployeeRecord& record, const ButtonContext& context);
bool PayDetailsHeld(const store::EmployeeRecord& record, int employeeType);

// Whether one of the employee's totals records of months 1 to 12 is in use.
bool TotalsHeldInYear(const store::DataSet& data, int employee);

// The bank details stay with the record at the save while it holds them (whatever the practice's
// direct banking setting), until the banking dialog removes them.
bool BankDetailsKept(const store::EmployeeRecord& record);

// The pension and cumulative buttons after a type is chosen in the list (type 1..7).
struct TypeButtons {
    ButtonState Cumulative, Pension;
};
TypeButtons ButtonsForType(int employeeType, const store::EmployeeRecord& record);

// Why a sub-screen button refuses to open (its message has been shown), or nothing.
enum class SubScreenButton { PayDetails, Pension, Bank };
bool RefuseSubScreen(SubScreenButton button, bool changeMode, int employeeNumber, int typePosition,
                     platform::Prompter& prompter);

// ---- Save then next ----

struct NextEmployee {
    int EmployeeNumber = 0; // 0 when there is none: the "No more employees" message has been shown
    store::EmployeeRecord Record;
    bool LastInList = false;
};
// The next employee of the list after `current` that has no leaving date.
NextEmployee FindNextEmployee(const store::DataSet& data, const std::vector<int>& listNumbers, int current,
                              platform::Prompter& prompter, store::TaxCodeFlags* flags = nullptr);

} // namespace employees
