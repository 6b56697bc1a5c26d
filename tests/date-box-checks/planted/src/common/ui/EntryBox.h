#pragma once
// The entry box's leave check, as the program declares it.
#include <functional>

class QWidget;

namespace common::ui {
class EntryBox;
void SetLeaveCheck(EntryBox* box, std::function<bool(QWidget* towards)> check);
} // namespace common::ui
