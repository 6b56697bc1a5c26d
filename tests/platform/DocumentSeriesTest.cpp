/*
 * Checks how a document series turns several documents into one job on a single canvas. Drawing
 * goes through the series to the canvas, while ending a document on the series does not end the
 * canvas's own. That happens once, at Finish, which returns false after an abandoned document or a
 * refused start.
 */
#include <gtest/gtest.h>

#include "platform/DocumentSeries.h"
#include "platform/RecordingCanvas.h"

using platform::PrintCall;

TEST(DocumentSeries, EachDocumentAfterTheFirstStartsANewPageOfTheOneCanvas) {
    platform::RecordingCanvas target;
    platform::DocumentSeries series(target);
    series.EndDocument(); // an empty document leaves no page
    series.DrawText(1, 1, "first");
    series.EndDocument();
    series.SetFont({"Arial", 12});
    series.DrawLine(0, 0, 1, 1);
    series.NewPage();
    series.DrawText(2, 2, "second");
    series.EndDocument();
    EXPECT_EQ(series.DocumentsEnded(), 3);
    EXPECT_TRUE(target.CallsOf(PrintCall::Kind::EndDocument).empty());
    EXPECT_TRUE(series.Finish());
    std::vector<PrintCall::Kind> kinds;
    for (const auto& c : target.Calls())
        kinds.push_back(c.What);
    // The break between documents comes with the next document's first drawing, so none follows
    // "second". The first NewPage here is the series' own, and the second is the explicit call.
    EXPECT_EQ(kinds, (std::vector<PrintCall::Kind>{PrintCall::Kind::Text, PrintCall::Kind::NewPage,
                                                   PrintCall::Kind::Line, PrintCall::Kind::NewPage,
                                                   PrintCall::Kind::Text, PrintCall::Kind::EndDocument}));
    // Call 2 is the line: a font set before the break between documents still holds after it.
    EXPECT_EQ(target.Calls()[2].Font.Size, 12);

    platform::RecordingCanvas other;
    platform::DocumentSeries abandoned(other);
    abandoned.DrawText(1, 1, "x");
    abandoned.AbandonDocument();
    EXPECT_FALSE(abandoned.Finish());
    EXPECT_TRUE(other.CallsOf(PrintCall::Kind::EndDocument).empty());
}

// The outcome is the printer's own: a series drawn in full on a printer that never started the job
// reports nothing printed, and the printer keeps none of it.
TEST(DocumentSeries, APrinterThatNeverStartedTheJobPrintedNothing) {
    struct Case {
        const char* Name;
        bool Refuses;
        bool Printed;
    };
    for (const Case& c : {Case{"printer starts", false, true}, Case{"printer will not start", true, false}}) {
        SCOPED_TRACE(c.Name);
        platform::RecordingCanvas target;
        target.RefuseStart = c.Refuses;
        platform::DocumentSeries series(target);
        EXPECT_FALSE(series.StartRefused()) << "nothing has asked the printer yet";
        series.DrawText(1, 1, "P35");
        series.EndDocument();
        series.DrawText(1, 1, "Continuation sheet");
        series.EndDocument();
        // Both documents are drawn in full either way; the refusal shows in these results.
        EXPECT_EQ(series.StartRefused(), c.Refuses);
        EXPECT_EQ(series.Finish(), c.Printed);
        EXPECT_EQ(target.Calls().empty(), c.Refuses);
    }
}
