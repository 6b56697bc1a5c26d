#pragma once
// The postal addresses and telephone numbers of the outside bodies printed on their forms. They are the
// bodies' own details, kept here in one place so that a change of address is one edit.
namespace pensions::contacts {

// Contributions section of the NHS pension scheme (England and Wales).
inline constexpr const char* NHSPensionsAddress1 = "Hesketh House";
inline constexpr const char* NHSPensionsAddress2 = "200-220 Broadway";
inline constexpr const char* NHSPensionsAddress3 = "Fleetwood, Lancashire FY7 8LG";
inline constexpr const char* NHSPensionsHelpline = "01253 774774";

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
