#include "views/ui/ViewOutput_P32frm.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"
#include "printing/MonthlyPrintRuns.h"
#include "store/Tables.h"
#include "views/ui/SheetFont.h"

namespace views::ui {

namespace {
// Column widths in character units, columns 1..15: the record's proportions.
constexpr double P32ColumnUnits[16] = {0, 3, 7, 6, 7, 7, 6.1, 6.1, 6.1, 6.1, 6.1, 6.1, 6.1, 7.1, 7.1, 7.5};
// Row heights in the grid's units: a month 10, the headings 40 and the totals 20.
constexpr int P32MonthUnits = 10;
constexpr int P32GridUnits = 40 + 12 * P32MonthUnits + 20;
// The marks stand this far right of the grid, beside their month rows.
constexpr int MarkGapTwips = 90;
// The widest figures: a month's or a total in a column of 6.1 units, a year's tax in one of 7.
const char* const P32WidestFigure = "99999.99";
const char* const P32WidestTotal = "999999.99";

// Widths in the record's proportions, together as wide as the whole grid; each row a whole number of
// pixels, the headings four rows and the totals two.
void SizeP32Grid(QTableWidget* grid, QWidget* view) {
    const int frame = 2 * grid->frameWidth();
    const double unitX = (common::ui::TwipsToPixelsX(P32WholeGridWidth, view) - frame) /
                         std::accumulate(std::begin(P32ColumnUnits), std::end(P32ColumnUnits), 0.0);
    auto* header = grid->horizontalHeader();
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Fixed);
    double before = 0;
    for (int c = 1; c <= TotalDue; ++c) {
        grid->setColumnWidth(c - 1, PartSize(before, P32ColumnUnits[c], unitX));
        before += P32ColumnUnits[c];
    }
    const int month =
        (common::ui::TwipsToPixelsY(P32WholeGridHeight, view) - frame) * P32MonthUnits / P32GridUnits;
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int m = 0; m < 12; ++m)
        grid->setRowHeight(m, month);
    grid->setRowHeight(12, 2 * month);
    header->setFixedHeight(4 * month);

    // The largest font in which every figure and heading line stands whole (a heading drawn bold where
    // its column is the current one) and a line fits a month row.
    const int padding = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    grid->setFont(SheetFont(grid->font(), [&](const QFont& font) {
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(P32WidestFigure) + 2 * padding >= grid->columnWidth(SSPRecovered - 1) ||
            metrics.horizontalAdvance(P32WidestTotal) + 2 * padding >= grid->columnWidth(IncomeTax - 1) ||
            metrics.height() + 2 > month || 4 * metrics.lineSpacing() > header->height())
            return false;
        QFont bold = font;
        bold.setBold(true);
        const QFontMetrics headings(bold);
        for (int c = 1; c <= TotalDue; ++c)
            for (const QString& line : grid->horizontalHeaderItem(c - 1)->text().split('\n'))
                if (headings.horizontalAdvance(line) + 2 * padding >= grid->columnWidth(c - 1)) return false;
        return true;
    }));
    header->setFont(grid->font()); // its style sheet would keep the screen's font
}
} // namespace

ViewOutput_P32frm::ViewOutput_P32frm(ViewContext& context, QWidget* parent)
    : ViewWindow(context, "ViewOutput_P32frm", "Employer's Payment Record (P32)", parent) {
    auto& session = context_.Session;
    const int period = session.CurrentTaxPeriod;
    const P32Year year = BuildP32(session.Data, session.Practice, session.Tax);
    session.CurrentTaxPeriod = period;

    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel("Employer's Payment Record (P32) for " +
                            platform::FromCp1252(store::Trim(session.Practice.PracticeName)),
                        this);
    Label1->setObjectName("Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    layout->addWidget(Label1);
    Grid = MakeGrid(this, "Grid", 13, TotalDue);
    QStringList headings;
    for (int c = 1; c <= TotalDue; ++c)
        headings << platform::FromCp1252(P32Headings()[static_cast<std::size_t>(c)]);
    Grid->setHorizontalHeaderLabels(headings);
    const QColor edge = WindowsColour(0xC0E0FF);
    for (int m = 0; m < 12; ++m) {
        const auto& row = year.Months[static_cast<std::size_t>(m)];
        SetCell(Grid, m, 0, std::to_string(m + 1), Qt::AlignCenter);
        for (int c = IncomeTax; c <= TotalDue; ++c)
            SetCell(Grid, m, c - 1, P32Cell(row, c));
        auto* mark = new QLabel("*", this);
        mark->setObjectName(QString("StarLabel(%1)").arg(m));
        mark->setVisible(row.Incentive);
        StarLabel[static_cast<std::size_t>(m)] = mark;
    }
    SetCell(Grid, 12, 0, "", Qt::AlignCenter, edge);
    for (int c = IncomeTax; c <= TotalDue; ++c)
        SetCell(Grid, 12, c - 1, P32TotalCell(year, c), Qt::AlignRight | Qt::AlignVCenter, edge);
    ColourHeadings(Grid, edge);
    // The screen's size class gives the view's width and its grid's size; the smallest scrolls.
    const P32ViewSizes sizes = P32ViewSizesFor(context_.Screen ? context_.Screen->ZoomLevel : 4);
    SizeP32Grid(Grid, this);
    Grid->setFixedSize(common::ui::TwipsToPixelsX(sizes.GridWidth, this),
                       common::ui::TwipsToPixelsY(sizes.GridHeight, this));
    const bool scrolls = sizes.GridWidth < P32WholeGridWidth;
    Grid->setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Narrow margins: the window is only a little wider than its grid.
    const int margin = common::ui::TwipsToPixelsX(90, this);
    layout->setContentsMargins(margin, margin, margin, margin);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(Grid);
    // Room for the marks right of the grid.
    gridRow->addSpacing(common::ui::TwipsToPixelsX(MarkGapTwips, this) +
                        fontMetrics().horizontalAdvance("*"));
    gridRow->addStretch();
    layout->addLayout(gridRow);

    auto* note = new QHBoxLayout;
    Star = new QLabel("*", this);
    Star->setObjectName("Star");
    StarText = new QLabel(platform::FromCp1252(year.StarText), this);
    StarText->setObjectName("StarText");
    StarText->setWordWrap(true);
    StarAdvice = new QLabel("See the HELP screen for details of the E-filing \u00a3"
                            "150 incentive payment.",
                            this);
    StarAdvice->setObjectName("StarAdvice");
    note->addWidget(Star);
    note->addWidget(StarText, 1);
    note->addWidget(StarAdvice, 1);
    const bool taken = year.IncentiveMonth != 0;
    Star->setVisible(taken);
    StarText->setVisible(taken);
    StarAdvice->setVisible(!taken);
    layout->addLayout(note);

    auto* buttons = new QHBoxLayout;
    PrintaP32 = common::ui::ScreenButton("PrintaP32", "&Print", this);
    ToPdfCheck = PdfBox(this);
    setTabOrder(ToPdfCheck, PrintaP32); // the box first, as it stands
    buttons->addStretch();
    buttons->addWidget(ToPdfCheck);
    buttons->addWidget(PrintaP32);
    AddHelpAndCancel(buttons);
    layout->addLayout(buttons);
    connect(PrintaP32, &QPushButton::clicked, this, [this] {
        auto& session = context_.Session;
        PrintWith(context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
            printing::PrintP32FromView(
                job, printing::ReadPayrollYear(session.Data, session.Practice, session.Tax));
        });
        Cancel->setFocus();
    });
    // Its height the layout's; not adjustSize, which keeps a window within two thirds of the screen.
    resize(common::ui::TwipsToPixelsX(sizes.ViewWidth, this), sizeHint().height());
}

void ViewOutput_P32frm::PlaceMarks() {
    // 90 twips right of the grid's right edge, each centred on its month row.
    const QPoint corner = Grid->mapTo(this, QPoint(Grid->width(), 0));
    const int top = Grid->frameWidth() + Grid->horizontalHeader()->height();
    for (int m = 0; m < 12; ++m) {
        QLabel* mark = StarLabel[static_cast<std::size_t>(m)];
        mark->adjustSize();
        mark->move(corner.x() + common::ui::TwipsToPixelsX(MarkGapTwips, this),
                   corner.y() + top + Grid->rowViewportPosition(m) +
                       (Grid->rowHeight(m) - mark->height()) / 2);
        mark->raise();
    }
}

void ViewOutput_P32frm::resizeEvent(QResizeEvent* event) {
    ViewWindow::resizeEvent(event);
    PlaceMarks();
}

void ViewOutput_P32frm::showEvent(QShowEvent* event) {
    ViewWindow::showEvent(event);
    PlaceMarks();
}

} // namespace views::ui

#include "moc_ViewOutput_P32frm.cpp"
