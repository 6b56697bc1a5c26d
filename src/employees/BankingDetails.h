#pragma once
// The bank or building society account an employee's net pay is paid into: the dialog's checks and
// what its OK stores in the employee record.
#include <array>
#include <optional>
#include <string>

#include "employees/SubScreenMessage.h"
#include "store/Records.h"

namespace employees {

// Stored widths of the name, branch, sort code, account number, account name and reference boxes.
inline constexpr std::array<int, 6> BankBoxWidths{30, 30, 6, 14, 60, 8};

struct BankingEntry {
    std::string BankName;
    std::string BranchName;
    std::string SortCode;
    std::string AccountNumber;
    std::string AccountName;
    std::string Reference;
    std::string RollNumber;
    bool BuildingSociety = false;
};

// A refused entry: the message and the box (0..6) that gets the focus.
struct BoxRefusal {
    int Box = 0;
    SubScreenMessage Message;
};

// The first check the entry fails, in the dialog's order; nothing when it may be stored.
std::optional<BoxRefusal> CheckBankingEntry(const BankingEntry& entry);

// Marks the record as holding bank details and stores the entry left-aligned at the stored widths.
void StoreBankingEntry(const BankingEntry& entry, store::EmployeeRecord& record);

// For a record without bank details: the account name from the employee's names as typed on the
// employee screen (a new employee's record has none before the save) and the reference from the
// employee number (eight digits).
void ProposeBankingDefaults(store::EmployeeRecord& record, int employeeNumber, const std::string& forename,
                            const std::string& surname);

} // namespace employees
