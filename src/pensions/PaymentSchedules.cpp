#include "pensions/PaymentSchedules.h"

#include <vector>

#include "common/NumberText.h"
#include "common/PrintPrimitives.h"
#include "common/Rounding.h"
#include "pensions/PensionContacts.h"
#include "pensions/PrintStyle.h"
#include "store/DataSet.h"
#include "store/Tables.h"

namespace pensions {

namespace {

using common::RoundToPence;
using common::RoundToPenceSingle;

const char* Ordinal(int n) {
    static const char* words[] = {"", "first", "second", "third", "fourth"};
    return n >= 1 && n <= 4 ? words[n] : "previous";
}

// ---- LP11 list ----

struct PaymentRow {
    std::string Name, Number, NI;
    float Pay = 0, Basic = 0, Employer = 0, Additional = 0;
};

std::vector<PaymentRow> PaymentListRows(const PensionSource& s, int month) {
    std::vector<PaymentRow> rows;
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto e = s.Employee(n);
        if (!store::InUse(e.InUse)) continue;
        const auto m = s.Monthly(n, month);
        if (!InSchemeForMonth(e, m)) continue;
        const float pay = PensionablePayAfterVouchers(m, false);
        if (pay <= 0 && PensionablePayAfterVouchers(m, true) <= 0) continue;
        rows.push_back({store::EmployeeFullName(e), SDNumber(e.SuperannuationNumber.Trimmed()),
                        e.NINumber.Trimmed(), pay, m.EmployeePension, m.EmployerPension,
                        m.AddedYearsContribution});
    }
    return rows;
}

void PaymentListFrame(common::PrintJob& job, const PensionSource& s, int month, int page, int pages,
                      const PrintStamp& stamp) {
    ResetPageStyle(job);
    UseFont(job, 11, true, false, true);
    job.PrintTextAt(17, 14, "LIST OF EMPLOYEES TO ACCOMPANY PAYMENT TO NHS PENSION SCHEME");
    job.PrintTextAt(167, 24, "Page " + std::to_string(page) + " of " + std::to_string(pages));
    UseFont(job, 10);
    job.PrintTextAt(24, 27, "Employer reference");
    job.PrintTextAt(24, 37, "Employer name");
    job.PrintTextAt(24, 47, "Month / Year");
    job.PrintTextAt(137, 47, PrintedOn(stamp));
    ShadeHeading(job, 82, 43.5, 122, 49.5);
    ShadeBody(job, 82, 26, 109, 32.5);
    ShadeBody(job, 82, 35.5, 169.5, 42);
    ShadeBody(job, 82, 49.5, 122, 55.5);
    job.DrawRectangle(82, 26, 27, 6.5);
    job.DrawRectangle(82, 35.5, 87.5, 6.5);
    job.DrawRectangle(82, 43.5, 40, 12);
    job.DrawHorizontalLine(82, 122, 49.5);
    job.DrawVerticalLine(102, 43.5, 55.5);
    job.DrawHorizontalLine(17.5, 194.5, 59);
    UseFont(job, 12, true);
    job.PrintTextAt(84, 27, store::Trim(s.Practice.PensionPracticeReference));
    job.PrintTextAt(84, 36.5, store::Trim(s.Practice.PensionPracticeName));
    UseFont(job, 8);
    job.PrintTextCentred(82, 45, 20, "Month");
    job.PrintTextCentred(102, 45, 20, "Year");
    UseFont(job, 8, true);
    job.PrintTextCentred(82, 51, 20, MonthName(month));
    job.PrintTextCentred(102, 51, 20, CalendarYearOfMonth(month));

    ShadeHeading(job, 17.5, 64, 194.5, 84);
    ShadeBody(job, 17.5, 84, 194.5, 230);
    for (double y : {64.0, 84.0, 230.0})
        job.DrawHorizontalLine(17.5, 194.5, y);
    job.DrawHorizontalLine(102.5, 194.5, 238);
    for (double x : {17.5, 52.5, 78.5})
        job.DrawVerticalLine(x, 64, 230);
    for (double x : {102.5, 125.5, 148.5, 171.5, 194.5})
        job.DrawVerticalLine(x, 64, 238);
    UseFont(job, 9);
    job.PrintTextCentred(17.5, 72, 35, "Member's Name");
    job.PrintTextCentred(52.5, 70, 26, "Superannuation");
    job.PrintTextCentred(52.5, 74, 26, "Number");
    job.PrintTextCentred(78.5, 68, 24, "National");
    job.PrintTextCentred(78.5, 72, 24, "Insurance");
    job.PrintTextCentred(78.5, 76, 24, "Number");
    job.PrintTextCentred(102.5, 70, 23, "Pensionable");
    job.PrintTextCentred(102.5, 74, 23, "Pay");
    job.PrintTextCentred(125.5, 68, 23, "Employee's");
    job.PrintTextCentred(125.5, 72, 23, "basic");
    job.PrintTextCentred(125.5, 76, 23, "contribution");
    job.PrintTextCentred(148.5, 70, 23, "Employer's");
    job.PrintTextCentred(148.5, 74, 23, "contribution");
    job.PrintTextCentred(171.5, 66, 23, "Employee's");
    job.PrintTextCentred(171.5, 70, 23, "additional");
    job.PrintTextCentred(171.5, 74, 23, "services");
    job.PrintTextCentred(171.5, 78, 23, "contribution");
    UseFont(job, 10);
}

using PageTotals = std::array<double, 4>;

// The rows of the first page are in Arial 10; those of later pages in the headings' Arial 9.
double PaymentRowSize(int page) {
    return page == 1 ? 10 : 9;
}

void PaymentTotalsRow(common::PrintJob& job, int page, int row, const std::string& label, const PageTotals& t,
                      bool boldAmounts) {
    const double top = 230 + 8 * (row - 1);
    if (row > 1) {
        job.DrawHorizontalLine(102.5, 194.5, top + 8);
        for (double x : {102.5, 125.5, 148.5, 171.5, 194.5})
            job.DrawVerticalLine(x, top, top + 8);
    }
    UseFont(job, PaymentRowSize(page), true);
    job.PrintTextRightAligned(100.5, top + 2.5, label);
    UseFont(job, PaymentRowSize(page), boldAmounts);
    const double edges[] = {125.5, 148.5, 171.5, 194.5};
    for (int i = 0; i < 4; ++i)
        job.PrintDoubleAmountRightIfNonZero(edges[i], top + 2.5, t[i]);
}

void PaymentListTotals(common::PrintJob& job, int page, int pages, const std::vector<PageTotals>& totals) {
    if (pages == 1) {
        PaymentTotalsRow(job, page, 1, "Totals", totals[0], false);
    } else if (page < pages) {
        PaymentTotalsRow(job, page, 1, std::string("Totals for ") + Ordinal(page) + " page", totals[page - 1],
                         page == 3);
    } else {
        PageTotals overall{};
        for (int p = 1; p < pages; ++p)
            PaymentTotalsRow(job, page, p, std::string("Carried from ") + Ordinal(p) + " page", totals[p - 1],
                             false);
        for (int p = 0; p < pages; ++p)
            for (int i = 0; i < 4; ++i)
                overall[i] += RoundToPence(totals[p][i]);
        PaymentTotalsRow(job, page, pages, "Overall Totals", overall, false);
    }
}

void BoxText(common::PrintJob& job, double x, double y, const std::string& text) {
    UseFont(job, 12, true);
    job.PrintTextAt(x, y, text);
}

void PaymentStatement(common::PrintJob& job, const PensionSource& s, int month,
                      const std::vector<PageTotals>& totals, int members, const SchemeContacts& scheme) {
    ResetPageStyle(job);
    UseFont(job, 10, true);
    job.PrintTextAt(110, 7, "Contributions Collection Section LP11 - GP,");
    UseFont(job, 10);
    job.PrintTextAt(125, 12, "NHS Pension Scheme,");
    job.PrintTextAt(125, 17, scheme.Address1);
    job.PrintTextAt(125, 22, scheme.Address2);
    job.PrintTextAt(125, 27, scheme.Address3);
    UseFont(job, 10, true);
    job.PrintTextAt(29, 7, "From:    GP Practices");
    UseFont(job, 7);
    job.PrintTextAt(29, 12, "Printed by Caldmoor DE Vuriroz Software");
    job.ShadeBox(30, 17, 55, 35, job.PrintInColour == 1 ? PaleBlue : LightGrey);
    SetLineWidth(job, 5);
    job.DrawHorizontalLine(30, 55, 17);
    job.DrawHorizontalLine(30, 55, 35);
    job.DrawVerticalLine(30, 17, 35);
    job.DrawVerticalLine(55, 17, 35);
    SetLineWidth(job, 1);
    UseFont(job, 18, true);
    job.PrintTextAt(32, 18, "LP 11");
    job.PrintTextAt(32, 26, "gp");
    UseFont(job, 10, true);
    job.PrintTextAt(29, 38,
                    "Monthly statement of employer and employee contributions payable to NHS Pension Scheme");
    job.PrintTextAt(29, 47, "1.       Practice Details");
    UseFont(job, 10);
    job.PrintTextAt(29, 55, "Practice reference number");
    job.PrintTextAt(29, 63, "Practice postcode");
    job.PrintTextAt(29, 71, "Practice name");
    UseFont(job, 10, true);
    job.PrintTextAt(29, 79, "2.       Pension Scheme Contributions Details:");
    UseFont(job, 10);
    job.PrintTextAt(29, 93.5, "Contributions details for month of:");
    job.PrintTextAt(29, 105, "Total");
    UseFont(job, 10, true);
    job.PrintTextAt(37.8, 104.85, "pensionable pay");
    UseFont(job, 10);
    job.PrintTextAt(66.4, 105, "for period");
    job.PrintTextAt(29, 113.5, "Number of Scheme members for");
    job.PrintTextAt(29, 117, "whom contributions are to be");
    job.PrintTextAt(29, 120.5, "deducted.");
    UseFont(job, 10, true);
    job.PrintTextAt(29, 129.8, "TOTAL AMOUNT TO BE DEBITED");
    UseFont(job, 6);
    job.PrintTextAt(29, 133.7, "(This should equal the sum of the boxes given");
    job.PrintTextAt(29, 135.7, "below, including adjustments)");
    UseFont(job, 9);
    job.PrintTextAt(29, 142, "a) Contributions due for the month:");
    job.PrintTextAt(
        29, 168.7,
        "b) Adjustments in respect of previous months: Please give reasons and months to which they relate.");
    UseFont(job, 10);
    job.PrintTextAt(
        29, 207,
        "3.    I hereby certify that the amounts shown above are correct and that deductions have been");
    job.PrintTextAt(36, 211,
                    "made from members' salaries in accordance with the NHS Pension Scheme regulations.");
    job.PrintTextAt(29, 218.5, "Signature");
    job.PrintTextAt(29, 228.5, "Name in CAPITALS");
    job.PrintTextAt(29, 236, "Date");
    job.PrintTextAt(
        29, 244,
        "Please send this signed statement to NHS Pension Contributions Section at the address above.");
    job.PrintTextAt(
        29, 249,
        "Send a copy to your Health Authority and retain a copy for your own records.  Telephone the");
    job.PrintTextAt(29, 254,
                    "NHS Pension Scheme Contributions Helpline on " + scheme.Helpline +
                        " with any payment enquiries.    GP1");

    struct Box {
        double Top, Width, Height;
    };
    for (const Box b : {Box{53, 27, 6.5}, Box{61, 27, 6.5}, Box{69, 87.5, 6.5}, Box{103, 48, 6.5},
                        Box{115, 27, 6.5}, Box{128, 48, 6.5}}) {
        ShadeBody(job, 92, b.Top, 92 + b.Width, b.Top + b.Height);
        job.DrawRectangle(92, b.Top, b.Width, b.Height);
    }
    ShadeHeading(job, 92, 86.5, 132, 92.5);
    ShadeBody(job, 92, 92.5, 132, 98.5);
    job.DrawRectangle(92, 86.5, 40, 12);
    job.DrawHorizontalLine(92, 132, 92.5);
    job.DrawVerticalLine(112, 86.5, 98.5);
    UseFont(job, 8);
    job.PrintTextCentred(92, 88, 20, "Month");
    job.PrintTextCentred(112, 88, 20, "Year");
    UseFont(job, 8, true);
    job.PrintTextCentred(92, 94, 20, store::MonthNames()[month]);
    job.PrintTextCentred(112, 94, 20, CalendarYearOfMonth(month));

    for (double top : {146.5, 173.5}) {
        ShadeHeading(job, 29, top, 173, top + 10);
        ShadeBody(job, 29, top + 10, 173, top + 18);
    }
    for (double y : {146.5, 156.5, 164.5})
        job.DrawHorizontalLine(29, 173, y);
    for (double x : {29.0, 77.0, 125.0, 173.0})
        job.DrawVerticalLine(x, 146.5, 164.5);
    for (double y : {173.5, 183.5, 191.5, 201.5})
        job.DrawHorizontalLine(29, 173, y);
    job.DrawVerticalLine(29, 173.5, 201.5);
    job.DrawVerticalLine(173, 173.5, 201.5);
    job.DrawVerticalLine(77, 173.5, 191.5);
    job.DrawVerticalLine(125, 173.5, 191.5);
    UseFont(job, 9);
    job.PrintTextCentred(29, 148, 48, "Employee");
    job.PrintTextCentred(29, 151, 48, "contributions");
    job.PrintTextCentred(77, 148, 48, "Employees AVCs");
    job.PrintTextCentred(77, 151, 48, "(NHS Pension Scheme)");
    job.PrintTextCentred(125, 148, 48, "Employer");
    job.PrintTextCentred(125, 151, 48, "contributions");
    job.PrintTextCentred(29, 175, 48, "Employee contributions");
    job.PrintTextCentred(29, 178, 48, "adjustments");
    job.PrintTextCentred(77, 175, 48, "Employees AVCs adjustments");
    job.PrintTextCentred(77, 178, 48, "(NHS Pension Scheme)");
    job.PrintTextCentred(125, 175, 48, "Employer contributions");
    job.PrintTextCentred(125, 178, 48, "adjustments");
    UseFont(job, 7);
    job.PrintTextAt(29.8, 191.8, "Reason");
    UseFont(job, 14, true);
    for (double x : {31.0, 79.0, 127.0}) {
        job.PrintTextAt(x, 158, "\xA3");
        job.PrintTextAt(x, 185, "\xA3");
    }
    job.DrawRectangle(87, 216.5, 86, 10);
    job.DrawRectangle(87, 227.5, 86, 6);
    job.DrawRectangle(87, 235, 32, 6);

    double pay = 0, basic = 0, employer = 0, additional = 0;
    for (const auto& t : totals) {
        pay += RoundToPence(t[0]);
        basic += t[1];
        employer += t[2];
        additional += t[3];
    }
    BoxText(job, 94, 54, store::Trim(s.Practice.PensionPracticeReference));
    BoxText(job, 94, 62, store::Trim(s.Practice.PensionPracticePostcode));
    BoxText(job, 94, 70, store::Trim(s.Practice.PensionPracticeName));
    BoxText(job, 93, 104, "\xA3");
    BoxText(job, 98, 104, common::FormatAmountText(pay));
    BoxText(job, 98, 116, members > 0 ? std::to_string(members) : "");
    BoxText(job, 93, 129, "\xA3");
    BoxText(job, 98, 129, common::FormatAmountText(basic + employer + additional));
    BoxText(job, 37, 158.3, common::FormatAmountText(basic));
    BoxText(job, 85, 158.3, common::FormatAmountText(additional));
    BoxText(job, 133, 158.3, common::FormatAmountText(employer));
}

// ---- Scottish payment schedule ----

void ScottishScheduleFrame(common::PrintJob& job, const PensionSource& s, int month, int page, int pages,
                           const PrintStamp& stamp) {
    ResetPageStyle(job);
    UseFont(job, 11, true, false, true);
    job.PrintTextAt(17, 12, "NHS SUPERANNUATION SCHEME CONTRIBUTIONS PAYMENT SCHEDULE");
    UseFont(job, 10);
    if (pages > 1) job.PrintTextAt(167, 12, "Page " + std::to_string(page) + " of " + std::to_string(pages));
    job.PrintTextAt(17, 27, "Practice Identification Number");
    job.PrintTextAt(157, 27,
                    std::string("Financial Year ") + store::TaxYearStartYear + "-" + store::TaxYearEndYear);
    job.PrintTextAt(17, 34, PrintedOn(stamp));
    const auto label = PensionPeriodLabel(PensionPeriod(1, month), true);
    job.PrintTextAt(117, 27, label.Label);
    UseFont(job, 10, true);
    job.PrintTextAt(69, 26.7, store::Trim(s.Practice.PensionPracticeReference));
    job.PrintTextAt(130, 26.7, store::MonthNames()[month]);

    const bool colour = job.PrintInColour == 1;
    job.ShadeBox(98, 42, 192, 47, colour ? CaptionBlue : LightGrey);
    for (auto b : {std::array<double, 4>{17, 47, 192, 67}, {98, 185.5, 192, 193.5}, {98, 193.5, 121, 233.5}})
        job.ShadeBox(b[0], b[1], b[2], b[3], colour ? LightBlue : LightGrey);
    job.ShadeBox(17, 67, 192, 185.5, PaleBlue);

    SetLineWidth(job, 2);
    job.DrawHorizontalLine(98, 192, 42);
    for (double y : {47.0, 67.0, 185.5})
        job.DrawHorizontalLine(17, 192, y);
    job.DrawHorizontalLine(98, 192, 193.5);
    for (double y : {201.5, 209.5, 217.5, 225.5, 233.5})
        job.DrawHorizontalLine(98, 121, y);
    for (double x : {17.0, 52.0, 76.0})
        job.DrawVerticalLine(x, 47, 185.5);
    for (double x : {98.0, 121.0})
        job.DrawVerticalLine(x, 42, 233.5);
    for (double x : {144.0, 167.0, 192.0})
        job.DrawVerticalLine(x, 42, 193.5);
    SetLineWidth(job, 4);
    job.DrawRectangle(98, 225.5, 23, 8);
    SetLineWidth(job, 1);

    UseFont(job, 9);
    job.PrintTextCentred(17, 55, 35, "Member's Name");
    job.PrintTextCentred(52, 53, 24, "Superannuation");
    job.PrintTextCentred(52, 57, 24, "Number");
    job.PrintTextCentred(76, 51, 22, "National");
    job.PrintTextCentred(76, 55, 22, "Insurance");
    job.PrintTextCentred(76, 59, 22, "Number");
    job.PrintTextCentred(98, 51, 23, "Employee's");
    job.PrintTextCentred(98, 55, 23, "basic");
    job.PrintTextCentred(98, 59, 23, "contribution");
    job.PrintTextCentred(121, 53, 23, "Employer's");
    job.PrintTextCentred(121, 57, 23, "contribution");
    job.PrintTextCentred(144, 49, 23, "Employee's");
    job.PrintTextCentred(144, 53, 23, "additional");
    job.PrintTextCentred(144, 57, 23, "services");
    job.PrintTextCentred(144, 61, 23, "contribution");
    job.PrintTextCentred(167, 49, 25, "ULS payment");
    const double columns[] = {98, 121, 144, 167, 192};
    for (int c = 0; c < 4; ++c)
        job.PrintTextCentred(columns[c], 42.9, columns[c + 1] - columns[c],
                             "Column " + std::to_string(c + 1));
    UseFont(job, 6);
    double y = 53;
    for (const char* line : {"Unreduced lump sum", "payments - unlikely to", "apply to practice staff.",
                             "Insert manually if any", "employee makes the", "payment."}) {
        job.PrintTextAt(169, y, line);
        y += 2;
    }
    struct Label {
        double Line;
        const char* Text;
        bool Bold;
    };
    for (const Label l :
         {Label{185.5, "Totals", true}, Label{193.5, "Column 2", true}, Label{201.5, "Column 3", true},
          Label{209.5, "Column 4", true}, Label{217.5, "B/F from previous page if used", false},
          Label{225.5, "Amount Payable", true}}) {
        UseFont(job, 10, l.Bold);
        job.PrintTextRightAligned(97, l.Line + 2.5, std::string(l.Text));
    }
    UseFont(job, 10, true);
    job.PrintTextAt(99, 228, "\xA3");
    UseFont(job, 7, false, true);
    for (double line : {193.5, 201.5, 209.5})
        job.PrintTextRightAligned(81.25, line + 3.1, std::string("brought forward"));
    if (page == 1 && pages == 2) {
        UseFont(job, 10, true);
        job.PrintTextAt(124, 228, "(Carried forward to second sheet)");
    }
    UseFont(job, 10);
}

void ScottishScheduleTotals(common::PrintJob& job, const std::array<double, 3>& page, double broughtForward) {
    UseFont(job, 10);
    job.PrintDoubleAmountRightIfNonZero(121, 188, page[0]);
    job.PrintDoubleAmountRightIfNonZero(144, 188, page[1]);
    job.PrintDoubleAmountRightIfNonZero(167, 188, page[2]);
    job.PrintDoubleAmountRightIfNonZero(121, 196, page[1]);
    job.PrintDoubleAmountRightIfNonZero(121, 204, page[2]);
    job.PrintDoubleAmountRightIfNonZero(121, 220, broughtForward);
    job.PrintDoubleAmountRightIfNonZero(
        121, 228, broughtForward + RoundToPence(page[0]) + RoundToPence(page[1]) + RoundToPence(page[2]));
}

} // namespace

bool ListedForPeriod(const PensionSource& source, const store::EmployeeRecord& e, int employee,
                     const ReportPeriod& period) {
    if (!store::InUse(e.InUse)) return false;
    if (e.PensionScheme == 1) return true;
    for (int m = 1; m <= 12; ++m) {
        if (!period.Covers(m)) continue;
        const auto month = source.Monthly(employee, m);
        if (store::InUse(month.InUse) && month.PensionScheme == 1) return true;
    }
    return false;
}

int PrintPensionPaymentList(common::PrintJob& job, const PensionSource& source, const ReportPeriod& period,
                            const PrintStamp& stamp, const SchemeContacts& scheme) {
    const int month = period.ReportPeriodNumber;
    const auto rows = PaymentListRows(source, month);
    const int pages = PagesFor(static_cast<int>(rows.size()), PaymentListPageRows);
    std::vector<PageTotals> totals(pages, PageTotals{});
    int members = 0;
    int page = 1;
    PaymentListFrame(job, source, month, page, pages, stamp);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i % PaymentListPageRows) + 1;
        if (i > 0 && row == 1) {
            PaymentListTotals(job, page, pages, totals);
            job.Canvas().NewPage();
            PaymentListFrame(job, source, month, ++page, pages, stamp);
        }
        const auto& r = rows[i];
        const double y = 87 + 4 * (row - 1);
        UseFont(job, PaymentRowSize(page));
        job.PrintTextCentred(17.5, y, 35, r.Name);
        job.PrintTextAt(53.5, y, r.Number);
        job.PrintTextCentred(78.5, y, 24, r.NI);
        const float figures[] = {r.Pay, r.Basic, r.Employer, r.Additional};
        const double edges[] = {125.5, 148.5, 171.5, 194.5};
        for (int k = 0; k < 4; ++k) {
            job.PrintAmountRightIfNonZero(edges[k], y, figures[k]);
            totals[page - 1][k] += RoundToPenceSingle(figures[k]);
        }
        if (r.Basic > 0 || r.Additional > 0 || r.Employer > 0) ++members;
    }
    PaymentListTotals(job, page, pages, totals);
    job.Canvas().NewPage();
    PaymentStatement(job, source, month, totals, members, scheme);
    return pages + 1;
}

int PrintSuperannuationSchedule(common::PrintJob& job, const PensionSource& source,
                                const ReportPeriod& period, const PrintStamp& stamp) {
    const int month = period.ReportPeriodNumber;
    struct Row {
        std::string Name, Number, NI;
        std::array<float, 3> Figures{};
    };
    std::vector<Row> rows;
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto e = source.Employee(n);
        if (!store::InUse(e.InUse)) continue;
        const auto m = source.Monthly(n, month);
        if (!InSchemeForMonth(e, m)) continue;
        Row r{store::EmployeeFullName(e), "SB " + e.SuperannuationNumber.Trimmed(), e.NINumber.Trimmed(), {}};
        if (PensionablePayAfterVouchers(m, false) > 0 || PensionablePayAfterVouchers(m, true) > 0)
            r.Figures = {m.EmployeePension, m.EmployerPension, m.AddedYearsContribution};
        rows.push_back(r);
    }
    // The agency's form begins a new sheet after every 25th row, the last one too: a full last sheet is
    // followed by one that carries its total forward to the declaration.
    const int pages = static_cast<int>(rows.size()) / ScottishSchedulePageRows + 1;
    int page = 1;
    std::array<double, 3> pageTotals{};
    double broughtForward = 0;
    ScottishScheduleFrame(job, source, month, page, pages, stamp);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i % ScottishSchedulePageRows) + 1;
        const auto& r = rows[i];
        const double y = 70 + (row - 1) * 4.5;
        job.PrintTextCentred(17, y, 35, r.Name);
        job.PrintTextAt(53, y, r.Number);
        job.PrintTextCentred(76, y, 22, r.NI);
        const double edges[] = {121, 144, 167};
        for (int k = 0; k < 3; ++k) {
            job.PrintAmountRightIfNonZero(edges[k], y, r.Figures[k]);
            pageTotals[k] += RoundToPenceSingle(r.Figures[k]);
        }
        if (row == ScottishSchedulePageRows) {
            ScottishScheduleTotals(job, pageTotals, broughtForward);
            for (double t : pageTotals)
                broughtForward += RoundToPence(t);
            pageTotals = {};
            job.Canvas().NewPage();
            ScottishScheduleFrame(job, source, month, ++page, pages, stamp);
        }
    }
    ScottishScheduleTotals(job, pageTotals, broughtForward);
    ResetPageStyle(job);
    UseFont(job, 9);
    job.PrintTextAt(17, 238.5, "I confirm that the above amount is correct.  Signed");
    job.DrawHorizontalLine(91, 124, 241.5);
    job.PrintTextAt(127, 238.5, "Position");
    job.DrawHorizontalLine(139, 171, 241.5);
    job.PrintTextAt(173, 238.5, "Date");
    job.DrawHorizontalLine(181, 193, 241.5);
    job.PrintTextAt(
        17, 244.5, "Please complete above and forward with remittance to :  SCOTTISH PUBLIC PENSIONS AGENCY");
    job.PrintTextAt(95, 248.5, contacts::SPPAAddressLine);
    job.PrintTextAt(95, 252.5, std::string("Telephone ") + contacts::SPPATelephone);
    return pages;
}

int PrintPensionAgencyPayments(common::PrintJob& job, const PensionSource& source, const ReportPeriod& period,
                               const PrintStamp& stamp) {
    struct Row {
        std::string Name, SD, Employment, NI;
        int Payslips = 0;
        std::array<float, 4> Sums{};
    };
    std::vector<Row> rows;
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto e = source.Employee(n);
        if (!ListedForPeriod(source, e, n, period)) continue;
        Row r{store::EmployeeFullName(e), e.SuperannuationNumber.Trimmed(),
              e.ScottishEmploymentNumber.Trimmed(), e.NINumber.Trimmed()};
        for (int mo = 1; mo <= 12; ++mo) {
            if (!period.Covers(mo)) continue;
            const auto m = source.Monthly(n, mo);
            if (!InSchemeForMonth(e, m)) continue;
            const float p = PensionablePayAfterVouchers(m, false);
            if (p <= 0 && PensionablePayAfterVouchers(m, true) <= 0) continue;
            ++r.Payslips;
            r.Sums[0] += p;
            r.Sums[1] += m.EmployeePension;
            r.Sums[2] += m.AddedYearsContribution;
            r.Sums[3] += m.EmployerPension;
        }
        rows.push_back(r);
    }
    const int pages = PagesFor(static_cast<int>(rows.size()), AgencyPaymentsPageRows);
    const double edges[] = {17, 47, 62, 72, 102, 117, 135, 153, 171, 189};
    auto frame = [&] {
        ResetPageStyle(job);
        UseFont(job, 12, true);
        job.PrintTextAt(17, 17, "Summary of Payments to the NHS Pension Agency");
        job.PrintTextAt(17, 26, PensionPeriodSentence(period, true));
        UseFont(job, 10);
        job.PrintTextRightAligned(187, 17.5, PrintedOn(stamp));
        ShadeHeading(job, 17, 37, 189, 57);
        ShadeBody(job, 17, 57, 189, 241);
        for (double y : {37.0, 57.0, 241.0})
            job.DrawHorizontalLine(17, 189, y);
        for (double x : edges)
            job.DrawVerticalLine(x, 37, 241);
        UseFont(job, 8);
        const std::vector<std::vector<const char*>> headings = {
            {"Employee"},
            {"Superan.", "Number"},
            {"Empl.", "No."},
            {"NI Number"},
            {"Number of", "payslips", "in the", "period"},
            {"Pensionable", "Pay"},
            {"Employee", "basic", "contribution"},
            {"Employee", "additional", "services", "contribution"},
            {"Employer's", "contribution"}};
        for (std::size_t c = 0; c < headings.size(); ++c) {
            double y = 47 - 2 * static_cast<double>(headings[c].size());
            for (const char* line : headings[c]) {
                job.PrintTextCentred(edges[c], y, edges[c + 1] - edges[c], line);
                y += 4;
            }
        }
    };
    frame();
    std::array<double, 4> totals{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i % AgencyPaymentsPageRows) + 1;
        if (i > 0 && row == 1) {
            job.Canvas().NewPage();
            frame();
        }
        const auto& r = rows[i];
        const double y = 55 + 4 * row;
        UseFont(job, 8);
        job.PrintTextCentred(17, y, 30, r.Name);
        job.PrintTextCentred(47, y, 15, r.SD);
        job.PrintTextCentred(62, y, 10, r.Employment);
        job.PrintTextCentred(72, y, 30, r.NI);
        job.PrintTextCentred(102, y, 15, std::to_string(r.Payslips));
        for (int k = 0; k < 4; ++k) {
            job.PrintAmountRightIfNonZero(edges[k + 6], y, r.Sums[k]);
            totals[k] += r.Sums[k];
        }
    }
    // The totals band under the amount columns, on the last page only; shaded only in colour.
    if (job.PrintInColour == 1) job.ShadeBox(117, 241, 189, 249, LightBlue);
    for (double x : edges)
        if (x >= 117) job.DrawVerticalLine(x, 241, 249);
    job.DrawHorizontalLine(117, 189, 249);
    UseFont(job, 8);
    for (int k = 0; k < 4; ++k)
        job.PrintDoubleAmountRightIfNonZero(edges[k + 6], 243, totals[k]);
    UseFont(job, 8, true);
    job.PrintTextRightAligned(135, 254,
                              std::string("Practice payment to the Pension Agency for the period = "));
    std::string parts = "\xA3" + common::FormatAmountText(totals[1]);
    if (totals[2] > 0.005) parts += " + \xA3" + common::FormatAmountText(totals[2]);
    parts += " + \xA3" + common::FormatAmountText(totals[3]);
    job.PrintTextAt(138, 254, parts);
    job.PrintTextRightAligned(135, 258, std::string("= "));
    job.PrintTextAt(138, 258,
                    "\xA3" + common::FormatAmountText(RoundToPence(totals[1]) + RoundToPence(totals[2]) +
                                                      RoundToPence(totals[3])));
    return pages;
}

} // namespace pensions
