#include <gtest/gtest.h>

#include "PensionTestData.h"
#include "TempFolder.h"
#include "pensions/PaymentSchedules.h"
#include "pensions/PensionDocuments.h"
#include "pensions/PrintStyle.h"

using namespace pensions;

namespace {

const SchemeContacts Scheme{"Scheme House", "1 Long Road", "Anytown AB1 2CD", "01000 100100", ""};

TestPractice MembersPaid(int count, int month, float pay = 1000) {
    TestPractice p;
    for (int n = 1; n <= count; ++n) {
        p.Member(n, "Staff", "Member" + std::to_string(n));
        p.Paid(n, month, pay);
    }
    return p;
}

} // namespace

TEST(PensionPaymentList, PagesByThirtyFiveRowsThenTheStatement) {
    struct Case {
        int Members, ListPages;
    };
    for (const Case c : {Case{1, 1}, Case{35, 1}, Case{36, 2}, Case{70, 2}, Case{71, 3}, Case{120, 4}}) {
        const auto practice = MembersPaid(c.Members, 3);
        RecordedPrint print;
        EXPECT_EQ(
            PrintPensionPaymentList(print.Job, practice.Source(), PensionPeriod(1, 3), print.Stamp, Scheme),
            c.ListPages + 1);
        EXPECT_EQ(print.Pages(), c.ListPages + 1) << c.Members;
        EXPECT_TRUE(print.Printed("Page 1 of " + std::to_string(c.ListPages)));
        for (int n = 1; n <= c.Members; ++n)
            EXPECT_EQ(print.Count("Staff Member" + std::to_string(n)), 1);
        if (c.ListPages > 1) {
            EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(1), "Totals for first page"));
            EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(c.ListPages), "Overall Totals"));
        } else {
            EXPECT_TRUE(print.Printed("Totals"));
        }
        // The statement sums every row: 14 % + 6 % of 1000.00 a member.
        char debited[32];
        std::snprintf(debited, sizeof debited, "%.2f", 200.0 * c.Members);
        EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(c.ListPages + 1), debited)) << c.Members;
        EXPECT_TRUE(
            RecordedPrint::Has(print.PageTexts(c.ListPages + 1), "Printed by Caldmoor DE Vuriroz Software"));
    }
}

// Page 1's rows and totals are in Arial 10; later pages' in the headings' Arial 9, labels bold.
TEST(PensionPaymentList, LaterPagesRowsAndTotalsInArialNine) {
    const auto practice = MembersPaid(36, 3);
    RecordedPrint print;
    PrintPensionPaymentList(print.Job, practice.Source(), PensionPeriod(1, 3), print.Stamp, Scheme);
    auto fontOf = [&](const std::string& text) {
        for (const auto& c : print.Canvas.CallsOf(platform::PrintCall::Kind::Text))
            if (c.Text == text) return c.Font;
        ADD_FAILURE() << text;
        return platform::PrintFont{};
    };
    const struct {
        const char* Text;
        double Size;
        bool Bold;
    } cases[] = {{"Staff Member1", 10, false},
                 {"Totals for first page", 10, true},
                 {"Staff Member36", 9, false},
                 {"Carried from first page", 9, true},
                 {"Overall Totals", 9, true}};
    for (const auto& c : cases) {
        const platform::PrintFont f = fontOf(c.Text);
        EXPECT_EQ(f.Name, "Arial") << c.Text;
        EXPECT_EQ(f.Size, c.Size) << c.Text;
        EXPECT_EQ(f.Bold, c.Bold) << c.Text;
    }
}

TEST(PensionPaymentList, MembersWithoutPensionablePayDoNotAddAPage) {
    auto practice = MembersPaid(36, 2);
    practice.Paid(36, 2, 0);
    RecordedPrint print;
    PrintPensionPaymentList(print.Job, practice.Source(), PensionPeriod(1, 2), print.Stamp, Scheme);
    EXPECT_EQ(print.Pages(), 2);
    EXPECT_TRUE(print.Printed("Page 1 of 1"));
    EXPECT_FALSE(print.Printed("Staff Member36"));
    EXPECT_TRUE(print.Printed("Totals"));
}

TEST(PensionPaymentList, ListsTheMonthOfAMemberWhoLeftTheSchemeSince) {
    auto practice = MembersPaid(2, 4);
    practice.Employees[2].PensionScheme = 0; // left the scheme after month 4
    RecordedPrint print;
    PrintPensionPaymentList(print.Job, practice.Source(), PensionPeriod(1, 4), print.Stamp, Scheme);
    EXPECT_TRUE(print.Printed("Staff Member2"));
    EXPECT_TRUE(print.Printed("400.00")); // both members' contributions are debited
    // A month paid outside the scheme to someone outside it now is not listed.
    practice.Months[{2, 4}].PensionScheme = 0;
    RecordedPrint again;
    PrintPensionPaymentList(again.Job, practice.Source(), PensionPeriod(1, 4), again.Stamp, Scheme);
    EXPECT_FALSE(again.Printed("Staff Member2"));
}

TEST(PensionPaymentList, SetsItsOwnLinesAndColoursOnEveryPage) {
    const auto practice = MembersPaid(3, 1);
    RecordedPrint print;
    // What an earlier document left behind.
    print.Canvas.SetForeColour({0, 0, 255});
    print.Canvas.SetLineWidth(5);
    PrintPensionPaymentList(print.Job, practice.Source(), PensionPeriod(1, 1), print.Stamp, Scheme);
    const auto lines = print.Canvas.CallsOf(platform::PrintCall::Kind::Line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().LineWidth, 1);
    EXPECT_EQ(lines.front().Fore, platform::PrintColours::Black);
}

// The statement's address and helpline come from the settings file beside the program, read at each
// printout: a corrected address is printed the next time without a new program.
TEST(PensionPaymentList, SchemeAddressAndHelplineAreReadFromTheSettingsAtEachPrint) {
    TempFolder program;
    auto practice = MembersPaid(1, 1);
    practice.Practice.PensionAgency = 1; // England and Wales
    PensionPrintRequest request;
    request.Period = PensionPeriod(1, 1);
    request.ProgramFolder = program.Path;
    const std::pair<const char*, const char*> versions[] = {{"Hesketh House", "01253 774774"},
                                                            {"New House", "01999 000111"}};
    for (const auto& [building, helpline] : versions) {
        program.Write(ContactsFileName,
                      std::string("[NHSPensions]\nAddress1=") + building +
                          "\nAddress2=200-220 Broadway\nAddress3=Fleetwood FY7 8LG\nHelpline=" + helpline +
                          "\n");
        RecordedPrint print;
        ASSERT_TRUE(PrintPensionDocument(print.Job, practice.Source(), request));
        EXPECT_TRUE(print.Printed(building));
        EXPECT_TRUE(print.Printed("Fleetwood FY7 8LG"));
        EXPECT_TRUE(print.Printed(std::string("NHS Pension Scheme Contributions Helpline on ") + helpline +
                                  " with any payment enquiries.    GP1"));
    }
    // Without the scheme's details nothing is printed, and the message names the file.
    program.Write(ContactsFileName, "[NHSPensions]\nAddress1=Somewhere\n");
    RecordedPrint missing;
    try {
        PrintPensionDocument(missing.Job, practice.Source(), request);
        ADD_FAILURE() << "printed without the helpline";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(ContactsFileName), std::string::npos) << e.what();
    }
    EXPECT_TRUE(missing.Texts().empty());
}

// The agency's sheets take 25 members each, and a sheet is begun after every 25th row, the last one too:
// 25 members fill one sheet and carry its total to a second sheet with an empty grid and the declaration.
TEST(ScottishSchedule, NewSheetAfterEveryTwentyFifthMember) {
    struct Case {
        int Members, Pages;
    };
    for (const Case c :
         {Case{0, 1}, Case{24, 1}, Case{25, 2}, Case{26, 2}, Case{49, 2}, Case{50, 3}, Case{60, 3}}) {
        const auto practice = MembersPaid(c.Members, 6, 100);
        RecordedPrint print;
        EXPECT_EQ(PrintSuperannuationSchedule(print.Job, practice.Source(), PensionPeriod(1, 6), print.Stamp),
                  c.Pages);
        EXPECT_EQ(print.Pages(), c.Pages) << c.Members;
        EXPECT_EQ(print.Printed("Page 1 of " + std::to_string(c.Pages)), c.Pages > 1) << c.Members;
        EXPECT_EQ(print.Printed("(Carried forward to second sheet)"), c.Pages == 2) << c.Members;
        // The last sheet's amount payable is the whole schedule (20.00 a member) and holds the declaration.
        const auto last = print.PageTexts(c.Pages);
        if (c.Members > 0) {
            char total[32];
            std::snprintf(total, sizeof total, "%.2f", 20.0 * c.Members);
            EXPECT_TRUE(RecordedPrint::Has(last, total)) << c.Members;
        }
        EXPECT_TRUE(RecordedPrint::Has(last, "I confirm that the above amount is correct.  Signed"))
            << c.Members;
        EXPECT_EQ(print.Count("I confirm that the above amount is correct.  Signed"), 1) << c.Members;
    }
}

TEST(ScottishSchedule, FullSheetCarriesItsTotalToAnEmptySecondSheet) {
    const auto practice = MembersPaid(25, 6, 100);
    RecordedPrint print;
    ASSERT_EQ(PrintSuperannuationSchedule(print.Job, practice.Source(), PensionPeriod(1, 6), print.Stamp), 2);
    const auto first = print.PageTexts(1), second = print.PageTexts(2);
    EXPECT_TRUE(RecordedPrint::Has(first, "Staff Member25")) << "the 25th member is on the first sheet";
    EXPECT_TRUE(RecordedPrint::Has(first, "500.00"));
    EXPECT_TRUE(RecordedPrint::Has(second, "Page 2 of 2"));
    for (const auto& t : second)
        EXPECT_EQ(t.find("Staff Member"), std::string::npos) << "the second sheet's grid is empty: " << t;
    // Brought forward and amount payable both carry the first sheet's total.
    EXPECT_EQ(std::count(second.begin(), second.end(), "500.00"), 2);
}

TEST(ScottishSchedule, MemberWithoutPensionablePayKeepsARowWithoutAmounts) {
    auto practice = MembersPaid(1, 6, 100);
    practice.Paid(1, 6, 0).EmployeePension = 5;
    RecordedPrint print;
    PrintSuperannuationSchedule(print.Job, practice.Source(), PensionPeriod(1, 6), print.Stamp);
    EXPECT_TRUE(print.Printed("Staff Member1"));
    EXPECT_TRUE(print.Printed("SB 1234567"));
    EXPECT_FALSE(print.Printed("5.00"));
}

// The totals band stands on the last page only, shaded like the heading when printing in colour.
TEST(AgencyPayments, TotalsBandOnTheLastPageOnly) {
    auto practice = MembersPaid(46, 1, 100);
    for (const int colour : {1, 0}) {
        SCOPED_TRACE(colour);
        RecordedPrint print;
        print.Job.PrintInColour = colour;
        PrintPensionAgencyPayments(print.Job, practice.Source(), PensionPeriod(1, 1), print.Stamp);
        std::vector<int> bandLines(3, 0), bandShades(3, 0);
        int page = 1;
        for (const auto& c : print.Canvas.Calls()) {
            if (c.What == platform::PrintCall::Kind::NewPage) ++page;
            if (c.What == platform::PrintCall::Kind::Line && c.Y1 == 249 && c.Y2 == 249) ++bandLines[page];
            if (c.What == platform::PrintCall::Kind::Box && c.Y1 == 241 && c.Y2 == 249 &&
                c.Filling != platform::FillStyle::Transparent) {
                EXPECT_EQ(c.Fill, pensions::LightBlue);
                ++bandShades[page];
            }
        }
        EXPECT_EQ(bandLines[1], 0);
        EXPECT_EQ(bandLines[2], 1);
        EXPECT_EQ(bandShades[1], 0);
        EXPECT_EQ(bandShades[2], colour == 1 ? 1 : 0);
    }
}

TEST(AgencyPayments, PaymentLineAndPages) {
    auto practice = MembersPaid(46, 1, 100);
    practice.Paid(46, 1, 0); // a payslip without pensionable pay is no payslip in the period
    RecordedPrint print;
    EXPECT_EQ(PrintPensionAgencyPayments(print.Job, practice.Source(), PensionPeriod(1, 1), print.Stamp), 2);
    EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(2), "Staff Member46"));
    EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(2), "0"));
    // 45 members at 6.00 basic and 14.00 employer; no additional services.
    EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(2), "\xA3"
                                                       "270.00 + \xA3"
                                                       "630.00"));
    EXPECT_TRUE(RecordedPrint::Has(print.PageTexts(2), "\xA3"
                                                       "900.00"));
}
