#pragma once
// The tests' side of the write seam (platform/WriteSeam.h): a hook called before every write, which
// stops a run of writes part-way by throwing FileError, and flushes to the disk switched off where
// nothing survives a crash anyway (tests that stop hundreds of runs part-way).
#include <filesystem>
#include <functional>

namespace platform {

using WriteHook = std::function<void(const std::filesystem::path&)>;
void SetWriteHook(WriteHook hook);
void SetFlushToDisk(bool on);

} // namespace platform
