#pragma once
#include <filesystem>
#include <string>

namespace platform {
class Folder;
}

namespace store {

// The folder an install sets up, opened once and judged as it is open: refused (StoreError, nothing
// made or written) when it holds a data set already or anything an interrupted install of its own did
// not leave (but for the practice's own cloud pictures), or is a link; made (with each folder missing on the
// way, from the one above it) when it is missing.
platform::Folder OpenInstallFolder(const std::filesystem::path& folder);

// Writes the files a new installation holds into the folder `where` is the handle of (the install's
// lock's, whose writes pass its checks): the 2007/08 statutory rates from May 2007, a blank practice,
// both passwords set to `initialPassword`, the empty record files and the two cloud pictures of the main
// screen. The folder must be empty (but for the data set's lock and pictures of the practice's own under
// the cloud pictures' names, which are kept) or hold what an interrupted install of its own left, which
// is completed; anything else in it is refused (StoreError) and nothing is written. The files are built in a
// working folder the install makes inside it and checks is the folder it made, then moved into place one by
// one, each only when it is the very file built and nothing stands at its name, under a mark naming each of
// them.
void CreateShippedDataSet(const platform::Folder& where, const std::string& initialPassword);

// True when the folder already holds a data set (its practice settings or employee file) that is not
// the half of an interrupted install.
bool HoldsDataSet(const platform::Folder& folder);

// The letter template every new linked document starts as: a short blank document in rich text,
// which word processors open whatever the name's extension says.
inline constexpr const char* LetterTemplateEntryName = "let/DoNotdelete.doc";
inline constexpr const char* LetterTemplateText =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\paperw11906\\paperh16838"
    "\\margl1440\\margr1440\\margt1440\\margb1440\\f0\\fs24\\par}\r\n";

// Present in a data folder while an install sets it up: first alone, then naming each file the install
// built (with its identity) in its working folder, ready to be moved in.
inline constexpr const char* InstallMarkFileName = "InstallUnderWay.dat";
inline constexpr const char* InstallFolderName = "InstallUnderWay.files";

// What an install mark in a folder stands beside: nothing of another's (an install of its own was
// interrupted), or something the install never wrote (a data set in use, the user's files).
struct InstallMarkFound {
    enum Kind { None, Interrupted, Foreign } Mark = None;
    std::string Stranger; // Foreign: the first entry the install did not leave
};
InstallMarkFound FindInstallMark(const platform::Folder& folder);

} // namespace store
