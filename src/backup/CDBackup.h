#pragma once
// The backup of the data set onto a CD, written as a disc image that the desktop's tools burn, and the
// restore from such a disc: mounted, copied to a folder, or the image itself. Only the files of the
// backup set are put back, through the same staging, checks and swap as every other restore.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backup/BackupRestore.h"
#include "platform/DiscWriter.h"

namespace backup {

// Kept in the data folder and in the disc's root. Names go on the disc as the data folder spells them and
// are matched without regard to case.
inline constexpr const char* CDDateStampFileName = "90CDdates.p07";
inline constexpr const char* CDVolumeName = "Payroll Backup";
// An image is written under its name and this suffix, and renamed once it has been read back.
inline constexpr const char* ImageWritingSuffix = ".writing";
// In the data folder: the disc's files read back to check a new image, and an image's files read out
// for a restore. Neither outlives its operation.
inline constexpr const char* CDCheckFolderName = "CDBackup.check";
inline constexpr const char* CDRestoreFolderName = "CDRestore.reading";
// What a CD-R holds (80 minutes: 360,000 sectors of 2048 bytes): no backup image is made larger.
inline constexpr std::uintmax_t CDCapacity = 737'280'000;

// The backup set in the order it goes on the disc: the stamp, each data file that exists,
// DPSMessages.dat, and every file of the folders let, payzip, Photographs and 1999Payroll..2006Payroll
// (these with their subfolders). Links are never followed.
// `handedOver` is told 1 after DPSMessages.dat, 2 to 4 after let, payzip and Photographs, 5 to 9 after
// 1999Payroll to 2003Payroll and 10 after 2006Payroll, as the meter counts.
std::vector<platform::DiscFile> CDBackupSet(const platform::Folder& dataFolder,
                                            const std::function<void(int)>& handedOver = {});

// "Error in setup": no CD writer can be used on this machine.
Message CDSetupError();

// What a path on a backup disc ("/let/L0001.doc", '\\' read as '/') names in the data folder when it
// is a file of the backup set, as the disc spells it (names are matched without regard to case);
// nothing for anything else, a name climbing out with "..", or one with a drive letter.
std::optional<std::string> CDBackupEntryName(const std::string& onDisc);

// Where a CD backup's image goes unless the operator chooses: "PayrollBackup-dd-mm-yyyy.iso" beside the
// data folder.
std::filesystem::path DefaultCDImage(const std::filesystem::path& dataFolder, const std::string& today);

// A CD backup in three steps, so that a screen can write in the background: the checks and the stamp
// (messages shown), the write itself (no message; throws platform::DiscError or a file error), and the
// outcome's message.
struct CDBackupPlan {
    std::filesystem::path Image;
    std::vector<platform::DiscFile> Files;
    // The image's folder as opened and judged when the plan was made: the write is made in it, never in a
    // folder reached by the image's name again.
    std::shared_ptr<platform::Folder> ImageFolder;
    // The data folder's handle the plan was made from (the read-back is checked against it).
    std::shared_ptr<const platform::Folder> Data;
    // The date stamp as it stood before this backup's was written (none when there was none): put back
    // when no image is made, so the stamp never names a backup that was not taken.
    std::string StampName;
    std::optional<std::string> StampBefore;
};
// Puts the plan's date stamp back as it stood before the plan wrote its own (a failure to is not thrown:
// the backup's own failure is what is told).
void PutBackCDDateStamp(const CDBackupPlan& plan) noexcept;
// What a screen does around the checks: `Preparing` runs once the drive and the disc have passed their
// checks, before the stamp is written; `Hourglass` is told true when the disc is checked and false before
// each refusal (it stays on through the preparing). `Failed` is set when the backup stopped on an error
// rather than a refusal (the screen then closes).
struct CDBackupSteps {
    std::function<void()> Preparing;
    std::function<void(bool)> Hourglass;
    bool Failed = false;
};
std::optional<CDBackupPlan> PrepareCDBackup(const Operation& op, const std::filesystem::path& image,
                                            CDBackupSteps* steps = nullptr);
// How far a write has gone: the image being written (state 0), finalised by reading it back (6), done
// (9), with the amount written of the whole. Called on the writing thread.
inline constexpr int DiscWriting = 0;
inline constexpr int DiscFinalising = 6;
inline constexpr int DiscWritten = 9;
using DiscWriteProgress = std::function<void(std::uintmax_t written, std::uintmax_t total, int state)>;
// Writes the image and reads it back: every file of the set must come back as it is in the data folder.
void WriteCDBackup(platform::DiscWriter& writer, const CDBackupPlan& plan,
                   const DiscWriteProgress& progress = {});
// How a write failed: what went wrong, whether the disc the image goes to is full, and whether the
// writer program could not be started at all.
struct CDWriteFailure {
    std::string Error;
    bool DiscFull = false;
    bool NotStarted = false;
    bool Unread = false; // a file of the payroll folder could not be read: its disc is at fault
};
// WriteCDBackup with its failure caught: nothing when the image was written and read back.
std::optional<CDWriteFailure> TryWriteCDBackup(platform::DiscWriter& writer, const CDBackupPlan& plan,
                                               const DiscWriteProgress& progress = {});
// The meter's reading for a write's progress: 10 + the whole number nearest 90 x written / total.
int DiscWriteMeter(std::uintmax_t written, std::uintmax_t total);
Outcome FinishCDBackup(const Operation& op, const std::optional<CDWriteFailure>& failure);
// The three steps one after another.
Outcome BackupToCD(const Operation& op, platform::DiscWriter& writer, const std::filesystem::path& image);

// What a screen learns of a restore besides its outcome: `Failed` is set when it stopped on an error
// in reading the disc rather than a refusal or a No (the screen then closes as Cancel does).
struct CDRestoreSteps {
    bool Failed = false;
};
// Restores from `source`: a folder (a mounted disc or a copy of one) or a disc image.
Outcome RestoreFromCD(const Operation& op, platform::DiscWriter& writer, const std::filesystem::path& source,
                      CDRestoreSteps* steps = nullptr);

} // namespace backup
