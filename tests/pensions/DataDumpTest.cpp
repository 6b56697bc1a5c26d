#include <gtest/gtest.h>

#include "OutsideWritesNamedFirst.h"
#include "PensionTestData.h"
#include "TempFolder.h"
#include "pensions/DataDump.h"

using namespace pensions;

namespace {

std::vector<DumpColumn> TwoColumns() {
    DumpColumn gross;
    gross.Headings = {"Gross", "pay, month", "", ""};
    DumpColumn title;
    title.Headings = {"Post", "", "", ""};
    title.Text = true;
    return {gross, title};
}

std::vector<DumpRow> Rows(int n) {
    std::vector<DumpRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back({"Staff " + std::to_string(i), {"", "Nurse"}, {100.0 * i, 0}});
    return rows;
}

} // namespace

TEST(DataDump, HostileTextsStayText) {
    struct Case {
        const char* Text;
        const char* Written;
    };
    for (const Case c : {Case{"Smith", "\"Smith\""}, Case{"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
                         Case{"+44 123", "\"'+44 123\""}, Case{"-1+1", "\"'-1+1\""},
                         Case{"@SUM(A1)", "\"'@SUM(A1)\""}, Case{" =1+1 ", "\"' =1+1 \""},
                         Case{"Jones, Jr", "\"Jones, Jr\""}, Case{"O\"Neil", "\"O\"\"Neil\""}})
        EXPECT_EQ(DumpText(c.Text), c.Written) << c.Text;

    auto rows = Rows(1);
    rows[0].Name = "=cmd|' /C calc'!A0";
    const auto text = DumpFileContents(TwoColumns(), rows, {'\t', false, true, false, false});
    EXPECT_EQ(text, "\"' =cmd|' /C calc'!A0 \"\t100.00\t\" Nurse \" \r\n");
}

TEST(DataDump, HeadingsRowsAndFormulas) {
    const auto lines = DumpLines(DumpFileContents(TwoColumns(), Rows(10), {',', true, true, true, false}));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "\"Employee Names\",\"Gross pay  month   \",\"Post    \" ");
    EXPECT_EQ(lines[1], "\" Staff 1 \",100.00,\" Nurse \" ");
    EXPECT_EQ(lines[11], "\"TOTALS\",=SUM(B2:B11), ");
    for (const auto& line : lines)
        EXPECT_EQ(line.back(), ' ');

    const auto bare = DumpLines(DumpFileContents(TwoColumns(), Rows(10), {',', false, false, true, false}));
    EXPECT_EQ(bare.back(), "=SUM(A1:A10), ");
}

TEST(DataDump, NoRowsSumsNothingAndTotalsOnlyNamesUntotalledColumns) {
    const auto empty = DumpLines(DumpFileContents(TwoColumns(), {}, {',', true, true, true, false}));
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[1], "\"TOTALS\",0.00, ");
    EXPECT_EQ(DumpFileContents(TwoColumns(), Rows(3), {',', false, false, false, true}),
              "600.00,No total \r\n");

    std::vector<DumpColumn> wide(30, TwoColumns()[0]);
    std::vector<DumpRow> rows{{"A", {}, std::vector<double>(30, 1.0)}};
    const auto formulas = DumpLines(DumpFileContents(wide, rows, {',', true, true, true, false})).back();
    EXPECT_NE(formulas.find("=SUM(Z2:Z2),=SUM(AA2:AA2)"), std::string::npos) << formulas;
    EXPECT_NE(formulas.find("=SUM(AE2:AE2) "), std::string::npos) << formulas;
}

// A cell keeps the single-precision figure the summary holds, and shows the pence the printed summary
// shows: an overtime rate of 9.23 x 1.5 = 13.845 an hour is 13.85 in both, not 13.84 from the float's
// binary tail.
TEST(DataDump, CellsShowThePenceThePrintedSummaryShows) {
    struct Case {
        float Held;
        const char* Written;
    };
    DumpColumn rate;
    rate.Headings = {"Rate", "", "", ""};
    rate.Totalled = false;
    for (const Case c :
         {Case{9.23f * 1.5f, "13.85"}, Case{2.675f, "2.68"}, Case{1116.57f, "1116.57"}, Case{0.0f, "0.00"}}) {
        const std::vector<DumpRow> rows{{"Ann", {""}, {static_cast<double>(c.Held)}}};
        EXPECT_EQ(DumpFileContents({rate}, rows, {',', false, false, false, false}),
                  std::string(c.Written) + " \r\n")
            << c.Held;
    }
}

TEST(DataDump, FileIsReplacedWholeItsTemporaryNamedFirst) {
    TempFolder data, folder;
    OutsideWritesNamedFirst watch(data.Path);
    const auto handle = platform::Folder::OpenOwn(data.Path);
    folder.Write("DUMP.TXT", "an older and much longer dump that must not survive\r\n");
    const auto chosen = platform::Folder::OpenChosen(folder.Path);
    ASSERT_TRUE(WriteDumpFile(handle, chosen, "DUMP.TXT", "1.00 \r\n"));
    EXPECT_EQ(folder.Read("DUMP.TXT"), "1.00 \r\n");
    // The data folder's own handle is refused however it was reached.
    const auto names = NamesIn(data.Path);
    EXPECT_FALSE(WriteDumpFile(handle, platform::Folder::OpenChosen(data.Path), "DUMP.TXT", "x"));
    EXPECT_EQ(NamesIn(data.Path), names);
    EXPECT_GT(watch.Seen, 0);
    EXPECT_TRUE(watch.Unnamed.empty()) << watch.Unnamed.front();
    EXPECT_TRUE(watch.JournalClear());
    // The dump alone, whole; the refused one made nothing.
    EXPECT_EQ(NamesIn(folder.Path), std::set<std::string>{"DUMP.TXT"});
    EXPECT_EQ(folder.Read("DUMP.TXT"), "1.00 \r\n");
}
