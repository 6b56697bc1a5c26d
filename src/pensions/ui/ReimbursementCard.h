#pragma once
// The print menu's reimbursement card: the staff cost claim (an annex per post with the summary and
// the claim form, or the summary and claim form alone) for a budget over a period, and the payments to
// registrars and assistants.
#include <QDialog>
#include <array>
#include <vector>

#include "pensions/ReimbursementClaim.h"
#include "printing/ui/PrintCard.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace pensions::ui {

// The months of a reimbursement or budget summary, chosen one by one. chosen[1..12] is kept by the
// caller; OK writes it back.
class PrintOutput_FundMonthsfrm : public QDialog {
    Q_OBJECT
  public:
    explicit PrintOutput_FundMonthsfrm(std::array<bool, 13>& chosen, QWidget* parent = nullptr);
    void OK_Click();
    // Made (NewScreen) and opened from `button`: centred on the screen, growing from the
    // button (OpenScreenModal), in the colours of `screen` (none keeps Qt's); runs until OK or Cancel.
    static void Choose(std::array<bool, 13>& chosen, const common::ScreenGeometry* screen, QWidget* button,
                       int windowOpeningSpeed);

    QListWidget* MonthsList = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  private:
    std::array<bool, 13>& chosen_;
};

class ReimbursementCard : public printing::ui::PrintCard {
    Q_OBJECT
  public:
    static constexpr int CardIndex = 11;

    ReimbursementCard(const printing::ui::PrintMenuContext& context, QWidget* parent = nullptr);

    void Entering(int lastPayrunMonth) override;
    QPushButton* OkButton() const override { return OK5; }
    QPushButton* HelpButton() const override { return Help5; }
    QPushButton* CancelButton() const override { return Cancel5; }

    void PeriodChosen(int option);
    void EmployeeKindChosen(int option);
    void SummaryChosen(int option);
    void NumberChosen(int option);
    // Opens the month chooser (modal).
    void ChooseMonthsClick();
    // Prints what the card asks for; false when a check refused or nothing was printed.
    bool OK5_Click();

    std::array<QRadioButton*, 5> PeriodOption{};
    QComboBox* PeriodCombo = nullptr;
    QPushButton* ChooseMonths = nullptr;
    std::array<QRadioButton*, 2> EmployeeOption{};
    QComboBox* ReimbursementCombo = nullptr;
    QGroupBox* SummaryFrame = nullptr;
    std::array<QRadioButton*, 4> SummaryOption{};
    QComboBox* UserCombo = nullptr;
    std::array<QRadioButton*, 3> NumberOption{};
    QComboBox* EmployeeCombo = nullptr;
    QCheckBox* ReimbursementColourCheck = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton* OK5 = nullptr;
    QPushButton* Setup5 = nullptr;
    QPushButton* Help5 = nullptr;
    QPushButton* Cancel5 = nullptr;

    std::array<bool, 13>& ChosenMonths; // the session's

  private:
    // The user-defined summary, with or without the declaration sheet as the operator answers.
    bool PrintUserDefinedSummary(const ClaimSettings& claim, int onlyEmployee, bool colour,
                                 const StampClock& clock);
    int Chosen(const QRadioButton* const* options, int count) const;
    bool Refuse(const std::string& text, QWidget* focus, bool dropDown);

    printing::ui::PrintMenuContext context_;
    std::vector<int> EmployeeListNumbers;
};

} // namespace pensions::ui
