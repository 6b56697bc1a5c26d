#include <gtest/gtest.h>

#include <string>

#include "platform/RecordingCanvas.h"
#include "platform/TextEncoding.h"

namespace {

// Printouts are Windows-1252: the UTF-8 form of a character beyond ASCII is what must not reach them.
TEST(TextEncoding, FindsUtf8SequencesAmongWindows1252Bytes) {
    const struct {
        std::string Bytes;
        bool Utf8;
    } cases[] = {
        {"", false},
        {"Total pay 1,234.56", false},
        {"\xA3"
         "12.50",
         false},                           // Windows-1252 pound
        {"Caf\xE9 \x80 \x93 \xBD", false}, // e acute, euro, dash, one half: single bytes
        {"\xC2\xA3"
         "12.50",
         true},                       // UTF-8 pound
        {"x \xC3\xA9", true},         // UTF-8 e acute
        {"\xE2\x82\xAC 5", true},     // UTF-8 euro
        {"\xF0\x9F\x98\x80", true},   // four bytes
        {"\xC2 alone", false},        // a lead byte with no continuation
        {"\xE2\x82 cut", false},      // cut short
        {"\xC0\x80 \xC1\xBF", false}, // no character begins with C0 or C1
        {"\xA3\xA3 \xBF\xBF", false}, // continuation bytes with no lead
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes);
        EXPECT_EQ(platform::RecordingCanvas::HoldsUtf8Sequence(c.Bytes), c.Utf8);
    }
    EXPECT_EQ(platform::Utf8ToCp1252("\xC2\xA3"
                                     "5"),
              "\xA3"
              "5");
}

TEST(TextEncoding, RecordingPrinterReportsUtf8Texts) {
    std::vector<std::string> seen;
    auto kept = platform::RecordingCanvas::OnUtf8Text();
    platform::RecordingCanvas::OnUtf8Text() = [&](const std::string& t) { seen.push_back(t); };
    platform::RecordingCanvas canvas;
    canvas.DrawText(0, 0,
                    "\xA3"
                    "1.00");
    canvas.DrawText(0, 0,
                    "\xC2\xA3"
                    "2.00");
    canvas.DrawTurnedText(0, 0, "\xC3\xA9t\xC3\xA9");
    platform::RecordingCanvas::OnUtf8Text() = kept;
    EXPECT_EQ(seen, (std::vector<std::string>{"\xC2\xA3"
                                              "2.00",
                                              "\xC3\xA9t\xC3\xA9"}));
}

} // namespace
