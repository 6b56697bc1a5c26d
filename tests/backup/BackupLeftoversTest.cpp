// What an interrupted backup leaves is removed by the next backup, and a CD image is under its own
// name only once it has been read back.
#include <gtest/gtest.h>

#include <fstream>

#include "BackupTestData.h"
#include "backup/BackupRestore.h"
#include "backup/CDBackup.h"
#include "platform/FileSystem.h"

namespace leftovers_test {

namespace fs = std::filesystem;

TEST(BackupLeftovers, TheNextBackupRemovesWhatAnInterruptedOneLeft) {
    struct Case {
        const char* Name;
        std::function<backup::Outcome(BackupFolders&)> Run;
        fs::path (*Target)(const BackupFolders&);
    };
    const Case cases[] = {
        {"floppy", [](BackupFolders& f) { return backup::BackupToFloppy(f.Op()); },
         [](const BackupFolders& f) { return f.Floppy; }},
        {"site", [](BackupFolders& f) { return backup::BackupToSite(f.Op(), f.Site.string()); },
         [](const BackupFolders& f) { return f.Site / backup::SiteFolderName; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BackupFolders f;
        const fs::path at = c.Target(f);
        fs::create_directories(at);
        const fs::path left[] = {f.Data / "Payroll.zip.x7Yq2B", at / "Payroll.zip.writing",
                                 at / "Month73.zip.writing", at / "Payroll.zip.probe.tmp",
                                 at / "90dates.p07.tmp"};
        for (const fs::path& p : left)
            std::ofstream(p) << "left by a killed backup";
        std::ofstream(at / "notes.writing") << "not ours";
        ASSERT_EQ(c.Run(f), backup::Outcome::Done) << f.Prompter.History().back().Text;
        for (const fs::path& p : left)
            EXPECT_FALSE(fs::exists(p)) << p;
        EXPECT_TRUE(fs::exists(at / "notes.writing"));
        EXPECT_TRUE(fs::exists(at / "Payroll.zip"));
    }
}

// A writer that copies the files into a folder standing for the image, and notes whether the image
// was already under its own name when it was read back.
class RecordingDiscWriter : public platform::DiscWriter {
  public:
    explicit RecordingDiscWriter(fs::path finalImage) : final_(std::move(finalImage)) {}
    std::string FailAt; // "write", "list" or "extract"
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

} // namespace leftovers_test
