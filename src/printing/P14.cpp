/*
 * Draws a complete year-end form, wording and rulings included, at fixed positions on landscape
 * pages. PrintP14Run sets up the printer, refreshes the SSP recovery and walks the employee file.
 * For each employee it keeps, PrintP14 deals the NI letters out over sheets and calls the helpers
 * for texts, rulings, details and NIC rows, adding the year figures on the first sheet. The
 * helpers share only the job and its current font and line width, so each sets what it needs
 * before it prints. Labels, rulings and figures line up because their coordinates agree, so they
 * have to be moved together.
 */
#include "printing/P14.h"

#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "printing/YearEndFigures.h"
#include "store/Tables.h"

namespace printing {

namespace {

using common::DecimalOf;

// Heavy frames come first and thin rulings after, as the canvas keeps a width until the next
// SetLineWidth; a new line belongs in the group of its weight. Horizontal lines take start x, end
// x and y, vertical ones x, start y and end y. Corners meet because neighbouring calls repeat the
// same numbers, such as 220.5 and 20.5 where the header frame steps down.
void DrawP14Form(common::PrintJob& job) {
    auto& canvas = job.Canvas();
    canvas.SetLineWidth(5);
    job.DrawHorizontalLine(3, 265, 7.5);
    job.DrawHorizontalLine(3, 157, 37);
    job.DrawHorizontalLine(3, 265, 81.5);
    job.DrawHorizontalLine(3, 221, 155.5);
    job.DrawVerticalLine(3, 7.5, 37);
    job.DrawVerticalLine(102, 7.5, 37);
    job.DrawHorizontalLine(102, 220.5, 20.5);
    job.DrawVerticalLine(220.5, 20.5, 27);
    job.DrawHorizontalLine(220.5, 265, 27.5);
    job.DrawVerticalLine(265, 7.5, 27.5);
    job.DrawVerticalLine(221, 86, 141);
    job.DrawHorizontalLine(68, 221, 198);
    job.DrawVerticalLine(68, 164, 198);
    job.DrawVerticalLine(221, 164, 198);
    canvas.SetLineWidth(1);
    job.DrawVerticalLine(157, 33, 69.5);
    job.DrawVerticalLine(232, 33, 69.5);
    job.DrawHorizontalLine(157, 232, 33);
    job.DrawHorizontalLine(157, 232, 69.5);
    // Each separator falls between two column starts of PrintP14FixedTexts: 19 lies between the
    // letters at 3 and the LEL earnings at 25, and 174 between the columns at 139 and 180.
    for (double x : {19.0, 51.0, 92.0, 133.0, 174.0})
        job.DrawVerticalLine(x, 86, 112);
}

// The wording that is the same for every employee. A label takes the font of the last UseFont
// above it, so moving one past such a call changes its size or weight.
void PrintP14FixedTexts(common::PrintJob& job) {
    UseFont(job, 10, true);
    job.PrintTextAt(3, 3, "To Inspector of Taxes");
    job.PrintTextAt(3, 38, "Employee's details");
    job.PrintTextAt(3, 83, "National Insurance contibutions in this employment");
    job.PrintTextAt(68, 156, "Pay and Income Tax details");
    UseFont(job, 8);
    job.PrintTextAt(5, 9, "Employer's name and address");
    job.PrintTextAt(107, 9, "HMRC Office name");
    job.PrintTextAt(186, 9, "HMRC Office No. and Employer's PAYE reference");
    job.PrintTextAt(5, 45, "National Insurance");
    job.PrintTextAt(5, 48, "Number");
    job.PrintTextAt(5, 55, "Surname");
    job.PrintTextAt(5, 63, "First two forenames");
    job.PrintTextAt(5, 71, "Works/payroll no. etc");
    job.PrintTextAt(159, 35, "Employee's private address (if known)");
    job.PrintTextAt(177, 66, "Postcode");
    UseFont(job, 9);
    job.PrintTextAt(225, 22.5, "Tax Year to 5 April " + std::string(store::TaxYearEndYear));

    // The NIC block's column headings, captions and source notes.
    struct Column {
        double X;
        std::vector<std::string> Lines;
        bool WholePounds;
        // Null for the letter and scheme number columns. The note is read only where a caption is
        // set, so a column needs both or neither.
        const char* Caption;
        const char* Note;
    };
    const std::vector<Column> columns = {
        {3, {"NIC", "table", "letter"}, false, nullptr, nullptr},
        {25, {"Earnings ", "at the", "LEL"}, true, "1a", "From col. 1a on P11"},
        {57,
         {"Earnings above LEL,", "up to and including", "the Earnings", "Threshold"},
         true,
         "1b",
         "From col. 1b on P11"},
        {98,
         {"Earnings above ", "the Earnings Threshold", "up to and including ", "the UEL."},
         true,
         "1c",
         "From col. 1c on P11"},
        {139,
         {"Total of ", "employee's ", "and employer's ", "contributions ", "payable. "},
         false,
         "1d",
         "From col. 1d on P11"},
        {180,
         {"Employee's contributions", "due on all earnings above", "the Earnings Threshold"},
         false,
         "1e",
         "From col. 1e on P11"},
        {227,
         {"Scheme Contracted-out Number", "(for Contracted-out Money purchase",
          "Stakeholder pension schemes only - ", "NOT for NHS pension scheme.)"},
         false,
         nullptr,
         nullptr},
    };
    // Room for five heading lines, 3 mm apart. A whole-pounds column may use only four of them,
    // since its reminder is printed at y 100, the fifth place; the five-line heading of column 1d
    // is not a whole-pounds one.
    const std::vector<double> headingYs = {88, 91, 94, 97, 100};
    for (const auto& c : columns) {
        UseFont(job, 8);
        TextLines(job, c.X, headingYs, c.Lines);
        if (c.WholePounds) {
            UseFont(job, 8, false, true);
            // \xA3 is the pound sign in Windows-1252. The escape stops before the s only because s
            // is not a hex digit; a letter from a to f straight after it would be read as part of
            // the number.
            job.PrintTextAt(c.X, 100, "(whole \xA3s only)");
        }
        if (c.Caption) {
            UseFont(job, 8, true);
            job.PrintTextAt(c.X, 109, c.Caption);
            UseFont(job, 6, true, true);
            job.PrintTextAt(c.X, 106, c.Note);
        }
    }

    UseFont(job, 8, true);
    job.PrintTextAt(46, 141, "1f");
    job.PrintTextAt(95, 141, "1g");
    job.PrintTextAt(144, 141, "1h");
    job.PrintTextAt(197, 141, "1i");
    UseFont(job, 8);
    const std::vector<double> payYs = {142, 146, 150};
    TextLines(job, 27, payYs, {"Statutory", "Sick Pay", "(SSP)"});
    TextLines(job, 76, payYs, {"Statutory", "Maternity", "Pay (SMP)"});
    TextLines(job, 125, payYs, {"Statutory", "Paternity", "Pay (SPP)"});
    TextLines(job, 174, payYs, {"Statutory", "Adoption", "Pay (SAP)"});
    job.PrintTextAt(230, 144, "Student Loan Deductions");
    job.PrintTextAt(230, 148, "in this employment");
    UseFont(job, 6, true, true);
    job.PrintTextAt(230, 152, "From col. 1j in P11");

    UseFont(job, 8, true);
    job.PrintTextAt(108, 162, "Pay");
    job.PrintTextAt(168, 162, "Tax deducted");
    UseFont(job, 8);
    // The three rows at 170, 178.5 and 187 share those y values with the amounts in
    // PrintP14YearFigures, and the two date labels sit on the first two of them.
    job.PrintTextAt(71, 170, "In previousemployment(s)");
    job.PrintTextAt(71, 178.5, "In this employment");
    job.PrintTextAt(71, 187, "Total for year");
    job.PrintTextAt(0.1, 170, "Date of starting");
    job.PrintTextAt(0.1, 178.5, "Date of leaving");
}

void Details(common::PrintJob& job, const store::PracticeSettings& practice, const store::EmployeeRecord& e) {
    UseFont(job, 10, true);
    const std::vector<std::string> practiceLines = {
        store::Trim(practice.PracticeName), store::Trim(practice.PracticeAddress1),
        store::Trim(practice.PracticeAddress2), store::Trim(practice.PracticeAddress3),
        store::Trim(practice.PracticePostcode)};
    TextLines(job, 22, {13, 17.5, 22, 26.5, 31}, practiceLines);
    job.PrintTextAt(110, 13, store::Trim(practice.TaxOfficeName));
    job.PrintTextAt(
        225, 13, store::Trim(practice.TaxOfficeNumber) + " / " + store::Trim(practice.EmployerPAYEReference));
    job.PrintTextAt(39, 45, e.NINumber.Trimmed());
    job.PrintTextAt(87, 45, e.DateOfBirth.Trimmed());
    job.PrintTextAt(132, 45, e.Sex == 1 ? "M" : "F");
    job.PrintTextAt(39, 55, e.Surname.Trimmed());
    job.PrintTextAt(39, 63, e.Forename.Trimmed());
    TextLines(job, 170, {43, 47.5, 52}, {e.Address1.Trimmed(), e.Address2.Trimmed(), e.Address3.Trimmed()});
    job.PrintTextAt(195, 65, e.PostCode.Trimmed());
}

// The list holds indexes, not characters: each picks its letter from NITableLetters and the
// matching element of the per-letter arrays in the totals. It may have at most four entries, one
// for each y below.
void NICRows(common::PrintJob& job, const store::EmployeeRecord& e, const store::TotalsRecord& t,
             const std::vector<int>& letters) {
    UseFont(job, 10, true);
    const double ys[] = {115.5, 124, 132.5, 141};
    for (std::size_t row = 0; row < letters.size(); ++row) {
        const auto i = static_cast<std::size_t>(letters[row]);
        const double y = ys[row];
        const char letter = store::NITableLetters[i];
        job.PrintTextAt(5, y, std::string(1, letter));
        // A row for letter X shows zero in the three earnings columns whatever the totals hold,
        // while both NIC amounts still come from the totals.
        const bool x = letter == 'X';
        PrintWholeField(job, 28, y, x ? 0 : t.EarningsAtLELToDate[i]);
        // Pence are cut with floor, not rounded, so 4732.99 prints as 4732. The cut is made on the
        // letter's accumulated figure, not month by month.
        PrintWholeField(job, 60, y,
                        x ? 0 : static_cast<long>(std::floor(DecimalOf(t.EarningsLELtoETToDate[i]))));
        PrintWholeField(job, 101, y,
                        x ? 0 : static_cast<long>(std::floor(DecimalOf(t.EarningsETtoUELToDate[i]))));
        job.PrintDoubleAmountRight(180, y, DecimalOf(t.TotalNICToDate[i]), 20);
        job.PrintDoubleAmountRight(221, y, DecimalOf(t.EmployeeNICToDate[i]), 26);
        if (letter == 'G') job.PrintTextAt(232, y, e.StakeholderSCON.Trimmed());
    }
}

// Figures that belong to the employee and not to a letter. SSP is passed in because it covers only
// the months with SSP recovered; the other statutory payments are read straight from the year
// totals.
void PrintP14YearFigures(common::PrintJob& job, const store::EmployeeRecord& e, const store::TotalsRecord& t,
                         double ssp) {
    UseFont(job, 10, true);
    job.PrintDoubleAmountRight(81, 146, ssp, 26);
    job.PrintDoubleAmountRight(131, 146, DecimalOf(t.SMPToDate), 26);
    job.PrintDoubleAmountRight(179, 146, DecimalOf(t.SPPToDate), 26);
    job.PrintDoubleAmountRight(228, 146, DecimalOf(t.SAPToDate), 26);
    job.PrintDoubleAmountRight(259.25, 156, static_cast<double>(StudentLoanWholePounds(t)), 0);

    const YearEndPayAndTax lines = YearEndLines(e, t);
    // The order previous, this employment, total has to match both the y values below and the
    // printed row labels.
    const PayAndTax rows[] = {lines.Previous, lines.ThisEmployment, lines.Total};
    const double ys[] = {170, 178.5, 187};
    for (int i = 0; i < 3; ++i) {
        job.PrintDoubleAmountRight(148, ys[i], rows[i].Pay, 6);
        job.PrintDoubleAmountRight(198, ys[i], rows[i].Tax, 6);
    }
    // A blank date is skipped, which leaves the space beside its label clear.
    if (!e.DateStarted.IsBlank()) job.PrintTextAt(30, 170, e.DateStarted.Trimmed());
    if (!e.LeavingDate.IsBlank()) job.PrintTextAt(30, 178.5, e.LeavingDate.Trimmed());
    job.PrintTextAt(108, 193.5, "Final tax code    " + FinalTaxCode(e, " M1"));
}

} // namespace

// With firstPage set, the first sheet uses the page already open; each other sheet asks for a new
// one. The letters are taken in slices: with six letters and four rows a sheet, the first sheet
// gets entries 0 to 3 and the second 4 and 5.
int PrintP14(common::PrintJob& job, bool firstPage, const store::PracticeSettings& practice,
             const store::EmployeeRecord& employee, const store::TotalsRecord& totals, double ssp) {
    const std::vector<int> letters = P14Letters(totals);
    const int sheets = SheetsFor(letters);
    for (int sheet = 0; sheet < sheets; ++sheet) {
        if (!firstPage || sheet > 0) job.Canvas().NewPage();
        job.Canvas().SetForeColour(platform::PrintColours::Black);
        PrintP14FixedTexts(job);
        DrawP14Form(job);
        Details(job, practice, employee);
        // Both ends are held to the length of the list, so a short last slice or an empty list
        // cannot give an iterator past the end.
        const auto from =
            letters.begin() + std::min<std::ptrdiff_t>(sheet * NICRowsPerSheet, std::ssize(letters));
        const auto to =
            letters.begin() + std::min<std::ptrdiff_t>((sheet + 1) * NICRowsPerSheet, std::ssize(letters));
        NICRows(job, employee, totals, std::vector<int>(from, to));
        // The year's other figures belong on the first sheet only.
        if (sheet == 0) PrintP14YearFigures(job, employee, totals, ssp);
    }
    return sheets;
}

// The SSP recovery has to be worked out before the loop, as SSPOfRecoveredMonths depends on it for
// each employee. A refused printer returns before the orientation is changed; the later exits put
// the printer back to portrait.
bool PrintP14Run(common::PrintJob& job, const store::DataSet& data, const store::PracticeSettings& practice,
                 const store::TaxParameters& tax) {
    job.PrintShading = practice.PrintShading;
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    job.SetLandscape();
    job.ShowPrintProgress("Printing P14/P60s", "P14/P60s");
    WorkOutSSPRecoveryOfYear(data, tax);
    bool first = true;
    auto file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        // Handling waiting events first lets a click on Cancel reach the test below before the
        // next employee is started. An employee's sheets are not interrupted halfway.
        job.ProcessPendingEvents();
        if (job.PrintCancelled == -1) {
            // Cancel has abandoned the document and closed the progress window.
            job.SetPortrait();
            return false;
        }
        const store::EmployeeRecord employee = data.ReadEmployeeRecord(file, e);
        // Type 7 is a partner, who gets no form. Skipped records also leave first unchanged, so
        // unused entries at the start of the file cause no blank page.
        if (!store::InUse(employee.InUse) || employee.EmployeeType == 7) continue;
        PrintP14(job, first, practice, employee, data.ReadEmployeeTotals(e, 12),
                 SSPOfRecoveredMonths(data, e));
        first = false;
    }
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    job.SetPortrait();
    return true;
}

} // namespace printing
