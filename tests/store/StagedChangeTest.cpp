// The staged change every multi-file operation goes through: links are never followed, journals are
// completed in the order they were written, and a second change waits for a pending one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "FolderFlushFailure.h"
#include "LockedFolder.h"
#include "TempFolder.h"
#include "WriteHook.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/DataSet.h"
#include "store/DataSetLock.h"
#include "store/StagedChange.h"

// The steps of a change one at a time, to stop between them as a crash would.
namespace store {
struct StagedTransactionSteps {
    static std::filesystem::path Begin(const platform::Folder& f, StagedKind k) {
        return f.Path() / StagedTransaction::Begin(f, k);
    }
    static void Discard(const platform::Folder& f, StagedKind k) { StagedTransaction::Discard(f, k); }
    static void WriteJournal(const platform::Folder& f, StagedKind k, const StagedJournal& j) {
        StagedTransaction::WriteJournal(f, k, j);
    }
    static void Apply(const platform::Folder& f, StagedKind k, const StagedJournal& j) {
        StagedTransaction::Apply(f, k, j);
    }
};
} // namespace store

namespace staged_change_test {

namespace fs = std::filesystem;
using store::StagedKind;
using Steps = store::StagedTransactionSteps;

using Tree = std::map<std::string, std::string>;

std::string Contents(const fs::path& file) {
    return TempFolder::BytesOf(file);
}

// Every entry under `root`: files with their contents, links with their target.
Tree TreeUnder(const fs::path& root) {
    Tree out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = it->path().lexically_relative(root).generic_string();
        if (it->is_symlink())
            out[rel] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            out[rel] = Contents(it->path());
        else
            out[rel] = "<folder>";
    }
    return out;
}

// Every file's contents under `root`, in order: the same before and after when files were only moved.
std::vector<std::string> ContentsUnder(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& [name, contents] : TreeUnder(root))
        if (contents != "<folder>") out.push_back(contents);
    std::sort(out.begin(), out.end());
    return out;
}

// A data folder and, beside it, a folder of someone else's files.
struct Folders {
    TempFolder Root;
    fs::path Data = Root / "data";
    fs::path Outside = Root / "outside";
    Folders() {
        Root.Write("data/Sched07.dat", "bookings now");
        Root.Write("data/Employee.p07", "employees now");
        Root.Write("outside/Sched07.dat", "someone else's");
        Root.Write("outside/Employee.p07", "someone else's");
        Root.Write("outside/letter.doc", "someone else's");
    }
    void Write(const std::string& relative, const std::string& text) const {
        Root.Write("data/" + relative, text);
    }
    // The data folder's handle, as a tool of its own opens it (no lock: its journals on the disk say
    // what is pending).
    platform::Folder Handle() const { return platform::Folder::OpenOwn(Data); }
    // Sets when a journal was written, in whole seconds from now.
    void Age(const std::string& journal, int secondsAgo) const {
        const auto when = fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo);
        fs::last_write_time(Data / journal, when);
    }
};

// A journal any kind of operation could have left, putting `name` in place.
std::string JournalPutting(StagedKind, const std::string& name) {
    return "rename " + name + "\nend\n";
}

TEST(StagedChange, LinksInPlaceOfItsFoldersAndJournalsAreRemovedAsLinksNeverFollowed) {
    for (const auto& kind : store::StagedChangeKinds()) {
        struct Case {
            std::string Name;    // what is replaced by a link
            std::string Target;  // inside "outside"
            bool JournalPending; // a real journal of the kind is there too
        };
        const std::string staging = kind.Staging;
        std::vector<Case> cases = {
            {staging, "", false},
            {staging, "Sched07.dat", false},
            {staging, "", true},
            {staging + "/nested", "", false},
            {kind.Journal, kind.Journal, false},
            {kind.Journal, "", false},
        };
        if (kind.Previous) {
            cases.push_back({kind.Previous, "", false});
            cases.push_back({kind.Previous, "", true});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.Journal) + ": " + c.Name + " -> outside/" + c.Target +
                         (c.JournalPending ? " with a journal" : ""));
            Folders f;
            // Someone else's copy of a journal, which a link must never make ours.
            f.Root.Write("outside/" + std::string(kind.Journal), JournalPutting(kind.Kind, "Sched07.dat"));
            if (c.Name == kind.Journal) f.Write(staging + "/Sched07.dat", "staged");
            const Tree outside = TreeUnder(f.Outside);
            if (c.JournalPending) f.Write(kind.Journal, JournalPutting(kind.Kind, "Sched07.dat"));
            fs::create_directories((f.Data / c.Name).parent_path());
            fs::create_symlink(f.Outside / c.Target, f.Data / c.Name);

            EXPECT_NO_THROW(store::StagedTransaction::CompletePending(f.Handle()));
            EXPECT_EQ(TreeUnder(f.Outside), outside);
            EXPECT_FALSE(fs::exists(fs::symlink_status(f.Data / c.Name)));
            EXPECT_FALSE(fs::exists(fs::symlink_status(f.Data / kind.Staging)));
            EXPECT_EQ(f.Root.Read("data/Sched07.dat"), "bookings now"); // nothing came in through a link
            EXPECT_FALSE(fs::exists(f.Data / kind.Journal));
        }
    }
}

TEST(StagedChange, AUsersFileOrFolderOfTheOtherKindIsLeftAlone) {
    for (const auto& kind : store::StagedChangeKinds()) {
        SCOPED_TRACE(kind.Journal);
        Folders f;
        f.Write(std::string(kind.Journal) + "/mine.txt", "a folder of the user's"); // we write a file there
        f.Write(kind.Staging, "a file of the user's");                              // we make a folder there
        const Tree before = TreeUnder(f.Data);
        EXPECT_TRUE(store::StagedTransaction::CompletePending(f.Handle()).empty());
        EXPECT_EQ(TreeUnder(f.Data), before);
        EXPECT_THROW(Steps::Begin(f.Handle(), kind.Kind), platform::FileError);
        EXPECT_EQ(TreeUnder(f.Data), before);
    }
}

// A journal names only the data set's own files and folders: one naming the lock (which would let a
// second program in), the list of temporary files, another journal or anything else is none the program
// wrote. Nothing it asks for is done, nothing is deleted: it is set aside with its staging folder, and
// the start says which line.
TEST(StagedChange, AJournalNamingAnythingButTheDataSetsOwnFilesChangesNothing) {
    for (const auto& kind : store::StagedChangeKinds()) {
        for (const std::string name : {"Payroll.lock", "TemporaryFiles.dat", "CorrectionUnderWay.dat",
                                       "notes.txt", "help/notes.txt", "photographs/sub/photo001.jpg"}) {
            for (const bool asDeletion : {false, true}) {
                if (!asDeletion && name.find('/') != std::string::npos &&
                    kind.Replaces != store::JournalReplaces::BackupSet)
                    continue;
                SCOPED_TRACE(std::string(kind.Journal) + (asDeletion ? ": delete " : ": put ") + name);
                Folders f;
                f.Write(name, "kept");
                f.Write(std::string(kind.Staging) + "/" + name, "staged");
                const std::string journal =
                    asDeletion ? "delete " + name + "\nend\n" : JournalPutting(kind.Kind, name);
                f.Write(kind.Journal, journal);
                const std::vector<std::string> contents = ContentsUnder(f.Data);
                std::vector<std::string> told;
                EXPECT_TRUE(store::StagedTransaction::CompletePending(f.Handle(), &told).empty());
                EXPECT_EQ(ContentsUnder(f.Data), contents);
                // A file under another kind's journal name is no whole journal either: set aside too.
                const bool aJournal = name == "CorrectionUnderWay.dat";
                if (name != kind.Journal) {
                    EXPECT_EQ(f.Root.Read("data/" + name + (aJournal ? ".not-used" : "")), "kept");
                }
                EXPECT_EQ(f.Root.Read("data/" + std::string(kind.Journal) + ".not-used"), journal);
                ASSERT_EQ(told.size(), aJournal && name != kind.Journal ? 2u : 1u);
                const std::string line = journal.substr(0, journal.find('\n'));
                const std::string asked = "The file " + std::string(kind.Journal) +
                                          " in the payroll folder " + f.Data.string() + " asks for \"" +
                                          line + "\"";
                EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&](const std::string& t) {
                    return t.find(asked) == 0;
                })) << told[0];
            }
        }
    }
}

// A journal without the closing "end" the program writes last (empty, cut mid-line, or whole lines
// without it) is none the program wrote whole, so nothing was ever done from it. It never stops the
// start: it is set aside under a name of its own with whatever of its kind stands beside it, nothing is
// deleted, and the start says so. Where the kind had begun to put files in place (its kept-aside folder
// stands), what it kept aside goes back and what replaced it goes into the staging folder set aside.
TEST(StagedChange, AJournalTheProgramNeverWroteWholeIsSetAsideAndTheStartGoesOn) {
    for (const auto& kind : store::StagedChangeKinds()) {
        std::vector<const char*> folders{nullptr, kind.Staging};
        if (kind.Previous) folders.push_back(kind.Previous);
        for (const std::string planted :
             {"", "rename Sched07.d", "rename Employee.p07\n", "new Sched07.dat\nrename Employee.p07\n"}) {
            for (const char* folder : folders) {
                SCOPED_TRACE(std::string(kind.Journal) + " holding \"" + planted + "\" beside " +
                             (folder ? folder : "nothing"));
                Folders f;
                f.Write(kind.Journal, planted);
                const bool began = folder && folder == kind.Previous;
                if (folder) f.Write(std::string(kind.Staging) + "/Employee.p07", "staged employees");
                if (began) {
                    // The apply had put the new bookings in place and kept the old ones aside.
                    fs::create_directories(f.Data / kind.Previous);
                    fs::rename(f.Data / "Sched07.dat", f.Data / kind.Previous / "Sched07.dat");
                    f.Write("Sched07.dat", "staged bookings");
                }
                const std::vector<std::string> contents = ContentsUnder(f.Data);
                std::vector<std::string> told;
                EXPECT_TRUE(store::StagedTransaction::CompletePending(f.Handle(), &told).empty());
                EXPECT_EQ(ContentsUnder(f.Data), contents); // nothing deleted, nothing written
                // The data set's files stand as they were before any change.
                EXPECT_EQ(f.Root.Read("data/Sched07.dat"), "bookings now");
                EXPECT_EQ(f.Root.Read("data/Employee.p07"), "employees now");
                const std::string journalAside = std::string(kind.Journal) + ".not-used";
                const std::string stagingAside = std::string(kind.Staging) + ".not-used";
                EXPECT_EQ(f.Root.Read("data/" + journalAside), planted);
                EXPECT_FALSE(fs::exists(fs::symlink_status(f.Data / kind.Journal)));
                EXPECT_FALSE(fs::exists(fs::symlink_status(f.Data / kind.Staging)));
                if (kind.Previous) {
                    EXPECT_FALSE(fs::exists(fs::symlink_status(f.Data / kind.Previous)));
                }
                if (folder) {
                    EXPECT_EQ(f.Root.Read("data/" + stagingAside + "/Employee.p07"), "staged employees");
                }
                if (began) {
                    EXPECT_EQ(f.Root.Read("data/" + stagingAside + "/Sched07.dat"), "staged bookings");
                }
                ASSERT_EQ(told.size(), 1u);
                for (const std::string& named :
                     {"The file " + std::string(kind.Journal), "renamed " + journalAside})
                    EXPECT_NE(told[0].find(named), std::string::npos) << named << "\n" << told[0];
                if (folder) {
                    EXPECT_NE(told[0].find("the folder " + std::string(kind.Staging) + " as " + stagingAside),
                              std::string::npos)
                        << told[0];
                }
                if (began) {
                    EXPECT_NE(told[0].find("restore it from your latest backup"), std::string::npos)
                        << told[0];
                }
                // Once set aside it marks nothing: the next start finds nothing pending.
                const Tree after = TreeUnder(f.Data);
                told.clear();
                EXPECT_TRUE(store::StagedTransaction::CompletePending(f.Handle(), &told).empty());
                EXPECT_TRUE(told.empty());
                EXPECT_EQ(TreeUnder(f.Data), after);
            }
        }
    }
}

// Where a file stands in the data folder, the staging folder and the kept-aside folder at once, the start
// cannot tell which is which: it changes nothing and says which file to move; once moved, it goes on.
TEST(StagedChange, AFileStandingInAllThreePlacesIsNamedAndOnceMovedTheStartGoesOn) {
    for (const auto& kind : store::StagedChangeKinds()) {
        if (!kind.Previous) continue;
        SCOPED_TRACE(kind.Journal);
        Folders f;
        f.Write(kind.Journal, "rename Sched07.dat\n");
        f.Write(std::string(kind.Previous) + "/Sched07.dat", "bookings before");
        f.Write(std::string(kind.Staging) + "/Sched07.dat", "staged bookings");
        const Tree before = TreeUnder(f.Data);
        try {
            store::StagedTransaction::CompletePending(f.Handle());
            ADD_FAILURE() << "started";
        } catch (const store::UnfinishedChangeStopsStart& e) {
            EXPECT_NE(std::string(e.what()).find("Move Sched07.dat out of the payroll folder"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(TreeUnder(f.Data), before);
        fs::rename(f.Data / "Sched07.dat", f.Outside / "moved.dat");
        std::vector<std::string> told;
        EXPECT_NO_THROW(store::StagedTransaction::CompletePending(f.Handle(), &told));
        EXPECT_EQ(f.Root.Read("data/Sched07.dat"), "bookings before");
        EXPECT_EQ(told.size(), 1u);
    }
}

// What was set aside before keeps its name: a second such journal and its folder take fresh ones.
TEST(StagedChange, WhatWasSetAsideEarlierIsNeverPutUnder) {
    Folders f;
    const auto& kind = store::NamesOf(StagedKind::Correction);
    const std::string journal = kind.Journal, staging = kind.Staging;
    f.Write(journal + ".not-used", "earlier journal");
    f.Write(staging + ".not-used/Employee.p07", "earlier staged");
    f.Write(journal, "rename Employee.p07\n");
    f.Write(staging + "/Employee.p07", "staged now");
    std::vector<std::string> told;
    store::StagedTransaction::CompletePending(f.Handle(), &told);
    EXPECT_EQ(f.Root.Read("data/" + journal + ".not-used-2"), "rename Employee.p07\n");
    EXPECT_EQ(f.Root.Read("data/" + journal + ".not-used"), "earlier journal");
    EXPECT_EQ(f.Root.Read("data/" + staging + ".not-used-2/Employee.p07"), "staged now");
    EXPECT_EQ(f.Root.Read("data/" + staging + ".not-used/Employee.p07"), "earlier staged");
}

// Each kind's journal deletes only what that kind ever deletes: the correction and the year transfer an
// employee's photograph or letter, the others nothing. A journal asking for more (the employee file,
// the settings, a whole folder) is set aside, nothing is deleted, and the start says which line.
TEST(StagedChange, AJournalDeletesOnlyWhatItsKindEverDeletes) {
    struct Case {
        std::string Name;
        bool Correction; // a correction (or year transfer) may delete it
    };
    const Case cases[] = {{"Employee.p07", false},
                          {"Pract07.dat", false},
                          {"photographs", false},
                          {"let", false},
                          {"photographs/photo001.jpg", true},
                          {"let/L0001.doc", true}};
    for (const auto& kind : store::StagedChangeKinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.Journal) + ": delete " + c.Name);
            Folders f;
            f.Write("Pract07.dat", "settings");
            f.Write("photographs/photo001.jpg", "photo");
            f.Write("let/L0001.doc", "letter");
            const std::string journal = "delete " + c.Name + "\nend\n";
            f.Write(kind.Journal, journal);
            // The correction and the year transfer delete an employee's photograph or letter; the restore,
            // the reorder and the holiday move delete nothing.
            const bool allowed = c.Correction && (kind.Kind == StagedKind::Correction ||
                                                  kind.Kind == StagedKind::YearTransfer);
            const Tree before = TreeUnder(f.Data);
            if (allowed) {
                EXPECT_EQ(store::StagedTransaction::CompletePending(f.Handle()),
                          std::vector<StagedKind>{kind.Kind});
                EXPECT_FALSE(fs::exists(f.Data / c.Name));
                continue;
            }
            std::vector<std::string> told;
            EXPECT_TRUE(store::StagedTransaction::CompletePending(f.Handle(), &told).empty());
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find("\"delete " + c.Name + "\""), std::string::npos) << told[0];
            Tree after = before;
            after.erase(kind.Journal);
            after[std::string(kind.Journal) + ".not-used"] = journal;
            EXPECT_EQ(TreeUnder(f.Data), after);
        }
    }
}

// A staged copy of a file in a folder of the data set goes back where it came from, never to the top of
// the folder; a kind whose journal names only files of the top refuses it and stages nothing.
TEST(StagedChange, AStagedFileInAFolderGoesBackIntoThatFolder) {
    for (const auto& kind : store::StagedChangeKinds()) {
        SCOPED_TRACE(kind.Journal);
        Folders f;
        f.Write("let/L0001.doc", "letter");
        const bool paths = kind.Replaces == store::JournalReplaces::BackupSet;
        {
            store::StagedTransaction change(f.Handle(), kind.Kind);
            if (!paths) {
                EXPECT_THROW(change.Stage("let/L0001.doc"), platform::FileError);
                EXPECT_FALSE(fs::exists(change.StagingFolder().Path() / "L0001.doc"));
                continue;
            }
            change.Stage("Let/L0001.doc");
            f.Write(std::string(kind.Staging) + "/let/L0001.doc", "changed letter");
            change.Commit();
        }
        EXPECT_EQ(f.Root.Read("data/let/L0001.doc"), "changed letter");
        EXPECT_FALSE(fs::exists(f.Data / "L0001.doc"));
    }
}

// A journal whose files would be put in place or deleted through a folder that is a link touches
// nothing outside.
TEST(StagedChange, NothingIsPutInPlaceOrDeletedThroughALinkedFolder) {
    Folders f;
    fs::create_symlink(f.Outside, f.Data / "let");
    f.Write("Restore.staging/let/L0001.doc", "from the backup");
    f.Write(store::RestoreJournalFileName, "rename let/L0001.doc\nend\n");
    const Tree outside = TreeUnder(f.Outside);
    EXPECT_THROW(store::StagedTransaction::CompletePending(f.Handle()), store::StoreError);
    EXPECT_EQ(TreeUnder(f.Outside), outside);

    Folders g;
    fs::create_symlink(g.Outside, g.Data / "photographs");
    g.Root.Write("outside/photo001.jpg", "someone else's");
    g.Write(store::CorrectionJournalFileName, "delete photographs/photo001.jpg\nend\n");
    const Tree outsideG = TreeUnder(g.Outside);
    EXPECT_EQ(store::StagedTransaction::CompletePending(g.Handle()),
              std::vector<StagedKind>{StagedKind::Correction});
    EXPECT_EQ(TreeUnder(g.Outside), outsideG);
}

TEST(StagedChange, PendingJournalsAreCompletedInTheOrderTheyWereWritten) {
    struct Case {
        StagedKind Older, Newer;
    };
    for (const Case& c : {Case{StagedKind::HolidayMove, StagedKind::Correction},
                          Case{StagedKind::Correction, StagedKind::HolidayMove},
                          Case{StagedKind::YearTransfer, StagedKind::Restore},
                          Case{StagedKind::Restore, StagedKind::YearTransfer}}) {
        const auto& older = store::NamesOf(c.Older);
        const auto& newer = store::NamesOf(c.Newer);
        SCOPED_TRACE(std::string(older.Journal) + " before " + newer.Journal);
        Folders f;
        f.Write(std::string(older.Staging) + "/Sched07.dat", "the older change");
        f.Write(older.Journal, JournalPutting(c.Older, "Sched07.dat"));
        f.Write(std::string(newer.Staging) + "/Sched07.dat", "the newer change");
        f.Write(newer.Journal, JournalPutting(c.Newer, "Sched07.dat"));
        f.Age(older.Journal, 60);
        f.Age(newer.Journal, 30);
        EXPECT_EQ(store::StagedTransaction::CompletePending(f.Handle()),
                  (std::vector<StagedKind>{c.Older, c.Newer}));
        EXPECT_EQ(f.Root.Read("data/Sched07.dat"), "the newer change");
        EXPECT_EQ(TreeUnder(f.Data),
                  (Tree{{"Employee.p07", "employees now"}, {"Sched07.dat", "the newer change"}}));
    }
}

TEST(StagedChange, AChangeIsRefusedWhileAnotherKindsJournalIsPending) {
    for (const auto& pending : store::StagedChangeKinds())
        for (const auto& starting : store::StagedChangeKinds()) {
            if (pending.Kind == starting.Kind) continue;
            SCOPED_TRACE(std::string(starting.Journal) + " while " + pending.Journal);
            Folders f;
            f.Write(std::string(pending.Staging) + "/Sched07.dat", "staged");
            f.Write(pending.Journal, JournalPutting(pending.Kind, "Sched07.dat"));
            const Tree before = TreeUnder(f.Data);
            try {
                Steps::Begin(f.Handle(), starting.Kind);
                ADD_FAILURE() << "started";
            } catch (const store::StagedChangePending& e) {
                EXPECT_EQ(std::string(e.what()).find(pending.Operation), 0u) << e.what();
                EXPECT_NE(std::string(e.what()).find("start it again"), std::string::npos) << e.what();
            }
            EXPECT_EQ(TreeUnder(f.Data), before);
        }
}

TEST(StagedChange, ItsOwnPendingJournalIsCompletedBeforeAFreshStagingFolderIsMade) {
    Folders f;
    f.Write(std::string(store::CorrectionStagingFolderName) + "/Sched07.dat", "staged");
    f.Write(store::CorrectionJournalFileName, "rename Sched07.dat\nend\n");
    const fs::path staging = Steps::Begin(f.Handle(), StagedKind::Correction);
    EXPECT_EQ(f.Root.Read("data/Sched07.dat"), "staged");
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(staging)));
    EXPECT_TRUE(fs::is_empty(staging));
    Steps::Discard(f.Handle(), StagedKind::Correction);
    EXPECT_FALSE(fs::exists(staging));
}

// An apply that fails after its journal was written leaves the change to the next start. Until then a
// later save into the data folder, of any kind, is refused with a message (it would otherwise be put
// under the older staged copy by the next start); the start completes the change, and the save made
// after it stands.
TEST(StagedChange, WhileAJournalIsLeftPendingEveryLaterSaveIsRefusedAndTheNextStartCompletesIt) {
    struct Save {
        const char* What;
        std::function<void(const platform::Folder&)> Make;
    };
    const std::vector<Save> saves = {
        {"the bookings file whole",
         [](const platform::Folder& data) { data.WriteWhole("Sched07.dat", "later booking"); }},
        {"a holiday booking record",
         [](const platform::Folder& data) {
             store::DataSet(data).WriteScheduleBreak(1, store::BlankScheduleBreak());
         }},
        {"the practice settings, as the data set writes its own files",
         [](const platform::Folder& data) {
             data.WriteWhole("Pract07.dat", "later settings", platform::Folder::Checks::Once);
         }},
        {"a file in a folder of the data set",
         [](const platform::Folder& data) { data.Sub("let").WriteWhole("L0001.doc", "letter"); }},
        {"a removal", [](const platform::Folder& data) { data.Unlink("Employee.p07"); }},
        {"a folder made", [](const platform::Folder& data) { data.MakeFolder("photographs"); }},
    };
    for (const auto& kind : store::StagedChangeKinds())
        for (const Save& save : saves) {
            SCOPED_TRACE(std::string(kind.Journal) + ": " + save.What);
            Folders f;
            f.Write("let/L0002.doc", "letter two");
            // A pending change holds back the writes into the locked data folder, as the program has it.
            const store::DataSetLock lock = TakeLock(f.Data);
            const fs::path staging = Steps::Begin(lock.DataFolder(), kind.Kind);
            f.Write(std::string(kind.Staging) + "/Sched07.dat", "staged");
            store::StagedJournal journal;
            journal.Replace.push_back({"Sched07.dat", true});
            Steps::WriteJournal(lock.DataFolder(), kind.Kind, journal);
            platform::SetWriteHook([&](const fs::path& p) {
                if (p == f.Data / "Sched07.dat") throw platform::FileError("the disk is full");
            });
            EXPECT_THROW(Steps::Apply(lock.DataFolder(), kind.Kind, journal), platform::FileError);
            platform::SetWriteHook({});
            EXPECT_TRUE(store::StagedTransaction::LeftPending(lock.DataFolder()));

            const Tree before = TreeUnder(f.Data);
            try {
                save.Make(lock.DataFolder());
                ADD_FAILURE() << "saved";
            } catch (const store::StagedChangePending& e) {
                EXPECT_EQ(std::string(e.what()).find(kind.Operation), 0u) << e.what();
                EXPECT_NE(std::string(e.what()).find("Close the program and start it again"),
                          std::string::npos)
                    << e.what();
            }
            EXPECT_EQ(TreeUnder(f.Data), before);
            // Outside the data folder nothing is held back.
            EXPECT_NO_THROW(platform::Folder::OpenChosen(f.Outside).WriteWhole("report.txt", "report"));

            // The next start completes (or, for the reorder, undoes) the change; a save after it stands.
            EXPECT_EQ(store::StagedTransaction::CompletePending(lock.DataFolder()),
                      std::vector<StagedKind>{kind.Kind});
            EXPECT_EQ(f.Root.Read("data/Sched07.dat"),
                      kind.End == store::StagedEnd::Undone ? "bookings now" : "staged");
            EXPECT_FALSE(store::StagedTransaction::LeftPending(lock.DataFolder()));
            EXPECT_NO_THROW(save.Make(lock.DataFolder()));
            lock.DataFolder().WriteWhole("Sched07.dat", "later booking");
            EXPECT_EQ(f.Root.Read("data/Sched07.dat"), "later booking");
        }
}

// A change that completes at once holds nothing back.
TEST(StagedChange, ACompletedChangeLeavesLaterSavesFree) {
    Folders f;
    const store::DataSetLock lock = TakeLock(f.Data);
    Steps::Begin(lock.DataFolder(), StagedKind::HolidayMove);
    f.Write(std::string(store::HolidayMoveStagingFolderName) + "/Sched07.dat", "staged");
    store::StagedJournal journal;
    journal.Replace.push_back({"Sched07.dat", true});
    Steps::WriteJournal(lock.DataFolder(), StagedKind::HolidayMove, journal);
    Steps::Apply(lock.DataFolder(), StagedKind::HolidayMove, journal);
    EXPECT_FALSE(store::StagedTransaction::LeftPending(lock.DataFolder()));
    lock.DataFolder().WriteWhole("Sched07.dat", "later booking");
    EXPECT_EQ(f.Root.Read("data/Sched07.dat"), "later booking");
}

// A staged entry that is a link (or a staged folder holding one), or a second name of a file elsewhere
// (a hard link), is never put in place: it would make a file elsewhere a file of the data set, which the
// next save would write. The change is refused whole.
TEST(StagedChange, ALinkInAStagingFolderIsNeverPutInPlace) {
    enum class Planted { Link, LinkInFolder, HardLink };
    for (const auto& kind : store::StagedChangeKinds()) {
        if (kind.End == store::StagedEnd::Undone) continue; // put back from its kept-aside files instead
        for (const Planted planted : {Planted::Link, Planted::LinkInFolder, Planted::HardLink}) {
            SCOPED_TRACE(std::string(kind.Journal) + ", planted " +
                         std::to_string(static_cast<int>(planted)));
            Folders f;
            fs::create_directories(f.Data / kind.Staging);
            std::string name = "Sched07.dat";
            if (planted == Planted::LinkInFolder) {
                name = "photographs";
                fs::create_directories(f.Data / kind.Staging / name);
                fs::create_symlink(f.Outside / "Sched07.dat", f.Data / kind.Staging / name / "photo001.jpg");
            } else if (planted == Planted::Link) {
                fs::create_symlink(f.Outside / "Sched07.dat", f.Data / kind.Staging / name);
            } else {
                fs::create_hard_link(f.Outside / "Sched07.dat", f.Data / kind.Staging / name);
            }
            f.Write(kind.Journal, JournalPutting(kind.Kind, name));
            const Tree outside = TreeUnder(f.Outside);
            try {
                store::StagedTransaction::CompletePending(f.Handle());
                ADD_FAILURE() << "completed";
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find("link"), std::string::npos) << e.what();
            }
            EXPECT_EQ(f.Root.Read("data/Sched07.dat"), "bookings now");
            EXPECT_FALSE(fs::is_symlink(fs::symlink_status(f.Data / name)));
            EXPECT_EQ(TreeUnder(f.Outside), outside);
        }
    }
}

// Every kind follows one rule when its apply fails: the running program does at once what the next start
// would do. So a change cut off by a failed write ends exactly as one cut off by a crash at that write
// and finished by the next start; only a second failure leaves it to the next start, saying so.
TEST(StagedChange, AFailedApplyEndsAsACrashFollowedByTheNextStartWould) {
    struct Crash {};
    for (const auto& kind : store::StagedChangeKinds()) {
        SCOPED_TRACE(kind.Journal);
        auto run = [&](Folders& f, const store::DataSetLock& lock, const std::function<void()>& fail,
                       int failures) {
            f.Write("Pract07.dat", "settings now");
            store::StagedTransaction change(lock.DataFolder(), kind.Kind);
            change.Put("Sched07.dat", "staged bookings");
            change.Put("Pract07.dat", "staged settings");
            int left = failures;
            platform::SetWriteHook([&](const fs::path& p) {
                if (p.filename() == "Pract07.dat" && p.parent_path() == f.Data && left > 0) {
                    --left;
                    fail();
                }
            });
            try {
                change.Commit();
            } catch (...) {
                platform::SetWriteHook({});
                throw;
            }
            platform::SetWriteHook({});
        };
        // A crash at the write, then the next start.
        Folders crashed;
        const store::DataSetLock crashedLock = TakeLock(crashed.Data);
        EXPECT_THROW(run(
                         crashed, crashedLock, [] { throw Crash{}; }, 1),
                     Crash);
        store::StagedTransaction::CompletePending(crashedLock.DataFolder());
        const Tree afterCrash = TreeUnder(crashed.Data);
        EXPECT_EQ(crashed.Root.Read("data/Sched07.dat"),
                  kind.End == store::StagedEnd::Undone ? "bookings now" : "staged bookings");

        // The same write failing once in the running program.
        Folders failedOnce;
        const store::DataSetLock failedOnceLock = TakeLock(failedOnce.Data);
        const auto diskFull = [] { throw platform::FileError("the disk is full"); };
        if (kind.End == store::StagedEnd::Undone) {
            try {
                run(failedOnce, failedOnceLock, diskFull, 1);
                ADD_FAILURE() << "no message";
            } catch (const store::StagedChangeFailed& e) {
                EXPECT_FALSE(e.LeftForNextStart());
                EXPECT_NE(std::string(e.what()).find("Nothing has been changed."), std::string::npos);
            }
        } else {
            EXPECT_NO_THROW(run(failedOnce, failedOnceLock, diskFull, 1));
        }
        EXPECT_FALSE(store::StagedTransaction::LeftPending(failedOnceLock.DataFolder()));
        EXPECT_EQ(TreeUnder(failedOnce.Data), afterCrash);

        // Failing again: left to the next start, which ends it the same way.
        Folders failedTwice;
        const store::DataSetLock failedTwiceLock = TakeLock(failedTwice.Data);
        try {
            run(failedTwice, failedTwiceLock, diskFull, 2);
            ADD_FAILURE() << "no message";
        } catch (const store::StagedChangeFailed& e) {
            EXPECT_TRUE(e.LeftForNextStart());
            EXPECT_NE(std::string(e.what()).find("when the program is next started"), std::string::npos);
        }
        EXPECT_TRUE(store::StagedTransaction::LeftPending(failedTwiceLock.DataFolder()));
        store::StagedTransaction::CompletePending(failedTwiceLock.DataFolder());
        EXPECT_EQ(TreeUnder(failedTwice.Data), afterCrash);
    }
}

// What the caller holds follows the disk: it takes the change exactly when the change stands, also when
// a failure comes after the change was made, and the message says which.
TEST(StagedChange, TheCallerTakesTheChangeExactlyWhenItStands) {
    enum class Fails { Never, BeforeTheJournal, AfterTheJournalIsGone };
    for (const auto& kind : store::StagedChangeKinds()) {
        for (const Fails fails : {Fails::Never, Fails::BeforeTheJournal, Fails::AfterTheJournalIsGone}) {
            SCOPED_TRACE(std::string(kind.Journal) + " " + std::to_string(static_cast<int>(fails)));
            Folders f;
            const store::DataSetLock lock = TakeLock(f.Data);
            int taken = 0;
            std::string said;
            {
                store::StagedTransaction change(lock.DataFolder(), kind.Kind);
                change.Put("Sched07.dat", "staged bookings");
                if (fails == Fails::BeforeTheJournal)
                    platform::SetWriteHook([&](const fs::path& p) {
                        if (p.filename() == kind.Journal) throw platform::FileError("the disk is full");
                    });
                try {
                    const FolderFlushFailure failing(
                        fails == Fails::AfterTheJournalIsGone ? (f.Data / kind.Journal).string() : "");
                    change.Commit([&] { ++taken; });
                } catch (const store::StagedChangeFailed& e) {
                    said = e.what();
                }
                platform::SetWriteHook({});
            }
            const bool stands = fails != Fails::BeforeTheJournal;
            EXPECT_EQ(taken, stands ? 1 : 0);
            EXPECT_EQ(f.Root.Read("data/Sched07.dat"), stands ? "staged bookings" : "bookings now");
            EXPECT_FALSE(store::StagedTransaction::LeftPending(lock.DataFolder()));
            switch (fails) {
            case Fails::Never:
                EXPECT_EQ(said, "");
                break;
            case Fails::BeforeTheJournal:
                EXPECT_NE(said.find("Nothing has been changed."), std::string::npos) << said;
                break;
            case Fails::AfterTheJournalIsGone:
                EXPECT_NE(said.find(std::string(kind.Operation) + " has been made all the same."),
                          std::string::npos)
                    << said;
                EXPECT_EQ(said.find("Nothing has been changed"), std::string::npos) << said;
                break;
            }
        }
    }
}

} // namespace staged_change_test
