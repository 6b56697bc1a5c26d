#pragma once
// The "Single Employee" frame of the payslip cards (print menu and view screen): the list of employees
// to choose one from, offered only while the card's single-employee option is chosen.
#include <QGroupBox>
#include <string>
#include <utility>
#include <vector>

#include "platform/Prompter.h"

class QComboBox;

namespace common::ui {

class SingleEmployeeChooser : public QGroupBox {
  public:
    explicit SingleEmployeeChooser(QWidget* parent);

    // The list ("Combo2").
    QComboBox* List() const { return list_; }
    // Offers the employees (number and name as stored), none chosen yet. With none, says so and stays
    // withdrawn; false then.
    bool Offer(const std::vector<std::pair<int, std::string>>& employees, platform::Prompter& prompter);
    // Empties the list and disables the frame.
    void Withdraw();
    // The employee chosen; 0 while none is.
    int Chosen() const;

  private:
    QComboBox* list_ = nullptr;
    std::vector<int> numbers_;
};

} // namespace common::ui
