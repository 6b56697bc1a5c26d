/*
 * Asks what should happen to the month's temporary adjustments when the user leaves the grid, and
 * carries out the choice. Retain and Discard run their action through one `save` wrapper and go on
 * to Finish only if it succeeds. Previous goes straight to Finish, and Escape just closes the
 * dialog. Finish is the one way from here back to the menu, closing the grid as well.
 */
#include "payrun/ui/TemporaryAdjustments_CancelAdjfrm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "payrun/AdjustmentGrid.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

namespace payrun::ui {

namespace {

// Plain text keeps QLabel from treating a note as rich text.
QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TemporaryAdjustments_CancelAdjfrm::TemporaryAdjustments_CancelAdjfrm(PayrunScreenContext context,
                                                                     QWidget* grid, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), grid_(grid) {
    context_.Prompter.SetOwner(this);
    setObjectName("TemporaryAdjustments_CancelAdjfrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Temporay adjustments exist for this month.");
    // This changes only the wording. Both kinds of payrun call the same DiscardAdjustments, which
    // is given the payrun state.
    const bool single = context_.State.SingleEmployeePayrun != 0;

    Retain = new QPushButton("    &Retain adjustments    ", this);
    Discard = new QPushButton(single ? " &Discard adjustments      (this employees only)"
                                     : "  &Discard adjustments        (to all employees)",
                              this);
    Previous = new QPushButton("&Previous adjustments ", this);
    for (QPushButton* b : {Retain, Discard, Previous})
        b->setAutoDefault(false);
    // Made before the rows because its wording depends on the kind of payrun; the loop below puts
    // it in the middle row.
    DiscardText =
        Note(single ? "Discard temporary adjustments for this employee.  There will be no adjustments "
                      "available for this employee if you want to run this month's payroll again."
                    : "Discard all temporary adjustments.  There will be no adjustments available if "
                      "you want to run this month's payroll again.",
             this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        Note("Temporary adjustments exist for this month.  You can opt to retain these changes to be "
             "used again or you can discard the temporay adjustments.  The third option will discard "
             "any changes to the temporary adjustments made at this time and revert to the temporary "
             "adjustments which may have been entered in a previous payrun of this month.      ",
             this));
    auto* rows = new QGridLayout;
    // The middle entry is only a place holder that keeps the indexes in step with `buttons`;
    // DiscardText stands in that row.
    const QString texts[3] = {
        "Retain temporary adjustments that have been entered for this month.  They will be "
        "available if you run this month's payrun again.",
        QString(),
        "Discard changes made to the temporary adjustments at this time.  The program will "
        "revert to any temporary adjust- ments which have been entered in an earlier payrun."};
    QPushButton* buttons[3] = {Retain, Discard, Previous};
    // Rows count from 0 but are numbered from 1 on the screen, so Discard, at index 1, is shown as
    // choice 2.
    for (int i = 0; i < 3; ++i) {
        rows->addWidget(new QLabel(QString::number(i + 1), this), i, 0);
        rows->addWidget(i == 1 ? DiscardText : Note(texts[i], this), i, 1);
        rows->addWidget(buttons[i], i, 2);
    }
    layout->addLayout(rows);

    // A file that cannot be written keeps the dialog open, so nothing typed is lost unsaid.
    auto save = [this](void (*action)(store::Session&, PayrunState&)) {
        // Only exceptions derived from std::exception are reported here. The return in the handler
        // skips Finish, so the grid and its adjustments stay open and the user can choose again.
        try {
            action(context_.Session, context_.State);
        } catch (const std::exception& ex) {
            context_.Prompter.Tell("Error", std::string("The adjustments could not be saved: ") + ex.what(),
                                   platform::Icon::Error);
            return;
        }
        Finish();
    };
    // Each connection holds its own copy of `save`, since the local one is gone when the
    // constructor ends.
    connect(Retain, &QPushButton::clicked, this, [save] { save(&RetainAdjustments); });
    connect(Discard, &QPushButton::clicked, this, [save] { save(&DiscardAdjustments); });
    // Previous calls no store action, so nothing is written from here and there is no failure to
    // report.
    connect(Previous, &QPushButton::clicked, this, [this] { Finish(); });
    // Enter presses the focused choice, F1 opens the help; Escape, as the close box, goes back to the grid
    // with nothing decided, its adjustments as they stand.
    common::ui::ScreenKeys::Attach(this, nullptr, nullptr)->SetEscape([this] { close(); });
}

// The menu comes back first, then the grid closes and this dialog last, as it deletes itself on
// close. BackToMenu is tested because calling an unset std::function throws, and the grid because
// there may be none to close.
void TemporaryAdjustments_CancelAdjfrm::Finish() {
    if (context_.BackToMenu) context_.BackToMenu();
    if (grid_) grid_->close();
    close();
}

} // namespace payrun::ui

#include "moc_TemporaryAdjustments_CancelAdjfrm.cpp"
