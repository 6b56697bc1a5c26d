#pragma once
// How a print menu card prints a document: a run on a recording first, so every refusal and message
// comes before any printer or file dialog, then the run on the printer or PDF file the operator chooses,
// with the progress window, under the hourglass. An error is shown in a box.
#include <QWidget>
#include <functional>

#include "printing/ui/PrintOutput_Mainfrm.h"

namespace common {
class PrintJob;
}

namespace printing::ui {

// False when a check refused, the operator cancelled the dialog, the printer would not start the job or
// nothing was printed.
bool PrintCardDocument(const PrintMenuContext& context, QWidget* card, bool toPdf,
                       const std::function<bool(common::PrintJob&)>& print);

// The same for runs that make a document of each form (a P60 per employee): the documents follow one
// another on the chosen printer or in the one PDF file.
bool PrintCardSeries(const PrintMenuContext& context, QWidget* card, bool toPdf,
                     const std::function<bool(common::PrintJob&)>& print);

} // namespace printing::ui
