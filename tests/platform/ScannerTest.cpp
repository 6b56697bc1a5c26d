/*
 * Runs the scanner class against SANE's test device and then against small shell scripts in place
 * of the scan program, checking that a good scan gives PNG bytes and each failure gives an empty
 * result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TempFolder.h"
#include "platform/Scanner.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// SANE's own test device, switched on through a configuration folder of the test's.
struct SaneTestDevice {
    TempFolder Config;
    SaneTestDevice() {
        Config.Write("dll.conf", "test\n");
        ::setenv("SANE_CONFIG_DIR", Config.Path.c_str(), 1);
        ::setenv("SANE_DEFAULT_DEVICE", "test", 1);
    }
    // The body runs before Config is destroyed, so SANE_CONFIG_DIR is unset before the folder
    // object it was taken from goes.
    ~SaneTestDevice() {
        ::unsetenv("SANE_CONFIG_DIR");
        ::unsetenv("SANE_DEFAULT_DEVICE");
    }
};

fs::path Script(const TempFolder& dir, const std::string& name, const std::string& body) {
    dir.Write(name, "#!/bin/sh\n" + body + "\n");
    fs::permissions(dir / name, fs::perms::owner_all);
    return dir / name;
}

} // namespace

TEST(SaneScanner, APageFromTheDefaultScannerComesAsAPicture) {
    if (!fs::exists("/usr/bin/scanimage")) GTEST_SKIP() << "scanimage is not installed";
    SaneTestDevice device;
    const auto page = platform::SaneScanner().Acquire();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->substr(0, 4), "\x89PNG");
}

TEST(SaneScanner, NoPictureWhenThereIsNoScannerOrTheScanFails) {
    TempFolder dir;
    const struct {
        const char* What;
        fs::path Program;
    } cases[] = {
        {"no program", dir / "missing"},
        {"no scanner", Script(dir, "none", "echo 'no SANE devices found' >&2; exit 1")},
        {"nothing scanned", Script(dir, "empty", "exit 0")},
        {"a scan that never ends", Script(dir, "hangs", "exec sleep 30")},
    };
    // Acquire must return for the hanging script too: its sleep of 30 seconds far outlasts the 300
    // ms given here, and exec makes that sleep the started process itself, not a child of the
    // shell.
    for (const auto& c : cases)
        EXPECT_FALSE(platform::SaneScanner(c.Program, 300ms).Acquire()) << c.What;
}
