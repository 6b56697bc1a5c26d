#pragma once
// The practice's payments to HMRC for the twelve months of the year, as on the employer payment record
// P32, with the month from which the e-filing incentive was taken marked by a star.
#include <QWidget>
#include <array>

#include "views/P32View.h"
#include "views/ui/ViewContext.h"

class QLabel;
class QCheckBox;
class QPushButton;
class QTableWidget;

namespace views::ui {

class ViewOutput_P32frm : public ViewWindow {
    Q_OBJECT
  public:
    ViewOutput_P32frm(ViewContext& context, QWidget* parent);

    QLabel* Label1 = nullptr;
    QTableWidget* Grid = nullptr;
    QLabel* Star = nullptr;
    QLabel* StarText = nullptr;
    QLabel* StarAdvice = nullptr;
    QPushButton* PrintaP32 = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    std::array<QLabel*, 12> StarLabel{}; // one mark per month, shown for the incentive's month

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void PlaceMarks();
};

} // namespace views::ui
