#pragma once
// The ways the tests that try every command run each one (tools/ToolCommands.h, WriteCommandList).
#include <map>
#include <string>
#include <vector>

namespace tools {

struct CommandSample {
    const char* Command; // as listed: "print p35", "payrun"
    const char* Args;    // the whole argument list after --data DIR, words separated by one space
    const char* Stdin;   // what is typed on standard input (a password), or ""
};

// Every sample, several for a command that reads or writes differently by its options.
const std::vector<CommandSample>& CommandSamples();

// The {NAME}s a sample may hold, with what the test puts there.
const std::map<std::string, std::string>& SamplePlaceholders();

} // namespace tools
