/*
 * Works out monthly salary, hourly rate and superannuation from one another as the boxes of a form
 * are left. The held rate keeps more decimals than the boxes show, so it is replaced only when a
 * box has really moved. LeavePostLineBox builds on the salary and rate functions and carries the
 * state of a salary typed before its hours; the caller passes that state back in on the next call.
 */
#include "paydetails/PayArithmetic.h"

#include <cmath>

#include "common/Rounding.h"

namespace paydetails {

// 10 hours at 20.00 give 200 * 52 / 12 = 866.67 by the 52-week formula and 200 / 7 * 365 / 12 =
// 869.05 by the other.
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
    // A held rate of 12.3456 survives a box showing 12.35, as they are only 0.0044 apart.
    return std::fabs(rateBox - heldRate) > 0.005 ? static_cast<float>(rateBox) : heldRate;
}

double ShownSalary(int formula, double hours, float heldRate) {
    return common::FormatRound2(SalaryFromHoursAndRate(formula, hours, heldRate));
}

SalaryBoxResult LeaveSalaryBox(int formula, double salary, double hours, float heldRate) {
    if (salary > 0 && hours == 0) return {true, heldRate};
    // A salary within a penny of the one shown keeps the held rate, so rounding alone never shifts
    // it.
    if (common::PenceApart(salary, ShownSalary(formula, hours, heldRate)) > 1) {
        // 0 hours with a salary of 0 or below gives no rate: the held one stays.
        if (auto rate = RateFromSalary(formula, salary, hours)) return {false, *rate};
    }
    return {false, heldRate};
}

PostLineLeft LeavePostLineBox(int formula, PostLineBox left, const PostLineBoxes& boxes, float heldRate,
                              bool salaryAwaitsHours, bool backToSalary) {
    PostLineLeft result;
    result.Rate = heldRate;
    result.SalaryAwaitsHours = salaryAwaitsHours;
    if (left == PostLineBox::Salary && LeaveSalaryBox(formula, boxes.Salary, boxes.Hours, heldRate).HoursMissing) {
        result.HoursMissing = true;
        result.SalaryAwaitsHours = true;
        return result;
    }
    // Overtime plays no part in salary or rate, so a waiting salary goes on waiting.
    if (left == PostLineBox::Overtime) return result;
    result.Rate = RateAfterRateBox(heldRate, boxes.Rate);
    // Passing through an unchanged rate box must not overwrite the waiting salary with one worked
    // out from the hours.
    if (salaryAwaitsHours && left == PostLineBox::Rate && result.Rate == heldRate) return result;
    if (salaryAwaitsHours && left == PostLineBox::Hours) {
        // The salary typed first stands: the hours give it its rate, as the message promised.
        if (boxes.Hours == 0) {
            // No message when the clerk is going back to the salary box, where the salary can be
            // changed.
            result.HoursMissing = !backToSalary;
            return result;
        }
        result.SalaryAwaitsHours = false;
        result.Rate = LeaveSalaryBox(formula, boxes.Salary, boxes.Hours, result.Rate).Rate;
        result.RateShown = result.Rate;
        return result;
    }
    result.SalaryAwaitsHours = false;
    if (left == PostLineBox::Salary) {
        result.Rate = LeaveSalaryBox(formula, boxes.Salary, boxes.Hours, result.Rate).Rate;
        result.RateShown = result.Rate;
    } else {
        result.Salary = ShownSalary(formula, boxes.Hours, result.Rate);
    }
    return result;
}

PostLineTotals TotalOfPostLines(const std::array<PostLineBoxes, 5>& lines) {
    PostLineTotals totals;
    for (const PostLineBoxes& line : lines) {
        totals.Hours += line.Hours;
        totals.Salary += line.Salary;
    }
    return totals;
}

double SuperannuationFromPensionable(double pensionableAnnual) {
    // The 0.001 makes an exact half penny round down: 20001 / 200 = 100.005 becomes 100.004 and
    // gives 100.00.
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
    // Within a penny no pensionable figure is returned. Otherwise 20001, which gives 100.00, would
    // come back as 200 * 100 = 20000 just by leaving the box.
    if (common::PenceApart(value, kept) > 1) return {value, PensionableFromSuperannuation(value)};
    return {kept, std::nullopt};
}

} // namespace paydetails
