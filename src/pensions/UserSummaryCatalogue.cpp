#include "pensions/UserSummaryCatalogue.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "store/ItemFile.h"

namespace pensions {

namespace {

struct Shipped {
    const char* Definition;
    const char* Heading[4];
    int Width;
};

// Widths are in the printout's half-millimetres less one: a column prints 2 x (width + 1) mm wide.
constexpr int Money = 8;
constexpr int Hours = 6;

// clang-format off
const Shipped Entries[SummaryColumnIdCount] = {
    {"Gross pay: salary, overtime, cash adjustments and relief pay of all posts", {"Gross", "pay", "", ""}, Money},
    {"Overtime pay, approved and non-approved, of all posts", {"Overtime", "pay", "", ""}, Money},
    {"Approved overtime hours of all posts", {"Approved", "overtime", "hours", ""}, Hours},
    {"Approved overtime rate of the post (one post and relief staff), last month", {"Approved", "overtime", "rate", ""}, Hours},
    {"Approved overtime pay of all posts", {"Approved", "overtime", "pay", ""}, Money},
    {"Non-approved overtime hours of all posts", {"Non-appr.", "overtime", "hours", ""}, Hours},
    {"Non-approved overtime rate of the post (one post and relief staff), last month", {"Non-appr.", "overtime", "rate", ""}, Hours},
    {"Non-approved overtime pay of all posts", {"Non-appr.", "overtime", "pay", ""}, Money},
    {"Cash adjustments of all posts", {"Cash", "adjust-", "ments", ""}, Money},
    {"Relief payments of all posts", {"Relief", "pay", "", ""}, Money},
    {"Car allowance", {"Car", "allowance", "", ""}, Money},
    {"Car expenses", {"Car", "expenses", "", ""}, Money},
    {"Car allowance less car expenses", {"Car allow.", "less", "expenses", ""}, Money},
    {"Extra payments of the month", {"Extra", "payments", "", ""}, Money},
    {"Extra deductions of the month", {"Extra", "deductions", "", ""}, Money},
    {"SSP days", {"SSP", "days", "", ""}, 4},
    {"SSP paid", {"SSP", "paid", "", ""}, Money},
    {"SSP recovered", {"SSP", "recovered", "", ""}, Money},
    {"SMP, SPP and SAP paid", {"SMP SPP", "SAP", "paid", ""}, Money},
    {"SMP, SPP and SAP recovered", {"SMP SPP", "SAP", "recovered", ""}, Money},
    {"Gross pay (the same as entry 1)", {"Gross", "pay", "", ""}, Money},
    {"Employee's NHS pension contributions", {"Employee", "pension", "", ""}, Money},
    {"NHS added years contributions", {"Added", "years", "", ""}, Money},
    {"NHS additional voluntary contributions", {"AVC", "", "", ""}, Money},
    {"Employer's NHS pension contributions", {"Employer", "pension", "", ""}, Money},
    {"Taxable pay of the month", {"Taxable", "pay", "", ""}, Money},
    {"Tax code", {"Tax", "code", "", ""}, 5},
    {"Free pay to date, last month", {"Free pay", "to date", "", ""}, Money},
    {"Taxable pay to date less free pay, last month", {"Taxable", "pay to", "date", ""}, Money},
    {"Tax to date with previous employment, last month", {"Tax", "to date", "", ""}, Money},
    {"Tax deducted", {"Tax", "deducted", "", ""}, Money},
    {"Tax not deducted (overriding limit), last month", {"Tax not", "deducted", "", ""}, Money},
    {"NIable pay", {"NIable", "pay", "", ""}, Money},
    {"NI table letter", {"NI", "letter", "", ""}, 3},
    {"Total NIC, employee's and employer's", {"Total", "NIC", "", ""}, Money},
    {"Total NIC (the same as entry 35)", {"Total", "NIC", "", ""}, Money},
    {"Employee's NIC", {"Employee", "NIC", "", ""}, Money},
    {"Employer's NIC", {"Employer", "NIC", "", ""}, Money},
    {"Not used: always 0", {"(not", "used)", "", ""}, 4},
    {"Not used: always 0", {"(not", "used)", "", ""}, 4},
    {"Employee's NIC (the same as entry 37)", {"Employee", "NIC", "", ""}, Money},
    {"Employer's NIC (the same as entry 38)", {"Employer", "NIC", "", ""}, Money},
    {"Student loan deduction", {"Student", "loan", "", ""}, Money},
    {"Not used: always 0", {"(not", "used)", "", ""}, 4},
    {"SSP paid less SSP recovered", {"SSP not", "recovered", "", ""}, Money},
    {"NIC compensation on SMP, SPP and SAP", {"NIC", "compen-", "sation", ""}, Money},
    {"SSP, SMP, SPP and SAP paid", {"Statutory", "pay", "paid", ""}, Money},
    {"SMP, SPP and SAP recovered and SSP recovered", {"Statutory", "pay", "recovered", ""}, Money},
    {"SMP, SPP and SAP recovered with the NIC compensation", {"SMP etc.", "recovered", "with comp.", ""}, Money},
    {"All statutory pay recovered: SSP, SMP, SPP and SAP with the NIC compensation", {"All stat.", "pay", "recovered", ""}, Money},
    {"Employee's pensionable pay after childcare vouchers", {"Employee", "pension-", "able pay", ""}, Money},
    {"Employer's pensionable pay after childcare vouchers", {"Employer", "pension-", "able pay", ""}, Money},
    {"Pensionable hours", {"Pension-", "able", "hours", ""}, Hours},
    {"Whole-time monthly hours", {"Whole-", "time", "hours", ""}, Hours},
    {"Payslip date", {"Payslip", "date", "", ""}, Money},
    {"Gross pay to date, last month", {"Gross", "pay", "to date", ""}, Money},
    {"Employee's pension to date, last month", {"Pension", "to date", "", ""}, Money},
    {"SSP to date, last month", {"SSP", "to date", "", ""}, Money},
    {"SMP, SPP and SAP to date, last month", {"SMP SPP", "SAP", "to date", ""}, Money},
    {"Not used: always 0", {"(not", "used)", "", ""}, 4},
    {"Student loan to date, last month", {"Student", "loan", "to date", ""}, Money},
    {"Net pay", {"Net", "pay", "", ""}, Money},
    {"Number of payslips", {"Pay-", "slips", "", ""}, 3},
    {"Hours per week of the post, last month", {"Hours", "per", "week", ""}, 5},
    {"Rate per hour of the post, last month", {"Rate", "per", "hour", ""}, 5},
    {"Health authority number", {"HA", "number", "", ""}, Money},
    {"Post title", {"Post", "title", "", ""}, 12},
    {"Post reference", {"Post", "ref.", "", ""}, Money},
    {"Superannuation number", {"Super-", "annuation", "number", ""}, Money},
    {"Salary item of the post: salary, approved overtime, cash adjustments and relief pay", {"Salary", "item", "", ""}, Money},
    {"Salary item less relief pay", {"Salary", "item less", "relief", ""}, Money},
    {"Salary item less approved overtime", {"Salary", "item less", "appr. OT", ""}, Money},
    {"Salary item less relief pay and approved overtime", {"Salary", "less relief", "& appr. OT", ""}, Money},
    {"Salary item less cash adjustments", {"Salary", "item less", "cash", ""}, Money},
    {"Basic salary: salary item less relief pay, approved overtime and cash adjustments", {"Basic", "salary", "of post", ""}, Money},
    {"Salary item less SSP, SMP, SPP and SAP paid", {"Salary", "less stat.", "pay paid", ""}, Money},
    {"Salary item less all statutory pay recovered", {"Salary", "less stat.", "pay recov.", ""}, Money},
    {"Relief pay of the post", {"Post", "relief", "pay", ""}, Money},
    {"Approved overtime pay of the post", {"Post", "approved", "overtime", ""}, Money},
    {"Approved overtime hours of the post", {"Post", "appr. OT", "hours", ""}, Hours},
    {"Cash adjustments of the post", {"Post", "cash", "adjustment", ""}, Money},
    {"Relief pay and approved overtime of the post", {"Post", "relief and", "appr. OT", ""}, Money},
    {"Relief pay and cash adjustments of the post", {"Post", "relief and", "cash", ""}, Money},
    {"Approved overtime and cash adjustments of the post", {"Post", "appr. OT", "and cash", ""}, Money},
    {"Relief pay, approved overtime and cash adjustments of the post", {"Post", "relief OT", "and cash", ""}, Money},
    {"Employer's NIC on the salary item", {"Er NIC", "salary", "item", ""}, Money},
    {"Employer's NIC on the salary item less relief pay", {"Er NIC", "item less", "relief", ""}, Money},
    {"Employer's NIC on the salary item less approved overtime", {"Er NIC", "item less", "appr. OT", ""}, Money},
    {"Employer's NIC on the salary item less relief pay and approved overtime", {"Er NIC", "less relief", "& appr. OT", ""}, Money},
    {"Employer's NIC on the salary item less cash adjustments", {"Er NIC", "item less", "cash", ""}, Money},
    {"Employer's NIC on the basic salary", {"Er NIC", "basic", "salary", ""}, Money},
    {"Employer's NIC on the relief pay of the post", {"Er NIC", "on relief", "pay", ""}, Money},
    {"Employer's NIC on the approved overtime of the post", {"Er NIC", "on appr.", "overtime", ""}, Money},
    {"Employer's NIC on the cash adjustments of the post", {"Er NIC", "on cash", "", ""}, Money},
    {"Employer's NIC on relief pay and approved overtime", {"Er NIC", "relief and", "appr. OT", ""}, Money},
    {"Employer's NIC on relief pay and cash adjustments", {"Er NIC", "relief and", "cash", ""}, Money},
    {"Employer's NIC on approved overtime and cash adjustments", {"Er NIC", "appr. OT", "and cash", ""}, Money},
    {"Employer's NIC on relief pay, approved overtime and cash adjustments", {"Er NIC", "relief OT", "and cash", ""}, Money},
    {"Employer's contracted-out NIC rebate", {"Er NIC", "contracted", "out rebate", ""}, Money},
    {"Salary reimbursement percentage of the post, last month", {"Salary", "reimb.", "%", ""}, 5},
    {"Reimbursable salary item", {"Reimb.", "salary", "item", ""}, Money},
    {"Reimbursable salary item less relief pay", {"Reimb.", "item less", "relief", ""}, Money},
    {"Reimbursable salary item less approved overtime", {"Reimb.", "item less", "appr. OT", ""}, Money},
    {"Reimbursable salary item less relief pay and approved overtime", {"Reimb.", "less relief", "& appr. OT", ""}, Money},
    {"Reimbursable salary item less cash adjustments", {"Reimb.", "item less", "cash", ""}, Money},
    {"Reimbursable basic salary", {"Reimb.", "basic", "salary", ""}, Money},
    {"Employer's pension reimbursement percentage of the post, last month", {"Pension", "reimb.", "%", ""}, 5},
    {"Reimbursable employer's pension", {"Reimb.", "employer", "pension", ""}, Money},
    {"Reimbursable employer's pension less that on non-approved overtime", {"Reimb.", "pension less", "non-appr.", ""}, Money},
    {"Reimbursable employer's pension less that on overtime, relief pay and cash", {"Reimb.", "pension on", "basic", ""}, Money},
    {"Reimbursable employer's pension on overtime, relief pay and cash", {"Reimb.", "pension on", "OT relief", "and cash"}, Money},
    {"Reimbursable employer's pension on relief pay and overtime", {"Reimb.", "pension on", "relief", "and OT"}, Money},
    {"Reimbursable employer's pension on cash adjustments", {"Reimb.", "pension on", "cash", ""}, Money},
    {"Not used: always 0", {"(not", "used)", "", ""}, 4},
    {"A narrow column left blank to fill in by hand (no heading)", {"", "", "", ""}, 4},
    {"A column left blank to fill in by hand", {"Notes", "", "", ""}, 5},
    {"A column left blank to fill in by hand", {"Notes", "", "", ""}, 5},
    {"A narrow column left blank to fill in by hand", {"Notes", "", "", ""}, 4},
    {"Increment date", {"Increment", "date", "", ""}, Money},
    {"Childcare vouchers", {"Childcare", "vouchers", "", ""}, Money},
    {"Attachment of earnings deductions with their fees", {"Attach-", "ments", "", ""}, Money},
};
// clang-format on

bool In(int id, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

SummaryColumnKind KindOfColumn(int id) {
    if (id < 1 || id > SummaryColumnIdCount || In(id, {27, 34, 55, 66, 67, 68, 69, 115, 116, 117, 118, 119}))
        return SummaryColumnKind::Text;
    if (In(id, {4, 7, 28, 29, 30, 32, 56, 57, 58, 59, 60, 61, 64, 65, 100, 107}))
        return SummaryColumnKind::LastValue;
    return SummaryColumnKind::Summed;
}

bool TotalledColumn(int id) {
    const auto kind = KindOfColumn(id);
    return kind == SummaryColumnKind::Summed || id == 64 || id == 65;
}

const std::vector<setup::LibraryEntry>& ShippedSummaryCatalogue() {
    static const std::vector<setup::LibraryEntry> entries = [] {
        std::vector<setup::LibraryEntry> out(SummaryColumnIdCount + 1);
        for (int id = 1; id <= SummaryColumnIdCount; ++id) {
            const Shipped& s = Entries[id - 1];
            auto& e = out[static_cast<std::size_t>(id)];
            e.Definition = s.Definition;
            e.Definition.resize(80, ' ');
            for (int k = 0; k < 4; ++k)
                e.Heading[static_cast<std::size_t>(k)] = s.Heading[k];
            e.Width = s.Width;
        }
        return out;
    }();
    return entries;
}

std::string SummaryCatalogueFileText() {
    store::ItemWriter out(store::ItemWriter::Style::Quoted);
    const auto& entries = ShippedSummaryCatalogue();
    for (int id = 1; id <= SummaryColumnIdCount; ++id) {
        const auto& e = entries[static_cast<std::size_t>(id)];
        out.Int(id);
        out.Text(std::string(Entries[id - 1].Definition));
        for (const auto& line : e.Heading)
            out.Text(line);
        out.Int(e.Width);
        out.Text("");
    }
    return out.Contents();
}

std::vector<setup::LibraryEntry> ReadSummaryCatalogue(const std::filesystem::path& folder) {
    try {
        if (!platform::Exist(platform::ResolveInFolder(folder, "userdef.dat")))
            return ShippedSummaryCatalogue();
    } catch (const std::exception&) {
        return ShippedSummaryCatalogue();
    }
    return setup::ReadSummaryLibrary(folder);
}

bool InstallSummaryCatalogue(const std::filesystem::path& folder) {
    try {
        const auto path = platform::ResolveInFolder(folder, "userdef.dat");
        if (platform::Exist(path)) return true;
        platform::WriteFileAtomically(path, SummaryCatalogueFileText());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace pensions
