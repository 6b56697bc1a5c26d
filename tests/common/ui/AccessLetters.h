#pragma once
// The Alt letters of one window: every shown button, option, frame title, tab and labelled box caption
// with an underlined letter. Two controls sharing a letter make Alt+letter land on only one of them; a
// caption's letter that reaches no control the clerk can go to does nothing at all.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/ui/QtTestSupport.h"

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

// The letters the program's own captions give to several controls of one window, by the window's name: the
// extra payments and deductions forms caption each of their three frames alike, and the letter pressed
// again goes on to the next frame's control.
inline const std::map<QString, QString>& LettersGivenTwice() {
    static const std::map<QString, QString> windows = {
        {"TemporaryAdjustments_ExtraPaymentsfrm", "AWTNP"},
        {"TemporaryAdjustments_ExtraDeductionsfrm", "AWTNP"},
    };
    return windows;
}

// The access letters two or more visible controls of the window share, with their texts; empty when
// all are unique, but for the letters its captions give twice (LettersGivenTwice).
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
    const auto given = LettersGivenTwice().find(window->objectName());
    for (const auto& [letter, texts] : users)
        if (texts.size() > 1 && (given == LettersGivenTwice().end() || !given->second.contains(letter)))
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

// Looks at the window as it stands (state "") and in every state its ticks and options lead to: each tick
// and option changed alone, and then each tick or option that change showed or enabled. The window is put
// back as it was (an option with none chosen before stays chosen). A window a change opens is closed at
// once.
inline void LookInEveryState(QWidget* window, const std::function<void(const std::string& state)>& look) {
    const QPointer<QWidget> alive = window;
    const QPointer<QWidget> focus = window->focusWidget();
    QTimer guard; // a change that opens a modal window would wait for it
    guard.setInterval(5);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != window && !modal->isAncestorOf(window)) modal->close();
    });
    guard.start();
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
        Settle();
        if (!alive || !window->isVisible()) return;
        then();
        if (!alive || !window->isVisible()) return;
        if (qobject_cast<QCheckBox*>(b) && held && held->isEnabled())
            held->click();
        else if (chosen && chosen->isEnabled())
            chosen->click();
        Settle();
    };
    look("");
    const auto first = Switches(window);
    for (const auto& b : first) {
        if (!alive || !window->isVisible()) break;
        if (!b || !b->isVisible() || !b->isEnabled()) continue;
        const std::string state = name(b);
        change(b, [&] {
            look(state);
            for (const auto& next : Switches(window)) {
                if (!next || std::find(first.begin(), first.end(), next) != first.end()) continue;
                const std::string both = state + ", then " + name(next);
                change(next, [&] { look(both); });
            }
        });
    }
    guard.stop();
    if (alive && focus) focus->setFocus(Qt::OtherFocusReason);
}

// The access letters used twice in the window as it stands and in every state its ticks and options lead
// to.
inline std::vector<std::string> SharedAccessLettersInEveryState(QWidget* window) {
    std::set<std::string> found;
    LookInEveryState(window, [&](const std::string& state) {
        for (const auto& shared : SharedAccessLetters(window))
            found.insert(state.empty() ? shared : shared + " (" + state + ")");
    });
    return {found.begin(), found.end()};
}

// Whether the widget stands shown whenever the page it is on is shown: nothing between it and the window is
// hidden but the pages of a stack (a wizard's pages, a tab control's cards) that are not the current one.
inline bool ShownOnItsPage(const QWidget* w, const QWidget* window) {
    for (const QWidget* at = w; at && at != window; at = at->parentWidget())
        if (at->isHidden() && !qobject_cast<const QStackedWidget*>(at->parentWidget())) return false;
    return true;
}

// The stack pages the widget stands on, innermost first.
inline std::vector<const QWidget*> PagesOf(const QWidget* w, const QWidget* window) {
    std::vector<const QWidget*> pages;
    for (const QWidget* at = w; at && at != window; at = at->parentWidget())
        if (qobject_cast<const QStackedWidget*>(at->parentWidget())) pages.push_back(at);
    return pages;
}

// A caption whose access letter is drawn as one (plain text with "&" before a letter).
inline bool CaptionWithLetter(const QLabel* label) {
    const QString text = label->text();
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return false;
    const QChar letter = AccessLetter(text);
    return !letter.isNull() && letter.isLetterOrNumber();
}

// Why a caption's access letter reaches nothing, or empty when it reaches its control. `Disabled` is set
// when the control stands but is disabled, which may change with the window's state.
struct DeadLetter {
    std::string Fault;
    bool Disabled = false;
};
inline DeadLetter DeadLetterOf(const QLabel* label, const QWidget* window) {
    const std::string caption =
        "the access letter of \"" + ShownText(label->text()).simplified().toStdString() + "\"";
    const QWidget* control = label->buddy();
    if (!control) return {caption + " reaches nothing: no control is tied to the caption"};
    const std::string name = control->objectName().isEmpty() ? std::string(control->metaObject()->className())
                                                             : control->objectName().toStdString();
    if (control->window() != window) return {caption + " reaches " + name + " in another window"};
    const auto labelPages = PagesOf(label, window);
    for (const QWidget* page : PagesOf(control, window))
        if (std::find(labelPages.begin(), labelPages.end(), page) == labelPages.end())
            return {caption + " reaches " + name + " on a page the caption is not on"};
    if (!ShownOnItsPage(control, window)) return {caption + " reaches " + name + ", which is hidden"};
    // A button is pressed by its caption's letter whatever its focus; anything else must take the keys.
    if (control->focusPolicy() == Qt::NoFocus && !qobject_cast<const QAbstractButton*>(control))
        return {caption + " reaches " + name + ", which never takes the keys"};
    if (label->isVisible() && label->isEnabled() && !control->isEnabled())
        return {caption + " reaches " + name + ", which is disabled", true};
    return {};
}

// The captions of the window (every page of its wizards and card controls) whose access letter reaches
// nothing: no control tied, a control on another page, hidden, taking no keys or disabled.
inline std::vector<std::string> DeadAccessLetters(QWidget* window) {
    std::vector<std::string> found;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->window() == window && ShownOnItsPage(label, window) && CaptionWithLetter(label))
            if (DeadLetter dead = DeadLetterOf(label, window); !dead.Fault.empty())
                found.push_back(dead.Fault);
    return found;
}

// The access letters of the window that reach nothing, as it stands and in every state its ticks and
// options lead to; a control only disabled counts when it is disabled in every state its caption shows in.
// With the letters used twice, from the one walk through the states.
inline std::vector<std::string> AccessLetterFaultsInEveryState(QWidget* window) {
    std::map<std::string, std::string> found;              // the fault and the first state it showed in
    std::map<const QLabel*, std::pair<int, int>> disabled; // states the caption showed in, and disabled in
    std::map<const QLabel*, std::string> disabledFault;
    LookInEveryState(window, [&](const std::string& state) {
        for (const auto& shared : SharedAccessLetters(window))
            found.emplace(shared, state);
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->window() != window || !ShownOnItsPage(label, window) || !CaptionWithLetter(label))
                continue;
            const DeadLetter dead = DeadLetterOf(label, window);
            if (!dead.Disabled) {
                if (!dead.Fault.empty()) found.emplace(dead.Fault, state);
                if (label->isVisible() && label->isEnabled()) ++disabled[label].first;
                continue;
            }
            ++disabled[label].first;
            ++disabled[label].second;
            disabledFault[label] = dead.Fault;
        }
    });
    for (const auto& [label, counts] : disabled)
        if (counts.second > 0 && counts.second == counts.first)
            found.emplace(disabledFault[label] + " in every state", "");
    std::vector<std::string> faults;
    for (const auto& [fault, state] : found)
        faults.push_back(state.empty() ? fault : fault + " (" + state + ")");
    return faults;
}

// A wizard's buttons keep one letter on every page, one no page's caption takes: the pages are the windows
// whose names start with `Pages` (the longest such start names the wizard), the buttons are found by their
// caption as shown (line feeds as blanks), each with its letter or none (a null QChar).
struct WizardLetters {
    const char* Pages;
    std::vector<std::pair<const char*, QChar>> Buttons;
};

// A caption as the clerk reads it on one line.
inline QString OneLine(const QString& text) {
    return ShownText(text).simplified();
}

// Hands `use` the caption of every control of the window that `take` lets through and that can carry an
// access letter: a button, a label `caption` lets through, a frame's title, each tab.
inline void EachCaption(QWidget* window, const std::function<bool(const QWidget*)>& take,
                        const std::function<bool(const QLabel*)>& caption,
                        const std::function<void(const QString&)>& use) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!take(w)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            use(button->text());
        else if (auto* label = qobject_cast<QLabel*>(w); label && caption(label))
            use(label->text());
        else if (auto* frame = qobject_cast<QGroupBox*>(w))
            use(frame->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                use(tabs->tabText(i));
    }
}

// The letters every control of the window other than `skip` uses, as they stand on their pages (a
// wizard's or card control's other pages too), with the captions using them.
inline std::map<QChar, QStringList> LettersOnEveryPage(QWidget* window,
                                                       const std::set<const QWidget*>& skip) {
    std::map<QChar, QStringList> users;
    EachCaption(
        window,
        [&](const QWidget* w) {
            return w->window() == window && !skip.count(w) && ShownOnItsPage(w, window);
        },
        [](const QLabel* label) { return label->buddy() && CaptionWithLetter(label); },
        [&](const QString& text) {
            if (const QChar letter = AccessLetter(text); !letter.isNull()) users[letter] << OneLine(text);
        });
    return users;
}

// A push button that is one of a wizard's own: its caption, arrows aside, only "Next", "Back" or "Finish".
inline bool WizardButtonCaption(const QString& shown) {
    static const QStringList words = {"Next", "Back", "Finish"};
    QString word = shown;
    word.remove('<').remove('>');
    return words.contains(word.simplified(), Qt::CaseInsensitive);
}

// A wizard's page: a window named "Wizard_..." with a button that goes forward, back or finishes.
inline bool IsWizardPage(QWidget* window) {
    if (!window->objectName().startsWith("Wizard_")) return false;
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->window() == window && WizardButtonCaption(OneLine(b->text()))) return true;
    return false;
}

// Where the page's buttons break the letters of its wizard's row: a button with another letter, a wizard
// button with no row, or a row's letter taken by another control of the page; and a wizard page no row
// names.
inline std::vector<std::string> WizardLetterFaults(QWidget* window, const std::vector<WizardLetters>& rows) {
    if (!IsWizardPage(window)) return {};
    const WizardLetters* row = nullptr;
    for (const auto& r : rows)
        if (window->objectName().startsWith(r.Pages) &&
            (!row || std::string(r.Pages).size() > std::string(row->Pages).size()))
            row = &r;
    const std::string page = window->objectName().toStdString();
    if (!row) return {"the wizard page " + page + " has no row of its buttons' letters"};
    std::vector<std::string> faults;
    const auto letterName = [](QChar c) {
        return c.isNull() ? std::string("no letter") : "Alt+" + QString(c).toStdString();
    };
    std::set<const QWidget*> buttons;
    std::set<QChar> kept;
    for (const auto& [caption, letter] : row->Buttons)
        if (!letter.isNull()) kept.insert(letter.toUpper());
    for (auto* b : window->findChildren<QPushButton*>()) {
        if (b->window() != window) continue;
        const QString shown = OneLine(b->text());
        const auto it = std::find_if(row->Buttons.begin(), row->Buttons.end(),
                                     [&](const auto& button) { return shown == button.first; });
        if (it == row->Buttons.end()) {
            if (WizardButtonCaption(shown) && ShownOnItsPage(b, window))
                faults.push_back("the wizard button \"" + shown.toStdString() + "\" on " + page +
                                 " is not in its wizard's row");
            continue;
        }
        buttons.insert(b);
        const QChar letter = AccessLetter(b->text());
        if (letter != it->second.toUpper())
            faults.push_back("\"" + shown.toStdString() + "\" on " + page + " has " + letterName(letter) +
                             ", where every page of its wizard gives it " + letterName(it->second.toUpper()));
    }
    for (const auto& [letter, users] : LettersOnEveryPage(window, buttons))
        if (kept.count(letter))
            faults.push_back("Alt+" + QString(letter).toStdString() +
                             ", a button's letter on every page of " + "the wizard, is taken on " + page +
                             " by \"" + users.join("\", \"").toStdString() + "\"");
    return faults;
}
