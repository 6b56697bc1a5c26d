// Linked into every test program over the program's own write seam.
#include "WriteHook.h"

#include "platform/WriteSeam.h"

namespace platform {

namespace {

WriteHook& Hook() {
    static WriteHook hook;
    return hook;
}

bool flushToDisk = true;

} // namespace

void SetWriteHook(WriteHook hook) {
    Hook() = std::move(hook);
}

void SetFlushToDisk(bool on) {
    flushToDisk = on;
}

void AnnounceWrite(const std::filesystem::path& path) {
    if (Hook()) Hook()(path);
}

bool FlushToDisk() {
    return flushToDisk;
}

} // namespace platform
