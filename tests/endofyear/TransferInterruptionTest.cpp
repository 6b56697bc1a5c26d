// The transfer stopped at each of its writes (an injected failure standing in for a crash): once the
// next start has completed the journal, the data set is the old year or the new one, never part of
// each, and a copy of the old year under its own name is whole.
#include <gtest/gtest.h>

#include "WriteHook.h"
#include "YearFixture.h"
#include "endofyear/YearCopy.h"
#include "platform/Folder.h"

using correction_test::Crash;
using correction_test::StopAtWrite;
using endofyear_test::AgreeToAll;
using endofyear_test::Year;
namespace fs = std::filesystem;

namespace {

struct TransferInterruption : ::testing::Test {
    TransferInterruption() { platform::SetFlushToDisk(false); }
    ~TransferInterruption() override { platform::SetFlushToDisk(true); }
};

} // namespace

TEST_F(TransferInterruption, TheDataSetIsTheOldYearOrTheNewAndTheCopyIsWhole) {
    Year prepared;
    const auto before = prepared.Files();

    Year clean(0, false);
    clean.Put(before);
    std::vector<std::string> order;
    {
        StopAtWrite counter(0);
        platform::ScriptedPrompter prompter;
        AgreeToAll(prompter);
        ASSERT_EQ(clean.Transfer(prompter).Outcome, endofyear::TransferOutcome::Done);
        order = counter.Files;
    }
    const auto after = clean.Files();
    const auto copy = clean.Files(true);
    ASSERT_NE(correction_test::Differences(after, before), correction_test::Names{});
    const int writes = static_cast<int>(order.size());
    ASSERT_GT(writes, 20);

    // The first and the last write of each run of writes to one file cover every step.
    std::vector<int> stops;
    for (int k = 1; k <= writes; ++k)
        if (k == 1 || k == writes || order[k - 1] != order[k - 2] || order[k - 1] != order[k])
            stops.push_back(k);
    for (int stopAt : stops) {
        SCOPED_TRACE(std::to_string(stopAt) + ": " + order[static_cast<size_t>(stopAt - 1)]);
        Year p(0, false);
        p.Put(before);
        {
            StopAtWrite stop(stopAt);
            platform::ScriptedPrompter prompter;
            AgreeToAll(prompter);
            EXPECT_THROW(p.Transfer(prompter), Crash);
        }
        const bool journalled = std::filesystem::is_regular_file(p.P.Folder / endofyear::TransferJournalFileName);
        EXPECT_EQ(endofyear::CompleteUnfinishedYearTransfer(platform::Folder::OpenOwn(p.P.Folder.Path)), journalled);
        const auto now = p.Files();
        const bool newYear = correction_test::Differences(now, after).empty();
        EXPECT_TRUE(newYear || correction_test::Differences(now, before).empty())
            << ::testing::PrintToString(correction_test::Differences(now, before));
        EXPECT_FALSE(fs::exists(p.P.Folder / endofyear::TransferStagingFolderName));
        // A folder under the copy's name is the whole copy; anything unfinished is only ever the
        // partial folder.
        if (fs::exists(p.P.Folder / "2007Payroll")) {
            for (const auto& [name, bytes] : p.Files(true))
                if (name.rfind("2007Payroll/", 0) == 0) {
                    EXPECT_EQ(copy.at(name), bytes) << name;
                }
            EXPECT_TRUE(endofyear::ReadYearCopy(platform::Folder::OpenOwn(p.P.Folder.Path), "2007Payroll"));
        } else {
            EXPECT_FALSE(newYear);
        }
        // Run again, the transfer ends as an uninterrupted one (using the copy already made).
        if (!newYear) {
            platform::ScriptedPrompter prompter;
            AgreeToAll(prompter);
            ASSERT_EQ(p.Transfer(prompter).Outcome, endofyear::TransferOutcome::Done);
            EXPECT_EQ(correction_test::Differences(p.Files(), after), correction_test::Names{});
            EXPECT_EQ(p.Files(true).count("2007Payroll-2/Employee.p07"), 0u);
        }
    }
}
