#pragma once
// "Pension Deductions": the NHS pension scheme (basic details, added years, group AVC, concurrent
// stakeholder), a stakeholder pension, or none. Works on a copy of CurrentEmployee and puts it back
// only when OK stores it, so Cancel leaves the record as it was.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "common/ui/EntryBox.h"
#include "employees/PensionSettings.h"
#include "employees/ui/EmployeeScreenLink.h"

namespace employees::ui {

class Employee_PensionFrm : public QWidget {
    Q_OBJECT
  public:
    explicit Employee_PensionFrm(const EmployeeScreenLink& link, QWidget* parent = nullptr);

    // Empties and disables the whole NHS area; the record is not changed.
    void DisableNHSPensionScreen();

    QCheckBox* PensionCheck = nullptr;
    QCheckBox* StakeholderCheck = nullptr;
    QGroupBox* PensionFrame = nullptr;
    QGroupBox* AdditionalFrame1 = nullptr;
    QGroupBox* AdditionalFrame2 = nullptr;
    QGroupBox* ConcurrencyFrame = nullptr;
    std::array<QGroupBox*, 3> StakeholderFrame{}; // 1..3 of the layout, from 0
    QLabel* SBLabel = nullptr;
    QLabel* ScottishLabel = nullptr;
    std::array<common::ui::EntryBox*, 5> PensionBox{}; // 0, 1, 2 and 4 exist
    common::ui::EntryBox* ScottishBox = nullptr;
    QPushButton* CalendarButton1 = nullptr;
    std::array<QRadioButton*, 2> PartTimeOption{};
    std::array<common::ui::EntryBox*, 2> AdditionalBox{};
    std::array<QRadioButton*, 3> AdditionalOption{};
    QLabel* AVCPound = nullptr;
    QLabel* AVCPercent = nullptr;
    QLabel* AVCSchemeLabel = nullptr;
    QComboBox* AVCCombo = nullptr;
    std::array<QRadioButton*, 3> ConcurrencyOption{};
    std::array<common::ui::EntryBox*, 2> ConcurrentBox{};
    QLabel* ConcurrentGrossLabel = nullptr;
    QLabel* ConcurrentNetLabel = nullptr;
    std::array<QLabel*, 2> ConcurrentPound{}; // beside the gross and the net box
    std::array<common::ui::EntryBox*, 5> Stakebox{};
    std::array<QRadioButton*, 2> EmployeeOption{};
    std::array<QRadioButton*, 2> EmployeePercentageOption{};
    std::array<QRadioButton*, 2> EmployerOption{};
    std::array<QRadioButton*, 2> EmployerPercentageOption{};
    std::array<QRadioButton*, 2> TaxCheck{};
    std::array<QLabel*, 2> PaymentLabel{}; // employee, employer
    QLabel* PensionTip = nullptr;
    QLabel* PensionAdvice = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    // The record as this screen holds it until OK.
    const store::EmployeeRecord& WorkingRecord() const { return record_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct ContributionControls {
        std::array<QRadioButton*, 2>* Option;
        std::array<QRadioButton*, 2>* Percentage;
        QGroupBox* PercentFrame;
        QLabel* Payment;
        QLabel* Pound;
        QLabel* Percent;
        common::ui::EntryBox* Box;
    };

    void BuildNHSArea(QWidget* area);
    void BuildStakeholderArea(QWidget* area);
    void NHSClicked(bool ticked);
    void StakeholderClicked(bool ticked);
    void ShowNHSFrames(bool show);
    void FillNHS();
    void FillStakeholder();
    void PartTimeChosen(int option, bool loading);
    void AVCOptionChosen(int option);
    void ConcurrencyChosen(int option);
    void ContributionChosen(const ContributionControls& c, bool fixed);
    bool BoxLeft(common::ui::EntryBox* box);
    // Where Enter and the arrow keys move the focus from a box; null when they move nowhere.
    QWidget* KeyMove(QObject* box, int key) const;
    PensionEntry Entry() const;
    void OkPressed();
    void CancelPressed();
    static void Choose(std::array<QRadioButton*, 2>& options, int which);
    void ClearOptions(QButtonGroup* group);

    EmployeeScreenLink link_;
    store::EmployeeRecord record_;
    int agency_ = 1;
    double basicRate_ = 0;
    bool busy_ = false;
    ContributionControls employee_{};
    ContributionControls employer_{};
    QButtonGroup* partTimeGroup_ = nullptr;
    QButtonGroup* avcGroup_ = nullptr;
    QButtonGroup* concurrencyGroup_ = nullptr;
    QGroupBox* employeePercentFrame_ = nullptr;
    QGroupBox* employerPercentFrame_ = nullptr;
    QLabel* hoursLabel_ = nullptr;
};

} // namespace employees::ui
