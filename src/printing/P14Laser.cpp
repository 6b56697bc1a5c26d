/*
 * Prints the year-end summary as values only, without labels or rulings, at the places given by a
 * landscape or a portrait table of positions. DrawSheet takes the fields through Identity, NILines
 * and YearFigures, and Sheet puts each one on the page. The alignment page follows the same path:
 * a null Content means no employee, and a Sheet in alignment mode prints patterns in place of
 * values, so the marks fall where the figures will. PrintLaserSummary opens and ends a document
 * for each employee, while PrintLaserSummaryRun works out the SSP recovery once and then prints
 * through it.
 */
#include "printing/P14Laser.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "printing/YearEndFigures.h"
#include "store/Tables.h"

namespace printing {

namespace {

using common::DecimalOf;

// A place in the design's own millimetres, before StationeryPlace turns it into a position on the
// page.
struct Point {
    double X = 0;
    double Y = 0;
};

// Where each field of a design prints, in mm on the page as the design turns it; the alignment page
// marks the same places. The mark counts are the widths of the text fields' patterns.
struct Design {
    bool Landscape = false;
    double EmployerX = 0;
    // Practice name, three address lines and postcode, in that order.
    std::array<double, 5> EmployerYs{};
    int EmployerMarks = 38;
    Point TaxOfficeName;
    int TaxOfficeNameMarks = 0;
    Point TaxOfficeNumber;
    int TaxOfficeNumberMarks = 0;
    Point PAYEReference;
    int PAYEReferenceMarks = 0;
    Point Year;
    double IdentityY = 0; // the NI number, date of birth and sex share a line
    // Four boxes for pairs of characters and a last one for the single closing character.
    std::array<double, 5> NIxs{};
    std::array<double, 3> BirthXs{};
    double SexX = 0;
    Point Surname;
    int SurnameMarks = 0;
    Point Forename;
    int ForenameMarks = 0;
    double AddressX = 0;
    std::array<double, 4> AddressYs{};
    int AddressMarks = 32;
    // One y for each NIC row, which limits a sheet to four letters.
    std::array<double, 4> NILineYs{};
    // The amount columns give the left edge of the field, although the figures in it are
    // right-aligned; the right edge follows from the width of the sample text.
    double LetterX = 0, AtLELX = 0, ToETX = 0, ToUELX = 0, TotalNICX = 0, NICRefundX = 0, EmployeeNICX = 0,
           SconX = 0;
    Point SSP, SMP, SPP, SAP, StudentLoan;
    // Day, month and year boxes, shared by the starting and the leaving date, which differ only in
    // y.
    std::array<double, 3> DateXs{};
    double StartedY = 0, LeftY = 0;
    double PayX = 0, TaxX = 0, RefundX = 0;
    double PreviousY = 0, ThisY = 0, TotalY = 0;
    Point TaxCode;
    // When set, a final tax code of exactly NI is left off the sheet.
    bool NICodePrintsBlank = false;
    // The landscape alignment page is bold and marks neither the employer's block, the year, the
    // employee's address, the SCON nor the NIC refund marks.
    bool AlignmentMarksEveryField = true;
    bool AlignmentBold = false;
};

// The lambda runs on the first call only, and later calls return the same constant. The dates
// share lines with the pay rows here, so StartedY equals PreviousY (164) and LeftY equals ThisY
// (172); moving one line means changing both values.
const Design& LandscapeDesign() {
    static const Design d = [] {
        Design d;
        d.Landscape = true;
        d.AlignmentMarksEveryField = false;
        d.AlignmentBold = true;
        d.EmployerX = 8.5;
        d.EmployerYs = {11.5, 15.5, 19.5, 23.5, 27.5};
        d.TaxOfficeName = {107.5, 11.5};
        d.TaxOfficeNameMarks = 19;
        d.TaxOfficeNumber = {217.5, 11.5};
        d.TaxOfficeNumberMarks = 5;
        d.PAYEReference = {235.5, 11.5};
        d.PAYEReferenceMarks = 7;
        d.Year = {252.5, 20.0};
        d.IdentityY = 45.5;
        d.NIxs = {37.5, 47.5, 57.5, 67.5, 77.5};
        d.BirthXs = {87.5, 97.5, 107.5};
        d.SexX = 130.5;
        d.Surname = {37.5, 53.9};
        d.SurnameMarks = 40;
        d.Forename = {37.5, 62.4};
        d.ForenameMarks = 21;
        d.AddressX = 163.5;
        d.AddressYs = {41.5, 45.5, 49.5, 53.5};
        d.NILineYs = {109.0, 117.3, 125.8, 134.3};
        d.LetterX = 9.0;
        d.AtLELX = 29.5;
        d.ToETX = 69.5;
        d.ToUELX = 103.5;
        d.TotalNICX = 155.5;
        d.NICRefundX = 184.5;
        d.EmployeeNICX = 207.5;
        d.SconX = 246.5;
        d.SSP = {59.34, 147.0};
        d.SMP = {109.36, 147.0};
        d.SPP = {158.23, 147.0};
        d.SAP = {206.23, 147.0};
        d.StudentLoan = {264.27, 155.5};
        d.DateXs = {33.1, 43.1, 53.1};
        d.StartedY = 164.0;
        d.LeftY = 172.0;
        d.PayX = 140.5;
        d.TaxX = 191.4;
        d.RefundX = 218.5;
        d.PreviousY = 164.0;
        d.ThisY = 172.0;
        d.TotalY = 180.5;
        d.TaxCode = {209.5, 189.0};
        d.NICodePrintsBlank = true;
        return d;
    }();
    return d;
}

// Landscape, the two alignment flags and NICodePrintsBlank keep their defaults, so this design's
// alignment page marks all its fields in normal weight and an NI code does print. A position
// forgotten here would stay at 0, and a mark count left at 0 would give no alignment mark.
const Design& PortraitDesign() {
    static const Design d = [] {
        Design d;
        d.EmployerX = 15.0;
        d.EmployerYs = {22.2, 26.4, 30.6, 34.8, 39.0};
        d.TaxOfficeName = {111.0, 30.7};
        d.TaxOfficeNameMarks = 31;
        d.TaxOfficeNumber = {140.0, 39.0};
        d.TaxOfficeNumberMarks = 4;
        d.PAYEReference = {155.0, 39.0};
        d.PAYEReferenceMarks = 11;
        d.Year = {170.7, 18.0};
        d.IdentityY = 60.3;
        d.NIxs = {38.5, 48.5, 58.5, 68.5, 78.5};
        d.BirthXs = {122.0, 130.5, 138.0};
        d.SexX = 157.0;
        d.Surname = {40.5, 69.0};
        d.SurnameMarks = 26;
        d.Forename = {40.5, 77.0};
        d.ForenameMarks = 18;
        d.AddressX = 111.5;
        d.AddressYs = {81.2, 85.4, 89.6, 93.8};
        d.NILineYs = {153.5, 157.7, 161.9, 166.1};
        d.LetterX = 13.5;
        d.AtLELX = 26.0;
        d.ToETX = 46.2;
        d.ToUELX = 67.5;
        d.TotalNICX = 95.0;
        d.NICRefundX = 120.0;
        d.EmployeeNICX = 133.0;
        d.SconX = 163.5;
        d.SSP = {93.0, 179.0};
        d.SMP = {165.5, 179.0};
        d.SPP = {93.0, 191.5};
        d.SAP = {165.5, 191.5};
        d.StudentLoan = {161.0, 216.88};
        d.DateXs = {148.0, 156.5, 164.0};
        d.StartedY = 259.21;
        d.LeftY = 267.55;
        d.PayX = 58.5;
        d.TaxX = 95.0;
        d.RefundX = 117.0;
        d.PreviousY = 212.65;
        d.ThisY = 221.11;
        d.TotalY = 229.57;
        d.TaxCode = {66.0, 250.74};
        return d;
    }();
    return d;
}

const Design& DesignOf(LaserSheetLayout layout) {
    return layout == LaserSheetLayout::Landscape ? LandscapeDesign() : PortraitDesign();
}

// The samples serve twice, as the alignment pattern and as the width in which a figure is
// right-aligned. Lengthening one therefore moves the right edge of its figures in both designs.
const std::string AmountSample = "XXXXX.XX";
const std::string WholeSample = "XXXXX";

// Draws a sheet's fields: the figures, or on the alignment page each field's pattern from the same place.
class Sheet {
  public:
    Sheet(common::PrintJob& job, const StationeryPlace& place, bool alignment)
        : job_(job), place_(place), alignment_(alignment) {}

    bool Alignment() const { return alignment_; }

    // Callers pass the value and the pattern together, and the choice between them is made here,
    // so they need no branch of their own for it. An empty result prints nothing: a missing
    // surname just leaves its space clear.
    void Text(const Point& at, const std::string& value, const std::string& pattern) {
        const std::string& text = alignment_ ? pattern : value;
        if (!text.empty()) job_.PrintTextAt(place_.X(at.X), place_.Y(at.Y), text);
    }
    // Builds the pattern from a count, so 5 marks give XXXXX. The count affects the alignment page
    // only; a longer value is not cut to it.
    void Text(const Point& at, const std::string& value, int marks) {
        Text(at, value, std::string(static_cast<std::size_t>(marks), 'X'));
    }
    void Amount(const Point& at, double amount) { Field(at, common::FormatAmountText(amount), AmountSample); }
    void Whole(const Point& at, long number) { Field(at, common::FormatWholeText(number), WholeSample); }

  private:
    // Right-aligned in a field as wide as the sample; the pattern is the sample itself, filling it.
    void Field(const Point& at, const std::string& value, const std::string& sample) {
        if (alignment_)
            job_.PrintTextAt(place_.X(at.X), place_.Y(at.Y), sample);
        else
            PrintInField(job_, place_.X(at.X), place_.Y(at.Y), value, sample);
    }

    // Held by reference, so the job has to outlive the Sheet.
    common::PrintJob& job_;
    StationeryPlace place_;
    bool alignment_;
};

// What one sheet of an employee's summary prints; absent on the alignment page.
struct Content {
    // The three records are references and must stay alive while the sheet is drawn.
    // PrintLaserSummary makes a new Content for each sheet, with its own copy of the letters.
    const store::PracticeSettings& Practice;
    const store::EmployeeRecord& Employee;
    const store::TotalsRecord& Totals;
    double SSP; // of the months with SSP recovered
    std::vector<int> Letters; // this sheet's NI letters, indexes into the totals
    bool FirstSheet = true;
};

// A date's day, month and year boxes: a date reads as dd/mm/yyyy; any other text is split where a
// dd/mm/yyyy text would be, separators blanked.
std::array<std::string, 3> DateBoxes(const std::string& stored) {
    std::string text = store::Trim(stored);
    if (const auto date = common::ParseDate(text)) text = common::FormatDate(*date);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\\' || c == '/' || c == '-'; }, ' ');
    // Short text is padded to ten characters, so none of the substr calls below can start past the
    // end; longer text is kept, but what follows the tenth character is not used. 05/04/2008 gives
    // 05, 04 and 2008, and a blank date gives three empty boxes. The characters at positions 2 and
    // 5, where the separators stand, go into no box.
    text.resize(std::max<std::size_t>(text.size(), 10), ' ');
    return {store::Trim(text.substr(0, 2)), store::Trim(text.substr(3, 2)), store::Trim(text.substr(6, 4))};
}

// A start date before the tax year is left off the form; one that is not a date is printed as typed.
bool StartPrints(const store::EmployeeRecord& e) {
    if (e.DateStarted.IsBlank()) return false;
    const auto started = common::SerialOf(e.DateStarted.Trimmed());
    const auto yearStart = common::SerialOf(std::string("01/04/") + store::TaxYearStartYear);
    // Text that is not a date leaves started empty; the first test then answers true and the
    // dereference is not reached.
    return !started || *started > *yearStart;
}

// Used for both the starting and the leaving date. Each part goes to its own box, and a part that
// came out empty prints nothing on an employee's sheet.
void DateLine(Sheet& s, const Design& d, double y, const std::string& date) {
    const auto boxes = DateBoxes(date);
    const char* patterns[] = {"XX", "XX", "XXXX"};
    for (std::size_t i = 0; i < 3; ++i)
        s.Text({d.DateXs[i], y}, boxes[i], patterns[i]);
}

// The locals are filled from the employee if there is one, and then the fields go out in a single
// pass. Without an employee they stay blank and only the patterns show, so both kinds of page use
// the same coordinates.
void Identity(Sheet& s, const Design& d, const Content* c) {
    std::vector<std::string> employer(5), address(4);
    std::string officeName, officeNumber, reference, ni(9, ' '), surname, forename, sex;
    std::array<std::string, 3> birth;
    if (c) {
        const auto& p = c->Practice;
        const auto& e = c->Employee;
        employer = {store::Trim(p.PracticeName), store::Trim(p.PracticeAddress1),
                    store::Trim(p.PracticeAddress2), store::Trim(p.PracticeAddress3),
                    store::Trim(p.PracticePostcode)};
        officeName = store::Trim(p.TaxOfficeName);
        officeNumber = store::Trim(p.TaxOfficeNumber);
        reference = store::Trim(p.EmployerPAYEReference);
        ni = PaddedNINumber(e);
        birth = DateBoxes(e.DateOfBirth.Trimmed());
        // A stored value other than 1 or 2 gives an empty string, and the box stays clear.
        sex = e.Sex == 1 ? "M" : e.Sex == 2 ? "F" : "";
        surname = e.Surname.Trimmed();
        forename = e.Forename.Trimmed();
        address = {e.Address1.Trimmed(), e.Address2.Trimmed(), e.Address3.Trimmed(), e.PostCode.Trimmed()};
    }
    // True on every employee's sheet. On the alignment page the design decides whether the
    // employer's block, the year and the address are marked.
    const bool marked = c || d.AlignmentMarksEveryField;
    if (marked)
        for (std::size_t i = 0; i < 5; ++i)
            s.Text({d.EmployerX, d.EmployerYs[i]}, employer[i], d.EmployerMarks);
    s.Text(d.TaxOfficeName, officeName, d.TaxOfficeNameMarks);
    s.Text(d.TaxOfficeNumber, officeNumber, d.TaxOfficeNumberMarks);
    s.Text(d.PAYEReference, reference, d.PAYEReferenceMarks);
    if (marked) s.Text(d.Year, store::TaxYearEndYear, "XXXX");
    // QQ123456C prints as QQ, 12, 34, 56 and C. The last substr starts at 8 and would throw on
    // text of fewer than eight characters, so ni starts out as nine spaces for the alignment page.
    for (std::size_t i = 0; i < 5; ++i)
        s.Text({d.NIxs[i], d.IdentityY}, store::Trim(ni.substr(i * 2, i < 4 ? 2 : 1)), i < 4 ? "XX" : "X");
    const char* birthPatterns[] = {"XX", "XX", "XXXX"};
    for (std::size_t i = 0; i < 3; ++i)
        s.Text({d.BirthXs[i], d.IdentityY}, birth[i], birthPatterns[i]);
    s.Text({d.SexX, d.IdentityY}, sex, "X");
    s.Text(d.Surname, surname, d.SurnameMarks);
    s.Text(d.Forename, forename, d.ForenameMarks);
    if (marked)
        for (std::size_t i = 0; i < 4; ++i)
            s.Text({d.AddressX, d.AddressYs[i]}, address[i], d.AddressMarks);
}

// An employee's sheet gets one line for each of its letters and leaves the other rows clear; the
// alignment page fills all the rows. Letters may not hold more entries than the four of NILineYs,
// and PrintLaserSummary slices the list by NICRowsPerSheet with this in mind.
void NILines(Sheet& s, const Design& d, const Content* c) {
    const std::size_t lines = c ? c->Letters.size() : d.NILineYs.size();
    for (std::size_t row = 0; row < lines; ++row) {
        const double y = d.NILineYs[row];
        // The zeros and empty strings in this branch never show, as an alignment Sheet prints the
        // pattern whatever the value.
        if (!c) {
            s.Text({d.LetterX, y}, "", "X");
            for (double x : {d.AtLELX, d.ToETX, d.ToUELX})
                s.Whole({x, y}, 0);
            s.Amount({d.TotalNICX, y}, 0);
            if (d.AlignmentMarksEveryField) s.Text({d.NICRefundX, y}, "", "X");
            s.Amount({d.EmployeeNICX, y}, 0);
            if (d.AlignmentMarksEveryField) s.Text({d.SconX, y}, "", 8);
            continue;
        }
        const auto i = static_cast<std::size_t>(c->Letters[row]);
        const auto& t = c->Totals;
        const char letter = store::NITableLetters[i];
        // Letter X shows zero earnings in all three columns but keeps its NIC amounts.
        const bool x = letter == 'X';
        s.Text({d.LetterX, y}, std::string(1, letter), "X");
        s.Whole({d.AtLELX, y}, x ? 0 : t.EarningsAtLELToDate[i]);
        // Floor drops the pence, so 2310.75 prints as 2310.
        s.Whole({d.ToETX, y}, x ? 0 : static_cast<long>(std::floor(DecimalOf(t.EarningsLELtoETToDate[i]))));
        s.Whole({d.ToUELX, y}, x ? 0 : static_cast<long>(std::floor(DecimalOf(t.EarningsETtoUELToDate[i]))));
        const double totalNIC = DecimalOf(t.TotalNICToDate[i]);
        s.Amount({d.TotalNICX, y}, totalNIC);
        // R marks a negative total. The margin keeps a tiny remainder of floating-point arithmetic
        // from setting it: -0.004 gets no mark, -12.50 does.
        if (totalNIC < -0.01) s.Text({d.NICRefundX, y}, "R", "X");
        s.Amount({d.EmployeeNICX, y}, DecimalOf(t.EmployeeNICToDate[i]));
        // The contracted-out money-purchase letters carry the scheme's number without its leading "S".
        if (letter == 'F' || letter == 'G' || letter == 'S') {
            const std::string scon = c->Employee.StakeholderSCON.Trimmed();
            // S1234567 prints as 1234567. The length test gives an empty string for a blank or
            // one-character entry, which Text then skips, and it keeps substr from starting past
            // the end of an empty string.
            s.Text({d.SconX, y}, scon.size() > 1 ? scon.substr(1) : std::string(), 8);
        }
    }
}

// Without an employee, blank totals and a blank record are used, so that the same calls can run
// for both kinds of page. Their contents do not show, because the alignment Sheet prints patterns.
void YearFigures(Sheet& s, const Design& d, const Content* c) {
    const store::TotalsRecord blank = store::BlankTotals();
    const store::EmployeeRecord nobody{};
    const auto& t = c ? c->Totals : blank;
    const auto& e = c ? c->Employee : nobody;
    s.Amount(d.SSP, c ? c->SSP : 0.0);
    s.Amount(d.SMP, DecimalOf(t.SMPToDate));
    s.Amount(d.SPP, DecimalOf(t.SPPToDate));
    s.Amount(d.SAP, DecimalOf(t.SAPToDate));
    s.Whole(d.StudentLoan, StudentLoanWholePounds(t));

    const YearEndPayAndTax lines = YearEndLines(e, t);
    // This order has to match ys below, since the two arrays are read with the same index.
    const PayAndTax rows[] = {lines.Previous, lines.ThisEmployment, lines.Total};
    const double ys[] = {d.PreviousY, d.ThisY, d.TotalY};
    for (std::size_t i = 0; i < 3; ++i) {
        s.Amount({d.PayX, ys[i]}, rows[i].Pay);
        s.Amount({d.TaxX, ys[i]}, rows[i].Tax);
    }
    // Only the tax of this employment can carry the mark, not that of the previous or total row.
    // The alignment page prints the mark's place in any case.
    if (!c || lines.ThisEmployment.Tax < -0.01) s.Text({d.RefundX, d.ThisY}, "R", "X");

    // The alignment page marks both dates although the blank record has none. On an employee's
    // sheet the start date must pass StartPrints, while a leaving date only has to be present.
    if (!c || StartPrints(e)) DateLine(s, d, d.StartedY, e.DateStarted.Trimmed());
    if (!c || !e.LeavingDate.IsBlank()) DateLine(s, d, d.LeftY, e.LeavingDate.Trimmed());

    std::string code = FinalTaxCode(e, " M1");
    // The whole text is compared, so NI followed by anything else still prints. A cleared code is
    // empty, and Text leaves its place blank.
    if (d.NICodePrintsBlank && code == "NI") code.clear();
    s.Text(d.TaxCode, code, "XXXXXX");
}

// Continuation sheets repeat the identity and carry further NI rows, but omit the year figures, so
// those amounts appear once for each employee.
void DrawSheet(Sheet& s, const Design& d, const Content* c) {
    Identity(s, d, c);
    NILines(s, d, c);
    if (!c || c->FirstSheet) YearFigures(s, d, c);
}

// Starts a document on the plain stationery: the design's page, Arial 10.
bool StartDocument(common::PrintJob& job, const Design& d) {
    // A refused printer returns before the orientation is changed, so the caller can leave without
    // calling EndDocument.
    if (!SetupStationeryPrinter(job)) return false;
    if (d.Landscape) job.SetLandscape();
    UseFont(job, 10);
    return true;
}

// Each successful StartDocument needs this call after its last page. It returns the printer to
// portrait whichever design was used.
void EndDocument(common::PrintJob& job) {
    job.Canvas().EndDocument();
    job.SetPortrait();
}

} // namespace

// Only 2 selects landscape; any other number, 0 included, gives portrait.
LaserSheetLayout LaserSheetLayoutOf(int value) {
    return value == 2 ? LaserSheetLayout::Landscape : LaserSheetLayout::Portrait;
}

// Prints one employee as a complete document and returns false only when StartDocument fails,
// before anything is drawn. One Sheet serves all the pages, while the slice of letters changes:
// with six letters and four rows a sheet, the first page has entries 0 to 3 and the year figures,
// the second just entries 4 and 5 below the repeated identity.
bool PrintLaserSummary(common::PrintJob& job, LaserSheetLayout layout,
                       const store::PracticeSettings& practice, const store::EmployeeRecord& employee,
                       const store::TotalsRecord& totals, double ssp) {
    const Design& d = DesignOf(layout);
    if (!StartDocument(job, d)) return false;
    const std::vector<int> letters = P14Letters(totals);
    const int sheets = SheetsFor(letters);
    Sheet sheet(job, PlaceOf(practice), false);
    for (int n = 0; n < sheets; ++n) {
        if (n > 0) job.Canvas().NewPage();
        // The start is held to the list's length before the end is worked out from it, so the
        // slice stays inside the list even when it is empty.
        const auto from =
            std::min<std::size_t>(static_cast<std::size_t>(n) * NICRowsPerSheet, letters.size());
        const auto to = std::min<std::size_t>(from + NICRowsPerSheet, letters.size());
        const Content content{
            practice, employee, totals, ssp, {letters.begin() + from, letters.begin() + to}, n == 0};
        DrawSheet(sheet, d, &content);
    }
    EndDocument(job);
    return true;
}

bool PrintLaserAlignmentPage(common::PrintJob& job, LaserSheetLayout layout,
                             const store::PracticeSettings& practice) {
    const Design& d = DesignOf(layout);
    if (!StartDocument(job, d)) return false;
    // Replaces the font that StartDocument has just set; of the two designs, only landscape asks
    // for bold.
    UseFont(job, 10, d.AlignmentBold);
    Sheet sheet(job, PlaceOf(practice), true);
    // The null Content and the Sheet's alignment mode have to go together: the null fills the
    // rows, dates and refund marks, and the mode turns them into patterns.
    DrawSheet(sheet, d, nullptr);
    EndDocument(job);
    return true;
}

// The choice of employees is left to PrintYearEndRun, which receives singleEmployee and calls the
// lambda with a number, a record and totals. Each call prints a whole document, and its result
// tells PrintYearEndRun whether the printer accepted the set-up.
int PrintLaserSummaryRun(common::PrintJob& job, const store::DataSet& data,
                         const store::PracticeSettings& practice, const store::TaxParameters& tax,
                         LaserSheetLayout layout, int singleEmployee) {
    // Once for the run: each month's SSP recovered decides which SSP the forms count.
    WorkOutSSPRecoveryOfYear(data, tax);
    return PrintYearEndRun(
        job, data, "Printing P14/P60s", "P14/P60s", singleEmployee,
        [&](int number, const store::EmployeeRecord& employee, const store::TotalsRecord& totals) {
            return PrintLaserSummary(job, layout, practice, employee, totals, SSPOfRecoveredMonths(data, number));
        });
}

} // namespace printing
