/*
 * Checks how setup starts a previous year's payroll, the installer for such a year, and the
 * upgrade on a disc. The tests queue the clerk's answers, hand over an opened data folder, and
 * look at the returned outcome, the last message and what the launcher recorded. Where the data
 * folder is swapped for a link, real shell scripts run, because only the files they leave behind
 * show which folder they worked in. The last test checks the rules for a program's path and its
 * working folder.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PollUntil.h"
#include "SwappedFolder.h"
#include "TempFolder.h"
#include "WaitingProgram.h"
#include "platform/ProcessLauncher.h"
#include "platform/Prompter.h"
#include "setup/OtherPrograms.h"

namespace {

namespace fs = std::filesystem;
using platform::Answer;
using setup::ProgramStart;

// Puts a runnable script at the path, making the folders above it first. The permission matters,
// because a file that may not be run is refused as a program, as the last test here shows with
// plain.txt.
void Program(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, fs::perms::owner_all);
}

struct OtherPrograms : testing::Test {
    TempFolder Data, Disc;
    platform::RecordingLauncher Launcher;
    platform::ScriptedPrompter Prompter;
    std::string LastTitle() const {
        // The history is checked first because back() must not be called on an empty one.
        return Prompter.History().empty() ? "" : Prompter.History().back().Title;
    }
};

TEST_F(OtherPrograms, APreviousYearOnTheDiscStartsInItsOwnFolder) {
    // -1 stands for no line selected in the list of years.
    EXPECT_EQ(setup::EnterPreviousYear(-1, platform::Folder::OpenOwn(Data.Path), Launcher, Prompter),
              ProgramStart::Stayed);
    EXPECT_EQ(Prompter.History().back().Text, "You have failed to make a selection.");

    // Not on the disc: the installer is offered.
    Prompter.QueueAnswer(Answer::Yes);
    // Choice 0 is the year 2006 and each step goes back one year, so choice 7 is 2006 - 7 = 1999.
    // The list for InstallPreviousYear starts a year later: there 8 is 1999 and 1 is 2006.
    EXPECT_EQ(setup::EnterPreviousYear(7, platform::Folder::OpenOwn(Data.Path), Launcher, Prompter),
              ProgramStart::OpenInstaller);
    EXPECT_EQ(LastTitle(), "Payroll system not available.");

    Program(Data / "1999payroll/payroll");
    Prompter.QueueAnswer(Answer::Cancel);
    EXPECT_EQ(setup::EnterPreviousYear(7, platform::Folder::OpenOwn(Data.Path), Launcher, Prompter),
              ProgramStart::Stayed);
    // Cancelling the question must leave nothing started, so the single launch counted below
    // belongs to the Ok answer alone.
    EXPECT_TRUE(Launcher.History.empty());
    Prompter.QueueAnswer(Answer::Ok);
    EXPECT_EQ(setup::EnterPreviousYear(7, platform::Folder::OpenOwn(Data.Path), Launcher, Prompter),
              ProgramStart::EndProgram);
    ASSERT_EQ(Launcher.History.size(), 1u);
    EXPECT_EQ(Launcher.History[0].Program, Data.Path / "1999payroll/payroll");
    // The year's program has to work in its own folder, not in the data folder this program uses.
    EXPECT_EQ(Launcher.History[0].WorkingFolder, Data.Path / "1999payroll");

    // A start that fails is shown and this program stays open.
    Launcher.Failure = "no memory";
    Prompter.QueueAnswer(Answer::Ok);
    EXPECT_EQ(setup::EnterPreviousYear(7, platform::Folder::OpenOwn(Data.Path), Launcher, Prompter),
              ProgramStart::Stayed);
    EXPECT_EQ(LastTitle(), "Error");
}

TEST_F(OtherPrograms, TheInstallerGetsTheYearsFolderAsOneArgument) {
    EXPECT_EQ(setup::InstallPreviousYear(8, "/", platform::Folder::OpenOwn(Data.Path), Launcher, Prompter),
              ProgramStart::Stayed);
    EXPECT_EQ(LastTitle(), "Wrong choice of disc drive.");
    // The disc can be opened now but holds no installer yet, which gives the fault message and not
    // the one about the wrong drive.
    EXPECT_EQ(
        setup::InstallPreviousYear(8, Disc.Path, platform::Folder::OpenOwn(Data.Path), Launcher, Prompter),
        ProgramStart::Stayed);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with these words.
    EXPECT_EQ(Prompter.History().back().Text.rfind("There is a fault.", 0), 0u);
    Program(Disc / "1999Payroll/install");
    EXPECT_EQ(
        setup::InstallPreviousYear(8, Disc.Path, platform::Folder::OpenOwn(Data.Path), Launcher, Prompter),
        ProgramStart::Installing);
    ASSERT_EQ(Launcher.History.size(), 1u);
    // The argument is relative to the working folder checked next, so the two together lead to
    // 1999Payroll inside the data folder.
    EXPECT_EQ(Launcher.History[0].Arguments, std::vector<std::string>{"./1999Payroll"});
    EXPECT_EQ(Launcher.History[0].WorkingFolder, Data.Path);
}

TEST_F(OtherPrograms, TheUpgradeNeedsTheMarkAndGetsTheFolderWithBlanksAsItIs) {
    TempFolder parent;
    // The blanks and the semicolon would break this name apart on a shell command line. The folder
    // has to arrive whole, as the working folder, with a single dot as the argument.
    const fs::path folder = parent.Path / "my payroll; rm -rf x";
    fs::create_directories(folder);
    Program(Disc / "upgrade");
    const auto held = platform::Folder::OpenOwn(folder);
    EXPECT_EQ(setup::UpgradeProgram(Disc.Path, held, Launcher, Prompter), ProgramStart::Stayed);
    EXPECT_EQ(Prompter.History().back().Text.rfind("There is a fault.", 0), 0u);
    EXPECT_TRUE(Launcher.History.empty());
    // The program was already on the disc when the call above was refused; the mark is the one
    // thing added before the same call goes through.
    Disc.Write(setup::UpgradeDiscMarkName, "");
    EXPECT_EQ(setup::UpgradeProgram(Disc.Path, held, Launcher, Prompter), ProgramStart::EndProgram);
    ASSERT_EQ(Launcher.History.size(), 1u);
    EXPECT_EQ(Launcher.History[0].Program, Disc.Path / "upgrade");
    EXPECT_EQ(Launcher.History[0].Arguments, std::vector<std::string>{"."});
    EXPECT_EQ(Launcher.History[0].WorkingFolder, folder);
}

// The hard drive ("C:" whichever case it is typed in, or the system disc) is never the disc.
TEST_F(OtherPrograms, TheHardDiscIsRefusedHoweverItIsTyped) {
    Program(Disc / "1999Payroll/install");
    Program(Disc / "upgrade");
    Disc.Write(setup::UpgradeDiscMarkName, "");
    for (const char* drive : {"C:", "c:", "/"}) {
        SCOPED_TRACE(drive);
        EXPECT_EQ(
            setup::InstallPreviousYear(8, drive, platform::Folder::OpenOwn(Data.Path), Launcher, Prompter),
            ProgramStart::Stayed);
        // The title is what tells this refusal apart, because a drive that is not there also gives
        // Stayed, but under the title Error.
        EXPECT_EQ(LastTitle(), "Wrong choice of disc drive.");
        EXPECT_EQ(setup::UpgradeProgram(drive, platform::Folder::OpenOwn(Data.Path), Launcher, Prompter),
                  ProgramStart::Stayed);
        EXPECT_EQ(LastTitle(), "Wrong choice of disc drive.");
    }
    EXPECT_TRUE(Launcher.History.empty());
}

// No choice, or a drive that is not there, is no disc in the drive: the fault message, not the hard
// drive's.
TEST_F(OtherPrograms, ADriveThatIsNotThereIsAFaultNotTheHardDrive) {
    const fs::path missing = Disc.Path / "no such drive";
    // The bare letter c, without its colon, is not taken for the hard drive, though c: is in the
    // test above.
    for (const fs::path& drive : {fs::path(), fs::path("D:"), fs::path("c"), missing}) {
        SCOPED_TRACE(drive.string());
        EXPECT_EQ(
            setup::InstallPreviousYear(8, drive, platform::Folder::OpenOwn(Data.Path), Launcher, Prompter),
            ProgramStart::Stayed);
        EXPECT_EQ(LastTitle(), "Error");
        // Both calls give a fault, but each names its own program, so the opening words are
        // checked down to the point where they differ.
        EXPECT_EQ(Prompter.History().back().Text.rfind("There is a fault.\n\nThe installation program", 0),
                  0u);
        EXPECT_EQ(setup::UpgradeProgram(drive, platform::Folder::OpenOwn(Data.Path), Launcher, Prompter),
                  ProgramStart::Stayed);
        EXPECT_EQ(LastTitle(), "Error");
        EXPECT_EQ(Prompter.History().back().Text.rfind("There is a fault.\n\nEither the upgrade disc", 0),
                  0u);
    }
    EXPECT_TRUE(Launcher.History.empty());
}

// The installer makes "2006Payroll"; the year must then be entered from it, not offered for install again.
TEST_F(OtherPrograms, AYearTheInstallerPutInItsFolderIsEnteredFromIt) {
    // The folder has a capital P, as in the argument the installer is given, while the first test
    // uses 1999payroll. Where the file system tells the two spellings apart, both still have to be
    // found.
    Program(Data / "2006Payroll/payroll");
    Prompter.QueueAnswer(Answer::Ok);
    EXPECT_EQ(setup::EnterPreviousYear(0, platform::Folder::OpenOwn(Data.Path), Launcher, Prompter),
              ProgramStart::EndProgram);
    EXPECT_EQ(LastTitle(), "Warning");
    ASSERT_EQ(Launcher.History.size(), 1u);
    // The folder is used with the spelling it has on disk.
    EXPECT_EQ(Launcher.History[0].WorkingFolder, Data.Path / "2006Payroll");
}

// The data folder moved aside and a link to another folder X left at its name while the program holds it:
// X's program never runs, and X's folder is never handed to the installer or the upgrade.
TEST_F(OtherPrograms, AFolderSwappedForALinkStartsNothingOfTheOtherFolder) {
    TempFolder root;
    // Each renames what it wrote into place as its last act: `ran` is there only once it is whole.
    root.Write("data/2006payroll/payroll", "#!/bin/sh\necho mine > ran.part && mv ran.part ran\n");
    root.Write("other/2006payroll/payroll", "#!/bin/sh\necho other > ran.part && mv ran.part ran\n");
    for (const char* folder : {"data", "other"})
        fs::permissions(root / folder / "2006payroll/payroll", fs::perms::owner_all);
    Program(Disc / "2006Payroll/install");
    Program(Disc / "upgrade");
    Disc.Write(setup::UpgradeDiscMarkName, "");
    // Opened before the swap, so it holds the folder itself; afterwards the name leads somewhere
    // else.
    const auto held = platform::Folder::OpenOwn(root / "data");
    const fs::path aside = SwapForLink(root / "data", root / "other");

    // The year's own program runs, in its own folder.
    platform::SystemLauncher system;
    Prompter.QueueAnswer(Answer::Ok);
    EXPECT_EQ(setup::EnterPreviousYear(0, held, system, Prompter), ProgramStart::EndProgram);
    // The call returns without waiting for the program it started, so the file may take a moment
    // to appear. It is looked for under the folder's new place, because the old name now leads to
    // the other folder.
    ASSERT_TRUE(PollUntil([&] { return fs::exists(aside / "2006payroll/ran"); }));
    EXPECT_EQ(TempFolder::BytesOf(aside / "2006payroll/ran"), "mine\n");
    EXPECT_FALSE(fs::exists(root / "other/2006payroll/ran"));

    // Neither the installer nor the upgrade is handed the folder's name, which now leads to X.
    const std::string refusal = "The folder " + (root / "data").string() + " is no longer";
    // Both refusals begin with the same text but differ in outcome: the install call asks for its
    // screen to be closed, the upgrade call stays.
    EXPECT_EQ(setup::InstallPreviousYear(1, Disc.Path, held, Launcher, Prompter), ProgramStart::CloseScreen);
    EXPECT_EQ(Prompter.History().back().Text.rfind(refusal, 0), 0u) << Prompter.History().back().Text;
    EXPECT_EQ(setup::UpgradeProgram(Disc.Path, held, Launcher, Prompter), ProgramStart::Stayed);
    EXPECT_EQ(Prompter.History().back().Text.rfind(refusal, 0), 0u) << Prompter.History().back().Text;
    // The year's program went through the system launcher, so anything recorded here could only
    // have come from the installer or the upgrade.
    EXPECT_TRUE(Launcher.History.empty());
}

// The other program started, then the data folder moved aside and a link to another folder X left at its
// name while it loads: what it was handed still leads into the folder held, and X is untouched.
TEST_F(OtherPrograms, AFolderSwappedWhileTheOtherProgramLoadsLeavesTheOtherFolderAlone) {
    using Start = std::function<ProgramStart(const platform::Folder&, const fs::path& disc)>;
    platform::SystemLauncher system;
    const struct {
        const char* Program; // below the test's folder
        // The shell command the program carries out once it is let go. The year's program writes
        // relative to its working folder, while the installer and the upgrade write through the
        // argument they were handed, so both ways into the data folder are covered.
        const char* Work;
        const char* Written; // below the data folder
        Start Started;
        ProgramStart Expected;
    } cases[] = {
        {"data/2006payroll/payroll", "printf 'written\\n' >> ./ran", "2006payroll/ran",
         [&](const platform::Folder& data, const fs::path&) {
             Prompter.QueueAnswer(Answer::Ok);
             return setup::EnterPreviousYear(0, data, system, Prompter);
         },
         ProgramStart::EndProgram},
        {"disc/2006Payroll/install", "mkdir -p \"$1\" && printf 'written\\n' >> \"$1/installed\"",
         "2006Payroll/installed",
         [&](const platform::Folder& data, const fs::path& disc) {
             // No answer is queued here or for the upgrade, since only entering a year asks a
             // question before it starts.
             return setup::InstallPreviousYear(1, disc, data, system, Prompter);
         },
         ProgramStart::Installing},
        {"disc/upgrade", "printf 'written\\n' >> \"$1/upgraded\"", "upgraded",
         [&](const platform::Folder& data, const fs::path& disc) {
             return setup::UpgradeProgram(disc, data, system, Prompter);
         },
         ProgramStart::EndProgram},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Program);
        // Made anew for each case, because the swap leaves a link where the data folder was.
        TempFolder root;
        root.Write("data/Employee.p07", "records");
        root.Write("other/Employee.p07", "someone else's records");
        root.Write(std::string("disc/") + setup::UpgradeDiscMarkName, "");
        // The program holds back its work until LetGoAndWait, which leaves time to swap the folder
        // between its start and its first write.
        WaitingProgram program(root / c.Program, c.Work);
        const auto held = platform::Folder::OpenOwn(root / "data");
        // An outcome other than the expected one ends the test here, as there would be no started
        // program to let go and wait for.
        ASSERT_EQ(c.Started(held, root / "disc"), c.Expected) << Prompter.History().back().Text;
        // Taken before the swap and before the program does its work, so that a file added to or
        // changed in the other folder shows up in the comparison below.
        const auto other = FolderTree(root / "other");
        const fs::path aside = SwapForLink(root / "data", root / "other");
        ASSERT_TRUE(program.LetGoAndWait());
        EXPECT_EQ(FolderTree(root / "other"), other);
        // The scripts append, so a program that ran twice would leave two lines and fail this
        // check too.
        EXPECT_EQ(TempFolder::BytesOf(aside / c.Written), "written\n");
    }
}

// CheckProgramStart gives an empty text when the start is allowed. Each refusal breaks one rule: a
// relative program path, a missing file, a file without permission to run, a relative working
// folder. The last line pairs the same /bin/true with an absolute folder and is accepted.
TEST(ProgramStart, IsRefusedUnlessAbsoluteAndRunnable) {
    TempFolder t;
    t.Write("plain.txt", "x");
    EXPECT_NE(platform::CheckProgramStart("relative/prog", t.Path), "");
    EXPECT_NE(platform::CheckProgramStart(t.Path / "missing", t.Path), "");
    EXPECT_NE(platform::CheckProgramStart(t.Path / "plain.txt", t.Path), "");
    EXPECT_NE(platform::CheckProgramStart("/bin/true", "relative"), "");
    EXPECT_EQ(platform::CheckProgramStart("/bin/true", t.Path), "");
}

} // namespace
