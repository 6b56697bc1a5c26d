#include "store/GatewaySecret.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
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

// The key's folder below the user's configuration folder, reached from that folder's descriptor
// without following a link at its name (made first when `make`), when it is a folder of this user's:
// nothing in a folder another may change is trusted or changed. Throws FileError; EPERM in `why` when
// it is not the user's.
platform::Folder OpenKeyFolder(bool make, int& why) {
    const auto folder = GatewayKeyFile().parent_path();
    const std::string name = folder.filename().string();
    why = 0;
    // The configuration folder is the user's, as they spelt it: links on the way to it are theirs.
    const platform::Folder config = make ? platform::Folder::MakeChosen(folder.parent_path())
                                         : platform::Folder::OpenChosen(folder.parent_path());
    if (make && config.MakeFolder(name) == 0) config.Sync();
    struct stat st {};
    if (config.Stat(name, st) != 0 || !S_ISDIR(st.st_mode)) {
        why = config.Stat(name, st) != 0 ? ENOENT : S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR;
        throw platform::FileError(folder.string());
    }
    platform::Folder key = config.Sub(name);
    if (key.StatSelf(st) != 0 || st.st_uid != ::geteuid()) {
        why = EPERM;
        throw platform::FileError(folder.string());
    }
    return key;
}

std::optional<std::vector<unsigned char>> ReadKey() {
    int why = 0;
    std::optional<platform::Folder> folder;
    try {
        folder.emplace(OpenKeyFolder(false, why));
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
    // Reached without following a link, its owner checked, and a key others could read made private
    // again (while it is the file judged) before use.
    struct stat st {};
    if (folder->Stat(KeyFileName, st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_size > 1024)
        return std::nullopt;
    const platform::FileIdentity judged = platform::IdentityOfStat(st);
    if ((st.st_mode & 077) != 0 && folder->ChangeMode(KeyFileName, 0600, &judged) != 0) return std::nullopt;
    std::string text;
    try {
        text = folder->Read(KeyFileName, 1024);
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    auto key = Unhex(text);
    if (!key || key->size() != KeyBytes) return std::nullopt;
    return key;
}

std::vector<unsigned char> MakeKey() {
    const auto path = GatewayKeyFile();
    const auto folder = path.parent_path();
    // The key is only as private as its folder: one that others may change, or that cannot be made
    // the user's alone, is not used.
    int why = 0;
    std::optional<platform::Folder> dir;
    try {
        dir.emplace(OpenKeyFolder(true, why));
        if (dir->ChangeMode(".", 0700) != 0) why = errno;
    } catch (const platform::FileError& e) {
        if (!why)
            throw StoreError(std::string(e.what()) + " (the folder for the key of the Gateway password). "
                                                     "Nothing has been saved.");
    }
    if (why)
        throw StoreError("The folder " + folder.string() +
                         " for the key of the Gateway password cannot be made private to you" +
                         (why == EPERM ? std::string(": it is not yours")
                          : why == ELOOP || why == ENOTDIR
                              ? std::string(": it is a link, which is never followed")
                              : std::string(": ") + std::strerror(why)) +
                         ". Nothing has been saved.");
    unsigned char key[KeyBytes];
    if (RAND_bytes(key, sizeof key) != 1) throw StoreError("No key could be made for the Gateway password.");
    const std::string text = HexText(key, sizeof key) + "\n";
    if (dir->WriteNew(KeyFileName, text) != 0) {
        const int made = errno;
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
