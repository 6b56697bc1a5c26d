/*
 * Builds a table that behaves like a sheet of labels: fixed in size, not editable, each cell
 * painted in its own colour. The two text functions turn twips into pixel sizes that still hold
 * the text, and StaticGrid takes sizes already in pixels. Its delegate strips the state tints from
 * every cell and draws the focus mark itself.
 */
#include "common/ui/StaticGrid.h"
#include "common/ui/ScreenColours.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "common/ui/ScreenHelpers.h"

namespace common::ui {

namespace {

// The cells' colours are the state they show, so the style's hover, selection and focus tints are left out.
class StaticCellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    // The base paint calls this on its own copy of the option, so the style never sees the focus
    // flag, while the option given to paint below still carries it for the dotted frame.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (!(option.state & QStyle::State_HasFocus)) return;
        // Where the keys are: a frame inside the cell's edge, the colour left alone.
        painter->save();
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
        // so it is shrunk by one to stay inside the cell.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

// The larger of the two widths wins: at 96 dpi 1440 twips are 96 pixels, so a text 100 pixels wide
// makes the result 104.
int TwipsAcrossText(int twips, const QFont& font, const QString& widest, const QWidget* widget) {
    return std::max(TwipsToPixelsX(twips, widget), QFontMetrics(font).horizontalAdvance(widest) + 4);
}

int TwipsDownText(int twips, const QFont& font, const QWidget* widget) {
    return std::max(TwipsToPixelsY(twips, widget), QFontMetrics(font).height() + 2);
}

QTableWidget* StaticGrid(QWidget* parent, const char* name, const std::vector<int>& rowHeights,
                         const std::vector<int>& columnWidths, const QFont& font, const QColor& back) {
    auto* grid =
        new QTableWidget(static_cast<int>(rowHeights.size()), static_cast<int>(columnWidths.size()), parent);
    grid->setObjectName(name);
    // The table does not take ownership of a delegate; making the grid its parent is what frees
    // it.
    grid->setItemDelegate(new StaticCellDelegate(grid));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Set before the sizes below, since a header raises any section smaller than its minimum and
    // the total would then no longer match the cells.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideNone);
    grid->setStyleSheet("QTableWidget::item { padding: 0px; }");
    // The frame is counted on both sides: three columns of 30 pixels with a frame of 1 give a
    // width of 92. With the scroll bars off, anything beyond the total would be out of reach.
    int width = 2 * grid->frameWidth(), height = 2 * grid->frameWidth();
    for (std::size_t c = 0; c < columnWidths.size(); ++c) {
        grid->setColumnWidth(static_cast<int>(c), columnWidths[c]);
        width += columnWidths[c];
    }
    for (std::size_t r = 0; r < rowHeights.size(); ++r) {
        grid->setRowHeight(static_cast<int>(r), rowHeights[r]);
        height += rowHeights[r];
        for (std::size_t c = 0; c < columnWidths.size(); ++c) {
            // Every cell gets an item, which the table then owns, so item(r, c) is not null for
            // any cell of the new grid.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            item->setFont(font);
            common::ui::SetCellColour(item, back);
            grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    grid->setFixedSize(width, height);
    return grid;
}

} // namespace common::ui
