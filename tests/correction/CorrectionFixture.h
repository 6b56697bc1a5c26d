#pragma once
// The payrun tests' small practice with months calculated headless, for the correction tests.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "LockedFolder.h"
#include "WriteHook.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunFixture.h"
#include "payrun/PayrunSetup.h"
#include "platform/FileSystem.h"
#include "platform/Prompter.h"

namespace correction_test {

struct Practice {
    payrun_test::SmallPractice P;
    store::Session& Session = P.Session;
    const store::DataSet& Data = P.Session.Data;

    Practice() { Session.PracticeManagerAccess = -1; }

    // Runs a month (all employees, or one) with adjustments built afresh; the relief member of
    // staff works 40 pounds' worth each month.
    void RunMonth(int period, int single = 0) {
        Session.LastPayrunPeriod = Data.ReadCurrentTaxPeriod();
        payrun::PayrunState state;
        platform::ScriptedPrompter prompter;
        const auto setup =
            payrun::RunPayrunSetup(Session, state, payrun::PayrunChoice{period - 1, single != 0, single},
                                   prompter, payrun::SavedAdjustmentsAnswer::Rebuild);
        ASSERT_TRUE(setup.Opened);
        Session.PayrunAdjustments[3].PostCashAdjustment[0] = 40;
        for (const auto& [e, cash] : ExtraCash)
            Session.PayrunAdjustments[static_cast<size_t>(e)].PostCashAdjustment[0] = cash;
        const auto result = payrun::CommitPayrun(Session, state, "30/04/2007", prompter);
        ASSERT_TRUE(result.Committed) << result.Error;
    }
    std::map<int, float> ExtraCash; // further cash adjustments of each run, by employee

    void RunMonths(int first, int last) {
        for (int m = first; m <= last; ++m)
            RunMonth(m);
    }

    std::string Bytes(const std::string& name) const { return P.Folder.Read(name); }

    // Every file of the data set (the payrun archives aside), by its path relative to the folder.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> out;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(P.Folder.Path)) {
            if (!entry.is_regular_file()) continue;
            const std::string rel = std::filesystem::relative(entry.path(), P.Folder.Path).generic_string();
            if (rel.rfind("payzip/", 0) == 0) continue;
            out[rel] = P.Folder.Read(rel);
        }
        return out;
    }

    // Puts back the files of a snapshot, removing any others (the payrun archives aside).
    void Restore(const std::map<std::string, std::string>& snapshot) {
        for (const auto& [name, bytes] : Snapshot())
            if (!snapshot.count(name)) std::filesystem::remove(P.Folder / name);
        for (const auto& [name, bytes] : snapshot)
            P.Folder.Write(name, bytes);
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(P.Folder.Path)).Settings;
    }

    store::MonthlyRecord RawMonthly(int e, int m) const {
        store::RecordFile f = Data.Records("Monthly.p07", store::MonthlyRecordLength);
        return f.Read<store::MonthlyRecord>(store::MonthlyRecordNumber(e, m));
    }
    store::TotalsRecord RawTotals(int e, int p) const {
        store::RecordFile f = Data.Records("Totals.p07", store::TotalsRecordLength);
        return f.Read<store::TotalsRecord>(store::TotalsRecordNumber(e, p));
    }
};

// The names of the files that differ between two snapshots (readable where whole files are not).
inline std::vector<std::string> Differences(const std::map<std::string, std::string>& a,
                                            const std::map<std::string, std::string>& b) {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes) out.push_back(name);
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) out.push_back(name);
    return out;
}
using Names = std::vector<std::string>;

// Thrown past every handler, as a crash ends the program: nothing after the stopped write runs.
struct Crash {};

// Counts the writes, and stops at write `stopAt` (0: never).
struct StopAtWrite {
    int Count = 0;
    std::vector<std::string> Files;
    explicit StopAtWrite(int stopAt) {
        platform::SetWriteHook([this, stopAt](const std::filesystem::path& p) {
            Files.push_back(p.filename().string());
            if (++Count == stopAt) throw Crash{};
        });
    }
    ~StopAtWrite() { platform::SetWriteHook({}); }
};

} // namespace correction_test
