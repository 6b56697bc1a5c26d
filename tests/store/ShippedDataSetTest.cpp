#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "WriteHook.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/DataSet.h"
#include "store/PasswordFile.h"
#include "store/PracticeSettings.h"
#include "store/RecordFile.h"
#include "store/ShippedDataSet.h"
#include "store/TaxParameters.h"

namespace {

using namespace store;

// The install's checks on the folder opened as the program opens it: a missing folder holds nothing.
bool Holds(const std::filesystem::path& folder) {
    return std::filesystem::exists(folder) && HoldsDataSet(platform::Folder::OpenOwn(folder));
}
InstallMarkFound::Kind MarkIn(const std::filesystem::path& folder) {
    return std::filesystem::exists(folder) ? FindInstallMark(platform::Folder::OpenOwn(folder)).Mark
                                           : InstallMarkFound::None;
}

// `slowChecks` also checks the password, which takes a deliberately slow hash.
void ExpectNewInstallation(const std::filesystem::path& folder, bool slowChecks = true) {
    DataSet data = OpenDataSet(folder);

    TaxParameters tax = ReadTaxParameters(OpenDataSet(folder));
    EXPECT_EQ(tax.StartingRateBand, 2230); // the set from May 2007
    EXPECT_EQ(tax.BasicRateBand, 32370);
    EXPECT_EQ(tax.EmployerNICRates[4].BandB, 3.7f);
    PracticeSettingsRead practice = ReadPracticeSettings(OpenDataSet(folder));
    EXPECT_FALSE(practice.Notice);
    EXPECT_EQ(practice.Settings.WindowOpeningSpeed, 170);
    PasswordFile pass = ReadPasswordFile(OpenDataSet(folder));
    if (slowChecks) {
        EXPECT_TRUE(VerifyPassword("moke", pass.PayrollLine));
    }
    EXPECT_EQ(pass.PayrollLine, pass.PracticeManagerLine);
    EXPECT_EQ(data.ReadCurrentTaxPeriod(), 0);
    EXPECT_EQ(data.CountEmployees(true), 0);
    for (int p = 1; p <= 12; ++p)
        EXPECT_FALSE(data.MonthAdjustmentsSaved(p));
    EXPECT_EQ(data.ReadEOYSubmissionCount(), 0);
    EXPECT_EQ(data.ReadEOYData().Data.AcceptedSubmissionExists, 0);

    RecordFile payacc = data.Records("payacc.dat", AccountsLinkRecordLength);
    EXPECT_EQ(payacc.RecordCount(), 127);
    EXPECT_EQ(payacc.Read<AccountsLinkHeader>(1).Value1, 0);
    EXPECT_EQ(payacc.Read<AccountsLinkHeader>(3).Value1, 1);
    EXPECT_EQ(payacc.Read<AccountsLinkRecord>(8).InUse[0], FreeMarker);
    EXPECT_EQ(data.Records("Sched07.dat", ScheduleBreakRecordLength).RecordCount(), 8400);
    EXPECT_EQ(data.Records("payref.dat", ChequeNumberRecordLength).RecordCount(), 1452);
    EXPECT_EQ(practice.Settings.BankExportFolder,
              std::filesystem::absolute(folder).lexically_normal().string());
    EXPECT_FALSE(MarkIn(folder) == InstallMarkFound::Interrupted);
}

TEST(ShippedDataSet, ANewFolderReadsAsANewInstallation) {
    TempFolder dir;
    InstallDataSet(dir / "data", "moke");
    const auto folder = dir / "data";
    ExpectNewInstallation(folder);

    EXPECT_TRUE(Holds(folder));
    EXPECT_THROW(InstallDataSet(folder, "other"), StoreError); // never over an existing data set
    EXPECT_TRUE(VerifyPassword("moke", ReadPasswordFile(OpenDataSet(folder)).PayrollLine));
}

// A 24-bit uncompressed BMP file read by its headers: width, height and each pixel's red, green and blue.
struct Bitmap {
    int Width = 0, Height = 0;
    std::vector<std::array<int, 3>> Pixels;
};
Bitmap ReadBitmap(const std::string& bytes) {
    auto number = [&](size_t at, int size) {
        std::uint32_t v = 0;
        for (int i = size - 1; i >= 0; --i)
            v = v * 256 + static_cast<unsigned char>(bytes.at(at + static_cast<size_t>(i)));
        return v;
    };
    Bitmap b;
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(number(2, 4), bytes.size());
    EXPECT_EQ(number(28, 2), 24u); // bits a pixel
    EXPECT_EQ(number(30, 4), 0u);  // not compressed
    b.Width = static_cast<int>(number(18, 4));
    b.Height = static_cast<int>(number(22, 4));
    const size_t start = number(10, 4), row = (static_cast<size_t>(b.Width) * 3 + 3) / 4 * 4;
    EXPECT_EQ(start + row * static_cast<size_t>(b.Height), bytes.size());
    if (b.Width <= 0 || b.Height <= 0 || start + row * static_cast<size_t>(b.Height) != bytes.size())
        return b;
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) {
            const size_t at = start + row * static_cast<size_t>(y) + static_cast<size_t>(x) * 3;
            b.Pixels.push_back({static_cast<unsigned char>(bytes[at + 2]),
                                static_cast<unsigned char>(bytes[at + 1]),
                                static_cast<unsigned char>(bytes[at])});
        }
    return b;
}

// A new installation holds the main screen's two cloud pictures, private to their user: clouds in a blue
// sky, and a picture in greys only. Pictures of the practice's own already in the folder, under either
// name in any case, are kept and only the missing one is written.
TEST(ShippedDataSet, AnInstallWritesTheCloudPicturesAndKeepsThePracticesOwn) {
    TempFolder dir;
    InstallDataSet(dir / "data", "moke");
    for (const char* name : {"clouds.bmp", "gyclouds.bmp"}) {
        SCOPED_TRACE(name);
        const auto mode = std::filesystem::status(dir / "data" / name).permissions();
        EXPECT_EQ(mode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none);
        const Bitmap b = ReadBitmap(dir.Read(std::string("data/") + name));
        ASSERT_GE(b.Width, 320);
        ASSERT_GE(b.Height, 200);
        ASSERT_EQ(b.Pixels.size(), static_cast<size_t>(b.Width * b.Height));
        size_t blue = 0, white = 0, greyOnly = 0;
        for (const auto& [r, g, bl] : b.Pixels) {
            blue += bl > r + 60 ? 1 : 0;
            white += r > 235 && g > 235 && bl > 235 ? 1 : 0;
            greyOnly += r == g && g == bl ? 1 : 0;
        }
        EXPECT_GT(white, b.Pixels.size() / 50) << "clouds";
        if (std::string(name) == "clouds.bmp") {
            EXPECT_GT(blue, b.Pixels.size() / 2) << "a blue sky";
        } else {
            EXPECT_EQ(greyOnly, b.Pixels.size());
            EXPECT_LT(white, b.Pixels.size() / 2) << "a grey sky, not white";
        }
    }

    for (const std::string own : {"clouds.bmp", "GYCLOUDS.BMP"}) {
        SCOPED_TRACE(own);
        TempFolder other;
        other.Write("data/" + own, "the practice's own picture");
        InstallDataSet(other / "data", "moke");
        ExpectNewInstallation(other / "data", false);
        EXPECT_EQ(other.Read("data/" + own), "the practice's own picture");
        const std::string written = own == "clouds.bmp" ? "gyclouds.bmp" : "clouds.bmp";
        EXPECT_EQ(other.Read("data/" + written), dir.Read("data/" + written));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other / "data"), {}), 17)
            << "no second spelling of the kept picture";
    }
}

// Thrown past every handler, as a crash ends the install: nothing after the stopped write runs.
struct Crash {};

TEST(ShippedDataSet, AnInterruptedInstallIsCompletedByASecondOne) {
    platform::SetFlushToDisk(false);
    // A folder that does not exist yet, and one that exists empty.
    for (const std::string kind : {"new", "empty"}) {
        auto prepare = [&](TempFolder& dir) {
            if (kind != "new") std::filesystem::create_directory(dir / "data");
        };
        int writes = 0, marked = 0;
        {
            TempFolder dir;
            prepare(dir);
            platform::SetWriteHook([&](const std::filesystem::path& path) {
                if (path.filename() == InstallMarkFileName && path.parent_path() == dir / "data")
                    marked = writes + 1;
                ++writes;
            });
            InstallDataSet(dir / "data", "moke");
            platform::SetWriteHook({});
        }
        // Stopped at the first mark, the working folder, the first and a middle file built (a build
        // stopped anywhere is made again whole), then at every write from the mark naming what was built:
        // each move, the working folder's and the mark's removal.
        ASSERT_GT(marked, 10);
        std::vector<int> stops = {1, 2, 3, marked / 2};
        for (int k = marked - 1; k <= writes; ++k)
            stops.push_back(k);
        for (int stopAt : stops) {
            SCOPED_TRACE(kind + ", stopped at write " + std::to_string(stopAt) + " of " +
                         std::to_string(writes));
            TempFolder dir;
            prepare(dir);
            const auto folder = dir / "data";
            int count = 0;
            platform::SetWriteHook([&](const std::filesystem::path&) {
                if (++count == stopAt) throw Crash{};
            });
            EXPECT_THROW(InstallDataSet(folder, "moke"), Crash);
            platform::SetWriteHook({});
            // What is there is never taken for a data set: it is nothing, or says it is unfinished.
            EXPECT_FALSE(Holds(folder));
            if (std::filesystem::exists(folder / InstallMarkFileName)) {
                EXPECT_TRUE(MarkIn(folder) == InstallMarkFound::Interrupted);
            }
            InstallDataSet(folder, "moke");
            ExpectNewInstallation(folder, false);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 17)
                << "only the shipped files are left";
        }
    }
    platform::SetFlushToDisk(true);
}

// An install killed while it wrote its first mark leaves only that mark under its new name (whole, part
// written or empty): a second install completes the folder.
TEST(ShippedDataSet, AnInstallKilledWritingItsFirstMarkIsCompleted) {
    for (const std::string written : {"", "instal", "installing\r\n"}) {
        SCOPED_TRACE("\"" + written + "\"");
        TempFolder dir;
        dir.Write("data/InstallUnderWay.new", written);
        EXPECT_FALSE(Holds(dir / "data"));
        InstallDataSet(dir / "data", "moke");
        ExpectNewInstallation(dir / "data", false);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "data"), {}), 17)
            << "only the shipped files are left";
    }
}

std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> out;
    for (auto it = std::filesystem::recursive_directory_iterator(root);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        const auto rel = std::filesystem::relative(it->path(), root).string();
        if (it->is_symlink())
            out[rel] = "-> " + std::filesystem::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            out[rel] = platform::ReadWholeFile(it->path(), TestFileBound);
        else
            out[rel] = "folder";
    }
    return out;
}

// The working folder swapped for a link to another folder while the files are built: nothing is
// written into that folder, and nothing of it is moved into the data set.
TEST(ShippedDataSet, AWorkingFolderSwappedForALinkIsNeitherWrittenThroughNorMovedFrom) {
    TempFolder dir;
    dir.Write("outside/theirs.txt", "theirs");
    const auto folder = dir / "data";
    std::filesystem::create_directory(folder);
    bool swapped = false;
    platform::SetWriteHook([&](const std::filesystem::path& path) {
        const auto working = path.parent_path();
        if (swapped || working == folder || working.filename() == "let") return;
        swapped = true;
        std::filesystem::rename(working, dir / "moved");
        std::filesystem::create_directory_symlink(dir / "outside", working);
    });
    try {
        InstallDataSet(folder, "moke");
    } catch (const std::exception&) {
    }
    platform::SetWriteHook({});
    ASSERT_TRUE(swapped);
    EXPECT_EQ(Snapshot(dir / "outside"), (std::map<std::string, std::string>{{"theirs.txt", "theirs"}}));
    EXPECT_FALSE(std::filesystem::exists(folder / "theirs.txt"));
    EXPECT_FALSE(Holds(folder));
}

// A folder holding anything an install did not leave is refused whole: nothing in it, or behind a link
// in it, is written, and no data set is made there.
TEST(ShippedDataSet, AFolderHoldingTheUsersFilesIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* What;
        std::function<void(TempFolder&)> Prepare;
    };
    namespace fs = std::filesystem;
    const Case cases[] = {
        {"a file of the user's", [](TempFolder& d) { d.Write("data/notes.txt", "ours"); }},
        {"a link at let", [](TempFolder& d) { fs::create_directory_symlink(d / "outside", d / "data/let"); }},
        {"a link at a data file's name",
         [](TempFolder& d) { fs::create_symlink(d / "outside/theirs.txt", d / "data/Employee.p07"); }},
        {"a folder of the user's", [](TempFolder& d) { d.Write("data/Letters/one.doc", "letter"); }},
        {"a link at a cloud picture's name",
         [](TempFolder& d) { fs::create_symlink(d / "outside/theirs.txt", d / "data/clouds.bmp"); }},
        {"a folder at a cloud picture's name",
         [](TempFolder& d) { fs::create_directory(d / "data/gyclouds.bmp"); }},
        {"the user's file under the name of the install's new mark",
         [](TempFolder& d) { d.Write("data/InstallUnderWay.new", "the user's own words"); }},
        {"the user's file beside an install mark",
         [](TempFolder& d) {
             d.Write("data/" + std::string(InstallMarkFileName), "installing\r\n");
             d.Write("data/notes.txt", "ours");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TempFolder dir;
        dir.Write("outside/theirs.txt", "theirs");
        fs::create_directory(dir / "data");
        c.Prepare(dir);
        const auto before = Snapshot(dir.Path);
        try {
            InstallDataSet(dir / "data", "moke");
            ADD_FAILURE() << "installed";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find("nothing was written"), std::string::npos) << e.what();
        }
        EXPECT_EQ(Snapshot(dir.Path), before);
    }
}

// An install mark beside a complete data set in use is no interrupted install: the data set is never
// emptied or its passwords reset.
TEST(ShippedDataSet, AnInstallMarkBesideADataSetInUseIsNoInstallToComplete) {
    for (const std::string mark :
         {"installing\r\n", "", "installing\r\nfolder 1 2\r\nfile Tax.p07 3 4\r\nend\r\n"}) {
        SCOPED_TRACE(mark);
        TempFolder dir;
        const auto folder = dir / "data";
        InstallDataSet(folder, "moke");
        dir.Write("data/Employee.p07", std::string(EmployeeRecordLength, 'e'));
        dir.Write("data/" + std::string(InstallMarkFileName), mark);
        const auto before = Snapshot(dir.Path);
        EXPECT_TRUE(Holds(folder));
        EXPECT_FALSE(MarkIn(folder) == InstallMarkFound::Interrupted);
        EXPECT_EQ(MarkIn(folder), InstallMarkFound::Foreign);
        try {
            InstallDataSet(folder, "other");
            ADD_FAILURE() << "installed";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(
                          "already holds a payroll data set beside the file InstallUnderWay.dat"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(Snapshot(dir.Path), before);
    }
}

} // namespace
