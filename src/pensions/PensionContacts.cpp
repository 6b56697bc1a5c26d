/*
 * Reads the pension scheme's address and helpline, and the maker's fax number, from the settings
 * file. LoadSchemeContacts stops at the first scheme detail that is blank, so its caller cannot
 * receive a half-filled address, while MakerFax turns a failed load into an empty string.
 */
#include "pensions/PensionContacts.h"

#include <stdexcept>

#include "platform/ProfileFile.h"
#include "store/FixedText.h"

namespace pensions {

SchemeContacts LoadSchemeContacts(const std::filesystem::path& file) {
    platform::ProfileFile profile;
    try {
        profile = platform::ProfileFile::Load(file);
    } catch (const std::exception& e) {
        throw std::runtime_error("The pension scheme's address could not be read from " +
                                 file.filename().string() + ": " + e.what());
    }
    auto need = [&](const char* key) {
        // Trimmed before the test, so a value of spaces only is refused like an absent key.
        std::string value = store::Trim(profile.Get("NHSPensions", key, ""));
        if (value.empty())
            throw std::runtime_error("The settings file " + file.filename().string() +
                                     " has no NHSPensions " + key + ".");
        return value;
    };
    SchemeContacts c;
    c.Address1 = need("Address1");
    c.Address2 = need("Address2");
    c.Address3 = need("Address3");
    c.Helpline = need("Helpline");
    c.MakerFax = store::Trim(profile.Get("Maker", "Fax", ""));
    return c;
}

std::string MakerFax(const std::filesystem::path& file) {
    try {
        return store::Trim(platform::ProfileFile::Load(file).Get("Maker", "Fax", ""));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace pensions
