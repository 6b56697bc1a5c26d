#include "platform/ZipArchive.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TempFolder.h"

using platform::ZipArchive;

TEST(ZipArchive, StoresFilesUnderTheirRelativeNames) {
    TempFolder t;
    t.Write("Employee.p07", std::string("\xC8\x01\x00" "abc", 6));
    t.Write("photographs/photo007.jpg", "jpeg bytes");
    const auto archive = t / "out.zip";
    ZipArchive::Create(archive, t.Path, {".\\Employee.p07", ".\\photographs\\photo007.jpg"});

    EXPECT_EQ(ZipArchive::EntryNames(archive),
              (std::vector<std::string>{"Employee.p07", "photographs/photo007.jpg"}));
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "Employee.p07"), std::string("\xC8\x01\x00" "abc", 6));
    EXPECT_EQ(ZipArchive::ReadEntry(archive, "photographs/photo007.jpg"), "jpeg bytes");
}

TEST(ZipArchive, NamesAreMatchedWithoutRegardToCase) {
    TempFolder t;
    t.Write("let/L0012.doc", "letter");
    ZipArchive::Create(t / "a.zip", t.Path, {".\\LET\\L0012.DOC"});
    EXPECT_EQ(ZipArchive::ReadEntry(t / "a.zip", "LET/L0012.DOC"), "letter");
}

TEST(ZipArchive, ReplacesAnArchiveOfTheSameName) {
    TempFolder t;
    t.Write("a.txt", "first");
    t.Write("b.txt", "second");
    ZipArchive::Create(t / "m.zip", t.Path, {"a.txt", "b.txt"});
    ZipArchive::Create(t / "m.zip", t.Path, {"b.txt"});
    EXPECT_EQ(ZipArchive::EntryNames(t / "m.zip"), std::vector<std::string>{"b.txt"});
}

TEST(ZipArchive, AFailureKeepsThePreviousArchiveAndIsReported) {
    TempFolder t;
    t.Write("a.txt", "first");
    ZipArchive::Create(t / "m.zip", t.Path, {"a.txt"});
    EXPECT_THROW(ZipArchive::Create(t / "m.zip", t.Path, {"a.txt", "missing.txt"}), platform::FileError);
    EXPECT_EQ(ZipArchive::EntryNames(t / "m.zip"), std::vector<std::string>{"a.txt"});
    EXPECT_THROW(ZipArchive::Create(t / "no-such-folder" / "m.zip", t.Path, {"a.txt"}), platform::FileError);
}

TEST(ZipArchive, AnEmptyListGivesAnEmptyArchive) {
    TempFolder t;
    ZipArchive::Create(t / "e.zip", t.Path, {});
    EXPECT_TRUE(ZipArchive::EntryNames(t / "e.zip").empty());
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

    TempFolder t;
    t.Write("a.txt", "x");
    EXPECT_THROW(ZipArchive::Create(t / "m.zip", t.Path, {"../a.txt"}), platform::FileError);
    EXPECT_FALSE(std::filesystem::exists(t / "m.zip"));
}

// The second archive of a payrun copies the first's entries; what it holds must still be the files.
TEST(ZipArchive, CopyingFromAnotherArchiveKeepsEveryFilesOwnBytes) {
    TempFolder t;
    const std::string records(40000, ' ');
    t.Write("Monthly.p07", records);
    t.Write("Totals.p07", "totals before");
    ZipArchive::Options fast;
    fast.Fast = true;
    ZipArchive::Create(t / "first.zip", t.Path, {"Monthly.p07", "Totals.p07"}, fast);

    t.Write("Totals.p07", "totals written since"); // another size: not taken from the first
    t.Write("photo001.jpg", "jpeg");               // not in the first at all
    ZipArchive::Options copying = fast;
    copying.CopyFrom = t / "first.zip";
    copying.Replaced["TaxPer.p07"] = "4\r\n";
    const std::vector<std::string> names = {"Monthly.p07", "Totals.p07", "photo001.jpg", "TaxPer.p07"};
    ZipArchive::Create(t / "second.zip", t.Path, names, copying);
    copying.CopyFrom = t / "missing.zip"; // nothing to copy from: every file compressed
    ZipArchive::Create(t / "third.zip", t.Path, names, copying);

    for (const char* archive : {"second.zip", "third.zip"}) {
        EXPECT_EQ(ZipArchive::EntryNames(t / archive), names) << archive;
        EXPECT_EQ(ZipArchive::ReadEntry(t / archive, "Monthly.p07"), records) << archive;
        EXPECT_EQ(ZipArchive::ReadEntry(t / archive, "Totals.p07"), "totals written since") << archive;
        EXPECT_EQ(ZipArchive::ReadEntry(t / archive, "photo001.jpg"), "jpeg") << archive;
        EXPECT_EQ(ZipArchive::ReadEntry(t / archive, "TaxPer.p07"), "4\r\n") << archive;
    }
}

// The percentage written is told as the archive is written: never backwards, ending at 100.
TEST(ZipArchive, ProgressRunsUpToAHundred) {
    TempFolder t;
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        const std::string name = "file" + std::to_string(i) + ".p07";
        t.Write(name, std::string(20000 + i, static_cast<char>('a' + i)));
        names.push_back(name);
    }
    std::vector<int> told;
    ZipArchive::Options options;
    options.Progress = [&](int percent) { told.push_back(percent); };
    ZipArchive::Create(t / "out.zip", t.Path, names, options);
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), 100);
    EXPECT_GT(std::count_if(told.begin(), told.end(), [](int p) { return p > 0 && p < 100; }), 0);
    EXPECT_EQ(ZipArchive::EntryNames(t / "out.zip").size(), names.size());
}
