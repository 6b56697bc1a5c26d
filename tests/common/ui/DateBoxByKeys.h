#pragma once
// A screen's date box left by keys alone, as the clerk leaves it: a day that is no date is refused with
// "Error in Date Format" (or the screen's own title) however he goes on (Shift+Tab, Enter, a button's access
// letter): the box emptied (or the day kept for him to correct), the keys back in it, no button pressed; Tab
// onto the box's calendar button empties it without a word, or does what the box's kind does there. A date
// and a blank are taken and the keys go on. Escape is Cancel, which leaves a refused day behind without a
// word.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "platform/Prompter.h"

namespace date_box_keys {

// How long the keys are waited for: a busy machine's window manager and messages take seconds.
inline constexpr int KeysDeadlineMs = 10000;

// What going onto a calendar button does with a day that is no date.
enum class AtCalendar {
    Emptied, // taken without a word, the box emptied: the calendar gives the date
    Kept,    // taken without a word, the day left as typed for the window's own checks
    Waits,   // left as typed while the keys are on the button, refused as they go on from it
    Refused, // refused as any other leaving
};

// The box on its screen: the buttons an access letter presses that check the box first, the Cancel that
// Escape presses (none: Escape is not tried), and a day the screen takes.
struct DateBoxOnScreen {
    common::ui::EntryBox* Box = nullptr;
    std::vector<QAbstractButton*> Lettered;
    QAbstractButton* Cancel = nullptr;
    QString Good = "14/05/2007";
    // The title of the message refusing a day that is no date, and whether the refusal empties the box.
    std::string Refusal = "Error in Date Format";
    bool EmptiedOnRefusal = true;
    // What Tab onto the box's own calendar button does; unset: Tab goes on to another control, refusing the
    // day as the other keys do.
    std::optional<AtCalendar> OwnCalendar = AtCalendar::Emptied;
    // Another date's calendar button that Shift+Tab reaches from the box, and what going there does (none:
    // Shift+Tab goes elsewhere, refusing the day).
    QWidget* OtherCalendar = nullptr;
    AtCalendar AtOtherCalendar = AtCalendar::Refused;
};

// How many times each button was pressed since it was watched.
class Presses {
  public:
    explicit Presses(const std::vector<QAbstractButton*>& buttons) {
        for (QAbstractButton* b : buttons) {
            counts_.push_back(0);
            QObject::connect(b, &QAbstractButton::clicked, &guard_,
                             [this, i = counts_.size() - 1] { ++counts_[i]; });
        }
    }
    int Total() const {
        int total = 0;
        for (int c : counts_)
            total += c;
        return total;
    }

  private:
    QObject guard_; // the connections go with it
    std::vector<int> counts_;
};

namespace detail {

// The clerk in the box, its text replaced by `text` typed.
inline void TypeAfresh(common::ui::EntryBox* box, const QString& text) {
    box->activateWindow();
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }, KeysDeadlineMs));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// A list dropped down as the keys reached it is closed again, as the clerk closes it.
inline void CloseDroppedList() {
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
}

inline std::vector<std::string> TitlesSince(const platform::ScriptedPrompter& prompter, std::size_t from) {
    std::vector<std::string> titles;
    for (std::size_t i = from; i < prompter.History().size(); ++i)
        titles.push_back(prompter.History()[i].Title);
    return titles;
}

inline std::string Named(const QWidget* w) {
    if (!w) return "no control";
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() +
           (button ? " \"" + button->text().toStdString() + "\"" : "");
}

struct Way {
    std::string Name;
    std::function<void(QWidget* box)> Keys;
};

} // namespace detail

// A text typed afresh into the box and left by Enter: what the box then shows, and the title of the message
// it gave (empty: none).
struct TypedAndShown {
    QString Typed;
    QString Shown;
    std::string Title;
};

inline void CheckShownAfterEnter(common::ui::EntryBox* box, const std::vector<TypedAndShown>& cases,
                                 platform::ScriptedPrompter& prompter) {
    for (const TypedAndShown& c : cases) {
        SCOPED_TRACE(box->objectName().toStdString() + " \"" + c.Typed.toStdString() + "\" then Enter");
        detail::TypeAfresh(box, c.Typed);
        const std::size_t shown = prompter.History().size();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(detail::TitlesSince(prompter, shown),
                  c.Title.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Title});
        EXPECT_EQ(box->text().trimmed().toStdString(), c.Shown.toStdString());
        detail::CloseDroppedList();
    }
}

// Tries every way of leaving the box with a day that is no date, a date and a blank, and Escape last
// (the window may close with it). Messages are the scripted prompter's, answered by its defaults.
inline void CheckLeavingByKeys(const DateBoxOnScreen& s, platform::ScriptedPrompter& prompter) {
    using detail::Way;
    common::ui::EntryBox* box = s.Box;
    ASSERT_TRUE(box->isVisible() && box->isEnabled()) << "the box stands open to the keys";
    const QPointer<QWidget> window = box->window();
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [key, modifiers](QWidget*) { QTest::keyClick(QApplication::focusWidget(), key, modifiers); };
    };
    const Way tab{"Tab", press(Qt::Key_Tab)};
    const Way backTab{"Shift+Tab", press(Qt::Key_Backtab, Qt::ShiftModifier)};
    const Way enter{"Enter", press(Qt::Key_Return)};
    std::vector<Way> refusing = {enter};
    if (!s.OwnCalendar) refusing.push_back(tab);
    if (!s.OtherCalendar) refusing.push_back(backTab);
    for (QAbstractButton* b : s.Lettered) {
        const int amp = b->text().indexOf('&');
        if (amp < 0 || amp + 1 >= b->text().size()) {
            ADD_FAILURE() << detail::Named(b) << " has no access letter";
            continue;
        }
        const auto letter = static_cast<Qt::Key>(b->text().at(amp + 1).toUpper().unicode());
        refusing.push_back(
            {"Alt+" + b->text().mid(amp + 1, 1).toStdString(), press(letter, Qt::AltModifier)});
    }
    const auto onFocus = [] { return detail::Named(QApplication::focusWidget()); };

    const QString refusedText = s.EmptiedOnRefusal ? QString() : QStringLiteral("31/02/2007");
    const auto refused = [&](std::size_t shown) {
        EXPECT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }, KeysDeadlineMs))
            << "the keys stay in the box, not on " << onFocus();
        EXPECT_EQ(detail::TitlesSince(prompter, shown), std::vector<std::string>{s.Refusal});
        EXPECT_EQ(box->text().trimmed(), refusedText);
    };
    std::vector<std::pair<Way, AtCalendar>> toCalendar;
    if (s.OwnCalendar) toCalendar.emplace_back(tab, *s.OwnCalendar);
    if (s.OtherCalendar) toCalendar.emplace_back(backTab, s.AtOtherCalendar);
    for (const auto& going : toCalendar) {
        const Way& way = going.first;
        const AtCalendar what = going.second;
        SCOPED_TRACE("31/02/2007 then " + way.Name + " onto a calendar button");
        detail::TypeAfresh(box, "31/02/2007");
        const std::size_t shown = prompter.History().size();
        const auto onButton = [&](const QWidget* w) {
            return way.Name == tab.Name ? common::ui::IsCalendarButton(w) : w == s.OtherCalendar;
        };
        // The keys reach the button, even where the box then takes them back.
        bool reached = false;
        QObject watch;
        QObject::connect(qApp, &QApplication::focusChanged, &watch,
                         [&](QWidget*, QWidget* now) { reached = reached || onButton(now); });
        way.Keys(box);
        EXPECT_TRUE(QTest::qWaitFor([&reached] { return reached; }, KeysDeadlineMs))
            << "the keys went to " << onFocus();
        if (what == AtCalendar::Refused) {
            refused(shown);
            continue;
        }
        // The calendar gives the day: going there is no leaving to refuse.
        EXPECT_TRUE(QTest::qWaitFor([&] { return onButton(QApplication::focusWidget()); }, KeysDeadlineMs))
            << onFocus();
        EXPECT_EQ(detail::TitlesSince(prompter, shown), std::vector<std::string>{});
        EXPECT_EQ(box->text().trimmed(), what == AtCalendar::Emptied ? "" : "31/02/2007");
        if (what == AtCalendar::Waits) {
            SCOPED_TRACE("then Tab on from the calendar button");
            tab.Keys(box);
            refused(shown);
        }
    }
    for (const Way& way : refusing) {
        SCOPED_TRACE("31/02/2007 then " + way.Name);
        detail::TypeAfresh(box, "31/02/2007");
        const std::size_t shown = prompter.History().size();
        const Presses presses(s.Lettered);
        way.Keys(box);
        if (way.Name == backTab.Name && QApplication::focusWidget() == s.Cancel) {
            // Gone back onto Cancel, whose leaving checks nothing: the day waits for the window's own
            // checks.
            EXPECT_EQ(detail::TitlesSince(prompter, shown), std::vector<std::string>{});
            EXPECT_EQ(box->text().trimmed(), "31/02/2007");
            continue;
        }
        refused(shown);
        EXPECT_EQ(presses.Total(), 0) << "a button acted";
        ASSERT_TRUE(window && window->isVisible());
    }
    for (const QString& typed : {s.Good, QString()}) {
        for (const Way& way : {tab, backTab, enter}) {
            SCOPED_TRACE("\"" + typed.toStdString() + "\" then " + way.Name);
            detail::TypeAfresh(box, typed);
            const std::size_t shown = prompter.History().size();
            way.Keys(box);
            EXPECT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() != box; }, KeysDeadlineMs))
                << "the keys go on";
            detail::CloseDroppedList();
            EXPECT_EQ(detail::TitlesSince(prompter, shown), std::vector<std::string>{});
            EXPECT_EQ(box->text().trimmed(), typed);
            ASSERT_TRUE(window && window->isVisible());
        }
    }
    if (!s.Cancel) return;
    SCOPED_TRACE("31/02/2007 then Escape");
    detail::TypeAfresh(box, "31/02/2007");
    const std::size_t shown = prompter.History().size();
    const Presses cancelled({s.Cancel});
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(cancelled.Total(), 1) << "Escape presses Cancel";
    for (const std::string& title : detail::TitlesSince(prompter, shown))
        EXPECT_NE(title, s.Refusal);
}

} // namespace date_box_keys
