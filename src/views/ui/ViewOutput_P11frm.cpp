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

#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"
#include "printing/MonthlyPrintRuns.h"

namespace views::ui {

namespace {

constexpr int TaxColumn = 11; // the grid's index of column 12, where the tax columns start
constexpr int YearRow = 13; // rows 13..15 hold the year's totals; further NI letters go below
const QColor Fixed = WindowsColour(0xC0E0FF);

// Column widths in character units, columns 1..23: the sheet's proportions.
constexpr double ColumnUnits[24] = {0,   3.5, 4.0, 5.8, 5.8, 5.8, 5.8, 5.8, 5.8, 5.8, 5.8, 5.8,
                                    2.0, 5.0, 5.8, 7.0, 5.8, 5.8, 7.0, 5.8, 5.8, 5.8, 5.8, 5.8};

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
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    ComboLabel = new QLabel("Deduction Working Sheet for - ", this);
    ComboLabel->setObjectName("ComboLabel");
    MonthsCombo = new QComboBox(this);
    MonthsCombo->setObjectName("MonthsCombo");
    for (int e : employees_)
        MonthsCombo->addItem(
            platform::FromCp1252(store::EmployeeFullName(context_.Session.Data.ReadEmployeeRecord(e))));
    top->addWidget(ComboLabel);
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
    layout->addWidget(InformationLabel);
    Grid = MakeGrid(this, "Grid", 15, 23);
    QStringList headings;
    for (int c = 1; c <= 23; ++c)
        headings << platform::FromCp1252(P11Headings()[static_cast<std::size_t>(c)]);
    Grid->setHorizontalHeaderLabels(headings);
    Grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    // A character unit is wide enough for the amounts the columns hold; the heading row is 20 to the
    // rows' 12.
    const double unit = 1.6 * Grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    Grid->horizontalHeader()->setMinimumSectionSize(1); // the month column is narrower than the default
    for (int c = 1; c <= 23; ++c)
        Grid->setColumnWidth(c - 1, static_cast<int>(ColumnUnits[c] * unit + 0.5));
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setFixedHeight(Grid->verticalHeader()->defaultSectionSize() * 20 / 12);
    ColourHeadings(Grid, Fixed);
    new ColumnScrollKeys(Grid);
    // The Tax button puts column 12 first even when the columns after it leave the grid part empty:
    // the scroll range always reaches past it, as at its end the grid shows the last column flush
    // right instead of the column asked for.
    connect(Grid->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int minimum, int maximum) {
        if (maximum <= TaxColumn) Grid->horizontalScrollBar()->setRange(minimum, TaxColumn + 1);
    });
    layout->addWidget(Grid);
    auto* buttons = new QHBoxLayout;
    NIC = ViewButton("NIC", "&NIC", this);
    Tax = ViewButton("Tax", "&Tax", this);
    PrintP11Btn = ViewButton("PrintP11Btn", "&Print", this);
    buttons->addWidget(NIC);
    buttons->addWidget(Tax);
    buttons->addStretch();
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
    for (QPushButton* button : {NIC, Tax, PrintP11Btn})
        buttons->setAlignment(button, Qt::AlignBottom);
    for (QPushButton* button : {Cancel, Help})
        buttons->setAlignment(button, Qt::AlignTop);
    buttonRow_ = buttons;
    layout->addLayout(buttons);
    connect(PrintP11Btn, &QPushButton::clicked, this, [this] {
        auto& session = context_.Session;
        PrintWith(context_, this, false, [&](common::PrintJob& job) {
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
    resize(1180, 470);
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
            if (r == yearRow || c <= 6 || c >= 12) Grid->item(r, c - 1)->setBackground(Fixed);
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
    const int tall = Grid->horizontalHeader()->height() + Grid->verticalHeader()->length() +
                     2 * Grid->frameWidth() + Grid->horizontalScrollBar()->sizeHint().height();
    if (const int more = tall - Grid->height(); isVisible() && more > 0) resize(width(), height() + more);
    Grid->setMinimumHeight(tall);
    setWindowTitle(platform::FromCp1252(sheet.Caption));
}

void ViewOutput_P11frm::EmployeeChosen(int index) {
    if (index < 0 || index >= static_cast<int>(employees_.size())) return;
    {
        const common::ui::Hourglass hourglass;
        context_.Session.CurrentEmployeeNumber = employees_[static_cast<std::size_t>(index)];
        SetDatatoP11();
    }
    Cancel->setFocus();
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
        const int spacing = layout()->spacing() >= 0 ? layout()->spacing()
                                                     : style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
        buttonRow_->setContentsMargins(0, std::max(0, common::ui::TwipsToPixelsY(90, this) - spacing), 0, 0);
        buttonRow_->addStrut(Cancel->sizeHint().height() + common::ui::TwipsToPixelsY(30, this));
    }
    layout()->invalidate();
}

void ViewOutput_P11frm::showEvent(QShowEvent* event) {
    SpaceButtons();
    ViewWindow::showEvent(event);
}

void ViewOutput_P11frm::ScrollToColumn(int column) {
    // The grid scrolls by whole columns: the scroll bar's value is the first column shown.
    Grid->horizontalScrollBar()->setValue(column);
}

} // namespace views::ui

#include "moc_ViewOutput_P11frm.cpp"
