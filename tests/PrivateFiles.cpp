// The tests run as the program does: everything they make is private to the user.
#include <sys/stat.h>

namespace {
[[maybe_unused]] const mode_t testsStartedUmask = ::umask(077);
} // namespace
