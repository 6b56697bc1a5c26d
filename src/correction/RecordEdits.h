#pragma once
// Record-level edits shared by the staged changes of the data set (corrections, the year transfer).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "correction/StagedCorrection.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/Layout.h"
#include "store/RecordFile.h"
#include "store/Records.h"

namespace correction {

// Record n of an open file overwritten, only where the file holds it: a record past the end is
// already absent, and the file keeps its length.
template <class R> void Overwrite(store::RecordFile& f, int n, const R& record) {
    if (n <= f.RecordCount()) f.Write(n, record);
}

// Only the slot marker of record n changes; the rest keeps its bytes.
void FreeSlot(store::RecordFile& f, int n);

template <class R> void AppendRecord(std::string& out, const R& record, int length) {
    std::string bytes(static_cast<size_t>(length), '\0');
    store::LayoutOf<R>().Encode(&record, reinterpret_cast<unsigned char*>(bytes.data()));
    out += bytes;
}

// A file of `count` copies of one record, written whole into the staging folder.
template <class R>
void WriteWhole(const store::StagedTransaction& staging, const char* name, int length, int count, const R& record) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(length) * static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n)
        AppendRecord(bytes, record, length);
    const store::DataSet& staged = staging.Staged();
    staged.Handle().WriteWhole(staged.Name(name), bytes);
}

// A linked document is deleted only where its stored path names a letter file ("...\LET\Lnnnn.DOC")
// whose folder is the data set's letters folder itself (judged by the folder opened, not its name), and
// the letter a plain file there. Returns the path relative to the data folder, or nullopt to leave the
// document where it is.
std::optional<std::string> LetterInsideDataSet(const platform::Folder& data, const std::string& stored);

// Every linked document of an employee in use (attached documents, then appraisals, then discipline
// entries): `document` gets each stored path that is in use and not blank.
template <class Fn> void ForEachLinkedDocument(const store::EmployeeRecord& record, Fn document) {
    if (!store::InUse(record.InUse)) return;
    auto each = [&](const store::Marker& marker, const store::FixedText<100>& path) {
        if (store::InUse(marker) && !path.IsBlank()) document(path);
    };
    for (const auto& d : record.AttachedDocuments)
        each(d.InUse, d.Path);
    for (const auto& a : record.Appraisals)
        each(a.InUse, a.DocumentPath);
    for (const auto& d : record.DisciplineEntries)
        each(d.InUse, d.DocumentPath);
}

} // namespace correction
