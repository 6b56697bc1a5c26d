#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QUrl>
#include <fstream>

namespace ui {
bool Tidy(QDir& folder) {
    folder.rename("Employee.p07", "Employee.old"); // refused: QDir::rename
    return folder.remove("Employee.old");          // refused: QDir::remove
}

void Copy(const QString& from, const QString& to) {
    QProcess::startDetached("cp", {from, to}); // refused: QProcess
}

void Show(const QString& name) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(name)); // refused: QDesktopServices
}

bool Pictures(const QString& name) {
    QImage picture(name);                  // refused: QImage::QImage
    const QIcon icon(name + ".ico");        // refused: QIcon::QIcon
    return picture.save(name + ".png") && !icon.isNull(); // refused: QImage::save
}

bool Judge(const QString& name) {
    return QFileInfo::exists(name); // refused: QFileInfo
}

QString Setting() {
    return QSettings("practice.ini", QSettings::IniFormat).value("name").toString(); // refused: QSettings
}

void Write(const char* name) {
    std::ofstream(name) << "1"; // refused: std::basic_ofstream std::basic_filebuf std::__basic_file
}
} // namespace ui
