#include "platform/qt/Files.h"

#include <QFile>

namespace platform {
// The platform's own object: its calls are its own.
bool Exists(const QString& name) {
    return QFile::exists(name);
}
} // namespace platform
