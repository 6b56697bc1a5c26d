#pragma once
// The CD writer: a backup set is written as an ISO 9660 image (Rock Ridge and Joliet names), which the
// desktop's own tools can burn, and read back from an image. The real writer runs xorriso, never through
// a shell, handing it the files as quoted commands on its input, and stops it when it runs too long.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Folder.h"

namespace platform {

// A write or read of a disc image that failed; `TimedOut` when the writer was stopped for running too
// long, `DiscFull` when the disc ran out of room, `NotStarted` when the writer program could not be run.
class DiscError : public std::runtime_error {
  public:
    explicit DiscError(const std::string& what, bool timedOut = false, bool discFull = false,
                       bool notStarted = false)
        : std::runtime_error(what), TimedOut(timedOut), DiscFull(discFull), NotStarted(notStarted) {}
    bool TimedOut;
    bool DiscFull;
    bool NotStarted;
};

// One file of a disc: its name below the folder it is taken from ("let/L0001.doc"), and its path on the
// disc from the root ("/let/L0001.doc").
struct DiscFile {
    std::string Source;
    std::string OnDisc;
};

class DiscWriter {
  public:
    virtual ~DiscWriter() = default;
    // False on a machine without a CD writer.
    virtual bool Available() const { return true; }
    // Told now and then, while WriteImage runs, how many bytes of the image stand written, on the thread
    // that writes. Unset, nothing is told.
    void SetWriteProgress(std::function<void(std::uintmax_t written)> progress) {
        writeProgress_ = std::move(progress);
    }
    // The most an image WriteImage writes may grow to (what the disc holds): one growing beyond it is
    // stopped and the write fails (DiscError). Unset, there is no bound.
    void SetImageLimit(std::uintmax_t bytes) { imageLimit_ = bytes; }
    // Writes `files` as an image named `volume` into `image` in `folder`, an empty file the caller made
    // there under one of its own temporary names: opened from the folder's descriptor without following
    // a link, and written through that descriptor. The caller removes it when this fails and renames it
    // once it has been read back. Throws DiscError.
    // The files are read from the folder `from` by their names below it, reached from its descriptor.
    virtual void WriteImage(const Folder& from, const std::vector<DiscFile>& files, const std::string& volume,
                            const Folder& folder, const std::string& image) = 0;
    // The regular files of the image `image` in `folder`, as paths from its root ("/let/L0001.doc").
    // Throws DiscError.
    virtual std::vector<std::string> ListImage(const Folder& folder, const std::string& image) = 0;
    // Copies the named files (paths from the image's root) into the folder `to` (standing, empty) under
    // the same relative paths. Throws DiscError.
    virtual void ExtractFromImage(const Folder& folder, const std::string& image,
                                  const std::vector<std::string>& files, const Folder& to) = 0;

  protected:
    std::function<void(std::uintmax_t written)> writeProgress_;
    std::uintmax_t imageLimit_ = UINTMAX_MAX;
};

// What a program run to its end gave: its exit code (-1 when it did not end by itself), whether it was
// stopped for overrunning or because `whileRunning` said so, and what it wrote to its output and error
// streams.
struct ProgramResult {
    int ExitCode = -1;
    bool TimedOut = false;
    bool Stopped = false;
    std::string Output;
    std::string Errors;
};
// Runs `program` (an absolute path, checked as ProcessLauncher checks it) with `arguments` in
// `workingFolder` and waits for it, at most `timeout`, after which it is killed. `passedFd`, when given,
// is open in the program as descriptor 3 (/dev/fd/3), and `passedFolder` as descriptor 4, so the program
// reaches names below that folder as /proc/self/fd/4/NAME. `input`, when not empty, is what the program
// reads on its standard input (else nothing). `whileRunning` is called now and then while it runs; when
// it returns false the program is killed. Throws DiscError when it cannot be started.
ProgramResult RunProgramToEnd(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                              const std::filesystem::path& workingFolder, std::chrono::milliseconds timeout,
                              int passedFd = -1, int passedFolder = -1, const std::string& input = {},
                              const std::function<bool()>& whileRunning = {});

// xorriso found on the search path; empty when it is not installed.
std::filesystem::path FindXorriso();

class XorrisoDiscWriter : public DiscWriter {
  public:
    // `program` empty: xorriso from the search path.
    explicit XorrisoDiscWriter(std::filesystem::path program = {},
                               std::chrono::milliseconds timeout = std::chrono::minutes(20));
    // False when there is no writer program.
    bool Available() const override;
    void WriteImage(const Folder& from, const std::vector<DiscFile>& files, const std::string& volume,
                    const Folder& folder, const std::string& image) override;
    std::vector<std::string> ListImage(const Folder& folder, const std::string& image) override;
    void ExtractFromImage(const Folder& folder, const std::string& image,
                          const std::vector<std::string>& files, const Folder& to) override;

  private:
    ProgramResult Run(const std::vector<std::string>& arguments, const std::string& doing, int passedFd = -1,
                      int passedFolder = -1, const std::string& input = {},
                      const std::function<bool()>& whileRunning = {});
    std::filesystem::path program_;
    std::chrono::milliseconds timeout_;
};

// The paths of xorriso's "-find" report: one quoted path a line, as a shell quotes it ('a'"'"'b').
std::vector<std::string> ParseFindReport(const std::string& report);

} // namespace platform
