#include "common/ui/SingleEmployeeChooser.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"

namespace common::ui {

SingleEmployeeChooser::SingleEmployeeChooser(QWidget* parent) : QGroupBox("Single Employee", parent) {
    setObjectName("NameFrame");
    auto* layout = new QVBoxLayout(this);
    list_ = new QComboBox(this);
    list_->setObjectName("Combo2");
    layout->addWidget(list_);
}

bool SingleEmployeeChooser::Offer(const std::vector<std::pair<int, std::string>>& employees,
                                  platform::Prompter& prompter) {
    Withdraw();
    for (const auto& [number, name] : employees) {
        list_->addItem(platform::FromCp1252(name));
        numbers_.push_back(number);
    }
    if (numbers_.empty()) {
        prompter.Tell("Error", "There are no employees on the payroll.", platform::Icon::Warning);
        return false;
    }
    list_->setCurrentIndex(-1);
    setEnabled(true);
    return true;
}

void SingleEmployeeChooser::Withdraw() {
    list_->clear();
    numbers_.clear();
    setEnabled(false);
}

int SingleEmployeeChooser::Chosen() const {
    const int index = list_->currentIndex();
    return index >= 0 && index < static_cast<int>(numbers_.size()) ? numbers_[static_cast<std::size_t>(index)]
                                                                   : 0;
}

} // namespace common::ui
