#include "views/ui/ViewOutput_P11frm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>
#include <numeric>

#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"
#include "printing/MonthlyPrintRuns.h"
#include "views/ui/SheetFont.h"

namespace views::ui {

namespace {

constexpr int TaxColumn = 11; // the grid's index of column 12, where the tax columns start
constexpr int YearRow = 13;   // rows 13..15 hold the year's totals; further NI letters go below
const QColor Fixed = WindowsColour(0xC0E0FF);

// Column widths in character units, columns 1..23: the sheet's proportions.
constexpr double ColumnUnits[24] = {0,   3.5, 4.0, 5.8, 5.8, 5.8, 5.8, 5.8, 5.8, 5.8, 5.8, 5.8,
                                    2.0, 5.0, 5.8, 7.0, 5.8, 5.8, 7.0, 5.8, 5.8, 5.8, 5.8, 5.8};
// Row heights in the grid's units: the heading 20, every other row 12.
constexpr double HeadingUnits = 20;
constexpr double RowUnits = 12;
constexpr int SheetRows = 15;
// The widest figure a column of 5.8 units holds, and the widest heading.
const char* const WidestFigure = "99999.99";

// The grid scrolls by whole columns, the scroll bar's value the first column shown. Its range always reaches
// past the month column, so the Tax button and the arrows put it first even when every column is in view
// (and no scroll bar shows), as at the range's end the grid would show the last column flush right instead.
void ReachPastTaxColumn(QTableWidget* grid) {
    QScrollBar* bar = grid->horizontalScrollBar();
    if (bar->maximum() <= TaxColumn) bar->setRange(bar->minimum(), TaxColumn + 1);
}

// The sheet's grid keeps the first column it was scrolled to also when every column fits, where the table
// would otherwise put the first column back at each layout.
class SheetGrid : public QTableWidget {
  public:
    SheetGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {}

  protected:
    void updateGeometries() override {
        QTableWidget::updateGeometries();
        ReachPastTaxColumn(this);
        horizontalHeader()->setOffsetToSectionPosition(horizontalScrollBar()->value());
    }
};

// Left and Right scroll the sheet a column at a time instead of moving along a row.
class ColumnScrollKeys : public QObject {
  public:
    explicit ColumnScrollKeys(QTableWidget* grid) : QObject(grid), grid_(grid) {
        grid->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        ReachPastTaxColumn(grid_);
        QScrollBar* bar = grid_->horizontalScrollBar();
        if (key->key() == Qt::Key_Right) {
            // Right stops once column 10 is the first shown.
            if (bar->value() < 9) bar->setValue(bar->value() + 1);
            return true;
        }
        if (key->key() == Qt::Key_Left) {
            bar->setValue(std::max(0, bar->value() - 1));
            return true;
        }
        return false;
    }

  private:
    QTableWidget* grid_;
};

Qt::Alignment AlignmentOf(int column) {
    return column == 1 || column == 12 || column == 13 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter;
}

} // namespace

ViewOutput_P11frm::ViewOutput_P11frm(ViewContext& context, std::vector<int> employees, QWidget* parent)
    : ViewWindow(context, "ViewOutput_P11frm", "Deduction Working Sheet (P11)", parent),
      employees_(std::move(employees)) {
    // The screen's size class sets the sheet's sizes; without one, the largest.
    zoomLevel_ = context_.Screen ? context_.Screen->ZoomLevel : 4;
    const P11ViewSizes sizes = P11ViewSizesFor(zoomLevel_);
    auto* layout = new QVBoxLayout(this);
    // Narrow margins: the smaller classes' windows are only a little wider than their grids.
    const int margin = common::ui::TwipsToPixelsX(90, this);
    layout->setContentsMargins(margin, margin, margin, margin);
    auto* top = new QHBoxLayout;
    ComboLabel = new QLabel("Deduction Working Sheet for - ", this);
    ComboLabel->setObjectName("ComboLabel");
    MonthsCombo = new QComboBox(this);
    MonthsCombo->setObjectName("MonthsCombo");
    for (int e : employees_)
        MonthsCombo->addItem(
            platform::FromCp1252(store::EmployeeFullName(context_.Session.Data.ReadEmployeeRecord(e))));
    topLead_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    comboLead_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    top->setSpacing(0);
    topRow_ = top;
    top->addItem(topLead_);
    top->addWidget(ComboLabel);
    top->addItem(comboLead_);
    top->addWidget(MonthsCombo);
    top->addStretch();
    layout->addLayout(top);
    InformationLabel = new QLabel("Columns 1a to 1j contain NIC , SSP and SMP information.  Columns 2 to 8 "
                                  "contain the tax calculation.  The "
                                  "column headings (1a, 1b ..  2,3, etc.) are identical to the standard P11 "
                                  "headings and are fully defined in "
                                  "the HELP screen.    ",
                                  this);
    InformationLabel->setObjectName("InformationFrame");
    InformationLabel->setWordWrap(true);
    auto* information = new QHBoxLayout;
    informationLead_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    information->setSpacing(0);
    informationRow_ = information;
    information->addItem(informationLead_);
    information->addWidget(InformationLabel, 1);
    layout->addLayout(information);
    // The grid and the buttons under it stand in a column as wide as the grid, the buttons measured from
    // its edges.
    auto* sheet = new QWidget(this);
    sheet->setObjectName("Sheet");
    sheet->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Grid = new SheetGrid(SheetRows, 23, sheet);
    SetUpGrid(Grid, "Grid");
    QStringList headings;
    for (int c = 1; c <= 23; ++c)
        headings << platform::FromCp1252(P11Headings()[static_cast<std::size_t>(c)]);
    // The tax code's column is too narrow for its heading on one line; the heading row has room for two.
    headings[12].replace(' ', '\n');
    Grid->setHorizontalHeaderLabels(headings);
    Grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    Grid->setTextElideMode(Qt::ElideNone); // a month number or figure uses its cell's margins too
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setHorizontalScrollBarPolicy(sizes.Scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Grid->horizontalHeader()->setMinimumSectionSize(1); // the month column is narrower than the default
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setMinimumSectionSize(1);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Widths and heights in the sheet's proportions, laid out so that every column and row fills the grid of
    // the largest size class exactly; the smaller classes show part of the same sheet.
    const int frame = 2 * Grid->frameWidth();
    const double unitX = (common::ui::TwipsToPixelsX(P11WholeGridWidth, this) - frame) /
                         std::accumulate(std::begin(ColumnUnits), std::end(ColumnUnits), 0.0);
    double before = 0;
    for (int c = 1; c <= 23; ++c) {
        Grid->setColumnWidth(c - 1, PartSize(before, ColumnUnits[c], unitX));
        before += ColumnUnits[c];
    }
    unitY_ = (common::ui::TwipsToPixelsY(P11WholeGridHeight, this) - frame) /
             (HeadingUnits + SheetRows * RowUnits);
    Grid->horizontalHeader()->setFixedHeight(PartSize(0, HeadingUnits, unitY_));
    const int padding = Grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Grid) + 1;
    // The widest figure fits its column and a line a row.
    const int figureColumn = Grid->columnWidth(2), row = PartSize(HeadingUnits, RowUnits, unitY_);
    Grid->setFont(SheetFont(Grid->font(), [&](const QFont& font) {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(WidestFigure) + 2 * padding < figureColumn &&
               metrics.height() + 2 <= row;
    }));
    Grid->horizontalHeader()->setFont(Grid->font()); // its style sheet would keep the screen's font
    Grid->setFixedWidth(common::ui::TwipsToPixelsX(sizes.GridWidth, this));
    gridHeight_ = common::ui::TwipsToPixelsY(sizes.GridHeight, this);
    sheet->setFixedWidth(Grid->width());
    ColourHeadings(Grid, Fixed);
    new ColumnScrollKeys(Grid);
    connect(Grid->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { ReachPastTaxColumn(Grid); });
    column->addWidget(Grid);
    auto* buttons = new QHBoxLayout;
    NIC = common::ui::ScreenButton("NIC", "&NIC", this);
    Tax = common::ui::ScreenButton("Tax", "&Tax", this);
    PrintP11Btn = common::ui::ScreenButton("PrintP11Btn", "&Print", this);
    buttons->addWidget(NIC);
    buttons->addWidget(Tax);
    ToPdfCheck = PdfBox(this);
    buttons->addStretch();
    buttons->addWidget(ToPdfCheck);
    buttons->addWidget(PrintP11Btn);
    AddHelpAndCancel(buttons, true);
    // The gaps are set once the buttons' sizes are known (SpaceButtons).
    buttons->setSpacing(0);
    buttons->insertSpacing(1, std::max(6, style()->layoutSpacing(QSizePolicy::PushButton,
                                                                 QSizePolicy::PushButton, Qt::Horizontal)));
    for (QPushButton* before : {Cancel, Help}) {
        buttonGaps_.push_back(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
        buttons->insertItem(buttons->indexOf(before), buttonGaps_.back());
    }
    buttonGaps_.push_back(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    buttons->addItem(buttonGaps_.back());
    for (QWidget* button : std::initializer_list<QWidget*>{NIC, Tax, ToPdfCheck, PrintP11Btn})
        buttons->setAlignment(button, Qt::AlignBottom);
    for (QPushButton* button : {Cancel, Help})
        buttons->setAlignment(button, Qt::AlignTop);
    buttonRow_ = buttons;
    column->addLayout(buttons);
    layout->addWidget(sheet, 0, Qt::AlignHCenter);
    layout->addStretch(); // room the window has over the sheet stays below it
    // Tab follows the screen, the buttons last.
    QWidget* order[] = {MonthsCombo, Grid, NIC, Tax, ToPdfCheck, PrintP11Btn, Cancel, Help};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    connect(PrintP11Btn, &QPushButton::clicked, this, [this] {
        auto& session = context_.Session;
        PrintWith(context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
            printing::PrintP11FromView(job,
                                       printing::ReadPayrollYear(session.Data, session.Practice, session.Tax),
                                       session.CurrentEmployeeNumber, context_.EmployeePhoto);
        });
    });
    connect(MonthsCombo, &QComboBox::activated, this, &ViewOutput_P11frm::EmployeeChosen);
    connect(NIC, &QPushButton::clicked, this, [this] { ScrollToColumn(0); });
    connect(Tax, &QPushButton::clicked, this, [this] { ScrollToColumn(TaxColumn); });
    context_.Session.CurrentEmployeeNumber = employees_.front();
    MonthsCombo->setCurrentIndex(0);
    SetDatatoP11();
    PlaceTopRow();
    SizeWindow();
}

void ViewOutput_P11frm::SizeWindow() {
    // The window's width and height by size class, below its title bar; a width worked out from the
    // screen's is the whole window's, so that it stays on the screen: the frame comes off.
    const int screenWidth = context_.Screen ? context_.Screen->ScreenWidth : 0;
    const QMargins frame = zoomLevel_ == 2 ? common::ui::PlacedFrameMargins(*this) : QMargins();
    resize(common::ui::TwipsToPixelsX(P11ViewWidthTwips(zoomLevel_, screenWidth), this) - frame.left() -
               frame.right(),
           common::ui::TwipsToPixelsY(P11ViewSizesFor(zoomLevel_).ViewHeight, this));
}

void ViewOutput_P11frm::SetDatatoP11() {
    auto& session = context_.Session;
    const auto sheet = BuildP11Sheet(session.Data, session.Tax, session.CurrentEmployeeNumber);
    Grid->setUpdatesEnabled(false);
    Grid->clearContents();
    const int extraLetters = std::max(0, static_cast<int>(sheet.Letters.size()) - 3);
    Grid->setRowCount(15 + extraLetters);
    QStringList rowNames;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        for (int c = 1; c <= 23; ++c)
            SetCell(Grid, r, c - 1, "", AlignmentOf(c), Qt::white);
    }
    for (int m = 0; m < 12; ++m) {
        const auto& row = sheet.Months[static_cast<std::size_t>(m)];
        for (int c = 1; c <= 23; ++c)
            SetCell(Grid, m, c - 1, row[static_cast<std::size_t>(c)], AlignmentOf(c),
                    c == 12 ? Fixed : QColor(Qt::white));
        QFont bold = Grid->font();
        bold.setBold(true);
        Grid->item(m, 11)->setFont(bold);
    }
    const int yearRow = YearRow - 1;
    for (int r = yearRow; r < Grid->rowCount(); ++r)
        for (int c = 1; c <= 23; ++c)
            if (r == yearRow || c <= 6 || c >= 12) common::ui::SetCellColour(Grid->item(r, c - 1), Fixed);
    for (std::size_t i = 0; i < sheet.Letters.size(); ++i)
        for (int c = 1; c <= 6; ++c)
            SetCell(Grid, yearRow + static_cast<int>(i), c - 1,
                    sheet.Letters[i][static_cast<std::size_t>(c - 1)], AlignmentOf(c), Fixed);
    for (int k = 0; k < 5; ++k)
        SetCell(Grid, yearRow, 6 + k, sheet.StatutoryTotals[static_cast<std::size_t>(k)], AlignmentOf(7 + k),
                Fixed);
    SetCell(Grid, yearRow, 15, "Pay", Qt::AlignRight | Qt::AlignVCenter, Fixed);
    SetCell(Grid, yearRow, 16, "& Tax", Qt::AlignLeft | Qt::AlignVCenter, Fixed);
    SetCell(Grid, yearRow, 17, "Totals", Qt::AlignLeft | Qt::AlignVCenter, Fixed);
    const char* previous[] = {"<- Previo", "us Empl-", "oyment->"};
    const char* current[] = {"<---This", "Employm-", "ent------>"};
    for (int k = 0; k < 3; ++k) {
        const Qt::Alignment align =
            k == 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        SetCell(Grid, yearRow + 1, 15 + k, previous[k], align, Fixed);
        SetCell(Grid, yearRow + 2, 15 + k, current[k], align, Fixed);
    }
    SetCell(Grid, yearRow + 1, 14, sheet.PreviousPay, AlignmentOf(15), Qt::white);
    SetCell(Grid, yearRow + 1, 18, sheet.PreviousTax, AlignmentOf(19), Qt::white);
    SetCell(Grid, yearRow + 2, 14, sheet.ThisPay, AlignmentOf(15), Qt::white);
    SetCell(Grid, yearRow + 2, 18, sheet.ThisTax, AlignmentOf(19), Qt::white);
    for (int c = 15; c <= 17; ++c) {
        QFont bold = Grid->font();
        bold.setBold(true);
        Grid->item(yearRow, c)->setFont(bold);
    }
    Grid->setUpdatesEnabled(true);
    // Every row in view: the sheet grows by a further NI letter's row rather than hiding it.
    for (int r = 0; r < Grid->rowCount(); ++r)
        Grid->setRowHeight(r, PartSize(HeadingUnits + r * RowUnits, RowUnits, unitY_));
    int tall = gridHeight_;
    for (int r = SheetRows; r < Grid->rowCount(); ++r)
        tall += Grid->rowHeight(r);
    if (const int more = tall - Grid->height(); isVisible() && more > 0) resize(width(), height() + more);
    Grid->setFixedHeight(tall);
    setWindowTitle(platform::FromCp1252(sheet.Caption));
}

void ViewOutput_P11frm::EmployeeChosen(int index) {
    if (index < 0 || index >= static_cast<int>(employees_.size())) return;
    {
        const common::ui::Hourglass hourglass;
        context_.Session.CurrentEmployeeNumber = employees_[static_cast<std::size_t>(index)];
        SetDatatoP11();
    }
    common::ui::MoveOnFromChoice(MonthsCombo, Cancel);
}

void ViewOutput_P11frm::PlaceTopRow() {
    // Left edges on the window by size class: the label, the employee list and the information.
    const int margin = layout()->contentsMargins().left();
    const auto lead = [this, margin](int twips) {
        return std::max(0, common::ui::TwipsToPixelsX(twips, this) - margin);
    };
    const bool small = zoomLevel_ == 2, middle = zoomLevel_ == 3;
    const int label = lead(small ? 2900 : middle ? 4600 : 5100);
    const int combo = lead(small ? 5300 : middle ? 7000 : 7500);
    topLead_->changeSize(label, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // The label takes the room up to the list, on two lines where its text is wider.
    const int gap = 6;
    ComboLabel->setWordWrap(true);
    ComboLabel->setFixedWidth(combo - label - gap);
    comboLead_->changeSize(gap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    informationLead_->changeSize(lead(small    ? 1200
                                      : middle ? 2900
                                               : 3400),
                                 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    topRow_->invalidate();
    informationRow_->invalidate();
}

void ViewOutput_P11frm::SpaceButtons() {
    // Left edges measured from the grid's right edge: Help 2000 twips, Cancel 1320 before Help, Print 1200
    // before Cancel.
    const auto gap = [this](int twips, QPushButton* button) {
        return std::max(0, common::ui::TwipsToPixelsX(twips, this) - button->sizeHint().width());
    };
    const int gaps[] = {gap(1200, PrintP11Btn), gap(1320, Cancel), gap(2000, Help)};
    for (std::size_t k = 0; k < buttonGaps_.size(); ++k)
        buttonGaps_[k]->changeSize(gaps[k], 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // Tops measured from the grid's bottom edge: Cancel and Help 90 twips, NIC, Tax and Print 120.
    if (!rowSpaced_) {
        rowSpaced_ = true;
        buttonRow_->setContentsMargins(0, common::ui::TwipsToPixelsY(90, this), 0, 0);
        buttonRow_->addStrut(Cancel->sizeHint().height() + common::ui::TwipsToPixelsY(30, this));
    }
    // The row stands in the sheet's own layout: that one takes the new sizes first, then the window's.
    buttonRow_->invalidate();
    Grid->parentWidget()->layout()->activate();
    layout()->invalidate();
}

void ViewOutput_P11frm::showEvent(QShowEvent* event) {
    SpaceButtons();
    ViewWindow::showEvent(event);
}

void ViewOutput_P11frm::ScrollToColumn(int column) {
    ReachPastTaxColumn(Grid);
    Grid->horizontalScrollBar()->setValue(column);
}

} // namespace views::ui

#include "moc_ViewOutput_P11frm.cpp"
