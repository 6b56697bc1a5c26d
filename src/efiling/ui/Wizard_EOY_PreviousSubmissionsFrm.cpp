/*
 * Fetches the user's earlier submissions from the Gateway before any window exists, then shows
 * them in a table whose row 0 is the heading. The static openers run the status check and build
 * the screen only when it yields a list. After that, the entries and the highlighted row number
 * are the shared state: clicks and keys set the row, and the delete and mark actions look the
 * entry up through it. A successful delete fetches the list again and rebuilds the table, which
 * clears the highlight.
 */
#include "efiling/ui/Wizard_EOY_PreviousSubmissionsFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ui/Opener.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

namespace efiling::ui {

namespace {
// Background of the highlighted row. It is display only: which row is chosen is held in
// SelectedPreviousSubmission and is not read back from the cell colours.
const QColor ChosenRow(255, 191, 11);

// The log-in is taken from the session at each call, so the first check and the refresh after a
// delete both use what the practice holds at that moment.
GatewayCredentials CredentialsOf(const store::Session& session) {
    return {session.Practice.GatewayUserID, session.Practice.GatewayPassword};
}
} // namespace

// The check comes first and the window second, so a failed check leaves no half-built screen
// behind. An empty list is not a failure: it still opens the screen, with a heading and blank
// rows.
Wizard_EOY_PreviousSubmissionsFrm* Wizard_EOY_PreviousSubmissionsFrm::Open(TransmissionScreenContext context,
                                                                           QWidget* returnForm) {
    // Optional, so that "the check failed" (no value) stays distinct from "no submissions found"
    // (an empty vector).
    std::optional<std::vector<PreviousSubmission>> entries;
    {
        // The inner block ends the hourglass and releases the transfer before the screen is
        // created and shown.
        common::ui::Hourglass wait;
        auto transfer = MakeTransfer(context);
        entries = CheckStatusOfPreviousSubmissions(EventLoopLink(*transfer, context.Session.Data),
                                                   context.Gateway, CredentialsOf(context.Session),
                                                   context.Session.UseHMRCTestSite != 0, context.Prompter);
    }
    if (!entries) return nullptr;
    // The context is moved only here, because the check above still reads its session, Gateway and
    // prompter. From this point the screen's own context_ must be used, as the opening call below
    // does.
    auto* screen = common::ui::NewScreen<Wizard_EOY_PreviousSubmissionsFrm>(returnForm, std::move(context),
                                                                            std::move(*entries));
    // Its opener waits behind it.
    common::ui::OpenScreen(*screen, returnForm, {.Screen = &screen->context_.Screen});
    return screen;
}

Wizard_EOY_PreviousSubmissionsFrm*
Wizard_EOY_PreviousSubmissionsFrm::AskAndOpen(TransmissionScreenContext context, QWidget* returnForm) {
    // The question is put before anything is sent, so any answer other than Ok returns without
    // contacting the Gateway.
    const GatewayMessage q = StatusCheckQuestion();
    if (context.Prompter.Ask(q.Title, q.Text, q.IconShown, q.ButtonsShown, platform::Answer::Ok) !=
        platform::Answer::Ok)
        return nullptr;
    // The list ends no submission: its screens give back the one that opened them.
    context.BackToMenu = nullptr;
    return Open(std::move(context), returnForm);
}

Wizard_EOY_PreviousSubmissionsFrm::Wizard_EOY_PreviousSubmissionsFrm(TransmissionScreenContext context,
                                                                     std::vector<PreviousSubmission> entries,
                                                                     QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)),
      entries_(std::move(entries)) {
    // Messages raised from this screen get this window as their owner, in place of the one the
    // context arrived with.
    context_.Prompter.SetOwner(this);
    setObjectName("Wizard_EOY_PreviousSubmissionsFrm");
    // The window deletes itself once closed, so a pointer returned by Open or AskAndOpen must not
    // be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Results of Previous Submissions");

    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Previous Submissions", this);
    auto* frameLayout = new QVBoxLayout(frame);
    for (const char* note :
         {"The table shows the results of any submissions you have made to the Gateway and Revenue "
          "computers.",
          "If there is at least one \"Successful Submission\" in the outcome column then you can be "
          "confident that "
          "your P14s and P35 have been accepted by the Revenue.  Remember to keep paper copies.",
          "If there is no \"Successful Submission\" in the outcome column then you must try again or submit "
          "on "
          "paper."}) {
        auto* label = new QLabel(note, frame);
        label->setWordWrap(true);
        frameLayout->addWidget(label);
    }
    grid = new QTableWidget(frame);
    grid->setObjectName("grid");
    grid->setColumnCount(3);
    // The headings are ordinary cells in row 0, so Qt's own headers are hidden. Entry i of the
    // list therefore sits in grid row i + 1.
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's selection is switched off because highlighting is done by ClickRow, which colours the
    // cells itself.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setColumnWidth(0, common::ui::TwipsToPixelsX(2400, this));
    grid->setColumnWidth(1, common::ui::TwipsToPixelsX(1200, this));
    grid->setColumnWidth(2, common::ui::TwipsToPixelsX(3900, this));
    // 7500 twips is the sum of the three columns (2400 + 1200 + 3900). The scroll bar and both
    // frame edges are added so that the columns fit without scrolling sideways; change this figure
    // together with the column widths.
    grid->setMinimumWidth(common::ui::TwipsToPixelsX(7500, this) +
                          grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth() + 2);
    // Room for the 690-twip heading and four rows of 700, that is 3490 twips; further rows are
    // reached by scrolling.
    grid->setMinimumHeight(common::ui::TwipsToPixelsY(690 + 4 * 700, this));
    frameLayout->addWidget(grid, 1);
    layout->addWidget(frame, 1);

    auto* actions = new QHBoxLayout;
    SSCommand1 = new QPushButton("&Delete a Record", this);
    SSCommand2 = new QPushButton("&Mark a submission as the basis of an amendment", this);
    SSCommand1->setObjectName("SSCommand1");
    SSCommand2->setObjectName("SSCommand2");
    actions->addWidget(SSCommand1);
    actions->addWidget(SSCommand2);
    layout->addLayout(actions);
    auto* buttons = new QHBoxLayout;
    Help = new QPushButton("&Help", this);
    Cancel = new QPushButton("&Cancel", this);
    Help->setObjectName("Help");
    Cancel->setObjectName("Cancel");
    buttons->addWidget(Help);
    buttons->addStretch();
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);

    connect(grid, &QTableWidget::cellClicked, this, [this](int row, int) { ClickRow(row); });
    // The keyboard's way to the rows: Space or Enter on the current row highlights it.
    connect(grid, &QTableWidget::cellActivated, this, [this](int row, int) { ClickRow(row); });
    // Lets eventFilter see the grid's key presses before the grid handles them, which is how Space
    // reaches ClickRow.
    grid->installEventFilter(this);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { DeleteRecord(); });
    connect(SSCommand2, &QPushButton::clicked, this, [this] { MarkAsBasis(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Close(); });
    const auto help = [this] {
        if (context_.Help) context_.Help("Wizard_EOY_PreviousSubmissionsFrm", this);
    };
    connect(Help, &QPushButton::clicked, this, help);
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel, help);
    // The rows are filled before the colour scheme and the fitting, so both work on the complete
    // window. Focus goes to the grid last, so the row keys work at once.
    BuildGrid();
    common::ui::ApplyColourScheme(this, context_.Screen);
    common::ui::FitFormToLayout(this);
    grid->setFocus();
}

// Rebuilds the whole table from entries_, and so must run after each change to that list. Painting
// is held off until the end, so the half-filled grid is not drawn.
void Wizard_EOY_PreviousSubmissionsFrm::BuildGrid() {
    grid->setUpdatesEnabled(false);
    grid->clearContents();
    const int count = static_cast<int>(entries_.size());
    // At least six rows, heading included, so that a short list still fills the frame. Two entries
    // give 6 rows, of which 3 to 5 stay blank; five also give 6; six give 7.
    grid->setRowCount(count < 6 ? 6 : count + 1);
    const char* headings[] = {"Date of\nSubmission", "Time of\nSubmission", "Outcome"};
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(headings[c]);
        common::ui::SetCellColour(item, QColor(255, 255, 192));
        grid->setItem(0, c, item);
    }
    grid->setRowHeight(0, common::ui::TwipsToPixelsY(690, this));
    for (int j = 0; j < count; ++j) {
        const PreviousSubmission& e = entries_[static_cast<size_t>(j)];
        const QString texts[] = {QString::fromStdString(EntryDate(e)), QString::fromStdString(EntryTime(e)),
                                 QString::fromStdString(OutcomeText(e.Status, e.Class))};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            common::ui::SetCellColour(item, Qt::white);
            grid->setItem(j + 1, c, item);
        }
    }
    // Rows are 700 twips; one whose outcome wraps further in the screen's font grows to show it whole.
    const int rowHeight = common::ui::TwipsToPixelsY(700, this);
    // An entry's row is first fitted to its text and then raised to the 700-twip minimum if that
    // came out smaller. Blank rows just get the minimum.
    for (int r = 1; r < grid->rowCount(); ++r) {
        grid->setRowHeight(r, rowHeight);
        if (r <= count) {
            grid->resizeRowToContents(r);
            grid->setRowHeight(r, std::max(grid->rowHeight(r), rowHeight));
        }
    }
    // The keys start on the first entry, so the heading is never the current cell.
    grid->setCurrentCell(1, 0);
    // Row numbers from the previous list mean nothing in the new one, so no row starts
    // highlighted.
    SelectedPreviousSubmission = 0;
    grid->setUpdatesEnabled(true);
}

// Clicking a row highlights it, and clicking the highlighted row again clears it. The heading and
// the blank rows are ignored; BuildGrid gives the blank rows no cell items, so colouring them
// would use null pointers. With two entries only rows 1 and 2 respond.
void Wizard_EOY_PreviousSubmissionsFrm::ClickRow(int row) {
    if (row < 1 || row > static_cast<int>(entries_.size())) return;
    const bool wasHighlighted = SelectedPreviousSubmission == row;
    // Every entry row goes back to white first, so at most one is highlighted, whichever was
    // chosen before.
    for (int r = 1; r <= static_cast<int>(entries_.size()); ++r)
        for (int c = 0; c < 3; ++c)
            common::ui::SetCellColour(grid->item(r, c), Qt::white);
    SelectedPreviousSubmission = wasHighlighted ? 0 : row;
    if (!wasHighlighted)
        for (int c = 0; c < 3; ++c)
            common::ui::SetCellColour(grid->item(row, c), ChosenRow);
}

// Turns the highlighted row into its entry, or null when none is highlighted. Row 1 is entry 0.
// The pointer leads into entries_ and must not be kept once that list is replaced.
const PreviousSubmission* Wizard_EOY_PreviousSubmissionsFrm::Selected() const {
    if (SelectedPreviousSubmission < 1 || SelectedPreviousSubmission > static_cast<int>(entries_.size()))
        return nullptr;
    return &entries_[static_cast<size_t>(SelectedPreviousSubmission - 1)];
}

void Wizard_EOY_PreviousSubmissionsFrm::DeleteRecord() {
    // May be null when nothing is highlighted; it is passed on as it is. It is not used after the
    // delete call, since entries_ is replaced further down.
    const PreviousSubmission* entry = Selected();
    DeleteOutcome outcome;
    {
        // Each delete starts with a new transfer, kept in the member so that the refresh below can
        // use the same one.
        transfer_ = MakeTransfer(context_);
        outcome = DeletePreviousSubmission(EventLoopLink(*transfer_, context_.Session.Data), context_.Gateway,
                                           entry, context_.Session.UseHMRCTestSite != 0, context_.Prompter);
    }
    // A failure closes the screen. Any other outcome except Deleted leaves the list and the
    // highlight as they were.
    if (outcome == DeleteOutcome::Failed) {
        Close();
        return;
    }
    if (outcome != DeleteOutcome::Deleted) return;
    SelectedPreviousSubmission = 0;
    std::optional<std::vector<PreviousSubmission>> refreshed;
    {
        common::ui::Hourglass wait;
        refreshed = CheckStatusOfPreviousSubmissions(
            EventLoopLink(*transfer_, context_.Session.Data), context_.Gateway,
            CredentialsOf(context_.Session), context_.Session.UseHMRCTestSite != 0, context_.Prompter);
    }
    // The list on screen still contains the deleted record and could not be fetched again, so the
    // screen closes instead of offering it for a second action.
    if (!refreshed) {
        context_.Prompter.Tell(
            "error",
            "The entry has been deleted but a problem has arisen when trying to refresh the "
            "table.  Try again later",
            platform::Icon::Error);
        Close();
        return;
    }
    entries_ = std::move(*refreshed);
    BuildGrid();
}

// The screen closes only when a submission was really marked. On any other outcome, or an
// exception, whose text is shown, it stays open with the highlight kept so that the user can
// choose again.
void Wizard_EOY_PreviousSubmissionsFrm::MarkAsBasis() {
    MarkOutcome outcome = MarkOutcome::NotFound;
    try {
        outcome = MarkAsBasisOfAmendment(context_.Session.Data, Selected(), context_.Prompter);
    } catch (const std::exception& e) {
        context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    if (outcome == MarkOutcome::Marked) {
        SelectedPreviousSubmission = 0;
        Close();
    }
}

// Handles plain Space on the grid and returns true so that the grid does not process the key as
// well. Space with a modifier, and all other keys, pass through; Enter arrives by the
// cellActivated connection.
bool Wizard_EOY_PreviousSubmissionsFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            ClickRow(grid->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// With WA_DeleteOnClose set, Qt deletes the window later, from the event loop, so the methods that
// call this can still return normally.
void Wizard_EOY_PreviousSubmissionsFrm::Close() {
    close();
}

} // namespace efiling::ui

#include "moc_Wizard_EOY_PreviousSubmissionsFrm.cpp"
