#pragma once
// How a card of the print menu prints: a run on a recording first, so every refusal comes before any
// printer or file dialog, then the run on the system printer or the PDF file the operator chooses.
#include <functional>

#include "common/PrintPrimitives.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

namespace printing::ui {

// False when a check refused, the operator cancelled the dialog, or printing failed (its message shown).
bool PrintAfterTrial(const PrintMenuContext& context, QWidget* parent, bool toPdf,
                     const std::function<bool(common::PrintJob&)>& print);

} // namespace printing::ui
