#include "PayFormsFixture.h"
#include "common/ui/MessageAnswerer.h"
#include "common/ui/ScreenHelpers.h"
#include "paydetails/PayDetailsMessages.h"
#include "paydetails/ui/PayDetails_Assistantfrm.h"
#include "paydetails/ui/PayDetails_Category1frm.h"
#include "paydetails/ui/PayDetails_Category2frm.h"
#include "paydetails/ui/PayDetails_DoctorPartnerfrm.h"
#include "paydetails/ui/PayDetails_Registrarfrm.h"
#include "platform/qt/QtPrompter.h"
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <functional>
#include <set>

using namespace paydetails_ui_test;
using namespace paydetails::ui;
namespace messages = paydetails::messages;

namespace {

TEST_F(PayFormsUi, OnePostSalaryFromHoursAndRateIsStoredOnOk) {
    auto* form = Open<PayDetails_Category1frm>(paydetails::OnePost, OnePostEmployee());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Employee Pay Details");
    EXPECT_FALSE(EmployeeScreen.isEnabled());
    Type(form->box[0], "37.5");
    Type(form->box[1], "10");
    EXPECT_EQ(Shown(form->box[2]), "1625.00");
    Type(form->box[2], "1700");
    EXPECT_EQ(Shown(form->box[1]), "10.46");
    Type(form->box[3], "10.46");
    SaveScreenshot(form, "PayDetails_Category1frm");
    form->OK->click();
    Settle();
    EXPECT_TRUE(Prompter.History().empty());
    const auto& p = Session.CurrentEmployee.Posts[0];
    EXPECT_FLOAT_EQ(p.MonthlySalary, 1700);
    EXPECT_FLOAT_EQ(p.RatePerHour, static_cast<float>(1700.0 * 12 / 52 / 37.5));
    EXPECT_EQ(Session.PayDetailsChanged, -1);
    EXPECT_TRUE(Ticked());
    EXPECT_TRUE(EmployeeScreen.isEnabled());
    EXPECT_EQ(Window<QWidget>("PayDetails_Category1frm"), nullptr);

    // The flag speaks of the last visit alone: a second visit without changes clears it, and so does a
    // Cancel, though the first visit's pay still waits for the employee screen's OK.
    Session.PayDetailsChanged = -1;
    auto* again = Open<PayDetails_Category1frm>(paydetails::OnePost, Session.CurrentEmployee);
    Type(again->box[2], "1700");
    EXPECT_EQ(Shown(again->box[1]), "10.46");
    again->OK->click();
    EXPECT_EQ(Session.PayDetailsChanged, 0);
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.Posts[0].MonthlySalary, 1700);
    Session.PayDetailsChanged = -1;
    auto* third = Open<PayDetails_Category1frm>(paydetails::OnePost, Session.CurrentEmployee);
    third->Cancel->click();
    EXPECT_TRUE(Prompter.History().empty());
    EXPECT_EQ(Session.PayDetailsChanged, 0);
}

// However a form goes, the employee screen waits no more and takes the keys where that way leaves them:
// Cancel as each form's rule says; a form closed otherwise on Pay Details, where it opened.
TEST_F(PayFormsUi, EmployeeScreenComesBackHoweverTheFormCloses) {
    struct Way {
        const char* How;
        int Type;
        std::function<void(PayForm&)> Close;
        QWidget* Keys;
    };
    const Way ways[] = {
        {"one post, Cancel", paydetails::OnePost, [](PayForm& f) { f.Cancel->click(); }, EmployeeOk},
        {"one post, closed by the program", paydetails::OnePost, [](PayForm& f) { f.close(); },
         PayDetailsBtn},
        {"several posts, Cancel", paydetails::SeveralPosts, [](PayForm& f) { f.Cancel->click(); },
         PayDetailsBtn},
    };
    for (const auto& [how, type, close, keys] : ways) {
        SCOPED_TRACE(how);
        Surname->setFocus();
        QPointer<PayForm> form =
            Open<PayForm>(type, type == paydetails::OnePost ? OnePostEmployee() : Employee(type));
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(EmployeeScreen.isEnabled());
        close(*form);
        Settle();
        EXPECT_TRUE(form.isNull());
        EXPECT_TRUE(EmployeeScreen.isEnabled());
        EXPECT_EQ(EmployeeScreen.focusWidget(), keys);
    }
}

TEST_F(PayFormsUi, OnePostRefusals) {
    auto* form = Open<PayDetails_Category1frm>(paydetails::OnePost, OnePostEmployee());
    Type(form->box[2], "500");
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Error");
    EXPECT_EQ(Prompter.History()[0].Text, messages::HoursNeeded());
    EXPECT_EQ(Shown(form->box[2]), "500.00");
    Prompter.Clear();
    // The clerk takes the salary back rather than give hours.
    Type(form->box[2], "0");
    EXPECT_TRUE(Prompter.History().empty());

    // Missing salary and overtime: Yes returns to the form.
    Prompter.QueueAnswer(platform::Answer::Yes);
    form->OK->click();
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "WARNING");
    EXPECT_NE(Prompter.History()[0].Text.find("You have failed to enter a salary for the employee.\n"
                                              "You have failed to enter an overtime rate."),
              std::string::npos);
    EXPECT_EQ(Prompter.History()[0].DefaultButton, platform::Answer::No);
    EXPECT_TRUE(form->isVisible());
    Prompter.Clear();

    // A changed hours box: Cancel asks; No keeps the form, Yes drops the change.
    Type(form->box[0], "20");
    Prompter.QueueAnswer(platform::Answer::No);
    form->Cancel->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::ChangedTitle});
    EXPECT_EQ(Prompter.History()[0].DefaultButton, platform::Answer::No); // a stray Enter keeps the work
    EXPECT_TRUE(form->isVisible());
    Prompter.QueueAnswer(platform::Answer::Yes);
    form->Cancel->click();
    Settle();
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.Posts[0].HoursPerWeek, 0);
    EXPECT_TRUE(EmployeeScreen.isEnabled());
    EXPECT_EQ(Session.PayDetailsChanged, 0);
}

TEST_F(PayFormsUi, ReliefStaffKeepBudgetDetailsOnly) {
    auto r = OnePostEmployee();
    r.EmployeeType = paydetails::Relief;
    r.ChildcareVoucherAmount = 50;
    auto* form = Open<PayDetails_Category1frm>(paydetails::Relief, r);
    EXPECT_TRUE(form->NoPayLabel[0]->isVisible());
    EXPECT_FALSE(form->box[0]->isVisible());
    EXPECT_FALSE(form->AdditionalBtn->isVisible());
    SaveScreenshot(form, "PayDetails_Category1frm_relief");
    Prompter.QueueAnswer(platform::Answer::Cancel);
    form->OK->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::ReliefVouchersTitle});
    EXPECT_TRUE(form->isVisible());
    form->OK->click(); // the default OK goes on
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.Posts[0].BudgetEmployerPensionPercent, 0);
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.Posts[0].MonthlySalary, 0);
    EXPECT_FALSE(Ticked());
}

TEST_F(PayFormsUi, SeveralPostsWithTheirBudgets) {
    auto r = Employee(paydetails::SeveralPosts);
    store::SetInUse(r.Posts[0].InUse, true);
    r.Posts[0].Title.SetRight("Clerk");
    r.Posts[0].BudgetHead = 1;
    auto* form = Open<PayDetails_Category2frm>(paydetails::SeveralPosts, r);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Cancel->hasFocus());
    EXPECT_EQ(form->ReimbursementButton[0]->text(), "Budget 1");
    EXPECT_FALSE(form->ReimbursementButton[1]->isEnabled());
    Type(form->box[0], "20");
    Type(form->box[1], "9.25");
    EXPECT_EQ(Shown(form->box[2]), "801.67");
    Type(form->box[3], "9.25");
    form->CheckSalary[1]->setChecked(true);
    EXPECT_EQ(form->ReimbursementButton[1]->text(), "Not allocated to a budget");
    Type(form->Postbox[1], "Cleaner");
    Type(form->box[4], "15");
    Type(form->box[6], "600.50");
    Type(form->box[7], "8");
    EXPECT_EQ(Shown(form->Totalsbox[1]), "1402.17");

    // Line 2's budget set on its budget form, then line 1's form visited without a change.
    form->ReimbursementButton[1]->click();
    auto* budget = Window<PayDetails_Category2Budgetfrm>("PayDetails_Category2Budgetfrm");
    ASSERT_NE(budget, nullptr);
    EXPECT_FALSE(form->isEnabled());
    EXPECT_EQ(budget->windowTitle(), "Budget Details - Cleaner");
    EXPECT_EQ(form->box[0]->palette().color(QPalette::Base), QColor(224, 224, 224)); // the other line greyed
    budget->SourceCombo->setCurrentIndex(3);
    Type(budget->box[1], "80");
    SaveScreenshot(budget, "PayDetails_Category2Budgetfrm");
    budget->OK->click();
    Settle();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(form->ReimbursementButton[1]->text(), "Budget 3");
    EXPECT_EQ(form->box[0]->palette().color(QPalette::Base), QColor(Qt::white));
    form->ReimbursementButton[0]->click();
    budget = Window<PayDetails_Category2Budgetfrm>("PayDetails_Category2Budgetfrm");
    ASSERT_NE(budget, nullptr);
    budget->OK->click();
    Settle();
    SaveScreenshot(form, "PayDetails_Category2frm");

    // Line 1's visit left the budget flag clear: Cancel asks about the pay of the new line alone.
    Prompter.QueueAnswer(platform::Answer::No);
    form->Cancel->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::ChangedTitle});
    Prompter.Clear();

    form->OK->click();
    Settle();
    EXPECT_TRUE(Prompter.History().empty());
    const auto& saved = Session.CurrentEmployee;
    EXPECT_TRUE(store::InUse(saved.Posts[1].InUse));
    EXPECT_FLOAT_EQ(saved.Posts[1].MonthlySalary, 600.5f);
    EXPECT_EQ(saved.Posts[1].BudgetHead, 3);
    EXPECT_FLOAT_EQ(saved.Posts[1].BudgetSalaryPercent, 80);
    EXPECT_EQ(saved.Posts[1].Title.Trimmed(), "Cleaner");
    EXPECT_EQ(Session.PayDetailsChanged, -1);
    EXPECT_TRUE(Ticked());
}

// The budget flag holds what the last OK or Cancel of a post's budget form found for that post against
// the employee record: the several-posts form's Cancel asks about it first and its OK counts it as a pay
// change. Each row is walked twice, ending once with OK and once with Cancel (every question answered No).
TEST_F(PayFormsUi, PostBudgetFlagFollowsTheLastBudgetForm) {
    auto r = Employee(paydetails::SeveralPosts);
    for (std::size_t k = 0; k < 2; ++k) {
        auto& p = r.Posts[k];
        store::SetInUse(p.InUse, true);
        p.Title.SetRight(k == 0 ? "Clerk" : "Cleaner");
        p.BudgetHead = 1;
        p.HoursPerWeek = 20;
        p.MonthlySalary = 800;
        p.OvertimeRate = 9;
    }
    using Form = PayDetails_Category2frm;
    using Budget = PayDetails_Category2Budgetfrm;
    const auto visit = [this](Form* f, int line, const std::function<void(Budget*)>& edit, bool ok,
                              std::vector<platform::Answer> answers = {}) {
        f->ReimbursementButton[static_cast<std::size_t>(line)]->click();
        auto* budget = Window<Budget>("PayDetails_Category2Budgetfrm");
        ASSERT_NE(budget, nullptr);
        edit(budget);
        for (auto a : answers)
            Prompter.QueueAnswer(a);
        (ok ? budget->OK : budget->Cancel)->click();
        Settle();
    };
    const auto head3 = [](Budget* b) { b->SourceCombo->setCurrentIndex(3); };
    const auto none = [](Budget*) {};
    struct Case {
        const char* name;
        std::function<void(Form*)> steps;
        std::vector<std::string> cancelAsks; // the posts form's Cancel
        int flagAfterOk;                     // PayDetailsChanged after the posts form's OK
    };
    const Case cases[] = {
        {"a budget changed", [&](Form* f) { visit(f, 0, head3, true); }, {messages::BudgetChangedTitle}, -1},
        {"then another post's form left by OK",
         [&](Form* f) {
             visit(f, 0, head3, true);
             visit(f, 1, none, true);
         },
         {},
         0},
        {"then another post's form left by Cancel",
         [&](Form* f) {
             visit(f, 0, head3, true);
             visit(f, 1, none, false);
         },
         {},
         0},
        {"then the same post's form cancelled at once: asked, Yes",
         [&](Form* f) {
             visit(f, 0, head3, true);
             visit(f, 0, none, false, {platform::Answer::Yes});
         },
         {},
         0},
        {"a reference alone",
         [&](Form* f) {
             visit(
                 f, 0, [this](Budget* b) { Type(b->box[0], "NEWREF"); }, true);
         },
         {},
         0},
        {"a percentage",
         [&](Form* f) {
             visit(
                 f, 1, [this](Budget* b) { Type(b->box[1], "80"); }, true);
         },
         {messages::BudgetChangedTitle},
         -1},
        {"a change cancelled on the budget form",
         [&](Form* f) { visit(f, 0, head3, false, {platform::Answer::Yes}); },
         {},
         0},
    };
    for (const Case& c : cases) {
        for (const bool ok : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (ok ? ", OK" : ", Cancel"));
            Session.PayDetailsChanged = 0;
            QPointer<Form> form = Open<Form>(paydetails::SeveralPosts, r);
            ASSERT_NE(form, nullptr);
            c.steps(form);
            Prompter.Clear();
            if (ok) {
                form->OK->click();
                Settle();
                EXPECT_TRUE(Prompter.History().empty()) << Prompter.History().front().Title;
                EXPECT_EQ(Session.PayDetailsChanged, c.flagAfterOk);
                continue;
            }
            for (std::size_t i = 0; i < c.cancelAsks.size(); ++i)
                Prompter.QueueAnswer(platform::Answer::No);
            form->Cancel->click();
            Settle();
            EXPECT_EQ(Titles(), c.cancelAsks);
            EXPECT_EQ(form && form->isVisible(), !c.cancelAsks.empty());
            if (form && form->isVisible()) {
                Prompter.QueueAnswer(platform::Answer::Yes);
                form->Cancel->click();
                Settle();
            }
        }
    }
    // The question of the budget form's Cancel keeps it open on No.
    auto* form = Open<Form>(paydetails::SeveralPosts, r);
    form->ReimbursementButton[0]->click();
    auto* budget = Window<Budget>("PayDetails_Category2Budgetfrm");
    ASSERT_NE(budget, nullptr);
    head3(budget);
    Prompter.Clear();
    Prompter.QueueAnswer(platform::Answer::No);
    budget->Cancel->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::ChangedTitle});
    EXPECT_TRUE(budget->isVisible());
}

// The budget form of a post opens over the top of the employee screen and to the right of line 1's rate,
// moved in where it would stand past the screen.
TEST_F(PayFormsUi, PostBudgetFormOpensAboveTheEmployeeScreenRightOfTheFirstRate) {
    EmployeeScreen.move(40, 200);
    Settle();
    auto r = Employee(paydetails::SeveralPosts);
    store::SetInUse(r.Posts[0].InUse, true);
    r.Posts[0].Title.SetRight("Clerk");
    auto* form = Open<PayDetails_Category2frm>(paydetails::SeveralPosts, r);
    ASSERT_NE(form, nullptr);
    form->ReimbursementButton[0]->click();
    auto* budget = Window<PayDetails_Category2Budgetfrm>("PayDetails_Category2Budgetfrm");
    ASSERT_NE(budget, nullptr);
    Settle();
    const QRect placed = budget->frameGeometry();
    const QRect room = budget->screen()->availableGeometry();
    const int right = form->box[1]->mapToGlobal(QPoint(0, 0)).x() + common::ui::TwipsToPixelsX(800, budget);
    EXPECT_NEAR(placed.left(), std::min(right, room.right() + 1 - placed.width()), 1);
    EXPECT_NEAR(placed.top(), EmployeeScreen.frameGeometry().top() - common::ui::TwipsToPixelsY(300, budget),
                1);
    budget->Cancel->click();
}

TEST_F(PayFormsUi, SeveralPostsRefusals) {
    auto* form = Open<PayDetails_Category2frm>(paydetails::SeveralPosts, Employee(paydetails::SeveralPosts));
    form->CheckSalary[0]->setChecked(false);
    form->OK->click();
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Text, messages::NoLineIncluded());
    Prompter.Clear();
    form->CheckSalary[0]->setChecked(true);
    form->CheckSalary[1]->setChecked(true);
    Prompter.QueueAnswer(platform::Answer::Yes);
    Prompter.QueueAnswer(platform::Answer::No);
    form->OK->click();
    ASSERT_EQ(Prompter.History().size(), 2u);
    EXPECT_EQ(Prompter.History()[0].Text, messages::LineWithoutBudget(1));
    EXPECT_EQ(Prompter.History()[1].Text, messages::LineWithoutBudget(2));
    EXPECT_TRUE(form->isVisible());
    Prompter.Clear();
    Type(form->box[2], "100");
    EXPECT_EQ(Prompter.History().back().Text, messages::HoursNeededOnLine(1));
}

// A salary typed before the hours is refused but kept, as the message says: the hours typed next give it
// its rate (52 weeks a year here), and until then the clerk leaves the hours only for the salary itself.
TEST_F(PayFormsUi, SalaryTypedBeforeTheHoursKeepsItsValue) {
    ASSERT_EQ(Session.Practice.MonthlySalaryFormula, 2);
    struct Case {
        const char* Form;
        std::function<PayWindow*()> Open;
        std::function<common::ui::EntryBox*(PayWindow*, int)> Box; // 0 hours, 1 rate, 2 salary
        std::string Message;
    };
    const Case cases[] = {
        {"one post",
         [this]() -> PayWindow* { return Open<PayDetails_Category1frm>(paydetails::OnePost, OnePostEmployee()); },
         [](PayWindow* f, int c) { return static_cast<PayDetails_Category1frm*>(f)->box[static_cast<std::size_t>(c)]; },
         messages::HoursNeeded()},
        {"several posts, first line",
         [this]() -> PayWindow* {
             return Open<PayDetails_Category2frm>(paydetails::SeveralPosts, Employee(paydetails::SeveralPosts));
         },
         [](PayWindow* f, int c) { return static_cast<PayDetails_Category2frm*>(f)->box[static_cast<std::size_t>(c)]; },
         messages::HoursNeededOnLine(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Form);
        PayWindow* form = c.Open();
        ASSERT_NE(form, nullptr);
        Prompter.Clear();
        Type(c.Box(form, 2), "1500");
        ASSERT_EQ(Prompter.History().size(), 1u);
        EXPECT_EQ(Prompter.History()[0].Text, c.Message);
        EXPECT_EQ(Shown(c.Box(form, 2)), "1500.00");
        EXPECT_EQ(QApplication::focusWidget(), c.Box(form, 0));
        // No hours yet: the hours box keeps the clerk.
        QTest::keyClicks(c.Box(form, 0), "0");
        QTest::keyClick(c.Box(form, 0), Qt::Key_Return);
        Settle();
        ASSERT_EQ(Prompter.History().size(), 2u);
        EXPECT_EQ(Prompter.History()[1].Text, c.Message);
        EXPECT_EQ(QApplication::focusWidget(), c.Box(form, 0));
        // 37.5 hours: the salary stands and the rate is 1500 x 12 / 52 / 37.5 = 9.2307...
        QTest::keyClicks(c.Box(form, 0), "37.5");
        QTest::keyClick(c.Box(form, 0), Qt::Key_Return);
        Settle();
        EXPECT_EQ(Prompter.History().size(), 2u);
        EXPECT_EQ(Shown(c.Box(form, 2)), "1500.00");
        EXPECT_EQ(Shown(c.Box(form, 1)), "9.23");
        // Leaving the rate as shown keeps the salary.
        c.Box(form, 1)->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClick(c.Box(form, 1), Qt::Key_Return);
        Settle();
        EXPECT_EQ(Shown(c.Box(form, 2)), "1500.00");
        form->Cancel->click();
        Settle();
    }
}

// A salary typed with no hours is refused however the clerk ends the entry: the Error alone, the salary
// kept as typed, the clerk sent to the hours box, and OK's own questions never asked.
TEST_F(PayFormsUi, OnePostSalaryWithoutHoursStopsEveryWayOut) {
    struct Way {
        const char* Name;
        std::function<void(PayDetails_Category1frm*)> End;
    };
    const Way ways[] = {
        {"F2", [](PayDetails_Category1frm* f) { QTest::keyClick(f->box[2], Qt::Key_F2); }},
        {"Enter", [](PayDetails_Category1frm* f) { QTest::keyClick(f->box[2], Qt::Key_Return); }},
        {"Tab", [](PayDetails_Category1frm* f) { QTest::keyClick(f->box[2], Qt::Key_Tab); }},
        {"a click on OK", [](PayDetails_Category1frm* f) { QTest::mouseClick(f->OK, Qt::LeftButton); }},
    };
    for (const Way& way : ways) {
        auto* form = Open<PayDetails_Category1frm>(paydetails::OnePost, OnePostEmployee());
        ASSERT_NE(form, nullptr);
        Prompter.Clear();
        form->box[2]->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClicks(form->box[2], "1500");
        way.End(form);
        Settle();
        EXPECT_EQ(Titles(), std::vector<std::string>{"Error"}) << way.Name;
        EXPECT_TRUE(form->isVisible()) << way.Name;
        EXPECT_EQ(Shown(form->box[2]), "1500.00") << way.Name;
        EXPECT_EQ(QApplication::focusWidget(), form->box[0]) << way.Name;
        form->Cancel->click();
        Settle();
    }
}

// On a real desktop the focus comes back from the Error with the reason a window's activation gives: the
// refused salary must still keep F2 from going on to OK's own question.
TEST_F(PayFormsUi, OnePostSalaryWithoutHoursRefusedUnderAWindowManager) {
    platform::QtPrompter screenPrompter;
    Session.CurrentEmployee = Session.EmployeeEditCopy = OnePostEmployee();
    Session.SelectedPayCategory = paydetails::OnePost;
    EmployeeScreen.setEnabled(false);
    const QPointer<PayDetails_Category1frm> form =
        qobject_cast<PayDetails_Category1frm*>(paydetails::ui::OpenPayDetailsForm(
            {Session, screenPrompter, &EmployeeScreen, PayDetailsBtn, EmployeeOk}));
    ASSERT_TRUE(form);
    ASSERT_TRUE(WaitForKeys(form));
    for (const auto key : {Qt::Key_F2, Qt::Key_Return}) {
        MessageAnswerer answers;
        form->box[2]->TakeFocus();
        QTest::keyClicks(form->box[2], "1500");
        QTest::keyClick(form->box[2], key);
        EXPECT_EQ(answers.Titles, std::vector<std::string>{"Error"}) << key;
        ASSERT_TRUE(form) << key; // OK never acted, so never closed the form
        EXPECT_TRUE(QTest::qWaitFor([&form] { return form->isActiveWindow(); })) << key; // keys back
        EXPECT_TRUE(form->isVisible()) << key;
        EXPECT_EQ(Shown(form->box[2]), "1500.00") << key;
        EXPECT_EQ(QApplication::focusWidget(), form->box[0]) << key;
    }
    EXPECT_FALSE(EmployeeScreen.isEnabled()); // the form never closed
}

TEST_F(PayFormsUi, RegistrarAnnualFigures) {
    auto* form = Open<PayDetails_Registrarfrm>(paydetails::Registrar, Employee(paydetails::Registrar));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->box[0]->hasFocus());
    Type(form->box[0], "30000");
    Type(form->box[1], "310");
    EXPECT_EQ(Shown(form->box[5]), "1.55");
    Type(form->box[5], "120");
    EXPECT_EQ(Shown(form->box[1]), "24000.00");
    Type(form->box[2], "1200");
    SaveScreenshot(form, "PayDetails_Registrarfrm");
    form->OK->click();
    EXPECT_TRUE(Prompter.History().empty());
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.Posts[0].MonthlySalary, 2500);
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.RegistrarMonthlySuperannuation, 120);
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.RegistrarCarAllowance, 100);
    EXPECT_TRUE(Ticked());

    // A car allowance moved by 12.00 a year (a pound a month) is no change: Cancel closes at once, and OK
    // stores it without flagging pay as changed. More than that is asked about.
    QPointer<PayDetails_Registrarfrm> again =
        Open<PayDetails_Registrarfrm>(paydetails::Registrar, Session.CurrentEmployee);
    Type(again->box[2], "1212");
    again->Cancel->click();
    Settle();
    EXPECT_TRUE(Prompter.History().empty());
    EXPECT_TRUE(!again || !again->isVisible());
    auto* third = Open<PayDetails_Registrarfrm>(paydetails::Registrar, Session.CurrentEmployee);
    Type(third->box[2], "1212");
    third->OK->click();
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.RegistrarCarAllowance, 101);
    EXPECT_EQ(Session.PayDetailsChanged, 0);
    auto* fourth = Open<PayDetails_Registrarfrm>(paydetails::Registrar, Session.CurrentEmployee);
    Type(fourth->box[2], "1236");
    Prompter.QueueAnswer(platform::Answer::No);
    fourth->Cancel->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::ChangedTitle});
}

TEST_F(PayFormsUi, AssistantForms) {
    auto* five = Open<PayDetails_Assistantfrm>(paydetails::AssistantPracticePension,
                                               Employee(paydetails::AssistantPracticePension));
    ASSERT_NE(five, nullptr);
    Type(five->box0, "3500");
    five->BudgetCombo->setCurrentIndex(2);
    SaveScreenshot(five, "PayDetails_Assistantfrm");
    five->OK->click();
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.Posts[0].MonthlySalary, 3500);
    EXPECT_EQ(Session.CurrentEmployee.Posts[0].BudgetHead, 2);
    EXPECT_EQ(EmployeeScreen.focusWidget(), PayDetailsBtn);

    auto six = Employee(paydetails::AssistantAuthorityPension);
    six.Posts[0].MonthlySalary = 4000;
    six.Posts[0].BudgetHead = 1;
    QPointer<PayDetails_Assistant2frm> cancelled =
        Open<PayDetails_Assistant2frm>(paydetails::AssistantAuthorityPension, six);
    ASSERT_NE(cancelled, nullptr);
    EXPECT_EQ(cancelled->windowTitle(), "Assistant / Retainer  (Health Authority is the Pension Provider)");
    Type(cancelled->box0, "4000.50");
    SaveScreenshot(cancelled, "PayDetails_Assistant2frm");
    cancelled->Cancel->click(); // Cancel lets the salary move by a pound without asking
    Settle();
    EXPECT_TRUE(Prompter.History().empty());
    EXPECT_TRUE(!cancelled || !cancelled->isVisible());
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.Posts[0].MonthlySalary, 4000);
    auto* form = Open<PayDetails_Assistant2frm>(paydetails::AssistantAuthorityPension, six);
    Type(form->box0, "4000.50");
    Prompter.QueueAnswer(platform::Answer::No);
    form->OK->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::NoPensionTitle});
    EXPECT_TRUE(form->isVisible());
    Type(form->box1, "240");
    form->OK->click();
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.Posts[0].MonthlySalary, 4000.5f);
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.AssistantMonthlyPension, 240);
    EXPECT_EQ(Session.PayDetailsChanged, -1);
}

// Every hint of an assistant's form is read whole in its label, and each "£" stands against its box.
TEST_F(PayFormsUi, AssistantHintsAreShownWholeAndPoundsStandByTheirBoxes) {
    for (const int type : {paydetails::AssistantPracticePension, paydetails::AssistantAuthorityPension}) {
        SCOPED_TRACE(type);
        auto* form = Open<AssistantForm>(type, Employee(type));
        ASSERT_NE(form, nullptr);
        std::vector<QWidget*> hinted = {form->box0, form->OK};
        if (form->box1) hinted.push_back(form->box1);
        for (QWidget* control : hinted) {
            control->setFocus(Qt::TabFocusReason);
            Settle();
            const QString hint = form->HintLabel->text();
            EXPECT_LE(form->HintLabel->heightForWidth(form->HintLabel->width()), form->HintLabel->height())
                << hint.toStdString();
            EXPECT_TRUE(form->rect().contains(
                QRect(form->HintLabel->mapTo(form, QPoint(0, 0)), form->HintLabel->size())));
        }
        std::vector<common::ui::EntryBox*> boxes = {form->box0};
        if (form->box1) boxes.push_back(form->box1);
        for (auto* box : boxes) {
            const QRect boxAt(box->mapTo(form, QPoint(0, 0)), box->size());
            QLabel* pound = nullptr;
            for (auto* label : form->findChildren<QLabel*>())
                if (label->text() == "\u00a3" &&
                    std::abs(label->mapTo(form, label->rect().center()).y() - boxAt.center().y()) < 6)
                    pound = label;
            ASSERT_NE(pound, nullptr);
            // The sign is drawn from the label's left: its text ends a sizeHint in.
            const int poundRight = pound->mapTo(form, QPoint(0, 0)).x() + pound->sizeHint().width();
            EXPECT_LE(poundRight, boxAt.left());
            EXPECT_LE(boxAt.left() - poundRight, 12);
        }
        form->Cancel->click();
        Settle();
    }
}

// "Budget name" is reached by keys on every form that has it: Alt+B, and Tab in the order of the screen.
TEST_F(PayFormsUi, BudgetNameIsReachedByKeys) {
    const auto focus = [] {
        Settle();
        return QApplication::focusWidget();
    };
    const auto tabsFrom = [&](QWidget* start, std::size_t count) {
        start->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> chain{focus()};
        for (std::size_t i = 1; i < count; ++i) {
            QTest::keyClick(focus(), Qt::Key_Tab);
            chain.push_back(focus());
        }
        return chain;
    };

    auto* one = Open<PayDetails_Category1frm>(paydetails::OnePost, OnePostEmployee());
    ASSERT_NE(one, nullptr);
    one->PostBox[0]->setFocus();
    QTest::keyClick(focus(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(focus(), one->BudgetCombo);
    EXPECT_EQ(tabsFrom(one->PostBox[0], 11),
              (std::vector<QWidget*>{one->PostBox[0], one->PostBox[1], one->box[0], one->box[1], one->box[2],
                                     one->box[3], one->RateCheck, one->BudgetCombo, one->box[4], one->box[5],
                                     one->box[6]}));
    one->Cancel->click();

    auto six = Employee(paydetails::AssistantAuthorityPension);
    six.Posts[0].BudgetHead = 1;
    auto* assistant = Open<PayDetails_Assistant2frm>(paydetails::AssistantAuthorityPension, six);
    ASSERT_NE(assistant, nullptr);
    assistant->box0->setFocus();
    QTest::keyClick(focus(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(focus(), assistant->BudgetCombo);
    EXPECT_EQ(tabsFrom(assistant->box0, 3),
              (std::vector<QWidget*>{assistant->box0, assistant->box1, assistant->BudgetCombo}));
    assistant->Cancel->click();
}

// Enter on the closed budget list takes the budget it shows and moves on as choosing it does: to the first
// percentage on the one-post screen, to OK on an assistant's. The screen stays open.
TEST_F(PayFormsUi, EnterOnTheClosedBudgetListMovesOn) {
    auto* one = Open<PayDetails_Category1frm>(paydetails::OnePost, OnePostEmployee());
    ASSERT_NE(one, nullptr);
    auto six = Employee(paydetails::AssistantAuthorityPension);
    six.Posts[0].BudgetHead = 1;
    auto* assistant = Open<PayDetails_Assistant2frm>(paydetails::AssistantAuthorityPension, six);
    ASSERT_NE(assistant, nullptr);
    struct Case {
        QPointer<QWidget> Form;
        QComboBox* List;
        QWidget* Next;
    };
    for (const Case& c :
         {Case{one, one->BudgetCombo, one->box[4]}, Case{assistant, assistant->BudgetCombo, assistant->OK}}) {
        SCOPED_TRACE(c.Form->objectName().toStdString());
        Activate(c.Form);
        c.List->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.List, Qt::Key_Down);
        const int shown = c.List->currentIndex();
        c.List->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.List, Qt::Key_Return);
        Settle();
        ASSERT_TRUE(c.Form && c.Form->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.Next);
        EXPECT_EQ(c.List->currentIndex(), shown);
        EXPECT_EQ(Titles(), std::vector<std::string>{});
    }
}

// A choice stands only when made: a list passed through is put back as it is left, its own drop-down
// opening and closing on the way, or a message taking the keys, being no leaving.
TEST_F(PayFormsUi, AListPassedThroughIsPutBackAsItIsLeft) {
    auto* one = Open<PayDetails_Category1frm>(paydetails::OnePost, OnePostEmployee());
    ASSERT_NE(one, nullptr);
    one->GroupCheck->setChecked(true);
    QComboBox* list = one->GroupCombo;
    list->addItems({"Group A", "Group B"}); // the practice's group titles
    Activate(one);
    list->setFocus(Qt::TabFocusReason);
    const int chosen = list->currentIndex();
    const int passed = chosen == 0 ? 1 : 0;
    list->setCurrentIndex(passed);
    list->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->view()->window()));
    list->hidePopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); }, 5000));
    list->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(list->currentIndex(), passed);
    one->OK->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(list->currentIndex(), chosen);
}

TEST_F(PayFormsUi, AssistantWithoutBudget) {
    auto r = Employee(paydetails::AssistantPracticePension);
    auto* form = Open<PayDetails_Assistantfrm>(paydetails::AssistantPracticePension, r);
    form->BudgetCombo->setCurrentIndex(0);
    Prompter.QueueAnswer(platform::Answer::No);
    form->OK->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::NoBudgetTitle});
    EXPECT_TRUE(form->isVisible());
    form->BudgetCombo->hidePopup();
}

TEST_F(PayFormsUi, PartnerDrawings) {
    auto r = Employee(paydetails::Partner);
    r.PartnerMonthlyDrawings = 2000;
    auto* form = Open<PayDetails_DoctorPartnerfrm>(paydetails::Partner, r);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->box0->hasFocus());
    Type(form->box0, "2000.50");
    SaveScreenshot(form, "PayDetails_DoctorPartnerfrm");
    // Cancel asks about fifty pence; OK stores them but flags only more than a pound.
    Prompter.QueueAnswer(platform::Answer::No);
    form->Cancel->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::ChangedTitle});
    form->OK->click();
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.PartnerMonthlyDrawings, 2000.5f);
    EXPECT_EQ(Session.PayDetailsChanged, 0);
    EXPECT_TRUE(Ticked());
    auto* raised = Open<PayDetails_DoctorPartnerfrm>(paydetails::Partner, Session.CurrentEmployee);
    Type(raised->box0, "2002");
    raised->OK->click();
    EXPECT_EQ(Session.PayDetailsChanged, -1);

    auto* again = Open<PayDetails_DoctorPartnerfrm>(paydetails::Partner, Session.CurrentEmployee);
    Type(again->box0, "0");
    again->OK->click();
    EXPECT_FALSE(Ticked());
    EXPECT_EQ(EmployeeScreen.focusWidget(), PayDetailsBtn);
}

// The form stands 980 twips and the title-bar allowance below the employee screen's top, centred across.
TEST_F(PayFormsUi, FormOpensBelowTheEmployeeScreensTop) {
    EmployeeScreen.move(60, 40);
    Settle();
    Session.CurrentEmployee = Employee(paydetails::Partner);
    Session.EmployeeEditCopy = Session.CurrentEmployee;
    Session.SelectedPayCategory = paydetails::Partner;
    paydetails::ui::PayDetailsLink link{Session, Prompter, &EmployeeScreen, PayDetailsBtn, EmployeeOk};
    link.Screen.TitleBarAllowance = 300;
    QWidget* form = paydetails::ui::OpenPayDetailsForm(link);
    ASSERT_NE(form, nullptr);
    const double screenTop = common::ui::FormRectTwips(&EmployeeScreen).Top;
    EXPECT_NEAR(common::ui::FormRectTwips(form).Top, screenTop + 980 + 300, 15);
}

// The post budget form stands 300 twips above the employee screen's top; where that is above the
// screen, at the screen's top, never centred down the screen instead.
TEST_F(PayFormsUi, BudgetFormStandsAboveTheEmployeeScreensTop) {
    auto several = Employee(paydetails::SeveralPosts);
    Session.CurrentEmployee = several;
    Session.EmployeeEditCopy = several;
    Session.SelectedPayCategory = paydetails::SeveralPosts;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const int employeeTop : {100, 5}) {
        SCOPED_TRACE(employeeTop);
        EmployeeScreen.move(60, screen.top() + employeeTop);
        Settle();
        paydetails::ui::PayDetailsLink link{Session, Prompter, &EmployeeScreen, PayDetailsBtn, EmployeeOk};
        link.Screen.ScreenWidth = screen.width() * 15;
        link.Screen.ScreenHeight = screen.height() * 15;
        link.Screen.ScreenCentreX = link.Screen.ScreenWidth / 2 - 100;
        link.Screen.ScreenCentreY = link.Screen.ScreenHeight / 2 - 450;
        auto* form = qobject_cast<PayDetails_Category2frm*>(paydetails::ui::OpenPayDetailsForm(link));
        ASSERT_NE(form, nullptr);
        form->ReimbursementButton[0]->click();
        Settle();
        auto* budget = Window<QWidget>("PayDetails_Category2Budgetfrm");
        ASSERT_NE(budget, nullptr);
        EXPECT_NEAR(budget->frameGeometry().top(),
                    std::max(screen.top(), EmployeeScreen.frameGeometry().top() - 300 / 15), 1);
        qobject_cast<paydetails::ui::PayWindow*>(budget)->Cancel->click();
        form->close();
        Settle();
    }
}

} // namespace
