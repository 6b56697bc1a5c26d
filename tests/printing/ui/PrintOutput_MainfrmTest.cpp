#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "LockedFolder.h"
#include "PdfText.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "common/NumberText.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "payrun/NetPay.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunSetup.h"
#include "platform/qt/QtPrintCanvas.h"
#include "printing/Payslips.h"
#include "printing/ui/BankCard.h"
#include "printing/ui/P45P46Card.h"
#include "printing/ui/PrintCard.h"
#include "printing/ui/PrintOutput_Mainfrm.h"
#include "store/ShippedDataSet.h"

using printing::ui::PrintOutput_Mainfrm;

namespace {

store::EmployeeRecord CardEmployee(int e, int type) {
    store::EmployeeRecord r;
    store::ClearEmployeeRecord(r);
    store::SetInUse(r.InUse, true);
    r.EmployeeType = static_cast<std::int16_t>(type);
    r.Surname.Set("Worker" + std::to_string(e));
    r.Forename.Set("Pat");
    r.Sex = 2;
    r.DateOfBirth.Set("01/01/1970");
    r.NICategory = 1;
    r.TaxCode.Set("522L");
    r.StudentLoan = static_cast<std::int16_t>(e == 2);
    r.WorkPattern = {0, 1, 1, 1, 1, 1, 0, 0};
    auto& post = r.Posts[0];
    store::SetInUse(post.InUse, true);
    post.Title.Set("Post");
    post.BudgetHead = 1;
    post.MonthlySalary = 1500.0f + 250.0f * static_cast<float>(e);
    post.HoursPerWeek = 37.5f;
    post.RatePerHour = 9.5f;
    post.BudgetSalaryPercent = post.BudgetEmployerNICPercent = post.BudgetEmployerPensionPercent = 100;
    if (type == 1) {
        r.PensionScheme = 1;
        r.NHSContributionRate = 6;
        r.WholeTimeHours = 37.5f;
    }
    if (type == 4) {
        r.RegistrarCarAllowance = 120;
        r.RegistrarMonthlySuperannuation = 180;
    }
    return r;
}

struct PrintMenuFixture : ::testing::Test {
    TempFolder Folder;
    store::Session Session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter Prompter;
    int MenuCalls = 0;
    int CanvasRequests = 0;
    int PrinterSetups = 0;
    std::filesystem::path Pdf = Folder / "payslips.pdf";
    std::unique_ptr<PrintOutput_Mainfrm> Screen;

    PrintMenuFixture() {
        TestApp();
        CopyShippedDataSet(Folder.Path, "test");
        Session.Tax = store::ReadTaxParameters(OpenDataSet(Folder.Path));
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
        Session.Practice.PracticeName = "Riverside Surgery";
        for (int e = 1; e <= 3; ++e) {
            auto r = CardEmployee(e, e == 3 ? 4 : 1);
            Session.Data.WriteEmployeeRecord(e, r);
        }
    }
    void Payrun(int month) {
        payrun::PayrunState state;
        ASSERT_FALSE(payrun::BuildPayrun(Session, state, payrun::PayrunChoice{month - 1, false, 0}, false));
        const auto result = payrun::CommitPayrun(Session, state, "30/04/2007", Prompter);
        ASSERT_TRUE(result.Committed);
    }
    void Open() {
        printing::ui::PrintMenuContext context{
            Session,
            Prompter,
            [this] { ++MenuCalls; },
            [this](QWidget*, bool toPdf) -> std::unique_ptr<platform::PrintCanvas> {
                ++CanvasRequests;
                EXPECT_TRUE(toPdf);
                return std::make_unique<platform::PdfCanvas>(platform::ChosenFileWriter(Pdf));
            },
            {},
            [this](QWidget*) { ++PrinterSetups; },
            nullptr};
        Screen = std::make_unique<PrintOutput_Mainfrm>(context);
        Screen->Opening();
        Screen->show();
    }
};

// At the opening size every card's label shows whole, five to a row, each as its card is available; a
// label chooses its card, and the chosen card's label shows pressed.
TEST_F(PrintMenuFixture, EveryCardLabelShowsAtTheOpeningSize) {
    Open();
    Settle();
    for (int card = 0; card < 15; ++card) {
        SCOPED_TRACE(card);
        const QToolButton* label = Screen->CardLabel[static_cast<size_t>(card)];
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), Screen->tab1->tabText(card));
        EXPECT_EQ(label->isEnabled(), Screen->tab1->isTabEnabled(card));
        EXPECT_TRUE(label->isVisible());
        EXPECT_GE(label->width(), label->sizeHint().width());
        const QRect inWindow(label->mapTo(Screen.get(), QPoint(0, 0)), label->size());
        EXPECT_TRUE(Screen->rect().contains(inWindow));
        const QToolButton* rowStart = Screen->CardLabel[static_cast<size_t>(card / 5 * 5)];
        EXPECT_EQ(label->y(), rowStart->y());
    }
    EXPECT_LT(Screen->CardLabel[0]->y(), Screen->CardLabel[5]->y());
    EXPECT_LT(Screen->CardLabel[5]->y(), Screen->CardLabel[10]->y());
    EXPECT_TRUE(Screen->CardLabel[0]->isChecked());
    Screen->CardLabel[PrintOutput_Mainfrm::BankCardIndex]->click();
    EXPECT_EQ(Screen->tab1->currentIndex(), PrintOutput_Mainfrm::BankCardIndex);
    EXPECT_TRUE(Screen->CardLabel[PrintOutput_Mainfrm::BankCardIndex]->isChecked());
    EXPECT_FALSE(Screen->CardLabel[0]->isChecked());
    // The widths of labels 4, 9 and 13 follow the row of the card chosen (at least as the text needs).
    const auto atLeast = [](const QToolButton* label, int twips) {
        return label->minimumWidth() >= common::ui::TwipsToPixelsX(twips, label) &&
               label->minimumWidth() >= label->sizeHint().width();
    };
    EXPECT_TRUE(atLeast(Screen->CardLabel[9], 2685));
    Screen->tab1->setCurrentIndex(1);
    EXPECT_TRUE(Screen->CardLabel[1]->isChecked());
    EXPECT_TRUE(atLeast(Screen->CardLabel[4], 1260));
    EXPECT_TRUE(atLeast(Screen->CardLabel[13], 1595));
    // The three labels stand at their row's width (or their text's, where that is wider), however wide the
    // screen: the other labels of the row take the rest.
    struct Row {
        int Card;
        int Widths[3];
    };
    const int labels[3] = {4, 9, 13};
    for (const Row row :
         {Row{0, {1260, 2610, 1595}}, Row{5, {1200, 2685, 1595}}, Row{10, {1200, 2540, 1760}}}) {
        SCOPED_TRACE(row.Card);
        Screen->tab1->setCurrentIndex(row.Card);
        Settle();
        for (int i = 0; i < 3; ++i) {
            const QToolButton* label = Screen->CardLabel[static_cast<size_t>(labels[i])];
            EXPECT_EQ(label->width(),
                      std::max(common::ui::TwipsToPixelsX(row.Widths[i], label), label->sizeHint().width()))
                << labels[i];
        }
    }
}

// Every card's OK carries the green tick and no caption, and is still named "OK" to screen readers (the
// cards this library makes; the others join the menu from their own libraries).
TEST_F(PrintMenuFixture, EveryCardsOKIsAPicture) {
    Open();
    Settle();
    int found = 0;
    for (int card = 1; card < 15; ++card) {
        SCOPED_TRACE(card);
        QWidget* page = Screen->tab1->widget(card);
        ASSERT_TRUE(page);
        QPushButton* ok = nullptr;
        for (QPushButton* b : page->findChildren<QPushButton*>())
            if (b->objectName().startsWith("OK") && b->window() == Screen.get()) ok = b;
        if (!ok) continue;
        ++found;
        EXPECT_TRUE(ok->text().isEmpty()) << ok->text().toStdString();
        EXPECT_FALSE(ok->icon().isNull());
        EXPECT_EQ(ok->accessibleName(), "OK");
    }
    EXPECT_GE(found, 3); // at least payslips, P45s and P46s and one card with the shared foot
}

// The screen is centred on the size it has before it shows: on the first opening that must already be the
// size it shows at, or it grows from the centred corner and stands off centre.
TEST_F(PrintMenuFixture, ShowsAtTheSizeItHasBeforeShowing) {
    printing::ui::PrintMenuContext context{Session, Prompter, {}, {}, {}, {}, nullptr};
    PrintOutput_Mainfrm screen(context);
    const QSize before = screen.size();
    screen.Opening();
    screen.show();
    Settle();
    EXPECT_EQ(screen.size(), before);
}

TEST_F(PrintMenuFixture, OpensOnTheInstructionsWithLaterCardsDisabled) {
    Open();
    EXPECT_EQ(Screen->windowTitle(), "Options for Printed Output");
    EXPECT_EQ(Screen->tab1->count(), 15);
    EXPECT_EQ(Screen->tab1->currentIndex(), 0);
    EXPECT_TRUE(Screen->tab1->isTabEnabled(1));
    EXPECT_TRUE(Screen->tab1->isTabEnabled(PrintOutput_Mainfrm::BankCardIndex));
    EXPECT_TRUE(Screen->tab1->isTabEnabled(PrintOutput_Mainfrm::P45CardIndex));
    for (int card = 2; card < 15; ++card) {
        if (card == PrintOutput_Mainfrm::BankCardIndex || card == PrintOutput_Mainfrm::P45CardIndex) continue;
        EXPECT_FALSE(Screen->tab1->isTabEnabled(card)) << card;
        EXPECT_FALSE(Screen->tab1->tabToolTip(card).isEmpty());
    }
    EXPECT_EQ(Screen->tab1->tabText(14), "Attachments ");
    SaveScreenshot(Screen.get(), "PrintOutput_Mainfrm");

    Screen->tab1->setCurrentIndex(1);
    EXPECT_EQ(Screen->PayslipDesignLabel->text(), "(2 payslips printed to an A4 sheet)");
    EXPECT_TRUE(Screen->Optionsingle[0]->isChecked());
    EXPECT_FALSE(Screen->NameFrame->isEnabled());
    EXPECT_EQ(Screen->Combo1->currentIndex(), 0); // no payrun yet: April
    SaveScreenshot(Screen.get(), "PrintOutput_Mainfrm_Payslips");
    // Printer Setup chooses the printer only: nothing is printed.
    Screen->Setup1->click();
    EXPECT_EQ(PrinterSetups, 1);
    EXPECT_EQ(CanvasRequests, 0);

    // Escape leaves the screen as Cancel does: loaded, disabled and hidden, on card 0 for next time.
    QTest::keyClick(Screen.get(), Qt::Key_Escape);
    EXPECT_EQ(MenuCalls, 1);
    EXPECT_FALSE(Screen->isEnabled());
    EXPECT_FALSE(Screen->isVisible());
    EXPECT_EQ(Screen->tab1->currentIndex(), 0);
    Screen->setEnabled(true);
    Screen->tab1->setCurrentIndex(1);
    Screen->Cancel1->click();
    EXPECT_EQ(MenuCalls, 2);
    EXPECT_FALSE(Screen->isEnabled());
    EXPECT_EQ(Screen->tab1->currentIndex(), 0);
}

// A card registered by another subsystem takes its place, is told when chosen, and F2, Enter from one of
// its boxes and its Cancel act; Enter on a focused button presses only that button.
TEST_F(PrintMenuFixture, RegisteredCardJoinsTheMenu) {
    struct CountingCard : printing::ui::PrintCard {
        explicit CountingCard(QWidget* parent)
            : PrintCard(parent), Ok(new QPushButton("OK", this)), Cancel(new QPushButton("Cancel", this)),
              Month(new QComboBox(this)), Other(new QPushButton("Printer Setup", this)) {
            auto* l = new QVBoxLayout(this);
            for (QWidget* w : std::initializer_list<QWidget*>{Month, Other, Ok, Cancel})
                l->addWidget(w);
            connect(Ok, &QPushButton::clicked, this, [this] { ++Oks; });
        }
        void Entering(int lastPayrunMonth) override { Entered.push_back(lastPayrunMonth); }
        QPushButton* OkButton() const override { return Ok; }
        QPushButton* CancelButton() const override { return Cancel; }
        QPushButton* Ok;
        QPushButton* Cancel;
        QComboBox* Month;
        QPushButton* Other;
        std::vector<int> Entered;
        int Oks = 0;
    };
    constexpr int card = 13;
    printing::ui::RegisterPrintCard(card, [](const printing::ui::PrintMenuContext&, QWidget* parent) {
        return new CountingCard(parent);
    });
    Payrun(1);
    Payrun(2);
    Open();
    printing::ui::UnregisterPrintCard(card);
    auto* registered = dynamic_cast<CountingCard*>(Screen->tab1->widget(card));
    ASSERT_NE(registered, nullptr);
    EXPECT_TRUE(Screen->tab1->isTabEnabled(card));
    EXPECT_EQ(Screen->tab1->tabText(card), "Student Loans");
    Screen->tab1->setCurrentIndex(card);
    EXPECT_EQ(registered->Entered, std::vector<int>{2});
    QTest::keyClick(Screen.get(), Qt::Key_F2);
    EXPECT_EQ(registered->Oks, 1);
    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    registered->Month->setFocus();
    QTest::keyClick(registered->Month, Qt::Key_Return);
    EXPECT_EQ(registered->Oks, 2);
    registered->Other->setFocus();
    QTest::keyClick(registered->Other, Qt::Key_Return);
    EXPECT_EQ(registered->Oks, 2);
    registered->Cancel->click();
    EXPECT_EQ(MenuCalls, 1);
    EXPECT_EQ(Screen->tab1->currentIndex(), 0);
}

// Enter on a card's Cancel presses that button alone, once: the menu comes back and no card label or other
// control of the screen is pressed with it.
TEST_F(PrintMenuFixture, EnterOnACardsCancelPressesItAlone) {
    Open();
    int walked = 0;
    for (int card = 0; card < Screen->tab1->count(); ++card) {
        if (!Screen->tab1->isTabEnabled(card)) continue;
        SCOPED_TRACE(card);
        Open(); // as the menu's button opens it again
        QApplication::setActiveWindow(Screen.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
        Screen->tab1->setCurrentIndex(card);
        QPushButton* cancel = nullptr;
        for (auto* b : Screen->tab1->widget(card)->findChildren<QPushButton*>())
            if (b->text() == "Cancel" && b->isVisible()) cancel = b;
        ASSERT_TRUE(cancel);
        ++walked;
        cancel->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == cancel; }));
        std::map<const QAbstractButton*, int> presses;
        std::vector<QMetaObject::Connection> counting;
        for (const QAbstractButton* b : Screen->findChildren<QAbstractButton*>())
            counting.push_back(
                QObject::connect(b, &QAbstractButton::clicked, [&presses, b] { ++presses[b]; }));
        const int menuCalls = MenuCalls;
        QTest::keyClick(cancel, Qt::Key_Return);
        for (const auto& c : counting)
            QObject::disconnect(c);
        EXPECT_EQ(presses, (std::map<const QAbstractButton*, int>{{cancel, 1}}));
        EXPECT_EQ(MenuCalls, menuCalls + 1);
        EXPECT_EQ(Screen->tab1->currentIndex(), 0);
        EXPECT_TRUE(Screen->CardLabel[0]->isChecked());
    }
    EXPECT_GE(walked, 3); // the instructions, the bank card and the P45/P46 card at least
}

// Each card's Help button, the menu's own and a registered card's whatever its caption, opens the card's
// topic.
TEST_F(PrintMenuFixture, EachCardsHelpOpensItsTopic) {
    struct HelpedCard : printing::ui::PrintCard {
        explicit HelpedCard(QWidget* parent)
            : PrintCard(parent), Cancel(new QPushButton("Cancel", this)),
              Help(new QPushButton("&Help", this)) {}
        QPushButton* CancelButton() const override { return Cancel; }
        QPushButton* HelpButton() const override { return Help; }
        QPushButton* Cancel;
        QPushButton* Help;
    };
    constexpr int registeredCard = 13;
    printing::ui::RegisterPrintCard(registeredCard, [](const printing::ui::PrintMenuContext&,
                                                       QWidget* parent) { return new HelpedCard(parent); });
    QStringList opened;
    std::vector<QWidget*> from;
    common::ui::SetHelpOpener(
        [&](const QString& topic, QWidget* asked) {
            opened << topic;
            from.push_back(asked);
        },
        [](const QString&) { return true; });
    Open();
    printing::ui::UnregisterPrintCard(registeredCard);
    auto* registered = dynamic_cast<HelpedCard*>(Screen->tab1->widget(registeredCard));
    ASSERT_NE(registered, nullptr);
    const std::pair<QPushButton*, const char*> cases[] = {{Screen->Help0, "8050"},
                                                          {Screen->Help1, "8100"},
                                                          {Screen->BankCard6->Help6, "8600"},
                                                          {Screen->P45Card4->Help11, "1110"},
                                                          {registered->Help, "8512"}};
    for (const auto& [button, topic] : cases) {
        SCOPED_TRACE(topic);
        opened.clear();
        from.clear();
        button->click();
        EXPECT_EQ(opened, QStringList{topic});
        EXPECT_EQ(from, std::vector<QWidget*>{Screen.get()});
    }
    common::ui::SetHelpOpener({}, {});
}

// Ctrl+Tab moves between the enabled cards without the mouse, also from the month's drop-down list.
TEST_F(PrintMenuFixture, CtrlTabWalksTheEnabledCards) {
    Open();
    Screen->activateWindow();
    Screen->tab1->setCurrentIndex(1);
    Screen->Combo1->setFocus();
    Settle();
    QTest::keyClick(Screen->Combo1, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Screen->tab1->currentIndex(), PrintOutput_Mainfrm::P45CardIndex); // the next enabled card
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Screen->tab1->currentIndex(), 1);
}

// Reached by Ctrl+Tab, the bank card puts the focus on the kind of output it has chosen, and Tab comes
// back to that option: Space there must not switch to giro slips.
TEST_F(PrintMenuFixture, BankCardFocusStandsOnTheChosenOutput) {
    Open();
    Screen->activateWindow();
    Settle();
    auto* bank = Screen->BankCard6;
    for (int i = 0; i < 8 && Screen->tab1->currentIndex() != PrintOutput_Mainfrm::BankCardIndex; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(Screen->tab1->currentIndex(), PrintOutput_Mainfrm::BankCardIndex);
    ASSERT_TRUE(bank->TypeofBankOutputOption[1]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), bank->TypeofBankOutputOption[1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), bank->TypeofBankOutputOption[1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(bank->TypeofBankOutputOption[1]->isChecked());
    // The cards' labels are for the mouse (Ctrl+Tab moves between cards): Tab never stops on one.
    for (const QToolButton* label : Screen->CardLabel)
        EXPECT_FALSE(label->focusPolicy() & Qt::TabFocus) << label->text().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(bank->isAncestorOf(QApplication::focusWidget()));
    // Chosen by the arrow, "Set a maximum per sheet" sends the focus to its box, as Space does.
    bank->MaxOption[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bank->MaxOption[0], Qt::Key_Right);
    Settle();
    EXPECT_TRUE(bank->MaxOption[1]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), bank->Maxbox);
    SaveScreenshot(Screen.get(), "BankCardFocus");
}

TEST_F(PrintMenuFixture, MarkersToggleAndClearOnOpening) {
    Open();
    // The markers are labels of the P45/P46 card: showing them neither leaves the card nor grows the screen.
    Screen->tab1->setCurrentIndex(PrintOutput_Mainfrm::P45CardIndex);
    Settle();
    const QSize before = Screen->size();
    EXPECT_TRUE(Screen->P45Card4->isAncestorOf(Screen->DeceasedLabel));
    EXPECT_TRUE(Screen->P45Card4->isAncestorOf(Screen->DirectorLabel));
    QTest::keyClick(Screen.get(), Qt::Key_F7, Qt::AltModifier);
    EXPECT_EQ(Screen->P45DeceasedIndicator, -1);
    EXPECT_FALSE(Screen->DeceasedLabel->isHidden());
    QTest::keyClick(Screen.get(), Qt::Key_F8, Qt::AltModifier);
    EXPECT_EQ(Screen->P46DirectorIndicator, -1);
    Settle();
    EXPECT_TRUE(Screen->DeceasedLabel->isVisible());
    EXPECT_TRUE(Screen->DirectorLabel->isVisible());
    EXPECT_EQ(Screen->size(), before);
    Screen->Opening();
    EXPECT_EQ(Screen->P45DeceasedIndicator, 0);
    EXPECT_EQ(Screen->P46DirectorIndicator, 0);
    EXPECT_TRUE(Screen->DirectorLabel->isHidden());
}

TEST_F(PrintMenuFixture, SelectionErrors) {
    Open();
    Screen->tab1->setCurrentIndex(1);
    // The single-employee list is white while offered and in the form's colour while not.
    const auto listColour = [this] { return Screen->Combo2->palette().color(QPalette::Button); };
    EXPECT_EQ(listColour(), QColor(192, 192, 192));
    Screen->Optionsingle[1]->click();
    ASSERT_EQ(Screen->Combo2->count(), 3);
    EXPECT_EQ(listColour(), QColor(Qt::white));
    Screen->Optionsingle[2]->click();
    EXPECT_EQ(listColour(), QColor(192, 192, 192));
    Screen->Optionsingle[1]->click();
    Screen->OK1->click();
    ASSERT_FALSE(Prompter.History().empty());
    EXPECT_EQ(Prompter.History().back().Title, "Selection Error");
    EXPECT_EQ(Prompter.History().back().Text, "You have not selected an employee.");
    Screen->Combo2->setCurrentIndex(0);
    Screen->OK1->click();
    EXPECT_EQ(Prompter.History().back().Title, "No payslip to print");
    EXPECT_EQ(Prompter.History().back().Text, "There was no payslip produced for Pat Worker1 in April.");
    EXPECT_EQ(CanvasRequests, 0);
    EXPECT_TRUE(Screen->isEnabled());
}

// With a single employee chosen, Tab from the options goes on to the employee list, and Shift+Tab back.
TEST_F(PrintMenuFixture, TabReachesTheSingleEmployeeList) {
    Open();
    Screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    Screen->tab1->setCurrentIndex(1);
    Screen->Optionsingle[1]->click();
    Screen->Optionsingle[1]->setFocus();
    const auto edge = [this] {
        const QImage face = Screen->Combo2->grab().toImage();
        return face.pixelColor(face.width() / 2, 0);
    };
    const QColor unfocused = edge();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Screen->Combo2);
    // The list shows that it has the focus: its edge changes colour.
    EXPECT_NE(edge(), unfocused);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Screen->DesignPayslips);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Screen->Combo2);
}

// After a payrun, the month's payslips printed to PDF carry each employee's pay, deductions and net pay
// as the monthly records hold them.
TEST_F(PrintMenuFixture, PayrunPayslipsPrintToPdf) {
    Payrun(1);
    Open();
    Screen->tab1->setCurrentIndex(1);
    EXPECT_EQ(Screen->Combo1->currentIndex(), 0);
    Screen->ToPdfCheck->setChecked(true);
    QTest::keyClick(Screen.get(), Qt::Key_F2);
    EXPECT_EQ(CanvasRequests, 1);
    ASSERT_TRUE(std::filesystem::exists(Pdf));
    EXPECT_GT(std::filesystem::file_size(Pdf), 1000u);
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = PdfText(Pdf);
    for (int e = 1; e <= 3; ++e) {
        const auto employee = Session.Data.ReadEmployeeRecord(e);
        store::MonthSummary month;
        const auto m = Session.Data.ReadMonthlyRecord(e, 1, &month);
        ASSERT_TRUE(store::InUse(m.InUse));
        const auto f = printing::PayslipLines(employee, m, month);
        EXPECT_NE(text.find("Pat Worker" + std::to_string(e)), std::string::npos);
        EXPECT_NE(text.find(common::FormatAmountText(m.EmployeeNIC)), std::string::npos) << e;
        EXPECT_NE(text.find(common::FormatAmountText(m.TaxDeducted)), std::string::npos) << e;
        EXPECT_NE(text.find(common::FormatAmountText(m.PostSalary[0])), std::string::npos) << e;
        EXPECT_NE(text.find("\xC2\xA3 " + common::FormatAmountText(payrun::NetPay(m, month))),
                  std::string::npos)
            << e;
        EXPECT_NEAR(f.NetPay, payrun::NetPay(m, month), 0.004);
        if (m.StudentLoanDeduction > 0) {
            EXPECT_NE(text.find("Student loan deduction"), std::string::npos);
        }
    }
}

// ---- the P45/P46 card ----

TEST_F(PrintMenuFixture, P45P46CardChecksTheEmployeeAndHandsOver) {
    auto leaver = Session.Data.ReadEmployeeRecord(2);
    leaver.LeavingDate.Set("30/09/2007");
    Session.Data.WriteEmployeeRecord(2, leaver);
    Open();
    Screen->tab1->setCurrentIndex(PrintOutput_Mainfrm::P45CardIndex);
    auto* card = Screen->P45Card4;
    // The list takes the form's colour until an option is chosen, then turns white.
    const auto face = [](QWidget* list) {
        const QImage image = list->grab().toImage();
        return image.pixelColor(4, image.height() / 2); // left of the text, clear of the frame
    };
    EXPECT_EQ(face(card->ChooseEmployeeCombo), QColor(192, 192, 192)); // no screen known: the standard grey
    EXPECT_FALSE(card->ChooseEmployeeCombo->isEnabled());
    EXPECT_FALSE(card->ChooseEmployeeLabel->isEnabled());
    EXPECT_EQ(card->ChooseEmployeeLabel->text(), "Choose employee:-");
    // The status check is the e-filing screens'; without them its button stays disabled.
    EXPECT_FALSE(card->CheckStatus->isEnabled());
    int checks = 0;
    card->SetStatusCheckOpener([&checks] { ++checks; });
    ASSERT_TRUE(card->CheckStatus->isEnabled());
    card->CheckStatus->click();
    EXPECT_EQ(checks, 1);

    QTest::keyClick(Screen.get(), Qt::Key_F2); // F2 is the card's OK
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History().back().Text, "You have failed to select an option.");

    card->P45Option[0]->click();
    EXPECT_TRUE(card->ChooseEmployeeCombo->isEnabled());
    EXPECT_EQ(face(card->ChooseEmployeeCombo), QColor(Qt::white));
    EXPECT_EQ(card->ChooseEmployeeLabel->text(), "Choose employee - the employee must have a leaving date.");
    ASSERT_EQ(card->ChooseEmployeeCombo->count(), 3); // current employees and leavers alike
    EXPECT_EQ(card->ChooseEmployeeCombo->currentIndex(), -1);
    SaveScreenshot(Screen.get(), "PrintOutput_Mainfrm_P45P46");
    card->OK11->click();
    EXPECT_EQ(Prompter.History().back().Text, "You have failed to select an employee");
    EXPECT_EQ(Prompter.History().back().IconShown, platform::Icon::Warning);
    card->ChooseEmployeeCombo->setCurrentIndex(0);
    card->OK11->click();
    EXPECT_EQ(Prompter.History().back().Title, "Error - no leaving date");

    // A leaver: the P45 screen, not there yet, says so; once it joins, the card opens it.
    card->ChooseEmployeeCombo->setCurrentIndex(1);
    card->OK11->click();
    EXPECT_EQ(Prompter.History().back().Title, "Produce a P45");
    EXPECT_EQ(Session.CurrentEmployeeNumber, 2);
    EXPECT_EQ(Session.CurrentEmployee.Surname.Trimmed(), "Worker2");
    int opened = 0;
    card->SetScreenOpener(printing::P45P46Screen::PrintOutput_P45Frm, [&] { ++opened; });
    const auto shown = Prompter.History().size();
    card->OK11->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Prompter.History().size(), shown);

    // Choosing a joiners' option clears the leavers' pair and asks for the Gateway details.
    card->P46Option[0]->click();
    EXPECT_FALSE(card->P45Option[0]->isChecked());
    EXPECT_EQ(card->ChooseEmployeeLabel->text(), "Choose employee - the employee must have a start date.");
    card->ChooseEmployeeCombo->setCurrentIndex(0);
    card->OK11->click();
    EXPECT_EQ(Prompter.History().back().Title, "Password and/or User ID not present");
    EXPECT_EQ(Session.CurrentEmployeeNumber, 2); // no employee is read before the Gateway details
    EXPECT_EQ(Session.CurrentEmployee.Surname.Trimmed(), "Worker2");
    Session.Practice.GatewayUserID = "GW1";
    Session.Practice.GatewayPassword = "pw";
    card->OK11->click();
    EXPECT_EQ(Prompter.History().back().Title, "No employee address.");

    // Showing the card again clears the choices.
    Screen->tab1->setCurrentIndex(0);
    Screen->tab1->setCurrentIndex(PrintOutput_Mainfrm::P45CardIndex);
    EXPECT_FALSE(card->P46Option[0]->isChecked());
    EXPECT_EQ(card->ChooseEmployeeCombo->count(), 0);
    card->Cancel11->click();
    EXPECT_EQ(Screen->tab1->currentIndex(), 0);
}

} // namespace
