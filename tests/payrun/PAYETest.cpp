#include <gtest/gtest.h>

#include "CalculationFixture.h"
#include "payrun/PAYE.h"

namespace {

struct FreePayCase {
    int Code;
    int Months;
    double FreePay;
};

class FreePay : public testing::TestWithParam<FreePayCase> {};

TEST_P(FreePay, ToDate) {
    const FreePayCase& c = GetParam();
    EXPECT_NEAR(payrun::FreePayToDate(c.Code, c.Months), c.FreePay, 0.0001);
}

INSTANTIATE_TEST_SUITE_P(Codes, FreePay,
                         testing::Values(FreePayCase{522, 1, 435.76}, FreePayCase{522, 6, 2614.56},
                                         FreePayCase{500, 1, 417.42}, FreePayCase{501, 1, 418.26},
                                         FreePayCase{1, 1, 1.59}, FreePayCase{100, 1, 84.09},
                                         FreePayCase{0, 1, 0}));

struct PAYECase {
    const char* Name;
    const char* Code;
    int Month1Basis;
    int Period;
    double PayToDateBefore;
    double TaxToDateBefore;
    double PayThisMonth;
    double TaxDeducted;
    double FreePayToDate;
    double TaxNotDeducted;
    double TaxToDateAfter;
};

void PrintTo(const PAYECase& c, std::ostream* os) {
    *os << c.Name;
}

class PAYE : public testing::TestWithParam<PAYECase> {};

TEST_P(PAYE, TaxOfTheMonth) {
    const PAYECase& c = GetParam();
    CalculationFixture f;
    f.SetTaxCode(c.Code);
    f.Monthly.Month1Basis = static_cast<std::int16_t>(c.Month1Basis);
    f.State.CurrentTaxPeriod = c.Period;
    f.Totals.TaxablePayToDate = c.PayToDateBefore;
    f.Totals.TaxToDate = static_cast<float>(c.TaxToDateBefore);
    f.State.TaxablePayThisMonth = c.PayThisMonth;
    payrun::CalculatePAYE(f.State);
    EXPECT_NEAR(f.Monthly.TaxDeducted, c.TaxDeducted, 0.001);
    EXPECT_NEAR(f.Monthly.FreePayToDate, c.FreePayToDate, 0.001);
    EXPECT_NEAR(f.Monthly.TaxNotDeducted, c.TaxNotDeducted, 0.001);
    EXPECT_NEAR(f.Totals.TaxToDate, c.TaxToDateAfter, 0.001);
    EXPECT_NEAR(f.Totals.TaxablePayToDate, c.PayToDateBefore + c.PayThisMonth, 0.001);
    EXPECT_EQ(f.State.TaxCodeMonth1, c.Month1Basis == 1 ? 1 : 0);
}

// 2007/08 from May 2007: starting band 2230 at 10 %, basic band 32370 at 22 %, higher rate 40 %.
INSTANTIATE_TEST_SUITE_P(
    Codes, PAYE,
    testing::Values(
        PAYECase{"CumulativeBasicBand", "522L", 0, 1, 0, 0, 2000, 321.76, 435.76, 0, 321.76},
        PAYECase{"CumulativeMonthSix", "522L", 0, 6, 10000, 1600, 2000, 330.90, 2614.56, 0, 1930.90},
        PAYECase{"HigherBand", "522L", 0, 1, 0, 0, 4000, 884.16, 435.76, 0, 884.16},
        // As the tables have it, the bands to date are whole pounds rounded up: in month 1 the starting
        // band is 186 (2230 / 12 = 185.83), its tax 18.60, and the basic band reaches 2884; pence of
        // taxable pay are dropped, so 186.99 is still taxed as 186 and the next whole pound at 22 %.
        PAYECase{"StartingBandEdge", "0T", 1, 1, 0, 0, 186.00, 18.60, 0, 0, 18.60},
        PAYECase{"PenceOverTheStartingBand", "0T", 1, 1, 0, 0, 186.99, 18.60, 0, 0, 18.60},
        PAYECase{"NextPoundAtBasicRate", "0T", 1, 1, 0, 0, 187.00, 18.82, 0, 0, 18.82},
        // Month 5: the starting band to date is 929.17, rounded up to 930 (93.00 of tax).
        PAYECase{"MonthFiveBands", "0T", 0, 5, 0, 0, 1000, 108.40, 0, 0, 108.40},
        // 315.92 less free pay 129.92 is 186.00 exactly, so still the starting band.
        PAYECase{"StartingBandEdgeAfterFreePay", "155L", 0, 1, 0, 0, 315.92, 18.60, 129.92, 0, 18.60},
        PAYECase{"PartRefundIsNotLimited", "522L", 0, 2, 2000, 321.77, 0, -118.25, 871.52, 0, 203.52},
        PAYECase{"FreePayCoversPayRefundsAll", "522L", 0, 6, 2000, 300, 0, -300, 2614.56, 0, 0},
        PAYECase{"MonthOneNeverRefunds", "522L", 1, 6, 2000, 300, 400, 0, 435.76, 0, 300},
        PAYECase{"MonthOneTaxesThisMonthOnly", "522L", 1, 6, 10000, 1600, 2000, 321.76, 435.76, 0, 1921.76},
        PAYECase{"BRPoundsAtBasicRate", "BR", 0, 1, 0, 0, 1000.99, 220.00, 0, 0, 220.00},
        PAYECase{"D0ThisMonthAtHigherRate", "D0", 0, 6, 10000, 1600, 1000.99, 400.00, 0, 0, 2000.00},
        PAYECase{"SD0LikeD0", "SD0", 0, 3, 0, 0, 1000.99, 400.00, 0, 0, 400.00},
        // Negative pay on a non-cumulative D code takes no tax and refunds none.
        PAYECase{"D0NegativePay", "D0", 0, 3, 1000, 400, -50, 0, 0, 0, 400},
        PAYECase{"NTNoTax", "NT", 0, 3, 1000, 123.45, 2000, 0, 0, 0, 123.45},
        PAYECase{"NINoTax", "NI", 0, 3, 1000, 123.45, 2000, 0, 0, 0, 123.45},
        // K codes add the code's free pay to the pay; tax stops at half the month's pay.
        PAYECase{"K100MonthOne", "K100", 1, 4, 0, 0, 1000, 216.16, -84.09, 0, 216.16},
        PAYECase{"KCodeRegulatoryLimit", "K1000", 0, 1, 0, 0, 100, 50.00, -834.09, 133.16, 50.00},
        PAYECase{"KLimitCutToPence", "K1000", 0, 1, 0, 0, 100.03, 50.01, -834.09, 133.15, 50.01},
        // Half of 38.16 is 19.08 exactly, though 38.16 / 2 is held a hair below it.
        PAYECase{"KLimitOnTheDecimalHalf", "K1000", 0, 1, 0, 0, 38.16, 19.08, -834.09, 150.44, 19.08},
        PAYECase{"KLimitOddPenny", "K1000", 0, 1, 0, 0, 38.17, 19.08, -834.09, 150.44, 19.08},
        // K codes on no pay to date: nil tax due, never negative tax.
        PAYECase{"K0OnPayLessVouchers", "K0", 0, 1, 0, 0, -50, 0, 0, 0, 0},
        PAYECase{"KMonthOneNeverRefunds", "K100", 1, 4, 1000, 300, -200, 0, -84.09, 0, 300},
        PAYECase{"KRefundAtMostTaxPaid", "K100", 0, 3, 100, 20, -400, -20, -252.27, 0, 0},
        PAYECase{"KAdditionalPayJustCoversLoss", "K100", 0, 1, 0, 0, -84.09, 0, -84.09, 0, 0}));

TEST(CalculatePAYE, PreviousEmploymentCountsInTheCumulativeFigures) {
    CalculationFixture f;
    f.SetTaxCode("522L");
    f.State.CurrentTaxPeriod = 6;
    f.Employee.PreviousEmploymentPay = 500;
    f.Employee.PreviousEmploymentTax = 100;
    f.Totals.TaxablePayToDate = 2000;
    f.Totals.TaxToDate = 300;
    f.State.TaxablePayThisMonth = 0;
    payrun::CalculatePAYE(f.State);
    // Pay 2500 is below free pay 2614.56: all 400 of tax is refunded, this employment ends at -100.
    EXPECT_NEAR(f.Monthly.TaxDeducted, -400, 0.001);
    EXPECT_NEAR(f.Totals.TaxToDate, -100, 0.001);
}

TEST(CalculatePAYE, PayToDateEqualToFreePayTakesNoTax) {
    // 6.04 + 429.72 is 435.76000000000005 in binary, a hair above the free pay of 522L in month 1;
    // with a negative tax to date that hair would collect the 50.00 back.
    CalculationFixture f;
    f.SetTaxCode("522L");
    f.Employee.PreviousEmploymentPay = 429.72f;
    f.Totals.TaxToDate = -50;
    f.State.TaxablePayThisMonth = 6.04;
    payrun::CalculatePAYE(f.State);
    EXPECT_NEAR(f.Monthly.FreePayToDate, 435.76, 0.001);
    EXPECT_EQ(f.Monthly.TaxDeducted, 0);
    EXPECT_NEAR(f.Totals.TaxToDate, -50, 0.001);
}

} // namespace
