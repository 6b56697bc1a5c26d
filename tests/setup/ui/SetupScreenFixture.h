#pragma once
// The setup screen on a temporary data folder, its cards reached by number, and the keys typed into them.
#include <gtest/gtest.h>

#include <optional>

#include <stdexcept>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <utility>

#include "../../accounts/AccountsFixture.h"
#include "../../app/AppTestData.h"
#include "LockedFolder.h"
#include "accounts/AccountsLinkFiles.h"
#include "accounts/ui/AccountsLinkCard.h"
#include "common/ui/EntryBox.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/RenderedText.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/RecordingCanvas.h"
#include "setup/SummaryLayouts.h"
#include "setup/ui/SetupCard_Appearance.h"
#include "setup/ui/SetupCard_Bank.h"
#include "setup/ui/SetupCard_Budgets.h"
#include "setup/ui/SetupCard_EmployeeOrder.h"
#include "setup/ui/SetupCard_GroupHeadings.h"
#include "setup/ui/SetupCard_Passwords.h"
#include "setup/ui/SetupCard_Paye.h"
#include "setup/ui/SetupCard_Pension.h"
#include "setup/ui/SetupCard_PreviousYears.h"
#include "setup/ui/SetupCard_Rates.h"
#include "setup/ui/SetupCard_SummaryDesigner.h"
#include "setup/ui/SetupCard_TaxCodes.h"
#include "setup/ui/SetupCard_Upgrade.h"
#include "setup/ui/SetupOptions_Mainfrm.h"
#include "setup/ui/SetupOptions_SetBudgets2frm.h"
#include "store/FixedText.h"
#include "store/RecordFile.h"

using setup::ui::SetupOptions_Mainfrm;

namespace {

struct SetupScreen : testing::Test {
    ShippedFolder Shipped;
    TempFolder Config;
    store::Session Session{OpenDataSet(Shipped.Folder.Path)};
    platform::ScriptedPrompter Prompter;
    platform::RecordingLauncher Launcher;
    platform::RecordingCanvas* LastCanvas = nullptr;
    int MenuShown = 0;
    int Ended = 0;
    int DirectBank = 0;
    int BackgroundDrawn = 0;
    int LookChanged = 0;
    int LinkRead = 0;
    std::string Extension;
    std::unique_ptr<SetupOptions_Mainfrm> Screen;

    SetupScreen() {
        TestApp();
        setenv("XDG_CONFIG_HOME", Config.Path.c_str(), 1);
        Session.Tax = store::ReadTaxParameters(OpenDataSet(Shipped.Folder.Path));
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(Shipped.Folder.Path)).Settings;
        Session.Passwords = store::ReadPasswordFile(OpenDataSet(Shipped.Folder.Path));
        Session.PracticeManagerAccess = -1;
        setup::ui::SetupContext c{Session, Prompter, Launcher};
        c.ToMainMenu = [this] { ++MenuShown; };
        c.EndProgram = [this] { ++Ended; };
        c.UpgradeDrives = [this] { return Drives; };
        c.ChooseCanvas = [this](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
            auto canvas = std::make_unique<platform::RecordingCanvas>();
            LastCanvas = canvas.get();
            Kept.push_back(std::move(canvas));
            return std::make_unique<Forward>(*LastCanvas, PrintingFails);
        };
        c.MakeProgress = [this](QWidget*) -> std::unique_ptr<platform::PrintProgress> {
            return std::make_unique<ForwardProgress>(Progress);
        };
        c.BackgroundChanged = [this] { ++BackgroundDrawn; };
        c.LookChanged = [this] { ++LookChanged; };
        c.DirectBankPaymentsOn = &DirectBank;
        c.BankFileExtension = &Extension;
        c.AccountsLinkChanged = [this] { ++LinkRead; };
        Screen = std::make_unique<SetupOptions_Mainfrm>(c);
        Screen->Opening();
        Screen->show();
    }
    ~SetupScreen() override { unsetenv("XDG_CONFIG_HOME"); }
    // Opens the screen again as the main menu's button does: the area its Cancel left disabled is enabled.
    void Reopen() {
        Screen->setEnabled(true);
        Screen->Opening();
    }

    // A canvas that draws on one kept by the test, so the test can read it after the screen let go.
    struct Forward : platform::RecordingCanvas {
        explicit Forward(platform::RecordingCanvas& to, bool fails = false) : to_(to), fails_(fails) {}
        void DrawText(double x, double y, const std::string& text) override {
            if (fails_) throw std::runtime_error("The printer stopped.");
            to_.DrawText(x, y, text);
        }
        void EndDocument() override { to_.EndDocument(); }
        platform::RecordingCanvas& to_;
        bool fails_;
    };
    std::vector<std::unique_ptr<platform::RecordingCanvas>> Kept;
    bool PrintingFails = false;                          // the printer stops at the first text
    QStringList Drives{"/media/cdrom", "/media/floppy"}; // the discs the machine has
    // The progress window the screen makes, read by the test after the screen let go of it.
    platform::RecordingProgress Progress;
    struct ForwardProgress : platform::PrintProgress {
        explicit ForwardProgress(platform::RecordingProgress& to) : to_(to) {}
        void Show(const std::string& caption, const std::string& printer, const std::string& text,
                  std::function<void()> onCancel) override {
            to_.Show(caption, printer, text, std::move(onCancel));
        }
        void SetPageText(const std::string& text) override { to_.SetPageText(text); }
        void Close() override { to_.Close(); }
        void ProcessEvents() override {}
        platform::RecordingProgress& to_;
    };

    void Card(int tab, const QString& picture = {}) {
        Screen->SelectTab(tab);
        Settle();
        if (!picture.isEmpty()) SaveScreenshot(Screen.get(), picture);
    }
    static void Type(QLineEdit* box, const QString& text) { box->setText(text); }
    store::PracticeSettings OnDisk() const {
        return store::ReadPracticeSettings(OpenDataSet(Shipped.Folder.Path)).Settings;
    }
    bool Left() const { return !Screen->isEnabled() && Screen->CurrentTab() == 0; }
    // A window opened from the screen, made active as the clerk has it, closed as given and let go of.
    template <class Opened, class Close> static void CloseActive(Opened* opened, const Close& close) {
        QApplication::setActiveWindow(opened);
        EXPECT_TRUE(QTest::qWaitForWindowActive(opened));
        close(opened);
        Settle();
    }
    // The screen made the active window, as the clerk has it: keys and the focus reach its boxes.
    bool Active() {
        QApplication::setActiveWindow(Screen.get());
        return QTest::qWaitForWindowActive(Screen.get());
    }
};

} // namespace
