#pragma once
#include <QString>

namespace platform {
bool Exists(const QString& name);
} // namespace platform
