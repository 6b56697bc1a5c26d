#include "store/ShippedDataSet.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/BackgroundPictures.h"
#include "store/DataSet.h"
#include "store/DataSetLock.h"
#include "store/Layout.h"
#include "store/PasswordFile.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace store {

namespace {

template <class R> void AppendRecord(std::string& out, const R& record) {
    const Layout& layout = LayoutOf<R>();
    std::string bytes(static_cast<size_t>(layout.Length()), '\0');
    layout.Encode(&record, reinterpret_cast<unsigned char*>(bytes.data()));
    out += bytes;
}

} // namespace

namespace {

namespace fs = std::filesystem;

// The mark is first written under this name and renamed over the mark, so it is always whole.
constexpr const char* NewMarkName = "InstallUnderWay.new";
constexpr const char* MarkFirstLine = "installing";

struct BuiltEntry {
    std::string Name;
    platform::FileIdentity Identity;
};

struct InstallMarkText {
    bool Readable = false; // a plain file
    bool Moving = false;   // names what was built: the files are moved in
    platform::FileIdentity Folder;
    std::vector<BuiltEntry> Built;
};

std::optional<platform::FileIdentity> EntryIdentity(const platform::Folder& folder, const std::string& name) {
    struct stat st {};
    if (folder.Stat(name, st) != 0) return std::nullopt;
    return platform::IdentityOfStat(st);
}

std::vector<std::string> EntriesOf(const platform::Folder& folder) {
    try {
        return folder.ListAll();
    } catch (const platform::FileError& e) {
        throw StoreError(e.what());
    }
}

bool BuiltEntryName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::optional<InstallMarkText> ReadInstallMark(const platform::Folder& where) {
    struct stat st {};
    if (where.Stat(InstallMarkFileName, st) != 0) return std::nullopt;
    // A link or anything but a plain file of a mark's size standing there is not a mark of ours.
    InstallMarkText mark;
    std::string text;
    if (S_ISREG(st.st_mode)) {
        try {
            text = where.Read(InstallMarkFileName, (1 << 16) - 1);
            mark.Readable = true;
        } catch (const platform::FileError&) {
        }
    }
    // Moving: "installing", "folder DEV INO", "file NAME DEV INO" for each, "end"; anything else is
    // the first mark, written before anything was built.
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        all.push_back(line);
    }
    if (all.size() < 3 || all.front() != MarkFirstLine || all.back() != "end") return mark;
    InstallMarkText moving = mark;
    for (size_t i = 1; i + 1 < all.size(); ++i) {
        std::istringstream fields(all[i]);
        std::string kind, name;
        std::uint64_t device = 0, inode = 0;
        fields >> kind;
        if (kind == "file") fields >> name;
        if (!(fields >> device >> inode)) return mark;
        if (kind == "folder" && i == 1)
            moving.Folder = {device, inode};
        else if (kind == "file" && i > 1 && BuiltEntryName(name))
            moving.Built.push_back({name, {device, inode}});
        else
            return mark;
    }
    moving.Moving = true;
    return moving;
}

// The mark as it is written, before it is put in place: the handle's temporary of the mark, or the name
// an earlier version wrote it under.
bool MarkBeingWrittenName(const std::string& name) {
    return name == NewMarkName || TemporaryMadeFor(name) == std::optional<std::string>(InstallMarkFileName);
}

// The first mark as an install stopped while writing it leaves it under its temporary name: a plain
// file of one name holding the start of the first mark (or nothing yet).
bool FirstMarkBeingWritten(const platform::Folder& where, const std::string& name) {
    const std::string first = std::string(MarkFirstLine) + "\r\n";
    struct stat st {};
    if (where.Stat(name, st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != ::geteuid() ||
        static_cast<std::uint64_t>(st.st_size) > first.size())
        return false;
    std::string text;
    try {
        text = where.Read(name, first.size());
    } catch (const platform::FileError&) {
        return false;
    }
    return first.compare(0, text.size(), text) == 0;
}

// A background picture of the practice's own standing where the install would put its own: kept, the
// install writing only the pictures missing. A plain file of this user's, never a link.
bool KeptPicture(const std::string& name, const struct stat& st) {
    return IsCloudsPictureName(name) && S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid();
}

// What an interrupted install of its own leaves: the lock, the mark (and the mark being rewritten),
// the working folder, and the files the mark names, each the very file built; before the mark stood,
// only the first mark being written.
std::string StrangerBesideMark(const platform::Folder& where, const std::optional<InstallMarkText>& mark) {
    for (const std::string& name : EntriesOf(where)) {
        struct stat st {};
        if (where.Stat(name, st) != 0) continue;
        if (name == DataSetLockFileName && S_ISREG(st.st_mode)) continue;
        if (!mark && MarkBeingWrittenName(name) && FirstMarkBeingWritten(where, name)) continue;
        if (KeptPicture(name, st)) continue;
        if (!mark) return name;
        if (name == InstallMarkFileName && mark->Readable) continue;
        if (MarkBeingWrittenName(name) && S_ISREG(st.st_mode)) continue;
        if (name == InstallFolderName && S_ISDIR(st.st_mode)) continue;
        const bool built = std::any_of(mark->Built.begin(), mark->Built.end(), [&](const BuiltEntry& b) {
            return b.Name == name && b.Identity == platform::IdentityOfStat(st);
        });
        if (!built) return name;
    }
    return {};
}

InstallMarkFound FindInstallMarkIn(const platform::Folder& where) {
    const auto mark = ReadInstallMark(where);
    if (!mark) return {};
    if (!mark->Readable) return {InstallMarkFound::Foreign, InstallMarkFileName};
    std::string stranger = StrangerBesideMark(where, mark);
    if (stranger.empty()) return {InstallMarkFound::Interrupted, {}};
    return {InstallMarkFound::Foreign, std::move(stranger)};
}

std::string NotEmptyMessage(const fs::path& folder, const std::string& stranger, bool marked) {
    return "The folder " + folder.string() + " holds " + stranger +
           (marked ? ", which the install that left the file " + std::string(InstallMarkFileName) +
                         " there did not write, so it is no install to complete"
                   : "") +
           ". payroll-install sets up a new data set only in an empty folder (or completes one it began "
           "there), so nothing was written. Choose an empty folder, or move what it holds elsewhere.";
}

} // namespace

InstallMarkFound FindInstallMark(const platform::Folder& folder) {
    try {
        return FindInstallMarkIn(folder);
    } catch (const StoreError&) {
        return {InstallMarkFound::Foreign, "."};
    }
}

bool HoldsDataSet(const platform::Folder& folder) {
    if (FindInstallMark(folder).Mark == InstallMarkFound::Interrupted) return false;
    for (const char* name : {"Pract07.dat", "Employee.p07", "Tax.p07", "pass.dat"})
        if (folder.HasFile(folder.Find(name))) return true;
    return false;
}

namespace {

std::string HoldsDataSetMessage(const platform::Folder& folder, const fs::path& named) {
    return "The folder " + named.string() + " already holds a payroll data set" +
           (FindInstallMark(folder).Mark == InstallMarkFound::Foreign
                ? " beside the file " + std::string(InstallMarkFileName) +
                      ", which no install that stopped left there, so it is not overwritten"
                : std::string()) +
           "; nothing was written.";
}

void CheckInstallFolderIn(const platform::Folder& open, const fs::path& folder) {
    std::string stranger;
    InstallMarkFound found;
    try {
        found = FindInstallMarkIn(open);
        if (found.Mark == InstallMarkFound::None) stranger = StrangerBesideMark(open, std::nullopt);
    } catch (const StoreError& e) {
        throw StoreError("The folder " + folder.string() + " cannot be used for the data set. " + e.what() +
                         " Nothing was written.");
    }
    if (found.Mark == InstallMarkFound::Foreign)
        throw StoreError(NotEmptyMessage(folder, found.Stranger, true));
    if (!stranger.empty()) throw StoreError(NotEmptyMessage(folder, stranger, false));
}

} // namespace

platform::Folder OpenInstallFolder(const fs::path& named) {
    const fs::path folder = platform::NormalFolderPath(named);
    std::optional<platform::Folder> open;
    // Judged before anything is made: the lock file would be left in a folder the install never set up.
    try {
        open.emplace(platform::Folder::OpenOwn(folder));
    } catch (const platform::FileError& e) {
        if (!platform::NothingStandsAt(folder))
            throw StoreError(std::string(e.what()) +
                             " It cannot be used for the data set. Nothing was written.");
    }
    if (!open) {
        // Made from the folder above it, itself made from the one above it where missing: never through
        // a link at a name on the way that was not the person's.
        std::optional<platform::Folder> above;
        try {
            above.emplace(platform::Folder::MakeChosen(folder.parent_path()));
        } catch (const platform::FileError& e) {
            throw StoreError(std::string(e.what()) + ". Nothing has been set up.");
        }
        const std::string name = folder.filename().string();
        if (above->MakeFolder(name) != 0 && errno != EEXIST)
            throw StoreError("The folder " + named.string() + " could not be made: " + std::strerror(errno) +
                             ". Nothing has been set up.");
        try {
            open.emplace(above->Sub(name));
        } catch (const platform::FileError& e) {
            throw StoreError(std::string(e.what()) + " Nothing has been set up.");
        }
    }
    if (HoldsDataSet(*open)) throw StoreError(HoldsDataSetMessage(*open, named));
    CheckInstallFolderIn(*open, named);
    return std::move(*open);
}

namespace {

// `home` is where the files will live: the practice's default bank-file and dump folders name it.
void WriteShippedFiles(const platform::Folder& working, const std::filesystem::path& home,
                       const std::string& initialPassword) {
    const DataSet data(working);

    WriteTaxParameters(data, DefaultTaxParameters(true));
    WritePracticeSettings(data, DefaultPracticeSettings(home));
    WritePasswordFile(data, MakePasswordFile(initialPassword, initialPassword));
    data.WriteCurrentTaxPeriod(0);

    // Record files with no employee hold no records; reading past the end gives free slots.
    for (const char* name : {"Employee.p07", "Monthly.p07", "Totals.p07", "Payreim.dat"})
        working.WriteWhole(name, "", platform::Folder::Checks::Once);

    std::string tempadj;
    const TempAdjustmentRecord blankAdjustment = BlankAdjustment();
    for (int n = 1; n <= 1441; ++n)
        AppendRecord(tempadj, blankAdjustment);
    working.WriteWhole("Tempadj.p07", tempadj, platform::Folder::Checks::Once);

    std::string payacc;
    AccountsLinkHeader header;
    AppendRecord(payacc, header); // link state 0: no link
    AppendRecord(payacc, header);
    header.Value1 = 1; // one PAYE entry
    AppendRecord(payacc, header);
    for (int n = 4; n <= 127; ++n)
        AppendRecord(payacc, BlankAccountsLink());
    working.WriteWhole("PayAcc.dat", payacc, platform::Folder::Checks::Once);

    std::string payref;
    for (int n = 1; n <= 1452; ++n)
        AppendRecord(payref, ChequeNumberRecord{});
    working.WriteWhole("Payref.dat", payref, platform::Folder::Checks::Once);

    std::string sched;
    for (int n = 1; n <= 8400; ++n)
        AppendRecord(sched, BlankScheduleBreak());
    working.WriteWhole("Sched07.dat", sched, platform::Folder::Checks::Once);

    working.WriteWhole(CloudsPictureName, CloudsBitmap(false), platform::Folder::Checks::Once);
    working.WriteWhole(GreyCloudsPictureName, CloudsBitmap(true), platform::Folder::Checks::Once);

    data.WriteEOYData(EOYDataRecord{});
    working.WriteWhole("EOYNumberofSubmissions.p07", "0\r\n", platform::Folder::Checks::Once);

    const fs::path letter(LetterTemplateEntryName);
    if (working.MakeFolder(letter.parent_path().string()) != 0)
        throw platform::FileError(std::string("The folder let could not be made: ") + std::strerror(errno));
    working.Sub(letter.parent_path().string())
        .WriteWhole(letter.filename().string(), LetterTemplateText, platform::Folder::Checks::Once);
}

} // namespace

namespace {

// Writes the mark whole: under a temporary name first, then renamed over it.
void WriteInstallMark(const platform::Folder& where, const std::string& text) {
    where.WriteWhole(InstallMarkFileName, text, platform::Folder::Checks::Once);
}

// Makes the working folder and checks that what stands at its name is the folder made: a real folder
// of this user's, private and empty, so nothing put in its place is written into.
platform::Folder MakeWorkingFolder(const platform::Folder& where, platform::FileIdentity& made) {
    const fs::path working = where.Path() / InstallFolderName;
    if (where.MakeFolder(InstallFolderName) != 0)
        throw platform::FileError("The working folder " + working.string() +
                                  " could not be made: " + std::strerror(errno) + ".");
    std::optional<platform::Folder> open;
    try {
        open.emplace(where.Sub(InstallFolderName));
    } catch (const platform::FileError&) {
    }
    struct stat st {};
    bool ours = open && open->StatSelf(st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
                (st.st_mode & 077) == 0;
    if (ours) {
        try {
            ours = EntriesOf(*open).empty();
        } catch (const StoreError&) {
            ours = false;
        }
    }
    if (!ours)
        throw StoreError(
            "The working folder " + working.string() +
            " is not the folder payroll-install made (something was put in its place), so nothing "
            "is written into it. Nothing has been set up.");
    made = platform::IdentityOfStat(st);
    return std::move(*open);
}

// Builds the files in the working folder, each written relative to it, and marks them for moving in.
void BuildInstall(const platform::Folder& where, const std::string& initialPassword) {
    const fs::path working = where.Path() / InstallFolderName;
    platform::FileIdentity folderIdentity;
    std::string mark = std::string(MarkFirstLine) + "\r\n";
    {
        const platform::Folder built = MakeWorkingFolder(where, folderIdentity);
        WriteShippedFiles(built, where.Path(), initialPassword);
        mark += "folder " + std::to_string(folderIdentity.Device) + " " +
                std::to_string(folderIdentity.Inode) + "\r\n";
        for (const std::string& name : EntriesOf(built)) {
            struct stat st {};
            if (built.Stat(name, st) != 0 || (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) ||
                !BuiltEntryName(name))
                throw StoreError("The working folder " + working.string() + " holds " + name +
                                 ", which payroll-install did not write. Nothing has been set up.");
            mark +=
                "file " + name + " " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + "\r\n";
        }
    }
    WriteInstallMark(where, mark + "end\r\n");
}

// Moves in each file the mark names that is the very file built, never over anything standing at its
// name; then the working folder and the mark go.
void MoveInstallIn(const platform::Folder& where, const InstallMarkText& mark) {
    const fs::path working = where.Path() / InstallFolderName;
    std::optional<platform::Folder> built;
    struct stat st {};
    if (where.Stat(InstallFolderName, st) == 0) {
        try {
            built.emplace(where.Sub(InstallFolderName));
        } catch (const platform::FileError& e) {
            throw StoreError("The working folder " + working.string() + " cannot be opened: " + e.what() +
                             " Nothing has been changed.");
        }
        if (built->Identity() != mark.Folder)
            throw StoreError(
                "The working folder " + working.string() +
                " is not the folder payroll-install made, so nothing is moved out of it. Nothing "
                "has been changed.");
    } else if (errno != ENOENT) {
        throw StoreError("The working folder " + working.string() +
                         " cannot be opened: " + std::strerror(errno) + ". Nothing has been changed.");
    }
    for (const BuiltEntry& entry : mark.Built) {
        if (IsCloudsPictureName(entry.Name)) {
            // A picture standing under the name in any case is the practice's own (or ours, moved in).
            const std::string found = where.Find(entry.Name);
            struct stat there {};
            if (where.Stat(found, there) == 0 &&
                (platform::IdentityOfStat(there) == entry.Identity || KeptPicture(found, there)))
                continue;
        }
        if (const auto there = EntryIdentity(where, entry.Name)) {
            if (*there == entry.Identity) continue; // moved before the install was stopped
            throw StoreError("The folder " + where.Path().string() + " holds " + entry.Name +
                             ", which payroll-install did not write, so it is not overwritten. Nothing "
                             "more has been changed.");
        }
        const auto waiting = built ? EntryIdentity(*built, entry.Name) : std::nullopt;
        if (!waiting || !(*waiting == entry.Identity))
            throw StoreError("The file " + entry.Name + " payroll-install built is missing from " +
                             working.string() +
                             ", so the data set cannot be completed. Nothing more has "
                             "been changed.");
        if (built->MoveNew(entry.Name, where, entry.Name) != 0)
            platform::FailFile(where.Path() / entry.Name, "moved into place", errno);
    }
    where.Sync();
    if (built) {
        built.reset();
        if (!where.RemoveTree(InstallFolderName))
            throw platform::FileError("The working folder " + working.string() + " could not be removed.");
    }
    // The mark's own temporaries, left where an install was stopped while writing it.
    for (const std::string& name : EntriesOf(where)) {
        if (!MarkBeingWrittenName(name) || where.Stat(name, st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (where.Unlink(name) != 0 && errno != ENOENT)
            platform::FailFile(where.Path() / name, "removed", errno);
    }
    if (where.Unlink(InstallMarkFileName) != 0 && errno != ENOENT)
        platform::FailFile(where.Path() / InstallMarkFileName, "removed", errno);
    where.Sync();
}

} // namespace

void CreateShippedDataSet(const platform::Folder& where, const std::string& initialPassword) {
    const fs::path& folder = where.Path();
    CheckInstallFolderIn(where, folder);
    auto mark = ReadInstallMark(where);
    if (!mark) {
        WriteInstallMark(where, std::string(MarkFirstLine) + "\r\n");
        mark = ReadInstallMark(where);
    }
    if (!mark || !mark->Moving) {
        // What an install stopped while building left is built again from the start.
        where.BeforeWriting(InstallFolderName);
        if (!where.RemoveTree(InstallFolderName))
            throw platform::FileError("The working folder " + (folder / InstallFolderName).string() +
                                      " could not be emptied.");
        BuildInstall(where, initialPassword);
        mark = ReadInstallMark(where);
        if (!mark || !mark->Moving) throw StoreError("The install's mark could not be read back.");
    }
    MoveInstallIn(where, *mark);
}

} // namespace store
