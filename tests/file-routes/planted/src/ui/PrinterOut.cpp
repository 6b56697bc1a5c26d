/*
 * Reaches the toolkit's printing by a canvas's printer, a cast and a member pointer, and asks the
 * platform whether a name exists.
 */
#include <QPagedPaintDevice>
#include <QTextDocument>

#include "platform/qt/Canvas.h"
#include "platform/qt/Files.h"

namespace ui {
void PrintEmployees() {
    platform::Canvas canvas;
    canvas.Printer().setOutputFileName("Employee.p07"); // refused: QPrinter
}

bool OnPaper(QPaintDevice* device) {
    // A null device gives false too.
    return dynamic_cast<QPrinter*>(device) != nullptr; // refused: QPrinter
}

void PrintNotice(const QTextDocument* d, QPagedPaintDevice* device) {
    (d->*&QTextDocument::print)(device); // refused: QTextDocument::print
}

bool Exists(const QString& name) {
    return platform::Exists(name);
}
} // namespace ui
