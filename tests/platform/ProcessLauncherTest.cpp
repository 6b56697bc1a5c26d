#include <gtest/gtest.h>

#include <tuple>

#include "PollUntil.h"
#include "SwappedFolder.h"
#include "TempFolder.h"
#include "platform/ProcessLauncher.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

void Program(const TempFolder& root, const std::string& name, const std::string& script) {
    root.Write(name, "#!/bin/sh\n" + script);
    fs::permissions(root / name, fs::perms::owner_all);
}

// What is handed over is a name in the folder the other program starts in, and only an entry that stands
// there and is no link.
TEST(NameToHandOver, ANameInTheFolderOrIsRefused) {
    TempFolder root;
    root.Write("data/let/L0001.doc", "letter");
    root.Write("other/let/L0001.doc", "someone else's");
    fs::create_symlink(root / "other/let/L0001.doc", root / "data/let/L0002.doc");
    fs::create_directory_symlink(root / "other/let", root / "data/letters");
    const Folder held = Folder::OpenOwn(root / "data");
    const Folder let = held.Sub("let");

    EXPECT_EQ(NameToHandOver(held, ""), ".");
    EXPECT_EQ(NameToHandOver(let, "L0001.doc"), "./L0001.doc");
    EXPECT_EQ(NameToHandOver(held, "2006Payroll", true), "./2006Payroll");
    for (const auto& [folder, name, mayBeMissing] :
         {std::tuple<const Folder*, std::string, bool>{&let, "L0002.doc", false},
          {&held, "letters", true},
          {&held, "2006Payroll", false},
          {&held, "let/L0001.doc", false},
          {&held, "../other", true},
          {&held, "..", true},
          {&held, ".", true}}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(NameToHandOver(*folder, name, mayBeMissing), FileError);
    }
}

TEST(NameToHandOver, AFolderMovedAsideWithALinkAtItsNameIsRefused) {
    TempFolder root;
    root.Write("data/let/L0001.doc", "letter");
    root.Write("other/let/L0001.doc", "someone else's");
    const Folder held = Folder::OpenOwn(root / "data");
    const Folder let = held.Sub("let");
    SwapForLink(root / "data", root / "other");
    for (const auto& [folder, name] :
         {std::pair<const Folder*, std::string>{&held, ""}, {&held, "2006Payroll"}, {&let, "L0001.doc"}}) {
        SCOPED_TRACE(folder->Path().string() + " " + name);
        try {
            NameToHandOver(*folder, name, true);
            ADD_FAILURE() << "handed over";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("The folder " + folder->Path().string() +
                                                      " is no longer the "
                                                      "folder the payroll program opened",
                                                  0),
                      0u)
                << e.what();
        }
    }
}

// The program judged through the held folder is the one that runs, in the folder held, with its
// arguments as they are, whatever its name leads to by then.
TEST(SystemLauncher, StartsTheVeryProgramJudgedInTheFolderHeld) {
    TempFolder root;
    // Each writes under another name and renames it into place as its last act, so that `ran` is there
    // only once all of it is written (the program runs on by itself; nothing waits for it to end).
    Program(root, "data/year/payroll", "printf '%s\\n' \"$1\" > ran.part && mv ran.part ran\n");
    Program(root, "other/year/payroll", "echo other > ran.part && mv ran.part ran\n");
    const Folder held = Folder::OpenOwn(root / "data");
    const fs::path aside = SwapForLink(root / "data", root / "other");
    SystemLauncher launcher;
    EXPECT_EQ(
        launcher.Start(ProgramFile::InFolder(held, "year/payroll"), {"a b; $HOME 'c'"}, held.Sub("year")),
        "");
    ASSERT_TRUE(PollUntil([&] { return fs::exists(aside / "year/ran"); }));
    EXPECT_EQ(TempFolder::BytesOf(aside / "year/ran"), "a b; $HOME 'c'\n");
    EXPECT_FALSE(fs::exists(root / "other/year/ran"));
}

TEST(ProgramFile, OnlyARunnablePlainFileReachedWithoutALink) {
    TempFolder root;
    Program(root, "data/prog", "");
    root.Write("data/plain.txt", "x");
    Program(root, "other/prog", "");
    fs::create_symlink(root / "other/prog", root / "data/linked");
    fs::create_directory_symlink(root / "other", root / "data/away");
    fs::create_directories(root / "data/folder");
    const Folder held = Folder::OpenOwn(root / "data");
    EXPECT_NO_THROW(ProgramFile::InFolder(held, "prog"));
    for (const char* refused : {"plain.txt", "missing", "linked", "away/prog", "folder"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(ProgramFile::InFolder(held, refused), FileError);
    }
    EXPECT_THROW(ProgramFile::Installed("relative/prog"), FileError);
    EXPECT_THROW(ProgramFile::Installed(root / "data/plain.txt"), FileError);
    EXPECT_EQ(ProgramFile::Installed("/bin/sh").Name(), "/bin/sh");
}

} // namespace
