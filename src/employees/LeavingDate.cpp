/*
 * Checks an employee's leaving date against the payslips already calculated, words the messages
 * and stores the date. SaveLeavingDate parses the box, then asks PayslipMonthsAfterLeavingDate,
 * which narrows the calendar answer of TaxMonthsAfterLeavingDate to the months whose record is in
 * use. The employee record is written only when no such month is left. LeavingDateCancelQuestion
 * only compares the box with the record and returns a message; showing it is up to the caller.
 */
#include "employees/LeavingDate.h"

#include "common/DateText.h"
#include "store/Tables.h"

namespace employees {

using platform::Icon;

std::vector<int> TaxMonthsAfterLeavingDate(const common::Date& leaving) {
    const int serial = common::DateSerial(leaving);
    // No tax month of the year follows a date from 1 April 2008 on. This bound and the one below
    // enclose a single year, so they have to change together.
    if (serial >= common::DateSerial({1, 4, 2008})) return {};
    // Before the tax year every payslip of the year lies after the date, not only those after its
    // calendar month.
    int month = 0;
    // Turns the calendar month into the tax month: June gives 6 - 3 = 3, so months 4 to 12 (July
    // to March) follow; January gives 1 + 9 = 10, leaving 11 and 12. The leaving month itself is
    // not listed, so its own payslip does not block the date.
    if (serial >= common::DateSerial({1, 4, 2007}))
        month = leaving.Month >= 4 ? leaving.Month - 3 : leaving.Month + 9;
    std::vector<int> months;
    for (int p = month + 1; p <= 12; ++p)
        months.push_back(p);
    return months;
}

std::vector<int> PayslipMonthsAfterLeavingDate(const store::DataSet& data, int employee,
                                               const std::string& leavingDate) {
    // Text that is no date gives the same empty list as a date without later payslips, so a caller
    // has to check the date itself first, as SaveLeavingDate does.
    const auto date = common::ParseDate(leavingDate);
    if (!date) return {};
    std::vector<int> found;
    auto file = data.OpenMonthlyFile();
    for (int p : TaxMonthsAfterLeavingDate(*date))
        if (store::InUse(data.ReadMonthlyRecord(file, employee, p).InUse)) found.push_back(p);
    return found;
}

std::string JoinMonthNames(const std::vector<int>& taxMonths) {
    std::string out;
    for (std::size_t i = 0; i < taxMonths.size(); ++i) {
        // The last name is joined by "and", the ones between by a comma: for three names, i = 1
        // adds the comma and i = 2 the "and".
        if (i > 0) out += i + 1 == taxMonths.size() ? " and " : ", ";
        // The tax month is the index as it stands, so entry 1 of the table has to be April.
        out += store::Trim(store::MonthNames()[static_cast<std::size_t>(taxMonths[i])]);
    }
    return out;
}

SubScreenMessage NoEmployeeSelectedMessage() {
    return {"No employee selected", "You have failed to select an employee for a leaving date."};
}

SubScreenMessage PayslipsAfterLeavingMessage(const std::string& leavingDate,
                                             const std::vector<int>& taxMonths) {
    const std::string dateLine = "The leaving date entered is " + leavingDate + ".";
    // An empty list would fall through to the plural wording with a gap where the months belong;
    // SaveLeavingDate calls this only with at least one month.
    if (taxMonths.size() == 1)
        return {
            "Payslip in tax period after the leaving date.",
            common::Paragraphs(
                {"The program has spotted that the employee has a payslip after this leaving date.", dateLine,
                 "The program has spotted that a payslip has already been calculated for the " +
                     JoinMonthNames(taxMonths) + " tax period.",
                 "This payslip must have slipped through before you entered the leaving date.",
                 "It must be removed otherwise the P45 and end of year data will be wrong.",
                 "You will find details on how to remove the payslip in the HELP screen."}),
            Icon::Error};
    return {"Payslips in tax periods after the leaving date.",
            common::Paragraphs(
                {"The program has spotted that the employee has payslips after this leaving date.", dateLine,
                 "The program has spotted that payslips have already been calculated for the " +
                     JoinMonthNames(taxMonths) + " tax periods.",
                 "These payslip must have been processed before you entered the leaving date.",
                 "They must be removed otherwise the P45 and end of year data will be wrong.",
                 "You will find details on how to remove the payslips in the HELP screen."}),
            Icon::Error};
}

SubScreenMessage DeletedLeavingDateQuestion() {
    return {"CANCEl will lose the changes.",
            common::Paragraphs(
                {"WARNING!", "You seem to have deleted a leaving date and then clicked the CANCEL button.",
                 "If you continue the program will ignore this change - i.e. the employee will still have a "
                 "leaving date.",
                 "Do you want to continue?"})};
}

SubScreenMessage AddedLeavingDateQuestion() {
    return {"CANCEl will lose the leaving date.",
            common::Paragraphs(
                {"WARNING!", "You seem to have added a leaving date and then clicked the CANCEL button.",
                 "If you continue the program will ignore this change - i.e. the employee will not have a "
                 "leaving date.",
                 "Do you want to continue?"})};
}

LeavingDateResult SaveLeavingDate(const store::DataSet& data, int employee, store::EmployeeRecord& record,
                                  const std::string& boxText, platform::Prompter& prompter) {
    const std::string typed = store::Trim(boxText);
    if (typed.empty()) {
        record.LeavingDate.Blank();
    } else {
        const auto date = common::ParseDate(typed);
        if (!date) {
            // Returns before the record is touched, so it still holds the earlier date.
            common::Tell(prompter, common::DateFormatMessage());
            return LeavingDateResult::NotADate;
        }
        // Kept as typed; a text too long for the field is stored in its dd/mm/yyyy form instead of cut.
        record.LeavingDate.SetRight(typed.size() <= 10 ? typed : common::FormatDate(*date));
        const auto months = PayslipMonthsAfterLeavingDate(data, employee, typed);
        if (!months.empty()) {
            PayslipsAfterLeavingMessage(typed, months).Tell(prompter);
            return LeavingDateResult::PayslipsAfter;
        }
    }
    // Reached by a blank box, which needs no payslip check, or by a date that no payslip follows;
    // both refusals return earlier and leave the file as it was.
    data.WriteEmployeeRecord(employee, record);
    return LeavingDateResult::Written;
}

std::optional<SubScreenMessage> LeavingDateCancelQuestion(const store::EmployeeRecord& record,
                                                          const std::string& boxText) {
    const std::string typed = store::Trim(boxText);
    const std::string stored = record.LeavingDate.Trimmed();
    // Both sides are trimmed, so spaces around the same date do not count as a change.
    if (typed == stored) return std::nullopt;
    if (!stored.empty() && typed.empty()) return DeletedLeavingDateQuestion();
    if (stored.empty() && !typed.empty()) return AddedLeavingDateQuestion();
    // Both hold text here, one date in place of another; neither wording fits that, so no question
    // comes back.
    return std::nullopt;
}

} // namespace employees
