// Linked into every test program: a text drawn on the recording printer that is UTF-8 rather than
// Windows-1252 fails the test that printed it, since the printer would show a "£" as "Â£".
#include <gtest/gtest.h>

#include "platform/RecordingCanvas.h"

namespace {

const bool printedTextsAreCp1252Checked = [] {
    platform::RecordingCanvas::OnUtf8Text() = [](const std::string& text) {
        ADD_FAILURE() << "printed text in UTF-8, not Windows-1252: \"" << text << "\"";
    };
    return true;
}();

} // namespace
