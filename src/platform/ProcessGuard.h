#pragma once
// Guards for a process that holds a secret in memory.

namespace platform {

// From now until the process ends it leaves no core dump and cannot be attached to by another
// process of the same user, so a password it holds is not written out or read from outside.
void KeepOutOfCoreDumps();

} // namespace platform
