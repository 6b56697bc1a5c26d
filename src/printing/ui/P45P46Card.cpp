/*
 * Offers four P45 and P46 tasks, lists the employees once a task is chosen, and on OK opens the
 * screen for that task. The rules are not decided here: CheckP45P46 receives the option, the
 * employee and the practice, and its decision says whether to update the session, show a message
 * or open a screen. Screens are reached through functions registered from outside, and a task
 * without one gets a message instead. The combo's rows and EmployeeListNumbers must always be
 * filled and cleared together.
 */
#include "printing/ui/P45P46Card.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "platform/qt/QtText.h"
#include "printing/Payslips.h"
#include "printing/ui/CardWidgets.h"

namespace printing::ui {

using platform::FromCp1252;

namespace {

// Serves as both the title and the quoted name in the message for a screen that has no opener. Any
// other value gives an empty caption.
const char* ScreenCaption(P45P46Screen screen) {
    switch (screen) {
    case P45P46Screen::PrintOutput_P45Frm:
        return "Produce a P45";
    case P45P46Screen::Wizard_P45Part1_1:
        return "Transmit and print a P45";
    case P45P46Screen::Wizard_P46_1:
        return "Transmit a P46";
    case P45P46Screen::Wizard_P45Part3_1:
        return "Transmit a P45 (part 3)";
    default:
        return "";
    }
}

} // namespace

P45P46Card::P45P46Card(PrintMenuContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName("P45P46Card");
    auto* l = new QVBoxLayout(this);
    // Radio buttons exclude each other only within one parent by default; the group extends that
    // over the two boxes.
    options_ = new QButtonGroup(this);

    auto* leavers = new QGroupBox("Produce a P45 for a Leaver", this);
    auto* ll = new QVBoxLayout(leavers);
    ll->addWidget(new QLabel("Leavers", leavers));
    P45Option[0] = Option("P45Option0", "Print a P45.", leavers);
    P45Option[1] = Option("P45Option1", "Transmit a P45, section 1 (and print sections 2/3)", leavers);
    ll->addWidget(P45Option[0]);
    ll->addWidget(P45Option[1]);
    auto* joiners = new QGroupBox("Transmit a P46 or P45(3)  for a new employee", this);
    auto* jl = new QVBoxLayout(joiners);
    jl->addWidget(new QLabel("Joiners", joiners));
    P46Option[0] = Option("P46Option0", "Transmit a P46 for an employee", joiners);
    P46Option[1] = Option("P46Option1", "Transmit a P45 (section 3) for a joiner", joiners);
    jl->addWidget(P46Option[0]);
    jl->addWidget(P46Option[1]);
    auto* pairs = new QHBoxLayout;
    pairs->addWidget(leavers);
    pairs->addWidget(joiners);
    l->addLayout(pairs);
    // The two pairs behave as one group of four.
    const std::pair<QRadioButton*, P45P46Option> all[] = {{P45Option[0], P45P46Option::PrintP45},
                                                          {P45Option[1], P45P46Option::TransmitP45},
                                                          {P46Option[0], P45P46Option::TransmitP46},
                                                          {P46Option[1], P45P46Option::TransmitP45Part3}};
    for (const auto& [button, option] : all) {
        // The enum value doubles as the button's id, which lets ChosenOption cast it straight
        // back. Values for real options must not be negative, since Qt uses -1 for no button.
        options_->addButton(button, static_cast<int>(option));
        connect(button, &QRadioButton::clicked, this, [this, option] { OptionClicked(option); });
    }

    ChooseEmployeeLabel = new QLabel("Choose employee:-", this);
    ChooseEmployeeLabel->setObjectName("ChooseEmployeeLabel");
    ChooseEmployeeCombo = new QComboBox(this);
    ChooseEmployeeCombo->setObjectName("ChooseEmployeeCombo");
    l->addWidget(ChooseEmployeeLabel);
    l->addWidget(ChooseEmployeeCombo);
    CheckStatus = common::ui::ScreenButton("CheckStatus", "Check status of previous Efilings.", this);
    CheckStatus->setEnabled(false);
    // The function is looked up at the click, so one set after construction works without a new
    // connection.
    connect(CheckStatus, &QPushButton::clicked, this, [this] {
        if (statusCheck_) statusCheck_();
    });
    l->addWidget(CheckStatus, 0, Qt::AlignLeft);
    MarkerRow = new QHBoxLayout;
    l->addLayout(MarkerRow);
    l->addStretch();

    auto* buttons = new QHBoxLayout;
    OK11 = common::ui::ScreenButton("OK11", "OK", this);
    common::ui::ShowAsPictureOK(OK11);
    Help11 = common::ui::ScreenButton("Help11", "Help", this);
    Cancel11 = common::ui::ScreenButton("Cancel11", "Cancel", this);
    buttons->addWidget(OK11);
    buttons->addStretch();
    buttons->addWidget(Help11);
    buttons->addWidget(Cancel11);
    l->addLayout(buttons);
    connect(OK11, &QPushButton::clicked, this, &P45P46Card::OK11_Click);
    connect(ChooseEmployeeCombo, &QComboBox::activated, this,
            [this] { common::ui::MoveOnFromChoice(ChooseEmployeeCombo, OK11); });
    // Comes last because it resets the buttons, label and list made above.
    Entering();
}

// A second call for the same screen replaces the first. An empty function counts as none, and
// OK11_Click then shows its message.
void P45P46Card::SetScreenOpener(P45P46Screen screen, std::function<void()> open) {
    openers_[screen] = std::move(open);
}

void P45P46Card::SetStatusCheckOpener(std::function<void()> open) {
    statusCheck_ = std::move(open);
    CheckStatus->setEnabled(static_cast<bool>(statusCheck_));
}

// Brings the card back to no option, no employees and a disabled list.
void P45P46Card::Entering() {
    // An exclusive group refuses to untick its checked button, so the rule is lifted while all
    // four are cleared.
    options_->setExclusive(false);
    for (auto* b : options_->buttons())
        b->setChecked(false);
    options_->setExclusive(true);
    ChooseEmployeeLabel->setText("Choose employee:-");
    ChooseEmployeeLabel->setEnabled(false);
    ChooseEmployeeCombo->clear();
    ChooseEmployeeCombo->setEnabled(false);
    ShowListInUse(false);
    EmployeeListNumbers.clear();
}

// The employee list in use is white; until an option is chosen it takes the form's colour.
void P45P46Card::ShowListInUse(bool inUse) {
    common::ui::SetListFace(ChooseEmployeeCombo,
                            inUse ? QColor(Qt::white) : common::ui::FormBackColour(context_.Screen));
}

P45P46Option P45P46Card::ChosenOption() const {
    const int id = options_->checkedId();
    // checkedId gives -1 when nothing is ticked.
    return id < 0 ? P45P46Option::None : static_cast<P45P46Option>(id);
}

void P45P46Card::OptionClicked(P45P46Option option) {
    // A call for an option that is not the ticked one changes nothing.
    if (ChosenOption() != option) return;
    ChooseEmployeeCombo->setEnabled(true);
    ShowListInUse(true);
    ChooseEmployeeLabel->setEnabled(true);
    ChooseEmployeeLabel->setText(FromCp1252(ChooseEmployeeCaption(option)));
    ChooseEmployeeCombo->clear();
    // Row i of the combo belongs to entry i here, which is how OK11_Click gets from the selected
    // row to an employee number.
    EmployeeListNumbers.clear();
    // Leavers and current employees alike; the form's own condition is checked at OK.
    for (const auto& [number, name] : PayslipEmployeeList(context_.Session.Data)) {
        ChooseEmployeeCombo->addItem(FromCp1252(name));
        EmployeeListNumbers.push_back(number);
    }
    // Qt selects the first item added to an empty combo. Undoing that makes the user pick, as OK
    // would otherwise act on the first employee unasked.
    ChooseEmployeeCombo->setCurrentIndex(-1);
}

// Works in a fixed order: find the employee, ask for the decision, update the session, then either
// show the message or open the screen.
void P45P46Card::OK11_Click() {
    auto& session = context_.Session;
    try {
        const P45P46Option option = ChosenOption();
        const int index = ChooseEmployeeCombo->currentIndex();
        // Stays null unless an option is ticked and a valid row selected, and CheckP45P46 is
        // called either way. Otherwise it points to the local record, so it must not be kept
        // beyond this call.
        const store::EmployeeRecord* employee = nullptr;
        int number = 0;
        store::EmployeeRecord record;
        if (option != P45P46Option::None && index >= 0 &&
            index < static_cast<int>(EmployeeListNumbers.size())) {
            number = EmployeeListNumbers[static_cast<std::size_t>(index)];
            record = session.Data.ReadEmployeeRecord(number);
            employee = &record;
        }
        const P45P46Decision decision = CheckP45P46(option, employee, session.Practice);
        // Done before the message is looked at, so an employee can become the session's current
        // one even when the request is then turned down.
        if (decision.ReadsEmployee) {
            session.CurrentEmployeeNumber = number;
            session.CurrentEmployee = record;
        }
        if (decision.Message) {
            context_.Prompter.Tell(decision.Message->Title, decision.Message->Text, decision.Message->Icon);
            return;
        }
        // Both answers go back to 0 before the opener runs, so those given for an earlier employee
        // are not carried over.
        if (decision.ClearP46Answers) P46StatementClass = P46StudentLoanIndicator = 0;
        // Uses find because indexing the map would add an empty entry for each screen asked about.
        const auto opener = openers_.find(decision.Screen);
        if (opener != openers_.end() && opener->second) {
            opener->second();
            return;
        }
        context_.Prompter.Tell(ScreenCaption(decision.Screen),
                               std::string("The screen \"") + ScreenCaption(decision.Screen) +
                                   "\" comes in a later release of the program.",
                               platform::Icon::Information);
    } catch (const std::exception& e) {
        // Also reports what the opener itself throws. Changes already made to the session are not
        // undone.
        context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
    }
}

} // namespace printing::ui

#include "moc_P45P46Card.cpp"
