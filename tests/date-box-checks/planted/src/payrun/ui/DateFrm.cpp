#include <string>

#include "common/Dates.h"
#include "common/ui/EntryBox.h"

namespace common::ui {
bool LeaveDateBox(std::string& text, bool towardsCalendar);
}

namespace payrun::ui {
struct DateFrm {
    common::ui::EntryBox* Box;
    std::string Typed;
    void Tell(const char* message);
    bool BoxLeft(QWidget* towards);
    void Build();
    bool ShowsADate() const;
};

// A leave check of the screen's own, with its own message, through a function the check calls.
bool DateFrm::BoxLeft(QWidget*) {
    if (common::ParseDate(Typed)) return true; // refused: common::ParseDate
    Tell("Please type the date as dd/mm/yyyy.");
    return false;
}

void DateFrm::Build() {
    common::ui::SetLeaveCheck(Box, [this](QWidget* towards) { return BoxLeft(towards); });
}

// One written in the check itself.
void BuildFrom(common::ui::EntryBox* box, const std::string* typed) {
    common::ui::SetLeaveCheck(box, [typed](QWidget*) {
        return common::ParseDate(*typed).has_value(); // refused: common::ParseDate
    });
}

// A check that leaves the box to the one date box may read the date it took.
void BuildChecked(common::ui::EntryBox* box, std::string* typed) {
    common::ui::SetLeaveCheck(box, [typed](QWidget*) {
        return common::ui::LeaveDateBox(*typed, false) && common::ParseDate(*typed)->Year > 2000;
    });
}

// A date read to show what the screen holds is no leave check.
bool DateFrm::ShowsADate() const {
    return common::ParseDate(Typed).has_value();
}
} // namespace payrun::ui
