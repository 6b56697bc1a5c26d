#include "accounts/ui/Accounts_EmployeeDataFrm.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "accounts/AccountsLink.h"
#include "accounts/EmployeeAccountsEntry.h"
#include "accounts/ui/AccountsScreenContext.h"
#include "common/ui/Caption.h"
#include "common/ui/FocusHighlight.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "employees/ui/SubScreenSupport.h"
#include "platform/FileSystem.h"

namespace accounts::ui {

using employees::ui::RecordText;
using employees::ui::ScreenText;

namespace {
// Down or Enter in a code list goes on to the text of the entry; the code stays as chosen, and no other
// arrow or paging key changes it either (the list opens with Alt+Down or F4, or a letter picks a code).
class CodeListKeys : public QObject {
  public:
    CodeListKeys(QWidget* list, QWidget* text) : QObject(list), text_(text) {
        list->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool onward = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                            (key->key() == Qt::Key_Down && !(key->modifiers() & Qt::AltModifier));
        if (onward && text_) {
            text_->setFocus(Qt::TabFocusReason);
            return true;
        }
        const bool alt = key->modifiers() & Qt::AltModifier;
        switch (key->key()) {
        case Qt::Key_Up:
            return !alt;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
        }
    }

  private:
    QPointer<QWidget> text_;
};
} // namespace

Accounts_EmployeeDataFrm::Accounts_EmployeeDataFrm(const employees::ui::EmployeeScreenLink& link,
                                                   store::AccountsLinkRecord* current,
                                                   std::function<void()> linkChanged, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link), current_(current),
      linkChanged_(std::move(linkChanged)) {
    link_.Prompter.SetOwner(this);
    setObjectName("Accounts_EmployeeDataFrm");
    setWindowTitle("Definition of Accounts entry.");
    setAttribute(Qt::WA_DeleteOnClose);

    auto* instructions = new QGroupBox("Transfer of Payroll data to Accounts", this);
    auto* instructionLayout = new QVBoxLayout(instructions);
    for (
        const char* text :
        {"For an employee payroll data to be transferred to the accounts package you must define the form of "
         "accounts entry.",
         "You must select an expenditure code (and subcode).  Click on the expenditure code list box and the "
         "available codes will appear.  When a code is selected any subcodes will be presented in the "
         "subcode "
         "list, and the correct subcode should be chosen."}) {
        auto* label = new QLabel(text, instructions);
        label->setWordWrap(true);
        instructionLayout->addWidget(label);
    }
    auto* entry = new QGroupBox("Accounts entry", this);
    auto* grid = new QGridLayout(entry);
    const char* labels[] = {"Expenditure &Code", "Expenditure &SubCode", "&Text of entry"};
    for (int i = 0; i < 2; ++i) {
        auto*& c = Combo[static_cast<std::size_t>(i)];
        c = new QComboBox(entry);
        c->setObjectName(QString("Combo%1").arg(i));
        c->setMinimumWidth(common::ui::TwipsToPixelsX(2700, c));
    }
    box0 = new common::ui::EntryBox(entry);
    box0->setObjectName("box0");
    box0->setMaxLength(60);
    QWidget* fields[] = {Combo[0], Combo[1], box0};
    for (int i = 0; i < 3; ++i) {
        auto* label = common::ui::Caption(labels[i], fields[i], entry);
        grid->addWidget(label, i, 0);
        grid->addWidget(fields[i], i, 1);
    }

    const auto buttons = employees::ui::MakeScreenButtons(this, link_, objectName());
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;
    RemoveBtn = common::ui::ScreenButton("RemoveBtn", "Remove the  Accounts Entry", this);
    buttons.Row->insertWidget(0, RemoveBtn);
    box0->SetNext(OK);
    box0->SetPrevious(Combo[0]);
    box0->SetCancelButton(Cancel);
    for (auto* list : Combo) {
        new CodeListKeys(list, box0);
        common::ui::HighlightOnFocus(list); // pale cyan while it has the focus, white again after
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instructions);
    layout->addWidget(entry);
    layout->addLayout(buttons.Row);
    setMinimumWidth(common::ui::TwipsToPixelsX(6500, this));

    connect(Combo[0], &QComboBox::activated, this, [this] { MainCodeChosen(); });
    connect(Combo[1], &QComboBox::activated, this, [this] { common::ui::MoveOnFromChoice(Combo[1], box0); });
    common::ui::SetLeaveCheck(box0, [this](QWidget*) {
        box0->setText(common::ui::PadTextToWidth(box0->text().trimmed(), 2700, box0));
        return true;
    });
    connect(OK, &QPushButton::clicked, this, &Accounts_EmployeeDataFrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Accounts_EmployeeDataFrm::CancelPressed);
    connect(RemoveBtn, &QPushButton::clicked, this, [this] {
        if (link_.Flags) link_.Flags->AccountsLinkEdited = 0;
        if (current_) *current_ = store::BlankAccountsLink();
        common::ui::SetButtonTick(link_.Button, 0);
        CancelPressed();
    });
    common::ui::ApplyColourScheme(this, link_.Screen);
    adjustSize();
    Combo[0]->setFocus();
    try {
        Load();
    } catch (const std::exception& e) {
        link_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
    }
}

void Accounts_EmployeeDataFrm::Load() {
    Combo[0]->clear();
    Combo[1]->clear();
    Combo[1]->setEnabled(true);
    const auto& data = link_.Session.Data;
    const auto found = FindAccountsPayrollFolder(link_.Session);
    if (!found) {
        LinkCorruptedMessage().Tell(link_.Prompter);
        return;
    }
    if (!CheckAccountsLink(link_.Session, link_.Prompter)) {
        if (linkChanged_) linkChanged_();
        LinkChangedMessage().Tell(link_.Prompter);
        return;
    }
    codes_ = ReadAccountsCodes(*found);
    for (const auto& c : MainCodes(codes_))
        Combo[0]->addItem(ScreenText(c.Name.Trimmed()), c.Number);
    Combo[0]->setCurrentIndex(-1);
    common::ui::ResetEntryOverwriteFlags();
    const bool defined = link_.Flags && link_.Flags->AccountsLinkEdited != 0 && current_;
    if (!defined) {
        QString forename, surname;
        if (link_.EmployeeScreen) {
            if (auto* f = link_.EmployeeScreen->findChild<QLineEdit*>("ForeNameBox")) forename = f->text();
            if (auto* s = link_.EmployeeScreen->findChild<QLineEdit*>("SurnameBox")) surname = s->text();
        }
        box0->setText(common::ui::PadTextToWidth(
            ScreenText(DefaultEntryText(RecordText(forename), RecordText(surname))), 2700, box0));
        SetListBackground(Combo[1], true, link_.Screen);
        return;
    }
    box0->setText(common::ui::PadTextToWidth(ScreenText(current_->Text.Trimmed()), 2700, box0));
    if (!StoredCodesListed(codes_, current_->Code, current_->Subcode)) {
        // The accounts program's codes have changed under the stored entry.
        const auto answer =
            EntryCorruptMessage().Ask(link_.Prompter, platform::Buttons::OkCancel, platform::Answer::Cancel);
        if (answer == platform::Answer::Ok) {
            EraseEmployeeEntry(data, link_.Session.CurrentEmployeeNumber);
            if (current_) *current_ = store::BlankAccountsLink();
            // Closed once shown: the opener is still placing the screen until then.
            closeOnceShown_ = true;
        }
        return;
    }
    Combo[0]->setCurrentIndex(Combo[0]->findData(current_->Code));
    ListSubcodes(current_->Code);
    if (!Combo[1]->isEnabled()) return;
    Combo[1]->setCurrentIndex(current_->Subcode == current_->Code ? -1
                                                                  : Combo[1]->findData(current_->Subcode));
}

void Accounts_EmployeeDataFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!closeOnceShown_) return;
    closeOnceShown_ = false;
    // The employee screen closes too, and the main menu comes back.
    QTimer::singleShot(0, this, [this] {
        QPointer<QWidget> employeeScreen = link_.EmployeeScreen;
        // Closed as Cancel closes it, which gives the employee screen back.
        CancelPressed();
        if (employeeScreen) {
            // Left by its own Cancel: a close from outside only asks it to run that Cancel.
            if (auto* cancel = employeeScreen->findChild<QAbstractButton*>("Cancel"))
                cancel->click();
            else
                employeeScreen->close();
        }
    });
}

void Accounts_EmployeeDataFrm::ListSubcodes(std::int32_t mainCode) {
    Combo[1]->setEnabled(true);
    Combo[1]->clear();
    for (const auto& c : SubcodesOf(codes_, mainCode))
        Combo[1]->addItem(ScreenText(c.Name.Trimmed()), c.Number);
    if (Combo[1]->count() == 0) {
        Combo[1]->addItem("No subcodes available", mainCode);
        Combo[1]->setCurrentIndex(0);
        Combo[1]->setEnabled(false);
        SetListBackground(Combo[1], false, link_.Screen);
    } else {
        Combo[1]->setCurrentIndex(-1);
        SetListBackground(Combo[1], true, link_.Screen);
    }
}

void Accounts_EmployeeDataFrm::MainCodeChosen() {
    if (Combo[0]->currentIndex() < 0) return;
    ListSubcodes(Combo[0]->currentData().toInt());
    if (common::ui::SteppingThrough(Combo[0])) return;
    if (Combo[1]->isEnabled())
        Combo[1]->setFocus();
    else
        box0->setFocus();
}

void Accounts_EmployeeDataFrm::OkPressed() {
    EmployeeEntryChoice choice;
    if (Combo[0]->currentIndex() >= 0) choice.Code = Combo[0]->currentData().toInt();
    choice.HasSubcodes = Combo[1]->isEnabled() && Combo[1]->count() > 0;
    if (choice.HasSubcodes && Combo[1]->currentIndex() >= 0) choice.Subcode = Combo[1]->currentData().toInt();
    choice.Text = RecordText(box0->text());
    const auto result = RunEmployeeEntryOK(link_.Prompter, choice);
    if (!result.Stored) {
        if (!result.Focus.empty())
            if (auto* w = findChild<QWidget*>(QString::fromStdString(result.Focus))) w->setFocus();
        return;
    }
    if (link_.Flags) link_.Flags->AccountsLinkEdited = -1;
    if (current_) *current_ = result.Entry;
    common::ui::SetButtonTick(link_.Button, -1);
    CancelPressed();
}

void Accounts_EmployeeDataFrm::CancelPressed() {
    close();
}

} // namespace accounts::ui

#include "moc_Accounts_EmployeeDataFrm.cpp"
