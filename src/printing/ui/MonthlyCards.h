#pragma once
// The print menu's monthly cards: the summary sheet and P32 (card 2), the P11 deduction sheets (card 3),
// the student loan summary (card 13) and the attachment schedules (card 14). Each gathers its choices
// and runs the printout routine that the payroll tool also runs.
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#include "common/ui/SingleEmployeeChooser.h"
#include "printing/PayrollYear.h"
#include "printing/ui/PrintCard.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace printing::ui {

// What the four cards share: the row of OK, Printer Setup, Help and Cancel, the colour and PDF boxes, and
// a print run tried on a recording first so every refusal comes before any printer or file dialog.
class MonthlyCard : public PrintCard {
  public:
    MonthlyCard(const PrintMenuContext& context, const QString& suffix, QWidget* parent);
    QPushButton* CancelButton() const override { return Cancel; }
    QPushButton* OkButton() const override { return OK; }
    QPushButton* HelpButton() const override { return Help; }

    QCheckBox* ColourCheck = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Setup = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* Cancel = nullptr;

  protected:
    // Adds the boxes and buttons below the card's own controls.
    void FinishLayout(QBoxLayout* layout, const QString& colourName);
    // The year as the data set holds it now.
    PayrollYear ReadYear() const;
    // Fills a list with the employees in use who are not partners.
    void FillEmployees(common::ui::EmployeeList* list) const;
    // `series`: the printout is several documents (a page each), gathered onto the one canvas chosen.
    bool RunChecked(const std::function<bool(common::PrintJob&)>& print, bool series = false);
    void ColourFromPractice();

    PrintMenuContext context_;
    QString suffix_;
};

class SummaryCard : public MonthlyCard {
  public:
    SummaryCard(const PrintMenuContext& context, QWidget* parent = nullptr);
    void Entering(int lastPayrunMonth) override;
    void OK2_Click();

    QComboBox* Combo3 = nullptr;
    std::array<QRadioButton*, 2> SummaryTypeOption{};
    QGroupBox* PrintSizeFrame = nullptr;
    std::array<QRadioButton*, 2> PrintOption{};
};

class P11Card : public MonthlyCard {
  public:
    P11Card(const PrintMenuContext& context, QWidget* parent = nullptr);
    void Entering(int lastPayrunMonth) override;
    void OK3_Click();
    void OptionChosen(int option);
    // The compliance unit file's wizard, which lives with e-filing; the option is live once it is set.
    void SetComplianceOpener(std::function<void()> open);

    std::array<QRadioButton*, 4> OptionDeduct{};
    common::ui::SingleEmployeeChooser* SingleFrame = nullptr;
    common::ui::EmployeeList* Combo4 = nullptr;

  private:
    std::function<void()> OpenCompliance;
};

class StudentLoanCard : public MonthlyCard {
  public:
    StudentLoanCard(const PrintMenuContext& context, QWidget* parent = nullptr);
    void Entering(int lastPayrunMonth) override;
    void OK12_Click();

    common::ui::EmployeeList* Combo6 = nullptr;
};

class AttachmentCard : public MonthlyCard {
  public:
    AttachmentCard(const PrintMenuContext& context, QWidget* parent = nullptr);
    void Entering(int lastPayrunMonth) override;
    void OKAttach_Click();
    void OptionChosen(int option);

    std::array<QRadioButton*, 2> AttachmentOption{};
    QGroupBox* SelectFrame = nullptr;
    QLabel* MonthLabel = nullptr;
    QLabel* EmployeeLabel = nullptr;
    QComboBox* combo14 = nullptr;
    common::ui::EmployeeList* combo15 = nullptr;

  private:
    int lastPayrunMonth_ = 1;
};

// Registers the four cards with the print menu.
void RegisterMonthlyCards();

} // namespace printing::ui
