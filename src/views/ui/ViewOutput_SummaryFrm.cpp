/*
 * Shows one month's payrun summary in a window and keeps its grid, layout, colours and printing in
 * step. The month lives in the session's CurrentTaxPeriod: choosing another writes it there and
 * rebuilds the grid, and printing reads it from there. A rebuild computes the summary, fills the
 * cells, sizes them and colours them last, because colouring works on cells that already exist. A
 * month without rows ends in a message, the period put back to the last payrun's, and a false
 * result on which the month handler closes the window. Layout is separate from the data: it runs
 * on each resize and again once the window has its frame.
 */
#include "views/ui/ViewOutput_SummaryFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "common/ui/Caption.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"
#include "printing/MonthlyPrintRuns.h"
#include "store/Tables.h"

namespace views::ui {

namespace {

// Fills the heading and totals rows when the bands are off. With them on, a column from 2 upwards
// that no band covers keeps it in those two rows.
constexpr unsigned PlainEdge = 0xC0E0FF;

// A run of columns, First and Last both included. Edge colours its heading and totals cells, Body
// its employee cells.
struct Band {
    int First, Last;
    unsigned Edge, Body;
};
// The ranges follow on without gap or overlap from column 2 to 39, and column 22 is a band by
// itself. Were two to overlap, the later would win, since SetGridColour goes through them all.
constexpr Band Bands[] = {{2, 12, 0xBBFFFF, 0xF0FFFF},  {13, 17, 0xFFFFB0, 0xFFFFE2},
                          {18, 21, 0xD0FFD0, 0xE4FFE4}, {22, 22, 0xBBFFFF, 0xF0FFFF},
                          {23, 29, 0xFFE0FF, 0xFFF0FF}, {30, 34, 0xC0E0FF, 0xD2F2FF},
                          {35, 39, 0xBBFFFF, 0xF0FFFF}};

// Relative widths: the grid scales them all by one unit worked out from column 1, which takes the
// default 6.2. Changing that default therefore alters the unit as well as the columns that use it.
double ColumnCharacters(int column) {
    switch (column) {
    case 0:
        return 20;
    case 2:
    case 18:
        return 7.0;
    case 23:
    case 39:
        return 7.5;
    case 40:
        return 8.0;
    default:
        return 6.2;
    }
}

// Applies to employee cells and the totals row, except that the caller centres column 0 of the
// totals. Headings are centred without asking here.
Qt::Alignment SummaryAlignment(int column) {
    if (column == 0) return Qt::AlignLeft | Qt::AlignVCenter;
    if (column == 1 || column == 13 || column == 31) return Qt::AlignCenter;
    return Qt::AlignRight | Qt::AlignVCenter;
}

} // namespace

ViewOutput_SummaryFrm::ViewOutput_SummaryFrm(ViewContext& context, QWidget* parent)
    : ViewWindow(context, "ViewOutput_SummaryFrm", "Summary of Month's Payrun calculations", parent) {
    SumGrid1 = MakeGrid(this, "SumGrid1", 1, SummaryColumnCount);
    SumGrid1->horizontalHeader()->hide();
    SumGrid1->setWordWrap(true);
    // The arrows scroll the grid a column or a row at a time; no cell is picked out.
    SumGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    // Scrolling by item makes a scroll bar's value a column or row index. The key handling in
    // eventFilter counts on that when it steps by 1 and compares with 34.
    SumGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    SumGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    SumGrid1->installEventFilter(this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Label1 = common::ui::Caption("&Month - ", Combo1, this);
    Label1->setObjectName("Label1");
    // MonthNames is read from 1 while the list counts from 0, so item 0 is period 1. Every
    // conversion between list and period adds or subtracts that 1.
    for (int m = 1; m <= 12; ++m)
        Combo1->addItem(platform::FromCp1252(store::Trim(store::MonthNames()[static_cast<std::size_t>(m)])));
    Frame3D1 = new QGroupBox(this);
    Frame3D1->setObjectName("Frame3D1");
    ColourCheck = new QCheckBox("Colour", Frame3D1);
    ColourCheck->setObjectName("ColourCheck");
    hint_ = new QLabel("Use scroll bar, or arrow keys, to view full summary.", Frame3D1);
    hint_->setWordWrap(true);
    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheck");
    PrintSummary = common::ui::ScreenButton("PrintSummary", "&Print", this);
    // Made before this view's own controls, Help and Cancel go to the end of the Tab order.
    for (QPushButton* button : {Help, Cancel}) {
        // The step through no parent is needed: setParent does nothing when given the parent a
        // widget already has, so the Tab order would stay as it was.
        button->setParent(nullptr);
        button->setParent(this);
    }
    // The signals activated and clicked come from the user only. Setting the tick below from the
    // stored choice therefore neither recolours the grid nor writes the settings.
    connect(Combo1, &QComboBox::activated, this, &ViewOutput_SummaryFrm::MonthChosen);
    connect(ColourCheck, &QCheckBox::clicked, this, &ViewOutput_SummaryFrm::ColourCheck_Click);
    connect(PrintSummary, &QPushButton::clicked, this, &ViewOutput_SummaryFrm::PrintSummary_Click);
    ColourCheck->setChecked(context_.Session.Practice.SummaryGridColour == -1);
    // The screen less a margin each way, below the main window's title and menu.
    // The size is the whole window's, frame and title bar included: the frame the window system gives
    // comes off, or the style's title bar where none is known yet.
    if (const common::ScreenGeometry* screen = context_.Screen) {
        const int width = common::ui::TwipsToPixelsX(screen->ScreenWidth - 500, this);
        const int height =
            common::ui::TwipsToPixelsY(screen->ScreenHeight - screen->TitleBarAllowance - 1050, this);
        const QMargins frame = common::ui::PlacedFrameMargins(*this);
        if (!frame.isNull())
            resize(width - frame.left() - frame.right(), height - frame.top() - frame.bottom());
        else
            resize(width, height - style()->pixelMetric(QStyle::PM_TitleBarHeight));
    } else {
        resize(1200, 560);
    }
}

void ViewOutput_SummaryFrm::resizeEvent(QResizeEvent* event) {
    ViewWindow::resizeEvent(event);
    PlaceControls();
}

// Once framed, the frame's own size places the controls.
void ViewOutput_SummaryFrm::showEvent(QShowEvent* event) {
    ViewWindow::showEvent(event);
    common::ui::WhenFramed(*this, [this] { PlaceControls(); });
}

// The grid 300 twips narrower than the window and 1100 and the title bar's allowance shorter; the controls
// along the bottom placed up from the line of the window's top (where it opens) and height: the buttons
// 1050 twips above it, the month list 1020, its label 1005 and the colour frame 1195; Print 635 twips left
// of Cancel. Sizes are the whole window's, frame and title bar included.
void ViewOutput_SummaryFrm::PlaceControls() {
    using common::ui::TwipsToPixelsX;
    using common::ui::TwipsToPixelsY;
    const QMargins frame = common::ui::PlacedFrameMargins(*this);
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight =
        frame.isNull() ? style()->pixelMetric(QStyle::PM_TitleBarHeight) : frame.top() + frame.bottom();
    const double outerWidth = common::ui::PixelsToTwipsX(width() + frameWidth, this);
    const double outerHeight = common::ui::PixelsToTwipsY(height() + frameHeight, this);
    const int allowance = context_.Screen ? context_.Screen->TitleBarAllowance : 0;
    // With a window 9000 twips high and an allowance of 300, the line is at 150 + 9000 - 300 =
    // 8850, and the buttons, 1050 above it, go at 7800 twips.
    const double bottomLine = TopTwips + outerHeight - allowance;
    auto above = [&](int twips) { return TwipsToPixelsY(bottomLine - twips, this); };

    const int gridWidth = TwipsToPixelsX(outerWidth - 300, this);
    const int margin = std::max(0, (width() - gridWidth) / 2);
    SumGrid1->setGeometry(margin, 2, gridWidth, TwipsToPixelsY(outerHeight - 1100 - allowance, this));

    const int buttonTop = above(1050);
    const int buttonHeight = Cancel->sizeHint().height();
    int right = margin + gridWidth;
    // Placed from the right edge inwards: Help outermost, then Cancel 6 pixels to its left. Print
    // and the PDF tick are positioned from Cancel, so this has to come first.
    for (QPushButton* button : {Help, Cancel}) {
        const int w = button->sizeHint().width();
        right -= w;
        button->setGeometry(right, buttonTop, w, buttonHeight);
        right -= 6;
    }
    const int printLeft = Cancel->x() - TwipsToPixelsX(635, this);
    // Print is cut to end 3 pixels short of Cancel. At 15 twips to the pixel, 635 twips are 42
    // pixels, so it can be at most 39 wide.
    PrintSummary->setGeometry(printLeft, buttonTop,
                              std::min(PrintSummary->sizeHint().width(), Cancel->x() - 3 - printLeft),
                              buttonHeight);
    const QSize pdf = ToPdfCheck->sizeHint();
    ToPdfCheck->setGeometry(printLeft - 8 - pdf.width(), buttonTop + (buttonHeight - pdf.height()) / 2,
                            pdf.width(), pdf.height());

    const QSize label = Label1->sizeHint();
    Label1->setGeometry(margin, above(1005), label.width(), label.height());
    const QSize list = Combo1->sizeHint();
    Combo1->setGeometry(Label1->geometry().right() + 5, above(1020), list.width(), list.height());
    const int checkTop = TwipsToPixelsY(250, this);
    const QSize check = ColourCheck->sizeHint();
    ColourCheck->setGeometry(8, checkTop, check.width(), check.height());
    // The hint beside it, on two lines where the window is too narrow for one.
    const int frameLeft = Combo1->geometry().right() + 13;
    const int hintLeft = 8 + check.width() + 10;
    // One line of text if it fits, otherwise the room left before the PDF tick less a gap of 10
    // and the frame's right padding of 9, but never under 60. The PDF tick and the month list must
    // already be placed.
    const int hintWidth = std::max(60, std::min(hint_->fontMetrics().horizontalAdvance(hint_->text()) + 2,
                                                ToPdfCheck->x() - 10 - frameLeft - hintLeft - 9));
    const int hintHeight = hint_->heightForWidth(hintWidth);
    const int hintTop = std::max(4, checkTop + (check.height() - hintHeight) / 2);
    hint_->setGeometry(hintLeft, hintTop, hintWidth, hintHeight);
    // Sized last, to enclose the tick and the hint, whose positions are relative to this frame.
    // The taller of the two sets its height.
    Frame3D1->setGeometry(frameLeft, above(1195), hintLeft + hintWidth + 9,
                          std::max(checkTop + check.height(), hintTop + hintHeight) + 4);
}

bool ViewOutput_SummaryFrm::ConstructMonthlySummaryGrid() {
    auto& session = context_.Session;
    {
        const QSignalBlocker block(Combo1);
        Combo1->setCurrentIndex(session.CurrentTaxPeriod - 1);
    }
    {
        // The inner block ends the hourglass before a message can be shown.
        const common::ui::Hourglass hourglass;
        summary_ = BuildMonthlySummary(session.Data, session.Tax, session.Practice, session.CurrentTaxPeriod);
    }
    if (summary_.Rows.empty()) {
        // The message is made before the period is put back, so that it names the month that was
        // asked for.
        const auto message = NoSummaryMessage(session.CurrentTaxPeriod);
        prompter_.Tell(message.Title, message.Text, platform::Icon::Warning);
        session.CurrentTaxPeriod = session.LastPayrunPeriod;
        failed_ = true;
        return false;
    }
    setWindowTitle(platform::FromCp1252(summary_.Caption));
    SumGrid1->setUpdatesEnabled(false);
    const int rows = static_cast<int>(summary_.Rows.size());
    SumGrid1->clearContents();
    // Row 0 holds the headings and the last row the totals: 25 employees make 27 rows, with the
    // totals in row 26.
    SumGrid1->setRowCount(rows + 2);
    const auto& headings = SummaryHeadings();
    for (int c = 0; c < SummaryColumnCount; ++c) {
        SetCell(SumGrid1, 0, c, headings[static_cast<std::size_t>(c)], Qt::AlignCenter);
        for (int r = 0; r < rows; ++r)
            SetCell(SumGrid1, r + 1, c,
                    summary_.Rows[static_cast<std::size_t>(r)].Cells[static_cast<std::size_t>(c)],
                    SummaryAlignment(c));
        SetCell(SumGrid1, rows + 1, c, summary_.Totals[static_cast<std::size_t>(c)],
                c == 0 ? Qt::AlignCenter : SummaryAlignment(c));
    }
    // Widths in characters, in proportion, the narrowest as wide as its wrapped headings need; the
    // heading row four employee rows high (or as its five lines need), the totals row two.
    const double character = SumGrid1->fontMetrics().horizontalAdvance('0') * 1.25;
    // Column 1 gets its characters plus 6 pixels and the others keep their proportion to it. With
    // a '0' 8 pixels wide, character is 10 and unit 68 / 6.2 = 10.97, so column 0 becomes 219
    // pixels and column 40 becomes 88.
    const double unit = (ColumnCharacters(1) * character + 6) / ColumnCharacters(1);
    for (int c = 0; c < SummaryColumnCount; ++c)
        SumGrid1->setColumnWidth(c, static_cast<int>(std::lround(ColumnCharacters(c) * unit)));
    const int row = SumGrid1->verticalHeader()->defaultSectionSize();
    SumGrid1->setRowHeight(0, std::max(4 * row, SumGrid1->fontMetrics().height() * 5 + 8));
    SumGrid1->setRowHeight(rows + 1, 2 * row);
    SetGridColour(ColourCheck->isChecked() ? -1 : 0);
    SumGrid1->setUpdatesEnabled(true);
    return true;
}

void ViewOutput_SummaryFrm::SetGridColour(int bands) {
    const int last = SumGrid1->rowCount() - 1;
    for (int r = 0; r <= last; ++r) {
        const bool edge = r == 0 || r == last;
        for (int c = 0; c < SummaryColumnCount; ++c) {
            QColor colour = edge ? WindowsColour(PlainEdge) : QColor(Qt::white);
            if (bands == -1) {
                // Columns 0 and 1 turn white even in the heading and totals rows, which would
                // otherwise keep the plain edge colour.
                if (c < 2) colour = Qt::white;
                for (const Band& b : Bands)
                    if (c >= b.First && c <= b.Last) colour = WindowsColour(edge ? b.Edge : b.Body);
            }
            if (auto* item = SumGrid1->item(r, c)) common::ui::SetCellColour(item, colour);
        }
    }
}

// Right scrolls one column while the leftmost column shown is below 34, Left back to the first; Down and Up
// one row, not beyond the first or the last.
bool ViewOutput_SummaryFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SumGrid1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys may arrive with the keypad modifier set, so it counts as unmodified.
        // Combinations with Shift, Ctrl or Alt go on to the base class.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            QScrollBar* across = SumGrid1->horizontalScrollBar();
            QScrollBar* down = SumGrid1->verticalScrollBar();
            switch (key->key()) {
            case Qt::Key_Right:
                // From 33 the step reaches 34, and there it stops. The key is still consumed at
                // the limit, so the grid does not act on it itself.
                if (across->value() < 34) across->setValue(across->value() + 1);
                return true;
            case Qt::Key_Left:
                if (across->value() > 0) across->setValue(across->value() - 1);
                return true;
            case Qt::Key_Down:
                // No check is needed, as setValue keeps the value within the scroll bar's range.
                down->setValue(down->value() + 1);
                return true;
            case Qt::Key_Up:
                down->setValue(down->value() - 1);
                return true;
            default:
                break;
            }
        }
    }
    return ViewWindow::eventFilter(watched, event);
}

void ViewOutput_SummaryFrm::MonthChosen(int index) {
    context_.Session.CurrentTaxPeriod = index + 1;
    // On failure the session's period has already been put back, so nothing remains but to close.
    if (!ConstructMonthlySummaryGrid()) {
        close();
        return;
    }
    common::ui::MoveOnFromChoice(Combo1, SumGrid1);
}

void ViewOutput_SummaryFrm::ColourCheck_Click() {
    const int value = ColourCheck->isChecked() ? -1 : 0;
    SetGridColour(value);
    auto& practice = context_.Session.Practice;
    // The session takes the new value before it is written. If the write fails, the user is told
    // and the grid and session keep the new choice.
    practice.SummaryGridColour = static_cast<std::int16_t>(value);
    try {
        store::WritePracticeSettings(context_.Session.Data, practice);
    } catch (const std::exception& e) {
        prompter_.Tell("Error", e.what(), platform::Icon::Error);
    }
}

void ViewOutput_SummaryFrm::PrintSummary_Click() {
    auto& session = context_.Session;
    // The figures are read again for printing rather than taken from the grid's summary_.
    const auto year = printing::ReadPayrollYear(session.Data, session.Practice, session.Tax);
    const auto moment = printing::Now();
    // The lambda holds year, session and moment by reference, so it must run before this method
    // returns.
    PrintWith(context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
        // The print job marks colour with 1, whereas the grid and the stored setting use -1.
        job.PrintInColour = ColourCheck->isChecked() ? 1 : 0;
        printing::PrintSummaryFromView(job, year, session.CurrentTaxPeriod, moment);
    });
}

} // namespace views::ui

#include "moc_ViewOutput_SummaryFrm.cpp"
