/*
 * Drives date boxes on live Qt forms with simulated keys and clicks, then checks what the box
 * shows, where the keys end up and which message titles the scripted prompter recorded. A
 * table-driven test crosses typed texts with ways of leaving and works out the expected outcome
 * from a few flags. Another follows keys typed while the calendar is open, and the last attaches a
 * different rule to a fresh form for each case. Steps run in a fixed order: the box is wired up,
 * its window made active, the focus put in the box and the text typed, and then it is left. Focus
 * changes are mostly waited for, since a window may not be activated at once.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "QtTestSupport.h"
#include "common/ui/DateBox.h"
#include "common/ui/ScreenKeys.h"
#include "platform/Prompter.h"

using common::ui::EntryBox;

namespace {

// A form as the screens have it: a box before, the date box with its calendar button, a box after, a
// button reached by its access key, OK and Cancel.
struct DateBoxScreen : ::testing::Test {
    // Declared first because members are built in this order: the application object must exist
    // before the form, which is a widget.
    QApplication& app = TestApp();
    QWidget form;
    // The children belong to the form and are freed with it. They are created in the order the
    // clerk meets them, since Qt's default tab chain follows creation order.
    EntryBox* before = new EntryBox(&form, EntryBox::Kind::Text);
    EntryBox* date = new EntryBox(&form, EntryBox::Kind::Date);
    QPushButton* calendarButton = common::ui::MakeCalendarButton("CalendarButton1", &form);
    EntryBox* after = new EntryBox(&form, EntryBox::Kind::Text);
    QPushButton* keep = new QPushButton("&Keep", &form);
    QPushButton* ok = new QPushButton("OK", &form);
    QPushButton* cancel = new QPushButton("Cancel", &form);
    // A reference to a calendar that the fixture does not own and that outlasts a single test, so
    // its open or closed state has to be put back by hand.
    common::ui::Miscellaneous_CalendarFrm& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
    common::ScreenGeometry screen;
    platform::ScriptedPrompter prompter;
    // These counts keep rising through a test and are not reset between cases, so a press is
    // detected by comparing with the value noted just before the way was tried.
    int okPresses = 0, keepPresses = 0, cancelPresses = 0;

    // The date box's row goes in second, at index 1 of the layout, and the lenient pass inserts
    // its replacement at that same index.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(before);
        layout->addLayout(common::ui::DateBoxWithCalendarButton(date, calendarButton));
        // The list's type is spelled out because the braces mix EntryBox and QPushButton pointers,
        // from which no common element type is deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{after, keep, ok, cancel})
            layout->addWidget(w);
        date->SetCancelButton(cancel);
        date->SetNext(after);
        // Ties the form's keys to these two buttons: the table of ways expects F2 to press OK and
        // Escape to press Cancel.
        common::ui::ScreenKeys::Attach(&form, ok, cancel);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okPresses; });
        QObject::connect(keep, &QPushButton::clicked, [this] { ++keepPresses; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelPresses; });
        form.resize(320, 260);
        form.show();
        form.activateWindow();
        // Without an active window no widget on the form has the keyboard focus, so each hasFocus
        // check would fail for the wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Hidden here so that a calendar left open by the last step is not still open when the next
    // test starts.
    void TearDown() override { calendar.hide(); }
};

} // namespace

// Every way of leaving a date box, for each kind of text in it: what is taken and refused, what stays in
// the box, the one message, and whether the clerk got where he was going.
TEST_F(DateBoxScreen, EveryWayOfLeavingTakesAndRefusesAlike) {
    // Where a way leads when nothing stops it. Some goals are a control getting the focus, some a
    // button being pressed, and Calendar is the calendar becoming visible.
    enum class Lands { Before, CalendarButton, After, Keep, Ok, Cancel, Calendar };
    // The actions reach the box through the fixture and read its pointers when they run. That is
    // why the same table still works after the lenient pass has replaced the box and its calendar
    // button.
    const struct Way {
        const char* Name;
        std::function<void()> Do;
        Lands Goal;
        bool Checked;         // the box's check runs (not for Cancel, nor while the calendar is open)
        // This spares a text that is no date, but not a wrong character. In the strict box, Tab
        // after "31/02/2008" goes on with the box emptied, while Tab after "1a/4/08" is refused.
        bool TowardsCalendar; // the check is told the clerk goes to the box's calendar button
    } ways[] = {
        {"Tab", [&] { QTest::keyClick(date, Qt::Key_Tab); }, Lands::CalendarButton, true, true},
        {"Shift+Tab", [&] { QTest::keyClick(date, Qt::Key_Backtab, Qt::ShiftModifier); }, Lands::Before, true,
         false},
        {"Enter", [&] { QTest::keyClick(date, Qt::Key_Return); }, Lands::After, true, false},
        {"Alt+K", [&] { QTest::keyClick(date, Qt::Key_K, Qt::AltModifier); }, Lands::Keep, true, false},
        {"a click on OK", [&] { QTest::mouseClick(ok, Qt::LeftButton); }, Lands::Ok, true, false},
        {"F2", [&] { QTest::keyClick(date, Qt::Key_F2); }, Lands::Ok, true, false},
        {"Escape", [&] { QTest::keyClick(date, Qt::Key_Escape); }, Lands::Cancel, false, false},
        {"a click on Cancel", [&] { QTest::mouseClick(cancel, Qt::LeftButton); }, Lands::Cancel, false,
         false},
        {"F4", [&] { QTest::keyClick(date, Qt::Key_F4); }, Lands::Calendar, false, false},
        {"Alt+Down", [&] { QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier); }, Lands::Calendar, false,
         false},
        {"a click on the calendar button", [&] { QTest::mouseClick(calendarButton, Qt::LeftButton); },
         Lands::Calendar, true, true},
    };
    // WrongCharacter and NotADate are kept apart because they differ both in message title and in
    // what happens on the way to the calendar button.
    enum class Kind { Blank, Date, WrongCharacter, NotADate };
    // Shown counts only where the text is judged a Date. For "1-4-08" the strict box refuses and
    // must end empty, so its Shown is ignored there; the lenient box takes the same text and must
    // show "01/04/2008".
    const struct Typed {
        const char* Text;
        Kind Strict;  // in a box that checks the characters
        Kind Lenient; // in a box that takes "-" and "." too
        const char* Shown;
    } texts[] = {
        {"", Kind::Blank, Kind::Blank, ""},
        {"1/4/08", Kind::Date, Kind::Date, "01/04/2008"},
        {"1-4-08", Kind::WrongCharacter, Kind::Date, "01/04/2008"},
        {"1a/4/08", Kind::WrongCharacter, Kind::NotADate, ""},
        {"31/02/2008", Kind::NotADate, Kind::NotADate, ""},
    };
    // Tells whether the way got to its goal. Button goals need the counts from before the way,
    // because earlier cases have already raised them.
    const auto arrived = [&](Lands goal, int okBefore, int keepBefore, int cancelBefore) {
        switch (goal) {
        case Lands::Before:
            return before->hasFocus();
        case Lands::CalendarButton:
            return calendarButton->hasFocus();
        case Lands::After:
            return after->hasFocus();
        case Lands::Keep:
            return keepPresses > keepBefore;
        case Lands::Ok:
            return okPresses > okBefore;
        case Lands::Cancel:
            return cancelPresses > cancelBefore;
        case Lands::Calendar:
            return calendar.isVisible();
        }
        return false;
    };

    // Strict comes first because it uses the box built in SetUp; the lenient pass then destroys
    // that box, so the order cannot be swapped as it stands.
    for (const bool strict : {true, false}) {
        if (!strict) {
            // A second box in the first one's place, made to take "-" and "." too.
            delete date;
            // Both pointers are reassigned just below. They must not be used in between, as the
            // widgets are gone.
            delete calendarButton;
            date = new EntryBox(&form, EntryBox::Kind::Date);
            calendarButton = common::ui::MakeCalendarButton("CalendarButton1", &form);
            static_cast<QVBoxLayout*>(form.layout())
                ->insertLayout(1, common::ui::DateBoxWithCalendarButton(date, calendarButton));
            // A newly created child joins the end of the form's tab chain. Placing the box after
            // `before` again is what lets Shift+Tab land there.
            QWidget::setTabOrder(before, date);
            // Children added to a form that is already visible stay hidden until shown, and a
            // hidden box cannot take the focus.
            date->show();
            calendarButton->show();
            // Cancel and the next box are set on the box itself, so the replacement needs them
            // again: without the first it could not tell Cancel from other ways out, and Enter
            // takes its goal from the second.
            date->SetCancelButton(cancel);
            date->SetNext(after);
        }
        // Called once per box, outside the loops over texts and ways, so the same box goes through
        // all 55 combinations of 5 texts and 11 ways.
        common::ui::MakeDateBox(date, calendarButton, {&form, after, &screen}, prompter,
                                {.CheckCharacters = strict});
        for (const Typed& typed : texts) {
            const Kind kind = strict ? typed.Strict : typed.Lenient;
            for (const Way& way : ways) {
                SCOPED_TRACE(std::string(strict ? "" : "lenient box, ") + "\"" + typed.Text + "\" left by " +
                             way.Name);
                // F4, Alt+Down and a click on the calendar button leave the calendar open, which
                // would make the next calendar case pass before its keys were sent.
                calendar.hide();
                form.activateWindow();
                ASSERT_TRUE(WaitForKeys(&form));
                // Focus goes elsewhere first so that the box is entered anew, even when the
                // previous case was refused and left the focus in it.
                before->setFocus(Qt::TabFocusReason);
                date->clear();
                date->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(QTest::qWaitFor([&] { return date->hasFocus(); }, 5000));
                QTest::keyClicks(date, typed.Text);
                // Cleared after the typing, so that anything said while the box was being reset or
                // filled is not counted against the way being tried.
                prompter.Clear();
                const int okBefore = okPresses, keepBefore = keepPresses, cancelBefore = cancelPresses;
                way.Do();

                // Strict "31/02/2008" left by Enter is refused; left by Tab it is not, because Tab
                // heads for the calendar button. Strict "1-4-08" is refused either way. Escape
                // gives false for each text, since its check does not run.
                const bool refused = way.Checked && (kind == Kind::WrongCharacter ||
                                                     (kind == Kind::NotADate && !way.TowardsCalendar));
                const char* message = !refused                       ? nullptr
                                      : kind == Kind::WrongCharacter ? "Error in date."
                                                                     : "Error in Date Format";
                QString shown = typed.Text;
                // An unchecked way leaves the text exactly as typed: Escape after "1/4/08" still
                // shows "1/4/08". A checked way rewrites a date to "01/04/2008" and empties the
                // box for anything else, refused or not.
                if (way.Checked) shown = kind == Kind::Date ? typed.Shown : "";
                if (refused) {
                    // Kept in the box, and nothing the way led to acts.
                    ASSERT_TRUE(QTest::qWaitFor([&] { return date->hasFocus(); }, 5000));
                    // Tested once the focus is back in the box, so a goal that held the focus for
                    // a moment does not count as reached.
                    EXPECT_FALSE(arrived(way.Goal, okBefore, keepBefore, cancelBefore));
                } else {
                    EXPECT_TRUE(QTest::qWaitFor(
                        [&] { return arrived(way.Goal, okBefore, keepBefore, cancelBefore); }, 5000));
                }
                // An assertion that stops the test, because the next check reads the first entry
                // of the history and needs it to exist.
                ASSERT_EQ(prompter.History().size(), message ? 1u : 0u);
                if (message) {
                    EXPECT_EQ(prompter.History()[0].Title, message);
                }
                EXPECT_EQ(date->text().trimmed(), shown);
            }
        }
    }
}

// What the clerk types while the calendar is open goes into the box and is checked there as any typed
// date; the calendar itself hands back only a day it shows, written as it shows it.
TEST_F(DateBoxScreen, KeysTypedOnTheCalendarAreCheckedByTheBox) {
    // No options are given, and the "1a/4/08" case shows that the characters are then checked.
    common::ui::MakeDateBox(date, calendarButton, {&form, after, &screen}, prompter);
    // "9999999" is made of digits alone, so it gets past the character check and is refused as no
    // date. "5/4/08" is read day first and becomes 05/04/2008.
    const struct {
        const char* Typed;
        const char* Shown;   // in the box once it is left by Enter
        const char* Message; // the box's refusal, or none
    } cases[] = {
        {"31/02/2008", "", "Error in Date Format"},
        {"9999999", "", "Error in Date Format"},
        {"1a/4/08", "", "Error in date."},
        {"5/4/08", "05/04/2008", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        calendar.hide();
        form.activateWindow();
        ASSERT_TRUE(WaitForKeys(&form));
        // Starts from a full date so that the later comparison also proves that the typed keys
        // replace the old text and are not added to it.
        date->setText("17/09/2007");
        date->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return date->hasFocus(); }, 5000));
        QTest::keyClick(date, Qt::Key_F4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return calendar.isVisible(); }, 5000));
        prompter.Clear();
        // The focus widget is looked up again for each key, because the focus moves during the
        // loop: it starts with the calendar open and must end in the box.
        for (const char* k = c.Typed; *k; ++k)
            QTest::keyClick(QApplication::focusWidget(), *k);
        EXPECT_FALSE(calendar.isVisible());
        ASSERT_TRUE(date->hasFocus());
        // Still the raw text: no judging or rewriting happens until Enter is pressed below.
        EXPECT_EQ(date->text().trimmed(), c.Typed);
        QTest::keyClick(date, Qt::Key_Return);
        EXPECT_EQ(date->text().trimmed(), c.Shown);
        ASSERT_EQ(prompter.History().size(), c.Message ? 1u : 0u);
        if (c.Message) {
            EXPECT_EQ(prompter.History()[0].Title, c.Message);
            EXPECT_TRUE(date->hasFocus());
        } else {
            EXPECT_TRUE(after->hasFocus());
        }
    }

    // Stepping back from the first day a box can hold as typed: the day shown is the day written.
    calendar.hide();
    form.activateWindow();
    ASSERT_TRUE(WaitForKeys(&form));
    date->setText("01/01/1920");
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClick(date, Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar.isVisible(); }, 5000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    // Read before Enter closes the calendar, and taken from the calendar itself, so the check
    // holds whatever day the Left key selects.
    const QDate shown = calendar.Calendar()->selectedDate();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(calendar.isVisible());
    // The four-digit year matters here: it would expose a shift of century like the one the plain
    // rule makes when 1915 is typed.
    EXPECT_EQ(date->text().trimmed(), shown.toString("dd/MM/yyyy"));
}

namespace {

// A form of its own for each box: a date box is made once.
struct OneDateBox {
    // Declared before the children, which are constructed with its address. They follow in the
    // order box, calendar button, next box, Cancel, which also gives the default tab chain.
    QWidget form;
    EntryBox* date;
    // Null when the form is built without a calendar button; code using it has to check first.
    QPushButton* calendarButton;
    EntryBox* after = new EntryBox(&form, EntryBox::Kind::Text);
    QPushButton* cancel = new QPushButton("Cancel", &form);
    OneDateBox(EntryBox::Kind kind, bool withButton)
        : date(new EntryBox(&form, kind)),
          calendarButton(withButton ? common::ui::MakeCalendarButton("CalendarButton1", &form) : nullptr) {
        auto* layout = new QVBoxLayout(&form);
        if (calendarButton)
            layout->addLayout(common::ui::DateBoxWithCalendarButton(date, calendarButton));
        else
            layout->addWidget(date);
        layout->addWidget(after);
        layout->addWidget(cancel);
        date->SetNext(after);
        date->SetCancelButton(cancel);
    }
};

} // namespace

// What a screen adds to its date box is said in the one call: its own step once the date is judged, when
// the box is taken unchecked, a box OK alone judges, a box without a calendar, a day that waits on its
// calendar button until the clerk goes on, a year that stands as typed.
TEST(DateBoxRule, WhatTheScreenAddsIsSaidInTheOneCall) {
    // This test has no fixture, so the application object is created here, before the first
    // widget.
    TestApp();
    common::ScreenGeometry screen;
    // Records what the rule's own step was told. Left is the text as typed, before rewriting:
    // "1/4/08" even though the box ends up showing "01/04/2008".
    struct Told {
        int Calls = 0;
        bool Taken = false;
        QString Left;
    };
    // Rule is a function and not a ready-made value so that each run can bind its lambdas to that
    // case's own Told. The last two cases type the same "1/4/1915": with YearAsTyped it stays
    // 1915, while the plain rule turns it into 2015.
    const struct Case {
        const char* Name;
        EntryBox::Kind Kind;
        bool WithButton;
        std::function<common::ui::DateBoxRule(Told&)> Rule;
        const char* Typed;
        bool ByTabThenOn; // Tab to the calendar button, then Tab on to the next box; else Enter
        bool Refused;
        const char* Shown;
        const char* Message; // the one message's title, or none
        int ThenCalls;
        bool ThenTaken;
    } cases[] = {
        {"its own step, told a date taken", EntryBox::Kind::Text, true,
         [](Told& t) {
             // Returning `taken` passes the box's own verdict on unchanged, so the date is
             // accepted and the keys move on.
             return common::ui::DateBoxRule{.Then = [&t](bool taken, const QString& left) {
                 ++t.Calls;
                 t.Taken = taken;
                 t.Left = left;
                 return taken;
             }};
         },
         "1/4/08", false, false, "01/04/2008", nullptr, 1, true},
        {"its own step, told a refusal", EntryBox::Kind::Text, true,
         [](Told& t) {
             // The step is called for a refused text too, and the box's message is still given,
             // once.
             return common::ui::DateBoxRule{.Then = [&t](bool taken, const QString& left) {
                 ++t.Calls;
                 t.Taken = taken;
                 t.Left = left;
                 return taken;
             }};
         },
         "31/02/2008", false, true, "", "Error in Date Format", 1, false},
        {"its own step refusing a date", EntryBox::Kind::Text, true,
         [](Told& t) {
             // Told that the date was taken, it refuses all the same. The keys stay in the box,
             // the text has already been rewritten to "01/04/2008", and no message appears.
             return common::ui::DateBoxRule{.Then = [&t](bool taken, const QString& left) {
                 ++t.Calls;
                 t.Taken = taken;
                 t.Left = left;
                 return false;
             }};
         },
         "1/4/08", false, true, "01/04/2008", nullptr, 1, true},
        {"taken unchecked", EntryBox::Kind::Text, true,
         [](Told& t) {
             // Unchecked answers true, so the text stays as typed. The step still counts its
             // calls, to show that it is not called at all on this path.
             return common::ui::DateBoxRule{.Unchecked = [](QWidget*) { return true; },
                                            .Then = [&t](bool taken, const QString&) {
                                                ++t.Calls;
                                                return taken;
                                            }};
         },
         "31/02/2008", false, false, "31/02/2008", nullptr, 0, false},
        {"judged by OK alone", EntryBox::Kind::Text, true,
         [](Told&) { return common::ui::DateBoxRule{.CheckedAsLeft = false}; }, "31/02/2008", false, false,
         "31/02/2008", nullptr, 0, false},
        {"without a calendar button", EntryBox::Kind::Text, false,
         [](Told&) { return common::ui::DateBoxRule{}; }, "31/02/2008", true, true, "", "Error in Date Format",
         0, false},
        {"waiting on its calendar button", EntryBox::Kind::Date, true,
         [](Told&) {
             // The two settings act in turn: the first keeps "31/02/2008" in the box when Tab
             // reaches the button, the second has it judged when Tab goes on, which empties the
             // box and brings the keys back.
             return common::ui::DateBoxRule{.KeepsTextTowardsCalendar = true,
                                            .CheckedGoingOnFromCalendar = true};
         },
         "31/02/2008", true, true, "", "Error in Date Format", 0, false},
        {"a year as typed", EntryBox::Kind::Text, true,
         [](Told&) { return common::ui::DateBoxRule{.YearAsTyped = true}; }, "1/4/1915", false, false,
         "01/04/1915", nullptr, 0, false},
        {"the plain year", EntryBox::Kind::Text, true, [](Told&) { return common::ui::DateBoxRule{}; },
         "1/4/1915", false, false, "01/04/2015", nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OneDateBox f(c.Kind, c.WithButton);
        platform::ScriptedPrompter prompter;
        // Made anew for each case, so the number of calls starts from zero.
        Told told;
        common::ui::MakeDateBox(f.date, f.calendarButton, {&f.form, f.after, &screen}, prompter, c.Rule(told));
        f.form.show();
        f.form.activateWindow();
        ASSERT_TRUE(WaitForKeys(&f.form));
        f.date->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.date->hasFocus(); }, 5000));
        QTest::keyClicks(f.date, c.Typed);
        if (c.ByTabThenOn && c.WithButton) {
            QTest::keyClick(f.date, Qt::Key_Tab);
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.calendarButton->hasFocus(); }, 5000));
            EXPECT_TRUE(prompter.History().empty()); // the day waits on the button
            EXPECT_EQ(f.date->text().trimmed(), c.Typed);
            // Sent to the button, which now has the focus; this second Tab is what sets off the
            // check.
            QTest::keyClick(f.calendarButton, Qt::Key_Tab);
        } else if (c.ByTabThenOn) {
            // With no calendar button, a single Tab is an ordinary leaving and is refused straight
            // away.
            QTest::keyClick(f.date, Qt::Key_Tab);
        } else {
            QTest::keyClick(f.date, Qt::Key_Return);
        }
        if (c.Refused)
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.date->hasFocus(); }, 5000));
        else
            EXPECT_TRUE(QTest::qWaitFor([&] { return f.after->hasFocus(); }, 5000));
        EXPECT_EQ(f.date->text().trimmed(), c.Shown);
        ASSERT_EQ(prompter.History().size(), c.Message ? 1u : 0u);
        if (c.Message) {
            EXPECT_EQ(prompter.History()[0].Title, c.Message);
        }
        EXPECT_EQ(told.Calls, c.ThenCalls);
        // Taken and Left are compared only where a call is expected; otherwise they still hold
        // their initial values and say nothing.
        if (c.ThenCalls) {
            EXPECT_EQ(told.Taken, c.ThenTaken);
            EXPECT_EQ(told.Left.trimmed(), c.Typed);
        }
    }
}
