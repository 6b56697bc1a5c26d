#pragma once
// The year's records as the monthly printouts read them, held in memory: the printouts work out the SSP
// recovered of each month for the document alone and never write a record back.
#include <string>
#include <vector>

#include "common/PrintPrimitives.h"
#include "printing/YearEndFigures.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace printing {

inline constexpr int MaxEmployees = 120;

struct PayrollYear {
    store::PracticeSettings Practice;
    store::TaxParameters Tax;
    // Index 0 = employee 1.
    std::vector<store::EmployeeRecord> Employees;
    // Tax months 1..12 at index 0..11, each 120 records with their month totals.
    std::vector<std::vector<store::MonthlyRecord>> Months;
    std::vector<std::vector<store::MonthSummary>> Summaries;
    // The totals written for periods 0..12 (index = period), as stored, without walking back.
    std::vector<std::vector<store::TotalsRecord>> Totals;

    PayrollYear();

    const store::EmployeeRecord& Employee(int employee) const;
    const store::MonthlyRecord& Monthly(int employee, int period) const;
    const store::MonthSummary& Summary(int employee, int period) const;
    const store::TotalsRecord& TotalsOf(int employee, int period) const;
    // The latest totals in use at or before the period, blank when none.
    store::TotalsRecord LatestTotals(int employee, int period) const;
    // In use and not a partner: the employees the printouts list and count.
    bool Listed(int employee) const;
    int ListedCount() const;

    // Puts a month's record with its month totals (tests and the reader).
    void PutMonthly(int employee, int period, const store::MonthlyRecord& m);
};

// Works out each month's SSP recovered into Monthly.p07, then reads the data set's employees, monthly and
// totals records.
PayrollYear ReadPayrollYear(const store::DataSet& data, const store::PracticeSettings& practice,
                            const store::TaxParameters& tax);

// The pieces of text the monthly printouts share.
std::string MonthName(int period);      // trimmed, "April"
std::string CalendarYearOf(int period); // "2007" for months 1..9, else "2008"
std::string LetterOf(int index);        // the NI letter of a 1-based index, "?" outside 1..11

} // namespace printing
