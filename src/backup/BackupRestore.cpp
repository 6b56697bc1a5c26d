/*
 * Runs the backups to floppy or site, the restores from them, the emergency restores from payrun
 * archives and the copies for the helpline. The public functions put the first question, then hand
 * over to RunBackup or RunRestore, which open the target through OpenTarget and work from that
 * opened folder. Restores come together in PutBackStaged: stage, ask, swap. A backup is built and
 * checked in the data folder, copied under temporary names, checked again and only then put in
 * place, with the date stamp last. Failures are told to the operator where they are met, and the
 * caller gets an Outcome.
 */
#include "backup/BackupRestore.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/stat.h>

#include "backup/BackupLeftovers.h"
#include "backup/BackupMessages.h"
#include "backup/DataSetRestore.h"
#include "common/Validation.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/ZipArchive.h"
#include "store/BackupFileList.h"
#include "store/FixedText.h"
#include "store/OutputFile.h"
#include "store/Records.h"
#include "store/Tables.h"
#include "store/TemporaryFiles.h"

namespace backup {

namespace {

using common::Paragraphs;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

// The hook is optional, as the meter's is, so an operation can run without a screen behind it.
void ShowHourglass(const Operation& op, bool on) {
    if (op.Hourglass) op.Hourglass(on);
}

// The hourglass goes off before each message and question and is not put back here. A caller with
// more work to do must turn it on again, as PutBackStaged does before the swap.
void Tell(const Operation& op, const Message& m) {
    ShowHourglass(op, false);
    op.Prompter.Tell(m.Title, m.Text, m.Icon);
}

Answer Ask(const Operation& op, const std::string& title, const std::string& text, Icon icon, Buttons buttons,
           Answer defaultButton) {
    ShowHourglass(op, false);
    return op.Prompter.Ask(title, text, icon, buttons, defaultButton);
}

// The accepting answer is also the default button. A question that should default to refusal has
// to call Ask itself, as the one about another practice's data does.
bool Confirmed(const Operation& op, const std::string& title, const std::string& text, Icon icon,
               Buttons buttons) {
    const Answer yes = buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    return Ask(op, title, text, icon, buttons, yes) == yes;
}

void Meter(const Operation& op, int value) {
    if (op.Meter) op.Meter(value);
}

// The month number indexes the table directly, without subtracting one: month 3 reads element 3.
// Callers must keep it within 1 to 12.
std::string MonthName(int month) {
    return store::Trim(store::MonthNames()[static_cast<size_t>(month)]);
}

// Puts the archive `archive` of `folder` back: staging, checks, the password question, the swap. Done or
// Failed/Cancelled.
Outcome PutBack(const Operation& op, const platform::Folder& folder, const std::string& archive, bool keepEndOfYear,
                const std::function<Message(const std::string&)>& unreadable) {
    const platform::Folder& data = op.Data;
    // The lambda holds its arguments by reference, which is sound because PutBackStaged calls the
    // stager before it returns and does not keep it.
    return PutBackStaged(
        op, [&](const StageOptions& options) { return StageArchive(data, folder, archive, options); },
        keepEndOfYear, unreadable);
}

// With no ConfirmAccess hook the answer is yes. The hourglass goes off first because the hook may
// wait for the operator.
bool AccessConfirmed(const Operation& op) {
    ShowHourglass(op, false);
    return !op.ConfirmAccess || op.ConfirmAccess();
}

} // namespace

// The order matters: the swap comes after every question, so that a refusal has only the staged
// files to discard. Each return between a successful staging and the swap must call DiscardStaged.
// The stager is passed in, so archives from different sources share the same questions and the
// same swap.
Outcome PutBackStaged(const Operation& op, const Stager& stage, bool keepEndOfYear,
                      const std::function<Message(const std::string&)>& unreadable) {
    ShowHourglass(op, true);
    StageOptions options;
    options.KeepNewerEndOfYear = keepEndOfYear;
    options.Progress = [&](size_t done, size_t total) {
        // Staging fills the meter from 30 to 150: with 5 of 10 done it shows 30 + 120 x 0.5 = 90.
        // A total of zero leaves the meter alone, which also avoids the division, and the cap
        // holds if `done` runs past the total.
        if (total) Meter(op, std::min(150, static_cast<int>(30 + 120.0 * static_cast<double>(done) / total)));
    };
    auto staged = stage(options);
    // The variant holds either a refusal or a staged restore, so on this path there is nothing to
    // discard.
    if (auto* refusal = std::get_if<RestoreRefusal>(&staged)) {
        Tell(op, RefusalMessage(*refusal, unreadable));
        return Outcome::Failed;
    }
    // An empty practice name on either side skips the next question, since there is nothing to
    // compare. That question defaults to No, and any answer other than Yes cancels.
    const StagedRestore& ready = std::get<StagedRestore>(staged);
    // Another practice's backup is still the operator's choice, but never taken by mistake.
    if (!ready.BackupPracticeName.empty() && !ready.CurrentPracticeName.empty() &&
        ready.BackupPracticeName != ready.CurrentPracticeName &&
        Ask(op, "Another practice's data",
            Paragraphs({"This backup holds the payroll data of \"" + ready.BackupPracticeName +
                            "\", not of \"" + ready.CurrentPracticeName + "\" whose data is in use now.",
                        "If you continue, the payroll data of \"" + ready.CurrentPracticeName +
                            "\" will be replaced by that of \"" + ready.BackupPracticeName + "\".",
                        "Do you want to continue?"}),
            Icon::Warning, Buttons::YesNo, Answer::No) != Answer::Yes) {
        DiscardStaged(ready);
        return Outcome::Cancelled;
    }
    // This comes after the practice question, so a backup from another practice with other
    // passwords asks twice, and either refusal cancels the restore.
    if (ready.PasswordsDiffer &&
        !Confirmed(
            op, "Different passwords",
            Paragraphs({"The passwords kept in this backup are not the passwords in use now.",
                        "After the restore you must log in with the passwords that were in use when the "
                        "backup was taken.",
                        "Do you want to continue?"}),
            Icon::Warning, Buttons::YesNo)) {
        DiscardStaged(ready);
        return Outcome::Cancelled;
    }
    ShowHourglass(op, true); // again after a question
    // An empty result means the swap went through. With `Stands` set the operator sees the fault
    // and the outcome is still Done, so RunRestore goes on to its message of completion.
    if (auto failure = SwapInStaged(ready)) {
        Tell(op, SwapFailedMessage(*failure));
        // Restored all the same: the program goes on as after any restore.
        return failure->Stands ? Outcome::Done : Outcome::Failed;
    }
    return Outcome::Done;
}

namespace {

// A name in an open target folder, matched without regard to case as the program's own names are.
std::string NameIn(const platform::Folder& folder, const std::string& name) {
    const std::string wanted = platform::AsciiLower(name);
    for (const std::string& entry : folder.List())
        if (platform::AsciiLower(entry) == wanted) return entry;
    // An absent name comes back as it was asked for, so a caller can look it up and find nothing,
    // or create it under the usual spelling.
    return name;
}

// Removes a file as far as it can: a missing name, a folder or a failed unlink is passed over
// without a word. Sync is asked for only after a real removal, and its failure is swallowed,
// because a stale file at the target is no reason to fail a backup that is already in place.
void RemoveQuietly(const platform::Folder& folder, const std::string& name) {
    struct stat st {};
    if (folder.Stat(name, st) != 0 || S_ISDIR(st.st_mode)) return;
    if (folder.Unlink(name) == 0) {
        try {
            folder.Sync();
        } catch (const std::exception&) {
        }
    }
}

// The names this program writes at a target: the payrun copies.
std::vector<std::string> OwnArchivesAt(const platform::Folder& folder) {
    // Matches month71.zip to month712.zip without regard to case, but returns each name as the
    // folder spells it, because the caller unlinks by that spelling: "MONTH73.ZIP" matches for
    // month 3 and is returned in capitals. Other files at the target are left out of the list and
    // so are never removed through it.
    std::vector<std::string> out;
    for (const std::string& entry : folder.List()) {
        const std::string name = platform::AsciiLower(entry);
        bool ours = false;
        for (int m = 1; m <= 12; ++m)
            ours = ours || name == "month7" + std::to_string(m) + ".zip";
        if (ours) out.push_back(entry);
    }
    return out;
}

// Every entry of the written archive reads back (checksums included) as the file it was made from.
void VerifyArchive(const platform::Folder& folder, const std::string& archive, const platform::Folder& data,
                   const std::vector<std::string>& files) {
    // The count is compared first, so an archive that lacks a file fails before any contents are
    // read. RunBackup calls this twice with the same file list: on the archive in the data folder,
    // then on its copy at the target.
    const auto names = platform::ZipArchive::EntryNames(folder, archive);
    if (names.size() != files.size())
        throw platform::FileError("The archive " + archive + " does not hold every file.");
    for (const std::string& name : names) {
        // The comparison is with the data file as it is now, not as it was when archived. A file
        // changed in between therefore fails the backup, rather than leaving a set whose files
        // come from different moments.
        if (platform::ZipArchive::ReadEntry(folder, archive, name, store::LargestDataSetFile) !=
            data.Read(data.Find(name), store::LargestDataSetFile))
            throw platform::FileError("The archive " + archive + " does not hold " + name +
                                      " as it is in the payroll folder.");
    }
}

// An output's temporary read back from its folder as what was written to it.
void VerifyCopy(const platform::Folder& folder, const store::OutputFile& copy, const std::string& written) {
    // The length written is the limit for the read, so a longer file raises FileTooLargeError and
    // counts as different. Other read errors are not caught here and reach the caller with their
    // own reason.
    bool same = false;
    try {
        same = folder.Read(copy.TemporaryName(), written.size()) == written;
    } catch (const platform::FileTooLargeError&) {
    }
    if (!same)
        throw platform::FileError("The copy " + copy.TemporaryName() + " does not read back as written.");
}

} // namespace

// Writes two lines, version then date, each ended by a carriage return and line feed, which is the
// order ParseDateStamp reads them in. The version is trimmed; the date goes out as it was given.
std::string EncodeDateStamp(const BackupDateStamp& stamp) {
    return store::Trim(stamp.Version) + "\r\n" + stamp.Date + "\r\n";
}

// A failed read and a stamp of fewer than two lines give the same empty result, so the caller
// needs one test for "no usable stamp". The limit of 4096 bytes keeps a large file under the
// stamp's name from being loaded whole.
std::optional<BackupDateStamp> ReadDateStamp(const platform::Folder& folder, const std::string& name) {
    try {
        return ParseDateStamp(folder.Read(name, 4096));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<BackupDateStamp> ParseDateStamp(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Takes the first two lines and ignores the rest. Both line endings are accepted, and the last
    // line needs none: "2007.1\r\nX" gives "2007.1" and "X". Text holding only "2007.1\r\n" gives
    // one line, because the start then equals the size, and so no stamp. An empty line counts as a
    // line.
    while (start < text.size() && lines.size() < 2) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    if (lines.size() < 2) return std::nullopt;
    return BackupDateStamp{lines[0], lines[1]};
}

fs::path FloppyDriveFolder(const fs::path& dataFolder) {
    // A variable that is set but empty is treated as unset, so an empty path never becomes the
    // drive.
    if (const char* drive = std::getenv("PAYROLL_FLOPPY_DRIVE"); drive && *drive) return drive;
    return platform::NormalFolderPath(dataFolder).parent_path() / "floppy";
}

BackupTarget FloppyTarget(const fs::path& dataFolder) {
    return {Medium::Floppy, FloppyDriveFolder(dataFolder), "A:"};
}

// Gives the site a closing separator so that a folder name can be appended to it: "G:" becomes
// "G:\", "/mnt/usb" becomes "/mnt/usb/", and "G:\" stays as it is. A blank site stays empty;
// CheckBackupSites is what refuses it.
std::string SiteTargetText(const std::string& site) {
    const std::string s = store::Trim(site);
    if (s.empty() || s.back() == '\\' || s.back() == '/') return s;
    // A drive letter takes the backslash; a folder path the platform's separator.
    const bool drive = s.size() >= 2 && s[1] == ':';
    return s + (drive ? "\\" : "/");
}

namespace {
// Looks at the first two characters as they stand, so the text must be trimmed beforehand; both
// callers do that.
bool IsFloppySite(const std::string& site) {
    return site.size() >= 2 && (site[0] == 'A' || site[0] == 'a') && site[1] == ':';
}
} // namespace

// Keeps two forms of one place: the path that is opened and the text that is shown. "A:\pay"
// becomes "A:\pay\", the part after the colon becomes "/pay/", and the folder is pay under the
// floppy's folder, with SiteFolderName below it. A site that is not an absolute path is taken from
// the data folder.
BackupTarget SiteTarget(const std::string& site, const fs::path& dataFolder) {
    const std::string t = SiteTargetText(site);
    fs::path folder;
    if (IsFloppySite(t)) {
        std::string rest = t.substr(2);
        for (char& c : rest)
            if (c == '\\') c = '/';
        // relative_path drops the leading slash. Without it the / operator would take the right
        // side as an absolute path and throw the floppy's folder away.
        folder = FloppyDriveFolder(dataFolder) / fs::path(rest).relative_path();
    } else {
        folder = fs::path(t).is_absolute() ? fs::path(t) : dataFolder / t;
    }
    // The messages name the folder the set really goes in.
    return {Medium::Site, folder / SiteFolderName, t + SiteFolderName};
}

// Looks in the set's own folder below the site first and in the site itself second; a date stamp
// is what marks a backup in either. The folder goes back still open, so that the restore reads the
// one that was found, even if its name leads elsewhere by then.
OpenedTarget SiteRestoreTarget(const platform::Folder& data, const std::string& site) {
    const BackupTarget own = SiteTarget(site, data.Path());
    // A backup set copied straight into the site (by hand, or from another machine) is found there too.
    const BackupTarget plain{Medium::Site, own.Folder.parent_path(), SiteTargetText(site)};
    auto stamped = [](const platform::Folder& folder) {
        struct stat st {};
        return folder.Stat(folder.Find(DateStampFileName), st) == 0;
    };
    try {
        platform::Folder at = OpenTarget(data, plain, false);
        // This inner try covers the set's own folder alone: if it is missing or refused, the site
        // itself is still looked at. One handler around both would give up on the site too early.
        try {
            platform::Folder set = at.Sub(SiteFolderName);
            // The data folder, or one within it, is passed over even if it holds a stamp, so the
            // payroll is not restored from its own files.
            if (!store::ReachesDataFolder(data, set) && stamped(set)) return {own, std::move(set)};
        } catch (const platform::FileError&) {
        }
        if (stamped(at)) return {plain, std::move(at)};
    } catch (const platform::FileError&) {
    }
    // Nothing found: the restore opens the site's own folder and says why it cannot be read.
    return {own, std::nullopt};
}

// `make` is true for a backup, which may create the set's folder below the site, and false for
// restores and the helpline copy, which must not leave an empty folder behind. The site or floppy
// folder itself is not created here.
platform::Folder OpenTarget(const platform::Folder& data, const BackupTarget& target, bool make) {
    // A site's own folder is opened from the site's descriptor, never through a link.
    const bool own = target.Kind == Medium::Site && target.Folder.filename() == SiteFolderName;
    platform::Folder site = store::OpenOutputFolder(data, own ? target.Folder.parent_path() : target.Folder);
    if (!own) return site;
    platform::Folder folder = make ? site.MakeSub(SiteFolderName) : site.Sub(SiteFolderName);
    // OpenOutputFolder was given only the site, so the folder below it needs this check of its own
    // before anything is written to it or read from it.
    if (store::ReachesDataFolder(data, folder))
        throw platform::FileError("The folder " + folder.Path().string() +
                                  " is the payroll data folder or lies in it. Choose another folder.");
    return folder;
}

// Each rule runs over all three sites before the next rule starts, so the first failure reported
// is not always the first faulty site: for "G", "" and "H:" the blank at index 1 is told before
// the single letter at index 0. The result carries that zero-based index for the caller; an empty
// result means all three sites passed.
std::optional<SiteCheckFailure> CheckBackupSites(const std::array<std::string, 3>& sites,
                                                 const std::string& programFolder) {
    for (int i = 0; i < 3; ++i)
        if (store::Trim(sites[static_cast<size_t>(i)]).empty())
            return SiteCheckFailure{{"Blank field is not acceptable.",
                                     Paragraphs({"You have a blank field as the site for the backup.",
                                                 "The program will not accept a blank field."}),
                                     Icon::Error},
                                    i};
    // Counts characters after trimming: "G" is refused and "G:" goes through. Blanks have already
    // returned above, so a length of one is the only short case left.
    for (int i = 0; i < 3; ++i)
        if (store::Trim(sites[static_cast<size_t>(i)]).size() == 1)
            return SiteCheckFailure{
                {"Single letter not allowed.",
                 Paragraphs({"You cannot enter a single letter as the site for the backup.",
                             "If you want to enter the letter of a disc drive as the site of the backup then "
                             "you must "
                             "enter the letter and a COLON.  For example G:"}),
                 Icon::Error},
                i};
    // One disc is one file system: the folder a site writes to (or its nearest existing parent) against
    // the payroll's folder. The floppy stand-in is removable and always allowed.
    for (int i = 0; i < 3; ++i) {
        const std::string site = store::Trim(sites[static_cast<size_t>(i)]);
        if (IsFloppySite(site)) continue;
        // SiteTarget adds the set's own folder, which may not exist yet; parent_path takes it off
        // again, so the site the operator typed is what is compared and named in the message.
        const fs::path folder = SiteTarget(site, programFolder).Folder.parent_path();
        if (!platform::OnSameFileSystem(folder, programFolder)) continue;
        return SiteCheckFailure{
            {"Not current hard disc.",
             Paragraphs(
                 {"You have entered a site for backup which is on the same hard disc as the payroll "
                  "package. (" +
                      folder.lexically_normal().string() + " is on the same disc as " + programFolder + ")",
                  "You cannot use a site on the same hard disc as this would not protect from a hard "
                  "disc "
                  "collapse.  If the hard disc became faulty you would loose the payroll package and the "
                  "backup and would not be able to rescue your payroll system.",
                  "Choose sites which are not on the same hard disc as the payroll software."}),
             Icon::Error},
            i};
    }
    return std::nullopt;
}

// The number follows the prefix directly: "Month7" and 3 give Payzip/Month73.zip, and
// "PayrollMonth7" and 12 give Payzip/PayrollMonth712.zip. The first family is copied out by the
// backups and for the helpline; the second is what the emergency restores read.
std::string PayrunArchive(const platform::Folder& data, const std::string& prefix, int month) {
    return data.Find("Payzip/" + prefix + std::to_string(month) + ".zip");
}

Outcome BackupToFloppy(const Operation& op) {
    if (!Confirmed(
            op, "Payroll Data Backup",
            Paragraphs({"Place a backup disc in the floppy drive.",
                        "The disc must be an empty floppy disc, or a disc which has previously been used for "
                        "backup of the payroll data.",
                        "It is recommended that you use at least 3 backup discs.  Rotate the discs to ensure "
                        "that you always have a backup taken of the latest month, a backup last month and a "
                        "backup two months ago.  This ensures that you have a backup disc to fall back on if "
                        "the current backup turns out to be faulty.",
                        "Start a new tax year with three new floppy discs.", "Click on OK when ready"}),
            Icon::Information, Buttons::OkCancel))
        return Outcome::Cancelled;
    return RunBackup(op, FloppyTarget(op.Data.Path()));
}

Outcome BackupToSite(const Operation& op, const std::string& site) {
    // Worked out before the question because the message names the folder the backup will go to.
    // Nothing is opened or created until the operator agrees.
    const BackupTarget target = SiteTarget(site, op.Data.Path());
    if (!Confirmed(
            op, "Ready for backup",
            "The backup will be placed in " + target.Shown +
                ".  Remember to vary the site from month to month so that you do not have only one backup "
                "copy.  If you are backing up onto another hard disc you should take an occasional backup "
                "copy onto removable discs (e.g floppies or Zip discs.",
            Icon::Information, Buttons::OkCancel))
        return Outcome::Cancelled;
    return RunBackup(op, target);
}

// Returns Cancelled only from the question about an existing backup; every later exit is Done, or
// Failed with its message already shown. Failures are worded by stage: the target's folder, the
// trial file, the data folder, then the copying, where the text depends on whether the previous
// archive has been replaced.
Outcome RunBackup(const Operation& op, const BackupTarget& target) {
    const bool floppy = target.Kind == Medium::Floppy;
    const platform::Folder* data = &op.Data;
    // The site (or floppy) folder is opened once, judged, and everything there is reached from that
    // descriptor from here on, whatever is answered meanwhile and whatever becomes of its name.
    std::optional<platform::Folder> opened;
    ShowHourglass(op, true); // a site's own folder may be made here
    try {
        try {
            // A missing folder, or something else under its name, leaves `opened` empty and is
            // told below as no disc. Other faults are thrown on, so that the operator reads their
            // own reason.
            opened.emplace(OpenTarget(*data, target, true));
        } catch (const platform::ChosenFolderError& e) {
            // No folder where the site (or the floppy) should be is no disc, told below.
            if (e.Why != platform::ChosenFolderFault::Missing &&
                e.Why != platform::ChosenFolderFault::NotAFolder)
                throw;
        }
    } catch (const platform::FileError& e) {
        Tell(op,
             {"Error in Backup",
              Paragraphs({e.what(), "Nothing has been written, and the payroll data have not been changed."}),
              Icon::Error});
        return Outcome::Failed;
    }
    // `opened` is tested first because there may be no folder to look in. The stamp alone marks an
    // existing backup, whatever the case of its name; other files at the target raise no question.
    if (opened && opened->HasFile(NameIn(*opened, DateStampFileName)) &&
        !Confirmed(op, "Warning",
                   floppy ? Paragraphs({"The backup site or floppy already has payroll data on it.",
                                        "Are you happy to place a new backup on this backup floppy?"})
                          : Paragraphs({"The backup site already has payroll data on it.",
                                        "Are you happy to place a new backup on this backup site?"}),
                   Icon::Information, Buttons::OkCancel))
        return Outcome::Cancelled;
    Meter(op, 10);
    ShowHourglass(op, true);

    // The disc (or site) must be there and take a file before anything is made.
    {
        bool usable = opened.has_value();
        if (usable) {
            // A file made there as every file of the backup is made (a temporary of the program's own,
            // named first), and removed at once.
            try {
                // The probe is never put in place, so it goes when this block ends. Making it
                // shows that the target takes files before time is spent on the archive.
                const store::OutputFile probe(*data, *opened, "Payroll.zip.probe");
            } catch (const std::exception& e) {
                // A full disc is there and formatted: it is said to be full.
                if (dynamic_cast<const platform::DiskFullError*>(&e)) {
                    Tell(op, BackupFailure(e, AtTheTarget::Kept));
                    return Outcome::Failed;
                }
                usable = false;
            }
        }
        if (!usable) {
            Tell(op, NoDiscMessage(target.Kind));
            return Outcome::Failed;
        }
    }
    // `opened` holds a folder from here on, since an empty one has returned above as unusable.
    const platform::Folder& at = *opened;
    Meter(op, 20);

    auto failed = [&](const std::exception& e, AtTheTarget where) {
        Tell(op, BackupFailure(e, where));
        return Outcome::Failed;
    };

    // The newest payrun archive of the main data files.
    std::string monthArchive;
    std::uintmax_t monthSize = 0;
    int month = 0;
    // Newest means the highest month number, not the latest file time: with archives for months 2
    // and 5 the loop stops at 5. `month` staying 0 means there is none, and every later step tests
    // it for that.
    for (int m = 12; m >= 1 && month == 0; --m) {
        struct stat st {};
        if (const std::string p = PayrunArchive(*data, "Month7", m); data->Stat(p, st) == 0) {
            monthArchive = p;
            // The size serves only the capacity check below. Something that is not a regular file
            // counts as 0 here and is left for the read to deal with.
            monthSize = S_ISREG(st.st_mode) ? static_cast<std::uintmax_t>(st.st_size) : 0;
            month = m;
        }
    }
    Meter(op, 30);

    // The archive of the data set, first in the data folder (made whole or not at all).
    RemoveDataFolderLeftovers(*data);
    const std::string ownArchive = DataSetArchiveName;
    std::vector<std::string> files;
    std::uintmax_t archiveSize = 0;
    // Everything in this block works in the data folder and leaves the target alone, which is what
    // allows DataFolderFailure to say that nothing has been written there.
    try {
        const store::DataSet set(*data);
        // One file list serves the making of the archive and both checks, so the copy at the
        // target is held to the same set of files as the archive made here.
        files = store::SplitBackupFileList(store::BuildBackupFileList(set, "Full"));
        Meter(op, 40);
        // The meter follows the archiver: 60 + 0.9 x its percentage.
        platform::ZipArchive::Options making;
        making.Progress = [&op](int percent) { Meter(op, ArchiveMeter(percent)); };
        platform::ZipArchive::Create(*data, ownArchive, *data, files, store::LargestDataSetFile, making);
        VerifyArchive(*data, ownArchive, *data, files);
        struct stat st {};
        if (data->Stat(ownArchive, st) == 0) archiveSize = static_cast<std::uintmax_t>(st.st_size);
    } catch (const std::exception& e) {
        Tell(op, DataFolderFailure(e));
        return Outcome::Failed;
    }
    Meter(op, ArchiveMeter(100));

    // The two sizes are added because both files go onto the same disc, and a total equal to the
    // capacity is refused too. This stands before the copying so that an oversized set leaves the
    // previous backup as it was.
    if (floppy && archiveSize + (month ? monthSize : 0) >= FloppyCapacity) {
        Tell(op,
             {"More than one backup disc.",
              Paragraphs({"The data files are larger than can be compressed onto one floppy disc.",
                          "You will have to use a different method of backup.",
                          "The best method is to backup onto a CD.  Click on \"OK\" and select the option to "
                          "backup onto a CDE."}),
              Icon::Information});
        return Outcome::Failed;
    }

    // Everything is written under temporary names and read back before the previous backup is replaced:
    // named before they are made, under names no one can foresee, so a program stopped part-way leaves
    // them to the next start, and nothing of the user's at the site is ever taken for one.
    const std::string monthName = "Month7" + std::to_string(month) + ".zip";
    // Turns true directly after the archive takes its final name. An exception before that point
    // reports the old backup as kept; one after it reports the new backup as incomplete.
    bool replaced = false; // the previous backup's archive
    try {
        // Declared outside the `if` because the month's copy is written and checked now but put in
        // place only after the main archive. Should the archive fail, the previous month's copy is
        // still there.
        std::optional<store::OutputFile> monthOut;
        if (month) {
            const std::string bytes = data->Read(monthArchive, store::LargestDataSetFile);
            monthOut.emplace(*data, at, monthName);
            monthOut->Write(bytes);
            VerifyCopy(at, *monthOut, bytes);
        }
        const std::string bytes = data->Read(ownArchive, store::LargestDataSetFile);
        store::OutputFile archiveOut(*data, at, DataSetArchiveName);
        archiveOut.Write(bytes);
        VerifyCopy(at, archiveOut, bytes);
        // VerifyCopy has shown that the bytes match; this opens the temporary as an archive at the
        // target and compares every entry with the data files while the previous backup still
        // stands.
        VerifyArchive(at, archiveOut.TemporaryName(), *data, files);
        // The turning point of the backup: from here the previous archive is gone. Whatever can be
        // checked beforehand must stay above this line.
        archiveOut.PutInPlace();
        replaced = true;
        // Clears payrun copies of earlier backups so that the set holds one month at most. With
        // month 5, Month74.zip goes, while Month75.zip is spared for PutInPlace to replace. With
        // no month they all go, as none belongs to the new archive.
        for (const std::string& old : OwnArchivesAt(at))
            if (!month || platform::AsciiLower(old) != platform::AsciiLower(monthName))
                RemoveQuietly(at, old);
        if (monthOut) monthOut->PutInPlace();
        // These stamp names are cleared before the new stamp is written, so the removal cannot
        // take the new one away. Names that are absent are passed over.
        for (const char* stamp : {"90dates.p04", "90dates.p05", "90dates.p06"})
            RemoveQuietly(at, NameIn(at, stamp));
        // The stamp last: a backup without its stamp is not offered for a restore.
        store::OutputFile stamp(*data, at, DateStampFileName);
        stamp.Write(EncodeDateStamp({op.Version, op.Today}));
        stamp.PutInPlace();
    } catch (const std::exception& e) {
        return failed(e, replaced ? AtTheTarget::Replaced : AtTheTarget::Kept);
    }
    Meter(op, 160);
    Tell(
        op,
        floppy
            ? Message{"Backup is complete",
                      Paragraphs({"The backup has been successful.",
                                  "Label the disc clearly and store carefully.  This disc contains all the "
                                  "details of payroll calculations to date.  It will be only be used if you "
                                  "have a machine collapse, when it can be re-read to bring the package back "
                                  "to its present state.",
                                  "USE MORE THAN ONE BACKUP DISC!",
                                  "Use 3 backup discs, rotate them over three months.",
                                  "This ensures that if one floppy turns out to be faulty there is always "
                                  "another disc to fall back on if you need to restore your data."}),
                      Icon::Information}
            : Message{
                  "Backup is complete",
                  Paragraphs({"The backup has been successful.",
                              "This backup file/disc contains all the details of payroll calculations to "
                              "date.  It will be only be used if you have a machine collapse, when it can "
                              "be re-read to bring the package back to its present state.",
                              "USE MORE THAN ONE BACKUP SITE!",
                              "Use 3 backup sites, rotate them over three months.  Try to produce one of "
                              "the backups on a removable medium, rather than all 3 on hard discs.",
                              "A removable backup is a useful fallback if the practice network collapses "
                              "and access to other hard discs is not possible."}),
                  Icon::Information});
    return Outcome::Done;
}

namespace {
// The folders of the letters and photographs stand in the data folder before a restore, as the
// screens that read them expect; one that cannot be made is left to the restore, which reports what it
// cannot write.
void MakeLetterAndPhotographFolders(const platform::Folder& data) {
    for (const char* name : {"let", "photographs"}) {
        const std::string found = data.Find(name);
        struct stat st {};
        // Whatever already stands under the name is left alone, even if it is not a folder.
        if (data.Stat(found, st) == 0) continue;
        try {
            data.MakeSub(found);
        } catch (const std::exception&) {
        }
    }
}
} // namespace

Outcome RestoreFromFloppy(const Operation& op) {
    // Done ahead of the question, so the folders are made even when the operator then cancels.
    MakeLetterAndPhotographFolders(op.Data);
    if (!Confirmed(op, "Restoring a previous Payroll Backup Disc.",
                   Paragraphs({"To restore a payroll backup disc, place the disc in the floppy drive.",
                               "Click on the OK button when ready"}),
                   Icon::Information, Buttons::OkCancel))
        return Outcome::Cancelled;
    return RunRestore(op, FloppyTarget(op.Data.Path()));
}

Outcome RestoreFromSite(const Operation& op, const std::string& site) {
    MakeLetterAndPhotographFolders(op.Data);
    // Searched before the question because the set may lie in the site or in the folder below it,
    // and the message must name the one that will be read. If nothing was found, the folder inside
    // is empty and RunRestore opens the target itself and reports why it cannot.
    OpenedTarget found = SiteRestoreTarget(op.Data, site);
    if (!Confirmed(op, "Restoring a previous Payroll Backup. ",
                   Paragraphs({"The backup will be restored from " + found.Target.Shown + ".",
                               "Click on the OK button when ready"}),
                   Icon::Information, Buttons::OkCancel))
        return Outcome::Cancelled;
    return RunRestore(op, found.Target, std::move(found.Folder));
}

// Puts up to three gates before a restore: the warning for version 2007.1, the date of the backup,
// then the operator's access. The first refusal ends it, and RunRestore returns Cancelled with
// nothing staged. The version must match in full after trimming, so "2007.10" brings no warning.
bool ConfirmBackupStamp(const Operation& op, const BackupDateStamp& stamp) {
    if (store::Trim(stamp.Version) == "2007.1" &&
        !Confirmed(
            op, "Old backup disc",
            Paragraphs(
                {"WARNING!", "This backup disc was taken before the May 2007 upgrade.",
                 "If you restore this backup you will return the tax settings to the settings before "
                 "the budget changes in May 2007.  This would allow you to repeat calculations before "
                 "May but you MUST reset the tax bandwidths before carrying out payroll calculations in "
                 "May and subsequent months.",
                 "You can reset the tax bandwidths to their post-budget levels using the 12th "
                 "Setup/Options screen.",
                 "This disc was produced on " + stamp.Date, "The version number was " + stamp.Version,
                 "The version number of your present software is " + op.Version +
                     " (see top line of screen).",
                 "Do you want to continue?"}),
            Icon::Information, Buttons::YesNo))
        return false;
    if (!Confirmed(op, "Check if Correct Backup",
                   Paragraphs({"This backup was taken on :-", std::string(10, ' ') + stamp.Date,
                               "Is this the correct backup?"}),
                   Icon::Question, Buttons::YesNo))
        return false;
    return AccessConfirmed(op);
}

namespace {

// Whether anything (a link as a link) stands at `path`, looked at from the folder above it.
bool StandsAt(const fs::path& path) {
    // A path such as "/" has no folder above it to look from, so it counts as standing. If the
    // folder above cannot be opened, the answer is no, and RunRestore then shows the message about
    // a missing disc.
    const fs::path named = platform::NormalFolderPath(path);
    if (!named.has_relative_path()) return true;
    try {
        const platform::Folder above = platform::Folder::OpenChosen(named.parent_path());
        struct stat st {};
        return above.Stat(named.filename().string(), st) == 0;
    } catch (const platform::FileError&) {
        return false;
    }
}

} // namespace

// Reads the stamp and gets the operator's consent before the archive is touched. An `opened`
// folder given by the caller is used as it is; only without one is the target opened by name.
Outcome RunRestore(const Operation& op, const BackupTarget& target, std::optional<platform::Folder> opened) {
    Meter(op, 10);
    ShowHourglass(op, true);
    // The backup set's folder is opened once (a site's own folder from the site's descriptor, a link
    // there refused), or taken as it was opened when it was found, and read from that descriptor only.
    std::optional<platform::Folder> at = std::move(opened);
    try {
        if (!at) at.emplace(OpenTarget(op.Data, target, false));
    } catch (const platform::FileError& e) {
        // Separates two failures: with nothing under the name the operator is told about the disc
        // or site, while something that is there but cannot be opened is reported with its own
        // reason.
        if (!StandsAt(target.Folder)) {
            Tell(op, StampUnreadableMessage(target.Kind));
        } else {
            Tell(op,
                 {"Error", Paragraphs({e.what(), "The payroll data have not been changed."}), Icon::Error});
        }
        return Outcome::Failed;
    }
    // Looked up without regard to case, since a set copied by hand or by another machine may have
    // its names in capitals.
    const std::optional<BackupDateStamp> stamp = ReadDateStamp(*at, NameIn(*at, DateStampFileName));
    if (!stamp) {
        Tell(op, StampUnreadableMessage(target.Kind));
        return Outcome::Failed;
    }
    Meter(op, 20);
    if (!ConfirmBackupStamp(op, *stamp)) return Outcome::Cancelled;
    Meter(op, 30);
    const Medium kind = target.Kind;
    // Passes true to keep newer end-of-year answers, where the payrun restores pass false. The
    // lambda holds the medium by value to word a damaged archive for a floppy or for a site.
    const Outcome outcome =
        PutBack(op, *at, NameIn(*at, DataSetArchiveName), true,
                [kind](const std::string& why) { return NotDecompressedMessage(kind, why); });
    // A failure has already been told and a cancellation needs no message, so both go straight
    // back to the caller.
    if (outcome != Outcome::Done) return outcome;
    Meter(op, 160);
    Tell(op,
         {"Restoring of disc is complete",
          Paragraphs(
              {"The restoring of data has been completed successfully.",
               "The payroll program will now close down.  You can then restart from the icon in the usual "
               "way.",
               "Use your original password when you re-enter.  The payroll data will have returned to its "
               "state when the backup floppy was taken."}),
          Icon::Information});
    return Outcome::Done;
}

namespace {

Message ExtractionFailedMessage(int month, const std::string& why) {
    return {"Error",
            Paragraphs(
                {"An error has occurred when trying to de-compress the payroll data files (for tax month " +
                     std::to_string(month) + ".",
                 "You could try restoring the previous months data. ", why}),
            Icon::Error};
}

// The steps shared by the two emergency restores: access first, then the same staging and swap as
// the other restores, with the data folder as the source. The callers show the message of success,
// because each words it differently.
Outcome RestorePayrunArchive(const Operation& op, int month) {
    if (!AccessConfirmed(op)) return Outcome::Cancelled;
    ShowHourglass(op, true);
    // The payrun archives hold no submission files; their end-of-year answers replace the data set's.
    // The archive is read through the data folder's descriptor.
    const platform::Folder& data = op.Data;
    const std::string archive = PayrunArchive(data, "PayrollMonth7", month);
    const Outcome outcome = PutBack(op, data, archive, false, [month](const std::string& why) {
        return ExtractionFailedMessage(month, why);
    });
    // Runs for every outcome, as a restore that succeeds may end without a message to turn the
    // hourglass off.
    ShowHourglass(op, false);
    return outcome;
}

} // namespace

// Takes the list of ticked months and insists on exactly one. The archive is looked for before the
// question, so the operator is not asked to confirm a restore that has nothing to read.
Outcome EmergencyRestoreMonth(const Operation& op, const std::vector<int>& chosenMonths) {
    if (chosenMonths.empty()) {
        Tell(op, {"Error", "You have failed to choose a month to restore emergency data.", Icon::Error});
        return Outcome::Failed;
    }
    if (chosenMonths.size() > 1) {
        Tell(op, {"Error", "You can only select one month when restoring emergency data.", Icon::Warning});
        return Outcome::Failed;
    }
    // Must lie within 1 to 12, because MonthName uses it as an index.
    const int m = chosenMonths.front();
    const platform::Folder& data = op.Data;
    struct stat st {};
    if (data.Stat(PayrunArchive(data, "PayrollMonth7", m), st) != 0) {
        Tell(op, {"Error",
                  "There is no emergency payroll backup file for this month.  This means there was not a "
                  "payroll run "
                  "in that month",
                  Icon::Warning});
        return Outcome::Failed;
    }
    if (!Confirmed(
            op, "Warning",
            Paragraphs({"You have opted to restore payroll data from the emergency backup file from " +
                            MonthName(m) +
                            ".  This will return your payroll system to the state it was in when the last "
                            "payroll calculation was made for that month.",
                        "Are you happy to restore the data?"}),
            Icon::Question, Buttons::YesNo))
        return Outcome::Cancelled;
    const Outcome outcome = RestorePayrunArchive(op, m);
    if (outcome == Outcome::Done)
        Tell(op, {"Success",
                  "The emergency data files have been restored successfully.  The payroll data should be "
                  "returned to "
                  "its state in the selected month.",
                  Icon::Information});
    return outcome;
}

Outcome EmergencyRestoreLatest(const Operation& op) {
    if (!Confirmed(
            op, "Warning",
            Paragraphs({"The program will search for the latest versions of the payroll data and restore the "
                        "backup files.",
                        "Are you happy to restore the data?"}),
            Icon::Question, Buttons::YesNo))
        return Outcome::Cancelled;
    const platform::Folder& data = op.Data;
    // Goes by month number from 12 down. With archives for months 3 and 7 it restores 7 and
    // returns whatever came of it, so a damaged archive is not followed by a quiet return to older
    // data.
    for (int m = 12; m >= 1; --m) {
        struct stat st {};
        if (data.Stat(PayrunArchive(data, "PayrollMonth7", m), st) != 0) continue;
        // Only the latest archive is tried.
        const Outcome outcome = RestorePayrunArchive(op, m);
        if (outcome == Outcome::Done)
            Tell(op, {"Success",
                      "You have successfully restored the payroll data to the program.  The data was "
                      "extracted from "
                      "the backup of " +
                          MonthName(m) + " payrun.",
                      Icon::Information});
        return outcome;
    }
    // Reached only when none of the twelve months has an archive, as the loop returns after the
    // first one it finds.
    Tell(op, {"No payroll backup",
              "This emergency restore facility was unable to find an emergency backup file of your payroll "
              "data.  You "
              "will have to find some other method of re-establishing your payroll data.",
              Icon::Information});
    return Outcome::Failed;
}

// Copies every Month7 archive there is, not just the newest. Files already put in place stay on
// the floppy when a later one fails, and the messages for a failure count on that.
Outcome CopyArchivesForHelpline(const Operation& op) {
    if (!Confirmed(op, "Insert floppy",
                   "Place a floppy disc in the floppy drive and click on \"OK\" when ready.",
                   Icon::Information, Buttons::OkCancel))
        return Outcome::Cancelled;
    ShowHourglass(op, true);
    const fs::path drive = FloppyDriveFolder(op.Data.Path());
    int copied = 0;
    try {
        const platform::Folder& data = op.Data;
        std::optional<platform::Folder> at;
        // Works from month 12 down, so a floppy that fills up part-way already holds the later
        // months.
        for (int m = 12; m >= 1; --m) {
            const std::string archive = PayrunArchive(data, "Month7", m);
            struct stat st {};
            // Skipping comes before the drive is opened, so without archives the floppy is not
            // touched and the operator reads that there are no files, not that the disc is at
            // fault.
            if (data.Stat(archive, st) != 0) continue;
            // The drive opened once and judged; each copy written under a name of the program's own,
            // named before it is made, and read back before it takes the archive's name.
            if (!at) at.emplace(OpenTarget(data, FloppyTarget(op.Data.Path()), false));
            // Read whole before the output is made, so a source that cannot be read leaves no file
            // started on the floppy for that month.
            const std::string bytes = data.Read(archive, store::LargestDataSetFile);
            // The copy takes the payrun archive's name, as the routine backup's copy does; one of the
            // month already on the disc is replaced whatever the case of its name.
            store::OutputFile out(data, *at, NameIn(*at, "Month7" + std::to_string(m) + ".zip"));
            out.Write(bytes);
            VerifyCopy(*at, out, bytes);
            out.PutInPlace();
            ++copied;
        }
    } catch (const platform::FileUnreadError& e) {
        // The payroll folder's disc, not the floppy, is at fault: said so, naming the file.
        Tell(op, {"Possible error",
                  Paragraphs({"A backup file in the payroll folder could not be read, so it has not been "
                              "copied to the floppy.",
                              e.what(),
                              "The files copied before it are on the floppy. Put right what stops the file "
                              "being read (a failing disc, or no access to it) and try again."}),
                  Icon::Error});
        return Outcome::Failed;
    } catch (const std::exception&) {
        Tell(op,
             {"Possible error",
              "An error has occurred which suggests that it has not been possible to get all the emergency "
              "backup "
              "files onto a floppy.  Try again with a fresh blank floppy.  If the error persists there is "
              "probably "
              "enough data on the floppy to produce a rescur system - send the floppy disc to Caldmoor GP "
              "Software.",
              Icon::Information});
        return Outcome::Failed;
    }
    // Finding no archives still returns Done: the operation ran to its end, and only the message
    // differs.
    if (copied > 0)
        Tell(op,
             {"Remove the disc.",
              "You have copied the important backup files to the floppy disc.  Send the disc to Caldmoor GP "
              "Software for the data to be analysed and organised into a correct backup system.",
              Icon::Information});
    else
        Tell(op,
             {"No files",
              "There were no emergency backup files to put on a floppy disc.  Talk to the Helpline again.",
              Icon::Error});
    return Outcome::Done;
}

} // namespace backup
