// One program at a time per data set, and the same data folder however it is written.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "CommandRun.h"
#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "app/Startup.h"
#include "backup/BackupRestore.h"
#include "backup/CDBackup.h"
#include "platform/FileSystem.h"
#include "store/DataSetLock.h"
#include "store/ShippedDataSet.h"

namespace lock_test {
// The error every flock of this process gives while set: a file system that cannot lock files.
std::atomic<int> flockFailure{0};
} // namespace lock_test

extern "C" int flock(int fd, int operation) noexcept {
    if (const int err = lock_test::flockFailure.load()) {
        errno = err;
        return -1;
    }
    static const auto real = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
    return real(fd, operation);
}

namespace lock_test {

namespace fs = std::filesystem;

// DataSetLock::Take in a child process, which is stopped if it waits: what it threw, "taken", or
// "waited" when it did not end within the time.
std::string TakeInAChild(const fs::path& folder) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        std::string said;
        try {
            store::DataSetLock lock = TakeLock(folder);
            said = "taken";
        } catch (const std::exception& e) {
            said = e.what();
        }
        (void)!::write(out[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    pollfd p{out[0], POLLIN, 0};
    char buf[4096];
    while (::poll(&p, 1, 20000) > 0) {
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        said.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    const bool ended = ::waitpid(pid, nullptr, WNOHANG) == pid;
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return said.empty() ? "waited" : said;
    }
    return said;
}

std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        out[e.path().lexically_relative(root).generic_string()] =
            e.is_regular_file() ? platform::ReadWholeFile(e.path(), TestFileBound) : "(folder)";
    return out;
}

std::string Tool() {
    return std::string("'") + PAYROLL_TOOL + "'";
}

// A program that holds the data set's lock until it is killed.
struct HoldingProcess {
    pid_t Pid = -1;
    explicit HoldingProcess(const fs::path& folder) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        Pid = ::fork();
        if (Pid == 0) {
            ::close(ready[0]);
            try {
                store::DataSetLock lock = TakeLock(folder);
                (void)!::write(ready[1], "1", 1);
                for (;;)
                    ::pause();
            } catch (...) {
                ::_exit(1);
            }
        }
        ::close(ready[1]);
        char c = 0;
        (void)!::read(ready[0], &c, 1);
        ::close(ready[0]);
    }
    void Kill() {
        if (Pid <= 0) return;
        ::kill(Pid, SIGKILL);
        ::waitpid(Pid, nullptr, 0);
        Pid = -1;
    }
    ~HoldingProcess() { Kill(); }
};

TEST(DataSetLock, ASecondProgramIsRefusedAndChangesNothingUntilTheFirstEnds) {
    TempFolder root;
    const fs::path data = root / "data";
    InstallDataSet(data, "moke");
    HoldingProcess first(data);
    ASSERT_GT(first.Pid, 0);
    // The first program is in the middle of a payrun and a CD backup.
    root.Write("data/Employee.p07.tmp", "being written");
    root.Write("data/CDBackup.check/pass.dat", "being checked");
    const auto before = Snapshot(data);

    for (const char* command : {"tax", "practice", "employee 1", "payrun 1", "correct clear-all"}) {
        SCOPED_TRACE(command);
        const CommandRun run = RunIn(root.Path, Tool() + " --data data " + command + " </dev/null");
        EXPECT_EQ(run.Exit, 1);
        EXPECT_NE(run.Output.find("is open in another program"), std::string::npos) << run.Output;
    }
    EXPECT_THROW(TakeLock(data), store::DataSetInUse);
    try {
        app::ReadStartupSettings(data);
        ADD_FAILURE() << "started";
    } catch (const store::DataSetInUse& e) {
        EXPECT_NE(std::string(e.what()).find(data.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(Snapshot(data), before);

    // Killed, the first program holds nothing: the next start has the folder and clears what it left.
    first.Kill();
    const CommandRun run = RunIn(root.Path, Tool() + " --data data tax");
    EXPECT_EQ(run.Exit, 0) << run.Output;
    EXPECT_FALSE(fs::exists(data / "Employee.p07.tmp"));
    EXPECT_FALSE(fs::exists(data / "CDBackup.check"));
}

// payroll-install takes the folder's lock before it touches anything, and sweeps nothing: the folder is
// no data set yet, so whatever is in it is the user's, and a folder holding any of it is refused.
TEST(DataSetLock, TheInstallIsRefusedWhileTheFolderIsOpenAndTouchesNothingOfTheUsers) {
    const std::string install = std::string("'") + PAYROLL_INSTALL + "'";
    struct Case {
        const char* What;
        std::map<std::string, std::string> Before; // files in data/ first; "" names a folder
        bool Held;
        bool Refused = false; // the user's files are there
    };
    const std::map<std::string, std::string> usersFiles = {
        {"notes.partial", "mine"},      {"Photos.partial/me.jpg", "photo"},
        {"Payroll.zip.backup", "mine"}, {"Employee.p07.tmp/kept.txt", "mine"},
        {"report.writing", "mine"},     {"CorrectionStaging/mine.txt", "mine"},
    };
    const Case cases[] = {
        {"a missing folder", {}, false},
        {"an empty folder", {{"", ""}}, false},
        {"a folder of the user's files named like leftovers", usersFiles, false, true},
        {"a folder another program holds, half installed",
         {{store::InstallMarkFileName, "installing\r\n"}},
         true},
        {"a folder another program holds, with the user's files", usersFiles, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TempFolder root;
        const fs::path data = root / "data";
        for (const auto& [name, text] : c.Before)
            if (name.empty())
                fs::create_directories(data);
            else
                root.Write("data/" + name, text);
        std::optional<HoldingProcess> other;
        if (c.Held) {
            other.emplace(data);
            ASSERT_GT(other->Pid, 0);
        }
        const auto before = Snapshot(root.Path);

        const CommandRun run = RunIn(root.Path, install + " data");
        if (c.Refused) {
            EXPECT_EQ(run.Exit, 1) << run.Output;
            EXPECT_NE(run.Output.find("only in an empty folder"), std::string::npos) << run.Output;
            EXPECT_EQ(Snapshot(root.Path), before);
            continue;
        }
        if (c.Held) {
            EXPECT_EQ(run.Exit, 1) << run.Output;
            EXPECT_NE(run.Output.find("is open in another program"), std::string::npos) << run.Output;
            EXPECT_EQ(Snapshot(root.Path), before);
            continue;
        }
        EXPECT_EQ(run.Exit, 0) << run.Output;
        for (const auto& [name, text] : c.Before) {
            if (!name.empty()) {
                EXPECT_EQ(root.Read("data/" + name), text) << name;
            }
        }
        EXPECT_FALSE(fs::exists(data / store::InstallMarkFileName));
        // Released when the install ends: the data set opens.
        const CommandRun tax = RunIn(root.Path, Tool() + " --data data tax");
        EXPECT_EQ(tax.Exit, 0) << tax.Output;
    }
}

// A lock file that is no plain file (a pipe the user cannot write, whose open would wait for a writer)
// is refused at once, naming it, by the program's way in and by every tool command; nothing changes.
TEST(DataSetLock, ALockFileThatIsNoPlainFileIsRefusedAtOnce) {
    TempFolder root;
    const fs::path data = root / "data";
    InstallDataSet(data, "moke");
    const fs::path lockFile = data / store::DataSetLockFileName;
    ASSERT_EQ(::mkfifo(lockFile.c_str(), 0444), 0);
    const auto before = Snapshot(data);

    const std::string said = TakeInAChild(data);
    EXPECT_NE(said.find("The lock file " + lockFile.string() + " of the payroll data set is not a plain file"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("is open in another program"), std::string::npos) << said;
    for (const char* command : {"tax", "employee 1"}) {
        SCOPED_TRACE(command);
        const CommandRun run = RunIn(root.Path, "timeout 20 " + Tool() + " --data data " + command + " </dev/null");
        EXPECT_EQ(run.Exit, 1) << run.Output;
        EXPECT_NE(run.Output.find("is not a plain file"), std::string::npos) << run.Output;
    }
    EXPECT_EQ(Snapshot(data), before);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(lockFile)));
}

// A lock that fails for any reason but another holder (a file system that cannot lock files) is said
// as it is, never as another program having the data set open.
TEST(DataSetLock, ALockTheFileSystemCannotTakeIsNotTakenForAnotherProgram) {
    TempFolder root;
    const fs::path data = root / "data";
    InstallDataSet(data, "moke");
    for (const int err : {ENOLCK, EOPNOTSUPP, EINVAL}) {
        SCOPED_TRACE(err);
        flockFailure = err;
        try {
            TakeLock(data);
            ADD_FAILURE() << "taken";
        } catch (const store::DataSetInUse& e) {
            ADD_FAILURE() << e.what();
        } catch (const store::StoreError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("could not be locked against a second program: " + std::string(std::strerror(err))),
                      std::string::npos)
                << what;
            EXPECT_NE(what.find("Nothing has been changed."), std::string::npos) << what;
        }
        flockFailure = 0;
    }
    EXPECT_NO_THROW(TakeLock(data));
}

// An install refused because the folder already holds a data set leaves nothing it made there, not
// even a lock file.
TEST(DataSetLock, AnInstallOverADataSetLeavesNothing) {
    TempFolder root;
    const fs::path data = root / "data";
    InstallDataSet(data, "moke");
    fs::remove(data / store::DataSetLockFileName);
    const auto before = Snapshot(root.Path);
    const CommandRun run = RunIn(root.Path, std::string("'") + PAYROLL_INSTALL + "' data");
    EXPECT_EQ(run.Exit, 1) << run.Output;
    EXPECT_NE(run.Output.find("already holds a payroll data set; nothing was written."), std::string::npos)
        << run.Output;
    EXPECT_EQ(Snapshot(root.Path), before);
}

TEST(DataSetLock, ReleasedWhenItsHolderEndsAndKeptAcrossAHandOver) {
    TempFolder root;
    const fs::path data = root / "data";
    InstallDataSet(data, "moke");
    {
        const auto settings = app::ReadStartupSettings(data);
        EXPECT_THROW(TakeLock(data), store::DataSetInUse);
    }
    EXPECT_NO_THROW(TakeLock(data));

    // The lean payroll-tool hands a command it does not hold to payroll-tool-full with its lock: the
    // full tool is not refused (its usage for an unknown command), and nothing holds it afterwards.
    const CommandRun run = RunIn(root.Path, Tool() + " --data data no-such-command");
    EXPECT_EQ(run.Exit, 2) << run.Output;
    EXPECT_EQ(run.Output.find("is open in another program"), std::string::npos) << run.Output;
    EXPECT_NO_THROW(TakeLock(data));
}

// "--data .", "--data data/" and the program's current folder name the same data folder, whose floppy
// stand-in and CD images are beside it.
TEST(DataFolderPaths, EveryWayOfWritingTheFolderUsesTheSamePlacesBesideIt) {
    TempFolder root;
    const fs::path data = root / "data";
    InstallDataSet(data, "moke");
    fs::create_directories(root / "floppy");
    const fs::path here = fs::current_path();
    fs::current_path(data);
    const fs::path program = fs::current_path();
    for (const fs::path& written :
         {fs::path("."), fs::path("./"), data / "", program, fs::path("../data/")}) {
        SCOPED_TRACE(written.string());
        EXPECT_EQ(backup::FloppyDriveFolder(written), root.Path / "floppy");
        EXPECT_EQ(backup::DefaultCDImage(written, "14/12/2007").parent_path(), root.Path);
    }
    fs::current_path(here);

    struct Way {
        const char* Folder; // where the tool runs
        const char* Data;   // as --data gives it
    };
    for (const Way& way : {Way{"data", "."}, Way{".", "data/"}, Way{"data", "../data/"}}) {
        SCOPED_TRACE(way.Data);
        fs::remove_all(root / "floppy");
        fs::create_directories(root / "floppy");
        const CommandRun run = RunIn(root / way.Folder, Tool() + " --data " + way.Data + " backup floppy");
        EXPECT_EQ(run.Exit, 0) << run.Output;
        EXPECT_NE(run.Output.find("\"floppyDrive\": \"" + (root / "floppy").string() + "\""),
                  std::string::npos)
            << run.Output;
        EXPECT_TRUE(fs::exists(root / "floppy" / "Payroll.zip"));
        EXPECT_FALSE(fs::exists(data / "floppy"));
    }
}

// payroll-tool-full is looked for beside the real program only; its absence leaves --help working.
TEST(DataSetLock, TheLeanToolWithoutTheFullToolStillHelps) {
    TempFolder root;
    fs::create_directories(root / "bin");
    fs::copy_file(PAYROLL_TOOL, root / "bin" / "payroll-tool");
    fs::permissions(root / "bin" / "payroll-tool", fs::perms::owner_all);
    // A payroll-tool-full in the current folder is never run.
    root.Write("payroll-tool-full", "#!/bin/sh\necho ran-from-the-current-folder\n");
    fs::permissions(root / "payroll-tool-full", fs::perms::owner_all);
    InstallDataSet(root / "data", "moke");
    const std::string path = "PATH='" + (root / "bin").string() + "':/usr/bin:/bin ";

    CommandRun run = RunIn(root.Path, path + "payroll-tool --help");
    EXPECT_EQ(run.Exit, 0) << run.Output;
    EXPECT_NE(run.Output.find("usage: payroll-tool"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("payroll-tool-full"), std::string::npos) << run.Output;

    run = RunIn(root.Path, path + "payroll-tool --data data print staff-list --pdf x.pdf");
    EXPECT_EQ(run.Exit, 1) << run.Output;
    EXPECT_NE(run.Output.find("cannot run " + (root / "bin" / "payroll-tool-full").string()),
              std::string::npos)
        << run.Output;
    EXPECT_EQ(run.Output.find("ran-from-the-current-folder"), std::string::npos) << run.Output;
}

} // namespace lock_test
