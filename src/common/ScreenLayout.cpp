/*
 * Works out where forms stand and how the opening animation grows, as plain arithmetic that keeps
 * no state. ZoomFrames carries a start rectangle, such as the one ZoomStartSquare gives, to a
 * target in ZoomStepCount steps. The two blank counts turn spare width into a number of padding
 * blanks.
 */
#include "common/ScreenLayout.h"

#include <cmath>

namespace common {

TwipPosition CentreFormPosition(const ScreenGeometry& screen, double formWidth, double formHeight) {
    return {static_cast<int>(std::lround(screen.ScreenCentreX - 0.5 * formWidth)),
            static_cast<int>(std::lround(screen.ScreenCentreY - 0.5 * formHeight))};
}

int ZoomStepCount(int windowOpeningSpeed) {
    return 200 - windowOpeningSpeed;
}

TwipRect ZoomStartSquare(double parentLeft, double parentTop, double controlLeft, double controlTop,
                         double controlWidth, double controlHeight) {
    // The control's position is added to its parent's, and 50 is half the square's side: 1000 +
    // 200 + 0.5 × 300 - 50 = 1300.
    double x0 = std::lround(parentLeft + controlLeft + 0.5 * controlWidth - 50);
    double y0 = std::lround(parentTop + controlTop + 0.5 * controlHeight - 50);
    return {x0, y0, 100, 100};
}

std::vector<TwipRect> ZoomFrames(const TwipRect& start, const TwipRect& target, int windowOpeningSpeed) {
    std::vector<TwipRect> frames;
    const int n = ZoomStepCount(windowOpeningSpeed);
    // Speed 195 gives 5 steps and no frames, 194 gives 6. Returning here also keeps a zero or
    // negative n from the divisions and reserve.
    if (n <= 5) return frames;
    // Step sizes and positions are single precision, as the animation has always worked them.
    const float dx = static_cast<float>((start.Left - target.Left) / n);
    const float dy = static_cast<float>((target.Top - start.Top) / n);
    const float dw = static_cast<float>((target.Width - start.Width) / n);
    const float dh = static_cast<float>((target.Height - start.Height) / n);
    frames.reserve(n);
    for (int i = 1; i <= n; ++i) {
        // dx is start minus target, so it is subtracted: 1000 to 400 in 100 steps gives dx 6, then
        // 994 first and 400 last.
        float left = static_cast<float>(start.Left) - i * dx;
        float top = static_cast<float>(start.Top) + i * dy;
        float width = static_cast<float>(start.Width) + i * dw;
        float height = static_cast<float>(start.Height) + i * dh;
        frames.push_back({left, top, width, height});
    }
    return frames;
}

int PadBlankCount(int width, double textWidth) {
    if (textWidth > width) return 0;
    return static_cast<int>(std::floor((width - textWidth) / 120.0));
}

int PadBoxBlankCount(int width, double textWidth) {
    if (textWidth > width - 180) return 0;
    // A spare width of 300 gives 6 - 3 = 3 blanks; 180, the least let through, gives 4 - 3 = 1.
    int n = static_cast<int>(std::floor((width - textWidth) / 45.0)) - 3;
    return n > 0 ? n : 0;
}

} // namespace common
