#pragma once
// A stand-in for the employee details screen: the buttons and boxes the sub-screens reach, the change
// flags, and a session on a temporary data folder.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "common/ui/Opener.h"
#include "common/ui/QtTestSupport.h"
#include "employees/ui/EmployeeScreenLink.h"

struct SubScreenFixture : ::testing::Test {
    QApplication& App = TestApp();
    TempFolder Folder;
    store::Session Session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter Prompter;
    QWidget EmployeeScreen;
    QPushButton* Button = new QPushButton("Button", &EmployeeScreen);
    QPushButton* PayDetailsBtn = new QPushButton("Pay Details", &EmployeeScreen);
    QLineEdit* NiCodeBox = new QLineEdit(&EmployeeScreen);
    QLineEdit* SSPdaysBox = new QLineEdit(&EmployeeScreen);
    int DetailsChanged = 0;
    int BankDetailsConfirmed = 0;

    SubScreenFixture() {
        auto* layout = new QVBoxLayout(&EmployeeScreen);
        for (QWidget* w : std::initializer_list<QWidget*>{Button, PayDetailsBtn, NiCodeBox, SSPdaysBox})
            layout->addWidget(w);
        Session.CurrentEmployeeNumber = 7;
        auto& r = Session.CurrentEmployee;
        store::SetInUse(r.InUse, true);
        r.EmployeeType = 1;
        r.Forename.Set("Ann");
        r.Surname.SetRight("Smith");
        r.NICategory = 4;
        r.NHSContributionRate = 6;
        r.WholeTimeHours = 37;
        Session.Tax.BasicRate = 22;
        NiCodeBox->setText("D");
    }

    employees::ui::EmployeeScreenLink Link() {
        employees::ui::EmployeeScreenLink link{Session, Prompter, &EmployeeScreen, Button};
        link.DetailsChanged = &DetailsChanged;
        link.BankDetailsConfirmed = &BankDetailsConfirmed;
        link.NICodeBox = NiCodeBox;
        link.SSPDaysBox = SSPdaysBox;
        link.PayDetailsButton = PayDetailsBtn;
        return link;
    }

    // Opens a screen from the button as the employee screen does, the employee screen waiting behind it.
    void Show(QWidget* screen) {
        common::ui::OpenScreen(*screen, Button, {.Place = common::ui::Placement::WhereItStands()});
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    }

    // Types into a box as the operator does, then leaves it for `next`.
    static void Type(QLineEdit* box, const QString& text, QWidget* next) {
        box->setFocus(Qt::TabFocusReason);
        Settle();
        box->selectAll();
        box->del();
        QTest::keyClicks(box, text);
        next->setFocus(Qt::TabFocusReason);
        Settle();
    }

    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& m : Prompter.History())
            titles.push_back(m.Title);
        return titles;
    }
};
