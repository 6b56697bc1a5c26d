// efile send and efile status: a built message sent to the Gateway through the same protocol as the
// transmission screen, and the Gateway's list of earlier submissions, each step printed as JSON.
#include <iostream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "GatewayToolOutput.h"
#include "ToolCommands.h"
#include "app/ProgramFolder.h"
#include "efiling/GatewayProtocol.h"
#include "efiling/MessageBuilder.h"
#include "efiling/SubmissionRecords.h"
#include "efiling/SubmissionStatus.h"
#include "platform/FileSystem.h"
#include "platform/Prompter.h"
#include "store/PracticeSettings.h"

namespace tools {

namespace {

// Two commands talk to the Gateway here, and both take their options from ParseSend. Sending reads
// a saved message, learns from the message itself which service it is for, puts the real password
// in place of the mask, settles the kind and passes everything to SendAndReport. Status asks for
// the list of earlier submissions, can delete one and mark one, and then prints the list. In both,
// the practice's password is used just when the endpoint is the configured Gateway; another
// address gets the masked copy or a withheld password.
constexpr const char* SendUsage =
    "usage: efile send FILE --endpoint URL [--ca FILE] [--kind 1..6] [--p14s FILE] "
    "[--p35 FILE] [--config FILE]\n";
constexpr const char* StatusUsage = "usage: efile status --endpoint URL [--ca FILE] [--test] [--delete "
                                    "CORRELATIONID] [--mark CORRELATIONID]\n";

// A message or record file to send: far beyond any the Gateway takes.
constexpr std::uintmax_t LargestMessageFile = 64ull << 20;

// A file the command names, read only as a plain file of bounded size: a pipe or device named is refused
// without waiting on it.
std::string ReadFile(const std::string& path) {
    return platform::ReadWholeFile(path, LargestMessageFile);
}

// Words holds the arguments that do not begin with "--", starting with the command's own second
// word. Kind stays 0 when --kind is not given.
struct SendOptions {
    std::vector<std::string> Words;
    std::string Endpoint, Ca, P14s, P35, Delete, Mark, Config;
    int Kind = 0;
    bool Test = false;
};

// Reading starts at 1, so Words[0] is "send" or "status" and a file name is Words[1]. Both
// commands accept the full set of options; usage just chooses the text thrown when the line is
// wrong.
SendOptions ParseSend(const std::vector<std::string>& args, const char* usage) {
    SendOptions o;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances i past the value it returns, and throws the usage text when the option is the
        // last argument.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw std::runtime_error(usage);
            return args[++i];
        };
        if (a == "--endpoint")
            o.Endpoint = value();
        else if (a == "--ca")
            o.Ca = value();
        else if (a == "--kind")
            o.Kind = std::stoi(value());
        else if (a == "--p14s")
            o.P14s = value();
        else if (a == "--p35")
            o.P35 = value();
        else if (a == "--config")
            o.Config = value();
        else if (a == "--delete")
            o.Delete = value();
        else if (a == "--mark")
            o.Mark = value();
        else if (a == "--test")
            o.Test = true;
        else if (a.starts_with("--"))
            throw std::runtime_error(usage);
        else
            o.Words.push_back(a);
    }
    // There is no default address, so a command without an endpoint stops before anything is read
    // or sent.
    if (o.Endpoint.empty()) throw std::runtime_error(usage);
    return o;
}

efiling::GatewaySettings SendSettings(const SendOptions& o) {
    return GatewaySettingsFor(o.Endpoint, o.Ca);
}

// The submission kind a message's class names (an amendment is given with --kind 2).
int KindOfMessage(const std::string& xml) {
    // The "<" that closes the element's text is part of the search, so a longer class name that
    // merely begins the same way does not match. The answers are 1, 3, 4 or 5, so kinds 2 and 6
    // have to come from --kind.
    if (xml.find("IR-PAYE-P38A<") != std::string::npos) return 3;
    if (xml.find("IR-PAYE-LEAVER<") != std::string::npos) return 4;
    if (xml.find("IR-PAYE-STARTER<") != std::string::npos) return 5;
    return 1;
}

// A saved copy has its password masked: it is sent with the password it was built with, the test
// service's or the practice's Gateway password. The file itself stays as it is.
std::string WithSendingPassword(store::Session& session, const std::string& saved, bool testService,
                                const SendOptions& o) {
    // A message without the mask is sent exactly as saved, and no password is looked up for it.
    if (saved.find(efiling::MaskedPasswordValue) == std::string::npos) return saved;
    efiling::SubmissionIdentity identity;
    if (testService) {
        const std::string config = o.Config.empty()
                                       ? (app::ProgramFilesFolder() / efiling::EfilingConfigFileName).string()
                                       : o.Config;
        identity.Password = efiling::LoadEfilingConfig(config).TestPassword;
    } else {
        identity.Password = store::Trim(tools::ReadPractice(session).GatewayPassword);
    }
    // Throwing here stops the command before any connection is made.
    if (identity.Password.empty())
        throw std::runtime_error("The practice has no Gateway password (Setup/Options, the PAYE screen): "
                                 "the message was not sent.");
    return efiling::WithPassword(saved, identity);
}

int RunSend(store::Session& session, const std::vector<std::string>& args) {
    const SendOptions o = ParseSend(args, SendUsage);
    // Exactly two words are expected, "send" and the file, so a missing file name or a stray extra
    // word gives the usage text.
    if (o.Words.size() != 2) throw std::runtime_error(SendUsage);
    const std::string saved = ReadFile(o.Words[1]);
    // The service is read from the message and not from an option, because the message was built
    // for one service and the choice of password depends on which.
    const auto service = efiling::ReadMessageService(saved);
    if (!service) throw std::runtime_error(o.Words[1] + " is not a well-formed message: nothing was sent.");
    efiling::SubmissionMessage message;
    message.TestService = service->TestService;
    message.TestInLive = service->TestInLive;
    // Only the Gateway the program sends to is given the password; any other address gets the copy
    // as it was saved, masked.
    message.Xml = efiling::IsConfiguredGateway(o.Endpoint, message.TestService)
                      ? WithSendingPassword(session, saved, message.TestService, o)
                      : saved;
    // A kind given on the command line wins over the one read from the message. As 0 means not
    // given, --kind 0 has the same effect as leaving it out.
    message.Kind = o.Kind ? o.Kind : KindOfMessage(message.Xml);
    if (message.Kind < 1 || message.Kind > 6) throw std::runtime_error(SendUsage);
    if (message.Kind == 1) {
        const std::string p14s = o.P14s.empty() ? std::string() : ReadFile(o.P14s);
        // The file is cut into pieces of one fixed length, and there are SnapshotsPerSubmission of
        // them whatever its size. The start is held to the file's size because substr throws
        // beyond it. A file two and a half lengths long gives two full pieces, one half piece and
        // then empty ones; with no file, all are empty.
        for (int e = 0; e < efiling::SnapshotsPerSubmission; ++e)
            message.P14Snapshots.push_back(p14s.substr(
                std::min(p14s.size(), size_t(e) * efiling::P14SnapshotLength), efiling::P14SnapshotLength));
        message.P35Record = o.P35.empty() ? std::string() : ReadFile(o.P35);
    }
    store::DataSet data = session.Data;
    PrintingPrompter prompter;
    return SendAndReport(data, message, SendSettings(o), prompter);
}

int RunStatus(store::Session& session, const std::vector<std::string>& args) {
    const SendOptions o = ParseSend(args, StatusUsage);
    const efiling::GatewaySettings settings = SendSettings(o);
    // The link's first function uses this transfer by reference, so it must live as long as the
    // link does.
    auto transfer = platform::MakeCurlTransfer({30, 120, settings.CaFile});
    // The link is given its way to post, its way to wait, which blocks this thread for the seconds
    // asked, and the data folder.
    efiling::GatewayLink link{[&](const std::string& url, const std::string& body) {
                                  return platform::PostAndWait(*transfer, {url, body, {}});
                              },
                              [](int seconds) { std::this_thread::sleep_for(std::chrono::seconds(seconds)); },
                              &session.Data};
    const store::PracticeSettings practice = tools::ReadPractice(session);
    efiling::GatewayCredentials credentials{practice.GatewayUserID, practice.GatewayPassword};
    // The password is replaced before the first request, so the later calls with these credentials
    // carry the withheld one too.
    if (!efiling::IsConfiguredGateway(o.Endpoint, o.Test))
        credentials.Password = WithheldPassword(o.Endpoint);
    PrintingPrompter prompter;
    auto entries = efiling::CheckStatusOfPreviousSubmissions(link, settings, credentials, o.Test, prompter);
    if (!entries) return 1;
    // The pointer returned points into the current list and is lost once entries is assigned
    // again, so each use looks its submission up afresh. An ID that is not listed throws and ends
    // the command.
    auto find = [&](const std::string& id) -> const efiling::PreviousSubmission* {
        for (const auto& e : *entries)
            if (e.CorrelationID == id) return &e;
        throw std::runtime_error("No listed submission has the correlation ID " + id);
    };
    if (!o.Delete.empty()) {
        // The answer is queued before the call that asks the question; naming the submission on
        // the command line stands as the consent.
        prompter.QueueAnswer(platform::Answer::Yes);
        const auto outcome =
            efiling::DeletePreviousSubmission(link, settings, find(o.Delete), o.Test, prompter);
        if (outcome != efiling::DeleteOutcome::Deleted) return 1;
        PrintStep({{"step", "deleted"}, {"correlationID", o.Delete}});
        // The list is fetched again after a deletion, so that both --mark and the final printout
        // work from what the Gateway now holds. Marking the ID just deleted therefore fails if it
        // is no longer listed.
        entries = efiling::CheckStatusOfPreviousSubmissions(link, settings, credentials, o.Test, prompter);
        if (!entries) return 1;
    }
    if (!o.Mark.empty()) {
        prompter.QueueAnswer(platform::Answer::Yes);
        if (efiling::MarkAsBasisOfAmendment(session.Data, find(o.Mark), prompter) !=
            efiling::MarkOutcome::Marked)
            return 1;
    }
    // Starts as an array so that having no submissions prints [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : *entries)
        list.push_back({{"correlationID", e.CorrelationID},
                        {"class", efiling::StatusClassWord(e.Class)},
                        {"status", e.Status},
                        {"timeStamp", e.TimeStamp},
                        {"date", efiling::EntryDate(e)},
                        {"time", efiling::EntryTime(e)},
                        {"outcome", efiling::OutcomeText(e.Status, e.Class)}});
    PrintStep({{"step", "list"}, {"submissions", list}});
    return 0;
}

// The usage texts double as the help, so a new option needs adding to the text as well as to
// ParseSend.
const RegisteredCommand send("efile", "send", &RunSend, SendUsage);
const RegisteredCommand status("efile", "status", &RunStatus, StatusUsage);

} // namespace

} // namespace tools
