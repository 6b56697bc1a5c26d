#pragma once
// Screen placement arithmetic shared by every screen, in twips (1440 to the inch), free of any toolkit.
#include <string>
#include <vector>

namespace common {

struct Rgb {
    int R = 0;
    int G = 0;
    int B = 0;
    bool operator==(const Rgb&) const = default;
};

// The screen-wide geometry and colour settings worked out at start-up.
struct ScreenGeometry {
    int ScreenWidth = 0;  // twips
    int ScreenHeight = 0; // twips
    int ScreenCentreX = 0;
    int ScreenCentreY = 0;
    int ZoomLevel = 1;
    int TitleBarAllowance = 0;
    int ActiveColourScheme = 0; // 1 = light grey
    int ActiveButtonDesign = 0;
    Rgb FormBackColour{192, 192, 192};
    int NewFormLeft = 0;
    int NewFormTop = 0;
};

struct TwipPosition {
    int Left = 0;
    int Top = 0;
};

struct TwipRect {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

// The position that centres a form of the given size on the screen centre.
TwipPosition CentreFormPosition(const ScreenGeometry& screen, double formWidth, double formHeight);

// Steps of the opening animation for a window-opening speed; five or fewer means no animation.
int ZoomStepCount(int windowOpeningSpeed);

// The 100-twip square the animation grows from, centred on a control of the parent form.
TwipRect ZoomStartSquare(double parentLeft, double parentTop, double controlLeft, double controlTop,
                         double controlWidth, double controlHeight);

// The rectangles of the animation from start to target, one per step; empty when there is no animation.
std::vector<TwipRect> ZoomFrames(const TwipRect& start, const TwipRect& target, int windowOpeningSpeed);

// Blanks that right-align a text of textWidth in a width (one blank per 120 twips of spare width).
int PadBlankCount(int width, double textWidth);
// Blanks that right-align a text in an entry box of the given width.
int PadBoxBlankCount(int width, double textWidth);

// The one-per-box flags of the screen in front: −1 = the next keystroke replaces the box's text.
inline constexpr int EntryOverwriteFlagCount = 31;

} // namespace common
