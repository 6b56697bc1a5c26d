/*
 * Walks the wizards for an employee's cumulative figures page by page, as a user would, and checks
 * the messages raised, the page reached and what ends up in the session, the stored totals and the
 * employee screen. A test opens an employee with OpenNew or OpenChange, calls Start, then chooses
 * options, fills boxes with Type and moves on with Press. Page() gives the page shown at that
 * moment, so a pointer kept from before a move belongs to the page left behind. Answers are queued
 * before the press that asks for them, and Titles() goes on growing until the prompter is cleared.
 */
#include "CumulativeWizardFixture.h"


// On the P45 page Enter runs from the tax code to the pay and the tax, passing the Month 1 list; on the
// list a choice stays there and Enter goes on to the pay. On the late-P45 page Enter on the list goes on to
// Next.
TEST_F(Wizard, EnterOnTheP45PageGoesFromTheCodeToThePayAndFromTheMonth1ListToo) {
    OpenNew();
    ASSERT_TRUE(Start());
    Press(&Wizard_Cumulative_Page::NextBtn);
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");
    // Settles before reading, so that a focus move which arrives through the event loop after the
    // key press is counted. Read straight after the key, the focus could still be the old box.
    const auto focus = [] {
        Settle();
        return QApplication::focusWidget();
    };
    Wizard_Cumulative_Page* p = Page();
    p->box[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(focus(), p->box[1]);
    p->Month1Combo->setFocus(Qt::TabFocusReason);
    p->Month1Combo->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand. Without it the test would not show that the handling of a user's
    // choice leaves the focus on the list.
    emit p->Month1Combo->activated(1);
    EXPECT_EQ(focus(), p->Month1Combo);
    QTest::keyClick(p->Month1Combo, Qt::Key_Return);
    EXPECT_EQ(focus(), p->box[1]);
    EXPECT_EQ(p->Month1Combo->currentIndex(), 1);
    EXPECT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");

    Press(&Wizard_Cumulative_Page::Back);
    Page()->Options[2]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_LateP45");
    // Taken again because p still points at the P45 page left by Back.
    p = Page();
    p->Month1Combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p->Month1Combo, Qt::Key_Return);
    EXPECT_EQ(focus(), p->NextBtn);
}

// Tries one P45 page with several faulty entries before a good one. The prompter is cleared
// between the later tries, so Titles() holds just what the latest Next raised, and the last try
// must raise nothing. The figures go to CurrentEmployee and the code to the screen's boxes; this
// route writes no totals period, hence the zero from PeriodsInUse at the end.
TEST_F(Wizard, JoinerWithP45GivesTheCodeAndPreviousFiguresToTheEmployeeScreen) {
    OpenNew();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Page(""), "Wizard_Cumulative_New_FirstScreen");
    EXPECT_EQ(Page()->windowTitle(), "New Employee Wizard");
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_Options");
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "522L");

    // Refusals: no code; a month 1 code with figures; tax above pay.
    Page()->box[0]->clear();
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), std::vector<std::string>{"No tax code"});
    // The refusal is there straight after Type, with no press of Next, so this check belongs to
    // the code box itself. The missing code above was reported on Next.
    Type(0, "NI");
    EXPECT_EQ(Titles().back(), "Error in entry of the tax code");
    Type(0, "S522L");
    Type(1, "1500");
    Type(2, "2000");
    EXPECT_EQ(Page()->box[1]->text().trimmed(), "1500.00");
    // Both faults are present now: month 1 is chosen with figures entered, and the tax of 2000 is
    // above the pay of 1500. Only the month 1 question appears, because it is asked first and the
    // answer No ends the attempt. With the list back at 0 the same figures reach the second
    // question, "Possible error".
    Page()->Month1Combo->setCurrentIndex(1);
    prompter.Clear();
    prompter.QueueAnswer(Answer::No);
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Entries may be wrong."});
    Page()->Month1Combo->setCurrentIndex(0);
    prompter.Clear();
    prompter.QueueAnswer(Answer::No);
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Possible error"});
    EXPECT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");
    Type(2, "200");
    Snap();
    prompter.Clear();
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_TRUE(prompter.History().empty());
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45_Finish");
    Snap();
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_FALSE(Page());
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(screen->TaxCodeBox->text().trimmed(), "S522L");
    EXPECT_EQ(screen->Month1Combo->currentIndex(), 0);
    EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentPay, 1500);
    EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentTax, 200);
    EXPECT_FALSE(screen->CummBtn->icon().isNull());
    EXPECT_EQ(PeriodsInUse(), 0);
}

// The previous employment's tax typed and never left is stored however the page is left by Next: by Enter
// from the box and on Next, or by a click.
TEST_F(Wizard, P45TaxTypedThenNextIsStored) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Enter" : "click on Next");
        // The fixture is rebuilt by hand so that the click pass does not start with the 210 stored
        // by the Enter pass. TearDown has to come first, since the framework has already run
        // SetUp, and the loop must end with the fixture set up because the framework runs TearDown
        // once more after the body.
        TearDown();
        SetUp();
        OpenNew();
        ASSERT_TRUE(Start());
        Press(&Wizard_Cumulative_Page::NextBtn);
        Press(&Wizard_Cumulative_Page::NextBtn);
        ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");
        Type(1, "1500");
        Wizard_Cumulative_Page* p = Page();
        p->box[2]->setFocus(Qt::TabFocusReason);
        Settle();
        // keyClicks is used here in place of Type so that the text is still being edited when Next
        // is reached. The stored 210 then proves that leaving the page takes in an entry that was
        // never left.
        QTest::keyClicks(p->box[2], "210");
        if (byKey)
            QTest::keyClick(p->box[2], Qt::Key_Return);
        else
            QTest::mouseClick(p->NextBtn, Qt::LeftButton);
        // Enter in the last box goes on to Next, and Enter there presses it.
        if (byKey && QApplication::focusWidget() == p->NextBtn) QTest::keyClick(p->NextBtn, Qt::Key_Return);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Page("") == "Wizard_Cumulative_New_Joiner_P45_Finish"; }, 2000));
        // Going back shows that the page reloads the amount from what was kept, now with two
        // decimals, and going forward again must not lose it before Finish.
        Press(&Wizard_Cumulative_Page::Back);
        ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");
        EXPECT_EQ(Page()->box[2]->text().trimmed(), "210.00");
        Press(&Wizard_Cumulative_Page::NextBtn);
        Press(&Wizard_Cumulative_Page::Finish);
        EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentPay, 1500);
        EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentTax, 210);
    }
}

// On the P45 page each caption stands over the boxes it names: the tax code's over the code box, the
// previous employment's between the month 1 list and the pay box.
TEST_F(Wizard, P45PageCaptionsStandOverTheirOwnBoxes) {
    OpenNew();
    ASSERT_TRUE(Start());
    Press(&Wizard_Cumulative_Page::NextBtn);
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");
    auto* page = Page();
    Settle();
    // Positions are mapped to the page because a label and a box need not share a parent. bottom
    // is top plus height, the first row below the widget: one 20 high at y 10 covers rows 10 to 29
    // and gives 30, so a box starting at 30 touches it without overlapping and passes the LE
    // checks.
    const auto top = [page](QWidget* w) { return w->mapTo(page, QPoint(0, 0)).y(); };
    const auto bottom = [&](QWidget* w) { return top(w) + w->height(); };
    QLabel* code = nullptr;
    QLabel* previous = nullptr;
    for (auto* l : page->findChildren<QLabel*>()) {
        if (l->text().startsWith("Tax Code (Item 6 of P45)")) code = l;
        if (l->text().startsWith("Previous Employment Pay and Tax")) previous = l;
    }
    // The labels are found by how their text begins, so a changed caption leaves the pointer null
    // and stops the test here, before bottom() would use it.
    ASSERT_NE(code, nullptr);
    ASSERT_NE(previous, nullptr);
    EXPECT_LE(bottom(code), top(page->box[0]));
    EXPECT_GE(top(previous), bottom(page->Month1Combo));
    EXPECT_LE(bottom(previous), top(page->box[1]));
    EXPECT_LT(top(page->box[1]) - bottom(previous), page->box[1]->height()); // next to it, not far above
    SaveScreenshot(page, "Wizard_Cumulative_New_Joiner_P45-captions");
}

TEST_F(Wizard, LateP45AndP46SetTheEmergencyCode) {
    OpenNew();
    // Planted so that the 0 expected after the first Finish proves the late-P45 route clears the
    // previous pay. Left at zero from the start, the check would pass even if nothing were
    // cleared.
    session.CurrentEmployee.PreviousEmploymentPay = 99;
    Start();
    Press(&Wizard_Cumulative_Page::NextBtn);
    Page()->Options[2]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_LateP45");
    Page()->box[0]->clear();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Titles(), std::vector<std::string>{"No tax code"});
    EXPECT_NE(prompter.History()[0].Text.find("The current emergency tax code is 522L month1."),
              std::string::npos);
    Type(0, "120H");
    Page()->Month1Combo->setCurrentIndex(1);
    Page()->Month1Combo->activated(1);
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    // This message informs but does not hold the wizard: the Finish page still follows, and 120H
    // with month 1 reaches the employee screen just as entered.
    EXPECT_EQ(Titles().back(), "Tax code needs upgrading.");
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_LateP45_Finish");
    Snap();
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_EQ(screen->TaxCodeBox->text().trimmed(), "120H");
    EXPECT_EQ(screen->Month1Combo->currentIndex(), 1);
    EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentPay, 0);

    // The choices are remembered while the employee screen stays open.
    Start();
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_TRUE(Page()->Options[2]->isChecked());
    Page()->Options[3]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P46");
    // Choosing this statement sets both the code and the month 1 list, with nothing typed. Finish
    // then replaces the 120H which the first run left on the employee screen.
    Page()->Options[1]->click();
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "522L");
    EXPECT_EQ(Page()->Month1Combo->currentIndex(), 1);
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P46_Finish");
    Snap();
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_EQ(screen->TaxCodeBox->text().trimmed(), "522L");
    EXPECT_EQ(screen->Month1Combo->currentIndex(), 1);
}

TEST_F(Wizard, StartOfYearClearsPreviousFiguresOnly) {
    OpenNew();
    // A tax figure is planted so that its return to zero can be seen. The tax code must come
    // through untouched, and this route offers Finish straight from its first page after the
    // options.
    session.CurrentEmployee.PreviousEmploymentTax = 5;
    Start();
    Press(&Wizard_Cumulative_Page::NextBtn);
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_BeginningofYear");
    Snap();
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentTax, 0);
    EXPECT_EQ(screen->TaxCodeBox->text().trimmed(), "522L");
}

// Takes on an employee in period 6 through all the totals pages and follows the typed figures into
// the stored record. The typed pay and tax to date include the previous employment, and the record
// holds what is left without it: 15000 less 3000 gives 12000 taxable pay, and 2590.90 less 400
// gives 2190.90 tax.
TEST_F(Wizard, TakeOnOfANewEmployeeReachesTheFileOnlyWithTheSave) {
    OpenNew();
    Start();
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals1");
    {
        // The P45 note stands between the tax-to-date box and the two boxes it speaks of.
        QLabel* note = nullptr;
        for (auto* l : Page()->findChildren<QLabel*>())
            if (l->text().startsWith("Entries in these boxes only if")) note = l;
        ASSERT_TRUE(note);
        const auto top = [&](const QWidget* w) { return w->mapTo(Page(), QPoint(0, 0)).y(); };
        EXPECT_GE(top(note), top(Page()->box[2]) + Page()->box[2]->height());
        EXPECT_LE(top(note) + note->height(), top(Page()->box[3]));
    }
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Missing data"});
    Type(0, "13");
    EXPECT_EQ(Titles().back(), "Error");
    Type(0, "6");
    Type(1, "15000");
    Type(2, "2590.90");
    Type(3, "3000");
    Type(4, "400");
    Snap();
    prompter.Clear();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals2");
    ExpectHintsWhole();
    // With no NIC entries Next asks first, and No keeps the page open, so the entries below go
    // into the same boxes. The prompter was cleared before this page was reached, so the question
    // stands alone in Titles().
    prompter.QueueAnswer(Answer::No);
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), std::vector<std::string>{"No NIC Data"});
    Type(0, "a");
    // The pence are dropped here: 2262.4 shows as 2262 and is stored as 2262. The two NIC amounts
    // in boxes 4 and 5 keep theirs, 2656.8 and 1240.8.
    Type(1, "2262.4");
    Type(4, "2656.8");
    Type(5, "1240.8");
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "A");
    EXPECT_EQ(Page()->box[1]->text().trimmed(), "2262");
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals3");
    // Each box has its note on its right: where on the P11 the figure is found, or what it is for.
    auto expectNotesBeside = [&](const std::vector<QString>& saying) {
        // An ASSERT in a lambda returns from the lambda alone, so a failure here is recorded but
        // the test goes on with the next page. The size check must stay ahead of the loop, which
        // indexes the boxes by the length of the list of sayings.
        ASSERT_EQ(Page()->box.size(), saying.size());
        for (size_t i = 0; i < saying.size(); ++i) {
            const auto* note = Page()->findChild<QLabel*>(QString("Note%1").arg(i));
            ASSERT_TRUE(note) << i;
            EXPECT_TRUE(note->text().contains(saying[i])) << note->text().toStdString();
            // geometry() is relative to the parent, so this comparison needs the note and its box
            // to have the same one. The two vertical checks together ask only that their rows
            // overlap, not that they line up.
            const QRect box = Page()->box[i]->geometry();
            EXPECT_GE(note->geometry().left(), box.right()) << i;
            EXPECT_LT(note->geometry().top(), box.bottom()) << i;
            EXPECT_GT(note->geometry().bottom(), box.top()) << i;
        }
    };
    expectNotesBeside({"column 1f", "column 1g", "column 1h", "column 1i"});
    Type(0, "70.05");
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals4");
    expectNotesBeside({"payslips only", "payslips only", "end of year returns"});
    Type(2, "54");
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_TotalsFinish");
    Snap();
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_FALSE(Page());
    EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentPay, 3000);
    EXPECT_EQ(PeriodsInUse(), 0); // not before the employee is saved
    // Sent by hand in place of a real save. Finish has already put the previous pay in
    // CurrentEmployee, but the period's totals wait for this signal, and exactly one period may
    // then be in use.
    emit screen->Saved();
    ASSERT_EQ(PeriodsInUse(), 1);
    const store::TotalsRecord t = Stored(6);
    EXPECT_DOUBLE_EQ(t.TaxablePayToDate, 12000);
    EXPECT_FLOAT_EQ(t.TaxToDate, 2190.90f);
    EXPECT_EQ(t.EarningsAtLELToDate[0], 2262);
    EXPECT_FLOAT_EQ(t.TotalNICToDate[0], 2656.8f);
    EXPECT_FLOAT_EQ(t.EmployeeNICToDate[0], 1240.8f);
    EXPECT_FLOAT_EQ(t.SSPToDate, 70.05f);
    EXPECT_FLOAT_EQ(t.StudentLoanToDate, 54);
    EXPECT_DOUBLE_EQ(t.NIablePayToDate, 0);
}

// Asks the same question twice over one typed entry. No must leave the wizard on its page; Yes
// must close it, enable the employee screen again and leave no totals period behind.
TEST_F(Wizard, CancelAfterAChangeAsksAndCancelledTakeOnLeavesTheSlotClean) {
    OpenNew();
    Start();
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    Type(0, "4");
    prompter.Clear();
    prompter.QueueAnswer(Answer::No);
    Press(&Wizard_Cumulative_Page::Cancel);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Cancel option"});
    EXPECT_EQ(Page(""), "Wizard_Cumulative_New_Totals1");
    prompter.QueueAnswer(Answer::Yes);
    // Escape takes the place of the Cancel button here and must end the wizard in the same way,
    // with the Yes queued just above.
    QTest::keyClick(Page(), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(Page());
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(PeriodsInUse(), 0);
}

// The employee screen gone under an open wizard (the program ending): the page shown goes with it at
// once, asking nothing, though typed figures would have made its Cancel ask.
TEST_F(Wizard, ThePageGoesWithTheEmployeeScreenAskingNothing) {
    OpenNew();
    Start();
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    Type(0, "4");
    // A QPointer turns null when its object is destroyed, so the check below proves that the page
    // was deleted with the screen and not merely hidden. A plain pointer would be left dangling.
    const QPointer<Wizard_Cumulative_Page> page = Page();
    ASSERT_TRUE(page);
    prompter.Clear();
    delete screen.data();
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(Titles().empty());
}

// Each message stands over the page that raised it, page after page; over the disabled employee screen,
// closing it brought that screen up over the page and left the keys with it. Once the wizard is closed,
// messages stand over the employee screen again.
TEST_F(Wizard, MessagesStandOverThePageShown) {
    OpenChange();
    Start();
    EXPECT_EQ(Controller()->MessagesOwner(), Page());
    Page()->Options[1]->click();
    // Press returns the page shown after the move, which is compared with the owner of the
    // messages. The owner has to follow at every move, since the page before it is no longer the
    // one shown.
    Wizard_Cumulative_Page* change1 = Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals1");
    EXPECT_EQ(Controller()->MessagesOwner(), change1);
    Type(0, "1");
    Wizard_Cumulative_Page* change2 = Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals2");
    EXPECT_EQ(Controller()->MessagesOwner(), change2);
    Press(&Wizard_Cumulative_Page::Cancel);
    EXPECT_FALSE(Page());
    EXPECT_EQ(Controller()->MessagesOwner(), screen.data());
}

TEST_F(Wizard, ViewingAMonthAndFinishingKeepsTheFiguresShownWholeAndClearsTheOtherLetters) {
    OpenChange();
    store::TotalsRecord t = store::BlankTotals();
    // Carries a fraction that two decimals cannot show. If Finish read the figure back from its
    // box, 5000.004 would be stored rounded and the exact comparison at the end would fail.
    t.TaxablePayToDate = 5000.004;
    t.TaxToDate = 700.25f;
    // One letter more than the page has room for, and not consecutive, so the test also covers how
    // stored positions are matched to the rows shown.
    const size_t letters[] = {0, 3, 7, 8}; // A, D, J, L
    for (size_t i : letters) {
        t.EarningsAtLELToDate[i] = 377;
        t.EarningsLELtoETToDate[i] = 58.5f;
        t.EarningsETtoUELToDate[i] = 1000.01f;
        t.TotalNICToDate[i] = 222.22f;
        t.EmployeeNICToDate[i] = 111.11f;
    }
    t.TotalNICToDate[1] = 5; // B: NIC but no 1a total
    t.SSPToDate = 10;
    t.GrossPayToDate = 5200;
    StoreMonth2(t);

    Start();
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_FirstScreen");
    EXPECT_EQ(Page()->windowTitle(), "Wizard to change cumulative figures");
    Snap();
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals1");
    Snap();
    // setText neither emits editingFinished nor moves the focus, so the refusal comes from
    // pressing Next and not from leaving the box.
    Page()->box[0]->setText("13");
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), std::vector<std::string>{"No entry for tax period."});
    Page()->box[0]->setText("2");
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals2");
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "6000.00");
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals3");
    // A letter and its five figures take six boxes, so the third letter stands at 2 x 6 = 12. J is
    // the third of the stored letters that have a 1a total; B, which has none, takes no row.
    EXPECT_EQ(Page()->box[12]->text().trimmed(), "J");
    ExpectHintsWhole();
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals4");
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals5");
    {
        QStringList shown;
        // contains compares whole strings, so each note must match in full, including the double
        // spaces and the trailing space of the first one.
        for (const QLabel* label : Page()->findChildren<QLabel*>())
            shown << label->text();
        for (const char* note :
             {"This figure only appears on the payslip - it is not used in payroll calculations.  It will "
              "include any NHS employee pension contributions. ",
              "This is the pension figure for this employment only.",
              "These two fields only apply to a limited number of employees.  Only the figures for this "
              "employment are shown."})
            EXPECT_TRUE(shown.contains(note)) << note;
    }
    Snap();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_TotalsFinish");
    Snap();
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_FALSE(Page());
    const store::TotalsRecord after = Stored(2);
    EXPECT_DOUBLE_EQ(after.TaxablePayToDate, 5000.004);
    EXPECT_FLOAT_EQ(after.TaxToDate, 700.25f);
    // A, D and J, shown, keep their NIC exactly; L (a fourth letter) and B (no 1a total) were not shown
    // and are cleared.
    store::TotalsRecord expected = t;
    employees::ClearNICLetter(expected, 1);
    employees::ClearNICLetter(expected, 8);
    // Comparing with a copy that has just two letters cleared catches both kinds of error: a shown
    // letter that was altered and an unshown one that was kept.
    EXPECT_EQ(NICTotalsOf(after), NICTotalsOf(expected));
    EXPECT_FLOAT_EQ(after.SSPToDate, 10);
    EXPECT_DOUBLE_EQ(after.GrossPayToDate, 5200);
}

// The change wizard opens on its first task, the previous employment's pay and tax, ready for Next.
TEST_F(Wizard, ChangeWizardOpensOnItsFirstOption) {
    OpenChange();
    Start();
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_FirstScreen");
    ASSERT_EQ(Page()->Options.size(), 3u);
    for (std::size_t i = 0; i < Page()->Options.size(); ++i)
        EXPECT_EQ(Page()->Options[i]->isChecked(), i == 0) << i;
    // The first option is already chosen, so the focus can rest on Next and the task starts
    // without any choice being made.
    EXPECT_EQ(QApplication::focusWidget(), Page()->NextBtn);
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(Page(""), "Wizard_Cumulative_Change_PreviousPayTax");
}

// Each page of the change wizard stands where the one before it stood, however its texts wrap.
TEST_F(Wizard, EveryChangePageOpensWhereThePreviousOneStood) {
    OpenChange();
    Start();
    // Near the right edge of the screen, where a page that is wide for a moment would be pulled in.
    const QRect room = Page()->screen()->availableGeometry();
    Page()->move(room.right() - Page()->frameGeometry().width() - 2, room.top() + 40);
    Settle();
    // Taken before the first move, so the first pass of the loop compares Totals1 with the opening
    // screen.
    QPoint previous = Page()->pos();
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    Type(0, "1");
    for (const char* expected :
         {"Wizard_Cumulative_Change_Totals1", "Wizard_Cumulative_Change_Totals2",
          "Wizard_Cumulative_Change_Totals3", "Wizard_Cumulative_Change_Totals4",
          "Wizard_Cumulative_Change_Totals5", "Wizard_Cumulative_Change_TotalsFinish"}) {
        ASSERT_EQ(Page(""), expected);
        ASSERT_TRUE(Settle()); // a late resize, and any move it brings
        // Only a page too wide to stand there whole moves, and then only as far as the screen's edge.
        const int x = std::min(previous.x(), room.right() + 1 - Page()->frameGeometry().width());
        EXPECT_EQ(Page()->pos(), QPoint(x, previous.y())) << expected;
        previous = Page()->pos();
        Press(&Wizard_Cumulative_Page::NextBtn);
    }
}

TEST_F(Wizard, ChangeOfPreviousPayAsksAndMarksTheChange) {
    OpenChange();
    session.CurrentEmployee.PreviousEmploymentPay = 1000;
    Start();
    Page()->Options[0]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_PreviousPayTax");
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "1000.00");
    Type(0, "1200");
    Snap();
    prompter.QueueAnswer(Answer::Yes);
    Press(&Wizard_Cumulative_Page::Finish);
    ASSERT_EQ(Titles(), std::vector<std::string>{"Adjustment of previous pay and tax"});
    // rfind from position 0 tests only the beginning of the message: 1200 less 1000 gives an
    // increase of 200.00. The pound sign is the single byte A3, and the literal is split after it
    // because a hex escape runs on through all following hex digits and would swallow the 200.
    EXPECT_EQ(prompter.History()[0].Text.rfind("You have increased the Previous Employment Pay by  \xA3"
                                               "200.00",
                                               0),
              0u);
    EXPECT_FALSE(Page());
    EXPECT_FLOAT_EQ(session.CurrentEmployee.PreviousEmploymentPay, 1200);
    EXPECT_EQ(screen->Flags.PreviousPayTaxChanged, -1);
}

// Stores two periods and starts the year's figures afresh twice, first cancelling in the new
// wizard and then finishing it. Two questions guard the step: No to the first stops it there with
// the second unasked, and Yes to both opens the new employee wizard while the stored periods
// remain.
TEST_F(Wizard, RestartKeepsTheYearsFiguresUntilTheNewWizardFinishes) {
    OpenChange();
    store::TotalsRecord t = store::BlankTotals();
    t.TaxablePayToDate = 3000;
    employees::StoreTotalsRecord(session.Data, Slot, 1, t);
    employees::StoreTotalsRecord(session.Data, Slot, 2, t);

    Start();
    Page()->Options[2]->click();
    prompter.QueueAnswer(Answer::No);
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Previous figures will be lost!"});
    EXPECT_EQ(Page(""), "Wizard_Cumulative_Change_FirstScreen");
    prompter.Clear();
    prompter.QueueAnswer(Answer::Yes);
    prompter.QueueAnswer(Answer::Yes);
    Press(&Wizard_Cumulative_Page::NextBtn);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Previous figures will be lost!", "Check again."}));
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_FirstScreen");
    Press(&Wizard_Cumulative_Page::Cancel);
    EXPECT_FALSE(Page());
    EXPECT_EQ(PeriodsInUse(), 2); // cancelled: nothing lost

    Start();
    Page()->Options[2]->click();
    prompter.QueueAnswer(Answer::Yes);
    prompter.QueueAnswer(Answer::Yes);
    Press(&Wizard_Cumulative_Page::NextBtn);
    Press(&Wizard_Cumulative_Page::NextBtn);
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_FALSE(Page());
    // Both periods are gone as soon as Finish is pressed, with no Saved signal sent, unlike the
    // take-on of a new employee. The employee's own record must survive the clearing, which the
    // surname shows.
    EXPECT_EQ(PeriodsInUse(), 0);
    EXPECT_EQ(session.Data.ReadEmployeeRecord(Slot).Surname.Trimmed(), "Jones");
}
