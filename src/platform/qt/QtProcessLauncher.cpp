/*
 * Starts a program on its own and returns an empty string on success, otherwise a text saying why
 * not; the program and folder are checked before any launch is tried.
 */
#include "platform/qt/QtProcessLauncher.h"

#include <QProcess>
#include <QStringList>

namespace platform {

std::string QtProcessLauncher::Start(const std::filesystem::path& program,
                                     const std::vector<std::string>& arguments,
                                     const std::filesystem::path& workingFolder) {
    if (auto why = CheckProgramStart(program, workingFolder); !why.empty()) return why;
    QStringList args;
    for (const auto& a : arguments)
        args << QString::fromStdString(a);
    QProcess process;
    process.setProgram(QString::fromStdString(program.string()));
    process.setArguments(args);
    process.setWorkingDirectory(QString::fromStdString(workingFolder.string()));
    qint64 pid = 0;
    // Success covers the launch only: how the program later ends is not reported.
    if (!process.startDetached(&pid)) return program.string() + " could not be started";
    return {};
}

} // namespace platform
