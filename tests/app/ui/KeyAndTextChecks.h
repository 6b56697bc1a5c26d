#pragma once
// The checks the screen walkers make on a window's keys and texts: a button's press caught without
// running it, texts cut short, the window on the screen, the focus shown and access letters used twice.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "SafeDefaults.h"
#include "common/ui/AccessLetters.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/RenderedText.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/Prompter.h"

namespace screen_walker {

// Makes a button's press leave only a mark: its signals are held and it is made checkable for the
// while, so pressing it ticks it and runs nothing. A button that stands checked in an exclusive group (a
// card label) is taken out of the group for the while: the group would keep it checked, pressed or not.
class PressMark {
  public:
    explicit PressMark(QAbstractButton* button)
        : button_(button), checkable_(button->isCheckable()), checked_(button->isChecked()),
          blocked_(button->signalsBlocked()), autoExclusive_(button->autoExclusive()),
          group_(button->group()), id_(group_ ? group_->id(button) : -1) {
        button->blockSignals(true);
        if (group_) group_->removeButton(button);
        button->setAutoExclusive(false);
        button->setCheckable(true);
        button->setChecked(false);
    }
    ~PressMark() {
        if (!button_) return; // gone with its window
        button_->setChecked(checked_);
        button_->setCheckable(checkable_);
        button_->setAutoExclusive(autoExclusive_);
        if (group_) group_->addButton(button_, id_);
        button_->blockSignals(blocked_);
    }
    PressMark(const PressMark&) = delete;
    PressMark& operator=(const PressMark&) = delete;
    bool Pressed() const { return button_ && button_->isChecked(); }

  private:
    QPointer<QAbstractButton> button_;
    bool checkable_, checked_, blocked_, autoExclusive_;
    QPointer<QButtonGroup> group_;
    int id_;
};

inline int WidestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The texts the screen shows cut short: labels, buttons, option and check boxes, frame titles, grid
// headings and cells, and the window title.
inline std::vector<std::string> ClippedTexts(QWidget* screen) {
    std::vector<std::string> clipped;
    auto note = [&](const QWidget* w, const QString& text) {
        clipped.push_back(w->metaObject()->className() + std::string(" ") + w->objectName().toStdString() +
                          " \"" + text.toStdString() + "\"");
    };
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty() || Qt::mightBeRichText(text) || label->pixmap().isNull() == false) continue;
            const bool cut = label->wordWrap() ? label->heightForWidth(label->contentsRect().width()) >
                                                     label->contentsRect().height() + 1
                                               : label->minimumSizeHint().width() > label->width() ||
                                                     label->minimumSizeHint().height() > label->height() + 1;
            if (cut) note(label, text);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* box = static_cast<QAbstractButton*>(w);
            if (!box->text().isEmpty() && box->sizeHint().width() > box->width()) note(box, box->text());
        } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
            auto* button = static_cast<QAbstractButton*>(w);
            const QString text = ShownText(button->text());
            if (text.isEmpty()) continue;
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            if (WidestLine(button->fontMetrics(), text) + icon + 6 > button->width()) note(button, text);
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            const QString title = ShownText(frame->title());
            if (!title.isEmpty() && frame->fontMetrics().horizontalAdvance(title) + 16 > frame->width())
                note(frame, title);
        } else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            const auto* header = grid->horizontalHeader();
            QFont bold = header->font(); // the current column's heading is drawn bold where highlighted
            bold.setBold(header->highlightSections());
            const QFontMetrics headerFont(bold);
            const bool headingsWrap = header->defaultAlignment() & Qt::TextWordWrap;
            for (int c = 0; c < grid->columnCount(); ++c) {
                if (grid->isColumnHidden(c)) continue;
                if (const auto* heading = grid->horizontalHeaderItem(c); heading && header->isVisible()) {
                    const QString text = heading->text();
                    const int lines = static_cast<int>(text.count('\n')) + 1;
                    // Wrapping headings break at their blanks: each word must fit and the lines the row.
                    const QRect wrapped = headerFont.boundingRect(
                        QRect(0, 0, header->sectionSize(c) - 4, 100000), Qt::TextWordWrap, text);
                    if (headingsWrap ? wrapped.width() > header->sectionSize(c) - 4 ||
                                           wrapped.height() > header->height()
                                     : WidestLine(headerFont, text) + 4 > header->sectionSize(c) ||
                                           lines * headerFont.lineSpacing() > header->height())
                        note(grid, text);
                }
                for (int r = 0; r < grid->rowCount(); ++r) {
                    const auto* cell = grid->item(r, c);
                    if (!cell || cell->text().isEmpty()) continue;
                    // A cell drawn in a font of its own is measured in it.
                    const QFontMetrics cellFont =
                        cell->data(Qt::FontRole).isValid() ? QFontMetrics(cell->font()) : grid->fontMetrics();
                    // A grid that wraps its cells breaks a text at its blanks: each word must fit the
                    // column and the wrapped lines the row.
                    const QRect wrapped = cellFont.boundingRect(QRect(0, 0, grid->columnWidth(c) - 4, 100000),
                                                                Qt::TextWordWrap, cell->text());
                    if (grid->wordWrap() ? wrapped.width() > grid->columnWidth(c) - 4 ||
                                               wrapped.height() > grid->rowHeight(r)
                                         : WidestLine(cellFont, cell->text()) + 4 > grid->columnWidth(c))
                        note(grid, cell->text());
                }
            }
        }
    }
    const int screenWidth = screen->screen() ? screen->screen()->availableGeometry().width() - 20 : 100000;
    if (common::ui::TitleWidth(screen) > screen->width() && screen->width() < screenWidth)
        note(screen, screen->windowTitle());
    return clipped;
}

// A button shows that it has the focus: drawn with it, it differs from drawn without it.
inline bool FocusShows(QAbstractButton* button, QWidget* elsewhere) {
    button->setFocus(Qt::TabFocusReason);
    const QImage focused = button->grab().toImage();
    elsewhere->setFocus(Qt::TabFocusReason);
    const QImage unfocused = button->grab().toImage();
    return focused != unfocused;
}

// Where the window lies outside the screen's available area, or empty when it is wholly on it.
inline std::string OffScreen(const QWidget* window) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (available.contains(frame)) return {};
    return "off the screen: " + std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " +
           std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + " on " +
           std::to_string(available.width()) + "x" + std::to_string(available.height());
}

// A button that goes back or away: Back, Cancel, Help or Close.
inline bool LeavingButton(const QWidget* w) {
    if (!qobject_cast<const QPushButton*>(w) && !qobject_cast<const QToolButton*>(w)) return false;
    const auto* button = static_cast<const QAbstractButton*>(w);
    // A button showing a picture alone goes by its name.
    const QString text =
        button->text().isEmpty() ? button->accessibleName() : ShownText(button->text()).simplified();
    static const QRegularExpression back(R"(\bBack\b)", QRegularExpression::CaseInsensitiveOption);
    return text.startsWith('<') || back.match(text).hasMatch() ||
           text.compare("Cancel", Qt::CaseInsensitive) == 0 ||
           text.compare("Help", Qt::CaseInsensitive) == 0 || text.compare("Close", Qt::CaseInsensitive) == 0;
}

inline std::string Describe(const QWidget* w) {
    if (!w) return "nothing";
    std::string d = w->metaObject()->className() + std::string(" ") + w->objectName().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        d += " \"" + ShownText(button->text()).toStdString() + "\"";
    return d;
}

// The focus as the window opened: on the control named, else anywhere but a leaving button.
inline std::string FocusFault(QWidget* window, const QString& expected) {
    QWidget* focused = window->focusWidget();
    if (!focused || focused == window || !focused->isVisible()) return "no control has the focus";
    // A card control gives its focus to its card row.
    const bool named = focused->objectName() == expected ||
                       (focused->parentWidget() && focused->parentWidget()->objectName() == expected &&
                        focused->parentWidget()->focusProxy() == focused);
    if (!expected.isEmpty() && !named)
        return "focus on " + Describe(focused) + ", not " + expected.toStdString();
    if (expected.isEmpty() && LeavingButton(focused)) return "focus on " + Describe(focused);
    return {};
}

// The control with the focus is drawn differently from the same control without it: the focus shows
// before any key is pressed.
inline bool FocusShownOnOpen(QWidget* window) {
    QWidget* focused = window->focusWidget();
    if (!focused) return false;
    const QImage with = focused->grab().toImage();
    focused->clearFocus();
    const QImage without = focused->grab().toImage();
    focused->setFocus(Qt::OtherFocusReason);
    return with != without;
}

// The control the window's keys stand on: the window's focus, else the application's where it lies in the
// window.
inline QWidget* KeysAt(QWidget* window) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == window) return focus;
    return window->focusWidget();
}

// The options that stand for one Tab stop with the given one: its exclusive group.
inline QList<QAbstractButton*> OptionSiblings(QRadioButton* option) {
    if (QButtonGroup* group = option->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{};
    QList<QAbstractButton*> options;
    if (!option->autoExclusive() || !option->parentWidget()) return {option};
    for (auto* other : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (other->autoExclusive() && !other->group()) options.append(other);
    return options;
}

// A control the clerk reaches by Tab: shown, enabled, taking Tab, of this window, and not a part of a
// grid or list (its cells are reached by its own keys) or of another control (a list's line).
inline bool TabStop(const QWidget* w, const QWidget* window) {
    if (w->window() != window || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    if (w->focusProxy()) return false;
    for (const QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(up) || qobject_cast<const QComboBox*>(up) ||
            qobject_cast<const QAbstractSpinBox*>(up) || !up->isEnabled())
            return false;
    return true;
}

// A box that shows a figure only: the clerk cannot type in it, so Tab must pass it by.
inline bool ReadOnlyBox(const QWidget* w) {
    if (const auto* line = qobject_cast<const QLineEdit*>(w)) return line->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return spin->isReadOnly();
    return false;
}

// A list that drops down by itself as the keys reach it is closed again, as the clerk's Escape closes it.
inline void CloseDroppedList() {
    for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i) {
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        Settle();
    }
}

// Tab from the opening focus visits every control once and comes back to it: no control keeps Tab (a
// grid gives it on), none is passed by, no read-only box stops it, and the focus never leaves the window.
// The focus is put back where it was.
inline std::vector<std::string> TabFaults(QWidget* window) {
    std::vector<std::string> faults;
    QPointer<QWidget> start = KeysAt(window);
    if (!start || start == window) return faults;
    const QPointer<QWidget> opened = start;
    // On an option not chosen of a set with one chosen, the set's stop is the option chosen: the round
    // starts there.
    if (auto* option = qobject_cast<QRadioButton*>(start.data()); option && !option->isChecked())
        for (QAbstractButton* sibling : OptionSiblings(option))
            if (sibling->isChecked() && sibling->isEnabled() && sibling->isVisible()) {
                sibling->setFocus(Qt::OtherFocusReason);
                start = sibling;
            }
    std::vector<QWidget*> visited{start};
    QWidget* at = start;
    int stops = 0;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (TabStop(w, window)) ++stops;
    const QPointer<QWidget> alive = window;
    bool round = false;
    for (int step = 0; step <= stops + 2; ++step) {
        QTest::keyClick(at, Qt::Key_Tab);
        Settle();
        // A page whose links the keys reach takes Tab from link to link, then passes it on after the
        // last: each press must move to another link.
        if (auto* page = qobject_cast<QTextBrowser*>(at);
            page && (page->textInteractionFlags() & Qt::LinksAccessibleByKeyboard)) {
            QTextCursor link;
            for (int press = 0; press < 100 && KeysAt(window) == at && page->textCursor() != link; ++press) {
                link = page->textCursor();
                QTest::keyClick(at, Qt::Key_Tab);
                Settle();
            }
        }
        CloseDroppedList();
        if (!alive || !window->isVisible()) {
            faults.push_back("Tab at " + Describe(at) + " closed the window");
            return faults;
        }
        QWidget* now = KeysAt(window);
        if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != window) {
            faults.push_back("Tab at " + Describe(at) + " opened " +
                             Describe(QApplication::activeModalWidget()));
            return faults;
        }
        if (!now || now == window) {
            faults.push_back("Tab at " + Describe(at) + " left no control with the focus");
            break;
        }
        if (now == at) {
            // The one control of a window (a card of instructions and Cancel): Tab has gone round.
            if (now == start && stops == 1) {
                round = true;
                break;
            }
            faults.push_back("Tab at " + Describe(at) + " stays there");
            break;
        }
        // A set of options is one stop: reaching the option chosen in the set the walk started in closes
        // the round.
        const bool startSet =
            now == start || (qobject_cast<QRadioButton*>(start.data()) && qobject_cast<QRadioButton*>(now) &&
                             OptionSiblings(static_cast<QRadioButton*>(start.data()))
                                 .contains(static_cast<QAbstractButton*>(static_cast<QRadioButton*>(now))));
        if (startSet) {
            round = true;
            break;
        }
        if (std::find(visited.begin(), visited.end(), now) != visited.end()) {
            faults.push_back("Tab from " + Describe(at) + " goes back to " + Describe(now) +
                             ", round and round without coming back to " + Describe(start));
            break;
        }
        if (ReadOnlyBox(now)) faults.push_back("Tab stops on the read-only box " + Describe(now));
        visited.push_back(now);
        at = now;
    }
    if (faults.empty() && !round) faults.push_back("Tab never comes back to " + Describe(start));
    if (round)
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!TabStop(w, window) || ReadOnlyBox(w) ||
                std::find(visited.begin(), visited.end(), w) != visited.end())
                continue;
            if (auto* option = qobject_cast<QRadioButton*>(w)) {
                const auto group = OptionSiblings(option);
                if (std::any_of(group.begin(), group.end(), [&](QAbstractButton* b) {
                        return std::find(visited.begin(), visited.end(), b) != visited.end();
                    }))
                    continue;
            }
            faults.push_back("Tab never reaches " + Describe(w));
        }
    if (alive && opened) opened->setFocus(Qt::OtherFocusReason);
    return faults;
}

// The window's controls of a kind, each held by a guarded pointer: a key may rebuild part of the window.
template <class Control> std::vector<QPointer<Control>> Guarded(QWidget* window) {
    std::vector<QPointer<Control>> held;
    for (Control* c : window->findChildren<Control*>())
        held.emplace_back(c);
    return held;
}

// Down (Up on the last entry) on a closed drop-down list changes the choice only: the focus stays on the
// list for the clerk to go on choosing. The choice is put back.
inline std::vector<std::string> ArrowFaults(QWidget* window) {
    std::vector<std::string> faults;
    const QPointer<QWidget> alive = window;
    const QPointer<QWidget> start = KeysAt(window);
    // A step may rebuild part of the window (a view redrawn for the month chosen): a list that went is
    // passed by.
    for (const QPointer<QComboBox>& list : Guarded<QComboBox>(window)) {
        if (!list || !TabStop(list, window) || list->count() < 2 || list->isEditable()) continue;
        list->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != list) continue;
        const int was = list->currentIndex();
        const bool last = was == list->count() - 1;
        const std::string name = Describe(list);
        QTest::keyClick(list, last ? Qt::Key_Up : Qt::Key_Down);
        Settle(); // what the step set off settles before the next key
        CloseDroppedList();
        if (alive && window->isVisible() && !list) continue; // the list itself was rebuilt
        // An arrow the screen gives a move of its own (to the box above or below) leaves the choice as it
        // was: only a changed choice must keep the focus.
        const bool changed = list && list->currentIndex() != was;
        if (!alive || !window->isVisible()) {
            faults.push_back("an arrow on the closed list " + name + " closed the window");
            return faults;
        }
        if (QWidget* now = KeysAt(window); changed && now != list && list->isVisible())
            faults.push_back("an arrow on the closed list " + name + " moved the focus to " + Describe(now));
        list->setCurrentIndex(was);
    }
    if (alive && start) start->setFocus(Qt::OtherFocusReason);
    return faults;
}

// A box where Enter moves on or presses the window's button; grids, lists and drawn views keep it.
inline bool TakesEnterAsABox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w);
}

// What one key did: the buttons it pressed (each press caught, nothing run), whether the window went,
// and a window it opened all the same.
struct KeyOutcome {
    std::vector<QAbstractButton*> Pressed;
    bool WindowGone = false;
    std::string Opened; // the window the key opened, described; empty when none
};

// Presses `key` at `at` with every button of the window marked, so that a press runs nothing. A modal
// window the key opens anyway (a box acting by itself) is told and closed, so the walk goes on.
inline KeyOutcome PressMarked(QWidget* window, QWidget* at, Qt::Key key) {
    std::vector<QPointer<QAbstractButton>> buttons;
    std::vector<std::unique_ptr<PressMark>> marks;
    for (auto* b : window->findChildren<QAbstractButton*>())
        if ((qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) && b->isVisible() &&
            b->window() == window) {
            buttons.emplace_back(b);
            marks.push_back(std::make_unique<PressMark>(b));
        }
    QWidgetList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown.append(w);
    KeyOutcome out;
    QTimer guard;
    guard.setInterval(5);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == window || shown.contains(modal)) return;
        if (out.Opened.empty()) out.Opened = Describe(modal);
        modal->close();
    });
    guard.start();
    const QPointer<QWidget> alive = window;
    QTest::keyClick(at, key);
    Settle(); // what the key set off settles before it is judged
    guard.stop();
    CloseDroppedList();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] && marks[i]->Pressed()) out.Pressed.push_back(buttons[i]);
    out.WindowGone = !alive;
    // A window the key opened without a loop of its own is told and closed too: the checks after this one
    // start from the window as it stood.
    std::vector<QPointer<QWidget>> opened;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !shown.contains(w) &&
            (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) {
            if (out.Opened.empty()) out.Opened = Describe(w);
            opened.emplace_back(w);
        }
    for (const QPointer<QWidget>& w : opened)
        if (w) w->close();
    if (!opened.empty())
        Settle();
    return out;
}

// "Enter at X pressed A and B" where a key pressed more than one button; empty otherwise.
inline std::string MoreThanOnePressed(const char* key, const std::string& at, const KeyOutcome& out) {
    if (out.Pressed.size() < 2) return {};
    std::string all;
    for (const QAbstractButton* b : out.Pressed)
        all += (all.empty() ? "" : " and ") + Describe(b);
    return std::string(key) + " at " + at + " pressed " + all;
}

// Enter at one control, by the program's rule: at a push button it presses that button alone; at a box
// it moves on or presses the window's default, never a leaving button, and never does nothing; it opens
// nothing and closes nothing of itself. A box whose Enter is the window's whole answer (a password
// checked) says what came of it through `told`, where given, and has not done nothing.
inline std::vector<std::string> EnterFaultsAt(QWidget* window, QWidget* at,
                                              const platform::ScriptedPrompter* told = nullptr) {
    std::vector<std::string> faults;
    // What `at` is, read before the key, which may rebuild it.
    const std::string where = Describe(at);
    const bool button = qobject_cast<QPushButton*>(at), box = TakesEnterAsABox(at);
    const std::size_t messages = told ? told->History().size() : 0;
    const KeyOutcome out = PressMarked(window, at, Qt::Key_Return);
    const bool said = told && told->History().size() > messages;
    if (auto many = MoreThanOnePressed("Enter", where, out); !many.empty()) faults.push_back(many);
    // A grid or list opening its row's dialog is Enter's own work there.
    if (!out.Opened.empty() && (button || box)) faults.push_back("Enter at " + where + " opened " + out.Opened);
    if (out.WindowGone) {
        faults.push_back("Enter at " + where + " closed the window");
        return faults;
    }
    QAbstractButton* pressed = out.Pressed.empty() ? nullptr : out.Pressed.back();
    QWidget* now = KeysAt(window);
    if (button) {
        if (std::find(out.Pressed.begin(), out.Pressed.end(), at) == out.Pressed.end())
            faults.push_back("Enter on " + where + " pressed " + Describe(pressed));
    } else if (pressed && LeavingButton(pressed)) {
        faults.push_back("Enter at " + where + " pressed " + Describe(pressed));
    } else if (!pressed && now != at && LeavingButton(now)) {
        faults.push_back("Enter at " + where + " moved the focus to " + Describe(now));
    } else if (!pressed && now == at && box && !said) {
        faults.push_back("Enter at " + where + " did nothing");
    }
    return faults;
}

// Enter at every control the Tab chain reaches in the window as it stands (on the card shown), one by
// one, the focus put back after each. A grid, list or drawn view takes Enter as its own (a payrun grid
// opens its cell's dialog): it is tried only where `opening` says the window has just opened on it. A set
// of options is tried at its option chosen, where Tab stops: Enter elsewhere in it would choose. Given
// `within`, only the controls in it are tried (a card, the rest of the window tried already).
inline std::vector<std::string> EnterFaults(QWidget* window, bool opening, const QWidget* within = nullptr,
                                            const platform::ScriptedPrompter* told = nullptr) {
    std::vector<std::string> faults;
    const QPointer<QWidget> alive = window;
    QPointer<QWidget> start = KeysAt(window);
    if (start && (start == window || !start->isVisible())) start = nullptr;
    auto tried = [&](const QWidget* w) { return !within || within->isAncestorOf(w); };
    std::vector<QPointer<QWidget>> stops;
    if (start && tried(start) && (opening || TakesEnterAsABox(start))) stops.emplace_back(start);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w == start || !tried(w) || !TabStop(w, window) || ReadOnlyBox(w) || !TakesEnterAsABox(w))
            continue;
        if (auto* option = qobject_cast<QRadioButton*>(w); option && !option->isChecked()) continue;
        stops.emplace_back(w);
    }
    for (const QPointer<QWidget>& stop : stops) {
        if (!alive || !window->isVisible()) break;
        if (!stop || !stop->isVisible() || !stop->isEnabled()) continue;
        if (stop != start) {
            stop->setFocus(Qt::TabFocusReason);
            Settle();
            CloseDroppedList();
            if (!alive || KeysAt(window) != stop) continue; // it hands the keys on: tried where they go
        }
        for (auto& fault : EnterFaultsAt(window, stop, told))
            faults.push_back(std::move(fault));
        if (alive && start) start->setFocus(Qt::OtherFocusReason);
    }
    return faults;
}

// Enter's check on the window as it opened, then on each other card of a window with cards, named by
// its label (the controls beside the cards were tried with the first); the card shown and the focus are
// put back.
inline std::vector<std::string> EnterFaultsOnEveryCard(QWidget* window,
                                                       const platform::ScriptedPrompter* told = nullptr) {
    std::vector<std::string> faults = EnterFaults(window, true, nullptr, told);
    const QPointer<QWidget> alive = window;
    const QPointer<QWidget> opened = KeysAt(window);
    for (const QPointer<QTabWidget>& cards : Guarded<QTabWidget>(window)) {
        if (!alive || !window->isVisible() || !cards || cards->window() != window || !cards->isVisible())
            continue;
        const int shown = cards->currentIndex();
        for (int card = 0; cards && card < cards->count(); ++card) {
            if (card == shown || !cards->isTabEnabled(card)) continue;
            cards->setCurrentIndex(card);
            Settle();
            if (!alive || !window->isVisible()) break;
            if (!cards || cards->currentIndex() != card) continue;
            const std::string label = "card \"" + ShownText(cards->tabText(card)).toStdString() + "\": ";
            for (const auto& fault : EnterFaults(window, false, cards->currentWidget(), told))
                faults.push_back(label + fault);
        }
        if (alive && window->isVisible() && cards) cards->setCurrentIndex(shown);
    }
    if (alive && opened && opened->isVisible()) opened->setFocus(Qt::OtherFocusReason);
    return faults;
}

// Enter faults known and left for a decision, each with why: the window's name and the fault (or a part of
// it). Each is taken off as it is mended; one found no longer failing is news.
struct KnownEnterFault {
    const char* Window;
    const char* Fault;
    const char* Why;
};
inline const std::vector<KnownEnterFault>& KnownEnterFaults() {
    static const std::vector<KnownEnterFault> known = {};
    return known;
}

// What the check takes for a fault and is the screen's own rule, kept apart from the faults: the window's
// name, the finding (or a part of it) and why. One found no longer so is news too.
inline const std::vector<KnownEnterFault>& ScreensOwnEnterRules() {
    static const std::vector<KnownEnterFault> rules = {
        {"ViewOutput_Budgetfrm", "Enter at QComboBox BudgetCombo moved the focus to QPushButton Cancel",
         "a budget taken, its analysis stands in the grid to be read and the keys go on to Cancel, to leave "
         "(src/views/ui/ViewOutput_Budgetfrm.cpp:121-125)"},
        {"TemporaryAdjustments_GrossNetfrm",
         "Enter at common::ui::EntryBox box1 moved the focus to QPushButton",
         "Enter in the net box goes on to Cancel, as the calculator is left once its figures are read "
         "(src/payrun/ui/TemporaryAdjustments_GrossNetfrm.cpp:130)"},
        {"SetupOptions_Mainfrm", "Enter at common::ui::EntryBox Bands2 did nothing",
         "the rates card's boxes lead nowhere past their ends: the last limit keeps the keys on Enter, "
         "as the first box does on Up (src/setup/ui/SetupCard_Rates.cpp:147)"},
    };
    return rules;
}

// The window's Enter faults less the known ones and the screen's own rules, and those of the window that no
// longer hold.
inline std::vector<std::string> NewEnterFaults(const QWidget* window, const std::vector<std::string>& found) {
    const std::string name = window->objectName().toStdString();
    std::vector<const KnownEnterFault*> known;
    for (const auto* table : {&KnownEnterFaults(), &ScreensOwnEnterRules()})
        for (const KnownEnterFault& k : *table)
            known.push_back(&k);
    std::vector<std::string> news;
    std::vector<bool> seen(known.size(), false);
    for (const std::string& fault : found) {
        bool listed = false;
        for (std::size_t k = 0; k < known.size(); ++k)
            if (name == known[k]->Window && fault.find(known[k]->Fault) != std::string::npos)
                listed = seen[k] = true;
        if (!listed) news.push_back(fault);
    }
    for (std::size_t k = 0; k < known.size(); ++k)
        if (name == known[k]->Window && !seen[k])
            news.push_back(std::string("the known Enter finding \"") + known[k]->Fault +
                           "\" no longer holds here: take it off its list");
    return news;
}

// Labels and buttons that print an ampersand meant as an access letter: a label without a box to reach
// shows its "&" as typed, and a button shows one for "&&".
inline std::vector<std::string> LiteralAmpersands(QWidget* window) {
    std::vector<std::string> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != window) continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            if (label->buddy() || label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
                continue;
            const qsizetype at = text.indexOf('&');
            if (at < 0 || at + 1 >= text.size() || !text[at + 1].isLetterOrNumber()) continue;
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
            if (!ShownText(text).contains('&')) continue;
        } else {
            continue;
        }
        found.push_back("shows a literal '&': " + Describe(w) + " \"" + text.toStdString() + "\"");
    }
    return found;
}

} // namespace screen_walker
