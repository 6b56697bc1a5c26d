// dps fetch and dps list: HMRC's notices fetched into the data folder's notice store through the same
// calls as the main menu's HMRC Messages button, and the stored notices listed, each as JSON.
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ShownText.h"
#include "ToolCommands.h"
#include "app/ProgramFolder.h"
#include "app/ServiceMode.h"
#include "common/Dates.h"
#include "efiling/DpsNoticePages.h"
#include "efiling/DpsService.h"
#include "efiling/Identity.h"
#include "platform/Prompter.h"
#include "platform/TextEncoding.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"

namespace tools {

namespace {

// The code here runs the two halves of the dps command, told apart by the second word in RunDps. A
// fetch reads its options, refuses if the practice has no sign-in details, obtains a token, and
// then asks for notices either from a given date or from the mark kept in the practice settings.
// Each step goes out through PrintDps as its own line of JSON, so a script can follow the run. A
// fetch ends with 0 when it succeeds and 3 when it is refused or fails, while a mistyped command
// throws the usage text. Listing works from the stored notices alone and opens no connection.
constexpr const char* FetchUsage = "usage: dps fetch --endpoint URL [--ca FILE] [--date DD/MM/YYYY]\n";

// The JSON is dumped without indentation so that one step is one line, and std::endl flushes it so
// a waiting reader sees it at once. The dump throws on text that is not UTF-8, which is why stored
// CP1252 text is converted before it gets here.
void PrintDps(const nlohmann::json& j) {
    std::cout << j.dump() << std::endl;
}

class DpsPrompter : public platform::ScriptedPrompter {
  public:
    // The message is printed first and then passed to the scripted base with its text unconverted,
    // so the base still does its own part.
    void Tell(const std::string& title, const std::string& text, platform::Icon icon) override {
        PrintDps({{"step", "message"}, {"title", title}, {"text", platform::Cp1252ToUtf8(text)}});
        ScriptedPrompter::Tell(title, text, icon);
    }
};

// The result is dereferenced unchecked, so Today() has to return a form that ParseDate reads.
common::Date TodayDate() {
    return *common::ParseDate(Today());
}

int RunFetch(store::Session& session, const std::vector<std::string>& args) {
    std::string endpoint, ca, from;
    for (size_t i = 2; i < args.size(); ++i) {
        // Moves i on to the value, so the loop's own ++i then lands on the next option; an option
        // that ends the line has no value and gives the usage text.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::runtime_error(FetchUsage);
            return args[++i];
        };
        if (args[i] == "--endpoint")
            endpoint = value();
        else if (args[i] == "--ca")
            ca = value();
        else if (args[i] == "--date")
            from = value();
        else
            throw std::runtime_error(FetchUsage);
    }
    if (endpoint.empty()) throw std::runtime_error(FetchUsage);
    store::PracticeSettings practice = tools::ReadPractice(session);
    DpsPrompter prompter;
    // Both fields are trimmed, so one holding just spaces counts as missing, and the refusal comes
    // before any connection is set up.
    if (store::Trim(practice.GatewayUserID).empty() || store::Trim(practice.GatewayPassword).empty()) {
        PrintDps({{"step", "refused"}, {"title", "No Password/UserID"}});
        return 3;
    }
    efiling::DPSServiceSettings settings;
    // Both hosts are the one given address, so the service mode cannot lead the exchange anywhere
    // else.
    settings.LiveHost = settings.TestHost = endpoint;
    settings.CaFile = ca;
    const efiling::DPSConfig config =
        efiling::LoadDPSConfig(app::ProgramFilesFolder() / efiling::EfilingConfigFileName);
    // The sending lambda below holds the transfer by reference, so the transfer is declared before
    // the exchange and outlives it.
    auto transfer = platform::MakeCurlTransfer({30, 120, ca});
    efiling::DPSExchange exchange(
        settings, efiling::DPSIdentityFor(app::ReadServiceMode(session.Data), practice, config),
        [&](const platform::HttpRequest& r) { return platform::PostAndWait(*transfer, r); }, prompter);
    exchange.KeepCopiesIn(session.Data);
    if (!exchange.RequestToken()) return 3;
    const store::DataSet& data = session.Data;
    // The same list is handed to the fetch and counted afterwards as "stored".
    efiling::DPSMessageList list = efiling::LoadDPSMessages(data);
    const common::Date today = TodayDate();
    efiling::DPSDownloadResult r;
    if (!from.empty()) {
        // This check has to come before the refresh, which dereferences ParseDate(from) without
        // testing it.
        if (const auto refused = efiling::CheckRefreshDate(from, today)) {
            PrintDps({{"step", "refused"},
                      {"title", PrintedText(refused->Title)},
                      {"text", PrintedText(refused->Text)}});
            return 3;
        }
        r = efiling::RefreshDPSMessages(exchange, data, list, practice, *common::ParseDate(from), today);
    } else {
        r = efiling::DownloadDPSMessages(exchange, data, list, practice, practice.DPSHighWaterMark, today);
    }
    if (r.Failed) return 3;
    PrintDps({{"step", "fetched"},
              {"added", r.Added},
              {"stored", list.size()},
              {"marks", r.Marks},
              {"refused", r.Refused}});
    return 0;
}

int RunList(store::Session& session, const std::vector<std::string>&) {
    // Made an array from the start, so an empty store prints [] and not null.
    nlohmann::json rows = nlohmann::json::array();
    for (const efiling::DPSMessageRecord& m : efiling::LoadDPSMessages(session.Data))
        rows.push_back(
            {{"id", m.ID},
             {"dataType", m.DataType.Trimmed()},
             {"formType", m.FormType.Trimmed()},
             {"subject", efiling::DPSSubject(m.FormType.Trimmed())},
             {"employee", platform::Cp1252ToUtf8(m.DisplayName.Trimmed())},
             {"issueDate", m.IssueDate.Trimmed()},
             {"sequenceNumber", m.SequenceNumber},
             {"read", m.ReadDate.Trimmed()},
             {"applied",
              efiling::DPSFormCanBeApplied(m.FormType.Trimmed()) ? m.AppliedDate.Trimmed() : "-------"},
             // The dates as the list shows them when it opens.
             {"shown",
              {{"issueDate", efiling::DPSIssueDateText(m.IssueDate.Trimmed())},
               {"read", efiling::DPSShortDate(m.ReadDate.Trimmed(), false)},
               {"applied",
                efiling::DPSAppliedColumn(m.FormType.Trimmed(), m.AppliedDate.Trimmed(), false)}}}});
    PrintDps(rows);
    return 0;
}

// The size is tested before args[1] is read, so a bare "dps" gets the usage text of both forms.
int RunDps(store::Session& session, const std::vector<std::string>& args) {
    if (args.size() >= 2 && args[1] == "fetch") return RunFetch(session, args);
    if (args.size() >= 2 && args[1] == "list") return RunList(session, args);
    throw std::runtime_error(std::string(FetchUsage) + "       dps list\n");
}

} // namespace

static const RegisteredCommand
    dps("", "dps", &RunDps,
        "  dps fetch --endpoint URL [--ca FILE] [--date DD/MM/YYYY]   fetch HMRC's notices "
        "into DPSMessages.dat (URL https://host[:port]; --date refreshes from that date)\n"
        "  dps list                                                 the stored notices, "
        "newest first (shown: the dates as the list shows them)\n");

} // namespace tools
