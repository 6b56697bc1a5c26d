/*
 * Loads a year's employee, monthly and totals records into memory, where printing code looks them
 * up by employee and period. ReadPayrollYear builds and fills the object, and the lookups then
 * work without touching the files. Employees count from 1 and months from 1 to 12, while totals
 * also have a period 0.
 */
#include "printing/PayrollYear.h"

#include "payrun/PayElements.h"
#include "payrun/SSPRecovery.h"
#include "store/RecordFile.h"
#include "store/Tables.h"

namespace printing {

namespace {
// Employee 1 is in slot 0. An employee number of 0 turns into a huge index, which the at() calls
// in the lookups reject with an exception.
std::size_t Slot(int employee) {
    return static_cast<std::size_t>(employee - 1);
}
} // namespace

// Every slot starts as a blank record, so a lookup for an unused employee or month finds something
// valid. Totals has 13 lists because period 0 has its own.
PayrollYear::PayrollYear()
    : Employees(MaxEmployees),
      Months(12, std::vector<store::MonthlyRecord>(MaxEmployees, store::BlankMonthly())),
      Summaries(12, std::vector<store::MonthSummary>(MaxEmployees)),
      Totals(13, std::vector<store::TotalsRecord>(MaxEmployees, store::BlankTotals())) {
    for (auto& e : Employees)
        store::ClearEmployeeRecord(e);
}

const store::EmployeeRecord& PayrollYear::Employee(int employee) const {
    return Employees.at(Slot(employee));
}

const store::MonthlyRecord& PayrollYear::Monthly(int employee, int period) const {
    return Months.at(static_cast<std::size_t>(period - 1)).at(Slot(employee));
}

const store::MonthSummary& PayrollYear::Summary(int employee, int period) const {
    return Summaries.at(static_cast<std::size_t>(period - 1)).at(Slot(employee));
}

const store::TotalsRecord& PayrollYear::TotalsOf(int employee, int period) const {
    return Totals.at(static_cast<std::size_t>(period)).at(Slot(employee));
}

// Walks back to the newest period in use. If the last totals are for month 7, asking for month 12
// returns month 7; with none at all the result is a blank record.
store::TotalsRecord PayrollYear::LatestTotals(int employee, int period) const {
    for (int p = period; p >= 0; --p)
        if (store::InUse(TotalsOf(employee, p).InUse)) return TotalsOf(employee, p);
    return store::BlankTotals();
}

bool PayrollYear::Listed(int employee) const {
    const auto& e = Employee(employee);
    return store::InUse(e.InUse) && e.EmployeeType != payrun::PartnerCategory;
}

int PayrollYear::ListedCount() const {
    int n = 0;
    for (int e = 1; e <= MaxEmployees; ++e)
        n += Listed(e) ? 1 : 0;
    return n;
}

// Replaces the month and its summary together so that they cannot disagree; a month not in use
// gets an empty summary.
void PayrollYear::PutMonthly(int employee, int period, const store::MonthlyRecord& m) {
    Months.at(static_cast<std::size_t>(period - 1)).at(Slot(employee)) = m;
    Summaries.at(static_cast<std::size_t>(period - 1)).at(Slot(employee)) =
        store::InUse(m.InUse) ? store::SummariseMonth(m, {}) : store::MonthSummary{};
}

PayrollYear ReadPayrollYear(const store::DataSet& data, const store::PracticeSettings& practice,
                            const store::TaxParameters& tax) {
    PayrollYear year;
    year.Practice = practice;
    year.Tax = tax;
    // Every printout of a month first brings the SSP recovered in Monthly.p07 up to date.
    for (int p = 1; p <= 12; ++p)
        payrun::ApportionSSPRecovery(data, p, tax.SSPRecoveryPercent);
    store::RecordFile employees = data.OpenEmployeeFile();
    for (int e = 1; e <= MaxEmployees; ++e)
        year.Employees[Slot(e)] = data.ReadEmployeeRecord(employees, e);
    // Opened after the SSP apportionment above, so that the months read hold the updated amounts.
    store::RecordFile monthly = data.OpenMonthlyFile();
    for (int p = 1; p <= 12; ++p)
        for (int e = 1; e <= MaxEmployees; ++e) {
            auto& summary = year.Summaries[static_cast<std::size_t>(p - 1)][Slot(e)];
            year.Months[static_cast<std::size_t>(p - 1)][Slot(e)] =
                data.ReadMonthlyRecord(monthly, e, p, &summary);
        }
    store::RecordFile totals = data.Records("Totals.p07", store::TotalsRecordLength);
    for (int p = 0; p <= 12; ++p)
        for (int e = 1; e <= MaxEmployees; ++e) {
            const auto t = totals.Read<store::TotalsRecord>(store::TotalsRecordNumber(e, p));
            // Unused records are skipped, which leaves the constructor's blank for LatestTotals to
            // pass over.
            if (store::InUse(t.InUse)) year.Totals[static_cast<std::size_t>(p)][Slot(e)] = t;
        }
    return year;
}

std::string MonthName(int period) {
    return store::Trim(store::MonthNames()[static_cast<std::size_t>(period)]);
}

// Month 1 is April, so month 9 is December and month 10 is January of the next calendar year.
std::string CalendarYearOf(int period) {
    return period <= 9 ? store::TaxYearStartYear : store::TaxYearEndYear;
}

// The index counts from 1, so 1 gives the first letter; 0 or 12 gives a question mark instead of
// reading outside the table.
std::string LetterOf(int index) {
    return index >= 1 && index <= 11 ? std::string(1, store::NITableLetters[index - 1]) : "?";
}

} // namespace printing
