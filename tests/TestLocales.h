#pragma once
// The desktop locales the tests run the program under, made with localedef from Debian's locale sources
// into the build folder (no root needed: the C library finds them through LOCPATH). Each is made once
// and put in place by a rename, so tests running side by side never see half of one.
#include <cstdlib>
#include <filesystem>
#include <langinfo.h>
#include <locale.h>
#include <string>
#include <system_error>

// The folder LOCPATH names for `locale` ("de_DE.UTF-8"), made when missing; empty when it cannot be made
// (the locale sources of Debian's locales package missing).
inline std::filesystem::path TestLocaleFolder(const std::string& locale) {
    const std::filesystem::path folder = PAYROLL_TEST_LOCALES;
    if (std::filesystem::exists(folder / locale / "LC_NUMERIC")) return folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string making = (folder / ".making-XXXXXX").string();
    if (!::mkdtemp(making.data())) return {};
    const std::string source = locale.substr(0, locale.find('.'));
    // -c: written even where the sources draw a warning.
    const std::string command =
        "localedef -c -i " + source + " -f UTF-8 '" + making + "/" + locale + "' >/dev/null 2>&1";
    static_cast<void>(std::system(command.c_str()));
    std::filesystem::rename(std::filesystem::path(making) / locale, folder / locale, ec);
    std::filesystem::remove_all(making, ec);
    return std::filesystem::exists(folder / locale / "LC_NUMERIC") ? folder : std::filesystem::path();
}

// The decimal point `locale` writes, read from the made locale itself: "," for de_DE.
inline std::string DecimalPointOf(const std::filesystem::path& folder, const std::string& locale) {
    const char* before = std::getenv("LOCPATH");
    const std::string kept = before ? before : "";
    ::setenv("LOCPATH", folder.c_str(), 1);
    std::string point;
    if (locale_t l = ::newlocale(LC_ALL_MASK, locale.c_str(), nullptr)) {
        point = ::nl_langinfo_l(RADIXCHAR, l);
        ::freelocale(l);
    }
    if (before)
        ::setenv("LOCPATH", kept.c_str(), 1);
    else
        ::unsetenv("LOCPATH");
    return point;
}
