/*
 * Tests payslips at three levels: the figures worked out from a month's record, the spacing and
 * splitting of lines, and whole runs printed on a recording canvas. For a run, Put stores an
 * employee and a month in a temporary data set, Run prints a period from it, and Pages and Find
 * look up the recorded texts by page and position. Canvas and prompter history build up over
 * several runs in one test, so the canvas is cleared between them. Further tests make the printer
 * refuse or the user cancel, and check whether the document is ended or abandoned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

#include "LockedFolder.h"
#include "PrintJobDefaults.h"
#include "RecordedText.h"
#include "TempFolder.h"
#include "payrun/NetPay.h"
#include "payrun/RandomPayslipRecord.h"
#include "platform/RecordingCanvas.h"
#include "printing/Payslips.h"

using platform::PrintCall;
using printing::PayslipChoice;

namespace {

// Makes an employee with one post in use at 2000 a month. Address2 is left blank on purpose, as
// the envelope test depends on that gap. Type 7 gives a partner, who is left out of the employees'
// run.
store::EmployeeRecord Staff(const std::string& surname, int type = 1) {
    store::EmployeeRecord r;
    store::SetInUse(r.InUse, true);
    r.EmployeeType = static_cast<std::int16_t>(type);
    r.Forename.Set("Ann");
    r.Surname.Set(surname);
    r.Address1.Set("1 High Street");
    r.Address3.Set("Leeds");
    r.PostCode.Set("LS1 1AA");
    r.NINumber.Set("AB123456C");
    store::SetInUse(r.Posts[0].InUse, true);
    r.Posts[0].MonthlySalary = 2000;
    return r;
}

// Makes a month with the first post in use and fixed deductions of 150 tax and 80 NIC, so a plain
// salary of 1000 leaves 770 net. Tests that need other deductions overwrite these after the call.
store::MonthlyRecord Month(int category, float salary) {
    store::MonthlyRecord m;
    store::SetInUse(m.InUse, true);
    m.PayCategory = static_cast<std::int16_t>(category);
    store::SetInUse(m.PostInUse[0], true);
    m.PostSalary[0] = salary;
    m.TaxCode.Set("522L");
    m.NITableLetter = 1;
    m.PayslipDate.Set("30/11/2007");
    m.TaxDeducted = 150;
    m.EmployeeNIC = 80;
    m.NIablePay = salary;
    return m;
}

// Splits the recorded calls at each NewPage and keeps both upright and turned texts. It starts
// with one page, so index 0 exists even when nothing was printed, and a new page without text
// still counts.
std::vector<std::vector<PrintCall>> Pages(const platform::RecordingCanvas& canvas) {
    std::vector<std::vector<PrintCall>> pages(1);
    for (const auto& c : canvas.Calls()) {
        if (c.What == PrintCall::Kind::NewPage) pages.emplace_back();
        if (c.What == PrintCall::Kind::Text || c.What == PrintCall::Kind::TurnedText)
            pages.back().push_back(c);
    }
    return pages;
}

// Returns the match numbered nth, counted from 0, or null. The count goes down only on matching
// texts, because the second condition is not evaluated for others. The pointer leads into the
// vector passed in, so with a temporary it may be compared within the same expression but not
// kept.
const PrintCall* Find(const std::vector<PrintCall>& texts, const std::string& text, int nth = 0) {
    for (const auto& c : texts)
        if (c.Text == text && nth-- == 0) return &c;
    return nullptr;
}

bool Has(const platform::RecordingCanvas& canvas, PrintCall::Kind kind) {
    return !canvas.CallsOf(kind).empty();
}

// The order of the members matters: Data is opened from Folder, and Job is built from Canvas,
// Prompter and Progress, so each of these has to be declared earlier.
struct PayslipFixture : ::testing::Test {
    TempFolder Folder;
    store::DataSet Data = OpenDataSet(Folder.Path);
    store::PracticeSettings Practice;
    store::TaxParameters Tax;
    platform::RecordingCanvas Canvas;
    platform::ScriptedPrompter Prompter;
    platform::RecordingProgress Progress;
    common::PrintJob Job{Canvas, Prompter, NewPracticePrint, Progress};

    // Layout 1 has no address label and puts two slips on an A4 sheet; tests of other layouts
    // change it before calling Run.
    PayslipFixture() {
        Practice.PracticeName = "Riverside Surgery";
        Practice.PayslipLayout = 1;
    }
    // Writes both records to the same slot. The default period is the one Run prints by default,
    // so the two defaults have to be changed together.
    void Put(int slot, store::EmployeeRecord e, store::MonthlyRecord m, int period = 8) {
        Data.WriteEmployeeRecord(slot, e);
        Data.WriteMonthlyRecord(slot, period, m);
    }
    printing::PayslipRunResult Run(PayslipChoice choice = PayslipChoice::AllEmployees, int single = 0,
                                   int period = 8) {
        return printing::PrintPayslipRun(Job, Data, Practice, Tax, period, choice, single);
    }
};

// ---- figures ----

using payrun_test::Pennies;

TEST(PayslipFigures, LinesSumToTheNetPayOfEveryCategory) {
    // The fixed seed gives the same series of months on each run, so a failing category and trial
    // can be reproduced.
    std::mt19937 rng(2007);
    for (int category = 1; category <= 6; ++category) {
        for (int trial = 0; trial < 200; ++trial) {
            store::EmployeeRecord e = Staff("Jones", category);
            // Alternate trials list the posts one by one, so the sums are checked for both ways of
            // showing the salary.
            e.ShowPostsSeparately = static_cast<std::int16_t>(trial % 2);
            store::MonthlyRecord m = Month(category, Pennies(rng, 4000));
            payrun_test::AddRandomPay(m, rng, trial);

            const store::MonthSummary month = store::SummariseMonth(m, {});
            const auto f = printing::PayslipLines(e, m, month);
            double additions = 0, deductions = 0;
            // Informative lines, such as statutory pay already inside the salary, are left out of
            // the sum; adding them would count that money twice.
            for (const auto& l : f.Additions)
                if (!l.Informative) additions += l.Amount;
            for (const auto& l : f.Deductions)
                deductions += l.Amount;
            // The tolerance stays under half a penny, so a line that is wrong by a penny fails
            // while rounding noise passes.
            ASSERT_NEAR(additions - deductions, payrun::NetPay(m, month), 0.004)
                << "category " << category << " trial " << trial;
            ASSERT_NEAR(f.NetPay, payrun::NetPay(m, month), 0.004);
        }
    }
}

TEST(PayslipFigures, StatutoryPayAttachmentsAndStudentLoan) {
    store::MonthlyRecord m = Month(1, 1200);
    m.SSPPaid = 140.95f;
    m.SMPPaid = 300.5f;
    m.StudentLoanDeduction = 23;
    // The third attachment is used and the first two are left unset, so the deduction has to be
    // found at its own index.
    store::SetInUse(m.AttachmentApplied[2], true);
    m.AttachmentDeduction[2] = 45.5f;
    // The fee is printed together with the deduction: 45.50 + 1.00 gives the single line of 46.50.
    m.AttachmentFeeCharged[2] = 1;
    m.ExtraPaymentAmount[0] = 50;
    m.ExtraPaymentText[0].Set("Bonus");
    const auto f = printing::PayslipLines(Staff("Lee"), m, store::SummariseMonth(m, {}));

    std::vector<std::pair<std::string, double>> additions, deductions;
    for (const auto& l : f.Additions)
        additions.emplace_back(l.Label, l.Amount);
    for (const auto& l : f.Deductions)
        deductions.emplace_back(l.Label, l.Amount);
    const std::vector<std::pair<std::string, double>> wantAdditions{
        {"Salary", 1200},
        {"Bonus", 50},
        {"SSP (included in salary figure)", 140.95},
        {"SMP (included in salary figure)", 300.5}};
    const std::vector<std::pair<std::string, double>> wantDeductions{{"Employee NIC", 80},
                                                                     {"Income Tax", 150},
                                                                     {"Student loan deduction", 23},
                                                                     {"Earnings attachment", 46.5}};
    // The sizes have to agree before the loop, which indexes both lists with the same number.
    ASSERT_EQ(additions.size(), wantAdditions.size());
    for (std::size_t i = 0; i < additions.size(); ++i) {
        EXPECT_EQ(additions[i].first, wantAdditions[i].first);
        EXPECT_NEAR(additions[i].second, wantAdditions[i].second, 0.001);
    }
    ASSERT_EQ(deductions.size(), wantDeductions.size());
    for (std::size_t i = 0; i < deductions.size(); ++i) {
        EXPECT_EQ(deductions[i].first, wantDeductions[i].first);
        EXPECT_NEAR(deductions[i].second, wantDeductions[i].second, 0.001);
    }
    // Statutory pay is inside the salary: 1250 - 299.50.
    EXPECT_NEAR(f.AdditionsTotal, 1250, 0.001);
    EXPECT_NEAR(f.NetPay, 950.5, 0.001);
}

// A negative tax figure changes sides: -42.10 becomes an addition of 42.10 and leaves no "Income
// Tax" line among the deductions. Nought stays a deduction, marked Always so that the line is
// printed in spite of its zero amount.
TEST(PayslipFigures, TaxRefundIsAnAdditionAndNoTaxIsZeroDeduction) {
    store::MonthlyRecord refund = Month(1, 500);
    refund.TaxDeducted = -42.1f;
    const auto f = printing::PayslipLines(Staff("A"), refund, store::SummariseMonth(refund, {}));
    EXPECT_EQ(f.Additions.back().Label, "Income tax (rebate)");
    EXPECT_NEAR(f.Additions.back().Amount, 42.1, 0.001);
    for (const auto& l : f.Deductions)
        EXPECT_NE(l.Label, "Income Tax");

    store::MonthlyRecord none = Month(1, 500);
    none.TaxDeducted = 0;
    const auto g = printing::PayslipLines(Staff("A"), none, store::SummariseMonth(none, {}));
    ASSERT_EQ(g.Deductions[1].Label, "Income Tax");
    EXPECT_TRUE(g.Deductions[1].Always);
}

// Previous employment is added to the taxable pay and the tax: 7500 + 3000 = 10500 and 1100.50 +
// 400 = 1500.50. Attachments are summed into one line, 10 + 5 = 15, while NIC gets a line for each
// letter with an amount.
TEST(PayslipFigures, YearToDateLines) {
    store::MonthlyRecord m = Month(1, 1000);
    m.PreviousEmploymentPay = 3000;
    m.PreviousEmploymentTax = 400;
    m.FreePayToDate = -120;
    store::TotalsRecord t;
    t.GrossPayToDate = 8000;
    t.NIablePayToDate = 7900;
    t.TaxablePayToDate = 7500;
    t.TaxToDate = 1100.5f;
    t.EmployeeNICToDate[0] = 600; // A
    t.EmployeeNICToDate[3] = 12;  // D
    t.AttachmentDeductedToDate = {10, 5};
    t.StudentLoanToDate = 90;
    t.EmployerPensionToDate = 560;
    const auto lines = printing::YearToDateLines(m, t);
    const std::vector<std::pair<std::string, double>> want{
        {"Gross pay to date (TD)", 8000},  {"Pay for NIC TD", 7900},        {"NIC to date (Code A)", 600},
        {"NIC to date (Code D)", 12},      {"Taxable pay TD", 10500},       {"Free Pay", -120},
        {"Tax to date", 1500.5},           {"Earnings attachments TD", 15}, {"Employer pension TD", 560},
        {"Student loan deductions TD", 90}};
    ASSERT_EQ(lines.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(lines[i].Label, want[i].first);
        EXPECT_NEAR(lines[i].Amount, want[i].second, 0.001) << want[i].first;
    }
    // With no NIC under any letter one line says so.
    const auto none = printing::YearToDateLines(m, store::TotalsRecord{});
    EXPECT_EQ(none[2].Label, "NIC to date");
    EXPECT_TRUE(none[2].Always);
}

// The more lines a box holds, the closer and smaller they are set. Twelve additions at step 5 end
// at 47 + 11 x 5 = 102; a thirteenth changes the step to 4, and the last line then stands at 46 +
// 12 x 4 = 94. The year-to-date box tightens sooner: 12 lines already take step 4 and 13 take step
// 3.
TEST(PayslipLayout, SpacingAndFirstLine) {
    struct Case {
        printing::SlipBox Box;
        int Lines;
        double First, Step, Size;
    };
    using B = printing::SlipBox;
    const Case cases[] = {{B::Additions, 12, 47, 5, 8},  {B::Additions, 13, 46, 4, 8},
                          {B::Additions, 16, 45, 3, 6},  {B::Additions, 21, 46, 2, 6},
                          {B::Deductions, 20, 46, 3, 6}, {B::YearToDate, 9, 47, 5, 8},
                          {B::YearToDate, 12, 46, 4, 8}, {B::YearToDate, 13, 46, 3, 6}};
    for (const auto& c : cases) {
        const auto s = printing::SpacingFor(c.Box, c.Lines);
        EXPECT_EQ(s.First, c.First) << c.Lines;
        EXPECT_EQ(s.Step, c.Step) << c.Lines;
        EXPECT_EQ(s.Size, c.Size) << c.Lines;
    }
    // The bottom slip lies 143.5 lower, which would put its first line on a half: 47 + 143.5 =
    // 190.5 comes to 190, and 188.5 to 188. The top slip has no shift and keeps its value.
    EXPECT_EQ(printing::FirstLineY(47, 143.5), 190);
    EXPECT_EQ(printing::FirstLineY(45, 143.5), 188);
    EXPECT_EQ(printing::FirstLineY(46, 0), 46);
}

TEST(PayslipLayout, MessageSplitsAtTheBlankBeforeTheLimit) {
    auto width = [](const std::string& s) { return 2.0 * static_cast<double>(s.size()); }; // 2 mm a letter
    // 79 letters are 158 mm wide and fit within the 160 mm limit, so the second line stays empty.
    EXPECT_EQ(printing::SplitMessage(std::string(79, 'a'), width)[1], "");
    // The whole text is 106 characters, or 212 mm. The last blank inside the limit follows the 70
    // letters; the split falls there and that blank is dropped, while the later one before "tail"
    // is kept.
    const std::string longer = std::string(70, 'a') + " " + std::string(30, 'b') + " tail";
    const auto lines = printing::SplitMessage(longer, width);
    EXPECT_EQ(lines[0], std::string(70, 'a'));
    EXPECT_EQ(lines[1], std::string(30, 'b') + " tail");
    // With no blank to split at, the text is cut within the limit, and the two parts together
    // still hold all 100 letters.
    const auto unbroken = printing::SplitMessage(std::string(100, 'x'), width);
    EXPECT_EQ(unbroken[0].size() + unbroken[1].size(), 100u);
    EXPECT_LE(width(unbroken[0]), 160);
}

// Town and postcode share the last line used. Without a second address line they move up to the
// third place and the fourth is left empty, so the label has no gap in the middle.
TEST(PayslipLayout, EnvelopeLinesCloseUpAnEmptySecondLine) {
    store::EmployeeRecord e = Staff("Brown");
    EXPECT_EQ(printing::EnvelopeLines(e),
              (std::array<std::string, 4>{"Ann Brown", "1 High Street", "Leeds LS1 1AA", ""}));
    e.Address2.Set("Headingley");
    EXPECT_EQ(printing::EnvelopeLines(e)[2], "Headingley");
    EXPECT_EQ(printing::EnvelopeLines(e)[3], "Leeds LS1 1AA");
}

// ---- the printed slip ----

TEST_F(PayslipFixture, TwoSlipsShareAnA4SheetTopAndBottom) {
    // The overtime pay of 6 stands in two fields but counts once towards the pay: 1000 + 6 - 150 -
    // 80 gives the net 776.00 looked for below.
    store::MonthlyRecord m = Month(1, 1000);
    m.PostApprovedOvertimeHours[0] = 0.5f;
    m.PostApprovedOvertimePay[0] = 6;
    m.PostOvertimePay[0] = 6;
    // The slots have gaps between them, so the run has to pass over unused records and still fill
    // the sheets without empty halves.
    Put(3, Staff("Able"), m);
    Put(5, Staff("Baker"), Month(1, 2000));
    Put(7, Staff("Cole"), Month(1, 3000));
    const auto result = Run();
    ASSERT_TRUE(result.Printed);
    EXPECT_EQ(result.Slips, 3);
    EXPECT_EQ(Progress.Caption, "Printing payslips");
    const auto pages = Pages(Canvas);
    ASSERT_EQ(pages.size(), 2u);

    const auto* title = Find(pages[0], "Payslip from   -   Riverside Surgery");
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->X1, 7);
    EXPECT_DOUBLE_EQ(title->Y1, 8);
    EXPECT_TRUE(title->Font.Bold && title->Font.Underline);
    EXPECT_EQ(title->Font.Size, 12);
    // The bottom slip repeats the top one 143.5 lower, so its title stands at 8 + 143.5 = 151.5.
    const auto* bottomTitle = Find(pages[0], "Payslip from   -   Riverside Surgery", 1);
    ASSERT_TRUE(bottomTitle);
    EXPECT_DOUBLE_EQ(bottomTitle->Y1, 151.5);
    // A bottom slip's first addition line sits on the even millimetre.
    const auto* salary = Find(pages[0], "Salary", 1);
    ASSERT_TRUE(salary);
    EXPECT_DOUBLE_EQ(salary->Y1, 190);
    // Half an hour's overtime prints with no digit before the point.
    EXPECT_TRUE(Find(pages[0], "Overtime (.50 hrs)"));
    const auto* net = Find(pages[0], "\xA3 " + std::string("776.00"));
    ASSERT_TRUE(net);
    EXPECT_DOUBLE_EQ(net->Y1, 116.7);
    // Two slips fill the first sheet, so the third goes on a second page of the same document.
    EXPECT_TRUE(Find(pages[1], "Ann Cole"));
    EXPECT_EQ(Canvas.CallsOf(PrintCall::Kind::EndDocument).size(), 1u);
    EXPECT_FALSE(Has(Canvas, PrintCall::Kind::AbandonDocument));
}

TEST_F(PayslipFixture, HeaderBoxShowsTheMonthsFigures) {
    store::MonthlyRecord m = Month(4, 2500);
    // A letter number the table does not hold prints as "?" and the rest of the slip is still
    // printed.
    m.NITableLetter = 14; // outside the table
    m.Month1Basis = 1;
    store::EmployeeRecord e = Staff("Reg", 4);
    // The salary in the post and the salary paid differ so that the source of the annual figure
    // can be told apart: 12 x 3000 is expected, and 12 x 2500 must not appear.
    e.Posts[0].MonthlySalary = 3000; // a part month: 2500 paid of the post's 3000
    Put(1, e, m);
    ASSERT_TRUE(Run().Printed);
    const auto page = Pages(Canvas)[0];
    EXPECT_TRUE(Find(page, "?"));
    EXPECT_TRUE(Find(page, "522L M1"));
    // The annual salary is the post's: twelve full months, not twelve of this part month.
    EXPECT_TRUE(Find(page, "36000.00"));
    EXPECT_FALSE(Find(page, "30000.00"));
    const auto* name = Find(page, "Ann Reg");
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->Font.Bold);
    EXPECT_DOUBLE_EQ(name->Y1, 30.6);
    EXPECT_TRUE(Find(page, "Annual"));
}

// One row for each layout. An AddressPage of -1 means that no label is expected, and X and Y are
// compared only for labels that are not turned.
struct AddressCase {
    int Layout;
    int Pages;       // pages of a run of three slips
    int AddressPage; // page holding the first slip's name label, counted from 0
    double X, Y;     // where that name goes (with corrections H = 2, V = -1)
    bool Turned;
};

class PayslipLayouts : public PayslipFixture, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(PayslipLayouts, AddressesAndPages) {
    const auto c = GetParam();
    Practice.PayslipLayout = static_cast<std::int16_t>(c.Layout);
    // The two corrections differ in size and sign, so swapped axes would be noticed. They are
    // added to the label's own position: layout 4 puts the top label at 67 without a correction
    // and at 66 here.
    Practice.PayslipLabelHorizontalOffset = 2;
    Practice.PayslipLabelVerticalOffset = -1;
    Put(1, Staff("Able"), Month(1, 1000));
    Put(2, Staff("Baker"), Month(1, 1000));
    Put(3, Staff("Cole"), Month(1, 1000));
    ASSERT_TRUE(Run().Printed);
    const auto pages = Pages(Canvas);
    EXPECT_EQ(static_cast<int>(pages.size()), c.Pages);
    // A layout without a label must not print the street on any page, and there is then no
    // position to check.
    if (c.AddressPage < 0) {
        for (const auto& p : pages)
            for (const auto& t : p)
                EXPECT_FALSE(t.Text == "1 High Street");
        return;
    }
    const auto& page = pages[static_cast<std::size_t>(c.AddressPage)];
    const auto* name = Find(page, "Ann Able");
    // The slip's own header shows the name too; the label is the one outside the header row.
    const PrintCall* label = nullptr;
    // The header also prints the name, so the label is told apart by being turned or set at size
    // 12.
    for (const auto& t : page)
        if (t.Text == "Ann Able" && (t.What == PrintCall::Kind::TurnedText || t.Font.Size == 12)) label = &t;
    ASSERT_TRUE(label) << c.Layout << (name ? " name only in header" : "");
    EXPECT_EQ(label->What == PrintCall::Kind::TurnedText, c.Turned);
    if (!c.Turned) {
        EXPECT_NEAR(label->X1, c.X, 0.001);
        EXPECT_NEAR(label->Y1, c.Y, 0.001);
        EXPECT_TRUE(label->Font.Bold);
    }
}

// Three slips take three pages in layouts 2 and 3, one to a sheet. Layouts 4 and 5 take two fronts
// with a back each, and layouts 7 to 10 two pages a slip. The label comes on the first page of the
// pair in layouts 7 and 8, and on the second in 9 and 10.
INSTANTIATE_TEST_SUITE_P(
    EveryLayout, PayslipLayouts,
    ::testing::Values(AddressCase{1, 2, -1, 0, 0, false}, AddressCase{2, 3, 0, 37, 209, false},
                      AddressCase{3, 3, 0, 0, 0, true},
                      // front, back, front, back
                      AddressCase{4, 4, 1, 37, 66, false}, AddressCase{5, 4, 1, 0, 0, true},
                      AddressCase{6, 3, -1, 0, 0, false}, AddressCase{7, 6, 0, 37, 54, false},
                      AddressCase{8, 6, 0, 37, 34, false}, AddressCase{9, 6, 1, 37, 54, false},
                      AddressCase{10, 6, 1, 37, 34, false}));

// Four slips make two sheets, each with a front and a back. On the second back the bottom label
// stands at 210.5 instead of 215.5, five higher, while the top label keeps its place at 67.
TEST_F(PayslipFixture, LastBackPageOfLayout4PutsTheBottomLabelHigher) {
    Practice.PayslipLayout = 4;
    for (int e = 1; e <= 4; ++e)
        Put(e, Staff("S" + std::to_string(e)), Month(1, 1000));
    ASSERT_TRUE(Run().Printed);
    const auto pages = Pages(Canvas);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_DOUBLE_EQ(Find(pages[1], "Ann S2")->Y1, 215.5);
    EXPECT_DOUBLE_EQ(Find(pages[3], "Ann S4")->Y1, 210.5);
    EXPECT_DOUBLE_EQ(Find(pages[3], "Ann S3")->Y1, 67);
}

TEST_F(PayslipFixture, ColourAndShading) {
    Practice.PayslipColour = 1;
    Practice.PrintShading = 1;
    Put(1, Staff("Able"), Month(1, 1000));
    ASSERT_TRUE(Run().Printed);
    EXPECT_EQ(Canvas.ColourMode(), 2);
    const auto boxes = Canvas.CallsOf(PrintCall::Kind::Box);
    ASSERT_FALSE(boxes.empty());
    // Shading is what draws the filled boxes; with shading switched off in the second run no box
    // is recorded at all.
    EXPECT_EQ(boxes[0].Fill, (platform::PrintColour{192, 192, 255}));
    bool blueWideLine = false;
    for (const auto& l : Canvas.CallsOf(PrintCall::Kind::Line))
        if (l.LineWidth == 5 && l.Fore == platform::PrintColours::Blue) blueWideLine = true;
    EXPECT_TRUE(blueWideLine);

    // Without clearing, the boxes of the first run would still be on the canvas and the second
    // check would fail.
    Canvas.ClearCalls();
    Practice.PayslipColour = 0;
    Practice.PrintShading = 0;
    ASSERT_TRUE(Run().Printed);
    EXPECT_TRUE(Canvas.CallsOf(PrintCall::Kind::Box).empty());
}

TEST_F(PayslipFixture, RefusalsLeaveNoPartialSet) {
    Put(1, Staff("Able"), Month(1, 1000));
    Put(2, Staff("Baker"), Month(1, 1000));

    Practice.PayslipLayout = 4;
    // Layout 4 prints on both sides. The refusal has to come before any text is drawn, so there is
    // a message and no finished document.
    Canvas.RefuseDuplex = true;
    EXPECT_FALSE(Run().Printed);
    EXPECT_EQ(Prompter.History().back().Title, "True Duplex mode not supported.");
    EXPECT_TRUE(Canvas.CallsOf(PrintCall::Kind::Text).empty());
    EXPECT_FALSE(Has(Canvas, PrintCall::Kind::EndDocument));

    // A turned address the printer refuses throws the whole document away.
    Canvas.RefuseDuplex = false;
    Canvas.RefuseTurnedText = true;
    Canvas.ClearCalls();
    Practice.PayslipLayout = 3;
    const auto result = Run();
    EXPECT_FALSE(result.Printed);
    EXPECT_EQ(Prompter.History().back().Title, "Printer cannot produce this layout.");
    EXPECT_TRUE(Has(Canvas, PrintCall::Kind::AbandonDocument));
    EXPECT_FALSE(Has(Canvas, PrintCall::Kind::EndDocument));
    // Here the refusal comes late: text is already on the page when the turned label fails, which
    // is why the document is abandoned and not merely left unstarted.
    EXPECT_TRUE(Canvas.CallsOf(PrintCall::Kind::Text).size() > 0);
    EXPECT_FALSE(Progress.Visible);
}

TEST_F(PayslipFixture, SingleEmployeeAndPartnersAreKeptApart) {
    Put(1, Staff("Able"), Month(1, 1000));
    // Category 7 is a partner's month. The run for all employees leaves it out, asking for that
    // partner as a single employee gives no slip, and the partners' choice prints it as drawings.
    store::MonthlyRecord partner = Month(7, 0);
    partner.PartnerDrawings = 5000;
    Put(2, Staff("Doctor", 7), partner);
    ASSERT_TRUE(Run().Printed);
    EXPECT_TRUE(Find(Pages(Canvas)[0], "Ann Able"));
    EXPECT_FALSE(Find(Pages(Canvas)[0], "Ann Doctor"));

    Canvas.ClearCalls();
    const auto single = Run(PayslipChoice::SingleEmployee, 2);
    EXPECT_EQ(single.Slips, 0);

    Canvas.ClearCalls();
    const auto drawings = Run(PayslipChoice::Partners);
    EXPECT_EQ(drawings.Slips, 1);
    EXPECT_TRUE(Find(Pages(Canvas)[0], "Partner drawings   -   Riverside Surgery"));
}

// A partner's month shows in the drawings cells, and has a payslip, only for drawings over a penny, in
// whole pence as the record's single-precision field holds them.
TEST_F(PayslipFixture, PartnersDrawingsOfAPennyOrLessAreNeitherShownNorSlipped) {
    // The amounts lie on both sides of the limit after rounding to whole pence: 0.014 counts as
    // 0.01 and is left out, 0.016 counts as 0.02 and is shown. The second case is the next
    // single-precision value above 0.01, which a plain comparison with 0.01f would let through.
    const struct {
        float Amount;
        const char* Shown;
        bool Over;
    } cases[] = {{0.01f, "0.01", false},
                 {std::nextafter(0.01f, 1.0f), "0.01", false},
                 {0.014f, "0.01", false},
                 {0.016f, "0.02", true},
                 {0.02f, "0.02", true}};
    store::EmployeeRecord doctor = Staff("Doctor", 7);
    for (const auto& c : cases) {
        store::MonthlyRecord march = Month(7, 0);
        march.PartnerDrawings = c.Amount;
        Put(1, doctor, march, 3);
        // Drawings of 1000 in period 4 make sure that a slip is printed, so that the cell for
        // period 3 can be examined on it.
        store::MonthlyRecord april = Month(7, 0);
        april.PartnerDrawings = 1000;
        Put(1, doctor, april, 4);
        Canvas.ClearCalls();
        ASSERT_TRUE(Run(PayslipChoice::Partners, 0, 4).Printed);
        EXPECT_EQ(Find(Pages(Canvas)[0], c.Shown) != nullptr, c.Over) << c.Amount;
        // The month's own slip.
        Put(1, doctor, march, 4);
        Canvas.ClearCalls();
        EXPECT_EQ(Run(PayslipChoice::Partners, 0, 4).Slips, c.Over ? 1 : 0) << c.Amount;
    }
}

// Reprinting July after later months were calculated: every month held for the year shows in its cell
// and counts towards the drawings to date; this month's drawings and date are July's.
TEST_F(PayslipFixture, DrawingsToDateCountsEveryMonthHeldForTheYear) {
    store::EmployeeRecord doctor = Staff("Doctor", 7);
    // Each call writes the employee record again with one more month; the months written earlier
    // stay in the data set.
    auto drawn = [&](int period, float amount) {
        store::MonthlyRecord m = Month(7, 0);
        m.PartnerDrawings = amount;
        Put(1, doctor, m, period);
    };
    drawn(1, 1000);
    drawn(2, 1100);
    drawn(3, 0.01f); // neither shown nor counted
    drawn(4, 1300);  // the month printed
    drawn(5, -200);  // negative: left empty, not counted
    drawn(9, 1500);  // calculated later than the month reprinted
    drawn(12, 1600);
    ASSERT_TRUE(Run(PayslipChoice::Partners, 0, 4).Printed);
    const auto page = Pages(Canvas)[0];
    EXPECT_TRUE(Find(page, "1000.00"));
    EXPECT_FALSE(Find(page, "0.01"));
    EXPECT_FALSE(Find(page, "-200.00"));
    // Period 9 opens the second row of cells, so its amount has to lie left of 46.625, where the
    // second column begins.
    const auto* december = Find(page, "1500.00");
    ASSERT_TRUE(december);
    EXPECT_DOUBLE_EQ(december->Y1, 117.7); // the second row's first column
    EXPECT_LT(december->X1, 46.625);
    const auto* march = Find(page, "1600.00");
    ASSERT_TRUE(march);
    EXPECT_DOUBLE_EQ(march->Y1, 117.7);
    // Columns are 18.125 wide, so 82.875 to 101 is the fourth one: period 12 stands three columns
    // to the right of period 9.
    EXPECT_GT(march->X1, 82.875);
    EXPECT_LT(march->X1, 101);
    const auto* total = Find(page, "6500.00"); // 1000 + 1100 + 1300 + 1500 + 1600
    ASSERT_TRUE(total);
    EXPECT_DOUBLE_EQ(total->Y1, 117.7);
    EXPECT_GT(total->X1, 119.125);
    // The amount also has a cell of its own further down; Find returns the first one printed,
    // which is this month's drawings at 68.6.
    const auto* thisMonth = Find(page, "1300.00");
    ASSERT_TRUE(thisMonth);
    EXPECT_DOUBLE_EQ(thisMonth->Y1, 68.6);
}

// Partners' slips share sheets in the same way as the employees' do: the second starts at 151.5 on
// the first page and the third at the top of the next.
TEST_F(PayslipFixture, ThreePartnersInLayout1) {
    for (int e = 1; e <= 3; ++e) {
        store::MonthlyRecord m = Month(7, 0);
        m.PartnerDrawings = 1000.0f * static_cast<float>(e);
        Put(e, Staff("Dr" + std::to_string(e), 7), m);
    }
    ASSERT_EQ(Run(PayslipChoice::Partners).Slips, 3);
    const auto pages = Pages(Canvas);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_DOUBLE_EQ(Find(pages[0], "Partner drawings   -   Riverside Surgery", 1)->Y1, 151.5);
    EXPECT_DOUBLE_EQ(Find(pages[1], "Partner drawings   -   Riverside Surgery")->Y1, 8);
}

// Printing a month's payslips first brings its SSP recovered up to date in Monthly.p07: 13 % of the
// month's NIC of 1000.00 is 130.00, so SSP of 200.00 recovers 70.00 and a stale figure elsewhere goes.
TEST_F(PayslipFixture, PrintingAMonthRewritesItsSSPRecovered) {
    Tax.SSPRecoveryPercent = 13;
    store::MonthlyRecord sick = Month(1, 1000);
    sick.SSPPaid = 200;
    // The two employees' NIC, 600 and 400, make up the 1000 on which the 13 % is taken, so the
    // figure for one employee depends on the records of the others.
    sick.TotalNIC = 600;
    sick.SSPRecovered = 5;
    Put(1, Staff("Able"), sick);
    store::MonthlyRecord well = Month(1, 1000);
    well.TotalNIC = 400;
    well.SSPRecovered = 9;
    Put(2, Staff("Baker"), well);
    ASSERT_TRUE(Run().Printed);
    // The records are read back from the data set, which shows that the run wrote the new figures
    // and did not merely use them in print.
    EXPECT_NEAR(Data.ReadMonthlyRecord(1, 8).SSPRecovered, 70, 0.001);
    EXPECT_NEAR(Data.ReadMonthlyRecord(2, 8).SSPRecovered, 0, 0.001);
}

// The texts printed on the row of a box's label (the box from x `left` to `right`), right of the label.
std::vector<std::string> RowAmounts(const std::vector<PrintCall>& page, const std::string& label, double left,
                                    double right) {
    // Where the label occurs more than once between the two limits, the last one is taken. The
    // limits are needed because boxes lie side by side and their rows can share a height.
    const PrintCall* l = nullptr;
    for (const auto& t : page)
        if (t.Text == label && t.X1 >= left && t.X1 < right) l = &t;
    // A missing label gives a text of its own, so it cannot be mistaken for a label printed
    // without amounts, which gives an empty list.
    if (!l) return {"(no label)"};
    std::vector<std::string> amounts;
    for (const auto& t : page)
        if (&t != l && std::fabs(t.Y1 - l->Y1) < 0.01 && t.X1 > l->X1 && t.X1 < right)
            amounts.push_back(t.Text);
    return amounts;
}

class ZeroPayMonth : public PayslipFixture, public ::testing::WithParamInterface<int> {};

// A month with nothing paid: "Salary" and the month's pay for NIC and for tax print their labels alone,
// while the NIC and tax deductions print 0.00.
TEST_P(ZeroPayMonth, PrintsTheSalaryLabelAlone) {
    store::MonthlyRecord m = Month(GetParam(), 0);
    // Month() sets tax and NIC for each record, so both have to be cleared to get a month with
    // nothing in it.
    m.TaxDeducted = 0;
    m.EmployeeNIC = 0;
    Put(1, Staff("Able", GetParam()), m);
    ASSERT_TRUE(Run().Printed);
    const auto page = Pages(Canvas)[0];
    using Amounts = std::vector<std::string>;
    // The pairs of numbers are the left and right limits of the additions, year-to-date and
    // deductions boxes, so an amount in a neighbouring box on the same row is not picked up.
    EXPECT_EQ(RowAmounts(page, "Salary", 7, 66), Amounts{});
    EXPECT_EQ(RowAmounts(page, "Pay for NIC this month", 133, 193), Amounts{});
    EXPECT_EQ(RowAmounts(page, "Pay for tax this month", 133, 193), Amounts{});
    EXPECT_EQ(RowAmounts(page, "Employee NIC", 70, 129), Amounts{"0.00"});
    EXPECT_EQ(RowAmounts(page, "Income Tax", 70, 129), Amounts{"0.00"});
}

// Category 7 is not in the list, as a partner's month prints drawings and has no salary line.
INSTANTIATE_TEST_SUITE_P(EveryCategoryWithASalaryLine, ZeroPayMonth, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST_F(PayslipFixture, MessageAndBankNote) {
    Practice.DirectBankPayments = std::string(1, '\xC8');
    Practice.PayslipMessages[8][1] = "Merry Christmas";
    store::EmployeeRecord e = Staff("Able");
    // The bank details flag is part of the employee record and has to be set before Put stores it;
    // changing the local copy later would not reach the run.
    store::SetInUse(e.BankDetailsPresent, true);
    Put(1, e, Month(1, 1000));
    ASSERT_TRUE(Run().Printed);
    const auto page = Pages(Canvas)[0];
    const auto* notice = Find(page, "NOTICE  --");
    ASSERT_TRUE(notice);
    EXPECT_DOUBLE_EQ(notice->Y1, 127);
    EXPECT_DOUBLE_EQ(Find(page, "Merry Christmas")->X1, 24);
    EXPECT_DOUBLE_EQ(Find(page, "(Salary has been paid directly into this employee's bank account)")->Y1, 15);
}

} // namespace

namespace {

TEST_F(PayslipFixture, CancelStopsBeforeTheNextEmployeeAndThrowsTheDocumentAway) {
    Practice.PayslipLayout = 4;
    for (int e = 1; e <= 3; ++e)
        Put(e, Staff("S" + std::to_string(e)), Month(1, 1000));
    CancellingProgress progress;
    progress.After = 4; // on showing, then before and after the first slip, then before the second
    // The fixture's job reports to its own Progress, so a separate job is needed to bring in the
    // one that cancels.
    common::PrintJob job{Canvas, Prompter, NewPracticePrint, progress};
    const auto result = printing::PrintPayslipRun(job, Data, Practice, Tax, 8, PayslipChoice::AllEmployees);
    EXPECT_FALSE(result.Printed);
    // The slip already drawn is still counted although the document is thrown away, so Slips alone
    // does not tell whether anything was printed; Printed does.
    EXPECT_EQ(result.Slips, 1);
    EXPECT_TRUE(Has(Canvas, PrintCall::Kind::AbandonDocument));
    // No back page follows the cancel.
    for (const auto& t : Canvas.CallsOf(PrintCall::Kind::Text))
        EXPECT_FALSE(t.Text == "Ann S1" && t.Font.Size == 12);
    EXPECT_FALSE(progress.Visible);
}

} // namespace

namespace {

// The viewed payslip prints alone: no back page in the layouts that put the label on the back.
TEST_F(PayslipFixture, TheViewedPayslipPrintsNoBackPage) {
    Put(1, Staff("S1"), Month(1, 1000));
    // Printed from the normal run, the single slip takes a front and a back page; with the flag
    // for the viewed payslip only the front remains.
    for (const int layout : {4, 5}) {
        Practice.PayslipLayout = static_cast<std::int16_t>(layout);
        for (const bool fromView : {false, true}) {
            Canvas.ClearCalls();
            const auto r = printing::PrintPayslipRun(Job, Data, Practice, Tax, 8,
                                                     PayslipChoice::SingleEmployee, 1, fromView);
            ASSERT_TRUE(r.Printed);
            EXPECT_EQ(Pages(Canvas).size(), fromView ? 1u : 2u) << layout;
        }
    }
}

// A printer that fails while drawing a slip's header box loses that slip only: the rest of the run
// prints and the document is not thrown away.
TEST_F(PayslipFixture, AHeaderBoxFailureCutsThatSlipAndTheRunGoesOn) {
    // Fails once, on the horizontal line at height 21 in the top slip's header box, and records
    // the other lines as usual. The flag is set before the throw, so a later line at that height
    // is drawn normally.
    class FailingOnFirstHeader : public platform::RecordingCanvas {
      public:
        void DrawLine(double x1, double y1, double x2, double y2) override {
            if (!failed_ && y1 == 21 && y2 == 21) {
                failed_ = true;
                throw std::runtime_error("colour refused");
            }
            RecordingCanvas::DrawLine(x1, y1, x2, y2);
        }

      private:
        bool failed_ = false;
    } canvas;
    Put(1, Staff("Able"), Month(1, 1000));
    Put(2, Staff("Baker"), Month(1, 1000));
    // The job has to be built on the local canvas, since the fixture's job draws on one that does
    // not fail.
    common::PrintJob job{canvas, Prompter, NewPracticePrint, Progress};
    const auto result = printing::PrintPayslipRun(job, Data, Practice, Tax, 8, PayslipChoice::AllEmployees);
    EXPECT_TRUE(result.Printed);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Colour printer not supported.");
    const auto pages = Pages(canvas);
    ASSERT_EQ(pages.size(), 1u);
    // The rest of the first slip is not printed; the second is whole, in the bottom half.
    ASSERT_TRUE(Find(pages[0], "Employee NIC"));
    // The first match already lies below 143.5 and there is no second one, so the top slip stopped
    // before its deductions while the bottom slip has them.
    EXPECT_GT(Find(pages[0], "Employee NIC")->Y1, 143.5);
    EXPECT_FALSE(Find(pages[0], "Employee NIC", 1));
    EXPECT_TRUE(Find(pages[0], "Ann Baker"));
    EXPECT_DOUBLE_EQ(Find(pages[0], "Salary")->Y1, 190);
    EXPECT_FALSE(Has(canvas, PrintCall::Kind::AbandonDocument));
}

// The boxes are spaced by the lines counted from the month's figures.
TEST(PayslipLayout, LinesCountedForTheSpacing) {
    // Tests the counts that choose the spacing, apart from the lines themselves. Several records
    // are changed step by step, so the order of the statements matters: each expected number
    // builds on the fields set before it.
    store::EmployeeRecord employee = Staff("Count");
    store::MonthlyRecord m = Month(1, 1000);
    m.NITableLetter = 1;
    store::TotalsRecord t;
    // No NIC to date under any letter: the "NIC to date" line it prints is not counted.
    t.SSPToDate = 10;
    t.SMPToDate = 10;
    t.SPPToDate = 10;
    t.SAPToDate = 10;
    EXPECT_EQ(printing::YearToDateLineCount(m, t), 9);
    // The list has ten lines against nine counted, the difference being the NIC line without a
    // letter.
    EXPECT_EQ(printing::YearToDateLines(m, t).size(), 10u);
    t.EmployeeNICToDate[0] = 0.004f; // within half a penny of nothing
    EXPECT_EQ(printing::YearToDateLineCount(m, t), 9);
    // An amount of NIC adds one line and the pension another, which takes the count from 9 to 11.
    // Under category 3 the same pension no longer counts and the result is 10.
    t.EmployeeNICToDate[0] = 40;
    t.EmployerPensionToDate = 70; // counted for categories 1 and 2 only
    EXPECT_EQ(printing::YearToDateLineCount(m, t), 11);
    m.PayCategory = 3;
    EXPECT_EQ(printing::YearToDateLineCount(m, t), 10);

    // A registrar's car allowance takes a line in both boxes.
    store::MonthlyRecord reg = Month(4, 2000);
    reg.CarAllowance = 100;
    reg.FixedPensionContribution = 120;
    // The two additions are the salary and the car allowance. The refund set further down adds a
    // third here and takes the tax line from the deductions, 4 to 3.
    EXPECT_EQ(printing::AdditionsLineCount(employee, reg, {}), 2);
    EXPECT_EQ(printing::DeductionsLineCount(reg), 4); // NIC, tax, car allowance, pension
    // A tax refund: one line among the additions, no tax line among the deductions.
    reg.TaxDeducted = -5;
    EXPECT_EQ(printing::AdditionsLineCount(employee, reg, {}), 3);
    EXPECT_EQ(printing::DeductionsLineCount(reg), 3);

    // Several posts shown one by one: each non-zero figure of each post in use.
    store::MonthlyRecord several = Month(2, 800);
    // Five lines are expected: salaries of 800 and 400, the adjustment of 20, the extra payment of
    // -15 and the SSP of 30. The 999 is passed over because its post is not in use.
    employee.ShowPostsSeparately = 1;
    store::SetInUse(several.PostInUse[1], true);
    several.PostSalary[1] = 400;
    several.PostCashAdjustment[1] = 20;
    several.PostSalary[2] = 999;         // post not in use
    several.ExtraPaymentAmount[0] = -15; // non-zero either way
    several.SSPPaid = 30;
    EXPECT_EQ(printing::AdditionsLineCount(employee, several, {}), 5);
    // A partner's month counts no additions, even though Month() marks the first post as in use.
    EXPECT_EQ(printing::AdditionsLineCount(employee, Month(7, 0), {}), 0);
}

TEST_F(PayslipFixture, TheViewedPayslipSaysItPrintsAPayslip) {
    Put(1, Staff("S1"), Month(1, 1000));
    for (const bool fromView : {false, true}) {
        // A new progress object for each pass keeps the caption of the first run from satisfying
        // the check on the second.
        platform::RecordingProgress progress;
        common::PrintJob job{Canvas, Prompter, NewPracticePrint, progress};
        printing::PrintPayslipRun(job, Data, Practice, Tax, 8, PayslipChoice::SingleEmployee, 1, fromView);
        EXPECT_EQ(progress.Caption, fromView ? "Printing a payslip" : "Printing payslips");
        EXPECT_EQ(progress.PageLabel, fromView ? "Now printing a payslip" : "Now printing payslips");
    }
}

} // namespace
