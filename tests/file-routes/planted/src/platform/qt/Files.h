#pragma once
#include <QFile>

namespace platform {
// An inline function of a platform header is the code of whatever object it is inlined into: judged there.
inline bool Exists(const QString& name) {
    return QFile::exists(name); // refused: QFile
}
} // namespace platform
