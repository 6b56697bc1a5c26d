#pragma once
// "13 - Screen Appearance": button design, colour scheme, opening speed and the main screen's
// background. Nothing changes until OK, which checks the background first and then saves once.
#include <functional>
#include <string>

#include "setup/CardResult.h"

namespace setup {

constexpr int DefaultWindowOpeningSpeed = 170;

struct AppearanceForm {
    int ColourScheme = 0; // 0 Windows XP colours, 1 light grey
    int ButtonDesign = 0; // 0..9
    int Speed = DefaultWindowOpeningSpeed;
    int Background = 1; // 0..4
    std::string PictureFile;
    long Colour = -1; // the colour chosen with "Set Colour" on this visit, −1 none
};
AppearanceForm AppearanceFromSettings(const store::PracticeSettings& practice);

// The spin control: up by 5 while below 194, down by 5 while above 5.
int SpinSpeed(int speed, bool up);

// The plain background colour stored (red in the low byte), white when none is stored.
long StoredBackgroundColour(const store::PracticeSettings& practice);
// A stored colour's parts, and the stored colour of parts (0..255 each).
struct ColourParts {
    int Red = 0, Green = 0, Blue = 0;
    bool operator==(const ColourParts&) const = default;
};
ColourParts PartsOfColour(long colour);
long ColourOfParts(const ColourParts& parts);

// The main menu's background as the settings hold it: white, the bytes of a picture (the clouds from
// the data folder, or the chosen file, read once), or a plain colour. Failed: what is stored cannot be
// read; a picture whose bytes do not decode fails too, which the menu alone can tell. Unknown: an
// option the menu leaves as it stands.
struct MenuBackground {
    enum class Kind { White, Picture, Colour, Unknown };
    Kind Is = Kind::White;
    std::string Picture;
    ColourParts Colour{255, 255, 255};
    bool Failed = false;
    // Why the picture's file could not be read (an I/O error, no access), where that is why it failed.
    std::string Unreadable;
};
MenuBackground ReadMenuBackground(const store::Session& session);
// "Loading Problem": a background that could not be shown is said, and the white one saved instead. One
// whose file could not be read (`stored.Unreadable`) is white for this run only: the file named and the
// choice kept, since the disc may give it back.
void GiveUpMenuBackground(store::Session& session, platform::Prompter& prompter, const MenuBackground& stored = {});
// "Default Settings": silver buttons, speed 170, Windows XP colours, the original clouds.
void DefaultAppearance(AppearanceForm& form);

struct AppearanceResult {
    CardResult Result;
    bool LookChanged = false; // colour scheme or button design: screens kept loaded are rebuilt
};
// OK13. A picture background must name a file whose contents `loadsAsPicture` accepts; a plain colour
// takes the colour chosen on this visit, else the one stored. A newly chosen clouds background whose
// picture the data folder lacks is said to be missing and gives the white background.
AppearanceResult OkAppearance(const AppearanceForm& form, store::Session& session,
                              platform::Prompter& prompter,
                              const std::function<bool(const std::string& contents)>& loadsAsPicture);

} // namespace setup
