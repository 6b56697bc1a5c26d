#pragma once
// An employee's deduction working sheet for the year: one row per tax month, the NIC columns 1a to 1j
// and the tax columns 2 to 8, then the year's totals by NI letter.
#include <QWidget>
#include <vector>

#include "views/P11View.h"
#include "views/ui/ViewContext.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QCheckBox;
class QPushButton;
class QSpacerItem;
class QTableWidget;

namespace views::ui {

class ViewOutput_P11frm : public ViewWindow {
    Q_OBJECT
  public:
    // `employees`: the employees listed (in use, not partners), at least one.
    ViewOutput_P11frm(ViewContext& context, std::vector<int> employees, QWidget* parent);

    // Fills the grid and the caption for CurrentEmployeeNumber.
    void SetDatatoP11();
    void EmployeeChosen(int index);

    QTableWidget* Grid = nullptr;
    QComboBox* MonthsCombo = nullptr; // the employee list, named as the screen names it
    QLabel* ComboLabel = nullptr;
    QLabel* InformationLabel = nullptr;
    QPushButton* NIC = nullptr;
    QPushButton* Tax = nullptr;
    QPushButton* PrintP11Btn = nullptr;
    QCheckBox* ToPdfCheck = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void ScrollToColumn(int column);
    void SpaceButtons();
    void PlaceTopRow();
    void SizeWindow();

    std::vector<QSpacerItem*> buttonGaps_; // before Cancel, before Help, after Help
    QBoxLayout* buttonRow_ = nullptr;
    bool rowSpaced_ = false;
    QBoxLayout* topRow_ = nullptr;
    QBoxLayout* informationRow_ = nullptr;
    QSpacerItem* topLead_ = nullptr;         // before the label
    QSpacerItem* comboLead_ = nullptr;       // between the label and the employee list
    QSpacerItem* informationLead_ = nullptr; // before the information
    int zoomLevel_ = 4;
    double unitY_ = 1;   // pixels to the grid's height unit
    int gridHeight_ = 0; // pixels, for the sheet's fifteen rows
    std::vector<int> employees_;
};

} // namespace views::ui
