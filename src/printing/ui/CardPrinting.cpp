#include "printing/ui/CardPrinting.h"

#include <QApplication>

#include "common/PrintPrimitives.h"
#include "platform/RecordingCanvas.h"

namespace printing::ui {

bool PrintCardDocument(const PrintMenuContext& context, QWidget* card, bool toPdf,
                       const std::function<bool(common::PrintJob&)>& print) {
    try {
        {
            platform::RecordingCanvas trial;
            common::PrintJob job(trial, context.Prompter);
            if (!print(job)) return false;
        }
        if (!context.ChooseCanvas) return false;
        auto canvas = context.ChooseCanvas(card, toPdf);
        if (!canvas) return false;
        std::unique_ptr<platform::PrintProgress> progress;
        if (context.MakeProgress) progress = context.MakeProgress(card);
        common::PrintJob job(*canvas, context.Prompter, progress.get());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool printed = print(job);
        QApplication::restoreOverrideCursor();
        return printed;
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        context.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
}

} // namespace printing::ui
