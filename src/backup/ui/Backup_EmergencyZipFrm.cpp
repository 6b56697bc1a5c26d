/*
 * Offers three emergency options and runs the chosen one: restore picked months, restore the
 * latest month, or copy the archives for the helpline. A radio button leads to ChooseOption, which
 * opens the month list for the first option and empties it for the others; RunOK then reads the
 * buttons and the list and hands an Operation to the matching function. While that runs, running_
 * makes closeEvent refuse. A finished restore goes to RestartProgram where it is set; otherwise
 * the screen closes, and closeEvent runs closeAll_ once.
 */
#include "backup/ui/Backup_EmergencyZipFrm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "store/Tables.h"
#include "common/ui/ScreenWindow.h"

namespace backup::ui {

Backup_EmergencyZipFrm::Backup_EmergencyZipFrm(BackupScreenContext context, std::function<void()> closeAll,
                                               QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), closeAll_(std::move(closeAll)) {
    context_.Prompter.SetOwner(this);
    setObjectName("Backup_EmergencyZipFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Emergency Backup / Restore");

    auto* layout = new QVBoxLayout(this);
    for (const char* text : {"This screen is designed to be used in conjuction with advice from the "
                             "Helpline.  The payroll program "
                             "produces emergency backup files whenever a monthly payroll is calculated.  ",
                             "These files can be copied back into the payroll database or they can be copied "
                             "to a floppy disc to be "
                             "sent to CALDMOOR GP SOFTWARE for examination"}) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    const char* options[3] = {
        "Restore the data from the emergency backup file of the chosen month",
        "Restore the last month that this emergency screen finds on the hard disc.",
        "Place the emergency backup file(s) onto a floppy disc to send to Caldmoor GP Software."};
    auto* body = new QHBoxLayout;
    auto* optionLayout = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        OptionBtn[i] = new QRadioButton(options[i], this);
        OptionBtn[i]->setObjectName(QString("OptionBtn%1").arg(i));
        optionLayout->addWidget(OptionBtn[i]);
        // A change of option fires twice, off for the old button and on for the new; only the
        // second is acted on, so ChooseOption runs once per change.
        connect(OptionBtn[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) ChooseOption(i);
        });
    }
    optionLayout->addStretch();
    MonthList = new QListWidget(this);
    MonthList->setObjectName("MonthList");
    MonthList->setSelectionMode(QAbstractItemView::MultiSelection);
    MonthList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Half as wide again as the word "September" in the list's font: 60 pixels of text give a
    // minimum of 90.
    MonthList->setMinimumWidth(MonthList->fontMetrics().horizontalAdvance("September") * 3 / 2);
    body->addLayout(optionLayout, 1);
    body->addWidget(MonthList);
    layout->addLayout(body);

    OK = new QPushButton("OK", this);
    Cancel = new QPushButton("Cancel", this);
    Help = new QPushButton("Help", this);
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help);
    common::ui::ConnectHelpButton(Help, this);
    auto* buttons = MakeButtonRow({OK, Cancel, Help});
    layout->addLayout(buttons);
    // No option is checked at the start, yet the list is already filled; RunOK therefore has to
    // deal with no choice at all.
    FillMonths();
    connect(OK, &QPushButton::clicked, this, &Backup_EmergencyZipFrm::RunOK);
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
    // F1 opens the help and Escape cancels; no key stands for OK, which overwrites the data set.
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel);
}

// Row 0 holds the name at index 1, and RunOK counts on this when it turns a row back into a month.
// Refilling also drops the selection.
void Backup_EmergencyZipFrm::FillMonths() {
    MonthList->clear();
    for (int m = 1; m <= 12; ++m)
        MonthList->addItem(
            QString::fromLatin1(store::MonthNames()[static_cast<size_t>(m)].c_str()).trimmed());
}

void Backup_EmergencyZipFrm::ChooseOption(int option) {
    // White while months can be chosen, else the form's own colour.
    const common::Rgb& form = context_.Screen.FormBackColour;
    common::ui::SetBackColour(MonthList, option == 0 ? QColor(Qt::white) : QColor(form.R, form.G, form.B));
    if (option == 0) {
        MonthList->setEnabled(true);
        FillMonths();
    } else {
        // The months picked earlier go with the rows, so coming back to the first option starts
        // with nothing selected.
        MonthList->clear();
        MonthList->setEnabled(false);
    }
}

void Backup_EmergencyZipFrm::RunOK() {
    int option = -1;
    for (int i = 0; i < 3; ++i)
        if (OptionBtn[i]->isChecked()) option = i;
    if (option < 0) {
        context_.Prompter.Tell(
            "No Selection",
            "You must choose one of the options - to restore an emergency file, or copy files onto "
            "a floppy.",
            platform::Icon::Warning);
        return;
    }
    // This screen has no gauge, hence the empty meter.
    Operation op = MakeOperation(context_, this, {});
    common::ui::Hourglass hourglass(false);
    op.Hourglass = [&hourglass](bool on) { hourglass.Show(on); };
    Outcome outcome = Outcome::Failed;
    {
        // Disabled while it works; a refusal gives the focus back where it was.
        const common::ui::BusyScreen busy(this);
        // Makes closeEvent ignore a close asked for during the work. It must be false again before
        // the close() at the end of this method, or that would be refused too.
        running_ = true;
        if (option == 0) {
            std::vector<int> months;
            // Rows 0 and 2 selected give months 1 and 3, in list order whatever the order of the
            // clicks. With nothing selected an empty list is passed on.
            for (int row = 0; row < MonthList->count(); ++row)
                if (MonthList->item(row)->isSelected()) months.push_back(row + 1);
            outcome = EmergencyRestoreMonth(op, months);
        } else if (option == 1) {
            outcome = EmergencyRestoreLatest(op);
        } else {
            outcome = CopyArchivesForHelpline(op);
        }
        op.Hourglass(false);
        running_ = false;
    }
    // Any other outcome leaves the screen open, with the option still chosen for another try.
    if (outcome != Outcome::Done) return;
    // A restore replaced the settings, rates and passwords: the program starts again on them.
    if (option < 2 && context_.RestartProgram) {
        context_.RestartProgram();
        return;
    }
    // Reached after the helpline copy, and after a restore when no RestartProgram is set.
    close();
}

void Backup_EmergencyZipFrm::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    event->accept();
    if (auto all = std::move(closeAll_)) {
        // closeAll_ closes the main backup screen, whose closeEvent in turn asks the screen it
        // opened to close. Emptied first, the function cannot run a second time.
        closeAll_ = {};
        all();
    }
}

} // namespace backup::ui

#include "moc_Backup_EmergencyZipFrm.cpp"
