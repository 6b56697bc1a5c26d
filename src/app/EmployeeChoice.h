#pragma once
// The list of the choose-employee dialog and what choosing an employee reads.
#include <string>
#include <vector>

#include "store/DataSet.h"
#include "store/Records.h"

namespace app {

struct EmployeeListEntry {
    int EmployeeNumber = 0;
    std::string Text; // full name, in brackets for a leaver (Windows-1252)
};

// Every employee slot in use, leavers included, in record order.
std::vector<EmployeeListEntry> BuildEmployeeList(const store::DataSet& data);

// Blanks put in front of an entry so the names sit centred in the list: (2655 − width) / 120, at least 1.
int LeadingBlanksFor(int textWidthTwips);

// The employee's payacc.dat entry (record employee + 7); blank unless marked defined (Chr(100)).
store::AccountsLinkRecord ReadEmployeeAccountsLink(const store::DataSet& data, int employee);

inline constexpr const char* LeaverWarningTitle = "WARNING";
std::string LeaverWarningText(const std::string& fullName);
inline constexpr const char* NoEmployeeChosenTitle = "No employee";
std::string NoEmployeeChosenText();

} // namespace app
