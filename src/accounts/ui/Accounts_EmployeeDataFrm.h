#pragma once
// "Definition of Accounts entry.": an employee's entry in the accounts program's expenditure ledger,
// its text, main code and subcode. Opened by the employee screen's Accounts button; it edits the entry
// held in memory, which the employee screen's OK writes.
#include <QComboBox>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "accounts/AccountsLinkFiles.h"
#include "common/ui/EntryBox.h"
#include "employees/ui/EmployeeScreenLink.h"

namespace accounts::ui {

class Accounts_EmployeeDataFrm : public QWidget {
    Q_OBJECT
  public:
    // `current` is CurrentAccountsLink; `linkChanged` reads the link state again after an erasure.
    Accounts_EmployeeDataFrm(const employees::ui::EmployeeScreenLink& link,
                             store::AccountsLinkRecord* current, std::function<void()> linkChanged,
                             QWidget* parent = nullptr);

    std::array<QComboBox*, 2> Combo{};
    common::ui::EntryBox* box0 = nullptr;
    QPushButton *OK = nullptr, *Cancel = nullptr, *Help = nullptr, *RemoveBtn = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Load();
    void MainCodeChosen();
    void ListSubcodes(std::int32_t mainCode);
    void OkPressed();
    void CancelPressed();

    employees::ui::EmployeeScreenLink link_;
    store::AccountsLinkRecord* current_;
    std::function<void()> linkChanged_;
    AccountsCodeFile codes_;
    bool closeOnceShown_ = false; // the employee's entry was erased while loading
};

} // namespace accounts::ui
