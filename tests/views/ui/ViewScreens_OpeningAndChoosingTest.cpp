// Opening each view, choosing its month and payslip, and what is shown when there is none.
#include "ViewScreensFixture.h"

namespace {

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
        Settle();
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
        Settle();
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
    Settle();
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

} // namespace
