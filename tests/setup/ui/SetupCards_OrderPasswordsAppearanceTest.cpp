// The setup screen's cards: employee order, previous-year programs, passwords, upgrade and appearance.
#include "SetupScreenFixture.h"

namespace {

TEST_F(SetupScreen, ThreeEmployeesAreReorderedFromTheCard) {
    for (int e : {3, 7, 9})
        Shipped.AddEmployee(e, "Emp", std::to_string(e));
    Prompter.QueueAnswer(platform::Answer::Ok);
    Card(11);
    ASSERT_EQ(Screen->EmployeeOrder->OldList->count(), 3);
    Screen->EmployeeOrder->OldList->setCurrentRow(2);
    Screen->EmployeeOrder->Add_Click();
    Screen->EmployeeOrder->OK10->click();
    EXPECT_EQ(Prompter.History().back().Title, "Incomplete.");
    Screen->EmployeeOrder->OldList->setCurrentRow(0);
    Screen->EmployeeOrder->Add_Click();
    // Alt+A adds the next one from the keyboard.
    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    // The list with the focus decides the button: the new list offers Remove and takes the old list's
    // highlight away, the old list offers Add for its row and takes the new list's highlight away.
    Screen->EmployeeOrder->NewList->setCurrentRow(0);
    Screen->EmployeeOrder->NewList->setFocus();
    EXPECT_FALSE(Screen->EmployeeOrder->Add->isEnabled());
    EXPECT_TRUE(Screen->EmployeeOrder->Remove->isEnabled());
    EXPECT_TRUE(Screen->EmployeeOrder->OldList->selectedItems().isEmpty());
    Screen->EmployeeOrder->OldList->setFocus();
    EXPECT_TRUE(Screen->EmployeeOrder->Add->isEnabled()); // "Emp 7" is still to move
    EXPECT_FALSE(Screen->EmployeeOrder->Remove->isEnabled());
    EXPECT_TRUE(Screen->EmployeeOrder->NewList->selectedItems().isEmpty());
    ASSERT_EQ(Screen->EmployeeOrder->OldList->selectedItems().size(), 1);
    EXPECT_EQ(Screen->EmployeeOrder->OldList->selectedItems()[0]->text().trimmed(), "Emp 7");
    {
        // Another window in front (a message) leaves the highlight where it is.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    EXPECT_EQ(Screen->EmployeeOrder->OldList->selectedItems().size(), 1);
    ASSERT_TRUE(Screen->EmployeeOrder->OldList->hasFocus());
    QTest::keyClick(Screen->EmployeeOrder->OldList, Qt::Key_A, Qt::AltModifier);
    // A button's access key presses it after a short flash.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Screen->EmployeeOrder->NewList->count() > 2; }, 5000));
    EXPECT_EQ(Screen->EmployeeOrder->NewList->count() > 2
                  ? Screen->EmployeeOrder->NewList->item(2)->text().trimmed()
                  : QString(),
              "Emp 7");
    SaveScreenshot(Screen.get(), "SetupOptions_Mainfrm_10_EmployeeOrder");
    Screen->EmployeeOrder->OK10->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(1).Surname.Trimmed(), "9");
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(2).Surname.Trimmed(), "3");
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(3).Surname.Trimmed(), "7");
}

// Runs `seen` whenever the question titled `title` is asked, while it lives (to see what stands behind it).
class WhenAsked {
  public:
    WhenAsked(std::string title, std::function<void()> seen)
        : kept_(std::exchange(platform::ScriptedPrompter::OnQuestion(), nullptr)) {
        using Shown = platform::ScriptedPrompter::Shown;
        platform::ScriptedPrompter::OnQuestion() = [this, title = std::move(title),
                                                    seen = std::move(seen)](const Shown& m) {
            if (kept_) kept_(m);
            if (m.Title == title) seen();
        };
    }
    ~WhenAsked() { platform::ScriptedPrompter::OnQuestion() = kept_; }
    WhenAsked(const WhenAsked&) = delete;
    WhenAsked& operator=(const WhenAsked&) = delete;

  private:
    std::function<void(const platform::ScriptedPrompter::Shown&)> kept_;
};

// The lists stand filled behind the backup warning; the row under the cursor is light cyan; a moved
// employee fades into the form's colour; the new list cuts a name to 31 characters; the old list's
// highlight goes with its focus.
TEST_F(SetupScreen, EmployeeOrderListsAsTheClerkSeesThem) {
    Shipped.AddEmployee(3, "Maximiliana-Josephin", "Worthington-Smythers");
    Shipped.AddEmployee(7, "Emp", "7");
    Shipped.AddEmployee(9, "Emp", "9");
    auto* card = Screen->EmployeeOrder;
    int oldRowsAtWarning = -1, newRowsAtWarning = -1;
    {
        const WhenAsked warning("Warning", [&] {
            oldRowsAtWarning = card->OldList->count();
            newRowsAtWarning = card->NewList->count();
        });
        Prompter.QueueAnswer(platform::Answer::Ok);
        Card(11);
    }
    EXPECT_EQ(oldRowsAtWarning, 3);
    EXPECT_EQ(newRowsAtWarning, 0);

    for (QListWidget* list : {card->OldList, card->NewList}) {
        EXPECT_EQ(list->palette().color(QPalette::Active, QPalette::Highlight), QColor(160, 255, 255));
        EXPECT_EQ(list->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::black));
    }
    card->OldList->setCurrentRow(0);
    card->Add_Click();
    ASSERT_EQ(card->NewList->count(), 1);
    EXPECT_EQ(card->NewList->item(0)->text(), "Maximiliana-Josephin Worthingto");
    EXPECT_EQ(card->OldList->item(0)->text(), "Maximiliana-Josephin Worthington-Smythers");
    // No colour scheme in this test: the form's colour is the standard grey.
    EXPECT_EQ(card->OldList->item(0)->foreground().color(), QColor(192, 192, 192));
    EXPECT_NE(card->OldList->item(1)->foreground().color(), QColor(192, 192, 192));

    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    card->OldList->setFocus();
    ASSERT_EQ(card->OldList->selectedItems().size(), 1);
    card->OK10->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(card->OldList->selectedItems().isEmpty());
}

// Each list shows 18 rows, so the 19th employee brings the scroll bar; the headings stand on their lists.
TEST_F(SetupScreen, EmployeeOrderListsScrollFromTheNineteenthEmployee) {
    for (int e = 1; e <= 18; ++e)
        Shipped.AddEmployee(e, "Emp", std::to_string(e));
    auto* card = Screen->EmployeeOrder;
    Prompter.QueueAnswer(platform::Answer::Ok);
    Card(11);
    Screen->resize(Screen->width(), Screen->height() + 400); // room to spare below the lists
    Settle();
    EXPECT_FALSE(card->OldList->verticalScrollBar()->isVisible());
    for (const QLabel* heading : card->findChildren<QLabel*>()) {
        const QWidget* list = heading->text() == "Old Order of Employees" ? card->OldList : card->NewList;
        const int gap = list->geometry().top() - heading->geometry().bottom();
        EXPECT_GE(gap, 0) << heading->text().toStdString();
        EXPECT_LT(gap, 20) << heading->text().toStdString();
    }
    card->Add_Click(); // moved on this visit, forgotten on the next
    Shipped.AddEmployee(19, "Emp", "19");
    Card(0);
    int newRowsAtWarning = -1;
    {
        const WhenAsked warning("Warning", [&] { newRowsAtWarning = card->NewList->count(); });
        Prompter.QueueAnswer(platform::Answer::Ok);
        Card(11);
    }
    Settle();
    EXPECT_EQ(newRowsAtWarning, 0);
    ASSERT_EQ(card->OldList->count(), 19);
    EXPECT_TRUE(card->OldList->verticalScrollBar()->isVisible());
}

TEST_F(SetupScreen, TheUpliftRunsOnceAVisit) {
    auto r = Shipped.AddEmployee(1, "Ann", "Smith");
    r.TaxCode = store::FixedText<6>("522L");
    Shipped.Data.Records("Employee.p07", store::EmployeeRecordLength).Write(1, r);
    Card(12);
    Type(Screen->TaxCodes->CodeBox[0], "10");
    Prompter.QueueAnswer(platform::Answer::Yes);
    Screen->TaxCodes->OK11->click();
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(1).TaxCode.Trimmed(), "532L");
    EXPECT_FALSE(Screen->TaxCodes->OK11->isEnabled());
    Screen->TaxCodes->OK11_Click();
    EXPECT_EQ(Shipped.Data.ReadEmployeeRecordRaw(1).TaxCode.Trimmed(), "532L");
}

// A change that is no number is put right in its own box: the focus goes back into it.
TEST_F(SetupScreen, AChangeThatIsNoNumberTakesTheFocusBackToItsBox) {
    Card(12);
    QApplication::setActiveWindow(Screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Screen.get()));
    Type(Screen->TaxCodes->CodeBox[1], "abc");
    Screen->TaxCodes->OK11->click();
    EXPECT_EQ(Prompter.History().back().Title, "Error");
    EXPECT_TRUE(Screen->TaxCodes->CodeBox[1]->hasFocus());
    EXPECT_TRUE(Screen->TaxCodes->OK11->isEnabled());
}

TEST_F(SetupScreen, PrintEmployeeDetailsPrintsBothListsUnderTheProgressWindow) {
    Shipped.AddEmployee(1, "Ann", "Smith");
    Card(12);
    Screen->TaxCodes->PrintBtn->click();
    ASSERT_EQ(Kept.size(), 2u); // the staff list, then the registrar list, each a document of its own
    EXPECT_EQ(Kept[0]->CallsOf(platform::PrintCall::Kind::EndDocument).size(), 1u);
    EXPECT_EQ(Kept[1]->CallsOf(platform::PrintCall::Kind::EndDocument).size(), 1u);
    EXPECT_EQ(Progress.Caption, "Printing Employee Details");
    EXPECT_EQ(Progress.PageLabel, "Now printing employee details");
    EXPECT_FALSE(Progress.Visible);
}

TEST_F(SetupScreen, PreviousYearStartsItsProgramWithoutAShell) {
    Card(18);
    Screen->PreviousYearsCard->SSCommand3->click();
    EXPECT_EQ(Prompter.History().back().Text, "You have failed to make a selection.");
    const auto year = Shipped.Folder.Path / "2006payroll";
    std::filesystem::create_directories(year);
    Shipped.Folder.Write("2006payroll/payroll", "#!/bin/sh\n");
    std::filesystem::permissions(year / "payroll", std::filesystem::perms::owner_all);
    Screen->PreviousYearsCard->Payrolloption[0]->setChecked(true);
    Prompter.QueueAnswer(platform::Answer::Ok);
    Screen->PreviousYearsCard->SSCommand3->click();
    ASSERT_EQ(Launcher.History.size(), 1u);
    EXPECT_EQ(Launcher.History[0].Program, year / "payroll");
    EXPECT_TRUE(Launcher.History[0].Arguments.empty());
    EXPECT_EQ(Launcher.History[0].WorkingFolder, year);
    EXPECT_EQ(Ended, 1);
}

// A year not on the disc: Yes opens "Old Payrolls" over the disabled setup screen; its Help opens the
// screen's topic, and Escape closes it and gives the setup screen back.
TEST_F(SetupScreen, OldPayrollsOpensForAMissingYear) {
    QStringList opened;
    common::ui::SetHelpOpener([&](const QString& topic) { opened << topic; },
                              [](const QString& topic) { return topic == "SetupOptions_OldPayrollsfrm"; });
    Card(18);
    Screen->PreviousYearsCard->Payrolloption[7]->setChecked(true);
    Prompter.QueueAnswer(platform::Answer::Yes);
    Screen->PreviousYearsCard->SSCommand3->click();
    EXPECT_EQ(Prompter.History().back().Title, "Payroll system not available.");
    auto* old = ShownWindow("SetupOptions_OldPayrollsfrm");
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(MadeOver(*old, *Screen)); // it would be disabled and closed with it
    EXPECT_FALSE(Screen->isEnabled());
    EXPECT_EQ(old->windowTitle(), "Old Payrolls");
    EXPECT_NE(old->findChild<QGroupBox*>(), nullptr);
    auto* help = old->findChild<QPushButton*>("Help");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isEnabled());
    help->click();
    EXPECT_EQ(opened, QStringList{"SetupOptions_OldPayrollsfrm"});
    SaveScreenshot(old, "SetupOptions_OldPayrollsfrm");
    QApplication::setActiveWindow(old);
    EXPECT_EQ(QApplication::focusWidget(), old->findChild<QComboBox*>("Upgradedrive"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(Screen->isEnabled());
    common::ui::SetHelpOpener({}, {});
}

TEST_F(SetupScreen, PasswordsAreNeverLeftOnTheScreen) {
    Card(2);
    Type(Screen->Passwords->Payrollpassbox[0], "moke");
    Type(Screen->Passwords->Payrollpassbox[1], "Green7");
    Type(Screen->Passwords->Payrollpassbox[2], "Green7");
    EXPECT_EQ(Screen->Passwords->Payrollpassbox[1]->echoMode(), QLineEdit::Password);
    Prompter.QueueAnswer(platform::Answer::Yes);
    Screen->Passwords->OKPayrollPassword->click();
    EXPECT_EQ(Prompter.History().back().Title, "Success");
    for (auto* b : Screen->Passwords->Payrollpassbox)
        EXPECT_TRUE(b->text().isEmpty());
    EXPECT_TRUE(store::VerifyPassword("Green7",
                                      store::ReadPasswordFile(OpenDataSet(Shipped.Folder.Path)).PayrollLine));
}

// The password boxes show an x for each character typed, drawn as a box showing "xxx" is; the card states
// the value both passwords have when the program is installed.
TEST_F(SetupScreen, PasswordBoxesShowAnXForEachCharacterAndTheCardGivesTheInitialPassword) {
    Session.Access.InitialPassword = "moke";
    Card(2);
    bool stated = false;
    for (const QLabel* label : Screen->Passwords->findChildren<QLabel*>())
        stated = stated || label->text().contains("\"moke\"");
    EXPECT_TRUE(stated);
    for (QLineEdit* box : {Screen->Passwords->Payrollpassbox[1], Screen->Passwords->MasterPassBox[2]}) {
        box->setText("abc");
        QLineEdit shown;
        shown.setStyle(box->style());
        shown.setFont(box->font());
        shown.setPalette(box->palette());
        shown.resize(box->size());
        shown.setText("xxx");
        shown.setCursorPosition(0);
        box->setCursorPosition(0);
        EXPECT_EQ(box->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  shown.grab().toImage().convertToFormat(QImage::Format_RGB32))
            << box->objectName().toStdString();
    }
}

// The upgrade card lists the discs there are each time it is entered, and says how to choose a floppy.
TEST_F(SetupScreen, UpgradeCardListsTheDiscDrives) {
    const auto listed = [this] {
        QStringList items;
        for (int i = 0; i < Screen->Upgrade->Upgradedrive->count(); ++i)
            items << Screen->Upgrade->Upgradedrive->itemText(i);
        return items;
    };
    Card(17);
    EXPECT_EQ(listed(), Drives);
    Drives << "/media/usb";
    Card(0);
    Card(17);
    EXPECT_EQ(listed(), Drives);
    bool floppy = false;
    for (const QLabel* label : Screen->Upgrade->Upgradedrive->parentWidget()->findChildren<QLabel*>())
        floppy = floppy || label->text().startsWith("If the upgrade is supplied on a FLOPPY drive");
    EXPECT_TRUE(floppy);
}

// The card shows each design on its sample, the meter's marks, and the picture's label only for a picture.
TEST_F(SetupScreen, AppearanceCardShowsTheDesignsAndOffersThePictureOnlyWhenChosen) {
    Card(16);
    for (int n = 0; n < 10; ++n) {
        QPushButton same;
        common::ui::ApplyButtonDesign(&same, n);
        EXPECT_EQ(Screen->Appearance->ButtonDesign[static_cast<size_t>(n)]->styleSheet(), same.styleSheet())
            << n;
    }
    auto* speed = Screen->Appearance->gauge->parentWidget();
    int marks = 0;
    for (const QLabel* label : speed->findChildren<QLabel*>())
        marks += label->text() == "---" ? 1 : 0;
    EXPECT_EQ(marks, 3);
    for (int n = 0; n < 5; ++n) {
        Screen->Appearance->cloud[static_cast<size_t>(n)]->click();
        EXPECT_EQ(Screen->Appearance->PictureFileLabel->isEnabled(), n == 4) << n;
        EXPECT_EQ(Screen->Appearance->PictureFileBox->isEnabled(), n == 4) << n;
        // White (light cyan while it has the focus) when it takes a path, the form's grey when not.
        EXPECT_EQ(Screen->Appearance->PictureFileBox->palette().color(QPalette::Base) !=
                      QColor(192, 192, 192),
                  n == 4)
            << n;
    }
}

// The picture's box is an entry box like every other on the cards: light cyan while it has the focus, the
// first key typed replacing the stored path.
TEST_F(SetupScreen, ThePictureBoxIsHighlightedAndTakesANewPathFromTheFirstKey) {
    Session.Practice.BackgroundOption = 4;
    Session.Practice.BackgroundValue = "/home/practice/old.jpg";
    ASSERT_TRUE(Active());
    Card(2); // the focus stands on the passwords card's Cancel
    Card(16);
    auto* box = Screen->Appearance->PictureFileBox;
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text().toStdString(), "/home/practice/old.jpg");
    EXPECT_EQ(rendered::ShownBackground(box), qRgb(160, 255, 255));
    QTest::keyClicks(box, "/new.jpg");
    EXPECT_EQ(box->text().toStdString(), "/new.jpg");
}

TEST_F(SetupScreen, AppearanceIsStoredOnlyByOkAndTheSpeedTestChangesNothing) {
    Card(16);
    EXPECT_EQ(Screen->Appearance->gauge->text(), "170");
    Screen->Appearance->SpinUp->click();
    EXPECT_EQ(Screen->Appearance->gauge->text(), "175");
    Screen->Appearance->TestBtn->click();
    auto* test = ShownWindow("SetupOptions_TestFrm");
    ASSERT_TRUE(test);
    EXPECT_FALSE(MadeOver(*test, *Screen));
    EXPECT_FALSE(Screen->isEnabled());
    SaveScreenshot(test, "SetupOptions_TestFrm");
    test->close();
    Settle();
    EXPECT_TRUE(Screen->isEnabled());
    EXPECT_EQ(Session.Practice.WindowOpeningSpeed, 170);

    Screen->Appearance->cloud[4]->click();
    Screen->Appearance->PictureFileBox->setText(
        QString::fromStdString((Shipped.Folder.Path / "Tax.p07").string()));
    Screen->Appearance->OK13->click();
    EXPECT_EQ(Prompter.History().back().Text,
              "The picture file cannot be loaded as it does not seem to represent a suitable picture file.");
    EXPECT_EQ(OnDisk().WindowOpeningSpeed, 170); // nothing saved before the background is checked

    Screen->Appearance->cloud[0]->click();
    Screen->Appearance->ColourScheme[1]->setChecked(true);
    Screen->Appearance->OK13->click();
    EXPECT_TRUE(Left());
    const auto stored = OnDisk();
    EXPECT_EQ(stored.WindowOpeningSpeed, 175);
    EXPECT_EQ(stored.BackgroundOption, 0);
    EXPECT_EQ(stored.LightGreyColourScheme, 1);
    EXPECT_EQ(BackgroundDrawn, 1);
    EXPECT_EQ(LookChanged, 1);
}

// The colour dialog closed without a choice gives the colour last chosen in this run, also when the
// card has been left and entered again since; with none chosen yet, the stored colour.
TEST_F(SetupScreen, TheColourDialogClosedWithoutAChoiceKeepsTheLastColourChosen) {
    QColor opened;
    // Answers the dialog when it is up: a colour chosen, or (invalid) closed without a choice.
    const auto answer = [&](const QColor& choose) {
        QTimer::singleShot(0, [&, choose] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            opened = dialog->currentColor();
            if (choose.isValid()) {
                dialog->setCurrentColor(choose);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        Screen->Appearance->SetColourButton->click();
    };
    Card(16);
    Screen->Appearance->cloud[3]->click();
    answer(QColor(10, 20, 30));
    QTest::keyClick(Screen.get(), Qt::Key_Escape);
    Reopen();
    Card(16);
    Screen->Appearance->cloud[3]->click();
    answer(QColor());
    EXPECT_EQ(opened, QColor(10, 20, 30));
    Screen->Appearance->OK13->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(OnDisk().BackgroundOption, 3);
    EXPECT_EQ(OnDisk().BackgroundValue, "1971210"); // 10 + 20 * 256 + 30 * 65536
}

// With no colour chosen in this run the dialog opens on the stored colour, and closing it keeps that.
TEST_F(SetupScreen, TheColourDialogOpensOnTheStoredColour) {
    auto practice = Session.Practice;
    practice.BackgroundOption = 3;
    practice.BackgroundValue = "255"; // red
    Session.Practice = practice;
    Card(16);
    QColor opened;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        opened = dialog->currentColor();
        dialog->reject();
    });
    Screen->Appearance->SetColourButton->click();
    EXPECT_EQ(opened, QColor(255, 0, 0));
    Screen->Appearance->OK13->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(OnDisk().BackgroundOption, 3);
    EXPECT_EQ(OnDisk().BackgroundValue, "255");
}

// The picture box is the card's only box: Enter or Down leads on to OK without pressing anything.
TEST_F(SetupScreen, ThePictureBoxLeadsOnToOkByEnterOrDown) {
    ASSERT_TRUE(Active());
    Card(16);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
        Screen->Appearance->cloud[4]->click();
        ASSERT_EQ(QApplication::focusWidget(), Screen->Appearance->PictureFileBox);
        QTest::keyClick(Screen->Appearance->PictureFileBox, key);
        EXPECT_EQ(QApplication::focusWidget(), Screen->Appearance->OK13) << key;
    }
    EXPECT_TRUE(Prompter.History().empty());
    EXPECT_EQ(Screen->CurrentTab(), 16);
}

// However the speed test window closes, the clerk carries on by keys from the button that opened it.
TEST_F(SetupScreen, TheSpeedTestGivesTheFocusBackToItsButton) {
    ASSERT_TRUE(Active());
    Card(16);
    const std::function<void(QWidget*)> closings[] = {
        [](QWidget* t) { t->findChild<QPushButton*>("Cancel")->click(); },
        [](QWidget* t) { QTest::keyClick(t, Qt::Key_Escape); }};
    for (const auto& close : closings) {
        Screen->Appearance->TestBtn->setFocus();
        QTest::keyClick(Screen->Appearance->TestBtn, Qt::Key_Space);
        auto* test = ShownWindow("SetupOptions_TestFrm");
        ASSERT_TRUE(test);
        CloseActive(test, close);
        ASSERT_FALSE(ShownWindow("SetupOptions_TestFrm"));
        EXPECT_TRUE(Screen->isEnabled());
        EXPECT_EQ(Screen->focusWidget(), Screen->Appearance->TestBtn);
    }
}

// A picture background is judged by what its file holds: a missing file is said to be missing, a
// picture is kept, whatever its name says it is.
TEST_F(SetupScreen, APictureBackgroundIsJudgedByItsFile) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString((Config.Path / "clouds.dat").string()), "PNG"));
    Card(16);
    Screen->Appearance->cloud[4]->click();
    Screen->Appearance->PictureFileBox->setText(QString::fromStdString((Config.Path / "none.png").string()));
    Screen->Appearance->OK13->click();
    EXPECT_EQ(Prompter.History().back().Text, "The picture file that you have entered does not exist.");
    Screen->Appearance->PictureFileBox->setText(
        QString::fromStdString((Config.Path / "clouds.dat").string()));
    Screen->Appearance->OK13->click();
    EXPECT_TRUE(Left());
    EXPECT_EQ(OnDisk().BackgroundOption, 4);
    EXPECT_EQ(OnDisk().BackgroundValue, (Config.Path / "clouds.dat").string());
}

// A clouds background newly chosen needs its picture in the data folder: without it the card says the
// file is missing and stores the white background with no value; with it the clouds are stored. Default
// Settings choose the clouds the same way.
TEST_F(SetupScreen, ACloudsBackgroundWithoutItsPictureGivesTheWhiteOne) {
    const std::string missing = "\n\nIt is a normal component of WINDOWS 95 but may have been removed from "
                                "your disc\n\nYou will have to settle for the white screen background";
    struct Case {
        int Option;
        const char* Picture;
        bool There;
        bool ByDefault;
        const char* Said; // the first paragraph of the message, or none
    };
    const Case cases[] = {
        {1, "clouds.bmp", false, false,
         "The necessary file for the clouds background does not exist on your computer."},
        {2, "gyclouds.bmp", false, false,
         "The necessary file for the grey clouds background does not exist on your computer."},
        {1, "clouds.bmp", false, true,
         "The necessary file for the clouds background does not exist on your computer."},
        {1, "clouds.bmp", true, false, nullptr},
        {2, "gyclouds.bmp", true, false, nullptr},
    };
    const std::string picture = "BM: the picture's bytes are the menu's to judge";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Picture << (c.There ? " there" : " missing")
                                        << (c.ByDefault ? " by Default Settings" : ""));
        for (const char* name : {"clouds.bmp", "gyclouds.bmp"}) {
            std::filesystem::remove(Shipped.Folder.Path / name);
            if (c.There) Shipped.Folder.Write(name, picture);
        }
        auto practice = Session.Practice;
        practice.BackgroundOption = 3;
        practice.BackgroundValue = "255";
        store::WritePracticeSettings(OpenDataSet(Shipped.Folder.Path), practice);
        Session.Practice = practice;
        Prompter.Clear();
        Reopen();
        Card(16);
        if (c.ByDefault) {
            Screen->Appearance->Default->click();
        } else {
            Screen->Appearance->cloud[static_cast<size_t>(c.Option)]->click();
            Screen->Appearance->OK13->click();
        }
        EXPECT_TRUE(Left());
        if (c.Said) {
            ASSERT_EQ(Prompter.History().size(), 1u);
            EXPECT_EQ(Prompter.History()[0].Title, "File missing");
            EXPECT_EQ(Prompter.History()[0].Text, c.Said + missing);
            EXPECT_EQ(Prompter.History()[0].IconShown, platform::Icon::Warning);
        } else {
            EXPECT_TRUE(Prompter.History().empty());
        }
        EXPECT_EQ(OnDisk().BackgroundOption, c.Said ? 0 : c.Option);
        EXPECT_EQ(OnDisk().BackgroundValue, "");
        EXPECT_EQ(Session.Practice.BackgroundOption, c.Said ? 0 : c.Option);
    }
}

} // namespace
