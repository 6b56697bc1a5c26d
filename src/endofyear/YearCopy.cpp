#include "endofyear/YearCopy.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/AsciiText.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/HeldFolder.h"
#include "platform/TemporaryNames.h"
#include "store/HexText.h"
#include "store/StagedChange.h"
#include "store/Tables.h"
#include "store/TemporaryFiles.h"

namespace endofyear {

namespace {

bool RegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(p, ec));
}

// One file to copy: its source, its path in the copy, and whether its failure fails the copy.
struct Item {
    fs::path Source;
    std::string SourcePath; // relative to the data folder, as spelled on disc
    std::string CopyPath;
    bool Required = false;
    std::string Contents; // set for a file written from memory (the settings file)
    bool FromMemory = false;
    bool Executable = false;
};

std::string Relative(const fs::path& dataFolder, const fs::path& p) {
    return fs::relative(p, dataFolder).generic_string();
}

// The regular files of a sub-folder of the data folder (none when it is missing), in name order.
std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (RegularFile(entry.path())) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string ShaOf(const std::string& bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), out, &length, EVP_sha256(), nullptr);
    return platform::AsciiLower(store::HexText(out, length));
}

std::vector<Item> CopySet(const fs::path& data, const store::PracticeSettings& practice,
                          const ProgramFiles& program, std::vector<std::string>& notCopied) {
    std::vector<Item> items;
    auto dataFile = [&](const std::string& name, const std::string& copyName, bool required) {
        const fs::path source = platform::ResolveInFolder(data, name);
        if (!platform::Exist(source)) {
            if (required) notCopied.push_back(name + ": not found");
            return;
        }
        items.push_back({source, Relative(data, source), copyName, false});
    };
    // The data files, each when it exists; a failure to copy one fails the copy.
    for (int i = 1; i <= store::DataFileCount; ++i) {
        const std::string& name = store::DataFileNames()[static_cast<size_t>(i)];
        const fs::path source = platform::ResolveInFolder(data, name);
        if (!platform::Exist(source)) continue;
        Item item{source, Relative(data, source), source.filename().string(), true};
        if (platform::AsciiLower(name) == "pract07.dat") {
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
        const fs::path xml = platform::ResolveInFolder(data, "EOY2008.xml");
        if (platform::Exist(xml)) items.push_back({xml, Relative(data, xml), "EOY2008.xml", true});
    }
    // The background pictures are the practice's own (the program draws its clouds without them):
    // copied when there, never missed when not. A missing column catalogue is noted, not a failure.
    dataFile("NewBmp.bmp", "clouds.bmp", false);
    for (const char* name : {"giro.bmp", "gyclouds.bmp"})
        dataFile(name, name, false);
    dataFile("userdef.dat", "userdef.dat", true);
    if (!program.Program.empty() && RegularFile(program.Program)) {
        Item item{program.Program, "", "payroll", false};
        item.Executable = true;
        items.push_back(item);
    } else {
        notCopied.push_back("the payroll program: not found");
    }
    // The help is the program's, not the practice's: copied when there, never missed when not.
    // Only the help's pages and collection: what builds it stays behind.
    const auto help = program.HelpFolder.empty() ? std::vector<fs::path>{} : FilesIn(program.HelpFolder);
    for (const auto& page : help) {
        const std::string kind = platform::AsciiLower(page.extension().string());
        if (kind == ".html" || kind == ".css" || kind == ".png" || kind == ".qch" || kind == ".qhc")
            items.push_back({page, "", "help/" + page.filename().string(), false});
    }
    char name[64];
    for (int m = 1; m <= 12; ++m) {
        std::snprintf(name, sizeof name, "payzip/payrollMonth7%d.zip", m);
        const fs::path archive = platform::ResolveInFolder(data, name);
        if (RegularFile(archive))
            items.push_back(
                {archive, Relative(data, archive), "Payzip/" + archive.filename().string(), false});
    }
    // Every letter the letters folder holds, whatever its number, and every photograph.
    const fs::path letters = platform::ResolveInFolder(data, "let");
    bool templateFound = false;
    for (const auto& letter : FilesIn(letters)) {
        templateFound =
            templateFound || platform::AsciiLower(letter.filename().string()) == "donotdelete.doc";
        items.push_back({letter, Relative(data, letter), "Let/" + letter.filename().string(), false});
    }
    if (!templateFound) notCopied.push_back("Let/DoNotDelete.doc (the letter template): not found");
    for (const auto& photo : FilesIn(platform::ResolveInFolder(data, "photographs")))
        items.push_back({photo, Relative(data, photo), "photographs/" + photo.filename().string(), false});
    return items;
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
        if (parts.size() != 6 || parts[0] != "file" || !store::RelativeInside(parts[3]))
            return std::nullopt;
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

std::string FileSha256(const fs::path& path, std::uintmax_t* size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw platform::FileError("The file " + path.filename().string() + " could not be read.");
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
    std::vector<char> buffer(1 << 16);
    std::uintmax_t total = 0;
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = in.gcount();
        if (got > 0) EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(got));
        total += static_cast<std::uintmax_t>(got);
    }
    if (in.bad()) throw platform::FileError("The file " + path.filename().string() + " could not be read.");
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx.get(), out, &length);
    if (size) *size = total;
    return platform::AsciiLower(store::HexText(out, length));
}

std::optional<std::string> YearCopy::CopiedSha(const std::string& sourcePath) const {
    for (const auto& f : Files)
        if (!f.SourcePath.empty() && f.SourcePath == sourcePath) return f.SourceSha;
    return std::nullopt;
}

YearCopy MakeYearCopy(const fs::path& dataFolder, const std::string& folderName,
                      const store::PracticeSettings& practice, const ProgramFiles& program) {
    YearCopy copy;
    copy.FolderName = folderName;
    const fs::path final = dataFolder / folderName;
    fs::path partial;
    // Named before it is made: a program stopped part-way leaves it to the next start.
    std::optional<store::TemporaryFile> partialNamed;
    // The folder this copy made, held open: its files are written into it whatever comes to stand
    // under its name, and only it is renamed into place or removed.
    std::optional<platform::FileIdentity> made;
    std::optional<platform::HeldFolder> held;
    auto stillMade = [&](const fs::path& at) {
        struct stat st {};
        return made && platform::LstatAt(at, st) == 0 && S_ISDIR(st.st_mode) &&
               platform::FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                                      static_cast<std::uint64_t>(st.st_ino)} == *made;
    };
    try {
        struct stat st {};
        if (platform::LstatAt(final, st) == 0)
            throw platform::FileError("The folder " + folderName + " exists already.");
        // Made under a name no one can foresee, so nothing can be put there beforehand; whatever stands
        // under a name drawn is neither followed nor removed, and another is drawn.
        for (int tries = 1;; ++tries) {
            partial = platform::UnforeseeableNameBeside(final, PartialCopySuffix);
            partialNamed.emplace(dataFolder, partial, store::TemporaryKind::Folder);
            platform::BeforeWrite(partial);
            if (platform::MkdirAt(partial, 0700) == 0) break;
            const int err = errno;
            partialNamed->NotMade();
            partialNamed.reset();
            if (err != EEXIST || tries == 8)
                throw platform::FileError("The folder " + partial.filename().string() +
                                          " could not be made: " + std::strerror(err));
        }
        const int fd = platform::OpenAt(partial, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
            if (fd >= 0) ::close(fd);
            throw platform::FileError("The folder " + partial.filename().string() +
                                      " is not the folder this copy made, so nothing is written into it.");
        }
        held.emplace(partial, fd);
        made = platform::FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                                      static_cast<std::uint64_t>(st.st_ino)};
        partialNamed->Made();
        for (const char* sub : {"Payzip", "photographs", "Let", "help"})
            if (platform::MkdirAt(partial / sub, 0700) != 0)
                throw platform::FileError("The folder " + (partial / sub).string() +
                                          " could not be made: " + std::strerror(errno));
        for (const Item& item : CopySet(dataFolder, practice, program, copy.NotCopied)) {
            const fs::path target = partial / item.CopyPath;
            try {
                CopiedFile f{item.CopyPath, 0, "", item.SourcePath, ""};
                if (item.FromMemory) {
                    f.SourceSha = FileSha256(item.Source);
                    platform::WriteFileAtomically(target, item.Contents);
                    f.CopySha = ShaOf(item.Contents);
                    f.Size = item.Contents.size();
                } else {
                    f.SourceSha = FileSha256(item.Source, &f.Size);
                    platform::CopyFileDurably(item.Source, target);
                    f.CopySha = f.SourceSha;
                }
                std::uintmax_t written = 0;
                if (FileSha256(target, &written) != f.CopySha || written != f.Size)
                    throw platform::FileError("The copy of " + item.CopyPath + " does not match its source.");
                if (item.Executable) platform::AddRunPermission(target);
                copy.Files.push_back(f);
            } catch (const platform::FileError& e) {
                if (item.Required) throw;
                platform::UnlinkAt(target);
                copy.NotCopied.push_back(item.CopyPath + ": " + e.what());
            }
        }
        platform::WriteFileAtomically(partial / CopyManifestFileName, ManifestText(copy));
        platform::SyncFolder(partial);
        held.reset();
        if (!stillMade(partial))
            throw platform::FileError(
                "The folder " + partial.filename().string() +
                " is no longer the folder this copy made (something was put in its place), "
                "so it is not put in place as " +
                folderName + ".");
        platform::RenameDurably(partial, final);
        if (!stillMade(final)) {
            // Put back where it was taken from, so the start's removal finds it.
            platform::RenameAt(final, partial);
            throw platform::FileError("The folder " + folderName + " is not the copy made.");
        }
        partialNamed->Done();
        copy.Complete = true;
    } catch (const platform::FileError& e) {
        held.reset();
        copy.Complete = false;
        copy.Failure = e.what();
        copy.Files.clear();
        // Only the folder this copy made is removed; anything else under the name is left alone.
        if (stillMade(partial)) platform::RemoveOwnEntry(partial, platform::EntryKind::Folder);
    }
    return copy;
}

std::optional<YearCopy> ReadYearCopy(const fs::path& dataFolder, const std::string& folderName) {
    if (!PlainFolderName(folderName)) return std::nullopt;
    const fs::path folder = dataFolder / folderName;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return std::nullopt;
    try {
        const auto files = ParseManifest(platform::ReadWholeFile(folder / CopyManifestFileName, 16 << 20));
        if (!files) return std::nullopt;
        YearCopy copy;
        copy.Complete = true;
        copy.FolderName = folderName;
        copy.Files = *files;
        for (const auto& f : copy.Files) {
            std::uintmax_t size = 0;
            if (!RegularFile(folder / f.CopyPath) || FileSha256(folder / f.CopyPath, &size) != f.CopySha ||
                size != f.Size)
                return std::nullopt;
        }
        return copy;
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

bool CopyMatchesDataSet(const fs::path& dataFolder, const YearCopy& copy) {
    for (int i = 1; i <= store::DataFileCount; ++i) {
        const std::string& name = store::DataFileNames()[static_cast<size_t>(i)];
        const fs::path source = platform::ResolveInFolder(dataFolder, name);
        const CopiedFile* copied = nullptr;
        for (const auto& f : copy.Files)
            if (platform::AsciiLower(f.SourcePath) == platform::AsciiLower(name)) copied = &f;
        if (platform::Exist(source) != (copied != nullptr)) return false;
        try {
            if (copied && FileSha256(source) != copied->SourceSha) return false;
        } catch (const platform::FileError&) {
            return false;
        }
    }
    return true;
}

} // namespace endofyear
