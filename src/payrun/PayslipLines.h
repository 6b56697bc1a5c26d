#pragma once
// The lines of a payslip, on paper or on the screen: built from the terms of payrun::NetPay, so the
// lines always add up to the amount the bank is told to pay.
#include <string>
#include <vector>

#include "store/Records.h"

namespace payrun {

// One line of a box of figures: a label and its amount, already in pence.
struct SlipLine {
    std::string Label;
    double Amount = 0;
    // Shown even when the amount is zero.
    bool Always = false;
    // The statutory-pay lines: shown for information, not added to the total.
    bool Informative = false;
    // "#####.00": no digit before the point under one pound.
    bool NoLeadingZero = false;
    // An always-shown line whose zero amount is left blank: the label stands alone.
    bool BlankWhenZero = false;
};

struct PayslipFigures {
    std::vector<SlipLine> Additions;
    std::vector<SlipLine> Deductions;
    double AdditionsTotal = 0;
    double DeductionsTotal = 0;
    // Additions total less deductions total: the amount payrun::NetPay pays.
    double NetPay = 0;
};

// The printed payslip and the payslip view word a few lines differently.
enum class SlipWording { Printed, Screen };

PayslipFigures PayslipLines(const store::EmployeeRecord& employee, const store::MonthlyRecord& monthly,
                            const store::MonthSummary& month, SlipWording wording);

// A line's amount as the slip shows it: "#####0.00", or "#####.00" for a NoLeadingZero line.
std::string SlipAmountText(const SlipLine& line);

// The year-to-date lines of a payslip.
std::vector<SlipLine> YearToDateLines(const store::MonthlyRecord& monthly, const store::TotalsRecord& totals,
                                      SlipWording wording);

} // namespace payrun
