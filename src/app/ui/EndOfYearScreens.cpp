#include "app/ui/EndOfYearScreens.h"

#include <QApplication>
#include <QDate>

#include "app/ProgramFolder.h"
#include "app/ui/BackupScreens.h"
#include "app/ui/MainMenuFrm.h"
#include "endofyear/ui/EndofYear_MainFrm.h"
#include "platform/qt/QtPrintCanvas.h"

namespace app::ui {

void InstallEndOfYearScreens(Shell& shell) {
    if (!shell.Menu) return;
    shell.Menu->SetOpener("EndofYear", [&shell]() -> QWidget* {
        endofyear::ui::EndOfYearScreenContext context{shell.Session, shell.Prompter, shell.State.Screen};
        context.BackToMenu = [&shell] { shell.EnableMenu("EndofYear"); };
        if (HelpAvailable("EndofYear_MainFrm")) context.Help = [](const QString& topic) { OpenHelp(topic); };
        context.PrinterSetup = platform::PrinterSetup;
        // The P11 and pension statement printers, the e-filing wizard, the paper returns and the Scottish
        // agency's screen join here as they are built; until then their options stay disabled.
        // Over the facilities screen, not behind it.
        context.ConfirmAccess = [&shell](QWidget* over) {
            return ConfirmPracticeManager(
                shell, over,
                "The transfer into the new tax year blanks every payslip and total of this year.",
                "The transfer into the new tax year needs the practice manager's password.\n\nNothing has "
                "been "
                "copied or changed.");
        };
        const auto programFolder = app::ProgramFilesFolder();
        context.Program = {QApplication::applicationFilePath().toStdString(), programFolder / "help"};
        context.Today = [] { return QDate::currentDate().toString("dd/MM/yyyy").toStdString(); };
        return new endofyear::ui::EndofYear_MainFrm(context, shell.MainWindow);
    });
}

} // namespace app::ui
