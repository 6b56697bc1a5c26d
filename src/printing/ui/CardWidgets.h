#pragma once
// The print menu's cards and forms take their buttons from the shared card controls.
#include "common/ui/CardWidgets.h"

namespace printing::ui {

using common::ui::cards::ClearOptions;
using common::ui::cards::Option;
using common::ui::cards::OptionSet;

} // namespace printing::ui
