#include "platform/WriteSeam.h"

namespace platform {

// Weak, so that the definitions a test program links in stand in their place.
[[gnu::weak]] void AnnounceWrite(const std::filesystem::path&) {}

[[gnu::weak]] bool FlushToDisk() {
    return true;
}

} // namespace platform
