/*
 * Works out the figures that the pension reports share from stored records or plain values,
 * keeping no state between calls. SourceOf supplies the read functions through which the reports
 * fetch those records. Months are tax months, 1 for April to 12 for March, and index MonthLengths
 * directly, whose slot 0 is a filler.
 */
#include "pensions/PensionFigures.h"

#include <cmath>

#include "common/Dates.h"
#include "common/Rounding.h"
#include "store/DataSet.h"

namespace pensions {

PensionSource SourceOf(const store::DataSet& data, const store::PracticeSettings& practice) {
    PensionSource s;
    // The readers hold the data set by reference, so it must outlive the source; the practice
    // settings are copied.
    s.Employee = [&data](int e) { return data.ReadEmployeeRecordRaw(e); };
    s.Monthly = [&data](int e, int m) { return data.ReadMonthlyRecord(e, m); };
    s.Totals = [&data](int e, int m) { return data.ReadEmployeeTotals(e, m); };
    s.Practice = practice;
    s.Data = &data.Handle();
    return s;
}

float PensionablePayAfterVouchers(const store::MonthlyRecord& m, bool employer) {
    float pay = employer ? m.EmployerPensionablePay : m.EmployeePensionablePay;
    if (m.VouchersReducePensionablePay == 1 && m.ChildcareVouchers > 0.001f) {
        pay -= common::RoundToPenceSingle(m.ChildcareVouchers);
        if (pay < 0) pay = 0;
    }
    return pay;
}

bool IsNHSMember(const store::EmployeeRecord& e) {
    return store::InUse(e.InUse) && e.PensionScheme == 1;
}

bool InSchemeForMonth(const store::EmployeeRecord& e, const store::MonthlyRecord& m) {
    return store::InUse(e.InUse) && store::InUse(m.InUse) && (m.PensionScheme == 1 || e.PensionScheme == 1);
}

WholeTimeDays PartTimeDays(int month, double hours, double wholeTimeHours) {
    // Avoids dividing by zero. Otherwise 18.75 hours of 37.5 in April give 30 × 18.75 / 37.5 = 15
    // days.
    if (std::fabs(wholeTimeHours) < 0.001) return {0, true};
    return {MonthLengths[month] * hours / wholeTimeHours, false};
}

double AnnualRateOfPay(const store::EmployeeRecord& e) {
    double sum = 0;
    for (const auto& post : e.Posts)
        sum += common::RoundToPenceSingle(post.MonthlySalary);
    return 12 * sum;
}

double ContractedOutEarnings(const store::TotalsRecord& t, int letterIndex) {
    if (letterIndex < 1 || letterIndex > 11) return 0;
    return static_cast<double>(t.EarningsLELtoETToDate[letterIndex - 1]) +
           static_cast<double>(t.EarningsETtoUELToDate[letterIndex - 1]);
}

SchemeJoin JoinInYear(const std::string& joinDate) {
    const auto d = common::ParseDate(joinDate);
    if (!d) return {};
    const int serial = common::DateSerial(*d);
    // Both end dates count. They bound the year whose days MonthLengths holds, so the two must
    // change together.
    if (serial < common::DateSerial({1, 4, 2007}) || serial > common::DateSerial({31, 3, 2008})) return {};
    const int month = d->Month >= 4 ? d->Month - 3 : d->Month + 9;
    // The joining day itself counts: 10 April gives month 1 and 30 - 10 + 1 = 21 days.
    return {month, MonthLengths[month] - d->Day + 1};
}

int MembershipDays(const SchemeJoin& join, int month) {
    // No join in the year counts as membership throughout it.
    if (join.Month == 0 || month > join.Month) return MonthLengths[month];
    return month == join.Month ? join.DaysInJoinMonth : 0;
}

std::string SDNumber(const std::string& trimmed) {
    if (trimmed.size() > 2 && trimmed.compare(0, 2, "SD") == 0) return "SD " + trimmed.substr(2);
    return "SD " + trimmed;
}

} // namespace pensions
