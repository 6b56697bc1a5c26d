#pragma once
// An employee screen stand-in with its Pay Details and OK buttons, a session and the scripted prompter,
// for driving the pay-detail forms by their boxes and buttons.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <string>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "common/ui/EntryBox.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenWindow.h"
#include "paydetails/PayDetailsEmployee.h"
#include "paydetails/PayForms.h"
#include "paydetails/ui/PayDetailsLink.h"
#include "platform/Prompter.h"
#include "store/DataSet.h"

namespace paydetails_ui_test {

using paydetails_test::Employee;

struct PayFormsUi : ::testing::Test {
    QApplication& App = TestApp();
    TempFolder Folder;
    store::Session Session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter Prompter;
    // Made over the main window, as the employee screen is: the forms are made over that window too.
    QWidget MainWindow;
    QWidget EmployeeScreen{&MainWindow, common::ui::ScreenWindowFlags};
    // The screen's first box, where Qt would put a focus nobody sets.
    QLineEdit* Surname = new QLineEdit(&EmployeeScreen);
    QPushButton* PayDetailsBtn = new QPushButton("&Pay Details", &EmployeeScreen);
    QPushButton* EmployeeOk = new QPushButton("OK", &EmployeeScreen);

    void SetUp() override {
        Session.Practice = store::DefaultPracticeSettings(Folder.Path);
        Session.Practice.WindowOpeningSpeed = 200; // no animation
        Session.Practice.MonthlySalaryFormula = 2;
        for (int b = 1; b <= 10; ++b)
            Session.Practice.BudgetNames[static_cast<std::size_t>(b)] = "Budget " + std::to_string(b);
        Session.Tax.ChildCareVoucherCap = 243;
        auto* layout = new QVBoxLayout(&EmployeeScreen);
        layout->addWidget(Surname);
        layout->addWidget(PayDetailsBtn);
        layout->addWidget(EmployeeOk);
        EmployeeScreen.show();
    }

    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &EmployeeScreen && w->isVisible() && w->testAttribute(Qt::WA_DeleteOnClose)) w->close();
        Settle();
    }

    // What the employee screen does before it opens the form of the type.
    template <class Form> Form* Open(int type, const store::EmployeeRecord& record) {
        Session.CurrentEmployee = record;
        Session.EmployeeEditCopy = record;
        Session.SelectedPayCategory = type;
        auto* form = qobject_cast<Form*>(paydetails::ui::OpenPayDetailsForm(
            {Session, Prompter, &EmployeeScreen, PayDetailsBtn, EmployeeOk}));
        EXPECT_NE(form, nullptr);
        if (form) Activate(form);
        return form;
    }

    static void Activate(QWidget* w) {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // Types into a box as a user would and leaves it with Enter.
    static void Type(common::ui::EntryBox* box, const QString& text) {
        Activate(box->window());
        box->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
    }

    static QString Shown(const QLineEdit* box) { return box->text().trimmed(); }

    template <class T> static T* Window(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == name) return qobject_cast<T*>(w);
        return nullptr;
    }

    bool Ticked() const { return !PayDetailsBtn->icon().isNull(); }

    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& m : Prompter.History())
            titles.push_back(m.Title);
        return titles;
    }
};

// A one-post receptionist with a budget head.
inline store::EmployeeRecord OnePostEmployee() {
    auto r = Employee(paydetails::OnePost);
    r.Posts[0].BudgetHead = 1;
    r.Posts[0].Title.SetRight("Receptionist");
    return r;
}

} // namespace paydetails_ui_test
