#include "platform/ZipArchive.h"

#include <zip.h>

#include <memory>

namespace platform {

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
    if (!z) throw FileError("cannot open the archive " + archive.string() + ": " + ZipErrorText(code));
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
    if (names.empty()) {
        // libzip writes no file for an archive without entries; the month still gets its archive.
        static const char endRecord[22] = {'P', 'K', 5, 6};
        WriteFileAtomically(archive, std::string(endRecord, sizeof endRecord));
        return;
    }
    // libzip builds the new archive in a temporary file and renames it over the old one on close,
    // so a failure part-way keeps the previous archive whole.
    BeforeWrite(archive);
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
        if (given == replaced.end() && !fs::is_regular_file(source))
            throw FileError("cannot add " + source.string() + " to " + archive.string() + ": no such file");
        zip_source_t* src = given != replaced.end()
                                ? zip_source_buffer(z, given->second.data(), given->second.size(), 0)
                                : zip_source_file(z, source.c_str(), 0, -1);
        if (!src || zip_file_add(z, entry.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (src) zip_source_free(src);
            throw FileError("cannot add " + source.string() + " to " + archive.string() + ": " +
                            zip_strerror(z));
        }
    }
    if (zip_close(z) < 0)
        throw FileError("cannot write the archive " + archive.string() + ": " + zip_strerror(z));
    guard.release();
    SyncFile(archive);
    SyncFolder(archive.parent_path());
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
