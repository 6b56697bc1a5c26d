/*
 * Shows one employee's record in boxes, checks each entry as it is left, and saves the whole when
 * OK or OK Next is pressed. SetEmployeetoFields fills the screen from the session's current
 * employee and Boxes reads it back for Save and for the question Cancel asks. The session and
 * Flags are shared with the screens opened from the buttons, which is how their changes reach
 * Cancel and the save. Employee type 7, a partner, has a layout of its own with the tax and
 * National Insurance boxes hidden. Leaving goes through CloseScreen, which sets closing_ before
 * the window closes.
 */
#include "employees/ui/Employee_MainDetailsFrm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "common/ui/DateBox.h"
#include "common/ui/EntryBox.h"
#include "common/ui/FocusHighlight.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "employees/ui/SubScreenSupport.h"
#include "platform/TextEncoding.h"

namespace employees::ui {

using common::ui::EntryBox;

// The map is made on the first call, so screens can be registered from anywhere in whatever order
// the program starts up. The caller gets the map itself and adds to it; a screen with no entry, or
// an empty one, has its button turned off by ApplyAvailability.
std::map<EmployeeSubScreen, SubScreenFactory>& EmployeeSubScreenFactories() {
    static std::map<EmployeeSubScreen, SubScreenFactory> factories;
    return factories;
}

// Made on first use like the map above and empty until somebody assigns it. ApplyAvailability and
// PayDetailsPressed both test for that, as calling an empty std::function throws.
std::function<QWidget*(const paydetails::ui::PayDetailsLink&)>& PayDetailsOpener() {
    static std::function<QWidget*(const paydetails::ui::PayDetailsLink&)> opener;
    return opener;
}

namespace {

// Turns box text into the one-byte Windows-1252 form the record and the checks work with. An é is
// two bytes in UTF-8 but one here, so lengths counted in bytes agree with the characters typed.
std::string Bytes(const QString& text) {
    return platform::Utf8ToCp1252(text.toStdString());
}

const char* const NotAvailable = "Not available yet: this screen comes in a later release.";

} // namespace

// session_ and prompter_ are taken from context_, not from the parameter, which has been moved
// from by then; context_ must therefore stay declared before them. The widgets are built and
// connected before anything is shown in them.
Employee_MainDetailsFrm::Employee_MainDetailsFrm(EmployeeDetailsContext context, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), context_(std::move(context)),
      session_(context_.Session), prompter_(context_.Prompter) {
    context_.Prompter.SetOwner(this);
    setObjectName("Employee_MainDetailsFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    Build();
    ConnectChecks();

    // Load: the change flags start clear, the caption follows the mode.
    session_.PayDetailsChanged = 0;
    // Cleared before SetEmployeetoFields, which sets the bank and accounts flags from the record;
    // clearing afterwards would lose them.
    Flags = {};
    StayAfterSave = 0;
    const bool change = context_.Mode != EmployeeScreenMode::NewEmployee;
    setWindowTitle(change ? "Screen to Change Employee Details" : "Details of a new employee to the payroll");
    OKNext->setEnabled(false);
    PersonalBtn->setEnabled(session_.PracticeManagerAccess == -1);
    // The permission is kept in the map too, because ApplyAvailability sets every button in the
    // map again and would otherwise not know of it.
    enabledByData_[PersonalBtn] = session_.PracticeManagerAccess == -1;
    EmployeePicture->clear();
    EmployeePicture->hide();
    // A blank record says female; a new employee's sex is the clerk's choice, so neither is set.
    if (!change) session_.CurrentEmployee.Sex = 0;
    SetEmployeetoFields();
    common::ui::ApplyColourScheme(this, context_.Screen);
    // Sized after the boxes are filled, when it is settled whether the partner or the ordinary
    // layout is showing.
    adjustSize();
    SurnameBox->setFocus(); // takes effect when the screen shows
}

// ---- Showing values ----

void Employee_MainDetailsFrm::ShowBox(QLineEdit* box, const std::string& text) {
    if (box == NiCodeBox) { // one letter, centred by the box itself however it was filled
        const std::string letter = store::Trim(text);
        // An empty code is shown as one space, so code reading this box has to trim before testing
        // for empty.
        box->setText(letter.empty() ? " " : ScreenText(letter));
        return;
    }
    // The width to pad to, in twips. It starts as the box's real width, which the boxes named
    // below replace with a fixed figure; a date box takes 200 off its own, so one 1400 wide is
    // padded to 1200.
    int width = static_cast<int>(common::ui::PixelsToTwipsX(box->width(), box));
    if (box == SurnameBox || box == Address1box || box == Address2box || box == Address3Box)
        width = 2115;
    else if (box == PostCodeBox)
        width = 1300;
    else if (box == TelephoneBox)
        width = 1757;
    else if (box == NiNumberBox)
        width = 1400;
    else if (box == FHSANumberBox)
        width = 1380;
    else if (box == TaxCodeBox)
        width = 1000;
    else if (box == NumberBox)
        width = 510;
    else if (box == DateofBirthBox || box == DateofStartingBox || box == IncrementDateBox)
        width -= 200;
    // Padded in front to stand right-aligned: the box's own alignment keeps it so at any width.
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setText(common::ui::PadTextToWidth(ScreenText(text), width, box));
}

// Does nothing for a hidden or disabled widget, such as a tax box in the partner layout. The
// constructor calls setFocus itself because nothing is visible yet at that point.
void Employee_MainDetailsFrm::FocusOn(QWidget* widget) {
    if (widget->isVisible() && widget->isEnabled()) widget->setFocus(Qt::OtherFocusReason);
}

// Finds the widget for the box a refused save points at. Any box not listed gives null, and Save
// then leaves the keys where they are.
QWidget* Employee_MainDetailsFrm::WidgetFor(Box box) const {
    switch (box) {
    case Box::Surname:
        return SurnameBox;
    case Box::Forename:
        return ForeNameBox;
    case Box::NINumber:
        return NiNumberBox;
    case Box::NICode:
        return NiCodeBox;
    case Box::TaxCode:
        return TaxCodeBox;
    case Box::SSPDays:
        return SSPdaysBox;
    default:
        return nullptr;
    }
}

// Records what the employee's data allows instead of enabling the button directly, so the answer
// can be combined again with whether the screen exists.
void Employee_MainDetailsFrm::SetButton(QAbstractButton* button, const ButtonState& state) {
    common::ui::SetButtonTick(button, state.Tick ? -1 : 0);
    enabledByData_[button] = state.Enabled;
    ApplyAvailability();
}

// A button is usable when its area allows it and its screen exists in this program.
void Employee_MainDetailsFrm::ApplyAvailability() {
    // Goes through the buttons held in enabledByData_ and enables those that the data allows and
    // that have a screen to open. A button never entered in that map is left alone. It can be run
    // again at any time, as it works from the stored answers and not from the buttons' present
    // state.
    const auto& factories = EmployeeSubScreenFactories();
    auto available = [&](QAbstractButton* b) {
        if (b == PayDetailsBtn) return static_cast<bool>(PayDetailsOpener());
        const std::pair<QAbstractButton*, EmployeeSubScreen> map[] = {
            {CummBtn, EmployeeSubScreen::Cumulative},   {PensionBtn, EmployeeSubScreen::Pension},
            {BankBtn, EmployeeSubScreen::Banking},      {AccountsBtn, EmployeeSubScreen::Accounts},
            {PersonalBtn, EmployeeSubScreen::Personal}, {WorkPatternBtn, EmployeeSubScreen::WorkPattern}};
        for (const auto& [button, which] : map)
            if (button == b) {
                auto it = factories.find(which);
                return it != factories.end() && static_cast<bool>(it->second);
            }
        // Buttons that open no registered screen count as there.
        return true;
    };
    for (const auto& [b, enabled] : enabledByData_) {
        const bool there = available(b);
        b->setEnabled(enabled && there);
        // The note appears only when the screen is missing; a button turned off by the employee's
        // data has its tip cleared.
        b->setToolTip(there ? QString() : NotAvailable);
    }
}

// Switches between the partner layout and the ordinary one. The boxes are emptied in both
// directions, so a caller with values to show must fill them afterwards, as SetEmployeetoFields
// does; after a change of type they start blank.
void Employee_MainDetailsFrm::MakePartnerSettings(bool isPartner) {
    common::ui::ResetEntryOverwriteFlags();
    for (EntryBox* b : {NiNumberBox, NiCodeBox, TaxCodeBox, SSPdaysBox, FHSANumberBox, DateofStartingBox,
                        IncrementDateBox}) {
        b->clear();
        b->setVisible(!isPartner);
    }
    Calendarbutton2->setVisible(!isPartner);
    Calendarbutton3->setVisible(!isPartner);
    for (QComboBox* c : {Month1Combo, StudentloanCombo}) {
        // With no choice at all a partner reads back in Boxes as not week 1/month 1 and no student
        // loan, since both are tested for position 1. The ordinary layout starts at position 0,
        // which reads as no as well.
        c->setCurrentIndex(isPartner ? -1 : 0);
        c->setVisible(!isPartner);
    }
    WorkPatternBtn->setVisible(!isPartner);
    enabledByData_[CummBtn] = !isPartner;
    enabledByData_[PensionBtn] = !isPartner;
    ApplyAvailability();
    for (QLabel* l : Lowerlabel)
        l->setVisible(!isPartner);
    for (QLabel* l : PartnerLabel)
        l->setVisible(isPartner);
    // The notes' wrapped height is not kept once they are hidden: the screen takes its own size again once
    // the layout has settled (its request, asked here whether or not a label changed, handled).
    if (isVisible() && layout()) {
        fitOnceLaidOut_ = true;
        layout()->invalidate();
    }
}

bool Employee_MainDetailsFrm::event(QEvent* event) {
    // The layout has done its part of the request before the screen's own handling.
    const bool handled = QWidget::event(event);
    // The flag is looked at only when a layout request arrives, so it survives other events, and
    // it is cleared as it is read. Left set, it would make every later request resize the window.
    if (event->type() == QEvent::LayoutRequest && std::exchange(fitOnceLaidOut_, false)) resize(sizeHint());
    return handled;
}

// Fills the whole screen from the session's current employee, both when the screen opens and when
// OK Next moves on. The number and the record must already belong together in the session.
void Employee_MainDetailsFrm::SetEmployeetoFields() {
    auto& r = session_.CurrentEmployee;
    const int number = session_.CurrentEmployeeNumber;
    common::ui::ResetEntryOverwriteFlags();
    common::ui::ShowEmployeePhoto(EmployeePicture, number, r, session_.Data);

    const EmployeeDetailsBoxes b = BoxesFromRecord(r);
    ShowBox(NumberBox, std::to_string(number));
    ShowBox(SurnameBox, b.Surname);
    ShowBox(ForeNameBox, b.Forename);
    ShowBox(Address1box, b.Address1);
    ShowBox(Address2box, b.Address2);
    ShowBox(Address3Box, b.Address3);
    ShowBox(PostCodeBox, b.PostCode);
    ShowBox(TelephoneBox, b.Telephone);
    ShowBox(DateofBirthBox, b.DateOfBirth);
    // An exclusive group does not let its checked button be unchecked. It is lifted for a moment
    // so that a record with neither sex set shows neither, even after an employee who had one.
    sexGroup_->setExclusive(false);
    SexOption[0]->setChecked(b.Sex == 2);
    SexOption[1]->setChecked(b.Sex == 1);
    sexGroup_->setExclusive(true);

    const bool partner = r.EmployeeType == 7;
    // Must come before the boxes below are filled, because it empties them.
    MakePartnerSettings(partner);
    PartnerLayoutShown = partner ? -1 : 0;
    // The partner layout keeps these boxes empty, so nothing held in the record for them is put on
    // a hidden widget.
    if (!partner) {
        ShowBox(NiNumberBox, b.NINumber);
        ShowBox(NiCodeBox, b.NICode);
        ShowBox(FHSANumberBox, b.HANumber);
        ShowBox(TaxCodeBox, b.TaxCode);
        Month1Combo->setCurrentIndex(b.Week1Month1 ? 1 : 0);
        StudentloanCombo->setCurrentIndex(b.StudentLoan ? 1 : 0);
        ShowBox(SSPdaysBox, b.SSPDays);
        ShowBox(DateofStartingBox, b.DateStarted);
        ShowBox(IncrementDateBox, b.IncrementDate);
    }
    TypeCombo->setCurrentIndex(b.TypePosition);
    typeOnFocus_ = b.TypePosition;

    ButtonContext c;
    c.ChangeMode = context_.Mode != EmployeeScreenMode::NewEmployee;
    c.EmployeeNumber = number;
    c.DirectBankPaymentsOn = context_.DirectBankPaymentsOn;
    c.AccountsLinkOn = context_.AccountsLinkOn;
    c.AccountsLink = context_.CurrentAccountsLink;
    try {
        // The file is not read for a new employee: ChangeMode is tested first.
        c.TotalsHeld = c.ChangeMode && TotalsHeldInYear(session_.Data, number);
    } catch (const std::exception&) {
        c.TotalsHeld = false; // the tick only shows what is held; an unreadable file shows none
    }
    const DetailsButtons buttons = FillButtons(r, c);
    SetButton(PayDetailsBtn, buttons.PayDetails);
    SetButton(CummBtn, buttons.Cumulative);
    SetButton(PensionBtn, buttons.Pension);
    SetButton(BankBtn, buttons.Bank);
    SetButton(AccountsBtn, buttons.Accounts);
    SetButton(WorkPatternBtn, buttons.WorkPattern);
    // Both flags are set afresh from this record, so they describe the employee now showing and
    // not the last one.
    Flags.BankDetailsConfirmed = BankDetailsKept(r) ? -1 : 0;
    Flags.AccountsLinkEdited = buttons.Accounts.Tick ? -1 : 0;
}

// Reads the screen into the same structure BoxesFromRecord fills, without checking anything. Texts
// keep the padding ShowBox put in front of them, and boxes hidden for a partner come back empty.
EmployeeDetailsBoxes Employee_MainDetailsFrm::Boxes() const {
    EmployeeDetailsBoxes b;
    b.Surname = Bytes(SurnameBox->text());
    b.Forename = Bytes(ForeNameBox->text());
    b.Address1 = Bytes(Address1box->text());
    b.Address2 = Bytes(Address2box->text());
    b.Address3 = Bytes(Address3Box->text());
    b.PostCode = Bytes(PostCodeBox->text());
    b.Telephone = Bytes(TelephoneBox->text());
    b.DateOfBirth = Bytes(DateofBirthBox->text());
    // The first button is 2 and the second 1, matching SetEmployeetoFields; 0 means neither has
    // been chosen.
    b.Sex = SexOption[0]->isChecked() ? 2 : SexOption[1]->isChecked() ? 1 : 0;
    b.TypePosition = TypeCombo->currentIndex();
    b.DateStarted = Bytes(DateofStartingBox->text());
    b.IncrementDate = Bytes(IncrementDateBox->text());
    b.NINumber = Bytes(NiNumberBox->text());
    b.HANumber = Bytes(FHSANumberBox->text());
    b.NICode = Bytes(NiCodeBox->text());
    b.TaxCode = Bytes(TaxCodeBox->text());
    b.SSPDays = Bytes(SSPdaysBox->text());
    b.Week1Month1 = Month1Combo->currentIndex() == 1;
    b.StudentLoan = StudentloanCombo->currentIndex() == 1;
    return b;
}

// ---- Box checks ----

bool Employee_MainDetailsFrm::BoxLeft(EntryBox* box, QWidget* towards) {
    // Once the screen is closing no check is run, so no message comes up over a window that is
    // going away.
    if (closing_) return true;
    common::ui::ResetEntryOverwriteFlags();
    const std::string text = Bytes(box->text());
    // Shows the text the check hands back, which may differ from what was typed, and turns its
    // FocusBack into this method's answer: true lets the clerk leave the box.
    auto apply = [&](const BoxCheck& check) {
        ShowBox(box, check.Text);
        return !check.FocusBack;
    };
    if (box == NiNumberBox) {
        return apply(CheckNINumber(text, prompter_));
    } else if (box == NiCodeBox) {
        const NICodeCheck check = CheckNICode(text, prompter_);
        ShowBox(NiCodeBox, check.Text);
        // A confirmed letter is taken and the keys go on to the tax code.
        if (check.Outcome == NICodeOutcome::ToTaxCode) FocusOn(TaxCodeBox);
        // Run once the leaving has settled: the Cancel may close the screen. The code it leaves in the
        // box is no valid one, so no button acts on it.
        if (check.Outcome == NICodeOutcome::CancelScreen)
            QTimer::singleShot(0, this, &Employee_MainDetailsFrm::CancelPressed);
        // Any other outcome, the Cancel one included, keeps the clerk in the box.
        return check.Outcome == NICodeOutcome::Accepted || check.Outcome == NICodeOutcome::ToTaxCode;
    } else if (box == TaxCodeBox) {
        // An empty tax code may be left without a message here.
        if (store::Trim(text).empty()) return true;
        return apply(CheckTaxCode(text, prompter_));
    } else if (box == SSPdaysBox) {
        const SSPDaysCheck check = CheckSSPDays(text, session_.CurrentEmployee.WorkPattern, prompter_);
        ShowBox(SSPdaysBox, check.Text);
        // Only the tick goes; whether the button can be pressed stays as it was.
        if (check.WorkPatternDropped) common::ui::SetButtonTick(WorkPatternBtn, 0);
        return !check.FocusBack;
    } else {
        // Whatever is not named here is checked as the HA number, so a further box sent to BoxLeft
        // needs its own case.
        const Box which = box == SurnameBox     ? Box::Surname
                          : box == ForeNameBox  ? Box::Forename
                          : box == Address1box  ? Box::Address1
                          : box == Address2box  ? Box::Address2
                          : box == Address3Box  ? Box::Address3
                          : box == PostCodeBox  ? Box::PostCode
                          : box == TelephoneBox ? Box::Telephone
                                                : Box::HANumber;
        return apply(CheckLength(which, text, prompter_));
    }
}

// A date is shown padded once judged, an emptied box too; a birth date typed as 01/01/1901 (not known)
// stays so.
bool Employee_MainDetailsFrm::DateJudged(EntryBox* box, bool taken, const QString& left) {
    // Read after the date has been judged, so this is what the box now holds. The method changes
    // only what is shown and returns the verdict as it came.
    const std::string shown = Bytes(box->text());
    ShowBox(box, taken && box == DateofBirthBox ? BirthDateTaken(Bytes(left), shown) : shown);
    return taken;
}

void Employee_MainDetailsFrm::TypeChanged(int position) {
    // Types count from 1 and list positions from 0: position 6 is type 7, the partner.
    const int type = position + 1;
    // The layout is switched only on going to or from partner. MakePartnerSettings empties its
    // boxes, so calling it on a change from type 1 to type 2 would throw away a National Insurance
    // number already typed.
    if (PartnerLayoutShown == -1 && type != 7) {
        MakePartnerSettings(false);
        PartnerLayoutShown = 0;
    } else if (PartnerLayoutShown != -1 && type == 7) {
        MakePartnerSettings(true);
        PartnerLayoutShown = -1;
    }
    const TypeButtons buttons = ButtonsForType(type, session_.CurrentEmployee);
    SetButton(PensionBtn, buttons.Pension);
    if (type == 7)
        SetButton(CummBtn, buttons.Cumulative);
    else {
        // For the other types the cumulative button keeps its tick, and only whether it can be
        // used follows the new type.
        enabledByData_[CummBtn] = buttons.Cumulative.Enabled;
        ApplyAvailability();
    }
    typeOnFocus_ = position;
    // The keys move on to the next thing showing: a partner has no starting date box, so they go
    // to Pay Details.
    common::ui::MoveOnFromChoice(TypeCombo,
                                 type == 7 ? static_cast<QWidget*>(PayDetailsBtn) : DateofStartingBox);
}

bool Employee_MainDetailsFrm::eventFilter(QObject* watched, QEvent* event) {
    // The number is only shown: a click on it is one on the way to OK.
    if (event->type() == QEvent::MouseButtonPress && watched == NumberBox) {
        FocusOn(OK);
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == EmployeePicture) {
        PicturePressed();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // Position 6 is the partner, whose layout hides the starting date box.
    QWidget* afterType =
        TypeCombo->currentIndex() == 6 ? static_cast<QWidget*>(PayDetailsBtn) : DateofStartingBox;
    if (watched == TypeCombo) {
        if (key->modifiers() & Qt::AltModifier) return false; // Alt+Down opens the list
        // Keys 1 to 7 pick a type directly: 3 picks position 2. Setting the index in code sends no
        // activated signal, so TypeChanged is called here to bring the layout and buttons into
        // line.
        if (k >= Qt::Key_1 && k <= Qt::Key_7) {
            TypeCombo->setCurrentIndex(k - Qt::Key_1);
            TypeChanged(k - Qt::Key_1);
            return true;
        }
        if (k == Qt::Key_Up)
            TelephoneBox->setFocus(Qt::BacktabFocusReason);
        else if (k == Qt::Key_Down || enter)
            afterType->setFocus(Qt::TabFocusReason);
        else
            return false;
        return true;
    }
    // The rows below are filled by position, so the order is the box, then Enter, Down, Up, Right
    // and Left. A null means the key has no target from that box.
    struct Moves {
        QObject* Box;
        QWidget *Enter, *Down, *Up, *Right, *Left;
    };
    // Where each key goes from each box. From the surname Enter and Right go to the forename while
    // Down goes to the first address line. A box added to the screen needs a row of its own and
    // its neighbours' rows changed to match.
    const Moves table[] = {
        {SurnameBox, ForeNameBox, Address1box, nullptr, ForeNameBox, nullptr},
        {ForeNameBox, Address1box, DateofBirthBox, nullptr, nullptr, SurnameBox},
        {Address1box, Address2box, Address2box, SurnameBox, nullptr, nullptr},
        {Address2box, Address3Box, Address3Box, Address1box, nullptr, nullptr},
        {Address3Box, PostCodeBox, PostCodeBox, Address2box, nullptr, nullptr},
        {PostCodeBox, TelephoneBox, TelephoneBox, Address3Box, nullptr, nullptr},
        {TelephoneBox, DateofBirthBox, TypeCombo, PostCodeBox, DateofBirthBox, nullptr},
        {DateofBirthBox, TypeCombo, TypeCombo, ForeNameBox, nullptr, TelephoneBox},
        {DateofStartingBox, NiNumberBox, NiNumberBox, TypeCombo, IncrementDateBox, nullptr},
        {IncrementDateBox, NiNumberBox, FHSANumberBox, TypeCombo, nullptr, DateofStartingBox},
        {NiNumberBox, NiCodeBox, NiCodeBox, DateofStartingBox, FHSANumberBox, nullptr},
        {FHSANumberBox, NiCodeBox, NiCodeBox, IncrementDateBox, nullptr, NiNumberBox},
        {NiCodeBox, TaxCodeBox, TaxCodeBox, NiNumberBox, nullptr, nullptr},
        {TaxCodeBox, SSPdaysBox, SSPdaysBox, NiCodeBox, nullptr, nullptr},
        {SSPdaysBox, PayDetailsBtn, PayDetailsBtn, TaxCodeBox, nullptr, nullptr},
        {PayDetailsBtn, nullptr, CummBtn, TypeCombo, nullptr, nullptr},
    };
    for (const auto& m : table) {
        if (m.Box != watched) continue;
        QWidget* target = enter                ? m.Enter
                          : k == Qt::Key_Down  ? m.Down
                          : k == Qt::Key_Up    ? m.Up
                          : k == Qt::Key_Right ? m.Right
                          : k == Qt::Key_Left  ? m.Left
                                               : nullptr;
        if (target) {
            // When the target is hidden or disabled the keys stay where they are, and the key
            // still counts as used.
            if (target->isVisible() && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Enter and the up and down arrows go nowhere else from these boxes.
        return (enter || k == Qt::Key_Down || k == Qt::Key_Up) && watched != PayDetailsBtn;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Save, next employee, Cancel ----

bool Employee_MainDetailsFrm::Save() {
    // Runs the checks and the write through SaveEmployeeDetails and reports whether the record was
    // saved. EmployeeSaveRefused starts at 0 and becomes -1 on a refusal, so it tells how the
    // latest attempt ended.
    EmployeeSaveRefused = 0;
    // Holds what the save needs beyond the boxes; the bank confirmation comes from Flags, where
    // the banking screen can set it through its link.
    SaveContext c{session_.Data,
                  session_.CurrentEmployeeNumber,
                  session_.CurrentEmployee,
                  Flags.BankDetailsConfirmed == -1,
                  context_.AccountsLinkOn,
                  context_.CurrentAccountsLink};
    const SaveOutcome outcome = SaveEmployeeDetails(Boxes(), c, prompter_);
    if (outcome.Saved) {
        emit Saved();
        return true;
    }
    EmployeeSaveRefused = -1;
    if (QWidget* w = WidgetFor(outcome.Focus)) FocusOn(w);
    return false;
}

void Employee_MainDetailsFrm::OkPressed() {
    StayAfterSave = 0;
    // Pressed with a box still being typed in: its check runs first, as leaving it for the button would.
    if (!common::ui::EndEntryTowards(OK)) return;
    // A refused save leaves the screen open with everything as typed.
    if (Save()) CloseScreen();
}

// Saves this employee, finds the next one and shows it in the same window. A box that fails its
// check or a refused save stops it before anything moves on.
void Employee_MainDetailsFrm::OkNextPressed() {
    if (!common::ui::EndEntryTowards(OKNext)) return;
    // Set before Save, so it already holds when Saved is emitted, and put back to 0 on both ways
    // out of the save.
    StayAfterSave = -1;
    if (!Save()) {
        StayAfterSave = 0;
        return;
    }
    session_.PayDetailsChanged = 0;
    // Every change flag starts again with the next employee; the bank and accounts states stay.
    const EmployeeScreenFlags kept = Flags;
    Flags = {};
    Flags.BankDetailsConfirmed = kept.BankDetailsConfirmed;
    Flags.AccountsLinkEdited = kept.AccountsLinkEdited;
    StayAfterSave = 0;
    common::ui::ResetEntryOverwriteFlags();
    NextEmployee next;
    // The save is done by this point, so a failure to read the next record does not undo it; it is
    // reported.
    try {
        next = FindNextEmployee(session_.Data, context_.EmployeeListNumbers, session_.CurrentEmployeeNumber,
                                prompter_, &session_.TaxCode);
    } catch (const std::exception& e) {
        prompter_.Tell("Error", e.what(), platform::Icon::Error);
    }
    // Number 0 means there is no next employee, and the screen closes as it does after OK.
    if (next.EmployeeNumber == 0) {
        CloseScreen();
        return;
    }
    // Number and record are replaced together, before SetEmployeetoFields reads both.
    session_.CurrentEmployeeNumber = next.EmployeeNumber;
    session_.CurrentEmployee = next.Record;
    // The accounts link is overwritten in place, so the pointer handed to the save and to the
    // button states now leads to the new employee's link. It has to be done before
    // SetEmployeetoFields, which uses it for the Accounts button.
    if (context_.AccountsLinkOn && context_.CurrentAccountsLink && context_.ReadAccountsLink)
        *context_.CurrentAccountsLink = context_.ReadAccountsLink(next.EmployeeNumber);
    SetEmployeetoFields();
    // Turned off on the last employee in the list, leaving OK to finish.
    OKNext->setEnabled(!next.LastInList);
    FocusOn(SurnameBox);
}

void Employee_MainDetailsFrm::CancelPressed() {
    // A new employee's typed details are asked about too: Escape must not drop them unseen.
    if (!ConfirmCancel(Boxes(), session_.CurrentEmployee, session_.PayDetailsChanged, Flags, prompter_))
        return;
    CloseScreen();
}

// A close that CloseScreen did not start is refused and handed to CancelPressed, so the clerk is
// asked first. Once closing_ is set the event takes its normal course.
void Employee_MainDetailsFrm::closeEvent(QCloseEvent* event) {
    if (closing_) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    CancelPressed();
}

// closing_ is set first, otherwise closeEvent would ask again and a box losing the keys would be
// checked. Closed is called while this object still exists, since the window is deleted once it
// has closed.
void Employee_MainDetailsFrm::CloseScreen() {
    closing_ = true;
    if (context_.Closed) context_.Closed();
    close();
}

// ---- The screens it opens ----

void Employee_MainDetailsFrm::PayDetailsPressed() {
    const bool change = context_.Mode != EmployeeScreenMode::NewEmployee;
    const int position = TypeCombo->currentIndex();
    if (RefuseSubScreen(SubScreenButton::PayDetails, change, session_.CurrentEmployeeNumber, position,
                        prompter_)) {
        // With the type at fault the clerk is taken to the type list, opened ready. In change mode
        // with employee number 0 there is no employee to give a type to, so the list is not
        // offered.
        if (!(change && session_.CurrentEmployeeNumber == 0)) {
            TypeCombo->setFocus();
            TypeCombo->showPopup();
        }
        return;
    }
    auto& opener = PayDetailsOpener();
    if (!opener) return;
    common::ui::Hourglass wait;
    // The list position becomes a pay category counted from 1: position 0 is category 1.
    session_.SelectedPayCategory = position + 1;
    // Copied before the form opens, so the copy holds the record as it was before any editing
    // there.
    session_.EmployeeEditCopy = session_.CurrentEmployee;
    // The form opened waits this screen behind it until it closes.
    paydetails::ui::PayDetailsLink link{session_, prompter_, this, PayDetailsBtn, OK};
    link.Screen = context_.Screen;
    opener(link);
}

// Opens the screen registered for a button: refusals first, then the link it works through, then
// its place on the display. The Pension and Banking screens alone can be refused here.
void Employee_MainDetailsFrm::SubScreenPressed(EmployeeSubScreen which, QAbstractButton* button) {
    const bool change = context_.Mode != EmployeeScreenMode::NewEmployee;
    const int number = session_.CurrentEmployeeNumber;
    if (which == EmployeeSubScreen::Pension &&
        RefuseSubScreen(SubScreenButton::Pension, change, number, TypeCombo->currentIndex(), prompter_))
        return;
    if (which == EmployeeSubScreen::Banking &&
        RefuseSubScreen(SubScreenButton::Bank, change, number, TypeCombo->currentIndex(), prompter_))
        return;
    const auto& factories = EmployeeSubScreenFactories();
    const auto it = factories.find(which);
    if (it == factories.end() || !it->second) return;
    // Optional because the work pattern shows no hourglass; for the others it lasts until this
    // method returns.
    std::optional<common::ui::Hourglass> wait;
    if (which != EmployeeSubScreen::WorkPattern) wait.emplace();
    // These two get a copy of the record as it stands before they open, as Pay Details does.
    if (which == EmployeeSubScreen::Cumulative || which == EmployeeSubScreen::Personal)
        session_.EmployeeEditCopy = session_.CurrentEmployee;
    // Opened beside this screen, not inside it, so disabling this one leaves the opened one usable.
    EmployeeScreenLink link{session_, prompter_, this, button, context_.Mode, &Flags};
    link.Screen = context_.Screen;
    // The link points straight into this screen's Flags, so a change marked by the opened screen
    // is seen by Cancel's question here. This screen must therefore outlive the one it opens.
    if (which == EmployeeSubScreen::Pension) link.DetailsChanged = &Flags.PensionDetailsChanged;
    if (which == EmployeeSubScreen::Banking) link.DetailsChanged = &Flags.BankingDetailsChanged;
    link.BankDetailsConfirmed = &Flags.BankDetailsConfirmed;
    link.NICodeBox = NiCodeBox;
    link.SSPDaysBox = SSPdaysBox;
    link.PayDetailsButton = PayDetailsBtn;
    link.OpenHelp = context_.Help;
    QWidget* screen = it->second(link, button);
    // A factory may decline by returning null; the method then ends with this screen as it was.
    if (!screen) return;
    // Coloured and sized first: where it stands follows from its size.
    common::ui::ApplyColourScheme(screen, context_.Screen);
    common::ui::FitFormToLayout(screen);
    // Centred to begin with; the cases below replace one or both figures, and the work pattern
    // keeps them.
    auto [left, top] = common::ui::CentreFormPosition(screen, context_.Screen);
    const auto here = common::ui::FormRectTwips(this);
    const int allowance = context_.Screen.TitleBarAllowance;
    const bool largeScreen = context_.Screen.ZoomLevel >= 3;
    if (which == EmployeeSubScreen::Pension) {
        // The pension screen is taller: on the smaller screen classes it starts higher up.
        left = static_cast<int>(here.Left + (here.Width - common::ui::FormRectTwips(screen).Width) / 2);
        // With this screen's top at 600 and an allowance of 300, the pension screen starts at 1880
        // from zoom level 3 upwards and at 1300 below it.
        top = static_cast<int>(here.Top) + (largeScreen ? 980 : 400) + allowance;
    } else if (which == EmployeeSubScreen::Personal) {
        // On the smaller classes it starts level with this screen's top, without the title bar
        // allowance.
        top = static_cast<int>(here.Top) + (largeScreen ? 980 + allowance : 0);
    } else if (which != EmployeeSubScreen::WorkPattern) {
        top = static_cast<int>(here.Top) + 980 + allowance;
    }
    // The place is given top first and then left, the reverse of the order CentreFormPosition
    // returns them in.
    const auto place =
        common::ui::Placement::GrownFrom(button, session_.Practice.WindowOpeningSpeed, top, left);
    // The cumulative figures are a chain of pages: the wizard keeps this screen waiting across them all.
    const bool chain = which == EmployeeSubScreen::Cumulative;
    // The work pattern gives the keys to Pay Details, however it closes; the others to their button.
    QWidget* keysBack = which == EmployeeSubScreen::WorkPattern ? PayDetailsBtn : button;
    common::ui::OpenScreen(*screen, button, {.Place = place, .OpenerWaits = !chain, .KeysBackTo = keysBack});
}

void Employee_MainDetailsFrm::PicturePressed() {
    OpenBigPicture(this, EmployeePicture, session_, context_.Screen);
}

// Shows the current employee's photograph enlarged, for this screen and for the leaving date
// screen. The employee comes from the session, so the caller must have made the right one current.
// The opener needs a child with the object name Cancel: findChild goes by that name and gives null
// if it is changed.
void OpenBigPicture(QWidget* opener, const QWidget* picture, store::Session& session,
                    const common::ScreenGeometry& screen) {
    auto* big = common::ui::NewScreen<Employee_BigPictureFrm>(opener);
    common::ui::ShowEmployeePhoto(big->EmployeePicture, session.CurrentEmployeeNumber,
                                  session.CurrentEmployee, session.Data);
    // The keys go back to the opener's Cancel however it closes.
    common::ui::OpenScreen(
        *big, opener,
        {.Screen = &screen,
         .Place = common::ui::Placement::GrownFrom(picture, session.Practice.WindowOpeningSpeed),
         .KeysBackTo = opener->findChild<QWidget*>("Cancel"),
         .BeforeShowing = [](QWidget& window) {
             window.adjustSize();
             return true;
         }});
}

// A window with the photograph and one button. The picture stays empty until OpenBigPicture puts
// the photograph in the label.
Employee_BigPictureFrm::Employee_BigPictureFrm(QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags) {
    setObjectName("Employee_BigPictureFrm");
    setWindowTitle("Enlarged employee picture");
    // The window deletes itself when closed, so its opener has nothing to free and should keep no
    // pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    EmployeePicture = new QLabel(this);
    EmployeePicture->setObjectName("EmployeePicture");
    // Fixed at 4500 by 5400 twips, 3.125 by 3.75 inches, so the window's size does not depend on
    // the photograph.
    EmployeePicture->setFixedSize(common::ui::TwipsToPixelsX(4500, this),
                                  common::ui::TwipsToPixelsY(5400, this));
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    Cancel->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(EmployeePicture);
    layout->addWidget(Cancel, 0, Qt::AlignRight);
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel);
}

} // namespace employees::ui

#include "moc_Employee_MainDetailsFrm.cpp"
