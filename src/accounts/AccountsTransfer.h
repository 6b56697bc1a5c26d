#pragma once
// The monthly transfer to the outside accounts program: who is transferred, their amounts and the
// PAYE amounts by ledger group, the transfer file's bytes, and the whole transfer of the screen's OK.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/AccountsLinkFiles.h"
#include "common/Dates.h"
#include "platform/Prompter.h"
#include "store/Session.h"

namespace accounts {

// Names as the lists show them: forename, a blank and the surname, cut or filled to 20 characters; a
// partner's full name right-aligned in 20 (a longer one keeps its last 20 characters).
std::string StaffListName(const store::EmployeeRecord& employee);
std::string TransferListName(const store::EmployeeRecord& employee);

struct TransferListEntry {
    int Employee = 0;
    std::string Name;
};
// The employees of tax month `month` (1..12) who are transferred, in employee-number order.
std::vector<TransferListEntry> BuildTransferList(const store::DataSet& data, const AccountsLinkFile& link,
                                                 int month);
// The employees paid in the month, partners apart, whose ledger entry is not defined (their names).
std::vector<std::string> EmployeesWithoutAccountsEntry(const store::DataSet& data,
                                                       const AccountsLinkFile& link, int month);

// "AC" + calendar month + calendar year + ".pyw".
std::string TransferFileName(int month);
// Today's day number in the month's calendar month; the month's last day when the month is shorter.
common::Date ProposedTransferDate(int month, const common::Date& today);

// The PAYE amounts in pence by group: staff (everybody but registrars) and registrars.
struct PayeAmounts {
    std::int64_t StaffTax = 0, StaffNIC = 0, RegistrarTax = 0, RegistrarNIC = 0;
};
struct TransferAmounts {
    std::vector<std::int64_t> Employees; // net pay in pence, by list position
    PayeAmounts Paye;
};
// From the month's records (the SSP recovered already apportioned).
TransferAmounts WorkOutTransferAmounts(const store::DataSet& data, int month,
                                       const std::vector<int>& employees, int smallEmployersRelief,
                                       float compensationPercent);
// The PAYE records' amounts for P = 1, 2 or 4 entries.
std::vector<std::int64_t> PayeRecordAmounts(const PayeAmounts& paye, int entries);

struct TransferFileContent {
    std::string PayeDate;
    std::string ExpenditureDate;
    std::int32_t IdentifierA = 0;
    std::int16_t IdentifierB = 0;
    bool OneLodgement = false;
    std::vector<store::AccountsLinkRecord> PayeEntries; // P entries
    std::vector<std::int64_t> PayeAmounts;              // P amounts in pence
    std::string PayeCheque;
    struct Employee {
        store::AccountsLinkRecord Entry;
        std::string Cheque;
        std::int64_t Amount = 0;
    };
    std::vector<Employee> Employees;
};
// The file's records: the header, the P PAYE records and one record per employee. Throws
// std::out_of_range when an amount does not fit its 4-byte field.
std::string TransferFileBytes(const TransferFileContent& content);

// The choices of the transfer screen at its OK.
struct TransferRequest {
    int Month = 0; // 1..12; 0 when none is chosen
    std::string ExpenditureDate;
    std::string PayeDate;
    bool OneLodgement = false;
    // Positions 1..N at [0..N−1], the PAYE cheque at [N]; blank when none was entered.
    std::vector<store::FixedText<8>> ChequeNumbers;
};

enum class TransferOutcome { Refused, MissingDetails, Abandoned, NotWritten, Written };
struct TransferResult {
    TransferOutcome Outcome = TransferOutcome::Refused;
    std::vector<std::string> MissingNames; // for the missing-details screen
    std::filesystem::path File;
};

// The transfer of OK: every check and message, the cheque numbers kept in payref.dat once the accounts
// program's folder is known to be there, the SSP recovered recomputed, and the file written whole
// through a temporary file in that folder. Success and every failure are shown.
TransferResult RunAccountsTransfer(store::Session& session, platform::Prompter& prompter,
                                   const TransferRequest& request);

// "No employees had payments in " + the month's 12-character name + "."
void TellNoPayments(platform::Prompter& prompter, int month);

} // namespace accounts
