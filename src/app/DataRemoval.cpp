#include "app/DataRemoval.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "store/Layout.h"
#include "store/PracticeSettings.h"
#include "store/RecordFile.h"

namespace app {

namespace {

template <class R> void AppendRecord(std::string& out, const R& record, int length) {
    std::string bytes(static_cast<size_t>(length), '\0');
    store::LayoutOf<R>().Encode(&record, reinterpret_cast<unsigned char*>(bytes.data()));
    out += bytes;
}

// The file as `count` copies of one record, written whole.
template <class R>
void WriteRecords(const std::filesystem::path& path, int length, int count, const R& record) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(length) * static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n)
        AppendRecord(bytes, record, length);
    platform::WriteFileAtomically(path, bytes);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Deletes the files of a sub-folder whose lower-case names start with `prefix` and end with `suffix`.
void DeleteMatching(const std::filesystem::path& folder, const std::string& subFolder,
                    const std::string& prefix, const std::string& suffix) {
    const auto dir = platform::ResolveInFolder(folder, subFolder);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return;
    std::vector<std::filesystem::path> doomed;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = Lower(entry.path().filename().string());
        if (name.size() >= prefix.size() + suffix.size() && name.rfind(prefix, 0) == 0 &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            doomed.push_back(entry.path());
    }
    for (const auto& p : doomed)
        std::filesystem::remove(p);
}

void BlankScheduleFile(const store::DataSet& data) {
    WriteRecords(data.File("Sched07.dat"), store::ScheduleBreakRecordLength, 8400,
                 store::BlankScheduleBreak());
}

} // namespace

void RemoveAllPayrollData(store::Session& session, ShellState& state) {
    const store::DataSet& data = session.Data;
    const auto& folder = data.Folder();

    data.WriteCurrentTaxPeriod(0);
    WriteRecords(data.File("Totals.p07"), store::TotalsRecordLength, 1560, store::BlankTotals());
    store::ClearEmployeeRecord(session.CurrentEmployee);
    WriteRecords(data.File("Employee.p07"), store::EmployeeRecordLength, store::MaxEmployees,
                 session.CurrentEmployee);
    data.ClearTempAdjustmentFile();
    WriteRecords(data.File("Monthly.p07"), store::MonthlyRecordLength, 1440, store::BlankMonthly());
    state.DirectBankPaymentsOn = 0;

    state.AccountsLinkHeader2.Value1 = 0;
    state.AccountsLinkHeader2.Value2 = 0;
    {
        std::string bytes;
        for (int n = 1; n <= 3; ++n)
            AppendRecord(bytes, state.AccountsLinkHeader2, store::AccountsLinkRecordLength);
        for (int n = 4; n <= 127; ++n)
            AppendRecord(bytes, store::BlankAccountsLink(), store::AccountsLinkRecordLength);
        platform::WriteFileAtomically(data.File("PayAcc.dat"), bytes);
    }
    state.AccountsLinkHeader1.Value1 = 0;
    store::WritePracticeSettings(folder, session.Practice);

    WriteRecords(data.File("Payref.dat"), store::ChequeNumberRecordLength, 1452, store::ChequeNumberRecord{});
    BlankScheduleFile(data);
    DeleteMatching(folder, "photographs", "", ".jpg");
    DeleteMatching(folder, "let", "l", ".doc");

    for (auto& month : session.Practice.PayslipMessages)
        for (auto& message : month)
            message.clear();
    store::WritePracticeSettings(folder, session.Practice);
}

void RemoveSchedulerData(const store::DataSet& data) {
    BlankScheduleFile(data);
    // Read and written without the employee record's read and write rules: only these fields change.
    store::RecordFile f = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const int number = store::EmployeeRecordNumber(e);
        if (number > f.RecordCount()) break;
        auto r = f.Read<store::EmployeeRecord>(number);
        if (!store::InUse(r.InUse)) continue;
        store::SetInUse(r.StandardWeekDefined, false);
        r.StandardWeekAmWorking.fill(0);
        r.StandardWeekPmWorking.fill(0);
        r.StandardWeekAmHours.fill(0);
        r.StandardWeekPmHours.fill(0);
        r.HolidayUnit = 1;
        r.HolidayAllowance.fill(0);
        f.Write(number, r);
    }
}

} // namespace app
