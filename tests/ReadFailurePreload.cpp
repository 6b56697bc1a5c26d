// Loaded into a program a test starts (LD_PRELOAD): every read of the files PAYROLL_TEST_UNREADABLE
// names (one, or several separated by ':') fails with EIO from the program's start, as on a failing
// disc. PAYROLL_TEST_READ_LOG names a file to which the path of each regular file read is added once.
#include <fcntl.h>

#include <cstdlib>

#include "ReadFailure.h"

namespace {

__attribute__((constructor)) void FailReadsFromTheStart() {
    if (const char* log = std::getenv("PAYROLL_TEST_READ_LOG"))
        read_failure::logFd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (const char* files = std::getenv("PAYROLL_TEST_UNREADABLE")) read_failure::Start(files);
}

} // namespace
