/*
 * Turns the stored XML of a notice into an HTML page and into the values that can be applied to an
 * employee. MakeDPSNoticePage ties the parts together: the form type picks a kind, coding and
 * student loan notices are read into DPSNoticeDetails and built into a page row by row, and the
 * other kinds are wrapped in a document and run through a stylesheet. The page or the document is
 * written to the data folder, and a copy without fixed table heights is made for the screen. In
 * the pages built here, notice text is escaped by HtmlText or first parsed into a date or a
 * number.
 */
#include "efiling/DpsNoticePages.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "efiling/DpsService.h"
#include "efiling/DpsTexts.h"
#include "efiling/GatewayTexts.h"
#include "efiling/MessageText.h"
#include "platform/TextEncoding.h"
#include "platform/XmlDocument.h"
#include "platform/XslTransform.h"
#include "store/FixedText.h"

namespace efiling {

namespace {

// Sunday comes first because the weekday sums below give 0 for it.
const char* DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* NoticeMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// An exact comparison, case included: a caller that wants to ignore case passes upper-case text
// and an upper-case list.
bool OneOf(const std::string& s, std::initializer_list<const char*> list) {
    for (const char* item : list)
        if (s == item) return true;
    return false;
}

// dd/mm/yyyy, or a non-breaking space when the text is not a date.
std::string DateCell(const std::string& text) {
    const auto d = DPSNoticeDate(text);
    return d ? common::FormatDate(*d) : "&nbsp;";
}

// The remainder of the serial is shifted by 6 so that serial 0 lands on index 6, Saturday, and
// serial 1 on index 0, Sunday. For 06/04/2010 the serial is 40274, its remainder 3, and (3+6) % 7
// = 2 gives "Tuesday, 6 April 2010".
std::string LongDate(const common::Date& d) {
    // 30/12/1899 was a Saturday.
    const int weekday = ((common::DateSerial(d) % 7) + 6) % 7;
    return std::string(DayNames[weekday]) + ", " + std::to_string(d.Day) + " " +
           NoticeMonthNames[d.Month - 1] + " " + std::to_string(d.Year);
}

// A sum is present when `has` is -1, the value ReadAmount sets; with anything else the cell shows
// a dash. A float can lie just under the sum it stands for, 0.29 being about 0.28999999, and the
// small addition, made in double, lifts such a value over the mark before it is formatted.
std::string AmountCell(int has, float value) {
    if (has != -1) return " - ";
    return common::FixedText(static_cast<double>(value) + 0.0001, 2);
}

// Collects the page; calling the object with a line appends it with a CRLF.
struct Page {
    std::string Text;
    void operator()(const std::string& line) { Text += line + "\r\n"; }
};

// Opens the font tag without closing it; whoever uses it has to add the closing tag.
const char* Red = "<font color=\"#FF0000\">";
const char* InstructionsLine =
    "<tr><td><i><font color=\"#FF0000\" size=\"2\"><b>Instructions for Caldmoor DE Vuriroz program - (always "
    "print and retain a copy of this message.)</b></font></i></td></tr>";

// Writes the head of a page down to the link row and leaves the outer table open, so what follows
// must be whole table rows until End closes it. Title, heading and firstLink go in as they are:
// the caller escapes any notice text in them and may pass markup, as the link to the instructions
// shows.
void Frame(Page& p, const std::string& title, const std::string& heading, const DPSNoticeDetails& d,
           const std::string& firstLink) {
    p("<html>");
    p("<head>");
    p("<title>" + title + "</title>");
    p("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">");
    p("</head>");
    p("<body bgcolor=\"#FFFFFF\" text=\"#000000\">");
    p("<table width=\"100%\" height=\"107\" border=\"0\"><tr>");
    p("<td width=\"15%\"><img src=\"./DPSExtras/hmrc_logo.gif\" width=\"153\" height=\"45\"></td>");
    p("<td width=\"85%\" valign=\"top\"><div align=\"right\"><font size=\"5\"><b><i>" + heading +
      "</i></b></font></div></td>");
    p("</tr></table>");
    // MakeDPSNoticePage takes the fixed height out of this table, and out of the one above, for
    // the copy shown on screen.
    p("<table width=\"100%\" height=\"300\" border=\"0\">");
    p("<tr><td><table width=\"100%\" border=\"0\"><tr>");
    p("<td width=\"64%\">&nbsp;</td>");
    p("<td width=\"16%\"><font face=\"Tahoma\" size=\"2\"><b>Employer's PAYE reference</b></font></td>");
    p("<td width=\"20%\"><font face=\"Tahoma\" size=\"2\"><b>" + HtmlText(d.EmployerRef) +
      "</b></font></td>");
    p("</tr><tr>");
    p("<td width=\"64%\">&nbsp;</td>");
    p("<td width=\"16%\"><font face=\"Tahoma\" size=\"2\"><b>Date of Issue</b></font></td>");
    p("<td width=\"20%\"><font face=\"Tahoma\" size=\"2\"><b>" + DateCell(d.IssueDate) + "</b></font></td>");
    p("</tr></table></td></tr>");
    p("<tr><td>&nbsp;</td></tr>");
    p("<tr><td><table width=\"100%\" border=\"0\"><tr>");
    p("<td width=\"64%\">" + firstLink + "</td>");
    p("<td width=\"36%\"><a href=\"./DPSExtras/outgoingHelp.htm\">Helpline Numbers</a></td>");
    p("</tr></table></td></tr>");
    p("<tr><td>&nbsp;</td></tr>");
}

// Number and text go in unescaped, so the callers write quotation marks in them as character
// references.
void Item(Page& p, const std::string& number, const std::string& text) {
    p("<tr><td><i>" + number + " " + text + "</i></td></tr>");
}

void Or(Page& p) {
    p("<tr><td><i>" + std::string(Red) + "or</font></i></td></tr>");
}

void End(Page& p) {
    p("</table>");
    p("</body>");
    p("</html>");
}

// The names are joined before escaping, so a missing forename leaves a leading blank in the cell.
std::string FullName(const DPSNoticeDetails& d) {
    return HtmlText(d.Forename + " " + d.Surname);
}

// A previous pay or tax: present when not blank; a value that is not a sum of money is unreadable.
bool ReadAmount(const platform::XmlDocument& doc, const std::string& xpath, int& has, float& value) {
    const auto node = doc.SelectOne(xpath);
    // A missing or blank element is no error: `has` and `value` keep what the caller had in them,
    // which after the reset of the details means their defaults.
    if (!node) return true;
    const std::string t = store::Trim(node->Text());
    if (t.empty()) return true;
    const auto v = common::NumberOf(t);
    // The limit holds for negative sums too: 9999999 passes, while 10000000 and -10000000 make the
    // notice unreadable.
    if (!v || std::fabs(*v) > 9999999.0) return false;
    has = -1;
    value = static_cast<float>(*v);
    return true;
}

} // namespace

// Makes notice text fit to stand in a page. Escaping comes first and the character references
// second; the other way round, the ampersands of the references would be escaped again. Working
// byte by byte does not harm UTF-8, since the bytes of a multi-byte character are all above the
// ASCII range and cannot be mistaken for a quote or an ampersand. "O'Neil" becomes "O&#39;Neil".
std::string HtmlText(const std::string& utf8) {
    std::string escaped;
    // HTML 4 knows no &apos;: quotes of both kinds as their references.
    for (char c : utf8)
        escaped += c == '"'    ? std::string("&quot;")
                   : c == '\'' ? std::string("&#39;")
                               : EscapeXMLCharacters(std::string_view(&c, 1));
    // A text that is not UTF-8 is read as the data set's Windows-1252.
    if (auto out = DPSCharacterReferences(escaped)) return *out;
    // If the converted text is refused as well, the result is empty and the cell stays blank.
    return DPSCharacterReferences(platform::Cp1252ToUtf8(escaped)).value_or("");
}

// The form is put into upper case first, so the lists must be in upper case too: "P11Db" is found
// as "P11DB" and "AR1n" as "AR1N". The kind decides in MakeDPSNoticePage whether a notice is read
// field by field or goes through a stylesheet.
DPSNoticeKind DPSKindOfForm(const std::string& formType) {
    const std::string u = DPSUpper(store::Trim(formType));
    if (OneOf(u, {"P6", "P6B", "P9"})) return DPSNoticeKind::Coding;
    if (OneOf(u, {"SL1", "SL2"})) return DPSNoticeKind::StudentLoan;
    if (OneOf(u, {"AR6", "AR2N", "AR1N", "AR2MN", "AR1MN"})) return DPSNoticeKind::Reminder;
    if (OneOf(u, {"P11DB", "P35", "ILEA", "ILEC", "ILEB", "ILED"})) return DPSNoticeKind::Notification;
    return DPSNoticeKind::Unknown;
}

// Compares the trimmed form with case, unlike DPSKindOfForm, so the mixed spellings such as
// "P11Db" matter here. A form without a text of its own is returned as its own subject.
std::string DPSSubject(const std::string& formType) {
    const std::string f = store::Trim(formType);
    if (f == "P6") return "Notice to change tax code (P6).";
    if (f == "P6B") return "Notice to change tax code (P6B).";
    if (f == "P9") return "Annual tax code notice (P9).";
    if (f == "SL1") return "Student loan start notice.";
    if (f == "SL2") return "Student loan stop notice.";
    if (OneOf(f, {"AR6", "AR1n", "AR1mn", "AR2mn"})) return "Reminder notice";
    if (f == "P35") return "Notification about annual P35.";
    if (f == "P11Db") return "Notification about annual P11D.";
    if (OneOf(f, {"ILEA", "ILEB", "ILEC", "ILED"})) return "E-filing incentive payment letter.";
    return f;
}

// Works by exclusion: a form not in this list, such as P6 or SL2 but also an unknown one, answers
// true. It steers the applied column; for an opened notice, MakeDPSNoticePage sets Applicable from
// the kind and the reading.
bool DPSFormCanBeApplied(const std::string& formType) {
    return !OneOf(store::Trim(formType),
                  {"P35", "P11Db", "ILEA", "ILEB", "ILEC", "ILED", "AR6", "AR1n", "AR1mn", "AR2mn"});
}

// "06/04/2010" becomes "Tue, 6  Apr  2010", with two blanks on both sides of the month. Text that
// is not a date gives an empty string.
std::string DPSIssueDateText(const std::string& date) {
    static const char* const dayShort[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const monthShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto d = common::ParseDate(date);
    if (!d) return {};
    // Day serial 0, 30/12/1899, was a Saturday.
    const int weekday = ((common::DateSerial(*d) % 7) + 6) % 7;
    return std::string(dayShort[weekday]) + ", " + std::to_string(d->Day) + "  " + monthShort[d->Month - 1] +
           "  " + std::to_string(d->Year);
}

// "06/04/2010" becomes "6/4/10", or "6/04/10" with a two-digit month; the day has no leading zero
// in either form. A blank or unreadable date gives an empty text.
std::string DPSShortDate(const std::string& date, bool twoDigitMonth) {
    const auto d = common::ParseDate(date);
    if (!d) return {};
    char text[16];
    std::snprintf(text, sizeof text, twoDigitMonth ? "%d/%02d/%02d" : "%d/%d/%02d", d->Day, d->Month,
                  d->Year % 100);
    return text;
}

// Three outcomes: dashes for a form that cannot be applied, an empty text while there is no
// applied date, otherwise the short date.
std::string DPSAppliedColumn(const std::string& formType, const std::string& appliedDate,
                             bool twoDigitMonth) {
    return DPSFormCanBeApplied(formType) ? DPSShortDate(appliedDate, twoDigitMonth) : "-------";
}

// Takes the two spellings a date can have in a notice. "2010-04-06" is turned round to
// "06/04/2010" before parsing, and text with a slash is parsed as it stands. Anything else is no
// date, "2010-04-06Z" among them, since it has 11 characters.
std::optional<common::Date> DPSNoticeDate(const std::string& text) {
    const std::string t = store::Trim(text);
    // The length is tested before the characters at 4 and 7, which keeps the indexes within the
    // text.
    if (t.size() == 10 && t[4] == '-' && t[7] == '-')
        return common::ParseDate(t.substr(8, 2) + "/" + t.substr(5, 2) + "/" + t.substr(0, 4));
    if (t.find('/') != std::string::npos) return common::ParseDate(t);
    return std::nullopt;
}

int ReadDPSMessageDetails(const std::string& noticeXml, const std::string& formType, DPSNoticeDetails& d,
                          platform::Prompter& prompter) {
    // Reset first, so nothing of a notice read earlier into the same details can remain.
    d = DPSNoticeDetails{};
    const std::string f = DPSUpper(store::Trim(formType));
    std::string element, schema;
    // The form selects both the notice's element and its schema namespace, and the two must match
    // or the searches below find nothing. The last branch serves SL2: MakeDPSNoticePage calls this
    // for coding and student loan forms, and the others of those are named above it.
    if (f == "P9")
        element = "CodingNoticeP9", schema = "CodingNoticeP9/2";
    else if (f == "P6" || f == "P6B")
        element = "CodingNoticesP6P6B", schema = "CodingNoticesP6P6B/2";
    else if (f == "SL1")
        element = "StudentLoanStart", schema = "StudentLoanStart/2";
    else
        element = "StudentLoanEnd", schema = "StudentLoanEnd/2";
    bool ok = true;
    const auto doc = platform::XmlDocument::Parse(store::Trim(noticeXml));
    if (doc) {
        // XPath does not apply a document's default namespace to plain names, so the searches need
        // the prefix bound here.
        doc->RegisterNamespace("ns", DPSSchemaNamespace(schema));
        // A missing notice element is not counted as a failure: the year and the issue date stay
        // blank and reading goes on. What fails is XML that cannot be parsed or an amount that
        // cannot be read.
        if (const auto notice = doc->SelectOne("//ns:" + element)) {
            d.TaxYearEnd = store::Trim(notice->Attribute("TaxYearEnd"));
            d.IssueDate = store::Trim(notice->Attribute("IssueDate"));
        }
        d.EmployerRef = store::Trim(doc->TextOf("//ns:EmployerRef"));
        d.Forename = store::Trim(doc->TextOf("//ns:Forename"));
        d.Surname = store::Trim(doc->TextOf("//ns:Surname"));
        d.EffectiveDate = store::Trim(doc->TextOf("//ns:EffectiveDate"));
        // Blanks inside the number go too: "QQ 12 34 56 C" becomes "QQ123456C".
        for (char c : doc->TextOf("//ns:NINO"))
            if (c != ' ') d.NINO += c;
        if (f == "P6" || f == "P6B" || f == "P9") {
            if (const auto code = doc->SelectOne("//ns:TaxCode")) {
                d.TaxCode = store::Trim(code->Text());
                // Just an exact "X" sets the mark; a missing attribute or another text leaves 0.
                d.Week1Month1 = code->Attribute("Week1Month1Indicator") == "X" ? 1 : 0;
            }
        }
        // A P9 has no previous figures to read. When the pay is unreadable the tax is not looked
        // at, and the notice fails as a whole.
        if (f == "P6" || f == "P6B")
            ok = ReadAmount(*doc, "//ns:TotalPreviousPay", d.HasPreviousPay, d.PreviousPay) &&
                 ReadAmount(*doc, "//ns:TotalPreviousTax", d.HasPreviousTax, d.PreviousTax);
        // Dates are kept as the notice spells them; DPSNoticeDate interprets them when a page
        // needs them.
        if (f == "SL1") d.LoanStartDate = store::Trim(doc->TextOf("//ns:LoanStartDate"));
        if (f == "SL2") d.StopDate = store::Trim(doc->TextOf("//ns:StopDate"));
    } else {
        ok = false;
    }
    // On failure the user is told and 1 is returned, but the details keep what was read up to
    // then, so a page can still be made from them.
    if (ok) return 0;
    prompter.Tell(
        "Error",
        Paragraphs({"An error occurred when trying to interpret a message from HMRC.",
                    "This is an unusual error and suggests that this HMRC message has been produced in a "
                    "format which is not recognised by the payroll program.",
                    "You should access this message using the HMRC website.  Opt to pick up meassages "
                    "in the last month."}),
        platform::Icon::Error);
    return 1;
}

// One builder for P6, P6B and P9; `p9` switches the wording and blanks the previous pay and tax.
// It does not ask whether the reading succeeded, so values that were not found simply give empty
// cells.
std::string ConstructCodingNoticeHTML(const DPSNoticeDetails& d, const std::string& formType) {
    const std::string form = store::Trim(formType);
    const bool p9 = DPSUpper(form) == "P9";
    Page p;
    Frame(p, "Notice of Coding: " + HtmlText(form),
          "Notice of Tax Codes " + HtmlText(form) + " for the Year to 5th April " + HtmlText(d.TaxYearEnd), d,
          std::string("<a href=\"./DPSExtras/") + (p9 ? "P9" : "P6") +
              "instructions.htm\">Instructions for the employer</a>");
    p(std::string("<tr><td><div align=\"center\"><font face=\"Tahoma\" size=\"4\"><b>") +
      (p9 ? "PAYE - Notice to employer of employee's tax code"
          : "PAYE - Notice to employer of employee's tax code (or amended code) and previous pay and tax") +
      "</b></font></div></td></tr>");
    const auto effective = DPSNoticeDate(d.EffectiveDate);
    // A date is named just for a P6B whose effective date can be read, such as "after Tuesday, 6
    // April 2010" for 2010-04-06. The other cases, a P6B with an unreadable date included, fall
    // back on the tax year.
    const std::string instruction =
        DPSUpper(form) == "P6B" && effective
            ? "Please use this tax code from the next pay day after " + LongDate(*effective)
            : "Please use this tax code from the next pay day for the year to 5th April " +
                  HtmlText(d.TaxYearEnd);
    p("<tr><td><font size=\"3\">" + instruction + "</font></td></tr>");
    p("<tr><td>&nbsp;</td></tr>");
    p("<tr><td><table width=\"100%\" border=\"1\"><tr>");
    p(std::string("<td width=\"26%\"><font face=\"Tahoma\" size=\"2\"><b>Employee's Name</b></font></td>"));
    p("<td width=\"16%\"><font face=\"Tahoma\" size=\"2\"><b>National Insurance Number</b></font></td>");
    p("<td width=\"25%\"><div align=\"center\"><font face=\"Tahoma\" size=\"2\"><b>Tax "
      "Code</b></font></div></td>");
    p(std::string("<td width=\"16%\"><div align=\"center\"><font face=\"Tahoma\" size=\"2\"><b>") +
      (p9 ? "" : "Previous Pay") + "</b></font></div></td>");
    p(std::string("<td width=\"17%\"><div align=\"center\"><font face=\"Tahoma\" size=\"2\"><b>") +
      (p9 ? "" : "Previous Tax") + "</b></font></div></td>");
    p("</tr><tr>");
    p("<td><font size=\"3\">" + FullName(d) + "</font></td>");
    p("<td><font size=\"3\">" + HtmlText(d.NINO) + "</font></td>");
    p("<td><div align=\"center\"><font size=\"3\">" + HtmlText(d.TaxCode) +
      (d.Week1Month1 == 1 ? " Week1/Month1" : "") + "</font></div></td>");
    // For a P9 a 0 is passed in place of the presence mark, so both amount cells show a dash
    // whatever the details hold.
    p("<td><div align=\"center\"><font size=\"3\">" + AmountCell(p9 ? 0 : d.HasPreviousPay, d.PreviousPay) +
      "</font></div></td>");
    p("<td><div align=\"center\"><font size=\"3\">" + AmountCell(p9 ? 0 : d.HasPreviousTax, d.PreviousTax) +
      "</font></div></td>");
    p("</tr></table></td></tr>");
    p("<tr><td>&nbsp;</td></tr>");
    p("<tr><td>&nbsp;</td></tr>");
    p("<tr><td><i>&nbsp;</i></td></tr>");
    p(InstructionsLine);
    p("<tr><td>&nbsp;</td></tr>");
    if (p9) {
        p("<tr><td><i><b>NB  The tax code changes in this P9 will apply to the employee in the new tax year. "
          " Tax "
          "code changes should not be added until the End-of-Year submission has been sent for the old tax "
          "year.</b></i></td></tr>");
        p("<tr><td>&nbsp;</td></tr>");
        p("<tr><td><i><b>To add a new tax code:-</b></i></td></tr>");
        Item(p, "1)",
             "You can use the &quot;Apply to Employee Records&quot; button to apply the tax code to the "
             "employee's "
             "main file.");
        Or(p);
        Item(p, "2)",
             "You can use the &quot;Change Employee Details&quot; button to enter the changes manually. "
             "Select the "
             "employee. Insert the new tax code.");
    } else {
        p("<tr><td><i><b>To add a new tax code and/or previous pay and tax:-</b></i></td></tr>");
        Item(p, "1)",
             "You can use the &quot;Apply to Employee Records&quot; button to apply the tax code and/or "
             "previous "
             "pay and tax figures to the employee's main file.");
        Or(p);
        Item(p, "2)",
             "You can use the &quot;Change Employee Details&quot; button to enter the changes manually. "
             "Select the "
             "employee. Insert the new tax code.  Use the &quot;Cumulative Figures&quot; button to enter any "
             "new "
             "values for previous pay and tax.");
    }
    // This row explains the "Week1/Month1" text in the tax code cell, so both depend on the same
    // mark.
    if (d.Week1Month1 == 1)
        p("<tr><td><i>The &quot;month 1 code&quot; is noted using the drop down menu to the right of the tax "
          "code "
          "field.  Set it to &quot;Yes.&quot;</i></td></tr>");
    End(p);
    return p.Text;
}

// SL1 builds the start notice and any other form the stop notice, the same split as in
// ReadDPSMessageDetails. There is no instructions link for these forms, so Frame gets a
// non-breaking space for that cell.
std::string ConstructStudentLoanNoticeHTML(const DPSNoticeDetails& d, const std::string& formType) {
    const std::string form = store::Trim(formType);
    const bool start = DPSUpper(form) == "SL1";
    Page p;
    Frame(p, "Student Loan Notice - " + HtmlText(form), "Student Loan", d, "&nbsp;");
    p(std::string("<tr><td><div align=\"left\"><img src=\"./DPSExtras/") + (start ? "sl1start" : "sl2stop") +
      ".gif\" width=\"475\" height=\"22\"></div></td></tr>");
    p("<tr><td>&nbsp;</td></tr>");
    if (start) {
        p("<tr><td><font size=\"3\"><b>Student Load deductions must start from the first pay day on or after "
          "the "
          "start date shown below whenever total pay exceeds the <a "
          "href=\"./DPSExtras/threshold.htm\">Student "
          "Loan threshold</a>.</b></font></td></tr>");
        p("<tr><td>&nbsp;</td></tr>");
        p("<tr><td><b>Failure to comply with this notice may result in a penalty being "
          "charged</b></td></tr>");
        p("<tr><td>&nbsp;</td></tr>");
        p("<tr><td>Use the Student Loan Deduction Tables to work out how much to deduct. Guidance can be "
          "found in "
          "Employer's Help Book Day-to-day payroll, E13. The Tables and Employer's Help Book are available "
          "through "
          "the Employer's Orderline, telephone 0845 7 646 646.</td></tr>");
    } else {
        p("<tr><td><font size=\"3\"><b>Student Load deductions must stop for the employee named "
          "below.</b></font>"
          "</td></tr>");
        p("<tr><td>&nbsp;</td></tr>");
        p("<tr><td><b>Guidance is provided in your Employer's Annual Pack</b></td></tr>");
        p("<tr><td>&nbsp;</td></tr>");
        p("<tr><td>You are allowed 42 days from the date this notice is issued to make arrangements.  On the "
          "first "
          "day after that 42 day period you must stop making any Student Loan Deductions.</td></tr>");
    }
    p("<tr><td>&nbsp;</td></tr>");
    p("<tr><td><table width=\"100%\" border=\"1\"><tr>");
    p("<td width=\"30%\"><font face=\"Tahoma\" size=\"2\"><b>Employee's Name</b></font></td>");
    p("<td width=\"34%\"><font face=\"Tahoma\" size=\"2\"><b>National Insurance Number</b></font></td>");
    p(std::string("<td width=\"36%\"><font face=\"Tahoma\" size=\"2\"><b>") +
      (start ? "Student Loan Deduction Start Date" : "") + "</b></font></td>");
    p("</tr><tr>");
    p("<td>" + FullName(d) + "</td>");
    p("<td>" + HtmlText(d.NINO) + "</td>");
    // The stop notice has the same three columns, with the last one left blank in heading and row.
    p("<td>" + (start ? DateCell(d.LoanStartDate) : std::string("&nbsp;")) + "</td>");
    p("</tr></table></td></tr>");
    p("<tr><td>&nbsp;</td></tr>");
    p("<tr><td><i>&nbsp;</i></td></tr>");
    p(InstructionsLine);
    if (start) {
        p("<tr><td><i><b>Adding a start date:-</b></i></td></tr>");
        Item(p, "1)",
             "You can use the &quot;Apply to Employee Records&quot; button to start the student loan "
             "deduction.");
        Or(p);
        Item(p, "2)",
             "You can use the &quot;Change Employee Details&quot; button. Select the employee. Use the "
             "Student Loan "
             "drop-down menu to select &quot;Yes&quot; to start student loans and then click on OK.");
        p("<tr><td>&nbsp;</td></tr>");
        p("<tr><td><b>NB</b> <i>Where the start date is in the middle of a month the deductions can start in "
          "the "
          "following month (the salary will invariably not reach the threshold in a short "
          "month)</i></td></tr>");
        p("<tr><td>&nbsp;</td></tr>");
        p("<tr><td><b>Monthly Calculations:-</b></td></tr>");
        // The threshold and the percentage are fixed words of the page; nothing here calculates
        // with them.
        p("<tr><td>The program will only make student loan deductions when the salary in a month is greater "
          "than "
          "&pound;1250 (the student loan threshold), thereafer it deducts 9% of all extra monthly income "
          "(rounded "
          "to the nearest pound).</td></tr>");
        // Reached for a stop notice with a readable issue date; without one this whole block of
        // instructions is left out, because its first row needs the date.
        p("<tr><td>.</td></tr>");
    } else if (const auto issued = DPSNoticeDate(d.IssueDate)) {
        // Adding to the day serial carries over month ends: issued on 06/04/2010, serial 40274,
        // the notice gives 40316, which is 18/05/2010.
        const std::string stop = common::FormatDate(common::DateFromSerial(common::DateSerial(*issued) + 42));
        p("<tr><td>You have been instructed to stop the student loan deduction on " + stop +
          " (42 days after the above date of issue)</td></tr>");
        p("<tr><td>&nbsp;</td></tr>");
        p("<tr><td>After that date you can:-</td></tr>");
        Item(p, "1)",
             "Use the &quot;Apply to Employee Records&quot; button to stop the student loan deduction.");
        Or(p);
        Item(p, "2)",
             "Use the &quot;Change Employee Details&quot; button. Select the employee. Use the Student Loan "
             "drop-down menu to select &quot;No&quot; to stop student loans and then click on OK.");
    }
    End(p);
    return p.Text;
}

// Wraps the stored notice in one root element with the wrapper's namespace and names the
// stylesheet. The notice goes in unescaped because it is markup itself, so it must be well formed
// and must not bring an XML declaration of its own, which XML allows only at the very start.
std::string ReminderDocument(const std::string& storedNoticeXml, bool reminder) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<?xml-stylesheet type=\"text/xsl\" href=\"" +
           std::string(reminder ? DPSRemindersStylesheet : DPSNotificationsStylesheet) +
           "\"?>\r\n<DPSdata xmlns=\"" + DPSWrapperNamespace() + "\">\r\n" + storedNoticeXml +
           "\r\n</DPSdata>\r\n";
}

std::optional<std::string> RenderReminderPage(const std::filesystem::path& programFolder,
                                              const std::string& document, bool reminder,
                                              std::string* error) {
    // The stylesheet names are written for the document's link; dropping their first two
    // characters makes them a path below the program folder. A renamed stylesheet must keep a
    // prefix of that length.
    const std::string sheet = reminder ? DPSRemindersStylesheet : DPSNotificationsStylesheet;
    return platform::ApplyStylesheet(programFolder / sheet.substr(2), document, error);
}

// Gives the page to show, or nothing when the stylesheet could not be applied, in which case the
// user has already been told. A coding or student loan notice yields a page even when its reading
// failed.
std::optional<DPSNoticePage> MakeDPSNoticePage(const DPSMessageRecord& notice,
                                               const std::filesystem::path& programFolder,
                                               const platform::Folder& data, platform::Prompter& prompter) {
    const std::string form = notice.FormType.Trimmed();
    const DPSNoticeKind kind = DPSKindOfForm(form);
    DPSNoticePage made;
    if (kind == DPSNoticeKind::Coding || kind == DPSNoticeKind::StudentLoan) {
        // A notice that could not be read whole is shown but never applied.
        made.Applicable = ReadDPSMessageDetails(notice.NoticeXML.Str(), form, made.Details, prompter) == 0;
        made.Page = kind == DPSNoticeKind::StudentLoan ? ConstructStudentLoanNoticeHTML(made.Details, form)
                                                       : ConstructCodingNoticeHTML(made.Details, form);
        // The page names an employee: readable by its owner only.
        data.WriteWhole(data.Find(LatestDPSPageFileName), made.Page);
    } else {
        // Every kind left over that is not a reminder, an unknown form included, uses the
        // notifications stylesheet.
        const bool reminder = kind == DPSNoticeKind::Reminder;
        const std::string document = ReminderDocument(notice.NoticeXML.Str(), reminder);
        // Written before rendering, so the document is in the data folder even when the stylesheet
        // fails.
        data.WriteWhole(data.Find(LatestDPSDocumentFileName), document);
        std::string error;
        const auto rendered = RenderReminderPage(programFolder, document, reminder, &error);
        if (!rendered) {
            prompter.Tell("Error",
                          "The message from HMRC cannot be shown.\n\n" + error + "\n\nView it on the HMRC website (" +
                              HMRCWebSite + ").",
                          platform::Icon::Error);
            return std::nullopt;
        }
        made.Page = *rendered;
    }
    // Static, so the pattern is compiled once. It stays inside a single table tag because it
    // cannot cross a closing bracket; the heights of images are left alone.
    static const std::regex fixedHeight(R"((<table[^>]*) height="\d+")");
    // A table with width 100%, height 300 and border 0 keeps its width and border and loses the
    // height. Page itself stays as it was built, so the two texts can differ.
    made.Shown = std::regex_replace(made.Page, fixedHeight, "$1");
    return made;
}

} // namespace efiling
