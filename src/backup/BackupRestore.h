#pragma once
// Backups of the data set to the floppy disc's stand-in (a folder) or to a backup site, the restores
// from them, and the emergency restore from a payrun's archive. Every message and question goes
// through the prompter, so the screens and payroll-tool run the same steps.
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backup/DataSetRestore.h"
#include "platform/Folder.h"
#include "platform/Prompter.h"

namespace backup {

namespace fs = std::filesystem;

inline constexpr const char* DateStampFileName = "90dates.p07";
inline constexpr const char* DataSetArchiveName = "Payroll.zip";
// At a backup site the backup set goes in a folder of its own, so nothing else there is touched.
inline constexpr const char* SiteFolderName = "PayrollBackup";
// What fits on one floppy disc, counting the data-set archive and the payrun archive copy.
inline constexpr std::uintmax_t FloppyCapacity = 1450000;

// The backup meter (0..160) while the data set's archive is written: 60 + 0.9 x the archiver's percentage,
// whole, never above 150.
inline int ArchiveMeter(int percent) {
    return std::min(150, static_cast<int>(60 + 0.9 * percent));
}

struct BackupDateStamp {
    std::string Version;
    std::string Date; // dd/mm/yyyy
};
// Two lines, each ended by CR LF: the version without blanks at either end, then the date.
std::string EncodeDateStamp(const BackupDateStamp& stamp);
// Nothing when the file cannot be read or does not hold two lines.
std::optional<BackupDateStamp> ReadDateStamp(const platform::Folder& folder, const std::string& name);
std::optional<BackupDateStamp> ParseDateStamp(const std::string& text);

// The folder standing for the floppy drive A:: $PAYROLL_FLOPPY_DRIVE, else "floppy" beside the data
// folder. The disc is "in the drive" while the folder exists.
fs::path FloppyDriveFolder(const fs::path& dataFolder);

enum class Medium { Floppy, Site };

// Where a backup goes or a restore reads from.
struct BackupTarget {
    Medium Kind = Medium::Floppy;
    fs::path Folder;   // the folder holding the backup set
    std::string Shown; // the target as messages name it
};
// The floppy stand-in.
BackupTarget FloppyTarget(const fs::path& dataFolder);
// A site's text: the target T is the text with a separator added when it ends in none; a drive letter
// A: is the floppy stand-in. The backup set lies in T's folder SiteFolderName, which the messages name.
BackupTarget SiteTarget(const std::string& site, const fs::path& dataFolder);
// A backup set's place and, where it was found, its folder as opened then: the restore reads that folder,
// never the name again.
struct OpenedTarget {
    BackupTarget Target;
    std::optional<platform::Folder> Folder;
};
// Where a restore from a site reads: T's folder SiteFolderName, or T itself when only T holds a backup
// set (one copied there by hand). The site is opened once and judged (OpenTarget); no folder is given
// when neither holds a date stamp.
OpenedTarget SiteRestoreTarget(const platform::Folder& data, const std::string& site);
std::string SiteTargetText(const std::string& site);
// The folder holding the backup set, opened once: a site's own folder from the site's descriptor (made
// when `make`; a link there refused), the folder judged against the data folder. Throws FileError naming it.
platform::Folder OpenTarget(const platform::Folder& data, const BackupTarget& target, bool make);

struct Message {
    std::string Title;
    std::string Text;
    platform::Icon Icon = platform::Icon::Information;
};

// The three site boxes, each trimmed; the first failing check with the box (0..2) to take the focus. A
// site on the file system of programFolder (the folder it writes to, or its nearest existing parent) is
// refused; the floppy stand-in A: never is.
// `closesScreen` is set for "Not current hard disc.", after which OK closes the site screen.
struct SiteCheckFailure {
    Message Shown;
    int Box = 0;
};
std::optional<SiteCheckFailure> CheckBackupSites(const std::array<std::string, 3>& sites,
                                                 const std::string& programFolder);

enum class Outcome {
    Cancelled, // the operator stopped it; nothing changed
    Failed,    // reported; the screen stays open for another try
    Done,      // a backup taken, or a restore swapped in (the program then starts again)
};

struct Operation {
    // The data folder's handle (the session's): the data set's files are reached from it, and the places
    // beside it (the floppy folder, a site's default) are named from the name it was opened by.
    const platform::Folder& Data;
    std::string Version; // the program's version text
    std::string Today;   // dd/mm/yyyy
    platform::Prompter& Prompter;
    // The progress meter, 0..160 (0..100 on the CD screens).
    std::function<void(int)> Meter = {};
    // Asks for the practice manager's password again; false stops a restore (the reason shown).
    std::function<bool()> ConfirmAccess = {};
    // The pointer: the hourglass (true) while the emergency screen's files are extracted or copied, the
    // normal pointer (false) again before anything is shown or asked.
    std::function<void(bool)> Hourglass = {};
};

// The floppy backup (its first question included) and the site backup (after "Ready for backup").
Outcome BackupToFloppy(const Operation& op);
Outcome BackupToSite(const Operation& op, const std::string& site);
// The backup from its check for an earlier backup onwards, at any target.
Outcome RunBackup(const Operation& op, const BackupTarget& target);

Outcome RestoreFromFloppy(const Operation& op);
Outcome RestoreFromSite(const Operation& op, const std::string& site);
// The restore from reading the stamp onwards.
Outcome RunRestore(const Operation& op, const BackupTarget& target,
                   std::optional<platform::Folder> opened = std::nullopt);

// Steps every restore from a backup shares. The questions on the backup's stamp ("Old backup disc" for
// a stamp of version 2007.1, "Check if Correct Backup") and the practice manager's password: false
// when the operator stops.
bool ConfirmBackupStamp(const Operation& op, const BackupDateStamp& stamp);
// Stages the files, asks when the backup's passwords differ, and swaps them in; a refusal is shown,
// `unreadable` giving the message for a backup that cannot be read.
using Stager = std::function<std::variant<StagedRestore, RestoreRefusal>(const StageOptions&)>;
Outcome PutBackStaged(const Operation& op, const Stager& stage, bool keepEndOfYear,
                      const std::function<Message(const std::string&)>& unreadable);

// The emergency screen's three options: the archive of a chosen month (months as chosen in the
// list, 1..12), of the latest month, and the copy of the smaller archives for the helpline.
Outcome EmergencyRestoreMonth(const Operation& op, const std::vector<int>& chosenMonths);
Outcome EmergencyRestoreLatest(const Operation& op);
Outcome CopyArchivesForHelpline(const Operation& op);

// The payrun archive of a month in the folder payzip, found whatever its case: its name in the data folder.
std::string PayrunArchive(const platform::Folder& dataFolder, const std::string& prefix, int month);

} // namespace backup
