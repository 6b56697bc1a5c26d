/*
 * Removes a payslip, a month's payrun, an employee, the scheduler's data or everything, mostly by
 * overwriting records with blank ones. Each removal stages the data files it changes in a
 * StagedCorrection, edits them through Staged(), queues linked files for deletion and calls Commit
 * last, so an error on the way leaves the data set without that commit. Records are blanked in
 * place and not taken out, which keeps the record numbers of other employees and months valid. The
 * removals ask nothing themselves: the caller shows the matching question first and the resulting
 * message afterwards.
 */
#include "correction/Removals.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>

#include "common/Validation.h"
#include "correction/RecordEdits.h"
#include "correction/StagedCorrection.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "store/BackupFileList.h"
#include "store/Layout.h"
#include "store/Photographs.h"
#include "store/PracticeSettings.h"
#include "store/RecordFile.h"
#include "store/Tables.h"

namespace correction {

namespace fs = std::filesystem;
using common::Paragraphs;
using platform::Icon;
using store::MaxEmployees;

namespace {

// Callers here pass the staged data set, so what they write goes to the staged file and not the
// live one.
store::RecordFile Open(const store::DataSet& data, const char* name, int length) {
    return data.Records(name, length);
}

// Blanks one employee's month in the three files that hold it. Each file has its own numbering,
// hence three record number functions, and a record past the end of its file is skipped.
void BlankMonth(store::RecordFile& monthly, store::RecordFile& totals, store::RecordFile& adjustments,
                int employee, int month) {
    Overwrite(monthly, store::MonthlyRecordNumber(employee, month), store::BlankMonthly());
    Overwrite(totals, store::TotalsRecordNumber(employee, month), store::BlankTotals());
    Overwrite(adjustments, store::TempAdjustmentRecordNumber(employee, month), store::BlankAdjustment());
}

// The files of a sub-folder whose lower-case names start with `prefix` and end with `suffix`, as paths
// relative to the data folder.
std::vector<std::string> Matching(const platform::Folder& data, const std::string& subFolder,
                                  const std::string& prefix, const std::string& suffix) {
    std::vector<std::string> out;
    const std::string dir = data.Find(subFolder);
    for (const std::string& raw : data.List(dir)) {
        const std::string relative = dir + "/" + raw;
        if (!data.HasFile(relative)) continue;
        // Names are compared in lower case, but the path returned keeps the spelling found in the
        // folder.
        const std::string name = platform::AsciiLower(raw);
        if (raw.find('\\') != std::string::npos) continue;
        // Only the data set's own files: a user's file beside them is not the payroll's to remove.
        if (!store::DataSetEntryName(relative)) continue;
        // The length test comes first so that the suffix position cannot fall below zero and
        // prefix and suffix cannot overlap: for "l" and ".doc" the shortest match is five
        // characters, such as "l.doc".
        if (name.size() >= prefix.size() + suffix.size() && name.rfind(prefix, 0) == 0 &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(relative);
    }
    // Sorting makes the result independent of the order in which the folder is listed.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

std::vector<EmployeeEntry> CorrectionEmployees(const store::DataSet& data, bool withPartners) {
    std::vector<EmployeeEntry> out;
    auto f = data.OpenEmployeeFile();
    for (int e = 1; e <= MaxEmployees; ++e) {
        // The file may hold fewer records than MaxEmployees, so the scan stops at its end.
        if (e > f.RecordCount()) break;
        const auto r = f.Read<store::EmployeeRecord>(store::EmployeeRecordNumber(e));
        if (!store::InUse(r.InUse)) continue;
        if (!withPartners && r.EmployeeType == 7) continue;
        // The slot number e is kept with the name because free slots are skipped: with slots 1 and
        // 3 in use, the second entry is employee 3. The last value marks a leaver, the case for
        // LeaverQuestion.
        out.push_back({e, store::EmployeeFullName(r), !r.LeavingDate.IsBlank()});
    }
    return out;
}

Message LeaverQuestion(const std::string& name) {
    return {"WARNING",
            Paragraphs({"The employee " + name + " has been given a leaving date.",
                        "Changes or deletions should not normally be made to employees who have left",
                        "Do you want to continue with this employee?"}),
            Icon::Question};
}

std::string MonthName(int period) {
    // The period is clamped before indexing, so 13 gives the name of 12 and -1 the name of 0.
    return store::Trim(store::MonthNames()[static_cast<size_t>(std::clamp(period, 0, 12))]);
}

// ---- one payslip ----

bool PayslipExists(const store::DataSet& data, int employee, int month) {
    return store::InUse(data.ReadMonthlyRecord(employee, month).InUse);
}

Message NoPayslipMessage(const std::string& name, int month) {
    return {"No payslip found",
            "The employee " + name + " did not have payslip produced in " + MonthName(month), Icon::Warning};
}

Message RemovePayslipQuestion(const std::string& name, int month) {
    return {"Check again",
            Paragraphs({"You have opted to remove the " + MonthName(month) + " payslip for " + name,
                        "Are you sure?"}),
            Icon::Information};
}

// Blanks the month in the staged files and reports whether later payslips exist. Later months keep
// their stored totals, which still include the removed payslip; PayslipRemovedMessage warns about
// that.
PayslipRemoval RemovePayslip(const store::Session& session, int employee, int month) {
    const store::DataSet& data = session.Data;
    PayslipRemoval r;
    r.Name = store::EmployeeFullName(data.ReadEmployeeRecord(employee));
    r.Month = month;
    // Read first: nothing after the commit may fail.
    r.LastPayrunPeriod = data.ReadCurrentTaxPeriod();
    // With month 5 removed and the last payrun 8, months 6, 7 and 8 are looked at. When the month
    // is the last payrun the loop does not run and LaterPayslips stays false.
    for (int m = month + 1; m <= r.LastPayrunPeriod; ++m)
        if (PayslipExists(data, employee, m)) r.LaterPayslips = true;
    {
        StagedCorrection staging(data.Handle());
        for (const char* name : {"Monthly.p07", "Totals.p07", "Tempadj.p07"})
            staging.Stage(name);
        const auto& staged = staging.Staged();
        {
            auto monthly = Open(staged, "Monthly.p07", store::MonthlyRecordLength);
            auto totals = Open(staged, "Totals.p07", store::TotalsRecordLength);
            auto adjustments = Open(staged, "Tempadj.p07", store::TempAdjustmentRecordLength);
            BlankMonth(monthly, totals, adjustments, employee, month);
        }
        staging.Commit();
    }
    return r;
}

std::optional<Message> PayslipRemovedMessage(const PayslipRemoval& r) {
    const std::string month = MonthName(r.Month);
    // No warning is needed when no later month carries totals built on the removed payslip.
    if (r.Month == r.LastPayrunPeriod || !r.LaterPayslips) return std::nullopt;
    return Message{
        "WARNING",
        Paragraphs({"The " + month + " payslip for " + r.Name + " has been deleted.",
                    "The computer has spotted that there are payslips for this employee in later months.",
                    "You must now consider if the payruns in these later months have to be rerun for this "
                    "employee to keep the cumulative totals of pay and tax correct."}),
        Icon::Information};
}

// ---- a month's payrun ----

Message RemovePayrunQuestion(int month) {
    return {"Check again",
            Paragraphs(
                {"You have opted to remove the complete " + MonthName(month) + " payrun", "Are you sure?"}),
            Icon::Question};
}

PayrunRemoval RemovePayrun(const store::Session& session, int month) {
    const store::DataSet& data = session.Data;
    PayrunRemoval r;
    r.Month = month;
    r.LastPayrunBefore = data.ReadCurrentTaxPeriod();
    // The last payrun steps back by one month just when it is the one removed: removing 6 of 6
    // gives 5, removing 4 of 6 leaves 6. Removing month 1 as the last payrun gives 0, the value
    // ClearAllData also starts from.
    r.LastPayrunAfter = month == r.LastPayrunBefore ? month - 1 : r.LastPayrunBefore;

    StagedCorrection staging(data.Handle());
    for (const char* name : {"Monthly.p07", "Totals.p07", "Tempadj.p07"})
        staging.Stage(name);
    const auto& staged = staging.Staged();
    {
        // The employee file is read from the live data set because this removal neither stages nor
        // changes it.
        auto employees = data.OpenEmployeeFile();
        auto monthly = Open(staged, "Monthly.p07", store::MonthlyRecordLength);
        auto totals = Open(staged, "Totals.p07", store::TotalsRecordLength);
        auto adjustments = Open(staged, "Tempadj.p07", store::TempAdjustmentRecordLength);
        // Free slots are skipped, so whatever the month's records of an unused slot hold stays as
        // stored.
        for (int e = 1; e <= MaxEmployees && e <= employees.RecordCount(); ++e)
            if (store::InUse(employees.Read<store::EmployeeRecord>(store::EmployeeRecordNumber(e)).InUse))
                BlankMonth(monthly, totals, adjustments, e, month);
    }
    // The month's adjustment records have just been blanked, so a flag saying they were saved must
    // not outlive them.
    if (staged.MonthAdjustmentsSaved(month)) staged.SetMonthAdjustmentFlag(month, false);
    // TaxPer.p07 is staged before it is written, and left out of the commit altogether when the
    // last payrun does not move.
    if (r.LastPayrunAfter != r.LastPayrunBefore) {
        staging.Stage("TaxPer.p07");
        staged.WriteCurrentTaxPeriod(r.LastPayrunAfter);
    }
    staging.Commit();
    return r;
}

bool LaterPayrunsToRerun(const PayrunRemoval& r) {
    // Compared with the last payrun before the removal: 4 of 6 is true, 6 of 6 is false. Unlike
    // the payslip check, it goes by the period and does not look for payslips in the later months.
    return r.Month < r.LastPayrunBefore;
}

Message PayrunRemovedMessage(const PayrunRemoval& r) {
    const std::string month = MonthName(r.Month);
    if (LaterPayrunsToRerun(r))
        return {
            "WARNING",
            Paragraphs({"The complete " + month + " payrun has been removed.",
                        "The computer has spotted that there were payruns after " + month +
                            ".  It is essential that these payruns are rerun, otherwise the changes to the "
                            "cumulative totals of pay and tax caused by deleting the " +
                            month + " payrun will not be brought forward to the latest payrun.",
                        "See the help screen for more details."}),
            Icon::Information};
    return {"Success", "You have successfully deleted the full payrun for " + month + ".", Icon::Information};
}

// ---- one employee ----

Message RemoveEmployeeQuestion(const std::string& name) {
    return {
        "BE CAREFUL!",
        Paragraphs({"You have opted to remove all information held on " + name + ".",
                    "This would be a very unusual step.  If an employee leaves in the middle of a tax year, "
                    "the correct action is to give that employee a leaving date, not remove him/her from "
                    "the payroll system.",
                    "In the very occasional circumstances that an employee's record is to be removed and no "
                    "information kept for the end of year returns this option to delete an employee can be "
                    "used.",
                    "Do you still want to delete " + name + "'s file?"}),
        Icon::Information};
}

// Gathers the employee's photograph and letters, queues them for deletion, then frees or blanks
// the employee's records in six staged files. DeletedFiles and KeptDocuments in the result tell
// the caller which documents go and which stay.
EmployeeRemoval RemoveEmployee(const store::Session& session, int employee) {
    const store::DataSet& data = session.Data;
    const store::EmployeeRecord record = data.ReadEmployeeRecordRaw(employee);
    EmployeeRemoval r;
    r.Name = store::EmployeeFullName(record);

    const platform::Folder& dataFolder = session.DataFolder();
    StagedCorrection staging(dataFolder);
    const std::string photo = store::PhotoPath(employee);
    struct stat st {};
    // The photograph is listed only where one is found, so an employee without one causes no
    // deletion.
    if (dataFolder.Stat(dataFolder.Find(photo), st) == 0) r.DeletedFiles.push_back(photo);
    ForEachLinkedDocument(record, [&](const store::FixedText<100>& path) {
        if (auto relative = LetterInsideDataSet(dataFolder, path.Str())) {
            // The same letter may be linked from more than one entry, for example an attached
            // document and an appraisal; it is queued once.
            if (std::find(r.DeletedFiles.begin(), r.DeletedFiles.end(), *relative) == r.DeletedFiles.end())
                r.DeletedFiles.push_back(*relative);
        } else {
            // A path that LetterInsideDataSet does not accept is left on disk and reported under
            // its stored spelling.
            r.KeptDocuments.push_back(path.Trimmed());
        }
    });
    // These files are queued here and go with the commit, together with the record changes.
    for (const auto& f : r.DeletedFiles)
        staging.DeleteOnCommit(f);

    for (const char* name :
         {"Employee.p07", "Monthly.p07", "Totals.p07", "Tempadj.p07", "payacc.dat", "Sched07.dat"})
        staging.Stage(name);
    const auto& staged = staging.Staged();
    {
        auto employees = Open(staged, "Employee.p07", store::EmployeeRecordLength);
        FreeSlot(employees, store::EmployeeRecordNumber(employee));
        auto monthly = Open(staged, "Monthly.p07", store::MonthlyRecordLength);
        auto totals = Open(staged, "Totals.p07", store::TotalsRecordLength);
        auto adjustments = Open(staged, "Tempadj.p07", store::TempAdjustmentRecordLength);
        // Totals.p07 has a record for month 0 besides months 1 to 12. BlankMonth is called from
        // month 1, so this one is blanked separately.
        Overwrite(totals, store::TotalsRecordNumber(employee, 0), store::BlankTotals());
        for (int m = 1; m <= 12; ++m)
            BlankMonth(monthly, totals, adjustments, employee, m);
        auto link = Open(staged, "payacc.dat", store::AccountsLinkRecordLength);
        // Seven records come before the employees in payacc.dat: employee 1 is record 8 and
        // employee 120 is record 127, the last one ClearAllData writes.
        FreeSlot(link, employee + 7);
        auto bookings = Open(staged, "Sched07.dat", store::ScheduleBreakRecordLength);
        // The first block of Sched07.dat gives each employee 50 consecutive records, so employee 2
        // has 51 to 100.
        for (int k = 1; k <= 50; ++k)
            Overwrite(bookings, (employee - 1) * 50 + k, store::BlankScheduleBreak());
        // The second block follows the first 6000 records (120 employees of 50) and gives each
        // employee 20: employee 2 has 6021 to 6040, and employee 120 ends at 8400.
        for (int k = 1; k <= 20; ++k)
            Overwrite(bookings, 6000 + (employee - 1) * 20 + k, store::BlankScheduleBreak());
    }
    staging.Commit();
    return r;
}

Message EmployeeRemovedMessage(const EmployeeRemoval& r) {
    return {"Success", "You have successfully deleted the entry for " + r.Name + ".", Icon::Information};
}

// ---- all data, the scheduler's data ----

Message ClearAllDataQuestion() {
    return {"WARNING",
            Paragraphs({"You have opted to remove all data from the payroll and scheduler system.",
                        "This routine should be used with great care as all current data will be lost.",
                        "It should only be used to initialise the system.",
                        "For safety you will be asked to input the system password.",
                        "Do you want to continue?"}),
            Icon::Question};
}

std::string ClearAllDataPasswordText() {
    return "You have opted to remove the payroll and sheduler data for all employees.  For safety you must "
           "enter "
           "the payroll (or practice manager) password at this point and then a <return> key.";
}

Message ClearSchedulerQuestion() {
    return {"WARNING",
            Paragraphs(
                {"You have opted to remove all data from the scheduler.",
                 "This routine should be used with great care as all current scheduler data will be lost.",
                 "It should only be used to initialise the system.",
                 "For safety you will be asked to input the system password.", "Do you want to continue?"}),
            Icon::Question};
}

std::string ClearSchedulerPasswordText() {
    return "You have opted to remove the scheduler data for all employees.  For safety you must enter the "
           "payroll "
           "(or master) password at this point and then a <return> key.";
}

namespace {

void BlankBookings(const StagedCorrection& staging) {
    // 8400 records are both blocks that RemoveEmployee addresses: 120 × 50 + 120 × 20.
    WriteWhole(staging, "Sched07.dat", store::ScheduleBreakRecordLength, 8400, store::BlankScheduleBreak());
}

} // namespace

// Rebuilds the record files whole at fixed record counts instead of blanking them in place, so
// their length afterwards does not depend on what they held. The caller must have had the question
// answered and the password given before calling, since nothing here asks for either.
void ClearAllData(store::Session& session) {
    const store::DataSet& data = session.Data;
    StagedCorrection staging(data.Handle());
    for (const char* name : {"TaxPer.p07", "Totals.p07", "Employee.p07", "Tempadj.p07", "Monthly.p07",
                             "payacc.dat", "Pract07.dat", "payref.dat", "Sched07.dat"})
        staging.Stage(name);
    const auto& staged = staging.Staged();

    staged.WriteCurrentTaxPeriod(0);
    // 1560 is 120 employees by 13 records, month 0 to month 12.
    WriteWhole(staging, "Totals.p07", store::TotalsRecordLength, 1560, store::BlankTotals());
    store::EmployeeRecord blankEmployee;
    store::ClearEmployeeRecord(blankEmployee);
    WriteWhole(staging, "Employee.p07", store::EmployeeRecordLength, MaxEmployees, blankEmployee);
    WriteWhole(staging, "Tempadj.p07", store::TempAdjustmentRecordLength, 1441, store::BlankAdjustment());
    // 1440 is 120 employees by 12 months; the monthly file has no month 0 record.
    WriteWhole(staging, "Monthly.p07", store::MonthlyRecordLength, 1440, store::BlankMonthly());
    {
        // Header 2 is read from the live file before the new payacc.dat is built. Its two values
        // are zeroed, its other fields are carried over, and the result fills records 1 to 3.
        store::AccountsLinkHeader header2 = data.ReadAccountsLinkHeader(2);
        header2.Value1 = 0;
        header2.Value2 = 0;
        std::string bytes;
        for (int n = 1; n <= 3; ++n)
            AppendRecord(bytes, header2, store::AccountsLinkRecordLength);
        // Records 4 to 127 are blank links: the four before the first employee's record 8, then
        // the 120 employees.
        for (int n = 4; n <= 127; ++n)
            AppendRecord(bytes, store::BlankAccountsLink(), store::AccountsLinkRecordLength);
        staged.Handle().WriteWhole(staged.Name("payacc.dat"), bytes);
    }
    WriteWhole(staging, "payref.dat", store::ChequeNumberRecordLength, 1452, store::ChequeNumberRecord{});
    BlankBookings(staging);
    // The settings are edited in a copy, so a failure before the commit leaves the session's own
    // settings unchanged. Apart from the payslip messages, the practice settings survive the
    // clearing.
    store::PracticeSettings practice = session.Practice;
    for (auto& month : practice.PayslipMessages)
        for (auto& message : month)
            message.clear();
    store::WritePracticeSettings(staged, practice);
    const platform::Folder& dataFolder = session.DataFolder();
    // The empty prefix accepts any name, so the suffix and the data set's own naming test decide
    // which photographs go.
    for (const auto& f : Matching(dataFolder, "photographs", "", ".jpg"))
        staging.DeleteOnCommit(f);
    for (const auto& f : Matching(dataFolder, "let", "l", ".doc"))
        staging.DeleteOnCommit(f);
    // The session in memory is brought into line inside the callback handed to Commit, not before
    // it. Moving the copy is fine there because its contents were written to the staged files
    // above.
    staging.Commit([&] {
        session.Practice = std::move(practice);
        store::ClearEmployeeRecord(session.CurrentEmployee);
    });
}

// Replaces the bookings with blank ones and resets the working week and holiday fields of each
// employee in use. The employee file is edited record by record, not rebuilt, because its payroll
// details must stay.
void ClearSchedulerData(const store::Session& session) {
    StagedCorrection staging(session.DataFolder());
    staging.Stage("Sched07.dat");
    staging.Stage("Employee.p07");
    BlankBookings(staging);
    // Read and written without the employee record's read and write rules: only these fields change.
    auto f = Open(staging.Staged(), "Employee.p07", store::EmployeeRecordLength);
    for (int e = 1; e <= MaxEmployees && e <= f.RecordCount(); ++e) {
        auto r = f.Read<store::EmployeeRecord>(store::EmployeeRecordNumber(e));
        // A free slot is not rewritten and keeps its bytes.
        if (!store::InUse(r.InUse)) continue;
        store::SetInUse(r.StandardWeekDefined, false);
        r.StandardWeekAmWorking.fill(0);
        r.StandardWeekPmWorking.fill(0);
        r.StandardWeekAmHours.fill(0);
        r.StandardWeekPmHours.fill(0);
        // The unit goes back to 1, unlike the fields around it, which are cleared to zero.
        r.HolidayUnit = 1;
        r.HolidayAllowance.fill(0);
        f.Write(store::EmployeeRecordNumber(e), r);
    }
    staging.Commit();
}

// Works on raw bytes and takes the length from the file, so it serves any record type whose marker
// is the first byte; here the employee file and payacc.dat.
void FreeSlot(store::RecordFile& f, int n) {
    if (n > f.RecordCount()) return;
    std::vector<unsigned char> bytes(static_cast<size_t>(f.RecordLength()));
    f.ReadBytes(n, bytes.data());
    bytes[0] = static_cast<unsigned char>(store::FreeMarker);
    f.WriteBytes(n, bytes.data());
}

std::optional<std::string> LetterInsideDataSet(const platform::Folder& data, const std::string& stored) {
    const std::string p = store::Trim(stored);
    // The shortest path that fits, "\LET\L0012.DOC", has 14 characters. This test also keeps the
    // subtractions below from going under zero.
    if (p.size() <= 13) return std::nullopt;
    // The six characters starting 14 from the end must be the folder and the letter's first
    // character: "C:\PAY\LET\L0012.DOC" gives "\let\l". A longer file name shifts the window and
    // is refused.
    const std::string head = platform::AsciiLower(p.substr(p.size() - 14, 6));
    if (head != "\\let\\l" && head != "/let/l") return std::nullopt;
    if (platform::AsciiLower(p.substr(p.size() - 3)) != "doc") return std::nullopt;
    std::string relative = p;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    if (relative.size() > 1 && relative[1] == ':') return std::nullopt; // another machine's drive
    // A separator is certain to be found, because the test on `head` has already seen one before
    // the file name.
    const auto slash = relative.rfind('/');
    const std::string file = relative.substr(slash + 1);
    try {
        const std::string lettersName = data.Find("let");
        const platform::Folder letters = data.Sub(lettersName);
        // The folder the stored path names, as spelt (an absolute path may go through the user's links),
        // judged by what it is: the letters folder itself, and the letter a plain file in it.
        const std::string dir = relative.substr(0, slash);
        // An absolute path is opened as it stands; a relative one is looked up inside the data
        // folder.
        const platform::Folder holding =
            relative.front() == '/' ? platform::Folder::OpenChosen(dir.empty() ? "/" : dir) : data.Sub(data.Find(dir));
        // Comparing identities accepts the letters folder reached by another route, and refuses a
        // folder also called LET that belongs to a different data set.
        if (holding.Identity() != letters.Identity()) return std::nullopt;
        const std::string name = letters.Find(file);
        if (!letters.HasFile(name)) return std::nullopt;
        // Deleted by its name in the letters folder, so the journal names nothing outside the data set.
        return lettersName + "/" + name;
    } catch (const platform::FileError&) {
        // A folder that cannot be found or opened counts as "not ours": the document is kept and
        // the employee's removal goes on.
        return std::nullopt;
    }
}

} // namespace correction
