#pragma once
// Two walker rules on the boxes of a window. A value typed into a box is taken whatever ends the entry:
// Tab, Enter, F2, each button's access letter and a click on each button (Back, Cancel, Help and Close
// read nothing): the box is left (its screen's check and taking of the value run) before any button acts,
// and the box then shows what it shows after Tab. An Alt+letter that no control of the window has types
// nothing into a box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScreenChecks.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/QtTestSupport.h"

namespace screen_walker {

// How much the typed-value rule tried on one window.
struct TypedValueTally {
    int Boxes = 0;
    int Buttons = 0;
};

// A box the clerk types into: shown, enabled, not read-only, reached by Tab, of this window.
inline bool TypedBox(const QWidget* w, const QWidget* window) {
    const auto* line = qobject_cast<const QLineEdit*>(w);
    const auto* spin = qobject_cast<const QAbstractSpinBox*>(w);
    if (line && qobject_cast<const QAbstractSpinBox*>(w->parentWidget())) return false; // the spin box counts
    if (line && qobject_cast<const QComboBox*>(w->parentWidget())) return false;
    return ((line && !line->isReadOnly()) || (spin && !spin->isReadOnly())) && w->isVisible() &&
           w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == window;
}

// What to type: a figure with pence in an amount box, a date in a date box, elsewhere the box's own value
// typed again (a value the box takes) or a digit in an empty box.
inline QString SampleFor(const common::ui::EntryBox* box) {
    switch (box->EntryKind()) {
    case common::ui::EntryBox::Kind::Amount:
        return "12.5";
    case common::ui::EntryBox::Kind::Date:
        return "1/5/2007";
    default:
        return box->text().trimmed().isEmpty() ? QString("7") : box->text().trimmed();
    }
}

inline std::vector<std::string> TypedValueFaults(QWidget* window, TypedValueTally* tally = nullptr) {
    using common::ui::EntryBox;
    std::vector<std::string> faults;
    const QPointer<QWidget> alive = window;
    std::vector<QPointer<EntryBox>> boxes;
    for (EntryBox* box : window->findChildren<EntryBox*>())
        if (TypedBox(box, window)) boxes.emplace_back(box);
    QWidget* const startFocus = window->focusWidget();
    std::set<QAbstractButton*> buttonsTried;

    // The window's buttons, each press caught.
    auto buttons = [&] {
        std::vector<QAbstractButton*> found;
        for (auto* b : window->findChildren<QAbstractButton*>())
            if ((qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) && b->isVisible() &&
                b->isEnabled() && b->window() == window && !LeavingButton(b) &&
                !common::ui::IsCalendarButton(b))
                found.push_back(b);
        return found;
    };
    auto settle = [] {
        Settle();
    };
    // Types the sample into the box afresh, the focus come in by Tab.
    auto typeInto = [&](EntryBox* box, const QString& text) {
        QApplication::setActiveWindow(window);
        box->setFocus(Qt::TabFocusReason);
        settle();
        box->clear();
        QTest::keyClicks(box, text);
    };

    struct Outcome {
        int Left = 0;
        int LeftBeforePress = 0;
        QAbstractButton* Pressed = nullptr;
        bool Moved = false;
        QString Shown;
        QPointer<QWidget> FocusAfter;
    };
    // Ends the typing by `end`, every button's press caught: whether the box was left (and before or
    // after a button acted), which button acted, and what the box shows.
    auto endBy = [&](const QPointer<EntryBox>& box, const std::function<void()>& end) {
        Outcome out;
        std::vector<QAbstractButton*> all = buttons();
        // Watched while they live: what `end` does may close the window.
        const std::vector<QPointer<QAbstractButton>> watched(all.begin(), all.end());
        std::vector<std::unique_ptr<PressMark>> marks;
        for (QAbstractButton* b : all)
            marks.push_back(std::make_unique<PressMark>(b));
        const auto anyPressed = [&] {
            return std::any_of(marks.begin(), marks.end(), [](const auto& m) { return m->Pressed(); });
        };
        // The box's own check, watched: every leaving runs it (a box without one counts as taken).
        const EntryBox::Check check = box->CurrentCheck();
        box->SetCheck([&, check](QWidget* towards) {
            ++out.Left;
            if (!anyPressed()) ++out.LeftBeforePress;
            return check ? check(towards) : true;
        });
        end();
        if (!box) return out;
        settle();
        // A button pressed by its key is held down a moment before it acts: waited for.
        const auto heldDown = [&] {
            return std::any_of(watched.begin(), watched.end(),
                               [](const auto& b) { return b && b->isDown(); });
        };
        if (!QTest::qWaitFor([&] { return !heldDown(); }, 10000))
            ADD_FAILURE() << "a button of " << Describe(alive) << " stays held down";
        if (box) box->SetCheck(check);
        for (std::size_t i = 0; i < all.size(); ++i)
            if (marks[i]->Pressed()) out.Pressed = all[i];
        marks.clear();
        out.Moved = QApplication::focusWidget() != box;
        out.FocusAfter = QApplication::focusWidget();
        out.Shown = box ? box->text() : QString();
        return out;
    };

    for (const QPointer<EntryBox>& box : boxes) {
        if (!alive || !alive->isVisible() || !box || !TypedBox(box, window)) continue;
        const QString kept = box->text(), sample = SampleFor(box);
        const std::string where = Describe(box) + " typed \"" + sample.toStdString() + "\" then ";
        // What Tab makes of the value; Shift+Tab where Tab goes to a button the box is not checked for.
        Outcome reference;
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            typeInto(box, sample);
            reference = endBy(box, [&] {
                QTest::keyClick(box, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            });
            if (!alive || !box || reference.Left > 0) break;
        }
        if (!alive || !alive->isVisible() || !box) break;
        // The value the window had is typed back and taken.
        const auto restore = [&] {
            if (!alive || !box || !TypedBox(box, window)) return;
            typeInto(box, kept.trimmed());
            endBy(box, [&] { QTest::keyClick(box, Qt::Key_Tab); });
            if (box) box->setText(kept);
        };
        // A value the box refuses keeps the focus there: nothing to compare.
        if (reference.Left == 0 || !reference.Moved) {
            restore();
            continue;
        }
        if (tally) ++tally->Boxes;

        struct Ending {
            std::string Name;
            std::function<void()> Do;
            QPointer<QAbstractButton> Button; // the button it presses, where it is one
        };
        std::vector<Ending> endings = {
            {"Enter", [&] { QTest::keyClick(box, Qt::Key_Return); }, nullptr},
            {"F2", [&] { QTest::keyClick(box, Qt::Key_F2); }, nullptr},
        };
        for (QAbstractButton* b : buttons()) {
            if (const QChar letter = AccessLetter(b->text()); !letter.isNull() && letter.isLetterOrNumber())
                endings.push_back({"Alt+" + QString(letter).toStdString() + " (" + Describe(b) + ")",
                                   [&, letter] {
                                       QTest::keyClick(box, static_cast<Qt::Key>(letter.unicode()),
                                                       Qt::AltModifier);
                                   },
                                   b});
            const QPointer<QAbstractButton> target = b;
            endings.push_back({"a click on " + Describe(b),
                               [target] {
                                   if (target) QTest::mouseClick(target, Qt::LeftButton);
                               },
                               b});
        }
        for (const Ending& ending : endings) {
            if (!alive || !alive->isVisible() || !box || !TypedBox(box, window)) break;
            const bool byButton = ending.Button.data() != nullptr || ending.Name.rfind("Alt+", 0) == 0 ||
                                  ending.Name.rfind("a click", 0) == 0;
            if (byButton && (!ending.Button || !ending.Button->isVisible() || !ending.Button->isEnabled()))
                continue;
            typeInto(box, sample);
            const Outcome out = endBy(box, ending.Do);
            if (!alive || !box) break;
            if (ending.Button) buttonsTried.insert(ending.Button.data());
            // A key that neither presses a button nor leaves the box ends nothing (F2 on a window without
            // OK, Enter where it stays), and a value refused keeps the focus in the box with nothing done.
            if (!out.Pressed && !out.Moved) continue;
            // Enter taken to Cancel leaves nothing to take; a check that sends the focus to another box
            // (a question about the value answered) does so after Tab too, and no button should act then.
            if (!out.Pressed && (LeavingButton(out.FocusAfter) ||
                                 (out.FocusAfter && out.FocusAfter == reference.FocusAfter && ending.Button)))
                continue;
            const std::string said = "typed value: " + where + ending.Name + ": ";
            if (out.Left == 0)
                faults.push_back(said + "the box was never left, its value not taken");
            else if (out.Pressed && out.LeftBeforePress == 0)
                faults.push_back(said + "the button acted before the box was left");
            else if (ending.Button && out.Pressed != ending.Button)
                faults.push_back(said + "the focus went to " + Describe(QApplication::focusWidget()) +
                                 " and the button did not act");
            else if (out.Shown.trimmed() != reference.Shown.trimmed())
                faults.push_back(said + "the box shows \"" + out.Shown.toStdString() + "\", after Tab \"" +
                                 reference.Shown.toStdString() + "\"");
        }
        restore();
    }
    if (tally) tally->Buttons += static_cast<int>(buttonsTried.size());
    if (alive && startFocus && startFocus->isVisible() && startFocus->isEnabled()) {
        QApplication::setActiveWindow(window);
        startFocus->setFocus(Qt::OtherFocusReason);
        Settle();
    }
    return faults;
}

// The letters an Alt+letter reaches a control of the window by, shown or not.
inline std::set<QChar> BoundLetters(QWidget* window) {
    std::set<QChar> bound;
    EachCaption(
        window, [](const QWidget*) { return true; }, [](const QLabel*) { return true; },
        [&](const QString& text) {
            if (const QChar letter = AccessLetter(text); !letter.isNull()) bound.insert(letter);
        });
    return bound;
}

// An Alt+letter no control has, pressed in each box the clerk types into, changes nothing there and
// leaves the focus where it was.
inline std::vector<std::string> UnboundAltFaults(QWidget* window) {
    std::vector<std::string> faults;
    const std::set<QChar> bound = BoundLetters(window);
    QChar free;
    for (char c = 'A'; c <= 'Z' && free.isNull(); ++c)
        if (!bound.count(QChar(c))) free = QChar(c);
    if (free.isNull()) return faults;
    QWidget* const startFocus = window->focusWidget();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!TypedBox(w, window)) continue;
        QApplication::setActiveWindow(window);
        w->setFocus(Qt::TabFocusReason);
        Settle();
        auto* line = qobject_cast<QLineEdit*>(w);
        auto* spin = qobject_cast<QAbstractSpinBox*>(w);
        const QString before = line ? line->text() : spin->text();
        QTest::keyClick(w, static_cast<Qt::Key>(free.unicode()), Qt::AltModifier);
        Settle();
        const QString after = line ? line->text() : spin->text();
        if (after != before)
            faults.push_back("Alt+" + QString(free).toStdString() + ", no control's letter, typed into " +
                             Describe(w) + ": \"" + after.toStdString() + "\"");
        else if (QApplication::focusWidget() != w)
            faults.push_back("Alt+" + QString(free).toStdString() +
                             ", no control's letter, moved the focus from " + Describe(w) + " to " +
                             Describe(QApplication::focusWidget()));
    }
    if (startFocus && startFocus->isVisible()) startFocus->setFocus(Qt::OtherFocusReason);
    return faults;
}

// The window's faults under both rules; the typed-value rule's tally goes to the log.
inline std::vector<std::string> TypedEntryFaults(QWidget* window, const std::string& where) {
    std::vector<std::string> faults;
    for (auto& fault : UnboundAltFaults(window))
        faults.push_back(std::move(fault));
    TypedValueTally tally;
    for (auto& fault : TypedValueFaults(window, &tally))
        faults.push_back(std::move(fault));
    std::cout << "[typed value] " << where << ": " << tally.Boxes << " boxes, " << tally.Buttons
              << " buttons\n";
    return faults;
}

} // namespace screen_walker
