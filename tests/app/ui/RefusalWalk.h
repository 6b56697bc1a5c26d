#pragma once
// The walkers' rule for a value a box refuses, tried on a real display under a window manager, where a
// message is a window of its own that takes the keys and gives them back: typed into a box whose leaving
// is checked, the value keeps every way of ending the entry from acting (Tab, Enter, F2, Enter reaching
// the default button, each button's access key, a click on each button), nothing is written, the window
// stays and the box keeps the focus.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ScreenChecks.h"
#include "WriteHook.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/QtTestSupport.h"
#include "platform/qt/QtPrompter.h"

namespace screen_walker {

// The scripted prompter of the walks, which shows its boxes on the screen instead while `Screen` is set.
class ScreenWhenAsked : public platform::ScriptedPrompter {
  public:
    platform::QtPrompter* Screen = nullptr;

    void Tell(const std::string& title, const std::string& text, platform::Icon icon) override {
        if (Screen)
            Screen->Tell(title, text, icon);
        else
            ScriptedPrompter::Tell(title, text, icon);
    }
    platform::Answer Ask(const std::string& title, const std::string& text, platform::Icon icon,
                         platform::Buttons buttons, platform::Answer defaultButton) override {
        return Screen ? Screen->Ask(title, text, icon, buttons, defaultButton)
                      : ScriptedPrompter::Ask(title, text, icon, buttons, defaultButton);
    }
    std::optional<std::string> Input(const std::string& title, const std::string& prompt,
                                     const std::string& defaultText) override {
        return Screen ? Screen->Input(title, prompt, defaultText)
                      : ScriptedPrompter::Input(title, prompt, defaultText);
    }
};

// Answers each box the prompter shows with Enter (its default button, as the scripted prompter answers)
// once the window manager has given it the keys, as a clerk answers; a box never given them is answered
// all the same after a while. Any other window that opens over the walk is closed and named.
class MessageAnswerer {
  public:
    explicit MessageAnswerer(std::set<QWidget*> open) : open_(std::move(open)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
        poll_.start(10);
    }
    std::vector<std::string> Strays;
    int Answered() const { return answered_; }

  private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || open_.count(modal)) return;
        if (modal != waiting_) {
            waiting_ = modal;
            polls_ = 0;
        }
        const bool prompter = qobject_cast<QMessageBox*>(modal) || qobject_cast<QInputDialog*>(modal);
        if (QApplication::activeWindow() != modal && ++polls_ < 300) return;
        waiting_ = nullptr;
        ++answered_;
        if (prompter) {
            QTest::keyClick(modal, Qt::Key_Return);
            return;
        }
        Strays.push_back(Describe(modal));
        modal->close();
    }

    std::set<QWidget*> open_;
    QPointer<QWidget> waiting_;
    int polls_ = 0;
    int answered_ = 0;
    QTimer poll_;
};

// How much the walk tried.
struct RefusalTally {
    int Boxes = 0;                     // boxes given a value they refuse, and each way tried on them
    std::map<std::string, int> Ways;   // the ways of ending the entry, by kind, tried on those boxes
    std::vector<std::string> Untested; // boxes with a check that took every value tried
};

// A box whose leaving is checked by its screen: an entry box with a check (only entry boxes have one).
inline bool CheckedBox(const QWidget* w) {
    const auto* entry = qobject_cast<const common::ui::EntryBox*>(w);
    return entry && entry->HasCheck();
}

// Values a box of each kind is likely to refuse, the likeliest first.
inline std::vector<QString> RefusalCandidates(const QWidget* box) {
    using Kind = common::ui::EntryBox::Kind;
    const auto* entry = qobject_cast<const common::ui::EntryBox*>(box);
    const std::vector<QString> dates = {"99/99/9999", "abc", "31/02/2007", "1/1/1800"};
    const std::vector<QString> amounts = {"abc", "-1", "99999999", "0"};
    const std::vector<QString> others = {"", QString(120, QChar('9')), "-1", "0"};
    std::vector<QString> all;
    const bool amount = entry && entry->EntryKind() == Kind::Amount;
    for (const auto* list : {amount ? &amounts : &dates, amount ? &dates : &amounts, &others})
        for (const QString& value : *list)
            if (std::find(all.begin(), all.end(), value) == all.end()) all.push_back(value);
    return all;
}

// The window's keys, as the window manager gives them, waited for.
inline void ActivateWindow(QWidget* window) {
    if (QApplication::activeWindow() == window) return;
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window, 10000))
        ADD_FAILURE() << Describe(window) << " never had the keys";
}

// Types `value` into the box afresh, the focus come in by Tab.
inline void TypeAfresh(QWidget* window, QLineEdit* box, const QString& value) {
    ActivateWindow(window);
    box->setFocus(Qt::TabFocusReason);
    Settle();
    box->clear();
    QTest::keyClicks(box, value);
}

// Leaves the box where it stands, told of no control: whether its check took the value.
inline bool TakenWhereItStands(QLineEdit* box) {
    if (auto* entry = qobject_cast<common::ui::EntryBox*>(box))
        return entry->Leave() == common::ui::EntryBox::Leaving::Taken;
    return common::ui::LeaveBoxFor(box, nullptr);
}

// The boxes of the window the clerk types into whose leaving is checked.
inline std::vector<QPointer<QLineEdit>> CheckedBoxes(QWidget* window) {
    std::vector<QPointer<QLineEdit>> boxes;
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        if (!box->isReadOnly() && box->isVisible() && box->isEnabled() && box->window() == window &&
            (box->focusPolicy() & Qt::TabFocus) && CheckedBox(box))
            boxes.emplace_back(box);
    return boxes;
}

// The buttons of the window a way of ending the entry may press: shown, enabled, not one that leaves
// without reading the boxes (Cancel, Back, Help, Close), not a date's calendar button and not one that
// stays down (a card's label, a toggle).
inline std::vector<QAbstractButton*> ActingButtons(QWidget* window) {
    std::vector<QAbstractButton*> found;
    for (auto* b : window->findChildren<QAbstractButton*>())
        if ((qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) && b->isVisible() &&
            b->isEnabled() && b->window() == window && !b->isCheckable() && !LeavingButton(b) &&
            !common::ui::IsCalendarButton(b))
            found.push_back(b);
    return found;
}

// Walks the checked boxes of the window not in `walked` (added to it); the faults found. While a way is
// tried the messages show on `screen` (null: they stay scripted).
inline std::vector<std::string> RefusalFaults(QWidget* window, ScreenWhenAsked& prompter, RefusalTally& tally,
                                              std::set<QWidget*>& walked, platform::QtPrompter* screen) {
    std::vector<std::string> faults;
    const QPointer<QWidget> alive = window;
    QWidget* const startFocus = window->focusWidget();
    for (const QPointer<QLineEdit>& box : CheckedBoxes(window)) {
        if (!alive || !alive->isVisible()) break;
        if (!box || !box->isVisible() || walked.count(box)) continue;
        walked.insert(box);
        const QString kept = box->text();
        // A value the box refuses, told of no control; the messages answered by the script's defaults.
        std::optional<QString> refused;
        std::set<QString> tried;
        for (const QString& candidate : RefusalCandidates(box)) {
            TypeAfresh(window, box, candidate);
            const QString typed = box->text();
            if (!tried.insert(typed).second) continue;
            if (!TakenWhereItStands(box)) {
                refused = typed;
                break;
            }
            if (!alive || !box) break;
        }
        if (!alive || !box) break;
        const std::string where = Describe(box);
        if (!refused) {
            tally.Untested.push_back(window->objectName().toStdString() + " " + where);
            box->setText(kept);
            (void)TakenWhereItStands(box);
            continue;
        }
        ++tally.Boxes;

        struct Way {
            std::string Kind, Name;
            std::function<void()> Do;
        };
        std::vector<Way> ways = {
            {"Tab", "Tab", [&] { QTest::keyClick(box, Qt::Key_Tab); }},
            {"Enter", "Enter", [&] { QTest::keyClick(box, Qt::Key_Return); }},
            {"F2", "F2", [&] { QTest::keyClick(box, Qt::Key_F2); }},
        };
        for (QAbstractButton* b : ActingButtons(window)) {
            const QPointer<QAbstractButton> target = b;
            if (auto* push = qobject_cast<QPushButton*>(b); push && push->isDefault())
                // The key as it reaches the window from a control that passes it on.
                ways.push_back(
                    {"Enter on the default button", "Enter on the default button " + Describe(b), [&] {
                         if (box && box->parentWidget()) QTest::keyClick(box->parentWidget(), Qt::Key_Return);
                     }});
            if (const QChar letter = AccessLetter(b->text()); !letter.isNull() && letter.isLetterOrNumber())
                ways.push_back(
                    {"access key", "Alt+" + QString(letter).toStdString() + " (" + Describe(b) + ")",
                     [&, letter] {
                         QTest::keyClick(box, static_cast<Qt::Key>(letter.unicode()), Qt::AltModifier);
                     }});
            ways.push_back({"click", "a click on " + Describe(b), [target] {
                                if (target) QTest::mouseClick(target, Qt::LeftButton);
                            }});
        }

        for (const Way& way : ways) {
            if (!alive || !alive->isVisible() || !box || !box->isVisible()) break;
            TypeAfresh(window, box, *refused);
            std::vector<QAbstractButton*> buttons = ActingButtons(window);
            std::vector<std::unique_ptr<PressMark>> marks;
            for (QAbstractButton* b : buttons)
                marks.push_back(std::make_unique<PressMark>(b));
            std::vector<std::filesystem::path> written;
            platform::SetWriteHook([&](const std::filesystem::path& p) { written.push_back(p); });
            std::set<QWidget*> open;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) open.insert(w);
            MessageAnswerer answerer(open);
            // The clerk stays in the box, or goes where its check sends him (a box the value needs first).
            const auto sentBack = [&]() -> QWidget* {
                const auto* entry = qobject_cast<const common::ui::EntryBox*>(box.data());
                return entry && entry->SentAfterRefusal() ? entry->SentAfterRefusal()
                                                          : static_cast<QWidget*>(box.data());
            };
            prompter.Screen = screen;
            way.Do();
            Settle();
            // The message closed, the window manager gives the keys back to the window and its box.
            const bool settled = QTest::qWaitFor(
                [&] {
                    if (!alive || !box) return true;
                    // A button that acted is the fault: where the focus goes from there is no matter.
                    for (const auto& mark : marks)
                        if (mark->Pressed()) return true;
                    if (QWidget* modal = QApplication::activeModalWidget(); modal && !open.count(modal))
                        return false;
                    // With no message the keys stay in the window; one handed back by the window manager
                    // a moment ago (after the box before) may still be on its way.
                    if (answerer.Answered() == 0)
                        return QApplication::activeWindow() == window && QApplication::focusWidget();
                    return QApplication::activeWindow() == window && QApplication::focusWidget() == sentBack();
                },
                // A loaded machine's window manager may take seconds to give the keys back; the wait
                // ends as soon as it has.
                20000);
            prompter.Screen = nullptr;
            platform::SetWriteHook({});
            const std::string said = "refused value: " + where + " typed \"" + refused->toStdString() +
                                     "\" then " + way.Name + ": ";
            QWidget* focus = QApplication::focusWidget();
            // Tab on to the box's own calendar button stays with the date.
            if (way.Kind == "Tab" && common::ui::IsCalendarButton(focus)) continue;
            ++tally.Ways[way.Kind];
            if (!alive || !alive->isVisible()) {
                faults.push_back(said + "the window closed");
                break;
            }
            bool acted = false;
            for (std::size_t i = 0; i < buttons.size(); ++i)
                if (marks[i]->Pressed()) {
                    faults.push_back(said + Describe(buttons[i]) + " acted");
                    acted = true;
                }
            for (const auto& p : written)
                faults.push_back(said + "wrote " + p.filename().string());
            for (const auto& stray : answerer.Strays)
                faults.push_back(said + stray + " opened");
            if (!settled && !acted)
                faults.push_back(said + "the keys never came back to " + Describe(sentBack()) +
                                 (QApplication::activeModalWidget() ? " from a message still open" : ""));
            // Where a button acted, where the focus ends up follows from that.
            else if (!acted && box && focus != sentBack())
                faults.push_back(said + "the focus went to " + Describe(focus));
        }
        // The value the window had, taken back.
        if (alive && box) {
            box->setText(kept);
            (void)TakenWhereItStands(box);
            box->setText(kept);
        }
    }
    if (alive && startFocus && startFocus->isVisible() && startFocus->isEnabled())
        startFocus->setFocus(Qt::OtherFocusReason);
    return faults;
}

// Refusal faults known on screens being mended elsewhere: the walk's name for the window, the box and the
// start of the way. Each is taken off as its mend lands; one found no longer failing is news.
struct KnownRefusalFault {
    const char* Window;
    const char* Box;
    const char* Way;
};
inline const std::vector<KnownRefusalFault>& KnownRefusalFaults() {
    static const std::vector<KnownRefusalFault> known = {};
    return known;
}

// The window's refusal faults less the known ones, and the known ones that no longer fail.
inline std::vector<std::string> NewRefusalFaults(const std::string& where,
                                                 const std::vector<std::string>& found) {
    std::vector<std::string> news;
    std::vector<bool> seen(KnownRefusalFaults().size(), false);
    for (const std::string& fault : found) {
        bool known = false;
        for (std::size_t k = 0; k < KnownRefusalFaults().size(); ++k) {
            const auto& entry = KnownRefusalFaults()[k];
            if (where == entry.Window &&
                fault.find(std::string(" ") + entry.Box + " typed ") != std::string::npos &&
                fault.find(std::string("\" then ") + entry.Way) != std::string::npos)
                known = seen[k] = true;
        }
        if (!known) news.push_back(fault);
    }
    for (std::size_t k = 0; k < KnownRefusalFaults().size(); ++k)
        if (where == KnownRefusalFaults()[k].Window && !seen[k])
            news.push_back(std::string("the known refusal fault of ") + KnownRefusalFaults()[k].Box +
                           " by \"" + KnownRefusalFaults()[k].Way +
                           "\" no longer fails here: take it off the list");
    return news;
}

} // namespace screen_walker
