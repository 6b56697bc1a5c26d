#include "store/PasswordFile.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sstream>
#include <vector>

#include "platform/FileSystem.h"
#include "store/DataSet.h"
#include "store/FixedText.h"

namespace store {

namespace {

std::string Hex(const unsigned char* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

std::vector<unsigned char> Unhex(const std::string& s) {
    std::vector<unsigned char> out;
    for (size_t i = 0; i + 1 < s.size(); i += 2) out.push_back(static_cast<unsigned char>(std::stoi(s.substr(i, 2), nullptr, 16)));
    return out;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

bool WellFormed(const std::string& line) {
    auto parts = Split(line, '$');
    return parts.size() == 4 && parts[0] == "pbkdf2-sha256" && !parts[2].empty() && parts[3].size() == 64;
}

} // namespace

std::string NewSaltHex() {
    unsigned char salt[16];
    if (RAND_bytes(salt, sizeof salt) != 1) throw StoreError("No random salt could be made for the password file.");
    return Hex(salt, sizeof salt);
}

std::string HashPassword(const std::string& password, const std::string& saltHex, int iterations) {
    const std::string plain = Trim(password);
    const std::vector<unsigned char> salt = Unhex(saltHex);
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(plain.data(), static_cast<int>(plain.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), sizeof out, out) != 1)
        throw StoreError("A password could not be hashed.");
    return "pbkdf2-sha256$" + std::to_string(iterations) + "$" + saltHex + "$" + Hex(out, sizeof out);
}

std::string SaltOf(const std::string& line) {
    auto parts = Split(line, '$');
    return parts.size() == 4 ? parts[2] : std::string();
}

bool VerifyPassword(const std::string& password, const std::string& line) {
    if (!WellFormed(line)) return false;
    auto parts = Split(line, '$');
    int iterations = std::stoi(parts[1]);
    if (iterations < 1) return false;
    const std::string computed = HashPassword(password, parts[2], iterations);
    return computed.size() == line.size() && CRYPTO_memcmp(computed.data(), line.data(), line.size()) == 0;
}

PasswordFile MakePasswordFile(const std::string& payroll, const std::string& practiceManager) {
    const std::string salt = NewSaltHex();
    return {HashPassword(payroll, salt), HashPassword(practiceManager, salt)};
}

void ChangePassword(PasswordFile& file, int line, const std::string& password) {
    std::string salt = SaltOf(line == 1 ? file.PracticeManagerLine : file.PayrollLine);
    if (salt.empty()) salt = NewSaltHex();
    (line == 1 ? file.PayrollLine : file.PracticeManagerLine) = HashPassword(password, salt);
}

PasswordFile ReadPasswordFile(const std::filesystem::path& folder) {
    std::string text;
    try {
        text = platform::ReadWholeFile(platform::ResolveInFolder(folder, "pass.dat"));
    } catch (const platform::FileError&) {
        throw StoreError("The password file pass.dat is missing or cannot be read. Restore it from a backup.");
    }
    std::istringstream in(text);
    PasswordFile f;
    std::getline(in, f.PayrollLine);
    std::getline(in, f.PracticeManagerLine);
    for (std::string* l : {&f.PayrollLine, &f.PracticeManagerLine})
        if (!l->empty() && l->back() == '\r') l->pop_back();
    if (!WellFormed(f.PayrollLine) || !WellFormed(f.PracticeManagerLine))
        throw StoreError("The password file pass.dat is damaged: it does not hold two passwords. Restore it from a backup.");
    return f;
}

void WritePasswordFile(const std::filesystem::path& folder, const PasswordFile& file) {
    platform::WriteFileAtomically(platform::ResolveInFolder(folder, "pass.dat"),
                                  file.PayrollLine + "\r\n" + file.PracticeManagerLine + "\r\n");
}

} // namespace store
