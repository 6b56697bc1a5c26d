// "print p11|summary|p32|studentloan|attachments": the monthly printouts of the print menu's cards to a
// PDF file, through the routines the cards run.
#include <iostream>
#include <nlohmann/json.hpp>

#include "PrintSupport.h"
#include "ToolCommands.h"
#include "personnel/Photograph.h"
#include "platform/TextEncoding.h"
#include "printing/MonthlyPrintRuns.h"

namespace tools {

namespace {

// Zero in Employee or Month means not given. That works because the parser accepts only numbers
// from 1 up, so a typed 0 can never be mistaken for an absent option.
struct MonthlyOptions {
    std::vector<std::string> Positional;
    std::string Pdf;
    int Employee = 0;
    int Month = 0;
    bool Small = false, Current = false, Colour = false;
};

// One parser for all the print commands: it checks the form and range of each option, while each
// command decides which ones it uses and how many plain arguments it wants. Reading starts at
// index 2, after "print" and the form's name.
MonthlyOptions ParseMonthly(const std::vector<std::string>& args) {
    MonthlyOptions o;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // A value option that stands last fails its test and drops to the "--" branch, so "print
        // p32 5 --pdf" is reported as an unknown option --pdf.
        if (a == "--pdf" && hasValue)
            o.Pdf = args[++i];
        else if (a == "--employee" && hasValue)
            o.Employee = ToInt(args[++i], 1, 120, "the employee");
        else if (a == "--month" && hasValue)
            o.Month = ToInt(args[++i], 1, 12, "the month");
        else if (a == "--small")
            o.Small = true;
        else if (a == "--current")
            o.Current = true;
        else if (a == "--colour")
            o.Colour = true;
        else if (a.starts_with("--"))
            throw std::runtime_error("unknown option " + a);
        else
            o.Positional.push_back(a);
    }
    // Checked here for all the forms, so PrintMonthly can rely on having a file name.
    if (o.Pdf.empty()) throw std::runtime_error("print " + args[1] + " needs --pdf FILE");
    return o;
}

// Prints through `run`, then reports the form, the file and the program's messages; exit 3 when nothing was
// printed.
template <class Run>
int PrintMonthly(store::Session& session, const std::string& form, const MonthlyOptions& o, Run run) {
    const store::DataSet data = session.Data;
    // The year's data is read once, before the print job is opened, and the same copy is handed to
    // the card routine.
    const auto year = printing::ReadPayrollYear(data, tools::ReadPractice(session),
                                                store::ReadTaxParameters(session.Data));
    platform::ScriptedPrompter prompter;
    // The colour choice is set on the job before the card runs, so the commands need not handle
    // --colour themselves. The result of run becomes the "printed" flag and the exit code.
    const bool printed = PrintSeriesToPdf(session, o.Pdf, prompter, [&](common::PrintJob& job) {
        job.PrintInColour = o.Colour ? 1 : 0;
        return run(job, year);
    });
    // Written whether or not anything was printed, so that the program's messages can explain an
    // exit code of 3.
    nlohmann::json out = {
        {"document", form}, {"pdf", o.Pdf}, {"printed", printed}, {"messages", ShownMessages(prompter)}};
    std::cout << out.dump(2) << "\n";
    return printed ? 0 : 3;
}

// Exactly one plain argument is accepted, from 1 to high: with a high of 12, "5" gives 5, while no
// argument or two throw. The same wording names the argument in both kinds of error.
int OnePositional(const MonthlyOptions& o, const char* what, int high) {
    if (o.Positional.size() != 1) throw std::runtime_error(std::string("give ") + what);
    return ToInt(o.Positional[0], 1, high, what);
}

// An employee number takes precedence over --current, and with neither every employee is chosen.
// RunP11Card gives a number instead of a yes or no, so anything above zero is reported as printed.
int RunP11(store::Session& session, const std::vector<std::string>& args) {
    const auto o = ParseMonthly(args);
    const auto choice = o.Employee  ? printing::P11Choice::SingleEmployee
                        : o.Current ? printing::P11Choice::CurrentEmployees
                                    : printing::P11Choice::AllEmployees;
    return PrintMonthly(session, "p11", o, [&](common::PrintJob& job, const printing::PayrollYear& year) {
        return printing::RunP11Card(job, year, choice, o.Employee,
                                    personnel::EmployeePhotoPrinter(session.Data)) > 0;
    });
}

int RunMonthlySummary(store::Session& session, const std::vector<std::string>& args) {
    const auto o = ParseMonthly(args);
    // Read before PrintMonthly is called, so a missing or bad month throws before any print job is
    // started. The other commands with a plain argument keep the same order.
    const int month = OnePositional(o, "the month", 12);
    return PrintMonthly(session, "summary", o, [&](common::PrintJob& job, const printing::PayrollYear& year) {
        return printing::RunSummaryCard(job, year, month, printing::SummaryType::Summary,
                                        o.Small ? printing::SummarySize::Small : printing::SummarySize::Large,
                                        printing::Now());
    });
}

// Shares the card routine with the summary and differs in the type passed. The size is fixed at
// Large, so --small has no effect on this form.
int RunP32(store::Session& session, const std::vector<std::string>& args) {
    const auto o = ParseMonthly(args);
    const int month = OnePositional(o, "the month", 12);
    return PrintMonthly(session, "p32", o, [&](common::PrintJob& job, const printing::PayrollYear& year) {
        return printing::RunSummaryCard(job, year, month, printing::SummaryType::P32,
                                        printing::SummarySize::Large, printing::Now());
    });
}

// The employee is the plain argument here, not --employee, and is limited to 120 like that option.
int RunStudentLoan(store::Session& session, const std::vector<std::string>& args) {
    const auto o = ParseMonthly(args);
    const int employee = OnePositional(o, "the employee", 120);
    return PrintMonthly(session, "studentloan", o,
                        [&](common::PrintJob& job, const printing::PayrollYear& year) {
                            return printing::RunStudentLoanCard(job, year, employee, printing::Now());
                        });
}

int RunAttachments(store::Session& session, const std::vector<std::string>& args) {
    const auto o = ParseMonthly(args);
    // The two tests are equal when both options are missing or both are given, and either case is
    // an error. With month 3 and no employee they are false and true, so the command goes on.
    if ((o.Month == 0) == (o.Employee == 0)) throw std::runtime_error("give --month M or --employee N");
    return PrintMonthly(
        session, "attachments", o, [&](common::PrintJob& job, const printing::PayrollYear& year) {
            // Exactly one of the two numbers is set by now. The schedule follows from it, and the
            // other number is passed on as 0.
            return printing::RunAttachmentCard(job, year,
                                               o.Month ? printing::AttachmentSchedule::Month
                                                       : printing::AttachmentSchedule::Employee,
                                               o.Month, o.Employee, printing::Now());
        });
}

// The second word is also what the parser names in its missing --pdf error, since it reads it from
// the arguments as typed.
const RegisteredCommand
    p11("print", "p11", &RunP11,
        "       payroll-tool [--data DIR] print p11 --pdf FILE [--employee N | --current] "
        "[--colour]\n");
const RegisteredCommand monthlySummary("print", "summary", &RunMonthlySummary,
                                "       payroll-tool [--data DIR] print summary MONTH --pdf FILE [--small] "
                                "[--colour]\n");
const RegisteredCommand p32("print", "p32", &RunP32,
                            "       payroll-tool [--data DIR] print p32 MONTH --pdf FILE [--colour]\n");
const RegisteredCommand studentloan("print", "studentloan", &RunStudentLoan,
                                    "       payroll-tool [--data DIR] print studentloan EMPLOYEE --pdf FILE "
                                    "[--colour]\n");
// The choice shown in brackets is enforced by RunAttachments, not by the parser, so the two have
// to be changed together.
const RegisteredCommand
    attachments("print", "attachments", &RunAttachments,
                "       payroll-tool [--data DIR] print attachments (--month M | --employee N) "
                "--pdf FILE [--colour]\n");

} // namespace

} // namespace tools
