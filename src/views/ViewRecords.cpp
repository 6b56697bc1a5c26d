/*
 * Reads the employee, totals and monthly files for the views and formats amounts and months for
 * them. Each reader opens its file once and turns slot numbers, which start at 1, into records.
 */
#include "views/ViewRecords.h"

#include <cmath>

#include "common/NumberText.h"
#include "payrun/PayElements.h"
#include "store/Tables.h"

namespace views {

std::vector<int> ListedEmployees(const store::DataSet& data) {
    std::vector<int> listed;
    store::RecordFile file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto r = data.ReadEmployeeRecord(file, e);
        if (store::InUse(r.InUse) && r.EmployeeType != payrun::PartnerCategory) listed.push_back(e);
    }
    return listed;
}

store::TotalsRecord TotalsOfMonth(const store::DataSet& data, int employee, int period) {
    store::RecordFile file = data.Records("Totals.p07", store::TotalsRecordLength);
    store::TotalsRecord t = file.Read<store::TotalsRecord>(store::TotalsRecordNumber(employee, period));
    // A slot not in use may hold anything, so its contents are replaced by a blank record.
    return store::InUse(t.InUse) ? t : store::BlankTotals();
}

std::vector<std::vector<store::MonthlyRecord>> ReadYearOfMonthlyRecords(const store::DataSet& data) {
    store::RecordFile file = data.OpenMonthlyFile();
    std::vector<std::vector<store::MonthlyRecord>> year(12);
    for (int p = 1; p <= 12; ++p)
        for (int e = 1; e <= store::MaxEmployees; ++e)
            year[static_cast<std::size_t>(p - 1)].push_back(
                file.Read<store::MonthlyRecord>(store::MonthlyRecordNumber(e, p)));
    return year;
}

std::string AmountOrBlank(double amount) {
    // Both 0.004 and -0.004 give a blank cell, so no signed zero appears.
    return std::fabs(amount) < 0.005 ? std::string() : common::FormatAmountText(amount);
}

std::string MonthAndYear(int period) {
    // Month 1 is April, so months 10 to 12 fall in the calendar year in which the tax year ends.
    return store::Trim(PaddedMonthName(period)) + " " +
           (period >= 10 ? store::TaxYearEndYear : store::TaxYearStartYear);
}

const std::string& PaddedMonthName(int period) {
    // A period outside 0 to 12 takes entry 0, which keeps the index inside the table.
    return store::MonthNames()[static_cast<std::size_t>(period >= 0 && period <= 12 ? period : 0)];
}

} // namespace views
