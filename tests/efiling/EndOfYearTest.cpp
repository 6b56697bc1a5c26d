// The snapshot records, the snapshots of a return, the P14 and P35 parts and the amendment's differences.
#include <cstring>

#include "EfilingFixture.h"
#include "ReadFailure.h"
#include "common/Rounding.h"

namespace {

using efiling::ServiceMode;
using efiling::SubmissionKind;

// Copies the bytes out because the records are packed: a float at 211 is not aligned and could not
// be read through a pointer. The value is taken in the machine's own byte order, and the caller
// must keep offset plus size within the string.
template <class T> T At(const std::string& bytes, std::size_t offset) {
    T v{};
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

TEST(SnapshotRecords, P14SnapshotIs435BytesAtItsOffsetsAndReadsBack) {
    efiling::EOYP14Record r;
    store::SetInUse(r.InUse, true);
    r.Surname.Set("Able");
    r.Postcode.Set("HT1 2AB");
    r.Sex = 2;
    r.NINumber.Set("AB123456C");
    // Letter arrays have eleven entries, and filling the last one checks the length of the array
    // as well as its start. Index 10 lies 20 bytes into the two-byte flags and 40 into the
    // four-byte amounts; eleven amounts from 343 end at 387, where SSP begins.
    r.NILettersUsed[10] = 1;
    r.EarningsLELtoET[0] = 918.5f;
    r.EmployeeNIC[10] = 1.25f;
    r.SSP = 12.5f;
    r.ThisEmploymentTax = 99.5f;
    r.ThisEmploymentPay = 15000.4;
    r.TaxCode.Set("522L");
    r.Week1Month1 = 1;
    const std::string bytes = efiling::EncodeP14Snapshot(r);
    ASSERT_EQ(bytes.size(), 435u);
    EXPECT_EQ(bytes[0], '\xC8');
    EXPECT_EQ(bytes.substr(1, 20), "Able                ");
    EXPECT_EQ(bytes.substr(101, 10), "HT1 2AB   ");
    EXPECT_EQ(At<std::int16_t>(bytes, 121), 2);
    EXPECT_EQ(bytes.substr(158, 9), "AB123456C");
    EXPECT_EQ(At<std::int16_t>(bytes, 167 + 20), 1);
    // Exact comparison works for these floats because 918.5, 1.25, 12.5 and 99.5 have exact binary
    // forms.
    EXPECT_EQ(At<float>(bytes, 211), 918.5f);
    EXPECT_EQ(At<float>(bytes, 343 + 40), 1.25f);
    EXPECT_EQ(At<float>(bytes, 387), 12.5f);
    EXPECT_EQ(At<double>(bytes, 415), 15000.4);
    EXPECT_EQ(At<float>(bytes, 423), 99.5f);
    EXPECT_EQ(bytes.substr(427, 6), "522L  ");
    EXPECT_EQ(At<std::int16_t>(bytes, 433), 1);
    EXPECT_EQ(efiling::EncodeP14Snapshot(efiling::DecodeP14Snapshot(bytes)), bytes);
    // A blank slot: marker 1, blanks, sex 1.
    const std::string blank = efiling::EncodeP14Snapshot({});
    EXPECT_EQ(blank[0], '\x01');
    EXPECT_EQ(At<std::int16_t>(blank, 121), 1);
    // One byte short is refused outright. Reading on would take each later field from the wrong
    // place.
    EXPECT_THROW(efiling::DecodeP14Snapshot(bytes.substr(1)), efiling::EfilingError);
}

TEST(SnapshotRecords, P35RecordIs217BytesOfBoxesAndReadsBack) {
    std::array<double, 28> boxes{};
    // Gives each box its own value, some of them negative: -89.75 in box 1 up to 176.75 in box 27.
    // They are exact in binary, so the comparisons below need no tolerance.
    for (std::size_t n = 1; n <= 27; ++n)
        boxes[n] = n * 10.25 - 100;
    const std::string bytes = efiling::EncodeP35Record(efiling::P35RecordOf(boxes));
    ASSERT_EQ(bytes.size(), 217u);
    EXPECT_EQ(bytes[0], '\xC8');
    EXPECT_EQ(At<double>(bytes, 1), boxes[1]);
    // Box n starts at 1 + 8 x (n - 1), after the marker byte, and 27 boxes of 8 bytes make up the
    // 217. The array handed in is numbered like the form with entry 0 unused, while the record's
    // own array starts at 0, so box 27 is Boxes[26].
    EXPECT_EQ(At<double>(bytes, 1 + 8 * 26), boxes[27]);
    const auto back = efiling::DecodeP35Record(bytes);
    EXPECT_EQ(back.Boxes[26], boxes[27]);
    EXPECT_EQ(efiling::EncodeP35Record(back), bytes);
    EXPECT_THROW(efiling::DecodeP35Record(bytes + "x"), efiling::EfilingError);
}

TEST(P14Parts, TaxCodeAsSent) {
    const std::tuple<const char*, double, const char*> cases[] = {
        {"0T", 0, "0T"},    {"00T", 0, "0T"},   {"0522L", 0, "522L"}, {"522L", 0, "522L"},
        {"NI", 0, nullptr}, {"NI", 0.01, "NT"}, {"NI", -5, "NT"},     {"BR", 0, "BR"},
    };
    // Leading noughts go, except the one that belongs to 0T. Code NI gives no code at all while
    // the tax is nought; with tax in either direction, a penny paid or 5 refunded, it is sent as
    // NT.
    for (const auto& [code, tax, sent] : cases) {
        const auto got = efiling::P14TaxCode(code, tax);
        if (sent) {
            ASSERT_TRUE(got) << code;
            EXPECT_EQ(*got, sent) << code;
        } else {
            EXPECT_FALSE(got) << code;
        }
    }
}

struct EndOfYearTest : EfilingFixture {};

TEST_F(EndOfYearTest, SnapshotsTakeTheYearsFigures) {
    Payroll();
    const auto s = efiling::BuildP14SnapshotArray(Data, Tax);
    EXPECT_FALSE(store::InUse(s[4].InUse)); // the partner
    EXPECT_FALSE(store::InUse(s[7].InUse));
    EXPECT_EQ(s[2].NILettersUsed[0], 1);
    EXPECT_FLOAT_EQ(s[2].ThisEmploymentTax, 1234.56f); // the leaver's latest totals, month 6
    EXPECT_EQ(s[3].NILettersUsed[3], 1);
    EXPECT_FLOAT_EQ(s[3].SMP, 400);
    // Month 8 has 300 of SSP against 13 % of 250, or 32.50, so it counts.
    EXPECT_FLOAT_EQ(s[3].SSP, 300); // SSP of the month in which SSP was recovered
    EXPECT_EQ(s[3].Address3.Trimmed(), "Never Sent");

    // SSP paid in a month without recovery is not counted; no earnings at all give letter X alone.
    Month(1, 8, 0, 0, 100000); // the month's NIC now covers the SSP
    Year(2, 6, 0, 0, 0, 0, 0, 0);
    store::TotalsRecord none = store::BlankTotals();
    store::SetInUse(none.InUse, true);
    none.EarningsETtoUELToDate[10] = 500; // earnings under X alone
    // Replaces Bob's month 6 as a whole. His NICategory is still 1, yet letter A is no longer
    // flagged: the flags follow the earnings in the totals and not the category on the employee's
    // record.
    Data.WriteEmployeeTotals(2, 6, none);
    const auto again = efiling::BuildP14SnapshotArray(Data, Tax);
    EXPECT_FLOAT_EQ(again[3].SSP, 0);
    EXPECT_EQ(again[2].NILettersUsed[0], 0);
    EXPECT_EQ(again[2].NILettersUsed[10], 1);
}

TEST_F(EndOfYearTest, P35TotalsEqualTheSumsOfTheP14s) {
    Payroll();
    const auto p = Prepare(SubmissionKind::EndOfYear, ServiceMode::Live);
    double nic = 0, tax = 0;
    for (int e : {1, 2, 3}) {
        const auto& s = p.Snapshots[static_cast<std::size_t>(e)];
        // Each amount is rounded to the penny before it is added, because the stored floats are
        // not exact. Here NIC comes to 1490.10 + 800.00 + 900.75 = 3190.85 and tax to 2100.20 +
        // 1234.56 = 3334.76. Adding first and rounding afterwards could differ from the P14s that
        // are sent.
        for (float f : s.TotalNIC)
            nic += common::RoundToPence(common::DecimalOf(f));
        tax += common::RoundToPence(common::DecimalOf(s.ThisEmploymentTax));
    }
    EXPECT_NEAR(p.Totals.Boxes[3], nic, 0.001);
    EXPECT_NEAR(p.Totals.Boxes[6], tax, 0.001);
    EXPECT_EQ(p.P14Count, 3);
    EXPECT_EQ(p.Totals.P14Count, 3);
}

TEST_F(EndOfYearTest, StatutoryPayIsRecoveredMonthByMonthToThePenny) {
    Payroll();
    Practice.SmallEmployersRelief = 1; // 92 %, no compensation
    // These calls replace months 7 and 8 from Payroll, including the SSP. 92 % of 100.05 is
    // 92.046, so 92.05 for each month, where one sum over 200.10 would give 184.09. Cara's yearly
    // totals still say 400 of SMP, so the result also shows that the months are what is read.
    Month(3, 7, 0, 100.05f);
    Month(3, 8, 0, 100.05f);
    const auto t = printing::CalculateP35Totals(Data, Practice, Tax, Data.ReadEOYData().Data);
    EXPECT_NEAR(t.Boxes[13], 184.10, 1e-9); // 92.05 twice, not 92 % of 200.10
    EXPECT_EQ(t.Boxes[14], 0);
}

TEST_F(EndOfYearTest, DatesOfThePartAndTheCessationDate) {
    Payroll();
    auto& able = Employees[1];
    // The tax year runs from 06/04/2007 to 05/04/2008. By this table a leaving date on its last
    // day is sent, but a start on that day is not; a start one day earlier is.
    const std::tuple<const char*, const char*, bool, bool> dates[] = {
        // start, leaving, Start sent, EndDate sent
        {"06/04/2007", "05/04/2008", true, true},
        {"05/04/2008", "05/04/2007", false, false},
        {"04/04/2008", "", true, false},
    };
    for (const auto& [start, leaving, sendStart, sendEnd] : dates) {
        able.DateStarted.Set(start);
        able.LeavingDate.Set(leaving);
        // The snapshots are built from the data set, so the edit has to be saved before the part
        // is constructed.
        Save(1, able);
        efiling::OutgoingXML xml;
        efiling::ConstructP14XML(xml, able, efiling::BuildP14SnapshotArray(Data, Tax)[1]);
        EXPECT_EQ(Has(xml.Bytes(), "<Start>"), sendStart) << start;
        EXPECT_EQ(Has(xml.Bytes(), "<EndDate>"), sendEnd) << leaving;
    }
    // A date that does not exist goes out as 1901-01-01, and an NI number without its last letter
    // is filled up to nine characters with a blank.
    able.DateOfBirth.Set("31/02/1970");
    able.NINumber.Set("AB123456");
    Save(1, able);
    efiling::OutgoingXML xml;
    efiling::ConstructP14XML(xml, able, efiling::BuildP14SnapshotArray(Data, Tax)[1]);
    EXPECT_TRUE(Has(xml.Bytes(), "<DOB>1901-01-01</DOB>"));
    EXPECT_TRUE(Has(xml.Bytes(), "<NINO>AB123456 </NINO>"));

    // Here both ends of the tax year count as inside it. A date outside, or text that is no date,
    // leaves the element out and the message is still built.
    const std::pair<const char*, bool> cessations[] = {{"05/04/2008", true},
                                                       {"06/04/2007", true},
                                                       {"05/04/2007", false},
                                                       {"06/04/2008", false},
                                                       {"x", false}};
    for (const auto& [date, sent] : cessations) {
        efiling::MessageRequest r;
        r.SchemeCessationDate = date;
        EXPECT_EQ(
            Has(Prepare(SubmissionKind::EndOfYear, ServiceMode::Live, r).Xml.Bytes(), "<CessationDate>"),
            sent)
            << date;
    }
}

TEST_F(EndOfYearTest, CheckListAnswers) {
    Payroll();
    store::EOYDataRecord eoy;
    // Yes is stored as -1 and no as 0 in these answers.
    eoy.P38ADue = -1;
    eoy.FreeOfTaxPayments = -1;
    eoy.EmployeesOutOfUK = -1;
    eoy.EmployeesOutOfUKIncluded = 0;
    eoy.PayToThirdParty = -1;
    eoy.PayToThirdPartyIncluded = -1;
    eoy.IncentiveOption = 4;
    Data.WriteEOYData(eoy);
    const std::string x = Prepare(SubmissionKind::EndOfYear, ServiceMode::Live).Xml.Bytes();
    // The text is compared to the letter, blanks included: in the return 'no' is followed by two
    // blanks, so that it takes the same room as 'yes' with one.
    for (const char* line : {"<CompletedEndOfYearSummary>no</CompletedEndOfYearSummary>",
                             "<FreeOfTaxPayments>yes</FreeOfTaxPayments>",
                             "<EmployeesOutOfUK IsIncluded = 'no'  >yes</EmployeesOutOfUK>",
                             "<EmployeesPayToThirdParty IsIncluded = 'yes' >yes</EmployeesPayToThirdParty>",
                             "<P38Adeclaration>are due</P38Adeclaration>",
                             // An incentive not yet claimed was not received in the year.
                             "<IncentivePayment>0.00</IncentivePayment>"})
        EXPECT_TRUE(Has(x, line)) << line;
}

// Accepted is a picture of the payroll taken before a test changes anything, and Compare builds a
// new one from the data set each time. A change shows up once it has been written with Save or
// Year. Accept writes no files; a test that goes through Prepare needs StoreAcceptedReturn as
// well.
struct AmendmentTest : EfilingFixture {
    efiling::P14Snapshots Accepted;
    void Accept() {
        Payroll();
        Accepted = efiling::BuildP14SnapshotArray(Data, Tax);
    }
    efiling::P14Amendment Compare() {
        return efiling::CompareWithAccepted(Data, efiling::BuildP14SnapshotArray(Data, Tax), Accepted);
    }
};

TEST_F(AmendmentTest, WhatCountsAsAChange) {
    Accept();
    EXPECT_EQ(Compare().AmendedP14Count, 0);
    Employees[1].DateOfBirth.Set("02/02/1970"); // not sent as a change
    Save(1, Employees[1]);
    EXPECT_EQ(Compare().AmendedP14Count, 0);
    Year(1, 12, 0, 15000.404, 2100.2f, 1490.10f, 662.30f, 120.45f); // under half a penny: no change
    EXPECT_EQ(Compare().AmendedP14Count, 0);
    // 0.006 is over half a penny and counts as a change, where 0.004 did not. The difference
    // itself is kept unrounded.
    Year(1, 12, 0, 15000.406, 2100.2f, 1490.10f, 662.30f, 120.45f);
    auto a = Compare();
    EXPECT_EQ(a.Flags[1], 1);
    EXPECT_NEAR(a.Differences[1].ThisEmploymentPay, 0.006, 1e-9);
    // Puts Ann's pay back, so that the count of 1 below can come from Bob alone.
    Year(1, 12, 0, 15000.4, 2100.2f, 1490.10f, 662.30f, 120.45f);
    Employees[2].TaxCode.Set("103L");
    Save(2, Employees[2]);
    a = Compare();
    EXPECT_EQ(a.AmendedP14Count, 1);
    EXPECT_EQ(a.Flags[2], 1);
    // For a text field the differences hold the new value; for an amount they hold new less
    // accepted.
    EXPECT_EQ(a.Differences[2].TaxCode.Trimmed(), "103L");
}

TEST_F(AmendmentTest, ContractedOutNumberOnlyForTheEmployeesSent) {
    Accept();
    EXPECT_TRUE(efiling::ContractedOutLetterUsed(Data)); // Cara's months under letter D
    // 100 more pay for Ann, who is under letter A, makes hers the one amended P14. With the flags
    // given, the search for a contracted-out letter looks at her alone and passes over Cara's D.
    Year(1, 12, 0, 15100.4, 2100.2f, 1490.10f, 662.30f, 120.45f);
    const auto a = Compare();
    ASSERT_EQ(a.AmendedP14Count, 1);
    EXPECT_FALSE(efiling::ContractedOutLetterUsed(Data, &a.Flags));
    Practice.PensionAgency = 4;
    // This is a full return with Cara's letter D in it, and under pension agency 4 it has no ECON.
    const std::string x = Prepare(SubmissionKind::EndOfYear, ServiceMode::Live).Xml.Bytes();
    EXPECT_FALSE(Has(x, "<ECON>"));
}

TEST_F(AmendmentTest, EmployeeGoneFromThePayrollStopsIt) {
    Accept();
    // The record stays in its slot, but as a partner Bob gets no P14 any more. For the comparison
    // that is the same as having gone, and one such employee stops the whole amendment.
    Employees[2].EmployeeType = 7;
    Save(2, Employees[2]);
    EXPECT_EQ(Compare().NoLongerInUse, std::vector<int>{2});
    // The boxes may be nought here: the refusal comes from the P14s.
    StoreAcceptedReturn(Accepted, {});
    const auto p = Prepare(SubmissionKind::Amendment, ServiceMode::Live);
    ASSERT_TRUE(p.Refused);
    EXPECT_EQ(p.Refused->Title, "Amended submission not possible.");
}

TEST_F(AmendmentTest, LettersOfBothReturnsAndTheLimitOfFour) {
    Accept();
    // A in the accepted return, D now: blocks A and D, each with its own difference.
    Year(1, 12, 3, 15000.4, 2100.2f, 1490.10f, 662.30f, 120.45f);
    auto a = Compare();
    efiling::OutgoingXML xml;
    ASSERT_FALSE(efiling::ConstructP14AmendedXML(xml, Employees[1], a, 1));
    EXPECT_TRUE(Has(xml.Bytes(), "<NICs Tab=\"A\">"));
    EXPECT_TRUE(Has(xml.Bytes(), "<NICs Tab=\"D\">"));
    // New less accepted for each letter: A goes from 1490.10 to nothing, D from nothing to
    // 1490.10. The two cancel out, so the employee's total NIC is unchanged although both blocks
    // are sent.
    EXPECT_TRUE(Has(xml.Bytes(), "<Both>-1490.10</Both>"));
    EXPECT_TRUE(Has(xml.Bytes(), "<Both>1490.10</Both>"));

    // Five letters between the two returns are more than HMRC takes.
    store::TotalsRecord t = Data.ReadEmployeeTotals(1, 12);
    // These four join letter D in the present totals, and A still comes in from the accepted
    // return. That makes six letters for one employee, over the limit of four.
    for (std::size_t k : {1u, 2u, 4u, 7u})
        t.EarningsLELtoETToDate[k] = 10;
    Data.WriteEmployeeTotals(1, 12, t);
    a = Compare();
    // The buffer still holds the two blocks built above, so it is emptied before it is used again.
    xml.Clear();
    const auto refused = efiling::ConstructP14AmendedXML(xml, Employees[1], a, 1);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Title, "Error");
    EXPECT_TRUE(
        Has(refused->Text, "The amended submission for Ann Marie Able is trying to transmit NI information"));
    // One employee's refusal becomes that of the whole message, and the XML already begun is not
    // handed back.
    const auto whole = efiling::BuildAmendmentMessage({}, {Data, Tax, {}, ""}, a, {}, false);
    EXPECT_TRUE(whole.Refused);
    EXPECT_TRUE(whole.Xml.Empty());
}

TEST_F(AmendmentTest, UnchangedP35SendsNoughtsAndOnlyWhatChanged) {
    Accept();
    store::EOYDataRecord eoy = Data.ReadEOYData().Data;
    const auto boxes = printing::CalculateP35Totals(Data, Practice, Tax, eoy).Boxes;
    // The accepted record is made from the very boxes calculated now, so each amount in the
    // message, being a difference, is nought. The last argument below asks for the P35 alone.
    const auto accepted = efiling::P35RecordOf(boxes);
    efiling::MessageContext m;
    m.Kind = SubmissionKind::Amendment;
    m.Practice = Practice;
    const auto same = efiling::BuildAmendmentMessage(m, {Data, Tax, eoy, ""}, Compare(), accepted, true);
    const std::string x = same.Xml.Bytes();
    EXPECT_TRUE(Has(x, "<TotalPaid>0.00</TotalPaid>"));
    EXPECT_TRUE(Has(x, "<TotalRemainingToPay>0.00</TotalRemainingToPay>"));
    EXPECT_TRUE(Has(x, "<P14Count>0</P14Count>"));
    EXPECT_FALSE(Has(x, "<P14Amended>"));
    EXPECT_TRUE(Has(x, "<EmployeesOutOfUK>no</EmployeesOutOfUK>"));
    // Changes the local record without writing it; the builder takes the answers from its
    // argument. 50 more paid gives a difference of 50.00 in the total paid and -50.00 in what
    // remains, while the NIC, which did not move, stays at 0.00.
    eoy.TotalPaidToHMRC += 50;
    eoy.EmployeesOutOfUK = -1;
    const std::string paid =
        efiling::BuildAmendmentMessage(m, {Data, Tax, eoy, ""}, Compare(), accepted, true).Xml.Bytes();
    EXPECT_TRUE(Has(paid, "<TotalPaid>50.00</TotalPaid>"));
    EXPECT_TRUE(Has(paid, "<TotalRemainingToPay>-50.00</TotalRemainingToPay>"));
    EXPECT_TRUE(Has(paid, "<TotalNIC>0.00</TotalNIC>"));
    // Unlike the return, the amendment has a single blank after 'no' in this line.
    EXPECT_TRUE(Has(paid, "<EmployeesOutOfUK IsIncluded = 'no' >yes</EmployeesOutOfUK>"));
}

// The accepted return's copies that cannot be read are no empty return: compared with nothing, every
// employee's whole year would be sent as amended. The amendment (and the P35-only one) is refused naming
// the file, before anything is built.
TEST_F(AmendmentTest, AnAcceptedReturnThatCannotBeReadStopsTheAmendmentNamingIt) {
    Accept();
    StoreAcceptedReturn(Accepted, {});
    for (const char* file : {"EOYP14sSuccessfullSubmission.p07", "EOYP35SuccessfullSubmission.p07"}) {
        SCOPED_TRACE(file);
        std::string said = "nothing refused";
        {
            // Stands in an inner block so that the failure ends before the result is checked and
            // before the next file has its turn.
            ReadFailure failing(Folder / file);
            try {
                // A refusal and an exception both count as stopping, as long as the text names the
                // file. A message that was built leaves the word built, which fails the check.
                const auto p = Prepare(SubmissionKind::Amendment, ServiceMode::Live);
                said = p.Refused ? p.Refused->Text : "built";
            } catch (const std::exception& e) {
                said = e.what();
            }
        }
        EXPECT_NE(said.find(std::string("The file ") + file +
                            " (the return accepted by HMRC) could not be read "
                            "(Input/output error)"),
                  std::string::npos)
            << said;
    }
}

} // namespace

TEST(P14CountLine, AReturnLeavesNoneEmptyAnAmendmentWritesNought) {
    // Nought is tried in both forms because that is where they differ; 3 and 12 check that a real
    // count is written out, with two digits as well.
    const struct {
        int Count;
        bool Amendment;
        const char* Want;
    } cases[] = {{0, false, "<P14Count></P14Count>"},
                 {0, true, "<P14Count>0</P14Count>"},
                 {3, false, "<P14Count>3</P14Count>"},
                 {12, true, "<P14Count>12</P14Count>"}};
    for (const auto& c : cases)
        EXPECT_EQ(efiling::P14CountLine(c.Count, c.Amendment), c.Want) << c.Count << c.Amendment;
}
