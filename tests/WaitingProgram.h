#pragma once
// A stand-in for another program the payroll program starts (the word processor, an installer): once
// started it waits, as a real one does while it loads, until the test lets it go, then does its work and
// says it is done. Meanwhile the test can move a folder and leave a link at its name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "PollUntil.h"
#include "TempFolder.h"

class WaitingProgram {
  public:
    // A shell program at `path` that runs `work` (a shell command line; "$1" is its first argument) once
    // let go.
    WaitingProgram(const std::filesystem::path& path, const std::string& work) {
        ::mkfifo((control_ / "go").c_str(), 0600);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "#!/bin/sh\nread go < '" << (control_ / "go").string() << "'\n"
                            << work << "\n: > '" << (control_ / "done").string() << "'\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    WaitingProgram(const WaitingProgram&) = delete;
    WaitingProgram& operator=(const WaitingProgram&) = delete;
    ~WaitingProgram() {
        if (go_ >= 0) ::close(go_);
    }

    // Lets it go on; whether it then finished within a generous while.
    bool LetGoAndWait() {
        // Opened for both ends, so that neither this nor the program waits for the other to open it.
        go_ = ::open((control_ / "go").c_str(), O_RDWR);
        if (go_ < 0 || ::write(go_, "go\n", 3) != 3) return false;
        return PollUntil([this] { return std::filesystem::exists(control_ / "done"); });
    }

  private:
    TempFolder control_;
    int go_ = -1;
};

// Every entry below `folder` with its bytes (a folder as "/"), to tell that nothing in it changed.
inline std::map<std::string, std::string> FolderTree(const std::filesystem::path& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        tree[std::filesystem::relative(entry.path(), folder).string()] =
            entry.is_directory() ? "/" : TempFolder::BytesOf(entry.path());
    return tree;
}
