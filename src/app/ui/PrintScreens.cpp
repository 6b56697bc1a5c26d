/*
 * Decides where printed documents go and puts the print menu on the Print button. A request for a
 * canvas passes from the chooser to the system printer's dialog or to a file dialog, and a named
 * file is then judged before a PDF canvas is made for it. The same chooser, printer setup and
 * progress maker are bundled into the context that the print menu receives. Callers must be ready
 * for a null canvas, which means that nothing is to be printed.
 */
#include "app/ui/PrintScreens.h"

#include <QFileDialog>
#include <QPointer>
#include <optional>

#include "app/ui/MainMenuFrm.h"
#include "common/ui/Opener.h"
#include "personnel/Photograph.h"
#include "platform/qt/QtPrintCanvas.h"
#include "printing/ui/MonthlyCards.h"
#include "printing/ui/PrintOutput_Mainfrm.h"
#include "store/OutputFile.h"

namespace app::ui {

std::unique_ptr<platform::PrintCanvas> PdfCanvasFor(QString file, const platform::Folder& data,
                                                    platform::Prompter& prompter) {
    // The ending is compared without regard to case: "June" becomes "June.pdf", while "June.PDF"
    // is left as it is. It is added before the judging, so the name judged is the name written.
    if (!file.endsWith(".pdf", Qt::CaseInsensitive)) file += ".pdf";
    // The folder judged here is the one the PDF is written into, whatever its name comes to mean meanwhile.
    std::optional<store::JudgedOutput> judged;
    try {
        // Kept in an optional declared outside the try block, because the result is needed after
        // it and exists only if the judging did not throw. It is then moved into the writer and is
        // not to be used again.
        judged.emplace(store::JudgeOutputName(data, file.toStdString()));
    } catch (const platform::FileError& e) {
        prompter.Tell("Print to a PDF file", e.what(), platform::Icon::Error);
        return nullptr;
    }
    return std::make_unique<platform::PdfCanvas>(store::OutputWriterFor(data, std::move(*judged)));
}

std::unique_ptr<platform::PrintCanvas> ChooseCanvas(QWidget* parent, bool toPdf, const platform::Folder& data,
                                                    platform::Prompter& prompter) {
    if (!toPdf) return platform::ChooseSystemPrinter(parent, &prompter);
    const auto folder = store::OutputFolderOffered(data, platform::WorkingFolder());
    const QString file = QFileDialog::getSaveFileName(
        parent, "Print to a PDF file", QString::fromStdString(folder.string()), "PDF files (*.pdf)");
    // The dialog returns an empty name when it is cancelled. Without this test the ending would be
    // added to nothing and a file called ".pdf" would be judged.
    if (file.isEmpty()) return nullptr;
    return PdfCanvasFor(file, data, prompter);
}

std::function<std::unique_ptr<platform::PrintCanvas>(QWidget*, bool)> CanvasChooser(Shell& shell) {
    return [&shell](QWidget* parent, bool toPdf) {
        // The data folder is asked of the session at each call, so a chooser made early still
        // works with the data folder in force when something is printed.
        return ChooseCanvas(parent, toPdf, shell.Session.DataFolder(), shell.Prompter);
    };
}

std::function<void(QWidget* parent)> PrinterSetupFor(Shell& shell) {
    return [](QWidget* parent) { platform::PrinterSetup(parent); };
}

printing::ui::PrintMenuContext MakePrintMenuContext(Shell& shell) {
    // The values are matched to the context's members by position, so their order here must follow
    // the order of declaration there.
    return printing::ui::PrintMenuContext{shell.Session,
                                          shell.Prompter,
                                          [&shell] {
                                              shell.EnableMenu("PrintBtn");
                                              if (shell.Menu) shell.Menu->window()->raise();
                                          },
                                          CanvasChooser(shell),
                                          PrintProgressMaker(shell),
                                          PrinterSetupFor(shell),
                                          &shell.State.Screen,
                                          personnel::EmployeePhotoPrinter(shell.Session.Data)};
}

void InstallPrintScreens(Shell& shell) {
    if (!shell.Menu) return;
    printing::ui::RegisterMonthlyCards();
    shell.Menu->SetOpener(
        "PrintBtn",
        [&shell, loaded = std::make_shared<QPointer<printing::ui::PrintOutput_Mainfrm>>()](
            QWidget* from) -> QWidget* {
            auto& screen = *loaded;
            // The guarded pointer turns null by itself when the screen is destroyed, so the next
            // press builds a new one instead of using a dead one. It sits behind a shared pointer
            // so that copies of the opener agree on a single screen.
            if (!screen) {
                screen = common::ui::NewScreen<printing::ui::PrintOutput_Mainfrm>(
                    from, MakePrintMenuContext(shell));
                if (shell.PrintMenuMade) shell.PrintMenuMade(*screen);
            }
            return screen;
        },
        [](QWidget* screen) {
            // The cast holds because the opener above returns no other type of screen.
            static_cast<printing::ui::PrintOutput_Mainfrm*>(screen)->Opening();
            return true;
        });
}

} // namespace app::ui
