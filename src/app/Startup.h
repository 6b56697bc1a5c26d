#pragma once
// Start-up rules that need no screen: the date-order check, the screen-size classes, the caption
// and the settings files the program cannot start without.
#include <filesystem>
#include <string>
#include <vector>

#include "app/OpenDataFolder.h"
#include "common/ScreenLayout.h"

#include <memory>
#include <optional>

#include "store/PayrunMark.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace platform {
class Folder;
}

namespace app {

// The short-date text of 31/12/1998 in the running locale must start with the day.
bool FormatsDayFirst(const std::string& formatted31December1998);
// The "Date Error" message shown before the program ends on a month-first machine.
std::string DateErrorMessage();

// 1; 2 above 10000, 3 above 13000, 4 above 16000 twips of screen width.
int ZoomLevelFor(int screenWidthTwips);
// Whole twips of half the screen less 100 (x) and less 450 (y).
int ScreenCentreXFor(int screenWidthTwips);
int ScreenCentreYFor(int screenHeightTwips);
// The extra height a captioned window takes: 0 unless the two auxiliary windows differ by over 400 twips.
int TitleBarAllowanceFor(int captionedHeightTwips, int plainHeightTwips);

// Screen size, zoom level and centre from the screen's size in twips.
void SetScreenSize(common::ScreenGeometry& screen, int widthTwips, int heightTwips);
// The colour scheme and button design in force, from the practice settings; the form colour is
// light grey with the scheme on, else the system's button face.
void SetColourScheme(common::ScreenGeometry& screen, const store::PracticeSettings& practice,
                     const common::Rgb& systemButtonFace);

std::string MainWindowCaption(const std::string& taxParametersVersion);

// Tax.p07 and Pract07.dat; a damaged Pract07.dat comes back repaired with a notice to show.
struct StartupSettings {
    store::TaxParameters Tax;
    store::PracticeSettingsRead Practice;
    // Set when a payrun was interrupted: which month must be run again.
    std::optional<store::UnfinishedPayrunNotice> UnfinishedPayrun;
    // What the start-up recovery completed, to be told in this order.
    std::vector<RecoveredOperation> Recovered;
    // The data set's lock, held by the program for as long as it runs.
    std::shared_ptr<store::DataSetLock> Lock;
};
// Opens the folder first (OpenDataFolder: the data-set check, the lock, the start-up recovery). Throws
// store::StoreError saying what is wrong when the folder holds no data set or another program has it
// open, naming the file when Tax.p07 is missing or unreadable, or when an interrupted operation cannot
// be completed.
StartupSettings ReadStartupSettings(const std::filesystem::path& folder);

// Gives the owner write permission back to the linked letters (let/Lnnnn.doc, up to documentCounter)
// and photographs (photographs/photonnn.jpg) of the data folder `data` is the handle of; stops quietly
// at the first file error.
void MakeLinkedFilesWritable(const platform::Folder& data, int documentCounter);

} // namespace app
