#pragma once
// The Government Gateway password is kept in Pract07.dat sealed (AES-256-GCM) with a key that lives
// outside the data folder, in the user's own configuration folder and readable by that user alone, so
// copies of the data set (backups, payrun archives) never hold it in clear.
#include <filesystem>
#include <optional>
#include <string>

namespace store {

// $XDG_CONFIG_HOME/gp-payroll/gateway.key, or ~/.config/gp-payroll/gateway.key.
std::filesystem::path GatewayKeyFile();

// True when a stored text is a sealed password (rather than a blank or an old clear one).
bool IsSealedGatewayPassword(const std::string& stored);

// The text to store for a password: a blank password stays blank (no key is needed for it); any other
// is sealed with the key, which is made on first use. Throws StoreError when no key can be had.
std::string SealGatewayPassword(const std::string& plain);

// The password a stored text holds: a sealed text is opened with the key; a text stored in clear by
// an older version is taken as it is. Nullopt when a sealed text cannot be opened (key missing or
// another user's).
std::optional<std::string> OpenGatewayPassword(const std::string& stored);

} // namespace store
