/*
 * Lets the user design the heading row of a user-defined summary from a library of column entries,
 * and add, change or delete such designs. The layout being edited lives in layout_, with its
 * number in layoutNumber_, and the grid is only a picture of it, rewritten after each change.
 * Entries arrive by drag, double-click or Enter and go through PlaceLibraryEntry; the Delete key
 * removes one. Enter has to run first, as it loads the library that the lists, headings and
 * definitions are read from. OK9_Click hands the layout and its name over to be stored.
 */
#include "setup/ui/SetupCard_SummaryDesigner.h"

#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "common/ui/CardWidgets.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"
#include "setup/ui/SetupOptions_Mainfrm.h"
#include "store/FixedText.h"

namespace setup::ui {

using namespace common::ui::cards;
using platform::FromCp1252;
using platform::ToCp1252;

namespace {

// The layout's name box: highlighted while it has the focus; Enter or Down goes on to the headings while
// a design is open (`onward` says it went), else the key goes on as in any box.
class LayoutNameKeys : public QObject {
  public:
    // The box is also this object's parent, so the filter is deleted with it and the caller need
    // not keep the pointer.
    LayoutNameKeys(QLineEdit* box, std::function<bool()> onward)
        : QObject(box), box_(box), onward_(std::move(onward)) {
        box->installEventFilter(this);
    }

  protected:
    // Focus events are only used to change the colour and are passed on, since the box still needs
    // them for its cursor. Of the keys, just Enter and Down are looked at, and they are swallowed
    // when onward_ returns true.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const auto c = common::ui::EntryHighlight;
            QPalette pal = box_->palette();
            common::ui::SetBackRoles(pal, {QPalette::Base},
                                     event->type() == QEvent::FocusIn ? QColor(c.R, c.G, c.B) : Qt::white);
            box_->setPalette(pal);
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down) return false;
        return onward_();
    }

  private:
    QLineEdit* box_;
    std::function<bool()> onward_;
};

} // namespace

// Builds the widgets and wires them up. The grid and both lists stay usable until Enter disables
// them, and the context is held by reference, so it must outlive the card.
SetupCard_SummaryDesigner::SetupCard_SummaryDesigner(const SetupContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* l = new QGridLayout(this);
    auto* heading = new QGroupBox("&Heading on Reimbursement Claim Form", this);
    auto* hl = new QVBoxLayout(heading);
    // Column 0 holds the fixed employee name, and columns 1 to 16 hold the layout. A grid column
    // has the same number as its slot in layout_.Columns, while the functions that place and
    // delete entries count from one with the name column included, hence the + 1 and - 1 in the
    // calls.
    Grid = new QTableWidget(1, 17, heading);
    Grid->setObjectName("Grid");
    Grid->setToolTip("Enter a heading by dragging an entry from the Library Entries.");
    // Cells cannot be typed in: their text is rewritten from layout_, so an edit made in the grid
    // would be lost at the next change.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->setRowHeight(0, common::ui::TwipsToPixelsY(900, Grid));
    // Columns of 900 twips; the fixed column only as much wider as its "Employee" needs to be read whole
    // in the screen's font.
    const int columnWidth = common::ui::TwipsToPixelsX(900, Grid);
    for (int c = 0; c < 17; ++c)
        Grid->setColumnWidth(c, columnWidth);
    // The 16 extra pixels leave room for the cell's margins around the word.
    Grid->setColumnWidth(0, std::max(columnWidth, Grid->fontMetrics().horizontalAdvance("Employee") + 16));
    // The one heading row, with the column numbers above and the scroll bar below it.
    Grid->setFixedHeight(Grid->horizontalHeader()->sizeHint().height() + Grid->rowHeight(0) +
                         Grid->horizontalScrollBar()->sizeHint().height() + 2 * Grid->frameWidth());
    Grid->setAcceptDrops(true);
    hl->addWidget(Grid);
    Box6 = new QLineEdit(heading);
    Box6->setObjectName("Box6");
    Box6->setReadOnly(true);
    // Only shows the definition: in the form's colour.
    if (context_.Screen) {
        const auto& back = context_.Screen->FormBackColour;
        common::ui::SetBackColour(Box6, QColor(back.R, back.G, back.B));
    }
    hl->addWidget(new QLabel("Full library definition on highlighted field", heading));
    hl->addWidget(Box6);
    l->addWidget(heading, 0, 0, 1, 3);
    auto* headings = new QGroupBox("&Library Headings", this);
    auto* hsl = new QVBoxLayout(headings);
    HeadingsList = new QListWidget(headings);
    HeadingsList->setObjectName("HeadingsList");
    HeadingsList->setToolTip("Select a category to limit the list in the Library Entries");
    // The row of a heading in this list is its index in LibraryHeadings, which FillLibraryList
    // relies on, so the list must not be sorted or filtered.
    for (const auto& h : LibraryHeadings())
        HeadingsList->addItem(h.Text);
    hsl->addWidget(HeadingsList);
    l->addWidget(headings, 1, 0);
    auto* entries = new QGroupBox("Library &Entries", this);
    auto* el = new QVBoxLayout(entries);
    LibraryList = new QListWidget(entries);
    LibraryList->setObjectName("LibraryList");
    LibraryList->setToolTip("Drag a library entry to a Heading Box");
    el->addWidget(LibraryList);
    l->addWidget(entries, 1, 1, 1, 2);
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel("User-defined summary name", this));
    username = new QLineEdit(this);
    username->setObjectName("username");
    username->setMaxLength(40);
    Combo = new QComboBox(this);
    Combo->setObjectName("Combo");
    // Shown in the name box's place: as wide as the box, from the same left edge.
    Combo->setSizePolicy(username->sizePolicy());
    Combo->hide();
    name->addWidget(username);
    name->addWidget(Combo);
    l->addLayout(name, 2, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    AddBtn = common::ui::ScreenButton("AddBtn", "   Add a New   design", this);
    ChangeBtn = common::ui::ScreenButton("ChangeBtn", "Change an existing design", this);
    DeleteBtn = common::ui::ScreenButton("DeleteBtn", "Delete an existing design", this);
    for (auto* b : {AddBtn, ChangeBtn, DeleteBtn})
        buttons->addWidget(b);
    l->addLayout(buttons, 3, 0, 1, 3);
    OK9 = common::ui::ScreenButton("OK9", "OK", this);

    connect(HeadingsList, &QListWidget::currentRowChanged, this, &SetupCard_SummaryDesigner::FillLibraryList);
    // The item carries its library number as data, so the number need not be read back out of the
    // displayed text. The entry goes to the active column of the grid.
    connect(LibraryList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        PlaceLibraryEntry(Grid->currentColumn() + 1, item->data(Qt::UserRole).toInt(), true);
    });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { ShowDefinition(); });
    // An enabled grid is the sign that a design is open. When it is disabled the key is handed
    // back, and the name box treats it as usual.
    new LayoutNameKeys(username, [this] {
        if (!Grid->isEnabled()) return false;
        Grid->setCurrentCell(0, 1);
        Grid->setFocus();
        return true;
    });
    // Switches the group boxes rather than the lists inside them, so their captions are greyed as
    // well. The handlers below copy this lambda, because the local one is gone once the
    // constructor returns.
    auto enableEditing = [this](bool on) {
        Grid->setEnabled(on);
        HeadingsList->parentWidget()->setEnabled(on);
        LibraryList->parentWidget()->setEnabled(on);
    };
    connect(AddBtn, &QPushButton::clicked, this, [this, enableEditing] {
        try {
            const int number = NewSummaryLayoutNumber(context_.Session.Data, context_.Prompter);
            // Zero means no number was given out, and the design on the screen is left as it was.
            if (!number) return;
            layoutNumber_ = number;
            layout_ = SummaryLayout{};
            WriteHeadingRow();
            // A new layout's first entry goes into its first column: the box left active by an earlier
            // layout would put an entry chosen by keys on the fixed name column (refused) or after a gap
            // (dropped when saved).
            Grid->setCurrentCell(0, 1);
            Combo->hide();
            username->show();
            username->setFocus();
            enableEditing(true);
        } catch (const std::exception& e) {
            Failed(e);
        }
    });
    // Shared by Change and Delete: clears the heading row, fills the list with the names of the
    // layouts in use and opens it in place of the name box. The work itself is done when a name is
    // picked, and deleteMode_ tells that handler which of the two was asked for.
    auto chooser = [this, enableEditing](bool deleting) {
        try {
            layout_ = SummaryLayout{};
            WriteHeadingRow();
            Combo->blockSignals(true);
            Combo->clear();
            const auto layouts = ReadSummaryLayouts(context_.Session.Data);
            layoutCount_ = 0;
            for (const auto& lay : layouts)
                if (lay.InUse) {
                    Combo->addItem(FromCp1252(lay.LayoutName));
                    ++layoutCount_;
                }
            // Adding the first name to an empty list selects it, so the selection is taken away
            // again and the list opens with nothing chosen.
            Combo->setCurrentIndex(-1);
            Combo->blockSignals(false);
            if (layoutCount_ == 0) {
                context_.Prompter.Tell("No entries", "No user-defined layouts have been created.",
                                       platform::Icon::Warning);
                return;
            }
            username->hide();
            Combo->show();
            // Set only once there is something to choose from, so an empty list leaves the earlier
            // mode alone.
            deleteMode_ = deleting;
            if (!deleting) enableEditing(true);
            Combo->setFocus();
            Combo->showPopup();
        } catch (const std::exception& e) {
            Failed(e);
        }
    };
    connect(ChangeBtn, &QPushButton::clicked, this, [chooser] { chooser(false); });
    connect(DeleteBtn, &QPushButton::clicked, this, [chooser] { chooser(true); });
    connect(Combo, &QComboBox::activated, this, [this](int position) {
        // A step through the closed list only moves through the names: a choice deletes at once or puts
        // the name box back in the list's place, so it is made from the open list.
        if (position < 0 || common::ui::SteppingThrough(Combo)) return;
        // The place in the list, counted from one, is used as the layout number. This relies on
        // the layouts in use standing first and without gaps, because the list leaves out the
        // unused ones.
        const int k = position + 1;
        try {
            if (deleteMode_) {
                // Deleting ends here: the name box returns empty, and the mode and number are
                // reset so that the deleted layout is no longer the one being edited.
                DeleteSummaryLayout(context_.Session.Data, k);
                Combo->setCurrentIndex(-1);
                username->clear();
                username->show();
                Combo->hide();
                deleteMode_ = false;
                layoutNumber_ = 0;
                DeleteBtn->setFocus();
                return;
            }
            layoutNumber_ = k;
            // Read again from the data rather than kept from when the list was filled. Layout
            // numbers start at one and the vector at zero, so layout 3 is element 2.
            layout_ = ReadSummaryLayouts(context_.Session.Data)[static_cast<size_t>(k - 1)];
            RedrawHeadingRow();
            // RedrawHeadingRow leaves the last layout column active; a design just opened starts
            // at the name column instead.
            Grid->setCurrentCell(0, 0);
            username->setText(Combo->currentText().trimmed());
            username->show();
            Combo->hide();
            Grid->setFocus();
        } catch (const std::exception& e) {
            Failed(e);
        }
    });
    connect(OK9, &QPushButton::clicked, this, &SetupCard_SummaryDesigner::OK9_Click);
    Grid->installEventFilter(this);
    // Drag and drop events reach a table's viewport and key events the table itself, so the filter
    // is needed on both.
    Grid->viewport()->installEventFilter(this);
    LibraryList->installEventFilter(this);
    Grid->viewport()->setAcceptDrops(true);
    LibraryList->setDragEnabled(true);
}

// Lists the entries of one heading, from First to Last inclusive. A heading out of range, such as
// the -1 sent when no row is current, leaves the list empty.
void SetupCard_SummaryDesigner::FillLibraryList(int heading) {
    LibraryList->clear();
    if (heading < 0 || heading >= static_cast<int>(LibraryHeadings().size())) return;
    const auto& h = LibraryHeadings()[static_cast<size_t>(heading)];
    for (int k = h.First; k <= h.Last; ++k) {
        // A number beyond the end of the library is still listed, with an empty definition.
        const QString definition = k < static_cast<int>(library_.size())
                                       ? FromCp1252(library_[static_cast<size_t>(k)].Definition)
                                       : QString();
        // Numbers are padded to three places, so 7 and 107 line up. The definition is added after
        // arg has run, so a percent sign in it is not taken for a placeholder. Giving the list as
        // parent also adds the item to it.
        auto* item = new QListWidgetItem(QString("%1)  ").arg(k, 3) + definition, LibraryList);
        item->setData(Qt::UserRole, k);
    }
}

// Used after the layout has changed. It moves the active cell, so callers that want another column
// active have to set it afterwards.
void SetupCard_SummaryDesigner::RedrawHeadingRow() {
    WriteHeadingRow();
    // The last layout column is left active; near the start of the row the grid goes back to its first
    // column, so the employee's name stands in view again after a scroll to the right.
    const int last = layout_.ColumnCount + 1;
    Grid->setCurrentCell(0, last - 1);
    // Here last counts the name column, so a layout of up to eight columns scrolls back to the
    // start; with nine or more the view stays at the last column.
    if (last <= 9) Grid->horizontalScrollBar()->setValue(0);
    ShowDefinition();
}

// Rewrites the whole row from layout_ without moving the active cell. Columns beyond ColumnCount
// get empty text, which wipes what a longer layout left there.
void SetupCard_SummaryDesigner::WriteHeadingRow() {
    Grid->setItem(0, 0, new QTableWidgetItem("Employee\nName\n(fixed)\n "));
    for (int i = 1; i <= MaxSummaryColumns; ++i) {
        QString text;
        if (i <= layout_.ColumnCount) {
            const int entry = layout_.Columns[static_cast<size_t>(i)];
            QStringList lines;
            for (int line = 0; line < 4; ++line) {
                // An entry number of zero or one past the library gives four blank lines instead
                // of reading outside the vector.
                const std::string h =
                    entry > 0 && entry < static_cast<int>(library_.size())
                        ? library_[static_cast<size_t>(entry)].Heading[static_cast<size_t>(line)]
                        : std::string();
                lines << (store::Trim(h).empty() ? " " : FromCp1252(store::Trim(h)));
            }
            text = lines.join("\n");
        }
        Grid->setItem(0, i, new QTableWidgetItem(text));
    }
    // The definition follows the column as it now stands, not the layout shown before.
    ShowDefinition();
}

// Describes the active column in Box6. With no active cell currentColumn is -1, which gives 0 here
// and shows the same text as the name column.
void SetupCard_SummaryDesigner::ShowDefinition() {
    const int column = Grid->currentColumn() + 1;
    if (column <= 1) {
        Box6->setText("The first column will always show the employee name and cannot be changed");
        return;
    }
    // Back to the layout's own numbering: the third grid column from the left is column 3 here and
    // slot 2 in the layout.
    const int entry = column - 1 <= MaxSummaryColumns ? layout_.Columns[static_cast<size_t>(column - 1)] : 0;
    if (entry <= 0 || entry >= static_cast<int>(library_.size())) {
        Box6->setText("No entry");
        return;
    }
    Box6->setText(QString("(%1) ").arg(entry) + FromCp1252(library_[static_cast<size_t>(entry)].Definition));
}

// The one way in for a new entry, whichever way it was chosen. gridColumn counts the name column
// as 1. PlaceSummaryColumn decides whether the entry may go there and changes layout_; if it
// returns false, the grid and the focus are left as they were.
void SetupCard_SummaryDesigner::PlaceLibraryEntry(int gridColumn, int entry, bool byDoubleClick) {
    if (!PlaceSummaryColumn(layout_, gridColumn, entry, byDoubleClick, context_.Prompter)) return;
    RedrawHeadingRow();
    // Moves on to the first free column, so repeated double-clicks or presses of Enter fill the
    // row from left to right. After three entries column 4 becomes active; with sixteen the last
    // column stays active, as there is none beyond it.
    Grid->setCurrentCell(0, std::min(layout_.ColumnCount + 1, 16));
    Grid->setFocus();
    ShowDefinition();
}

// Starts each visit with no design open: blank layout, number 0, and the grid and lists disabled
// until Add or Change enables them. Edits left unsaved on an earlier visit are dropped. The
// heading row can be written before the library is read, because an empty layout looks nothing up.
void SetupCard_SummaryDesigner::Enter() {
    layout_ = SummaryLayout{};
    layoutNumber_ = 0;
    WriteHeadingRow();
    username->clear();
    username->show();
    Combo->hide();
    AddBtn->setFocus();
    Grid->setEnabled(false);
    HeadingsList->parentWidget()->setEnabled(false);
    LibraryList->parentWidget()->setEnabled(false);
    context_.Prompter.Tell(
        "User-Defined headings",
        "The screen to define the headings in a user-defined summary is rather complex.\n\n"
        "Start by clicking on the button to 'Add a New Design'\n\n"
        "The library of possible column headings has up to 119 entries and is shown in the right lower list "
        "box.\n\n"
        "For clarity the library has been split into various sub-divisions.  A sub-division can be chosen in "
        "the "
        "left list box.\n\n"
        "A library entry is added to a box in the summary heading by \"DRAGGING\" it from the library list. "
        "This is "
        "done by clicking on the desired entry, and with the mouse key held down, pull the library entry "
        "with the "
        "mouse up to the correct heading box.  Release the mouse key when the small picture is over the "
        "correct "
        "box\n\n"
        "A heading entry is deleted by highlighting it and pressing the delete key\n\n"
        "The heading box will show the heading that will appear in the printed summary, the fuller "
        "definition of "
        "this heading is shown in the text box.\n\n"
        "More information can be found in the HELP screen.",
        platform::Icon::Warning);
    try {
        library_ = ReadSummaryLibrary(context_.Session.DataFolder());
    } catch (const platform::FileError&) {
        library_ = ParseSummaryLibrary({}); // no data folder to read it from: the shipped entries
    }
    HeadingsList->setCurrentRow(0);
    // Called directly because the signal from setCurrentRow comes only when the row changes. On a
    // second visit row 0 may already be current, and the list would keep the entries of the
    // library read before.
    FillLibraryList(0);
}

// The name is converted from the box here, while the checks and the storing are left to
// OkSummaryLayout. On any outcome but Saved the card stays open with layout_ intact, and the name
// box is brought back with the focus, replacing the list if that was showing.
void SetupCard_SummaryDesigner::OK9_Click() {
    const auto r = OkSummaryLayout(layout_, layoutNumber_, ToCp1252(username->text()), context_.Session.Data,
                                   context_.Prompter);
    if (r.Outcome == CardOutcome::Saved) {
        emit Saved();
        return;
    }
    username->show();
    Combo->hide();
    username->setFocus();
}

// Shared by the button and list handlers, which catch exceptions themselves because one must not
// pass out through Qt's event handling.
void SetupCard_SummaryDesigner::Failed(const std::exception& e) {
    context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
}

// Handles keys on the grid and the library list, and drags over the grid's viewport. Returning
// true keeps an event from the widget itself; what is not dealt with here goes on to the base
// class.
bool SetupCard_SummaryDesigner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid && event->type() == QEvent::FocusIn) ShowDefinition();
    if (watched == Grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // The answer is the column to make active, counted with the name column as 1. It is
        // applied after the redraw, which would otherwise leave the last column active.
        const int active = DeleteSummaryColumn(layout_, Grid->currentColumn() + 1);
        RedrawHeadingRow();
        Grid->setCurrentCell(0, active - 1);
        ShowDefinition();
        return true;
    }
    // Enter on a library entry does what a double-click does, so a design can be made without the mouse.
    if (watched == LibraryList && event->type() == QEvent::KeyPress && LibraryList->currentItem()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PlaceLibraryEntry(Grid->currentColumn() + 1,
                              LibraryList->currentItem()->data(Qt::UserRole).toInt(), true);
            return true;
        }
    }
    if (watched == Grid->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves
            // for the two. Both have to be accepted, or the drop would not be delivered.
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->source() == LibraryList) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // A drop from elsewhere is swallowed, so the table cannot put foreign text in a cell
            // that layout_ knows nothing about.
            if (drop->source() != LibraryList || !LibraryList->currentItem()) return true;
            // columnAt allows for the scroll position and returns -1 to the right of the last
            // column; with 1 added that is 0, and the drop places nothing. The entry is the list's
            // current item, since pressing the mouse on it to start the drag made it current.
            const int column = Grid->columnAt(static_cast<int>(drop->position().x())) + 1;
            if (column >= 1)
                PlaceLibraryEntry(column, LibraryList->currentItem()->data(Qt::UserRole).toInt(), false);
            drop->acceptProposedAction();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace setup::ui

#include "moc_SetupCard_SummaryDesigner.cpp"
