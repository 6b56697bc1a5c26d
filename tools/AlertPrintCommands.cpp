// payroll-tool print alerts: the practice and employee alert printouts into a PDF file.
#include <ctime>
#include <iostream>

#include "PrintSupport.h"
#include "ToolCommands.h"
#include "personnel/AlertPrintouts.h"
#include "platform/Prompter.h"
#include "store/PracticeSettings.h"

namespace tools {

namespace {

constexpr const char* AlertsPrintUsage =
    "usage: print alerts practice|employee --all|--until DD/MM/YYYY --pdf FILE [--today DD/MM/YYYY]";

// Reads the options, takes the time stamp and prints either the practice's or the employees'
// alerts into the PDF. Options start at args[2], after the words "print alerts".
int RunAlertsPrint(store::Session& session, const std::vector<std::string>& args) {
    std::string which, pdf, until, today = Today();
    // 0 stands for neither --all nor --until, so both print modes must keep values other than 0.
    // If both options are given, the later one decides.
    int mode = 0;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const auto& a = args[i];
        const bool value = i + 1 < args.size();
        if (a == "--all")
            mode = personnel::PrintAllAlerts;
        else if (a == "--until" && value) {
            mode = personnel::PrintAlertsUntil;
            until = args[++i];
        } else if (a == "--pdf" && value)
            pdf = args[++i];
        else if (a == "--today" && value)
            today = args[++i];
        else if (a == "practice" || a == "employee")
            which = a;
        else
            throw std::runtime_error(AlertsPrintUsage);
    }
    const auto day = common::ParseDate(today);
    // The --until date is tested only in the mode that uses it. It goes on to the printing as the
    // text typed, not as the parsed date.
    if (which.empty() || pdf.empty() || mode == 0 || !day ||
        (mode == personnel::PrintAlertsUntil && !common::ParseDate(until)))
        throw std::runtime_error(AlertsPrintUsage);
    const auto practice = tools::ReadPractice(session);
    store::DataSet data = session.Data;
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // The date comes from --today but the hour and minute from the system clock, so a printout
    // stamped with another day still bears the present time.
    const personnel::AlertPrintStamp when{*day, local.tm_hour, local.tm_min, {192, 192, 192}};
    platform::ScriptedPrompter prompter;
    // The lambda chooses the printout, and the captured settings, data and stamp are all ready
    // before the job starts.
    const bool printed = PrintToPdf(session, pdf, prompter, [&](common::PrintJob& job) {
        job.PrintShading = practice.PrintShading;
        return which == "practice" ? personnel::PrintPracticeAlerts(job, practice, mode, until, when)
                                   : personnel::PrintEmployeeAlerts(job, data, mode, until, when);
    });
    // Messages are shown whether or not the printing succeeded; the PDF's path follows only on
    // success, and a failure gives code 1.
    for (const auto& m : prompter.History())
        std::cout << m.Title << ": " << m.Text << "\n";
    if (!printed) return 1;
    std::cout << pdf << "\n";
    return 0;
}

// Registered in the "print" group, so "alerts" here does not clash with the plain command of the
// same word.
const RegisteredCommand alertsPrint("print", "alerts", &RunAlertsPrint,
                                "print alerts practice|employee --all|--until D --pdf FILE [--today D]\n");

} // namespace

} // namespace tools
