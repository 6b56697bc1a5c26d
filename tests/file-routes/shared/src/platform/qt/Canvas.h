#pragma once
// The platform's printer, which hands its toolkit printer out.
#include <QFile>
#include <QPrinter>

namespace platform {
class Canvas {
  public:
    QPrinter& Printer() { return printer_; }

  private:
    QPrinter printer_;
};
// Platform's own: a call in an inline function of its header passes wherever it is inlined.
inline bool Exists(const QString& name) { return QFile::exists(name); }
} // namespace platform
