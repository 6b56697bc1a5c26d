#pragma once
// Starts another program detached from this one (it outlives it), through QProcess: no shell.
#include "platform/ProcessLauncher.h"

namespace platform {

class QtProcessLauncher : public ProcessLauncher {
  public:
    std::string Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder) override;
};

} // namespace platform
