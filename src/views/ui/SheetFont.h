#pragma once
// The font of a view's sheet, whose grid has a fixed size: the largest in which its texts fit.
#include <QFont>
#include <functional>

namespace views::ui {

// The largest font, no larger than `base`, for which `fits` holds: down to 9 pixels in its own letters,
// then in narrower ones, and only then smaller still. 6 pixels when none fits.
QFont SheetFont(const QFont& base, const std::function<bool(const QFont&)>& fits);

// Pixel size of the `units` units after `before` units at `scale` pixels to the unit: each part as wide as
// its rounded edges make it, so that the parts together fill their room exactly.
int PartSize(double before, double units, double scale);

} // namespace views::ui
