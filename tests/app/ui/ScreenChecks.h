#pragma once
// The checks the screen walkers make on a window: a button's press caught without running it, texts cut
// short, the window on the screen, the focus shown, and access letters used twice.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "common/ui/AccessLetters.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/Prompter.h"

namespace screen_walker {

// Makes a button's press leave only a mark: its signals are held and it is made checkable for the
// while, so pressing it ticks it and runs nothing.
class PressMark {
  public:
    explicit PressMark(QAbstractButton* button)
        : button_(button), checkable_(button->isCheckable()), checked_(button->isChecked()),
          blocked_(button->signalsBlocked()) {
        button->blockSignals(true);
        button->setCheckable(true);
        button->setChecked(false);
    }
    ~PressMark() {
        button_->setChecked(checked_);
        button_->setCheckable(checkable_);
        button_->blockSignals(blocked_);
    }
    PressMark(const PressMark&) = delete;
    PressMark& operator=(const PressMark&) = delete;
    bool Pressed() const { return button_->isChecked(); }

  private:
    QAbstractButton* button_;
    bool checkable_, checked_, blocked_;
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
            QFont bold = header->font(); // the current column's heading is drawn bold
            bold.setBold(true);
            const QFontMetrics headerFont(bold);
            for (int c = 0; c < grid->columnCount(); ++c) {
                if (grid->isColumnHidden(c)) continue;
                if (const auto* heading = grid->horizontalHeaderItem(c); heading && header->isVisible()) {
                    const QString text = heading->text();
                    const int lines = static_cast<int>(text.count('\n')) + 1;
                    if (WidestLine(headerFont, text) + 4 > header->sectionSize(c) ||
                        lines * headerFont.lineSpacing() > header->height())
                        note(grid, text);
                }
                for (int r = 0; r < grid->rowCount(); ++r) {
                    const auto* cell = grid->item(r, c);
                    if (!cell || cell->text().isEmpty()) continue;
                    // A cell drawn in a font of its own is measured in it.
                    const QFontMetrics cellFont =
                        cell->data(Qt::FontRole).isValid() ? QFontMetrics(cell->font()) : grid->fontMetrics();
                    if (WidestLine(cellFont, cell->text()) + 4 > grid->columnWidth(c))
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
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    if (!button) return false;
    const QString text = ShownText(button->text()).simplified();
    return text.startsWith('<') || text.contains("Back", Qt::CaseInsensitive) ||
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
    if (!expected.isEmpty() && focused->objectName() != expected)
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

// A question whose Yes throws typed work away must not take Yes as its default: one stray Enter would
// lose the work.
inline bool DiscardsWork(const std::string& text) {
    static const std::regex loss(R"(\b(lose|loose|lost|discard|reject the changes|ignore this change)\b)",
                                 std::regex::icase);
    return std::regex_search(text, loss);
}
inline std::vector<std::string> LossByDefault(const std::vector<platform::ScriptedPrompter::Shown>& shown) {
    std::vector<std::string> found;
    for (const auto& m : shown)
        if (m.Kind == "ask" && m.DefaultButton == platform::Answer::Yes &&
            DiscardsWork(m.Title + " " + m.Text))
            found.push_back("question \"" + m.Title + "\" takes Yes, which throws work away, as its default");
    return found;
}

} // namespace screen_walker
