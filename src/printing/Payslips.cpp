/*
 * Draws a month's payslips, or the partners' drawings slips, and the address labels that go with
 * them. PrintPayslipRun sets up the printer, walks the employees and hands each one that qualifies
 * to PrintPayslips or PrintDrawingsSlips; both begin with StartSlip and end with AddressAfterSlip.
 * SlipRun carries the state between slips: whether one has been started, which half of the sheet
 * comes next, and the label texts kept for the sheet's back. A non-zero status from a slip ends
 * the run and abandons the document. The line counts here only choose the spacing of the boxes;
 * the lines themselves come from payrun.
 */
#include "printing/Payslips.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/PayElements.h"
#include "payrun/SSPRecovery.h"
#include "payrun/TaxablePay.h"
#include "printing/YearEndFigures.h"
#include "store/Tables.h"

namespace printing {

using platform::PrintColour;

namespace {

// Millimetres added to every y of a slip in the lower half of an A4 sheet: the title at 8 moves to
// 151.5.
constexpr double BottomSlipOffset = 143.5;
// Compared with the month's PayCategory when printing and with the employee's EmployeeType when
// listing, so both must use the same number.
constexpr int PartnerCategory = 7;

constexpr PrintColour HeadingBlue{192, 192, 255};
constexpr PrintColour BodyBlue{245, 245, 255};
constexpr PrintColour HeadingGrey{224, 224, 224};
constexpr PrintColour BodyGrey{245, 245, 245};

double P(float amount) {
    return common::RoundToPenceSingle(amount);
}

// A tenth of a penny is the limit instead of an exact 0, so the residue of floating point sums
// does not earn a line.
bool NonZero(double amount) {
    return std::fabs(amount) > 0.001;
}

// The always flag is also kept in the line, where PrintBodyLines uses it to print a zero amount
// instead of a blank.
void Add(std::vector<SlipLine>& lines, std::string label, double amount, bool always = false) {
    if (always || NonZero(amount)) lines.push_back({std::move(label), amount, always, false});
}

// Only tells the user; the caller decides what is lost. PrintPayslips drops one slip after it,
// PrintPayslipRun ends the whole run.
void ColourFailure(platform::Prompter& prompter) {
    prompter.Tell(
        "Colour printer not supported.",
        "An error has occurred when trying to print the payslips in colour.  Unfortunately this means "
        "that the payroll program is not compatible with your colour printer.\n\nPayslips will have "
        "to be printed in black and white.\n\nInform Caldmor GP Software of the problem and include "
        "information about the name and model of your colour printer.  An attempt will be made to "
        "include your printer in the list of supported printers in the next upgrade.",
        platform::Icon::Error);
}

struct Palette {
    PrintColour Heading;
    PrintColour Body;
    PrintColour Lines;
};

// Only 1 means colour; any other stored value gives grey shading with black lines.
Palette PaletteOf(const store::PracticeSettings& practice) {
    if (practice.PayslipColour == 1) return {HeadingBlue, BodyBlue, platform::PrintColours::Blue};
    return {HeadingGrey, BodyGrey, platform::PrintColours::Black};
}

// A filled row (black outline) when shading is on.
void Shade(common::PrintJob& job, double x1, double y1, double x2, double y2, PrintColour colour) {
    job.Canvas().SetForeColour(platform::PrintColours::Black);
    job.ShadeBox(x1, y1, x2, y2, colour);
}

// The lines run between the first and last entries of the other list, so both lists must be
// non-empty and in order from edge to edge. The colour goes back to black for the text drawn
// afterwards.
void Grid(common::PrintJob& job, PrintColour colour, const std::vector<double>& xs,
          const std::vector<double>& ys) {
    job.Canvas().SetForeColour(colour);
    for (double y : ys)
        job.DrawHorizontalLine(xs.front(), xs.back(), y);
    for (double x : xs)
        job.DrawVerticalLine(x, ys.front(), ys.back());
    job.Canvas().SetForeColour(platform::PrintColours::Black);
}

// The first line, the name, is bold and the other three are plain. An empty line still keeps its
// row.
void PrintAddress(common::PrintJob& job, double x, const std::array<double, 4>& ys,
                  const std::array<std::string, 4>& lines) {
    for (int i = 0; i < 4; ++i) {
        UseFont(job, 12, i == 0);
        job.PrintTextAt(x, ys[static_cast<std::size_t>(i)], lines[static_cast<std::size_t>(i)]);
    }
}

// Four rows 5 mm apart, moved by the vertical correction: Rows(67, -2) gives 65, 70, 75 and 80.
std::array<double, 4> Rows(double first, double v) {
    return {first + v, first + 5 + v, first + 10 + v, first + 15 + v};
}

// Texts 0 to 3 belong to the top slip and 4 to 7 to the bottom one, the same split StartSlip uses
// when it stores them.
std::array<std::string, 4> SheetLabels(const SlipRun& run, int half) {
    const std::size_t b = half == 0 ? 0 : 4;
    return {run.SheetLabelTexts[b], run.SheetLabelTexts[b + 1], run.SheetLabelTexts[b + 2],
            run.SheetLabelTexts[b + 3]};
}

// The print job reports through the last argument, where 0 means success. It starts at 0, so a
// call that leaves it alone counts as printed.
int TurnedAddress(common::PrintJob& job, double x, double y, const std::array<std::string, 4>& lines) {
    int result = 0;
    job.PrintRotatedEnvelopeAddress(x, y, lines[0], lines[1], lines[2], lines[3], result);
    return result;
}

// The back of a two-slip sheet: the bottom label sits 5 mm higher on the run's last back page.
int PrintSheetBack(common::PrintJob& job, const store::PracticeSettings& practice, const SlipRun& run,
                   bool lastSheet, bool bothHalves) {
    const double h = practice.PayslipLabelHorizontalOffset;
    const double v = practice.PayslipLabelVerticalOffset;
    job.Canvas().NewPage();
    // Layout 4 prints its labels upright and cannot fail here; the turned labels of layout 5 can
    // be refused.
    if (practice.PayslipLayout == 4) {
        PrintAddress(job, 35 + h, Rows(67, v), SheetLabels(run, 0));
        if (bothHalves) PrintAddress(job, 35 + h, Rows(lastSheet ? 210.5 : 215.5, v), SheetLabels(run, 1));
        return 0;
    }
    // For a turned label the corrections change axes: the vertical one moves x and the horizontal
    // one is taken off y. With v = 2 and h = 3 the label starts at 37, 64. The bottom label is not
    // tried once the top one has failed.
    if (TurnedAddress(job, 35 + v, 67 - h, SheetLabels(run, 0)) != 0) return 1;
    if (bothHalves) return TurnedAddress(job, 35 + v, 215.5 - h, SheetLabels(run, 1));
    return 0;
}

// The start of a slip shared by payslips and drawings slips: a new sheet (with the back of the last
// one), the label page before the slip, the sheet's label texts. Returns 1 when a turned address failed
// before the slip.
int StartSlip(common::PrintJob& job, const store::PracticeSettings& practice, SlipRun& run,
              const std::array<std::string, 4>& envelope, int& status) {
    const int layout = practice.PayslipLayout;
    const double h = practice.PayslipLabelHorizontalOffset;
    const double v = practice.PayslipLabelVerticalOffset;
    status = 0;
    // A new page is needed only for a top slip that is not the run's first: the first uses the
    // page already open, and a bottom slip shares the page of the one above it. In layouts with
    // one slip a sheet SlipInTopHalf is never flipped, so every later slip comes through here.
    if (run.FirstSlipOfRun == 0 && run.SlipInTopHalf == -1) {
        // The back of the finished sheet must come before the new front, while SheetLabelTexts
        // still holds that sheet's two addresses; they are replaced further down.
        if (layout == 4 || layout == 5) {
            // A turned address the printer refuses ends the run, which abandons the document.
            if (PrintSheetBack(job, practice, run, false, true) != 0) return status = 1;
            job.Canvas().NewPage();
        } else {
            job.Canvas().NewPage();
            // Layouts 1 to 5 are A4 and upright, 6 to 10 are A5 and on their side.
            if (layout <= 5)
                job.SetPortrait();
            else
                job.SetLandscape();
        }
    }
    run.FirstSlipOfRun = 0;
    // Layouts 7 and 8 put the label on a sheet of its own ahead of the slip, so the slip itself
    // starts on the page after it.
    if (layout == 7) {
        PrintAddress(job, 35 + h, Rows(55, v), envelope);
        job.Canvas().NewPage();
    } else if (layout == 8) {
        // The C6 label is printed on an upright page. The order matters: the new page is begun
        // first and then turned back to landscape for the slip.
        job.SetPortrait();
        PrintAddress(job, 35 + h, Rows(35, v), envelope);
        job.Canvas().NewPage();
        job.SetLandscape();
    }
    if (layout == 4 || layout == 5) {
        const std::size_t b = run.SlipInTopHalf == -1 ? 0 : 4;
        // Clears the previous sheet's texts at each top slip. If the run ends on a top slip, the
        // bottom label on the back is then blank and not the address of an employee from the sheet
        // before.
        if (b == 0) run.SheetLabelTexts = {};
        for (std::size_t i = 0; i < 4; ++i)
            run.SheetLabelTexts[b + i] = envelope[i];
    }
    return 0;
}

// The envelope address printed after the slip (layouts 2, 3, 9 and 10); 1 when a turned one failed.
int AddressAfterSlip(common::PrintJob& job, const store::PracticeSettings& practice,
                     const std::array<std::string, 4>& envelope) {
    // Layouts 2 and 3 print on the slip's own page below it, 9 and 10 on a new page that becomes
    // the back. The others return 0 with nothing printed: 7 and 8 had their label in StartSlip, 4
    // and 5 wait for PrintSheetBack, 1 and 6 have none.
    const int layout = practice.PayslipLayout;
    const double h = practice.PayslipLabelHorizontalOffset;
    const double v = practice.PayslipLabelVerticalOffset;
    if (layout == 3) return TurnedAddress(job, 35 + v, 222 - h, envelope);
    if (layout == 2) {
        PrintAddress(job, 35 + h, Rows(210, v), envelope);
    } else if (layout == 9) {
        job.Canvas().NewPage();
        PrintAddress(job, 35 + h, Rows(55, v), envelope);
    } else if (layout == 10) {
        job.Canvas().NewPage();
        // Upright for the label only; landscape is restored below so the next slip does not
        // inherit it.
        job.SetPortrait();
        PrintAddress(job, 35 + h, Rows(35, v), envelope);
        job.SetLandscape();
    }
    return 0;
}

} // namespace

PayslipFigures PayslipLines(const store::EmployeeRecord& employee, const store::MonthlyRecord& monthly,
                            const store::MonthSummary& month) {
    return payrun::PayslipLines(employee, monthly, month, payrun::SlipWording::Printed);
}

std::vector<SlipLine> YearToDateLines(const store::MonthlyRecord& monthly,
                                      const store::TotalsRecord& totals) {
    return payrun::YearToDateLines(monthly, totals, payrun::SlipWording::Printed);
}

// Gives the first row, the step between rows and the font size for n lines, shrinking them so the
// text stays inside the box. In the additions and deductions boxes, which end at 106, 12 lines run
// from 47 to 47 + 11 * 5 = 102 and 15 lines from 46 to 46 + 14 * 4 = 102. The year to date box
// ends at 94, so it tightens sooner: 9 lines reach 87.
BodySpacing SpacingFor(SlipBox box, int n) {
    if (box == SlipBox::YearToDate) {
        if (n <= 9) return {47, 5, 8};
        if (n <= 12) return {46, 4, 8};
        return {46, 3, 6};
    }
    if (n <= 12) return {47, 5, 8};
    if (n <= 15) return {46, 4, 8};
    if (n <= 20) return {box == SlipBox::Additions ? 45.0 : 46.0, 3, 6};
    return {46, 2, 6};
}

// Counts the rows the additions need, so SpacingFor can choose a step before anything is drawn.
// The branches follow the pay category, because that decides which amounts get rows of their own.
int AdditionsLineCount(const store::EmployeeRecord& employee, const store::MonthlyRecord& m,
                       const store::MonthSummary& month) {
    const int category = m.PayCategory;
    if (category == PartnerCategory) return 0;
    int n = 0;
    // Amounts are brought to pence before the test, so the count goes by the figure that would be
    // printed.
    const auto count = [&n](float amount) { n += NonZero(P(amount)) ? 1 : 0; };
    // With the posts shown apart, each post in use can add up to five rows, 25 in all. The other
    // branches start from one row that is counted whatever its amount.
    if (category == 2 && employee.ShowPostsSeparately == 1) {
        for (std::size_t p = 0; p < 5; ++p) {
            if (!store::InUse(m.PostInUse[p])) continue;
            for (float amount :
                 {m.PostSalary[p], m.PostApprovedOvertimePay[p], m.PostUnapprovedOvertimePay[p],
                  m.PostCashAdjustment[p], m.PostReliefPayment[p]})
                count(amount);
        }
    } else if (category == 2) {
        // Posts shown together use the month's totals over all posts, so four posts with overtime
        // at the first rate still take one row for it.
        n = 1;
        for (float amount : {month.MonthCashAdjustmentTotal, month.MonthReliefPaymentTotal,
                             month.MonthOvertimeRate1Total, month.MonthOvertimeRate2Total})
            count(amount);
    } else {
        n = 1;
        // These categories keep their amounts in the first post only.
        if (category == 1 || category == 3)
            for (float amount : {m.PostCashAdjustment[0], m.PostReliefPayment[0],
                                 m.PostApprovedOvertimePay[0], m.PostUnapprovedOvertimePay[0]})
                count(amount);
        if (category == 4) count(m.CarAllowance);
    }
    for (float amount : m.ExtraPaymentAmount)
        count(amount);
    for (float amount : {m.SSPPaid, m.SMPPaid, m.SPPPaid, m.SAPPaid})
        count(amount);
    // Negative tax is a refund and takes a row among the additions. DeductionsLineCount leaves it
    // out, so -12.40 counts once here and not there.
    if (m.TaxDeducted < -0.001f) ++n;
    return n;
}

int DeductionsLineCount(const store::MonthlyRecord& m) {
    // One row is counted whatever the amounts are. Tax takes another even when it is zero, but not
    // when it is a refund.
    int n = 1 + (m.TaxDeducted >= 0 ? 1 : 0);
    const auto count = [&n](float amount) { n += NonZero(P(amount)) ? 1 : 0; };
    count(m.StudentLoanDeduction);
    count(m.ChildcareVouchers);
    for (float amount : m.DeductionAmount)
        count(amount);
    for (float amount : m.AttachmentDeduction)
        count(amount);
    // The registrar's car allowance takes a line's room here too.
    if (m.PayCategory == 4) count(m.CarAllowance);
    // Scheme 1 can have four separate contributions, scheme 2 just the employee's own. The fixed
    // contribution below is counted whatever the scheme.
    if (m.PensionScheme == 1)
        for (float amount : {m.EmployeePension, m.AddedYearsContribution, m.AVCContribution,
                             m.ConcurrentStakeholderContribution})
            count(amount);
    if (m.PensionScheme == 2) count(m.EmployeePension);
    count(m.FixedPensionContribution);
    return n;
}

int YearToDateLineCount(const store::MonthlyRecord& m, const store::TotalsRecord& t) {
    // Five rows are always there; the rest are added only for amounts that are not zero.
    int n = 5;
    // One row for each NI total above half a penny, tested on the stored single without rounding
    // it first.
    for (float nic : t.EmployeeNICToDate)
        n += std::fabs(nic) > 0.005f ? 1 : 0;
    const auto count = [&n](double amount) { n += NonZero(amount) ? 1 : 0; };
    // All attachments share one row, so they are added up and tested as one sum, each rounded to
    // pence first.
    double attachments = 0;
    for (float a : t.AttachmentDeductedToDate)
        attachments += P(a);
    count(common::RoundToPence(attachments));
    for (float amount : {t.EmployeePensionToDate, t.ExtraPensionToDate, t.SSPToDate, t.SMPToDate, t.SPPToDate,
                         t.SAPToDate, t.StudentLoanToDate, t.ChildcareVouchersToDate})
        count(P(amount));
    // The employer's pension to date takes a row for categories 1 and 2 only.
    if (m.PayCategory == 1 || m.PayCategory == 2) count(P(t.EmployerPensionToDate));
    return n;
}

// Rounds to a whole millimetre, with halves going to the even number under the default rounding
// mode. On a bottom slip 47 + 143.5 = 190.5 gives 190, and 46 + 143.5 = 189.5 gives 190 too.
double FirstLineY(double first, double yOffset) {
    return std::nearbyint(first + yOffset);
}

// Without a second address line the town and post code move up to the third row and the fourth is
// left empty, so the label has no gap in the middle. An empty first address line does keep its
// row.
std::array<std::string, 4> EnvelopeLines(const store::EmployeeRecord& e) {
    const std::string town = e.Address3.Trimmed() + " " + e.PostCode.Trimmed();
    if (!e.Address2.Trimmed().empty())
        return {store::EmployeeFullName(e), e.Address1.Trimmed(), e.Address2.Trimmed(), town};
    return {store::EmployeeFullName(e), e.Address1.Trimmed(), town, {}};
}

std::string PayslipLayoutDescription(int layout) {
    static const char* const texts[] = {"(2 payslips printed to an A4 sheet)",
                                        "(1 payslip per A4, with an employee label for a C5 envelope)",
                                        "(1 payslip per A4, with an employee label for a C6 envelope)",
                                        "(2 payslips per A4, employee label on the back for C5 envelope)",
                                        "(2 payslips per A4, employee label on the back for C6 envelope)",
                                        "(1 payslips printed to an A5 sheet)",
                                        "(1 payslip per A5, employee label for C5 envelope on second A5)",
                                        "(1 payslip per A5, employee label for C6 envelope on second A5)",
                                        "(1 payslip per A5, employee label on the back for C5 envelope)",
                                        "(1 payslip per A5, employee label on the back for C6 envelope)"};
    // An unknown layout is described as layout 1, the same fallback PrintPayslipRun uses, so the
    // text matches what would be printed.
    if (layout < 1 || layout > 10) layout = 1;
    return texts[layout - 1];
}

namespace {

// A box of figures: heading row, body, grid, and its lines.
struct FigureBox {
    std::vector<double> Xs;
    const char* Heading;
};

// Needs three edges in xs: labels end 2 mm before the middle edge and amounts are set against the
// right one.
void PrintBodyLines(common::PrintJob& job, const std::vector<SlipLine>& lines, const std::vector<double>& xs,
                    const BodySpacing& spacing, double firstY) {
    double y = firstY;
    for (const auto& l : lines) {
        // An informative label drops to size 7 when the box uses 8; its amount keeps the box's
        // size, which is why the font is set again below.
        UseFont(job, l.Informative && spacing.Size == 8 ? 7 : spacing.Size, false);
        job.PrintTextRightAligned(xs[1] - 2, y, l.Label);
        UseFont(job, spacing.Size, false);
        // A zero is printed only for a line marked Always and not BlankWhenZero. A line without a
        // printed amount still shows its label and takes its row.
        if (l.Always && !l.BlankWhenZero)
            job.PrintDoubleAmountRight(xs[2], y, l.Amount, 2);
        else
            job.PrintDoubleAmountRightIfNonZero(xs[2], y, l.Amount, 2);
        y += spacing.Step;
    }
}

// The ys are given as for a top slip and shifted here by y0; the xs are the same in both halves.
void PrintBoxFrame(common::PrintJob& job, const Palette& palette, const std::vector<double>& xs,
                   const std::vector<double>& ys, double y0) {
    std::vector<double> rows;
    for (double y : ys)
        rows.push_back(y + y0);
    Grid(job, palette.Lines, xs, rows);
}

void PrintMessage(common::PrintJob& job, const store::PracticeSettings& practice, int employee, int period,
                  double y) {
    // The period and the employee number index the message table directly, so a number outside it
    // prints no message instead of reading past the end.
    if (period < 0 || period >= static_cast<int>(practice.PayslipMessages.size())) return;
    const auto& month = practice.PayslipMessages[static_cast<std::size_t>(period)];
    if (employee < 0 || employee >= static_cast<int>(month.size())) return;
    const std::string message = store::Trim(month[static_cast<std::size_t>(employee)]);
    if (message.empty()) return;
    // The font must be set before the split, because SplitMessage measures the text with the
    // canvas's current font.
    UseFont(job, 8, true);
    const auto lines = SplitMessage(message, [&](const std::string& s) { return job.Canvas().TextWidth(s); });
    job.PrintTextAt(8, y, "NOTICE  --");
    job.PrintTextAt(24, y, lines[0]);
    if (!lines[1].empty()) job.PrintTextAt(24, y + 4, lines[1]);
}

// Draws the box of the employee's details. Its last column depends on the category: the annual
// salary for 4 and 6, nothing extra for 5 or when the hourly rate is not shown, and the basic
// hourly rate otherwise.
void PrintHeaderBox(common::PrintJob& job, const Palette& palette, const PayslipSources& s, double y0) {
    const int category = s.Monthly.PayCategory;
    // Column widths are given in twelfths of the 185 mm between 7 and 192. Each set of widths
    // below adds up to 12, and a changed set must do so too.
    const double t = 185.0 / 12.0;
    std::vector<double> twelfths;
    char variant;
    if (category == 4 || category == 6) {
        variant = 'A';
    } else if (category == 5 || s.Employee.ShowRatePerHour == 0) {
        variant = 'B';
    } else {
        variant = 'C';
    }
    if (variant == 'B')
        twelfths = {1, 4, 2, 1, 2, 1, 1};
    else
        twelfths = {1, 3.5, 1.5, 1, 1.5, 1, 1, 1.5};
    std::vector<double> xs{7};
    for (double w : twelfths)
        xs.push_back(xs.back() + w * t);
    // Set exactly, so small errors from adding up the widths cannot leave the grid short of the
    // shaded row.
    xs.back() = 192;

    // Shading goes first, then the grid, then the texts, since a later fill would cover what is
    // already there.
    Shade(job, 7, 21 + y0, 192, 29 + y0, palette.Heading);
    Shade(job, 7, 29 + y0, 192, 35 + y0, palette.Body);
    Grid(job, palette.Lines, xs, {21 + y0, 29 + y0, 35 + y0});

    struct Column {
        const char* Top;
        const char* Bottom;
        std::string Value;
        bool Bold;
    };
    std::string taxCode = s.Monthly.TaxCode.Trimmed();
    if (s.Monthly.Month1Basis == 1) taxCode += " M1";
    // There must be one column for each width above, because the loop below reads the edges on
    // both sides of every column: seven for variant B, eight once A or C has added its own. The
    // number is plain instead of bold in variant C.
    std::vector<Column> columns{
        {"Number", nullptr, std::to_string(s.EmployeeNumber), variant != 'C'},
        {"Name", nullptr, store::EmployeeFullName(s.Employee), true},
        {"NI Number", nullptr, s.Employee.NINumber.Trimmed(), false},
        {"Tax", "Period", std::to_string(s.TaxPeriod), false},
        {"Date", nullptr, std::string(s.Monthly.PayslipDate.bytes.data(), 10), false},
        {"NI Code", nullptr, std::string(1, store::NITableLetter(s.Monthly.NITableLetter)), false},
        {"Tax Code", nullptr, taxCode, false}};
    if (variant == 'A') {
        // The post's full monthly salary: a part month's pay would understate the annual figure.
        columns.push_back({"Annual", "Salary",
                           common::FormatAmountText(12.0 * P(s.Employee.Posts[0].MonthlySalary)), false});
    } else if (variant == 'C') {
        std::string rate;
        // Takes the rate of the first post in use this month and stops there. If that rate is zero
        // the column stays blank, even if a later post has one.
        for (std::size_t p = 0; p < 5; ++p) {
            if (!store::InUse(s.Monthly.PostInUse[p])) continue;
            if (std::fabs(s.Monthly.PostRatePerHour[p]) > 0.005f)
                rate = common::FormatAmountText(s.Monthly.PostRatePerHour[p]);
            break;
        }
        columns.push_back({"Basic rate", "per hour", rate, false});
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const double x = xs[c];
        const double w = xs[c + 1] - xs[c];
        UseFont(job, 8, true);
        // A heading in two parts is set at 22.0 and 25.2, and a single one halfway down at 23.7.
        if (columns[c].Bottom) {
            job.PrintTextCentred(x, 22.0 + y0, w, columns[c].Top);
            job.PrintTextCentred(x, 25.2 + y0, w, columns[c].Bottom);
        } else {
            job.PrintTextCentred(x, 23.7 + y0, w, columns[c].Top);
        }
        UseFont(job, 8, columns[c].Bold);
        job.PrintTextCentred(x, 30.6 + y0, w, columns[c].Value);
    }
}

} // namespace

// Draws one payslip in the half of the sheet that run points to. Returns 0 when the run may go on
// and non-zero when a turned address failed, which makes PrintPayslipRun abandon the document.
int PrintPayslips(common::PrintJob& job, const store::PracticeSettings& practice, SlipRun& run,
                  const PayslipSources& s) {
    job.SetTransparentPrinting();
    job.Canvas().SetLineWidth(1);
    const auto envelope = EnvelopeLines(s.Employee);
    int status = 0;
    if (StartSlip(job, practice, run, envelope, status) != 0) return status;
    // StartSlip does not change SlipInTopHalf, and PrintPayslipRun flips it only after the slip is
    // finished, so one offset holds for the whole slip.
    const double y0 = run.SlipInTopHalf == -1 ? 0 : BottomSlipOffset;
    const Palette palette = PaletteOf(practice);

    UseFont(job, 12, true, false, true);
    job.PrintTextAt(7, 8 + y0, "Payslip from   -   " + store::Trim(practice.PracticeName));
    UseFont(job, 8, false);
    // Needs both the practice's setting and bank details for this employee, so someone without
    // details does not get the note.
    if (practice.DirectBankPaymentsOn() == 1 && store::InUse(s.Employee.BankDetailsPresent))
        job.PrintTextAt(7, 15 + y0, "(Salary has been paid directly into this employee's bank account)");

    const int category = s.Monthly.PayCategory;
    if (category != PartnerCategory) {
        // A printer that fails on the header box's colours loses this slip only; the run goes on.
        try {
            PrintHeaderBox(job, palette, s, y0);
        } catch (const std::exception&) {
            ColourFailure(job.Prompter());
            return 0;
        }
    }

    const PayslipFigures figures = PayslipLines(s.Employee, s.Monthly, s.Month);
    const auto ytd = YearToDateLines(s.Monthly, s.Totals);
    // Each set holds the box's left edge, the divide between label and amount, and the right edge,
    // the three edges PrintBodyLines expects.
    const std::vector<double> addX{7, 47, 65}, dedX{70, 110, 128}, ytdX{133, 173, 192};

    // Rows and grids first, then the texts over them.
    for (const auto* xs : {&addX, &dedX}) {
        Shade(job, xs->front(), 39 + y0, xs->back(), 45 + y0, palette.Heading);
        Shade(job, xs->front(), 45 + y0, xs->back(), 106 + y0, palette.Body);
        PrintBoxFrame(job, palette, *xs, {39, 45, 106}, y0);
    }
    // One frame holds two boxes here: the year to date figures down to 94 and the month's extra
    // figures from there to 122.
    Shade(job, 133, 39 + y0, 192, 45 + y0, palette.Heading);
    Shade(job, 133, 45 + y0, 192, 94 + y0, palette.Body);
    Shade(job, 133, 94 + y0, 192, 100 + y0, palette.Heading);
    Shade(job, 133, 100 + y0, 192, 122 + y0, palette.Body);
    PrintBoxFrame(job, palette, ytdX, {39, 45, 94, 100, 122}, y0);

    // The counts are worked out from the records and not from the size of the lists drawn. A new
    // kind of line therefore has to be added to the matching count too, or the spacing is chosen
    // for too few rows.
    const BodySpacing addS =
        SpacingFor(SlipBox::Additions, AdditionsLineCount(s.Employee, s.Monthly, s.Month));
    const BodySpacing dedS = SpacingFor(SlipBox::Deductions, DeductionsLineCount(s.Monthly));
    const BodySpacing ytdS = SpacingFor(SlipBox::YearToDate, YearToDateLineCount(s.Monthly, s.Totals));

    UseFont(job, 8, true);
    job.PrintTextCentred(7, 40.6 + y0, 40, "Additions");
    // The pound sign as a single Windows-1252 byte, not as UTF-8.
    job.PrintTextCentred(47, 40.6 + y0, 18, "\xA3");
    PrintBodyLines(job, figures.Additions, addX, addS, FirstLineY(addS.First, y0));
    UseFont(job, addS.Size, true);
    job.PrintTextCentred(70, 40.6 + y0, 40, "Deductions");
    job.PrintTextCentred(110, 40.6 + y0, 18, "\xA3");
    PrintBodyLines(job, figures.Deductions, dedX, dedS, FirstLineY(dedS.First, y0));
    UseFont(job, dedS.Size, true);
    job.PrintTextCentred(133, 40.6 + y0, 40, "Year to date figures");
    job.PrintTextCentred(173, 40.6 + y0, 19, "\xA3");
    job.PrintTextCentred(133, 95.6 + y0, 40, "Extra figures this month");
    job.PrintTextCentred(173, 95.6 + y0, 19, "\xA3");
    PrintBodyLines(job, ytd, ytdX, ytdS, FirstLineY(ytdS.First, y0));

    // The first two labels always show; their amounts only when non-zero.
    std::vector<SlipLine> labelled{
        {"Pay for NIC this month", P(s.Monthly.NIablePay), false, false},
        {"Pay for tax this month", common::RoundToPence(s.TaxablePayThisMonth), false, false}};
    // The employer's lines are left out altogether when zero, label included, so this part holds
    // two to four lines.
    Add(labelled, "Employer NIC this month", P(s.Monthly.EmployerNIC));
    Add(labelled, "Employer pension this month", P(s.Monthly.EmployerPension));
    // Starts 55 below the year to date lines and uses their spacing. With a first row of 47 that
    // is 102, and four lines at a step of 5 end at 117, above the box's edge at 122.
    PrintBodyLines(job, labelled, ytdX, ytdS, FirstLineY(ytdS.First + 55, y0));

    // Totals box: blue lines five units wide, with or without colour.
    Shade(job, 7, 110 + y0, 65, 116 + y0, palette.Heading);
    Shade(job, 7, 116 + y0, 65, 122 + y0, palette.Body);
    Shade(job, 70, 110 + y0, 128, 116 + y0, palette.Heading);
    Shade(job, 70, 116 + y0, 128, 122 + y0, palette.Body);
    job.Canvas().SetLineWidth(5);
    // The left box is divided at 36 for the two totals; the right one has no divide, as it holds
    // only the net pay.
    Grid(job, platform::PrintColours::Blue, {7, 36, 65}, {110 + y0, 116 + y0, 122 + y0});
    Grid(job, platform::PrintColours::Blue, {70, 128}, {110 + y0, 116 + y0, 122 + y0});
    job.Canvas().SetLineWidth(1);
    UseFont(job, ytdS.Size, true);
    job.PrintTextCentred(7, 111.6 + y0, 29, "Total Additions");
    job.PrintTextCentred(36, 111.6 + y0, 29, "Total Deductions");
    UseFont(job, 12, true);
    job.PrintTextCentred(70, 110.7 + y0, 58, "Net Pay");
    UseFont(job, 8, true);
    job.PrintTextCentred(7, 117.6 + y0, 29, common::FormatAmountText(figures.AdditionsTotal));
    job.PrintTextCentred(36, 117.6 + y0, 29, common::FormatAmountText(figures.DeductionsTotal));
    UseFont(job, 12, true);
    job.PrintTextCentred(70, 116.7 + y0, 58, "\xA3 " + common::FormatAmountText(figures.NetPay));

    PrintMessage(job, practice, s.EmployeeNumber, s.TaxPeriod, 127 + y0);

    return AddressAfterSlip(job, practice, envelope);
}

// Draws one partner's slip, with the month's drawings and a table of the year. The drawings array
// holds tax month 1 at index 0, with zero for a month that has none. The status returned means the
// same as from PrintPayslips.
int PrintDrawingsSlips(common::PrintJob& job, const store::PracticeSettings& practice, SlipRun& run,
                       int employeeNumber, int taxPeriod, const store::EmployeeRecord& employee,
                       const store::MonthlyRecord& monthly, const std::array<float, 12>& drawings) {
    job.Canvas().SetLineWidth(1);
    job.SetTransparentPrinting();
    const auto envelope = EnvelopeLines(employee);
    int status = 0;
    if (StartSlip(job, practice, run, envelope, status) != 0) return status;
    const double y0 = run.SlipInTopHalf == -1 ? 0 : BottomSlipOffset;
    const bool colour = practice.PayslipColour == 1;
    const PrintColour lines = colour ? platform::PrintColours::Blue : platform::PrintColours::Black;
    const PrintColour heading = colour ? HeadingBlue : HeadingGrey;

    UseFont(job, 12, true, false, true);
    job.PrintTextAt(8, 8 + y0, "Partner drawings   -   " + store::Trim(practice.PracticeName));
    UseFont(job, 8, false);
    if (practice.DirectBankPaymentsOn() == 1 && store::InUse(employee.BankDetailsPresent))
        job.PrintTextAt(8, 16 + y0, "(Drawings have been paid directly into the doctor's bank account)");

    // The body of a box is tinted only in colour. In black and white just the heading row is
    // shaded, unlike the payslip boxes.
    auto box = [&](const std::vector<double>& xs, double top, double mid, double bottom) {
        Shade(job, xs.front(), top + y0, xs.back(), mid + y0, heading);
        if (colour) Shade(job, xs.front(), mid + y0, xs.back(), bottom + y0, BodyBlue);
        Grid(job, lines, xs, {top + y0, mid + y0, bottom + y0});
    };
    // Adds y0 itself, so positions are given as for a top slip. The column's right edge is read
    // too, so column must be below the last index of xs.
    auto centred = [&](const std::vector<double>& xs, std::size_t column, double y, const std::string& text) {
        job.PrintTextCentred(xs[column], y + y0, xs[column + 1] - xs[column], text);
    };

    const std::vector<double> box1{28.5, 48.5, 123.5, 143.5, 173.5};
    box(box1, 25, 35, 43);
    const char* box1Headings[] = {"Number", "Name", "Tax Period", "Date"};
    const std::string box1Values[] = {std::to_string(employeeNumber), store::EmployeeFullName(employee),
                                      std::to_string(taxPeriod), monthly.PayslipDate.Trimmed()};
    for (std::size_t c = 0; c < 4; ++c) {
        centred(box1, c, 28.5, box1Headings[c]);
        centred(box1, c, 37.6, box1Values[c]);
    }

    const std::vector<double> box2{75, 125};
    box(box2, 56, 66, 74);
    centred(box2, 0, 59.5, "Drawings this Month");
    centred(box2, 0, 68.6, common::FormatAmountText(monthly.PartnerDrawings + 0.0001));

    // Nine edges make eight columns of 18.125 mm, the last ending at 28.5 + 8 * 18.125 = 173.5.
    std::vector<double> months;
    for (int n = 0; n <= 8; ++n)
        months.push_back(28.5 + 18.125 * n);
    box(months, 87, 95, 101);
    // The second row reuses the first five edges, so months 9 to 12 stand exactly under months 1
    // to 4. The total's box begins at the sixth edge, 119.125.
    const std::vector<double> box4Left(months.begin(), months.begin() + 5);
    const std::vector<double> box4Right{119.125, 173.5};
    box(box4Left, 108, 116, 122);
    box(box4Right, 108, 116, 122);

    const auto& names = store::MonthNames();
    double total = 0;
    // Every month held for the year is shown and counted, later months too when an earlier one is
    // reprinted.
    for (int month = 1; month <= 12; ++month) {
        // Months 1 to 8 fill the first row and 9 to 12 the second: month 10 goes to column 1 of
        // the lower table.
        const bool firstRow = month <= 8;
        const auto& xs = firstRow ? months : box4Left;
        const std::size_t column = static_cast<std::size_t>(firstRow ? month - 1 : month - 9);
        centred(xs, column, firstRow ? 89.5 : 110.5, store::Trim(names[static_cast<std::size_t>(month)]));
        const float amount = drawings[static_cast<std::size_t>(month - 1)];
        // A month with no more than a penny keeps its heading but shows no amount, and it is left
        // out of the total as well.
        if (common::WholePence(amount) <= 1) continue;
        centred(xs, column, firstRow ? 96.7 : 117.7, common::FormatAmountText(amount + 0.0001));
        // Each month is rounded before it is added, so the total agrees with the rounded months
        // and not with the raw singles.
        total += common::RoundToPenceSingle(amount);
    }
    centred(box4Right, 0, 110.5, "Drawings to Date");
    centred(box4Right, 0, 117.7, common::FormatAmountText(common::RoundToPence(total)));

    PrintMessage(job, practice, employeeNumber, taxPeriod, 128 + y0);

    return AddressAfterSlip(job, practice, envelope);
}

// Prints the whole run for one tax month. The result's Printed is set only after the document has
// been ended, so a cancelled run, a failed printer or a failed slip returns without it.
PayslipRunResult PrintPayslipRun(common::PrintJob& job, const store::DataSet& data,
                                 const store::PracticeSettings& settings, const store::TaxParameters& tax,
                                 int taxPeriod, PayslipChoice choice, int singleEmployee, bool fromView) {
    PayslipRunResult result;
    // Like every printout of a month, the payslips first bring the month's SSP recovered up to date.
    payrun::ApportionSSPRecovery(data, taxPeriod, tax.SSPRecoveryPercent);
    // Works on a copy, because the helpers read the layout from the settings: an invalid number is
    // replaced by 1 for this run and the caller's settings stay unchanged.
    store::PracticeSettings practice = settings;
    if (practice.PayslipLayout < 1 || practice.PayslipLayout > 10) practice.PayslipLayout = 1;
    const int layout = practice.PayslipLayout;
    job.PayslipLayout = layout;
    job.PrintShading = practice.PrintShading;
    if (fromView)
        job.ShowPrintProgress("Printing a payslip", "a payslip");
    else
        job.ShowPrintProgress("Printing payslips", "payslips");
    job.DuplexRequested = -1;
    job.PrintInColour = practice.PayslipColour == 1 ? 1 : 0;
    // The layout, shading, duplex and colour have to be in the job before the printer is set up,
    // so new job options belong above this call.
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) {
        // Nothing was drawn; the document is thrown away so no blank job goes out.
        job.Canvas().AbandonDocument();
        return result;
    }
    SlipRun run;
    const bool partners = choice == PayslipChoice::Partners;
    // Only these layouts put two slips on a sheet, so only they flip between the halves below.
    const bool twoHalves = layout == 1 || layout == 4 || layout == 5;
    int first = 1, last = 120;
    // A single employee is a range of one and passes through the same tests as everyone else, so
    // no slip is printed if the month has no record.
    if (choice == PayslipChoice::SingleEmployee) first = last = singleEmployee;
    bool failed = false;
    for (int e = first; e <= last && !failed; ++e) {
        // Lets a click on cancel come through, which the next line then tests before another slip
        // is started.
        job.ProcessPendingEvents();
        if (job.PrintCancelled == -1) return result;
        const store::EmployeeRecord employee = data.ReadEmployeeRecord(e);
        if (!store::InUse(employee.InUse)) continue;
        store::MonthSummary month;
        const store::MonthlyRecord monthly = data.ReadMonthlyRecord(e, taxPeriod, &month);
        if (!store::InUse(monthly.InUse)) continue;
        // Goes by the category stored with the month, so a reprint follows what the employee was
        // in that month.
        const bool partner = monthly.PayCategory == PartnerCategory;
        if (partners != partner) continue;
        // A partner who drew no more than a penny this month gets no slip, even with drawings in
        // other months.
        if (partners && common::PenceApart(monthly.PartnerDrawings, 0) <= 1) continue;
        int status = 0;
        try {
            if (partners) {
                // Starts at zero, so months without a record in use show as blank in the table.
                std::array<float, 12> drawings{};
                for (int m = 1; m <= 12; ++m) {
                    const auto r = data.ReadMonthlyRecord(e, m);
                    if (store::InUse(r.InUse)) drawings[static_cast<std::size_t>(m - 1)] = r.PartnerDrawings;
                }
                status = PrintDrawingsSlips(job, practice, run, e, taxPeriod, employee, monthly, drawings);
            } else {
                const store::TotalsRecord totals = data.ReadEmployeeTotals(e, taxPeriod);
                const double taxable = payrun::TaxablePayOf(monthly, tax);
                status = PrintPayslips(job, practice, run,
                                       {e, taxPeriod, employee, monthly, month, totals, taxable});
            }
        } catch (const std::exception&) {
            ColourFailure(job.Prompter());
            status = 1;
        }
        if (status != 0) {
            failed = true;
            break;
        }
        ++result.Slips;
        // Flipped only after a slip has been printed. Skipped employees do not use up a half, so
        // the slips fill the sheets without gaps.
        if (twoHalves) run.SlipInTopHalf = run.SlipInTopHalf == -1 ? 0 : -1;
        job.ProcessPendingEvents();
    }
    // Catches a cancel made during the last slip, after which the loop does not come round to its
    // own test.
    if (job.PrintCancelled == -1) return result;
    if (failed) {
        // Part of a set must not go out as if it were the whole month's payslips.
        job.Canvas().AbandonDocument();
        job.CloseProgressWindow();
        return result;
    }
    // The payslip view prints its one slip alone, without a back page.
    if ((layout == 4 || layout == 5) && result.Slips > 0 && !fromView) {
        // A single employee has only the top slip. In a full run that ends on a top slip the
        // bottom texts are empty, because StartSlip cleared them.
        const bool bothHalves = choice != PayslipChoice::SingleEmployee;
        if (PrintSheetBack(job, practice, run, true, bothHalves) != 0) {
            job.Canvas().AbandonDocument();
            job.CloseProgressWindow();
            return result;
        }
    }
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    result.Printed = true;
    return result;
}

// Lists the employees in use who are not partners, in number order, through one opened file
// instead of opening it for each record. It goes by the employee's type, as no month is known
// here.
std::vector<std::pair<int, std::string>> PayslipEmployeeList(const store::DataSet& data) {
    std::vector<std::pair<int, std::string>> list;
    auto file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto r = data.ReadEmployeeRecord(file, e);
        if (store::InUse(r.InUse) && r.EmployeeType != PartnerCategory)
            list.emplace_back(e, store::EmployeeFullName(r));
    }
    return list;
}

std::optional<PrintWarning> PayslipSelectionProblem(const store::DataSet& data, int taxPeriod,
                                                    PayslipChoice choice, int employee) {
    const bool single = choice == PayslipChoice::SingleEmployee;
    // The order of the tests matters: the employee and the month are checked before either is used
    // to read a record or to look up the month's name.
    if (single && employee == 0) return PrintWarning{"Selection Error", "You have not selected an employee."};
    if (taxPeriod < 1 || taxPeriod > 12)
        return PrintWarning{"Selection Error", "You have not selected a month."};
    // A partner's month has drawings, not a payslip.
    if (single && (!store::InUse(data.ReadMonthlyRecord(employee, taxPeriod).InUse) ||
                   data.ReadMonthlyRecord(employee, taxPeriod).PayCategory == PartnerCategory))
        return PrintWarning{"No payslip to print",
                            "There was no payslip produced for " +
                                store::EmployeeFullName(data.ReadEmployeeRecord(employee)) + " in " +
                                store::Trim(store::MonthNames()[static_cast<std::size_t>(taxPeriod)]) + "."};
    return std::nullopt;
}

} // namespace printing
