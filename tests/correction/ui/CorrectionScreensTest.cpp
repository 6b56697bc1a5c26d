// The correction screens driven as the practice manager drives them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "WriteHook.h"
#include "common/ui/EntryBox.h"
#include "common/ui/QtTestSupport.h"
#include "correction/CorrectionFixture.h"
#include "correction/NICCorrection.h"
#include "correction/ui/CorrectErrors_CorrectNICfrm.h"
#include "correction/ui/CorrectErrors_MainFrm.h"
#include "correction/ui/CorrectErrors_ReSetBudgetsFrm.h"

using platform::Answer;

namespace {

// OK, Cancel and Help are picture buttons that keep their names (and so their access keys).
void ExpectPictureButtons(QAbstractButton* ok, QAbstractButton* cancel, QAbstractButton* help) {
    for (QAbstractButton* b : {ok, cancel, help}) {
        EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
        EXPECT_FALSE(b->text().isEmpty());
    }
}

// Runs the screens on a practice of their own, with the world around them replaced. Prompter
// answers the message boxes from a queue and keeps their history, MenuBack counts the returns to
// the menu, and PasswordScreens collects the mode and text of each request for a password.
struct CorrectionScreens : ::testing::Test, correction_test::Practice {
    platform::ScriptedPrompter Prompter;
    common::ScreenGeometry Geometry;
    int MenuBack = 0;
    std::vector<std::pair<int, QString>> PasswordScreens;

    CorrectionScreens() {
        // Qt needs its application object before the first widget is built.
        TestApp();
        platform::SetFlushToDisk(false);
    }
    ~CorrectionScreens() override { platform::SetFlushToDisk(true); }

    // Builds what a screen is given in place of the shell. The callbacks hold this fixture's
    // address, so a screen must not call them after the test has ended.
    correction::ui::CorrectionScreenContext Context() {
        correction::ui::CorrectionScreenContext c{Session, Prompter, Geometry};
        c.BackToMenu = [this] { ++MenuBack; };
        c.ShowScreen = [](QWidget* screen, QWidget*) { screen->show(); };
        // Asks for no password: it disables the opener and notes the request, so a test can see
        // that control was handed over and that nothing went on without it.
        c.ConfirmPassword = [this](QWidget* opener, int mode, const QString& text) {
            opener->setEnabled(false);
            PasswordScreens.emplace_back(mode, text);
        };
        return c;
    }
    // Shows the main screen and then calls Opening, which show does not do by itself here. The
    // screen has no parent, so the test has to close it or press something that does.
    correction::ui::CorrectErrors_MainFrm* OpenMain() {
        auto* screen = new correction::ui::CorrectErrors_MainFrm(Context(), nullptr);
        screen->show();
        screen->Opening();
        return screen;
    }
    // Picks an entry as a user would. setCurrentIndex does not send activated, which Qt keeps for
    // the user's own choice, so it is sent by hand. A missing text fails the test but returns only
    // from this function.
    static void Choose(QComboBox* list, const QString& text) {
        const int i = list->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        list->setCurrentIndex(i);
        Q_EMIT list->activated(i);
    }
    // A screen that closed is deleted once the deferred deletions run.
    template <class W> static bool Gone(const QPointer<W>& screen) {
        // The QPointer turns null when Qt deletes the screen, which for a deferred deletion needs
        // the event loop to run first.
        Settle();
        return screen.isNull();
    }
    // Gives an empty title when nothing has been asked yet, since back() must not be called on an
    // empty history.
    std::string LastTitle() const {
        return Prompter.History().empty() ? "" : Prompter.History().back().Title;
    }
};

} // namespace

TEST_F(CorrectionScreens, EachOptionOpensTheListsItNeeds) {
    QPointer<correction::ui::CorrectErrors_MainFrm> screen = OpenMain();
    EXPECT_EQ(screen->windowTitle(), "Facilities to delete / correct faulty information");
    EXPECT_FALSE(screen->Combo[0]->isEnabled());
    EXPECT_FALSE(screen->Combo[1]->isEnabled());
    EXPECT_EQ(screen->Combo[0]->count(), 5); // partners too
    EXPECT_EQ(screen->Combo[1]->itemText(0), "April");
    SaveScreenshot(screen, "CorrectErrors_MainFrm");
    struct Case {
        int Option;
        bool Month, Employee;
    };
    // The options are, in order, a payslip, a payrun, an employee, all data and the scheduler's
    // data. They are clicked on one screen, so each case also shows that a list opened by the case
    // before is shut again: option 1 has to turn off the employee list that option 0 turned on.
    for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, true},
                         Case{3, false, false}, Case{4, false, false}}) {
        screen->DeleteOption[c.Option]->click();
        EXPECT_EQ(screen->Combo[1]->isEnabled(), c.Month) << c.Option;
        EXPECT_EQ(screen->Combo[0]->isEnabled(), c.Employee) << c.Option;
        EXPECT_EQ(screen->LabelMonth->isEnabled(), c.Month) << c.Option;
    }
    screen->Cancel->click();
    EXPECT_EQ(MenuBack, 1);
    EXPECT_TRUE(Gone(screen));
}

TEST_F(CorrectionScreens, OKRefusesWhatIsMissingButNotAnOperator) {
    auto* screen = OpenMain();
    ExpectPictureButtons(screen->OK, screen->Cancel, screen->Help);
    // A null Month or Employee means that the case leaves that list alone.
    struct Case {
        int Option; // -1 none
        const char* Month;
        const char* Employee;
        const char* Text;
    };
    // The cases share one screen and their order matters. The second chooses Ann Nurse and the
    // third still expects the employee to be missing, so clicking an option has to drop the
    // earlier choice.
    const Case cases[] = {
        {-1, nullptr, nullptr, "You have failed to select something to delete."},
        {0, nullptr, "Ann Nurse", "You have failed to select a tax period."},
        {0, "May", nullptr, "You have failed to select an employee."},
        {2, nullptr, nullptr, "You have failed to select an employee."},
    };
    for (const auto& c : cases) {
        if (c.Option >= 0) screen->DeleteOption[c.Option]->click();
        if (c.Month) Choose(screen->Combo[1], c.Month);
        if (c.Employee) Choose(screen->Combo[0], c.Employee);
        screen->OK->click();
        EXPECT_EQ(LastTitle(), "ERROR");
        EXPECT_EQ(Prompter.History().back().Text, c.Text);
    }
    // The payroll password's login removes as the practice manager's does.
    RunMonths(1, 1);
    Session.PracticeManagerAccess = 0;
    screen->DeleteOption[1]->click();
    Choose(screen->Combo[1], "April");
    // Queued before the click, because the question is asked and answered while click() is still
    // running.
    Prompter.QueueAnswer(Answer::Ok);
    screen->OK->click();
    EXPECT_EQ(LastTitle(), "Success");
    EXPECT_FALSE(correction::PayslipExists(Data, 1, 1));
    screen->close();
}

TEST_F(CorrectionScreens, AWrongPayslipOfTheLastMonthIsRemovedAndTheScreenClosesSilently) {
    RunMonths(1, 2);
    // Held in a QPointer because the screen deletes itself on OK, and a plain pointer could not
    // tell.
    QPointer<correction::ui::CorrectErrors_MainFrm> screen = OpenMain();
    screen->DeleteOption[0]->click();
    Choose(screen->Combo[1], "May");
    Choose(screen->Combo[0], "Ann Nurse");
    // Focus can be checked only while the window is active, which a test run without a real
    // desktop may not grant.
    EXPECT_TRUE(screen->OK->hasFocus() || !screen->isActiveWindow());
    Prompter.QueueAnswer(Answer::Ok);
    screen->OK->click();
    const auto& history = Prompter.History();
    ASSERT_EQ(history.size(), 1u); // the question only
    EXPECT_EQ(history[0].Title, "Check again");
    EXPECT_EQ(history[0].DefaultButton, Answer::Cancel); // a stray Enter removes nothing
    EXPECT_FALSE(correction::PayslipExists(Data, 1, 2));
    EXPECT_TRUE(Gone(screen));
    EXPECT_EQ(MenuBack, 1);
}

TEST_F(CorrectionScreens, ALeaverAsksFirstAndAnEmployeeRemovedLeavesTheList) {
    // A leaving date makes employee 2 a leaver, whom the list shows in brackets.
    auto leaver = Data.ReadEmployeeRecord(2);
    leaver.LeavingDate.Set("30/06/2007");
    Data.WriteEmployeeRecord(2, leaver);
    auto* screen = OpenMain();
    screen->DeleteOption[2]->click();
    // Queued before the choice and not before OK, because choosing a leaver already asks.
    Prompter.QueueAnswer(Answer::Cancel);
    Choose(screen->Combo[0], "(Bob Clerk)");
    EXPECT_EQ(LastTitle(), "WARNING");
    // Cancel empties the choice, so OK could not remove the leaver by mistake.
    EXPECT_EQ(screen->Combo[0]->currentIndex(), -1);
    Choose(screen->Combo[0], "(Bob Clerk)"); // OK this time
    Prompter.QueueAnswer(Answer::Yes);
    screen->OK->click();
    EXPECT_EQ(LastTitle(), "Success");
    // The screen stays open after removing an employee, so its list has to lose the entry at once.
    EXPECT_EQ(screen->Combo[0]->findText("(Bob Clerk)"), -1);
    EXPECT_FALSE(store::InUse(Data.ReadEmployeeRecordRaw(2).InUse));
    screen->close();
}

TEST_F(CorrectionScreens, ClearingAsksThenHandsOverToThePasswordScreen) {
    auto* screen = OpenMain();
    screen->DeleteOption[3]->click();
    // Answering No must end the matter before any password is asked for.
    Prompter.QueueAnswer(Answer::No);
    screen->OK->click();
    EXPECT_TRUE(PasswordScreens.empty());
    screen->DeleteOption[4]->click();
    // The history still ends with the question for option 3, which was answered No.
    EXPECT_EQ(Prompter.History().back().DefaultButton, Answer::No); // all the data would go
    Prompter.QueueAnswer(Answer::Yes);
    screen->OK->click();
    ASSERT_EQ(PasswordScreens.size(), 1u);
    // Mode 2 goes with the scheduler's data, as the text below confirms.
    EXPECT_EQ(PasswordScreens[0].first, 2);
    EXPECT_TRUE(PasswordScreens[0].second.startsWith("You have opted to remove the scheduler data"));
    // It is the fixture's ConfirmPassword that disables the screen.
    EXPECT_FALSE(screen->isEnabled());
    screen->close();
}

// The colours are flat as given: a list not in use in the form's colour, a budget row not in use grey,
// also once the form's colours are given as the shell gives them when it shows a screen.
TEST_F(CorrectionScreens, ListsAndRowsNotInUseShowTheirColours) {
    // Samples one pixel at mid height, 40 in from the right edge, to stay clear of the arrow that
    // a combo box draws there. The widget must be wider than that.
    const auto face = [](QWidget* w) {
        return w->grab().toImage().pixelColor(w->width() - 40, w->height() / 2);
    };
    const QColor form = common::ui::FormBackColour(&Geometry);
    auto* main = OpenMain();
    for (QComboBox* list : main->Combo)
        EXPECT_EQ(face(list), form) << face(list).name().toStdString();
    // Removing an employee needs no month, so one list keeps the form's colour while the other
    // takes that of a list in use.
    main->DeleteOption[2]->click();
    EXPECT_EQ(face(main->Combo[1]), form) << face(main->Combo[1]).name().toStdString();
    // The list with the focus has a colour of its own. Whether it gets the focus depends on the
    // window, so the expected colour follows the actual state.
    EXPECT_EQ(face(main->Combo[0]), main->Combo[0]->hasFocus() ? QColor(160, 255, 255) : QColor(Qt::white))
        << face(main->Combo[0]).name().toStdString();
    main->close();

    auto* screen = new correction::ui::CorrectErrors_ReSetBudgetsFrm(Context(), nullptr);
    // Applied after the constructor has coloured the rows, so the form's scheme gets its chance to
    // overwrite the grey.
    common::ui::ApplyColourScheme(screen, Geometry);
    screen->show();
    const QColor grey(192, 192, 192);
    // The casts give the list a single element type, which the loop needs to hold labels, combo
    // boxes and entry boxes together.
    for (QWidget* w : {static_cast<QWidget*>(screen->PaymentLabel[2]), static_cast<QWidget*>(screen->OriginalBudget[2]),
                       static_cast<QWidget*>(screen->BudgetCombo[2]), static_cast<QWidget*>(screen->Salary[2])})
        EXPECT_EQ(face(w), grey) << w->objectName().toStdString() << " " << face(w).name().toStdString();
    screen->close();
}

TEST_F(CorrectionScreens, TheBudgetScreenSavesAPastMonthsNewBudgets) {
    Session.Practice.BudgetNames[3] = "Nursing";
    RunMonths(1, 1);
    QPointer<correction::ui::CorrectErrors_MainFrm> main = OpenMain();
    main->BudgetBtn->click(); // "Re-allocate payments": OK
    EXPECT_EQ(LastTitle(), "Re-allocate payments");
    EXPECT_TRUE(Gone(main));
    // The main screen opens the budget screen itself and returns no pointer to it, so it is looked
    // up among the application's windows.
    correction::ui::CorrectErrors_ReSetBudgetsFrm* screen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<correction::ui::CorrectErrors_ReSetBudgetsFrm*>(w)) screen = s;
    ASSERT_NE(screen, nullptr);
    ExpectPictureButtons(screen->OK, screen->Cancel, screen->Help);
    // The frame stays shut until both a month and an employee have been chosen.
    EXPECT_FALSE(screen->BudgetFrame->isEnabled());
    EXPECT_EQ(screen->EmployeeCombo->findText("Eve Partner"), -1); // partners have no budgets

    Choose(screen->MonthCombo, "April");
    Choose(screen->EmployeeCombo, "Bob Clerk");
    ASSERT_TRUE(screen->BudgetFrame->isEnabled());
    // The clerk has two posts, so the second row opens and the third does not.
    EXPECT_TRUE(screen->BudgetCombo[1]->isEnabled());
    EXPECT_FALSE(screen->BudgetCombo[2]->isEnabled());
    EXPECT_EQ(screen->PaymentLabel[0]->text(), "800.00");
    // The stored budget's name shows whole, the longest name ("Not allocated to a budget") too.
    Settle();
    // Compares the text's width in the label's own font with the space inside its frame, so a
    // change of font or layout that cuts a name off is noticed.
    for (const QString& name : {screen->OriginalBudget[0]->text(), QString("Not allocated to a budget")})
        EXPECT_GE(screen->OriginalBudget[0]->contentsRect().width(),
                  screen->OriginalBudget[0]->fontMetrics().horizontalAdvance(name))
            << name.toStdString();
    SaveScreenshot(screen, "CorrectErrors_ReSetBudgetsFrm");
    // The arrows run along a row and down a column past the rows not in use.
    QApplication::setActiveWindow(screen);
    // From has the focus, Key is pressed, and To must have the focus afterwards. From and To are
    // the same where the key has nowhere to go.
    struct Move {
        QWidget* From;
        Qt::Key Key;
        QWidget* To;
    };
    // Rows 0 and 1 are in use. Down from Salary[1] stays put because no row in use follows,
    // whereas Down from Pension[1], the last box of all, goes on to OK. Right at the end of row 0
    // does not wrap round to row 1.
    for (const Move m :
         {Move{screen->Salary[0], Qt::Key_Right, screen->NI[0]},
          Move{screen->NI[0], Qt::Key_Left, screen->Salary[0]},
          Move{screen->Salary[0], Qt::Key_Down, screen->Salary[1]},
          Move{screen->Salary[1], Qt::Key_Down, screen->Salary[1]},
          Move{screen->Pension[1], Qt::Key_Down, screen->OK}, Move{screen->NI[1], Qt::Key_Up, screen->NI[0]},
          Move{screen->Pension[0], Qt::Key_Right, screen->Pension[0]}}) {
        m.From->setFocus();
        QTest::keyClick(m.From, m.Key);
        EXPECT_EQ(QApplication::focusWidget(), m.To) << m.From->objectName().toStdString() << " " << m.Key;
    }
    // Index 3 is also head 3, as entry 0 stands for no budget. No activated signal is sent here,
    // unlike in Choose, so the changed index alone has to reach the record.
    screen->BudgetCombo[0]->setCurrentIndex(3);
    screen->Salary[0]->setText("101");
    // The answers are used in the order queued: first the percentage question raised by 101, then
    // the offer to go on with another employee.
    Prompter.QueueAnswer(Answer::Yes); // over 100%: go on
    Prompter.QueueAnswer(Answer::No);  // no other employee
    screen->OK->click();
    // The last entry is the message that the settings are stored, so the percentage question is
    // the one before it.
    EXPECT_EQ(Prompter.History()[Prompter.History().size() - 2].Title, "Check percentages.");
    EXPECT_EQ(LastTitle(), "New settings have been stored.");
    EXPECT_EQ(RawMonthly(2, 1).PostBudgetHead[0], 3);
    EXPECT_FLOAT_EQ(RawMonthly(2, 1).PostSalaryBudgetPercent[0], 101);
    // Declining another employee closes the budget screen and returns to the menu. Moving here
    // from the main screen did not count as a return.
    EXPECT_EQ(MenuBack, 1);

    // A registrar's month is refused when chosen.
    auto* again = new correction::ui::CorrectErrors_ReSetBudgetsFrm(Context(), nullptr);
    Choose(again->MonthCombo, "April");
    Choose(again->EmployeeCombo, "Dan Registrar");
    EXPECT_EQ(LastTitle(), "Does not apply to registrars");
    EXPECT_FALSE(again->BudgetFrame->isEnabled());
    again->close();
}

TEST_F(CorrectionScreens, TheNICScreenRefusesThenRecalculates) {
    RunMonths(1, 3);
    // The category is changed after the three payruns, so the stored months still hold letter 1
    // and only a recalculation can bring in 4.
    auto nurse = Data.ReadEmployeeRecord(1);
    nurse.NICategory = 4;
    Data.WriteEmployeeRecord(1, nurse);
    QPointer<correction::ui::CorrectErrors_CorrectNICfrm> screen =
        new correction::ui::CorrectErrors_CorrectNICfrm(Context(), nullptr);
    screen->show();
    EXPECT_EQ(screen->windowTitle(), "Recalculate with correct NI code.");
    ExpectPictureButtons(screen->OK, screen->Cancel, screen->Help);
    // The months stand to the right, ending 1845 twips from where a name would start (123 px at 96 dpi).
    {
        // The viewport is grabbed as an image because the place where the text is painted cannot
        // be read from the item.
        const QImage list = screen->MonthsList->viewport()->grab().toImage();
        const int nameStart = screen->MonthsList->visualItemRect(screen->MonthsList->item(0)).left() + 3;
        for (int row = 0; row < 12; ++row) {
            const QRect rect = screen->MonthsList->visualItemRect(screen->MonthsList->item(row));
            // Columns are scanned from left to right, so the last dark pixel found is the right
            // edge of the month's name. A row with no text keeps -1 and fails the check.
            int lastInk = -1;
            for (int x = 0; x < list.width(); ++x)
                for (int y = rect.top(); y <= rect.bottom(); ++y)
                    if (list.pixelColor(x, y).lightness() < 128) lastInk = x;
            // The tolerance of 4 pixels allows for the shape of the last letter, which differs
            // from month to month.
            EXPECT_NEAR(lastInk - nameStart, common::ui::TwipsToPixelsX(1845, screen), 4) << row;
        }
    }
    Choose(screen->Combo, "Ann Nurse");
    // A real click on the viewport, which is the widget that receives the mouse in a Qt list. Row
    // 1 is May, so June, the last month run, is left out and OK has to refuse.
    QTest::mouseClick(screen->MonthsList->viewport(), Qt::LeftButton, {},
                      screen->MonthsList->visualItemRect(screen->MonthsList->item(1)).center());
    SaveScreenshot(screen, "CorrectErrors_CorrectNICfrm");
    screen->OK->click();
    EXPECT_EQ(LastTitle(), "Error");
    // rfind with position 0 looks only at the start, so this checks how the text begins and leaves
    // the rest open.
    EXPECT_EQ(Prompter.History().back().Text.rfind("You have not selected months up to", 0), 0u);
    EXPECT_FALSE(screen.isNull());
    // Adds June to May. Rows count from 0 and months from 1, so rows 1 and 2 come back as months 2
    // and 3.
    screen->MonthsList->item(2)->setSelected(true);
    EXPECT_EQ(screen->ChosenMonths(), (std::vector<int>{2, 3}));
    screen->OK->click();
    EXPECT_EQ(LastTitle(), "Calculations are complete");
    // May takes the new letter, while April, which was not chosen, keeps the old one.
    EXPECT_EQ(RawMonthly(1, 2).NITableLetter, 4);
    EXPECT_EQ(RawMonthly(1, 1).NITableLetter, 1);
    EXPECT_TRUE(Gone(screen));
    EXPECT_EQ(MenuBack, 1);
}
