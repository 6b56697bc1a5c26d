// Loaded into a program a test starts (LD_PRELOAD): every read of the file PAYROLL_TEST_UNREADABLE names
// fails with EIO from the program's start, as on a failing disc.
#include <cstdlib>

#include "ReadFailure.h"

namespace {

__attribute__((constructor)) void FailReadsFromTheStart() {
    if (const char* file = std::getenv("PAYROLL_TEST_UNREADABLE")) read_failure::Start(file);
}

} // namespace
