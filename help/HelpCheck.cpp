// Checks the help pages before they are built: every topic the program can open (each screen's name and
// each card's context number found in the screens' sources) has a keyword in the project file, the page
// a screen's topic opens names that screen by its caption, every page the project names exists, and every
// link and picture of every page resolves. With --messages it lists the program's messages that send the
// clerk to the help, with the topics of the screens beside them.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QXmlStreamReader>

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
        R"re("((?:Wizard_\w+)|(?:[A-Z]\w*_\w*(?:[Ff]rm|Form))|(?:[A-Z]\w*Card))")re");
    const QRegularExpression literal(
        R"re((?:ConnectHelpButton\([^,()]+,[^,()]+,\s*|OpenHelpTopic\(|OpenHelp\(|HelpAvailable\()"([^"]+)")re");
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
            if (argument.contains('?')) parts = argument.section('?', 1).split(':');
            else parts = {argument.section('+', 0, 0)};
            for (const QString& part : parts) {
                QString caption = Literals(part).remove('&').simplified();
                if (caption.size() >= 6) screen.Captions.append(caption);
            }
        }
        if (!screen.Topics.isEmpty() && !screen.Captions.isEmpty()) out.push_back(screen);
    }
    return out;
}

// The program's messages that send the clerk to the help.
void ListHelpMessages(const QString& sourceDir, const QSet<QString>& known) {
    const QRegularExpression mention(R"re(see (?:the )?help|help screen)re",
                                     QRegularExpression::CaseInsensitiveOption);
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
            if (!mention.match(words).hasMatch()) continue;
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: help-check HELP-FOLDER SOURCE-FOLDER\n"
                             "       help-check --messages HELP-FOLDER SOURCE-FOLDER\n");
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
