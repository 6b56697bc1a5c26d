#pragma once
// The employer's payment record (P32) on A4 portrait: from the print card the chosen month's net
// payments by pay category and its P32 line above the complete year; from the view the year alone.
#include <array>

#include "printing/PayrollYear.h"
#include "views/P32View.h"

namespace printing {

// Net payments of a month to staff in use, by pay category, as payslips and the bank file pay them.
struct P32NetPayments {
    double Category1 = 0, Category3 = 0, Category2 = 0, Category4 = 0, Category5And6 = 0;
    double AllStaff = 0;
};
P32NetPayments ComputeP32NetPayments(const PayrollYear& year, int period);

// The year's P32 lines from the records in memory.
views::P32Year ComputeP32(const PayrollYear& year);

enum class P32Mode { PrintCard, View };

// Prints into the open document; `period` is the card's month (unused from the view).
void PrintP32(common::PrintJob& job, const PayrollYear& year, P32Mode mode, int period);

} // namespace printing
