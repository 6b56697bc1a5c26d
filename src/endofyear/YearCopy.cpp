#include "endofyear/YearCopy.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/TemporaryNames.h"
#include "store/BackgroundPictures.h"
#include "store/HexText.h"
#include "store/StagedChange.h"
#include "store/Tables.h"
#include "store/TemporaryFiles.h"

namespace endofyear {

namespace {

// One file to copy: where it is read from (a name in the data folder, or the program's own file), its
// path in the copy, and whether its failure fails the copy.
struct Item {
    fs::path Source;        // the program's own file, outside the data folder
    std::string SourcePath; // relative to the data folder, as spelled on disc
    std::string CopyPath;
    bool Required = false;
    std::string Contents; // set for a file written from memory (the settings file)
    bool FromMemory = false;
    bool Executable = false;
};

class Sha256 {
  public:
    Sha256() : ctx_(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
        EVP_DigestInit_ex(ctx_.get(), EVP_sha256(), nullptr);
    }
    void Add(const char* data, size_t n) { EVP_DigestUpdate(ctx_.get(), data, n); }
    std::string Hex() {
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(ctx_.get(), out, &length);
        return platform::AsciiLower(store::HexText(out, length));
    }

  private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx_;
};

std::string ShaOf(const std::string& bytes) {
    Sha256 sha;
    sha.Add(bytes.data(), bytes.size());
    return sha.Hex();
}

// The SHA-256 of the file `name` of `folder`, read to its end; each block handed to `also` too.
std::string ShaOfFile(const platform::Folder& folder, const std::string& name, std::uintmax_t* size,
                      const platform::ReadPiece& also = {}) {
    Sha256 sha;
    std::uintmax_t total = 0;
    folder.ReadInPieces(name, LargestCopiedFile, [&](const char* bytes, size_t n) {
        sha.Add(bytes, n);
        if (also) also(bytes, n);
        total += n;
    });
    if (size) *size = total;
    return sha.Hex();
}

// The regular files of a sub-folder of the data folder (none when it is missing), in name order, as
// paths relative to the data folder.
std::vector<std::string> FilesIn(const platform::Folder& data, const std::string& dir) {
    std::vector<std::string> out;
    if (dir.empty()) return out;
    for (const std::string& name : data.List(dir))
        if (data.HasFile(dir + "/" + name)) out.push_back(dir + "/" + name);
    std::sort(out.begin(), out.end());
    return out;
}

std::string LastName(const std::string& relative) {
    const auto slash = relative.rfind('/');
    return slash == std::string::npos ? relative : relative.substr(slash + 1);
}

// The folder of one of the program's own files, as installed (links on the way are the installer's).
platform::Folder ProgramFolderOf(const fs::path& file) {
    return platform::Folder::OpenChosen(file.has_parent_path() ? file.parent_path() : fs::path("."));
}

bool ProgramFileThere(const fs::path& file) {
    try {
        return !file.empty() && ProgramFolderOf(file).HasFile(file.filename().string());
    } catch (const platform::FileError&) {
        return false;
    }
}

// The program's own help pages (shipped with it), in name order.
std::vector<fs::path> ProgramFilesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    if (dir.empty()) return out;
    try {
        const platform::Folder help = platform::Folder::OpenChosen(dir);
        for (const std::string& name : help.List())
            if (help.HasFile(name)) out.push_back(dir / name);
    } catch (const platform::FileError&) {
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Item> CopySet(const platform::Folder& data, const store::PracticeSettings& practice,
                          const ProgramFiles& program, std::vector<std::string>& notCopied) {
    std::vector<Item> items;
    auto dataFile = [&](const std::string& name, const std::string& copyName, bool required) {
        const std::string source = data.Find(name);
        if (!data.HasFile(source)) {
            if (required) notCopied.push_back(name + ": not found");
            return;
        }
        items.push_back({{}, source, copyName, false});
    };
    // The data files, each when it exists; a failure to copy one fails the copy.
    for (int i = 1; i <= store::DataFileCount; ++i) {
        const std::string& name = store::DataFileNames()[static_cast<size_t>(i)];
        const std::string source = data.Find(name);
        if (!data.HasFile(source)) continue;
        Item item{{}, source, LastName(source), true};
        if (platform::AsciiLower(name) == "pract07.dat") {
            // Settings standing in for a file that could not be read would put defaults in the copy.
            if (auto why = store::PracticeSettingsUnsaveable(practice)) throw platform::FileError(*why);
            // The old year's program shows its own clouds picture.
            store::PracticeSettings old = practice;
            old.BackgroundOption = 1;
            old.BackgroundValue.clear();
            item.Contents = store::EncodePracticeSettings(old);
            item.FromMemory = true;
        }
        items.push_back(item);
    }
    {
        const std::string xml = data.Find("EOY2008.xml");
        if (data.HasFile(xml)) items.push_back({{}, xml, "EOY2008.xml", true});
    }
    // The background pictures: copied when there, never missed when not (the old year's menu then says
    // its picture is missing). The old year shows "NewBmp.bmp" as its clouds where the data set holds
    // one, else the clouds installed. A missing column catalogue is noted, not a failure.
    dataFile(data.HasFile(data.Find("NewBmp.bmp")) ? "NewBmp.bmp" : store::CloudsPictureName,
             store::CloudsPictureName, false);
    for (const char* name : {"giro.bmp", store::GreyCloudsPictureName})
        dataFile(name, name, false);
    dataFile("userdef.dat", "userdef.dat", true);
    if (ProgramFileThere(program.Program)) {
        Item item{program.Program, "", "payroll", false};
        item.Executable = true;
        items.push_back(item);
    } else {
        notCopied.push_back("the payroll program: not found");
    }
    // The help is the program's, not the practice's: copied when there, never missed when not.
    // Only the help's pages and collection: what builds it stays behind.
    for (const auto& page : ProgramFilesIn(program.HelpFolder)) {
        const std::string kind = platform::AsciiLower(page.extension().string());
        if (kind == ".html" || kind == ".css" || kind == ".png" || kind == ".qch" || kind == ".qhc")
            items.push_back({page, "", "help/" + page.filename().string(), false});
    }
    char name[64];
    for (int m = 1; m <= 12; ++m) {
        std::snprintf(name, sizeof name, "payzip/payrollMonth7%d.zip", m);
        const std::string archive = data.Find(name);
        if (data.HasFile(archive)) items.push_back({{}, archive, "Payzip/" + LastName(archive), false});
    }
    // Every letter the letters folder holds, whatever its number, and every photograph.
    bool templateFound = false;
    for (const auto& letter : FilesIn(data, data.Find("let"))) {
        templateFound = templateFound || platform::AsciiLower(LastName(letter)) == "donotdelete.doc";
        items.push_back({{}, letter, "Let/" + LastName(letter), false});
    }
    if (!templateFound) notCopied.push_back("Let/DoNotDelete.doc (the letter template): not found");
    for (const auto& photo : FilesIn(data, data.Find("photographs")))
        items.push_back({{}, photo, "photographs/" + LastName(photo), false});
    return items;
}

// Copies an item into `name` of the copy through a temporary made there, its SHA-256 and size taken as
// it is copied. The program's copy is made runnable by its owner alone before it is put in place.
std::string CopyItem(const platform::Folder& data, const Item& item, const platform::Folder& to,
                     const std::string& name, std::uintmax_t& size) {
    const fs::path shown = to.Path() / name;
    to.BeforeWriting(name);
    platform::Folder::Temporary made = to.MakeTemporary(name);
    try {
        auto copied = [&](const char* bytes, size_t n) {
            if (const int err = platform::WriteAllTo(made.Fd, std::string(bytes, n)))
                platform::FailFile(shown, "written", err);
        };
        // The program's own file is reached from its folder as installed; the data set's from its handle.
        const std::string sha =
            item.SourcePath.empty()
                ? ShaOfFile(ProgramFolderOf(item.Source), item.Source.filename().string(), &size, copied)
                : ShaOfFile(data, item.SourcePath, &size, copied);
        // Made 0600 whatever the umask; the program's copy is runnable by its owner alone.
        if (item.Executable) {
            to.BeforeWriting(name);
            if (to.ChangeMode(made.Name, 0700, &made.Identity) != 0)
                platform::FailFile(shown, "made runnable", errno);
        }
        to.PutInPlace(made, name);
        return sha;
    } catch (...) {
        to.Discard(made);
        throw;
    }
}

std::string ManifestText(const YearCopy& copy) {
    std::string text = "year copy " + std::string(store::TaxYearStartYear) + "\n";
    for (const auto& f : copy.Files)
        text += "file\t" + std::to_string(f.Size) + "\t" + f.CopySha + "\t" + f.CopyPath + "\t" +
                f.SourcePath + "\t" + f.SourceSha + "\n";
    return text + "end\n";
}

std::optional<std::vector<CopiedFile>> ParseManifest(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != "year copy " + std::string(store::TaxYearStartYear))
        return std::nullopt;
    std::vector<CopiedFile> files;
    while (std::getline(in, line)) {
        if (line == "end") return files;
        std::vector<std::string> parts;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t'))
            parts.push_back(field);
        if (line.back() == '\t') parts.push_back("");
        if (parts.size() != 6 || parts[0] != "file" || !store::RelativeInside(parts[3])) return std::nullopt;
        CopiedFile f;
        try {
            f.Size = std::stoull(parts[1]);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        f.CopySha = parts[2];
        f.CopyPath = parts[3];
        f.SourcePath = parts[4];
        f.SourceSha = parts[5];
        files.push_back(f);
    }
    return std::nullopt; // no closing line: never written whole
}

} // namespace

std::string OldYearFolderName() {
    return std::string(store::TaxYearStartYear) + "Payroll";
}

bool PlainFolderName(const std::string& name) {
    return !name.empty() && name.size() <= 100 && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string FileSha256(const platform::Folder& folder, const std::string& name, std::uintmax_t* size) {
    return ShaOfFile(folder, name, size);
}

std::optional<std::string> YearCopy::CopiedSha(const std::string& sourcePath) const {
    for (const auto& f : Files)
        if (!f.SourcePath.empty() && f.SourcePath == sourcePath) return f.SourceSha;
    return std::nullopt;
}

YearCopy MakeYearCopy(const platform::Folder& data, const std::string& folderName,
                      const store::PracticeSettings& practice, const ProgramFiles& program) {
    YearCopy copy;
    copy.FolderName = folderName;
    std::string partial;
    // Named before it is made: a program stopped part-way leaves it to the next start.
    std::optional<store::TemporaryFile> partialNamed;
    // The folder this copy made, held open: its files are written into it whatever comes to stand
    // under its name, and only it is renamed into place or removed.
    std::optional<platform::FileIdentity> made;
    auto stillMade = [&](const std::string& name) {
        struct stat st {};
        return made && !name.empty() && data.Stat(name, st) == 0 && S_ISDIR(st.st_mode) &&
               platform::IdentityOfStat(st) == *made;
    };
    try {
        struct stat st {};
        if (data.Stat(folderName, st) == 0)
            throw platform::FileError("The folder " + folderName + " exists already.");
        // Made under a name no one can foresee, so nothing can be put there beforehand; whatever stands
        // under a name drawn is neither followed nor removed, and another is drawn.
        for (int tries = 1;; ++tries) {
            partial = platform::UnforeseeableNameBeside(fs::path(folderName), PartialCopySuffix).string();
            partialNamed.emplace(data, data.Path() / partial, store::TemporaryKind::Folder);
            if (data.MakeFolder(partial, 0700) == 0) break;
            const int err = errno;
            partialNamed->NotMade();
            partialNamed.reset();
            if (err != EEXIST || tries == 8)
                throw platform::FileError("The folder " + partial +
                                          " could not be made: " + std::strerror(err));
        }
        std::optional<platform::Folder> held;
        try {
            held.emplace(data.Sub(partial));
        } catch (const platform::FileError&) {
        }
        if (!held || held->StatSelf(st) != 0 || st.st_uid != ::geteuid())
            throw platform::FileError("The folder " + partial +
                                      " is not the folder this copy made, so nothing is written into it.");
        made = held->Identity();
        partialNamed->Made(*made);
        for (const char* sub : {"Payzip", "photographs", "Let", "help"})
            if (held->MakeFolder(sub, 0700) != 0)
                throw platform::FileError("The folder " + (held->Path() / sub).string() +
                                          " could not be made: " + std::strerror(errno));
        for (const Item& item : CopySet(data, practice, program, copy.NotCopied)) {
            try {
                CopiedFile f{item.CopyPath, 0, "", item.SourcePath, ""};
                if (item.FromMemory) {
                    f.SourceSha = FileSha256(data, item.SourcePath);
                    held->WriteWhole(item.CopyPath, item.Contents);
                    f.CopySha = ShaOf(item.Contents);
                    f.Size = item.Contents.size();
                } else {
                    f.SourceSha = CopyItem(data, item, *held, item.CopyPath, f.Size);
                    f.CopySha = f.SourceSha;
                }
                std::uintmax_t written = 0;
                if (FileSha256(*held, item.CopyPath, &written) != f.CopySha || written != f.Size)
                    throw platform::FileError("The copy of " + item.CopyPath + " does not match its source.");
                copy.Files.push_back(f);
            } catch (const platform::FileError& e) {
                // A file of the data set that stands but could not be read (a failing disc) leaves the copy
                // short of the year's own data: no copy, said why, rather than one called complete.
                if (item.Required ||
                    (!item.SourcePath.empty() && dynamic_cast<const platform::FileUnreadError*>(&e)))
                    throw;
                try {
                    held->Unlink(item.CopyPath); // a copy that did not match its source
                } catch (const platform::FileError&) {
                }
                copy.NotCopied.push_back(item.CopyPath + ": " + e.what());
            }
        }
        held->WriteWhole(CopyManifestFileName, ManifestText(copy));
        held->Sync();
        held.reset();
        if (!stillMade(partial))
            throw platform::FileError(
                "The folder " + partial +
                " is no longer the folder this copy made (something was put in its place), "
                "so it is not put in place as " +
                folderName + ".");
        if (data.Rename(partial, folderName) != 0)
            throw platform::FileError("The folder " + partial +
                                      " could not be renamed: " + std::strerror(errno));
        data.Sync();
        if (!stillMade(folderName)) {
            // Put back where it was taken from, so the start's removal finds it.
            data.Rename(folderName, partial);
            throw platform::FileError("The folder " + folderName + " is not the copy made.");
        }
        partialNamed->Done();
        copy.Complete = true;
    } catch (const platform::FileError& e) {
        copy.Complete = false;
        copy.Failure = e.what();
        copy.Files.clear();
        // Only the folder this copy made is removed; anything else under the name is left alone.
        if (stillMade(partial)) data.RemoveTree(partial);
    }
    return copy;
}

std::optional<YearCopy> ReadYearCopy(const platform::Folder& data, const std::string& folderName) {
    if (!PlainFolderName(folderName)) return std::nullopt;
    try {
        const platform::Folder folder = data.Sub(folderName);
        const auto files = ParseManifest(folder.Read(CopyManifestFileName, 16 << 20));
        if (!files) return std::nullopt;
        YearCopy copy;
        copy.Complete = true;
        copy.FolderName = folderName;
        copy.Files = *files;
        for (const auto& f : copy.Files) {
            std::uintmax_t size = 0;
            if (!folder.HasFile(f.CopyPath) || FileSha256(folder, f.CopyPath, &size) != f.CopySha ||
                size != f.Size)
                return std::nullopt;
        }
        return copy;
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

bool CopyMatchesDataSet(const platform::Folder& data, const YearCopy& copy) {
    for (int i = 1; i <= store::DataFileCount; ++i) {
        const std::string& name = store::DataFileNames()[static_cast<size_t>(i)];
        const std::string source = data.Find(name);
        const CopiedFile* copied = nullptr;
        for (const auto& f : copy.Files)
            if (platform::AsciiLower(f.SourcePath) == platform::AsciiLower(name)) copied = &f;
        struct stat st {};
        if ((data.Stat(source, st) == 0) != (copied != nullptr)) return false;
        try {
            if (copied && FileSha256(data, source) != copied->SourceSha) return false;
        } catch (const platform::FileError&) {
            return false;
        }
    }
    return true;
}

} // namespace endofyear
