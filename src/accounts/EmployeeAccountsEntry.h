#pragma once
// An employee's entry in the accounts program's expenditure ledger: the text offered for a new entry,
// whether a stored entry still matches the code file, and the checks of the entry screen's OK.
#include <cstdint>
#include <optional>
#include <string>

#include "accounts/AccountsLinkFiles.h"
#include "employees/SubScreenMessage.h"
#include "platform/Prompter.h"

namespace accounts {

// Forename, surname and " (Pay)", each name trimmed.
std::string DefaultEntryText(const std::string& forename, const std::string& surname);

// A stored code and subcode are still offered by the code file: the main code is one of its main
// codes, and a subcode other than the main code is one of that code's subcodes.
bool StoredCodesListed(const AccountsCodeFile& codes, std::int32_t code, std::int32_t subcode);

struct EmployeeEntryChoice {
    std::optional<std::int32_t> Code;
    bool HasSubcodes = false; // the chosen main code has subcodes listed
    std::optional<std::int32_t> Subcode;
    std::string Text;
};
struct EmployeeEntryResult {
    bool Stored = false;
    std::string Focus; // the control to take the focus after a refusal
    store::AccountsLinkRecord Entry;
};
// OK of the entry screen: the refusals and the question, then the entry (marker Chr(100), the text
// cut or filled to 25 characters, the main code and the subcode, or the main code again).
EmployeeEntryResult RunEmployeeEntryOK(platform::Prompter& prompter, const EmployeeEntryChoice& choice);

// The stored entry's codes are no longer the accounts program's: OK erases it.
employees::SubScreenMessage EntryCorruptMessage();

// The employee's entry erased on disk when its codes no longer match (record employee + 7).
void EraseEmployeeEntry(const store::DataSet& data, int employee);

} // namespace accounts
