#include "personnel/ui/Alerts_ListScreen.h"

#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>

#include "common/ui/Opener.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

namespace {
const QColor ChosenColour(255, 191, 11);
} // namespace

Alerts_ListScreen::Alerts_ListScreen(const Shape& shape, platform::Prompter& prompter,
                                     const common::ScreenGeometry& screen, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), prompter_(prompter), screen_(screen), shape_(shape) {
    prompter_.SetOwner(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Grid = new QTableWidget(shape.Rows, 4, this);
    Grid->setObjectName("Grid");
    SetUpListGrid(Grid);
    Grid->setHorizontalHeaderLabels(
        {"Alert\nNumber", "Previous\nAlert Date", shape.TextHeading, "Date for\nNext Alert"});
    common::ui::SetHeadingRowDepth(Grid, 450);
    const int widths[4] = {700, 1100, 5130, 1100};
    int total = 0;
    for (int c = 0; c < 4; ++c) {
        int width = common::ui::TwipsToPixelsX(widths[c], Grid);
        // The number heading and the dates show whole whatever the font.
        width = std::max(width, Grid->fontMetrics().horizontalAdvance(c == 0 ? "Number" : "00/00/0000") + 12);
        if (c == 2) width = common::ui::TwipsToPixelsX(widths[c], Grid);
        Grid->setColumnWidth(c, width);
        total += width;
    }
    for (int r = 0; r < shape.Rows; ++r)
        Grid->setRowHeight(r, common::ui::TwipsToPixelsY(500, Grid));
    // The grid ends at its last column: from the sixth alert on the text column gives its 240 twips to the
    // scroll bar (more room only where the style's bar is wider than that).
    const int barExtra = std::max(0, Grid->verticalScrollBar()->sizeHint().width() -
                                         common::ui::TwipsToPixelsX(5130 - 4890, Grid));
    Grid->setMinimumSize(total + 2 * Grid->frameWidth() + barExtra, common::ui::TwipsToPixelsY(3000, Grid));
    Add = new QPushButton("&Add", this);
    Add->setObjectName("Add");
    Edit = new QPushButton("&Edit", this);
    Edit->setObjectName("Edit");
    Delete = new QPushButton("&Delete", this);
    Delete->setObjectName("Delete");
    for (auto* b : {Add, Edit, Delete})
        b->setAutoDefault(false);

    connect(Grid, &QTableWidget::cellClicked, this, [this](int r, int) { Choose(r + 1); });
    // A click on the heading row clears the choice; by keys the arrows choose the row they reach, Enter
    // edits it and the menu key (or Shift+F10) opens its menu.
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) { Choose(0); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
        if (common::ui::MovedByKeys(Grid)) Choose(r + 1);
    });
    Grid->installEventFilter(this);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        Choose(r + 1);
        if (chosen_ > 0) OpenEntryFrom(chosen_, Edit);
    });
    connect(Add, &QPushButton::clicked, this, [this] {
        if (Count() >= shape_.Maximum) {
            prompter_.Tell("Too many entries.", shape_.TooMany, platform::Icon::Error);
            return;
        }
        OpenEntryFrom(0, Add);
    });
    connect(Edit, &QPushButton::clicked, this, [this] {
        if (chosen_ > 0) OpenEntryFrom(chosen_, Edit);
    });
    connect(Delete, &QPushButton::clicked, this, [this] { DeletePressed(); });
}

void Alerts_ListScreen::LayOut(QGroupBox* frame, QBoxLayout* buttons) {
    auto* row = new QHBoxLayout;
    for (auto* b : {Add, Edit, Delete})
        row->addWidget(b);
    buttons->insertLayout(0, row);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(Grid);
    layout->addLayout(buttons);
    common::ui::ApplyColourScheme(this, screen_);
    Refill();
}

void Alerts_ListScreen::Refill() {
    const int count = Count();
    for (int r = 0; r < shape_.Rows; ++r) {
        std::array<std::string, 3> cells{};
        if (r < count) cells = Cells(r + 1);
        Grid->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        for (int c = 0; c < 3; ++c)
            Grid->setItem(r, c + 1, new QTableWidgetItem(ScreenText(cells[static_cast<std::size_t>(c)])));
    }
    // A long list scrolls from its sixth alert on, narrowing the text column for the bar.
    const bool scrolls = shape_.Rows > 5 && count >= 6;
    Grid->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Grid->setColumnWidth(2, common::ui::TwipsToPixelsX(scrolls ? 4890 : 5130, Grid));
    Choose(0);
    Refilled();
}

void Alerts_ListScreen::Choose(int row) {
    if (row < 1 || row > Count()) row = 0;
    chosen_ = row;
    for (int r = 0; r < shape_.Rows; ++r)
        for (int c = 0; c < 4; ++c)
            common::ui::SetCellColour(Grid->item(r, c), r + 1 == row ? ChosenColour : QColor(Qt::white));
    Edit->setEnabled(row > 0);
    Delete->setEnabled(row > 0);
}

bool Alerts_ListScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid)
        if (const auto row = common::ui::RowChosenByTab(Grid, event)) Choose(*row);
    if (watched == Grid && event->type() == QEvent::KeyPress &&
        common::ui::IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        if (chosen_ > 0) OpenEntryFrom(chosen_, Edit);
        return true;
    }
    // The menu key or Shift+F10 in the grid: the menu of the row the keys stand on, at that row.
    if (common::ui::RowMenuByKeys(Grid, 1, watched, event, [this](int row, const QPoint& at) {
            if (row <= Count()) RowMenu(row, at);
        }))
        return true;
    return QWidget::eventFilter(watched, event);
}

void Alerts_ListScreen::contextMenuEvent(QContextMenuEvent* event) {
    // By keys only the grid opens a menu (eventFilter); the menu key elsewhere on the screen opens none.
    if (event->reason() == QContextMenuEvent::Keyboard) return;
    const int row = Grid->rowAt(Grid->viewport()->mapFrom(this, event->pos()).y()) + 1;
    if (row < 1 || row > Count()) return;
    RowMenu(row, event->globalPos());
}

void Alerts_ListScreen::RowMenu(int row, const QPoint& at) {
    Choose(row);
    QMenu menu(this);
    QAction* edit = menu.addAction("Edit");
    QAction* remove = menu.addAction("Delete");
    menu.addAction("Cancel this menu");
    QAction* picked = menu.exec(at);
    // The menu closed: the rows turn white again, the row stays chosen for the command.
    for (int r = 0; r < shape_.Rows; ++r)
        for (int c = 0; c < 4; ++c)
            common::ui::SetCellColour(Grid->item(r, c), Qt::white);
    Edit->setEnabled(false);
    Delete->setEnabled(false);
    if (picked == edit) OpenEntryFrom(row, nullptr);
    if (picked == remove) DeletePressed();
}

void Alerts_ListScreen::OpenEntryFrom(int editingRow, QWidget* from) {
    const common::ui::Hourglass hourglass;
    zoomFrom_ = from;
    OpenEntry(editingRow);
    zoomFrom_ = nullptr;
}

void Alerts_ListScreen::ShowEntry(QWidget* dialog, QWidget* focus) {
    Dialog = dialog;
    common::ui::FitFormToLayout(dialog);
    auto [left, top] = common::ui::CentreFormPosition(dialog, screen_);
    top = static_cast<int>(common::ui::FormRectTwips(this).Top) + shape_.EntryOffset +
          screen_.TitleBarAllowance;
    // Growing from the button that opened it, or standing there at once; the list waits behind it and
    // takes the keys back on its OK.
    common::ui::Opening how{.Screen = &screen_, .KeysBackTo = OK};
    if (zoomFrom_)
        how.Place = common::ui::Placement::GrownFrom(zoomFrom_, openingSpeed_, top, left);
    else
        how.Place = common::ui::Placement::At(
            QPoint(common::ui::TwipsToPixelsX(left, dialog), common::ui::TwipsToPixelsY(top, dialog)));
    common::ui::OpenScreen(*dialog, this, how);
    if (focus) focus->setFocus();
}

void Alerts_ListScreen::EntryClosed() {
    Refill();
}

} // namespace personnel::ui

#include "moc_Alerts_ListScreen.cpp"
