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

// Where a document goes: a PDF file the operator names, or the system printer through its dialog; null
// when the operator cancelled. The PDF file dialog opens in the folder above the data folder, where a
// bare name typed is written (a PDF is never written into the data folder).
std::unique_ptr<platform::PrintCanvas> ChooseCanvas(QWidget* parent, bool toPdf,
                                                    const platform::Folder& data);
// ChooseCanvas for the shell's data set.
std::function<std::unique_ptr<platform::PrintCanvas>(QWidget*, bool)> CanvasChooser(Shell& shell);

// How the print menu and the other screens that print choose the printer, show progress and go back to
// the main menu.
printing::ui::PrintMenuContext MakePrintMenuContext(Shell& shell);

} // namespace app::ui
