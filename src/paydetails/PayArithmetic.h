#pragma once
// The arithmetic behind the pay-detail forms: a monthly salary from hours and a rate per hour, the rate
// a typed salary implies, and the registrar's superannuation from a pensionable salary.
#include <array>
#include <optional>

namespace paydetails {

// PracticeSettings.MonthlySalaryFormula: 2 counts 52 weeks a year, anything else 365 days.
inline constexpr int FiftyTwoWeekFormula = 2;

double SalaryFromHoursAndRate(int formula, double hours, double rate);

// The rate per hour that gives the salary for the hours, in single precision; none for 0 hours.
std::optional<float> RateFromSalary(int formula, double salary, double hours);

// The held full-precision rate after a box of its line is left: a typed rate replaces it only when it
// differs by more than half a penny from the held rate, which the box shows to the penny.
float RateAfterRateBox(float heldRate, double rateBox);

// Leaving the salary box. A salary without hours is refused (it stays as typed); a salary that is not
// the one hours and rate give leaves the rate that would give it.
struct SalaryBoxResult {
    bool HoursMissing = false;
    float Rate = 0;
};
SalaryBoxResult LeaveSalaryBox(int formula, double salary, double hours, float heldRate);

// The salary box after the hours or the rate box is left: hours and held rate, to the penny.
double ShownSalary(int formula, double hours, float heldRate);

// Leaving a box of a line of the several-posts form, or the one-post form's hours, rate or salary. A
// salary without hours is refused and stands as typed, waiting for the line's hours: the hours typed next
// give it its rate, the hours box is left without hours only back to the salary, and the rate box passed
// through unchanged leaves it waiting. Otherwise the rate box is weighed first (RateAfterRateBox);
// leaving the hours or the rate shows the salary they give, leaving the salary shows the rate it gives;
// the overtime rate changes neither.
enum class PostLineBox { Hours = 0, Rate = 1, Salary = 2, Overtime = 3 };
struct PostLineBoxes {
    double Hours = 0;
    double Rate = 0;
    double Salary = 0;
};
struct PostLineLeft {
    bool HoursMissing = false;       // refused for want of the line's hours
    bool SalaryAwaitsHours = false;  // the line's salary waits for its hours from now on
    float Rate = 0;                  // the line's held rate from now on
    std::optional<double> Salary;    // the salary box, when it changes
    std::optional<double> RateShown; // the rate box, when it changes
};
PostLineLeft LeavePostLineBox(int formula, PostLineBox left, const PostLineBoxes& boxes, float heldRate,
                              bool salaryAwaitsHours = false, bool backToSalary = false);

// The form's totals of the five lines' hours and salaries, as the boxes hold them.
struct PostLineTotals {
    double Hours = 0;
    double Salary = 0;
};
PostLineTotals TotalOfPostLines(const std::array<PostLineBoxes, 5>& lines);

// The monthly superannuation a pensionable annual salary gives (an exact half penny rounding down),
// and back.
double SuperannuationFromPensionable(double pensionableAnnual);
double PensionableFromSuperannuation(double monthlySuperannuation);

// Leaving one of the registrar's two superannuation boxes sets the other. The pensionable salary always
// gives the deduction; a deduction sets the pensionable salary only when it is more than a penny from
// the one last derived or taken (kept, 0 when the form opens), so a deduction worked out and shown to
// the penny leaves the pensionable salary it came from as typed.
enum class SuperannuationBox { Pensionable, Monthly };
struct SuperannuationLeft {
    double Kept = 0;             // the deduction kept from now on
    std::optional<double> Other; // what the other box shows, when it changes
};
SuperannuationLeft LeaveSuperannuationBox(SuperannuationBox left, double value, double kept);

} // namespace paydetails
