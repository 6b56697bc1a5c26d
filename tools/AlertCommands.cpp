// payroll-tool alerts: the contract alerts as the practice manager sees them, the alert dialog's OK
// and the warning screens' commands, headless.
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "AnsweringPrompter.h"
#include "ToolCommands.h"
#include "personnel/ContractAlerts.h"
#include "platform/TextEncoding.h"

namespace tools {

namespace {

// Thrown as the error text wherever the words or options do not fit, so a new verb or option has
// to be added here as well.
constexpr const char* AlertsUsage =
    "usage: alerts active [--today DD/MM/YYYY]\n"
    "       alerts add practice|employee [N] [--last D] [--next D] --text T [--answer yes|no]\n"
    "       alerts remove-date|delete practice ALERT|employee N KIND [--answer yes|no]";

// Turns a date that does not parse into an error, so callers can use the result without testing
// it.
common::Date DateOf(const std::string& text) {
    const auto d = common::ParseDate(text);
    if (!d) throw std::runtime_error("not a date: " + text);
    return *d;
}

// Lists the alerts active on the given day. The practice part comes from the settings object
// passed in and the employee part from the data set, so an employee's change shows only once its
// record has been written.
nlohmann::json ActiveJson(const store::DataSet& data, const store::PracticeSettings& practice,
                          const common::Date& today) {
    nlohmann::json practiceRows = nlohmann::json::array(), employeeRows = nlohmann::json::array();
    for (int n : personnel::CollectActivePracticeAlerts(practice, -1, today)) {
        // The collected number is the index into PracticeAlerts, and the same number is what
        // remove-date and delete take as ALERT.
        const auto& a = practice.PracticeAlerts[static_cast<std::size_t>(n)];
        practiceRows.push_back({{"alert", n},
                                {"last", store::Trim(a.LastDoneDate)},
                                {"next", store::Trim(a.NextAlertDate)},
                                {"reason", platform::Cp1252ToUtf8(store::Trim(a.Reason))}});
    }
    for (const auto& a : personnel::CollectActiveEmployeeAlerts(data, practice, -1, today)) {
        // The collected alert carries only what is needed to find it, so the record is read for
        // the name and for the date and text of that kind.
        const auto record = data.ReadEmployeeRecord(a.Employee);
        const auto line = personnel::EmployeeAlertLine(record, a.Kind);
        employeeRows.push_back({{"employee", a.Employee},
                                {"name", platform::Cp1252ToUtf8(store::EmployeeFullName(record))},
                                {"kind", a.Kind},
                                {"date", line.Date},
                                {"text", platform::Cp1252ToUtf8(line.Text)}});
    }
    return {{"practice", practiceRows}, {"employee", employeeRows}};
}

// Sorts the arguments into options and plain words, carries out the verb on copies of the practice
// settings or the employee record held in memory, and stores them only if something changed. The
// JSON then shows the messages and the alerts left active.
int RunAlerts(store::Session& session, const std::vector<std::string>& args) {
    std::vector<std::string> words;
    personnel::AlertBoxes boxes;
    bool yes = true;
    std::string today = Today();
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto& a = args[i];
        // An option that needs a value but comes last fails its own branch and falls through to
        // the "--" test, which gives the usage.
        const bool value = i + 1 < args.size();
        if (a == "--today" && value)
            today = args[++i];
        else if (a == "--last" && value)
            boxes.LastDone = args[++i];
        else if (a == "--next" && value)
            boxes.Next = args[++i];
        else if (a == "--text" && value)
            boxes.Reason = platform::Utf8ToCp1252(args[++i]);
        else if (a == "--answer" && value) {
            const std::string v = args[++i];
            if (v != "yes" && v != "no") throw std::runtime_error(AlertsUsage);
            yes = v == "yes";
        } else if (a.starts_with("--"))
            throw std::runtime_error(AlertsUsage);
        else
            words.push_back(a);
    }
    if (words.empty()) throw std::runtime_error(AlertsUsage);
    store::DataSet data = session.Data;
    auto practice = tools::ReadPractice(session);
    const common::Date day = DateOf(today);
    AnsweringPrompter prompter(yes);
    const std::string verb = words[0];
    // Handled before the target is examined, because this verb takes no practice or employee word.
    if (verb == "active" && words.size() == 1) {
        std::cout << ActiveJson(data, practice, day).dump(2) << "\n";
        return 0;
    }
    if (words.size() < 2) throw std::runtime_error(AlertsUsage);
    const bool forPractice = words[1] == "practice";
    if (!forPractice && words[1] != "employee") throw std::runtime_error(AlertsUsage);
    // A missing employee number becomes 0, which the range check on the next line turns into the
    // usage message.
    const int employee = forPractice ? 0 : (words.size() > 2 ? WholeArgument(words[2]) : 0);
    if (!forPractice && (employee < 1 || employee > store::MaxEmployees)) throw std::runtime_error(AlertsUsage);
    store::EmployeeRecord record;
    if (!forPractice) {
        record = data.ReadEmployeeRecord(employee);
        // A number within range can still belong to an empty record, so the in-use mark is tested
        // before an alert is added or removed.
        if (!store::InUse(record.InUse)) throw std::runtime_error("employee " + words[2] + " is not on file");
    }

    bool changed = false;
    if (verb == "add") {
        // The boxes go in as typed, and only the cleaned form from the check is stored. A refused
        // entry leaves changed false, so nothing is written.
        const personnel::AlertCheck check = personnel::CheckAlertEntry(boxes, false, prompter);
        if (check.Accepted) {
            if (forPractice) {
                int count = 0;
                // Practice alerts are counted from index 1, and the first one with a blank reason
                // ends the count. With 1 and 2 filled, count is 2, the new alert goes to index 3
                // and the stored count becomes 3. Testing count < 50 first keeps the loop from
                // looking past index 50.
                while (
                    count < 50 &&
                    !store::Trim(practice.PracticeAlerts[static_cast<std::size_t>(count + 1)].Reason).empty())
                    ++count;
                if (count >= 50) {
                    prompter.Tell("Too many entries.",
                                  "There are already 50 practice alerts.  This is the maximum number.",
                                  platform::Icon::Warning);
                } else {
                    personnel::StoreAlert(practice.PracticeAlerts[static_cast<std::size_t>(count + 1)],
                                          check.Cleaned);
                    practice.PracticeAlertCount = static_cast<std::int16_t>(count + 1);
                    changed = true;
                }
            } else {
                const int count = personnel::CountEmployeeAlerts(record);
                if (count >= 5) {
                    prompter.Tell(
                        "Too many entries.",
                        "There are already 5 alerts for this employee.  This is the maximum number.",
                        platform::Icon::Warning);
                } else {
                    // Employee alerts count from index 0, unlike the practice's, so the count
                    // itself is the next free place: with two alerts the new one goes to index 2.
                    personnel::StoreAlert(record.EmployeeAlerts[static_cast<std::size_t>(count)],
                                          check.Cleaned);
                    changed = true;
                }
            }
        }
    } else if (verb == "remove-date" || verb == "delete") {
        // The employee number takes up one more word: "delete practice 4" has its number in
        // words[2], "delete employee 12 3" in words[3].
        const std::size_t at = forPractice ? 2 : 3;
        if (words.size() <= at) throw std::runtime_error(AlertsUsage);
        const int which = WholeArgument(words[at]);
        if (forPractice) {
            if (which < 1 || which > 50) throw std::runtime_error("no practice alert " + words[at]);
            if (verb == "delete") {
                // The question goes to the prompter, so --answer decides it; the result says
                // whether there is anything to store.
                changed = personnel::DeletePracticeAlertAsked(practice, which, prompter);
            } else {
                auto& alert = practice.PracticeAlerts[static_cast<std::size_t>(which)];
                // Ten spaces fill the width of a dd/mm/yyyy date. The reason and the last date
                // stay, so the alert itself is kept.
                alert.NextAlertDate = std::string(10, ' ');
                changed = true;
            }
        } else {
            // For an employee the number is an alert kind from 1 to 21, not a position in the
            // record's list of alerts.
            if (which < 1 || which > 21) throw std::runtime_error("no alert kind " + words[at]);
            if (verb == "delete") {
                changed = personnel::DeleteEmployeeAlertAsked(record, which, prompter);
            } else {
                personnel::RemoveEmployeeAlertDate(record, which);
                changed = true;
            }
        }
    } else {
        throw std::runtime_error(AlertsUsage);
    }
    // Must come before the listing below, which reads employee records back from the data set.
    if (changed) {
        if (forPractice)
            store::WritePracticeSettings(session.Data, practice);
        else
            data.WriteEmployeeRecord(employee, record);
    }
    nlohmann::json out{
        {"stored", changed}, {"messages", prompter.Shown}, {"active", ActiveJson(data, practice, day)}};
    std::cout << out.dump(2) << "\n";
    // Code 1 covers a refused entry, a full list and a deletion that was not carried out; the
    // messages tell which.
    return changed ? 0 : 1;
}

// With an empty group the verb follows the command word directly, which is why the handler reads
// from args[1].
const RegisteredCommand
    alertsCommand("", "alerts", &RunAlerts,
            "  alerts active|add|remove-date|delete ... (payroll-tool alerts for the usage)\n");

} // namespace

} // namespace tools
