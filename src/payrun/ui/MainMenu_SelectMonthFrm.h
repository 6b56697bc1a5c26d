#pragma once
// The month and the employees of a payrun; OK runs the month's checks and builds the payrun.
#include <QWidget>

#include "payrun/ui/PayrunScreenContext.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace payrun::ui {

class MainMenu_SelectMonthFrm : public QWidget {
    Q_OBJECT
  public:
    MainMenu_SelectMonthFrm(PayrunScreenContext context, QWidget* parent);

    // It opens this wide, level with the main menu's top row of buttons.
    static constexpr int OpeningWidthTwips = 6000;

    QComboBox* MonthList = nullptr;
    QRadioButton* SingleOption[2] = {nullptr, nullptr};
    QComboBox* SingleCombo = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ChooseAll();
    void ChooseSingle();
    void RunOK();
    void RunCancel();

    PayrunScreenContext context_;
};

} // namespace payrun::ui
