// payroll-tool efile build / efile check: the e-filing messages and their checks, headless, through the
// same calls as the submitting screens.
#include <cmath>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ToolCommands.h"
#include "app/ProgramFolder.h"
#include "app/ServiceMode.h"
#include "common/Dates.h"
#include "common/NumberText.h"
#include "efiling/Checks.h"
#include "efiling/MessageBuilder.h"
#include "platform/FileSystem.h"
#include "platform/Prompter.h"
#include "platform/TextEncoding.h"
#include "store/OutputFile.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace {

using efiling::SubmissionKind;

// These are the kind words that can follow efile build and efile check. ParseBuild turns the kind
// and the options into one request that both commands share. Build prepares the message from the
// data folder, writes it with its password masked and prints a summary. Check builds nothing: it
// runs the checks that suit the kind against a scripted prompter and prints the boxes that were
// shown. Both print a single JSON object and return 0 when all is well or 1 for a refusal or a
// fault, while a bad argument throws.
const std::map<std::string, SubmissionKind> Kinds = {
    {"eoy", SubmissionKind::EndOfYear},     {"eoy-amendment", SubmissionKind::Amendment},
    {"p38a", SubmissionKind::P38A},         {"p45part1", SubmissionKind::P45Part1},
    {"p45part3", SubmissionKind::P45Part3}, {"p46", SubmissionKind::P46}};

// On return i stands on the value, so the caller's ++i moves to the next option. The value is
// taken whatever it looks like: "--out --today" makes "--today" the file name.
const std::string& BuildValueOf(const std::vector<std::string>& args, std::size_t& i) {
    if (i + 1 >= args.size()) throw std::runtime_error(args[i] + " needs a value");
    return args[++i];
}

// stoi stops quietly at the first character it cannot use, so the count it used is compared with
// the length: "12a" reads as 12 with 2 of 3 characters used and is refused. Text with no number at
// all, or one too large for an int, makes stoi itself throw.
int BuildWhole(const std::string& s) {
    std::size_t used = 0;
    const int v = std::stoi(s, &used);
    if (used != s.size()) throw std::runtime_error("not a whole number: " + s);
    return v;
}

double BuildMoney(const std::string& s) {
    const auto v = common::NumberOf(s);
    if (!v) throw std::runtime_error("not an amount: " + s);
    return *v;
}

// What the command line asked for. Config is filled by the time ParseBuild returns; Out may still
// be empty, which RunBuild refuses, and an empty Today means the current day.
struct BuildOptions {
    efiling::MessageRequest Request;
    std::string Out;
    std::string Config;
    std::string Today;
};

// Fills the request for either command. Options are not matched against the kind, so --cessation
// given with p46 is accepted and simply sits in the request. The one rule tied to the kind is the
// employee number, tested at the end.
BuildOptions ParseBuild(store::Session& session, const std::vector<std::string>& args) {
    // args: "efile", "build" or "check", the kind, its options.
    if (args.size() < 3 || !Kinds.count(args[2]))
        throw std::runtime_error("the kind must be eoy, eoy-amendment, p38a, p45part1, p45part3 or p46");
    BuildOptions o;
    auto& r = o.Request;
    r.Kind = Kinds.at(args[2]);
    // The data folder's mode is set before the options are read, so that --mode can replace it.
    // The cast carries the number across, so the two enumerations must keep the same values for
    // the same modes.
    r.Mode = static_cast<efiling::ServiceMode>(app::ReadServiceMode(session.Data));
    // The first three words are already used. An option given twice keeps its later value.
    for (std::size_t i = 3; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--out")
            o.Out = BuildValueOf(args, i);
        else if (a == "--config")
            o.Config = BuildValueOf(args, i);
        else if (a == "--today")
            o.Today = BuildValueOf(args, i);
        else if (a == "--mode") {
            const std::string mode = BuildValueOf(args, i);
            if (mode == "live")
                r.Mode = efiling::ServiceMode::Live;
            else if (mode == "test")
                r.Mode = efiling::ServiceMode::TestService;
            else if (mode == "test-in-live")
                r.Mode = efiling::ServiceMode::TestInLive;
            else
                throw std::runtime_error("the mode must be live, test or test-in-live");
        } else if (a == "--employee")
            r.EmployeeNumber = BuildWhole(BuildValueOf(args, i));
        else if (a == "--cessation")
            r.SchemeCessationDate = BuildValueOf(args, i);
        else if (a == "--p35-only")
            r.P35Only = true;
        else if (a == "--deceased")
            r.Deceased = true;
        else if (a == "--director")
            r.Director = true;
        else if (a == "--class")
            r.P46.StatementClass = BuildWhole(BuildValueOf(args, i));
        else if (a == "--student-loan")
            r.P46.StudentLoanDeclared = 1;
        else if (a == "--job-title")
            r.P46.JobTitle = r.P45Part3.JobTitle = platform::Utf8ToCp1252(BuildValueOf(args, i));
        else if (a == "--previous-office")
            r.P45Part3.PreviousTaxOffice = platform::Utf8ToCp1252(BuildValueOf(args, i));
        else if (a == "--previous-reference")
            r.P45Part3.PreviousReference = platform::Utf8ToCp1252(BuildValueOf(args, i));
        else if (a == "--previous-leaving")
            r.P45Part3.LeavingDate = BuildValueOf(args, i);
        else if (a == "--previous-code")
            r.P45Part3.TaxCodeAtLeaving = platform::Utf8ToCp1252(BuildValueOf(args, i));
        else if (a == "--previous-week1")
            r.P45Part3.Week1Month1 = 1;
        else if (a == "--period") {
            const std::string p = BuildValueOf(args, i);
            // The text is split at the first colon: "week:32" gives type 0 and number 32, and
            // "month:5" gives type 1 and number 5. Without a colon there is nothing to split, so
            // that is refused first.
            const auto colon = p.find(':');
            if (colon == std::string::npos) throw std::runtime_error("--period is month:N or week:N");
            r.P45Part3.PeriodType = p.substr(0, colon) == "week" ? 0 : 1;
            r.P45Part3.PeriodNumber = BuildWhole(p.substr(colon + 1));
        } else if (a == "--previous-pay")
            r.P45Part3.TotalPayToDate = BuildMoney(BuildValueOf(args, i));
        else if (a == "--previous-tax")
            r.P45Part3.TotalTaxToDate = BuildMoney(BuildValueOf(args, i));
        else
            throw std::runtime_error("unknown option " + a);
    }
    // The test rests on the numbering of SubmissionKind, where the kinds about a single employee
    // stand at 4 and above. A kind added or moved there must keep to that order, or a P45 could
    // pass without an employee number. The upper bound matters too, as RunCheck reads the
    // employee's record by this number.
    const int k = static_cast<int>(r.Kind);
    if (k >= 4 && (r.EmployeeNumber < 1 || r.EmployeeNumber > store::MaxEmployees))
        throw std::runtime_error("--employee N (1..120) is needed for a P45 or P46");
    if (o.Config.empty()) o.Config = (app::ProgramFilesFolder() / efiling::EfilingConfigFileName).string();
    return o;
}

// Turns the prompter's history into JSON in the order it was kept. The texts are converted because
// the JSON dump throws on bytes that are not UTF-8.
nlohmann::json ShownPrompts(const platform::ScriptedPrompter& prompter) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& s : prompter.History())
        list.push_back({{"kind", s.Kind},
                        {"title", platform::Cp1252ToUtf8(s.Title)},
                        {"text", platform::Cp1252ToUtf8(s.Text)}});
    return list;
}

int RunBuild(store::Session& session, const std::vector<std::string>& args) {
    const BuildOptions o = ParseBuild(session, args);
    // Tested here and not in ParseBuild, because check uses the same parser and writes no file.
    if (o.Out.empty()) throw std::runtime_error("--out FILE is needed");
    const store::DataSet data = session.Data;
    const auto practice = tools::ReadPractice(session);
    const auto tax = store::ReadTaxParameters(session.Data);
    const auto config = efiling::LoadEfilingConfig(o.Config);
    const efiling::PreparedMessage p = efiling::PrepareMessage(data, practice, tax, config, o.Request);
    nlohmann::json out;
    // A refusal returns before the file is written, so anything already at the --out path stays as
    // it was. The reason is printed in place of the summary.
    if (p.Refused) {
        out["refused"] = {{"title", platform::Cp1252ToUtf8(p.Refused->Title)},
                          {"text", platform::Cp1252ToUtf8(p.Refused->Text)}};
        std::cout << out.dump(2) << "\n";
        return 1;
    }
    // The file is the practice's kind of copy: the password masked, readable by its owner only.
    store::WriteOutputFile(data.Handle(), store::JudgeOutputName(data.Handle(), o.Out),
                           efiling::MaskedCopy(p.Xml.Utf8(), p.Context.Identity) + "\r\n");
    out["file"] = o.Out;
    out["class"] = "IR-PAYE-" + efiling::MessageClassWord(o.Request.Kind);
    out["gatewayTest"] = p.Context.Identity.GatewayTest;
    out["testMessage"] = p.Context.Identity.TestMessage;
    // The P35 boxes and the P14 count are reported for the two year-end kinds alone.
    if (o.Request.Kind == SubmissionKind::EndOfYear || o.Request.Kind == SubmissionKind::Amendment) {
        nlohmann::json boxes = nlohmann::json::object();
        // Boxes are indexed by their own numbers, so element 0 is passed over and the array must
        // reach index 27. The keys are text and the JSON object sorts them as text, so "10" comes
        // out before "2".
        for (int n = 1; n <= 27; ++n)
            boxes[std::to_string(n)] = p.Totals.Boxes[static_cast<std::size_t>(n)];
        out["p35"] = boxes;
        out["p14Count"] = p.P14Count;
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}

// Runs the checks without preparing a message. It returns 1 when they find a fault and 0 when they
// do not, and prints the boxes shown in both cases.
int RunCheck(store::Session& session, const std::vector<std::string>& args) {
    const BuildOptions o = ParseBuild(session, args);
    const store::DataSet data = session.Data;
    const auto practice = tools::ReadPractice(session);
    std::string helpline;
    // The configuration supplies just the helpline number here, so a failure to load it leaves the
    // number empty and the checks still run. Errors of other types are not caught.
    try {
        helpline = efiling::LoadEfilingConfig(o.Config).HelplineTelephone;
    } catch (const efiling::EfilingError&) {
    }
    // A typed date that cannot be read is an error and does not fall back to the current day,
    // which would give an answer for the wrong date.
    common::Date today;
    if (o.Today.empty()) {
        today = *common::ParseDate(tools::Today());
    } else if (const auto d = common::ParseDate(o.Today)) {
        today = *d;
    } else {
        throw std::runtime_error("not a date: " + o.Today);
    }
    platform::ScriptedPrompter prompter; // every question answered with its default button
    bool fault = false;
    const auto kind = o.Request.Kind;
    // The year-end check is given the practice along with the data and makes the whole answer; the
    // other kinds go through the practice check and then the employee check.
    if (kind == SubmissionKind::EndOfYear || kind == SubmissionKind::Amendment) {
        fault = efiling::CheckEndOfYearData(data, practice, kind, today, helpline, prompter);
    } else {
        // Just -1 counts as a fault; with any other result the checks carry on.
        fault = efiling::CheckPracticeDataForEfiling(practice, prompter) == -1;
        // The employee is looked at once the practice has passed, and not for a P38A, for which no
        // employee number is required.
        if (!fault && kind != SubmissionKind::P38A) {
            const auto employee = data.ReadEmployeeRecord(o.Request.EmployeeNumber);
            const auto totals = data.ReadEmployeeTotals(o.Request.EmployeeNumber, 12);
            fault = efiling::CheckEmployeeDataForEfiling({employee, totals, kind, today, helpline}, prompter);
        }
    }
    nlohmann::json out{{"fault", fault}, {"shown", ShownPrompts(prompter)}};
    std::cout << out.dump(2) << "\n";
    return fault ? 1 : 0;
}

// The kinds and options listed in this text repeat the Kinds map and ParseBuild by hand, so a new
// one has to be added in each place, and a new kind in the text of check as well.
const tools::RegisteredCommand build(
    "efile", "build", &RunBuild,
    "  efile build eoy|eoy-amendment|p38a|p45part1|p45part3|p46 --out FILE [--mode live|test|test-in-live]\n"
    "        [--config FILE] [--cessation DD/MM/YYYY] [--p35-only] [--employee N] [--deceased] [--director]\n"
    "        [--class 1..3] [--student-loan] [--job-title T] [--previous-office NNN] [--previous-reference "
    "R]\n"
    "        [--previous-leaving DD/MM/YYYY] [--previous-code C] [--previous-week1] [--period "
    "month:N|week:N]\n"
    "        [--previous-pay X] [--previous-tax X]\n"
    "                        builds the message as the submitting screens do (the mode from the data\n"
    "                        folder unless given) and writes it to FILE with the password masked\n");
const tools::RegisteredCommand
    check("efile", "check", &RunCheck,
          "  efile check eoy|eoy-amendment|p38a|p45part1|p45part3|p46 [--employee N] [--today DD/MM/YYYY]\n"
          "                        the checks before a message is built, every question answered with its\n"
          "                        default button; prints each box shown\n");

} // namespace
