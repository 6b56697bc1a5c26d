#include "paydetails/ui/ListForm.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "common/ui/HeadingRow.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"

namespace paydetails::ui {

namespace {
const QColor Amber(255, 191, 11);
} // namespace

ListForm::ListForm(const SubFormLink& link, const ListLayout& layout, QWidget* parent)
    : PayWindow(link.Session, link.Prompter, layout.Name, layout.Caption, layout.HelpTopic, parent),
      link_(link) {
    link_.Prompter.SetOwner(this);
    MakeButtons(false);
    Grid = new QTableWidget(3, 5, this);
    Grid->setObjectName("Grid");
    // Light yellow headings drawn flat, whatever the style.
    common::ui::SetHeadingRow(Grid, QColor(255, 255, 192));
    Grid->setHorizontalHeaderLabels(layout.Headings);
    // A heading wider than its column goes on to a second line rather than being cut.
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setWordWrap(true);
    // Tab leaves the grid for the buttons; the arrow keys choose a row as a click does.
    Grid->setTabKeyNavigation(false);
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);
    // The five columns and three rows alone: no row numbers, corner button or scroll bars.
    Grid->verticalHeader()->hide();
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* header = Grid->horizontalHeader();
    // A heading breaks only at its blanks: its longest word, drawn bold as the current column's heading
    // is, sets the least width of the column.
    QFont bold = header->font();
    bold.setBold(header->highlightSections());
    const QFontMetrics headingFont(bold);
    int width = 2 * Grid->frameWidth();
    for (int c = 0; c < 5; ++c) {
        int longestWord = 0;
        for (const QString& word :
             layout.Headings.value(c).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, headingFont.horizontalAdvance(word) + 8);
        Grid->setColumnWidth(
            c, std::max(longestWord,
                        common::ui::TwipsToPixelsX(layout.ColumnTwips[static_cast<std::size_t>(c)], this)));
        width += Grid->columnWidth(c);
    }
    // The header row as high as its most wrapped heading.
    int headerHeight = 0;
    for (int c = 0; c < 5; ++c)
        headerHeight =
            std::max(headerHeight, header->fontMetrics()
                                           .boundingRect(QRect(0, 0, Grid->columnWidth(c) - 8, 10000),
                                                         Qt::TextWordWrap, layout.Headings.value(c))
                                           .height() +
                                       8);
    header->setMinimumHeight(headerHeight);
    rowPixels_ = common::ui::TwipsToPixelsY(layout.RowTwips, this);
    for (int r = 0; r < 3; ++r)
        Grid->setRowHeight(r, rowPixels_);
    Grid->setFixedSize(width, std::max(headerHeight, header->sizeHint().height()) + 3 * rowPixels_ +
                                  2 * Grid->frameWidth());

    Add = common::ui::ScreenButton("Add", "Add", this);
    Edit = common::ui::ScreenButton("Edit", "Edit", this);
    Delete = common::ui::ScreenButton("Delete", "Delete", this);
    auto* listButtons = new QHBoxLayout;
    for (QPushButton* b : {Add, Edit, Delete})
        listButtons->addWidget(b);
    if (layout.WithMoveUp) {
        MoveUp = common::ui::ScreenButton("MoveUp", "Move up", this);
        listButtons->addWidget(MoveUp);
        connect(MoveUp, &QPushButton::clicked, this, [this] { MoveUpPressed(); });
    }
    auto* box = new QVBoxLayout(this);
    box->addWidget(MakeTextFrame(layout.FrameCaption, {layout.FrameText}, this));
    box->addWidget(Grid);
    box->addLayout(listButtons);
    box->addLayout(ButtonRow());

    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int) { ChooseRow(row + 1); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ChooseRow(row + 1, true); });
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) { ChooseRow(0); });
    // An arrow key chooses the row it moves to; the current cell the grid takes when it first gets the
    // focus chooses nothing, so a list opens with no entry chosen.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if ((common::ui::MovedByKeys(Grid) || mouseHeld_) && previousRow >= 0 && row + 1 != SelectedListRow)
            ChooseRow(row + 1);
    });
    connect(Add, &QPushButton::clicked, this, [this] { AddPressed(); });
    connect(Edit, &QPushButton::clicked, this, [this] { EditPressed(); });
    connect(Delete, &QPushButton::clicked, this, [this] { DeletePressed(); });
    connect(OK, &QPushButton::clicked, this, [this] { OkPressed(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { CancelPressed(); });
}

void ListForm::Whiten() {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            if (auto* item = Grid->item(r, c)) common::ui::SetCellColour(item, Qt::white);
}

void ListForm::FillGrid(const std::vector<std::array<QString, 5>>& rows) {
    ListCount = static_cast<int>(rows.size());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            Grid->setItem(r, c,
                          new QTableWidgetItem(
                              r < ListCount ? rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]
                                            : QString()));
    // Rows grow where a text needs more lines than the usual height (the longer order types and methods).
    Grid->resizeRowsToContents();
    int rowsHeight = 0;
    for (int r = 0; r < 3; ++r) {
        Grid->setRowHeight(r, std::max(Grid->rowHeight(r), rowPixels_));
        rowsHeight += Grid->rowHeight(r);
    }
    Grid->setFixedHeight(
        rowsHeight +
        std::max(Grid->horizontalHeader()->minimumHeight(), Grid->horizontalHeader()->sizeHint().height()) +
        2 * Grid->frameWidth());
    // A list already shown grows with its grid: the wrapped note above it needs the height of its width,
    // which the window's least size does not count.
    if (isVisible() && layout() && layout()->hasHeightForWidth())
        resize(width(), std::max(height(), layout()->totalHeightForWidth(width())));
    Whiten();
    ChooseRow(0);
}

void ListForm::ChooseRow(int row, bool open) {
    Whiten();
    const bool listed = row >= 1 && row <= ListCount;
    SelectedListRow = listed ? row : 0;
    Edit->setEnabled(listed);
    Delete->setEnabled(listed);
    if (MoveUp && (!open || !listed)) MoveUp->setEnabled(listed && row > 1);
    if (!listed) return;
    for (int c = 0; c < 5; ++c)
        common::ui::SetCellColour(Grid->item(row - 1, c), Amber);
    if (open) EditPressed();
}

bool ListForm::eventFilter(QObject* watched, QEvent* event) {
    // The mouse held down on the grid moves its cell as the arrows do, the row chosen at once.
    if (watched == Grid->viewport() && event->type() == QEvent::MouseButtonPress) mouseHeld_ = true;
    if (watched == Grid->viewport() && event->type() == QEvent::MouseButtonRelease) mouseHeld_ = false;
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (Grid->currentRow() >= 0) ChooseRow(Grid->currentRow() + 1, true);
            return true;
        }
    }
    return PayWindow::eventFilter(watched, event);
}

void ListForm::ShowEntryForm(QWidget* entry) {
    ShowSubForm(entry, this, Add, Add, link_.Screen, Session.Practice.WindowOpeningSpeed);
}

} // namespace paydetails::ui

#include "moc_ListForm.cpp"
