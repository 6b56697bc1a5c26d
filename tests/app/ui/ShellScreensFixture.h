/*
 * Runs the whole program shell inside a test, over a data set of the test's own. SetUp prepares
 * the passwords and the end-of-program hook, Start builds the main window and runs its start-up,
 * and LogIn goes on through the login screen to the menu. From there tests click or type, find the
 * screen that opened with OpenScreen, and read the result from the shared session, the prompter's
 * history or the data set on disk. The main window exists only between Start and TearDown.
 */
#pragma once
// The program's shell over a new installation's data set, for the shell screens' tests.
#include <gtest/gtest.h>

#include <QTabWidget>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <set>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <type_traits>

#include "../../accounts/AccountsFixture.h"
#include "../AppTestData.h"
#include "LockedFolder.h"
#include "PipeWatch.h"
#include "ScreenChecks.h"
#include "TempFolder.h"
#include "accounts/AccountsLink.h"
#include "accounts/ui/Accounts_TransferWindowsFrm.h"
#include "app/ProgramData.h"
#include "app/ServiceMode.h"
#include "app/ui/EmployeeScreens.h"
#include "app/ui/MainMenuFrm.h"
#include "app/ui/MainMenu_ChooseEmployeefrm.h"
#include "app/ui/Miscellaneous_CheckPasswordFrm.h"
#include "app/ui/Miscellaneous_InitialPasswordFrm.h"
#include "app/ui/Miscellaneous_SetIRTest.h"
#include "app/ui/Payroll_MDIfrm.h"
#include "backup/DataSetRestore.h"
#include "backup/ui/Backup_MainFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/EntryBox.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "correction/ui/CorrectErrors_MainFrm.h"
#include "efiling/ui/InYearWizardPages.h"
#include "efiling/ui/Wizard_Compliance.h"
#include "efiling/ui/Wizard_EOY_PreviousSubmissionsFrm.h"
#include "employees/ui/Employee_LeavingDateFrm.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "endofyear/ui/EndofYear_MainFrm.h"
#include "endofyear/ui/EndofYear_TypeofPrintedOutputFrm.h"
#include "payrun/ui/MainMenu_SelectMonthFrm.h"
#include "payrun/ui/Miscellaneous_AprilRerunFrm.h"
#include "payrun/ui/TemporaryAdjustments_Mainfrm.h"
#include "payrun/ui/TemporaryAdjustments_OvertimeFrm.h"
#include "payrun/ui/TemporaryAdjustments_PostAmountFrm.h"
#include "personnel/ui/Alerts_FromMainMenufrm.h"
#include "personnel/ui/Alerts_Warningfrm.h"
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "printing/ui/EndofYear_SingleSheetP60frm.h"
#include "printing/ui/MonthlyCards.h"
#include "printing/ui/P45P46Card.h"
#include "printing/ui/PrintOutput_Mainfrm.h"
#include "setup/ui/SetupCard_Appearance.h"
#include "setup/ui/SetupOptions_Mainfrm.h"
#include "standin/StandInGateway.h"
#include "store/PasswordFile.h"
#include "store/PayrunMark.h"
#include "store/PracticeSettings.h"
#include "views/ui/ViewOutput_MainFrm.h"
#include "views/ui/ViewOutput_Payslipfrm.h"
#include <QTableWidget>
#include <QTimer>

namespace shell_screens_test {

using app::ui::MainMenuFrm;
using platform::Answer;

// The program over a new installation's data set, with the prompter P and a recorded end.
template <class P> class ShellOver : public testing::Test {
  protected:
    // Declaration order matters: the session opens the folder made here, and the shell is built
    // from the session, state and prompter. Destruction runs in reverse, so the window goes first
    // and the folder last.
    ShippedFolder shipped;
    store::Session session{OpenDataSet(shipped.Folder.Path)};
    app::ShellState state;
    P prompter;
    app::ui::Shell shell{session, state, prompter};
    int ended = 0;
    std::unique_ptr<app::ui::Payroll_MDIfrm> mainWindow;

    void SetUp() override {
        TestApp();
        // Static, so the hash is worked out once for each prompter type and not again for every
        // test.
        static const std::string masterHash = store::HashPassword("7777", store::NewSaltHex());
        session.Access = {"moke", masterHash};
        // Counts instead of ending the process, so a test can expect 0 after a refused quit and 1
        // after an accepted one.
        shell.EndProgram = [this] { ++ended; };
    }
    // Also called in mid-test to start again with a new window; the session and data set carry
    // over, so such a test resets what it changed. Hiding sends no close event, so no screen asks
    // its closing question here.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->hide();
        mainWindow.reset();
    }

    // The fixed default locale keeps results independent of the machine's own settings.
    bool Start(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedKingdom)) {
        mainWindow = std::make_unique<app::ui::Payroll_MDIfrm>(shell);
        // Set before Startup so that a box shown during it already has its owner. For other
        // prompters this branch is not compiled, so they need no SetParent.
        if constexpr (std::is_same_v<P, platform::QtPrompter>) prompter.SetParent(mainWindow.get());
        return mainWindow->Startup(locale, shipped.Folder.Path);
    }
    MainMenuFrm* Menu() { return mainWindow->Menu; }
    app::ui::Miscellaneous_InitialPasswordFrm* Login() { return mainWindow->Login; }
    // Hidden screens do not count, so null also means closed. With two of the same type showing,
    // either may be returned.
    template <class T> T* OpenScreen() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<T*>(w); s && s->isVisible()) return s;
        return nullptr;
    }
};

// With a scripted prompter that records every title and text.
class ShellScreens : public ShellOver<platform::ScriptedPrompter> {
  protected:
    void TypePassword(QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // A failed ASSERT here leaves only this function, and the calling test carries on.
    void LogIn(const QString& password = "moke") {
        ASSERT_TRUE(Start());
        TypePassword(Login()->passbox, password);
        // Drops messages from the start-up and login, so the history holds only what the test
        // itself causes.
        prompter.Clear();
        QApplication::setActiveWindow(mainWindow.get());
    }
    std::string LastTitle() const {
        return prompter.History().empty() ? "" : prompter.History().back().Title;
    }
    // Logged in with the stand-in's address and certificate as the program's Gateway.
    void LogInThrough(const standin::StandInGateway& gateway, const std::filesystem::path& certs) {
        ::setenv("PAYROLL_GATEWAY_ENDPOINT", gateway.Url().c_str(), 1);
        ::setenv("PAYROLL_GATEWAY_CA", (certs / "cert.pem").c_str(), 1);
        // The program must read both variables during this call, as they are removed straight
        // after to keep them from later tests.
        LogIn();
        ::unsetenv("PAYROLL_GATEWAY_ENDPOINT");
        ::unsetenv("PAYROLL_GATEWAY_CA");
    }
    // Employee 1, a starter with all a P46 needs.
    void WriteStarter() {
        store::EmployeeRecord e;
        // Comes before the setters, as clearing afterwards would wipe them.
        store::ClearEmployeeRecord(e);
        store::SetInUse(e.InUse, true);
        e.EmployeeType = 1;
        e.Surname.Set("Able");
        e.Forename.Set("Ann");
        e.Address1.Set("1 High Street");
        e.PostCode.Set("HT1 2AB");
        e.DateOfBirth.Set("01/02/1970");
        e.DateStarted.Set("01/09/2007");
        e.NINumber.Set("AB123456C");
        e.TaxCode.Set("522L");
        e.Sex = 2;
        // Replaces whatever record 1 held.
        session.Data.WriteEmployeeRecord(1, e);
    }
};

} // namespace shell_screens_test

using namespace shell_screens_test;
