#include "printing/P32Printout.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/NetPay.h"
#include "store/Tables.h"

namespace printing {

namespace {

using common::RoundToPence;

// X1..X16: the month column X1-X2, column k of the record X(k+1)-X(k+2).
double X(int i) {
    return i == 1 ? 4 : 13 + 12.7 * (i - 2);
}

const std::array<std::array<const char*, 5>, 15>& Headings() {
    static const std::array<std::array<const char*, 5>, 15> h{{
        {"", "Month", "No", "", ""},
        {"", "Income", "Tax", "", "1"},
        {"", "Student", "Loan", "deduction", "2"},
        {"Net", "Income", "Tax", "(1+2)", "3"},
        {"", "Gross", "NIC", "", "4"},
        {"", "SSP", "recovered", "", "5"},
        {"", "SMP", "recovered", "", "6"},
        {"", "NIC", "compen.", "on SMP", "7"},
        {"", "SPP", "recovered", "", "8"},
        {"", "NIC", "compen.", "on SPP", "9"},
        {"", "SAP", "recovered", "", "10"},
        {"", "NIC", "compen.", "on SAP", "11"},
        {"Total", "deductions", "from NIC", "(5 to 11)", "12"},
        {"Net", "National", "Insurance", "(4-12)", "13"},
        {"Total", "amount", "due", "(3+13)", "14"},
    }};
    return h;
}

void Line(common::PrintJob& job, int period, const views::P32Figures& c, double y) {
    job.PrintTextCentred(X(1), y, X(2) - X(1), std::to_string(period));
    for (int k = 1; k <= 14; ++k) {
        const double v = c[static_cast<std::size_t>(k + 1)];
        if (!common::UnderAPenny(v)) job.PrintTextRightAligned(X(k + 2) - 1, y, common::FormatAmountText(v));
    }
}

void Table(common::PrintJob& job, double y1, double y2, double y3, double y4, bool year) {
    const bool colour = job.PrintInColour == 1;
    const platform::PrintColour grey{224, 224, 224}, pale{218, 218, 255}, body{245, 245, 255};
    job.ShadeBoxWithoutBorder(X(1), y1, X(16), y2, grey);
    if (year) {
        job.ShadeBoxWithoutBorder(X(1), y1, X(2), y3, grey);
        job.ShadeBoxWithoutBorder(X(2), y3, X(16), y4, grey);
    }
    if (colour) {
        job.ShadeBoxWithoutBorder(X(1), y1, X(16), y2, pale);
        if (year) {
            job.ShadeBoxWithoutBorder(X(1), y2, X(2), y3, pale);
            job.ShadeBoxWithoutBorder(X(2), y3, X(16), y4, pale);
        }
        job.ShadeBoxWithoutBorder(year ? X(2) : X(1), y2, X(16), y3, body);
    }
    const double bottom = year ? y4 : y3;
    for (int width : {1, 6}) {
        job.Canvas().SetLineWidth(width);
        for (double y : {y1, y2, y3})
            job.DrawHorizontalLine(X(1), X(16), y);
        if (year) job.DrawHorizontalLine(X(2), X(16), y4);
        job.DrawVerticalLine(X(1), y1, y3);
        for (int i = 2; i <= 16; ++i)
            if (width == 1 || i == 2 || i == 5 || i == 15 || i == 16) job.DrawVerticalLine(X(i), y1, bottom);
    }
    job.Canvas().SetLineWidth(1);
    UseFont(job, 6.5);
    for (int k = 0; k < 15; ++k) {
        const double left = X(k + 1), width = k == 0 ? 9 : 12.7;
        const auto& lines = Headings()[static_cast<std::size_t>(k)];
        const double ys[] = {y1 + 1, y1 + 4, y1 + 7, y1 + 10, y1 + 14};
        for (int i = 0; i < 5; ++i)
            if (*lines[static_cast<std::size_t>(i)])
                job.PrintTextCentred(left, ys[i], width, lines[static_cast<std::size_t>(i)]);
    }
}

void PrintIncentiveNote(common::PrintJob& job, const PayrollYear& year, int month, double y,
                        bool monthTable) {
    const std::string p = common::NumberText(year.Tax.IncentivePayment);
    const std::string m = std::to_string(month);
    UseFont(job, 18, monthTable);
    job.PrintTextAt(X(1), y, "*");
    UseFont(job, 7);
    const double first = monthTable ? y + 0.5 : y + 0.3;
    job.PrintTextAt(
        X(1) + 3, first,
        " - signifies that the \xA3" + p +
            " E-filing incentive payment has been deducted from the \"Total amount due\" figure in month " +
            m + " (" + MonthName(month) + ").  The \xA3" + p + " has also been removed from");
    job.PrintTextAt(X(1) + 3, first + 3,
                    "   the \"Income tax\" figure (columns 1 and 3) - if that is less than \xA3" + p +
                        " the balance is taken from the NIC (columns 4 and 13).");
}

void Star(common::PrintJob& job, double y) {
    UseFont(job, 18, true);
    job.PrintTextAt(X(16) + 0.5, y, "*");
    UseFont(job, 6.5);
}

} // namespace

P32NetPayments ComputeP32NetPayments(const PayrollYear& year, int period) {
    P32NetPayments n;
    for (int e = 1; e <= MaxEmployees; ++e) {
        const auto& m = year.Monthly(e, period);
        if (!store::InUse(year.Employee(e).InUse) || !store::InUse(m.InUse)) continue;
        const double net = payrun::NetPay(m, year.Summary(e, period));
        switch (m.PayCategory) {
        case 1:
            n.Category1 = RoundToPence(n.Category1 + net);
            break;
        case 2:
            n.Category2 = RoundToPence(n.Category2 + net);
            break;
        case 3:
            n.Category3 = RoundToPence(n.Category3 + net);
            break;
        case 4:
            n.Category4 = RoundToPence(n.Category4 + net);
            break;
        case 5:
        case 6:
            n.Category5And6 = RoundToPence(n.Category5And6 + net);
            break;
        default:
            break;
        }
    }
    n.AllStaff = RoundToPence(n.Category1 + n.Category3 + n.Category2 + n.Category4 + n.Category5And6);
    return n;
}

views::P32Year ComputeP32(const PayrollYear& year) {
    return views::ComputeP32(year.Months, year.Practice, year.Tax);
}

void PrintP32(common::PrintJob& job, const PayrollYear& year, P32Mode mode, int period) {
    const views::P32Year p32 = ComputeP32(year);
    const bool card = mode == P32Mode::PrintCard;
    if (card) {
        UseFont(job, 12, true, false, true);
        job.PrintTextAt(4, 5,
                        "Totals for TAX PERIOD " + std::to_string(period) + "  " + MonthName(period) + "  " +
                            CalendarYearOf(period));
        const auto n = ComputeP32NetPayments(year, period);
        const std::pair<const char*, double> lines[] = {
            {"Total net payments this month to staff with one post (category 1)", n.Category1},
            {"Total net payments this month to relief staff (category 3)", n.Category3},
            {"Total net payments this month to multiple source staff (category 2)", n.Category2},
            {"Total net payments this month to registrars (category 4)", n.Category4},
            {"Total net payments this month to assistants (category 5 and 6)", n.Category5And6},
            {"Total net payments this month to all staff", n.AllStaff}};
        UseFont(job, 10);
        double y = 20;
        for (const auto& [text, amount] : lines) {
            job.PrintTextAt(15, y, text);
            job.PrintTextAt(125, y, "=");
            job.PrintTextRightAligned(147, y, common::FormatAmountText(amount));
            y += 4;
        }
        UseFont(job, 12, true, false, true);
        job.PrintTextAt(4, 55, "This month's entry in Employer's Payment Record");
        UseFont(job, 10);
        job.PrintTextAt(
            15, 67,
            "These payments should be transferred to your manual Employer's Payment Record.  Columns 3, 13");
        job.PrintTextAt(
            15, 71,
            "and 14 show the amounts to be entered in the PAYE payin slip.  The slip should be completed");
        job.PrintTextAt(15, 75, "and sent with a cheque to the Inspector of Taxes.");
        Table(job, 85, 104, 116, 116, false);
        const auto& month = p32.Months[static_cast<std::size_t>(period - 1)];
        UseFont(job, 6.5);
        Line(job, period, month.Columns, 104 + 5);
        if (month.Incentive) {
            Star(job, 104 + 5 - 1);
            PrintIncentiveNote(job, year, period, 116 + 3, true);
        }
    }
    UseFont(job, 12, true, false, true);
    job.PrintTextAt(card ? 5 : 4, card ? 132 : 15,
                    std::string("Complete Employer's Payment Record (P32) (") + store::TaxYearStartYear +
                        " - " + store::TaxYearEndYear + ")");
    UseFont(job, 10);
    const double t = card ? 144 : 26;
    job.PrintTextAt(15, t,
                    "This is the Employer's Payment Record constructed from the latest versions of payslips "
                    "stored in the");
    job.PrintTextAt(
        15, t + 4,
        "computer.  It should be an accurate copy of the payments made each month to PAYE but it is wise to");
    job.PrintTextAt(
        15, t + 8,
        "transfer the figures each month to the manual Employer's Payment Record (P32) as an extra record.");
    const double y1 = card ? 165 : 45, y2 = y1 + 19, y3 = y2 + 52, y4 = y3 + 12;
    Table(job, y1, y2, y3, y4, true);
    UseFont(job, 6.5);
    for (int m = 1; m <= 12; ++m) {
        const auto& month = p32.Months[static_cast<std::size_t>(m - 1)];
        const double y = y2 + 2.5 + (m - 1) * 4;
        if (month.Shown)
            Line(job, m, month.Columns, y);
        else
            job.PrintTextCentred(X(1), y, X(2) - X(1), std::to_string(m));
        if (month.Incentive) Star(job, y - 1.5);
    }
    views::P32Figures totals = p32.Totals;
    for (int k = 1; k <= 14; ++k) {
        const double v = totals[static_cast<std::size_t>(k + 1)];
        if (!common::UnderAPenny(v))
            job.PrintTextRightAligned(X(k + 2) - 1, y3 + 5, common::FormatAmountText(v));
    }
    if (p32.IncentiveMonth) PrintIncentiveNote(job, year, p32.IncentiveMonth, y4 + 3, false);
}

} // namespace printing
