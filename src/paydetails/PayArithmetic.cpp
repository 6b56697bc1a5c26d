#include "paydetails/PayArithmetic.h"

#include <cmath>

#include "common/Rounding.h"

namespace paydetails {

double SalaryFromHoursAndRate(int formula, double hours, double rate) {
    if (formula == FiftyTwoWeekFormula) return hours * rate * 52.0 / 12.0;
    return hours * rate / 7.0 * 365.0 / 12.0;
}

std::optional<float> RateFromSalary(int formula, double salary, double hours) {
    if (hours == 0) return std::nullopt;
    if (formula == FiftyTwoWeekFormula) return static_cast<float>(salary * 12.0 / 52.0 / hours);
    return static_cast<float>(salary * 12.0 / 365.0 * 7.0 / hours);
}

float RateAfterRateBox(float heldRate, double rateBox) {
    return std::fabs(rateBox - heldRate) > 0.005 ? static_cast<float>(rateBox) : heldRate;
}

double ShownSalary(int formula, double hours, float heldRate) {
    return common::FormatRound2(SalaryFromHoursAndRate(formula, hours, heldRate));
}

SalaryBoxResult LeaveSalaryBox(int formula, double salary, double hours, float heldRate) {
    if (salary > 0 && hours == 0) return {true, heldRate};
    if (common::PenceApart(salary, ShownSalary(formula, hours, heldRate)) > 1) {
        // 0 hours with a salary of 0 or below gives no rate: the held one stays.
        if (auto rate = RateFromSalary(formula, salary, hours)) return {false, *rate};
    }
    return {false, heldRate};
}

double SuperannuationFromPensionable(double pensionableAnnual) {
    return common::FormatRound2(pensionableAnnual / 200.0 - 0.001);
}

double PensionableFromSuperannuation(double monthlySuperannuation) {
    return 200.0 * monthlySuperannuation;
}

SuperannuationLeft LeaveSuperannuationBox(SuperannuationBox left, double value, double kept) {
    if (left == SuperannuationBox::Pensionable) {
        const double monthly = SuperannuationFromPensionable(value);
        return {monthly, monthly};
    }
    if (common::PenceApart(value, kept) > 1) return {value, PensionableFromSuperannuation(value)};
    return {kept, std::nullopt};
}

} // namespace paydetails
