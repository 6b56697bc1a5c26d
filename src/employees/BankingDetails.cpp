/*
 * Checks, stores and pre-fills an employee's bank details. CheckBankingEntry judges what was typed
 * and changes nothing; StoreBankingEntry copies it into the record without checking again, so the
 * check has to come first. Both trim the text, so what was judged is what is stored.
 */
#include "employees/BankingDetails.h"

#include <algorithm>
#include <cstdio>

namespace employees {
namespace {

// The box number tells the caller which entry box was refused, counted from 0 for the bank name to
// 4 for the account name.
BoxRefusal Refusal(int box, std::string text) {
    return {box, {"ERROR", std::move(text), platform::Icon::Warning}};
}

} // namespace

// Stops at the first box that fails, in box order, so one message is given at a time. No value
// means the entry is accepted; text made only of spaces counts as missing.
std::optional<BoxRefusal> CheckBankingEntry(const BankingEntry& entry) {
    if (store::Trim(entry.BankName).empty())
        return Refusal(0, "You have failed to enter the name of the employee bank.");
    if (store::Trim(entry.BranchName).empty())
        return Refusal(1, "You have failed to enter the branch name of the employee bank.");
    const std::string sortCode = store::Trim(entry.SortCode);
    // The length test is needed because all_of is true for empty text. "345678" passes; "34-56-78"
    // has eight characters and is refused.
    const bool digits = sortCode.size() == 6 && std::all_of(sortCode.begin(), sortCode.end(),
                                                            [](char c) { return c >= '0' && c <= '9'; });
    if (!digits)
        return Refusal(2,
                       common::Paragraphs({"You have entered the employee bank sort code incorrectly.",
                                           "A sort code typically has the form 34-56-78",
                                           "The program only requires the 6 numerical digits, i.e 345678"}));
    if (store::Trim(entry.AccountNumber).empty())
        return Refusal(3, "You have failed to enter the employee's account number.");
    if (store::Trim(entry.AccountName).empty())
        return Refusal(4, "You have failed to enter the name of the employee's bank account.");
    return std::nullopt;
}

void StoreBankingEntry(const BankingEntry& entry, store::EmployeeRecord& record) {
    store::SetInUse(record.BankDetailsPresent, true);
    record.BankName.Set(store::Trim(entry.BankName));
    record.BranchName.Set(store::Trim(entry.BranchName));
    record.SortCode.Set(store::Trim(entry.SortCode));
    record.AccountNumber.Set(store::Trim(entry.AccountNumber));
    record.AccountName.Set(store::Trim(entry.AccountName));
    record.BACSReference.Set(store::Trim(entry.Reference));
    if (entry.BuildingSociety) {
        record.IsBuildingSociety = 1;
        record.RollNumber.Set(store::Trim(entry.RollNumber));
    } else {
        // Blanks the roll number, so that one stored earlier does not remain on an ordinary bank
        // account.
        record.IsBuildingSociety = 0;
        record.RollNumber.Blank();
    }
}

// Overwrites the account name and reference, whatever they held, and leaves the other bank fields
// alone.
void ProposeBankingDefaults(store::EmployeeRecord& record, int employeeNumber, const std::string& forename,
                            const std::string& surname) {
    record.AccountName.Set(store::Trim(forename) + " " + store::Trim(surname));
    char reference[16];
    // Pads with zeros to eight digits: 42 becomes "00000042". Longer numbers are not cut, and 16
    // bytes hold any 32-bit int.
    std::snprintf(reference, sizeof reference, "%08d", employeeNumber);
    record.BACSReference.Set(reference);
}

} // namespace employees
