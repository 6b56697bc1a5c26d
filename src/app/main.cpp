// The payroll program: works in the folder it is started in, as its data set.
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>

#include <filesystem>

#include "app/ProgramData.h"
#include "app/ProgramFolder.h"
#include "app/ui/Payroll_MDIfrm.h"
#include "app/ui/Shell.h"
#include "common/ui/ProgramApplication.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/Allocator.h"
#include "platform/FileSystem.h"
#include "platform/NumericLocale.h"
#include "platform/qt/QtPrompter.h"
#include "store/AccessSettings.h"
#include "store/Session.h"

int main(int argc, char** argv) {
    platform::KeepNewFilesPrivate();
    platform::KeepLargeFreedBlocks();
    common::ui::ProgramApplication application(argc, argv);
    platform::KeepNumbersInTheCLocale();
    store::Session session;
    try {
        session.Access = store::ReadAccessSettings(app::ProgramFilesFolder() / "access.ini");
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Error", QString::fromLocal8Bit(e.what()));
        return 1;
    }
    app::ShellState state;
    platform::QtPrompter prompter;
    app::ui::Shell shell(session, state, prompter);
    shell.EndProgram = [] { QCoreApplication::exit(0); };

    common::ui::SetHelpOpener(app::ui::OpenHelp, app::ui::HelpAvailable);

    app::ui::Payroll_MDIfrm mainWindow(shell);
    shell.RestartProgram = [&mainWindow] {
        mainWindow.HandOverDataSetLock();
        // Nothing is named by a path: the program started is this very running file, and it works in this
        // one's folder, the very folder it holds, whatever either name leads to by now.
        QProcess::startDetached(QStringLiteral("/proc/self/exe"), QCoreApplication::arguments().mid(1));
        QCoreApplication::exit(0);
    };
    prompter.SetParent(&mainWindow);
    prompter.SetPlacement(common::ui::CentreOverWindow);
    prompter.SetHelp(app::ui::OpenMessageHelp);
    if (!mainWindow.Startup(QLocale::system(), std::filesystem::current_path())) return 1;
    return application.exec();
}
