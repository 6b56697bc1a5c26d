/*
 * Records which payruns have begun and not finished, and turns what is left into a warning for the
 * user. MarkPayrunBegun and MarkPayrunFinished each read the whole mark, change the list and write
 * it back, so entries of other payruns survive. A mark that cannot be understood becomes a single
 * entry of month 0, which the warning words differently and which only a finished payrun of all
 * employees clears.
 */
#include "store/PayrunMark.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/Tables.h"

namespace store {

namespace {

constexpr std::uintmax_t MaxMarkBytes = 64 * 1024;

// An entry of month 0 is written as "0 0", which the reader refuses and turns into month 0 again,
// so the damage is still remembered after a rewrite.
std::string Encode(const std::vector<UnfinishedPayrun>& runs) {
    std::string out;
    for (const auto& r : runs)
        out += std::to_string(r.Month) + " " + std::to_string(r.Employee) + "\r\n";
    return out;
}

// A whole number of one to three digits.
bool SmallNumber(const std::string& s, int& value) {
    // Three digits cannot overflow an int and are enough for a month or an employee number.
    // Leading zeros are accepted, so "007" gives 7; a sign is not.
    if (s.empty() || s.size() > 3) return false;
    value = 0;
    for (char c : s) {
        // The cast matters: std::isdigit is undefined for a negative char.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

std::vector<UnfinishedPayrun> ReadUnfinishedPayruns(const DataSet& data) {
    const std::string name = data.Name(PayrunMarkFileName);
    // No file means no unfinished payrun, unlike a file that is there but empty.
    if (!data.Handle().HasFile(name)) return {};
    std::vector<UnfinishedPayrun> runs;
    try {
        std::istringstream in(data.Handle().Read(name, MaxMarkBytes));
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string month, employee, rest;
            // Extraction skips white space, the carriage return of a CRLF ending included, so a
            // line holding only that counts as blank.
            if (!(words >> month)) continue; // a blank line
            UnfinishedPayrun r;
            // Exactly two words are allowed, the month 1 to 12 and the employee 0 to MaxEmployees.
            // One bad line, such as "13 0" or "5 0 1", gives up the whole mark, because the other
            // lines can no longer be taken as the full list.
            if (!(words >> employee) || (words >> rest) || !SmallNumber(month, r.Month) ||
                !SmallNumber(employee, r.Employee) || r.Month < 1 || r.Month > 12 ||
                r.Employee > MaxEmployees)
                return {UnfinishedPayrun{}};
            if (std::find(runs.begin(), runs.end(), r) == runs.end()) runs.push_back(r);
        }
    } catch (const platform::FileError&) {
        return {UnfinishedPayrun{}};
    }
    // An empty mark still says a payrun began and did not finish.
    return runs.empty() ? std::vector<UnfinishedPayrun>{UnfinishedPayrun{}} : runs;
}

void MarkPayrunBegun(const DataSet& data, const UnfinishedPayrun& run) {
    std::vector<UnfinishedPayrun> runs = ReadUnfinishedPayruns(data);
    // A payrun begun again after an interruption is already listed and is not added twice.
    if (std::find(runs.begin(), runs.end(), run) == runs.end()) runs.push_back(run);
    data.Handle().WriteWhole(data.Name(PayrunMarkFileName), Encode(runs), platform::Folder::Checks::Once);
}

void MarkPayrunFinished(const DataSet& data, const UnfinishedPayrun& run) {
    std::vector<UnfinishedPayrun> runs = ReadUnfinishedPayruns(data);
    // Finishing month 5 for employee 12 removes only "5 12"; finishing month 5 for all employees
    // removes "5 0", "5 12" and any other entry of that month.
    std::erase_if(runs, [&](const UnfinishedPayrun& r) {
        // A mark that could not be read is taken as the payrun of all employees that follows it.
        if (r.Month == 0) return run.Employee == 0;
        return r.Month == run.Month && (run.Employee == 0 || r.Employee == run.Employee);
    });
    // The file has to be removed, not written empty, since an empty mark is read as an unfinished
    // payrun.
    if (runs.empty())
        data.Remove(PayrunMarkFileName);
    else
        data.Handle().WriteWhole(data.Name(PayrunMarkFileName), Encode(runs), platform::Folder::Checks::Once);
}

std::optional<UnfinishedPayrunNotice> UnfinishedPayrunWarning(const DataSet& data) {
    const std::vector<UnfinishedPayrun> runs = ReadUnfinishedPayruns(data);
    if (runs.empty()) return std::nullopt;
    std::string list;
    for (const auto& r : runs) {
        if (!list.empty()) list += "\n";
        // Month 0 is dealt with before the month names are looked up; the reader guarantees 1 to
        // 12 for the rest.
        if (r.Month == 0) {
            list += "a month that can no longer be told (the file " + std::string(PayrunMarkFileName) +
                    " is damaged): look for the last month whose payslips are missing or wrong";
            continue;
        }
        list += Trim(MonthNames()[static_cast<size_t>(r.Month)]);
        if (r.Employee == 0) {
            list += ", all employees";
            continue;
        }
        std::string name;
        // A record that cannot be read must not stop the warning. The name then stays empty and
        // the employee's number is shown, as it is for a record not in use.
        try {
            const EmployeeRecord e = data.ReadEmployeeRecordRaw(r.Employee);
            if (InUse(e.InUse)) name = EmployeeFullName(e);
        } catch (const std::exception&) {
        }
        list += ", for " + (name.empty() ? "employee number " + std::to_string(r.Employee) : name);
    }
    const bool several = runs.size() > 1;
    return UnfinishedPayrunNotice{
        "Payrun not finished",
        "WARNING!\n\n" + std::string(several ? "Payroll calculations were" : "A payroll calculation was") +
            " interrupted before " + (several ? "they" : "it") +
            " had finished (the program or the computer stopped while the records were being written), so "
            "the records of the month may be only partly written:\n" +
            list + "\n\nYou must run the payroll for " + (several ? "each of these months" : "this month") +
            " again before printing payslips, making payments or running a later month."};
}

} // namespace store
