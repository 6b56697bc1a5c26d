/*
 * Works out what the employer owes for income tax, student loans and NIC in each tax month, with
 * totals for the year. BuildP32 renews the SSP recovery in the stored records, reads the year and
 * hands it to ComputeP32. That sums the employees into the basic columns, derives the net ones
 * with WorkOutColumns, and takes the e-filing incentive off in its month. P32Cell and P32TotalCell
 * then format the figures. The code counts through the columns by number, so their order matters.
 */
#include "views/P32View.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/PayElements.h"
#include "payrun/SSPRecovery.h"
#include "store/Tables.h"
#include "views/ViewRecords.h"

namespace views {

namespace {

using common::RoundToPence;

// Reads the basic columns and overwrites the derived ones, so it can be run again after a basic
// figure changes. Tax of 500.00, loans of 30.00, gross NIC of 400.00 and deductions of 60.00 give
// 530.00, 340.00 and a total due of 870.00.
void WorkOutColumns(P32Figures& c) {
    c[NetIncomeTax] = RoundToPence(RoundToPence(c[IncomeTax]) + RoundToPence(c[StudentLoan]));
    double deductions = 0;
    // Relies on the recovered and compensation columns lying next to each other, from SSP to SAP,
    // with no other column between them.
    for (int k = SSPRecovered; k <= SAPCompensation; ++k)
        deductions += RoundToPence(c[static_cast<std::size_t>(k)]);
    c[NICDeductions] = RoundToPence(deductions);
    c[NetNIC] = RoundToPence(RoundToPence(c[GrossNIC]) - c[NICDeductions]);
    c[TotalDue] = RoundToPence(c[NetIncomeTax] + c[NetNIC]);
}

// The incentive comes off the income tax; when the tax is smaller, the tax becomes 0 (a refund is left as
// it is) and the rest comes off the gross NIC. The whole incentive always comes off the total due, which
// may then turn negative: the balance is owed back, so none of it is lost from the year's figures.
void TakeIncentive(P32Figures& c, double incentive) {
    // With an incentive of 150.00, tax of 100.00 becomes 0 and the other 50.00 comes off the NIC.
    // Tax of -20.00 stays as it is, and the NIC bears the full 150.00.
    if (c[IncomeTax] > incentive) {
        c[IncomeTax] = RoundToPence(c[IncomeTax] - incentive);
    } else {
        double fromNIC = incentive;
        if (c[IncomeTax] >= 0) {
            fromNIC = RoundToPence(incentive - c[IncomeTax]);
            c[IncomeTax] = 0;
        }
        c[GrossNIC] = RoundToPence(c[GrossNIC] - fromNIC);
    }
    // The net columns and the total due still hold the figures from before the incentive, so they
    // are derived again.
    WorkOutColumns(c);
}

// Halves round away from zero, so 12.50 is shown as 13.
std::string WholePounds(double amount) {
    return common::FormatWholeText(std::lround(amount));
}

} // namespace

const std::array<std::string, P32ColumnCount>& P32Headings() {
    static const std::array<std::string, P32ColumnCount> headings{"",
                                                                  " ",
                                                                  "Income\nTax\n \n1",
                                                                  "Stud'nt\nLoan\n \n2",
                                                                  "Net \nIncome\nTax \n3",
                                                                  "Gross\nNIC\n \n4",
                                                                  "SSP\nrecov'd\n \n5",
                                                                  "SMP\nrecov'd\n \n6",
                                                                  "NIC\ncompen\non SMP\n7",
                                                                  "SPP\nrecov'd\n \n8",
                                                                  "NIC\ncompen\non SPP\n9",
                                                                  "SAP\nrecov'd\n \n10",
                                                                  "NIC\ncompen\non SAP\n11",
                                                                  "NIC\ndeduc'ns\n \n12",
                                                                  "Net\nNIC\n \n13",
                                                                  "Total\namount\ndue. \n14"};
    return headings;
}

P32Year ComputeP32(const std::vector<std::vector<store::MonthlyRecord>>& year,
                   const store::PracticeSettings& practice, const store::TaxParameters& tax) {
    P32Year out;
    // A year with fewer than twelve months of records is accepted; the months beyond it stay
    // unshown.
    for (int month = 1; month <= 12 && month <= static_cast<int>(year.size()); ++month) {
        P32Month& row = out.Months[static_cast<std::size_t>(month - 1)];
        P32Figures& c = row.Columns;
        for (const store::MonthlyRecord& m : year[static_cast<std::size_t>(month - 1)]) {
            // Partners' records are left out of every column, as are records not in use.
            if (!store::InUse(m.InUse) || m.PayCategory == payrun::PartnerCategory) continue;
            c[IncomeTax] += common::PenceOfSingle(m.TaxDeducted);
            c[StudentLoan] += common::PenceOfSingle(m.StudentLoanDeduction);
            c[GrossNIC] += common::PenceOfSingle(m.TotalNIC);
            c[SSPRecovered] += common::PenceOfSingle(m.SSPRecovered);
            const std::pair<float, int> kinds[] = {
                {m.SMPPaid, SMPRecovered}, {m.SPPPaid, SPPRecovered}, {m.SAPPaid, SAPRecovered}};
            // Each kind is worked out on its own for each employee, because the form has a pair of
            // columns for each.
            for (const auto& [paid, column] : kinds) {
                const auto recovery = payrun::StatutoryPayRecovery(paid, practice.SmallEmployersRelief,
                                                                   tax.SMPCompensationPercent);
                c[static_cast<std::size_t>(column)] += common::PenceOfSingle(recovery.rate * paid);
                // The compensation column must directly follow the recovered column of the same
                // kind.
                c[static_cast<std::size_t>(column) + 1] += common::PenceOfSingle(recovery.compensation);
            }
        }
        // Removes what binary addition leaves behind, so the comparisons with the incentive and
        // with zero work on exact pence.
        for (int k = IncomeTax; k <= SAPCompensation; ++k)
            c[static_cast<std::size_t>(k)] = RoundToPence(c[static_cast<std::size_t>(k)]);
        WorkOutColumns(c);
        // A month with nothing due takes no incentive, and the note is then not set either.
        if (practice.IncentiveQualified == 1 && practice.IncentiveMonth == month &&
            std::fabs(c[TotalDue]) > 0.001) {
            TakeIncentive(c, RoundToPence(tax.IncentivePayment));
            row.Incentive = true;
            out.IncentiveMonth = month;
            // \xA3 is the pound sign in the Windows Latin character set. The string ends straight
            // after it because a hex escape would take in any hex digits that followed.
            out.StarText = "Indicates that the E-filing Incentive Payment (\xA3" +
                           common::NumberText(tax.IncentivePayment) +
                           ") has been deducted from the \"Total amount due\" for the " +
                           store::Trim(PaddedMonthName(month)) + " payment (see HELP).";
        }
        // A month is shown when it holds any figure, so a month whose refunds cancel its NIC still shows
        // both, and the year's totals keep them.
        for (int k = IncomeTax; k <= TotalDue; ++k)
            if (std::fabs(c[static_cast<std::size_t>(k)]) > 0.001) row.Shown = true;
        if (!row.Shown) continue;
        // Derived columns are totalled from the months as well, so every total equals the sum of
        // its monthly figures, the incentive included.
        for (int k = IncomeTax; k <= TotalDue; ++k)
            out.Totals[static_cast<std::size_t>(k)] =
                RoundToPence(out.Totals[static_cast<std::size_t>(k)] + c[static_cast<std::size_t>(k)]);
    }
    return out;
}

P32Year BuildP32(const store::DataSet& data, const store::PracticeSettings& practice,
                 const store::TaxParameters& tax) {
    // All twelve months must be done before the records are read, since ComputeP32 adds up the SSP
    // recovered held in them.
    for (int p = 1; p <= 12; ++p)
        payrun::ApportionSSPRecovery(data, p, tax.SSPRecoveryPercent);
    return ComputeP32(ReadYearOfMonthlyRecords(data), practice, tax);
}

std::string P32Cell(const P32Month& month, int column) {
    if (!month.Shown) return {};
    const double v = month.Columns[static_cast<std::size_t>(column)];
    // In a shown month the total due appears even when it is zero; other zero figures are blank.
    // The exact comparison works because the columns are already rounded to pence.
    if (column != TotalDue && v == 0) return {};
    return column == StudentLoan ? WholePounds(v) : common::FormatAmountText(v);
}

// Zeros are shown here. The loan total is rounded once from the pence: two months of 12.50 each
// show 13, but their total shows 25.
std::string P32TotalCell(const P32Year& year, int column) {
    const double v = year.Totals[static_cast<std::size_t>(column)];
    return column == StudentLoan ? WholePounds(v) : common::FormatAmountText(v);
}

// Size class 1 gets a smaller grid; every other class gets the grid at its whole size.
P32ViewSizes P32ViewSizesFor(int zoomLevel) {
    if (zoomLevel == 1) return {9300, 8730, 4230};
    return {11970, P32WholeGridWidth, P32WholeGridHeight};
}

} // namespace views
