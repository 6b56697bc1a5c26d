// One start (the program's, or any payroll-tool command's) completes what a crash cut short and
// leaves the folder as clean as an uninterrupted run would.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>

#include "CommandRun.h"
#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "WriteHook.h"
#include "app/DataFolderRecovery.h"
#include "backup/DataSetRestore.h"
#include "correction/Removals.h"
#include "correction/StagedCorrection.h"
#include "endofyear/YearTransfer.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "scheduler/SchedulerSetup.h"
#include "setup/EmployeeReorder.h"
#include "store/DataSetLock.h"
#include "store/OutputFile.h"
#include "store/PracticeSettings.h"
#include "store/Session.h"
#include "store/ShippedDataSet.h"
#include "store/TaxParameters.h"

namespace recovery_test {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

// Every file under `root` with its contents, by path relative to it (the data set's lock file, which
// every opening makes, left out).
Files FilesUnder(const fs::path& root) {
    Files out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().filename() != store::DataSetLockFileName)
            out[e.path().lexically_relative(root).generic_string()] =
                platform::ReadWholeFile(e.path(), TestFileBound);
    return out;
}

// A data folder "data" with the floppy stand-in, a backup site and the default CD image folder beside
// it, all inside one temporary folder.
struct RecoveryFolders {
    TempFolder Root;
    fs::path Data = Root / "data";
    RecoveryFolders() {
        CopyShippedDataSet(Data, "moke");
        ::setenv("PAYROLL_FLOPPY_DRIVE", (Root / "floppy").c_str(), 1);
        auto practice = store::ReadPracticeSettings(OpenDataSet(Data)).Settings;
        practice.OtherBackupSites[1] = (Root / "site").string();
        store::WritePracticeSettings(OpenDataSet(Data), practice);
    }
    ~RecoveryFolders() { ::unsetenv("PAYROLL_FLOPPY_DRIVE"); }
};

// What the program writes under a name of its own in the data folder, as the kind of entry it writes.
struct OwnLeftover {
    const char* Name;
    bool Folder;
};
const OwnLeftover OwnLeftovers[] = {
    {"CorrectionUnderWay.dat.tmp", false},
    {"RestoreUnderWay.dat.tmp", false},
    {"YearTransferUnderWay.dat.tmp", false},
    {"HolidayMoveUnderWay.dat.tmp", false},
    {"TemporaryFiles.dat.tmp", false},
    {"90CDdates.p07.tmp", false},
    {"Pract07.dat.tmp", false},
    {"EMPLOYEE.P07.tmp", false},
    // as the folder handle writes a whole file: "<name>.<16 hex digits>.tmp"
    {"Pract07.dat.0123456789abcdef.tmp", false},
    {"TaxPer.p07.FEDCBA9876543210.tmp", false},
    {"CorrectionUnderWay.dat.00000000deadbeef.tmp", false},
    {"TemporaryFiles.dat.0123456789abcdef.tmp", false},
    {"InstallUnderWay.dat.0123456789abcdef.tmp", false},
    {"Payzip/Month73.zip.tmp", false},
    {"CDRestore.reading", true},
    {"CDBackup.check", true},
    {"Payroll.zip.tmp", false},
    {"let/.L0007.doc.copying", false},
};

TEST(DataFolderRecovery, OneStartRemovesEveryLeftoverOfOurOwnAndNothingElse) {
    RecoveryFolders f;
    for (const OwnLeftover& l : OwnLeftovers)
        f.Root.Write(std::string("data/") + l.Name + (l.Folder ? "/Employee.p07" : ""), "left");
    // Named like ours, but not what the program writes there; and nothing outside the data folder
    // that the journal of temporary files does not name.
    const char* const kept[] = {
        "data/Payroll.zip",
        "data/Payroll.zip.old",
        "data/Payroll.zip.backup",
        "data/Payroll.zip.a1b2c3",
        "data/notes.tmp",
        "data/notes.0123456789abcdef.tmp",
        "data/Pract07.dat.0123456789abcde.tmp",
        "data/Pract07.dat.0123456789abcdef0.tmp",
        "data/Pract07.dat.0123456789abcdeg.tmp",
        "data/Pract07.dat-0123456789abcdef.tmp",
        "data/Pract07.dat.0123456789abcdef.tmp.mine",
        "data/Pract07.dat.0123456789abcdef.tmp2",
        "data/report.partial",
        "data/photos.partial/photo.jpg",
        "data/Employee.p07.damaged",
        "data/2007Payroll/Employee.p07",
        "data/Payzip/Month73.zip",
        "data/Payzip/Month73.zip.old-copy",
        "data/let/L0007.doc",
        "data/let/.L0007.doc.copying.mine",
        "data/let/.notes.doc.copying",
        "floppy/Payroll.zip.writing",
        "floppy/photos.zip.writing",
        "floppy/90dates.p07.tmp",
        "site/PayrollBackup/Payroll.zip.writing",
        "PayrollBackup-13-12-2007.iso.writing",
        "PayrollBackup-mine.iso.check",
        "data.partial/mine.txt",
        // the year copy's folder is removed only as the journal of temporary files names it
        "data/2007Payroll.partial/mine.txt",
    };
    for (const char* path : kept)
        f.Root.Write(path, "kept");

    EXPECT_TRUE(app::RecoverDataFolder(platform::Folder::OpenChosen(f.Data))
                    .empty()); // leftovers are removed without a word
    for (const OwnLeftover& l : OwnLeftovers)
        EXPECT_FALSE(fs::exists(fs::symlink_status(f.Data / l.Name))) << l.Name;
    for (const char* path : kept)
        EXPECT_EQ(f.Root.Read(path), "kept") << path;
    EXPECT_TRUE(fs::exists(f.Data / "Employee.p07"));
}

// In the place of each leftover: a link to a folder or file outside is removed as a link (what it
// points to untouched), and an entry of the other kind than the program writes there is the user's.
TEST(DataFolderRecovery, LinksAreRemovedAsLinksAndTheUsersEntriesUnderOurNamesAreKept) {
    for (const OwnLeftover& l : OwnLeftovers) {
        SCOPED_TRACE(l.Name);
        for (const bool toFolder : {true, false}) {
            RecoveryFolders f;
            f.Root.Write("outside/folder/photo.jpg", "the user's");
            f.Root.Write("outside/file.txt", "the user's");
            fs::create_directories((f.Data / l.Name).parent_path());
            fs::create_symlink(f.Root / (toFolder ? "outside/folder" : "outside/file.txt"), f.Data / l.Name);
            app::RecoverDataFolder(platform::Folder::OpenChosen(f.Data));
            EXPECT_FALSE(fs::exists(fs::symlink_status(f.Data / l.Name)));
            EXPECT_EQ(f.Root.Read("outside/folder/photo.jpg"), "the user's");
            EXPECT_EQ(f.Root.Read("outside/file.txt"), "the user's");
        }
        RecoveryFolders f;
        f.Root.Write(std::string("data/") + l.Name + (l.Folder ? "" : "/photo.jpg"), "the user's");
        app::RecoverDataFolder(platform::Folder::OpenChosen(f.Data));
        EXPECT_EQ(f.Root.Read(std::string("data/") + l.Name + (l.Folder ? "" : "/photo.jpg")), "the user's");
    }
}

// The letters folder replaced by a link to a folder outside: the start does not look through it.
TEST(DataFolderRecovery, ALettersFolderThatIsALinkIsNotWalked) {
    RecoveryFolders f;
    f.Root.Write("outside/.L0007.doc.copying", "the user's");
    fs::remove_all(f.Data / "let");
    fs::create_symlink(f.Root / "outside", f.Data / "let");
    app::RecoverDataFolder(platform::Folder::OpenChosen(f.Data));
    EXPECT_EQ(f.Root.Read("outside/.L0007.doc.copying"), "the user's");
}

// A journal line as the program writes it once it has made the entry: kind, device:inode, path.
std::string MadeLine(char kind, const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return std::string(1, kind) + " " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + " " +
           path.string() + "\n";
}

// Outside the data folder the start removes only what the journal of temporary files names, under a
// temporary file's name, as the kind of entry named and as the very file or folder recorded when it was
// made. Whatever else a journal says (a data folder copied from another machine, a forged journal, a
// name with no identity, whatever stands under it) is left where it is and named in the start's message.
TEST(DataFolderRecovery, OutsideTheDataFolderOnlyWhatTheProgramMadeIsRemoved) {
    RecoveryFolders f;
    for (const char* name :
         {"outside/important.txt", "outside/left.iso.0123456789abcdef.writing", "outside/notes.tmp",
          "outside/cut.zip.fedcba9876543210.writing", "outside/a-file.partial",
          "outside/PayrollBackup/Payroll.zip.writing", "outside/users.zip.writing",
          "outside/swapped.zip.writing", "outside/other.zip.writing"})
        f.Root.Write(name, "x");
    fs::create_directories(f.Root / "outside/left.0123456789abcdef.partial/inside");
    fs::create_directories(f.Root / "outside/cut.fedcba9876543210.partial/inside");
    fs::create_directories(f.Root / "outside/Documents.partial/inside");
    fs::create_directories(f.Root / "outside/tree.partial/inside");
    const fs::path o = f.Root / "outside";
    // A file of the user's where one of ours was recorded: the program's file was moved away meanwhile.
    const std::string swapped = MadeLine('F', o / "swapped.zip.writing");
    fs::rename(o / "swapped.zip.writing", o / "moved-away");
    f.Root.Write("outside/swapped.zip.writing", "the user's, made since");
    const fs::path relative = fs::relative(o / "other.zip.writing", f.Data);
    f.Root.Write(
        std::string("data/") + store::TemporaryFilesJournalName,
        MadeLine('F', o / "important.txt") + MadeLine('F', o / "left.iso.0123456789abcdef.writing") +
            // a file of the user's, named with its identity under a temporary's old name
            MadeLine('F', o / "notes.tmp") +
            // a temporary's name with no identity: anyone could have planted it
            "F " + (o / "cut.zip.fedcba9876543210.writing").string() + "\n" +
            MadeLine('D', o / "a-file.partial") + MadeLine('D', o / "left.0123456789abcdef.partial") +
            // a folder of the user's, named with its identity (which anyone can read)
            MadeLine('D', o / "Documents.partial") + "D " + (o / "cut.fedcba9876543210.partial").string() +
            "\n" + "F " + (o / "never-made.0123456789abcdef.writing").string() + "\n" +
            // named but never recorded as made: a user's file, or a making cut short
            "F " + (o / "users.zip.writing").string() + "\n" + swapped +
            // not spelled as the program spells its temporaries
            "F " + relative.string() + "\n" + "D " + (f.Data / "../outside/tree.partial").string() + "\n" +
            "F 1:2 " + (o / "never-made.0123456789abcdef.tmp").string() + "\n");
    const auto told = app::RecoverDataFolder(platform::Folder::OpenChosen(f.Data));
    EXPECT_FALSE(fs::exists(o / "left.iso.0123456789abcdef.writing"));
    EXPECT_FALSE(fs::exists(o / "left.0123456789abcdef.partial"));
    for (const char* kept :
         {"important.txt", "notes.tmp", "a-file.partial", "cut.zip.fedcba9876543210.writing",
          "cut.fedcba9876543210.partial/inside", "PayrollBackup/Payroll.zip.writing", "users.zip.writing",
          "swapped.zip.writing", "other.zip.writing", "tree.partial/inside", "Documents.partial/inside"})
        EXPECT_TRUE(fs::exists(o / kept)) << kept;
    EXPECT_EQ(f.Root.Read("outside/swapped.zip.writing"), "the user's, made since");
    EXPECT_FALSE(fs::exists(f.Data / store::TemporaryFilesJournalName));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Title, "Temporary files");
    for (const std::string& named :
         {(o / "important.txt").string(), (o / "notes.tmp").string(), (o / "a-file.partial").string(),
          (o / "Documents.partial").string(), (o / "users.zip.writing").string(),
          (o / "swapped.zip.writing").string(), (o / "cut.zip.fedcba9876543210.writing").string(),
          (o / "cut.fedcba9876543210.partial").string(), relative.string(),
          (f.Data / "../outside/tree.partial").string()})
        EXPECT_NE(told[0].Text.find(named), std::string::npos) << named;
    for (const std::string quiet : {"left.iso", "never-made", "left.0123"})
        EXPECT_EQ(told[0].Text.find(quiet), std::string::npos) << quiet;
    EXPECT_TRUE(app::RecoverDataFolder(platform::Folder::OpenChosen(f.Data)).empty()); // told once
}

// A recorded temporary replaced at its name by another file on the same disc (the very name the program
// drew, so only the identity tells them apart) is the user's: left, and named.
TEST(DataFolderRecovery, ARecordedTemporaryReplacedByAnotherFileOnTheSameDiscIsLeftAndNamed) {
    RecoveryFolders f;
    const fs::path o = f.Root / "outside";
    const fs::path drawn = o / "backup.iso.0123456789abcdef.writing";
    f.Root.Write("outside/backup.iso.0123456789abcdef.writing", "the program's image");
    const std::string recorded = MadeLine('F', drawn);
    // The program's file moved away and kept (its inode is not free to be used again), another made.
    fs::rename(drawn, o / "moved-away");
    f.Root.Write("outside/backup.iso.0123456789abcdef.writing", "the user's, made since");
    struct stat now {
    }, moved{};
    ASSERT_EQ(::lstat(drawn.c_str(), &now), 0);
    ASSERT_EQ(::lstat((o / "moved-away").c_str(), &moved), 0);
    ASSERT_EQ(now.st_dev, moved.st_dev);
    f.Root.Write(std::string("data/") + store::TemporaryFilesJournalName, recorded);
    const auto told = app::RecoverDataFolder(platform::Folder::OpenChosen(f.Data));
    EXPECT_EQ(f.Root.Read("outside/backup.iso.0123456789abcdef.writing"), "the user's, made since");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].Text.find(drawn.string()), std::string::npos) << told[0].Text;
}

// The start never invites the clerk to delete a file of the data set, whatever a journal planted in the
// data folder names: the data folder's files (by any spelling, a link to the folder among them) and the
// folder itself are named apart from what lies outside, with no word of deleting them.
TEST(DataFolderRecovery, TheStartNeverOffersToDeleteTheDataSetsOwnFiles) {
    const std::string invitation = "Delete them yourself";
    for (const bool alsoOutside : {false, true}) {
        RecoveryFolders f;
        f.Root.Write("outside/notes.tmp", "the user's");
        f.Root.Write("data/let/L0001.doc.0123456789abcdef.writing", "not the one recorded");
        fs::create_directory_symlink(f.Data, f.Root / "alias");
        const std::vector<fs::path> own = {f.Data / "Employee.p07", f.Root / "alias" / "Tax.p07", f.Data,
                                           f.Data / "let" / "L0001.doc.0123456789abcdef.writing"};
        // Names not given in full, which a command run from any other folder must not look up there.
        const std::vector<fs::path> partial = {"Employee.p07", "data/Tax.p07", "../data/Pract07.dat"};
        std::string journal = MadeLine('F', own[0]) + "F " + own[1].string() + "\n" + MadeLine('D', own[2]) +
                              "F 1:2 " + own[3].string() + "\n" + "F " + partial[0].string() + "\n" +
                              "F 1:2 " + partial[1].string() + "\n" + "D " + partial[2].string() + "\n";
        if (alsoOutside) journal += MadeLine('F', f.Root / "outside/notes.tmp");
        const std::string employees = f.Root.Read("data/Employee.p07");
        f.Root.Write(std::string("data/") + store::TemporaryFilesJournalName, journal);
        const auto told = app::RecoverDataFolder(platform::Folder::OpenChosen(f.Data));
        EXPECT_EQ(f.Root.Read("data/Employee.p07"), employees);
        ASSERT_EQ(told.size(), 1u);
        const std::string text = told[0].Text + "\n"; // every name then ends its line
        for (const auto& named : {own, partial})
            for (const fs::path& p : named)
                EXPECT_NE(text.find("\n" + p.string() + "\n"), std::string::npos) << p << "\n" << text;
        // Only the paragraph that names what lies outside asks the clerk to delete anything.
        const size_t asked = text.find(invitation);
        EXPECT_EQ(asked != std::string::npos, alsoOutside) << text;
        if (asked == std::string::npos) continue;
        const size_t from = text.rfind("\n\n", asked);
        const std::string invited =
            text.substr(from == std::string::npos ? 0 : from, text.find("\n\n", asked) - from);
        EXPECT_NE(invited.find((f.Root / "outside/notes.tmp").string()), std::string::npos) << text;
        for (const auto& named : {own, partial})
            for (const fs::path& p : named)
                EXPECT_EQ(invited.find("\n" + p.string() + "\n"), std::string::npos) << p << "\n" << text;
    }
}

// A journal planted with temporaries' names and no identity makes the next command, whatever it is,
// remove nothing of the user's outside: the folder with its file and the file stay, and are named.
TEST(DataFolderRecovery, APlantedJournalMakesNoCommandRemoveAFileOutside) {
    TempFolder dir;
    ASSERT_EQ(RunIn(dir.Path, std::string("'") + PAYROLL_INSTALL + "' data").Exit, 0);
    const fs::path o = dir / "outside";
    dir.Write("outside/Reports.0123456789abcdef.partial/March.txt", "the user's report");
    dir.Write("outside/notes.txt.fedcba9876543210.tmp", "the user's notes");
    dir.Write(std::string("data/") + store::TemporaryFilesJournalName,
              "D " + (o / "Reports.0123456789abcdef.partial").string() + "\nF " +
                  (o / "notes.txt.fedcba9876543210.tmp").string() + "\n");
    const CommandRun run = RunIn(dir.Path, std::string("'") + PAYROLL_TOOL + "' --data data employee 1");
    EXPECT_EQ(run.Exit, 0) << run.Output;
    EXPECT_EQ(dir.Read("outside/Reports.0123456789abcdef.partial/March.txt"), "the user's report");
    EXPECT_EQ(dir.Read("outside/notes.txt.fedcba9876543210.tmp"), "the user's notes");
    for (const char* named : {"Reports.0123456789abcdef.partial", "notes.txt.fedcba9876543210.tmp"})
        EXPECT_NE(run.Output.find((o / named).string()), std::string::npos) << named << "\n" << run.Output;
}

// A journal of temporary files that cannot be read is left as it is: nothing it might name is removed,
// the start says so, and no operation writes a new journal over it (its earlier entries would be lost).
TEST(DataFolderRecovery, AnUnreadableJournalOfTemporaryFilesStopsWhatWouldAddToIt) {
    RecoveryFolders f;
    f.Root.Write("outside/left.iso.writing", "x");
    const fs::path journal = f.Data / store::TemporaryFilesJournalName;
    const std::string tooLong =
        std::string(1 << 20, 'x') + "\nF " + (f.Root / "outside/left.iso.writing").string();
    f.Root.Write(std::string("data/") + store::TemporaryFilesJournalName, tooLong);
    const auto told = app::RecoverDataFolder(platform::Folder::OpenChosen(f.Data));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].Text.find("cannot be read"), std::string::npos);
    EXPECT_EQ(f.Root.Read(std::string("data/") + store::TemporaryFilesJournalName), tooLong);
    EXPECT_TRUE(fs::exists(f.Root / "outside/left.iso.writing"));
    try {
        const platform::Folder data = platform::Folder::OpenOwn(f.Data);
        store::WriteOutputFile(data, store::JudgeOutputName(data, f.Root / "outside/dump.csv"), "a dump");
        ADD_FAILURE() << "written with an unreadable journal";
    } catch (const platform::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Nothing has been changed"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(f.Root / "outside/dump.csv"));
    EXPECT_FALSE(fs::exists(f.Root / "outside/dump.csv.tmp"));
    EXPECT_EQ(f.Root.Read(std::string("data/") + store::TemporaryFilesJournalName), tooLong);
}

// A folder without a data set is left exactly as it is, with a message naming the folder and what is
// missing; the same through payroll-tool, the data folder given or taken as the current folder.
TEST(DataFolderRecovery, AFolderWithoutADataSetIsNotTouched) {
    TempFolder dir;
    for (const char* name : {"Photos.partial/holiday.jpg", "notes.partial", "Payroll.zip.backup",
                             "Employee.p07.tmp/inside.txt", "Payroll.zip.a1b2c3", "Pract07.dat"})
        dir.Write(name, "the user's");
    const Files before = FilesUnder(dir.Path);
    try {
        app::RecoverDataFolder(platform::Folder::OpenChosen(dir.Path));
        ADD_FAILURE() << "recovered";
    } catch (const store::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("holds no payroll data set: Tax.p07 is missing"),
                  std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find(dir.Path.string()), std::string::npos) << e.what();
    }
    for (const std::string& command :
         {std::string("'") + PAYROLL_TOOL + "' --data '" + dir.Path.string() + "' tax",
          std::string("'") + PAYROLL_TOOL + "' practice"}) {
        const CommandRun run = RunIn(dir.Path, command);
        EXPECT_NE(run.Exit, 0);
        EXPECT_NE(run.Output.find("Tax.p07 is missing"), std::string::npos) << run.Output;
    }
    EXPECT_EQ(FilesUnder(dir.Path), before);
    EXPECT_FALSE(fs::exists(dir / store::DataSetLockFileName));
}

// A data folder named where none stands, or where a file stands, is said not to exist; one that is a link
// is refused as a link, never followed; nothing is made at the name.
TEST(DataFolderRecovery, ADataFolderThatDoesNotOpenIsToldWhatStandsThere) {
    TempFolder root;
    root.Write("file", "not a folder");
    fs::create_directory(root / "real");
    fs::create_directory_symlink(root / "real", root / "link");
    const struct {
        const char* Name;
        const char* Told;
    } cases[] = {{"missing", " does not exist. Nothing has been changed."},
                 {"file", " does not exist. Nothing has been changed."},
                 {"link", "never follows). Nothing has been changed."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            app::OpenDataSetFolder(root / c.Name);
            ADD_FAILURE() << "opened";
        } catch (const store::StoreError& e) {
            const std::string told = e.what();
            EXPECT_NE(told.find("The folder " + (root / c.Name).string()), std::string::npos) << told;
            EXPECT_TRUE(told.ends_with(c.Told)) << told;
        }
    }
    EXPECT_FALSE(fs::exists(root / "missing"));
    EXPECT_TRUE(fs::is_empty(root / "real"));
}

// A journalled change cut short, its journal in the form each operation writes it, is completed from
// its staged files (the employee reorder put back from the files it kept aside) and said; a second
// start finds nothing to do.
TEST(DataFolderRecovery, JournalledOperationsAreCompletedAndTold) {
    struct Case {
        const char* Journal;
        const char* Text;
        const char* Staged; // where the staged (or kept-aside) Sched07.dat lies
        const char* Title;
    };
    const Case cases[] = {
        {correction::CorrectionJournalFileName, "rename Sched07.dat\nend\n", "CorrectionStaging",
         "Correction completed"},
        {endofyear::TransferJournalFileName, "rename Sched07.dat\nend\n", "YearTransferStaging",
         "End of year transfer."},
        {scheduler::HolidayMoveJournalFileName, "rename Sched07.dat\nend\n", "HolidayMoveStaging",
         "New Holiday Period."},
        {backup::RestoreJournalName, "rename Sched07.dat\nend\n", "Restore.staging", "Restore completed"},
        {setup::ReorderMarkFileName, "rename Sched07.dat\nend\n", "ReorderStaging/old", "Employee order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Journal);
        RecoveryFolders f;
        f.Root.Write(std::string("data/") + c.Staged + "/Sched07.dat", "moved");
        f.Root.Write(std::string("data/") + c.Journal, c.Text);
        const auto done = app::RecoverDataFolder(platform::Folder::OpenChosen(f.Data));
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0].Title, c.Title);
        EXPECT_EQ(f.Root.Read("data/Sched07.dat"), "moved");
        EXPECT_FALSE(fs::exists(f.Data / c.Journal));
        EXPECT_FALSE(fs::exists(f.Data / fs::path(c.Staged).begin()->string()));
        EXPECT_TRUE(app::RecoverDataFolder(platform::Folder::OpenChosen(f.Data)).empty());
    }
}

// Journals left together by an earlier version are completed in the order they were written, so a later
// change of a file is never put under an older one.
TEST(DataFolderRecovery, TwoPendingJournalsAreCompletedInTheOrderWritten) {
    RecoveryFolders f;
    f.Root.Write("data/HolidayMoveStaging/Sched07.dat", "moved holidays");
    f.Root.Write(std::string("data/") + scheduler::HolidayMoveJournalFileName, "rename Sched07.dat\nend\n");
    f.Root.Write("data/CorrectionStaging/Sched07.dat", "a later correction");
    f.Root.Write(std::string("data/") + correction::CorrectionJournalFileName, "rename Sched07.dat\nend\n");
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(f.Data / correction::CorrectionJournalFileName, now - std::chrono::seconds(5));
    fs::last_write_time(f.Data / scheduler::HolidayMoveJournalFileName, now - std::chrono::seconds(50));
    const auto done = app::RecoverDataFolder(platform::Folder::OpenChosen(f.Data));
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].Title, "New Holiday Period.");
    EXPECT_EQ(done[1].Title, "Correction completed");
    EXPECT_EQ(f.Root.Read("data/Sched07.dat"), "a later correction");
}

// While one operation's journal waits for the next start, another operation changes nothing and says why.
TEST(DataFolderRecovery, AnOperationIsRefusedWhileAnotherOnesJournalIsPending) {
    RecoveryFolders f;
    f.Root.Write("data/HolidayMoveStaging/Sched07.dat", "moved holidays");
    f.Root.Write(std::string("data/") + scheduler::HolidayMoveJournalFileName, "rename Sched07.dat\nend\n");
    const Files before = FilesUnder(f.Data);
    store::Session session{OpenDataSet(f.Data)};
    session.Tax = store::ReadTaxParameters(OpenDataSet(f.Data));
    session.Practice = store::ReadPracticeSettings(OpenDataSet(f.Data)).Settings;
    session.PracticeManagerAccess = -1;
    try {
        correction::RemovePayrun(session, 1);
        ADD_FAILURE() << "the correction ran";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(
            std::string(e.what()),
            "The move of next year's holiday bookings was interrupted and has not been completed yet, so no "
            "other change of the payroll data can be made now. Close the program and start it again: the "
            "start completes it first.");
    }
    EXPECT_EQ(FilesUnder(f.Data), before);
}

TEST(DataFolderRecovery, AJournalThatCannotBeCompletedStopsTheStartNamingTheOperation) {
    RecoveryFolders f;
    // Whole, but its staged file is a link, never put in place.
    f.Root.Write("outside/Sched07.dat", "someone else's");
    fs::create_directories(f.Data / "HolidayMoveStaging");
    fs::create_symlink(f.Root / "outside/Sched07.dat", f.Data / "HolidayMoveStaging/Sched07.dat");
    f.Root.Write(std::string("data/") + scheduler::HolidayMoveJournalFileName, "rename Sched07.dat\nend\n");
    try {
        app::RecoverDataFolder(platform::Folder::OpenChosen(f.Data));
        ADD_FAILURE() << "started";
    } catch (const store::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("The move of next year's holiday bookings was interrupted"),
                  std::string::npos)
            << e.what();
    }
}

// The journal of April's payrun removal stopped right after it was written: the next payroll-tool command,
// whatever it is, completes it before it reads anything, and says so.
TEST(DataFolderRecovery, TheNextToolCommandCompletesAnInterruptedCorrection) {
    TempFolder dir;
    ASSERT_EQ(RunIn(dir.Path, std::string("'") + PAYROLL_INSTALL + "' clean").Exit, 0);
    const std::string tool = std::string("'") + PAYROLL_TOOL + "' --data ";
    fs::copy(dir / "clean", dir / "stopped", fs::copy_options::recursive);

    auto removePayrun = [](const fs::path& folder) {
        store::Session session{OpenDataSet(folder)};
        session.Tax = store::ReadTaxParameters(OpenDataSet(folder));
        session.Practice = store::ReadPracticeSettings(OpenDataSet(folder)).Settings;
        session.PracticeManagerAccess = -1;
        correction::RemovePayrun(session, 1);
    };
    removePayrun(dir / "clean");
    struct Stopped {};
    const fs::path journal = dir / "stopped" / correction::CorrectionJournalFileName;
    platform::SetWriteHook([&](const fs::path& p) {
        if (fs::exists(journal) && p.filename() != journal.filename()) throw Stopped{};
    });
    EXPECT_THROW(removePayrun(dir / "stopped"), Stopped);
    platform::SetWriteHook({});
    ASSERT_TRUE(fs::exists(journal));
    ASSERT_NE(FilesUnder(dir / "stopped"), FilesUnder(dir / "clean"));

    const CommandRun run = RunIn(dir.Path, tool + "stopped tax");
    EXPECT_EQ(run.Exit, 0) << run.Output;
    EXPECT_NE(run.Output.find("A correction of the payroll data was interrupted and has now been completed."),
              std::string::npos)
        << run.Output;
    EXPECT_EQ(FilesUnder(dir / "stopped"), FilesUnder(dir / "clean"));
}

// A journal of one whole line without its closing "end", of each kind, beside nothing, beside its
// staging folder, or beside the files its kind had kept aside: the next command goes on, the data set
// stands as it was before any change, and the command says what it set aside.
TEST(DataFolderRecovery, AJournalWithoutItsClosingLineNeverStopsTheNextCommand) {
    TempFolder dir;
    ASSERT_EQ(RunIn(dir.Path, std::string("'") + PAYROLL_INSTALL + "' clean").Exit, 0);
    const std::string tool = std::string("'") + PAYROLL_TOOL + "' --data ";
    const Files clean = FilesUnder(dir / "clean");
    enum class Beside { Nothing, Staging, KeptAside };
    for (const auto& kind : store::StagedChangeKinds()) {
        for (const Beside beside : {Beside::Nothing, Beside::Staging, Beside::KeptAside}) {
            if (beside == Beside::KeptAside && !kind.Previous) continue;
            SCOPED_TRACE(std::string(kind.Journal) + " beside " + std::to_string(static_cast<int>(beside)));
            const fs::path data = dir / "stopped";
            fs::remove_all(data);
            fs::copy(dir / "clean", data, fs::copy_options::recursive);
            dir.Write("stopped/" + std::string(kind.Journal), "rename Employee.p07\n");
            if (beside != Beside::Nothing)
                dir.Write("stopped/" + std::string(kind.Staging) + "/Tax.p07", "staged");
            if (beside == Beside::KeptAside) {
                fs::create_directories(data / kind.Previous);
                fs::rename(data / "Employee.p07", data / kind.Previous / "Employee.p07");
            }
            const CommandRun run = RunIn(dir.Path, tool + "stopped tax");
            EXPECT_EQ(run.Exit, 0) << run.Output;
            EXPECT_NE(run.Output.find("It has been renamed " + std::string(kind.Journal) + ".not-used"),
                      std::string::npos)
                << run.Output;
            Files after = FilesUnder(data);
            std::erase_if(after,
                          [](const auto& file) { return file.first.find(".not-used") != std::string::npos; });
            EXPECT_EQ(after, clean);
            const CommandRun again = RunIn(dir.Path, tool + "stopped tax");
            EXPECT_EQ(again.Exit, 0) << again.Output;
            EXPECT_EQ(again.Output.find(".not-used"), std::string::npos) << again.Output;
        }
    }
}

} // namespace recovery_test
