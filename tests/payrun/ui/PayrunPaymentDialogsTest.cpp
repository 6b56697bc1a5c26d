// The grid's payment dialogs: overtime, cash, relief, net bonus, extras, drawings and special salary.
#include "PayrunScreensFixture.h"

#include <QPointer>

namespace {

TEST_F(PayrunScreens, OvertimeOfOnePost) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(1, 5);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_OvertimeFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_OvertimeCategory1Frm");
    EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_OvertimeCategory1Frm");
    EXPECT_EQ(dialog->windowTitle(), "Details of Overtime Payments to Ann Nurse");
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(dialog->OT[2]->text().trimmed(), "13.84"); // the standing overtime rate, 13.845
    // The boxes' key table: from box, key, to box (-1: OK, -2: stays).
    QApplication::setActiveWindow(dialog);
    const std::array<std::array<int, 3>, 10> oneTable{{{0, Qt::Key_Down, 1},
                                                       {0, Qt::Key_Return, 1},
                                                       {1, Qt::Key_Return, -1},
                                                       {1, Qt::Key_Down, -1},
                                                       {3, Qt::Key_Up, 2},
                                                       {2, Qt::Key_Up, -2},
                                                       {0, Qt::Key_Up, -2},
                                                       {0, Qt::Key_Right, 2},
                                                       {3, Qt::Key_Left, 1},
                                                       {2, Qt::Key_Right, -2}}};
    for (const auto& [from, key, to] : oneTable) {
        dialog->OT[static_cast<size_t>(from)]->setFocus();
        QTest::keyClick(dialog->OT[static_cast<size_t>(from)], static_cast<Qt::Key>(key));
        QWidget* expected = to == -1 ? static_cast<QWidget*>(dialog->OK)
                                     : dialog->OT[static_cast<size_t>(to < 0 ? from : to)];
        EXPECT_EQ(QApplication::focusWidget(), expected) << from << " " << key;
    }

    // Hours without a rate are refused and nothing is stored.
    Type(dialog->OT[0], "2");
    Type(dialog->OT[2], "0");
    dialog->OK->click();
    EXPECT_EQ(prompter.History().back().Title, "Overtime rate is zero.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostApprovedOvertimeHours[0], 0);

    Type(dialog->OT[2], "20");
    dialog->OK->click();
    Settle();
    EXPECT_TRUE(grid->isEnabled());
    const auto& a = p.Session.PayrunAdjustments[1];
    EXPECT_FLOAT_EQ(a.PostApprovedOvertimeHours[0], 2);
    EXPECT_NEAR(a.PostApprovedOvertimeRateAdjustment[0], 20 - 13.845, 0.001);
    EXPECT_EQ(grid->AdjustmentGrid->item(0, 4)->text(), "2.00");
    EXPECT_EQ(grid->AdjustmentGrid->item(0, 12)->text(), "1565.00"); // 1500 + 2 × 20 + 25

    // Cancel stores nothing.
    grid->OpenCell(1, 5);
    dialog = Shown<payrun::ui::TemporaryAdjustments_OvertimeFrm>();
    Type(dialog->OT[0], "9");
    dialog->Cancel->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostApprovedOvertimeHours[0], 2);
}

TEST_F(PayrunScreens, OvertimeOfSeveralPostsAsksAPartTimeMemberAboutPension) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    const float pensionableBefore = p.Session.PayrunAdjustments[2].EmployeePensionablePay;
    grid->OpenCell(2, 5);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_OvertimeFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_OvertimeCategory2Frm");
    EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_OvertimeCategory2Frm");
    EXPECT_TRUE(dialog->OT[4]->isEnabled());
    EXPECT_FALSE(dialog->OT[8]->isEnabled());
    EXPECT_EQ(dialog->OTFrame[2]->title(), "Payment slot is not used");
    // The "£" labels of posts 1 and 2 stay live; those of the unused posts 3 to 5 go grey with their boxes.
    for (size_t i = 0; i < dialog->Pound.size(); ++i)
        EXPECT_EQ(dialog->Pound[i]->isEnabled(), i < 4) << i;
    // Posts 1 and 2 in use: the keys go from post to post, OK after the last (-1: OK, -2: stays).
    QApplication::setActiveWindow(dialog);
    const std::array<std::array<int, 3>, 8> severalTable{{{1, Qt::Key_Down, 4},
                                                          {3, Qt::Key_Down, 6},
                                                          {5, Qt::Key_Down, -1},
                                                          {4, Qt::Key_Up, 1},
                                                          {0, Qt::Key_Up, -2},
                                                          {3, Qt::Key_Return, 4},
                                                          {7, Qt::Key_Return, -1},
                                                          {5, Qt::Key_Right, 7}}};
    for (const auto& [from, key, to] : severalTable) {
        dialog->OT[static_cast<size_t>(from)]->setFocus();
        QTest::keyClick(dialog->OT[static_cast<size_t>(from)], static_cast<Qt::Key>(key));
        QWidget* expected = to == -1 ? static_cast<QWidget*>(dialog->OK)
                                     : dialog->OT[static_cast<size_t>(to < 0 ? from : to)];
        EXPECT_EQ(QApplication::focusWidget(), expected) << from << " " << key;
    }
    Type(dialog->OT[5], "3"); // non-approved hours of post 2

    // The overtime is stored by OK: cancelling the question keeps it (but no answer), and the overtime
    // dialog stays open.
    dialog->OK->click();
    auto* question = Shown<payrun::ui::TemporaryAdjustments_Pension_OTAdjustfrm>();
    ASSERT_NE(question, nullptr);
    SaveScreenshot(question, "TemporaryAdjustments_Pension_OTAdjustfrm");
    EXPECT_TRUE(question->PensionOTCheck[2]->isChecked());
    EXPECT_FALSE(dialog->isEnabled()); // the dialog waits behind its question
    question->Cancel->click();
    Settle();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[2].PostUnapprovedOvertimeHours[1], 3);
    EXPECT_EQ(p.Session.PayrunAdjustments[2].UnapprovedOvertimePensionable, -1);
    EXPECT_EQ(QApplication::focusWidget(), dialog->OK); // the keys go on from the dialog's OK
    // Closed by the window manager (Alt+F4) the question goes as by Cancel.
    dialog->OK->click();
    Shown<payrun::ui::TemporaryAdjustments_Pension_OTAdjustfrm>()->close();
    Settle();
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), dialog->OK);
    EXPECT_EQ(p.Session.PayrunAdjustments[2].UnapprovedOvertimePensionable, -1);

    dialog->OK->click();
    question = Shown<payrun::ui::TemporaryAdjustments_Pension_OTAdjustfrm>();
    question->PensionOTCheck[1]->click();
    EXPECT_FALSE(question->PensionOTCheck[2]->isChecked());
    question->OK->click();
    Settle();
    EXPECT_EQ(Shown<payrun::ui::TemporaryAdjustments_OvertimeFrm>(), nullptr);
    EXPECT_TRUE(grid->isEnabled());
    const auto& a = p.Session.PayrunAdjustments[2];
    EXPECT_FLOAT_EQ(a.PostUnapprovedOvertimeHours[1], 3);
    EXPECT_EQ(a.UnapprovedOvertimePensionable, 1);
    EXPECT_EQ(a.ApprovedOvertimePensionable, 0);
    EXPECT_GT(a.EmployeePensionablePay, pensionableBefore);
    EXPECT_EQ(grid->AdjustmentGrid->item(1, 4)->text(), "3.00");

    // The hours cleared ask nothing, but the pensionable overtime leaves the month's pensionable pay.
    grid->OpenCell(2, 5);
    dialog = Shown<payrun::ui::TemporaryAdjustments_OvertimeFrm>();
    ASSERT_NE(dialog, nullptr);
    Type(dialog->OT[5], "0");
    dialog->OK->click();
    Settle();
    EXPECT_EQ(Shown<payrun::ui::TemporaryAdjustments_Pension_OTAdjustfrm>(), nullptr);
    EXPECT_FLOAT_EQ(a.PostUnapprovedOvertimeHours[1], 0);
    EXPECT_NEAR(a.EmployeePensionablePay, pensionableBefore, 0.005);
}

TEST_F(PayrunScreens, CashOfOnePostAsksAMemberAboutPension) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(1, 6);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_PostAmountFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_CashFrm");
    EXPECT_EQ(dialog->windowTitle(), "Cash adjustment for Ann Nurse");
    // Its one box: Down and Up do nothing, Enter goes on to OK.
    QApplication::setActiveWindow(dialog);
    dialog->AmountBox->setFocus();
    for (const auto key : {Qt::Key_Down, Qt::Key_Up}) {
        QTest::keyClick(dialog->AmountBox, key);
        EXPECT_EQ(QApplication::focusWidget(), dialog->AmountBox) << key;
    }
    QTest::keyClick(dialog->AmountBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog->OK);
    Type(dialog->AmountBox, "30");
    dialog->OK->click();
    auto* question = Shown<payrun::ui::TemporaryAdjustments_Pension_AmountAdjustfrm>();
    ASSERT_NE(question, nullptr);
    SaveScreenshot(question, "TemporaryAdjustments_Pension_CashAdjustfrm");
    EXPECT_TRUE(question->Option1[0]->isChecked());
    // The amount is stored by OK: the question's Cancel keeps it, without an answer, and goes back to
    // the cash dialog.
    const float pensionableBefore = p.Session.PayrunAdjustments[1].EmployeePensionablePay;
    question->Cancel->click();
    Settle();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostCashAdjustment[0], 30);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].EmployeePensionablePay, pensionableBefore);
    EXPECT_EQ(QApplication::focusWidget(), dialog->OK);

    dialog->OK->click();
    Shown<payrun::ui::TemporaryAdjustments_Pension_AmountAdjustfrm>()->OK->click();
    Settle();
    EXPECT_EQ(Shown<payrun::ui::TemporaryAdjustments_PostAmountFrm>(), nullptr);
    EXPECT_TRUE(grid->isEnabled());
    const auto& a = p.Session.PayrunAdjustments[1];
    EXPECT_FLOAT_EQ(a.PostCashAdjustment[0], 30);
    EXPECT_EQ(a.CashAdjustmentPensionable, 1);
    EXPECT_NEAR(a.EmployeePensionablePay, pensionableBefore + 30, 0.005);
    EXPECT_EQ(grid->AdjustmentGrid->item(0, 5)->text(), "30.00");
}

TEST_F(PayrunScreens, CashOfSeveralPosts) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(2, 6);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_PostAmountFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_CashMultiplefrm");
    EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_CashMultiplefrm");
    EXPECT_EQ(dialog->AmountLabel[0]->text(), "Cash adjustment (Post 1)");
    EXPECT_EQ(dialog->AmountLabel[2]->text(), "Payment slot is not used");
    EXPECT_FALSE(dialog->Amountbox[2]->isEnabled());
    Type(dialog->Amountbox[0], "10");
    Type(dialog->Amountbox[1], "-2.5");
    dialog->Amountbox[1]->Leave();
    EXPECT_EQ(dialog->Amountbox[5]->text().trimmed(), "7.50");
    // A penny does not ask the pension question here; the pensionable pay still follows the cash.
    Type(dialog->Amountbox[0], "0.01");
    Type(dialog->Amountbox[1], "0");
    dialog->OK->click();
    Settle();
    EXPECT_EQ(Shown<payrun::ui::TemporaryAdjustments_Pension_AmountAdjustfrm>(), nullptr);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[2].PostCashAdjustment[0], 0.01f);
    EXPECT_TRUE(grid->isEnabled());
}

TEST_F(PayrunScreens, ReliefPayments) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    // Relief staff outside the pension scheme: stored at once.
    grid->OpenCell(3, 7);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_PostAmountFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_ReliefCategory1Frm");
    EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_ReliefCategory1Frm");
    EXPECT_EQ(dialog->windowTitle(), "Relief payment to Cat Relief");
    Type(dialog->AmountBox, "200");
    EXPECT_TRUE(rendered::EndsAtRightEdge(dialog->AmountBox));
    dialog->OK->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[3].PostReliefPayment[0], 200);
    EXPECT_EQ(grid->AdjustmentGrid->item(2, 6)->text(), "200.00");

    // A part-time NHS member on several posts is asked; the answer is kept with the payment.
    grid->OpenCell(2, 7);
    dialog = Shown<payrun::ui::TemporaryAdjustments_PostAmountFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_ReliefCategory2Frm");
    EXPECT_EQ(dialog->AmountLabel[1]->text(), "Relief payment (Post 2)");
    // Each post's labels end 200 twips short of its "£"; its amount ends at its box's right edge.
    const int pound = dialog->findChild<QLabel*>("Pound1")->geometry().left();
    for (QLabel* label : {dialog->AmountLabel[1], dialog->SourceLabel[1]}) {
        const int end = label->geometry().right() - rendered::TextGapAtRight(label, 0);
        EXPECT_NEAR(pound - 1 - end, common::ui::TwipsToPixelsX(200, dialog), 3)
            << label->text().toStdString();
    }
    EXPECT_TRUE(rendered::EndsAtRightEdge(dialog->Amountbox[1]));
    EXPECT_TRUE(rendered::EndsAtRightEdge(dialog->Amountbox[5]));
    Type(dialog->Amountbox[1], "-20");
    dialog->OK->click();
    auto* question = Shown<payrun::ui::TemporaryAdjustments_Pension_AmountAdjustfrm>();
    ASSERT_NE(question, nullptr);
    SaveScreenshot(question, "TemporaryAdjustments_Pension_ReliefAdjustfrm");
    EXPECT_EQ(question->objectName(), "TemporaryAdjustments_Pension_ReliefAdjustfrm");
    question->Option1[1]->click();
    question->OK->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[2].PostReliefPayment[1], -20);
    EXPECT_EQ(p.Session.PayrunAdjustments[2].ReliefPaymentPensionable, 0);
    EXPECT_TRUE(grid->isEnabled());
}

TEST_F(PayrunScreens, NetBonusWizard) {
    using payrun::ui::Wizard_XmasBonusfrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(1, 11);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_ExtraItemsFrm>();
    ASSERT_NE(dialog, nullptr);
    // Three rows in use: refused.
    Type(dialog->box[2], "1");
    Type(dialog->box[4], "2");
    dialog->XmasBonus->click();
    EXPECT_EQ(prompter.History().back().Title, "There must be one zero entry.");
    EXPECT_EQ(Shown<Wizard_XmasBonusfrm>(), nullptr);
    Type(dialog->box[2], "0");
    Type(dialog->box[4], "0");
    Type(dialog->box[3], "Kept");
    dialog->XmasBonus->click();
    Settle();
    auto* wizard = Shown<Wizard_XmasBonusfrm>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_FALSE(dialog->isEnabled());
    // The dialog's values are stored before the wizard opens.
    EXPECT_EQ(p.Session.PayrunAdjustments[1].ExtraPaymentText[1].Trimmed(), "Kept");
    SaveScreenshot(wizard, "Wizard_XmasBonus1");
    EXPECT_TRUE(SharedAccessLettersInEveryState(wizard).empty());
    EXPECT_TRUE(WhollyOnScreen(*wizard)) << wizard->x() << "," << wizard->y();
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->Pages->currentWidget()->objectName(), "Wizard_XmasBonus2");
    SaveScreenshot(wizard, "Wizard_XmasBonus2");
    EXPECT_TRUE(SharedAccessLettersInEveryState(wizard).empty());
    wizard->NextBtn->setFocus();
    wizard->NextBtn->click();
    EXPECT_EQ(prompter.History().back().Title, "Zero entry");
    EXPECT_EQ(wizard->Pages->currentIndex(), 1);
    // Back in the box, to type the amount at once.
    EXPECT_EQ(wizard->focusWidget(), wizard->box);
    Type(wizard->box, "100");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->Pages->currentWidget()->objectName(), "Wizard_XmasBonus3");
    SaveScreenshot(wizard, "Wizard_XmasBonus3");
    EXPECT_TRUE(SharedAccessLettersInEveryState(wizard).empty());
    EXPECT_TRUE(WhollyOnScreen(*wizard));
    // The tip is read whole, to its "after tax and NIC" clause.
    EXPECT_TRUE(wizard->TipText->text().endsWith("after tax and NIC have been deducted"));
    EXPECT_GE(wizard->TipText->height(), wizard->TipText->heightForWidth(wizard->TipText->width()));
    EXPECT_TRUE(wizard->AdviceText->text().endsWith("give a £100.00 NET incease in pay this month is:-"));
    const QString found = wizard->AmountText->text();
    EXPECT_GT(found.toDouble(), 100);
    // Cancel in the question keeps the page.
    prompter.QueueAnswer(platform::Answer::Cancel);
    wizard->Finish->click();
    EXPECT_EQ(prompter.History().back().Title, "Information");
    ASSERT_EQ(Shown<Wizard_XmasBonusfrm>(), wizard);
    wizard->Finish->click();
    Settle();
    EXPECT_EQ(Shown<Wizard_XmasBonusfrm>(), nullptr);
    EXPECT_TRUE(dialog->isEnabled());
    // The uniform allowance keeps the first row; the bonus takes the second.
    EXPECT_EQ(dialog->box[2]->text().trimmed(), found);
    EXPECT_EQ(dialog->box[3]->text().trimmed(), "Bonus Payment");
    EXPECT_TRUE(dialog->check[3]->isChecked());
    EXPECT_TRUE(dialog->check[4]->isChecked());
    EXPECT_FALSE(dialog->check[5]->isChecked());
    // The dialog's OK takes the focus, for Enter to store the rows.
    EXPECT_EQ(dialog->focusWidget(), dialog->OK);
    dialog->OK->click();
    Settle();
    EXPECT_NEAR(p.Session.PayrunAdjustments[1].ExtraPaymentAmount[1], found.toDouble(), 0.001);
}

// A dialog that writes its answer into the payment dialog it was opened from goes when that dialog is
// closed by its title bar's close box, rather than stay open to write into a dialog that has gone.
TEST_F(PayrunScreens, ADialogThatFillsInAPaymentDialogGoesWithIt) {
    const struct {
        const char* Name;
        int Row, Column;
        std::function<QWidget*()> Dialog;       // the payment dialog the grid's cell opened
        std::function<QWidget*(QWidget*)> Open; // from the payment dialog, the dialog it fills in from
    } cases[] = {
        {"net bonus wizard", 1, 11, [] { return Shown<payrun::ui::TemporaryAdjustments_ExtraItemsFrm>(); },
         [](QWidget* from) -> QWidget* {
             static_cast<payrun::ui::TemporaryAdjustments_ExtraItemsFrm*>(from)->XmasBonus->click();
             Settle();
             return Shown<payrun::ui::Wizard_XmasBonusfrm>();
         }},
        {"back-dated registrar pay", 4, 4,
         [] { return Shown<payrun::ui::TemporaryAdjustments_Registrarfrm>(); },
         [](QWidget* from) -> QWidget* {
             static_cast<payrun::ui::TemporaryAdjustments_Registrarfrm*>(from)->Backdated->click();
             return Shown<payrun::ui::TemporaryAdjustments_BackDatedFrm>();
         }},
    };
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        grid->OpenCell(c.Row, c.Column);
        QPointer<QWidget> dialog = c.Dialog();
        ASSERT_TRUE(dialog);
        QPointer<QWidget> filling = c.Open(dialog);
        ASSERT_TRUE(filling);
        ASSERT_FALSE(dialog->isEnabled()); // waiting behind it
        dialog->close();
        Settle();
        ASSERT_TRUE(dialog.isNull());
        EXPECT_TRUE(filling.isNull()) << "it outlived the dialog it fills in";
        if (filling) delete filling.data(); // its answer would go to the dialog gone
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->isEnabled(); }, 5000));
    }
}

// A bonus the wizard cannot work out leaves Finish off and the focus on Back, the way out.
TEST_F(PayrunScreens, NetBonusWizardWithNoPaymentFoundOffersBack) {
    using payrun::ui::Wizard_XmasBonusfrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(1, 11);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_ExtraItemsFrm>();
    ASSERT_NE(dialog, nullptr);
    dialog->XmasBonus->click();
    Settle();
    auto* wizard = Shown<Wizard_XmasBonusfrm>();
    ASSERT_NE(wizard, nullptr);
    wizard->NextBtn->click();
    Type(wizard->box, "100");
    state.EmployeePayCategory[1] = 7; // no net pay to raise
    wizard->NextBtn->setFocus();
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->Pages->currentIndex(), 2);
    EXPECT_FALSE(prompter.History().empty());
    EXPECT_FALSE(wizard->Finish->isEnabled());
    EXPECT_EQ(wizard->focusWidget(), wizard->Back);
    wizard->close();
}

TEST_F(PayrunScreens, ExtraPaymentsAndDeductions) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    const float pensionableBefore = p.Session.PayrunAdjustments[1].EmployeePensionablePay;
    grid->OpenCell(1, 11);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_ExtraItemsFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_ExtraPaymentsfrm");
    EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_ExtraPaymentsfrm");
    // The boxes show an amount and a payslip text of 20 letters whole.
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_GT(dialog->box[2 * k]->width(),
                  dialog->box[2 * k]->fontMetrics().horizontalAdvance("99999.99"));
        EXPECT_GT(dialog->box[2 * k + 1]->width(),
                  dialog->box[2 * k + 1]->fontMetrics().horizontalAdvance("Overtime at Christma"));
    }
    // Each label's letter reaches a box: no '&' printed.
    for (auto* label : dialog->findChildren<QLabel*>()) {
        if (label->text().contains('&')) {
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
        }
    }
    EXPECT_EQ(dialog->box[0]->text().trimmed(), "25.00");
    EXPECT_EQ(dialog->box[1]->text().trimmed(), "Uniform");
    // Amounts and payslip texts stand right-aligned: padded in front, on opening and on leaving a box.
    EXPECT_TRUE(dialog->box[0]->text().startsWith(' '));
    EXPECT_TRUE(dialog->box[1]->text().startsWith(' '));
    EXPECT_TRUE(dialog->check[2]->isChecked());
    EXPECT_TRUE(dialog->XmasBonus->isEnabled());

    Type(dialog->box[5], "Boots");
    dialog->box[5]->Leave();
    EXPECT_EQ(dialog->box[5]->text().trimmed(), "Boots");
    EXPECT_TRUE(dialog->box[5]->text().startsWith(' '));
    // Twenty letters pass without a word.
    const size_t told = prompter.History().size();
    Type(dialog->box[5], "Exactly twenty lett.");
    dialog->box[5]->Leave();
    EXPECT_EQ(prompter.History().size(), told);
    EXPECT_EQ(dialog->box[5]->text().trimmed(), "Exactly twenty lett.");
    Type(dialog->box[5], "");
    dialog->box[5]->Leave();
    Type(dialog->box[3], "A text much longer than twenty");
    EXPECT_EQ(dialog->box[3]->Leave(), common::ui::EntryBox::Leaving::Refused);
    EXPECT_EQ(prompter.History().back().Title, "Too many letters");
    EXPECT_EQ(dialog->box[3]->text().trimmed(), "A text much longer t");
    Type(dialog->box[2], "-1");
    dialog->OK->click();
    EXPECT_EQ(prompter.History().back().Title, "Negative amounts");
    EXPECT_TRUE(dialog->isVisible());

    // A pensionable payment raised: the pensionable pay follows it.
    Type(dialog->box[2], "0");
    Type(dialog->box[0], "40");
    dialog->OK->click();
    Settle();
    const auto& a = p.Session.PayrunAdjustments[1];
    EXPECT_FLOAT_EQ(a.ExtraPaymentAmount[0], 40);
    EXPECT_EQ(a.ExtraPaymentText[1].Trimmed(), "A text much longer t");
    EXPECT_NEAR(a.EmployeePensionablePay, pensionableBefore + 15, 0.005);
    EXPECT_EQ(grid->AdjustmentGrid->item(0, 10)->text(), "40.00");

    grid->OpenCell(4, 12);
    dialog = Shown<payrun::ui::TemporaryAdjustments_ExtraItemsFrm>();
    ASSERT_NE(dialog, nullptr);
    SaveScreenshot(dialog, "TemporaryAdjustments_ExtraDeductionsfrm");
    Type(dialog->box[0], "12.5");
    dialog->check[2]->setChecked(true);
    dialog->OK->click();
    EXPECT_EQ(prompter.History().back().Title, "Pension deduction is set elsewhere");
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[4].DeductionAmount[0], 12.5);
    EXPECT_EQ(p.Session.PayrunAdjustments[4].DeductionReducesPensionablePay[0], 1);
    EXPECT_EQ(grid->AdjustmentGrid->item(3, 11)->text(), "12.50");
}

TEST_F(PayrunScreens, PartnerDrawings) {
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    for (int column : {4, 8, 12}) {
        grid->OpenCell(5, column);
        auto* dialog = Shown<payrun::ui::TemporaryAdjustments_PartnerFrm>();
        ASSERT_NE(dialog, nullptr) << column;
        dialog->Cancel->click();
        Settle();
    }
    grid->OpenCell(5, 4);
    auto* dialog = Shown<payrun::ui::TemporaryAdjustments_PartnerFrm>();
    EXPECT_EQ(dialog->windowTitle(), "Basic or Special drawings for Eve Partner");
    EXPECT_EQ(dialog->Label2->text(), "Basic");
    EXPECT_FALSE(dialog->Reinstate->isEnabled());
    Type(dialog->SpecialBox, "6500");
    dialog->SpecialBox->Leave();
    EXPECT_EQ(dialog->Label2->text(), "Special");
    SaveScreenshot(dialog, "TemporaryAdjustments_PartnerFrm");
    dialog->OK->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[5].PartnerDrawings, 6500);
    EXPECT_EQ(grid->AdjustmentGrid->item(4, 3)->text(), "6500.00");

    // Reinstate stores the standing drawings at once: a later Cancel keeps them.
    grid->OpenCell(5, 4);
    dialog = Shown<payrun::ui::TemporaryAdjustments_PartnerFrm>();
    EXPECT_TRUE(dialog->Reinstate->isEnabled());
    dialog->Reinstate->click();
    EXPECT_EQ(dialog->Label2->text(), "Basic");
    dialog->Cancel->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[5].PartnerDrawings, 6000);
}

TEST_F(PayrunScreens, SpecialSalaryOfOnePost) {
    using payrun::ui::TemporaryAdjustments_Pension_AdjustSpecialfrm;
    using payrun::ui::TemporaryAdjustments_SpecialCategoryFrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    // Ann's pensionable pay beyond her salary of 1500 (her pensionable extra payment).
    const float extra = p.Session.PayrunAdjustments[1].EmployeePensionablePay - 1500;
    grid->OpenCell(1, 4);
    auto* dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "TemporaryAdjustments_SpecialCategory1Frm");
    EXPECT_EQ(dialog->windowTitle(), "Basic or Special salary for Ann Nurse");
    EXPECT_EQ(dialog->BasicLabel[0]->text(), "Basic");
    EXPECT_FALSE(dialog->Reinstate->isEnabled());
    // 50 pence above the standing salary is kept without the pension question.
    Type(dialog->SpecialBox[0], "1500.50");
    dialog->SpecialBox[0]->Leave();
    EXPECT_EQ(dialog->BasicLabel[0]->text(), "Special");
    SaveScreenshot(dialog, "TemporaryAdjustments_SpecialCategory1Frm");
    dialog->OK->click();
    Settle();
    EXPECT_EQ(Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>(), nullptr);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostSalary[0], 1500.5f);

    // Reinstate stores the standing salary at once: a later Cancel keeps it.
    grid->OpenCell(1, 4);
    dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    EXPECT_TRUE(dialog->Reinstate->isEnabled());
    dialog->Reinstate->click();
    EXPECT_EQ(dialog->BasicLabel[0]->text(), "Basic");
    EXPECT_FALSE(dialog->Reinstate->isEnabled());
    dialog->Cancel->click();
    Settle();
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostSalary[0], 1500);

    // 51 pence off asks, and the dialog closes as the question comes up. The salary is stored by OK:
    // cancelling the question keeps it, without an answer, and gives the grid back.
    const float pensionableBefore = p.Session.PayrunAdjustments[1].EmployeePensionablePay;
    grid->OpenCell(1, 4);
    dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    Type(dialog->SpecialBox[0], "1200");
    dialog->OK->click();
    auto* question = Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>();
    ASSERT_NE(question, nullptr);
    SaveScreenshot(question, "TemporaryAdjustments_Pension_AdjustSpecialfrm");
    EXPECT_TRUE(question->Option1[0]->isChecked()); // not yet decided
    EXPECT_EQ(Shown<TemporaryAdjustments_SpecialCategoryFrm>(), nullptr);
    EXPECT_FALSE(grid->isEnabled());
    question->Cancel->click();
    Settle();
    EXPECT_EQ(Shown<TemporaryAdjustments_SpecialCategoryFrm>(), nullptr);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostSalary[0], 1200);
    EXPECT_EQ(p.Session.PayrunAdjustments[1].SalaryPensionable, -1);
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].EmployeePensionablePay, pensionableBefore);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), grid->AdjustmentGrid);
    grid->OpenCell(1, 4);
    dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    EXPECT_EQ(dialog->SpecialBox[0]->text().trimmed(), "1200.00");
    dialog->OK->click();
    Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>()->OK->click();
    Settle();
    EXPECT_EQ(Shown<TemporaryAdjustments_SpecialCategoryFrm>(), nullptr);
    EXPECT_TRUE(grid->isEnabled());
    {
        const auto& a = p.Session.PayrunAdjustments[1];
        EXPECT_FLOAT_EQ(a.PostSalary[0], 1200);
        EXPECT_EQ(a.SalaryPensionable, 1);
        EXPECT_NEAR(a.EmployeePensionablePay, 1200 + extra, 0.005);
        EXPECT_EQ(grid->AdjustmentGrid->item(0, 3)->text(), "1200.00");
    }

    // The standing salary reinstated and confirmed still asks, presetting the answer given before.
    grid->OpenCell(1, 4);
    dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    dialog->Reinstate->click();
    dialog->OK->click();
    question = Shown<TemporaryAdjustments_Pension_AdjustSpecialfrm>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->Option1[0]->isChecked());
    question->Option1[1]->click();
    question->OK->click();
    Settle();
    const auto& a = p.Session.PayrunAdjustments[1];
    EXPECT_FLOAT_EQ(a.PostSalary[0], 1500);
    EXPECT_EQ(a.SalaryPensionable, 0);
    EXPECT_NEAR(a.EmployeePensionablePay, 1500 + extra, 0.005);
}

TEST_F(PayrunScreens, SalaryDialogOpensTheGrossToNetCalculator) {
    using payrun::ui::TemporaryAdjustments_GrossNetfrm;
    using payrun::ui::TemporaryAdjustments_SpecialCategoryFrm;
    auto* grid = OpenMayGrid();
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(1, 4);
    auto* dialog = Shown<TemporaryAdjustments_SpecialCategoryFrm>();
    ASSERT_NE(dialog, nullptr);
    dialog->Calculate->click();
    auto* calculator = Shown<TemporaryAdjustments_GrossNetfrm>();
    ASSERT_NE(calculator, nullptr);
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_TRUE(calculator->isEnabled());
    // Its key table: box 0 Enter or Down to box 1, Up nowhere; box 1 Enter to Cancel, Up to box 0,
    // Down nowhere.
    QApplication::setActiveWindow(calculator);
    calculator->box[0]->setFocus();
    QTest::keyClick(calculator->box[0], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), calculator->box[0]);
    QTest::keyClick(calculator->box[0], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), calculator->box[1]);
    QTest::keyClick(calculator->box[1], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), calculator->box[1]);
    QTest::keyClick(calculator->box[1], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), calculator->box[0]);
    QTest::keyClick(calculator->box[0], Qt::Key_Return);
    QTest::keyClick(calculator->box[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), calculator->Cancel);
    calculator->Cancel->click();
    Settle();
    EXPECT_EQ(Shown<TemporaryAdjustments_GrossNetfrm>(), nullptr);
    EXPECT_TRUE(dialog->isEnabled());
    // The close box gives the dialog back as well.
    dialog->Calculate->click();
    Shown<TemporaryAdjustments_GrossNetfrm>()->close();
    Settle();
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_FLOAT_EQ(p.Session.PayrunAdjustments[1].PostSalary[0], 1500); // nothing copied back
}

} // namespace
