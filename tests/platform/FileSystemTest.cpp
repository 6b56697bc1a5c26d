#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TempFolder.h"
#include "platform/FileSystem.h"
#include "platform/OwnerOnlyFile.h"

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
                platform::WriteOwnerOnlyFileAtomically(dir / "Pract07.dat", "new");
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
