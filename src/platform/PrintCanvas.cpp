/*
 * Swaps three exactly spelt font names for Liberation families; any other name, even "arial",
 * passes unchanged.
 */
#include "platform/PrintCanvas.h"

namespace platform {

std::string PrintFontFamily(const std::string& name) {
    if (name == "Arial") return "Liberation Sans";
    if (name == "Times New Roman") return "Liberation Serif";
    if (name == "Courier New") return "Liberation Mono";
    return name;
}

} // namespace platform
