/*
 * Checks that passwords are stored as salted hashes in pass.dat, and that access settings are
 * refused when missing or incomplete. Each test has its own temporary folder; passwords are
 * written there, read back and verified against the stored lines. The two lines of a password file
 * share one salt, so comparing the lines shows whether the passwords are equal.
 */
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "store/AccessSettings.h"
#include "store/DataSet.h"
#include "store/PasswordFile.h"

namespace {

using namespace store;

TEST(PasswordFile, HashesShareTheSaltAndVerify) {
    TempFolder dir;
    WritePasswordFile(OpenDataSet(dir.Path), MakePasswordFile("moke", "moke"));
    const std::string text = dir.Read("pass.dat");
    EXPECT_EQ(text.find("moke"), std::string::npos);
    PasswordFile f = ReadPasswordFile(OpenDataSet(dir.Path));
    EXPECT_EQ(f.PayrollLine, f.PracticeManagerLine); // equal passwords give equal lines
    EXPECT_TRUE(VerifyPassword("moke", f.PayrollLine));
    EXPECT_TRUE(VerifyPassword("  moke ", f.PayrollLine)); // compared trimmed
    EXPECT_FALSE(VerifyPassword("Moke", f.PayrollLine));
    EXPECT_FALSE(VerifyPassword("", f.PayrollLine));

    // Position 2 is the practice manager's line. Its new hash uses the salt already in the file,
    // so the salts still agree while the lines differ, and going back to "moke" below makes the
    // lines equal again.
    ChangePassword(f, 2, "manager1");
    WritePasswordFile(OpenDataSet(dir.Path), f);
    PasswordFile g = ReadPasswordFile(OpenDataSet(dir.Path));
    EXPECT_NE(g.PayrollLine, g.PracticeManagerLine);
    EXPECT_EQ(SaltOf(g.PayrollLine), SaltOf(g.PracticeManagerLine));
    EXPECT_TRUE(VerifyPassword("moke", g.PayrollLine));
    EXPECT_TRUE(VerifyPassword("manager1", g.PracticeManagerLine));
    ChangePassword(g, 2, "moke");
    EXPECT_EQ(g.PayrollLine, g.PracticeManagerLine);
}

TEST(PasswordFile, MissingOrDamagedFileGivesAClearError) {
    TempFolder dir;
    EXPECT_THROW(ReadPasswordFile(OpenDataSet(dir.Path)), StoreError);
    dir.Write("pass.dat", "plain\r\ntext\r\n");
    try {
        ReadPasswordFile(OpenDataSet(dir.Path));
        FAIL() << "no error";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("pass.dat"), std::string::npos);
    }
    EXPECT_FALSE(VerifyPassword("x", "pbkdf2-sha256$0$00$" + std::string(64, '0')));
}

TEST(AccessSettings, ShippedFileHoldsTheInitialPasswordAndAMasterHash) {
    AccessSettings a = ReadAccessSettings(std::filesystem::path(PAYROLL_SOURCE_DIR) / "config" / "access.ini");
    EXPECT_EQ(a.InitialPassword, "moke");
    EXPECT_EQ(a.MasterPasswordHash.rfind("pbkdf2-sha256$", 0), 0u); // held only as a hash
    EXPECT_FALSE(VerifyPassword("moke", a.MasterPasswordHash));
    TempFolder dir;
    // No master hash is given here, so the whole file is refused rather than read in part.
    dir.Write("access.ini", "[Passwords]\nInitial=moke\n");
    EXPECT_THROW(ReadAccessSettings(dir / "access.ini"), StoreError);
    EXPECT_THROW(ReadAccessSettings(dir / "none.ini"), StoreError);
}

} // namespace
