// Files the operator names outside the data folder: one check keeps every such name out of the data
// folder, however it is spelt or linked, and the file is put in place by a rename of a fresh private
// temporary, so a link at the name is replaced and nothing of the user's beside it is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

#include "OutsideWritesNamedFirst.h"
#include "TempFolder.h"
#include "WriteHook.h"
#include "platform/FileSystem.h"
#include "platform/OutputWriter.h"
#include "store/FileGate.h"
#include "store/OutputFile.h"
#include "store/TemporaryFiles.h"

namespace output_file_test {

namespace fs = std::filesystem;

// A data folder with its year's totals, and beside it the operator's folder, with links into the data.
struct Folders {
    TempFolder Root;
    fs::path Data = Root / "data";
    fs::path Outside = Root / "outside";
    Folders() {
        Root.Write("data/Totals.p07", "the year's totals");
        Root.Write("data/Payzip/Pay1.zip", "April");
        Root.Write("outside/theirs", "someone else's");
        fs::create_directory_symlink(Data, Outside / "to-data");
        fs::create_directory_symlink(Data / "Payzip", Outside / "to-payzip");
        fs::create_symlink(Data / "Totals.p07", Outside / "totals-link.pdf");
    }
    // The data folder's handle, as the session holds it.
    platform::Folder Handle() const { return platform::Folder::OpenOwn(Data); }
    int EntriesIn(const fs::path& folder) const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
            ++n;
        return n;
    }
};

// A name the operator chose, judged and then written through the folder judged, as every caller does.
void WriteChosen(const platform::Folder& data, const fs::path& path, const std::string& contents) {
    store::WriteOutputFile(data, store::JudgeOutputName(data, path), contents);
}

TEST(OutputFile, ANameInTheDataFolderOrReachingItIsRefusedByNameAndNothingChanges) {
    const char* names[] = {"data/Totals.p07",
                           "data/new.pdf",
                           "outside/../data/Totals.p07",
                           "outside/to-data/Totals.p07",
                           "outside/to-payzip/Pay1.zip",
                           "outside/to-data/new/x.pdf",
                           "outside/totals-link.pdf",
                           "data",
                           "outside/to-data"};
    for (const bool held : {false, true}) {
        for (const char* name : names) {
            SCOPED_TRACE(std::string(name) + (held ? ", the data folder held" : ""));
            Folders f;
            std::optional<store::FileGate> gate;
            if (held) gate.emplace(platform::Folder::OpenOwn(f.Data));
            const platform::Folder own = f.Handle();
            const platform::Folder& data = held ? gate->DataFolder() : own;
            const int before = f.EntriesIn(f.Data);
            const fs::path path = f.Root / name;
            try {
                WriteChosen(data, path, "%PDF a printout");
                ADD_FAILURE() << "written";
            } catch (const platform::FileError& e) {
                EXPECT_NE(std::string(e.what()).find(fs::absolute(path).lexically_normal().string()),
                          std::string::npos)
                    << e.what();
            }
            EXPECT_EQ(f.Root.Read("data/Totals.p07"), "the year's totals");
            EXPECT_EQ(f.Root.Read("data/Payzip/Pay1.zip"), "April");
            EXPECT_EQ(f.EntriesIn(f.Data), before);
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f.Outside / "totals-link.pdf")));
        }
    }
}

// The printouts take the same way while a data set is open.
TEST(OutputFile, APrintoutToADataFileIsRefusedWhileTheDataSetIsOpen) {
    Folders f;
    const platform::Folder data = f.Handle();
    const auto write = [&](const fs::path& path, const std::string& contents) {
        const platform::OutputWriter writer =
            store::OutputWriterFor(data, store::JudgeOutputName(data, path));
        writer(contents);
    };
    EXPECT_THROW(write(f.Data / "Totals.p07", "%PDF"), platform::FileError);
    EXPECT_THROW(write(f.Outside / "to-data" / "Totals.p07", "%PDF"), platform::FileError);
    write(f.Outside / "list.pdf", "%PDF");
    EXPECT_EQ(f.Root.Read("data/Totals.p07"), "the year's totals");
    EXPECT_EQ(f.Root.Read("outside/list.pdf"), "%PDF");
}

TEST(OutputFile, ALinkAtTheNameIsReplacedAndTheUsersFilesBesideItAreKept) {
    Folders f;
    fs::create_symlink(f.Outside / "theirs", f.Outside / "out.pdf");
    f.Root.Write("outside/out.pdf.tmp", "mine");
    f.Root.Write("outside/out.pdf.writing", "mine too");
    const int before = f.EntriesIn(f.Outside);
    {
        OutsideWritesNamedFirst watch(f.Data);
        WriteChosen(f.Handle(), f.Outside / "out.pdf", "%PDF new");
        EXPECT_GE(watch.Seen, 2);
        EXPECT_TRUE(watch.Unnamed.empty()) << watch.Unnamed.front();
        EXPECT_TRUE(watch.JournalClear());
    }
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(f.Outside / "out.pdf")));
    EXPECT_EQ(f.Root.Read("outside/out.pdf"), "%PDF new");
    EXPECT_EQ(f.Root.Read("outside/theirs"), "someone else's");
    EXPECT_EQ(f.Root.Read("outside/out.pdf.tmp"), "mine");
    EXPECT_EQ(f.Root.Read("outside/out.pdf.writing"), "mine too");
    EXPECT_EQ(f.EntriesIn(f.Outside), before);
    struct stat st {};
    ASSERT_EQ(::stat((f.Outside / "out.pdf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
}

// An output not put in place (a failed read-back) leaves the name as it was and no temporary.
TEST(OutputFile, OneNotPutInPlaceLeavesTheNameAsItWas) {
    Folders f;
    f.Root.Write("outside/bank", "last month");
    const int before = f.EntriesIn(f.Outside);
    {
        const platform::Folder data = f.Handle();
        const store::JudgedOutput at = store::JudgeOutputName(data, f.Outside / "bank");
        store::OutputFile out(data, at.Folder, at.Name);
        out.Write("this month");
        EXPECT_TRUE(fs::exists(out.Temporary()));
        EXPECT_EQ(out.Temporary().parent_path(), f.Outside);
    }
    EXPECT_EQ(f.Root.Read("outside/bank"), "last month");
    EXPECT_EQ(f.EntriesIn(f.Outside), before);
    EXPECT_FALSE(fs::exists(f.Data / store::TemporaryFilesJournalName));
}

using Writer = void (*)(const platform::Folder& data, const fs::path& path, const std::string& contents);
void ThroughTheStore(const platform::Folder& data, const fs::path& path, const std::string& contents) {
    WriteChosen(data, path, contents);
}
void ThroughThePlatform(const platform::Folder&, const fs::path& path, const std::string& contents) {
    platform::ChosenFileWriter(path)(contents);
}

// The chosen folder swapped for a link to the data folder after it was judged, when the temporary is made
// or when it is renamed: everything is written in the folder judged, nothing in the data folder.
TEST(OutputFile, AFolderSwappedForALinkToTheDataFolderAfterItsCheckLeavesTheDataFolderAlone) {
    for (const Writer write : {&ThroughTheStore, &ThroughThePlatform}) {
        for (const bool atTheRename : {false, true}) {
            SCOPED_TRACE(std::string(write == &ThroughTheStore ? "store" : "platform") +
                         (atTheRename ? ", swapped at the rename" : ", swapped at the first write"));
            Folders f;
            const fs::path out = f.Root / "out";
            fs::create_directory(out);
            const int before = f.EntriesIn(f.Data);
            bool swapped = false;
            platform::SetWriteHook([&](const fs::path& path) {
                if (swapped || path.parent_path() != out) return;
                if ((path.filename() == "Totals.p07") != atTheRename) return;
                fs::rename(out, f.Root / "out.real");
                fs::create_directory_symlink(f.Data, out);
                swapped = true;
            });
            try {
                write(f.Handle(), out / "Totals.p07", "%PDF a printout");
            } catch (const platform::FileError&) {
                // Refused is as good as written in the folder judged: never into the data folder.
            }
            platform::SetWriteHook({});
            EXPECT_TRUE(swapped);
            EXPECT_EQ(f.Root.Read("data/Totals.p07"), "the year's totals");
            EXPECT_EQ(f.EntriesIn(f.Data), before);
            EXPECT_EQ(f.Root.Read("out.real/Totals.p07"), "%PDF a printout");
            EXPECT_EQ(f.EntriesIn(f.Root / "out.real"), 1);
        }
    }
}

// The chosen folder swapped for a link once the caller has judged it, before anything is written: every
// writer given the judged folder writes there, and nothing reaches the place the link leads to.
TEST(OutputFile, AFolderSwappedForALinkAfterItWasJudgedIsNeverReachedThroughIt) {
    struct Way {
        const char* Name;
        std::function<void(const platform::Folder& data, store::JudgedOutput& at,
                           const std::string& contents)>
            Write;
    };
    const Way ways[] = {
        {"an output file", [](const platform::Folder& data, store::JudgedOutput& at,
                              const std::string& contents) { store::WriteOutputFile(data, at, contents); }},
        {"a printout",
         [](const platform::Folder& data, store::JudgedOutput& at, const std::string& contents) {
             store::OutputWriterFor(data, std::move(at))(contents);
         }},
        {"an output put in place by hand",
         [](const platform::Folder& data, store::JudgedOutput& at, const std::string& contents) {
             store::OutputFile out(data, at.Folder, at.Name);
             out.Write(contents);
             out.PutInPlace();
         }},
    };
    for (const Way& way : ways) {
        for (const bool toData : {true, false}) {
            SCOPED_TRACE(std::string(way.Name) +
                         (toData ? ", linked to the data folder" : ", linked elsewhere"));
            Folders f;
            const fs::path out = f.Root / "out";
            const fs::path elsewhere = f.Root / "elsewhere";
            fs::create_directory(out);
            fs::create_directory(elsewhere);
            const platform::Folder data = f.Handle();
            store::JudgedOutput at = store::JudgeOutputName(data, out / "Totals.p07");
            fs::rename(out, f.Root / "out.judged");
            fs::create_directory_symlink(toData ? f.Data : elsewhere, out);
            const auto dataNames = NamesIn(f.Data);
            way.Write(data, at, "%PDF a printout");
            EXPECT_EQ(f.Root.Read("out.judged/Totals.p07"), "%PDF a printout");
            EXPECT_EQ(NamesIn(f.Root / "out.judged"), std::set<std::string>{"Totals.p07"});
            EXPECT_EQ(f.Root.Read("data/Totals.p07"), "the year's totals");
            EXPECT_EQ(NamesIn(f.Data), dataNames);
            EXPECT_TRUE(fs::is_empty(elsewhere));
        }
    }
}

// A name at which a pipe, a device node or a folder stands is refused, naming it, and left as it is: a
// printout never takes the place of a FIFO or a device.
TEST(OutputFile, ANameHoldingAPipeADeviceOrAFolderIsRefusedByNameAndLeft) {
    struct Kind {
        const char* What;
        fs::file_type Type;
    };
    for (const Writer write : {&ThroughTheStore, &ThroughThePlatform}) {
        for (const Kind kind : {Kind{"pipe", fs::file_type::fifo}, Kind{"device", fs::file_type::character},
                                Kind{"folder", fs::file_type::directory}}) {
            SCOPED_TRACE(std::string(write == &ThroughTheStore ? "store, " : "platform, ") + kind.What);
            Folders f;
            const fs::path name = f.Outside / "Totals.pdf";
            if (kind.Type == fs::file_type::fifo) {
                ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
            }
            if (kind.Type == fs::file_type::directory) fs::create_directory(name);
            // The null device's numbers; only a user allowed to make device nodes can try this one.
            if (kind.Type == fs::file_type::character &&
                ::mknod(name.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                continue;
            const int before = f.EntriesIn(f.Outside);
            try {
                write(f.Handle(), name, "%PDF a printout");
                ADD_FAILURE() << "written";
            } catch (const platform::FileError& e) {
                EXPECT_NE(std::string(e.what()).find(name.string()), std::string::npos) << e.what();
            }
            EXPECT_EQ(fs::symlink_status(name).type(), kind.Type);
            EXPECT_EQ(f.EntriesIn(f.Outside), before);
        }
    }
}

// The data folder renamed while its lock is held and a new folder made under its old name: the moved
// folder is still the data folder, by its new name or through a link, and the new one is not.
TEST(OutputFile, TheDataFolderIsJudgedByItsHandleAfterItsNameMoves) {
    Folders f;
    store::FileGate gate(platform::Folder::OpenOwn(f.Data));
    const fs::path moved = f.Root / "moved";
    fs::rename(f.Data, moved);
    fs::create_directory(f.Data);
    fs::create_directory_symlink(moved, f.Outside / "to-moved");
    const platform::Folder& data = gate.DataFolder();
    struct Case {
        fs::path Folder;
        bool Refused;
    };
    for (const Case& c : {Case{moved, true}, Case{moved / "Payzip", true}, Case{f.Outside / "to-moved", true},
                          Case{f.Data, false}}) {
        SCOPED_TRACE(c.Folder.string());
        const fs::path path = c.Folder / "out.pdf";
        if (c.Refused) {
            EXPECT_THROW(WriteChosen(data, path, "%PDF"), platform::FileError);
            EXPECT_THROW(store::CheckOutputFolder(data, c.Folder), platform::FileError);
            EXPECT_THROW(store::OpenOutputFolder(data, c.Folder), platform::FileError);
            EXPECT_FALSE(fs::exists(path));
        } else {
            EXPECT_NO_THROW(WriteChosen(data, path, "%PDF"));
            EXPECT_NO_THROW(store::CheckOutputFolder(data, c.Folder));
            EXPECT_NO_THROW(store::OpenOutputFolder(data, c.Folder));
            EXPECT_EQ(f.Root.Read("data/out.pdf"), "%PDF");
        }
    }
    EXPECT_EQ(f.Root.Read("moved/Totals.p07"), "the year's totals");
}

TEST(OutputFolder, ABackupFolderThatIsInOrReachesTheDataFolderIsRefused) {
    Folders f;
    const platform::Folder data = f.Handle();
    for (const char* name : {"data", "data/Payzip", "data/not-yet/sub", "outside/to-payzip",
                             "outside/to-data/x", "outside/../data/Payzip"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(store::CheckOutputFolder(data, f.Root / name), platform::FileError);
    }
    for (const char* name : {"outside", "outside/floppy", "."}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(store::CheckOutputFolder(data, f.Root / name));
    }
}

} // namespace output_file_test
