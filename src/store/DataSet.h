#pragma once
// The record files of the tax-year data set and the small files that belong to no other part,
// with the rules their readers and writers apply. Every call opens its file and closes it again,
// except the keep-open readers, which read through a RecordFile their caller holds for a loop.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/RecordFile.h"
#include "store/Records.h"

namespace platform {
class Folder;
}

namespace store {

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file of the data set that stands but could not be read (an I/O error, no access to it): nothing
// is made from defaults in its place, and nothing is written to it. The message names it and why.
class UnreadDataFile : public StoreError {
  public:
    using StoreError::StoreError;
};

// The words for the file `name` (what it holds in `what`, may be empty) that could not be read for
// `why`, saying that nothing was written and what to do.
std::string UnreadDataFileText(const std::string& name, const std::string& what, const std::string& why);

// Renames the damaged file `name` of `folder` to "<name>.damaged" (or .damaged2, ...), never over
// anything standing there: kept whole, as it is, before anything new is written under its name. The
// name it was given. Throws platform::FileError.
std::string KeepDamagedFileAside(const platform::Folder& folder, const std::string& name);

// The results of parsing an employee's tax code (flags are 1 when set).
struct TaxCodeFlags {
    int TaxCodeNumber = 0;
    int TaxCodeBR = 0;
    int TaxCodeNT = 0;
    int TaxCodeK = 0;
};
TaxCodeFlags ParseTaxCode(const FixedText<6>& code);

int EmployeeRecordNumber(int employee);
int MonthlyRecordNumber(int employee, int period);        // period 1..12
int TotalsRecordNumber(int employee, int period);         // period 0..12
int TempAdjustmentRecordNumber(int employee, int period); // period 1..12

// The month summary figures of a monthly record, by pay category.
MonthSummary SummariseMonth(const MonthlyRecord& m, const MonthSummary& previous);

// Blanks, in `record`, the fields that do not belong to its employee type (done before every write).
void BlankFieldsForEmployeeType(EmployeeRecord& record);

// The employee's forename and surname, trimmed, with one blank between.
std::string EmployeeFullName(const EmployeeRecord& record);

struct EOYDataRecord {
    int FreeOfTaxPayments = 0;
    int ExpensesOrBenefits = 0;
    int EmployeesOutOfUK = 0;
    int EmployeesOutOfUKIncluded = 0;
    int PayToThirdParty = 0;
    int PayToThirdPartyIncluded = 0;
    float StatutoryPayFunding = 0;
    float TaxRefundAdvance = 0;
    double TotalPaidToHMRC = 0;
    int P38ADue = 0;
    int P11DDue = 0;
    int IncentiveOption = 0;
    int AcceptedSubmissionExists = 0;
};

// The incentive answer the year-end wizards start from: the stored one (1..4), or while none is stored the
// one setup card 3 points to: 2 when the practice is marked as qualified (`incentiveQualified` 1), else 1.
int IncentiveOptionToOffer(int stored, int incentiveQualified);

struct EOYDataRead {
    EOYDataRecord Data;
    // Set when the file was damaged and has been made again with every answer no or nought.
    std::optional<std::string> Notice;
};

// The name a temporary of the folder handle was made for: "<name>" of "<name>.<16 hex digits>.tmp"
// (the digits in lower case); nothing for any other name.
std::optional<std::string> TemporaryMadeFor(const std::string& name);

// TaxPer.p07 as written for the last calculated month `period`.
std::string TaxPeriodFileContents(int period);

class DataSet {
  public:
    // No data set open yet (a session before its lock is taken): every file call throws platform::FileError.
    DataSet() = default;
    // The data set reached through `folder`, the data folder's handle (the locked folder's, whose writes
    // pass its checks); the set keeps it open.
    explicit DataSet(std::shared_ptr<const platform::Folder> folder) : handle_(std::move(folder)) {}
    // The same through a handle its caller keeps open as long as the set is used.
    explicit DataSet(const platform::Folder& folder);
    DataSet(platform::Folder&&) = delete;

    // The name the data folder was opened by, for messages and for what is offered to a person only:
    // nothing is reached through it. Empty when no set is open.
    const std::filesystem::path& Path() const;
    // The data folder's handle, through which the set's files are reached. Throws platform::FileError
    // when no set is open.
    const platform::Folder& Handle() const;
    // `name` as the data folder spells it (matched without regard to case), relative to Handle().
    std::string Name(const std::string& name) const;
    // The record file `name` (matched as above), reached through Handle().
    RecordFile Records(const std::string& name, int recordLength) const;
    // Whether a regular file of the set stands under `name` (matched as above; a link is none).
    bool Has(const std::string& name) const;
    // Removes the file `name` (matched as above; nothing when it is missing) and flushes the folder.
    // Throws platform::FileError.
    void Remove(const std::string& name) const;

    // Employee.p07
    RecordFile OpenEmployeeFile() const;
    EmployeeRecord ReadEmployeeRecord(int employee, TaxCodeFlags* flags = nullptr) const;
    EmployeeRecord ReadEmployeeRecord(RecordFile& open, int employee, TaxCodeFlags* flags = nullptr) const;
    EmployeeRecord ReadEmployeeRecordRaw(int employee) const; // no read rules
    void WriteEmployeeRecord(int employee, EmployeeRecord& record) const;
    int CountEmployees(bool includeLeavers) const;

    // Monthly.p07
    RecordFile OpenMonthlyFile() const;
    MonthlyRecord ReadMonthlyRecord(int employee, int period, MonthSummary* summary = nullptr) const;
    MonthlyRecord ReadMonthlyRecord(RecordFile& open, int employee, int period,
                                    MonthSummary* summary = nullptr) const;
    // Writes the record, then marks the caller's copy not in use, as the payrun expects.
    void WriteMonthlyRecord(int employee, int period, MonthlyRecord& record) const;

    // Totals.p07: the latest totals in use at or before the period.
    TotalsRecord ReadEmployeeTotals(int employee, int period) const;
    void WriteEmployeeTotals(int employee, int period, const TotalsRecord& record) const;

    // TaxPer.p07
    int ReadCurrentTaxPeriod() const;
    void WriteCurrentTaxPeriod(int period) const;

    // EOYData.p07 and EOYNumberofSubmissions.p07: one that is missing is made with noughts; one that is
    // damaged is kept aside whole (KeepDamagedFileAside) and made again; one that stands but could not
    // be read throws UnreadDataFile, nothing written (a submission count or answers taken as nought
    // would put a new submission over the first, or lose the payments made and the accepted return).
    EOYDataRead ReadEOYData() const;
    void WriteEOYData(const EOYDataRecord& data) const;
    int ReadEOYSubmissionCount() const;

    ReimbursementRecord ReadReimbursementRecord(int n) const;
    // Payreim.dat's records 1..8 rewritten together through a temporary file; anything after them is kept.
    void WriteReimbursementRecords(const std::array<ReimbursementRecord, 8>& records) const;

    // EOYP38AData.p07: the entries from record 1 up to the first one not in use (at most 20); a missing
    // file holds none.
    std::vector<P38AEmployeeRecord> ReadP38AEntries() const;

    // payacc.dat: headers 1..3, PAYE entries 4..7, employee e's ledger entry at e + 7.
    AccountsLinkHeader ReadAccountsLinkHeader(int n) const; // n 1..3
    AccountsLinkRecord ReadAccountsLinkRecord(int n) const; // n 4..127
    void WriteAccountsLinkHeader(int n, const AccountsLinkHeader& header) const;
    void WriteAccountsLinkRecord(int n, const AccountsLinkRecord& record) const;

    // payref.dat: the cheque number of employee e (1..120) in tax month m, or of the PAYE payment (e = 121).
    ChequeNumberRecord ReadChequeNumber(int employee, int month) const;
    void WriteChequeNumber(int employee, int month, const ChequeNumberRecord& record) const;

    // Sched07.dat, records 1..8400.
    ScheduleBreakRecord ReadScheduleBreak(int n) const;
    void WriteScheduleBreak(int n, const ScheduleBreakRecord& record) const;

    // Tempadj.p07
    TempAdjustmentHeader ReadTempAdjustmentHeader() const;
    bool MonthAdjustmentsSaved(int period) const;
    void SetMonthAdjustmentFlag(int period, bool saved) const;
    TempAdjustmentRecord ReadTempAdjustment(int employee, int period) const; // as stored
    void WriteTempAdjustment(int employee, int period, const TempAdjustmentRecord& record) const;
    void ClearTempAdjustmentFile() const;

  private:
    std::shared_ptr<const platform::Folder> handle_;
};

} // namespace store
