/*
 * Checks the XML texts sent to the Gateway for a poll, a list and a delete request, and the
 * wording made from Gateway times and submission kinds. Expected messages are built line by line
 * with Lines and compared as text, so indentation, line ends and even the blank before a closing
 * bracket count. The functions are called with plain values and their results compared, so the
 * tests share no state and can run in any order.
 */
#include "efiling/GatewayMessages.h"

#include <gtest/gtest.h>

namespace {

// Indents by six blanks a level, so level 3 starts with 18, and ends the lines with CR LF. With
// lastLineEnd false the list must hold at least one line, as the erase counts back two characters
// from the end.
std::string Lines(std::initializer_list<std::pair<int, const char*>> lines, bool lastLineEnd = true) {
    std::string out;
    for (const auto& [level, text] : lines)
        out += std::string(static_cast<size_t>(level) * 6, ' ') + text + "\r\n";
    if (!lastLineEnd) out.erase(out.size() - 2);
    return out;
}

// The ID goes in with blanks around it and must come out trimmed. SenderDetails stays an empty
// element, which is what shows that no user ID or password travels with a poll.
TEST(GatewayMessagesTest, PollRequestCarriesTheCorrelationIdAndNoCredentials) {
    EXPECT_EQ(efiling::ConstructGovTalkPollRequest("STARTER", "  AB12  ", true),
              Lines({{0, "<?xml version='1.0' encoding='UTF-8' ?>"},
                     {0, "<GovTalkMessage xmlns='http://www.govtalk.gov.uk/CM/envelope' >"},
                     {1, "<EnvelopeVersion >2.0</EnvelopeVersion>"},
                     {1, "<Header>"},
                     {2, "<MessageDetails >"},
                     {3, "<Class >IR-PAYE-STARTER</Class>"},
                     {3, "<Qualifier >poll</Qualifier>"},
                     {3, "<Function >submit</Function>"},
                     {3, "<CorrelationID>AB12</CorrelationID>"},
                     {3, "<Transformation>XML</Transformation>"},
                     {3, "<GatewayTest>1</GatewayTest>"},
                     {2, "</MessageDetails>"},
                     {2, "<SenderDetails />"},
                     {1, "</Header>"},
                     {1, "<GovTalkDetails >"},
                     {2, "<Keys />"},
                     {1, "</GovTalkDetails>"},
                     {1, "<Body />"},
                     {0, "</GovTalkMessage>"}}));
}

// The list request is the one with credentials, both trimmed. Its tags have no blank before the
// bracket and its text stops without a final CR LF, unlike the poll's, so the two layouts can't
// share one expected text.
TEST(GatewayMessagesTest, ListAndDeleteRequests) {
    EXPECT_EQ(efiling::ConstructGovTalkListRequest("P38A", " ISV7 ", " pw ", false),
              Lines({{0, "<?xml version='1.0' encoding='UTF-8' ?>"},
                     {0, "<GovTalkMessage xmlns='http://www.govtalk.gov.uk/CM/envelope'>"},
                     {1, "<EnvelopeVersion>2.0</EnvelopeVersion>"},
                     {1, "<Header>"},
                     {2, "<MessageDetails>"},
                     {3, "<Class>IR-PAYE-P38A</Class>"},
                     {3, "<Qualifier>request</Qualifier>"},
                     {3, "<Function>list</Function>"},
                     {3, "<CorrelationID></CorrelationID>"},
                     {3, "<Transformation>XML</Transformation>"},
                     {3, "<GatewayTest>0</GatewayTest>"},
                     {2, "</MessageDetails>"},
                     {2, "<SenderDetails>"},
                     {3, "<IDAuthentication>"},
                     {4, "<SenderID>ISV7</SenderID>"},
                     {4, "<Authentication>"},
                     {5, "<Method>clear</Method>"},
                     {5, "<Role></Role>"},
                     {5, "<Value>pw</Value>"},
                     {4, "</Authentication>"},
                     {3, "</IDAuthentication>"},
                     {2, "</SenderDetails>"},
                     {1, "</Header>"},
                     {1, "<GovTalkDetails>"},
                     {2, "<Keys/>"},
                     {1, "</GovTalkDetails>"},
                     {1, "<Body>"},
                     {1, "</Body>"},
                     {0, "</GovTalkMessage>"}},
                    false));
    const std::string del = efiling::ConstructGovTalkDeleteRequest("EOY", "X1", false);
    // Searching for the four lines as one block also proves their order and that nothing stands
    // between them.
    EXPECT_NE(del.find(Lines({{3, "<Class >IR-PAYE-EOY</Class>"},
                              {3, "<Qualifier >request</Qualifier>"},
                              {3, "<Function >delete</Function>"},
                              {3, "<CorrelationID>X1</CorrelationID>"}})),
              std::string::npos);
    // The closing block shows an empty SenderDetails, so a delete carries no credentials either.
    // Keys and Body are written as in the list request, but here the last line does end in CR LF.
    EXPECT_NE(del.find(Lines({{2, "<SenderDetails />"},
                              {1, "</Header>"},
                              {1, "<GovTalkDetails>"},
                              {2, "<Keys/>"},
                              {1, "</GovTalkDetails>"},
                              {1, "<Body>"},
                              {1, "</Body>"},
                              {0, "</GovTalkMessage>"}})),
              std::string::npos);
}

// Seconds, fractions and the Z are dropped. Hour 0 reads as 12 AM and 13 as 01 PM. An impossible
// hour or a missing time gives an empty text, while an impossible date loses just the date and
// leaves two blanks after "on".
TEST(GatewayMessagesTest, GatewayTimesReadAsTheOperatorReadsThem) {
    const struct {
        const char* Time;
        const char* Shown;
    } cases[] = {
        {"2008-04-20T10:15:30", "on Sun 20 Apr 2008 at 10:15 AM (GMT)"},
        {"2008-04-20T10:15:30.123Z", "on Sun 20 Apr 2008 at 10:15 AM (GMT)"},
        {"2008-01-05T00:05:00", "on Sat 05 Jan 2008 at 12:05 AM (GMT)"},
        {"2008-02-29T13:00:59", "on Fri 29 Feb 2008 at 01:00 PM (GMT)"},
        {"2007-02-29T13:00:59", "on  at 01:00 PM (GMT)"}, // no such date: the date is left out
        {"2008-04-20T25:15:30", ""},
        {"2008-04-20", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(efiling::FormatGatewayTimestamp(c.Time), c.Shown) << c.Time;
}

// Kinds count from 1, hence the index kind - 1. Kinds 1 and 2 share EOY, and 5 and 6 share
// STARTER, so the word alone doesn't tell the kind.
TEST(GatewayMessagesTest, ClassWordsOfTheSubmissionKinds) {
    const char* words[] = {"EOY", "EOY", "P38A", "LEAVER", "STARTER", "STARTER"};
    for (int kind = 1; kind <= 6; ++kind)
        EXPECT_EQ(efiling::MessageClassWord(kind), words[kind - 1]);
}

} // namespace
