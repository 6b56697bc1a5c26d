#include <cstdio>
#include <cstdlib>
#include <fcntl.h>

namespace ui {
int OpenBare(const char* name) {
    return open(name, O_RDONLY); // refused: open
}

int RenameBare(const char* from, const char* to) {
    return rename(from, to); // refused: rename
}

int RemoveBare(const char* name) {
    return remove(name); // refused: remove
}

int System(const char* command) {
    return std::system(command); // refused: system
}
} // namespace ui

// A table of calls: no line calls it, the table names it.
extern int (*const OpenTable[])(const char*, int, ...);
int (*const OpenTable[])(const char*, int, ...) = {&::open}; // refused in data: OpenTable open
