#pragma once
// Grids of static text cells laid out in twips (the day grids of the SSP diary and the absence record),
// and the sizes that keep a cell's text whole.
#include <QColor>
#include <QFont>
#include <QString>
#include <QTableWidget>
#include <QWidget>
#include <vector>

namespace common::ui {

// The width of `twips`, or of the widest text in `font` with a little margin when that needs more.
int TwipsAcrossText(int twips, const QFont& font, const QString& widest, const QWidget* widget);
// The height of `twips`, or of a line of `font` with a little margin when that needs more.
int TwipsDownText(int twips, const QFont& font, const QWidget* widget);

// A grid of static centred cells, sized in pixels, that takes no focus and no selection. Each cell shows
// exactly its own back colour: the pointer over a cell and the current cell tint nothing, and while the
// grid has the focus the current cell is only framed.
QTableWidget* StaticGrid(QWidget* parent, const char* name, const std::vector<int>& rowHeights,
                         const std::vector<int>& columnWidths, const QFont& font, const QColor& back);

} // namespace common::ui
