#pragma once
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "store/PracticeSettings.h"
#include "store/Session.h"

namespace tools {

// A command of the tool: the command's session (its data set reached through the data folder's handle
// the command locked; none open for a command that takes no data folder) and the whole argument list
// (args[0] is the command, for a printout args[1] is the form). Returns the exit code.
using CommandHandler = int (*)(store::Session& session, const std::vector<std::string>& args);

// A subsystem's command file registers its commands with static instances, so that adding a command
// group touches only its own file and its line in tools/CMakeLists.txt:
//   static const tools::RegisteredCommand efile("", "efile", &RunEfile, "  efile build ...\n");
//   static const tools::RegisteredCommand p32("print", "p32", &RunP32, "print p32 --pdf FILE\n");
// Group "" holds the top-level commands, "print" the forms of the print command; any other group is a
// command with subcommands ("efile build ...": group "efile", name "build"), so that several files can
// add subcommands to one command.
struct RegisteredCommand {
    RegisteredCommand(const char* group, const char* name, CommandHandler handler, const char* usage);
};

// The handler registered as name in group, or null (a command registered without a handler is one that
// payroll_tool.cpp dispatches itself, registered so that the list of commands names it).
CommandHandler FindCommand(const std::string& group, const std::string& name);

// The usage texts of the group's registered commands, in name order; without a group, of every command.
void WriteRegisteredUsage(std::ostream& out, const std::string& group);
void WriteRegisteredUsage(std::ostream& out);

// Every registered command, as "group name" ("name" for a top-level one), with the ways a test may run
// it (tools/CommandSamples.cpp), as JSON: the tests that try every command against a data set take the
// commands from here, so that a new command is tried without a test edit (and a command without a way to
// run it fails them until it has one).
void WriteCommandList(std::ostream& out);

// A password read as one line from `in` (standard input unless given), never from the command line,
// where any user could read it in the process list; typed at a terminal, it is not echoed.
std::string ReadPassword(std::istream& in);
std::string ReadPassword();

// The practice settings a command works with, as the store reads them: what the read had to say (damaged
// sections that took their defaults) goes to standard error; a Pract07.dat that stands but could not be
// read stops the command with the reason, naming the file, since whatever it would print, send or
// write would come from defaults in place of the practice's own settings.
store::PracticeSettings ReadPractice(const store::Session& session);

// Today's date as DD/MM/YYYY in the computer's own time zone, as the screens take it.
std::string Today();

} // namespace tools
