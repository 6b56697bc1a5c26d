// Checks the help pages before they are built: every topic the program can open (each screen's name and
// each card's context number found in the screens' sources) has a keyword in the project file, the page
// a screen's topic opens names that screen by its caption, each page of a wizard opens a section of its
// own that names the page's heading, every page the project names exists, and every link and picture of
// every page resolves, and every message that sends the clerk to the help (where the source tells its title)
// has a topic of its own. With --messages it lists the program's texts that send the clerk to the help,
// with the topics of the screens beside them; with --pages the wizards' pages, each with its heading and
// the place its topic opens.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QXmlStreamReader>

#include "common/ui/HelpMessages.h"

#include <algorithm>
#include <cstdio>

namespace {

QString ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

int errors = 0;
void Fault(const QString& text) {
    std::fprintf(stderr, "help: %s\n", qPrintable(text));
    ++errors;
}

// Screens name themselves after their class; pages of wizards and cards by name. Numbered contexts sit
// in the cards' tables next to their captions, or are given to the help calls as they stand.
QSet<QString> TopicsInSources(const QString& sourceDir) {
    QSet<QString> topics;
    const QRegularExpression screenName(
        R"re("((?:Wizard_\w+)|(?:[A-Z]\w*_\w*(?:[Ff]rm|Form))|(?:[A-Z]\w*(?:[Ff]rm|Form)_\w+)|(?:[A-Z]\w*Card))")re");
    const QRegularExpression literal(
        R"re((?:ConnectHelpButton\([^,()]+,[^,()]+,\s*|SetHelpTopic\([^,()]+,[^"();]*|OpenHelpTopic\(|OpenHelp\(|HelpAvailable\()"([^"]+)")re");
    const QRegularExpression constructor(R"re(\n(\w+)::\1\()re");
    const QRegularExpression cardRow(R"re(\{(?:\d+,\s*)?"[^"]*",\s*(\d{2,5})\})re");
    QDirIterator files(sourceDir, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (!path.contains("/ui/")) continue;
        const QString text = ReadAll(path);
        for (auto m = screenName.globalMatch(text); m.hasNext();)
            topics.insert(m.next().captured(1));
        for (auto m = literal.globalMatch(text); m.hasNext();)
            topics.insert(m.next().captured(1));
        for (auto m = constructor.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            if (text.contains("setObjectName(\"" + name + "\")")) topics.insert(name);
        }
        if (text.contains("help context"))
            for (auto m = cardRow.globalMatch(text); m.hasNext();)
                topics.insert(m.next().captured(1));
    }
    return topics;
}

struct Project {
    QSet<QString> Files;
    QMap<QString, QString> Keywords; // id -> page
    QStringList Refs;                // every ref of the contents and the keywords
};

// The text of a page as a reader sees it: no tags, entities read, white space single.
QString PageText(const QString& html) {
    QString text = html;
    text.remove(QRegularExpression("<[^>]*>"));
    text.replace("&nbsp;", " ").replace("&quot;", "\"").replace("&apos;", "'").replace("&#39;", "'");
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
    return text.simplified();
}

// The captions a source file gives its screens as they stand, each with the screens named in that file.
struct ScreenCaptions {
    QString File;
    QStringList Topics;
    QStringList Captions;
};

QString Literals(const QString& code) {
    QString joined;
    static const QRegularExpression literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (auto m = literal.globalMatch(code); m.hasNext();)
        joined += m.next().captured(1);
    return joined;
}

std::vector<ScreenCaptions> CaptionsInSources(const QString& sourceDir) {
    std::vector<ScreenCaptions> out;
    const QRegularExpression named(R"re(setObjectName\("(\w+)"\))re");
    // A caption given whole, or one of the two of a choice: the words before a name added to it.
    const QRegularExpression title(R"re(setWindowTitle\(([^;]*)\);)re");
    QDirIterator files(sourceDir, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (!path.contains("/ui/")) continue;
        const QString text = ReadAll(path);
        ScreenCaptions screen{QDir(sourceDir).relativeFilePath(path), {}, {}};
        for (auto m = named.globalMatch(text); m.hasNext();)
            screen.Topics.append(m.next().captured(1));
        for (auto m = title.globalMatch(text); m.hasNext();) {
            const QString argument = m.next().captured(1);
            QStringList parts;
            if (argument.contains('?'))
                parts = argument.section('?', 1).split(':');
            else
                parts = {argument.section('+', 0, 0)};
            for (const QString& part : parts) {
                QString caption = Literals(part).remove('&').simplified();
                if (caption.size() >= 6) screen.Captions.append(caption);
            }
        }
        if (!screen.Topics.isEmpty() && !screen.Captions.isEmpty()) out.push_back(screen);
    }
    return out;
}

// A message that sends the clerk to the help, told from the source where it can be: its title is the
// first text of the statement that shows it (or makes it), or of the statement right after the one that
// words it. The words of a screen's own labels are answered by the screen's page instead.
struct HelpMessage {
    QString File;
    int Line = 0;
    QString Title;
};

std::vector<HelpMessage> HelpMessagesInSources(const QString& sourceDir) {
    static const QRegularExpression label(
        R"re(\bQLabel\b|WrappedNote\(|\bText\(|QGroupBox|QCheckBox|QRadioButton|addWidget|setText\(|setToolTip|for \(const char\*)re");
    static const QRegularExpression shows(R"re(\b(?:Tell|Ask|Msg)\(|Message\s*[{(]|return\s*\{)re");
    static const QRegularExpression literal(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<HelpMessage> out;
    QDirIterator files(sourceDir, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString text = ReadAll(path);
        const QStringList statements = text.split(';');
        qsizetype at = 0;
        for (qsizetype i = 0; i < statements.size(); at += statements[i].size() + 1, ++i) {
            const QString& statement = statements[i];
            if (!common::ui::SendsToHelp(Literals(statement).simplified()) ||
                label.match(statement).hasMatch())
                continue;
            QString shown;
            if (const auto call = shows.match(statement); call.hasMatch())
                shown = statement.mid(call.capturedStart());
            else if (i + 1 < statements.size())
                if (const auto next = shows.match(statements[i + 1]); next.hasMatch())
                    shown = statements[i + 1].mid(next.capturedStart());
            const auto title = literal.match(shown);
            if (!title.hasMatch()) continue; // not told from the source
            const qsizetype mention = statement.indexOf("help", 0, Qt::CaseInsensitive);
            out.push_back({QDir(sourceDir).relativeFilePath(path),
                           int(text.left(at + std::max<qsizetype>(mention, 0)).count('\n')) + 1,
                           title.captured(1).replace("\\\"", "\"")});
        }
    }
    return out;
}

// Every message that sends the clerk to the help finds its answer there.
void CheckHelpMessages(const QString& sourceDir, const Project& project) {
    for (const HelpMessage& m : HelpMessagesInSources(sourceDir))
        if (!project.Keywords.contains(common::ui::MessageTopic(m.Title)))
            Fault(QString("%1:%2: \"%3\" sends the clerk to the help, which has no topic \"%4\"")
                      .arg(m.File)
                      .arg(m.Line)
                      .arg(m.Title, common::ui::MessageTopic(m.Title)));
}

// The program's messages that send the clerk to the help.
void ListHelpMessages(const QString& sourceDir, const QSet<QString>& known) {
    const QRegularExpression named(R"re(setObjectName\("(\w+)"\))re");
    QDirIterator files(sourceDir, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    QStringList lines;
    while (files.hasNext()) {
        const QString path = files.next();
        const QString text = ReadAll(path);
        QStringList topics;
        for (auto m = named.globalMatch(text); m.hasNext();)
            if (const QString name = m.next().captured(1); known.contains(name) && !topics.contains(name))
                topics.append(name);
        // A message runs over several literals: each statement is read as one text.
        for (const QString& statement : text.split(';')) {
            const QString words = Literals(statement).simplified();
            if (!common::ui::SendsToHelp(words)) continue;
            const int line = text.left(text.indexOf(statement)).count('\n') + 1;
            lines.append(QString("%1:%2: \"%3\"\n    topics: %4")
                             .arg(QDir(sourceDir).relativeFilePath(path))
                             .arg(line)
                             .arg(words, topics.isEmpty() ? "(the screen that shows it)" : topics.join(' ')));
        }
    }
    lines.sort();
    for (const QString& l : lines)
        std::printf("%s\n", qPrintable(l));
}

// A page of a wizard: every name of a wizard's page the screens' sources give, but for the names of whole
// windows (a screen or dialog naming itself). Its heading is the first text it shows after the place that
// makes it (named on the page, by a page maker, in a table of pages or by a case of the page switch), where
// the source gives one there.
struct WizardPage {
    QString File;
    QString Topic;
    QString Heading;
};

QString Plain(const QString& text) {
    QString plain = text;
    plain.remove('&').replace("\\\"", "\"").replace("\\n", " ");
    plain = plain.simplified();
    while (!plain.isEmpty() && QString(".:-( ").contains(plain.back()))
        plain.chop(1);
    return plain;
}

QString HeadingAfter(const QString& text, int at) {
    static const QRegularExpression literal(R"re("((?:[^"\\]|\\.)*)")re");
    // A text may run over several literals one after the other.
    const QString after = text.mid(at, 600);
    for (auto l = literal.globalMatch(after); l.hasNext();) {
        auto piece = l.next();
        QString words = piece.captured(1);
        while (l.hasNext() &&
               after.mid(piece.capturedEnd(), l.peekNext().capturedStart() - piece.capturedEnd())
                   .trimmed()
                   .isEmpty()) {
            piece = l.next();
            words += piece.captured(1);
        }
        words = Plain(words);
        // Not a name, a button ("< Back") or a piece of markup.
        if (words.size() >= 6 && !words.contains(QRegularExpression(R"re(^\w+$|[<>])re"))) return words;
    }
    return {};
}

std::vector<WizardPage> WizardPagesInSources(const QString& sourceDir) {
    const QRegularExpression window(R"re((?:(?:^|[^>\w])|(?:\w\.))setObjectName\("(Wizard_\w+)"\))re");
    const QRegularExpression made(
        R"re((?:\w+->setObjectName\("(Wizard_\w+)"\))|(?:\b(?!Make)\w*Page\((?:[\w.>:()-]+,\s*)?"(Wizard_\w+)")|)re"
        R"re((?:\{"(Wizard_\w+)",\s*(?="))|(?:case (Wizard_\w+):))re");
    const QRegularExpression named(R"re((startsWith\()?"(Wizard_\w+)")re");
    QSet<QString> windows;
    QMap<QString, QString> headings;
    std::vector<WizardPage> pages;
    QSet<QString> seen;
    QDirIterator files(sourceDir, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    QMap<QString, QString> texts;
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains("/ui/")) texts.insert(QDir(sourceDir).relativeFilePath(path), ReadAll(path));
    }
    for (const QString& text : texts) {
        for (auto m = window.globalMatch(text); m.hasNext();)
            windows.insert(m.next().captured(1));
        for (auto m = made.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            QString topic;
            for (int k = 1; k <= 4 && topic.isEmpty(); ++k)
                topic = match.captured(k);
            // Pages sharing one case of the switch show headings the checker cannot tell apart: the first
            // text after the first label may be another page's.
            const bool sharedCase = match.captured(0).startsWith("case ") &&
                                    text.mid(match.capturedEnd(), 200).trimmed().startsWith("case ");
            if (!headings.contains(topic))
                headings.insert(topic, sharedCase ? QString() : HeadingAfter(text, match.capturedEnd()));
        }
    }
    for (auto file = texts.begin(); file != texts.end(); ++file)
        for (auto m = named.globalMatch(file.value()); m.hasNext();) {
            const auto match = m.next();
            const QString topic = match.captured(2);
            if (!match.captured(1).isEmpty() || windows.contains(topic) || seen.contains(topic)) continue;
            seen.insert(topic);
            pages.push_back({file.key(), topic, headings.value(topic)});
        }
    return pages;
}

// The text a topic lands on: from its place to the next heading of the same rank or higher (without a
// place, the top of the page to its first section).
QString SectionText(const QString& html, const QString& anchor) {
    static const QRegularExpression heading(R"re(<h([1-6])\b)re", QRegularExpression::CaseInsensitiveOption);
    int from = 0;
    int rank = 1;
    if (!anchor.isEmpty()) {
        const int at = html.indexOf("id=\"" + anchor + "\"");
        if (at < 0) return {};
        from = html.lastIndexOf('<', at);
        const auto tag = heading.match(html, from);
        rank = tag.hasMatch() && tag.capturedStart() == from ? tag.captured(1).toInt() : 6;
    }
    int to = html.size();
    for (auto m = heading.globalMatch(html, from + 1); m.hasNext();) {
        const auto next = m.next();
        if (next.captured(1).toInt() <= std::max(rank, anchor.isEmpty() ? 2 : 1)) {
            to = next.capturedStart();
            break;
        }
    }
    return PageText(html.mid(from, to - from));
}

// A heading filled in at run time ("Step 5 - %1 Calculations", %1 the kind of pay) is named by any
// filling of its places.
bool NamesHeading(const QString& section, const QString& heading) {
    static const QRegularExpression place(R"re(%\d)re");
    const QStringList parts = heading.split(place);
    QString pattern;
    for (qsizetype i = 0; i < parts.size(); ++i)
        pattern += (i ? QString("\\S+") : QString()) + QRegularExpression::escape(parts[i]);
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption).match(section).hasMatch();
}

// Each wizard page opens a section no other page opens, and that section names the page's heading.
void CheckWizardPages(const QString& sourceDir, const Project& project, const QString& helpDir) {
    QMap<QString, QString> openedBy; // page#place -> the topic that opens it
    for (const WizardPage& page : WizardPagesInSources(sourceDir)) {
        const QString ref = project.Keywords.value(page.Topic);
        if (ref.isEmpty()) continue; // told as a topic without a keyword
        const QString where = page.File + ": " + page.Topic;
        if (!ref.contains('#')) {
            Fault(where + " opens the top of " + ref + ", not a section of its own");
            continue;
        }
        if (openedBy.contains(ref))
            Fault(where + " opens " + ref + ", the section of " + openedBy.value(ref));
        else
            openedBy.insert(ref, page.Topic);
        if (page.Heading.isEmpty()) continue;
        const QString section =
            SectionText(ReadAll(helpDir + "/" + ref.section('#', 0, 0)), ref.section('#', 1));
        if (!NamesHeading(section, page.Heading))
            Fault(where + ": \"" + page.Heading + "\" is not named at " + ref);
    }
}

Project ReadProject(const QString& path) {
    Project project;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fault("cannot read " + path);
        return project;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"file") project.Files.insert(xml.readElementText().trimmed());
        if (xml.name() == u"section" || xml.name() == u"keyword")
            project.Refs.append(attributes.value("ref").toString());
        if (xml.name() == u"keyword" && attributes.hasAttribute("id"))
            project.Keywords.insert(attributes.value("id").toString(), attributes.value("ref").toString());
    }
    if (xml.hasError()) Fault(path + ": " + xml.errorString());
    return project;
}

// A reference is a page of the project, and its #anchor an id on that page.
void CheckRef(const QString& from, const QString& ref, const Project& project, const QString& helpDir) {
    const QString page = ref.section('#', 0, 0);
    const QString anchor = ref.section('#', 1);
    const QString target = page.isEmpty() ? from : page;
    if (!project.Files.contains(target)) {
        Fault(from + ": " + ref + " is not a page of the help");
        return;
    }
    if (!anchor.isEmpty() && !ReadAll(helpDir + "/" + target).contains("id=\"" + anchor + "\""))
        Fault(from + ": " + ref + " names no place on " + target);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc == 4 && QString(argv[1]) == "--messages") {
        const Project project = ReadProject(QString::fromLocal8Bit(argv[2]) + "/payroll.qhp");
        const QList<QString> ids = project.Keywords.keys();
        ListHelpMessages(QString::fromLocal8Bit(argv[3]), QSet<QString>(ids.begin(), ids.end()));
        return errors == 0 ? 0 : 1;
    }
    if (argc == 4 && QString(argv[1]) == "--pages") {
        const Project project = ReadProject(QString::fromLocal8Bit(argv[2]) + "/payroll.qhp");
        for (const WizardPage& page : WizardPagesInSources(QString::fromLocal8Bit(argv[3])))
            std::printf("%s %s -> %s \"%s\"\n", qPrintable(page.File), qPrintable(page.Topic),
                        qPrintable(project.Keywords.value(page.Topic, "(none)")), qPrintable(page.Heading));
        return errors == 0 ? 0 : 1;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: help-check HELP-FOLDER SOURCE-FOLDER\n"
                             "       help-check --messages HELP-FOLDER SOURCE-FOLDER\n"
                             "       help-check --pages HELP-FOLDER SOURCE-FOLDER\n");
        return 2;
    }
    const QString helpDir = QString::fromLocal8Bit(argv[1]);
    const Project project = ReadProject(helpDir + "/payroll.qhp");
    for (const QString& file : project.Files)
        if (!QFileInfo::exists(helpDir + "/" + file)) Fault(file + " is named but missing");
    for (const QString& ref : project.Refs)
        CheckRef("payroll.qhp", ref, project, helpDir);
    const QRegularExpression link(R"re((?:href|src)="([^"]*)")re");
    for (const QString& file : project.Files) {
        if (!file.endsWith(".html")) continue;
        const QString text = ReadAll(helpDir + "/" + file);
        for (auto m = link.globalMatch(text); m.hasNext();) {
            const QString ref = m.next().captured(1);
            if (ref.contains(':')) {
                Fault(file + ": " + ref + " leads outside the help");
                continue;
            }
            CheckRef(file, ref, project, helpDir);
        }
    }
    QStringList missing;
    for (const QString& topic : TopicsInSources(QString::fromLocal8Bit(argv[2])))
        if (!project.Keywords.contains(topic)) missing.append(topic);
    missing.sort();
    for (const QString& topic : missing)
        Fault("no topic for " + topic);
    CheckWizardPages(QString::fromLocal8Bit(argv[2]), project, helpDir);
    CheckHelpMessages(QString::fromLocal8Bit(argv[2]), project);
    // A screen's page names it as the clerk sees it: its caption.
    QMap<QString, QString> pageTexts;
    for (const ScreenCaptions& screen : CaptionsInSources(QString::fromLocal8Bit(argv[2]))) {
        QString text;
        QStringList pages;
        for (const QString& topic : screen.Topics) {
            const QString page = project.Keywords.value(topic).section('#', 0, 0);
            if (page.isEmpty() || pages.contains(page)) continue;
            pages.append(page);
            if (!pageTexts.contains(page)) pageTexts[page] = PageText(ReadAll(helpDir + "/" + page));
            text += pageTexts[page] + "\n";
        }
        if (pages.isEmpty()) continue;
        for (const QString& caption : screen.Captions)
            if (!text.contains(caption))
                Fault(screen.File + ": \"" + caption + "\" is not named on " + pages.join(", "));
    }
    return errors == 0 ? 0 : 1;
}
