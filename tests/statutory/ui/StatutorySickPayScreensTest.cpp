// The sick pay wizard and its diary: the days, the drags across the grids, the boxes and their layout.
#include "StatutoryScreensFixture.h"

namespace {

void Drag(Wizard_SSPDiaryfrm* diary, int from, int to, int period) {
    const QPoint a = Wizard_SSPDiaryfrm::CellOfDate(from, period);
    diary->PressCell(a.y(), a.x());
    for (int d = from + 1; d <= to; ++d) {
        const QPoint c = Wizard_SSPDiaryfrm::CellOfDate(d, period);
        diary->MoveToCell(c.y(), c.x());
    }
    diary->ReleaseMouse();
}
} // namespace

TEST_F(StatutoryScreens, SicknessOfTwoWeeksInTheDiaryIsPaidFromTheAprilGrid) {
    auto* grid = OpenGrid(1);
    ASSERT_NE(grid, nullptr);
    const int row = RowOf(1);
    grid->OpenCell(row, payrun::SSPColumn);
    auto* wizard = Shown<Wizard_SSP>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP1);
    EXPECT_EQ(wizard->windowTitle(), "SSP Wizard for Ann Nurse");
    SaveScreenshot(wizard, "Wizard_SSP1");

    wizard->UseDiaryButton->click();
    auto* diary = Shown<Wizard_SSPDiaryfrm>();
    ASSERT_NE(diary, nullptr);
    // The keys start on Add, the way to enter a period without the mouse; the days box only shows.
    EXPECT_EQ(diary->focusWidget(), diary->AddButton);
    EXPECT_EQ(diary->SSPDaysBox->focusPolicy(), Qt::NoFocus);
    Drag(diary, D("09/04/2007"), D("22/04/2007"), 1);
    EXPECT_EQ(diary->SSPDaysBox->text(), "7");
    const QPoint first = Wizard_SSPDiaryfrm::CellOfDate(D("09/04/2007"), 1);
    EXPECT_EQ(diary->CurrentDiary->item(first.y(), first.x())->text(), "W");
    EXPECT_EQ(diary->CurrentDiary->item(first.y(), first.x())->background().color(), QColor(255, 128, 128));
    SaveScreenshot(diary, "Wizard_SSPDiaryfrm");
    // Dragging the last day back before the first removes the period; drawing it again restores it.
    diary->PressCell(first.y(), first.x() + 13);
    diary->MoveToCell(first.y(), first.x() - 1);
    diary->ReleaseMouse();
    EXPECT_EQ(diary->SSPDaysBox->text(), "0");
    Drag(diary, D("09/04/2007"), D("22/04/2007"), 1);
    // By keys: Enter on a day of the period opens it to change, as a right click does.
    QApplication::setActiveWindow(diary);
    diary->CurrentDiary->setFocus();
    diary->CurrentDiary->setCurrentCell(first.y(), first.x() + 3);
    QTest::keyClick(diary->CurrentDiary, Qt::Key_Return);
    auto* change = Shown<statutory::ui::Wizard_SSPDiarySetDatesfrm>();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->DateBox[0]->text().trimmed(), "09/04/2007");
    EXPECT_TRUE(change->DeleteBtn->isEnabled());
    change->Cancel->click();
    Settle();
    diary->OK->click();
    Settle();

    EXPECT_EQ(wizard->DaysBox->text().trimmed(), "7");
    EXPECT_EQ(wizard->AmountBox->text().trimmed(), "101.57");
    EXPECT_EQ(wizard->focusWidget(), wizard->NextBtn); // the diary's days taken, Enter goes on
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP2);
    wizard->SSPOption[0]->click();
    SaveScreenshot(wizard, "Wizard_SSP2");
    wizard->NextBtn->click(); // an NHS member paid less than her salary: the pension page
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP3);
    SaveScreenshot(wizard, "Wizard_SSP3");
    wizard->NextBtn->click();

    const auto& a = p.Session.PayrunAdjustments[1];
    EXPECT_EQ(a.SSPDays, 7);
    EXPECT_EQ(a.SSPDiaryDays, 7);
    EXPECT_FLOAT_EQ(a.PostSalary[0], 101.57f);
    EXPECT_FLOAT_EQ(a.EmployeePensionablePay, 101.57f);
    EXPECT_FLOAT_EQ(a.EmployerPensionablePay, 1500.0f);
    EXPECT_EQ(a.SSPAbsences[0].StartDate.Trimmed(), "09/04/2007");
    Settle();
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(grid->AdjustmentGrid->item(row - 1, payrun::SSPColumn - 1)->text().trimmed(), "7");
}

// Back and Next from every page of the SSP wizard, with the average-salary page in use and without it: each
// goes to the page next to it, Back from the first page stays there, and Next on the pension page ends.
TEST_F(StatutoryScreens, SSPWizardBackAndNextFromEveryPage) {
    using P = Wizard_SSP::Page;
    enum class Press { Back, Next };
    struct Step {
        Press Button;
        P After;
    };
    struct Walk {
        const char* What;
        float Average; // at or above the lower earnings limit the wizard opens at the days page
        P First;
        std::vector<Step> Steps;
    };
    const Walk walks[] = {
        {"with the average-salary page",
         300,
         P::Wizard_SSP0,
         {{Press::Back, P::Wizard_SSP0},
          {Press::Next, P::Wizard_SSP1},
          {Press::Back, P::Wizard_SSP0},
          {Press::Next, P::Wizard_SSP1},
          {Press::Next, P::Wizard_SSP2},
          {Press::Back, P::Wizard_SSP1},
          {Press::Next, P::Wizard_SSP2},
          {Press::Next, P::Wizard_SSP3},
          {Press::Back, P::Wizard_SSP2},
          {Press::Next, P::Wizard_SSP3},
          {Press::Back, P::Wizard_SSP2},
          {Press::Back, P::Wizard_SSP1},
          {Press::Back, P::Wizard_SSP0}}},
        {"without it",
         1500,
         P::Wizard_SSP1,
         {{Press::Back, P::Wizard_SSP1},
          {Press::Next, P::Wizard_SSP2},
          {Press::Back, P::Wizard_SSP1},
          {Press::Next, P::Wizard_SSP2},
          {Press::Next, P::Wizard_SSP3},
          {Press::Back, P::Wizard_SSP2},
          {Press::Back, P::Wizard_SSP1}}},
    };
    auto* grid = OpenGrid(1);
    ASSERT_NE(grid, nullptr);
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.What);
        p.Session.PayrunAdjustments[1].SSPAverageMonthlyPay = walk.Average;
        grid->OpenCell(RowOf(1), payrun::SSPColumn);
        QPointer<Wizard_SSP> wizard = Shown<Wizard_SSP>();
        ASSERT_NE(wizard, nullptr);
        ASSERT_EQ(wizard->CurrentPage(), walk.First);
        wizard->DaysBox->setText("5");
        int n = 0;
        for (const Step& step : walk.Steps) {
            SCOPED_TRACE(testing::Message() << "step " << ++n);
            const P from = wizard->CurrentPage();
            if (from == P::Wizard_SSP2) wizard->SSPOption[0]->click();
            (step.Button == Press::Back ? wizard->BackButton : wizard->NextBtn)->click();
            ASSERT_TRUE(wizard);
            EXPECT_EQ(wizard->CurrentPage(), step.After);
        }
        // Next on the pension page finishes the wizard.
        while (wizard && wizard->CurrentPage() != P::Wizard_SSP3) {
            if (wizard->CurrentPage() == P::Wizard_SSP2) wizard->SSPOption[0]->click();
            wizard->NextBtn->click();
        }
        ASSERT_TRUE(wizard);
        wizard->NextBtn->click();
        Settle();
        EXPECT_FALSE(wizard && wizard->isVisible());
    }
}

TEST_F(StatutoryScreens, SSPWizardChecksAndRemove) {
    auto* grid = OpenGrid(1);
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    auto* wizard = Shown<Wizard_SSP>();
    ASSERT_NE(wizard, nullptr);
    wizard->DaysBox->setText("40");
    prompter.QueueAnswer(platform::Answer::No);
    wizard->NextBtn->click();
    EXPECT_EQ(Titles().back(), "Very high SSP payment.");
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP1);
    p.Session.PayrunAdjustments[1].SSPDays = 3;
    prompter.QueueAnswer(platform::Answer::Cancel);
    wizard->RemoveButton->click();
    EXPECT_EQ(p.Session.PayrunAdjustments[1].SSPDays, 3);
    prompter.QueueAnswer(platform::Answer::Ok);
    wizard->RemoveButton->click();
    EXPECT_EQ(p.Session.PayrunAdjustments[1].SSPDays, 0);
    EXPECT_EQ(Titles().back(), "Remove SSP");
}

// Back from the days page opens the average-salary page again with the average stored by its Next, in
// the box and in the note that names it.
TEST_F(StatutoryScreens, SSPAverageSalaryPageShowsTheAverageAgainAfterBack) {
    auto* grid = OpenGrid(1);
    ASSERT_NE(grid, nullptr);
    p.Session.PayrunAdjustments[1].SSPAverageMonthlyPay = 300;
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    auto* wizard = Shown<Wizard_SSP>();
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP0);
    EXPECT_NE(wizard->AverageNote->text().indexOf("(The average monthly salary is £300.00.)"), -1);
    wizard->AverageBox->setText("350");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP1);
    wizard->BackButton->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP0);
    EXPECT_NE(wizard->AverageNote->text().indexOf("(The average monthly salary is £350.00.)"), -1)
        << wizard->AverageNote->text().toStdString();
    EXPECT_EQ(wizard->AverageBox->text().trimmed(), "350.00");
}

// Alt+D takes the focus from the days box to the diary button: the diary opens without the conflict
// question (the diary is where the conflict is put right).
TEST_F(StatutoryScreens, DiaryButtonByItsAccessKeyAsksNoConflictQuestion) {
    auto* grid = OpenGrid(1);
    ASSERT_NE(grid, nullptr);
    p.Session.PayrunAdjustments[1].SSPDays = 7;
    p.Session.PayrunAdjustments[1].SSPDiaryDays = 7;
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    auto* wizard = Shown<Wizard_SSP>();
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP1);
    QApplication::setActiveWindow(wizard);
    wizard->DaysBox->setFocus();
    QTest::keyClick(wizard->DaysBox, Qt::Key_6);
    prompter.QueueAnswer(platform::Answer::No);
    QTest::keyClick(wizard->DaysBox, Qt::Key_D, Qt::AltModifier);
    // The button's click is animated: it lands a moment after the key.
    ASSERT_TRUE(QTest::qWaitFor([] { return Shown<Wizard_SSPDiaryfrm>() != nullptr; }, 5000));
    for (const auto& title : Titles())
        EXPECT_NE(title, "Conflict with the SSP diary");
}

TEST_F(StatutoryScreens, NoToTheDiaryConflictKeepsTheDaysPage) {
    auto* wizard = DaysAgainstTheDiary();
    ASSERT_NE(wizard, nullptr);
    const auto asked = [this] { return ConflictsAsked(); };
    // Next is answered No, whether it is pressed from the box or its access key first takes the focus
    // (as a button's access key does) and then presses it: the page stays and pays nothing, and one
    // press asks once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto before = asked();
        prompter.QueueAnswer(platform::Answer::No);
        if (attempt == 1) wizard->NextBtn->setFocus(Qt::ShortcutFocusReason);
        wizard->NextBtn->click();
        EXPECT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP1);
        EXPECT_EQ(asked(), before + 1);
        EXPECT_EQ(QApplication::focusWidget(), wizard->DaysBox);
    }
    EXPECT_EQ(p.Session.PayrunAdjustments[1].SSPDays, 0);
    // Enter asks on leaving the box; Yes clears the diary and the page goes on with 6 days.
    prompter.QueueAnswer(platform::Answer::Yes);
    QTest::keyClick(wizard->DaysBox, Qt::Key_Return);
    EXPECT_EQ(wizard->CurrentAdjustment.SSPDiaryDays, 0);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    wizard->NextBtn->click();
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP2);
    EXPECT_EQ(wizard->CurrentAdjustment.SSPDays, 6);
}

// No to the conflict holds for that press only: the clerk who goes on by the diary button to Next and
// presses it is asked again, never sent back to the box without a word.
TEST_F(StatutoryScreens, NextAfterAConflictAnsweredNoAsksAgain) {
    auto* wizard = DaysAgainstTheDiary();
    ASSERT_NE(wizard, nullptr);
    prompter.QueueAnswer(platform::Answer::No);
    QTest::keyClick(wizard->DaysBox, Qt::Key_Return);
    ASSERT_EQ(ConflictsAsked(), 1);
    // No keeps the page and puts the clerk back in the box; Yes clears the diary and goes on with 6 days.
    for (const auto answer : {platform::Answer::No, platform::Answer::Yes}) {
        SCOPED_TRACE(answer == platform::Answer::No ? "No" : "Yes");
        const long before = ConflictsAsked();
        ASSERT_EQ(QApplication::focusWidget(), wizard->DaysBox);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), wizard->UseDiaryButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), wizard->NextBtn);
        prompter.QueueAnswer(answer);
        QTest::keyClick(wizard->NextBtn, Qt::Key_Space);
        EXPECT_EQ(ConflictsAsked(), before + 1);
    }
    EXPECT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP2);
    EXPECT_EQ(wizard->CurrentAdjustment.SSPDays, 6);
}

TEST_F(StatutoryScreens, SSPPaymentAndPensionBoxesMoveOnByEnter) {
    auto* grid = OpenGrid(1);
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    auto* wizard = Shown<Wizard_SSP>();
    ASSERT_NE(wizard, nullptr);
    QApplication::setActiveWindow(wizard);
    wizard->DaysBox->setText("5");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP2);
    // Back on the days page the first key replaces the days shown.
    wizard->Back();
    EXPECT_EQ(QApplication::focusWidget(), wizard->DaysBox);
    QTest::keyClicks(wizard->DaysBox, "5");
    EXPECT_EQ(wizard->DaysBox->text(), "5");
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP2);
    // The "Adjustments to Pay" frame takes each option's own height.
    const int frameTwips[4] = {2600, 2515, 2515, 2775};
    auto* frame = wizard->findChild<QGroupBox*>("SSPFrame");
    ASSERT_NE(frame, nullptr);
    for (int option = 0; option < 4; ++option) {
        wizard->SSPOption[static_cast<size_t>(option)]->click();
        Settle();
        EXPECT_EQ(frame->height(), common::ui::TwipsToPixelsY(frameTwips[option], wizard)) << option;
    }
    // Option 2: the payment box, then Next.
    wizard->SSPOption[2]->click();
    EXPECT_EQ(QApplication::focusWidget(), wizard->PaymentBox);
    QTest::keyClicks(wizard->PaymentBox, "500");
    QTest::keyClick(wizard->PaymentBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    // Option 3: the extra box, then the payment box it makes up (Left goes back), then Next.
    wizard->SSPOption[3]->click();
    EXPECT_EQ(QApplication::focusWidget(), wizard->ExtraBox);
    QTest::keyClicks(wizard->ExtraBox, "100");
    QTest::keyClick(wizard->ExtraBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->PaymentBox);
    EXPECT_EQ(wizard->PaymentBox->text().trimmed(), "172.55");
    QTest::keyClick(wizard->PaymentBox, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), wizard->ExtraBox);
    QTest::keyClick(wizard->ExtraBox, Qt::Key_Return);
    const auto told = Titles().size();
    QTest::keyClick(wizard->PaymentBox, Qt::Key_7); // shown only: refused with the option named
    EXPECT_EQ(Titles().size(), told + 1);
    EXPECT_EQ(Titles().back(), "Cannot change.");
    EXPECT_EQ(wizard->PaymentBox->text().trimmed(), "172.55");
    wizard->PaymentBox->setFocus();
    QTest::keyClick(wizard->PaymentBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    SaveScreenshot(wizard, "Wizard_SSP2_option3");
    wizard->SSPOption[0]->click();
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    wizard->PaymentBox->setFocus();
    QTest::keyClick(wizard->PaymentBox, Qt::Key_5);
    EXPECT_EQ(Titles().back(), "Cannot change.");
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
    EXPECT_EQ(wizard->PaymentBox->text().trimmed(), "72.55");
    // The pension page: Enter from the employee's box to the employer's, then to Finish.
    wizard->NextBtn->click();
    ASSERT_EQ(wizard->CurrentPage(), Wizard_SSP::Wizard_SSP3);
    wizard->EmployeePensionBox->setFocus();
    QTest::keyClick(wizard->EmployeePensionBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->EmployerPensionBox);
    QTest::keyClick(wizard->EmployerPensionBox, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), wizard->EmployeePensionBox);
    QTest::keyClick(wizard->EmployeePensionBox, Qt::Key_Down);
    QTest::keyClick(wizard->EmployerPensionBox, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), wizard->NextBtn);
}

TEST_F(StatutoryScreens, SetDatesTakesLastMonthsLastDayAndMarksFromTheDayAfter) {
    RecordAprilPIW();
    auto* grid = OpenGrid(2);
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    auto* wizard = Shown<Wizard_SSP>();
    wizard->UseDiaryButton->click();
    auto* diary = Shown<Wizard_SSPDiaryfrm>();
    ASSERT_NE(diary, nullptr);
    // Pressing on last month's recorded absence is refused.
    const QPoint recorded = Wizard_SSPDiaryfrm::CellOfDate(D("18/04/2007"), 2);
    diary->PressCell(recorded.y(), recorded.x());
    EXPECT_EQ(Titles().back(), "Error");
    diary->AddButton->click();
    auto* dates = Shown<statutory::ui::Wizard_SSPDiarySetDatesfrm>();
    ASSERT_NE(dates, nullptr);
    dates->Calendarbutton[0]->click(); // the first day's calendar hands on to the last day
    EXPECT_EQ(common::ui::Miscellaneous_CalendarFrm::Shared().CalendarNextControl.data(), dates->DateBox[1]);
    common::ui::Miscellaneous_CalendarFrm::Shared().CancelButton()->click();
    dates->DateBox[0]->setText("19/04/2007");
    dates->DateBox[1]->setText("25/04/2007");
    SaveScreenshot(dates, "Wizard_SSPDiarySetDatesfrm");
    dates->OK->click();
    EXPECT_EQ(Titles().back(), "Error in date.");
    // April's last recorded day is taken; it was paid in April, so the marks start the day after.
    const auto told = Titles().size();
    dates->DateBox[0]->setText("20/04/2007");
    dates->OK->click();
    Settle();
    EXPECT_EQ(Titles().size(), told);
    EXPECT_FALSE(diary->Model.IsMarked(D("20/04/2007")));
    EXPECT_TRUE(diary->Model.IsMarked(D("21/04/2007")));
    EXPECT_EQ(diary->Result.Slots[0].IsIncapacityPeriod, 1); // five days, linked to April's PIW
    EXPECT_TRUE(diary->Model.Day(D("23/04/2007")).Linked);
}

// The mouse on May's diary, with April's recorded PIW of 16-20 April: which press starts which drag,
// where a drag ends by itself, the sizing arrow, and which cells a right click answers.
TEST_F(StatutoryScreens, DiaryMouseDragsEndAtTheGridsLimits) {
    RecordAprilPIW();
    auto* grid = OpenGrid(2);
    ASSERT_NE(grid, nullptr);
    grid->OpenCell(RowOf(1), payrun::SSPColumn);
    Shown<Wizard_SSP>()->UseDiaryButton->click();
    auto* diary = Shown<Wizard_SSPDiaryfrm>();
    ASSERT_NE(diary, nullptr);
    auto press = [&](const char* day) {
        const QPoint c = Wizard_SSPDiaryfrm::CellOfDate(D(day), 2);
        diary->PressCell(c.y(), c.x());
    };
    auto move = [&](const char* day) {
        const QPoint c = Wizard_SSPDiaryfrm::CellOfDate(D(day), 2);
        diary->MoveToCell(c.y(), c.x());
    };
    auto marked = [&] {
        std::string days;
        for (int d = diary->Model.FirstDay(); d <= diary->Model.LastDay(); ++d)
            if (diary->Model.IsMarked(d)) days += statutory::DateText(d).substr(0, 5) + " ";
        return days;
    };
    auto sizing = [&] {
        return diary->CurrentDiary->viewport()->testAttribute(Qt::WA_SetCursor) &&
               diary->CurrentDiary->viewport()->cursor().shape() == Qt::SizeHorCursor;
    };
    auto mark = [&](int from, int to) {
        diary->Model.ClearRange(diary->Model.FirstDay(), diary->Model.LastDay());
        diary->Model.PaintRange(from, to);
        diary->RecalculateSSPDiary();
    };

    mark(D("02/05/2007"), D("04/05/2007"));
    press("03/05/2007"); // inside a period: no drag
    EXPECT_FALSE(sizing());
    move("06/05/2007");
    diary->ReleaseMouse();
    EXPECT_EQ(marked(), "02/05 03/05 04/05 ");
    press("02/05/2007"); // the first day, moved two days later: exactly the two old first days go
    EXPECT_TRUE(sizing());
    move("03/05/2007");
    move("04/05/2007");
    diary->ReleaseMouse();
    EXPECT_FALSE(sizing());
    EXPECT_EQ(marked(), "04/05 ");
    press("04/05/2007"); // a one-day period: its last day moves
    move("05/05/2007");
    move("06/05/2007");
    diary->ReleaseMouse();
    EXPECT_EQ(marked(), "04/05 05/05 06/05 ");

    // The last day dragged onto the cell before 1 May takes 1 May away and ends the drag.
    mark(D("01/05/2007"), D("03/05/2007"));
    press("03/05/2007");
    move("02/05/2007");
    move("01/05/2007");
    diary->MoveToCell(3, statutory::FirstWeekdayOfTaxMonth(2));
    EXPECT_FALSE(sizing());
    move("05/05/2007"); // the drag has ended
    EXPECT_EQ(marked(), "");

    // Leaving the month rows, or onto the month names, ends a drag as it stands.
    for (const QPoint& out : {QPoint(5, 0), QPoint(0, 3)}) { // a weekday heading, the month's name
        mark(D("10/05/2007"), D("10/05/2007"));
        press("10/05/2007");
        move("11/05/2007");
        diary->MoveToCell(out.y(), out.x());
        move("12/05/2007");
        EXPECT_EQ(marked(), "10/05 11/05 ") << out.x();
    }

    // The last day dragged onto the last day April's record holds takes back the day after it.
    mark(D("21/04/2007"), D("23/04/2007"));
    press("23/04/2007");
    move("22/04/2007");
    move("21/04/2007");
    move("20/04/2007");
    move("25/04/2007");
    EXPECT_EQ(marked(), "");

    // The month's last day moves without the sizing arrow.
    mark(D("30/05/2007"), D("31/05/2007"));
    press("31/05/2007");
    EXPECT_FALSE(sizing());
    move("30/05/2007");
    diary->ReleaseMouse();
    EXPECT_EQ(marked(), "30/05 ");

    // A press of the mouse on the grid, told by its own button: the left one takes hold of a period's
    // first day, the right one does not.
    mark(D("02/05/2007"), D("04/05/2007"));
    for (const auto& [button, holds] : {std::pair{Qt::RightButton, false}, std::pair{Qt::LeftButton, true}}) {
        const QPoint c = Wizard_SSPDiaryfrm::CellOfDate(D("02/05/2007"), 2);
        QWidget* viewport = diary->CurrentDiary->viewport();
        const QPoint at = diary->CurrentDiary->visualRect(diary->CurrentDiary->model()->index(c.y(), c.x())).center();
        QMouseEvent down(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), button, button, {});
        QApplication::sendEvent(viewport, &down);
        EXPECT_EQ(sizing(), holds) << button;
        QMouseEvent up(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), button, {}, {});
        QApplication::sendEvent(viewport, &up);
        EXPECT_FALSE(sizing()) << button;
        EXPECT_EQ(marked(), "02/05 03/05 04/05 ") << button;
    }
    mark(D("30/05/2007"), D("30/05/2007"));

    // A right click on a month's name or an empty cell opens nothing; on a weekday heading the empty
    // set-dates dialog.
    const QPoint blank = Wizard_SSPDiaryfrm::CellOfDate(D("01/05/2007"), 2) - QPoint(1, 0);
    for (const QPoint& cell : {QPoint(0, 3), blank}) {
        const QRect r =
            diary->CurrentDiary->visualRect(diary->CurrentDiary->model()->index(cell.y(), cell.x()));
        emit diary->CurrentDiary->customContextMenuRequested(r.center());
        EXPECT_EQ(Shown<statutory::ui::Wizard_SSPDiarySetDatesfrm>(), nullptr) << cell.x();
    }
    const QRect heading = diary->CurrentDiary->visualRect(diary->CurrentDiary->model()->index(0, 5));
    emit diary->CurrentDiary->customContextMenuRequested(heading.center());
    auto* dates = Shown<statutory::ui::Wizard_SSPDiarySetDatesfrm>();
    ASSERT_NE(dates, nullptr);
    EXPECT_TRUE(dates->DateBox[0]->text().isEmpty());
    EXPECT_FALSE(dates->DeleteBtn->isEnabled());
    EXPECT_FALSE(diary->isEnabled());
    dates->Cancel->click();
    Settle();
    EXPECT_TRUE(diary->isEnabled());
    // On a day of a period: its dates, right-aligned, and Delete.
    const QPoint day = Wizard_SSPDiaryfrm::CellOfDate(D("30/05/2007"), 2);
    emit diary->CurrentDiary->customContextMenuRequested(
        diary->CurrentDiary->visualRect(diary->CurrentDiary->model()->index(day.y(), day.x())).center());
    dates = Shown<statutory::ui::Wizard_SSPDiarySetDatesfrm>();
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->DateBox[0]->text().trimmed(), "30/05/2007");
    EXPECT_TRUE(dates->DateBox[0]->text().startsWith(' '));
    EXPECT_TRUE(dates->DateBox[1]->text().startsWith(' '));
    EXPECT_TRUE(dates->DeleteBtn->isEnabled());
    dates->Cancel->click();
    Settle();
    // The previous-period dialog shows its two boxes right-aligned, the keys in the date.
    diary->PreviousButton->click();
    auto* previous = Shown<statutory::ui::Wizard_SSPDiaryPreviousfrm>();
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->DateBox[1]->text().trimmed(), "0");
    EXPECT_TRUE(previous->DateBox[1]->text().startsWith(' '));
    EXPECT_EQ(previous->focusWidget(), previous->DateBox[0]);
    previous->Cancel->click();
    Settle();
}

// A drag ends as it stands when the pointer leaves the grid, and only a move paints: a press and release
// on one day without a move marks nothing, a move inside the pressed day marks that day.
TEST_F(StatutoryScreens, DiaryDragEndsOffTheGridAndABareClickMarksNothing) {
    auto* diary = OpenMayDiary();
    ASSERT_NE(diary, nullptr);
    QWidget* viewport = diary->CurrentDiary->viewport();
    auto centre = [&](const char* day) {
        const QPoint c = Wizard_SSPDiaryfrm::CellOfDate(D(day), 2);
        return diary->CurrentDiary->visualRect(diary->CurrentDiary->model()->index(c.y(), c.x())).center();
    };
    auto pointer = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    auto marked = [&] {
        std::string days;
        for (int d = diary->Model.FirstDay(); d <= diary->Model.LastDay(); ++d)
            if (diary->Model.IsMarked(d)) days += statutory::DateText(d).substr(0, 5) + " ";
        return days;
    };
    auto press = [&](const char* day) {
        const QPoint c = Wizard_SSPDiaryfrm::CellOfDate(D(day), 2);
        diary->PressCell(c.y(), c.x());
    };
    auto move = [&](const char* day) { pointer(QEvent::MouseMove, centre(day), Qt::LeftButton); };

    press("10/05/2007");
    pointer(QEvent::MouseButtonRelease, centre("10/05/2007"), Qt::NoButton);
    EXPECT_EQ(marked(), "");
    press("10/05/2007");
    move("10/05/2007");
    pointer(QEvent::MouseButtonRelease, centre("10/05/2007"), Qt::NoButton);
    EXPECT_EQ(marked(), "10/05 ");

    // Out past each edge of the grid and back: the period stays as drawn when the pointer left.
    const QRect inside = viewport->rect();
    for (const QPoint& out :
         {QPoint(inside.right() + 6, centre("15/05/2007").y()),
          QPoint(centre("15/05/2007").x(), inside.bottom() + 6), QPoint(-6, centre("15/05/2007").y())}) {
        diary->Model.ClearRange(diary->Model.FirstDay(), diary->Model.LastDay());
        diary->RecalculateSSPDiary();
        press("15/05/2007");
        move("16/05/2007");
        pointer(QEvent::MouseMove, out, Qt::LeftButton);
        move("14/05/2007");
        move("18/05/2007");
        pointer(QEvent::MouseButtonRelease, centre("18/05/2007"), Qt::NoButton);
        EXPECT_EQ(marked(), "15/05 16/05 ") << out.x() << "," << out.y();
    }
}

// Each day shows the colour of its state: the key cursor and the pointer over a day only frame it.
TEST_F(StatutoryScreens, DiaryDayUnderTheKeyCursorKeepsItsColour) {
    auto* diary = OpenMayDiary();
    ASSERT_NE(diary, nullptr);
    diary->Model.PaintRange(D("07/05/2007"), D("09/05/2007"));
    diary->RecalculateSSPDiary();
    QApplication::setActiveWindow(diary);
    diary->CurrentDiary->setFocus();
    for (const char* day : {"08/05/2007", "14/05/2007"}) {
        const QPoint c = Wizard_SSPDiaryfrm::CellOfDate(D(day), 2);
        diary->CurrentDiary->setCurrentCell(c.y(), c.x());
        Settle();
        const QRect cell = diary->CurrentDiary->visualRect(diary->CurrentDiary->model()->index(c.y(), c.x()));
        const QImage shown = diary->CurrentDiary->viewport()->grab().toImage();
        const QColor want = diary->CurrentDiary->item(c.y(), c.x())->background().color();
        EXPECT_EQ(QColor(shown.pixel(cell.topLeft() + QPoint(3, 3))), want) << day;
        EXPECT_EQ(QColor(shown.pixel(cell.bottomRight() - QPoint(3, 3))), want) << day;
    }
    EXPECT_EQ(diary->CurrentDiary
                  ->item(Wizard_SSPDiaryfrm::CellOfDate(D("08/05/2007"), 2).y(),
                         Wizard_SSPDiaryfrm::CellOfDate(D("08/05/2007"), 2).x())
                  ->background()
                  .color(),
              QColor(255, 255, 192));
}

// The day grids and the legend at their sizes in twips: day cells 200 square, month names 850, the
// separators 30, widened only where a text would not fit.
TEST_F(StatutoryScreens, DiaryGridsAreLaidOutInTwips) {
    auto* diary = OpenMayDiary();
    ASSERT_NE(diary, nullptr);
    using common::ui::TwipsToPixelsX;
    using common::ui::TwipsToPixelsY;
    const QFontMetrics small(QFont("Arial", 6)), large(QFont("Arial", 8));
    const int day = std::max(
        {TwipsToPixelsX(200, diary), small.horizontalAdvance("31") + 4, large.horizontalAdvance("W") + 4});
    const int names = std::max(TwipsToPixelsX(850, diary), large.horizontalAdvance("September") + 4);
    const int row = std::max({TwipsToPixelsY(200, diary), small.height() + 2, large.height() + 2});
    for (QTableWidget* g : {diary->CurrentDiary, diary->Diary}) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_EQ(g->columnWidth(0), names);
        EXPECT_EQ(g->columnWidth(1), std::max(1, TwipsToPixelsX(30, diary)));
        for (int c = 2; c < 39; ++c)
            EXPECT_EQ(g->columnWidth(c), day) << c;
        EXPECT_EQ(g->rowHeight(1), std::max(1, TwipsToPixelsY(30, diary)));
        for (int r : {0, 2, g->rowCount() - 1})
            EXPECT_EQ(g->rowHeight(r), row) << r;
    }
    for (int n = 0; n < 7; ++n) {
        auto* cell = diary->findChild<QLabel*>(QString("Legend(%1)").arg(n));
        ASSERT_NE(cell, nullptr) << n;
        EXPECT_EQ(cell->width(), std::max(TwipsToPixelsX(200, diary), small.horizontalAdvance("31") + 4))
            << n;
        EXPECT_EQ(cell->height(), std::max(TwipsToPixelsY(200, diary), small.height() + 2)) << n;
    }
}
