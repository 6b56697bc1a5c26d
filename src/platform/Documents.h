#pragma once
// Word-processor documents: a document is opened by starting the word-processor program the practice
// configured, in the document's folder entered through the handle this program holds, with the
// document's name relative to that folder as its one argument. No shell and no desktop opener is used,
// so what a stored position says can never choose the program that runs, and the document is never
// looked up again through a folder's name, which could be made to lead elsewhere meanwhile.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Folder.h"
#include "platform/ProcessLauncher.h"

namespace platform {

class Documents {
  public:
    virtual ~Documents() = default;
    // Opens the document `name` below the held folder `folder` in the word processor's own window; empty
    // once the word processor has been asked to open it, otherwise why it could not start. Throws
    // FileError saying why, handing nothing over, when the folder's name no longer leads to the folder
    // held, or the document is missing or a link.
    std::string Open(const Folder& folder, const std::string& name);

  protected:
    // Hands `name` ("./" and the document's name), checked just before, to the word processor, started
    // in the document's folder `at`.
    virtual std::string Hand(const std::string& name, const Folder& at) = 0;
};

// Starts `program` (an absolute path) through the launcher, in the document's folder.
class WordProcessorDocuments : public Documents {
  public:
    WordProcessorDocuments(ProcessLauncher& launcher, std::filesystem::path program)
        : launcher_(launcher), program_(std::move(program)) {}

  protected:
    std::string Hand(const std::string& name, const Folder& at) override;

  private:
    ProcessLauncher& launcher_;
    std::filesystem::path program_;
};

// Records what was opened (the document's folder and name), for tests and headless runs; fails with
// `Failure` when it is set.
class RecordingDocuments : public Documents {
  public:
    std::vector<std::filesystem::path> Opened;
    std::string Failure;

  protected:
    std::string Hand(const std::string& name, const Folder& at) override;
};

// The word-processor program named in a settings file ("[WordProcessor]" "Program="); `fallback` when
// the file or the key is missing.
std::filesystem::path ConfiguredWordProcessor(const std::filesystem::path& settingsFile,
                                              const std::filesystem::path& fallback);

} // namespace platform
