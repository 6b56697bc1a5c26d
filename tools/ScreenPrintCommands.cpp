// The printouts a screen prints of its own, to a PDF file through the routine the screen prints with: the
// views' summary sheets, P32 and P11, the end-of-year P11s, the paper P35, the bank card's giro slips,
// summary sheet and bank file read back, the banking details list, the list of errors HMRC returned for a
// submission, and a notice of HMRC's as its page shows it.
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "PrintSupport.h"
#include "ToolCommands.h"
#include "app/ProgramFolder.h"
#include "efiling/DpsMessageStore.h"
#include "efiling/DpsNoticePages.h"
#include "efiling/GatewayProtocol.h"
#include "efiling/TransmissionFailurePrint.h"
#include "endofyear/EndOfYearSteps.h"
#include "endofyear/PaperReturns.h"
#include "personnel/PersonnelPrintouts.h"
#include "personnel/Photograph.h"
#include "platform/FileSystem.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrintCanvas.h"
#include "printing/MonthlyPrintRuns.h"
#include "store/TaxParameters.h"
#include "views/BankCard.h"
#include "views/BankPrintouts.h"

namespace tools {

namespace {

// The arguments of one of these commands: the words, --pdf and the options each takes.
struct ScreenPrintArgs {
    // Kept in the order typed; each command decides how many it takes.
    std::vector<std::string> Words;
    std::string Pdf, Date, Most;
    // Format 0 and Employee 0 lie outside their accepted ranges and mean "not given". Shading
    // needs -1 for that because 0 is a valid choice. Group is 0 for all, 1 for staff and 2 for
    // partners, so leaving it out is the same as "all".
    int Format = 0, Shading = -1, Group = 0, Employee = 0;
    bool Colour = false, All = false;
};

// One parser for the commands below. It accepts the union of their options, so a command has to
// turn away for itself what it does not take. An option without its value falls through to the
// "--" test and throws.
ScreenPrintArgs ParseScreenPrint(const std::vector<std::string>& args, const char* usage) {
    ScreenPrintArgs a;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const bool value = i + 1 < args.size();
        // The word after --group is matched before it is consumed, so "--group other" ends as a
        // usage error. In its assignment the first comparison moves i and the second reads the
        // same word again.
        if (args[i] == "--pdf" && value)
            a.Pdf = args[++i];
        else if (args[i] == "--format" && value)
            a.Format = ToInt(args[++i], 1, 17, "the bank format");
        else if (args[i] == "--shading" && value)
            a.Shading = ToInt(args[++i], 0, 1, "the shading");
        else if (args[i] == "--colour")
            a.Colour = true;
        else if (args[i] == "--all")
            a.All = true;
        else if (args[i] == "--employee" && value)
            a.Employee = ToInt(args[++i], 1, 120, "the employee");
        else if (args[i] == "--date" && value)
            a.Date = args[++i];
        else if (args[i] == "--most" && value)
            a.Most = args[++i];
        else if (args[i] == "--group" && value && (args[i + 1] == "all" || args[i + 1] == "staff" ||
                                                   args[i + 1] == "partners"))
            a.Group = args[++i] == "staff" ? 1 : args[i] == "partners" ? 2 : 0;
        else if (args[i].starts_with("--"))
            throw std::runtime_error(std::string("usage: ") + usage);
        else
            a.Words.push_back(args[i]);
    }
    // Checked after the loop, since --pdf may stand anywhere among the arguments.
    if (a.Pdf.empty()) throw std::runtime_error(std::string("usage: ") + usage);
    return a;
}

// The one word the command takes, a number in low..high.
int OneNumber(const ScreenPrintArgs& a, int low, int high, const char* what, const char* usage) {
    // A missing word and a surplus one are both usage errors; a number outside low..high is left
    // to ToInt.
    if (a.Words.size() != 1) throw std::runtime_error(std::string("usage: ") + usage);
    return ToInt(a.Words[0], low, high, what);
}

// Reads the settings and tax parameters from the data set on each call, so the printout rests on
// what is stored and not on what the session holds.
printing::PayrollYear YearOf(store::Session& session) {
    return printing::ReadPayrollYear(session.Data, tools::ReadPractice(session),
                                     store::ReadTaxParameters(session.Data));
}

constexpr const char* ViewSummaryUsage = "print view-summary MONTH --pdf FILE [--colour]\n"
                                         "          (the summary view's Print: the month's large summary sheets)\n";

// The pattern of the commands below: parse, read the data, print through a callback that receives
// the job, then report. The prompter gathers messages raised on the way and is handed to
// ReportPrint, whose value is returned.
int RunViewSummary(store::Session& session, const std::vector<std::string>& args) {
    const auto a = ParseScreenPrint(args, ViewSummaryUsage);
    // Checked before the payroll year is read, so a wrong month costs no reading of data.
    const int month = OneNumber(a, 1, 12, "the month", ViewSummaryUsage);
    const auto year = YearOf(session);
    platform::ScriptedPrompter prompter;
    const bool printed = PrintToPdf(session, a.Pdf, prompter, [&](common::PrintJob& job) {
        // Set on the job before the drawing routine is called with it.
        job.PrintInColour = a.Colour ? 1 : 0;
        return printing::PrintSummaryFromView(job, year, month, printing::Now());
    });
    return ReportPrint({{"document", "view-summary"}, {"month", month}, {"pdf", a.Pdf}}, printed, prompter);
}

constexpr const char* ViewP32Usage = "print view-p32 --pdf FILE   (the P32 view's Print: the year's P32)\n";

int RunViewP32(store::Session& session, const std::vector<std::string>& args) {
    const auto a = ParseScreenPrint(args, ViewP32Usage);
    // The parser lets words and --colour through, so they are refused here: this printout has no
    // use for them.
    if (!a.Words.empty() || a.Colour) throw std::runtime_error(std::string("usage: ") + ViewP32Usage);
    const auto year = YearOf(session);
    platform::ScriptedPrompter prompter;
    const bool printed = PrintToPdf(session, a.Pdf, prompter,
                                    [&](common::PrintJob& job) { return printing::PrintP32FromView(job, year); });
    return ReportPrint({{"document", "view-p32"}, {"pdf", a.Pdf}}, printed, prompter);
}

constexpr const char* ViewP11Usage = "print view-p11 EMPLOYEE --pdf FILE   (the P11 view's Print: one P11)\n";

int RunViewP11(store::Session& session, const std::vector<std::string>& args) {
    const auto a = ParseScreenPrint(args, ViewP11Usage);
    if (a.Colour) throw std::runtime_error(std::string("usage: ") + ViewP11Usage);
    // The same range of 1 to 120 as the parser applies to --employee; here the number comes as a
    // word.
    const int employee = OneNumber(a, 1, 120, "the employee", ViewP11Usage);
    const auto year = YearOf(session);
    platform::ScriptedPrompter prompter;
    const bool printed = PrintToPdf(session, a.Pdf, prompter, [&](common::PrintJob& job) {
        return printing::PrintP11FromView(job, year, employee, personnel::EmployeePhotoPrinter(session.Data));
    });
    return ReportPrint({{"document", "view-p11"}, {"employee", employee}, {"pdf", a.Pdf}}, printed, prompter);
}

constexpr const char* EoyP11Usage =
    "print eoy-p11s --pdf FILE   (the end-of-year screen's P11s of every employee of the year)\n";

int RunEoyP11s(store::Session& session, const std::vector<std::string>& args) {
    const auto a = ParseScreenPrint(args, EoyP11Usage);
    if (!a.Words.empty() || a.Colour) throw std::runtime_error(std::string("usage: ") + EoyP11Usage);
    const auto year = YearOf(session);
    const auto practice = tools::ReadPractice(session);
    // The employees are chosen from the data, not from the command line, and settled before the
    // PDF is begun.
    const std::vector<int> employees = endofyear::P11Employees(session.Data);
    platform::ScriptedPrompter prompter;
    // Set inside the callback and read afterwards for the report; it stays 0 if the callback does
    // not run.
    int sheets = 0;
    const bool printed = PrintSeriesToPdf(session, a.Pdf, prompter, [&](common::PrintJob& job) {
        // The colour comes from the practice's own setting, which is why --colour is refused
        // above. A setting other than 1 prints without colour.
        job.PrintInColour = practice.ColourPrinting == 1 ? 1 : 0;
        sheets = printing::PrintP11Sheets(job, year, employees, personnel::EmployeePhotoPrinter(session.Data));
        // No sheets counts as not printed, so a year without employees is reported as a failure
        // and not as an empty success.
        return sheets > 0;
    });
    return ReportPrint({{"document", "eoy-p11s"}, {"sheets", sheets}, {"pdf", a.Pdf}}, printed, prompter);
}

constexpr const char* PaperP35Usage =
    "print paper-p35 --pdf FILE [--shading 0|1]\n"
    "          (the paper P35 wizard's last page, on the answers stored; the shading is for this print)\n";

int RunPaperP35(store::Session& session, const std::vector<std::string>& args) {
    const auto a = ParseScreenPrint(args, PaperP35Usage);
    if (!a.Words.empty() || a.Colour) throw std::runtime_error(std::string("usage: ") + PaperP35Usage);
    const store::DataSet data = session.Data;
    const auto practice = tools::ReadPractice(session);
    const auto tax = store::ReadTaxParameters(data);
    // Holds the answers and, where there is one, a notice about reading them.
    const store::EOYDataRead answers = data.ReadEOYData();
    platform::ScriptedPrompter prompter;
    // Told before printing, so the notice comes first among the messages reported; the print goes
    // ahead regardless.
    if (answers.Notice) prompter.Tell("End of year answers", *answers.Notice, platform::Icon::Warning);
    // The option wins when given: "--shading 0" prints unshaded even where the practice's setting
    // is 1. Without it Shading is -1 and the setting decides, with 1 alone turning shading on.
    const int shading = a.Shading >= 0 ? a.Shading : (practice.PrintShading == 1 ? 1 : 0);
    const bool printed = PrintSeriesToPdf(session, a.Pdf, prompter, [&](common::PrintJob& job) {
        return endofyear::PrintPaperP35(job, data, practice, tax, answers.Data, shading, printing::Now());
    });
    return ReportPrint({{"document", "paper-p35"}, {"shading", shading}, {"pdf", a.Pdf}}, printed, prompter);
}

constexpr const char* BankReadBackUsage =
    "print bank-readback FILE --format N --pdf FILE [--colour]\n"
    "          (the bank card's \"Print Bank File\": the bank file read back, 40 entries to a page)\n";

int RunBankReadBack(store::Session& session, const std::vector<std::string>& args) {
    const auto a = ParseScreenPrint(args, BankReadBackUsage);
    // Format 0 means --format was left out. It is required, because the file is read back
    // according to its format.
    if (a.Words.size() != 1 || a.Format == 0) throw std::runtime_error(std::string("usage: ") + BankReadBackUsage);
    const auto practice = tools::ReadPractice(session);
    const employees::PrintStamp now = Now();
    platform::ScriptedPrompter prompter;
    const bool printed = PrintToPdf(session, a.Pdf, prompter, [&](common::PrintJob& job) {
        // The file is opened inside the printing routine. It gets the prompter too, so its
        // messages end up in the same report as the rest.
        return views::PrintBankFileReadBack(job, prompter, a.Words[0], a.Format, a.Colour, practice,
                                            {now.Date, now.Time});
    });
    return ReportPrint({{"document", "bank-readback"}, {"file", a.Words[0]}, {"pdf", a.Pdf}}, printed, prompter);
}

// The bank card's printouts of a month: the giro slips or the summary sheet, as its options choose them.
int RunBankCardPrintout(store::Session& session, const std::vector<std::string>& args, const char* usage,
                        views::BankCardPrintout kind) {
    // Shared by the giro slips and the summary sheet. It fills one choice structure for both, so
    // options that do not fit the kind must be turned away by the caller.
    const auto a = ParseScreenPrint(args, usage);
    const int month = OneNumber(a, 1, 12, "the month", usage);
    // RunBankCardPrint is given the session itself, so the tax parameters and settings are put
    // into it first.
    session.Tax = store::ReadTaxParameters(session.Data);
    session.Practice = tools::ReadPractice(session);
    views::BankCardPrintChoice choice;
    // The choice counts months from 0 and the command from 1: month 1 becomes index 0 and month 12
    // index 11. The report keeps the number typed.
    choice.MonthIndex = month - 1;
    choice.GroupOption = a.Group;
    // Employee 0 means no --employee, so the slips are then not limited to one.
    choice.SingleGiroSlip = a.Employee != 0;
    choice.GiroEmployeeNumber = a.Employee;
    choice.GiroDateBox = a.Date;
    // The presence of the text sets the flag, and the text itself is passed on as typed, without a
    // check here.
    choice.SetMaximum = !a.Most.empty();
    choice.Maxbox = a.Most;
    choice.InColour = a.Colour;
    const employees::PrintStamp now = Now();
    platform::ScriptedPrompter prompter;
    const bool printed = PrintToPdf(session, a.Pdf, prompter, [&](common::PrintJob& job) {
        return views::RunBankCardPrint(session, kind, choice, job, prompter, {now.Date, now.Time});
    });
    // args[1] is the command's own name, which names the document correctly for either kind.
    return ReportPrint({{"document", args[1]}, {"month", month}, {"pdf", a.Pdf}}, printed, prompter);
}

constexpr const char* GiroUsage =
    "print bank-giro MONTH --pdf FILE [--group all|staff|partners] [--employee N] [--date TEXT]\n"
    "          (the bank card's giro slips of the month; --employee for one slip, --date as its date box)\n";
constexpr const char* ScheduleUsage =
    "print bank-schedule MONTH --pdf FILE [--group all|staff|partners] [--most N] [--colour]\n"
    "          (the bank card's summary sheet of the month; --most: the entries on one sheet)\n";

int RunBankGiro(store::Session& session, const std::vector<std::string>& args) {
    // Looked for in the raw arguments because the parser would accept these options without
    // complaint, and they would then have no sensible effect on giro slips.
    for (const auto& a : args)
        if (a == "--most" || a == "--colour" || a == "--format") throw std::runtime_error(std::string("usage: ") + GiroUsage);
    return RunBankCardPrintout(session, args, GiroUsage, views::BankCardPrintout::GiroSlips);
}

int RunBankSchedule(store::Session& session, const std::vector<std::string>& args) {
    // The counterpart for the summary sheet: --most and --colour are allowed here, while the
    // options for single slips are not.
    for (const auto& a : args)
        if (a == "--employee" || a == "--date" || a == "--format") throw std::runtime_error(std::string("usage: ") + ScheduleUsage);
    return RunBankCardPrintout(session, args, ScheduleUsage, views::BankCardPrintout::SummarySheet);
}

constexpr const char* BankingListUsage =
    "print banking-list --pdf FILE [--all] [--colour]\n"
    "          (the employee lists card's banking details: those paid by bank transfer, or --all in use)\n";

int RunBankingList(store::Session& session, const std::vector<std::string>& args) {
    const auto a = ParseScreenPrint(args, BankingListUsage);
    if (!a.Words.empty()) throw std::runtime_error(std::string("usage: ") + BankingListUsage);
    const employees::PrintStamp now = Now();
    platform::ScriptedPrompter prompter;
    const bool printed = PrintToPdf(session, a.Pdf, prompter, [&](common::PrintJob& job) {
        // Two callbacks, one inside the other: PrintToPdf supplies the job, and PrintListDocument
        // calls the inner one to draw the list on it. Both capture by reference and are used
        // within this call.
        return personnel::PrintListDocument(job, a.Colour, false, "Printing Bank details", "bank details", [&] {
            // -1 asks for the employees in use, 0 for those paid by bank transfer.
            views::PrintBankingDetailsList(job, session.Data, a.All ? -1 : 0, {now.Date, now.Time});
        });
    });
    return ReportPrint({{"document", "banking-list"}, {"pdf", a.Pdf}}, printed, prompter);
}

constexpr const char* ErrorsUsage =
    "print efiling-errors RESPONSE --pdf FILE\n"
    "          (the failure page's \"Print List of Errors\": the errors of the Gateway's response, an XML file)\n";

// A response far beyond any the Gateway sends.
constexpr std::uintmax_t LargestResponse = 16ull << 20;

// Reading is capped at LargestResponse, 16 << 20 or 16777216 bytes, so a wrong file name cannot
// pull a huge file into memory.
int RunEfilingErrors(store::Session& session, const std::vector<std::string>& args) {
    const auto a = ParseScreenPrint(args, ErrorsUsage);
    if (a.Words.size() != 1 || a.Colour) throw std::runtime_error(std::string("usage: ") + ErrorsUsage);
    // Read as the transmission screen reads the Gateway's reply.
    const auto response = efiling::ReadReply(platform::ReadWholeFile(a.Words[0], LargestResponse));
    // A file that does not parse as a reply is an error in the argument and throws; a reply
    // without errors is handled below as a message.
    if (!response) throw std::runtime_error(a.Words[0] + " is not a reply of the Gateway's");
    long count = 0;
    const std::vector<efiling::BusinessError> errors = efiling::ReadBusinessErrors(*response, &count);
    platform::ScriptedPrompter prompter;
    // The test comes first in the &&, so an empty list starts no PDF and printed is false.
    const bool printed = !errors.empty() && PrintToPdf(session, a.Pdf, prompter, [&](common::PrintJob& job) {
        return efiling::PrintTransmissionErrors(job, errors);
    });
    if (errors.empty())
        prompter.Tell("No errors", "The response lists no errors to print.", platform::Icon::Information);
    // Given for both outcomes: with no errors the report has a count of 0 and the message told
    // above.
    return ReportPrint({{"document", "efiling-errors"}, {"errors", errors.size()}, {"pdf", a.Pdf}}, printed,
                       prompter);
}

constexpr const char* NoticeUsage =
    "print dps-notice N --pdf FILE\n"
    "          (HMRC's notice N of the stored list, as \"dps list\" gives them, printed as its page shows it)\n";

int RunDpsNotice(store::Session& session, const std::vector<std::string>& args) {
    const auto a = ParseScreenPrint(args, NoticeUsage);
    if (a.Words.size() != 1 || a.Colour) throw std::runtime_error(std::string("usage: ") + NoticeUsage);
    const efiling::DPSMessageList notices = efiling::LoadDPSMessages(session.Data);
    // The upper bound is held at 1 or more so that the range stays valid for an empty list. With
    // five notices 1 to 5 are accepted; with none just 1 is, and the case below then explains why
    // nothing is printed.
    const int n = ToInt(a.Words[0], 1, std::max<int>(1, static_cast<int>(notices.size())), "the notice");
    platform::ScriptedPrompter prompter;
    if (notices.empty()) {
        prompter.Tell("No messages", "No messages from HMRC are stored.", platform::Icon::Information);
        // Returning here also protects the lookup below, since notices.at(0) would throw on an
        // empty list.
        return ReportPrint({{"document", "dps-notice"}, {"notice", n}, {"pdf", a.Pdf}}, false, prompter);
    }
    const std::filesystem::path program = app::ProgramFilesFolder();
    // Notices are numbered from 1 for the user and from 0 in the list, so notice 3 is entry 2.
    const auto page = efiling::MakeDPSNoticePage(notices.at(static_cast<std::size_t>(n - 1)), program,
                                                 session.DataFolder(), prompter);
    // page is tested first, so when no page could be made no PDF is begun, and the callback may
    // dereference it without a test.
    const bool printed = page && PrintCanvasToPdf(session, a.Pdf, [&](platform::PrintCanvas& canvas) {
        // The page as the notice screen holds it: its pictures and sheets found in the program's folder.
        QTextDocument document;
        // The closing slash matters: relative names replace whatever follows the last slash, so
        // "a.png" against /opt/app/ gives /opt/app/a.png, but against /opt/app it would give
        // /opt/a.png. It is set before setHtml because linked style sheets are looked up while the
        // HTML is read.
        document.setBaseUrl(QUrl::fromLocalFile(QString::fromStdString(program.string()) + "/"));
        document.setHtml(QString::fromUtf8(page->Shown.c_str()));
        return platform::PrintRichText(canvas, document);
    });
    return ReportPrint({{"document", "dps-notice"}, {"notice", n}, {"pdf", a.Pdf}}, printed, prompter);
}

// These objects register the commands as they are constructed at start-up. The second text is what
// the user types after "print", and it reaches the function as args[1]. A new command needs its
// own line here, or its function stays out of reach.
const RegisteredCommand viewSummary("print", "view-summary", &RunViewSummary, ViewSummaryUsage);
const RegisteredCommand viewP32("print", "view-p32", &RunViewP32, ViewP32Usage);
const RegisteredCommand viewP11("print", "view-p11", &RunViewP11, ViewP11Usage);
const RegisteredCommand eoyP11s("print", "eoy-p11s", &RunEoyP11s, EoyP11Usage);
const RegisteredCommand paperP35("print", "paper-p35", &RunPaperP35, PaperP35Usage);
const RegisteredCommand bankReadBack("print", "bank-readback", &RunBankReadBack, BankReadBackUsage);
const RegisteredCommand bankGiro("print", "bank-giro", &RunBankGiro, GiroUsage);
const RegisteredCommand bankSchedule("print", "bank-schedule", &RunBankSchedule, ScheduleUsage);
const RegisteredCommand bankingList("print", "banking-list", &RunBankingList, BankingListUsage);
const RegisteredCommand dpsNotice("print", "dps-notice", &RunDpsNotice, NoticeUsage);
const RegisteredCommand efilingErrors("print", "efiling-errors", &RunEfilingErrors, ErrorsUsage);

} // namespace

} // namespace tools
