/*
 * Turns an employee's attachment orders into the month's deductions, fees and carried arrears.
 * CalculateAttachmentDeductions clears the month's twelve cells, then takes the orders in stored
 * sequence: CellOf picks a cell, AttachableEarnings gives what earlier orders have left, and one
 * of four rules returns an Outcome. Results go into the monthly record and the running totals, and
 * SumAttachmentDeductions later reads the monthly cells back. Tax, NIC and pension must already be
 * in the monthly record, since the earnings are worked out net of them.
 */
#include "payrun/AttachmentOrders.h"

#include <array>

#include "common/Rounding.h"
#include "payrun/PayElements.h"

namespace payrun {

using common::RoundToPence;

namespace {

// Six kinds, each with room for a second order; the cell of kind n is at index n - 1.
constexpr int KindCount = 12;
constexpr double AdministrationFee = 1.0;

struct PercentageBand {
    double Limit;
    double Percent;
};
using PercentageTable = std::array<PercentageBand, 6>;

// Limits are inclusive upper ends in ascending order, and the percentage applies to the whole
// earnings, not to the slice within the band. PercentageOrder has the top rate of 17 written into
// its formula, so a table ending in another rate needs that formula changed too.
constexpr PercentageTable CommunityChargeTable{
    {{152, 0}, {260, 3}, {360, 5}, {440, 7}, {700, 12}, {1000, 17}}};
constexpr PercentageTable CouncilTaxTable{{{300, 0}, {550, 3}, {740, 5}, {900, 7}, {1420, 12}, {2020, 17}}};
constexpr PercentageTable CourtOrderTable{{{220, 0}, {400, 3}, {540, 5}, {660, 7}, {1040, 12}, {1480, 17}}};

struct FixedBand {
    double Limit;
    double Deduction;
};
// Here the second figure is an amount, not a percentage: earnings of 500 fall in the band up to
// 550 and give 25.
constexpr std::array<FixedBand, 29> ArrestmentTable{{
    {370, 0},    {490, 15},   {550, 25},   {610, 34},   {670, 45},    {730, 56},   {800, 69},   {870, 82},
    {940, 94},   {1010, 107}, {1090, 120}, {1170, 133}, {1250, 145},  {1340, 157}, {1440, 182}, {1550, 208},
    {1660, 233}, {1780, 259}, {1910, 283}, {2040, 309}, {2180, 343},  {2330, 381}, {2490, 419}, {2680, 457},
    {2900, 568}, {3150, 693}, {3450, 823}, {3800, 982}, {4100, 1140},
}};

// FeeCharged says that the order claims the fee; the caller still drops it when the deduction
// comes to nothing.
struct Outcome {
    double Deduction = 0;
    bool FeeCharged = false;
};

int BaseKind(int kind) {
    return kind > 6 ? kind - 6 : kind;
}

// Arrears and shortfall come in as last month left them and go out as next month needs them. Last
// month's arrears raise the amount due, and last month's shortfall raises the earnings that must
// be left to the employee.
Outcome ChildSupportOrder(const store::AttachmentOrder& order, double earnings, float& arrears,
                          float& shortfall) {
    double due = Pence(order.Amount) + Pence(arrears);
    double protectedEarnings = Pence(order.ProtectedEarnings) + Pence(shortfall);
    bool fee = order.ClaimAdministrationFee == 1;
    if (earnings - protectedEarnings >= due) {
        arrears = 0;
        shortfall = 0;
        return {due, fee};
    }
    // Part payment: with 100 due, 400 protected and earnings of 450, 50 is deducted and 50 becomes
    // arrears.
    if (protectedEarnings < earnings) {
        double d = RoundToPence(earnings) - RoundToPence(protectedEarnings);
        arrears = static_cast<float>(RoundToPence(due) - RoundToPence(d));
        shortfall = 0;
        return {d, fee};
    }
    // Nothing can be taken: with 100 due, 400 protected and earnings of 380, the whole 100 becomes
    // arrears and the missing 20 is added to next month's protected earnings.
    arrears = static_cast<float>(RoundToPence(due));
    shortfall = static_cast<float>(RoundToPence(protectedEarnings) - RoundToPence(earnings));
    return {0, false};
}

// Limited by protected earnings like child support, but nothing is carried: with 80 due, 300
// protected and earnings of 350, 50 is taken and the other 30 is not remembered.
Outcome OldCourtOrder(const store::AttachmentOrder& order, double earnings) {
    double due = Pence(order.Amount);
    double protectedEarnings = Pence(order.ProtectedEarnings);
    bool fee = order.ClaimAdministrationFee == 1;
    if (earnings - protectedEarnings >= due) return {due, fee};
    if (earnings > protectedEarnings) return {RoundToPence(earnings) - RoundToPence(protectedEarnings), fee};
    return {0, false};
}

// The first band whose limit is not below the earnings decides. Council tax on 500 passes 300,
// stops at 550 and gives 3 % of 500, which is 15. Nil or negative earnings leave at the first
// test.
Outcome PercentageOrder(const store::AttachmentOrder& order, double earnings, const PercentageTable& table) {
    if (earnings <= table[0].Limit) return {0, false};
    bool fee = order.ClaimAdministrationFee == 1;
    for (const auto& band : table)
        if (earnings <= band.Limit) return {RoundToPence(earnings * band.Percent / 100.0), fee};
    // Above the table: 17 % of its top plus half of the excess.
    double top = table.back().Limit;
    // Council tax on 2120 gives 343.40 on the top limit of 2020 plus 50, half of the excess of
    // 100: 393.40.
    return {RoundToPence(top * 17.0 / 100.0) + RoundToPence(0.5 * (earnings - top)), fee};
}

Outcome ArrestmentOrder(const store::AttachmentOrder& order, double earnings) {
    bool fee = order.ClaimAdministrationFee == 1;
    for (const auto& band : ArrestmentTable)
        if (earnings <= band.Limit) return {band.Deduction, fee};
    // Beyond the table the last amount grows by half the excess: 4200 gives 1140 + 50 = 1190.
    double top = ArrestmentTable.back().Limit;
    return {ArrestmentTable.back().Deduction + 0.5 * (earnings - top), fee};
}

// The month's cell of an order: its kind's cell, or when an earlier order of the month holds that, the
// cell of the second order of the same kind, so no order's deduction is lost from the month.
int CellOf(const store::MonthlyRecord& m, int kind) {
    // Relies on the caller having cleared the month's flags first. Three orders of kind 3 get
    // cells 3, 9 and then 3 again, which the caller recognises as shared.
    auto taken = [&](int k) { return store::InUse(m.AttachmentApplied[static_cast<std::size_t>(k - 1)]); };
    if (!taken(kind)) return kind;
    int other = kind > 6 ? kind - 6 : kind + 6;
    return taken(other) ? kind : other;
}

} // namespace

double AttachableEarnings(const store::MonthlyRecord& m, double earlierDeductions) {
    double a = 0;
    for (int post = 0; post < 5; ++post)
        a += PostPayOfMonth(m, post);
    // An extra payment counts if it bears either tax or NIC, and a deduction lowers the earnings
    // if it comes before either; extras outside both leave the figure alone.
    for (std::size_t k = 0; k < 3; ++k) {
        if (m.ExtraPaymentNIable[k] == 1 || m.ExtraPaymentTaxable[k] == 1)
            a += Pence(m.ExtraPaymentAmount[k]);
        if (m.DeductionBeforeNIC[k] == 1 || m.DeductionBeforeTax[k] == 1) a -= Pence(m.DeductionAmount[k]);
    }
    a -= Pence(m.TaxDeducted) + Pence(m.EmployeeNIC) + Pence(m.SMPPaid) + Pence(m.SAPPaid) +
         Pence(m.SPPPaid) + Pence(m.EmployeePension) + Pence(m.AddedYearsContribution) +
         Pence(m.FixedPensionContribution);
    // A sum of pence amounts, held to the penny so that binary noise cannot lift earnings at a band
    // limit into the next band.
    return RoundToPence(a - earlierDeductions);
}

void CalculateAttachmentDeductions(CalculationState& s) {
    store::MonthlyRecord& m = s.CurrentMonthly;
    store::TotalsRecord& t = s.CurrentTotals;
    // Flags left from an earlier calculation would make CellOf treat the cells as taken.
    for (std::size_t k = 0; k < KindCount; ++k) {
        store::SetInUse(m.AttachmentApplied[k], false);
        m.AttachmentDeduction[k] = 0;
        m.AttachmentFeeCharged[k] = 0;
    }
    double deductedSoFar = 0;
    for (const store::AttachmentOrder& order : s.CurrentEmployee.AttachmentOrders) {
        // The type becomes an array index further on, so anything outside 1 to 12 has to be
        // dropped here.
        if (!store::InUse(order.InUse) || order.OrderType < 1 || order.OrderType > KindCount) continue;
        int cell = CellOf(m, order.OrderType);
        auto k = static_cast<std::size_t>(cell - 1);
        // Must be read before the cell is marked in use below, or each order would look like a
        // sharing one.
        bool shared = store::InUse(m.AttachmentApplied[k]);
        double earnings = AttachableEarnings(m, deductedSoFar);
        Outcome o;
        // CellOf moves an order by exactly six, so the cell has the same base kind as the order
        // itself.
        switch (BaseKind(cell)) {
        case ChildSupport:
            o = ChildSupportOrder(order, earnings, t.AttachmentArrears[k], t.AttachmentProtectedShortfall[k]);
            break;
        case CommunityCharge:
            o = PercentageOrder(order, earnings, CommunityChargeTable);
            break;
        case CouncilTax:
            o = PercentageOrder(order, earnings, CouncilTaxTable);
            break;
        case CourtOrderBefore2005:
            o = OldCourtOrder(order, earnings);
            break;
        case ScottishArrestment:
            o = ArrestmentOrder(order, earnings);
            break;
        case CourtOrderFrom2005:
            o = PercentageOrder(order, earnings, CourtOrderTable);
            break;
        }
        // Only child support carries anything into the next month; the other kinds keep these two
        // fields at zero.
        if (BaseKind(cell) != ChildSupport) {
            t.AttachmentArrears[k] = 0;
            t.AttachmentProtectedShortfall[k] = 0;
        }
        double deduction = RoundToPence(o.Deduction);
        // The fee is for making a deduction; none is taken when nothing is deducted.
        int fee = o.FeeCharged && deduction > 0.005 ? 1 : 0;
        store::SetInUse(m.AttachmentApplied[k], true);
        // A third order of one kind has no cell of its own and adds to the shared one.
        m.AttachmentDeduction[k] =
            static_cast<float>(shared ? Pence(m.AttachmentDeduction[k]) + deduction : deduction);
        m.AttachmentFeeCharged[k] = static_cast<std::int16_t>(shared ? m.AttachmentFeeCharged[k] + fee : fee);
        deductedSoFar += deduction;
        // The to-date total includes the fee, so a deduction of 50 with a fee adds 51. Because
        // this adds to what is there, the totals must be the previous month's on entry; a second
        // run on the same totals would count the month twice.
        AddToTotal(t.AttachmentDeductedToDate[k], deduction + fee * AdministrationFee);
    }
}

int AttachmentFeesTaken(const store::MonthlyRecord& m, std::size_t k) {
    return m.AttachmentFeeCharged[k] > 0 ? m.AttachmentFeeCharged[k] : 0;
}

// Two orders of 30 and 20 sharing a cell, each with a fee, come to 50 + 2 = 52.
double SumAttachmentDeductions(const store::MonthlyRecord& m) {
    double sum = 0;
    for (std::size_t k = 0; k < KindCount; ++k) {
        if (!store::InUse(m.AttachmentApplied[k])) continue;
        sum += Pence(m.AttachmentDeduction[k]) + AttachmentFeesTaken(m, k) * AdministrationFee;
    }
    return sum;
}

} // namespace payrun
