#include <gtest/gtest.h>

#include "SwappedFolder.h"
#include "TempFolder.h"
#include "WaitingProgram.h"
#include "platform/Documents.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

TEST(Documents, TheWordProcessorGetsTheNameInItsFolderAsItsOneArgument) {
    TempFolder f;
    f.Write("bin/writer", "#!/bin/sh\n");
    std::filesystem::permissions(f / "bin/writer", std::filesystem::perms::owner_all);
    // Blanks, a semicolon and a quote stay inside the one argument: no shell ever sees them.
    f.Write("let/a b;'c.doc", "letter");
    const Folder held = Folder::OpenOwn(f.Path);
    RecordingLauncher launcher;
    WordProcessorDocuments documents(launcher, f / "bin/writer");
    EXPECT_EQ(documents.Open(held, "let/a b;'c.doc"), "");
    ASSERT_EQ(launcher.History.size(), 1u);
    EXPECT_EQ(launcher.History[0].Program, f / "bin/writer");
    EXPECT_EQ(launcher.History[0].Arguments, std::vector<std::string>{"./a b;'c.doc"});
    EXPECT_EQ(launcher.History[0].WorkingFolder, f / "let");

    // Refusals: a missing program, a program that cannot start, a document that is not there.
    WordProcessorDocuments missing(launcher, f / "bin/none");
    EXPECT_NE(missing.Open(held, "let/a b;'c.doc"), "");
    launcher.Failure = "failed";
    EXPECT_EQ(documents.Open(held, "let/a b;'c.doc"), "failed");
    for (const char* refused : {"let/L0001.doc", "let/", "../let/a b;'c.doc", "/etc/passwd"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(documents.Open(held, refused), FileError);
    }
    EXPECT_EQ(launcher.History.size(), 1u);
}

// The data folder moved aside and a link to another folder left at its name while the program holds it:
// the other folder's letter is never handed to the word processor.
TEST(Documents, AFolderSwappedForALinkHandsNothingOver) {
    TempFolder root;
    root.Write("data/let/L0001.doc", "the practice's letter");
    root.Write("other/let/L0001.doc", "someone else's letter");
    const Folder held = Folder::OpenOwn(root / "data");
    RecordingDocuments word;
    SwapForLink(root / "data", root / "other");
    try {
        word.Open(held, "let/L0001.doc");
        ADD_FAILURE() << "handed over";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("The folder " + (root / "data").string() + " is no longer", 0),
                  0u)
            << e.what();
    }
    EXPECT_TRUE(word.Opened.empty());
}

// The data folder moved aside and a link to another folder X left at its name while the word processor
// loads: it opens the practice's letter in the folder held, and X is untouched.
TEST(Documents, AFolderSwappedWhileTheWordProcessorLoadsLeavesTheOtherFolderAlone) {
    TempFolder root;
    root.Write("data/let/L0001.doc", "the practice's letter\n");
    root.Write("other/let/L0001.doc", "someone else's letter\n");
    WaitingProgram writer(root / "bin/writer", "printf 'edited\\n' >> \"$1\"");
    const Folder held = Folder::OpenOwn(root / "data");
    SystemLauncher launcher;
    WordProcessorDocuments documents(launcher, root / "bin/writer");
    ASSERT_EQ(documents.Open(held, "let/L0001.doc"), "");
    const auto other = FolderTree(root / "other");
    const fs::path aside = SwapForLink(root / "data", root / "other");
    ASSERT_TRUE(writer.LetGoAndWait());
    EXPECT_EQ(FolderTree(root / "other"), other);
    EXPECT_EQ(TempFolder::BytesOf(aside / "let/L0001.doc"), "the practice's letter\nedited\n");
}

TEST(Documents, TheConfiguredProgramOrTheFallback) {
    TempFolder f;
    EXPECT_EQ(ConfiguredWordProcessor(f / "documents.ini", "/usr/bin/lowriter"), "/usr/bin/lowriter");
    f.Write("documents.ini", "[WordProcessor]\nProgram=/opt/writer/bin/writer\n");
    EXPECT_EQ(ConfiguredWordProcessor(f / "documents.ini", "/usr/bin/lowriter"), "/opt/writer/bin/writer");
    f.Write("documents.ini", "[WordProcessor]\nProgram=\n");
    EXPECT_EQ(ConfiguredWordProcessor(f / "documents.ini", "/usr/bin/lowriter"), "/usr/bin/lowriter");
}

} // namespace
