#include "personnel/AlertRules.h"

namespace personnel {
std::string LastDone(const std::string& text) {
    return common::CheckTypedDate(text).Text;
}
} // namespace personnel
