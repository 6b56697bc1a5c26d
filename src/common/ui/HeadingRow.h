#pragma once
// A grid's heading row that shows the colours it is given, whatever the style or a style sheet over the
// grid: every heading on the row's colour, or on its own where its item has a background of its own.
#include <QColor>
#include <QHeaderView>
#include <QTableView>

namespace common::ui {

class HeadingRow : public QHeaderView {
  public:
    explicit HeadingRow(QWidget* parent = nullptr);

    void SetColour(const QColor& colour);
    QColor Colour() const { return colour_; }

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

  private:
    QColor colour_{255, 255, 192};
};

// Gives the grid such a heading row in the colour; call it before the headings are set up.
HeadingRow* SetHeadingRow(QTableView* grid, const QColor& colour);

} // namespace common::ui
