/*
 * Both public functions hand over to one routine that calls the caller's print function twice,
 * each time with a new job: first on a recording canvas, then, if that returned true, on the
 * canvas the context supplies. The print function must therefore bear repeating, and job settings
 * it makes in one run are gone in the next. The series form differs only in the DocumentSeries set
 * between job and canvas.
 */
#include "printing/ui/CardPrinting.h"

#include "common/PrintPrimitives.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/DocumentSeries.h"
#include "platform/RecordingCanvas.h"
#include "platform/qt/PrintProgressWindow.h"

namespace printing::ui {

namespace {

void UseScreenColour(common::PrintJob& job, const common::ScreenGeometry* screen) {
    if (screen)
        job.FormBackColour = {screen->FormBackColour.R, screen->FormBackColour.G, screen->FormBackColour.B};
}

bool PrintOnChosenCanvas(const PrintMenuContext& context, QWidget* card, bool toPdf, bool series,
                         const std::function<bool(common::PrintJob&)>& print) {
    try {
        {
            // The inner block ends the trial job and its recording before a canvas is chosen.
            platform::RecordingCanvas trial;
            platform::NoProgressWindow unseen;
            common::PrintJob job(trial, context.Prompter, store::PrintSettingsOf(context.Session.Practice),
                                 unseen);
            UseScreenColour(job, context.Screen);
            if (!print(job)) return false;
        }
        if (!context.ChooseCanvas) return false;
        auto canvas = context.ChooseCanvas(card, toPdf);
        if (!canvas) return false;
        const auto progress = platform::MakeProgressWindow(context.MakeProgress, card);
        std::unique_ptr<platform::DocumentSeries> documents;
        if (series) documents = std::make_unique<platform::DocumentSeries>(*canvas);
        common::PrintJob job(documents ? static_cast<platform::PrintCanvas&>(*documents) : *canvas,
                             context.Prompter, store::PrintSettingsOf(context.Session.Practice), *progress);
        UseScreenColour(job, context.Screen);
        // Created after the choice of canvas, so the trial and the choosing run without it; it
        // lasts until the return.
        const common::ui::Hourglass hourglass;
        bool printed = print(job);
        // Finish comes first in the condition so that the series is closed even when print
        // returned false.
        if (documents) printed = documents->Finish() && printed;
        // A printer that never started the job printed nothing, whatever the document drew.
        return printed && !canvas->StartRefused();
    } catch (const std::exception& e) {
        context.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
}

} // namespace

bool PrintCardDocument(const PrintMenuContext& context, QWidget* card, bool toPdf,
                       const std::function<bool(common::PrintJob&)>& print) {
    return PrintOnChosenCanvas(context, card, toPdf, false, print);
}

bool PrintCardSeries(const PrintMenuContext& context, QWidget* card, bool toPdf,
                     const std::function<bool(common::PrintJob&)>& print) {
    return PrintOnChosenCanvas(context, card, toPdf, true, print);
}

} // namespace printing::ui
