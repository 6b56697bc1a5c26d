// Salaries over several posts, pension, registrar and back pay, the grid's commit, payslip messages and
// the gross to net calculator.
#include "PayrunScreensFixture.h"

namespace {

// Opens the second employee's salary cell three times: stored by OK and the pension question, put
// back by Reinstate and then cancelled, and stored again with the question shut by its close box.
// Each pass starts from what the one before it stored, so their order matters.
TEST_F(PayrunScreens, SpecialSalaryOfSeveralPosts) {
    using payrun::ui::TemporaryAdjustments_Pension_AdjustSpecialfrm;
    using payrun::ui::TemporaryAdjustments_SpecialCategoryFrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    // Copied as a plain float before the dialog opens, so that the pay recalculated after the
    // question can be compared with it.
    const float pensionableBefore = p.Session.PayrunAdjustments[2].EmployeePensionablePay;
    grid->OpenCell(2, 4);
    auto* dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_SpecialCategory2Frm");
    EXPECT_TRUE(dialog->SpecialBox[1]->isEnabled());
    // This employee has two posts, so the third box stays empty and disabled, and Tab further down
    // passes over it.
    EXPECT_FALSE(dialog->SpecialBox[2]->isEnabled());
    EXPECT_EQ(dialog->SpecialBox[2]->text(), "");
    // Box 5 holds the total of the posts: 800.00 + 600.50 = 1400.50.
    EXPECT_EQ(dialog->SpecialBox[5]->text().trimmed(), "1400.50");
    Type(dialog->SpecialBox[0], "850");
    // Leaving the box is what brings the total up to date: 850.00 + 600.50 = 1450.50.
    dialog->SpecialBox[0]->Leave();
    EXPECT_EQ(dialog->SpecialBox[5]->text().trimmed(), "1450.50");
    // The total box is reached by Tab from the last post; what is typed there gives way to the total.
    QApplication::setActiveWindow(dialog);
    dialog->SpecialBox[1]->setFocus();
    QTest::keyClick(dialog->SpecialBox[1], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->SpecialBox[5]);
    QTest::keyClicks(dialog->SpecialBox[5], "99");
    QTest::keyClick(dialog->SpecialBox[5], Qt::Key_Tab);
    EXPECT_EQ(dialog->SpecialBox[5]->text().trimmed(), "1450.50");
    // The captions are judged post by post: 850 differs from the standing 800 and reads Special,
    // while 600.50 is unchanged and stays Basic.
    EXPECT_EQ(dialog->BasicLabel[0]->text(), "Special");
    EXPECT_EQ(dialog->BasicLabel[1]->text(), "Basic");
    EXPECT_TRUE(dialog->Reinstate->isEnabled());
    SaveScreenshot(dialog, "TemporaryAdjustments_SpecialCategory2Frm");
    dialog->OK->click();
    auto* question = Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>();
    ASSERT_NE(question, nullptr);
    // No option is picked first, so this takes the answer the question opens with, which the check
    // below shows to be that the salary is pensionable.
    question->OK->click();
    Settle();
    // A reference, not a copy: the checks after Reinstate and after the close box read the same
    // adjustment as it stands by then.
    const auto& a = p.Session.PayrunAdjustments[2];
    // Exact comparison works here because 850 and 600.5 both have exact float values; an amount
    // such as 4000.01 needs EXPECT_FLOAT_EQ.
    EXPECT_EQ(a.PostSalary, (std::array<float, 5>{850, 600.5f, 0, 0, 0}));
    EXPECT_EQ(a.SalaryPensionable, 1);
    EXPECT_GT(a.EmployeePensionablePay, pensionableBefore);

    // Reinstate stores the posts' standing salaries at once; a later Cancel keeps them.
    grid->OpenCell(2, 4);
    dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    dialog->Reinstate->click();
    EXPECT_EQ(dialog->SpecialBox[0]->text().trimmed(), "800.00");
    dialog->Cancel->click();
    Settle();
    EXPECT_EQ(a.PostSalary, (std::array<float, 5>{800, 600.5f, 0, 0, 0}));

    // The question shut by its close box gives the grid back too.
    grid->OpenCell(2, 4);
    dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    Type(dialog->SpecialBox[0], "900");
    dialog->OK->click();
    question = Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>();
    ASSERT_NE(question, nullptr);
    // Shuts the question without an answer through either button. The grid must be enabled again
    // on this path as well, or the operator would be left with no screen to work in.
    question->close();
    Settle();
    EXPECT_EQ(Shown<TemporaryAdjustments_SpecialCategoryFrm>(), nullptr);
    EXPECT_TRUE(grid->isEnabled());
    // The 900 is kept although the question was never answered: the salary dialog's OK stores the
    // pay before the question opens.
    EXPECT_FLOAT_EQ(a.PostSalary[0], 900);
}

// Checks that all four pay columns lead to the assistant's salary dialog, that a difference of one
// penny raises the pension question, and that cancelling the question does not undo the salary.
TEST_F(PayrunScreens, AssistantSalaryAsksAboutPensionForAnyDifference) {
    using payrun::ui::TemporaryAdjustments_Pension_AdjustSpecialfrm;
    using payrun::ui::TemporaryAdjustments_SpecialCategoryFrm;
    auto assistant = payrun_test::NewEmployee(5, "Fay", "Assistant");
    payrun_test::SetPost(assistant, 1, 4000, 0, 0);
    assistant.PensionScheme = 1;
    // Written before the grid is opened, because the grid takes its rows from the employee file
    // then. Record 6 follows the five employees of the fixture and so becomes row 6.
    p.Session.Data.WriteEmployeeRecord(6, assistant);
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->AdjustmentGrid->rowCount(), 6);
    for (int column : {4, 5, 6, 7}) {
        grid->OpenCell(6, column);
        auto* dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
        ASSERT_NE(dialog, nullptr) << column;
        EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_AssistantSalaryFrm");
        // Each round closes its dialog and settles before the next cell is opened, so that Shown
        // finds the new dialog and not the last one.
        dialog->Cancel->click();
        Settle();
    }
    grid->OpenCell(6, 4);
    auto* dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    SaveScreenshot(dialog, "TemporaryAdjustments_AssistantSalaryFrm");
    // Near 4000 a float can hold steps of about 0.0002, so the penny survives storing and the
    // comparison with the standing 4000.
    Type(dialog->SpecialBox[0], "4000.01"); // a penny asks
    dialog->OK->click();
    auto* question = Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>();
    ASSERT_NE(question, nullptr);
    question->OK->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[6].PostSalary[0], 4000.01f);
    EXPECT_EQ(p.Session.PayrunAdjustments[6].SalaryPensionable, 1);
    EXPECT_TRUE(grid->isEnabled());

    // The question's Cancel keeps the salary OK stored and goes back to the grid, the salary dialog closed.
    grid->OpenCell(6, 4);
    dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    ASSERT_NE(dialog, nullptr);
    Type(dialog->SpecialBox[0], "4200");
    dialog->OK->click();
    question = Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>();
    ASSERT_NE(question, nullptr);
    question->Cancel->click();
    Settle();
    // The question's Cancel leaves 4200 in the adjustment, since the salary was stored before the
    // question was asked.
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[6].PostSalary[0], 4200.0f);
    EXPECT_EQ(Shown<TemporaryAdjustments_SpecialCategoryFrm>(), nullptr);
    EXPECT_TRUE(grid->isEnabled());
    // The table widget counts from zero and OpenCell from one, so item(5, 3) is the cell opened as
    // (6, 4).
    EXPECT_EQ(grid->AdjustmentGrid->item(5, 3)->text(), "4200.00");
}

// An assistant with a monthly pension amount gets another dialog, where the contribution is typed
// as a sum. The adjustment holds just its difference from the standing amount, and no pensionable
// pay is worked out.
TEST_F(PayrunScreens, AssistantWhosePensionTheHealthAuthorityManages) {
    using payrun::ui::TemporaryAdjustments_Assistant2SalaryFrm;
    auto retainer = payrun_test::NewEmployee(6, "Gus", "Retainer");
    payrun_test::SetPost(retainer, 1, 3000, 0, 0);
    // Set before the record is written and the grid opened; this amount is the standing
    // contribution that the dialog shows and Reinstate goes back to.
    retainer.AssistantMonthlyPension = 180;
    p.Session.Data.WriteEmployeeRecord(6, retainer);
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(6, 7);
    auto* dialog = Shown<TemporaryAdjustments_Assistant2SalaryFrm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Basic or Special salary for Gus Retainer");
    EXPECT_EQ(dialog->SpecialBox[1]->text().trimmed(), "180.00");
    EXPECT_EQ(dialog->Label2->text(), "Basic");
    // Nothing differs from the standing figures yet, so there is nothing to reinstate.
    EXPECT_FALSE(dialog->Reinstate->isEnabled());
    Type(dialog->SpecialBox[1], "200");
    // The caption is judged again on leaving the box: 200 is not the standing 180, so Basic turns
    // to Special.
    dialog->SpecialBox[1]->Leave();
    EXPECT_EQ(dialog->Label2->text(), "Special");
    SaveScreenshot(dialog, "TemporaryAdjustments_Assistant2SalaryFrm");
    dialog->OK->click();
    Settle();
    EXPECT_TRUE(grid->isEnabled());
    const auto& a = p.Session.PayrunAdjustments[6];
    EXPECT_FLOAT_EQ(a.PostSalary[0], 3000);
    // The difference is stored, not the sum typed: 200 - 180 = 20.
    EXPECT_FLOAT_EQ(a.FixedPensionAdjustment, 20);
    EXPECT_FLOAT_EQ(a.EmployeePensionablePay, 0);

    // Reinstate stores the standing salary at once; the contribution only by OK. Cancel keeps both as
    // they stand.
    p.Session.PayrunAdjustments[6].PostSalary[0] = 3300;
    // Opened with the salary set to 3300 behind the screen, so that Reinstate has a salary to
    // bring back to 3000 as well as a contribution.
    grid->OpenCell(6, 4);
    dialog = Shown<TemporaryAdjustments_Assistant2SalaryFrm>();
    // The box is rebuilt from the standing amount and the stored difference: 180 + 20 = 200.
    EXPECT_EQ(dialog->SpecialBox[1]->text().trimmed(), "200.00");
    dialog->Reinstate->click();
    EXPECT_EQ(dialog->SpecialBox[1]->text().trimmed(), "180.00");
    EXPECT_EQ(dialog->Label2->text(), "Basic");
    dialog->Cancel->click();
    Settle();
    // Reinstate put 180 in the box, but the stored difference is still 20 because OK was not
    // pressed; the salary below, stored by Reinstate itself, is already back at 3000.
    EXPECT_FLOAT_EQ(a.FixedPensionAdjustment, 20);
    EXPECT_FLOAT_EQ(a.PostSalary[0], 3000);
}

// Follows the pensionable pay of one month through the pension dialog: first by the cash switch,
// then by a typed figure, and last the boxes and keys for a part-time member.
TEST_F(PayrunScreens, PensionablePayOfTheMonth) {
    using payrun::ui::TemporaryAdjustments_Pension_GeneralAdjustfrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    p.Session.PayrunAdjustments[1].PostCashAdjustment[0] = 40;
    // The 40 of cash set above is not part of this figure: nobody has decided yet whether it
    // counts, and it is added once the switch is ticked.
    const float before = p.Session.PayrunAdjustments[1].EmployeePensionablePay;
    grid->OpenCell(1, 10);
    auto* dialog = Shown<TemporaryAdjustments_Pension_GeneralAdjustfrm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "NHS pension deductions for Ann Nurse");
    // The contribution is worked out from the pay instead of being written as a number, so this
    // line holds for whatever salary the fixture gives.
    EXPECT_EQ(dialog->box[2]->text().trimmed(), QString::number(before * 0.06, 'f', 2)); // 6%
    // Box 3 holds the hours, which are open to part-time members; for this employee it is blank
    // and disabled.
    EXPECT_EQ(dialog->box[3]->text(), "");
    EXPECT_FALSE(dialog->box[3]->isEnabled());
    EXPECT_FALSE(dialog->check[1]->isEnabled());
    EXPECT_TRUE(dialog->check[3]->isEnabled());
    EXPECT_FALSE(dialog->check[3]->isChecked()); // not yet decided shows unticked
    SaveScreenshot(dialog, "TemporaryAdjustments_Pension_GeneralAdjustfrm");

    // A switch clicked is stored and recalculated at once; a later Cancel keeps both.
    dialog->check[3]->click();
    EXPECT_EQ(dialog->box[0]->text().trimmed(), QString::number(before + 40, 'f', 2));
    dialog->Cancel->click();
    Settle();
    // The click on the switch stored the decision, so Cancel has nothing left to withhold.
    EXPECT_EQ(p.Session.PayrunAdjustments[1].CashAdjustmentPensionable, 1);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].EmployeePensionablePay, before + 40);
    // The grid is redrawn from the new figure too; item(0, 9) is the cell OpenCell names (1, 10).
    EXPECT_EQ(grid->AdjustmentGrid->item(0, 9)->text(), QString::number(before + 40, 'f', 2));
    grid->OpenCell(1, 10);
    dialog = Shown<TemporaryAdjustments_Pension_GeneralAdjustfrm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->check[3]->isChecked());
    dialog->check[3]->click(); // and off again, back to the pay without the cash
    dialog->Cancel->click();
    Settle();
    // The adjustment now holds 0, a decision against counting the cash, and the pay loses the 40
    // again.
    EXPECT_EQ(p.Session.PayrunAdjustments[1].CashAdjustmentPensionable, 0);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].EmployeePensionablePay, before);

    // A typed pay is copied to the employer's and taken as it stands.
    grid->OpenCell(1, 10);
    dialog = Shown<TemporaryAdjustments_Pension_GeneralAdjustfrm>();
    Type(dialog->box[0], "1234.5");
    // Leaving the pay box fills the other two: the employer's pay becomes 1234.50 and the
    // contribution 1234.50 x 0.06 = 74.07.
    dialog->box[0]->Leave();
    EXPECT_EQ(dialog->box[1]->text().trimmed(), "1234.50");
    EXPECT_EQ(dialog->box[2]->text().trimmed(), "74.07");
    dialog->OK->click();
    Settle();
    EXPECT_TRUE(grid->isEnabled());
    const auto& a = p.Session.PayrunAdjustments[1];
    // The typed pay is final: the 40 of cash is not added on top, and both switches below read 0.
    EXPECT_FLOAT_EQ(a.EmployeePensionablePay, 1234.5f);
    EXPECT_FLOAT_EQ(a.EmployerPensionablePay, 1234.5f);
    EXPECT_EQ(a.CashAdjustmentPensionable, 0);
    EXPECT_EQ(a.ApprovedOvertimePensionable, 0);
    EXPECT_EQ(grid->AdjustmentGrid->item(0, 9)->text(), "1234.50");

    // A part-time member may change every switch and the hours.
    grid->OpenCell(2, 10);
    dialog = Shown<TemporaryAdjustments_Pension_GeneralAdjustfrm>();
    ASSERT_NE(dialog, nullptr);
    for (auto* c : dialog->check)
        EXPECT_TRUE(c->isEnabled());
    EXPECT_TRUE(dialog->box[3]->isEnabled());
    EXPECT_NE(dialog->box[3]->text().trimmed(), "");
    SaveScreenshot(dialog, "TemporaryAdjustments_Pension_GeneralAdjustfrm_PartTime");
    // Opens on OK; the boxes' key table: from box, key, to box (-1: OK, -2: stays).
    QApplication::setActiveWindow(dialog);
    // The first focus is checked before the table runs, because the loop moves the focus itself.
    EXPECT_EQ(QApplication::focusWidget(), dialog->OK);
    const std::array<std::array<int, 3>, 8> table{{{0, Qt::Key_Down, 1},
                                                   {0, Qt::Key_Return, -1},
                                                   {1, Qt::Key_Down, -1},
                                                   {1, Qt::Key_Return, -1},
                                                   {3, Qt::Key_Down, -1},
                                                   {3, Qt::Key_Return, -1},
                                                   {1, Qt::Key_Up, 0},
                                                   {0, Qt::Key_Up, -2}}};
    for (const auto& [from, key, to] : table) {
        // The focus is set anew for each row, since the row before may have left it on OK or on
        // another box.
        dialog->box[static_cast<size_t>(from)]->setFocus();
        QTest::keyClick(dialog->box[static_cast<size_t>(from)], static_cast<Qt::Key>(key));
        // The index is converted after the negative codes are dealt with: -1 picks OK, and -2
        // falls back to the starting box, so no negative number reaches the array.
        QWidget* expected = to == -1 ? static_cast<QWidget*>(dialog->OK)
                                     : dialog->box[static_cast<size_t>(to < 0 ? from : to)];
        EXPECT_EQ(QApplication::focusWidget(), expected) << from << " " << key;
    }
}

// The registrar's dialog and its two back-dating dialogs work on the boxes alone, and the
// adjustment changes by the registrar dialog's OK. The test stores once by OK and later cancels,
// to show both sides of that.
TEST_F(PayrunScreens, RegistrarAndBackDatedPay) {
    using payrun::ui::TemporaryAdjustments_BackDatedFrm;
    using payrun::ui::TemporaryAdjustments_Registrarfrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    for (int column : {4, 5, 6, 7}) {
        grid->OpenCell(4, column);
        auto* dialog = Shown<TemporaryAdjustments_Registrarfrm>();
        ASSERT_NE(dialog, nullptr) << column;
        dialog->Cancel->click();
        Settle();
    }
    grid->OpenCell(4, 4);
    auto* dialog = Shown<TemporaryAdjustments_Registrarfrm>();
    EXPECT_EQ(dialog->windowTitle(), "Details for registrar Dan Registrar");
    EXPECT_EQ(dialog->box[1]->text().trimmed(), "150.00");
    EXPECT_EQ(dialog->box[2]->text().trimmed(), "100.00");
    // Figures must end at the right edge of their boxes when the dialog opens, before any box has
    // been entered or left.
    for (int i : {0, 1, 2})
        EXPECT_TRUE(rendered::EndsAtRightEdge(dialog->box[static_cast<size_t>(i)])) << i;
    EXPECT_FALSE(dialog->Reinstate->isEnabled());
    EXPECT_FALSE(dialog->ExpensesFrame->isEnabled());
    Type(dialog->box[1], "175");
    dialog->box[1]->Leave();
    EXPECT_TRUE(dialog->Reinstate->isEnabled());
    SaveScreenshot(dialog, "TemporaryAdjustments_Registrarfrm");
    dialog->OK->click();
    Settle();
    EXPECT_TRUE(grid->isEnabled());
    // Stored as the difference from the standing superannuation: 175 - 150 = 25.
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[4].FixedPensionAdjustment, 25);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[4].EmployeePensionablePay, 0);

    // April was paid at the old salary and superannuation.
    store::MonthlyRecord april = store::BlankMonthly();
    // A blank month has to be marked in use before it can stand for a month that was paid.
    store::SetInUse(april.InUse, true);
    // 100 below the standing 2500; with the 144 against 150 of the next line it gives the monthly
    // arrears of 100.00 and 6.00 expected further down.
    april.PostSalary[0] = 2400;
    april.FixedPensionContribution = 144;
    april.CarAllowance = 100;
    // Stored for employee 4 and month 1, April, the one month before May in the tax year and so
    // the one that back-dating can reach.
    p.Session.Data.WriteMonthlyRecord(4, 1, april);

    // The back-dating dialogs open 400 twips right of and below the registrar dialog's corner, however
    // the screens are shown.
    showScreen = [](QWidget* screen) {
        // The hook centres the screens shown through it, so the corner expected below proves that
        // the back-dating dialogs' own placing wins over it.
        screen->show();
        common::ui::CentreOverWindow(*screen, nullptr);
    };
    grid->OpenCell(4, 4);
    dialog = Shown<TemporaryAdjustments_Registrarfrm>();
    // The first visit's OK is still in force: 150 + 25 = 175.
    EXPECT_EQ(dialog->box[1]->text().trimmed(), "175.00");
    dialog->Reinstate->click();
    EXPECT_EQ(dialog->box[1]->text().trimmed(), "150.00");
    dialog->Backdated->click();
    auto* back = Shown<TemporaryAdjustments_BackDatedFrm>();
    ASSERT_NE(back, nullptr);
    // Twips are converted separately across and down, as the two resolutions can differ. The
    // corner is worked out once and serves for the car allowance dialog too, so the registrar
    // dialog must not move in between.
    const QPoint corner = dialog->frameGeometry().topLeft() + QPoint(common::ui::TwipsToPixelsX(400, dialog),
                                                                     common::ui::TwipsToPixelsY(400, dialog));
    EXPECT_EQ(back->frameGeometry().topLeft(), corner);
    EXPECT_FALSE(dialog->isEnabled());
    Type(back->box, "2"); // May reaches back only to April
    // The refusal gives a message and empties the box but leaves the dialog open, unlike the car
    // allowance dialog below, which closes.
    EXPECT_EQ(back->box->Leave(), common::ui::EntryBox::Leaving::Refused);
    EXPECT_EQ(prompter.History().back().Title, "Too many months");
    EXPECT_EQ(back->box->text(), "");
    Type(back->box, "0.6");
    back->box->Leave();
    // Part of a month counts as a whole one here: 0.6 becomes 1.
    EXPECT_EQ(back->box->text().trimmed(), "1");
    // One month at the new salary less what was paid: 2500 - 2400 = 100, and for the
    // superannuation below 150 - 144 = 6.
    EXPECT_EQ(back->backbox[0]->text().trimmed(), "100.00");
    EXPECT_EQ(back->backbox[1]->text().trimmed(), "6.00");
    for (QLineEdit* box : {static_cast<QLineEdit*>(back->box), static_cast<QLineEdit*>(back->backbox[0]),
                           static_cast<QLineEdit*>(back->backbox[1])})
        EXPECT_TRUE(rendered::EndsAtRightEdge(box)) << box->objectName().toStdString();
    SaveScreenshot(back, "TemporaryAdjustments_BackDatedFrm");
    back->OK->click();
    Settle();
    EXPECT_TRUE(dialog->isEnabled());
    // The arrears are added to what the boxes held: 2500 + 100 = 2600, and 150 + 6 = 156 for the
    // superannuation.
    EXPECT_EQ(dialog->box[0]->text().trimmed(), "2600.00");
    EXPECT_EQ(dialog->box[1]->text().trimmed(), "156.00");
    EXPECT_TRUE(rendered::EndsAtRightEdge(dialog->box[0]));
    EXPECT_TRUE(dialog->Reinstate->isEnabled());

    // Too many months for the car allowance closes its dialog.
    dialog->BackDatedCar->click();
    back = Shown<TemporaryAdjustments_BackDatedFrm>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->objectName(), "TemporaryAdjustments_BackDatedCarFrm");
    EXPECT_EQ(back->frameGeometry().topLeft(), corner);
    SaveScreenshot(back, "TemporaryAdjustments_BackDatedCarFrm");
    Type(back->box, "3");
    back->box->Leave();
    // The closing is finished by the event loop, so it has to run before the dialog can be
    // expected gone.
    Settle();
    EXPECT_EQ(Shown<TemporaryAdjustments_BackDatedFrm>(), nullptr);
    EXPECT_TRUE(dialog->isEnabled());

    // Cancel keeps none of it.
    dialog->Cancel->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[4].PostSalary[0], 2500);
    // Still the 25 of the first OK. This dialog's Reinstate changes just the boxes, while the
    // assistants' Reinstate stores the salary at once.
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[4].FixedPensionAdjustment, 25);
}

// The grid's OK writes the same records as the headless payrun of the same month and adjustments.
TEST_F(PayrunScreens, GridCommitMatchesTheHeadlessPayrun) {
    // A second practice with its own folder and session, so that both payruns start from equal
    // files and the results can be compared byte for byte.
    payrun_test::SmallPractice headless;
    headless.FillMonthlyFileForTheYear(); // as the fixture's own practice
    // Whatever is changed in one practice must be changed in the other, or the employee files
    // would differ before the payrun begins. The date is 1 September 2007, still ahead of the
    // April being paid.
    for (auto* practice : {&p, &headless}) {
        auto clerk = practice->Session.Data.ReadEmployeeRecordRaw(2);
        clerk.IncrementDate.Set("01/09/2007");
        practice->Session.Data.WriteEmployeeRecord(2, clerk);
    }
    // What the operator's typing amounts to, for the headless payrun.
    auto typeAdjustments = [](store::Session& s, const payrun::PayrunState& state) {
        // The dialog shows the standing rate 13.845 as 13.84, and OK keeps what it shows.
        const double shownRate =
            13.84 - static_cast<double>(s.Data.ReadEmployeeRecordRaw(1).Posts[0].OvertimeRate);
        auto& nurse = s.PayrunAdjustments[1];
        nurse.PostApprovedOvertimeHours[0] = 3;
        // The adjustment is 13.84 less the stored rate, about -0.005, worked out in double and
        // then narrowed to float. The approved and the unapproved rate both take it, and the
        // comparison of bytes at the end depends on the same value.
        nurse.PostApprovedOvertimeRateAdjustment[0] = nurse.PostUnapprovedOvertimeRateAdjustment[0] =
            static_cast<float>(shownRate);
        const auto nurseRecord = s.Data.ReadEmployeeRecord(1);
        platform::ScriptedPrompter quiet;
        // The pension is recalculated after the overtime has been filled in, because it works from
        // the adjustment as it then stands.
        payrun::RecalculatePension({nurseRecord, state.Snapshot[1], s.Practice.MonthlySalaryFormula}, nurse,
                                   quiet);
        auto& clerk = s.PayrunAdjustments[2];
        // Index 1 is the second post, the one typed into Amountbox[1] on the screen.
        clerk.PostCashAdjustment[1] = 45.5f;
        const auto clerkRecord = s.Data.ReadEmployeeRecord(2);
        // Cash goes through the pension question, so its answer is given here: false is the
        // counterpart of choosing Option1[1] on the screen.
        payrun::AnswerCashPensionQuestion({clerkRecord, state.Snapshot[2], s.Practice.MonthlySalaryFormula},
                                          false, clerk, quiet);
        auto& relief = s.PayrunAdjustments[3];
        relief.PostReliefPayment[0] = 200;
        const auto reliefRecord = s.Data.ReadEmployeeRecord(3);
        payrun::RecalculatePension({reliefRecord, state.Snapshot[3], s.Practice.MonthlySalaryFormula}, relief,
                                   quiet);
    };

    p.Session.LastPayrunPeriod = 0;
    // Queued before the click, since the notice is answered while the month is being opened.
    prompter.QueueAnswer(Answer::Ok); // the April notice
    OpenSelectMonth(0)->OK->click();
    auto* grid = Shown<TemporaryAdjustments_Mainfrm>();
    ASSERT_NE(grid, nullptr);
    // Overtime, cash and relief as the operator types them.
    grid->OpenCell(1, 5);
    auto* overtime = Shown<payrun::ui::TemporaryAdjustments_OvertimeFrm>();
    ASSERT_NE(overtime, nullptr);
    Type(overtime->OT[0], "3");
    // The rate box is not touched, yet OK stores the rounded rate it shows; this is where the
    // small rate adjustment of the lambda above comes from.
    overtime->OK->click();
    Settle();
    grid->OpenCell(2, 6);
    auto* cash = Shown<payrun::ui::TemporaryAdjustments_PostAmountFrm>();
    ASSERT_NE(cash, nullptr);
    Type(cash->Amountbox[1], "45.50");
    cash->OK->click();
    // The second option keeps the cash out of the pension, matching the false passed in the
    // headless payrun.
    Shown<payrun::ui::TemporaryAdjustments_Pension_AmountAdjustfrm>()->Option1[1]->click();
    Shown<payrun::ui::TemporaryAdjustments_Pension_AmountAdjustfrm>()->OK->click();
    Settle();
    grid->OpenCell(3, 7);
    auto* relief = Shown<payrun::ui::TemporaryAdjustments_PostAmountFrm>();
    ASSERT_NE(relief, nullptr);
    // AmountBox is the single box of this dialog, a different member from the Amountbox array used
    // for the clerk above; the names differ by one capital.
    Type(relief->AmountBox, "200");
    relief->OK->click();
    Settle();
    // The pay date must be the one given to CommitPayrun below, or the written records could not
    // match.
    grid->DateBox->setText("30/04/2007");
    grid->OK->click();
    Settle();
    EXPECT_EQ(backToMenu, 1);
    EXPECT_EQ(Shown<TemporaryAdjustments_Mainfrm>(), nullptr);

    platform::ScriptedPrompter quiet;
    payrun::PayrunState other;
    // Setup has to come before the adjustments: it fills the state whose Snapshot the lambda reads
    // for each employee.
    ASSERT_TRUE(
        payrun::RunPayrunSetup(headless.Session, other, payrun::PayrunChoice{0, false, 0}, quiet).Opened);
    typeAdjustments(headless.Session, other);
    ASSERT_TRUE(payrun::CommitPayrun(headless.Session, other, "30/04/2007", quiet).Committed);

    // Compares the month, the totals, the adjustments and the employees as raw bytes; -1 means
    // that no difference was found.
    for (const char* file : {"Monthly.p07", "Totals.p07", "Tempadj.p07", "Employee.p07"})
        EXPECT_EQ(FirstDifference(FileBytes(p.Folder.Path / file), FileBytes(headless.Folder.Path / file)),
                  -1)
            << file;
    // The period on file is 1 after April has been committed.
    EXPECT_EQ(p.Session.Data.ReadCurrentTaxPeriod(), 1);
}

// Covers the message to all employees and the message to one, which share a dialog class and are
// told apart by object name. Messages are kept by month and then by employee number.
TEST_F(PayrunScreens, PayslipMessages) {
    using payrun::ui::TemporaryAdjustments_BroadcastFrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    // Planted in month 1 to show that a broadcast made in May, month 2, leaves the month before
    // alone.
    state.PayrunPayslipMessages[1][1] = "April's note";
    grid->BroadcastBtn->click();
    auto* broadcast = Shown<TemporaryAdjustments_BroadcastFrm>();
    ASSERT_NE(broadcast, nullptr);
    SaveScreenshot(broadcast, "TemporaryAdjustments_BroadcastFrm");
    EXPECT_EQ(broadcast->objectName(), "TemporaryAdjustments_BroadcastFrm");
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(broadcast->TextBox->text(), "");

    // A comma refuses the text and leaves it in the box.
    Type(broadcast->TextBox, "Happy Easter, all");
    broadcast->OK->click();
    EXPECT_EQ(prompter.History().back().Title, "Illegal character");
    EXPECT_TRUE(broadcast->isVisible());
    EXPECT_EQ(broadcast->TextBox->text(), "Happy Easter, all");

    // Too wide for two payslip lines: the text loses characters until it fits.
    const size_t told = prompter.History().size();
    // W is a wide letter, so 200 of them overrun the two lines for certain. The prompter's count
    // was taken just before, so the message must come from this typing and not from the comma.
    Type(broadcast->TextBox, QString(200, 'W'));
    EXPECT_GT(prompter.History().size(), told);
    EXPECT_EQ(prompter.History().back().Title, "Full");
    EXPECT_EQ(prompter.History().back().Text, "This is the maximum number of characters");
    const QString fitted = broadcast->TextBox->text();
    EXPECT_LT(fitted.size(), 200);
    // The two measurements together pin the cut down: what is left fits, and one more W would not,
    // so no more was removed than needed.
    EXPECT_LE(platform::QtPrintCanvas::MeasureTextWidth(payrun::PayslipMessageFont(), fitted.toStdString()),
              payrun::MaxPayslipMessageWidth);
    EXPECT_GT(
        platform::QtPrintCanvas::MeasureTextWidth(payrun::PayslipMessageFont(), (fitted + "W").toStdString()),
        payrun::MaxPayslipMessageWidth);
    // The message took the focus and gives it back: the next key adds to what fitted (and is cut again),
    // it does not replace the whole text.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(broadcast->TextBox, &away);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(broadcast->TextBox, &back);
    // With the text still unselected the W goes on the end and is cut off again, giving the same
    // text; had the return of focus selected everything, a single W would be left.
    QTest::keyClick(broadcast->TextBox, Qt::Key_W);
    EXPECT_EQ(broadcast->TextBox->text(), fitted);

    Type(broadcast->TextBox, "Happy Easter");
    broadcast->OK->click();
    Settle();
    EXPECT_TRUE(grid->isEnabled());
    // Employee numbers start at 1, and the five of the fixture must all have the message.
    for (int e = 1; e <= 5; ++e)
        EXPECT_EQ(state.PayrunPayslipMessages[2][static_cast<size_t>(e)], "Happy Easter") << e;
    EXPECT_EQ(state.PayrunPayslipMessages[1][1], "April's note");
    // The tick is the picture the skip buttons carry; the caption stays as it is.
    EXPECT_EQ(grid->BroadcastBtn->text(), "Add a Text Broadcast to ALL Payslips ");
    // Icons have no comparison of their own in Qt, so both are drawn at one size and compared as
    // images.
    EXPECT_EQ(grid->BroadcastBtn->icon().pixmap(16).toImage(),
              grid->SkipButtons[0]->icon().pixmap(16).toImage());

    // One employee's own message; the next employee can take the same text.
    grid->MessageButtons[1]->click();
    auto* single = Shown<TemporaryAdjustments_BroadcastFrm>();
    ASSERT_NE(single, nullptr);
    SaveScreenshot(single, "TemporaryAdjustments_BroadcastSingleFrm");
    EXPECT_EQ(single->objectName(), "TemporaryAdjustments_BroadcastSingleFrm");
    EXPECT_EQ(single->TextBox->text(), "Happy Easter");
    // A broadcast does not count as a text to repeat; the button comes to life once a single
    // message has been stored, as the second visit below shows.
    EXPECT_FALSE(single->SameText->isEnabled());
    Type(single->TextBox, "See me about your rota");
    single->OK->click();
    Settle();
    // MessageButtons counts rows from zero and PayrunEmployeeNumbers from one, so button 1 belongs
    // to entry 2. The message is filed under the employee's number, not the row.
    const int second = state.PayrunEmployeeNumbers[2];
    EXPECT_EQ(state.PayrunPayslipMessages[2][static_cast<size_t>(second)], "See me about your rota");
    // The others' marks turn to the red picture; no text stands in for it.
    EXPECT_EQ(grid->MessageButtons[0]->text(), "");
    const QImage red = grid->MessageButtons[0]->icon().pixmap(16).toImage();
    // One pixel in the middle is enough to tell the red picture from the others and does not
    // depend on its edges.
    EXPECT_EQ(red.pixelColor(red.width() / 2, red.height() / 2), QColor(255, 0, 0));
    // The tick stands for one message shared by all; once a single employee has another, it has to
    // go.
    EXPECT_TRUE(grid->BroadcastBtn->icon().isNull());

    grid->MessageButtons[0]->click();
    single = Shown<TemporaryAdjustments_BroadcastFrm>();
    ASSERT_NE(single, nullptr);
    ASSERT_TRUE(single->SameText->isEnabled());
    // Copies the last single message into the box and stores nothing yet, which the Cancel that
    // follows relies on.
    single->SameText->click();
    EXPECT_EQ(single->TextBox->text(), "See me about your rota");
    // Cancel stores nothing.
    single->Cancel->click();
    Settle();
    EXPECT_EQ(state.PayrunPayslipMessages[2][static_cast<size_t>(state.PayrunEmployeeNumbers[1])],
              "Happy Easter");

    // Different messages: the broadcast box opens empty.
    grid->BroadcastBtn->click();
    broadcast = Shown<TemporaryAdjustments_BroadcastFrm>();
    ASSERT_NE(broadcast, nullptr);
    // With messages that differ there is no common text to offer, and showing one of them would
    // invite the operator to overwrite the rest.
    EXPECT_EQ(broadcast->TextBox->text(), "");
    broadcast->Cancel->click();
    Settle();
}

// Works the calculator both ways, from gross to net and by search from net to gross, and ends with
// an employee for whom the search cannot succeed.
TEST_F(PayrunScreens, GrossToNetCalculator) {
    state.CurrentTaxPeriod = 2;
    p.Session.CurrentEmployeeNumber = 1;
    // The screen works on the session's current employee, so the record and the tax code, filled
    // in through the pointer, have to be set before it is made.
    p.Session.CurrentEmployee = p.Session.Data.ReadEmployeeRecord(1, &p.Session.TaxCode);
    auto* screen = new payrun::ui::TemporaryAdjustments_GrossNetfrm(Context());
    screen->show();
    Type(screen->box[0], "1500");
    screen->CalculateNet->click();
    SaveScreenshot(screen, "TemporaryAdjustments_GrossNetfrm");
    // The expected net comes from payrun::GrossToNet for the same employee and period 2, so no tax
    // figure has to be written into the test.
    const payrun::GrossToNetEmployee nurse{p.Session.CurrentEmployee, p.Session.TaxCode, {}, 2, p.Session.Tax,
                                           p.Session.Practice};
    const auto at1500 = payrun::GrossToNet(nurse, 1500);
    ASSERT_TRUE(at1500);
    EXPECT_EQ(screen->box[1]->text().trimmed(),
              QString::fromStdString(common::FormatAmountText(at1500->Net)));
    // The one fixed figure: 6% of 1500, the rate of this employee's pension contribution.
    EXPECT_EQ(screen->box[4]->text().trimmed(), "90.00");
    for (auto* box : screen->box)
        EXPECT_TRUE(rendered::EndsAtRightEdge(box)) << box->objectName().toStdString();

    Type(screen->box[1], "1200");
    // A click sent from code does not move the focus in Qt, so it is set by hand to have something
    // for the search to preserve.
    screen->CalculateGross->setFocus();
    screen->CalculateGross->click();
    // The search keeps the focus where it was, for the keys to go on.
    EXPECT_EQ(screen->focusWidget(), screen->CalculateGross);
    const double gross = screen->box[0]->text().trimmed().toDouble();
    // The gross is read back as shown, in whole pennies, and its net must come within half a penny
    // of the 1200 asked.
    EXPECT_NEAR(payrun::GrossToNet(nurse, gross)->Net, 1200, 0.005);
    // The search leaves the net as asked and does not write its own result over it.
    EXPECT_EQ(screen->box[1]->text().trimmed().toDouble(), 1200);
    EXPECT_TRUE(prompter.History().empty());

    // A partner has no figure to reach: the search ends and says so, the boxes stay.
    p.Session.CurrentEmployee = p.Session.Data.ReadEmployeeRecord(5, &p.Session.TaxCode);
    screen->CalculateGross->click();
    // Asserted before back() is called, which needs at least one entry; the successful search
    // above left the history empty.
    ASSERT_FALSE(prompter.History().empty());
    EXPECT_EQ(prompter.History().back().Title, "Net to Gross");
    // The failed search must not leave a trial figure behind: the gross found for the nurse is
    // still shown.
    EXPECT_EQ(screen->box[0]->text().trimmed().toDouble(), gross);

    screen->Cancel->click();
    Settle();
}

// Both calculations are reached by their letters from the boxes.
TEST_F(PayrunScreens, GrossToNetCalculatesByAccessLetters) {
    state.CurrentTaxPeriod = 2;
    p.Session.CurrentEmployeeNumber = 1;
    p.Session.CurrentEmployee = p.Session.Data.ReadEmployeeRecord(1, &p.Session.TaxCode);
    auto* screen = new payrun::ui::TemporaryAdjustments_GrossNetfrm(Context());
    screen->show();
    QApplication::setActiveWindow(screen);
    // Access letters work in the active window alone, so the test stops here if the window does
    // not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    const payrun::GrossToNetEmployee nurse{p.Session.CurrentEmployee, p.Session.TaxCode, {}, 2, p.Session.Tax,
                                           p.Session.Practice};
    Type(screen->box[0], "1500");
    screen->box[0]->setFocus();
    // Sent to the box while it still holds the raw 1500, so the letter also has to make the box
    // finish its entry before the calculation reads it.
    QTest::keyClick(screen->box[0], Qt::Key_N, Qt::AltModifier);
    const auto at1500 = payrun::GrossToNet(nurse, 1500);
    ASSERT_TRUE(at1500);
    const QString net = QString::fromStdString(common::FormatAmountText(at1500->Net));
    // The calculation runs once the box's own leaving is done.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->box[1]->text().trimmed() == net; }, 2000))
        << screen->box[1]->text().toStdString() << " for " << net.toStdString();
    // The gross typed is left as a figure, as a click leaves it, the button taking the keys, and every
    // figure ends at its box's edge.
    EXPECT_EQ(screen->box[0]->text().trimmed(), "1500.00");
    // The letter moves the focus to its button as a mouse click would, unlike click() called from
    // code.
    EXPECT_EQ(QApplication::focusWidget(), screen->CalculateNet);
    for (auto* box : screen->box)
        EXPECT_TRUE(rendered::EndsAtRightEdge(box)) << box->objectName().toStdString();
    Type(screen->box[1], "1200");
    screen->box[1]->setFocus();
    QTest::keyClick(screen->box[1], Qt::Key_G, Qt::AltModifier);
    // The gross found pays exactly the net asked.
    const auto paysTheNet = [&] {
        // Polled while the search may still be under way, so the box can hold an old or empty
        // text, which reads as 0; a missing result counts as not yet there.
        const auto found = payrun::GrossToNet(nurse, screen->box[0]->text().trimmed().toDouble());
        return found && std::abs(found->Net - 1200) < 0.005;
    };
    EXPECT_TRUE(QTest::qWaitFor(paysTheNet, 2000)) << screen->box[0]->text().toStdString();
    // The net asked stays in its box, now reached by the letter, and the checks below expect the
    // focus on the button and no message.
    EXPECT_EQ(screen->box[1]->text().trimmed().toDouble(), 1200);
    EXPECT_EQ(QApplication::focusWidget(), screen->CalculateGross);
    EXPECT_TRUE(prompter.History().empty());
    screen->close();
}

} // namespace
