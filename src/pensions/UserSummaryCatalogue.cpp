/*
 * Holds the built-in catalogue of summary columns, with their descriptions, headings and widths,
 * and decides how the figures of each column are treated over several months and in the totals. A
 * column's id is its position in the table counted from 1, and the id lists in the classifying
 * functions rest on those positions. The table is reshaped once into library entries, which serve
 * both as the text for a new userdef.dat and as the fallback when that file cannot be used.
 * Installing writes the file only where none exists; reading prefers the file and otherwise
 * returns the built-in entries.
 */
#include "pensions/UserSummaryCatalogue.h"

#include <cerrno>
#include <sys/stat.h>

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/ItemFile.h"

namespace pensions {

namespace {

// One row of the built-in table. The row does not carry its id, so inserting or moving a row
// renumbers those after it: KindOfColumn and TotalledColumn would then treat the wrong columns,
// and layouts that hold ids would show other figures. A row that falls out of use is best kept as
// a placeholder, as ids 39, 40, 44, 60 and 114 are.
struct Shipped {
    const char* Definition;
    // Unused lines are empty strings, not null, because ShippedSummaryCatalogue assigns all four
    // to the entry's heading. The layout's own heading lines hold at most 20 characters, so new
    // wording has to stay within that.
    const char* Heading[4];
    int Width;
};

// Widths are in the printout's half-millimetres less one: a column prints 2 x (width + 1) mm wide.
constexpr int MoneyFormat = 8;
// Prints 2 x (6 + 1) = 14 mm wide, against 18 mm for MoneyFormat, which also sets the width of the
// date and reference columns.
constexpr int Hours = 6;

// clang-format off
const Shipped Entries[SummaryColumnIdCount] = {
    {"Gross pay: salary, overtime, cash adjustments and relief pay of all posts", {"Gross", "pay", "", ""}, MoneyFormat},
    {"Overtime pay, approved and non-approved, of all posts", {"Overtime", "pay", "", ""}, MoneyFormat},
    {"Approved overtime hours of all posts", {"Approved", "overtime", "hours", ""}, Hours},
    {"Approved overtime rate of the post (one post and relief staff), last month", {"Approved", "overtime", "rate", ""}, Hours},
    {"Approved overtime pay of all posts", {"Approved", "overtime", "pay", ""}, MoneyFormat},
    {"Non-approved overtime hours of all posts", {"Non-appr.", "overtime", "hours", ""}, Hours},
    {"Non-approved overtime rate of the post (one post and relief staff), last month", {"Non-appr.", "overtime", "rate", ""}, Hours},
    {"Non-approved overtime pay of all posts", {"Non-appr.", "overtime", "pay", ""}, MoneyFormat},
    {"Cash adjustments of all posts", {"Cash", "adjust-", "ments", ""}, MoneyFormat},
    {"Relief payments of all posts", {"Relief", "pay", "", ""}, MoneyFormat},
    {"Car allowance", {"Car", "allowance", "", ""}, MoneyFormat},
    {"Car expenses", {"Car", "expenses", "", ""}, MoneyFormat},
    {"Car allowance less car expenses", {"Car allow.", "less", "expenses", ""}, MoneyFormat},
    {"Extra payments of the month", {"Extra", "payments", "", ""}, MoneyFormat},
    {"Extra deductions of the month", {"Extra", "deductions", "", ""}, MoneyFormat},
    {"SSP days", {"SSP", "days", "", ""}, 4},
    {"SSP paid", {"SSP", "paid", "", ""}, MoneyFormat},
    {"SSP recovered", {"SSP", "recovered", "", ""}, MoneyFormat},
    {"SMP, SPP and SAP paid", {"SMP SPP", "SAP", "paid", ""}, MoneyFormat},
    {"SMP, SPP and SAP recovered", {"SMP SPP", "SAP", "recovered", ""}, MoneyFormat},
    {"Gross pay (the same as entry 1)", {"Gross", "pay", "", ""}, MoneyFormat},
    {"Employee's NHS pension contributions", {"Employee", "pension", "", ""}, MoneyFormat},
    {"NHS added years contributions", {"Added", "years", "", ""}, MoneyFormat},
    {"NHS additional voluntary contributions", {"AVC", "", "", ""}, MoneyFormat},
    {"Employer's NHS pension contributions", {"Employer", "pension", "", ""}, MoneyFormat},
    {"Taxable pay of the month", {"Taxable", "pay", "", ""}, MoneyFormat},
    {"Tax code", {"Tax", "code", "", ""}, 5},
    {"Free pay to date, last month", {"Free pay", "to date", "", ""}, MoneyFormat},
    {"Taxable pay to date less free pay, last month", {"Taxable", "pay to", "date", ""}, MoneyFormat},
    {"Tax to date with previous employment, last month", {"Tax", "to date", "", ""}, MoneyFormat},
    {"Tax deducted", {"Tax", "deducted", "", ""}, MoneyFormat},
    {"Tax not deducted (overriding limit), last month", {"Tax not", "deducted", "", ""}, MoneyFormat},
    {"NIable pay", {"NIable", "pay", "", ""}, MoneyFormat},
    {"NI table letter", {"NI", "letter", "", ""}, 3},
    {"Total NIC, employee's and employer's", {"Total", "NIC", "", ""}, MoneyFormat},
    {"Total NIC (the same as entry 35)", {"Total", "NIC", "", ""}, MoneyFormat},
    {"Employee's NIC", {"Employee", "NIC", "", ""}, MoneyFormat},
    {"Employer's NIC", {"Employer", "NIC", "", ""}, MoneyFormat},
    {"Not used: always 0", {"(not", "used)", "", ""}, 4},
    {"Not used: always 0", {"(not", "used)", "", ""}, 4},
    {"Employee's NIC (the same as entry 37)", {"Employee", "NIC", "", ""}, MoneyFormat},
    {"Employer's NIC (the same as entry 38)", {"Employer", "NIC", "", ""}, MoneyFormat},
    {"Student loan deduction", {"Student", "loan", "", ""}, MoneyFormat},
    {"Not used: always 0", {"(not", "used)", "", ""}, 4},
    {"SSP paid less SSP recovered", {"SSP not", "recovered", "", ""}, MoneyFormat},
    {"NIC compensation on SMP, SPP and SAP", {"NIC", "compen-", "sation", ""}, MoneyFormat},
    {"SSP, SMP, SPP and SAP paid", {"Statutory", "pay", "paid", ""}, MoneyFormat},
    {"SMP, SPP and SAP recovered and SSP recovered", {"Statutory", "pay", "recovered", ""}, MoneyFormat},
    {"SMP, SPP and SAP recovered with the NIC compensation", {"SMP etc.", "recovered", "with comp.", ""}, MoneyFormat},
    {"All statutory pay recovered: SSP, SMP, SPP and SAP with the NIC compensation", {"All stat.", "pay", "recovered", ""}, MoneyFormat},
    {"Employee's pensionable pay after childcare vouchers", {"Employee", "pension-", "able pay", ""}, MoneyFormat},
    {"Employer's pensionable pay after childcare vouchers", {"Employer", "pension-", "able pay", ""}, MoneyFormat},
    {"Pensionable hours", {"Pension-", "able", "hours", ""}, Hours},
    {"Whole-time monthly hours", {"Whole-", "time", "hours", ""}, Hours},
    {"Payslip date", {"Payslip", "date", "", ""}, MoneyFormat},
    {"Gross pay to date, last month", {"Gross", "pay", "to date", ""}, MoneyFormat},
    {"Employee's pension to date, last month", {"Pension", "to date", "", ""}, MoneyFormat},
    {"SSP to date, last month", {"SSP", "to date", "", ""}, MoneyFormat},
    {"SMP, SPP and SAP to date, last month", {"SMP SPP", "SAP", "to date", ""}, MoneyFormat},
    {"Not used: always 0", {"(not", "used)", "", ""}, 4},
    {"Student loan to date, last month", {"Student", "loan", "to date", ""}, MoneyFormat},
    {"Net pay", {"Net", "pay", "", ""}, MoneyFormat},
    {"Number of payslips", {"Pay-", "slips", "", ""}, 3},
    {"Hours per week of the post, last month", {"Hours", "per", "week", ""}, 5},
    {"Rate per hour of the post, last month", {"Rate", "per", "hour", ""}, 5},
    {"Health authority number", {"HA", "number", "", ""}, MoneyFormat},
    {"Post title", {"Post", "title", "", ""}, 12},
    {"Post reference", {"Post", "ref.", "", ""}, MoneyFormat},
    {"Superannuation number", {"Super-", "annuation", "number", ""}, MoneyFormat},
    {"Salary item of the post: salary, approved overtime, cash adjustments and relief pay", {"Salary", "item", "", ""}, MoneyFormat},
    {"Salary item less relief pay", {"Salary", "item less", "relief", ""}, MoneyFormat},
    {"Salary item less approved overtime", {"Salary", "item less", "appr. OT", ""}, MoneyFormat},
    {"Salary item less relief pay and approved overtime", {"Salary", "less relief", "& appr. OT", ""}, MoneyFormat},
    {"Salary item less cash adjustments", {"Salary", "item less", "cash", ""}, MoneyFormat},
    {"Basic salary: salary item less relief pay, approved overtime and cash adjustments", {"Basic", "salary", "of post", ""}, MoneyFormat},
    {"Salary item less SSP, SMP, SPP and SAP paid", {"Salary", "less stat.", "pay paid", ""}, MoneyFormat},
    {"Salary item less all statutory pay recovered", {"Salary", "less stat.", "pay recov.", ""}, MoneyFormat},
    {"Relief pay of the post", {"Post", "relief", "pay", ""}, MoneyFormat},
    {"Approved overtime pay of the post", {"Post", "approved", "overtime", ""}, MoneyFormat},
    {"Approved overtime hours of the post", {"Post", "appr. OT", "hours", ""}, Hours},
    {"Cash adjustments of the post", {"Post", "cash", "adjustment", ""}, MoneyFormat},
    {"Relief pay and approved overtime of the post", {"Post", "relief and", "appr. OT", ""}, MoneyFormat},
    {"Relief pay and cash adjustments of the post", {"Post", "relief and", "cash", ""}, MoneyFormat},
    {"Approved overtime and cash adjustments of the post", {"Post", "appr. OT", "and cash", ""}, MoneyFormat},
    {"Relief pay, approved overtime and cash adjustments of the post", {"Post", "relief OT", "and cash", ""}, MoneyFormat},
    {"Employer's NIC on the salary item", {"Er NIC", "salary", "item", ""}, MoneyFormat},
    {"Employer's NIC on the salary item less relief pay", {"Er NIC", "item less", "relief", ""}, MoneyFormat},
    {"Employer's NIC on the salary item less approved overtime", {"Er NIC", "item less", "appr. OT", ""}, MoneyFormat},
    {"Employer's NIC on the salary item less relief pay and approved overtime", {"Er NIC", "less relief", "& appr. OT", ""}, MoneyFormat},
    {"Employer's NIC on the salary item less cash adjustments", {"Er NIC", "item less", "cash", ""}, MoneyFormat},
    {"Employer's NIC on the basic salary", {"Er NIC", "basic", "salary", ""}, MoneyFormat},
    {"Employer's NIC on the relief pay of the post", {"Er NIC", "on relief", "pay", ""}, MoneyFormat},
    {"Employer's NIC on the approved overtime of the post", {"Er NIC", "on appr.", "overtime", ""}, MoneyFormat},
    {"Employer's NIC on the cash adjustments of the post", {"Er NIC", "on cash", "", ""}, MoneyFormat},
    {"Employer's NIC on relief pay and approved overtime", {"Er NIC", "relief and", "appr. OT", ""}, MoneyFormat},
    {"Employer's NIC on relief pay and cash adjustments", {"Er NIC", "relief and", "cash", ""}, MoneyFormat},
    {"Employer's NIC on approved overtime and cash adjustments", {"Er NIC", "appr. OT", "and cash", ""}, MoneyFormat},
    {"Employer's NIC on relief pay, approved overtime and cash adjustments", {"Er NIC", "relief OT", "and cash", ""}, MoneyFormat},
    {"Employer's contracted-out NIC rebate", {"Er NIC", "contracted", "out rebate", ""}, MoneyFormat},
    {"Salary reimbursement percentage of the post, last month", {"Salary", "reimb.", "%", ""}, 5},
    {"Reimbursable salary item", {"Reimb.", "salary", "item", ""}, MoneyFormat},
    {"Reimbursable salary item less relief pay", {"Reimb.", "item less", "relief", ""}, MoneyFormat},
    {"Reimbursable salary item less approved overtime", {"Reimb.", "item less", "appr. OT", ""}, MoneyFormat},
    {"Reimbursable salary item less relief pay and approved overtime", {"Reimb.", "less relief", "& appr. OT", ""}, MoneyFormat},
    {"Reimbursable salary item less cash adjustments", {"Reimb.", "item less", "cash", ""}, MoneyFormat},
    {"Reimbursable basic salary", {"Reimb.", "basic", "salary", ""}, MoneyFormat},
    {"Employer's pension reimbursement percentage of the post, last month", {"Pension", "reimb.", "%", ""}, 5},
    {"Reimbursable employer's pension", {"Reimb.", "employer", "pension", ""}, MoneyFormat},
    {"Reimbursable employer's pension less that on non-approved overtime", {"Reimb.", "pension less", "non-appr.", ""}, MoneyFormat},
    {"Reimbursable employer's pension less that on overtime, relief pay and cash", {"Reimb.", "pension on", "basic", ""}, MoneyFormat},
    {"Reimbursable employer's pension on overtime, relief pay and cash", {"Reimb.", "pension on", "OT relief", "and cash"}, MoneyFormat},
    {"Reimbursable employer's pension on relief pay and overtime", {"Reimb.", "pension on", "relief", "and OT"}, MoneyFormat},
    {"Reimbursable employer's pension on cash adjustments", {"Reimb.", "pension on", "cash", ""}, MoneyFormat},
    {"Not used: always 0", {"(not", "used)", "", ""}, 4},
    {"A narrow column left blank to fill in by hand (no heading)", {"", "", "", ""}, 4},
    {"A column left blank to fill in by hand", {"Notes", "", "", ""}, 5},
    {"A column left blank to fill in by hand", {"Notes", "", "", ""}, 5},
    {"A narrow column left blank to fill in by hand", {"Notes", "", "", ""}, 4},
    {"Increment date", {"Increment", "date", "", ""}, MoneyFormat},
    {"Childcare vouchers", {"Childcare", "vouchers", "", ""}, MoneyFormat},
    {"Attachment of earnings deductions with their fees", {"Attach-", "ments", "", ""}, MoneyFormat},
};
// clang-format on

bool In(int id, std::initializer_list<int> ids) {
    // Whether id is in the list; the order of the ids does not matter, so the lists below are
    // sorted only for the reader.
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// Classifies by id alone, without looking at the catalogue file, so a practice that rewords an
// entry in userdef.dat does not change how its figures are treated. The range test comes first and
// makes id 0, an empty column, count as text. The text ids are codes, dates, titles, references
// and the columns left blank for handwriting, none of which can be added up.
SummaryColumnKind KindOfColumn(int id) {
    if (id < 1 || id > SummaryColumnIdCount || In(id, {27, 34, 55, 66, 67, 68, 69, 115, 116, 117, 118, 119}))
        return SummaryColumnKind::Text;
    // Figures that describe the state at the end of the period: to-date amounts, rates, weekly
    // hours and percentages. Adding them over the months would count earlier ones again: a to-date
    // amount of 100 after the first month and 200 after the second stands for 200, not 300. The
    // entries worded "last month" in the table all belong here, so a new one needs its id in this
    // list.
    if (In(id, {4, 7, 28, 29, 30, 32, 56, 57, 58, 59, 60, 61, 64, 65, 100, 107}))
        return SummaryColumnKind::LastValue;
    // The default for whatever neither list names, including the unused ids 39, 40, 44 and 114. A
    // new text or end-of-period column left out of the lists above would therefore be summed
    // without any warning.
    return SummaryColumnKind::Summed;
}

// Tells whether a column gets a total over the rows, which is a separate question from how its
// months combine.
bool TotalledColumn(int id) {
    const auto kind = KindOfColumn(id);
    // Hours per week (64) and rate per hour (65) are taken from the last month yet still totalled.
    // The other end-of-period columns are not: id 100, a percentage, is LastValue and gives false,
    // while id 1, gross pay, is Summed and gives true.
    return kind == SummaryColumnKind::Summed || id == 64 || id == 65;
}

// Returns a reference to one shared list that lives as long as the program, so callers may keep
// the reference but must copy the list if they want to change it.
const std::vector<setup::LibraryEntry>& ShippedSummaryCatalogue() {
    // Built by the lambda on the first call only; the language guarantees that this happens once
    // even when several threads arrive together.
    static const std::vector<setup::LibraryEntry> entries = [] {
        // One slot more than there are ids, so that an id indexes the list directly. Slot 0 stays
        // a default entry and describes no column.
        std::vector<setup::LibraryEntry> out(SummaryColumnIdCount + 1);
        for (int id = 1; id <= SummaryColumnIdCount; ++id) {
            // The table counts from 0 and the list from 1: id 27, the tax code, is Entries[26] and
            // goes to out[27].
            const Shipped& s = Entries[id - 1];
            auto& e = out[static_cast<std::size_t>(id)];
            e.Definition = s.Definition;
            // Makes the definition exactly 80 characters: a shorter one is padded with spaces, so
            // "Tax code" gains 72, and a longer one is cut.
            e.Definition.resize(80, ' ');
            for (int k = 0; k < 4; ++k)
                e.Heading[static_cast<std::size_t>(k)] = s.Heading[k];
            e.Width = s.Width;
        }
        return out;
    }();
    return entries;
}

// Builds the whole text in memory and touches no file; InstallSummaryCatalogue is what stores it.
// The records run in id order from 1, leaving out the empty slot 0.
std::string SummaryCatalogueFileText() {
    store::ItemWriter out(store::ItemWriter::Style::Quoted);
    const auto& entries = ShippedSummaryCatalogue();
    for (int id = 1; id <= SummaryColumnIdCount; ++id) {
        const auto& e = entries[static_cast<std::size_t>(id)];
        out.Int(id);
        // Taken from the table rather than from e, whose definition has already been brought to 80
        // characters, so the file carries the wording without padding.
        out.Text(std::string(Entries[id - 1].Definition));
        for (const auto& line : e.Heading)
            out.Text(line);
        out.Int(e.Width);
        // Closes the record with an empty item, which makes eight in each: the id, the definition,
        // four heading lines, the width and this one. A change to their number or order changes
        // the layout of userdef.dat.
        out.Text("");
    }
    return out.Contents();
}

// Never lets a standard exception out: whatever goes wrong, the caller gets a complete catalogue,
// returned as its own copy. The fallback is silent, so a damaged file shows up only as built-in
// wording and widths.
std::vector<setup::LibraryEntry> ReadSummaryCatalogue(const platform::Folder& data) {
    try {
        struct stat st {};
        // Any failure to look at the file leads to the built-in entries, whatever the reason;
        // InstallSummaryCatalogue, which might overwrite something, does tell the reasons apart.
        if (data.Stat(data.Find("userdef.dat"), st) != 0) return ShippedSummaryCatalogue();
        return setup::ReadSummaryLibrary(data);
    } catch (const std::exception&) {
        return ShippedSummaryCatalogue();
    }
}

// True means that nothing went wrong, not that a file was written: it is also the answer when a
// file already stands or cannot be examined. Calling it again is harmless, because a file written
// by the first call stops the second.
bool InstallSummaryCatalogue(const platform::Folder& data) {
    try {
        const std::string name = data.Find("userdef.dat");
        // Only where none stands: one that cannot even be looked at is the practice's, left as it is.
        struct stat st {};
        // errno has a meaning only after a failed Stat, so it is read second and with no other
        // call in between that could change it. A failure such as EACCES returns true here and
        // leaves the file alone; only ENOENT goes on to the write.
        if (data.Stat(name, st) == 0 || errno != ENOENT) return true;
        data.WriteWhole(name, SummaryCatalogueFileText());
        return true;
    } catch (const std::exception&) {
        // The failure is reported without its reason. The program can still go on, since
        // ReadSummaryCatalogue supplies the built-in entries when there is no file.
        return false;
    }
}

} // namespace pensions
