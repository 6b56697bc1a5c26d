#include "platform/ZipArchive.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

namespace platform {

bool IsZipWriterTemporaryName(const std::string& lowerName, const std::string& lowerArchiveName) {
    const std::string prefix = lowerArchiveName + ".";
    return lowerName.size() == prefix.size() + 6 && lowerName.starts_with(prefix) &&
           std::all_of(lowerName.begin() + static_cast<std::ptrdiff_t>(prefix.size()), lowerName.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

namespace {

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

zip_t* OpenForReading(const fs::path& archive) {
    int code = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    if (!z) throw ArchiveError("cannot open the archive " + archive.string() + ": " + ZipErrorText(code));
    return z;
}

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

} // namespace

std::string ZipArchive::SafeEntryName(const std::string& name) {
    std::string n = name;
    for (char& c : n)
        if (c == '\\') c = '/';
    while (n.rfind("./", 0) == 0)
        n.erase(0, 2);
    if (n.empty() || n[0] == '/' || (n.size() >= 2 && n[1] == ':')) return {};
    size_t start = 0;
    while (start <= n.size()) {
        size_t end = n.find('/', start);
        if (end == std::string::npos) end = n.size();
        const std::string part = n.substr(start, end - start);
        if (part.empty() || part == "..") return {};
        start = end + 1;
    }
    return n;
}

void ZipArchive::Create(const fs::path& archive, const fs::path& baseFolder,
                        const std::vector<std::string>& names,
                        const std::map<std::string, std::string>& replaced) {
    Options options;
    options.Replaced = replaced;
    Create(archive, baseFolder, names, options);
}

void ZipArchive::Create(const fs::path& archive, const fs::path& baseFolder,
                        const std::vector<std::string>& names, const Options& options) {
    const auto& replaced = options.Replaced;
    if (names.empty()) {
        // libzip writes no file for an archive without entries; the month still gets its archive.
        static const char endRecord[22] = {'P', 'K', 5, 6};
        WriteFileAtomically(archive, std::string(endRecord, sizeof endRecord));
        return;
    }
    // libzip builds the new archive in a temporary file and renames it over the old one on close,
    // so a failure part-way keeps the previous archive whole.
    BeforeWrite(archive);
    // Opened first, so that it is closed only after the new archive has copied from it.
    std::unique_ptr<zip_t, ZipCloser> from;
    if (!options.CopyFrom.empty()) {
        int code = 0;
        from.reset(zip_open(options.CopyFrom.c_str(), ZIP_RDONLY, &code));
    }
    int code = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) throw FileError("cannot create the archive " + archive.string() + ": " + ZipErrorText(code));
    std::unique_ptr<zip_t, ZipCloser> guard(z);

    for (const std::string& name : names) {
        const std::string entry = SafeEntryName(name);
        if (entry.empty())
            throw FileError("refused to store \"" + name + "\" in " + archive.string() +
                            ": not a path inside the data folder");
        const fs::path source = ResolveInFolder(baseFolder, entry);
        const auto given = replaced.find(entry);
        std::error_code ec;
        const std::uintmax_t size =
            given != replaced.end() ? given->second.size() : fs::file_size(source, ec);
        if (given == replaced.end() && (ec || !fs::is_regular_file(source)))
            throw FileError("cannot add " + source.string() + " to " + archive.string() + ": no such file");
        zip_source_t* src = nullptr;
        bool copied = false;
        if (from) {
            zip_stat_t st;
            if (zip_stat(from.get(), entry.c_str(), ZIP_FL_ENC_RAW, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
                (st.valid & ZIP_STAT_INDEX) && st.size == size) {
                src = zip_source_zip(z, from.get(), st.index, 0, 0, -1);
                copied = src != nullptr;
            }
        }
        if (!src)
            src = given != replaced.end()
                      ? zip_source_buffer(z, given->second.data(), given->second.size(), 0)
                      : zip_source_file(z, source.c_str(), 0, -1);
        const zip_int64_t index =
            src ? zip_file_add(z, entry.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (src) zip_source_free(src);
            throw FileError("cannot add " + source.string() + " to " + archive.string() + ": " +
                            zip_strerror(z));
        }
        if (options.Fast && !copied)
            zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    if (options.Progress)
        zip_register_progress_callback_with_state(
            z, 0.01,
            [](zip_t*, double done, void* progress) {
                (*static_cast<const std::function<void(int)>*>(progress))(
                    static_cast<int>(std::clamp(done, 0.0, 1.0) * 100));
            },
            nullptr, const_cast<std::function<void(int)>*>(&options.Progress));
    if (zip_close(z) < 0) {
        const std::string why = "cannot write the archive " + archive.string() + ": " + zip_strerror(z);
        if (const int err = zip_error_code_system(zip_get_error(z)); err == ENOSPC || err == EDQUOT)
            throw DiskFullError(why);
        throw FileError(why);
    }
    guard.release();
    SyncFile(archive);
    if (options.FlushFolder) SyncFolder(archive.parent_path());
}

std::vector<std::string> ZipArchive::EntryNames(const fs::path& archive) {
    std::unique_ptr<zip_t, ZipCloser> z(OpenForReading(archive));
    std::vector<std::string> out;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), 0);
        if (name) out.emplace_back(name);
    }
    return out;
}

std::vector<ZipArchive::Entry> ZipArchive::Entries(const fs::path& archive) {
    std::unique_ptr<zip_t, ZipCloser> z(OpenForReading(archive));
    std::vector<Entry> out;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        if (zip_stat_index(z.get(), index, 0, &st) < 0 || !(st.valid & ZIP_STAT_NAME))
            throw ArchiveError("cannot read the entries of " + archive.string() + ": " +
                               zip_strerror(z.get()));
        Entry e;
        e.Name = st.name;
        e.Size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        e.RegularFile = !e.Name.empty() && e.Name.back() != '/' && e.Name.back() != '\\';
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(z.get(), index, 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX) {
            // Some archivers store only the permission bits; a file type given must be a plain file.
            const mode_t type = static_cast<mode_t>(attributes >> 16) & S_IFMT;
            if (type != 0 && type != S_IFREG) e.RegularFile = false;
        }
        out.push_back(std::move(e));
    }
    return out;
}

void ZipArchive::Extract(const fs::path& archive,
                         const std::vector<std::pair<std::string, fs::path>>& entries, std::uint64_t maxBytes,
                         const std::function<void(size_t)>& done) {
    std::unique_ptr<zip_t, ZipCloser> z(OpenForReading(archive));
    std::vector<char> buffer(1 << 16);
    size_t count = 0;
    for (const auto& [name, to] : entries) {
        zip_stat_t st;
        if (zip_stat(z.get(), name.c_str(), ZIP_FL_ENC_RAW, &st) < 0 || !(st.valid & ZIP_STAT_SIZE))
            throw ArchiveError("no entry " + name + " in " + archive.string());
        if (st.size > maxBytes)
            throw ArchiveError("the entry " + name + " of " + archive.string() +
                               " is far larger than it can be");
        BeforeWrite(to);
        zip_file_t* f = zip_fopen(z.get(), name.c_str(), ZIP_FL_ENC_RAW);
        if (!f)
            throw ArchiveError("cannot read " + name + " in " + archive.string() + ": " +
                               zip_strerror(z.get()));
        int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            zip_fclose(f);
            throw FileError("cannot write " + to.string() + ": " + std::strerror(errno));
        }
        auto fail = [&](const std::string& why, bool archiveFault) {
            zip_fclose(f);
            ::close(fd);
            ::unlink(to.c_str());
            const std::string text = "cannot extract " + name + " from " + archive.string() + ": " + why;
            if (archiveFault) throw ArchiveError(text);
            throw FileError(text);
        };
        std::uint64_t total = 0;
        for (;;) {
            const zip_int64_t got = zip_fread(f, buffer.data(), buffer.size());
            if (got < 0) fail(zip_file_strerror(f), true); // a damaged entry fails its checksum here
            if (got == 0) break;
            total += static_cast<std::uint64_t>(got);
            if (total > st.size) fail("it holds more than its stated size", true);
            const char* p = buffer.data();
            auto left = static_cast<size_t>(got);
            while (left > 0) {
                const ssize_t n = ::write(fd, p, left);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    const int err = errno;
                    if (err == ENOSPC || err == EDQUOT) {
                        zip_fclose(f);
                        ::close(fd);
                        ::unlink(to.c_str());
                        throw DiskFullError("cannot write " + to.string() + ": " + std::strerror(err));
                    }
                    fail(std::strerror(err), false);
                }
                p += n;
                left -= static_cast<size_t>(n);
            }
        }
        if (total != st.size) fail("it is shorter than its stated size", true);
        zip_fclose(f);
        if ((FlushesToDisk() && ::fsync(fd) != 0) | (::close(fd) != 0)) {
            const int err = errno;
            ::unlink(to.c_str());
            throw FileError("cannot write " + to.string() + ": " + std::strerror(err));
        }
        if (done) done(++count);
    }
}

std::string ZipArchive::ReadEntry(const fs::path& archive, const std::string& name) {
    std::unique_ptr<zip_t, ZipCloser> z(OpenForReading(archive));
    zip_stat_t st;
    if (zip_stat(z.get(), name.c_str(), 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE))
        throw FileError("no entry " + name + " in " + archive.string());
    zip_file_t* f = zip_fopen(z.get(), name.c_str(), 0);
    if (!f) throw FileError("cannot read " + name + " in " + archive.string() + ": " + zip_strerror(z.get()));
    std::string bytes(static_cast<size_t>(st.size), '\0');
    const zip_int64_t got = bytes.empty() ? 0 : zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    if (got != static_cast<zip_int64_t>(st.size))
        throw FileError("cannot read " + name + " in " + archive.string());
    return bytes;
}

} // namespace platform
