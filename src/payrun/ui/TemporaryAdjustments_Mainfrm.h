#pragma once
// The month's adjustments: one row per employee of the payrun, one column per kind of adjustment.
// OK calculates and writes the month; Cancel offers to keep what was typed.
#include <QWidget>
#include <vector>

#include "common/ui/Opener.h"
#include "payrun/ui/PayrunScreenContext.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace common::ui {
class EntryBox;
}

namespace payrun::ui {

class TemporaryAdjustments_Mainfrm : public QWidget {
    Q_OBJECT
  public:
    TemporaryAdjustments_Mainfrm(PayrunScreenContext context, QWidget* parent);

    // Redraws every row from the payrun's adjustments and the standing pay, then the message marks.
    void PlaceinTemporaryAdjustmentGrid();
    // A double-click (or Enter) on a cell; row and column are 1-based as the grid numbers them.
    void OpenCell(int row, int column);
    // The commit, as OK runs it. True when the month was written and the screen closed.
    bool CalculatePayroll();
    void RunCancel();

    QTableWidget* AdjustmentGrid = nullptr;
    common::ui::EntryBox* DateBox = nullptr;
    QPushButton* Calendarbutton = nullptr;
    QPushButton* BroadcastBtn = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    std::vector<QToolButton*> SkipButtons;    // by row, from 0
    std::vector<QPushButton*> MessageButtons; // by row, from 0

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void InitialiseTemporaryGrid();
    // The screen's size: its width from the grid, its height the screen's less a margin.
    void SizeToScreen();
    void GreyBelowRows();
    void SkipClicked(int row, bool pressed);
    void ColourRow(int row);
    void NotAvailableYet();
    // How a dialog opens over the grid (common::ui::OpenScreen): this screen waits, the keys go back to
    // the grid, redrawn; it grows from `place`, or from the cell of the row it was opened from.
    common::ui::Opening DialogOpening(common::ui::Placement place);
    common::ui::Opening DialogFromCell(int row, int column);
    // The middle of a cell on the screen, in pixels.
    QPoint CellCentre(int row, int column) const;
    int EmployeeOfRow(int row) const;

    PayrunScreenContext context_;
    bool placed_ = false;
    // The payrun being committed: the screen is disabled for it, and its close box does nothing.
    bool committing_ = false;
};

} // namespace payrun::ui
