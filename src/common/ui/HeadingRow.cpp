/*
 * Paints column headings directly with the painter instead of through the style. Colours, font,
 * alignment and text are asked of the model for each section at each paint, with the header's own
 * settings as the fallback, so only the row's colour is stored here.
 */
#include "common/ui/HeadingRow.h"

#include <QItemSelectionModel>
#include <QPainter>

namespace common::ui {

HeadingRow::HeadingRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // As a grid's own heading row: a click reaches the screen, the current cell's heading is bold.
    setSectionsClickable(true);
    setHighlightSections(true);
}

void HeadingRow::SetColour(const QColor& colour) {
    colour_ = colour;
    // A header view paints on its viewport, so that is what must be redrawn.
    viewport()->update();
}

void HeadingRow::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid() || !model()) return;
    painter->save();
    const QVariant own = model()->headerData(logicalIndex, orientation(), Qt::BackgroundRole);
    const QBrush brush = own.value<QBrush>();
    // A background role holding an empty brush (Qt::NoBrush) counts as no colour of its own.
    painter->fillRect(rect, own.isValid() && brush.style() != Qt::NoBrush ? brush.color() : colour_);
    // The lines between the headings, as a grid draws them between its cells.
    painter->setPen(QColor(128, 128, 128));
    // Only the right and bottom edges are drawn, so neighbouring headings share one line.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    QFont font = this->font();
    if (const QVariant f = model()->headerData(logicalIndex, orientation(), Qt::FontRole); f.isValid())
        font = f.value<QFont>();
    // Set after the model's font is taken, so a heading with its own font turns bold too.
    if (highlightSections() && selectionModel() &&
        selectionModel()->columnIntersectsSelection(logicalIndex, rootIndex()))
        font.setBold(true);
    painter->setFont(font);
    const QVariant fore = model()->headerData(logicalIndex, orientation(), Qt::ForegroundRole);
    painter->setPen(fore.isValid() ? fore.value<QBrush>().color() : QColor(Qt::black));
    const QVariant align = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
    Qt::Alignment alignment = defaultAlignment();
    // The model may hold the alignment as Qt::Alignment or as a plain number; both are read.
    if (align.metaType() == QMetaType::fromType<Qt::Alignment>())
        alignment = align.value<Qt::Alignment>();
    else if (align.isValid())
        alignment = Qt::Alignment(align.toInt());
    const int flags = static_cast<int>(alignment) | Qt::TextWordWrap;
    const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    painter->drawText(rect.adjusted(2, 1, -2, -1), flags, text);
    painter->restore();
}

// The grid's former header is replaced along with its settings, such as section sizes.
HeadingRow* SetHeadingRow(QTableView* grid, const QColor& colour) {
    auto* row = new HeadingRow(grid);
    row->SetColour(colour);
    grid->setHorizontalHeader(row);
    return row;
}

} // namespace common::ui
