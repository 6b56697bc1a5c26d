/*
 * Prints giro slips, payment schedules, banking lists and bank file read-backs onto a recording
 * canvas, then checks the recorded calls for text, position and page. Rows come from the records
 * the fixture writes, or from bank files written into its temporary folder. PrintFixture splits
 * the recorded calls into pages and picks out texts by exact match. Calls pile up on the one
 * canvas, so a test that prints twice must clear it in between. Failed read-backs are checked
 * through the prompter, which records the title and text of each message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BankFixture.h"
#include "PrintJobDefaults.h"
#include "SparseFile.h"
#include "platform/RecordingCanvas.h"
#include "views/BankPrintouts.h"

using banktest::BankFixture;
using platform::PrintCall;

namespace {

struct PrintFixture : BankFixture {
    platform::RecordingCanvas Canvas;
    platform::ScriptedPrompter Prompter;
    // Built from Canvas and Prompter, so both must stay declared above it.
    common::PrintJob Job{Canvas, Prompter, NewPracticePrint, Unwatched()};
    views::BankPrintStamp Stamp{"20/02/2008", "2:30 PM"};

    // Texts of each page.
    std::vector<std::vector<PrintCall>> Pages() const {
        // Starts with one empty page, so calls made before the first NewPage land on page 0 and
        // Pages()[0] exists even when nothing was printed.
        std::vector<std::vector<PrintCall>> pages(1);
        for (const auto& c : Canvas.Calls()) {
            if (c.What == PrintCall::Kind::NewPage) pages.emplace_back();
            if (c.What == PrintCall::Kind::Text || c.What == PrintCall::Kind::Line) pages.back().push_back(c);
        }
        return pages;
    }
    // Matches the whole text, not a part of it: a search for "0.00" does not count "100.00".
    static std::vector<PrintCall> Texts(const std::vector<PrintCall>& page, const std::string& text) {
        std::vector<PrintCall> out;
        std::copy_if(page.begin(), page.end(), std::back_inserter(out),
                     [&](const PrintCall& c) { return c.What == PrintCall::Kind::Text && c.Text == text; });
        return out;
    }
    // A staff member paid `net` by bank.
    void PutStaff(int e, float net) {
        // The tax is set to whatever leaves `net` out of a salary of 1000, so a net of -25 means
        // tax of 1025.
        Put(e, banktest::Payee("Staff " + std::to_string(e), "112233", "10000000"),
            banktest::Payslip(1, 1000, 1000 - net));
    }
};

} // namespace

// A partner's giro slip is printed for drawings over 5p (payrun::DrawingsOverFivePence); the summary
// sheet takes any drawings.
TEST_F(PrintFixture, PartnersGiroSlipForDrawingsOverFivePence) {
    // The first figure is the next single-precision value above 0.05, which still gets no slip.
    // The second shows that size counts and not sign, since -0.06 gets one.
    const struct {
        float Drawings;
        bool Slip;
    } cases[] = {{std::nextafter(0.05f, 1.0f), false}, {-0.06f, true}};
    for (const auto& c : cases) {
        auto partner = banktest::Payslip(7, 0, 0);
        partner.PartnerDrawings = c.Drawings;
        Put(9, banktest::Payee("Partner", "121212", "12121212"), partner);
        // Asks for employee 9 alone, so there is either one row or none.
        const auto rows = views::GiroSlipRows(Data, banktest::Month, 1, 9);
        EXPECT_EQ(rows.size(), c.Slip ? 1u : 0u) << c.Drawings;
        const auto schedule = views::ScheduleRows(Data, banktest::Month, 3);
        EXPECT_TRUE(std::any_of(schedule.begin(), schedule.end(), [](const auto& r) {
            return r.Employee == 9;
        })) << c.Drawings;
    }
}

TEST_F(PrintFixture, GiroSlipsThreeToAPageWithTheTopCutOnlyOnTheFirst) {
    PutStaff(7, 10);
    PutStaff(8, -25); // owes money: printed like a zero payment
    auto tiny = banktest::Payslip(7, 0, 0);
    tiny.PartnerDrawings = 0.05f;
    Put(9, banktest::Payee("Tiny Drawings", "121212", "12121212"), tiny);
    const auto rows = views::GiroSlipRows(Data, banktest::Month, 1, 0);
    std::vector<int> employees;
    for (const auto& r : rows)
        employees.push_back(r.Employee);
    // Employee 5 is missing too, having no bank details. Seven slips at three to a page give pages
    // of 1, 2, 3, then 4, 6, 7, then 8 alone.
    EXPECT_EQ(employees, (std::vector<int>{1, 2, 3, 4, 6, 7, 8})); // zero pay included, 0.05 drawings not
    platform::RecordingProgress progress;
    // A job of its own, so that the page label can be read back from `progress`.
    common::PrintJob job{Canvas, Prompter, NewPracticePrint, progress};
    EXPECT_EQ(views::PrintBankGiroCredits(job, rows, Practice, "  20/02/2008"), 3);
    EXPECT_EQ(progress.PageLabel, "Now printing Page 3");
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<std::size_t> slips = {3, 3, 1};
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(Texts(pages[p], "bank giro credit").size(), slips[p]) << p;
        // Cut lines across the page: the top of the first slip and the bottom of each.
        auto across = [&](double y) {
            return std::count_if(pages[p].begin(), pages[p].end(), [&](const PrintCall& c) {
                return c.What == PrintCall::Kind::Line && c.X1 == 3 && c.X2 == 194 && c.Y1 == c.Y2 &&
                       (y < 0 || std::fabs(c.Y1 - y) < 1e-9) && c.Line == platform::LineStyle::Dashed;
            });
        };
        // Neighbouring slips share a cut line, so a page of three has four lines and the last
        // page, with one slip, has two.
        EXPECT_EQ(across(-1), static_cast<long>(slips[p]) + 1) << p;
        EXPECT_EQ(across(8), 1) << p;
    }
    // The slip's rules are dashed but for the three writing lines, which are dotted (slip 1: Y = 8).
    std::vector<double> dotted, dashed;
    for (const auto& c : pages[2])
        if (c.What == PrintCall::Kind::Line && c.Y1 == c.Y2 && std::fabs(c.X1 - 33.4) < 1e-9 &&
            std::fabs(c.X2 - 189) < 1e-9)
            (c.Line == platform::LineStyle::Dotted ? dotted : dashed).push_back(c.Y1);
    ASSERT_EQ(dotted.size(), 3u);
    EXPECT_NEAR(dotted[0], 56.9, 1e-9);
    EXPECT_NEAR(dotted[2], 72.3, 1e-9);
    ASSERT_EQ(dashed.size(), 1u);
    EXPECT_NEAR(dashed[0], 73.7, 1e-9); // the lower rule
    // Slip 2 of page 1 (Y = 101.2, T = 130.7): the amount ends at 183.5, the sort code below it.
    const auto amount = Texts(pages[0], "1699.75");
    ASSERT_EQ(amount.size(), 1u);
    // Amounts are aligned on their right edge, so the start plus the text's width is compared,
    // with some slack for the measured width.
    EXPECT_NEAR(amount[0].X1 + Canvas.TextWidth("1699.75"), 183.5, 0.2);
    EXPECT_NEAR(amount[0].Y1, 133.45, 1e-9);
    EXPECT_EQ(Texts(pages[0], "20-15-10").size(), 1u);
    EXPECT_EQ(Texts(pages[1], "0.00").size(), 1u);         // the zero payslip
    EXPECT_EQ(Texts(pages[2], "0.00").size(), 1u);         // the negative one, not "-25.00"
    EXPECT_EQ(Texts(pages[2], "  20/02/2008").size(), 1u); // the giro date as typed
}

TEST_F(PrintFixture, GiroGroupsAndSingleEmployee) {
    // A `single` of 0 takes the whole group. Group 2 leaves out the partner, group 3 holds only
    // the partner, and group 1 takes both.
    auto numbers = [&](int group, int single) {
        std::vector<int> out;
        for (const auto& r : views::GiroSlipRows(Data, banktest::Month, group, single))
            out.push_back(r.Employee);
        return out;
    };
    EXPECT_EQ(numbers(2, 0), (std::vector<int>{1, 2, 4, 6}));
    EXPECT_EQ(numbers(3, 0), (std::vector<int>{3}));
    EXPECT_EQ(numbers(1, 2), (std::vector<int>{2}));
    EXPECT_EQ(numbers(1, 5), (std::vector<int>{})); // no bank details
}

TEST(BankSchedule, PageSizes) {
    struct Case {
        int Count;
        int Max;
        std::vector<int> Pages;
    };
    // A maximum of 0 means the full 40 rows to a page. Exact multiples leave no empty page behind:
    // 40 rows at 20 give two pages, not three.
    for (const auto& c : std::vector<Case>{{45, 0, {40, 5}},
                                           {45, 10, {10, 10, 10, 10, 5}},
                                           {30, 0, {30}},
                                           {30, 30, {30}},
                                           {30, 40, {30}},
                                           {40, 20, {20, 20}},
                                           {41, 0, {40, 1}}})
        EXPECT_EQ(views::SchedulePageSizes(c.Count, c.Max), c.Pages) << c.Count << " max " << c.Max;
}

TEST_F(PrintFixture, ScheduleAcrossAPageBreakWithItsOwnTotals) {
    for (int e = 7; e <= 47; ++e)
        PutStaff(e, 100);
    PutStaff(48, -50); // a negative amount is neither printed nor totalled
    auto small = banktest::Payslip(7, 0, 0);
    small.PartnerDrawings = 0.01f;
    Put(49, banktest::Payee("Small Drawings", "121212", "12121212"), small);
    const auto rows = views::ScheduleRows(Data, banktest::Month, 1);
    // Five rows from the fixture, 41 staff on 100.00, then employees 48 and 49. The first 40 rows
    // end at employee 41, leaving 42 to 49 for page 2.
    ASSERT_EQ(rows.size(), 48u); // 1, 2, 3, 4, 6, 7..47, 48, 49
    platform::RecordingProgress progress;
    common::PrintJob job{Canvas, Prompter, NewPracticePrint, progress};
    EXPECT_EQ(views::PrintBankPaymentSchedule(job, rows, 0, Practice, Stamp), 2);
    EXPECT_EQ(progress.PageLabel, "Now printing Page 2");
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    // Page 1: 1179.50 + 1699.75 + 5000.00 + 0 + 850.01 + 35 × 100.00
    EXPECT_EQ(Texts(pages[0], "12229.26").size(), 1u);
    // Page 2: 8 rows: six of 100.00, the negative one blank and the 0.01 drawings.
    EXPECT_EQ(Texts(pages[1], "100.00").size(), 6u);
    // Six times 100.00 plus 0.01; the -50.00 is left out, and nothing is carried over from page 1.
    EXPECT_EQ(Texts(pages[1], "600.01").size(), 1u);
    EXPECT_EQ(Texts(pages[1], "-50.00").size(), 0u);
    EXPECT_EQ(Texts(pages[1], "0.01").size(), 1u);
    const auto total = Texts(pages[1], "TOTAL");
    ASSERT_EQ(total.size(), 1u);
    // The total moves with the number of rows on its page, at 4 a row: 75 + 32 + 4.5 = 111.5 for
    // eight rows.
    EXPECT_DOUBLE_EQ(total[0].Y1, 75 + 4.0 * 8 + 4.5);
    // The last row of page 1 sits at 71 + 4 × 39.
    EXPECT_EQ(Texts(pages[0], "12-34-56").size(), 1u);
    // The first five rows have other sort codes, so index 34 of this one is row 40 of the page.
    EXPECT_EQ(Texts(pages[0], "11-22-33")[34].Y1, 71 + 4.0 * 39);
}

TEST_F(PrintFixture, BankingListEveryoneOrOnlyBankPayees) {
    // Passing -1 lists everyone, and 0 below lists only those paid by bank.
    EXPECT_EQ(views::PrintBankingDetailsList(Job, Data, -1, Stamp), 1);
    auto page = Pages()[0];
    EXPECT_EQ(Texts(page, "This employee is not paid by bank transfer.").size(), 1u);
    // Employee 5 is on the fifth line, at 31 + 18.5 = 49.5.
    EXPECT_DOUBLE_EQ(Texts(page, "This employee is not paid by bank transfer.")[0].Y1, 31 + 3.7 * 5);
    // Without this, Pages()[0] would still begin with the calls of the first list.
    Canvas.ClearCalls();
    EXPECT_EQ(views::PrintBankingDetailsList(Job, Data, 0, Stamp), 1);
    page = Pages()[0];
    EXPECT_EQ(Texts(page, "This employee is not paid by bank transfer.").size(), 0u);
    // The trailing space belongs to the printed heading, and the exact match needs it.
    EXPECT_EQ(Texts(page, "Summary of Employee Banking Details ").size(), 1u);
}

TEST_F(PrintFixture, ReadBackSummaryFortyToAPage) {
    // Forty entries of 10.00 fill page 1 and total 400.00; the last, set to zero below, falls
    // alone on page 2.
    std::vector<views::BankFileEntry> entries(41, {"A NAME", "12345678", "12-34-56", 10.00});
    entries[40].Amount = 0;
    EXPECT_EQ(views::PrintBankFileSummary(Job, entries, "/tmp/SalariesFEB", Stamp), 2);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Texts(pages[0], "400.00").size(), 1u);
    EXPECT_EQ(Texts(pages[1], "A NAME").size(), 1u);
    EXPECT_EQ(Texts(pages[1], "0.00").size(), 0u); // a zero amount leaves its cell empty, and the total
    const auto label = Texts(pages[1], "Total on Page");
    ASSERT_EQ(label.size(), 1u);
    // One row on the page puts the total one step of 4 below 69.5.
    EXPECT_DOUBLE_EQ(label[0].Y1, 69.5 + 4.0);
}

// Each amount read back is rounded to pence and printed unless under a penny in size: a penny (held in
// single precision as 0.00999999978) is printed as a penny, whatever its sign.
TEST_F(PrintFixture, ReadBackPrintsAPennyAndLeavesLessBlank) {
    struct Case {
        const char* Field;   // the amount as the file holds it
        const char* Printed; // empty: the cell is left blank
    } cases[] = {
        {"0.01", "0.01"},   {"0.00", ""},        {"0.004", ""},    {"-0.004", ""},         {"0.005", "0.01"},
        {"-0.01", "-0.01"}, {"-0.009", "-0.01"}, {"0.02", "0.02"}, {"1000.01", "1000.01"},
    };
    // Each payee's name carries its amount as written in the file, so every row can be found by a
    // text of its own.
    std::string file;
    for (const auto& c : cases)
        file += std::string("12-34-56,10000000,PAYEE ") + c.Field + "," + c.Field + ",X\r\n";
    Folder.Write("bank.txt", file);
    ASSERT_TRUE(views::PrintBankFileReadBack(Job, Prompter, (Folder / "bank.txt").string(), 6, false,
                                             Practice, Stamp));
    const auto page = Pages()[0];
    // Picks the texts that start right of 154 at exactly this height, which is the amount cell of
    // one row.
    auto amountAt = [&](double y) {
        std::vector<std::string> out;
        for (const auto& c : page)
            if (c.What == PrintCall::Kind::Text && c.X1 > 154 && c.Y1 == y) out.push_back(c.Text);
        return out;
    };
    const int n = static_cast<int>(std::size(cases));
    for (int k = 1; k <= n; ++k) {
        const auto& c = cases[k - 1];
        SCOPED_TRACE(c.Field);
        ASSERT_EQ(Texts(page, std::string("PAYEE ") + c.Field).size(), 1u);
        // Row k is at 57 + 4k, so the first is at 61 and the ninth at 93. A blank cell must not
        // move the rows after it.
        const auto printed = amountAt(57 + 4.0 * k);
        if (*c.Printed == 0) {
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(printed.empty()) << printed.front();
        } else {
            EXPECT_EQ(printed, std::vector<std::string>{c.Printed});
        }
    }
    // 0.01 + 0.01 - 0.01 - 0.01 + 0.02 + 1000.01
    EXPECT_EQ(amountAt(69.5 + 4.0 * n), std::vector<std::string>{"1000.03"});
}

TEST_F(PrintFixture, ReadBackMessages) {
    struct Case {
        std::string Contents; // empty: no file
        int Format;
        std::string Title;
        std::string Start;
    };
    // In format 1 a header followed by a CONTRA line alone counts as having no entries, while a
    // header with nothing after it is an error.
    const std::vector<Case> cases = {
        {"", 10, "No bank file", "The computer cannot identify the file"},
        {"$FN:1\r\nF05:1.00\r\n$XX\r\n", 5, "Error in file", "The file which has been created"},
        {"nothing\r\n", 1, "Error in file",
         "The file to transfer employee banking details seems to be faulty."},
        {"UHL1 08032\r\n0" + std::string(63, ' ') + "CONTRA\r\n", 1, "No entries",
         "There are no entries in the bank file for this month."},
        {"UHL1 08032\r\n", 1, "Error in file", "The file which has been created"},
    };
    for (const auto& c : cases) {
        // Drops the message of the case before, so that exactly one is expected each time.
        Prompter.Clear();
        // Removes the file of the case before; removing one that is not there is no error, which
        // the first case relies on.
        std::filesystem::remove(Folder / "bank.txt");
        if (!c.Contents.empty()) Folder.Write("bank.txt", c.Contents);
        // The path is passed with a space at each end, and the file must still be found for the
        // messages about its contents to appear.
        EXPECT_FALSE(views::PrintBankFileReadBack(Job, Prompter, " " + (Folder / "bank.txt").string() + " ",
                                                  c.Format, false, Practice, Stamp));
        ASSERT_EQ(Prompter.History().size(), 1u) << c.Title;
        EXPECT_EQ(Prompter.History()[0].Title, c.Title);
        // Finding the text at position 0 makes this a test of how the message starts.
        EXPECT_EQ(Prompter.History()[0].Text.rfind(c.Start, 0), 0u) << Prompter.History()[0].Text;
    }
    // Checked once after the loop, so it covers every case: a refused file prints nothing at all.
    EXPECT_TRUE(Canvas.Calls().empty());
}

// A file of gigabytes in the box is refused by its size, the message naming it; nothing is printed.
TEST_F(PrintFixture, ReadBackOfAFileFarTooLargeSaysSoNamingItAndPrintsNothing) {
    // 3 GiB; the ull suffix keeps the shift from overflowing an int.
    MakeSparseFile(Folder / "bank.txt", 3ull << 30);
    EXPECT_FALSE(views::PrintBankFileReadBack(Job, Prompter, (Folder / "bank.txt").string(), 6, false,
                                              Practice, Stamp));
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Error in file");
    EXPECT_NE(
        Prompter.History()[0].Text.find((Folder / "bank.txt").string() + " is far larger than it can be"),
        std::string::npos)
        << Prompter.History()[0].Text;
    EXPECT_TRUE(Canvas.Calls().empty());
}

TEST_F(PrintFixture, ReadBackOfAWrittenFileListsEachPayment) {
    // Group 1 with no single employee, so staff and the partner both go into the file.
    const auto payments = views::CollectBankPayments(Data, banktest::Month, 1, 0);
    const auto text = views::BankFileText(5, payments, views::BankPracticeOf(Practice), {});
    Folder.Write("bank.txt", text);
    ASSERT_TRUE(views::PrintBankFileReadBack(Job, Prompter, (Folder / "bank.txt").string(), 5, true, Practice,
                                             Stamp));
    const auto page = Pages()[0];
    // The last figure is the total of the four before it.
    for (const char* amount : {"1179.50", "1699.75", "5000.00", "850.01", "8729.26"})
        EXPECT_EQ(Texts(page, amount).size(), 1u) << amount;
    // The name comes back cut to 18 characters.
    EXPECT_EQ(Texts(page, "Bartholomew Feathe").size(), 1u);
    // The document must be closed after the last page, with no call following it.
    EXPECT_EQ(Canvas.Calls().back().What, PrintCall::Kind::EndDocument);
}
