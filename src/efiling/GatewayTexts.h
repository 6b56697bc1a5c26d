#pragma once
// The operator's messages of the Gateway exchange: transport failures by request, the Gateway's
// error replies, the odd reply, the time-out and the Cancel question.
#include <string>

#include "common/Validation.h"
#include "platform/HttpClient.h"
#include "platform/Prompter.h"

namespace efiling {

enum class GatewayRequestKind { OriginalP14, Poll, CheckStatus };

struct GatewayMessage {
    std::string Title;
    std::string Text;
    platform::Icon IconShown = platform::Icon::Error;
    platform::Buttons ButtonsShown = platform::Buttons::Ok;
};

// Paragraphs joined by an empty line.
using common::Paragraphs;

// The request could not be made or its reply did not arrive ("Communication Error").
GatewayMessage TransportFailureMessage(GatewayRequestKind kind);
// The same for a failed request; a reply refused as too large says so, and a submission's reply that
// broke off after the request had gone out says that the submission may have reached HMRC.
GatewayMessage TransportFailureMessage(GatewayRequestKind kind, const platform::HttpResult& reply);

// An error reply to a submission. Business error lists (3001 raised by the department) are handled
// by the caller; duplicate is a 5040 row, wrongFormat a 6010 row among them.
GatewayMessage ErrorReplyMessage(const std::string& raisedBy, long number, const std::string& text);
GatewayMessage DuplicateSubmissionMessage();
GatewayMessage WrongFormatMessage();
GatewayMessage OddReplyMessage(const std::string& explanation);
// A CorrelationID from a reply as the operator sees it: Windows-1252, cut to a sensible length.
std::string CorrelationText(const std::string& utf8);

GatewayMessage TimeoutMessage(int submissionKind);
GatewayMessage CancelQuestion();
// Asked before the Gateway's records of earlier submissions are fetched (OK and Cancel).
GatewayMessage StatusCheckQuestion();

} // namespace efiling
