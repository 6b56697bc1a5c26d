/*
 * Prints the rates summary for the set from May onto a canvas that records its calls, then looks
 * up the recorded texts by their position on the page and counts those that recur.
 */
#include <gtest/gtest.h>

#include <map>

#include "PrintJobDefaults.h"
#include "platform/Prompter.h"
#include "platform/RecordingCanvas.h"
#include "setup/RatesSummary.h"

namespace {

TEST(RatesSummary, PrintsTheSetFromMayWithNilForZeroRates) {
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter prompter;
    common::PrintJob job(canvas, prompter, NewPracticePrint, Unwatched());
    setup::PrintRatesSummary(job, store::DefaultTaxParameters(true), {13, 12, 2007});
    // Adding 0.5 before the cast rounds to the nearest tenth: 53.9999 mm gives 540.499 and so 540,
    // where a bare cast would give 539.
    std::map<std::pair<int, int>, std::string> at; // (x, y) in tenths of a millimetre
    for (const auto& c : canvas.CallsOf(platform::PrintCall::Kind::Text))
        at[{static_cast<int>(c.X1 * 10 + 0.5), static_cast<int>(c.Y1 * 10 + 0.5)}] = c.Text;
    auto At = [&at](int x, int y) { return at[std::make_pair(x, y)]; };
    EXPECT_EQ(At(30, 30), "Summary of rates of Income Tax, NIC, SSP and SMP");
    EXPECT_EQ(At(1500, 30), "DATE - 13/12/2007");
    // The literal is split after the pound sign because a hex escape takes in every hex digit that
    // follows, here the 0.
    EXPECT_EQ(At(540, 370), "\xA3"
                            "0.00  to  \xA3"
                            "2230.00");
    // The basic rate band is a width, not an upper limit: 2230 + 32370 = 34600.
    EXPECT_EQ(At(540, 420), "\xA3"
                            "2230.00  to  \xA3"
                            "34600.00");
    EXPECT_EQ(At(540, 470), "above \xA3"
                            "34600.00");
    EXPECT_EQ(At(1220, 550), "50.00%");
    EXPECT_EQ(At(1200, 2180), "\xA3"
                              "15000.00");
    // Each table's top row gives the UEL; letter C's employee band C is nil.
    int uel = 0, nil = 0;
    for (const auto& c : canvas.CallsOf(platform::PrintCall::Kind::Text)) {
        uel += c.Text == "over   \xA3"
                         "2904.00";
        nil += c.Text == "nil";
    }
    EXPECT_EQ(uel, 2);
    EXPECT_GT(nil, 0);
    EXPECT_EQ(canvas.CallsOf(platform::PrintCall::Kind::EndDocument).size(), 1u);
    EXPECT_EQ(canvas.PageOrientation(), platform::Orientation::Portrait);
}

} // namespace
