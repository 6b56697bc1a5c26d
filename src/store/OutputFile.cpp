#include "store/OutputFile.h"

#include <memory>
#include <sys/stat.h>

namespace store {

namespace fs = std::filesystem;

namespace {

// Whether `path` (links followed), or the nearest folder above it that exists, is the data folder or
// lies in it.
bool PathReachesDataFolder(const platform::Folder& dataFolder, fs::path path) {
    const platform::FileIdentity data = dataFolder.Identity();
    path = platform::AbsolutePath(path).lexically_normal();
    for (;;) {
        try {
            return platform::Folder::OpenChosen(path).Within(data);
        } catch (const platform::FileError&) {
        }
        if (!path.has_relative_path()) return false;
        path = path.parent_path();
    }
}

[[noreturn]] void InTheDataFolder(const fs::path& named) {
    throw platform::FileError("The file " + named.string() +
                              " is in the payroll data folder, or reaches it through a link, where only the "
                              "payroll program's own files belong, so nothing has been written to it. "
                              "Choose a file in another folder.");
}

// A name in an open output folder: a link there is replaced, never written through, but one leading
// into the data folder is a mistaken name all the same; anything but a file or a link is refused.
void JudgeName(const platform::Folder& data, const platform::Folder& folder, const std::string& name) {
    struct stat st {};
    if (folder.Stat(name, st) != 0) return;
    const fs::path named = folder.Path() / name;
    if (S_ISLNK(st.st_mode)) {
        if (LinkReachesDataFolder(data, folder, name)) InTheDataFolder(named);
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        bool within = false;
        try {
            within = folder.Sub(name).Within(data.Identity());
        } catch (const platform::FileError&) {
        }
        if (within) InTheDataFolder(named);
    }
    folder.RefuseOddEntry(name);
}

} // namespace

bool ReachesDataFolder(const platform::Folder& data, const platform::Folder& folder) {
    return folder.Within(data.Identity());
}

bool LinkReachesDataFolder(const platform::Folder& data, const platform::Folder& folder,
                           const std::string& name) {
    // Read as written, so a link to a name not made yet (a journal's) is judged by where it leads too.
    std::string target;
    return folder.ReadLink(name, target) == 0 && folder.LeadsWithin(target, data.Identity());
}

platform::Folder OpenOutputFolder(const platform::Folder& data, const fs::path& folder) {
    platform::Folder open = platform::Folder::OpenChosen(folder);
    if (ReachesDataFolder(data, open))
        throw platform::FileError("The folder " + open.Path().string() +
                                  " is the payroll data folder, lies in it or reaches it through a link, so "
                                  "nothing can be written there: it would take the place of the payroll "
                                  "files. Choose another folder.");
    return open;
}

void CheckOutputFolder(const platform::Folder& data, const fs::path& folder) {
    if (PathReachesDataFolder(data, folder))
        throw platform::FileError("The folder " + platform::AbsolutePath(folder).lexically_normal().string() +
                                  " is the payroll data folder, lies in it or reaches it through a link, so "
                                  "backups cannot be written there: they would take the place of the "
                                  "payroll files. Choose another folder.");
}

fs::path OutputFolderOffered(const platform::Folder& data, const fs::path& folder) {
    if (!PathReachesDataFolder(data, folder)) return folder;
    return platform::NormalFolderPath(data.Path()).parent_path();
}

namespace {

// The folder of the file `path` (absolute and normal) names, opened and judged.
platform::Folder OpenFolderOf(const platform::Folder& data, const fs::path& path) {
    if (!path.has_filename()) InTheDataFolder(path);
    platform::Folder folder = OpenFolderOfOutput(path);
    if (ReachesDataFolder(data, folder)) InTheDataFolder(path);
    return folder;
}

} // namespace

platform::Folder OpenFolderOfOutput(const fs::path& path) {
    try {
        return platform::Folder::OpenChosen(path.parent_path());
    } catch (const platform::ChosenFolderError& e) {
        throw platform::ChosenFolderError("The file " + path.string() + " could not be written: " + e.what() +
                                              " Nothing has been written to it.",
                                          e.Why);
    }
}

void JudgeOutputIn(const platform::Folder& data, const platform::Folder& folder, const std::string& name) {
    if (name.empty() || ReachesDataFolder(data, folder)) InTheDataFolder(folder.Path() / name);
    JudgeName(data, folder, name);
}

JudgedOutput JudgeOutputName(const platform::Folder& data, const fs::path& path) {
    const fs::path named = platform::AbsolutePath(path).lexically_normal();
    JudgedOutput out{OpenFolderOf(data, named), named.filename().string()};
    JudgeName(data, out.Folder, out.Name);
    return out;
}

OutputFile::OutputFile(const platform::Folder& data, const platform::Folder& folder, const std::string& name)
    : folder_(&folder), name_(name), path_(folder.Path() / name) {
    JudgeName(data, *folder_, name_);
    file_ = folder_->MakeTemporary(name_, platform::TemporarySuffix, [&](const std::string& temporary) {
        if (named_) named_->NotMade();
        named_.emplace(data, folder_->Path() / temporary);
    });
    try {
        named_->Made(file_.Identity);
    } catch (...) {
        Discard();
        throw;
    }
}

OutputFile::~OutputFile() {
    if (!placed_) Discard();
}

void OutputFile::Discard() {
    folder_->Discard(file_);
    named_.reset(); // struck off the journal, whatever stops that (it is then the next start's)
}

void OutputFile::Write(const std::string& bytes) {
    if (const int err = platform::WriteAllTo(file_.Fd, bytes))
        platform::FailFile(path_, "written", err, "Nothing has been written to it.");
}

void OutputFile::PutInPlace() {
    // Judged again at the last moment: a pipe or folder put under the name meanwhile is not replaced.
    folder_->RefuseOddEntry(name_);
    folder_->PutInPlace(file_, name_);
    placed_ = true;
    named_->Done();
}

void WriteOutputFile(const platform::Folder& data, const platform::Folder& folder, const std::string& name,
                     const std::string& contents) {
    JudgeOutputIn(data, folder, name);
    OutputFile out(data, folder, name);
    out.Write(contents);
    out.PutInPlace();
}

platform::OutputWriter OutputWriterFor(const platform::Folder& data, JudgedOutput to) {
    // Shared, as the writer is copied with the canvas that holds it; the folder goes with the last copy.
    const auto judged = std::make_shared<const JudgedOutput>(std::move(to));
    return [&data, judged](const std::string& contents) { WriteOutputFile(data, *judged, contents); };
}

} // namespace store
