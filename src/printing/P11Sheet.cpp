/*
 * Works out and draws an employee's P11 deductions working sheet. ComputeP11 turns the stored
 * monthly records and running totals into plain figures, and PrintP11 draws the header and the
 * empty form before placing those figures on it. The form and the figures are tied together only
 * by coordinates: the right edges and row heights used for amounts must match the lines drawn in
 * the frame. The caller sets up and ends the document, and chooses the orientation; this code adds
 * pages only for later employees and for NIC letters that do not fit.
 */
#include "printing/P11Sheet.h"

#include <cmath>

#include "common/Rounding.h"
#include "payrun/PayElements.h"
#include "payrun/TaxablePay.h"
#include "store/Tables.h"

namespace printing {

namespace {

using common::RoundToPence;

// The employee's own pension payment for one month, for the information column. Scheme 1 adds all
// four contributions, while schemes other than that and the stakeholder one add just the fixed and
// employee amounts. The parts are brought to pence before adding and the sum is rounded again, so
// no stray fractions build up in the year's total.
double PensionPayment(const store::MonthlyRecord& m) {
    if (m.PensionScheme == 1)
        return RoundToPence(
            common::PenceOfSingle(m.FixedPensionContribution) + common::PenceOfSingle(m.EmployeePension) +
            common::PenceOfSingle(m.AddedYearsContribution) + common::PenceOfSingle(m.AVCContribution));
    // A stakeholder contribution is shown only when it is taken before tax; otherwise the column
    // gets 0, which prints as a blank.
    if (m.PensionScheme == payrun::StakeholderScheme)
        return m.StakeholderBeforeTax == 1 ? common::PenceOfSingle(m.EmployeePension) : 0;
    return RoundToPence(common::PenceOfSingle(m.FixedPensionContribution) +
                        common::PenceOfSingle(m.EmployeePension));
}

constexpr platform::PrintColour P11PaleBlue{218, 218, 255};

using Span = std::pair<double, double>;
using Spans = std::initializer_list<Span>;

// One column of the form by its left and right edges. Lines run from top to bottom, and empty
// strings at the start push a short heading down to the bottom of the box.
struct Column {
    double Left, Right;
    std::array<const char*, 10> Lines;
    const char* Caption;
};

// The column headings, each filling the last of its ten lines.
const std::vector<Column>& Columns() {
    // Built once and shared by every sheet. The edges here repeat those used in Frame and
    // MonthRow, so moving a column means changing all three.
    static const std::vector<Column> columns{
        {6,
         15.5,
         {"", "", "Earnings", "at the LEL", "(where", "earnings", "are equal", "to or", "exceed", "the LEL)"},
         "1a"},
        {15.5,
         26,
         {"", "", "", "Earnings", "above the", "LEL up", "to and inc-", "luding the", "Earnings",
          "Threshold"},
         "1b"},
        {26,
         38.5,
         {"", "", "", "Earnings ", "above the", "Earnings", "Threshold", "up to and", "including", "the UEL"},
         "1c"},
        {38.5,
         50,
         {"", "", "", "", "Total of", "employee's", "and", "employer's", "contri-", "butions"},
         "1d"},
        {50,
         60.5,
         {"", "", "Employee's", "contri-", "butions", "due on all", "earnings", "above the", "earnings",
          "threshold"},
         "1e"},
        {61,
         71.5,
         {"", "Statutory", "Sick Pay", "(SSP)", "paid to", "employee", "in the", "month", "included in",
          "column 2"},
         "1f"},
        {71.5,
         83,
         {"Statutory", "Maternity", "Pay", "(SMP)", "paid to", "employee", "in the", "month", "included in",
          "column 2"},
         "1g"},
        {83,
         93.4,
         {"Statutory", "Paternity", "Pay", "(SPP)", "paid to", "employee", "in the", "month", "included in",
          "column 2"},
         "1h"},
        {93.4,
         104.9,
         {"Statutory", "Adoption", "Pay", "(SAP)", "paid to", "employee", "in the", "month", "included in",
          "column 2"},
         "1i"},
        {105.4, 114.9, {"", "", "", "", "", "", "Student", "Loan", "Deduct-", "ions"}, "1j"},
        {131.9,
         144.4,
         {"", "", "", "Pay in the", "month", "including", "statutory", "payments", "(SSP/SMP", "/SPP/SAP)"},
         "2"},
        {144.4, 158.9, {"", "", "", "", "", "", "", "", "Total pay", "to date"}, "3"},
        {158.9, 170.4, {"", "", "", "", "", "Total free", "pay to", "date as", "shown by", "Tables A"}, "4a"},
        {170.4,
         182.4,
         {"", "", "", "", "Total", "'additional", "pay' to", "date as", "shown by", "Tables A"},
         "4b"},
        {182.4,
         195.9,
         {"Total", "taxable", "pay to", "date i.e.", "column 3", "minus", "column 4a", "or column 3", "plus",
          "column 4b"},
         "5"},
        {195.9,
         208.4,
         {"", "", "", "", "", "Total tax", "due to date", "as shown", "by Tables", "SR+B to D"},
         "6"},
        {208.4, 219.9, {"", "", "", "", "", "", "Tax due ", "at end of", "current", "period"}, "6a"},
        {219.9, 232.4, {"", "", "", "", "", "Regulatory", "limit", "i.e. 50% of", "column 2", "entry"}, "6b"},
        {232.4, 243.9, {"", "", "", "", "", "Tax", "deducted ", "or refunded", "in the", "month"}, "7"},
        {243.9,
         255.9,
         {"", "", "", "", "Tax not", "deducted", "owing to", "the", "Regulatory", "limit"},
         "8"},
        {256.4,
         267.9,
         {"For", "information", "only. ", "", "Employee", "pension", "payment", "NOT", "included in",
          "column 2"},
         ""},
    };
    return columns;
}

void ColumnHeading(common::PrintJob& job, const Column& c) {
    UseFont(job, 5);
    // The ten lines lie at 56, 58 and so on to 74, just above the caption at 77. A line whose
    // first character is the terminator is empty and is skipped.
    for (std::size_t i = 0; i < c.Lines.size(); ++i)
        if (*c.Lines[i]) job.PrintTextAt(c.Left + 1, 56 + 2.0 * static_cast<double>(i), c.Lines[i]);
    UseFont(job, 7, true);
    if (*c.Caption) job.PrintTextAt(c.Left + 1, 77, c.Caption);
}

// The three tones of the form: strips with captions, column headings and the area for figures.
// PrintP11 picks them once so that all sheets of an employee match.
struct Shades {
    platform::PrintColour Caption, Heading, Body;
};

// Drawn on the main sheet and again on each continuation sheet, so that a loose sheet still shows
// whose it is.
void Header(common::PrintJob& job, const PayrollYear& year, const store::EmployeeRecord& e, const Shades& s) {
    const auto& p = year.Practice;
    // Without shading the title has neither its boxes nor the lines around them.
    if (p.PrintShading) {
        job.ShadeBoxWithoutBorder(6, 4, 73, 11, s.Caption);
        job.ShadeBoxWithoutBorder(73, 4, 120, 11, P11PaleBlue);
        for (double y : {4.0, 11.0})
            job.DrawHorizontalLine(6, 120, y);
        for (double x : {6.0, 73.0, 120.0})
            job.DrawVerticalLine(x, 4, 11);
    }
    UseFont(job, 12, true);
    job.PrintTextAt(
        8, 5, std::string("Deduction Working Sheets P11      Year to 5 April ") + store::TaxYearEndYear);
    UseFont(job, 8);
    const char* left[] = {"Employer's name", "HMRC Office", "PAYE Reference", "Date of Starting"};
    // These values pair with the left-hand labels by position, so both lists must keep the same
    // order.
    const std::string leftValues[] = {store::Trim(p.PracticeName), store::Trim(p.TaxOfficeName),
                                      store::Trim(p.TaxOfficeNumber) + " / " +
                                          store::Trim(p.EmployerPAYEReference),
                                      e.DateStarted.Trimmed()};
    const char* right[] = {"Employee Name", "NI Number", "Date of Birth", "Date of Leaving"};
    // Four lines at 16, 22, 28 and 34. Only the labels on the right are printed here; their values
    // follow one by one, because the name has a larger font and the leaving date may be absent.
    for (int i = 0; i < 4; ++i) {
        const double y = 16 + 6.0 * i;
        job.PrintTextAt(6, y, left[i]);
        job.PrintTextAt(38, y, leftValues[i]);
        job.PrintTextAt(119.9, y, right[i]);
    }
    job.PrintTextAt(151.9, 22, e.NINumber.Trimmed());
    job.PrintTextAt(151.9, 28, e.DateOfBirth.Trimmed());
    if (!e.LeavingDate.Trimmed().empty()) job.PrintTextAt(151.9, 34, e.LeavingDate.Trimmed());
    UseFont(job, 10, true);
    // The larger bold name starts at 15.3 rather than 16, to sit level with its smaller label.
    job.PrintTextAt(151.9, 15.3, store::EmployeeFullName(e));
}

// Draws the NIC totals block with room for the given number of letters. Four lines give a bottom
// edge of 170.5 + 4 x 6 = 194.5.
void NICTotalsFrame(common::PrintJob& job, const Shades& s, int lines) {
    const double bottom = 170.5 + 6.0 * lines;
    job.ShadeBox(1, 165.5, 60.5, 170.5, s.Caption);
    job.ShadeBox(1, 170.5, 60.5, bottom, s.Body);
    // The first gap is the caption strip of 5, the later ones are rows of 6: for four lines the
    // heights are 165.5, 170.5, 176.5, 182.5, 188.5 and 194.5, the last being the bottom edge.
    for (int i = 0; i <= lines + 1; ++i)
        job.DrawHorizontalLine(1, 60.5, 165.5 + (i == 0 ? 0 : 5 + 6.0 * (i - 1)));
    job.DrawVerticalLine(1, 165.5, bottom);
    job.DrawVerticalLine(60.5, 165.5, bottom);
    // The dividers start below the caption strip, so that "NIC Totals" has the whole width to
    // itself.
    for (double x : {6.0, 15.5, 26.0, 38.5, 50.0})
        job.DrawVerticalLine(x, 170.5, bottom);
    UseFont(job, 8, true);
    job.PrintTextCentred(1, 166.5, 59.5, "NIC Totals");
}

// Draws everything on the form that does not depend on the employee: shading, lines, headings and
// month numbers. It has to run before any figures are placed, since its shaded boxes would cover
// them.
void Frame(common::PrintJob& job, const Shades& s) {
    // Shading first, so the lines stay on top.
    for (const auto& [x1, x2] : Spans{{6.0, 60.5}, {61.0, 104.9}, {119.9, 255.9}})
        job.ShadeBox(x1, 45, x2, 50, s.Caption);
    for (const auto& [x1, x2] :
         Spans{{1.0, 60.5}, {61.0, 104.9}, {105.4, 114.9}, {115.4, 255.9}, {256.4, 267.9}})
        job.ShadeBox(x1, 50, x2, 80, s.Heading);
    // The narrow strip of month numbers takes the heading shade, which sets it apart from the
    // figures beside it.
    job.ShadeBox(115.4, 80, 119.9, 159.5, s.Heading);
    for (const auto& [x1, x2] :
         Spans{{1.0, 60.5}, {61.0, 104.9}, {105.4, 114.9}, {119.9, 255.9}, {256.4, 267.9}})
        job.ShadeBox(x1, 80, x2, 159.5, s.Body);
    for (const auto& [x1, x2] : Spans{{61.0, 104.9}, {105.4, 114.9}, {144.4, 208.4}, {256.4, 267.9}})
        job.ShadeBox(x1, 165.5, x2, 170.5, s.Caption);
    for (const auto& [x1, x2] : Spans{{61.0, 104.9}, {105.4, 114.9}, {256.4, 267.9}})
        job.ShadeBox(x1, 170.5, x2, 176.5, s.Body);
    job.ShadeBox(158.9, 170.5, 195.9, 182.5, s.Heading);
    job.ShadeBox(144.4, 170.5, 158.9, 182.5, s.Body);
    job.ShadeBox(195.9, 170.5, 208.4, 182.5, s.Body);

    for (const auto& [x1, x2] : Spans{{6.0, 60.5}, {61.0, 104.9}, {119.9, 255.9}})
        job.DrawHorizontalLine(x1, x2, 45);
    for (double x : {6.0, 60.5, 61.0, 104.9, 119.9, 255.9})
        job.DrawVerticalLine(x, 45, 50);
    for (double y : {50.0, 80.0, 159.5})
        for (const auto& [x1, x2] :
             Spans{{1.0, 60.5}, {61.0, 104.9}, {105.4, 114.9}, {115.4, 255.9}, {256.4, 267.9}})
            job.DrawHorizontalLine(x1, x2, y);
    // These short lines close off the sub-captions between 50 and 55, such as "Earnings details"
    // and "K codes only".
    for (const auto& [x1, x2] : Spans{{6.0, 60.5}, {170.4, 182.4}, {208.4, 232.4}, {243.9, 255.9}})
        job.DrawHorizontalLine(x1, x2, 55);
    for (double x :
         {1.0,   6.0,   38.5,  60.5,  61.0,  71.5,  83.0,  93.4,  104.9, 105.4, 114.9, 115.4, 119.9,
          131.9, 144.4, 158.9, 170.4, 182.4, 195.9, 208.4, 232.4, 243.9, 255.9, 256.4, 267.9})
        job.DrawVerticalLine(x, 50, 159.5);
    // These four columns lie under a sub-caption that spans its neighbours, so their dividers
    // start at 55 instead of 50 and do not cut through its text.
    for (double x : {15.5, 26.0, 50.0, 219.9})
        job.DrawVerticalLine(x, 55, 159.5);
    for (double y : {165.5, 170.5, 176.5}) {
        job.DrawHorizontalLine(61, 104.9, y);
        job.DrawHorizontalLine(105.4, 114.9, y);
        job.DrawHorizontalLine(256.4, 267.9, y);
    }
    for (double x : {61.0, 71.5, 83.0, 93.4, 104.9, 105.4, 114.9, 256.4, 267.9})
        job.DrawVerticalLine(x, 165.5, 176.5);
    // The pay and tax block has two rows under its caption, previous employments and this
    // employment, with pay to the left of the row names and tax to the right.
    for (double y : {165.5, 170.5, 176.5, 182.5})
        job.DrawHorizontalLine(144.4, 208.4, y);
    job.DrawVerticalLine(144.4, 165.5, 182.5);
    job.DrawVerticalLine(208.4, 165.5, 182.5);
    job.DrawVerticalLine(158.9, 170.5, 182.5);
    job.DrawVerticalLine(195.9, 170.5, 182.5);
    // The four lines must agree with P11LettersPerSheet, which decides how many letters PrintP11
    // places in this block.
    NICTotalsFrame(job, s, 4);

    for (const auto& c : Columns())
        ColumnHeading(job, c);
    UseFont(job, 8);
    job.PrintTextCentred(1, 64, 5, "NI");
    job.PrintTextCentred(115.4, 64, 4.5, "No");
    job.PrintTextCentred(119.9, 61, 12, "Tax");
    job.PrintTextCentred(119.9, 64, 12, "Code");
    UseFont(job, 8, true);
    job.PrintTextAt(7, 46, "National Insurance contributions");
    job.PrintTextAt(62, 46, "Statutory payments");
    job.PrintTextAt(120.9, 46, "PAYE Income Tax ");
    UseFont(job, 5, true);
    job.PrintTextCentred(6, 51.5, 32.5, "Earnings details");
    job.PrintTextCentred(38.5, 51.5, 22, "Contribution details");
    for (const auto& [x1, x2] : Spans{{170.4, 182.4}, {208.4, 232.4}, {243.9, 255.9}})
        job.PrintTextCentred(x1, 51.5, x2 - x1, "K codes only");
    UseFont(job, 8, true);
    // The edges and the names below are matched by position; they are the same columns as in the
    // upper table, so each year total stands under its months.
    const std::pair<double, double> heads[] = {
        {61, 71.5}, {71.5, 83}, {83, 93.4}, {93.4, 104.9}, {105.4, 114.9}};
    const char* names[] = {"SSP", "SMP", "SPP", "SAP", "SLD"};
    for (int i = 0; i < 5; ++i)
        job.PrintTextCentred(heads[i].first, 166.5, heads[i].second - heads[i].first, names[i]);
    job.PrintTextCentred(144.4, 166.5, 64, "Pay and Tax Totals");
    UseFont(job, 8);
    job.PrintTextCentred(158.9, 171.9, 37, "Previous employments");
    job.PrintTextCentred(158.9, 177.9, 37, "This employment");
    UseFont(job, 6, true);
    job.PrintTextCentred(256.4, 166.9, 11.5, "Pension");
    UseFont(job, 7);
    // Month 1 is at 83 and month 12 at 83 + 11 x 6.5 = 154.5, still above the bottom line at
    // 159.5. PrintP11 uses the same sum for the figures, so the two must change together.
    for (int m = 1; m <= 12; ++m)
        job.PrintTextCentred(115.4, 83 + 6.5 * (m - 1), 4.5, std::to_string(m));
}

// One NI letter's year totals, set against the same right edges as columns 1a to 1e above. Zero
// amounts are left blank.
void LetterLine(common::PrintJob& job, const P11LetterTotals& l, double y) {
    job.PrintTextCentred(1, y, 5, l.Letter);
    const double rights[] = {15.5, 26, 38.5, 50, 60.5};
    const double values[] = {l.AtLEL, l.LELtoET, l.ETtoUEL, l.TotalNIC, l.EmployeeNIC};
    for (int i = 0; i < 5; ++i)
        job.PrintDoubleAmountRightIfNonZero(rights[i], y, values[i], 1);
}

void MonthRow(common::PrintJob& job, const P11Month& r, double y) {
    job.PrintTextCentred(1, y, 5, r.Letter);
    // This column is printed in whole pounds, without the pence of the others. Amounts that would
    // round to 0 are left blank, so 0.4 prints nothing and 97 prints "97".
    job.PrintTextRightAligned(15.5 - 0.75, y,
                              r.AtLEL >= 0.5 || r.AtLEL <= -0.5 ? std::to_string(std::lround(r.AtLEL)) : "");
    // Each amount is paired with the right edge of its column; the order in the list does not
    // matter, the edge does.
    const std::pair<double, double> amounts[] = {
        {26, r.LELtoET},         {38.5, r.ETtoUEL}, {50, r.TotalNIC},     {60.5, r.EmployeeNIC},
        {71.5, r.SSP},           {83, r.SMP},       {93.4, r.SPP},        {104.9, r.SAP},
        {114.9, r.StudentLoan},  {144.4, r.Pay},    {158.9, r.PayToDate}, {195.9, r.TaxableToDate},
        {208.4, r.TaxDueToDate}, {267.9, r.Pension}};
    for (const auto& [x, v] : amounts)
        job.PrintDoubleAmountRightIfNonZero(x, y, v, 1);
    job.PrintTextCentred(119.9, y, 12, r.TaxCode);
    // A K code fills columns 4b, 6a, 6b and 8, and any other code fills 4a, so a row never shows
    // both free pay and additional pay. Tax due and the limit are printed even at zero, while tax
    // not deducted is left blank then.
    if (r.KCode) {
        job.PrintDoubleAmountRightIfNonZero(182.4, y, r.AdditionalPay, 1);
        job.PrintDoubleAmountRight(219.9, y, r.TaxDueAtEnd, 1);
        job.PrintDoubleAmountRight(232.4, y, r.RegulatoryLimit, 1);
        job.PrintDoubleAmountRightIfNonZero(255.9, y, r.TaxNotDeducted, 1);
    } else {
        job.PrintDoubleAmountRight(170.4, y, r.FreePay, 1);
    }
    // Printed even when it is zero, so a paid month without tax shows a nil amount and not a gap.
    job.PrintDoubleAmountRight(243.9, y, r.TaxDeducted, 1);
}

} // namespace

// Collects the figures without printing, so they can be used apart from the sheet. Month rows come
// from the monthly records with their running totals, and the foot of the sheet from the latest
// totals of the year.
P11Figures ComputeP11(const PayrollYear& year, int employee) {
    P11Figures f;
    const auto& e = year.Employee(employee);
    f.Name = store::EmployeeFullName(e);
    f.PreviousPay = common::PenceOfSingle(e.PreviousEmploymentPay);
    f.PreviousTax = common::PenceOfSingle(e.PreviousEmploymentTax);
    f.Partner = e.EmployeeType == payrun::PartnerCategory;
    // A partner's figures stop here: the name and previous employment are filled in, but no
    // months, totals or letters.
    if (f.Partner) return f;
    for (int period = 1; period <= 12; ++period) {
        const auto& m = year.Monthly(employee, period);
        // A period not in use is passed over and its Paid flag is not set, which is what later
        // keeps its row empty.
        if (!store::InUse(m.InUse)) continue;
        const auto& t = year.TotalsOf(employee, period);
        P11Month& r = f.Months[static_cast<std::size_t>(period - 1)];
        r.Paid = true;
        r.Letter = LetterOf(m.NITableLetter);
        r.AtLEL = m.EarningsAtLEL;
        r.LELtoET = m.EarningsLELtoET;
        r.ETtoUEL = m.EarningsETtoUEL;
        r.TotalNIC = m.TotalNIC;
        r.EmployeeNIC = m.EmployeeNIC;
        r.SSP = m.SSPPaid;
        r.SMP = m.SMPPaid;
        r.SPP = m.SPPPaid;
        r.SAP = m.SAPPaid;
        r.StudentLoan = m.StudentLoanDeduction;
        // The suffix marks a month taxed on the month 1 basis, so a code such as 500L is printed
        // as "500L M1".
        r.TaxCode = m.TaxCode.Trimmed() + (m.Month1Basis == 1 ? " M1" : "");
        r.Pay = payrun::TaxablePayOf(m, year.Tax);
        // Pay from a previous employment is included here, whereas ThisPay below leaves it out
        // because the foot of the sheet shows the two on separate rows.
        r.PayToDate =
            RoundToPence(RoundToPence(t.TaxablePayToDate) + common::PenceOfSingle(m.PreviousEmploymentPay));
        // Negative free pay is what marks a K code. It is stored as a negative number and shown as
        // positive additional pay: -120 becomes 120 in column 4b.
        r.KCode = m.FreePayToDate < 0;
        if (r.KCode)
            r.AdditionalPay = -static_cast<double>(m.FreePayToDate);
        else
            r.FreePay = m.FreePayToDate;
        // Subtracting negative free pay adds it: 1000 to date with -120 gives 1120. With free pay
        // of 1200 the result would be -200, and the column shows 0.
        const double taxable = r.PayToDate - m.FreePayToDate;
        r.TaxableToDate = taxable > 0 ? RoundToPence(taxable) : 0;
        // For a K code the tax held back this month is added to the tax to date, so that the
        // column shows what was due. With 300 to date, 50 from a previous employment and 20 held
        // back it shows 370.
        r.TaxDueToDate =
            RoundToPence(common::PenceOfSingle(t.TaxToDate) + common::PenceOfSingle(m.PreviousEmploymentTax) +
                         (r.KCode ? m.TaxNotDeducted : 0.0));
        if (r.KCode) {
            // What was due this month is put together again from the part deducted and the part
            // held back.
            r.TaxDueAtEnd = RoundToPence(static_cast<double>(m.TaxDeducted) + m.TaxNotDeducted);
            // Half of the month's pay, rounded down to a whole penny: 1000.01 x 50 = 50000.5,
            // which becomes 50000 and so 500.00. The tiny addition stops a product that falls just
            // under a whole number in binary from losing a penny.
            r.RegulatoryLimit = std::floor(50 * RoundToPence(r.Pay) + 1e-6) / 100;
            r.TaxNotDeducted = m.TaxNotDeducted;
        }
        r.TaxDeducted = m.TaxDeducted;
        r.Pension = PensionPayment(m);
        // The pension is added up month by month here, unlike the other year totals, which are
        // read from the running totals below.
        f.Pension = RoundToPence(f.Pension + r.Pension);
    }
    const auto t = year.LatestTotals(employee, 12);
    f.SSP = t.SSPToDate;
    f.SMP = t.SMPToDate;
    f.SPP = t.SPPToDate;
    f.SAP = t.SAPToDate;
    f.StudentLoan = t.StudentLoanToDate;
    // This employment alone, without previous pay or tax; those are printed on the row above.
    f.ThisPay = RoundToPence(t.TaxablePayToDate);
    f.ThisTax = common::PenceOfSingle(t.TaxToDate);
    // The running totals are held in arrays with a place for each of the eleven NI table letters,
    // in the order of NITableLetters, so one index serves them all.
    for (std::size_t k = 0; k < 11; ++k) {
        // A letter with less than 1 at the lower earnings limit for the year gets no line, which
        // leaves out letters the employee never had.
        if (t.EarningsAtLELToDate[k] < 1) continue;
        f.Letters.push_back({std::string(1, store::NITableLetters[k]),
                             static_cast<double>(t.EarningsAtLELToDate[k]), t.EarningsLELtoETToDate[k],
                             t.EarningsETtoUELToDate[k], t.TotalNICToDate[k], t.EmployeeNICToDate[k]});
    }
    return f;
}

// Draws onto the current page when firstSheet is true and starts a new one otherwise. The document
// must already be open and is left open for the next employee.
void PrintP11(common::PrintJob& job, const PayrollYear& year, int employee, bool firstSheet,
              const PhotoPrinter& photo) {
    if (!firstSheet) job.Canvas().NewPage();
    const bool colour = job.PrintInColour == 1;
    // In black and white the caption strips take the job's form colour, while the headings and
    // body use fixed grey and white.
    const Shades shades{colour ? platform::PrintColour{192, 192, 255} : job.FormBackColour,
                        colour ? P11PaleBlue : platform::PrintColour{224, 224, 224},
                        colour ? platform::PrintColour{245, 245, 255} : platform::PrintColour{255, 255, 255}};
    const auto& e = year.Employee(employee);
    Header(job, year, e, shades);
    Frame(job, shades);
    // The photo printer is optional: an empty one is skipped, as calling it would throw.
    if (photo) photo(job, employee, e, 220, 13.75);
    const P11Figures f = ComputeP11(year, employee);
    // A partner's sheet ends here, with the header, the blank form and any photo, but no figures.
    if (f.Partner) return;
    UseFont(job, 7);
    // Months that were not paid keep their place on the form, so each figure stays beside its
    // printed month number.
    for (int m = 1; m <= 12; ++m)
        if (f.Months[static_cast<std::size_t>(m - 1)].Paid)
            MonthRow(job, f.Months[static_cast<std::size_t>(m - 1)], 83 + 6.5 * (m - 1));
    // Everything on the first row of the foot, zeros included: the statutory payments, student
    // loan and pension totals, then pay and tax from previous employments.
    const std::pair<double, double> statutory[] = {
        {71.5, f.SSP},          {83, f.SMP},        {93.4, f.SPP},          {104.9, f.SAP},
        {114.9, f.StudentLoan}, {267.9, f.Pension}, {158.9, f.PreviousPay}, {208.4, f.PreviousTax}};
    for (const auto& [x, v] : statutory)
        job.PrintDoubleAmountRight(x, 172.3, v, 1);
    job.PrintDoubleAmountRight(158.9, 178.3, f.ThisPay, 1);
    job.PrintDoubleAmountRight(208.4, 178.3, f.ThisTax, 1);
    // The rows are 6 apart to match NICTotalsFrame, starting just under its caption strip.
    for (std::size_t i = 0; i < f.Letters.size() && i < P11LettersPerSheet; ++i)
        LetterLine(job, f.Letters[i], 172.3 + 6.0 * static_cast<double>(i));
    // Letters beyond the block's four lines continue on a sheet of their own rather than being dropped.
    for (std::size_t first = P11LettersPerSheet; first < f.Letters.size(); first += P11LettersPerSheet) {
        job.Canvas().NewPage();
        Header(job, year, e, shades);
        UseFont(job, 8, true);
        job.PrintTextAt(1, 160, "NIC Totals (continued)");
        NICTotalsFrame(job, shades, P11LettersPerSheet);
        UseFont(job, 7);
        // Rows count again from the top of the block on each further sheet, hence the subtraction
        // of first.
        for (std::size_t i = first; i < f.Letters.size() && i < first + P11LettersPerSheet; ++i)
            LetterLine(job, f.Letters[i], 172.3 + 6.0 * static_cast<double>(i - first));
    }
}

} // namespace printing
