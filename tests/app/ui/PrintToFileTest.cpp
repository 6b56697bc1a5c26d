// The print dialog's "Print to File", as every screen that prints reaches it: the file named there is
// written as any file the program writes for a person.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>

#include "PrintDialogAnswer.h"
#include "TempFolder.h"
#include "app/ui/PrintScreens.h"
#include "common/PrintPrimitives.h"
#include "common/ui/QtTestSupport.h"
#include "platform/Folder.h"
#include "platform/Prompter.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Refused: in the data folder, however reached, or where a pipe stands (said, nothing written, the
// printout not started). Taken: a new name, and a link, replaced by the PDF and never written through.
// No dialog offers the file an earlier print went to.
TEST(PrintToFile, TheDialogsFileIsJudgedAndWrittenAsAnyOutput) {
    TestApp();
    TempFolder root;
    const std::string records(4096, '\x07');
    root.Write("data/Totals.p07", records);
    root.Write("out/target.txt", "the user's");
    fs::create_symlink(root / "out/target.txt", root / "out/linked.pdf");
    fs::create_symlink(root / "data/Totals.p07", root / "out/into-data.pdf");
    fs::create_directory_symlink(root / "data", root / "out/data-link");
    ASSERT_EQ(::mkfifo((root / "out/pipe.pdf").c_str(), 0600), 0);
    const platform::Folder data = platform::Folder::OpenOwn(root / "data");
    struct Case {
        std::string Name;
        bool Refused;
    };
    const Case cases[] = {
        {"data/Totals.p07", true},         {"out/data-link/Totals.p07", true},
        {"out/into-data.pdf", true},       {"out/pipe.pdf", true},
        {"out/list.pdf", false},           {"out/linked.pdf", false},
        {"data/../data/Totals.p07", true},
    };
    QString last;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::ScriptedPrompter prompter;
        const QString file = QString::fromStdString((root / c.Name).string());
        QString offered;
        AnswerPrintDialog(file, &offered);
        auto canvas = app::ui::ChooseCanvas(nullptr, false, data, prompter);
        if (!last.isEmpty()) {
            EXPECT_NE(offered, last);
        }
        if (c.Refused) {
            EXPECT_EQ(canvas, nullptr);
            ASSERT_EQ(prompter.History().size(), 1u);
            EXPECT_EQ(prompter.History()[0].Title, "Print to File");
            EXPECT_NE(prompter.History()[0].Text.find("nothing has been written"), std::string::npos)
                << prompter.History()[0].Text;
            continue;
        }
        ASSERT_NE(canvas, nullptr);
        common::PrintJob job{*canvas, prompter};
        job.PrintTextAt(20, 20, "Lists of Employees");
        canvas->EndDocument();
        EXPECT_TRUE(prompter.History().empty());
        EXPECT_FALSE(fs::is_symlink(root / c.Name));
        EXPECT_EQ(root.Read(c.Name).substr(0, 5), "%PDF-");
        last = file;
    }
    EXPECT_EQ(root.Read("data/Totals.p07"), records);
    EXPECT_EQ(root.Read("out/target.txt"), "the user's");
    EXPECT_TRUE(fs::is_fifo(root / "out/pipe.pdf"));
    EXPECT_EQ(NamesIn(root / "data"), std::set<std::string>{"Totals.p07"});
    EXPECT_EQ(NamesIn(root / "out"), (std::set<std::string>{"target.txt", "linked.pdf", "into-data.pdf",
                                                            "data-link", "pipe.pdf", "list.pdf"}));
}

} // namespace
