#include <optional>

#include "platform/Folder.h"

namespace accounts {

// The folder found goes on held, never as its name.
bool HoldsCodes(const platform::Folder& found) {
    return found.HasFile("paycodes.gpa");
}

} // namespace accounts
