/*
 * Splits a bank file into items and picks the name, account, sort code and amount of each payment
 * out of them. ReadBankFile fetches the text, BankFileItems cuts it at commas and line ends, and
 * ReadBankFileText walks the items by format, using column positions for fixed records, tags for
 * format 5 and a fixed count of items for the comma-separated ones. Those positions and counts
 * mirror what BankFileText writes. Problems come back as a status, with the entries left empty.
 */
#include "views/BankFileReader.h"

#include <iterator>
#include <optional>

#include "common/NumberText.h"
#include "platform/Folder.h"
#include "store/FixedText.h"

namespace views {

namespace {

// Characters `from`..`to` (1-based), as much of them as the text holds.
std::string Mid(const std::string& s, std::size_t from, std::size_t to) {
    // Mid("123456", 3, 4) is "34". The test is needed because substr throws when it starts beyond
    // the end, which a short line would otherwise cause.
    if (from > s.size()) return {};
    return s.substr(from - 1, to - from + 1);
}

// Drops a tag such as "S01:" from a format 5 line; a line with nothing after its tag gives an
// empty text.
std::string After4(const std::string& s) {
    return s.size() > 4 ? s.substr(4) : std::string();
}

// With zeros put in front by the caller it fills to a width: "00000000" and "123" give "00000123".
std::string LastOf(const std::string& s, std::size_t n) {
    return s.size() > n ? s.substr(s.size() - n) : s;
}

// A search backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Formats 1, 4, 8 and 10: the 100-character payment record.
BankFileEntry FixedEntry(const std::string& item) {
    // The amount is eleven digits of pence, split before the last two: "00000123456" becomes
    // "000001234.56", read as 1234.56.
    return {store::Trim(Mid(item, 83, 100)), store::Trim(LastOf("00000000" + Mid(item, 7, 14), 8)),
            DashedSortCode(Mid(item, 1, 6)),
            common::LeadingValue(Mid(item, 36, 44) + "." + Mid(item, 45, 46))};
}

// Format 2, by the columns BankFileText writes; the amount is 13 digits of pounds and 2 of pence.
BankFileEntry RoylineEntry(const std::string& item) {
    return {store::Trim(Mid(item, 53, 70)), LastOf("00000000" + Mid(item, 22, 29), 8),
            DashedSortCode(Mid(item, 16, 21)),
            common::LeadingValue(Mid(item, 30, 42) + "." + Mid(item, 43, 44))};
}

// Format 11, where the account has nine digits and the last eight are kept: "012345678" gives
// "12345678".
BankFileEntry RoylineWindowsEntry(const std::string& item) {
    return {store::Trim(Mid(item, 66, 83)), LastOf("000000000" + Mid(item, 51, 59), 8),
            DashedSortCode(Mid(item, 60, 65)),
            common::LeadingValue(Mid(item, 102, 114) + "." + Mid(item, 115, 116))};
}

// Item i (1-based) of a record.
struct Record {
    // Only refers to the list, so a Record must not outlive the items it was made from.
    const std::vector<std::string>& Items;
    std::size_t Start;
    // Does not check the range; the caller makes sure a whole record lies at Start.
    const std::string& operator()(std::size_t i) const { return Items[Start + i - 1]; }
};

// Picks by item number in the order name, account, sort code, amount. Formats that write the sort
// code without hyphens get them here, except 16, whose code stays bare.
BankFileEntry CsvEntry(int format, const Record& r) {
    switch (format) {
    case 3:
    case 7:
    case 9:
        return {r(1), r(4), DashedSortCode(r(3)), common::LeadingValue(r(5))};
    case 6:
        return {r(3), r(2), r(1), common::LeadingValue(r(4))};
    case 12:
        return {r(1), r(3), r(2), common::LeadingValue(r(4))};
    case 13:
        return {r(6), r(7), DashedSortCode(r(9)), common::LeadingValue(r(11))};
    case 14:
    case 17:
        return {r(2), r(3), r(1), common::LeadingValue(r(4))};
    case 15:
        return {r(1), r(3), DashedSortCode(r(2)), common::LeadingValue(r(4))};
    default: // 16
        return {r(33), r(31), r(25), common::LeadingValue(r(17))};
    }
}

// Must equal the number of items BankFileText writes for a payment, counting empty ones. Records
// are found by this count and not by line, so a wrong number would shift every record after the
// first.
std::size_t ItemsPerRecord(int format) {
    switch (format) {
    case 3:
    case 7:
    case 9:
        return 7;
    case 6:
    case 12:
    case 15:
        return 5;
    case 13:
        return 12;
    case 14:
    case 17:
        return 6;
    default:
        return 80;
    }
}

} // namespace

// "123456" gives "12-34-56". The hyphens are there even when digits are lacking: "1234" gives
// "12-34-" and an empty text "--".
std::string DashedSortCode(const std::string& s) {
    return Mid(s, 1, 2) + "-" + Mid(s, 3, 4) + "-" + Mid(s, 5, 6);
}

std::vector<std::string> BankFileItems(const std::string& text) {
    std::vector<std::string> items;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        // Line by line; an empty line holds no item.
        std::size_t end = text.find('\n', i);
        // A last line without a line end is still taken, and the next start then lies past the
        // text and ends the loop.
        if (end == std::string::npos) end = n;
        std::string line = text.substr(i, end - i);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        i = end + 1;
        if (line.empty()) continue;
        std::size_t p = 0;
        while (true) {
            // Blanks go before the test for a quote, so a quoted item may have blanks in front of
            // it.
            while (p < line.size() && line[p] == ' ')
                ++p;
            std::string item;
            if (p < line.size() && line[p] == '"') {
                // With no closing quote the item runs to the end of the line.
                const std::size_t close = line.find('"', p + 1);
                item = line.substr(p + 1, (close == std::string::npos ? line.size() : close) - p - 1);
                p = close == std::string::npos ? line.size() : close + 1;
                // Whatever stands between the closing quote and the next comma is dropped.
                const std::size_t comma = line.find(',', p);
                p = comma == std::string::npos ? line.size() : comma;
            } else {
                const std::size_t comma = line.find(',', p);
                item = store::Trim(line.substr(p, (comma == std::string::npos ? line.size() : comma) - p));
                p = comma == std::string::npos ? line.size() : comma;
            }
            items.push_back(item);
            // A line such as "a,b," gives three items, the last one empty; formats 6, 12 and 16
            // depend on this for their item counts.
            if (p >= line.size()) break;
            ++p; // past the comma; a comma at the line's end leaves one more (empty) item
        }
    }
    return items;
}

BankReadResult ReadBankFileText(const std::string& text, int format) {
    BankReadResult result;
    const auto items = BankFileItems(text);
    std::size_t i = 0;
    // Moves i just past the first item with this opening, ignoring whatever stands before it, and
    // reports false when there is none.
    auto skipTo = [&](const char* opening) {
        while (i < items.size() && !StartsWith(items[i], opening))
            ++i;
        if (i == items.size()) return false;
        ++i;
        return true;
    };
    switch (format) {
    case 1:
        if (!skipTo("UHL")) return {BankReadStatus::MissingOpening, {}};
        // The file always goes on past its opening record; ending there means it was cut short.
        if (i == items.size()) return {BankReadStatus::FaultyFile, {}};
        // Stops at the balancing record, so neither it nor the closing record is taken for a
        // payment. Reaching the end without one is accepted.
        for (; i < items.size() && Mid(items[i], 65, 70) != "CONTRA"; ++i)
            result.Entries.push_back(FixedEntry(items[i]));
        break;
    case 4:
    case 8:
    case 10:
        for (const auto& item : items)
            result.Entries.push_back(FixedEntry(item));
        break;
    case 2:
    case 11:
        if (!skipTo("1")) return {BankReadStatus::MissingOpening, {}};
        if (i == items.size()) return {BankReadStatus::FaultyFile, {}};
        // The closing line begins with "9" and payment lines with "3".
        for (; i < items.size() && !StartsWith(items[i], "9"); ++i)
            result.Entries.push_back(format == 2 ? RoylineEntry(items[i]) : RoylineWindowsEntry(items[i]));
        break;
    case 5:
        // "F05" is the last heading line before the payment blocks, so the next item must open a
        // block or be "$DE".
        if (!skipTo("F05")) return {BankReadStatus::MissingOpening, {}};
        while (true) {
            if (i >= items.size()) return {BankReadStatus::FaultyFile, {}};
            if (items[i] == "$DE") break;
            // The size is tested before the item six places on is looked at, so a block cut short
            // is reported as faulty.
            if (items[i] != "$LS" || i + 6 >= items.size() || items[i + 6] != "$LE")
                return {BankReadStatus::FaultyFile, {}};
            const std::string account = store::Trim(After4(items[i + 1]));
            result.Entries.push_back({store::Trim(After4(items[i + 3])),
                                      store::Trim(LastOf("00000000" + account, 8)),
                                      DashedSortCode(store::Trim(After4(items[i + 2]))),
                                      common::LeadingValue(After4(items[i + 4]))});
            i += 7;
        }
        break;
    case 3:
    case 6:
    case 7:
    case 9:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17: {
        const std::size_t per = ItemsPerRecord(format);
        if (format == 13) {
            if (items.size() < per) return {BankReadStatus::FaultyFile, {}};
            // The headings fill exactly one record's worth of items.
            i = per;
        }
        // Takes whole records only; with seven items a record, 14 items give two entries.
        for (; i + per <= items.size(); i += per)
            result.Entries.push_back(CsvEntry(format, Record{items, i}));
        // A record cut short is a fault in the formats that must end on a whole record.
        if (i < items.size() && (format == 6 || format == 12)) return {BankReadStatus::FaultyFile, {}};
        break;
    }
    default:
        break;
    }
    return result;
}

// Opens the folder first and then reads through it, so both ways of reading share one path; a
// folder that cannot be opened counts as no file.
BankReadResult ReadBankFile(const std::filesystem::path& path, int format) {
    std::optional<platform::Folder> folder;
    std::string name;
    try {
        const auto named = platform::AbsolutePath(path).lexically_normal();
        folder.emplace(platform::Folder::OpenChosen(named.parent_path()));
        name = named.filename().string();
    } catch (const platform::FileError&) {
        return {BankReadStatus::NoFile, {}};
    }
    return ReadBankFile(*folder, name, format);
}

BankReadResult ReadBankFile(const platform::Folder& folder, const std::string& name, int format) {
    // Read as a plain file only: a pipe or a device under the name is never waited on.
    std::string text;
    try {
        // The size limit goes with the request, and a refusal for size keeps its own status and
        // message for the operator.
        text = folder.Read(name, LargestBankFile);
    } catch (const platform::FileTooLargeError& e) {
        return {BankReadStatus::TooLarge, {}, e.what()};
    } catch (const platform::FileError&) {
        return {BankReadStatus::NoFile, {}};
    }
    return ReadBankFileText(text, format);
}

} // namespace views
