// A payrun stopped part-way (an injected write failure standing in for a crash or a power cut) is
// told at the next payrun set-up, and running the month again finishes it.
#include <gtest/gtest.h>

#include "PayrunFixture.h"
#include "WriteHook.h"
#include "ZipEntries.h"
#include "payrun/PayrunCommit.h"
#include "platform/FileSystem.h"
#include "platform/ZipArchive.h"
#include "store/PayrunMark.h"

namespace {

// Thrown past every handler of the program, as a crash ends it: nothing after the stopped write runs.
struct Crash {};

// The hook is global and its lambda holds this object's address, so the object must stay where it
// was made and clear the hook when it goes. Writes count from 1 because Count is raised before it
// is compared. A stopAt of 0 therefore matches no write, and the object just records names.
struct StopAtWrite {
    int Count = 0;
    std::vector<std::string> Files; // the file of each write, in order
    explicit StopAtWrite(int stopAt) {
        platform::SetWriteHook([this, stopAt](const std::filesystem::path& p) {
            Files.push_back(p.filename().string());
            // The name is recorded before the throw, so Files ends with the write that was
            // stopped.
            if (++Count == stopAt) throw Crash{};
        });
    }
    // Without this the next run would be counted too, through a hook pointing at a dead object.
    ~StopAtWrite() { platform::SetWriteHook({}); }
};

struct Interruption : ::testing::Test {
    payrun_test::SmallPractice P;
    payrun::PayrunState State;
    platform::ScriptedPrompter Prompter;

    // Flushing is a setting of the whole process, so it goes off for the many runs of these tests
    // and the destructor puts it back for the tests that follow.
    Interruption() { platform::SetFlushToDisk(false); }
    ~Interruption() override { platform::SetFlushToDisk(true); }

    // Periods count from 1 here, but the choice holds the month from 0, so period 1 is passed as
    // 0. A single of 0 means all employees; any other value is the one employee's number.
    payrun::CommitResult Run(int period, int single = 0) {
        EXPECT_FALSE(payrun::BuildPayrun(P.Session, State,
                                         payrun::PayrunChoice{period - 1, single != 0, single}, true));
        // The adjustment is set after the build, which fills PayrunAdjustments. It is the same on
        // each call, so a rerun can match the first run byte for byte.
        P.Session.PayrunAdjustments[3].PostCashAdjustment[0] = 40; // relief staff with work this month
        return payrun::CommitPayrun(P.Session, State, "30/04/2007", Prompter);
    }
    std::vector<payrun::SetupMessageKind> SetupKinds(int period) {
        std::vector<payrun::SetupMessageKind> kinds;
        for (const auto& m : payrun::PayrunSetupMessages(
                 P.Session.Data, payrun::PayrunChoice{period - 1, false, 0}, P.Session.LastPayrunPeriod))
            kinds.push_back(m.Kind);
        return kinds;
    }
    bool Contains(const std::vector<payrun::SetupMessageKind>& kinds, payrun::SetupMessageKind k) {
        return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
    }
    std::string Bytes(const std::string& name) { return P.Folder.Read(name); }
};

} // namespace

TEST_F(Interruption, EveryStoppedWriteIsToldAndARerunFinishesTheMonth) {
    // A clean month 1 and month 2 give the files every interrupted run must end with.
    std::vector<std::string> order;
    {
        StopAtWrite counter(0);
        ASSERT_TRUE(Run(1).Committed);
        // Copied inside the block, as the counter and its list end with it.
        order = counter.Files;
    }
    const int writes = static_cast<int>(order.size());
    const std::vector<std::string> files = {"Monthly.p07", "Totals.p07", "Employee.p07", "TaxPer.p07"};
    std::vector<std::string> month1;
    for (const auto& f : files)
        month1.push_back(Bytes(f));
    // Stopping at the first and the last write of each file covers every step; the 120 adjustment
    // records in between add nothing but time.
    std::vector<int> stops;
    // The tests for the first and last write come first so that order[k - 2] and order[k] are
    // never read outside the list. For writes A, B, B, B, C the stops are 1, 2, 4 and 5: write 3
    // has the same name on both sides.
    for (int k = 1; k <= writes; ++k)
        if (k == 1 || k == writes || order[k - 1] != order[k - 2] || order[k - 1] != order[k])
            stops.push_back(k);
    ASSERT_GT(stops.size(), 10u);
    EXPECT_EQ(order.front(), store::PayrunMarkFileName);
    EXPECT_EQ(order.back(), store::PayrunMarkFileName);

    for (int stopAt : stops) {
        SCOPED_TRACE("stopped at write " + std::to_string(stopAt) + " of " + order[stopAt - 1]);
        // Both the stored period and the session's copy go back to 0, so each round starts as if
        // no month had been run.
        P.Session.Data.WriteCurrentTaxPeriod(0);
        P.Session.LastPayrunPeriod = 0;
        {
            StopAtWrite stop(stopAt);
            EXPECT_THROW(Run(1), Crash);
        }
        // The hook is called before the file is touched, so stopping at write 1 leaves no mark,
        // and stopping at any later one leaves it in place.
        const bool markWritten = stopAt > 1;
        // The last write is the clearing of the mark. By then the tax period has moved on, so that
        // stop is left out of this check.
        if (stopAt < writes) {
            EXPECT_EQ(P.Session.Data.ReadCurrentTaxPeriod(), 0) << "moved on before the end";
        }
        EXPECT_EQ(store::ReadUnfinishedPayruns(P.Session.Data).size(), markWritten ? 1u : 0u);
        const auto kinds = SetupKinds(2);
        EXPECT_EQ(Contains(kinds, payrun::SetupMessageKind::UnfinishedPayrun), markWritten);
        if (markWritten) {
            const auto notice = store::UnfinishedPayrunWarning(P.Session.Data);
            ASSERT_TRUE(notice);
            EXPECT_NE(notice->Text.find("April, all employees"), std::string::npos) << notice->Text;
        }

        // A stop at the last write has already moved the period to 1, so it is set back again
        // before the rerun.
        P.Session.Data.WriteCurrentTaxPeriod(0);
        P.Session.LastPayrunPeriod = 0;
        const auto rerun = Run(1);
        ASSERT_TRUE(rerun.Committed) << rerun.Error;
        EXPECT_FALSE(store::UnfinishedPayrunWarning(P.Session.Data));
        for (size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(Bytes(files[i]), month1[i]) << files[i];
    }
}

TEST_F(Interruption, TheArchivesHoldTheMonthAsFinishedAndTaxPerMovesOnAfterThem) {
    std::vector<std::string> order;
    // This hook never throws. It is taken off before the first assertion, since a failed ASSERT
    // returns at once and would leave it holding a reference to a dead list.
    platform::SetWriteHook([&](const std::filesystem::path& p) { order.push_back(p.filename().string()); });
    const auto result = Run(1);
    platform::SetWriteHook({});
    ASSERT_TRUE(result.Committed);
    // Gives the place of the first write of a name. A name never written gives the length of the
    // list, so a missing archive fails the comparison below.
    const auto at = [&](const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_EQ(at(store::PayrunMarkFileName), 0);
    EXPECT_LT(at("PayrollMonth71.zip"), at("TaxPer.p07"));
    EXPECT_EQ(order.back(), store::PayrunMarkFileName); // cleared last
    // The archive is written before the data set's own TaxPer.p07, yet its copy must already show
    // month 1 as done.
    EXPECT_EQ(ZipEntry(P.Folder / "Payzip" / "PayrollMonth71.zip", "TaxPer.p07"),
              " 1 \r\n");
    EXPECT_EQ(ZipEntry(P.Folder / "Payzip" / "Month71.zip", "TaxPer.p07"), " 1 \r\n");
}

TEST_F(Interruption, ASingleEmployeeRunClearsOnlyItsOwnMark) {
    {
        // Write 1 is the mark, so a stop at write 3 falls after the mark is on disk.
        StopAtWrite stop(3);
        EXPECT_THROW(Run(2), Crash);
    }
    ASSERT_TRUE(Run(1, 2).Committed); // another month's single run leaves month 2's mark
    auto left = store::ReadUnfinishedPayruns(P.Session.Data);
    // A mark is a pair of month and employee, with 0 for all employees: here May for everyone.
    EXPECT_EQ(left, (std::vector<store::UnfinishedPayrun>{{2, 0}}));
    {
        StopAtWrite stop(3);
        EXPECT_THROW(Run(1, 2), Crash);
    }
    const auto notice = store::UnfinishedPayrunWarning(P.Session.Data);
    ASSERT_TRUE(notice);
    // May stands before April although it is the later month. The string fixes that order and the
    // line break between the two entries.
    EXPECT_NE(notice->Text.find("May, all employees\nApril, for Bob Clerk"), std::string::npos)
        << notice->Text;
    EXPECT_NE(notice->Text.find("each of these months"), std::string::npos);
    // The full May run removes the pair {2, 0} and must keep Bob's April pair {1, 2}.
    ASSERT_TRUE(Run(2).Committed);
    EXPECT_EQ(store::ReadUnfinishedPayruns(P.Session.Data), (std::vector<store::UnfinishedPayrun>{{1, 2}}));
}

TEST_F(Interruption, AFailedWriteIsReportedAndLeavesTheMarkForTheNextStart) {
    platform::SetWriteHook([](const std::filesystem::path& p) {
        // Unlike Crash, a FileError is caught by the commit, which returns it as a result with an
        // error text instead of letting it through.
        if (p.filename() == "Totals.p07") throw platform::FileError("The disk is full.");
    });
    const auto result = Run(1);
    platform::SetWriteHook({});
    EXPECT_FALSE(result.Committed);
    EXPECT_NE(result.Error.find("The month is incomplete."), std::string::npos) << result.Error;
    EXPECT_EQ(store::ReadUnfinishedPayruns(P.Session.Data), (std::vector<store::UnfinishedPayrun>{{1, 0}}));
    EXPECT_EQ(P.Session.Data.ReadCurrentTaxPeriod(), 0);
}

TEST_F(Interruption, ADamagedMarkStillWarnsAndTheNextRunClearsIt) {
    // The hex escape ends at the g, which is no hex digit, so the file starts with a byte of value
    // 1 followed by the word.
    P.Folder.Write(store::PayrunMarkFileName, "\x01garbage");
    const auto notice = store::UnfinishedPayrunWarning(P.Session.Data);
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->Text.find("can no longer be told"), std::string::npos);
    ASSERT_TRUE(Run(1).Committed);
    EXPECT_FALSE(std::filesystem::exists(P.Folder / store::PayrunMarkFileName));
}

TEST_F(Interruption, LeftoverTemporariesOfTheDataSetAndTheArchivesAreRemoved) {
    // TAXPER.P07.tmp differs in case from the name the program writes, so the match has to ignore
    // case.
    const std::vector<std::string> leftovers = {"Pract07.dat.tmp", "TAXPER.P07.tmp", "Payzip/Month75.zip.tmp",
                                                "Payzip/PayrollMonth712.zip.tmp", "PayrunUnderWay.dat.tmp"};
    // These must survive: a temporary whose name is not one of the data set's, a finished archive,
    // a stray file in Payzip and a temporary in another folder. Month75.zip belongs to another
    // month, so the April run does not replace it.
    const std::vector<std::string> kept = {"notes.tmp", "Payzip/Month75.zip", "Payzip/readme.txt",
                                           "let/L0001.doc.tmp"};
    for (const auto& f : leftovers)
        P.Folder.Write(f, "left by a crash");
    for (const auto& f : kept)
        P.Folder.Write(f, "the practice's own");
    ASSERT_TRUE(Run(1).Committed);
    for (const auto& f : leftovers)
        EXPECT_FALSE(std::filesystem::exists(P.Folder / f)) << f;
    for (const auto& f : kept)
        EXPECT_TRUE(std::filesystem::exists(P.Folder / f)) << f;
}
