/*
 * Exercises the reading and writing of Pract07.dat, a text file of 1859 lines in which each value
 * is found by its place. The tests write settings into a temporary folder, often damage the file
 * by line, then read it and compare the settings, the notice and what is left on disc. Reading can
 * itself write: a missing file is created, and a damaged one is kept under another name and
 * replaced by a complete file. Where the disc fails or no name is left to keep it under, the
 * settings returned are marked by UnreadFile and the writer refuses them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "LockedFolder.h"
#include "ReadFailure.h"
#include "SparseFile.h"
#include "TempFolder.h"
#include "store/FixedText.h"
#include "store/PracticeSettings.h"

namespace {

using namespace store;

// Ends each line with CR LF. A count of 0 gives an empty file, and a count above the number of
// lines takes them all, so a caller can cut a file short by line.
std::string Join(const std::vector<std::string>& lines, size_t count) {
    std::string s;
    for (size_t i = 0; i < count && i < lines.size(); ++i)
        s += lines[i] + "\r\n";
    return s;
}

// Sets values that differ from the defaults in early, middle and late sections, so a test can tell
// a setting that was kept from one that was defaulted: 120 against 170 for the window speed. The
// arrays are used from index 1, so [12][120] is the last message of the last month.
PracticeSettings Customised(const std::filesystem::path& folder) {
    PracticeSettings s = DefaultPracticeSettings(folder);
    s.WindowOpeningSpeed = 120;
    s.PensionAgency = 2;
    s.EmployerPensionRate = 14.5f;
    s.PracticeName = "The Surgery";
    s.BankName = "Northern Bank";
    s.BankSortCode = "123456";
    s.BankAccountName = "Dr Jones and Partners";
    s.DirectBankPayments = std::string(1, InUseMarker);
    s.AnnualBudget[3] = 120000.5;
    s.MonthlyBudget[12][3] = 10000.25;
    s.GroupHeadingCount = 2;
    s.GroupHeadings[1] = "Nurses";
    s.OtherBackupSites[2] = "/media/usb";
    s.PracticeAlertCount = 1;
    s.PracticeAlerts[1].Reason = "Fire drill";
    s.DPSHighWaterMark[5] = 123456789;
    s.PublicHolidays[1] = {std::string(1, InUseMarker), "25/12/2007", "Christmas Day"};
    s.PayslipMessages[12][120] = "Happy new year";
    return s;
}

TEST(PracticeSettingsFile, MissingFileIsCreatedWithTheDefaultsAndSaidSo) {
    TempFolder dir;
    PracticeSettingsRead r = ReadPracticeSettings(OpenDataSet(dir.Path));
    ASSERT_TRUE(r.Notice);
    EXPECT_NE(r.Notice->find("Pract07.dat was missing"), std::string::npos);
    auto lines = SplitLines(dir.Read("Pract07.dat"));
    ASSERT_EQ(lines.size(), 1859u);
    EXPECT_EQ(lines[5], "170"); // window speed
    EXPECT_EQ(lines[6], "1");   // background option
    EXPECT_EQ(lines[20], "14"); // employer pension rate
    EXPECT_EQ(lines[52], "\"Not allocated to a budget\"");
    EXPECT_EQ(lines[53], "\"Core Staff Budget   \"");
    EXPECT_EQ(lines[204], "\"A:\"");
    EXPECT_EQ(lines[358], "1");
    EXPECT_EQ(lines[366], "\"01/01/2007\"");
    EXPECT_EQ(lines[419], "\" \"");
    EXPECT_EQ(r.Settings.DirectBankPaymentsOn(), 0);
    EXPECT_EQ(r.Settings.BreakBarColours[1], 65535);
}

TEST(PracticeSettingsFile, RoundTripKeepsEveryValueAndObscuresTheBankFields) {
    TempFolder dir;
    const PracticeSettings s = Customised(dir.Path);
    WritePracticeSettings(OpenDataSet(dir.Path), s);
    const std::string text = dir.Read("Pract07.dat");
    EXPECT_EQ(text.find("Northern Bank"), std::string::npos);
    // The closing quote matters: the high water mark 123456789 is written as a plain number and
    // contains 123456, so a search without the quote would match even with the sort code obscured.
    EXPECT_EQ(text.find("123456\""), std::string::npos);
    EXPECT_NE(text.find("\"Dr Jones and Partners\""), std::string::npos); // stored in plain, trimmed

    PracticeSettingsRead r = ReadPracticeSettings(OpenDataSet(dir.Path));
    EXPECT_FALSE(r.Notice);
    EXPECT_EQ(EncodePracticeSettings(r.Settings), text);
    EXPECT_EQ(r.Settings.BankName, "Northern Bank");
    EXPECT_EQ(r.Settings.BankSortCode, "123456");
    EXPECT_EQ(r.Settings.DirectBankPaymentsOn(), 1);
    EXPECT_EQ(r.Settings.EmployerPensionRate, 14.5f);
    EXPECT_EQ(r.Settings.MonthlyBudget[12][3], 10000.25);
    EXPECT_EQ(r.Settings.DPSHighWaterMark[5], 123456789);
    // The reason has a fixed width: the 10 characters of "Fire drill" come back filled out to 100.
    EXPECT_EQ(r.Settings.PracticeAlerts[1].Reason.size(), 100u);
    EXPECT_EQ(r.Settings.PayslipMessages[12][120], "Happy new year");
}

TEST(PracticeSettingsFile, NumbersAreWrittenInPlainDecimals) {
    TempFolder dir;
    PracticeSettings s = DefaultPracticeSettings(dir.Path);
    s.AnnualBudget[1] = 100000;      // line 64
    s.MonthlyBudget[1][1] = 0.00001; // line 65
    s.AnnualBudget[2] = 1000000;     // line 77
    WritePracticeSettings(OpenDataSet(dir.Path), s);
    const auto lines = SplitLines(dir.Read("Pract07.dat"));
    EXPECT_EQ(lines[63], "100000");
    EXPECT_EQ(lines[64], "0.00001");
    EXPECT_EQ(lines[76], "1000000");
    EXPECT_EQ(ReadPracticeSettings(OpenDataSet(dir.Path)).Settings.AnnualBudget[2], 1000000);
}

TEST(PracticeSettingsFile, ObscuringNeverMakesAQuoteOrLineEndAndReversesExactly) {
    // Holds the 223 byte values from 32 to 255 without the quote. The window of 30 slides along
    // one byte at a time, so a byte well inside the run is tried at each of the 30 places, which
    // matters if the obscuring depends on position.
    std::string all;
    for (int c = 32; c < 256; ++c)
        if (c != '"') all += static_cast<char>(c);
    for (size_t at = 0; at + 30 <= all.size(); ++at) {
        std::string plain = all.substr(at, 30);
        std::string hidden = ObscureText(plain);
        for (char c : hidden) {
            EXPECT_NE(c, '"');
            EXPECT_GE(static_cast<unsigned char>(c), 32);
        }
        EXPECT_EQ(RevealText(hidden), plain);
    }
}

TEST(PracticeSettingsFile, TextsThatWouldBreakTheFileAreStoredSafely) {
    TempFolder dir;
    PracticeSettings s = DefaultPracticeSettings(dir.Path);
    // A quote would end the item early and a line break would push every later value down a line.
    // The writer puts an apostrophe and a blank in their place, so the line count stays at 1859.
    s.PracticeName = "The \"Old\" Surgery";
    s.ContactName = "line one\nline two";
    WritePracticeSettings(OpenDataSet(dir.Path), s);
    PracticeSettingsRead r = ReadPracticeSettings(OpenDataSet(dir.Path));
    EXPECT_FALSE(r.Notice);
    EXPECT_EQ(r.Settings.PracticeName, "The 'Old' Surgery");
    EXPECT_EQ(r.Settings.ContactName, "line one line two");
    EXPECT_EQ(SplitLines(dir.Read("Pract07.dat")).size(), 1859u);
}

TEST(PracticeSettingsFile, UnreadableSectionsTakeDefaultsAndTheDamagedFileIsKept) {
    struct Case {
        const char* what;
        size_t keepLines;        // lines of the good file kept
        const char* replaceLine; // replaces line `replaceAt` (1-based) when set
        size_t replaceAt;
        // Sections before this one must keep their customised values; this one and those after it
        // must hold the defaults. With 7, the group headings of section 6 survive and the backup
        // sites of section 7 do not.
        int firstDefaultSection;
    } cases[] = {
        {"ends after section 6", 204, nullptr, 0, 7},
        {"bad employer pension rate", 1859, "fourteen", 21, 2},
        {"empty file", 0, nullptr, 0, 1},
        {"bad last payslip message quote", 1859, "\"unterminated", 1859, 11},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const PracticeSettings good = Customised(dir.Path);
        WritePracticeSettings(OpenDataSet(dir.Path), good);
        auto lines = SplitLines(dir.Read("Pract07.dat"));
        if (c.replaceLine) lines[c.replaceAt - 1] = c.replaceLine;
        const std::string damaged = Join(lines, c.keepLines);
        dir.Write("Pract07.dat", damaged);

        PracticeSettingsRead r = ReadPracticeSettings(OpenDataSet(dir.Path));
        ASSERT_TRUE(r.Notice) << c.what;
        EXPECT_NE(r.Notice->find("Pract07.dat.damaged"), std::string::npos) << c.what;
        EXPECT_EQ(dir.Read("Pract07.dat.damaged"), damaged) << c.what;
        EXPECT_EQ(SplitLines(dir.Read("Pract07.dat")).size(), 1859u) << c.what;

        const PracticeSettings& s = r.Settings;
        EXPECT_EQ(s.WindowOpeningSpeed, c.firstDefaultSection > 1 ? 120 : 170) << c.what;
        EXPECT_EQ(s.PensionAgency, c.firstDefaultSection > 2 ? 2 : 1) << c.what; // read, then defaulted
        EXPECT_EQ(s.GroupHeadings[1], c.firstDefaultSection > 6 ? "Nurses" : "0") << c.what;
        EXPECT_EQ(s.OtherBackupSites[2], c.firstDefaultSection > 7 ? "/media/usb" : "A:") << c.what;
        EXPECT_EQ(s.PayslipMessages[12][120], c.firstDefaultSection > 11 ? "Happy new year" : " ") << c.what;
        // The rewritten file reads back without complaint.
        EXPECT_FALSE(ReadPracticeSettings(OpenDataSet(dir.Path)).Notice) << c.what;
    }
}

// A Pract07.dat that is there but could not be read is left as it is, and the defaults held in its place
// are never saved over it, by the settings held or by those of a second read: every read failing (a
// failing disc), or a damaged section where no name is left to keep the file aside under.
TEST(PracticeSettingsFile, AFileThatCouldNotBeReadIsNeverWrittenOver) {
    for (const bool failingDisc : {true, false}) {
        SCOPED_TRACE(failingDisc ? "every read fails" : "damaged, and it cannot be kept aside");
        TempFolder dir;
        WritePracticeSettings(OpenDataSet(dir.Path), Customised(dir.Path));
        if (!failingDisc) {
            auto lines = SplitLines(dir.Read("Pract07.dat"));
            lines[20] = "fourteen";
            dir.Write("Pract07.dat", Join(lines, lines.size()));
            // With the loop below this takes 100 names, .damaged and then .damaged2 to
            // .damaged100, which leaves the reader none to keep the file under.
            dir.Write("Pract07.dat.damaged", "");
            for (int n = 2; n <= 100; ++n)
                dir.Write("Pract07.dat.damaged" + std::to_string(n), "");
        }
        const std::string before = dir.Read("Pract07.dat");
        // The inode is compared as well as the text, because a file replaced by another with the
        // same bytes would pass a comparison of contents.
        struct stat was {};
        ASSERT_EQ(::stat((dir / "Pract07.dat").c_str(), &was), 0);
        {
            // Held in an optional so that reads fail in one case alone, and declared inside the
            // block so that the failure ends before the file is read again for comparison.
            std::optional<ReadFailure> failing;
            if (failingDisc) failing.emplace(dir / "Pract07.dat");
            const DataSet data = OpenDataSet(dir.Path);
            const PracticeSettingsRead r = ReadPracticeSettings(data);
            ASSERT_TRUE(r.Notice);
            EXPECT_NE(r.Notice->find("the file has not been changed, and no settings can be saved"),
                      std::string::npos)
                << *r.Notice;
            ASSERT_TRUE(r.Settings.UnreadFile);
            EXPECT_EQ(r.Settings.BudgetNames[1], "Core Staff Budget   "); // the defaults are in use

            PracticeSettings changed = r.Settings;
            changed.BankExportFolder = "/home/practice/bank";
            // The list is built before the loop starts, so the second read comes before any
            // attempt to save. The changed settings are a copy and carry the UnreadFile mark with
            // them: editing a value must not make them fit to save.
            for (const PracticeSettings& held : {r.Settings, changed, ReadPracticeSettings(data).Settings}) {
                try {
                    WritePracticeSettings(data, held);
                    ADD_FAILURE() << "saved over a file that could not be read";
                } catch (const StoreError& e) {
                    EXPECT_NE(std::string(e.what()).find("Pract07.dat could not be read"), std::string::npos)
                        << e.what();
                    EXPECT_NE(std::string(e.what()).find("Pract07.dat has not been changed"),
                              std::string::npos);
                }
            }
        }
        EXPECT_EQ(dir.Read("Pract07.dat"), before);
        struct stat is {};
        ASSERT_EQ(::stat((dir / "Pract07.dat").c_str(), &is), 0);
        EXPECT_EQ(is.st_ino, was.st_ino);
        if (failingDisc) {
            // Once the disc reads again, the practice's own settings are read and saved as ever.
            const DataSet data = OpenDataSet(dir.Path);
            const PracticeSettingsRead again = ReadPracticeSettings(data);
            EXPECT_FALSE(again.Notice);
            EXPECT_FALSE(again.Settings.UnreadFile);
            EXPECT_EQ(again.Settings.PracticeName, "The Surgery");
            EXPECT_NO_THROW(WritePracticeSettings(data, again.Settings));
        }
    }
}

// Only a name with nothing under it is a missing file: a folder standing there is not replaced.
TEST(PracticeSettingsFile, SomethingElseUnderTheNameIsNotTakenForAMissingFile) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "Pract07.dat");
    const DataSet data = OpenDataSet(dir.Path);
    const PracticeSettingsRead r = ReadPracticeSettings(data);
    ASSERT_TRUE(r.Notice);
    EXPECT_EQ(r.Notice->find("was missing"), std::string::npos) << *r.Notice;
    // A folder under the name counts as a file that could not be read, so the same mark blocks
    // saving.
    ASSERT_TRUE(r.Settings.UnreadFile);
    EXPECT_THROW(WritePracticeSettings(data, r.Settings), StoreError);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Pract07.dat"));
}

// A file beyond the largest its lines can make (sparse: it claims the size and holds nothing) is refused
// unread and set aside by renaming the very file: nothing of its size is read, copied or written.
TEST(PracticeSettingsFile, AFileBeyondItsLargestIsRefusedUnreadAndRenamedAside) {
    // One byte over the limit tries the bound itself. The larger sizes catch a length held in 32
    // bits: 3 GiB would turn negative in a signed one, and 8 GiB is 2 to the power 33, whose low
    // 32 bits are all zero and would look like an empty file.
    for (const std::uintmax_t size :
         {LargestPracticeFile + 1, std::uintmax_t{3} << 30, std::uintmax_t{8} << 30}) {
        SCOPED_TRACE(size);
        TempFolder dir;
        MakeSparseFile(dir / "Pract07.dat", size);
        struct stat before {};
        ASSERT_EQ(::stat((dir / "Pract07.dat").c_str(), &before), 0);

        PracticeSettingsRead r = ReadPracticeSettings(OpenDataSet(dir.Path));
        ASSERT_TRUE(r.Notice);
        EXPECT_NE(r.Notice->find((dir / "Pract07.dat").string() + " is far larger than it can be"),
                  std::string::npos)
            << *r.Notice;
        EXPECT_NE(r.Notice->find("kept as Pract07.dat.damaged."), std::string::npos) << *r.Notice;
        struct stat aside {};
        ASSERT_EQ(::stat((dir / "Pract07.dat.damaged").c_str(), &aside), 0);
        // The same inode under the new name shows a rename; a copy would have its own.
        EXPECT_EQ(aside.st_ino, before.st_ino);
        EXPECT_EQ(static_cast<std::uintmax_t>(aside.st_size), size);
        EXPECT_EQ(SplitLines(dir.Read("Pract07.dat")).size(), 1859u);
        // One mebibyte leaves room for the new default file but not for a copy of an old one
        // measured in gigabytes.
        EXPECT_LT(DiscBytesWritten(dir.Path), 1u << 20);
        EXPECT_EQ(r.Settings.WindowOpeningSpeed, 170);
    }
}

// The largest file the writer can make, every text at the longest an item can be, is read, not refused.
TEST(PracticeSettingsFile, TheLongestTextsTheWriterTakesStayWithinTheBound) {
    TempFolder dir;
    PracticeSettings s = DefaultPracticeSettings(dir.Path);
    // Fills all 1440 messages, 12 months of 120. If the longest item or the number of lines grows
    // without LargestPracticeFile, the reader would set aside a file its own writer made, and this
    // test fails.
    for (int m = 1; m <= 12; ++m)
        for (int e = 1; e <= 120; ++e)
            s.PayslipMessages[m][e] = std::string(MaxItemLength, 'x');
    s.PracticeName = std::string(MaxItemLength, 'y');
    WritePracticeSettings(OpenDataSet(dir.Path), s);
    const PracticeSettingsRead r = ReadPracticeSettings(OpenDataSet(dir.Path));
    // The message after << is evaluated when the check fails, and then Notice holds a text, so
    // reading through it is valid.
    EXPECT_FALSE(r.Notice) << *r.Notice;
    EXPECT_EQ(r.Settings.PayslipMessages[12][120], std::string(MaxItemLength, 'x'));
}

TEST(PracticeSettingsFile, OverlongFixedWidthTextsAreCut) {
    TempFolder dir;
    WritePracticeSettings(OpenDataSet(dir.Path), DefaultPracticeSettings(dir.Path));
    auto lines = SplitLines(dir.Read("Pract07.dat"));
    lines[210] = "\"" + std::string(150, 'x') + "\""; // reason of alert 1
    dir.Write("Pract07.dat", Join(lines, lines.size()));
    PracticeSettingsRead r = ReadPracticeSettings(OpenDataSet(dir.Path));
    // Too long a text is cut to its width without a notice. It does not count as damage, so its
    // section keeps its other values.
    EXPECT_FALSE(r.Notice);
    EXPECT_EQ(r.Settings.PracticeAlerts[1].Reason, std::string(100, 'x'));
}

} // namespace
