#pragma once
// The Alt letters of one window: every shown button, option, frame title, tab and labelled box caption
// with an underlined letter. Two controls sharing a letter make Alt+letter land on only one of them.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// A caption as shown: "&&" is one ampersand, a single "&" marks the letter and is not drawn.
inline QString ShownText(const QString& text) {
    return QString(text).replace("&&", "\x01").remove('&').replace('\x01', '&');
}

// The letter Alt reaches a control by, upper case, or none.
inline QChar AccessLetter(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

// The access letters two or more visible controls of the window share, with their texts; empty when
// all are unique.
inline std::vector<std::string> SharedAccessLetters(QWidget* window) {
    std::map<QChar, QStringList> users;
    auto use = [&](const QString& text) {
        if (const QChar letter = AccessLetter(text); !letter.isNull()) users[letter] << ShownText(text);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != window) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            use(button->text());
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            use(label->text());
        else if (auto* frame = qobject_cast<QGroupBox*>(w))
            use(frame->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i)) use(tabs->tabText(i));
    }
    std::vector<std::string> shared;
    for (const auto& [letter, texts] : users)
        if (texts.size() > 1)
            shared.push_back("access letter " + QString(letter).toStdString() + " on \"" +
                             texts.join("\", \"").toStdString() + "\"");
    return shared;
}

// The ticks and options of the window the clerk can change now: shown, enabled, not a list's own, and not
// the option already chosen.
inline std::vector<QPointer<QAbstractButton>> Switches(QWidget* window) {
    std::vector<QPointer<QAbstractButton>> found;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->window() != window || !b->isVisible() || !b->isEnabled()) continue;
        if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) continue;
        if (qobject_cast<QRadioButton*>(b) && b->isChecked()) continue;
        bool inList = false;
        for (QWidget* up = b->parentWidget(); up && up != window; up = up->parentWidget())
            inList = inList || qobject_cast<QAbstractItemView*>(up);
        if (!inList) found.emplace_back(b);
    }
    return found;
}

// The access letters used twice in the window as it stands and in every state its ticks and options lead
// to: each tick and option changed alone, and then each tick or option that change showed or enabled. The
// window is put back as it was (an option with none chosen before stays chosen). A window a change opens is
// closed at once.
inline std::vector<std::string> SharedAccessLettersInEveryState(QWidget* window) {
    std::set<std::string> found;
    const QPointer<QWidget> alive = window;
    const QPointer<QWidget> focus = window->focusWidget();
    QTimer guard; // a change that opens a modal window would wait for it
    guard.setInterval(5);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != window && !modal->isAncestorOf(window)) modal->close();
    });
    guard.start();
    const auto note = [&](const std::string& state) {
        for (const auto& shared : SharedAccessLetters(window))
            found.insert(state.empty() ? shared : shared + " (" + state + ")");
    };
    const auto name = [](QAbstractButton* b) {
        return std::string(!qobject_cast<QCheckBox*>(b) ? "choosing"
                           : b->isChecked()             ? "unticking"
                                                        : "ticking") +
               " \"" + ShownText(b->text()).toStdString() + "\"";
    };
    // Changes one switch, runs `then` and puts it back.
    const auto change = [&](QAbstractButton* b, const std::function<void()>& then) {
        QPointer<QAbstractButton> chosen;
        if (auto* option = qobject_cast<QRadioButton*>(b); option && option->group())
            chosen = option->group()->checkedButton();
        else if (option && option->parentWidget())
            for (auto* other :
                 option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (other->isChecked()) chosen = other;
        const QPointer<QAbstractButton> held = b;
        b->click();
        QApplication::processEvents();
        if (!alive || !window->isVisible()) return;
        then();
        if (!alive || !window->isVisible()) return;
        if (qobject_cast<QCheckBox*>(b) && held && held->isEnabled())
            held->click();
        else if (chosen && chosen->isEnabled())
            chosen->click();
        QApplication::processEvents();
    };
    note("");
    const auto first = Switches(window);
    for (const auto& b : first) {
        if (!alive || !window->isVisible()) break;
        if (!b || !b->isVisible() || !b->isEnabled()) continue;
        const std::string state = name(b);
        change(b, [&] {
            note(state);
            for (const auto& next : Switches(window)) {
                if (!next || std::find(first.begin(), first.end(), next) != first.end()) continue;
                const std::string both = state + ", then " + name(next);
                change(next, [&] { note(both); });
            }
        });
    }
    guard.stop();
    if (alive && focus) focus->setFocus(Qt::OtherFocusReason);
    return {found.begin(), found.end()};
}
