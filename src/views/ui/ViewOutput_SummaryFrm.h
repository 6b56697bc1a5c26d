#pragma once
// A month's payrun as a grid: one row per employee paid, one column per figure, a totals row; the month
// can be changed, the grid shown plain or in colour bands, and the summary printed.
#include <QWidget>

#include "views/MonthlySummary.h"
#include "views/ui/ViewContext.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace views::ui {

class ViewOutput_SummaryFrm : public ViewWindow {
    Q_OBJECT
  public:
    ViewOutput_SummaryFrm(ViewContext& context, QWidget* parent);

    // Where it opens: its frame's top-left on the screen, in twips.
    static constexpr int LeftTwips = 150;
    static constexpr int TopTwips = 150;

    // Builds the grid for CurrentTaxPeriod; false (after the message) when the month has no payslips.
    bool ConstructMonthlySummaryGrid();
    // −1: colour bands; any other value: plain.
    void SetGridColour(int bands);
    void MonthChosen(int index);
    void ColourCheck_Click();
    void PrintSummary_Click();

    QTableWidget* SumGrid1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* Frame3D1 = nullptr;
    QCheckBox* ColourCheck = nullptr;
    QPushButton* PrintSummary = nullptr;
    QCheckBox* ToPdfCheck = nullptr;

    const MonthlySummary& Summary() const { return summary_; }

    // Set when the month chosen had no payslips (the view then closes).
    bool Failed() const { return failed_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void PlaceControls();

    QLabel* hint_ = nullptr;
    MonthlySummary summary_;
    bool failed_ = false;
};

} // namespace views::ui
