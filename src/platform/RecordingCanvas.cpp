/*
 * Stores each drawing call together with the pen, font and fill state in force at that moment. The
 * drawing methods go through Record, which makes the entry, and then fill in positions and text.
 * Refusal flags make single calls fail or drop the whole document. The progress class keeps the
 * labels it was given and the cancel callback, for a test to trigger.
 */
#include "platform/RecordingCanvas.h"

#include <algorithm>

namespace platform {

bool RecordingCanvas::SetColourMode(int mode) {
    // A refused mode leaves the former one in place, so ColourMode still tells what is in force.
    if (mode == 2 && RefuseColour) return false;
    colourMode_ = mode;
    return true;
}

bool RecordingCanvas::SetDuplexMode(int mode) {
    if (mode == 2 && RefuseDuplex) return false;
    duplexMode_ = mode;
    return true;
}

bool RecordingCanvas::OffersFont(const std::string& name) const {
    return name == "Arial" || name == "Times New Roman" ||
           std::find(ExtraFonts.begin(), ExtraFonts.end(), name) != ExtraFonts.end();
}

double RecordingCanvas::TextWidth(const std::string& text) {
    const double pointInMm = 25.4 / 72.0;
    // Width counts bytes: 4 characters at size 12 are 4 * 0.5 * 12 = 24 points, about 8.47 mm.
    return static_cast<double>(text.size()) * 0.5 * font_.Size * pointInMm;
}

// The returned reference is for filling in at once: the next Record may move the vector's entries
// or overwrite the dropped one.
PrintCall& RecordingCanvas::Record(PrintCall::Kind kind) {
    PrintCall call;
    call.What = kind;
    call.Font = font_;
    call.Fore = fore_;
    call.Fill = fillColour_;
    call.Filling = fillStyle_;
    call.Line = lineStyle_;
    call.LineWidth = lineWidth_;
    // Set before the refusal test, since StartRefused answers true only after an attempt.
    startTried_ = true;
    if (RefuseStart) {
        // Filled and dropped: a printer that never started keeps nothing.
        dropped_ = call;
        return dropped_;
    }
    calls_.push_back(call);
    return calls_.back();
}

bool RecordingCanvas::HoldsUtf8Sequence(const std::string& bytes) {
    auto continuation = [&](std::size_t i) {
        // The bounds test makes a sequence cut off by the end of the text count as incomplete.
        return i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Lead bytes C0, C1 and F5 upwards begin no character.
        const int length = c >= 0xC2 && c <= 0xDF   ? 2
                           : c >= 0xE0 && c <= 0xEF ? 3
                           : c >= 0xF0 && c <= 0xF4 ? 4
                                                    : 0;
        bool whole = length > 0;
        for (int k = 1; whole && k < length; ++k)
            whole = continuation(i + static_cast<std::size_t>(k));
        // For the bytes C2 A3 the lead asks for 2 and A3 & C0 is 80, so the answer is true. A lone
        // A3 has length 0 and is passed over.
        if (whole) return true;
    }
    return false;
}

std::function<void(const std::string&)>& RecordingCanvas::OnUtf8Text() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

void RecordingCanvas::DrawText(double x, double y, const std::string& text) {
    // The check comes before Record, so text is reported even when a refused start drops the call.
    if (OnUtf8Text() && HoldsUtf8Sequence(text)) OnUtf8Text()(text);
    PrintCall& c = Record(PrintCall::Kind::Text);
    c.X1 = x;
    c.Y1 = y;
    c.Text = text;
}

bool RecordingCanvas::DrawTurnedText(double x, double y, const std::string& text) {
    // Refusing before Record leaves no entry and does not count as an attempt to start.
    if (RefuseTurnedText) return false;
    if (OnUtf8Text() && HoldsUtf8Sequence(text)) OnUtf8Text()(text);
    PrintCall& c = Record(PrintCall::Kind::TurnedText);
    c.X1 = x;
    c.Y1 = y;
    c.Text = text;
    return true;
}

void RecordingCanvas::DrawLine(double x1, double y1, double x2, double y2) {
    PrintCall& c = Record(PrintCall::Kind::Line);
    c.X1 = x1;
    c.Y1 = y1;
    c.X2 = x2;
    c.Y2 = y2;
}

void RecordingCanvas::DrawBox(double x1, double y1, double x2, double y2) {
    PrintCall& c = Record(PrintCall::Kind::Box);
    c.X1 = x1;
    c.Y1 = y1;
    c.X2 = x2;
    c.Y2 = y2;
}

bool RecordingCanvas::DrawPicture(double x1, double y1, double x2, double y2, const std::string& image) {
    // An empty image is refused like an unwanted one, with nothing recorded.
    if (RefusePictures || image.empty()) return false;
    PrintCall& c = Record(PrintCall::Kind::Picture);
    c.X1 = x1;
    c.Y1 = y1;
    c.X2 = x2;
    c.Y2 = y2;
    c.Text = image;
    return true;
}

// Returns copies, which stay valid after ClearCalls or further drawing.
std::vector<PrintCall> RecordingCanvas::CallsOf(PrintCall::Kind kind) const {
    std::vector<PrintCall> out;
    for (const auto& c : calls_)
        if (c.What == kind) out.push_back(c);
    return out;
}

void RecordingProgress::Show(const std::string& caption, const std::string& printerName,
                             const std::string& pageText, std::function<void()> onCancel) {
    Visible = true;
    Caption = caption;
    PrintLabel = printerName;
    PageLabel = "Now printing " + pageText;
    // Close does not clear the callback, so PressCancel still reaches it afterwards, until the
    // next Show replaces it.
    onCancel_ = std::move(onCancel);
}

void RecordingProgress::PressCancel() {
    // Calling an empty std::function would throw, so without a callback the press does nothing.
    if (onCancel_) onCancel_();
}

} // namespace platform
