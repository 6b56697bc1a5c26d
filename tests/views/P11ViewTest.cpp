/*
 * Checks the P11 deduction working sheet piece by piece and then as a whole. P11MonthRow turns one
 * month's record and the running totals into text columns, FillP11Year adds the NI letters and the
 * previous employment, and BuildP11Sheet reads a stored employee to fill the months. A row draws
 * on both the record and the totals up to that month, so the tests set the two to match by hand.
 */
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "ViewModelFixture.h"
#include "views/P11View.h"

using namespace views;
using viewtest::Month;
using viewtest::Staff;

namespace {

TEST(P11View, KCodeAndOrdinaryRows) {
    store::TaxParameters tax;
    store::MonthlyRecord k = Month(1, 1000);
    k.PensionScheme = 0;
    k.TaxCode.Set("K100");
    // A K code adds to the pay instead of freeing part of it, so the free pay is negative. Column
    // 17 shows it as 100, column 16 stays blank, and 1000 + 100 gives the 1100 in column 18.
    k.FreePayToDate = -100;
    k.TaxDeducted = 300;
    k.TaxNotDeducted = 25;
    store::TotalsRecord t;
    store::SetInUse(t.InUse, true);
    t.TaxablePayToDate = 1000;
    t.TaxToDate = 300;
    auto c = P11MonthRow(1, k, t, tax);
    EXPECT_EQ(c[14], "1000.00");
    EXPECT_EQ(c[16], "");
    EXPECT_EQ(c[17], "100.00");
    EXPECT_EQ(c[18], "1100.00");
    // The 300 deducted to date plus the 25 that was not deducted.
    EXPECT_EQ(c[19], "325.00");
    EXPECT_EQ(c[20], "325.00");
    EXPECT_EQ(c[21], "500.00"); // half the month's pay: the regulatory limit
    EXPECT_EQ(c[22], "300.00");
    EXPECT_EQ(c[23], "25.00");

    store::MonthlyRecord l = Month(1, 400);
    l.PensionScheme = 0;
    l.Month1Basis = 1;
    l.FreePayToDate = 870;
    l.PreviousEmploymentPay = 1500;
    l.PreviousEmploymentTax = 200;
    // The totals object is reused, so the K code figures have to be replaced first. The row then
    // gives 400 + 1500 = 1900 to date, and 1900 less 870 free pay is 1030.
    t.TaxablePayToDate = 400;
    t.TaxToDate = 0;
    c = P11MonthRow(2, l, t, tax);
    EXPECT_EQ(c[12], "2");
    EXPECT_EQ(c[13], "522LM1");
    EXPECT_EQ(c[15], "1900.00"); // previous employment's pay included
    EXPECT_EQ(c[16], "870.00");
    EXPECT_EQ(c[17], "");
    EXPECT_EQ(c[18], "1030.00");
    EXPECT_EQ(c[19], "200.00");
    EXPECT_EQ(c[20] + c[21] + c[23], "");

    l.FreePayToDate = 5000; // free pay above the pay to date
    // 1900 less 5000 would be negative; the taxable pay stops at zero and is shown as 0.00, not
    // left blank.
    EXPECT_EQ(P11MonthRow(2, l, t, tax)[18], "0.00");
}

TEST(P11View, EveryNILetterOfTheYearIsShown) {
    P11Sheet sheet;
    store::TotalsRecord y;
    // L sits at index 8, so an index is not simply the letter's place in the alphabet.
    for (std::size_t letter : {0u, 1u, 3u, 8u}) { // A, B, D, L
        y.EarningsAtLELToDate[letter] = 87;
        y.TotalNICToDate[letter] = 10;
        y.EmployeeNICToDate[letter] = 5;
    }
    y.EmployeeNICToDate[5] = 3; // F: NIC without earnings at the LEL still counts
    store::EmployeeRecord e = Staff("Lee");
    e.PreviousEmploymentPay = 1500;
    e.PreviousEmploymentTax = 200;
    FillP11Year(sheet, y, e);
    // Joining the first cells checks the order of the letters and also that unused ones are left
    // out.
    std::string letters;
    for (const auto& l : sheet.Letters)
        letters += l[0];
    EXPECT_EQ(letters, "ABDFL");
    EXPECT_EQ(sheet.Letters[0][1], "87");
    EXPECT_EQ(sheet.Letters[0][4], "10.00");
    EXPECT_EQ(sheet.PreviousPay, "1500.00");
    EXPECT_EQ(sheet.PreviousTax, "200.00");
}

TEST(P11View, MonthsWithoutPayslipHoldOnlyTheirNumber) {
    TempFolder folder;
    store::DataSet data = OpenDataSet(folder.Path);
    store::EmployeeRecord e = Staff("Joiner");
    data.WriteEmployeeRecord(1, e);
    store::MonthlyRecord july = Month(1, 1200);
    data.WriteMonthlyRecord(1, 4, july);
    store::TotalsRecord t;
    store::SetInUse(t.InUse, true);
    t.TaxablePayToDate = 1200;
    t.TaxToDate = 150;
    data.WriteEmployeeTotals(1, 4, t);
    const auto sheet = BuildP11Sheet(data, {}, 1);
    EXPECT_EQ(sheet.Caption, "Deduction Working Sheet (P11) for Ann Joiner");
    // Months count from 1 for April while the array starts at 0, so the stored July, period 4, is
    // Months[3].
    for (int month = 1; month <= 3; ++month) {
        const auto& row = sheet.Months[static_cast<std::size_t>(month - 1)];
        for (int col = 1; col <= 23; ++col)
            EXPECT_EQ(row[static_cast<std::size_t>(col)], col == 12 ? std::to_string(month) : "");
    }
    EXPECT_EQ(sheet.Months[3][22], "150.00");
    EXPECT_EQ(sheet.ThisPay, "1200.00");
    EXPECT_EQ(sheet.ThisTax, "150.00");
}

// The P11 view's width: the screen less 600 twips for size class 2, 14700 twips for class 3 and 15900 for
// classes 1 and 4.
TEST(P11View, WidthByScreenClass) {
    struct Case {
        int Zoom, ScreenTwips, Twips;
    };
    // Class 2 is tried on two screens because its width follows the screen. Class 3 on 15000 would
    // give 14400 if it did the same.
    for (const Case& c : {Case{1, 12000, 15900}, Case{2, 12000, 11400}, Case{2, 15000, 14400},
                          Case{3, 15000, 14700}, Case{4, 19200, 15900}}) {
        SCOPED_TRACE(c.Zoom);
        EXPECT_EQ(P11ViewWidthTwips(c.Zoom, c.ScreenTwips), c.Twips);
    }
}

} // namespace
