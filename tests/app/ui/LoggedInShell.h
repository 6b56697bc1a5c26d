#pragma once
// The program started over a data folder as the practice starts it, and logged in.
#include <QLocale>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/ui/Miscellaneous_InitialPasswordFrm.h"
#include "app/ui/Payroll_MDIfrm.h"
#include "store/PasswordFile.h"

// The main window over `folder`, the master password "moke" typed at its login (the session's Access set
// to it); null when the start failed.
inline std::unique_ptr<app::ui::Payroll_MDIfrm> StartLoggedIn(app::ui::Shell& shell,
                                                              const std::filesystem::path& folder) {
    static const std::string masterHash = store::HashPassword("7777", store::NewSaltHex());
    shell.Session.Access = {"moke", masterHash};
    shell.EndProgram = [] {};
    auto mainWindow = std::make_unique<app::ui::Payroll_MDIfrm>(shell);
    if (!mainWindow->Startup(QLocale(QLocale::English, QLocale::UnitedKingdom), folder)) return nullptr;
    QTest::keyClicks(mainWindow->Login->passbox, "moke");
    QTest::keyClick(mainWindow->Login->passbox, Qt::Key_Return);
    return mainWindow;
}
