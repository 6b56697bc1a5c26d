#pragma once
// The small Gateway messages this program writes itself (poll, list and delete), the names of the
// GovTalk namespaces and message classes, and the readable form of Gateway times.
#include <cstdint>
#include <string>

#include "efiling/Identity.h"
#include "efiling/MessageFrame.h"

namespace efiling {

inline constexpr const char* ErrorResponseNamespace = "http://www.govtalk.gov.uk/CM/errorresponse";

// The class word of a submission kind 1..6 ("EOY", "P38A", "LEAVER", "STARTER").
inline std::string MessageClassWord(int submissionKind) {
    return MessageClassWord(static_cast<SubmissionKind>(submissionKind));
}
// The class word of a status-list class 1..4 (EOY, P38A, LEAVER, STARTER).
std::string StatusClassWord(int statusClass);

std::string ConstructGovTalkPollRequest(const std::string& classWord, const std::string& correlationID,
                                        bool testService);
std::string ConstructGovTalkListRequest(const std::string& classWord, const std::string& senderID,
                                        const std::string& password, bool testService);
std::string ConstructGovTalkDeleteRequest(const std::string& classWord, const std::string& correlationID,
                                          bool testService);

// "on Sun 20 Apr 2008 at 10:15 AM (GMT)" from "2008-04-20T10:15:30"; empty when the time is unreadable.
std::string FormatGatewayTimestamp(const std::string& gatewayTime);

// A civil date and time, as the computer's clock gives it.
struct CivilTime {
    int Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
};
bool IsValidDate(int year, int month, int day);
// Seconds since 1970 of a civil time taken as UTC.
std::int64_t SecondsSinceEpoch(const CivilTime& t);
std::string DayNameShort(int year, int month, int day);         // "Sun"
std::string DayNameLong(int year, int month, int day);          // "Sunday"
std::string MonthNameShort(int month);                          // "Apr"
std::string MonthNameLong(int month);                           // "April"
std::string TwelveHour(int hour, int minute, bool leadingZero); // "10:15 AM" / "9:05 PM"
std::string Trimmed(const std::string& s);

} // namespace efiling
