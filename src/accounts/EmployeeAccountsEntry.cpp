/*
 * Checks and builds the link between one employee and a code in the accounts program's ledger.
 * RunEmployeeEntryOK turns the screen's choices into a record but does not save it; the caller
 * gets it in the result. StoredCodesListed tests a stored pair against the code file, and
 * EntryCorruptMessage and EraseEmployeeEntry supply the message and the removal for a pair that no
 * longer matches. Throughout, a subcode equal to the main code means that no separate subcode was
 * chosen.
 */
#include "accounts/EmployeeAccountsEntry.h"

#include "accounts/AccountsLink.h"
#include "common/Validation.h"

namespace accounts {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

std::string DefaultEntryText(const std::string& forename, const std::string& surname) {
    return store::Trim(forename) + " " + store::Trim(surname) + " (Pay)";
}

// The main code is looked up first, so a subcode is accepted only under its own main code. Equal
// numbers pass without a look at the subcodes, since they stand for the main code alone.
bool StoredCodesListed(const AccountsCodeFile& codes, std::int32_t code, std::int32_t subcode) {
    bool mainListed = false;
    for (const auto& c : MainCodes(codes))
        mainListed = mainListed || c.Number == code;
    if (!mainListed) return false;
    if (subcode == code) return true;
    for (const auto& c : SubcodesOf(codes, code))
        if (c.Number == subcode) return true;
    return false;
}

// The checks run in a fixed order: code, missing subcode, text, then the size of the codes. The
// first one that fails ends the call with Stored false and, where one control is to blame, its
// name in Focus.
EmployeeEntryResult RunEmployeeEntryOK(platform::Prompter& prompter, const EmployeeEntryChoice& choice) {
    if (!choice.Code) {
        prompter.Tell("ERROR", "You have failed to enter an expenditure code.", Icon::Warning);
        return {false, "Combo0", {}};
    }
    // Answering No returns an empty Focus, so no control is named.
    if (choice.HasSubcodes && !choice.Subcode &&
        prompter.Ask(
            "WARNING - NO SUB-CODE",
            common::Paragraphs({"WARNING",
                                "You have failed to enter a subcode.  This will allocate only the Main code "
                                "to this employee's accounts entry.",
                                "Are you happy to allocate a Main code only?  Yes or No?"}),
            Icon::Information, Buttons::YesNo, Answer::Yes) == Answer::No)
        return {false, "", {}};
    const std::string text = store::Trim(choice.Text);
    if (text.empty()) {
        prompter.Tell("ERROR", "You have failed to enter a text entry.", Icon::Error);
        return {false, "box0", {}};
    }
    // A subcode counts only if the main code has subcodes listed; otherwise the main code is
    // repeated in its place.
    const std::int32_t subcode = choice.HasSubcodes && choice.Subcode ? *choice.Subcode : *choice.Code;
    // Both codes are tested here because they are narrowed to 16 bits below, where a larger number
    // would change its value.
    for (std::int32_t c : {*choice.Code, subcode})
        if (!CodeFitsLinkFile(c)) {
            CodeTooLargeMessage(c).Tell(prompter);
            return {false, "Combo0", {}};
        }
    // Starts from a blank record, so fields not set below hold their blank values.
    EmployeeEntryResult result{true, "", store::BlankAccountsLink()};
    result.Entry.InUse[0] = EntryDefined;
    result.Entry.Text.Set(text);
    result.Entry.Code = static_cast<std::int16_t>(*choice.Code);
    result.Entry.Subcode = static_cast<std::int16_t>(subcode);
    return result;
}

// Supplies only the text and icon; the erasing is done separately by EraseEmployeeEntry.
employees::SubScreenMessage EntryCorruptMessage() {
    return {
        "ERROR IN ACCOUNTS LINK",
        "The link from the payroll to the Windows Accounts software for this employee is now corrupt.\n"
        "This has probably happened because the accounts code and subcode numbers have been changed within "
        "the Accounts software.\n\nThis can occur when a new copy of the DOS accounts is transferred into "
        "the "
        "Windows accounts software.\n\nUnfortunately it means that the link must be re-established and the "
        "each employee must have a new accounts entry defined.\n\nClick on the OK buton to erase the link "
        "for "
        "this employee and try again. ",
        Icon::Warning};
}

// Replaces one record and writes the whole link file back, leaving the PAYE entries and the other
// employees as they were read.
void EraseEmployeeEntry(const store::DataSet& data, int employee) {
    AccountsLinkFile file = ReadAccountsLinkFile(data);
    file.Employee(employee) = store::BlankAccountsLink();
    WriteAccountsLinkFile(data, file);
}

} // namespace accounts
