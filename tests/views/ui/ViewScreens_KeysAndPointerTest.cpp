// Keys along the view cards and in the summary, and the pointer given back after a failure.
#include "ViewScreensFixture.h"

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
    Settle();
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
                                           platform::ChosenFileWriter(PdfFile.toStdString()));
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
