#pragma once
// A data folder beside a floppy stand-in and a backup site, with snapshots of the data set and
// crafted archives.
#include <zip.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <deque>
#include <map>
#include <string>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "app/AppTestData.h"
#include "backup/BackupRestore.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/Prompter.h"

struct BackupFolders {
    TempFolder Root;
    std::filesystem::path Data = Root / "data";
    std::filesystem::path Floppy = Root / "floppy";
    std::filesystem::path Site = Root / "site";
    platform::ScriptedPrompter Prompter;
    bool AccessGiven = true;
    int AccessAsked = 0;

    BackupFolders() {
        std::filesystem::create_directories(Floppy);
        std::filesystem::create_directories(Site);
        // The data set is made once and copied: making one hashes both passwords.
        std::filesystem::copy(Template().Path, Data, std::filesystem::copy_options::recursive);
        ::setenv("PAYROLL_FLOPPY_DRIVE", Floppy.c_str(), 1);
    }
    // The data set and the floppy of another fixture, copied over this one's.
    void CopyFrom(const BackupFolders& other) {
        for (const auto& [from, to] : {std::pair{other.Data, Data}, std::pair{other.Floppy, Floppy}}) {
            std::filesystem::remove_all(to);
            std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
        }
    }
    static const TempFolder& Template() {
        static const TempFolder folder = [] {
            TempFolder t;
            InstallDataSet(t.Path, "moke");
            store::DataSet data = OpenDataSet(t.Path);
            store::EmployeeRecord r;
            store::ClearEmployeeRecord(r);
            store::SetInUse(r.InUse, true);
            r.Surname.SetRight("Smith");
            r.PhotoNumber = 1;
            store::SetInUse(r.AttachedDocuments[0].InUse, true);
            r.AttachedDocuments[0].Path.Set(".\\let\\L0001.doc");
            // A letter named otherwise than the program names them, still one of the letters.
            store::SetInUse(r.AttachedDocuments[1].InUse, true);
            r.AttachedDocuments[1].Path.Set(".\\let\\Lsmith.doc");
            store::RecordFile f = data.OpenEmployeeFile();
            f.Write(store::EmployeeRecordNumber(2), r);
            t.Write("let/L0001.doc", "a letter");
            t.Write("let/Lsmith.doc", "another letter");
            t.Write("photographs/photo002.jpg", "a photograph");
            t.Write("EOYData.p07", "0\r\n");
            return t;
        }();
        return folder;
    }
    ~BackupFolders() { ::unsetenv("PAYROLL_FLOPPY_DRIVE"); }

    // Each operation reaches the data folder through a handle opened for it, as the session's is opened
    // once (a fixture may copy another data set over this one's between operations).
    std::deque<platform::Folder> Handles;
    backup::Operation Op() {
        backup::Operation op{Handles.emplace_back(platform::Folder::OpenOwn(Data)), "2007.3", "14/12/2007",
                             Prompter};
        op.ConfirmAccess = [this] {
            ++AccessAsked;
            return AccessGiven;
        };
        return op;
    }

    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((Data / name).parent_path());
        std::ofstream(Data / name, std::ios::binary) << bytes;
    }

    // Every file under a folder, by relative path, with its bytes.
    static std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
        std::map<std::string, std::string> out;
        if (!std::filesystem::exists(folder)) return out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
            if (!e.is_regular_file()) continue;
            out[e.path().lexically_relative(folder).generic_string()] = TempFolder::BytesOf(e.path());
        }
        return out;
    }
    // The data set proper: what a restore brings back (the data folder's own archive and the payrun
    // archives are not part of it).
    std::map<std::string, std::string> DataSet() const {
        auto all = Snapshot(Data);
        std::erase_if(all, [](const auto& kv) {
            return kv.first == "Payroll.zip" || kv.first.rfind("Payzip/", 0) == 0;
        });
        return all;
    }

    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (const auto& m : Prompter.History())
            out.push_back(m.Title);
        return out;
    }
    bool Shown(const std::string& title) const {
        for (const auto& m : Prompter.History())
            if (m.Title == title) return true;
        return false;
    }
    std::string TextOf(const std::string& title) const {
        for (const auto& m : Prompter.History())
            if (m.Title == title) return m.Text;
        return {};
    }
};

// An archive made entry by entry; `link` entries are stored as symbolic links.
struct CraftedEntry {
    std::string Name;
    std::string Bytes;
    bool Link = false;
    std::uint32_t Mode = 0; // unix mode to store; 0 leaves the archiver's own
};
inline void MakeArchive(const std::filesystem::path& path, const std::vector<CraftedEntry>& entries) {
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    std::vector<std::string> keep;
    keep.reserve(entries.size());
    for (const auto& e : entries) {
        keep.push_back(e.Bytes);
        zip_source_t* s = zip_source_buffer(z, keep.back().data(), keep.back().size(), 0);
        const zip_int64_t i = zip_file_add(z, e.Name.c_str(), s, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0) << e.Name;
        if (e.Link || e.Mode)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(e.Link ? 0120777 : e.Mode) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// A disc writer stand-in's writes, reached from the folders handed to it as the real writer reaches them:
// the image written in place (the file made for it keeps its identity), the files read back laid out
// below the folder given.
inline void WriteImageInPlace(const platform::Folder& folder, const std::string& image,
                              const std::string& bytes) {
    const int fd = folder.Open(image, O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0) << image;
    EXPECT_EQ(platform::WriteAllTo(fd, bytes), 0);
    ::close(fd);
}
inline void ExtractStandIn(const platform::Folder& into, const std::string& relative,
                           const std::string& bytes) {
    for (auto slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1))
        into.MakeFolder(relative.substr(0, slash));
    into.WriteWhole(relative, bytes);
}
