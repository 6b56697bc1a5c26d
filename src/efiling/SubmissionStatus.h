#pragma once
// The Gateway's records of earlier submissions: the list of the four message classes, newest first
// with a plain outcome, the deletion of one record, and marking an accepted main return as the basis
// of later amendments.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "efiling/GatewayProtocol.h"
#include "platform/HttpClient.h"
#include "platform/Prompter.h"
#include "store/DataSet.h"

namespace efiling {

struct PreviousSubmission {
    std::string CorrelationID;
    int Class = 1; // 1 EOY, 2 P38A, 3 LEAVER, 4 STARTER
    std::string Status;
    std::string TimeStamp;
    std::optional<CivilTime> When; // the time stamp read as a date and time
};

// How the status requests reach the Gateway: Post carries one request to its end (the screen lets
// its window events run meanwhile), Wait lets the given seconds pass.
struct GatewayLink {
    std::function<platform::HttpResult(const std::string& url, const std::string& body)> Post;
    std::function<void(int seconds)> Wait;
    // Where each reply's copy is kept (ReplyBuffer); none is kept without it.
    const store::DataSet* Copies = nullptr;
};

struct GatewayCredentials {
    std::string SenderID;
    std::string Password;
};

// The status records of one list reply, record by record, with the class number given.
std::vector<PreviousSubmission> ReadStatusRecords(const platform::XmlDocument& reply, int statusClass);
// Newest first; entries whose time cannot be read go last; ties keep the order of collection.
void OrderNewestFirst(std::vector<PreviousSubmission>& entries);
// The outcome column's text for a status and class (lines separated by "\n"); unknown statuses say so.
std::string OutcomeText(const std::string& status, int statusClass);
// "Sunday 20 April 2008" and "10:15 AM" of an entry, empty when its time cannot be read.
std::string EntryDate(const PreviousSubmission& entry);
std::string EntryTime(const PreviousSubmission& entry);

// Lists the submissions of the four classes; nullopt after a failure, whose message has been shown.
std::optional<std::vector<PreviousSubmission>>
CheckStatusOfPreviousSubmissions(const GatewayLink& link, const GatewaySettings& settings,
                                 const GatewayCredentials& credentials, bool testService,
                                 platform::Prompter& prompter);

enum class DeleteOutcome { NothingChosen, NotConfirmed, Deleted, Failed };
// Asks, then deletes the Gateway's record of `entry` (nullptr: the no-selection note). Failed after
// its message has been shown.
DeleteOutcome DeletePreviousSubmission(const GatewayLink& link, const GatewaySettings& settings,
                                       const PreviousSubmission* entry, bool testService,
                                       platform::Prompter& prompter);

enum class MarkOutcome { NothingChosen, Refused, NotConfirmed, Marked, NotFound };
// Makes the stored submission with the entry's correlation ID the accepted one (nullptr: the note).
MarkOutcome MarkAsBasisOfAmendment(const store::DataSet& data, const PreviousSubmission* entry,
                                   platform::Prompter& prompter);

} // namespace efiling
