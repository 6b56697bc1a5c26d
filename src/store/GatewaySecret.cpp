#include "store/GatewaySecret.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/ProcessGuard.h"
#include "store/DataSet.h"
#include "store/FixedText.h"
#include "store/HexText.h"

namespace store {

namespace {

constexpr const char* SealedPrefix = "sealed1:";
constexpr size_t KeyBytes = 32;
constexpr size_t NonceBytes = 12;
constexpr size_t TagBytes = 16;
// Binds the sealed text to its use, so it cannot be passed off as another secret.
constexpr const char* AssociatedData = "Pract07.dat GatewayPassword";

std::optional<std::vector<unsigned char>> Unhex(const std::string& s) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (s.size() % 2) return std::nullopt;
    std::vector<unsigned char> out;
    for (size_t i = 0; i < s.size(); i += 2) {
        const int hi = digit(s[i]), lo = digit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return out;
}

constexpr const char* KeyFileName = "gateway.key";

// The key's folder, opened without following a link at its name, when it is a folder of this user's:
// nothing in a folder another may change is trusted or changed. -1 (errno set) otherwise.
int OpenKeyFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

std::optional<std::vector<unsigned char>> ReadKey() {
    const auto path = GatewayKeyFile();
    const int folder = OpenKeyFolder(path.parent_path());
    if (folder < 0) return std::nullopt;
    // Opened without following a link, and its owner checked on what was opened before its mode is.
    const int fd = ::openat(folder, KeyFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    ::close(folder);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::string text;
    bool usable =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_size <= 1024;
    // A key others could read is made private again before use.
    if (usable && (st.st_mode & 077) != 0) usable = ::fchmod(fd, 0600) == 0;
    if (usable) {
        char buffer[1025];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() <= 1024)
            text.append(buffer, static_cast<size_t>(got));
        usable = got == 0;
    }
    ::close(fd);
    if (!usable) return std::nullopt;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    auto key = Unhex(text);
    if (!key || key->size() != KeyBytes) return std::nullopt;
    return key;
}

std::vector<unsigned char> MakeKey() {
    const auto path = GatewayKeyFile();
    const auto folder = path.parent_path();
    try {
        platform::EnsureFolderOf(path);
    } catch (const platform::FileError& e) {
        throw StoreError(std::string(e.what()) + " (the folder for the key of the Gateway password). Nothing "
                         "has been saved.");
    }
    // The key is only as private as its folder: one that others may change, or that cannot be made
    // the user's alone, is not used.
    const int dir = OpenKeyFolder(folder);
    const int err = errno;
    if (dir < 0 || ::fchmod(dir, 0700) != 0) {
        const int why = dir < 0 ? err : errno;
        if (dir >= 0) ::close(dir);
        throw StoreError("The folder " + folder.string() +
                         " for the key of the Gateway password cannot be made private to you" +
                         (why == EPERM ? std::string(": it is not yours")
                          : why == ELOOP || why == ENOTDIR
                              ? std::string(": it is a link, which is never followed")
                              : std::string(": ") + std::strerror(why)) +
                         ". Nothing has been saved.");
    }
    unsigned char key[KeyBytes];
    if (RAND_bytes(key, sizeof key) != 1) {
        ::close(dir);
        throw StoreError("No key could be made for the Gateway password.");
    }
    const std::string text = HexText(key, sizeof key) + "\n";
    const int fd = ::openat(dir, KeyFileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int made = errno;
        ::close(dir);
        // Another run made it first: use that one.
        if (made == EEXIST) {
            if (auto existing = ReadKey()) return *existing;
            throw StoreError(
                "The key file " + path.string() +
                " for the Gateway password is not a plain file of yours (a link is never "
                "followed), so it is not used. Remove it and try again. Nothing has been saved.");
        }
        throw StoreError("The key for the Gateway password cannot be made in " + folder.string() + ": " +
                         std::strerror(made) + ".");
    }
    const bool written =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlinkat(dir, KeyFileName, 0);
        ::close(dir);
        throw StoreError("The key for the Gateway password cannot be written to " + path.string() + ".");
    }
    ::close(dir);
    return {key, key + KeyBytes};
}

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

} // namespace

std::filesystem::path GatewayKeyFile() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        base = "/nonexistent";
    return base / "gp-payroll" / KeyFileName;
}

bool IsSealedGatewayPassword(const std::string& stored) {
    return Trim(stored).rfind(SealedPrefix, 0) == 0;
}

std::string SealGatewayPassword(const std::string& plain) {
    if (Trim(plain).empty()) return plain;
    auto key = ReadKey();
    if (!key) key = MakeKey();
    unsigned char nonce[NonceBytes];
    if (RAND_bytes(nonce, sizeof nonce) != 1) throw StoreError("The Gateway password cannot be sealed.");
    Cipher ctx(EVP_CIPHER_CTX_new());
    std::vector<unsigned char> out(plain.size() + 16);
    int len = 0, total = 0;
    const auto* aad = reinterpret_cast<const unsigned char*>(AssociatedData);
    unsigned char tag[TagBytes];
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, aad, static_cast<int>(std::strlen(AssociatedData))) !=
            1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &len, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1)
        throw StoreError("The Gateway password cannot be sealed.");
    total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), out.data() + total, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TagBytes, tag) != 1)
        throw StoreError("The Gateway password cannot be sealed.");
    total += len;
    return SealedPrefix + HexText(nonce, NonceBytes) + HexText(out.data(), static_cast<size_t>(total)) +
           HexText(tag, TagBytes);
}

std::optional<std::string> OpenGatewayPassword(const std::string& stored) {
    // The process about to hold the password in clear keeps it out of core dumps.
    if (!Trim(stored).empty()) platform::KeepOutOfCoreDumps();
    if (!IsSealedGatewayPassword(stored)) return stored;
    const auto bytes = Unhex(Trim(stored).substr(std::strlen(SealedPrefix)));
    if (!bytes || bytes->size() < NonceBytes + TagBytes) return std::nullopt;
    const auto key = ReadKey();
    if (!key) return std::nullopt;
    const unsigned char* nonce = bytes->data();
    const unsigned char* body = nonce + NonceBytes;
    const size_t bodyLength = bytes->size() - NonceBytes - TagBytes;
    std::vector<unsigned char> tag(body + bodyLength, body + bodyLength + TagBytes);
    Cipher ctx(EVP_CIPHER_CTX_new());
    std::vector<unsigned char> out(bodyLength + 16);
    int len = 0, total = 0;
    const auto* aad = reinterpret_cast<const unsigned char*>(AssociatedData);
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, aad, static_cast<int>(std::strlen(AssociatedData))) !=
            1 ||
        EVP_DecryptUpdate(ctx.get(), out.data(), &len, body, static_cast<int>(bodyLength)) != 1)
        return std::nullopt;
    total = len;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TagBytes, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out.data() + total, &len) != 1)
        return std::nullopt;
    total += len;
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(total));
}

} // namespace store
