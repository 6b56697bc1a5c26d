// The scheduler's printouts to PDF through the print dialog's checks and the same printing routines.
#include <iostream>
#include <stdexcept>

#include "PrintSupport.h"
#include "ToolCommands.h"
#include "common/Dates.h"
#include "platform/Prompter.h"
#include "scheduler/SchedulerPrintouts.h"

namespace tools {

namespace {

// The defaults mean "not given" and lie outside the ranges the parser accepts: Type -1 against
// 0..3, Month 0 against 1..12, Employee 0 against 1..120.
struct SchedulerPrintOptions {
    std::string Pdf, Date;
    bool Next = false, Colour = false, All = false;
    int Type = -1, Month = 0, Employee = 0;
};

// Takes options alone: a plain word, an unknown option or an option without its value all reach
// the last branch and throw the usage.
SchedulerPrintOptions ParseSchedulerPrint(const std::vector<std::string>& args, const char* usage) {
    SchedulerPrintOptions o;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const auto& a = args[i];
        // Tested before args[++i] is used, so a value option at the end of the line does not read
        // past the vector.
        const bool value = i + 1 < args.size();
        if (a == "--pdf" && value)
            o.Pdf = args[++i];
        else if (a == "--date" && value)
            o.Date = args[++i];
        else if (a == "--type" && value)
            o.Type = ToInt(args[++i], 0, 3, "the type of break");
        else if (a == "--month" && value)
            o.Month = ToInt(args[++i], 1, 12, "the month position");
        else if (a == "--employee" && value)
            o.Employee = ToInt(args[++i], 1, 120, "the employee");
        else if (a == "--next")
            o.Next = true;
        else if (a == "--colour")
            o.Colour = true;
        else if (a == "--all")
            o.All = true;
        else
            throw std::runtime_error(usage);
    }
    // The output file is required by each command that uses this parser.
    if (o.Pdf.empty()) throw std::runtime_error(usage);
    return o;
}

// Local time. The C library counts months from 0 and years from 1900, so December 2024 arrives as
// 11 and 124 and leaves as 12 and 2024.
scheduler::PrintedOn PrintedNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min};
}

int SchedulerPrintRefused(const scheduler::SchedulerMessage& m) {
    std::cerr << m.Title << ": " << m.Text << "\n";
    return 1;
}

// printout: 0 practice summary, 1 employee summary, 2 month calendar, 3 bar chart.
int RunSchedulerPrint(store::Session& session, const std::vector<std::string>& args, int printout,
                      const char* usage) {
    // Fills in the entries the print dialog would hold, has them checked, and prints. Both
    // refusals come before the PDF is begun.
    const auto o = ParseSchedulerPrint(args, usage);
    const store::DataSet data = session.Data;
    const auto practice = tools::ReadPractice(session);
    scheduler::PrintDialogEntries entries;
    entries.Printout = printout;
    // Without --type the flag is set and BreakType holds -1, so the flag has to be looked at
    // first.
    entries.AllTypes = o.Type < 0;
    entries.BreakType = o.Type;
    entries.Year = o.Next ? 1 : 0;
    entries.Printer = o.Colour ? 1 : 0;
    entries.SummaryDate = o.Date.empty() ? Today() : o.Date;
    entries.SingleEmployee = !o.All;
    entries.Employee = o.Employee;
    // Just the bar chart can cover a full year, and does so when no month was given; with "--month
    // 4" this is false and MonthPosition is 4.
    entries.FullYear = printout == 3 && o.Month == 0;
    entries.MonthPosition = o.Month;
    if (const auto refusal = scheduler::CheckPrintEntries(entries, practice))
        return SchedulerPrintRefused(*refusal);
    if (const auto refusal = scheduler::PrintoutRefusal(data, practice, entries))
        return SchedulerPrintRefused(*refusal);
    platform::ScriptedPrompter prompter;
    // The callback captures the locals by reference, so it is valid for the length of this call.
    // The time of printing is taken when the callback runs.
    const bool printed = PrintSeriesToPdf(session, o.Pdf, prompter, [&](common::PrintJob& job) {
        return scheduler::RunSchedulerPrintout(job, data, practice, entries, PrintedNow());
    });
    // Messages raised while printing were recorded by the prompter; they are written out whether
    // or not the print succeeded.
    for (const auto& shown : prompter.History())
        std::cerr << shown.Title << ": " << shown.Text << "\n";
    return printed ? 0 : 1;
}

constexpr const char* YearUsage = "print scheduler-year [--next] [--type 0..3] [--colour] --pdf FILE\n";
constexpr const char* MonthUsage =
    "print scheduler-month --month 1..12 [--next] [--type 0..3] [--colour] --pdf FILE\n";
constexpr const char* CalendarUsage =
    "print calendar --month 1..12 [--next] [--type 0..3] [--colour] --pdf FILE\n";
constexpr const char* SummaryUsage =
    "print holiday-summary [--employee N | --all] [--date DD/MM/YYYY] [--next] [--type 0..3] --pdf FILE\n"
    "                      (without --employee or --all: the practice summary)\n";

int RunYear(store::Session& session, const std::vector<std::string>& args) {
    return RunSchedulerPrint(session, args, 3, YearUsage);
}
int RunMonth(store::Session& session, const std::vector<std::string>& args) {
    return RunSchedulerPrint(session, args, 3, MonthUsage);
}
int RunCalendar(store::Session& session, const std::vector<std::string>& args) {
    return RunSchedulerPrint(session, args, 2, CalendarUsage);
}
int RunHolidaySummary(store::Session& session, const std::vector<std::string>& args) {
    // Parsed here to choose the printout, then again in RunSchedulerPrint. "--employee 7" or --all
    // picks printout 1, the employee summary; neither picks 0, the practice summary.
    const auto o = ParseSchedulerPrint(args, SummaryUsage);
    return RunSchedulerPrint(session, args, o.Employee || o.All ? 1 : 0, SummaryUsage);
}

// Constructed at start-up, which ties the functions of this unnamed namespace to their command
// names. The usage texts are constexpr, so they are ready before these constructors run.
const RegisteredCommand year("print", "scheduler-year", &RunYear, YearUsage);
const RegisteredCommand month("print", "scheduler-month", &RunMonth, MonthUsage);
const RegisteredCommand calendar("print", "calendar", &RunCalendar, CalendarUsage);
const RegisteredCommand holidaySummary("print", "holiday-summary", &RunHolidaySummary, SummaryUsage);

} // namespace

} // namespace tools
