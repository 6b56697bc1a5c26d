#pragma once
// pass.dat: two lines, the payroll password then the practice manager's, each kept as a salted slow
// hash. Both lines share the file's salt, so equal passwords give equal lines.
#include <filesystem>
#include <string>

namespace store {

struct PasswordFile {
    std::string PayrollLine;
    std::string PracticeManagerLine;
};

constexpr int PasswordHashIterations = 100000;
// A stored line whose count lies outside these is refused: too few is no protection, too many would
// keep the login busy for minutes.
constexpr int MinPasswordHashIterations = 10000;
constexpr int MaxPasswordHashIterations = 1000000;

// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" of the trimmed password.
std::string HashPassword(const std::string& password, const std::string& saltHex,
                         int iterations = PasswordHashIterations);
std::string NewSaltHex();
// True when the trimmed password matches the stored line.
bool VerifyPassword(const std::string& password, const std::string& line);
std::string SaltOf(const std::string& line);

// A file for two passwords under a fresh salt.
PasswordFile MakePasswordFile(const std::string& payroll, const std::string& practiceManager);
// Replaces one line (1 payroll, 2 practice manager) keeping the file's salt.
void ChangePassword(PasswordFile& file, int line, const std::string& password);

// Throws StoreError naming pass.dat when it is missing or not two hashed lines.
class DataSet;
PasswordFile ReadPasswordFile(const DataSet& data);
void WritePasswordFile(const DataSet& data, const PasswordFile& file);

} // namespace store
