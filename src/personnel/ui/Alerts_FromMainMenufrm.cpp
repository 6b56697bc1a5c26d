/*
 * Runs the contract alerts window, which saves the two show-at-login ticks and opens the practice
 * list, an employee's list or the print screen over itself. Open checks the access level before
 * the window is built. The ticks go to the stored settings first and from there into the session,
 * while the choice of alert type decides what OK opens. For an employee, OK loads the record into
 * the session and into a working copy before the list is built. The lists report back through
 * callbacks that lead to Finish, which closes this window and then tells the caller.
 */
#include "personnel/ui/Alerts_FromMainMenufrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <optional>

#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "personnel/ui/Alerts_EmployeeMainfrm.h"
#include "personnel/ui/Alerts_PracticeMainfrm.h"
#include "personnel/ui/PersonnelScreenLink.h"

namespace personnel::ui {

namespace {

// Opens a screen from a button of the contract alerts screen, which waits behind it and takes the keys
// back on that button: centred on the screen (grown from the button when `growSpeed` is given), or with
// its top `topOffsetTwips` (and the title bar's allowance) below the contract screen's top.
void OpenOver(QWidget& shown, QWidget* button, const common::ScreenGeometry& screen, int topOffsetTwips = -1,
              std::optional<int> growSpeed = std::nullopt) {
    // The opening is centred unless one of the two cases below replaces the placement. An offset
    // of 0 or more is applied last, so it would win over a growth speed.
    common::ui::Opening how{.Screen = &screen};
    if (growSpeed) how.Place = common::ui::Placement::GrownFrom(button, *growSpeed);
    if (topOffsetTwips >= 0) {
        // Fitted before centring, so that the left edge is worked out from the final size.
        common::ui::FitFormToLayout(&shown);
        const int left = common::ui::CentreFormPosition(&shown, screen).Left;
        // Worked out in twips and turned into pixels below. With the contract screen's top at
        // 2000, an offset of 400 and an allowance of 300, the new window's top is at 2700.
        const int top = static_cast<int>(common::ui::FormRectTwips(button->window()).Top) + topOffsetTwips +
                        screen.TitleBarAllowance;
        how.Place = common::ui::Placement::At(
            QPoint(common::ui::TwipsToPixelsX(left, &shown), common::ui::TwipsToPixelsY(top, &shown)));
    }
    common::ui::OpenScreen(shown, button, how);
}

} // namespace

// Any access value but -1 is refused with a message, so the caller must be ready for a null
// result.
Alerts_FromMainMenufrm* Alerts_FromMainMenufrm::Open(const ContractAlertsLink& link, const QWidget* opener) {
    if (link.Session.PracticeManagerAccess != -1) {
        link.Prompter.Tell("Not available",
                           "Contract alerts can only be opened after logging in with the practice manager's "
                           "password.",
                           platform::Icon::Warning);
        return nullptr;
    }
    return common::ui::NewScreen<Alerts_FromMainMenufrm>(opener, link);
}

// The widgets get their starting values before any signal is connected, and loading_ stays true
// until the end, so building the window never saves the ticks.
Alerts_FromMainMenufrm::Alerts_FromMainMenufrm(const ContractAlertsLink& link, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link) {
    link_.Prompter.SetOwner(this);
    setObjectName("Alerts_FromMainMenufrm");
    setWindowTitle("Contract Alerts");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* about = NotesFrame(
        "Contract Alerts",
        {"Contract alerts are designed to help the practice manager remember to address the many Quality "
         "Indicators of the new contract.  The payroll program will alert the practice manager when he/she "
         "enters the program if a Quality Indicator requires action on that month.",
         "There are two kinds of alert: up to 50 Practice Alerts for the whole practice, and up to 5 "
         "Employee Alerts for each employee.",
         "This screen gives you the ability to create or amend both Practice Alerts and Employee Alerts.",
         "See the HELP screen for more details.",
         "The print button will print various summaries of practice and employee alerts."},
        this);
    const char* checks[2] = {"Show active Practice Alerts on entering the program.",
                             "Show active Employee Alerts on entering the program."};
    auto* show = new QVBoxLayout;
    for (std::size_t i = 0; i < 2; ++i) {
        Check[i] = new QCheckBox(checks[i], this);
        Check[i]->setObjectName(QString("Check%1").arg(i));
        show->addWidget(Check[i]);
    }
    // Only a stored 1 ticks the box; any other value shows it clear.
    Check[0]->setChecked(link_.Session.Practice.ShowPracticeAlertsAtLogin == 1);
    Check[1]->setChecked(link_.Session.Practice.ShowEmployeeAlertsAtLogin == 1);
    auto* type = new QGroupBox("Type of Alert to adjust", this);
    auto* typeLayout = new QVBoxLayout(type);
    TypeOption[0] = new QRadioButton("&Practice Alerts.", type);
    TypeOption[1] = new QRadioButton("&Individual Employee Alerts. ", type);
    for (std::size_t i = 0; i < 2; ++i) {
        TypeOption[i]->setObjectName(QString("TypeOption%1").arg(i));
        typeLayout->addWidget(TypeOption[i]);
    }
    EmployeeCombo = new QComboBox(type);
    EmployeeCombo->setObjectName("EmployeeCombo");
    EmployeeCombo->setEnabled(false);
    typeLayout->addWidget(EmployeeCombo);

    Apply = new QPushButton("&Apply", this);
    Apply->setObjectName("Apply");
    Apply->setEnabled(false);
    PrintBtn = new QPushButton("P&rint Lists of\nAlerts", this);
    PrintBtn->setObjectName("PrintBtn");
    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    Help = new QPushButton("&Help", this);
    Help->setObjectName("Help");
    Help->setEnabled(static_cast<bool>(link_.OpenHelp));
    auto* row = new QHBoxLayout;
    row->addWidget(PrintBtn);
    row->addWidget(Apply);
    row->addStretch();
    for (auto* b : {Apply, PrintBtn, OK, Cancel, Help}) {
        b->setAutoDefault(false);
        // Apply and PrintBtn already stand to the left of the stretch; adding them again would
        // move them among the right-hand buttons.
        if (b != Apply && b != PrintBtn) row->addWidget(b);
    }
    // Stays an empty function when the link offers no help, so the key handler gets nothing to
    // call.
    std::function<void()> help;
    if (link_.OpenHelp) help = [this] { link_.OpenHelp(objectName(), this); };
    // Escape is the screen's one key of its own: F2 presses nothing; Enter from a box still means OK.
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel, help)->SetDefault(OK);

    // Each change of a tick is stored at once, so Cancel does not take it back.
    for (auto* c : Check)
        connect(c, &QCheckBox::toggled, this, [this] {
            if (loading_) return;
            SaveTicks();
            Apply->setEnabled(true);
        });
    // The toggle has already saved the ticks, so this writes the same values again. Focus moves to
    // OK because the button that had it is now disabled.
    connect(Apply, &QPushButton::clicked, this, [this] {
        SaveTicks();
        Apply->setEnabled(false);
        OK->setFocus();
    });
    // Toggled fires on both radio buttons when the choice changes, hence the test of `on`. The
    // names and numbers are cleared together so that no earlier employee stays chosen behind the
    // practice option.
    connect(TypeOption[0], &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        EmployeeCombo->clear();
        EmployeeComboNumbers.clear();
        EmployeeCombo->setEnabled(false);
        common::ui::SetListFace(EmployeeCombo, common::ui::FormBackColour(&link_.Screen));
        OK->setFocus();
    });
    connect(TypeOption[1], &QRadioButton::toggled, this, [this](bool on) {
        if (on) ChooseEmployees();
    });
    // The activated signal comes from the user's choice only, so filling the list or resetting its
    // index in ChooseEmployees does not move the focus on.
    connect(EmployeeCombo, &QComboBox::activated, this,
            [this] { common::ui::MoveOnFromChoice(EmployeeCombo, OK); });
    connect(OK, &QPushButton::clicked, this, &Alerts_FromMainMenufrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &Alerts_FromMainMenufrm::Finish);
    connect(Help, &QPushButton::clicked, this, [this] {
        if (link_.OpenHelp) link_.OpenHelp(objectName(), this);
    });
    connect(PrintBtn, &QPushButton::clicked, this, [this] {
        auto* print = common::ui::NewScreen<Alerts_Printfrm>(this, link_.Session, link_.Prompter,
                                                             link_.Screen, link_.Printing, nullptr);
        Opened = print;
        // Below zoom level 3 the print screen opens 400 twips, plus the title bar's allowance,
        // below this window's top; from level 3 on it is centred.
        OpenOver(*print, PrintBtn, link_.Screen, link_.Screen.ZoomLevel < 3 ? 400 : -1);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addLayout(show);
    layout->addWidget(type);
    layout->addLayout(row);
    // Ties the window's size to what the layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    common::ui::ApplyColourScheme(this, link_.Screen);
    // Greyed out until an employee is to be chosen.
    common::ui::SetListFace(EmployeeCombo, common::ui::FormBackColour(&link_.Screen));
    // From here on a change of tick is saved.
    loading_ = false;
}

// Writes both ticks to the stored settings, then brings the session into line with what was
// stored.
void Alerts_FromMainMenufrm::SaveTicks() {
    // Only the two show-at-login flags of the stored settings change.
    auto& s = link_.Session;
    const std::int16_t practice = Check[0]->isChecked() ? 1 : 0, employee = Check[1]->isChecked() ? 1 : 0;
    const auto stored = SaveStoredPracticeSettings(
        s.Data,
        [&](store::PracticeSettings& p) {
            p.ShowPracticeAlertsAtLogin = practice;
            p.ShowEmployeeAlertsAtLogin = employee;
        },
        link_.Prompter);
    // Nothing was stored, so the session keeps its earlier flags and still agrees with the stored
    // settings.
    if (!stored) return;
    s.Practice.ShowPracticeAlertsAtLogin = stored->ShowPracticeAlertsAtLogin;
    s.Practice.ShowEmployeeAlertsAtLogin = stored->ShowEmployeeAlertsAtLogin;
}

// Refills the combo and EmployeeComboNumbers side by side: the entry at index i belongs to the
// number at index i. They must be cleared and filled together, or OkPressed would open another
// employee's alerts.
void Alerts_FromMainMenufrm::ChooseEmployees() {
    EmployeeCombo->setEnabled(true);
    common::ui::SetListFace(EmployeeCombo, QColor(Qt::white));
    EmployeeCombo->clear();
    EmployeeComboNumbers.clear();
    for (const auto& e : AlertEmployeeChoices(link_.Session.Data)) {
        EmployeeCombo->addItem(ScreenText(e.Name));
        EmployeeComboNumbers.push_back(e.Number);
    }
    // Qt selects the first item added to an empty combo; -1 undoes that, so the user has to pick
    // an employee before OK accepts one.
    EmployeeCombo->setCurrentIndex(-1);
    if (EmployeeComboNumbers.empty()) {
        link_.Prompter.Tell("Error", "There are no employees on the payroll.", platform::Icon::Warning);
        return;
    }
    EmployeeCombo->setFocus();
    // A popup needs its window on screen, so the list drops down only when this one is visible.
    if (isVisible()) EmployeeCombo->showPopup();
}

// The ticks are saved before anything else, whichever alert type is chosen. The window stays open
// behind the list it opens and closes only through Finish.
void Alerts_FromMainMenufrm::OkPressed() {
    SaveTicks();
    auto& s = link_.Session;
    QPointer<Alerts_FromMainMenufrm> self(this);
    if (TypeOption[0]->isChecked()) {
        // The practice list calls back here to finish this window as well; the QPointer makes that
        // harmless if the window has already gone.
        auto* list =
            common::ui::NewScreen<Alerts_PracticeMainfrm>(this, s, link_.Prompter, link_.Screen, [self] {
                if (self) self->Finish();
            });
        Opened = list;
        OpenOver(*list, OK, link_.Screen, -1, s.Practice.WindowOpeningSpeed);
        list->OK->setFocus();
        return;
    }
    // With neither type chosen, OK has only saved the ticks and the window stays open.
    if (!TypeOption[1]->isChecked()) return;
    const int index = EmployeeCombo->currentIndex();
    // The index is -1 while no employee is picked, and also when the payroll has none.
    if (index < 0 || index >= static_cast<int>(EmployeeComboNumbers.size())) {
        link_.Prompter.Tell("No employee", "You have failed to select an employee.", platform::Icon::Error);
        EmployeeCombo->setFocus();
        if (isVisible()) EmployeeCombo->showPopup();
        return;
    }
    // Picking the third name gives index 2, so the number comes from element 2. The record is then
    // read afresh from the data, and the session's current employee changes from this point, even
    // if the list is later cancelled.
    s.CurrentEmployeeNumber = EmployeeComboNumbers[static_cast<std::size_t>(index)];
    s.CurrentEmployee = s.Data.ReadEmployeeRecord(s.CurrentEmployeeNumber);
    employees::ui::EmployeeScreenLink employee{s, link_.Prompter, nullptr, nullptr};
    employee.Screen = link_.Screen;
    employee.OpenHelp = link_.OpenHelp;
    PersonnelScreenLink personnel(employee);
    // Must be filled before the list is built: its constructor takes the title from this copy and
    // keeps a second one to detect changes on Cancel.
    personnel.Copies->EmployeeEditCopy2 = s.CurrentEmployee;
    // Stored, both screens close; cancelled, this one takes the keys again as the list closes.
    personnel.WarningReturn = [self](bool stored) {
        if (self && stored) self->Finish();
    };
    auto* list = common::ui::NewScreen<Alerts_EmployeeMainfrm>(this, personnel);
    Opened = list;
    OpenOver(*list, OK, link_.Screen, -1, s.Practice.WindowOpeningSpeed);
    // As from the personal profile: left to itself the grid would take the focus and choose its first row.
    list->Add->setFocus();
}

// Also the handler of Cancel. The callback is copied before close, because the window that holds
// it is deleted on closing, and it is called afterwards so that the caller finds this window
// already closed.
void Alerts_FromMainMenufrm::Finish() {
    auto closed = link_.Closed;
    close();
    if (closed) closed();
}

} // namespace personnel::ui

#include "moc_Alerts_FromMainMenufrm.cpp"
