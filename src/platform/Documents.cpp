#include "platform/Documents.h"

#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"

namespace platform {

std::string Documents::Open(const Folder& folder, const std::string& name) {
    const fs::path document = PathToHandOver(folder, name);
    const fs::path below = fs::path(name).parent_path();
    if (below.empty()) return Hand(document, folder);
    return Hand(document, folder.Sub(below.string()));
}

std::string WordProcessorDocuments::Hand(const std::filesystem::path& document, const Folder& at) {
    try {
        return launcher_.Start(ProgramFile::Installed(program_), {document.string()}, at);
    } catch (const FileError& e) {
        return e.what();
    }
}

std::string RecordingDocuments::Hand(const std::filesystem::path& document, const Folder&) {
    if (!Failure.empty()) return Failure;
    Opened.push_back(document);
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
