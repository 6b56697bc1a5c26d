// A card's printout reports printed only when the printer started the job, for one document and for a
// series of them alike.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "common/PrintPrimitives.h"
#include "common/ui/QtTestSupport.h"
#include "platform/RecordingCanvas.h"
#include "printing/ui/CardPrinting.h"

namespace {

// The expected result depends on Refuses alone: the two Series values must give the same answer
// for the same printer, so the table pairs them.
TEST(CardPrinting, APrinterThatNeverStartedTheJobPrintedNothing) {
    TestApp();
    TempFolder folder;
    store::Session session{OpenDataSet(folder.Path)};
    struct Case {
        const char* Name;
        bool Series;
        bool Refuses;
        bool Printed;
    };
    const Case cases[] = {
        {"one document, printer starts", false, false, true},
        {"one document, printer will not start", false, true, false},
        {"series, printer starts", true, false, true},
        {"series, printer will not start", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::ScriptedPrompter prompter;
        int printersChosen = 0;
        const printing::ui::PrintMenuContext context{
            session,
            prompter,
            {},
            [&](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                // Counts canvas requests, so a card that asked for a printer twice, or retried
                // after a refusal, would fail the check for exactly one.
                ++printersChosen;
                auto printer = std::make_unique<platform::RecordingCanvas>();
                // Set before the canvas is handed over, because the job may be started as soon as
                // the card code has it.
                printer->RefuseStart = c.Refuses;
                return printer;
            },
            {},
            {},
            nullptr};
        // The drawing callback reports success in all four cases. A false result from the card
        // functions can therefore come only from the refused start, not from the callback.
        const auto print = [](common::PrintJob& job) {
            job.PrintTextAt(10, 10, "Summary of employee pay");
            job.Canvas().EndDocument();
            return true;
        };
        const bool printed = c.Series ? printing::ui::PrintCardSeries(context, nullptr, false, print)
                                      : printing::ui::PrintCardDocument(context, nullptr, false, print);
        EXPECT_EQ(printersChosen, 1);
        EXPECT_EQ(printed, c.Printed);
    }
}

} // namespace
