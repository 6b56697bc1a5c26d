/*
 * Forget adds .tmp to the name and returns Remove's answer.
 */
#include <QFile>

#include "ui/Helpers.inl"

namespace ui {
bool Forget(const QString& name) {
    return Remove(name + ".tmp");
}
} // namespace ui
