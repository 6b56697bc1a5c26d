/*
 * Works out which practice and employee alerts are due, and checks, stores, deletes and blanks
 * them for the alert screens. One cut-off from AlertCutOff is passed to AlertDateActive for every
 * date tested, so a whole run judges all alerts against the same day. An employee alert travels as
 * a kind number: ActiveAlertsOf makes it, and EmployeeAlertLine, RemoveEmployeeAlertDate and the
 * delete and change commands turn it back into an array entry, so their ranges must stay in step.
 * Entry boxes go through CheckAlertEntry before StoreAlert. The editing functions change the
 * record or settings in memory; only SaveStoredPracticeSettings writes to the data set.
 */
#include "personnel/ContractAlerts.h"

#include <algorithm>

#include "common/DateText.h"
#include "common/Validation.h"

namespace personnel {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using store::EmployeeRecord;
using store::Trim;

// In December the month becomes 13, so the date is rebuilt as 1 January of the next year:
// 15/12/2024 gives {1, 13, 2024} and then 01/01/2025. From 10/03/2024 it is simply 01/04/2024.
int AlertCutOff(const common::Date& today) {
    common::Date first{1, today.Month + 1, today.Year};
    if (first.Month > 12) first = {1, 1, today.Year + 1};
    return common::DateSerial(first);
}

// Only the upper end is tested, so an overdue date stays active until it is changed or blanked.
// With a cut-off of 01/04/2024, 31/03/2024 is active and 01/04/2024 is not.
bool AlertDateActive(const std::string& date, int cutOff) {
    const auto serial = common::SerialOf(Trim(date));
    return serial && *serial < cutOff;
}

std::vector<int> CollectActivePracticeAlerts(const store::PracticeSettings& practice, int access,
                                             const common::Date& today) {
    std::vector<int> active;
    if (access != -1 || practice.ShowPracticeAlertsAtLogin == 0) return active;
    const int cutOff = AlertCutOff(today);
    for (int n = 1; n <= 50; ++n) {
        const auto& a = practice.PracticeAlerts[static_cast<std::size_t>(n)];
        // A blank reason marks an unused slot. It is skipped rather than ending the loop, so a gap
        // would not hide the alerts after it. The alert number is also the array index here, so
        // slot 0 is not looked at.
        if (Trim(a.Reason).empty()) continue;
        if (AlertDateActive(a.NextAlertDate, cutOff)) active.push_back(n);
    }
    return active;
}

// Scans the 10 CPR courses or the 5 appraisals and keeps the latest next date, whatever order the
// entries were made in. Used entries dated 01/05/2024, 01/05/2026 and 01/05/2025 give 2. The
// result counts from 1, so callers subtract 1 to index the array and must first rule out 0.
int LatestNextDateEntry(const EmployeeRecord& r, bool cpr) {
    int best = 0;
    int bestSerial = common::DateSerial({1, 1, 1990});
    const int entries = cpr ? 10 : 5;
    for (int e = 1; e <= entries; ++e) {
        const auto i = static_cast<std::size_t>(e - 1);
        const bool used = cpr ? store::InUse(r.CPRCourses[i].InUse) : store::InUse(r.Appraisals[i].InUse);
        if (!used) continue;
        const auto serial = common::SerialOf(cpr ? r.CPRCourses[i].NextCourseDate.Trimmed()
                                                 : r.Appraisals[i].NextAppraisalDate.Trimmed());
        if (serial && *serial > bestSerial) {
            best = e;
            bestSerial = *serial;
        }
    }
    return best;
}

// The checks run in kind order, which gives the result its order without a sort. A leaving date
// that is not blank silences every alert, even if that date is still to come.
std::vector<ActiveEmployeeAlert> ActiveAlertsOf(const EmployeeRecord& r, int employee, int cutOff) {
    std::vector<ActiveEmployeeAlert> active;
    if (!store::InUse(r.InUse) || !r.LeavingDate.IsBlank()) return active;
    // Each own alert is tested by its own marker and date, so several of kinds 1 to 5 can be
    // active together, unlike the appraisals and CPR courses below, which give at most one each.
    for (int k = 1; k <= 5; ++k) {
        const auto& a = r.EmployeeAlerts[static_cast<std::size_t>(k - 1)];
        if (store::InUse(a.InUse) && AlertDateActive(a.NextAlertDate.Str(), cutOff))
            active.push_back({employee, k});
    }
    if (r.HepatitisMonitored == 1 && AlertDateActive(r.HepatitisReminderDate.Str(), cutOff))
        active.push_back({employee, 6});
    // Only the appraisal with the latest next date is tested, since it supersedes the earlier
    // ones. With next dates 01/03/2024 and 01/03/2026 and today in June 2024, entry 2 is chosen
    // and is not yet due, so the overdue entry 1 raises nothing. Entry 3 would become kind 9.
    if (const int a = LatestNextDateEntry(r, false);
        a > 0 &&
        AlertDateActive(r.Appraisals[static_cast<std::size_t>(a - 1)].NextAppraisalDate.Str(), cutOff))
        active.push_back({employee, 6 + a});
    // The same rule as for appraisals, but only for an employee whose CPR is monitored. Course
    // entry 1 becomes kind 12 and entry 10 becomes kind 21.
    if (r.CPRMonitored == 1)
        if (const int c = LatestNextDateEntry(r, true);
            c > 0 &&
            AlertDateActive(r.CPRCourses[static_cast<std::size_t>(c - 1)].NextCourseDate.Str(), cutOff))
            active.push_back({employee, 11 + c});
    return active;
}

std::vector<ActiveEmployeeAlert> CollectActiveEmployeeAlerts(const store::DataSet& data,
                                                             const store::PracticeSettings& practice,
                                                             int access, const common::Date& today) {
    std::vector<ActiveEmployeeAlert> active;
    if (access != -1 || practice.ShowEmployeeAlertsAtLogin == 0) return active;
    const int cutOff = AlertCutOff(today);
    // The file is opened once and the same handle serves every record read in the loop.
    store::RecordFile file = data.OpenEmployeeFile();
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto more = ActiveAlertsOf(data.ReadEmployeeRecord(file, n), n, cutOff);
        active.insert(active.end(), more.begin(), more.end());
    }
    return active;
}

std::vector<AlertEmployee> AlertEmployeeChoices(const store::DataSet& data) {
    std::vector<AlertEmployee> choices;
    store::RecordFile file = data.OpenEmployeeFile();
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto r = data.ReadEmployeeRecord(file, n);
        if (store::InUse(r.InUse)) choices.push_back({n, store::EmployeeFullName(r)});
    }
    return choices;
}

// Reverses the numbering of ActiveAlertsOf: kind 9 reads appraisal index 2, which is entry 3.
// Neither the markers nor the dates are tested again, and a kind outside 1 to 21 gives an empty
// line.
AlertLine EmployeeAlertLine(const EmployeeRecord& r, int kind) {
    if (kind >= 1 && kind <= 5) {
        const auto& a = r.EmployeeAlerts[static_cast<std::size_t>(kind - 1)];
        return {a.NextAlertDate.Trimmed(), a.Text.Trimmed()};
    }
    if (kind == 6) return {r.HepatitisReminderDate.Trimmed(), "Hepatitis status needs reassessment."};
    if (kind >= 7 && kind <= 11)
        return {r.Appraisals[static_cast<std::size_t>(kind - 7)].NextAppraisalDate.Trimmed(),
                "Date for re-appraisal."};
    if (kind >= 12 && kind <= 21)
        return {r.CPRCourses[static_cast<std::size_t>(kind - 12)].NextCourseDate.Trimmed(),
                "Date for next CPR training."};
    return {};
}

// ---- The alert entry dialogs ----

bool AskToLoseAlertChanges(bool employee, platform::Prompter& p) {
    if (employee)
        return p.Ask("You may lose some changes",
                     "The program has spotted that you may have made some changes to this employee's list of "
                     "alerts.\n\nIf you CANCEL at this point these changes will be lost.\n\nAre you happy to "
                     "CANCEL and lose these changes?\n\nClick on YES to lose the changes, or click on NO and "
                     "use the OK button to save the changes.",
                     Icon::Information, Buttons::YesNo, Answer::No) == Answer::Yes;
    return p.Ask("Practice alerts have been changed.",
                 "You have opted to quit this screen but you have changed some practice alerts.\n\nIf you "
                 "continue then the changes will be lost.\n\nAre you happy to reject the changes?\n\nClick "
                 "on YES to lose the changes, or click on NO and then use the OK button to save the changes.",
                 Icon::Information, Buttons::YesNo, Answer::No) == Answer::Yes;
}

bool ConfirmAlertEntryCancel(bool employee, const AlertBoxes& opened, const AlertBoxes& boxes,
                             platform::Prompter& p) {
    // Both sides are trimmed, so blanks added at either end of a box do not count as a change.
    const bool changed = Trim(opened.LastDone) != Trim(boxes.LastDone) ||
                         Trim(opened.Next) != Trim(boxes.Next) || Trim(opened.Reason) != Trim(boxes.Reason);
    // The question is put only when something changed; otherwise the dialog may close without a
    // prompt.
    return !changed || AskToLoseAlertChanges(employee, p);
}

// Stops at the first failure, so the user sees one refusal at a time. Accepted is set only at the
// very end, and callers must test it, because Cleaned is filled with the trimmed boxes even when
// the entry is refused.
AlertCheck CheckAlertEntry(const AlertBoxes& boxes, bool fromWarning, platform::Prompter& p) {
    const std::string Q = "\"";
    AlertCheck c;
    c.Cleaned = {Trim(boxes.LastDone), Trim(boxes.Next), Trim(boxes.Reason)};
    auto refuse = [&](AlertField f) {
        c.Focus = f;
        return c;
    };
    if (c.Cleaned.Reason.empty()) {
        std::string text =
            "You have failed to add any text to describe this alert.\n\nThere must be some text in the " + Q +
            "Reason for the Alert" + Q + " box to create an alert.";
        if (fromWarning)
            text += "\n\nIf you want to delete the employee alert completely you must do this in the "
                    "Personal Profiles "
                    "screen.";
        p.Tell("Missing text.", text, Icon::Warning);
        return refuse(AlertField::Reason);
    }
    // A missing alert date is allowed, but only after a Yes. Any other answer sends the user back
    // to that box.
    if (c.Cleaned.Next.empty() &&
        p.Ask("No alert date",
              "WARNING!\n\nYou have failed to enter a date for this Alert.\n\nThis means that the alert will "
              "never "
              "trigger an alert message.\n\nAre you happy to leave this alert without a date?",
              Icon::Information, Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return refuse(AlertField::Next);
    const auto formatError = [&](const char* date) { common::Tell(p, common::DateFormatMessage(date)); };
    const auto last = common::ParseDate(c.Cleaned.LastDone);
    // An empty box is not a format error; only text that is there and does not parse is refused.
    // From here on, an empty optional means that the box was left empty.
    if (!c.Cleaned.LastDone.empty() && !last) {
        formatError("first date");
        return refuse(AlertField::LastDone);
    }
    const auto next = common::ParseDate(c.Cleaned.Next);
    if (!c.Cleaned.Next.empty() && !next) {
        formatError("second date");
        return refuse(AlertField::Next);
    }
    // The order is checked only when both dates were given, and equal dates pass.
    if (last && next && common::DateSerial(*last) > common::DateSerial(*next)) {
        p.Tell("Error in dates",
               "The second date is before the first date.  The program will not accept these date "
               "settings.",
               Icon::Error);
        return refuse(AlertField::Next);
    }
    const std::pair<char, const char*> illegal[] = {
        {'"',
         "The program cannot accept text which contains quotes characters.  Please re-enter the text without "
         "using any quotes characters."},
        {',',
         "The program cannot accept text which contains a comma.  Please re-enter the text without using any "
         "commas."},
        {':',
         "The program cannot accept text which contains a colon.  Please re-enter the text without using any "
         "colons."}};
    // The table order decides which message appears: a reason with both a comma and a colon
    // reports the comma. Focus stays None for these refusals.
    for (const auto& [ch, text] : illegal)
        if (c.Cleaned.Reason.find(ch) != std::string::npos) {
            p.Tell("Illegal character", text, Icon::Error);
            return c;
        }
    std::erase(c.Cleaned.Reason, '\r');
    std::erase(c.Cleaned.Reason, '\n');
    // The accepted dates are rewritten by FormatDate, so what reaches StoreAlert is in one form
    // however it was typed.
    if (last) c.Cleaned.LastDone = common::FormatDate(*last);
    if (next) c.Cleaned.Next = common::FormatDate(*next);
    c.Accepted = true;
    return c;
}

// Passing the text through FixedText holds the dates to a width of 10 and the reason to 100.
// AlertDateActive trims a date before reading it, so padding would not stop an alert.
void StoreAlert(store::PracticeAlert& a, const AlertBoxes& b) {
    a.LastDoneDate = store::FixedText<10>(b.LastDone).Str();
    a.NextAlertDate = store::FixedText<10>(b.Next).Str();
    a.Reason = store::FixedText<100>(b.Reason).Trimmed();
}

// The marker has to be set along with the text: ActiveAlertsOf skips an unmarked entry, and
// CountEmployeeAlerts stops at it.
void StoreAlert(store::EmployeeAlert& a, const AlertBoxes& b) {
    store::SetInUse(a.InUse, true);
    a.LastPerformed.Set(b.LastDone);
    a.NextAlertDate.Set(b.Next);
    a.Text.Set(b.Reason);
}

// Relies on the used entries standing together at the front, which DeleteEmployeeAlert preserves
// by closing the gap.
int CountEmployeeAlerts(const EmployeeRecord& r) {
    int n = 0;
    while (n < 5 && store::InUse(r.EmployeeAlerts[static_cast<std::size_t>(n)].InUse))
        ++n;
    return n;
}

// Entries count from 1 and the array from 0, so slot i - 1 takes the contents of slot i. With 4
// alerts and entry 2, entries 3 and 4 move to 2 and 3, and the old fourth slot is freed. An entry
// outside the used range changes nothing.
void DeleteEmployeeAlert(EmployeeRecord& r, int entry) {
    const int count = CountEmployeeAlerts(r);
    if (entry < 1 || entry > count) return;
    for (int i = entry; i < count; ++i)
        r.EmployeeAlerts[static_cast<std::size_t>(i - 1)] = r.EmployeeAlerts[static_cast<std::size_t>(i)];
    auto& freed = r.EmployeeAlerts[static_cast<std::size_t>(count - 1)];
    freed = {};
    store::SetInUse(freed.InUse, false);
}

// Here the entry number is the array index, unlike in the employee's list. The used alerts are
// counted up to the first blank reason, so the stored count is not relied on.
void DeletePracticeAlert(store::PracticeSettings& s, int entry) {
    int count = 0;
    while (count < 50 && !Trim(s.PracticeAlerts[static_cast<std::size_t>(count + 1)].Reason).empty())
        ++count;
    if (entry >= 1 && entry <= count) {
        for (int i = entry; i < count; ++i)
            s.PracticeAlerts[static_cast<std::size_t>(i)] = s.PracticeAlerts[static_cast<std::size_t>(i + 1)];
        s.PracticeAlerts[static_cast<std::size_t>(count)] = {};
        --count;
    }
    // Written even when the entry was out of range, which brings the stored count into line with
    // the slots.
    s.PracticeAlertCount = static_cast<std::int16_t>(count);
}

// ---- The warning screens' commands ----

void RemoveEmployeeAlertDate(EmployeeRecord& r, int kind) {
    // The ranges do not overlap, so at most one date is blanked, and the entry itself stays. Once
    // an appraisal or CPR date is gone, LatestNextDateEntry chooses among the dates that remain,
    // so a different entry may become the active one.
    if (kind >= 1 && kind <= 5) r.EmployeeAlerts[static_cast<std::size_t>(kind - 1)].NextAlertDate.Blank();
    if (kind == 6) r.HepatitisReminderDate.Blank();
    if (kind >= 7 && kind <= 11) r.Appraisals[static_cast<std::size_t>(kind - 7)].NextAppraisalDate.Blank();
    if (kind >= 12 && kind <= 21) r.CPRCourses[static_cast<std::size_t>(kind - 12)].NextCourseDate.Blank();
}

namespace {
const std::string AppraisalAbout =
    "This alert is about the employee's re-appraisal.  The appraisal details are held in "
    "the employee's personal profile.";
const std::string CPRAbout =
    "This alert is about the employee's CPR retraining.  The CPR training details are held "
    "in the employee's personal profile.";
std::string Elsewhere(const std::string& verb, const std::string& what) {
    return "It is not possible to " + verb + " the " + what +
           " details from this screen.  You will have to enter the employee's file, go to the Personal "
           "Profile "
           "section and adjust the " +
           what + " details.";
}
} // namespace

bool EmployeeAlertChangeable(int kind, platform::Prompter& p) {
    // The hepatitis reminder passes here along with the employee's own alerts, although
    // DeleteEmployeeAlertAsked refuses to delete it.
    if (kind <= 6) return true;
    const bool appraisal = kind <= 11;
    p.Tell("Not possible here.",
           common::Paragraphs({appraisal ? AppraisalAbout : CPRAbout,
                               Elsewhere("change", appraisal ? "appraisal" : "CPR training")}),
           Icon::Information);
    return false;
}

bool DeleteEmployeeAlertAsked(EmployeeRecord& r, int kind, platform::Prompter& p) {
    if (kind == 6) {
        p.Tell("Not possible here.",
               common::Paragraphs(
                   {"This alert is about re-assessing the employee's hepatitis status.  The hepatitis "
                    "details are held in the employee's personal profile.",
                    Elsewhere("delete", "hepatitis")}),
               Icon::Information);
        return false;
    }
    if (kind > 6) {
        const bool appraisal = kind <= 11;
        p.Tell("Not possible here.",
               common::Paragraphs({appraisal ? AppraisalAbout : CPRAbout,
                                   Elsewhere("delete", appraisal ? "appraisal" : "CPR training")}),
               Icon::Information);
        return false;
    }
    const std::string name = store::EmployeeFullName(r);
    if (p.Ask("Are you sure?",
              common::Paragraphs(
                  {"You have opted to delete this Employee Alert.",
                   "This will completely remove this alert from " + name + "'s list of Alerts.",
                   "If you want to retain the alert on " + name +
                       "'s list but simply make it inactive by changing or deleting the date you "
                       "should take the option to change or remove the alert date.",
                   "Do you still want to completely remove the alert from " + name + "'s alert list?"}),
              Icon::Information, Buttons::YesNo, Answer::No) != Answer::Yes)
        return false;
    // Kinds 1 to 5 equal the entry numbers, so the kind is passed on unchanged. Later alerts then
    // move down by one: after kind 2 is deleted, the old kind 3 is kind 2, and a list of active
    // alerts collected earlier no longer matches the record.
    DeleteEmployeeAlert(r, kind);
    return true;
}

bool DeletePracticeAlertAsked(store::PracticeSettings& s, int alert, platform::Prompter& p) {
    if (p.Ask("Are you sure?",
              common::Paragraphs(
                  {"You have opted to delete this Practice Alert.",
                   "This will completely remove the alert from the list of Practice Alerts.",
                   "If you want to retain the alert on the practice list but simply remove it from the list "
                   "of active "
                   "alerts that appear this month you should take the option to change or remove the alert "
                   "date.",
                   "Do you still want to completely remove the alert from the list of Practice Alerts?"}),
              Icon::Information, Buttons::YesNo, Answer::No) != Answer::Yes)
        return false;
    // Later alerts take the number before theirs, so numbers collected before this call must be
    // gathered again.
    DeletePracticeAlert(s, alert);
    return true;
}

std::optional<store::PracticeSettings>
SaveStoredPracticeSettings(const store::DataSet& data,
                           const std::function<void(store::PracticeSettings&)>& change,
                           platform::Prompter& prompter) {
    try {
        // The change is applied to a fresh copy, not to settings the caller already holds, so the
        // caller should go on with the returned copy. An exception from the read, the change or
        // the write ends in the same message and an empty result.
        store::PracticeSettings stored = store::ReadPracticeSettings(data).Settings;
        change(stored);
        store::WritePracticeSettings(data, stored);
        return stored;
    } catch (const std::exception& e) {
        prompter.Tell("Error", std::string("The settings could not be saved: ") + e.what(), Icon::Error);
        return std::nullopt;
    }
}

} // namespace personnel
