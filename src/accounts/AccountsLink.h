#pragma once
// Finding the outside GP accounts program, checking that the link still points at the account it was
// made for, forgetting a corrupt link, the link card's OK, and the checks before the transfer opens.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "accounts/AccountsLinkFiles.h"
#include "employees/SubScreenMessage.h"
#include "platform/Folder.h"
#include "platform/Prompter.h"
#include "store/DataSet.h"
#include "store/Session.h"

namespace accounts {

// A message with its title and icon.
using LinkMessage = employees::SubScreenMessage;

// The accounts program's folder is the practice's own choice, kept in the data folder (the practice
// settings file has a fixed layout). Empty when none has been chosen.
inline constexpr const char* AccountsLinkSettingFileName = "AccountsLink.ini";
std::string ReadAccountsProgramFolder(const platform::Folder& dataFolder);
// Throws platform::FileError.
void WriteAccountsProgramFolder(const platform::Folder& dataFolder, const std::string& programFolder);

// The accounts program's payroll exchange folder as found, held open: what is read and written there
// goes through Held, never through the name again.
struct AccountsPayrollFolder {
    std::filesystem::path Path;           // absolute, for messages only
    std::optional<platform::Folder> Held; // none where no folder stands there, or it would not open
    std::string Unopened;                 // why a folder that stands there would not open
};

// The accounts program's payroll exchange folder from its program folder: by its ZEVOV.INI's
// [Paths] Home (where Home/payroll must hold paycodes.gpa), or program folder/Home/payroll when Home
// is not set (found whether or not it stands). None when the program folder is empty or holds no
// ZEVOV.INI, or when Home's payroll folder has no paycodes.gpa. Names are matched without regard to
// case; Home may be written with backslashes, and a relative Home is taken from the program folder.
// The program folder and Home are opened as chosen; the payroll folder below is never reached through
// a link.
std::optional<AccountsPayrollFolder> FindAccountsPayrollFolder(const std::string& programFolder);
// The same from the chosen setting of the session's data set.
std::optional<AccountsPayrollFolder> FindAccountsPayrollFolder(const store::Session& session);

// paycodes.gpa of the payroll folder found (the name matched without regard to case); an empty account
// when it is missing or the folder is not held.
AccountsCodeFile ReadAccountsCodes(const AccountsPayrollFolder& found);

// Blanks the link: records 1..3 with both numbers 0 and the blank entry in records 4..127.
void ClearAccountsLink(const store::DataSet& data);

// True when paycodes.gpa's identifiers are the ones the link was made for. False without a message
// when the accounts program cannot be found; otherwise after "Faulty Accounts link", whose OK clears
// the link (`cleared` is then set).
bool CheckAccountsLink(const store::Session& session, platform::Prompter& prompter, bool* cleared = nullptr);

LinkMessage FaultyLinkMessage();         // CheckAccountsLink's question
LinkMessage LinkCorruptedMessage();      // the folder was not found
LinkMessage LinkChangedMessage();        // the check failed
LinkMessage NoAccountsSoftwareMessage(); // entering the link card, program not found
LinkMessage LinkCardFaultyMessage();     // the stored codes cannot be shown
LinkMessage LinkDisconnectedMessage();   // after clearing from the card
LinkMessage AccountsNotFoundAtTransferMessage();

// The main menu's Accounts Transfer checks for a link that is on: the program must be found, still
// found, and the account unchanged. False after the message of the first that fails.
bool AccountsTransferChecks(const store::DataSet& data, platform::Prompter& prompter);

// ---- The link card ----

// The ledger texts of the PAYE entries by their number (1, 2 or 4), and the rows' captions.
std::array<std::string, 4> PayeEntryTexts(int entries);
std::array<std::string, 4> PayeRowCaptions(int entries);
// The number of PAYE entries of an option (0, 1, 2) and back; an option of −1 for a number not 1, 2, 4.
int PayeEntriesOfOption(int option);
int OptionOfPayeEntries(int entries);

// What the card holds at its OK.
struct LinkCardChoice {
    bool Ticked = false;
    int Option = -1; // the PAYE option chosen, −1 none
    struct Row {
        std::optional<std::int32_t> Code;    // the selected main code
        bool SubcodeEnabled = false;         // the row's subcode list holds subcodes
        std::optional<std::int32_t> Subcode; // the selected subcode
    };
    std::array<Row, 4> Rows{};
    // Identifiers A and B of paycodes.gpa, read when the box was ticked.
    std::int32_t IdentifierA = 0;
    std::int16_t IdentifierB = 0;
};

struct LinkCardResult {
    bool Stored = false;     // payacc.dat was written; the setup screen closes
    bool StayOnCard = false; // a refusal or a No: the card stays as it is
    std::string Focus;       // the control to take the focus after a refusal
};

// OK6: the questions and refusals, then the records written. `linkState` is the link state in memory.
LinkCardResult RunLinkCardOK(const store::DataSet& data, platform::Prompter& prompter,
                             const LinkCardChoice& choice, int linkState);

// A code of the accounts program must fit the 2-byte fields of payacc.dat.
bool CodeFitsLinkFile(std::int32_t code);
LinkMessage CodeTooLargeMessage(std::int32_t code);

} // namespace accounts
