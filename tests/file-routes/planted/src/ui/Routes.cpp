#include <QCoreApplication>
#include <QtSql/QSqlDatabase>
#include <unistd.h>
#include <wordexp.h>

namespace ui {
// The database is closed as it goes, at the closing brace.
bool OpenBook(const QString& name) {
    QSqlDatabase book = QSqlDatabase::addDatabase("QSQLITE"); // refused: QSqlDatabase
    book.setDatabaseName(name); // refused: QSqlDatabase
    return book.open(); // refused: QSqlDatabase
} // refused: QSqlDatabase

int Expand(const char* words, wordexp_t* out) {
    return wordexp(words, out, 0); // refused: wordexp
}

int Start(int folder, char* const argv[], char* const envp[]) {
    return execveat(folder, "payroll", argv, envp, 0); // refused: execveat
}

void Plugins(const QString& folder) {
    QCoreApplication::addLibraryPath(folder); // refused: QCoreApplication::addLibraryPath
}
} // namespace ui
