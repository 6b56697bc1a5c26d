// What an interrupted backup leaves is removed by the next backup, and a CD image is under its own
// name only once it has been read back.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "BackupTestData.h"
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
            SCOPED_TRACE(std::string(c.Name) + " stopped at write " + std::to_string(stopAt));
            int writes = 0;
            platform::SetWriteHook([&](const fs::path&) {
                if (++writes == stopAt) throw Killed{};
            });
            bool killed = false;
            try {
                c.Run(f);
            } catch (const Killed&) {
                killed = true;
            }
            platform::SetWriteHook({});
            store::RemoveJournalledTemporaries(f.Data);
            std::set<std::string> left;
            for (const auto& e : fs::directory_iterator(at))
                left.insert(e.path().filename().string());
            for (const char* name : others)
                EXPECT_EQ(left.erase(name), 1u) << name;
            left.erase("Payroll.zip");
            left.erase("Month73.zip");
            left.erase(backup::DateStampFileName);
            EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
            fs::remove(f.Data / "Payroll.zip"); // made whole, or not at all
            const auto dataNow = BackupFolders::Snapshot(f.Data);
            EXPECT_EQ(Names(dataNow), Names(dataBefore));
            EXPECT_TRUE(dataNow == dataBefore);
            if (!killed) break;
        }
    }
}

// A writer that copies the files into a folder standing for the image, and notes whether the image
// was already under its own name when it was read back.
class RecordingDiscWriter : public platform::DiscWriter {
  public:
    explicit RecordingDiscWriter(fs::path finalImage) : final_(std::move(finalImage)) {}
    std::string FailAt;        // "write", "list" or "extract"
    bool KilledAtList = false; // the program killed while the image is read back
    bool FinalSeenWhileChecking = false;
    int Reads = 0;

    void WriteImage(const std::vector<platform::DiscFile>& files, const std::string&,
                    const fs::path& image) override {
        if (FailAt == "write") throw platform::DiscError("cannot write");
        std::ofstream out(image);
        for (const auto& f : files)
            out << f.OnDisc << "\n";
        files_ = files;
    }
    std::vector<std::string> ListImage(const fs::path& image) override {
        Note(image);
        if (KilledAtList) ::kill(::getpid(), SIGKILL);
        if (FailAt == "list") throw platform::DiscError("cannot read");
        std::vector<std::string> out;
        for (const auto& f : files_)
            out.push_back(f.OnDisc);
        return out;
    }
    void ExtractFromImage(const fs::path& image, const std::vector<std::string>&,
                          const fs::path& folder) override {
        Note(image);
        for (const auto& f : files_) {
            const fs::path to = folder / fs::path(f.OnDisc).relative_path();
            fs::create_directories(to.parent_path());
            fs::copy_file(f.Source, to);
        }
        if (FailAt == "extract") throw platform::DiscError("cannot read");
    }

  private:
    void Note(const fs::path& image) {
        ++Reads;
        if (image == final_ || fs::exists(final_)) FinalSeenWhileChecking = true;
    }
    fs::path final_;
    std::vector<platform::DiscFile> files_;
};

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
                if (p.filename() == "backup.iso" || p.filename() == "backup.iso.writing")
                    throw platform::FileError("cannot rename");
            });
        f.Prompter.Clear();
        EXPECT_EQ(backup::BackupToCD(f.Op(), writer, image), backup::Outcome::Failed);
        platform::SetWriteHook({});
        EXPECT_EQ(f.Titles().back(), "Error in backup.");
        EXPECT_FALSE(writer.FinalSeenWhileChecking);
        for (const fs::path& p : {image, fs::path(image.string() + backup::ImageWritingSuffix),
                                  f.Data / backup::CDCheckFolderName})
            EXPECT_FALSE(fs::exists(p)) << p;
    }

    // A killed run's image that was never read back and its check copy do not stop the next backup.
    std::ofstream(image.string() + backup::ImageWritingSuffix) << "never checked";
    f.Write(std::string(backup::CDCheckFolderName) + "/pass.dat", "a copy of the data set");
    f.Write(std::string(backup::CDRestoreFolderName) + "/pass.dat", "a copy of the data set");
    RecordingDiscWriter writer(image);
    f.Prompter.Clear();
    ASSERT_EQ(backup::BackupToCD(f.Op(), writer, image), backup::Outcome::Done)
        << f.Prompter.History().back().Text;
    EXPECT_EQ(writer.Reads, 2);
    EXPECT_FALSE(writer.FinalSeenWhileChecking);
    EXPECT_TRUE(fs::exists(image));
    for (const fs::path& p : {fs::path(image.string() + backup::ImageWritingSuffix),
                              f.Data / backup::CDCheckFolderName, f.Data / backup::CDRestoreFolderName})
        EXPECT_FALSE(fs::exists(p)) << p;
}

// A program stopped while its CD image was read back leaves the image, under its temporary name, to the
// next start, which removes exactly that; images and files of the user's beside it stay.
TEST(BackupLeftovers, AKilledCDBackupLeavesNothingAfterTheNextStart) {
    BackupFolders f;
    const fs::path image = f.Root / "backup.iso";
    const char* const users[] = {"other.iso.writing", "PayrollBackup-mine.iso.check", "backup.iso.check"};
    for (const char* name : users)
        std::ofstream(f.Root / name) << "the user's";
    const pid_t program = ::fork();
    if (program == 0) {
        RecordingDiscWriter writer(image);
        writer.KilledAtList = true;
        backup::BackupToCD(f.Op(), writer, image);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(program, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(fs::exists(image.string() + backup::ImageWritingSuffix));
    store::RemoveJournalledTemporaries(f.Data);
    EXPECT_FALSE(fs::exists(image.string() + backup::ImageWritingSuffix));
    EXPECT_FALSE(fs::exists(image));
    for (const char* name : users)
        EXPECT_TRUE(fs::exists(f.Root / name)) << name;
    EXPECT_FALSE(fs::exists(f.Data / store::TemporaryFilesJournalName));
}

} // namespace leftovers_test
