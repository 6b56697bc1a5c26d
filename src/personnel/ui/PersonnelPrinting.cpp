/*
 * Holds the printing hooks shared by the profile's screens and runs their printouts through them.
 * PrintStampNow prefers the Stamp hook to the clock, and PrintFromProfile passes the Canvas and
 * Progress hooks on to PrintCardDocument.
 */
#include "personnel/ui/PersonnelPrinting.h"

#include <QDateTime>

#include "printing/ui/CardPrinting.h"

namespace personnel::ui {

// One object for the whole program, made at the first call; hooks set through the reference hold
// for later printouts.
PersonnelPrinting& ProfilePrinting() {
    static PersonnelPrinting printing;
    return printing;
}

AlertPrintStamp PrintStampNow(const common::ScreenGeometry& screen) {
    if (ProfilePrinting().Stamp) return ProfilePrinting().Stamp();
    const QDateTime now = QDateTime::currentDateTime();
    const auto& back = screen.FormBackColour;
    return {{now.date().day(), now.date().month(), now.date().year()},
            now.time().hour(),
            now.time().minute(),
            {back.R, back.G, back.B}};
}

bool PrintFromProfile(QWidget* screen, store::Session& session, platform::Prompter& prompter, bool toPdf,
                      const std::function<bool(common::PrintJob&)>& print) {
    const PersonnelPrinting& printing = ProfilePrinting();
    // Without a printer hook nothing is started and the print function is not called.
    if (!printing.Canvas) return false;
    const printing::ui::PrintMenuContext context{session,           prompter, {},     printing.Canvas,
                                                 printing.Progress, {},       nullptr};
    return printing::ui::PrintCardDocument(context, screen, toPdf, print);
}

} // namespace personnel::ui
