/*
 * Carries out the verbs of the "scheduler" command. RunSchedulerCommand parses the options, then
 * sends period, holiday, purge and move to RunSetupCommand, which works on the practice settings
 * held in the session. The remaining verbs work on the chart of one holiday year, and add and
 * remove edit that chart in memory before storing it. Results go to standard output as JSON. A
 * refusal by the scheduler's rules goes to standard error with exit code 1, before this code has
 * stored anything, while a malformed command line throws.
 */
#include "SchedulerCommands.h"
#include "ToolCommands.h"

#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "platform/Prompter.h"
#include "platform/TextEncoding.h"
#include "scheduler/BreakUnits.h"
#include "scheduler/ChartEditing.h"
#include "scheduler/MonthCalendar.h"
#include "scheduler/SchedulerSetup.h"
#include "store/PasswordFile.h"
#include "store/Session.h"

namespace tools {

namespace {

// Message of the exception thrown for a command line that fits no verb. The word counts shown here
// have to agree with the tests on Words.size() in the two functions that run the verbs.
constexpr const char* SchedulerUsage =
    "usage: scheduler list [--next]\n"
    "       scheduler add EMPLOYEE FIRST LAST [--from-midday] [--to-midday] [--type 0..3] [--next]\n"
    "       scheduler remove EMPLOYEE N [--next]\n"
    "       scheduler units [--type 0..3] [--date DD/MM/YYYY] [--next]\n"
    "       scheduler period FIRST LAST [--discard]\n"
    "       scheduler holiday list | holiday add DATE [NAME] | holiday remove N\n"
    "       scheduler month MM/YYYY [--type 0..3] [--next]\n"
    "       scheduler purge outside|this|next   (the practice manager's password on standard input)\n"
    "       scheduler move [--shift]            (the practice manager's password on standard input)";

// Accepts a whole number by writing the parsed value back and comparing it with the input. "7"
// survives the round trip; "07", "7.5", "7x" and an empty string do not, and throw. The range is
// left to the caller.
int SchedulerWhole(const std::string& s) {
    const double v = common::LeadingValue(s);
    if (std::to_string(static_cast<int>(v)) != s) throw std::runtime_error("not a number: " + s);
    return static_cast<int>(v);
}

// The command line after the verb: Words keeps the arguments that are not options, in order, and
// their number decides which form of a verb is meant.
struct SchedulerOptions {
    std::vector<std::string> Words;
    bool Next = false, FromMidday = false, ToMidday = false, Discard = false, Shift = false;
    int Type = 0;
    // Type 0 is a real type and also the default, so this flag tells "--type 0" from no type at
    // all. The month verb needs the difference.
    bool TypeGiven = false;
    std::string Date;
};

// Starts at 2 because args[1] is the verb. "add 5 01/04/2024 03/04/2024 --type 2" gives three
// words and Type 2. An option that lacks its value fails its own test and falls through to the
// "--" test, which throws the usage; that test must therefore stay after the known options.
SchedulerOptions ParseScheduler(const std::vector<std::string>& args) {
    SchedulerOptions o;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const auto& a = args[i];
        if (a == "--next")
            o.Next = true;
        else if (a == "--from-midday")
            o.FromMidday = true;
        else if (a == "--to-midday")
            o.ToMidday = true;
        else if (a == "--type" && i + 1 < args.size()) {
            // Moving i forward here consumes the value, which would otherwise be taken for a word
            // on the next pass.
            o.Type = SchedulerWhole(args[++i]);
            o.TypeGiven = true;
        } else if (a == "--discard")
            o.Discard = true;
        else if (a == "--shift")
            o.Shift = true;
        else if (a == "--date" && i + 1 < args.size())
            o.Date = args[++i];
        else if (a.starts_with("--"))
            throw std::runtime_error(SchedulerUsage);
        else
            o.Words.push_back(a);
    }
    return o;
}

// Builds the listing that both list and a successful add or remove print. Rows follow the chart's
// order, and breaks within a row follow BarsOfRowByStart.
nlohmann::json ChartJson(const scheduler::SchedulerChart& chart, const store::DataSet& data,
                         const std::vector<int>& holidays) {
    nlohmann::json rows = nlohmann::json::array();
    // Opened once and reused for the record of each row.
    store::RecordFile employees = data.OpenEmployeeFile();
    for (std::size_t r = 0; r < chart.Rows.size(); ++r) {
        const auto& row = chart.Rows[r];
        const auto record = data.ReadEmployeeRecord(employees, row.Employee);
        nlohmann::json breaks = nlohmann::json::array();
        // "index" is the bar's key in chart.Bars, not the N that remove takes. N is the 1-based
        // place in this order, so the first break listed for an employee is removed with N = 1
        // whatever its index.
        for (const int index : chart.BarsOfRowByStart(static_cast<int>(r))) {
            const auto& bar = chart.Bars.at(index);
            // The chart holds bar positions, while CountBreakUnits takes a break in stored form,
            // so both ends are converted back first.
            const scheduler::ScheduleBreak b{true, scheduler::StoredStartOf(bar.Start),
                                             scheduler::StoredEndOf(bar.End), bar.Type};
            nlohmann::json j = {{"index", index},
                                {"start", scheduler::BarTimeText(bar.Start)},
                                {"end", scheduler::BarTimeText(bar.End)},
                                {"type", bar.Type}};
            // Without a standard week in the employee's record the "units" key is left out, so a
            // reader must not expect it on each break.
            if (store::InUse(record.StandardWeekDefined))
                j["units"] = scheduler::CountBreakUnits(b, record, holidays, bar.Type);
            breaks.push_back(j);
        }
        rows.push_back(
            {{"employee", row.Employee}, {"title", platform::Cp1252ToUtf8(row.Title)}, {"breaks", breaks}});
    }
    return {{"year", chart.Year.ThisYear ? "this" : "next"},
            {"start", common::FormatDate(common::DateFromSerial(chart.Year.Start))},
            {"end", common::FormatDate(common::DateFromSerial(chart.Year.End))},
            {"rows", rows}};
}

// Returns the exit code as well as printing, so that a caller can refuse with a single return
// statement.
int SchedulerRefused(const std::string& title, const std::string& text) {
    std::cerr << title << ": " << text << "\n";
    return 1;
}

// Entries are numbered from 1, and the place in this listing is the N that "holiday remove" takes.
// Names are converted because nlohmann's dump throws on text that is not valid UTF-8.
nlohmann::json HolidaysJson(const scheduler::PublicHolidayList& list) {
    nlohmann::json out = nlohmann::json::array();
    for (int n = 1; n <= scheduler::PublicHolidayCountOf(list); ++n)
        out.push_back(
            {{"date", store::Trim(list[static_cast<std::size_t>(n)].Date)},
             {"name", platform::Cp1252ToUtf8(store::Trim(list[static_cast<std::size_t>(n)].Name))}});
    return out;
}

// The practice manager's password, read from standard input, as the set-up screen asks for it again.
bool PracticeManagerConfirmed(const store::Session& session) {
    // Compares against session.Passwords, so the password file has to be read into the session
    // before this is called.
    return store::VerifyPassword(store::Trim(tools::ReadPassword()), session.Passwords.PracticeManagerLine);
}

// The set-up screen's commands: period, public holidays, purges and the year move.
int RunSetupCommand(store::Session& session, const std::string& verb, const SchedulerOptions& o) {
    // Read again so that the entries start from the stored settings rather than from what the
    // session held before. Edits are made in entries, checked as a whole, and handed to
    // ApplySchedulerSetup last.
    session.Practice = tools::ReadPractice(session);
    auto entries = scheduler::SetupEntriesOf(session.Practice);
    if (verb == "period" && o.Words.size() == 2) {
        entries.PeriodStart = o.Words[0];
        entries.PeriodEnd = o.Words[1];
        if (const auto refusal = scheduler::CheckSetupEntries(entries))
            return SchedulerRefused(refusal->Message.Title, refusal->Message.Text);
        scheduler::ApplySchedulerSetup(session, entries, o.Discard);
        // Printed from the session, not from the words typed, so the output shows the period as it
        // stands after the change.
        std::cout << nlohmann::json{{"start", session.Practice.HolidayPeriodStart},
                                    {"end", session.Practice.HolidayPeriodEnd}}
                         .dump(2)
                  << "\n";
        return 0;
    }
    if (verb == "holiday" && !o.Words.empty()) {
        // A reference into entries: what add and remove change here is what CheckSetupEntries
        // checks, what is applied, and what is printed at the end.
        auto& list = entries.PublicHolidays;
        const std::string& what = o.Words[0];
        if (what == "add" && (o.Words.size() == 2 || o.Words.size() == 3)) {
            // Tested before the date and name, so a full list is refused whatever was typed.
            if (scheduler::PublicHolidayCountOf(list) >= scheduler::MaxPublicHolidays) {
                const auto m = scheduler::TooManyPublicHolidays();
                return SchedulerRefused(m.Title, m.Text);
            }
            if (const auto m = scheduler::CheckPublicHolidayDate(o.Words[1]))
                return SchedulerRefused(m->Title, m->Text);
            // Converted before the check, so the text checked is the text that would be placed in
            // the list.
            const std::string name = o.Words.size() == 3 ? platform::Utf8ToCp1252(o.Words[2]) : "";
            if (const auto m = scheduler::CheckSettingsText(name, "text of a public holiday"))
                return SchedulerRefused(m->Title, m->Text);
            scheduler::PlacePublicHoliday(list, 0, o.Words[1], name);
        } else if (what == "remove" && o.Words.size() == 2) {
            const int n = SchedulerWhole(o.Words[1]);
            // The bounds are the listing's own numbers: with three holidays, 1 to 3 are accepted
            // and 0 or 4 refused.
            if (n < 1 || n > scheduler::PublicHolidayCountOf(list))
                return SchedulerRefused("Error", "There is no public holiday " + o.Words[1] + ".");
            scheduler::DeletePublicHoliday(list, n);
        } else if (what != "list" || o.Words.size() != 1) {
            // Also catches add and remove with the wrong number of words; a plain "list" passes by
            // and goes on to the printing.
            throw std::runtime_error(SchedulerUsage);
        }
        // Listing skips the check and the store, so it works even on settings that the check would
        // refuse.
        if (what != "list") {
            if (const auto refusal = scheduler::CheckSetupEntries(entries))
                return SchedulerRefused(refusal->Message.Title, refusal->Message.Text);
            scheduler::ApplySchedulerSetup(session, entries, false);
        }
        std::cout << HolidaysJson(list).dump(2) << "\n";
        return 0;
    }
    if ((verb == "purge" && o.Words.size() == 1) || (verb == "move" && o.Words.empty())) {
        // This starting value serves the word "outside", which is why the chain below merely has
        // to let that word through. For move it is not used.
        scheduler::Purge purge = scheduler::Purge::OutsidePeriod;
        if (verb == "purge") {
            if (o.Words[0] == "this")
                purge = scheduler::Purge::ThisYear;
            else if (o.Words[0] == "next")
                purge = scheduler::Purge::NextYear;
            else if (o.Words[0] != "outside")
                throw std::runtime_error(SchedulerUsage);
        }
        // Read after the words have been checked, so a mistyped purge fails before the password is
        // asked for. PracticeManagerConfirmed depends on this line.
        session.Passwords = store::ReadPasswordFile(session.Data);
        if (!PracticeManagerConfirmed(session))
            return SchedulerRefused("WRONG PASSWORD",
                           "The practice manager's password is needed.  Nothing has changed.");
        if (verb == "purge") {
            scheduler::PurgeBookings(session, purge);
        } else {
            scheduler::MoveHolidayYear(session, o.Shift);
        }
        std::cout << nlohmann::json{{"start", session.Practice.HolidayPeriodStart},
                                    {"end", session.Practice.HolidayPeriodEnd}}
                         .dump(2)
                  << "\n";
        return 0;
    }
    // Reached when a set-up verb came with the wrong number of words, such as period with a single
    // date.
    throw std::runtime_error(SchedulerUsage);
}

} // namespace

int RunSchedulerCommand(store::Session& session, const std::vector<std::string>& args,
                        const std::string& today) {
    if (args.size() < 2) throw std::runtime_error(SchedulerUsage);
    const std::string& verb = args[1];
    const SchedulerOptions o = ParseScheduler(args);
    // These verbs return before a chart is loaded; the ones below share the settings, holidays,
    // year and chart read next.
    if (verb == "period" || verb == "holiday" || verb == "purge" || verb == "move")
        return RunSetupCommand(session, verb, o);
    const store::DataSet data = session.Data;
    const auto practice = tools::ReadPractice(session);
    const auto holidays = scheduler::PublicHolidaySerials(practice);
    // The second argument asks for this year, hence the negation: without --next it is true.
    const auto year = scheduler::HolidayYearOf(practice, !o.Next);
    auto chart = scheduler::LoadSchedulerYear(data, year);

    if (verb == "list" && o.Words.empty()) {
        std::cout << ChartJson(chart, data, holidays).dump(2) << "\n";
        return 0;
    }
    if (verb == "units" && o.Words.empty()) {
        // Today's date stands in when --date is absent. The result is empty for text that is not a
        // date, and must be tested before it is dereferenced.
        const auto date = common::SerialOf(o.Date.empty() ? today : o.Date);
        if (!date) throw std::runtime_error("the date of calculations must be dd/mm/yyyy");
        // The parser takes a whole number of any size for the type, so the range is checked here.
        if (o.Type < 0 || o.Type > 3) throw std::runtime_error("the type of break must be 0..3");
        nlohmann::json rows = nlohmann::json::array();
        const int count = static_cast<int>(holidays.size());
        for (const auto& r : scheduler::HolidaySummary(data, practice, count, year, *date, o.Type))
            rows.push_back({{"employee", r.Employee},
                            {"name", platform::Cp1252ToUtf8(r.Name)},
                            {"unit", r.Unit},
                            {"allowance", r.Allowance},
                            {"allocated", r.Allocated},
                            {"toAllocate", r.ToAllocate},
                            {"notYetTaken", r.NotYetTaken}});
        std::cout << rows.dump(2) << "\n";
        return 0;
    }
    if (verb == "month" && o.Words.size() == 1) {
        // The first of the month is put in front to make a full date: "04/2024" becomes
        // "01/04/2024".
        const auto first = common::SerialOf("01/" + o.Words[0]);
        if (!first) throw std::runtime_error("the month must be MM/YYYY");
        const auto window = scheduler::MonthViewWindow(*first, year);
        // -1 is passed when no type was given, which keeps "--type 0" as a choice of its own.
        const auto shown = scheduler::EmployeesWithBreaksIn(data, year, window.First, window.Last,
                                                            o.TypeGiven ? o.Type : -1);
        // Too many employees is a refusal with the scheduler's own message, not a shortened list.
        if (static_cast<int>(shown.size()) > scheduler::MaxCalendarEmployees) {
            const auto m = scheduler::TooManyEmployeesMessage(scheduler::MonthYearText(*first));
            return SchedulerRefused(m.Title, m.Text);
        }
        std::cout << nlohmann::json{{"first", common::FormatDate(common::DateFromSerial(window.First))},
                                    {"last", common::FormatDate(common::DateFromSerial(window.Last))},
                                    {"employees", shown}}
                         .dump(2)
                  << "\n";
        return 0;
    }
    // Both verbs change the chart in memory and then share the storing and printing below.
    if ((verb == "add" && o.Words.size() == 3) || (verb == "remove" && o.Words.size() == 2)) {
        const int row = chart.RowOfEmployee(SchedulerWhole(o.Words[0]));
        if (row < 0) return SchedulerRefused("Error", "Employee " + o.Words[0] + " is not in use.");
        if (verb == "add") {
            // The two midday options enter differently: --from-midday is passed as it is and
            // --to-midday is inverted. With neither given the flags are false and true.
            const scheduler::BreakEntry entry{o.Words[1], o.Words[2], o.FromMidday, !o.ToMidday, o.Type};
            // The entry goes into chart itself. On a refusal the function returns before the
            // store, so whatever was done to the chart in memory is dropped.
            const auto check = scheduler::ApplyBreakEntry(entry, chart, row, 0, practice);
            if (check.Refusal) return SchedulerRefused(check.Refusal->Title, check.Refusal->Text);
        } else {
            const auto bars = chart.BarsOfRowByStart(row);
            const int n = SchedulerWhole(o.Words[1]);
            if (n < 1 || n > static_cast<int>(bars.size()))
                return SchedulerRefused("Error", "The employee has no break " + o.Words[1] + " in this year.");
            // n counts from 1 in start order, and bars[n - 1] is the key of that break in
            // chart.Bars: with keys {4, 9}, N = 2 erases 9.
            chart.Bars.erase(bars[static_cast<std::size_t>(n - 1)]);
        }
        scheduler::StoreSchedulerEntries(data, chart);
        // Loaded afresh, so the output shows what the store now holds rather than the chart edited
        // here.
        std::cout << ChartJson(scheduler::LoadSchedulerYear(data, year), data, holidays).dump(2) << "\n";
        return 0;
    }
    // An unknown verb ends here, and so does a known one with the wrong number of words.
    throw std::runtime_error(SchedulerUsage);
}

} // namespace tools
