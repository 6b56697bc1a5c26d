/*
 * Shows and edits the link between the payroll and the accounts program: its folder, the PAYE
 * option and a main code and subcode for each PAYE entry. The constructor only builds the widgets;
 * Entering loads the stored state and has to run before the card is used. Tick and Untick fill and
 * empty the details, and OptionClicked, ListSubcodes and CodeChosen keep the code lists in step
 * with each other. They share codes_, the code file last read, and entries_, the number of rows in
 * use. OkPressed gathers the choices for RunLinkCardOK, which does the checking and storing, and
 * every way out goes through Finish.
 */
#include "accounts/ui/AccountsLinkCard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounts/AccountsLinkFiles.h"
#include "common/ui/Caption.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "employees/ui/SubScreenSupport.h"
#include "platform/FileSystem.h"

namespace accounts::ui {

using employees::ui::RecordText;
using employees::ui::ScreenText;

namespace {

// findData gives -1 for a value that is not in the list, and setting that index leaves the list
// with nothing selected. Pass found to tell a missing value from a selected one.
void SelectByValue(QComboBox* list, std::int32_t value, bool* found = nullptr) {
    const int i = list->findData(value);
    list->setCurrentIndex(i);
    if (found) *found = i >= 0;
}

// Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness is
// switched off for all three, the checks are removed, and it is switched on again. Each step needs
// its own loop, because the buttons act as one group.
void ClearOptions(std::array<QRadioButton*, 3>& options) {
    for (auto* o : options)
        o->setAutoExclusive(false);
    for (auto* o : options)
        o->setChecked(false);
    for (auto* o : options)
        o->setAutoExclusive(true);
}

} // namespace

// Widgets get a parent as they are made, so Qt deletes them with the card. The object names matter
// beyond styling: OkPressed finds the control to focus by its name.
AccountsLinkCard::AccountsLinkCard(AccountsScreenContext context, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), context_(std::move(context)) {
    context_.Prompter.SetOwner(this);
    // Set before the buttons are made, since objectName() is handed to MakeScreenButtons below.
    setObjectName("AccountsLinkCard");
    setWindowTitle("8 - Accounts Link");

    auto* folderFrame = new QGroupBox("Accounts program", this);
    auto* folderLayout = new QHBoxLayout(folderFrame);
    auto* folderLabel = new QLabel("Folder of the Tormachan GP accounts program:", folderFrame);
    AccountsFolderBox = new QLineEdit(folderFrame);
    AccountsFolderBox->setObjectName("AccountsFolderBox");
    AccountsFolderBox->setReadOnly(true);
    // Shown only (the folder is chosen by its button): light grey, as the boxes that take no input.
    common::ui::SetBackColour(AccountsFolderBox, QColor(224, 224, 224));
    AccountsFolderBtn = common::ui::ScreenButton("AccountsFolderBtn", "Choose &folder...", folderFrame);
    folderLayout->addWidget(folderLabel);
    folderLayout->addWidget(AccountsFolderBox, 1);
    folderLayout->addWidget(AccountsFolderBtn);

    WindowsCheck = new QCheckBox(
        "Click here to switch on the direct transfer to the Tormachan Windows accounts software.", this);
    WindowsCheck->setObjectName("WindowsCheck");

    AccountsNameFrame = new QGroupBox("Accounts Name", this);
    auto* nameLayout = new QVBoxLayout(AccountsNameFrame);
    AccountsComboLabel =
        new QLabel("The account to which the payroll data is transferred is set in the accounts "
                   "program.  The account is:-",
                   AccountsNameFrame);
    AccountsComboLabel->setObjectName("AccountsComboLabel");
    AccountsComboLabel->setWordWrap(true);
    AccountsName = new QLineEdit(AccountsNameFrame);
    AccountsName->setObjectName("AccountsName");
    nameLayout->addWidget(AccountsComboLabel);
    nameLayout->addWidget(AccountsName);

    PayeFrame = new QGroupBox("PAYE Entry", this);
    auto* payeLayout = new QVBoxLayout(PayeFrame);
    const char* options[] = {"One PAYE entry", "Separate Tax and NIC",
                             "Entries for trainee and employee tax and NIC."};
    for (int i = 0; i < 3; ++i) {
        // A reference to the member pointer, so the new button is stored in AccountsOption itself.
        auto*& o = AccountsOption[static_cast<std::size_t>(i)];
        o = new QRadioButton(options[i], PayeFrame);
        o->setObjectName(QString("AccountsOption%1").arg(i));
        payeLayout->addWidget(o);
        // clicked is emitted for the user's clicks but not by setChecked, so Tick has to call
        // OptionClicked itself after checking a button.
        connect(o, &QRadioButton::clicked, this, [this, i] { OptionClicked(i); });
    }

    CodesFrame = new QGroupBox("Codes (and subcodes) for PAYE entry", this);
    auto* codes = new QGridLayout(CodesFrame);
    for (int r = 0; r < 4; ++r) {
        const auto i = static_cast<std::size_t>(r);
        CodeText[i] = new QLabel(CodesFrame);
        CodeText[i]->setObjectName(QString("CodeText%1").arg(r));
        CodeCombo[i] = new QComboBox(CodesFrame);
        CodeCombo[i]->setObjectName(QString("CodeCombo%1").arg(r));
        SubCodeCombo[i] = new QComboBox(CodesFrame);
        SubCodeCombo[i]->setObjectName(QString("SubCodeCombo%1").arg(r));
        for (auto* list : {CodeCombo[i], SubCodeCombo[i]})
            list->setMinimumWidth(common::ui::TwipsToPixelsX(2200, list));
        codes->addWidget(CodeText[i], r + 1, 0);
        codes->addWidget(CodeCombo[i], r + 1, 1);
        codes->addWidget(SubCodeCombo[i], r + 1, 2);
        // activated fires only when the user picks an item. Filling the lists or setting their
        // index in code therefore does not run CodeChosen or move the focus.
        connect(CodeCombo[i], &QComboBox::activated, this, [this, r] { CodeChosen(r); });
    }
    // The headings above the lists, the code's letter reaching the first code.
    ComboHeading[0] = common::ui::Caption("&Code", CodeCombo[0], CodesFrame);
    ComboHeading[1] = new QLabel("Subcode", CodesFrame);
    for (int h = 0; h < 2; ++h) {
        ComboHeading[static_cast<std::size_t>(h)]->setObjectName(QString("ComboHeading%1").arg(h));
        codes->addWidget(ComboHeading[static_cast<std::size_t>(h)], 0, h + 1);
    }

    auto* explanation = new QGroupBox("Accounts Link", this);
    auto* explanationLayout = new QVBoxLayout(explanation);
    for (const char* text :
         {"The payroll can send the monthly staff and PAYE payments to the expenditure ledger of the "
          "accounts "
          "program.",
          "Tick the box to transfer the payroll data; the details of the link are then asked for.",
          "See the HELP screen for full instruction."}) {
        auto* label = new QLabel(text, explanation);
        label->setWordWrap(true);
        explanationLayout->addWidget(label);
    }

    const auto buttons = employees::ui::MakeScreenButtons(this, context_.Link(), objectName(), false);
    OK6 = buttons.OK;
    Cancel6 = buttons.Cancel;
    Help6 = buttons.Help;
    OK6->setObjectName("OK6");
    Cancel6->setObjectName("Cancel6");
    Help6->setObjectName("Help6");

    auto* left = new QVBoxLayout;
    left->addWidget(WindowsCheck);
    left->addWidget(AccountsNameFrame);
    left->addWidget(PayeFrame);
    left->addWidget(CodesFrame);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addWidget(explanation, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(folderFrame);
    layout->addLayout(body);
    layout->addStretch(1); // on the setup screen's taller page the spare room goes below the frames
    layout->addLayout(buttons.Row);

    // Unticking here only clears the screen; the stored link is not touched until OK is pressed.
    connect(WindowsCheck, &QCheckBox::clicked, this, [this](bool ticked) {
        if (!ticked) {
            Untick();
            return;
        }
        // Tick reads files and may throw. An exception must not pass out of a slot into Qt's event
        // loop, so it is caught and shown here.
        try {
            Tick();
        } catch (const std::exception& e) {
            context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        }
    });
    connect(AccountsFolderBtn, &QPushButton::clicked, this, &AccountsLinkCard::ChooseFolder);
    connect(OK6, &QPushButton::clicked, this, &AccountsLinkCard::OkPressed);
    connect(Cancel6, &QPushButton::clicked, this, &AccountsLinkCard::Finish);
    common::ui::ApplyColourScheme(this, context_.Screen);
    adjustSize();
}

const platform::Folder& AccountsLinkCard::DataFolder() {
    return context_.Session.DataFolder();
}

// Loads the card from disk, both when it is opened and after a new folder is chosen. Returns false
// when the card has already called Finish, so a caller must not go on to show it.
bool AccountsLinkCard::Entering() {
    const auto& data = context_.Session.Data;
    AccountsFolderBox->setText(ScreenText(ReadAccountsProgramFolder(DataFolder())));
    folder_ = FindAccountsPayrollFolder(context_.Session);
    const bool found = folder_.has_value();
    // Without the payroll folder only the folder button and the buttons that leave the card or
    // show help stay usable.
    for (QWidget* w :
         std::initializer_list<QWidget*>{WindowsCheck, AccountsNameFrame, PayeFrame, CodesFrame, OK6})
        w->setEnabled(found);
    if (!found) {
        // The folder is the practice's choice: the card stays open on it so it can be chosen.
        Untick();
        WindowsCheck->setChecked(false);
        NoAccountsSoftwareMessage().Tell(context_.Prompter);
        AccountsFolderBtn->setFocus();
        return true;
    }
    linkState_ = ReadAccountsLinkFile(data).LinkState();
    if (linkState_ == LinkOn) {
        bool cleared = false;
        // An existing link is checked before its details are shown. If the check fails the card
        // closes, and LinkChanged is called first when the check also cleared the link, so that
        // the owner can catch up.
        if (!CheckAccountsLink(context_.Session, context_.Prompter, &cleared)) {
            if (cleared && context_.LinkChanged) context_.LinkChanged();
            Finish();
            return false;
        }
    }
    if (linkState_ == 0 || linkState_ == LinkOn) {
        WindowsCheck->setEnabled(true);
        WindowsCheck->setChecked(false);
        // Empties the details first, so that Tick below starts from a clean card and nothing is
        // left from an earlier folder.
        Untick();
    }
    if (linkState_ == LinkOn) {
        // setChecked does not emit clicked, hence the direct call of Tick.
        WindowsCheck->setChecked(true);
        // False means that a stored code is no longer in the code file, or that the number of
        // entries fits no option. The user may then clear the link; whichever answer is given, the
        // card closes.
        if (!Tick()) {
            const auto m = LinkCardFaultyMessage();
            if (m.Ask(context_.Prompter, platform::Buttons::OkCancel, platform::Answer::Cancel) ==
                platform::Answer::Ok) {
                ClearAccountsLink(data);
                if (context_.LinkChanged) context_.LinkChanged();
                LinkDisconnectedMessage().Tell(context_.Prompter);
            }
            Finish();
            return false;
        }
    }
    return true;
}

// Returns the details to their empty, disabled state without writing anything, and leaves
// linkState_ alone. The hidden code lists keep their items until OptionClicked next clears them.
void AccountsLinkCard::Untick() {
    ClearOptions(AccountsOption);
    for (auto* o : AccountsOption)
        o->setEnabled(false);
    PayeFrame->setEnabled(false);
    for (std::size_t i = 0; i < 4; ++i) {
        CodeText[i]->clear();
        CodeText[i]->hide();
        CodeCombo[i]->hide();
        SubCodeCombo[i]->hide();
        SetListBackground(SubCodeCombo[i], false, context_.Screen);
    }
    for (auto* h : ComboHeading)
        h->hide();
    CodesFrame->setEnabled(false);
    AccountsNameFrame->setEnabled(false);
    AccountsComboLabel->setEnabled(false);
    AccountsName->clear();
    AccountsName->setEnabled(false);
    employees::ui::SetBoxInUse(AccountsName, false, context_.Link());
    // With no rows in use, a later OptionClicked has to set the count again before CodeChosen can
    // step from row to row.
    entries_ = 0;
}

// Enables the details, reads the accounts program's codes afresh and restores the stored option.
// With a link that is on, it also selects each stored code and returns false at the first that
// cannot be found, leaving the card partly filled; without one it returns true and the codes are
// left for the user to choose.
bool AccountsLinkCard::Tick() {
    AccountsNameFrame->show();
    for (QWidget* w :
         std::initializer_list<QWidget*>{AccountsNameFrame, AccountsComboLabel, PayeFrame, CodesFrame})
        w->setEnabled(true);
    for (auto* o : AccountsOption)
        o->setEnabled(true);
    for (auto* list : CodeCombo)
        list->setEnabled(true);
    for (auto* h : ComboHeading)
        h->show();
    AccountsName->setEnabled(true);
    QPalette pal = AccountsName->palette();
    common::ui::SetBackRoles(pal, {QPalette::Base}, QColor(224, 224, 224));
    AccountsName->setPalette(pal);

    // Must be read before OptionClicked and ListSubcodes run, as both fill their lists from
    // codes_.
    codes_ = folder_ ? ReadAccountsCodes(*folder_) : AccountsCodeFile{};
    AccountsName->setText(
        common::ui::PadTextToWidth(ScreenText(AccountNameOf(codes_.Header)), 2475, AccountsName));

    const auto link = ReadAccountsLinkFile(context_.Session.Data);
    // A negative option means that the stored number of entries matches none of the three buttons,
    // so none is checked.
    const int option = OptionOfPayeEntries(link.PayeEntryCount());
    if (option >= 0) {
        AccountsOption[static_cast<std::size_t>(option)]->setChecked(true);
        OptionClicked(option);
    }
    if (linkState_ != LinkOn) return true;
    // The stored codes must still be among the accounts program's codes.
    const int entries = link.PayeEntryCount();
    if (option < 0) return false;
    // All main codes are checked before any subcode is listed. Row i of the card belongs to link
    // record 4 + i, so four entries use records 4 to 7.
    for (int i = 0; i < entries; ++i) {
        const auto& entry = link.Record(4 + i);
        bool found = false;
        SelectByValue(CodeCombo[static_cast<std::size_t>(i)], entry.Code, &found);
        if (!found) return false;
    }
    for (int i = 0; i < entries; ++i) {
        const auto& entry = link.Record(4 + i);
        const auto r = static_cast<std::size_t>(i);
        // Has to come before the subcode is selected, because it rebuilds the list that is
        // searched.
        ListSubcodes(i, entry.Code);
        if (!SubCodeCombo[r]->isEnabled()) continue; // "No subcodes available"
        // A subcode equal to the main code was stored for "main code only", so nothing is selected
        // in the subcode list.
        if (entry.Subcode == entry.Code) {
            SubCodeCombo[r]->setCurrentIndex(-1);
        } else {
            bool found = false;
            SelectByValue(SubCodeCombo[r], entry.Subcode, &found);
            if (!found) return false;
        }
    }
    return true;
}

// Sets up the rows for the chosen option and refills every list, which discards codes chosen
// before. With two entries, rows 0 and 1 are shown and rows 2 and 3 are hidden.
void AccountsLinkCard::OptionClicked(int option) {
    const int entries = PayeEntriesOfOption(option);
    entries_ = entries;
    CodesFrame->setEnabled(true);
    const auto captions = PayeRowCaptions(entries);
    const auto mains = MainCodes(codes_);
    for (std::size_t i = 0; i < 4; ++i) {
        const bool shown = static_cast<int>(i) < entries;
        CodeText[i]->setText(shown ? QString::fromStdString(captions[i]) : QString());
        CodeText[i]->setVisible(shown);
        CodeCombo[i]->setVisible(shown);
        SubCodeCombo[i]->setVisible(shown);
        CodeCombo[i]->clear();
        SubCodeCombo[i]->clear();
        // Each item carries its code number as data; SelectByValue searches by it and OkPressed
        // reads it back.
        for (const auto& c : mains)
            CodeCombo[i]->addItem(ScreenText(c.Name.Trimmed()), c.Number);
        // Qt selects the first item added to an empty list. Clearing the index makes the user
        // choose a code instead of accepting the first by accident.
        CodeCombo[i]->setCurrentIndex(-1);
        // Stays disabled until a main code has been chosen, as the subcodes depend on it.
        SubCodeCombo[i]->setEnabled(false);
        SetListBackground(SubCodeCombo[i], false, context_.Screen);
    }
}

// Replaces a row's subcodes with those of the given main code. The enabled state of the list
// afterwards tells Tick, CodeChosen and OkPressed whether there are real subcodes to choose from.
void AccountsLinkCard::ListSubcodes(int row, std::int32_t mainCode) {
    auto* list = SubCodeCombo[static_cast<std::size_t>(row)];
    list->setEnabled(true);
    list->clear();
    for (const auto& c : SubcodesOf(codes_, mainCode))
        list->addItem(ScreenText(c.Name.Trimmed()), c.Number);
    if (list->count() == 0) {
        // The placeholder carries the main code as its value, so reading the list still gives a
        // usable number; disabling it shows that there is nothing to choose.
        list->addItem("No subcodes available", mainCode);
        list->setCurrentIndex(0);
        list->setEnabled(false);
        SetListBackground(list, false, context_.Screen);
    } else {
        list->setCurrentIndex(-1);
        SetListBackground(list, true, context_.Screen);
    }
}

// Refills the row's subcodes and then moves the focus on: to the subcode list if it has choices,
// otherwise to the next row's code, or to OK after the last row. With two entries and no subcodes,
// row 0 leads to row 1, and row 1 to OK.
void AccountsLinkCard::CodeChosen(int row) {
    auto* code = CodeCombo[static_cast<std::size_t>(row)];
    if (code->currentIndex() < 0) return;
    ListSubcodes(row, code->currentData().toInt());
    // The subcodes are already up to date at this point; only the jump of focus is skipped, so the
    // user can keep moving through the code list.
    if (common::ui::SteppingThrough(code)) return;
    auto* list = SubCodeCombo[static_cast<std::size_t>(row)];
    if (list->isEnabled())
        list->setFocus();
    else if (row + 1 < entries_)
        CodeCombo[static_cast<std::size_t>(row + 1)]->setFocus();
    else
        OK6->setFocus();
}

// Does nothing if no chooser was supplied or the choice comes back empty. If storing the folder
// fails, the card stays as it was.
void AccountsLinkCard::ChooseFolder() {
    if (!context_.ChooseFolder) return;
    const QString chosen = context_.ChooseFolder(this, AccountsFolderBox->text());
    if (chosen.isEmpty()) return;
    try {
        WriteAccountsProgramFolder(DataFolder(), RecordText(chosen));
    } catch (const std::exception& e) {
        context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    // Reloads everything from the new folder, so choices on the card that were not stored are
    // lost.
    Entering();
}

// Gathers the state of the controls without judging it. All four rows are read, hidden ones too; a
// row without a selection leaves its code or subcode unset. linkState_ goes along as it was when
// the card was loaded.
void AccountsLinkCard::OkPressed() {
    LinkCardChoice choice;
    choice.Ticked = WindowsCheck->isChecked();
    for (int i = 0; i < 3; ++i)
        if (AccountsOption[static_cast<std::size_t>(i)]->isChecked()) choice.Option = i;
    for (std::size_t i = 0; i < 4; ++i) {
        auto& row = choice.Rows[i];
        if (CodeCombo[i]->currentIndex() >= 0) row.Code = CodeCombo[i]->currentData().toInt();
        // Passed beside the value because a disabled list may still hold the placeholder, whose
        // value is the main code.
        row.SubcodeEnabled = SubCodeCombo[i]->isEnabled();
        if (SubCodeCombo[i]->currentIndex() >= 0) row.Subcode = SubCodeCombo[i]->currentData().toInt();
    }
    // Taken from the code file that filled the lists, so the identifiers belong to the same
    // reading as the chosen codes.
    choice.IdentifierA = codes_.Header.IdentifierA;
    choice.IdentifierB = codes_.Header.IdentifierB;
    LinkCardResult result;
    try {
        result = RunLinkCardOK(context_.Session.Data, context_.Prompter, choice, linkState_);
    } catch (const std::exception& e) {
        context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    // LinkChanged is called before Finish, so the owner hears of the new link while the card is
    // still in use.
    if (result.Stored) {
        if (context_.LinkChanged) context_.LinkChanged();
        Finish();
        return;
    }
    // After a refusal the result may name a control; it is looked up by object name, and an
    // unknown name simply leaves the focus where it is.
    if (!result.Focus.empty())
        if (auto* w = findChild<QWidget*>(QString::fromStdString(result.Focus))) w->setFocus();
}

// The common end for OK, Cancel and a failed loading. The signal goes out before the optional
// callback, and the card does not hide or delete itself here.
void AccountsLinkCard::Finish() {
    emit Finished();
    if (context_.Closed) context_.Closed();
}

} // namespace accounts::ui

#include "moc_AccountsLinkCard.cpp"
