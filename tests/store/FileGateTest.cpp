// The file gate: the data folder held open while it is locked, its data files used only as plain files
// of one name, its own folders never reached through a link, and no write once the lock is not its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/DataSet.h"
#include "store/DataSetLock.h"
#include "store/FileGate.h"
#include "store/Session.h"

namespace file_gate_test {

namespace fs = std::filesystem;

// A data folder with a record file and a settings file, and beside it a folder of someone else's.
struct Folders {
    TempFolder Root;
    fs::path Data = Root / "data";
    fs::path Outside = Root / "outside";
    Folders() {
        Root.Write("data/Totals.p07", std::string(store::TotalsRecordLength * 2, 'd'));
        Root.Write("data/TaxPer.p07", " 3 \r\n");
        Root.Write("outside/theirs", "someone else's");
    }
};

// A data file under another name elsewhere (a hard link, a link) or that is no file at all is refused
// by name, at the start and at every open, and nothing is written to what it leads to.
TEST(FileGate, ADataFileThatIsALinkOrOneNameOfSeveralIsRefusedAndNothingChanges) {
    enum class Planted { HardLink, Link, Pipe };
    for (const Planted planted : {Planted::HardLink, Planted::Link, Planted::Pipe}) {
        SCOPED_TRACE(static_cast<int>(planted));
        Folders f;
        const fs::path totals = f.Data / "Totals.p07";
        fs::remove(totals);
        if (planted == Planted::HardLink) {
            fs::create_hard_link(f.Outside / "theirs", totals);
        } else if (planted == Planted::Link) {
            fs::create_symlink(f.Outside / "theirs", totals);
        } else {
            ASSERT_EQ(::mkfifo(totals.c_str(), 0600), 0);
        }

        try {
            store::CheckDataFiles(platform::Folder::OpenOwn(f.Data));
            ADD_FAILURE() << "the start went on";
        } catch (const store::StoreError& e) {
            EXPECT_NE(std::string(e.what()).find("Totals.p07"), std::string::npos) << e.what();
        }
        const store::DataSet data = OpenDataSet(f.Data);
        EXPECT_THROW(data.WriteEmployeeTotals(1, 1, store::TotalsRecord{}), platform::FileError);
        EXPECT_THROW(data.ReadEmployeeTotals(1, 1), platform::FileError);
        EXPECT_EQ(f.Root.Read("outside/theirs"), "someone else's");
    }
}

// The program's own folders (the payrun's archives, the photographs, the letters) are made private when
// missing and used only when they are real folders: a link in their place is never gone through.
TEST(FileGate, AnOwnFolderIsMadePrivateAndNeverALink) {
    Folders f;
    const platform::Folder data = platform::Folder::OpenOwn(f.Data);
    const platform::Folder made = store::OwnFolder(data, "Payzip");
    struct stat st {};
    ASSERT_EQ(::lstat((f.Data / "Payzip").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(made.Identity(), (platform::FileIdentity{st.st_dev, st.st_ino}));
    EXPECT_EQ(store::OwnFolder(data, "payzip").Identity(),
              made.Identity()); // found again whatever the spelling

    fs::create_directory_symlink(f.Outside, f.Data / "photographs");
    f.Root.Write("data/let", "a file of the user's");
    for (const char* name : {"photographs", "let"}) {
        SCOPED_TRACE(name);
        try {
            store::OwnFolder(data, name);
            ADD_FAILURE() << "used";
        } catch (const platform::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(f.Root.Read("data/let"), "a file of the user's");
}

// The folder is held from the lock to the end: when its name is moved away and another folder (or a link
// to one) put in its place, every later read and write still reaches the data set that was locked.
TEST(FileGate, TheLockedFolderIsHeldWhateverBecomesOfItsName) {
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link in its place" : "a folder in its place");
        Folders f;
        const auto lock = std::make_shared<store::DataSetLock>(TakeLock(f.Data));
        const fs::path moved = f.Root / "moved";
        fs::rename(f.Data, moved);
        if (link)
            fs::create_directory_symlink(f.Outside, f.Data);
        else
            fs::create_directory(f.Data);

        const store::DataSet data(std::shared_ptr<const platform::Folder>(lock, &lock->DataFolder()));
        EXPECT_EQ(data.ReadCurrentTaxPeriod(), 3);
        data.WriteCurrentTaxPeriod(4);
        lock->DataFolder().WriteWhole("Pract07.dat", "practice");
        EXPECT_EQ(f.Root.Read("moved/TaxPer.p07"), " 4 \r\n");
        EXPECT_EQ(f.Root.Read("moved/Pract07.dat"), "practice");
        EXPECT_FALSE(fs::exists(f.Outside / "TaxPer.p07"));
        EXPECT_FALSE(fs::exists(f.Outside / "Pract07.dat"));
        if (!link) {
            EXPECT_TRUE(fs::is_empty(f.Data));
        }
    }
}

// The data set reached through the lock's handle.
store::DataSet ThroughLock(const store::DataSetLock& lock) {
    return store::DataSet(lock.DataFolder());
}

// A folder reached through a link inside the data folder is never gone through, whatever writes there.
TEST(FileGate, NoWriteGoesThroughALinkInsideTheLockedFolder) {
    Folders f;
    store::DataSetLock lock = TakeLock(f.Data);
    fs::create_directory_symlink(f.Outside, f.Data / "Payzip");
    EXPECT_THROW(lock.DataFolder().WriteWhole("Payzip/theirs", "ours"), platform::FileError);
    EXPECT_THROW(lock.DataFolder().Sub("Payzip"), platform::FileError);
    EXPECT_NE(lock.DataFolder().Unlink("Payzip/theirs"), 0);
    EXPECT_EQ(f.Root.Read("outside/theirs"), "someone else's");
}

// A link planted in the locked data set is not gone through by its handle, nothing is written through a
// link inside it, and once the lock is lost nothing is written at all.
TEST(FileGate, ALinkPlantedInTheLockedFolderIsNeverGoneThrough) {
    Folders f;
    store::DataSetLock lock = TakeLock(f.Data);
    fs::create_symlink(f.Outside / "theirs", f.Data / "Pract07.dat");
    fs::create_directory_symlink(f.Outside, f.Data / "Payzip");
    const platform::Folder& data = lock.DataFolder();
    const int fd = data.Open("Pract07.dat", O_RDONLY);
    if (fd >= 0) ::close(fd);
    EXPECT_LT(fd, 0) << "the planted link was followed";
    EXPECT_THROW(data.Read("Pract07.dat", TestFileBound), platform::FileError);
    EXPECT_FALSE(data.HasFile("Pract07.dat"));
    EXPECT_THROW(data.WriteWhole("Payzip/theirs", "ours"), platform::FileError);
    EXPECT_EQ(ThroughLock(lock).ReadCurrentTaxPeriod(), 3);
    EXPECT_EQ(f.Root.Read("outside/theirs"), "someone else's");

    fs::remove(f.Data / store::DataSetLockFileName);
    EXPECT_THROW(data.WriteWhole("TaxPer.p07", " 9 \r\n"), platform::FileError);
    EXPECT_THROW(ThroughLock(lock).WriteCurrentTaxPeriod(9), platform::FileError);
    EXPECT_THROW(data.Unlink("Totals.p07"), platform::FileError);
    EXPECT_EQ(f.Root.Read("data/TaxPer.p07"), " 3 \r\n");
    EXPECT_TRUE(fs::exists(f.Data / "Totals.p07"));
    EXPECT_FALSE(fs::exists(f.Outside / "TaxPer.p07"));
}

// Once the lock file is removed or replaced, a second program could lock the data set too: every later
// write is refused, saying why, and nothing is changed.
TEST(FileGate, NoWriteOnceTheLockFileIsNoLongerTheOneLocked) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        Folders f;
        f.Root.Write("data/let/L0001.doc", "letter");
        store::DataSetLock lock = TakeLock(f.Data);
        fs::remove(f.Data / store::DataSetLockFileName);
        if (replaced) f.Root.Write(std::string("data/") + store::DataSetLockFileName, "");
        // The data folder's handle refuses alike, and so does a folder opened from it.
        EXPECT_THROW(lock.DataFolder().WriteWhole("TaxPer.p07", " 5 \r\n"), platform::FileError);
        EXPECT_THROW(lock.DataFolder().Sub("let").WriteWhole("L0001.doc", "changed"), platform::FileError);
        EXPECT_THROW(lock.DataFolder().MakeFolder("photographs"), platform::FileError);
        EXPECT_EQ(f.Root.Read("data/let/L0001.doc"), "letter");
        EXPECT_FALSE(fs::exists(f.Data / "photographs"));
        const store::DataSet data = ThroughLock(lock);
        try {
            data.WriteCurrentTaxPeriod(4);
            ADD_FAILURE() << "written";
        } catch (const platform::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(store::DataSetLockFileName), std::string::npos) << e.what();
        }
        EXPECT_THROW(data.WriteEmployeeTotals(1, 1, store::TotalsRecord{}), platform::FileError);
        EXPECT_EQ(f.Root.Read("data/TaxPer.p07"), " 3 \r\n");
        EXPECT_EQ(f.Root.Read("data/Totals.p07"), std::string(store::TotalsRecordLength * 2, 'd'));
    }
}

// A session that holds the lock reaches its data set through the lock's handle, however its folder was
// spelt and whatever becomes of the folder's name; once the lock file is replaced every write through it
// is refused and nothing changes. Letting go of the lock lets go of the folder too.
TEST(FileGate, ASessionsDataSetIsReachedThroughItsLockAndStopsWhenTheLockIsLost) {
    for (const char* spelt : {"data", "above/data"}) {
        SCOPED_TRACE(spelt);
        Folders f;
        fs::create_directory_symlink(f.Root.Path, f.Root / "above");
        store::Session session;
        session.HoldLock(std::make_shared<store::DataSetLock>(TakeLock(f.Root / spelt)));
        session.HoldLock(nullptr);
        EXPECT_THROW(session.DataFolder(), platform::FileError);
        // Let go: the same program can take it again at once.
        session.HoldLock(std::make_shared<store::DataSetLock>(TakeLock(f.Root / spelt)));

        fs::rename(f.Data, f.Root / "moved");
        fs::create_directory(f.Data);
        session.Data.WriteCurrentTaxPeriod(4);
        EXPECT_EQ(f.Root.Read("moved/TaxPer.p07"), " 4 \r\n");
        EXPECT_TRUE(fs::is_empty(f.Data));

        fs::remove(f.Root / "moved" / store::DataSetLockFileName);
        f.Root.Write(std::string("moved/") + store::DataSetLockFileName, "");
        try {
            session.Data.WriteCurrentTaxPeriod(5);
            ADD_FAILURE() << "written";
        } catch (const platform::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(store::DataSetLockFileName), std::string::npos) << e.what();
        }
        EXPECT_THROW(session.Data.WriteEmployeeTotals(1, 1, store::TotalsRecord{}), platform::FileError);
        EXPECT_THROW(session.DataFolder().WriteWhole("Pract07.dat", "practice"), platform::FileError);
        EXPECT_THROW(session.Data.Handle().MakeSub("let"), platform::FileError);
        EXPECT_EQ(f.Root.Read("moved/TaxPer.p07"), " 4 \r\n");
        EXPECT_EQ(f.Root.Read("moved/Totals.p07"), std::string(store::TotalsRecordLength * 2, 'd'));
        EXPECT_FALSE(fs::exists(f.Root / "moved" / "Pract07.dat"));
        EXPECT_FALSE(fs::exists(f.Root / "moved" / "let"));
        EXPECT_TRUE(fs::is_empty(f.Data));
    }
}

// A data set others could open (made before the program kept its files private, or opened up since) is
// made private by the start, which says so once.
TEST(FileGate, TheStartTakesAwayOthersAccessAndSaysSoOnce) {
    Folders f;
    f.Root.Write("data/photographs/photo001.jpg", "picture");
    fs::create_symlink(f.Outside / "theirs", f.Data / "link");
    const auto open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec;
    for (const char* entry : {"", "Totals.p07", "photographs", "photographs/photo001.jpg"})
        fs::permissions(f.Data / entry, open);
    fs::permissions(f.Outside / "theirs", fs::perms::owner_read | fs::perms::others_read);
    fs::permissions(f.Data / "TaxPer.p07", fs::perms::owner_read | fs::perms::owner_write);

    const std::string said = store::MakeDataSetPrivate(platform::Folder::OpenOwn(f.Data));
    EXPECT_NE(said.find("4 files and folders"), std::string::npos) << said;
    for (const char* entry : {"", "Totals.p07", "TaxPer.p07", "photographs", "photographs/photo001.jpg"}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(fs::status(f.Data / entry).permissions() & (fs::perms::group_all | fs::perms::others_all),
                  fs::perms::none);
    }
    // What a link leads to is not the data set's: left as it was.
    EXPECT_EQ(fs::status(f.Outside / "theirs").permissions(), fs::perms::owner_read | fs::perms::others_read);
    EXPECT_EQ(store::MakeDataSetPrivate(platform::Folder::OpenOwn(f.Data)), "");
}

// Only what is the data set's own is changed: a letter that is a second name of a file elsewhere (a
// team's letter hard-linked in) or a pipe keeps its mode, and the message names it.
TEST(FileGate, TheStartLeavesAndNamesWhatIsNotTheDataSetsOwn) {
    Folders f;
    f.Root.Write("outside/team-letter.doc", "the team's letter");
    f.Root.Write("data/let/L0002.doc", "our letter");
    fs::create_directories(f.Data / "let");
    fs::create_hard_link(f.Outside / "team-letter.doc", f.Data / "let" / "L0001.doc");
    ASSERT_EQ(::mkfifo((f.Data / "pipe").c_str(), 0600), 0);
    const auto shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::group_write | fs::perms::others_read;
    for (const char* entry : {"let/L0001.doc", "let/L0002.doc", "pipe"})
        fs::permissions(f.Data / entry, shared);

    const std::string said = store::MakeDataSetPrivate(platform::Folder::OpenOwn(f.Data));
    EXPECT_EQ(fs::status(f.Outside / "team-letter.doc").permissions(), shared);
    EXPECT_EQ(fs::symlink_status(f.Data / "pipe").permissions(), shared);
    EXPECT_EQ(fs::status(f.Data / "let/L0002.doc").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_NE(said.find("let/L0001.doc (a file with another name elsewhere)"), std::string::npos) << said;
    EXPECT_NE(said.find("pipe (not a plain file or folder)"), std::string::npos) << said;
    EXPECT_EQ(said.find("L0002"), std::string::npos) << said;
}

} // namespace file_gate_test
