/*
 * Builds the five pages of the SPPA wizard and moves between them. Next runs the check or the work
 * that belongs to the page in view and goes on only when nothing stands in the way, while Show
 * fills the page it turns to. The members go from source_ into list_ and on into the grid, and the
 * typed group types go back to CheckSPPAGroups before WriteSPPAFile gets list_ and the folder.
 * Finishing accepts, Back on the first page rejects, and Cancel or Escape ends with Cancelled.
 */
#include "pensions/ui/Wizard_SPPA.h"
#include "pensions/ui/CardControls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"

namespace pensions::ui {

namespace {

std::string ToBytes(const QString& s) {
    return s.toLatin1().toStdString();
}

QLabel* PageHeading(const QString& heading, QWidget* page) {
    auto* h = new QLabel(heading, page);
    QFont f = h->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    h->setFont(f);
    return h;
}

// The heading takes layout index 0, the paragraphs follow from 1 and a stretch comes last. The
// constructor inserts further rows by index, so adding or removing a paragraph on those pages
// means changing the index too.
QWidget* TextPage(const QString& heading, const QStringList& paragraphs) {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->addWidget(PageHeading(heading, page));
    for (const auto& text : paragraphs) {
        auto* p = new QLabel(text, page);
        p->setWordWrap(true);
        l->addWidget(p);
    }
    l->addStretch();
    return page;
}

const QString TypeHeading = "Employee \"Type of Employment\"";

} // namespace

Wizard_SPPA::Wizard_SPPA(PensionSource source, platform::Prompter& prompter, std::string& folder,
                         QWidget* parent)
    : QDialog(parent), source_(std::move(source)), prompter_(prompter), folder_(folder) {
    prompter_.SetOwner(this);
    setWindowTitle("SPPA Wizard");
    setObjectName("Wizard_SPPA");
    resize(620, 440);
    auto* l = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    l->addWidget(Pages, 1);

    Pages->addWidget(TextPage(
        "Wizard to create NSR03 forms in an Electronic form.",
        {"The program can create a file to send to the SPPA at the end of the year with all the NSR03 "
         "information "
         "of the members of the NHS pension scheme.",
         "This wizard creates a CSV file on the hard disc which can then be attached to an e-mail.",
         "The file holds only the employees who are continuing in the scheme at the end of the year.",
         "Employees who have left the practice or the pension scheme during 2007-08 should be sent to the "
         "SPPA on "
         "the paper form NSR02."}));
    Pages->addWidget(TextPage(
        TypeHeading,
        {"Field 22 of the NSR03 is the type of employment (the group type):",
         "1 - Practice manager, receptionist, secretarial, clerical and other administrative staff.\n"
         "2 - Cleaners and other manual staff (those with a 5 % employee contribution rate).\n"
         "6 - Practice nurses.\n"
         "16 - Doctors employed as assistant practitioners, including those on a retainer scheme, whose "
         "contributions the practice pays to the agency.",
         "The program can allocate the Group types 1, 2 and 16 but it does not hold enough information to "
         "identify Practice Nurses and allocate to them a Group Type 6.",
         "The next screen will allow you to alter employee Group Types - in particular, all Practice Nurses "
         "MUST "
         "be changed to number 6."}));

    // The grid page carries the heading of the page that explains the group types.
    auto* gridPage = new QWidget;
    auto* gv = new QVBoxLayout(gridPage);
    gv->addWidget(PageHeading(TypeHeading, gridPage));
    auto* gl = new QHBoxLayout;
    gv->addLayout(gl, 1);
    Grid = new QTableWidget(0, 2, gridPage);
    Grid->setObjectName("Grid");
    Grid->setHorizontalHeaderLabels({"Employee Name", "Group Type\nNumber"});
    // The two columns alone: no row numbers or corner button beside them.
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    gl->addWidget(Grid, 2);
    auto* key =
        new QLabel("The program is unable to set the correct group type number for Practice Nurses (6).\n\n"
                   "1 - Administrative staff\n2 - Manual staff\n6 - Practice nurses\n16 - Salaried Doctors",
                   gridPage);
    key->setWordWrap(true);
    gl->addWidget(key, 1);
    Pages->addWidget(gridPage);

    auto* folderPage = TextPage(
        "Position of File for Transmission to the SPPA",
        {"The file will be named " + QString(SPPAFileName) + " (the file name cannot be changed).",
         "Its default position is the current payroll folder.", "Click on Next to \"Create File\"."});
    auto* row = new QHBoxLayout;
    TransferBox = new QLineEdit(folderPage);
    TransferBox->setObjectName("TransferBox");
    SSCommand1 = new QPushButton("Br&owse", folderPage);
    SSCommand1->setObjectName("SSCommand1");
    SSCommand1->setAutoDefault(false);
    row->addWidget(TransferBox, 1);
    row->addWidget(SSCommand1);
    // Three paragraphs fill indexes 1 to 3, so 4 is the place of the stretch and the row lands
    // directly under the text.
    static_cast<QVBoxLayout*>(folderPage->layout())->insertLayout(4, row);
    Pages->addWidget(folderPage);

    auto* done = TextPage("Success!", {"The file of employee NSR03 forms has been created.", SPPAFileName});
    FilePositionLabel = new QLabel(done);
    FilePositionLabel->setObjectName("FilePositionLabel");
    EmailLabel =
        new QLabel("You can now create an e-mail according to the SPPA instructions.  The above file should "
                   "then be attached to the email.",
                   done);
    EmailLabel->setObjectName("EmailLabel");
    EmailLabel->setWordWrap(true);
    EmailLabel->setVisible(false);
    // With two paragraphs the stretch is at index 3. The first insert pushes it to 4 and the
    // second to 5, so both labels stay above it, the folder over the e-mail text.
    static_cast<QVBoxLayout*>(done->layout())->insertWidget(3, FilePositionLabel);
    static_cast<QVBoxLayout*>(done->layout())->insertWidget(4, EmailLabel);
    Pages->addWidget(done);

    auto* buttons = new QHBoxLayout;
    BackButton = new QPushButton("< &Back", this);
    NextButton = new QPushButton("&Next >", this);
    CancelButton = new QPushButton("Cancel", this);
    HelpButton = new QPushButton("Help", this);
    for (auto* b : {BackButton, NextButton, CancelButton, HelpButton}) {
        // Qt makes a dialog's push buttons auto-default, so one with the focus would take Enter
        // for itself. With that off here and on Browse, Enter goes to Next.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    NextButton->setDefault(true);
    l->addLayout(buttons);
    connect(BackButton, &QPushButton::clicked, this, &Wizard_SPPA::Back);
    connect(NextButton, &QPushButton::clicked, this, &Wizard_SPPA::Next);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Each page is a help topic of its own, opened by Help and F1.
    static const char* const pageNames[] = {"Wizard_SPPA1", "Wizard_SPPA2", "Wizard_SPPA3", "Wizard_SPPA4",
                                            "Wizard_SPPA5"};
    // Needs a name for each page, in the order of the addWidget calls above; a sixth page without
    // a sixth name would read past the array.
    for (int k = 0; k < Pages->count(); ++k)
        Pages->widget(k)->setObjectName(pageNames[k]);
    // F1 opens the page's topic; Escape and Enter are the dialog's own, and F2 is the grid's.
    common::ui::ConnectHelpButton(HelpButton, this);
    common::ui::ScreenKeys::Attach(this, nullptr, nullptr)
        ->Leave(common::ui::ScreenKeys::Key::F2)
        ->Leave(common::ui::ScreenKeys::Key::Escape);
    connect(SSCommand1, &QPushButton::clicked, this, [this] {
        // Without a chooser the button does nothing, and an empty answer leaves the folder as it
        // was. A chosen folder goes into the caller's string at once, so it stays even when the
        // wizard is then cancelled.
        if (!ChooseFolder) return;
        const std::string chosen = ChooseFolder(this, ToBytes(TransferBox->text()));
        if (chosen.empty()) return;
        folder_ = chosen;
        TransferBox->setText(FromBytes(chosen));
    });
    // Has to come last, because Show uses the pages and buttons made above.
    Show(1);
}

int Wizard_SPPA::Page() const {
    return Pages->currentIndex() + 1;
}

void Wizard_SPPA::Show(int page) {
    Pages->setCurrentIndex(page - 1);
    // Members are read from the source on the first visit to page 3 and then kept, so coming back
    // from page 4 does not start them afresh. Returning to page 1 drops them, and the next visit
    // to page 3 reads the source again.
    if (page == 1) list_.clear();
    if (page == 3 && list_.empty()) list_ = SPPAMemberList(source_);
    if (page == 3) FillGrid();
    if (page == 4) TransferBox->setText(FromBytes(folder_));
    if (page == 5) {
        FilePositionLabel->setText(FromBytes(folder_));
        EmailLabel->setVisible(true);
    }
    NextButton->setFocus();
}

// Row r shows list_[r], and Next hands the typed values over in that same order, so sorting or
// hiding rows here would break the match.
void Wizard_SPPA::FillGrid() {
    Grid->setRowCount(static_cast<int>(list_.size()));
    for (int r = 0; r < Grid->rowCount(); ++r) {
        auto* name = new QTableWidgetItem(FromBytes(list_[static_cast<std::size_t>(r)].Name));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        Grid->setItem(r, 0, name);
        Grid->setItem(r, 1,
                      new QTableWidgetItem(QString::number(list_[static_cast<std::size_t>(r)].GroupType)));
    }
}

void Wizard_SPPA::Back() {
    if (Page() == 1) {
        // Calls done directly, since reject would end with Cancelled and the caller could not tell
        // going back from cancelling.
        done(Rejected);
        return;
    }
    Show(Page() - 1);
}

// Qt also calls reject for Escape and for closing the window, so these end like the Cancel button.
// Cancelled is 2, apart from Qt's own Rejected, 0, and Accepted, 1.
void Wizard_SPPA::reject() {
    done(Cancelled);
}

void Wizard_SPPA::Next() {
    switch (Page()) {
    case 1:
        if (const auto fault = CheckSPPANumbers(source_)) {
            prompter_.Tell(fault->Title, fault->Text, platform::Icon::Error);
            return;
        }
        Show(2);
        return;
    case 2:
        Show(3);
        return;
    case 3: {
        std::vector<std::string> typed;
        // A cell without an item counts as empty text, so typed has an entry for every row.
        for (int r = 0; r < Grid->rowCount(); ++r)
            typed.push_back(Grid->item(r, 1) ? ToBytes(Grid->item(r, 1)->text()) : "");
        if (const auto fault = CheckSPPAGroups(list_, typed)) {
            prompter_.Tell(fault->Title, fault->Text, platform::Icon::Error);
            return;
        }
        Show(4);
        return;
    }
    case 4: {
        // Stored before the question, which is built from it, so a typed folder is kept even when
        // the answer is not Ok.
        folder_ = ToBytes(TransferBox->text());
        if (prompter_.Ask("SPPA File", SPPAWriteQuestion(folder_), platform::Icon::Information,
                          platform::Buttons::OkCancel, platform::Answer::Ok) != platform::Answer::Ok)
            return;
        common::ui::Hourglass hourglass;
        const auto fault = WriteSPPAFile(source_, list_, folder_);
        // Released before a message can open, so the wait pointer does not stay while the user
        // reads it.
        hourglass.Release();
        if (fault) {
            prompter_.Tell(fault->Title, fault->Text, platform::Icon::Error);
            return;
        }
        Show(5);
        return;
    }
    default:
        accept();
    }
}

} // namespace pensions::ui

#include "moc_Wizard_SPPA.cpp"
