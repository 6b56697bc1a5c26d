/*
 * Turns the arguments of "print" into PDF printouts and reports the outcome as JSON on standard
 * output. RunPrintCommand picks the handler: a registered command first, then payslips, absence
 * and the year-end forms, and last the employee lists, which it prints itself. The handlers here
 * check their arguments, read the practice's settings and draw through PrintToPdf or
 * PrintSeriesToPdf, with a scripted prompter in place of message boxes. Wrong usage gives exit
 * status 2, and a run that reports nothing printed gives 3; values out of range are thrown as
 * errors.
 */
#include "PrintCommand.h"
#include "ShownText.h"

#include "PrintSupport.h"
#include "ToolCommands.h"

#include <QGuiApplication>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "employees/EmployeeLists.h"
#include "platform/DocumentSeries.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrintCanvas.h"
#include "efiling/EndOfYearWizard.h"
#include "printing/EfilingReceipt.h"
#include "printing/P14.h"
#include "printing/P35.h"
#include "printing/P38ASummary.h"
#include "printing/P60.h"
#ifdef PAYROLL_TOOL_STATUTORY
#include "statutory/AbsenceRecord.h"
#endif
#ifdef PAYROLL_TOOL_PERSONNEL
#include "personnel/Photograph.h"
#endif
#include "printing/Payslips.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace tools {

namespace {

// Writes to the error stream, which keeps standard output free for the JSON reports, and returns
// the exit status so that a caller can end with "return PrintUsage()". Registered commands add
// their own lines after the built-in ones.
int PrintUsage() {
    std::cerr << "usage: payroll-tool [--data DIR] print staff-list [--budget N] --pdf FILE\n"
                 "       payroll-tool [--data DIR] print registrar-list --pdf FILE\n"
                 "       payroll-tool [--data DIR] print payslips MONTH --pdf FILE [--employee N]\n"
                 "       payroll-tool [--data DIR] print absence N --pdf FILE\n"
                 "       payroll-tool [--data DIR] print p14 --pdf FILE\n"
                 "       payroll-tool [--data DIR] print p60 --pdf FILE [--employee N] [--shading 0|1]\n"
                 "                                         [--stationery | --alignment]\n"
                 "       payroll-tool [--data DIR] print p35 --pdf FILE [--mode 1|2]\n"
                 "       payroll-tool [--data DIR] print p38a --pdf FILE\n"
                 "       payroll-tool [--data DIR] print receipt --pdf FILE [--kind 1|2] [--correlation ID]\n"
                 "                                         [--log N TEXT]...\n";
    WriteRegisteredUsage(std::cerr, "print");
    return 2;
}

#ifdef PAYROLL_TOOL_STATUTORY
// "print absence N --pdf FILE": employee N's record of absence for the year.
int RunAbsenceRecord(store::Session& session, const std::vector<std::string>& args) {
    // The form is fixed: five words with --pdf in fourth place, so the options cannot be reordered
    // here.
    if (args.size() != 5 || args[3] != "--pdf") return PrintUsage();
    const int employee = std::stoi(args[2]);
    if (employee < 1 || employee > 120) throw std::runtime_error("the employee must be 1..120");
    const store::DataSet data = session.Data;
    const store::EmployeeRecord record = data.ReadEmployeeRecordRaw(employee);
    // The number may be in range and still have no employee behind it; this stops the run before a
    // PDF is begun.
    if (!store::InUse(record.InUse))
        throw std::runtime_error("there is no employee " + std::to_string(employee));
    const store::PracticeSettingsRead practice{tools::ReadPractice(session), {}};
    platform::ScriptedPrompter prompter;
    statutory::AbsenceRecordOptions options;
    const auto stamp = Now();
    options.PrintedOn = stamp.Date + " (" + stamp.Time + ")";
    options.InColour = true;
#ifdef PAYROLL_TOOL_PERSONNEL
    // Runs later, while the record is being drawn, and uses the local data and record by
    // reference; both outlive the PrintToPdf call. Without personnel support in the build the
    // option is left unset.
    options.Photo = [&](common::PrintJob& job, double x, double y) {
        personnel::PrintEmployeePhoto(job, data.Handle(), employee, record, x, y);
    };
#endif
    // This callback returns nothing, so PrintToPdf takes its branch for printouts that do not say
    // whether they printed.
    PrintToPdf(session, args[4], prompter, [&](common::PrintJob& job) {
        job.PrintShading = practice.Settings.PrintShading;
        job.SetLandscape();
        // Months are fetched through the callback as the printout asks for them, always for this
        // one employee.
        statutory::PrintAbsenceRecord(
            job, record, [&](int period) { return data.ReadMonthlyRecord(employee, period); }, options);
    });
    nlohmann::json out = {{"document", "absence"}, {"employee", employee}, {"pdf", args[4]}};
    // What the printout said as it was made (a photograph left off, naming its file).
    nlohmann::json messages = nlohmann::json::array();
    for (const auto& shown : prompter.History())
        messages.push_back(ShownMessage(shown.Title, shown.Text));
    // The key is present only when something was said, so a reader of the report must not count on
    // it.
    if (!messages.empty()) out["messages"] = messages;
    std::cout << out.dump(2) << "\n";
    return 0;
}
#endif

// "print payslips MONTH --pdf FILE [--employee N]": the month's payslips as the print menu's card prints
// them, in the practice's payslip layout.
int RunPayslips(store::Session& session, const std::vector<std::string>& args) {
    if (args.size() < 3) return PrintUsage();
    const int month = std::stoi(args[2]);
    if (month < 1 || month > 12) throw std::runtime_error("the month must be 1..12");
    // 0 stands for all employees; a number given with --employee is checked to be 1..120, so it
    // can never be mistaken for that.
    int employee = 0;
    std::string pdf;
    for (size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--employee" && i + 1 < args.size()) {
            employee = std::stoi(args[++i]);
            if (employee < 1 || employee > 120) throw std::runtime_error("the employee must be 1..120");
        } else if (args[i] == "--pdf" && i + 1 < args.size()) {
            pdf = args[++i];
        } else {
            return PrintUsage();
        }
    }
    if (pdf.empty()) return PrintUsage();
    const store::DataSet data = session.Data;
    const store::PracticeSettingsRead practice{tools::ReadPractice(session), {}};
    const auto tax = store::ReadTaxParameters(session.Data);
    platform::ScriptedPrompter prompter;
    // Declared outside the callback because the report below needs it, also when the selection is
    // refused and nothing runs.
    printing::PayslipRunResult result;
    // Derived from the number alone: 0 prints everyone, anything else that one employee.
    const auto choice =
        employee ? printing::PayslipChoice::SingleEmployee : printing::PayslipChoice::AllEmployees;
    // The card's warning stops the run before anything reaches the paper.
    if (auto problem = printing::PayslipSelectionProblem(data, month, choice, employee))
        prompter.Tell(problem->Title, problem->Text, platform::Icon::Warning);
    else
        PrintToPdf(session, pdf, prompter, [&](common::PrintJob& job) {
            // The result leaves through the captured variable, as the callback itself returns
            // nothing to PrintToPdf.
            result = printing::PrintPayslipRun(job, data, practice.Settings, tax, month, choice, employee);
        });
    // Written after a refused selection too. The "pdf" entry then only repeats the name asked for;
    // "printed" tells the outcome.
    nlohmann::json out = {{"document", "payslips"},
                          {"month", month},
                          {"pdf", pdf},
                          {"printed", result.Printed},
                          {"slips", result.Slips}};
    if (employee) out["employee"] = employee;
    nlohmann::json messages = nlohmann::json::array();
    for (const auto& shown : prompter.History())
        messages.push_back(ShownMessage(shown.Title, shown.Text));
    if (!messages.empty()) out["messages"] = messages;
    std::cout << out.dump(2) << "\n";
    return result.Printed ? 0 : 3;
}

// "print p14|p60|p35|p38a|receipt ... --pdf FILE": the year-end forms, through the routines the end-of-year
// screens call.
int RunYearEndForm(store::Session& session, const std::vector<std::string>& args) {
    // RunPrintCommand passes only p14, p60, p35, p38a or receipt, which is why the last branch
    // below can take the receipt without testing for it.
    const std::string form = args[1];
    std::string pdf;
    int employee = 0;
    // -1 means not given, since 0 and 1 are both real choices for --shading.
    int shading = -1;
    int mode = 2;
    int kind = 1;
    bool stationery = false;
    bool alignment = false;
    printing::TransmissionRecord transmission;
    // Each option but --pdf is tied to its form, so "p14 --mode 1" gets the usage text instead of
    // having the option ignored.
    for (size_t i = 2; i < args.size(); ++i) {
        const bool more = i + 1 < args.size();
        if (args[i] == "--pdf" && more) {
            pdf = args[++i];
        } else if (form == "p60" && args[i] == "--employee" && more) {
            employee = ToInt(args[++i], 1, 120, "the employee");
        } else if (form == "p60" && args[i] == "--shading" && more) {
            shading = ToInt(args[++i], 0, 1, "the shading");
        } else if (form == "p60" && args[i] == "--stationery") {
            stationery = true;
        } else if (form == "p60" && args[i] == "--alignment") {
            alignment = true;
        } else if (form == "p35" && args[i] == "--mode" && more) {
            mode = ToInt(args[++i], 1, 2, "the mode");
        } else if (form == "receipt" && args[i] == "--kind" && more) {
            kind = ToInt(args[++i], 1, 2, "the kind");
        } else if (form == "receipt" && args[i] == "--correlation" && more) {
            transmission.CorrelationID = args[++i];
        } else if (form == "receipt" && args[i] == "--log" && i + 2 < args.size()) {
            // Entries are numbered 1..4 for the user and stored from 0: "--log 2 sent" puts "sent"
            // in Log[1]. The option takes two words, hence the longer look ahead in its condition.
            const int entry = ToInt(args[++i], 1, 4, "the log entry");
            transmission.Log[static_cast<std::size_t>(entry - 1)] = args[++i];
        } else {
            return PrintUsage();
        }
    }
    if (pdf.empty()) return PrintUsage();

    const store::DataSet data = session.Data;
    const auto practice = tools::ReadPractice(session);
    const auto tax = store::ReadTaxParameters(session.Data);
    platform::ScriptedPrompter prompter;
    nlohmann::json out = {{"document", form}, {"pdf", pdf}};
    // Set by whichever branch runs. It is true only if the printout reported success, something
    // was drawn and the series finished, as PrintSeriesToPdf combines them.
    bool printed = false;
    if (form == "p14") {
        printed = PrintSeriesToPdf(session, pdf, prompter, [&](common::PrintJob& job) {
            return printing::PrintP14Run(job, data, practice, tax);
        });
    } else if (form == "p60") {
        // Kept outside the callback so that the number of certificates can be reported afterwards.
        int count = 0;
        printed = PrintSeriesToPdf(session, pdf, prompter, [&](common::PrintJob& job) {
            job.PrintShading = practice.PrintShading;
            // Takes precedence over --stationery, --shading and --employee. It prints from an
            // empty employee record and blank totals, so no employee's figures appear on the
            // alignment sheet.
            if (alignment) {
                count = printing::PrintP60OnStationery(job, 1, practice, store::EmployeeRecord{},
                                                       store::BlankTotals());
                return count == 1;
            }
            // A --shading value replaces the practice's setting for this call: 0 is passed as 0,
            // while the unset -1 falls back to the practice's own.
            count = printing::PrintP60Run(job, data, practice, stationery,
                                          shading >= 0 ? shading : practice.PrintShading, employee);
            // No certificates means false, which makes PrintSeriesToPdf abandon the document and
            // leave an existing file alone.
            return count > 0;
        });
        out["certificates"] = count;
        if (employee) out["employee"] = employee;
    } else if (form == "p35") {
        const store::EOYDataRead eoy = data.ReadEOYData();
        // Worked out before printing because the report lists the same totals, whether or not the
        // PDF could be written.
        const printing::P35Totals totals = printing::CalculateP35Totals(data, practice, tax, eoy.Data);
        printed = PrintSeriesToPdf(session, pdf, prompter, [&](common::PrintJob& job) {
            job.PrintShading = practice.PrintShading;
            // The cast relies on ToInt having held the mode to 1..2, or on the default of 2.
            return printing::PrintP35Summary(job, static_cast<printing::P35Mode>(mode), totals, eoy.Data,
                                             practice, tax, printing::Now());
        });
        out["mode"] = mode;
        out["employees"] = totals.P14Count;
        nlohmann::json boxes = nlohmann::json::object();
        // Box numbers are used directly as indexes, so entry 0 is not reported. The keys are text
        // and the JSON object sorts them as such, putting "10" before "2".
        for (int b = 1; b <= 27; ++b)
            boxes[std::to_string(b)] = totals.Boxes[static_cast<std::size_t>(b)];
        out["boxes"] = boxes;
    } else if (form == "p38a") {
        printed = PrintSeriesToPdf(session, pdf, prompter, [&](common::PrintJob& job) {
            return printing::PrintP38ASummary(job, data, printing::Now());
        });
    } else {
        // The receipt and its copy of the return, as the receipt pages of the e-filing wizards print them.
        printed = PrintSeriesToPdf(session, pdf, prompter, [&](common::PrintJob& job) {
            job.PrintShading = practice.PrintShading;
            // The kind is 1 or 2 by the check above. The transmission holds only what
            // --correlation and --log supplied; the rest stays as constructed.
            return efiling::PrintSubmissionReceipt(job, static_cast<printing::ReceiptKind>(kind), data, practice,
                                                   tax, transmission, printing::Now());
        });
        out["kind"] = kind;
    }
    out["printed"] = printed;
    nlohmann::json messages = nlohmann::json::array();
    for (const auto& shown : prompter.History())
        messages.push_back(ShownMessage(shown.Title, shown.Text));
    if (!messages.empty()) out["messages"] = messages;
    std::cout << out.dump(2) << "\n";
    // A printout that was refused or came out empty still gets its full report, and the status
    // tells a script the difference.
    return printed ? 0 : 3;
}

} // namespace

int RunPrintCommand(store::Session& session, const std::vector<std::string>& args) {
    if (args.size() < 2) return PrintUsage();
    // Looked up before the built-in forms, so a registered command of the same name would take the
    // place of one of them.
    if (const CommandHandler registered = FindCommand("print", args[1])) return registered(session, args);
    if (args[1] == "payslips") return RunPayslips(session, args);
#ifdef PAYROLL_TOOL_STATUTORY
    // In a build without this support the word matches nothing further down and ends in the usage
    // text.
    if (args[1] == "absence") return RunAbsenceRecord(session, args);
#endif
    for (const char* form : {"p14", "p60", "p35", "p38a", "receipt"})
        if (args[1] == form) return RunYearEndForm(session, args);
    // Left unset here; the branches below set it or return.
    employees::EmployeeListDocument which;
    if (args[1] == "staff-list")
        which = employees::EmployeeListDocument::StaffList;
    else if (args[1] == "registrar-list")
        which = employees::EmployeeListDocument::RegistrarList;
    else
        return PrintUsage();
    int budget = 0;
    std::string pdf;
    for (size_t i = 2; i < args.size(); ++i) {
        // Giving a budget turns the staff list into the budget list, while registrar-list refuses
        // the option. A second --budget is still accepted, and the last one counts.
        if (args[i] == "--budget" && i + 1 < args.size() &&
            which != employees::EmployeeListDocument::RegistrarList) {
            budget = std::stoi(args[++i]);
            if (budget < 0 || budget > 10) throw std::runtime_error("the budget must be 0..10");
            // The kind of list records that a budget was chosen, because 0 is itself a valid
            // budget and could not show it.
            which = employees::EmployeeListDocument::BudgetList;
        } else if (args[i] == "--pdf" && i + 1 < args.size()) {
            pdf = args[++i];
        } else {
            return PrintUsage();
        }
    }
    if (pdf.empty()) return PrintUsage();

    const store::DataSet data = session.Data;
    const store::PracticeSettingsRead practice{tools::ReadPractice(session), {}};
    platform::ScriptedPrompter prompter;
    bool printed = false;
    // The callback's body is an assignment and returns nothing, so the outcome comes back through
    // the captured flag and not through PrintToPdf's result.
    PrintToPdf(session, pdf, prompter, [&](common::PrintJob& job) {
        printed =
            employees::PrintEmployeeListDocument(job, data, practice.Settings, which, budget, false, Now());
    });
    nlohmann::json out = {{"document", args[1]}, {"pdf", pdf}, {"printed", printed}};
    // Tested by the kind of list, so a budget of 0 is reported too.
    if (which == employees::EmployeeListDocument::BudgetList) out["budget"] = budget;
    std::cout << out.dump(2) << "\n";
    return printed ? 0 : 3;
}

} // namespace tools
