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

// The budget dialog shown, a window of its own.
setup::ui::SetupOptions_SetBudgets2frm* BudgetDialog() {
    return qobject_cast<setup::ui::SetupOptions_SetBudgets2frm*>(ShownWindow("SetupOptions_SetBudgets2frm"));
}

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
        c.ChooseCanvas = [this](QWidget*) -> std::unique_ptr<platform::PrintCanvas> {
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
        QApplication::processEvents();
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // The screen made the active window, as the clerk has it: keys and the focus reach its boxes.
    bool Active() {
        QApplication::setActiveWindow(Screen.get());
        return QTest::qWaitForWindowActive(Screen.get());
    }
};

TEST_F(SetupScreen, EveryCardIsShownAndTheHiddenTabsHaveNone) {
    EXPECT_EQ(Screen->windowTitle(), "Setup Options");
    EXPECT_EQ(Screen->MhTab1->count(), 16);
    // Every card fits a screen of 1024 by 768.
    for (int i = 0; i < Screen->MhTab1->count(); ++i) {
        const QSize least = Screen->MhTab1->widget(i)->minimumSizeHint();
        EXPECT_LE(least.width(), 980) << Screen->MhTab1->tabText(i).toStdString();
        EXPECT_LE(least.height(), 700) << Screen->MhTab1->tabText(i).toStdString();
    }
    EXPECT_EQ(SetupOptions_Mainfrm::IndexOfTab(9), -1);
    EXPECT_EQ(SetupOptions_Mainfrm::IndexOfTab(13), -1);
    EXPECT_EQ(Screen->MhTab1->tabText(SetupOptions_Mainfrm::IndexOfTab(15)), "12 - Tax / NIC Parameters");
    SaveScreenshot(Screen.get(), "SetupOptions_Mainfrm_0_Instructions");
    const std::pair<int, const char*> cards[] = {
        {1, "1_ProgramOptions"}, {2, "2_Passwords"},     {3, "3_Paye"},           {4, "4_Pension"},
        {5, "5_Budgets"},        {6, "6_GroupHeadings"}, {7, "7_Bank"},           {12, "11_TaxCodes"},
        {16, "13_Appearance"},   {17, "14_Upgrade"},     {18, "15_PreviousYears"}};
    for (const auto& [tab, name] : cards) {
        Card(tab, QString("SetupOptions_Mainfrm_") + name);
        EXPECT_EQ(Screen->CurrentTab(), tab);
    }
    Prompter.QueueAnswer(platform::Answer::Yes);
    Card(15, "SetupOptions_Mainfrm_12_Rates");
    Card(10, "SetupOptions_Mainfrm_9_SummaryDesigner");
    EXPECT_EQ(Prompter.History().back().Title, "User-Defined headings");
}

// Enter on a card's focused OK presses it. F2 is the OK key of the user-definable summaries card only:
// on the other cards it must not store anything (on the rates card it would store the rates).
TEST_F(SetupScreen, EnterPressesTheCardsOwnOKAndF2OnlyOnTheSummariesCard) {
    const std::pair<int, std::function<QPushButton*()>> cards[] = {
        {3, [this] { return Screen->Paye->OK3; }},
        {4, [this] { return Screen->Pension->OK4; }},
        {7, [this] { return Screen->Bank->OK5; }},
        {10, [this] { return Screen->SummaryDesigner->OK9; }}};
    for (const auto& [tab, okOf] : cards) {
        SCOPED_TRACE(tab);
        for (const bool byEnter : {false, true}) {
            if (tab == 10 && byEnter) continue;
            Reopen();
            Screen->show();
            QApplication::setActiveWindow(Screen.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
            Card(tab);
            QPushButton* ok = okOf();
            int pressed = 0;
            const auto connection = QObject::connect(ok, &QPushButton::clicked, [&pressed] { ++pressed; });
            if (byEnter || tab == 10) Prompter.QueueAnswer(platform::Answer::Ok);
            if (byEnter) {
                ok->setFocus();
                QTest::keyClick(ok, Qt::Key_Return);
            } else {
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            }
            QObject::disconnect(connection);
            EXPECT_EQ(pressed, byEnter || tab == 10 ? 1 : 0) << (byEnter ? "Enter" : "F2");
        }
    }
}

TEST_F(SetupScreen, PracticeDetailsEnteredOnTheCardSurviveARestart) {
    Card(3);
    Type(Screen->Paye->PAYEbox[0], "Riverside Surgery");
    Type(Screen->Paye->PAYEbox[5], "Upton");
    Type(Screen->Paye->PAYEbox[6], "123");
    Type(Screen->Paye->PAYEbox[7], "AB45678");
    Type(Screen->Paye->PAYEbox[9], "Secret99");
    EXPECT_EQ(Screen->Paye->PAYEbox[9]->echoMode(), QLineEdit::Password);
    SaveScreenshot(Screen.get(), "SetupOptions_Mainfrm_3_Paye_filled");
    Screen->Paye->OK3->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(MenuShown, 1);
    const auto stored = OnDisk();
    EXPECT_EQ(stored.PracticeName, "Riverside Surgery");
    EXPECT_EQ(stored.EmployerPAYEReference, "AB45678");
    EXPECT_EQ(stored.GatewayPassword, "Secret99");
    // Entering the card again shows the stored values.
    Reopen();
    Card(3);
    EXPECT_EQ(Screen->Paye->PAYEbox[0]->text().trimmed(), "Riverside Surgery");
}

TEST_F(SetupScreen, TheIncentiveMonthListIsWhiteOnlyWhileTheBoxIsTicked) {
    Card(3);
    auto face = [this] {
        QComboBox* list = Screen->Paye->IncentiveCombo;
        return list->grab().toImage().pixelColor(list->width() - 40, list->height() / 2);
    };
    EXPECT_FALSE(Screen->Paye->IncentiveCombo->isEnabled());
    EXPECT_EQ(face(), common::ui::FormBackColour(nullptr)) << face().name().toStdString();
    Screen->Paye->IncentiveCheck->setChecked(true);
    EXPECT_EQ(face(), QColor(Qt::white)) << face().name().toStdString();
    Screen->Paye->IncentiveCheck->setChecked(false);
    EXPECT_EQ(face(), common::ui::FormBackColour(nullptr)) << face().name().toStdString();
}

TEST_F(SetupScreen, CancelAndEscapeLeaveEverythingAsItWas) {
    const std::string before = Shipped.Folder.Read("Pract07.dat");
    Card(16);
    Screen->Appearance->cloud[3]->click();
    Screen->Appearance->ChosenColour = 0x00FF00;
    Screen->Appearance->ColourScheme[1]->setChecked(true);
    QTest::keyClick(Screen.get(), Qt::Key_Escape);
    EXPECT_TRUE(Left());
    EXPECT_EQ(Shipped.Folder.Read("Pract07.dat"), before);
    EXPECT_EQ(Session.Practice.BackgroundOption, 1);
    EXPECT_EQ(Screen->Appearance->ChosenColour, -1);
    Reopen();
    Card(16);
    EXPECT_TRUE(Screen->Appearance->cloud[1]->isChecked());
}

TEST_F(SetupScreen, BankDetailsOnTheCard) {
    Card(7);
    // Switched off, everything below the switch is grey, the electronic banking too.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Screen->Bank->BankLowerFrame, Screen->Bank->ElectronicFrame,
                                         Screen->Bank->BankSystemLabel, Screen->Bank->BankExportCombo})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    bool manualPage = false;
    for (const QLabel* label : Screen->Bank->BankCheck->parentWidget()->findChildren<QLabel*>())
        manualPage = manualPage || label->text() == "Manual page 47";
    EXPECT_TRUE(manualPage);
    Screen->Bank->BankCheck->setChecked(true);
    EXPECT_TRUE(Screen->Bank->ElectronicFrame->isEnabled());
    EXPECT_TRUE(Screen->Bank->BankSystemLabel->isEnabled());
    EXPECT_EQ(Screen->Bank->BankBox[5]->text().trimmed(), "00000000");
    Type(Screen->Bank->BankBox[0], "Northern Bank");
    Type(Screen->Bank->BankBox[1], "Upton");
    Type(Screen->Bank->BankBox[2], "34-56-78");
    Type(Screen->Bank->BankBox[3], "12345678");
    Type(Screen->Bank->BankBox[4], "Riverside Surgery");
    Screen->Bank->OK5->click();
    EXPECT_EQ(Prompter.History().back().Title, "ERROR");
    EXPECT_FALSE(Left());
    Type(Screen->Bank->BankBox[2], "345678");
    // The format list is white while electronic banking is ticked, in the form's grey while it is not.
    auto face = [this] {
        QComboBox* list = Screen->Bank->BankExportCombo;
        return list->grab().toImage().pixelColor(list->width() - 40, list->height() / 2);
    };
    EXPECT_EQ(face(), common::ui::FormBackColour(nullptr)) << face().name().toStdString();
    Screen->Bank->ElectronicCheck->setChecked(true);
    EXPECT_EQ(face(), QColor(Qt::white)) << face().name().toStdString();
    Screen->Bank->BankExportCombo->setCurrentIndex(5);
    SaveScreenshot(Screen.get(), "SetupOptions_Mainfrm_7_Bank_filled");
    Screen->Bank->OK5->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(DirectBank, 1);
    EXPECT_EQ(Extension, ".TXT");
    EXPECT_EQ(store::Trim(OnDisk().BankName), "Northern Bank");
}

// A sort code typed with hyphens is cut to its first six characters on leaving its box, as every bank
// box is cut to its width; OK refuses what is left with the sort code message.
TEST_F(SetupScreen, ASortCodeTypedWithHyphensIsCutToSixAndRefusedByOk) {
    ASSERT_TRUE(Active());
    Card(7);
    Screen->Bank->BankCheck->setChecked(true);
    Type(Screen->Bank->BankBox[0], "Northern Bank");
    Type(Screen->Bank->BankBox[1], "Upton");
    Type(Screen->Bank->BankBox[3], "12345678");
    Type(Screen->Bank->BankBox[4], "Riverside Surgery");
    Screen->Bank->BankBox[2]->setFocus();
    QTest::keyClicks(Screen->Bank->BankBox[2], "40-12-34");
    QTest::keyClick(Screen->Bank->BankBox[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Screen->Bank->BankBox[3]);
    EXPECT_EQ(Screen->Bank->BankBox[2]->text().trimmed().toStdString(), "40-12-");
    Screen->Bank->OK5->click();
    ASSERT_FALSE(Prompter.History().empty());
    EXPECT_EQ(
        Prompter.History().back().Text.rfind("You have entered the practice bank sort code incorrectly.", 0),
        0u);
    EXPECT_FALSE(Left());
    EXPECT_EQ(QApplication::focusWidget(), Screen->Bank->BankBox[2]);
}

TEST_F(SetupScreen, BudgetDialogSplitsTheAnnualTotal) {
    Card(5);
    Type(Screen->Budgets->sourcebox[0], "Core staff");
    Screen->Budgets->BudgetBtn_Click(1);
    auto* dialog = BudgetDialog();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(MadeOver(*dialog, *Screen));
    EXPECT_FALSE(Screen->isEnabled());
    // At the centre of the screen, not where the window system would put it.
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((dialog->frameGeometry().center() - middle).manhattanLength(), 2);
    dialog->BudgetBox[12]->setText("1000.06");
    Prompter.QueueAnswer(platform::Answer::Yes);
    dialog->Split_Click();
    EXPECT_EQ(dialog->BudgetBox[0]->text().trimmed(), "83.33");
    EXPECT_EQ(dialog->BudgetBox[11]->text().trimmed(), "83.43");
    SaveScreenshot(dialog, "SetupOptions_SetBudgets2frm");
    dialog->OK_Click();
    QApplication::processEvents();
    EXPECT_TRUE(Screen->isEnabled());
    EXPECT_EQ(Screen->Budgets->BudgetBox[0]->text().trimmed(), "1000.06");
    EXPECT_DOUBLE_EQ(OnDisk().MonthlyBudget[12][1], 83.43);
    Screen->Budgets->OK7->click();
    EXPECT_EQ(OnDisk().BudgetNames[1], "Core staff          ");
}

// Closed by OK, Cancel or Escape, the dialog gives the focus back to the button that opened it.
// The names and the annual amounts each stand in a drawn frame with its caption, level row by row.
TEST_F(SetupScreen, BudgetNamesAndAmountsStandInFramesOfTheirOwn) {
    Card(5);
    const std::pair<const char*, const char*> frames[] = {{"Budget Names", "sourcebox%1"},
                                                          {"Annual Budgets", "BudgetBox%1"}};
    for (const auto& [caption, box] : frames) {
        SCOPED_TRACE(caption);
        QGroupBox* frame = nullptr;
        for (auto* g : Screen->Budgets->findChildren<QGroupBox*>())
            if (g->title() == caption) frame = g;
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->isVisible());
        for (int i = 0; i < 10; ++i) {
            auto* w = frame->findChild<QWidget*>(QString(box).arg(i));
            ASSERT_TRUE(w) << i;
            EXPECT_TRUE(
                frame->geometry().contains(QRect(w->mapTo(frame->parentWidget(), QPoint()), w->size())));
        }
    }
    for (size_t i = 0; i < 10; ++i) {
        const auto middle = [](QWidget* w) { return w->mapToGlobal(w->rect().center()).y(); };
        EXPECT_NEAR(middle(Screen->Budgets->sourcebox[i]), middle(Screen->Budgets->BudgetBox[i]), 2) << i;
    }
}

TEST_F(SetupScreen, BudgetDialogGivesTheFocusBackToItsButton) {
    ASSERT_TRUE(Active());
    Card(5);
    const std::pair<int, std::function<void(setup::ui::SetupOptions_SetBudgets2frm*)>> closings[] = {
        {3, [](auto* d) { d->OK_Click(); }},
        {6, [](auto* d) { d->Cancel->click(); }},
        {10, [](auto* d) { QTest::keyClick(d, Qt::Key_Escape); }}};
    for (const auto& [budget, close] : closings) {
        SCOPED_TRACE(budget);
        Screen->Budgets->BudgetBtn_Click(budget);
        auto* dialog = BudgetDialog();
        ASSERT_TRUE(dialog);
        CloseActive(dialog, close);
        ASSERT_FALSE(BudgetDialog());
        EXPECT_TRUE(Screen->isEnabled());
        EXPECT_EQ(Screen->focusWidget(), Screen->Budgets->BudgetBtn[static_cast<size_t>(budget - 1)]);
    }
}

// A new total left for Split and then not split is still checked against the months: the months and
// the total are never stored out of step.
TEST_F(SetupScreen, BudgetTotalNotSplitIsStillCheckedBeforeItIsStored) {
    Card(5);
    const std::pair<platform::Answer, double> rounds[] = {{platform::Answer::No, 1500},
                                                          {platform::Answer::Cancel, 1800}};
    for (const auto& [refusal, total] : rounds) {
        SCOPED_TRACE(total);
        Screen->Budgets->BudgetBtn_Click(2);
        auto* dialog = BudgetDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Help->text(), "Help");
        QApplication::setActiveWindow(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        dialog->BudgetBox[12]->setFocus();
        dialog->BudgetBox[12]->setText(QString::number(total));
        const size_t asked = Prompter.History().size();
        dialog->Split->setFocus(); // leaving the total for the split asks nothing yet
        EXPECT_EQ(Prompter.History().size(), asked);
        Prompter.QueueAnswer(refusal);
        dialog->Split->click();
        EXPECT_EQ(QApplication::focusWidget(), dialog->BudgetBox[12]);
        Prompter.QueueAnswer(platform::Answer::Ok);
        dialog->OK_Click();
        EXPECT_EQ(Prompter.History().back().Title, "Wrong addition.");
        QApplication::processEvents();
        const auto stored = OnDisk();
        double months = 0;
        for (int m = 1; m <= 12; ++m)
            months += stored.MonthlyBudget[static_cast<size_t>(m)][2];
        EXPECT_DOUBLE_EQ(stored.AnnualBudget[2], total);
        EXPECT_NEAR(months, total, 0.001);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the dialog is gone
    }
}

// The rates card's figures end at their boxes' right edges as the card fills and when a box is left.
TEST_F(SetupScreen, RatesBoxesShowTheirValuesRightAligned) {
    Prompter.QueueAnswer(platform::Answer::Yes);
    Card(15);
    const struct {
        const char* name;
        QLineEdit* box;
        QString filled;
        const char* typed;
        QString left;
    } cases[] = {
        {"lower rate", Screen->Rates->TaxText[0], "10.00", "10.5", "10.50"},
        {"lower bandwidth", Screen->Rates->TaxText[1], "2230.00", "2230", "2230.00"},
        {"tax code", Screen->Rates->TaxText[5], "522L", " 523L ", "523L"},
        {"SSP weekly rate", Screen->Rates->SSPField[1], "72.55", "72.6", "72.60"},
        {"SMP compensation", Screen->Rates->SMPField[1], "4.50", "5", "5.00"},
        {"student loan threshold", Screen->Rates->SLDBox[0], "15000.00", "15000", "15000.00"},
        {"upper earnings limit", Screen->Rates->Bands[2], "2904.00", "2904", "2904.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.box->text().trimmed(), c.filled);
        EXPECT_TRUE(rendered::EndsAtRightEdge(c.box));
    }
    Screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.box->setFocus(Qt::TabFocusReason);
        c.box->setText(c.typed);
        Screen->Rates->OK12->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(c.box->text().trimmed(), c.left);
        EXPECT_TRUE(rendered::EndsAtRightEdge(c.box));
    }
}

// The stored rate shows as entered even when it is not the agency's; an agency click puts its own rate in
// the box, and a rate left is shown again as a rate.
TEST_F(SetupScreen, PensionCardRateFollowsTheAgency) {
    auto practice = Session.Practice;
    practice.PensionAgency = 1;
    practice.EmployerPensionRate = 13.5f;
    Session.Practice = practice;
    Card(4);
    auto* rate = Screen->Pension->EmployerRate;
    EXPECT_TRUE(Screen->Pension->PensionOption[0]->isChecked());
    EXPECT_EQ(rate->text().trimmed(), "13.5");
    EXPECT_TRUE(rendered::EndsAtRightEdge(rate));
    EXPECT_EQ(QApplication::focusWidget(), Screen->Pension->PensionPracticeBox[0]);
    for (const auto& [option, shown] : {std::pair{2, "7.0"}, std::pair{0, "14.0"}, std::pair{1, "14.0"}}) {
        SCOPED_TRACE(option);
        Screen->Pension->PensionOption[static_cast<size_t>(option)]->click();
        EXPECT_EQ(rate->text().trimmed(), shown);
        EXPECT_TRUE(rendered::EndsAtRightEdge(rate));
    }
    Screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    rate->setFocus(Qt::TabFocusReason);
    rate->setText("12");
    Screen->Pension->PensionPracticeBox[0]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(rate->text().trimmed(), "12.0");
    EXPECT_TRUE(rendered::EndsAtRightEdge(rate));
    // Enter in the rate box goes to the first practice box, Up in that box back to the rate.
    rate->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rate, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Screen->Pension->PensionPracticeBox[0]);
    QTest::keyClick(Screen->Pension->PensionPracticeBox[0], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), rate);
}

// A year chosen on the card is forgotten once the card is left, whichever year it was.
TEST_F(SetupScreen, PreviousYearsCardOpensWithNoYearChosen) {
    for (int year = 0; year < 8; ++year) {
        SCOPED_TRACE(year);
        Card(18);
        for (auto* option : Screen->PreviousYearsCard->Payrolloption)
            EXPECT_FALSE(option->isChecked());
        Screen->PreviousYearsCard->Payrolloption[static_cast<size_t>(year)]->click();
        ASSERT_TRUE(Screen->PreviousYearsCard->Payrolloption[static_cast<size_t>(year)]->isChecked());
        Card(3);
    }
    Card(18);
    for (auto* option : Screen->PreviousYearsCard->Payrolloption)
        EXPECT_FALSE(option->isChecked());
}

TEST_F(SetupScreen, RatesCardSwitchesBetweenTheTwoSets) {
    Prompter.QueueAnswer(platform::Answer::No);
    Card(15);
    EXPECT_EQ(Screen->CurrentTab(), 0); // No goes back to the instructions
    Prompter.QueueAnswer(platform::Answer::Yes);
    Card(15);
    EXPECT_EQ(Screen->Rates->TaxText[1]->text().trimmed(), "2230.00");
    EXPECT_FALSE(Screen->Rates->DefaultButton1->icon().isNull() &&
                 Screen->Rates->Defaultbutton2->icon().isNull());
    Screen->Rates->DefaultSet_Click(false);
    EXPECT_EQ(Screen->Rates->TaxText[1]->text().trimmed(), "2150.00");
    SaveScreenshot(Screen.get(), "SetupOptions_Mainfrm_12_Rates_before_May");
    Prompter.QueueAnswer(platform::Answer::Yes);
    Screen->Rates->OK12->click();
    EXPECT_TRUE(Left());
    EXPECT_DOUBLE_EQ(Session.Tax.StartingRateBand, 2150);
    EXPECT_DOUBLE_EQ(store::ReadTaxParameters(OpenDataSet(Shipped.Folder.Path)).StartingRateBand, 2150);

    Reopen();
    Prompter.QueueAnswer(platform::Answer::Yes);
    Card(15);
    Screen->Rates->NiGrid->item(2, 1)->setText("eleven");
    Screen->Rates->OK12->click();
    EXPECT_FALSE(Left());
    EXPECT_EQ(Prompter.History().back().Text,
              "The employee NIC rate of letter A, Band C is not a number: \"eleven\".");

    // A printer that fails part way: the message says so and no hourglass stays.
    PrintingFails = true;
    Screen->Rates->PrintSummary_Click();
    EXPECT_EQ(Prompter.History().back().Text, "The printer stopped.");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    PrintingFails = false;

    // The summary prints the rates in force, not the figures typed.
    Screen->Rates->PrintSummary_Click();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(LastCanvas);
    std::vector<std::string> texts;
    for (const auto& call : LastCanvas->CallsOf(platform::PrintCall::Kind::Text))
        texts.push_back(call.Text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Summary of rates of Income Tax, NIC, SSP and SMP"),
              texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "\xA3"
                        "0.00  to  \xA3"
                        "2150.00"),
              texts.end());
}

TEST_F(SetupScreen, ThreeEmployeesAreReorderedFromTheCard) {
    for (int e : {3, 7, 9})
        Shipped.AddEmployee(e, "Emp", std::to_string(e));
    Prompter.QueueAnswer(platform::Answer::Ok);
    Card(11);
    ASSERT_EQ(Screen->EmployeeOrder->OldList->count(), 3);
    Screen->EmployeeOrder->OldList->setCurrentRow(2);
    Screen->EmployeeOrder->Add_Click();
    Screen->EmployeeOrder->OK10->click();
    EXPECT_EQ(Prompter.History().back().Title, "Incomplete.");
    Screen->EmployeeOrder->OldList->setCurrentRow(0);
    Screen->EmployeeOrder->Add_Click();
    // Alt+A adds the next one from the keyboard.
    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    // The list with the focus decides the button: the new list offers Remove and takes the old list's
    // highlight away, the old list offers Add for its row and takes the new list's highlight away.
    Screen->EmployeeOrder->NewList->setCurrentRow(0);
    Screen->EmployeeOrder->NewList->setFocus();
    EXPECT_FALSE(Screen->EmployeeOrder->Add->isEnabled());
    EXPECT_TRUE(Screen->EmployeeOrder->Remove->isEnabled());
    EXPECT_TRUE(Screen->EmployeeOrder->OldList->selectedItems().isEmpty());
    Screen->EmployeeOrder->OldList->setFocus();
    EXPECT_TRUE(Screen->EmployeeOrder->Add->isEnabled()); // "Emp 7" is still to move
    EXPECT_FALSE(Screen->EmployeeOrder->Remove->isEnabled());
    EXPECT_TRUE(Screen->EmployeeOrder->NewList->selectedItems().isEmpty());
    ASSERT_EQ(Screen->EmployeeOrder->OldList->selectedItems().size(), 1);
    EXPECT_EQ(Screen->EmployeeOrder->OldList->selectedItems()[0]->text().trimmed(), "Emp 7");
    {
        // Another window in front (a message) leaves the highlight where it is.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    EXPECT_EQ(Screen->EmployeeOrder->OldList->selectedItems().size(), 1);
    ASSERT_TRUE(Screen->EmployeeOrder->OldList->hasFocus());
    QTest::keyClick(Screen->EmployeeOrder->OldList, Qt::Key_A, Qt::AltModifier);
    // A button's access key presses it after a short flash.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Screen->EmployeeOrder->NewList->count() > 2; }, 5000));
    EXPECT_EQ(Screen->EmployeeOrder->NewList->count() > 2
                  ? Screen->EmployeeOrder->NewList->item(2)->text().trimmed()
                  : QString(),
              "Emp 7");
    SaveScreenshot(Screen.get(), "SetupOptions_Mainfrm_10_EmployeeOrder");
    Screen->EmployeeOrder->OK10->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(1).Surname.Trimmed(), "9");
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(2).Surname.Trimmed(), "3");
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(3).Surname.Trimmed(), "7");
}

// Runs `seen` whenever the question titled `title` is asked, while it lives (to see what stands behind it).
class WhenAsked {
  public:
    WhenAsked(std::string title, std::function<void()> seen)
        : kept_(std::exchange(platform::ScriptedPrompter::OnQuestion(), nullptr)) {
        using Shown = platform::ScriptedPrompter::Shown;
        platform::ScriptedPrompter::OnQuestion() = [this, title = std::move(title),
                                                    seen = std::move(seen)](const Shown& m) {
            if (kept_) kept_(m);
            if (m.Title == title) seen();
        };
    }
    ~WhenAsked() { platform::ScriptedPrompter::OnQuestion() = kept_; }
    WhenAsked(const WhenAsked&) = delete;
    WhenAsked& operator=(const WhenAsked&) = delete;

  private:
    std::function<void(const platform::ScriptedPrompter::Shown&)> kept_;
};

// The lists stand filled behind the backup warning; the row under the cursor is light cyan; a moved
// employee fades into the form's colour; the new list cuts a name to 31 characters; the old list's
// highlight goes with its focus.
TEST_F(SetupScreen, EmployeeOrderListsAsTheClerkSeesThem) {
    Shipped.AddEmployee(3, "Maximiliana-Josephin", "Worthington-Smythers");
    Shipped.AddEmployee(7, "Emp", "7");
    Shipped.AddEmployee(9, "Emp", "9");
    auto* card = Screen->EmployeeOrder;
    int oldRowsAtWarning = -1, newRowsAtWarning = -1;
    {
        const WhenAsked warning("Warning", [&] {
            oldRowsAtWarning = card->OldList->count();
            newRowsAtWarning = card->NewList->count();
        });
        Prompter.QueueAnswer(platform::Answer::Ok);
        Card(11);
    }
    EXPECT_EQ(oldRowsAtWarning, 3);
    EXPECT_EQ(newRowsAtWarning, 0);

    for (QListWidget* list : {card->OldList, card->NewList}) {
        EXPECT_EQ(list->palette().color(QPalette::Active, QPalette::Highlight), QColor(160, 255, 255));
        EXPECT_EQ(list->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::black));
    }
    card->OldList->setCurrentRow(0);
    card->Add_Click();
    ASSERT_EQ(card->NewList->count(), 1);
    EXPECT_EQ(card->NewList->item(0)->text(), "Maximiliana-Josephin Worthingto");
    EXPECT_EQ(card->OldList->item(0)->text(), "Maximiliana-Josephin Worthington-Smythers");
    // No colour scheme in this test: the form's colour is the standard grey.
    EXPECT_EQ(card->OldList->item(0)->foreground().color(), QColor(192, 192, 192));
    EXPECT_NE(card->OldList->item(1)->foreground().color(), QColor(192, 192, 192));

    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    card->OldList->setFocus();
    ASSERT_EQ(card->OldList->selectedItems().size(), 1);
    card->OK10->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(card->OldList->selectedItems().isEmpty());
}

// Each list shows 18 rows, so the 19th employee brings the scroll bar; the headings stand on their lists.
TEST_F(SetupScreen, EmployeeOrderListsScrollFromTheNineteenthEmployee) {
    for (int e = 1; e <= 18; ++e)
        Shipped.AddEmployee(e, "Emp", std::to_string(e));
    auto* card = Screen->EmployeeOrder;
    Prompter.QueueAnswer(platform::Answer::Ok);
    Card(11);
    Screen->resize(Screen->width(), Screen->height() + 400); // room to spare below the lists
    QApplication::processEvents();
    EXPECT_FALSE(card->OldList->verticalScrollBar()->isVisible());
    for (const QLabel* heading : card->findChildren<QLabel*>()) {
        const QWidget* list = heading->text() == "Old Order of Employees" ? card->OldList : card->NewList;
        const int gap = list->geometry().top() - heading->geometry().bottom();
        EXPECT_GE(gap, 0) << heading->text().toStdString();
        EXPECT_LT(gap, 20) << heading->text().toStdString();
    }
    card->Add_Click(); // moved on this visit, forgotten on the next
    Shipped.AddEmployee(19, "Emp", "19");
    Card(0);
    int newRowsAtWarning = -1;
    {
        const WhenAsked warning("Warning", [&] { newRowsAtWarning = card->NewList->count(); });
        Prompter.QueueAnswer(platform::Answer::Ok);
        Card(11);
    }
    QApplication::processEvents();
    EXPECT_EQ(newRowsAtWarning, 0);
    ASSERT_EQ(card->OldList->count(), 19);
    EXPECT_TRUE(card->OldList->verticalScrollBar()->isVisible());
}

TEST_F(SetupScreen, TheUpliftRunsOnceAVisit) {
    auto r = Shipped.AddEmployee(1, "Ann", "Smith");
    r.TaxCode = store::FixedText<6>("522L");
    Shipped.Data.Records("Employee.p07", store::EmployeeRecordLength).Write(1, r);
    Card(12);
    Type(Screen->TaxCodes->CodeBox[0], "10");
    Prompter.QueueAnswer(platform::Answer::Yes);
    Screen->TaxCodes->OK11->click();
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(1).TaxCode.Trimmed(), "532L");
    EXPECT_FALSE(Screen->TaxCodes->OK11->isEnabled());
    Screen->TaxCodes->OK11_Click();
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(1).TaxCode.Trimmed(), "532L");
}

// A change that is no number is put right in its own box: the focus goes back into it.
TEST_F(SetupScreen, AChangeThatIsNoNumberTakesTheFocusBackToItsBox) {
    Card(12);
    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    Type(Screen->TaxCodes->CodeBox[1], "abc");
    Screen->TaxCodes->OK11->click();
    EXPECT_EQ(Prompter.History().back().Title, "Error");
    EXPECT_TRUE(Screen->TaxCodes->CodeBox[1]->hasFocus());
    EXPECT_TRUE(Screen->TaxCodes->OK11->isEnabled());
}

TEST_F(SetupScreen, PrintEmployeeDetailsPrintsBothListsUnderTheProgressWindow) {
    Shipped.AddEmployee(1, "Ann", "Smith");
    Card(12);
    Screen->TaxCodes->PrintBtn->click();
    ASSERT_EQ(Kept.size(), 2u); // the staff list, then the registrar list, each a document of its own
    EXPECT_EQ(Kept[0]->CallsOf(platform::PrintCall::Kind::EndDocument).size(), 1u);
    EXPECT_EQ(Kept[1]->CallsOf(platform::PrintCall::Kind::EndDocument).size(), 1u);
    EXPECT_EQ(Progress.Caption, "Printing Employee Details");
    EXPECT_EQ(Progress.PageLabel, "Now printing employee details");
    EXPECT_FALSE(Progress.Visible);
}

TEST_F(SetupScreen, PreviousYearStartsItsProgramWithoutAShell) {
    Card(18);
    Screen->PreviousYearsCard->SSCommand3->click();
    EXPECT_EQ(Prompter.History().back().Text, "You have failed to make a selection.");
    const auto year = Shipped.Folder.Path / "2006payroll";
    std::filesystem::create_directories(year);
    Shipped.Folder.Write("2006payroll/payroll", "#!/bin/sh\n");
    std::filesystem::permissions(year / "payroll", std::filesystem::perms::owner_all);
    Screen->PreviousYearsCard->Payrolloption[0]->setChecked(true);
    Prompter.QueueAnswer(platform::Answer::Ok);
    Screen->PreviousYearsCard->SSCommand3->click();
    ASSERT_EQ(Launcher.History.size(), 1u);
    EXPECT_EQ(Launcher.History[0].Program, year / "payroll");
    EXPECT_TRUE(Launcher.History[0].Arguments.empty());
    EXPECT_EQ(Launcher.History[0].WorkingFolder, year);
    EXPECT_EQ(Ended, 1);
}

// A year not on the disc: Yes opens "Old Payrolls" over the disabled setup screen; its Help opens the
// screen's topic, and Escape closes it and gives the setup screen back.
TEST_F(SetupScreen, OldPayrollsOpensForAMissingYear) {
    QStringList opened;
    common::ui::SetHelpOpener([&](const QString& topic) { opened << topic; },
                              [](const QString& topic) { return topic == "SetupOptions_OldPayrollsfrm"; });
    Card(18);
    Screen->PreviousYearsCard->Payrolloption[7]->setChecked(true);
    Prompter.QueueAnswer(platform::Answer::Yes);
    Screen->PreviousYearsCard->SSCommand3->click();
    EXPECT_EQ(Prompter.History().back().Title, "Payroll system not available.");
    auto* old = ShownWindow("SetupOptions_OldPayrollsfrm");
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(MadeOver(*old, *Screen)); // it would be disabled and closed with it
    EXPECT_FALSE(Screen->isEnabled());
    EXPECT_EQ(old->windowTitle(), "Old Payrolls");
    EXPECT_NE(old->findChild<QGroupBox*>(), nullptr);
    auto* help = old->findChild<QPushButton*>("Help");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isEnabled());
    help->click();
    EXPECT_EQ(opened, QStringList{"SetupOptions_OldPayrollsfrm"});
    SaveScreenshot(old, "SetupOptions_OldPayrollsfrm");
    QApplication::setActiveWindow(old);
    EXPECT_EQ(QApplication::focusWidget(), old->findChild<QComboBox*>("Upgradedrive"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(Screen->isEnabled());
    common::ui::SetHelpOpener({}, {});
}

TEST_F(SetupScreen, PasswordsAreNeverLeftOnTheScreen) {
    Card(2);
    Type(Screen->Passwords->Payrollpassbox[0], "moke");
    Type(Screen->Passwords->Payrollpassbox[1], "Green7");
    Type(Screen->Passwords->Payrollpassbox[2], "Green7");
    EXPECT_EQ(Screen->Passwords->Payrollpassbox[1]->echoMode(), QLineEdit::Password);
    Prompter.QueueAnswer(platform::Answer::Yes);
    Screen->Passwords->OKPayrollPassword->click();
    EXPECT_EQ(Prompter.History().back().Title, "Success");
    for (auto* b : Screen->Passwords->Payrollpassbox)
        EXPECT_TRUE(b->text().isEmpty());
    EXPECT_TRUE(store::VerifyPassword("Green7",
                                      store::ReadPasswordFile(OpenDataSet(Shipped.Folder.Path)).PayrollLine));
}

// The password boxes show an x for each character typed, drawn as a box showing "xxx" is; the card states
// the value both passwords have when the program is installed.
TEST_F(SetupScreen, PasswordBoxesShowAnXForEachCharacterAndTheCardGivesTheInitialPassword) {
    Session.Access.InitialPassword = "moke";
    Card(2);
    bool stated = false;
    for (const QLabel* label : Screen->Passwords->findChildren<QLabel*>())
        stated = stated || label->text().contains("\"moke\"");
    EXPECT_TRUE(stated);
    for (QLineEdit* box : {Screen->Passwords->Payrollpassbox[1], Screen->Passwords->MasterPassBox[2]}) {
        box->setText("abc");
        QLineEdit shown;
        shown.setStyle(box->style());
        shown.setFont(box->font());
        shown.setPalette(box->palette());
        shown.resize(box->size());
        shown.setText("xxx");
        shown.setCursorPosition(0);
        box->setCursorPosition(0);
        EXPECT_EQ(box->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  shown.grab().toImage().convertToFormat(QImage::Format_RGB32))
            << box->objectName().toStdString();
    }
}

// The upgrade card lists the discs there are each time it is entered, and says how to choose a floppy.
TEST_F(SetupScreen, UpgradeCardListsTheDiscDrives) {
    const auto listed = [this] {
        QStringList items;
        for (int i = 0; i < Screen->Upgrade->Upgradedrive->count(); ++i)
            items << Screen->Upgrade->Upgradedrive->itemText(i);
        return items;
    };
    Card(17);
    EXPECT_EQ(listed(), Drives);
    Drives << "/media/usb";
    Card(0);
    Card(17);
    EXPECT_EQ(listed(), Drives);
    bool floppy = false;
    for (const QLabel* label : Screen->Upgrade->Upgradedrive->parentWidget()->findChildren<QLabel*>())
        floppy = floppy || label->text().startsWith("If the upgrade is supplied on a FLOPPY drive");
    EXPECT_TRUE(floppy);
}

// The card shows each design on its sample, the meter's marks, and the picture's label only for a picture.
TEST_F(SetupScreen, AppearanceCardShowsTheDesignsAndOffersThePictureOnlyWhenChosen) {
    Card(16);
    for (int n = 0; n < 10; ++n) {
        QPushButton same;
        common::ui::ApplyButtonDesign(&same, n);
        EXPECT_EQ(Screen->Appearance->ButtonDesign[static_cast<size_t>(n)]->styleSheet(), same.styleSheet())
            << n;
    }
    auto* speed = Screen->Appearance->gauge->parentWidget();
    int marks = 0;
    for (const QLabel* label : speed->findChildren<QLabel*>())
        marks += label->text() == "---" ? 1 : 0;
    EXPECT_EQ(marks, 3);
    for (int n = 0; n < 5; ++n) {
        Screen->Appearance->cloud[static_cast<size_t>(n)]->click();
        EXPECT_EQ(Screen->Appearance->PictureFileLabel->isEnabled(), n == 4) << n;
        EXPECT_EQ(Screen->Appearance->PictureFileBox->isEnabled(), n == 4) << n;
        // White (light cyan while it has the focus) when it takes a path, the form's grey when not.
        EXPECT_EQ(Screen->Appearance->PictureFileBox->palette().color(QPalette::Base) !=
                      QColor(192, 192, 192),
                  n == 4)
            << n;
    }
}

// The picture's box is an entry box like every other on the cards: light cyan while it has the focus, the
// first key typed replacing the stored path.
TEST_F(SetupScreen, ThePictureBoxIsHighlightedAndTakesANewPathFromTheFirstKey) {
    Session.Practice.BackgroundOption = 4;
    Session.Practice.BackgroundValue = "/home/practice/old.jpg";
    ASSERT_TRUE(Active());
    Card(2); // the focus stands on the passwords card's Cancel
    Card(16);
    auto* box = Screen->Appearance->PictureFileBox;
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text().toStdString(), "/home/practice/old.jpg");
    EXPECT_EQ(rendered::ShownBackground(box), qRgb(160, 255, 255));
    QTest::keyClicks(box, "/new.jpg");
    EXPECT_EQ(box->text().toStdString(), "/new.jpg");
}

TEST_F(SetupScreen, AppearanceIsStoredOnlyByOkAndTheSpeedTestChangesNothing) {
    Card(16);
    EXPECT_EQ(Screen->Appearance->gauge->text(), "170");
    Screen->Appearance->SpinUp->click();
    EXPECT_EQ(Screen->Appearance->gauge->text(), "175");
    Screen->Appearance->TestBtn->click();
    auto* test = ShownWindow("SetupOptions_TestFrm");
    ASSERT_TRUE(test);
    EXPECT_FALSE(MadeOver(*test, *Screen));
    EXPECT_FALSE(Screen->isEnabled());
    SaveScreenshot(test, "SetupOptions_TestFrm");
    test->close();
    QApplication::processEvents();
    EXPECT_TRUE(Screen->isEnabled());
    EXPECT_EQ(Session.Practice.WindowOpeningSpeed, 170);

    Screen->Appearance->cloud[4]->click();
    Screen->Appearance->PictureFileBox->setText(
        QString::fromStdString((Shipped.Folder.Path / "Tax.p07").string()));
    Screen->Appearance->OK13->click();
    EXPECT_EQ(Prompter.History().back().Text,
              "The picture file cannot be loaded as it does not seem to represent a suitable picture file.");
    EXPECT_EQ(OnDisk().WindowOpeningSpeed, 170); // nothing saved before the background is checked

    Screen->Appearance->cloud[0]->click();
    Screen->Appearance->ColourScheme[1]->setChecked(true);
    Screen->Appearance->OK13->click();
    EXPECT_TRUE(Left());
    const auto stored = OnDisk();
    EXPECT_EQ(stored.WindowOpeningSpeed, 175);
    EXPECT_EQ(stored.BackgroundOption, 0);
    EXPECT_EQ(stored.LightGreyColourScheme, 1);
    EXPECT_EQ(BackgroundDrawn, 1);
    EXPECT_EQ(LookChanged, 1);
}

// The colour dialog closed without a choice gives the colour last chosen in this run, also when the
// card has been left and entered again since; with none chosen yet, the stored colour.
TEST_F(SetupScreen, TheColourDialogClosedWithoutAChoiceKeepsTheLastColourChosen) {
    QColor opened;
    // Answers the dialog when it is up: a colour chosen, or (invalid) closed without a choice.
    const auto answer = [&](const QColor& choose) {
        QTimer::singleShot(0, [&, choose] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            opened = dialog->currentColor();
            if (choose.isValid()) {
                dialog->setCurrentColor(choose);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        Screen->Appearance->SetColourButton->click();
    };
    Card(16);
    Screen->Appearance->cloud[3]->click();
    answer(QColor(10, 20, 30));
    QTest::keyClick(Screen.get(), Qt::Key_Escape);
    Reopen();
    Card(16);
    Screen->Appearance->cloud[3]->click();
    answer(QColor());
    EXPECT_EQ(opened, QColor(10, 20, 30));
    Screen->Appearance->OK13->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(OnDisk().BackgroundOption, 3);
    EXPECT_EQ(OnDisk().BackgroundValue, "1971210"); // 10 + 20 * 256 + 30 * 65536
}

// With no colour chosen in this run the dialog opens on the stored colour, and closing it keeps that.
TEST_F(SetupScreen, TheColourDialogOpensOnTheStoredColour) {
    auto practice = Session.Practice;
    practice.BackgroundOption = 3;
    practice.BackgroundValue = "255"; // red
    Session.Practice = practice;
    Card(16);
    QColor opened;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        opened = dialog->currentColor();
        dialog->reject();
    });
    Screen->Appearance->SetColourButton->click();
    EXPECT_EQ(opened, QColor(255, 0, 0));
    Screen->Appearance->OK13->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(OnDisk().BackgroundOption, 3);
    EXPECT_EQ(OnDisk().BackgroundValue, "255");
}

// The picture box is the card's only box: Enter or Down leads on to OK without pressing anything.
TEST_F(SetupScreen, ThePictureBoxLeadsOnToOkByEnterOrDown) {
    ASSERT_TRUE(Active());
    Card(16);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
        Screen->Appearance->cloud[4]->click();
        ASSERT_EQ(QApplication::focusWidget(), Screen->Appearance->PictureFileBox);
        QTest::keyClick(Screen->Appearance->PictureFileBox, key);
        EXPECT_EQ(QApplication::focusWidget(), Screen->Appearance->OK13) << key;
    }
    EXPECT_TRUE(Prompter.History().empty());
    EXPECT_EQ(Screen->CurrentTab(), 16);
}

// However the speed test window closes, the clerk carries on by keys from the button that opened it.
TEST_F(SetupScreen, TheSpeedTestGivesTheFocusBackToItsButton) {
    ASSERT_TRUE(Active());
    Card(16);
    const std::function<void(QWidget*)> closings[] = {
        [](QWidget* t) { t->findChild<QPushButton*>("Cancel")->click(); },
        [](QWidget* t) { QTest::keyClick(t, Qt::Key_Escape); }};
    for (const auto& close : closings) {
        Screen->Appearance->TestBtn->setFocus();
        QTest::keyClick(Screen->Appearance->TestBtn, Qt::Key_Space);
        auto* test = ShownWindow("SetupOptions_TestFrm");
        ASSERT_TRUE(test);
        CloseActive(test, close);
        ASSERT_FALSE(ShownWindow("SetupOptions_TestFrm"));
        EXPECT_TRUE(Screen->isEnabled());
        EXPECT_EQ(Screen->focusWidget(), Screen->Appearance->TestBtn);
    }
}

// A picture background is judged by what its file holds: a missing file is said to be missing, a
// picture is kept, whatever its name says it is.
TEST_F(SetupScreen, APictureBackgroundIsJudgedByItsFile) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString((Config.Path / "clouds.dat").string()), "PNG"));
    Card(16);
    Screen->Appearance->cloud[4]->click();
    Screen->Appearance->PictureFileBox->setText(QString::fromStdString((Config.Path / "none.png").string()));
    Screen->Appearance->OK13->click();
    EXPECT_EQ(Prompter.History().back().Text, "The picture file that you have entered does not exist.");
    Screen->Appearance->PictureFileBox->setText(
        QString::fromStdString((Config.Path / "clouds.dat").string()));
    Screen->Appearance->OK13->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(OnDisk().BackgroundOption, 4);
    EXPECT_EQ(OnDisk().BackgroundValue, (Config.Path / "clouds.dat").string());
}

// A clouds background newly chosen needs its picture in the data folder: without it the card says the
// file is missing and stores the white background with no value; with it the clouds are stored. Default
// Settings choose the clouds the same way.
TEST_F(SetupScreen, ACloudsBackgroundWithoutItsPictureGivesTheWhiteOne) {
    const std::string missing = "\n\nIt is a normal component of WINDOWS 95 but may have been removed from "
                                "your disc\n\nYou will have to settle for the white screen background";
    struct Case {
        int Option;
        const char* Picture;
        bool There;
        bool ByDefault;
        const char* Said; // the first paragraph of the message, or none
    };
    const Case cases[] = {
        {1, "clouds.bmp", false, false,
         "The necessary file for the clouds background does not exist on your computer."},
        {2, "gyclouds.bmp", false, false,
         "The necessary file for the grey clouds background does not exist on your computer."},
        {1, "clouds.bmp", false, true,
         "The necessary file for the clouds background does not exist on your computer."},
        {1, "clouds.bmp", true, false, nullptr},
        {2, "gyclouds.bmp", true, false, nullptr},
    };
    const std::string picture = "BM: the picture's bytes are the menu's to judge";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Picture << (c.There ? " there" : " missing")
                                        << (c.ByDefault ? " by Default Settings" : ""));
        for (const char* name : {"clouds.bmp", "gyclouds.bmp"}) {
            std::filesystem::remove(Shipped.Folder.Path / name);
            if (c.There) Shipped.Folder.Write(name, picture);
        }
        auto practice = Session.Practice;
        practice.BackgroundOption = 3;
        practice.BackgroundValue = "255";
        store::WritePracticeSettings(OpenDataSet(Shipped.Folder.Path), practice);
        Session.Practice = practice;
        Prompter.Clear();
        Reopen();
        Card(16);
        if (c.ByDefault) {
            Screen->Appearance->Default->click();
        } else {
            Screen->Appearance->cloud[static_cast<size_t>(c.Option)]->click();
            Screen->Appearance->OK13->click();
        }
        EXPECT_TRUE(Left());
        if (c.Said) {
            ASSERT_EQ(Prompter.History().size(), 1u);
            EXPECT_EQ(Prompter.History()[0].Title, "File missing");
            EXPECT_EQ(Prompter.History()[0].Text, c.Said + missing);
            EXPECT_EQ(Prompter.History()[0].IconShown, platform::Icon::Warning);
        } else {
            EXPECT_TRUE(Prompter.History().empty());
        }
        EXPECT_EQ(OnDisk().BackgroundOption, c.Said ? 0 : c.Option);
        EXPECT_EQ(OnDisk().BackgroundValue, "");
        EXPECT_EQ(Session.Practice.BackgroundOption, c.Said ? 0 : c.Option);
    }
}

TEST_F(SetupScreen, GroupHeadingsAreAddedAndTheLastDeleted) {
    Card(6);
    EXPECT_FALSE(Screen->GroupHeadings->DeleteGroup->isEnabled());
    Screen->GroupHeadings->AddGroup->click();
    Type(Screen->GroupHeadings->GroupText[0], "Nurses");
    Screen->GroupHeadings->AddGroup->click();
    Type(Screen->GroupHeadings->GroupText[1], "Reception");
    Screen->GroupHeadings->DeleteGroup->click();
    EXPECT_FALSE(Screen->GroupHeadings->GroupText[1]->isEnabled());
    Screen->GroupHeadings->OK8->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(OnDisk().GroupHeadingCount, 1);
    EXPECT_EQ(OnDisk().GroupHeadings[1], "Nurses              ");
}

// The leftmost and rightmost pixel columns where the widget draws dark ink (its text), as rendered.
std::pair<int, int> InkColumns(QWidget* w) {
    const QImage image = w->grab().toImage();
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 3; y < image.height() - 3; ++y)
            if (qGray(image.pixel(x, y)) < 100) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Each heading stands padded in front within 2415 twips, not at the left of a box as wide as the card.
TEST_F(SetupScreen, GroupHeadingsStandAtTheRightOfTheirOwnWidth) {
    Session.Practice.GroupHeadingCount = 1;
    Session.Practice.GroupHeadings[1] = "Nurses              ";
    Card(6, "SetupOptions_Mainfrm_6_GroupHeadings");
    auto* box = Screen->GroupHeadings->GroupText[0];
    const double twips = box->width() * 1440.0 / box->logicalDpiX();
    EXPECT_NEAR(twips, 2415, 30);
    EXPECT_LT(box->width(), Screen->GroupHeadings->OK8->parentWidget()->width() / 2);
    const auto [first, last] = InkColumns(box);
    ASSERT_GE(first, 0);
    EXPECT_GT(first, box->width() / 3); // nothing at the left: the text is short
    EXPECT_GE(last, box->width() - 14); // it ends at the box's right edge
}

// A tax-code change stands padded in front within 960 twips, not at the left of a box as wide as the card.
TEST_F(SetupScreen, TaxCodeChangesStandAtTheRightOfTheirOwnWidth) {
    Card(12);
    auto* box = Screen->TaxCodes->CodeBox[1]; // not the box with the focus
    box->setText("+10");
    QApplication::processEvents();
    const double twips = box->width() * 1440.0 / box->logicalDpiX();
    EXPECT_NEAR(twips, 960, 30);
    const auto [first, last] = InkColumns(box);
    ASSERT_GE(first, 0);
    EXPECT_GT(first, box->width() / 3); // nothing at the left: the text is short
    EXPECT_GE(last, box->width() - 14); // it ends at the box's right edge
}

// "Employee NIC Rates" over the employee half (columns A..S after the band names), "Employer NIC
// Rates" over the employer half.
TEST_F(SetupScreen, NicRateCaptionsStandOverTheirHalvesOfTheGrid) {
    Prompter.QueueAnswer(platform::Answer::Yes);
    Card(15);
    auto* grid = Screen->Rates->NiGrid;
    // All five rows and twenty-one columns in sight.
    EXPECT_GE(grid->viewport()->height(), grid->rowViewportPosition(4) + grid->rowHeight(4));
    EXPECT_GE(grid->viewport()->width(), grid->columnViewportPosition(20) + grid->columnWidth(20));
    EXPECT_EQ(grid->rowViewportPosition(0), 0);
    EXPECT_EQ(grid->columnViewportPosition(0), 0);
    const struct {
        const char* Caption;
        int FirstColumn;
    } halves[] = {{"Employee NIC Rates", 1}, {"Employer NIC Rates", 11}};
    for (const auto& h : halves) {
        QLabel* label = nullptr;
        for (auto* l : Screen->findChildren<QLabel*>())
            if (l->text() == h.Caption && l->isVisible()) label = l;
        ASSERT_NE(label, nullptr) << h.Caption;
        const int left =
            grid->viewport()->mapTo(Screen.get(), QPoint(grid->columnViewportPosition(h.FirstColumn), 0)).x();
        const int right = grid->viewport()
                              ->mapTo(Screen.get(), QPoint(grid->columnViewportPosition(h.FirstColumn + 9) +
                                                               grid->columnWidth(h.FirstColumn + 9),
                                                           0))
                              .x();
        const auto [first, last] = InkColumns(label);
        ASSERT_GE(first, 0) << h.Caption;
        const int inkLeft = label->mapTo(Screen.get(), QPoint(first, 0)).x();
        const int inkRight = label->mapTo(Screen.get(), QPoint(last, 0)).x();
        EXPECT_GE(inkLeft, left) << h.Caption;
        EXPECT_LE(inkRight, right) << h.Caption;
        EXPECT_NEAR((inkLeft + inkRight) / 2.0, (left + right) / 2.0, 12) << h.Caption;
    }
}

// The heading grid's columns are 900 twips wide (wider only where the font needs it to show "Employee"
// whole), so the card shows most of the seventeen at once.
TEST_F(SetupScreen, SummaryHeadingColumnsAreNineHundredTwips) {
    Card(10);
    auto* grid = Screen->SummaryDesigner->Grid;
    const auto twips = [&](int c) { return grid->columnWidth(c) * 1440.0 / grid->logicalDpiX(); };
    for (int c = 1; c < 17; ++c) {
        EXPECT_GE(twips(c), 880) << c;
        EXPECT_LE(twips(c), 920) << c;
    }
    // The fixed column as wide as the others, or as its "Employee" needs to be read whole.
    EXPECT_GE(twips(0), 880);
    EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance("Employee") + 6);
    EXPECT_LT(twips(0), 1300);
}

// The heading row is 900 twips high, and its four heading lines are read whole in it.
TEST_F(SetupScreen, SummaryHeadingRowIsNineHundredTwipsAndHoldsFourLines) {
    Card(10);
    auto* grid = Screen->SummaryDesigner->Grid;
    const double twips = grid->rowHeight(0) * 1440.0 / grid->logicalDpiY();
    EXPECT_GE(twips, 880);
    EXPECT_LE(twips, 920);
    EXPECT_GE(grid->rowHeight(0), 4 * grid->fontMetrics().lineSpacing());
}

// Enter goes to OK; the arrows stay in the heading box.
TEST_F(SetupScreen, GroupHeadingBoxesKeepTheirArrowKeys) {
    Card(6);
    Screen->activateWindow();
    for (int k = 0; k < 3; ++k)
        Screen->GroupHeadings->AddGroup->click();
    auto* middle = Screen->GroupHeadings->GroupText[1];
    for (const auto key : {Qt::Key_Down, Qt::Key_Up}) {
        middle->setFocus();
        QApplication::processEvents();
        QTest::keyClick(middle, key);
        EXPECT_EQ(QApplication::focusWidget(), middle) << key;
    }
    QTest::keyClick(middle, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Screen->GroupHeadings->OK8);
}

// Enter and Down walk the boxes in the card's order, Up walks back; neither end leads off the boxes.
TEST_F(SetupScreen, RatesBoxesWalkInOrderAndStopAtBothEnds) {
    Prompter.QueueAnswer(platform::Answer::Yes);
    Card(15);
    Screen->activateWindow();
    std::vector<QWidget*> order(Screen->Rates->TaxText.begin(), Screen->Rates->TaxText.end());
    order.insert(order.end(), Screen->Rates->SSPField.begin(), Screen->Rates->SSPField.end());
    order.insert(order.end(), Screen->Rates->SMPField.begin(), Screen->Rates->SMPField.end());
    order.insert(order.end(), Screen->Rates->SLDBox.begin(), Screen->Rates->SLDBox.end());
    order.insert(order.end(), Screen->Rates->Bands.begin(), Screen->Rates->Bands.end());
    order.front()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(order.front(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), order.front());
    for (size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Return : Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
    }
    for (const auto key : {Qt::Key_Return, Qt::Key_Down}) {
        QTest::keyClick(order.back(), key);
        EXPECT_EQ(QApplication::focusWidget(), order.back()) << key;
    }
    QTest::keyClick(order.back(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), order[order.size() - 2]);
}

// F1 anywhere on a card opens that card's section, also on the accounts link card, which brings keys of
// its own.
TEST_F(SetupScreen, F1OnACardOpensItsSection) {
    QStringList opened;
    common::ui::SetHelpOpener([&](const QString& topic) { opened << topic; },
                              [](const QString&) { return true; });
    QApplication::setActiveWindow(Screen.get());
    const struct {
        int Tab;
        QString Topic;
    } cards[] = {{3, "23"}, {7, "25"}, {8, "26"}, {10, "29"}};
    for (const auto& card : cards) {
        Card(card.Tab);
        opened.clear();
        QWidget* page = Screen->MhTab1->currentWidget();
        QWidget* focus = page->focusWidget() ? page->focusWidget() : page;
        QTest::keyClick(focus, Qt::Key_F1);
        EXPECT_EQ(opened, QStringList{card.Topic}) << card.Tab;
    }
    common::ui::SetHelpOpener({}, {});
}

// A message shown over a card (the backup warning on entering card 10 among them) opens that card's
// section at F1, as the card's own F1 does: the screen's topic is the card's, not the top of the page.
TEST_F(SetupScreen, AMessageOverACardOpensTheCardsSection) {
    // The help has the cards' context numbers and the screen's name, as the program's help has.
    common::ui::SetHelpOpener([](const QString&) {},
                              [](const QString& topic) {
                                  bool number = false;
                                  topic.toInt(&number);
                                  return number || topic == "SetupOptions_Mainfrm";
                              });
    Shipped.AddEmployee(3, "Emp", "3");
    const struct {
        int Tab;
        QString Topic;
    } cards[] = {{3, "23"}, {7, "25"}, {10, "29"}, {12, "31"}, {11, "30"}};
    for (const auto& card : cards) {
        if (card.Tab == 11) Prompter.QueueAnswer(platform::Answer::Ok); // the backup warning
        Card(card.Tab);
        EXPECT_EQ(common::ui::ScreenTopic(Screen.get()), card.Topic) << card.Tab;
    }
    common::ui::SetHelpOpener({}, {});
}

TEST_F(SetupScreen, AccountsLinkCardIsEnteredAndLeftAsACard) {
    // No accounts program chosen yet: the card tells so and stays open on its folder.
    ASSERT_NE(Screen->AccountsLink, nullptr);
    EXPECT_EQ(Screen->MhTab1->widget(SetupOptions_Mainfrm::IndexOfTab(8)), Screen->AccountsLink);
    EXPECT_FALSE(Screen->AccountsLink->isWindow());
    Card(8, "SetupOptions_Mainfrm_8_AccountsLink");
    EXPECT_EQ(Screen->CurrentTab(), 8);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "No Accounts Software Available");
    EXPECT_TRUE(Screen->AccountsLink->AccountsFolderBox->text().isEmpty());
    EXPECT_FALSE(Screen->AccountsLink->WindowsCheck->isEnabled());
    EXPECT_FALSE(Screen->AccountsLink->OK6->isEnabled());
    // The card's own Cancel leaves the setup screen.
    Screen->AccountsLink->Cancel6->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(MenuShown, 1);

    // A link on an account the accounts program no longer has: entering the card clears it on OK,
    // the link is read again, and the screen closes once.
    accounts_test::WriteBareAccountsProgram(Shipped.Folder, Session.Data.Path(), 70000, 7);
    auto link = accounts::ReadAccountsLinkFile(Session.Data);
    link.Headers[0].Value1 = accounts::LinkOn;
    accounts::StoreLinkIdentifiers(link.Headers[1], 1, 1);
    accounts::WriteAccountsLinkFile(Session.Data, link);
    Reopen();
    Prompter.Clear();
    Prompter.QueueAnswer(platform::Answer::Ok);
    Card(8);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Faulty Accounts link");
    EXPECT_EQ(accounts::ReadAccountsLinkFile(Session.Data).LinkState(), 0);
    EXPECT_EQ(LinkRead, 1);
    EXPECT_TRUE(Left());
    EXPECT_EQ(MenuShown, 2);
}

} // namespace

// The keys that move between a card's boxes: Enter and Down forward (from the last box to the button after
// them, which only a further Enter presses), Up back and no further than the first box, and the arrows
// between the tax office number and the reference.
TEST_F(SetupScreen, KeysMoveAlongTheCardsBoxesWithoutPressingButtons) {
    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    auto after = [](QWidget* start, Qt::Key key, int presses) {
        start->setFocus();
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(QApplication::focusWidget(), key);
        return QApplication::focusWidget();
    };
    Card(2);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
        EXPECT_EQ(after(Screen->Passwords->Payrollpassbox[0], key, 1), Screen->Passwords->Payrollpassbox[1]);
        EXPECT_EQ(after(Screen->Passwords->Payrollpassbox[0], key, 3), Screen->Passwords->OKPayrollPassword);
        EXPECT_EQ(after(Screen->Passwords->MasterPassBox[0], key, 3), Screen->Passwords->OKMasterPassword);
    }
    EXPECT_TRUE(Prompter.History().empty()) << "a reset button was pressed";
    EXPECT_EQ(after(Screen->Passwords->Payrollpassbox[2], Qt::Key_Up, 2),
              Screen->Passwords->Payrollpassbox[0]);
    // The first keystroke in a password box replaces what was there, as in every box.
    Screen->Passwords->Payrollpassbox[1]->setText("old");
    Screen->Passwords->Payrollpassbox[1]->setFocus();
    QTest::keyClicks(Screen->Passwords->Payrollpassbox[1], "ab");
    EXPECT_EQ(Screen->Passwords->Payrollpassbox[1]->text(), "ab");

    Card(3);
    EXPECT_EQ(after(Screen->Paye->PAYEbox[6], Qt::Key_Right, 1), Screen->Paye->PAYEbox[7]);
    EXPECT_EQ(after(Screen->Paye->PAYEbox[7], Qt::Key_Left, 1), Screen->Paye->PAYEbox[6]);
    EXPECT_EQ(after(Screen->Paye->PAYEbox[1], Qt::Key_Up, 2), Screen->Paye->PAYEbox[0]);
    Card(5);
    EXPECT_EQ(after(Screen->Budgets->sourcebox[1], Qt::Key_Up, 2), Screen->Budgets->sourcebox[0]);
    Card(12);
    EXPECT_EQ(after(Screen->TaxCodes->CodeBox[1], Qt::Key_Up, 2), Screen->TaxCodes->CodeBox[0]);
    // The rates card opens on Cancel once confirmed; its boxes end at the last NIC limit.
    Prompter.QueueAnswer(platform::Answer::Yes);
    Card(15);
    EXPECT_EQ(QApplication::focusWidget(), Screen->findChild<QPushButton*>("Cancel12"));
    EXPECT_EQ(after(Screen->Rates->TaxText[1], Qt::Key_Up, 2), Screen->Rates->TaxText[0]);
    EXPECT_EQ(after(Screen->Rates->SLDBox[3], Qt::Key_Down, 1), Screen->Rates->Bands[0]);
    EXPECT_EQ(after(Screen->Rates->Bands[1], Qt::Key_Return, 2), Screen->Rates->Bands[2]);
}

// The texts of the practice, pension, budget and bank boxes stand padded in front to the box's width, as the
// card shows them on entry and as a box shows what was typed once it is left.
TEST_F(SetupScreen, PracticeTextsStandAtTheRightOfTheirBoxes) {
    Session.Practice.PracticeAddress1 = "1 High Street";
    Session.Practice.PensionPracticeName = "Riverside";
    Session.Practice.BudgetNames[2] = "Core staff";
    Session.Practice.DirectBankPayments = "\xC8";
    Session.Practice.BankBranch = "Upton Road";
    Session.Practice.BankReference = "00000123";
    ASSERT_TRUE(Active());
    const std::tuple<int, std::function<QLineEdit*()>, std::function<QLineEdit*()>> cards[] = {
        {3, [this] { return Screen->Paye->PAYEbox[1]; }, [this] { return Screen->Paye->PAYEbox[5]; }},
        {4, [this] { return Screen->Pension->PensionPracticeBox[1]; },
         [this] { return Screen->Pension->PensionPracticeBox[4]; }},
        {5, [this] { return Screen->Budgets->sourcebox[1]; },
         [this] { return Screen->Budgets->sourcebox[3]; }},
        {7, [this] { return Screen->Bank->BankBox[5]; }, [this] { return Screen->Bank->BankBox[3]; }},
        {7, [this] { return Screen->Bank->BankBox[1]; }, [this] { return Screen->Bank->BankBox[4]; }}};
    for (const auto& [tab, storedOf, typedOf] : cards) {
        SCOPED_TRACE(tab);
        Card(tab);
        QLineEdit* stored = storedOf();
        EXPECT_TRUE(stored->text().startsWith(' ')) << stored->text().toStdString();
        EXPECT_TRUE(rendered::EndsAtRightEdge(stored)) << rendered::TextGapAtRight(stored);
        QLineEdit* typed = typedOf();
        typed->setFocus();
        QTest::keyClicks(typed, "Upton");
        QTest::keyClick(typed, Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), typed);
        EXPECT_EQ(typed->text().trimmed().toStdString(), "Upton");
        EXPECT_TRUE(typed->text().startsWith(' ')) << typed->text().toStdString();
        EXPECT_TRUE(rendered::EndsAtRightEdge(typed)) << rendered::TextGapAtRight(typed);
    }
}

// A card puts the focus in its first box: the first key typed there replaces the value the card put in it,
// whether the card is entered from another card (the focus moved in before the boxes were filled) or
// entered again with that box still holding the focus.
TEST_F(SetupScreen, TheFirstKeyReplacesTheValueInTheBoxACardOpensOn) {
    Session.Practice.PracticeName = "Old Surgery";
    Session.Practice.PensionPracticeReference = "OLD1";
    Session.Practice.BudgetNames[1] = "Old budget";
    ASSERT_TRUE(Active());
    const std::pair<int, std::function<QLineEdit*()>> cards[] = {
        {3, [this] { return Screen->Paye->PAYEbox[0]; }},
        {4, [this] { return Screen->Pension->PensionPracticeBox[0]; }},
        {5, [this] { return Screen->Budgets->sourcebox[0]; }}};
    for (const auto& [tab, boxOf] : cards) {
        for (const bool again : {false, true}) {
            SCOPED_TRACE(testing::Message() << "card " << tab << (again ? ", entered again" : ""));
            if (again) {
                QTest::keyClick(Screen.get(), Qt::Key_Escape);
                Reopen();
                Screen->show();
                QApplication::setActiveWindow(Screen.get());
                ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
            } else {
                Card(2); // the focus stands on the passwords card's Cancel
            }
            Card(tab);
            QLineEdit* box = boxOf();
            ASSERT_EQ(QApplication::focusWidget(), box);
            EXPECT_NE(box->text().trimmed(), "");
            QTest::keyClick(box, Qt::Key_Z);
            EXPECT_EQ(box->text().toStdString(), "z");
        }
    }
}

// The new layout's name: Enter or Down goes on to the second heading column.
TEST_F(SetupScreen, LayoutNameLeadsToTheHeadingsByEnterOrDown) {
    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    Card(10);
    Screen->SummaryDesigner->AddBtn->click();
    ASSERT_EQ(QApplication::focusWidget(), Screen->SummaryDesigner->username);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
        Screen->SummaryDesigner->username->setFocus();
        Screen->SummaryDesigner->Grid->setCurrentCell(0, 4);
        QTest::keyClick(Screen->SummaryDesigner->username, key);
        EXPECT_EQ(QApplication::focusWidget(), Screen->SummaryDesigner->Grid);
        EXPECT_EQ(Screen->SummaryDesigner->Grid->currentColumn(), 1);
    }
    EXPECT_TRUE(Screen->isEnabled()); // no OK was pressed on the way
}

// Without the mouse: Enter on a library entry places it in the chosen heading box, as a double-click does,
// and the next box is chosen for the next entry.
// A new layout's first entry chosen by keys goes into its first column, wherever the box active before Add
// stood: on the fixed name column it was refused, after a gap it was left out of the saved layout.
TEST_F(SetupScreen, ANewLayoutTakesItsFirstEntryChosenByKeysInItsFirstColumn) {
    ASSERT_TRUE(Active());
    for (const int activeBefore : {0, 5}) {
        SCOPED_TRACE(activeBefore);
        Reopen();
        Card(0);
        Card(10);
        auto* d = Screen->SummaryDesigner;
        d->Grid->setCurrentCell(0, activeBefore);
        d->AddBtn->click();
        QTest::keyClicks(d->username, activeBefore == 0 ? "Fresh" : "After another");
        ASSERT_GE(d->LibraryList->count(), 3);
        const int entry = d->LibraryList->item(2)->data(Qt::UserRole).toInt();
        d->LibraryList->setFocus();
        d->LibraryList->setCurrentRow(2);
        QTest::keyClick(d->LibraryList, Qt::Key_Return);
        EXPECT_NE(Prompter.History().back().Title, "Error");
        d->OK9->click();
        EXPECT_TRUE(Left());
        const auto layouts = setup::ReadSummaryLayouts(Session.Data);
        const auto saved = std::find_if(layouts.begin(), layouts.end(), [&](const setup::SummaryLayout& l) {
            return l.InUse && store::Trim(l.LayoutName) == (activeBefore == 0 ? "Fresh" : "After another");
        });
        ASSERT_NE(saved, layouts.end());
        EXPECT_EQ(saved->ColumnCount, 1);
        EXPECT_EQ(saved->Columns[1], entry);
    }
}

TEST_F(SetupScreen, EnterOnALibraryEntryPlacesItInTheChosenBox) {
    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    Card(10);
    auto* d = Screen->SummaryDesigner;
    d->AddBtn->click();
    QTest::keyClicks(d->username, "Keys only");
    QTest::keyClick(d->username, Qt::Key_Return);
    ASSERT_EQ(d->Grid->currentColumn(), 1);
    ASSERT_GE(d->LibraryList->count(), 5);
    EXPECT_EQ(d->Box6->text(), "No entry");

    const int first = d->LibraryList->item(2)->data(Qt::UserRole).toInt();
    const int second = d->LibraryList->item(4)->data(Qt::UserRole).toInt();
    for (const int row : {2, 4}) {
        d->LibraryList->setFocus();
        d->LibraryList->setCurrentRow(row);
        QTest::keyClick(d->LibraryList, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->Grid);
    }
    EXPECT_EQ(d->Grid->currentColumn(), 3);
    for (const auto& [column, entry] : {std::pair{1, first}, std::pair{2, second}}) {
        d->Grid->setCurrentCell(0, column);
        EXPECT_TRUE(d->Box6->text().startsWith(QString("(%1) ").arg(entry))) << d->Box6->text().toStdString();
    }

    // The first box stays the employee's name, as when an entry is double-clicked onto it.
    d->Grid->setCurrentCell(0, 0);
    d->LibraryList->setFocus();
    QTest::keyClick(d->LibraryList, Qt::Key_Return);
    EXPECT_EQ(Prompter.History().back().Text,
              "You cannot change the first column, it will always contain the employee's name.");
}

// The definition box speaks of the heading column as it now stands: coming back to the card clears the
// layout, so the box no longer describes the entry the column held before.
TEST_F(SetupScreen, TheDefinitionBoxFollowsTheClearedHeadingRow) {
    ASSERT_TRUE(Active());
    Card(10);
    auto* d = Screen->SummaryDesigner;
    d->AddBtn->click();
    QTest::keyClicks(d->username, "Wages");
    QTest::keyClick(d->username, Qt::Key_Return);
    d->LibraryList->setFocus();
    d->LibraryList->setCurrentRow(0);
    QTest::keyClick(d->LibraryList, Qt::Key_Return);
    d->Grid->setCurrentCell(0, 1);
    ASSERT_TRUE(d->Box6->text().startsWith("(1) ")) << d->Box6->text().toStdString();
    Card(0);
    Card(10);
    ASSERT_EQ(d->Grid->currentColumn(), 1);
    EXPECT_TRUE(d->Grid->item(0, 1)->text().isEmpty());
    EXPECT_EQ(d->Box6->text(), "No entry");
}

// A click on a tick box's or option's line beside its caption ticks or chooses it, as a click on its square
// does: taking only the focus there, it left the box it enables disabled, and the name typed next went to
// the tick box, the letters lost and a blank ticking it, so only the text after the blank reached the box.
TEST_F(SetupScreen, AClickBesideATicksCaptionTicksItAndTheTypingReachesTheBoxItEnables) {
    ASSERT_TRUE(Active());
    struct Case {
        int Tab;
        std::function<QAbstractButton*()> Tick;
        std::function<QLineEdit*()> Box;
    };
    const Case cases[] = {
        {7, [this] { return Screen->Bank->BankCheck; }, [this] { return Screen->Bank->BankBox[0]; }},
        {16, [this] { return Screen->Appearance->cloud[4]; },
         [this] { return Screen->Appearance->PictureFileBox; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tab);
        Card(c.Tab);
        QAbstractButton* tick = c.Tick();
        ASSERT_FALSE(tick->isChecked());
        const QPoint beside(tick->width() - 4, tick->height() / 2);
        ASSERT_GT(beside.x(), tick->sizeHint().width()) << "the line is no wider than its caption";
        QTest::mouseClick(tick, Qt::LeftButton, Qt::NoModifier, beside);
        EXPECT_TRUE(tick->isChecked());
        for (const char key : std::string("Big Bank"))
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(c.Box()->text().trimmed(), "Big Bank");
        Card(0);
    }
}

// Near the start of the heading row the grid goes back to its first column: after the clerk has scrolled to
// the far right, a heading deleted or an entry placed there brings the employee's name column into view
// again. Further along, the active column stays in view.
TEST_F(SetupScreen, TheHeadingGridGoesBackToTheNameColumnNearTheStartOfTheRow) {
    ASSERT_TRUE(Active());
    struct Case {
        const char* Action;
        int Placed;       // layout columns filled first
        int ActiveBefore; // the grid's column the clerk stands on, after scrolling to the far right
        bool ByDelete;    // Delete there, else Enter on a library entry
        int ActiveAfter;
        bool NameInView;
    };
    const Case cases[] = {
        {"deleting the last heading", 8, 8, true, 7, true},
        {"deleting an earlier heading", 8, 3, true, 3, true},
        {"placing the next entry", 4, 5, false, 6, true},
        {"deleting the last of twelve", 12, 12, true, 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action);
        Screen->Opening();
        Card(0);
        Card(10);
        auto* d = Screen->SummaryDesigner;
        auto* grid = d->Grid;
        d->AddBtn->click();
        for (int column = 1; column <= c.Placed; ++column)
            d->PlaceLibraryEntry(column + 1, column, false);
        const auto inView = [grid](int column) {
            const QRect cell = grid->visualRect(grid->model()->index(0, column));
            return grid->viewport()->rect().contains(cell);
        };
        grid->setCurrentCell(0, 16);
        grid->setCurrentCell(0, c.ActiveBefore);
        ASSERT_FALSE(inView(0)) << "the grid did not scroll";
        if (c.ByDelete) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Delete);
        } else {
            d->LibraryList->setFocus();
            d->LibraryList->setCurrentRow(0);
            QTest::keyClick(d->LibraryList, Qt::Key_Return);
        }
        QApplication::processEvents();
        EXPECT_EQ(grid->currentColumn(), c.ActiveAfter);
        EXPECT_TRUE(inView(c.ActiveAfter));
        if (c.NameInView) {
            EXPECT_TRUE(inView(0));
        }
    }
}

// The chooser of Change and Delete stands where the name box stood, from the same left edge and as wide.
TEST_F(SetupScreen, TheLayoutChooserTakesTheNameBoxsPlace) {
    setup::SummaryLayout wages;
    wages.InUse = true;
    wages.LayoutName = "Wages";
    wages.ColumnCount = 1;
    wages.Columns[1] = 1;
    std::array<store::ReimbursementRecord, setup::MaxSummaryLayouts> records;
    for (size_t i = 0; i < records.size(); ++i)
        records[i] = setup::EncodeSummaryLayout(i == 0 ? wages : setup::SummaryLayout{});
    Session.Data.WriteReimbursementRecords(records);
    Card(10);
    auto* d = Screen->SummaryDesigner;
    QApplication::processEvents();
    const QRect box = d->username->geometry();
    ASSERT_GT(box.width(), 100);
    for (auto* button : {d->ChangeBtn, d->DeleteBtn}) {
        SCOPED_TRACE(button->objectName().toStdString());
        button->click();
        d->Combo->hidePopup();
        QApplication::processEvents();
        ASSERT_TRUE(d->Combo->isVisible());
        EXPECT_NEAR(d->Combo->geometry().left(), box.left(), 1);
        EXPECT_NEAR(d->Combo->geometry().width(), box.width(), 1);
        Card(0);
        Card(10);
    }
}

// A design is deleted only when picked from the open list: an arrow stepping through the closed list (the
// clerk closed it with Escape) deletes nothing, and the focus stays on the list.
TEST_F(SetupScreen, AStepThroughTheClosedLayoutListDeletesNothing) {
    std::array<store::ReimbursementRecord, setup::MaxSummaryLayouts> records;
    for (size_t i = 0; i < records.size(); ++i) {
        setup::SummaryLayout layout;
        layout.InUse = i < 2;
        layout.LayoutName = i == 0 ? "Wages" : i == 1 ? "Budgets" : "";
        layout.ColumnCount = layout.InUse ? 1 : 0;
        layout.Columns[1] = layout.InUse ? 1 : 0;
        records[i] = setup::EncodeSummaryLayout(layout);
    }
    Session.Data.WriteReimbursementRecords(records);
    ASSERT_TRUE(Active());
    Card(10);
    auto* d = Screen->SummaryDesigner;
    d->DeleteBtn->click();
    d->Combo->hidePopup();
    ASSERT_EQ(QApplication::focusWidget(), d->Combo);
    const auto inUse = [this] {
        std::vector<std::string> names;
        for (const auto& l : setup::ReadSummaryLayouts(Session.Data))
            if (l.InUse) names.push_back(store::Trim(l.LayoutName));
        return names;
    };
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End}) {
        QTest::keyClick(d->Combo, key);
        EXPECT_EQ(inUse(), (std::vector<std::string>{"Wages", "Budgets"}));
        EXPECT_TRUE(d->Combo->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d->Combo);
    }
    // Picked from the open list, the design shown is deleted at once.
    QTest::keyClick(d->Combo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(d->Combo->view()->isVisible());
    QTest::keyClick(d->Combo->view(), Qt::Key_Return);
    EXPECT_EQ(inUse(), std::vector<std::string>{"Wages"});
    EXPECT_FALSE(d->Combo->isVisible());
}

// Each card opens with the focus where its own rules put it: the passwords card on its Cancel (nothing is
// changed by a stray Enter there), the others in their first box or on the control their rules name.
TEST_F(SetupScreen, EachCardOpensWithTheFocusItsRulesGive) {
    struct Opening {
        int Tab;
        std::function<QWidget*()> Focus;
        std::optional<platform::Answer> Asked = std::nullopt; // the answer to the card's question
    };
    const Opening cards[] = {
        {2, [this] { return Screen->Passwords->Cancel2; }},
        {3, [this] { return Screen->Paye->PAYEbox[0]; }},
        {4, [this] { return Screen->Pension->PensionPracticeBox[0]; }},
        {5, [this] { return Screen->Budgets->sourcebox[0]; }},
        {7, [this] { return Screen->Bank->OK5; }}, // direct banking off
        {10, [this] { return Screen->SummaryDesigner->AddBtn; }},
        {12, [this] { return Screen->TaxCodes->CodeBox[0]; }},
        {15, [this] { return Screen->findChild<QWidget*>("Cancel12"); }, platform::Answer::Yes},
    };
    for (const Opening& card : cards) {
        SCOPED_TRACE(card.Tab);
        Screen->Opening();
        Screen->show();
        ASSERT_TRUE(Active());
        if (card.Asked) Prompter.QueueAnswer(*card.Asked);
        Card(card.Tab);
        ASSERT_EQ(Screen->CurrentTab(), card.Tab);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, card.Focus()) << (focus ? focus->objectName().toStdString() : "nothing");
    }
}
