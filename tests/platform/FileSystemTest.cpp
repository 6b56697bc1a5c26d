#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TempFolder.h"
#include "platform/Folder.h"

namespace fs = std::filesystem;

// A file marked read-only is not replaced behind its mode by the rename, whoever runs the program.
TEST(WriteWhole, AFileMarkedReadOnlyIsNotReplaced) {
    TempFolder dir;
    dir.Write("Pract07.dat", "the practice's");
    fs::permissions(dir / "Pract07.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const platform::Folder folder = platform::Folder::OpenOwn(dir.Path);
    try {
        folder.WriteWhole("Pract07.dat", "new");
        ADD_FAILURE() << "replaced";
    } catch (const platform::FileError& e) {
        EXPECT_EQ(std::string(e.what()), "The file " + (dir / "Pract07.dat").string() +
                                             " is marked read-only, so it has not been replaced: nothing was "
                                             "saved to it.");
    }
    EXPECT_EQ(dir.Read("Pract07.dat"), "the practice's");
    EXPECT_EQ(folder.List(), std::vector<std::string>{"Pract07.dat"}); // no temporary left
    // Made writable again, it is written as ever.
    fs::permissions(dir / "Pract07.dat", fs::perms::owner_write, fs::perm_options::add);
    folder.WriteWhole("Pract07.dat", "new");
    EXPECT_EQ(dir.Read("Pract07.dat"), "new");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "Pract07.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
