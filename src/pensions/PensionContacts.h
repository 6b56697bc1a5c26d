#pragma once
// The postal addresses and telephone numbers of the outside bodies printed on their forms. They are the
// bodies' own details, kept here in one place so that a change of address is one edit; those the practice
// may have to correct itself are in the settings file beside the program, read at each printout.
#include <filesystem>
#include <string>

namespace pensions {

// The settings file beside the program.
inline constexpr const char* ContactsFileName = "pensions.ini";

// The NHS pension scheme's contributions section (England and Wales) and the program's maker.
struct SchemeContacts {
    std::string Address1, Address2, Address3;
    std::string Helpline;
    std::string MakerFax; // may be empty
};
// Throws std::runtime_error naming the file when it cannot be read or lacks the scheme's details.
SchemeContacts LoadSchemeContacts(const std::filesystem::path& file);
// The maker's fax number from the same file; empty when the file or the number is missing.
std::string MakerFax(const std::filesystem::path& file);

} // namespace pensions

namespace pensions::contacts {

// Scottish Public Pensions Agency.
inline constexpr const char* SPPAAddressLine = "7 Tweedside Park, Tweedbank, Galashiels TD1 3TE";
inline constexpr const char* SPPADepartment = "Scottish Public Pensions Agency";
inline constexpr const char* SPPAStreet = "7 Tweedside Park, Tweedbank";
inline constexpr const char* SPPATown = "Galashiels";
inline constexpr const char* SPPAPostcode = "TD1 3TE";
inline constexpr const char* SPPATelephone = "01896 893000";
inline constexpr const char* SPPAFax = "01896 893214";

// The first AVC provider.
inline constexpr const char* EquitableLifeAddress1 = "Walton Street";
inline constexpr const char* EquitableLifeAddress2 = "Aylesbury, Buckinghamshire HP21 7QW";

} // namespace pensions::contacts
