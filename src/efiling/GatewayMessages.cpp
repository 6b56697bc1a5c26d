#include "efiling/GatewayMessages.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace efiling {

std::string StatusClassWord(int statusClass) {
    switch (statusClass) {
    case 2:
        return "P38A";
    case 3:
        return "LEAVER";
    case 4:
        return "STARTER";
    default:
        return "EOY";
    }
}

namespace {
const char* Declaration = "<?xml version='1.0' encoding='UTF-8' ?>";
std::string GatewayTestLine(bool testService) {
    return testService ? "<GatewayTest>1</GatewayTest>" : "<GatewayTest>0</GatewayTest>";
}
std::string EnvelopeStart(bool blankBeforeClose) {
    return std::string("<GovTalkMessage xmlns='") + EnvelopeNamespace + "'" + (blankBeforeClose ? " >" : ">");
}

// The opening both short requests share: blanks inside the tags, the submission's correlation ID and
// no sender details.
OutgoingXML ShortRequestHeader(const std::string& classWord, const std::string& qualifier,
                               const std::string& function, const std::string& correlationID,
                               bool testService) {
    OutgoingXML m;
    m.Line(0, Declaration);
    m.Line(0, EnvelopeStart(true));
    m.Line(1, "<EnvelopeVersion >2.0</EnvelopeVersion>");
    m.Line(1, "<Header>");
    m.Line(2, "<MessageDetails >");
    m.Line(3, "<Class >IR-PAYE-" + classWord + "</Class>");
    m.Line(3, "<Qualifier >" + qualifier + "</Qualifier>");
    m.Line(3, "<Function >" + function + "</Function>");
    m.Element(3, "CorrelationID", Trimmed(correlationID));
    m.Line(3, "<Transformation>XML</Transformation>");
    m.Line(3, GatewayTestLine(testService));
    m.Line(2, "</MessageDetails>");
    m.Line(2, "<SenderDetails />");
    m.Line(1, "</Header>");
    return m;
}
} // namespace

std::string ConstructGovTalkPollRequest(const std::string& classWord, const std::string& correlationID,
                                        bool testService) {
    OutgoingXML m = ShortRequestHeader(classWord, "poll", "submit", correlationID, testService);
    m.Line(1, "<GovTalkDetails >");
    m.Line(2, "<Keys />");
    m.Line(1, "</GovTalkDetails>");
    m.Line(1, "<Body />");
    m.Line(0, "</GovTalkMessage>");
    return m.Utf8();
}

std::string ConstructGovTalkListRequest(const std::string& classWord, const std::string& senderID,
                                        const std::string& password, bool testService) {
    OutgoingXML m;
    m.Line(0, Declaration);
    m.Line(0, EnvelopeStart(false));
    m.Line(1, "<EnvelopeVersion>2.0</EnvelopeVersion>");
    m.Line(1, "<Header>");
    m.Line(2, "<MessageDetails>");
    m.Line(3, "<Class>IR-PAYE-" + classWord + "</Class>");
    m.Line(3, "<Qualifier>request</Qualifier>");
    m.Line(3, "<Function>list</Function>");
    m.Line(3, "<CorrelationID></CorrelationID>");
    m.Line(3, "<Transformation>XML</Transformation>");
    m.Line(3, GatewayTestLine(testService));
    m.Line(2, "</MessageDetails>");
    m.Line(2, "<SenderDetails>");
    m.Line(3, "<IDAuthentication>");
    m.Element(4, "SenderID", Trimmed(senderID));
    m.Line(4, "<Authentication>");
    m.Line(5, "<Method>clear</Method>");
    m.Line(5, "<Role></Role>");
    m.Element(5, "Value", Trimmed(password));
    m.Line(4, "</Authentication>");
    m.Line(3, "</IDAuthentication>");
    m.Line(2, "</SenderDetails>");
    m.Line(1, "</Header>");
    m.Line(1, "<GovTalkDetails>");
    m.Line(2, "<Keys/>");
    m.Line(1, "</GovTalkDetails>");
    m.Line(1, "<Body>");
    m.Line(1, "</Body>");
    return m.Utf8() + "</GovTalkMessage>";
}

std::string ConstructGovTalkDeleteRequest(const std::string& classWord, const std::string& correlationID,
                                          bool testService) {
    OutgoingXML m = ShortRequestHeader(classWord, "request", "delete", correlationID, testService);
    m.Line(1, "<GovTalkDetails>");
    m.Line(2, "<Keys/>");
    m.Line(1, "</GovTalkDetails>");
    m.Line(1, "<Body>");
    m.Line(1, "</Body>");
    m.Line(0, "</GovTalkMessage>");
    return m.Utf8();
}

std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool IsValidDate(int y, int m, int d) {
    if (y < 100 || m < 1 || m > 12 || d < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

namespace {
int Weekday(int y, int m, int d) { // 0 = Sunday
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}
const char* const LongDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const LongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

bool ReadDigits(const std::string& s, size_t from, size_t count, int& out) {
    if (s.size() < from + count) return false;
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
} // namespace

std::int64_t SecondsSinceEpoch(const CivilTime& t) {
    std::tm tm{};
    tm.tm_year = t.Year - 1900;
    tm.tm_mon = t.Month - 1;
    tm.tm_mday = t.Day;
    tm.tm_hour = t.Hour;
    tm.tm_min = t.Minute;
    tm.tm_sec = t.Second;
    return static_cast<std::int64_t>(timegm(&tm));
}

std::string DayNameLong(int y, int m, int d) {
    return LongDays[Weekday(y, m, d)];
}
std::string DayNameShort(int y, int m, int d) {
    return DayNameLong(y, m, d).substr(0, 3);
}
std::string MonthNameLong(int m) {
    return LongMonths[(m - 1) % 12];
}
std::string MonthNameShort(int m) {
    return MonthNameLong(m).substr(0, 3);
}

std::string TwelveHour(int hour, int minute, bool leadingZero) {
    int h = hour % 12;
    if (h == 0) h = 12;
    char buf[16];
    std::snprintf(buf, sizeof buf, leadingZero ? "%02d:%02d %s" : "%d:%02d %s", h, minute,
                  hour < 12 ? "AM" : "PM");
    return buf;
}

std::string FormatGatewayTimestamp(const std::string& t) {
    int hour = 0, minute = 0, second = 0;
    if (!ReadDigits(t, 11, 2, hour) || !ReadDigits(t, 14, 2, minute) || !ReadDigits(t, 17, 2, second) ||
        hour > 23 || minute > 59 || second > 59)
        return "";
    int y = 0, m = 0, d = 0;
    std::string date;
    if (ReadDigits(t, 0, 4, y) && ReadDigits(t, 5, 2, m) && ReadDigits(t, 8, 2, d) && IsValidDate(y, m, d)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s %02d %s %04d", DayNameShort(y, m, d).c_str(), d,
                      MonthNameShort(m).c_str(), y);
        date = buf;
    }
    return "on " + date + " at " + TwelveHour(hour, minute, true) + " (GMT)";
}

} // namespace efiling
