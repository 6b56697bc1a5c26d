#pragma once
// The month's salary of an employee of pay category 1, 2, 3 or 5: the standing salary, or a special
// amount for this month only.
#include <QWidget>
#include <array>

#include "payrun/ui/PayrunScreenContext.h"

class QLabel;
class QPushButton;

namespace common::ui {
class EntryBox;
}

namespace payrun::ui {

enum class SpecialSalaryKind { OnePost, SeveralPosts, Assistant };

class TemporaryAdjustments_SpecialCategoryFrm : public QWidget {
    Q_OBJECT
  public:
    TemporaryAdjustments_SpecialCategoryFrm(PayrunScreenContext context, int employee, SpecialSalaryKind kind,
                                            QWidget* parent);

    // Boxes 0..4 are posts 1..5 (only box 0 in the one-post dialogs); box 5 is the total.
    std::array<common::ui::EntryBox*, 6> SpecialBox{};
    std::array<QLabel*, 5> BasicLabel{}; // "Basic" or "Special"
    QPushButton* Reinstate = nullptr;
    QPushButton* Calculate = nullptr; // the gross-to-net calculator
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    bool Shown(size_t post) const;
    double Standard(size_t post) const;
    void MarkAmounts();
    void RunReinstate();
    void RunCalculate();
    void RunOK();

    PayrunScreenContext context_;
    int employee_;
    SpecialSalaryKind kind_;
    bool reinstated_ = false;
};

} // namespace payrun::ui
