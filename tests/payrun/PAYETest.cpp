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
    double PreviousEmploymentPay = 0;
    double PreviousEmploymentTax = 0;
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
    f.Employee.PreviousEmploymentPay = static_cast<float>(c.PreviousEmploymentPay);
    f.Employee.PreviousEmploymentTax = static_cast<float>(c.PreviousEmploymentTax);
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
        PAYECase{"CumulativeBasicBand", "522L", 0, 1, 0, 0, 2000, 321.77, 435.76, 0, 321.77},
        PAYECase{"AprilOnFifteenHundred", "522L", 0, 1, 0, 0, 1500, 211.77, 435.76, 0, 211.77},
        PAYECase{"CumulativeMonthSix", "522L", 0, 6, 10000, 1600, 2000, 330.90, 2614.56, 0, 1930.90},
        PAYECase{"HigherBand", "522L", 0, 1, 0, 0, 4000, 884.29, 435.76, 0, 884.29},
        // The starting band to date is 185.8333, so 186.00 after free pay is still in it.
        PAYECase{"StartingBandEdge", "0T", 1, 1, 0, 0, 186.00, 18.60, 0, 0, 18.60},
        PAYECase{"JustOverStartingBand", "0T", 1, 1, 0, 0, 186.01, 18.61, 0, 0, 18.61},
        // Over the band the tax is worked on whole pounds from the band's own limit, 185.8333:
        // 18.5833 + (186 - 185.8333) x 22 %, and for 187, 18.5833 + 1.1667 x 22 %.
        PAYECase{"PenceOverTheStartingBand", "0T", 1, 1, 0, 0, 186.99, 18.61, 0, 0, 18.61},
        PAYECase{"NextPoundAtBasicRate", "0T", 1, 1, 0, 0, 187.00, 18.83, 0, 0, 18.83},
        // Month 5: starting band 929.1666 (its tax 92.9166), so 92.9166 + 70.8334 x 22 %.
        PAYECase{"MonthFiveBands", "0T", 0, 5, 0, 0, 1000, 108.49, 0, 0, 108.49},
        // 315.92 less free pay 129.92 is 186.00 exactly, so still the starting band.
        PAYECase{"StartingBandEdgeAfterFreePay", "155L", 0, 1, 0, 0, 315.92, 18.60, 129.92, 0, 18.60},
        PAYECase{"PartRefundIsNotLimited", "522L", 0, 2, 2000, 321.77, 0, -118.22, 871.52, 0, 203.55},
        PAYECase{"FreePayCoversPayRefundsAll", "522L", 0, 6, 2000, 300, 0, -300, 2614.56, 0, 0},
        PAYECase{"MonthOneNeverRefunds", "522L", 1, 6, 2000, 300, 400, 0, 435.76, 0, 300},
        // A starter whose P45 gave a month-1 code: the previous employment's pay and tax play no part.
        PAYECase{"StarterOnMonthOneCode", "522L", 1, 2, 0, 0, 2000, 321.77, 435.76, 0, 321.77, 1500, 200},
        PAYECase{"MonthOneTaxesThisMonthOnly", "522L", 1, 6, 10000, 1600, 2000, 321.77, 435.76, 0, 1921.77},
        PAYECase{"BRPoundsAtBasicRate", "BR", 0, 1, 0, 0, 1000.99, 220.00, 0, 0, 220.00},
        PAYECase{"D0ThisMonthAtHigherRate", "D0", 0, 6, 10000, 1600, 1000.99, 400.00, 0, 0, 2000.00},
        PAYECase{"SD0LikeD0", "SD0", 0, 3, 0, 0, 1000.99, 400.00, 0, 0, 400.00},
        // Negative pay on a non-cumulative D code takes no tax and refunds none.
        PAYECase{"D0NegativePay", "D0", 0, 3, 1000, 400, -50, 0, 0, 0, 400},
        PAYECase{"NTNoTax", "NT", 0, 3, 1000, 123.45, 2000, 0, 0, 0, 123.45},
        PAYECase{"NINoTax", "NI", 0, 3, 1000, 123.45, 2000, 0, 0, 0, 123.45},
        // K codes add the code's free pay to the pay; tax stops at half the month's pay.
        PAYECase{"K100MonthOne", "K100", 1, 4, 0, 0, 1000, 216.17, -84.09, 0, 216.17},
        PAYECase{"KCodeRegulatoryLimit", "K1000", 0, 1, 0, 0, 100, 50.00, -834.09, 133.17, 50.00},
        PAYECase{"KLimitCutToPence", "K1000", 0, 1, 0, 0, 100.03, 50.01, -834.09, 133.16, 50.01},
        // Half of 38.16 is 19.08 exactly, though 38.16 / 2 is held a hair below it.
        PAYECase{"KLimitOnTheDecimalHalf", "K1000", 0, 1, 0, 0, 38.16, 19.08, -834.09, 150.45, 19.08},
        PAYECase{"KLimitOddPenny", "K1000", 0, 1, 0, 0, 38.17, 19.08, -834.09, 150.45, 19.08},
        // K codes on no pay to date: nil tax due, never negative tax.
        PAYECase{"K0OnPayLessVouchers", "K0", 0, 1, 0, 0, -50, 0, 0, 0, 0},
        PAYECase{"KMonthOneNeverRefunds", "K100", 1, 4, 1000, 300, -200, 0, -84.09, 0, 300},
        PAYECase{"KRefundAtMostTaxPaid", "K100", 0, 3, 100, 20, -400, -20, -252.27, 0, 0},
        PAYECase{"KAdditionalPayJustCoversLoss", "K100", 0, 1, 0, 0, -84.09, 0, -84.09, 0, 0},
        // Each band's edge, both sides, as HMRC's routine gives them. Month 1: the basic band's top is
        // 2883.3333, so pay up to 2884.00 stays at 22 % and 2884.01 goes to the higher rate.
        PAYECase{"UnderTheBasicBandTop", "0T", 1, 1, 0, 0, 2883.99, 611.95, 0, 0, 611.95},
        PAYECase{"BasicBandTopEdge", "0T", 1, 1, 0, 0, 2884.00, 612.17, 0, 0, 612.17},
        PAYECase{"JustOverTheBasicBandTop", "0T", 1, 1, 0, 0, 2884.01, 612.29, 0, 0, 612.29},
        // Cumulative month 5: starting band 929.1666 (whole 930), basic band top 14416.6666 (whole
        // 14417); the deduction is the tax due to date less the tax already paid.
        PAYECase{"CumulativeUnderTheStartingBandEdge", "0T", 0, 5, 700, 70, 229.99, 22.90, 0, 0, 92.90},
        PAYECase{"CumulativeStartingBandEdge", "0T", 0, 5, 700, 70, 230.00, 23.00, 0, 0, 93.00},
        PAYECase{"CumulativeJustOverTheStartingBand", "0T", 0, 5, 700, 70, 230.01, 23.09, 0, 0, 93.09},
        PAYECase{"CumulativeUnderTheBasicBandTop", "0T", 0, 5, 11533, 2400, 2883.99, 660.01, 0, 0, 3060.01},
        PAYECase{"CumulativeBasicBandTopEdge", "0T", 0, 5, 11533, 2400, 2884.00, 660.23, 0, 0, 3060.23},
        PAYECase{"CumulativeJustOverTheBasicBandTop", "0T", 0, 5, 11533, 2400, 2884.01, 660.29, 0, 0,
                 3060.29}));

// HMRC's published test data for payroll software, 2009-10 (basic rate 20 % on the first 37,400,
// higher rate 40 %, no starting band), monthly: the tax due to date on the gross pay to date.
struct HmrcCase {
    const char* Code;
    int Period;
    double PayToDate;
    double FreePayToDate;
    double TaxDueToDate;
};

class HmrcTestData : public testing::TestWithParam<HmrcCase> {};

TEST_P(HmrcTestData, TaxDueToDate) {
    const HmrcCase& c = GetParam();
    CalculationFixture f;
    f.Tax.StartingRate = 0;
    f.Tax.StartingRateBand = 0;
    f.Tax.BasicRate = 20;
    f.Tax.BasicRateBand = 37400;
    f.Tax.HigherRate = 40;
    f.SetTaxCode(c.Code);
    f.State.CurrentTaxPeriod = c.Period;
    // All the pay to date in this month, none before: the month's deduction is the tax due to date
    // (and within the regulatory limit of half the pay).
    f.State.TaxablePayThisMonth = c.PayToDate;
    payrun::CalculatePAYE(f.State);
    EXPECT_NEAR(f.Monthly.FreePayToDate, c.FreePayToDate, 0.001);
    EXPECT_NEAR(f.Monthly.TaxDeducted, c.TaxDueToDate, 0.001);
    EXPECT_NEAR(f.Totals.TaxToDate, c.TaxDueToDate, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Monthly, HmrcTestData,
                         testing::Values(HmrcCase{"560T", 3, 2750.00, 1402.26, 269.40},
                                         HmrcCase{"560T", 10, 21287.75, 4674.20, 3322.60},
                                         HmrcCase{"K255", 5, 6023.66, -1066.25, 1417.80},
                                         HmrcCase{"K255", 8, 32799.98, -1706.00, 8815.33}));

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
