#include "views/ui/ViewOutput_Payslipfrm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>
#include <algorithm>

#include "common/NumberText.h"
#include "common/PrintPrimitives.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"
#include "printing/Payslips.h"
#include "store/Tables.h"

namespace views::ui {

namespace {

const QColor HeaderColour = WindowsColour(0xFFBE82);
const QColor BodyColour = WindowsColour(0xFFFAEB);

// The headings row of a grid in the headings' light blue, bold when asked.
void ColourHeadings(QTableWidget* grid, bool bold = false) {
    grid->horizontalHeader()->setStyleSheet(
        QString("QHeaderView::section { background-color: %1; color: black; border: 1px solid #a0a0a0; %2 }")
            .arg(HeaderColour.name(), bold ? "font-weight: bold;" : ""));
}

// A heading row `twips` high, or as the bold heading font needs where that is more.
int HeadingHeight(const QTableWidget* grid, int twips) {
    QFont font = grid->horizontalHeader()->font();
    font.setBold(true); // the current column's heading is drawn bold
    return std::max(common::ui::TwipsToPixelsY(twips, grid), QFontMetrics(font).height() + 4);
}

// Rows `twips` high, or as the font needs where that is more.
int RowHeight(const QTableWidget* grid, int twips, bool bold) {
    QFont font = grid->font();
    font.setBold(bold);
    return std::max(common::ui::TwipsToPixelsY(twips, grid), QFontMetrics(font).height() + 2);
}

// A list of lines under a heading row of 300 twips: its lines `rowTwips` high in an area `linesTwips`
// high below the heading.
QTableWidget* LinesGrid(QWidget* parent, const QString& name, const QString& title, int linesTwips,
                        int rowTwips) {
    auto* grid = MakeGrid(parent, name, 0, 2);
    grid->setHorizontalHeaderLabels({title, QString::fromUtf8("\u00a3")});
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ColourHeadings(grid);
    const int heading = HeadingHeight(grid, 300);
    grid->horizontalHeader()->setFixedHeight(heading);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(RowHeight(grid, rowTwips, false));
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFixedHeight(heading + common::ui::TwipsToPixelsY(linesTwips, grid));
    return grid;
}

void FillLines(QTableWidget* grid, const std::vector<payrun::SlipLine>& lines) {
    grid->setRowCount(static_cast<int>(lines.size()));
    for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
        const auto& l = lines[static_cast<std::size_t>(r)];
        SetCell(grid, r, 0, l.Label, Qt::AlignLeft | Qt::AlignVCenter, BodyColour);
        SetCell(grid, r, 1, payrun::SlipAmountText(l), Qt::AlignRight | Qt::AlignVCenter, BodyColour);
    }
}

// The width a column of `grid` needs to show `text` whole in `font`: the text with the cell's margins as
// the style draws them, and the grid line.
int CellWidthFor(const QTableWidget* grid, const QString& text, const QFont& font) {
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    const QSize size = grid->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), grid);
    return size.width() + (grid->showGrid() ? 1 : 0);
}

// The widest amount a payslip shows, either way: six figures of pounds and the pence.
int WidestAmount(const QTableWidget* grid, const QFont& font) {
    return std::max(CellWidthFor(grid, "999999.99", font), CellWidthFor(grid, "-999999.99", font));
}

// Column `column` of `grid`: `twips` wide, or what its heading and the cells' texts need where more.
int ColumnWidthFor(const QTableWidget* grid, int column, int twips) {
    int width =
        std::max(common::ui::TwipsToPixelsX(twips, grid), grid->horizontalHeader()->sectionSizeHint(column));
    for (int r = 0; r < grid->rowCount(); ++r)
        if (const auto* cell = grid->item(r, column))
            width = std::max(width,
                             CellWidthFor(grid, cell->text(),
                                          cell->data(Qt::FontRole).isValid() ? cell->font() : grid->font()));
    return width;
}

// A grid of a heading row and one row of figures, as tall as the two and no taller: twips as designed,
// or the font's height where that needs more.
void FitHeadingAndRow(QTableWidget* grid, int headingTwips, int rowTwips) {
    const int heading = HeadingHeight(grid, headingTwips);
    const int row = RowHeight(grid, rowTwips, true); // the name, the totals and the net pay are bold
    grid->horizontalHeader()->setFixedHeight(heading);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(row);
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, row);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFixedHeight(heading + row * grid->rowCount() + 2 * grid->frameWidth());
}

// A name as the employee list shows it: 20 characters, blank-padded in front (a longer name keeps its end).
QString ListName(const std::string& name) {
    const std::string text =
        name.size() > 20 ? name.substr(name.size() - 20) : std::string(20 - name.size(), ' ') + name;
    return platform::FromCp1252(text);
}

} // namespace

ViewOutput_Payslipfrm::ViewOutput_Payslipfrm(ViewContext& context, QWidget* parent)
    : ViewWindow(context, "ViewOutput_Payslipfrm", "Employee Payslip", parent),
      browser_(context.Session.Data, context.Session.Tax.SSPRecoveryPercent) {
    auto* layout = new QVBoxLayout(this);
    // The heading strip's 10145 twips centred in the view's 10530.
    const int margin = common::ui::TwipsToPixelsX((10530 - 10145) / 2.0, this);
    layout->setContentsMargins(margin, layout->contentsMargins().top(), margin,
                               layout->contentsMargins().bottom());
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    Label1->setFont(bold);
    layout->addWidget(Label1);
    slipgrid1 = MakeGrid(this, "slipgrid1", 1, 7);
    ColourHeadings(slipgrid1);
    FitHeadingAndRow(slipgrid1, 300, 250);
    layout->addWidget(slipgrid1);

    auto* boxes = new QGridLayout;
    AdditionGrid = LinesGrid(this, "AdditionGrid", "Additions", 2750, 250);
    DeductionGrid = LinesGrid(this, "DeductionGrid", "Deductions", 2750, 250);
    YearToDateGrid = LinesGrid(this, "YearToDateGrid", "Year to Date figures", 2240, 250);
    ExtraGrid = LinesGrid(this, "ExtraGrid", "Extra figures this month", 1115, 235);
    TotalsGrid = MakeGrid(this, "TotalsGrid", 1, 2);
    TotalsGrid->setHorizontalHeaderLabels({"Total Additions", "Total Deductions"});
    NetGrid = MakeGrid(this, "NetGrid", 1, 1);
    NetGrid->setHorizontalHeaderLabels({"Net Pay"});
    for (auto* g : {TotalsGrid, NetGrid}) {
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        ColourHeadings(g, true);
        FitHeadingAndRow(g, 300, 300);
    }
    // The totals as wide as the additions above them, the net pay beside them under the deductions.
    boxes->addWidget(AdditionGrid, 0, 0);
    boxes->addWidget(DeductionGrid, 0, 1);
    boxes->addWidget(YearToDateGrid, 0, 2, Qt::AlignTop);
    boxes->addWidget(TotalsGrid, 1, 0, Qt::AlignTop);
    boxes->addWidget(NetGrid, 1, 1, Qt::AlignTop);
    boxes->addWidget(ExtraGrid, 1, 2, Qt::AlignTop);
    // Room to spare goes to the lists in the proportions of their widths.
    boxes->setColumnStretch(0, 3120);
    boxes->setColumnStretch(1, 3120);
    boxes->setColumnStretch(2, 3165);
    layout->addLayout(boxes);

    auto* choices = new QHBoxLayout;
    Combo2 = new QComboBox(this);
    Combo2->setObjectName("Combo2");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    for (int m = 1; m <= 12; ++m)
        Combo1->addItem(platform::FromCp1252(store::Trim(store::MonthNames()[static_cast<std::size_t>(m)])));
    ColourChoiceList(Combo1);
    ColourChoiceList(Combo2);
    Previous = common::ui::ScreenButton("Previous", "P&revious", this); // Alt+P is Print
    NextEmployee = common::ui::ScreenButton("NextEmployee", "&Next", this);
    PrintSlip = common::ui::ScreenButton("PrintSlip", "&Print", this);
    choices->addWidget(new QLabel("Employee", this));
    choices->addWidget(Combo2);
    choices->addWidget(new QLabel("Month", this));
    choices->addWidget(Combo1);
    choices->addWidget(Previous);
    choices->addWidget(NextEmployee);
    ToPdfCheck = PdfBox(this);
    setTabOrder(ToPdfCheck, PrintSlip); // the box first, as it stands
    choices->addStretch();
    choices->addWidget(ToPdfCheck);
    choices->addWidget(PrintSlip);
    AddHelpAndCancel(choices);
    layout->addLayout(choices);
    // Cancel and Help look as the main menu's Quit and Help.
    common::ui::DressAsMenuButton(Cancel, common::ui::MenuPicture::Quit, "Cancel");
    common::ui::DressAsMenuButton(Help, common::ui::MenuPicture::Help, "Help");

    connect(Previous, &QPushButton::clicked, this, &ViewOutput_Payslipfrm::Previous_Click);
    connect(NextEmployee, &QPushButton::clicked, this, &ViewOutput_Payslipfrm::NextEmployee_Click);
    connect(Combo2, &QComboBox::activated, this, &ViewOutput_Payslipfrm::EmployeeChosen);
    connect(Combo1, &QComboBox::activated, this, &ViewOutput_Payslipfrm::MonthChosen);
    connect(PrintSlip, &QPushButton::clicked, this, &ViewOutput_Payslipfrm::PrintSlip_Click);
    // Its own area 6650 twips and the title bar's allowance high; its width is set with each payslip.
    const int allowance = context_.Screen ? context_.Screen->TitleBarAllowance : 0;
    resize(common::ui::TwipsToPixelsX(10530, this), common::ui::TwipsToPixelsY(6650 + allowance, this));
}

std::optional<ViewMessage> ViewOutput_Payslipfrm::Open(int period, int singleEmployee) {
    if (auto message = browser_.Open(period, singleEmployee)) return message;
    {
        const QSignalBlocker block(Combo2);
        Combo2->clear();
        for (int e : browser_.Listed())
            Combo2->addItem(ListName(store::EmployeeFullName(context_.Session.Data.ReadEmployeeRecord(e))));
    }
    Label1->setText("Payslip from  -  " +
                    platform::FromCp1252(store::Trim(context_.Session.Practice.PracticeName)));
    SetDatatoPaySlip();
    return std::nullopt;
}

void ViewOutput_Payslipfrm::SetDatatoPaySlip() {
    auto& session = context_.Session;
    session.CurrentEmployeeNumber = browser_.Employee();
    session.CurrentTaxPeriod = browser_.Period();
    common::ui::Hourglass hourglass;
    const auto view = BuildPayslipView(session.Data, session.Tax, browser_.Employee(), browser_.Period());
    if (!view) {
        hourglass.Release();
        CloseWithoutPayslip(
            {"No payslip", "There is no record of a payslip for this employee in this tax period."});
        return;
    }
    // The grids are filled out of sight and shown together.
    setUpdatesEnabled(false);
    slipgrid1->setColumnCount(static_cast<int>(view->Headings.size()));
    QStringList headings;
    for (const auto& h : view->Headings)
        headings << platform::FromCp1252(h);
    slipgrid1->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < static_cast<int>(view->Values.size()); ++c)
        SetCell(slipgrid1, 0, c, view->Values[static_cast<std::size_t>(c)], Qt::AlignCenter, BodyColour);
    if (auto* name = slipgrid1->item(0, 1)) {
        QFont f = name->font();
        f.setBold(true);
        name->setFont(f);
    }
    FillLines(AdditionGrid, view->Figures.Additions);
    FillLines(DeductionGrid, view->Figures.Deductions);
    FillLines(YearToDateGrid, view->YearToDate);
    FillLines(ExtraGrid, view->Extra);
    SetCell(TotalsGrid, 0, 0, common::FormatAmountText(view->Figures.AdditionsTotal), Qt::AlignCenter,
            BodyColour);
    SetCell(TotalsGrid, 0, 1, common::FormatAmountText(view->Figures.DeductionsTotal), Qt::AlignCenter,
            BodyColour);
    SetCell(NetGrid, 0, 0, common::FormatAmountText(view->Figures.NetPay), Qt::AlignCenter, BodyColour);
    QFont f = NetGrid->font();
    f.setBold(true);
    for (auto* item : {TotalsGrid->item(0, 0), TotalsGrid->item(0, 1), NetGrid->item(0, 0)})
        item->setFont(f);
    FitWidths();
    ShowChoices();
    setUpdatesEnabled(true);
}

// The widths the layout gives in twips, or, where this font's texts need more, the least that shows every
// heading, line and amount whole; a scroll bar beside the additions or deductions from 11 lines and the
// year's figures from 9, or wherever the lines outgrow their list.
void ViewOutput_Payslipfrm::FitWidths() {
    using common::ui::TwipsToPixelsX;
    const bool eightColumns = slipgrid1->columnCount() == 8;
    const std::vector<int> stripTwips = eightColumns ? std::vector{740, 3260, 1400, 860, 1110, 820, 860, 1015}
                                                     : std::vector{760, 3380, 1700, 960, 1500, 820, 905};
    int strip = 2 * slipgrid1->frameWidth();
    for (int c = 0; c < slipgrid1->columnCount(); ++c) {
        const int width = ColumnWidthFor(slipgrid1, c, stripTwips[static_cast<std::size_t>(c)]);
        slipgrid1->setColumnWidth(c, width);
        strip += width;
    }
    // The name takes what the strip has over its columns.
    slipgrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    slipgrid1->setMinimumWidth(std::max(TwipsToPixelsX(10145, slipgrid1), strip));

    struct List {
        QTableWidget* Grid;
        int ScrollsFrom; // lines; 0: only when they outgrow it
    };
    const List lists[] = {{AdditionGrid, 11}, {DeductionGrid, 11}, {YearToDateGrid, 9}, {ExtraGrid, 0}};
    for (const List& l : lists) {
        QTableWidget* grid = l.Grid;
        const int label = ColumnWidthFor(grid, 0, 2320);
        const int amount = std::max(ColumnWidthFor(grid, 1, 800), WidestAmount(grid, grid->font()));
        const int lines = grid->rowCount();
        const int area = grid->height() - grid->horizontalHeader()->height() - 2 * grid->frameWidth();
        const bool scrolls =
            (l.ScrollsFrom > 0 && lines >= l.ScrollsFrom) || grid->verticalHeader()->length() > area;
        grid->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        grid->setColumnWidth(1, amount);
        grid->setMinimumWidth(label + amount + 2 * grid->frameWidth() +
                              (scrolls ? grid->verticalScrollBar()->sizeHint().width() : 0));
    }

    // The totals' two columns alike, bold, and the net pay in one.
    QFont bold = TotalsGrid->font();
    bold.setBold(true);
    int total = 0;
    for (int c = 0; c < 2; ++c)
        total = std::max({total, ColumnWidthFor(TotalsGrid, c, 1560), WidestAmount(TotalsGrid, bold)});
    TotalsGrid->setMinimumWidth(2 * total + 2 * TotalsGrid->frameWidth());
    NetGrid->setMinimumWidth(std::max(ColumnWidthFor(NetGrid, 0, 0), WidestAmount(NetGrid, bold)) +
                             2 * NetGrid->frameWidth());

    // The view 10530 twips wide, 10830 when the year's figures scroll, or as wide as its controls need.
    layout()->activate();
    const bool yearScrolls = YearToDateGrid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    resize(std::max(TwipsToPixelsX(yearScrolls ? 10830 : 10530, this), minimumSizeHint().width()), height());
}

void ViewOutput_Payslipfrm::ShowChoices() {
    Previous->setEnabled(browser_.CanPrevious());
    NextEmployee->setEnabled(browser_.CanNext());
    const auto& listed = browser_.Listed();
    const auto at = std::find(listed.begin(), listed.end(), browser_.Employee());
    const QSignalBlocker b2(Combo2), b1(Combo1);
    Combo2->setCurrentIndex(at == listed.end() ? -1 : static_cast<int>(at - listed.begin()));
    Combo1->setCurrentIndex(browser_.Period() - 1);
}

void ViewOutput_Payslipfrm::Previous_Click() {
    browser_.Previous();
    SetDatatoPaySlip();
}

void ViewOutput_Payslipfrm::NextEmployee_Click() {
    browser_.Next();
    SetDatatoPaySlip();
}

void ViewOutput_Payslipfrm::EmployeeChosen(int index) {
    const auto& listed = browser_.Listed();
    if (index < 0 || index >= static_cast<int>(listed.size())) return;
    if (auto message = browser_.ChooseEmployee(listed[static_cast<std::size_t>(index)])) {
        NoPayslipForChoice(Combo2, *message);
        return;
    }
    SetDatatoPaySlip();
}

void ViewOutput_Payslipfrm::MonthChosen(int index) {
    if (auto message = browser_.ChooseMonth(index + 1)) {
        NoPayslipForChoice(Combo1, *message);
        return;
    }
    SetDatatoPaySlip();
}

void ViewOutput_Payslipfrm::PrintSlip_Click() {
    auto& session = context_.Session;
    PrintWith(context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
        printing::PrintPayslipRun(job, session.Data, session.Practice, session.Tax, browser_.Period(),
                                  printing::PayslipChoice::SingleEmployee, browser_.Employee(), true);
    });
}

void ViewOutput_Payslipfrm::Tell(const ViewMessage& message) {
    prompter_.Tell(message.Title, message.Text, platform::Icon::Warning);
}

// No payslip for the employee and month chosen: the message, and the view closes back to the view
// screen's payslip card.
void ViewOutput_Payslipfrm::CloseWithoutPayslip(const ViewMessage& message) {
    Tell(message);
    emit ClosingWithoutPayslip();
    close();
}

// A choice made without a payslip closes the view; an arrow stepping the closed list only says so and puts
// the lists back, for a step by keys must never end a window.
void ViewOutput_Payslipfrm::NoPayslipForChoice(const QComboBox* list, const ViewMessage& message) {
    if (!common::ui::SteppingThrough(list)) {
        CloseWithoutPayslip(message);
        return;
    }
    Tell(message);
    ShowChoices();
}

} // namespace views::ui

#include "moc_ViewOutput_Payslipfrm.cpp"
