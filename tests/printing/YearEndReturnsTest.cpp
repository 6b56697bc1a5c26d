/*
 * Checks the year-end printing code by running it against temporary data files and a recording
 * canvas, then comparing calculated boxes, printed text with its position, and messages with
 * expected values. The shared fixture opens a data set in its own folder and joins canvas,
 * prompter and print job, so a test writes records or fills totals, runs a calculation or print,
 * and reads back what the canvas or prompter recorded. P35 figures are calculated from stored
 * records, while the P35 page tests feed made-up totals straight to the printer, which keeps
 * arithmetic and layout apart. The P45/P46 checks need no files or canvas, because they look at
 * the decision returned for an option, an employee and the practice settings.
 */
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "PrintJobDefaults.h"
#include "RecordedText.h"
#include "TempFolder.h"
#include "common/NumberText.h"
#include "printing/EfilingReceipt.h"
#include "printing/P35.h"
#include "printing/P38ASummary.h"
#include "printing/P45P46Card.h"
#include "store/RecordFile.h"

using platform::PrintCall;

namespace {

// Member order matters here, since C++ initialises members in the order they are declared. Folder
// must exist before Data opens in its path, and Canvas and Prompter must exist before Job is built
// on them. Destruction runs in reverse, so the folder outlives the data set that uses it.
struct ReturnFixture : ::testing::Test {
    TempFolder Folder;
    store::DataSet Data = OpenDataSet(Folder.Path);
    store::PracticeSettings Practice;
    store::TaxParameters Tax;
    store::EOYDataRecord Eoy;
    platform::RecordingCanvas Canvas;
    platform::ScriptedPrompter Prompter;
    common::PrintJob Job{Canvas, Prompter, NewPracticePrint, Unwatched()};
    // The values are day, month, year, hour and minute. The tests below expect this moment as
    // 05/Apr/2008 (2:07 PM) on the P35 and as 05/04/2008 with 02:07 PM on the P38A.
    printing::PrintMoment Moment{5, 4, 2008, 14, 7};

    ReturnFixture() {
        // These rates drive the expected figures further down: 13 sets the SSP threshold, 4.5 the
        // compensation on SMP, and 75 the incentive in box 26. Changing one here means working out
        // those boxes again.
        Tax.SSPRecoveryPercent = 13;
        Tax.SMPCompensationPercent = 4.5f;
        Tax.IncentivePayment = 75;
        Practice.PensionAgency = 1;
    }

    // Writes an employee and a matching totals record under the same slot, which is how the
    // calculation can pair them. Type 7 marks a partner, whose figures the P35 leaves out; the
    // tests use type 1 for staff who count.
    void Employ(int slot, const std::string& surname, int type, float nic, float tax, float studentLoan = 0) {
        store::EmployeeRecord e;
        store::ClearEmployeeRecord(e);
        store::SetInUse(e.InUse, true);
        e.EmployeeType = static_cast<std::int16_t>(type);
        e.Forename.Set("Ann");
        e.Surname.Set(surname);
        Data.WriteEmployeeRecord(slot, e);
        store::TotalsRecord t = store::BlankTotals();
        store::SetInUse(t.InUse, true);
        // The NIC is split over two letters so that rounding is exercised. For nic 1000.25 the
        // parts are 1000.246 and 0.004, which round to 1000.25 and 0.00, so the sum is still
        // 1000.25. Cutting off the extra digits instead would give 1000.24.
        t.TotalNICToDate[0] = nic - 0.004f; // each letter goes to pence before it is added
        t.TotalNICToDate[3] = 0.004f;
        t.TaxToDate = tax;
        t.StudentLoanToDate = studentLoan;
        Data.WriteEmployeeTotals(slot, 11, t); // the latest totals at or before March
    }
    // Writes one month's record for a slot. The month's NIC matters as well as the payments,
    // because SSP recovery is measured against a percentage of it.
    void Month(int slot, int period, float ssp, float nic, float smp = 0) {
        store::MonthlyRecord m = store::BlankMonthly();
        store::SetInUse(m.InUse, true);
        m.PayCategory = 1;
        m.SSPPaid = ssp;
        m.TotalNIC = nic;
        m.SMPPaid = smp;
        Data.WriteMonthlyRecord(slot, period, m);
    }
};

// ---- the P35 figures ----

TEST_F(ReturnFixture, P35BoxesFromTheTotalsAndMonthlyRecords) {
    Employ(1, "Able", 1, 1000.25f, 2000.10f, 300);
    Employ(2, "Partner", 7, 999, 999, 999); // partners are not on the return
    Employ(3, "Cole", 1, 500, -20.5f, 0);
    Month(1, 5, 300, 200); // SSP above 13% of the month's NIC: 274 recovered
    Month(3, 5, 0, 0);
    Month(3, 1, 0, 100, 500);
    Month(3, 2, 0, 100, 500);
    Month(2, 1, 0, 0, 9999); // a partner's month counts for nothing
    Eoy.TaxRefundAdvance = 10;
    Eoy.StatutoryPayFunding = 100;
    Eoy.TotalPaidToHMRC = 3000;
    Eoy.IncentiveOption = 2;

    // Both settings run on the same data set, and the first pass has already written SSP recovered
    // back to it. The second pass must still reach 274, so the recalculation may not build on the
    // stored figure.
    for (int relief : {0, 1}) {
        Practice.SmallEmployersRelief = static_cast<std::int16_t>(relief);
        const printing::P35Totals t = printing::CalculateP35Totals(Data, Practice, Tax, Eoy);
        const auto& b = t.Boxes;
        EXPECT_EQ(t.P14Count, 2);
        // This stops the test if the row count is wrong, as Rows[1] is read next. Cole sits in
        // slot 3 but is the second row because the partner in slot 2 is skipped.
        ASSERT_EQ(t.Rows.size(), 2u);
        EXPECT_EQ(t.Rows[1].Name, "Ann Cole");
        // 1000.25 for Able plus 500 for Cole; the partner's 999 is left out.
        EXPECT_NEAR(b[1], 1500.25, 1e-9);
        EXPECT_NEAR(b[2], 0, 1e-9);
        EXPECT_NEAR(b[3], 1500.25, 1e-9);
        // Cole's tax is a refund, so it lowers the total: 2000.10 - 20.50 = 1979.60.
        EXPECT_NEAR(b[4], 1979.60, 1e-9);
        EXPECT_NEAR(b[6], 1979.60, 1e-9);
        EXPECT_NEAR(b[7], 10, 1e-9);
        // From here the boxes build on each other: 1979.60 + 10 refund advance = 1989.60 in box 8,
        // plus 1500.25 NIC = 3489.85 in box 9, plus 300 student loan = 3789.85 in box 11.
        EXPECT_NEAR(b[8], 1989.60, 1e-9);
        EXPECT_NEAR(b[9], 3489.85, 1e-9);
        EXPECT_NEAR(b[10], 300, 1e-9);
        EXPECT_NEAR(b[11], 3789.85, 1e-9);
        // The threshold is 13% of the month's NIC of 200, which is 26, and 300 - 26 = 274 is
        // recovered.
        EXPECT_NEAR(b[12], 274, 1e-9);
        // Without small employers' relief (setting 1): 92 % and no compensation; with it, all of the SMP
        // and 4.5 % of each month's payment raised to the penny.
        EXPECT_NEAR(b[13], relief == 1 ? 920 : 1000, 1e-9);
        // 4.5% of 500 is 22.50, and Cole has two such months, which makes 45.
        EXPECT_NEAR(b[14], relief == 1 ? 0 : 45, 1e-9);
        EXPECT_NEAR(b[15], 0, 1e-9);
        EXPECT_NEAR(b[16], 0, 1e-9);
        // Box 19 adds up the recovered amounts: 274 + 920 = 1194 with setting 1, and 274 + 1000 +
        // 45 = 1319 with setting 0. Less the funding of 100, box 21 is 1094 or 1219, and that
        // amount is taken off box 11 to give 2695.85 or 2570.85 in box 22.
        const double b19 = 274 + (relief == 1 ? 920 : 1045);
        EXPECT_NEAR(b[19], b19, 1e-9);
        EXPECT_NEAR(b[20], 100, 1e-9);
        EXPECT_NEAR(b[21], b19 - 100, 1e-9);
        EXPECT_NEAR(b[22], 3789.85 - (b19 - 100), 1e-9);
        EXPECT_NEAR(b[24], b[22], 1e-9);
        EXPECT_NEAR(b[25], 3000, 1e-9);
        EXPECT_NEAR(b[26], 75, 1e-9);
        // 3075 is the 3000 already paid plus the 75 incentive. The result is negative in both
        // passes, -379.15 with setting 1 and -504.15 with setting 0, so this box is not held at
        // zero as the statutory boxes are.
        EXPECT_NEAR(b[27], b[24] - 3075, 1e-9);
    }
    // The refresh wrote the month's SSP recovered, the one figure the return may rewrite.
    EXPECT_NEAR(Data.ReadMonthlyRecord(1, 5).SSPRecovered, 274, 1e-3);
}

// A negative SMP payment of -50 and negative funding of -5 must each come out as zero, not as a
// negative box that would raise the amount due.
TEST_F(ReturnFixture, P35NegativeStatutoryBoxesAndFundingAreZero) {
    Employ(1, "Able", 1, 10, 10);
    Month(1, 1, 0, 100, -50);
    Eoy.StatutoryPayFunding = -5;
    Eoy.IncentiveOption = 3;
    const auto t = printing::CalculateP35Totals(Data, Practice, Tax, Eoy);
    EXPECT_EQ(t.Boxes[13], 0);
    EXPECT_EQ(t.Boxes[14], 0);
    EXPECT_EQ(t.Boxes[20], 0);
    EXPECT_EQ(t.Boxes[26], 0);
}

// Only an incentive taken off a monthly payment counts as received in the year; one not yet claimed
// (answer 4) is credited after the return and stays out of boxes 26 and 27.
TEST_F(ReturnFixture, P35IncentiveBoxByAnswer) {
    Employ(1, "Able", 1, 10, 10);
    Eoy.TotalPaidToHMRC = 5;
    const std::pair<int, double> answers[] = {{0, 0}, {1, 0}, {2, 75}, {3, 0}, {4, 0}};
    for (const auto& [answer, box26] : answers) {
        Eoy.IncentiveOption = answer;
        const auto t = printing::CalculateP35Totals(Data, Practice, Tax, Eoy);
        EXPECT_NEAR(t.Boxes[26], box26, 1e-9) << answer;
        // The incentive has to reach box 27 as well as box 26: answer 2 takes off 5 + 75 = 80, and
        // the other answers take off just the 5 paid.
        EXPECT_NEAR(t.Boxes[27], t.Boxes[24] - 5 - box26, 1e-9) << answer;
    }
}

// Amounts carry a space after the decimal point, which sets the pence apart from the pounds. The
// sheet pairs sit on the edges: rows 1 to 10 belong to the summary, sheet 0, and each later sheet
// takes 25, so 35 is the last row of sheet 1 and 36 the first of sheet 2.
TEST(P35Layout, AmountTextAndSheets) {
    EXPECT_EQ(printing::P35AmountText(1234.5), "1234. 50");
    EXPECT_EQ(printing::P35AmountText(-5.5), "-5. 50");
    EXPECT_EQ(printing::P35AmountText(0), "0. 00");
    const std::pair<int, int> sheets[] = {{1, 0},  {10, 0},  {11, 1},  {35, 1},
                                          {36, 2}, {110, 4}, {111, 5}, {120, 5}};
    for (const auto& [k, sheet] : sheets)
        EXPECT_EQ(printing::P35SheetOf(k), sheet) << k;
}

// Builds totals without any stored records. Row k has NIC 100 + k and tax 10 * k, so a row printed
// in the wrong place shows up as a wrong amount. With 11 employees, sheet 1 holds just row 11 and
// its totals are 111 and 110.
printing::P35Totals Listing(int employees) {
    printing::P35Totals t;
    for (int k = 1; k <= employees; ++k) {
        t.Rows.push_back({"Person " + std::to_string(k), 100.0 + k, 10.0 * k});
        const auto s = static_cast<std::size_t>(printing::P35SheetOf(k));
        t.SheetNICs[s] += 100.0 + k;
        t.SheetTax[s] += 10.0 * k;
    }
    t.P14Count = employees;
    return t;
}

struct SheetCase {
    int Employees;
    int Documents;
    int RowsOnLastSheet; // 0 when there is no continuation sheet
};
class P35Sheets : public ReturnFixture, public ::testing::WithParamInterface<SheetCase> {};

// Checks that the page count equals the number of ended documents, then walks the rows. Page d in
// the recording is also sheet d, because the summary comes first as sheet 0, and that is why d can
// index the sheet totals directly.
TEST_P(P35Sheets, EachSheetIsADocumentWithItsOwnTotals) {
    const SheetCase c = GetParam();
    const printing::P35Totals totals = Listing(c.Employees);
    ASSERT_TRUE(printing::PrintP35Summary(Job, printing::P35Mode::PaperWorksheet, totals, Eoy, Practice, Tax,
                                          Moment));
    const auto pages = PagesOf(Canvas);
    ASSERT_EQ(static_cast<int>(pages.size()), c.Documents);
    EXPECT_EQ(static_cast<int>(Canvas.CallsOf(PrintCall::Kind::EndDocument).size()), c.Documents);
    const auto& summary = pages.front().Texts;
    for (int k = 1; k <= std::min(c.Employees, 10); ++k) {
        // Summary rows start at 35 and are 3.9 apart, with the amounts half a unit lower than the
        // name. Row 10 therefore has its name at 35 + 9 * 3.9 = 70.1.
        const double y = 35 + (k - 1) * 3.9;
        EXPECT_EQ(TextAtOr(summary, 17, y), "Person " + std::to_string(k));
        EXPECT_EQ(TextEndingAtOr(summary, 95, y + 0.5), printing::P35AmountText(100.0 + k));
        EXPECT_EQ(TextEndingAtOr(summary, 147, y + 0.5), printing::P35AmountText(10.0 * k));
    }
    // This is where a continuation sheet prints its NIC total, so the summary page must have
    // nothing there.
    EXPECT_FALSE(TextEndingAt(summary, 108, 250));
    for (std::size_t d = 1; d < pages.size(); ++d) {
        const auto& t = pages[d].Texts;
        EXPECT_TRUE(HasText(t, "Continuation sheet - MUST be copied to the official continuation sheet"));
        // The summary takes rows 1 to 10, so sheet 1 starts at 11, sheet 2 at 36 and sheet 5 at
        // 111.
        const int first = 11 + 25 * static_cast<int>(d - 1);
        EXPECT_EQ(TextAtOr(t, 20, 45.5), "Person " + std::to_string(first));
        EXPECT_EQ(TextEndingAtOr(t, 108, 250), printing::P35AmountText(totals.SheetNICs[d]));
        EXPECT_EQ(TextEndingAtOr(t, 141, 250), printing::P35AmountText(totals.SheetTax[d]));
        const int rows = d + 1 == pages.size() ? c.RowsOnLastSheet : 25;
        // A full sheet of 25 rows ends at 45.5 + 24 * 8.16 = 241.34. The position one step lower
        // must be empty, which proves that no further row was printed.
        const double lastY = 45.5 + (rows - 1) * 8.16;
        EXPECT_EQ(TextAtOr(t, 20, lastY), "Person " + std::to_string(first + rows - 1));
        EXPECT_FALSE(TextAt(t, 20, lastY + 8.16));
    }
}

// The counts lie on both sides of each change: 10 still fits the summary, 11 opens a sheet, 35
// fills it and 36 opens another. With 120, the 110 rows after the summary fill four sheets and
// leave 10 on the fifth. An empty listing still prints the summary.
INSTANTIATE_TEST_SUITE_P(Listings, P35Sheets,
                         ::testing::Values(SheetCase{0, 1, 0}, SheetCase{10, 1, 0}, SheetCase{11, 2, 1},
                                           SheetCase{35, 2, 25}, SheetCase{36, 3, 1}, SheetCase{120, 6, 10}));

TEST_F(ReturnFixture, P35SummaryPageTextsFollowTheModeRatesAndAnswers) {
    printing::P35Totals totals = Listing(1);
    totals.Boxes[27] = -5.5;
    totals.Boxes[9] = 1234.5;
    Eoy.IncentiveOption = 2;
    // Month 1 is printed as April, since the months count from the start of the tax year.
    Practice.IncentiveMonth = 1;
    ASSERT_TRUE(printing::PrintP35Summary(Job, printing::P35Mode::SentByInternet, totals, Eoy, Practice, Tax,
                                          Moment));
    auto t = PagesOf(Canvas).at(0).Texts;
    EXPECT_EQ(TextAtOr(t, 11, 8),
              "Summary of P35 details sent to IR via Internet - printed on 05/Apr/2008 (2:07 PM)");
    EXPECT_EQ(TextEndingAtOr(t, 119, 242.5), "-5. 50");
    EXPECT_EQ(TextEndingAtOr(t, 119, 125.5), "1234. 50");
    EXPECT_EQ(TextEndingAtOr(t, 95, 79.5), "0. 00"); // box 1
    EXPECT_EQ(TextAtOr(t, 156, 147.5), "greater than 13% of total NI.  The ");
    EXPECT_EQ(TextAtOr(t, 156, 195), "payment in April.");
    EXPECT_EQ(TextAtOr(t, 156, 231), "payment method (by 19th April 2008).");
    EXPECT_EQ(TextAtOr(t, 25, 250),
              "If you have employees in the NHS pension scheme your ECON number is E3900000M  "
              "(This was transmitted with your P35).");
    EXPECT_EQ(FindText(t, "Part 1   Summary of employees")->Fore, platform::PrintColours::White);
    EXPECT_EQ(FindText(t, "27")->Fore, platform::PrintColours::White);

    // The recording is emptied before each new print; otherwise page 0 would still be the earlier
    // one. The variable t is a copy, so it must be filled again too.
    Canvas.ClearCalls();
    // With shading off no solid box may be drawn, so the headings have to turn from white to black
    // or they would not show on the paper.
    Job.PrintShading = 0;
    Eoy.IncentiveOption = 4;
    Practice.PensionAgency = 9;
    Tax.SSPRecoveryPercent = 12.5f;
    printing::PrintP35Summary(Job, printing::P35Mode::PaperWorksheet, totals, Eoy, Practice, Tax, Moment);
    t = PagesOf(Canvas).at(0).Texts;
    EXPECT_EQ(TextAtOr(t, 11, 8),
              "P35 - this sheet cannot be submitted to HMRC - copy the figures to the official P35");
    // The literal is split after the pound sign on purpose. A hex escape takes in every hex digit
    // that follows, so joining it to 75 would make one escape of A375 instead of the sign and the
    // number.
    EXPECT_EQ(TextAtOr(t, 156, 197.5), "\xA3"
                                       "75 - you can ask for a cheque at any");
    EXPECT_EQ(TextAtOr(t, 156, 147.5), "greater than 12.5% of total NI.  The ");
    EXPECT_EQ(TextAtOr(t, 25, 250), "If you have employees in the NHS pension scheme your ECON number is   "
                                    "(This should be added to part 4, "
                                    "page 4).");
    EXPECT_EQ(FindText(t, "Part 1   Summary of employees")->Fore, platform::PrintColours::Black);
    EXPECT_EQ(FindText(t, "27")->Fore, platform::PrintColours::Black);
    for (const auto& b : Canvas.CallsOf(PrintCall::Kind::Box))
        EXPECT_NE(b.Filling, platform::FillStyle::Solid);

    Canvas.ClearCalls();
    Eoy.IncentiveOption = 0;
    printing::PrintP35Summary(Job, printing::P35Mode::PaperWorksheet, totals, Eoy, Practice, Tax, Moment);
    EXPECT_FALSE(TextAt(PagesOf(Canvas).at(0).Texts, 156, 190));
}

// Twelve employees would need two documents, but the refusal of colour ends the print with a false
// result before any text is drawn.
TEST_F(ReturnFixture, P35StopsWhenThePrinterRefusesASheet) {
    Canvas.RefuseColour = true;
    Job.PrintInColour = 1;
    EXPECT_FALSE(printing::PrintP35Summary(Job, printing::P35Mode::PaperWorksheet, Listing(12), Eoy, Practice,
                                           Tax, Moment));
    EXPECT_TRUE(Canvas.CallsOf(PrintCall::Kind::Text).empty());
}

// ---- the e-filing receipt ----

TEST_F(ReturnFixture, ReceiptIsRefusedWithoutATransmission) {
    // An empty record must be refused before the canvas is touched, so no call at all may be
    // recorded, and the user gets exactly one message.
    printing::TransmissionRecord none;
    EXPECT_FALSE(printing::PrintEfilingReceipt(Job, 1, Practice, none));
    EXPECT_TRUE(Canvas.Calls().empty());
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "No transmission to HMRC");
    // Started but never acknowledged: still nothing to give a receipt for.
    printing::TransmissionRecord unacknowledged;
    unacknowledged.Log[0] = "Transmission started on Apr 5 2008 at 02:07 PM";
    EXPECT_TRUE(printing::ReceiptProblem(unacknowledged));
}

TEST_F(ReturnFixture, ReceiptOfEachKind) {
    Practice.PracticeName = "Riverside Surgery";
    Practice.GatewayUserID = "GW123";
    // A single blank counts as not filled in, and the receipt shows empty text beside the label.
    Practice.ContactEmail = " ";
    printing::TransmissionRecord sent{"ABCDEF0123",
                                      {"Transmission started on Apr 5 2008 at 02:07 PM",
                                       "Gateway acknowledged 2008-04-05", "",
                                       "Link to Gateway ran out of time after 60 minutes."}};
    // Colour is switched on to show that the receipt changes the caller's job: the setting is 0
    // after printing, and a later print with the same Job starts from that value.
    Job.PrintInColour = 1;
    ASSERT_TRUE(printing::PrintEfilingReceipt(Job, 1, Practice, sent));
    EXPECT_EQ(Job.PrintInColour, 0);
    EXPECT_EQ(Canvas.ColourMode(), 1);
    auto t = PagesOf(Canvas).at(0).Texts;
    EXPECT_EQ(TextAtOr(t, 10, 20), "Transmission of End-of-Year P14 / P35 to HMRC - year 2007-2008.");
    EXPECT_EQ(TextAtOr(t, 10, 55),
              "of the P35 which was sent in the transmission.  These sheets should be retained as a "
              "receipt of the Internet");
    EXPECT_EQ(TextAtOr(t, 65, 75), "Riverside Surgery");
    EXPECT_EQ(TextEndingAtOr(t, 60, 115), "Practice contact e-mail:");
    EXPECT_EQ(TextAtOr(t, 65, 115), "");
    EXPECT_EQ(TextAtOr(t, 65, 175), "ABCDEF0123");
    EXPECT_EQ(TextAtOr(t, 65, 210), "Link to Gateway ran out of time after 60 minutes.");
    EXPECT_EQ(TextEndingAtOr(t, 60, 200), "Conversation with HMRC conputer:"); // the form's own spelling
    EXPECT_TRUE(TextAt(t, 10, 20)->Font.Underline);

    Canvas.ClearCalls();
    // The second argument picks the wording: 1 gives the P14 / P35 text and 2 the P38A text, here
    // with the same transmission record.
    printing::PrintEfilingReceipt(Job, 2, Practice, sent);
    t = PagesOf(Canvas).at(0).Texts;
    EXPECT_EQ(TextAtOr(t, 10, 20), "Transmission of P38A forms to the HMRC - year 2007-2008.");
    EXPECT_EQ(TextAtOr(t, 10, 55),
              "details of employees who were included on the P38A.These sheets should be retained as a "
              "receipt of the Internet");
    EXPECT_EQ(TextAtOr(t, 10, 60), "transmission of the P38A to HMRC.");
}

// ---- the P38A summary ----

struct P38ACase {
    int Entries;
    int Pages;
};
class P38APages : public ReturnFixture, public ::testing::WithParamInterface<P38ACase> {};

// Each count is printed from a list in memory. The pay of 100.5 * i and the number used as surname
// tie each printed line to its entry, so a line on the wrong page or row fails.
TEST_P(P38APages, TenEntriesAPage) {
    const auto [count, pageCount] = GetParam();
    std::vector<store::P38AEmployeeRecord> entries;
    for (int i = 1; i <= count; ++i) {
        store::P38AEmployeeRecord r;
        store::SetInUse(r.InUse, true);
        r.Forenames.Set("Cleaner");
        r.Surname.Set(std::to_string(i));
        r.Address1.Set("1 Lane");
        r.Postcode.Set("LS1 1AA");
        r.Section.Set("A");
        r.Pay = 100.5 * i;
        entries.push_back(r);
    }
    ASSERT_TRUE(printing::PrintP38ASummary(Job, entries, Moment));
    EXPECT_EQ(Canvas.PageOrientation(), platform::Orientation::Landscape);
    const auto pages = PagesOf(Canvas);
    ASSERT_EQ(static_cast<int>(pages.size()), pageCount);
    EXPECT_EQ(TextAtOr(pages[0].Texts, 10, 12), "Summary of employee details on P38A (end-of-year 2007-8)");
    // The page number with its total is expected only when there is a second page. The fixed 2
    // holds because the counts used stop at 20.
    EXPECT_EQ(HasText(pages[0].Texts, "Page 1 (of 2)"), count > 10);
    EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 260, 12), "Printed on 05/04/2008");
    EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 250, 17), "02:07 PM");
    for (int i = 1; i <= count; ++i) {
        // Entry 10 gives index 0 and entry 11 gives index 1. Within a page the row restarts at 43
        // and moves down 14 for each entry, so entry 11 is at 43 again and entry 10 at 169.
        const auto& page = pages[static_cast<std::size_t>((i - 1) / 10)];
        const double top = 43 + ((i - 1) % 10) * 14;
        EXPECT_EQ(TextEndingAtOr(page.Texts, 259, top + 2), common::FormatAmountText(100.5 * i));
        EXPECT_EQ(TextAtOr(page.Texts, 72, top + 10), "LS1 1AA");
        EXPECT_TRUE(HasText(page.Texts, "Cleaner " + std::to_string(i)));
    }
    if (count > 10) {
        EXPECT_TRUE(HasText(pages[1].Texts, "Page 2"));
    }
    // A full page must still be closed by a line under its last entry, at 43 + 10 * 14 = 183,
    // across the full width from 10 to 260.
    if (count == 10) {
        bool bottom = false;
        for (const auto& l : pages[0].Lines)
            bottom |= l.Y1 == 183 && l.Y2 == 183 && l.X1 == 10 && l.X2 == 260;
        EXPECT_TRUE(bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, P38APages,
                         ::testing::Values(P38ACase{0, 1}, P38ACase{10, 1}, P38ACase{11, 2},
                                           P38ACase{20, 2}));

// Record 3 is written but not marked in use, and the reader takes that as the end of the list.
// Entry 4 is therefore left out although it is in use. The leading space in the expected text
// comes from joining an empty forename to the surname.
TEST_F(ReturnFixture, P38AFromTheFileStopsAtAGap) {
    store::RecordFile f = Data.Records("EOYP38AData.p07", store::P38AEmployeeRecordLength);
    for (int n = 1; n <= 4; ++n) {
        store::P38AEmployeeRecord r;
        store::SetInUse(r.InUse, n != 3);
        r.Surname.Set("Entry" + std::to_string(n));
        f.Write(n, r);
    }
    ASSERT_TRUE(printing::PrintP38ASummary(Job, Data, Moment));
    const auto t = PagesOf(Canvas).at(0).Texts;
    EXPECT_TRUE(HasText(t, " Entry2"));
    EXPECT_FALSE(HasText(t, " Entry4"));
}

// ---- the P45/P46 card ----

using printing::P45P46Option;
using printing::P45P46Screen;

// One row of the decision table: what the user picked, which details are present, and either the
// title of the refusal or the screen to open.
struct CardCase {
    // Used as the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores, as GoogleTest requires.
    const char* Name;
    P45P46Option Option;
    bool Chosen;
    bool LeavingDate;
    bool Address;
    bool BirthDate;
    bool Gateway;
    const char* Title; // empty: opens the screen
    P45P46Screen Screen;
};

class P45P46Checks : public ::testing::TestWithParam<CardCase> {};

TEST_P(P45P46Checks, RefusalsAndHandOver) {
    const CardCase& c = GetParam();
    store::EmployeeRecord e;
    store::ClearEmployeeRecord(e);
    e.Forename.Set("Ann");
    e.Surname.Set("Baker");
    if (c.LeavingDate) e.LeavingDate.Set("30/09/2007");
    if (c.Address) e.Address1.Set("1 Lane");
    if (c.BirthDate) e.DateOfBirth.Set("01/01/1980");
    store::PracticeSettings practice;
    practice.GatewayUserID = "GW123";
    // The user ID is always set in these cases, so a blank password alone must be enough to count
    // as missing Gateway details.
    practice.GatewayPassword = c.Gateway ? "secret" : " ";
    // A null employee stands for no choice made, and the check must answer it with a message
    // rather than read from it.
    const auto d = printing::CheckP45P46(c.Option, c.Chosen ? &e : nullptr, practice);
    if (std::string(c.Title).empty()) {
        EXPECT_FALSE(d.Message) << d.Message->Title;
        EXPECT_EQ(d.Screen, c.Screen);
        // Starting the P46 wizard asks for the earlier answers to be cleared; the other screens
        // must leave them alone.
        EXPECT_EQ(d.ClearP46Answers, c.Screen == P45P46Screen::Wizard_P46_1);
    } else {
        ASSERT_TRUE(d.Message);
        EXPECT_EQ(d.Message->Title, c.Title);
        EXPECT_EQ(d.Screen, P45P46Screen::None);
    }
}

// The cases also fix which details matter for which option. Printing a P45 needs a leaving date
// but no Gateway details, sending one needs both, and a P46 needs address, birth date and Gateway
// but no leaving date. Part 3 opens its wizard without address, birth date or leaving date. Where
// address and birth date are both missing, the address is reported first.
INSTANTIATE_TEST_SUITE_P(
    Cases, P45P46Checks,
    ::testing::Values(CardCase{"NoOption", P45P46Option::None, true, true, true, true, true, "Error",
                               P45P46Screen::None},
                      CardCase{"NoEmployee", P45P46Option::PrintP45, false, true, true, true, true, "Error",
                               P45P46Screen::None},
                      CardCase{"PrintP45", P45P46Option::PrintP45, true, true, false, false, false, "",
                               P45P46Screen::PrintOutput_P45Frm},
                      CardCase{"PrintP45NoLeavingDate", P45P46Option::PrintP45, true, false, true, true, true,
                               "Error - no leaving date", P45P46Screen::None},
                      CardCase{"TransmitP45NoGateway", P45P46Option::TransmitP45, true, true, true, true,
                               false, "Password and/or User ID not present", P45P46Screen::None},
                      CardCase{"TransmitP45NoLeavingDate", P45P46Option::TransmitP45, true, false, true, true,
                               true, "Error - no leaving date", P45P46Screen::None},
                      CardCase{"TransmitP45", P45P46Option::TransmitP45, true, true, true, true, true, "",
                               P45P46Screen::Wizard_P45Part1_1},
                      CardCase{"P46NoAddressNorBirthDate", P45P46Option::TransmitP46, true, false, false,
                               false, true, "No employee address.", P45P46Screen::None},
                      CardCase{"P46NoBirthDate", P45P46Option::TransmitP46, true, false, true, false, true,
                               "No employee date of birth.", P45P46Screen::None},
                      CardCase{"P46", P45P46Option::TransmitP46, true, false, true, true, true, "",
                               P45P46Screen::Wizard_P46_1},
                      CardCase{"P46NoGateway", P45P46Option::TransmitP46, true, false, true, true, false,
                               "Password and/or User ID not present", P45P46Screen::None},
                      CardCase{"Part3WithoutStartDate", P45P46Option::TransmitP45Part3, true, false, false,
                               false, true, "", P45P46Screen::Wizard_P45Part3_1}),
    [](const auto& info) { return std::string(info.param.Name); });

// The first call lacks both the Gateway details and an address, and the Gateway message wins, so
// that check comes first. Once the details are filled in, the same employee is refused for the
// missing address.
TEST(P45P46Card, MessagesNameTheFormAndTheEmployee) {
    store::EmployeeRecord e;
    store::ClearEmployeeRecord(e);
    e.Forename.Set("Ann");
    e.Surname.Set("Baker");
    store::PracticeSettings practice;
    auto d = printing::CheckP45P46(P45P46Option::TransmitP46, &e, practice);
    ASSERT_TRUE(d.Message);
    // Calling rfind with position 0 can match only at the very start, so a result of 0 means that
    // the message begins with this text, whatever follows it.
    EXPECT_EQ(
        d.Message->Text.rfind(
            "You must register with the Government Gateway before you can submit P46s electronically.", 0),
        0u);
    practice.GatewayUserID = "GW";
    practice.GatewayPassword = "pw";
    d = printing::CheckP45P46(P45P46Option::TransmitP46, &e, practice);
    EXPECT_EQ(d.Message->Text.rfind("You have not entered an address for Ann Baker.\n\n", 0), 0u);
    EXPECT_EQ(d.Message->Icon, platform::Icon::Error);
    EXPECT_EQ(printing::ChooseEmployeeCaption(P45P46Option::TransmitP45),
              "Choose employee - the employee must have a leaving date.");
    EXPECT_EQ(printing::ChooseEmployeeCaption(P45P46Option::TransmitP45Part3),
              "Choose employee - the employee must have a start date.");
}

} // namespace
