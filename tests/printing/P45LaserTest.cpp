/*
 * Drives PrintP45Page with a recording canvas and a scripted prompter, then checks what was
 * printed by looking up text at exact positions. The fixture holds one leaver, one employer and
 * one set of last entries; a test alters these before calling Print, which runs one page and hands
 * back its texts. Parameterised tests repeat the same page for several position corrections and
 * for several mixes of previous pay and tax. The last test leaves the canvas aside and checks how
 * ReadP45LastEntries picks the month from stored totals.
 */
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "PrintJobDefaults.h"
#include "RecordedText.h"
#include "TempFolder.h"
#include "printing/P45Laser.h"

using platform::PrintCall;
using printing::P45Page;

namespace p45_laser_test {

// The values are picked so that each printed form differs from the stored one: the name in mixed
// case comes out in capitals, Sex 2 gives "Ms", StudentLoan 1 gives "Y", and the leaving date is
// split over three boxes. Changing a value here changes the expected texts in the tests below.
store::EmployeeRecord Leaver() {
    store::EmployeeRecord e;
    store::SetInUse(e.InUse, true);
    e.EmployeeType = 1;
    e.Forename.Set("Ann Marie");
    e.Surname.Set("Baker");
    e.NINumber.Set("AB123456C");
    e.Sex = 2;
    e.LeavingDate.Set("31/10/2007");
    e.StudentLoan = 1;
    e.TaxCode.Set("522L");
    e.Address1.Set("1 High Street");
    e.Address2.Set("Hill Top");
    e.Address3.Set("Leeds");
    e.PostCode.Set("LS1 1AA");
    return e;
}

// The third address line and the postcode share one printed line, "Leeds,  LS2 2BB", which is why
// a test that blanks the town needs its own expectation. The tax office number and the PAYE
// reference print at separate positions.
store::PracticeSettings Practice() {
    store::PracticeSettings p;
    p.PracticeName = "Riverside Surgery";
    p.PracticeAddress1 = "2 Mill Lane";
    p.PracticeAddress2 = "Upper Town";
    p.PracticeAddress3 = "Leeds";
    p.PracticePostcode = "LS2 2BB";
    p.TaxOfficeNumber = "123";
    p.EmployerPAYEReference = "AB456";
    return p;
}

// Members are initialised in the order they are declared, so Canvas and Prompter have to stand
// before Job, which is built from them.
struct P45Fixture : ::testing::Test {
    platform::RecordingCanvas Canvas;
    platform::ScriptedPrompter Prompter;
    common::PrintJob Job{Canvas, Prompter, NewPracticePrint, Unwatched()};
    store::PracticeSettings Settings = Practice();
    store::EmployeeRecord Person = Leaver();
    printing::P45LastEntries Last;

    // The pay carries a third decimal on purpose: 8123.456 has to print as 8123 and 46, which
    // shows rounding to the penny. The tax of 1210.5 is held exactly in single precision, so its
    // pence print as 50 without any rounding.
    P45Fixture() {
        Last.Month = 7;
        store::SetInUse(Last.Totals.InUse, true);
        Last.Totals.TaxablePayToDate = 8123.456;
        Last.Totals.TaxToDate = 1210.5f;
    }

    // Reads Settings, Person and Last at the moment of the call, so a test sets them first. It
    // expects one page on the canvas in all, so a second call in the same test needs
    // Canvas.ClearCalls() in between. With no page it returns an empty list, and the lookups then
    // fail as ordinary expectations instead of indexing past the end.
    std::vector<PrintCall> Print(P45Page page) {
        EXPECT_TRUE(printing::PrintP45Page(Job, page, Settings, Person, Last, "14/12/2007"));
        const auto pages = PagesOf(Canvas);
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? std::vector<PrintCall>{} : pages[0].Texts;
    }
};

// The two values go into FormHorizontalOffset and FormVerticalOffset, and are added to the
// expected x and y of each field.
struct Correction {
    float Horizontal, Vertical;
};
class P45Copies : public P45Fixture, public ::testing::WithParamInterface<Correction> {};

// Sheet 1 with a cumulative code and no previous employment: both copies carry every field, moved
// by the corrections, and the this-employment boxes stay empty.
TEST_P(P45Copies, SheetOneFieldsOnBothCopies) {
    const auto [dx, dy] = GetParam();
    Settings.FormHorizontalOffset = dx;
    Settings.FormVerticalOffset = dy;
    const auto t = Print(P45Page::Sheet1);
    // The right copy repeats the left one 134 further along. With the correction -1.5, 2 the tax
    // office number of the right copy is looked for at 98 + 134 - 1.5 = 230.5 across and 15 + 2 =
    // 17 down.
    for (const double copy : {0.0, 134.0}) {
        const double x = copy + dx;
        EXPECT_EQ(TextAtOr(t, 98 + x, 15 + dy), "123");
        EXPECT_EQ(TextAtOr(t, 114 + x, 15 + dy), "AB456");
        // The NI number is printed in pieces, each at its own x: here the first pair, the last
        // pair and the closing letter of AB123456C are checked.
        EXPECT_EQ(TextAtOr(t, 96 + x, 23.4 + dy), "AB");
        EXPECT_EQ(TextAtOr(t, 127.5 + x, 23.4 + dy), "56");
        EXPECT_EQ(TextAtOr(t, 137.5 + x, 23.4 + dy), "C");
        EXPECT_EQ(TextAtOr(t, 61 + x, 31.8 + dy), "BAKER");
        EXPECT_EQ(TextAtOr(t, 138 + x, 31.8 + dy), "Ms");
        EXPECT_EQ(TextAtOr(t, 61 + x, 40.2 + dy), "ANN MARIE");
        EXPECT_EQ(TextAtOr(t, 61 + x, 48.6 + dy), "31");
        EXPECT_EQ(TextAtOr(t, 75.5 + x, 48.6 + dy), "10");
        EXPECT_EQ(TextAtOr(t, 90.5 + x, 48.6 + dy), "2007");
        EXPECT_EQ(TextAtOr(t, 150 + x, 48.6 + dy), "Y");
        EXPECT_EQ(TextAtOr(t, 114 + x, 57 + dy), "522L");
        // This position takes an "X" for a week 1 or month 1 code; the fixture's code is
        // cumulative, so it stays empty.
        EXPECT_EQ(TextAtOr(t, 138 + x, 57 + dy), "<none>");
        EXPECT_EQ(TextAtOr(t, 131 + x, 65.4 + dy), "7");
        // Pounds are found by their right edge, since they are aligned to the right at 114 and
        // their left edge moves with the number of digits. The pence stand apart, starting at 121.
        EXPECT_EQ(TextEndingAtOr(t, 114 + x, 73.8 + dy), "8123");
        EXPECT_EQ(TextAtOr(t, 121 + x, 73.8 + dy), "46");
        EXPECT_EQ(TextEndingAtOr(t, 114 + x, 82.2 + dy), "1210");
        EXPECT_EQ(TextAtOr(t, 121 + x, 82.2 + dy), "50");
        EXPECT_EQ(TextEndingAtOr(t, 114 + x, 90.6 + dy), "<none>");
        EXPECT_EQ(TextAtOr(t, 61 + x, 137.9 + dy), "Riverside Surgery");
        EXPECT_EQ(TextAtOr(t, 61 + x, 148.4 + dy), "Leeds,  LS2 2BB");
    }
    // Part 1 alone carries the employee's address and the date.
    EXPECT_EQ(TextAtOr(t, 61 + dx, 116.4 + dy), "1 High Street");
    EXPECT_EQ(TextAtOr(t, 61 + dx, 126.9 + dy), "LS1 1AA");
    EXPECT_EQ(TextAtOr(t, 61 + dx, 151.9 + dy), "14/12/2007");
    // 195 is 61 + 134, the place on the right copy that matches the address and date just found on
    // the left one.
    EXPECT_EQ(TextAtOr(t, 195 + dx, 116.4 + dy), "<none>");
    EXPECT_EQ(TextAtOr(t, 195 + dx, 151.9 + dy), "<none>");
    for (const auto& c : t)
        EXPECT_TRUE(c.Font.Bold && c.Font.Size == 10 && c.Font.Name == "Arial") << c.Text;
    EXPECT_EQ(Canvas.PageOrientation(), platform::Orientation::Portrait); // put back after the page
}

// The corrections pair a negative with a positive value both ways round, so swapped axes or a lost
// sign would show up.
INSTANTIATE_TEST_SUITE_P(Corrections, P45Copies,
                         ::testing::Values(Correction{0, 0}, Correction{-1.5f, 2}, Correction{3, -1}));

// One row gives the inputs that vary and the texts expected in the left copy. Tax replaces the
// fixture's tax to date, while the pay to date stays 8123.456 throughout.
struct FiguresCase {
    const char* Name;
    short Week1Month1;
    float PreviousPay, PreviousTax;
    float Tax;
    const char *MonthNumber, *TotalPay, *TotalTax, *ThisPay, *ThisTax; // "<none>" when empty
};
class P45Figures : public P45Fixture, public ::testing::WithParamInterface<FiguresCase> {};

// Each row is printed on sheet 1 without corrections, so the positions are the bare ones of the
// left copy.
TEST_P(P45Figures, LastEntriesAndThisEmployment) {
    const FiguresCase& c = GetParam();
    Person.Week1Month1 = c.Week1Month1;
    Person.PreviousEmploymentPay = c.PreviousPay;
    Person.PreviousEmploymentTax = c.PreviousTax;
    Last.Totals.TaxToDate = c.Tax;
    const auto t = Print(P45Page::Sheet1);
    EXPECT_EQ(TextAtOr(t, 131, 65.4), c.MonthNumber);
    auto amount = [&](double y) {
        const std::string pounds = TextEndingAtOr(t, 114, y);
        return pounds == "<none>" ? pounds : pounds + "." + TextAtOr(t, 121, y);
    };
    EXPECT_EQ(amount(73.8), c.TotalPay);
    EXPECT_EQ(amount(82.2), c.TotalTax);
    EXPECT_EQ(amount(90.6), c.ThisPay);
    EXPECT_EQ(amount(99.0), c.ThisTax);
    EXPECT_EQ(TextAtOr(t, 138, 57), c.Week1Month1 ? "X" : "<none>");
}

// The totals add the previous employment to this one: 1500 + 8123.456 prints as 9623.46, and 300 -
// 120.34 as 179.66. A refund in this employment alone prints 0.00, but the total may go below
// nought, as in 100 - 120.34 = -20.34. With a month 1 code the month number and both totals stay
// empty and this employment's figures are printed instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, P45Figures,
    ::testing::Values(
        FiguresCase{"Month1Code", 1, 0, 0, 1210.5f, "<none>", "<none>", "<none>", "8123.46", "1210.50"},
        FiguresCase{"PreviousPay", 0, 1500, 0, 1210.5f, "7", "9623.46", "1210.50", "8123.46", "1210.50"},
        FiguresCase{"PreviousTaxOnly", 0, 0, 200.25f, 1210.5f, "7", "8123.46", "1410.75", "8123.46",
                    "1210.50"},
        FiguresCase{"RefundInThisEmploymentPrintsNought", 0, 1500, 300, -120.34f, "7", "9623.46", "179.66",
                    "8123.46", "0.00"},
        FiguresCase{"RefundBeyondPreviousTaxKeepsItsSignInTheTotal", 0, 1500, 100, -120.34f, "7", "9623.46",
                    "-20.34", "8123.46", "0.00"},
        FiguresCase{"NoTax", 1, 0, 0, 0, "<none>", "<none>", "<none>", "8123.46", "0.00"},
        // A previous employment of a penny or more, pay or tax, prints this employment's figures apart.
        FiguresCase{"NoPreviousEmployment", 0, 0, 0, 1210.5f, "7", "8123.46", "1210.50", "<none>", "<none>"},
        FiguresCase{"PreviousPayOfAPenny", 0, 0.01f, 0, 1210.5f, "7", "8123.47", "1210.50", "8123.46",
                    "1210.50"},
        FiguresCase{"PreviousTaxOfAPenny", 0, 0, 0.01f, 1210.5f, "7", "8123.46", "1210.51", "8123.46",
                    "1210.50"},
        FiguresCase{"PreviousPayOfTwoPence", 0, 0.02f, 0, 1210.5f, "7", "8123.48", "1210.50", "8123.46",
                    "1210.50"}),
    [](const auto& info) { return std::string(info.param.Name); });

// With the month 1 code the total boxes are empty, so "8123" could come only from the pay in this
// employment. Its absence therefore shows that sheet 2 leaves that figure out.
TEST_F(P45Fixture, SheetTwoCarriesNoThisEmploymentAddressesOrDate) {
    Person.Week1Month1 = 1;
    Person.Sex = 1;
    Person.StudentLoan = 0;
    const auto t = Print(P45Page::Sheet2);
    for (const double x : {0.0, 134.0}) {
        EXPECT_EQ(TextAtOr(t, 138 + x, 31.8), "Mr");
        EXPECT_EQ(TextAtOr(t, 138 + x, 57), "X");
        EXPECT_EQ(TextAtOr(t, 150 + x, 48.6), "<none>");
        EXPECT_EQ(TextAtOr(t, 61 + x, 137.9), "<none>");
    }
    EXPECT_FALSE(HasText(t, "8123"));
    EXPECT_FALSE(HasText(t, "1 High Street"));
    EXPECT_FALSE(HasText(t, "14/12/2007"));
    EXPECT_EQ(Prompter.History().at(0).Title, "Place sheet 2 in printer");
}

// With no town the separating comma and blanks have to go as well, or the line would start with
// them.
TEST_F(P45Fixture, EmployerLastLineIsThePostcodeAloneWithoutATown) {
    Settings.PracticeAddress3 = "";
    const auto t = Print(P45Page::Sheet1);
    EXPECT_EQ(TextAtOr(t, 61, 148.4), "LS2 2BB");
    EXPECT_EQ(TextAtOr(t, 195, 148.4), "LS2 2BB");
}

// Every X pattern stands where its field prints on both copies.
TEST_F(P45Fixture, AlignmentPageMarksWhereTheFieldsPrint) {
    Settings.FormVerticalOffset = -2;
    Settings.FormHorizontalOffset = 1;
    const auto marks = Print(P45Page::Alignment);
    // Print counts the pages on the whole canvas, so the alignment page is cleared before sheet 2
    // is printed. The marks were already copied into their own list.
    Canvas.ClearCalls();
    const auto fields = Print(P45Page::Sheet2);
    for (const auto& f : fields) {
        if (f.Text == "<none>") continue;
        bool marked = false;
        // A mark fits a field when the heights agree and either edge lines up. The right edge is
        // needed for the pounds, whose left edge depends on how many characters are printed.
        for (const auto& m : marks)
            marked =
                marked || (std::abs(m.Y1 - f.Y1) < 0.01 &&
                           (std::abs(m.X1 - f.X1) < 0.01 || std::abs(RightEdge(m) - RightEdge(f)) < 0.01));
        EXPECT_TRUE(marked) << f.Text << " at " << f.X1 << ", " << f.Y1;
    }
    EXPECT_EQ(TextAtOr(marks, 114 + 1 + 134, 57 - 2), "XXXXX");
    // The leaving year: four marks on the left copy, two on the right one.
    EXPECT_EQ(TextAtOr(marks, 90.5 + 1, 48.6 - 2), "XXXX");
    EXPECT_EQ(TextAtOr(marks, 90.5 + 1 + 134, 48.6 - 2), "XX");
    // The employee's address belongs to part 1 of sheet 1 and gets no marks on the alignment page.
    EXPECT_FALSE(TextAt(marks, 61 + 1, 116.4 - 2));
    EXPECT_EQ(Prompter.History().at(0).Title, "Check printer alignment");
}

// The two halves share one fixture: the cancelled call has to leave the canvas untouched, and the
// second call then prints with no answer queued.
TEST_F(P45Fixture, CancelPrintsNothingAndThePrintoutSetsItsOwnColour) {
    Prompter.QueueAnswer(platform::Answer::Cancel);
    EXPECT_FALSE(printing::PrintP45Page(Job, P45Page::Sheet1, Settings, Person, Last, "14/12/2007"));
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Place sheet 1 in printer");
    EXPECT_EQ(Prompter.History()[0].ButtonsShown, platform::Buttons::OkCancel);
    EXPECT_TRUE(Canvas.Calls().empty());

    // A colour left asked for by an earlier printout does not reach the stationery.
    Canvas.RefuseColour = true;
    Job.PrintInColour = 1;
    Job.PrintShading = 1;
    // The canvas refuses colour, yet the page prints, and the shading flag is back at 0
    // afterwards: the printout replaces what the job was left with.
    EXPECT_TRUE(printing::PrintP45Page(Job, P45Page::Sheet1, Settings, Person, Last, "14/12/2007"));
    EXPECT_EQ(Job.PrintShading, 0);
}

// The screen asks for the sheet before the printer is chosen: the printout does not ask again.
TEST_F(P45Fixture, ASheetAskedForBeforeThePrinterIsNotAskedForAgain) {
    EXPECT_TRUE(printing::PrintP45Page(Job, P45Page::Sheet1, Settings, Person, Last, "14/12/2007",
                                       printing::P45Sheet::AskedAlready));
    EXPECT_TRUE(Prompter.History().empty());
    EXPECT_FALSE(Canvas.Calls().empty());
}

TEST(P45LastEntries, LatestMonthInUseAndNeverTheBroughtForwardRecord) {
    TempFolder folder;
    const store::DataSet data = OpenDataSet(folder.Path);
    store::TotalsRecord t = store::BlankTotals();
    store::SetInUse(t.InUse, true);
    t.TaxablePayToDate = 700;
    // Period 0 is the brought-forward record. ReadEmployeeTotals for month 12 falls back as far as
    // this record, so the test first proves that 700 can be reached and then that
    // ReadP45LastEntries does not return it: month and pay both stay 0.
    data.WriteEmployeeTotals(5, 0, t);
    EXPECT_EQ(data.ReadEmployeeTotals(5, 12).TaxablePayToDate, 700); // the walk back would find it
    auto last = printing::ReadP45LastEntries(data, 5);
    EXPECT_EQ(last.Month, 0);
    EXPECT_EQ(last.Totals.TaxablePayToDate, 0);

    t.TaxablePayToDate = 4200;
    data.WriteEmployeeTotals(5, 7, t);
    t.TaxablePayToDate = 9999;
    data.WriteEmployeeTotals(6, 9, t); // another employee's later month
    last = printing::ReadP45LastEntries(data, 5);
    EXPECT_EQ(last.Month, 7);
    EXPECT_EQ(last.Totals.TaxablePayToDate, 4200);
}

} // namespace p45_laser_test
