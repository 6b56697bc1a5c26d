#pragma once
// Contract alerts: the practice's alerts (in the practice settings) and each employee's (in the
// employee record, with the hepatitis, re-appraisal and next CPR course reminders). An alert is active
// once its date falls before the first day of next month, overdue ones included.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Dates.h"
#include "platform/Prompter.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"

namespace personnel {

// The first day of the month after today's, as a day serial.
int AlertCutOff(const common::Date& today);
// A trimmed, valid date strictly before the cut-off; blank and invalid dates are never active.
bool AlertDateActive(const std::string& date, int cutOff);

// The numbers (1..50, in order) of the active practice alerts; none without practice-manager access
// (−1) or with the show-at-login setting off.
std::vector<int> CollectActivePracticeAlerts(const store::PracticeSettings& practice,
                                             int practiceManagerAccess, const common::Date& today);

// EmployeeAlertKind: 1..5 own alerts, 6 hepatitis, 7..11 appraisal entry kind − 6, 12..21 CPR course
// entry kind − 11.
struct ActiveEmployeeAlert {
    int Employee = 0;
    int Kind = 0;
    bool operator==(const ActiveEmployeeAlert&) const = default;
};
// One employee's active alerts in kind order (none for a record not in use or a leaver).
std::vector<ActiveEmployeeAlert> ActiveAlertsOf(const store::EmployeeRecord& record, int employee,
                                                int cutOff);
// Every employee's, read from Employee.p07; the session's current employee is not touched.
std::vector<ActiveEmployeeAlert> CollectActiveEmployeeAlerts(const store::DataSet& data,
                                                             const store::PracticeSettings& practice,
                                                             int practiceManagerAccess,
                                                             const common::Date& today);
// The employees whose alerts can be adjusted: every record in use, leavers included, in number order.
struct AlertEmployee {
    int Number = 0;
    std::string Name;
};
std::vector<AlertEmployee> AlertEmployeeChoices(const store::DataSet& data);

// The latest valid next date among the used entries (later than 01/01/1990, ties to the lower entry):
// the entry number 1.., or 0.
int LatestNextDateEntry(const store::EmployeeRecord& record, bool cpr);

// The date and text an employee alert shows.
struct AlertLine {
    std::string Date;
    std::string Text;
};
AlertLine EmployeeAlertLine(const store::EmployeeRecord& record, int kind);

// ---- The alert entry dialogs ----

struct AlertBoxes {
    std::string LastDone, Next, Reason;
};
enum class AlertField { None, LastDone, Next, Reason };
struct AlertCheck {
    bool Accepted = false;
    AlertField Focus = AlertField::None;
    AlertBoxes Cleaned; // trimmed dates, the reason without line breaks
};
// The OK checks in order, each refusal with its message. fromWarningScreen adds the employee
// warning screen's note to the missing-text message.
AlertCheck CheckAlertEntry(const AlertBoxes& boxes, bool employeeFromWarningScreen,
                           platform::Prompter& prompter);

// The alert lists' question before changes are lost (the practice's list or the employee's; Yes and No,
// No the default): true on Yes.
bool AskToLoseAlertChanges(bool employee, platform::Prompter& prompter);
// The alert dialog's Cancel or Escape: asks the list's question when the boxes (trimmed) differ from what
// the dialog opened with; false on No.
bool ConfirmAlertEntryCancel(bool employee, const AlertBoxes& opened, const AlertBoxes& boxes,
                             platform::Prompter& prompter);

// Stores a checked alert into a practice alert or an employee alert entry (marker set).
void StoreAlert(store::PracticeAlert& alert, const AlertBoxes& cleaned);
void StoreAlert(store::EmployeeAlert& alert, const AlertBoxes& cleaned);

// Employee alert entries in use from the first up to the first free one.
int CountEmployeeAlerts(const store::EmployeeRecord& record);
// Deletes an employee alert: the later ones move up and the freed entry is blanked.
void DeleteEmployeeAlert(store::EmployeeRecord& record, int entry);
// Deletes a practice alert: the later ones move up, the freed entry is blanked and the count stays
// the number of alerts in use.
void DeletePracticeAlert(store::PracticeSettings& practice, int entry);

// ---- The warning screens' commands ----

// Blanks the date an active employee alert tested (own alert, hepatitis reminder, next appraisal or
// next CPR course).
void RemoveEmployeeAlertDate(store::EmployeeRecord& record, int kind);
// Deletes an employee's own alert after the question; the profile's reminders (kinds 6..21) are
// refused with their message. True when deleted.
bool DeleteEmployeeAlertAsked(store::EmployeeRecord& record, int kind, platform::Prompter& prompter);
// The change command of a profile reminder that cannot be changed here (kinds 7..21): false after its
// message.
bool EmployeeAlertChangeable(int kind, platform::Prompter& prompter);
// Deletes a practice alert after the question. True when deleted.
bool DeletePracticeAlertAsked(store::PracticeSettings& practice, int alert, platform::Prompter& prompter);

// The stored practice settings read afresh, changed by `change` and saved, so that nothing else of them is
// rewritten: what was saved, or nothing after an "Error" saying why they could not be (nothing changed).
std::optional<store::PracticeSettings>
SaveStoredPracticeSettings(const store::DataSet& data,
                           const std::function<void(store::PracticeSettings&)>& change,
                           platform::Prompter& prompter);

} // namespace personnel
