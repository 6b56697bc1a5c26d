// The setup screen's cards: group headings, tax codes, rate captions and summary layouts, and the keys
// and help across the cards.
#include "SetupScreenFixture.h"

namespace {

TEST_F(SetupScreen, GroupHeadingsAreAddedAndTheLastDeleted) {
    Card(6);
    EXPECT_FALSE(Screen->GroupHeadings->DeleteGroup->isEnabled());
    Screen->GroupHeadings->AddGroup->click();
    Type(Screen->GroupHeadings->GroupText[0], "Nurses");
    Screen->GroupHeadings->AddGroup->click();
    Type(Screen->GroupHeadings->GroupText[1], "Reception");
    Screen->GroupHeadings->DeleteGroup->click();
    EXPECT_FALSE(Screen->GroupHeadings->GroupText[1]->isEnabled());
    Screen->GroupHeadings->OK8->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(OnDisk().GroupHeadingCount, 1);
    EXPECT_EQ(OnDisk().GroupHeadings[1], "Nurses              ");
}

// The leftmost and rightmost pixel columns where the widget draws dark ink (its text), as rendered.
std::pair<int, int> InkColumns(QWidget* w) {
    const QImage image = w->grab().toImage();
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 3; y < image.height() - 3; ++y)
            if (qGray(image.pixel(x, y)) < 100) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Each heading stands padded in front within 2415 twips, not at the left of a box as wide as the card.
TEST_F(SetupScreen, GroupHeadingsStandAtTheRightOfTheirOwnWidth) {
    Session.Practice.GroupHeadingCount = 1;
    Session.Practice.GroupHeadings[1] = "Nurses              ";
    Card(6, "SetupOptions_Mainfrm_6_GroupHeadings");
    auto* box = Screen->GroupHeadings->GroupText[0];
    const double twips = box->width() * 1440.0 / box->logicalDpiX();
    EXPECT_NEAR(twips, 2415, 30);
    EXPECT_LT(box->width(), Screen->GroupHeadings->OK8->parentWidget()->width() / 2);
    const auto [first, last] = InkColumns(box);
    ASSERT_GE(first, 0);
    EXPECT_GT(first, box->width() / 3); // nothing at the left: the text is short
    EXPECT_GE(last, box->width() - 14); // it ends at the box's right edge
}

// A tax-code change stands padded in front within 960 twips, not at the left of a box as wide as the card.
TEST_F(SetupScreen, TaxCodeChangesStandAtTheRightOfTheirOwnWidth) {
    Card(12);
    auto* box = Screen->TaxCodes->CodeBox[1]; // not the box with the focus
    box->setText("+10");
    Settle();
    const double twips = box->width() * 1440.0 / box->logicalDpiX();
    EXPECT_NEAR(twips, 960, 30);
    const auto [first, last] = InkColumns(box);
    ASSERT_GE(first, 0);
    EXPECT_GT(first, box->width() / 3); // nothing at the left: the text is short
    EXPECT_GE(last, box->width() - 14); // it ends at the box's right edge
}

// "Employee NIC Rates" over the employee half (columns A..S after the band names), "Employer NIC
// Rates" over the employer half.
TEST_F(SetupScreen, NicRateCaptionsStandOverTheirHalvesOfTheGrid) {
    Prompter.QueueAnswer(platform::Answer::Yes);
    Card(15);
    auto* grid = Screen->Rates->NiGrid;
    // All five rows and twenty-one columns in sight.
    EXPECT_GE(grid->viewport()->height(), grid->rowViewportPosition(4) + grid->rowHeight(4));
    EXPECT_GE(grid->viewport()->width(), grid->columnViewportPosition(20) + grid->columnWidth(20));
    EXPECT_EQ(grid->rowViewportPosition(0), 0);
    EXPECT_EQ(grid->columnViewportPosition(0), 0);
    const struct {
        const char* Caption;
        int FirstColumn;
    } halves[] = {{"Employee NIC Rates", 1}, {"Employer NIC Rates", 11}};
    for (const auto& h : halves) {
        QLabel* label = nullptr;
        for (auto* l : Screen->findChildren<QLabel*>())
            if (l->text() == h.Caption && l->isVisible()) label = l;
        ASSERT_NE(label, nullptr) << h.Caption;
        const int left =
            grid->viewport()->mapTo(Screen.get(), QPoint(grid->columnViewportPosition(h.FirstColumn), 0)).x();
        const int right = grid->viewport()
                              ->mapTo(Screen.get(), QPoint(grid->columnViewportPosition(h.FirstColumn + 9) +
                                                               grid->columnWidth(h.FirstColumn + 9),
                                                           0))
                              .x();
        const auto [first, last] = InkColumns(label);
        ASSERT_GE(first, 0) << h.Caption;
        const int inkLeft = label->mapTo(Screen.get(), QPoint(first, 0)).x();
        const int inkRight = label->mapTo(Screen.get(), QPoint(last, 0)).x();
        EXPECT_GE(inkLeft, left) << h.Caption;
        EXPECT_LE(inkRight, right) << h.Caption;
        EXPECT_NEAR((inkLeft + inkRight) / 2.0, (left + right) / 2.0, 12) << h.Caption;
    }
}

// The heading grid's columns are 900 twips wide (wider only where the font needs it to show "Employee"
// whole), so the card shows most of the seventeen at once.
TEST_F(SetupScreen, SummaryHeadingColumnsAreNineHundredTwips) {
    Card(10);
    auto* grid = Screen->SummaryDesigner->Grid;
    const auto twips = [&](int c) { return grid->columnWidth(c) * 1440.0 / grid->logicalDpiX(); };
    for (int c = 1; c < 17; ++c) {
        EXPECT_GE(twips(c), 880) << c;
        EXPECT_LE(twips(c), 920) << c;
    }
    // The fixed column as wide as the others, or as its "Employee" needs to be read whole.
    EXPECT_GE(twips(0), 880);
    EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance("Employee") + 6);
    EXPECT_LT(twips(0), 1300);
}

// The heading row is 900 twips high, and its four heading lines are read whole in it.
TEST_F(SetupScreen, SummaryHeadingRowIsNineHundredTwipsAndHoldsFourLines) {
    Card(10);
    auto* grid = Screen->SummaryDesigner->Grid;
    const double twips = grid->rowHeight(0) * 1440.0 / grid->logicalDpiY();
    EXPECT_GE(twips, 880);
    EXPECT_LE(twips, 920);
    EXPECT_GE(grid->rowHeight(0), 4 * grid->fontMetrics().lineSpacing());
}

// Enter goes to OK; the arrows stay in the heading box.
TEST_F(SetupScreen, GroupHeadingBoxesKeepTheirArrowKeys) {
    Card(6);
    Screen->activateWindow();
    for (int k = 0; k < 3; ++k)
        Screen->GroupHeadings->AddGroup->click();
    auto* middle = Screen->GroupHeadings->GroupText[1];
    for (const auto key : {Qt::Key_Down, Qt::Key_Up}) {
        middle->setFocus();
        Settle();
        QTest::keyClick(middle, key);
        EXPECT_EQ(QApplication::focusWidget(), middle) << key;
    }
    QTest::keyClick(middle, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Screen->GroupHeadings->OK8);
}

// Enter and Down walk the boxes in the card's order, Up walks back; neither end leads off the boxes.
TEST_F(SetupScreen, RatesBoxesWalkInOrderAndStopAtBothEnds) {
    Prompter.QueueAnswer(platform::Answer::Yes);
    Card(15);
    Screen->activateWindow();
    std::vector<QWidget*> order(Screen->Rates->TaxText.begin(), Screen->Rates->TaxText.end());
    order.insert(order.end(), Screen->Rates->SSPField.begin(), Screen->Rates->SSPField.end());
    order.insert(order.end(), Screen->Rates->SMPField.begin(), Screen->Rates->SMPField.end());
    order.insert(order.end(), Screen->Rates->SLDBox.begin(), Screen->Rates->SLDBox.end());
    order.insert(order.end(), Screen->Rates->Bands.begin(), Screen->Rates->Bands.end());
    order.front()->setFocus();
    Settle();
    QTest::keyClick(order.front(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), order.front());
    for (size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Return : Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
    }
    for (const auto key : {Qt::Key_Return, Qt::Key_Down}) {
        QTest::keyClick(order.back(), key);
        EXPECT_EQ(QApplication::focusWidget(), order.back()) << key;
    }
    QTest::keyClick(order.back(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), order[order.size() - 2]);
}

// F1 anywhere on a card opens that card's section, also on the accounts link card, which brings keys of
// its own.
TEST_F(SetupScreen, F1OnACardOpensItsSection) {
    QStringList opened;
    common::ui::SetHelpOpener([&](const QString& topic) { opened << topic; },
                              [](const QString&) { return true; });
    QApplication::setActiveWindow(Screen.get());
    const struct {
        int Tab;
        QString Topic;
    } cards[] = {{3, "23"}, {7, "25"}, {8, "26"}, {10, "29"}};
    for (const auto& card : cards) {
        Card(card.Tab);
        opened.clear();
        QWidget* page = Screen->MhTab1->currentWidget();
        QWidget* focus = page->focusWidget() ? page->focusWidget() : page;
        QTest::keyClick(focus, Qt::Key_F1);
        EXPECT_EQ(opened, QStringList{card.Topic}) << card.Tab;
    }
    common::ui::SetHelpOpener({}, {});
}

// A message shown over a card (the backup warning on entering card 10 among them) opens that card's
// section at F1, as the card's own F1 does: the screen's topic is the card's, not the top of the page.
TEST_F(SetupScreen, AMessageOverACardOpensTheCardsSection) {
    // The help has the cards' context numbers and the screen's name, as the program's help has.
    common::ui::SetHelpOpener([](const QString&) {},
                              [](const QString& topic) {
                                  bool number = false;
                                  topic.toInt(&number);
                                  return number || topic == "SetupOptions_Mainfrm";
                              });
    Shipped.AddEmployee(3, "Emp", "3");
    const struct {
        int Tab;
        QString Topic;
    } cards[] = {{3, "23"}, {7, "25"}, {10, "29"}, {12, "31"}, {11, "30"}};
    for (const auto& card : cards) {
        if (card.Tab == 11) Prompter.QueueAnswer(platform::Answer::Ok); // the backup warning
        Card(card.Tab);
        EXPECT_EQ(common::ui::ScreenTopic(Screen.get()), card.Topic) << card.Tab;
    }
    common::ui::SetHelpOpener({}, {});
}

TEST_F(SetupScreen, AccountsLinkCardIsEnteredAndLeftAsACard) {
    // No accounts program chosen yet: the card tells so and stays open on its folder.
    ASSERT_NE(Screen->AccountsLink, nullptr);
    EXPECT_EQ(Screen->MhTab1->widget(SetupOptions_Mainfrm::IndexOfTab(8)), Screen->AccountsLink);
    EXPECT_FALSE(Screen->AccountsLink->isWindow());
    Card(8, "SetupOptions_Mainfrm_8_AccountsLink");
    EXPECT_EQ(Screen->CurrentTab(), 8);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "No Accounts Software Available");
    EXPECT_TRUE(Screen->AccountsLink->AccountsFolderBox->text().isEmpty());
    EXPECT_FALSE(Screen->AccountsLink->WindowsCheck->isEnabled());
    EXPECT_FALSE(Screen->AccountsLink->OK6->isEnabled());
    // The card's own Cancel leaves the setup screen.
    Screen->AccountsLink->Cancel6->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(MenuShown, 1);

    // A link on an account the accounts program no longer has: entering the card clears it on OK,
    // the link is read again, and the screen closes once.
    accounts_test::WriteBareAccountsProgram(Shipped.Folder, Session.Data.Path(), 70000, 7);
    auto link = accounts::ReadAccountsLinkFile(Session.Data);
    link.Headers[0].Value1 = accounts::LinkOn;
    accounts::StoreLinkIdentifiers(link.Headers[1], 1, 1);
    accounts::WriteAccountsLinkFile(Session.Data, link);
    Reopen();
    Prompter.Clear();
    Prompter.QueueAnswer(platform::Answer::Ok);
    Card(8);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Faulty Accounts link");
    EXPECT_EQ(accounts::ReadAccountsLinkFile(Session.Data).LinkState(), 0);
    EXPECT_EQ(LinkRead, 1);
    EXPECT_TRUE(Left());
    EXPECT_EQ(MenuShown, 2);
}
} // namespace

// The keys that move between a card's boxes: Enter and Down forward (from the last box to the button after
// them, which only a further Enter presses), Up back and no further than the first box, and the arrows
// between the tax office number and the reference.
TEST_F(SetupScreen, KeysMoveAlongTheCardsBoxesWithoutPressingButtons) {
    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    auto after = [](QWidget* start, Qt::Key key, int presses) {
        start->setFocus();
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(QApplication::focusWidget(), key);
        return QApplication::focusWidget();
    };
    Card(2);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
        EXPECT_EQ(after(Screen->Passwords->Payrollpassbox[0], key, 1), Screen->Passwords->Payrollpassbox[1]);
        EXPECT_EQ(after(Screen->Passwords->Payrollpassbox[0], key, 3), Screen->Passwords->OKPayrollPassword);
        EXPECT_EQ(after(Screen->Passwords->MasterPassBox[0], key, 3), Screen->Passwords->OKMasterPassword);
    }
    EXPECT_TRUE(Prompter.History().empty()) << "a reset button was pressed";
    EXPECT_EQ(after(Screen->Passwords->Payrollpassbox[2], Qt::Key_Up, 2),
              Screen->Passwords->Payrollpassbox[0]);
    // The first keystroke in a password box replaces what was there, as in every box.
    Screen->Passwords->Payrollpassbox[1]->setText("old");
    Screen->Passwords->Payrollpassbox[1]->setFocus();
    QTest::keyClicks(Screen->Passwords->Payrollpassbox[1], "ab");
    EXPECT_EQ(Screen->Passwords->Payrollpassbox[1]->text(), "ab");

    Card(3);
    EXPECT_EQ(after(Screen->Paye->PAYEbox[6], Qt::Key_Right, 1), Screen->Paye->PAYEbox[7]);
    EXPECT_EQ(after(Screen->Paye->PAYEbox[7], Qt::Key_Left, 1), Screen->Paye->PAYEbox[6]);
    EXPECT_EQ(after(Screen->Paye->PAYEbox[1], Qt::Key_Up, 2), Screen->Paye->PAYEbox[0]);
    Card(5);
    EXPECT_EQ(after(Screen->Budgets->sourcebox[1], Qt::Key_Up, 2), Screen->Budgets->sourcebox[0]);
    Card(12);
    EXPECT_EQ(after(Screen->TaxCodes->CodeBox[1], Qt::Key_Up, 2), Screen->TaxCodes->CodeBox[0]);
    // The rates card opens on Cancel once confirmed; its boxes end at the last NIC limit.
    Prompter.QueueAnswer(platform::Answer::Yes);
    Card(15);
    EXPECT_EQ(QApplication::focusWidget(), Screen->findChild<QPushButton*>("Cancel12"));
    EXPECT_EQ(after(Screen->Rates->TaxText[1], Qt::Key_Up, 2), Screen->Rates->TaxText[0]);
    EXPECT_EQ(after(Screen->Rates->SLDBox[3], Qt::Key_Down, 1), Screen->Rates->Bands[0]);
    EXPECT_EQ(after(Screen->Rates->Bands[1], Qt::Key_Return, 2), Screen->Rates->Bands[2]);
}

// The texts of the practice, pension, budget and bank boxes stand padded in front to the box's width, as the
// card shows them on entry and as a box shows what was typed once it is left.
TEST_F(SetupScreen, PracticeTextsStandAtTheRightOfTheirBoxes) {
    Session.Practice.PracticeAddress1 = "1 High Street";
    Session.Practice.PensionPracticeName = "Riverside";
    Session.Practice.BudgetNames[2] = "Core staff";
    Session.Practice.DirectBankPayments = "\xC8";
    Session.Practice.BankBranch = "Upton Road";
    Session.Practice.BankReference = "00000123";
    ASSERT_TRUE(Active());
    const std::tuple<int, std::function<QLineEdit*()>, std::function<QLineEdit*()>> cards[] = {
        {3, [this] { return Screen->Paye->PAYEbox[1]; }, [this] { return Screen->Paye->PAYEbox[5]; }},
        {4, [this] { return Screen->Pension->PensionPracticeBox[1]; },
         [this] { return Screen->Pension->PensionPracticeBox[4]; }},
        {5, [this] { return Screen->Budgets->sourcebox[1]; },
         [this] { return Screen->Budgets->sourcebox[3]; }},
        {7, [this] { return Screen->Bank->BankBox[5]; }, [this] { return Screen->Bank->BankBox[3]; }},
        {7, [this] { return Screen->Bank->BankBox[1]; }, [this] { return Screen->Bank->BankBox[4]; }}};
    for (const auto& [tab, storedOf, typedOf] : cards) {
        SCOPED_TRACE(tab);
        Card(tab);
        QLineEdit* stored = storedOf();
        EXPECT_TRUE(stored->text().startsWith(' ')) << stored->text().toStdString();
        EXPECT_TRUE(rendered::EndsAtRightEdge(stored)) << rendered::TextGapAtRight(stored);
        QLineEdit* typed = typedOf();
        typed->setFocus();
        QTest::keyClicks(typed, "Upton");
        QTest::keyClick(typed, Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), typed);
        EXPECT_EQ(typed->text().trimmed().toStdString(), "Upton");
        EXPECT_TRUE(typed->text().startsWith(' ')) << typed->text().toStdString();
        EXPECT_TRUE(rendered::EndsAtRightEdge(typed)) << rendered::TextGapAtRight(typed);
    }
}

// A card puts the focus in its first box: the first key typed there replaces the value the card put in it,
// whether the card is entered from another card (the focus moved in before the boxes were filled) or
// entered again with that box still holding the focus.
TEST_F(SetupScreen, TheFirstKeyReplacesTheValueInTheBoxACardOpensOn) {
    Session.Practice.PracticeName = "Old Surgery";
    Session.Practice.PensionPracticeReference = "OLD1";
    Session.Practice.BudgetNames[1] = "Old budget";
    ASSERT_TRUE(Active());
    const std::pair<int, std::function<QLineEdit*()>> cards[] = {
        {3, [this] { return Screen->Paye->PAYEbox[0]; }},
        {4, [this] { return Screen->Pension->PensionPracticeBox[0]; }},
        {5, [this] { return Screen->Budgets->sourcebox[0]; }}};
    for (const auto& [tab, boxOf] : cards) {
        for (const bool again : {false, true}) {
            SCOPED_TRACE(testing::Message() << "card " << tab << (again ? ", entered again" : ""));
            if (again) {
                QTest::keyClick(Screen.get(), Qt::Key_Escape);
                Reopen();
                Screen->show();
                QApplication::setActiveWindow(Screen.get());
                ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
            } else {
                Card(2); // the focus stands on the passwords card's Cancel
            }
            Card(tab);
            QLineEdit* box = boxOf();
            ASSERT_EQ(QApplication::focusWidget(), box);
            EXPECT_NE(box->text().trimmed(), "");
            QTest::keyClick(box, Qt::Key_Z);
            EXPECT_EQ(box->text().toStdString(), "z");
        }
    }
}

// The new layout's name: Enter or Down goes on to the second heading column.
TEST_F(SetupScreen, LayoutNameLeadsToTheHeadingsByEnterOrDown) {
    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    Card(10);
    Screen->SummaryDesigner->AddBtn->click();
    ASSERT_EQ(QApplication::focusWidget(), Screen->SummaryDesigner->username);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
        Screen->SummaryDesigner->username->setFocus();
        Screen->SummaryDesigner->Grid->setCurrentCell(0, 4);
        QTest::keyClick(Screen->SummaryDesigner->username, key);
        EXPECT_EQ(QApplication::focusWidget(), Screen->SummaryDesigner->Grid);
        EXPECT_EQ(Screen->SummaryDesigner->Grid->currentColumn(), 1);
    }
    EXPECT_TRUE(Screen->isEnabled()); // no OK was pressed on the way
}

// Without the mouse: Enter on a library entry places it in the chosen heading box, as a double-click does,
// and the next box is chosen for the next entry.
// A new layout's first entry chosen by keys goes into its first column, wherever the box active before Add
// stood: on the fixed name column it was refused, after a gap it was left out of the saved layout.
TEST_F(SetupScreen, ANewLayoutTakesItsFirstEntryChosenByKeysInItsFirstColumn) {
    ASSERT_TRUE(Active());
    for (const int activeBefore : {0, 5}) {
        SCOPED_TRACE(activeBefore);
        Reopen();
        Card(0);
        Card(10);
        auto* d = Screen->SummaryDesigner;
        d->Grid->setCurrentCell(0, activeBefore);
        d->AddBtn->click();
        QTest::keyClicks(d->username, activeBefore == 0 ? "Fresh" : "After another");
        ASSERT_GE(d->LibraryList->count(), 3);
        const int entry = d->LibraryList->item(2)->data(Qt::UserRole).toInt();
        d->LibraryList->setFocus();
        d->LibraryList->setCurrentRow(2);
        QTest::keyClick(d->LibraryList, Qt::Key_Return);
        EXPECT_NE(Prompter.History().back().Title, "Error");
        d->OK9->click();
        EXPECT_TRUE(Left());
        const auto layouts = setup::ReadSummaryLayouts(Session.Data);
        const auto saved = std::find_if(layouts.begin(), layouts.end(), [&](const setup::SummaryLayout& l) {
            return l.InUse && store::Trim(l.LayoutName) == (activeBefore == 0 ? "Fresh" : "After another");
        });
        ASSERT_NE(saved, layouts.end());
        EXPECT_EQ(saved->ColumnCount, 1);
        EXPECT_EQ(saved->Columns[1], entry);
    }
}

TEST_F(SetupScreen, EnterOnALibraryEntryPlacesItInTheChosenBox) {
    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    Card(10);
    auto* d = Screen->SummaryDesigner;
    d->AddBtn->click();
    QTest::keyClicks(d->username, "Keys only");
    QTest::keyClick(d->username, Qt::Key_Return);
    ASSERT_EQ(d->Grid->currentColumn(), 1);
    ASSERT_GE(d->LibraryList->count(), 5);
    EXPECT_EQ(d->Box6->text(), "No entry");

    const int first = d->LibraryList->item(2)->data(Qt::UserRole).toInt();
    const int second = d->LibraryList->item(4)->data(Qt::UserRole).toInt();
    for (const int row : {2, 4}) {
        d->LibraryList->setFocus();
        d->LibraryList->setCurrentRow(row);
        QTest::keyClick(d->LibraryList, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->Grid);
    }
    EXPECT_EQ(d->Grid->currentColumn(), 3);
    for (const auto& [column, entry] : {std::pair{1, first}, std::pair{2, second}}) {
        d->Grid->setCurrentCell(0, column);
        EXPECT_TRUE(d->Box6->text().startsWith(QString("(%1) ").arg(entry))) << d->Box6->text().toStdString();
    }

    // The first box stays the employee's name, as when an entry is double-clicked onto it.
    d->Grid->setCurrentCell(0, 0);
    d->LibraryList->setFocus();
    QTest::keyClick(d->LibraryList, Qt::Key_Return);
    EXPECT_EQ(Prompter.History().back().Text,
              "You cannot change the first column, it will always contain the employee's name.");
}

// The definition box speaks of the heading column as it now stands: coming back to the card clears the
// layout, so the box no longer describes the entry the column held before.
TEST_F(SetupScreen, TheDefinitionBoxFollowsTheClearedHeadingRow) {
    ASSERT_TRUE(Active());
    Card(10);
    auto* d = Screen->SummaryDesigner;
    d->AddBtn->click();
    QTest::keyClicks(d->username, "Wages");
    QTest::keyClick(d->username, Qt::Key_Return);
    d->LibraryList->setFocus();
    d->LibraryList->setCurrentRow(0);
    QTest::keyClick(d->LibraryList, Qt::Key_Return);
    d->Grid->setCurrentCell(0, 1);
    ASSERT_TRUE(d->Box6->text().startsWith("(1) ")) << d->Box6->text().toStdString();
    Card(0);
    Card(10);
    ASSERT_EQ(d->Grid->currentColumn(), 1);
    EXPECT_TRUE(d->Grid->item(0, 1)->text().isEmpty());
    EXPECT_EQ(d->Box6->text(), "No entry");
}

// A click on a tick box's or option's line beside its caption ticks or chooses it, as a click on its square
// does: taking only the focus there, it left the box it enables disabled, and the name typed next went to
// the tick box, the letters lost and a blank ticking it, so only the text after the blank reached the box.
TEST_F(SetupScreen, AClickBesideATicksCaptionTicksItAndTheTypingReachesTheBoxItEnables) {
    ASSERT_TRUE(Active());
    struct Case {
        int Tab;
        std::function<QAbstractButton*()> Tick;
        std::function<QLineEdit*()> Box;
    };
    const Case cases[] = {
        {7, [this] { return Screen->Bank->BankCheck; }, [this] { return Screen->Bank->BankBox[0]; }},
        {16, [this] { return Screen->Appearance->cloud[4]; },
         [this] { return Screen->Appearance->PictureFileBox; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tab);
        Card(c.Tab);
        QAbstractButton* tick = c.Tick();
        ASSERT_FALSE(tick->isChecked());
        const QPoint beside(tick->width() - 4, tick->height() / 2);
        ASSERT_GT(beside.x(), tick->sizeHint().width()) << "the line is no wider than its caption";
        QTest::mouseClick(tick, Qt::LeftButton, Qt::NoModifier, beside);
        EXPECT_TRUE(tick->isChecked());
        for (const char key : std::string("Big Bank"))
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(c.Box()->text().trimmed(), "Big Bank");
        Card(0);
    }
}

// Near the start of the heading row the grid goes back to its first column: after the clerk has scrolled to
// the far right, a heading deleted or an entry placed there brings the employee's name column into view
// again. Further along, the active column stays in view.
TEST_F(SetupScreen, TheHeadingGridGoesBackToTheNameColumnNearTheStartOfTheRow) {
    ASSERT_TRUE(Active());
    struct Case {
        const char* Action;
        int Placed;       // layout columns filled first
        int ActiveBefore; // the grid's column the clerk stands on, after scrolling to the far right
        bool ByDelete;    // Delete there, else Enter on a library entry
        int ActiveAfter;
        bool NameInView;
    };
    const Case cases[] = {
        {"deleting the last heading", 8, 8, true, 7, true},
        {"deleting an earlier heading", 8, 3, true, 3, true},
        {"placing the next entry", 4, 5, false, 6, true},
        {"deleting the last of twelve", 12, 12, true, 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action);
        Screen->Opening();
        Card(0);
        Card(10);
        auto* d = Screen->SummaryDesigner;
        auto* grid = d->Grid;
        d->AddBtn->click();
        for (int column = 1; column <= c.Placed; ++column)
            d->PlaceLibraryEntry(column + 1, column, false);
        const auto inView = [grid](int column) {
            const QRect cell = grid->visualRect(grid->model()->index(0, column));
            return grid->viewport()->rect().contains(cell);
        };
        grid->setCurrentCell(0, 16);
        grid->setCurrentCell(0, c.ActiveBefore);
        ASSERT_FALSE(inView(0)) << "the grid did not scroll";
        if (c.ByDelete) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Delete);
        } else {
            d->LibraryList->setFocus();
            d->LibraryList->setCurrentRow(0);
            QTest::keyClick(d->LibraryList, Qt::Key_Return);
        }
        Settle();
        EXPECT_EQ(grid->currentColumn(), c.ActiveAfter);
        EXPECT_TRUE(inView(c.ActiveAfter));
        if (c.NameInView) {
            EXPECT_TRUE(inView(0));
        }
    }
}

// The chooser of Change and Delete stands where the name box stood, from the same left edge and as wide.
TEST_F(SetupScreen, TheLayoutChooserTakesTheNameBoxsPlace) {
    setup::SummaryLayout wages;
    wages.InUse = true;
    wages.LayoutName = "Wages";
    wages.ColumnCount = 1;
    wages.Columns[1] = 1;
    std::array<store::ReimbursementRecord, setup::MaxSummaryLayouts> records;
    for (size_t i = 0; i < records.size(); ++i)
        records[i] = setup::EncodeSummaryLayout(i == 0 ? wages : setup::SummaryLayout{});
    Session.Data.WriteReimbursementRecords(records);
    Card(10);
    auto* d = Screen->SummaryDesigner;
    Settle();
    const QRect box = d->username->geometry();
    ASSERT_GT(box.width(), 100);
    for (auto* button : {d->ChangeBtn, d->DeleteBtn}) {
        SCOPED_TRACE(button->objectName().toStdString());
        button->click();
        d->Combo->hidePopup();
        Settle();
        ASSERT_TRUE(d->Combo->isVisible());
        EXPECT_NEAR(d->Combo->geometry().left(), box.left(), 1);
        EXPECT_NEAR(d->Combo->geometry().width(), box.width(), 1);
        Card(0);
        Card(10);
    }
}

// A design is deleted only when picked from the open list: an arrow stepping through the closed list (the
// clerk closed it with Escape) deletes nothing, and the focus stays on the list.
TEST_F(SetupScreen, AStepThroughTheClosedLayoutListDeletesNothing) {
    std::array<store::ReimbursementRecord, setup::MaxSummaryLayouts> records;
    for (size_t i = 0; i < records.size(); ++i) {
        setup::SummaryLayout layout;
        layout.InUse = i < 2;
        layout.LayoutName = i == 0 ? "Wages" : i == 1 ? "Budgets" : "";
        layout.ColumnCount = layout.InUse ? 1 : 0;
        layout.Columns[1] = layout.InUse ? 1 : 0;
        records[i] = setup::EncodeSummaryLayout(layout);
    }
    Session.Data.WriteReimbursementRecords(records);
    ASSERT_TRUE(Active());
    Card(10);
    auto* d = Screen->SummaryDesigner;
    d->DeleteBtn->click();
    d->Combo->hidePopup();
    ASSERT_EQ(QApplication::focusWidget(), d->Combo);
    const auto inUse = [this] {
        std::vector<std::string> names;
        for (const auto& l : setup::ReadSummaryLayouts(Session.Data))
            if (l.InUse) names.push_back(store::Trim(l.LayoutName));
        return names;
    };
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End}) {
        QTest::keyClick(d->Combo, key);
        EXPECT_EQ(inUse(), (std::vector<std::string>{"Wages", "Budgets"}));
        EXPECT_TRUE(d->Combo->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d->Combo);
    }
    // Picked from the open list, the design shown is deleted at once.
    QTest::keyClick(d->Combo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(d->Combo->view()->isVisible());
    QTest::keyClick(d->Combo->view(), Qt::Key_Return);
    EXPECT_EQ(inUse(), std::vector<std::string>{"Wages"});
    EXPECT_FALSE(d->Combo->isVisible());
}

// Each card opens with the focus where its own rules put it: the passwords card on its Cancel (nothing is
// changed by a stray Enter there), the others in their first box or on the control their rules name.
TEST_F(SetupScreen, EachCardOpensWithTheFocusItsRulesGive) {
    struct Opening {
        int Tab;
        std::function<QWidget*()> Focus;
        std::optional<platform::Answer> Asked = std::nullopt; // the answer to the card's question
    };
    const Opening cards[] = {
        {2, [this] { return Screen->Passwords->Cancel2; }},
        {3, [this] { return Screen->Paye->PAYEbox[0]; }},
        {4, [this] { return Screen->Pension->PensionPracticeBox[0]; }},
        {5, [this] { return Screen->Budgets->sourcebox[0]; }},
        {7, [this] { return Screen->Bank->OK5; }}, // direct banking off
        {10, [this] { return Screen->SummaryDesigner->AddBtn; }},
        {12, [this] { return Screen->TaxCodes->CodeBox[0]; }},
        {15, [this] { return Screen->findChild<QWidget*>("Cancel12"); }, platform::Answer::Yes},
    };
    for (const Opening& card : cards) {
        SCOPED_TRACE(card.Tab);
        Screen->Opening();
        Screen->show();
        ASSERT_TRUE(Active());
        if (card.Asked) Prompter.QueueAnswer(*card.Asked);
        Card(card.Tab);
        ASSERT_EQ(Screen->CurrentTab(), card.Tab);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, card.Focus()) << (focus ? focus->objectName().toStdString() : "nothing");
    }
}
