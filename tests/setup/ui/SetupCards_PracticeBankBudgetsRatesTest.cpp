// The setup screen's cards: practice, bank, budgets, rates, pension and previous years.
#include "SetupScreenFixture.h"

namespace {

// The budget dialog shown, a window of its own.
setup::ui::SetupOptions_SetBudgets2frm* BudgetDialog() {
    // The cast gives null when no such window is shown or it is of another type, so callers assert
    // the result before using it. The focus test below also reads null as proof that the dialog
    // has closed.
    return qobject_cast<setup::ui::SetupOptions_SetBudgets2frm*>(ShownWindow("SetupOptions_SetBudgets2frm"));
}
TEST_F(SetupScreen, EveryCardIsShownAndTheHiddenTabsHaveNone) {
    EXPECT_EQ(Screen->windowTitle(), "Setup Options");
    // Card numbers run up to 18 but there are 16 tabs: the numbers have gaps, so a card's number
    // is not its tab position and has to go through IndexOfTab, which answers -1 for a card
    // without a tab.
    EXPECT_EQ(Screen->MhTab1->count(), 16);
    // Every card fits a screen of 1024 by 768.
    for (int i = 0; i < Screen->MhTab1->count(); ++i) {
        // minimumSizeHint is the least size the card's layout can take. The limits of 980 by 700
        // leave 44 pixels of width and 68 of height on such a screen for what surrounds the card.
        const QSize least = Screen->MhTab1->widget(i)->minimumSizeHint();
        EXPECT_LE(least.width(), 980) << Screen->MhTab1->tabText(i).toStdString();
        EXPECT_LE(least.height(), 700) << Screen->MhTab1->tabText(i).toStdString();
    }
    EXPECT_EQ(SetupOptions_Mainfrm::IndexOfTab(9), -1);
    EXPECT_EQ(SetupOptions_Mainfrm::IndexOfTab(13), -1);
    // The number in a caption is not the card number either: card 15 is captioned 12. The
    // screenshot names below follow the caption.
    EXPECT_EQ(Screen->MhTab1->tabText(SetupOptions_Mainfrm::IndexOfTab(15)), "12 - Tax / NIC Parameters");
    SaveScreenshot(Screen.get(), "SetupOptions_Mainfrm_0_Instructions");
    // These cards open without an answer being queued. Cards 15 and 10 are kept out of the list
    // because opening them brings up a prompt.
    const std::pair<int, const char*> cards[] = {
        {1, "1_ProgramOptions"}, {2, "2_Passwords"},     {3, "3_Paye"},           {4, "4_Pension"},
        {5, "5_Budgets"},        {6, "6_GroupHeadings"}, {7, "7_Bank"},           {12, "11_TaxCodes"},
        {16, "13_Appearance"},   {17, "14_Upgrade"},     {18, "15_PreviousYears"}};
    for (const auto& [tab, name] : cards) {
        Card(tab, QString("SetupOptions_Mainfrm_") + name);
        EXPECT_EQ(Screen->CurrentTab(), tab);
    }
    // The rates card asks its question while it opens, so the answer must be waiting before
    // Card(15) is called. A No would lead back to the instructions instead.
    Prompter.QueueAnswer(platform::Answer::Yes);
    Card(15, "SetupOptions_Mainfrm_12_Rates");
    Card(10, "SetupOptions_Mainfrm_9_SummaryDesigner");
    EXPECT_EQ(Prompter.History().back().Title, "User-Defined headings");
}

// Enter on a card's focused OK presses it. F2 is the OK key of the user-definable summaries card only:
// on the other cards it must not store anything (on the rates card it would store the rates).
TEST_F(SetupScreen, EnterPressesTheCardsOwnOKAndF2OnlyOnTheSummariesCard) {
    // The buttons are given as functions, not pointers, because the loop reopens the screen before
    // each pass. Reading Screen only when okOf() is called gives the button of the screen now
    // open.
    const std::pair<int, std::function<QPushButton*()>> cards[] = {
        {3, [this] { return Screen->Paye->OK3; }},
        {4, [this] { return Screen->Pension->OK4; }},
        {7, [this] { return Screen->Bank->OK5; }},
        {10, [this] { return Screen->SummaryDesigner->OK9; }}};
    for (const auto& [tab, okOf] : cards) {
        SCOPED_TRACE(tab);
        for (const bool byEnter : {false, true}) {
            // The summaries card is tried with F2 only, so there are seven passes: F2 and Enter on
            // cards 3, 4 and 7, and F2 on card 10.
            if (tab == 10 && byEnter) continue;
            // A pressed OK can leave the setup screen, so each pass starts from a reopened one.
            Reopen();
            Screen->show();
            QApplication::setActiveWindow(Screen.get());
            // Key presses and focus checks depend on the window being active; without it
            // QApplication::focusWidget() may be null.
            ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
            Card(tab);
            QPushButton* ok = okOf();
            int pressed = 0;
            const auto connection = QObject::connect(ok, &QPushButton::clicked, [&pressed] { ++pressed; });
            // An answer is queued only where OK is expected to be pressed, for a message that the
            // press may raise.
            if (byEnter || tab == 10) Prompter.QueueAnswer(platform::Answer::Ok);
            if (byEnter) {
                ok->setFocus();
                QTest::keyClick(ok, Qt::Key_Return);
            } else {
                // F2 is sent to whatever holds the focus after the card opens, not to the OK
                // button, so the pass shows what the key does for someone who has just arrived on
                // the card.
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            }
            // The lambda holds a reference to the local counter, which ends with this pass, so the
            // connection must not outlive it.
            QObject::disconnect(connection);
            // The condition groups as (byEnter || tab == 10) ? 1 : 0. F2 on card 3 therefore
            // expects 0 presses, Enter on card 3 expects 1, and F2 on card 10 expects 1.
            EXPECT_EQ(pressed, byEnter || tab == 10 ? 1 : 0) << (byEnter ? "Enter" : "F2");
        }
    }
}

TEST_F(SetupScreen, PracticeDetailsEnteredOnTheCardSurviveARestart) {
    Card(3);
    Type(Screen->Paye->PAYEbox[0], "Riverside Surgery");
    Type(Screen->Paye->PAYEbox[5], "Upton");
    Type(Screen->Paye->PAYEbox[6], "123");
    Type(Screen->Paye->PAYEbox[7], "AB45678");
    Type(Screen->Paye->PAYEbox[9], "Secret99");
    EXPECT_EQ(Screen->Paye->PAYEbox[9]->echoMode(), QLineEdit::Password);
    SaveScreenshot(Screen.get(), "SetupOptions_Mainfrm_3_Paye_filled");
    Screen->Paye->OK3->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(MenuShown, 1);
    const auto stored = OnDisk();
    EXPECT_EQ(stored.PracticeName, "Riverside Surgery");
    EXPECT_EQ(stored.EmployerPAYEReference, "AB45678");
    EXPECT_EQ(stored.GatewayPassword, "Secret99");
    // Entering the card again shows the stored values.
    Reopen();
    Card(3);
    // The text is trimmed before comparing, so blanks used as padding around the stored name do
    // not matter.
    EXPECT_EQ(Screen->Paye->PAYEbox[0]->text().trimmed(), "Riverside Surgery");
}

TEST_F(SetupScreen, TheIncentiveMonthListIsWhiteOnlyWhileTheBoxIsTicked) {
    Card(3);
    auto face = [this] {
        QComboBox* list = Screen->Paye->IncentiveCombo;
        // The colour is read from the painted widget, not from its palette. The point lies 40
        // pixels in from the right edge at half height, to land on the plain face between the text
        // and the arrow.
        return list->grab().toImage().pixelColor(list->width() - 40, list->height() / 2);
    };
    EXPECT_FALSE(Screen->Paye->IncentiveCombo->isEnabled());
    EXPECT_EQ(face(), common::ui::FormBackColour(nullptr)) << face().name().toStdString();
    Screen->Paye->IncentiveCheck->setChecked(true);
    EXPECT_EQ(face(), QColor(Qt::white)) << face().name().toStdString();
    Screen->Paye->IncentiveCheck->setChecked(false);
    EXPECT_EQ(face(), common::ui::FormBackColour(nullptr)) << face().name().toStdString();
}

TEST_F(SetupScreen, CancelAndEscapeLeaveEverythingAsItWas) {
    // The whole file is kept as a string and compared after Escape, so a change to any field would
    // show, not only to those touched here.
    const std::string before = Shipped.Folder.Read("Pract07.dat");
    Card(16);
    Screen->Appearance->cloud[3]->click();
    // The colour is set directly on the card, which leaves a pending choice for Escape to drop: it
    // must be back at -1 afterwards.
    Screen->Appearance->ChosenColour = 0x00FF00;
    Screen->Appearance->ColourScheme[1]->setChecked(true);
    QTest::keyClick(Screen.get(), Qt::Key_Escape);
    EXPECT_TRUE(Left());
    EXPECT_EQ(Shipped.Folder.Read("Pract07.dat"), before);
    EXPECT_EQ(Session.Practice.BackgroundOption, 1);
    EXPECT_EQ(Screen->Appearance->ChosenColour, -1);
    Reopen();
    Card(16);
    // The button index equals the stored option: BackgroundOption is still 1, so cloud[1] is
    // ticked and the click on cloud[3] has left no trace.
    EXPECT_TRUE(Screen->Appearance->cloud[1]->isChecked());
}

TEST_F(SetupScreen, BankDetailsOnTheCard) {
    Card(7);
    // Switched off, everything below the switch is grey, the electronic banking too.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Screen->Bank->BankLowerFrame, Screen->Bank->ElectronicFrame,
                                         Screen->Bank->BankSystemLabel, Screen->Bank->BankExportCombo})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The labels beside the switch are searched by their text, and one match among them is enough.
    bool manualPage = false;
    for (const QLabel* label : Screen->Bank->BankCheck->parentWidget()->findChildren<QLabel*>())
        manualPage = manualPage || label->text() == "Manual page 47";
    EXPECT_TRUE(manualPage);
    Screen->Bank->BankCheck->setChecked(true);
    EXPECT_TRUE(Screen->Bank->ElectronicFrame->isEnabled());
    EXPECT_TRUE(Screen->Bank->BankSystemLabel->isEnabled());
    // Box 5 already holds eight zeros when the bank is switched on, which is why only boxes 0 to 4
    // are typed below.
    EXPECT_EQ(Screen->Bank->BankBox[5]->text().trimmed(), "00000000");
    Type(Screen->Bank->BankBox[0], "Northern Bank");
    Type(Screen->Bank->BankBox[1], "Upton");
    Type(Screen->Bank->BankBox[2], "34-56-78");
    Type(Screen->Bank->BankBox[3], "12345678");
    Type(Screen->Bank->BankBox[4], "Riverside Surgery");
    // The first OK is refused for the sort code with hyphens and the screen stays open. Only that
    // box is then retyped, as 345678, and the second OK goes through with the other entries still
    // in place.
    Screen->Bank->OK5->click();
    EXPECT_EQ(Prompter.History().back().Title, "ERROR");
    EXPECT_FALSE(Left());
    Type(Screen->Bank->BankBox[2], "345678");
    // The format list is white while electronic banking is ticked, in the form's grey while it is not.
    auto face = [this] {
        QComboBox* list = Screen->Bank->BankExportCombo;
        return list->grab().toImage().pixelColor(list->width() - 40, list->height() / 2);
    };
    // This check must come before ElectronicCheck is ticked: the bank itself is on by now, yet the
    // list keeps the grey face until electronic banking is on too.
    EXPECT_EQ(face(), common::ui::FormBackColour(nullptr)) << face().name().toStdString();
    Screen->Bank->ElectronicCheck->setChecked(true);
    EXPECT_EQ(face(), QColor(Qt::white)) << face().name().toStdString();
    // The format at index 5, together with the tick above, is what the checks of DirectBank and
    // Extension after OK rest on.
    Screen->Bank->BankExportCombo->setCurrentIndex(5);
    SaveScreenshot(Screen.get(), "SetupOptions_Mainfrm_7_Bank_filled");
    Screen->Bank->OK5->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(DirectBank, 1);
    EXPECT_EQ(Extension, ".TXT");
    EXPECT_EQ(store::Trim(OnDisk().BankName), "Northern Bank");
}

// A sort code typed with hyphens is cut to its first six characters on leaving its box, as every bank
// box is cut to its width; OK refuses what is left with the sort code message.
TEST_F(SetupScreen, ASortCodeTypedWithHyphensIsCutToSixAndRefusedByOk) {
    // The test follows the focus from box to box, which needs an active window.
    ASSERT_TRUE(Active());
    Card(7);
    Screen->Bank->BankCheck->setChecked(true);
    Type(Screen->Bank->BankBox[0], "Northern Bank");
    Type(Screen->Bank->BankBox[1], "Upton");
    Type(Screen->Bank->BankBox[3], "12345678");
    Type(Screen->Bank->BankBox[4], "Riverside Surgery");
    Screen->Bank->BankBox[2]->setFocus();
    // The code is typed key by key with the focus in the box, because the cut happens on leaving
    // it. Return moves on to box 3, and of the eight characters 40-12-34 the first six, 40-12-,
    // remain.
    QTest::keyClicks(Screen->Bank->BankBox[2], "40-12-34");
    QTest::keyClick(Screen->Bank->BankBox[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Screen->Bank->BankBox[3]);
    EXPECT_EQ(Screen->Bank->BankBox[2]->text().trimmed().toStdString(), "40-12-");
    Screen->Bank->OK5->click();
    // Calling back() on an empty history would be undefined, so the test stops here if no message
    // was raised.
    ASSERT_FALSE(Prompter.History().empty());
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with this sentence; what follows it is left open.
    EXPECT_EQ(
        Prompter.History().back().Text.rfind("You have entered the practice bank sort code incorrectly.", 0),
        0u);
    EXPECT_FALSE(Left());
    EXPECT_EQ(QApplication::focusWidget(), Screen->Bank->BankBox[2]);
}

TEST_F(SetupScreen, BudgetDialogSplitsTheAnnualTotal) {
    Card(5);
    Type(Screen->Budgets->sourcebox[0], "Core staff");
    // Budgets are counted from 1 here and in the stored arrays, but the card's boxes and buttons
    // from 0. Budget 1 is thus sourcebox[0] and BudgetBox[0] on the card.
    Screen->Budgets->BudgetBtn_Click(1);
    auto* dialog = BudgetDialog();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(MadeOver(*dialog, *Screen));
    // While the dialog is open the setup screen is disabled, and closing the dialog must enable it
    // again, as checked after OK below.
    EXPECT_FALSE(Screen->isEnabled());
    // At the centre of the screen, not where the window system would put it.
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Two pixels of slack allow for rounding when sizes are odd.
    EXPECT_LE((dialog->frameGeometry().center() - middle).manhattanLength(), 2);
    // Box 12 of the dialog is the annual total and boxes 0 to 11 are the months. 1000.06 / 12 is
    // 83.338..., cut to 83.33. Eleven months of that make 916.63, and the last month takes the
    // remaining 83.43, so that the twelve add up to the total exactly.
    dialog->BudgetBox[12]->setText("1000.06");
    // Split asks before it overwrites the months, so the Yes has to be queued first.
    Prompter.QueueAnswer(platform::Answer::Yes);
    dialog->Split_Click();
    EXPECT_EQ(dialog->BudgetBox[0]->text().trimmed(), "83.33");
    EXPECT_EQ(dialog->BudgetBox[11]->text().trimmed(), "83.43");
    SaveScreenshot(dialog, "SetupOptions_SetBudgets2frm");
    dialog->OK_Click();
    Settle();
    EXPECT_TRUE(Screen->isEnabled());
    EXPECT_EQ(Screen->Budgets->BudgetBox[0]->text().trimmed(), "1000.06");
    // The month is stored as soon as the dialog's OK is pressed, before the card's own OK7. The
    // first index is the month counted from 1 and the second the budget, so the dialog's box 11 is
    // found at [12][1].
    EXPECT_DOUBLE_EQ(OnDisk().MonthlyBudget[12][1], 83.43);
    Screen->Budgets->OK7->click();
    // Names are stored padded with trailing blanks, and the comparison here includes them.
    EXPECT_EQ(OnDisk().BudgetNames[1], "Core staff          ");
}

// Closed by OK, Cancel or Escape, the dialog gives the focus back to the button that opened it.
// The names and the annual amounts each stand in a drawn frame with its caption, level row by row.
TEST_F(SetupScreen, BudgetNamesAndAmountsStandInFramesOfTheirOwn) {
    Card(5);
    const std::pair<const char*, const char*> frames[] = {{"Budget Names", "sourcebox%1"},
                                                          {"Annual Budgets", "BudgetBox%1"}};
    for (const auto& [caption, box] : frames) {
        SCOPED_TRACE(caption);
        QGroupBox* frame = nullptr;
        for (auto* g : Screen->Budgets->findChildren<QGroupBox*>())
            if (g->title() == caption) frame = g;
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->isVisible());
        for (int i = 0; i < 10; ++i) {
            // The %1 is replaced by the row number, giving object names from sourcebox0 to
            // sourcebox9. Searching from the frame finds a box only if it is a descendant of that
            // frame.
            auto* w = frame->findChild<QWidget*>(QString(box).arg(i));
            ASSERT_TRUE(w) << i;
            // A frame's geometry is given in its parent's coordinates, so the box is mapped to
            // that same parent before the two rectangles are compared.
            EXPECT_TRUE(
                frame->geometry().contains(QRect(w->mapTo(frame->parentWidget(), QPoint()), w->size())));
        }
    }
    for (size_t i = 0; i < 10; ++i) {
        // A name box and its amount box have different parents, so their heights on the card can
        // be compared only in global coordinates.
        const auto middle = [](QWidget* w) { return w->mapToGlobal(w->rect().center()).y(); };
        EXPECT_NEAR(middle(Screen->Budgets->sourcebox[i]), middle(Screen->Budgets->BudgetBox[i]), 2) << i;
    }
}

TEST_F(SetupScreen, BudgetDialogGivesTheFocusBackToItsButton) {
    ASSERT_TRUE(Active());
    Card(5);
    // Each way of closing is paired with a different budget, so focus left on the button of an
    // earlier round cannot satisfy a later one.
    const std::pair<int, std::function<void(setup::ui::SetupOptions_SetBudgets2frm*)>> closings[] = {
        {3, [](auto* d) { d->OK_Click(); }},
        {6, [](auto* d) { d->Cancel->click(); }},
        {10, [](auto* d) { QTest::keyClick(d, Qt::Key_Escape); }}};
    for (const auto& [budget, close] : closings) {
        SCOPED_TRACE(budget);
        Screen->Budgets->BudgetBtn_Click(budget);
        auto* dialog = BudgetDialog();
        ASSERT_TRUE(dialog);
        CloseActive(dialog, close);
        // The dialog is looked up afresh, as the old pointer may no longer be valid once it has
        // closed.
        ASSERT_FALSE(BudgetDialog());
        EXPECT_TRUE(Screen->isEnabled());
        EXPECT_EQ(Screen->focusWidget(), Screen->Budgets->BudgetBtn[static_cast<size_t>(budget - 1)]);
    }
}

// A new total left for Split and then not split is still checked against the months: the months and
// the total are never stored out of step.
TEST_F(SetupScreen, BudgetTotalNotSplitIsStillCheckedBeforeItIsStored) {
    Card(5);
    // Both ways of refusing the split are tried, with different totals, so the figures stored by
    // the first round cannot pass for those of the second.
    const std::pair<platform::Answer, double> rounds[] = {{platform::Answer::No, 1500},
                                                          {platform::Answer::Cancel, 1800}};
    for (const auto& [refusal, total] : rounds) {
        SCOPED_TRACE(total);
        Screen->Budgets->BudgetBtn_Click(2);
        auto* dialog = BudgetDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Help->text(), "Help");
        QApplication::setActiveWindow(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        dialog->BudgetBox[12]->setFocus();
        dialog->BudgetBox[12]->setText(QString::number(total));
        const size_t asked = Prompter.History().size();
        dialog->Split->setFocus(); // leaving the total for the split asks nothing yet
        EXPECT_EQ(Prompter.History().size(), asked);
        // With the split refused, the typed total stays in its box and the focus returns there,
        // while the months still hold their old figures when OK is clicked.
        Prompter.QueueAnswer(refusal);
        dialog->Split->click();
        EXPECT_EQ(QApplication::focusWidget(), dialog->BudgetBox[12]);
        // This Ok answers the "Wrong addition." message. Afterwards the new total is stored with
        // months that add up to it: 1500 in the first round, 1800 in the second.
        Prompter.QueueAnswer(platform::Answer::Ok);
        dialog->OK_Click();
        EXPECT_EQ(Prompter.History().back().Title, "Wrong addition.");
        Settle();
        const auto stored = OnDisk();
        double months = 0;
        for (int m = 1; m <= 12; ++m)
            months += stored.MonthlyBudget[static_cast<size_t>(m)][2];
        EXPECT_DOUBLE_EQ(stored.AnnualBudget[2], total);
        // The months are summed as doubles, so the sum is allowed a small rounding error, unlike
        // the single stored total.
        EXPECT_NEAR(months, total, 0.001);
        Settle(); // the dialog is gone
    }
}

// The rates card's figures end at their boxes' right edges as the card fills and when a box is left.
TEST_F(SetupScreen, RatesBoxesShowTheirValuesRightAligned) {
    Prompter.QueueAnswer(platform::Answer::Yes);
    Card(15);
    // For each box, filled is the text when the card opens, typed is what is put in, and left is
    // what shows once the focus has gone. Amounts gain two decimals, 10.5 becoming 10.50, while
    // the tax code stays plain text.
    const struct {
        const char* name;
        QLineEdit* box;
        QString filled;
        const char* typed;
        QString left;
    } cases[] = {
        {"lower rate", Screen->Rates->TaxText[0], "10.00", "10.5", "10.50"},
        {"lower bandwidth", Screen->Rates->TaxText[1], "2230.00", "2230", "2230.00"},
        {"tax code", Screen->Rates->TaxText[5], "522L", " 523L ", "523L"},
        {"SSP weekly rate", Screen->Rates->SSPField[1], "72.55", "72.6", "72.60"},
        {"SMP compensation", Screen->Rates->SMPField[1], "4.50", "5", "5.00"},
        {"student loan threshold", Screen->Rates->SLDBox[0], "15000.00", "15000", "15000.00"},
        {"upper earnings limit", Screen->Rates->Bands[2], "2904.00", "2904", "2904.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.box->text().trimmed(), c.filled);
        EXPECT_TRUE(rendered::EndsAtRightEdge(c.box));
    }
    Screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.box->setFocus(Qt::TabFocusReason);
        c.box->setText(c.typed);
        // The focus moves to OK without pressing it. Leaving the box is what formats the figure;
        // setText alone does not, and nothing is stored.
        Screen->Rates->OK12->setFocus(Qt::TabFocusReason);
        Settle();
        EXPECT_EQ(c.box->text().trimmed(), c.left);
        EXPECT_TRUE(rendered::EndsAtRightEdge(c.box));
    }
}

// The stored rate shows as entered even when it is not the agency's; an agency click puts its own rate in
// the box, and a rate left is shown again as a rate.
TEST_F(SetupScreen, PensionCardRateFollowsTheAgency) {
    // The practice must be changed before the card is opened, since the card fills its boxes from
    // it. Agency 1 corresponds to PensionOption[0], and 13.5 is chosen to differ from that
    // agency's own 14.0.
    auto practice = Session.Practice;
    practice.PensionAgency = 1;
    practice.EmployerPensionRate = 13.5f;
    Session.Practice = practice;
    Card(4);
    auto* rate = Screen->Pension->EmployerRate;
    EXPECT_TRUE(Screen->Pension->PensionOption[0]->isChecked());
    EXPECT_EQ(rate->text().trimmed(), "13.5");
    EXPECT_TRUE(rendered::EndsAtRightEdge(rate));
    EXPECT_EQ(QApplication::focusWidget(), Screen->Pension->PensionPracticeBox[0]);
    // Option 2 is clicked first because it changes the rate to 7.0. The click on option 0 then has
    // to bring 14.0 back, which would prove little if the box already showed it.
    for (const auto& [option, shown] : {std::pair{2, "7.0"}, std::pair{0, "14.0"}, std::pair{1, "14.0"}}) {
        SCOPED_TRACE(option);
        Screen->Pension->PensionOption[static_cast<size_t>(option)]->click();
        EXPECT_EQ(rate->text().trimmed(), shown);
        EXPECT_TRUE(rendered::EndsAtRightEdge(rate));
    }
    Screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    rate->setFocus(Qt::TabFocusReason);
    // The rate is shown with one decimal, so 12 becomes 12.0 once the focus moves to the practice
    // box.
    rate->setText("12");
    Screen->Pension->PensionPracticeBox[0]->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_EQ(rate->text().trimmed(), "12.0");
    EXPECT_TRUE(rendered::EndsAtRightEdge(rate));
    // Enter in the rate box goes to the first practice box, Up in that box back to the rate.
    rate->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rate, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Screen->Pension->PensionPracticeBox[0]);
    QTest::keyClick(Screen->Pension->PensionPracticeBox[0], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), rate);
}

// A year chosen on the card is forgotten once the card is left, whichever year it was.
TEST_F(SetupScreen, PreviousYearsCardOpensWithNoYearChosen) {
    // Each round checks that the year picked in the round before is gone, so the last year, index
    // 7, needs the extra visit to the card after the loop.
    for (int year = 0; year < 8; ++year) {
        SCOPED_TRACE(year);
        Card(18);
        for (auto* option : Screen->PreviousYearsCard->Payrolloption)
            EXPECT_FALSE(option->isChecked());
        Screen->PreviousYearsCard->Payrolloption[static_cast<size_t>(year)]->click();
        // Without this check a click that had no effect would let the test pass, as there would be
        // no choice to forget.
        ASSERT_TRUE(Screen->PreviousYearsCard->Payrolloption[static_cast<size_t>(year)]->isChecked());
        Card(3);
    }
    Card(18);
    for (auto* option : Screen->PreviousYearsCard->Payrolloption)
        EXPECT_FALSE(option->isChecked());
}

TEST_F(SetupScreen, RatesCardSwitchesBetweenTheTwoSets) {
    Prompter.QueueAnswer(platform::Answer::No);
    Card(15);
    EXPECT_EQ(Screen->CurrentTab(), 0); // No goes back to the instructions
    Prompter.QueueAnswer(platform::Answer::Yes);
    Card(15);
    EXPECT_EQ(Screen->Rates->TaxText[1]->text().trimmed(), "2230.00");
    // The negated "both null" means that at least one of the two buttons carries an icon; which
    // one is left open.
    EXPECT_FALSE(Screen->Rates->DefaultButton1->icon().isNull() &&
                 Screen->Rates->Defaultbutton2->icon().isNull());
    // Passing false shows the other set of rates: the lower bandwidth goes from 2230.00 to
    // 2150.00. The OK below then stores this set, which is why 2150 is expected from there on.
    Screen->Rates->DefaultSet_Click(false);
    EXPECT_EQ(Screen->Rates->TaxText[1]->text().trimmed(), "2150.00");
    SaveScreenshot(Screen.get(), "SetupOptions_Mainfrm_12_Rates_before_May");
    Prompter.QueueAnswer(platform::Answer::Yes);
    Screen->Rates->OK12->click();
    EXPECT_TRUE(Left());
    EXPECT_DOUBLE_EQ(Session.Tax.StartingRateBand, 2150);
    // The parameters are read again from the data folder, so a value changed only in the session
    // would not pass.
    EXPECT_DOUBLE_EQ(store::ReadTaxParameters(OpenDataSet(Shipped.Folder.Path)).StartingRateBand, 2150);

    Reopen();
    Prompter.QueueAnswer(platform::Answer::Yes);
    Card(15);
    // Row 2, column 1 of the grid is the cell that the message names as the employee rate of
    // letter A, Band C. One unreadable cell is enough for OK to refuse and keep the screen open.
    Screen->Rates->NiGrid->item(2, 1)->setText("eleven");
    Screen->Rates->OK12->click();
    EXPECT_FALSE(Left());
    EXPECT_EQ(Prompter.History().back().Text,
              "The employee NIC rate of letter A, Band C is not a number: \"eleven\".");

    // A printer that fails part way: the message says so and no hourglass stays.
    PrintingFails = true;
    Screen->Rates->PrintSummary_Click();
    EXPECT_EQ(Prompter.History().back().Text, "The printer stopped.");
    // Qt returns null here only when no override cursor is set, so the hourglass must be taken
    // down on the failing path as well as after a normal print.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    PrintingFails = false;

    // The summary prints the rates in force, not the figures typed.
    Screen->Rates->PrintSummary_Click();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The canvas is looked into below, so the test stops here if the summary was not printed.
    ASSERT_TRUE(LastCanvas);
    std::vector<std::string> texts;
    for (const auto& call : LastCanvas->CallsOf(platform::PrintCall::Kind::Text))
        texts.push_back(call.Text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Summary of rates of Income Tax, NIC, SSP and SMP"),
              texts.end());
    // The pound sign is a single byte and stands in a literal of its own, because a hex escape
    // takes in the hex digits after it: "\xA30" would be read as one longer escape. The band ends
    // at 2150.00, the figure stored by the first OK; the refused one changed nothing.
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "\xA3"
                        "0.00  to  \xA3"
                        "2150.00"),
              texts.end());
}

} // namespace
