// A weak reference: the call is made where the library is linked in, else passed by.
extern "C" int unlinkat(int, const char*, int) __attribute__((weak));

namespace ui {
int RemoveIfLinked(int folder, const char* name) {
    return unlinkat ? unlinkat(folder, name, 0) : -1; // refused: unlinkat
}
} // namespace ui
