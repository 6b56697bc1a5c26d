#pragma once
// Puts the end-of-year facilities screen on the main menu's End of Year button.
#include "app/ui/Shell.h"
#include "printing/EfilingReceipt.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

namespace app::ui {

void InstallEndOfYearScreens(Shell& shell);

// The e-filing receipt pages' print: the receipt sheet, then the copy of the P35 sent (or the P38A's
// list), one after the other on the printer or the PDF file (toPdf) chosen once.
bool PrintReceiptAndCopy(const printing::ui::PrintMenuContext& context, QWidget* page,
                         printing::ReceiptKind kind, const printing::TransmissionRecord& record, bool shading,
                         bool toPdf);

} // namespace app::ui
