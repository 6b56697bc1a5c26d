#pragma once
// What the tool's printout commands share: a PDF canvas under a windowless Qt application, the time
// stamp of a printout and number arguments.
#include <QGuiApplication>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "ToolCommands.h"
#include "employees/EmployeeLists.h"
#include "platform/DocumentSeries.h"
#include "platform/NumericLocale.h"
#include "platform/Prompter.h"
#include "platform/TextEncoding.h"
#include "platform/qt/QtPrintCanvas.h"
#include "store/OutputFile.h"
#include "store/PracticeSettings.h"

namespace tools {

inline employees::PrintStamp Now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return employees::PrintStampOf(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour,
                                   local.tm_min);
}

// The PDF writer measures text with the platform's fonts, so a Qt application runs, showing no window.
inline std::unique_ptr<QGuiApplication> WindowlessApplication() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "payroll-tool";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    platform::KeepNumbersInTheCLocale(); // the application object has just taken the desktop's
    return app;
}

// Runs one printout into a PDF file, written as the data set in `folder` writes its outputs. A printout
// that says it printed nothing writes nothing, and leaves whatever stands under the name as it was.
template <class Print>
inline bool PrintToPdf(store::Session& session, const std::string& pdf, platform::Prompter& prompter,
                       Print print) {
    const auto app = WindowlessApplication();
    const store::DataSet data = session.Data;
    // Judged before anything is drawn, as the program's own print to a file is.
    platform::PdfCanvas canvas(
        store::OutputWriterFor(data.Handle(), store::JudgeOutputName(data.Handle(), pdf)));
    platform::NoProgressWindow unwatched;
    common::PrintJob job(canvas, prompter, store::PrintSettingsOf(session.Practice), unwatched);
    if constexpr (std::is_same_v<decltype(print(job)), bool>) {
        const bool printed = print(job);
        if (!printed) canvas.AbandonDocument();
        return printed && !canvas.StartRefused();
    } else {
        print(job);
        return !canvas.StartRefused();
    }
}

// Runs a printout that takes the canvas whole (a page of rich text) into a PDF file; false when it printed
// nothing, which writes nothing.
template <class Print>
inline bool PrintCanvasToPdf(store::Session& session, const std::string& pdf, Print print) {
    const auto app = WindowlessApplication();
    const store::DataSet data = session.Data;
    platform::PdfCanvas canvas(
        store::OutputWriterFor(data.Handle(), store::JudgeOutputName(data.Handle(), pdf)));
    if (!print(static_cast<platform::PrintCanvas&>(canvas))) {
        canvas.AbandonDocument();
        return false;
    }
    canvas.EndDocument();
    return !canvas.StartRefused();
}

// Runs printouts that may make several documents into one PDF file, each document from a new page.
template <class Print>
inline bool PrintSeriesToPdf(store::Session& session, const std::string& pdf, platform::Prompter& prompter,
                             Print print) {
    const auto app = WindowlessApplication();
    bool printed = false;
    const store::DataSet data = session.Data;
    {
        platform::PdfCanvas canvas(
            store::OutputWriterFor(data.Handle(), store::JudgeOutputName(data.Handle(), pdf)));
        platform::DocumentSeries series(canvas);
        platform::NoProgressWindow unwatched;
        common::PrintJob job(series, prompter, store::PrintSettingsOf(session.Practice), unwatched);
        // A refused or empty printout writes no file that could pass for the form, and removes none.
        printed = print(job) && series.Drawn();
        if (printed)
            printed = series.Finish();
        else
            series.AbandonDocument();
    }
    return printed;
}

// The number in text, which must lie in low..high; what names it in the message.
inline int ToInt(const std::string& text, int low, int high, const char* what) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < low || value > high)
        throw std::runtime_error(std::string(what) + " must be " + std::to_string(low) + ".." +
                                 std::to_string(high));
    return value;
}

// The messages a run showed, as JSON text (the program's texts are Windows-1252).
inline nlohmann::json ShownMessages(const platform::ScriptedPrompter& prompter) {
    nlohmann::json messages = nlohmann::json::array();
    for (const auto& m : prompter.History())
        messages.push_back(
            {{"title", platform::Cp1252ToUtf8(m.Title)}, {"text", platform::Cp1252ToUtf8(m.Text)}});
    return messages;
}

// Writes a print command's report, `out` with the messages shown added when there were any; the exit
// status is 0 when something printed, else 3.
inline int ReportPrint(nlohmann::json out, bool printed, const platform::ScriptedPrompter& prompter) {
    out["printed"] = printed;
    if (!prompter.History().empty()) out["messages"] = ShownMessages(prompter);
    std::cout << out.dump(2) << "\n";
    return printed ? 0 : 3;
}

} // namespace tools
