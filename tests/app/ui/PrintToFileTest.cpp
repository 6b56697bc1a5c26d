// A printout written to a file, as every screen that prints reaches it: the file is chosen only by "Print
// to a PDF file", judged as soon as it is named and written as any file the program writes for a person.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "PrintJobDefaults.h"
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

// Refused as soon as named: in the data folder, however reached (a link to a journal's name not made yet
// too), or where a pipe or a socket stands (said at once without waiting on it, nothing written, the
// printout not started). Taken: a new name, and a
// link, replaced by the PDF and never written through.
TEST(PrintToFile, TheNameIsJudgedWhenChosenAndWrittenAsAnyOutput) {
    TestApp();
    TempFolder root;
    const std::string records(4096, '\x07');
    root.Write("data/Totals.p07", records);
    root.Write("out/target.txt", "the user's");
    fs::create_symlink(root / "out/target.txt", root / "out/linked.pdf");
    fs::create_symlink(root / "data/Totals.p07", root / "out/into-data.pdf");
    fs::create_symlink(root / "data/RestoreUnderWay.dat", root / "out/journal.pdf");
    fs::create_directory_symlink(root / "data", root / "out/data-link");
    ASSERT_EQ(::mkfifo((root / "out/pipe.pdf").c_str(), 0600), 0);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketName = (root / "out/socket.pdf").string();
    ASSERT_LT(socketName.size(), sizeof(address.sun_path));
    socketName.copy(address.sun_path, socketName.size());
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    const platform::Folder data = platform::Folder::OpenOwn(root / "data");
    struct Case {
        std::string Name;
        bool Refused;
    };
    const Case cases[] = {
        {"data/Totals.p07", true},
        {"out/data-link/Totals.p07", true},
        {"out/into-data.pdf", true},
        {"out/journal.pdf", true},
        {"out/pipe.pdf", true},
        {"out/socket.pdf", true},
        {"out/list.pdf", false},
        {"out/linked.pdf", false},
        {"data/../data/Totals.p07", true},
        {"out/plain", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::ScriptedPrompter prompter;
        auto canvas = app::ui::PdfCanvasFor(QString::fromStdString((root / c.Name).string()), data, prompter);
        if (c.Refused) {
            EXPECT_EQ(canvas, nullptr);
            ASSERT_EQ(prompter.History().size(), 1u);
            EXPECT_EQ(prompter.History()[0].Title, "Print to a PDF file");
            EXPECT_NE(prompter.History()[0].Text.find("nothing has been written"), std::string::npos)
                << prompter.History()[0].Text;
            continue;
        }
        ASSERT_NE(canvas, nullptr);
        common::PrintJob job{*canvas, prompter, NewPracticePrint, Unwatched()};
        job.PrintTextAt(20, 20, "Lists of Employees");
        canvas->EndDocument();
        EXPECT_TRUE(prompter.History().empty());
        const std::string written = c.Name.ends_with(".pdf") ? c.Name : c.Name + ".pdf";
        EXPECT_FALSE(fs::is_symlink(root / written));
        EXPECT_EQ(root.Read(written).substr(0, 5), "%PDF-");
    }
    EXPECT_EQ(root.Read("data/Totals.p07"), records);
    EXPECT_EQ(root.Read("out/target.txt"), "the user's");
    EXPECT_TRUE(fs::is_fifo(root / "out/pipe.pdf"));
    ::close(socket);
    EXPECT_EQ(NamesIn(root / "data"), std::set<std::string>{"Totals.p07"});
    EXPECT_EQ(NamesIn(root / "out"),
              (std::set<std::string>{"target.txt", "linked.pdf", "into-data.pdf", "journal.pdf", "data-link",
                                     "pipe.pdf", "socket.pdf", "list.pdf", "plain.pdf"}));
}

// The chosen folder swapped for a link while the printout is drawn, after its name was judged: the PDF is
// written in the folder judged, and nothing where the link leads.
TEST(PrintToFile, AFolderSwappedForALinkAfterTheNameWasJudgedIsNeverReachedThroughIt) {
    TestApp();
    for (const bool toData : {true, false}) {
        SCOPED_TRACE(toData ? "linked to the data folder" : "linked elsewhere");
        TempFolder root;
        root.Write("data/Totals.p07", "the year's totals");
        fs::create_directory(root / "out");
        fs::create_directory(root / "elsewhere");
        const platform::Folder data = platform::Folder::OpenOwn(root / "data");
        platform::ScriptedPrompter prompter;
        auto canvas =
            app::ui::PdfCanvasFor(QString::fromStdString((root / "out/list.pdf").string()), data, prompter);
        ASSERT_NE(canvas, nullptr);
        common::PrintJob job{*canvas, prompter, NewPracticePrint, Unwatched()};
        job.PrintTextAt(20, 20, "Lists of Employees");
        fs::rename(root / "out", root / "out.judged");
        fs::create_directory_symlink(toData ? root / "data" : root / "elsewhere", root / "out");
        canvas->EndDocument();
        EXPECT_TRUE(prompter.History().empty());
        EXPECT_EQ(root.Read("out.judged/list.pdf").substr(0, 5), "%PDF-");
        EXPECT_EQ(NamesIn(root / "out.judged"), std::set<std::string>{"list.pdf"});
        EXPECT_EQ(NamesIn(root / "data"), std::set<std::string>{"Totals.p07"});
        EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
    }
}

} // namespace
