#pragma once
// Word-processor documents: a document is opened by starting the word-processor program the practice
// configured, with the document's path as its one argument. No shell and no desktop opener is used,
// so what a stored position says can never choose the program that runs.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ProcessLauncher.h"

namespace platform {

class Documents {
  public:
    virtual ~Documents() = default;
    // Opens the document (an absolute path) in the word processor's own window; empty once the word
    // processor has been asked to open it, otherwise why not.
    virtual std::string Open(const std::filesystem::path& document) = 0;
};

// Starts `program` (an absolute path) through the launcher, in the document's folder.
class WordProcessorDocuments : public Documents {
  public:
    WordProcessorDocuments(ProcessLauncher& launcher, std::filesystem::path program)
        : launcher_(launcher), program_(std::move(program)) {}
    std::string Open(const std::filesystem::path& document) override;

  private:
    ProcessLauncher& launcher_;
    std::filesystem::path program_;
};

// Records what was opened, for tests and headless runs; fails with `Failure` when it is set.
class RecordingDocuments : public Documents {
  public:
    std::string Open(const std::filesystem::path& document) override;
    std::vector<std::filesystem::path> Opened;
    std::string Failure;
};

// The word-processor program named in a settings file ("[WordProcessor]" "Program="); `fallback` when
// the file or the key is missing.
std::filesystem::path ConfiguredWordProcessor(const std::filesystem::path& settingsFile,
                                              const std::filesystem::path& fallback);

} // namespace platform
