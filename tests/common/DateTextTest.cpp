#include <gtest/gtest.h>

#include "common/DateText.h"

namespace {

using namespace common;
using platform::ScriptedPrompter;

TEST(ReadDate, WhatADateBoxTakes) {
    const struct {
        const char* typed;
        bool checkCharacters;
        DateVerdict verdict;
        const char* shown;
    } cases[] = {
        // blank
        {"", true, DateVerdict::Blank, ""},
        {"    ", true, DateVerdict::Blank, ""},
        {"  ", false, DateVerdict::Blank, ""},
        // dates, rewritten in full
        {"01/04/2007", true, DateVerdict::Date, "01/04/2007"},
        {" 5/4/2008 ", true, DateVerdict::Date, "05/04/2008"},
        {"29/02/2008", true, DateVerdict::Date, "29/02/2008"},
        {"31/03/2008", true, DateVerdict::Date, "31/03/2008"},
        // two-digit years: below 30 this century, else the last
        {"5/4/07", true, DateVerdict::Date, "05/04/2007"},
        {"1/1/29", true, DateVerdict::Date, "01/01/2029"},
        {"1/1/30", true, DateVerdict::Date, "01/01/1930"},
        {"31/12/99", true, DateVerdict::Date, "31/12/1999"},
        // a year before 1920 is a century on
        {"01/04/1907", true, DateVerdict::Date, "01/04/2007"},
        {"01/04/1920", true, DateVerdict::Date, "01/04/1920"},
        // characters other than digits and "/"
        {"01-04-2007", true, DateVerdict::BadCharacters, ""},
        {"1.5.07", true, DateVerdict::BadCharacters, ""},
        {"01\\04\\2007", true, DateVerdict::BadCharacters, ""},
        {"1 April 2007", true, DateVerdict::BadCharacters, ""},
        {"today", true, DateVerdict::BadCharacters, ""},
        // digits and "/" that make no date
        {"31/02/2008", true, DateVerdict::NotADate, ""},
        {"29/02/2007", true, DateVerdict::NotADate, ""},
        {"31/09/2007", true, DateVerdict::NotADate, ""},
        {"1/13/2007", true, DateVerdict::NotADate, ""},
        {"0/4/2007", true, DateVerdict::NotADate, ""},
        {"1/2", true, DateVerdict::NotADate, ""},
        {"1/2/345", true, DateVerdict::NotADate, ""},
        {"1/2/2007/", true, DateVerdict::NotADate, ""},
        {"//", true, DateVerdict::NotADate, ""},
        {"01042007", true, DateVerdict::NotADate, ""},
        // without the character check: other separators read, other characters no date
        {"2.10.07", false, DateVerdict::Date, "02/10/2007"},
        {"01-04-2008", false, DateVerdict::Date, "01/04/2008"},
        {"1.4/2008", false, DateVerdict::NotADate, ""},
        {"today", false, DateVerdict::NotADate, ""},
        {"31.02.2008", false, DateVerdict::NotADate, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.checkCharacters ? "" : " (characters not checked)"));
        const DateReading r = ReadDate(c.typed, c.checkCharacters);
        EXPECT_EQ(r.Verdict, c.verdict);
        EXPECT_EQ(r.Shown, c.shown);
    }
}

// A year as typed: a four-figure year is not taken a century on, and a day that year lacks is no date.
TEST(ReadDate, AYearAsTypedStandsAsTyped) {
    const struct {
        const char* typed;
        DateVerdict verdict;
        const char* shown;
    } cases[] = {
        {"01/04/1907", DateVerdict::Date, "01/04/1907"},
        {"1/4/1915", DateVerdict::Date, "01/04/1915"},
        {"29/02/1916", DateVerdict::Date, "29/02/1916"},
        // 1900 was no leap year, though 2000, where the plain reading puts it, was
        {"29/02/1900", DateVerdict::NotADate, ""},
        {"01/04/2007", DateVerdict::Date, "01/04/2007"},
        // a two-figure year is read as ever
        {"5/4/07", DateVerdict::Date, "05/04/2007"},
        {"1/1/30", DateVerdict::Date, "01/01/1930"},
        {"31/02/1915", DateVerdict::NotADate, ""},
        {"1-4-1915", DateVerdict::BadCharacters, ""},
        {"", DateVerdict::Blank, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const DateReading r = ReadDate(c.typed, true, true);
        EXPECT_EQ(r.Verdict, c.verdict);
        EXPECT_EQ(r.Shown, c.shown);
    }
    // Without the character check, the year after a dash stands as typed too.
    EXPECT_EQ(ReadDate("1-4-1915", false, true).Shown, "01/04/1915");
}

TEST(DateFormatMessage, NamesTheDateWhenTold) {
    const ScreenMessage plain = DateFormatMessage();
    EXPECT_EQ(plain.Title, "Error in Date Format");
    EXPECT_EQ(plain.Text, "You have entered the date in the wrong format.\n\nThe date format is  dd/mm/yy or "
                          "dd/mm/yyyy\n\nReturn and correct this error.");
    EXPECT_EQ(plain.IconShown, platform::Icon::Warning);
    const ScreenMessage start = DateFormatMessage("return to work date", platform::Icon::Error);
    EXPECT_EQ(start.Title, "Error in Date Format");
    EXPECT_TRUE(start.Text.starts_with("You have entered the return to work date in the wrong format.\n\n"));
    EXPECT_EQ(start.IconShown, platform::Icon::Error);
}

// Leaving a date box: what stays in it, whether it is refused, and the one message shown.
TEST(LeaveDateText, RefusesWithOneMessage) {
    const struct {
        const char* typed;
        bool towardsCalendar;
        bool checkCharacters;
        const char* text;
        bool refused;
        const char* title; // nullptr: no message
    } cases[] = {
        {"", false, true, "", false, nullptr},
        {"", true, true, "", false, nullptr},
        {"1/4/8", false, true, "", true, "Error in Date Format"},
        {"1/4/08", false, true, "01/04/2008", false, nullptr},
        {"1/4/08", true, true, "01/04/2008", false, nullptr},
        {"31/02/2008", false, true, "", true, "Error in Date Format"},
        // on the way to the calendar a wrong date is emptied without a word
        {"31/02/2008", true, true, "", false, nullptr},
        // a wrong character is refused even on the way to the calendar
        {"1-4-08", true, true, "", true, "Error in date."},
        {"1-4-08", false, true, "", true, "Error in date."},
        {"1-4-08", false, false, "01/04/2008", false, nullptr},
        {"1x4x08", false, false, "", true, "Error in Date Format"},
        {"1x4x08", true, false, "", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.towardsCalendar ? " to the calendar" : "") +
                     (c.checkCharacters ? "" : " (characters not checked)"));
        ScriptedPrompter p;
        const TypedDateCheck r =
            LeaveDateText(c.typed, c.towardsCalendar, p, DateFormatMessage(), c.checkCharacters);
        EXPECT_EQ(r.Text, c.text);
        EXPECT_EQ(r.Refused, c.refused);
        ASSERT_EQ(p.History().size(), c.title ? 1u : 0u);
        if (c.title) {
            EXPECT_EQ(p.History()[0].Title, c.title);
            EXPECT_EQ(p.History()[0].IconShown, platform::Icon::Warning);
        }
    }
}

} // namespace
