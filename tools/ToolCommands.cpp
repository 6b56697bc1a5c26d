/*
 * Keeps one table of commands, keyed by group and name, that static RegisteredCommand objects fill
 * and that lookup, usage text and the JSON command list read back. Beside it stand helpers the
 * command handlers share: reading a password, loading the practice settings and giving today's
 * date as text.
 */
#include "ToolCommands.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <map>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "CommandSamples.h"
#include "common/Dates.h"

namespace tools {

namespace {

struct Entry {
    CommandHandler Handler;
    std::string Usage;
};

// Built on first use: the registering statics of other files may run before this file's.
std::map<std::pair<std::string, std::string>, Entry>& Registry() {
    static std::map<std::pair<std::string, std::string>, Entry> registry;
    return registry;
}

} // namespace

std::string ReadPassword(std::istream& in) {
    termios kept{};
    // True only when the stream is std::cin itself, on a terminal whose settings could be read;
    // piped input or another stream gets no prompt and no mode change.
    const bool terminal = &in == &std::cin && ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &kept) == 0;
    if (terminal) {
        termios quiet = kept;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        // The prompt goes to standard error, so it does not mix with output a command writes to
        // standard output.
        std::cerr << "Practice manager's password: " << std::flush;
    }
    std::string typed;
    std::getline(in, typed);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &kept);
        // The Enter that ended the line was not echoed, so the cursor is moved on here.
        std::cerr << "\n";
    }
    // A line ending in CR LF leaves its CR after getline, which would otherwise count as part of
    // the password.
    if (!typed.empty() && typed.back() == '\r') typed.pop_back();
    return typed;
}

std::string ReadPassword() {
    return ReadPassword(std::cin);
}

RegisteredCommand::RegisteredCommand(const char* group, const char* name, CommandHandler handler,
                                     const char* usage) {
    // Registering the same group and name twice keeps the later entry.
    Registry()[{group, name}] = Entry{handler, usage};
}

CommandHandler FindCommand(const std::string& group, const std::string& name) {
    const auto found = Registry().find({group, name});
    return found == Registry().end() ? nullptr : found->second.Handler;
}

void WriteRegisteredUsage(std::ostream& out, const std::string& group) {
    for (const auto& [key, entry] : Registry())
        if (key.first == group) out << entry.Usage;
}

void WriteCommandList(std::ostream& out) {
    nlohmann::json commands = nlohmann::json::array();
    for (const auto& [key, entry] : Registry()) {
        // Group "print" with name "p32" gives "print p32", the spelling a sample's Command must
        // match exactly.
        const std::string name = key.first.empty() ? key.second : key.first + " " + key.second;
        nlohmann::json samples = nlohmann::json::array();
        for (const CommandSample& s : CommandSamples())
            if (name == s.Command) samples.push_back({{"args", s.Args}, {"stdin", s.Stdin}});
        commands.push_back({{"name", name}, {"samples", samples}});
    }
    out << nlohmann::json{{"commands", commands}, {"placeholders", SamplePlaceholders()}}.dump(2) << "\n";
}

void WriteRegisteredUsage(std::ostream& out) {
    for (const auto& [key, entry] : Registry())
        out << entry.Usage;
}

store::PracticeSettings ReadPractice(const store::Session& session) {
    store::PracticeSettingsRead read = store::ReadPracticeSettings(session.Data);
    if (const auto unread = store::PracticeSettingsUnreadText(read.Settings, "nothing has been done"))
        throw std::runtime_error(*unread);
    if (read.Notice) std::cerr << "payroll-tool: " << *read.Notice << "\n";
    // A member of a local is not moved implicitly on return, hence the explicit move.
    return std::move(read.Settings);
}

std::string Today() {
    return common::FormatDate(common::Today());
}

} // namespace tools
