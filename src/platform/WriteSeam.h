#pragma once
// Every write this layer makes (whole files, renames, removals, archives, records) is announced here
// first, and a flush to the disk asks here whether to flush. The program announces to no one and always
// flushes; a test program links definitions of its own over these (to stop a run of writes part-way,
// or to leave out flushes where nothing survives a crash anyway).
#include <filesystem>

namespace platform {

void AnnounceWrite(const std::filesystem::path& path);
bool FlushToDisk();

} // namespace platform
