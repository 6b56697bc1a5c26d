#pragma once
// The platform's printer, which hands its toolkit printer out.
#include <QFile>
#include <QPrinter>

namespace platform {
class Canvas {
  public:
    Canvas();
    ~Canvas();
    QPrinter& Printer() { return printer_; }

  private:
    QPrinter printer_;
};
} // namespace platform
