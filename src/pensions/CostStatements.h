#pragma once
// The general-layout cost statement of an employee's post: the post's pay month by month, the parts of
// gross pay, the statutory pay claimed back and the employer's NIC split by the pay element that caused it.
#include <array>

#include "pensions/ReimbursementClaim.h"

namespace pensions {

// A month's cost figures of a post, in printed order: hours, total gross, cash adjustment, approved and
// non-approved overtime, relief pay, SSP claimed, SMP/SPP/SAP claimed, NIC compensation, employer NIC
// total, NIC on cash adjustment, approved overtime, non-approved overtime and relief pay, employer pension.
using MonthCosts = std::array<double, 15>;

// What the figures are made of, for summaries that combine them otherwise.
struct MonthCostParts {
    bool SeveralPosts = false;
    double Share = 1;        // the post's part of the whole pay (several posts)
    double Statutory = 0;    // SMP, SPP and SAP recovered, before the share
    double Compensation = 0; // the NIC compensation on it, before the share
    double EmployerNIC = 0;  // on the whole pay, unrounded
};

// Nothing (false) when the month has no payslip or charges the post to another budget.
bool MonthCostFigures(const store::MonthlyRecord& month, int post, const store::PracticeSettings& practice,
                      const store::TaxParameters& tax, int budgetHead, MonthCosts& costs,
                      MonthCostParts* parts = nullptr);

// Prints one statement in the next place of the page (`counter` counts the statements printed so far,
// starting a new page when the page is full).
void PrintEmployeeCostStatements(common::PrintJob& job, const PensionSource& source,
                                 const ClaimSettings& claim, int& counter, const ClaimEntry& entry,
                                 const StampClock& clock);

// The reimbursement card's general layout: a statement for each post charged to the budget.
bool PrintCostStatementsDocument(common::PrintJob& job, const store::DataSet& data,
                                 const store::PracticeSettings& practice, const ClaimSettings& claim,
                                 int onlyEmployee, bool inColour, const StampClock& clock);

} // namespace pensions
