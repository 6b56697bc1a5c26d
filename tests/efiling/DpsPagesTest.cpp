// The pages of coding and student loan notices, built from hostile values too, and the reminders
// rendered through the program's own style sheets.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "efiling/DpsNoticePages.h"
#include "platform/XmlDocument.h"

namespace {

// Ends in a slash because each notice appends its own schema name and version to it, such as
// CodingNoticeP9/2.
const std::string NS = "http://www.govtalk.gov.uk/taxation/";

// Wraps inner in a complete notice. P9 has a root element and schema of its own; any other form
// gets the root shared by P6 and P6B, so "P6B" gives CodingNoticesP6P6B with FormType="P6B".
// Nothing is escaped here: inner must already be well-formed XML.
std::string CodingNotice(const std::string& form, const std::string& inner, const std::string& year = "2008",
                         const std::string& issued = "2007-06-01") {
    const std::string element = form == "P9" ? "CodingNoticeP9" : "CodingNoticesP6P6B";
    const std::string schema = form == "P9" ? "CodingNoticeP9/2" : "CodingNoticesP6P6B/2";
    return "<" + element + " xmlns=\"" + NS + schema + "\" FormType=\"" + form + "\" IssueDate=\"" + issued +
           "\" TaxYearEnd=\"" + year + "\">" + inner + "</" + element + ">";
}

// Hands back the details even when reading fails, so a test can look at what was filled in before
// the failure. Callers who care about the outcome pass status. The prompter lasts for one call, so
// its prompts are not seen by the test.
efiling::DPSNoticeDetails Read(const std::string& xml, const std::string& form, int* status = nullptr) {
    platform::ScriptedPrompter prompter;
    efiling::DPSNoticeDetails d;
    const int s = efiling::ReadDPSMessageDetails(xml, form, d, prompter);
    if (status) *status = s;
    return d;
}

bool Has(const std::string& page, const std::string& part) {
    return page.find(part) != std::string::npos;
}

TEST(DpsPages, NoticeDetailsAreReadFromTheirElements) {
    // The values are untidy on purpose: spaces around the forename, spaces inside the NINO and a
    // tax figure of spaces alone. The first two must come out cleaned, the last must count as
    // missing.
    const auto d =
        Read(CodingNotice("P6", "<EmployerRef>123/AB456</EmployerRef><Name><Forename> Ann </Forename>"
                                "<Surname>Able</Surname></Name><NINO>AB 12 34 56 C</NINO>"
                                "<TaxCode Week1Month1Indicator=\"X\">603L</TaxCode>"
                                "<TotalPreviousPay>1200.50</TotalPreviousPay>"
                                "<TotalPreviousTax>  </TotalPreviousTax>"),
             "P6");
    EXPECT_EQ(d.EmployerRef, "123/AB456");
    EXPECT_EQ(d.Forename, "Ann");
    EXPECT_EQ(d.NINO, "AB123456C");
    EXPECT_EQ(d.TaxCode, "603L");
    // The value of the attribute decides, not its presence: X gives 1 here, while the Y read
    // further down gives 0.
    EXPECT_EQ(d.Week1Month1, 1);
    // The flag for a figure that is present is -1, not 1, so code that compares it with 1 would
    // miss it.
    EXPECT_EQ(d.HasPreviousPay, -1);
    EXPECT_FLOAT_EQ(d.PreviousPay, 1200.5f);
    EXPECT_EQ(d.HasPreviousTax, 0); // present but blank counts as absent
    EXPECT_EQ(d.IssueDate, "2007-06-01");
    EXPECT_EQ(d.TaxYearEnd, "2008");
    EXPECT_EQ(
        Read(CodingNotice("P6", "<TaxCode Week1Month1Indicator=\"Y\">603L</TaxCode>"), "P6").Week1Month1, 0);

    int status = 0;
    // A pay figure that is not a number gives status 1 and leaves its flag at 0, so the bad text
    // is not taken for a pay of nil.
    const auto bad = Read(
        CodingNotice("P6", "<NINO>AB123456C</NINO><TotalPreviousPay>lots</TotalPreviousPay>"), "P6", &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(bad.NINO, "AB123456C"); // what was read before stays
    EXPECT_EQ(bad.HasPreviousPay, 0);
}

TEST(DpsPages, EveryValueFromTheNoticeIsEscaped) {
    // Each field carries its own piece of markup: element text, a quote that would end an
    // attribute, an apostrophe, a closing cell. A failed check therefore points to the field that
    // was let through.
    efiling::DPSNoticeDetails d;
    d.EmployerRef = "<script>alert(1)</script>";
    d.Forename = "Ann\" onmouseover=\"x";
    d.Surname = "O'Brien & <b>Sons</b>";
    d.NINO = "<img src=x>";
    d.TaxCode = "</td><a href='file:///etc/passwd'>";
    d.TaxYearEnd = "2008<iframe>";
    d.LoanStartDate = "<bad>";
    d.IssueDate = "not a date";
    // These two UTF-8 bytes are one character: C3 gives the bits 00011 and A9 gives 101001,
    // together E9. The page must hold the single reference &#xE9;, not one reference for each
    // byte.
    d.Forename += "\xC3\xA9"; // é
    for (const std::string form : {"P6", "P6B", "P9"}) {
        const std::string page = efiling::ConstructCodingNoticeHTML(d, form);
        // Looking only for missing markup would also pass on a page that dropped the field, so the
        // escaped forms are looked for as well.
        EXPECT_FALSE(Has(page, "<script")) << form;
        EXPECT_FALSE(Has(page, "<img src=x")) << form;
        EXPECT_FALSE(Has(page, "<iframe")) << form;
        EXPECT_FALSE(Has(page, "<a href='file")) << form;
        EXPECT_FALSE(Has(page, "\" onmouseover")) << form;
        EXPECT_TRUE(Has(page, "&lt;script&gt;alert(1)&lt;/script&gt;")) << form;
        EXPECT_TRUE(Has(page, "O&#39;Brien &amp; &lt;b&gt;Sons&lt;/b&gt;")) << form;
        EXPECT_TRUE(Has(page, "&#xE9;")) << form;
        // The unsigned type matters: where char is signed, a byte of 0x80 or more would be
        // negative and pass the comparison. The assertion stops at the first bad byte rather than
        // reporting each one.
        for (unsigned char c : page)
            ASSERT_LT(c, 0x80) << form;
    }
    for (const std::string form : {"SL1", "SL2"}) {
        const std::string page = efiling::ConstructStudentLoanNoticeHTML(d, form);
        EXPECT_FALSE(Has(page, "<img src=x")) << form;
        EXPECT_FALSE(Has(page, "<bad>")) << form;
        EXPECT_TRUE(Has(page, "&lt;img src=x&gt;")) << form;
    }
}

TEST(DpsPages, CodingPagesByFormType) {
    efiling::DPSNoticeDetails d;
    // The P6B sentence is built from this date, with the weekday worked out, while the P6 sentence
    // below uses the tax year end instead.
    d.EffectiveDate = "2007-06-01";
    d.TaxYearEnd = "2008";
    d.TaxCode = "603L";
    d.Week1Month1 = 1;
    d.HasPreviousPay = -1;
    d.PreviousPay = 1200.5f;
    const std::string p6b = efiling::ConstructCodingNoticeHTML(d, "P6B");
    EXPECT_TRUE(Has(p6b, "Please use this tax code from the next pay day after Friday, 1 June 2007"));
    EXPECT_TRUE(Has(p6b, "603L Week1/Month1"));
    EXPECT_TRUE(Has(p6b, "1200.50"));
    EXPECT_TRUE(Has(p6b, "Set it to &quot;Yes.&quot;"));
    EXPECT_TRUE(Has(p6b, "./DPSExtras/P6instructions.htm"));
    EXPECT_TRUE(Has(p6b, "<title>Notice of Coding: P6B</title>"));
    const std::string p6 = efiling::ConstructCodingNoticeHTML(d, "P6");
    EXPECT_TRUE(Has(p6, "Please use this tax code from the next pay day for the year to 5th April 2008"));
    // Only the week 1 flag is cleared. The previous pay is still set, so its absence from the P9
    // page comes from the form type and not from missing data.
    d.Week1Month1 = 0;
    const std::string p9 = efiling::ConstructCodingNoticeHTML(d, "P9");
    EXPECT_TRUE(Has(p9, "./DPSExtras/P9instructions.htm"));
    EXPECT_FALSE(Has(p9, "Previous Pay"));
    EXPECT_FALSE(Has(p9, "1200.50")); // a P9 never shows previous figures
    EXPECT_FALSE(Has(p9, "Week1/Month1"));
    EXPECT_TRUE(Has(p9, "&nbsp;</b>")); // no issue date
    EXPECT_NE(p9.find("\r\n"), std::string::npos);
}

// Both pages open with a header table 107 pixels high and then the main table, 300 pixels high, that
// holds every block.
TEST(DpsPages, HeaderAndMainTablesHaveTheirHeights) {
    efiling::DPSNoticeDetails d;
    d.TaxYearEnd = "2008";
    for (const std::string& page :
         {efiling::ConstructCodingNoticeHTML(d, "P6"), efiling::ConstructStudentLoanNoticeHTML(d, "SL1")}) {
        // The tables are told apart by order alone. The second search starts one character on,
        // since starting at header would find the same table again.
        const size_t header = page.find("<table");
        ASSERT_NE(header, std::string::npos);
        const size_t main = page.find("<table", header + 1);
        ASSERT_NE(main, std::string::npos);
        // Takes the opening tag only, up to its closing bracket, so a height on some row or cell
        // inside the table cannot satisfy the check.
        const std::string headerTag = page.substr(header, page.find('>', header) - header);
        const std::string mainTag = page.substr(main, page.find('>', main) - main);
        EXPECT_TRUE(Has(headerTag, "height=\"107\"")) << headerTag;
        // The logo must come after the first table opens and before the second does.
        EXPECT_TRUE(Has(page.substr(header, main - header), "hmrc_logo.gif"));
        EXPECT_TRUE(Has(mainTag, "height=\"300\"")) << mainTag;
        EXPECT_TRUE(Has(page.substr(main), "Employer's PAYE reference"));
    }
}

TEST(DpsPages, StudentLoanStopNamesTheDay42DaysOn) {
    efiling::DPSNoticeDetails d;
    // From 5 April, 25 days lead to 30 April and the other 17 to 17 May, which makes 42.
    d.IssueDate = "2007-04-05";
    const std::string page = efiling::ConstructStudentLoanNoticeHTML(d, "SL2");
    EXPECT_TRUE(Has(page, "stop the student loan deduction on 17/05/2007 (42 days after"));
    EXPECT_TRUE(Has(page, "sl2stop.gif"));
    // Without an issue date there is nothing to count from, so the sentence about the last day
    // must be left out altogether.
    d.IssueDate = "";
    EXPECT_FALSE(Has(efiling::ConstructStudentLoanNoticeHTML(d, "SL2"), "After that date"));
    d.LoanStartDate = "2007-06-06";
    EXPECT_TRUE(Has(efiling::ConstructStudentLoanNoticeHTML(d, "SL1"), "06/06/2007"));
}

TEST(DpsPages, RemindersAreShownThroughTheProgramsOwnSheets) {
    // The script tag is escaped in the notice, but parsing turns it back into real angle brackets.
    // The page is right only if the output escapes them again.
    const std::string notice = "<ReminderAR xmlns=\"" + NS +
                               "ReminderAR/2\" FormType=\"AR6\" IssueDate=\"2007-07-02\">"
                               "<Text>Pay &lt;script&gt;alert(1)&lt;/script&gt; now</Text></ReminderAR>";
    // Trailing spaces after the notice must not stop the finished document from parsing.
    const std::string document = efiling::ReminderDocument(notice + std::string(40, ' '), true);
    // The declaration has 39 characters, and CR LF brings it to 41.
    EXPECT_EQ(document.substr(0, 41), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n");
    EXPECT_TRUE(Has(document, "href=\"./DPSExtras/reminders_dps_2006.xsl\""));
    ASSERT_TRUE(platform::XmlDocument::Parse(document));

    std::string error;
    const auto page = efiling::RenderReminderPage(DPS_EXTRAS_PARENT, document, true, &error);
    // The page must exist before it is dereferenced below; the error text says why if it does not.
    ASSERT_TRUE(page) << error;
    EXPECT_TRUE(Has(*page, "Reminder from HMRC"));
    EXPECT_TRUE(Has(*page, "AR6"));
    EXPECT_TRUE(Has(*page, "&lt;script&gt;"));
    EXPECT_FALSE(Has(*page, "<script"));
    // The flag is given both to the document and to the rendering, and false turns the reminder
    // heading into a notification.
    const auto note = efiling::RenderReminderPage(DPS_EXTRAS_PARENT, efiling::ReminderDocument(notice, false),
                                                  false, &error);
    ASSERT_TRUE(note);
    EXPECT_TRUE(Has(*note, "Notification from HMRC"));
    // A document type (and its entities) is never read.
    EXPECT_FALSE(efiling::RenderReminderPage(
        DPS_EXTRAS_PARENT, "<!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><d>&e;</d>", true,
        &error));
}

TEST(DpsPages, ASheetCannotWriteFiles) {
    TempFolder folder;
    // The sheet takes the name that ReminderDocument refers to, so rendering from this folder
    // picks it up. Its xsl:document element asks the processor to write a second output file.
    folder.Write("DPSExtras/reminders_dps_2006.xsl",
                 "<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                 "<xsl:template match=\"/\"><xsl:document href=\"" +
                     (folder / "written.txt").string() +
                     "\" method=\"text\">x</xsl:document><p>done</p></xsl:template></xsl:stylesheet>");
    std::string error;
    // The result is ignored: whether a page comes back is left open, and only the absence of the
    // file counts.
    efiling::RenderReminderPage(folder.Path, efiling::ReminderDocument("<a/>", true), true, &error);
    EXPECT_FALSE(std::filesystem::exists(folder / "written.txt"));
}

TEST(DpsPages, SubjectsAndWhatCanBeApplied) {
    // The last row shows the fallback: an unknown form is its own subject and can be applied.
    struct Case {
        const char* Form;
        const char* Subject;
        bool CanApply;
        efiling::DPSNoticeKind Kind;
    } cases[] = {
        {"P6", "Notice to change tax code (P6).", true, efiling::DPSNoticeKind::Coding},
        {"P6B", "Notice to change tax code (P6B).", true, efiling::DPSNoticeKind::Coding},
        {"P9", "Annual tax code notice (P9).", true, efiling::DPSNoticeKind::Coding},
        {"SL2", "Student loan stop notice.", true, efiling::DPSNoticeKind::StudentLoan},
        {"AR1mn", "Reminder notice", false, efiling::DPSNoticeKind::Reminder},
        {"P11Db", "Notification about annual P11D.", false, efiling::DPSNoticeKind::Notification},
        {"ILEC", "E-filing incentive payment letter.", false, efiling::DPSNoticeKind::Notification},
        {"XYZ", "XYZ", true, efiling::DPSNoticeKind::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Form);
        EXPECT_EQ(efiling::DPSSubject(c.Form), c.Subject);
        EXPECT_EQ(efiling::DPSFormCanBeApplied(c.Form), c.CanApply);
        EXPECT_EQ(efiling::DPSKindOfForm(c.Form), c.Kind);
    }
}

} // namespace

namespace {

TEST(DpsList, DatesAsTheListShowsThem) {
    // The day loses its leading zero, and the month keeps one only in the last column: 06/04/2007
    // gives 6/4/07 or 6/04/07. Empty text and a day that does not exist, 31/02/2008, both give
    // empty text, while 29/02/2008 is good in a leap year.
    const struct {
        const char* Date;
        const char* Issue;
        const char* Short;
        const char* ShortTwoDigitMonth;
    } cases[] = {
        {"06/04/2007", "Fri, 6  Apr  2007", "6/4/07", "6/04/07"},
        {"29/02/2008", "Fri, 29  Feb  2008", "29/2/08", "29/02/08"},
        {"31/12/2007", "Mon, 31  Dec  2007", "31/12/07", "31/12/07"},
        {"02/03/2008", "Sun, 2  Mar  2008", "2/3/08", "2/03/08"},
        {"01/01/2000", "Sat, 1  Jan  2000", "1/1/00", "1/01/00"},
        {"", "", "", ""},
        {"31/02/2008", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(efiling::DPSIssueDateText(c.Date), c.Issue) << c.Date;
        EXPECT_EQ(efiling::DPSShortDate(c.Date, false), c.Short) << c.Date;
        EXPECT_EQ(efiling::DPSShortDate(c.Date, true), c.ShortTwoDigitMonth) << c.Date;
    }
}

TEST(DpsList, AppliedColumnOfFormsThatCannotBeApplied) {
    EXPECT_EQ(efiling::DPSAppliedColumn("P6", "15/05/2007", false), "15/5/07");
    EXPECT_EQ(efiling::DPSAppliedColumn("SL1", "", true), "");
    // These forms show dashes even though a date is given, which sets them apart from a form not
    // yet applied, whose column is empty.
    for (const char* form : {"P35", "P11Db", "ILEA", "AR6", "AR2mn"})
        EXPECT_EQ(efiling::DPSAppliedColumn(form, "15/05/2007", true), "-------") << form;
}

} // namespace
