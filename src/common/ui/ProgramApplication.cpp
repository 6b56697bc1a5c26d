#include "common/ui/ProgramApplication.h"

#include <utility>

namespace common::ui {
namespace {

std::function<bool(const std::exception&)>& Teller() {
    static std::function<bool(const std::exception&)> teller;
    return teller;
}

} // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // Told where it reached the event's delivery: the window it came from stands as it was.
        if (!Teller() || !Teller()(error)) throw;
        return true;
    }
}

void SetErrorTeller(std::function<bool(const std::exception&)> teller) {
    Teller() = std::move(teller);
}

} // namespace common::ui
