#pragma once
// What the pension reports read of the data set, and the figures more than one of them works out the
// same way: pensionable pay after childcare vouchers, scheme membership in a month, whole-time days.
#include <array>
#include <functional>
#include <string>

#include "platform/Folder.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"

namespace store {
class DataSet;
}

namespace pensions {

// The records a report reads; tests hand in records held in memory.
struct PensionSource {
    std::function<store::EmployeeRecord(int employee)> Employee;
    std::function<store::MonthlyRecord(int employee, int month)> Monthly;
    // The latest totals in use at or before the month.
    std::function<store::TotalsRecord(int employee, int month)> Totals;
    store::PracticeSettings Practice;
    // The data folder's handle (the data set's, which outlives this), whose journal names the temporary
    // file of a file written outside it.
    const platform::Folder* Data = nullptr;
};
PensionSource SourceOf(const store::DataSet& data, const store::PracticeSettings& practice);

// Days of tax months 1 (April 2007) .. 12 (March 2008).
inline constexpr std::array<int, 13> MonthLengths{0, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 29, 31};

// The stored pensionable pay (employee's or employer's) less the month's vouchers, rounded to pence,
// when the vouchers reduce pensionable pay; never below 0.
float PensionablePayAfterVouchers(const store::MonthlyRecord& m, bool employer);

bool IsNHSMember(const store::EmployeeRecord& e);
// The month's contributions belong to the NHS scheme: the month was paid with the employee in the
// scheme, or the employee is in it now. A member who left the scheme after the month is still listed
// for what was deducted in it.
bool InSchemeForMonth(const store::EmployeeRecord& e, const store::MonthlyRecord& m);

// Whole-time-equivalent days of a part-time month: month length × hours ÷ whole-time hours. With no
// whole-time hours there is no figure: 0 days, and the row is flagged.
struct WholeTimeDays {
    double Days = 0;
    bool NoWholeTimeHours = false;
};
WholeTimeDays PartTimeDays(int month, double hours, double wholeTimeHours);

// 12 × the five posts' monthly salaries, each rounded to pence.
double AnnualRateOfPay(const store::EmployeeRecord& e);

// The contracted-out earnings (LEL to UEL) of NI table letter index (1-based) at March.
double ContractedOutEarnings(const store::TotalsRecord& t, int letterIndex);

// The membership start within the tax year: the join month (1..12) and the days left in it, or none.
struct SchemeJoin {
    int Month = 0; // 0: no join in the year
    int DaysInJoinMonth = 0;
};
SchemeJoin JoinInYear(const std::string& joinDate);
// Days of membership in tax month m given the join.
int MembershipDays(const SchemeJoin& join, int month);

// The superannuation number as the LP11 list prints it: "SD " + the number without a leading "SD".
std::string SDNumber(const std::string& trimmed);

} // namespace pensions
