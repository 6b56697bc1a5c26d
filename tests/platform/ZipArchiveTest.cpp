#include "platform/ZipArchive.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SparseFile.h"
#include "TempFolder.h"
#include "platform/Folder.h"

using platform::ZipArchive;

namespace {

// A temporary folder with its handle, the archives made in it from its own files.
struct ZipFolder : TempFolder {
    platform::Folder Handle = platform::Folder::OpenOwn(Path);
    void Create(const std::string& archive, const std::vector<std::string>& names,
                const ZipArchive::Options& options = ZipArchive::Options{}) const {
        ZipArchive::Create(Handle, archive, Handle, names, 1 << 20, options);
    }
    std::vector<std::string> Names(const std::string& archive) const { return ZipArchive::EntryNames(Handle, archive); }
    std::string Entry(const std::string& archive, const std::string& name) const {
        return ZipArchive::ReadEntry(Handle, archive, name, 1 << 20);
    }
};

} // namespace

TEST(ZipArchive, StoresFilesUnderTheirRelativeNames) {
    ZipFolder t;
    t.Write("Employee.p07", std::string("\xC8\x01\x00" "abc", 6));
    t.Write("photographs/photo007.jpg", "jpeg bytes");
    t.Create("out.zip", {".\\Employee.p07", ".\\photographs\\photo007.jpg"});

    EXPECT_EQ(t.Names("out.zip"), (std::vector<std::string>{"Employee.p07", "photographs/photo007.jpg"}));
    EXPECT_EQ(t.Entry("out.zip", "Employee.p07"), std::string("\xC8\x01\x00" "abc", 6));
    EXPECT_EQ(t.Entry("out.zip", "photographs/photo007.jpg"), "jpeg bytes");
}

// A file beyond the archive's bound (sparse: gigabytes claimed, nothing written) is refused before it is
// read and the previous archive kept; an entry beyond the reader's bound is refused before it is taken.
TEST(ZipArchive, FilesAndEntriesBeyondTheirBoundAreRefusedUnread) {
    ZipFolder t;
    t.Write("a.txt", "first");
    t.Create("m.zip", {"a.txt"});
    MakeSparseFile(t / "Huge.dat", 3ull << 30);
    EXPECT_THROW(ZipArchive::Create(t.Handle, "m.zip", t.Handle, {"a.txt", "Huge.dat"}, 1 << 20),
                 platform::FileTooLargeError);
    EXPECT_EQ(t.Names("m.zip"), std::vector<std::string>{"a.txt"});
    EXPECT_LT(DiscBytesWritten(t.Path), 1u << 20);
    EXPECT_EQ(ZipArchive::ReadEntry(t.Handle, "m.zip", "a.txt", 5), "first");
    EXPECT_THROW(ZipArchive::ReadEntry(t.Handle, "m.zip", "a.txt", 4), platform::FileTooLargeError);
}

TEST(ZipArchive, NamesAreMatchedWithoutRegardToCase) {
    ZipFolder t;
    t.Write("let/L0012.doc", "letter");
    t.Create("a.zip", {".\\LET\\L0012.DOC"});
    EXPECT_EQ(t.Entry("a.zip", "LET/L0012.DOC"), "letter");
}

TEST(ZipArchive, ReplacesAnArchiveOfTheSameName) {
    ZipFolder t;
    t.Write("a.txt", "first");
    t.Write("b.txt", "second");
    t.Create("m.zip", {"a.txt", "b.txt"});
    t.Create("m.zip", {"b.txt"});
    EXPECT_EQ(t.Names("m.zip"), std::vector<std::string>{"b.txt"});
}

TEST(ZipArchive, AFailureKeepsThePreviousArchiveAndIsReported) {
    ZipFolder t;
    t.Write("a.txt", "first");
    t.Create("m.zip", {"a.txt"});
    EXPECT_THROW(t.Create("m.zip", {"a.txt", "missing.txt"}), platform::FileError);
    EXPECT_EQ(t.Names("m.zip"), std::vector<std::string>{"a.txt"});
    EXPECT_THROW(t.Create("no-such-folder/m.zip", {"a.txt"}), platform::FileError);
}

TEST(ZipArchive, AnEmptyListGivesAnEmptyArchive) {
    ZipFolder t;
    t.Create("e.zip", {});
    EXPECT_TRUE(t.Names("e.zip").empty());
}

TEST(ZipArchive, RefusesNamesOutsideTheFolder) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {".\\Employee.p07", "Employee.p07"},
        {"./let/L0001.doc", "let/L0001.doc"},
        {"/etc/passwd", ""},
        {"C:\\Letters\\x.doc", ""},
        {"..\\other\\Employee.p07", ""},
        {"let/../../x", ""},
        {"", ""},
        {"a//b", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(ZipArchive::SafeEntryName(name), expected) << name;

    ZipFolder t;
    t.Write("a.txt", "x");
    EXPECT_THROW(t.Create("m.zip", {"../a.txt"}), platform::FileError);
    EXPECT_FALSE(std::filesystem::exists(t / "m.zip"));
}

// The second archive of a payrun copies the first's entries; what it holds must still be the files.
TEST(ZipArchive, CopyingFromAnotherArchiveKeepsEveryFilesOwnBytes) {
    ZipFolder t;
    const std::string records(40000, ' ');
    t.Write("Monthly.p07", records);
    t.Write("Totals.p07", "totals before");
    ZipArchive::Options fast;
    fast.Fast = true;
    t.Create("first.zip", {"Monthly.p07", "Totals.p07"}, fast);

    t.Write("Totals.p07", "totals written since"); // another size: not taken from the first
    t.Write("photo001.jpg", "jpeg");               // not in the first at all
    ZipArchive::Options copying = fast;
    copying.CopyFrom = "first.zip";
    copying.Replaced["TaxPer.p07"] = "4\r\n";
    const std::vector<std::string> names = {"Monthly.p07", "Totals.p07", "photo001.jpg", "TaxPer.p07"};
    t.Create("second.zip", names, copying);
    copying.CopyFrom = "missing.zip"; // nothing to copy from: every file compressed
    t.Create("third.zip", names, copying);

    for (const char* archive : {"second.zip", "third.zip"}) {
        EXPECT_EQ(t.Names(archive), names) << archive;
        EXPECT_EQ(t.Entry(archive, "Monthly.p07"), records) << archive;
        EXPECT_EQ(t.Entry(archive, "Totals.p07"), "totals written since") << archive;
        EXPECT_EQ(t.Entry(archive, "photo001.jpg"), "jpeg") << archive;
        EXPECT_EQ(t.Entry(archive, "TaxPer.p07"), "4\r\n") << archive;
    }
}

// The percentage written is told as the archive is written: never backwards, ending at 100.
TEST(ZipArchive, ProgressRunsUpToAHundred) {
    ZipFolder t;
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        const std::string name = "file" + std::to_string(i) + ".p07";
        t.Write(name, std::string(20000 + i, static_cast<char>('a' + i)));
        names.push_back(name);
    }
    std::vector<int> told;
    ZipArchive::Options options;
    options.Progress = [&](int percent) { told.push_back(percent); };
    t.Create("out.zip", names, options);
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), 100);
    EXPECT_GT(std::count_if(told.begin(), told.end(), [](int p) { return p > 0 && p < 100; }), 0);
    EXPECT_EQ(t.Names("out.zip").size(), names.size());
}

// A file to store that is a link, or lies in a folder that is a link, is refused by its name: the file
// it leads to is never read into the archive, and the archive there before is kept.
TEST(ZipArchive, ASourceReachedThroughALinkIsRefusedAndNeverRead) {
    ZipFolder t;
    TempFolder outside;
    outside.Write("private.txt", "someone else's private file");
    outside.Write("photographs/photo001.jpg", "someone else's photograph");
    t.Write("Employee.p07", "records");
    t.Create("m.zip", {"Employee.p07"});
    std::filesystem::create_symlink(outside / "private.txt", t / "Monthly.p07");
    std::filesystem::create_directory_symlink(outside / "photographs", t / "photographs");
    for (const std::string name : {"Monthly.p07", "photographs/photo001.jpg"}) {
        try {
            t.Create("m.zip", {"Employee.p07", name});
            ADD_FAILURE() << name << " was stored";
        } catch (const platform::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        EXPECT_EQ(t.Names("m.zip"), std::vector<std::string>{"Employee.p07"}) << name;
    }
}

// Entries are written below the folder given, each made there afresh: a link planted under an entry's
// name is never written through (the extract fails, naming it), and what it led to keeps its bytes.
TEST(ZipArchive, ExtractsIntoAFolderWithoutWritingThroughALink) {
    ZipFolder t;
    t.Write("Employee.p07", "records");
    t.Write("let/L0001.doc", "letter");
    t.Create("m.zip", {"Employee.p07", "let/L0001.doc"});
    const std::vector<std::pair<std::string, std::string>> both = {{"Employee.p07", "Employee.p07"},
                                                                   {"let/L0001.doc", "let/L0001.doc"}};
    TempFolder to;
    std::filesystem::create_directory(to / "let");
    std::vector<size_t> done;
    ZipArchive::Extract(t.Handle, "m.zip", platform::Folder::OpenOwn(to.Path), both, 1 << 20,
                        [&](size_t n) { done.push_back(n); });
    EXPECT_EQ(done, (std::vector<size_t>{1, 2}));
    EXPECT_EQ(to.Read("Employee.p07"), "records");
    EXPECT_EQ(to.Read("let/L0001.doc"), "letter");

    TempFolder planted, outside;
    outside.Write("target.txt", "theirs");
    std::filesystem::create_symlink(outside / "target.txt", planted / "Employee.p07");
    try {
        ZipArchive::Extract(t.Handle, "m.zip", platform::Folder::OpenOwn(planted.Path), both, 1 << 20);
        ADD_FAILURE() << "extracted through a link";
    } catch (const platform::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Employee.p07"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(planted / "Employee.p07"));
    EXPECT_EQ(outside.Read("target.txt"), "theirs");

    // An entry larger than allowed is refused and leaves nothing of itself.
    TempFolder small;
    EXPECT_THROW(ZipArchive::Extract(t.Handle, "m.zip", platform::Folder::OpenOwn(small.Path),
                                     {{"Employee.p07", "Employee.p07"}}, 3),
                 platform::ArchiveError);
    EXPECT_TRUE(std::filesystem::is_empty(small.Path));
}
