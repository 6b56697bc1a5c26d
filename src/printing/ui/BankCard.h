#pragma once
// The print menu's bank card: giro slips, the bank summary sheet and the bank payment file for a month,
// and the printed read-back of a written file. The checks, the file and the printouts are the views
// routines; the card gathers the choices and shows what they report.
#include <QSpacerItem>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "common/ui/EntryBox.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

class QLineEdit;

namespace common {
class PrintJob;
}

namespace printing::ui {

class BankCard : public QWidget {
    Q_OBJECT
  public:
    BankCard(PrintMenuContext& context, QWidget* parent = nullptr);

    // Each time the card is chosen: the summary sheet, the file option only with a bank format set up,
    // the month of the last payrun, everyone.
    void Entering(int lastPayrunMonth);
    void TypeChosen(int option);
    void OK6_Click();
    void PrintBankFileBtn_Click();
    // Leaving a date box for `next`: false when the date was refused.

    std::array<QRadioButton*, 3> TypeofBankOutputOption{};
    QComboBox* BankCombo = nullptr;
    QGroupBox* GroupOptionFrame = nullptr;
    std::array<QRadioButton*, 3> GroupOption{};
    QGroupBox* SlipFrame = nullptr;
    std::array<QRadioButton*, 2> GiroSlipSingleEmployeeOption{};
    QComboBox* GiroEmployeeCombo = nullptr;
    QGroupBox* SlipDateFrame = nullptr;
    common::ui::EntryBox* GiroDateBox = nullptr;
    QPushButton* CalendarButton1 = nullptr;
    QGroupBox* MaxFrame = nullptr;
    std::array<QRadioButton*, 2> MaxOption{};
    QLineEdit* Maxbox = nullptr;
    QGroupBox* BankFileFrame = nullptr;
    std::array<QRadioButton*, 2> SingleEmployeeTransferOption{};
    QComboBox* BankEmployeeCombo = nullptr;
    QLabel* BankExportLabel = nullptr;
    QLabel* BankExportBankLabel = nullptr;
    QLineEdit* TransferBox = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QLabel* PaymentDateLabel = nullptr;
    common::ui::EntryBox* PaymentDateBox = nullptr;
    QPushButton* Calendarbutton2 = nullptr;
    QPushButton* PrintBankFileBtn = nullptr;
    QCheckBox* BankColourCheck = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton* OK6 = nullptr;
    QPushButton* Setup6 = nullptr;
    QPushButton* Help6 = nullptr;
    QPushButton* Cancel6 = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QSpacerItem* summaryPlace_ = nullptr; // before the summary button, so it stands at its twips
    void GroupEveryoneWhenDisabled();
    void GiroAllOrOne(int option);
    void TransferAllOrOne(int option);
    void MaxChosen(int option);
    void MonthChanged();
    void Browse();
    int CheckedGroupOption() const;
    int ChosenNumber(const QComboBox* combo) const;
    void Focus(const std::string& control);
    int Format() const;
    // Runs `print` on a recording, then, when it went through, on the printer or PDF file chosen.
    bool PrintChecked(const std::function<bool(common::PrintJob&)>& print);

    PrintMenuContext& context_;
    std::vector<int> EmployeeListNumbers;
    int type_ = 1;
};

} // namespace printing::ui
