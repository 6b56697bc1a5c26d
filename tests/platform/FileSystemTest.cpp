#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TempFolder.h"
#include "platform/FileSystem.h"

namespace fs = std::filesystem;

// Whatever stands under the temporary file's name (a file left by a crash, a link to another file)
// is replaced, never written through; the file comes out whole with the bits asked for.
TEST(WriteAtomically, TheTemporaryFileIsMadeAfresh) {
    enum class Left { Nothing, OldFile, LinkToOutside };
    for (const Left left : {Left::Nothing, Left::OldFile, Left::LinkToOutside}) {
        for (const bool ownerOnly : {false, true}) {
            SCOPED_TRACE(static_cast<int>(left) * 2 + ownerOnly);
            TempFolder dir;
            dir.Write("outside.txt", "the user's");
            if (left == Left::OldFile)
                dir.Write("Pract07.dat.tmp", "half a file from a crash, longer than the new");
            if (left == Left::LinkToOutside) fs::create_symlink(dir / "outside.txt", dir / "Pract07.dat.tmp");
            if (ownerOnly)
                platform::WriteFileAtomically(dir / "Pract07.dat", "new");
            else
                platform::WriteFileAtomically(dir / "Pract07.dat", "new");
            EXPECT_EQ(dir.Read("Pract07.dat"), "new");
            EXPECT_EQ(dir.Read("outside.txt"), "the user's");
            EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "Pract07.dat.tmp")));
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "Pract07.dat")));
            struct stat st {};
            ASSERT_EQ(::stat((dir / "Pract07.dat").c_str(), &st), 0);
            if (ownerOnly) {
                EXPECT_EQ(st.st_mode & 0777, 0600u);
            }
        }
    }
}

// A copy made under one of the program's temporary names outside the data folder: what stood there is
// removed as itself (a link is never written through), a folder of the user's is left and refused.
TEST(CopyFileDurably, TheCopyIsMadeAfreshUnderItsName) {
    enum class Left { Nothing, OldFile, LinkToOutside, Folder };
    for (const Left left : {Left::Nothing, Left::OldFile, Left::LinkToOutside, Left::Folder}) {
        SCOPED_TRACE(static_cast<int>(left));
        TempFolder dir;
        dir.Write("Payroll.zip", "the archive");
        dir.Write("outside.txt", "the user's");
        const fs::path writing = dir / "site/Payroll.zip.writing";
        fs::create_directories(writing.parent_path());
        if (left == Left::OldFile) dir.Write("site/Payroll.zip.writing", "left by a crash, longer than the new");
        if (left == Left::LinkToOutside) fs::create_symlink(dir / "outside.txt", writing);
        if (left == Left::Folder) dir.Write("site/Payroll.zip.writing/mine.txt", "mine");
        if (left == Left::Folder) {
            try {
                platform::CopyFileDurably(dir / "Payroll.zip", writing);
                ADD_FAILURE() << "written";
            } catch (const platform::FileError& e) {
                EXPECT_NE(std::string(e.what()).find("a folder stands under that name"), std::string::npos)
                    << e.what();
            }
            EXPECT_EQ(dir.Read("site/Payroll.zip.writing/mine.txt"), "mine");
            continue;
        }
        const platform::FileIdentity made = platform::CopyFileDurably(dir / "Payroll.zip", writing);
        EXPECT_EQ(dir.Read("outside.txt"), "the user's");
        EXPECT_EQ(platform::RegularFileIdentity(writing), made);
        EXPECT_EQ(dir.Read("site/Payroll.zip.writing"), "the archive");
        platform::RenameMadeFileDurably(writing, dir / "site/Payroll.zip", made);
        EXPECT_EQ(dir.Read("site/Payroll.zip"), "the archive");
    }
}

// A rename puts in place only the file the program made: a link or another file put under the
// temporary name meanwhile is refused, and the name it would have replaced keeps what it had.
TEST(RenameMadeFileDurably, NothingButTheFileMadeTakesTheName) {
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link);
        TempFolder dir;
        dir.Write("from.txt", "copied");
        dir.Write("outside.txt", "the user's");
        dir.Write("Payroll.zip", "the previous backup");
        const fs::path writing = dir / "Payroll.zip.writing";
        const platform::FileIdentity made = platform::CopyFileDurably(dir / "from.txt", writing);
        fs::rename(writing, dir / "moved aside"); // still there, so its inode is not given out again
        if (link)
            fs::create_symlink(dir / "outside.txt", writing);
        else
            dir.Write("Payroll.zip.writing", "someone else's");
        EXPECT_THROW(platform::RenameMadeFileDurably(writing, dir / "Payroll.zip", made), platform::FileError);
        EXPECT_EQ(dir.Read("Payroll.zip"), "the previous backup");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "Payroll.zip")));
        EXPECT_EQ(dir.Read("outside.txt"), "the user's");
    }
}

// A file marked read-only is not replaced behind its mode by the rename, whoever runs the program.
TEST(WriteAtomically, AFileMarkedReadOnlyIsNotReplaced) {
    TempFolder dir;
    dir.Write("Pract07.dat", "the practice's");
    fs::permissions(dir / "Pract07.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        platform::WriteFileAtomically(dir / "Pract07.dat", "new");
        ADD_FAILURE() << "replaced";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The file Pract07.dat is marked read-only, so it has not been replaced: nothing was saved to it.");
    }
    EXPECT_EQ(dir.Read("Pract07.dat"), "the practice's");
    EXPECT_FALSE(fs::exists(dir / "Pract07.dat.tmp"));
    // Made writable again, it is written as ever.
    fs::permissions(dir / "Pract07.dat", fs::perms::owner_write, fs::perm_options::add);
    platform::WriteFileAtomically(dir / "Pract07.dat", "new");
    EXPECT_EQ(dir.Read("Pract07.dat"), "new");
}
