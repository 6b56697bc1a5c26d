#pragma once
// Starting the programs of previous tax years, their installation from the upgrade disc, and the
// program upgrade. Each start goes through the launcher: the program file opened and judged through its
// folder's handle, a working folder entered through its handle and an argument list (a folder handed over
// by its name relative to that working folder, never by a path through a folder's name); a failed start
// is shown and this program stays open.
#include <array>
#include <filesystem>
#include <string>

#include "platform/Folder.h"
#include "platform/ProcessLauncher.h"
#include "platform/Prompter.h"

namespace setup {

struct PreviousYear {
    const char* Caption;
    const char* YearText;      // "2006-2007"
    const char* YearFolder;    // in the program folder: "2006payroll"
    const char* InstallFolder; // on the disc, and the target in the program folder: "2006Payroll"
};
const std::array<PreviousYear, 8>& PreviousYears();

// The program of a year, in its folder; the installer of a year, in its folder on the disc; the
// upgrade program and the mark every upgrade disc of this version carries, at the disc's top.
inline constexpr const char* YearProgramName = "payroll";
inline constexpr const char* InstallProgramName = "install";
inline constexpr const char* UpgradeProgramName = "upgrade";
inline constexpr const char* UpgradeDiscMarkName = "upgrade2007.mrk";

enum class ProgramStart {
    Stayed,        // refused, cancelled or failed: this program carries on
    EndProgram,    // the other program has started: this one ends
    OpenInstaller, // the "Old Payrolls" screen is to install the year
    Installing,    // the installer has started: the "Old Payrolls" screen closes, this program carries on
    CloseScreen,   // the installer failed to start: the "Old Payrolls" screen closes
};

// SSCommand3 for option 0..7 (−1 none chosen).
ProgramStart EnterPreviousYear(int option, const platform::Folder& data, platform::ProcessLauncher& launcher,
                               platform::Prompter& prompter);

// The "Old Payrolls" screen's texts for the chosen year (1..8).
std::string OldPayrollsCaption(int selectedYear);

// The "Old Payrolls" OK: the installer of the year (1..8) from the disc mounted at `disc`, started in the
// program folder and given the year's folder there ("./2006Payroll") as its one argument.
ProgramStart InstallPreviousYear(int selectedYear, const std::filesystem::path& disc,
                                 const platform::Folder& data, platform::ProcessLauncher& launcher,
                                 platform::Prompter& prompter);

// OK14: the upgrade disc mounted at `disc` must carry the mark; its upgrade program starts in the program
// folder and is given it (".") as its one argument.
ProgramStart UpgradeProgram(const std::filesystem::path& disc, const platform::Folder& programFolder,
                            platform::ProcessLauncher& launcher, platform::Prompter& prompter);

} // namespace setup
