/*
 * Checks the date helpers: reading day-first text, moving early years on a century, turning dates
 * into day serials and back, and today's date. The last test changes the process's TZ variable,
 * which both Today and the child date command then follow, and puts the old value back when its
 * loop is done.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "common/Dates.h"

namespace {

using namespace common;

TEST(Dates, ParsesDayFirstDates) {
    struct Case {
        const char* text;
        bool valid;
        Date date;
    } cases[] = {
        {"01/04/2007", true, {1, 4, 2007}}, {" 5/4/07 ", true, {5, 4, 2007}}, {"31/12/98", true, {31, 12, 1998}},
        {"29/02/2008", true, {29, 2, 2008}}, {"29/02/2007", false, {}},       {"31/04/2007", false, {}},
        {"01-04-2007", true, {1, 4, 2007}}, {"01/04-2007", false, {}},        {"", false, {}},
        {"1/13/2007", false, {}},           {"01/04/1905", true, {1, 4, 2005}}, {"01/04/207", false, {}},
    };
    for (const Case& c : cases) {
        auto d = ParseDate(c.text);
        EXPECT_EQ(d.has_value(), c.valid) << c.text;
        // A wrong has_value is recorded but does not stop the test, so this guards the
        // dereference.
        if (d && c.valid) {
            EXPECT_EQ(*d, c.date) << c.text;
        }
    }
}

TEST(Dates, AYearBefore1920IsTakenACenturyOn) {
    const struct {
        int Given;
        int Taken;
    } cases[] = {{1900, 2000}, {1908, 2008}, {1919, 2019}, {1920, 1920},
                 {1999, 1999}, {2008, 2008}, {9999, 9999}};
    for (const auto& c : cases)
        EXPECT_EQ(CenturyCorrected(c.Given), c.Taken) << c.Given;
}

TEST(Dates, SerialsCountFromTheLastDaysOf1899) {
    EXPECT_EQ(DateSerial({30, 12, 1899}), 0);
    EXPECT_EQ(DateSerial({1, 1, 1900}), 2);
    EXPECT_EQ(DateSerial({6, 4, 2007}), 39178);
    // 39178 is 6 April 2007 and 39543, 365 days on, is 5 April 2008, so the round trip also
    // crosses a leap day.
    for (int s : {0, 39178, 39543, 40000}) EXPECT_EQ(DateSerial(DateFromSerial(s)), s);
    EXPECT_EQ(FormatDate(DateFromSerial(39178)), "06/04/2007");
    EXPECT_EQ(SerialOf("07/04/2007").value(), 39179);
}

// Today is the computer's own local date, as the screens show it, not the UTC date: told by the system's
// date command under two zones 26 hours apart, of which at least one is on another day than UTC.
TEST(Dates, TodayIsTheLocalDate) {
    const char* before = std::getenv("TZ");
    // Copied at once, since the setenv calls below may invalidate the pointer getenv returned.
    const std::string kept = before ? before : "";
    // POSIX signs run backwards: UTC-14 is 14 hours ahead of UTC, UTC+12 is 12 hours behind.
    for (const char* zone : {"UTC-14", "UTC+12"}) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        std::string shown;
        for (int tries = 0; tries < 3; ++tries) { // a midnight between the two readings is read again
            const std::string ours = FormatDate(Today());
            shown.clear();
            if (FILE* date = ::popen("date +%d/%m/%Y", "r")) {
                char line[32] = {};
                if (std::fgets(line, sizeof line, date)) shown = line;
                ::pclose(date);
            }
            if (!shown.empty() && shown.back() == '\n') shown.pop_back();
            if (ours == shown && FormatDate(Today()) == ours) break;
        }
        EXPECT_EQ(FormatDate(Today()), shown) << zone;
    }
    if (before)
        ::setenv("TZ", kept.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

} // namespace
