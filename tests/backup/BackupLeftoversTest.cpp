// What an interrupted backup leaves is removed by the next backup, and a CD image is under its own
// name only once it has been read back.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "BackupTestData.h"
#include "WriteHook.h"
#include "backup/BackupLeftovers.h"
#include "backup/BackupRestore.h"
#include "backup/CDBackup.h"
#include "platform/FileSystem.h"
#include "store/TemporaryFiles.h"

namespace leftovers_test {

namespace fs = std::filesystem;

// A program stopped at any write of a floppy or site backup leaves nothing at the target or in the
// data folder after the next start's removal of what the journal names; what is not ours there, even
// named like ours, stays.
struct Killed {};

std::set<std::string> Names(const std::map<std::string, std::string>& files) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : files)
        names.insert(name);
    return names;
}

// The data set's archive and the CD stamp written whole by the data folder's handle leave a temporary
// of an unforeseeable name when stopped: the next backup removes it, and nothing named otherwise.
TEST(BackupLeftovers, TheTemporariesOfTheDataFolderGoAndNothingElse) {
    BackupFolders f;
    const char* const leftovers[] = {"Payroll.zip.0123456789abcdef.tmp", "90CDdates.p07.fedcba9876543210.tmp",
                                     "Payroll.zip.tmp"};
    const char* const kept[] = {"Payroll.zip.a1b2c3", "Payroll.zip.0123456789abcdef.tmp.mine",
                                "notes.0123456789abcdef.tmp"};
    for (const char* name : leftovers)
        f.Write(name, "left");
    for (const char* name : kept)
        f.Write(name, "kept");
    backup::RemoveDataFolderLeftovers(platform::Folder::OpenOwn(f.Data));
    for (const char* name : leftovers)
        EXPECT_FALSE(fs::exists(f.Data / name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(f.Data / name)) << name;
}

TEST(BackupLeftovers, AKilledBackupLeavesNothingAfterTheNextStart) {
    struct Case {
        const char* Name;
        std::function<backup::Outcome(BackupFolders&)> Run;
        fs::path (*Target)(const BackupFolders&);
    };
    const Case cases[] = {
        {"floppy", [](BackupFolders& f) { return backup::BackupToFloppy(f.Op()); },
         [](const BackupFolders& f) { return f.Floppy; }},
        {"site",
         [](BackupFolders& f) { return backup::BackupToSite(f.Op(), (f.Root / "elsewhere").string()); },
         [](const BackupFolders& f) { return f.Root / "elsewhere" / backup::SiteFolderName; }},
    };
    // Stopped by an error thrown at the write, or killed there outright (nothing of the program's own
    // clearing up runs: what it made is the next start's to find, and what it had not yet recorded as
    // made, which the start cannot tell from a file of the user's, is left there and named).
    for (const bool killedOutright : {false, true})
        for (const Case& c : cases) {
            BackupFolders f;
            f.Write("Payzip/Month73.zip", "a payrun archive");
            const fs::path at = c.Target(f);
            fs::create_directories(at);
            const char* const others[] = {"photos.zip.writing", "Month71.zip.writing", "notes.tmp"};
            for (const char* name : others)
                std::ofstream(at / name) << "not ours";
            std::ofstream(f.Data / "Payroll.zip.backup") << "the user's";
            const auto dataBefore = BackupFolders::Snapshot(f.Data);
            for (int stopAt = 1;; ++stopAt) {
                SCOPED_TRACE(std::string(c.Name) + (killedOutright ? " killed" : " stopped") + " at write " +
                             std::to_string(stopAt));
                int writes = 0;
                bool killed = false;
                if (killedOutright) {
                    const pid_t program = ::fork();
                    if (program == 0) {
                        platform::SetWriteHook([&](const fs::path&) {
                            if (++writes == stopAt) ::kill(::getpid(), SIGKILL);
                        });
                        c.Run(f);
                        ::_exit(0);
                    }
                    int status = 0;
                    ::waitpid(program, &status, 0);
                    killed = WIFSIGNALED(status);
                } else {
                    platform::SetWriteHook([&](const fs::path&) {
                        if (++writes == stopAt) throw Killed{};
                    });
                    try {
                        c.Run(f);
                    } catch (const Killed&) {
                        killed = true;
                    }
                    platform::SetWriteHook({});
                }
                const auto named = store::RemoveJournalledTemporaries(platform::Folder::OpenOwn(f.Data));
                std::set<std::string> left;
                for (const auto& e : fs::directory_iterator(at))
                    if (std::find(named.begin(), named.end(), e.path().string()) == named.end())
                        left.insert(e.path().filename().string());
                if (!killedOutright) {
                    EXPECT_TRUE(named.empty()) << ::testing::PrintToString(named);
                }
                EXPECT_LE(named.size(), 1u) << ::testing::PrintToString(named);
                for (const std::string& path : named)
                    fs::remove(path); // as the operator, told of it, does
                for (const char* name : others)
                    EXPECT_EQ(left.erase(name), 1u) << name;
                left.erase("Payroll.zip");
                left.erase("Month73.zip");
                left.erase(backup::DateStampFileName);
                EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
                EXPECT_FALSE(fs::exists(f.Data / store::TemporaryFilesJournalName));
                // What a kill leaves in the data folder itself is the start's recovery's (tested with it).
                if (!killedOutright) {
                    fs::remove(f.Data / "Payroll.zip"); // made whole, or not at all
                    const auto dataNow = BackupFolders::Snapshot(f.Data);
                    EXPECT_EQ(Names(dataNow), Names(dataBefore));
                    EXPECT_TRUE(dataNow == dataBefore);
                }
                if (!killed) break;
            }
        }
}

// A writer that copies the files into a folder standing for the image, and notes whether the image
// was already under its own name when it was read back.
class RecordingDiscWriter : public platform::DiscWriter {
  public:
    explicit RecordingDiscWriter(fs::path finalImage) : final_(std::move(finalImage)) {}
    std::string FailAt;            // "write", "list" or "extract"
    bool KilledAtList = false;     // the program killed while the image is read back
    bool KilledAfterWrite = false; // killed once the image is written, before it is read back
    bool FinalSeenWhileChecking = false;
    int Reads = 0;

    void WriteImage(const platform::Folder& from, const std::vector<platform::DiscFile>& files,
                    const std::string&, const platform::Folder& folder, const std::string& image) override {
        from_ = from.Path();
        if (FailAt == "write") throw platform::DiscError("cannot write");
        std::string list;
        for (const auto& f : files)
            list += f.OnDisc + "\n";
        WriteImageInPlace(folder, image, list);
        files_ = files;
        if (KilledAfterWrite) ::kill(::getpid(), SIGKILL);
    }
    std::vector<std::string> ListImage(const platform::Folder& folder, const std::string& image) override {
        Note(folder.Path() / image);
        if (KilledAtList) ::kill(::getpid(), SIGKILL);
        if (FailAt == "list") throw platform::DiscError("cannot read");
        std::vector<std::string> out;
        for (const auto& f : files_)
            out.push_back(f.OnDisc);
        return out;
    }
    void ExtractFromImage(const platform::Folder& folder, const std::string& image,
                          const std::vector<std::string>&, const platform::Folder& into) override {
        Note(folder.Path() / image);
        for (const auto& f : files_)
            ExtractStandIn(into, fs::path(f.OnDisc).relative_path().string(),
                           platform::ReadWholeFile(from_ / f.Source, TestFileBound));
        if (FailAt == "extract") throw platform::DiscError("cannot read");
    }

  private:
    void Note(const fs::path& image) {
        ++Reads;
        if (image == final_ || fs::exists(final_)) FinalSeenWhileChecking = true;
    }
    fs::path final_;
    std::vector<platform::DiscFile> files_;
    fs::path from_;
};

// The images a CD backup writes under a temporary name beside `image`: "<image>.<16 random>.writing".
std::vector<fs::path> ImagesBeingWritten(const fs::path& image) {
    const std::string start = image.filename().string() + ".";
    const std::string end = backup::ImageWritingSuffix;
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(image.parent_path())) {
        const std::string name = e.path().filename().string();
        if (name.size() == start.size() + 16 + end.size() && name.starts_with(start) && name.ends_with(end))
            found.push_back(e.path());
    }
    return found;
}

TEST(BackupLeftovers, TheCDImageIsNamedOnlyAfterItsCheckAndAFailureLeavesNothing) {
    BackupFolders f;
    const fs::path image = f.Root / "backup.iso";
    struct Stop {
        const char* At;
        bool RenameFails;
    };
    const Stop stops[] = {{"write", false}, {"list", false}, {"extract", false}, {"", true}};
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.At);
        RecordingDiscWriter writer(image);
        writer.FailAt = s.At;
        if (s.RenameFails)
            platform::SetWriteHook([&](const fs::path& p) {
                if (p.filename() == "backup.iso" ||
                    p.filename().string().ends_with(backup::ImageWritingSuffix))
                    throw platform::FileError("cannot rename");
            });
        f.Prompter.Clear();
        EXPECT_EQ(backup::BackupToCD(f.Op(), writer, image), backup::Outcome::Failed);
        platform::SetWriteHook({});
        EXPECT_EQ(f.Titles().back(), "Error in backup.");
        EXPECT_FALSE(writer.FinalSeenWhileChecking);
        for (const fs::path& p : {image, f.Data / backup::CDCheckFolderName})
            EXPECT_FALSE(fs::exists(p)) << p;
        EXPECT_TRUE(ImagesBeingWritten(image).empty());
    }

    // A killed run's check copy does not stop the next backup, nor does a file of the user's named as
    // the image's temporary once was: that is never the program's to remove.
    std::ofstream(image.string() + backup::ImageWritingSuffix) << "the user's";
    f.Write(std::string(backup::CDCheckFolderName) + "/pass.dat", "a copy of the data set");
    f.Write(std::string(backup::CDRestoreFolderName) + "/pass.dat", "a copy of the data set");
    RecordingDiscWriter writer(image);
    f.Prompter.Clear();
    ASSERT_EQ(backup::BackupToCD(f.Op(), writer, image), backup::Outcome::Done)
        << f.Prompter.History().back().Text;
    EXPECT_EQ(writer.Reads, 2);
    EXPECT_FALSE(writer.FinalSeenWhileChecking);
    EXPECT_TRUE(fs::exists(image));
    for (const fs::path& p : {f.Data / backup::CDCheckFolderName, f.Data / backup::CDRestoreFolderName})
        EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_TRUE(ImagesBeingWritten(image).empty());
    EXPECT_EQ(platform::ReadWholeFile(image.string() + backup::ImageWritingSuffix, TestFileBound),
              "the user's");
}

// A program stopped once its CD image is made (once it is written, or while it was read back) leaves the
// image, under its temporary name, to the next start, which removes exactly that; images and files of the
// user's beside it stay.
TEST(BackupLeftovers, AKilledCDBackupLeavesNothingAfterTheNextStart) {
    for (const bool beforeRecorded : {true, false}) {
        SCOPED_TRACE(beforeRecorded ? "killed once the image was written" : "killed while read back");
        BackupFolders f;
        const fs::path image = f.Root / "backup.iso";
        const char* const users[] = {"other.iso.writing", "PayrollBackup-mine.iso.check", "backup.iso.check",
                                     "backup.iso.writing"};
        for (const char* name : users)
            std::ofstream(f.Root / name) << "the user's";
        const pid_t program = ::fork();
        if (program == 0) {
            RecordingDiscWriter writer(image);
            writer.KilledAfterWrite = beforeRecorded;
            writer.KilledAtList = !beforeRecorded;
            backup::BackupToCD(f.Op(), writer, image);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(program, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(ImagesBeingWritten(image).size(), 1u);
        store::RemoveJournalledTemporaries(platform::Folder::OpenOwn(f.Data));
        EXPECT_TRUE(ImagesBeingWritten(image).empty());
        EXPECT_FALSE(fs::exists(image));
        for (const char* name : users)
            EXPECT_TRUE(fs::exists(f.Root / name)) << name;
        EXPECT_FALSE(fs::exists(f.Data / store::TemporaryFilesJournalName));
    }
}

} // namespace leftovers_test
