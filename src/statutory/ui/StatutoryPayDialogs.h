#pragma once
// The pay page's keeping-in-touch and backdated-SMP dialogs, and the weekly scheme's display of the weeks
// paid in earlier months.
#include <QWidget>
#include <array>

#include "payrun/ui/PayrunScreenContext.h"
#include "statutory/OldScheme.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace common::ui {
class EntryBox;
}

namespace statutory::ui {

class Wizard_SMP_KITdays : public QWidget {
    Q_OBJECT
  public:
    Wizard_SMP_KITdays(payrun::ui::PayrunScreenContext context, int employee, QWidget* parent);
    void Ok();

    std::array<common::ui::EntryBox*, 10> box{};
    std::array<QPushButton*, 10> CalendarButton1{};
    std::array<common::ui::EntryBox*, 10> KitPaymentBox{};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

  signals:
    void Saved();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The check of a date box as it is left for `towards`: a refused date empties the box, which takes the
    // focus back.

    payrun::ui::PayrunScreenContext context_;
    int employee_;
};

class Wizard_SMP_backdated : public QWidget {
    Q_OBJECT
  public:
    Wizard_SMP_backdated(payrun::ui::PayrunScreenContext context,
                         const store::TempAdjustmentRecord& adjustment, QWidget* parent);
    // Fills box(2) after the checks; false when a check stopped it.
    bool CalculateBackdatedSMP();
    void Ok();

    std::array<common::ui::EntryBox*, 3> box{};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

  signals:
    void Saved(double amount);

  private:
    payrun::ui::PayrunScreenContext context_;
    int kind_;
};

class Wizard_SMPPreviousfrm : public QWidget {
    Q_OBJECT
  public:
    Wizard_SMPPreviousfrm(payrun::ui::PayrunScreenContext context, int kind, const PreviousWeeks& weeks,
                          QWidget* parent);

    QTableWidget* Grid = nullptr;
    QTableWidget* TotalsGrid = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Cancel = nullptr;
};

} // namespace statutory::ui
