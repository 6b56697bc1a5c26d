#pragma once
// Deductions under attachment-of-earnings orders: child support, community charge, council tax, court
// orders before and from April 2005, Scottish earnings arrestments.
#include "payrun/CalculationState.h"

namespace payrun {

// Order kinds; 7..12 are a second order of kinds 1..6, worked out alike.
enum AttachmentKind {
    ChildSupport = 1,
    CommunityCharge = 2,
    CouncilTax = 3,
    CourtOrderBefore2005 = 4,
    ScottishArrestment = 5,
    CourtOrderFrom2005 = 6,
};

// The earnings an order may attach this month, after tax, NIC, statutory pay, pension and the
// deductions `earlierDeductions` of the employee's earlier orders.
double AttachableEarnings(const store::MonthlyRecord& m, double earlierDeductions);

// Works out the attachment fields of CurrentMonthly and carries arrears and shortfalls in CurrentTotals.
void CalculateAttachmentDeductions(CalculationState& s);

// The administration fees taken with the month's order kind k (0..11): one for each order whose
// deduction was made; a third order of a kind shares its kind's cell, so a cell may hold two.
int AttachmentFeesTaken(const store::MonthlyRecord& m, std::size_t k);

// The month's attachment deductions with their fees.
double SumAttachmentDeductions(const store::MonthlyRecord& m);

} // namespace payrun
