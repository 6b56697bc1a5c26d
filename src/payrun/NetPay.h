#pragma once
// The amount paid for one payslip: the rule the payslips, the bank payment file, the giro slips and the
// payment schedule share, so they always agree.
#include "store/Records.h"

namespace payrun {

// Net pay of a month's record, each term rounded to pence before it is added. `month` holds the
// month summary figures of the record (store::SummariseMonth). A partner is paid the drawings.
double NetPay(const store::MonthlyRecord& m, const store::MonthSummary& month);

// A partner's drawings are paid out by giro slip, and transferred to the accounts, only when over 5p, in
// whole pence as the record's single-precision field holds them (either sign).
bool DrawingsOverFivePence(float drawings);

} // namespace payrun
