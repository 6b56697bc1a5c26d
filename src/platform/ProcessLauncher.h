#pragma once
// Starting another program: always an absolute path that has been checked, an argument list (never a
// shell or a joined command line) and an explicit working folder. The program runs on by itself.
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    // Empty when the program has started; otherwise what went wrong.
    virtual std::string Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                              const std::filesystem::path& workingFolder) = 0;
};

// Empty when `program` is an absolute path to an executable regular file and `workingFolder` an
// absolute path to a folder; otherwise why not.
std::string CheckProgramStart(const std::filesystem::path& program,
                              const std::filesystem::path& workingFolder);

// Records what would have been started, for tests; fails with `Failure` when it is set.
class RecordingLauncher : public ProcessLauncher {
  public:
    struct Started {
        std::filesystem::path Program;
        std::vector<std::string> Arguments;
        std::filesystem::path WorkingFolder;
    };
    std::string Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder) override;
    std::vector<Started> History;
    std::string Failure;
};

} // namespace platform
