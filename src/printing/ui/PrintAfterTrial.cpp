#include "printing/ui/PrintAfterTrial.h"

#include <QApplication>

#include "platform/RecordingCanvas.h"

namespace printing::ui {

bool PrintAfterTrial(const PrintMenuContext& context, QWidget* parent, bool toPdf,
                     const std::function<bool(common::PrintJob&)>& print) {
    try {
        {
            platform::RecordingCanvas trial;
            common::PrintJob job(trial, context.Prompter);
            if (!print(job)) return false;
        }
        if (!context.ChooseCanvas) return false;
        auto canvas = context.ChooseCanvas(parent, toPdf);
        if (!canvas) return false;
        std::unique_ptr<platform::PrintProgress> progress;
        if (context.MakeProgress) progress = context.MakeProgress(parent);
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
