/*
 * Drives the status check, the outcome wording, the delete request and the marking of a stored
 * return without a network. Scripted replies go in through a GatewayLink whose two functions
 * record posts and waits, while a scripted prompter supplies the operator's answers and keeps what
 * was shown. Tests that touch files work in a temporary data folder. An answer has to be queued
 * before the call that asks for it, and the prompter's history runs on through a test unless it is
 * cleared.
 */
#include "efiling/SubmissionStatus.h"
#include "WriteHook.h"

#include <gtest/gtest.h>

#include "GatewayReplies.h"
#include "LockedFolder.h"
#include "ReadFailure.h"
#include "TempFolder.h"
#include "efiling/SubmissionRecords.h"
#include "platform/FileSystem.h"

namespace {

using namespace gatewaytest;

// With an empty argument this is still a complete reply that lists no submissions. That differs
// from an empty string in ScriptedLink::Replies, which makes the request itself fail.
std::string ListReply(const std::string& records) {
    return Envelope("response", "", "", "",
                    "<Body><StatusReport><SenderID>ISV</SenderID>" + records + "</StatusReport></Body>");
}
// The stamp goes in unchecked, so a test can pass text that is not a time.
std::string StatusRecord(const std::string& stamp, const std::string& id, const std::string& status) {
    return "<StatusRecord><TimeStamp>" + stamp + "</TimeStamp><CorrelationID>" + id +
           "</CorrelationID><TransactionID/><Status>" + status + "</Status></StatusRecord>";
}

// Answers the nth post with the nth reply and notes all traffic for the test to inspect. The
// functions from Link() capture this object's address, so it has to stay alive and in place while
// the link is in use.
struct ScriptedLink {
    std::vector<std::string> Replies; // "" = the request fails
    std::vector<std::pair<std::string, std::string>> Posts;
    std::vector<int> Waits;
    efiling::GatewayLink Link() {
        return {[this](const std::string& url, const std::string& body) {
                    Posts.emplace_back(url, body);
                    platform::HttpResult r;
                    // The post has already been added, so the size is its number counted from one:
                    // the first post gives size 1 and takes Replies[0]. Posts beyond the end of
                    // the script get the empty reply and so fail.
                    const std::string reply = Posts.size() <= Replies.size() ? Replies[Posts.size() - 1] : "";
                    r.Completed = !reply.empty();
                    r.Body = reply;
                    return r;
                },
                [this](int s) { Waits.push_back(s); }};
    }
};

// Flushing is a process-wide switch, so the destructor turns it back on for whatever runs next.
// The prompter, settings and credentials are fresh for each test.
class SubmissionStatusTest : public ::testing::Test {
  protected:
    platform::ScriptedPrompter prompter;
    efiling::GatewaySettings settings;
    efiling::GatewayCredentials credentials{"ISV123", "secret"};
    SubmissionStatusTest() {
        platform::SetFlushToDisk(false);
        settings.LiveEndpoint = "https://gateway.test/submission";
    }
    ~SubmissionStatusTest() override { platform::SetFlushToDisk(true); }
};

// One list is asked for per class, in the order 1 to 4, and the results are merged. The second
// reply is a Department error, which counts as an empty list here: the later classes are still
// asked and the operator sees no message.
TEST_F(SubmissionStatusTest, ListsTheFourClassesNewestFirstReadingEachRecordWhole) {
    ScriptedLink link;
    link.Replies = {
        // A record without its correlation ID keeps its own status and time.
        ListReply(StatusRecord("2008-04-20T10:15:30", "EOY1", "SUBMISSION_RESPONSE") +
                  "<StatusRecord><TimeStamp>2008-04-21T09:00:00</TimeStamp><Status>SUBMISSION_ERROR</Status>"
                  "</StatusRecord>" +
                  StatusRecord("not a time", "EOY3", "SUBMISSION_POLL")),
        Error("Department", 2000, "no P38A list"),
        ListReply(StatusRecord("2008-04-20T10:15:30", "LEAVER1", "SUBMISSION_POLL")),
        ListReply(StatusRecord("2008-05-01T16:45:00", "STARTER1", "SUBMISSION_ACKNOWLEDGE")),
    };
    const auto entries =
        efiling::CheckStatusOfPreviousSubmissions(link.Link(), settings, credentials, false, prompter);
    ASSERT_TRUE(entries);
    // This has to be fatal, because the lines below index Posts up to 3.
    ASSERT_EQ(link.Posts.size(), 4u);
    EXPECT_NE(link.Posts[0].second.find("<Class>IR-PAYE-EOY</Class>"), std::string::npos);
    EXPECT_NE(link.Posts[0].second.find("<SenderID>ISV123</SenderID>"), std::string::npos);
    EXPECT_NE(link.Posts[3].second.find("<Class>IR-PAYE-STARTER</Class>"), std::string::npos);
    EXPECT_TRUE(prompter.History().empty());

    std::vector<std::string> order;
    for (const auto& e : *entries)
        order.push_back(e.CorrelationID + "/" + std::to_string(e.Class) + "/" + e.Status);
    // Newest first: 1 May, then 21 April, then the two stamped 20 April 10:15:30, which stay in
    // the order their classes were asked. The unreadable time sorts last, so EOY3 of class 1 comes
    // after LEAVER1 of class 3.
    const std::vector<std::string> expected = {"STARTER1/4/SUBMISSION_ACKNOWLEDGE", "/1/SUBMISSION_ERROR",
                                               "EOY1/1/SUBMISSION_RESPONSE", "LEAVER1/3/SUBMISSION_POLL",
                                               "EOY3/1/SUBMISSION_POLL"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(efiling::EntryDate((*entries)[0]), "Thursday 01 May 2008");
    EXPECT_EQ(efiling::EntryTime((*entries)[0]), "4:45 PM");
    // An entry whose stamp could not be read has an empty date instead of a made-up one.
    EXPECT_EQ(efiling::EntryDate((*entries)[4]), "");
}

// With Copies set, a reply is written to the data folder as it arrives. Failing to write it ends
// the check, even though the reply itself was good.
TEST_F(SubmissionStatusTest, EachReplyIsKeptAndOneThatCannotBeKeptStopsTheCheck) {
    TempFolder folder;
    const store::DataSet data = OpenDataSet(folder.Path);
    const std::vector<std::string> replies = {
        ListReply(StatusRecord("2008-04-20T10:15:30", "EOY1", "SUBMISSION_RESPONSE")), ListReply(""),
        ListReply(""), ListReply(StatusRecord("2008-05-01T16:45:00", "STARTER1", "SUBMISSION_ACKNOWLEDGE"))};
    ScriptedLink kept;
    kept.Replies = replies;
    efiling::GatewayLink link = kept.Link();
    link.Copies = &data;
    ASSERT_TRUE(efiling::CheckStatusOfPreviousSubmissions(link, settings, credentials, false, prompter));
    // The file holds the fourth reply alone, so a new reply replaces the one before it rather than
    // being added to it.
    EXPECT_EQ(folder.Read("ReplyBuffer"), replies[3] + "\r\n");

    std::filesystem::remove(folder / "ReplyBuffer");
    // A directory under the file's name, with something inside it, cannot be opened as a file or
    // removed as an empty directory, so keeping the reply fails.
    std::filesystem::create_directory(folder / "ReplyBuffer");
    folder.Write("ReplyBuffer/in-the-way", "x");
    ScriptedLink blocked;
    blocked.Replies = replies;
    // The old link still points at the first script, so it is replaced as a whole, and Copies has
    // to be set again on the new one.
    link = blocked.Link();
    link.Copies = &data;
    EXPECT_FALSE(efiling::CheckStatusOfPreviousSubmissions(link, settings, credentials, false, prompter));
    // One post shows that the check stopped at the first reply, before asking for the second
    // class.
    EXPECT_EQ(blocked.Posts.size(), 1u);
    EXPECT_EQ(prompter.History().back().Title, "Error Message");
}

// Two lists of 150 records give 300 entries. The same IDs and times occur in both lists, so this
// also shows that repeated entries are kept and not merged.
TEST_F(SubmissionStatusTest, MoreEntriesThanTheOldArraysHeldAreAllListed) {
    std::string many;
    // The minute is 10 + i % 50, which runs from 10 to 59. It therefore has two digits and is
    // valid for all 150 records, and it starts again at 10 when i is 50.
    for (int i = 0; i < 150; ++i)
        many += StatusRecord("2008-04-20T10:" + std::to_string(10 + i % 50) + ":00", "ID" + std::to_string(i),
                             "SUBMISSION_RESPONSE");
    ScriptedLink link;
    link.Replies = {ListReply(many), ListReply(many), ListReply(""), ListReply("")};
    const auto entries =
        efiling::CheckStatusOfPreviousSubmissions(link.Link(), settings, credentials, false, prompter);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), 300u);
}

// Gateway errors end the check, unlike the Department error in the ordering test above, and so
// does a request that fails. The last case gets a good empty list first and fails on the second
// request, which gives the same message as failing at once.
TEST_F(SubmissionStatusTest, TheFirstListsErrorsAndFailuresStopTheCheck) {
    const struct {
        std::vector<std::string> Replies;
        const char* Title;
        const char* Contains;
    } cases[] = {
        {{Error("Gateway", 1046, "Authentication")},
         "Error",
         "The Gateway does not recognise your USER ID and/or password."},
        {{Error("Gateway", 1002, "Busy")}, "Error", "The error number is   1002\n\nThe error text is - Busy"},
        {{""}, "Communication Error", "first contact with the HMRC message centre"},
        {{ListReply(""), ""}, "Communication Error", "first contact with the HMRC message centre"},
    };
    for (const auto& c : cases) {
        // The prompter is shared by the cases, so without this the count of one message below
        // would include those of earlier cases.
        prompter.Clear();
        ScriptedLink link;
        link.Replies = c.Replies;
        EXPECT_FALSE(
            efiling::CheckStatusOfPreviousSubmissions(link.Link(), settings, credentials, false, prompter));
        ASSERT_EQ(prompter.History().size(), 1u);
        EXPECT_EQ(prompter.History()[0].Title, c.Title);
        EXPECT_NE(prompter.History()[0].Text.find(c.Contains), std::string::npos)
            << prompter.History()[0].Text;
    }
}

// The status is matched without regard to case or surrounding blanks, and the class picks the name
// of the form in the text. A status that is not recognised is quoted to the operator as it came.
TEST_F(SubmissionStatusTest, OutcomeTextsFollowStatusAndClass) {
    EXPECT_EQ(efiling::OutcomeText(" submission_poll ", 1),
              "Submission is still being processed.\nCheck the status again later.");
    EXPECT_EQ(efiling::OutcomeText("SUBMISSION_POLL", 3),
              "The P45 submission still being processed.\nCheck the status again later.");
    EXPECT_EQ(efiling::OutcomeText("SUBMISSION_ACKNOWLEDGE", 3),
              "The P45 submission is still being processed.\nCheck the status again later.");
    EXPECT_EQ(efiling::OutcomeText("SUBMISSION_RESPONSE", 4),
              "Successful submission of a P46 or P45 part 3.\nHMRC has accepted this submission.");
    EXPECT_EQ(efiling::OutcomeText("SUBMISSION_ERROR", 1),
              "Error in submission of P14/P35\nHMRC did not accept this submission.\nYou must try again or "
              "submit on paper.");
    EXPECT_EQ(efiling::OutcomeText("SOMETHING_NEW", 2), "The Gateway reports the status\nSOMETHING_NEW.");
}

TEST_F(SubmissionStatusTest, DeleteAsksThenRepeatsTheRequestAfterEachAcknowledgement) {
    efiling::PreviousSubmission entry;
    entry.CorrelationID = "STARTER1";
    entry.Class = 4;
    entry.TimeStamp = "2008-05-01T16:45:00";
    // The entry is built by hand instead of coming from the status check, so the parsed time has
    // to be filled in beside its text form.
    entry.When = efiling::CivilTime{2008, 5, 1, 16, 45, 0};

    // This script is empty and shared by the two calls that must not reach the Gateway; the check
    // on Posts further down covers both.
    ScriptedLink none;
    // A null entry stands for no selection. It is reported before any question is put, so no
    // answer is queued for it.
    EXPECT_EQ(efiling::DeletePreviousSubmission(none.Link(), settings, nullptr, false, prompter),
              efiling::DeleteOutcome::NothingChosen);
    EXPECT_EQ(prompter.History().back().Title, "No entry highlighted");
    prompter.QueueAnswer(platform::Answer::No);
    EXPECT_EQ(efiling::DeletePreviousSubmission(none.Link(), settings, &entry, false, prompter),
              efiling::DeleteOutcome::NotConfirmed);
    EXPECT_TRUE(none.Posts.empty());
    EXPECT_EQ(prompter.History().back().Text,
              "You are about to delete the record of a P46 submission to the Gateway.\n\nThe submission was "
              "made on "
              "Thursday 01 May 2008 at 4:45 PM\n\nIs the correct entry to delete?");

    // Two acknowledgements and then the final response: the first asks for 45 seconds and names
    // another address, the second gives an interval that is not a number.
    ScriptedLink link;
    link.Replies = {Ack("STARTER1", "45", "https://gateway.test/poll"), Ack("STARTER1", "none"),
                    Envelope("response", "STARTER1", "")};
    prompter.QueueAnswer(platform::Answer::Yes);
    EXPECT_EQ(efiling::DeletePreviousSubmission(link.Link(), settings, &entry, false, prompter),
              efiling::DeleteOutcome::Deleted);
    ASSERT_EQ(link.Posts.size(), 3u);
    EXPECT_EQ(link.Posts[0].first, "https://gateway.test/submission");
    // The address named in the acknowledgement replaces the configured one for the next request.
    EXPECT_EQ(link.Posts[1].first, "https://gateway.test/poll");
    // The same delete request is sent again after an acknowledgement, not a poll, so all three
    // posts must carry the function, the class and the ID.
    for (const auto& p : link.Posts) {
        EXPECT_NE(p.second.find("<Class >IR-PAYE-STARTER</Class>"), std::string::npos);
        EXPECT_NE(p.second.find("<Function >delete</Function>"), std::string::npos);
        EXPECT_NE(p.second.find("<CorrelationID>STARTER1</CorrelationID>"), std::string::npos);
    }
    // The requested 45 seconds is cut to 30, and the unreadable interval becomes 10.
    EXPECT_EQ(link.Waits, (std::vector<int>{30, 10}));

    ScriptedLink refused;
    refused.Replies = {Error("Gateway", 1000, "x")};
    prompter.QueueAnswer(platform::Answer::Yes);
    EXPECT_EQ(efiling::DeletePreviousSubmission(refused.Link(), settings, &entry, false, prompter),
              efiling::DeleteOutcome::Failed);
    EXPECT_EQ(prompter.History().back().Title, "error");
}

// After the acknowledgement, a reply about another submission does not delete the entry.
TEST_F(SubmissionStatusTest, DeleteTakesOnlyTheEntrysReplyAfterTheAcknowledgement) {
    efiling::PreviousSubmission entry;
    entry.CorrelationID = "STARTER1";
    // Tries a reply that names a different submission and one that names none; neither may count
    // as confirmation of this delete.
    for (const char* other : {"OTHER2", ""}) {
        ScriptedLink link;
        link.Replies = {Ack("STARTER1", "none"), Envelope("response", other, "")};
        prompter.QueueAnswer(platform::Answer::Yes);
        EXPECT_EQ(efiling::DeletePreviousSubmission(link.Link(), settings, &entry, false, prompter),
                  efiling::DeleteOutcome::Failed);
        EXPECT_EQ(prompter.History().back().Title, "error");
        // Builds the part of the message that varies: "the CorrelationID OTHER2" in the first
        // round, "no CorrelationID" in the second.
        const std::string named = *other ? std::string("the CorrelationID ") + other : "no CorrelationID";
        EXPECT_NE(prompter.History().back().Text.find(named + ", but the entry's is STARTER1."),
                  std::string::npos)
            << prompter.History().back().Text;
    }
}

TEST_F(SubmissionStatusTest, DeleteGivesUpWhenTheGatewayNeverFinishes) {
    efiling::PreviousSubmission entry;
    entry.CorrelationID = "X";
    ScriptedLink link;
    // The script has to be longer than the delete can use. If it ran out, the next request would
    // fail and give the same outcome, hiding whether the time limit works.
    link.Replies.assign(1000, Ack("X", "30"));
    prompter.QueueAnswer(platform::Answer::Yes);
    EXPECT_EQ(efiling::DeletePreviousSubmission(link.Link(), settings, &entry, false, prompter),
              efiling::DeleteOutcome::Failed);
    EXPECT_EQ(link.Waits.size(), 118u); // 59 minutes of 30-second waits
}

// Stores three submissions and marks the third, so that a wrong offset into the combined file
// would pick up another submission's records.
TEST_F(SubmissionStatusTest, MarkingAStoredAcceptedReturnCopiesItsRecords) {
    TempFolder folder;
    store::DataSet data = OpenDataSet(folder.Path);
    efiling::SubmissionRecords records(data);
    for (int n = 1; n <= 3; ++n) {
        std::vector<std::string> p14s;
        // The leading 435 characters are the submission's digit, which tells the submissions apart
        // in the combined file.
        for (int e = 1; e <= 120; ++e)
            p14s.push_back(std::string(435, static_cast<char>('0' + n)) + std::to_string(e));
        // The third ID is stored in lower case with blanks round it, while the entry below asks
        // for CORR-THREE, so the search has to ignore both. The P35 texts are filled with b, c and
        // d in turn.
        records.StoreSubmission(n == 3 ? "  corr-three " : "C" + std::to_string(n), p14s,
                                std::string(217, static_cast<char>('a' + n)));
    }
    // Class keeps its default here, and marking accepts it; the cases further down set it
    // explicitly.
    efiling::PreviousSubmission entry;
    entry.CorrelationID = "CORR-THREE";
    entry.Status = "SUBMISSION_RESPONSE";
    entry.When = efiling::CivilTime{2008, 4, 20, 10, 15, 30};

    prompter.QueueAnswer(platform::Answer::Yes);
    EXPECT_EQ(efiling::MarkAsBasisOfAmendment(data, &entry, prompter), efiling::MarkOutcome::Marked);
    const std::string all = folder.Read("EOYP14sArrayofAllSubmissions.p07");
    // A submission takes 120 records of 435 bytes. Two come before the third, so its block starts
    // at 240 * 435 = 104400 and is 52200 bytes long.
    EXPECT_EQ(folder.Read("EOYP14sSuccessfullSubmission.p07"), all.substr(240 * 435, 120 * 435));
    EXPECT_EQ(folder.Read("EOYP35SuccessfullSubmission.p07"), std::string(217, 'd'));
    EXPECT_EQ(data.ReadEOYData().Data.AcceptedSubmissionExists, 1);
    EXPECT_EQ(prompter.History().back().Title, "Success");

    // C1 is a stored submission, so the first three cases can be refused for class or status
    // alone. The last has an acceptable class and status and fails on the search.
    const struct {
        int Class;
        const char* Status;
        const char* Id;
        efiling::MarkOutcome Outcome;
        const char* Title;
    } cases[] = {
        {2, "SUBMISSION_RESPONSE", "C1", efiling::MarkOutcome::Refused, "A P38A submission"},
        {3, "SUBMISSION_RESPONSE", "C1", efiling::MarkOutcome::Refused, "A P45 submission"},
        {1, "SUBMISSION_ERROR", "C1", efiling::MarkOutcome::Refused, "A failed submission"},
        {1, "SUBMISSION_RESPONSE", "UNKNOWN", efiling::MarkOutcome::NotFound,
         "Cannot identify the submission"},
    };
    for (const auto& c : cases) {
        entry.Class = c.Class;
        entry.Status = c.Status;
        entry.CorrelationID = c.Id;
        // A Yes is ready in each case, so a refusal cannot be the result of the operator
        // declining.
        prompter.QueueAnswer(platform::Answer::Yes);
        EXPECT_EQ(efiling::MarkAsBasisOfAmendment(data, &entry, prompter), c.Outcome) << c.Title;
        EXPECT_EQ(prompter.History().back().Title, c.Title);
    }
    // Still the third submission's text: the attempts on C1, whose text is all b, must not have
    // replaced the copy made earlier.
    EXPECT_EQ(folder.Read("EOYP35SuccessfullSubmission.p07"), std::string(217, 'd'));
}

// The records that cannot be read mark nothing: a count of submissions unreadable, or the answers that
// would carry the mark, stop it with a message naming the file, and no file is written ("0" for a count).
TEST_F(SubmissionStatusTest, MarkingWithItsRecordsUnreadableMarksNothingAndSaysWhy) {
    for (const char* file : {"EOYNumberofSubmissions.p07", "EOYData.p07"}) {
        SCOPED_TRACE(file);
        TempFolder folder;
        store::DataSet data = OpenDataSet(folder.Path);
        // A full submission with a matching ID, so marking would have what it needs if both files
        // could be read.
        efiling::SubmissionRecords(data).StoreSubmission(
            "C1", std::vector<std::string>(120, std::string(435, 'p')), std::string(217, 'q'));
        // Creates the answers file, so that there is something to make unreadable and to compare
        // afterwards.
        data.WriteEOYData({});
        const std::string count = folder.Read("EOYNumberofSubmissions.p07");
        const std::string answers = folder.Read("EOYData.p07");
        efiling::PreviousSubmission entry;
        entry.CorrelationID = "C1";
        entry.Status = "SUBMISSION_RESPONSE";
        entry.When = efiling::CivilTime{2008, 4, 20, 10, 15, 30};
        prompter.QueueAnswer(platform::Answer::Yes);
        efiling::MarkOutcome outcome;
        {
            // The failure lasts for this block. It has to be over before the comparisons below,
            // which read the same file again.
            ReadFailure failing(folder / file);
            outcome = efiling::MarkAsBasisOfAmendment(data, &entry, prompter);
        }
        EXPECT_EQ(outcome, efiling::MarkOutcome::Refused);
        EXPECT_EQ(prompter.History().back().Title, "Error");
        EXPECT_NE(prompter.History().back().Text.find(std::string("The file ") + file), std::string::npos)
            << prompter.History().back().Text;
        EXPECT_EQ(folder.Read("EOYNumberofSubmissions.p07"), count);
        EXPECT_EQ(folder.Read("EOYData.p07"), answers);
        // Neither copy may exist, so the files have to be read successfully before the first copy
        // is written.
        EXPECT_FALSE(std::filesystem::exists(folder / "EOYP14sSuccessfullSubmission.p07"));
        EXPECT_FALSE(std::filesystem::exists(folder / "EOYP35SuccessfullSubmission.p07"));
    }
}

} // namespace
