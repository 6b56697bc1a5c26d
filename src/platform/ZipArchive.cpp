/*
 * Builds, lists and unpacks zip archives with libzip, reaching files through Folder handles and
 * open descriptors. Create collects the entries, lets libzip assemble the archive in a memory
 * source, reads that back and has the folder write it whole. The listing and unpacking methods
 * open the archive through OpenForReading and let go of it through ZipCloser. libzip reads an
 * added entry's data in zip_close, not when the entry is added, so the buffers and the archive
 * copied from must live until then.
 */
#include "platform/ZipArchive.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>

#include "platform/WriteSeam.h"

namespace platform {

namespace {

// A descriptor of the plain file `name` below `folder`, opened without following a link on the way or
// at its name and without waiting on a pipe or a device put there; -1 with errno set (EINVAL for
// anything but a plain file).
int OpenPlainFile(const Folder& folder, const std::string& name, struct stat& st) {
    // Opening a pipe that has no writer would block before fstat could tell what it is; O_NONBLOCK
    // prevents that.
    const int fd = folder.Open(name, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd);
        // close may change errno, and callers read it to word their message, so the saved reason
        // is put back.
        errno = err;
        return -1;
    }
    return fd;
}

// All of an open plain file's bytes; false on a read error.
bool ReadAll(int fd, std::uintmax_t size, std::string& out) {
    out.resize(static_cast<size_t>(size));
    size_t got = 0;
    // One read may return less than asked, so the loop continues at got until the size is reached
    // or the file ends.
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break; // shrunk while read: what is there
        got += static_cast<size_t>(n);
    }
    out.resize(got);
    return true;
}

// EINVAL is what OpenPlainFile sets for anything but a plain file, and ELOOP is the system's
// answer for a link that may not be followed. Other codes keep the system's wording.
std::string NotReadable(int err) {
    return err == EINVAL || err == ELOOP ? "it is a link or not a plain file, so it is not read"
                                         : std::strerror(err);
}

// The archive is read from its open descriptor, never reopened by name.
zip_t* OpenForReading(const Folder& folder, const std::string& name) {
    const fs::path archive = folder.Path() / name;
    struct stat st {};
    const int fd = OpenPlainFile(folder, name, st);
    if (fd < 0) throw ArchiveError("cannot open the archive " + archive.string() + ": " + NotReadable(errno));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the FILE owns the descriptor; if fdopen fails, the descriptor is still ours to
    // close.
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        throw ArchiveError("cannot open the archive " + archive.string() + ": " + std::strerror(errno));
    }
    zip_error_t error;
    zip_error_init(&error);
    // Start 0 and length -1 take the whole file. Ownership moves up step by step: the source takes
    // over the FILE, and the opened archive takes over the source. A failure therefore frees just
    // the outermost object that was made.
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
    zip_t* z = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!z) {
        // The text is copied before the error is finished and the source freed.
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (source)
            zip_source_free(source); // closes the file
        else
            std::fclose(file);
        throw ArchiveError("cannot open the archive " + archive.string() + ": " + why);
    }
    zip_error_fini(&error);
    return z;
}

// An archive held in memory: read whole through its descriptor.
zip_t* OpenFromBytes(const std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It keeps pointing into bytes, so the string must
    // stay unchanged for as long as the archive is open.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* z = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!z && source) zip_source_free(source);
    zip_error_fini(&error);
    return z;
}

// zip_discard closes an archive without writing changes, which suits both archives that were only
// read and a new one given up after an error.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

} // namespace

// Brings an entry name to forward slashes without leading "./", or returns an empty string to
// refuse it. ".\data\a.txt" becomes "data/a.txt"; "/a", "C:a", "a//b" and "a/../b" are refused.
std::string ZipArchive::SafeEntryName(const std::string& name) {
    std::string n = name;
    for (char& c : n)
        if (c == '\\') c = '/';
    while (n.rfind("./", 0) == 0)
        n.erase(0, 2);
    if (n.empty() || n[0] == '/' || (n.size() >= 2 && n[1] == ':')) return {};
    size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" the second round starts at 2, the size, finds
    // an empty part and refuses the name.
    while (start <= n.size()) {
        size_t end = n.find('/', start);
        if (end == std::string::npos) end = n.size();
        const std::string part = n.substr(start, end - start);
        if (part.empty() || part == "..") return {};
        start = end + 1;
    }
    return n;
}

void ZipArchive::Create(const Folder& where, const std::string& name, const Folder& base,
                        const std::vector<std::string>& names, std::uintmax_t largestFile) {
    Create(where, name, base, names, largestFile, Options{});
}

void ZipArchive::Create(const Folder& where, const std::string& name, const Folder& base,
                        const std::vector<std::string>& names, std::uintmax_t largestFile,
                        const Options& options) {
    const fs::path archive = where.Path() / name;
    const FolderFlush flush = options.FlushFolder ? FolderFlush::Now : FolderFlush::ByCaller;
    const auto& replaced = options.Replaced;
    if (names.empty()) {
        // libzip writes nothing for an archive without entries; the month still gets its archive.
        static const char endRecord[22] = {'P', 'K', 5, 6};
        where.WriteWhole(name, std::string(endRecord, sizeof endRecord), platform::Folder::Checks::EachStep,
                         flush);
        return;
    }
    // Built in memory from the files' bytes, each read through its own descriptor (a link or anything
    // but a plain file refused), then written whole by the archive's folder: libzip never opens a path,
    // so nothing swapped in between is read or written, and a failure keeps the previous archive.
    std::string fromBytes; // the archive copied from, kept while the new one is built from it
    // Declared after fromBytes so that it is destroyed first, as it reads from that string. If the
    // older archive is missing, too large or unreadable, from stays null and the entries are read
    // afresh.
    std::unique_ptr<zip_t, ZipCloser> from;
    if (!options.CopyFrom.empty()) {
        struct stat st {};
        const int fd = OpenPlainFile(where, options.CopyFrom, st);
        if (fd >= 0) {
            if (static_cast<std::uintmax_t>(st.st_size) <= largestFile &&
                ReadAll(fd, static_cast<std::uintmax_t>(st.st_size), fromBytes))
                from.reset(OpenFromBytes(fromBytes));
            ::close(fd);
        }
    }
    // A deque keeps its elements in place as it grows. In a vector the strings would move, and the
    // pointers already given to libzip for short ones would dangle.
    std::deque<std::string> contents; // each entry's bytes, alive until the archive is closed
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* built = zip_source_buffer_create(nullptr, 0, 0, &error);
    // The extra reference keeps the source alive after zip_close has dropped the archive's own, so
    // that the finished bytes can be read from it.
    zip_t* z = built ? (zip_source_keep(built), zip_open_from_source(built, ZIP_TRUNCATE, &error)) : nullptr;
    if (!z) {
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (built) zip_source_free(built);
        throw FileError("cannot create the archive " + archive.string() + ": " + why);
    }
    zip_error_fini(&error);
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keptBuilt(built, &zip_source_free);
    // Declared after contents and keptBuilt, so on an exception the unfinished archive is
    // discarded before the things it points to.
    std::unique_ptr<zip_t, ZipCloser> guard(z);

    for (const std::string& listed : names) {
        const std::string entry = SafeEntryName(listed);
        if (entry.empty())
            throw FileError("refused to store \"" + listed + "\" in " + archive.string() +
                            ": not a path inside the data folder");
        // The look-up uses the cleaned name, so a key in Replaced has to be spelt with forward
        // slashes and no leading "./". An entry found there is not read from the base folder.
        const auto given = replaced.find(entry);
        const std::string* bytes = given != replaced.end() ? &given->second : nullptr;
        int fd = -1;
        std::uintmax_t size = bytes ? bytes->size() : 0;
        if (!bytes) {
            struct stat st {};
            fd = OpenPlainFile(base, base.Find(entry), st);
            if (fd < 0) {
                // Taken first, because building the message may change errno.
                const int err = errno;
                const std::string why = "cannot add " + entry + " to " + archive.string() + ": " +
                                        (err == ENOENT ? std::string("no such file") : NotReadable(err));
                // A missing file, a link or something that is not a plain file is a plain
                // FileError. Other causes are reported to the folder and thrown as
                // FileUnreadError, which carries the error code.
                if (err == ENOENT || err == EINVAL || err == ELOOP) throw FileError(why);
                base.ReadFailed(base.Find(entry), err);
                throw FileUnreadError(why, err);
            }
            size = static_cast<std::uintmax_t>(st.st_size);
            if (size > largestFile) {
                ::close(fd);
                throw FileTooLargeError("cannot add " + entry + " to " + archive.string() +
                                        ": it is far larger than it can be");
            }
        }
        zip_source_t* src = nullptr;
        bool copied = false;
        if (from) {
            zip_stat_t st;
            // An entry is taken over from the older archive when one with the same name and stated
            // size is there. The raw flag compares the names as stored, without converting their
            // encoding.
            if (zip_stat(from.get(), entry.c_str(), ZIP_FL_ENC_RAW, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
                (st.valid & ZIP_STAT_INDEX) && st.size == size) {
                src = zip_source_zip(z, from.get(), st.index, 0, 0, -1);
                copied = src != nullptr;
            }
        }
        if (!src && !bytes) {
            const bool read = ReadAll(fd, size, contents.emplace_back());
            const int err = errno;
            ::close(fd);
            fd = -1;
            if (!read) {
                base.ReadFailed(base.Find(entry), err);
                throw FileUnreadError(
                    "cannot add " + entry + " to " + archive.string() + ": " + std::strerror(err), err);
            }
            bytes = &contents.back();
        }
        if (fd >= 0) ::close(fd);
        // libzip does not copy this buffer either: bytes points into contents or into the caller's
        // Replaced, and both outlast zip_close.
        if (!src) src = zip_source_buffer(z, bytes->data(), bytes->size(), 0);
        // On success the archive owns src; on failure it is still ours and is freed below. A name
        // listed twice replaces its earlier entry instead of failing.
        const zip_int64_t index =
            src ? zip_file_add(z, entry.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (src) zip_source_free(src);
            throw FileError("cannot add " + entry + " to " + archive.string() + ": " + zip_strerror(z));
        }
        // Level 1 is deflate's fastest. An entry taken from the older archive is left without this
        // setting.
        if (options.Fast && !copied)
            zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    // libzip reports a fraction in steps of at least 0.01, passed on as a whole percentage: 0.255
    // becomes 25. The callback receives a pointer to options.Progress, which stays valid through
    // zip_close below.
    if (options.Progress)
        zip_register_progress_callback_with_state(
            z, 0.01,
            [](zip_t*, double done, void* progress) {
                (*static_cast<const std::function<void(int)>*>(progress))(
                    static_cast<int>(std::clamp(done, 0.0, 1.0) * 100));
            },
            nullptr, const_cast<std::function<void(int)>*>(&options.Progress));
    // The entries' data is read and compressed here. A failed zip_close leaves the archive open,
    // so guard still has to discard it; a successful one has freed it, hence the release.
    if (zip_close(z) < 0)
        throw FileError("cannot make the archive " + archive.string() + ": " + zip_strerror(z));
    guard.release();
    // Not earlier, because zip_close reads the copied entries from this archive.
    from.reset();

    std::string made;
    zip_stat_t st;
    zip_stat_init(&st);
    // The finished archive now lies in the memory source, which must be opened again before it can
    // be read.
    bool ok = zip_source_stat(built, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(built) == 0;
    if (ok) {
        made.resize(static_cast<size_t>(st.size));
        ok = zip_source_read(built, made.data(), st.size) == static_cast<zip_int64_t>(st.size);
        zip_source_close(built);
    }
    if (!ok) throw FileError("cannot make the archive " + archive.string() + ": it could not be read back");
    // Frees libzip's copy before the write, leaving one copy in made.
    keptBuilt.reset();
    where.WriteWhole(name, made, platform::Folder::Checks::EachStep, flush);
}

std::vector<std::string> ZipArchive::EntryNames(const Folder& folder, const std::string& archiveName) {
    std::unique_ptr<zip_t, ZipCloser> z(OpenForReading(folder, archiveName));
    std::vector<std::string> out;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), 0);
        if (name) out.emplace_back(name);
    }
    return out;
}

std::vector<ZipArchive::Entry> ZipArchive::Entries(const Folder& folder, const std::string& archiveName) {
    const fs::path archive = folder.Path() / archiveName;
    std::unique_ptr<zip_t, ZipCloser> z(OpenForReading(folder, archiveName));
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
        // Zip marks a folder by a trailing slash; a backslash is taken the same way.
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

// Writes each listed entry to a new file under its second name, in list order. An error removes
// the file being written and ends the run, but files finished before it stay, so the caller has to
// clear those away.
void ZipArchive::Extract(const Folder& folder, const std::string& archiveName, const Folder& to,
                         const std::vector<std::pair<std::string, std::string>>& entries,
                         std::uint64_t maxBytes, const std::function<void(size_t)>& done) {
    const fs::path archive = folder.Path() / archiveName;
    std::unique_ptr<zip_t, ZipCloser> z(OpenForReading(folder, archiveName));
    std::vector<char> buffer(1 << 16);
    size_t count = 0;
    for (const auto& entry : entries) {
        // Named references, not a structured binding: the lambdas below capture them.
        const auto& name = entry.first;
        const auto& toName = entry.second;
        zip_stat_t st;
        if (zip_stat(z.get(), name.c_str(), ZIP_FL_ENC_RAW, &st) < 0 || !(st.valid & ZIP_STAT_SIZE))
            throw ArchiveError("no entry " + name + " in " + archive.string());
        // Checked before the output file is made, so an oversized entry leaves nothing to remove.
        if (st.size > maxBytes)
            throw ArchiveError("the entry " + name + " of " + archive.string() +
                               " is far larger than it can be");
        zip_file_t* f = zip_fopen(z.get(), name.c_str(), ZIP_FL_ENC_RAW);
        if (!f)
            throw ArchiveError("cannot read " + name + " in " + archive.string() + ": " +
                               zip_strerror(z.get()));
        // Made afresh under its name: nothing standing there is written through or replaced.
        const int fd = to.MakeFile(toName);
        if (fd < 0) {
            // Saved before zip_fclose and the text building, which may change errno.
            const int err = errno;
            zip_fclose(f);
            const std::string text =
                "cannot write " + (to.Path() / toName).string() + ": " + std::strerror(err);
            // A full disk or an exhausted quota has its own exception type, so callers can tell it
            // from other write errors.
            if (err == ENOSPC || err == EDQUOT) throw DiskFullError(text);
            throw FileError(text);
        }
        auto removeMade = [&] {
            ::close(fd);
            to.Unlink(toName);
        };
        // Both branches throw, so control does not come back to the caller. The text in why must
        // be a copy, because zip_fclose frees the entry whose error message it may come from; the
        // string parameter makes that copy.
        auto fail = [&](const std::string& why, bool archiveFault) {
            zip_fclose(f);
            removeMade();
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
            // Checked before the block is written, so the output does not grow past the stated
            // size, which was held to maxBytes above.
            if (total > st.size) fail("it holds more than its stated size", true);
            const char* p = buffer.data();
            auto left = static_cast<size_t>(got);
            // write may take only part of the block, so p and left advance by what was accepted.
            while (left > 0) {
                const ssize_t n = ::write(fd, p, left);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    const int err = errno;
                    if (err == ENOSPC || err == EDQUOT) {
                        zip_fclose(f);
                        removeMade();
                        throw DiskFullError("cannot write " + (to.Path() / toName).string() + ": " +
                                            std::strerror(err));
                    }
                    fail(std::strerror(err), false);
                }
                p += n;
                left -= static_cast<size_t>(n);
            }
        }
        // The entry ended early; together with the check in the loop this accepts exactly the
        // stated size.
        if (total != st.size) fail("it is shorter than its stated size", true);
        zip_fclose(f);
        // Closed whether or not the flush failed.
        const bool flushFailed = FlushToDisk() && ::fsync(fd) != 0;
        const bool closeFailed = ::close(fd) != 0;
        if (flushFailed || closeFailed) {
            const int err = errno;
            to.Unlink(toName);
            throw FileError("cannot write " + (to.Path() / toName).string() + ": " + std::strerror(err));
        }
        // Called once the file is flushed and closed, with the number of entries finished so far:
        // 1 after the first.
        if (done) done(++count);
    }
}

// Returns one entry's bytes, read in a single call into a string of the stated size. Opening the
// archive may throw ArchiveError; a missing or unreadable entry is a FileError and one above
// maxBytes a FileTooLargeError.
std::string ZipArchive::ReadEntry(const Folder& folder, const std::string& archiveName,
                                  const std::string& name, std::uintmax_t maxBytes) {
    const fs::path archive = folder.Path() / archiveName;
    std::unique_ptr<zip_t, ZipCloser> z(OpenForReading(folder, archiveName));
    zip_stat_t st;
    if (zip_stat(z.get(), name.c_str(), 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE))
        throw FileError("no entry " + name + " in " + archive.string());
    // The size the archive states is not trusted with the memory.
    if (st.size > maxBytes)
        throw FileTooLargeError("the entry " + name + " of " + archive.string() +
                                " is far larger than it can be");
    zip_file_t* f = zip_fopen(z.get(), name.c_str(), 0);
    if (!f) throw FileError("cannot read " + name + " in " + archive.string() + ": " + zip_strerror(z.get()));
    std::string bytes(static_cast<size_t>(st.size), '\0');
    // An empty entry is not read at all: got is 0, equals the stated size and gives an empty
    // string.
    const zip_int64_t got = bytes.empty() ? 0 : zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    if (got != static_cast<zip_int64_t>(st.size))
        throw FileError("cannot read " + name + " in " + archive.string());
    return bytes;
}

} // namespace platform
