// A file of the data set whose read failed (as on a failing disc) is never written in that run: every
// way of reading it tells the data folder's gate, and every way of writing it (whole, a record in place,
// a staged change, a rename over it, its removal) is refused naming it, even once the disc reads again,
// while a file read whole and a missing one are written as ever.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "LockedFolder.h"
#include "ReadFailure.h"
#include "TempFolder.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/FolderRead.h"
#include "store/DataSet.h"
#include "store/DataSetLock.h"
#include "store/FileGate.h"
#include "store/PracticeSettings.h"
#include "store/StagedChange.h"

namespace unread_files_test {

namespace fs = std::filesystem;

constexpr const char* File = "Totals.p07";
const std::string Held = std::string(store::TotalsRecordLength * 2, 'h');

// A data folder holding the file, locked as the program locks it: its writes pass the gate.
struct LockedSet {
    TempFolder Folder;
    std::shared_ptr<store::DataSetLock> Lock;
    store::DataSet Data;
    LockedSet() {
        Folder.Write(File, Held);
        Folder.Write("Other.dat", "other");
        Folder.Write("photographs/P001.jpg", "photo");
        Lock = std::make_shared<store::DataSetLock>(TakeLock(Folder.Path));
        Data = store::DataSet(std::shared_ptr<const platform::Folder>(Lock, &Lock->DataFolder()));
    }
};

struct Way {
    const char* what;
    std::function<void(const store::DataSet&, const std::string& name)> run;
};

// Each way the program reads a file of the set.
const std::vector<Way>& Reads() {
    static const std::vector<Way> reads{
        {"read whole", [](const store::DataSet& d, const std::string& n) { d.Handle().Read(n, 1 << 20); }},
        {"read in pieces",
         [](const store::DataSet& d, const std::string& n) {
             d.Handle().ReadInPieces(n, 1 << 20, [](const char*, size_t) {});
         }},
        {"read a range",
         [](const store::DataSet& d, const std::string& n) { d.Handle().ReadRange(n, 0, 16); }},
        {"read where it stands",
         [](const store::DataSet& d, const std::string& n) {
             platform::ReadFileIfThere(d.Handle(), n, 1 << 20);
         }},
        {"read a record in place",
         [](const store::DataSet& d, const std::string& n) {
             std::vector<unsigned char> record(store::TotalsRecordLength);
             d.Records(n, store::TotalsRecordLength).ReadBytes(2, record.data());
         }},
    };
    return reads;
}

// Each way the program writes one.
const std::vector<Way>& Writes() {
    static const std::vector<Way> writes{
        {"written whole",
         [](const store::DataSet& d, const std::string& n) { d.Handle().WriteWhole(n, "new"); }},
        {"a record written in place",
         [](const store::DataSet& d, const std::string& n) {
             std::vector<unsigned char> record(store::TotalsRecordLength, 'n');
             d.Records(n, store::TotalsRecordLength).WriteBytes(1, record.data());
         }},
        {"new contents staged",
         [](const store::DataSet& d, const std::string& n) {
             store::StagedTransaction change(d.Handle(), store::StagedKind::Correction);
             change.Put(n, "new");
             change.Commit();
         }},
        {"a staged copy changed and put in place",
         [](const store::DataSet& d, const std::string& n) {
             store::StagedTransaction change(d.Handle(), store::StagedKind::Correction);
             change.Stage(n);
             std::vector<unsigned char> record(store::TotalsRecordLength, 'n');
             change.Staged().Records(n, store::TotalsRecordLength).WriteBytes(1, record.data());
             change.Commit();
         }},
        {"another file renamed over it",
         [](const store::DataSet& d, const std::string& n) {
             if (d.Handle().Rename("Other.dat", n) != 0) throw platform::FileError("not renamed");
         }},
        {"removed", [](const store::DataSet& d, const std::string& n) { d.Remove(n); }},
    };
    return writes;
}

std::string Refusal(const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "nothing refused";
}

TEST(UnreadFiles, EveryWriteOfAFileWhoseReadFailedIsRefusedNamingItForTheRestOfTheRun) {
    for (const Way& read : Reads()) {
        for (const Way& write : Writes()) {
            SCOPED_TRACE(std::string(read.what) + ", then " + write.what);
            LockedSet s;
            {
                ReadFailure failing(s.Folder / File);
                EXPECT_THROW(read.run(s.Data, File), platform::FileError);
            }
            // The disc reads again: the refusal is the gate's, for the rest of the run.
            ASSERT_EQ(s.Folder.Read(File), Held);
            const std::string said = Refusal([&] { write.run(s.Data, File); });
            EXPECT_NE(said.find("The file Totals.p07 could not be read (Input/output error)"),
                      std::string::npos)
                << said;
            EXPECT_EQ(s.Folder.Read(File), Held);
            EXPECT_EQ(s.Folder.Read("Other.dat"), "other");
            EXPECT_FALSE(fs::exists(s.Folder / store::CorrectionJournalFileName));
        }
    }
}

// A file never read in the run that the disc will not give back when it is to be written over: each write
// reads what it replaces (whole, or the record it writes over) first, and is refused alike.
TEST(UnreadFiles, AFileUnreadableWhenItWouldBeWrittenOverIsRefusedAlike) {
    for (const Way& write : Writes()) {
        SCOPED_TRACE(write.what);
        LockedSet s;
        std::string said;
        {
            ReadFailure failing(s.Folder / File);
            said = Refusal([&] { write.run(s.Data, File); });
        }
        EXPECT_NE(said.find("Totals.p07 could not be read"), std::string::npos) << said;
        EXPECT_EQ(s.Folder.Read(File), Held);
        EXPECT_EQ(s.Folder.Read("Other.dat"), "other");
        EXPECT_FALSE(fs::exists(s.Folder / store::CorrectionJournalFileName));
        // Held for the rest of the run, though the disc reads again.
        EXPECT_NE(Refusal([&] { write.run(s.Data, File); }).find("Totals.p07 could not be read"),
                  std::string::npos);
        EXPECT_EQ(s.Folder.Read(File), Held);
    }
}

// Only the file whose read failed is held: the same writes of a file read whole, or of one missing when
// it was looked for, go ahead.
TEST(UnreadFiles, AFileReadWholeOrMissingIsWrittenAsEver) {
    for (const bool missing : {false, true}) {
        for (const Way& write : Writes()) {
            SCOPED_TRACE(std::string(missing ? "missing, then " : "read whole, then ") + write.what);
            LockedSet s;
            if (missing) {
                fs::remove(s.Folder / File);
                EXPECT_THROW(s.Data.Handle().Read(File, 1 << 20), platform::FileError);
                if (std::string(write.what) == "removed" ||
                    std::string(write.what) == "a staged copy changed and put in place")
                    continue; // nothing there to remove or to stage
                s.Folder.Write(File, Held);
            } else {
                EXPECT_EQ(s.Data.Handle().Read(File, 1 << 20), Held);
            }
            EXPECT_EQ(Refusal([&] { write.run(s.Data, File); }), "nothing refused");
            EXPECT_NE(s.Folder.Read(File), Held);
        }
    }
}

// A folder holding a file whose read failed is not removed with it, nor is the file deleted by a change.
TEST(UnreadFiles, AFolderHoldingAnUnreadFileIsNotRemovedNorTheFileDeletedByAChange) {
    LockedSet s;
    const std::string photo = "photographs/P001.jpg";
    {
        ReadFailure failing(s.Folder / photo);
        EXPECT_THROW(s.Data.Handle().Read(photo, 1 << 20), platform::FileError);
    }
    EXPECT_FALSE(s.Data.Handle().RemoveTree("photographs"));
    const std::string said = Refusal([&] {
        store::StagedTransaction change(s.Data.Handle(), store::StagedKind::Correction);
        change.DeleteOnCommit(photo);
        change.Commit();
    });
    EXPECT_NE(said.find("The file P001.jpg could not be read"), std::string::npos) << said;
    EXPECT_EQ(s.Folder.Read(photo), "photo");
}

// A file that cannot be opened at all (no access) is held alike.
TEST(UnreadFiles, AFileThatCannotBeOpenedIsHeldAlike) {
    if (::geteuid() == 0) GTEST_SKIP() << "the administrator opens any file";
    LockedSet s;
    fs::permissions(s.Folder / File, fs::perms::none);
    EXPECT_THROW(s.Data.Handle().Read(File, 1 << 20), platform::FileUnreadError);
    fs::permissions(s.Folder / File, fs::perms::owner_read | fs::perms::owner_write);
    const std::string said = Refusal([&] { s.Data.Handle().WriteWhole(File, "new"); });
    EXPECT_NE(said.find("The file Totals.p07 could not be read (Permission denied)"), std::string::npos)
        << said;
    EXPECT_EQ(s.Folder.Read(File), Held);
}

// The end-of-year answers and the count of submissions: one missing is made with noughts, one damaged is
// kept aside whole before it is made again, and one that cannot be read is refused naming it, left as it
// is, with nothing taken as nought (a count taken as 0 would put the next submission over the first).
TEST(UnreadFiles, TheEndOfYearFilesTakeNoughtsWhenMissingOrDamagedButNeverWhenUnread) {
    struct Kind {
        const char* file;
        std::string good;
        // What the reader gives, as one number: the accepted mark of the answers, or the count.
        std::function<int(const store::DataSet&)> read;
        int goodValue;
    };
    const Kind kinds[] = {
        {"EOYData.p07", "1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1234.56\r\n0\r\n0\r\n2\r\n1\r\n",
         [](const store::DataSet& d) { return d.ReadEOYData().Data.AcceptedSubmissionExists; }, 1},
        {"EOYNumberofSubmissions.p07", " 2 \r\n",
         [](const store::DataSet& d) { return d.ReadEOYSubmissionCount(); }, 2},
    };
    enum class State { Unreadable, Missing, Damaged };
    for (const Kind& k : kinds) {
        for (const State state : {State::Unreadable, State::Missing, State::Damaged}) {
            SCOPED_TRACE(std::string(k.file) + " " + std::to_string(static_cast<int>(state)));
            TempFolder folder;
            folder.Write(k.file, k.good);
            const store::DataSet data = OpenDataSet(folder.Path);
            ASSERT_EQ(k.read(data), k.goodValue);
            const std::string damage = "absurd 1e999 \x01\r\n";
            if (state == State::Missing) fs::remove(folder / k.file);
            if (state == State::Damaged) folder.Write(k.file, damage);
            if (state == State::Unreadable) {
                std::string said;
                {
                    ReadFailure failing(folder / k.file);
                    said = Refusal([&] { k.read(data); });
                }
                EXPECT_NE(said.find(std::string("The file ") + k.file), std::string::npos) << said;
                EXPECT_NE(said.find("could not be read (Input/output error)"), std::string::npos) << said;
                EXPECT_NE(said.find("Nothing has been written to it"), std::string::npos) << said;
                EXPECT_EQ(folder.Read(k.file), k.good);
                EXPECT_FALSE(fs::exists(folder / (std::string(k.file) + ".damaged")));
                EXPECT_EQ(k.read(data), k.goodValue); // and read as ever once the disc reads again
                continue;
            }
            EXPECT_EQ(k.read(data), 0);
            EXPECT_TRUE(fs::exists(folder / k.file));
            EXPECT_EQ(k.read(data), 0); // made again readable
            if (state == State::Damaged) {
                EXPECT_EQ(folder.Read(std::string(k.file) + ".damaged"), damage);
            } else {
                EXPECT_FALSE(fs::exists(folder / (std::string(k.file) + ".damaged")));
            }
        }
    }
}

} // namespace unread_files_test
