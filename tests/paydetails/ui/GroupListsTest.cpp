// The group-title lists of the one-post and several-posts forms: dropped open by Alt+Down, and showing
// the entry last chosen after they are left.
#include <QAbstractItemView>

#include "PayFormsFixture.h"
#include "paydetails/PayDetailsMessages.h"
#include "paydetails/ui/PayDetails_Category1frm.h"
#include "paydetails/ui/PayDetails_Category2frm.h"

using namespace paydetails_ui_test;
using namespace paydetails::ui;

namespace {

struct GroupLists : PayFormsUi {
    void SetUp() override {
        PayFormsUi::SetUp();
        Session.Practice.GroupHeadingCount = 3;
        Session.Practice.GroupHeadings[1] = "Receptionist";
        Session.Practice.GroupHeadings[2] = "Practice Nurse";
        Session.Practice.GroupHeadings[3] = "Secretary";
    }

    // A one-post employee and a several-posts one, each with group heading 1 on post 1.
    struct Forms {
        QComboBox* list;
        QWidget* after; // where choosing an entry takes the focus
        QWidget* back;  // a box the Left key returns to the list from
        const char* name;
    };
    std::vector<Forms> Open() {
        auto one = Employee(paydetails::OnePost);
        one.Posts[0].GroupHeading = 1;
        one.Posts[0].BudgetHead = 1;
        auto* onePost = PayFormsUi::Open<PayDetails_Category1frm>(paydetails::OnePost, one);
        auto several = Employee(paydetails::SeveralPosts);
        store::SetInUse(several.Posts[0].InUse, true);
        several.Posts[0].GroupHeading = 1;
        auto* severalPosts = PayFormsUi::Open<PayDetails_Category2frm>(paydetails::SeveralPosts, several);
        if (!onePost || !severalPosts) return {};
        return {{onePost->GroupCombo, onePost->PostBox[1], onePost->PostBox[1], "one post"},
                {severalPosts->GroupCombo[0], severalPosts->box[0], severalPosts->box[0], "several posts"}};
    }

    static void Focus(QWidget* w) {
        Activate(w->window());
        w->setFocus(Qt::TabFocusReason);
        Settle();
    }
};

TEST_F(GroupLists, AltDownDropsTheListOpenWhereDownMovesOn) {
    for (const auto& f : Open()) {
        Focus(f.list);
        QTest::keyClick(f.list, Qt::Key_Down, Qt::AltModifier);
        Settle();
        EXPECT_TRUE(f.list->view()->isVisible()) << f.name;
        SaveScreenshot(f.list->window(), QString("group-list-open-") + (f.list->objectName()));
        f.list->hidePopup();
        Settle();
        EXPECT_EQ(f.list->currentIndex(), 0) << f.name;
        Focus(f.list);
        QTest::keyClick(f.list, Qt::Key_Down);
        Settle();
        EXPECT_NE(QApplication::focusWidget(), f.list) << f.name;
    }
}

// Enter on a closed group list takes the group it shows and moves on as choosing it does; the screen stays.
TEST_F(GroupLists, EnterOnTheClosedListChoosesAndMovesOn) {
    for (const auto& f : Open()) {
        Focus(f.list);
        f.list->setCurrentIndex(1);
        QTest::keyClick(f.list, Qt::Key_Return);
        Settle();
        EXPECT_TRUE(f.list->window()->isVisible()) << f.name;
        EXPECT_EQ(QApplication::focusWidget(), f.after) << f.name;
        EXPECT_EQ(f.list->currentIndex(), 1) << f.name;
    }
}

TEST_F(GroupLists, LeftListShowsTheEntryLastChosen) {
    for (const auto& f : Open()) {
        // An entry shown but not chosen does not stay when the list is left.
        Focus(f.list);
        f.list->setCurrentIndex(2);
        f.after->setFocus(Qt::TabFocusReason);
        Settle();
        EXPECT_EQ(f.list->currentIndex(), 0) << f.name;

        // Chosen by keys, it moves the focus on; back in the list and out again, it stays chosen.
        Focus(f.list);
        QTest::keyClick(f.list, Qt::Key_End);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), f.after) << f.name;
        EXPECT_EQ(f.list->currentIndex(), 2) << f.name;
        Focus(f.back);
        QTest::keyClick(f.back, Qt::Key_Left);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), f.list) << f.name;
        f.list->setCurrentIndex(1);
        f.after->setFocus(Qt::TabFocusReason);
        Settle();
        EXPECT_EQ(f.list->currentIndex(), 2) << f.name;
    }
}

} // namespace

namespace {

// A group list takes the place of the title box without widening the form, which stays on the screen.
TEST_F(GroupLists, ShowingAGroupListKeepsTheSeveralPostsFormsWidth) {
    auto several = Employee(paydetails::SeveralPosts);
    store::SetInUse(several.Posts[0].InUse, true);
    several.Posts[0].Title.SetRight("Clerk");
    auto* form = PayFormsUi::Open<PayDetails_Category2frm>(paydetails::SeveralPosts, several);
    ASSERT_NE(form, nullptr);
    Settle();
    const int width = form->width();
    form->CheckSalary[2]->setChecked(true);
    form->GroupCheck[2]->setChecked(true);
    form->GroupCombo[2]->setCurrentIndex(1);
    form->GroupCheck[0]->setChecked(true);
    Settle();
    SaveScreenshot(form, "PayDetails_Category2frm-group-lists");
    EXPECT_EQ(form->width(), width);
    EXPECT_EQ(form->GroupCombo[2]->width(), form->Postbox[1]->width());
}

} // namespace

namespace {

// The budget form of a line keeps its list as the group lists do, and gives the focus back to the
// line's budget button when it closes.
TEST_F(GroupLists, BudgetFormListAndFocus) {
    auto several = Employee(paydetails::SeveralPosts);
    store::SetInUse(several.Posts[1].InUse, true);
    several.Posts[1].Title.SetRight("Clerk");
    several.Posts[1].BudgetHead = 1;
    auto* form = PayFormsUi::Open<PayDetails_Category2frm>(paydetails::SeveralPosts, several);
    ASSERT_NE(form, nullptr);
    form->ReimbursementButton[1]->click();
    auto* budget = Window<PayDetails_Category2Budgetfrm>("PayDetails_Category2Budgetfrm");
    ASSERT_NE(budget, nullptr);
    Focus(budget->SourceCombo);
    budget->SourceCombo->setCurrentIndex(4);
    budget->box[0]->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_EQ(budget->SourceCombo->currentIndex(), 1);
    budget->OK->click();
    Settle();
    Activate(form);
    EXPECT_EQ(QApplication::focusWidget(), form->ReimbursementButton[1]);
    EXPECT_EQ(form->ReimbursementButton[1]->text(), "Budget 1");
}

} // namespace

namespace {

// Ticking the group tick on a post with a free title chooses no heading by itself: OK asks for one and
// stores nothing until the clerk chooses.
TEST_F(GroupLists, TickingTheGroupTickAloneChoosesNoHeading) {
    auto r = Employee(paydetails::OnePost);
    r.Posts[0].BudgetHead = 1;
    r.Posts[0].MonthlySalary = 1500;
    r.Posts[0].OvertimeRate = 10;
    r.Posts[0].Title.SetRight("Cleaner");
    auto* form = PayFormsUi::Open<PayDetails_Category1frm>(paydetails::OnePost, r);
    ASSERT_NE(form, nullptr);
    form->GroupCheck->click();
    EXPECT_EQ(form->GroupCombo->currentIndex(), -1);
    form->OK->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{paydetails::messages::ErrorTitle});
    EXPECT_EQ(Prompter.History().back().Text, paydetails::messages::NoGroupChosen);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Session.CurrentEmployee.Posts[0].GroupHeading, 0);

    Focus(form->GroupCombo);
    form->GroupCombo->setCurrentIndex(1);
    emit form->GroupCombo->activated(1);
    form->OK->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Session.CurrentEmployee.Posts[0].GroupHeading, 2);
    EXPECT_EQ(Session.CurrentEmployee.Posts[0].Title.Trimmed(), "Practice Nurse");
}

TEST_F(GroupLists, AGroupLineIsGreyedWithTheOthersWhileAnotherLinesBudgetIsOpen) {
    auto several = Employee(paydetails::SeveralPosts);
    for (std::size_t k = 0; k < 2; ++k) {
        store::SetInUse(several.Posts[k].InUse, true);
        several.Posts[k].BudgetHead = 1;
    }
    several.Posts[0].GroupHeading = 2;
    several.Posts[1].Title.SetRight("Cleaner");
    auto* form = PayFormsUi::Open<PayDetails_Category2frm>(paydetails::SeveralPosts, several);
    ASSERT_NE(form, nullptr);
    QComboBox* group = form->GroupCombo[0];
    ASSERT_TRUE(group->isVisible());
    form->ReimbursementButton[1]->click();
    auto* budget = Window<QWidget>("PayDetails_Category2Budgetfrm");
    ASSERT_NE(budget, nullptr);
    const QColor grey(224, 224, 224);
    EXPECT_EQ(form->box[0]->palette().color(QPalette::Base), grey);
    // A closed list shows its Button colour.
    EXPECT_EQ(group->palette().color(QPalette::Button), grey);
    const QImage face = group->grab().toImage();
    EXPECT_EQ(QColor(face.pixel(face.width() * 3 / 4, face.height() / 2)), grey);
    qobject_cast<PayWindow*>(budget)->Cancel->click();
    Settle();
    EXPECT_EQ(group->palette().color(QPalette::Button), QColor(Qt::white));
    EXPECT_EQ(form->box[0]->palette().color(QPalette::Base), QColor(Qt::white));
}

} // namespace
