// Loaded into a program a test starts (LD_PRELOAD): every read of the files PAYROLL_TEST_UNREADABLE
// names (one, or several separated by ':') fails with EIO from the program's start, as on a failing
// disc. PAYROLL_TEST_READ_LOG names a file to which the path of each regular file read is added once.
// PAYROLL_TEST_CLOCK (seconds since 1970) sets the wall clock to that moment at the program's start, from
// where it runs on, so that two runs of a command stamp their printouts and archives alike.
#include <fcntl.h>
#include <sys/time.h>
#include <time.h>

#include <cstdlib>

#include "ReadFailure.h"

namespace {

long long clockShift = 0; // nanoseconds added to the real wall clock

int RealClock(clockid_t id, struct timespec* at) {
    static const auto real = read_failure::Real<int (*)(clockid_t, struct timespec*)>("clock_gettime");
    return real(id, at);
}

__attribute__((constructor)) void FailReadsFromTheStart() {
    if (const char* log = std::getenv("PAYROLL_TEST_READ_LOG"))
        read_failure::logFd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (const char* files = std::getenv("PAYROLL_TEST_UNREADABLE")) read_failure::Start(files);
    if (const char* clock = std::getenv("PAYROLL_TEST_CLOCK")) {
        struct timespec now {};
        RealClock(CLOCK_REALTIME, &now);
        clockShift = (std::atoll(clock) - now.tv_sec) * 1000000000LL - now.tv_nsec;
    }
}

void Shift(struct timespec* at) {
    long long ns = at->tv_nsec + clockShift % 1000000000LL;
    at->tv_sec += clockShift / 1000000000LL + ns / 1000000000LL;
    at->tv_nsec = ns % 1000000000LL;
    if (at->tv_nsec < 0) {
        at->tv_nsec += 1000000000LL;
        at->tv_sec -= 1;
    }
}

} // namespace

extern "C" int clock_gettime(clockid_t id, struct timespec* at) {
    const int r = RealClock(id, at);
    if (r == 0 && clockShift != 0 && (id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE)) Shift(at);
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
