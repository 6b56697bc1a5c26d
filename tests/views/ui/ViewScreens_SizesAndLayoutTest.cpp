// The sizes of the payslip, summary, P11 and P32 views: their grids, columns, buttons and texts.
#include "ViewScreensFixture.h"

namespace {

// The payslip's heading strip, totals and net pay are as tall as their two rows, without an empty band
// under the figures: headings of 300 twips, the strip's figures 250 and the totals' 300.
TEST_F(ViewScreens, PayslipGridsAreAsTallAsTheirRows) {
    auto* slip = MayPayslips();
    ASSERT_TRUE(slip);
    Settle();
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
    Settle();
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
        Settle();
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
        Settle();
        ASSERT_NE(slip->Combo2->currentIndex(), employee);
        slip->Previous->click();
        Settle();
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
        Settle();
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
    Settle();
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
        Settle();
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
        Settle();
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
        Settle();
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
            Settle();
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
    Settle();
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
        Settle();
        p11->Tax->click();
        Settle();
        EXPECT_EQ(p11->Grid->columnAt(0), 11) << width;
        p11->NIC->click();
        Settle();
        EXPECT_EQ(p11->Grid->columnAt(0), 0) << width;
    }
}

} // namespace
