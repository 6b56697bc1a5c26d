#include "printing/P35.h"

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/SSPRecovery.h"
#include "store/Tables.h"

namespace printing {

namespace {

using common::DecimalOf;
using common::RoundToPence;
using platform::PrintColour;
namespace Colours = platform::PrintColours;

constexpr PrintColour LightGrey{230, 230, 230};
constexpr PrintColour MidGrey{210, 210, 210};

constexpr int SummaryRows = 10;
constexpr int SheetRows = 25;

double Pence(float amount) {
    return RoundToPence(DecimalOf(amount));
}

} // namespace

int P35SheetOf(int k) {
    return k <= SummaryRows ? 0 : (k - SummaryRows - 1) / SheetRows + 1;
}

std::string P35AmountText(double amount) {
    std::string text = common::FormatAmountText(amount);
    const auto point = text.find('.');
    if (point != std::string::npos) text.insert(point + 1, " ");
    return text;
}

std::string EmployerContractedOutNumber(int agency) {
    switch (agency) {
    case 1:
        return "E3900000M";
    case 2:
        return "E3900008J";
    case 3:
        return "E3900002R";
    default:
        return {};
    }
}

P35Totals CalculateP35Totals(const store::DataSet& data, const store::PracticeSettings& practice,
                             const store::TaxParameters& tax, const store::EOYDataRecord& eoy) {
    for (int m = 1; m <= 12; ++m)
        payrun::ApportionSSPRecovery(data, m, tax.SSPRecoveryPercent);

    P35Totals t;
    auto& box = t.Boxes;
    double studentLoans = 0;
    double sspRecovered = 0;
    std::array<double, 3> statutoryRecovered{}; // SMP, SPP, SAP: each month's recovery to the penny
    std::array<double, 3> compensation{};
    auto employees = data.OpenEmployeeFile();
    auto months = data.OpenMonthlyFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const store::EmployeeRecord employee = data.ReadEmployeeRecord(employees, e);
        if (!store::InUse(employee.InUse) || employee.EmployeeType == 7) continue;
        const store::TotalsRecord year = data.ReadEmployeeTotals(e, 12);
        P35Row row{store::EmployeeFullName(employee), 0, DecimalOf(year.TaxToDate)};
        for (float nic : year.TotalNICToDate)
            row.NICs += DecimalOf(common::RoundToPenceSingle(nic));
        t.Rows.push_back(row);
        const int sheet = P35SheetOf(++t.P14Count);
        if (sheet == 0) {
            box[1] += RoundToPence(row.NICs);
            box[4] += RoundToPence(row.Tax);
        } else {
            t.SheetNICs[static_cast<std::size_t>(sheet)] += RoundToPence(row.NICs);
            t.SheetTax[static_cast<std::size_t>(sheet)] += RoundToPence(row.Tax);
        }
        studentLoans += Pence(year.StudentLoanToDate);

        for (int m = 1; m <= 12; ++m) {
            const store::MonthlyRecord month = data.ReadMonthlyRecord(months, e, m);
            if (!store::InUse(month.InUse)) continue;
            sspRecovered += Pence(month.SSPRecovered);
            const float paid[] = {month.SMPPaid, month.SPPPaid, month.SAPPaid};
            for (std::size_t k = 0; k < 3; ++k) {
                const auto recovery = payrun::StatutoryPayRecovery(
                    Pence(paid[k]), practice.SmallEmployersRelief, tax.SMPCompensationPercent);
                statutoryRecovered[k] +=
                    DecimalOf(common::RoundToPenceSingle(static_cast<float>(recovery.rate * Pence(paid[k]))));
                compensation[k] += recovery.compensation;
            }
        }
    }
    for (int s = 1; s <= 5; ++s) {
        box[2] += RoundToPence(t.SheetNICs[static_cast<std::size_t>(s)]);
        box[5] += RoundToPence(t.SheetTax[static_cast<std::size_t>(s)]);
    }
    auto sum = [](double a, double b) { return RoundToPence(a) + RoundToPence(b); };
    box[3] = sum(box[1], box[2]);
    box[6] = sum(box[4], box[5]);
    box[7] = Pence(eoy.TaxRefundAdvance);
    box[8] = sum(box[6], box[7]);
    box[9] = sum(box[3], box[8]);
    box[10] = std::max(0.0, RoundToPence(studentLoans));
    box[11] = sum(box[9], box[10]);

    box[12] = RoundToPence(sspRecovered);
    for (std::size_t k = 0; k < 3; ++k) {
        const auto recovered = 13 + 2 * k;
        box[recovered] = RoundToPence(statutoryRecovered[k]);
        box[recovered + 1] = box[recovered] < 0.01 ? 0 : RoundToPence(compensation[k]);
    }
    for (int b = 12; b <= 18; ++b)
        box[static_cast<std::size_t>(b)] = std::max(0.0, box[static_cast<std::size_t>(b)]);
    for (int b = 12; b <= 18; ++b)
        box[19] += RoundToPence(box[static_cast<std::size_t>(b)]);
    box[20] = std::max(0.0, Pence(eoy.StatutoryPayFunding));
    box[21] = RoundToPence(box[19]) - RoundToPence(box[20]);
    box[22] = RoundToPence(box[11]) - RoundToPence(box[21]);
    box[23] = 0;
    box[24] = sum(box[22], box[23]);
    box[25] = RoundToPence(eoy.TotalPaidToHMRC);
    // Only an incentive already taken off a monthly payment was received in the year; one not yet
    // claimed is credited by HMRC after the return, as the wizards and the note say.
    box[26] = eoy.IncentiveOption == 2 ? Pence(tax.IncentivePayment) : 0;
    box[27] = RoundToPence(box[24]) - RoundToPence(box[25]) - RoundToPence(box[26]);
    return t;
}

namespace {

struct NumberedBox {
    int Number;
    double X, Y;
};
constexpr NumberedBox NumberedBoxes[] = {
    {1, 75, 79},      {2, 75, 84.67},   {3, 75, 95},      {4, 127, 79},     {5, 127, 84.67},  {6, 127, 95},
    {7, 127, 100.67}, {8, 127, 112},    {9, 99, 125},     {10, 99, 130.67}, {11, 99, 136.33}, {12, 39, 142},
    {13, 39, 147.67}, {14, 39, 153.33}, {15, 39, 159},    {16, 39, 164.67}, {17, 39, 170.33}, {18, 39, 176},
    {19, 39, 181.67}, {20, 39, 187.33}, {21, 99, 187.33}, {22, 99, 193},    {23, 99, 218.33}, {24, 99, 224},
    {25, 99, 229.67}, {26, 99, 235.33}, {27, 99, 242},
};

double SummaryRowY(int i) {
    return 35 + (i - 1) * 3.9;
}
double SheetRowY(int r) {
    return 45.5 + (r - 1) * 8.16;
}

void Panels(common::PrintJob& job) {
    job.ShadeBoxWithoutBorder(10, 5, 190, 26.5, LightGrey);
    job.ShadeBoxWithoutBorder(10, 15, 190, 18, Colours::Black);
    job.ShadeBoxWithoutBorder(10, 18, 190, 91, LightGrey);
    job.ShadeBoxWithoutBorder(10, 93, 153, 241, LightGrey);
    job.ShadeBoxWithoutBorder(155, 93, 190, 241, LightGrey);
    job.ShadeBoxWithoutBorder(10, 241, 190, 247.5, MidGrey);
    job.ShadeBoxWithoutBorder(10, 93, 50, 99.5, Colours::Black);
}

void RightTexts(common::PrintJob& job, double x, const std::vector<std::pair<double, const char*>>& lines) {
    for (const auto& [y, text] : lines)
        job.PrintTextRightAligned(x, y, std::string(text));
}

std::string IncentiveMonthName(int month) {
    if (month < 0 || month > 12) return {};
    return store::Trim(store::MonthNames()[static_cast<std::size_t>(month)]);
}

std::vector<std::string> IncentiveNote(const store::EOYDataRecord& eoy,
                                       const store::PracticeSettings& practice,
                                       const store::TaxParameters& tax) {
    switch (eoy.IncentiveOption) {
    case 1:
        return {"You have indicated that you did not", "qualify for the e-filing incentive", "payment."};
    case 2:
        return {"You noted in Setup/Options screen 3", "that you wished to claim the incentive",
                "payment in " + IncentiveMonthName(practice.IncentiveMonth) + "."};
    case 3:
        return {"You took the Incentive Payment as a", "cheque directly from HMRC. The ",
                "payment does not then appear on the P35."};
    case 4:
        return {"You qualified for the Incentive Payment", "but you have not yet claimed it. Your",
                "HMRC account will be credited with",
                "\xA3" + common::NumberText(tax.IncentivePayment) + " - you can ask for a cheque at any",
                "time."};
    default:
        return {};
    }
}

void SummaryPage(common::PrintJob& job, P35Mode mode, const P35Totals& totals,
                 const store::EOYDataRecord& eoy, const store::PracticeSettings& practice,
                 const store::TaxParameters& tax, const PrintMoment& moment) {
    auto& canvas = job.Canvas();
    const bool shaded = job.PrintShading != 0;
    canvas.SetForeColour(Colours::Black);
    canvas.SetLineStyle(platform::LineStyle::Solid);
    Panels(job);
    for (int i = 1; i <= SummaryRows; ++i) {
        const double top = SummaryRowY(i);
        const double bottom = top + 3.9;
        job.DrawFormBox(14, top, 60, bottom, Colours::White);
        job.DrawFormBox(75, top, 96, bottom, Colours::White);
        job.DrawFormBox(127, top, 148, bottom, Colours::White);
    }
    for (const auto& b : NumberedBoxes)
        job.DrawNumberedAmountBox(b.X, b.Y, b.Number);

    job.ShadeBoxWithoutBorder(72.2, 75, 79.7, 78, MidGrey);
    job.ShadeBoxWithoutBorder(124.2, 75, 139.2, 78, MidGrey);
    job.ShadeBoxWithoutBorder(96.2, 121, 120.2, 124, MidGrey);
    job.ShadeBoxWithoutBorder(36.2, 137, 72.2, 140, MidGrey);
    UseFont(job, 6, true);
    job.PrintTextCentred(72.2, 75.3, 7.5, "NICs");
    job.PrintTextCentred(124.2, 75.3, 15, "Income Tax");
    job.PrintTextCentred(96.2, 121.2, 24, "Combined amounts");
    job.PrintTextCentred(36.2, 137.1, 36, "Statutory payments recovered");

    canvas.SetLineStyle(platform::LineStyle::Dotted);
    job.DrawVerticalLine(91, 35, 74);
    job.DrawVerticalLine(143, 35, 74);
    canvas.SetLineStyle(platform::LineStyle::Solid);
    for (int i = 1; i <= SummaryRows; ++i) {
        job.PrintTextAt(76, SummaryRowY(i), "\xA3");
        job.PrintTextAt(128, SummaryRowY(i), "\xA3");
    }

    UseFont(job, 12, true);
    if (mode == P35Mode::SentByInternet)
        job.PrintTextAt(11, 8,
                        "Summary of P35 details sent to IR via Internet - printed on " +
                            ShortMonthDate(moment) + " (" + ClockTime(moment) + ")");
    else
        job.PrintTextAt(
            11, 8, "P35 - this sheet cannot be submitted to HMRC - copy the figures to the official P35");

    UseFont(job, 7, true);
    job.PrintTextAt(14, 25, "Employee's name");
    job.PrintTextAt(75, 25, "National Insurance contributions (NICs)");
    job.PrintTextAt(127, 25, "Income Tax deducted or refunded");
    job.PrintTextAt(156, 137, "Notes (12)");
    job.PrintTextAt(156, 162, "Notes (13-18)");
    job.PrintTextAt(156, 187, "Notes (26)");
    job.PrintTextAt(156, 223, "Notes (27)");
    UseFont(job, 6);
    job.PrintTextAt(75, 28.5, "Enter the total NICs from column 1d on form P11.");
    job.PrintTextAt(75, 31, "Write 'R' beside any minus amounts.");
    job.PrintTextAt(127, 28.5, "In this employment.  Write 'R' beside ");
    job.PrintTextAt(127, 31, "an amount to show a net refund.");

    UseFont(job, 7, true);
    canvas.SetForeColour(shaded ? Colours::White : Colours::Black);
    job.PrintTextAt(12, 15, "Part 1   Summary of employees");
    job.PrintTextAt(12, 93.5, "Part 2   Summary of payments");
    job.PrintTextAt(21, 96, "for the year");
    canvas.SetForeColour(Colours::Black);

    UseFont(job, 5.5);
    RightTexts(job, 70.5, {{79, "Total NICs shown above"}, {84.67, "Totals from P35(CS)"}});
    RightTexts(job, 122.5,
               {{79, "Total Tax shown above"},
                {84.67, "Totals from P35(CS)"},
                {100.2, "Advance received"},
                {102.1, "from HMRC"},
                {104, "to refund tax"}});
    RightTexts(job, 94.5, {{130.67, "Total Student"}, {132.57, "Loan deductions"}});
    RightTexts(job, 34.5,
               {{142, "Statutory Sick Pay"},
                {143.9, "(SSP) recovered"},
                {147.67, "Statutory Maternity Pay"},
                {149.57, "(SMP) recovered"},
                {154.13, "NIC compensation on SMP"},
                {159, "Statutory Paternity Pay"},
                {160.9, "(SPP) recovered"},
                {165.47, "NIC compensation on SPP"},
                {170.33, "Statutory Adoption Pay"},
                {172.23, "(SAP) recovered"},
                {176.8, "NIC compensation on SAP"},
                {186.33, "Funding received"},
                {188.23, "from HMRC"},
                {190.13, "to pay SSP/SMP/SPP/SAP"}});
    RightTexts(job, 81.5, {{224.9, "Amount payable for the year"}});
    RightTexts(
        job, 94.5,
        {{230.47, "NICs/Tax paid already"}, {236.13, "Tax-free incentive payment received during the year"}});
    job.PrintTextCentred(73.5, 219.33, 9, "Deductions made from subcontractors");

    const std::vector<double> sspYs = {140, 142.5, 145, 147.5, 150, 152.5};
    TextLines(job, 156, sspYs,
              {"SSP recovered is not the amount of", "SSP paid.  SSP is recovered in a",
               "month when the total SSP paid is ",
               "greater than " + common::NumberText(tax.SSPRecoveryPercent) + "% of total NI.  The ",
               "SSP recovered figure each month is ", "shown on a P32."});
    TextLines(job, 156, {165, 167.5, 170, 172.5, 175, 177.5, 180},
              {"Recovery of SMP(and SAP/SPP) ", "depends on whether small employ-",
               "ers relief (SMR) is being claimed.", "(See Setup/Options screen number 1",
               "and associated Help screens.)", "NIC compensation only occurs when",
               "SMR is being claimed."});
    TextLines(job, 156, {190, 192.5, 195, 197.5, 200}, IncentiveNote(eoy, practice, tax));
    TextLines(job, 156, {226, 228.5, 231, 233.5, 236},
              {"If (27) indicates that a payment is due", "it should be paid using your normal",
               "payment method (by " + YearEndPaymentDueDate() + ").", "Any negative figure in (27) will be ",
               "refunded by HMRC."});

    UseFont(job, 5, false, true);
    job.PrintTextRightAligned(70.5, 81, std::string("after deducting amounts marked 'R'"));
    job.PrintTextRightAligned(122.5, 81, std::string("after deducting amounts 'R'"));
    job.PrintTextRightAligned(70.5, 86.67, std::string("Continuation sheets"));
    job.PrintTextRightAligned(122.5, 86.67, std::string("Continuation sheets"));

    struct LabelPanel {
        double X1, Y1, X2, Y2;
        const char* Text;
        double Tx, Width, Ty;
    };
    const LabelPanel panels[] = {
        {54.7, 96.33, 70.7, 98.73, "Total NICs 1+2", 54.7, 16, 96.33},
        {107.2, 96.33, 122.7, 98.73, "Total Tax 4+5", 107.2, 15.5, 96.33},
        {103.2, 113.33, 122.7, 115.73, "Total Tax 6+7", 103.2, 19.5, 113.33},
        {69.7, 126, 94.7, 128.4, "Total NICs and Tax 3+8", 69.7, 25, 126},
        {85.7, 137.33, 94.7, 139.73, "9+10", 85.7, 9, 137.33},
        {11.7, 182.67, 34.7, 185.07, "Total of boxes 12 to 18", 11.7, 23, 182.67},
        {82.7, 188.53, 95.2, 190.93, "19 minus 20", 82.7, 12.5, 188.73},
        {82.7, 194.2, 95.2, 196.6, "11 minus 21", 82.7, 12.5, 194.4},
        {82.7, 225, 94.7, 227.4, "22+23", 82.7, 12, 225},
        {75.7, 243.1, 94.7, 245.5, "24 minus 25 and 26", 79.2, 12, 243.1},
    };
    for (const auto& p : panels)
        job.ShadeBoxWithoutBorder(p.X1, p.Y1, p.X2, p.Y2, Colours::White);
    UseFont(job, 5.5, true);
    for (const auto& p : panels)
        job.PrintTextCentred(p.Tx, p.Ty, p.Width, p.Text);

    UseFont(job, 8, true);
    job.PrintTextRightAligned(73.7, 242.9, std::string("NOW PAYABLE"));
    job.PrintTextAt(15, 250, "NOTE");
    UseFont(job, 8);
    job.PrintTextAt(25, 250,
                    "If you have employees in the NHS pension scheme your ECON number is " +
                        EmployerContractedOutNumber(practice.PensionAgency) +
                        (mode == P35Mode::SentByInternet ? "  (This was transmitted with your P35)."
                                                         : "  (This should be added to part 4, page 4)."));

    UseFont(job, 8, true);
    canvas.SetForeColour(Colours::Black);
    for (const auto& b : NumberedBoxes)
        job.PrintTextRightAligned(b.X + 20, b.Y + 0.5,
                                  P35AmountText(totals.Boxes[static_cast<std::size_t>(b.Number)]));
}

void SheetTotals(common::PrintJob& job, const P35Totals& totals, int sheet) {
    const auto s = static_cast<std::size_t>(sheet);
    job.PrintTextRightAligned(108, 250, P35AmountText(totals.SheetNICs[s]));
    job.PrintTextRightAligned(141, 250, P35AmountText(totals.SheetTax[s]));
}

} // namespace

void PrintP35ContinuationSheet(common::PrintJob& job, P35Mode mode) {
    auto& canvas = job.Canvas();
    const bool shaded = job.PrintShading != 0;
    canvas.SetForeColour(Colours::Black);
    canvas.SetLineStyle(platform::LineStyle::Solid);
    job.ShadeBoxWithoutBorder(10, 5, 190, 15, LightGrey);
    job.ShadeBoxWithoutBorder(10, 15, 190, 22, Colours::Black);
    job.ShadeBoxWithoutBorder(10, 22, 190, 262, LightGrey);
    UseFont(job, 12, true);
    job.PrintTextAt(30, 8,
                    mode == P35Mode::SentByInternet
                        ? "P35 details sent to IR via Internet - Continuation sheet"
                        : "Continuation sheet - MUST be copied to the official continuation sheet");
    for (int i = 1; i <= SheetRows; ++i) {
        const double top = 42.5 + (i - 1) * 8.16;
        const double bottom = 42.5 + i * 8.16;
        job.DrawFormBox(15, top, 74, bottom, Colours::White);
        job.DrawFormBox(78, top, 112, bottom, Colours::White);
        job.DrawFormBox(115, top, 144, bottom, Colours::White);
    }
    job.DrawFormBox(78, 246.5, 112, 258.5, Colours::White);
    job.DrawFormBox(115, 246.5, 144, 258.5, Colours::White);
    UseFont(job, 7, true);
    for (int i = 1; i <= SheetRows; ++i) {
        job.PrintTextAt(79, 44.5 + (i - 1) * 8.16, "\xA3");
        job.PrintTextAt(116, 44.5 + (i - 1) * 8.16, "\xA3");
    }
    job.PrintTextAt(79, 250.5, "\xA3");
    job.PrintTextAt(116, 250.5, "\xA3");
    UseFont(job, 14, true);
    canvas.SetForeColour(shaded ? Colours::White : Colours::Black);
    job.PrintTextAt(12, 16, "Deduction Working Sheets");
    canvas.SetForeColour(Colours::Black);
    UseFont(job, 8, true);
    job.PrintTextAt(15, 32, "Employee's name");
    job.PrintTextAt(78, 27, "National Insurance");
    job.PrintTextAt(78, 30, "contributions (NICs)");
    job.PrintTextAt(115, 27, "Income Tax");
    job.PrintTextAt(115, 30, "deducted or refunded");
    job.PrintTextAt(115, 33, "in this employment");
    job.PrintTextRightAligned(73, 251, std::string("Totals carried to box 2 of form P35"));
    job.PrintTextAt(151, 248, "Totals carried to box 5 of");
    job.PrintTextAt(151, 251, "form P35.");
    UseFont(job, 7);
    job.PrintTextAt(78, 33, "Enter the total NICs from");
    job.PrintTextAt(78, 36, "column 1d on form P11");
    UseFont(job, 8, true);
}

bool PrintP35Summary(common::PrintJob& job, P35Mode mode, const P35Totals& totals,
                     const store::EOYDataRecord& eoy, const store::PracticeSettings& practice,
                     const store::TaxParameters& tax, const PrintMoment& moment) {
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    SummaryPage(job, mode, totals, eoy, practice, tax, moment);
    UseFont(job, 8, true);
    int k = 0;
    for (const P35Row& row : totals.Rows) {
        ++k;
        const int sheet = P35SheetOf(k);
        if (sheet == 0) {
            const double y = SummaryRowY(k);
            job.PrintTextAt(17, y, row.Name);
            job.PrintTextRightAligned(95, y + 0.5, P35AmountText(row.NICs));
            job.PrintTextRightAligned(147, y + 0.5, P35AmountText(row.Tax));
            continue;
        }
        const int r = k - SummaryRows - (sheet - 1) * SheetRows;
        if (r == 1) {
            // The page or sheet just filled ends here; each sheet is a document of its own.
            if (sheet > 1) SheetTotals(job, totals, sheet - 1);
            job.Canvas().EndDocument();
            job.SetupPrinter();
            if (job.PrinterSetupFailed == -1) return false;
            PrintP35ContinuationSheet(job, mode);
            job.Canvas().SetForeColour(Colours::Black);
        }
        const double y = SheetRowY(r);
        job.PrintTextAt(20, y, row.Name);
        job.PrintTextRightAligned(108, y, P35AmountText(row.NICs));
        job.PrintTextRightAligned(141, y, P35AmountText(row.Tax));
    }
    if (k > SummaryRows) SheetTotals(job, totals, P35SheetOf(k));
    job.Canvas().EndDocument();
    return true;
}

} // namespace printing
