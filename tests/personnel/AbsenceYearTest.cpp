/*
 * Builds monthly absence records in memory and checks how ReadAbsenceYear turns them into painted
 * days and into totals by month and by year. Months acts as the store: it hands back a reader that
 * ReadAbsenceYear asks for one month's record at a time, so no file is touched. Rows are calendar
 * months numbered from 0, the March before the tax year, through 1 for April to 12 for the
 * following March. The last test is separate and checks which employee types may have an absence
 * record at all.
 */
#include <gtest/gtest.h>

#include <map>

#include "personnel/AbsenceYear.h"
#include "store/DataSet.h"

using namespace personnel;

namespace {

// One SSP diary entry, filed under the month whose record holds it, which need not be the month
// its days fall in. Dates stay as text so that faulty ones can be passed through.
struct Slot {
    int Month;
    const char* Start;
    const char* End;
    bool InUse = true;
};

// Monday to Friday qualifying in every month unless a month says otherwise.
statutory::MonthlyReader Months(const std::vector<Slot>& slots,
                                std::map<int, std::array<std::int16_t, 8>> patterns = {}) {
    std::map<int, store::MonthlyRecord> records;
    // Next free SSPAbsences index for each month, so that several slots of one month fill its
    // record in the order given. That order matters where periods overlap.
    std::map<int, int> used;
    for (const Slot& s : slots) {
        auto& r = records.try_emplace(s.Month, store::BlankMonthly()).first->second;
        auto& slot = r.SSPAbsences[static_cast<std::size_t>(used[s.Month]++)];
        store::SetInUse(slot.InUse, s.InUse);
        slot.StartDate.Set(s.Start);
        slot.EndDate.Set(s.End);
    }
    // A pattern is indexed by weekday from 1 for Monday to 7 for Sunday, and element 0 is unused.
    // Only months that have a slot get a record here, so a pattern given for any other month has
    // no effect.
    for (auto& [m, r] : records)
        r.SSPWorkPattern =
            patterns.count(m) ? patterns[m] : std::array<std::int16_t, 8>{0, 1, 1, 1, 1, 1, 0, 0};
    // The map is captured by copy because the reader is used after this function has returned.
    return [records](int m) {
        const auto found = records.find(m);
        return found == records.end() ? store::BlankMonthly() : found->second;
    };
}

// The expected row for one month: the qualifying days, and all days absent with the qualifying
// ones among them.
struct Counts {
    int Month;
    int Qualifying;
    int All;
};

struct YearCase {
    const char* Name;
    std::vector<Slot> Slots;
    std::vector<Counts> Expected; // months not listed have no absence
    int YearQualifying;
    int YearAll;
};

} // namespace

TEST(AbsenceYear, DaysCountedByMonthAndYear) {
    // The totals follow from the weekdays. 28 April 2007 is a Saturday, so 28 April to 3 May gives
    // April three days with one qualifying (Monday 30) and May three qualifying days, which makes
    // 4 and 6 for the year. In the overlap case 3 October lies in both slots, and the result is 4
    // days rather than 3 + 2 = 5.
    const YearCase cases[] = {
        {"no SSP diary entries", {}, {}, 0, 0},
        {"a period across two months is counted in both",
         {{1, "28/04/2007", "03/05/2007"}},
         {{1, 1, 3}, {2, 3, 3}},
         4,
         6},
        {"five qualifying days and two others in June", {{3, "04/06/2007", "10/06/2007"}}, {{3, 5, 7}}, 5, 7},
        {"days of the March before the year have its row",
         {{1, "26/03/2007", "03/04/2007"}},
         {{0, 5, 6}, {1, 2, 3}},
         7,
         9},
        {"two cells in March and two in April",
         {{1, "30/03/2007", "02/04/2007"}},
         {{0, 1, 2}, {1, 1, 2}},
         2,
         4},
        {"days before that March are not painted", {{1, "27/02/2007", "02/03/2007"}}, {{0, 2, 2}}, 2, 2},
        {"days after the tax year are not painted", {{12, "28/03/2008", "09/04/2008"}}, {{12, 2, 4}}, 2, 4},
        {"a slot out of use or with a faulty date is ignored",
         {{5, "02/08/2007", "03/08/2007", false}, {6, "32/09/2007", "03/09/2007"}, {6, "", "03/09/2007"}},
         {},
         0,
         0},
        {"an overlapping day counts once",
         {{7, "01/10/2007", "03/10/2007"}, {7, "03/10/2007", "04/10/2007"}},
         {{7, 4, 4}},
         4,
         4},
        {"an end before the start paints nothing", {{8, "10/11/2007", "01/11/2007"}}, {}, 0, 0},
    };
    for (const YearCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const AbsenceYear year = ReadAbsenceYear(Months(c.Slots));
        // All thirteen rows are compared, and a month without an expected entry must be zero, so a
        // day painted into the wrong month fails here as well.
        for (int m = 0; m <= 12; ++m) {
            Counts want{m, 0, 0};
            for (const Counts& e : c.Expected)
                if (e.Month == m) want = e;
            EXPECT_EQ(year.QualifyingDays[static_cast<std::size_t>(m)], want.Qualifying) << "month " << m;
            EXPECT_EQ(year.AbsentDays[static_cast<std::size_t>(m)], want.All) << "month " << m;
        }
        EXPECT_EQ(year.YearQualifyingDays, c.YearQualifying);
        EXPECT_EQ(year.YearAbsentDays, c.YearAll);
    }
}

TEST(AbsenceYear, EachMonthsPatternPaintsItsOwnSlotsAndTheLaterPeriodShows) {
    // July's slot reaches back into June; July's pattern (weekends only) decides for all its days.
    const std::array<std::int16_t, 8> weekends{0, 0, 0, 0, 0, 0, 1, 1};
    // Days is indexed by month row and then directly by day of the month. June ends with 25, 26,
    // 27 and 30 qualifying, which is 4 of its 6 absent days.
    const AbsenceYear year = ReadAbsenceYear(
        Months({{3, "25/06/2007", "29/06/2007"}, {4, "28/06/2007", "01/07/2007"}}, {{4, weekends}}));
    // 25-27 June by June's pattern (Monday to Friday), 28-29 June repainted by July's: not qualifying;
    // 30 June and 1 July, a weekend, qualify by July's pattern.
    EXPECT_EQ(year.Days[3][27], AbsenceDay::Qualifying);
    // This Thursday qualified when June's slot was painted, and July's slot, painted later,
    // overrides it.
    EXPECT_EQ(year.Days[3][28], AbsenceDay::Other);
    EXPECT_EQ(year.Days[3][30], AbsenceDay::Qualifying);
    EXPECT_EQ(year.Days[4][1], AbsenceDay::Qualifying);
    EXPECT_EQ(year.QualifyingDays[3], 4);
    EXPECT_EQ(year.AbsentDays[3], 6);
    EXPECT_EQ(year.AbsentDays[4], 1);
}

TEST(AbsenceYear, PartnersHaveNoAbsenceRecord) {
    platform::ScriptedPrompter p;
    EXPECT_TRUE(AbsenceRecordAvailable(1, p));
    EXPECT_TRUE(AbsenceRecordAvailable(4, p));
    // Types that may have a record are accepted without any message, so the history stays empty
    // until type 7 is refused.
    EXPECT_TRUE(p.History().empty());
    EXPECT_FALSE(AbsenceRecordAvailable(7, p));
    ASSERT_EQ(p.History().size(), 1u);
    EXPECT_EQ(p.History()[0].Title, "Not available");
    EXPECT_EQ(
        p.History()[0].Text,
        "Partners do not have an absence record as SSP cannot be allocated to partners at the temporary "
        "adjustment screen.\n\nThe absence record is created by adding periods of SSP.");
}
