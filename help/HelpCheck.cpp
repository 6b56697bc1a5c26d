// Checks the help pages before they are built: every topic the program can open (each screen's name and
// each card's context number found in the screens' sources) has a keyword in the project file, every
// page the project names exists, and every link and picture of every page resolves.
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: help-check HELP-FOLDER SOURCE-FOLDER\n");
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
    return errors == 0 ? 0 : 1;
}
