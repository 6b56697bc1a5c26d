/*
 * Finds a sheet's font by trying sizes against the caller's test, and shares out pixels by rounded
 * edges.
 */
#include "views/ui/SheetFont.h"

#include <QFontInfo>
#include <algorithm>
#include <cmath>

namespace views::ui {

QFont SheetFont(const QFont& base, const std::function<bool(const QFont&)>& fits) {
    // QFontInfo gives pixels even for a font set in points, whose own pixelSize is -1.
    const int largest = std::max(QFontInfo(base).pixelSize(), 6);
    const int readable = std::min(largest, 9);
    for (const int smallest : {readable, 6})
        for (const int stretch : {static_cast<int>(QFont::Unstretched), static_cast<int>(QFont::Condensed)})
            for (int size = largest; size >= smallest; --size) {
                QFont font = base;
                font.setPixelSize(size);
                font.setStretch(stretch);
                if (fits(font)) return font;
            }
    QFont font = base;
    font.setPixelSize(6);
    return font;
}

// At scale 1.5, two parts of one unit get 2 and 1 pixels, together the full 3.
int PartSize(double before, double units, double scale) {
    return static_cast<int>(std::lround((before + units) * scale)) -
           static_cast<int>(std::lround(before * scale));
}

} // namespace views::ui
