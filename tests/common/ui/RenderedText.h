#pragma once
// Where a box's text stands, measured on the box as it is drawn: the pixels of its text, not the blanks
// or alignment the code gave it.
#include <QImage>
#include <QLineEdit>
#include <QRect>
#include <QWidget>
#include <cstdlib>
#include <map>

namespace rendered {

// A right-aligned text ends this close to its box's right edge: the frame, the box's margin and a
// glyph's own side bearing.
inline constexpr int RightEdgeSlack = 7;

// The colour most pixels of the rectangle have: the background behind whatever is drawn on it.
inline QRgb Dominant(const QImage& image, const QRect& area) {
    std::map<QRgb, int> count;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++count[image.pixel(x, y) | 0xff000000u];
    QRgb best = 0;
    int most = -1;
    for (const auto& [colour, n] : count)
        if (n > most) best = colour, most = n;
    return best;
}

inline int ColourDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The box's background as drawn, inside its frame.
inline QRgb ShownBackground(QWidget* box) {
    const QImage image = box->grab().toImage();
    return Dominant(image, image.rect().adjusted(3, 3, -3, -3));
}

// Pixels from the right edge of the box to the last pixel of its text, as drawn; -1 when no text shows.
// `frame`: the pixels of the box's own frame left out (none for a caption).
// A box's text is measured to where it may reach: a margin kept clear at the right (as for a calendar
// button standing in the box's end) is no gap.
inline int TextGapAtRight(QWidget* box, int frame = 3) {
    const QImage image = box->grab().toImage();
    const auto* line = qobject_cast<const QLineEdit*>(box);
    const int kept = line ? line->textMargins().right() : 0;
    const QRect inner = image.rect().adjusted(frame, frame, -frame - kept, -frame);
    const QRgb back = Dominant(image, inner);
    for (int x = inner.right(); x >= inner.left(); --x)
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            if (ColourDistance(image.pixel(x, y), back) > 150) return image.width() - 1 - kept - x;
    return -1;
}

// The text shows, ending at the box's right edge.
inline bool EndsAtRightEdge(QWidget* box) {
    const int gap = TextGapAtRight(box);
    return gap >= 0 && gap <= RightEdgeSlack;
}

} // namespace rendered
