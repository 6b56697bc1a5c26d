#pragma once
// Where the personal profile's screens print (the lists' Print buttons, the absence record): the
// program's printer, chosen by "Printer Setup" for this program only; the application sets it, tests
// put a recording in its place.
#include <QWidget>
#include <functional>
#include <memory>

#include "common/ScreenLayout.h"
#include "personnel/PersonnelPrintouts.h"
#include "platform/PrintCanvas.h"
#include "platform/Prompter.h"
#include "store/Session.h"

namespace personnel::ui {

struct PersonnelPrinting {
    // The printer, or the PDF file named when toPdf; null prints nothing.
    std::function<std::unique_ptr<platform::PrintCanvas>(QWidget* parent, bool toPdf)> Canvas;
    // The progress window of a document; null prints without one.
    std::function<std::unique_ptr<platform::PrintProgress>(QWidget* parent)> Progress;
    // When the printout is made; null takes the clock.
    std::function<AlertPrintStamp()> Stamp;
    // The employee's photograph on the printouts that show it.
    PhotoPrinter Photo;
};

PersonnelPrinting& ProfilePrinting();

// The time stamp of a printout made now, with the screens' background colour.
AlertPrintStamp PrintStampNow(const common::ScreenGeometry& screen);

// Runs a printout as the print menu's cards do (a trial on a recording first, so that refusals come
// before the printer is chosen), on the profile's printer or into the PDF file named when toPdf (the
// screen's "Print to a PDF file"). False when nothing was printed.
bool PrintFromProfile(QWidget* screen, store::Session& session, platform::Prompter& prompter, bool toPdf,
                      const std::function<bool(common::PrintJob&)>& print);

} // namespace personnel::ui
