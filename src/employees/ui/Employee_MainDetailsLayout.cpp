/*
 * Lays out the employee screen and joins its controls to the methods that act on them. Build makes
 * the widgets, stores them in the members and sets the tab order; ConnectChecks then uses those
 * members, so it has to run after Build. From then on, leaving a plain box goes to BoxLeft,
 * leaving a date box ends in DateJudged, a new employee type goes to TypeChanged, and the buttons
 * go to their own handlers. The two methods share context_, for the colours, screen geometry and
 * help, while closing_ switches off the date checks.
 */
#include "employees/ui/Employee_MainDetailsFrm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"

// The employee screen's controls, laid out as the screen shows them, and the checks joined to them.
namespace employees::ui {

using common::ui::EntryBox;

namespace {

// A caption whose access letter takes the focus to its box.
QLabel* Label(const QString& text, QWidget* buddy, QWidget* parent) {
    // Without a buddy there is no box for an access letter to reach, so a plain label will do;
    // "Sex" is such a case, as it heads two radio buttons. A plain QLabel would show an ampersand
    // as it stands, so leave it out of such a text.
    return buddy ? common::ui::Caption(text, buddy, parent) : new QLabel(text, parent);
}

} // namespace

// The widget members are null until this has run. Each widget gets a parent as it is made, and Qt
// deletes it with that parent, so nothing here is freed by hand. Boxes come before their captions
// because a caption needs its box as buddy. Run it once only: a second run would make a second set
// of controls and leave the members pointing at that one.
void Employee_MainDetailsFrm::Build() {
    // Sizes are given in twips, 1440 to the inch, so that they follow the resolution of the
    // display. At 96 dots per inch a pixel is 15 twips, and the 1575 of a date box comes to 105
    // pixels.
    auto twipsX = [this](int twips) { return common::ui::TwipsToPixelsX(twips, this); };
    // The event filter lets the screen's eventFilter see the events of a box before the box does.
    // The width is fixed, so the grid gives spare room to the cell and not to the box.
    auto box = [&](const char* name, int widthTwips, QWidget* parent) {
        auto* b = new EntryBox(parent);
        b->setObjectName(name);
        b->setFixedWidth(twipsX(widthTwips));
        b->installEventFilter(this);
        return b;
    };
    auto button = [&](const char* name, const QString& caption, QWidget* parent) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        // An auto-default button can take the Enter key when it stands in a dialog. The keys for
        // OK and Cancel are left to ScreenKeys, attached in ConnectChecks.
        b->setAutoDefault(false);
        return b;
    };

    personalFrame_ = new QGroupBox("Employee Personal Details", this);
    auto* personal = new QGridLayout(personalFrame_);
    NumberBox = new QLineEdit(personalFrame_);
    NumberBox->setObjectName("NumberBox");
    NumberBox->setReadOnly(true);
    // It takes no focus: Tab passes it by, and a click on it hands the focus to OK.
    NumberBox->setFocusPolicy(Qt::NoFocus);
    NumberBox->setFixedWidth(twipsX(700));
    NumberBox->installEventFilter(this);
    // The number is only shown: in the form's colour.
    const auto& back = context_.Screen.FormBackColour;
    common::ui::SetBackColour(NumberBox, QColor(back.R, back.G, back.B));
    SurnameBox = box("SurnameBox", 2300, personalFrame_);
    ForeNameBox = box("ForeNameBox", 2300, personalFrame_);
    Address1box = box("Address1box", 2300, personalFrame_);
    Address2box = box("Address2box", 2300, personalFrame_);
    Address3Box = box("Address3Box", 2300, personalFrame_);
    PostCodeBox = box("PostCodeBox", 1450, personalFrame_);
    TelephoneBox = box("TelephoneBox", 1900, personalFrame_);
    DateofBirthBox = box("DateofBirthBox", 1575, personalFrame_);
    CalendarButton1 = common::ui::MakeCalendarButton("CalendarButton1", personalFrame_);
    SexOption[0] = new QRadioButton("Female", personalFrame_);
    SexOption[0]->setObjectName("SexOption0");
    SexOption[1] = new QRadioButton("Male", personalFrame_);
    SexOption[1]->setObjectName("SexOption1");
    // The ids match the places in SexOption, 0 for Female and 1 for Male, so checkedId() can serve
    // as an index. It is -1 while neither is chosen, which is how the screen starts, as no button
    // is checked here.
    sexGroup_ = new QButtonGroup(this);
    sexGroup_->addButton(SexOption[0], 0);
    sexGroup_->addButton(SexOption[1], 1);

    personal->addWidget(Label("Number", NumberBox, personalFrame_), 0, 0);
    personal->addWidget(NumberBox, 0, 1);
    personal->addWidget(Label("&Surname", SurnameBox, personalFrame_), 1, 0);
    personal->addWidget(SurnameBox, 1, 1);
    personal->addWidget(Label("Forena&me", ForeNameBox, personalFrame_), 1, 2);
    // Spans columns 3 and 4, because the two sex buttons in row 4 need a column each.
    personal->addWidget(ForeNameBox, 1, 3, 1, 2);
    personal->addWidget(Label("Pri&vate address", Address1box, personalFrame_), 2, 0);
    personal->addWidget(Address1box, 2, 1);
    personal->addWidget(Address2box, 3, 1);
    personal->addWidget(Address3Box, 4, 1);
    personal->addWidget(Label("Post Code", PostCodeBox, personalFrame_), 5, 0);
    personal->addWidget(PostCodeBox, 5, 1);
    personal->addWidget(Label("Te&lephone No", TelephoneBox, personalFrame_), 2, 2);
    personal->addWidget(TelephoneBox, 2, 3, 1, 2);
    personal->addWidget(Label("Date &of birth", DateofBirthBox, personalFrame_), 3, 2);
    personal->addLayout(common::ui::DateBoxWithCalendarButton(DateofBirthBox, CalendarButton1), 3, 3, 1, 2);
    personal->addWidget(Label("Sex", nullptr, personalFrame_), 4, 2);
    personal->addWidget(SexOption[0], 4, 3);
    personal->addWidget(SexOption[1], 4, 4);

    employmentFrame_ = new QGroupBox("Employment Details", this);
    auto* employment = new QGridLayout(employmentFrame_);
    TypeCombo = new QComboBox(employmentFrame_);
    TypeCombo->setObjectName("TypeCombo");
    TypeCombo->installEventFilter(this);
    common::ui::HighlightOnFocus(TypeCombo); // pale cyan while it has the focus, as the boxes are
    // The order is part of the logic: code goes by the position, which counts from 0, while the
    // captions count from 1. " 7)  Doctor - Partner NOT in PAYE" is position 6, the value
    // ConnectChecks tests for. A type put in before it would shift that position.
    for (const char* type :
         {" 1)  Normal Staff - paid for a single post ", " 2)  Staff with more than one post",
          " 3)  Staff - Relief, not paid every month", " 4)  Doctor - Registrar / Trainee",
          " 5)  Doctor - Assistant/Retainer (Practice is pension provider)",
          " 6)  Doctor - Assistant/Retainer (HA is pension provider)", " 7)  Doctor - Partner NOT in PAYE"})
        TypeCombo->addItem(type);
    DateofStartingBox = box("DateofStartingBox", 1575, employmentFrame_);
    Calendarbutton2 = common::ui::MakeCalendarButton("Calendarbutton2", employmentFrame_);
    IncrementDateBox = box("IncrementDateBox", 1575, employmentFrame_);
    Calendarbutton3 = common::ui::MakeCalendarButton("Calendarbutton3", employmentFrame_);
    NiNumberBox = box("NiNumberBox", 1600, employmentFrame_);
    FHSANumberBox = box("FHSANumberBox", 1580, employmentFrame_);
    NiCodeBox = box("NiCodeBox", 700, employmentFrame_);
    NiCodeBox->setAlignment(Qt::AlignHCenter);
    TaxCodeBox = box("TaxCodeBox", 1200, employmentFrame_);
    SSPdaysBox = box("SSPdaysBox", 700, employmentFrame_);
    Month1Combo = new QComboBox(employmentFrame_);
    Month1Combo->setObjectName("Month1Combo");
    StudentloanCombo = new QComboBox(employmentFrame_);
    StudentloanCombo->setObjectName("StudentloanCombo");
    // "No" is position 0 and "Yes" position 1 in both boxes, so the position can be read as a
    // false or true value.
    for (QComboBox* c : {Month1Combo, StudentloanCombo})
        c->addItems({"No", "Yes"});

    // Captions and buddies pair up by position, for example 4 joins "NI Cod&e" to NiCodeBox, so an
    // entry added to one list needs its partner at the same place in the other. The access letters
    // differ from each other over the whole screen, buttons included; if two controls shared one,
    // Qt would treat the key as ambiguous and just move between them.
    const char* lower[] = {"D&ate Started",
                           "&Increment Date",
                           "&NI Number",
                           "HA/HB Numbe&r",
                           "NI Cod&e",
                           "&Tax Code",
                           "Week 1/Month &1 tax code",
                           "Student loan deduction",
                           "Number of SSP &Qualifying days"};
    QWidget* buddies[] = {DateofStartingBox, IncrementDateBox, NiNumberBox,      FHSANumberBox, NiCodeBox,
                          TaxCodeBox,        Month1Combo,      StudentloanCombo, SSPdaysBox};
    // The count has to agree with both lists above and with the size of Lowerlabel. The same index
    // picks the label for its grid cell below and ends its object name, as in Lowerlabel4.
    for (int i = 0; i < 9; ++i) {
        Lowerlabel[static_cast<size_t>(i)] = Label(lower[i], buddies[i], employmentFrame_);
        Lowerlabel[static_cast<size_t>(i)]->setObjectName(QString("Lowerlabel%1").arg(i));
    }
    employment->addWidget(Label("T&ype of Employee", TypeCombo, employmentFrame_), 0, 0);
    employment->addWidget(TypeCombo, 0, 1, 1, 3);
    employment->addWidget(Lowerlabel[0], 1, 0);
    employment->addLayout(common::ui::DateBoxWithCalendarButton(DateofStartingBox, Calendarbutton2), 1, 1);
    employment->addWidget(Lowerlabel[1], 1, 2);
    employment->addLayout(common::ui::DateBoxWithCalendarButton(IncrementDateBox, Calendarbutton3), 1, 3);
    employment->addWidget(Lowerlabel[2], 2, 0);
    employment->addWidget(NiNumberBox, 2, 1);
    employment->addWidget(Lowerlabel[3], 2, 2);
    employment->addWidget(FHSANumberBox, 2, 3);
    employment->addWidget(Lowerlabel[4], 3, 0);
    employment->addWidget(NiCodeBox, 3, 1);
    employment->addWidget(Lowerlabel[5], 3, 2);
    employment->addWidget(TaxCodeBox, 3, 3);
    employment->addWidget(Lowerlabel[6], 4, 0);
    employment->addWidget(Month1Combo, 4, 1);
    employment->addWidget(Lowerlabel[7], 4, 2);
    employment->addWidget(StudentloanCombo, 4, 3);
    employment->addWidget(Lowerlabel[8], 5, 0);
    employment->addWidget(SSPdaysBox, 5, 1);
    WorkPatternBtn = button("WorkPatternBtn", " &Work pattern for SSP (optional) ", employmentFrame_);
    employment->addWidget(WorkPatternBtn, 5, 2, 1, 2);
    const char* notes[] = {"A Doctor/Partner is paid only monthly drawings and there is no calculation of "
                           "tax, national insurance or "
                           "pension.   ",
                           "Therefore there are no entries for tax code, national insurance number or code, "
                           "or any details about SSP.",
                           "The \"Pay Details\" button will accept a value for \"Monthly Drawings\" which "
                           "can be change each month at "
                           "the \"Temporary Adjustment Screen\"."};
    // The notes sit in rows 6 to 8, under the last row of boxes, and start hidden; a hidden widget
    // takes no height in the grid. Word wrap keeps these long sentences from forcing the window
    // wide.
    for (int i = 0; i < 3; ++i) {
        auto* note = new QLabel(notes[i], employmentFrame_);
        note->setObjectName(QString("PartnerLabel%1").arg(i));
        note->setWordWrap(true);
        note->hide();
        PartnerLabel[static_cast<size_t>(i)] = note;
        employment->addWidget(note, 6 + i, 0, 1, 4);
    }

    PayDetailsBtn = button("PayDetailsBtn", "&Pay\nDetails", this);
    CummBtn = button("CummBtn", "&Cumulative Figures", this);
    PensionBtn = button("PensionBtn", "Pension &Details", this);
    BankBtn = button("BankBtn", "&Banking Details", this);
    AccountsBtn = button("AccountsBtn", "Acco&unts Details", this);
    PersonalBtn = button("PersonalBtn", "Personal Pro&file", this);
    OKNext = button("OKNext", "Save then next Employee", this);
    OK = button("OK", "OK", this);
    Cancel = button("Cancel", "Cancel", this);
    Help = button("Help", "Help", this);
    PayDetailsBtn->installEventFilter(this);

    EmployeePicture = new QLabel(this);
    EmployeePicture->setObjectName("EmployeePicture");
    EmployeePicture->setToolTip("Double-click to enlarge");
    EmployeePicture->setFixedSize(twipsX(1500), common::ui::TwipsToPixelsY(1800, this));
    EmployeePicture->setFrameShape(QFrame::Box);
    // A QLabel has no signal for a click or double-click, so the screen learns of one through its
    // event filter.
    EmployeePicture->installEventFilter(this);

    auto* side = new QVBoxLayout;
    side->addWidget(EmployeePicture, 0, Qt::AlignHCenter);
    for (QPushButton* b : {PayDetailsBtn, CummBtn, PensionBtn, BankBtn, AccountsBtn, PersonalBtn}) {
        // Wide enough for the tick beside the caption from the start, so a tick never crowds it.
        QPixmap tickRoom(b->iconSize());
        // A new QPixmap holds undefined pixels until it is filled.
        tickRoom.fill(Qt::transparent);
        b->setIcon(QIcon(tickRoom));
        // The hint is read while the blank icon is on, so it counts the icon's room. At 96 dots
        // per inch the floor is 133 pixels; a hint of 130 plus 8 to spare gives 138, which wins.
        // Taking the icon off afterwards leaves this minimum in force.
        b->setMinimumWidth(std::max(twipsX(2000), b->sizeHint().width() + twipsX(120)));
        b->setIcon(QIcon());
        side->addWidget(b);
    }
    side->addStretch();
    auto* frames = new QVBoxLayout;
    frames->addWidget(personalFrame_);
    frames->addWidget(employmentFrame_);
    auto* top = new QHBoxLayout;
    // The stretch of 1 sends extra width to the two frames, and the side column keeps to what its
    // buttons need.
    top->addLayout(frames, 1);
    top->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(OKNext);
    bottom->addStretch();
    bottom->addWidget(OK);
    bottom->addWidget(Cancel);
    bottom->addWidget(Help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);

    // Each call puts its second widget straight after its first, so the pairs must run from the
    // start of the chain to its end. To add a box, replace the pair it splits with two: the one
    // before to the new box, and the new box to the one after.
    setTabOrder(SurnameBox, ForeNameBox);
    setTabOrder(ForeNameBox, Address1box);
    setTabOrder(Address1box, Address2box);
    setTabOrder(Address2box, Address3Box);
    setTabOrder(Address3Box, PostCodeBox);
    setTabOrder(PostCodeBox, TelephoneBox);
    setTabOrder(TelephoneBox, DateofBirthBox);
    setTabOrder(DateofBirthBox, SexOption[0]);
    setTabOrder(SexOption[0], SexOption[1]);
    setTabOrder(SexOption[1], TypeCombo);
    setTabOrder(TypeCombo, DateofStartingBox);
    setTabOrder(DateofStartingBox, IncrementDateBox);
    setTabOrder(IncrementDateBox, NiNumberBox);
    setTabOrder(NiNumberBox, FHSANumberBox);
    setTabOrder(FHSANumberBox, NiCodeBox);
    setTabOrder(NiCodeBox, TaxCodeBox);
    setTabOrder(TaxCodeBox, Month1Combo);
    setTabOrder(Month1Combo, StudentloanCombo);
    setTabOrder(StudentloanCombo, SSPdaysBox);
    setTabOrder(SSPdaysBox, PayDetailsBtn);
}

// Call once, after Build: the connections use the widgets directly, and a second call would make
// each button run its handler twice.
void Employee_MainDetailsFrm::ConnectChecks() {
    // The address lines, NI number, NI letter and SSP days are checked even when Cancel takes the focus.
    for (EntryBox* b : {SurnameBox, ForeNameBox, PostCodeBox, TelephoneBox, DateofBirthBox, DateofStartingBox,
                        IncrementDateBox, FHSANumberBox, TaxCodeBox})
        b->SetCancelButton(Cancel);
    // The three date boxes are missing from this list because MakeDateBox gives them their own
    // check below. BoxLeft is told which widget the focus is going to, and its false result means
    // the value was refused.
    for (EntryBox* b : {SurnameBox, ForeNameBox, Address1box, Address2box, Address3Box, PostCodeBox,
                        TelephoneBox, NiNumberBox, FHSANumberBox, NiCodeBox, TaxCodeBox, SSPdaysBox})
        common::ui::SetLeaveCheck(b, [this, b](QWidget* towards) { return BoxLeft(b, towards); });

    // The activated signal comes only from a choice made by the user, not from setCurrentIndex, so
    // filling the screen from a record does not set off TypeChanged. It also comes when the user
    // picks the type already shown.
    connect(TypeCombo, &QComboBox::activated, this, &Employee_MainDetailsFrm::TypeChanged);
    for (QComboBox* c : {Month1Combo, StudentloanCombo})
        connect(c, &QComboBox::activated, this, [this, c] { common::ui::MoveOnFromChoice(c, SSPdaysBox); });
    // The next box is passed as a function, so it is worked out when it is needed and not while
    // the screen is being built. closing_ is likewise read at the moment of the check. The inner
    // functions copy target, because they outlive this call.
    auto date = [this](QPushButton* button, EntryBox* target, std::function<QWidget*()> next) {
        common::ui::MakeDateBox(
            target, button, {.Caller = this, .Screen = &context_.Screen, .NextAsOpened = next}, prompter_,
            {.Unchecked = [this](QWidget*) { return closing_; },
             .Then = [this, target](bool taken,
                                    const QString& left) { return DateJudged(target, taken, left); }});
    };
    // At position 6, the partner type, the next stop is TypeCombo; at any other, say 3, it is
    // DateofStartingBox. The cast gives both branches one pointer type, which the conditional
    // needs.
    date(CalendarButton1, DateofBirthBox, [this]() -> QWidget* {
        return TypeCombo->currentIndex() == 6 ? static_cast<QWidget*>(TypeCombo) : DateofStartingBox;
    });
    date(Calendarbutton2, DateofStartingBox, [this]() -> QWidget* { return NiNumberBox; });
    date(Calendarbutton3, IncrementDateBox, [this]() -> QWidget* { return NiNumberBox; });

    connect(OK, &QPushButton::clicked, this, &Employee_MainDetailsFrm::OkPressed);
    connect(OKNext, &QPushButton::clicked, this, &Employee_MainDetailsFrm::OkNextPressed);
    connect(Cancel, &QPushButton::clicked, this, &Employee_MainDetailsFrm::CancelPressed);
    // The test is needed here even though the button is disabled without a help function, because
    // ScreenKeys is given this same function and does not go through the button. The topic is the
    // screen's object name, read at the time of the call.
    auto help = [this] {
        if (context_.Help) context_.Help(objectName(), this);
    };
    connect(Help, &QPushButton::clicked, this, help);
    Help->setEnabled(static_cast<bool>(context_.Help));
    if (!context_.Help) Help->setToolTip("Help is not available yet.");
    common::ui::ScreenKeys::Attach(this, OK, Cancel, help);

    connect(PayDetailsBtn, &QPushButton::clicked, this, &Employee_MainDetailsFrm::PayDetailsPressed);
    // PayDetailsBtn is connected on its own above, as it has its own handler; these six share
    // SubScreenPressed and differ only in the screen asked for. A new sub-screen button needs a
    // row here.
    const std::pair<QPushButton*, EmployeeSubScreen> subScreens[] = {
        {CummBtn, EmployeeSubScreen::Cumulative},   {PensionBtn, EmployeeSubScreen::Pension},
        {BankBtn, EmployeeSubScreen::Banking},      {AccountsBtn, EmployeeSubScreen::Accounts},
        {PersonalBtn, EmployeeSubScreen::Personal}, {WorkPatternBtn, EmployeeSubScreen::WorkPattern}};
    // The button and its screen are captured by value, since the table is gone once this method
    // returns.
    for (const auto& [b, which] : subScreens)
        connect(b, &QPushButton::clicked, this, [this, b, which] { SubScreenPressed(which, b); });
}

} // namespace employees::ui
