#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

#include "BackupRestoreChecks.h"
#include "BackupTestData.h"
#include "OutsideWritesNamedFirst.h"
#include "ReadFailure.h"
#include "backup/CDBackup.h"
#include "payrun/PayrunCommit.h"
#include "platform/FileSystem.h"
#include "store/RecordChecks.h"

using namespace backup;
namespace fs = std::filesystem;

namespace {

// A stand-in for the writer program: a shell script with the given body.
fs::path FakeWriter(const fs::path& folder, const std::string& body) {
    const fs::path script = folder / "fake-xorriso";
    std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

bool Writable(const fs::path& p) {
    return (fs::status(p).permissions() & fs::perms::owner_write) != fs::perms::none;
}

// A data set with everything the backup set holds, and things it must leave alone.
struct CDFolders : BackupFolders {
    CDFolders() {
        payrun::MakePayrunArchives(platform::Folder::OpenOwn(Data), 3);
        Write("DPSMessages.dat", "messages");
        Write("let/Notes.txt", "a note filed with the letters");
        Write("2006Payroll/Employee.p06", "last year");
        Write("2006Payroll/Payzip/Month612.zip", "last year's archive");
        Write("2007Payroll/Employee.p07", "this year's folder is never on the disc");
        Write("notes-of-my-own.txt", "not payroll");
    }
    fs::path Image() const { return Root / "backup.iso"; }
    // The backup set copied into a folder as it would lie on the disc.
    fs::path CopyOfDisc() const {
        const fs::path disc = Root / "disc";
        for (const auto& file : CDBackupSet(platform::Folder::OpenOwn(Data))) {
            fs::create_directories((disc / fs::path(file.OnDisc).relative_path()).parent_path());
            fs::copy_file(Data / file.Source, disc / fs::path(file.OnDisc).relative_path());
        }
        return disc;
    }
};

} // namespace

TEST(CDBackup, EntryNamesOfTheBackupSet) {
    struct Case {
        const char* OnDisc;
        const char* Name; // "" for a file that is not put back
    };
    const Case cases[] = {
        {"/Pass.dat", "Pass.dat"},
        {"/PASS.DAT", "PASS.DAT"}, // as the disc spells it
        {"/90CDDates.p07", "90CDDates.p07"},
        {"/dpsmessages.dat", "dpsmessages.dat"},
        {"/let/L0001.doc", "let/L0001.doc"},
        {"\\let\\Notes.txt", "let/Notes.txt"},
        {"/PAYZIP/Month71.zip", "PAYZIP/Month71.zip"}, // the data folder's own spelling is kept
        {"/photographs/photo002.jpg", "photographs/photo002.jpg"},
        {"/2006Payroll/Payzip/Month612.zip", "2006Payroll/Payzip/Month612.zip"},
        {"/1999payroll/a", "1999payroll/a"},
        {"/let/sub/L0001.doc", ""}, // let, payzip and Photographs hold files only
        {"/2007Payroll/Employee.p07", ""},
        {"/1998Payroll/Employee.p98", ""},
        {"/autorun.inf", ""},
        {"/let/../../etc/passwd", ""},
        {"/2006Payroll/../../x", ""},
        {"/2006Payroll/./x", ""},
        {"C:/Pass.dat", ""},
        {"/let/", ""},
    };
    for (const Case& c : cases) {
        const auto name = CDBackupEntryName(c.OnDisc);
        EXPECT_EQ(name.value_or(""), c.Name) << c.OnDisc;
    }
}

TEST(CDBackup, ImageHoldsTheSetAndBringsBackAnEmptiedDataFolderByteForByte) {
    if (platform::FindXorriso().empty()) GTEST_SKIP() << "xorriso is not installed";
    CDFolders f;
    platform::XorrisoDiscWriter writer;
    ASSERT_EQ(BackupToCD(f.Op(), writer, f.Image()), Outcome::Done) << f.Prompter.History().back().Text;
    EXPECT_EQ(f.Titles(), (std::vector<std::string>{"Load the CD", "Backup is complete"}));
    EXPECT_FALSE(fs::exists(f.Image().string() + ".writing"));
    EXPECT_FALSE(fs::exists(f.Image().string() + ".check"));
    const auto listed =
        writer.ListImage(platform::Folder::OpenChosen(f.Root.Path), f.Image().filename().string());
    for (const char* file : {"/90CDdates.p07", "/pass.dat", "/Employee.p07", "/DPSMessages.dat",
                             "/let/L0001.doc", "/let/Notes.txt", "/Payzip/Month73.zip",
                             "/photographs/photo002.jpg", "/2006Payroll/Payzip/Month612.zip"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), file), listed.end()) << file;
    // The background pictures are the installation's, not the data set's: never on the disc.
    for (const char* file :
         {"/2007Payroll/Employee.p07", "/notes-of-my-own.txt", "/clouds.bmp", "/gyclouds.bmp"})
        EXPECT_EQ(std::find(listed.begin(), listed.end(), file), listed.end()) << file;
    EXPECT_EQ(platform::ReadWholeFile(f.Data / "90CDdates.p07", TestFileBound), "2007.3\r\n14/12/2007\r\n");

    // The data folder emptied, as after a new disc: everything on the disc comes back as it was.
    const auto before = BackupFolders::Snapshot(f.Data);
    for (const auto& e : fs::directory_iterator(f.Data))
        fs::remove_all(e.path());
    f.Prompter.Clear();
    ASSERT_EQ(RestoreFromCD(f.Op(), writer, f.Image()), Outcome::Done) << f.Prompter.History().back().Text;
    EXPECT_EQ(f.Titles(), (std::vector<std::string>{"Load the CD", "Check if Correct Backup",
                                                    "Different passwords", "Restoring of disc is complete"}));
    auto after = BackupFolders::Snapshot(f.Data);
    auto expected = before;
    expected.erase("2007Payroll/Employee.p07");
    expected.erase("notes-of-my-own.txt");
    expected.erase("clouds.bmp");
    expected.erase("gyclouds.bmp");
    EXPECT_EQ(after, expected);
    EXPECT_FALSE(fs::exists(f.Data / "CDRestore.reading"));
    EXPECT_FALSE(fs::exists(f.Data / RestoreStagingName));
    EXPECT_TRUE(Writable(f.Data / "Employee.p07"));

    // Stopped at the password: what was read from the image goes too, and nothing changes.
    f.AccessGiven = false;
    f.Write("let/L0001.doc", "changed since");
    EXPECT_EQ(RestoreFromCD(f.Op(), writer, f.Image()), Outcome::Cancelled);
    EXPECT_FALSE(fs::exists(f.Data / "CDRestore.reading"));
    EXPECT_EQ(platform::ReadWholeFile(f.Data / "let/L0001.doc", TestFileBound), "changed since");
}

TEST(CDBackup, RestoreFromAFolderCopiesOnlyTheBackupSetAndLeavesNewerLetters) {
    CDFolders f;
    // A copy of a disc in a folder, with things on it that are not payroll files.
    const fs::path disc = f.CopyOfDisc();
    std::ofstream(disc / "90CDDATES.P07") << "2007.3\r\n30/11/2007\r\n"; // any case
    std::ofstream(disc / "autorun.sh") << "rm -rf ~";
    fs::create_directories(disc / "let/sub");
    std::ofstream(disc / "let/sub/L0002.doc") << "deeper than the letters folder";
    fs::create_symlink("/etc/passwd", disc / "autorun-link"); // not a name of the backup set
    const auto before = f.DataSet();
    // Files on the disc are read-only, as a CD's are.
    for (const auto& e : fs::recursive_directory_iterator(disc))
        if (e.is_regular_file() && !e.is_symlink()) fs::permissions(e.path(), fs::perms::owner_read);

    // Since the backup: a letter changed, a new letter filed, and a read-only file of the practice's own.
    f.Write("let/L0001.doc", "changed since");
    f.Write("let/L0004.doc", "filed after the backup");
    f.Write("readonly.txt", "the practice's");
    fs::permissions(f.Data / "readonly.txt", fs::perms::owner_read);

    platform::XorrisoDiscWriter writer;
    ASSERT_EQ(RestoreFromCD(f.Op(), writer, disc), Outcome::Done) << f.Prompter.History().back().Text;
    EXPECT_NE(f.TextOf("Check if Correct Backup").find("          30/11/2007"), std::string::npos);
    EXPECT_EQ(f.AccessAsked, 1);
    EXPECT_EQ(platform::ReadWholeFile(f.Data / "let/L0001.doc", TestFileBound), "a letter");
    // A letter filed after the backup stays, so its number is still taken.
    EXPECT_EQ(platform::ReadWholeFile(f.Data / "let/L0004.doc", TestFileBound), "filed after the backup");
    EXPECT_FALSE(fs::exists(f.Data / "autorun.sh"));
    EXPECT_FALSE(fs::exists(f.Data / "let/sub"));
    EXPECT_FALSE(fs::exists(f.Data / "autorun-link"));
    EXPECT_TRUE(Writable(f.Data / "readonly.txt")); // every file of the folder is left writable
    EXPECT_EQ(fs::status(f.Data / "readonly.txt").permissions() &
                  (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    EXPECT_TRUE(Writable(f.Data / "let/L0001.doc"));
    EXPECT_TRUE(Writable(f.Data / "2006Payroll/Payzip/Month612.zip"));
    auto after = f.DataSet();
    after.erase("let/L0004.doc");
    after.erase("readonly.txt");
    EXPECT_EQ(after.at("90CDDATES.P07"), "2007.3\r\n30/11/2007\r\n");
    after.erase("90CDDATES.P07");
    auto expected = before;
    expected.erase("90CDdates.p07");
    EXPECT_EQ(after, expected);
}

// A file of the disc folder swapped after the listing for a link to a file the user may not read, or
// for a pipe: it is never opened through, the restore fails and the data set is as it was. The copies
// a restore makes are the user's alone, whatever the disc's files allow.
TEST(CDBackup, RestoreFromAFolderOpensNothingSwappedInAfterTheListing) {
    struct Case {
        const char* What;
        std::function<void(const fs::path&, const fs::path&)> Swap; // the disc's file, the secret
    };
    const Case cases[] = {
        {"a link to a private file",
         [](const fs::path& file, const fs::path& secret) {
             fs::remove(file);
             fs::create_symlink(secret, file);
         }},
        {"a pipe",
         [](const fs::path& file, const fs::path&) {
             fs::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
         }},
        {"a link at a folder on the way",
         [](const fs::path& file, const fs::path& secret) {
             // The same letters, but the one restored is the private file.
             const fs::path letters = secret.parent_path() / "let";
             fs::copy(file.parent_path(), letters);
             fs::remove(letters / file.filename());
             fs::copy_file(secret, letters / file.filename());
             fs::rename(file.parent_path(), file.parent_path().string() + ".moved");
             fs::create_directory_symlink(letters, file.parent_path());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CDFolders f;
        const fs::path disc = f.CopyOfDisc();
        std::ofstream(disc / "90CDDates.p07") << "2007.3\r\n30/11/2007\r\n";
        const fs::path secret = f.Root / "private/secret.txt";
        fs::create_directories(secret.parent_path());
        std::ofstream(secret) << "only its owner may read this";
        fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
        const auto before = f.DataSet();
        bool swapped = false;
        backup::Operation op = f.Op();
        op.Meter = [&](int value) {
            if (value != 10 || swapped) return;
            swapped = true;
            c.Swap(disc / "let/L0001.doc", secret);
        };
        platform::XorrisoDiscWriter writer;
        EXPECT_EQ(RestoreFromCD(op, writer, disc), Outcome::Failed);
        ASSERT_TRUE(swapped);
        EXPECT_EQ(f.DataSet(), before);
    }

    CDFolders f;
    const fs::path disc = f.CopyOfDisc();
    std::ofstream(disc / "90CDDates.p07") << "2007.3\r\n30/11/2007\r\n";
    for (const auto& e : fs::recursive_directory_iterator(disc))
        if (e.is_regular_file()) fs::permissions(e.path(), fs::perms::all);
    platform::XorrisoDiscWriter writer;
    ASSERT_EQ(RestoreFromCD(f.Op(), writer, disc), Outcome::Done) << f.Prompter.History().back().Text;
    for (const char* name : {"Employee.p07", "pass.dat", "let/L0001.doc", "photographs/photo002.jpg"}) {
        struct stat st {};
        ASSERT_EQ(::stat((f.Data / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 077, 0u) << name;
    }
}

// The data folder moved away and another put under its name while the writer runs: the disc holds the
// files of the data set whose backup was begun, read from its folder as opened.
TEST(CDBackup, TheDiscHoldsTheFolderOpenedWhateverStandsUnderItsNameMeanwhile) {
    if (platform::FindXorriso().empty()) GTEST_SKIP() << "xorriso is not installed";
    CDFolders f;
    const std::string employees = platform::ReadWholeFile(f.Data / "Employee.p07", TestFileBound);
    struct SwappingWriter : platform::XorrisoDiscWriter {
        fs::path Data;
        void WriteImage(const platform::Folder& from, const std::vector<platform::DiscFile>& files,
                        const std::string& volume, const platform::Folder& folder,
                        const std::string& image) override {
            fs::rename(Data, Data.string() + ".moved");
            fs::create_directory(Data);
            std::ofstream(Data / "Employee.p07") << "another data set";
            XorrisoDiscWriter::WriteImage(from, files, volume, folder, image);
        }
    } writer;
    writer.Data = f.Data;
    ASSERT_EQ(BackupToCD(f.Op(), writer, f.Image()), Outcome::Done) << f.Prompter.History().back().Text;
    TempFolder read;
    writer.ExtractFromImage(platform::Folder::OpenChosen(f.Root.Path), f.Image().filename().string(),
                            {"/Employee.p07"}, platform::Folder::OpenChosen(read.Path));
    EXPECT_EQ(platform::ReadWholeFile(read / "Employee.p07", TestFileBound), employees);
}

TEST(CDBackup, RestoreThroughALinkOutOfTheDataFolderWritesNothing) {
    CDFolders f;
    const fs::path disc = f.CopyOfDisc();
    std::ofstream(disc / "90CDDates.p07") << "2007.3\r\n30/11/2007\r\n";
    // The data folder's letters folder has become a link to somewhere else.
    const fs::path elsewhere = f.Root / "elsewhere";
    fs::create_directories(elsewhere);
    fs::remove_all(f.Data / "let");
    fs::create_directory_symlink(elsewhere, f.Data / "let");
    const auto before = BackupFolders::Snapshot(f.Data);
    platform::XorrisoDiscWriter writer;
    EXPECT_EQ(RestoreFromCD(f.Op(), writer, disc), Outcome::Failed);
    EXPECT_TRUE(f.Shown("Fault in restoring data."));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(BackupFolders::Snapshot(f.Data), before);
}

TEST(CDBackup, RefusalsLeaveEverythingAsItWas) {
    CDFolders f;
    platform::XorrisoDiscWriter writer;
    struct Case {
        fs::path Image;
        const char* Title;
    };
    std::ofstream(f.Image()) << "a recorded disc";
    fs::create_directories(f.Root / "folder.iso");
    const Case backups[] = {{"", "No drive selected"},
                            {f.Root / "no-such-drive/backup.iso", "No CD in drive"},
                            {f.Root / "folder.iso", "No CD in drive"},
                            {f.Image(), "CD in the drive is not empty"}};
    for (const Case& c : backups) {
        f.Prompter.Clear();
        EXPECT_EQ(BackupToCD(f.Op(), writer, c.Image), Outcome::Failed);
        EXPECT_EQ(f.Titles().back(), c.Title);
    }
    EXPECT_EQ(platform::ReadWholeFile(f.Image(), TestFileBound), "a recorded disc");
    EXPECT_FALSE(fs::exists(f.Data / "90CDdates.p07"));

    const auto before = BackupFolders::Snapshot(f.Data);
    fs::create_directories(f.Root / "blank");
    // The drive's folder may be reached through the operator's link; an image must be a plain file.
    fs::create_directory_symlink(f.Root / "blank", f.Root / "drive-link");
    fs::create_symlink(f.Image(), f.Root / "image-link.iso");
    const Case restores[] = {{"", "No drive selected"},
                             {f.Root / "no-such-disc", "No CD in drive"},
                             {f.Root / "image-link.iso", "No CD in drive"},
                             {f.Root / "blank", "Error in Restoring Payroll Data"},
                             {f.Root / "drive-link", "Error in Restoring Payroll Data"}};
    for (const Case& c : restores) {
        f.Prompter.Clear();
        EXPECT_EQ(RestoreFromCD(f.Op(), writer, c.Image), Outcome::Failed);
        EXPECT_EQ(f.Titles().back(), c.Title);
    }
    EXPECT_EQ(BackupFolders::Snapshot(f.Data), before);
}

TEST(CDBackup, AFailedOrOverlongWriteIsReportedAndLeavesNoImage) {
    CDFolders f;
    struct Case {
        const char* Name;
        std::string Body;
        const char* Says;
        std::chrono::milliseconds TimeAllowed;
    };
    // Only the writer that hangs is meant to run out of time; the others have time to spare on a busy
    // machine, so that each is reported for what it did.
    const std::chrono::seconds spare(30);
    const Case cases[] = {
        {"fails", "echo 'cannot write' >&2; exit 1", "exit code 1", spare},
        {"makes nothing", "exit 0", "made no disc image", spare},
        {"hangs", "exec sleep 30", "was stopped", std::chrono::milliseconds(300)},
        {"fills the disc",
         "echo 'xorriso : FAILURE : Image size 320s exceeds free space on media 18s' >&2; exit 5",
         "The backup has failed because the disc the CD image is written to is full.\n\nNo disc image has "
         "been made, and the payroll data have not been changed.",
         spare},
    };
    // The date stamp is as it was, the last backup's or none: it names no backup that was not taken.
    const fs::path stamp = f.Data / "90CDdates.p07";
    for (const bool stampedBefore : {false, true})
        for (const Case& c : cases) {
            f.Prompter.Clear();
            if (stampedBefore)
                std::ofstream(stamp, std::ios::binary) << "2007.3\r\n14/11/2007\r\n";
            else
                fs::remove(stamp);
            platform::XorrisoDiscWriter writer(FakeWriter(f.Root.Path, c.Body), c.TimeAllowed);
            EXPECT_EQ(BackupToCD(f.Op(), writer, f.Image()), Outcome::Failed) << c.Name;
            EXPECT_EQ(f.Titles().back(), "Error in backup.") << c.Name;
            EXPECT_NE(f.Prompter.History().back().Text.find(c.Says), std::string::npos)
                << c.Name << ": " << f.Prompter.History().back().Text;
            EXPECT_FALSE(fs::exists(f.Image())) << c.Name;
            EXPECT_FALSE(fs::exists(f.Image().string() + ".writing")) << c.Name;
            if (stampedBefore)
                EXPECT_EQ(platform::ReadWholeFile(stamp, TestFileBound), "2007.3\r\n14/11/2007\r\n")
                    << c.Name;
            else
                EXPECT_FALSE(fs::exists(stamp)) << c.Name;
        }
}

// While the writer runs, the image's growing size is told, so the meter can climb during the write.
TEST(CDBackup, TheWriterTellsTheImageGrowingWhileItWrites) {
    CDFolders f;
    // Each thousand bytes waits until its size has been told, so that part-way sizes are seen however
    // busy the machine.
    const fs::path marks = f.Root.Path / "told";
    fs::create_directory(marks);
    platform::XorrisoDiscWriter writer(
        FakeWriter(f.Root.Path, "for i in 1 2 3; do head -c 1000 /dev/zero >&3; until [ -e '" +
                                    marks.string() + "'/$i ]; do sleep 0.01; done; done"),
        std::chrono::seconds(30));
    std::vector<std::uintmax_t> told;
    writer.SetWriteProgress([&told, &marks](std::uintmax_t written) {
        told.push_back(written);
        for (std::uintmax_t k = 1; k <= written / 1000; ++k)
            std::ofstream(marks / std::to_string(k)).close();
    });
    std::ofstream(f.Root.Path / "image.iso").close();
    const auto root = platform::Folder::OpenOwn(f.Root.Path);
    writer.WriteImage(platform::Folder::OpenOwn(f.Data), {}, "PAYROLL", root, "image.iso");
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    // Part-way sizes were told, not only the start and the end.
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](std::uintmax_t n) { return n > 0 && n < 3000; }));
    EXPECT_LE(told.back(), 3000u);
}

// A writer that lays the set into its image file as a list and reads it back faithfully.
class CopyingDiscWriter : public platform::DiscWriter {
  public:
    void WriteImage(const platform::Folder& from, const std::vector<platform::DiscFile>& files,
                    const std::string&, const platform::Folder& folder, const std::string& image) override {
        WriteImageInPlace(folder, image, "an image");
        files_ = files;
        from_ = from.Path();
    }
    std::vector<std::string> ListImage(const platform::Folder&, const std::string&) override {
        std::vector<std::string> out;
        for (const auto& f : files_)
            out.push_back(f.OnDisc);
        return out;
    }
    void ExtractFromImage(const platform::Folder&, const std::string&, const std::vector<std::string>&,
                          const platform::Folder& folder) override {
        for (const auto& f : files_)
            ExtractStandIn(folder, fs::path(f.OnDisc).relative_path().string(),
                           platform::ReadWholeFile(from_ / f.Source, TestFileBound));
    }

  protected:
    std::vector<platform::DiscFile> files_;
    fs::path from_;
};

// A writer whose image is swapped for a link to another file while it is read back.
class SwappingDiscWriter : public CopyingDiscWriter {
  public:
    explicit SwappingDiscWriter(fs::path outside) : outside_(std::move(outside)) {}
    void ExtractFromImage(const platform::Folder& folder, const std::string& image,
                          const std::vector<std::string>& files, const platform::Folder& to) override {
        CopyingDiscWriter::ExtractFromImage(folder, image, files, to);
        fs::remove(folder.Path() / image);
        fs::create_symlink(outside_, folder.Path() / image);
    }

  private:
    fs::path outside_;
};

// A writer that must not be reached: it counts, and writes nothing.
struct CountingDiscWriter : CopyingDiscWriter {
    int Writes = 0;
    void WriteImage(const platform::Folder&, const std::vector<platform::DiscFile>&, const std::string&,
                    const platform::Folder&, const std::string&) override {
        ++Writes;
        throw platform::DiscError("The writer was reached.");
    }
};

// No file of the image's folder is left by the backup but what stood there.
bool NoImageLeft(const CDFolders& f) {
    for (const auto& e : fs::directory_iterator(f.Root.Path))
        if (e.path().filename().string().rfind("backup.iso", 0) == 0) return false;
    return true;
}

// A data file far larger than any year's can be (a sparse one costs no disc), or a set more than a CD
// holds, is refused before anything is written: no stamp, no image, the writer never started.
TEST(CDBackup, ASetTooLargeForItsFilesOrForTheDiscIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* File;
        std::uintmax_t Size;
        const char* Says;
    };
    const Case cases[] = {
        {"Employee.p07", 4ull << 30, "The file Employee.p07 is far larger than it can be."},
        {"Monthly.p07", store::MaxRecordFileBytes + 1, "The file Monthly.p07 is far larger than it can be."},
        {"2006Payroll/Employee.p06", CDCapacity - 1000, "bytes a CD holds"},
        {"let/Notes.txt", CDCapacity + 1, "bytes a CD holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        CDFolders f;
        fs::resize_file(f.Data / c.File, c.Size);
        CountingDiscWriter writer;
        EXPECT_EQ(BackupToCD(f.Op(), writer, f.Image()), Outcome::Failed);
        EXPECT_EQ(f.Titles().back(), "Error in backup.");
        EXPECT_NE(f.Prompter.History().back().Text.find(c.Says), std::string::npos)
            << f.Prompter.History().back().Text;
        EXPECT_EQ(writer.Writes, 0);
        EXPECT_FALSE(fs::exists(f.Data / "90CDdates.p07"));
        EXPECT_TRUE(NoImageLeft(f));
    }
}

// A file of the set that the payroll folder's disc will not give back stops the backup before its date
// stamp is written or the writer is started, naming the file: the CD is not blamed.
TEST(CDBackup, AFileThatCannotBeReadIsNamedBeforeAnythingIsWritten) {
    for (const char* file : {"EOYData.p07", "let/L0001.doc"}) {
        SCOPED_TRACE(file);
        CDFolders f;
        if (!fs::exists(f.Data / file)) f.Write(file, "held");
        CountingDiscWriter writer;
        Outcome outcome;
        {
            ReadFailure failing(f.Data / file);
            outcome = BackupToCD(f.Op(), writer, f.Image());
        }
        EXPECT_EQ(outcome, Outcome::Failed);
        EXPECT_EQ(f.Titles().back(), "Error in backup.");
        const std::string said = f.Prompter.History().back().Text;
        EXPECT_NE(said.find(std::string(file) + " could not be read: Input/output error"), std::string::npos)
            << said;
        EXPECT_EQ(said.find("faulty CD"), std::string::npos) << said;
        EXPECT_EQ(writer.Writes, 0);
        EXPECT_FALSE(fs::exists(f.Data / "90CDdates.p07"));
        EXPECT_TRUE(NoImageLeft(f));
    }
}

// A data file that grows past its bound after the checks is refused as the image is about to be written.
TEST(CDBackup, AFileGrownSinceThePlanIsRefusedBeforeTheImageIsMade) {
    CDFolders f;
    CountingDiscWriter writer;
    const auto plan = PrepareCDBackup(f.Op(), f.Image());
    ASSERT_TRUE(plan);
    fs::resize_file(f.Data / "Employee.p07", store::MaxRecordFileBytes + 1);
    const auto failure = TryWriteCDBackup(writer, *plan);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->Error.find("The file Employee.p07 is far larger than it can be."), std::string::npos)
        << failure->Error;
    EXPECT_EQ(writer.Writes, 0);
    EXPECT_TRUE(NoImageLeft(f));
}

// An image that grows beyond what a CD holds while it is written is stopped, and none is left.
TEST(CDBackup, AnImageGrowingBeyondACDIsStoppedAndLeftNowhere) {
    CDFolders f;
    // Sparse: 800 MB of image at once, costing no disc; then it would run on.
    platform::XorrisoDiscWriter writer(
        FakeWriter(f.Root.Path, "dd if=/dev/zero of=/dev/fd/3 bs=1 count=1 seek=800000000 conv=notrunc "
                                "2>/dev/null; exec sleep 30"),
        std::chrono::milliseconds(20000));
    EXPECT_EQ(BackupToCD(f.Op(), writer, f.Image()), Outcome::Failed);
    EXPECT_EQ(f.Titles().back(), "Error in backup.");
    EXPECT_NE(f.Prompter.History().back().Text.find("larger than the 737280000 bytes a CD holds"),
              std::string::npos)
        << f.Prompter.History().back().Text;
    EXPECT_TRUE(NoImageLeft(f));
}

// Only the image the writer made is named as the disc: a link put in its place is not.
TEST(CDBackup, ALinkInPlaceOfTheImageIsNeverNamedTheDisc) {
    CDFolders f;
    const fs::path outside = f.Root / "outside.txt";
    std::ofstream(outside) << "the user's";
    SwappingDiscWriter writer(outside);
    EXPECT_EQ(BackupToCD(f.Op(), writer, f.Image()), Outcome::Failed);
    EXPECT_EQ(f.Titles().back(), "Error in backup.");
    EXPECT_FALSE(fs::exists(fs::symlink_status(f.Image())));
    EXPECT_TRUE(platform::ReadWholeFile(outside, TestFileBound) ==
                "the user's"); // not dumped when it holds an archive
}

TEST(CDBackup, FindReportPathsAreUnquoted) {
    EXPECT_EQ(platform::ParseFindReport("'/Pass.dat'\n'/2006Payroll/sub/it'\"'\"'s *.txt'\n'/cut"),
              (std::vector<std::string>{"/Pass.dat", "/2006Payroll/sub/it's *.txt"}));
}

// The drive's folder swapped for a link once the backup was checked and planned: the image is made, read
// back and named in the folder judged, and nothing is written where the link leads.
TEST(CDBackup, ADriveFolderSwappedForALinkAfterThePlanIsNeverReachedThroughIt) {
    for (const bool toData : {true, false}) {
        SCOPED_TRACE(toData ? "linked to the data folder" : "linked elsewhere");
        CDFolders f;
        const fs::path drive = f.Root / "drive";
        const fs::path elsewhere = f.Root / "elsewhere";
        fs::create_directory(drive);
        fs::create_directory(elsewhere);
        const auto plan = PrepareCDBackup(f.Op(), drive / "backup.iso");
        ASSERT_TRUE(plan) << f.Prompter.History().back().Text;
        const auto dataNames = NamesIn(f.Data);
        fs::rename(drive, f.Root / "drive.judged");
        fs::create_directory_symlink(toData ? f.Data : elsewhere, drive);
        CopyingDiscWriter writer;
        const auto failure = TryWriteCDBackup(writer, *plan);
        EXPECT_FALSE(failure) << failure->Error;
        EXPECT_EQ(platform::ReadWholeFile(f.Root / "drive.judged" / "backup.iso", TestFileBound), "an image");
        EXPECT_EQ(NamesIn(f.Root / "drive.judged"), std::set<std::string>{"backup.iso"});
        EXPECT_EQ(NamesIn(f.Data), dataNames);
        EXPECT_TRUE(fs::is_empty(elsewhere));
    }
}

// The meter counts the set handed over 0, 1 .. 10 (2004 and 2005 give no step), then the write from 10 to
// 100 by the amount written, finalising before it ends; the hourglass is off for every refusal.
TEST(CDBackup, MeterAndHourglassFollowTheBackupsSteps) {
    CDFolders f;
    std::vector<int> meter;
    Operation op = f.Op();
    op.Meter = [&](int value) { meter.push_back(value); };
    bool hourglass = false;
    std::vector<bool> hourglassAtMessage;
    CDBackupSteps steps;
    steps.Hourglass = [&](bool on) { hourglass = on; };
    int prepared = 0;
    steps.Preparing = [&] { ++prepared; };

    std::ofstream(f.Image()) << "a recorded disc";
    for (const fs::path& image : {f.Root / "no-such-drive/backup.iso", f.Image()}) {
        f.Prompter.Clear();
        EXPECT_FALSE(PrepareCDBackup(op, image, &steps));
        EXPECT_FALSE(hourglass) << image;
        EXPECT_FALSE(steps.Failed) << image; // a refusal: the screen stays
    }
    fs::remove(f.Image());
    meter.clear();
    const auto plan = PrepareCDBackup(op, f.Image(), &steps);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(hourglass);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(meter, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));

    CopyingDiscWriter writer;
    std::vector<std::pair<int, int>> seen; // meter reading, state
    WriteCDBackup(writer, *plan, [&](std::uintmax_t written, std::uintmax_t total, int state) {
        seen.push_back({DiscWriteMeter(written, total), state});
    });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{
                        {10, DiscWriting}, {100, DiscFinalising}, {100, DiscWritten}}));
    EXPECT_TRUE(fs::exists(f.Image()));

    struct Share {
        std::uintmax_t Written, Total;
        int Meter;
    };
    for (const Share& s : {Share{0, 200, 10}, Share{1, 200, 10}, Share{101, 200, 55}, Share{199, 200, 100},
                           Share{200, 200, 100}, Share{0, 0, 10}})
        EXPECT_EQ(DiscWriteMeter(s.Written, s.Total), s.Meter) << s.Written << "/" << s.Total;
}

// A stamp that cannot be written is an error of the backup, not a refusal: the screen closes.
TEST(CDBackup, AStampThatCannotBeWrittenEndsTheBackup) {
    CDFolders f;
    fs::create_directories(f.Data / "90CDdates.p07"); // a folder where the stamp goes
    CDBackupSteps steps;
    EXPECT_FALSE(PrepareCDBackup(f.Op(), f.Image(), &steps));
    EXPECT_TRUE(steps.Failed);
    EXPECT_EQ(f.Titles().back(), "Error in backup.");
    EXPECT_FALSE(fs::exists(f.Image()));
}

// A refusal while the drive and its disc are looked at has its own text, not that of a faulty disc.
TEST(CDBackup, AnImageTheDataFolderWouldHoldIsRefusedBeforeTheDiscIsLookedAt) {
    CDFolders f;
    CDBackupSteps steps;
    EXPECT_FALSE(PrepareCDBackup(f.Op(), f.Data / "backup.iso", &steps));
    ASSERT_EQ(f.Titles(), (std::vector<std::string>{"Load the CD", "Error in backup."}));
    const std::string text = f.Prompter.History().back().Text;
    EXPECT_EQ(
        text.rfind("An error has occurred when producing the backup CD.  This is an odd error.\n\n"
                   "Clear the system by exiting from the payroll, then re-enter and try to backup again "
                   "to a CD.\n\nIf the error persists contact Caldmoor GP Software helpline for advice.",
                   0),
        0u)
        << text;
    EXPECT_FALSE(fs::exists(f.Data / "backup.iso"));
    EXPECT_FALSE(fs::exists(f.Data / "90CDdates.p07"));
}

// A writer program that cannot be run at all: the write could not be started, and nothing is left.
TEST(CDBackup, AWriterThatCannotBeRunSaysTheWriteCouldNotBeStarted) {
    CDFolders f;
    const fs::path script = f.Root.Path / "writer-without-its-shell";
    std::ofstream(script) << "#!/no/such/shell\nexit 0\n";
    fs::permissions(script, fs::perms::owner_all);
    platform::XorrisoDiscWriter writer(script, std::chrono::milliseconds(5000));
    EXPECT_EQ(BackupToCD(f.Op(), writer, f.Image()), Outcome::Failed);
    EXPECT_EQ(f.Titles().back(), "Major Error");
    EXPECT_EQ(f.Prompter.History().back().Text.rfind("Disc Write could not be started.", 0), 0u)
        << f.Prompter.History().back().Text;
    EXPECT_FALSE(fs::exists(f.Image()));
    EXPECT_FALSE(fs::exists(f.Image().string() + ".writing"));
}

// An error in reading the disc is told apart from a refusal of it: only the error closes the screen.
TEST(CDBackup, RestoreErrorsAreToldApartFromRefusals) {
    CDFolders f;
    const fs::path blank = f.Root.Path / "blank";
    fs::create_directories(blank);
    const fs::path badStamp = f.Root.Path / "bad-stamp";
    fs::create_directories(badStamp);
    std::ofstream(badStamp / "90CDdates.p07") << "not a stamp";
    std::ofstream(f.Image()) << "an image no reader can read";
    platform::XorrisoDiscWriter failing(FakeWriter(f.Root.Path, "echo 'cannot read' >&2; exit 1"),
                                        std::chrono::milliseconds(5000));
    struct Case {
        fs::path Source;
        const char* Title;
        bool Failed;
    };
    const Case cases[] = {
        {"", "No drive selected", false},
        {f.Root.Path / "no-such-disc", "No CD in drive", false},
        {blank, "Error in Restoring Payroll Data", false},
        {badStamp, "Error", true},
        {f.Image(), "Error", true},
    };
    const auto before = BackupFolders::Snapshot(f.Data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source.string());
        f.Prompter.Clear();
        CDRestoreSteps steps;
        EXPECT_EQ(RestoreFromCD(f.Op(), failing, c.Source, &steps), Outcome::Failed);
        EXPECT_EQ(f.Titles().back(), c.Title);
        EXPECT_EQ(steps.Failed, c.Failed);
    }
    EXPECT_EQ(BackupFolders::Snapshot(f.Data), before);
}

// A link or a pipe on the disc where a file or folder of the backup set belongs: the disc is refused as
// unreadable and nothing is replaced, rather than a restore said to be complete without that file.
TEST(CDBackup, ALinkInTheBackupSetOnTheDiscStopsTheRestoreWithNothingReplaced) {
    struct Case {
        const char* What;
        std::function<void(const fs::path&)> Make; // on the disc's folder
    };
    const Case cases[] = {
        {"a data file",
         [](const fs::path& disc) {
             fs::remove(disc / "Payref.dat");
             fs::create_symlink("/etc/passwd", disc / "Payref.dat");
         }},
        {"a letter", [](const fs::path& disc) { fs::create_symlink("/etc/passwd", disc / "let/L0003.doc"); }},
        {"the letters folder",
         [](const fs::path& disc) {
             fs::rename(disc / "let", disc / "let.away");
             fs::create_directory_symlink(disc / "let.away", disc / "let");
         }},
        {"a previous year's file",
         [](const fs::path& disc) {
             ASSERT_EQ(::mkfifo((disc / "2006Payroll/Totals.p06").c_str(), 0600), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CDFolders f;
        const fs::path disc = f.CopyOfDisc();
        std::ofstream(disc / "90CDDates.p07") << "2007.3\r\n30/11/2007\r\n";
        c.Make(disc);
        const auto before = BackupFolders::Snapshot(f.Data);
        platform::XorrisoDiscWriter writer;
        CDRestoreSteps steps;
        EXPECT_EQ(RestoreFromCD(f.Op(), writer, disc, &steps), Outcome::Failed);
        EXPECT_EQ(f.Titles().back(), "Error");
        EXPECT_NE(f.Prompter.History().back().Text.find("is not a plain file"), std::string::npos)
            << f.Prompter.History().back().Text;
        EXPECT_TRUE(steps.Failed);
        EXPECT_EQ(BackupFolders::Snapshot(f.Data), before);
    }
}

// Previous years' folders with many letters, and names with blanks, quotes and signs: all of them go
// on the disc and come back, however many the writer program is handed.
TEST(CDBackup, ALargeSetAndOddNamesAreWrittenAndReadBackWhole) {
    if (platform::FindXorriso().empty()) GTEST_SKIP() << "xorriso is not installed";
    NoFlush quick; // thousands of files, each flushed to the disk, would only wait on it
    CDFolders f;
    // More files than a program's arguments can name at the system's usual limit (2 MB): long names
    // make 4,000 enough.
    const std::string folder = "2005Payroll/" + std::string(200, 'L');
    auto letter = [](int i) { return std::string(90, 'l') + "-" + std::to_string(i) + ".doc"; };
    const fs::path letters = f.Data / folder;
    fs::create_directories(letters);
    for (int i = 0; i < 4000; ++i)
        std::ofstream(letters / letter(i)) << i;
    const std::string odd = "2006Payroll/Mrs O'Brien \"the nurse\" notes $HOME 100%.txt";
    f.Write(odd, "kept whole");
    platform::XorrisoDiscWriter writer;
    ASSERT_EQ(BackupToCD(f.Op(), writer, f.Image()), Outcome::Done) << f.Prompter.History().back().Text;
    const auto listed =
        writer.ListImage(platform::Folder::OpenChosen(f.Root.Path), f.Image().filename().string());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "/" + odd), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), "/" + folder + "/" + letter(3999)), listed.end());

    const auto before = BackupFolders::Snapshot(f.Data);
    fs::remove_all(f.Data / "2005Payroll");
    fs::remove(f.Data / odd);
    f.Prompter.Clear();
    ASSERT_EQ(RestoreFromCD(f.Op(), writer, f.Image()), Outcome::Done) << f.Prompter.History().back().Text;
    const auto after = BackupFolders::Snapshot(f.Data);
    ASSERT_EQ(after.count(odd), 1u);
    EXPECT_EQ(after.at(odd), "kept whole");
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.at(folder + "/" + letter(1234)), "1234");
}
