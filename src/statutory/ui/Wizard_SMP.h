#pragma once
// The statutory maternity, paternity and adoption pay wizard: the kind, the scheme, the new scheme's set-up
// (average salary, dates, contract), calculation, pay and pension pages (Wizard_SMP_Pages.cpp), and the
// weekly scheme's average, weeks, payment and pension pages (Wizard_SMP_OldScheme.cpp); its texts and date
// arithmetic are in statutory/SMPWizardRules. Employee-record changes are written page by page; the month's
// adjustment reaches the payrun only at the finish (or by Remove).
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "payrun/ui/PayrunScreenContext.h"
#include "statutory/NewScheme.h"
#include "statutory/OldScheme.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;

namespace common::ui {
class EntryBox;
}

namespace statutory::ui {

class Wizard_SMP : public QWidget {
    Q_OBJECT
  public:
    enum Page {
        Wizard_SMP0, // kind
        Wizard_SMP1, // scheme
        Wizard_SMP2, // set up or calculate
        Wizard_SMP3, // average salary
        Wizard_SMP4, // leave dates
        Wizard_SMP5, // contract
        Wizard_SMP6, // calculation
        Wizard_SMP7, // pay this month
        Wizard_SMP8, // NHS pension
        Wizard_SMP_Old1,
        Wizard_SMP_Old2, // weeks of SMP, SPP or SAP
        Wizard_SMP_Old3, // payment of the month
        Wizard_SMP_old4, // NHS pension
    };
    Wizard_SMP(payrun::ui::PayrunScreenContext context, int employee, QWidget* parent);

    Page CurrentPage() const;
    void ShowPage(Page page);
    void Next();
    void Back();
    void Remove();
    void Calculate();
    void FixTotalPay();
    // The pay page's boxes as they stand.
    PayBoxes PayPageBoxes() const;
    void ChooseOldOption(int option);
    void Examine();
    void OldBackdatedSMP();
    void OpenKITDays();
    void OpenBackdatedSMP();
    void ReloadPayPage();

    store::TempAdjustmentRecord CurrentAdjustment;
    int SMPSchemeChoice = 1;
    NewSchemeMonth Month;
    double SMPTotalPayThisMonth = 0;
    double SMPWeeklySchemeAmount = 0;
    bool CalculationFromContractPage = false;

    QStackedWidget* Pages = nullptr;
    std::array<QRadioButton*, 3> KindOption{};
    std::array<QRadioButton*, 2> SchemeOption{};
    std::array<QRadioButton*, 2> SetupOption{};
    QLabel* SetupLabel = nullptr;
    QLabel* CalculateLabel = nullptr;
    common::ui::EntryBox* AverageBox = nullptr;
    common::ui::EntryBox* FirstDayBox = nullptr;
    common::ui::EntryBox* ReturnBox = nullptr;
    QPushButton* FirstDayCalendar = nullptr;
    QPushButton* ReturnCalendar = nullptr;
    std::array<QLabel*, 4> CalculatedDates{};
    QCheckBox* ContractCheck = nullptr;
    std::array<common::ui::EntryBox*, 5> WeeksBox{};
    std::array<QComboBox*, 5> PayList{};
    std::array<QLabel*, 5> LastDate{};
    QLabel* TotalWeeks = nullptr;
    common::ui::EntryBox* CalcReturnBox = nullptr;
    QPushButton* CalcReturnCalendar = nullptr;
    std::array<QLabel*, 2> ReachedLine{}; // how the calculation page was reached
    QPushButton* CalculateButton = nullptr;
    common::ui::EntryBox* StatutoryBox = nullptr;
    common::ui::EntryBox* ContractualBox = nullptr;
    QLabel* ContractualLabel = nullptr; // greyed with its box when there is no contract
    common::ui::EntryBox* NormalWorkBox = nullptr;
    common::ui::EntryBox* KITBox = nullptr;
    common::ui::EntryBox* BackdatedBox = nullptr;
    common::ui::EntryBox* TotalBox = nullptr;
    std::array<QLabel*, 3> Explanation{};
    QLabel* DayCountLabel = nullptr;
    QLabel* BandDaysLabel = nullptr;
    QLabel* NormalDaysLabel = nullptr;
    QPushButton* KITButton = nullptr;
    QPushButton* BackdatedButton = nullptr;
    common::ui::EntryBox* EmployeePensionBox = nullptr;
    common::ui::EntryBox* EmployerPensionBox = nullptr;
    common::ui::EntryBox* OldAverageBox = nullptr;
    common::ui::EntryBox* HighWeeksBox = nullptr;
    common::ui::EntryBox* LowWeeksBox = nullptr;
    common::ui::EntryBox* WeeksAmountBox = nullptr;
    QLabel* SalaryChangeLabel = nullptr;
    QLabel* LowWeeksLabel = nullptr;
    QLabel* WeeksHint = nullptr; // SMP: what the box with the focus takes
    QPushButton* ExamineButton = nullptr;
    QPushButton* SSCommand1 = nullptr;
    common::ui::EntryBox* OldStatutoryBox = nullptr;
    common::ui::EntryBox* OldExtraBox = nullptr;
    QLabel* OldExtraLabel = nullptr;
    QLabel* OldExtraPound = nullptr;
    QLabel* OtherPayLabel = nullptr;
    QLabel* AddPaymentLabel = nullptr;
    common::ui::EntryBox* OldPaymentBox = nullptr;
    std::array<QRadioButton*, 5> OldOption{};
    common::ui::EntryBox* OldEmployeePensionBox = nullptr;
    common::ui::EntryBox* OldEmployerPensionBox = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* RemoveButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Texts that follow the kind of pay: the maternity text, the adoption text and the paternity text (the
    // maternity one when none is given). SaidX puts "SMP", "SPP" or "SAP" for %1.
    template <class W> W* Said(W* target, const QString& smp, const QString& sap, const QString& spp = {}) {
        kindTexts_.push_back({target, smp, spp.isEmpty() ? smp : spp, sap});
        SetText(target, smp);
        return target;
    }
    template <class W> W* SaidX(W* target, const QString& text) {
        return Said(target, text.arg("SMP"), text.arg("SAP"), text.arg("SPP"));
    }
    static void SetText(QObject* target, const QString& text);
    void ApplyKindTexts();
    QString datesWorkedFrom_; // the first day of leave the four dates were last worked out from
    void OldPaymentBoxTouched();
    QWidget* BuildPage(Page page);
    // The pages by scheme (Wizard_SMP.cpp holds the pension page both share).
    void BuildNewSchemePage(Page p, QWidget* page, QVBoxLayout* v);
    void BuildOldSchemePage(Page p, QWidget* page, QVBoxLayout* v);
    QColor WeeksAmountRestingColour() const;
    void BuildPensionPage(Page p, QWidget* page, QVBoxLayout* v);
    void LoadPage(Page page);
    // Asks whether to go on when the average is below the lower earnings limit; true to go on.
    bool GoOnBelowLowerEarningsLimit(double average);
    bool KindNext();
    bool DatesNext();
    void ShowLeaveDates(bool fillReturn);
    void ShowLeaveDatesAtNext();
    bool ContractNext();
    void PayNext();
    void PensionFinish(common::ui::EntryBox* employeeBox, common::ui::EntryBox* employerBox,
                       statutory::PensionPage page);
    void OldWeeksNext();
    void OldPaymentNext();
    void ShowLastDates();
    void RecalculateWeeks(statutory::WeeksPricing when);
    void NonMemberMessages();
    void Save();
    int Kind() const { return CurrentAdjustment.StatutoryPayKind; }
    std::string X() const;
    PayrunEmployee Who() const;
    MonthlyReader Reader() const;

    struct KindText {
        QObject* Target;
        QString Smp, Spp, Sap;
    };
    std::vector<KindText> kindTexts_;

    payrun::ui::PayrunScreenContext context_;
    int employee_;
};

// Opens the wizard from the grid; a skipped employee has been refused by the grid already.
QWidget* OpenStatutoryPayWizard(const payrun::ui::PayrunScreenContext& context, int employee,
                                const QWidget* opener);

} // namespace statutory::ui
