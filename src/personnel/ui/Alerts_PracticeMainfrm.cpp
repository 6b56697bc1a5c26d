/*
 * Shows the practice's alerts in a grid and edits them on a working copy taken from the session.
 * The list base draws its rows through Count and Cells and sends the user's actions to OpenEntry
 * and DeletePressed, which change the copy. OK writes the copy to the stored settings and then
 * brings the session into line with what was stored. Cancel compares the copy with the session and
 * asks before changes are lost. Both leave through Finish, which closes the screen before telling
 * the opener.
 */
#include "personnel/ui/Alerts_PracticeMainfrm.h"

#include <QHBoxLayout>

#include "common/ui/CloseBoxCancel.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenKeys.h"
#include "personnel/ui/Alerts_AddAlertfrm.h"
#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

// Compares slots 1 to 50 whatever the count is, so the slots after the count matter too; slot 0 is
// left out because entries are numbered from 1. Fields are trimmed first, so a date of ten spaces
// equals an empty one and does not count as a change.
bool PracticeAlertsDiffer(const std::array<store::PracticeAlert, 51>& edited, int editedCount,
                          const store::PracticeSettings& stored) {
    if (editedCount != stored.PracticeAlertCount) return true;
    for (std::size_t i = 1; i <= 50; ++i) {
        const auto &a = edited[i], &b = stored.PracticeAlerts[i];
        if (store::Trim(a.LastDoneDate) != store::Trim(b.LastDoneDate) ||
            store::Trim(a.NextAlertDate) != store::Trim(b.NextAlertDate) ||
            store::Trim(a.Reason) != store::Trim(b.Reason))
            return true;
    }
    return false;
}

// The alerts and their count are copied by value here, so edits stay out of the session until
// OkPressed has stored them.
Alerts_PracticeMainfrm::Alerts_PracticeMainfrm(store::Session& session, platform::Prompter& prompter,
                                               const common::ScreenGeometry& screen,
                                               std::function<void()> closed, QWidget* parent)
    : Alerts_ListScreen({"Text to appear with Practice Alert", 50, 50,
                         "There are already 50 entries in the Alerts grid.  This is the maximum number.",
                         600},
                        prompter, screen, parent),
      EditedPracticeAlerts(session.Practice.PracticeAlerts),
      EditedPracticeAlertCount(session.Practice.PracticeAlertCount), session_(session),
      closed_(std::move(closed)) {
    setObjectName("Alerts_PracticeMainfrm");
    openingSpeed_ = session.Practice.WindowOpeningSpeed;
    setWindowTitle("Practice Alerts");
    auto* frame = NotesFrame(
        "Practice Alerts",
        {"Practice Alerts can help you remember about the many Quality Indicators which must be reviewed "
         "regularly.  This screen will allow 50 practice alerts to be defined.  Each alert can have a text "
         "definition, a date when the alert is due to be reconsidered and a date when the alert was last "
         "addressed. "},
        this);
    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    Help = new QPushButton("Help", this);
    Help->setObjectName("Help");
    common::ui::ConnectHelpButton(Help, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto* b : {OK, Cancel, Help}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel); // a list: Escape only, as the record lists
    connect(OK, &QPushButton::clicked, this, &Alerts_PracticeMainfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Alerts_PracticeMainfrm::CancelPressed);
    // The close box takes the same way out as Cancel, so it too asks before edits are lost.
    common::ui::CloseBoxPressesCancel(*this, *Cancel);
    LayOut(frame, buttons);
}

std::array<std::string, 3> Alerts_PracticeMainfrm::Cells(int i) const {
    // i is the entry number, from 1, and indexes the array directly because slot 0 is unused.
    const auto& a = EditedPracticeAlerts[static_cast<std::size_t>(i)];
    return {store::Trim(a.LastDoneDate), store::Trim(a.Reason), store::Trim(a.NextAlertDate)};
}

// editingRow is the entry to edit, or 0 to add one. An add needs a count below 50 on entry, since
// the array ends at slot 50.
void Alerts_PracticeMainfrm::OpenEntry(int editingRow) {
    Alerts_AddAlertfrm::Setup setup;
    setup.Caption = editingRow > 0 ? "Edit the Practice Alert" : "Add a Practice Alert";
    if (editingRow > 0) {
        const auto& a = EditedPracticeAlerts[static_cast<std::size_t>(editingRow)];
        setup.Shown = {a.LastDoneDate, a.NextAlertDate, a.Reason};
    }
    // The dialog's callbacks may run after this screen has gone; the QPointer is null by then and
    // they do nothing.
    QPointer<Alerts_PracticeMainfrm> self(this);
    auto* dialog = common::ui::NewScreen<Alerts_AddAlertfrm>(
        this, setup, prompter_, screen_,
        [self, editingRow](const AlertBoxes& cleaned) {
            if (!self) return;
            // The count goes up when the dialog hands back its boxes, not when it opens, so an
            // abandoned add changes nothing. With 3 alerts, an add raises the count to 4 and fills
            // slot 4; an edit of row 2 writes slot 2 and leaves the count alone.
            int entry = editingRow;
            if (entry == 0) entry = ++self->EditedPracticeAlertCount;
            StoreAlert(self->EditedPracticeAlerts[static_cast<std::size_t>(entry)], cleaned);
        },
        [self] {
            if (self) self->EntryClosed();
        });
    ShowEntry(dialog, dialog->box[0]);
}

void Alerts_PracticeMainfrm::DeletePressed() {
    const int row = Chosen();
    // 0 means that no alert is chosen, and there is nothing to ask about.
    if (row == 0) return;
    const auto& reason = EditedPracticeAlerts[static_cast<std::size_t>(row)].Reason;
    if (prompter_.Ask("Warning",
                      "You have opted to remove the alert:-\n\n" + std::string(10, ' ') +
                          store::FixedText<100>(reason).Str() + "\n\nDo you want to continue?",
                      platform::Icon::Question, platform::Buttons::YesNo,
                      platform::Answer::No) == platform::Answer::Yes) {
        store::PracticeSettings work;
        work.PracticeAlerts = EditedPracticeAlerts;
        DeletePracticeAlert(work, row);
        EditedPracticeAlerts = work.PracticeAlerts;
        EditedPracticeAlertCount = work.PracticeAlertCount;
    }
    Refill();
}

void Alerts_PracticeMainfrm::OkPressed() {
    // Only the alerts of the stored settings change; the entries after the count are blank.
    // Not saved: the screen stays open with the edits.
    const auto stored = SaveStoredPracticeSettings(
        session_.Data,
        [this](store::PracticeSettings& p) {
            // The stored count is 16 bits wide, which a count of up to 50 fits easily.
            p.PracticeAlertCount = static_cast<std::int16_t>(EditedPracticeAlertCount);
            // With a count of 3, slots 1 to 3 come from the copy and slots 4 to 50 are overwritten
            // with blank alerts, so no old entry survives behind the count.
            for (std::size_t i = 1; i <= 50; ++i)
                p.PracticeAlerts[i] = static_cast<int>(i) <= EditedPracticeAlertCount
                                          ? EditedPracticeAlerts[i]
                                          : store::PracticeAlert{};
        },
        prompter_);
    if (!stored) return;
    // The session takes the values that were stored, and just these two fields; its other settings
    // stay as they were loaded.
    session_.Practice.PracticeAlerts = stored->PracticeAlerts;
    session_.Practice.PracticeAlertCount = stored->PracticeAlertCount;
    Finish();
}

// The comparison is with the session's alerts, not with a fresh read of the store. Without a
// difference the screen closes unasked; a refusal to lose the changes keeps it open with the edits
// in place.
void Alerts_PracticeMainfrm::CancelPressed() {
    if (PracticeAlertsDiffer(EditedPracticeAlerts, EditedPracticeAlertCount, session_.Practice) &&
        !AskToLoseAlertChanges(false, prompter_))
        return;
    Finish();
}

void Alerts_PracticeMainfrm::Finish() {
    // The callback is copied to a local first, so that it can still be run if closing brings this
    // object to an end. No member may be used after close().
    auto closed = closed_;
    close();
    if (closed) closed();
}

} // namespace personnel::ui

#include "moc_Alerts_PracticeMainfrm.cpp"
