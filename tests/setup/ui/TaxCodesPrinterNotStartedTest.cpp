// "Print Employee Details" prints two lists, each a job of its own: a printer that never started the
// first is not asked for the second.
#include <gtest/gtest.h>

#include <QPushButton>

#include "../../app/AppTestData.h"
#include "common/ui/QtTestSupport.h"
#include "platform/ProcessLauncher.h"
#include "platform/RecordingCanvas.h"
#include "setup/ui/SetupCard_TaxCodes.h"
#include "setup/ui/SetupOptions_Mainfrm.h"
#include "store/PracticeSettings.h"

namespace {

// A printer kept by the test, shared with the card through a canvas that forwards to it.
struct SharedPrinter : platform::RecordingCanvas {
    // Holds only a reference, so the recording canvas must outlive this wrapper; what is drawn
    // through it stays readable in the test after the wrapper itself is gone.
    explicit SharedPrinter(platform::RecordingCanvas& to) : to_(to) {}
    void DrawText(double x, double y, const std::string& text) override { to_.DrawText(x, y, text); }
    void DrawLine(double x1, double y1, double x2, double y2) override { to_.DrawLine(x1, y1, x2, y2); }
    void DrawBox(double x1, double y1, double x2, double y2) override { to_.DrawBox(x1, y1, x2, y2); }
    void NewPage() override { to_.NewPage(); }
    void EndDocument() override { to_.EndDocument(); }
    void AbandonDocument() override { to_.AbandonDocument(); }
    // Forwarded like the drawing calls, because the refusal is set on the test's canvas and not on
    // the wrapper's own inherited state.
    bool StartRefused() const override { return to_.StartRefused(); }
    platform::RecordingCanvas& to_;
};

TEST(TaxCodesCard, PrintEmployeeDetailsStopsWhenThePrinterNeverStartedTheFirstList) {
    TestApp();
    struct Case {
        const char* Name;
        bool Refuses;
        std::size_t PrintersAsked;
    };
    for (const Case& c : {Case{"printer starts", false, 2}, Case{"printer will not start", true, 1}}) {
        SCOPED_TRACE(c.Name);
        ShippedFolder shipped;
        shipped.AddEmployee(1, "Ann", "Smith");
        store::Session session{OpenDataSet(shipped.Folder.Path)};
        session.Practice = store::ReadPracticeSettings(session.Data).Settings;
        platform::ScriptedPrompter prompter;
        platform::RecordingLauncher launcher;
        // Held by pointer so that each canvas keeps its address when a second push_back makes the
        // vector grow; a wrapper refers to it directly.
        std::vector<std::unique_ptr<platform::RecordingCanvas>> printers;
        setup::ui::SetupContext context{session, prompter, launcher};
        // Each request for a canvas adds one entry, so the vector's size counts the printers asked
        // for: 2 when the first list starts, 1 when it is refused.
        context.ChooseCanvas = [&](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
            printers.push_back(std::make_unique<platform::RecordingCanvas>());
            printers.back()->RefuseStart = c.Refuses;
            return std::make_unique<SharedPrinter>(*printers.back());
        };
        setup::ui::SetupCard_TaxCodes card(context);
        card.PrintBtn->click();
        // Fatal on a mismatch, because the next line indexes printers[0].
        ASSERT_EQ(printers.size(), c.PrintersAsked);
        EXPECT_EQ(printers[0]->StartRefused(), c.Refuses);
        // A refused printer must hold no text, while a working one must hold some for each of the
        // two lists.
        for (const auto& printer : printers)
            EXPECT_EQ(printer->CallsOf(platform::PrintCall::Kind::Text).empty(), c.Refuses);
    }
}

} // namespace
