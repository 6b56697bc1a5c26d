#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "store/FixedText.h"
#include "store/GatewaySecret.h"
#include "store/PracticeSettings.h"

namespace {

namespace fs = std::filesystem;

// The user's configuration folder stands in a temporary folder of its own.
struct GatewaySecret : testing::Test {
    TempFolder Data, Config;
    GatewaySecret() { setenv("XDG_CONFIG_HOME", Config.Path.c_str(), 1); }
    ~GatewaySecret() override { unsetenv("XDG_CONFIG_HOME"); }
};

TEST_F(GatewaySecret, IsSealedInTheFileWithAKeyOnlyTheUserCanRead) {
    auto settings = store::ReadPracticeSettings(OpenDataSet(Data.Path)).Settings;
    settings.GatewayPassword = "Secret99";
    store::WritePracticeSettings(OpenDataSet(Data.Path), settings);
    const std::string file = Data.Read("Pract07.dat");
    EXPECT_EQ(file.find("Secret99"), std::string::npos);
    EXPECT_NE(file.find("\"sealed1:"), std::string::npos);

    const auto key = store::GatewayKeyFile();
    EXPECT_EQ(key.parent_path().parent_path(), Config.Path);
    struct stat st {};
    ASSERT_EQ(::stat(key.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const auto read = store::ReadPracticeSettings(OpenDataSet(Data.Path));
    EXPECT_EQ(read.Settings.GatewayPassword, "Secret99");
    EXPECT_FALSE(read.Notice);
}

// A process that holds the password in clear leaves no core dump; a blank one changes nothing. Run
// in a fresh process: an earlier test of this one may already hold a password.
TEST_F(GatewaySecret, AProcessHoldingThePasswordLeavesNoCoreDump) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before = ::prctl(PR_GET_DUMPABLE) == 1;
            (void)store::OpenGatewayPassword(" ");
            const bool blank = ::prctl(PR_GET_DUMPABLE) == 1;
            (void)store::OpenGatewayPassword("OldClear1");
            std::exit(before && blank && ::prctl(PR_GET_DUMPABLE) == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(GatewaySecret, BlankAndOldClearPasswordsNeedNoKey) {
    EXPECT_EQ(store::SealGatewayPassword(" "), " ");
    EXPECT_FALSE(std::filesystem::exists(store::GatewayKeyFile()));
    EXPECT_EQ(store::OpenGatewayPassword("OldClear1").value_or(""), "OldClear1");
}

TEST_F(GatewaySecret, WithoutItsKeyThePasswordIsAskedForAgainAndNothingElseIsLost) {
    auto settings = store::ReadPracticeSettings(OpenDataSet(Data.Path)).Settings;
    settings.GatewayPassword = "Secret99";
    settings.GatewayUserID = "USER01";
    settings.BudgetNames[3] = "Kept budget         ";
    store::WritePracticeSettings(OpenDataSet(Data.Path), settings);
    const std::string key = Config.Read("gp-payroll/gateway.key");
    std::filesystem::remove(store::GatewayKeyFile());
    const auto read = store::ReadPracticeSettings(OpenDataSet(Data.Path));
    EXPECT_EQ(store::Trim(read.Settings.GatewayPassword), "");
    EXPECT_EQ(read.Settings.GatewayUserID, "USER01");
    EXPECT_EQ(read.Settings.BudgetNames[3], "Kept budget         ");
    ASSERT_TRUE(read.Notice);
    EXPECT_NE(read.Notice->find("Gateway password"), std::string::npos);

    // Other settings saved meanwhile keep the sealed password as it was: with its key back, it opens.
    auto changed = read.Settings;
    changed.BudgetNames[4] = "Changed budget      ";
    store::WritePracticeSettings(OpenDataSet(Data.Path), changed);
    Config.Write("gp-payroll/gateway.key", key);
    std::filesystem::permissions(store::GatewayKeyFile(), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::owner_write);
    const auto again = store::ReadPracticeSettings(OpenDataSet(Data.Path));
    EXPECT_EQ(again.Settings.GatewayPassword, "Secret99");
    EXPECT_EQ(again.Settings.BudgetNames[4], "Changed budget      ");
    EXPECT_FALSE(again.Notice);
}

TEST_F(GatewaySecret, ATamperedSealDoesNotOpen) {
    std::string sealed = store::SealGatewayPassword("Secret99");
    sealed[sealed.size() - 1] = sealed.back() == '0' ? '1' : '0';
    EXPECT_FALSE(store::OpenGatewayPassword(sealed));
}

} // namespace

// A link in place of the key's folder, to a folder of the user's, is never followed: no key is made
// through it, and nothing is saved. Missing configuration folders above it are made.
TEST_F(GatewaySecret, ALinkInPlaceOfTheKeyFolderIsNeverFollowed) {
    const fs::path deeper = Config / "not/yet";
    setenv("XDG_CONFIG_HOME", deeper.c_str(), 1);
    EXPECT_NE(store::SealGatewayPassword("Secret99").find("sealed1:"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(store::GatewayKeyFile()));

    const auto folder = store::GatewayKeyFile().parent_path();
    fs::remove_all(folder);
    fs::create_directory(Config / "elsewhere");
    fs::create_directory_symlink(Config / "elsewhere", folder);
    try {
        store::SealGatewayPassword("Secret99");
        ADD_FAILURE() << "sealed";
    } catch (const store::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("it is a link, which is never followed"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_empty(Config / "elsewhere"));
}

// The key is only as private as its folder: a folder that is another user's is not used, and nothing is
// saved.
TEST_F(GatewaySecret, AKeyFolderThatIsNotTheUsersOwnIsRefusedAndNothingIsSaved) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs the system's administrator";
    const auto folder = store::GatewayKeyFile().parent_path();
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0);
    auto settings = store::ReadPracticeSettings(OpenDataSet(Data.Path)).Settings;
    store::WritePracticeSettings(OpenDataSet(Data.Path), settings);
    const std::string before = Data.Read("Pract07.dat");
    settings.GatewayPassword = "Secret99";
    settings.PracticeName = "Changed";
    try {
        store::WritePracticeSettings(OpenDataSet(Data.Path), settings);
        ADD_FAILURE() << "saved";
    } catch (const store::StoreError& e) {
        EXPECT_EQ(std::string(e.what()), "The folder " + folder.string() +
                                             " for the key of the Gateway password cannot be made private to "
                                             "you: it is not yours. Nothing has been saved.");
    }
    EXPECT_FALSE(std::filesystem::exists(store::GatewayKeyFile()));
    EXPECT_EQ(Data.Read("Pract07.dat"), before);
}

// A link at the key file, or a key file of another user's, is never followed nor has its mode changed:
// no password is sealed or opened with it, and nothing is saved.
TEST_F(GatewaySecret, AKeyFileThatIsALinkOrAnothersIsNeitherUsedNorChanged) {
    struct Case {
        const char* What;
        bool Link;
    };
    for (const Case c : {Case{"a link to a file of the user's", true}, Case{"another user's file", false}}) {
        SCOPED_TRACE(c.What);
        if (!c.Link && ::geteuid() != 0) continue; // giving a file away needs the administrator
        const auto key = store::GatewayKeyFile();
        std::filesystem::remove_all(key.parent_path());
        std::filesystem::create_directories(key.parent_path());
        const auto target = c.Link ? Config / "elsewhere.txt" : key;
        Config.Write(std::filesystem::relative(target, Config.Path).string(), std::string(64, 'a') + "\n");
        ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
        if (c.Link) std::filesystem::create_symlink(target, key);
        if (!c.Link) {
            ASSERT_EQ(::chown(target.c_str(), 4242, 4242), 0);
        }

        EXPECT_THROW(store::SealGatewayPassword("Secret99"), store::StoreError);
        EXPECT_FALSE(store::OpenGatewayPassword("sealed1:00112233445566778899aabbccddeeff00112233"));
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u);
    }
}
