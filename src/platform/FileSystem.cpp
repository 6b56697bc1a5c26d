#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::vector<std::string> SplitComponents(const std::string& relative) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : relative) {
        if (c == '/' || c == '\\') {
            if (!cur.empty() && cur != ".") parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty() && cur != ".") parts.push_back(cur);
    return parts;
}

} // namespace

fs::path ResolveInFolder(const fs::path& folder, const std::string& relative) {
    fs::path current = folder;
    for (const std::string& part : SplitComponents(relative)) {
        fs::path exact = current / part;
        std::error_code ec;
        if (fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        const std::string wanted = Lower(part);
        fs::path found;
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            if (Lower(it->path().filename().string()) == wanted) {
                found = it->path();
                break;
            }
        }
        current = found.empty() ? exact : found;
    }
    return current;
}

bool Exist(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::uintmax_t FileSize(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError("The file " + path.filename().string() + " could not be opened for reading.");
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw FileError("The file " + path.filename().string() + " could not be read.");
    return ss.str();
}

void WriteFileAtomically(const fs::path& path, const std::string& contents) {
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        throw FileError("The file " + path.filename().string() + " could not be written: " + std::strerror(errno));
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            throw FileError("The file " + path.filename().string() + " could not be written: " + std::strerror(err));
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        throw FileError("The file " + path.filename().string() + " could not be written: " + std::strerror(err));
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw FileError("The file " + path.filename().string() + " could not be replaced: " + ec.message());
    }
}

fs::path KeepDamagedCopy(const fs::path& path) {
    fs::path copy = path;
    copy += ".damaged";
    for (int n = 2; Exist(copy); ++n) {
        copy = path;
        copy += ".damaged" + std::to_string(n);
    }
    std::error_code ec;
    fs::copy_file(path, copy, ec);
    if (ec) throw FileError("A copy of the damaged file " + path.filename().string() + " could not be kept: " + ec.message());
    return copy;
}

} // namespace platform
