#pragma once
// The SSP wizard: average salary (when below the limit), days of the month (typed or from the diary),
// the month's payment and, for NHS members paid other than their normal salary, the pensionable pays.
// Nothing reaches the payrun before the last page, except Remove.
#include <QColor>
#include <QGroupBox>
#include <QWidget>
#include <array>

#include "payrun/ui/PayrunScreenContext.h"
#include "statutory/SSPWizard.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace common::ui {
class EntryBox;
}

namespace statutory::ui {

class Wizard_SSP : public QWidget {
    Q_OBJECT
  public:
    enum Page { Wizard_SSP0, Wizard_SSP1, Wizard_SSP2, Wizard_SSP3 };
    Wizard_SSP(payrun::ui::PayrunScreenContext context, int employee, QWidget* parent);

    Page CurrentPage() const;
    void ShowPage(Page page);
    void Next();
    void Back();
    void Remove();
    void OpenDiary();
    void ChooseOption(int option);
    // The diary's OK: its days into the days box and their SSP.
    void TakeDiaryDays(int days);

    store::TempAdjustmentRecord CurrentAdjustment;
    bool AverageSalaryPageInUse = false;
    double SSPAmount = 0;
    double PaymentThisMonth = 0;

    QStackedWidget* Pages = nullptr;
    common::ui::EntryBox* AverageBox = nullptr;
    QLabel* AverageNote = nullptr; // names the average, so it is written again whenever the page opens
    common::ui::EntryBox* DaysBox = nullptr;
    common::ui::EntryBox* AmountBox = nullptr;
    QPushButton* UseDiaryButton = nullptr;
    common::ui::EntryBox* SSPBox = nullptr;     // payment page Box(0)
    common::ui::EntryBox* ExtraBox = nullptr;   // Box(1)
    common::ui::EntryBox* PaymentBox = nullptr; // Box(2)
    QGroupBox* SSPFrame = nullptr;              // "Adjustments to Pay"
    std::array<QRadioButton*, 4> SSPOption{};
    QLabel* Option3Label = nullptr;
    QLabel* Option3Pound = nullptr;
    QLabel* OtherPayLabel = nullptr;
    QLabel* AddPaymentLabel = nullptr;
    common::ui::EntryBox* EmployeePensionBox = nullptr;
    common::ui::EntryBox* EmployerPensionBox = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* RemoveButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int ChosenOption() const;
    QColor FormColour() const;
    void DaysChanged();
    // Leaving the days box for `towards`; false when the diary conflict was left standing.
    bool DaysLeft(QWidget* towards);
    void Finish();
    void Store();
    PayrunEmployee Who() const;

    payrun::ui::PayrunScreenContext context_;
    int employee_;
    bool conflictAnswered_ = false;
};

// Opens the wizard from the grid (the grid has refused an employee without qualifying days).
QWidget* OpenSSPWizard(const payrun::ui::PayrunScreenContext& context, int employee, const QWidget* opener);

} // namespace statutory::ui
