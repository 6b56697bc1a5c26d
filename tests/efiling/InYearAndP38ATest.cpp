// The P45 part 1, P45 part 3, P46 and P38A bodies.
#include "EfilingFixture.h"

namespace {

using efiling::ServiceMode;
using efiling::SubmissionKind;

// E is a working copy of employee 1. A change to it reaches a message after Save, which Leaver
// calls and the starters' test calls itself.
struct InYearTest : EfilingFixture {
    store::EmployeeRecord E;
    InYearTest() {
        E = Employ(1, "Ann Marie Jo", "Able", 2, "01/02/1970", "", "NI");
        E.Address1.Set("1 High Street");
        E.Address3.Set("Not sent");
        E.PostCode.Set("HT1 2AB");
        E.LeavingDate.Set("30/09/2007");
    }
    // The pay and tax given are this employment's, entered for month 7. Previous pay goes on the
    // employee record instead, so pay to date in the message is the sum of the two.
    std::string Leaver(double pay, float tax, float previousPay = 0) {
        E.PreviousEmploymentPay = previousPay;
        Save(1, E);
        Year(1, 7, 0, pay, tax, 0, 0, 0);
        efiling::MessageRequest r;
        r.EmployeeNumber = 1;
        return Prepare(SubmissionKind::P45Part1, ServiceMode::Live, r).Xml.Bytes();
    }
};

TEST_F(InYearTest, BlocksSharedByTheThreeMessages) {
    const std::string x = Leaver(1000, 100);
    // The first forename gets an element of its own and the remaining ones share a second. The
    // expected text includes line ends and indentation, so a change of layout fails here too.
    EXPECT_TRUE(Has(x, "<Fore>Ann</Fore>\r\n                                    <Fore>Marie Jo</Fore>"));
    EXPECT_TRUE(Has(
        x, "<Line>1 High Street</Line>\r\n                                    <PostCode>HT1 2AB</PostCode>"));
    // Address3 is filled in the constructor, yet must not reach the message.
    EXPECT_FALSE(Has(x, "Not sent"));
    EXPECT_TRUE(Has(x, "<NINO>NOT KNOWN</NINO>"));
    EXPECT_TRUE(Has(x, "<TaxCodeAtLeaving>NT</TaxCodeAtLeaving>"));
    // Without a first address line the whole block goes, postcode included, although E still holds
    // one.
    E.Address1.Set("");
    const std::string noAddress = Leaver(1000, 100);
    EXPECT_FALSE(Has(noAddress, "<Address>"));
    EXPECT_FALSE(Has(noAddress, "HT1"));
}

TEST_F(InYearTest, LeaversPayToDateGoesHalfToEvenThisEmploymentsHalfUpAndARefundSendsNoTax) {
    // 1234.50 is 1234 pounds as pay to date (a half to the even pound) but 1235 as this
    // employment's pay (a half away from nought).
    E.Week1Month1 = 0;
    // On the cumulative basis with no previous pay, the to-date figures say it all and no separate
    // block for this employment is sent.
    std::string x = Leaver(1234.50, 200, 0.0f);
    EXPECT_TRUE(Has(x, "<Period Type=\"month\">07</Period>"));
    EXPECT_TRUE(Has(x, "<TotalPayToDate>1234.00</TotalPayToDate>"));
    EXPECT_FALSE(Has(x, "<ThisEmployment>"));
    // Week 1 / month 1 swaps the blocks: the last entries go and this employment's own figures
    // appear, even with no previous pay. A refund of 20.50 is sent there as 0.00.
    E.Week1Month1 = 1;
    x = Leaver(1234.50, -20.5f);
    EXPECT_FALSE(Has(x, "<LastEntries>"));
    EXPECT_TRUE(Has(x, "<TaxCodeAtLeaving Week1Month1Indicator=\"month\">NT</TaxCodeAtLeaving>"));
    EXPECT_TRUE(Has(x, "<TotalPay>1235.00</TotalPay>"));
    EXPECT_TRUE(Has(x, "<TotalTax>0.00</TotalTax>"));
    E.Week1Month1 = 0;
    // Pay to date is 1234.49 + 100.25 = 1334.74, rounded to 1335, while this employment's 1234.49
    // rounds to 1234. The refund keeps its minus sign in the tax to date.
    x = Leaver(1234.49, -20.5f, 100.25f);
    EXPECT_TRUE(Has(x, "<TotalPayToDate>1335.00</TotalPayToDate>")); // 1334.74
    EXPECT_TRUE(Has(x, "<TotalTaxToDate>-20.50</TotalTaxToDate>"));
    EXPECT_TRUE(Has(x, "<TotalPay>1234.00</TotalPay>"));
    EXPECT_EQ(efiling::WholePoundsOfPay(-2.5), -3);
    // 1235.25 + 0.25 = 1235.50, a half whose even neighbour is the pound above, so here it goes up
    // where 1234.50 went down.
    x = Leaver(1235.25, 200, 0.25f); // 1235.50 to date
    EXPECT_TRUE(Has(x, "<TotalPayToDate>1236.00</TotalPayToDate>"));
    EXPECT_TRUE(Has(x, "<TotalPay>1235.00</TotalPay>"));
    const struct {
        double pay;
        long pounds;
    } toDate[] = {{1234.50, 1234}, {1235.50, 1236}, {1234.51, 1235}, {1234.49, 1234},   {0.50, 0},
                  {-2.50, -2},     {-3.50, -4},     {-3.51, -4},     {99999.50, 100000}};
    // Halves go to the even pound on both sides of nought, so 0.50 gives 0 and -3.50 gives -4.
    // Anything past the half goes to the nearest pound, as 1234.51 does to 1235.
    for (const auto& c : toDate)
        EXPECT_EQ(efiling::WholePoundsOfPayToDate(c.pay), c.pounds) << c.pay;
    // The latest totals of months 12 down to 1; the take-on record is not one of them.
    EXPECT_EQ(efiling::FindLatestTotals(Data, 1).Period, 7);
    // No totals were entered here for employee 9, and period 0 is the answer for that.
    EXPECT_EQ(efiling::FindLatestTotals(Data, 9).Period, 0);
}

// On the cumulative basis a previous employment's pay or tax above a penny sends this employment's
// figures apart; a penny or less is none.
TEST_F(InYearTest, ThisEmploymentIsSentForPreviousPayOrTaxAboveAPenny) {
    // Must be 0, since week 1 / month 1 sends this employment's figures whatever the previous pay,
    // which would hide the threshold.
    E.Week1Month1 = 0;
    const struct {
        float Pay, Tax;
        bool Sent;
    } cases[] = {{0.00f, 0.00f, false}, {0.01f, 0.00f, false}, {0.00f, 0.01f, false},
                 {0.01f, 0.01f, false}, {0.02f, 0.00f, true},  {0.00f, 0.02f, true}};
    // Pay and tax are each held against the penny, not their sum: 0.01 of both comes to 0.02 and
    // still sends nothing.
    for (const auto& c : cases) {
        E.PreviousEmploymentTax = c.Tax;
        const std::string x = Leaver(1000, 100, c.Pay);
        EXPECT_EQ(Has(x, "<ThisEmployment>"), c.Sent) << c.Pay << " " << c.Tax;
        EXPECT_TRUE(Has(x, "<LastEntries>")) << c.Pay << " " << c.Tax;
    }
}

TEST_F(InYearTest, StartersFromAP45AndWithout) {
    Save(1, E);
    efiling::MessageRequest r;
    r.EmployeeNumber = 1;
    // Week 1 / month 1 is set in these details, so the last entries are left out. The blanks round
    // the office number are trimmed before it is sent.
    r.P45Part3 = {" 321 ", "XY98765", "31/03/2007", "471L", 1, 1, 0, 0, 0, ""};
    std::string x = Prepare(SubmissionKind::P45Part3, ServiceMode::Live, r).Xml.Bytes();
    EXPECT_FALSE(Has(x, "<LastEntries>"));
    EXPECT_TRUE(Has(x, "<TaxCodeAtLeaving Week1Month1Indicator=\"month\">471L</TaxCodeAtLeaving>"));
    // Two codes travel together: 471L from the P45 details and NT from the employee's own record.
    EXPECT_TRUE(Has(x, "<TaxCodeInUse>NT</TaxCodeInUse>"));
    EXPECT_TRUE(Has(x, "<Number>321</Number>"));
    EXPECT_FALSE(Has(x, "JobTitle"));
    EXPECT_FALSE(Has(x, "StudentLoanIndicator"));
    EXPECT_TRUE(Has(x, "<P45Part3>"));
    r.P45Part3.Week1Month1 = 0;
    // Period 7 is padded to two digits. The blank before the equals sign in the expected tag is
    // deliberate to match; part 1's tag has none.
    r.P45Part3.PeriodNumber = 7;
    // The loan indicator follows the employee record, so the record has to be saved again before
    // the next build.
    E.StudentLoan = 1;
    Save(1, E);
    x = Prepare(SubmissionKind::P45Part3, ServiceMode::Live, r).Xml.Bytes();
    EXPECT_TRUE(Has(x, "<Period Type =\"month\">07</Period>"));
    EXPECT_TRUE(Has(x, "<StudentLoanIndicator>yes</StudentLoanIndicator>"));

    r.P46 = {1, 0, ""};
    x = Prepare(SubmissionKind::P46, ServiceMode::Live, r).Xml.Bytes();
    // The blank after the 1 is part of the attribute's expected value.
    EXPECT_TRUE(Has(x, "<P46 Class='1 '>"));
    EXPECT_TRUE(Has(x, "<Gender>female</Gender>"));
    EXPECT_TRUE(Has(x, "<TaxCode>NT</TaxCode>"));
}

TEST_F(InYearTest, P38AEntries) {
    // The P38A builder is called directly with a context and a list of entries, so no employee has
    // to be saved for it.
    efiling::MessageContext m;
    m.Kind = SubmissionKind::P38A;
    m.Practice = Practice;
    m.Practice.ContactName = "Practice";
    std::string x = efiling::BuildP38AMessage(m, {}).Bytes();
    EXPECT_TRUE(Has(x, "<P46Held>yes</P46Held>"));
    EXPECT_TRUE(Has(x, "<P38ACompleted>no</P38ACompleted>"));
    EXPECT_TRUE(Has(x, "<P38ACount>0</P38ACount>"));
    EXPECT_FALSE(Has(x, "<Employee "));
    // A contact name of one word fills the forename, and "Manager" stands in as the surname.
    EXPECT_TRUE(Has(x, "<Fore>Practice</Fore>"));
    EXPECT_TRUE(Has(x, "<Sur>Manager</Sur>"));
    EXPECT_FALSE(Has(x, "TestMessage"));

    // One entry more than the message takes: 21 in use give a count of 20.
    std::vector<store::P38AEmployeeRecord> entries(21);
    for (auto& e : entries) {
        store::SetInUse(e.InUse, true);
        e.Forenames.Set("Tom");
        e.Surname.Set("Temp");
        // A blank section is sent as B.
        e.Section.Set(" ");
        // This postcode is left out altogether rather than escaped, yet the address element around
        // it is still written, empty.
        e.Postcode.Set("ab1 2cd<");
    }
    x = efiling::BuildP38AMessage(m, entries).Bytes();
    EXPECT_TRUE(Has(x, "<P38ACount>20</P38ACount>"));
    EXPECT_TRUE(Has(x, "<Employee Section = 'B'>"));
    EXPECT_TRUE(Has(x, "<Address>\r\n                              </Address>"));
    EXPECT_FALSE(Has(x, "<PostCode>"));
    EXPECT_FALSE(Has(x, "<StartDate>"));
}

} // namespace
