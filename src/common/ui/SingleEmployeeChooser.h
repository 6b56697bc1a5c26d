#pragma once
// The lists of employees the print and view cards choose one from: the list itself, which keeps each
// entry's employee number, and the "Single Employee" frame around it, offered only while the card's
// single-employee option is chosen.
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <string>
#include <utility>
#include <vector>

#include "platform/Prompter.h"

namespace common::ui {

// A drop-down list of employees by name; each entry knows its employee's number.
class EmployeeList : public QComboBox {
  public:
    explicit EmployeeList(const QString& name, QWidget* parent);
    // The employees (number and name as stored) in the order given, none chosen.
    void Fill(const std::vector<std::pair<int, std::string>>& employees);
    // Empties the list.
    void Empty();
    // The employee chosen; 0 while none is.
    int Chosen() const;
    bool IsEmpty() const { return numbers_.empty(); }

  private:
    std::vector<int> numbers_;
};

// What a chooser says when there is no employee to offer.
struct NoEmployeesMessage {
    std::string Title = "Error";
    std::string Text = "There are no employees on the payroll.";
};

class SingleEmployeeChooser : public QGroupBox {
  public:
    // `listName` names the list; `withdrawnColour`, when valid, is the list's colour while it is not
    // offered (white while it is); an invalid colour leaves the list's colours alone.
    explicit SingleEmployeeChooser(QWidget* parent, const QString& listName = "Combo2",
                                   QColor withdrawnColour = QColor(), NoEmployeesMessage none = {});

    // The list.
    EmployeeList* List() const { return list_; }
    // Offers the employees (number and name as stored), none chosen yet. With none, says so and stays
    // withdrawn; false then.
    bool Offer(const std::vector<std::pair<int, std::string>>& employees, platform::Prompter& prompter);
    // Empties the list and disables the frame.
    void Withdraw();
    // The employee chosen; 0 while none is.
    int Chosen() const { return list_->Chosen(); }

  private:
    void Colour(bool offered);

    EmployeeList* list_ = nullptr;
    QColor withdrawnColour_;
    NoEmployeesMessage none_;
};

} // namespace common::ui
