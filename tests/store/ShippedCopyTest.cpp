// The fixtures' copy of one install is the data set an install makes in the copy's folder.
#include <gtest/gtest.h>

#include <map>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "store/PasswordFile.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).generic_string()] =
            entry.is_regular_file() ? TempFolder::BytesOf(entry.path()) : "(folder)";
    return files;
}

} // namespace

TEST(ShippedCopy, IsTheInstallMadeInItsFolder) {
    TempFolder root;
    // Names of one length, so that a folder named in a file takes the same bytes.
    const fs::path installed = root / "made", copied = root / "copy";
    InstallDataSet(installed, "test");
    CopyShippedDataSet(copied, "test");

    auto expected = FilesBelow(installed);
    const auto got = FilesBelow(copied);
    ASSERT_EQ(got.size(), expected.size());
    for (auto& [name, bytes] : expected) {
        SCOPED_TRACE(name);
        ASSERT_EQ(got.count(name), 1u);
        if (name == "pass.dat") continue; // a salt of its own
        for (size_t at = bytes.find(installed.string()); at != std::string::npos;
             at = bytes.find(installed.string(), at))
            bytes.replace(at, installed.string().size(), copied.string());
        EXPECT_EQ(got.at(name), bytes);
    }
    const store::PasswordFile passwords = store::ReadPasswordFile(OpenDataSet(copied));
    EXPECT_TRUE(store::VerifyPassword("test", passwords.PayrollLine));
    EXPECT_TRUE(store::VerifyPassword("test", passwords.PracticeManagerLine));
    EXPECT_FALSE(store::VerifyPassword("moke", passwords.PayrollLine));
}
