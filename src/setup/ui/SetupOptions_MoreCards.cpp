// The setup screen's cards with lists, grids and dialogs: budgets, group headings, the summary designer,
// the employee order, the tax-code change, the statutory rates, the screen appearance, the upgrade and
// the previous years.
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDropEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/PrintPrimitives.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenHelpers.h"
#include "employees/EmployeeLists.h"
#include "platform/qt/QtText.h"
#include "setup/Budgets.h"
#include "setup/OtherPrograms.h"
#include "setup/RatesSummary.h"
#include "setup/TaxCodeUplift.h"
#include "setup/ui/SetupOptions_Mainfrm.h"
#include "setup/ui/SetupOptions_OldPayrollsfrm.h"
#include "setup/ui/SetupOptions_SetBudgets2frm.h"
#include "setup/ui/SetupOptions_TestFrm.h"
#include "setup/ui/SetupWidgets.h"
#include "store/FixedText.h"

namespace setup::ui {

using common::ui::EntryBox;
using namespace widgets;
using platform::FromCp1252;
using platform::ToCp1252;

namespace {

// The day, month and year go in by position, so two of them swapped would still compile and give a
// wrong date. On 5 April 2024 the result is {5, 4, 2024}. PrintSummary_Click passes it on with the
// rates it prints.
common::Date Today() {
    const QDate d = QDate::currentDate();
    return {d.day(), d.month(), d.year()};
}

// The layout's name box: highlighted while it has the focus; Enter or Down goes on to the headings.
class LayoutNameKeys : public QObject {
  public:
    // The box is both the parent and the object watched, so Qt deletes this filter together with
    // the box and box_ cannot outlast it. That is why the designer creates the object with a bare
    // new and keeps no pointer to it.
    LayoutNameKeys(QLineEdit* box, std::function<void()> onward)
        : QObject(box), box_(box), onward_(std::move(onward)) {
        box->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The palette is changed in passing and false is returned, so the line edit still gets its
        // own focus event; swallowing it would upset the cursor and selection handling. The colour
        // is taken from EntryHighlight on gaining focus and set back to white on losing it.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const auto c = common::ui::EntryHighlight;
            QPalette pal = box_->palette();
            pal.setColor(QPalette::Base,
                         event->type() == QEvent::FocusIn ? QColor(c.R, c.G, c.B) : Qt::white);
            box_->setPalette(pal);
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down) return false;
        // Returning true after the call stops the key here, so the line edit does not act on Enter
        // or Down after the focus has moved. Other keys have already been let through with false,
        // so ordinary typing is untouched.
        onward_();
        return true;
    }

  private:
    QLineEdit* box_;
    std::function<void()> onward_;
};

} // namespace

// ---- 5 - Budgets ----

QWidget* SetupOptions_Mainfrm::BuildBudgets() {
    auto* content = new QWidget;
    auto* l = new QVBoxLayout(content);
    auto* frame = new QGroupBox("Budgets for Employees' Pay", content);
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(
        Text("Employees' staff costs can be allocated to any of the 10 separate budgets.  Statements about "
             "these ten budgets can be printed separately.  This screen allows you to set the names of the "
             "individual budgets and then set the amounts available in each budget.",
             frame));
    fl->addWidget(
        Text("The HELP screen has more information about the naming and setting of budgets.", frame));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel("Budget Names", frame), 0, 1);
    g->addWidget(new QLabel("Annual Budgets", frame), 0, 2);
    const char* ordinals[] = {"First", "Second",  "Third",  "Fourth", "Fifth",
                              "Sixth", "Seventh", "Eighth", "Ninth",  "Tenth"};
    // Row i ties together name box i, amount box i and button i, while the budgets themselves are
    // counted from 1 in the settings. The button therefore passes i + 1: the row labelled "First
    // budget" has i = 0 and calls BudgetBtn_Click(1).
    for (int i = 0; i < 10; ++i) {
        g->addWidget(new QLabel(QString(ordinals[i]) + " budget", frame), i + 1, 0);
        sourcebox[static_cast<size_t>(i)] = Box(QString("sourcebox%1").arg(i), frame);
        g->addWidget(sourcebox[static_cast<size_t>(i)], i + 1, 1);
        auto* amount = new QLineEdit(frame);
        amount->setObjectName(QString("BudgetBox%1").arg(i));
        amount->setReadOnly(true);
        amount->setAlignment(Qt::AlignRight);
        BudgetBox[static_cast<size_t>(i)] = amount;
        g->addWidget(amount, i + 1, 2);
        BudgetBtn[static_cast<size_t>(i)] = Button(QString("BudgetBtn%1").arg(i), "Set Budget", frame);
        g->addWidget(BudgetBtn[static_cast<size_t>(i)], i + 1, 3);
        connect(BudgetBtn[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { BudgetBtn_Click(i + 1); });
        // LeaveBudgetName returns the text to keep and says whether it had to be cut. The box is
        // rewritten with that text each time it is left, while the message appears only after a
        // cut. The lambda captures the index, and the box is looked up when the signal arrives.
        connect(sourcebox[static_cast<size_t>(i)], &EntryBox::Left, this, [this, i] {
            auto* box = sourcebox[static_cast<size_t>(i)];
            const auto left = LeaveBudgetName(ToCp1252(box->text()));
            if (left.Cut) TellBudgetNameCut(context_.Prompter);
            box->setText(FromCp1252(left.Text));
        });
        // The annual amounts are set with the button, never typed.
        amount->installEventFilter(this);
    }
    fl->addLayout(g);
    l->addWidget(frame);
    OK7 = Button("OK7", "OK", content);
    Chain(sourcebox, OK7);
    // Without a focus policy the amounts are passed over by Tab and by clicks, so the keyboard
    // runs through the names to OK. A mouse press still reaches the box, and eventFilter answers
    // it with the hint about the button.
    for (size_t i = 0; i < 10; ++i) {
        BudgetBox[i]->setToolTip("Use the Set Budget button.");
        BudgetBox[i]->setFocusPolicy(Qt::NoFocus);
    }
    connect(OK7, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK7_Click);
    return Page("Budgets", 5, content, OK7, 27);
}

// The practice arrays are read from index 1 and the boxes from index 0, so box 0 shows
// BudgetNames[1] and box 9 shows BudgetNames[10]. Names are trimmed for display because they come
// from fixed-length text; amounts go through FormatAmountText, as they do after the dialog changes
// one.
void SetupOptions_Mainfrm::EnterBudgets() {
    common::ui::ResetEntryOverwriteFlags();
    const auto& p = context_.Session.Practice;
    for (size_t i = 0; i < 10; ++i) {
        sourcebox[i]->setText(FromCp1252(store::Trim(p.BudgetNames[i + 1])));
        BudgetBox[i]->setText(QString::fromStdString(common::FormatAmountText(p.AnnualBudget[i + 1])));
    }
    common::ui::ResetEntryOverwriteFlags();
    sourcebox[0]->setFocus();
}

// Only the names are collected here, since the amounts are handled by the dialog behind each
// button. The card is left through Cancel0_Click when OkBudgetNames reports Saved; with another
// outcome it stays open with the typed names still in the boxes.
void SetupOptions_Mainfrm::OK7_Click() {
    std::array<std::string, 10> names;
    for (size_t i = 0; i < 10; ++i)
        names[i] = ToCp1252(sourcebox[i]->text());
    if (OkBudgetNames(names, context_.Session, context_.Prompter).Outcome == CardOutcome::Saved)
        Cancel0_Click();
}

// The budget number counts from 1, as in the practice settings. The dialog is given a callback
// that reads the annual amount from the session again and shows it, so this card follows a change
// without being entered anew. For budget 3 it copies AnnualBudget[3] into BudgetBox[2].
void SetupOptions_Mainfrm::BudgetBtn_Click(int budget) {
    auto* dialog =
        new SetupOptions_SetBudgets2frm(context_.Session, context_.Prompter, budget, this, [this, budget] {
            BudgetBox[static_cast<size_t>(budget - 1)]->setText(
                QString::fromStdString(common::FormatAmountText(
                    context_.Session.Practice.AnnualBudget[static_cast<size_t>(budget)])));
        });
    // Disabling this form also disables its children, and the new dialog is one of them. The
    // dialog must therefore be enabled again afterwards; with the two calls swapped it would open
    // dead, behind a form that takes no input either.
    setEnabled(false);
    dialog->setEnabled(true);
    if (context_.Screen) common::ui::ApplyColourScheme(dialog, *context_.Screen);
    // At the centre of the screen.
    if (context_.Screen)
        common::ui::CentreWindow(*dialog, *context_.Screen);
    else {
        common::ui::FitFormToLayout(dialog);
        common::ui::CentreOverWindow(*dialog, nullptr);
    }
    dialog->show();
    // This BudgetBox is the dialog's own array, not the array of the same name on this form, which
    // is filled for indexes 0 to 9. The focus is set after show, when the dialog is on screen to
    // take it.
    dialog->BudgetBox[12]->setFocus();
}

// One filter serves several cards: the two employee lists, the ten budget amounts, the summary
// grid and the grid's viewport. Returning true consumes the event, false lets the widget handle it
// as usual. A widget that needs this treatment must also have installEventFilter(this) called on
// it in its Build method.
bool SetupOptions_Mainfrm::eventFilter(QObject* watched, QEvent* event) {
    // The event is noted but not consumed, so the list still draws its own focus. OrderListFocused
    // then sets the Add and Remove buttons to suit the list that has just been entered.
    if ((watched == OldList || watched == NewList) && event->type() == QEvent::FocusIn) {
        OrderListFocused(watched == OldList);
        return false;
    }
    for (auto* amount : BudgetBox)
        if (watched == amount && event->type() == QEvent::MouseButtonPress) {
            context_.Prompter.Tell(
                "Use the Set Budget button.",
                "You do not enter the budget directly into this field.\n\nClick on the \"Set "
                "Budget\" button to enter budget figures.",
                platform::Icon::Information);
            return true;
        }
    // Grid is tested first because the filter can be called for widgets of other cards while the
    // designer's grid has not been built. DeleteSummaryColumn works with positions counted from 1
    // with the name column included, hence the + 1 here and the - 1 when the highlight is put
    // back.
    if (Grid && watched == Grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const int active = DeleteSummaryColumn(layout_, Grid->currentColumn() + 1);
        RedrawHeadingRow();
        Grid->setCurrentCell(0, active - 1);
        // The call is needed even though the grid reports changes of cell. If the highlight ends
        // on the column it was already on, no signal comes, yet a different entry may now stand
        // there and Box6 would keep the old definition.
        ShowDefinition();
        return true;
    }
    // Drag and drop events are delivered to the viewport and not to the table itself, so they are
    // caught here, apart from the key press above. Only drags that start in LibraryList are
    // accepted here; others go on to the table's normal handling.
    if (Grid && watched == Grid->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // The enter and move events both derive from QDropEvent in Qt, so this one cast covers
            // the two and gives access to source().
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->source() == LibraryList) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // A drop is consumed even when it is refused, which keeps the table from inserting the
            // dragged item itself. The heading row must be changed through layout_ alone, or the
            // next redraw would not agree with what was shown.
            if (drop->source() != LibraryList || !LibraryList->currentItem()) return true;
            // The event belongs to the viewport, so its x position is already in the coordinates
            // columnAt expects. Past the last column columnAt gives -1, the sum is 0 and nothing
            // is placed. A drop on the fourth column gives index 3 and position 4.
            const int column = Grid->columnAt(static_cast<int>(drop->position().x())) + 1;
            if (column >= 1)
                PlaceLibraryEntry(column, LibraryList->currentItem()->data(Qt::UserRole).toInt(), false);
            drop->acceptProposedAction();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- 6 - Group headings ----

QWidget* SetupOptions_Mainfrm::BuildGroupHeadings() {
    auto* content = new QWidget;
    auto* l = new QVBoxLayout(content);
    auto* frame = new QGroupBox("Group Headings", content);
    auto* fl = new QVBoxLayout(frame);
    for (const char* t : {"Group headings were originally used for reimbursement statements to Health "
                          "Authorities/PCTs each quarter, "
                          "before the new GP contract was introduced in 2004.",
                          "They are still included for some practices which continue to use reimbursement "
                          "summaries, however they "
                          "are no longer the recommended method of grouping the costs of similar employees. ",
                          "It is now recommended that staff budgets are declared for separate groups of "
                          "employees and costs are "
                          "monitored by looking at the budget print-outs."})
        fl->addWidget(Text(t, frame));
    auto* boxes = new QFormLayout;
    for (int k = 0; k < 7; ++k) {
        GroupText[static_cast<size_t>(k)] = Box(QString("GroupText%1").arg(k), frame);
        boxes->addRow(QString::number(k + 1), GroupText[static_cast<size_t>(k)]);
        // LeaveGroupHeading returns the text to show and sets cut through its last argument. After
        // a cut the focus is put back in the same box, so the user sees what was shortened before
        // going on.
        connect(GroupText[static_cast<size_t>(k)], &EntryBox::Left, this, [this, k] {
            auto* box = GroupText[static_cast<size_t>(k)];
            bool cut = false;
            const std::string text = LeaveGroupHeading(ToCp1252(box->text()), context_.Prompter, cut);
            box->setText(FromCp1252(text));
            if (cut) box->setFocus();
        });
    }
    fl->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    AddGroup = Button("AddGroup", "Add a Group Heading", frame);
    DeleteGroup = Button("DeleteGroup", "Delete last Heading", frame);
    buttons->addWidget(AddGroup);
    buttons->addWidget(DeleteGroup);
    fl->addLayout(buttons);
    l->addWidget(frame);
    OK8 = Button("OK8", "OK", content);
    // Enter goes to OK; the arrows leave the focus where it is.
    for (auto* b : GroupText) {
        b->SetNext(OK8);
        b->SetDown(b);
        b->SetPrevious(b);
    }
    // After the call, the new heading is taken to be the one at Count - 1. When the count becomes
    // 3, GroupText[2], the box labelled 3, is opened for typing. ShowGroupButtons disables this
    // button at seven headings, which keeps the index within the seven boxes.
    connect(AddGroup, &QPushButton::clicked, this, [this] {
        AddGroupHeading(groupWork_);
        auto* box = GroupText[static_cast<size_t>(groupWork_.Count - 1)];
        box->setEnabled(true);
        box->setFocus();
        ShowGroupButtons();
    });
    connect(DeleteGroup, &QPushButton::clicked, this, [this] {
        // The count is taken before the call, so it still points at the heading being removed once
        // the working list has shrunk. With three headings, last is 3 and GroupText[2] is cleared
        // and closed. If the deletion is declined or throws, the boxes and buttons stay as they
        // were.
        const int last = groupWork_.Count;
        try {
            if (!DeleteLastGroupHeading(groupWork_, context_.Session.Data, context_.Prompter)) return;
        } catch (const std::exception& e) {
            Failed(e);
            return;
        }
        auto* box = GroupText[static_cast<size_t>(last - 1)];
        box->clear();
        box->setEnabled(false);
        // The focus moves to OK before ShowGroupButtons runs, because that call can disable the
        // Delete button which was just clicked, when no heading is left.
        OK8->setFocus();
        ShowGroupButtons();
    });
    connect(OK8, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK8_Click);
    return Page("GroupHeadings", 6, content, OK8, 28);
}

// The limits that the Add and Delete handlers rely on are kept here: no adding at seven headings
// and no deleting at none. Call this after each change to groupWork_.Count, or the handlers could
// index outside GroupText.
void SetupOptions_Mainfrm::ShowGroupButtons() {
    AddGroup->setEnabled(groupWork_.Count != 7);
    DeleteGroup->setEnabled(groupWork_.Count != 0);
}

// groupWork_ is the card's working list, made afresh from the practice settings on each entry.
// Boxes below its count are filled and open, the rest are empty and disabled. With two headings,
// boxes 0 and 1 can be edited and boxes 2 to 6 cannot.
void SetupOptions_Mainfrm::EnterGroupHeadings() {
    common::ui::ResetEntryOverwriteFlags();
    groupWork_ = GroupHeadingsFromSettings(context_.Session.Practice);
    for (int k = 0; k < 7; ++k) {
        auto* box = GroupText[static_cast<size_t>(k)];
        box->setText(k < groupWork_.Count ? FromCp1252(groupWork_.Boxes[static_cast<size_t>(k)]) : QString());
        box->setEnabled(k < groupWork_.Count);
    }
    ShowGroupButtons();
    common::ui::ResetEntryOverwriteFlags();
}

// The texts are read from the boxes, not from groupWork_, which knows the count but not what has
// been typed since. A disabled box stands for a heading that does not exist and is sent as an
// empty string. If the save is refused with a box number, that box gets the focus.
void SetupOptions_Mainfrm::OK8_Click() {
    std::array<std::string, 7> boxes;
    for (size_t k = 0; k < 7; ++k)
        boxes[k] = GroupText[k]->isEnabled() ? ToCp1252(GroupText[k]->text()) : std::string();
    CardResult r;
    try {
        r = OkGroupHeadings(boxes, context_.Session, context_.Prompter);
    } catch (const std::exception& e) {
        Failed(e);
        return;
    }
    if (r.Outcome == CardOutcome::Saved)
        Cancel0_Click();
    else if (r.Focus >= 0)
        GroupText[static_cast<size_t>(r.Focus)]->setFocus();
}

// ---- 9 - Summary designer (tab 10) ----

QWidget* SetupOptions_Mainfrm::BuildSummaryDesigner() {
    auto* content = new QWidget;
    auto* l = new QGridLayout(content);
    auto* heading = new QGroupBox("&Heading on Reimbursement Claim Form", content);
    auto* hl = new QVBoxLayout(heading);
    // The single row holds the fixed employee name in column 0 and the chosen headings from column
    // 1 on. Typing in the cells is switched off, because layout_ is the real content and
    // RedrawHeadingRow overwrites the cells from it.
    Grid = new QTableWidget(1, 17, heading);
    Grid->setObjectName("Grid");
    Grid->setToolTip("Enter a heading by dragging an entry from the Library Entries.");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->setRowHeight(0, 70);
    Grid->setFixedHeight(110);
    Grid->setAcceptDrops(true);
    hl->addWidget(Grid);
    Box6 = new QLineEdit(heading);
    Box6->setObjectName("Box6");
    Box6->setReadOnly(true);
    hl->addWidget(new QLabel("Full library definition on highlighted field", heading));
    hl->addWidget(Box6);
    l->addWidget(heading, 0, 0, 1, 3);
    auto* headings = new QGroupBox("&Library Headings", content);
    auto* hsl = new QVBoxLayout(headings);
    HeadingsList = new QListWidget(headings);
    HeadingsList->setObjectName("HeadingsList");
    HeadingsList->setToolTip("Select a category to limit the list in the Library Entries");
    for (const auto& h : LibraryHeadings())
        HeadingsList->addItem(h.Text);
    hsl->addWidget(HeadingsList);
    l->addWidget(headings, 1, 0);
    auto* entries = new QGroupBox("Library &Entries", content);
    auto* el = new QVBoxLayout(entries);
    LibraryList = new QListWidget(entries);
    LibraryList->setObjectName("LibraryList");
    LibraryList->setToolTip("Drag a library entry to a Heading Box");
    el->addWidget(LibraryList);
    l->addWidget(entries, 1, 1, 1, 2);
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel("User-defined summary name", content));
    username = new QLineEdit(content);
    username->setObjectName("username");
    username->setMaxLength(40);
    Combo = new QComboBox(content);
    Combo->setObjectName("Combo");
    Combo->hide();
    name->addWidget(username);
    name->addWidget(Combo);
    l->addLayout(name, 2, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    AddBtn = Button("AddBtn", "   Add a New   design", content);
    ChangeBtn = Button("ChangeBtn", "Change an existing design", content);
    DeleteBtn = Button("DeleteBtn", "Delete an existing design", content);
    for (auto* b : {AddBtn, ChangeBtn, DeleteBtn})
        buttons->addWidget(b);
    l->addLayout(buttons, 3, 0, 1, 3);
    OK9 = Button("OK9", "OK", content);

    connect(HeadingsList, &QListWidget::currentRowChanged, this, &SetupOptions_Mainfrm::FillLibraryList);
    // A double click has no target of its own, so the entry goes to the highlighted column. The
    // flag tells PlaceSummaryColumn which of the two ways was used. The entry number comes from
    // the item's user data, stored by FillLibraryList, and not from its row, which depends on the
    // chosen category.
    connect(LibraryList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        PlaceLibraryEntry(Grid->currentColumn() + 1, item->data(Qt::UserRole).toInt(), true);
    });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { ShowDefinition(); });
    // The name box leads on to column 1, the first that can be changed, since column 0 is the
    // fixed employee name. The filter object belongs to username and is deleted with it.
    new LayoutNameKeys(username, [this] {
        Grid->setCurrentCell(0, 1);
        Grid->setFocus();
    });
    // The three editing areas are switched together. For the two lists the group box around them
    // is the parent that is switched, so its title is greyed as well. The lambda is captured by
    // value in the handlers below, because they run long after this method has returned.
    auto enableEditing = [this](bool on) {
        Grid->setEnabled(on);
        HeadingsList->parentWidget()->setEnabled(on);
        LibraryList->parentWidget()->setEnabled(on);
    };
    connect(AddBtn, &QPushButton::clicked, this, [this, enableEditing] {
        try {
            // A number of 0 means no new layout can be started, and the card is then left exactly
            // as it was. Otherwise the number is kept in layoutNumber_ for OK9_Click, and the
            // design starts from an empty layout.
            const int number = NewSummaryLayoutNumber(context_.Session.Data, context_.Prompter);
            if (!number) return;
            layoutNumber_ = number;
            layout_ = SummaryLayout{};
            RedrawHeadingRow();
            Combo->hide();
            username->show();
            username->setFocus();
            enableEditing(true);
        } catch (const std::exception& e) {
            Failed(e);
        }
    });
    // The change and delete buttons share this step: clear the design, list the layouts in use and
    // open the list in place of the name box. Nothing is changed on disc yet; deleteMode_ records
    // what the Combo handler is to do with the choice. Only a change opens the editing areas.
    auto chooser = [this, enableEditing](bool deleting) {
        try {
            layout_ = SummaryLayout{};
            RedrawHeadingRow();
            // Clearing and filling the list moves its current index, and the signals for that are
            // held back until it is ready. The index is then set to -1, so that no layout appears
            // to be chosen before the user picks one.
            Combo->blockSignals(true);
            Combo->clear();
            const auto layouts = ReadSummaryLayouts(context_.Session.Data);
            layoutCount_ = 0;
            for (const auto& lay : layouts)
                if (lay.InUse) {
                    Combo->addItem(FromCp1252(lay.LayoutName));
                    ++layoutCount_;
                }
            Combo->setCurrentIndex(-1);
            Combo->blockSignals(false);
            if (layoutCount_ == 0) {
                context_.Prompter.Tell("No entries", "No user-defined layouts have been created.",
                                       platform::Icon::Warning);
                return;
            }
            username->hide();
            Combo->show();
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
    // The activated signal comes from a choice made by the user, not from setCurrentIndex in the
    // code, so filling the list or resetting it cannot delete or load a layout by itself. It also
    // comes when the same row is picked again.
    connect(Combo, &QComboBox::activated, this, [this](int position) {
        if (position < 0) return;
        const int k = position + 1;
        try {
            if (deleteMode_) {
                DeleteSummaryLayout(context_.Session.Data, k);
                // After a deletion the card goes back to its starting look: an empty name box, no
                // list, and layoutNumber_ at 0 so that the deleted layout is no longer the one
                // being worked on. deleteMode_ is cleared so a later choice is not taken as
                // another deletion.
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
            layout_ = ReadSummaryLayouts(context_.Session.Data)[static_cast<size_t>(k - 1)];
            RedrawHeadingRow();
            Grid->setCurrentCell(0, 0);
            // The name must be copied into username before the list is hidden, because OK9_Click
            // takes the name to save from that box and not from the list.
            username->setText(Combo->currentText().trimmed());
            username->show();
            Combo->hide();
            Grid->setFocus();
        } catch (const std::exception& e) {
            Failed(e);
        }
    });
    connect(OK9, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK9_Click);
    // Two filters are needed: key presses arrive at the grid, drag and drop events at its
    // viewport. eventFilter tells them apart by the watched object.
    Grid->installEventFilter(this);
    Grid->viewport()->installEventFilter(this);
    Grid->viewport()->setAcceptDrops(true);
    LibraryList->setDragEnabled(true);
    return Page("SummaryDesigner", 10, content, OK9, 29);
}

// Each category is a range of entry numbers, First to Last inclusive. The entry number is shown
// padded to three places, so that 7 and 107 line up, and is also stored as user data for dropping
// and double clicking. An entry beyond the end of the library read still gets a row, with no
// definition. A heading of -1, meaning no row is selected, leaves the list empty.
void SetupOptions_Mainfrm::FillLibraryList(int heading) {
    LibraryList->clear();
    if (heading < 0 || heading >= static_cast<int>(LibraryHeadings().size())) return;
    const auto& h = LibraryHeadings()[static_cast<size_t>(heading)];
    for (int k = h.First; k <= h.Last; ++k) {
        const QString definition = k < static_cast<int>(library_.size())
                                       ? FromCp1252(library_[static_cast<size_t>(k)].Definition)
                                       : QString();
        auto* item = new QListWidgetItem(QString("%1)  ").arg(k, 3) + definition, LibraryList);
        item->setData(Qt::UserRole, k);
    }
}

// The whole row is rebuilt from layout_ and library_, so this must follow each change to the
// layout. setItem hands the new item to the table, which deletes the one it replaces, so nothing
// has to be freed here. Columns past ColumnCount are written as empty cells, which removes
// headings left by a longer layout.
void SetupOptions_Mainfrm::RedrawHeadingRow() {
    Grid->setItem(0, 0, new QTableWidgetItem("Employee\nName\n(fixed)\n "));
    for (int i = 1; i <= MaxSummaryColumns; ++i) {
        QString text;
        if (i <= layout_.ColumnCount) {
            const int entry = layout_.Columns[static_cast<size_t>(i)];
            QStringList lines;
            for (int line = 0; line < 4; ++line) {
                const std::string h =
                    entry > 0 && entry < static_cast<int>(library_.size())
                        ? library_[static_cast<size_t>(entry)].Heading[static_cast<size_t>(line)]
                        : std::string();
                // A blank line is replaced by a space so that the four heading lines keep their
                // places in the cell. Lines reading "Gross", blank, "Pay" and blank come out with
                // "Pay" still on the third line.
                lines << (store::Trim(h).empty() ? " " : FromCp1252(store::Trim(h)));
            }
            text = lines.join("\n");
        }
        Grid->setItem(0, i, new QTableWidgetItem(text));
    }
}

// The column counts from 1 here, so column 1 is the fixed name and no current cell gives 0; both
// show the first message. With grid column 3 highlighted, column is 4 and the entry is
// layout_.Columns[3]. An entry of 0, or one beyond the library, is shown as "No entry" instead of
// being used as an index.
void SetupOptions_Mainfrm::ShowDefinition() {
    const int column = Grid->currentColumn() + 1;
    if (column <= 1) {
        Box6->setText("The first column will always show the employee name and cannot be changed");
        return;
    }
    const int entry = column - 1 <= MaxSummaryColumns ? layout_.Columns[static_cast<size_t>(column - 1)] : 0;
    if (entry <= 0 || entry >= static_cast<int>(library_.size())) {
        Box6->setText("No entry");
        return;
    }
    Box6->setText(QString("(%1) ").arg(entry) + FromCp1252(library_[static_cast<size_t>(entry)].Definition));
}

// Drops and double clicks both end here. gridColumn counts from 1 with the name column included.
// If PlaceSummaryColumn refuses, neither the layout display nor the highlight changes.
void SetupOptions_Mainfrm::PlaceLibraryEntry(int gridColumn, int entry, bool byDoubleClick) {
    if (!PlaceSummaryColumn(layout_, gridColumn, entry, byDoubleClick, context_.Prompter)) return;
    RedrawHeadingRow();
    // The highlight moves to the column after the last one filled, ready for the next entry, but
    // not past the last column. With five columns filled it goes to column 6; with sixteen it
    // stays on 16. ShowDefinition is called as well, because the grid sends no signal if the
    // highlight does not move.
    Grid->setCurrentCell(0, std::min(layout_.ColumnCount + 1, 16));
    Grid->setFocus();
    ShowDefinition();
}

// Each visit starts with no design and with the editing areas closed until Add or Change opens
// them. The guidance is shown before the library is read, so the lists are filled once it has been
// dismissed.
void SetupOptions_Mainfrm::EnterSummaryDesigner() {
    layout_ = SummaryLayout{};
    layoutNumber_ = 0;
    RedrawHeadingRow();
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
    library_ = ReadSummaryLibrary(context_.Session.Data.Folder());
    HeadingsList->setCurrentRow(0);
    // Selecting row 0 sends a signal only if another row was current. On a second visit it usually
    // is row 0 already, so the list is filled directly, from the library that has just been read
    // again.
    FillLibraryList(0);
}

// The layout, its number and the name in the box are passed on together. When the layout is not
// saved, the name box replaces the chooser and takes the focus, and the design in layout_ is kept,
// so the user can put the name right and press OK again.
void SetupOptions_Mainfrm::OK9_Click() {
    const auto r = OkSummaryLayout(layout_, layoutNumber_, ToCp1252(username->text()), context_.Session.Data,
                                   context_.Prompter);
    if (r.Outcome == CardOutcome::Saved) {
        Cancel0_Click();
        return;
    }
    username->show();
    Combo->hide();
    username->setFocus();
}

// ---- 10 - Employee order (tab 11) ----

QWidget* SetupOptions_Mainfrm::BuildEmployeeOrder() {
    auto* content = new QWidget;
    auto* l = new QGridLayout(content);
    l->addWidget(new QLabel("Old Order of Employees", content), 0, 0);
    l->addWidget(new QLabel("New Order of Employees", content), 0, 2);
    OldList = new QListWidget(content);
    OldList->setObjectName("OldList");
    NewList = new QListWidget(content);
    NewList->setObjectName("NewList");
    l->addWidget(OldList, 1, 0, 3, 1);
    l->addWidget(NewList, 1, 2, 3, 1);
    Add = Button("Add", "&Add >>", content);
    Remove = Button("Remove", "<< &Remove", content);
    l->addWidget(Add, 1, 1);
    l->addWidget(Remove, 2, 1);
    OK10 = Button("OK10", "OK", content);
    connect(Add, &QPushButton::clicked, this, &SetupOptions_Mainfrm::Add_Click);
    connect(Remove, &QPushButton::clicked, this, &SetupOptions_Mainfrm::Remove_Click);
    // Rows of the old list match order_->Rows() one for one, as transferred employees are greyed
    // and not taken out. Add is offered only for a row that has not yet been transferred. order_
    // is empty until the card has been entered, and the signal is ignored until then.
    connect(OldList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!order_) return;
        Add->setEnabled(row >= 0 && row < static_cast<int>(order_->Rows().size()) &&
                        !order_->Rows()[static_cast<size_t>(row)].Transferred);
    });
    connect(NewList, &QListWidget::currentRowChanged, this, [this](int row) {
        Remove->setEnabled(order_ && row >= 0 && row < static_cast<int>(order_->NewOrder().size()));
    });
    connect(OK10, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK10_Click);
    OldList->installEventFilter(this);
    NewList->installEventFilter(this);
    return Page("EmployeeOrder", 11, content, OK10, 30);
}

// The list with the focus is the one the buttons work on: the old list offers Add for its row, the new
// list Remove; the other list's highlight goes.
void SetupOptions_Mainfrm::OrderListFocused(bool oldList) {
    if (!order_) return;
    if (oldList) {
        const int row = OldList->currentRow();
        // Leaving for the other list clears this list's highlight but not its current row.
        // Selecting the row again makes the highlight agree with the row that Add_Click will use.
        if (row >= 0) OldList->item(row)->setSelected(true);
        Add->setEnabled(row >= 0 && row < static_cast<int>(order_->Rows().size()) &&
                        !order_->Rows()[static_cast<size_t>(row)].Transferred);
        NewList->clearSelection();
        Remove->setEnabled(false);
    } else {
        Add->setEnabled(false);
        Remove->setEnabled(NewList->count() > 0);
        OldList->clearSelection();
    }
}

// Both lists are rebuilt from order_, which must therefore be set before the call. NewOrder()
// holds row numbers of the old list, so the names for the new list are looked up through Rows().
// With rows A, B and C and a new order of 2, 0 the new list shows C, then A.
void SetupOptions_Mainfrm::RedrawOrderLists() {
    const QColor faded = palette().color(QPalette::Disabled, QPalette::Text);
    // The current row is saved before clear, which loses it, and is put back at the end, held to
    // the last row if the list is now shorter. A saved -1 stays -1, meaning no current row.
    const int oldRow = OldList->currentRow();
    OldList->clear();
    for (const auto& row : order_->Rows()) {
        auto* item = new QListWidgetItem(FromCp1252(row.Name), OldList);
        if (row.Transferred) item->setForeground(faded);
    }
    NewList->clear();
    for (int row : order_->NewOrder())
        NewList->addItem(FromCp1252(order_->Rows()[static_cast<size_t>(row)].Name));
    OldList->setCurrentRow(std::min(oldRow, OldList->count() - 1));
}

// Nothing is set up until there are employees to move and the user has answered Ok to the warning.
// Either refusal returns false before order_ is replaced. No employee data is moved here either;
// that waits for OK10_Click.
bool SetupOptions_Mainfrm::EnterEmployeeOrder() {
    Add->setEnabled(false);
    Remove->setEnabled(false);
    auto rows = EmployeeOrderRows(context_.Session.Data);
    if (rows.empty()) {
        context_.Prompter.Tell("No employees to change",
                               "There are no employee files on the system at present",
                               platform::Icon::Warning);
        return false;
    }
    if (context_.Prompter.Ask(
            "Warning",
            "When you change the order of employees a great deal of data is moved around the disc.  "
            "It is strongly advised that a backup disc is taken before the employee order is "
            "changed to protect against a hard disc collapse when the employees are being "
            "rearranged.",
            platform::Icon::Warning, platform::Buttons::OkCancel,
            platform::Answer::Ok) != platform::Answer::Ok)
        return false;
    order_ = std::make_unique<EmployeeOrderLists>(std::move(rows));
    // The row left from an earlier visit is dropped first, as RedrawOrderLists would otherwise
    // bring it back. order_ is set before this point because the row signals that follow consult
    // it.
    OldList->setCurrentRow(-1);
    RedrawOrderLists();
    OldList->setCurrentRow(0);
    OldList->setFocus();
    Add->setEnabled(true);
    return true;
}

// After a transfer the highlight moves down one row, so repeated clicks on Add carry the employees
// over in their old order. From row 2 of five it goes to row 3; on the last row it stays. Add is
// then enabled only if the row it landed on is still to be transferred. order_->Add can refuse a
// row, and then nothing is redrawn.
void SetupOptions_Mainfrm::Add_Click() {
    if (!order_) return;
    const int row = OldList->currentRow();
    if (!order_->Add(row)) return;
    RedrawOrderLists();
    if (row + 1 < OldList->count()) OldList->setCurrentRow(row + 1);
    Add->setEnabled(!order_->Rows()[static_cast<size_t>(OldList->currentRow())].Transferred);
    Remove->setEnabled(false);
}

// order_->Remove takes a row of the new list and returns the row the employee has in the old list,
// or a negative number if nothing was removed. That old row is highlighted and Add enabled, so the
// employee can be put back at once with one click.
void SetupOptions_Mainfrm::Remove_Click() {
    if (!order_) return;
    const int row = order_->Remove(NewList->currentRow());
    if (row < 0) return;
    RedrawOrderLists();
    OldList->setCurrentRow(row);
    OldList->setFocus();
    Add->setEnabled(true);
    Remove->setEnabled(false);
}

void SetupOptions_Mainfrm::OK10_Click() {
    if (!order_) return;
    // The new order must contain every employee before the files are touched. FirstNotTransferred
    // gives the first row still missing, which is highlighted for the user, or a negative number
    // when the list is complete.
    if (const int missing = order_->FirstNotTransferred(); missing >= 0) {
        context_.Prompter.Tell("Incomplete.",
                               "Not all employees have been transferred to the new list of employees.",
                               platform::Icon::Warning);
        OldList->setCurrentRow(missing);
        OldList->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = [&] {
        try {
            ReorderEmployees(context_.Session, order_->NewEmployeeOrder());
            return true;
        } catch (const std::exception& e) {
            // The normal cursor is restored before the error box opens, so the user does not have
            // to answer it under an hourglass. The success path restores it after the lambda,
            // which keeps one restore for the one override. After an error order_ is kept and the
            // card stays open.
            QApplication::restoreOverrideCursor();
            context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
            return false;
        }
    }();
    if (!done) return;
    QApplication::restoreOverrideCursor();
    context_.Prompter.Tell(
        "Warning",
        "The employee order has been rearranged.  It is sensible to print a list of employee details "
        "to check that the data is correct",
        platform::Icon::Warning);
    // With order_ gone, the list and button handlers do nothing until the card is entered again,
    // though the two lists still show their last rows.
    order_.reset();
    Cancel0_Click();
}

// ---- 11 - Tax codes (tab 12) ----

QWidget* SetupOptions_Mainfrm::BuildTaxCodes() {
    auto* content = new QWidget;
    auto* l = new QVBoxLayout(content);
    auto* about = new QGroupBox("Automatic adjustment of tax codes", content);
    auto* al = new QVBoxLayout(about);
    for (const char* t :
         {"The Inland Revenue will issue form P7X to all practices before any proposed tax code "
          "changes.  Enter the increase/decrease proposed in the P7X in the fields below.   ",
          " It is recommended that a summary of employee details is printed before and after the "
          "automatic tax code adjustments.  The summaries can be compared to ensure that the changes "
          "are satisafactory. ",
          "See the HELP screen."})
        al->addWidget(Text(t, about));
    l->addWidget(about);
    auto* codes = new QGroupBox("Tax Codes", content);
    auto* cl = new QFormLayout(codes);
    const char* labels[] = {"L  codes to be changed by", "T  codes to be changed by",
                            "P  codes to be changed by", "V codes to be changed by",
                            "J codes to be changed by",  "Y codes to be changed by"};
    for (int i = 0; i < 6; ++i) {
        CodeBox[static_cast<size_t>(i)] = Box(QString("CodeBox%1").arg(i), codes);
        cl->addRow(labels[i], CodeBox[static_cast<size_t>(i)]);
        // The box is rewritten with whatever LeaveUpliftBox makes of the typed text, so the user
        // sees the entry in its final form before pressing OK.
        connect(CodeBox[static_cast<size_t>(i)], &EntryBox::Left, this, [this, i] {
            auto* box = CodeBox[static_cast<size_t>(i)];
            box->setText(FromCp1252(LeaveUpliftBox(ToCp1252(box->text()))));
        });
    }
    l->addWidget(codes);
    auto* buttons = new QHBoxLayout;
    PrintBtn = Button("PrintBtn", "Print Employee Details", content);
    SetupBtn = Button("SetupBtn", "Printer Setup", content);
    buttons->addWidget(PrintBtn);
    buttons->addWidget(SetupBtn);
    buttons->addStretch();
    l->addLayout(buttons);
    OK11 = Button("OK11", "OK", content);
    Chain(CodeBox, OK11);
    connect(PrintBtn, &QPushButton::clicked, this, [this] {
        if (!context_.ChooseCanvas) return;
        try {
            const QDateTime now = QDateTime::currentDateTime();
            const auto stamp =
                employees::PrintStampOf(now.date().day(), now.date().month(), now.date().year(),
                                        now.time().hour(), now.time().minute());
            // One progress window for the two documents.
            const auto progress = context_.MakeProgress ? context_.MakeProgress(this) : nullptr;
            for (auto which : {employees::EmployeeListDocument::StaffList,
                               employees::EmployeeListDocument::RegistrarList}) {
                // A canvas is asked for once for each document, so the user chooses twice for a
                // full print. Giving up at either choice, or a print that does not finish, ends
                // the whole request; a staff list already printed is not undone.
                auto canvas = context_.ChooseCanvas(this);
                if (!canvas) return;
                common::PrintJob job(*canvas, context_.Prompter, progress.get());
                QApplication::setOverrideCursor(Qt::WaitCursor);
                const bool printed = employees::PrintEmployeeListDocument(
                    job, context_.Session.Data, context_.Session.Practice, which, 0,
                    context_.Session.Practice.ColourPrinting == 1, stamp, "Printing Employee Details",
                    "employee details");
                QApplication::restoreOverrideCursor();
                if (!printed) return;
            }
        } catch (const std::exception& e) {
            Failed(e);
        }
    });
    connect(SetupBtn, &QPushButton::clicked, this, [this] {
        if (context_.PrinterSetup) context_.PrinterSetup(this);
    });
    connect(OK11, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK11_Click);
    return Page("TaxCodes", 12, content, OK11, 31);
}

// Each entry clears the six boxes and opens OK again. Resetting upliftDone_ here is what allows a
// further change on a new visit, after OK11_Click has closed the button for the current one.
void SetupOptions_Mainfrm::EnterTaxCodes() {
    common::ui::ResetEntryOverwriteFlags();
    for (auto* b : CodeBox)
        b->clear();
    upliftDone_ = false;
    OK11->setEnabled(true);
    CodeBox[0]->setFocus();
    common::ui::ResetEntryOverwriteFlags();
}

void SetupOptions_Mainfrm::OK11_Click() {
    if (upliftDone_) return; // once a visit: a second OK would apply the change again
    std::array<std::string, 6> boxes;
    for (size_t i = 0; i < 6; ++i)
        boxes[i] = ToCp1252(CodeBox[i]->text());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The changes are worked out and applied inside this call. If it returns false, OK stays
    // enabled and the boxes keep their figures for another try. In both cases the focus goes to
    // the print button, so a list can be printed to check the result.
    const bool ran = OkTaxCodeUplift(boxes, context_.Session, context_.Prompter);
    QApplication::restoreOverrideCursor();
    if (ran) {
        upliftDone_ = true;
        OK11->setEnabled(false);
        OK11->setToolTip("The change has been made. Enter the card again for another change.");
    }
    PrintBtn->setFocus();
}

// ---- 12 - Tax / NIC parameters (tab 15) ----

QWidget* SetupOptions_Mainfrm::BuildRates() {
    auto* content = new QWidget;
    auto* l = new QGridLayout(content);
    // The array is taken as auto& because the four sets of boxes have different sizes. labels is
    // indexed without a check, so each call must give at least as many labels as its array has
    // boxes: 6, 3, 2 and 4 here. A box added to one of the arrays needs a label added as well.
    auto boxes = [&](const QString& title, auto& array, const QString& name,
                     const std::vector<QString>& labels) {
        auto* frame = new QGroupBox(title, content);
        auto* fl = new QFormLayout(frame);
        for (size_t i = 0; i < array.size(); ++i) {
            array[i] = Box(QString("%1%2").arg(name).arg(i), frame);
            array[i]->setAlignment(Qt::AlignRight);
            fl->addRow(labels[i], array[i]);
        }
        return frame;
    };
    l->addWidget(
        boxes("Income Tax Parameters", TaxText, "TaxText",
              {"Lower rate of Income Tax (%)", "Bandwidth of lower rate (\u00a3)", "Standard rate of Tax (%)",
               "Bandwidth of Standard (\u00a3)", "Higher rate of Income Tax (%)", "Emergency tax code"}),
        0, 0);
    l->addWidget(boxes("SSP", SSPField, "SSPField",
                       {"The lower earnings limit (\u00a3)", "The weekly rate of SSP (\u00a3)",
                        "Recovery, % of gross NIC (%)"}),
                 0, 1);
    l->addWidget(
        boxes("SMP", SMPField, "SMPField",
              {"The Lower weekly rate of SMP  (\u00a3)", "The percentage NIC compensation on SMP (%)"}),
        1, 1);
    l->addWidget(boxes("", SLDBox, "SLDBox",
                       {"Student loan threshold (\u00a3)", "Student loan repayment % (%)",
                        "Max child care (per month) (\u00a3)", "eFiling Incentive payment (\u00a3)"}),
                 1, 0);
    auto* nic = new QGroupBox("NIC Parameters", content);
    auto* nl = new QVBoxLayout(nic);
    auto* limits = new QHBoxLayout;
    const char* bandLabels[] = {"LEL (\u00a3)", "Earnings Threshold (\u00a3)", "UEL (\u00a3)"};
    for (size_t i = 0; i < 3; ++i) {
        Bands[i] = Box(QString("Bands%1").arg(i), nic);
        Bands[i]->setAlignment(Qt::AlignRight);
        limits->addWidget(new QLabel(QString::fromUtf8(bandLabels[i]), nic));
        limits->addWidget(Bands[i]);
    }
    nl->addLayout(limits);
    nl->addWidget(
        new QLabel("Employee NIC Rates  (columns A..S)        Employer NIC Rates  (columns A..S)", nic));
    NiGrid = new QTableWidget(5, 21, nic);
    NiGrid->setObjectName("NiGrid");
    NiGrid->horizontalHeader()->hide();
    NiGrid->verticalHeader()->hide();
    static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "J", "L", "S"};
    static const char* bands[] = {"Band D", "Band C", "Band B", "Band A"};
    for (int c = 0; c < 21; ++c)
        NiGrid->setColumnWidth(c, c == 0 ? 60 : 42);
    // The ten letters appear twice, in columns 1 to 10 for the employee and 11 to 20 for the
    // employer. Letter D has n = 3 and stands in columns 4 and 14. These cells are enabled but
    // neither selectable nor editable, so the headings cannot be overtyped.
    for (int n = 0; n < 10; ++n)
        for (int side = 0; side < 2; ++side) {
            auto* item = new QTableWidgetItem(letters[n]);
            item->setFlags(Qt::ItemIsEnabled);
            NiGrid->setItem(0, 1 + n + side * 10, item);
        }
    // The bands run from D in row 1 down to A in row 4. The form's data counts the other way, with
    // band 0 for A, which is why the grid row is worked out as 4 - band wherever figures are
    // moved.
    for (int r = 0; r < 4; ++r) {
        auto* item = new QTableWidgetItem(bands[r]);
        item->setFlags(Qt::ItemIsEnabled);
        NiGrid->setItem(r + 1, 0, item);
    }
    NiGrid->setFixedHeight(5 * NiGrid->rowHeight(0) + 6);
    nl->addWidget(NiGrid);
    l->addWidget(nic, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    PrintSummary = Button("PrintSummary", "Print a\r\nSummary", content);
    DefaultButton1 = Button("DefaultButton1", "Tax/NIC parameters BEFORE\nthe May budget changes.", content);
    Defaultbutton2 = Button("Defaultbutton2", "Tax/NIC parameters AFTER\nthe May budget changes.", content);
    for (auto* b : {PrintSummary, DefaultButton1, Defaultbutton2})
        buttons->addWidget(b);
    buttons->addStretch();
    l->addLayout(buttons, 3, 0, 1, 2);
    OK12 = Button("OK12", "OK", content);
    // Enter order: tax boxes, SSP, SMP, student loan and the rest, then the NIC limits.
    // Neither end of the order leads anywhere.
    const auto order = RatesBoxes();
    // The last limit keeps the focus on Enter or Down, as the first box does on Up.
    Chain(order, order.back());
    order.front()->SetPrevious(order.front());
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] != TaxText[5])
            connect(order[i], &EntryBox::Left, this, [box = order[i]] {
                // A number is shown again in the card's format; anything else is left for OK to refuse.
                if (const auto v = ReadFigure(ToCp1252(box->text()));
                    v && !store::Trim(ToCp1252(box->text())).empty())
                    common::ui::ShowPaddedNumber(box, QString::fromStdString(RateBoxText(*v)));
            });
    }
    // The tax code trimmed and right-aligned as the box is left.
    connect(TaxText[5], &EntryBox::Left, this, [this] { ShowRateText(TaxText[5], TaxText[5]->text()); });
    connect(DefaultButton1, &QPushButton::clicked, this, [this] { DefaultSet_Click(false); });
    connect(Defaultbutton2, &QPushButton::clicked, this, [this] { DefaultSet_Click(true); });
    connect(PrintSummary, &QPushButton::clicked, this, &SetupOptions_Mainfrm::PrintSummary_Click);
    connect(OK12, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK12_Click);
    return Page("Rates", 15, content, OK12, 32);
}

// The order here is used twice: for moving between boxes with Enter, and by OK12_Click to turn a
// number from OkRates into a box. Positions 0 to 5 are tax, 6 to 8 SSP, 9 and 10 SMP, 11 to 14 the
// student loan group and 15 to 17 the NIC limits. A Focus of 9 is SMPField[0]. Changing the order
// would send the focus to the wrong box.
std::vector<EntryBox*> SetupOptions_Mainfrm::RatesBoxes() const {
    std::vector<EntryBox*> boxes(TaxText.begin(), TaxText.end());
    boxes.insert(boxes.end(), SSPField.begin(), SSPField.end());
    boxes.insert(boxes.end(), SMPField.begin(), SMPField.end());
    boxes.insert(boxes.end(), SLDBox.begin(), SLDBox.end());
    boxes.insert(boxes.end(), Bands.begin(), Bands.end());
    return boxes;
}

void SetupOptions_Mainfrm::ShowRateText(EntryBox* box, const QString& text) {
    // Figures padded as an entry box pads an amount, the tax code to the box's width.
    if (box != TaxText[5])
        common::ui::ShowPaddedNumber(box, text);
    else if (text.trimmed().isEmpty())
        box->clear();
    else
        common::ui::ShowPadded(box, text);
}

// This puts a complete set of figures on the card, whether stored or default, and touches nothing
// but the display. ReadRatesForm is its mirror image: both must use the same place for each side,
// letter and band. Side 1, letter 4, band 1 is row 3, column 15 in both.
void SetupOptions_Mainfrm::FillRates(const RatesForm& f) {
    common::ui::ResetEntryOverwriteFlags();
    for (size_t i = 0; i < 6; ++i)
        ShowRateText(TaxText[i], FromCp1252(f.TaxText[i]));
    for (size_t i = 0; i < 3; ++i)
        ShowRateText(Bands[i], FromCp1252(f.Bands[i]));
    for (size_t i = 0; i < 3; ++i)
        ShowRateText(SSPField[i], FromCp1252(f.SSPField[i]));
    for (size_t i = 0; i < 2; ++i)
        ShowRateText(SMPField[i], FromCp1252(f.SMPField[i]));
    for (size_t i = 0; i < 4; ++i)
        ShowRateText(SLDBox[i], FromCp1252(f.SLDBox[i]));
    for (int side = 0; side < 2; ++side)
        for (int n = 0; n < 10; ++n)
            for (int band = 0; band < 4; ++band)
                NiGrid->setItem(4 - band, 1 + n + side * 10,
                                new QTableWidgetItem(FromCp1252(f.Grid[static_cast<size_t>(
                                    side)][static_cast<size_t>(n)][static_cast<size_t>(band)])));
    // The tick is worked out from the figures themselves, not from the button pressed, so stored
    // rates that match a default set are ticked on entry too. A result of 1 or 2 marks the
    // matching button; another value clears both.
    const int ticked = TickedDefaultSet(f);
    common::ui::SetButtonTick(DefaultButton1, ticked == 1 ? -1 : 0);
    common::ui::SetButtonTick(Defaultbutton2, ticked == 2 ? -1 : 0);
    common::ui::ResetEntryOverwriteFlags();
}

// The texts are taken just as they stand, with no checking, which is left to OkRates. A grid cell
// that has no item is read as an empty string, so a null pointer is not followed.
RatesForm SetupOptions_Mainfrm::ReadRatesForm() const {
    RatesForm f;
    for (size_t i = 0; i < 6; ++i)
        f.TaxText[i] = ToCp1252(TaxText[i]->text());
    for (size_t i = 0; i < 3; ++i)
        f.Bands[i] = ToCp1252(Bands[i]->text());
    for (size_t i = 0; i < 3; ++i)
        f.SSPField[i] = ToCp1252(SSPField[i]->text());
    for (size_t i = 0; i < 2; ++i)
        f.SMPField[i] = ToCp1252(SMPField[i]->text());
    for (size_t i = 0; i < 4; ++i)
        f.SLDBox[i] = ToCp1252(SLDBox[i]->text());
    for (int side = 0; side < 2; ++side)
        for (int n = 0; n < 10; ++n)
            for (int band = 0; band < 4; ++band) {
                const auto* item = NiGrid->item(4 - band, 1 + n + side * 10);
                f.Grid[static_cast<size_t>(side)][static_cast<size_t>(n)][static_cast<size_t>(band)] =
                    item ? ToCp1252(item->text()) : std::string();
            }
    return f;
}

// Declining the question returns false before the session or the boxes are changed. After that the
// parameters are read from the data folder first and shown second, since FillRates takes its
// figures from the session's copy.
bool SetupOptions_Mainfrm::EnterRates() {
    if (!ConfirmRatesCard(context_.Prompter)) return false;
    // Figures typed on an earlier visit and not saved are gone.
    context_.Session.Tax = store::ReadTaxParameters(context_.Session.Data.Folder());
    FillRates(RatesFormFrom(context_.Session.Tax));
    if (auto* cancel = findChild<QPushButton*>("Cancel12")) cancel->setFocus();
    return true;
}

// The default set is only shown on the card. The session's parameters stay as they are until the
// user presses OK, so a set chosen by mistake can be replaced or abandoned.
void SetupOptions_Mainfrm::DefaultSet_Click(bool fromMay) {
    FillRates(RatesFormFrom(store::DefaultTaxParameters(fromMay)));
}

void SetupOptions_Mainfrm::OK12_Click() {
    const auto r = OkRates(ReadRatesForm(), context_.Session, context_.Prompter);
    if (r.Outcome == CardOutcome::Saved) {
        Cancel0_Click();
    } else if (r.Outcome == CardOutcome::Stopped) {
        // Stopped is handled apart from a plain refusal: the screen goes back to tab 0 instead of
        // keeping the user on the card with a box to correct.
        SelectTab(0);
    } else if (r.Focus >= GridCell0) {
        // Grid cells are numbered by side, letter and band as side * 40 + n * 4 + band. Cell 57 is
        // side 1, then 17 gives letter 4 and band 1, so the cursor goes to row 4 - 1 = 3 and
        // column 1 + 4 + 10 = 15. The grid is tested before the boxes because its numbers start at
        // GridCell0, above those of the boxes.
        const int cell = r.Focus - GridCell0;
        NiGrid->setCurrentCell(4 - cell % 4, 1 + (cell % 40) / 4 + (cell / 40) * 10);
        NiGrid->setFocus();
    } else if (r.Focus >= 0) {
        const auto fields = RatesBoxes();
        if (r.Focus < static_cast<int>(fields.size())) fields[static_cast<size_t>(r.Focus)]->setFocus();
    }
}

// The printout is made from the session's parameters and not from the boxes, so figures just
// typed, or a default set just shown, are not in it until they have been through OK.
void SetupOptions_Mainfrm::PrintSummary_Click() {
    if (!context_.ChooseCanvas) return;
    // The hourglass goes however the printout ends, before any message about it.
    struct Hourglass {
        Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~Hourglass() { QApplication::restoreOverrideCursor(); }
        // Override cursors form a stack in Qt, and each setting needs exactly one restore. A copy
        // of this object would restore twice, so copying is ruled out.
        Hourglass(const Hourglass&) = delete;
        Hourglass& operator=(const Hourglass&) = delete;
    };
    std::string failure;
    try {
        auto canvas = context_.ChooseCanvas(this);
        if (!canvas) return;
        common::PrintJob job(*canvas, context_.Prompter);
        // The hourglass starts after the canvas has been chosen, so the choice is made under a
        // normal cursor. Its destructor runs as the try block is left, by an exception too, and
        // the message below comes after that.
        const Hourglass hourglass;
        PrintRatesSummary(job, context_.Session.Tax, Today());
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) context_.Prompter.Tell("Error", failure, platform::Icon::Error);
}

// ---- 13 - Screen appearance (tab 16) ----

QWidget* SetupOptions_Mainfrm::BuildAppearance() {
    auto* content = new QWidget;
    auto* l = new QGridLayout(content);
    auto* about = new QGroupBox("Screen Design", content);
    auto* al = new QVBoxLayout(about);
    al->addWidget(
        Text("The speed at which a windows opens can be adjusted and the background of the main screen can "
             "be changed if the operator prefere a simple colour or a personal photograph.",
             about));
    al->addWidget(
        Text("Operators can experiment with different design of buttons and vary the overall Windows colour "
             "scheme from the original light grey windows to the more modern Windows XP colour scheme.",
             about));
    l->addWidget(about, 0, 0, 1, 2);
    auto* design = new QGroupBox("Button Design", content);
    auto* dl = new QGridLayout(design);
    const char* samples[] = {
        "XP Default",    "XP blue theme",      "XP olive theme",     "XP silver theme",     "XP royal theme",
        "XP grey theme", "Office  blue theme", "Office Olive theme", "Office silver theme", "Win 98 design"};
    // The ten designs fill two blocks of five rows, each with a radio button and its sample beside
    // it. Design 7 has row 7 % 5 = 2 and block 1, so it takes columns 2 and 3. Clicking a sample
    // clicks its radio button, so either one makes the choice.
    for (int n = 0; n < 10; ++n) {
        ChooseButtonOption[static_cast<size_t>(n)] = new QRadioButton(design);
        ChooseButtonOption[static_cast<size_t>(n)]->setObjectName(QString("ChooseButtonOption%1").arg(n));
        auto* sample = Button(QString("ButtonDesign%1").arg(n), samples[n], design);
        ButtonDesign[static_cast<size_t>(n)] = sample;
        dl->addWidget(ChooseButtonOption[static_cast<size_t>(n)], n % 5, (n / 5) * 2);
        dl->addWidget(sample, n % 5, (n / 5) * 2 + 1);
        connect(sample, &QPushButton::clicked, ChooseButtonOption[static_cast<size_t>(n)],
                &QRadioButton::click);
    }
    l->addWidget(design, 1, 0);
    auto* speed = new QGroupBox("Opening speed", content);
    auto* sl = new QHBoxLayout(speed);
    gauge = new QLabel(speed);
    gauge->setObjectName("gauge");
    gauge->setMinimumWidth(40);
    SpinDown = Button("SpinDown", "-", speed);
    SpinUp = Button("SpinUp", "+", speed);
    TestBtn = Button("TestBtn", "Test Speed", speed);
    // The meter's scale marks.
    std::array<QLabel*, 3> marks{};
    for (auto& mark : marks)
        mark = new QLabel("---", speed);
    for (QWidget* w :
         std::initializer_list<QWidget*>{marks[0], SpinDown, marks[1], gauge, SpinUp, marks[2], TestBtn})
        sl->addWidget(w);
    l->addWidget(speed, 2, 0);
    auto* scheme = new QGroupBox("Colour Scheme of Windows", content);
    auto* cl = new QVBoxLayout(scheme);
    ColourScheme[0] = new QRadioButton("Windows XP colour system", scheme);
    ColourScheme[1] = new QRadioButton("Light grey Windows 98 system", scheme);
    for (size_t i = 0; i < 2; ++i) {
        ColourScheme[i]->setObjectName(QString("ColourScheme%1").arg(i));
        cl->addWidget(ColourScheme[i]);
    }
    l->addWidget(scheme, 3, 0);
    auto* background = new QGroupBox("Main Screen background", content);
    auto* bl = new QGridLayout(background);
    const char* clouds[] = {"White screen background", "\"Original\" cloud  background",
                            "Grey cloud background", "Simple coloured background",
                            "Your picture as background"};
    for (int n = 0; n < 5; ++n) {
        cloud[static_cast<size_t>(n)] = new QRadioButton(clouds[n], background);
        cloud[static_cast<size_t>(n)]->setObjectName(QString("cloud%1").arg(n));
        bl->addWidget(cloud[static_cast<size_t>(n)], n, 0);
        connect(cloud[static_cast<size_t>(n)], &QRadioButton::clicked, this,
                [this, n] { BackgroundChosen(n); });
    }
    SetColourButton = Button("SetColourButton", "Set Colour", background);
    bl->addWidget(SetColourButton, 3, 1);
    PictureFileLabel = new QLabel("Choose the picture file:-", background);
    PictureFileLabel->setObjectName("PictureFileLabel");
    bl->addWidget(PictureFileLabel, 5, 0);
    PictureFileBox = new QLineEdit(background);
    PictureFileBox->setObjectName("PictureFileBox");
    BrowseButton = Button("BrowseButton", "Browse", background);
    bl->addWidget(PictureFileBox, 6, 0);
    bl->addWidget(BrowseButton, 6, 1);
    l->addWidget(background, 1, 1, 3, 1);
    Default = Button("Default", "Default Settings", content);
    l->addWidget(Default, 4, 0);
    OK13 = Button("OK13", "OK", content);
    // The gauge label is the only holder of the speed while the card is open. The spin buttons
    // read it, step it through SpinSpeed and write it back; the speed test and OK read it too. It
    // must therefore contain nothing but the number.
    connect(SpinUp, &QPushButton::clicked, this,
            [this] { gauge->setNum(SpinSpeed(gauge->text().toInt(), true)); });
    connect(SpinDown, &QPushButton::clicked, this,
            [this] { gauge->setNum(SpinSpeed(gauge->text().toInt(), false)); });
    connect(TestBtn, &QPushButton::clicked, this, [this] {
        auto* test = new SetupOptions_TestFrm(this);
        test->resize(common::ui::TwipsToPixelsX(7000, test), common::ui::TwipsToPixelsY(4300, test));
        common::TwipPosition centred;
        if (context_.Screen) {
            common::ui::ApplyColourScheme(test, *context_.Screen);
            centred = common::ui::CentreFormPosition(test, *context_.Screen);
        }
        // Disabling the form takes its child, the test window, with it, so the test window is
        // enabled again afterwards. The order of these two calls matters, as it does for the
        // budget dialog.
        setEnabled(false);
        test->setEnabled(true);
        // The animation at the speed on trial; the stored speed is not touched.
        common::ui::ZoomFormFromControl(test, centred.Left, centred.Top, this, TestBtn,
                                        gauge->text().toInt());
    });
    connect(SetColourButton, &QPushButton::clicked, this, [this] {
        // The colour is packed with red in the lowest byte, then green, then blue. Red 10, green
        // 20 and blue 30 make 10 + 5120 + 1966080 = 1971210, and the masks and shifts take it
        // apart again. A negative ChosenColour means none has been picked on this visit, and the
        // dialog then starts from white.
        const QColor start = ChosenColour >= 0 ? QColor(ChosenColour & 0xFF, (ChosenColour >> 8) & 0xFF,
                                                        (ChosenColour >> 16) & 0xFF)
                                               : QColor(Qt::white);
        const QColor colour = QColorDialog::getColor(start, this, "Colour");
        // Held on the card: the main screen changes only when OK saves it.
        if (colour.isValid()) ChosenColour = colour.red() + colour.green() * 256L + colour.blue() * 65536L;
        // The coloured background is selected even if the colour dialog was cancelled, in which
        // case ChosenColour keeps its earlier value.
        cloud[3]->setChecked(true);
    });
    connect(BrowseButton, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, "Choose the picture file", PictureFileBox->text().trimmed(),
                                         "Pictures (*.jpg *.bmp *.gif *.png)");
        if (!file.isEmpty()) PictureFileBox->setText(file);
    });
    connect(Default, &QPushButton::clicked, this, [this] {
        AppearanceForm f;
        DefaultAppearance(f);
        ChooseButtonOption[static_cast<size_t>(f.ButtonDesign)]->setChecked(true);
        gauge->setNum(f.Speed);
        ColourScheme[0]->setChecked(true);
        cloud[1]->setChecked(true);
        // setChecked does not send the clicked signal, so the colour and picture controls have to
        // be brought into line by hand. OK13_Click then follows at once: this button saves the
        // defaults without waiting for the user to press OK.
        BackgroundChosen(1);
        OK13_Click();
    });
    connect(OK13, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK13_Click);
    return Page("Appearance", 16, content, OK13, 33);
}

// The extra controls are matched to the background chosen: the colour button for option 3, the
// picture controls for option 4. It must be called after each change made in code, because only a
// user's click on a radio button reaches it by itself.
void SetupOptions_Mainfrm::BackgroundChosen(int option) {
    SetColourButton->setEnabled(option == 3);
    PictureFileLabel->setEnabled(option == 4);
    PictureFileBox->setEnabled(option == 4);
    BrowseButton->setEnabled(option == 4);
    // The box is white while it takes a path, in the form's colour while it does not.
    const common::Rgb back = context_.Screen ? context_.Screen->FormBackColour : common::Rgb{192, 192, 192};
    QPalette pal = PictureFileBox->palette();
    const QColor colour = option == 4 ? QColor(Qt::white) : QColor(back.R, back.G, back.B);
    // The colour is set for all three groups because the box is drawn from the Disabled group
    // while it takes no path. Setting the active one alone would leave the change invisible in
    // that state.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Base, colour);
    PictureFileBox->setPalette(pal);
    if (option == 4) {
        // A path already in the box is kept; the stored one is fetched only when the box is empty.
        // For the other options the box is cleared, so OK13_Click then passes an empty picture
        // path.
        if (PictureFileBox->text().isEmpty())
            PictureFileBox->setText(
                FromCp1252(AppearanceFromSettings(context_.Session.Practice).PictureFile));
        PictureFileBox->setFocus();
    } else {
        PictureFileBox->clear();
    }
}

// The stored settings are used directly as array indexes, so Background must lie in 0 to 4,
// ColourScheme in 0 to 1 and ButtonDesign in 0 to 9. The picture box is emptied before
// BackgroundChosen, which then fills it from the settings when a picture is in use. ChosenColour
// goes back to -1, so a colour picked on an earlier visit and not saved is forgotten.
void SetupOptions_Mainfrm::EnterAppearance() {
    const auto f = AppearanceFromSettings(context_.Session.Practice);
    ChosenColour = -1;
    gauge->setNum(f.Speed);
    PictureFileBox->clear();
    cloud[static_cast<size_t>(f.Background)]->setChecked(true);
    BackgroundChosen(f.Background);
    ColourScheme[static_cast<size_t>(f.ColourScheme)]->setChecked(true);
    // Each sample button is drawn in its own design, whatever design the rest of the program uses,
    // so that the ten can be compared side by side.
    for (int n = 0; n < 10; ++n)
        common::ui::ApplyButtonDesign(ButtonDesign[static_cast<size_t>(n)], n);
    ChooseButtonOption[static_cast<size_t>(f.ButtonDesign)]->setChecked(true);
}

// The form is gathered from the state of the controls; a group with nothing ticked leaves the
// default value of AppearanceForm in place. A colour of -1 goes through as it is when none was
// picked. Unless the result is Saved, the card stays open and neither callback is called.
void SetupOptions_Mainfrm::OK13_Click() {
    AppearanceForm f;
    f.ColourScheme = ColourScheme[1]->isChecked() ? 1 : 0;
    for (int n = 9; n >= 0; --n)
        if (ChooseButtonOption[static_cast<size_t>(n)]->isChecked()) f.ButtonDesign = n;
    f.Speed = gauge->text().toInt();
    for (int n = 0; n < 5; ++n)
        if (cloud[static_cast<size_t>(n)]->isChecked()) f.Background = n;
    f.PictureFile = ToCp1252(PictureFileBox->text());
    f.Colour = ChosenColour;
    const auto r = OkAppearance(f, context_.Session, context_.Prompter, [](const std::string& path) {
        // The picture test decodes the whole file and does not just look at its name or header, so
        // a damaged picture or an unsupported type counts as unreadable. It is handed over as a
        // function, which keeps Qt's image reading on this side of the call.
        return !QImageReader(QString::fromStdString(path)).read().isNull();
    });
    if (r.Result.Outcome != CardOutcome::Saved) return;
    if (context_.BackgroundChanged) context_.BackgroundChanged();
    Cancel0_Click();
    // The look callback runs only if OkAppearance says the look has changed, while the background
    // callback above runs after every successful save. Both may be unset, hence the tests.
    if (r.LookChanged && context_.LookChanged) context_.LookChanged();
}

// ---- 14 - Upgrade (tab 17) ----

QWidget* SetupOptions_Mainfrm::BuildUpgrade() {
    auto* content = new QWidget;
    auto* l = new QVBoxLayout(content);
    auto* about = new QGroupBox("Payroll Program Upgrades", content);
    auto* al = new QVBoxLayout(about);
    for (const char* t :
         {"This option will load a program upgrade disc from CALDMOOR GP SOFTWARE.  Upgrade discs will be "
          "issued at "
          "the beginning of every tax year, in May of each year to introduce any budget changes, and at "
          "other times "
          "to correct or improve the software.",
          "Major upgrades will be issued on CDROMs, but minor adjustments may be supplied on a floppy disc.",
          "Insert the disc in the relevant drive, select the type of drive following the instructions below "
          "and click "
          "on the OK button to automatically upgrade the software."})
        al->addWidget(Text(t, about));
    l->addWidget(about);
    auto* drive = new QGroupBox("Disc Drive for Upgrade Disc.", content);
    auto* dl = new QVBoxLayout(drive);
    for (const char* t :
         {"The Combo-box box below will show the disc drives that are available on this machine. ",
          "If the upgrade is supplied on a FLOPPY drive, click on the small arrow and choose the floppy "
          "drive "
          "(A:) from the list..",
          "If the upgrade is supplied on a CDROM, click on the small arrow and choose the CDROM disc "
          "from the list.",
          "Click on the OK button when the correct drive has been choosen."})
        dl->addWidget(Text(t, drive));
    Upgradedrive = new QComboBox(drive);
    Upgradedrive->setObjectName("Upgradedrive");
    // The list can be typed into as well as chosen from, so a folder it does not offer can still
    // be entered. OK14_Click reads the current text and not the selected row for that reason.
    Upgradedrive->setEditable(true);
    dl->addWidget(Upgradedrive);
    l->addWidget(drive);
    l->addStretch();
    OK14 = Button("OK14", "OK", content);
    connect(OK14, &QPushButton::clicked, this, &SetupOptions_Mainfrm::OK14_Click);
    return Page("Upgrade", 17, content, OK14, 34);
}

// The drive list shows the discs there are as the card is entered, so a disc put in since shows too.
void SetupOptions_Mainfrm::EnterUpgrade() {
    Upgradedrive->clear();
    // A supplied UpgradeDrives function takes the place of DiscFolders, so the list can come from
    // elsewhere. The old list is cleared first, or each visit would add the same drives again.
    Upgradedrive->addItems(context_.UpgradeDrives ? context_.UpgradeDrives() : DiscFolders());
}

void SetupOptions_Mainfrm::OK14_Click() {
    const auto outcome = UpgradeProgram(Upgradedrive->currentText().trimmed().toStdString(),
                                        context_.Session.Data.Folder(), context_.Launcher, context_.Prompter);
    // The program is ended only when UpgradeProgram asks for it. After another outcome the card
    // stays as it is, and the drive can be changed and OK pressed again.
    if (outcome == ProgramStart::EndProgram && context_.EndProgram) context_.EndProgram();
}

// ---- 15 - Previous years (tab 18) ----

QWidget* SetupOptions_Mainfrm::BuildPreviousYears() {
    auto* content = new QWidget;
    auto* l = new QVBoxLayout(content);
    auto* about = new QGroupBox("Previous years' payrolls", content);
    auto* al = new QVBoxLayout(about);
    al->addWidget(
        Text("You can examine previous years' payroll data from this screen.  The previous years' payrolls "
             "are held on a separate part of the hard disc to ensure that you do not disturb the current "
             "year's payroll data.  If the payroll that you wish to enter does not exist on the hard disc "
             "then see the HELP screen for instructions on how to reload it.",
             about));
    al->addWidget(
        Text("If you need information from a payroll system before 1999-2000 contact the Caldmoor GP "
             "Software helpline for advice.",
             about));
    l->addWidget(about);
    auto* choose = new QGroupBox("Choose the year", content);
    auto* cl = new QVBoxLayout(choose);
    // The captions come from PreviousYears(), whose first eight entries are used. The position of
    // a button is the option number that SSCommand3_Click passes on, so the two must stay in the
    // same order.
    for (int i = 0; i < 8; ++i) {
        Payrolloption[static_cast<size_t>(i)] =
            new QRadioButton(PreviousYears()[static_cast<size_t>(i)].Caption, choose);
        Payrolloption[static_cast<size_t>(i)]->setObjectName(QString("Payrolloption%1").arg(i));
        cl->addWidget(Payrolloption[static_cast<size_t>(i)]);
    }
    l->addWidget(choose);
    SSCommand3 = Button("SSCommand3", "OK", content);
    connect(SSCommand3, &QPushButton::clicked, this, &SetupOptions_Mainfrm::SSCommand3_Click);
    return Page("PreviousYears", 18, content, SSCommand3, 13010);
}

void SetupOptions_Mainfrm::SSCommand3_Click() {
    // When no year is ticked, -1 is passed on and EnterPreviousYear is left to deal with it. The
    // buttons share one parent, so Qt lets at most one of them be ticked and the loop cannot meet
    // a second.
    int option = -1;
    for (int i = 0; i < 8; ++i)
        if (Payrolloption[static_cast<size_t>(i)]->isChecked()) option = i;
    const auto outcome =
        EnterPreviousYear(option, context_.Session.Data.Folder(), context_.Launcher, context_.Prompter);
    if (outcome == ProgramStart::EndProgram) {
        if (context_.EndProgram) context_.EndProgram();
    } else if (outcome == ProgramStart::OpenInstaller) {
        // The installer screen takes the year counted from 1, while the option counts from 0: the
        // third button is option 2 and opens year 3. This branch belongs to the OpenInstaller
        // outcome, when the program itself goes on running.
        auto* screen = new SetupOptions_OldPayrollsfrm(option + 1, context_.Session.Data.Folder(),
                                                       context_.Launcher, context_.Prompter, this);
        if (context_.Screen) common::ui::ApplyColourScheme(screen, *context_.Screen);
        // The size is settled before the screen is centred, since the centred position depends on
        // it. The form is then disabled and the child window enabled again, in that order, because
        // disabling the form reaches the child too.
        screen->adjustSize();
        if (context_.Screen) common::ui::CentreWindow(*screen, *context_.Screen);
        setEnabled(false);
        screen->setEnabled(true);
        screen->show();
        screen->activateWindow();
    }
}

} // namespace setup::ui
