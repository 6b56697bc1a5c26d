#pragma once
// The up/down and right/left position corrections of the stationery screens: a direction and a size in
// mm each. They open empty and give back what the operator set.
#include <QWidget>
#include <array>

#include "store/PracticeSettings.h"

class QRadioButton;

namespace common::ui {
class EntryBox;
}

namespace printing::ui {

class PositionCorrections : public QWidget {
    Q_OBJECT
  public:
    explicit PositionCorrections(QWidget* parent = nullptr);

    // "up" and "left" chosen, both boxes empty: no correction until the operator types one.
    void Clear();
    // Up and left are negative; no direction chosen or an empty box is no correction.
    void StoreInto(store::PracticeSettings& practice) const;

    std::array<QRadioButton*, 2> updownoption{};    // "up", "down"
    std::array<QRadioButton*, 2> rightleftoption{}; // "left", "right"
    common::ui::EntryBox* UpDownBox = nullptr;
    common::ui::EntryBox* rightleftbox = nullptr;
};

} // namespace printing::ui
