/*
 * Clears the calling process's dumpable flag through prctl, which covers every thread.
 */
#include "platform/ProcessGuard.h"

#include <sys/prctl.h>

namespace platform {

void KeepOutOfCoreDumps() {
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

} // namespace platform
