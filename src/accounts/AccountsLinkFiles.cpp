/*
 * Turns the fixed-length record files of the accounts link into structs and back. Each read takes
 * a file's bytes in one piece, cuts them at record offsets and decodes each piece through a
 * store::Layout. Each write encodes the records in file order into one string and replaces the
 * file with it. Changing one record of the link or cheque file therefore means reading the whole
 * file, altering the struct and writing it all back. The link identifiers and the cheque index
 * have their own packing rules, which their readers and writers must share.
 */
#include "accounts/AccountsLinkFiles.h"

#include <algorithm>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/FolderRead.h"
#include "store/Layout.h"

namespace accounts {

using store::LayoutBuilder;

namespace {

// Far above any real code file (a few hundred codes); a larger file is damage, not data.
constexpr char FullIdentifierMarker = 'L';

// Copies what the file holds at the offset into a zeroed buffer, so a record cut short or past the
// end decodes with zero bytes for its missing part. A 58-byte record at offset 58 of a 100-byte
// file gets 42 real bytes and 16 zeros.
template <class R> R Decode(const store::Layout& layout, const std::string& bytes, std::size_t offset) {
    std::vector<unsigned char> buf(static_cast<std::size_t>(layout.Length()), 0);
    if (offset < bytes.size())
        std::memcpy(buf.data(), bytes.data() + offset, std::min(buf.size(), bytes.size() - offset));
    R r;
    layout.Decode(buf.data(), &r);
    return r;
}

} // namespace

const store::Layout& AccountsCodeHeaderLayout() {
    using R = AccountsCodeHeader;
    static const store::Layout layout = [] {
        LayoutBuilder<R> b;
        // The fields are packed in this order: 48 + 2 + 4 + 4 = 58 bytes, the same as a code
        // record, so the header occupies exactly record 0 of the file.
        b.Field("AccountName", &R::AccountName)
            .Field("IdentifierB", &R::IdentifierB)
            .Field("CodeCount", &R::CodeCount)
            .Field("IdentifierA", &R::IdentifierA);
        return store::Layout("AccountsCodeHeader", b.fields);
    }();
    return layout;
}

const store::Layout& AccountsCodeRecordLayout() {
    using R = AccountsCodeRecord;
    static const store::Layout layout = [] {
        LayoutBuilder<R> b;
        b.Field("Name", &R::Name).Field("Number", &R::Number).Field("MainCode", &R::MainCode);
        return store::Layout("AccountsCodeRecord", b.fields);
    }();
    return layout;
}

const store::Layout& AccountsTransferRecordLayout() {
    using R = AccountsTransferRecord;
    static const store::Layout layout = [] {
        LayoutBuilder<R> b;
        // 25 + 10 + 4 + 1 + 1 + 4 + 1 + 1 makes the 47 bytes of AccountsTransferRecordLength; a
        // changed field must keep that sum.
        b.Field("Text", &R::Text)
            .Field("DateOrCheque", &R::DateOrCheque)
            .Field("Amount", &R::Amount)
            .Field("Flag1", &R::Flag1)
            .Field("Flag2", &R::Flag2)
            .Field("Code", &R::Code)
            .Field("Flag3", &R::Flag3)
            .Field("OneLodgement", &R::OneLodgement);
        return store::Layout("AccountsTransferRecord", b.fields);
    }();
    return layout;
}

AccountsCodeFile ReadAccountsCodeFile(const platform::Folder& folder, const std::string& name) {
    return ReadAccountsCodeBytes(platform::ReadFileIfThere(folder, name, MaxAccountsCodeFileBytes));
}

AccountsCodeFile ReadAccountsCodeBytes(const std::string& bytes) {
    AccountsCodeFile file;
    file.Header = Decode<AccountsCodeHeader>(AccountsCodeHeaderLayout(), bytes, 0);
    // One record is taken off for the header, so an empty file gives −1. The inner max lifts that
    // to 0, because std::clamp needs its upper bound not below its lower. A file of 290 bytes
    // holds 4 codes: a CodeCount of 10 becomes 4, and one of −3 becomes 0.
    const auto held = static_cast<std::int64_t>(bytes.size() / AccountsCodeRecordLength) - 1;
    const std::int64_t count =
        std::clamp<std::int64_t>(file.Header.CodeCount, 0, std::max<std::int64_t>(held, 0));
    for (std::int64_t i = 1; i <= count; ++i)
        file.Codes.push_back(Decode<AccountsCodeRecord>(
            AccountsCodeRecordLayout(), bytes, static_cast<std::size_t>(i) * AccountsCodeRecordLength));
    return file;
}

std::string AccountNameOf(const AccountsCodeHeader& header) {
    std::string name = header.AccountName.Str();
    const auto zero = name.find('\0');
    if (zero != std::string::npos && zero > 0) name.resize(zero);
    return store::Trim(name);
}

std::vector<AccountsCodeRecord> MainCodes(const AccountsCodeFile& file) {
    std::vector<AccountsCodeRecord> out;
    for (const auto& c : file.Codes)
        if (c.Number == c.MainCode) out.push_back(c);
    return out;
}

// The main code's own record carries its number in both fields and is left out here. With 100/100
// and 101/100 as number/main code, MainCodes gives the first and SubcodesOf(100) the second.
std::vector<AccountsCodeRecord> SubcodesOf(const AccountsCodeFile& file, std::int32_t mainCode) {
    std::vector<AccountsCodeRecord> out;
    for (const auto& c : file.Codes)
        if (c.MainCode == mainCode && c.Number != mainCode) out.push_back(c);
    return out;
}

AccountsLinkFile ReadAccountsLinkFile(const store::DataSet& data) {
    const std::string bytes =
        platform::ReadFileIfThere(data.Handle(), data.Name("PayAcc.dat"),
                                  AccountsLinkRecordCount * store::AccountsLinkRecordLength * 2);
    AccountsLinkFile file;
    for (int n = 1; n <= AccountsLinkRecordCount; ++n) {
        // Offsets assume one length for headers and entries alike. The writer simply joins the
        // encoded records, so both layouts must stay at AccountsLinkRecordLength or later records
        // would shift.
        const auto offset = static_cast<std::size_t>((n - 1) * store::AccountsLinkRecordLength);
        if (n <= 3)
            file.Headers[static_cast<std::size_t>(n - 1)] =
                Decode<store::AccountsLinkHeader>(store::AccountsLinkHeaderLayout(), bytes, offset);
        else
            file.Record(n) =
                Decode<store::AccountsLinkRecord>(store::AccountsLinkRecordLayout(), bytes, offset);
    }
    return file;
}

// Every record is replaced, so the struct should come from ReadAccountsLinkFile unless the other
// records are meant to be reset.
void WriteAccountsLinkFile(const store::DataSet& data, const AccountsLinkFile& file) {
    std::string bytes;
    for (const auto& h : file.Headers)
        bytes += EncodeRecord(h, store::AccountsLinkHeaderLayout());
    for (const auto& e : file.Entries)
        bytes += EncodeRecord(e, store::AccountsLinkRecordLayout());
    data.Handle().WriteWhole(data.Name("PayAcc.dat"), bytes);
}

void StoreLinkIdentifiers(store::AccountsLinkHeader& header, std::int32_t identifierA,
                          std::int16_t identifierB) {
    // Shifts and masks work on the unsigned form to keep negative identifiers well defined. For
    // 70000 (0x00011170), Value1 becomes 4464 and the spare bytes after the marker 70 11 01 00 in
    // hex, lowest byte first.
    const auto bits = static_cast<std::uint32_t>(identifierA);
    header.Value1 = static_cast<std::int16_t>(static_cast<std::uint16_t>(bits & 0xFFFFu));
    header.Value2 = identifierB;
    // Blanking comes first, since it would otherwise wipe the marker and the four bytes.
    header.Spare.Blank();
    header.Spare[0] = FullIdentifierMarker;
    for (int i = 0; i < 4; ++i)
        header.Spare[static_cast<std::size_t>(1 + i)] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
}

bool LinkIdentifiersMatch(const store::AccountsLinkHeader& header, std::int32_t identifierA,
                          std::int16_t identifierB) {
    if (header.Value2 != identifierB) return false;
    const auto bits = static_cast<std::uint32_t>(identifierA);
    if (header.Spare[0] == FullIdentifierMarker) {
        std::uint32_t stored = 0;
        // Each byte goes through unsigned char; where char is signed, a byte of 0x80 or more would
        // otherwise extend its sign into the higher bits and spoil the comparison.
        for (int i = 0; i < 4; ++i)
            stored |= static_cast<std::uint32_t>(
                          static_cast<unsigned char>(header.Spare[static_cast<std::size_t>(1 + i)]))
                      << (8 * i);
        return stored == bits;
    }
    // Without the marker 70000 and 4464 cannot be told apart. Both sides are compared unsigned
    // because Value1 may be negative: 40000 is stored there as −25536.
    return static_cast<std::uint16_t>(header.Value1) == static_cast<std::uint16_t>(bits & 0xFFFFu);
}

bool EntryIsDefined(const store::AccountsLinkRecord& entry) {
    return entry.InUse[0] == EntryDefined;
}

// Records run month by month, 121 to a month with the PAYE payment last. Employee 5 in month 2 is
// record 126, index 125; the payment of month 12 is record 1452, index 1451. The bounds check
// covers only the whole array: employee 122 in month 1 would reach employee 1 of month 2 without
// an exception.
store::FixedText<8>& ChequeFile::At(int employee, int month) {
    const int n = employee == ChequeRecordsPerMonth ? month * ChequeRecordsPerMonth
                                                    : (month - 1) * ChequeRecordsPerMonth + employee;
    return Numbers.at(static_cast<std::size_t>(n - 1));
}
const store::FixedText<8>& ChequeFile::At(int employee, int month) const {
    // The cast only shares the index calculation; nothing is modified, and the caller still gets a
    // const reference.
    return const_cast<ChequeFile*>(this)->At(employee, month);
}

ChequeFile ReadChequeFile(const store::DataSet& data) {
    const std::string bytes =
        platform::ReadFileIfThere(data.Handle(), data.Name("Payref.dat"), ChequeRecordCount * 8 * 2);
    ChequeFile file;
    // Stops where the file's bytes end, leaving later numbers at their default.
    for (std::size_t i = 0; i < file.Numbers.size() && i * 8 < bytes.size(); ++i) {
        // Kept byte for byte: a record never written holds zero bytes, which read as a blank number.
        file.Numbers[i] =
            Decode<store::ChequeNumberRecord>(store::ChequeNumberLayout(), bytes, i * 8).ChequeNumber;
    }
    return file;
}

void WriteChequeFile(const store::DataSet& data, const ChequeFile& file) {
    std::string bytes;
    bytes.reserve(file.Numbers.size() * 8);
    // Relies on Str() giving all 8 bytes of a number, padding included; a shorter text would move
    // every later record.
    for (const auto& n : file.Numbers)
        bytes += n.Str();
    data.Handle().WriteWhole(data.Name("Payref.dat"), bytes);
}

} // namespace accounts
