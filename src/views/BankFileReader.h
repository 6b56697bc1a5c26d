#pragma once
// Reads a bank payment file back, one entry per payment, so the operator can see what the bank will
// receive and the writer can check what it wrote.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Folder.h"
#include "store/Records.h"

namespace views {

// A bank file at its largest: a payment for every employee in the format of most lines a payment (six),
// its opening and closing lines, no line near 512 bytes. A larger file is no bank file, refused unread.
inline constexpr std::uintmax_t LargestBankFile = (store::MaxEmployees * 6 + 16) * 512;

struct BankFileEntry {
    std::string AccountName;
    std::string AccountNumber;
    std::string SortCode; // as printed
    double Amount = 0;    // pounds
};

enum class BankReadStatus {
    Read,           // entries (possibly none)
    NoFile,         // the file cannot be opened
    FaultyFile,     // a failed read or a malformed tagged record
    MissingOpening, // the record that opens the entries is missing
    TooLarge,       // larger than any bank file can be: not read
};

struct BankReadResult {
    BankReadStatus Status = BankReadStatus::Read;
    std::vector<BankFileEntry> Entries;
    std::string Refusal; // TooLarge: why, naming the file
};

// The six digits of a sort code as three pairs joined by hyphens (what there is of them).
std::string DashedSortCode(const std::string& sortCode);

// The items of a file: an item ends at a comma or a line end; a quoted item keeps its commas and
// loses its quotes; blanks around an unquoted item are dropped.
std::vector<std::string> BankFileItems(const std::string& text);

BankReadResult ReadBankFileText(const std::string& text, int format);
BankReadResult ReadBankFile(const std::filesystem::path& path, int format);
// The file `name` in a folder already open (the file just written, read back through the folder it was
// written in).
BankReadResult ReadBankFile(const platform::Folder& folder, const std::string& name, int format);

} // namespace views
