#pragma once
// Puts the print menu on the main menu's Print button; the screen stays loaded once opened.
#include <filesystem>
#include <functional>
#include <memory>

#include "app/ui/Shell.h"
#include "platform/Folder.h"
#include "platform/PrintCanvas.h"
#include "printing/ui/PrintOutput_Mainfrm.h"

namespace app::ui {

void InstallPrintScreens(Shell& shell);

// Where a document goes: a PDF file the operator names, or the system printer through its dialog (which
// offers no file); null when the operator cancelled or a file named was refused (said through `prompter`).
// The PDF file dialog opens in the folder above the data folder, where a bare name typed is written (a PDF
// is never written into the data folder).
std::unique_ptr<platform::PrintCanvas> ChooseCanvas(QWidget* parent, bool toPdf, const platform::Folder& data,
                                                    platform::Prompter& prompter);
// The canvas of the PDF file `file` (".pdf" added when it has no such ending), its name judged now, before
// anything is drawn or opened; null when refused (said through `prompter`, nothing written).
std::unique_ptr<platform::PrintCanvas> PdfCanvasFor(QString file, const platform::Folder& data,
                                                    platform::Prompter& prompter);
// ChooseCanvas for the shell's data set.
std::function<std::unique_ptr<platform::PrintCanvas>(QWidget*, bool)> CanvasChooser(Shell& shell);
// The "Printer Setup" buttons' dialog, for the shell's data set.
std::function<void(QWidget* parent)> PrinterSetupFor(Shell& shell);

// How the print menu and the other screens that print choose the printer, show progress and go back to
// the main menu.
printing::ui::PrintMenuContext MakePrintMenuContext(Shell& shell);

} // namespace app::ui
