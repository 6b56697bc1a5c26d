/*
 * Prints the year-end forms on a recording canvas and reads the drawn texts back by their position
 * in millimetres. One sample employee, one set of year totals and one practice feed most tests; a
 * test changes the fields it is about, prints, splits the recorded calls into pages and looks
 * texts up by left or right edge. The positions are written out as numbers, so moving a field on a
 * form means changing them here. Two tests run the whole P14 job over a data set on disk instead.
 * A P14 leaves the document open for the run to end, whereas the P60s end their own.
 */
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "PrintJobDefaults.h"
#include "RecordedText.h"
#include "SSPMonths.h"
#include "TempFolder.h"
#include "common/Rounding.h"
#include "printing/P14.h"
#include "printing/P60.h"
#include "printing/YearEndFigures.h"

using platform::PrintCall;

namespace {

// Millimetres in a point, about 0.353. At half an em a character, one character of 12 pt text is
// 0.5 * 12 * Pt, about 2.117 mm wide.
constexpr double Pt = 25.4 / 72.0;
// Where a text that fills a field as wide as `sample` from x ends, in the recording canvas's measure.
double FieldEnd(double x, const std::string& sample, double size) {
    // Example: "XXXXX" at 10 pt from 28 is 5 * 0.5 * 10 * Pt = 8.82 mm wide, so a figure
    // right-aligned in that field ends at 36.82 whatever its own length.
    return x + static_cast<double>(sample.size()) * 0.5 * size * Pt;
}

// Places of the NI letters in the arrays of the totals. X sits at 10, not at its place in the
// alphabet, so an index can't be worked out from the character.
enum Letter { A = 0, B = 1, C = 2, D = 3, E = 4, G = 6, X = 10 };

// No leaving date is set, and the P14 test relies on that. The previous pay and tax, 3000.50 and
// 400.25, are added to this year's figures in the expected totals, so changing them changes
// several tests.
store::EmployeeRecord YearEndEmployee() {
    store::EmployeeRecord e;
    store::SetInUse(e.InUse, true);
    e.EmployeeType = 1;
    e.Forename.Set("Ann");
    e.Surname.Set("Baker");
    e.NINumber.Set("AB123456C");
    e.DateOfBirth.Set("01/02/1970");
    e.Sex = 0;
    e.Address1.Set("1 High Street");
    e.Address2.Set("Hill Top");
    e.Address3.Set("Leeds");
    e.PostCode.Set("LS1 1AA");
    e.DateStarted.Set("01/06/2007");
    e.TaxCode.Set("522L");
    e.Week1Month1 = 1;
    e.PreviousEmploymentPay = 3000.50f;
    e.PreviousEmploymentTax = 400.25f;
    e.StakeholderSCON.Set("S1234567A");
    return e;
}

// Each letter stands for a different case. A has every figure, G has earnings at the lower limit
// and brings in the scheme number, and D has none at that limit. Several amounts carry pence, such
// as 701.6 and 9000.9, to show that whole-pound fields cut down and do not round up.
store::TotalsRecord Totals() {
    store::TotalsRecord t = store::BlankTotals();
    store::SetInUse(t.InUse, true);
    t.TaxablePayToDate = 15000.25;
    t.TaxToDate = 2100.40f;
    t.EarningsAtLELToDate[A] = 4524;
    t.EarningsLELtoETToDate[A] = 701.6f;
    t.EarningsETtoUELToDate[A] = 9000.9f;
    t.TotalNICToDate[A] = 1900.5f;
    t.EmployeeNICToDate[A] = 990.25f;
    t.EarningsLELtoETToDate[D] = 10; // no earnings at the limit: a P60 letter, not a P14 one
    t.EmployeeNICToDate[D] = 1.1f;
    t.EarningsAtLELToDate[G] = 400;
    t.EarningsLELtoETToDate[G] = 20;
    t.TotalNICToDate[G] = 55;
    t.EmployeeNICToDate[G] = 25;
    // Differs on purpose from the SSP handed to the P14, so a form that printed the year's figure
    // would be caught.
    t.SSPToDate = 250.40f;
    t.SMPToDate = 1200;
    // Prints as 123 on the P60 and 123.00 on the P14: the pence are dropped, not rounded.
    t.StudentLoanToDate = 123.9f;
    // The P60 shows this and the extra pension as one figure: 500.10 + 20 = 520.10.
    t.EmployeePensionToDate = 500.10f;
    t.ExtraPensionToDate = 20;
    return t;
}

store::PracticeSettings YearEndPractice() {
    store::PracticeSettings p;
    p.PracticeName = "Riverside Surgery";
    p.PracticeAddress1 = "2 Mill Lane";
    p.PracticePostcode = "LS2 2BB";
    p.TaxOfficeName = "Leeds 1";
    p.TaxOfficeNumber = "123";
    p.EmployerPAYEReference = "AB456";
    return p;
}

// Each test gets its own copies of the practice, employee and totals, so it can change them freely
// before printing.
struct FormFixture : ::testing::Test {
    platform::RecordingCanvas Canvas;
    platform::ScriptedPrompter Prompter;
    // Must stay below Canvas and Prompter, which have to be constructed before they are handed to
    // the job.
    common::PrintJob Job{Canvas, Prompter, NewPracticePrint, Unwatched()};
    store::PracticeSettings Practice = ::YearEndPractice();
    store::EmployeeRecord Person = YearEndEmployee();
    store::TotalsRecord Year = Totals();
};

// ---- the shared figures ----

struct LinesCase {
    const char* Name;
    // Floats, so the amounts reach the code with the noise of a float: 1234.1f is really about
    // 1234.09998.
    float PreviousPay, PreviousTax;
    double Pay;
    float Tax;
    // The expected sums of both employments, rounded to pence.
    double TotalPay, TotalTax;
};

class YearEndLinesTable : public ::testing::TestWithParam<LinesCase> {};

// Covers the three lines of pay and tax that the forms share: previous employment, this employment
// and their total.
TEST_P(YearEndLinesTable, TotalAddsBothEmploymentsInPence) {
    const LinesCase& c = GetParam();
    store::EmployeeRecord e;
    e.PreviousEmploymentPay = c.PreviousPay;
    e.PreviousEmploymentTax = c.PreviousTax;
    store::TotalsRecord t = store::BlankTotals();
    t.TaxablePayToDate = c.Pay;
    t.TaxToDate = c.Tax;
    const auto lines = printing::YearEndLines(e, t);
    EXPECT_DOUBLE_EQ(lines.Previous.Pay, c.PreviousPay == 0 ? 0 : common::DecimalOf(c.PreviousPay));
    // This employment's pay is passed on unrounded: the refund case keeps 4000.004 here, while its
    // total is rounded to 9000.00.
    EXPECT_DOUBLE_EQ(lines.ThisEmployment.Pay, c.Pay);
    // The tolerance is far below the noise of a float. Adding 1234.1f and 0.2 as they are held
    // gives about 1234.29998, which would fail against 1234.3, so the total has to be brought to
    // whole pence.
    EXPECT_NEAR(lines.Total.Pay, c.TotalPay, 1e-9);
    EXPECT_NEAR(lines.Total.Tax, c.TotalTax, 1e-9);
}

// In the refund case the year's tax is negative and reduces the total: 900 - 150.50 = 749.50. The
// case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, YearEndLinesTable,
    ::testing::Values(LinesCase{"NoPreviousEmployment", 0, 0, 18000, 2500.4f, 18000, 2500.4},
                      LinesCase{"WithP45", 3000.5f, 400.25f, 15000.25, 2100.4f, 18000.75, 2500.65},
                      // A float previous pay (0.1 held as 0.100000001) still adds to whole pence.
                      LinesCase{"FloatPence", 1234.1f, 0.1f, 0.2, 0.2f, 1234.3, 0.3},
                      LinesCase{"Refund", 5000, 900, 4000.004, -150.5f, 9000, 749.5},
                      LinesCase{"HalfPennyGoesUp", 0, 0, 100.005, 0, 100.01, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// The two forms choose letters by different rules. The P14 takes letters with earnings at the
// lower limit, here A with 4524 and G with 400. The P60 also takes D and X, which have nothing at
// that limit but do have other earnings and employee NIC.
TEST(YearEndFigures, NILettersOfEachForm) {
    store::TotalsRecord t = Totals();
    t.EarningsLELtoETToDate[X] = 50; // letter X: earnings print as 0
    t.EmployeeNICToDate[X] = 3.3f;
    const std::vector<int> p14 = printing::P14Letters(t);
    EXPECT_EQ(p14, (std::vector<int>{A, G}));
    const auto p60 = printing::P60NICRows(t);
    // Stops the test if the count is wrong, since the lines below index into the rows.
    ASSERT_EQ(p60.size(), 4u);
    EXPECT_EQ(p60[0].Letter, 'A');
    EXPECT_EQ(p60[0].UpToThreshold, 5225); // 4524 + 701.6, whole pounds down
    EXPECT_EQ(p60[0].AboveThreshold, 9000);
    EXPECT_EQ(p60[1].Letter, 'D');
    EXPECT_EQ(p60[1].UpToThreshold, 10);
    EXPECT_EQ(p60[2].Letter, 'G');
    EXPECT_EQ(p60[3].Letter, 'X');
    EXPECT_EQ(p60[3].UpToThreshold, 0);
    EXPECT_EQ(p60[3].AboveThreshold, 0);
    // Only the earnings of letter X are printed as 0; its employee contribution is kept.
    EXPECT_NEAR(p60[3].EmployeeNIC, 3.3, 1e-9);
    EXPECT_TRUE(printing::P60NICRows(store::BlankTotals()).empty());
}

TEST(YearEndFigures, TaxYearTextsAndFinalCode) {
    EXPECT_EQ(printing::TaxYearEndDate(), "5 April 2008");
    EXPECT_EQ(printing::TaxYearSpan(), "2007-08");
    // The short form drops the leading zero of the second year.
    EXPECT_EQ(printing::TaxYearSpanShort(), "2007-8");
    EXPECT_EQ(printing::YearEndPaymentDueDate(), "19th April 2008");
    store::EmployeeRecord e = YearEndEmployee();
    // The caller supplies the wording of the mark, because the forms differ: M1 on the P14, month
    // 1 on the substitute P60 and Month 1 on the stationery. With Week1Month1 at 0 the code stands
    // alone.
    EXPECT_EQ(printing::FinalTaxCode(e, " M1"), "522L M1");
    e.Week1Month1 = 0;
    EXPECT_EQ(printing::FinalTaxCode(e, " M1"), "522L");
    // Day, month, year, hour and minute, on the 24-hour clock: hour 14 is shown as 2 PM, and hour
    // 0 below as 12 AM.
    const printing::PrintMoment m{5, 4, 2008, 14, 7};
    EXPECT_EQ(printing::ShortMonthDate(m), "05/Apr/2008");
    EXPECT_EQ(printing::ClockTime(m), "2:07 PM");
    EXPECT_EQ(printing::PaddedClockTime({1, 1, 2008, 0, 5}), "12:05 AM");
}

// ---- P14 ----

TEST_F(FormFixture, P14PrintsTheYearsFiguresInTheirBoxes) {
    // The second argument says this is the first P14 of the run, so no new page is started. The
    // last is the SSP to print, and the result is the number of sheets used.
    EXPECT_EQ(printing::PrintP14(Job, true, Practice, Person, Year, 180.25), 1);
    const auto pages = PagesOf(Canvas);
    ASSERT_EQ(pages.size(), 1u);
    const auto& t = pages[0].Texts;
    EXPECT_EQ(TextAtOr(t, 225, 22.5), "Tax Year to 5 April 2008");
    // The form's own wording, spelling and all.
    EXPECT_EQ(TextAtOr(t, 3, 83), "National Insurance contibutions in this employment");
    EXPECT_EQ(TextAtOr(t, 71, 170), "In previousemployment(s)");
    EXPECT_EQ(TextAtOr(t, 225, 13), "123 / AB456");
    EXPECT_EQ(TextAtOr(t, 132, 45), "F");
    EXPECT_EQ(TextAtOr(t, 39, 45), "AB123456C");
    // Rows of letters A and G only: D has no earnings at the lower earnings limit.
    EXPECT_EQ(TextAtOr(t, 5, 115.5), "A");
    // Letter rows are 8.5 mm apart from 115.5 and fill without gaps, so G takes the second row
    // although D comes between A and G.
    EXPECT_EQ(TextAtOr(t, 5, 124), "G");
    EXPECT_EQ(TextAtOr(t, 5, 132.5), "<none>");
    // Whole-pound earnings line up on the right with a field five characters wide; the money
    // columns below end at fixed edges such as 165.
    EXPECT_EQ(TextEndingAtOr(t, FieldEnd(28, "XXXXX", 10), 115.5), "4524");
    EXPECT_EQ(TextEndingAtOr(t, FieldEnd(60, "XXXXX", 10), 115.5), "701");
    EXPECT_EQ(TextEndingAtOr(t, FieldEnd(101, "XXXXX", 10), 115.5), "9000");
    EXPECT_EQ(TextEndingAtOr(t, 165, 115.5), "1900.50");
    EXPECT_EQ(TextEndingAtOr(t, 201.5, 115.5), "990.25");
    EXPECT_EQ(TextAtOr(t, 232, 124), "S1234567A"); // the scheme number on letter G's line only
    EXPECT_FALSE(TextAt(t, 232, 115.5));
    // SSP: the figure of the months with SSP recovered, not the year's SSP to date.
    EXPECT_EQ(TextEndingAtOr(t, 61.5, 146), "180.25");
    EXPECT_EQ(TextEndingAtOr(t, 111.5, 146), "1200.00");
    EXPECT_EQ(TextEndingAtOr(t, 259.25, 156), "123.00");
    EXPECT_EQ(TextEndingAtOr(t, 143.5, 170), "3000.50");
    EXPECT_EQ(TextEndingAtOr(t, 193.5, 170), "400.25");
    EXPECT_EQ(TextEndingAtOr(t, 143.5, 178.5), "15000.25");
    EXPECT_EQ(TextEndingAtOr(t, 193.5, 178.5), "2100.40");
    // Totals of both employments: 3000.50 + 15000.25 = 18000.75, and for tax 400.25 + 2100.40 =
    // 2500.65.
    EXPECT_EQ(TextEndingAtOr(t, 143.5, 187), "18000.75");
    EXPECT_EQ(TextEndingAtOr(t, 193.5, 187), "2500.65");
    EXPECT_EQ(TextAtOr(t, 30, 170), "01/06/2007");
    EXPECT_FALSE(TextAt(t, 30, 178.5)); // no leaving date
    EXPECT_EQ(TextAtOr(t, 108, 193.5), "Final tax code    522L M1");
    EXPECT_TRUE(Canvas.CallsOf(PrintCall::Kind::NewPage).empty());
    EXPECT_TRUE(Canvas.CallsOf(PrintCall::Kind::EndDocument).empty()); // the run owns the document
}

TEST_F(FormFixture, P14LetterXRefundAndAFifthLetterOnAFurtherSheet) {
    Year.TaxToDate = -150.5f;
    // Gives four more letters earnings at the lower limit, which is what puts them on a P14. The
    // index doubles as the NIC, so the rows hold different figures.
    for (int l : {B, C, D, E}) {
        Year.EarningsAtLELToDate[static_cast<std::size_t>(l)] = 10;
        Year.TotalNICToDate[static_cast<std::size_t>(l)] = static_cast<float>(l);
    }
    Year.EarningsAtLELToDate[X] = 30;
    Year.TotalNICToDate[X] = 7.5f;
    // Letters A B C D E G X: seven rows, two sheets; the second starts a page of its own even as the
    // first P14 of a run.
    EXPECT_EQ(printing::PrintP14(Job, true, Practice, Person, Year, 0), 2);
    const auto pages = PagesOf(Canvas);
    ASSERT_EQ(pages.size(), 2u);
    // The fourth and last row of a sheet, at 115.5 + 3 * 8.5 = 141. The fifth letter starts again
    // at the top row of the next sheet.
    EXPECT_EQ(TextAtOr(pages[0].Texts, 5, 141), "D");
    EXPECT_EQ(TextAtOr(pages[1].Texts, 5, 115.5), "E");
    EXPECT_EQ(TextAtOr(pages[1].Texts, 5, 124), "G");
    EXPECT_EQ(TextAtOr(pages[1].Texts, 5, 132.5), "X");
    // Letter X gets its row for the 30 at the lower limit, yet the earnings print as 0 while the
    // NIC of 7.50 is shown in full.
    EXPECT_EQ(TextEndingAtOr(pages[1].Texts, FieldEnd(28, "XXXXX", 10), 132.5), "0");
    EXPECT_EQ(TextEndingAtOr(pages[1].Texts, 165, 132.5), "7.50");
    EXPECT_EQ(TextAtOr(pages[1].Texts, 39, 55), "Baker"); // the further sheet names the employee
    EXPECT_FALSE(HasText(pages[1].Texts, "Final tax code    522L M1"));
    // The P14 keeps the minus sign of a refund, where the substitute P60 prints the amount without
    // a sign and adds an R. The total is 400.25 - 150.50 = 249.75.
    EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 193.5, 178.5), "-150.50");
    EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 193.5, 187), "249.75");
}

TEST_F(FormFixture, P14OfALaterEmployeeStartsANewPage) {
    // With false for the first P14, the page break has to come before anything is drawn, or this
    // form would land on the sheet of the employee before.
    printing::PrintP14(Job, false, Practice, Person, Year, 0);
    ASSERT_FALSE(Canvas.Calls().empty());
    EXPECT_EQ(Canvas.Calls().front().What, PrintCall::Kind::NewPage);
}

// The P14's SSP is what was paid in the months in which SSP was recovered, the recovery worked out afresh
// for every month of the year: a month whose recovery comes to nothing does not count, whatever its
// record said before.
struct P14SSPCase {
    const char* Name;
    float Paid3, NIC3; // month 3
    float Paid5, NIC5; // month 5
    // What month 5's record claims was recovered before the run; the expected results take no
    // notice of it.
    float StaleRecovered5;
    // Kept as text because it is compared with the form as printed, and turned into a number for
    // the check on the sum.
    const char* Printed;
};

class P14SSPOfRecoveredMonths : public ::testing::TestWithParam<P14SSPCase> {};

TEST_P(P14SSPOfRecoveredMonths, CountsOnlyMonthsWithSSPRecovered) {
    const P14SSPCase& c = GetParam();
    TempFolder folder;
    const store::DataSet data = OpenDataSet(folder.Path);
    store::EmployeeRecord e = YearEndEmployee();
    data.WriteEmployeeRecord(1, e);
    store::TotalsRecord year = Totals();
    data.WriteEmployeeTotals(1, 12, year); // SSP to date 250.40 is not what the form shows
    WriteSSPMonth(data, 1, 3, c.Paid3, c.NIC3, 0);
    WriteSSPMonth(data, 1, 5, c.Paid5, c.NIC5, c.StaleRecovered5);
    store::TaxParameters tax;
    // A month counts when its SSP is more than 13 % of its NIC: for a NIC of 200.00 the limit is
    // 26.00.
    tax.SSPRecoveryPercent = 13;
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter prompter;
    platform::RecordingProgress progress;
    common::PrintJob job(canvas, prompter, NewPracticePrint, progress);
    ASSERT_TRUE(printing::PrintP14Run(job, data, YearEndPractice(), tax));
    EXPECT_EQ(progress.Caption, "Printing P14/P60s");
    EXPECT_EQ(progress.PageLabel, "Now printing P14/P60s");
    const auto pages = PagesOf(canvas);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 61.5, 146), c.Printed);
    // Keep this after the run. The function is given no tax parameters, and the stale case, whose
    // month 5 was stored with 5 recovered, expects 100.00 here as well.
    EXPECT_NEAR(printing::SSPOfRecoveredMonths(data, 1), std::stod(c.Printed), 1e-9);
}

// With both months recovered the limits are 26.00 and 13.00, and 100.00 + 80.55 = 180.55. With
// none, 10.00 is under 26.00 and 20.00 under 65.00, and the form shows 0.00 instead of a blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, P14SSPOfRecoveredMonths,
    ::testing::Values(
        // Month 3: 100.00 over 13 % of 200.00 NIC, recovered; month 5: 20.00 under 13 % of 500.00, not.
        P14SSPCase{"OnlyTheRecoveredMonth", 100, 200, 20, 500, 0, "100.00"},
        // Month 5's record still says something was recovered; worked out again it is nothing.
        P14SSPCase{"StaleRecoveryIsWorkedOutAgain", 100, 200, 20, 500, 5, "100.00"},
        P14SSPCase{"BothMonthsRecovered", 100, 200, 80.55f, 100, 0, "180.55"},
        P14SSPCase{"NothingRecovered", 10, 200, 20, 500, 3, "0.00"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Cancel stops the run before the next employee and leaves the printer upright again.
TEST(P14Run, CancelSetsThePrinterBackToPortrait) {
    TempFolder folder;
    const store::DataSet data = OpenDataSet(folder.Path);
    store::EmployeeRecord e = YearEndEmployee();
    data.WriteEmployeeRecord(1, e);
    // A second employee is needed so that the cancel falls between two forms, after one has been
    // printed.
    data.WriteEmployeeRecord(2, e);
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter prompter;
    CancellingProgress progress;
    progress.After = 3; // on showing, before employee 1, before employee 2
    common::PrintJob job(canvas, prompter, NewPracticePrint, progress);
    // A cancelled run reports false, but it still has to restore the orientation and close the
    // progress window.
    EXPECT_FALSE(printing::PrintP14Run(job, data, YearEndPractice(), store::TaxParameters{}));
    EXPECT_EQ(canvas.PageOrientation(), platform::Orientation::Portrait);
    EXPECT_FALSE(progress.Visible);
}

// ---- substitute P60 ----

TEST_F(FormFixture, P60SubstituteFigures) {
    Year.TaxToDate = -150.5f;
    // Shorter than the nine cells of the form, to show that the rest are filled with blanks.
    Person.NINumber.Set("AB12");
    ASSERT_TRUE(printing::PrintP60Substitute(Job, 1, Practice, Person, Year));
    const auto pages = PagesOf(Canvas);
    ASSERT_EQ(pages.size(), 1u);
    const auto& t = pages[0].Texts;
    EXPECT_EQ(TextAtOr(t, 126, 15), "Baker");
    // The NI number one character a cell; the cells past a short number stay blank.
    std::string cells;
    // Height and font size together pick out the cells; their texts are joined in the order they
    // were drawn.
    for (const auto& c : t)
        if (c.Y1 == 34 && c.Font.Size == 12) cells += c.Text;
    EXPECT_EQ(cells, "AB12     ");
    EXPECT_EQ(TextEndingAtOr(t, FieldEnd(121, "XXXXX.XX", 12), 59), "3000.50");
    EXPECT_EQ(TextEndingAtOr(t, FieldEnd(121, "XXXXX.XX", 12), 72), "15000.25");
    // A refund in this employment: no sign, and "R"; the year's total as computed.
    EXPECT_EQ(TextEndingAtOr(t, FieldEnd(160, "XXXXX.XX", 12), 72), "150.50");
    EXPECT_EQ(TextAtOr(t, 184, 72), "R");
    // The year's total is still positive, 400.25 - 150.50, so it appears as it is.
    EXPECT_EQ(TextEndingAtOr(t, FieldEnd(160, "XXXXX.XX", 12), 85), "249.75");
    const auto* code = FindText(t, "522L month 1");
    ASSERT_TRUE(code);
    // Centred in a field 36 mm wide from 151: twelve characters at 12 pt take 25.4 mm, which
    // leaves 5.3 on either side and starts the text at 156.3.
    EXPECT_NEAR(code->X1, 151 + (36 - 12 * 0.5 * 12 * Pt) / 2, 1e-9);
    EXPECT_EQ(TextAtOr(t, 16, 16), "Tax year to 5 April");
    // On the shaded form the year is a text of its own; the unshaded form draws the heading in one
    // piece.
    EXPECT_EQ(TextAtOr(t, 63, 16), "2008");
    EXPECT_EQ(TextAtOr(t, 10, 261), "P60 Substitute (2007-08)");
    EXPECT_EQ(TextEndingAtOr(t, FieldEnd(160.5, "XXXXX.XX", 12), 136), "990.25");
    const auto* upTo = FindText(t, "5225");
    ASSERT_TRUE(upTo);
    EXPECT_EQ(upTo->Y1, 136);
    // The second letter row, 7.5 mm below the first at 136. D is on the P60 though the P14 leaves
    // it out.
    EXPECT_EQ(TextEndingAtOr(t, FieldEnd(160.5, "XXXXX.XX", 12), 143.5), "1.10"); // letter D
    EXPECT_EQ(TextEndingAtOr(t, FieldEnd(71.5, "XXXXX.XX", 12), 171.5), "1200.00");
    EXPECT_EQ(TextEndingAtOr(t, FieldEnd(66.5, "XXXXX.XX", 12), 213), "520.10"); // pension and extra
    // FindText compares whole texts, so the tax office reference, which also begins with 123,
    // can't satisfy this.
    EXPECT_TRUE(FindText(t, "123"));                                             // student loan, whole pounds
    EXPECT_EQ(TextAtOr(t, 144, 220.5), "123 / AB456");
    EXPECT_EQ(Canvas.CallsOf(PrintCall::Kind::EndDocument).size(), 1u);
}

TEST_F(FormFixture, P60ShadingDrawsPanelsOrAThickFrame) {
    auto fills = [&] {
        int n = 0;
        // Counts the solid boxes in the light grey of the panels, so outlines and boxes of other
        // colours don't matter.
        for (const auto& b : Canvas.CallsOf(PrintCall::Kind::Box))
            if (b.Filling == platform::FillStyle::Solid && b.Fill == platform::PrintColour{230, 230, 230})
                ++n;
        return n;
    };
    auto thickLines = [&] {
        int n = 0;
        for (const auto& l : Canvas.CallsOf(PrintCall::Kind::Line))
            if (l.LineWidth == 10) ++n;
        return n;
    };
    printing::PrintP60Substitute(Job, 1, Practice, Person, Year);
    EXPECT_GT(fills(), 0);
    EXPECT_EQ(thickLines(), 0);
    const auto* bar = FindText(Canvas.Calls(), "Employee's details");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Fore, platform::PrintColours::White);
    // The canvas goes on collecting, so the shaded form's calls must go before the unshaded form
    // is counted.
    Canvas.ClearCalls();
    // Set against the argument of the next call: the form has to follow its argument and leave the
    // job's own setting as it was.
    Job.PrintShading = 1;
    printing::PrintP60Substitute(Job, 0, Practice, Person, Year);
    EXPECT_EQ(fills(), 0);
    EXPECT_GT(thickLines(), 9); // the frame, and the this-employment boxes redrawn
    EXPECT_EQ(FindText(Canvas.Calls(), "Employee's details")->Fore, platform::PrintColours::Black);
    EXPECT_TRUE(FindText(Canvas.Calls(), "Tax year to 5 April 2008"));
    EXPECT_EQ(Job.PrintShading, 1); // the document's shading is its own
}

// The stars that mark the figures for the tax return: 18 pt plain beside the this-employment boxes and
// in the note above the NIC block, 14 pt bold in the note at the foot; white on black when shaded.
TEST_F(FormFixture, P60StarsInTheirPlacesAndFonts) {
    struct Star {
        double X, Y, Size;
        bool Bold;
    };
    const Star stars[] = {{109.75, 71.75, 18, false}, {44.5, 93.5, 18, false}, {46.1, 234.4, 14, true}};
    for (int shading : {1, 0}) {
        // Without this the second pass would find the stars of the first, since TextAt returns the
        // first match.
        Canvas.ClearCalls();
        printing::PrintP60Substitute(Job, shading, Practice, Person, Year);
        const auto texts = Canvas.CallsOf(PrintCall::Kind::Text);
        for (const Star& s : stars) {
            const auto* star = TextAt(texts, s.X, s.Y);
            // An assertion that ends the test, because the checks below dereference the pointer.
            ASSERT_TRUE(star) << s.X << " " << shading;
            EXPECT_EQ(star->Text, "*");
            EXPECT_EQ(star->Font.Size, s.Size) << s.X;
            EXPECT_EQ(star->Font.Bold, s.Bold) << s.X;
            EXPECT_FALSE(star->Font.Italic) << s.X;
            EXPECT_EQ(star->Fore, shading ? platform::PrintColours::White : platform::PrintColours::Black)
                << s.X;
        }
    }
}

TEST_F(FormFixture, P60RefusedByThePrinterPrintsNothingAndKeepsTheShading) {
    // The refusal comes into play because the job asks for colour. The form then returns false,
    // draws no text and shows one message.
    Canvas.RefuseColour = true;
    Job.PrintInColour = 1;
    Job.PrintShading = 0;
    EXPECT_FALSE(printing::PrintP60Substitute(Job, 1, Practice, Person, Year));
    EXPECT_TRUE(Canvas.CallsOf(PrintCall::Kind::Text).empty());
    // Shading was requested for this form, and the job's own 0 must survive the early return as
    // well.
    EXPECT_EQ(Job.PrintShading, 0);
    EXPECT_EQ(Prompter.History().size(), 1u);
}

TEST_F(FormFixture, P60MoreLettersThanRowsGoOnAFurtherSheetOfTheSameDocument) {
    // Earnings between the limits are enough for a row on the P60, so six letters now compete for
    // the four rows of a sheet.
    for (int l : {B, C, E})
        Year.EarningsLELtoETToDate[static_cast<std::size_t>(l)] = 5;
    printing::PrintP60Substitute(Job, 0, Practice, Person, Year); // A B C D E G
    const auto pages = PagesOf(Canvas);
    ASSERT_EQ(pages.size(), 2u);
    // Both sheets belong to the first document: no EndDocument may come between them.
    EXPECT_EQ(pages[1].Document, 0);
    // The letter is centred in a cell 10 mm wide from 17: (10 - 2.117) / 2 is 3.94, so it starts
    // at about 20.94.
    const double letterX = 17 + (10 - 0.5 * 12 * Pt) / 2;
    EXPECT_EQ(TextAtOr(pages[1].Texts, letterX, 136), "E");
    EXPECT_EQ(TextAtOr(pages[1].Texts, letterX, 143.5), "G");
    EXPECT_EQ(TextAtOr(pages[1].Texts, 126, 15), "Baker");
    EXPECT_FALSE(HasText(pages[1].Texts, "R"));
    // The pay figures stand on the first sheet alone, so nobody can take them for a second amount.
    EXPECT_FALSE(TextEndingAt(pages[1].Texts, FieldEnd(121, "XXXXX.XX", 12), 72));
}

// ---- P60 on stationery ----

struct OffsetCase {
    // Millimetres added to every position: positive moves right and down, negative left and up.
    float Horizontal;
    float Vertical;
};
class StationeryOffsets : public FormFixture, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(StationeryOffsets, EveryFieldMovesByTheCorrections) {
    const auto [dx, dy] = GetParam();
    Practice.FormHorizontalOffset = dx;
    Practice.FormVerticalOffset = dy;
    Person.Address3.Blank();
    // Mode 0 prints the employee's own figures; mode 1 prints the alignment patterns.
    ASSERT_TRUE(printing::PrintP60OnStationery(Job, 0, Practice, Person, Year));
    const auto pages = PagesOf(Canvas);
    ASSERT_EQ(pages.size(), 1u);
    const auto& t = pages[0].Texts;
    EXPECT_EQ(TextAtOr(t, 126.5 + dx, 12.5 + dy), "Baker");
    EXPECT_EQ(TextAtOr(t, 126.5 + dx, 20.5 + dy), "Ann");
    const auto* ni = FindText(t, "A B 1 2 3 4 5 6 C");
    ASSERT_TRUE(ni);
    // The number is spaced out to 17 characters, 35.98 mm at 12 pt, and centred in 48 mm from 91,
    // so it starts at about 97.01 before the correction.
    EXPECT_NEAR(ni->X1, 91 + dx + (48 - 17 * 0.5 * 12 * Pt) / 2, 1e-9);
    EXPECT_EQ(TextEndingAtOr(t, FieldEnd(127 + dx, "XXXXX.XX", 12), 72.4 + dy), "15000.25");
    EXPECT_EQ(TextEndingAtOr(t, FieldEnd(164 + dx, "XXXXX.XX", 12), 97.1 + dy), "0.00");
    EXPECT_EQ(TextAtOr(t, 20 + dx, 148.2 + dy), "A");
    EXPECT_EQ(TextAtOr(t, 20 + dx, 156.7 + dy), "D");
    EXPECT_EQ(TextEndingAtOr(t, FieldEnd(73.5 + dx, "XXXXX.XX", 12), 190.65 + dy), "1200.00");
    EXPECT_EQ(TextAtOr(t, 143.5 + dx, 250.6 + dy), "123 / AB456");
    EXPECT_EQ(TextAtOr(t, 111.5 + dx, 213.5 + dy), "Riverside Surgery");
    EXPECT_EQ(TextAtOr(t, 18.5 + dx, 246.5 + dy), "Ann Baker");
    EXPECT_EQ(TextAtOr(t, 18.5 + dx, 258.5 + dy), "LS1 1AA"); // no third line: the postcode takes it
    EXPECT_TRUE(FindText(t, "522L Month 1"));
    for (const auto& c : t)
        EXPECT_TRUE(c.Font.Bold && c.Font.Size == 12) << c.Text;
}

// No correction, each direction alone, then both with opposite signs, so swapped axes or a lost
// sign would show up.
INSTANTIATE_TEST_SUITE_P(Corrections, StationeryOffsets,
                         ::testing::Values(OffsetCase{0, 0}, OffsetCase{0, -2}, OffsetCase{3, 0},
                                           OffsetCase{-1.5f, 2.5f}));

// The test page: the stationery's patterns from the fields' left edges, moved by the corrections, and
// nothing else (no year totals, tax code, names or addresses).
TEST_F(FormFixture, StationeryAlignmentPageHoldsThePatternsOnly) {
    Practice.FormHorizontalOffset = 1.5f;
    Practice.FormVerticalOffset = -2;
    ASSERT_TRUE(printing::PrintP60OnStationery(Job, 1, Practice, Person, Year));
    // A copy, because the pages are a temporary that is gone after this statement.
    const auto t = PagesOf(Canvas).at(0).Texts;
    // Adds the corrections, so the positions below can be read as those of the uncorrected
    // stationery.
    auto at = [&](double x, double y) { return TextAtOr(t, x + 1.5, y - 2); };
    EXPECT_EQ(at(126.5, 12.5), "XXXXXXXXXXXXXX");
    EXPECT_EQ(at(126.5, 20.5), "XXXXXXXXXXXXXX");
    // The patterns start at the left edge of each field, while real figures are aligned on the
    // right, hence TextAtOr here and no FieldEnd.
    for (double y : {59.3, 72.4})
        for (double x : {127.0, 164.0})
            EXPECT_EQ(at(x, y), "XXXXX.XX") << x << ", " << y;
    EXPECT_EQ(at(164, 97.1), "XXXXX.XX");
    for (double x : {73.5, 117.5, 162.5})
        EXPECT_EQ(at(x, 190.65), "XXXXX.XX") << x;
    EXPECT_EQ(at(66.5, 216.25), "XXXXX.XX"); // the student loan field
    EXPECT_EQ(at(143.5, 250.6), "XXX / XXXXXXXXXX");
    // Nothing at the year totals, the refund mark, the tax code or the address lines.
    for (const auto& c : t) {
        // The lines at 84.4 and 110 must stay empty, allowing for the shift of -2.
        EXPECT_GT(std::abs(c.Y1 - (84.4 - 2)), 0.01) << c.Text;
        EXPECT_GT(std::abs(c.Y1 - (110 - 2)), 0.01) << c.Text;
        EXPECT_LT(c.Y1, 250.6 - 2 + 0.01) << c.Text;
        // From the address block down, only the student loan field and the tax office reference
        // may carry a pattern.
        EXPECT_TRUE(c.Y1 < 213.5 - 2 - 0.01 || std::abs(c.Y1 - (216.25 - 2)) < 0.01 ||
                    std::abs(c.Y1 - (250.6 - 2)) < 0.01)
            << c.Text << " at " << c.Y1;
    }
    // The count catches a stray pattern at a position that none of the checks above look at.
    EXPECT_EQ(t.size(), 29u);
}

TEST_F(FormFixture, StationeryAlignmentPageAndOtherModes) {
    Practice.FormVerticalOffset = -2;
    // Blank totals would give no letter rows on a real form; the patterns must not depend on them.
    ASSERT_TRUE(printing::PrintP60OnStationery(Job, 1, Practice, Person, store::BlankTotals()));
    auto t = PagesOf(Canvas).at(0).Texts;
    for (int i = 0; i < 4; ++i) // all four rows whatever the data
        EXPECT_EQ(TextAtOr(t, 20, 148.2 + 8.5 * i - 2), "X");
    EXPECT_EQ(TextAtOr(t, 143.5, 248.6), "XXX / XXXXXXXXXX");
    EXPECT_FALSE(HasText(t, "Baker"));
    EXPECT_EQ(t.size(), 29u);

    // Address line 3 with the postcode.
    Canvas.ClearCalls();
    Practice.FormVerticalOffset = 0;
    printing::PrintP60OnStationery(Job, 0, Practice, Person, Year);
    // With a third address line present, the postcode joins it after a comma and does not take a
    // line of its own.
    EXPECT_EQ(TextAtOr(PagesOf(Canvas).at(0).Texts, 18.5, 258.5), "Leeds, LS1 1AA");

    Canvas.ClearCalls();
    // A mode other than 0 or 1 succeeds without drawing any text, yet still ends its document.
    EXPECT_TRUE(printing::PrintP60OnStationery(Job, 5, Practice, Person, Year));
    EXPECT_TRUE(Canvas.CallsOf(PrintCall::Kind::Text).empty());
    EXPECT_EQ(Canvas.CallsOf(PrintCall::Kind::EndDocument).size(), 1u);
}

} // namespace
