#pragma once
// The copy of the year just ended, kept in a folder of its own inside the data folder. The copy is
// made in "<name>.<16 random hex digits>.partial", every file read back and checked against its source
// (size and SHA-256), a manifest of the checked files written last, and only then is the folder renamed
// to its name: a folder of that name holding a manifest is a complete copy, and nothing ever writes into
// one.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Folder.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"

namespace endofyear {

namespace fs = std::filesystem;

inline constexpr const char* PartialCopySuffix = ".partial";
inline constexpr const char* CopyManifestFileName = "CopyComplete.dat";

// "2007Payroll": the old year's folder the setup screen's list of previous years looks for.
std::string OldYearFolderName();

// The program's own files, where the running program knows them (empty paths: not known).
struct ProgramFiles {
    fs::path Program;    // the executable, copied as "payroll" so the old year can be run
    fs::path HelpFolder; // the help pages, copied into "help"
};

// A checked file of a copy: its path in the copy and its source's path in the data folder (as the
// folder spells it on disc), each with its SHA-256.
struct CopiedFile {
    std::string CopyPath;
    std::uintmax_t Size = 0;
    std::string CopySha;
    std::string SourcePath;
    std::string SourceSha;
};

struct YearCopy {
    bool Complete = false;              // verified and in place under FolderName
    std::string FolderName;             // the copy's folder inside the data folder
    std::string Failure;                // why it is not complete
    bool Unread = false;                // it failed on a file of the year the disc would not give back
    std::vector<std::string> NotCopied; // optional files missing or failing, each with its reason
    std::vector<CopiedFile> Files;      // what the copy holds, checked

    // The SHA-256 the copy holds for a file of the data folder, when it was copied.
    std::optional<std::string> CopiedSha(const std::string& sourcePath) const;
};

// Makes the copy of the data folder's year into `folderName` (which must not exist yet), with the
// settings file of the copy showing the clouds background. A failure leaves no folder of that name.
YearCopy MakeYearCopy(const platform::Folder& dataFolder, const std::string& folderName,
                      const store::PracticeSettings& practice, const ProgramFiles& program);

// A complete copy read back from its manifest, every file checked again; nullopt when `folderName`
// holds no complete, intact copy.
std::optional<YearCopy> ReadYearCopy(const platform::Folder& dataFolder, const std::string& folderName);

// True when a complete copy's data files are those of the data folder now (so it can stand as the copy
// of this year).
bool CopyMatchesDataSet(const platform::Folder& dataFolder, const YearCopy& copy);

// The largest file the copy takes: the data set's own bound, which the program and its help are far
// within; a larger file is refused unread.
inline constexpr std::uintmax_t LargestCopiedFile = store::LargestDataSetFile;

// SHA-256 of a file of `folder` in lower-case hex; throws platform::FileError when it cannot be read or
// is larger than LargestCopiedFile.
std::string FileSha256(const platform::Folder& folder, const std::string& name, std::uintmax_t* size = nullptr);

// A folder name the copy may take: a plain name (no separators, not "." or ".."), at most 100 characters.
bool PlainFolderName(const std::string& name);

} // namespace endofyear
