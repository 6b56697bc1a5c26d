#pragma once
// Runs one of the command-line programs as the practice runs it, both output streams together.
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

struct CommandRun {
    int Exit = -1;
    std::string Output;
};

inline CommandRun RunIn(const std::filesystem::path& folder, const std::string& command) {
    CommandRun run;
    FILE* pipe = ::popen(("cd '" + folder.string() + "' && " + command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe))
        run.Output.append(buf, n);
    const int status = ::pclose(pipe);
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
