// A Pract07.dat that is there but cannot be read (every read failing, as on a failing disc) is never
// written over by the payrun and its grid, whether through the logic the screens call or payroll-tool:
// each refuses before anything of the month is written, and says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "CommandRun.h"
#include "PayrunFixture.h"
#include "ReadFailure.h"
#include "payrun/AdjustmentGrid.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunSetup.h"

namespace {

namespace fs = std::filesystem;

// Every file of the data folder with its bytes; the lock, which any program takes, is left out.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_regular_file() && name != "Payroll.lock") out[name] = TempFolder::BytesOf(entry.path());
    }
    return out;
}

constexpr const char* UnreadSettingsReason = "Pract07.dat could not be read";

TEST(UnreadPracticeSettings, ThePayrunAndItsGridRefuseBeforeWritingAnything) {
    struct Writer {
        const char* what;
        // What the clerk is told, or why nothing was said.
        std::function<std::string(store::Session&, payrun::PayrunState&, platform::ScriptedPrompter&)> run;
    };
    auto told = [](const platform::ScriptedPrompter& prompter) {
        std::string all;
        for (const auto& m : prompter.History())
            all += m.Title + ": " + m.Text + "\n";
        return all;
    };
    auto thrown = [](const std::function<void()>& action) -> std::string {
        try {
            action();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "nothing refused";
    };
    const Writer writers[] = {
        {"the payrun's set-up",
         [&](store::Session& s, payrun::PayrunState&, platform::ScriptedPrompter& prompter) {
             payrun::PayrunState fresh;
             const auto outcome =
                 payrun::RunPayrunSetup(s, fresh, payrun::PayrunChoice{0, false, 0}, prompter);
             EXPECT_FALSE(outcome.Opened);
             return told(prompter);
         }},
        {"the payrun's commit",
         [&](store::Session& s, payrun::PayrunState& state, platform::ScriptedPrompter& prompter) {
             const auto result = payrun::CommitPayrun(s, state, "30/04/2007", prompter);
             EXPECT_FALSE(result.Committed);
             EXPECT_EQ(result.Error, "The payrun was stopped; nothing was written.");
             return told(prompter);
         }},
        {"the grid's Retain",
         [&](store::Session& s, payrun::PayrunState& state, platform::ScriptedPrompter&) {
             return thrown([&] { payrun::RetainAdjustments(s, state); });
         }},
        {"the grid's Discard",
         [&](store::Session& s, payrun::PayrunState& state, platform::ScriptedPrompter&) {
             return thrown([&] { payrun::DiscardAdjustments(s, state); });
         }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        payrun_test::SmallPractice p;
        payrun::PayrunState state;
        ASSERT_FALSE(payrun::BuildPayrun(p.Session, state, payrun::PayrunChoice{0, false, 0}, false));
        state.PayrunPayslipMessages[1][1] = "Typed on the grid";
        const auto before = FolderBytes(p.Folder.Path);
        std::string said;
        {
            ReadFailure failing(p.Folder / "Pract07.dat");
            p.Session.Practice = store::ReadPracticeSettings(p.Session.Data).Settings;
            platform::ScriptedPrompter prompter;
            said = w.run(p.Session, state, prompter);
        }
        EXPECT_NE(said.find(UnreadSettingsReason), std::string::npos) << said;
        EXPECT_EQ(FolderBytes(p.Folder.Path), before);
    }
}

#ifdef PAYROLL_TOOL

// payroll-tool started with every read of Pract07.dat failing: a payrun and a bank file each exit with
// the reason, the payrun saying it committed nothing, and the data folder as it was.
TEST(UnreadPracticeSettings, PayrollToolRefusesWithTheReasonAndAFailingStatus) {
    struct Command {
        const char* what;
        const char* args;
        bool afterAPayrun;
    } commands[] = {
        {"payrun", "payrun 1 --date 30/04/2007", false},
        {"bank file", "bankfile 1 --format 1 --out OUT --date 30/04/2007", true},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.what);
        payrun_test::SmallPractice p;
        const std::string tool = std::string(PAYROLL_TOOL) + " --data . ";
        if (c.afterAPayrun) {
            const CommandRun month = RunIn(p.Folder.Path, tool + "payrun 1 --date 30/04/2007");
            ASSERT_EQ(month.Exit, 0) << month.Output;
        }
        // The bank file's folder beside the data folder, the test's own.
        const fs::path bankFolder = p.Folder.Path.string() + "-bank";
        fs::create_directory(bankFolder);
        const fs::path bankFile = bankFolder / "Salaries.txt";
        std::string args = c.args;
        if (const auto out = args.find("OUT"); out != std::string::npos)
            args.replace(out, 3, "'" + bankFile.string() + "'");
        const auto before = FolderBytes(p.Folder.Path);
        const CommandRun run =
            RunIn(p.Folder.Path, "PAYROLL_TEST_UNREADABLE='" + (p.Folder / "Pract07.dat").string() +
                                     "' LD_PRELOAD='" + READ_FAILURE_PRELOAD + "' " + tool + args);
        EXPECT_EQ(run.Exit, 3) << run.Output;
        EXPECT_NE(run.Output.find(UnreadSettingsReason), std::string::npos) << run.Output;
        if (!c.afterAPayrun) {
            EXPECT_NE(run.Output.find("\"committed\": false"), std::string::npos) << run.Output;
        }
        EXPECT_EQ(FolderBytes(p.Folder.Path), before);
        EXPECT_FALSE(fs::exists(bankFile));
        fs::remove_all(bankFolder);
    }
}

#endif

} // namespace
