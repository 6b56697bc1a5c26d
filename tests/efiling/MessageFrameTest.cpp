// The frame of every message: layout, escaping, the identity by service mode, the saved copy.
#include <filesystem>

#include "EfilingFixture.h"
#include "LockedFolder.h"
#include "efiling/MessageFrame.h"

namespace {

using efiling::OutgoingXML;
using efiling::ServiceMode;
using efiling::SubmissionKind;

// Each pair holds a raw input and the element text expected from it. Outer blanks go, while &, <,
// > and the apostrophe become entities. A control character inside the text turns into a blank
// instead of being dropped, so the words on both sides stay apart.
TEST(MessageText, EscapingTrimsAndReplacesTheFiveMarkupCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"  plain  ", "plain"},
        {"", ""},
        {"Hill & Dale's", "Hill &amp; Dale&apos;s"},
        {"a<b>c", "a&lt;b&gt;c"},
        {"say \"hi\"", "say \"hi\""}, // legal in element text, as the checks admit it
        {"tab\there", "tab here"},    // XML cannot carry control characters
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(efiling::EscapeXMLText(in), out) << in;
    // Unlike EscapeXMLText, this one keeps outer blanks. That matters for a National Insurance
    // number without its suffix letter, which NINumberText pads to nine characters: trimming would
    // take the ninth away again.
    EXPECT_EQ(efiling::EscapeXMLCharacters("AB123456 "), "AB123456 ");
}

// The expected strings spell out blanks and line ends in full, because the layout is compared byte
// for byte. Level 2 means 2 x 6 = 12 blanks before the tag, and Element escapes its value on the
// way in.
TEST(MessageText, LinesAreIndentedInSixBlankLevelsAndEndInCRLF) {
    OutgoingXML xml;
    xml.Line(0, "<A>");
    xml.Element(2, "B", "x & y");
    EXPECT_EQ(xml.Bytes(), "<A>\r\n            <B>x &amp; y</B>\r\n");
    // Clear empties the buffer, so the exact comparison below sees the second element alone.
    xml.Clear();
    // The pound sign goes in as the single byte A3. Utf8() turns it into the two bytes C2 A3, so
    // the length of the text can differ between the two forms.
    xml.Element(0, "Name", "Surgery \xA3");
    EXPECT_EQ(xml.Utf8(), "<Name>Surgery \xC2\xA3</Name>\r\n"); // the pound sign as UTF-8
}

TEST(MessageText, NumbersDatesAndNames) {
    EXPECT_EQ(efiling::Amount(-5.5), "-5.50");
    // Half a penny rounds up here, and no thousands separator is written.
    EXPECT_EQ(efiling::Amount(1234.005), "1234.01");
    EXPECT_EQ(efiling::WholePounds(99.999), "100.00"); // within a thousandth of the pound above
    // A negative amount goes down to the pound below, -10.5 to -11, and not towards zero.
    EXPECT_EQ(efiling::WholePounds(-10.5), "-11.00");
    EXPECT_EQ(efiling::XmlDate("05/04/2008"), "2008-04-05");
    // A day that the month does not have gives empty text; it is not carried over into March.
    EXPECT_EQ(efiling::XmlDate("31/02/2008"), "");
    EXPECT_EQ(efiling::NINumberText("AB123456"), "AB123456 ");
    const auto three = efiling::SplitForename("Mary Ann Jo");
    EXPECT_EQ(three.First, "Mary");
    // The split is at the first blank, so everything after the first word stays together as the
    // second forename.
    EXPECT_EQ(three.Second, "Ann Jo");
    EXPECT_FALSE(efiling::SplitForename("Mary").HasSecond);
    // Here too the first word stands alone and the rest is the surname. When a part is lacking, a
    // fixed word takes its place: "Practice" as forename for a single word, "Manager" as surname
    // for an empty name.
    EXPECT_EQ(efiling::SplitContactName("Jo Ann Smith").Sur, "Ann Smith");
    EXPECT_EQ(efiling::SplitContactName("Jo").Fore, "Practice");
    EXPECT_EQ(efiling::SplitContactName("").Sur, "Manager");
}

struct FrameTest : EfilingFixture {
    // Builds the two headers without a body, taking the identity from IdentityFor. Practice is
    // read at the moment of the call, so a test changes its fields first and then asks for the
    // header. The pair of kind and mode must be one that IdentityFor accepts, since the identity
    // is dereferenced.
    std::string Header(SubmissionKind kind, ServiceMode mode) {
        efiling::MessageContext m;
        m.Kind = kind;
        m.Practice = Practice;
        const auto id = efiling::IdentityFor(kind, mode, Practice, Config);
        EXPECT_TRUE(id.Identity);
        m.Identity = *id.Identity;
        OutgoingXML xml;
        efiling::ConstructGovTalkHeader(xml, m);
        efiling::ConstructIRHeader(xml, m);
        return xml.Bytes();
    }
};

TEST_F(FrameTest, ClassWordAndNamespaceByKind) {
    // An amendment shares class and namespace with the main return, and P45 part 3 shares them
    // with the P46. The end-of-year envelope has two blanks before xmlns and the others have one;
    // the search is for the exact text, so the difference counts.
    const std::tuple<SubmissionKind, const char*, const char*> kinds[] = {
        {SubmissionKind::EndOfYear, "IR-PAYE-EOY",
         "<IRenvelope  xmlns='http://www.govtalk.gov.uk/taxation/EOY/07-08/1'>"},
        {SubmissionKind::Amendment, "IR-PAYE-EOY",
         "<IRenvelope  xmlns='http://www.govtalk.gov.uk/taxation/EOY/07-08/1'>"},
        {SubmissionKind::P45Part1, "IR-PAYE-LEAVER",
         "<IRenvelope xmlns='http://www.govtalk.gov.uk/taxation/MOV'>"},
        {SubmissionKind::P45Part3, "IR-PAYE-STARTER",
         "<IRenvelope xmlns='http://www.govtalk.gov.uk/taxation/MOV'>"},
        {SubmissionKind::P46, "IR-PAYE-STARTER",
         "<IRenvelope xmlns='http://www.govtalk.gov.uk/taxation/MOV'>"},
    };
    for (const auto& [kind, word, envelope] : kinds) {
        const std::string h = Header(kind, ServiceMode::Live);
        EXPECT_TRUE(Has(h, std::string("<Class>") + word + "</Class>")) << word;
        EXPECT_TRUE(Has(h, envelope)) << word;
        EXPECT_FALSE(Has(h, "TestMessage"));
    }
}

TEST_F(FrameTest, OptionalContactElementsAndEscapedKeys) {
    // An entry of blanks must count as missing just like an empty one, so both forms are tried.
    Practice.ContactEmail = "   ";
    Practice.ContactTelephone = "";
    Practice.EmployerPAYEReference = " A&B'1 ";
    const std::string h = Header(SubmissionKind::EndOfYear, ServiceMode::Live);
    EXPECT_FALSE(Has(h, "EmailAddress"));
    EXPECT_FALSE(Has(h, "<Email>"));
    EXPECT_FALSE(Has(h, "Telephone"));
    // The reference is trimmed before it is escaped. The header text carries this key in two
    // spellings, with and without blanks around the equals sign, so both have to be looked for to
    // cover both places.
    EXPECT_TRUE(Has(h, "<Key Type='TaxOfficeReference'>A&amp;B&apos;1</Key>"));
    EXPECT_TRUE(Has(h, "<Key Type = 'TaxOfficeReference'>A&amp;B&apos;1</Key>"));
}

TEST_F(FrameTest, IdentityByServiceMode) {
    // A copy taken before any header is built, to show afterwards that building one in
    // test-service mode leaves the practice's own user ID as it was.
    const store::PracticeSettings before = Practice;
    const std::string test = Header(SubmissionKind::P46, ServiceMode::TestService);
    EXPECT_TRUE(Has(test, "<GatewayTest>1</GatewayTest>"));
    EXPECT_TRUE(Has(test, "<SenderID>TESTSENDER</SenderID>"));
    EXPECT_TRUE(Has(test, "<Value>TqhmRwd7</Value>"));
    EXPECT_TRUE(Has(test, "<Key Type='TaxOfficeNumber'>002</Key>"));
    EXPECT_TRUE(Has(test, "<Key Type = 'TaxOfficeReference'>QVTVJVO611</Key>"));
    EXPECT_FALSE(Has(test, "HILL123"));
    // The practice's settings, in memory and on disk, are never the test service's.
    EXPECT_EQ(Practice.GatewayUserID, before.GatewayUserID);
    // Opens the data set afresh, so the value comes from the stored settings and not from the
    // fixture's copy in memory.
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings.TaxOfficeNumber, "123");

    // Test in Live goes out under the practice's own sender ID. TestMessage marks it as a test,
    // while GatewayTest stays 0.
    const std::string inLive = Header(SubmissionKind::EndOfYear, ServiceMode::TestInLive);
    EXPECT_TRUE(Has(inLive, "<GatewayTest>0</GatewayTest>"));
    EXPECT_TRUE(Has(inLive, "<TestMessage>1</TestMessage>"));
    EXPECT_TRUE(Has(inLive, "<SenderID>HILL123</SenderID>"));
}

TEST_F(FrameTest, TestInLiveServesTheMainReturnOnly) {
    const std::tuple<SubmissionKind, const char*> refused[] = {
        {SubmissionKind::Amendment, "Cannot use Test in Live"},
        {SubmissionKind::P38A, "Canot use Test in Live"},
        {SubmissionKind::P45Part1, "Cannot use Test in Live"},
        {SubmissionKind::P45Part3, "Cannot use Test in Live"},
        {SubmissionKind::P46, "Cannot use Test in Live"},
    };
    for (const auto& [kind, title] : refused) {
        const auto r = efiling::IdentityFor(kind, ServiceMode::TestInLive, Practice, Config);
        // An assertion that ends the test, because the next line dereferences Refused.
        ASSERT_TRUE(r.Refused);
        EXPECT_EQ(r.Refused->Title, title);
        EXPECT_FALSE(r.Identity);
    }
    // Refused before anything is built or written.
    efiling::MessageRequest leaver;
    leaver.EmployeeNumber = 1;
    // The same refusal has to come through Prepare. Payroll() is not called in this test, so the
    // outcome must not hang on the sample employees.
    const auto p = Prepare(SubmissionKind::P45Part1, ServiceMode::TestInLive, leaver);
    EXPECT_TRUE(p.Refused);
    EXPECT_TRUE(p.Xml.Empty());
}

TEST_F(FrameTest, ClosingLinesAndCountsByKind) {
    Payroll();
    OutgoingXML p46;
    efiling::AppendClosingLines(p46, SubmissionKind::P46);
    // The end tags close from the inside out at levels 3, 2, 1 and 0, which is 18, 12, 6 and no
    // blanks.
    EXPECT_EQ(p46.Bytes(),
              "                  </InYearMovements>\r\n            </IRenvelope>\r\n      </Body>\r\n"
              "</GovTalkMessage>\r\n");
    // Partners alone carry no P14: the main return is refused before anything is built.
    for (int e = 1; e <= 3; ++e) {
        // Cleared records overwrite employees 1 to 3. This has to follow Payroll(), which would
        // otherwise fill them in again.
        store::EmployeeRecord blank;
        store::ClearEmployeeRecord(blank);
        Data.WriteEmployeeRecord(e, blank);
    }
    const auto partnersOnly = Prepare(SubmissionKind::EndOfYear, ServiceMode::Live);
    ASSERT_TRUE(partnersOnly.Refused);
    EXPECT_EQ(partnersOnly.Refused->Title, "Efiling is not possible.");
    EXPECT_TRUE(partnersOnly.Xml.Empty());
}

TEST_F(FrameTest, SavedCopyMasksThePasswordAndIsTheOwnersAlone) {
    efiling::MessageRequest leaver;
    Payroll();
    leaver.EmployeeNumber = 2;
    const auto p = Prepare(SubmissionKind::P45Part1, ServiceMode::Live, leaver);
    ASSERT_TRUE(Has(p.Xml.Bytes(), "<Value>Secret99</Value>")); // the text posted
    // The file name comes from the message's context; the caller gives just the folder.
    const auto path = efiling::SaveMessageCopy(platform::Folder::OpenOwn(Folder.Path), p.Context, p.Xml);
    EXPECT_EQ(path.filename(), "P45part1.xml");
    const std::string saved = Folder.Read("P45part1.xml");
    EXPECT_FALSE(Has(saved, "Secret99"));
    EXPECT_TRUE(Has(saved, "<Value>********</Value>"));
    // The saved copy has one more line end than the message itself, which the last check of this
    // test has to add back.
    EXPECT_TRUE(saved.ends_with("</GovTalkMessage>\r\n\r\n"));
    EXPECT_TRUE(Has(saved, "Surgery \xC2\xA3"));
    const auto perms = std::filesystem::status(path).permissions();
    // Masking with perms::all and comparing for equality shows that group and others have no
    // rights at all, not merely that the owner has his.
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The round trip: putting the password back into the saved text must give the UTF-8 form of
    // the message again, plus the extra line end.
    EXPECT_EQ(efiling::WithPassword(saved, p.Context.Identity), p.Xml.Utf8() + "\r\n");
}

TEST(EfilingConfig, ReadFromTheFileBesideTheProgram) {
    TempFolder folder;
    folder.Write("efiling.ini", "[Channel]\nVendorID=1234\n[TestService]\nSenderID=S\nPassword=P\n"
                                "TaxOfficeNumber=002\nTaxOfficeReference=R\n");
    const auto c = efiling::LoadEfilingConfig(folder / "efiling.ini");
    EXPECT_EQ(c.VendorID, "1234");
    EXPECT_EQ(c.TestPassword, "P");
    // This file lacks the whole TestService section. That throws just as a missing file does, so
    // no half-filled configuration is returned.
    folder.Write("bad.ini", "[Channel]\nVendorID=1234\n");
    EXPECT_THROW(efiling::LoadEfilingConfig(folder / "bad.ini"), efiling::EfilingError);
    EXPECT_THROW(efiling::LoadEfilingConfig(folder / "missing.ini"), efiling::EfilingError);
}

} // namespace
