// Developer tool: prints records of a data folder as JSON, for inspection, tests and acceptance checks.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "AccountsCommand.h"
#include "BackupCommands.h"
#include "BankCommands.h"
#include "CorrectCommand.h"
#include "PrintCommand.h"
#include "RecordJson.h"
#include "SchedulerCommands.h"
#include "ShownText.h"
#include "StatutoryCommands.h"
#include "ToolCommands.h"
#include "ViewCommands.h"
#include "app/OpenDataFolder.h"
#include "common/Dates.h"
#include "common/Rounding.h"
#include "payrun/NetPay.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunSetup.h"
#include "platform/Allocator.h"
#include "platform/FileSystem.h"
#include "platform/NumericLocale.h"
#include "platform/Prompter.h"
#include "store/DataSet.h"
#include "store/Layout.h"
#include "store/PracticeSettings.h"
#include "store/RecordFile.h"
#include "store/TaxParameters.h"

namespace {

// Returns the exit code it was given, so a caller can end with "return ToolUsage()". The defaults
// serve a mistyped command: the text goes to stderr and the code is 2. An explicit --help passes
// std::cout and 0 instead. Each conditional block is printed under the same macro that guards the
// command's entry in builtIn and its dispatch in main, so the three places have to change
// together.
int ToolUsage(std::ostream& out = std::cerr, int exitCode = 2) {
    out << "usage: payroll-tool [--data DIR] COMMAND\n"
           "  --commands            every command as JSON, with the ways the tests run each one\n"
           "  employee N            employee record N as stored\n"
           "  monthly N M           monthly record of employee N, tax month M (1..12)\n"
           "  totals N P            totals record of employee N, period P (0..12) as stored\n"
           "  tempadj N M           temporary adjustment record of employee N, tax month M\n"
           "  tempadj-header        the month flags of the adjustment file\n"
           "  practice              practice settings\n"
           "  tax                   tax parameters\n"
           "  payrun M [--employee N] [--reuse|--rebuild] [--date DD/MM/YYYY]\n"
           "                        runs tax month M's payrun (all employees, or employee N), answering\n"
           "                        every question with its default button; prints what it did; exits 0\n"
           "                        when done, 3 when no payslip was written, 4 when the month was written\n"
           "                        but its archives in Payzip could not be made (the warnings say why)\n";
#ifdef PAYROLL_TOOL_PRINT
    // Only a build with the Qt printing canvas has the printouts.
    out << "  print staff-list [--budget N] --pdf FILE\n"
           "  print registrar-list --pdf FILE\n"
           "                        the staff list (all staff, or the posts of budget N 0..10) or the\n"
           "                        registrar and doctor-assistant list, written to a PDF\n"
           "  print payslips MONTH --pdf FILE [--employee N]\n"
           "                        tax month MONTH's payslips (all employees, or employee N) in the\n"
           "                        practice's payslip layout, written to a PDF\n"
           "  print absence N --pdf FILE\n"
           "                        employee N's record of absence for the year, written to a PDF\n"
           "  print p14 --pdf FILE | print p60 --pdf FILE [--employee N] [--shading 0|1]\n"
           "                        [--stationery | --alignment] | print p35 --pdf FILE [--mode 1|2]\n"
           "  print p38a --pdf FILE | print receipt --pdf FILE [--kind 1|2] [--correlation ID]\n"
           "                        [--log N TEXT]...\n"
           "                        the year-end forms to PDF, through the routines of the end-of-year "
           "screens\n";
#endif
#ifdef PAYROLL_TOOL_BANK
    out << "  bankfile M --format N --out FILE [--date DD/MM/YYYY]\n"
           "                        writes tax month M's bank payment file in bank format N (1..17) as the\n"
           "                        print menu's bank card does (an existing FILE is replaced); prints what "
           "it did\n"
           "  bankread FILE --format N\n"
           "                        the payments read back from a bank payment file\n";
#endif
#ifdef PAYROLL_TOOL_ACCOUNTS
    out << "  accounts-transfer M --folder DIR [--date DD/MM/YYYY]\n"
           "                        keeps DIR as the accounts program's folder and writes tax month M's\n"
           "                        transfer file into its payroll folder as the transfer screen does, with\n"
           "                        the month's stored cheque numbers; prints what it did\n";
#endif
#ifdef PAYROLL_TOOL_BACKUP
    out << "  backup floppy|site SITE\n"
           "                        backs the data set up to the floppy drive's folder "
           "($PAYROLL_FLOPPY_DRIVE,\n"
           "                        else \"floppy\" beside the data folder) or to a backup site, answering "
           "OK\n"
           "  restore floppy|site SITE\n"
           "                        puts a backup back, answering Yes; reads the practice manager's\n"
           "                        password from stdin\n"
           "  emergency-restore MONTH|latest\n"
           "                        puts back the payrun archive of tax month MONTH or of the latest month;\n"
           "                        reads the practice manager's password from stdin\n"
           "  helpline-copy         copies every month's payrun archive of the main files to the floppy "
           "drive\n";
#endif
#ifdef PAYROLL_TOOL_STATUTORY
    out << "  ssp N M [--mark DD/MM/YYYY[-DD/MM/YYYY]]... [--days D] [--average X] [--option 0..3]\n"
           "      [--payment X] [--employee-pensionable X] [--employer-pensionable X] [--cells] [--save]\n"
           "                        the SSP diary and wizard on employee N of tax month M's payrun: the\n"
           "                        marked periods classified, the slots, days, SSP (sspShown: the days\n"
           "                        page's amount as typed, null from 100 days) and the month's pay;\n"
           "                        --cells adds the diary's two month rows; --save keeps it in the\n"
           "                        month's adjustments for the payrun to pay\n"
           "  statpay N M --kind smp|spp|sap [--scheme new|old] [--start D] [--return D] [--average X]\n"
           "      [--band WEEKS:BASIS]... [--kit D:AMOUNT]... [--total X] [--high H] [--low L] [--weeks W]\n"
           "      [--old-average X] [--backdate] [--amount X] [--remove] [--option 0..4] [--payment X]\n"
           "      [--employee-pensionable X] [--employer-pensionable X] [--save]\n"
           "                        the statutory pay wizard on employee N of tax month M: the leave's day\n"
           "                        classes, bands and amounts (new scheme) or its weeks (old scheme);\n"
           "                        --old-average X works out the SMP backdated from average X to the\n"
           "                        new one (new scheme), --backdate the old scheme's backdated SMP,\n"
           "                        --amount X the weeks' amount typed over (for SMP the difference is\n"
           "                        kept as a salary-change adjustment),\n"
           "                        --remove clears the leave set-up (new scheme) or the month's\n"
           "                        statutory pay (old scheme);\n"
           "                        (for SPP, previousWeeks: the weeks given in earlier months);\n"
           "                        --employee-pensionable and --employer-pensionable type over the\n"
           "                        pension page's proposals (NHS pension members)\n";
#endif
#ifdef PAYROLL_TOOL_BANK
    // The views are built under the bank macro, not one of their own. The same holds for their
    // names in builtIn and their dispatch in main.
    out << "  view payslip MONTH [--employee N]\n"
           "  view summary MONTH\n"
           "  view p11 N\n"
           "  view p32\n"
           "  view budget [--budget N | --all] [--as-if]\n"
           "                        the rows of the on-screen views (payslips, monthly summary, P11 of\n"
           "                        employee N, P32, budget analysis of budget N 0..10, 1 by default);\n"
           "                        like the screens, summary, p32 and budget first recompute the SSP\n"
           "                        recovered of their months; budget also gives the grid's cells and\n"
           "                        variance as the screen shows them\n";
#endif
#ifdef PAYROLL_TOOL_CORRECT
    out << "  correct payslip MONTH EMPLOYEE | payrun MONTH | employee N | clear-all | clear-scheduler\n"
           "                        removes a payslip, a month's payrun, an employee, all data or the\n"
           "                        scheduler's data; reads the payroll or the practice manager's\n"
           "                        password from stdin\n"
           "  correct budget EMPLOYEE MONTH POST HEAD SALARY% NI% PENSION%\n"
           "                        re-allocates a calculated month's post to budget HEAD (0..10)\n"
           "  correct nic EMPLOYEE MONTH...\n"
           "                        recalculates the NIC of the months with the employee's NI letter\n";
#endif
#ifdef PAYROLL_TOOL_SCHEDULER
    out << "  scheduler list [--next]\n"
           "  scheduler add EMPLOYEE FIRST LAST [--from-midday] [--to-midday] [--type 0..3] [--next]\n"
           "  scheduler remove EMPLOYEE N [--next]\n"
           "  scheduler units [--type 0..3] [--date DD/MM/YYYY] [--next]\n"
           "                        this (or next) holiday year's chart as JSON; a break added or the\n"
           "                        employee's N-th break removed and the chart stored, as the scheduler\n"
           "                        screen does; the holiday summary's units of a type of break\n";
#endif
    // Commands registered with a usage text of their own are added here. Those in builtIn register
    // an empty text, because theirs is written out above.
    tools::WriteRegisteredUsage(out);
    return exitCode;
}

// The commands dispatched in main below, registered without a handler so that the list of commands
// (tools::WriteCommandList) names them with the others: each group with its names.
struct BuiltIn {
    // The work is done in the constructor and the object keeps nothing. The null handler matters:
    // main tests what FindCommand returns, and a command without a handler has to fall through to
    // the tests on cmd further down.
    BuiltIn(const char* group, std::initializer_list<const char*> names) {
        for (const char* name : names)
            tools::RegisteredCommand(group, name, nullptr, "");
    }
};
// Built during static initialisation, so the names are there before main consults the registry. An
// empty group stands for a one-word command, as in "payrun"; otherwise the group is the first word
// and the name the second, as in "view p32".
const BuiltIn builtIn[] = {
    {"", {"employee", "monthly", "totals", "tempadj", "tempadj-header", "practice", "tax", "payrun"}},
#ifdef PAYROLL_TOOL_PRINT
    {"print",
     {"staff-list", "registrar-list", "payslips", "absence", "p14", "p60", "p35", "p38a", "receipt"}},
#endif
#ifdef PAYROLL_TOOL_BANK
    {"", {"bankfile", "bankread"}},
    {"view", {"payslip", "summary", "p11", "p32", "budget"}},
#endif
#ifdef PAYROLL_TOOL_ACCOUNTS
    {"", {"accounts-transfer"}},
#endif
#ifdef PAYROLL_TOOL_BACKUP
    {"backup", {"floppy", "site"}},
    {"restore", {"floppy", "site"}},
    {"", {"emergency-restore", "helpline-copy"}},
#endif
#ifdef PAYROLL_TOOL_STATUTORY
    {"", {"ssp", "statpay"}},
#endif
#ifdef PAYROLL_TOOL_CORRECT
    {"correct", {"payslip", "payrun", "employee", "clear-all", "clear-scheduler", "budget", "nic"}},
#endif
#ifdef PAYROLL_TOOL_SCHEDULER
    {"scheduler", {"list", "add", "remove", "units"}},
#endif
};

// The payrun's exit when the month was written but its archives could not be made.
constexpr int ArchivesNotMade = 4;

// Parses a whole argument as a decimal number or throws, which main turns into a message and exit
// code 1. The range is not looked at here: "-3" and "0" pass, so a caller with limits tests them
// itself, as RunPayrun does.
int ToolNumber(const std::string& s) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // end == s.c_str() means that no digits were found, as with "" or "abc". A character left at
    // *end means trailing text, so "12" gives 12 but "12a" is refused.
    if (end == s.c_str() || *end) throw std::runtime_error("not a number: " + s);
    return static_cast<int>(v);
}

// Reads one record of a fixed-length file as an R and turns it into JSON through R's own layout.
// The length must be the one that belongs to R, and number is the position in the file, not the
// employee number, so callers work it out first with the matching ...RecordNumber function.
template <class R> nlohmann::json Raw(const store::DataSet& data, const char* file, int length, int number) {
    store::RecordFile f = data.Records(file, length);
    R r = f.Read<R>(number);
    return tools::RecordToJson(store::LayoutOf<R>(), &r);
}

// A money field of a record as its pence value.
double RecordMoney(float amount) {
    // Widening a float brings its binary error into view: 123.45 held as a float becomes about
    // 123.449997 as a double. Rounding after the widening removes that tail before the value
    // reaches the JSON.
    return common::RoundToPence(static_cast<double>(amount));
}

// Spells an answer for the "answer" field of the payrun's messages. The switch has no default, so
// a compiler that warns about unhandled enumerators can point here when an answer is added.
const char* AnswerName(platform::Answer a) {
    switch (a) {
    case platform::Answer::Ok:
        return "OK";
    case platform::Answer::Cancel:
        return "Cancel";
    case platform::Answer::Yes:
        return "Yes";
    case platform::Answer::No:
        return "No";
    case platform::Answer::Retry:
        return "Retry";
    case platform::Answer::Abort:
        return "Abort";
    case platform::Answer::Ignore:
        return "Ignore";
    }
    // Reached only by a value that none of the cases names.
    return "";
}

// A month's payrun without screens: the set-up, no changes on the grid, the commit.
int RunPayrun(store::Session& session, const std::vector<std::string>& args) {
    // args[0] is "payrun" itself, so the month is args[1] and has to be there.
    if (args.size() < 2) return ToolUsage();
    payrun::PayrunChoice choice;
    // The month is typed as 1..12 but held from 0: "payrun 1" gives 0 and "payrun 12" gives 11.
    // The output adds the 1 back.
    choice.MonthEntry = ToolNumber(args[1]) - 1;
    // Without --reuse or --rebuild the question is left to the prompter, which takes its default
    // button. If both options are given, the later one counts.
    auto saved = payrun::SavedAdjustmentsAnswer::Ask;
    std::string payslipDate = tools::Today();
    for (size_t i = 2; i < args.size(); ++i) {
        // The test on i + 1 makes sure a value follows. When --employee is the last word the test
        // fails, the chain runs on to the else, and the usage is shown. The ++i steps over the
        // value so that it is not taken for an option.
        if (args[i] == "--employee" && i + 1 < args.size()) {
            choice.SingleEmployee = true;
            choice.SingleEmployeeNumber = ToolNumber(args[++i]);
        } else if (args[i] == "--reuse") {
            saved = payrun::SavedAdjustmentsAnswer::Reuse;
        } else if (args[i] == "--rebuild") {
            saved = payrun::SavedAdjustmentsAnswer::Rebuild;
        } else if (args[i] == "--date" && i + 1 < args.size()) {
            payslipDate = args[++i];
        } else {
            return ToolUsage();
        }
    }
    // The limits are those of the zero-based entry: month 0 has become -1 and month 13 has become
    // 12, and both are refused. The throw ends in main with exit code 1, where a malformed command
    // line gives 2.
    if (choice.MonthEntry < 0 || choice.MonthEntry > 11)
        throw std::runtime_error("the tax month must be 1..12");
    // Tested only when --employee was given, since the number has no meaning in a run for all
    // employees.
    if (choice.SingleEmployee && (choice.SingleEmployeeNumber < 1 || choice.SingleEmployeeNumber > 120))
        throw std::runtime_error("the employee number must be 1..120");

    // main hands over a session with only its lock set, so the tax parameters, the practice
    // settings and the last payrun period are loaded here, before the set-up and the commit are
    // given the session.
    session.Tax = store::ReadTaxParameters(session.Data);
    session.Practice = store::ReadPracticeSettings(session.Data).Settings;
    session.LastPayrunPeriod = session.Data.ReadCurrentTaxPeriod();
    platform::ScriptedPrompter prompter; // every question takes its default button
    payrun::PayrunState state;

    nlohmann::json out;
    out["month"] = choice.MonthEntry + 1;
    out["employee"] =
        choice.SingleEmployee ? nlohmann::json(choice.SingleEmployeeNumber) : nlohmann::json(nullptr);
    // The set-up fills state, which the commit then works from, so the order is fixed. When it
    // does not open, the commit is skipped.
    const auto setup = payrun::RunPayrunSetup(session, state, choice, prompter, saved);
    out["opened"] = setup.Opened;
    // Declared outside the if so that the report below can be built either way. After a set-up
    // that did not open it still has its initial values.
    payrun::CommitResult result;
    if (setup.Opened) {
        // Counts the entries equal to -1, the value that marks adjustments as reused: entries of
        // 0, -1, -1 would give 2.
        out["reusedAdjustments"] =
            std::count(state.SavedAdjustmentsReused.begin(), state.SavedAdjustmentsReused.end(), -1);
        out["incrementsDue"] = tools::PrintedTexts(state.IncrementDueNames);
        result = payrun::CommitPayrun(session, state, payslipDate, prompter);
    }
    nlohmann::json messages = nlohmann::json::array();
    // One prompter served both the set-up and the commit, so its history covers the questions and
    // notices of both.
    for (const auto& m : prompter.History()) {
        nlohmann::json j = tools::ShownMessage(m.Title, m.Text);
        // Only a question has an answer. The default button can be reported as the answer because
        // the scripted prompter takes it every time.
        if (m.Kind == "ask") j["answer"] = AnswerName(m.DefaultButton);
        messages.push_back(j);
    }
    out["messages"] = messages;
    out["committed"] = result.Committed;
    // The "error" key is present only when the commit gave an error text, so a reader of the JSON
    // has to allow for its absence.
    if (!result.Error.empty()) out["error"] = tools::PrintedText(result.Error);
    out["taxPeriodAdvanced"] = result.TaxPeriodAdvanced;
    // Taken from the session after the commit, not from the value read at the start.
    out["lastPayrunPeriod"] = session.LastPayrunPeriod;
    out["archives"] = tools::PrintedTexts(result.Archives);
    out["warnings"] = tools::PrintedTexts(result.Warnings);
    nlohmann::json employees = nlohmann::json::array();
    // Without a commit the list stays an empty array, so the "calculated" key is there in either
    // case.
    if (result.Committed) {
        for (int e : result.Calculated) {
            // The figures are read back from the data set after the commit instead of being taken
            // from the payrun's state, so the output shows what is stored for the period.
            const auto m = session.Data.ReadMonthlyRecord(e, state.CurrentTaxPeriod);
            employees.push_back(
                {{"employee", e},
                 {"name", tools::PrintedText(state.EmployeeListNames[static_cast<size_t>(e)])},
                 {"payCategory", m.PayCategory},
                 {"niablePay", RecordMoney(m.NIablePay)},
                 {"taxDeducted", RecordMoney(m.TaxDeducted)},
                 {"employeeNIC", RecordMoney(m.EmployeeNIC)},
                 {"employerNIC", RecordMoney(m.EmployerNIC)},
                 {"studentLoan", RecordMoney(m.StudentLoanDeduction)},
                 {"netPay", payrun::NetPay(m, store::SummariseMonth(m, {}))}});
        }
    }
    out["calculated"] = employees;
    // Printed before the exit code is chosen, so a run that wrote no payslip still reports its
    // messages and any error.
    std::cout << out.dump(2) << "\n";
    // This test has to come before the warnings: a run that committed nothing exits 3 even if it
    // has warnings as well. Only a committed month can give 0 or 4.
    if (!result.Committed) return 3;
    return result.Warnings.empty() ? 0 : ArchivesNotMade;
}

#ifdef PAYROLL_TOOL_LEAN
// The printouts and the e-filing commands are payroll-tool-full's, installed beside this program's own
// file (never looked for anywhere else). Empty when this program's file cannot be told.
std::filesystem::path FullToolPath() {
    // On Linux this link names the running executable whatever argv[0] or the current folder is.
    // The error_code overload reports a failure through ec instead of throwing, which lets the
    // function answer with an empty path.
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return {};
    // A program running as /opt/pay/payroll-tool gives /opt/pay/payroll-tool-full. Whether that
    // file exists is not checked here.
    return self.parent_path() / "payroll-tool-full";
}

// Hands the command to payroll-tool-full, with the data set's lock when this program holds it.
int RunInFullTool(char** argv, store::DataSetLock* lock) {
    const auto full = FullToolPath();
    if (full.empty()) {
        std::cerr << "payroll-tool: the folder of this program cannot be told (/proc/self/exe cannot be "
                     "read), so payroll-tool-full, which holds this command, cannot be found.\n";
        return 1;
    }
    // Has to happen before execv: once that succeeds, this program's code is gone and no
    // destructor runs. The lock is null when the caller holds none, as for the usage, the command
    // list and bankread.
    if (lock) lock->HandOver();
    ::execv(full.c_str(), argv);
    // execv returns only when it failed, so there is no result to test, and errno holds the
    // reason.
    std::cerr << "payroll-tool: cannot run " << full.string() << ": " << std::strerror(errno) << "\n";
    return 1;
}

// Usage lists every command only in payroll-tool-full; without it, this program's own are listed.
int LeanUsage(char** argv, std::ostream& out, int exitCode) {
    // The error_code form makes a missing or unreadable file count as "not installed" instead of
    // throwing. Here the file is tested first, so that help can still be given without it.
    std::error_code ec;
    if (const auto full = FullToolPath(); !full.empty() && std::filesystem::is_regular_file(full, ec))
        return RunInFullTool(argv, nullptr);
    // out and exitCode matter only on this path. The full tool gets the unchanged argv and chooses
    // its own stream and code.
    ToolUsage(out, exitCode);
    out << "(payroll-tool-full, which holds the printouts and the e-filing commands, is not installed "
           "beside this program.)\n";
    return exitCode;
}
#endif

} // namespace

int main(int argc, char** argv) {
    // These three come first so that the rest of the run, from reading the arguments to writing
    // files, happens under them.
    platform::TakeTheDesktopLocale();
    platform::KeepNewFilesPrivate();
    platform::KeepLargeFreedBlocks();
    // A copy, so --data can be cut out of args below while argv stays whole. RunInFullTool passes
    // argv on, and the full tool needs to find --data in it again.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Looks at every argument, so --help works in any position, also after a command. It is
    // answered before the data folder is opened and so does not need the lock.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
#ifdef PAYROLL_TOOL_LEAN
            return LeanUsage(argv, std::cout, 0);
#else
            return ToolUsage(std::cout, 0);
#endif
        }
    std::string folder = ".";
    // --data is recognised only as the first argument. Removing it and its value puts the command
    // at args[0]: "--data DIR employee 5" leaves "employee" and "5", and the argument counts
    // tested below rely on that.
    if (args.size() >= 2 && args[0] == "--data") {
        folder = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    // Answered before the folder is opened, so the list can be had without a data set.
    if (args.size() == 1 && args[0] == "--commands") {
#ifdef PAYROLL_TOOL_LEAN
        // The whole list is payroll-tool-full's.
        if (const auto full = FullToolPath(); !full.empty()) return RunInFullTool(argv, nullptr);
#endif
        tools::WriteCommandList(std::cout);
        return 0;
    }
    // The same folder, and the same places beside it, however it was written.
    folder = platform::NormalFolderPath(folder).string();
#ifdef PAYROLL_TOOL_LEAN
    // Also reached by "--data DIR" with nothing after it, because those two words have been
    // removed by now.
    if (args.empty()) return LeanUsage(argv, std::cerr, 2);
#else
    if (args.empty()) return ToolUsage();
#endif
    try {
        const std::string& cmd = args[0];
        // Every command that takes the data folder has it to itself and finds it as the program's
        // start leaves it; the lock is held until the command ends.
        // The command's session reaches the data set only through the folder's handle held with the lock.
        store::Session session;
        // Owned jointly with the session. This copy is kept because RunInFullTool needs the lock
        // itself to hand it over.
        std::shared_ptr<store::DataSetLock> lock;
        // bankread works on a payment file named in its arguments, not on the data set, so it runs
        // without a folder being opened and lock stays null.
        if (cmd != "bankread") {
            app::OpenedDataFolder opened = app::OpenDataFolder(folder);
            // Moved out of opened, which ends with this block; the lock has to last until the
            // command is done.
            lock = std::make_shared<store::DataSetLock>(std::move(opened.Lock));
            session.HoldLock(lock);
            // What was recovered at opening goes to stderr, which keeps stdout free for the
            // command's JSON.
            for (const auto& r : opened.Recovered)
                std::cerr << "payroll-tool: " << r.Text << "\n";
        }
        const store::DataSet& data = session.Data;
        if (cmd == "payrun") return RunPayrun(session, args);
        // One-word commands are looked up under the empty group. A null result means that no
        // handler is registered, and the search goes on.
        if (const tools::CommandHandler registered = tools::FindCommand("", cmd))
            return registered(session, args);
        // Two-word commands use the first word as the group, so "scheduler add" asks for "add" in
        // "scheduler". For "employee 5" the lookup is for a command "5", finds nothing and falls
        // through. "print" is kept out of this lookup so that it reaches its own dispatch below
        // or, in the lean build, the full tool.
        if (args.size() >= 2 && cmd != "print")
            if (const tools::CommandHandler registered = tools::FindCommand(cmd, args[1]))
                return registered(session, args);
#ifdef PAYROLL_TOOL_BACKUP
        if (cmd == "backup" || cmd == "restore" || cmd == "emergency-restore" || cmd == "helpline-copy")
            return tools::RunBackupCommand(session, args, tools::Today());
#endif
#ifdef PAYROLL_TOOL_CORRECT
        if (cmd == "correct") return tools::RunCorrectCommand(session, args, std::cin);
#endif
#ifdef PAYROLL_TOOL_BANK
        if (cmd == "bankfile") return tools::RunBankFileCommand(session, args, tools::Today());
        if (cmd == "bankread") return tools::RunBankReadCommand(args);
        if (cmd == "view") return tools::RunViewCommand(session, args);
#endif
#ifdef PAYROLL_TOOL_ACCOUNTS
        if (cmd == "accounts-transfer")
            return tools::RunAccountsTransferCommand(session, args, tools::Today());
#endif
#ifdef PAYROLL_TOOL_STATUTORY
        if (cmd == "ssp") return tools::RunSSPCommand(session, args);
        if (cmd == "statpay") return tools::RunStatutoryPayCommand(session, args);
#endif
#ifdef PAYROLL_TOOL_SCHEDULER
        if (cmd == "scheduler") return tools::RunSchedulerCommand(session, args, tools::Today());
#endif
#ifdef PAYROLL_TOOL_PRINT
        if (cmd == "print") return tools::RunPrintCommand(session, args);
#endif
        // What is left are the plain record dumps, which fill out and share the printing at the
        // end. Each one asks for its exact number of arguments, so "monthly 5" without a month
        // matches none of them and goes to the final else.
        nlohmann::json out;
        if (cmd == "employee" && args.size() == 2) {
            out = Raw<store::EmployeeRecord>(data, "Employee.p07", store::EmployeeRecordLength,
                                             store::EmployeeRecordNumber(ToolNumber(args[1])));
        } else if (cmd == "monthly" && args.size() == 3) {
            out = Raw<store::MonthlyRecord>(
                data, "Monthly.p07", store::MonthlyRecordLength,
                store::MonthlyRecordNumber(ToolNumber(args[1]), ToolNumber(args[2])));
        } else if (cmd == "totals" && args.size() == 3) {
            out =
                Raw<store::TotalsRecord>(data, "Totals.p07", store::TotalsRecordLength,
                                         store::TotalsRecordNumber(ToolNumber(args[1]), ToolNumber(args[2])));
        } else if (cmd == "tempadj" && args.size() == 3) {
            out = Raw<store::TempAdjustmentRecord>(
                data, "Tempadj.p07", store::TempAdjustmentRecordLength,
                store::TempAdjustmentRecordNumber(ToolNumber(args[1]), ToolNumber(args[2])));
        } else if (cmd == "tempadj-header" && args.size() == 1) {
            auto h = data.ReadTempAdjustmentHeader();
            nlohmann::json flags = nlohmann::json::array();
            // Entry 0 is tax month 1 and entry 11 is tax month 12. A month shows true only when
            // its flag equals InUseMarker; any other value shows false.
            for (int p = 0; p < 12; ++p)
                flags.push_back(h.MonthFlags[static_cast<size_t>(p)] == store::InUseMarker);
            out = {{"MonthSaved", flags}};
        } else if (cmd == "practice" && args.size() == 1) {
            auto read = store::ReadPracticeSettings(session.Data);
            out = tools::PracticeSettingsToJson(read.Settings);
            // The notice is optional and goes to stderr, so the settings on stdout remain valid
            // JSON.
            if (read.Notice) std::cerr << *read.Notice << "\n";
        } else if (cmd == "tax" && args.size() == 1) {
            out = tools::TaxParametersToJson(store::ReadTaxParameters(session.Data));
        } else {
#ifdef PAYROLL_TOOL_LEAN
            // In the lean build, a command or argument count that nothing above accepted is left
            // for the full tool to judge. The lock goes with it, since the full tool takes over
            // while this program still holds the data set.
            return RunInFullTool(argv, lock.get());
#else
            return ToolUsage();
#endif
        }
        std::cout << out.dump(2) << "\n";
        return 0;
    } catch (const std::exception& e) {
        // Failures thrown by any command end here with exit code 1, apart from the 2 of the usage
        // text. The session and the lock live inside the try block, so both have been destroyed by
        // the time this message is written.
        std::cerr << "payroll-tool: " << e.what() << "\n";
        return 1;
    }
}
