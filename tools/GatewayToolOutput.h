#pragma once
// What the tool's Gateway commands share: each step printed as a line of JSON, the questions answered
// with their default button unless a command names the answer, and one submission run to its end.
#include <iostream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "efiling/GatewayProtocol.h"
#include "efiling/MessageBuilder.h"
#include "efiling/MessageFrame.h"
#include "platform/HttpClient.h"
#include "platform/Prompter.h"
#include "platform/TextEncoding.h"

namespace tools {

inline void PrintStep(const nlohmann::json& j) {
    std::cout << j.dump() << std::endl;
}

// Messages are printed as steps; a question takes the answer given for its title, else its default.
class PrintingPrompter : public platform::ScriptedPrompter {
  public:
    std::map<std::string, platform::Answer> Answers;

    void Tell(const std::string& title, const std::string& text, platform::Icon icon) override {
        PrintStep({{"step", "message"},
                   {"title", platform::Cp1252ToUtf8(title)},
                   {"text", platform::Cp1252ToUtf8(text)}});
        ScriptedPrompter::Tell(title, text, icon);
    }
    platform::Answer Ask(const std::string& title, const std::string& text, platform::Icon icon,
                         platform::Buttons buttons, platform::Answer defaultButton) override {
        PrintStep({{"step", "question"},
                   {"title", platform::Cp1252ToUtf8(title)},
                   {"text", platform::Cp1252ToUtf8(text)}});
        if (const auto a = Answers.find(title); a != Answers.end()) QueueAnswer(a->second);
        return ScriptedPrompter::Ask(title, text, icon, buttons, defaultButton);
    }
};

class PrintingView : public efiling::TransmissionView {
  public:
    void ShowStart(const std::string& t) override { PrintStep({{"step", "start"}, {"text", t}}); }
    void AddConversation(const std::string& l) override {
        PrintStep({{"step", "conversation"}, {"text", l}});
    }
    void ShowAcknowledged(const std::string& t, const std::string&) override {
        PrintStep({{"step", "acknowledged"}, {"text", t}});
    }
    void ShowBusyTip(const std::string& t) override { PrintStep({{"step", "tip"}, {"text", t}}); }
};

// The endpoint given on the command line for both services, with its CA file.
inline efiling::GatewaySettings GatewaySettingsFor(const std::string& endpoint, const std::string& caFile) {
    efiling::GatewaySettings s;
    s.LiveEndpoint = s.TestEndpoint = endpoint;
    s.CaFile = caFile;
    return s;
}

inline const char* OutcomeName(efiling::GatewayOutcome o) {
    switch (o) {
    case efiling::GatewayOutcome::Accepted:
        return "accepted";
    case efiling::GatewayOutcome::BusinessErrors:
        return "business-errors";
    case efiling::GatewayOutcome::Refused:
        return "refused";
    case efiling::GatewayOutcome::TransportFailed:
        return "transport-failed";
    case efiling::GatewayOutcome::OddReply:
        return "odd-reply";
    case efiling::GatewayOutcome::Cancelled:
        return "cancelled";
    case efiling::GatewayOutcome::TimedOut:
        return "timed-out";
    case efiling::GatewayOutcome::AcceptedNotRecorded:
        return "accepted-not-recorded";
    }
    return "";
}

// The password sent to an address that is not the Gateway the program sends to: the mask, said once.
inline std::string WithheldPassword(const std::string& endpoint) {
    PrintStep({{"step", "password-withheld"},
               {"text", "The Gateway password is sent only to the Gateway the program sends to; " + endpoint +
                            " is given the message with its password masked."}});
    return "********";
}

// Sends the message through the protocol over libcurl and prints the outcome; 0 when accepted. An
// --endpoint other than the Gateway the program sends to never receives a password.
inline int SendAndReport(const store::DataSet& data, efiling::SubmissionMessage message,
                         const efiling::GatewaySettings& settings, PrintingPrompter& prompter) {
    const std::string endpoint = settings.Endpoint(message.TestService);
    if (!efiling::IsConfiguredGateway(endpoint, message.TestService)) {
        message.Xml = efiling::WithoutPassword(message.Xml);
        if (message.Xml.find(efiling::MaskedPasswordValue) != std::string::npos) WithheldPassword(endpoint);
    }
    auto transfer = platform::MakeCurlTransfer({30, 120, settings.CaFile});
    efiling::HttpGatewayTransport transport(*transfer);
    PrintingView view;
    efiling::SystemClock clock;
    efiling::GatewayProtocol protocol(message, settings, data, transport, view, prompter, clock);
    const efiling::GatewayResult result = efiling::RunGatewayProtocol(protocol, *transfer);
    nlohmann::json errors = nlohmann::json::array();
    for (const auto& e : result.Errors)
        errors.push_back({{"number", e.Number}, {"location", e.Location}, {"text", e.Text}});
    nlohmann::json receipt = nlohmann::json::array();
    for (const auto& line : protocol.Receipt().Log)
        receipt.push_back(line);
    PrintStep({{"step", "outcome"},
               {"outcome", OutcomeName(result.Outcome)},
               {"kind", result.Kind},
               {"submission", result.SubmissionNumber},
               {"correlationID", protocol.Receipt().CorrelationID},
               {"receipt", receipt},
               {"messageCount", result.ErrorMessageCount},
               {"errors", errors}});
    return result.Outcome == efiling::GatewayOutcome::Accepted ? 0 : 1;
}

} // namespace tools
