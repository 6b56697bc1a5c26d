/*
 * Shows a payrun as a grid with one row per employee, opens the dialog that suits a cell, and
 * commits or abandons the month. The constructor builds the controls and fills the grid; a
 * double-click or Enter then goes through OpenCell, which picks a dialog by column and employee
 * type. A dialog opened over the grid redraws it when destroyed, so the cells follow the
 * adjustments in the session that context_ carries. Grid constants, OpenCell and the row helpers
 * count from 1, while Qt's grid and the two button vectors count from 0, hence the many steps of
 * one.
 */
#include "payrun/ui/TemporaryAdjustments_Mainfrm.h"

#include "payrun/ui/StatutoryWizardOpeners.h"

#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Dates.h"
#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntryBox.h"
#include "common/ui/HeadingRow.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "payrun/AdjustmentGrid.h"
#include "payrun/EmployeesWithAdjustments.h"
#include "payrun/PayrunCommit.h"
#include "payrun/ui/TemporaryAdjustments_Assistant2SalaryFrm.h"
#include "payrun/ui/TemporaryAdjustments_BroadcastFrm.h"
#include "payrun/ui/TemporaryAdjustments_CancelAdjfrm.h"
#include "payrun/ui/TemporaryAdjustments_ExtraItemsFrm.h"
#include "payrun/ui/TemporaryAdjustments_OvertimeFrm.h"
#include "payrun/ui/TemporaryAdjustments_PartnerFrm.h"
#include "payrun/ui/TemporaryAdjustments_Pension_GeneralAdjustfrm.h"
#include "payrun/ui/TemporaryAdjustments_PostAmountFrm.h"
#include "payrun/ui/TemporaryAdjustments_Registrarfrm.h"
#include "payrun/ui/TemporaryAdjustments_SalaryOfMonthFrm.h"
#include "store/Tables.h"

namespace payrun::ui {

namespace {

struct ColumnHeading {
    const char* Text;
    int Width; // twips
};
// Entry c heads grid column c + 1, so the order here must follow the column constants. The widths
// come to 10050 twips; the 20 or 290 added in InitialiseTemporaryGrid gives the 10070 or 10340
// subtracted in the margin constants below, so a changed width puts those figures out of step.
const ColumnHeading Headings[GridColumnCount] = {
    {"Skip", 400},
    {"Name", 1600},
    {"Type", 400},
    {"Basic/\nSpecial\nSalary (£)", 800},
    {"Overtime\n(hours)", 800},
    {"Cash\nAdjustm't\n(£)", 800},
    {"Relief\nPayment\n(£)", 800},
    {"SSP", 500},
    {"SMP,\nSPP,\nSAP", 500},
    {"Pension-\nable\nPay", 800},
    {"Extra\nPay-\nments", 700},
    {"Extra\nDeduct-\nions", 700},
    {"Amount Paid", 700},
    {"Single\nbroad-\ncasts", 550},
};

// Background of a salary cell whose composed row reports SalaryChanged.
const QColor Highlight(160, 255, 255);
const QColor DeductionRed(255, 0, 0);

// Reads the store's bytes as Latin-1, one byte to one character. The headings above go through
// fromUtf8 instead, so the two kinds of text must not be swapped: a UTF-8 pound sign passed here
// would come out as two characters.
QString ScreenText(const std::string& bytes) {
    return QString::fromLatin1(bytes);
}

// The mark of a message that not every employee shares.
QIcon RedMark() {
    QPixmap pixmap(12, 12);
    // A new pixmap holds undefined pixels, so it is cleared before painting; otherwise the corners
    // round the disc could show rubbish.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    // Ten pixels across inside twelve leaves a pixel on every side for the smoothed edge.
    p.drawEllipse(QRectF(1, 1, 10, 10));
    return QIcon(pixmap);
}

// Red gets its own icon; the other marks go through the shared tick helper, with -1 for a tick and
// 0 for anything else.
void ShowMark(QAbstractButton* button, MessageMark mark) {
    if (mark == MessageMark::Red)
        button->setIcon(RedMark());
    else
        common::ui::SetButtonTick(button, mark == MessageMark::Tick ? -1 : 0);
}

// The screen's width beyond its grid, without and with the grid's scroll bar.
constexpr int ScreenMarginTwips = 10525 - 10070;
// The two margins work out at 455 twips without the scroll bar and 475 with it; SizeToScreen adds
// one of them to the grid's width.
constexpr int ScrollingScreenMarginTwips = 10815 - 10340;

} // namespace

TemporaryAdjustments_Mainfrm::TemporaryAdjustments_Mainfrm(PayrunScreenContext context, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)) {
    // The parameter has been moved from by now, so the body must use context_ throughout.
    context_.Prompter.SetOwner(this);
    setObjectName("TemporaryAdjustments_Mainfrm");
    // A close that is accepted also deletes the screen, so nothing may keep a pointer to it after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);

    AdjustmentGrid = new QTableWidget(this);
    AdjustmentGrid->setObjectName("AdjustmentGrid");
    AdjustmentGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AdjustmentGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    AdjustmentGrid->verticalHeader()->hide();
    // The filter sees key presses before the table does, which lets Enter open a cell.
    AdjustmentGrid->installEventFilter(this);
    // Tab goes on to the date box and the buttons; the arrow keys move within the grid.
    AdjustmentGrid->setTabKeyNavigation(false);
    // Amounts are shown whole, never cut short with dots.
    AdjustmentGrid->setTextElideMode(Qt::ElideNone);
    QFont small = AdjustmentGrid->font();
    // Shrunk before the grid is filled, because the heading font and the measuring of names both
    // take the grid's font.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    AdjustmentGrid->setFont(small);
    GreyBelowRows();

    DateBox = new common::ui::EntryBox(this, common::ui::EntryBox::Kind::Text);
    DateBox->setObjectName("DateBox");
    DateBox->setToolTip("Click here to adjust the date that will appear on the payslip.");
    DateBox->setFixedWidth(common::ui::TwipsToPixelsX(1380, this));
    DateBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter); // the date stands right-aligned
    auto* dateLabel = common::ui::Caption("&Date on Payslip", DateBox, this);
    Calendarbutton = common::ui::MakeCalendarButton("Calendarbutton", this);
    BroadcastBtn = new QPushButton("Add a Text Broadcast to ALL Payslips ", this);
    OK = new QPushButton("&Calculate Payroll", this);
    Cancel = new QPushButton("Cancel", this);
    Help = new QPushButton("Help", this);
    for (QPushButton* b : {BroadcastBtn, OK, Cancel, Help})
        b->setAutoDefault(false);
    DateBox->SetNext(AdjustmentGrid);
    DateBox->SetCancelButton(Cancel);

    // The label stands over the date box, leaving the buttons room beside it; OK and Broadcast stand
    // level with the box, Cancel and Help a little lower.
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(DateBox);
    dateRow->addSpacing(common::ui::PlaceCalendarButton(Calendarbutton, DateBox));
    auto* lower = new QVBoxLayout;
    // Cancel and Help are pushed down by 155 twips, about 10 pixels at 15 twips to the pixel.
    lower->addSpacing(common::ui::TwipsToPixelsY(155, this));
    auto* lowerRow = new QHBoxLayout;
    lowerRow->addWidget(Cancel);
    lowerRow->addWidget(Help);
    lower->addLayout(lowerRow);
    auto* bottom = new QGridLayout;
    bottom->addWidget(dateLabel, 0, 0);
    bottom->addLayout(dateRow, 1, 0, Qt::AlignTop);
    // The empty middle column takes the spare width, keeping the date at the left and the buttons
    // at the right.
    bottom->setColumnStretch(1, 1);
    bottom->addWidget(BroadcastBtn, 1, 2, Qt::AlignTop);
    bottom->addWidget(OK, 1, 3, Qt::AlignTop);
    bottom->addLayout(lower, 1, 4, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AdjustmentGrid);
    layout->addLayout(bottom);

    // Qt reports cells from 0 and OpenCell counts from 1: a double-click on row 0, column 3
    // becomes OpenCell(1, 4).
    connect(AdjustmentGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { OpenCell(row + 1, column + 1); });
    // The screen waits while the calendar is open, however the calendar closes; a chosen date then sends
    // the keys on to OK. The date is checked on the way to the calendar button too: a day that is no date
    // is told as it is left.
    common::ui::MakeDateBox(
        DateBox, Calendarbutton,
        {.Caller = this,
         .Next = OK,
         .Screen = &context_.Screen,
         .Place = common::ui::Miscellaneous_CalendarFrm::AboveGridBox,
         .CallerWaits = true},
        context_.Prompter,
        {.Quiet = common::ui::QuietCalendar::None, .Then = [this](bool taken, const QString&) {
             // A date that was taken is trimmed before it is padded, so padding does not pile up
             // when the box is left repeatedly. CalculatePayroll trims it again before the commit.
             if (taken)
                 DateBox->setText(common::ui::PadTextToWidth(DateBox->text().trimmed(), 1380, DateBox));
             return taken;
         }});
    connect(BroadcastBtn, &QPushButton::clicked, this, [this] {
        // Employee 0 goes with the Everyone scope, as no single row is meant. DialogOpening makes
        // the message marks refresh when the dialog is gone.
        common::ui::OpenScreen(*common::ui::NewScreen<TemporaryAdjustments_BroadcastFrm>(
                                   this, context_, MessageScope::Everyone, 0),
                               this,
                               DialogOpening(common::ui::Placement::GrownFrom(
                                   BroadcastBtn, context_.Session.Practice.WindowOpeningSpeed)));
    });
    connect(OK, &QPushButton::clicked, this, [this] { CalculatePayroll(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { RunCancel(); });
    ConnectScreenButtons(context_, this, nullptr, Cancel, Help);

    // Runs last, since filling the grid also sets the text of DateBox, the mark on BroadcastBtn
    // and the window's size.
    InitialiseTemporaryGrid();
}

// The row, counted from 1, is used directly as the index into the payrun's list. There is no range
// check here, so callers must pass 1 to EmployeeListCount.
int TemporaryAdjustments_Mainfrm::EmployeeOfRow(int row) const {
    return context_.State.PayrunEmployeeNumbers[static_cast<size_t>(row)];
}

// Builds the headings, cells and row buttons, then fills and measures them. The order matters:
// texts need their items, the name width needs the texts, the grid's width needs the final
// columns, and SizeToScreen needs the grid's width.
void TemporaryAdjustments_Mainfrm::InitialiseTemporaryGrid() {
    const PayrunState& state = context_.State;
    setWindowTitle("Temporary adjustments for " +
                   ScreenText(store::MonthNames()[static_cast<size_t>(state.CurrentTaxPeriod)]).trimmed() +
                   " payrun.");
    AdjustmentGrid->setColumnCount(GridColumnCount);
    AdjustmentGrid->setRowCount(state.EmployeeListCount);
    // Painted in its colours: a style sheet on the row would hide the headings' own.
    auto* header = common::ui::SetHeadingRow(AdjustmentGrid, QColor(255, 224, 192));
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    header->setFixedHeight(common::ui::TwipsToPixelsY(630, this));
    header->setFont(AdjustmentGrid->font());
    header->setHighlightSections(false);
    for (int c = 0; c < GridColumnCount; ++c) {
        auto* item = new QTableWidgetItem(QString::fromUtf8(Headings[c].Text));
        if (c == AmountPaidColumn - 1) common::ui::SetCellColour(item, QColor(255, 191, 11));
        if (c == SkipColumn - 1 || c == MessageColumn - 1)
            common::ui::SetCellColour(item, QColor(192, 192, 192));
        AdjustmentGrid->setHorizontalHeaderItem(c, item);
        AdjustmentGrid->setColumnWidth(c, common::ui::TwipsToPixelsX(Headings[c].Width, this));
    }
    // Sixteen rows go without a scroll bar and seventeen bring it in. The same 16 caps the minimum
    // height below, so the two belong together.
    const bool scrolls = state.EmployeeListCount > 16;
    AdjustmentGrid->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    AdjustmentGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar runs beside the rows only: a blank the heading row's height stands above it.
    if (scrolls && !AdjustmentGrid->findChild<QWidget*>("HeadingGap")) {
        auto* gap = new QWidget;
        gap->setObjectName("HeadingGap");
        gap->setFixedHeight(header->height());
        AdjustmentGrid->addScrollBarWidget(gap, Qt::AlignTop);
    }
    const int rowHeight = common::ui::TwipsToPixelsY(250, this);

    // Both vectors are indexed by row, so old entries must go before new ones are appended.
    SkipButtons.clear();
    MessageButtons.clear();
    for (int r = 0; r < state.EmployeeListCount; ++r) {
        AdjustmentGrid->setRowHeight(r, rowHeight);
        // These columns get items, while Skip and the message column get buttons instead.
        // PlaceinTemporaryAdjustmentGrid and ColourRow use the items without a null check, so a
        // column in this range must not be left without one.
        for (int c = NameColumn; c <= AmountPaidColumn; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // The grid's own background is grey for the space below the rows, so cells need a
            // white of their own.
            common::ui::SetCellColour(item, QColor(Qt::white));
            AdjustmentGrid->setItem(r, c - 1, item);
        }
        auto* skip = new QToolButton(AdjustmentGrid);
        skip->setObjectName("Skip");
        skip->setCheckable(true);
        common::ui::SetButtonTick(skip, -1);
        // The cursor stays in the grid; Enter on the cell works the button.
        skip->setFocusPolicy(Qt::NoFocus);
        skip->setStyleSheet("QToolButton { background: rgb(192, 192, 192); } QToolButton:checked { "
                            "background: rgb(128, 128, 128); }");
        // Connected to clicked, which setChecked does not emit: restoring the saved state further
        // down presses the button without running SkipClicked. Enter uses click(), which does emit
        // it.
        connect(skip, &QToolButton::clicked, this, [this, r](bool pressed) { SkipClicked(r + 1, pressed); });
        AdjustmentGrid->setCellWidget(r, SkipColumn - 1, skip);
        SkipButtons.push_back(skip);
        auto* message = new QPushButton(AdjustmentGrid);
        message->setObjectName("SingleBroadcast");
        message->setStyleSheet("QPushButton { background: rgb(192, 192, 192); }");
        message->setAutoDefault(false);
        message->setFocusPolicy(Qt::NoFocus);
        connect(message, &QPushButton::clicked, this, [this, r] {
            common::ui::ResetEntryOverwriteFlags();
            const int e = EmployeeOfRow(r + 1);
            context_.Session.CurrentEmployeeNumber = e;
            // A skipped employee gets an explanation instead of the broadcast dialog. The current
            // employee number has already moved to this row in either case.
            if (auto skipped = SkippedMessage(context_.Session.PayrunAdjustments[static_cast<size_t>(e)])) {
                context_.Prompter.Tell(skipped->Title, skipped->Text, skipped->IconShown);
                AdjustmentGrid->setFocus();
                return;
            }
            common::ui::OpenScreen(*common::ui::NewScreen<TemporaryAdjustments_BroadcastFrm>(
                                       this, context_, MessageScope::SingleEmployee, e),
                                   this, DialogFromCell(r + 1, MessageColumn));
        });
        AdjustmentGrid->setCellWidget(r, MessageColumn - 1, message);
        MessageButtons.push_back(message);
    }
    // The Skip buttons are still unpressed at this point, so ColourRow gives rows their ordinary
    // colours on this first fill.
    PlaceinTemporaryAdjustmentGrid();
    // A name longer than its column widens it: the clerk must see whom the row pays.
    int widestName = 0;
    // The 8 pixels leave room round the text. The column is widened where needed but not narrowed
    // below its heading width.
    for (int r = 0; r < state.EmployeeListCount; ++r)
        widestName = std::max(widestName, AdjustmentGrid->fontMetrics().horizontalAdvance(
                                              AdjustmentGrid->item(r, NameColumn - 1)->text()) +
                                              8);
    if (widestName > AdjustmentGrid->columnWidth(NameColumn - 1))
        AdjustmentGrid->setColumnWidth(NameColumn - 1, widestName);
    int headingsWidth = 0;
    // Added up in twips from the real pixel widths, so a widened name column is counted. With
    // unwidened columns the total is about 10050, and 20 or 290 more makes room for the edge or
    // the scroll bar.
    for (int c = 0; c < GridColumnCount; ++c)
        headingsWidth += static_cast<int>(common::ui::PixelsToTwipsX(AdjustmentGrid->columnWidth(c), this));
    AdjustmentGrid->setFixedWidth(common::ui::TwipsToPixelsX(headingsWidth + (scrolls ? 290 : 20), this));
    // The row count is held between 1 and 16: an empty payrun still gets the height of one row,
    // and 40 employees get that of 16.
    AdjustmentGrid->setMinimumHeight(header->height() +
                                     rowHeight * std::min(16, std::max(1, state.EmployeeListCount)) + 4);
    SizeToScreen();
    // A row skipped in an earlier sitting starts pressed; its texts grey only once the button is used.
    for (int r = 0; r < state.EmployeeListCount; ++r)
        SkipButtons[static_cast<size_t>(r)]->setChecked(
            context_.Session.PayrunAdjustments[static_cast<size_t>(EmployeeOfRow(r + 1))].Skip == 1);
    // An empty payrun leaves no current cell; Enter then reaches OpenCell with row 0, which it
    // turns away.
    if (state.EmployeeListCount > 0) AdjustmentGrid->setCurrentCell(0, SalaryColumn - 1);
    DateBox->setText(QString::fromStdString(common::FormatDate(common::Today())));
}

void TemporaryAdjustments_Mainfrm::PlaceinTemporaryAdjustmentGrid() {
    const common::ui::Hourglass hourglass;
    // Painting is held back while the cells change, so the grid is drawn once at the end. An early
    // return added before updates are switched on again would leave the grid frozen.
    AdjustmentGrid->setUpdatesEnabled(false);
    const PayrunState& state = context_.State;
    for (int r = 1; r <= state.EmployeeListCount; ++r) {
        const int e = EmployeeOfRow(r);
        const GridRow row =
            ComposeGridRow(state, context_.Session.PayrunAdjustments[static_cast<size_t>(e)], e);
        for (int c = NameColumn; c <= AmountPaidColumn; ++c) {
            // A partner's columns 5 to 12 stay as they are.
            if (state.EmployeePayCategory[static_cast<size_t>(e)] == 7 && c > SalaryColumn &&
                c < AmountPaidColumn)
                continue;
            AdjustmentGrid->item(r - 1, c - 1)->setText(ScreenText(row.Cells[static_cast<size_t>(c)]));
        }
        // White is set explicitly so that a highlight disappears once the salary no longer counts
        // as changed.
        AdjustmentGrid->item(r - 1, SalaryColumn - 1)
            ->setBackground(row.SalaryChanged ? Highlight : QColor(Qt::white));
        ColourRow(r);
    }
    const MessageMarks marks = PayslipMessageMarks(state);
    // Both lists run from 0 by row; stopping at the shorter one guards against marks without a
    // button and buttons without a mark.
    for (size_t r = 0; r < marks.Rows.size() && r < MessageButtons.size(); ++r)
        ShowMark(MessageButtons[r], marks.Rows[r]);
    ShowMark(BroadcastBtn, marks.Broadcast);
    AdjustmentGrid->setUpdatesEnabled(true);
    AdjustmentGrid->viewport()->update();
}

// A skipped row is written in the form's background colour, which overrides the red of the
// deductions too. The check on the vector's size treats a row whose button is not built yet as
// unskipped.
void TemporaryAdjustments_Mainfrm::ColourRow(int row) {
    const bool skipped = SkipButtons.size() >= static_cast<size_t>(row) &&
                         SkipButtons[static_cast<size_t>(row - 1)]->isChecked();
    const auto& back = context_.Screen.FormBackColour;
    for (int c = NameColumn; c <= AmountPaidColumn; ++c) {
        QColor colour = c == ExtraDeductionsColumn ? DeductionRed : QColor(Qt::black);
        if (skipped) colour = QColor(back.R, back.G, back.B);
        AdjustmentGrid->item(row - 1, c - 1)->setForeground(colour);
    }
}

// Records the choice in the payrun's adjustments and recolours the row. The figures are not
// composed again, so the texts stay as they were until the next full redraw.
void TemporaryAdjustments_Mainfrm::SkipClicked(int row, bool pressed) {
    const int e = EmployeeOfRow(row);
    context_.Session.CurrentEmployeeNumber = e;
    context_.Session.PayrunAdjustments[static_cast<size_t>(e)].Skip = pressed ? 1 : 0;
    ColourRow(row);
    AdjustmentGrid->viewport()->update();
}

void TemporaryAdjustments_Mainfrm::NotAvailableYet() {
    context_.Prompter.Tell("Not available yet",
                           "This adjustment cannot be entered on screen yet; the payrun uses the employee's "
                           "standing pay for it.",
                           platform::Icon::Information);
    AdjustmentGrid->setFocus();
}

// Works out what a cell leads to by testing cases in order, and the first match wins. The order
// carries meaning: partners and types 4 to 6 are caught early, so the later tests need not exclude
// them.
void TemporaryAdjustments_Mainfrm::OpenCell(int row, int column) {
    if (row < 1 || row > context_.State.EmployeeListCount) return;
    if (column == SkipColumn || column == MessageColumn) return;
    common::ui::ResetEntryOverwriteFlags();
    const int e = EmployeeOfRow(row);
    store::Session& session = context_.Session;
    session.CurrentEmployeeNumber = e;
    const store::TempAdjustmentRecord& adjustment = session.PayrunAdjustments[static_cast<size_t>(e)];
    // A skipped employee's record is not read, so the session's current employee stays whoever was
    // read before. The local copy below then takes its type from the payrun's own list, leaving
    // the session's record untouched.
    if (adjustment.Skip != 1) session.CurrentEmployee = session.Data.ReadEmployeeRecord(e, &session.TaxCode);
    store::EmployeeRecord employee = session.CurrentEmployee;
    if (adjustment.Skip == 1)
        employee.EmployeeType =
            static_cast<std::int16_t>(context_.State.EmployeePayCategory[static_cast<size_t>(e)]);
    // Asked before a dialog is chosen, so a cell with a message to give opens nothing.
    if (auto message = CellMessage(adjustment, employee, column)) {
        context_.Prompter.Tell(message->Title, message->Text, message->IconShown);
        AdjustmentGrid->setFocus();
        return;
    }
    const int type = employee.EmployeeType;
    // Each dialog grows from the cell it was opened from.
    const auto open = [this, row, column](QWidget* dialog) {
        common::ui::OpenScreen(*dialog, this, DialogFromCell(row, column));
    };
    // Every adjustment column of a partner opens the drawings.
    if (type == 7 && column >= SalaryColumn && column <= ExtraDeductionsColumn) {
        open(common::ui::NewScreen<TemporaryAdjustments_PartnerFrm>(this, context_, e));
        return;
    }
    // Type 2 opens the salary dialog for several posts, types 1 and 3 for one. The overtime, cash
    // and relief dialogs below draw the same line by passing type != 2.
    if (column == SalaryColumn && type >= 1 && type <= 3) {
        const auto kind = type == 2 ? SpecialSalaryKind::SeveralPosts : SpecialSalaryKind::OnePost;
        open(common::ui::NewScreen<TemporaryAdjustments_SpecialCategoryFrm>(this, context_, e, kind));
        return;
    }
    // An assistant's overtime, cash and relief are made in the salary.
    if (type == 5 && column >= SalaryColumn && column <= ReliefColumn) {
        open(common::ui::NewScreen<TemporaryAdjustments_SpecialCategoryFrm>(this, context_, e,
                                                                            SpecialSalaryKind::Assistant));
        return;
    }
    if (type == 6 && column >= SalaryColumn && column <= ReliefColumn) {
        open(common::ui::NewScreen<TemporaryAdjustments_Assistant2SalaryFrm>(this, context_, e));
        return;
    }
    if (type == 4 && column >= SalaryColumn && column <= ReliefColumn) {
        open(common::ui::NewScreen<TemporaryAdjustments_Registrarfrm>(this, context_, e));
        return;
    }
    // An employee whose PensionScheme is not 1 falls through to the message at the end, unless
    // CellMessage has already answered.
    if (column == PensionablePayColumn && employee.PensionScheme == 1) {
        open(common::ui::NewScreen<TemporaryAdjustments_Pension_GeneralAdjustfrm>(this, context_, e));
        return;
    }
    if (column == OvertimeColumn && type >= 1 && type <= 3) {
        open(common::ui::NewScreen<TemporaryAdjustments_OvertimeFrm>(this, context_, e, type != 2));
        return;
    }
    // Types 4 to 6 have returned by now for these two columns, and partners earlier still.
    if ((column == CashColumn || column == ReliefColumn) && type >= 1 && type <= 3) {
        const auto kind = column == CashColumn ? PostAmountKind::Cash : PostAmountKind::Relief;
        open(common::ui::NewScreen<TemporaryAdjustments_PostAmountFrm>(this, context_, e, kind, type != 2));
        return;
    }
    if ((column == ExtraPaymentsColumn || column == ExtraDeductionsColumn) && type >= 1 && type <= 6) {
        const auto kind = column == ExtraPaymentsColumn ? ExtraKind::Payments : ExtraKind::Deductions;
        open(common::ui::NewScreen<TemporaryAdjustments_ExtraItemsFrm>(this, context_, e, kind));
        return;
    }
    if (column == SSPColumn || column == StatutoryPayColumn) {
        const auto kind = column == SSPColumn ? StatutoryWizard::SSP : StatutoryWizard::StatutoryPay;
        const auto& openers = StatutoryWizardOpeners();
        // With no opener registered for the kind, control drops to the closing message. An opener
        // that returns null ends the matter here, with no dialog and no message from this screen.
        if (auto it = openers.find(kind); it != openers.end()) {
            if (QWidget* wizard = it->second(context_, e, this)) open(wizard);
            return;
        }
    }
    // The column's other dialogs are still to come.
    NotAvailableYet();
}

// Needs the grid's final width and scroll bar policy. It runs once while the grid is built and
// again at the first showing, when the frame may be known.
void TemporaryAdjustments_Mainfrm::SizeToScreen() {
    const common::ScreenGeometry& screen = context_.Screen;
    // Without a screen height there is nothing to work from, so the layout decides the size;
    // showEvent likewise leaves the position alone.
    if (screen.ScreenHeight <= 0) {
        common::ui::FitFormToLayout(this);
        return;
    }
    // The width is inside the frame; the height, worked out from the screen's, is the whole window's,
    // frame and title bar included, below a top margin of 100.
    const bool scrolls = AdjustmentGrid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const int width =
        AdjustmentGrid->width() +
        common::ui::TwipsToPixelsX(scrolls ? ScrollingScreenMarginTwips : ScreenMarginTwips, this);
    // Worked in twips: a screen height of 15000 with a title bar allowance of 300 gives a whole
    // window of 13700.
    const int height =
        common::ui::TwipsToPixelsY(screen.ScreenHeight - screen.TitleBarAllowance - 1000, this);
    const QMargins frame = common::ui::PlacedFrameMargins(*this);
    // Null margins mean no frame has been measured, so the style's title bar height and two pixels
    // stand in for it.
    if (!frame.isNull())
        resize(width, height - frame.top() - frame.bottom());
    else
        resize(width, height - style()->pixelMetric(QStyle::PM_TitleBarHeight) - 2);
}

void TemporaryAdjustments_Mainfrm::GreyBelowRows() {
    // Below the last row the grid shows grey, not the white of its cells; added last, after whatever the
    // colour scheme gave the grid.
    const QString grey = " QTableView { background-color: rgb(192, 192, 192); }";
    // Called from both the constructor and showEvent; the test on the ending keeps the rule from
    // being appended twice.
    if (!AdjustmentGrid->styleSheet().endsWith(grey))
        AdjustmentGrid->setStyleSheet(AdjustmentGrid->styleSheet() + grey);
    QPalette pal = AdjustmentGrid->palette();
    common::ui::SetBackRoles(pal, {QPalette::Base}, QColor(192, 192, 192));
    AdjustmentGrid->setPalette(pal);
}

void TemporaryAdjustments_Mainfrm::showEvent(QShowEvent* event) {
    GreyBelowRows();
    QWidget::showEvent(event);
    // Placed at the first showing alone, so a window the operator has moved stays put when shown
    // again.
    if (placed_ || context_.Screen.ScreenHeight <= 0) return;
    placed_ = true;
    SizeToScreen();
    // Near the top of the screen, its frame centred across the screen.
    const QMargins frame = common::ui::PlacedFrameMargins(*this);
    // The frame is included so that the whole window is centred: an outer width of 10800 twips on
    // a screen of 28800 puts the left edge at 9000.
    const double outerWidth = common::ui::PixelsToTwipsX(width() + frame.left() + frame.right(), this);
    common::ui::MoveFormTwips(this, (context_.Screen.ScreenWidth - outerWidth) / 2, 100);
}

// visualRect answers in the viewport's coordinates, so the viewport does the mapping; mapping
// through the grid would miss the height of the headings.
QPoint TemporaryAdjustments_Mainfrm::CellCentre(int row, int column) const {
    const QRect cell = AdjustmentGrid->visualRect(AdjustmentGrid->model()->index(row - 1, column - 1));
    return AdjustmentGrid->viewport()->mapToGlobal(cell.center());
}

common::ui::Opening TemporaryAdjustments_Mainfrm::DialogOpening(common::ui::Placement place) {
    return {.Screen = &context_.Screen,
            .Place = std::move(place),
            .KeysBackTo = AdjustmentGrid,
            // However the dialog ends, the grid comes back redrawn.
            .BeforeShowing = [this](QWidget& dialog) {
                // The redraw hangs on the dialog's destruction, not on an accept or cancel signal.
                // Naming this screen as the receiver ends the connection if the screen goes first.
                connect(&dialog, &QObject::destroyed, this, [this] { PlaceinTemporaryAdjustmentGrid(); });
                return true;
            }};
}

common::ui::Opening TemporaryAdjustments_Mainfrm::DialogFromCell(int row, int column) {
    return DialogOpening(common::ui::Placement::GrownFromPoint(CellCentre(row, column),
                                                               context_.Session.Practice.WindowOpeningSpeed));
}

// Turns Enter on the grid into a click on the row's button or a call to OpenCell, and swallows the
// key so the table does not handle it too. Here the row runs from 0 and the column from 1.
bool TemporaryAdjustments_Mainfrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AdjustmentGrid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const int row = AdjustmentGrid->currentRow();
            const int column = AdjustmentGrid->currentColumn() + 1;
            if (row >= 0 && static_cast<size_t>(row) < SkipButtons.size() && column == SkipColumn)
                SkipButtons[static_cast<size_t>(row)]->click();
            else if (row >= 0 && static_cast<size_t>(row) < MessageButtons.size() && column == MessageColumn)
                MessageButtons[static_cast<size_t>(row)]->click();
            else
                OpenCell(row + 1, column);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Runs the commit with the screen disabled and ends in one of three ways: stopped for an hourly
// rate, failed, or written. False does not mean the screen is still open, since the hourly rate
// case closes it as well.
bool TemporaryAdjustments_Mainfrm::CalculatePayroll() {
    setEnabled(false);
    committing_ = true;
    common::ui::Hourglass hourglass;
    const CommitResult result = CommitPayrun(context_.Session, context_.State,
                                             DateBox->text().trimmed().toStdString(), context_.Prompter);
    // The hourglass is let go before the messages below, which wait for the operator.
    hourglass.Release();
    committing_ = false;
    setEnabled(true);
    // Tested before Committed, because this stop leaves for the menu while other failures keep the
    // grid open.
    if (result.StoppedAtHourlyRate) {
        // The month's adjustments are saved: the operator goes to the employee to give the rate.
        if (context_.BackToMenuAt)
            context_.BackToMenuAt("ChangeEmployeeButton");
        else if (context_.BackToMenu)
            context_.BackToMenu();
        close();
        return false;
    }
    if (!result.Committed) {
        // A check that stopped the payrun has already said why; everything typed stays on the grid.
        if (!result.Told) context_.Prompter.Tell("Error", result.Error, platform::Icon::Error);
        AdjustmentGrid->setFocus();
        return false;
    }
    // The month is already written here, so warnings inform the operator but do not change the
    // outcome.
    for (const std::string& warning : result.Warnings)
        context_.Prompter.Tell("Warning", warning, platform::Icon::Warning);
    if (context_.BackToMenu) context_.BackToMenu();
    close();
    return true;
}

void TemporaryAdjustments_Mainfrm::closeEvent(QCloseEvent* event) {
    // The close box (or Alt+F4) is Cancel: the month's adjustments are offered to keep, and the menu comes
    // back. While a dialog stands over the screen it is that dialog's to finish, and a commit under way
    // finishes first.
    if (event->spontaneous()) {
        event->ignore();
        if (!committing_ && !common::ui::Waiting(this)) RunCancel();
        return;
    }
    QWidget::closeEvent(event);
}

// Searches the adjustments afresh, as AnyAdjustmentsPresent could otherwise be out of date. With
// none found the screen closes at once; otherwise the cancel dialog takes over and this method
// closes nothing itself.
void TemporaryAdjustments_Mainfrm::RunCancel() {
    FindEmployeesWithAdjustments(context_.State, context_.Session.PayrunAdjustments, 0);
    if (context_.State.AnyAdjustmentsPresent == 0) {
        if (context_.BackToMenu) context_.BackToMenu();
        close();
        return;
    }
    auto* dialog = common::ui::NewScreen<TemporaryAdjustments_CancelAdjfrm>(this, context_, this);
    common::ui::OpenScreen(*dialog, this, {.Screen = &context_.Screen});
    // Set after opening, so that the focus lands on Retain and not where the opening left it.
    dialog->Retain->setFocus();
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_Mainfrm.cpp"
