// Each correction stopped at each of its writes (an injected failure standing in for a crash) leaves
// the data set either as it was or, once the next start completes the journal, as the whole
// correction leaves it: never part of one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CorrectionFixture.h"
#include "LockedFolder.h"
#include "WriteHook.h"
#include "correction/NICCorrection.h"
#include "correction/Removals.h"
#include "correction/StagedCorrection.h"
#include "platform/Folder.h"
#include "store/DataSetLock.h"

using correction_test::Crash;
using correction_test::Practice;
using correction_test::StopAtWrite;

namespace {

struct Interruption : ::testing::Test {
    Interruption() { platform::SetFlushToDisk(false); }
    ~Interruption() override { platform::SetFlushToDisk(true); }
};

struct Correction {
    const char* Name;
    std::function<void(Practice&)> Run;
};

// Two months calculated, a photograph and a letter of employee 2, a holiday booking.
void Prepare(Practice& p) {
    p.RunMonths(1, 2);
    p.P.Folder.Write("photographs/photo002.jpg", "jpeg");
    p.P.Folder.Write("let/L0001.doc", "letter");
    auto clerk = p.Data.ReadEmployeeRecordRaw(2);
    store::SetInUse(clerk.AttachedDocuments[0].InUse, true);
    clerk.AttachedDocuments[0].Path.Set(".\\let\\L0001.doc");
    p.Data.Records("Employee.p07", store::EmployeeRecordLength).Write(2, clerk);
    store::ScheduleBreakRecord booking;
    store::SetInUse(booking.InUse, true);
    p.Data.WriteScheduleBreak(51, booking);
    auto nurse = p.Data.ReadEmployeeRecord(1);
    nurse.NICategory = 4; // D
    p.Data.WriteEmployeeRecord(1, nurse);
}

} // namespace

TEST_F(Interruption, ACorrectionStoppedAtAnyWriteHappensWholeOrNotAtAll) {
    const std::vector<Correction> corrections = {
        {"payslip", [](Practice& p) { correction::RemovePayslip(p.Session, 1, 2); }},
        {"payrun", [](Practice& p) { correction::RemovePayrun(p.Session, 2); }},
        {"employee", [](Practice& p) { correction::RemoveEmployee(p.Session, 2); }},
        {"all data", [](Practice& p) { correction::ClearAllData(p.Session); }},
        {"scheduler", [](Practice& p) { correction::ClearSchedulerData(p.Session); }},
        {"NIC",
         [](Practice& p) {
             correction::RecalculateNIC(p.Data, 1, {1, 2});
         }},
    };
    Practice prepared;
    Prepare(prepared);
    const auto before = prepared.Snapshot();
    for (const auto& c : corrections) {
        SCOPED_TRACE(c.Name);
        Practice clean;
        clean.Restore(before);
        std::vector<std::string> order;
        {
            StopAtWrite counter(0);
            c.Run(clean);
            order = counter.Files;
        }
        const int writes = static_cast<int>(order.size());
        // The first and the last write of each run of writes to one file cover every step; the
        // records in between add nothing but time.
        std::vector<int> stops;
        for (int k = 1; k <= writes; ++k)
            if (k == 1 || k == writes || order[k - 1] != order[k - 2] || order[k - 1] != order[k])
                stops.push_back(k);
        const auto after = clean.Snapshot();
        ASSERT_NE(correction_test::Differences(after, before), correction_test::Names{});
        ASSERT_GT(writes, 3);

        for (int stopAt : stops) {
            SCOPED_TRACE(stopAt);
            Practice p;
            p.Restore(before);
            {
                StopAtWrite stop(stopAt);
                EXPECT_THROW(c.Run(p), Crash);
            }
            const bool journalled = std::filesystem::is_regular_file(p.P.Folder / correction::CorrectionJournalFileName);
            // The next start completes a journalled correction and throws an unfinished one away.
            EXPECT_EQ(correction::CompleteUnfinishedCorrection(platform::Folder::OpenOwn(p.P.Folder.Path)), journalled);
            EXPECT_EQ(correction_test::Differences(p.Snapshot(), journalled ? after : before),
                      correction_test::Names{});
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(p.P.Folder / correction::CorrectionStagingFolderName)));
        }
    }
}

TEST_F(Interruption, ACompletionStoppedInItsTurnIsFinishedByTheNext) {
    Practice clean;
    Prepare(clean);
    const auto before = clean.Snapshot();
    int journalWrite = 0;
    {
        StopAtWrite counter(0);
        correction::RemoveEmployee(clean.Session, 2);
        for (size_t i = 0; i < counter.Files.size(); ++i)
            if (counter.Files[i] == correction::CorrectionJournalFileName && journalWrite == 0)
                journalWrite = static_cast<int>(i) + 2;
    }
    const auto after = clean.Snapshot();

    // Stopped just after its journal; then each completion stopped at each of its own writes.
    Practice p;
    p.Restore(before);
    ASSERT_GT(journalWrite, 1);
    {
        StopAtWrite stop(journalWrite);
        EXPECT_THROW(correction::RemoveEmployee(p.Session, 2), Crash);
    }
    for (int stopAt = 1;; ++stopAt) {
        StopAtWrite stop(stopAt);
        try {
            correction::CompleteUnfinishedCorrection(platform::Folder::OpenOwn(p.P.Folder.Path));
            break;
        } catch (const Crash&) {
        }
    }
    EXPECT_EQ(correction_test::Differences(p.Snapshot(), after), correction_test::Names{});
}

TEST_F(Interruption, AStagingFolderWithoutItsJournalIsThrownAway) {
    Practice p;
    const auto before = p.Snapshot();
    p.P.Folder.Write(std::string(correction::CorrectionStagingFolderName) + "/Monthly.p07",
                     "half a correction");
    EXPECT_FALSE(correction::CompleteUnfinishedCorrection(platform::Folder::OpenOwn(p.P.Folder.Path)));
    EXPECT_EQ(correction_test::Differences(p.Snapshot(), before), correction_test::Names{});
}

TEST_F(Interruption, AJournalNamingFilesOutsideTheDataSetIsRefused) {
    Practice p;
    p.P.Folder.Write("victim.txt", "keep me");
    for (const char* journal : {"delete ../victim.txt\nend\n", "rename ../Employee.p07\nend\n",
                                "delete /etc/passwd\nend\n", "delete let/L0001.doc\n"}) {
        SCOPED_TRACE(journal);
        p.P.Folder.Write(correction::CorrectionJournalFileName, journal);
        EXPECT_THROW(correction::CompleteUnfinishedCorrection(platform::Folder::OpenOwn(p.P.Folder.Path)), platform::FileError);
    }
    EXPECT_EQ(p.P.Folder.Read("victim.txt"), "keep me");
}

// A correction whose files cannot be put in place after its journal was written says so and leaves the
// journal; a later save (a holiday booking, the practice settings, another payrun's records) is then
// refused, so the next start cannot put the older staged copies over it. The start completes the
// correction, and saves go ahead again.
TEST_F(Interruption, ACorrectionLeftToTheNextStartHoldsBackEveryLaterSave) {
    Practice clean;
    Prepare(clean);
    // The saves are held back by the locked data folder, as the program holds it.
    const store::DataSetLock cleanLock = TakeLock(clean.P.Folder.Path);
    const auto before = clean.Snapshot();
    correction::RemovePayslip(clean.Session, 1, 2);
    const auto after = clean.Snapshot();

    Practice p;
    p.Restore(before);
    const std::filesystem::path folder = p.P.Folder.Path;
    // The session holds the lock, as the program's does: its writes pass the lock's checks.
    p.Session.HoldLock(std::make_shared<store::DataSetLock>(TakeLock(folder)));
    platform::SetWriteHook([&](const std::filesystem::path& at) {
        if (std::filesystem::is_regular_file(folder / correction::CorrectionJournalFileName) && at.parent_path() == folder &&
            at.filename() != correction::CorrectionJournalFileName)
            throw platform::FileError("The disk is full.");
    });
    try {
        correction::RemovePayslip(p.Session, 1, 2);
        ADD_FAILURE() << "the correction went through";
    } catch (const platform::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("will be completed when the program is next started"),
                  std::string::npos)
            << e.what();
    }
    platform::SetWriteHook({});
    const auto pending = p.Snapshot();

    const std::vector<std::pair<const char*, std::function<void()>>> saves = {
        {"a holiday booking", [&] { p.Data.WriteScheduleBreak(52, store::BlankScheduleBreak()); }},
        {"the practice settings", [&] { store::WritePracticeSettings(p.Data, p.Session.Practice); }},
        {"an employee record",
         [&] {
             auto nurse = p.Data.ReadEmployeeRecord(1);
             p.Data.WriteEmployeeRecord(1, nurse);
         }},
        {"a payslip's totals", [&] { p.Data.WriteEmployeeTotals(1, 2, store::TotalsRecord{}); }},
    };
    for (const auto& [what, save] : saves) {
        SCOPED_TRACE(what);
        try {
            save();
            ADD_FAILURE() << "saved";
        } catch (const store::StagedChangePending& e) {
            EXPECT_NE(std::string(e.what()).find("Close the program and start it again"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(correction_test::Differences(p.Snapshot(), pending), correction_test::Names{});
    }

    EXPECT_TRUE(correction::CompleteUnfinishedCorrection(platform::Folder::OpenOwn(folder)));
    EXPECT_EQ(correction_test::Differences(p.Snapshot(), after), correction_test::Names{});
    EXPECT_NO_THROW(p.Data.WriteScheduleBreak(52, store::BlankScheduleBreak()));
}
