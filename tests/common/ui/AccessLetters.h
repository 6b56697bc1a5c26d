#pragma once
// The Alt letters of one window: every shown button, option, frame title, tab and labelled box caption
// with an underlined letter. Two controls sharing a letter make Alt+letter land on only one of them.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QWidget>
#include <map>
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
