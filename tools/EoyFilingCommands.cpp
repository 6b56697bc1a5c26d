// payroll-tool eoy submit / amend / p38a: the end-of-year returns sent headless through the wizard's
// own steps: the employee check, the answers of the declaration and payment pages (stored in
// EOYData.p07 as the pages store them), the send step and the Gateway protocol.
#include <cmath>
#include <stdexcept>

#include "GatewayToolOutput.h"
#include "ToolCommands.h"
#include "app/ProgramFolder.h"
#include "app/ServiceMode.h"
#include "common/Dates.h"
#include "common/NumberText.h"
#include "efiling/Checks.h"
#include "efiling/EndOfYearWizard.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace tools {

namespace {

using efiling::SubmissionKind;

// Also appended to the parser's errors for an unknown option or a missing --endpoint, so a new
// option has to be described here as well as parsed.
constexpr const char* EoyFilingUsage =
    "  eoy submit|amend --endpoint URL [--ca FILE] [--mode live|test|test-in-live] [--config FILE]\n"
    "      [--today DD/MM/YYYY] [--checklist YNYN[YN]] [--p38a-due yes|no] [--p11d-due yes|no]\n"
    "      [--advances SSP,TAX] [--incentive 1..4] [--paid AMOUNT] [--cessation DD/MM/YYYY]\n"
    "      [--accept-imbalance] [--p35-only]\n"
    "                        the end-of-year return (or an amendment of the accepted one) through the\n"
    "                        wizard's checks, the answers given stored as its pages store them\n"
    "  eoy p38a --endpoint URL [--ca FILE] [--mode live|test] [--config FILE]\n"
    "                        the P38A of the people in EOYP38AData.p07\n";

struct EoyFilingOptions {
    // An empty string means the option was not given: AnswerPages then skips that page, Today
    // falls back to the current date, and Config is filled with a default by the parser.
    std::string Endpoint, Ca, Config, Today, Checklist, P38ADue, P11DDue, Advances, Incentive, Paid,
        Cessation;
    // Left empty without --mode; the commands then take the mode stored with the data set.
    std::optional<efiling::ServiceMode> Mode;
    bool AcceptImbalance = false;
    bool P35Only = false;
};

// Text that is not a number throws instead of counting as zero, so a mistyped amount never reaches
// a return.
double EoyAmount(const std::string& s) {
    const auto v = common::NumberOf(s);
    if (!v) throw std::runtime_error("not an amount: " + s);
    return *v;
}

// Serves submit, amend and p38a alike. Errors are thrown, so a caller gets either a complete set
// of options with an endpoint and a config path or nothing. RunP38A uses only the endpoint, CA
// file, mode and config from it.
EoyFilingOptions ParseEoyFiling(const std::vector<std::string>& args) {
    EoyFilingOptions o;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index on, so the value is not read again as an option. It must be
        // called at most once per option, because a second call would swallow the next argument.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::runtime_error(a + " needs a value");
            return args[++i];
        };
        if (a == "--endpoint")
            o.Endpoint = value();
        else if (a == "--ca")
            o.Ca = value();
        else if (a == "--config")
            o.Config = value();
        else if (a == "--today")
            o.Today = value();
        else if (a == "--checklist")
            o.Checklist = value();
        else if (a == "--p38a-due")
            o.P38ADue = value();
        else if (a == "--p11d-due")
            o.P11DDue = value();
        else if (a == "--advances")
            o.Advances = value();
        else if (a == "--incentive")
            o.Incentive = value();
        else if (a == "--paid")
            o.Paid = value();
        else if (a == "--cessation")
            o.Cessation = value();
        else if (a == "--accept-imbalance")
            o.AcceptImbalance = true;
        else if (a == "--p35-only")
            o.P35Only = true;
        else if (a == "--mode") {
            const std::string m = value();
            if (m == "live")
                o.Mode = efiling::ServiceMode::Live;
            else if (m == "test")
                o.Mode = efiling::ServiceMode::TestService;
            else if (m == "test-in-live")
                o.Mode = efiling::ServiceMode::TestInLive;
            else
                throw std::runtime_error("the mode must be live, test or test-in-live");
        } else
            throw std::runtime_error(std::string("unknown option ") + a + "\nusage:\n" + EoyFilingUsage);
    }
    // Checked after the loop so that the options can come in any order.
    if (o.Endpoint.empty())
        throw std::runtime_error(std::string("--endpoint URL is needed\nusage:\n") + EoyFilingUsage);
    if (o.Config.empty()) o.Config = (app::ProgramFilesFolder() / efiling::EfilingConfigFileName).string();
    return o;
}

efiling::GatewaySettings EoyFilingSettings(const EoyFilingOptions& o) {
    return GatewaySettingsFor(o.Endpoint, o.Ca);
}

// Either case is accepted, and any other character throws, so an answer given on the command line
// cannot end up as an unanswered tick.
efiling::Tick TickOf(char c) {
    if (c == 'Y' || c == 'y') return efiling::Tick::Yes;
    if (c == 'N' || c == 'n') return efiling::Tick::No;
    throw std::runtime_error("--checklist takes Y or N for each answer");
}

// Gives 0 for no and 1 for yes, the number handed to the P38A and P11D declaration pages. Unlike
// the checklist letters, the words must be in lower case.
int Choice(const std::string& yesNo) {
    if (yesNo == "no") return 0;
    if (yesNo == "yes") return 1;
    throw std::runtime_error("a declaration is yes or no");
}

// The declaration and payment pages in their order, each given answer checked and stored as its page
// stores it; answers not given stay as stored. False when a page refused.
bool AnswerPages(const store::DataSet& data, const store::PracticeSettings& practice,
                 const store::TaxParameters& tax, const EoyFilingOptions& o, std::string& cessation,
                 platform::Prompter& prompter) {
    // One working copy is read at the start and passed from page to page, so each page sees the
    // answers given before it.
    store::EOYDataRecord a = data.ReadEOYData().Data;
    // Writes the whole record, and runs after each accepted page instead of once at the end. If
    // the checklist is accepted and --paid is then refused, the checklist answers stay stored and
    // the command still stops.
    auto keep = [&] { data.WriteEOYData(a); };
    if (!o.Checklist.empty()) {
        // The length is tested before any character is indexed. "YNNY" gives Yes for FreeOfTax, No
        // for ExpensesOrBenefits and OutOfUK, and Yes for ThirdParty; the two Included ticks then
        // keep their initial value. Five answers are an error, since the supplementaries come as a
        // pair.
        if (o.Checklist.size() != 4 && o.Checklist.size() != 6)
            throw std::runtime_error("--checklist takes four answers, or six with the two supplementaries");
        efiling::ChecklistTicks t;
        t.FreeOfTax = TickOf(o.Checklist[0]);
        t.ExpensesOrBenefits = TickOf(o.Checklist[1]);
        t.OutOfUK = TickOf(o.Checklist[2]);
        t.ThirdParty = TickOf(o.Checklist[3]);
        if (o.Checklist.size() == 6) {
            t.OutOfUKIncluded = TickOf(o.Checklist[4]);
            t.ThirdPartyIncluded = TickOf(o.Checklist[5]);
        }
        if (!efiling::StoreChecklist(t, a, prompter)) return false;
        keep();
    }
    if (!o.P38ADue.empty()) {
        if (!efiling::StoreP38ADeclaration(Choice(o.P38ADue), a, prompter)) return false;
        keep();
    }
    if (!o.P11DDue.empty()) {
        if (!efiling::StoreP11DDeclaration(Choice(o.P11DDue), a, prompter)) return false;
        keep();
    }
    if (!o.Advances.empty()) {
        // Splits at the first comma: "120.50,30" gives 120.50 for SSP and 30 for tax.
        const auto comma = o.Advances.find(',');
        if (comma == std::string::npos) throw std::runtime_error("--advances is SSP,TAX");
        // Here -1 is the result that means accepted; every other value stops before the record is
        // written.
        if (efiling::StoreSpecialPayments(EoyAmount(o.Advances.substr(0, comma)),
                                          EoyAmount(o.Advances.substr(comma + 1)), a, prompter) != -1)
            return false;
        keep();
    }
    if (!o.Incentive.empty()) {
        // Only Next counts as accepted. Any other step returns before keep(), so the incentive
        // answer does not reach the stored record.
        if (efiling::StoreIncentiveOption(std::stoi(o.Incentive), practice, tax, a, prompter) !=
            efiling::IncentiveStep::Next)
            return false;
        keep();
    }
    if (!o.Paid.empty()) {
        if (!efiling::StoreTotalPaid(EoyAmount(o.Paid), a, prompter)) return false;
        keep();
    }
    if (!o.Cessation.empty()) {
        // The date goes out through the cessation parameter into the send request, not into the
        // stored record, which is why no keep() follows. Only Stay and NotADate stop the run;
        // other steps carry on.
        const auto step = efiling::CheckCessationDate(o.Cessation, cessation, prompter);
        if (step == efiling::CessationStep::Stay || step == efiling::CessationStep::NotADate) return false;
    }
    return true;
}

// The title and text are held in code page 1252, while the JSON library throws on strings that are
// not valid UTF-8, so both are converted before printing. Returns the exit code for a refusal, so
// callers can return it directly.
int EoyRefused(const efiling::Refusal& r) {
    PrintStep({{"step", "refused"},
               {"title", platform::Cp1252ToUtf8(r.Title)},
               {"text", platform::Cp1252ToUtf8(r.Text)}});
    return 1;
}

// The order matters: an amendment is first compared with what was accepted, then the data is
// checked, then the answers are stored, and only then is the message built and sent. Each stage
// can end the command with exit code 1. A failed data check therefore leaves the stored answers as
// they were.
int RunReturn(store::Session& session, const std::vector<std::string>& args, SubmissionKind kind) {
    const EoyFilingOptions o = ParseEoyFiling(args);
    const store::DataSet data = session.Data;
    const auto practice = tools::ReadPractice(session);
    const auto tax = store::ReadTaxParameters(session.Data);
    const auto config = efiling::LoadEfilingConfig(o.Config);
    PrintingPrompter prompter;
    // Answers are looked up by exact title, so these keys must match the titles the wizard uses.
    // Questions not named here get their default button.
    prompter.Answers["Imbalance in figures"] =
        o.AcceptImbalance ? platform::Answer::Yes : platform::Answer::No;
    prompter.Answers["No employee changes"] = o.P35Only ? platform::Answer::Ok : platform::Answer::Cancel;

    efiling::EndOfYearSendRequest request;
    request.Kind = kind;
    // --mode wins for this run only; the mode stored with the data set is read, not changed.
    request.Mode = o.Mode ? *o.Mode : static_cast<efiling::ServiceMode>(app::ReadServiceMode(session.Data));
    if (kind == SubmissionKind::Amendment) {
        if (!efiling::AmendmentAvailable(data, prompter)) return 1;
        const auto comparison = efiling::CompareForAmendment(data, tax, prompter);
        if (comparison.Stopped) return 1;
        // Taken from the comparison, not straight from --p35-only: the option only answers the "No
        // employee changes" question, if it is asked.
        request.P35Only = comparison.P35Only;
        nlohmann::json names = nlohmann::json::array();
        // The amendment is dereferenced only when employees are being amended; for a P35-only
        // amendment the printed list of names stays empty.
        if (!comparison.P35Only)
            for (const auto& n : efiling::AmendedEmployeeNames(data, *comparison.Amendment))
                names.push_back(platform::Cp1252ToUtf8(n));
        PrintStep({{"step", "amended"}, {"employees", names}, {"p35Only", comparison.P35Only}});
    }
    // --today replaces the system date for the data check. Parsing happens before any answer is
    // stored, so a bad date changes nothing.
    const auto today = common::ParseDate(o.Today.empty() ? Today() : o.Today);
    if (!today) throw std::runtime_error("not a date: " + o.Today);
    // True means the check found a reason to stop, the opposite sense to AnswerPages below.
    if (efiling::CheckEndOfYearData(data, practice, kind, *today, config.HelplineTelephone, prompter))
        return 1;
    // Must come before the message is prepared: it stores the answers in the data set the
    // preparation is given and fills the cessation date in the request.
    if (!AnswerPages(data, practice, tax, o, request.SchemeCessationDate, prompter)) return 1;

    const auto s = efiling::PrepareEndOfYearSubmission(data, practice, tax, config, request, prompter);
    // Refused carries a title and text that still have to be printed; Declined only ends the
    // command.
    if (s.Refused) return EoyRefused(*s.Refused);
    if (s.Declined) return 1;
    PrintStep({{"step", "built"}, {"file", s.Copy.string()}});
    return SendAndReport(data, s.Message, EoyFilingSettings(o), prompter);
}

int RunSubmit(store::Session& session, const std::vector<std::string>& args) {
    return RunReturn(session, args, SubmissionKind::EndOfYear);
}

int RunAmend(store::Session& session, const std::vector<std::string>& args) {
    return RunReturn(session, args, SubmissionKind::Amendment);
}

// Shorter than the return: the practice's details are checked, then the message is built and sent,
// with no declaration pages and no comparison. The exit code is 0 only when the Gateway accepts.
int RunP38A(store::Session& session, const std::vector<std::string>& args) {
    const EoyFilingOptions o = ParseEoyFiling(args);
    const store::DataSet data = session.Data;
    const auto practice = tools::ReadPractice(session);
    PrintingPrompter prompter;
    // Only -1 stops the command here.
    if (efiling::CheckPracticeDataForEfiling(practice, prompter) == -1) return 1;
    const auto mode =
        o.Mode ? *o.Mode : static_cast<efiling::ServiceMode>(app::ReadServiceMode(session.Data));
    const auto s = efiling::PrepareP38ASubmission(data, practice, store::ReadTaxParameters(session.Data),
                                                  efiling::LoadEfilingConfig(o.Config), mode);
    if (s.Refused) return EoyRefused(*s.Refused);
    PrintStep({{"step", "built"}, {"file", s.Copy.string()}, {"entries", data.ReadP38AEntries().size()}});
    return SendAndReport(data, s.Message, EoyFilingSettings(o), prompter);
}

const RegisteredCommand submit("eoy", "submit", &RunSubmit, EoyFilingUsage);
// The help registered with submit already describes amend and p38a, so these two pass an empty
// text.
const RegisteredCommand amend("eoy", "amend", &RunAmend, "");
const RegisteredCommand p38a("eoy", "p38a", &RunP38A, "");

} // namespace

} // namespace tools
