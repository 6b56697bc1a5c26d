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

// Where a key takes the focus on the several-posts form with lines 1, 2 and 4 included.
TEST_F(PayFormsUi, SeveralPostsKeys) {
    auto r = Employee(paydetails::SeveralPosts);
    for (std::size_t k : {0u, 1u, 3u}) {
        store::SetInUse(r.Posts[k].InUse, true);
        r.Posts[k].Title.SetRight("Post");
    }
    auto* form = Open<PayDetails_Category2frm>(paydetails::SeveralPosts, r);
    ASSERT_NE(form, nullptr);
    const struct {
        const char* name;
        QWidget* from;
        Qt::Key key;
        QWidget* to; // nullptr: the focus stays
    } cases[] = {
        {"Right in an overtime box", form->box[3], Qt::Key_Right, nullptr},
        {"Enter in an overtime box", form->box[3], Qt::Key_Return, form->Postbox[1]},
        {"Down skips a line not included", form->box[5], Qt::Key_Down, form->box[13]},
        {"Down below the last line", form->box[13], Qt::Key_Down, form->OK},
        {"Down in line 4's title", form->Postbox[3], Qt::Key_Down, form->OK},
        {"Up in line 1's title", form->Postbox[0], Qt::Key_Up, nullptr},
        {"Left in an hours box", form->box[4], Qt::Key_Left, form->Postbox[1]},
        {"Right in a title", form->Postbox[3], Qt::Key_Right, form->box[12]},
        {"Enter in a rate box", form->box[1], Qt::Key_Return, form->box[2]},
    };
    for (const auto& c : cases) {
        c.from->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClick(c.from, c.key);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), c.to ? c.to : c.from) << c.name;
    }
}

// Enter and Down go down the registrar's and assistants' boxes to OK, Up goes back; Up in the first box
// stays there rather than wandering to the buttons.
TEST_F(PayFormsUi, RegistrarAndAssistantKeys) {
    auto* reg = Open<PayDetails_Registrarfrm>(paydetails::Registrar, Employee(paydetails::Registrar));
    auto* five = Open<PayDetails_Assistantfrm>(paydetails::AssistantPracticePension,
                                               Employee(paydetails::AssistantPracticePension));
    auto* six = Open<PayDetails_Assistant2frm>(paydetails::AssistantAuthorityPension,
                                               Employee(paydetails::AssistantAuthorityPension));
    ASSERT_TRUE(reg && five && six);
    const struct {
        QWidget* from;
        Qt::Key key;
        QWidget* to; // nullptr: the focus stays
    } cases[] = {
        {reg->box[0], Qt::Key_Up, nullptr},         {reg->box[0], Qt::Key_Down, reg->box[1]},
        {reg->box[1], Qt::Key_Return, reg->box[5]}, {reg->box[5], Qt::Key_Down, reg->box[2]},
        {reg->box[2], Qt::Key_Return, reg->OK},     {reg->box[2], Qt::Key_Up, reg->box[5]},
        {reg->box[1], Qt::Key_Up, reg->box[0]},     {five->box0, Qt::Key_Up, nullptr},
        {five->box0, Qt::Key_Down, five->OK},       {five->box0, Qt::Key_Return, five->OK},
        {six->box0, Qt::Key_Up, nullptr},           {six->box0, Qt::Key_Down, six->box1},
        {six->box1, Qt::Key_Return, six->OK},       {six->box1, Qt::Key_Up, six->box0},
    };
    for (const auto& c : cases) {
        Activate(c.from->window());
        c.from->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClick(c.from, c.key);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), c.to ? c.to : c.from)
            << c.from->window()->objectName().toStdString() << " " << c.from->objectName().toStdString()
            << " key " << c.key;
    }
}

TEST_F(PayFormsUi, OnePostKeysOfReliefStaff) {
    auto r = OnePostEmployee();
    r.EmployeeType = paydetails::Relief;
    auto* form = Open<PayDetails_Category1frm>(paydetails::Relief, r);
    const struct {
        QWidget* from;
        Qt::Key key;
        QWidget* to;
    } cases[] = {{form->PostBox[1], Qt::Key_Return, form->box[4]},
                 {form->box[5], Qt::Key_Return, form->OK},
                 {form->box[4], Qt::Key_Up, form->PostBox[1]},
                 {form->PostBox[0], Qt::Key_Right, form->PostBox[1]}};
    for (const auto& c : cases) {
        c.from->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClick(c.from, c.key);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), c.to) << c.from->objectName().toStdString();
    }
}

// Opened with no control chosen, the one-post form starts on its first box, and Tab visits the boxes
// and the sub-form buttons before OK, Cancel and Help.
TEST_F(PayFormsUi, OnePostStartsOnItsFirstBoxAndLeavesTheButtonsToLast) {
    auto* form = Open<PayDetails_Category1frm>(paydetails::OnePost, OnePostEmployee());
    form->activateWindow();
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), form->PostBox[0]);
    std::vector<QWidget*> chain;
    for (QWidget* w = form->PostBox[0]; chain.size() < 40; w = w->nextInFocusChain()) {
        if (w == form) break;
        if (w->isVisibleTo(form) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) chain.push_back(w);
    }
    ASSERT_GE(chain.size(), 3U);
    EXPECT_EQ(chain[chain.size() - 2], form->OK); // Help is disabled
    EXPECT_EQ(chain.back(), form->Cancel);
    const auto at = [&](QWidget* w) { return std::find(chain.begin(), chain.end(), w) - chain.begin(); };
    EXPECT_LT(at(form->AttachmentBtn), at(form->OK));
    EXPECT_LT(at(form->box[6]), at(form->OK));
}

} // namespace

namespace {

// Cancel weighs the pay itself: a payslip tick or a line's title changed alone closes the form without
// the question and keeps nothing; OK stores a typed title without flagging pay as changed.
TEST_F(PayFormsUi, SeveralPostsCancelLeavesOutPayslipTicksAndTitles) {
    auto r = Employee(paydetails::SeveralPosts);
    store::SetInUse(r.Posts[0].InUse, true);
    r.Posts[0].Title.SetRight("Clerk");
    r.Posts[0].BudgetHead = 1;
    r.Posts[0].MonthlySalary = 800;
    r.Posts[0].OvertimeRate = 9;
    r.Posts[0].HoursPerWeek = 20;
    struct Case {
        const char* change;
        std::function<void(PayDetails_Category2frm*)> make;
    };
    const Case cases[] = {
        {"rate tick", [](PayDetails_Category2frm* f) { f->RateCheck->setChecked(true); }},
        {"separate tick", [](PayDetails_Category2frm* f) { f->SeparateCheck->setChecked(true); }},
        {"title", [this](PayDetails_Category2frm* f) { Type(f->Postbox[0], "Senior clerk"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Prompter.Clear();
        QPointer<PayDetails_Category2frm> form = Open<PayDetails_Category2frm>(paydetails::SeveralPosts, r);
        ASSERT_NE(form, nullptr);
        c.make(form);
        form->Cancel->click();
        Settle();
        EXPECT_TRUE(Prompter.History().empty()) << Prompter.History().front().Title;
        EXPECT_TRUE(!form || !form->isVisible());
        EXPECT_EQ(Session.CurrentEmployee.Posts[0].Title.Trimmed(), "Clerk");
        EXPECT_EQ(Session.CurrentEmployee.ShowPostsSeparately, r.ShowPostsSeparately);
        EXPECT_EQ(Session.PayDetailsChanged, 0);
    }
    // A changed salary is still a change Cancel asks about.
    Prompter.Clear();
    auto* form = Open<PayDetails_Category2frm>(paydetails::SeveralPosts, r);
    Type(form->box[2], "900");
    Prompter.QueueAnswer(platform::Answer::No);
    form->Cancel->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::ChangedTitle});
    EXPECT_TRUE(form->isVisible());
    Type(form->box[2], "800");
    Prompter.Clear();
    Type(form->Postbox[0], "Senior clerk");
    form->OK->click();
    EXPECT_TRUE(Prompter.History().empty());
    EXPECT_EQ(Session.PayDetailsChanged, 0);
    EXPECT_EQ(Session.CurrentEmployee.Posts[0].Title.Trimmed(), "Senior clerk");
}

// "Payment Details" stands over the four amount columns, above their own headings.
TEST_F(PayFormsUi, SeveralPostsPaymentDetailsHeadsTheFourAmountColumns) {
    auto r = Employee(paydetails::SeveralPosts);
    store::SetInUse(r.Posts[0].InUse, true);
    auto* form = Open<PayDetails_Category2frm>(paydetails::SeveralPosts, r);
    ASSERT_NE(form, nullptr);
    Settle();
    auto* heading = form->findChild<QLabel*>("PaymentDetailsHeading");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), "Payment Details");
    EXPECT_TRUE(heading->isVisible());
    const auto left = [form](QWidget* w) { return w->mapTo(form, QPoint(0, 0)).x(); };
    const auto heads = [form](const QString& text) {
        for (auto* label : form->findChildren<QLabel*>())
            if (label->text() == text) return label;
        return static_cast<QLabel*>(nullptr);
    };
    QLabel* hours = heads("Hours per week");
    QLabel* overtime = heads("Overtime rate (\u00a3)");
    ASSERT_NE(hours, nullptr);
    ASSERT_NE(overtime, nullptr);
    // The four columns run from the hours column's left to the overtime column's right, boxes included.
    const int columnsLeft = std::min(left(hours), left(form->box[0]));
    const int columnsRight =
        std::max(left(overtime) + overtime->width(), left(form->box[3]) + form->box[3]->width());
    const int textWidth = heading->fontMetrics().horizontalAdvance(heading->text());
    const int textLeft = left(heading) + (heading->width() - textWidth) / 2;
    EXPECT_GE(textLeft, columnsLeft);
    EXPECT_LE(textLeft + textWidth, columnsRight);
    EXPECT_LE(std::abs((textLeft + textWidth / 2) - (columnsLeft + columnsRight) / 2), 4);
    EXPECT_LT(left(heading), left(form->box[1])); // it spans the columns, not one of them
    EXPECT_GT(left(heading) + heading->width(), left(form->box[2]) + form->box[2]->width());
    EXPECT_LE(heading->mapTo(form, QPoint(0, heading->height())).y(), hours->mapTo(form, QPoint(0, 0)).y());
    SaveScreenshot(form, "PayDetails_Category2frm-headings");
}

} // namespace

namespace {

// The wrapped texts of a window that need more lines than they are given.
std::vector<std::string> CutShort(QWidget* window) {
    std::vector<std::string> cut;
    for (auto* label : window->findChildren<QLabel*>())
        if (label->isVisible() && label->wordWrap() && !label->text().isEmpty() &&
            label->heightForWidth(label->contentsRect().width()) > label->contentsRect().height() + 1)
            cut.push_back(label->text().toStdString());
    return cut;
}

// The relief notices, the hints and the other wrapped texts of the pay forms are shown whole.
TEST_F(PayFormsUi, PayFormTextsAreShownWhole) {
    auto relief = OnePostEmployee();
    relief.EmployeeType = paydetails::Relief;
    auto several = Employee(paydetails::SeveralPosts);
    store::SetInUse(several.Posts[0].InUse, true);
    std::vector<PayForm*> forms = {Open<PayDetails_Category1frm>(paydetails::OnePost, OnePostEmployee()),
                                   Open<PayDetails_Category1frm>(paydetails::Relief, relief),
                                   Open<PayDetails_Category2frm>(paydetails::SeveralPosts, several)};
    for (PayForm* form : forms) {
        ASSERT_NE(form, nullptr);
        Settle();
        SaveScreenshot(form, form->objectName() + (form == forms[1] ? "-relief" : ""));
        EXPECT_EQ(CutShort(form), std::vector<std::string>{}) << form->objectName().toStdString();
    }
    // The longest hints of each form.
    auto* one = static_cast<PayDetails_Category1frm*>(forms[0]);
    for (QWidget* w : {static_cast<QWidget*>(one->box[6]), static_cast<QWidget*>(one->GroupCombo)}) {
        Activate(one);
        w->setFocus(Qt::TabFocusReason);
        Settle();
        EXPECT_EQ(CutShort(one), std::vector<std::string>{});
    }
}

} // namespace

namespace {

// A post title of the full 20 characters shows whole once its box is left: moving the cursor from its
// first character to its last crosses the whole text, the box scrolling none of it out of sight.
TEST_F(PayFormsUi, SeveralPostsTitleOfTwentyCharactersShowsWhole) {
    auto r = Employee(paydetails::SeveralPosts);
    store::SetInUse(r.Posts[0].InUse, true);
    r.Posts[0].Title.SetRight("Clerk");
    auto* form = Open<PayDetails_Category2frm>(paydetails::SeveralPosts, r);
    ASSERT_NE(form, nullptr);
    for (const QString title : {"Senior Receptionists", "Practice Manager (PM)", "MMMMMMMMMMWWWWWWWWWW"}) {
        SCOPED_TRACE(title.toStdString());
        Type(form->Postbox[0], title);
        auto* box = form->Postbox[0];
        const QString shown = box->text();
        ASSERT_EQ(shown.trimmed(), title.left(20));
        // The box scrolls its text as it draws it.
        auto cursorAt = [box](int position) {
            box->setCursorPosition(position);
            box->grab();
            return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        };
        const int first = cursorAt(0);
        const int last = cursorAt(static_cast<int>(shown.size()));
        EXPECT_NEAR(last - first, box->fontMetrics().horizontalAdvance(shown), 1);
        Prompter.Clear();
    }
}

// Post titles and references are shown trimmed against the right edge of their boxes.
TEST_F(PayFormsUi, TitleAndReferenceBoxesAreRightAligned) {
    auto several = Employee(paydetails::SeveralPosts);
    store::SetInUse(several.Posts[0].InUse, true);
    several.Posts[0].Title.SetRight("Clerk");
    auto* one = Open<PayDetails_Category1frm>(paydetails::OnePost, OnePostEmployee());
    auto* posts = Open<PayDetails_Category2frm>(paydetails::SeveralPosts, several);
    ASSERT_TRUE(one && posts);
    for (QLineEdit* box : {static_cast<QLineEdit*>(one->PostBox[0]), static_cast<QLineEdit*>(one->PostBox[1]),
                           static_cast<QLineEdit*>(posts->Postbox[0])}) {
        EXPECT_TRUE(box->alignment() & Qt::AlignRight) << box->objectName().toStdString();
        EXPECT_EQ(box->text(), box->text().trimmed()) << box->objectName().toStdString();
    }
    EXPECT_EQ(one->PostBox[0]->text(), "Receptionist");
}

} // namespace

namespace {

// On the one-post form "Overtime Rate/Hour" and "Attachment Orders" each have an access key of their
// own: Alt+E reaches the overtime box, Alt+O opens the orders at once; an Alt+letter no control has types
// nothing into the box.
TEST_F(PayFormsUi, OvertimeAndAttachmentOrdersEachHaveTheirOwnAccessKey) {
    auto* form = Open<PayDetails_Category1frm>(paydetails::OnePost, OnePostEmployee());
    ASSERT_NE(form, nullptr);
    form->box[0]->setFocus(Qt::TabFocusReason);
    Settle();
    QTest::keyClick(form->box[0], Qt::Key_E, Qt::AltModifier);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), form->box[3]);
    QTest::keyClicks(form->box[3], "12");
    QTest::keyClick(form->box[3], Qt::Key_A, Qt::AltModifier);
    Settle();
    EXPECT_EQ(form->box[3]->text(), "12");
    EXPECT_EQ(QApplication::focusWidget(), form->box[3]);
    QTest::keyClick(form->box[3], Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(
        QTest::qWaitFor([] { return Window<QWidget>("PayDetails_Attachment1frm") != nullptr; }, 2000));
    EXPECT_EQ(form->box[3]->text().trimmed(), "12.00");
}

} // namespace

namespace {

// Closing a form leaves the employee screen's focus on Pay Details, or on its OK where the form says
// so (the one-post form), never on the screen's first box.
TEST_F(PayFormsUi, FocusOnTheEmployeeScreenAfterClosing) {
    auto registrar = Employee(paydetails::Registrar);
    registrar.Posts[0].MonthlySalary = 2500;
    auto six = Employee(paydetails::AssistantAuthorityPension);
    six.Posts[0].MonthlySalary = 4000;
    six.Posts[0].BudgetHead = 1;
    six.AssistantMonthlyPension = 240;
    auto partner = Employee(paydetails::Partner);
    partner.PartnerMonthlyDrawings = 2000;
    const struct {
        int type;
        store::EmployeeRecord record;
        bool ok; // else Cancel
        QPushButton* expected;
    } cases[] = {
        {paydetails::Registrar, registrar, true, PayDetailsBtn},
        {paydetails::Registrar, registrar, false, PayDetailsBtn},
        {paydetails::AssistantAuthorityPension, six, false, PayDetailsBtn},
        {paydetails::Partner, partner, false, PayDetailsBtn},
        {paydetails::OnePost, OnePostEmployee(), true, EmployeeOk},
    };
    for (const auto& c : cases) {
        Surname->setFocus();
        auto* form = qobject_cast<PayForm*>(Open<QWidget>(c.type, c.record));
        ASSERT_NE(form, nullptr);
        if (c.ok) Prompter.QueueAnswer(platform::Answer::No); // go on without the missing figures
        (c.ok ? form->OK : form->Cancel)->click();
        Settle();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(EmployeeScreen.focusWidget(), c.expected) << c.type << (c.ok ? " OK" : " Cancel");
    }
}

// A tick on one of the four list buttons takes no room from its neighbours' captions.
TEST_F(PayFormsUi, ListButtonTicksLeaveEveryCaptionWhole) {
    auto withLists = [](int type) {
        auto r = Employee(type);
        r.Posts[0].BudgetHead = 1;
        r.ChildcareVoucherAmount = 100;
        store::SetInUse(r.AttachmentOrders[0].InUse, true);
        r.ExtraPayments[0].Amount = 5;
        r.ExtraDeductions[0].Amount = 5;
        return r;
    };
    for (int type : {paydetails::Registrar, paydetails::AssistantPracticePension,
                     paydetails::AssistantAuthorityPension, paydetails::SeveralPosts}) {
        auto* form = qobject_cast<PayForm*>(Open<QWidget>(type, withLists(type)));
        ASSERT_NE(form, nullptr);
        Settle();
        for (QPushButton* b :
             {form->AdditionalBtn, form->DeductionBtn, form->VouchersBtn, form->AttachmentBtn}) {
            EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
            EXPECT_GE(b->width(), b->sizeHint().width()) << type << " " << b->objectName().toStdString();
        }
        form->close();
    }
}

} // namespace
