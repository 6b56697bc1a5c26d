#include "app/ui/Payroll_MDIfrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>

#include <optional>

#include "app/MainMenuChecks.h"
#include "app/Startup.h"
#include "app/ui/AccountsScreens.h"
#include "app/ui/BackupScreens.h"
#include "app/ui/CorrectionScreens.h"
#include "app/ui/DpsScreens.h"
#include "app/ui/EfilingScreens.h"
#include "app/ui/EmployeeScreens.h"
#include "app/ui/EndOfYearScreens.h"
#include "app/ui/MainMenuFrm.h"
#include "app/ui/Miscellaneous_InitialPasswordFrm.h"
#include "app/ui/P45Screens.h"
#include "app/ui/PayrunScreens.h"
#include "app/ui/PensionScreens.h"
#include "app/ui/PersonnelScreens.h"
#include "app/ui/PrintScreens.h"
#include "app/ui/SchedulerScreens.h"
#include "app/ui/SetupScreens.h"
#include "app/ui/StatutoryScreens.h"
#include "app/ui/ViewScreens.h"
#include "common/Dates.h"
#include "common/ui/Opener.h"
#include "common/ui/ProgramApplication.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/FileSystem.h"
#include "setup/EmployeeReorder.h"
#include "store/DataSet.h"
#include "store/StagedChange.h"

namespace app::ui {

Payroll_MDIfrm::Payroll_MDIfrm(Shell& shell) : shell_(shell) {
    setObjectName("Payroll_MDIfrm");
    shell_.MainWindow = this;
    common::ui::InstallProgramKeys();
    common::ui::InstallTitleRoom();
    common::ui::InstallScreenPalette();
    // A data file that could not be read, or a write refused because of one, met by any screen: the clerk
    // is told which file and why, and the program goes on without having written it.
    common::ui::SetErrorTeller([this](const std::exception& error) {
        if (!dynamic_cast<const platform::FileError*>(&error) && !dynamic_cast<const store::StoreError*>(&error))
            return false;
        shell_.Prompter.Tell("Error", error.what(), platform::Icon::Error);
        return true;
    });
}

Payroll_MDIfrm::~Payroll_MDIfrm() {
    common::ui::SetErrorTeller({});
}

bool Payroll_MDIfrm::DatesWrittenDayFirst(const QLocale& locale) {
    return app::FormatsDayFirst(locale.toString(QDate(1998, 12, 31), QLocale::ShortFormat).toStdString());
}

void Payroll_MDIfrm::HandOverDataSetLock() {
    if (shell_.Session.Lock()) shell_.Session.Lock()->HandOver();
}

bool Payroll_MDIfrm::Refuse(Hourglass& hourglass, const std::string& title, const std::string& text,
                            platform::Icon icon) {
    hourglass.Release();
    shell_.Prompter.Tell(title, text, icon);
    return false;
}

bool Payroll_MDIfrm::Startup(const QLocale& locale, const std::filesystem::path& folder) {
    auto& session = shell_.Session;
    auto& state = shell_.State;
    Hourglass hourglass;

    std::optional<std::string> practiceNotice;
    std::optional<store::UnfinishedPayrunNotice> unfinishedPayrun;
    std::vector<app::RecoveredOperation> recovered;
    // A session started again (a new main window over it) lets go of its lock first: it is taken again,
    // with the recovery, as at any start.
    session.HoldLock(nullptr);
    try {
        auto settings = app::ReadStartupSettings(folder);
        session.Tax = settings.Tax;
        session.Practice = settings.Practice.Settings;
        practiceNotice = settings.Practice.Notice;
        unfinishedPayrun = settings.UnfinishedPayrun;
        recovered = settings.Recovered;
        session.HoldLock(settings.Lock);
    } catch (const store::DataSetInUse& e) {
        return Refuse(hourglass, "Error", e.what());
    } catch (const store::UnfinishedChangeStopsStart& e) {
        return Refuse(hourglass, "Error", e.what()); // it says itself what to do before the next start
    } catch (const std::exception& e) {
        return Refuse(hourglass, "Error",
                      std::string(e.what()) + "\n\nThe payroll program cannot start without it.");
    }
    const QColor face = common::ui::ScreenFace();
    app::SetColourScheme(state.Screen, session.Practice, {face.red(), face.green(), face.blue()});
    common::ui::ApplyColourScheme(this, state.Screen);
    app::MakeLinkedFilesWritable(session.DataFolder(), session.Practice.DocumentCounter);
    setWindowTitle(ScreenText(app::MainWindowCaption(session.Tax.Version)));

    if (!DatesWrittenDayFirst(locale))
        return Refuse(hourglass, "Date Error", app::DateErrorMessage(), platform::Icon::Warning);

    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
    app::SetScreenSize(state.Screen, static_cast<int>(common::ui::PixelsToTwipsX(screen.width(), this)),
                       static_cast<int>(common::ui::PixelsToTwipsY(screen.height(), this)));
    FitToScreen();

    Menu = new MainMenuFrm(shell_, this);
    shell_.Menu = Menu;
    InstallEmployeeScreens(shell_);
    InstallPrintScreens(shell_);
    InstallPayrunScreens(shell_);
    InstallAccountsScreens(shell_);
    InstallBackupScreens(shell_);
    InstallStatutoryScreens(shell_);
    InstallViewScreens(shell_);
    InstallSetupScreens(shell_);
    InstallCorrectionScreens(shell_);
    InstallSchedulerScreens(shell_);
    InstallEndOfYearScreens(shell_);
    InstallPensionScreens(shell_);
    InstallPersonnelScreens(shell_);
    InstallEfilingScreens(shell_);
    InstallDpsScreens(shell_);
    InstallP45Screens(shell_);
    setCentralWidget(Menu);
    show();
    AwaitFrame();
    // A captioned window is taller than a plain one by the title bar the window manager draws: measured
    // on this window's frame before any screen is placed by it.
    common::ui::WaitUntilFramed(*this);
    state.Screen.TitleBarAllowance = app::TitleBarAllowanceFor(
        static_cast<int>(common::ui::PixelsToTwipsY(common::ui::TitleBarHeight(*this), this)), 0);
    Menu->LayOut();

    try {
        app::InitialiseProgramData(session, state, [] { return common::Today(); }());
    } catch (const store::DataSetInUse& e) {
        return Refuse(hourglass, "Error", e.what());
    } catch (const std::exception& e) {
        return Refuse(hourglass, "Error",
                      std::string(e.what()) + "\n\nThe payroll program cannot start without it.");
    }
    shell_.DisableMenu();
    hourglass.Release();
    for (const auto& r : recovered)
        shell_.Prompter.Tell(r.Title, r.Text, platform::Icon::Information);
    if (practiceNotice) shell_.Prompter.Tell("Warning", *practiceNotice, platform::Icon::Warning);
    if (unfinishedPayrun)
        shell_.Prompter.Tell(unfinishedPayrun->Title, unfinishedPayrun->Text, platform::Icon::Warning);

    Login = common::ui::NewScreen<Miscellaneous_InitialPasswordFrm>(this, shell_);
    common::ui::OpenScreen(*Login, nullptr, shell_.Centred(false));
    Login->passbox->setFocus();
    return true;
}

void Payroll_MDIfrm::FitToScreen() {
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setGeometry(screen->availableGeometry().marginsRemoved(frame));
}

void Payroll_MDIfrm::AwaitFrame() {
    // A window manager frames the window a little after it shows; the fit then allows for the frame,
    // so the title bar stays on the screen. Without one (or a frame drawn by the window) nothing changes.
    common::ui::WhenFramed(*this, [this] {
        const bool framed = windowHandle() && !windowHandle()->frameMargins().isNull();
        if (framed && windowState() == Qt::WindowNoState) FitToScreen();
    });
}

bool Payroll_MDIfrm::MayClose(bool fromCloseBox) {
    if (!fromCloseBox) return true;
    if (shell_.Session.SchedulerOpen == -1) {
        const auto m = app::SchedulerOpenCloseMessage();
        shell_.Prompter.Tell(m.Title, m.Text, platform::Icon::Warning);
        return false;
    }
    // Before the login is over nothing has been done, and the login's own Escape ends without asking.
    if (!Menu || (Login && !Login->Finished())) return true;
    // The same question as the menu's Quit, with its backup reminder: leaving by the title bar is no
    // way round it.
    return Menu->ConfirmQuit();
}

void Payroll_MDIfrm::closeEvent(QCloseEvent* event) {
    if (!MayClose(event->spontaneous())) {
        event->ignore();
        return;
    }
    event->accept();
    if (shell_.EndProgram) shell_.EndProgram();
}

} // namespace app::ui

#include "moc_Payroll_MDIfrm.cpp"
