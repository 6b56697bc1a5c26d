#pragma once
// A value as a box shows it right-aligned: a number padded as an entry box pads it (PadTextToBoxWidth),
// a text or a date to the box's width (PadTextToWidth), measured in the box's font.
#include <QLineEdit>
#include <QString>

#include "common/ui/ScreenHelpers.h"

inline QString RightAligned(const QLineEdit* box, const QString& value, bool number) {
    const int width = static_cast<int>(common::ui::PixelsToTwipsX(box->width(), box));
    return number ? common::ui::PadTextToBoxWidth(value, width, box)
                  : common::ui::PadTextToWidth(value, width, box);
}
