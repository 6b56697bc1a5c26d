#pragma once
// The personal profile screen over the employee screen stand-in, and how much room a box leaves its text.
#include <map>

#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "SubScreenFixture.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ZoomWatch.h"
#include "personnel/ui/Alerts_AddAlertfrm.h"
#include "personnel/ui/Alerts_EmployeeMainfrm.h"
#include "personnel/ui/PersonalProfile_Emergencyfrm.h"
#include "personnel/ui/PersonalProfile_EntryDetailsfrm.h"
#include "personnel/ui/PersonalProfile_Familyfrm.h"
#include "personnel/ui/PersonalProfile_Hepatitisfrm.h"
#include "personnel/ui/PersonalProfile_Listfrm.h"
#include "personnel/ui/PersonalProfile_Mainfrm.h"
#include "platform/qt/QtPrompter.h"

using namespace personnel;
using namespace personnel::ui;
using platform::Answer;

namespace {

class ProfileScreens : public SubScreenFixture {
  protected:
    employees::EmployeeScreenFlags Flags;
    QLineEdit* Surname = new QLineEdit("Smith", &EmployeeScreen);
    QLineEdit* Forename = new QLineEdit("Ann", &EmployeeScreen);
    QLineEdit* Birth = new QLineEdit("15/06/1980", &EmployeeScreen);
    QPointer<PersonalProfile_Mainfrm> Profile;

    ProfileScreens() {
        Surname->setObjectName("SurnameBox");
        Forename->setObjectName("ForeNameBox");
        Birth->setObjectName("DateofBirthBox");
        Session.PracticeManagerAccess = -1;
        Session.EmployeeEditCopy = Session.CurrentEmployee;
    }
    ~ProfileScreens() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->testAttribute(Qt::WA_DeleteOnClose) && w->isVisible()) w->close();
        Settle();
    }
    employees::ui::EmployeeScreenLink Link() {
        auto link = SubScreenFixture::Link();
        link.Flags = &Flags;
        return link;
    }
    // `messages`: the boxes the screen shows, the test's scripted ones when none is given.
    void OpenProfile(platform::Prompter* messages = nullptr) {
        auto employee = Link();
        if (messages) employee.Prompter = platform::OwnedPrompter(*messages);
        PersonnelScreenLink link(employee);
        link.Today = [] { return common::Date{15, 6, 2007}; };
        Profile = new PersonalProfile_Mainfrm(link, nullptr);
        Show(Profile);
    }
    template <class Screen> Screen* OpenCategory(int button) {
        Profile->PersonalBtn[static_cast<std::size_t>(button)]->click();
        auto* screen = qobject_cast<Screen*>(Profile->OpenCategory.data());
        EXPECT_TRUE(screen);
        EXPECT_FALSE(Profile->isEnabled());
        return screen;
    }
    // The entry dialog the list's Add opens; null when none opened.
    static PersonalProfile_EntryDetailsfrm* AddDialog(PersonalProfile_Listfrm* list) {
        list->AddButton->click();
        return qobject_cast<PersonalProfile_EntryDetailsfrm*>(list->Dialog.data());
    }
    // Adds one entry through the list's Add and its dialog's OK.
    static void AddEntry(PersonalProfile_Listfrm* list, const std::vector<QString>& texts) {
        auto* dialog = AddDialog(list);
        ASSERT_TRUE(dialog);
        for (std::size_t f = 0; f < texts.size(); ++f)
            dialog->SetBoxText(static_cast<int>(f), texts[f]);
        dialog->OK->click();
        Settle();
    }
};

// The width a box shows its text in: inside its frame, less the line edit's own margins.
int TextRoom(const QLineEdit* box) {
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const QMargins margins = box->textMargins();
    return box->width() - 2 * frame - margins.left() - margins.right() - 4;
}

} // namespace
