#include "setup/OtherPrograms.h"

#include <optional>

#include "platform/FileSystem.h"
#include "platform/Folder.h"

namespace setup {

namespace fs = std::filesystem;
using platform::Icon;

const std::array<PreviousYear, 8>& PreviousYears() {
    static const std::array<PreviousYear, 8> years = {{
        {"Enter the 2006 - 2007 payroll", "2006-2007", "2006payroll", "2006Payroll"},
        {"Enter the 2005 - 2006 payroll.", "2005-2006", "2005payroll", "2005Payroll"},
        {"Enter the 2004 - 2005 payroll.", "2004-2005", "2004payroll", "2004Payroll"},
        {"Enter the 2003 - 2004 payroll.", "2003-2004", "2003payroll", "2003Payroll"},
        {"Enter the 2002 - 2003 payroll.", "2002-2003", "2002payroll", "2002Payroll"},
        {"Enter the 2001 - 2002 payroll", "2001-2002", "2001payroll", "2001Payroll"},
        {"Enter the 2000 - 2001 payroll", "2000-2001", "2000payroll", "2000Payroll"},
        {"Enter the 1999 - 2000 payroll", "1999-2000", "1999payroll", "1999Payroll"},
    }};
    return years;
}

namespace {

// `relative` below the folder `at` as it spells it (as given where the folder cannot be read).
std::string FoundIn(const platform::Folder& at, const std::string& relative) {
    try {
        return at.Find(relative);
    } catch (const platform::FileError&) {
        return relative;
    }
}

// The name `found` below `at`, opened when a plain file this user may run stands there: what is started is
// this very file, whatever its name leads to later.
std::optional<platform::ProgramFile> ProgramIn(const platform::Folder& at, const std::string& found) {
    try {
        return platform::ProgramFile::InFolder(at, found);
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

// Starts the program judged; empty once it has started, otherwise why not.
std::string StartJudged(platform::ProcessLauncher& launcher, const platform::ProgramFile& program,
                        const std::vector<std::string>& arguments, const platform::Folder& workingFolder) {
    try {
        return launcher.Start(program, arguments, workingFolder);
    } catch (const platform::FileError& e) {
        return e.what();
    }
}

// A disc, opened as the clerk chose it; a choice that names no place on the machine (empty, a bare drive
// letter) is no disc there.
std::optional<platform::Folder> Disc(const fs::path& disc) {
    if (!disc.is_absolute()) return std::nullopt;
    try {
        return platform::Folder::OpenChosen(disc);
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

// "C:" in any case, or the system disc it stands for here, is the hard drive and never the disc; any
// other choice is looked at and found wanting by the disc's own checks.
bool WrongDisc(const fs::path& disc, platform::Prompter& prompter) {
    const std::string typed = disc.string();
    const bool driveC = typed.size() == 2 && (typed[0] == 'C' || typed[0] == 'c') && typed[1] == ':';
    const bool systemDisc = disc.is_absolute() && disc.lexically_normal() == disc.root_path();
    if (!driveC && !systemDisc) return false;
    prompter.Tell(
        "Wrong choice of disc drive.",
        "You have failed to choose the drive letter of your CD drive.\n\n"
        "It is certainly not the C: drive which is always a hard drive.\n\n"
        "Click on the down arrow to drop down the menu of drives available.  There should be one with a "
        "small CD icon beside it.\n\n"
        "Choose the CD drive and try again.",
        Icon::Error);
    return true;
}

} // namespace

ProgramStart EnterPreviousYear(int option, const platform::Folder& data, platform::ProcessLauncher& launcher,
                               platform::Prompter& prompter) {
    if (option < 0 || option > 7) {
        prompter.Tell("Error", "You have failed to make a selection.", Icon::Error);
        return ProgramStart::Stayed;
    }
    const auto& year = PreviousYears()[static_cast<size_t>(option)];
    const std::string y = year.YearText;
    const std::string programName = FoundIn(data, std::string(year.YearFolder) + "/" + YearProgramName);
    const auto program = ProgramIn(data, programName);
    if (!program) {
        const auto answer =
            prompter.Ask("Payroll system not available.",
                         "You are attempting to enter the " + y +
                             " payroll but there is no copy of this payroll on your hard disc.\n\n"
                             "You will have to reload the " +
                             y +
                             " payroll using the latest upgrade CD and the floppy disc backup "
                             "taken at the end of the " +
                             y +
                             " tax year.\n\n"
                             "The copy of the " +
                             y +
                             " payroll will be loaded on a separate part of your hard disc and will not "
                             "interfere with the current payroll system.\n\n"
                             "Do you want to load a copy of the " +
                             y + " payroll?",
                         Icon::Information, platform::Buttons::YesNo, platform::Answer::Yes);
        return answer == platform::Answer::Yes ? ProgramStart::OpenInstaller : ProgramStart::Stayed;
    }
    if (prompter.Ask("Warning", "You are about to enter the " + y + " payroll.", Icon::Information,
                     platform::Buttons::OkCancel, platform::Answer::Ok) != platform::Answer::Ok)
        return ProgramStart::Stayed;
    std::string why;
    try {
        why = StartJudged(launcher, *program, {}, data.Sub(fs::path(programName).parent_path().string()));
    } catch (const platform::FileError& e) {
        why = e.what();
    }
    if (!why.empty()) {
        prompter.Tell("Error",
                      "The " + y + " payroll program could not be started: " + why +
                          ".\n\nThe current payroll stays open.",
                      Icon::Error);
        return ProgramStart::Stayed;
    }
    return ProgramStart::EndProgram;
}

std::string OldPayrollsCaption(int selectedYear) {
    if (selectedYear < 1 || selectedYear > 8) return {};
    return std::string("Loading ") + PreviousYears()[static_cast<size_t>(selectedYear - 1)].YearText +
           " Payroll System";
}

ProgramStart InstallPreviousYear(int selectedYear, const fs::path& disc, const platform::Folder& data,
                                 platform::ProcessLauncher& launcher, platform::Prompter& prompter) {
    if (selectedYear < 1 || selectedYear > 8) return ProgramStart::Stayed;
    if (WrongDisc(disc, prompter)) return ProgramStart::Stayed;
    const auto& year = PreviousYears()[static_cast<size_t>(selectedYear - 1)];
    const std::string y = year.YearText;
    const auto drive = Disc(disc);
    const auto installer =
        drive ? ProgramIn(*drive, FoundIn(*drive, std::string(year.InstallFolder) + "/" + InstallProgramName))
              : std::nullopt;
    if (!installer) {
        prompter.Tell(
            "Error",
            "There is a fault.\n\nThe installation program for the " + y +
                " tax year cannot be found on the CD.\n\n"
                "Check that the CD is properly loaded.  Check that you have chosen the correct letter for "
                "your CD drive and check that you have loaded the correct CD.\n\n"
                "THE MOST LIKELY CAUSE IS THAT YOU HAVE NOT CHOSEN THE CORRECT LETTER FOR THE CD.",
            Icon::Error);
        return ProgramStart::Stayed;
    }
    // The installer starts in the data folder, entered through its handle, and is given the year's folder
    // by its name there (it makes the folder where it is missing): nothing is looked up again through the
    // data folder's name, which could be made to lead elsewhere while the installer runs.
    std::string target;
    try {
        target = platform::NameToHandOver(data, FoundIn(data, year.InstallFolder), true);
    } catch (const platform::FileError& e) {
        prompter.Tell("Error", e.what(), Icon::Error);
        return ProgramStart::CloseScreen;
    }
    if (!StartJudged(launcher, *installer, {target}, data).empty()) {
        prompter.Tell("Error",
                      "An error has occurred when trying to read the " + y +
                          " installation file.\n\nReturn and try setting the disc drive again.\n\n"
                          "If the error persists you may have to obtain a new copy of the CD.",
                      Icon::Warning);
        return ProgramStart::CloseScreen;
    }
    return ProgramStart::Installing;
}

ProgramStart UpgradeProgram(const fs::path& disc, const platform::Folder& programFolder,
                            platform::ProcessLauncher& launcher, platform::Prompter& prompter) {
    if (WrongDisc(disc, prompter)) return ProgramStart::Stayed;
    const auto drive = Disc(disc);
    if (!drive || !drive->HasFile(FoundIn(*drive, UpgradeDiscMarkName))) {
        prompter.Tell(
            "Error",
            "There is a fault.\n\nEither the upgrade disc is not in the correct drive, or the drive has "
            "not been correctly closed, or the upgrade disc is not designed to read into the present "
            "version of the software.\n\n"
            "Check that the disc is properly loaded and then return to check that you have chosen the "
            "correct drive (i.e. floppy drive or CDROM)\n\n"
            "If this does not correct the problem then contact Caldmoor GP Software because it would seem "
            "that the upgrade is not designed for the present version of the payroll software.  This "
            "upgrade seems to be being loaded out of sequence.",
            Icon::Warning);
        return ProgramStart::Stayed;
    }
    // The upgrade starts in the program folder, entered through its handle, and is given that folder as
    // "." rather than by its name.
    std::string folder;
    try {
        folder = platform::NameToHandOver(programFolder, "");
    } catch (const platform::FileError& e) {
        prompter.Tell("Error", e.what(), Icon::Error);
        return ProgramStart::Stayed;
    }
    const auto upgrade = ProgramIn(*drive, FoundIn(*drive, UpgradeProgramName));
    if (!upgrade || !StartJudged(launcher, *upgrade, {folder}, programFolder).empty()) {
        prompter.Tell(
            "Error",
            "An error has occurred when trying to read the payroll upgrade disc.\n\n"
            "Return and try setting the disc drive again.\n\n"
            "If the error persists follow the instructions in the accompanying sheets on how to load the "
            "upgrade from outside the existing program.",
            Icon::Warning);
        return ProgramStart::Stayed;
    }
    return ProgramStart::EndProgram;
}

} // namespace setup
