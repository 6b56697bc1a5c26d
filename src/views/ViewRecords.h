#pragma once
// What the on-screen views share: the employees they list, a month's own totals record, and the way
// they show amounts and months.
#include <optional>
#include <string>
#include <vector>

#include "store/DataSet.h"
#include "store/Records.h"

namespace views {

// A message a view gives instead of opening or changing (warning icon).
struct ViewMessage {
    std::string Title;
    std::string Text;
};

// The employees the views list: records in use that are not partners, in slot order, leavers included.
std::vector<int> ListedEmployees(const store::DataSet& data);

// The totals record written for exactly this month (no walk back to an earlier month); blank when none.
store::TotalsRecord TotalsOfMonth(const store::DataSet& data, int employee, int period);

// The twelve months of Monthly.p07, each as 120 records (index 0 = employee 1).
std::vector<std::vector<store::MonthlyRecord>> ReadYearOfMonthlyRecords(const store::DataSet& data);

// "####0.00", or blank when the amount is zero at two decimals (a blank cell).
std::string AmountOrBlank(double amount);

// The month's trimmed name and its calendar year: "May 2007".
std::string MonthAndYear(int period);

// The month's name as the month lists hold it (12 characters, blank-padded).
const std::string& PaddedMonthName(int period);

} // namespace views
