/*
 * Checks the rules behind the alerts: when a date counts as active, which practice and employee
 * alerts are collected, what an entry must contain and how alerts are deleted. All of it works on
 * settings and records held in memory, so nothing is read from or written to a folder. AlertCutOff
 * turns today's date into a limit that the date rule and the employee alerts share, and the
 * collecting tests build on that rule.
 */
#include <gtest/gtest.h>

#include "personnel/ContractAlerts.h"

using namespace personnel;
using platform::Answer;
using platform::ScriptedPrompter;
using store::EmployeeRecord;

namespace {

// A record marked as in use and otherwise left at its defaults, so each test adds only the alerts
// it is about.
EmployeeRecord Employee() {
    EmployeeRecord r;
    store::SetInUse(r.InUse, true);
    return r;
}
// k counts from 1 as the alert kinds do, while the array counts from 0: alert 2 is stored at index
// 1.
void Alert(EmployeeRecord& r, int k, const std::string& next) {
    auto& a = r.EmployeeAlerts[static_cast<std::size_t>(k - 1)];
    store::SetInUse(a.InUse, true);
    a.Text.Set("Task " + std::to_string(k));
    a.NextAlertDate.Set(next);
}

} // namespace

TEST(ContractAlerts, ActiveRuleAroundTheCutOff) {
    struct Case {
        common::Date Today;
        std::string Date;
        bool Active;
    };
    // The cut-off is the first day of the month after today, and a date must lie before it. On 10
    // December 2007 it is therefore 1 January 2008, so the year moves on too. There is no lower
    // limit. Blanks around a date, single digits and a year of two digits are accepted.
    const Case cases[] = {
        {{10, 12, 2007}, "31/12/2007", true}, // December: the cut-off is 1 January
        {{10, 12, 2007}, "01/01/2008", false},
        {{1, 6, 2007}, "30/06/2007", true},   // the last day of this month
        {{30, 6, 2007}, "01/07/2007", false}, // the first of next month
        {{1, 6, 2007}, "01/06/2005", true},   // overdue
        {{1, 6, 2007}, "", false},
        {{1, 6, 2007}, "31/06/2007", false}, // not a date
        {{1, 6, 2007}, " 5/6/07 ", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlertDateActive(c.Date, AlertCutOff(c.Today)), c.Active) << c.Date;
}

TEST(ContractAlerts, PracticeAlertsNeedAReasonADateAndTheManager) {
    store::PracticeSettings s;
    s.PracticeAlerts[1] = {"", "01/06/2007", "Audit"};
    s.PracticeAlerts[2] = {"", "01/06/2007", "   "};  // no reason
    s.PracticeAlerts[7] = {"", "15/06/2007", "Late"}; // beyond the count still counts
    s.PracticeAlerts[8] = {"", "01/07/2007", "Next month"};
    // Too low on purpose: alert 7 must still be found, so the collection cannot rely on this
    // count.
    s.PracticeAlertCount = 2;
    // The second argument is the manager's access, -1 here and 0 in the next call. Alert 8 is
    // dated 1 July, which is the cut-off itself, and is left out.
    EXPECT_EQ(CollectActivePracticeAlerts(s, -1, {20, 6, 2007}), (std::vector<int>{1, 7}));
    EXPECT_TRUE(CollectActivePracticeAlerts(s, 0, {20, 6, 2007}).empty());
    // With the login setting off, even the manager gets an empty list.
    s.ShowPracticeAlertsAtLogin = 0;
    EXPECT_TRUE(CollectActivePracticeAlerts(s, -1, {20, 6, 2007}).empty());
}

TEST(ContractAlerts, EmployeeAlertsInKindOrder) {
    const int cutOff = AlertCutOff({15, 6, 2007});
    EmployeeRecord r = Employee();
    Alert(r, 1, "01/07/2007"); // next month
    Alert(r, 2, "10/06/2007");
    r.HepatitisMonitored = 1;
    r.HepatitisReminderDate.Set("01/01/2007");
    // Appraisals: the latest date stands, the lower entry on a tie.
    for (std::size_t a : {0u, 1u, 2u})
        store::SetInUse(r.Appraisals[a].InUse, true);
    r.Appraisals[0].NextAppraisalDate.Set("01/05/2007");
    r.Appraisals[1].NextAppraisalDate.Set("02/06/2007");
    r.Appraisals[2].NextAppraisalDate.Set("02/06/2007");
    store::SetInUse(r.CPRCourses[4].InUse, true);
    r.CPRCourses[4].NextCourseDate.Set("03/06/2007");
    // A kind tells where the alert comes from: 2 is the employee's own second alert, 6 the
    // hepatitis reminder and 8 the appraisal at index 1. The appraisal at index 2 has the same
    // date but gives no alert of its own. The CPR course is already due and still missing, because
    // CPR is not being monitored.
    EXPECT_EQ(ActiveAlertsOf(r, 9, cutOff),
              (std::vector<ActiveEmployeeAlert>{{9, 2}, {9, 6}, {9, 8}})); // CPR unmonitored
    r.CPRMonitored = 1;
    const auto all = ActiveAlertsOf(r, 9, cutOff);
    ASSERT_EQ(all.size(), 4u);
    // Kind 16 is the CPR course at index 4, and it comes after the appraisals.
    EXPECT_EQ(all.back().Kind, 16);
    EXPECT_EQ(EmployeeAlertLine(r, 16).Text, "Date for next CPR training.");
    EXPECT_EQ(EmployeeAlertLine(r, 16).Date, "03/06/2007");
    EXPECT_EQ(EmployeeAlertLine(r, 8).Text, "Date for re-appraisal.");

    // A later next appraisal beyond the cut-off hides the earlier one; 01/01/1990 is never taken.
    r.Appraisals[0].NextAppraisalDate.Set("01/01/2009");
    // The appraisal alert is gone although 2 June is still active, since only the latest date, now
    // in 2009, is compared with the cut-off. That leaves 4 - 1 = 3.
    EXPECT_EQ(ActiveAlertsOf(r, 9, cutOff).size(), 3u);
    EmployeeRecord old = Employee();
    store::SetInUse(old.Appraisals[0].InUse, true);
    old.Appraisals[0].NextAppraisalDate.Set("01/01/1990");
    EXPECT_TRUE(ActiveAlertsOf(old, 1, cutOff).empty());

    // A leaving date that has passed removes all three remaining alerts at once.
    r.LeavingDate.Set("01/03/2007");
    EXPECT_TRUE(ActiveAlertsOf(r, 9, cutOff).empty());
}

TEST(ContractAlerts, EntryChecksInOrder) {
    struct Case {
        AlertBoxes Boxes;
        std::vector<Answer> Answers;
        std::string Title;
        AlertField Focus;
    };
    // The boxes are last done, next and reason. Most rows could fail more than one check, so the
    // title shows which comes first: the reason, then the missing next date, which is a question,
    // and then the date formats. Answering No returns to the next date. Answering Yes lets the
    // checks go on, and they then stop at the faulty "x".
    const Case cases[] = {
        {{"", "", "   "}, {}, "Missing text.", AlertField::Reason},
        {{"x", "", "Task"}, {Answer::No}, "No alert date", AlertField::Next},
        {{"x", "", "Task"}, {Answer::Yes}, "Error in Date Format", AlertField::LastDone},
        {{"", "32/01/2007", "Task"}, {}, "Error in Date Format", AlertField::Next},
        {{"02/01/2007", "01/01/2007", "Task"}, {}, "Error in dates", AlertField::Next},
        {{"", "01/01/2007", "A, b: c"}, {}, "Illegal character", AlertField::None},
    };
    for (const auto& c : cases) {
        ScriptedPrompter p;
        for (Answer a : c.Answers)
            p.QueueAnswer(a);
        const AlertCheck check = CheckAlertEntry(c.Boxes, false, p);
        EXPECT_FALSE(check.Accepted);
        EXPECT_EQ(check.Focus, c.Focus);
        ASSERT_FALSE(p.History().empty());
        // In the Yes case the question comes before the error, so the last message is the one that
        // counts.
        EXPECT_EQ(p.History().back().Title, c.Title);
    }
    ScriptedPrompter p;
    const AlertCheck comma = CheckAlertEntry({"", "01/01/2007", "A, b: c"}, false, p);
    EXPECT_FALSE(comma.Accepted);
    EXPECT_NE(p.History().back().Text.find("comma"), std::string::npos); // the comma before the colon

    p.Clear();
    // Equal dates are accepted, because the next date only has to be no earlier than the last. A
    // line break is removed without a blank in its place, which joins "one" and "line", and a
    // short date is written out in full.
    const AlertCheck ok = CheckAlertEntry({"1/1/07", "01/01/2007", "Line one\r\nline two"}, false, p);
    EXPECT_TRUE(ok.Accepted);
    EXPECT_EQ(ok.Cleaned.Reason, "Line oneline two");
    EXPECT_EQ(ok.Cleaned.LastDone, "01/01/2007");
    EXPECT_TRUE(p.History().empty());

    // The flag changes the wording of the missing-text message, which then names another screen.
    CheckAlertEntry({"", "", ""}, true, p);
    EXPECT_NE(p.History().back().Text.find("Personal Profiles screen."), std::string::npos);
}

TEST(ContractAlerts, DeletingKeepsCountsTrue) {
    store::PracticeSettings s;
    for (int i = 1; i <= 3; ++i)
        s.PracticeAlerts[static_cast<std::size_t>(i)] = {"", "", "Alert " + std::to_string(i)};
    // The count must come from the alerts that are really left, 3 - 1 = 2, and not from the old
    // value, 7 - 1 = 6.
    s.PracticeAlertCount = 7; // drifted
    DeletePracticeAlert(s, 1);
    EXPECT_EQ(s.PracticeAlertCount, 2);
    // Later alerts move down to close the gap and the last place is emptied, so a number that was
    // valid before a deletion may then mean another alert.
    EXPECT_EQ(s.PracticeAlerts[1].Reason, "Alert 2");
    EXPECT_TRUE(s.PracticeAlerts[3].Reason.empty());
    // Removes what was Alert 3, as it moved to place 2 with the first deletion.
    DeletePracticeAlert(s, 2);
    DeletePracticeAlert(s, 1);
    DeletePracticeAlert(s, 1); // nothing left: never negative
    EXPECT_EQ(s.PracticeAlertCount, 0);

    EmployeeRecord r = Employee();
    Alert(r, 1, "01/01/2007");
    Alert(r, 2, "02/01/2007");
    // Employee alerts close up in the same way: the second one, with its date, moves to index 0
    // and its old place becomes blank.
    DeleteEmployeeAlert(r, 1);
    EXPECT_EQ(CountEmployeeAlerts(r), 1);
    EXPECT_EQ(r.EmployeeAlerts[0].NextAlertDate.Trimmed(), "02/01/2007");
    EXPECT_TRUE(r.EmployeeAlerts[1].Text.IsBlank());
}
