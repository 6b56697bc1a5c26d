#pragma once
// A file written under a name the operator chose, outside the data folder: a printout, an export, a
// bank or transfer file, a backup's file. The chosen folder is opened once and that open folder is
// judged (never the data folder, never by name: its identity against the data folder's); the name in it
// must hold a regular file, a link (replaced, never written through) or nothing. The file is written to
// a fresh private temporary made in that same descriptor under a name no one can foresee (named in the
// data folder's TemporaryFiles.dat before it is made, so a program stopped part-way leaves it to the
// next start), flushed, and renamed over the name in that descriptor: whatever becomes of the folder's
// name meanwhile, nothing is written anywhere else, and the name holds either the old file or the new.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Folder.h"
#include "platform/OutputWriter.h"
#include "store/TemporaryFiles.h"

namespace store {

// `data` throughout is the data folder's handle: it is judged by that open folder's identity, so a data
// folder renamed or swapped while the program runs is still known wherever it now stands.

// The chosen folder `folder`, opened once and judged: refused (FileError naming it) when it is the data
// folder or lies in it, however it is spelt or linked.
platform::Folder OpenOutputFolder(const platform::Folder& data, const std::filesystem::path& folder);
// Whether the open folder is the data folder or lies in it.
bool ReachesDataFolder(const platform::Folder& data, const platform::Folder& folder);
// Whether the link `name` in the open folder leads into the data folder (or to a name not made yet there);
// false where no link stands under the name.
bool LinkReachesDataFolder(const platform::Folder& data, const platform::Folder& folder,
                           const std::string& name);

class OutputFile {
  public:
    // `name` in a folder already opened and judged (JudgeOutputName's, a backup site's): what stands at
    // the name is judged and its temporary made. Throws platform::FileError naming the file. The folder
    // must outlive this.
    OutputFile(const platform::Folder& data, const platform::Folder& folder, const std::string& name);
    // Not put in place: the temporary is removed and the name keeps what it held.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Temporary() const { return folder_->Path() / file_.Name; }
    const std::string& TemporaryName() const { return file_.Name; }
    // Adds to the temporary. Throws platform::FileError.
    void Write(const std::string& bytes);
    // Flushes the temporary to the disk, renames it over the name in the folder's descriptor and flushes
    // the folder. Throws platform::FileError, the name unchanged.
    void PutInPlace();

  private:
    void Discard();

    const platform::Folder* folder_ = nullptr;
    std::string name_;
    std::filesystem::path path_;
    std::optional<TemporaryFile> named_;
    platform::Folder::Temporary file_;
    bool placed_ = false;
};

// A name the operator chose, its folder opened once and judged: everything written under the name goes
// through this folder, so a folder swapped for another (or a link) after the judgement is never reached.
struct JudgedOutput {
    platform::Folder Folder;
    std::string Name;
};

// The one judge of a name the operator chose for a file the program writes outside its data folder: its
// folder opened once and judged by that descriptor (refused when it is the data folder or lies in it,
// however spelt or linked), then what stands at the name in it (JudgeOutputIn). Gives that open folder and
// the name in it. Throws FileError saying why.
JudgedOutput JudgeOutputName(const platform::Folder& data, const std::filesystem::path& path);
// The folder of the file `path` (absolute and normal) names, opened once and not yet judged (for a caller
// that looks at the name in it before JudgeOutputIn). Throws platform::ChosenFolderError naming the file,
// Why saying what is wrong with the folder.
platform::Folder OpenFolderOfOutput(const std::filesystem::path& path);
// The judgement of `name` in a folder the caller opened itself: the open folder refused when it is the
// data folder or lies in it, then what stands at the name (a file, a link not leading into the data
// folder, or nothing; never a folder, pipe or device, none of them opened). Throws FileError saying why.
void JudgeOutputIn(const platform::Folder& data, const platform::Folder& folder, const std::string& name);
// A folder the operator chose for backups (a backup site, the floppy): refused (FileError naming it)
// when it is the data folder, lies in it or reaches it through a link; a missing folder is judged by its
// nearest existing parent.
void CheckOutputFolder(const platform::Folder& data, const std::filesystem::path& folder);
// The folder to offer for an output the operator may still change: `folder` itself, or, when it is the
// data folder, lies in it or reaches it, the folder above the data folder.
std::filesystem::path OutputFolderOffered(const platform::Folder& data, const std::filesystem::path& folder);

// The whole of `contents` as `name` in the open folder `folder` (judged again through that descriptor:
// never the data folder), through an OutputFile.
void WriteOutputFile(const platform::Folder& data, const platform::Folder& folder, const std::string& name,
                     const std::string& contents);
inline void WriteOutputFile(const platform::Folder& data, const JudgedOutput& to,
                            const std::string& contents) {
    WriteOutputFile(data, to.Folder, to.Name, contents);
}

// The writer of a printout (platform::PdfCanvas) into the output judged, made while the data set whose
// folder is `data` is open: WriteOutputFile for it. `data` must outlive the writer; the writer holds the
// judged folder.
platform::OutputWriter OutputWriterFor(const platform::Folder& data, JudgedOutput to);

} // namespace store
