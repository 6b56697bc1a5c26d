// The pension card's printouts and the Scottish agency's return file, headless, through the routines
// the screens call.
#include <iostream>
#include <nlohmann/json.hpp>

#include "PrintSupport.h"
#include "ShownText.h"
#include "ToolCommands.h"
#include "app/ProgramFolder.h"
#include "endofyear/EndOfYearSteps.h"
#include "pensions/AuditSummary.h"
#include "pensions/CostStatements.h"
#include "pensions/PensionContacts.h"
#include "pensions/PensionDocuments.h"
#include "pensions/RegistrarPayments.h"
#include "pensions/ReimbursementClaim.h"
#include "pensions/SPPAFile.h"
#include "personnel/Photograph.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace tools {

namespace {

// Prints pension documents to a PDF and writes the Scottish agency's member file from the command
// line. The command objects at the end tie command words to handlers. Print handlers pass a lambda
// to RunPensionPrint or RunStatementPrint, which parse the options into PensionArgs, read the
// practice settings and open the PDF series the lambda draws in. The first hands over a prepared
// PensionSource, the second the data set with the settings and tax parameters. The member file
// takes its own route: checks first, then the writing, stopping at the first fault.
int PensionUsage() {
    std::cerr
        << "usage: payroll-tool [--data DIR] print pension-schedule --period month M --pdf FILE [--colour]\n";
    WriteRegisteredUsage(std::cerr, "print");
    return 2;
}

// One set of options serves all the print commands here, so a command accepts options it has no
// use for and simply doesn't read them.
struct PensionArgs {
    std::string Pdf;
    // Type 4 is the year, whose number is 0. It is the default so that commands such as
    // pension-returns run without --period.
    pensions::ReportPeriod Period = pensions::PensionPeriod(4, 0);
    bool Colour = false;
    // 0 means no employee was given; the parser accepts 1 to 120, so a typed value can't be
    // mistaken for it.
    int Employee = 0;
    bool Members = false;
};

// "--period month|quarter|half|year [N]", "--employee N", "--members", "--colour", "--pdf FILE".
PensionArgs ParsePensionArgs(const std::vector<std::string>& args) {
    PensionArgs a;
    // The first two words are the command itself, such as "print avc", so the options start at
    // index 2.
    for (size_t i = 2; i < args.size(); ++i) {
        // An option that needs a value matches only when another word follows. A trailing --pdf
        // therefore falls through to the last branch and is refused as an unknown argument.
        const bool more = i + 1 < args.size();
        if (args[i] == "--pdf" && more) {
            a.Pdf = args[++i];
        } else if (args[i] == "--period" && more) {
            const std::string kind = args[++i];
            // The year is complete in itself, so the loop moves on and the next word is read as an
            // option. The other kinds must be followed by a number.
            if (kind == "year") {
                a.Period = pensions::PensionPeriod(4, 0);
                continue;
            }
            // These are the type numbers that PensionPeriod takes; 0 marks a word that is none of
            // them and is refused just below, with the same message as a missing number.
            const int type = kind == "month" ? 1 : kind == "quarter" ? 2 : kind == "half" ? 3 : 0;
            if (type == 0 || i + 1 >= args.size())
                throw std::runtime_error("the period is month|quarter|half|year");
            // The limit follows the kind: "month 12" and "quarter 4" are the highest accepted, and
            // "half" takes 1 or 2.
            const int high = type == 1 ? 12 : type == 2 ? 4 : 2;
            a.Period = pensions::PensionPeriod(type, ToInt(args[++i], 1, high, "the period number"));
        } else if (args[i] == "--employee" && more) {
            a.Employee = ToInt(args[++i], 1, 120, "the employee");
        } else if (args[i] == "--members") {
            a.Members = true;
        } else if (args[i] == "--colour") {
            a.Colour = true;
        } else {
            throw std::runtime_error("unknown argument " + args[i]);
        }
    }
    // Checked after the loop because the options may come in any order. An empty file name counts
    // as none.
    if (a.Pdf.empty()) throw std::runtime_error("--pdf FILE is needed");
    return a;
}

// Both print paths end here, so their results carry the same two fields, the document's name and
// the PDF's path, along with what the prompter gathered.
int ReportPension(const std::string& document, const std::string& pdf, bool printed,
           const platform::ScriptedPrompter& prompter) {
    return ReportPrint({{"document", document}, {"pdf", pdf}}, printed, prompter);
}

// Print is called as print(job, source, args, stamp), and its result is passed back to the print
// series. Being a template, this takes the lambdas of the different commands as they are.
template <class Print>
int RunPensionPrint(store::Session& session, const std::vector<std::string>& args, Print print) {
    // Two command words and at least one option are needed. A bare command gets the usage text;
    // one with options but no --pdf gets the parser's exception instead.
    if (args.size() < 3) return PensionUsage();
    const auto a = ParsePensionArgs(args);
    // The source is built from this local data set, which stays alive until the printing is over.
    const store::DataSet data = session.Data;
    const auto source = pensions::SourceOf(data, tools::ReadPractice(session));
    platform::ScriptedPrompter prompter;
    // Taken once, outside the callback, so the whole run carries a single time even if the
    // callback is called more than once.
    const auto stamp = Now();
    // The callback holds references to the locals above, so it must not be kept beyond this call.
    const bool printed = PrintSeriesToPdf(session, a.Pdf, prompter, [&](common::PrintJob& job) {
        // Set before the document is drawn, so the practice's choice of shading applies from the
        // first page.
        job.PrintShading = source.Practice.PrintShading;
        return print(job, source, a, stamp);
    });
    return ReportPension(args[1], a.Pdf, printed, prompter);
}

// Turns the parsed options into the pension card's request. The six commands below differ only in
// the option they pass.
int CardOption(store::Session& session, const std::vector<std::string>& args,
               pensions::PensionOption option) {
    return RunPensionPrint(session, args,
                           [option, &session](common::PrintJob& job, const pensions::PensionSource& source,
                                              const PensionArgs& a, const pensions::PrintStamp& stamp) {
                               pensions::PensionPrintRequest request;
                               request.Option = option;
                               request.Period = a.Period;
                               request.InColour = a.Colour;
                               request.Employee = a.Employee;
                               request.Stamp = stamp;
                               request.Photo = personnel::EmployeePhotoPrinter(session.Data);
                               request.ProgramFolder = app::ProgramFilesFolder();
                               // The period defaults to the year, so the schedule without --period
                               // ends here too. The check sits in the callback because the option
                               // is known here and not in the shared parser; it comes before
                               // PrintPensionDocument is called.
                               if (option == pensions::PensionOption::MonthlyPayments &&
                                   a.Period.PensionReportPeriodType != 1)
                                   throw std::runtime_error("the monthly schedule needs --period month M");
                               return pensions::PrintPensionDocument(job, source, request);
                           });
}

// Registration takes the address of a plain function of session and arguments, so each card option
// has a small wrapper that fixes the option.
int RunSchedule(store::Session& f, const std::vector<std::string>& a) {
    return CardOption(f, a, pensions::PensionOption::MonthlyPayments);
}
int RunReimbursement(store::Session& f, const std::vector<std::string>& a) {
    return CardOption(f, a, pensions::PensionOption::Reimbursement);
}
int RunReturns(store::Session& f, const std::vector<std::string>& a) {
    return CardOption(f, a, pensions::PensionOption::AnnualReturns);
}
int RunAVC(store::Session& f, const std::vector<std::string>& a) {
    return CardOption(f, a, pensions::PensionOption::GroupAVC);
}
int RunConcurrent(store::Session& f, const std::vector<std::string>& a) {
    return CardOption(f, a, pensions::PensionOption::ConcurrentStakeholder);
}
int RunStakeholder(store::Session& f, const std::vector<std::string>& a) {
    return CardOption(f, a, pensions::PensionOption::Stakeholder);
}
// The flag passed on is the reverse of --members: true when the option is absent, false when it is
// given. The period and the employee are not used here.
int RunJoiners(store::Session& session, const std::vector<std::string>& args) {
    return RunPensionPrint(session, args,
                           [](common::PrintJob& job, const pensions::PensionSource& source,
                              const PensionArgs& a, const pensions::PrintStamp& stamp) {
                               return pensions::PrintPensionJoinersDocument(job, source, !a.Members, a.Colour,
                                                                            stamp);
                           });
}
// Only the colour choice reaches the document; a period or employee is still checked by the parser
// but changes nothing.
int RunScottishSummary(store::Session& session, const std::vector<std::string>& args) {
    return RunPensionPrint(session, args,
                           [](common::PrintJob& job, const pensions::PensionSource& source,
                              const PensionArgs& a, const pensions::PrintStamp& stamp) {
                               return pensions::PrintScottishSummaryDocument(job, source, a.Colour, stamp);
                           });
}
// Without --employee the number passed on is 0, and the document routine receives it as it stands.
int RunNSR03(store::Session& session, const std::vector<std::string>& args) {
    return RunPensionPrint(session, args,
                           [&session](common::PrintJob& job, const pensions::PensionSource& source,
                                      const PensionArgs& a, const pensions::PrintStamp& stamp) {
                               return pensions::PrintNSR03Document(
                                   job, source, a.Employee, a.Colour, stamp,
                                   personnel::EmployeePhotoPrinter(session.Data));
                           });
}
// The end-of-year screen's pension statements: the scheme members but partners.
int RunPensionStatements(store::Session& session, const std::vector<std::string>& args) {
    // The PDF's name is the one option that matters here, which is why the arguments have no name
    // in the lambda.
    return RunPensionPrint(session, args,
                           [&session](common::PrintJob& job, const pensions::PensionSource& source,
                                      const PensionArgs&, const pensions::PrintStamp& stamp) {
                               // One local copy feeds both the choice of employees and the
                               // photograph printer, and it lives until the statements are drawn.
                               const store::DataSet data = session.Data;
                               return pensions::PrintPensionStatementsDocument(
                                   job, source, endofyear::PensionStatementEmployees(data), stamp,
                                   personnel::EmployeePhotoPrinter(data));
                           });
}

// The reimbursement card's periods from the pension card's kinds: month, quarter, half year, year.
pensions::ReportPeriod StatementPeriodOf(const pensions::ReportPeriod& pension) {
    // Indexed by the pension card's type: month 1 stays 1, quarter 2 becomes 0, half year 3
    // becomes 2 and year 4 becomes 3. The number is kept, so "half 2" arrives as
    // StatementPeriod(2, 2). The type must lie within 0 to 4; the parser yields 1 to 4.
    const int type[] = {0, 1, 0, 2, 3};
    return pensions::StatementPeriod(type[pension.PensionReportPeriodType], pension.ReportPeriodNumber);
}

// The reimbursement and audit cards' documents read the data set, the practice settings and the tax
// parameters; `name` is the document reported.
template <class Print>
int RunStatementPrint(store::Session& session, const std::string& name, const std::vector<std::string>& args,
                      Print print) {
    // Counts the words the caller passes, which may differ from those typed: the claim takes some
    // out and the audit summary adds two.
    if (args.size() < 3) return PensionUsage();
    const auto a = ParsePensionArgs(args);
    const store::DataSet data = session.Data;
    const auto practice = tools::ReadPractice(session);
    // Read once before the series starts, so all that is drawn in one run rests on the same rates.
    const auto tax = store::ReadTaxParameters(session.Data);
    platform::ScriptedPrompter prompter;
    const auto stamp = Now();
    const bool printed = PrintSeriesToPdf(session, a.Pdf, prompter, [&](common::PrintJob& job) {
        job.PrintShading = practice.PrintShading;
        return print(job, data, practice, tax, a, stamp);
    });
    return ReportPension(name, a.Pdf, printed, prompter);
}

// Of the tax parameters this document needs just two percentages, so they are passed singly
// instead of the whole set.
int RunRegistrarPayments(store::Session& session, const std::vector<std::string>& args) {
    return RunStatementPrint(
        session, args[1], args,
        [](common::PrintJob& job, const store::DataSet& data, const store::PracticeSettings& practice,
           const store::TaxParameters& tax, const PensionArgs& a, const pensions::PrintStamp& stamp) {
            return pensions::PrintRegistrarPaymentsDocument(job, data, practice, tax.SMPCompensationPercent,
                                                            tax.SSPRecoveryPercent,
                                                            StatementPeriodOf(a.Period), a.Colour, stamp);
        });
}

// "ps4a --budget N|all [--summary] ...": the annexes (or, with --summary, only their totals), the summary of
// the annexes and the FP/PS4 claim form.
int RunReimbursementClaim(store::Session& session, const std::vector<std::string>& args) {
    // ParsePensionArgs refuses words it doesn't know, so --budget and --summary are taken out here
    // and the remaining words are handed on.
    std::vector<std::string> rest;
    int budget = 0;
    bool summaryOnly = false;
    // Two commands share this handler, and the second command word decides which document is
    // printed.
    const bool general = args[1] == "cost-statements";
    for (size_t i = 0; i < args.size(); ++i) {
        // Indexes below 2 are the command words and are always kept. A --budget with no value
        // after it also stays in the list, and the parser then refuses it as unknown.
        if (i >= 2 && args[i] == "--budget" && i + 1 < args.size()) {
            const std::string b = args[++i];
            // Numbers 0 to 10 are accepted beside "all"; without the option the budget is 0.
            budget = b == "all" ? pensions::AllBudgets : ToInt(b, 0, 10, "the budget");
        } else if (i >= 2 && args[i] == "--summary") {
            summaryOnly = true;
        } else {
            rest.push_back(args[i]);
        }
    }
    // Counts what is left, so "ps4a --summary" alone has just its two command words and gets the
    // usage text.
    if (rest.size() < 3) return PensionUsage();
    return RunStatementPrint(
        session, args[1], rest,
        [&](common::PrintJob& job, const store::DataSet& data, const store::PracticeSettings& practice,
            const store::TaxParameters& tax, const PensionArgs& a, const pensions::PrintStamp& stamp) {
            pensions::ClaimSettings claim;
            claim.Period = StatementPeriodOf(a.Period);
            claim.BudgetHead = budget;
            claim.Tax = tax;
            // This branch doesn't look at --summary, which therefore has no effect on the cost
            // statements.
            if (general)
                return pensions::PrintCostStatementsDocument(job, data, practice, claim, a.Employee, a.Colour,
                                                             stamp);
            // The flag asks for the full annexes, hence the reversal of --summary.
            return pensions::PrintPS4ADocument(job, data, practice, claim, a.Employee, !summaryOnly, a.Colour,
                                               stamp);
        });
}

// "audit-summary": the year's expenditure on staff salaries, month by month.
int RunAuditSummary(store::Session& session, const std::vector<std::string>& args) {
    // No period: the summary always covers the year.
    std::vector<std::string> withPeriod = args;
    // Added at the end because the parser lets a later --period replace an earlier one, so a typed
    // "--period month 3" still gives the year. The two extra words also mean a bare command passes
    // the word count and is stopped by the missing --pdf.
    withPeriod.push_back("--period");
    withPeriod.push_back("year");
    return RunStatementPrint(
        session, args[1], withPeriod,
        [](common::PrintJob& job, const store::DataSet& data, const store::PracticeSettings& practice,
           const store::TaxParameters& tax, const PensionArgs& a, const pensions::PrintStamp& stamp) {
            // The period isn't passed on. The fax number is looked up in the contacts file in the
            // program folder, not in the payroll data.
            return pensions::PrintAuditSummaryDocument(
                job, data, practice, tax, a.Colour, stamp,
                pensions::MakerFax(app::ProgramFilesFolder() / pensions::ContactsFileName));
        });
}

// "sppa-file --folder DIR [--groups G1,G2,...]": checks the members' numbers and writes SPPA0708.CSV.
int RunSPPAFile(store::Session& session, const std::vector<std::string>& args) {
    std::string target;
    std::vector<std::string> groups;
    // This command is a single word, so its options start at index 1, not 2 as for the print
    // commands.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--folder" && i + 1 < args.size()) {
            target = args[++i];
        } else if (args[i] == "--groups" && i + 1 < args.size()) {
            std::string list = args[++i];
            // Cuts the list at its commas. For "G1,G2" the first pass finds the comma at 2 and
            // takes "G1"; the second starts at 3, finds none, takes the rest and stops. Two commas
            // in a row give an empty group, and a second --groups adds to the first.
            for (size_t start = 0;;) {
                const auto comma = list.find(',', start);
                groups.push_back(list.substr(start, comma - start));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else {
            std::cerr << "usage: payroll-tool [--data DIR] sppa-file --folder DIR [--groups G1,G2,...]\n";
            return 2;
        }
    }
    const store::DataSet data = session.Data;
    const auto source = pensions::SourceOf(data, tools::ReadPractice(session));
    // The payroll folder unless one is given, as the wizard offers.
    if (target.empty()) target = pensions::SPPADefaultFolder(source);
    // The steps run in order and each later one is skipped once there is a fault, so the first
    // fault is the one reported and nothing is written after a failed check.
    auto fault = pensions::CheckSPPANumbers(source);
    // Built even when the numbers have a fault, because the result below reports the count of
    // members either way.
    auto list = pensions::SPPAMemberList(source);
    if (!fault && !groups.empty()) fault = pensions::CheckSPPAGroups(list, groups);
    if (!fault) fault = pensions::WriteSPPAFile(source, list, target);
    // The path is given even when no file was written; "written" tells the two cases apart.
    nlohmann::json out = {{"file", (std::filesystem::path(target) / pensions::SPPAFileName).string()},
                          {"members", list.size()},
                          {"written", !fault}};
    if (fault) out["message"] = ShownMessage(fault->Title, fault->Text);
    std::cout << out.dump(2) << "\n";
    // 3 means a check or the writing failed, as distinct from 2 for wrong usage.
    return fault ? 3 : 0;
}

// These constants are built at program start, before main runs, and each brings its group, command
// word, handler and usage line. A new command needs a handler and one more such constant.
const RegisteredCommand schedule("print", "pension-schedule", &RunSchedule,
                                 "print pension-schedule --period month M --pdf FILE [--colour]\n");
const RegisteredCommand
    reimbursement("print", "pension-reimbursement", &RunReimbursement,
                  "print pension-reimbursement --period month M|quarter Q|half H|year --pdf FILE\n");
const RegisteredCommand returns("print", "pension-returns", &RunReturns,
                                "print pension-returns [--employee N] --pdf FILE\n");
const RegisteredCommand avc("print", "avc", &RunAVC, "print avc --period ... --pdf FILE\n");
const RegisteredCommand concurrent("print", "concurrent-stakeholder", &RunConcurrent,
                                   "print concurrent-stakeholder --period ... --pdf FILE\n");
const RegisteredCommand stakeholder("print", "stakeholder", &RunStakeholder,
                                    "print stakeholder --period ... --pdf FILE\n");
const RegisteredCommand joiners("print", "pension-joiners", &RunJoiners,
                                "print pension-joiners [--members] --pdf FILE\n");
const RegisteredCommand sppaSummary("print", "sppa-summary", &RunScottishSummary,
                                "print sppa-summary --pdf FILE\n");
// Registered under "eoy" instead of "print", yet still two words, so the shared handlers find the
// document's name and the options at the same places.
const RegisteredCommand statements("eoy", "pension-statements", &RunPensionStatements,
                                   "  eoy pension-statements --pdf FILE\n"
                                   "                        the end-of-year pension statements of the NHS "
                                   "scheme members (partners\n"
                                   "                        apart), as the End-of-Year Facilities screen "
                                   "prints them\n");
const RegisteredCommand nsr03("print", "nsr03", &RunNSR03, "print nsr03 [--employee N] --pdf FILE\n");
const RegisteredCommand
    registrars("print", "registrar-payments", &RunRegistrarPayments,
               "print registrar-payments --period month M|quarter Q|half H|year --pdf FILE\n");
const RegisteredCommand
    claimForm("print", "ps4a", &RunReimbursementClaim,
              "print ps4a --period month M|quarter Q|half H|year [--budget N|all] [--summary] [--employee N] "
              "--pdf FILE\n");
// Same handler as ps4a. It compares the command word with "cost-statements", so renaming this
// command means changing that comparison too.
const RegisteredCommand
    costStatements("print", "cost-statements", &RunReimbursementClaim,
                   "print cost-statements --period month M|quarter Q|half H|year [--budget "
                   "N|all] [--employee N] --pdf FILE\n");
const RegisteredCommand audit("print", "audit-summary", &RunAuditSummary,
                              "print audit-summary --pdf FILE [--colour]\n");
// The empty group makes this a one-word command, which the option loop in RunSPPAFile relies on.
const RegisteredCommand
    sppaFile("", "sppa-file", &RunSPPAFile,
             "  sppa-file [--folder DIR] [--groups G1,G2,...]   write SPPA0708.CSV (in the payroll folder\n"
             "                                                  unless DIR is given)\n");

} // namespace

} // namespace tools
