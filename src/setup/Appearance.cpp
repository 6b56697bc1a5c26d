/*
 * Turns the stored look and background settings into the appearance form and back, and reads the
 * main menu's background. BackgroundOption decides how the one BackgroundValue text is understood:
 * a colour number under 3, a picture's path under 4. ReadMenuBackground reports a bad value or
 * file error in its result, from which GiveUpMenuBackground chooses its message and whether white
 * is saved. OkAppearance changes a copy of the settings, so a refused form leaves the session as
 * it was.
 */
#include "setup/Appearance.h"

#include <charconv>
#include <optional>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/BackgroundPictures.h"
#include "store/FixedText.h"
#include "store/PracticeSettings.h"

namespace setup {

namespace {

// Whether the data folder holds the cloud picture of option 1 or 2 (any other option needs none).
bool CloudsPictureThere(const store::Session& session, int option) {
    const char* name = store::CloudsPictureOf(option);
    if (!name) return true;
    try {
        const platform::Folder& data = session.DataFolder();
        return data.HasFile(data.Find(name));
    } catch (const platform::FileError&) {
        return false;
    }
}

constexpr long White = 0xFFFFFF;

// The colour number of the settings (red in the low byte, then green, then blue), if it is one.
std::optional<long> StoredColour(const store::PracticeSettings& p) {
    const std::string text = store::Trim(p.BackgroundValue);
    long value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be the number: from_chars stops at the first foreign character,
    // so "255 0" leaves end short and is refused, as are an empty text and 16777216, one above
    // White.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > White)
        return std::nullopt;
    return value;
}

} // namespace

AppearanceForm AppearanceFromSettings(const store::PracticeSettings& p) {
    AppearanceForm f;
    f.ColourScheme = p.LightGreyColourScheme != 0 ? 1 : 0;
    // A stored design outside 0..9 shows as 0 in the form; Background is treated the same way for
    // 0..4.
    f.ButtonDesign = p.ButtonDesign >= 0 && p.ButtonDesign <= 9 ? p.ButtonDesign : 0;
    f.Speed = p.WindowOpeningSpeed;
    f.Background = p.BackgroundOption >= 0 && p.BackgroundOption <= 4 ? p.BackgroundOption : 0;
    if (f.Background == 4) f.PictureFile = store::Trim(p.BackgroundValue);
    return f;
}

int SpinSpeed(int speed, bool up) {
    // The limits are tested before the step, so 190 goes to 195 and 193 to 198, while 194 and
    // above stay; downwards 6 goes to 1 and 5 stays.
    if (up) return speed < 194 ? speed + 5 : speed;
    return speed > 5 ? speed - 5 : speed;
}

long StoredBackgroundColour(const store::PracticeSettings& p) {
    if (p.BackgroundOption != 3) return White;
    return StoredColour(p).value_or(White);
}

ColourParts PartsOfColour(long colour) {
    // 16744448 is 0xFF8000, which gives red 0, green 128 and blue 255; ColourOfParts turns these
    // back into the same number.
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>((colour >> 16) & 0xFF)};
}

long ColourOfParts(const ColourParts& parts) {
    // Each part must be within 0..255, or it would carry into the next byte.
    return parts.Red + parts.Green * 256L + parts.Blue * 65536L;
}

MenuBackground ReadMenuBackground(const store::Session& session) {
    const store::PracticeSettings& p = session.Practice;
    MenuBackground out;
    // The cloud pictures are files of the data set, read through its handle; the chosen picture is read
    // once, as the appearance card read it.
    auto read = [&](auto reader) {
        // The kind is set before reading, so a failed read still comes back as Picture, with
        // Failed set.
        out.Is = MenuBackground::Kind::Picture;
        try {
            out.Picture = reader();
        } catch (const platform::FileUnreadError& e) {
            // The reason is kept because GiveUpMenuBackground goes by it: with a text here the
            // saved choice is left alone, without one it is replaced by white.
            out.Unreadable = e.what();
        } catch (const platform::FileError&) {
        }
        // Covers a read that threw, a file without bytes and option 4 with no file name alike.
        out.Failed = out.Picture.empty();
    };
    switch (p.BackgroundOption) {
    case 0:
        break;
    case 1:
    case 2:
        // The folder is opened and searched inside the lambda so that a file error there is caught
        // by read too.
        read([&] {
            const platform::Folder& data = session.DataFolder();
            return data.Read(data.Find(store::CloudsPictureOf(p.BackgroundOption)),
                             store::LargestBackgroundPicture);
        });
        break;
    case 3: {
        out.Is = MenuBackground::Kind::Colour;
        const std::optional<long> colour = StoredColour(p);
        out.Failed = !colour;
        if (colour) out.Colour = PartsOfColour(*colour);
        break;
    }
    case 4: {
        const std::string file = store::Trim(p.BackgroundValue);
        read([&] { return file.empty() ? std::string() : platform::ReadWholeFile(file, store::LargestBackgroundPicture); });
        break;
    }
    default:
        out.Is = MenuBackground::Kind::Unknown;
        break;
    }
    return out;
}

void GiveUpMenuBackground(store::Session& session, platform::Prompter& prompter, const MenuBackground& stored) {
    if (!stored.Unreadable.empty()) {
        prompter.Tell("Loading Problem",
                      "The screen background picture could not be read: " + stored.Unreadable +
                          "\n\nThe screen background is white until the program is started again with the "
                          "picture readable; the background chosen in Setup is kept.",
                      platform::Icon::Warning);
        return;
    }
    prompter.Tell("Loading Problem",
                  "There is an error when trying to load the screen background picture.\n\nThe screen "
                  "background will be left as a white background.\n\nUse the Setup screen to change the "
                  "background picture.",
                  platform::Icon::Warning);
    // The session turns white before the write, so it stays white for this run even when the write
    // fails and the error is shown.
    session.Practice.BackgroundOption = 0;
    try {
        store::WritePracticeSettings(session.Data, session.Practice);
    } catch (const std::exception& e) {
        prompter.Tell("Error", e.what(), platform::Icon::Error);
    }
}

void DefaultAppearance(AppearanceForm& f) {
    f.ButtonDesign = 3;
    f.Speed = DefaultWindowOpeningSpeed;
    f.ColourScheme = 0;
    f.Background = 1;
}

AppearanceResult OkAppearance(const AppearanceForm& f, store::Session& session, platform::Prompter& prompter,
                              const std::function<bool(const std::string&)>& loadsAsPicture) {
    store::PracticeSettings p = session.Practice;
    const std::string picture = store::Trim(f.PictureFile);
    if (f.Background == 4) {
        // Read once, and the bytes read judged: nothing put under the name after a look at it is taken.
        std::optional<std::string> bytes;
        try {
            if (!picture.empty()) bytes = platform::ReadWholeFile(picture, store::LargestBackgroundPicture);
        } catch (const platform::FileError&) {
        }
        if (!bytes) {
            prompter.Tell("Error", "The picture file that you have entered does not exist.",
                          platform::Icon::Error);
            return {Refused(), false};
        }
        // An empty function counts as a refusal, since calling it would throw.
        if (!loadsAsPicture || !loadsAsPicture(*bytes)) {
            prompter.Tell(
                "Error",
                "The picture file cannot be loaded as it does not seem to represent a suitable picture "
                "file.",
                platform::Icon::Error);
            return {Refused(), false};
        }
    }
    // Compared before p is overwritten below, while it still holds the stored look.
    const bool lookChanged =
        f.ColourScheme != (p.LightGreyColourScheme != 0 ? 1 : 0) || f.ButtonDesign != p.ButtonDesign;
    p.LightGreyColourScheme = static_cast<std::int16_t>(f.ColourScheme);
    p.ButtonDesign = static_cast<std::int16_t>(f.ButtonDesign);
    p.WindowOpeningSpeed = static_cast<std::int16_t>(f.Speed);
    switch (f.Background) {
    case 3:
        // Colour is -1 when none was chosen on this visit: a value already stored under option 3
        // then stays, but coming from another option BackgroundValue may hold a picture path, so
        // white replaces it.
        if (f.Colour >= 0)
            p.BackgroundValue = std::to_string(f.Colour);
        else if (p.BackgroundOption != 3)
            p.BackgroundValue = "16777215"; // white until a colour is chosen
        p.BackgroundOption = 3;
        break;
    case 4:
        p.BackgroundOption = 4;
        p.BackgroundValue = picture;
        break;
    default: {
        int option = f.Background;
        // The file is looked for when the option changes; OK with the stored clouds option
        // unchanged skips the test.
        if (p.BackgroundOption != option && !CloudsPictureThere(session, option)) {
            prompter.Tell("File missing",
                          std::string("The necessary file for the ") + (option == 2 ? "grey " : "") +
                              "clouds background does not exist on your computer.\n\nIt is a normal "
                              "component of WINDOWS 95 but may have been removed from your disc\n\nYou will "
                              "have to settle for the white screen background",
                          platform::Icon::Warning);
            option = 0;
        }
        // Compared with the form's choice before BackgroundOption is replaced, so a path or colour
        // left from another option is dropped even if missing clouds turned the option to 0.
        if (p.BackgroundOption != f.Background) p.BackgroundValue.clear();
        p.BackgroundOption = static_cast<std::int16_t>(option);
        break;
    }
    }
    if (!SavePracticeSettings(session, p, prompter)) return {Refused(), false};
    return {{CardOutcome::Saved}, lookChanged};
}

} // namespace setup
