#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/Documents.h"

namespace {

using namespace platform;

TEST(Documents, TheWordProcessorGetsThePathAsItsOneArgument) {
    TempFolder f;
    f.Write("bin/writer", "#!/bin/sh\n");
    std::filesystem::permissions(f / "bin/writer", std::filesystem::perms::owner_all);
    std::filesystem::create_directories(f / "let");
    RecordingLauncher launcher;
    WordProcessorDocuments documents(launcher, f / "bin/writer");
    // Blanks, a semicolon and a quote stay inside the one argument: no shell ever sees them.
    const auto document = f / "let/a b;'c.doc";
    EXPECT_EQ(documents.Open(document), "");
    ASSERT_EQ(launcher.History.size(), 1u);
    EXPECT_EQ(launcher.History[0].Program, f / "bin/writer");
    EXPECT_EQ(launcher.History[0].Arguments, std::vector<std::string>{document.string()});
    EXPECT_EQ(launcher.History[0].WorkingFolder, f / "let");

    // Refusals: a relative document, a missing program, a program that cannot start.
    EXPECT_NE(documents.Open("let/L0001.doc"), "");
    WordProcessorDocuments missing(launcher, f / "bin/none");
    EXPECT_NE(missing.Open(document), "");
    launcher.Failure = "failed";
    EXPECT_EQ(documents.Open(document), "failed");
    EXPECT_EQ(launcher.History.size(), 1u);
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
