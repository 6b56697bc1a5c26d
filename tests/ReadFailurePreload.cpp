// Loaded into a program a test starts (LD_PRELOAD): every read of the files PAYROLL_TEST_UNREADABLE
// names (one, or several separated by ':') fails with EIO from the program's start, as on a failing
// disc, through a stream (fread: the archives are read so) as well as through the descriptor. PAYROLL_TEST_READ_LOG names a file to which the path of each regular file read is added once.
// PAYROLL_TEST_CLOCK (seconds since 1970) sets the wall clock to that moment at the program's start, so
// that two runs of a command stamp their printouts and archives alike.
#include <fcntl.h>
#include <stdio.h>
#include <sys/time.h>
#include <time.h>

#include <cstdlib>

#include "ReadFailure.h"

namespace {

// The wall clock starts at PAYROLL_TEST_CLOCK and runs 64 times slower than the real one: a run of under a
// minute stays within its first second, while a wait on the wall clock still ends.
long long clockStart = 0;     // the moment given, in nanoseconds
long long realStart = 0;      // the real wall clock then, in nanoseconds
constexpr long long Slower = 64;

int RealClock(clockid_t id, struct timespec* at) {
    static const auto real = read_failure::Real<int (*)(clockid_t, struct timespec*)>("clock_gettime");
    return real(id, at);
}

long long Nanoseconds(const struct timespec& at) {
    return static_cast<long long>(at.tv_sec) * 1000000000LL + at.tv_nsec;
}

__attribute__((constructor)) void FailReadsFromTheStart() {
    if (const char* log = std::getenv("PAYROLL_TEST_READ_LOG"))
        read_failure::logFd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (const char* files = std::getenv("PAYROLL_TEST_UNREADABLE")) read_failure::StartAll(files);
    if (const char* clock = std::getenv("PAYROLL_TEST_CLOCK")) {
        struct timespec now {};
        RealClock(CLOCK_REALTIME, &now);
        realStart = Nanoseconds(now);
        clockStart = std::atoll(clock) * 1000000000LL;
    }
}

void Shift(struct timespec* at) {
    const long long shown = clockStart + (Nanoseconds(*at) - realStart) / Slower;
    at->tv_sec = static_cast<time_t>(shown / 1000000000LL);
    at->tv_nsec = static_cast<long>(shown % 1000000000LL);
}

} // namespace

extern "C" int clock_gettime(clockid_t id, struct timespec* at) {
    const int r = RealClock(id, at);
    if (r == 0 && clockStart != 0 && (id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE)) Shift(at);
    return r;
}

extern "C" int gettimeofday(struct timeval* at, void*) {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    if (at) {
        at->tv_sec = now.tv_sec;
        at->tv_usec = now.tv_nsec / 1000;
    }
    return 0;
}

extern "C" time_t time(time_t* out) {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    if (out) *out = now.tv_sec;
    return now.tv_sec;
}

// The C library reads a stream's file through its own calls, which the read above never sees: the
// stream's read fails as its descriptor's would, with the stream's error set (_IO_ERR_SEEN, which
// ferror reports).
extern "C" size_t fread(void* buffer, size_t size, size_t count, FILE* stream) {
    static const auto real = read_failure::Real<size_t (*)(void*, size_t, size_t, FILE*)>("fread");
    if (stream && read_failure::Fails(::fileno(stream))) {
        stream->_flags |= _IO_ERR_SEEN;
        errno = EIO;
        return 0;
    }
    return real(buffer, size, count, stream);
}
