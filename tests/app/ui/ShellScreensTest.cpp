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

namespace {

using app::ui::MainMenuFrm;
using platform::Answer;

// The program over a new installation's data set, with the prompter P and a recorded end.
template <class P> class ShellOver : public testing::Test {
  protected:
    ShippedFolder shipped;
    store::Session session{OpenDataSet(shipped.Folder.Path)};
    app::ShellState state;
    P prompter;
    app::ui::Shell shell{session, state, prompter};
    int ended = 0;
    std::unique_ptr<app::ui::Payroll_MDIfrm> mainWindow;

    void SetUp() override {
        TestApp();
        static const std::string masterHash = store::HashPassword("7777", store::NewSaltHex());
        session.Access = {"moke", masterHash};
        shell.EndProgram = [this] { ++ended; };
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->hide();
        mainWindow.reset();
    }

    bool Start(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedKingdom)) {
        mainWindow = std::make_unique<app::ui::Payroll_MDIfrm>(shell);
        if constexpr (std::is_same_v<P, platform::QtPrompter>) prompter.SetParent(mainWindow.get());
        return mainWindow->Startup(locale, shipped.Folder.Path);
    }
    MainMenuFrm* Menu() { return mainWindow->Menu; }
    app::ui::Miscellaneous_InitialPasswordFrm* Login() { return mainWindow->Login; }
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
    void LogIn(const QString& password = "moke") {
        ASSERT_TRUE(Start());
        TypePassword(Login()->passbox, password);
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
        LogIn();
        ::unsetenv("PAYROLL_GATEWAY_ENDPOINT");
        ::unsetenv("PAYROLL_GATEWAY_CA");
    }
    // Employee 1, a starter with all a P46 needs.
    void WriteStarter() {
        store::EmployeeRecord e;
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
        session.Data.WriteEmployeeRecord(1, e);
    }
};

TEST(DateOrder, ShortDatesMustStartWithTheDay) {
    TestApp();
    EXPECT_TRUE(
        app::ui::Payroll_MDIfrm::DatesWrittenDayFirst(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    EXPECT_TRUE(app::ui::Payroll_MDIfrm::DatesWrittenDayFirst(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_FALSE(
        app::ui::Payroll_MDIfrm::DatesWrittenDayFirst(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(app::ui::Payroll_MDIfrm::DatesWrittenDayFirst(QLocale(QLocale::Chinese, QLocale::China)));
}

TEST_F(ShellScreens, MonthFirstComputerIsRefused) {
    EXPECT_FALSE(Start(QLocale(QLocale::English, QLocale::UnitedStates)));
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Date Error");
    EXPECT_EQ(prompter.History()[0].IconShown, platform::Icon::Warning);
    EXPECT_EQ(mainWindow->Login, nullptr);
}

TEST_F(ShellScreens, MissingSettingsFilesEndStartUpWithTheirName) {
    for (const char* file : {"Tax.p07", "pass.dat"}) {
        SCOPED_TRACE(file);
        ShippedFolder other;
        std::filesystem::remove(other.Folder / file);
        store::Session otherSession{OpenDataSet(other.Folder.Path)};
        otherSession.Access = session.Access;
        app::ShellState otherState;
        platform::ScriptedPrompter otherPrompter;
        app::ui::Shell otherShell(otherSession, otherState, otherPrompter);
        app::ui::Payroll_MDIfrm window(otherShell);
        EXPECT_FALSE(window.Startup(QLocale(QLocale::English, QLocale::UnitedKingdom), other.Folder.Path));
        ASSERT_FALSE(otherPrompter.History().empty());
        EXPECT_EQ(otherPrompter.History().back().Title, "Error");
        EXPECT_NE(otherPrompter.History().back().Text.find(file), std::string::npos);
        window.hide();
    }
}

TEST_F(ShellScreens, StartUpShowsTheLoginOverADisabledMenu) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(mainWindow->windowTitle(), "DE Vuriroz    -     CALDMOOR GP SOFTWARE       Version  2007.3");
    EXPECT_FALSE(Menu()->isEnabled());
    ASSERT_TRUE(Login()->isVisible());
    EXPECT_EQ(Login()->windowTitle(), "Payroll password");
    EXPECT_TRUE(Login()->Passlabel->text().startsWith("At initialistion both passwords are \"moke\""));
    EXPECT_TRUE(prompter.History().empty());
    SaveScreenshot(Login(), "Miscellaneous_InitialPasswordFrm");
}

TEST_F(ShellScreens, StartUpSaysWhichMonthsPayrunWasInterrupted) {
    store::MarkPayrunBegun(session.Data, {3, 0});
    ASSERT_TRUE(Start());
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Payrun not finished");
    EXPECT_EQ(prompter.History()[0].IconShown, platform::Icon::Warning);
    EXPECT_NE(prompter.History()[0].Text.find("\nJune, all employees\n"), std::string::npos);
    ASSERT_TRUE(Login()->isVisible()); // the program goes on to the login
}

TEST_F(ShellScreens, StartUpCompletesAnInterruptedRestore) {
    // A restore stopped after it moved the old pass.dat aside and before it moved the new one in.
    const auto folder = shipped.Folder.Path;
    const std::string restored = shipped.Folder.Read("pass.dat");
    std::filesystem::create_directories(folder / backup::RestoreStagingName);
    std::filesystem::create_directories(folder / backup::RestorePreviousName);
    std::filesystem::rename(folder / "pass.dat", folder / backup::RestoreStagingName / "pass.dat");
    shipped.Folder.Write(std::string(backup::RestorePreviousName) + "/pass.dat", "the old one");
    shipped.Folder.Write(backup::RestoreJournalName, "rename pass.dat\nend\n");
    ASSERT_TRUE(Start());
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Restore completed");
    EXPECT_EQ(shipped.Folder.Read("pass.dat"), restored);
    EXPECT_FALSE(std::filesystem::exists(folder / backup::RestoreJournalName));
    EXPECT_FALSE(std::filesystem::exists(folder / backup::RestorePreviousName));
    ASSERT_TRUE(Login()->isVisible());
}

// The window a document shows while it prints takes the colour scheme in force, as every screen does.
TEST_F(ShellScreens, PrintProgressWindowTakesTheColourScheme) {
    state.Screen.ActiveColourScheme = 0;
    for (const common::Rgb form : {common::Rgb{212, 208, 200}, common::Rgb{236, 233, 216}}) {
        state.Screen.FormBackColour = form;
        auto progress = app::ui::PrintProgressMaker(shell)(nullptr);
        auto* window = dynamic_cast<QWidget*>(progress.get());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), "PrintOutput_PrintFrm");
        progress->Show("Printing payslips", "Recording printer", "payslips", [] {});
        const QImage shown = window->grab().toImage();
        EXPECT_EQ(shown.pixelColor(2, 2), QColor(form.R, form.G, form.B));
        progress->Close();
    }
}

TEST_F(ShellScreens, BackupButtonOpensTheBackupScreenAndCancelGivesTheMenuBack) {
    LogIn();
    ASSERT_TRUE(Menu()->Button("BackupRestore")->isEnabled());
    QTest::mouseClick(Menu()->Button("BackupRestore"), Qt::LeftButton);
    auto* screen = OpenScreen<backup::ui::Backup_MainFrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Backup or Restore Payroll Data");
    EXPECT_FALSE(Menu()->isEnabled());
    QTest::mouseClick(screen->Cancel, Qt::LeftButton);
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(OpenScreen<backup::ui::Backup_MainFrm>(), nullptr);
}

// While a screen is open the menu's buttons stay drawn as buttons over the background picture, in every
// button design: a flat design must not leave them without a face, their greyed captions lost in the
// clouds.
TEST_F(ShellScreens, DisabledMenuButtonsKeepTheirFaceOverThePicture) {
    for (const int design : {3, 7, 8}) {
        SCOPED_TRACE(design);
        auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        practice.ButtonDesign = static_cast<std::int16_t>(design);
        store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
        LogIn();
        QTest::mouseClick(Menu()->Button("BackupRestore"), Qt::LeftButton);
        auto* screen = OpenScreen<backup::ui::Backup_MainFrm>();
        ASSERT_NE(screen, nullptr);
        ASSERT_FALSE(Menu()->isEnabled());
        const QImage menu = Menu()->grab().toImage();
        const QImage picture = Menu()->MainImage->grab().toImage();
        for (QPushButton* button : Menu()->findChildren<QPushButton*>()) {
            if (!button->isVisible()) continue;
            // A point inside the button, clear of its caption.
            const QPoint inside = button->geometry().topLeft() + QPoint(6, button->height() / 2);
            EXPECT_NE(menu.pixel(inside), picture.pixel(inside)) << button->objectName().toStdString();
        }
        SaveScreenshot(Menu(), QString("MainMenuFrm-disabled-design%1").arg(design));
        QTest::mouseClick(screen->Cancel, Qt::LeftButton);
        mainWindow.reset();
    }
}

namespace {

// The weakest caption among the menu's captioned buttons as the menu is drawn: for each button the
// strongest contrast between a pixel of its caption's area and what stands behind the caption on the same
// line, just inside the button's edge (its face, or the picture where it has none).
double WeakestMenuCaption(MainMenuFrm* menu, std::string& weakest) {
    const QImage shown = menu->grab().toImage();
    double least = 21;
    for (QPushButton* button : menu->findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        const QRect r = button->geometry();
        double strongest = 1;
        for (int y = r.top() + 5; y <= r.bottom() - 5; ++y) {
            const QColor behind = shown.pixelColor(r.left() + 6, y);
            for (int x = r.left() + r.width() / 4; x <= r.right() - r.width() / 4; ++x)
                strongest = std::max(strongest, ContrastRatio(shown.pixelColor(x, y), behind));
        }
        if (strongest < least) {
            least = strongest;
            weakest = button->objectName().toStdString();
        }
    }
    return least;
}

} // namespace

// Every button design on the menu's clouds, under either colour scheme, as the program starts with it and
// as chosen on the Screen Appearance card while it runs: each caption reads against what stands behind it,
// at 4.5:1 while the menu is ready and at 3:1 dimmed while a screen is open.
TEST_F(ShellScreens, MenuCaptionsReadOverThePictureInEveryDesign) {
    const auto measure = [this](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_FALSE(Menu()->MainImage->pixmap().isNull()) << "no clouds behind the buttons";
        std::string button;
        const double ready = WeakestMenuCaption(Menu(), button);
        EXPECT_GE(ready, 4.5) << button;
        QTest::mouseClick(Menu()->Button("BackupRestore"), Qt::LeftButton);
        auto* screen = OpenScreen<backup::ui::Backup_MainFrm>();
        ASSERT_NE(screen, nullptr);
        ASSERT_FALSE(Menu()->isEnabled());
        const double dimmed = WeakestMenuCaption(Menu(), button);
        EXPECT_GE(dimmed, 3.0) << button;
        QTest::mouseClick(screen->Cancel, Qt::LeftButton);
    };
    for (const std::int16_t grey : {0, 1}) {
        for (int design = 0; design <= 9; ++design) {
            const int chosen = (design + 1) % 10;
            SCOPED_TRACE(testing::Message() << "light grey scheme " << grey << ", started with design "
                                            << design << ", then design " << chosen << " chosen");
            auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
            practice.ButtonDesign = static_cast<std::int16_t>(design);
            practice.LightGreyColourScheme = grey;
            practice.BackgroundOption = 1;
            store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
            session.Practice = practice;
            LogIn();
            measure("as started");
            QTest::mouseClick(Menu()->Button("Setup"), Qt::LeftButton);
            auto* setup = OpenScreen<setup::ui::SetupOptions_Mainfrm>();
            ASSERT_NE(setup, nullptr);
            setup->SelectTab(16);
            setup->Appearance->ChooseButtonOption[static_cast<size_t>(chosen)]->setChecked(true);
            setup->Appearance->OK13->click();
            ASSERT_TRUE(Menu()->isEnabled());
            measure("as chosen");
            mainWindow.reset();
        }
    }
}

// Without a picture the menu shows white (option 0) or the stored colour (option 3, red in the low
// byte), under either colour scheme: the form colour must not cover it.
TEST_F(ShellScreens, MenuBackgroundWithoutAPictureIsWhiteOrTheStoredColour) {
    struct Case {
        std::int16_t Option;
        const char* Value;
        std::int16_t Grey;
        QColor Expected;
    };
    const Case cases[] = {
        {0, "", 0, QColor(255, 255, 255)},
        {0, "", 1, QColor(255, 255, 255)},
        {3, "255", 0, QColor(255, 0, 0)},
        {3, "16711680", 1, QColor(0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Option << " " << c.Value << " grey " << c.Grey);
        auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        practice.BackgroundOption = c.Option;
        practice.BackgroundValue = c.Value;
        practice.LightGreyColourScheme = c.Grey;
        store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
        session.Practice = practice;
        LogIn();
        EXPECT_TRUE(prompter.History().empty());
        const QImage menu = Menu()->grab().toImage();
        // Corners of the menu, clear of the buttons in its middle.
        for (const QPoint p : {QPoint(4, 4), QPoint(menu.width() - 5, menu.height() - 5)})
            EXPECT_EQ(QColor(menu.pixel(p)).name(), c.Expected.name()) << p.x() << "," << p.y();
        mainWindow.reset();
    }
}

// The clouds and grey clouds are the pictures of those names in the data folder; missing, or not a
// picture, the menu says it could not load the background and stores the white one.
TEST_F(ShellScreens, MenuCloudsAreThePicturesOfTheDataFolder) {
    struct Case {
        std::int16_t Option;
        const char* File;
        const char* Holds; // "" the file removed, "text" not a picture, else the picture's one colour
        QColor Expected;
    };
    const Case cases[] = {
        {1, "clouds.bmp", "#c04020", QColor(0xc0, 0x40, 0x20)},
        {2, "gyclouds.bmp", "#606060", QColor(0x60, 0x60, 0x60)},
        {1, "clouds.bmp", "", QColor(255, 255, 255)},
        {2, "gyclouds.bmp", "", QColor(255, 255, 255)},
        {2, "gyclouds.bmp", "text", QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Option << " " << c.File << " \"" << c.Holds << "\"");
        const std::filesystem::path file = shipped.Folder.Path / c.File;
        std::filesystem::remove(file);
        if (std::string(c.Holds) == "text") {
            shipped.Folder.Write(c.File, "not a picture");
        } else if (*c.Holds) {
            QImage picture(32, 24, QImage::Format_RGB32);
            picture.fill(QColor(c.Holds));
            ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "BMP"));
        }
        auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        practice.BackgroundOption = c.Option;
        store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
        session.Practice = practice;
        prompter.Clear();
        ASSERT_TRUE(Start()); // the menu is laid out behind the login
        const bool shown = std::string(c.Holds) != "" && std::string(c.Holds) != "text";
        if (shown) {
            EXPECT_TRUE(prompter.History().empty());
        } else {
            ASSERT_EQ(prompter.History().size(), 1u);
            EXPECT_EQ(prompter.History()[0].Title, "Loading Problem");
            EXPECT_EQ(prompter.History()[0].Text,
                      "There is an error when trying to load the screen background picture.\n\nThe screen "
                      "background will be left as a white background.\n\nUse the Setup screen to change the "
                      "background picture.");
            EXPECT_EQ(prompter.History()[0].IconShown, platform::Icon::Warning);
        }
        EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings.BackgroundOption,
                  shown ? c.Option : 0);
        const QImage menu = Menu()->grab().toImage();
        for (const QPoint p : {QPoint(4, 4), QPoint(menu.width() - 5, menu.height() - 5)})
            EXPECT_EQ(QColor(menu.pixel(p)).name(), c.Expected.name()) << p.x() << "," << p.y();
        mainWindow.reset();
    }
}

// The practice's own picture is read as a plain file: one at its name shows; a pipe put there since the
// appearance card took it is refused without being opened (opening one waits for a writer, freezing the
// program), and the menu says it could not load the background.
TEST_F(ShellScreens, MenuPictureOfThePracticesChoosingIsReadOnlyAsAPlainFile) {
    TempFolder pictures;
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(QColor("#208040"));
    ASSERT_TRUE(picture.save(QString::fromStdString((pictures / "own.bmp").string()), "BMP"));
    PipeWatch pipe(pictures / "pipe.bmp");
    ASSERT_TRUE(pipe.Made());
    for (const auto& [file, expected] :
         {std::pair{"own.bmp", QColor(0x20, 0x80, 0x40)}, std::pair{"pipe.bmp", QColor(255, 255, 255)}}) {
        SCOPED_TRACE(file);
        auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        practice.BackgroundOption = 4;
        practice.BackgroundValue = (pictures / file).string();
        store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
        session.Practice = practice;
        prompter.Clear();
        ASSERT_TRUE(Start());
        const bool shown = std::string(file) == "own.bmp";
        ASSERT_EQ(prompter.History().size(), shown ? 0u : 1u);
        if (!shown) {
            EXPECT_EQ(prompter.History()[0].Title, "Loading Problem");
        }
        const QImage menu = Menu()->grab().toImage();
        EXPECT_EQ(QColor(menu.pixel(4, 4)).name(), expected.name());
        mainWindow.reset();
    }
    EXPECT_FALSE(pipe.Opened());
}

TEST_F(ShellScreens, InitialPasswordOpensTheMenuWithManagerAccess) {
    ASSERT_TRUE(Start());
    TypePassword(Login()->passbox, " moke ");
    EXPECT_TRUE(prompter.History().empty());
    EXPECT_FALSE(Login()->isVisible());
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(session.PracticeManagerAccess, -1); // one password for both levels
    EXPECT_EQ(ended, 0);
    SaveScreenshot(mainWindow.get(), "MainMenuFrm");
}

TEST_F(ShellScreens, ThreeWrongPasswordsEndTheProgram) {
    ASSERT_TRUE(Start());
    TypePassword(Login()->passbox, "MOKE");
    TypePassword(Login()->passbox, "wrong");
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(Login()->passbox->text().isEmpty());
    TypePassword(Login()->passbox, "again");
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(prompter.History().size(), 3u);
    for (const auto& shown : prompter.History()) {
        EXPECT_EQ(shown.Title, "WRONG PASSWORD");
        EXPECT_EQ(shown.IconShown, platform::Icon::Warning);
    }
    EXPECT_FALSE(Menu()->isEnabled());
}

TEST_F(ShellScreens, TwoWrongThenRightIsLetIn) {
    ASSERT_TRUE(Start());
    TypePassword(Login()->passbox, "one");
    TypePassword(Login()->passbox, "two");
    TypePassword(Login()->passbox, "moke");
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(Menu()->isEnabled());
}

TEST_F(ShellScreens, EmptyPasswordIsNotCountedAsAnAttempt) {
    ASSERT_TRUE(Start());
    for (int i = 0; i < 4; ++i)
        TypePassword(Login()->passbox, "   ");
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(prompter.History().size(), 4u);
    EXPECT_EQ(prompter.History()[0].Title, "Faulty Password");
    EXPECT_EQ(prompter.History()[0].IconShown, platform::Icon::Error);
    EXPECT_EQ(state.PasswordAttempts, 0);
}

TEST_F(ShellScreens, EscapeOnTheLoginEndsTheProgram) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Login()));
    QTest::keyClick(Login()->passbox, Qt::Key_Escape);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Menu()->isEnabled());
}

// Tab leaves the password for Help first, as the buttons stand, so Tab and Enter do not end the program.
TEST_F(ShellScreens, TabFromThePasswordReachesHelpBeforeCancel) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Login()));
    Login()->Help->setEnabled(true); // with or without the help pages at hand
    Login()->passbox->setFocus();
    QTest::keyClick(Login()->passbox, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Login()->Help);
    QTest::keyClick(Login()->Help, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Login()->Cancel);
}

TEST_F(ShellScreens, PayrollPasswordGivesOperatorAccessAndMasterManagerAccess) {
    store::WritePasswordFile(OpenDataSet(shipped.Folder.Path), store::MakePasswordFile("Payroll1", "Boss2"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(Login()->Passlabel->text(),
              "Check that the \"Caps Lock\" key is not depressed before entering a password.");
    TypePassword(Login()->passbox, "Payroll1");
    EXPECT_EQ(session.PracticeManagerAccess, 0);
    EXPECT_TRUE(Menu()->isEnabled());

    ASSERT_TRUE(Start());
    TypePassword(Login()->passbox, "7777");
    EXPECT_EQ(session.PracticeManagerAccess, -1);
}

TEST_F(ShellScreens, ManagerLoginOffersActiveAlerts) {
    int practiceShown = 0;
    shell.CollectAlerts = [] { return std::pair{3, 0}; };
    shell.ShowPracticeAlerts = [&] { ++practiceShown; };
    ASSERT_TRUE(Start());
    prompter.QueueAnswer(Answer::Yes);
    TypePassword(Login()->passbox, "moke");
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Active Practice Alerts");
    EXPECT_NE(prompter.History()[0].Text.find("identified 3 Practice Alerts"), std::string::npos);
    EXPECT_EQ(practiceShown, 1);
    EXPECT_FALSE(Menu()->isEnabled()); // the alert screen enables it
}

TEST_F(ShellScreens, ContractButtonOpensTheAlertsScreenAndCancelGivesTheMenuBack) {
    LogIn();
    ASSERT_TRUE(Menu()->Button("Contract")->isEnabled());
    QTest::mouseClick(Menu()->Button("Contract"), Qt::LeftButton);
    auto* screen = OpenScreen<personnel::ui::Alerts_FromMainMenufrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Contract Alerts");
    EXPECT_FALSE(Menu()->isEnabled());
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(OpenScreen<personnel::ui::Alerts_FromMainMenufrm>(), nullptr);
}

TEST_F(ShellScreens, ManagerLoginListsTheAlertsDueThisMonthAndWritesChangesAtOnce) {
    auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
    const std::string today = QDate::currentDate().toString("dd/MM/yyyy").toStdString();
    const std::string nextYear = QDate::currentDate().addYears(1).toString("dd/MM/yyyy").toStdString();
    practice.PracticeAlerts[1] = {"", today, "Due now"};
    practice.PracticeAlerts[2] = {"", nextYear, "Later"};
    practice.PracticeAlertCount = 2;
    practice.ShowPracticeAlertsAtLogin = 1;
    store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
    session.Practice = practice;
    ASSERT_TRUE(Start());
    prompter.QueueAnswer(Answer::Yes);
    TypePassword(Login()->passbox, "moke");
    EXPECT_EQ(prompter.History().back().Title, "Active Practice Alerts");
    auto* warning = OpenScreen<personnel::ui::Alerts_Warningfrm>();
    ASSERT_NE(warning, nullptr);
    ASSERT_EQ(warning->Count(), 1);
    EXPECT_EQ(warning->Grid->item(0, 1)->text(), "Due now");
    warning->RemoveDate(1); // in the data set at once
    EXPECT_TRUE(store::Trim(store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path))
                                .Settings.PracticeAlerts[1]
                                .NextAlertDate)
                    .empty());
    QTest::mouseClick(warning->OK, Qt::LeftButton);
    EXPECT_TRUE(Menu()->isEnabled());
}

TEST_F(ShellScreens, EscapeOnTheMenuAsksAboutABackup) {
    LogIn();
    prompter.QueueAnswer(Answer::No);
    QTest::keyClick(Menu(), Qt::Key_Escape);
    EXPECT_EQ(LastTitle(), "Exit without backup");
    EXPECT_EQ(prompter.History().back().IconShown, platform::Icon::Question);
    EXPECT_EQ(ended, 0);

    session.BackupTakenThisSession = -1;
    prompter.QueueAnswer(Answer::Yes);
    QTest::mouseClick(Menu()->Button("Quit"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Quit");
    EXPECT_EQ(prompter.History().back().Text, "Are you happy to quit the payroll software?");
    EXPECT_EQ(ended, 1);
}

TEST_F(ShellScreens, ButtonsOfLaterReleasesAreDisabled) {
    LogIn();
    // Every button of the menu has its screen now (the test program has no help collection beside it).
    for (QPushButton* button : Menu()->findChildren<QPushButton*>())
        if (button->objectName() != "Help") {
            EXPECT_FALSE(button->toolTip().contains("not available yet", Qt::CaseInsensitive))
                << button->objectName().toStdString();
        }
    EXPECT_TRUE(Menu()->Button("DPSMessages")->isEnabled());
    EXPECT_TRUE(Menu()->Button("NewEmployeeButton")->isEnabled());
    EXPECT_TRUE(Menu()->Button("ChangeEmployeeButton")->isEnabled());
    EXPECT_TRUE(Menu()->Button("Leave_Btn")->isEnabled());
    EXPECT_TRUE(Menu()->Button("PrintBtn")->isEnabled());
    EXPECT_TRUE(Menu()->Button("Calculate")->isEnabled());
    EXPECT_TRUE(Menu()->Button("AccountsTransfer")->isEnabled());
    EXPECT_TRUE(Menu()->Button("Setup")->isEnabled());
    EXPECT_TRUE(Menu()->Button("EndofYear")->isEnabled());
    EXPECT_TRUE(Menu()->Button("Quit")->isEnabled());
    EXPECT_FALSE(Menu()->Button("Help")->isEnabled()); // no help collection beside the test program
    EXPECT_FALSE(Menu()->Button("Help")->icon().isNull());
}

// The end-of-year screen offers the year's P11s and pension statements through the printers built for the
// print menu, the printed returns' chooser over itself and the e-filing wizard.
TEST_F(ShellScreens, EndOfYearScreenOffersTheYearsPrintouts) {
    LogIn();
    QTest::mouseClick(Menu()->Button("EndofYear"), Qt::LeftButton);
    auto* screen = OpenScreen<endofyear::ui::EndofYear_MainFrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->EndOption[0]->isEnabled()); // the e-filing wizard
    EXPECT_TRUE(screen->EndOption[1]->isEnabled());
    EXPECT_TRUE(screen->EndOption[2]->isEnabled());
    EXPECT_TRUE(screen->EndOption[3]->isEnabled());

    session.Practice.PracticeName = "Riverside Surgery";
    session.Practice.TaxOfficeName = "Leeds";
    session.Practice.TaxOfficeNumber = "123";
    session.Practice.EmployerPAYEReference = "AB456";
    screen->EndOption[1]->setChecked(true);
    screen->OK->click();
    auto* chooser = OpenScreen<endofyear::ui::EndofYear_TypeofPrintedOutputFrm>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(screen->isEnabled());
    QApplication::setActiveWindow(chooser);

    // A stationery screen opened from the chooser takes the keys while the chooser stands greyed behind
    // it, and gives the chooser back as it closes.
    chooser->P14Option[2]->setChecked(true);
    chooser->OK->click();
    auto* single = OpenScreen<printing::ui::EndofYear_SingleSheetP60frm>();
    ASSERT_NE(single, nullptr);
    EXPECT_FALSE(chooser->isEnabled());
    EXPECT_TRUE(single->isEnabled());
    EXPECT_TRUE(single->PrintTest->isEnabled());
    EXPECT_EQ(single->focusWidget(), single->PrintTest)
        << (single->focusWidget() ? single->focusWidget()->objectName().toStdString() : "none");
    single->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chooser->isEnabled());
    EXPECT_EQ(chooser->focusWidget(), chooser->OK);

    QApplication::setActiveWindow(chooser);
    QTest::keyClick(chooser, Qt::Key_Escape);
    EXPECT_TRUE(screen->isEnabled());
    screen->close();
}

// The end-of-year screen waits across the e-filing wizard's pages; its first page's Back, or its close box,
// gives the screen back with the keys on the option that opened the wizard.
TEST_F(ShellScreens, EndOfYearScreenComesBackHoweverTheEFilingWizardsFirstPageCloses) {
    LogIn();
    QTest::mouseClick(Menu()->Button("EndofYear"), Qt::LeftButton);
    auto* screen = OpenScreen<endofyear::ui::EndofYear_MainFrm>();
    ASSERT_NE(screen, nullptr);
    const auto firstPage = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Wizard_EOY1" && w->isVisible()) return w;
        return static_cast<QWidget*>(nullptr);
    };
    const std::pair<const char*, std::function<void(QWidget*)>> closings[] = {
        {"Back", [](QWidget* page) { page->findChild<QPushButton*>("Back")->click(); }},
        {"close box", [](QWidget* page) { page->close(); }},
    };
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        QApplication::setActiveWindow(screen);
        screen->EndOption[0]->setChecked(true);
        screen->EndOption[0]->setFocus();
        QTest::keyClick(screen->EndOption[0], Qt::Key_F2);
        const QPointer<QWidget> page = firstPage();
        ASSERT_NE(page, nullptr) << LastTitle();
        EXPECT_FALSE(screen->isEnabled());
        close(page);
        QApplication::processEvents();
        EXPECT_EQ(firstPage(), nullptr);
        EXPECT_TRUE(screen->isEnabled());
        EXPECT_FALSE(common::ui::Waiting(screen));
        EXPECT_EQ(screen->focusWidget(), screen->EndOption[0]);
    }
    screen->close();
}

TEST_F(ShellScreens, AccountsTransferChecksALinkThatIsOn) {
    LogIn();
    auto link = accounts::ReadAccountsLinkFile(session.Data);
    link.Headers[0].Value1 = accounts::LinkOn;
    accounts::StoreLinkIdentifiers(link.Headers[1], 70000, 7);
    accounts::WriteAccountsLinkFile(session.Data, link);
    app::ReadAccountsLink(session.Data, state);
    // The accounts program is not where the link was made.
    QTest::mouseClick(Menu()->Button("AccountsTransfer"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Faulty Accounts Link");
    EXPECT_TRUE(Menu()->isEnabled());

    // Found, with the account of the link: the transfer screen opens on the last payrun's month.
    accounts_test::WriteBareAccountsProgram(shipped.Folder, session.Data.Path(), 70000, 7);
    const auto shown = prompter.History().size();
    QTest::mouseClick(Menu()->Button("AccountsTransfer"), Qt::LeftButton);
    EXPECT_EQ(prompter.History().size(), shown);
    auto* screen = OpenScreen<accounts::ui::Accounts_TransferWindowsFrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Menu()->isEnabled());
    EXPECT_EQ(screen->Combo->currentIndex(), 0); // no payrun yet: April
    EXPECT_TRUE(screen->LedgerOption[0]->isChecked());
    SaveScreenshot(screen, "Accounts_TransferWindowsFrm_FromMenu");
    screen->Cancel->click();
    EXPECT_TRUE(Menu()->isEnabled());
}

TEST_F(ShellScreens, PrintButtonOpensThePrintMenuKeptLoaded) {
    LogIn();
    QTest::mouseClick(Menu()->Button("PrintBtn"), Qt::LeftButton);
    QWidget* print = nullptr;
    for (auto* w : QApplication::topLevelWidgets())
        if (w->objectName() == "PrintOutput_Mainfrm") print = w;
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isVisible());
    EXPECT_FALSE(Menu()->isEnabled());
    auto* cards = print->findChild<QTabWidget*>("tab1");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->currentIndex(), 0);
    cards->setCurrentIndex(1);
    QTest::keyClick(print, Qt::Key_Escape);
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_FALSE(print->isEnabled()); // left as Cancel leaves it
    // The next opening finds the same screen and starts again on card 0.
    QTest::mouseClick(Menu()->Button("PrintBtn"), Qt::LeftButton);
    EXPECT_EQ(print->findChild<QTabWidget*>("tab1")->currentIndex(), 0);
    EXPECT_FALSE(Menu()->isEnabled());
}

// The payslip view's Cancel and Help look as the main menu's Quit and Help: the same picture at the same
// size, without a caption.
TEST_F(ShellScreens, PayslipViewCancelAndHelpLookAsTheMenusQuitAndHelp) {
    LogIn();
    shipped.AddEmployee(1, "Ann", "Nurse");
    store::MonthlyRecord april = store::BlankMonthly();
    store::SetInUse(april.InUse, true);
    session.Data.WriteMonthlyRecord(1, 1, april);
    QTest::mouseClick(Menu()->Button("ViewBtn"), Qt::LeftButton);
    auto* screen = OpenScreen<views::ui::ViewOutput_MainFrm>();
    ASSERT_NE(screen, nullptr);
    screen->ViewTab->setCurrentIndex(views::ui::ViewOutput_MainFrm::Payslips);
    screen->Combo1->setCurrentIndex(0);
    screen->OK1->click();
    auto* slip = OpenScreen<views::ui::ViewOutput_Payslipfrm>();
    ASSERT_NE(slip, nullptr) << LastTitle();
    for (const auto& [button, menuButton] :
         {std::pair{slip->Cancel, Menu()->Button("Quit")}, std::pair{slip->Help, Menu()->Button("Help")}}) {
        SCOPED_TRACE(menuButton->objectName().toStdString());
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_EQ(button->size(), menuButton->size());
        ASSERT_EQ(button->iconSize(), menuButton->iconSize());
        EXPECT_EQ(button->icon().pixmap(button->iconSize()).toImage(),
                  menuButton->icon().pixmap(menuButton->iconSize()).toImage());
    }
    EXPECT_EQ(slip->Cancel->accessibleName(), "Cancel");
    slip->close();
}

// The print screen waits behind the wizard, and however its page goes (Cancel, Escape, the close box) it is
// given back with the keys on the card's OK that opened the wizard.
TEST_F(ShellScreens, P45P46CardOpensTheP46WizardAndItsEndReturnsToTheCard) {
    LogIn();
    WriteStarter();
    session.Practice.GatewayUserID = "HILL123";
    session.Practice.GatewayPassword = "Secret99";
    QTest::mouseClick(Menu()->Button("PrintBtn"), Qt::LeftButton);
    auto* print = OpenScreen<printing::ui::PrintOutput_Mainfrm>();
    ASSERT_NE(print, nullptr);
    auto* card = print->P45Card4;
    ASSERT_NE(card, nullptr);
    print->tab1->setCurrentWidget(card);
    const std::pair<const char*, std::function<void(efiling::ui::Wizard_P46_1*)>> endings[] = {
        {"Cancel", [](efiling::ui::Wizard_P46_1* w) { w->Cancel->click(); }},
        {"Escape",
         [](efiling::ui::Wizard_P46_1* w) {
             QApplication::setActiveWindow(w);
             QTest::keyClick(w, Qt::Key_Escape);
         }},
        {"close box", [](efiling::ui::Wizard_P46_1* w) { w->close(); }},
    };
    for (const auto& [how, end] : endings) {
        SCOPED_TRACE(how);
        card->P46Option[0]->click();
        ASSERT_GT(card->ChooseEmployeeCombo->count(), 0);
        card->ChooseEmployeeCombo->setCurrentIndex(0);
        QApplication::setActiveWindow(print);
        card->OK11->setFocus();
        card->OK11_Click();
        const QPointer<efiling::ui::Wizard_P46_1> wizard = OpenScreen<efiling::ui::Wizard_P46_1>();
        ASSERT_NE(wizard, nullptr) << LastTitle();
        EXPECT_FALSE(print->isEnabled());
        end(wizard);
        QApplication::processEvents();
        EXPECT_TRUE(!wizard || !wizard->isVisible());
        EXPECT_TRUE(print->isEnabled());
        EXPECT_FALSE(common::ui::Waiting(print));
        EXPECT_EQ(print->focusWidget(), card->OK11)
            << (print->focusWidget() ? print->focusWidget()->objectName().toStdString() : "none");
    }
}

// The Director marker switched on the print screen (Alt+F8) goes out in the P46 its card's wizard sends.
TEST_F(ShellScreens, DirectorMarkerOfThePrintScreenGoesOutInTheP46) {
    TempFolder certs;
    standin::MakeCertificate(certs.Path);
    standin::StandInGateway gateway(standin::Scenario{}, certs.Path);
    gateway.Start();
    LogInThrough(gateway, certs.Path);
    WriteStarter();
    session.Practice.PracticeName = "Hilldale Surgery";
    session.Practice.TaxOfficeName = "Leeds";
    session.Practice.TaxOfficeNumber = "123";
    session.Practice.EmployerPAYEReference = "AB456";
    session.Practice.ContactName = "Jane Lee";
    session.Practice.ContactTelephone = "01234 567890";
    session.Practice.ContactEmail = "jane@hilldale.nhs.uk";
    session.Practice.GatewayUserID = "HILL123";
    session.Practice.GatewayPassword = "Secret99";
    QTest::mouseClick(Menu()->Button("PrintBtn"), Qt::LeftButton);
    auto* print = OpenScreen<printing::ui::PrintOutput_Mainfrm>();
    ASSERT_NE(print, nullptr);
    QTest::keyClick(print, Qt::Key_F8, Qt::AltModifier);
    ASSERT_FALSE(print->DirectorLabel->isHidden());
    auto* card = print->P45Card4;
    card->P46Option[0]->click();
    card->ChooseEmployeeCombo->setCurrentIndex(0);
    card->OK11_Click();
    auto* wizard = OpenScreen<efiling::ui::Wizard_P46_1>();
    ASSERT_NE(wizard, nullptr) << LastTitle();
    wizard->Statement[0]->setChecked(true);
    prompter.QueueAnswer(Answer::Ok);
    wizard->Next->click();
    ASSERT_EQ(LastTitle(), "Data is correct");
    ASSERT_TRUE(QTest::qWaitFor([&] { return OpenScreen<efiling::ui::Wizard_P46_2>() != nullptr; }, 15000))
        << LastTitle();
    std::string sent;
    for (const auto& r : gateway.Requests())
        if (r.Body.find("<P46 ") != std::string::npos) sent = r.Body;
    EXPECT_NE(sent.find("<P46 DirectorIndicator = 'yes' Class='1 '>"), std::string::npos) << sent;
}

// The card's status check asks first, then shows the Gateway's records over a disabled print screen.
TEST_F(ShellScreens, P45P46CardChecksThePreviousSubmissions) {
    TempFolder certs;
    standin::MakeCertificate(certs.Path);
    standin::Scenario scenario;
    scenario.List = {{"LEAVER", "2008-05-01T09:30:00", "SUBMISSION_POLL", "CCC"}};
    standin::StandInGateway gateway(scenario, certs.Path);
    gateway.Start();
    LogInThrough(gateway, certs.Path);
    QTest::mouseClick(Menu()->Button("PrintBtn"), Qt::LeftButton);
    auto* print = OpenScreen<printing::ui::PrintOutput_Mainfrm>();
    ASSERT_NE(print, nullptr);
    auto* card = print->P45Card4;
    ASSERT_TRUE(card->CheckStatus->isEnabled());

    prompter.QueueAnswer(Answer::Cancel);
    card->CheckStatus->click();
    EXPECT_EQ(LastTitle(), "Status Check");
    EXPECT_EQ(prompter.History().back().ButtonsShown, platform::Buttons::OkCancel);
    EXPECT_TRUE(gateway.Requests().empty());
    EXPECT_TRUE(print->isEnabled());

    card->CheckStatus->click();
    auto* list = OpenScreen<efiling::ui::Wizard_EOY_PreviousSubmissionsFrm>();
    ASSERT_NE(list, nullptr) << LastTitle();
    EXPECT_EQ(gateway.Requests().size(), 4u); // one list request for each class
    EXPECT_FALSE(print->isEnabled());
    ASSERT_EQ(list->Entries().size(), 1u);
    EXPECT_EQ(list->grid->item(1, 2)->text(),
              "The P45 submission still being processed.\nCheck the status again later.");
    list->Cancel->click();
    EXPECT_TRUE(print->isEnabled());
}

// The P11 card's compliance unit option opens the compliance file wizard over a disabled print menu.
TEST_F(ShellScreens, P11CardOpensTheComplianceWizard) {
    LogIn();
    QTest::mouseClick(Menu()->Button("PrintBtn"), Qt::LeftButton);
    auto* print = OpenScreen<printing::ui::PrintOutput_Mainfrm>();
    ASSERT_NE(print, nullptr);
    print->tab1->setCurrentIndex(3);
    auto* card = dynamic_cast<printing::ui::P11Card*>(print->tab1->widget(3));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->OptionDeduct[3]->isEnabled());
    card->OptionDeduct[3]->click();
    card->OK3_Click();
    auto* wizard = OpenScreen<efiling::ui::Wizard_Compliance>();
    ASSERT_NE(wizard, nullptr) << LastTitle();
    EXPECT_FALSE(print->isEnabled());
    wizard->Cancel->click();
}

TEST_F(ShellScreens, SetupButtonOpensTheSetupScreenOnItsInstructions) {
    LogIn();
    QTest::mouseClick(Menu()->Button("Setup"), Qt::LeftButton);
    QWidget* setup = nullptr;
    for (auto* w : QApplication::topLevelWidgets())
        if (w->objectName() == "SetupOptions_Mainfrm") setup = w;
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->windowTitle(), "Setup Options");
    EXPECT_FALSE(Menu()->isEnabled());
    auto* cards = setup->findChild<QTabWidget*>("MhTab1");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->currentIndex(), 0);
    cards->setCurrentIndex(1);
    QTest::keyClick(setup, Qt::Key_Escape);
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(cards->currentIndex(), 0);
    // Kept loaded: the next press finds the same screen, enabled again.
    QTest::mouseClick(Menu()->Button("Setup"), Qt::LeftButton);
    EXPECT_TRUE(setup->isEnabled());
    EXPECT_FALSE(Menu()->isEnabled());
}

// The areas kept loaded (print, setup, views) are put away by Escape and opened again by their button
// as the same screen, ready for keys: shown, enabled, with the menu waiting; Escape gives the menu back
// each time.
TEST_F(ShellScreens, AKeptAreaLeftByEscapeOpensAgainReadyForKeys) {
    LogIn();
    for (const auto& [button, name] :
         {std::pair{"PrintBtn", "PrintOutput_Mainfrm"}, std::pair{"Setup", "SetupOptions_Mainfrm"},
          std::pair{"ViewBtn", "ViewOutput_MainFrm"}}) {
        SCOPED_TRACE(button);
        QPointer<QWidget> first;
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(opening);
            QTest::mouseClick(Menu()->Button(button), Qt::LeftButton);
            QWidget* area = nullptr;
            for (auto* w : QApplication::topLevelWidgets())
                if (w->objectName() == name && w->isVisible()) area = w;
            ASSERT_NE(area, nullptr) << LastTitle();
            if (opening == 1) first = area;
            EXPECT_EQ(area, first.data());
            EXPECT_TRUE(area->isEnabled());
            EXPECT_FALSE(Menu()->isEnabled());
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : area, Qt::Key_Escape);
            EXPECT_FALSE(area->isVisible());
            EXPECT_TRUE(Menu()->isEnabled());
        }
    }
}

// Correct Errors opens the correction screen; clearing the scheduler goes through the password screen
// and gives the menu back.
TEST_F(ShellScreens, CorrectErrorsClearsTheSchedulerAfterThePassword) {
    auto e = shipped.AddEmployee(3, "Ann", "Smith");
    e.HolidayAllowance[0] = 25;
    shipped.Data.Records("Employee.p07", store::EmployeeRecordLength).Write(3, e);
    LogIn();
    QTest::mouseClick(Menu()->Button("CorrectErrors"), Qt::LeftButton);
    auto* screen = OpenScreen<correction::ui::CorrectErrors_MainFrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Menu()->isEnabled());
    screen->DeleteOption[4]->click();
    prompter.QueueAnswer(Answer::Yes); // "WARNING"
    screen->OK->click();
    auto* check = OpenScreen<app::ui::Miscellaneous_CheckPasswordFrm>();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->TextLabel->text().startsWith("You have opted to remove the scheduler data"));
    EXPECT_FALSE(screen->isEnabled());
    // Opened from the correction screen, which waits behind it: kept in front of that screen.
    ASSERT_NE(check->windowHandle(), nullptr);
    EXPECT_EQ(check->windowHandle()->transientParent(), screen->windowHandle());
    prompter.QueueAnswer(Answer::Yes); // "Last Warning!"
    TypePassword(check->passbox, "moke");
    EXPECT_EQ(LastTitle(), "Last Warning!");
    EXPECT_EQ(shipped.Data.ReadEmployeeRecordRaw(3).HolidayAllowance[0], 0);
    EXPECT_EQ(OpenScreen<correction::ui::CorrectErrors_MainFrm>(), nullptr);
    EXPECT_TRUE(Menu()->isEnabled());
}

// Both password boxes are pale cyan while they have the focus, as every entry box, also after a wrong
// password has been answered; white when the focus is elsewhere.
TEST_F(ShellScreens, PasswordBoxesArePaleCyanWhileTheyHaveTheFocus) {
    const QColor cyan(160, 255, 255);
    auto base = [](QLineEdit* box) {
        return box->palette().color(QPalette::Active, QPalette::Base).name().toStdString();
    };
    ASSERT_TRUE(Start());
    QApplication::setActiveWindow(Login());
    QLineEdit* login = Login()->passbox;
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->hasFocus(); }, 2000));
    EXPECT_EQ(base(login), cyan.name().toStdString());
    TypePassword(login, "wrong");
    ASSERT_EQ(LastTitle(), "WRONG PASSWORD");
    // The message took the focus and gave it back to the emptied box (the scripted one takes none).
    Login()->Cancel->setFocus();
    EXPECT_EQ(base(login), "#ffffff");
    login->setFocus();
    EXPECT_EQ(base(login), cyan.name().toStdString());
    TypePassword(login, "moke");
    QApplication::setActiveWindow(mainWindow.get());

    QTest::mouseClick(Menu()->Button("CorrectErrors"), Qt::LeftButton);
    auto* screen = OpenScreen<correction::ui::CorrectErrors_MainFrm>();
    ASSERT_NE(screen, nullptr);
    screen->DeleteOption[4]->click();
    prompter.QueueAnswer(Answer::Yes); // "WARNING"
    screen->OK->click();
    auto* check = OpenScreen<app::ui::Miscellaneous_CheckPasswordFrm>();
    ASSERT_NE(check, nullptr);
    QApplication::setActiveWindow(check);
    ASSERT_TRUE(QTest::qWaitFor([&] { return check->passbox->hasFocus(); }, 2000));
    EXPECT_EQ(base(check->passbox), cyan.name().toStdString());
    check->Cancel->setFocus();
    EXPECT_EQ(base(check->passbox), "#ffffff");
}

TEST_F(ShellScreens, SchedulerButtonOpensTheChartKeptLoaded) {
    LogIn();
    // Without employees the opening stops with its message and the menu stays usable.
    QTest::mouseClick(Menu()->Button("Scheduler"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "No employees to change");
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(session.SchedulerOpen, 0);

    shipped.AddEmployee(3, "Ann", "Archer");
    QTest::mouseClick(Menu()->Button("Scheduler"), Qt::LeftButton);
    QWidget* chart = nullptr;
    for (auto* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Scheduler_MainFrm") chart = w;
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_FALSE(Menu()->isEnabled());
    EXPECT_EQ(session.SchedulerOpen, -1);
    EXPECT_EQ(session.SchedulerLoaded, -1);
    EXPECT_FALSE(mainWindow->MayClose(true));
    // Cancel without changes leaves at once; the menu comes back with the focus on the button.
    chart->findChild<QPushButton*>("Cancel")->click();
    EXPECT_FALSE(chart->isVisible());
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(session.SchedulerOpen, 0);
    EXPECT_TRUE(Menu()->Button("Scheduler")->hasFocus() || !QApplication::focusWidget());
    QTest::mouseClick(Menu()->Button("Scheduler"), Qt::LeftButton);
    EXPECT_TRUE(chart->isVisible());
}

// A new practice pays April from the main menu with an overtime and a cash adjustment typed on the grid.
TEST_F(ShellScreens, AprilIsPaidFromTheMainMenu) {
    shipped.AddPaidEmployee(1, "Ann", "Nurse");
    LogIn();

    QTest::mouseClick(Menu()->Button("Calculate"), Qt::LeftButton);
    auto* select = OpenScreen<payrun::ui::MainMenu_SelectMonthFrm>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->MonthList->currentText(), "April");
    // The first payrun of April shows its warning screen; Continue goes on.
    bool warned = false;
    QTimer::singleShot(0, [&] {
        if (auto* w =
                qobject_cast<payrun::ui::Miscellaneous_AprilRerunFrm*>(QApplication::activeModalWidget())) {
            warned = true;
            w->Continue->click();
        }
    });
    select->OK->click();
    EXPECT_TRUE(warned);
    auto* grid = OpenScreen<payrun::ui::TemporaryAdjustments_Mainfrm>();
    ASSERT_NE(grid, nullptr);
    auto settle = [] {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    grid->OpenCell(1, 5);
    auto* overtime = OpenScreen<payrun::ui::TemporaryAdjustments_OvertimeFrm>();
    ASSERT_NE(overtime, nullptr);
    overtime->OT[0]->setText("2");
    overtime->OK->click();
    settle();
    grid->OpenCell(1, 6);
    auto* cash = OpenScreen<payrun::ui::TemporaryAdjustments_PostAmountFrm>();
    ASSERT_NE(cash, nullptr);
    cash->AmountBox->setText("50");
    cash->OK->click();
    settle();
    EXPECT_EQ(grid->AdjustmentGrid->item(0, 12)->text(), "1577.60"); // 1500 + 2 × 13.80 + 50
    grid->DateBox->setText("30/04/2007");
    grid->OK->click();
    settle();

    EXPECT_EQ(OpenScreen<payrun::ui::TemporaryAdjustments_Mainfrm>(), nullptr);
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(shipped.Data.ReadCurrentTaxPeriod(), 1);
    const auto month = shipped.Data.ReadMonthlyRecord(1, 1);
    EXPECT_TRUE(store::InUse(month.InUse));
    EXPECT_FLOAT_EQ(month.PostCashAdjustment[0], 50);
    EXPECT_NEAR(month.PostApprovedOvertimePay[0], 27.60, 0.001);
}

TEST_F(ShellScreens, CalculateOffersTheMonthAfterTheLastPayrun) {
    LogIn();
    shipped.Data.WriteCurrentTaxPeriod(3);
    QTest::mouseClick(Menu()->Button("Calculate"), Qt::LeftButton);
    auto* screen = OpenScreen<payrun::ui::MainMenu_SelectMonthFrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->MonthList->currentText(), "July");
    EXPECT_EQ(screen->focusWidget(), screen->OK); // Enter takes the month offered
    EXPECT_TRUE(screen->SingleOption[0]->isChecked());
    EXPECT_FALSE(Menu()->isEnabled());
    screen->Cancel->click();
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(OpenScreen<payrun::ui::MainMenu_SelectMonthFrm>(), nullptr);
}

TEST_F(ShellScreens, AScreenNeverSizedIsCentredAtItsLayoutSize) {
    LogIn();
    auto* screen = new QWidget(mainWindow.get(), Qt::Dialog);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    auto* wide = new QWidget(screen);
    wide->setMinimumSize(700, 300); // wider than Qt's default, within the test's screen
    (new QVBoxLayout(screen))->addWidget(wide);
    common::ui::OpenScreen(*screen, nullptr, shell.Centred(false));
    EXPECT_GE(screen->width(), 700);
    // Centred on its own size: the same room either side of it on the screen (the centre the program
    // reckons lies 100 twips left of the middle).
    const QRect area = screen->screen()->availableGeometry();
    EXPECT_NEAR(screen->frameGeometry().center().x(), area.center().x(), 12);
    EXPECT_TRUE(WhollyOnScreen(*screen));
    screen->close();
}

TEST_F(ShellScreens, AScreenSizedBeforeItsLayoutGrowsItIsCentredAtItsShownSize) {
    LogIn();
    QWidget* opened = nullptr;
    Menu()->SetOpener("BackupRestore", [&](QWidget*) {
        opened = new QWidget(mainWindow.get(), Qt::Dialog);
        opened->setAttribute(Qt::WA_DeleteOnClose);
        auto* tall = new QWidget(opened);
        tall->setMinimumSize(300, 400);
        (new QVBoxLayout(opened))->addWidget(tall);
        opened->resize(400, 100); // its layout makes it taller as it shows
        return opened;
    });
    QTest::mouseClick(Menu()->Button("BackupRestore"), Qt::LeftButton);
    ASSERT_NE(opened, nullptr);
    QApplication::processEvents();
    ASSERT_GE(opened->height(), 400);
    const int centreY = common::ui::TwipsToPixelsY(shell.State.Screen.ScreenCentreY, opened);
    EXPECT_NEAR(opened->geometry().center().y(), centreY, 2);
    opened->close();
    shell.EnableMenu();
}

TEST_F(ShellScreens, RegisteredScreenOpensFromItsButtonAndDisablesTheMenu) {
    LogIn();
    QWidget* opened = nullptr;
    Menu()->SetOpener("BackupRestore", [&](QWidget*) {
        opened = new QWidget(mainWindow.get(), Qt::Dialog);
        opened->setAttribute(Qt::WA_DeleteOnClose);
        opened->resize(200, 100);
        return opened;
    });
    ASSERT_TRUE(Menu()->Button("BackupRestore")->isEnabled());
    QTest::mouseClick(Menu()->Button("BackupRestore"), Qt::LeftButton);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(Menu()->isEnabled());
    shell.EnableMenu(); // what the opened screen's Cancel does
    EXPECT_TRUE(Menu()->isEnabled());
}

TEST_F(ShellScreens, ButtonChecksRefuseWithTheirMessages) {
    LogIn("moke");
    int opened = 0;
    auto opener = [&](QWidget*) {
        ++opened;
        return nullptr; // nothing to show: the menu stays enabled
    };
    for (const char* name :
         {"NewEmployeeButton", "Leave_Btn", "Calculate", "Contract", "DPSMessages", "AccountsTransfer"})
        Menu()->SetOpener(name, opener);

    QTest::mouseClick(Menu()->Button("Leave_Btn"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "No employees present");
    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "No employees to change");
    QTest::mouseClick(Menu()->Button("DPSMessages"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "No Password/UserID");
    QTest::mouseClick(Menu()->Button("AccountsTransfer"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Accounts link not established");
    EXPECT_EQ(opened, 0);

    session.PracticeManagerAccess = 0;
    QTest::mouseClick(Menu()->Button("Contract"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Access Denied");
    EXPECT_EQ(prompter.History().back().IconShown, platform::Icon::Error);
    session.PracticeManagerAccess = -1;
    QTest::mouseClick(Menu()->Button("Contract"), Qt::LeftButton);
    EXPECT_EQ(opened, 1);

    session.Tax = store::DefaultTaxParameters(false);
    prompter.QueueAnswer(Answer::No);
    QTest::mouseClick(Menu()->Button("Calculate"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Old tax parameters.");
    EXPECT_EQ(opened, 1);

    for (int e = 1; e <= store::MaxEmployees; ++e)
        shipped.AddEmployee(e, "A", "B");
    QTest::mouseClick(Menu()->Button("NewEmployeeButton"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Payroll is full");
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Menu()->isEnabled());
}

TEST_F(ShellScreens, MarchAlreadyCalculatedIsWarnedAfterOpening) {
    LogIn();
    Menu()->SetOpener("Calculate", [&](QWidget*) {
        auto* w = new QWidget(mainWindow.get(), Qt::Dialog);
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    shipped.Data.WriteCurrentTaxPeriod(12);
    QTest::mouseClick(Menu()->Button("Calculate"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Warning");
    EXPECT_EQ(session.LastPayrunPeriod, 12);
    EXPECT_FALSE(Menu()->isEnabled());
}

TEST_F(ShellScreens, ChooseEmployeeListsEmployeesAndOpensTheChosenOne) {
    shipped.AddEmployee(3, "Ann", "Smith");
    shipped.AddEmployee(7, "Bob", "Brown", "31/05/2007");
    shipped.AddEmployee(12, "Carol", "Jones");
    std::vector<bool> opened;
    LogIn();
    shell.OpenEmployeeDetails = [&](bool okNext) { opened.push_back(okNext); };

    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    auto* chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(Menu()->isEnabled());
    ASSERT_EQ(chooser->EmployeeCombo->count(), 3);
    EXPECT_TRUE(chooser->EmployeeCombo->itemText(1).trimmed() == "(Bob Brown)");
    EXPECT_TRUE(chooser->EmployeeCombo->itemText(0).startsWith(' '));
    EXPECT_EQ(state.EmployeeListNumbers, (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(state.EmployeeListCount, 3);
    SaveScreenshot(chooser, "MainMenu_ChooseEmployeefrm");
    // The list has the keys as the dialog opens.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == chooser->EmployeeCombo; }, 5000));

    QTest::mouseClick(chooser->OK, Qt::LeftButton); // nothing chosen yet
    EXPECT_EQ(LastTitle(), "No employee");
    EXPECT_TRUE(chooser->isVisible());

    // A leaver asks first; Cancel leaves the employee alone and gives the menu back.
    prompter.QueueAnswer(Answer::Cancel);
    chooser->EmployeeCombo->setCurrentIndex(1);
    emit chooser->EmployeeCombo->activated(1);
    EXPECT_EQ(LastTitle(), "WARNING");
    EXPECT_NE(prompter.History().back().Text.find("Bob Brown has been given a leaving date."),
              std::string::npos);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Menu()->isEnabled());

    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    emit chooser->EmployeeCombo->activated(2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened[0]); // the last entry: no "Save then next Employee"
    EXPECT_EQ(session.CurrentEmployeeNumber, 12);
    EXPECT_EQ(session.CurrentEmployee.Forename.Trimmed(), "Carol");
    EXPECT_EQ(state.ChangingEmployee, -1);
    EXPECT_FALSE(Menu()->isEnabled()); // the employee screen gives it back

    shell.EnableMenu();
    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    emit chooser->EmployeeCombo->activated(0);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[1]);

    // By keys alone, straight from the menu: Down steps onto the first name and Enter chooses it.
    shell.EnableMenu();
    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == chooser->EmployeeCombo; }, 5000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(opened.size(), 2u); // a step is no choice
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(session.CurrentEmployeeNumber, 3);
}

TEST_F(ShellScreens, ChooseEmployeeStaysWholeWithALongNameAndKeepsItsListHighlightedWhenOpen) {
    shipped.AddEmployee(1, "MMMMMMMMMMMMMMMMMMMM", "WWWWWWWWWWWWWWWWWWWW");
    shipped.AddEmployee(2, "Ann", "Smith");
    LogIn();
    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    auto* chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    // The widest name on file must not squeeze the instructions above the list.
    for (const auto& text : screen_walker::ClippedTexts(chooser))
        ADD_FAILURE() << "cut short: " << text;

    // Opening the list (Alt+Down) leaves the box in the highlight colour and shows the list white.
    auto* combo = chooser->EmployeeCombo;
    combo->setFocus();
    QApplication::processEvents();
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_TRUE(combo->view()->isVisible());
    const QImage face = combo->grab().toImage();
    EXPECT_EQ(QColor(face.pixel(face.width() / 3, face.height() / 2)), QColor(160, 255, 255));
    EXPECT_EQ(combo->view()->palette().color(QPalette::Base), QColor(Qt::white));
    combo->hidePopup();
    QApplication::processEvents();
    chooser->setFocus();
    QApplication::processEvents();
    const QImage away = combo->grab().toImage();
    EXPECT_EQ(QColor(away.pixel(away.width() / 3, away.height() / 2)), QColor(Qt::white));
    QTest::mouseClick(chooser->Cancel, Qt::LeftButton);
}

TEST_F(ShellScreens, EmployeeScreenOpensFromTheMenuInBothModes) {
    using employees::ui::Employee_MainDetailsFrm;
    shipped.AddEmployee(1, "Ann", "Smith");
    shipped.AddEmployee(2, "Bob", "Brown");
    LogIn();
    QTest::mouseClick(Menu()->Button("NewEmployeeButton"), Qt::LeftButton);
    auto* screen = OpenScreen<Employee_MainDetailsFrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Details of a new employee to the payroll");
    EXPECT_EQ(session.CurrentEmployeeNumber, 3); // the first free slot
    EXPECT_FALSE(Menu()->isEnabled());
    QTest::mouseClick(screen->Cancel, Qt::LeftButton);
    EXPECT_TRUE(prompter.History().empty());
    EXPECT_TRUE(Menu()->isEnabled());

    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    auto* chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    emit chooser->EmployeeCombo->activated(0);
    screen = OpenScreen<Employee_MainDetailsFrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Screen to Change Employee Details");
    EXPECT_EQ(screen->SurnameBox->text().trimmed(), "Smith");
    EXPECT_TRUE(screen->OKNext->isEnabled());
    EXPECT_FALSE(Menu()->isEnabled());
    QTest::mouseClick(screen->Cancel, Qt::LeftButton);
    EXPECT_TRUE(Menu()->isEnabled());
}

TEST_F(ShellScreens, LeaverButtonOpensTheLeavingDateScreen) {
    shipped.AddEmployee(1, "Ann", "Smith");
    std::vector<employees::ui::EmployeeScreenMode> modes;
    QPointer<QWidget> made;
    const auto realFactory = app::ui::LeavingDateScreenFactory();
    app::ui::LeavingDateScreenFactory() = [&](const employees::ui::EmployeeScreenLink& link,
                                              const QWidget* opener) {
        modes.push_back(link.Mode);
        EXPECT_EQ(opener, Menu()->Button("Leave_Btn"));
        made = new QWidget(common::ui::ScreenParent(opener), Qt::Dialog);
        made->setAttribute(Qt::WA_DeleteOnClose);
        return made.data();
    };
    LogIn();
    app::ui::LeavingDateScreenFactory() = realFactory;
    ASSERT_TRUE(Menu()->Button("Leave_Btn")->isEnabled());
    QTest::mouseClick(Menu()->Button("Leave_Btn"), Qt::LeftButton);
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0], employees::ui::EmployeeScreenMode::Leaver);
    EXPECT_FALSE(Menu()->isEnabled());
    ASSERT_TRUE(made);
    made->close(); // however it closes, the menu comes back
    EXPECT_TRUE(QTest::qWaitFor([&] { return Menu()->isEnabled(); }, 2000));
}

// Alt+H changes an employee and Alt+C calculates: no two buttons share a letter.
TEST_F(ShellScreens, MenuAccessLettersOpenTheirOwnScreens) {
    shipped.AddEmployee(1, "Ann", "Smith");
    LogIn();
    QApplication::setActiveWindow(Menu()->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Menu()->window()));
    // A button pressed by its letter clicks a moment later.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>(); }, 2000));
    EXPECT_EQ(OpenScreen<payrun::ui::MainMenu_SelectMonthFrm>(), nullptr);
    QTest::mouseClick(OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>()->Cancel, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Menu()->isEnabled(); }, 2000));
    QApplication::setActiveWindow(Menu()->window());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return OpenScreen<payrun::ui::MainMenu_SelectMonthFrm>(); }, 2000));
    EXPECT_EQ(OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>(), nullptr);
    OpenScreen<payrun::ui::MainMenu_SelectMonthFrm>()->close();
}

// The leaver screen opens with its OK ready, as the chooser does.
TEST_F(ShellScreens, LeaverScreenOpensOnItsOK) {
    shipped.AddEmployee(1, "Ann", "Smith");
    LogIn();
    QTest::mouseClick(Menu()->Button("Leave_Btn"), Qt::LeftButton);
    auto* screen = OpenScreen<employees::ui::Employee_LeavingDateFrm>();
    ASSERT_NE(screen, nullptr);
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    EXPECT_EQ(QApplication::focusWidget(), screen->OK);
    screen->close();
}

TEST_F(ShellScreens, ChooseEmployeeEscapeGivesTheMenuBack) {
    shipped.AddEmployee(1, "Ann", "Smith");
    LogIn();
    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    auto* chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    QApplication::setActiveWindow(chooser);
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    QTest::keyClick(chooser, Qt::Key_Escape);
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>(), nullptr);
}

TEST_F(ShellScreens, ServiceModeScreenOnCtrlShiftAltF11) {
    LogIn();
    QTest::keyClick(Menu(), Qt::Key_F11, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto* screen = OpenScreen<app::ui::Miscellaneous_SetIRTest>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Set Revenue Test Facility");
    EXPECT_TRUE(screen->Option1[0]->isChecked());
    EXPECT_TRUE(Menu()->isEnabled()); // the menu is not disabled by this screen
    SaveScreenshot(screen, "Miscellaneous_SetIRTest");

    screen->Option1[1]->setChecked(true);
    prompter.QueueAnswer(Answer::No);
    QTest::mouseClick(screen->OK, Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Not for routine use!");
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(session.ServiceMode, 0);

    prompter.QueueAnswer(Answer::Yes);
    QTest::mouseClick(screen->OK, Qt::LeftButton);
    EXPECT_EQ(session.ServiceMode, 1);
    EXPECT_EQ(session.UseHMRCTestSite, -1);
    EXPECT_EQ(app::ReadServiceMode(OpenDataSet(shipped.Folder.Path)), 1);
    EXPECT_EQ(OpenScreen<app::ui::Miscellaneous_SetIRTest>(), nullptr);
    EXPECT_TRUE(Menu()->isEnabled());
}

// The setting goes only to the data set the program opened: with the data folder moved aside while the
// program is open and a link to another folder left at its name, nothing is written there or by the
// name; once the lock file is replaced, the setting is refused and nothing is written anywhere.
TEST_F(ShellScreens, ServiceModeIsStoredOnlyInTheDataSetOpen) {
    namespace fs = std::filesystem;
    LogIn();
    TempFolder elsewhere;
    const fs::path data = shipped.Folder.Path, moved = data.string() + "-moved";
    fs::rename(data, moved);
    fs::create_directory_symlink(elsewhere.Path, data);
    struct PutBack {
        fs::path Data, Moved;
        ~PutBack() {
            fs::remove(Data);
            fs::rename(Moved, Data);
        }
    } putBack{data, moved};

    auto choose = [&](int option) {
        QTest::keyClick(Menu(), Qt::Key_F11, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        auto* screen = OpenScreen<app::ui::Miscellaneous_SetIRTest>();
        ASSERT_NE(screen, nullptr);
        screen->Option1[option]->setChecked(true);
        prompter.QueueAnswer(Answer::Yes);
        QTest::mouseClick(screen->OK, Qt::LeftButton);
        if (screen->isVisible()) screen->close();
    };
    choose(1);
    EXPECT_EQ(session.ServiceMode, 1);
    EXPECT_EQ(app::ReadServiceMode(OpenDataSet(moved)), 1);
    EXPECT_TRUE(fs::is_empty(elsewhere.Path));

    fs::remove(moved / store::DataSetLockFileName);
    std::ofstream(moved / store::DataSetLockFileName) << "";
    prompter.Clear();
    choose(2);
    EXPECT_EQ(LastTitle(), "Error");
    EXPECT_EQ(session.ServiceMode, 1);
    EXPECT_EQ(app::ReadServiceMode(OpenDataSet(moved)), 1);
    EXPECT_TRUE(fs::is_empty(elsewhere.Path));
}

// The menu stays usable beside the service-mode screen; a screen opened from it meanwhile keeps the menu
// disabled when the service-mode screen closes, until that screen itself closes.
TEST_F(ShellScreens, ServiceModeScreenLeavesTheMenuToTheScreenItOpens) {
    LogIn();
    QTest::keyClick(Menu(), Qt::Key_F11, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto* service = OpenScreen<app::ui::Miscellaneous_SetIRTest>();
    ASSERT_NE(service, nullptr);
    ASSERT_TRUE(Menu()->isEnabled());
    QTest::mouseClick(Menu()->Button("BackupRestore"), Qt::LeftButton);
    auto* backupScreen = OpenScreen<backup::ui::Backup_MainFrm>();
    ASSERT_NE(backupScreen, nullptr);
    EXPECT_FALSE(Menu()->isEnabled());
    QTest::mouseClick(service->Cancel, Qt::LeftButton);
    EXPECT_EQ(OpenScreen<app::ui::Miscellaneous_SetIRTest>(), nullptr);
    EXPECT_FALSE(Menu()->isEnabled()); // the backup screen is still open
    QTest::mouseClick(backupScreen->Cancel, Qt::LeftButton);
    EXPECT_TRUE(Menu()->isEnabled());
}

TEST_F(ShellScreens, ServiceModeTestInLiveOpensOnLiveAndOkReturnsToLive) {
    app::WriteServiceMode(OpenDataSet(shipped.Folder.Path), 2);
    LogIn();
    EXPECT_EQ(session.UseHMRCTestInLive, -1);
    QTest::keyClick(Menu(), Qt::Key_F11, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto* screen = OpenScreen<app::ui::Miscellaneous_SetIRTest>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Option1[0]->isChecked());
    prompter.Clear();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    QTest::keyClick(screen, Qt::Key_F2);
    EXPECT_TRUE(prompter.History().empty()); // live asks nothing
    EXPECT_EQ(session.ServiceMode, 0);
    EXPECT_EQ(session.UseHMRCTestInLive, 0);
    EXPECT_EQ(app::ReadServiceMode(OpenDataSet(shipped.Folder.Path)), 0);
}

TEST_F(ShellScreens, ServiceModeKeysAgainBringTheOneScreenToTheFront) {
    LogIn();
    auto serviceScreens = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<app::ui::Miscellaneous_SetIRTest*>(w) && w->isVisible()) ++n;
        return n;
    };
    const auto keys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    QTest::keyClick(Menu(), Qt::Key_F11, keys);
    auto* first = OpenScreen<app::ui::Miscellaneous_SetIRTest>();
    ASSERT_NE(first, nullptr);
    QApplication::setActiveWindow(mainWindow.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    QTest::keyClick(Menu(), Qt::Key_F11, keys);
    EXPECT_EQ(serviceScreens(), 1);
    EXPECT_EQ(OpenScreen<app::ui::Miscellaneous_SetIRTest>(), first);
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));

    QTest::mouseClick(first->Cancel, Qt::LeftButton);
    EXPECT_EQ(serviceScreens(), 0);
    QApplication::setActiveWindow(mainWindow.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    QTest::keyClick(Menu(), Qt::Key_F11, keys); // closed: the keys open it afresh
    EXPECT_EQ(serviceScreens(), 1);
}

TEST_F(ShellScreens, MainWindowFillsTheAvailableAreaAndTheMenuFillsIt) {
    LogIn();
    // The frame comes a little after the window shows; the window then makes room for it.
    const QRect area = mainWindow->screen()->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainWindow->frameGeometry() == area; }, 3000))
        << mainWindow->frameGeometry().width() << "x" << mainWindow->frameGeometry().height();
    EXPECT_NE(mainWindow->geometry(), area);           // the frame and title bar are inside the area
    EXPECT_EQ(Menu()->geometry(), mainWindow->rect()); // no band below or beside the menu
    EXPECT_EQ(Menu()->MainImage->geometry(), Menu()->rect());
}

TEST_F(ShellScreens, OpenerSetUpRunsAfterTheChecksBeforeTheScreenShows) {
    LogIn();
    auto dialog = [&] {
        auto* w = new QWidget(mainWindow.get(), Qt::Dialog);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(300, 120);
        return w;
    };
    QPointer<QWidget> print;
    bool shownAtSetUp = true;
    int periodAtSetUp = -1;
    shipped.Data.WriteCurrentTaxPeriod(4);
    Menu()->SetOpener(
        "PrintBtn", [&](QWidget*) { return print ? print.data() : (print = dialog()).data(); },
        [&](QWidget* screen) {
            shownAtSetUp = screen->isVisible();
            periodAtSetUp = session.CurrentTaxPeriod;
            return true;
        });
    QTest::mouseClick(Menu()->Button("PrintBtn"), Qt::LeftButton);
    EXPECT_FALSE(shownAtSetUp);
    EXPECT_EQ(periodAtSetUp, 4); // the menu's own step came first
    EXPECT_TRUE(print->isVisible());
    EXPECT_EQ(session.PrintMenuLoaded, -1);
    EXPECT_FALSE(Menu()->isEnabled());

    // A set-up that fails leaves the menu enabled and shows nothing.
    shell.EnableMenu();
    QPointer<QWidget> chart;
    Menu()->SetOpener(
        "Scheduler", [&](QWidget*) { return (chart = dialog()).data(); }, [](QWidget*) { return false; });
    QTest::mouseClick(Menu()->Button("Scheduler"), Qt::LeftButton);
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_FALSE(chart->isVisible());
    EXPECT_EQ(session.SchedulerLoaded, 0);
    EXPECT_EQ(session.SchedulerOpen, 0);

    QPointer<QWidget> notices;
    Menu()->SetOpener(
        "BackupRestore", [&](QWidget*) { return (notices = dialog()).data(); },
        [](QWidget*) { return false; });
    QTest::mouseClick(Menu()->Button("BackupRestore"), Qt::LeftButton);
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(notices.isNull()); // not kept loaded: closed again
    EXPECT_TRUE(Menu()->isEnabled());

    // A screen said to open 6000 twips wide, level with the top row of buttons (the month list), does.
    QPointer<QWidget> months;
    Menu()->SetOpener("Calculate", [&](QWidget*) { return (months = dialog()).data(); });
    Menu()->SetPlace("Calculate", {.WidthTwips = 6000, .LevelWithTopRow = true});
    QTest::mouseClick(Menu()->Button("Calculate"), Qt::LeftButton);
    ASSERT_TRUE(months);
    EXPECT_EQ(months->width(), common::ui::TwipsToPixelsX(6000, months));
    EXPECT_NEAR(months->pos().y(), Menu()->Button("NewEmployeeButton")->mapToGlobal(QPoint()).y(), 1);

    // The scheduler, once ready, stands over the inside of the main window.
    shell.EnableMenu();
    Menu()->SetOpener(
        "Scheduler", [&](QWidget*) { return chart.data(); }, [](QWidget*) { return true; });
    Menu()->SetPlace("Scheduler", {.OverMenu = true});
    QTest::mouseClick(Menu()->Button("Scheduler"), Qt::LeftButton);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->pos(), Menu()->mapToGlobal(QPoint()));
    EXPECT_EQ(session.SchedulerLoaded, -1);
    EXPECT_EQ(session.SchedulerOpen, -1);
}

TEST_F(ShellScreens, MainWindowCloseBoxRefusedWhileTheSchedulerIsOpen) {
    LogIn();
    session.SchedulerOpen = -1;
    EXPECT_FALSE(mainWindow->MayClose(true));
    EXPECT_EQ(LastTitle(), "Error");
    EXPECT_TRUE(mainWindow->MayClose(false));
    session.SchedulerOpen = 0;
    EXPECT_TRUE(mainWindow->MayClose(true));
}

// The program as a keyboard user meets it: real message boxes, each answered by a key, and keys typed
// where the keyboard focus is.
class ShellByKeys : public ShellOver<platform::QtPrompter> {
  protected:
    QStringList boxes;           // the titles of the boxes shown
    QList<QWidget*> boxOwners;   // the window each box was shown over
    std::deque<Qt::Key> answers; // the key pressed on each box; Enter when none is queued
    QTimer boxWatch;

    void SetUp() override {
        ShellOver::SetUp();
        QObject::connect(&boxWatch, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            boxes << box->windowTitle();
            boxOwners << (box->parentWidget() ? box->parentWidget()->window() : nullptr);
            const Qt::Key key = answers.empty() ? Qt::Key_Return : answers.front();
            if (!answers.empty()) answers.pop_front();
            QTest::keyClick(box, key);
        });
        boxWatch.start(10);
    }
    void TearDown() override {
        boxWatch.stop();
        ShellOver::TearDown();
    }
    void StartAtTheLogin() {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Login()));
    }
    // Keys go to the widget with the keyboard focus, as on the keyboard.
    static QWidget* Focus() {
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }
    static void Type(const QString& text) {
        QWidget* focus = Focus();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, text);
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = Focus();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }

    // Logs in by keys and presses Payroll Calculations: the month screen it opens.
    payrun::ui::MainMenu_SelectMonthFrm* LogInAndOpenTheMonthScreen() {
        StartAtTheLogin();
        Type("moke");
        Press(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
        mainWindow->Menu->Button("Calculate")->setFocus();
        Press(Qt::Key_Return);
        return OpenScreen<payrun::ui::MainMenu_SelectMonthFrm>();
    }
};

TEST_F(ShellByKeys, WrongThenRightPasswordTypedAtOnceThenTabToQuitAndEnter) {
    StartAtTheLogin();
    auto* login = mainWindow->Login;
    Type("wrong");
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes, QStringList{"WRONG PASSWORD"});
    ASSERT_TRUE(QTest::qWaitForWindowActive(login)); // the login, not the main window, takes the keys
    EXPECT_EQ(Focus(), login->passbox);
    SaveScreenshot(login, "Miscellaneous_InitialPasswordFrm_AfterWrongPassword");
    Type("moke");
    Press(Qt::Key_Return);
    EXPECT_FALSE(login->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    EXPECT_EQ(Focus(), mainWindow->Menu->Button("NewEmployeeButton"));
    SaveScreenshot(mainWindow.get(), "MainMenuFrm_AfterLogin");

    for (int i = 0; i < 20 && Focus() != mainWindow->Menu->Button("Quit"); ++i)
        Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), mainWindow->Menu->Button("Quit"));
    answers.push_back(Qt::Key_Escape);
    Press(Qt::Key_Return);
    EXPECT_EQ(boxes, (QStringList{"WRONG PASSWORD", "Exit without backup"}));
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    EXPECT_EQ(Focus(), mainWindow->Menu->Button("Quit"));
}

TEST_F(ShellByKeys, AfterLoginTheNewEmployeeButtonTakesTheFocusWhenAvailable) {
    StartAtTheLogin();
    mainWindow->Menu->SetOpener("NewEmployeeButton", [](QWidget*) { return nullptr; });
    Type("moke");
    Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    EXPECT_EQ(Focus(), mainWindow->Menu->Button("NewEmployeeButton"));
}

// March already calculated: the warning stands over the month screen that has just opened, and when it
// is answered by Enter that screen, in front of the main window, has the keys.
TEST_F(ShellByKeys, MonthScreenHasTheKeysAfterTheMarchWarning) {
    shipped.Data.WriteCurrentTaxPeriod(12);
    auto* months = LogInAndOpenTheMonthScreen();
    ASSERT_NE(months, nullptr);
    ASSERT_EQ(boxes, QStringList{"Warning"});
    EXPECT_EQ(boxOwners.front(), months);
    ASSERT_TRUE(QTest::qWaitForWindowActive(months));
    EXPECT_EQ(QApplication::activeWindow(), months);
    EXPECT_EQ(Focus(), months->OK);
    EXPECT_FALSE(mainWindow->Menu->isEnabled());
    Press(Qt::Key_Escape); // the keys reach it: Escape is its Cancel
    EXPECT_FALSE(months->isVisible());
}

// A click on the main window's background activates it while the month screen is open: that screen, a
// dialog the window manager keeps in front of the main window, gets the keys back.
TEST_F(ShellByKeys, OpenScreenKeepsTheKeysWhenTheMainWindowIsActivated) {
    auto* months = LogInAndOpenTheMonthScreen();
    ASSERT_NE(months, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(months));
    EXPECT_EQ(months->windowType(), Qt::Dialog);
    EXPECT_EQ(months->windowHandle()->transientParent(), mainWindow->windowHandle());

    QWindow* mainHandle = mainWindow->windowHandle();
    bool mainActivated = false;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, mainWindow.get(),
                     [&](QWindow* w) { mainActivated = mainActivated || w == mainHandle; });
    mainWindow->raise();
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainActivated; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == months; }));
    EXPECT_EQ(Focus(), months->OK);
    Press(Qt::Key_Escape); // the keys reach it: Escape is its Cancel
    EXPECT_FALSE(months->isVisible());
    // With the menu given back, the main window keeps the keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    EXPECT_EQ(Focus(), mainWindow->Menu->Button("Calculate"));
}

TEST_F(ShellByKeys, ChooseEmployeeByKeys) {
    shipped.AddEmployee(3, "Ann", "Smith");
    shipped.AddEmployee(7, "Bob", "Brown", "31/05/2007");
    shipped.AddEmployee(12, "Carol", "Jones");
    std::vector<int> opened;
    StartAtTheLogin();
    // After the start-up, which installs the real employee screen.
    shell.OpenEmployeeDetails = [&](bool) { opened.push_back(session.CurrentEmployeeNumber); };
    Type("moke");
    Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    mainWindow->Menu->Button("ChangeEmployeeButton")->setFocus();
    Press(Qt::Key_Return); // on the focused change-employee button
    auto* chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    EXPECT_EQ(Focus(), chooser->EmployeeCombo); // the list has the keys from the start

    Press(Qt::Key_Return); // Enter presses OK, with nothing chosen yet
    EXPECT_EQ(boxes, QStringList{"No employee"});
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    EXPECT_EQ(Focus(), chooser->EmployeeCombo); // the list takes the keys

    // The arrows move through the closed list without choosing.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(chooser->EmployeeCombo->currentIndex(), 1);
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    EXPECT_EQ(chooser->EmployeeCombo->currentIndex(), 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(boxes.size(), 1); // no leaver warning on the way past Bob Brown
    SaveScreenshot(chooser, "MainMenu_ChooseEmployeefrm_ByKeys");

    Press(Qt::Key_Return); // Enter in the list presses the default OK
    EXPECT_EQ(opened, std::vector<int>{3});
    EXPECT_FALSE(chooser->isVisible());
}

class CheckPassword : public ShellScreens {
  protected:
    QWidget* opener = nullptr;
    app::ui::Miscellaneous_CheckPasswordFrm* screen = nullptr;

    void OpenFor(int mode) {
        LogIn();
        opener = new QWidget(mainWindow.get(), Qt::Dialog);
        opener->show();
        shell.DisableMenu();
        screen = new app::ui::Miscellaneous_CheckPasswordFrm(shell, mainWindow.get());
        screen->Open(
            opener, mode,
            "You have opted to remove the scheduler data for all employees.  For safety you must enter the "
            "payroll (or master) password at this point and then a <return> key.");
    }
};

TEST_F(CheckPassword, ThreeWrongPasswordsCloseIt) {
    OpenFor(2);
    EXPECT_FALSE(opener->isEnabled());
    EXPECT_EQ(screen->windowTitle(), "Check password for safety.");
    SaveScreenshot(screen, "Miscellaneous_CheckPasswordFrm");
    TypePassword(screen->passbox, "a");
    TypePassword(screen->passbox, "b");
    EXPECT_TRUE(screen->isVisible());
    TypePassword(screen->passbox, "c");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(opener->isEnabled());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(LastTitle(), "WRONG PASSWORD");
}

TEST_F(CheckPassword, ClosedByItsWindowItGivesTheOpenerBack) {
    OpenFor(2);
    EXPECT_FALSE(opener->isEnabled());
    screen->close(); // as Alt+F4 does
    EXPECT_TRUE(opener->isEnabled());
}

TEST_F(CheckPassword, NoToTheLastWarningRemovesNothing) {
    shipped.AddEmployee(4, "Dee", "Green");
    OpenFor(1);
    prompter.QueueAnswer(Answer::No);
    TypePassword(screen->passbox, "moke");
    EXPECT_EQ(LastTitle(), "Last Warning!");
    EXPECT_EQ(prompter.History().back().ButtonsShown, platform::Buttons::YesNoCancel);
    EXPECT_EQ(prompter.History().back().DefaultButton, Answer::No); // a stray Enter removes nothing
    EXPECT_EQ(shipped.Data.CountEmployees(true), 1);
    EXPECT_TRUE(opener->isEnabled());
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(CheckPassword, YesRemovesThePayrollDataAndGivesTheMenuBack) {
    shipped.AddEmployee(4, "Dee", "Green");
    OpenFor(1);
    prompter.QueueAnswer(Answer::Yes);
    TypePassword(screen->passbox, "7777"); // the master password serves too
    EXPECT_NE(prompter.History().back().Text.find("remove all data from the payroll system?"),
              std::string::npos);
    EXPECT_EQ(shipped.Data.CountEmployees(true), 0);
    EXPECT_FALSE(opener->isVisible());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_TRUE(Menu()->isEnabled());
}

// Asked for the practice manager's password, the screen says so in its prompt.
TEST_F(CheckPassword, PracticeManagersPasswordIsAskedForByName) {
    OpenFor(0);
    EXPECT_EQ(screen->PromptLabel->text(), "Enter the payroll password");
    screen->OpenForPracticeManager(opener, "Check password for safety", "Moving the holiday year.", [] {});
    EXPECT_EQ(screen->PromptLabel->text(), "Enter the practice manager's password");
    EXPECT_GE(screen->PromptLabel->width(), screen->PromptLabel->sizeHint().width()); // shown whole
    SaveScreenshot(screen, "Miscellaneous_CheckPasswordFrm_manager");
}

// The holiday-year move takes the payroll, the practice manager's or the master password, exactly as
// typed; the removals that ask for the practice manager's refuse the payroll password.
TEST_F(CheckPassword, TheHolidayMoveTakesEveryPasswordAsTyped) {
    OpenFor(0);
    session.Passwords = store::MakePasswordFile("Payroll1", "Boss2");
    struct Case {
        const char* Typed;
        bool ManagerNeeded, Accepted;
    };
    for (const Case c : {Case{"Payroll1", false, true}, Case{"Boss2", false, true}, Case{"7777", false, true},
                         Case{"  Boss2  ", false, true}, Case{"PAYROLL1", false, false},
                         Case{"Payroll1", true, false}, Case{"Boss2", true, true}}) {
        int confirmed = 0;
        opener->setEnabled(true);
        prompter.Clear();
        if (c.ManagerNeeded)
            screen->OpenForPracticeManager(opener, "Check password for safety", "Removing.",
                                           [&] { ++confirmed; });
        else
            screen->OpenForAnyPassword(opener, "Check password for safety", "Moving.", [&] { ++confirmed; });
        EXPECT_EQ(screen->PromptLabel->text(),
                  c.ManagerNeeded ? "Enter the practice manager's password" : "Enter the password");
        TypePassword(screen->passbox, c.Typed);
        EXPECT_EQ(confirmed, c.Accepted ? 1 : 0) << c.Typed << " " << c.ManagerNeeded;
        EXPECT_EQ(prompter.History().empty(), c.Accepted) << c.Typed;
        if (!c.Accepted) {
            EXPECT_EQ(LastTitle(), "WRONG PASSWORD");
            EXPECT_TRUE(screen->passbox->text().isEmpty());
            EXPECT_TRUE(screen->isVisible()); // the first wrong entry of three
        }
        EXPECT_EQ(opener->isEnabled(), c.Accepted);
    }
}

} // namespace

// A screen opened from the main menu and closed by the window manager (Alt+F4 or its close box, which
// press none of its buttons) never leaves the menu waiting behind nothing: either the screen stands, or
// the menu is back.
TEST_F(ShellScreens, AMenuScreenClosedByTheWindowManagerGivesTheMenuBack) {
    shipped.AddPaidEmployee(1, "Ann", "Nurse");
    LogIn();
    for (const char* name : {"NewEmployeeButton", "ChangeEmployeeButton", "Leave_Btn", "Calculate", "PrintBtn",
                             "ViewBtn", "Setup", "EndofYear", "CorrectErrors", "BackupRestore", "Scheduler"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Menu()->isEnabled());
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) before.insert(w);
        QTest::mouseClick(Menu()->Button(name), Qt::LeftButton);
        QApplication::processEvents();
        QPointer<QWidget> opened;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.count(w)) opened = w;
        if (!opened) {
            EXPECT_TRUE(Menu()->isEnabled()) << "nothing opened, and the menu waits";
            continue;
        }
        EXPECT_FALSE(Menu()->isEnabled());
        {
            // As the window system closes a window: its close event, then, taken, it goes.
            QCloseEvent event;
            QSpontaneKeyEvent::setSpontaneous(&event);
            qApp->notify(opened.data(), &event); // the program's filters see it, as they would
            if (event.isAccepted() && opened) {
                opened->hide();
                if (opened->testAttribute(Qt::WA_DeleteOnClose)) opened->deleteLater();
            }
        }
        for (int turn = 0; turn < 3; ++turn)
            QApplication::processEvents();
        bool standing = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != mainWindow.get()) standing = true;
        if (standing) {
            // A screen that asks before it closes stands: put it away as its own Cancel would.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != mainWindow.get()) w->close();
            QApplication::processEvents();
            if (!Menu()->isEnabled()) shell.EnableMenu();
            continue;
        }
        EXPECT_TRUE(Menu()->isEnabled()) << "the menu waits behind nothing";
        EXPECT_FALSE(common::ui::Waiting(mainWindow.get()));
        if (!Menu()->isEnabled()) shell.EnableMenu();
    }
}
