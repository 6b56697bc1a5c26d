#pragma once
// Recalculating one employee's Class 1 NIC for chosen months after the NI table letter has been
// corrected on the employee screen. Only the NIC of the month (from the stored pay subject to NIC)
// and the per-letter NIC totals to date change; pay, tax and the other totals stay as calculated.
#include <optional>
#include <vector>

#include "correction/Removals.h"

namespace correction {

struct NICRecalculation {
    std::string Name;
    std::vector<int> Recalculated;   // the chosen months, recalculated with the corrected letter
    std::vector<int> CarriedForward; // later months that kept their NIC and had their totals rebuilt
    double EmployeeNICBefore = 0;    // the employee's own NIC of the chosen months, before and after
    double EmployeeNICAfter = 0;
};

// The refusal of OK's checks, in order (nullopt when the recalculation may run): no employee
// (employee 0), no month, a month after the last payrun, an NI letter outside the table, the last
// payrun month not reached (unless the employee has left), a month without a payslip.
std::optional<Message> NICRecalculationRefusal(const store::DataSet& data, int employee,
                                               const std::vector<int>& months);

// Recalculates the chosen months with the employee's letter and rebuilds the per-letter NIC totals
// of every month from the first chosen one to the last payrun, so each change reaches the cumulative
// totals: a month that was not chosen keeps its own NIC and letter. Monthly.p07 and Totals.p07 are
// rewritten together. Throws store::StoreError when the checks refuse.
NICRecalculation RecalculateNIC(const store::DataSet& data, int employee, const std::vector<int>& months);

// "Calculations are complete", saying plainly when the employee's own NIC changed while the net pay
// already paid did not.
Message NICRecalculatedMessage(const NICRecalculation& r);

} // namespace correction
