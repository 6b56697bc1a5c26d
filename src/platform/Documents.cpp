#include "platform/Documents.h"

#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"

namespace platform {

std::string Documents::Open(const Folder& folder, const std::string& name) {
    // The folder the clerk knows by name first: a document below it is then reached through handles only.
    CheckStillAtItsName(folder);
    const fs::path path(name);
    const std::string leaf = path.filename().string();
    if (leaf.empty())
        throw FileError("The name " + (folder.Path() / name).string() +
                        " is not a document, so it is not handed to another program.");
    if (!path.has_parent_path()) return Hand(NameToHandOver(folder, leaf), folder);
    const Folder at = folder.Sub(path.parent_path().string());
    return Hand(NameToHandOver(at, leaf), at);
}

std::string WordProcessorDocuments::Hand(const std::string& name, const Folder& at) {
    try {
        return launcher_.Start(ProgramFile::Installed(program_), {name}, at);
    } catch (const FileError& e) {
        return e.what();
    }
}

std::string RecordingDocuments::Hand(const std::string& name, const Folder& at) {
    if (!Failure.empty()) return Failure;
    Opened.push_back((at.Path() / name).lexically_normal());
    return {};
}

std::filesystem::path ConfiguredWordProcessor(const std::filesystem::path& settingsFile,
                                              const std::filesystem::path& fallback) {
    // Read once: a missing or unreadable file is the same as no setting.
    try {
        const auto program = ProfileFile::Load(settingsFile).Get("WordProcessor", "Program");
        return program && !program->empty() ? std::filesystem::path(*program) : fallback;
    } catch (const FileError&) {
        return fallback;
    }
}

} // namespace platform
