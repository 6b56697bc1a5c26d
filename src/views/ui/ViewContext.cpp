/*
 * Gives the views their common window, their print run and the look of their grids and lists. A
 * view derived from ViewWindow gets Help and Cancel from the base constructor, makes its own
 * controls, then calls AddHelpAndCancel to place the two. PrintWith takes a printout from the
 * choice of canvas through the progress window to the caller's print function. Grids are set up by
 * SetUpGrid and then filled through SetCell, which makes cells as they are needed.
 */
#include "views/ui/ViewContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>

#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"

#include "common/ui/ScreenWindow.h"
#include "platform/qt/PrintProgressWindow.h"
#include "platform/qt/QtText.h"

namespace views::ui {

void PrintWith(ViewContext& context, QWidget* parent, bool toPdf,
               const std::function<void(common::PrintJob&)>& print) {
    if (!context.ChooseCanvas) return;
    try {
        auto canvas = context.ChooseCanvas(parent, toPdf);
        // A cancelled choice ends quietly, before any progress window appears.
        if (!canvas) return;
        // Canvas and progress window are declared before the job that is given them, so they are
        // destroyed after it.
        const auto progress = platform::MakeProgressWindow(context.MakeProgress, parent);
        common::PrintJob job(*canvas, context.Prompter, store::PrintSettingsOf(context.Session.Practice),
                             *progress);
        if (context.Screen)
            job.FormBackColour = {context.Screen->FormBackColour.R, context.Screen->FormBackColour.G,
                                  context.Screen->FormBackColour.B};
        // Made after the operator's choice of canvas, and gone before the catch block shows its
        // message, as its scope ends with the try block.
        const common::ui::Hourglass hourglass;
        print(job);
    } catch (const std::exception& e) {
        context.Prompter.Tell("Error", e.what(), platform::Icon::Error);
    }
}

ViewWindow::ViewWindow(ViewContext& context, const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(context) {
    prompter_.SetOwner(this);
    setObjectName(name);
    setWindowTitle(caption);
    // Closing deletes the window, so it must be made with new, and a plain pointer to it must not
    // be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    Help = common::ui::ScreenButton("Help", "Help", this);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    common::ui::ConnectHelpButton(Help, this);
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel);
}

// Call it before the window is shown: setParent hides a widget, and the buttons then appear
// together with the window.
void ViewWindow::AddHelpAndCancel(QHBoxLayout* row, bool cancelFirst) {
    QPushButton* first = cancelFirst ? Cancel : Help;
    QPushButton* second = cancelFirst ? Help : Cancel;
    // Made before the view's own controls, they would come first by Tab and take the focus as the view
    // opens (Space or Enter would open the help). Put back into the window, each goes to the end of its
    // focus chain, after the controls made so far (moving the window's first child by setTabOrder does
    // not take).
    for (QPushButton* button : {first, second}) {
        button->setParent(nullptr);
        button->setParent(this);
    }
    row->addWidget(first);
    row->addWidget(second);
}

void ViewWindow::closeEvent(QCloseEvent* event) {
    // Sent before the base class handles the close, while the window and its controls still exist
    // for the listener.
    emit Closed();
    QWidget::closeEvent(event);
}

QTableWidget* MakeGrid(QWidget* parent, const QString& name, int rows, int columns) {
    auto* grid = new QTableWidget(rows, columns, parent);
    SetUpGrid(grid, name);
    return grid;
}

void SetUpGrid(QTableWidget* grid, const QString& name) {
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    // The row height follows the font at the time of this call, so a 15-pixel font gives 21-pixel
    // rows; a font set later does not change it.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setWordWrap(false);
    // Tab leaves the grid for the next control instead of stepping from cell to cell.
    grid->setTabKeyNavigation(false);
}

void SetCell(QTableWidget* grid, int row, int column, const std::string& text, Qt::Alignment align,
             QColor back) {
    auto* item = grid->item(row, column);
    // An empty grid position has no item. One is made on first use and reused until the grid's
    // contents are cleared.
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, column, item);
    }
    item->setText(platform::FromCp1252(text));
    item->setTextAlignment(align);
    // An invalid colour changes nothing, so a reused cell keeps the back colour it had.
    if (back.isValid()) common::ui::SetCellColour(item, back);
}

void ColourHeadings(QTableWidget* grid, const QColor& colour) {
    // A border of its own keeps the style from shading the sections.
    grid->horizontalHeader()->setStyleSheet(
        QString("QHeaderView::section { background-color: %1; border: none; border-right: 1px solid #c0c0c0; "
                "border-bottom: 1px solid #c0c0c0; }")
            .arg(colour.name()));
}

QCheckBox* PdfBox(QWidget* parent) {
    auto* box = new QCheckBox("Print to a PDF file", parent);
    box->setObjectName("ToPdfCheck");
    return box;
}

void MarkLaterRelease(QPushButton* button) {
    button->setEnabled(false);
    button->setToolTip("This printout comes in a later release of the program.");
}

void ColourChoiceList(QComboBox* combo) {
    common::ui::SetListFace(combo, Qt::white);
    // setStyleSheet replaces the whole sheet, so the rule for the drop-down is added to the
    // existing text.
    combo->setStyleSheet(combo->styleSheet() +
                         QString(" QComboBox QAbstractItemView { background: %1; selection-background-color: "
                                 "palette(highlight); selection-color: palette(highlighted-text); }")
                             .arg(WindowsColour(0xFFFFA0).name()));
}

QColor WindowsColour(unsigned value) {
    // Red sits in the lowest byte: 0xFFFFA0 gives red 160, green 255 and blue 255.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

} // namespace views::ui

#include "moc_ViewContext.cpp"
