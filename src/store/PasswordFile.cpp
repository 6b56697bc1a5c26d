/*
 * Turns two passwords into salted PBKDF2-SHA256 lines, checks a password against such a line, and
 * loads and saves the pair as pass.dat. A line is four fields joined by '$', and WellFormed
 * decides which lines are accepted, both when the file is read and before a password is checked.
 * Verification repeats the hash with the salt and count taken from the stored line and compares
 * the whole result. Both lines are meant to carry one salt, so a change to either takes its salt
 * from the other.
 */
#include "store/PasswordFile.h"

#include <algorithm>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/DataSet.h"
#include "store/FixedText.h"
#include "store/HexText.h"

namespace store {

namespace {

// Gives 0 to 15 for a hex digit of either case and -1 for anything else; IsHex relies on the -1 to
// refuse a text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsHex(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return HexDigit(c) >= 0; });
}

// The bytes of a hex text (a text with other characters has been refused before it gets here).
std::vector<unsigned char> UnhexBytes(const std::string& s) {
    // Two digits make one byte: "4a" gives 4 * 16 + 10 = 74. An odd last digit would be dropped,
    // which is why WellFormed insists on an even salt length.
    std::vector<unsigned char> out;
    for (size_t i = 0; i + 1 < s.size(); i += 2)
        out.push_back(
            static_cast<unsigned char>(std::max(HexDigit(s[i]), 0) * 16 + std::max(HexDigit(s[i + 1]), 0)));
    return out;
}

// The iteration count of a stored line, or 0 when it is not a plain number within the sane range.
int Iterations(const std::string& text) {
    // At most nine digits are let through, so the largest value is 999999999 and std::stol cannot
    // overflow. A sign or a space is refused here too.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const long n = std::stol(text);
    return n >= MinPasswordHashIterations && n <= MaxPasswordHashIterations ? static_cast<int>(n) : 0;
}

// Empty fields are kept: "a$$b" gives three parts, a trailing separator gives an empty last part,
// and an empty text gives one empty part. A count of exactly four parts therefore means exactly
// three separators.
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

// The length is checked before the line is split, so a huge line costs nothing. The salt must be
// 16 to 128 hex digits, that is 8 to 64 bytes, and the hash 64 digits, the 32 bytes of SHA-256.
bool WellFormed(const std::string& line) {
    if (line.size() > 512) return false;
    auto parts = Split(line, '$');
    return parts.size() == 4 && parts[0] == "pbkdf2-sha256" && Iterations(parts[1]) > 0 &&
           parts[2].size() >= 16 && parts[2].size() <= 128 && parts[2].size() % 2 == 0 && IsHex(parts[2]) &&
           parts[3].size() == 64 && IsHex(parts[3]);
}

} // namespace

std::string NewSaltHex() {
    // Sixteen bytes become 32 hex digits, within the salt lengths WellFormed accepts.
    unsigned char salt[16];
    if (RAND_bytes(salt, sizeof salt) != 1)
        throw StoreError("No random salt could be made for the password file.");
    return HexText(salt, sizeof salt);
}

std::string HashPassword(const std::string& password, const std::string& saltHex, int iterations) {
    // Trimming happens here, so setting and checking a password treat outer blanks alike.
    const std::string plain = Trim(password);
    const std::vector<unsigned char> salt = UnhexBytes(saltHex);
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(plain.data(), static_cast<int>(plain.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), sizeof out, out) != 1)
        throw StoreError("A password could not be hashed.");
    // The count and salt go into the line beside the hash, so lines made with an earlier count can
    // still be checked after the default changes.
    return "pbkdf2-sha256$" + std::to_string(iterations) + "$" + saltHex + "$" + HexText(out, sizeof out);
}

std::string SaltOf(const std::string& line) {
    auto parts = Split(line, '$');
    return parts.size() == 4 ? parts[2] : std::string();
}

// A malformed line matches no password; the check also keeps an out-of-range count from reaching
// the hashing.
bool VerifyPassword(const std::string& password, const std::string& line) {
    if (!WellFormed(line)) return false;
    auto parts = Split(line, '$');
    const int iterations = Iterations(parts[1]);
    const std::string computed = HashPassword(password, parts[2], iterations);
    // The lengths must agree first, because CRYPTO_memcmp reads line.size() bytes from both texts.
    // It takes the same time wherever the first difference lies.
    return computed.size() == line.size() && CRYPTO_memcmp(computed.data(), line.data(), line.size()) == 0;
}

PasswordFile MakePasswordFile(const std::string& payroll, const std::string& practiceManager) {
    const std::string salt = NewSaltHex();
    return {HashPassword(payroll, salt), HashPassword(practiceManager, salt)};
}

void ChangePassword(PasswordFile& file, int line, const std::string& password) {
    // The salt comes from the line that stays, since the other is about to be replaced. If that
    // line does not split into four fields, a fresh salt is used.
    std::string salt = SaltOf(line == 1 ? file.PracticeManagerLine : file.PayrollLine);
    if (salt.empty()) salt = NewSaltHex();
    (line == 1 ? file.PayrollLine : file.PracticeManagerLine) = HashPassword(password, salt);
}

PasswordFile ReadPasswordFile(const DataSet& data) {
    const std::string damaged =
        "The password file pass.dat is damaged: it does not hold two passwords. Restore it from a backup.";
    constexpr std::uintmax_t MaxBytes = 64 * 1024; // two lines of a few hundred characters
    std::string text;
    try {
        const std::string name = data.Name("pass.dat");
        struct stat st {};
        // Size is tested before reading so that an oversized file is reported as damaged; a
        // FileError from Read would give the "missing or cannot be read" message instead.
        if (data.Handle().Stat(name, st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<std::uintmax_t>(st.st_size) > MaxBytes)
            throw StoreError(damaged);
        text = data.Handle().Read(name, MaxBytes);
    } catch (const platform::FileError&) {
        throw StoreError(
            "The password file pass.dat is missing or cannot be read. Restore it from a backup.");
    }
    std::istringstream in(text);
    PasswordFile f;
    std::getline(in, f.PayrollLine);
    std::getline(in, f.PracticeManagerLine);
    // The file is written with CRLF and std::getline strips only the line feed. A carriage return
    // left behind would make the hash field 65 characters long and the line would be refused.
    for (std::string* l : {&f.PayrollLine, &f.PracticeManagerLine})
        if (!l->empty() && l->back() == '\r') l->pop_back();
    // A line that is absent from the file is left empty and fails here as well. Anything after the
    // second line is ignored.
    if (!WellFormed(f.PayrollLine) || !WellFormed(f.PracticeManagerLine)) throw StoreError(damaged);
    return f;
}

// The lines are written as given, without a check; one that is not well formed would make the next
// ReadPasswordFile throw.
void WritePasswordFile(const DataSet& data, const PasswordFile& file) {
    data.Handle().WriteWhole(data.Name("pass.dat"),
                             file.PayrollLine + "\r\n" + file.PracticeManagerLine + "\r\n",
                             platform::Folder::Checks::Once);
}

} // namespace store
