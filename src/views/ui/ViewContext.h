#pragma once
// What the view screen and its views need from the program: the session, the prompter, the way back to
// the main menu and where printed output goes.
#include <QColor>
#include <QString>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "common/PrintPrimitives.h"
#include "common/ScreenLayout.h"
#include "platform/PrintCanvas.h"

class QCheckBox;
#include "platform/Prompter.h"
#include "platform/qt/QtPrompter.h"
#include "printing/P11Sheet.h"
#include "store/Session.h"

class QComboBox;
class QHBoxLayout;
class QPushButton;

namespace views::ui {

struct ViewContext {
    store::Session& Session;
    // Told the screen that holds it (SetOwner), so its boxes stand over that screen.
    mutable platform::OwnedPrompter Prompter;
    // Enables the main menu and brings it to the front.
    std::function<void()> ToMainMenu;
    // A PDF file the operator names, or the system printer through its dialog; null when cancelled.
    std::function<std::unique_ptr<platform::PrintCanvas>(QWidget* parent, bool toPdf)> ChooseCanvas;
    std::function<std::unique_ptr<platform::PrintProgress>(QWidget* parent)> MakeProgress;
    const common::ScreenGeometry* Screen = nullptr;
    // Prints the employee's photograph on the printouts; empty prints none.
    printing::PhotoPrinter EmployeePhoto{};
};

// Runs a printout on the canvas the operator chooses (a PDF file when `toPdf`), with the progress window
// and the busy pointer; errors are shown as "Error".
void PrintWith(ViewContext& context, QWidget* parent, bool toPdf,
               const std::function<void(common::PrintJob&)>& print);

// A view opened over the view screen: a window of its own, unloaded when closed, with Help and Cancel
// (Escape) at the end of its row of buttons.
class ViewWindow : public QWidget {
    Q_OBJECT
  public:
    ViewWindow(ViewContext& context, const QString& name, const QString& caption, QWidget* parent);

    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  signals:
    void Closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Puts Help and Cancel at the end of the row (Cancel then Help when cancelFirst).
    void AddHelpAndCancel(QHBoxLayout* row, bool cancelFirst = false);

    ViewContext& context_;
    platform::OwnedPrompter prompter_{context_.Prompter}; // told this window
};

// A read-only grid of text cells.
QTableWidget* MakeGrid(QWidget* parent, const QString& name, int rows, int columns);
// Makes a grid made elsewhere such a grid.
void SetUpGrid(QTableWidget* grid, const QString& name);
// Sets a cell's text (Windows-1252 bytes), alignment and, when valid, its back colour.
void SetCell(QTableWidget* grid, int row, int column, const std::string& text,
             Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter, QColor back = QColor());
// The grid's heading row in one flat colour, sections parted by thin lines.
void ColourHeadings(QTableWidget* grid, const QColor& colour);
// "Print to a PDF file", beside a view's Print as on every print screen.
QCheckBox* PdfBox(QWidget* parent);
// A printout that another part of the program brings later.
void MarkLaterRelease(QPushButton* button);
// A month or employee list of the views: a white face, and its list light cyan (0xFFFFA0) while the
// operator chooses in it.
void ColourChoiceList(QComboBox* combo);
// A Windows colour value 0xBBGGRR.
QColor WindowsColour(unsigned value);

} // namespace views::ui
