#pragma once
// The Alt letters of one window: every shown button, option, frame title and labelled box caption with
// an underlined letter. Two controls sharing a letter make Alt+letter land on only one of them.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

inline QChar AccessLetterOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// "n: &Next >, A &new employee" for each letter used twice or more; empty when all are unique.
inline std::vector<std::string> SharedAccessLetters(QWidget* window) {
    std::map<QChar, QStringList> users;
    auto note = [&](const QWidget* w, const QString& text) {
        if (!w->isVisibleTo(window) || w->window() != window) return;
        if (const QChar letter = AccessLetterOf(text); !letter.isNull()) users[letter] << text;
    };
    for (auto* b : window->findChildren<QAbstractButton*>())
        note(b, b->text());
    for (auto* g : window->findChildren<QGroupBox*>())
        note(g, g->title());
    for (auto* l : window->findChildren<QLabel*>())
        if (l->buddy()) note(l, l->text());
    std::vector<std::string> shared;
    for (const auto& [letter, texts] : users)
        if (texts.size() > 1)
            shared.push_back(QString(letter).toStdString() + ": " + texts.join(", ").toStdString());
    return shared;
}
