#include "personnel/ui/PersonalProfile_Mainfrm.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "common/ui/Caption.h"
#include "common/ui/CloseBoxCancel.h"
#include "common/ui/DateBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "employees/ui/SubScreenSupport.h"
#include "personnel/ui/Alerts_EmployeeMainfrm.h"
#include "personnel/ui/PersonalProfile_Absencefrm.h"
#include "personnel/ui/PersonalProfile_Emergencyfrm.h"
#include "personnel/ui/PersonalProfile_Familyfrm.h"
#include "personnel/ui/PersonalProfile_Hepatitisfrm.h"
#include "personnel/ui/PersonalProfile_Listfrm.h"
#include "personnel/ui/PersonalProfile_Photographfrm.h"

namespace personnel::ui {

using common::ui::EntryBox;

namespace {

// The employee screen's boxes shown as boxes 0, 1 and 3..8.
const char* EmployeeBoxNames[12] = {"SurnameBox",   "ForeNameBox", nullptr,       "DateofBirthBox",
                                    "Address1box",  "Address2box", "Address3Box", "PostCodeBox",
                                    "TelephoneBox", nullptr,       nullptr,       nullptr};

const char* ButtonCaptions[13] = {
    "Photograph",         "Family Details", "Emergency Contacts", "Hepatitis Status", "Employee Alerts",
    "Appraisal Recor&d",  "Pay &History",   "&Training History",  "CPR Training",     "Absence &Record",
    "Disci&pline Record", "Mem&os",         "Attached Doc&uments"};

// The list section behind a category button, if it opens one.
bool ListOf(int index, Section& s) {
    switch (index) {
    case 5:
        s = Section::Appraisals;
        return true;
    case 6:
        s = Section::PayHistory;
        return true;
    case 7:
        s = Section::Training;
        return true;
    case 8:
        s = Section::CPR;
        return true;
    case 10:
        s = Section::Discipline;
        return true;
    case 11:
        s = Section::Memos;
        return true;
    case 12:
        s = Section::Documents;
        return true;
    default:
        return false;
    }
}

} // namespace

PersonalProfile_Mainfrm* PersonalProfile_Mainfrm::Open(const employees::ui::EmployeeScreenLink& link,
                                                       const QWidget* opener) {
    if (!PracticeManagerOnly(link.Session, link.Prompter)) return nullptr;
    PersonnelScreenLink profileLink{link};
    return common::ui::NewScreen<PersonalProfile_Mainfrm>(opener, profileLink);
}

PersonalProfile_Mainfrm::PersonalProfile_Mainfrm(const PersonnelScreenLink& link, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link) {
    link_.Employee.Prompter.SetOwner(this);
    setObjectName("PersonalProfile_Mainfrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Personal Details");
    link_.Profile = this;
    const auto buttons = employees::ui::MakeScreenButtons(this, link_.Employee, objectName());
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;
    // Picture buttons, each keeping its name and access key.
    common::ui::SetOkCancelHelpPictures(OK, Cancel, Help);

    auto* details = new QGroupBox("Employee Details", this);
    auto* g = new QGridLayout(details);
    const char* captions[12] = {"&Surname",
                                "&Forename",
                                "&Known as",
                                "Date of &Birth",
                                "&Address",
                                "",
                                "",
                                "Post &Code",
                                "Te&lephone Number",
                                "&Mobile Number",
                                "&E-mail",
                                "Date of Induction Training"};
    const int widths[12] = {2300, 2300, 3600, 1290, 2300, 2300, 2300, 1450, 1900, 2400, 4800, 1290};
    for (int i = 0; i < 12; ++i) {
        auto* b = new EntryBox(details);
        b->setObjectName(QString("box%1").arg(i));
        b->setFixedWidth(common::ui::TwipsToPixelsX(widths[i], b));
        b->SetCancelButton(Cancel);
        box[static_cast<std::size_t>(i)] = b;
        auto* label = common::ui::Caption(captions[i], b, details);
        g->addWidget(label, i, 0);
        QBoxLayout* line = nullptr;
        if (i == 3 || i == 11) {
            auto* c =
                common::ui::MakeCalendarButton(QString("CalendarButton1_%1").arg(i == 3 ? 0 : 1), details);
            CalendarButton1[i == 3 ? 0 : 1] = c;
            // The calendar button stands 1290 twips right of and 45 twips below the box's corner.
            line = common::ui::DateBoxWithCalendarButton(b, c, 1290, 45);
        } else {
            line = new QHBoxLayout;
            line->addWidget(b);
            line->addStretch();
        }
        if (i == 3) {
            // The age follows the button, ahead of the row's closing stretch.
            const int end = line->count() - 1;
            line->insertSpacing(end, 6);
            line->insertWidget(end + 1, new QLabel("Age (today)", details));
            line->insertSpacing(end + 2, 6);
            AgeLabel = new QLabel(details);
            AgeLabel->setObjectName("AgeLabel");
            line->insertWidget(end + 3, AgeLabel);
        }
        // A date row keeps its own height in a taller cell, so its button stays 45 twips below the box.
        if (i == 3 || i == 11)
            g->addLayout(line, i, 1, Qt::AlignVCenter);
        else
            g->addLayout(line, i, 1);
    }
    EmployeePicture = new QLabel(this);
    EmployeePicture->setObjectName("EmployeePicture");
    // The photograph is drawn into a frame of its own size, as on the employee screen, never at the
    // picture's size: a large picture would push OK and Cancel off the screen.
    EmployeePicture->setFixedSize(common::ui::TwipsToPixelsX(1500, this),
                                  common::ui::TwipsToPixelsY(1800, this));
    EmployeePicture->setFrameShape(QFrame::Box);
    // Its room is kept while it is hidden: a photograph coming or going leaves the screen its size.
    QSizePolicy keepRoom = EmployeePicture->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    EmployeePicture->setSizePolicy(keepRoom);

    auto* categories = new QGroupBox("Other Categories", this);
    auto* cl = new QVBoxLayout(categories);
    for (int i = 0; i < 13; ++i) {
        auto* b = common::ui::ScreenButton(QString("PersonalBtn%1").arg(i), ButtonCaptions[i], categories);
        PersonalBtn[static_cast<std::size_t>(i)] = b;
        cl->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { CategoryPressed(i); });
    }
    auto* note = new QLabel("Click on a label to produce the relevant data screen.", categories);
    note->setWordWrap(true);
    cl->addWidget(note);

    auto* about =
        NotesFrame("Main Personal Details Screen",
                   {"The left-hand frame shows the main employee details.  Some fields are common with the "
                    "main payroll screen.",
                    "Access the other personal details categories by clicking on the buttons in the "
                    "right-hand frame."},
                   this);

    std::vector<EntryBox*> chain(box.begin(), box.end());
    ChainBoxes(chain, OK, Cancel);
    for (int i = 0; i < 12; ++i)
        if (i != 3 && i != 11)
            common::ui::SetLeaveCheck(box[static_cast<std::size_t>(i)],
                                      [this, i](QWidget* towards) { return BoxLeft(i, towards); });
    // A date the calendar wrote into the date of birth box reaches the age when the keys go on to box 4.
    box[4]->installEventFilter(this);
    // On the smaller screens the profile stands low: the calendar opens higher to stay on them.
    using Calendar = common::ui::Miscellaneous_CalendarFrm;
    Calendar::Placement at = Calendar::BelowBox;
    if (link_.Employee.Screen.ZoomLevel <= 3) at.DownTwips -= 2600;
    // The dates are shown padded once judged; the age follows the date of birth.
    auto date = [this, at](int index) {
        common::ui::MakeDateBox(
            box[static_cast<std::size_t>(index)], CalendarButton1[index == 3 ? 0 : 1],
            {this, index == 3 ? static_cast<QWidget*>(box[4]) : OK, &link_.Employee.Screen, at},
            link_.Employee.Prompter, {.Then = [this, index](bool taken, const QString&) {
                EntryBox* b = box[static_cast<std::size_t>(index)];
                common::ui::ShowPadded(b, b->text().trimmed());
                if (index == 3) ShowAge(true);
                return taken;
            }});
    };
    date(3);
    date(11);
    connect(OK, &QPushButton::clicked, this, &PersonalProfile_Mainfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PersonalProfile_Mainfrm::CancelPressed);
    common::ui::CloseBoxPressesCancel(*this, *Cancel);

    // The photograph stands in a column of its own beside the categories, so that the screen is no taller
    // with it than without it.
    auto* columns = new QHBoxLayout;
    columns->addWidget(details);
    columns->addWidget(categories);
    columns->addWidget(EmployeePicture, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(about);
    layout->addLayout(buttons.Row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    common::ui::ApplyColourScheme(this, link_.Employee.Screen);

    // Load: the employee screen's boxes, then the profile's own fields of the working copy.
    for (int i : {0, 1, 4, 5, 6, 7, 8})
        if (QLineEdit* from = EmployeeBox(EmployeeBoxNames[i]))
            common::ui::ShowPadded(box[static_cast<std::size_t>(i)], from->text().trimmed());
    if (QLineEdit* dob = EmployeeBox("DateofBirthBox"); dob && !dob->text().trimmed().isEmpty()) {
        if (common::ParseDate(RecordText(dob->text().trimmed())))
            common::ui::ShowPadded(box[3], dob->text().trimmed());
        ShowAge(false);
    }
    const auto& copy = link_.Employee.Session.EmployeeEditCopy;
    common::ui::ShowPadded(box[2], ScreenText(copy.KnownAs.Trimmed()));
    common::ui::ShowPadded(box[9], ScreenText(copy.MobileNumber.Trimmed()));
    common::ui::ShowPadded(box[10], ScreenText(copy.EMail.Trimmed()));
    if (common::ParseDate(copy.InductionTrainingDate.Trimmed()))
        common::ui::ShowPadded(box[11], ScreenText(copy.InductionTrainingDate.Trimmed()));
    common::ui::ResetEntryOverwriteFlags();
    // A photograph kept aside for the employee's save shows instead of the stored one.
    if (const StagedPhotograph* staged = PhotographOnEmployeeScreen(link_); staged && copy.PhotoNumber > 0)
        ShowStagedPhotograph(this, staged);
    else
        common::ui::ShowEmployeePhoto(EmployeePicture, link_.Employee.Session.CurrentEmployeeNumber,
                                      link_.Employee.Session.EmployeeEditCopy, link_.Employee.Session.Data);
}

QLineEdit* PersonalProfile_Mainfrm::EmployeeBox(const char* name) const {
    if (!name || !link_.Employee.EmployeeScreen) return nullptr;
    return link_.Employee.EmployeeScreen->findChild<QLineEdit*>(name);
}

void PersonalProfile_Mainfrm::ShowAge(bool always) {
    const std::string text = RecordText(box[3]->text().trimmed());
    if (!common::ParseDate(text)) {
        AgeLabel->clear();
        return;
    }
    const int age = CalculateAgeInYears(text, link_.Today());
    AgeLabel->setText(always || age > 0 ? QString("%1 yrs").arg(age) : QString());
}

bool PersonalProfile_Mainfrm::BoxLeft(int index, QWidget* towards) {
    EntryBox* b = box[static_cast<std::size_t>(index)];
    auto& prompter = link_.Employee.Prompter;
    BoxResult r{RecordText(b->text().trimmed()), false};
    if (index == 0 || index == 1) r = LeaveNameBox(index == 0, r.Text, prompter);
    common::ui::ShowPadded(b, ScreenText(r.Text));
    return !r.KeepFocus;
}

bool PersonalProfile_Mainfrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box[4] && event->type() == QEvent::FocusIn) ShowAge(true);
    return QWidget::eventFilter(watched, event);
}

void PersonalProfile_Mainfrm::CategoryPressed(int index) {
    if (!PracticeManagerOnly(link_.Employee.Session, link_.Employee.Prompter)) return;
    link_.Copies->EmployeeEditCopy2 = link_.Employee.Session.EmployeeEditCopy;
    QWidget* screen = nullptr;
    QWidget* focus = nullptr;
    Section section;
    if (index == 0) {
        auto* s = common::ui::NewScreen<PersonalProfile_Photographfrm>(this, link_);
        screen = s;
        focus = s->SSCommand1;
    } else if (index == 1) {
        auto* s = common::ui::NewScreen<PersonalProfile_Familyfrm>(this, link_);
        screen = s;
        focus = s->Box[0];
    } else if (index == 2) {
        auto* s = common::ui::NewScreen<PersonalProfile_Emergencyfrm>(this, link_);
        screen = s;
        focus = s->Box[0];
    } else if (index == 3) {
        auto* s = common::ui::NewScreen<PersonalProfile_Hepatitisfrm>(this, link_);
        screen = s;
        focus = s->HepatitisCheck->isChecked() ? static_cast<QWidget*>(s->box[0]) : s->HepatitisCheck;
    } else if (index == 4) {
        auto* s = common::ui::NewScreen<Alerts_EmployeeMainfrm>(this, link_);
        screen = s;
        focus = s->Add;
    } else if (index == 9) {
        auto* s = PersonalProfile_Absencefrm::Open(link_, this);
        if (!s) return;
        screen = s;
        focus = s->Print;
    } else if (ListOf(index, section)) {
        auto* s = common::ui::NewScreen<PersonalProfile_Listfrm>(this, link_, section);
        screen = s;
        // An unmonitored CPR list opens on its tick, the one thing to do there first.
        focus = s->AddButton->isEnabled() ? static_cast<QWidget*>(s->AddButton)
                : s->CPRCheck             ? static_cast<QWidget*>(s->CPRCheck)
                                          : s->OK;
    }
    if (!screen) return;
    OpenCategory = screen;
    common::ui::FitFormToLayout(screen);
    const auto& geometry = link_.Employee.Screen;
    // Centred across the screen; at the profile's top (the photograph) or just below it, but centred down
    // the screen as well at the second zoom level.
    auto [left, top] = common::ui::CentreFormPosition(screen, geometry);
    if (geometry.ZoomLevel != 2)
        top = static_cast<int>(common::ui::FormRectTwips(this).Top) +
              (index == 0 ? 0 : 400 + geometry.TitleBarAllowance);
    // The profile waits behind it and takes the keys back on the button that opened it (the hepatitis
    // screen: on OK), however it closes.
    QPushButton* button = PersonalBtn[static_cast<std::size_t>(index)];
    common::ui::OpenScreen(
        *screen, this,
        {.Screen = &geometry,
         .Place = common::ui::Placement::GrownFrom(button, link_.Employee.Session.Practice.WindowOpeningSpeed,
                                                   top, left),
         .KeysBackTo = index == 3 ? OK : button});
    if (focus) focus->setFocus();
}

void PersonalProfile_Mainfrm::OkPressed() {
    auto& prompter = link_.Employee.Prompter;
    if (!CheckSurname(RecordText(box[0]->text()), prompter)) {
        common::ui::ResetEntryOverwriteFlags();
        box[0]->setFocus();
        return;
    }
    if (!CheckForename(RecordText(box[1]->text()), prompter)) {
        common::ui::ResetEntryOverwriteFlags();
        box[1]->setFocus();
        return;
    }
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8})
        if (QLineEdit* to = EmployeeBox(EmployeeBoxNames[i]))
            to->setText(box[static_cast<std::size_t>(i)]->text().trimmed());
    auto& session = link_.Employee.Session;
    StoreProfileBoxes(session.EmployeeEditCopy, {RecordText(box[2]->text()), RecordText(box[9]->text()),
                                                 RecordText(box[10]->text()), RecordText(box[11]->text())});
    if (auto* flags = link_.Employee.Flags) {
        // Changed while a section's flag is set or anything kept here differs from the employee. Never
        // cleared here: what an earlier visit changed still waits for the employee screen's OK.
        bool anySection = false;
        for (int c = 0; c < CategoryCount; ++c)
            anySection = anySection || CategoryFlagOf(*flags, static_cast<personnel::Category>(c)) == -1;
        if (anySection || PersonnelFileDiffers(session.EmployeeEditCopy, session.CurrentEmployee) ||
            link_.Copies->PhotographDecided)
            flags->PersonalDetailsChanged = -1;
    }
    session.CurrentEmployee = session.EmployeeEditCopy;
    store::ClearEmployeeRecord(session.EmployeeEditCopy);
    // A photograph chosen here waits on the employee screen for its save.
    HandPhotographToEmployeeScreen(link_);
    close();
}

void PersonalProfile_Mainfrm::CancelPressed() {
    std::vector<personnel::Category> changed;
    if (auto* flags = link_.Employee.Flags)
        for (int c = 0; c < CategoryCount; ++c)
            if (CategoryFlagOf(*flags, static_cast<personnel::Category>(c)) == -1)
                changed.push_back(static_cast<personnel::Category>(c));
    if (!ConfirmProfileCancel(changed, link_.Employee.Prompter)) return;
    // The section flags stay as they are until the employee screen loads again.
    store::ClearEmployeeRecord(link_.Employee.Session.EmployeeEditCopy);
    close();
}

} // namespace personnel::ui

#include "moc_PersonalProfile_Mainfrm.cpp"
