/*
 * Exercises the sickness diary from painted days to statutory sick pay. Date ranges are painted on
 * a diary for one tax month, and Recalculate, given the employee and a reader for earlier months,
 * classes each day as waiting, paid or neither, fills up to six period slots and counts the paid
 * days. The table of cases varies what was recorded before the month, since that decides whether a
 * period links to an earlier one and how many waiting days remain. Further tests cover a seventh
 * period, colours, recorded days and the limits on typed dates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "StatutoryFixture.h"
#include "statutory/SSPDiary.h"

using namespace statutory;
using statutory_test::D;
using statutory_test::Slot;
using statutory_test::StatutoryFixture;

namespace {

struct Range {
    const char* Start;
    const char* End;
};

struct DiaryCase {
    // Used as the last part of the test's name, so it must be unique in the table and keep to
    // letters, digits and underscores.
    const char* Name;
    int Period;
    std::vector<Range> Marks;
    // Runs on a new fixture before the diary is recalculated, to put earlier sickness into the
    // employee's record or the previous month.
    std::function<void(StatutoryFixture&)> Setup;
    // The texts of the marked days in date order, and each slot as P (PIW) or S (short) with waiting days.
    std::string Texts;
    // One entry for each range in Marks, in the same order, because the test compares slot i with
    // the dates of range i. Ranges must therefore be listed by date and not touch.
    std::vector<std::pair<int, int>> Slots; // {IsIncapacityPeriod, WaitingDaysLeft}
    int PaidDays;
    bool Linked = false; // of the last period
};

// Unmarked days add nothing, so two separate ranges run together in the text: WWWPPPPPP stands for
// five days and then four, with no sign of the gap between them.
std::string TextsOf(const SSPDiary& diary) {
    std::string texts;
    for (int d = diary.FirstDay(); d <= diary.LastDay(); ++d)
        if (diary.IsMarked(d)) texts += DayText(diary.Day(d), 0);
    return texts;
}

void Nothing(StatutoryFixture&) {}

} // namespace

class DiaryClassification : public testing::TestWithParam<DiaryCase> {};

TEST_P(DiaryClassification, DayLettersSlotsAndPaidDays) {
    const DiaryCase& c = GetParam();
    StatutoryFixture f;
    c.Setup(f);
    SSPDiary diary(c.Period);
    for (const Range& r : c.Marks)
        diary.PaintRange(D(r.Start), D(r.End));
    // The earlier sickness set up above reaches the calculation only through these two arguments;
    // the diary itself knows just its period and the painted days.
    const DiaryResult result = diary.Recalculate(f.Employee, f.Reader());
    EXPECT_EQ(TextsOf(diary), c.Texts);
    EXPECT_EQ(result.PaidDays, c.PaidDays);
    EXPECT_FALSE(result.TooManyPeriods);
    // All six slots are checked, so a period recorded beyond the expected ones fails the test as
    // surely as a missing one.
    for (size_t i = 0; i < 6; ++i) {
        const auto& slot = result.Slots[i];
        if (i >= c.Slots.size()) {
            EXPECT_FALSE(store::InUse(slot.InUse)) << i;
            continue;
        }
        ASSERT_TRUE(store::InUse(slot.InUse)) << i;
        EXPECT_EQ(slot.StartDate.Trimmed(), c.Marks[i].Start);
        EXPECT_EQ(slot.EndDate.Trimmed(), c.Marks[i].End);
        EXPECT_EQ(slot.IsIncapacityPeriod, c.Slots[i].first) << i;
        EXPECT_EQ(slot.WaitingDaysLeft, c.Slots[i].second) << i;
    }
    // Linking is a property of the days, read here from the last day of the last range, and it
    // holds for that day whether or not it is paid.
    const int lastDay = D(c.Marks.back().End);
    EXPECT_EQ(diary.Day(lastDay).Linked, c.Linked);
}

// Four days in a row make a PIW, weekends included, but only qualifying days serve waiting days:
// Friday 11 to Monday 14 May gives W--W with one of three left. An earlier PIW links when the new
// one starts up to 57 days after its end, as 14 May does after 18 March, but not after 17 March. A
// short run also counts with recorded days it adjoins: 29 and 30 April plus 1 and 2 May make four,
// and since Monday 30 April already served a waiting day, Tuesday and Wednesday use up the other
// two.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiaryClassification,
    testing::Values(
        DiaryCase{
            "ThreeDaysAloneAreAShortAbsence", 2, {{"07/05/2007", "09/05/2007"}}, Nothing, "---", {{0, 0}}, 0},
        DiaryCase{"FourDaysOverAWeekendServeWaitingDays",
                  2,
                  {{"11/05/2007", "14/05/2007"}},
                  Nothing,
                  "W--W",
                  {{1, 1}},
                  0},
        DiaryCase{"ASecondPIWOfTheDiaryLinksWithoutAGapTest",
                  2,
                  {{"07/05/2007", "11/05/2007"}, {"21/05/2007", "24/05/2007"}},
                  Nothing,
                  "WWWPPPPPP",
                  {{1, 0}, {1, 0}},
                  6,
                  true},
        DiaryCase{
            "EarlierPIW57DaysBeforeLinks",
            2,
            {{"14/05/2007", "17/05/2007"}},
            [](StatutoryFixture& f) { f.Month(1).SSPAbsences[0] = Slot("12/03/2007", "18/03/2007", 1, 2); },
            "WWPP",
            {{1, 0}},
            2,
            true},
        DiaryCase{
            "EarlierPIW58DaysBeforeDoesNotLink",
            2,
            {{"14/05/2007", "17/05/2007"}},
            [](StatutoryFixture& f) { f.Month(1).SSPAbsences[0] = Slot("12/03/2007", "17/03/2007", 1, 2); },
            "WWWP",
            {{1, 0}},
            1},
        DiaryCase{"RecordedPreviousPIWLinksWithItsWaitingDays",
                  2,
                  {{"14/05/2007", "17/05/2007"}},
                  [](StatutoryFixture& f) {
                      // 14 May is 20 days after this end date, so the new period links and takes
                      // over the one waiting day left: Monday waits and the other three days are
                      // paid.
                      f.Employee.PreviousPIWEndDate.Set("24/04/2007");
                      f.Employee.PreviousPIWWaitingDaysLeft = 1;
                  },
                  "WPPP",
                  {{1, 0}},
                  3,
                  true},
        DiaryCase{"RecordedPreviousPIWInsideTheMonthIsIgnored",
                  2,
                  {{"14/05/2007", "17/05/2007"}},
                  [](StatutoryFixture& f) {
                      // This end date lies in May, the month being worked out, so it does not
                      // count as earlier sickness. The period starts afresh with three waiting
                      // days, and only Thursday is paid.
                      f.Employee.PreviousPIWEndDate.Set("02/05/2007");
                      f.Employee.PreviousPIWWaitingDaysLeft = 0;
                  },
                  "WWWP",
                  {{1, 0}},
                  1},
        DiaryCase{"NegativeWaitingDaysActAsNone",
                  2,
                  {{"14/05/2007", "17/05/2007"}},
                  [](StatutoryFixture& f) {
                      f.Employee.PreviousPIWEndDate.Set("24/04/2007");
                      // Taken as zero, so no day waits and all four are paid.
                      f.Employee.PreviousPIWWaitingDaysLeft = -1;
                  },
                  "PPPP",
                  {{1, 0}},
                  4,
                  true},
        DiaryCase{
            "ShortRunContinuingARecordedPIWIsAPIW",
            2,
            {{"01/05/2007", "02/05/2007"}},
            [](StatutoryFixture& f) { f.Month(1).SSPAbsences[0] = Slot("24/04/2007", "30/04/2007", 1, 1); },
            "WP",
            {{1, 0}},
            1,
            true},
        DiaryCase{
            "ShortRunJoiningARecordedShortAbsenceToFourDaysIsAPIW",
            2,
            {{"01/05/2007", "02/05/2007"}},
            [](StatutoryFixture& f) { f.Month(1).SSPAbsences[0] = Slot("29/04/2007", "30/04/2007", 0); },
            "WW",
            {{1, 0}},
            0},
        DiaryCase{
            "ShortRunJoiningARecordedShortAbsenceBelowFourDaysStaysShort",
            2,
            {{"01/05/2007", "02/05/2007"}},
            [](StatutoryFixture& f) { f.Month(1).SSPAbsences[0] = Slot("30/04/2007", "30/04/2007", 0); },
            "--",
            {{0, 0}},
            0},
        DiaryCase{"InAprilAShortRunIsAShortAbsence",
                  1,
                  {{"02/04/2007", "04/04/2007"}},
                  Nothing,
                  "---",
                  {{0, 0}},
                  0},
        // 1 April 2007 is a Sunday. The recorded PIW ended on 31 March with one waiting day left: Sunday
        // is not a qualifying day, Monday serves the waiting day, Tuesday is paid.
        DiaryCase{"InAprilAShortRunContinuingMarchsPIWLinksToIt",
                  1,
                  {{"01/04/2007", "03/04/2007"}},
                  [](StatutoryFixture& f) {
                      f.Employee.PreviousPIWEndDate.Set("31/03/2007");
                      f.Employee.PreviousPIWWaitingDaysLeft = 1;
                  },
                  "-WP",
                  {{1, 0}},
                  1,
                  true},
        // A run in the March row the day after the recorded PIW (Wednesday 28 March, no waiting days
        // left): Thursday and Friday are paid.
        DiaryCase{"InAprilAShortRunInMarchContinuingThePIWLinksToIt",
                  1,
                  {{"29/03/2007", "30/03/2007"}},
                  [](StatutoryFixture& f) {
                      f.Employee.PreviousPIWEndDate.Set("28/03/2007");
                      f.Employee.PreviousPIWWaitingDaysLeft = 0;
                  },
                  "PP",
                  {{1, 0}},
                  2,
                  true},
        // A day between them: no continuation, a short absence.
        DiaryCase{"InAprilAShortRunAfterAGapIsAShortAbsence",
                  1,
                  {{"01/04/2007", "03/04/2007"}},
                  [](StatutoryFixture& f) {
                      f.Employee.PreviousPIWEndDate.Set("30/03/2007");
                      f.Employee.PreviousPIWWaitingDaysLeft = 0;
                  },
                  "---",
                  {{0, 0}},
                  0},
        DiaryCase{"TwoWeeksOfSicknessInApril",
                  1,
                  {{"09/04/2007", "22/04/2007"}},
                  Nothing,
                  "WWWPP--PPPPP--",
                  {{1, 0}},
                  7},
        DiaryCase{"APIWRunningIntoTheCurrentMonthIsOnePeriod",
                  2,
                  {{"27/04/2007", "03/05/2007"}},
                  Nothing,
                  "W--WWPP",
                  {{1, 0}},
                  2}),
    [](const testing::TestParamInfo<DiaryCase>& info) { return std::string(info.param.Name); });

TEST(SSPDiary, ASeventhPeriodIsRefusedAndTheFirstSixStay) {
    StatutoryFixture f;
    SSPDiary diary(2);
    // Paints seven single days, 1, 3, 5 and so on to 13 May. The unpainted day between each pair
    // keeps them apart as seven periods, one more than there are slots, so the sixth slot holds 11
    // May and 13 May finds none.
    for (int day = 1; day <= 13; day += 2)
        diary.PaintRange(D("01/05/2007") + day - 1, D("01/05/2007") + day - 1);
    const DiaryResult result = diary.Recalculate(f.Employee, f.Reader());
    EXPECT_TRUE(result.TooManyPeriods);
    for (const auto& slot : result.Slots)
        EXPECT_TRUE(store::InUse(slot.InUse));
    EXPECT_EQ(result.Slots[5].StartDate.Trimmed(), "11/05/2007");
    // The day without a slot stays unclassified, which sets it apart from the short absences
    // before it.
    EXPECT_EQ(diary.Day(D("13/05/2007")).Class, DayClass::Unclassified);
}

TEST(SSPDiary, MarkedPeriodEdgesAndColours) {
    SSPDiary diary(2);
    diary.PaintRange(D("08/05/2007"), D("10/05/2007"));
    EXPECT_EQ(diary.FindMarkedPeriodEnd(D("08/05/2007")), D("10/05/2007"));
    EXPECT_EQ(diary.FindMarkedPeriodStart(D("10/05/2007")), D("08/05/2007"));
    EXPECT_EQ(*diary.FindNextMarkedDay(D("01/04/2007")), D("08/05/2007"));
    // The search looks forward only, so from the day after the last mark it finds nothing.
    EXPECT_FALSE(diary.FindNextMarkedDay(D("11/05/2007")));
    diary.PaintRange(D("31/05/2007"), D("31/05/2007"));
    // No day of the month follows this one, so the search for the end of the period has to stop at
    // the edge and return the day itself.
    EXPECT_EQ(diary.FindMarkedPeriodEnd(D("31/05/2007")), D("31/05/2007"));

    // Linking changes the colour of a paid day only in its blue part: 255 when linked, 0 when not.
    DiaryDay paid{DayClass::Paid, true};
    EXPECT_EQ(DayColour(paid, false), (Rgb{255, 0, 255}));
    paid.Linked = false;
    EXPECT_EQ(DayColour(paid, false), (Rgb{255, 0, 0}));
    EXPECT_EQ(DayColour(DiaryDay{}, true), (Rgb{255, 224, 192}));
    DiaryDay recorded;
    recorded.Recorded = recorded.RecordedQualifying = true;
    EXPECT_EQ(DayColour(recorded, false), (Rgb{128, 128, 255}));
}

TEST(SSPDiary, APeriodMayStartOnTheLastRecordedDayAndIsMarkedFromTheDayAfter) {
    // Last month's record (May: April's slot 16-20/04) or, in April, the recorded previous PIW's last day
    // (10/03/2007) is the earliest first day; only an earlier day is refused. The recorded day itself was
    // paid with its month, so the marks start the day after it.
    struct Case {
        const char* Name;
        int Period;
        const char* PreviousEnd; // "" for none
        const char* First;
        const char* Second;
        bool Refused;
        const char* MarkedFrom; // "" when nothing is marked
    };
    // The rows come in pairs around each limit. With a recorded end on 20 April, the 19th is
    // refused, the 20th is accepted but marked from the 21st, and the 21st is marked as typed.
    // With nothing recorded the limit is the first day of the month before, 1 April for May and 1
    // March for April. A previous PIW that ended in January leaves that limit at 1 March.
    const Case cases[] = {
        {"May, a day before the recorded end", 2, "20/04/2007", "19/04/2007", "25/04/2007", true, ""},
        {"May, on the recorded end", 2, "20/04/2007", "20/04/2007", "25/04/2007", false, "21/04/2007"},
        {"May, the recorded end alone", 2, "20/04/2007", "20/04/2007", "20/04/2007", false, ""},
        {"May, the day after", 2, "20/04/2007", "21/04/2007", "25/04/2007", false, "21/04/2007"},
        {"May, nothing recorded: April's first day", 2, "", "01/04/2007", "03/04/2007", false, "01/04/2007"},
        {"May, nothing recorded: before April", 2, "", "31/03/2007", "03/04/2007", true, ""},
        {"April, a day before the previous PIW's end", 1, "10/03/2007", "09/03/2007", "12/03/2007", true, ""},
        {"April, on the previous PIW's end", 1, "10/03/2007", "10/03/2007", "12/03/2007", false,
         "11/03/2007"},
        {"April, nothing recorded: 1 March", 1, "", "01/03/2007", "02/03/2007", false, "01/03/2007"},
        {"April, nothing recorded: before March", 1, "", "28/02/2007", "02/03/2007", true, ""},
        {"April, a previous PIW before March", 1, "10/01/2007", "01/03/2007", "02/03/2007", false,
         "01/03/2007"},
    };
    for (const Case& c : cases) {
        StatutoryFixture f;
        store::MonthlyRecord previous = store::BlankMonthly();
        // Clears the slots first, so that the rows with nothing recorded really offer no absence
        // to limit the dates.
        FreeSlots(previous.SSPAbsences);
        if (*c.PreviousEnd && c.Period > 1) previous.SSPAbsences[0] = Slot("16/04/2007", c.PreviousEnd, 1);
        // In April, the first tax month, the earlier sickness comes from the employee's record
        // instead of a monthly one.
        if (*c.PreviousEnd && c.Period == 1) f.Employee.PreviousPIWEndDate.Set(c.PreviousEnd);
        const PeriodLimits limits = SetDatesLimits(c.Period, f.Employee, previous);
        EXPECT_EQ(limits.LatestLastDay, c.Period == 1 ? D("30/04/2007") : D("31/05/2007")) << c.Name;
        const auto refusal = CheckMarkedPeriod(c.First, c.Second, limits, c.Period);
        EXPECT_EQ(refusal.has_value(), c.Refused) << c.Name;
        if (refusal) {
            EXPECT_EQ(refusal->Title, "Error in date.") << c.Name;
            EXPECT_EQ(refusal->Box, 0) << c.Name;
            continue;
        }
        // DaysToMark moves the first day past a recorded one. When the recorded day was the only
        // one typed, the range becomes 21 to 20 April, and a first day after the last means there
        // is nothing to mark.
        const DayRange days = DaysToMark(D(c.First), D(c.Second), limits);
        EXPECT_EQ(days.Last, D(c.Second)) << c.Name;
        if (*c.MarkedFrom)
            EXPECT_EQ(days.First, D(c.MarkedFrom)) << c.Name;
        else
            EXPECT_GT(days.First, days.Last) << c.Name;
    }
}

TEST(SSPDiary, LastMonthsRecordedDaysShowAndAreNotMarked) {
    StatutoryFixture f;
    f.Month(1).SSPAbsences[0] = Slot("16/04/2007", "20/04/2007", 1);
    SSPDiary diary(2);
    // Must be set before the call below, which is handed only the monthly record and so has no
    // other source for the work pattern.
    f.Month(1).SSPWorkPattern = f.Employee.WorkPattern;
    EXPECT_EQ(diary.ShowRecordedAbsences(f.Month(1)), D("20/04/2007"));
    EXPECT_TRUE(diary.Day(D("18/04/2007")).Recorded);
    // Recorded and marked are separate states. A recorded day is shown but not marked, so it does
    // not become a new period of this month.
    EXPECT_FALSE(diary.IsMarked(D("18/04/2007")));
}

TEST(SSPDiary, DaysOfASeventhPeriodAreNeitherCountedNorPaid) {
    StatutoryFixture f;
    SSPDiary diary(2);
    // Five single days (short absences) and a PIW of 14-25 May: Monday to Wednesday wait, then Thursday,
    // Friday and the five days of the next week are paid: 7 days.
    for (const char* day : {"01/05/2007", "03/05/2007", "05/05/2007", "07/05/2007", "09/05/2007"})
        diary.PaintRange(D(day), D(day));
    diary.PaintRange(D("14/05/2007"), D("25/05/2007"));
    EXPECT_EQ(diary.Recalculate(f.Employee, f.Reader()).PaidDays, 7);
    // One more single day makes the PIW the seventh period: no slot holds it, so none of it is paid.
    diary.PaintRange(D("11/05/2007"), D("11/05/2007"));
    // The same diary is worked out a second time, and the new result replaces the old: the seven
    // paid days found before drop to none.
    const DiaryResult result = diary.Recalculate(f.Employee, f.Reader());
    EXPECT_TRUE(result.TooManyPeriods);
    EXPECT_EQ(result.PaidDays, 0);
    EXPECT_EQ(result.Slots[5].StartDate.Trimmed(), "11/05/2007");
    // The marks stay, so the clerk still sees what was painted, but the waiting and paid classes
    // given by the first calculation must be gone.
    for (int d = D("14/05/2007"); d <= D("25/05/2007"); ++d) {
        EXPECT_TRUE(diary.IsMarked(d));
        EXPECT_EQ(diary.Day(d).Class, DayClass::Unclassified);
    }
}

TEST(SSPDiaryPeriod, MarkedDatesAreRefusedWithTheBoxToGoBackTo) {
    // May: from the day after April's last paid absence to the end of May.
    const PeriodLimits limits{*common::SerialOf("23/04/2007"), *common::SerialOf("31/05/2007")};
    struct Case {
        const char* First;
        const char* Second;
        const char* Title; // "" when taken
        // 0 sends the clerk back to the first date and 1 to the second.
        int Box;
        bool Emptied;
    };
    // Only a date that does not exist, such as 31 April or 32 May, empties its box; a missing,
    // reversed or out-of-range date leaves the typing in place. Reversed dates are blamed on the
    // first box. The last row uses both limits exactly and is taken, so the limits themselves are
    // allowed.
    const Case cases[] = {
        {"", "01/05/2007", "Error", 0, false},
        {"01/05/2007", "", "Error", 1, false},
        {"31/04/2007", "02/05/2007", "Error in date", 0, true},
        {"01/05/2007", "32/05/2007", "Error in date", 1, true},
        {"03/05/2007", "02/05/2007", "Error in dates", 0, false},
        {"22/04/2007", "02/05/2007", "Error in date.", 0, false},
        {"23/04/2007", "01/06/2007", "Error in date.", 1, false},
        {"23/04/2007", "31/05/2007", "", 0, false},
    };
    for (const Case& c : cases) {
        const auto refusal = CheckMarkedPeriod(c.First, c.Second, limits, 2);
        // Stops the test on a mismatch, so the lines below read a refusal only where one was
        // expected.
        ASSERT_EQ(refusal.has_value(), *c.Title != '\0') << c.First << " " << c.Second;
        if (!refusal) continue;
        EXPECT_EQ(refusal->Title, c.Title) << c.First << " " << c.Second;
        EXPECT_EQ(refusal->Box, c.Box) << c.First << " " << c.Second;
        EXPECT_EQ(refusal->Emptied, c.Emptied) << c.First << " " << c.Second;
    }
    // The refusal names the month from the period passed in: period 2 is May.
    EXPECT_NE(CheckMarkedPeriod("22/04/2007", "02/05/2007", limits, 2)->Text.find("this month (May)"),
              std::string::npos);
}
