/*
 * Asks the Gateway for the submissions it still lists, and lets the operator delete one there or
 * make one the basis of an amended return. CheckStatusOfPreviousSubmissions posts one list request
 * for each of four classes and merges the answers into one list, newest first. An entry of that
 * list, or null when none is highlighted, is what the delete and mark functions take. Deleting
 * talks to the Gateway, while marking works on the local SubmissionRecords, with the correlation
 * ID as the link between the two. Replies are kept, where the link asks for it, before they are
 * read.
 */
#include "efiling/SubmissionStatus.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "common/NumberText.h"
#include "efiling/GatewayMessages.h"
#include "efiling/GatewayTexts.h"
#include "efiling/ReplyCopy.h"
#include "efiling/SubmissionRecords.h"
#include "platform/AsciiText.h"
#include "platform/TextEncoding.h"

namespace efiling {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {
// "yyyy-mm-ddThh:mm:ss" (fields of up to 4 and 2 digits), anything after the seconds ignored.
std::optional<CivilTime> ReadTimeStamp(const std::string& text) {
    // `at` is the reading position shared by the calls of `field`, so they must run in the order
    // of the text. With "2009-04-06T14:05:09" the year takes 0 to 3, the '-' at 4 is stepped over
    // and the month starts at 5.
    CivilTime t;
    std::size_t at = 0;
    auto field = [&](int& value, std::size_t width, char after) {
        std::size_t end = at;
        while (end < text.size() && end - at < width && text[end] >= '0' && text[end] <= '9')
            ++end;
        const auto v = common::WholeOf(std::string_view(text).substr(at, end - at));
        // The separator must follow the digits at once, so a five-digit year is refused: after
        // four digits the next character is not '-'. An `after` of '\0' asks for no separator,
        // which is how the seconds may end the text.
        if (!v || (after && (end >= text.size() || text[end] != after))) return false;
        value = static_cast<int>(*v);
        at = end + (after ? 1 : 0);
        return true;
    };
    if (!field(t.Year, 4, '-') || !field(t.Month, 2, '-') || !field(t.Day, 2, 'T') ||
        !field(t.Hour, 2, ':') || !field(t.Minute, 2, ':') || !field(t.Second, 2, '\0'))
        return std::nullopt;
    // The fields can be well formed and still be no real time, such as day 31 of month 2 or hour
    // 24; these give nullopt too.
    if (!IsValidDate(t.Year, t.Month, t.Day) || t.Hour > 23 || t.Minute > 59 || t.Second > 59)
        return std::nullopt;
    return t;
}

// Class 1, the end-of-year return, gets an empty name; the one caller asks only for classes 2 to
// 4.
const char* ClassName(int statusClass) {
    switch (statusClass) {
    case 2:
        return "P38A";
    case 3:
        return "P45";
    case 4:
        return "P46";
    default:
        return "";
    }
}
} // namespace

std::vector<PreviousSubmission> ReadStatusRecords(const platform::XmlDocument& reply, int statusClass) {
    std::vector<PreviousSubmission> out;
    // Each record's own fields are read together, never three lists paired by position.
    for (const platform::XmlNode& record : reply.Select("//ns:Body//ns:StatusRecord")) {
        PreviousSubmission p;
        p.CorrelationID = Trimmed(record.TextOf("ns:CorrelationID"));
        p.Status = Trimmed(record.TextOf("ns:Status"));
        p.TimeStamp = Trimmed(record.TextOf("ns:TimeStamp"));
        // The class is that of the request which brought the reply; it is not read from the
        // record.
        p.Class = statusClass;
        // A time stamp that cannot be read leaves `When` empty, but the record stays in the list
        // and can still be deleted by its correlation ID.
        p.When = ReadTimeStamp(p.TimeStamp);
        out.push_back(p);
    }
    return out;
}

void OrderNewestFirst(std::vector<PreviousSubmission>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PreviousSubmission& a, const PreviousSubmission& b) {
                         // Entries with a readable time come before those without one.
                         if (a.When.has_value() != b.When.has_value()) return a.When.has_value();
                         // Two entries without a time count as equal, as the sort needs a
                         // consistent order; being stable, it then leaves them as they were read.
                         if (!a.When) return false;
                         return SecondsSinceEpoch(*a.When) > SecondsSinceEpoch(*b.When);
                     });
}

// Chooses the text by status first and by class second. Classes 2 to 4 have their own wording, and
// any other class gets the end-of-year one. The status is compared trimmed and upper-cased, so
// "submission_poll" matches as well.
std::string OutcomeText(const std::string& rawStatus, int c) {
    const std::string status = platform::AsciiUpper(Trimmed(rawStatus));
    if (status == "SUBMISSION_RESPONSE") {
        switch (c) {
        case 2:
            return "Successful submission of P38A.\nHMRC has accepted this submission and\nyour P38A "
                   "submission is "
                   "complete.";
        case 3:
            return "Successful submission of a P45.\nHMRC has accepted this submission.";
        case 4:
            return "Successful submission of a P46 or P45 part 3.\nHMRC has accepted this submission.";
        default:
            return "Successful submission of P14/P35.\nHMRC has accepted this submission and\nyour "
                   "end-of-year "
                   "exercise is complete.";
        }
    }
    if (status == "SUBMISSION_ERROR") {
        switch (c) {
        case 2:
            return "Error in submission of P38A.\nHMRC did not accept this submission.\nYou must try again "
                   "or submit "
                   "on paper.";
        case 3:
            return "Error in submission of P45.\nHMRC did not accept this submission.\nYou must try again or "
                   "send the "
                   "paper version.";
        case 4:
            return "Error in submission of a P46 or P45 part 3.\nHMRC did not accept this submission.\nYou "
                   "must try "
                   "again or send the paper version.";
        default:
            return "Error in submission of P14/P35\nHMRC did not accept this submission.\nYou must try again "
                   "or "
                   "submit on paper.";
        }
    }
    // Both statuses mean that there is no result yet, so the operator is told to look again later.
    if (status == "SUBMISSION_ACKNOWLEDGE" || status == "SUBMISSION_POLL") {
        const bool is = status == "SUBMISSION_ACKNOWLEDGE";
        std::string first;
        switch (c) {
        case 2:
            first = is ? "The P38A submission is still being processed."
                       : "The P38A submission still being processed.";
            break;
        case 3:
            first = is ? "The P45 submission is still being processed."
                       : "The P45 submission still being processed.";
            break;
        case 4:
            first = is ? "The P46 or P45 part 3 submission is still being processed."
                       : "The P46 or P45 part 3 submission still being processed.";
            break;
        default:
            first = "Submission is still being processed.";
            break;
        }
        return first + "\nCheck the status again later.";
    }
    // A status not known here is shown as the Gateway sent it, trimmed but in its own case.
    return "The Gateway reports the status\n" + Trimmed(rawStatus) + ".";
}

std::string EntryDate(const PreviousSubmission& e) {
    // Without a readable time there is no date to show, and the later messages that build on this
    // text have a gap there.
    if (!e.When) return "";
    char day[8];
    // The day has two digits, so the 6th shows as 06.
    std::snprintf(day, sizeof day, "%02d", e.When->Day);
    return DayNameLong(e.When->Year, e.When->Month, e.When->Day) + " " + day + " " +
           MonthNameLong(e.When->Month) + " " + std::to_string(e.When->Year);
}

std::string EntryTime(const PreviousSubmission& e) {
    return e.When ? TwelveHour(e.When->Hour, e.When->Minute, false) : std::string();
}

namespace {
// The reply's copy, where the link keeps one; false after the message that it could not be kept.
bool KeptCopy(const GatewayLink& link, const platform::HttpResult& reply, platform::Prompter& prompter) {
    std::string why;
    // With no data set in `Copies` nothing is written and the reply counts as kept. A failed write
    // makes the callers stop before they read the reply.
    if (!link.Copies || KeepReplyCopy(*link.Copies, reply.Body, &why)) return true;
    const GatewayMessage m = ReplyNotKeptMessage(why);
    prompter.Tell(m.Title, m.Text, m.IconShown);
    return false;
}
} // namespace

// Returns nullopt once the operator has been told of a failure; an empty list means that the
// requests went through and nothing was listed. A transport failure or a copy that cannot be kept
// stops the run at any class and drops what was gathered so far.
std::optional<std::vector<PreviousSubmission>>
CheckStatusOfPreviousSubmissions(const GatewayLink& link, const GatewaySettings& settings,
                                 const GatewayCredentials& credentials, bool testService,
                                 platform::Prompter& prompter) {
    const std::string endpoint = settings.Endpoint(testService);
    std::vector<PreviousSubmission> entries;
    // The end-of-year class goes first, and its reply decides whether a Gateway error is reported
    // at all.
    for (int c = 1; c <= 4; ++c) {
        const platform::HttpResult reply =
            link.Post(endpoint, ConstructGovTalkListRequest(StatusClassWord(c), credentials.SenderID,
                                                            credentials.Password, testService));
        if (!reply.Completed) {
            const GatewayMessage m = TransportFailureMessage(GatewayRequestKind::CheckStatus, reply);
            prompter.Tell(m.Title, m.Text, m.IconShown);
            return std::nullopt;
        }
        if (!KeptCopy(link, reply, prompter)) return std::nullopt;
        const auto doc = ReadReply(reply.Body);
        // An unreadable reply leaves the qualifier empty, so the test below looks at `doc` as
        // well.
        const std::string qualifier = doc ? Trimmed(doc->TextOf("//ns:Qualifier")) : std::string();
        if (qualifier == "error" || !doc) {
            // From class 2 on, an error or unreadable reply is skipped without a message, so the
            // entries already gathered are still shown.
            if (c > 1) continue; // the other classes then contribute nothing
            // A missing or non-numeric error number reads as 0, and so does an unreadable reply.
            const long number =
                doc ? std::strtol(Trimmed(doc->TextOf("//ns:Number")).c_str(), nullptr, 10) : 0;
            const std::string text = doc ? Trimmed(doc->TextOf("//ns:Text")) : "The reply was not readable.";
            char numberText[32];
            // A leading space stands where a minus sign would: 2000 becomes " 2000" and -5 stays
            // "-5".
            std::snprintf(numberText, sizeof numberText, "%s%ld", number < 0 ? "-" : " ",
                          number < 0 ? -number : number);
            // Error 1046 has its own text, which sends the operator to the stored User ID and
            // password; every other number is shown with the Gateway's own words.
            prompter.Tell(
                "Error",
                number == 1046
                    ? Paragraphs({"The Gateway does not recognise your USER ID and/or password.",
                                  "Click on OK and return to check the User ID and password which were "
                                  "entered into Setup/Options screen number 3."})
                    : Paragraphs({"An error message has been return by the Gateway",
                                  std::string("The error number is  ") + numberText,
                                  "The error text is - " + text,
                                  "Try again later.  If the error persists contact the Caldmoor DE Vuriroz "
                                  "helpline."}),
                Icon::Error);
            return std::nullopt;
        }
        const auto records = ReadStatusRecords(*doc, c);
        entries.insert(entries.end(), records.begin(), records.end());
    }
    // Sorting waits until all classes are in, so that the kinds of submission are mixed by time
    // and not grouped by class.
    OrderNewestFirst(entries);
    return entries;
}

// Explains the button when `entry` is null, asks for confirmation, then posts the delete request
// until the Gateway gives a final answer or the waiting time is used up. Every Failed result
// follows a message to the operator.
DeleteOutcome DeletePreviousSubmission(const GatewayLink& link, const GatewaySettings& settings,
                                       const PreviousSubmission* entry, bool testService,
                                       platform::Prompter& prompter) {
    if (!entry) {
        prompter.Tell(
            "No entry highlighted",
            Paragraphs(
                {"This button will delete the information about a submission (either successful or "
                 "unsuccessful) from the Gateway computer.  It will NOT delete P14s and a P35 which have "
                 "been "
                 "passed through the Gateway and which have been accepted by the HMRC computer.",
                 "The Gateway system requests that this information is removed when it is no longer "
                 "required, to release space on the Gateway system.",
                 "It is good practice to remove the information about submissions when you are quite "
                 "satisfied that you have had a successful submission.",
                 "Otherwise the Gateway will automatically remove information about submissions after 60 "
                 "days.",
                 "Removing information about a submission will NOT affect data which has been passed to the "
                 "HMRC computer successfully.  If you are happy that you had a successful submission you can "
                 "delete all the entries in the table.",
                 "To delete an entry, click on the entry to highlight it and then click on the delete "
                 "button."}),
            Icon::Information);
        return DeleteOutcome::NothingChosen;
    }
    const char* opening[] = {"You are about to delete the record of a submission to the Gateway.",
                             "You are about to delete the record of a P38A submission to the Gateway.",
                             "You are about to delete the record of a P45 submission to the Gateway.",
                             "You are about to delete the record of a P46 submission to the Gateway."};
    // Keeps the index into the four openings within range: a class of 0 is treated as 1, a class
    // of 7 as 4. The request below uses the same value, so the question and the request name the
    // same kind.
    const int c = std::clamp(entry->Class, 1, 4);
    // The preset answer is No, and anything but Yes returns before a request is sent.
    if (prompter.Ask(
            "Entry to be deleted",
            Paragraphs({opening[c - 1],
                        "The submission was made on " + EntryDate(*entry) + " at " + EntryTime(*entry),
                        "Is the correct entry to delete?"}),
            Icon::Information, Buttons::YesNo, Answer::No) != Answer::Yes)
        return DeleteOutcome::NotConfirmed;

    const std::string endpoint = settings.Endpoint(testService);
    // `address` may change from round to round, while `endpoint` stays as the host that a new
    // address is measured against.
    std::string address = endpoint;
    // Built once: each round posts this same delete request again, and only the address can
    // differ.
    const std::string body =
        ConstructGovTalkDeleteRequest(StatusClassWord(c), entry->CorrelationID, testService);
    // Every wait has its end: as many acknowledgements as fit in the submission time-out.
    int waited = 0;
    // Stays true after the first acknowledgement, so each later reply must carry the entry's ID.
    bool acknowledged = false;
    const std::string failed =
        "A problem has arisen when trying to connect to the Gateway to delete the record "
        "of a submission.  Try again later.";
    while (true) {
        const platform::HttpResult reply = link.Post(address, body);
        if (!reply.Completed) {
            const GatewayMessage m = TransportFailureMessage(GatewayRequestKind::CheckStatus, reply);
            prompter.Tell(m.Title, m.Text, m.IconShown);
            return DeleteOutcome::Failed;
        }
        if (!KeptCopy(link, reply, prompter)) return DeleteOutcome::Failed;
        const auto doc = ReadReply(reply.Body);
        const std::string qualifier = doc ? Trimmed(doc->TextOf("//ns:Qualifier")) : std::string();
        // Once acknowledged, only a reply about this entry answers the request.
        if (doc && acknowledged) {
            const std::string id = Trimmed(doc->TextOf("//ns:CorrelationID"));
            // The match is exact, case included. A reply that carries no ID fails here too, so a
            // "response" about another submission is not taken as this one's deletion.
            if (id != entry->CorrelationID) {
                prompter.Tell("error",
                              Paragraphs({failed, "The Gateway's reply carried " + CorrelationText(id) +
                                                      ", but the entry's is " +
                                                      platform::Utf8ToCp1252(entry->CorrelationID) + "."}),
                              Icon::Error);
                return DeleteOutcome::Failed;
            }
        }
        if (qualifier == "response") return DeleteOutcome::Deleted;
        // An acknowledgement past the limit falls through to the failure message. With a time-out
        // of 2 minutes and waits of 50 seconds, the total stands at 0, 50 and 100 for the first
        // three, which are waited for; the fourth finds 150, not below 120, and ends it. The
        // qualifier can only be set when `doc` was read, so `doc` may be used without a test
        // inside.
        if (qualifier == "acknowledgement" && waited < settings.TimeoutMinutes * 60) {
            acknowledged = true;
            const auto endPoint = doc->SelectOne("//ns:ResponseEndPoint");
            long interval =
                endPoint ? std::strtol(Trimmed(endPoint->Attribute("PollInterval")).c_str(), nullptr, 10) : 0;
            // The Gateway's interval is followed up to MaxPollSeconds: with a maximum of 60, an
            // interval of 20 waits 20 seconds and one of 600 waits 60. A missing, unreadable, zero
            // or negative interval gives the default.
            const int seconds = interval > 0
                                    ? static_cast<int>(std::min<long>(interval, settings.MaxPollSeconds))
                                    : settings.DefaultPollSeconds;
            if (endPoint) {
                const std::string named = Trimmed(endPoint->Text());
                // A new address is taken only when it is on the host of the configured endpoint;
                // otherwise the next round goes where this one went.
                if (!named.empty() && SameGatewayHost(named, endpoint)) address = named;
            }
            link.Wait(seconds);
            // Only the waits are added up; the time spent in the posts themselves does not count
            // towards the limit.
            waited += seconds;
            continue;
        }
        // Reached by an error, an unreadable reply, an unknown qualifier or an acknowledgement
        // after the limit; all get the same general message.
        prompter.Tell("error", failed, Icon::Error);
        return DeleteOutcome::Failed;
    }
}

// Runs its checks from the cheapest to the one that writes: an entry is chosen, it is an
// end-of-year one, its status is not a failed or pending one, the operator agrees. Only then are
// the local records searched and copied, so each earlier return leaves the files untouched.
MarkOutcome MarkAsBasisOfAmendment(const store::DataSet& data, const PreviousSubmission* entry,
                                   platform::Prompter& prompter) {
    if (!entry) {
        prompter.Tell(
            "No entry highlighted",
            Paragraphs({"This button can be used if you want to send an amended submission but when you try "
                        "to construct an amendment the program states that it does not have information "
                        "about a previous submission.",
                        "You can highlight a previous successful submission, click on this button and the "
                        "program will then use that previous submission as the basis for the amended "
                        "submission."}),
            Icon::Information);
        return MarkOutcome::NothingChosen;
    }
    // SubmissionRecords holds end-of-year submissions only, so the other three kinds have no
    // stored figures to amend from.
    if (entry->Class >= 2 && entry->Class <= 4) {
        const std::string form = ClassName(entry->Class);
        prompter.Tell("A " + form + " submission",
                      "You have selected a " + form + " submission.  You cannot use a " + form +
                          " submission as the basis for an amended EOY return.  If you need to amend a " +
                          form + " return you will have to deal directly with HMRC - a " + form +
                          " return cannot be amended electronically.",
                      Icon::Error);
        return MarkOutcome::Refused;
    }
    const std::string status = platform::AsciiUpper(Trimmed(entry->Status));
    // A submission still being processed is refused along with a failed one, as HMRC has not
    // accepted its figures.
    if (status == "SUBMISSION_ERROR" || status == "SUBMISSION_ACKNOWLEDGE" || status == "SUBMISSION_POLL") {
        prompter.Tell("A failed submission",
                      "You must choose a successful submission as the basis of an amended return",
                      Icon::Error);
        return MarkOutcome::Refused;
    }
    // The question shows the entry's date and time so that the operator can tell similar
    // submissions apart. Yes is preset, unlike in the delete question.
    if (status == "SUBMISSION_RESPONSE" &&
        prompter.Ask(
            "Is it the correct submission?",
            Paragraphs({"You are about to declare to the program that the submission made on " +
                            EntryDate(*entry) + " at " + EntryTime(*entry) +
                            " was the original successful submission and any amended submissions will be "
                            "based on the figures in that original submission.",
                        "Are you happy to use this selection as your original submsiion? "}),
            Icon::Information, Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return MarkOutcome::NotConfirmed;

    // The records that cannot be read or written stop it, said, with nothing marked.
    SubmissionRecords records(data);
    // Declared outside the try block because the result is tested after it: an empty `n` there
    // means that the search ran but found no match, which is a different answer from a failed
    // read.
    std::optional<int> n;
    try {
        n = records.FindByCorrelationID(entry->CorrelationID);
        // Copies only when a match was found. An exception from the search or from the copying
        // ends in the one message below, with the exception's text as its last paragraph.
        if (n) records.MakeAccepted(*n);
    } catch (const std::exception& e) {
        prompter.Tell("Error",
                      Paragraphs({"The submission could not be established as the basis for an amended "
                                  "submission.",
                                  e.what()}),
                      Icon::Error);
        return MarkOutcome::Refused;
    }
    // The Gateway can list a submission that these local records do not hold; nothing has been
    // written in that case.
    if (!n) {
        prompter.Tell(
            "Cannot identify the submission",
            Paragraphs({"The program cannot find the details of this previous submission.  It has been "
                        "unable to identify a submission with the correct Correlation ID.",
                        "This is an odd result.  Contact the helpline for advice."}),
            Icon::Error);
        return MarkOutcome::NotFound;
    }
    prompter.Tell(
        "Success",
        Paragraphs({"The program has established this submission as the basis for an amended submission.",
                    "You can now return to the e-filing wizard and select the option to create and transmit "
                    "an amended return."}),
        Icon::Information);
    return MarkOutcome::Marked;
}

} // namespace efiling
