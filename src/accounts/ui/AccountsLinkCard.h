#pragma once
// "8 - Accounts Link": the link to the outside accounts program switched on or off, the folder where
// that program is, the number of PAYE entries of its expenditure ledger and their codes. Built as a
// card of its own so the setup screen can hold it; it also stands alone as a window.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <optional>

#include "accounts/AccountsLink.h"
#include "accounts/ui/AccountsScreenContext.h"

namespace accounts::ui {

class AccountsLinkCard : public QWidget {
    Q_OBJECT
  public:
    AccountsLinkCard(AccountsScreenContext context, QWidget* parent = nullptr);

    // Entering the card. False when the link check failed: the setup screen closes as by its Cancel.
    bool Entering();

    QLineEdit* AccountsFolderBox = nullptr;
    QPushButton* AccountsFolderBtn = nullptr;
    QCheckBox* WindowsCheck = nullptr;
    QGroupBox *AccountsNameFrame = nullptr, *PayeFrame = nullptr, *CodesFrame = nullptr;
    QLabel* AccountsComboLabel = nullptr;
    QLineEdit* AccountsName = nullptr;
    std::array<QRadioButton*, 3> AccountsOption{};
    std::array<QLabel*, 4> CodeText{};
    std::array<QComboBox*, 4> CodeCombo{};
    std::array<QComboBox*, 4> SubCodeCombo{};
    std::array<QLabel*, 2> ComboHeading{};
    QPushButton *OK6 = nullptr, *Cancel6 = nullptr, *Help6 = nullptr;

  signals:
    // The card is done (stored, cancelled or refused): the setup screen closes as by its Cancel.
    void Finished();

  private:
    // The data folder's handle: the session's, or the card's own where the session holds no lock.
    const platform::Folder& DataFolder();
    void Untick();
    // False when the stored codes could not be shown (the caller clears the link after asking).
    bool Tick();
    void OptionClicked(int option);
    void CodeChosen(int row);
    void ListSubcodes(int row, std::int32_t mainCode);
    void ChooseFolder();
    void OkPressed();
    void Finish();

    AccountsScreenContext context_;
    AccountsCodeFile codes_;
    std::optional<AccountsPayrollFolder> folder_; // held from the card's entering
    int linkState_ = 0;
    int entries_ = 0; // the rows shown
};

} // namespace accounts::ui
