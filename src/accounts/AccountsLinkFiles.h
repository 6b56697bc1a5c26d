#pragma once
// The files of the link to the outside GP accounts program: its code file paycodes.gpa (read only),
// the link file payacc.dat and the cheque file payref.dat of the data set, and the monthly transfer
// file's record. All are fixed-length records of packed little-endian fields.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "store/DataSet.h"
#include "store/FixedText.h"
#include "store/Layout.h"
#include "store/Records.h"

namespace accounts {

constexpr int AccountsCodeRecordLength = 58;
constexpr int AccountsTransferRecordLength = 47;
constexpr int AccountsLinkRecordCount = 127; // 3 headers, 4 PAYE entries, 120 employees
constexpr int ChequeRecordsPerMonth = 121;
constexpr int ChequeRecordCount = 12 * ChequeRecordsPerMonth;

// Markers of payacc.dat entries.
constexpr char EntryDefined = static_cast<char>(100);
constexpr char RegistrarEntryDefined = static_cast<char>(200);
constexpr char EntrySwitchedOff = static_cast<char>(10);
constexpr int LinkOn = 2;

struct AccountsCodeHeader {
    store::FixedText<48> AccountName;
    std::int16_t IdentifierB = 0;
    std::int32_t CodeCount = 0;
    std::int32_t IdentifierA = 0;
};
struct AccountsCodeRecord {
    store::FixedText<50> Name;
    std::int32_t Number = 0;
    std::int32_t MainCode = 0;
};
struct AccountsTransferRecord {
    store::FixedText<25> Text;
    store::FixedText<10> DateOrCheque;
    std::int32_t Amount = 0;
    store::FixedText<1> Flag1;
    store::FixedText<1> Flag2;
    std::int32_t Code = 0;
    store::FixedText<1> Flag3;
    store::FixedText<1> OneLodgement;
};
const store::Layout& AccountsCodeHeaderLayout();
const store::Layout& AccountsCodeRecordLayout();
const store::Layout& AccountsTransferRecordLayout();

// paycodes.gpa as the payroll reads it. A missing file reads as an empty account (identifiers 0,
// no codes); only the code records the file really holds are taken, whatever its count says.
struct AccountsCodeFile {
    AccountsCodeHeader Header;
    std::vector<AccountsCodeRecord> Codes; // file order
};
AccountsCodeFile ReadAccountsCodeFile(const platform::Folder& folder, const std::string& name);
// The same from the file's bytes (empty: no file). No account's file comes near the limit.
inline constexpr std::uintmax_t MaxAccountsCodeFileBytes = 8u << 20;
AccountsCodeFile ReadAccountsCodeBytes(const std::string& bytes);
inline constexpr const char* AccountsCodeFileName = "paycodes.gpa";

// The account's name: cut before its first Chr(0) unless that is its first character, trimmed.
std::string AccountNameOf(const AccountsCodeHeader& header);
// Main codes (their number equals their main code) and the subcodes of one main code, in file order.
std::vector<AccountsCodeRecord> MainCodes(const AccountsCodeFile& file);
std::vector<AccountsCodeRecord> SubcodesOf(const AccountsCodeFile& file, std::int32_t mainCode);

// The whole of payacc.dat: records 1..3 and the entries of records 4..127 (PAYE 1..4, employees).
struct AccountsLinkFile {
    std::array<store::AccountsLinkHeader, 3> Headers{};
    std::array<store::AccountsLinkRecord, AccountsLinkRecordCount - 3> Entries{};

    store::AccountsLinkRecord& Record(int n) { return Entries[static_cast<std::size_t>(n - 4)]; } // n 4..127
    const store::AccountsLinkRecord& Record(int n) const { return Entries[static_cast<std::size_t>(n - 4)]; }
    store::AccountsLinkRecord& Employee(int e) { return Record(e + 7); }
    const store::AccountsLinkRecord& Employee(int e) const { return Record(e + 7); }
    int LinkState() const { return Headers[0].Value1; }
    int PayeEntryCount() const { return Headers[2].Value1; }
};
// A missing file or missing records read as zero bytes (no link, nothing defined).
AccountsLinkFile ReadAccountsLinkFile(const store::DataSet& data);
// Writes all 127 records through a temporary file renamed into place. Throws platform::FileError.
void WriteAccountsLinkFile(const store::DataSet& data, const AccountsLinkFile& file);

// Identifier A is a 4-byte number of the accounts program, record 2 of payacc.dat has 2 bytes for it:
// the first number keeps its low 16 bits (two's complement, so any value from −32768 to 32767 is
// stored as itself) and the spare bytes keep the whole value after a marker. A record with the
// marker matches on the whole value; one without it (written before) on the low 16 bits.
void StoreLinkIdentifiers(store::AccountsLinkHeader& header, std::int32_t identifierA,
                          std::int16_t identifierB);
bool LinkIdentifiersMatch(const store::AccountsLinkHeader& header, std::int32_t identifierA,
                          std::int16_t identifierB);

// An entry's marker says it is defined for the transfer: Chr(100) (or Chr(200), registrars' PAYE).
bool EntryIsDefined(const store::AccountsLinkRecord& entry);

// The cheque numbers of the data set, payref.dat, all 1452 records (missing ones blank).
struct ChequeFile {
    std::vector<store::FixedText<8>> Numbers = std::vector<store::FixedText<8>>(ChequeRecordCount);
    // Employee e (1..120) in tax month m, or the month's PAYE payment (e = 121).
    store::FixedText<8>& At(int employee, int month);
    const store::FixedText<8>& At(int employee, int month) const;
};
ChequeFile ReadChequeFile(const store::DataSet& data);
void WriteChequeFile(const store::DataSet& data, const ChequeFile& file);

// The bytes of one record by its layout.
template <class R> std::string EncodeRecord(const R& record, const store::Layout& layout) {
    std::string bytes(static_cast<std::size_t>(layout.Length()), '\0');
    layout.Encode(&record, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

} // namespace accounts
