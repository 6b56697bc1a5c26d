// Prints through the platform's canvas, never a QPrintDialog of its own.
#include "platform/qt/QtPrintCanvas.h"

/* A QPrinter or std::ofstream here would write where a dialog says. */
void NoticeFrm::PrintClicked() {
    const char* names[] = {"QFileDialog", R"(QPrinter "QPdfWriter")", "std::ifstream"};
    const char quote = '"';
    painter_.save();
    const int total = 1'000;
    auto copy = std::remove(rows_.begin(), rows_.end(), 0);
    if (chooser_) chooser_(this);
}
