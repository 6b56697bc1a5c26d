#include "backup/CDBackup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "backup/BackupLeftovers.h"
#include "common/Validation.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/BackupFileList.h"
#include "store/FixedText.h"
#include "store/OutputFile.h"
#include "store/RecordChecks.h"
#include "store/Tables.h"
#include "store/TemporaryFiles.h"

namespace backup {

namespace fs = std::filesystem;

namespace {

using common::Paragraphs;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

constexpr int FirstPreviousYear = 1999;
constexpr int LastPreviousYear = 2006;

void TellAboutDisc(const Operation& op, const std::string& title, const std::string& text, Icon icon) {
    op.Prompter.Tell(title, text, icon);
}

// The CD screens' meters run 0..100; the restore's shared steps count 0..160.
constexpr int CDMeterFull = 100;

void ShowMeter(const Operation& op, int value) {
    if (op.Meter) op.Meter(value);
}

// The folders of the backup set after the single files, as they are named on the disc.
std::vector<std::string> SetFolders() {
    std::vector<std::string> folders = {"let", "payzip", "Photographs"};
    for (int year = FirstPreviousYear; year <= LastPreviousYear; ++year)
        folders.push_back(std::to_string(year) + "Payroll");
    return folders;
}

// The regular files under `folder` (its subfolders too when `deep`), paths relative to it, sorted. No
// link is gone through or listed; where `odd` is given, the entries that are neither a file nor a folder
// (links among them) are put there.
void FilesUnder(const platform::Folder& folder, bool deep, const std::string& prefix,
                std::vector<std::string>& out, std::vector<std::string>* odd) {
    for (const std::string& name : folder.List()) {
        struct stat st {};
        if (folder.Stat(name, st) != 0) continue;
        if (S_ISREG(st.st_mode)) {
            out.push_back(prefix + name);
        } else if (deep && S_ISDIR(st.st_mode)) {
            try {
                FilesUnder(folder.Sub(name), deep, prefix + name + "/", out, odd);
            } catch (const platform::FileError&) {
            }
        } else if (odd && !S_ISDIR(st.st_mode)) {
            odd->push_back(prefix + name);
        }
    }
}

std::vector<std::string> FilesUnder(const platform::Folder& folder, bool deep,
                                    std::vector<std::string>* odd = nullptr) {
    std::vector<std::string> out;
    FilesUnder(folder, deep, "", out, odd);
    std::sort(out.begin(), out.end());
    return out;
}

// A disc's path without its leading separators.
std::string OffDisc(const std::string& onDisc) {
    size_t start = 0;
    while (start < onDisc.size() && (onDisc[start] == '/' || onDisc[start] == '\\'))
        ++start;
    return onDisc.substr(start);
}

// A relative path made only of plain names.
bool PlainPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find(':') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// An error while the drive and its disc are being looked at, before anything is written.
std::string DiscCheckErrorParagraphs(const std::string& detail) {
    return Paragraphs(
        {"An error has occurred when producing the backup CD.  This is an odd error.",
         "Clear the system by exiting from the payroll, then re-enter and try to backup again to a "
         "CD.",
         "If the error persists contact Caldmoor GP Software helpline for advice.", detail});
}

std::string ErrorParagraphs(const std::string& detail) {
    return Paragraphs(
        {"An error has occurred when producing the backup CD.  This is an odd error - it may be a faulty CD.",
         "Try again with a fresh CD.",
         "If the error persists contact Caldmoor GP Software helpline for advice.", detail});
}

Message RestoreError(const std::string& detail) {
    return {"Error",
            Paragraphs({"An error has occurred when trying to restore data from a backup CD.",
                        "This is an odd error and may suggest that the CD is damaged. Try another backup CD "
                        "if you have one.",
                        "If the error continues to happen then contact Caldmoor GP Software helpline for "
                        "advice.",
                        detail}),
            Icon::Error};
}

void TellRestoreError(const Operation& op, const std::string& detail) {
    const Message m = RestoreError(detail);
    TellAboutDisc(op, m.Title, m.Text, m.Icon);
}

// After a restore from a disc every file of the data folder and of its subfolders is writable by its
// owner: files copied from a CD carry a read-only mark, and a read-only file would stop a later payrun.
// Links are passed over, never followed; no one else gains any access.
void MakeFilesWritable(const platform::Folder& folder, int depth = 0) {
    for (const std::string& name : folder.List()) {
        struct stat st {};
        if (folder.Stat(name, st) != 0) continue;
        if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) {
            folder.ChangeMode(name, (st.st_mode & 07777) | S_IWUSR);
        } else if (S_ISDIR(st.st_mode) && depth < 16) {
            try {
                MakeFilesWritable(folder.Sub(name), depth + 1);
            } catch (const platform::FileError&) {
                // a folder swapped for something else since the listing is left alone
            }
        }
    }
}

// Each file takes whole sectors on the disc, and its names in the image's directories at most one more;
// the volume's own descriptors and path tables take well under a megabyte.
constexpr std::uintmax_t SectorBytes = 2048;
constexpr std::uintmax_t VolumeBytes = 1024 * 1024;

// Why the set cannot go onto one CD, judged by the files' sizes before anything is written: a file of the
// data set's own far larger than any year's can be (damage, or a file put there), or more than the disc
// holds. Nothing when it fits.
std::optional<std::string> SetTooLarge(const platform::Folder& data,
                                       const std::vector<platform::DiscFile>& set) {
    std::uintmax_t needed = VolumeBytes;
    for (const platform::DiscFile& f : set) {
        struct stat st {};
        if (data.Stat(f.Source, st) != 0) continue;
        const auto size = static_cast<std::uintmax_t>(st.st_size);
        if (f.Source.find('/') == std::string::npos && size > store::MaxRecordFileBytes)
            return "The file " + f.Source + " is far larger than it can be.";
        needed += (size + SectorBytes - 1) / SectorBytes * SectorBytes + SectorBytes;
    }
    if (needed > CDCapacity)
        return "The backup files need " + std::to_string(needed) + " bytes on the disc, more than the " +
               std::to_string(CDCapacity) + " bytes a CD holds.";
    return std::nullopt;
}

} // namespace

std::optional<std::string> CDBackupEntryName(const std::string& onDisc) {
    std::string n = onDisc;
    std::replace(n.begin(), n.end(), '\\', '/');
    while (!n.empty() && n.front() == '/')
        n.erase(0, 1);
    if (!PlainPath(n)) return std::nullopt;
    // The disc's own spelling is kept: a file the data folder has keeps the data folder's.
    if (store::DataSetEntryName(n)) return n;
    const std::string upper = platform::AsciiUpper(n);
    for (const char* single : {CDDateStampFileName, "DPSMessages.dat"})
        if (upper == platform::AsciiUpper(single)) return n;
    const size_t slash = n.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string top = upper.substr(0, slash), rest = n.substr(slash + 1);
    for (const std::string& folder : SetFolders()) {
        if (top != platform::AsciiUpper(folder)) continue;
        // let, payzip and Photographs hold files only; a previous year's folder its own subfolders.
        const bool deep = std::isdigit(static_cast<unsigned char>(folder[0])) != 0;
        if (!deep && rest.find('/') != std::string::npos) return std::nullopt;
        return n;
    }
    return std::nullopt;
}

namespace {

// Reads each file of the set to its end: FileUnreadError names one the payroll folder's disc will not give.
void ReadThroughSet(const platform::Folder& data, const std::vector<platform::DiscFile>& files) {
    for (const platform::DiscFile& f : files)
        data.ReadInPieces(f.Source, store::LargestDataSetFile, [](const char*, size_t) {});
}

} // namespace

std::vector<platform::DiscFile> CDBackupSet(const platform::Folder& data,
                                            const std::function<void(int)>& handedOver) {
    std::vector<platform::DiscFile> set;
    // Names go on the disc as the data folder spells them, so a restore gives back the same names; the
    // writer reads each from the data folder's descriptor.
    auto single = [&](const std::string& name) {
        const std::string found = data.Find(name);
        if (data.HasFile(found)) set.push_back({found, "/" + found});
    };
    single(CDDateStampFileName);
    for (int i = 1; i <= store::DataFileCount; ++i)
        single(store::DataFileNames()[static_cast<size_t>(i)]);
    single("DPSMessages.dat");
    auto step = [&](int value) {
        if (handedOver) handedOver(value);
    };
    step(1);
    int folderStep = 1;
    for (const std::string& folder : SetFolders()) {
        const std::string at = data.Find(folder);
        const bool deep = std::isdigit(static_cast<unsigned char>(folder[0])) != 0;
        std::vector<std::string> files;
        struct stat st {};
        if (data.Stat(at, st) == 0 && S_ISDIR(st.st_mode)) {
            try {
                files = FilesUnder(data.Sub(at), deep);
            } catch (const platform::FileError&) {
            }
        }
        for (const std::string& file : files)
            set.push_back({at + "/" + file, "/" + at + "/" + file});
        // The meter does not move for 2004 and 2005.
        if (folder != "2004Payroll" && folder != "2005Payroll") step(++folderStep);
    }
    return set;
}

Message CDSetupError() {
    return {
        "Error in setup",
        Paragraphs({"It has been impossible to initialise any CD drives on your system using this module of "
                    "the payroll program.",
                    "This means that you cannot produce data backup CDs - you will have to continue using "
                    "floppy discs for data backup."}),
        Icon::Error};
}

int DiscWriteMeter(std::uintmax_t written, std::uintmax_t total) {
    if (total == 0) return written == 0 ? 10 : CDMeterFull;
    const double share = static_cast<double>(std::min(written, total)) / static_cast<double>(total);
    return 10 + static_cast<int>(std::lround(90.0 * share));
}

fs::path DefaultCDImage(const fs::path& dataFolder, const std::string& today) {
    std::string date = today;
    std::replace(date.begin(), date.end(), '/', '-');
    return platform::NormalFolderPath(dataFolder).parent_path() / ("PayrollBackup-" + date + ".iso");
}

std::optional<CDBackupPlan> PrepareCDBackup(const Operation& op, const fs::path& image,
                                            CDBackupSteps* steps) {
    auto hourglass = [steps](bool on) {
        if (steps && steps->Hourglass) steps->Hourglass(on);
    };
    // A refusal gives the normal pointer back before it is shown.
    auto refuse = [&](const std::string& title, const std::string& text) {
        hourglass(false);
        TellAboutDisc(op, title, text, Icon::Information);
        return std::nullopt;
    };
    if (image.empty()) {
        TellAboutDisc(op, "No drive selected", "You have failed to select a drive for the payroll backup.",
                      Icon::Error);
        return std::nullopt;
    }
    TellAboutDisc(op, "Load the CD", "Place a new CD-R disc in the CD drive.", Icon::Information);
    hourglass(true);
    ShowMeter(op, 0);
    fs::path at;
    try {
        at = platform::AbsolutePath(image);
    } catch (const std::exception& e) {
        hourglass(false);
        if (steps) steps->Failed = true;
        TellAboutDisc(op, "Error in backup.", DiscCheckErrorParagraphs(e.what()), Icon::Error);
        return std::nullopt;
    }
    // The image stands for the disc: its folder is the drive (no folder there, or a folder under the
    // image's name, no disc), an image already there a recorded disc. The drive's folder is opened once,
    // looked at and judged through that descriptor, and the image is made and renamed in it.
    const auto noDisc = [&] {
        return refuse("No CD in drive",
                      Paragraphs({"There is no disc in the CD drive.",
                                  "Please insert a writable CD in the drive before continuing."}));
    };
    // The name typed is refused: the screen stays for another.
    const auto refused = [&](const platform::FileError& e) {
        hourglass(false);
        TellAboutDisc(op, "Error in backup.", DiscCheckErrorParagraphs(e.what()), Icon::Error);
        return std::nullopt;
    };
    const fs::path named = at.lexically_normal();
    const std::string imageName = named.filename().string();
    if (imageName.empty()) return noDisc();
    const std::shared_ptr<const platform::Folder> data(std::shared_ptr<void>(), &op.Data);
    std::shared_ptr<platform::Folder> drive;
    try {
        drive = std::make_shared<platform::Folder>(store::OpenFolderOfOutput(named));
    } catch (const platform::ChosenFolderError& e) {
        if (e.Why == platform::ChosenFolderFault::Missing || e.Why == platform::ChosenFolderFault::NotAFolder)
            return noDisc();
        return refused(e);
    }
    struct stat standing {};
    if (drive->Stat(imageName, standing) == 0 && S_ISDIR(standing.st_mode)) return noDisc();
    try {
        store::JudgeOutputIn(*data, *drive, imageName);
    } catch (const platform::FileError& e) {
        return refused(e);
    }
    // What an interrupted backup left goes first (an image never read back, under its temporary name, is
    // the next start's to remove, by the journal).
    RemoveDataFolderLeftovers(*data);
    if (drive->Stat(imageName, standing) == 0)
        return refuse(
            "CD in the drive is not empty",
            Paragraphs(
                {"The CD in the CD drive is not an empty CD - information has been recorded onto this CD.",
                 "The payroll program will only backup to an empty CD.",
                 "Please insert a writable CD in the drive before continuing."}));
    // What the set takes is judged before anything is written.
    if (const auto tooLarge = SetTooLarge(*data, CDBackupSet(*data))) {
        hourglass(false);
        if (steps) steps->Failed = true;
        TellAboutDisc(op, "Error in backup.",
                      Paragraphs({"The backup to the CD cannot be taken.", *tooLarge,
                                  "Nothing has been written, and the payroll data have not been changed."}),
                      Icon::Error);
        return std::nullopt;
    }
    // A file that cannot be read stops it before the date stamp says a backup was taken.
    try {
        ReadThroughSet(*data, CDBackupSet(*data));
    } catch (const platform::FileUnreadError& e) {
        hourglass(false);
        if (steps) steps->Failed = true;
        FinishCDBackup(op, CDWriteFailure{e.what(), false, false, true});
        return std::nullopt;
    } catch (const platform::FileError&) {
        // Anything else is judged where the set is written.
    }
    if (steps && steps->Preparing) steps->Preparing();
    const std::string stampName = data->Find(CDDateStampFileName);
    std::optional<std::string> stampBefore;
    try {
        struct stat st {};
        if (data->Stat(stampName, st) == 0) stampBefore = data->Read(stampName, 4096);
        data->WriteWhole(stampName, EncodeDateStamp({op.Version, op.Today}));
    } catch (const std::exception& e) {
        hourglass(false);
        if (steps) steps->Failed = true;
        TellAboutDisc(op, "Error in backup.", ErrorParagraphs(e.what()), Icon::Error);
        return std::nullopt;
    }
    CDBackupPlan plan{at,        CDBackupSet(*data, [&op](int value) { ShowMeter(op, value); }),
                      drive,     data,
                      stampName, stampBefore};
    ShowMeter(op, 10);
    return plan;
}

void PutBackCDDateStamp(const CDBackupPlan& plan) noexcept {
    try {
        if (plan.StampBefore)
            plan.Data->WriteWhole(plan.StampName, *plan.StampBefore);
        else
            plan.Data->Unlink(plan.StampName);
    } catch (const std::exception&) {
    }
}

namespace {

void WriteImage(platform::DiscWriter& writer, const CDBackupPlan& plan, const DiscWriteProgress& progress) {
    const std::shared_ptr<const platform::Folder>& data = plan.Data;
    std::uintmax_t total = 0;
    for (const platform::DiscFile& f : plan.Files) {
        struct stat st {};
        if (data->Stat(f.Source, st) == 0) total += static_cast<std::uintmax_t>(st.st_size);
    }
    // Judged again as it is about to be written: a file may have grown since the plan was made.
    if (const auto tooLarge = SetTooLarge(*data, plan.Files)) throw platform::DiscError(*tooLarge);
    // Each file read through here first, so one the payroll folder's disc will not give back is named,
    // not reported by the writer as a faulty CD.
    ReadThroughSet(*data, plan.Files);
    auto report = [&](std::uintmax_t written, int state) {
        if (progress) progress(written, total, state);
    };
    report(0, DiscWriting);
    // The image keeps a temporary name until it has been read back: an image under its own name has
    // always passed the check. Beside the image, in the drive's folder as opened and judged, under a name
    // no one can foresee, so nothing standing there is ever taken; named in the journal before it is made,
    // so a program stopped part-way leaves it to the next start.
    const std::shared_ptr<platform::Folder>& drive = plan.ImageFolder;
    const std::string imageName = plan.Image.filename().string();
    data->RemoveTree(CDCheckFolderName);
    std::optional<store::TemporaryFile> writingNamed;
    platform::Folder::Temporary image =
        drive->MakeTemporary(imageName, ImageWritingSuffix, [&](const std::string& name) {
            if (writingNamed) writingNamed->NotMade();
            writingNamed.emplace(*data, drive->Path() / name);
        });
    image.Close();
    try {
        // Recorded as made at once, so a program stopped while the image is written leaves it to the next
        // start, which removes only this very file.
        writingNamed->Made(image.Identity);
        // The writer reaches it from the drive folder's descriptor, never through the folder's name.
        // The meter climbs from 10 to 100 as the image grows towards the size of the files.
        writer.SetWriteProgress(
            [&](std::uintmax_t written) { report(std::min(written, total), DiscWriting); });
        writer.SetImageLimit(CDCapacity);
        struct Untold {
            platform::DiscWriter& Writer;
            ~Untold() { // the callback holds this call's own variables
                Writer.SetWriteProgress({});
                Writer.SetImageLimit(UINTMAX_MAX);
            }
        } untold{writer};
        writer.WriteImage(*data, plan.Files, CDVolumeName, *drive, image.Name);
        // The image the writer made, which is what is renamed in the end.
        struct stat st {};
        if (drive->Stat(image.Name, st) != 0 || !S_ISREG(st.st_mode))
            throw platform::DiscError("The CD writer made no disc image.");
        image.Identity = platform::IdentityOfStat(st);
        writingNamed->Made(image.Identity);
        // Reading the image back closes the backup, as finalising closes a disc.
        report(total, DiscFinalising);
        // Read back: a backup that cannot be restored is no backup.
        const std::vector<std::string> listed = writer.ListImage(*drive, image.Name);
        std::vector<std::string> missing;
        for (const platform::DiscFile& f : plan.Files)
            if (std::find(listed.begin(), listed.end(), f.OnDisc) == listed.end())
                missing.push_back(f.OnDisc);
        if (!missing.empty())
            throw platform::DiscError("The disc image does not hold " + missing.front() +
                                      (missing.size() > 1
                                           ? " and " + std::to_string(missing.size() - 1) + " more files"
                                           : std::string()) +
                                      ".");
        std::vector<std::string> onDisc;
        for (const platform::DiscFile& f : plan.Files)
            onDisc.push_back(f.OnDisc);
        {
            // What was read back, against the data folder's files, both reached from their descriptors.
            const platform::Folder readBack = data->MakeSub(CDCheckFolderName);
            writer.ExtractFromImage(*drive, image.Name, onDisc, readBack);
            for (const platform::DiscFile& f : plan.Files)
                if (readBack.Read(OffDisc(f.OnDisc), store::LargestDataSetFile) !=
                    data->Read(OffDisc(f.OnDisc), store::LargestDataSetFile))
                    throw platform::DiscError("The disc image does not hold " + f.OnDisc +
                                              " as it is in the payroll folder.");
        }
        data->RemoveTree(CDCheckFolderName);
        struct stat now {};
        if (drive->Stat(image.Name, now) != 0 || !S_ISREG(now.st_mode) ||
            platform::FileIdentity{static_cast<std::uint64_t>(now.st_dev),
                                   static_cast<std::uint64_t>(now.st_ino)} != image.Identity)
            throw platform::DiscError("The disc image " + image.Name + " is no longer the image written.");
        if (drive->Rename(image.Name, imageName) != 0)
            throw platform::FileError("The disc image " + plan.Image.string() +
                                      " could not be put in place: " + std::strerror(errno));
        drive->Sync();
        writingNamed->Done();
        report(total, DiscWritten);
    } catch (...) {
        data->RemoveTree(CDCheckFolderName);
        // A faulty image is never left to be burnt.
        drive->Discard(image);
        throw;
    }
}

} // namespace

void WriteCDBackup(platform::DiscWriter& writer, const CDBackupPlan& plan,
                   const DiscWriteProgress& progress) {
    try {
        WriteImage(writer, plan, progress);
    } catch (...) {
        PutBackCDDateStamp(plan);
        throw;
    }
}

std::optional<CDWriteFailure> TryWriteCDBackup(platform::DiscWriter& writer, const CDBackupPlan& plan,
                                               const DiscWriteProgress& progress) {
    try {
        WriteCDBackup(writer, plan, progress);
        return std::nullopt;
    } catch (const platform::DiscError& e) {
        return CDWriteFailure{e.what(), e.DiscFull, e.NotStarted};
    } catch (const platform::DiskFullError& e) {
        return CDWriteFailure{e.what(), true};
    } catch (const platform::FileUnreadError& e) {
        return CDWriteFailure{e.what(), false, false, true};
    } catch (const std::exception& e) {
        return CDWriteFailure{e.what()[0] ? e.what() : "The disc image could not be written.", false};
    }
}

Outcome FinishCDBackup(const Operation& op, const std::optional<CDWriteFailure>& failure) {
    if (failure && failure->DiscFull) {
        TellAboutDisc(
            op, "Error in backup.",
            Paragraphs({"The backup has failed because the disc the CD image is written to is full.",
                        "No disc image has been made, and the payroll data have not been changed.",
                        "Make room on that disc, or choose another place for the image, and try "
                        "again.",
                        failure->Error}),
            Icon::Error);
        return Outcome::Failed;
    }
    if (failure && failure->Unread) {
        TellAboutDisc(
            op, "Error in backup.",
            Paragraphs({"The backup has failed: a payroll data file could not be read from the disc "
                        "of the payroll folder.",
                        failure->Error,
                        "No disc image has been made, and the payroll data have not been changed. Put "
                        "right what stops the file being read (a failing disc, or no access to it), "
                        "or restore it from an earlier backup, and take the backup again."}),
            Icon::Error);
        return Outcome::Failed;
    }
    if (failure && failure->NotStarted) {
        TellAboutDisc(op, "Major Error", Paragraphs({"Disc Write could not be started.", failure->Error}),
                      Icon::Error);
        return Outcome::Failed;
    }
    if (failure) {
        TellAboutDisc(op, "Error in backup.", ErrorParagraphs(failure->Error), Icon::Error);
        return Outcome::Failed;
    }
    ShowMeter(op, CDMeterFull);
    TellAboutDisc(
        op, "Backup is complete",
        Paragraphs({"The backup to the CD has been successful.",
                    "Label the disc clearly and store carefully.  This disc contains all the details of "
                    "payroll calculations to date.  It will be only be used if you have a machine collapse, "
                    "when it can be re-read to bring the package back to its present state.",
                    "This CD cannot be re-used.  It can only be written to once.  A new CD-R disc should be "
                    "used for the payroll backup next month."}),
        Icon::Information);
    return Outcome::Done;
}

Outcome BackupToCD(const Operation& op, platform::DiscWriter& writer, const fs::path& image) {
    const auto plan = PrepareCDBackup(op, image);
    if (!plan) return Outcome::Failed;
    return FinishCDBackup(op, TryWriteCDBackup(writer, *plan));
}

Outcome RestoreFromCD(const Operation& op, platform::DiscWriter& writer, const fs::path& source,
                      CDRestoreSteps* steps) {
    // An error in reading the disc, as against a refusal of it.
    auto fail = [&](const std::string& detail) {
        if (steps) steps->Failed = true;
        TellRestoreError(op, detail);
        return Outcome::Failed;
    };
    if (source.empty()) {
        TellAboutDisc(op, "No drive selected", "You have failed to select a drive for the payroll backup.",
                      Icon::Error);
        return Outcome::Failed;
    }
    TellAboutDisc(op, "Load the CD", "Place a CD containing payroll data in the CD drive.",
                  Icon::Information);
    // A disc copied to a folder is opened once as the folder chosen; an image is a plain file, looked at
    // (a link not followed) and later read through the folder holding it, opened once.
    const platform::Folder* data = &op.Data;
    std::optional<platform::Folder> root;
    std::optional<platform::Folder> imageFolder;
    const fs::path named = platform::AbsolutePath(source).lexically_normal();
    const std::string imageName = named.filename().string();
    try {
        root.emplace(platform::Folder::OpenChosen(source));
    } catch (const platform::ChosenFolderError& e) {
        if (e.Why == platform::ChosenFolderFault::NotAFolder && !imageName.empty()) {
            try {
                imageFolder.emplace(platform::Folder::OpenChosen(named.parent_path()));
                struct stat st {};
                if (imageFolder->Stat(imageName, st) != 0 || !S_ISREG(st.st_mode)) imageFolder.reset();
            } catch (const platform::FileError&) {
                imageFolder.reset();
            }
        } else if (e.Why != platform::ChosenFolderFault::Missing &&
                   e.Why != platform::ChosenFolderFault::NotAFolder) {
            return fail(e.what());
        }
    }
    const bool folder = root.has_value();
    if (!folder && !imageFolder) {
        TellAboutDisc(op, "No CD in drive",
                      Paragraphs({"There is no disc in the CD drive.",
                                  "Please insert a CD in the drive before continuing."}),
                      Icon::Information);
        return Outcome::Failed;
    }

    // The disc's folder is held while it is read: every file is opened from it without following a link,
    // so nothing swapped in after the listing is read in its place.
    RemoveDataFolderLeftovers(*data);
    // The files on the disc that belong to the backup set; nothing else is read.
    std::vector<StageSource> files;
    // An image's files are read out into a folder of their own, gone however the restore ends.
    struct Extracted {
        const platform::Folder* Data = nullptr;
        void Remove() {
            if (Data) Data->RemoveTree(CDRestoreFolderName);
            Data = nullptr;
        }
        ~Extracted() { Remove(); }
    } extracted;
    std::optional<std::string> stampOnDisc;
    try {
        // An image is opened from its folder, chosen as the operator named it, and read from there.
        std::vector<std::string> odd;
        std::vector<std::string> onDisc =
            folder ? FilesUnder(*root, true, &odd) : writer.ListImage(*imageFolder, imageName);
        std::vector<std::string> chosen;
        for (const std::string& path : onDisc) {
            const auto name = CDBackupEntryName(path);
            if (!name) continue;
            if (platform::AsciiUpper(*name) == platform::AsciiUpper(CDDateStampFileName)) stampOnDisc = path;
            chosen.push_back(path);
            files.push_back({*name, {}});
        }
        if (!stampOnDisc) {
            TellAboutDisc(
                op, "Error in Restoring Payroll Data",
                Paragraphs({"There is an error when trying to restore from this CD.",
                            "There is no CD in the drive or the CD does not contain a backup of payroll data "
                            "(taken in the " +
                                std::string(store::TaxYearStartYear) + "-" + store::TaxYearEndYear +
                                " tax year.).",
                            "Correct the error and try again."}),
                Icon::Error);
            return Outcome::Failed;
        }
        // A link (or a pipe) where a file or folder of the backup set belongs is not read, and a restore
        // without it would not be the backup: the disc is refused with nothing replaced.
        for (const std::string& path : odd)
            if (CDBackupEntryName(path) || CDBackupEntryName(path + "/" + CDDateStampFileName))
                return fail("The disc's " + path + " is not a plain file.");
        if (!folder) {
            extracted.Data = data;
            data->RemoveTree(CDRestoreFolderName);
            root.emplace(data->MakeSub(CDRestoreFolderName));
            writer.ExtractFromImage(*imageFolder, imageName, chosen, *root);
        }
        for (size_t i = 0; i < files.size(); ++i)
            files[i].From = OffDisc(chosen[i]);
        stampOnDisc = OffDisc(*stampOnDisc);
    } catch (const std::exception& e) {
        return fail(e.what());
    }

    std::optional<BackupDateStamp> stamp;
    try {
        stamp = ParseDateStamp(root->Read(*stampOnDisc, 4096));
    } catch (const std::exception&) {
    }
    if (!stamp) return fail("The backup's date stamp cannot be read.");
    ShowMeter(op, 5);
    if (!ConfirmBackupStamp(op, *stamp)) return Outcome::Cancelled;
    ShowMeter(op, 10);
    Operation copying = op;
    copying.Meter = [&op](int value) { ShowMeter(op, 10 + (CDMeterFull - 10) * value / 160); };
    const Outcome outcome = PutBackStaged(
        copying, [&](const StageOptions& options) { return StageFiles(*data, *root, files, options); }, true,
        [](const std::string& why) { return RestoreError(why); });
    extracted.Remove();
    if (outcome != Outcome::Done) return outcome;
    MakeFilesWritable(op.Data);
    ShowMeter(op, CDMeterFull);
    TellAboutDisc(
        op, "Restoring of disc is complete",
        Paragraphs(
            {"The restoring of data has been completed successfully.",
             "The payroll program will now close down.  You can then restart from the icon in the usual "
             "way.",
             "Use your original password when you re-enter.  The payroll data will have returned to "
             "its state when the backup was taken."}),
        Icon::Information);
    return Outcome::Done;
}

} // namespace backup
