// The end-of-year e-filing wizard driven by keys and buttons from its first page to the stand-in
// Gateway and the receipt, the amendment pages, and the transmission window's F2 and Escape.
#include "EndOfYearScreensFixture.h"
#include "common/ui/DateBoxByKeys.h"

namespace {

TEST_F(EndOfYearScreens, TheYearsReturnIsCheckedSentAcceptedAndItsReceiptPrinted) {
    standin::Scenario scenario;
    scenario.PollInterval = "1";
    scenario.Polls = 1;
    standin::StandInGateway gateway(scenario, Folder / "certs");
    gateway.Start();
    auto* first = OpenWizard_EOY1(Context(&gateway));
    EXPECT_TRUE(WhollyOnScreen(*first));
    // By keys: the first option, then Enter on Next.
    first->findChild<QRadioButton*>("EOYOption0")->setChecked(true);
    SaveScreenshot(first, "Wizard_EOY1");
    QTest::keyClick(first->Next, Qt::Key_Return);
    ASSERT_TRUE(Page("Wizard_EOY2"));
    Forward("Wizard_EOY2", "Wizard_EOY3");
    Forward("Wizard_EOY3", "Wizard_EOY4", "OK");
    EXPECT_EQ(Titles(), std::vector<std::string>{"No errors"});
    // The checklist opens with the stored answers: every No ticked, the supplementaries hidden.
    QWidget* checklist = Page("Wizard_EOY4");
    ASSERT_TRUE(checklist);
    EXPECT_TRUE(checklist->findChild<QCheckBox*>("ch1No")->isChecked());
    EXPECT_FALSE(checklist->findChild<QCheckBox*>("ch3IncludedYes")->isVisible());
    checklist->findChild<QCheckBox*>("ch3Yes")->setChecked(true);
    EXPECT_TRUE(checklist->findChild<QCheckBox*>("ch3IncludedYes")->isVisible());
    EXPECT_TRUE(checklist->findChild<QCheckBox*>("ch3IncludedNo")->isChecked());
    Forward("Wizard_EOY4", "Wizard_EOY5");
    EXPECT_EQ(Data.ReadEOYData().Data.EmployeesOutOfUK, -1);
    Forward("Wizard_EOY5", "Wizard_EOY6");
    Forward("Wizard_EOY6", "Wizard_EOY7");
    Forward("Wizard_EOY7", "Wizard_EOY7a", "NextBtn");
    Forward("Wizard_EOY7a", "Wizard_EOY7b", "NextBtn");
    QWidget* payments = Page("Wizard_EOY7b");
    ASSERT_TRUE(payments);
    EXPECT_TRUE(payments->findChild<QLabel*>("NBLabel2")->isVisible()); // the cheque option's note
    Forward("Wizard_EOY7b", "Wizard_EOY8");
    prompter.Clear();
    QWidget* send = Page("Wizard_EOY8");
    ASSERT_TRUE(send);
    EXPECT_EQ(send->focusWidget(), send->findChild<QPushButton*>("StartTransmission"));
    SaveScreenshot(send, "Wizard_EOY8");
    QTest::mouseClick(send->findChild<QPushButton*>("StartTransmission"), Qt::LeftButton);
    QWidget* receipt = Page("Wizard_EOY10", 20000);
    ASSERT_TRUE(receipt) << testing::PrintToString(Titles());
    // The transmission window closes once its submission's handling has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Page("Wizard_EFiling_Transmission"); }, 5000));
    EXPECT_TRUE(WhollyOnScreen(*receipt));
    SaveScreenshot(receipt, "Wizard_EOY10");
    EXPECT_NE(gateway.Requests()[0].Body.find("<P14Count>3</P14Count>"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Folder / "EOY2008.xml"));
    EXPECT_EQ(Data.ReadEOYData().Data.AcceptedSubmissionExists, 1);
    QTest::mouseClick(receipt->findChild<QPushButton*>("Receipt"), Qt::LeftButton);
    EXPECT_EQ(receipts, 1);
    EXPECT_EQ(menuBack, 0);
    QApplication::setActiveWindow(receipt);
    QTest::keyClick(receipt, Qt::Key_Escape);
    EXPECT_EQ(menuBack, 1);
}

// Opened from the facilities screen's OK, the first page grows from that button and opens centred.
TEST_F(EndOfYearScreens, FirstPageGrowsFromTheButtonThatOpenedIt) {
    session.Practice.WindowOpeningSpeed = 190;
    QWidget facilities;
    auto* ok = new QPushButton("OK", &facilities);
    ok->move(200, 150);
    facilities.resize(400, 300);
    facilities.show();
    // Grown to where the page stands opened from no button: the centre of the screen.
    auto* plain = OpenWizard_EOY1(Context(nullptr));
    const QPoint centred = plain->pos();
    plain->close();
    ZoomWatch watch;
    auto* first = OpenWizard_EOY1(Context(nullptr), ok);
    EXPECT_TRUE(StartsAt(watch, ok->mapToGlobal(ok->rect().center())));
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(WhollyOnScreen(*first));
    EXPECT_EQ(first->pos(), centred);
}

TEST_F(EndOfYearScreens, FirstPageWaysBackAndOut) {
    auto* first = OpenWizard_EOY1(Context(nullptr));
    QTest::mouseClick(first->Next, Qt::LeftButton); // no option: nothing happens
    EXPECT_TRUE(first->isVisible());
    first->findChild<QRadioButton*>("EOYOption3")->setChecked(true);
    QTest::mouseClick(first->Next, Qt::LeftButton);
    EXPECT_EQ(Titles(), std::vector<std::string>{"No data on previous submission"});
    EXPECT_TRUE(first->isVisible());
    QTest::mouseClick(first->Back, Qt::LeftButton);
    EXPECT_EQ(facilitiesEnabled, 1);

    first = OpenWizard_EOY1(Context(nullptr));
    first->findChild<QRadioButton*>("EOYOption0")->setChecked(true);
    QTest::mouseClick(first->Next, Qt::LeftButton);
    QApplication::setActiveWindow(Page("Wizard_EOY2"));
    QTest::keyClick(Page("Wizard_EOY2"), Qt::Key_Escape);
    EXPECT_EQ(menuBack, 1);
    EXPECT_FALSE(Page("Wizard_EOY2"));
}

TEST_F(EndOfYearScreens, AnAmendmentListsTheChangedEmployee) {
    auto& c = Context(nullptr);
    const auto main = efiling::PrepareEndOfYearSubmission(Data, Practice, Tax, Config, {}, prompter);
    StoreAcceptedReturn(efiling::BuildP14SnapshotArray(Data, Tax), {});
    ASSERT_FALSE(main.Refused);
    Year(1, 12, 0, 15100.4, 2100.2f, 1490.10f, 662.30f, 120.45f);
    auto* first = OpenWizard_EOY1(c);
    first->findChild<QRadioButton*>("EOYOption3")->setChecked(true);
    QTest::mouseClick(first->Next, Qt::LeftButton);
    QWidget* list = Forward("Wizard_EOYAmend1", "Wizard_EOYAmend2");
    ASSERT_TRUE(list);
    SaveScreenshot(list, "Wizard_EOYAmend2");
    auto* names = list->findChild<QListWidget*>("EmployeeList");
    ASSERT_EQ(names->count(), 1);
    EXPECT_EQ(names->item(0)->text(), "Ann Marie Able");
    QWidget* steps = Forward("Wizard_EOYAmend2", "Wizard_EOYAmend3");
    ASSERT_TRUE(steps);
    QWidget* check = Forward("Wizard_EOYAmend3", "Wizard_EOY3");
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->findChild<QLabel*>("AmendmentLabel")->isVisible());
}

TEST_F(EndOfYearScreens, AP38AOfTwoPeopleIsEnteredListedAndSent) {
    standin::Scenario scenario;
    scenario.PollInterval = "1";
    standin::StandInGateway gateway(scenario, Folder / "certs");
    gateway.Start();
    int setups = 0;
    Context(&gateway).PrinterSetup = [&setups](QWidget*) { ++setups; };
    auto* first = OpenWizard_EOY1(*context);
    first->findChild<QRadioButton*>("EOYOption1")->setChecked(true);
    QWidget* list = Forward("Wizard_EOY1", "Wizard_EOY_P381");
    list = Forward("Wizard_EOY_P381", "Wizard_EOY_P382");
    ASSERT_TRUE(list);
    const struct {
        const char *Fore, *Sur, *Work, *Pay;
    } people[] = {{"Mary", "Mop", "Cleaner", "400"}, {"Gill", "Green", "Gardener", "250.5"}};
    for (const auto& person : people) {
        QTest::mouseClick(list->findChild<QPushButton*>("AddButton"), Qt::LeftButton);
        QWidget* entry = Page("Wizard_EOY_P38EmployeeDetailsfrm");
        ASSERT_TRUE(entry);
        EXPECT_TRUE(WhollyOnScreen(*entry));
        EXPECT_FALSE(list->isEnabled());
        const std::pair<int, const char*> boxes[] = {{0, person.Fore}, {1, person.Sur},  {2, "1 Lane"},
                                                     {7, "AB123456"},  {8, person.Work}, {11, person.Pay}};
        for (const auto& [n, text] : boxes)
            entry->findChild<QLineEdit*>(QString("box%1").arg(n))->setText(text);
        if (person.Pay[0] == '4') {
            SaveScreenshot(entry, "Wizard_EOY_P38EmployeeDetailsfrm");
            // A faulty NI number is refused as its box is left, which empties it and keeps the focus.
            auto* ni = entry->findChild<QLineEdit*>("box7");
            QApplication::setActiveWindow(entry);
            ni->setText("AB12X456");
            ni->setFocus();
            QTest::keyClick(ni, Qt::Key_Return);
            EXPECT_EQ(Titles().back(), "Wrong National Insurance number - AB12X456 ");
            ASSERT_TRUE(Settle()); // the focus given back after the message
            EXPECT_TRUE(ni->hasFocus());
            EXPECT_EQ(ni->text(), "");
            ni->setText("AB123456");
        }
        QTest::mouseClick(entry->findChild<QPushButton*>("OK"), Qt::LeftButton);
        EXPECT_FALSE(Page("Wizard_EOY_P38EmployeeDetailsfrm")) << testing::PrintToString(Titles());
        EXPECT_TRUE(list->isEnabled());
    }
    auto* grid = list->findChild<QTableWidget*>("P38Grid");
    EXPECT_EQ(grid->item(0, 0)->text(), "Mrs Mary Mop");
    // Every heading whole; the four columns 2300, 2300, 1250 and 1250 twips wide, the heading row 450 twips
    // high and the others 310, and no row numbers, corner button or picked-out heading beside them.
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    const int widths[] = {2300, 2300, 1250, 1250};
    for (int col = 0; col < grid->columnCount(); ++col) {
        EXPECT_GE(grid->horizontalHeader()->sectionSize(col),
                  QFontMetrics(bold).horizontalAdvance(grid->horizontalHeaderItem(col)->text()))
            << col;
        EXPECT_NEAR(grid->columnWidth(col), widths[col] / 15.0, 1) << col;
    }
    EXPECT_NEAR(grid->horizontalHeader()->height(), 450 / 15.0, 1);
    EXPECT_NEAR(grid->rowHeight(0), 310 / 15.0, 1);
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
    EXPECT_FALSE(grid->horizontalHeader()->highlightSections());
    EXPECT_EQ(grid->item(1, 3)->text(), "250.50");
    SaveScreenshot(list, "Wizard_EOY_P382");
    Forward("Wizard_EOY_P382", "Wizard_EOY_P383");
    EXPECT_EQ(Page("Wizard_EOY_P383")->focusWidget()->objectName(), "OK");
    EXPECT_EQ(Data.ReadP38AEntries().size(), 2u);
    QTest::mouseClick(Page("Wizard_EOY_P383")->findChild<QPushButton*>("OK"), Qt::LeftButton);
    QWidget* success = Page("Wizard_EOY_P385", 20000);
    ASSERT_TRUE(success) << testing::PrintToString(Titles());
    // The transmission window closes once its submission's handling has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Page("Wizard_EFiling_Transmission"); }, 5000));
    EXPECT_TRUE(WhollyOnScreen(*success));
    SaveScreenshot(success, "Wizard_EOY_P385");
    EXPECT_NE(gateway.Requests()[0].Body.find("Green"), std::string::npos);
    QTest::mouseClick(success->findChild<QPushButton*>("Receipt"), Qt::LeftButton);
    EXPECT_EQ(receipts, 1);
    QTest::mouseClick(success->findChild<QPushButton*>("PrinterSetup"), Qt::LeftButton);
    EXPECT_EQ(setups, 1);
}

// Test in live is refused for a P38A with its message only: the page stays open and the program runs on.
TEST_F(EndOfYearScreens, AP38AInTestInLiveIsRefusedAndThePageStays) {
    auto& c = Context(nullptr);
    int ended = 0;
    c.Transmission.EndProgram = [&ended] { ++ended; };
    session.ServiceMode = 2;
    auto* first = OpenWizard_EOY1(c);
    first->findChild<QRadioButton*>("EOYOption1")->setChecked(true);
    ASSERT_TRUE(Forward("Wizard_EOY1", "Wizard_EOY_P381"));
    ASSERT_TRUE(Forward("Wizard_EOY_P381", "Wizard_EOY_P382"));
    QWidget* ready = Forward("Wizard_EOY_P382", "Wizard_EOY_P383");
    ASSERT_TRUE(ready);
    QTest::mouseClick(ready->findChild<QPushButton*>("OK"), Qt::LeftButton);
    EXPECT_EQ(Titles().back(), "Canot use Test in Live");
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(Page("Wizard_EOY_P383"));
    EXPECT_FALSE(Page("Wizard_EFiling_Transmission"));
}

// By keys from the first page; after the entry screen closes, by its OK or by Escape, the list has the
// keys on Add with no line highlighted, so that Enter adds the next person.
// By keys alone under a window manager: a P38A entry's start and finish dates refuse a day that is no date
// however the clerk goes on from it (Tab goes on to the next box, Alt+O stores nothing), take a date and a
// blank, and Escape leaves the refused day for Cancel. No key leads from a date to a calendar button: a
// click on either button, the other date's too, leaves the day as typed, without a word, for OK to judge.
TEST_F(EndOfYearScreens, P38ADatesRefuseNoDateByEveryKeyAndTakeADateOrABlank) {
    auto* first = OpenWizard_EOY1(Context(nullptr));
    ASSERT_TRUE(WaitForKeys(first));
    first->findChild<QRadioButton*>("EOYOption1")->setChecked(true);
    QWidget* list = Forward("Wizard_EOY1", "Wizard_EOY_P381");
    list = Forward("Wizard_EOY_P381", "Wizard_EOY_P382");
    ASSERT_TRUE(list);
    auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
    for (const char* name : {"box9", "box10"}) {
        SCOPED_TRACE(name);
        QTest::mouseClick(list->findChild<QPushButton*>("AddButton"), Qt::LeftButton);
        QWidget* entry = Page("Wizard_EOY_P38EmployeeDetailsfrm");
        ASSERT_TRUE(entry);
        ASSERT_TRUE(WaitForKeys(entry));
        auto* box = entry->findChild<common::ui::EntryBox*>(name);
        ASSERT_TRUE(box);
        for (const char* button : {"CalendarButton1", "Calendarbutton2"}) {
            SCOPED_TRACE(std::string("31/02/2007 then a click on ") + button);
            date_box_keys::detail::TypeAfresh(box, "31/02/2007");
            const std::size_t shown = prompter.History().size();
            QTest::mouseClick(entry->findChild<QPushButton*>(button), Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return calendar.isVisible(); })) << "the calendar opens";
            EXPECT_EQ(date_box_keys::detail::TitlesSince(prompter, shown), std::vector<std::string>{});
            EXPECT_EQ(box->text().trimmed(), "31/02/2007");
            calendar.CancelButton()->click();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !calendar.isVisible(); }));
        }
        date_box_keys::CheckLeavingByKeys({.Box = box,
                                           .Lettered = {entry->findChild<QPushButton*>("OK")},
                                           .Cancel = entry->findChild<QPushButton*>("Cancel"),
                                           .Good = "06/04/2007",
                                           .OwnCalendar = std::nullopt},
                                          prompter);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Page("Wizard_EOY_P38EmployeeDetailsfrm"); }));
    }
    EXPECT_EQ(context->State.P38A.Count, 0);
}

TEST_F(EndOfYearScreens, P38AListByKeysIsBackOnAddAfterEachEntry) {
    // The first page by keys: Enter on the option the arrows reached takes that way.
    auto* first = OpenWizard_EOY1(Context(nullptr));
    ASSERT_TRUE(WaitForKeys(first));
    auto* p38a = first->findChild<QRadioButton*>("EOYOption1");
    p38a->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p38a, Qt::Key_Return);
    ASSERT_TRUE(Page("Wizard_EOY_P381"));
    QWidget* list = Forward("Wizard_EOY_P381", "Wizard_EOY_P382");
    ASSERT_TRUE(list);
    auto* add = list->findChild<QPushButton*>("AddButton");
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "OK" : "Escape");
        QTest::mouseClick(add, Qt::LeftButton);
        QWidget* entry = Page("Wizard_EOY_P38EmployeeDetailsfrm");
        ASSERT_TRUE(entry);
        ASSERT_TRUE(WaitForKeys(entry));
        // The five essential fields carry the red asterisk the note speaks of.
        EXPECT_EQ(entry->findChildren<QLabel*>(QRegularExpression("^Asterisk")).size(), 5);
        const std::pair<int, const char*> boxes[] = {
            {0, "Mary"}, {1, "Mop"}, {2, "1 Lane"}, {8, "Cleaner"}, {11, "400"}};
        for (const auto& [n, text] : boxes)
            entry->findChild<QLineEdit*>(QString("box%1").arg(n))->setText(text);
        QWidget* key = stored ? entry->findChild<QPushButton*>("OK") : entry->findChild<QWidget*>("box0");
        key->setFocus();
        QTest::keyClick(key, stored ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_FALSE(Page("Wizard_EOY_P38EmployeeDetailsfrm")) << testing::PrintToString(Titles());
        EXPECT_TRUE(WaitForKeys(list));
        EXPECT_EQ(QApplication::focusWidget(), add);
        EXPECT_FALSE(list->findChild<QPushButton*>("EditButton")->isEnabled());
        EXPECT_FALSE(list->findChild<QPushButton*>("Deletebutton")->isEnabled());
        EXPECT_TRUE(list->findChild<QTableWidget*>("P38Grid")->selectedItems().isEmpty());
    }
    EXPECT_EQ(context->State.P38A.Count, 1);

    // A second entry; deleting the first moves it up into the chosen row, which stays unchosen.
    QTest::mouseClick(add, Qt::LeftButton);
    QWidget* second = Page("Wizard_EOY_P38EmployeeDetailsfrm");
    ASSERT_TRUE(second);
    for (const auto& [n, text] :
         {std::pair<int, const char*>{0, "Ned"}, {1, "Nib"}, {2, "2 Lane"}, {8, "Porter"}, {11, "300"}})
        second->findChild<QLineEdit*>(QString("box%1").arg(n))->setText(text);
    QTest::mouseClick(second->findChild<QPushButton*>("OK"), Qt::LeftButton);
    ASSERT_EQ(context->State.P38A.Count, 2);
    auto* grid = list->findChild<QTableWidget*>("P38Grid");
    auto* edit = list->findChild<QPushButton*>("EditButton");
    auto* remove = list->findChild<QPushButton*>("Deletebutton");
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    ASSERT_TRUE(remove->isEnabled());
    prompter.QueueAnswer(platform::Answer::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(context->State.P38A.Count, 1);
    EXPECT_EQ(context->State.P38A.Entries[1].Surname.Trimmed(), "Nib");
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(grid->currentRow(), -1);
    EXPECT_TRUE(grid->selectedItems().isEmpty());
}


TEST_F(EndOfYearScreens, PaymentsPageTakesTheAmountFirstAndAsksBeforeGoingOnWithNothingPaid) {
    auto& c = Context(nullptr);
    auto* page = Shown(c, "Wizard_EOY7b");
    auto* box = page->findChild<common::ui::EntryBox*>("box");
    EXPECT_EQ(page->focusWidget(), box);
    // The amount stands where it will stand after editing, whole inside the box.
    const QString loaded = box->text();
    box->Reformat();
    EXPECT_EQ(box->text(), loaded);
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 8);
    box->setText("0");
    QTest::mouseClick(page->Next, Qt::LeftButton);
    ASSERT_FALSE(prompter.History().empty());
    EXPECT_EQ(prompter.History().back().Title, "WARNING");
    EXPECT_EQ(prompter.History().back().DefaultButton, platform::Answer::No); // Enter does not go on
    EXPECT_EQ(Page("Wizard_EOY7b"), page);
    EXPECT_EQ(page->focusWidget(), box);
}

TEST_F(EndOfYearScreens, BackFromTheTransmissionPageGivesThePaymentsPageWithItsNextFocused) {
    auto& c = Context(nullptr);
    auto* page = Shown(c, "Wizard_EOY8");
    QTest::mouseClick(page->Back, Qt::LeftButton);
    auto* payments = qobject_cast<EndOfYearPage*>(Page("Wizard_EOY7b"));
    ASSERT_TRUE(payments);
    EXPECT_EQ(payments->pos(), page->pos());
    EXPECT_EQ(payments->focusWidget(), payments->Next);
}

TEST_F(EndOfYearScreens, TheImbalanceIsAskedUnderTheTransmissionWindowAndNoClosesBoth) {
    // Nothing paid to HMRC against a year's tax and NIC: an underpayment to ask about.
    auto& c = Context(nullptr);
    auto* page = Shown(c, "Wizard_EOY8");
    bool windowUnder = false;
    std::string asked;
    platform::ScriptedPrompter::OnQuestion() = [&](const platform::ScriptedPrompter::Shown& s) {
        asked = s.Title;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Wizard_EFiling_Transmission" && w->isVisible()) windowUnder = true;
    };
    prompter.QueueAnswer(platform::Answer::No);
    QTest::mouseClick(page->findChild<QPushButton*>("StartTransmission"), Qt::LeftButton);
    platform::ScriptedPrompter::OnQuestion() = nullptr;
    EXPECT_EQ(asked, "Imbalance in figures");
    EXPECT_TRUE(windowUnder);
    // Both close once the click's own handling has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Page("Wizard_EFiling_Transmission") && !Page("Wizard_EOY8"); },
                                5000));
    EXPECT_FALSE(Page("Wizard_EFiling_Transmission"));
    EXPECT_FALSE(Page("Wizard_EOY8"));
    EXPECT_EQ(facilitiesEnabled, 1);
}

TEST_F(EndOfYearScreens, PrintP60sOnTheReceiptPageClosesThePageAndLeavesTheFacilitiesScreen) {
    int p60s = 0;
    Context(nullptr).OpenP60s = [&p60s] { ++p60s; };
    auto* page = Shown(*context, "Wizard_EOY10");
    QTest::mouseClick(page->findChild<QPushButton*>("SSCommand2"), Qt::LeftButton);
    EXPECT_EQ(p60s, 1);
    // The facilities screen stays for the chooser's Cancel to give back; the menu is not yet back.
    EXPECT_EQ(menuBack, 0);
    EXPECT_FALSE(Page("Wizard_EOY10"));
}

TEST_F(EndOfYearScreens, CessationDateTakesTypingOkAndEscape) {
    auto& c = Context(nullptr);
    auto* page = Shown(c, "Wizard_EOY7b");
    auto* label = page->findChild<QLabel*>("CessationDateLabel");
    struct Case {
        const char* typed;
        Qt::Key close;
        const char* expected;
    } cases[] = {{"05/04/2008", Qt::Key_Return, "05/04/2008"}, {"31/01/2008", Qt::Key_Escape, "05/04/2008"}};
    for (const auto& k : cases) {
        bool seen = false;
        QTimer::singleShot(0, page, [&] {
            QWidget* dialog = Page("Wizard_EOY_CessationDate");
            ASSERT_TRUE(dialog);
            seen = true;
            EXPECT_TRUE(dialog->isEnabled());
            EXPECT_TRUE(WhollyOnScreen(*dialog));
            QApplication::setActiveWindow(dialog);
            auto* date = dialog->findChild<QLineEdit*>("box");
            EXPECT_EQ(dialog->focusWidget(), date);
            QTest::keyClicks(date, k.typed);
            SaveScreenshot(dialog, "Wizard_EOY_CessationDate");
            if (k.close == Qt::Key_Return) QTest::keyClick(date, Qt::Key_Return); // to OK
            QTest::keyClick(dialog->focusWidget(), k.close);
            if (dialog->isVisible()) dialog->close(); // failed above: never left open
        });
        QApplication::setActiveWindow(page);
        QTest::keyClick(page, Qt::Key_F6);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(Page("Wizard_EOY_CessationDate"));
        EXPECT_EQ(c.State.SchemeCessationDate, k.expected);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), QString("Cessation date is set at ") + k.expected);
    }
}

// A refused date keeps the dialog open; only text that is no date at all is taken out of the box.
TEST_F(EndOfYearScreens, CessationDateRefusalsKeepTheDialogAndEmptyOnlyANonDate) {
    auto& c = Context(nullptr);
    auto* page = Shown(c, "Wizard_EOY7b");
    const struct {
        const char* typed;
        const char* title;
        const char* left;
    } cases[] = {{"06/04/2008", "Faulty date.", "06/04/2008"}, {"31/02/2008", "Not a correct date", ""}};
    bool seen = false;
    QTimer::singleShot(0, page, [&] {
        QWidget* dialog = Page("Wizard_EOY_CessationDate");
        ASSERT_TRUE(dialog);
        seen = true;
        auto* date = dialog->findChild<QLineEdit*>("box");
        for (const auto& k : cases) {
            prompter.Clear();
            date->clear();
            QTest::keyClicks(date, k.typed);
            QTest::mouseClick(dialog->findChild<QPushButton*>("OK"), Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible()) << k.typed;
            ASSERT_FALSE(prompter.History().empty());
            EXPECT_EQ(prompter.History().back().Title, k.title);
            EXPECT_EQ(date->text().trimmed().toStdString(), k.left) << k.typed;
        }
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        if (dialog->isVisible()) dialog->close();
    });
    QApplication::setActiveWindow(page);
    QTest::keyClick(page, Qt::Key_F6);
    EXPECT_TRUE(seen);
    EXPECT_EQ(c.State.SchemeCessationDate, "");
}

// With no answer stored the page opens on the setup screen's one: "did NOT qualify" unless the practice is
// marked as qualified, then "qualified ... already reduced a monthly payment".
TEST_F(EndOfYearScreens, IncentivePageOpensOnTheSetupScreensAnswerWithEveryOptionWhole) {
    auto& c = Context(nullptr);
    for (const int qualified : {0, 1}) {
        store::EOYDataRecord answers = Data.ReadEOYData().Data;
        answers.IncentiveOption = 0;
        Data.WriteEOYData(answers);
        session.Practice.IncentiveQualified = qualified;
        auto* page = Shown(c, "Wizard_EOY7a");
        SaveScreenshot(page, QString("Wizard_EOY7a-qualified%1").arg(qualified));
        EXPECT_TRUE(WhollyOnScreen(*page));
        for (int i = 0; i < 4; ++i) {
            auto* option = page->findChild<QRadioButton*>(QString("IncentiveOption%1").arg(i));
            EXPECT_EQ(option->isChecked(), i == (qualified == 1 ? 1 : 0)) << qualified << " " << i;
            EXPECT_GE(option->width(), option->sizeHint().width()) << i;
            EXPECT_GE(option->height(), option->sizeHint().height()) << i;
        }
        EXPECT_TRUE(
            page->findChild<QRadioButton*>("IncentiveOption3")->text().contains("reducing a monthly"));
        page->close();
    }
}

// A transfer that never finishes, half a reply already in.
struct HangingTransfer : platform::HttpTransfer {
    int Cancels = 0;
    void Start(const platform::HttpRequest&) override {}
    bool Advance(int) override { return false; }
    bool Running() const override { return Cancels == 0; }
    platform::HttpResult Result() const override {
        platform::HttpResult r;
        r.Body = "<GovTalkMessage><Header><MessageDetails><Qualifier>response</Qualifier>";
        return r;
    }
    void Cancel() override { ++Cancels; }
};

// F2 ends the wait and reads the half reply that has come in: no XML, so the odd-reply message and nothing
// accepted. The screen has no Escape key, so Escape leaves the submission waiting.
TEST_F(EndOfYearScreens, F2DuringAWaitReadsTheHalfReplyAsOddAndEscapeDoesNothing) {
    for (const auto key : {Qt::Key_F2, Qt::Key_Escape}) {
        prompter.Clear();
        TransmissionScreenContext t{session, prompter, geometry};
        t.BackToMenu = [this] { ++menuBack; };
        HangingTransfer* transfer = nullptr;
        t.MakeTransfer = [&transfer] {
            auto made = std::make_unique<HangingTransfer>();
            transfer = made.get();
            return std::unique_ptr<platform::HttpTransfer>(std::move(made));
        };
        QPointer<Wizard_EFiling_Transmission> screen = new Wizard_EFiling_Transmission(t, 1, "", nullptr);
        screen->show();
        efiling::SubmissionMessage m;
        m.Xml = "<GovTalkMessage/>";
        screen->ProcessGatewayProtocol(m);
        QApplication::setActiveWindow(screen);
        QTest::keyClick(screen, key);
        if (key == Qt::Key_Escape) {
            EXPECT_FALSE(screen->Protocol()->Finished());
            EXPECT_TRUE(prompter.History().empty());
            EXPECT_EQ(transfer->Cancels, 0);
            QTest::keyClick(screen, Qt::Key_F2);
        }
        EXPECT_EQ(screen->Protocol()->Result().Outcome, efiling::GatewayOutcome::OddReply);
        EXPECT_EQ(Titles(), std::vector<std::string>{"Error Condition"});
        EXPECT_EQ(Data.ReadEOYData().Data.AcceptedSubmissionExists, 0);
        EXPECT_FALSE(std::filesystem::exists(Folder / "Response.xml"));
        // It closes once the reply's handling has returned.
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }, 5000));
    }
    EXPECT_EQ(menuBack, 2);
}

} // namespace
