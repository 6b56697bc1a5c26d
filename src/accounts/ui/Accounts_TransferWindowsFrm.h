#pragma once
// "Transfer of payroll data to Windows accounts": the month, the dates of the ledger entries, one
// entry per employee or one lodgement, the cheque numbers, and the transfer. With it the missing-
// details screen and the cheque numbers screen it opens.
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <vector>

#include "accounts/AccountsTransfer.h"
#include "accounts/ui/AccountsScreenContext.h"
#include "common/ui/EntryBox.h"

class QComboBox;

namespace accounts::ui {

class Accounts_ChequeFrm;

class Accounts_TransferWindowsFrm : public QWidget {
    Q_OBJECT
  public:
    Accounts_TransferWindowsFrm(AccountsScreenContext context, QWidget* parent = nullptr);

    // It opens this wide from the main menu.
    static constexpr int OpeningWidthTwips = 9030;

    // The opener's share: the month of the last payrun (April when none), the first ledger option,
    // the proposed date in both boxes, the cheque numbers blanked, OK with the focus.
    void Opening(int lastPayrunPeriod, const common::Date& today);

    // The month chosen, 1..12, or 0.
    int ChosenMonth() const;
    // Runs ListEmployeesWithoutAccountsEntry for the chosen month: true when the missing-details screen
    // was shown.
    bool ListEmployeesWithoutAccountsEntry();

    QComboBox* Combo = nullptr;
    common::ui::EntryBox *DateBox = nullptr, *PAYEDate = nullptr;
    QPushButton *CalendarButton1 = nullptr, *Calendarbutton2 = nullptr;
    std::array<QRadioButton*, 2> LedgerOption{};
    QPushButton *AddChequeNumber = nullptr, *OK = nullptr, *Cancel = nullptr, *Help = nullptr;

    // Shared with the cheque numbers screen: positions 1..N at [0..N−1], the PAYE cheque at [N].
    std::vector<store::FixedText<8>> ChequeNumbers = std::vector<store::FixedText<8>>(121);
    bool ChequeNumbersConfirmed = false;
    std::vector<TransferListEntry> TransferList;

    // The screen and the ones it opened close; the menu comes back.
    void CloseAll();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void MonthChosen();
    void ProposeDate(const common::Date& today);
    void OpenChequeNumbers();
    void OkPressed();
    void ShowMissingDetails(const std::vector<std::string>& names);

    AccountsScreenContext context_;
    QPointer<QWidget> missing_;
    QPointer<Accounts_ChequeFrm> cheques_;
    bool closing_ = false;
};

// "Accounts details missing.": who was paid in the month without a ledger entry. Cancel abandons the
// transfer.
class Accounts_NoAccountsDetailsfrm : public QWidget {
    Q_OBJECT
  public:
    Accounts_NoAccountsDetailsfrm(const std::vector<std::string>& names, const AccountsScreenContext& context,
                                  QWidget* parent = nullptr);
    QListWidget* EmployeeList = nullptr;
    QPushButton* Cancel = nullptr;
  signals:
    void Abandoned();
};

// "Cheque numbers": one number per transferred employee and one for the PAYE payment.
class Accounts_ChequeFrm : public QWidget {
    Q_OBJECT
  public:
    Accounts_ChequeFrm(Accounts_TransferWindowsFrm& transfer, const AccountsScreenContext& context, int month,
                       QWidget* parent = nullptr);

    QTableWidget* Grid = nullptr;
    QPushButton *PreviousBtn = nullptr, *BlankBtn = nullptr, *NextBtn = nullptr, *AllBtn = nullptr,
                *OK = nullptr, *Cancel = nullptr, *Help = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowNumbers();
    void ReadStoredNumbers();
    void Sequence(bool all);
    void OkPressed();
    void CancelPressed();
    QString Cell(int row) const;

    Accounts_TransferWindowsFrm& transfer_;
    AccountsScreenContext context_;
    int month_;
};

} // namespace accounts::ui
