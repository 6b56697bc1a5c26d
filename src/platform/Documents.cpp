#include "platform/Documents.h"

#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"

namespace platform {

std::string WordProcessorDocuments::Open(const std::filesystem::path& document) {
    if (!document.is_absolute()) return "the document's path " + document.string() + " is not absolute";
    return launcher_.Start(program_, {document.string()}, document.parent_path());
}

std::string RecordingDocuments::Open(const std::filesystem::path& document) {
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
