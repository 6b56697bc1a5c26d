#include "views/ui/ViewOutput_P32frm.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"
#include "printing/MonthlyPrintRuns.h"
#include "store/Tables.h"

namespace views::ui {

namespace {
// Column widths in character units, columns 1..15: the record's proportions.
constexpr double P32ColumnUnits[16] = {0, 3, 7, 6, 7, 7, 6.1, 6.1, 6.1, 6.1, 6.1, 6.1, 6.1, 7.1, 7.1, 7.5};
// The marks stand this far right of the grid, beside their month rows.
constexpr int MarkGapTwips = 90;
// Pixels the window needs round the grid: frame, margins, the marks.
constexpr int RoomAroundGrid = 120;

// Widths in the record's proportions, each column at least as wide as its heading and figures.
void SizeP32Columns(QTableWidget* grid) {
    grid->resizeColumnsToContents();
    double unit = 0;
    for (int c = 1; c <= TotalDue; ++c)
        unit = std::max(unit,
                        std::max(grid->columnWidth(c - 1), grid->horizontalHeader()->sectionSizeHint(c - 1)) /
                            P32ColumnUnits[c]);
    for (int c = 1; c <= TotalDue; ++c)
        grid->setColumnWidth(c - 1, static_cast<int>(std::lround(P32ColumnUnits[c] * unit)));
}

// Heights 40 : 10 : 20 for the headings, the months and the totals.
void SizeP32Rows(QTableWidget* grid) {
    const int month = grid->verticalHeader()->defaultSectionSize();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int m = 0; m < 12; ++m)
        grid->setRowHeight(m, month);
    grid->setRowHeight(12, 2 * month);
    grid->horizontalHeader()->setFixedHeight(4 * month);
    // As big as its cells where the screen has room for them; on a smaller screen it scrolls.
    const int frame = 2 * grid->frameWidth();
    const QSize cells(grid->horizontalHeader()->length() + frame,
                      grid->horizontalHeader()->height() + grid->verticalHeader()->length() + frame);
    const QScreen* screen = grid->screen();
    if (!screen || (cells.width() + RoomAroundGrid <= screen->availableGeometry().width() &&
                    cells.height() + RoomAroundGrid <= screen->availableGeometry().height()))
        grid->setFixedSize(cells);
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
    SizeP32Columns(Grid);
    SizeP32Rows(Grid);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(Grid);
    // Room for the marks right of the grid.
    gridRow->addSpacing(common::ui::TwipsToPixelsX(MarkGapTwips, this) +
                        fontMetrics().horizontalAdvance("**"));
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
    PrintaP32 = ViewButton("PrintaP32", "&Print", this);
    buttons->addStretch();
    buttons->addWidget(PrintaP32);
    AddHelpAndCancel(buttons);
    layout->addLayout(buttons);
    connect(PrintaP32, &QPushButton::clicked, this, [this] {
        auto& session = context_.Session;
        PrintWith(context_, this, false, [&](common::PrintJob& job) {
            printing::PrintP32FromView(
                job, printing::ReadPayrollYear(session.Data, session.Practice, session.Tax));
        });
        Cancel->setFocus();
    });
    resize(sizeHint()); // not adjustSize: that keeps a window within two thirds of the screen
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
