/*
 * Builds a delimited text file for a spreadsheet in memory and writes it out in one go.
 * DumpFileContents has two forms: a single line of computed totals, or an optional heading line,
 * the rows and an optional line of SUM formulas that leaves the adding to the spreadsheet. Text
 * goes through DumpText for quoting, while numbers and formulas go in bare, and Line joins the
 * fields.
 */
#include "pensions/DataDump.h"

#include <cmath>
#include <cstdio>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "platform/FileSystem.h"
#include "store/FixedText.h"
#include "store/OutputFile.h"

namespace pensions {

namespace {

// Pence as the printed summary shows them, so both forms of a layout give the same figure: a cell
// held in single precision (13.845 kept as 13.8449993) still shows 13.85.
std::string Amount(double value) {
    const std::string text = common::FixedText(common::RoundToPence(value), 2);
    // A tiny negative such as -0.004 can round to minus zero, which would otherwise show its sign.
    return text == "-0.00" ? "0.00" : text;
}

// The last field is followed by a space instead of a delimiter: a and b give "a,b " and a line
// end. Nothing is quoted here, so text must arrive quoted.
std::string Line(const std::vector<std::string>& fields, char delimiter) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += fields[i] + (i + 1 < fields.size() ? std::string(1, delimiter) : " ");
    return line + "\r\n";
}

std::string HeadingField(const DumpColumn& c) {
    if (c.BlankHeading) return "    ";
    std::string field;
    for (const auto& line : c.Headings)
        field += store::Trim(line.substr(0, 20)) + " ";
    // Commas and backspaces become spaces, so a heading holds no comma even inside its quotes.
    for (char& ch : field)
        if (ch == ',' || ch == '\b') ch = ' ';
    return field;
}

// Spreadsheet column n (1-based): A..Z, then AA, AB, ...
std::string ColumnLetters(int n) {
    std::string letters;
    // There is no zero digit, hence the n - 1: 28 gives B, then (28 - 1) / 26 = 1 gives A in
    // front, making AB.
    for (; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

} // namespace

std::string DumpText(const std::string& text) {
    std::string out = "\"";
    const std::string trimmed = store::Trim(text);
    // A leading apostrophe makes a spreadsheet take the cell as text, not as a formula. The
    // trimmed text is tested because callers pad with a space, which would hide the first
    // character.
    if (!trimmed.empty() && std::string("=+-@\t\r").find(trimmed.front()) != std::string::npos) out += '\'';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string DumpFileContents(const std::vector<DumpColumn>& columns, const std::vector<DumpRow>& rows,
                             const DumpOptions& o) {
    std::string out;
    std::vector<double> totals(columns.size(), 0.0);
    for (const auto& row : rows)
        for (std::size_t j = 0; j < columns.size(); ++j)
            if (columns[j].Totalled && !columns[j].Text && j < row.Values.size())
                totals[j] = common::RoundToPence(totals[j]) + common::RoundToPence(row.Values[j]);
    // The computed totals serve this form alone. It has no name field, even when names are asked
    // for.
    if (o.TotalsOnly) {
        std::vector<std::string> fields;
        for (std::size_t j = 0; j < columns.size(); ++j)
            fields.push_back(!columns[j].Totalled || columns[j].Text || common::UnderAPenny(totals[j])
                                 ? "No total"
                                 : Amount(totals[j]));
        return Line(fields, o.Delimiter);
    }
    if (o.Headings) {
        std::vector<std::string> fields;
        if (o.Names) fields.push_back(DumpText("Employee Names"));
        for (const auto& c : columns)
            fields.push_back(DumpText(HeadingField(c)));
        out += Line(fields, o.Delimiter);
    }
    for (const auto& row : rows) {
        std::vector<std::string> fields;
        if (o.Names) fields.push_back(DumpText(" " + store::Trim(row.Name) + " "));
        for (std::size_t j = 0; j < columns.size(); ++j) {
            // A row shorter than the columns is filled with 0, or with empty text, so later fields
            // keep their places.
            const double value = j < row.Values.size() ? row.Values[j] : 0;
            if (columns[j].Text)
                fields.push_back(DumpText(" " + store::Trim(j < row.Texts.size() ? row.Texts[j] : "") + " "));
            else if (columns[j].Count)
                fields.push_back(std::to_string(std::lround(value)));
            else
                fields.push_back(Amount(value));
        }
        out += Line(fields, o.Delimiter);
    }
    if (o.TotalsRow) {
        std::vector<std::string> fields;
        if (o.Names) fields.push_back(DumpText("TOTALS"));
        // The heading line takes spreadsheet row 1. With headings, names and three rows, the
        // second column becomes =SUM(C2:C4).
        const int first = o.Headings ? 2 : 1;
        const int last = first + static_cast<int>(rows.size()) - 1;
        for (std::size_t j = 0; j < columns.size(); ++j) {
            if (!columns[j].Totalled || columns[j].Text) {
                fields.push_back("");
            } else if (rows.empty()) {
                // No rows to sum: a formula would reach back over the heading line.
                fields.push_back("0.00");
            } else {
                const std::string letters = ColumnLetters(static_cast<int>(j) + (o.Names ? 2 : 1));
                fields.push_back("=SUM(" + letters + std::to_string(first) + ":" + letters +
                                 std::to_string(last) + ")");
            }
        }
        out += Line(fields, o.Delimiter);
    }
    return out;
}

// Turns a standard exception from the writing into false, so the caller learns that it failed but
// not why.
bool WriteDumpFile(const platform::Folder& data, const platform::Folder& folder, const std::string& name,
                   const std::string& contents) {
    try {
        store::WriteOutputFile(data, folder, name, contents);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace pensions
