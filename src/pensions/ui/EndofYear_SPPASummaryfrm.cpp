/*
 * Runs the end-of-year dialog for the Scottish pension returns: worksheets for all or one
 * employee, a yearly summary, or a CSV file made through a wizard. OptionChosen sets which
 * controls apply to the selected return, and NumberOptionChosen fills the employee list only when
 * a single employee is wanted. OK_Click follows the checked option into the wizard or a print job,
 * and turns exceptions into a message. The employee list and EmployeeListNumbers run in parallel,
 * so they are cleared and filled together. The file's folder is kept outside the dialog and
 * survives its closing.
 */
#include "pensions/ui/EndofYear_SPPASummaryfrm.h"

#include <memory>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/PrintPrimitives.h"
#include "common/Validation.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "pensions/PensionDocuments.h"
#include "pensions/SPPAFile.h"
#include "pensions/ui/Browse_SPPAfile.h"
#include "pensions/ui/Wizard_SPPA.h"
#include "platform/qt/QtText.h"
#include "printing/ui/CardPrinting.h"
#include "store/Tables.h"

namespace pensions::ui {

namespace {

// A list that cannot be used shows the screen's colour, as the form around it.
void ListInUse(QComboBox* list, bool inUse, const common::ScreenGeometry* screen) {
    // Enabling and colouring go together here, so that callers cannot change one and forget the
    // other.
    list->setEnabled(inUse);
    common::ui::SetListFace(list, inUse ? QColor(Qt::white) : common::ui::FormBackColour(screen));
}

} // namespace

// Returns a reference to one text shared by the whole program run, so callers can assign to it. It
// starts empty, and OK_Click fills in the default folder at the first need.
std::string& SPPAFileFolder() {
    static std::string folder;
    return folder;
}

EndofYear_SPPASummaryfrm::EndofYear_SPPASummaryfrm(const printing::ui::PrintMenuContext& context,
                                                   QWidget* parent)
    : QDialog(parent), context_(context) {
    context_.Prompter.SetOwner(this);
    setWindowTitle("End of year options - Scottish Pension Agency");
    setObjectName("EndofYear_SPPASummaryfrm");
    auto* l = new QVBoxLayout(this);

    auto* options = new QGroupBox("Select an option", this);
    auto* ol = new QVBoxLayout(options);
    const char* captions[] = {
        "NSR03 - annual summary of employee payments, (or to construct an NSR02 for an employee who leaves "
        "mid-year).",
        "Summary of Contributions Received 2007-2008",
        "Prepare an End of Year NSR03 file for transmission to the SPPA in CSV format."};
    // The ids 0 to 2 are what idClicked passes to OptionChosen, so the order of the captions fixes
    // the meaning of each number.
    auto* optionGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[i], options);
        option->setObjectName("SPPAOption" + QString::number(i));
        optionGroup->addButton(option, i);
        ol->addWidget(option);
        SPPAOption[static_cast<std::size_t>(i)] = option;
    }
    l->addWidget(options);

    NumberFrame = new QGroupBox("Number of Employees", this);
    NumberFrame->setObjectName("NumberFrame");
    auto* nl = new QHBoxLayout(NumberFrame);
    // Kept as a member, unlike the group above, because OptionChosen has to suspend its
    // exclusiveness.
    numberGroup_ = new QButtonGroup(this);
    const char* numberCaptions[] = {"&All employees", "A &single employee"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(numberCaptions[i], NumberFrame);
        option->setObjectName("PensionNumberOption" + QString::number(i));
        numberGroup_->addButton(option, i);
        nl->addWidget(option);
        PensionNumberOption[static_cast<std::size_t>(i)] = option;
    }
    PensionNumberCombo = new QComboBox(NumberFrame);
    PensionNumberCombo->setObjectName("PensionNumberCombo");
    // The list is empty when the layout is made, so its width is set by a count of characters and
    // not by its entries.
    PensionNumberCombo->setMinimumContentsLength(24);
    nl->addWidget(PensionNumberCombo);
    l->addWidget(NumberFrame);

    SPPAColourCheck = new QCheckBox("Print using &colour", this);
    SPPAColourCheck->setObjectName("SPPAColourCheck");
    // The practice's setting is only the starting value. The box is shown for the summary alone,
    // and OK_Click reads it only there.
    SPPAColourCheck->setChecked(context_.Session.Practice.ColourPrinting == 1);
    ToPdfCheck = new QCheckBox("Print to a PDF file", this);
    ToPdfCheck->setObjectName("ToPdfCheckSPPA");
    l->addWidget(SPPAColourCheck);
    l->addWidget(ToPdfCheck);

    auto* notes = new QGroupBox(this);
    auto* notesLayout = new QVBoxLayout(notes);
    for (const char* text : {"Print an NS03 for each employee and transfer the figures to the official NSR03 "
                             "forms.  The  Summary "
                             "of Annual returns can be printed and sent directly to the SPPA.",
                             "The third option will place the employee NSR03s on a file which can be sent by "
                             "e-mail to the Scottish "
                             "Pension Agency."}) {
        auto* note = new QLabel(text, notes);
        note->setWordWrap(true);
        notesLayout->addWidget(note);
    }
    l->addWidget(notes);

    auto* buttons = new QHBoxLayout;
    PrinterSetup = common::ui::ScreenButton("PrinterSetup", "P&rinter Setup", this);
    OK = common::ui::ScreenButton("OK", "OK", this);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    Help = common::ui::ScreenButton("Help", "Help", this);
    buttons->addWidget(PrinterSetup);
    buttons->addStretch();
    for (QPushButton* b : {OK, Cancel, Help})
        buttons->addWidget(b);
    l->addLayout(buttons);

    // Both signals answer clicks, not setChecked, which is why the constructor calls OptionChosen
    // itself further down.
    connect(optionGroup, &QButtonGroup::idClicked, this, &EndofYear_SPPASummaryfrm::OptionChosen);
    connect(numberGroup_, &QButtonGroup::idClicked, this, &EndofYear_SPPASummaryfrm::NumberOptionChosen);
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(PrinterSetup, &QPushButton::clicked, this, [this] {
        // The function may be empty; OptionChosen disables the button in that case, and the test
        // here guards the call as well.
        if (context_.PrinterSetup) context_.PrinterSetup(this);
    });
    connect(Help, &QPushButton::clicked, this, [this] {
        // Looked up at the moment of the click, so a function given through SetHelp after
        // construction is the one used.
        if (showHelp_)
            showHelp_(objectName(), this);
        else
            common::ui::OpenHelpTopic(objectName());
    });
    // The program's help unless the opener gives its own (from either opener, the print menu too).
    Help->setEnabled(common::ui::HelpTopicAvailable(objectName()));
    // Escape is Cancel, F1 Help, F2 and Enter from a box OK.
    common::ui::ScreenKeys::Attach(this, OK, Cancel, [this] {
        if (Help->isEnabled()) Help->click();
    });
    // Comes before the first OptionChosen, which gives the disabled employee list its own colour
    // on top of the scheme.
    if (context_.Screen) common::ui::ApplyColourScheme(this, *context_.Screen);

    SPPAOption[0]->setChecked(true);
    // Brings the other controls into line with the option just checked: the number frame enabled,
    // "All employees" set, the employee list empty and the colour box hidden.
    OptionChosen(0);
    SPPAOption[0]->setFocus();
    // Centred on the screen, whichever screen opened it.
    if (context_.Screen) common::ui::CentreWindow(*this, *context_.Screen);
}

// Resets everything that depends on the return chosen, including an employee already picked: going
// to another option and back starts again with "All employees".
void EndofYear_SPPASummaryfrm::OptionChosen(int option) {
    const bool worksheets = option == 0;
    NumberFrame->setEnabled(worksheets);
    // Both number options cleared: an exclusive group would keep one of them checked.
    numberGroup_->setExclusive(false);
    // Both buttons go off for the summary and the file, so OK_Click cannot find "single employee"
    // still checked from before.
    for (auto* number : PensionNumberOption) {
        number->setEnabled(worksheets);
        number->setChecked(false);
    }
    // Restored before a button is checked, so the pair excludes each other again from here on.
    numberGroup_->setExclusive(true);
    if (worksheets) PensionNumberOption[0]->setChecked(true);
    // The names and their numbers are dropped together; a leftover in either would pair a name
    // with the wrong employee.
    PensionNumberCombo->clear();
    EmployeeListNumbers.clear();
    ListInUse(PensionNumberCombo, false, context_.Screen);
    SPPAColourCheck->setVisible(option == 1);
    // The third option writes a file and does not print from here, so printer setup is offered
    // only for the first two, and only if the opener supplied it.
    PrinterSetup->setEnabled(option != 2 && context_.PrinterSetup);
}

void EndofYear_SPPASummaryfrm::SetHelp(std::function<void(const QString& topic, QWidget* from)> show) {
    showHelp_ = std::move(show);
    // Worked out again because the constructor could judge only by the built-in help topic.
    // Passing an empty function falls back to that same test.
    Help->setEnabled(static_cast<bool>(showHelp_) || common::ui::HelpTopicAvailable(objectName()));
}

// Called with 1, reads the employee file afresh and lists the members; called with 0, leaves the
// list empty and disabled. Clearing first keeps a second click from adding the same names twice.
void EndofYear_SPPASummaryfrm::NumberOptionChosen(int option) {
    PensionNumberCombo->clear();
    EmployeeListNumbers.clear();
    if (option != 1) {
        ListInUse(PensionNumberCombo, false, context_.Screen);
        return;
    }
    // Every slot in use whose employee is in the NHS pension scheme, leavers included.
    const auto& data = context_.Session.Data;
    auto file = data.OpenEmployeeFile();
    // Employee numbers start at 1 and the last slot is included. Skipped slots make an entry's
    // position differ from its number: if slots 1, 4 and 7 qualify, the numbers kept are 1, 4 and
    // 7, and entry 1 stands for employee 4.
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const store::EmployeeRecord employee = data.ReadEmployeeRecord(file, e);
        if (!store::InUse(employee.InUse) || employee.PensionScheme != 1) continue;
        PensionNumberCombo->addItem(platform::FromCp1252(store::EmployeeFullName(employee)));
        EmployeeListNumbers.push_back(e);
    }
    // Qt makes the first entry current when an empty list is filled. Without this line the first
    // employee would count as chosen, and OK_Click could not tell that nobody had been picked.
    PensionNumberCombo->setCurrentIndex(-1);
    ListInUse(PensionNumberCombo, true, context_.Screen);
}

// True means the wizard was accepted or the print job reported success. A refused check, a
// declined question and an exception all give false.
bool EndofYear_SPPASummaryfrm::OK_Click() {
    auto& session = context_.Session;
    auto& prompter = context_.Prompter;
    try {
        const auto source = SourceOf(session.Data, session.Practice);
        if (SPPAOption[2]->isChecked()) {
            // A reference made only of blanks counts as missing. The dialog then closes with
            // EndOfYearLeft, as the reference has to be entered on another screen.
            if (store::Trim(session.Practice.PensionPracticeReference).empty()) {
                prompter.Tell(
                    "Practice Reference number is missing.",
                    common::Paragraphs({"The program has spotted that you have not entered a Practice "
                                        "Reference number in screen 4 of Setup/Options (Practice NHS "
                                        "Pension Details)",
                                        "This reference number must be entered before a file can be "
                                        "produced to send to SPPA.",
                                        "Return to Setup/Options screen 4 and enter your reference "
                                        "number."}),
                    platform::Icon::Error);
                done(EndOfYearLeft);
                return false;
            }
            // The default is taken only while no folder is known, so a folder set earlier in the
            // same run is kept when the dialog is opened again.
            if (SPPAFileFolder().empty()) SPPAFileFolder() = SPPADefaultFolder(source);
            const std::unique_ptr<Wizard_SPPA> wizard(
                common::ui::NewScreen<Wizard_SPPA>(this, source, prompter, SPPAFileFolder()));
            // The function captures this dialog, and the wizard holding it is destroyed at the end
            // of the branch, so it cannot outlive what it refers to.
            wizard->ChooseFolder = [this](QWidget* parent, const std::string& current) {
                // ChooseSPPAFolder needs a reference, while the context's screen may be null. The
                // fallback is static, so the reference stays valid for as long as the chooser
                // runs.
                static const common::ScreenGeometry plain;
                const common::ScreenGeometry& screen = context_.Screen ? *context_.Screen : plain;
                return ChooseSPPAFolder(context_.Prompter, screen,
                                        QString::fromStdString(context_.Session.Data.Path().string()),
                                        QString::fromStdString(current), parent)
                    .toStdString();
            };
            const int ended =
                common::ui::OpenScreenModal(*wizard, this,
                                            {.Place = common::ui::Placement::WhereItStands(),
                                             .OpenerWaits = false,
                                             .BeforeShowing = [this](QWidget& w) {
                                                 if (context_.Screen)
                                                     common::ui::CentreWindow(w, *context_.Screen);
                                                 return true;
                                             }});
            // Cancelling the wizard closes this dialog too. After any other ending it stays open,
            // and the result tells only whether the wizard was accepted.
            if (ended == Wizard_SPPA::Cancelled) done(EndOfYearLeft);
            return ended == QDialog::Accepted;
        }
        // Taken once, before any question or print dialog, and shared by both printing branches;
        // the file branch has already returned.
        const auto stamp = StampNow();
        if (SPPAOption[1]->isChecked()) {
            const std::string q = "\"";
            // Only Yes goes on; No and Cancel both leave the dialog open with nothing printed.
            if (prompter.Ask(
                    "Summary print-out",
                    common::Paragraphs(
                        {"This option will print the " + q + "Summary of Contributions Received " +
                             store::TaxYearStartYear + "/" + store::TaxYearEndYear + "." + q,
                         "This is a new print-out which is now requested by SPPA.  It gathers together the "
                         "figures that should have been sent to the Agency every month.",
                         "Note that the program will pick up all pension contributions that have been "
                         "made - if an employee has left the pension scheme mid-year the summary will "
                         "include the contributions deducted in the earlier months.",
                         "Do you want to print this summary?"}),
                    platform::Icon::Information, platform::Buttons::YesNoCancel,
                    platform::Answer::Yes) != platform::Answer::Yes)
                return false;
            const bool colour = SPPAColourCheck->isChecked();
            // A notice, not a refusal: it appears when colour is ticked while the practice's
            // shading setting is not 1, and the printing then continues.
            if (colour && session.Practice.PrintShading != 1)
                prompter.Tell(
                    "No colour without shading",
                    common::Paragraphs({"Printing is colour is only possible when the \"print with "
                                        "shading\" option has been selected in the Setup/Options screen "
                                        "number 1.",
                                        "Otherwise the printing reverts to black/white."}),
                    platform::Icon::Information);
            return printing::ui::PrintCardDocument(
                context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
                    return PrintScottishSummaryDocument(job, source, colour, stamp);
                });
        }
        // Zero stands for all members; a real employee number is at least 1, so the two cannot be
        // confused.
        int employee = 0;
        if (PensionNumberOption[1]->isChecked()) {
            const int index = PensionNumberCombo->currentIndex();
            // The second test keeps the entry within EmployeeListNumbers, so the lookup below
            // cannot run past its end even if the two lists differed in length.
            if (index < 0 || index >= static_cast<int>(EmployeeListNumbers.size())) {
                prompter.Tell("Error", "You have failed to select a single employee.",
                              platform::Icon::Warning);
                PensionNumberCombo->setFocus();
                PensionNumberCombo->showPopup();
                return false;
            }
            employee = EmployeeListNumbers[static_cast<std::size_t>(index)];
            // The single employee also becomes the session's current one; printing for all leaves
            // the current employee as it was.
            session.CurrentEmployeeNumber = employee;
        }
        // Every member's worksheet in one document (or the one chosen); no member says so before any dialog.
        return printing::ui::PrintCardDocument(
            context_, this, ToPdfCheck->isChecked(), [&](common::PrintJob& job) {
                return PrintNSR03Document(job, source, employee, false, stamp, context_.EmployeePhoto);
            });
    } catch (const std::exception& e) {
        // Covers all three branches, including the reading of the source data at the top. The
        // dialog stays open, so the operator can try again.
        prompter.Tell("Error", e.what(), platform::Icon::Error);
        return false;
    }
}

} // namespace pensions::ui

#include "moc_EndofYear_SPPASummaryfrm.cpp"
