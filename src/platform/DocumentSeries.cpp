/*
 * Every drawing call and NewPage goes through Drawing, which settles the page break an earlier
 * document left owing before the call reaches the shared target canvas.
 */
#include "platform/DocumentSeries.h"

namespace platform {

// The break waits for the next drawing, so the last document adds no blank page: two one-page
// documents cause one NewPage.
void DocumentSeries::Drawing() {
    if (breakPending_) target_.NewPage();
    breakPending_ = false;
    drawn_ = true;
}

void DocumentSeries::DrawText(double x, double y, const std::string& text) {
    Drawing();
    target_.DrawText(x, y, text);
}

bool DocumentSeries::DrawTurnedText(double x, double y, const std::string& text) {
    Drawing();
    return target_.DrawTurnedText(x, y, text);
}

void DocumentSeries::DrawLine(double x1, double y1, double x2, double y2) {
    Drawing();
    target_.DrawLine(x1, y1, x2, y2);
}

void DocumentSeries::DrawBox(double x1, double y1, double x2, double y2) {
    Drawing();
    target_.DrawBox(x1, y1, x2, y2);
}

bool DocumentSeries::DrawPicture(double x1, double y1, double x2, double y2, const std::string& image) {
    Drawing();
    return target_.DrawPicture(x1, y1, x2, y2, image);
}

void DocumentSeries::NewPage() {
    // Counts as drawing, so a document that opens with NewPage after an earlier one breaks twice
    // and keeps its blank first page.
    Drawing();
    target_.NewPage();
}

void DocumentSeries::EndDocument() {
    // Empty documents are counted too.
    ++ended_;
    // An empty document leaves no page behind.
    if (drawn_) breakPending_ = true;
}

void DocumentSeries::AbandonDocument() {
    abandoned_ = true;
    target_.AbandonDocument();
}

bool DocumentSeries::Finish() {
    // An abandoned target is not ended as well.
    if (!abandoned_) target_.EndDocument();
    return drawn_ && !abandoned_ && !target_.StartRefused();
}

} // namespace platform
