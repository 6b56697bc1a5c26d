#include "app/EmployeeChoice.h"

#include "platform/FileSystem.h"
#include "store/RecordFile.h"

namespace app {

std::vector<EmployeeListEntry> BuildEmployeeList(const store::DataSet& data) {
    std::vector<EmployeeListEntry> list;
    store::RecordFile f = data.OpenEmployeeFile();
    const int stored = f.RecordCount();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const int number = store::EmployeeRecordNumber(e);
        if (number > stored) break;
        const auto r = f.Read<store::EmployeeRecord>(number);
        if (!store::InUse(r.InUse)) continue;
        std::string text = store::EmployeeFullName(r);
        if (!r.LeavingDate.IsBlank()) text = "(" + text + ")";
        list.push_back({e, text});
    }
    return list;
}

int LeadingBlanksFor(int textWidthTwips) {
    const int n = (2655 - textWidthTwips) / 120;
    return n <= 0 ? 1 : n;
}

store::AccountsLinkRecord ReadEmployeeAccountsLink(const store::DataSet& data, int employee) {
    if (!data.Has("PayAcc.dat")) return store::BlankAccountsLink();
    store::RecordFile f = data.Records("PayAcc.dat", store::AccountsLinkRecordLength);
    auto link = f.Read<store::AccountsLinkRecord>(employee + 7);
    if (link.InUse[0] != static_cast<char>(100)) return store::BlankAccountsLink();
    return link;
}

std::string LeaverWarningText(const std::string& fullName) {
    return fullName + " has been given a leaving date.\n\nUnder normal circumstances there should be no "
                      "reason for changing "
                      "the details of an employee who has left.  Such an employee will be held by the "
                      "computer until the "
                      "end-of-year and then will be deleted.\n\nIn special circumstances the operator may "
                      "wish to change "
                      "some details of an employee who has left.  In this case press the <OK> button below "
                      "to access this "
                      "employee, otherwise press <CANCEL> to leave this employee unchanged.";
}

std::string NoEmployeeChosenText() {
    return "You have failed to choose an employee from the employee list.  Click on the arrow to the right "
           "of the "
           "employee combo-box to show the employees.  Click on an employee name to choose the employee.";
}

} // namespace app
