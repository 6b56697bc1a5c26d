/*
 * Leads the user through choosing months and a folder, writes the compliance file and says where
 * it went. Each page is a window of its own: Go opens the neighbouring page and closes the present
 * one, so what must last from page to page lives in the shared context, not in the widgets. The
 * months are stored when page 2 is left by Next, and the folder when it is browsed for or when the
 * file is made. MakeFile does the work on page 3, and only its success leads to page 4.
 */
#include "efiling/ui/Wizard_Compliance.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "efiling/ui/Browse_ComplianceFile.h"
#include "platform/TextEncoding.h"

namespace efiling::ui {

namespace {

// In tax year order, so that a row number is also the month's place within its half of the
// context's Months: April is 0, January is 9, March is 11. Reordering the names would make the
// wrong months be reported.
const char* const MonthNames[] = {"April",   "May",      "June",     "July",    "August",   "September",
                                  "October", "November", "December", "January", "February", "March"};
const QString NextLine = "Click on \"Next\" to move to the next Wizard screen.  ";

// MultiSelection lets each click turn one month on or off without clearing the others. The rows
// follow MonthNames, and the page code relies on there being twelve.
QListWidget* MonthList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const char* m : MonthNames)
        list->addItem(m);
    return list;
}

// The folder of the open data set, from which the floppy drive root on the last page and the
// folder chooser are worked out.
QString DataFolderText(const ComplianceWizardContext& context) {
    return QString::fromStdString(context.Session.Data.Path().string());
}

} // namespace

// Builds just the widgets that the given page needs; the lists, TransferBox, PlaceLabel and Browse
// stay null on the other pages, so code that uses them must run only on their own page. The
// context is held by reference and has to outlive the whole chain of pages.
Wizard_Compliance::Wizard_Compliance(ComplianceWizardContext& context, int page, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), Page(page), context_(context) {
    prompter_.SetOwner(this);
    // Each page is a help topic of its own.
    static const char* const names[] = {"Wizard_Compliance1", "Wizard_Compliance2", "Wizard_Compliance3",
                                        "Wizard_Compliance4"};
    // The clamp keeps the index inside the table: page 3 gives index 2, while 0 would give 0 and 9
    // would give 3. The name doubles as the topic passed to Help.
    setObjectName(names[std::clamp(page, 1, 4) - 1]);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Compliance File Wizard");
    auto* layout = new QVBoxLayout(this);
    // Adds a wrapped label below what is already in the layout and returns it, so the calls have
    // to stand in reading order. Page 4 keeps the returned label as PlaceLabel.
    auto text = [&](const QString& t, bool heading = false) {
        auto* l = new QLabel(t, this);
        l->setWordWrap(true);
        if (heading) {
            QFont f = l->font();
            f.setPointSize(14);
            f.setBold(true);
            l->setFont(f);
        }
        layout->addWidget(l);
        return l;
    };
    switch (page) {
    case 1:
        text("Wizard to create a CSV file for HMRC Compliance Unit", true);
        text("Inportant Information:-");
        text("When HMRC Employer Compliance officers indicate that they are planning a visit to the practice "
             "they "
             "will ask you, prior to the visit, to forward a file containing employee P11 information.");
        text("They may ask for this information from one month or for a period of months.  The month or "
             "period may "
             "be in the current tax year or may involve months in the previous tax year.");
        text("The following wizard screens will allow you to select the months that have been requested and "
             "create "
             "the file that is being requested.");
        text("The Wizard will create a CSV file and will place it on your hard disc.  This file can then be "
             "attached "
             "to an e-mail and sent to the Compliance Unit or it can be written to a floppy disc which can "
             "then be "
             "posted.  It cannot be written to a CD at the present time.");
        text(
            "The Wizard has access to information in the current tax year (2007/8) and the previous tax year "
            "(2006/7).  In the unlikely event that the Compliance Unit wishes P11 details from earlier years "
            "the "
            "P11s will have to be printed to paper using Setup/Option screen number 15.");
        text("Manual page 73");
        text(NextLine);
        break;
    case 2: {
        text("Select the months for the Compliance Unit report", true);
        text("The program will gather the P11 information for employees who were employed in the selected "
             "months.  "
             "It will create a file which will contain all of the P11 data.");
        auto* lists = new QHBoxLayout;
        auto* left = new QVBoxLayout;
        left->addWidget(new QLabel("Previous Tax Year\n2006- 2007", this));
        PreviousYearMonthList = MonthList(this, "PreviousYearMonthList");
        left->addWidget(PreviousYearMonthList);
        auto* right = new QVBoxLayout;
        right->addWidget(new QLabel("Current Tax Year\n2007- 2008", this));
        CurrentYearMonthList = MonthList(this, "CurrentYearMonthList");
        right->addWidget(CurrentYearMonthList);
        lists->addLayout(left);
        lists->addLayout(right);
        layout->addLayout(lists);
        // Brings back the choice kept in the context, so going back from page 3 shows the same
        // months highlighted. The first twelve flags are the previous year and the next twelve the
        // current one: with i = 2, flag 2 is June 2006 and flag 14 is June 2007.
        for (int i = 0; i < 12; ++i) {
            PreviousYearMonthList->item(i)->setSelected(context.Months[static_cast<std::size_t>(i)]);
            CurrentYearMonthList->item(i)->setSelected(context.Months[static_cast<std::size_t>(i + 12)]);
        }
        text("Select a month by clicking on it to highlight it.  De-select by clicking on the highlighted "
             "month "
             "again .");
        text(NextLine);
        break;
    }
    case 3: {
        // The program's folder is offered only while no folder has been kept; a folder chosen
        // earlier comes back instead.
        if (context.Folder.empty()) context.Folder = context.ProgramFolder.string();
        text("Position of File for the Compliance Unit", true);
        text("The program is ready to produce a file in the correct format (CSV format) for the Compliance "
             "Unit");
        text("The file will be named -  ComplianceFile.CSV  (the file name cannot be changed)");
        text("The folder (or directory) in which this file will be created:-");
        // The context keeps the folder in code page 1252 while Qt works in Unicode, so it is
        // converted here and converted back whenever the box is read.
        TransferBox = new QLineEdit(QString::fromStdString(platform::Cp1252ToUtf8(context.Folder)), this);
        TransferBox->setObjectName("TransferBox");
        layout->addWidget(TransferBox);
        text("The default position for this file will be the current payroll folder. ");
        text("If you want to place the file in a different position use the \"Browse\" button to select a "
             "suitable "
             "folder.");
        text("If you want to place the file on a floppy disc use the \"Browse\" button to select the floppy "
             "disc "
             "drive (a:).");
        text("If you are planning to attach the ComplianceFile.CSV file to an e-mail you must note the "
             "position and "
             "name of this file to allow you to find it when constructing the e-mail and the attachment.");
        text("Click on \"Create File\" when ready. ");
        break;
    }
    // Page 4, and any number without a case of its own, gets the success page.
    default:
        text("Success!", true);
        text("The file of employee P11s for the Compliance Units has been created.");
        text("The name of the file is:-  ComplianceFile.CSV");
        text("The file has been placed in:-");
        // Shows the folder that MakeFile stored, not the text of a box: page 3 and its TransferBox
        // are on their way out by now. The floppy root is converted to code page 1252 first, so
        // that both arguments are in the same encoding, and the result is turned back for display.
        PlaceLabel = text(QString::fromStdString(platform::Cp1252ToUtf8(ComplianceFilePlace(
            context.Folder,
            platform::Utf8ToCp1252(common::ui::FloppyDriveRoot(DataFolderText(context)).toStdString())))));
        PlaceLabel->setObjectName("PlaceLabel");
        text("You can now create an e-mail according to the Compliance Unit instructions.  The above file "
             "should "
             "then be attached to the email.");
        text("If you have created a floppy disc, it should be labelled with the practice name and address.  "
             "It can "
             "then be posted to the Compliance Officers.");
        break;
    }
    auto* row = new QHBoxLayout;
    Help = new QPushButton("&Help", this);
    Back = new QPushButton("<<<   &Back", this);
    Next = new QPushButton(page == 3 ? "C&reate File" : "&Next  >>>", this);
    Cancel = new QPushButton("&Cancel", this);
    row->addWidget(Help);
    row->addStretch();
    // Browse exists only here, beside TransferBox, which its handler reads and fills without a
    // null test.
    if (page == 3) {
        Browse = new QPushButton("Br&owse", this);
        Browse->setObjectName("Browse");
        row->addWidget(Browse);
        connect(Browse, &QPushButton::clicked, this, &Wizard_Compliance::Browse_Click);
    }
    row->addWidget(Back);
    row->addWidget(Next);
    row->addWidget(Cancel);
    layout->addLayout(row);
    for (QPushButton* b : {Help, Back, Next, Cancel})
        b->setAutoDefault(false);
    Next->setObjectName("Next");
    Back->setObjectName("Back");
    Cancel->setObjectName("Cancel");
    const auto help = [this] {
        if (context_.Help) context_.Help(objectName(), this);
    };
    connect(Help, &QPushButton::clicked, this, help);
    connect(Next, &QPushButton::clicked, this, &Wizard_Compliance::Next_Click);
    connect(Back, &QPushButton::clicked, this, &Wizard_Compliance::Back_Click);
    connect(Cancel, &QPushButton::clicked, this, &Wizard_Compliance::Cancel_Click);
    common::ui::ScreenKeys::Attach(this, Next, Cancel, help);
    setMinimumWidth(560);
    common::ui::ApplyColourScheme(this, context.Screen);
    common::ui::FitFormToLayout(this);
    Next->setFocus();
}

// Moves to another page by building a new window on the same context. The new page is opened
// before this one closes because it takes its position from this window and names it as its
// opener. Closing deletes this page, so callers must return straight after Go and not use its
// widgets again.
void Wizard_Compliance::Go(int page) {
    auto* next = common::ui::NewScreen<Wizard_Compliance>(this, context_, page);
    // Where this page stood; this page closes, so nothing waits behind the next.
    common::ui::OpenScreen(*next, this, {.Place = common::ui::Placement::At(pos()), .OpenerWaits = false});
    next->Next->setFocus();
    close();
}

// Page 2 checks and stores the months, page 3 makes the file, and the last page ends the wizard by
// enabling the opener and closing.
void Wizard_Compliance::Next_Click() {
    switch (Page) {
    case 1:
        Go(2);
        return;
    case 2: {
        int chosen = 0;
        // Copies both lists to the context in one pass, with the same layout the constructor
        // reads: row i goes to flag i for the previous year and to flag i + 12 for the current
        // one. The flags are stored even when nothing is selected, and chosen can reach 24.
        for (int i = 0; i < 12; ++i) {
            const bool last = PreviousYearMonthList->item(i)->isSelected();
            const bool now = CurrentYearMonthList->item(i)->isSelected();
            context_.Months[static_cast<std::size_t>(i)] = last;
            context_.Months[static_cast<std::size_t>(i + 12)] = now;
            chosen += int(last) + int(now);
        }
        // One month in either year is enough; with none the page stays open for another try.
        if (chosen == 0) {
            prompter_.Tell("Error", "You have failed to select any months", platform::Icon::Error);
            return;
        }
        Go(3);
        return;
    }
    case 3:
        // After a failure page 3 stays open with its folder text, so the user can correct it and
        // press the button again.
        if (MakeFile()) Go(4);
        return;
    default:
        if (context_.EnableOpener) context_.EnableOpener();
        close();
    }
}

// Gathers the P11 text for the chosen months and writes it to the folder in TransferBox. Returns
// true only once the file is written; on each failure handled here the user has already been told,
// so the caller shows nothing more.
bool Wizard_Compliance::MakeFile() {
    // Held in an optional so that it can be ended before a box is shown, as the user should not
    // answer a box under a wait pointer. On a return without a box the destructor ends it.
    std::optional<common::ui::Hourglass> hourglass(std::in_place);
    // Kept without its trailing separator, as the file's place is named on the last page.
    context_.Folder = ComplianceFolder(platform::Utf8ToCp1252(TransferBox->text().trimmed().toStdString()));
    const auto previous = OpenPreviousYear(context_.Session.Data.Handle());
    try {
        // Asked before any text is made, because the text is built from the previous year's data
        // as well as the current. A fault ends the attempt with nothing written.
        if (const auto fault = PreviousYearFault(previous, context_.Months)) {
            hourglass.reset();
            prompter_.Tell(fault->Title, fault->Text, platform::Icon::Error);
            return false;
        }
        // Filled while the text is made and reported only after the file has been written. Blanked
        // characters are a notice, not a failure: the method still returns true and the wizard
        // goes on to page 4.
        std::vector<std::string> blanked;
        const std::string text = ComplianceFileText(context_.Session.Data, context_.Session.Tax, previous,
                                                    context_.Months, &blanked);
        WriteComplianceFile(context_.Session.Data.Handle(), context_.Folder, text);
        if (!blanked.empty()) {
            hourglass.reset();
            prompter_.Tell("Characters written as blanks", BlankedCharactersText(blanked),
                           platform::Icon::Information);
        }
        return true;
    } catch (const ComplianceError& e) {
        // This handler stands before the general one so that the error's own title reaches the
        // box; the general one can only say "Error".
        hourglass.reset();
        prompter_.Tell(e.Title, e.what(), platform::Icon::Error);
    } catch (const std::exception& e) {
        hourglass.reset();
        prompter_.Tell("Error", e.what(), platform::Icon::Error);
    }
    return false;
}

// From page 1 there is no earlier page, so Back returns to the screen that opened the wizard. From
// the success page it leads to page 3 again, where the file can be made once more, perhaps in
// another folder.
void Wizard_Compliance::Back_Click() {
    if (Page == 1) {
        if (context_.EnableOpener) context_.EnableOpener();
        close();
        return;
    }
    Go(Page - 1);
}

// Leaves for the main menu, unlike Back on page 1, which enables the opener. The months and folder
// already stored in the context remain for the next time the wizard is opened.
void Wizard_Compliance::Cancel_Click() {
    if (context_.CancelToMenu) context_.CancelToMenu();
    close();
}

// Uses the context's chooser when one is set and the standard one otherwise; both start from the
// text now in the box.
void Wizard_Compliance::Browse_Click() {
    const QString chosen = context_.ChooseFolder
                               ? context_.ChooseFolder(this, TransferBox->text())
                               : ChooseComplianceFolder(context_.Prompter, context_.Screen,
                                                        DataFolderText(context_), TransferBox->text(), this);
    // An empty answer means the chooser was cancelled, so the box and the stored folder keep their
    // values.
    if (chosen.isEmpty()) return;
    TransferBox->setText(chosen);
    // Stored at once, so a browsed folder survives going back a page. MakeFile reads the box
    // again, so text edited after browsing is what counts.
    context_.Folder = platform::Utf8ToCp1252(chosen.toStdString());
}

} // namespace efiling::ui

#include "moc_Wizard_Compliance.cpp"
