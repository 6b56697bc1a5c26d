// The folder handle: every name reached from the folder's descriptor, never through a link, and a file
// written whole through a fresh temporary renamed in that descriptor.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "SparseFile.h"
#include "TempFolder.h"
#include "WriteHook.h"
#include "platform/Folder.h"
#include "platform/FolderRead.h"

namespace folder_test {

namespace fs = std::filesystem;

struct Folders {
    TempFolder Root;
    Folders() {
        Root.Write("held/Pract07.dat", "the practice");
        Root.Write("held/sub/inner.dat", "inner");
        Root.Write("elsewhere/secret", "someone else's");
        fs::create_directory_symlink(Root / "elsewhere", Root / "held/linked");
        fs::create_symlink(Root / "elsewhere/secret", Root / "held/secret.dat");
    }
};

TEST(Folder, NoLinkIsFollowedOnTheWayOrAtTheNameAndNoNameLeavesTheFolder) {
    Folders f;
    const auto held = platform::Folder::OpenOwn(f.Root / "held");
    for (const char* name : {"linked/secret", "secret.dat", "../elsewhere/secret", "sub/../../elsewhere/secret",
                             "/etc/passwd"}) {
        SCOPED_TRACE(name);
        const int fd = held.Open(name, O_RDONLY);
        EXPECT_LT(fd, 0);
        if (fd >= 0) ::close(fd);
        EXPECT_THROW(held.Read(name, TestFileBound), platform::FileError);
    }
    EXPECT_EQ(held.Read("sub/inner.dat", TestFileBound), "inner");
    EXPECT_THROW(held.Sub("linked"), platform::FileError);
    EXPECT_EQ(held.Sub("sub").Read("inner.dat", TestFileBound), "inner");
    EXPECT_THROW(platform::Folder::OpenOwn(f.Root / "held/linked"), platform::FileError);
}

// Moved, or its name taken by a link, after it was opened: the folder still reaches its own files.
// Names written in any case find the file as the folder spells it; a name not there keeps its spelling.
// A tree is removed with the links in it, never what they lead to; a link named is removed as a link.
TEST(Folder, ATreeIsRemovedWithoutGoingThroughALink) {
    Folders f;
    f.Root.Write("held/sub/deeper/more.dat", "more");
    fs::create_directory_symlink(f.Root / "elsewhere", f.Root / "held/sub/deeper/away");
    const platform::Folder held = platform::Folder::OpenOwn(f.Root / "held");
    EXPECT_TRUE(held.RemoveTree("sub"));
    EXPECT_TRUE(held.RemoveTree("linked"));
    EXPECT_TRUE(held.RemoveTree("missing"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(f.Root / "held/sub")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(f.Root / "held/linked")));
    EXPECT_EQ(f.Root.Read("elsewhere/secret"), "someone else's");
    EXPECT_EQ(f.Root.Read("held/Pract07.dat"), "the practice");
}

TEST(Folder, FindMatchesEachStandingPartWithoutRegardToCase) {
    Folders f;
    f.Root.Write("held/Payzip/Month01.zip", "zip");
    f.Root.Write("held/payzip2/x", "other");
    const auto held = platform::Folder::OpenOwn(f.Root / "held");
    const struct {
        const char* Asked;
        const char* Found;
    } cases[] = {
        {"pract07.DAT", "Pract07.dat"},         {"PAYZIP/month01.zip", "Payzip/Month01.zip"},
        {"payzip\\MONTH01.ZIP", "Payzip/Month01.zip"}, {"Payzip/Month02.zip", "Payzip/Month02.zip"},
        {"NewFolder/File.dat", "NewFolder/File.dat"}, {"SUB/Inner.DAT", "sub/inner.dat"},
        {"./sub//inner.dat", "sub/inner.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Asked);
        EXPECT_EQ(held.Find(c.Asked), c.Found);
    }
    EXPECT_EQ(held.Read(held.Find("PRACT07.dat"), TestFileBound), "the practice");
}

TEST(Folder, WhatBecomesOfItsNameChangesNothingOfWhereFilesGo) {
    Folders f;
    const auto held = platform::Folder::OpenOwn(f.Root / "held");
    fs::rename(f.Root / "held", f.Root / "moved");
    fs::create_directory_symlink(f.Root / "elsewhere", f.Root / "held");
    held.WriteWhole("Pract07.dat", "changed");
    held.WriteWhole("new.dat", "new");
    EXPECT_EQ(f.Root.Read("moved/Pract07.dat"), "changed");
    EXPECT_EQ(f.Root.Read("moved/new.dat"), "new");
    EXPECT_FALSE(fs::exists(f.Root / "elsewhere/new.dat"));
    EXPECT_EQ(f.Root.Read("elsewhere/secret"), "someone else's");
}

TEST(Folder, AWholeWriteReplacesALinkAtTheNameAndLeavesNoTemporary) {
    Folders f;
    const auto held = platform::Folder::OpenOwn(f.Root / "held");
    const auto before = held.List().size();
    held.WriteWhole("secret.dat", "ours now");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.Root / "held/secret.dat")));
    EXPECT_EQ(f.Root.Read("held/secret.dat"), "ours now");
    EXPECT_EQ(f.Root.Read("elsewhere/secret"), "someone else's");
    EXPECT_EQ(held.List().size(), before);
    struct stat st {};
    ASSERT_EQ(held.Stat("secret.dat", st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Folder, ATemporaryNeverTakesANameThatStandsAndIsRemovedOnlyWhenItIsOurs) {
    Folders f;
    const auto held = platform::Folder::OpenOwn(f.Root / "held");
    auto made = held.MakeTemporary("Pract07.dat");
    EXPECT_TRUE(made.Name.starts_with("Pract07.dat."));
    EXPECT_TRUE(made.Name.ends_with(platform::TemporarySuffix));
    ASSERT_GE(made.Fd, 0);
    // Something else put in its place is left where it stands.
    ASSERT_EQ(::unlinkat(held.Fd(), made.Name.c_str(), 0), 0);
    fs::create_symlink(f.Root / "elsewhere/secret", f.Root / "held" / made.Name);
    EXPECT_THROW(held.PutInPlace(made, "Pract07.dat"), platform::FileError);
    EXPECT_EQ(f.Root.Read("held/Pract07.dat"), "the practice");
    held.Discard(made);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f.Root / "held" / made.Name)));
}

// A file read in pieces or by a range is the plain file under the name alone: a link at the name or on
// the way is never followed and a pipe is never waited on; a range past the end comes back short.
TEST(Folder, ReadsInPiecesAndByRangeTakeOnlyThePlainFileUnderTheName) {
    Folders f;
    std::string big(200000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('a' + i % 26);
    f.Root.Write("held/big.dat", big);
    ASSERT_EQ(::mkfifo((f.Root / "held/pipe").c_str(), 0600), 0);
    const auto held = platform::Folder::OpenOwn(f.Root / "held");
    std::string joined;
    held.ReadInPieces("big.dat", big.size(), [&](const char* bytes, size_t n) { joined.append(bytes, n); });
    EXPECT_EQ(joined, big);
    EXPECT_EQ(held.ReadRange("big.dat", 26 * 1000 + 3, 5), "defgh");
    EXPECT_EQ(held.ReadRange("big.dat", 199998, 10), "gh"); // 199998 = 26 * 7692 + 6
    EXPECT_EQ(held.ReadRange("big.dat", 300000, 4), "");
    for (const char* name : {"secret.dat", "linked/secret", "pipe", "sub", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(held.ReadInPieces(name, 1 << 20, [](const char*, size_t) {}), platform::FileError);
        EXPECT_THROW(held.ReadRange(name, 0, 4), platform::FileError);
    }
}

// Every whole-file reader takes its caller's bound: a file at the bound is read whole; one past it, or one
// claiming gigabytes (sparse), is refused as too large, naming it, before a byte of it is handed on.
TEST(Folder, AFileBeyondTheCallersBoundIsRefusedBeforeAnythingIsRead) {
    TempFolder root;
    root.Write("Pract07.dat", "twelve bytes");
    MakeSparseFile(root / "Huge.dat", 3ull << 30);
    const auto held = platform::Folder::OpenOwn(root.Path);
    int pieces = 0;
    using Reader = std::function<std::string(const std::string&, std::uintmax_t)>;
    const std::pair<const char*, Reader> readers[] = {
        {"Read", [&](const std::string& n, std::uintmax_t b) { return held.Read(n, b); }},
        {"ReadInPieces",
         [&](const std::string& n, std::uintmax_t b) {
             std::string s;
             held.ReadInPieces(n, b, [&](const char* p, size_t k) {
                 ++pieces;
                 s.append(p, k);
             });
             return s;
         }},
        {"ReadFileIfThere",
         [&](const std::string& n, std::uintmax_t b) { return platform::ReadFileIfThere(held, n, b); }},
        {"ReadWholeFile",
         [&](const std::string& n, std::uintmax_t b) { return platform::ReadWholeFile(root / n, b); }},
        {"ReadPlainFile",
         [&](const std::string& n, std::uintmax_t b) { return platform::ReadPlainFile(root / n, b); }},
    };
    for (const auto& [what, read] : readers) {
        SCOPED_TRACE(what);
        EXPECT_EQ(read("Pract07.dat", 12), "twelve bytes");
        pieces = 0;
        for (const auto& [name, bound] : {std::pair<const char*, std::uintmax_t>{"Pract07.dat", 11},
                                          {"Huge.dat", std::uintmax_t{1} << 20}}) {
            try {
                read(name, bound);
                ADD_FAILURE() << name << " was read";
            } catch (const platform::FileTooLargeError& e) {
                EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
            }
        }
        EXPECT_EQ(pieces, 0);
    }
}

// A file made new holds what was given, and never takes a name where anything stands, a link included:
// what stands there is left as it was.
TEST(Folder, AFileMadeNewNeverTakesANameThatStands) {
    Folders f;
    const auto held = platform::Folder::OpenOwn(f.Root / "held");
    ASSERT_EQ(held.WriteNew("key", "0123\n"), 0);
    EXPECT_EQ(f.Root.Read("held/key"), "0123\n");
    struct stat st {};
    ASSERT_EQ(held.Stat("key", st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const char* name : {"key", "Pract07.dat", "secret.dat"}) {
        SCOPED_TRACE(name);
        errno = 0;
        EXPECT_EQ(held.WriteNew(name, "other"), -1);
        EXPECT_EQ(errno, EEXIST);
    }
    EXPECT_EQ(f.Root.Read("held/key"), "0123\n");
    EXPECT_EQ(f.Root.Read("held/Pract07.dat"), "the practice");
    EXPECT_EQ(f.Root.Read("elsewhere/secret"), "someone else's");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f.Root / "held/secret.dat")));
}

} // namespace folder_test

namespace folder_test {

// Folders made on the way to a chosen one: each reached from the one above it, so a folder swapped for
// a link once made (at each making after it) carries nothing elsewhere; links the person's path holds
// from the start are theirs, and a folder already standing is taken as it is.
TEST(Folder, MakeChosenReachesEachFolderItMakesFromTheOneAbove) {
    for (const char* swapped : {"new", "new/data"}) {
        SCOPED_TRACE(swapped);
        TempFolder root;
        fs::create_directory(root / "outside");
        fs::create_directory(root / "real");
        fs::create_directory_symlink(root / "real", root / "theirs");
        bool planted = false;
        platform::SetWriteHook([&](const fs::path& p) {
            if (planted || p != root / "theirs/new/data/year") return;
            planted = true;
            fs::rename(root / "real" / swapped, root / "moved");
            fs::create_directory_symlink(root / "outside", root / "real" / swapped);
        });
        const auto made = platform::Folder::MakeChosen(root / "theirs/new/data/year");
        platform::SetWriteHook({});
        ASSERT_TRUE(planted);
        EXPECT_TRUE(fs::is_empty(root / "outside"));
        const fs::path year = std::string(swapped) == "new" ? root / "moved/data/year" : root / "moved/year";
        struct stat st {};
        ASSERT_EQ(::stat(year.c_str(), &st), 0);
        EXPECT_EQ(made.Identity(), (platform::FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                                                           static_cast<std::uint64_t>(st.st_ino)}));
        EXPECT_EQ(made.Path(), root / "theirs/new/data/year");
    }
    TempFolder root;
    root.Write("stands/file", "kept");
    EXPECT_EQ(platform::Folder::MakeChosen(root / "stands/").Read("file", TestFileBound), "kept");
    EXPECT_THROW(platform::Folder::MakeChosen(root / "stands/file/below"), platform::FileError);
}

// Where a link leads is judged as the system follows it: each link on the way and at the end, a link's ".."
// its target's parent, a name not made yet by the nearest folder above it that stands.
TEST(Folder, WhereALinkLeadsIsJudgedFromTheFolderHoldingIt) {
    TempFolder root;
    root.Write("data/sub/Letter.doc", "a letter");
    root.Write("out/plain", "a file");
    fs::create_directories(root / "elsewhere/deep");
    fs::create_directory_symlink(root / "data", root / "out/to-data");
    fs::create_directory_symlink(root / "data/sub", root / "out/in-data");
    fs::create_directory_symlink(root / "elsewhere/deep", root / "out/deep");
    fs::create_symlink(root / "data/sub/Letter.doc", root / "out/to-letter");
    fs::create_symlink("to-letter", root / "out/chain");
    fs::create_symlink("loop", root / "out/loop");
    const auto data = platform::Folder::OpenOwn(root / "data");
    const auto out = platform::Folder::OpenOwn(root / "out");
    const struct {
        fs::path Target;
        bool Within;
    } cases[] = {
        {root / "data", true},           {root / "data/not-yet", true}, {root / "data/missing/deeper", true},
        {"to-data/Payroll.p07", true},   {"chain", true},               {"in-data/..", true},
        {"deep/../../data/sub", true},   {"plain", false},              {"not-yet", false},
        {"deep", false},                 {"deep/..", false},            {root / "elsewhere", false},
        {"", false},                     {"loop", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Target.string());
        EXPECT_EQ(out.LeadsWithin(c.Target, data.Identity()), c.Within);
    }
    std::string target;
    ASSERT_EQ(out.ReadLink("chain", target), 0);
    EXPECT_EQ(target, "to-letter");
    EXPECT_NE(out.ReadLink("plain", target), 0);
}

// A folder of the program's own that does not open says what stood at its name, the link not followed.
TEST(Folder, AnOwnFolderThatDoesNotOpenSaysWhatStoodThere) {
    TempFolder root;
    root.Write("file", "not a folder");
    fs::create_directory(root / "real");
    fs::create_directory_symlink(root / "real", root / "link");
    fs::create_symlink(root / "nowhere", root / "dangling");
    using Fault = platform::ChosenFolderFault;
    const struct {
        const char* Name;
        Fault Why;
    } cases[] = {{"missing", Fault::Missing}, {"file", Fault::NotAFolder}, {"link", Fault::Other},
                 {"dangling", Fault::Other}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            platform::Folder::OpenOwn(root / c.Name);
            ADD_FAILURE() << "opened";
        } catch (const platform::ChosenFolderError& e) {
            EXPECT_EQ(e.Why, c.Why);
            EXPECT_NE(std::string(e.what()).find((root / c.Name).string()), std::string::npos) << e.what();
        }
    }
}

} // namespace folder_test
