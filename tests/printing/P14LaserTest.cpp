/*
 * Checks year-end payroll sheets for laser stationery by recording the drawn texts and comparing
 * them with expected coordinates for a portrait and a landscape design. Sample builders supply an
 * employee, totals and a practice; LaserFixture hands them to the printing call and splits the
 * recorded calls into pages. The tests go from single sheets, with their corrections, rules and
 * alignment page, to runs over a data set in a temporary folder. Right-aligned figures are looked
 * up by where they end, so the width helpers have to agree with the recording canvas.
 */
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "PrintJobDefaults.h"
#include "RecordedText.h"
#include "SSPMonths.h"
#include "TempFolder.h"
#include "printing/P14Laser.h"
#include "printing/P60.h"

using platform::PrintCall;
using printing::LaserSheetLayout;

namespace p14_laser_test {

// Millimetres in a point: 25.4 mm and 72 points to the inch.
constexpr double Pt = 25.4 / 72.0;
// Where a figure right-aligned in a field as wide as `sample` from x ends (Arial 10 on the recording canvas).
double End(double x, const char* sample) {
    // A character counts as half the 10 point size, 5 points or about 1.764 mm. "XXXXX.XX" has 8,
    // so a figure in a field at 58.5 ends at about 72.61; "XXXXX" has 5 and adds about 8.82.
    return x + static_cast<double>(std::string(sample).size()) * 0.5 * 10 * Pt;
}
double Amount(double x) {
    return End(x, "XXXXX.XX");
}
double Whole(double x) {
    return End(x, "XXXXX");
}

// Each value is the letter's place in "ABCDEFGJLSX", counted from 0, and indexes the per-letter
// arrays of the totals. The gaps in the alphabet don't count: G is 6 and J is 7.
enum Letter { A = 0, D = 3, F = 5, G = 6, J = 7, L = 8, S = 9, X = 10 };

store::EmployeeRecord Employee() {
    store::EmployeeRecord e;
    // Clearing comes before the fields are set, since it would wipe them afterwards.
    store::ClearEmployeeRecord(e);
    store::SetInUse(e.InUse, true);
    e.EmployeeType = 1;
    e.Forename.Set("Ann Marie");
    e.Surname.Set("Baker");
    e.NINumber.Set("AB123456C");
    e.DateOfBirth.Set("07/02/1970");
    e.Sex = 2;
    e.Address1.Set("1 High Street");
    e.Address2.Set("Hill Top");
    e.Address3.Set("Leeds");
    e.PostCode.Set("LS1 1AA");
    e.DateStarted.Set("01/06/2007");
    e.LeavingDate.Set("31/01/2008");
    e.TaxCode.Set("522L");
    e.Week1Month1 = 1;
    e.PreviousEmploymentPay = 3000.50f;
    e.PreviousEmploymentTax = 400.25f;
    e.StakeholderSCON.Set("S1234567A");
    return e;
}

// The fractions tell cutting from rounding: 701.6, 9000.9 and 123.9 have to print as 701, 9000 and
// 123. Only letter A has amounts, so these totals alone give one NI line.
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
    t.SSPToDate = 250.40f;
    t.SMPToDate = 1200;
    t.SPPToDate = 100.5f;
    t.SAPToDate = 20;
    t.StudentLoanToDate = 123.9f;
    return t;
}

// The form offsets stay at their defaults here. Tests that leave them alone look for texts at the
// bare coordinates, so the defaults have to mean no shift.
store::PracticeSettings Practice() {
    store::PracticeSettings p;
    p.PracticeName = "Riverside Surgery";
    p.PracticeAddress1 = "2 Mill Lane";
    p.PracticeAddress2 = "Upper Town";
    p.PracticeAddress3 = "Leeds";
    p.PracticePostcode = "LS2 2BB";
    p.TaxOfficeName = "Leeds 1";
    p.TaxOfficeNumber = "123";
    p.EmployerPAYEReference = "AB456";
    return p;
}

// The places the tests look at, for each design.
struct Places {
    // Both tables below fill these fields by position, so swapping two fields here swaps their
    // values without a compile error. For a right-aligned figure the X is the left edge of its
    // field and goes through Amount or Whole before a lookup.
    double EmployerX, EmployerY, OfficeX, OfficeY, NumberX, NumberY, RefX, RefY, YearX, YearY;
    double IdentityY, NI1X, NI5X, BirthDayX, BirthYearX, SexX, NameX, SurnameY, ForenameY;
    double AddressX, AddressY, PostcodeY;
    double LineY[4];
    double LetterX, AX, BX, CX, DX, RX, EX, SconX;
    double SSPX, SSPY, SMPX, SMPY, LoanX, LoanY;
    double DateDayX, DateYearX, StartY, LeaveY;
    double PayX, TaxX, RefundX, PrevY, ThisY, TotalY, CodeX, CodeY;
};

// Read in declaration order: 8.5 and 11.5 are EmployerX and EmployerY, 252.5 and 20.0 are YearX
// and YearY. The alignment test repeats 8.5, 163.5, 184.5, 246.5 and the year's pair as literals,
// so a change to those values has to be made there too.
const Places Landscape{8.5,
                       11.5,
                       107.5,
                       11.5,
                       217.5,
                       11.5,
                       235.5,
                       11.5,
                       252.5,
                       20.0,
                       45.5,
                       37.5,
                       77.5,
                       87.5,
                       107.5,
                       130.5,
                       37.5,
                       53.9,
                       62.4,
                       163.5,
                       41.5,
                       53.5,
                       {109.0, 117.3, 125.8, 134.3},
                       9.0,
                       29.5,
                       69.5,
                       103.5,
                       155.5,
                       184.5,
                       207.5,
                       246.5,
                       59.34,
                       147.0,
                       109.36,
                       147.0,
                       264.27,
                       155.5,
                       33.1,
                       53.1,
                       164.0,
                       172.0,
                       140.5,
                       191.4,
                       218.5,
                       164.0,
                       172.0,
                       180.5,
                       209.5,
                       189.0};
// The same order as the landscape table. Surnames reads NameX and SurnameY from here, so it works
// for portrait runs only.
const Places Portrait{15.0,
                      22.2,
                      111.0,
                      30.7,
                      140.0,
                      39.0,
                      155.0,
                      39.0,
                      170.7,
                      18.0,
                      60.3,
                      38.5,
                      78.5,
                      122.0,
                      138.0,
                      157.0,
                      40.5,
                      69.0,
                      77.0,
                      111.5,
                      81.2,
                      93.8,
                      {153.5, 157.7, 161.9, 166.1},
                      13.5,
                      26.0,
                      46.2,
                      67.5,
                      95.0,
                      120.0,
                      133.0,
                      163.5,
                      93.0,
                      179.0,
                      165.5,
                      179.0,
                      161.0,
                      216.88,
                      148.0,
                      164.0,
                      259.21,
                      267.55,
                      58.5,
                      95.0,
                      117.0,
                      212.65,
                      221.11,
                      229.57,
                      66.0,
                      250.74};

const Places& PlacesOf(LaserSheetLayout layout) {
    return layout == LaserSheetLayout::Landscape ? Landscape : Portrait;
}

// Holds what a single sheet needs, open to change by a test before it prints. Members are built in
// the order declared, so Canvas and Prompter have to stand above Job, which is built on them.
// GoogleTest makes a new fixture for each test, so changes to Person, Year or Settings don't carry
// over.
struct LaserFixture : ::testing::Test {
    platform::RecordingCanvas Canvas;
    platform::ScriptedPrompter Prompter;
    common::PrintJob Job{Canvas, Prompter, NewPracticePrint, Unwatched()};
    store::PracticeSettings Settings = Practice();
    store::EmployeeRecord Person = Employee();
    store::TotalsRecord Year = Totals();
    double SSP = 180.25; // of the months with SSP recovered; the totals' SSP to date is 250.40

    // The summary's pages; one document.
    std::vector<RecordedPage> Summary(LaserSheetLayout layout) {
        Canvas.ClearCalls();
        // EXPECT_TRUE and not ASSERT_TRUE: a fatal assertion returns without a value, which
        // doesn't compile in a function that returns pages.
        EXPECT_TRUE(printing::PrintLaserSummary(Job, layout, Settings, Person, Year, SSP));
        EXPECT_EQ(Canvas.CallsOf(PrintCall::Kind::EndDocument).size(), 1u);
        return PagesOf(Canvas);
    }
    std::vector<PrintCall> FirstSheet(LaserSheetLayout layout) {
        const auto pages = Summary(layout);
        // With no page printed, the tests get an empty list to search and no index past the end.
        return pages.empty() ? std::vector<PrintCall>{} : pages[0].Texts;
    }
};

// One design with its corrections: positive Right moves the print right and positive Down moves it
// down, negative values the other way. Name ends up in the test's name, so GoogleTest needs it
// unique and without spaces or punctuation.
struct DesignCase {
    const char* Name;
    LaserSheetLayout Layout;
    float Right, Down;
};
class LaserDesigns : public LaserFixture, public ::testing::WithParamInterface<DesignCase> {};

// Every field of the sheet in its place, moved by the corrections.
TEST_P(LaserDesigns, EveryFieldInItsPlaceMovedByTheCorrections) {
    const DesignCase& c = GetParam();
    Settings.FormHorizontalOffset = c.Right;
    Settings.FormVerticalOffset = c.Down;
    const Places& p = PlacesOf(c.Layout);
    const auto t = FirstSheet(c.Layout);
    const double dx = c.Right, dy = c.Down;
    // Both lookups add the corrections, so one table serves shifted and unshifted sheets. With 1.5
    // right and 2.5 up, the portrait employer's name moves from 15.0, 22.2 to 16.5, 19.7.
    auto at = [&](double x, double y) { return TextAtOr(t, x + dx, y + dy); };
    auto ending = [&](double x, double y) { return TextEndingAtOr(t, x + dx, y + dy); };

    EXPECT_EQ(at(p.EmployerX, p.EmployerY), "Riverside Surgery");
    EXPECT_EQ(at(p.OfficeX, p.OfficeY), "Leeds 1");
    EXPECT_EQ(at(p.NumberX, p.NumberY), "123");
    EXPECT_EQ(at(p.RefX, p.RefY), "AB456");
    EXPECT_EQ(at(p.YearX, p.YearY), "2008");
    EXPECT_EQ(at(p.NI1X, p.IdentityY), "AB");
    EXPECT_EQ(at(p.NI5X, p.IdentityY), "C");
    EXPECT_EQ(at(p.BirthDayX, p.IdentityY), "07");
    EXPECT_EQ(at(p.BirthYearX, p.IdentityY), "1970");
    EXPECT_EQ(at(p.SexX, p.IdentityY), "F");
    EXPECT_EQ(at(p.NameX, p.SurnameY), "Baker");
    EXPECT_EQ(at(p.NameX, p.ForenameY), "Ann Marie");
    EXPECT_EQ(at(p.AddressX, p.AddressY), "1 High Street");
    EXPECT_EQ(at(p.AddressX, p.PostcodeY), "LS1 1AA");

    const double y = p.LineY[0];
    EXPECT_EQ(at(p.LetterX, y), "A");
    EXPECT_EQ(ending(Whole(p.AX), y), "4524");
    EXPECT_EQ(ending(Whole(p.BX), y), "701"); // cut to whole pounds, not rounded
    EXPECT_EQ(ending(Whole(p.CX), y), "9000");
    EXPECT_EQ(ending(Amount(p.DX), y), "1900.50");
    EXPECT_EQ(ending(Amount(p.EX), y), "990.25");
    // The mark goes with a negative total; 1900.50 is positive, so its place stays empty.
    EXPECT_EQ(at(p.RX, y), "<none>");
    EXPECT_EQ(at(p.SconX, y), "<none>"); // letter A carries no scheme number

    EXPECT_EQ(ending(Amount(p.SSPX), p.SSPY), "180.25"); // the months with SSP recovered, not SSP to date
    // SMP alone: with the record's SPP of 100.50 and SAP of 20.00 added it would be 1320.50.
    EXPECT_EQ(ending(Amount(p.SMPX), p.SMPY), "1200.00");
    EXPECT_EQ(ending(Whole(p.LoanX), p.LoanY), "123");
    EXPECT_EQ(ending(Amount(p.PayX), p.PrevY), "3000.50");
    EXPECT_EQ(ending(Amount(p.TaxX), p.PrevY), "400.25");
    EXPECT_EQ(ending(Amount(p.PayX), p.ThisY), "15000.25");
    EXPECT_EQ(ending(Amount(p.TaxX), p.ThisY), "2100.40");
    // Both employments together: 3000.50 + 15000.25 = 18000.75 for pay, 400.25 + 2100.40 = 2500.65
    // for tax.
    EXPECT_EQ(ending(Amount(p.PayX), p.TotalY), "18000.75");
    EXPECT_EQ(ending(Amount(p.TaxX), p.TotalY), "2500.65");
    EXPECT_EQ(at(p.RefundX, p.ThisY), "<none>");
    EXPECT_EQ(at(p.CodeX, p.CodeY), "522L M1");
    EXPECT_EQ(at(p.DateDayX, p.StartY), "01");
    EXPECT_EQ(at(p.DateYearX, p.StartY), "2007");
    EXPECT_EQ(at(p.DateDayX, p.LeaveY), "31");
    EXPECT_EQ(at(p.DateYearX, p.LeaveY), "2008");

    for (const auto& call : t) {
        // The right-aligned lookups work out their ends from 10 point text, so another size would
        // also move the figures away from where they are looked for.
        EXPECT_EQ(call.Font, (platform::PrintFont{"Arial", 10, false, false, false, true})) << call.Text;
        EXPECT_EQ(call.Fore, platform::PrintColours::Black) << call.Text;
    }
    EXPECT_EQ(Canvas.PageOrientation(), platform::Orientation::Portrait); // put back after the document
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, LaserDesigns,
    ::testing::Values(DesignCase{"Portrait", LaserSheetLayout::Portrait, 0, 0},
                      DesignCase{"PortraitUpAndRight", LaserSheetLayout::Portrait, 1.5f, -2.5f},
                      DesignCase{"Landscape", LaserSheetLayout::Landscape, 0, 0},
                      DesignCase{"LandscapeDownAndLeft", LaserSheetLayout::Landscape, -1, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LaserSheetLayout, OnlyTwoIsTheLandscapeDesign) {
    EXPECT_EQ(printing::LaserSheetLayoutOf(2), LaserSheetLayout::Landscape);
    for (int other : {0, 1, 3, -1})
        EXPECT_EQ(printing::LaserSheetLayoutOf(other), LaserSheetLayout::Portrait) << other;
}

// Remembers how the page was turned when each text was drawn.
struct TurningCanvas : platform::RecordingCanvas {
    std::vector<platform::Orientation> Turned;
    void DrawText(double x, double y, const std::string& text) override {
        // Read while drawing, because the page is turned back before the printing call returns and
        // its final state would show nothing.
        Turned.push_back(PageOrientation());
        RecordingCanvas::DrawText(x, y, text);
    }
};

TEST(LaserSheetLayout, EachDesignOnItsOwnPageTurnedBackAfterwards) {
    using platform::Orientation;
    for (const auto& [layout, page] : {std::pair{LaserSheetLayout::Portrait, Orientation::Portrait},
                                      std::pair{LaserSheetLayout::Landscape, Orientation::Landscape}}) {
        TurningCanvas canvas;
        platform::ScriptedPrompter prompter;
        common::PrintJob job{canvas, prompter, NewPracticePrint, Unwatched()};
        ASSERT_TRUE(printing::PrintLaserSummary(job, layout, Practice(), Employee(), Totals(), 0));
        ASSERT_TRUE(printing::PrintLaserAlignmentPage(job, layout, Practice()));
        // Without this check a printout with no text would pass, since the loop below would have
        // nothing to compare.
        ASSERT_FALSE(canvas.Turned.empty());
        for (const Orientation o : canvas.Turned)
            EXPECT_EQ(o, page);
        EXPECT_EQ(canvas.PageOrientation(), Orientation::Portrait);
    }
}

// The NI lines: letters in "ABCDEFGJLSX" order, X with no earnings, a negative NIC total marked "R",
// the contracted-out money-purchase letters with the scheme's number without its "S".
TEST_F(LaserFixture, NILinesOfEveryKindAndAFurtherSheetForTheFifthLetter) {
    // With A from the sample totals these make five letters, one more than a sheet has lines. The
    // 100 stored for X has to print as 0, while its employee NIC of 12.50 stays.
    for (int letter : {D, F, G, X}) {
        Year.EarningsAtLELToDate[static_cast<std::size_t>(letter)] = 100;
        Year.EarningsLELtoETToDate[static_cast<std::size_t>(letter)] = 50.7f;
        Year.EmployeeNICToDate[static_cast<std::size_t>(letter)] = 12.5f;
    }
    Year.TotalNICToDate[D] = -12.34f;
    const Places& p = Portrait;
    const auto pages = Summary(LaserSheetLayout::Portrait);
    ASSERT_EQ(pages.size(), 2u);
    const auto& t = pages[0].Texts;
    const char* letters[] = {"A", "D", "F", "G"};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(TextAtOr(t, p.LetterX, p.LineY[row]), letters[row]);
    EXPECT_EQ(TextEndingAtOr(t, Amount(p.DX), p.LineY[1]), "-12.34");
    EXPECT_EQ(TextAtOr(t, p.RX, p.LineY[1]), "R");
    EXPECT_EQ(TextAtOr(t, p.RX, p.LineY[0]), "<none>");
    EXPECT_EQ(TextAtOr(t, p.SconX, p.LineY[1]), "<none>");
    EXPECT_EQ(TextAtOr(t, p.SconX, p.LineY[2]), "1234567A");
    EXPECT_EQ(TextAtOr(t, p.SconX, p.LineY[3]), "1234567A");

    // The fifth letter is not dropped: a further sheet carries it with the employee's details only.
    const auto& more = pages[1].Texts;
    // Document 0 again: the further sheet belongs to the same document as the first.
    EXPECT_EQ(pages[1].Document, 0);
    EXPECT_EQ(TextAtOr(more, p.LetterX, p.LineY[0]), "X");
    for (double x : {p.AX, p.BX, p.CX})
        EXPECT_EQ(TextEndingAtOr(more, Whole(x), p.LineY[0]), "0");
    EXPECT_EQ(TextEndingAtOr(more, Amount(p.EX), p.LineY[0]), "12.50");
    EXPECT_EQ(TextAtOr(more, p.LetterX, p.LineY[1]), "<none>");
    EXPECT_EQ(TextAtOr(more, p.NameX, p.SurnameY), "Baker");
    EXPECT_FALSE(HasText(more, "15000.25"));
    EXPECT_FALSE(HasText(more, "180.25"));
}

TEST_F(LaserFixture, WithoutTotalsNoNILinesAndZeros) {
    Year = store::BlankTotals();
    // SSP is zeroed on its own because it goes to the printing call beside the totals, not in
    // them. With no amounts under any letter the NI line disappears, but the money fields still
    // print as 0.00.
    SSP = 0;
    const auto t = FirstSheet(LaserSheetLayout::Landscape);
    EXPECT_EQ(TextAtOr(t, Landscape.LetterX, Landscape.LineY[0]), "<none>");
    EXPECT_EQ(TextEndingAtOr(t, Amount(Landscape.PayX), Landscape.ThisY), "0.00");
    EXPECT_EQ(TextEndingAtOr(t, Amount(Landscape.SSPX), Landscape.SSPY), "0.00");
}

struct RuleCase {
    const char* Name;
    LaserSheetLayout Layout;
    const char* Started;
    const char* Leaving;
    const char* Code;
    short Week1Month1;
    short Sex;
    float Tax;
    // Expected: start day and year boxes, leaving day, tax code, sex, this employment's tax and its mark
    const char *StartDay, *StartYear, *LeaveDay, *CodeText, *SexText, *TaxText, *Refund;
};
class LaserRules : public LaserFixture, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(LaserRules, DatesCodesSexAndRefunds) {
    const RuleCase& c = GetParam();
    Person.DateStarted.Set(c.Started);
    Person.LeavingDate.Set(c.Leaving);
    Person.TaxCode.Set(c.Code);
    Person.Week1Month1 = c.Week1Month1;
    Person.Sex = c.Sex;
    Year.TaxToDate = c.Tax;
    const Places& p = PlacesOf(c.Layout);
    const auto t = FirstSheet(c.Layout);
    EXPECT_EQ(TextAtOr(t, p.DateDayX, p.StartY), c.StartDay);
    EXPECT_EQ(TextAtOr(t, p.DateYearX, p.StartY), c.StartYear);
    EXPECT_EQ(TextAtOr(t, p.DateDayX, p.LeaveY), c.LeaveDay);
    EXPECT_EQ(TextAtOr(t, p.CodeX, p.CodeY), c.CodeText);
    EXPECT_EQ(TextAtOr(t, p.SexX, p.IdentityY), c.SexText);
    EXPECT_EQ(TextEndingAtOr(t, Amount(p.TaxX), p.ThisY), c.TaxText);
    EXPECT_EQ(TextAtOr(t, p.RefundX, p.ThisY), c.Refund);
}

// A start of 01/04/2007 is left off and one of 02/04/2007 printed, so these two cases fix the
// boundary. Short dates are padded: 2/5/2007 gives day "02". An unreadable start is cut where a
// dd/mm/yyyy date has its parts: "unknown" gives its first two characters, "un", and its seventh,
// "n". Code NI alone is blank on landscape but prints on portrait; with Week1Month1 set it prints
// on landscape as "NI M1".
INSTANTIATE_TEST_SUITE_P(
    Cases, LaserRules,
    ::testing::Values(RuleCase{"StartBeforeTheYearLeftOff", LaserSheetLayout::Portrait, "01/04/2007", "",
                               "522L", 0, 1, 100, "<none>", "<none>", "<none>", "522L", "M", "100.00",
                               "<none>"},
                      RuleCase{"StartInTheYear", LaserSheetLayout::Landscape, "02/04/2007", "", "522L", 0, 2,
                               100, "02", "2007", "<none>", "522L", "F", "100.00", "<none>"},
                      RuleCase{"ShortDatesReadAsDates", LaserSheetLayout::Portrait, "2/5/2007", "3-3-08",
                               "BR", 0, 0, 0, "02", "2007", "03", "BR", "<none>", "0.00", "<none>"},
                      RuleCase{"UnreadableStartPrintedAsTyped", LaserSheetLayout::Portrait, "unknown", "",
                               "BR", 0, 1, 0, "un", "n", "<none>", "BR", "M", "0.00", "<none>"},
                      RuleCase{"RefundMarked", LaserSheetLayout::Portrait, "", "", "522L", 0, 1, -50,
                               "<none>", "<none>", "<none>", "522L", "M", "-50.00", "R"},
                      RuleCase{"RefundMarkedLandscape", LaserSheetLayout::Landscape, "", "", "522L", 0, 1,
                               -50, "<none>", "<none>", "<none>", "522L", "M", "-50.00", "R"},
                      RuleCase{"NICodeBlankOnLandscape", LaserSheetLayout::Landscape, "", "", "NI", 0, 1, 0,
                               "<none>", "<none>", "<none>", "<none>", "M", "0.00", "<none>"},
                      RuleCase{"NICodeOnPortrait", LaserSheetLayout::Portrait, "", "", "NI", 0, 1, 0,
                               "<none>", "<none>", "<none>", "NI", "M", "0.00", "<none>"},
                      RuleCase{"MonthOneCodeOnLandscape", LaserSheetLayout::Landscape, "", "", "NI", 1, 1, 0,
                               "<none>", "<none>", "<none>", "NI M1", "M", "0.00", "<none>"}),
    [](const auto& info) { return std::string(info.param.Name); });

class LaserAlignment : public LaserFixture, public ::testing::WithParamInterface<LaserSheetLayout> {};

// The alignment page marks every place a summary prints at: each printed text starts where a mark
// starts, or ends where a mark ends (the figures right-aligned in their fields). The landscape page, in
// bold, leaves off the employer's block, the year, the employee's address, the SCON and the NIC refund
// marks.
TEST_P(LaserAlignment, MarksEveryPlaceTheSummariesPrintAt) {
    const LaserSheetLayout layout = GetParam();
    // Corrections other than zero show that the alignment page moves with the same settings as the
    // summary.
    Settings.FormHorizontalOffset = 1;
    Settings.FormVerticalOffset = -2;
    // Every field in use: four letters (one contracted-out, one with a negative total) and a refund.
    for (int letter : {D, F, J}) {
        Year.EarningsAtLELToDate[static_cast<std::size_t>(letter)] = 100;
        Year.TotalNICToDate[static_cast<std::size_t>(letter)] = -10;
    }
    Year.TaxToDate = -20;
    Person.DateStarted.Set("01/06/2007");
    const auto fields = FirstSheet(layout);

    Canvas.ClearCalls();
    ASSERT_TRUE(printing::PrintLaserAlignmentPage(Job, layout, Settings));
    const auto pages = PagesOf(Canvas);
    ASSERT_EQ(pages.size(), 1u);
    const auto& marks = pages[0].Texts;
    const bool landscape = layout == LaserSheetLayout::Landscape;
    // Places on the landscape sheet before the corrections (1 right, 2 up).
    const auto leftOff = [](const platform::PrintCall& f) {
        const double x = f.X1 - 1, y = f.Y1 + 2;
        // These are the X of the employer's block, the address, the NIC refund mark and the SCON;
        // any text starting in those columns counts. The year is matched on both coordinates.
        for (double at : {8.5, 163.5, 184.5, 246.5})
            if (std::abs(x - at) < 0.01) return true;
        return std::abs(x - 252.5) < 0.01 && std::abs(y - 20.0) < 0.01;
    };
    int leftOffCount = 0;
    for (const auto& f : fields) {
        if (landscape && leftOff(f)) {
            ++leftOffCount;
            for (const auto& m : marks)
                EXPECT_FALSE(std::abs(m.Y1 - f.Y1) < 0.01 && std::abs(m.X1 - f.X1) < 0.01)
                    << "marked: " << f.Text << " at " << f.X1 << ", " << f.Y1;
            continue;
        }
        bool marked = false;
        // A left-aligned text shares its start with a mark. A right-aligned figure can be shorter
        // than its mark and then shares only the end: "-20.00" has 6 characters against the 8 of
        // "XXXXX.XX".
        for (const auto& m : marks)
            marked =
                marked || (std::abs(m.Y1 - f.Y1) < 0.01 &&
                           (std::abs(m.X1 - f.X1) < 0.01 || std::abs(RightEdge(m) - RightEdge(f)) < 0.01));
        EXPECT_TRUE(marked) << f.Text << " at " << f.X1 << ", " << f.Y1;
    }
    if (landscape) {
        // Shows that the branch for places left off was really taken; with no field recognised,
        // its checks wouldn't run at all.
        EXPECT_GT(leftOffCount, 0);
    }
    for (const auto& m : marks) {
        EXPECT_EQ(m.Text.find_first_not_of("X."), std::string::npos) << m.Text;
        if (landscape) {
            EXPECT_TRUE(m.Font.Bold) << m.Text;
            EXPECT_DOUBLE_EQ(m.Font.Size, 10);
        } else {
            EXPECT_EQ(m.Font, fields.front().Font);
        }
        if (landscape) {
            // The loop above starts from the printed fields; this one starts from the marks, and
            // so also catches one where the summary drew nothing.
            EXPECT_FALSE(leftOff(m)) << m.Text << " at " << m.X1 << ", " << m.Y1;
        }
    }
    const Places& p = PlacesOf(layout);
    // The positions carry the corrections: in portrait this one moves from 26.0, 166.1 to 27.0,
    // 164.1.
    EXPECT_EQ(TextAtOr(marks, p.AX + 1, p.LineY[3] - 2), "XXXXX");
    EXPECT_EQ(TextAtOr(marks, p.PayX + 1, p.TotalY - 2), "XXXXX.XX");
    EXPECT_EQ(TextAtOr(marks, p.DateYearX + 1, p.LeaveY - 2), "XXXX");
    EXPECT_EQ(Canvas.PageOrientation(), platform::Orientation::Portrait);
}

INSTANTIATE_TEST_SUITE_P(Designs, LaserAlignment,
                         ::testing::Values(LaserSheetLayout::Portrait, LaserSheetLayout::Landscape));

// A colour or shading left asked for by an earlier printout does not reach the stationery.
TEST_F(LaserFixture, StationeryPrintsPlainWhateverAnEarlierPrintoutChose) {
    // The printer would refuse colour, yet FirstSheet expects the print to succeed, so the
    // stationery printout may not ask for it. The paper P60 run in the last test meets the same
    // refusal with a message.
    Canvas.RefuseColour = true;
    Job.PrintInColour = 1;
    Job.PrintShading = 1;
    Canvas.SetForeColour({200, 0, 0});
    for (const auto& c : FirstSheet(LaserSheetLayout::Portrait))
        EXPECT_EQ(c.Fore, platform::PrintColours::Black);
    EXPECT_EQ(Canvas.ColourMode(), 1);
    // The job's own setting is switched off, not just passed over for this printout.
    EXPECT_EQ(Job.PrintShading, 0);
    EXPECT_TRUE(Prompter.History().empty());
}

// ---- runs over the data set ----

struct LaserRun : LaserFixture {
    // Data is opened on Folder's path and ProgressJob is built on Progress, so each pair has to
    // stay in this order. Destruction runs the other way round, so Data goes before its folder.
    TempFolder Folder;
    store::DataSet Data = OpenDataSet(Folder.Path);
    platform::RecordingProgress Progress;
    common::PrintJob ProgressJob{Canvas, Prompter, NewPracticePrint, Progress};
    store::TaxParameters Tax = [] {
        store::TaxParameters t;
        t.SSPRecoveryPercent = 13;
        return t;
    }();

    // Slots 2, 4 and 6 leave gaps, so a run over the data set also meets slots nobody was put in.
    LaserRun() {
        Put(2, "Baker", 1, "");
        Put(4, "Cole", 7, ""); // a partner
        Put(6, "Dale", 1, "30/09/2007");
    }
    void Put(int slot, const std::string& surname, short type, const std::string& leaving) {
        store::EmployeeRecord e = Employee();
        e.Surname.Set(surname);
        e.EmployeeType = type;
        e.LeavingDate.Set(leaving);
        Data.WriteEmployeeRecord(slot, e);
        store::TotalsRecord t = Totals();
        // Pay follows the slot, so a printed figure shows whose totals were read: 6000.00 can only
        // be slot 6.
        t.TaxablePayToDate = 1000 * slot;
        // Any leaving date, whatever its month, puts the totals in month 6 and not 12. A run that
        // looked only in month 12 would miss Dale's pay.
        Data.WriteEmployeeTotals(slot, leaving.empty() ? 12 : 6, t);
    }
    std::vector<std::string> Surnames() {
        std::vector<std::string> names;
        // Names are collected by page, not by document, so an employee with a further sheet would
        // be listed twice.
        for (const auto& page : PagesOf(Canvas))
            if (const auto* c = TextAt(page.Texts, Portrait.NameX, Portrait.SurnameY))
                names.push_back(c->Text);
        return names;
    }
};

TEST_F(LaserRun, EveryEmployeeButPartnersEachADocumentLeaversIncluded) {
    EXPECT_EQ(printing::PrintLaserSummaryRun(ProgressJob, Data, Settings, Tax, LaserSheetLayout::Portrait), 2);
    EXPECT_EQ(Surnames(), (std::vector<std::string>{"Baker", "Dale"}));
    EXPECT_EQ(Canvas.CallsOf(PrintCall::Kind::EndDocument).size(), 2u);
    EXPECT_EQ(Progress.Caption, "Printing P14/P60s");
    EXPECT_EQ(Progress.PageLabel, "Now printing P14/P60s");
    EXPECT_FALSE(Progress.Visible);
    // The leaver's totals are read back from the last month stored.
    const auto pages = PagesOf(Canvas);
    EXPECT_EQ(TextEndingAtOr(pages[1].Texts, Amount(Portrait.PayX), Portrait.ThisY), "6000.00");

    Canvas.ClearCalls();
    // The last argument picks one slot. Slot 6 prints Dale alone; slot 4 is the partner and gives
    // 0 even when asked for by number.
    EXPECT_EQ(printing::PrintLaserSummaryRun(ProgressJob, Data, Settings, Tax, LaserSheetLayout::Portrait, 6), 1);
    EXPECT_EQ(Surnames(), (std::vector<std::string>{"Dale"}));
    EXPECT_EQ(printing::PrintLaserSummaryRun(ProgressJob, Data, Settings, Tax, LaserSheetLayout::Portrait, 4), 0);
}

// The run works each month's SSP recovered out again and shows the SSP of the months with some recovered:
// month 3's 100.00 is over 13 % of its 200.00 NIC; month 5's 20.00 is under 13 % of 500.00, whatever its
// record said before.
TEST_F(LaserRun, SSPOfTheMonthsWithSSPRecovered) {
    // The threshold is 13 % of 200.00, or 26.00, for month 3 and 65.00 for month 5. Month 3 shows
    // its whole 100.00, not the 74.00 above the threshold. Month 5 has 5 on record as recovered; a
    // run relying on that would print 120.00.
    WriteSSPMonth(Data, 2, 3, 100, 200, 0);
    WriteSSPMonth(Data, 2, 5, 20, 500, 5);
    EXPECT_EQ(printing::PrintLaserSummaryRun(ProgressJob, Data, Settings, Tax, LaserSheetLayout::Portrait, 2), 1);
    const auto pages = PagesOf(Canvas);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(TextEndingAtOr(pages[0].Texts, Amount(Portrait.SSPX), Portrait.SSPY), "100.00");
}

TEST_F(LaserRun, CancelStopsBeforeTheNextEmployee) {
    CancellingProgress progress;
    // Slot 1 gets a check although nobody is in it, so the fourth check falls after Baker in slot
    // 2 and before Dale in slot 6.
    progress.After = 4; // on showing, then before employees 1, 2 and 3
    common::PrintJob job{Canvas, Prompter, NewPracticePrint, progress};
    EXPECT_EQ(printing::PrintLaserSummaryRun(job, Data, Settings, Tax, LaserSheetLayout::Portrait), 1);
    EXPECT_EQ(Surnames(), (std::vector<std::string>{"Baker"}));
    EXPECT_FALSE(progress.Visible);
}

// A leaver is given a P45, so the P60 runs on paper and on stationery leave out whoever left before the
// year's end; one chosen by name still prints, and the P14/P60 run above keeps them.
TEST_F(LaserRun, P60RunsLeaveOutWhoLeftBeforeTheYearsEnd) {
    // A run that left out whoever has a leaving date at all would print 1 here, not 2.
    Put(8, "Evans", 1, "06/04/2008"); // leaves after the year's end
    // A text only has to contain the surname, so the search doesn't depend on where either design
    // puts it or on the words around it.
    auto printed = [&](const std::string& surname) {
        for (const auto& c : Canvas.CallsOf(PrintCall::Kind::Text))
            if (c.Text.find(surname) != std::string::npos) return true;
        return false;
    };
    for (bool stationery : {false, true}) {
        // Clearing before each run keeps the search from finding names drawn by the one before.
        Canvas.ClearCalls();
        EXPECT_EQ(printing::PrintP60Run(ProgressJob, Data, Settings, stationery, 1), 2) << stationery;
        EXPECT_EQ(Progress.Caption, stationery ? "Printing P14/P60s" : "Printing P60s");
        EXPECT_EQ(Progress.PageLabel, stationery ? "Now printing P14/P60s" : "Now printing P60s");
        EXPECT_TRUE(printed("Baker")) << stationery;
        EXPECT_TRUE(printed("Evans")) << stationery;
        EXPECT_FALSE(printed("Dale")) << stationery;
        Canvas.ClearCalls();
        EXPECT_EQ(printing::PrintP60Run(ProgressJob, Data, Settings, stationery, 1, 6), 1) << stationery;
        EXPECT_TRUE(printed("Dale")) << stationery;
    }
}

// A printer that refuses its set-up stops the whole run at the first employee, with one message.
TEST_F(LaserRun, RefusedPrinterStopsTheRunOnce) {
    Canvas.RefuseColour = true;
    ProgressJob.PrintInColour = 1;
    // Baker alone is due on this run, besides Dale who left and Cole the partner, so the 0 means
    // that even the first sheet due was not counted as printed.
    EXPECT_EQ(printing::PrintP60Run(ProgressJob, Data, Settings, false, 1), 0);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Colour printer not supported.");
    EXPECT_TRUE(Canvas.CallsOf(PrintCall::Kind::Text).empty());
    EXPECT_FALSE(Progress.Visible);
}

} // namespace p14_laser_test
