/*
 * Pairs a drop-down of employee names with a parallel vector of their numbers, so that a chosen
 * row can be turned back into a number. The frame moves between withdrawn and offered: Offer
 * passes through Withdraw first, then fills the list and enables the frame only when there is
 * somebody to choose.
 */
#include "common/ui/SingleEmployeeChooser.h"

#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "platform/qt/QtText.h"

namespace common::ui {

EmployeeList::EmployeeList(const QString& name, QWidget* parent) : QComboBox(parent) {
    setObjectName(name);
}

void EmployeeList::Fill(const std::vector<std::pair<int, std::string>>& employees) {
    Empty();
    for (const auto& [number, name] : employees) {
        addItem(platform::FromCp1252(name));
        numbers_.push_back(number);
    }
    // Qt makes the first entry current when it is added to an empty list; this undoes that, so
    // Chosen gives 0 until a choice is made.
    setCurrentIndex(-1);
}

void EmployeeList::Empty() {
    clear();
    numbers_.clear();
}

// The row is the index into numbers_: with 12 and 40 stored, row 1 gives 40 and row -1 gives 0.
// The upper bound matters during Fill, where the first addItem can make row 0 current before its
// number is stored.
int EmployeeList::Chosen() const {
    const int index = currentIndex();
    return index >= 0 && index < static_cast<int>(numbers_.size()) ? numbers_[static_cast<std::size_t>(index)]
                                                                   : 0;
}

SingleEmployeeChooser::SingleEmployeeChooser(QWidget* parent, const QString& listName, QColor withdrawnColour,
                                             NoEmployeesMessage none)
    : QGroupBox("Single Employee", parent), withdrawnColour_(withdrawnColour), none_(std::move(none)) {
    setObjectName("NameFrame");
    auto* layout = new QVBoxLayout(this);
    list_ = new EmployeeList(listName, this);
    layout->addWidget(list_);
}

bool SingleEmployeeChooser::Offer(const std::vector<std::pair<int, std::string>>& employees,
                                  platform::Prompter& prompter) {
    Withdraw();
    Colour(true);
    list_->Fill(employees);
    if (list_->IsEmpty()) {
        prompter.Tell(none_.Title, none_.Text, platform::Icon::Warning);
        return false;
    }
    setEnabled(true);
    return true;
}

void SingleEmployeeChooser::Withdraw() {
    list_->Empty();
    setEnabled(false);
    Colour(false);
}

void SingleEmployeeChooser::Colour(bool offered) {
    if (withdrawnColour_.isValid()) SetListFace(list_, offered ? QColor(Qt::white) : withdrawnColour_);
}

} // namespace common::ui
