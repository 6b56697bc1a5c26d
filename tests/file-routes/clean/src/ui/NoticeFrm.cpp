// Prints through the platform's canvas, never a QPrintDialog of its own.
#include <QDir>
#include <QTextBrowser>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/qt/Canvas.h"
#include "platform/qt/Files.h"

namespace ui {
/* A QPrinter or std::ofstream here would write where a dialog says. */
const char* const Names[] = {"QFileDialog", R"(QPrinter "QPdfWriter")", "std::ifstream", "open("};

// Name arithmetic alone: no file is reached.
QString Shown(const QString& folder, const std::filesystem::path& file) {
    const auto named = (file.parent_path() / "Employee.p07").lexically_normal();
    return QDir::cleanPath(QDir(folder).filePath(QString::fromStdString(named.filename().string())));
}

std::vector<int>::iterator Drop(std::vector<int>& rows) {
    return std::remove(rows.begin(), rows.end(), 0);
}

void ShowNotice(QTextBrowser* page) {
    page->setSource(QUrl("qrc:/notice.html"));
}

bool Exists(const QString& name) {
    return platform::Exists(name);
}
} // namespace ui
