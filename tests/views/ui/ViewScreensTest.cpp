#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>

#include "../../app/ui/ScreenChecks.h"
#include "LockedFolder.h"
#include "ReadFailure.h"
#include "common/NumberText.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "payrun/NetPay.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunFixture.h"
#include "payrun/PayrunSetup.h"
#include "platform/qt/QtPrintCanvas.h"
#include "views/ui/ViewContext.h"
#include "views/ui/ViewOutput_Budgetfrm.h"
#include "views/ui/ViewOutput_MainFrm.h"
#include "views/ui/ViewOutput_P11frm.h"
#include "views/ui/ViewOutput_P32frm.h"
#include "views/ui/ViewOutput_Payslipfrm.h"
#include "views/ui/ViewOutput_SummaryFrm.h"

using views::ui::ViewOutput_MainFrm;

namespace {

struct ViewScreens : ::testing::Test {
    payrun_test::SmallPractice Practice;
    platform::ScriptedPrompter Prompter;
    int MenuCalls = 0;
    QString PdfFile;
    QPointer<ViewOutput_MainFrm> Screen;

    void SetUp() override {
        TestApp();
        Practice.Session.Practice.PracticeName = "Riverside Surgery";
        PdfFile = QString::fromStdString((Practice.Folder.Path / "summary.pdf").string());
    }
    void TearDown() override { delete Screen; }
    void PayAprilAndMay() {
        for (int month = 0; month < 2; ++month) {
            payrun::PayrunState state;
            ASSERT_FALSE(
                payrun::BuildPayrun(Practice.Session, state, payrun::PayrunChoice{month, false, 0}, true));
            ASSERT_TRUE(payrun::CommitPayrun(Practice.Session, state, "30/04/2007", Prompter).Committed);
        }
    }
    ViewOutput_MainFrm* Open() {
        views::ui::ViewContext context{Practice.Session,
                                       Prompter,
                                       [this] { ++MenuCalls; },
                                       [this](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                                           return std::make_unique<platform::PdfCanvas>(
                                               PdfFile, platform::WriteChosenFile);
                                       },
                                       {}};
        Screen = new ViewOutput_MainFrm(context);
        Screen->Opening();
        Screen->show();
        return Screen;
    }
    // The text of the printed PDF; empty when none was written (or pdftotext is missing: then "?" so that
    // only the file's existence is checked).
    std::string PdfText() {
        if (!QFile::exists(PdfFile)) return {};
        if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) return "?";
        const auto text = Practice.Folder.Path / "printed.txt";
        if (std::system(
                ("pdftotext -layout '" + PdfFile.toStdString() + "' '" + text.string() + "'").c_str()) != 0)
            return {};
        return Practice.Folder.Read("printed.txt");
    }
    template <class View> View* Shown() { return qobject_cast<View*>(Screen->OpenView.data()); }
    // The view screen opened on `card`, and the view that card opened; null when none did.
    template <class View> View* OpenOnCard(int card) {
        Open()->ViewTab->setCurrentIndex(card);
        return Shown<View>();
    }
    // The payslip view of May after April's and May's payruns; null when it did not open.
    views::ui::ViewOutput_Payslipfrm* MayPayslips() {
        PayAprilAndMay();
        Open()->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Payslips);
        Screen->OK1->click();
        return Shown<views::ui::ViewOutput_Payslipfrm>();
    }
    // The monthly summary of May after April's and May's payruns; null when it did not open.
    views::ui::ViewOutput_SummaryFrm* MaySummary() {
        PayAprilAndMay();
        Open()->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Summary);
        Screen->OK2->click();
        return Shown<views::ui::ViewOutput_SummaryFrm>();
    }
    std::string LastMessage() const {
        return Prompter.History().empty() ? std::string() : Prompter.History().back().Title;
    }
};

// Lets the closed views go, so their screens come back.
void Settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

QString Cell(QTableWidget* grid, int row, int column) {
    auto* item = grid->item(row, column);
    return item ? item->text() : QString();
}

TEST_F(ViewScreens, EachViewShowsTheMonthsFiguresAndThePngsAreSaved) {
    PayAprilAndMay();
    auto* screen = Open();
    SaveScreenshot(screen, "ViewOutput_MainFrm");
    const auto& data = Practice.Session.Data;

    // Payslips of May, all employees: the first is Ann's.
    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Payslips);
    EXPECT_EQ(screen->Combo1->currentIndex(), 1);
    screen->OK1->click();
    auto* slip = Shown<views::ui::ViewOutput_Payslipfrm>();
    ASSERT_TRUE(slip);
    EXPECT_EQ(slip->Label1->text(), "Payslip from  -  Riverside Surgery");
    store::MonthSummary ms;
    auto m = data.ReadMonthlyRecord(1, 2, &ms);
    EXPECT_EQ(Cell(slip->NetGrid, 0, 0).toStdString(), common::FormatAmountText(payrun::NetPay(m, ms)));
    EXPECT_FALSE(slip->Previous->isEnabled());
    // Opened on Cancel: Space or Enter on the keys do not open the help.
    EXPECT_EQ(slip->focusWidget(), slip->Cancel);
    // Every button's access key presses that button alone.
    QStringList keys;
    for (auto* button : slip->findChildren<QPushButton*>()) {
        const QString key = QKeySequence::mnemonic(button->text()).toString();
        if (key.isEmpty()) continue;
        EXPECT_FALSE(keys.contains(key)) << key.toStdString();
        keys << key;
    }
    // Headings in light blue (0xFFBE82); the totals and the net pay bold; a combo's list light cyan
    // (0xFFFFA0) while the operator chooses in it.
    for (auto* grid : {slip->slipgrid1, slip->AdditionGrid, slip->DeductionGrid, slip->YearToDateGrid,
                       slip->ExtraGrid, slip->TotalsGrid, slip->NetGrid}) {
        const QImage header = grid->horizontalHeader()->grab().toImage();
        ASSERT_FALSE(header.isNull());
        EXPECT_EQ(header.pixelColor(3, 3), QColor(0x82, 0xBE, 0xFF)) << grid->objectName().toStdString();
    }
    for (auto* item : {slip->TotalsGrid->item(0, 0), slip->TotalsGrid->item(0, 1), slip->NetGrid->item(0, 0)})
        EXPECT_TRUE(item->font().bold());
    for (auto* combo : {slip->Combo1, slip->Combo2}) {
        combo->showPopup();
        const QImage list = combo->view()->viewport()->grab().toImage();
        EXPECT_EQ(list.pixelColor(list.width() - 3, list.height() - 3), QColor(0xA0, 0xFF, 0xFF))
            << combo->objectName().toStdString();
        combo->hidePopup();
    }
    SaveScreenshot(slip, "ViewOutput_Payslipfrm");
    slip->NextEmployee->click();
    m = data.ReadMonthlyRecord(2, 2, &ms);
    EXPECT_EQ(Cell(slip->slipgrid1, 0, 0), "2");
    EXPECT_EQ(Cell(slip->NetGrid, 0, 0).toStdString(), common::FormatAmountText(payrun::NetPay(m, ms)));
    // April for the same employee, then Previous walks April's payslips.
    slip->MonthChosen(0);
    EXPECT_EQ(Cell(slip->slipgrid1, 0, 3), "1");
    slip->Previous->click();
    EXPECT_EQ(Cell(slip->slipgrid1, 0, 0), "1");
    slip->Cancel->click();
    Settle();
    EXPECT_EQ(screen->ViewTab->currentIndex(), ViewOutput_MainFrm::Instructions);

    // The monthly summary of May, printed to PDF.
    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Summary);
    screen->OK2->click();
    auto* summary = Shown<views::ui::ViewOutput_SummaryFrm>();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->windowTitle(), "Summary of month's payrun calculations  -  May 2007");
    const int rows = static_cast<int>(summary->Summary().Rows.size());
    EXPECT_EQ(Cell(summary->SumGrid1, rows + 1, 0), "TOTALS");
    // The totals row is twice an employee row's height.
    EXPECT_EQ(summary->SumGrid1->rowHeight(rows + 1), 2 * summary->SumGrid1->rowHeight(1));
    EXPECT_EQ(Cell(summary->SumGrid1, 1, 29).toStdString(),
              common::FormatAmountText(data.ReadMonthlyRecord(1, 2).TaxDeducted));
    SaveScreenshot(summary, "ViewOutput_SummaryFrm");
    summary->ToPdfCheck->setChecked(true);
    summary->PrintSummary->click();
    ASSERT_TRUE(QFile::exists(PdfFile));
    if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
        const auto text = Practice.Folder.Path / "summary.txt";
        ASSERT_EQ(std::system(
                      ("pdftotext -layout '" + PdfFile.toStdString() + "' '" + text.string() + "'").c_str()),
                  0);
        const std::string printed = Practice.Folder.Read("summary.txt");
        EXPECT_NE(printed.find("Ann Nurse"), std::string::npos);
        EXPECT_NE(printed.find("Page 2"), std::string::npos);
        EXPECT_NE(printed.find(summary->Summary().Rows[0].Cells[40]), std::string::npos);
        // The month's summary sheets, not the grid on the screen.
        EXPECT_NE(printed.find("Summary Sheet."), std::string::npos);
        EXPECT_NE(printed.find("Tax Period"), std::string::npos);
        EXPECT_EQ(printed.find("Summary of month's payrun calculations"), std::string::npos);
    }
    summary->Cancel->click();
    Settle();
    EXPECT_EQ(screen->ViewTab->currentIndex(), ViewOutput_MainFrm::Summary);

    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Budgets);
    auto* budget = Shown<views::ui::ViewOutput_Budgetfrm>();
    ASSERT_TRUE(budget);
    EXPECT_EQ(budget->windowModality(), Qt::WindowModal);
    EXPECT_EQ(budget->focusWidget(), budget->Cancel);
    SaveScreenshot(budget, "ViewOutput_Budgetfrm");
    QFile::remove(PdfFile);
    budget->PrintBudget->click();
    EXPECT_NE(PdfText().find("Budget Analysis"), std::string::npos);
    budget->Cancel->click();
    Settle();
    EXPECT_FALSE(screen->OpenView);

    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::P11);
    auto* p11 = Shown<views::ui::ViewOutput_P11frm>();
    ASSERT_TRUE(p11);
    EXPECT_EQ(Cell(p11->Grid, 1, 21).toStdString(),
              common::FormatAmountText(data.ReadMonthlyRecord(1, 2).TaxDeducted));
    EXPECT_EQ(Cell(p11->Grid, 2, 11), "3");
    EXPECT_EQ(p11->focusWidget(), p11->Grid);
    SaveScreenshot(p11, "ViewOutput_P11frm");
    {
        // The buttons end Print, Cancel, Help, on the screen and by Tab.
        const auto x = [p11](QWidget* w) { return w->mapTo(p11, QPoint(0, 0)).x(); };
        EXPECT_LT(x(p11->PrintP11Btn), x(p11->Cancel));
        EXPECT_LT(x(p11->Cancel), x(p11->Help));
        // (Help is disabled without the help files, so the chain is read rather than walked by Tab.)
        EXPECT_EQ(p11->PrintP11Btn->nextInFocusChain(), p11->Cancel);
        EXPECT_EQ(p11->Cancel->nextInFocusChain(), p11->Help);
        // Tax puts column 12 first, also when the grid shows every column.
        p11->Tax->click();
        QApplication::processEvents();
        EXPECT_EQ(p11->Grid->columnAt(0), 11);
        p11->NIC->click();
        EXPECT_EQ(p11->Grid->columnAt(0), 0);
    }
    {
        // The columns keep the sheet's proportions: NI 3.5, 1a 4.0, the month 2.0, column 3 7.0, 1b 5.8.
        const double unit = p11->Grid->columnWidth(0) / 3.5;
        for (const auto& [column, units] :
             {std::pair{2, 4.0}, {12, 2.0}, {13, 5.0}, {15, 7.0}, {18, 7.0}, {3, 5.8}, {23, 5.8}})
            EXPECT_NEAR(p11->Grid->columnWidth(column - 1), units * unit, 1.5) << column;
        // Right and Left scroll a column at a time, Right no further than column 10 first; the buttons jump.
        p11->resize(500, p11->height());
        QApplication::processEvents();
        QScrollBar* bar = p11->Grid->horizontalScrollBar();
        ASSERT_GE(bar->maximum(), 11);
        for (int k = 1; k <= 12; ++k) {
            QTest::keyClick(p11->Grid, Qt::Key_Right);
            EXPECT_EQ(bar->value(), std::min(k, 9)) << k;
        }
        QTest::keyClick(p11->Grid, Qt::Key_Left);
        EXPECT_EQ(bar->value(), 8);
        p11->NIC->click();
        EXPECT_EQ(bar->value(), 0);
        QTest::keyClick(p11->Grid, Qt::Key_Left);
        EXPECT_EQ(bar->value(), 0);
        p11->Tax->click();
        EXPECT_EQ(bar->value(), 11);
    }
    QFile::remove(PdfFile);
    p11->PrintP11Btn->click();
    EXPECT_NE(PdfText().find("Nurse"), std::string::npos);
    p11->Cancel->click();
    Settle();

    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::P32);
    auto* p32 = Shown<views::ui::ViewOutput_P32frm>();
    ASSERT_TRUE(p32);
    EXPECT_EQ(p32->Label1->text(), "Employer's Payment Record (P32) for Riverside Surgery");
    EXPECT_FALSE(Cell(p32->Grid, 0, 14).isEmpty());
    EXPECT_TRUE(Cell(p32->Grid, 5, 14).isEmpty());
    EXPECT_TRUE(p32->StarAdvice->isVisibleTo(p32));
    EXPECT_EQ(p32->focusWidget(), p32->Cancel); // not Help
    SaveScreenshot(p32, "ViewOutput_P32frm");
    QFile::remove(PdfFile);
    p32->PrintaP32->click();
    EXPECT_NE(PdfText().find("Employer's Payment Record (P32)"), std::string::npos);
    EXPECT_EQ(p32->focusWidget(), p32->Cancel);
    p32->Cancel->click();
    Settle();
    EXPECT_TRUE(Prompter.History().empty());
}

TEST_F(ViewScreens, SummaryMonthWithoutPayslipsClosesTheSummaryAndColoursAreKept) {
    auto* summary = MaySummary();
    ASSERT_TRUE(summary);
    auto* screen = Screen.data();
    summary->ColourCheck->click();
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(Practice.Folder.Path)).Settings.SummaryGridColour,
              summary->ColourCheck->isChecked() ? -1 : 0);
    summary->MonthChosen(0);
    EXPECT_EQ(summary->windowTitle(), "Summary of month's payrun calculations  -  April 2007");
    summary->MonthChosen(5); // September: no payroll yet
    EXPECT_EQ(LastMessage(), "No details for this month");
    Settle();
    EXPECT_FALSE(screen->OpenView);
    EXPECT_TRUE(Screen);
    EXPECT_EQ(screen->ViewTab->currentIndex(), ViewOutput_MainFrm::Summary);
    EXPECT_EQ(screen->Combo3->currentIndex(), 1); // back on May, the last payrun
}

// With Pract07.dat there but unreadable (a failing disc), the colour choice says why it cannot be kept
// and the file is left as it was.
TEST_F(ViewScreens, SummaryColourIsNotSavedOverSettingsThatCouldNotBeRead) {
    auto* summary = MaySummary();
    ASSERT_TRUE(summary);
    const std::string before = Practice.Folder.Read("Pract07.dat");
    {
        ReadFailure failing(Practice.Folder / "Pract07.dat");
        Practice.Session.Practice = store::ReadPracticeSettings(Practice.Session.Data).Settings;
        summary->ColourCheck->click();
    }
    ASSERT_FALSE(Prompter.History().empty());
    EXPECT_EQ(Prompter.History().back().Title, "Error");
    EXPECT_NE(Prompter.History().back().Text.find("Pract07.dat could not be read"), std::string::npos)
        << Prompter.History().back().Text;
    EXPECT_EQ(Practice.Folder.Read("Pract07.dat"), before);
}

// Escape hands the keys back to the main menu and leaves this screen loaded on its card; Cancel closes it.
TEST_F(ViewScreens, EscapeKeepsTheScreenBehindTheMenu) {
    auto* screen = Open();
    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Summary);
    QTest::keyClick(screen->Combo3, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(MenuCalls, 1);
    ASSERT_TRUE(Screen); // still loaded, out of sight, on its card
    EXPECT_FALSE(Screen->isVisible());
    EXPECT_EQ(Screen->ViewTab->currentIndex(), ViewOutput_MainFrm::Summary);
    Screen->show();
    Screen->Cancel2->click();
    Settle();
    EXPECT_EQ(MenuCalls, 2);
    EXPECT_FALSE(Screen);
}

TEST_F(ViewScreens, RefusalsAndMonthsWithoutPayslips) {
    auto* screen = Open();
    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Payslips);
    screen->Optionsingle[1]->click();
    screen->OK1->click();
    EXPECT_EQ(LastMessage(), "No employee");
    screen->Combo2->setCurrentIndex(0);
    screen->OK1->click();
    EXPECT_EQ(Prompter.History().back().Text, "There was no payslip produced for Ann Nurse in April       .");
    screen->Optionsingle[0]->click();
    screen->OK1->click();
    EXPECT_EQ(LastMessage(), "No Payslips Available.");
    EXPECT_FALSE(screen->OpenView);

    // No payroll in April: the message, and the whole view screen closes.
    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Summary);
    screen->OK2->click();
    EXPECT_EQ(LastMessage(), "No details for this month");
    EXPECT_EQ(MenuCalls, 1);
    Settle();
    EXPECT_FALSE(Screen);
}

// Every line of the payslip's lists shows its text whole: "Employer pension this month" included.
TEST_F(ViewScreens, PayslipLinesShowTheirTextsWhole) {
    auto* slip = MayPayslips();
    ASSERT_TRUE(slip);
    slip->adjustSize();
    QApplication::processEvents();
    bool pension = false;
    for (QTableWidget* grid :
         {slip->AdditionGrid, slip->DeductionGrid, slip->YearToDateGrid, slip->ExtraGrid})
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QString text = Cell(grid, r, 0);
            pension = pension || text == "Employer pension this month";
            EXPECT_LE(grid->fontMetrics().horizontalAdvance(text) + 4, grid->columnWidth(0))
                << text.toStdString();
        }
    EXPECT_TRUE(pension);
}

// A payslip gone from the month when the view comes to show it: "No payslip", the view closes and the
// view screen is back on its payslip card with the choices as they were; Cancel still goes back to the
// instructions.
TEST_F(ViewScreens, NoPayslipToShowReturnsToThePayslipCard) {
    auto* slip = MayPayslips();
    ASSERT_TRUE(slip);
    auto* screen = Screen.data();
    store::MonthlyRecord gone = store::BlankMonthly();
    Practice.Session.Data.WriteMonthlyRecord(2, 2, gone); // the second of May's payslips
    slip->NextEmployee->click();
    EXPECT_EQ(LastMessage(), "No payslip");
    Settle();
    EXPECT_FALSE(screen->OpenView);
    EXPECT_EQ(screen->ViewTab->currentIndex(), ViewOutput_MainFrm::Payslips);
    EXPECT_EQ(screen->Combo1->currentIndex(), 1);
    EXPECT_TRUE(screen->Optionsingle[0]->isChecked());

    screen->OK1->click();
    slip = Shown<views::ui::ViewOutput_Payslipfrm>();
    ASSERT_TRUE(slip);
    slip->Cancel->click();
    Settle();
    EXPECT_EQ(screen->ViewTab->currentIndex(), ViewOutput_MainFrm::Instructions);
}

// The view screen's month lists: a white face, and light cyan (0xFFFFA0) while the operator chooses.
TEST_F(ViewScreens, MonthListsAreLightCyanWhileChoosing) {
    auto* screen = Open();
    for (int card : {ViewOutput_MainFrm::Payslips, ViewOutput_MainFrm::Summary}) {
        screen->ViewTab->setCurrentIndex(card);
        QComboBox* combo = card == ViewOutput_MainFrm::Payslips ? screen->Combo1 : screen->Combo3;
        SCOPED_TRACE(combo->objectName().toStdString());
        const QImage face = combo->grab().toImage();
        EXPECT_EQ(face.pixelColor(face.width() / 2, 4), QColor(Qt::white));
        combo->showPopup();
        const QImage list = combo->view()->viewport()->grab().toImage();
        EXPECT_EQ(list.pixelColor(list.width() - 3, list.height() - 3), QColor(0xA0, 0xFF, 0xFF));
        combo->hidePopup();
    }
}

// Choosing an employee or a month without a payslip on the view: "No payslip", the view closes and the
// view screen is back on its payslip card. An arrow stepping the closed month list onto such a month only
// says so, and the view stays on the payslip it showed.
TEST_F(ViewScreens, ChoosingWithoutAPayslipClosesTheView) {
    auto* slip = MayPayslips();
    ASSERT_TRUE(slip);
    auto* screen = Screen.data();
    store::MonthlyRecord gone = store::BlankMonthly();
    Practice.Session.Data.WriteMonthlyRecord(2, 1, gone); // Bob: no April payslip
    struct Case {
        const char* What;
        std::function<void(views::ui::ViewOutput_Payslipfrm*)> Choose;
        bool Closes;
    };
    for (const Case& c : std::vector<Case>{{"Down on the closed month list, to June",
                                            [](auto* v) {
                                                QApplication::setActiveWindow(v);
                                                v->Combo1->setFocus(Qt::TabFocusReason);
                                                ASSERT_EQ(QApplication::focusWidget(), v->Combo1);
                                                QTest::keyClick(v->Combo1, Qt::Key_Down);
                                            },
                                            false},
                                           {"Bob in April",
                                            [](auto* v) {
                                                v->MonthChosen(0); // April for Ann, who has one
                                                EXPECT_EQ(Cell(v->slipgrid1, 0, 3), "1");
                                                v->EmployeeChosen(1);
                                            },
                                            true},
                                           {"September", [](auto* v) { v->MonthChosen(5); }, true}}) {
        SCOPED_TRACE(c.What);
        if (!slip) {
            screen->OK1->click();
            slip = Shown<views::ui::ViewOutput_Payslipfrm>();
            ASSERT_TRUE(slip);
        }
        Prompter.Clear();
        c.Choose(slip);
        EXPECT_EQ(LastMessage(), "No payslip");
        EXPECT_EQ(Prompter.History().back().Text,
                  "There is no record of a payslip for this employee in this tax period.");
        Settle();
        if (!c.Closes) {
            ASSERT_EQ(Shown<views::ui::ViewOutput_Payslipfrm>(), slip);
            EXPECT_EQ(Cell(slip->slipgrid1, 0, 3), "2"); // still May's
            EXPECT_EQ(slip->Combo1->currentIndex(), 1);
            continue;
        }
        EXPECT_FALSE(Shown<views::ui::ViewOutput_Payslipfrm>());
        EXPECT_FALSE(screen->OpenView);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(screen->ViewTab->currentIndex(), ViewOutput_MainFrm::Payslips);
        slip = nullptr;
    }
}

// The payslip's heading strip, totals and net pay are as tall as their two rows, without an empty band
// under the figures: headings of 300 twips, the strip's figures 250 and the totals' 300.
TEST_F(ViewScreens, PayslipGridsAreAsTallAsTheirRows) {
    auto* slip = MayPayslips();
    ASSERT_TRUE(slip);
    QApplication::processEvents();
    struct Case {
        QTableWidget* Grid;
        int RowTwips;
    };
    for (const Case& c :
         {Case{slip->slipgrid1, 250}, Case{slip->TotalsGrid, 300}, Case{slip->NetGrid, 300}}) {
        SCOPED_TRACE(c.Grid->objectName().toStdString());
        ASSERT_EQ(c.Grid->rowCount(), 1);
        EXPECT_EQ(c.Grid->viewport()->height(), c.Grid->rowViewportPosition(0) + c.Grid->rowHeight(0));
        EXPECT_NEAR(c.Grid->horizontalHeader()->height(), common::ui::TwipsToPixelsY(300, c.Grid), 1);
        EXPECT_NEAR(c.Grid->rowHeight(0), common::ui::TwipsToPixelsY(c.RowTwips, c.Grid), 1);
    }
}

// The payslip's lists measured against their twips (15 to the pixel at 96 dots to the inch): each list's
// heading row 300, its lines 250 (the extra figures' 235), and the area below the heading as tall as given.
TEST_F(ViewScreens, PayslipListsAreTheHeightsTheirTwipsGive) {
    auto* slip = MayPayslips();
    ASSERT_TRUE(slip);
    QApplication::processEvents();
    ASSERT_EQ(slip->logicalDpiY(), 96);
    struct Case {
        QTableWidget* Grid;
        int LinesTwips, RowTwips;
    };
    for (const Case& c : {Case{slip->AdditionGrid, 2750, 250}, Case{slip->DeductionGrid, 2750, 250},
                          Case{slip->YearToDateGrid, 2240, 250}, Case{slip->ExtraGrid, 1115, 235}}) {
        SCOPED_TRACE(c.Grid->objectName().toStdString());
        ASSERT_GT(c.Grid->rowCount(), 0);
        const int heading = c.Grid->horizontalHeader()->height();
        EXPECT_NEAR(heading, 300 / 15.0, 1);
        EXPECT_NEAR(c.Grid->rowHeight(0), c.RowTwips / 15.0, 1);
        EXPECT_NEAR(c.Grid->height() - heading, c.LinesTwips / 15.0, 1);
    }
}

// The payslip view's widths against their twips (15 to the pixel): the heading strip's columns, the lists'
// 2320 and 800, the totals' 1560 and the view's 10530 (10830 when the year's figures scroll), or, where
// this font's texts need more, no more than the widest heading, line and amount needs (a cell's margins and
// grid line at most 8 pixels). Every text whole, an amount of six figures of pounds either way included.
TEST_F(ViewScreens, PayslipIsAsWideAsItsTwipsOrItsTextsNeed) {
    ASSERT_EQ(QApplication::primaryScreen()->logicalDotsPerInchX(), 96);
    struct Case {
        const char* Name;
        int Employee;
        std::function<void(const store::DataSet&)> Prepare;
        int Columns, YearLines;
    };
    const Case cases[] = {
        {"a nurse, as paid", 1, [](const store::DataSet&) {}, 7, 8},
        {"a registrar with 20-letter texts and 11 figures of the year", 4,
         [](const store::DataSet& data) {
             auto m = data.ReadMonthlyRecord(4, 2);
             m.ExtraPaymentText[0].Set("Out-of-hours session");
             m.ExtraPaymentAmount[0] = 120;
             m.DeductionText[0].Set("Mobile phone charges");
             m.DeductionAmount[0] = 15;
             data.WriteMonthlyRecord(4, 2, m);
             auto t = data.ReadEmployeeTotals(4, 2);
             t.SSPToDate = 50;
             t.StudentLoanToDate = 30;
             t.ChildcareVouchersToDate = 40;
             t.AttachmentDeductedToDate[0] = 20;
             data.WriteEmployeeTotals(4, 2, t);
         },
         8, 11},
        {"posts listed separately with 20-letter titles", 2,
         [](const store::DataSet& data) {
             auto e = data.ReadEmployeeRecord(2);
             e.ShowPostsSeparately = 1;
             data.WriteEmployeeRecord(2, e);
             auto m = data.ReadMonthlyRecord(2, 2);
             m.PostTitle[0].Set("Practice Manager Dep");
             m.PostTitle[1].Set("Reception Team Leadr");
             data.WriteMonthlyRecord(2, 2, m);
         },
         7, 8},
    };
    constexpr int Margins = 8;
    auto pixels = [](double twips) { return static_cast<int>(std::lround(twips / 15.0)); };
    PayAprilAndMay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Prepare(Practice.Session.Data);
        // Made without the view screen, which keeps a view inside this small test screen.
        views::ui::ViewContext context{Practice.Session, Prompter, {}, {}, {}};
        views::ui::ViewOutput_Payslipfrm view(context, nullptr);
        auto* slip = &view;
        ASSERT_FALSE(view.Open(2, c.Employee));
        view.show();
        QApplication::processEvents();
        QFont bold = slip->font();
        bold.setBold(true);
        const QFontMetrics plainFont(slip->font()), boldFont(bold);
        auto need = [&](const QString& text, bool isBold) {
            return (isBold ? boldFont : plainFont).horizontalAdvance(text) + Margins;
        };
        const int widestAmount = need("-999999.99", false);

        // The heading strip: each column its twips, or what its bold heading and its figure need.
        QTableWidget* strip = slip->slipgrid1;
        ASSERT_EQ(strip->columnCount(), c.Columns);
        const std::vector<int> stripTwips = c.Columns == 8
                                                ? std::vector{740, 3260, 1400, 860, 1110, 820, 860, 1015}
                                                : std::vector{760, 3380, 1700, 960, 1500, 820, 905};
        int stripNeed = 2 * strip->frameWidth();
        for (int col = 0; col < c.Columns; ++col) {
            const QString heading = strip->horizontalHeaderItem(col)->text();
            const int least = std::max({pixels(stripTwips[static_cast<std::size_t>(col)]),
                                        need(heading, true), need(Cell(strip, 0, col), col == 1)});
            stripNeed += least;
            if (col == 1) continue; // the name takes what the strip has over its columns
            EXPECT_GE(strip->columnWidth(col), pixels(stripTwips[static_cast<std::size_t>(col)]) - 1)
                << heading.toStdString();
            EXPECT_LE(strip->columnWidth(col), least + 1) << heading.toStdString();
        }
        stripNeed = std::max(stripNeed, pixels(10145));

        // The lists: their labels, headings and the widest amount, a scroll bar from 11 lines of additions
        // or deductions and from 9 of the year's figures.
        struct List {
            QTableWidget* Grid;
            int ScrollsFrom;
        };
        const List lists[] = {{slip->AdditionGrid, 11},
                              {slip->DeductionGrid, 11},
                              {slip->YearToDateGrid, 9},
                              {slip->ExtraGrid, 100}};
        ASSERT_EQ(slip->YearToDateGrid->rowCount(), c.YearLines);
        std::map<QTableWidget*, int> listNeed;
        for (const List& l : lists) {
            QTableWidget* grid = l.Grid;
            int label = std::max(pixels(2320), need(grid->horizontalHeaderItem(0)->text(), true));
            for (int r = 0; r < grid->rowCount(); ++r)
                label = std::max(label, need(Cell(grid, r, 0), false));
            const int amount = std::max({pixels(800), widestAmount, need(QString::fromUtf8("\u00a3"), true)});
            const bool scrolls = grid->rowCount() >= l.ScrollsFrom;
            EXPECT_EQ(grid->verticalScrollBar()->isVisible(), scrolls) << grid->objectName().toStdString();
            EXPECT_GE(grid->columnWidth(1), pixels(800) - 1) << grid->objectName().toStdString();
            EXPECT_LE(grid->columnWidth(1), amount + 1) << grid->objectName().toStdString();
            // No empty strip beside the columns.
            EXPECT_NEAR(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width(), 1)
                << grid->objectName().toStdString();
            listNeed[grid] = label + amount + 2 * grid->frameWidth() +
                             (scrolls ? grid->verticalScrollBar()->sizeHint().width() : 0);
        }
        int total = pixels(1560);
        for (const QString& text : {QString("Total Additions"), QString("Total Deductions")})
            total = std::max({total, need(text, true), need("-999999.99", true)});
        const int totals = 2 * total + 2 * slip->TotalsGrid->frameWidth();
        const int net =
            std::max(need("Net Pay", true), need("-999999.99", true)) + 2 * slip->NetGrid->frameWidth();
        const int spacing = slip->layout()->spacing();
        const int listsNeed =
            std::max(listNeed[slip->AdditionGrid], totals) + std::max(listNeed[slip->DeductionGrid], net) +
            std::max(listNeed[slip->YearToDateGrid], listNeed[slip->ExtraGrid]) + 2 * spacing;

        // The title, and the lists and buttons along the bottom, side by side.
        int choicesNeed = 0, controls = 0;
        for (QWidget* w : slip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && !qobject_cast<QTableWidget*>(w) && w != slip->Label1) {
                choicesNeed += std::max(w->sizeHint().width(), w->minimumWidth());
                ++controls;
            }
        choicesNeed += (controls - 1) * spacing;
        const int widest = std::max({slip->Label1->sizeHint().width(), stripNeed, listsNeed, choicesNeed}) +
                           2 * pixels((10530 - 10145) / 2.0);
        const int given = pixels(c.YearLines >= 9 ? 10830 : 10530);
        std::cout << c.Name << ": view " << slip->width() << " px, given " << given << ", strip " << stripNeed
                  << ", lists " << listsNeed << ", buttons " << choicesNeed << "\n";
        EXPECT_GE(slip->width(), given - 1);
        EXPECT_LE(slip->width(), std::max(given, widest) + 1);

        // Every text whole, with the widest amounts in every column of money.
        for (const List& l : lists)
            for (int r = 0; r < l.Grid->rowCount(); ++r)
                l.Grid->item(r, 1)->setText(r % 2 ? "999999.99" : "-999999.99");
        for (QTableWidgetItem* item :
             {slip->TotalsGrid->item(0, 0), slip->TotalsGrid->item(0, 1), slip->NetGrid->item(0, 0)})
            item->setText("-999999.99");
        EXPECT_EQ(screen_walker::ClippedTexts(slip), std::vector<std::string>{});
        SaveScreenshot(slip, QString("ViewOutput_Payslipfrm-%1").arg(c.Employee));
    }
}

// The payslip view keeps its width for an employee however the clerk comes back to him, in every button
// design: opened on him, or after Next and Previous. The width is the one its buttons take as drawn.
TEST_F(ViewScreens, PayslipKeepsItsWidthAfterNextAndPrevious) {
    PayAprilAndMay();
    for (int design = 0; design <= 9; ++design) {
        SCOPED_TRACE(design);
        common::ScreenGeometry geometry;
        geometry.ScreenWidth = 19200; // 1280 × 1024 pixels at 96 dots to the inch
        geometry.ScreenHeight = 15360;
        geometry.ActiveButtonDesign = design;
        views::ui::ViewContext context{Practice.Session, Prompter, [] {}, {}, {}, &geometry};
        delete Screen;
        Screen = new ViewOutput_MainFrm(context);
        Screen->Opening();
        Screen->show();
        Screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Payslips);
        Screen->OK1->click();
        auto* slip = Shown<views::ui::ViewOutput_Payslipfrm>();
        ASSERT_TRUE(slip);
        ASSERT_TRUE(slip->NextEmployee->isEnabled());
        const int employee = slip->Combo2->currentIndex();
        const int opened = slip->width();
        slip->NextEmployee->click();
        QApplication::processEvents();
        ASSERT_NE(slip->Combo2->currentIndex(), employee);
        slip->Previous->click();
        QApplication::processEvents();
        ASSERT_EQ(slip->Combo2->currentIndex(), employee);
        EXPECT_EQ(slip->width(), opened);
        slip->close();
        Settle();
    }
}

// The summary's columns and rows in their proportions: widths in characters of 20 for the names, 7.0,
// 7.5 and 8.0 for the wider figures and 6.2 for the others; the heading row 40 units high to an employee
// row's 10 and the totals row's 20.
TEST_F(ViewScreens, SummaryColumnsAndRowsKeepTheirProportions) {
    auto* summary = MaySummary();
    ASSERT_TRUE(summary);
    QTableWidget* grid = summary->SumGrid1;
    const double narrow = grid->columnWidth(1) / 6.2;
    for (const auto& [column, characters] :
         {std::pair{0, 20.0}, std::pair{2, 7.0}, std::pair{3, 6.2}, std::pair{18, 7.0}, std::pair{23, 7.5},
          std::pair{39, 7.5}, std::pair{40, 8.0}})
        EXPECT_NEAR(grid->columnWidth(column), characters * narrow, 1.0) << "column " << column;
    const int last = grid->rowCount() - 1;
    EXPECT_NEAR(grid->rowHeight(0), 4 * grid->rowHeight(1), 1.0);
    EXPECT_NEAR(grid->rowHeight(last), 2 * grid->rowHeight(1), 1.0);
}

TEST_F(ViewScreens, PartnersOnlyHaveNoDeductionWorkingSheet) {
    for (int e = 1; e <= 4; ++e) {
        auto r = Practice.Session.Data.ReadEmployeeRecord(e);
        store::SetInUse(r.InUse, false);
        Practice.Session.Data.WriteEmployeeRecord(e, r);
    }
    auto* screen = Open();
    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::P11);
    EXPECT_EQ(LastMessage(), "No Employees");
    EXPECT_EQ(Prompter.History().back().Text, "There are no employee files in the system.");
    EXPECT_FALSE(screen->OpenView);
    EXPECT_EQ(screen->ViewTab->currentIndex(), ViewOutput_MainFrm::Instructions);
    // The main menu comes forward and has the keys: this screen waits out of sight, loaded.
    EXPECT_EQ(MenuCalls, 1);
    EXPECT_FALSE(screen->isVisible());
    ASSERT_TRUE(Screen);
    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Payslips);
    screen->Optionsingle[1]->click();
    EXPECT_EQ(Prompter.History().back().Text, "There are no employees on the payroll.");
}

// The heading rows of the P11 and P32 are one flat colour, 0xC0E0FF as Windows writes it, top to bottom.
TEST_F(ViewScreens, P11AndP32HeadingsAreOneFlatColour) {
    PayAprilAndMay();
    auto* screen = Open();
    for (const int card : {ViewOutput_MainFrm::P11, ViewOutput_MainFrm::P32}) {
        screen->ViewTab->setCurrentIndex(card);
        auto* grid = Screen->OpenView ? Screen->OpenView->findChild<QTableWidget*>("Grid") : nullptr;
        ASSERT_TRUE(grid) << card;
        QApplication::processEvents();
        const QImage heading = grid->horizontalHeader()->grab().toImage();
        const int x = grid->columnViewportPosition(1) + 3; // clear of the heading's text
        for (const int y : {3, heading.height() / 2, heading.height() - 4})
            EXPECT_EQ(QColor(heading.pixel(x, y)).name().toStdString(), "#ffe0c0") << card << " y " << y;
        static_cast<views::ui::ViewWindow*>(Screen->OpenView.data())->Cancel->click();
        Settle();
    }
}

// The P32's columns keep the record's proportions, the totals row is twice a month row and the heading
// four; the star of the incentive's month stands 90 twips right of the grid, beside that month's row.
TEST_F(ViewScreens, P32KeepsItsProportionsAndMarksTheMonthBesideTheGrid) {
    PayAprilAndMay();
    Practice.Session.Practice.IncentiveQualified = 1;
    Practice.Session.Practice.IncentiveMonth = 2;
    auto* p32 = OpenOnCard<views::ui::ViewOutput_P32frm>(ViewOutput_MainFrm::P32);
    ASSERT_TRUE(p32);
    QApplication::processEvents();
    QTableWidget* grid = p32->Grid;
    ASSERT_EQ(grid->columnCount(), 15);
    const double unit = grid->horizontalHeader()->length() / 94.4; // the fifteen columns' units
    for (const auto& [column, units] : {std::pair{1, 3.0},
                                        {2, 7.0},
                                        {3, 6.0},
                                        {4, 7.0},
                                        {5, 7.0},
                                        {6, 6.1},
                                        {12, 6.1},
                                        {13, 7.1},
                                        {14, 7.1},
                                        {15, 7.5}})
        EXPECT_NEAR(grid->columnWidth(column - 1), units * unit, 1.5) << column;
    const int month = grid->rowHeight(0);
    EXPECT_NEAR(grid->rowHeight(12), 2 * month, 1);
    EXPECT_NEAR(grid->horizontalHeader()->height(), 4 * month, 1);
    // Every row and column in view (the largest size class, where none is known).
    EXPECT_GE(grid->viewport()->width(), grid->horizontalHeader()->length());
    EXPECT_GE(grid->viewport()->height(), grid->verticalHeader()->length());
    for (int m = 0; m < 12; ++m) {
        QLabel* mark = p32->StarLabel[static_cast<std::size_t>(m)];
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->isVisibleTo(p32), m == 1) << m;
    }
    QLabel* star = p32->StarLabel[1];
    const QPoint gridCorner = grid->mapTo(p32, QPoint(grid->width(), 0));
    EXPECT_NEAR(star->x() - gridCorner.x(), common::ui::TwipsToPixelsX(90, p32), 1);
    const int rowTop = grid->viewport()->mapTo(p32, QPoint(0, grid->rowViewportPosition(1))).y();
    const int centre = star->y() + star->height() / 2;
    EXPECT_GE(centre, rowTop);
    EXPECT_LE(centre, rowTop + month);
    EXPECT_TRUE(p32->Star->isVisibleTo(p32));
}

// Every row of a sheet in view, and every column too unless it scrolls sideways (its scroll bar shown).
void ExpectSheetInView(QTableWidget* grid, bool scrolls) {
    EXPECT_EQ(grid->horizontalScrollBar()->isVisible(), scrolls);
    const int last = grid->rowCount() - 1, lastColumn = grid->columnCount() - 1;
    EXPECT_LE(grid->rowViewportPosition(last) + grid->rowHeight(last), grid->viewport()->height());
    const int right = grid->columnViewportPosition(lastColumn) + grid->columnWidth(lastColumn);
    if (scrolls)
        EXPECT_GT(right, grid->viewport()->width());
    else
        EXPECT_LE(right, grid->viewport()->width());
}

// The P11's buttons stand where the sheet's form puts them: Help's left edge 2000 twips left of the grid's
// right edge, Cancel 1320 twips left of Help and Print 1200 left of Cancel, whatever the window's width.
TEST_F(ViewScreens, P11ButtonsStandAtTheirDistancesFromTheGrid) {
    PayAprilAndMay();
    auto* p11 = OpenOnCard<views::ui::ViewOutput_P11frm>(ViewOutput_MainFrm::P11);
    ASSERT_TRUE(p11);
    for (const int width : {0, 900, 1400}) {
        if (width) p11->resize(width, p11->height());
        QApplication::processEvents();
        const auto x = [p11](QWidget* w) { return w->mapTo(p11, QPoint(0, 0)).x(); };
        const int gridRight = x(p11->Grid) + p11->Grid->width();
        EXPECT_NEAR(gridRight - x(p11->Help), common::ui::TwipsToPixelsX(2000, p11), 1) << width;
        EXPECT_NEAR(x(p11->Help) - x(p11->Cancel), common::ui::TwipsToPixelsX(1320, p11), 1) << width;
        EXPECT_NEAR(x(p11->Cancel) - x(p11->PrintP11Btn), common::ui::TwipsToPixelsX(1200, p11), 1) << width;
        // Below the grid: Cancel and Help 90 twips, NIC, Tax and Print 120.
        const auto y = [p11](QWidget* w) { return w->mapTo(p11, QPoint(0, 0)).y(); };
        const int gridBottom = y(p11->Grid) + p11->Grid->height();
        for (QWidget* button : {p11->Cancel, p11->Help})
            EXPECT_NEAR(y(button) - gridBottom, common::ui::TwipsToPixelsY(90, p11), 1) << width;
        for (QWidget* button : {p11->NIC, p11->Tax, p11->PrintP11Btn})
            EXPECT_NEAR(y(button) - gridBottom, common::ui::TwipsToPixelsY(120, p11), 1) << width;
    }
}

// The sheet at each screen-size class: on the largest (and the smallest) every column shows in a grid of
// 15510 x 4485 twips without scroll bars, in a font its figures fit; on the middle two a narrower grid
// scrolls sideways. The window is as high as its class gives, and as wide as the view screen makes it; the
// employee list, its label and the information stand at the lefts the class gives them.
TEST_F(ViewScreens, P11GridHasItsSizeClassesSizes) {
    PayAprilAndMay();
    struct Case {
        int Zoom, ScreenWidth, ViewWidth, ViewHeight, GridWidth, GridHeight;
        bool Scrolls;
        int LabelLeft, ListLeft, InformationLeft;
    };
    for (const Case& c : {Case{4, 19200, 15900, 6720, 15510, 4485, false, 5100, 7500, 3400},
                          Case{1, 9600, 15900, 6720, 15510, 4485, false, 5100, 7500, 3400},
                          Case{3, 15360, 14700, 7020, 14300, 4785, true, 4600, 7000, 2900},
                          Case{2, 12000, 11400, 7020, 11060, 4785, true, 2900, 5300, 1200}}) {
        SCOPED_TRACE(c.Zoom);
        common::ScreenGeometry geometry;
        geometry.ZoomLevel = c.Zoom;
        geometry.ScreenWidth = c.ScreenWidth;
        views::ui::ViewContext context{Practice.Session, Prompter, {}, {}, {}, &geometry};
        views::ui::ViewOutput_P11frm view(context, {1, 2}, nullptr);
        view.show();
        QApplication::processEvents();
        QTableWidget* grid = view.Grid;
        const auto px = [&](int twips) { return common::ui::TwipsToPixelsX(twips, &view); };
        const auto py = [&](int twips) { return common::ui::TwipsToPixelsY(twips, &view); };
        EXPECT_NEAR(grid->width(), px(c.GridWidth), 1);
        EXPECT_NEAR(grid->height(), py(c.GridHeight), 1);
        EXPECT_NEAR(view.width(), px(c.ViewWidth), 1); // below the title bar
        EXPECT_NEAR(view.height(), py(c.ViewHeight), 1);
        // The employee list, its label and the information stand at their lefts in the window.
        EXPECT_NEAR(view.ComboLabel->x(), px(c.LabelLeft), 1);
        EXPECT_NEAR(view.MonthsCombo->x(), px(c.ListLeft), 1);
        EXPECT_NEAR(view.InformationLabel->x(), px(c.InformationLeft), 1);
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
        ExpectSheetInView(grid, c.Scrolls);
        // The widest figure fits a column of 5.8 units, and a line a month row.
        const QFontMetrics metrics(grid->font());
        EXPECT_LT(metrics.horizontalAdvance("99999.99"), grid->columnWidth(2));
        EXPECT_LE(metrics.height(), grid->rowHeight(0));
        // The headings in the same font, "Tax Code" whole in its column.
        EXPECT_EQ(grid->horizontalHeader()->font(), grid->font());
        EXPECT_LT(metrics.horizontalAdvance("Tax Code"), grid->columnWidth(12));
    }
}

// The P32 at each screen-size class: 11970 twips wide with a grid of 11600 x 3975 that shows every column
// and row, on the smallest screens 9300 wide with a grid of 8730 x 4230 that scrolls sideways.
TEST_F(ViewScreens, P32HasItsSizeClassesSizes) {
    PayAprilAndMay();
    struct Case {
        int Zoom, ViewWidth, GridWidth, GridHeight;
        bool Scrolls;
    };
    for (const Case& c : {Case{4, 11970, 11600, 3975, false}, Case{3, 11970, 11600, 3975, false},
                          Case{2, 11970, 11600, 3975, false}, Case{1, 9300, 8730, 4230, true}}) {
        SCOPED_TRACE(c.Zoom);
        common::ScreenGeometry geometry;
        geometry.ZoomLevel = c.Zoom;
        views::ui::ViewContext context{Practice.Session, Prompter, {}, {}, {}, &geometry};
        views::ui::ViewOutput_P32frm view(context, nullptr);
        view.show();
        QApplication::processEvents();
        QTableWidget* grid = view.Grid;
        const auto px = [&](int twips) { return common::ui::TwipsToPixelsX(twips, &view); };
        const auto py = [&](int twips) { return common::ui::TwipsToPixelsY(twips, &view); };
        EXPECT_NEAR(view.width(), px(c.ViewWidth), 1); // below the title bar
        EXPECT_NEAR(grid->width(), px(c.GridWidth), 1);
        EXPECT_NEAR(grid->height(), py(c.GridHeight), 1);
        ExpectSheetInView(grid, c.Scrolls);
        // The grid and its marks stand inside the window.
        EXPECT_LE(grid->mapTo(&view, QPoint(grid->width(), 0)).x(), view.width());
        EXPECT_LE(view.StarLabel[0]->geometry().right(), view.width());
    }
}

// Every heading and figure of the P11 and P32 reads whole at each screen-size class, with a figure of the
// widest a practice's year gives in each column of money.
TEST_F(ViewScreens, P11AndP32TextsAreWholeAtEverySizeClass) {
    PayAprilAndMay();
    for (const int zoom : {1, 2, 3, 4}) {
        SCOPED_TRACE(zoom);
        common::ScreenGeometry geometry;
        geometry.ZoomLevel = zoom;
        geometry.ScreenWidth = std::map<int, int>{{1, 9600}, {2, 12000}, {3, 15360}, {4, 19200}}[zoom];
        views::ui::ViewContext context{Practice.Session, Prompter, {}, {}, {}, &geometry};
        views::ui::ViewOutput_P11frm p11(context, {1, 2}, nullptr);
        views::ui::ViewOutput_P32frm p32(context, nullptr);
        for (QWidget* view : std::initializer_list<QWidget*>{&p11, &p32}) {
            auto* grid = view->findChild<QTableWidget*>("Grid");
            ASSERT_TRUE(grid);
            // Every figure of the sheet at its widest: whole pounds (the P11's 1a, the P32's student
            // loan) to 99999, a year's pay or tax (the wider columns) to 999999.99, the rest to 99999.99.
            const bool isP11 = view == &p11;
            const std::set<int> pounds = isP11 ? std::set{1} : std::set{2};
            const std::set<int> wide = isP11 ? std::set{14, 17} : std::set{1, 3, 4, 12, 13, 14};
            const std::set<int> notFigures = isP11 ? std::set{0, 11, 12} : std::set{0};
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (!notFigures.count(c))
                        grid->item(r, c)->setText(pounds.count(c) ? "99999"
                                                  : wide.count(c) ? "999999.99"
                                                                  : "99999.99");
            view->show();
            QApplication::processEvents();
            EXPECT_EQ(screen_walker::ClippedTexts(view), std::vector<std::string>{})
                << view->objectName().toStdString();
        }
    }
}

// A year with four NI letters shows the fourth letter's totals on a row of its own, in view with the
// rest: the sheet grows rather than hiding the row behind a scroll bar.
TEST_F(ViewScreens, P11FourthNILetterRowIsInView) {
    PayAprilAndMay();
    auto totals = Practice.Session.Data.ReadEmployeeTotals(1, 2);
    for (const int letter : {0, 2, 3, 4})
        totals.EarningsAtLELToDate[static_cast<std::size_t>(letter)] = 377;
    Practice.Session.Data.WriteEmployeeTotals(1, 2, totals);
    auto* p11 = OpenOnCard<views::ui::ViewOutput_P11frm>(ViewOutput_MainFrm::P11);
    ASSERT_TRUE(p11);
    QApplication::processEvents();
    QTableWidget* grid = p11->Grid;
    ASSERT_EQ(grid->rowCount(), 16);
    for (int row = 12; row < 16; ++row)
        EXPECT_FALSE(Cell(grid, row, 0).isEmpty()) << row;
    EXPECT_EQ(Cell(grid, 15, 0), "E");
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_LE(grid->rowViewportPosition(15) + grid->rowHeight(15), grid->viewport()->height());
}

// Tax shows the tax columns from the month column on at every width of the sheet: narrow, wide enough
// that only a few columns are out of view, and wide enough for all of them.
TEST_F(ViewScreens, TaxShowsTheMonthColumnFirstAtEveryWidth) {
    PayAprilAndMay();
    auto* p11 = OpenOnCard<views::ui::ViewOutput_P11frm>(ViewOutput_MainFrm::P11);
    ASSERT_TRUE(p11);
    int all = 0;
    for (int c = 0; c < p11->Grid->columnCount(); ++c)
        all += p11->Grid->columnWidth(c);
    for (int width = 400; width <= all + 200; width += 40) {
        p11->resize(width, p11->height());
        QApplication::processEvents();
        p11->Tax->click();
        QApplication::processEvents();
        EXPECT_EQ(p11->Grid->columnAt(0), 11) << width;
        p11->NIC->click();
        QApplication::processEvents();
        EXPECT_EQ(p11->Grid->columnAt(0), 0) << width;
    }
}

} // namespace

// Ctrl+Tab stops on each card whose view opens in a window of its own; Enter on its View opens it, and the
// keys go on to the next card without opening anything.
TEST_F(ViewScreens, CardKeysStopOnViewCardsAndEnterOpensThem) {
    PayAprilAndMay();
    auto* screen = Open();
    QApplication::setActiveWindow(screen);
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(screen->ViewTab, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(screen->ViewTab->currentIndex(), ViewOutput_MainFrm::Budgets);
    EXPECT_FALSE(screen->OpenView);
    EXPECT_EQ(QApplication::focusWidget(), screen->ViewButtons[0]);
    SaveScreenshot(screen, "ViewOutput_MainFrm_budgets_card");
    QTest::keyClick(screen->ViewTab, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(screen->ViewTab->currentIndex(), ViewOutput_MainFrm::P11);
    EXPECT_FALSE(screen->OpenView);
    QTest::keyClick(screen->ViewTab, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(screen->ViewTab->currentIndex(), ViewOutput_MainFrm::P32);
    ASSERT_TRUE(screen->ViewButtons[2]->hasFocus());
    QTest::keyClick(screen->ViewButtons[2], Qt::Key_Return);
    ASSERT_TRUE(Shown<views::ui::ViewOutput_P32frm>());
    Screen->OpenView->close();
    Settle();
    // A click on a view card's tab still opens its view at once.
    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Budgets);
    ASSERT_TRUE(Shown<views::ui::ViewOutput_Budgetfrm>());
    Screen->OpenView->close();
    Settle();
}

// Ctrl+Shift+Tab goes back along the cards as Ctrl+Tab goes on: from the instructions it stops on the P32
// and P11 cards without opening their views, whether the keyboard gives Backtab or Tab with Shift.
TEST_F(ViewScreens, CardKeysBackStopOnViewCards) {
    PayAprilAndMay();
    for (Qt::Key key : {Qt::Key_Backtab, Qt::Key_Tab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Backtab");
        auto* screen = Open();
        QApplication::setActiveWindow(screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        for (int card : {ViewOutput_MainFrm::P32, ViewOutput_MainFrm::P11, ViewOutput_MainFrm::Budgets,
                         ViewOutput_MainFrm::Summary}) {
            QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier | Qt::ShiftModifier);
            ASSERT_EQ(screen->ViewTab->currentIndex(), card);
            EXPECT_FALSE(screen->OpenView) << card;
        }
        delete Screen;
    }
}

// Left and Right on the card row stop on each card without opening its view, and keep the focus on the row.
TEST_F(ViewScreens, ArrowsAlongTheCardRowOpenNoView) {
    PayAprilAndMay();
    auto* screen = Open();
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    QWidget* row = screen->ViewTab->tabBar();
    row->setFocus();
    for (int card = 1; card <= ViewOutput_MainFrm::P32; ++card) {
        QTest::keyClick(row, Qt::Key_Right);
        ASSERT_EQ(screen->ViewTab->currentIndex(), card);
        EXPECT_FALSE(screen->OpenView) << card;
        EXPECT_TRUE(row->hasFocus()) << card;
    }
    for (int card = ViewOutput_MainFrm::P11; card >= 0; --card) {
        QTest::keyClick(row, Qt::Key_Left);
        ASSERT_EQ(screen->ViewTab->currentIndex(), card);
        EXPECT_FALSE(screen->OpenView) << card;
    }
    // A click on a view card's tab still opens it at once.
    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::P32);
    ASSERT_TRUE(Shown<views::ui::ViewOutput_P32frm>());
    Screen->OpenView->close();
    Settle();
}

// The arrows scroll the summary: Right a column at a time while the leftmost column shown is below 34,
// Left back to the first, Down and Up a row; no cell is picked out on the way.
TEST_F(ViewScreens, SummaryArrowsScrollAColumnOrARow) {
    auto* summary = MaySummary();
    ASSERT_TRUE(summary);
    QTableWidget* grid = summary->SumGrid1;
    grid->setFixedSize(200, 150); // narrow and low: far more to scroll than 34 columns
    QApplication::processEvents();
    QScrollBar* across = grid->horizontalScrollBar();
    QScrollBar* down = grid->verticalScrollBar();
    ASSERT_GT(across->maximum(), 34);
    ASSERT_GT(down->maximum(), 0);
    const QModelIndex current = grid->currentIndex();
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->columnAt(0), 1);
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->columnAt(0), 34);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->columnAt(0), 33);
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->columnAt(0), 0);
    // A row a press (the scroll bar counts rows), not beyond the last row nor above the first.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(down->value(), 1);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(down->value(), down->maximum());
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(down->value(), 0);
    EXPECT_EQ(grid->currentIndex(), current);
    EXPECT_TRUE(grid->selectedItems().isEmpty());
}

// The monthly summary is as wide as the screen less 500 twips and as tall as the screen less the title
// allowance and 1050 twips, window frame included.
TEST_F(ViewScreens, SummaryIsSizedFromTheScreen) {
    PayAprilAndMay();
    common::ScreenGeometry geometry;
    geometry.ScreenWidth = 19200; // 1280 × 1024 pixels at 96 dots to the inch
    geometry.ScreenHeight = 15360;
    geometry.TitleBarAllowance = 0;
    views::ui::ViewContext context{Practice.Session, Prompter, {}, {}, {}, &geometry};
    Practice.Session.CurrentTaxPeriod = 2;
    views::ui::ViewOutput_SummaryFrm summary(context, nullptr);
    const double dpiX = summary.logicalDpiX(), dpiY = summary.logicalDpiY();
    const int title = summary.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_NEAR(summary.width(), (19200 - 500) / 1440.0 * dpiX, 1);
    EXPECT_NEAR(summary.height() + title, (15360 - 1050) / 1440.0 * dpiY, 1);
}

// Enter on the payslip card's option or month list opens the payslip view; on the summary card's month
// list, the monthly summary.
TEST_F(ViewScreens, EnterFromAnOptionOrListOpensTheCardsView) {
    PayAprilAndMay();
    auto* screen = Open();
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Payslips);
    for (QWidget* from : std::initializer_list<QWidget*>{screen->Optionsingle[0], screen->Combo1}) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        ASSERT_TRUE(Shown<views::ui::ViewOutput_Payslipfrm>()) << from->objectName().toStdString();
        Screen->OpenView->close();
        Settle();
        screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Payslips);
    }
    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Summary);
    screen->Combo3->setFocus();
    QTest::keyClick(screen->Combo3, Qt::Key_Return);
    ASSERT_TRUE(Shown<views::ui::ViewOutput_SummaryFrm>());
    Screen->OpenView->close();
    Settle();
}

// The pointer each message showed under.
struct PointerNotingPrompter : platform::ScriptedPrompter {
    std::vector<Qt::CursorShape> Pointers;
    void Tell(const std::string& title, const std::string& text, platform::Icon icon) override {
        const QCursor* cursor = QApplication::overrideCursor();
        Pointers.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
        ScriptedPrompter::Tell(title, text, icon);
    }
};

// A printout whose printer cannot be had, or whose drawing fails, says so with the hourglass gone, and
// leaves the pointer another screen set as it was.
TEST_F(ViewScreens, AFailedPrintoutGivesThePointerBack) {
    PointerNotingPrompter prompter;
    bool printerFails = true;
    views::ui::ViewContext context{Practice.Session,
                                   prompter,
                                   {},
                                   [&](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                                       if (printerFails) throw std::runtime_error("No printer is installed.");
                                       return std::make_unique<platform::PdfCanvas>(
                                           PdfFile, platform::WriteChosenFile);
                                   },
                                   {}};
    QApplication::setOverrideCursor(Qt::CrossCursor);
    views::ui::PrintWith(context, nullptr, false, [](common::PrintJob&) {});
    printerFails = false;
    views::ui::PrintWith(context, nullptr, true,
                         [](common::PrintJob&) { throw std::runtime_error("The page could not be drawn."); });
    const QCursor* after = QApplication::overrideCursor();
    const Qt::CursorShape shapeAfter = after ? after->shape() : Qt::ArrowCursor;
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(shapeAfter, Qt::CrossCursor);
    ASSERT_EQ(prompter.History().size(), 2u);
    EXPECT_EQ(prompter.History()[0].Text, "No printer is installed.");
    EXPECT_EQ(prompter.History()[1].Text, "The page could not be drawn.");
    EXPECT_EQ(prompter.Pointers, (std::vector<Qt::CursorShape>{Qt::CrossCursor, Qt::CrossCursor}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A view whose figures cannot be read says so, and the hourglass of its reading is gone: the pointer
// is the one there was before.
TEST_F(ViewScreens, AViewThatCannotBeReadGivesThePointerBack) {
    PayAprilAndMay();
    auto* screen = Open();
    const auto monthly = Practice.Folder.Path / "Monthly.p07";
    std::filesystem::remove(monthly);
    std::filesystem::create_directory(monthly);
    for (const int card : {ViewOutput_MainFrm::P11, ViewOutput_MainFrm::P32}) {
        SCOPED_TRACE(card);
        Prompter.Clear();
        QApplication::setOverrideCursor(Qt::CrossCursor);
        screen->ViewTab->setCurrentIndex(card);
        const QCursor* after = QApplication::overrideCursor();
        const Qt::CursorShape shapeAfter = after ? after->shape() : Qt::ArrowCursor;
        QApplication::restoreOverrideCursor();
        EXPECT_EQ(shapeAfter, Qt::CrossCursor);
        EXPECT_EQ(LastMessage(), "Error");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (Screen->OpenView) Screen->OpenView->close();
        Settle();
        screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Instructions);
    }
}

// The budget list stepped with the arrows keeps the focus, so the clerk can look along the budgets;
// Enter takes the budget shown as chosen and goes on to Cancel, as choosing from the opened list does.
TEST_F(ViewScreens, BudgetChosenByEnterGoesOnToCancel) {
    PayAprilAndMay();
    auto* screen = Open();
    screen->ViewTab->setCurrentIndex(ViewOutput_MainFrm::Budgets);
    auto* budget = Shown<views::ui::ViewOutput_Budgetfrm>();
    ASSERT_TRUE(budget);
    QApplication::setActiveWindow(budget);
    budget->BudgetCombo->setFocus();
    QTest::keyClick(budget->BudgetCombo, Qt::Key_Down);
    Settle();
    EXPECT_EQ(budget->BudgetCombo->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), budget->BudgetCombo);
    QTest::keyClick(budget->BudgetCombo, Qt::Key_Return);
    Settle();
    EXPECT_EQ(budget->BudgetCombo->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), budget->Cancel);
    budget->Cancel->click();
    Settle();
}
