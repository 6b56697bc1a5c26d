#pragma once
// A message that sends the clerk to the help ("see the HELP screen") has its answer there under a topic of
// its own: its title. F1 on the message opens that topic; the help's checker reads the program's sources
// with these same rules and fails on such a message without one.
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QVariant>

namespace common::ui {

inline bool SendsToHelp(const QString& text) {
    static const QRegularExpression mention(R"re(\bsee (?:the |this )?help\b|\bhelp (?:screens?|button)\b)re",
                                            QRegularExpression::CaseInsensitiveOption);
    return mention.match(text).hasMatch();
}

inline QString MessageTopic(const QString& title) {
    return "Message: " + title.simplified();
}

// A question the help answers though it does not send the clerk there (leaving the program, say): its
// topic, looked for by the question's own title.
inline QString QuestionTopic(const QString& title) {
    return "Question: " + title.simplified();
}

// A page of a screen that shows its pages one at a time (a card, a wizard's page), or a screen showing one
// of its views, given a topic of its own: ScreenTopic (ScreenKeys.h) takes it before the page's or the
// screen's name, so F1 on a message shown over it opens that topic too. Empty takes it away.
inline constexpr const char* HelpTopicProperty = "payrollHelpTopic";
inline void SetHelpTopic(QObject* screenOrPage, const QString& topic) {
    screenOrPage->setProperty(HelpTopicProperty, topic);
}

} // namespace common::ui
