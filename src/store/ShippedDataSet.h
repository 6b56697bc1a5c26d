#pragma once
#include <filesystem>
#include <string>

namespace store {

// Writes the files a new installation holds into `folder` (which must hold no data set yet):
// the 2007/08 statutory rates from May 2007, a blank practice, both passwords set to
// `initialPassword`, and the empty record files. They are built in a folder beside it and moved into
// place whole; a folder an interrupted install left is completed.
void CreateShippedDataSet(const std::filesystem::path& folder, const std::string& initialPassword);

// True when the folder already holds a data set (its practice settings or employee file) that is not
// the half of an interrupted install.
bool HoldsDataSet(const std::filesystem::path& folder);

// The letter template every new linked document starts as: a short blank document in rich text,
// which word processors open whatever the name's extension says.
inline constexpr const char* LetterTemplateEntryName = "let/DoNotdelete.doc";
inline constexpr const char* LetterTemplateText =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\paperw11906\\paperh16838"
    "\\margl1440\\margr1440\\margt1440\\margb1440\\f0\\fs24\\par}\r\n";

// Present in a data folder while an install moves its files in.
inline constexpr const char* InstallMarkFileName = "InstallUnderWay.dat";
bool InstallInterrupted(const std::filesystem::path& folder);

} // namespace store
