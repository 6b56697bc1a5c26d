/*
 * Draws an employee's year-end certificate either as a whole form on blank paper or as figures
 * alone for pre-printed sheets. Both printing functions set up the printer, cut the NI rows into
 * sheets, call the drawing helpers page by page and end the document; the run function passes one
 * of them as a callback to PrintYearEndRun. The helpers share one PrintJob, whose canvas keeps its
 * colour and line width from call to call, so a helper that changes them puts them back to black
 * and 1. On the blank-paper form the order is panels, boxes, then figures, because a filled shape
 * covers what lies under it.
 */
#include "printing/P60.h"

#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "printing/YearEndFigures.h"
#include "store/Tables.h"

namespace printing {

namespace {

using common::DecimalOf;
using platform::PrintColour;
namespace Colours = platform::PrintColours;

constexpr PrintColour P60Grey{230, 230, 230};
constexpr PrintColour DarkGrey{150, 150, 150};

// Both ends are clamped to the number of rows, so the last sheet may be short and a sheet past the
// end gets an empty list. With six rows and four to a sheet, sheet 0 takes rows 0 to 3 and sheet 1
// takes rows 4 and 5, as its end of 8 is cut to 6.
std::vector<P60NICRow> RowsOfSheet(const std::vector<P60NICRow>& rows, int sheet) {
    const auto n = std::ssize(rows);
    const auto from = std::min<std::ptrdiff_t>(sheet * NICRowsPerSheet, n);
    const auto to = std::min<std::ptrdiff_t>((sheet + 1) * NICRowsPerSheet, n);
    return {rows.begin() + from, rows.begin() + to};
}

// ---- the substitute form ----

void PenceTick(common::PrintJob& job, double x, double y1, double y2) {
    // Two marks of 1 mm, at the top and bottom edges, divide pounds from pence and leave the
    // middle of the box clear for the figures.
    job.DrawVerticalLine(x, y1, y1 + 1);
    job.DrawVerticalLine(x, y2 - 1, y2);
}

// `tick` is a position across the page, not a distance from `x1`: the box from 113 to 148 has its
// tick at 137. Zero means no tick. The box is filled with white, so it must be drawn before
// anything that is to show inside it.
void Box(common::PrintJob& job, double x1, double y1, double x2, double y2, double tick = 0) {
    job.DrawFormBox(x1, y1, x2, y2, Colours::White);
    if (tick > 0) PenceTick(job, tick, y1, y2);
}

// Kept apart because the outline form draws these two boxes twice, first in Boxes with the thin
// line and again in Emphasis with the thick one. The second pass fills them again, so it too has
// to come before the figures.
void ThisEmploymentBoxes(common::PrintJob& job) {
    Box(job, 113, 70, 148, 78, 137);
    Box(job, 151, 70, 188, 78, 176);
}

// Called for both kinds of form without a flag of its own. BarTexts prints in black when `shaded`
// is false, which can be read only if the black bars are absent then, so job.PrintShading has to
// be set before this runs.
void ShadedAreas(common::PrintJob& job) {
    struct Area {
        double X1, Y1, X2, Y2;
        PrintColour Colour;
    };
    // The order of the list is the order of painting: large panels first, white windows last. The
    // window from x 62 to 76.5 lies inside the black bar from 10 to 83 and would vanish if it were
    // listed before it.
    const Area areas[] = {
        {10, 5, 85, 108, P60Grey},
        {85, 5, 190, 10, Colours::Black},
        {85, 10, 190, 44, P60Grey},
        {85, 44, 190, 49, Colours::Black},
        {85, 49, 190, 108, P60Grey},
        {10, 108, 190, 113, DarkGrey},
        {10, 113, 190, 260, P60Grey},
        {10, 14, 83, 24, Colours::Black},
        {10, 168, 50, 179, DarkGrey},
        {10, 181, 95, 186, DarkGrey},
        {100, 186, 187, 216, Colours::White},
        {62, 15.5, 76.5, 22.5, Colours::White},
        {11, 6.5, 83, 13, Colours::White},
        {11, 28, 83, 88, Colours::White},
    };
    for (const Area& a : areas)
        job.ShadeBoxWithoutBorder(a.X1, a.Y1, a.X2, a.Y2, a.Colour);
}

// The captions lie on the dark bars, so they are white on the shaded form and black on the outline
// form. The colour goes back to black at the end for the helpers that follow.
void BarTexts(common::PrintJob& job, bool shaded) {
    auto& canvas = job.Canvas();
    canvas.SetForeColour(shaded ? Colours::White : Colours::Black);
    UseFont(job, 12, true);
    job.PrintTextAt(88, 5, "Employee's details");
    job.PrintTextAt(88, 44, "Pay and Income Tax details");
    job.PrintTextAt(10.5, 108, "National Insurance contributions in this employment");
    job.PrintTextAt(10.5, 181, "Other details");
    job.PrintTextAt(10.5, 168, "Statutory payments");
    UseFont(job, 8, true);
    job.PrintTextAt(10.5, 172.5, "included in the pay 'In this");
    job.PrintTextAt(10.5, 175.5, "employment' figure above");
    // On the shaded form the line is printed in two parts: white words on the black bar, then the
    // year in black inside the white window that ShadedAreas left at x 62. The outline form has no
    // window and prints one string.
    if (shaded) {
        UseFont(job, 14, true);
        job.PrintTextAt(16, 16, "Tax year to 5 April");
        canvas.SetForeColour(Colours::Black);
        UseFont(job, 16, true);
        job.PrintTextAt(63, 16, store::TaxYearEndYear);
    } else {
        UseFont(job, 14, true);
        job.PrintTextAt(16, 16, "Tax year to " + TaxYearEndDate());
    }
    canvas.SetForeColour(Colours::Black);
}

// Draws the empty boxes at their fixed places. It has to follow ShadedAreas, whose panels would
// cover the boxes, and come before the figures, which the white filling would cover.
void Boxes(common::PrintJob& job) {
    job.Canvas().SetLineWidth(1);
    Box(job, 120, 13, 187, 21);
    Box(job, 120, 21, 187, 29);
    Box(job, 120, 32, 168.5, 40);
    // Splits the National Insurance number box into four cells of 10 mm, each for two characters,
    // and a last one of 8.5 mm for the ninth. SubstituteIdentity places its characters to suit
    // these lines.
    for (double x : {130.0, 140.0, 150.0, 160.0})
        job.DrawVerticalLine(x, 32, 40);
    Box(job, 113, 57, 148, 65, 137);
    Box(job, 151, 57, 187, 65, 176);
    ThisEmploymentBoxes(job);
    Box(job, 113, 83, 148, 92, 137);
    Box(job, 151, 83, 188, 92, 176);
    Box(job, 151, 96, 187, 104);
    Box(job, 138, 219, 187, 227);
    // Rows are 7.5 mm high and touch each other: the first runs from 134 to 141.5 and the fourth
    // from 156.5 to 164. SubstituteNICRows uses the same step, so the two must change together.
    for (int i = 0; i < NICRowsPerSheet; ++i) {
        const double top = 134 + 7.5 * i;
        const double bottom = 141.5 + 7.5 * i;
        Box(job, 17, top, 27, bottom);
        Box(job, 39, top, 77, bottom);
        Box(job, 94, top, 132, bottom);
        Box(job, 141, top, 187, bottom);
    }
    // The pence mark of the contributions column stands only at the top of the first row and at
    // the foot of the last, 134 + 4 × 7.5 = 164. Both places are fixed numbers and do not follow
    // NICRowsPerSheet.
    job.DrawVerticalLine(176, 134, 135);
    job.DrawVerticalLine(176, 163, 164);
    Box(job, 65, 169.5, 98, 177.5, 87);
    Box(job, 113, 169.5, 141, 177.5, 130);
    Box(job, 156, 169.5, 187, 177.5, 176);
    Box(job, 57, 193, 93, 201);
    Box(job, 57, 211, 93, 219, 82);
}

// Makes the two "In this employment" boxes stand out, with black bands on the shaded form and a
// thick outline on the other, and adds the star and its note. It draws over what Boxes left, so it
// runs after Boxes and before the figures.
void Emphasis(common::PrintJob& job, bool shaded) {
    auto& canvas = job.Canvas();
    UseFont(job, 18);
    if (shaded) {
        auto band = [&](double x1, double y1, double x2, double y2) {
            job.ShadeBoxWithoutBorder(x1, y1, x2, y2, Colours::Black);
        };
        // Frames 0.75 mm wide round the two boxes, the black square of the star and the link between them.
        band(109, 69.25, 148.75, 70);
        band(109, 78, 148.75, 78.75);
        band(148, 69.25, 148.75, 78.75);
        band(109, 69.25, 113, 78.75);
        band(150.25, 69.25, 188.75, 70);
        band(150.25, 78, 188.75, 78.75);
        band(150.25, 69.25, 151, 78.75);
        band(188, 69.25, 188.75, 78.75);
        band(148, 73, 151, 75);
        canvas.SetForeColour(Colours::White);
        job.PrintTextAt(109.75, 71.75, "*");
        canvas.SetForeColour(Colours::Black);
    } else {
        // The thick line stays set on the canvas until it is changed, so it is put back to 1
        // straight after the boxes.
        canvas.SetLineWidth(10);
        ThisEmploymentBoxes(job);
        canvas.SetLineWidth(1);
        job.PrintTextAt(109.75, 71.75, "*");
    }
    // The note on the starred figures.
    if (shaded) job.ShadeBoxWithoutBorder(15, 92.5, 77, 103.5, Colours::Black);
    canvas.SetForeColour(shaded ? Colours::White : Colours::Black);
    UseFont(job, 8, true, true);
    // The run of spaces after "marked" is the room for the star, which is printed separately below
    // in a larger font at x 44.5. A change to the wording or the font size moves the gap, and the
    // star's position must then move with it.
    job.PrintTextAt(17.75, 94.25, "The figures marked      should be used for");
    job.PrintTextAt(17.75, 98.25, "your Tax Return, if you get one.");
    UseFont(job, 18);
    job.PrintTextAt(44.5, 93.5, "*");
    canvas.SetForeColour(Colours::Black);
}

// Heavy rules mark off the sections that the grey panels and dark bars show on the shaded form.
// The line width is put back to 1 at the end, as later pages and helpers expect the thin line.
void UnshadedFrame(common::PrintJob& job) {
    job.Canvas().SetLineWidth(10);
    job.DrawHorizontalLine(85, 190, 4);
    job.DrawHorizontalLine(85, 190, 43);
    job.DrawVerticalLine(85, 4, 107);
    job.DrawVerticalLine(190, 4, 181);
    job.DrawHorizontalLine(8, 190, 107);
    job.DrawHorizontalLine(8, 190, 181);
    job.DrawVerticalLine(8, 107, 257);
    job.DrawVerticalLine(95, 181, 257);
    job.DrawHorizontalLine(8, 95, 257);
    job.Canvas().SetLineWidth(1);
}

// Prints the wording that is the same for every employee. Each group sets its own font first,
// since the last one chosen stays in force, and positions are absolute, so text that grows does
// not push its neighbours along.
void FixedTexts(common::PrintJob& job, bool shaded) {
    auto& canvas = job.Canvas();
    canvas.SetForeColour(Colours::Black);
    UseFont(job, 15, true, true);
    job.PrintTextAt(13, 6.75, "P60 End of Year Certificate");
    UseFont(job, 12, true);
    job.PrintTextAt(12, 27.5, "To the employee:");
    UseFont(job, 8.5);
    job.PrintTextAt(12, 35, "Please keep this certificate in a safe place as");
    // This word ends the sentence begun on the line above but is larger and bold, so it is printed
    // on its own. Its place was fitted to the width of that sentence in 8.5 point and must be
    // moved if either changes.
    UseFont(job, 9.5, true);
    job.PrintTextAt(72.6, 34.6, "you");
    TextLines(job, 12, {39, 43},
              {"will need it if you have to fill in a Tax", "Return or make a claim for Tax Credits."});
    UseFont(job, 8.5);
    TextLines(job, 12, {49, 53, 57, 61},
              {"It also helps you check that your employer is",
               "using the correct National Insurance number and",
               "deducting the right rate of National Insurance", "contributions."});
    UseFont(job, 9.5, true);
    TextLines(job, 12, {67, 71, 75, 79},
              {"By law you are required to tell HM Revenue", "& Customs about any income that is not",
               "fully taxed, even if you are not sent a Tax", "Return."});
    UseFont(job, 9, true, true);
    job.PrintTextAt(41, 83, "HM REVENUE & CUSTOMS");
    UseFont(job, 9);
    TextLines(job, 87, {15, 23}, {"Surname", "Forename or initials"});
    TextLines(job, 87, {32, 36}, {"National Insurance", "number"});
    UseFont(job, 9, true);
    job.PrintTextAt(113, 50, "Pay");
    job.PrintTextAt(151, 50, "Tax deducted");
    UseFont(job, 9);
    // The pound sign is written as the single byte A3, its code in Latin-1 and Windows-1252. These
    // strings are therefore not UTF-8, and a pound sign typed into them from a UTF-8 source would
    // be two bytes.
    job.PrintTextAt(128, 53.5, "\xA3");
    job.PrintTextAt(143, 53.5, "p");
    job.PrintTextAt(166, 53.5, "\xA3");
    job.PrintTextAt(181, 53.5, "p");
    TextLines(job, 87, {57, 61}, {"In previous", "employment(s)"});
    UseFont(job, 9, true);
    TextLines(job, 87, {70, 74}, {"In this", "employment "});
    UseFont(job, 7, false, true);
    job.PrintTextAt(170, 66.5, "if refund mark 'R'");
    UseFont(job, 9);
    job.PrintTextAt(87, 86, "Total for year");
    TextLines(job, 137, {96, 100}, {"Final", "tax code"});
    UseFont(job, 8);
    // The four heights are shared by all the column headings so that their lines stay level. The
    // first heading has only three lines of text for them, so TextLines has to accept fewer texts
    // than positions.
    const std::vector<double> nicYs = {114.5, 118.5, 122.5, 126.5};
    TextLines(job, 17, nicYs, {"NIC", "table", "letter"});
    TextLines(job, 39, nicYs,
              {"Earnings up to and including", "the Earnings Threshold", "(where earnings are equal to or",
               "exceed the Lower Earnings Limit)"});
    job.PrintTextAt(57, 130.5, "\xA3");
    TextLines(
        job, 94, nicYs,
        {"Earnings above the", "Earnings Threshold,", "up to and including the ", "Upper Earnings Limit"});
    job.PrintTextAt(112, 130.5, "\xA3");
    UseFont(job, 8, true);
    job.PrintTextAt(142, 122.5, "Employee's contributions ");
    UseFont(job, 8);
    job.PrintTextAt(166, 130.5, "\xA3");
    job.PrintTextAt(181, 130.5, "p");
    const std::vector<double> statYs = {168.5, 171.5, 174.5};
    TextLines(job, 52, statYs, {"Statutory", "Maternity", "Pay"});
    TextLines(job, 100, statYs, {"Statutory", "Paternity", "Pay"});
    TextLines(job, 143, statYs, {"Statutory", "Adoption", "Pay"});
    for (double x : {77.0, 120.0, 166.0})
        job.PrintTextAt(x, 166, "\xA3");
    for (double x : {92.0, 135.0, 181.0})
        job.PrintTextAt(x, 166, "p");
    UseFont(job, 8, true);
    TextLines(job, 17, {193, 211, 230}, {"Student Loan Deductions", "Pension Contributions", "Note"});
    UseFont(job, 7, false, true);
    job.PrintTextAt(17, 197, "in this employment");
    job.PrintTextAt(17, 215, "in this employment");
    // The escape ends at the "s" because that is not a hexadecimal digit. A letter from a to f
    // straight after it would be taken as part of the character code.
    job.PrintTextAt(17, 200, "(whole \xA3s only)");
    UseFont(job, 7);
    job.PrintTextAt(72, 189.5, "\xA3");
    job.PrintTextAt(72, 207.5, "\xA3");
    job.PrintTextAt(87, 207.5, "p");
    UseFont(job, 7, false, true);
    TextLines(job, 24, {235, 239, 243, 247},
              {"The figure marked        above is your gross pay less any NHS ",
               "pension contributions, charity donations or child voucher",
               "payments that we have allowed against your tax.  Use this ",
               "figure for your tax return, if you get one."});
    UseFont(job, 14, true);
    // The star belongs in the gap left after "marked" in the note above. On the shaded form a
    // black patch is laid first and the star is printed on it in white; the colour is then put
    // back to black for both forms.
    if (shaded) {
        job.ShadeBoxWithoutBorder(45.75, 233.6, 48.65, 239, Colours::Black);
        canvas.SetForeColour(Colours::White);
    }
    job.PrintTextAt(46.1, 234.4, "*");
    canvas.SetForeColour(Colours::Black);
    UseFont(job, 9, true);
    job.PrintTextAt(100, 182, "Your employer's full name and address");
    UseFont(job, 9);
    TextLines(job, 100, {219, 223}, {"Employer", "PAYE reference"});
    UseFont(job, 13, true);
    job.PrintTextAt(100, 230, "Certified by Employer/Paying Office:");
    UseFont(job, 9);
    TextLines(job, 100, {237, 241, 245, 249, 253},
              {"This form shows your total pay for Income Tax purposes", "in this employment for the year.",
               "Any overtime, bonus, commission etc, Statutory Sick Pay,",
               "Statutory Maternity Pay, Statutory Paternity Pay or", "Statutory Adoption Pay is included."});
    UseFont(job, 10, true);
    job.PrintTextAt(10, 261, "P60 Substitute (" + TaxYearSpan() + ")");
    UseFont(job, 8);
    job.PrintTextAt(53, 261.6, "Caldmoor GP Software");
    UseFont(job, 10, true, true);
    job.PrintTextAt(123, 261, "Do not destroy");
}

void SubstituteIdentity(common::PrintJob& job, const store::PracticeSettings& practice,
                        const store::EmployeeRecord& e) {
    UseFont(job, 12, true);
    job.PrintTextAt(126, 15, e.Surname.Trimmed());
    job.PrintTextAt(126, 23, e.Forename.Trimmed());
    // Characters 0 to 8 are read without a check of the length, so this relies on PaddedNINumber
    // giving at least nine characters, also for an employee whose number is blank or short.
    const std::string ni = PaddedNINumber(e);
    // Each character is centred in a strip 5 mm wide, two strips to a cell. The third, with i = 2,
    // goes in the strip from 130 to 135, just right of the first dividing line.
    for (int i = 0; i < 8; ++i)
        job.PrintTextCentred(120 + 5 * i, 34, 5, std::string(1, ni[static_cast<std::size_t>(i)]));
    job.PrintTextCentred(160, 34, 8, std::string(1, ni[8]));
    UseFont(job, 10);
    // Each part of the address has its own fixed height, inside the white panel that ShadedAreas
    // paints from 186 to 216.
    TextLines(job, 106, {190, 194, 198, 202, 206},
              {store::Trim(practice.PracticeName), store::Trim(practice.PracticeAddress1),
               store::Trim(practice.PracticeAddress2), store::Trim(practice.PracticeAddress3),
               store::Trim(practice.PracticePostcode)});
    UseFont(job, 12);
    job.PrintTextAt(144, 220.5,
                    store::Trim(practice.TaxOfficeNumber) + " / " +
                        store::Trim(practice.EmployerPAYEReference));
}

// Expects the rows of one sheet, already cut by RowsOfSheet, and numbers them from the top again.
// The text starts 2 mm below the top of its box: the third row prints at 151 in the box that
// begins at 149.
void SubstituteNICRows(common::PrintJob& job, const std::vector<P60NICRow>& rows) {
    UseFont(job, 12);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double y = 136 + 7.5 * static_cast<double>(i);
        job.PrintTextCentred(17, y, 10, std::string(1, rows[i].Letter));
        job.PrintTextCentred(39, y, 38, common::FormatWholeText(rows[i].UpToThreshold));
        job.PrintTextCentred(94, y, 38, common::FormatWholeText(rows[i].AboveThreshold));
        job.PrintFormDoubleAmount(160.5, y, rows[i].EmployeeNIC);
    }
}

// Under scheme 2 the extra contributions are left out; otherwise they are added. Each amount is
// rounded to pence before the addition, not after: 10.004 and 20.004 give 30.00, whereas rounding
// their sum of 30.008 would give 30.01.
double PensionContributions(const store::EmployeeRecord& e, const store::TotalsRecord& t) {
    if (e.PensionScheme == 2) return common::RoundToPenceSingle(t.EmployeePensionToDate);
    return static_cast<double>(common::RoundToPenceSingle(t.EmployeePensionToDate)) +
           common::RoundToPenceSingle(t.ExtraPensionToDate);
}

// A refund in this employment prints without its sign, marked "R" at `refundX`.
void ThisEmploymentTax(common::PrintJob& job, double x, double y, double tax, double refundX) {
    job.PrintFormDoubleAmount(x, y, std::fabs(tax));
    // Tax of -25.50 prints as 25.50 with the mark beside it, while zero gets no mark. Without the
    // mark a refund could not be told from tax deducted, because the sign has been dropped.
    if (tax < 0) job.PrintTextAt(refundX, y, "R");
}

// Takes pay and tax from YearEndLines, as the stationery does, so both kinds of form show the same
// amounts. Bold is switched on for the starred line and the tax code only and must be switched off
// again after each.
void SubstituteFigures(common::PrintJob& job, const store::EmployeeRecord& e, const store::TotalsRecord& t) {
    const YearEndPayAndTax lines = YearEndLines(e, t);
    UseFont(job, 12);
    job.PrintFormDoubleAmount(121, 59, lines.Previous.Pay);
    job.PrintFormDoubleAmount(160, 59, lines.Previous.Tax);
    UseFont(job, 12, true);
    job.PrintFormDoubleAmount(121, 72, lines.ThisEmployment.Pay);
    ThisEmploymentTax(job, 160, 72, lines.ThisEmployment.Tax, 184);
    UseFont(job, 12);
    job.PrintFormDoubleAmount(121, 85, lines.Total.Pay);
    job.PrintFormDoubleAmount(160, 85, lines.Total.Tax);
    UseFont(job, 12, true);
    // The wording for a month 1 code comes from the caller, and the two forms spell it
    // differently: a small "m" here and a capital on the stationery.
    job.PrintTextCentred(151, 98, 36, FinalTaxCode(e, " month 1"));
    UseFont(job, 12);
    job.PrintFormDoubleAmount(71.5, 171.5, DecimalOf(t.SMPToDate));
    job.PrintFormDoubleAmount(114.5, 171.5, DecimalOf(t.SPPToDate));
    job.PrintFormDoubleAmount(160.5, 171.5, DecimalOf(t.SAPToDate));
    job.PrintTextCentred(57, 195, 36, common::FormatWholeText(StudentLoanWholePounds(t)));
    job.PrintFormDoubleAmount(66.5, 213, PensionContributions(e, t));
}

// ---- the stationery ----

std::string SpacedNINumber(const store::EmployeeRecord& e) {
    // A space follows each character, and the last one is trimmed so that it does not pull the
    // centred text to the left. "AB123456C" becomes "A B 1 2 3 4 5 6 C", the same shape as the
    // pattern on the test page.
    const std::string ni = PaddedNINumber(e);
    std::string spaced;
    for (char c : ni) {
        spaced += c;
        spaced += ' ';
    }
    return store::Trim(spaced);
}

// Printed on every sheet, so that a further sheet can be matched to its employee and employer.
// Positions go through `p`, which applies the practice's corrections; a bare number here would
// stay put when the rest of the page moves.
void StationeryIdentity(common::PrintJob& job, const StationeryPlace& p,
                        const store::PracticeSettings& practice, const store::EmployeeRecord& e) {
    job.PrintTextAt(p.X(126.5), p.Y(12.5), e.Surname.Trimmed());
    job.PrintTextAt(p.X(126.5), p.Y(20.5), e.Forename.Trimmed());
    job.PrintTextCentred(p.X(91), p.Y(33.9), 48, SpacedNINumber(e));
    job.PrintTextAt(p.X(143.5), p.Y(250.6),
                    store::Trim(practice.TaxOfficeNumber) + " / " +
                        store::Trim(practice.EmployerPAYEReference));
}

// The printed rows of the stationery are 8.5 mm apart, not 7.5 as on the substitute, so the four
// stand at 148.2, 156.7, 165.2 and 173.7 before correction. AlignmentPatterns repeats this sum and
// must be kept in step.
void StationeryNICRows(common::PrintJob& job, const StationeryPlace& p, const std::vector<P60NICRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double y = p.Y(148.2 + 8.5 * static_cast<double>(i));
        job.PrintTextAt(p.X(20), y, std::string(1, rows[i].Letter));
        job.PrintTextCentred(p.X(39.5), y, 38, common::FormatWholeText(rows[i].UpToThreshold));
        job.PrintTextCentred(p.X(97), y, 38, common::FormatWholeText(rows[i].AboveThreshold));
        job.PrintFormDoubleAmount(p.X(164), y, rows[i].EmployeeNIC);
    }
}

void StationeryFigures(common::PrintJob& job, const StationeryPlace& p, const store::EmployeeRecord& e,
                       const store::TotalsRecord& t) {
    const YearEndPayAndTax lines = YearEndLines(e, t);
    job.PrintFormDoubleAmount(p.X(127), p.Y(59.3), lines.Previous.Pay);
    job.PrintFormDoubleAmount(p.X(164), p.Y(59.3), lines.Previous.Tax);
    job.PrintFormDoubleAmount(p.X(127), p.Y(72.4), lines.ThisEmployment.Pay);
    ThisEmploymentTax(job, p.X(164), p.Y(72.4), lines.ThisEmployment.Tax, p.X(186));
    job.PrintFormDoubleAmount(p.X(127), p.Y(84.4), lines.Total.Pay);
    job.PrintFormDoubleAmount(p.X(164), p.Y(84.4), lines.Total.Tax);
    // This amount is a constant zero and is not taken from the employee's record or totals. The
    // test page marks the same place.
    job.PrintFormDoubleAmount(p.X(164), p.Y(97.1), 0);
    job.PrintTextCentred(p.X(154), p.Y(110), 35, FinalTaxCode(e, " Month 1"));
}

// Prints the statutory payments and the student loan in whole pounds. Pension contributions, which
// the substitute form shows, have no place among the figures printed here.
void StationeryRest(common::PrintJob& job, const StationeryPlace& p, const store::TotalsRecord& t) {
    job.PrintFormDoubleAmount(p.X(73.5), p.Y(190.65), DecimalOf(t.SMPToDate));
    job.PrintFormDoubleAmount(p.X(117.5), p.Y(190.65), DecimalOf(t.SPPToDate));
    job.PrintFormDoubleAmount(p.X(162.5), p.Y(190.65), DecimalOf(t.SAPToDate));
    job.PrintTextCentred(p.X(56.5), p.Y(216.25), 36, common::FormatWholeText(StudentLoanWholePounds(t)));
}

void StationeryAddresses(common::PrintJob& job, const StationeryPlace& p,
                         const store::PracticeSettings& practice, const store::EmployeeRecord& e) {
    TextLines(job, p.X(111.5), {p.Y(213.5), p.Y(217.5), p.Y(221.5), p.Y(225.5), p.Y(229.5)},
              {store::Trim(practice.PracticeName), store::Trim(practice.PracticeAddress1),
               store::Trim(practice.PracticeAddress2), store::Trim(practice.PracticeAddress3),
               store::Trim(practice.PracticePostcode)});
    job.PrintTextAt(p.X(18.5), p.Y(246.5), e.Forename.Trimmed() + " " + e.Surname.Trimmed());
    // The third address line and the postcode share one printed line, as only three lines are used
    // below the name. A blank third line gives the postcode alone, which avoids a line that starts
    // with a comma.
    const std::string last =
        e.Address3.IsBlank() ? e.PostCode.Trimmed() : e.Address3.Trimmed() + ", " + e.PostCode.Trimmed();
    TextLines(job, p.X(18.5), {p.Y(250.5), p.Y(254.5), p.Y(258.5)},
              {e.Address1.Trimmed(), e.Address2.Trimmed(), last});
}

// The test page marks the fields whose place matters on the stationery, from the fields' left edges.
void AlignmentPatterns(common::PrintJob& job, const StationeryPlace& p) {
    // The positions are repeated from the functions that print the real figures, so a field moved
    // there must be moved here too, or the test page will show a good fit for a place no longer
    // used.
    const std::string amount = "XXXXX.XX";
    job.PrintTextAt(p.X(126.5), p.Y(12.5), "XXXXXXXXXXXXXX");
    job.PrintTextAt(p.X(126.5), p.Y(20.5), "XXXXXXXXXXXXXX");
    job.PrintTextCentred(p.X(91), p.Y(33.9), 48, "X X X X X X X X X");
    // Only the first two pay and tax lines are marked; the total line at 84.4 and the tax code
    // have no pattern.
    for (double y : {59.3, 72.4}) {
        job.PrintTextAt(p.X(127), p.Y(y), amount);
        job.PrintTextAt(p.X(164), p.Y(y), amount);
    }
    job.PrintTextAt(p.X(164), p.Y(97.1), amount);
    for (int i = 0; i < NICRowsPerSheet; ++i) {
        const double y = p.Y(148.2 + 8.5 * i);
        job.PrintTextAt(p.X(20), y, "X");
        job.PrintTextCentred(p.X(39.5), y, 38, "XXX");
        job.PrintTextCentred(p.X(97), y, 38, "XXXXX");
        job.PrintTextAt(p.X(164), y, amount);
    }
    for (double x : {73.5, 117.5, 162.5})
        job.PrintTextAt(p.X(x), p.Y(190.65), amount);
    job.PrintTextAt(p.X(66.5), p.Y(216.25), amount);
    job.PrintTextAt(p.X(143.5), p.Y(250.6), "XXX / XXXXXXXXXX");
}

} // namespace

bool PrintP60Substitute(common::PrintJob& job, int shading, const store::PracticeSettings& practice,
                        const store::EmployeeRecord& employee, const store::TotalsRecord& totals) {
    // The shading chosen for this document only; the practice's own setting is never touched.
    const int kept = job.PrintShading;
    job.PrintShading = shading;
    // The destructor puts the old shading back however the function is left, including the early
    // return when the printer refuses and an exception thrown while drawing.
    struct Restore {
        common::PrintJob& Job;
        int Shading;
        ~Restore() { Job.PrintShading = Shading; }
    } restore{job, kept};

    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    // Only 1 counts as shaded for the choices made here; any other value takes the outline
    // branches, though job.PrintShading has received the value as it was given.
    const bool shaded = shading == 1;
    const std::vector<P60NICRow> rows = P60NICRows(totals);
    const int sheets = SheetsFor(rows);
    // A first sheet is followed by as many more as the NI rows need. Each is drawn as a complete
    // form with the employee's identity, so that it can stand by itself if the pages are parted.
    for (int sheet = 0; sheet < sheets; ++sheet) {
        if (sheet > 0) job.Canvas().NewPage();
        job.Canvas().SetLineStyle(platform::LineStyle::Solid);
        ShadedAreas(job);
        BarTexts(job, shaded);
        Boxes(job);
        Emphasis(job, shaded);
        if (!shaded) UnshadedFrame(job);
        FixedTexts(job, shaded);
        SubstituteIdentity(job, practice, employee);
        SubstituteNICRows(job, RowsOfSheet(rows, sheet));
        // A further sheet carries only the NI letters that did not fit.
        if (sheet == 0) SubstituteFigures(job, employee, totals);
    }
    job.Canvas().EndDocument();
    return true;
}

bool PrintP60OnStationery(common::PrintJob& job, int mode, const store::PracticeSettings& practice,
                          const store::EmployeeRecord& employee, const store::TotalsRecord& totals) {
    const StationeryPlace place = PlaceOf(practice);
    if (!SetupStationeryPrinter(job)) return false;
    // Set once for the whole document: the stationery helpers choose no font of their own and rely
    // on this one.
    UseFont(job, 12, true);
    if (mode == static_cast<int>(StationeryMode::AlignmentTest)) {
        AlignmentPatterns(job, place);
    } else if (mode == static_cast<int>(StationeryMode::Print)) {
        const std::vector<P60NICRow> rows = P60NICRows(totals);
        const int sheets = SheetsFor(rows);
        for (int sheet = 0; sheet < sheets; ++sheet) {
            if (sheet > 0) job.Canvas().NewPage();
            StationeryIdentity(job, place, practice, employee);
            if (sheet == 0) StationeryFigures(job, place, employee, totals);
            StationeryNICRows(job, place, RowsOfSheet(rows, sheet));
            // Payments and addresses go on the first sheet only, like the figures above. A further
            // sheet has just the identity and its NI rows, so no amount appears twice for the same
            // employee.
            if (sheet == 0) {
                StationeryRest(job, place, totals);
                StationeryAddresses(job, place, practice, employee);
            }
        }
    }
    job.Canvas().EndDocument();
    return true;
}

int PrintP60Run(common::PrintJob& job, const store::DataSet& data, const store::PracticeSettings& practice,
                bool stationery, int shading, int singleEmployee) {
    return PrintYearEndRun(
        job, data, stationery ? "Printing P14/P60s" : "Printing P60s", stationery ? "P14/P60s" : "P60s",
        singleEmployee,
        [&](int, const store::EmployeeRecord& employee, const store::TotalsRecord& totals) {
            // The 0 is StationeryMode::Print, so a run does not produce the alignment page, and
            // `shading` has no effect on stationery. The result goes back to PrintYearEndRun,
            // where false stands for a printer refusal.
            return stationery ? PrintP60OnStationery(job, 0, practice, employee, totals)
                              : PrintP60Substitute(job, shading, practice, employee, totals);
        },
        false);
}

} // namespace printing
