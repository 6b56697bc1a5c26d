#pragma once
// The three pages of the net bonus wizard: the extra payment that raises the employee's net pay of the
// month by a wanted amount, placed in the first free row of the extra payments dialog.
#include <QWidget>
#include <functional>

#include "payrun/ui/PayrunScreenContext.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace common::ui {
class EntryBox;
}

namespace payrun::ui {

class Wizard_XmasBonusfrm : public QWidget {
    Q_OBJECT
  public:
    // For the session's CurrentEmployeeNumber; `fill` receives the payment found, once the wizard has
    // closed.
    Wizard_XmasBonusfrm(PayrunScreenContext context, std::function<void(double)> fill,
                        QWidget* parent = nullptr);

    QStackedWidget* Pages = nullptr;     // Wizard_XmasBonus1, 2, 3
    common::ui::EntryBox* box = nullptr; // page 2: the wanted net increase
    QLabel* AdviceText = nullptr;
    QLabel* AmountText = nullptr;
    QLabel* TipText = nullptr;
    QPushButton* Back = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* Finish = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    double WantedNetBonus = 0;

  private:
    void ShowPage(int page);
    void RunNext();
    void RunBack();
    void RunFinish();
    void Search();

    PayrunScreenContext context_;
    std::function<void(double)> fill_;
    double payment_ = 0;
    bool found_ = false;
};

} // namespace payrun::ui
