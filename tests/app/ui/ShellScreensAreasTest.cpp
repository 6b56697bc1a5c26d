// The shell's areas opened from the menu: end of year, accounts, printing, setup, corrections and more.
#include "ShellScreensFixture.h"

namespace {

// The end-of-year screen waits across the e-filing wizard's pages; its first page's Back, or its close box,
// gives the screen back with the keys on the option that opened the wizard.
TEST_F(ShellScreens, EndOfYearScreenComesBackHoweverTheEFilingWizardsFirstPageCloses) {
    LogIn();
    QTest::mouseClick(Menu()->Button("EndofYear"), Qt::LeftButton);
    auto* screen = OpenScreen<endofyear::ui::EndofYear_MainFrm>();
    ASSERT_NE(screen, nullptr);
    // Looks for a visible page because a closed page may be hidden and not deleted. The cast on
    // the last return gives both returns the type QWidget*, which the lambda needs to deduce a
    // single return type.
    const auto firstPage = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Wizard_EOY1" && w->isVisible()) return w;
        return static_cast<QWidget*>(nullptr);
    };
    // Each entry is a way of leaving the page together with its name. SCOPED_TRACE puts the name
    // into any failure, so a failing round of the loop tells which way of closing broke.
    const std::pair<const char*, std::function<void(QWidget*)>> closings[] = {
        {"Back", [](QWidget* page) { page->findChild<QPushButton*>("Back")->click(); }},
        {"close box", [](QWidget* page) { page->close(); }},
    };
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        // Puts the screen and the option back in the same state for each round: active window,
        // option checked, keys on it. F2 then opens the wizard from the keyboard, and the focus
        // expected at the end is the one set here.
        QApplication::setActiveWindow(screen);
        screen->EndOption[0]->setChecked(true);
        screen->EndOption[0]->setFocus();
        QTest::keyClick(screen->EndOption[0], Qt::Key_F2);
        // A QPointer, because the page may be deleted when it closes; the pointer then turns null
        // and does not dangle. After the closing the test searches again with firstPage() and does
        // not reuse this pointer.
        const QPointer<QWidget> page = firstPage();
        ASSERT_NE(page, nullptr) << LastTitle();
        EXPECT_FALSE(screen->isEnabled());
        close(page);
        Settle();
        EXPECT_EQ(firstPage(), nullptr);
        EXPECT_TRUE(screen->isEnabled());
        EXPECT_FALSE(common::ui::Waiting(screen));
        // QWidget::focusWidget() gives the child that last took the focus within this window, even
        // when the window is not the active one, so the check does not depend on the platform
        // activating the screen again.
        EXPECT_EQ(screen->focusWidget(), screen->EndOption[0]);
    }
    screen->close();
}

// Walks the link through two presses of the same button: first with the link on but no accounts
// program to be found, then with a program whose two identifiers match the link's, 70000 and 7.
TEST_F(ShellScreens, AccountsTransferChecksALinkThatIsOn) {
    LogIn();
    auto link = accounts::ReadAccountsLinkFile(session.Data);
    // The first header carries the switch and the second the two identifiers. The changed link is
    // written to the file before ReadAccountsLink loads it into state, so the menu's check sees a
    // link that is on.
    link.Headers[0].Value1 = accounts::LinkOn;
    accounts::StoreLinkIdentifiers(link.Headers[1], 70000, 7);
    accounts::WriteAccountsLinkFile(session.Data, link);
    app::ReadAccountsLink(session.Data, state);
    // The accounts program is not where the link was made.
    QTest::mouseClick(Menu()->Button("AccountsTransfer"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Faulty Accounts Link");
    EXPECT_TRUE(Menu()->isEnabled());

    // Found, with the account of the link: the transfer screen opens on the last payrun's month.
    accounts_test::WriteBareAccountsProgram(shipped.Folder, session.Data.Path(), 70000, 7);
    // LastTitle() would still give the title from the first press, so it cannot show that the
    // second press was silent. An unchanged number of messages does.
    const auto shown = prompter.History().size();
    QTest::mouseClick(Menu()->Button("AccountsTransfer"), Qt::LeftButton);
    EXPECT_EQ(prompter.History().size(), shown);
    auto* screen = OpenScreen<accounts::ui::Accounts_TransferWindowsFrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Menu()->isEnabled());
    EXPECT_EQ(screen->Combo->currentIndex(), 0); // no payrun yet: April
    EXPECT_TRUE(screen->LedgerOption[0]->isChecked());
    SaveScreenshot(screen, "Accounts_TransferWindowsFrm_FromMenu");
    screen->Cancel->click();
    EXPECT_TRUE(Menu()->isEnabled());
}

// Checks that leaving the print menu with Escape keeps the screen alive and that the next opening
// resets it. The same pointer is used before and after, which holds because the screen is put away
// and not destroyed.
TEST_F(ShellScreens, PrintButtonOpensThePrintMenuKeptLoaded) {
    LogIn();
    QTest::mouseClick(Menu()->Button("PrintBtn"), Qt::LeftButton);
    // Searched by object name among all top-level widgets, hidden ones included; whether the
    // screen is really showing is checked separately below.
    QWidget* print = nullptr;
    for (auto* w : QApplication::topLevelWidgets())
        if (w->objectName() == "PrintOutput_Mainfrm") print = w;
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isVisible());
    EXPECT_FALSE(Menu()->isEnabled());
    auto* cards = print->findChild<QTabWidget*>("tab1");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->currentIndex(), 0);
    // Moves off card 0 first. Without this step the later check for card 0 would pass even if the
    // opening reset nothing.
    cards->setCurrentIndex(1);
    QTest::keyClick(print, Qt::Key_Escape);
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_FALSE(print->isEnabled()); // left as Cancel leaves it
    // The next opening finds the same screen and starts again on card 0.
    QTest::mouseClick(Menu()->Button("PrintBtn"), Qt::LeftButton);
    EXPECT_EQ(print->findChild<QTabWidget*>("tab1")->currentIndex(), 0);
    EXPECT_FALSE(Menu()->isEnabled());
}

// The payslip view's Cancel and Help look as the main menu's Quit and Help: the same picture at the same
// size, without a caption.
TEST_F(ShellScreens, PayslipViewCancelAndHelpLookAsTheMenusQuitAndHelp) {
    LogIn();
    shipped.AddEmployee(1, "Ann", "Nurse");
    // A blank April record marked as in use gives the employee a month that counts as paid, so the
    // view has a payslip to open. It is written before the view's button is pressed.
    store::MonthlyRecord april = store::BlankMonthly();
    store::SetInUse(april.InUse, true);
    session.Data.WriteMonthlyRecord(1, 1, april);
    QTest::mouseClick(Menu()->Button("ViewBtn"), Qt::LeftButton);
    auto* screen = OpenScreen<views::ui::ViewOutput_MainFrm>();
    ASSERT_NE(screen, nullptr);
    screen->ViewTab->setCurrentIndex(views::ui::ViewOutput_MainFrm::Payslips);
    screen->Combo1->setCurrentIndex(0);
    screen->OK1->click();
    auto* slip = OpenScreen<views::ui::ViewOutput_Payslipfrm>();
    ASSERT_NE(slip, nullptr) << LastTitle();
    // Pairs each payslip button with the menu button it must look like. The trace carries the menu
    // button's name, so a failure says whether Quit or Help differs.
    for (const auto& [button, menuButton] :
         {std::pair{slip->Cancel, Menu()->Button("Quit")}, std::pair{slip->Help, Menu()->Button("Help")}}) {
        SCOPED_TRACE(menuButton->objectName().toStdString());
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_EQ(button->size(), menuButton->size());
        // Stops here on a difference, because the images below are drawn at each button's own icon
        // size and could not match if the sizes differ.
        ASSERT_EQ(button->iconSize(), menuButton->iconSize());
        // QIcon has no comparison of its own, so both icons are drawn and the resulting images
        // compared pixel by pixel.
        EXPECT_EQ(button->icon().pixmap(button->iconSize()).toImage(),
                  menuButton->icon().pixmap(menuButton->iconSize()).toImage());
    }
    // With no caption on the button, the accessible name is what still tells a screen reader what
    // it does.
    EXPECT_EQ(slip->Cancel->accessibleName(), "Cancel");
    slip->close();
}

// The print screen waits behind the wizard, and however its page goes (Cancel, Escape, the close box) it is
// given back with the keys on the card's OK that opened the wizard.
TEST_F(ShellScreens, P45P46CardOpensTheP46WizardAndItsEndReturnsToTheCard) {
    LogIn();
    WriteStarter();
    session.Practice.GatewayUserID = "HILL123";
    session.Practice.GatewayPassword = "Secret99";
    QTest::mouseClick(Menu()->Button("PrintBtn"), Qt::LeftButton);
    auto* print = OpenScreen<printing::ui::PrintOutput_Mainfrm>();
    ASSERT_NE(print, nullptr);
    auto* card = print->P45Card4;
    ASSERT_NE(card, nullptr);
    // A widget on a card that is not current is not visible and cannot hold the keyboard focus, so
    // the card is brought forward before its OK button is given the focus below.
    print->tab1->setCurrentWidget(card);
    // The three ways out of the wizard. Escape first makes the wizard the active window, because
    // the loop made the print screen active before opening it.
    const std::pair<const char*, std::function<void(efiling::ui::Wizard_P46_1*)>> endings[] = {
        {"Cancel", [](efiling::ui::Wizard_P46_1* w) { w->Cancel->click(); }},
        {"Escape",
         [](efiling::ui::Wizard_P46_1* w) {
             QApplication::setActiveWindow(w);
             QTest::keyClick(w, Qt::Key_Escape);
         }},
        {"close box", [](efiling::ui::Wizard_P46_1* w) { w->close(); }},
    };
    for (const auto& [how, end] : endings) {
        SCOPED_TRACE(how);
        card->P46Option[0]->click();
        // On an empty combo box setCurrentIndex(0) leaves nothing chosen, and the wizard would
        // then fail to open for a reason unrelated to this test. The count is therefore checked
        // first.
        ASSERT_GT(card->ChooseEmployeeCombo->count(), 0);
        card->ChooseEmployeeCombo->setCurrentIndex(0);
        QApplication::setActiveWindow(print);
        // The handler is called directly on the next line, which moves no focus, so the button is
        // given the keys by hand. This is the focus the print screen must have again once the
        // wizard has gone.
        card->OK11->setFocus();
        card->OK11_Click();
        // The wizard may delete itself when it ends. The QPointer then becomes null, and the check
        // after the ending accepts either outcome: deleted, or still there but hidden.
        const QPointer<efiling::ui::Wizard_P46_1> wizard = OpenScreen<efiling::ui::Wizard_P46_1>();
        ASSERT_NE(wizard, nullptr) << LastTitle();
        EXPECT_FALSE(print->isEnabled());
        end(wizard);
        Settle();
        EXPECT_TRUE(!wizard || !wizard->isVisible());
        EXPECT_TRUE(print->isEnabled());
        EXPECT_FALSE(common::ui::Waiting(print));
        EXPECT_EQ(print->focusWidget(), card->OK11)
            << (print->focusWidget() ? print->focusWidget()->objectName().toStdString() : "none");
    }
}

// The Director marker switched on the print screen (Alt+F8) goes out in the P46 its card's wizard sends.
TEST_F(ShellScreens, DirectorMarkerOfThePrintScreenGoesOutInTheP46) {
    // The order matters: the certificate has to be in the folder before the gateway is built on
    // it, and the gateway has to run before the login is made through it. As locals are destroyed
    // in reverse order, the folder outlives the gateway that uses it.
    TempFolder certs;
    standin::MakeCertificate(certs.Path);
    standin::StandInGateway gateway(standin::Scenario{}, certs.Path);
    gateway.Start();
    LogInThrough(gateway, certs.Path);
    WriteStarter();
    // The employer's details are put straight into the session and not typed on the setup screen,
    // so the test needs no other area of the program before it opens the print screen.
    session.Practice.PracticeName = "Hilldale Surgery";
    session.Practice.TaxOfficeName = "Leeds";
    session.Practice.TaxOfficeNumber = "123";
    session.Practice.EmployerPAYEReference = "AB456";
    session.Practice.ContactName = "Jane Lee";
    session.Practice.ContactTelephone = "01234 567890";
    session.Practice.ContactEmail = "jane@hilldale.nhs.uk";
    session.Practice.GatewayUserID = "HILL123";
    session.Practice.GatewayPassword = "Secret99";
    QTest::mouseClick(Menu()->Button("PrintBtn"), Qt::LeftButton);
    auto* print = OpenScreen<printing::ui::PrintOutput_Mainfrm>();
    ASSERT_NE(print, nullptr);
    QTest::keyClick(print, Qt::Key_F8, Qt::AltModifier);
    // isHidden() tells the label's own state, whatever its parents are doing, so this checks the
    // marker itself. The test stops here if the key did not switch it on, since the message sent
    // later would prove nothing.
    ASSERT_FALSE(print->DirectorLabel->isHidden());
    auto* card = print->P45Card4;
    card->P46Option[0]->click();
    card->ChooseEmployeeCombo->setCurrentIndex(0);
    card->OK11_Click();
    auto* wizard = OpenScreen<efiling::ui::Wizard_P46_1>();
    ASSERT_NE(wizard, nullptr) << LastTitle();
    wizard->Statement[0]->setChecked(true);
    // The answer has to be queued before the click, because the "Data is correct" message is asked
    // and answered while the click is still being handled.
    prompter.QueueAnswer(Answer::Ok);
    wizard->Next->click();
    ASSERT_EQ(LastTitle(), "Data is correct");
    // The second page appears after the exchange with the gateway, so the test keeps the event
    // loop running until it is there, for at most 15 seconds. On a timeout the last message title
    // is printed as a hint.
    ASSERT_TRUE(QTest::qWaitFor([&] { return OpenScreen<efiling::ui::Wizard_P46_2>() != nullptr; }, 15000))
        << LastTitle();
    // Keeps the last request that holds a P46 element. The space in "<P46 " keeps out longer tag
    // names that begin the same way. If nothing was sent the text stays empty and the final check
    // fails.
    std::string sent;
    for (const auto& r : gateway.Requests())
        if (r.Body.find("<P46 ") != std::string::npos) sent = r.Body;
    // The search is exact, so the order of the attributes, the single quotes and the space inside
    // Class='1 ' all count.
    EXPECT_NE(sent.find("<P46 DirectorIndicator = 'yes' Class='1 '>"), std::string::npos) << sent;
}

// The card's status check asks first, then shows the Gateway's records over a disabled print screen.
TEST_F(ShellScreens, P45P46CardChecksThePreviousSubmissions) {
    TempFolder certs;
    standin::MakeCertificate(certs.Path);
    standin::Scenario scenario;
    // The gateway will report a single record, of class LEAVER and still being polled. The text
    // expected in the list at the end of the test comes from this record.
    scenario.List = {{"LEAVER", "2008-05-01T09:30:00", "SUBMISSION_POLL", "CCC"}};
    standin::StandInGateway gateway(scenario, certs.Path);
    gateway.Start();
    LogInThrough(gateway, certs.Path);
    QTest::mouseClick(Menu()->Button("PrintBtn"), Qt::LeftButton);
    auto* print = OpenScreen<printing::ui::PrintOutput_Mainfrm>();
    ASSERT_NE(print, nullptr);
    auto* card = print->P45Card4;
    ASSERT_TRUE(card->CheckStatus->isEnabled());

    // First round: the question is refused. No request may have reached the gateway, and the print
    // screen must stay usable, which shows that the question comes before any traffic.
    prompter.QueueAnswer(Answer::Cancel);
    card->CheckStatus->click();
    EXPECT_EQ(LastTitle(), "Status Check");
    EXPECT_EQ(prompter.History().back().ButtonsShown, platform::Buttons::OkCancel);
    EXPECT_TRUE(gateway.Requests().empty());
    EXPECT_TRUE(print->isEnabled());

    // Second round, with no answer queued: the prompter's reply to an unscripted question has to
    // let the check go ahead for the list to open.
    card->CheckStatus->click();
    auto* list = OpenScreen<efiling::ui::Wizard_EOY_PreviousSubmissionsFrm>();
    ASSERT_NE(list, nullptr) << LastTitle();
    EXPECT_EQ(gateway.Requests().size(), 4u); // one list request for each class
    EXPECT_FALSE(print->isEnabled());
    // Four requests but one entry: the scenario holds a record for LEAVER alone, so the other
    // three classes add nothing to the list.
    ASSERT_EQ(list->Entries().size(), 1u);
    // The sole entry is found in grid row 1, not row 0, so grid rows run one ahead of positions in
    // Entries().
    EXPECT_EQ(list->grid->item(1, 2)->text(),
              "The P45 submission still being processed.\nCheck the status again later.");
    list->Cancel->click();
    EXPECT_TRUE(print->isEnabled());
}

// The P11 card's compliance unit option opens the compliance file wizard over a disabled print menu.
TEST_F(ShellScreens, P11CardOpensTheComplianceWizard) {
    LogIn();
    QTest::mouseClick(Menu()->Button("PrintBtn"), Qt::LeftButton);
    auto* print = OpenScreen<printing::ui::PrintOutput_Mainfrm>();
    ASSERT_NE(print, nullptr);
    print->tab1->setCurrentIndex(3);
    // The card is reached by its position. If the cards were reordered, the dynamic_cast would
    // give null and the test would stop at the next line, before using a card of another type.
    auto* card = dynamic_cast<printing::ui::P11Card*>(print->tab1->widget(3));
    ASSERT_NE(card, nullptr);
    // click() does nothing on a disabled button, so a disabled option would otherwise show up only
    // later, as a wizard that never opened.
    ASSERT_TRUE(card->OptionDeduct[3]->isEnabled());
    card->OptionDeduct[3]->click();
    card->OK3_Click();
    auto* wizard = OpenScreen<efiling::ui::Wizard_Compliance>();
    ASSERT_NE(wizard, nullptr) << LastTitle();
    EXPECT_FALSE(print->isEnabled());
    wizard->Cancel->click();
}

// Follows the same path as the print menu's test, with two differences in what Escape leaves
// behind: the setup screen is back on card 0 at once, and the next press must find it enabled.
TEST_F(ShellScreens, SetupButtonOpensTheSetupScreenOnItsInstructions) {
    LogIn();
    QTest::mouseClick(Menu()->Button("Setup"), Qt::LeftButton);
    QWidget* setup = nullptr;
    for (auto* w : QApplication::topLevelWidgets())
        if (w->objectName() == "SetupOptions_Mainfrm") setup = w;
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isVisible());
    EXPECT_EQ(setup->windowTitle(), "Setup Options");
    EXPECT_FALSE(Menu()->isEnabled());
    auto* cards = setup->findChild<QTabWidget*>("MhTab1");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->currentIndex(), 0);
    cards->setCurrentIndex(1);
    QTest::keyClick(setup, Qt::Key_Escape);
    EXPECT_TRUE(Menu()->isEnabled());
    // Read before the button is pressed again, so it is the closing that resets the card and not
    // the next opening.
    EXPECT_EQ(cards->currentIndex(), 0);
    // Kept loaded: the next press finds the same screen, enabled again.
    QTest::mouseClick(Menu()->Button("Setup"), Qt::LeftButton);
    EXPECT_TRUE(setup->isEnabled());
    EXPECT_FALSE(Menu()->isEnabled());
}

// The areas kept loaded (print, setup, views) are put away by Escape and opened again by their button
// as the same screen, ready for keys: shown, enabled, with the menu waiting; Escape gives the menu back
// each time.
TEST_F(ShellScreens, AKeptAreaLeftByEscapeOpensAgainReadyForKeys) {
    LogIn();
    for (const auto& [button, name] :
         {std::pair{"PrintBtn", "PrintOutput_Mainfrm"}, std::pair{"Setup", "SetupOptions_Mainfrm"},
          std::pair{"ViewBtn", "ViewOutput_MainFrm"}}) {
        SCOPED_TRACE(button);
        // Holds the screen found at the first opening for comparison at the second. Had the screen
        // been destroyed in between, the QPointer would be null and the comparison would fail,
        // even if a new screen were created at the same address.
        QPointer<QWidget> first;
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(opening);
            QTest::mouseClick(Menu()->Button(button), Qt::LeftButton);
            QWidget* area = nullptr;
            // The visibility test matters here: a kept screen still exists while it is put away,
            // so a search by name alone would find it even if the button failed to show it.
            for (auto* w : QApplication::topLevelWidgets())
                if (w->objectName() == name && w->isVisible()) area = w;
            ASSERT_NE(area, nullptr) << LastTitle();
            if (opening == 1) first = area;
            EXPECT_EQ(area, first.data());
            EXPECT_TRUE(area->isEnabled());
            EXPECT_FALSE(Menu()->isEnabled());
            // The key goes to the widget that has the focus, as a real key press would, and to the
            // screen itself if nothing has it. An area whose focused child swallowed Escape would
            // therefore be caught.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : area, Qt::Key_Escape);
            EXPECT_FALSE(area->isVisible());
            EXPECT_TRUE(Menu()->isEnabled());
        }
    }
}

// Correct Errors opens the correction screen; clearing the scheduler goes through the password screen
// and gives the menu back.
TEST_F(ShellScreens, CorrectErrorsClearsTheSchedulerAfterThePassword) {
    auto e = shipped.AddEmployee(3, "Ann", "Smith");
    // The allowance needs a value other than zero, because the clearing is proved at the end by
    // reading 0 from the same record. It is written to the employee file before the login.
    e.HolidayAllowance[0] = 25;
    shipped.Data.Records("Employee.p07", store::EmployeeRecordLength).Write(3, e);
    LogIn();
    QTest::mouseClick(Menu()->Button("CorrectErrors"), Qt::LeftButton);
    auto* screen = OpenScreen<correction::ui::CorrectErrors_MainFrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Menu()->isEnabled());
    screen->DeleteOption[4]->click();
    // Both confirmations are queued just before the step that raises them: this one before OK, the
    // last warning before the password is typed. Each is asked while that step is still being
    // handled.
    prompter.QueueAnswer(Answer::Yes); // "WARNING"
    screen->OK->click();
    auto* check = OpenScreen<app::ui::Miscellaneous_CheckPasswordFrm>();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->TextLabel->text().startsWith("You have opted to remove the scheduler data"));
    EXPECT_FALSE(screen->isEnabled());
    // Opened from the correction screen, which waits behind it: kept in front of that screen.
    ASSERT_NE(check->windowHandle(), nullptr);
    // The parent a window is kept in front of is stored on the native window and not on the
    // widget, so the two window handles are compared. The password screen's handle must exist
    // first, hence the check above.
    EXPECT_EQ(check->windowHandle()->transientParent(), screen->windowHandle());
    prompter.QueueAnswer(Answer::Yes); // "Last Warning!"
    TypePassword(check->passbox, "moke");
    EXPECT_EQ(LastTitle(), "Last Warning!");
    EXPECT_EQ(shipped.Data.ReadEmployeeRecordRaw(3).HolidayAllowance[0], 0);
    EXPECT_EQ(OpenScreen<correction::ui::CorrectErrors_MainFrm>(), nullptr);
    EXPECT_TRUE(Menu()->isEnabled());
}

// Both password boxes are pale cyan while they have the focus, as every entry box, also after a wrong
// password has been answered; white when the focus is elsewhere.
TEST_F(ShellScreens, PasswordBoxesArePaleCyanWhileTheyHaveTheFocus) {
    const QColor cyan(160, 255, 255);
    // Reads the colour from the active group of the palette, so the answer does not change when
    // the window loses activation. It is returned as text, for example "#a0ffff" for 160, 255,
    // 255, which a failure prints readably.
    auto base = [](QLineEdit* box) {
        return box->palette().color(QPalette::Active, QPalette::Base).name().toStdString();
    };
    ASSERT_TRUE(Start());
    QApplication::setActiveWindow(Login());
    QLineEdit* login = Login()->passbox;
    // Activation and focus arrive through events, so the test waits for them. Reading the colour
    // at once could catch the box before it has the focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->hasFocus(); }, 2000));
    EXPECT_EQ(base(login), cyan.name().toStdString());
    TypePassword(login, "wrong");
    ASSERT_EQ(LastTitle(), "WRONG PASSWORD");
    // The message took the focus and gave it back to the emptied box (the scripted one takes none).
    Login()->Cancel->setFocus();
    EXPECT_EQ(base(login), "#ffffff");
    login->setFocus();
    EXPECT_EQ(base(login), cyan.name().toStdString());
    TypePassword(login, "moke");
    // The login has handed over to the main window, which is made active by hand before going on.
    // The rest of the test takes the correction screen's route to the second password box.
    QApplication::setActiveWindow(mainWindow.get());

    QTest::mouseClick(Menu()->Button("CorrectErrors"), Qt::LeftButton);
    auto* screen = OpenScreen<correction::ui::CorrectErrors_MainFrm>();
    ASSERT_NE(screen, nullptr);
    screen->DeleteOption[4]->click();
    prompter.QueueAnswer(Answer::Yes); // "WARNING"
    screen->OK->click();
    auto* check = OpenScreen<app::ui::Miscellaneous_CheckPasswordFrm>();
    ASSERT_NE(check, nullptr);
    QApplication::setActiveWindow(check);
    ASSERT_TRUE(QTest::qWaitFor([&] { return check->passbox->hasFocus(); }, 2000));
    EXPECT_EQ(base(check->passbox), cyan.name().toStdString());
    check->Cancel->setFocus();
    EXPECT_EQ(base(check->passbox), "#ffffff");
}

// Presses the button with an empty payroll and then with one employee, following the session's two
// scheduler flags, which hold 0 for no and -1 for yes.
TEST_F(ShellScreens, SchedulerButtonOpensTheChartKeptLoaded) {
    LogIn();
    // Without employees the opening stops with its message and the menu stays usable.
    QTest::mouseClick(Menu()->Button("Scheduler"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "No employees to change");
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(session.SchedulerOpen, 0);

    shipped.AddEmployee(3, "Ann", "Archer");
    QTest::mouseClick(Menu()->Button("Scheduler"), Qt::LeftButton);
    QWidget* chart = nullptr;
    for (auto* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Scheduler_MainFrm") chart = w;
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_FALSE(Menu()->isEnabled());
    EXPECT_EQ(session.SchedulerOpen, -1);
    EXPECT_EQ(session.SchedulerLoaded, -1);
    // While the chart is open the main window must refuse to close.
    EXPECT_FALSE(mainWindow->MayClose(true));
    // Cancel without changes leaves at once; the menu comes back with the focus on the button.
    chart->findChild<QPushButton*>("Cancel")->click();
    EXPECT_FALSE(chart->isVisible());
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(session.SchedulerOpen, 0);
    // Having no focus widget at all is accepted too, because that is what Qt reports when none of
    // the program's windows is active, as can happen in a test run.
    EXPECT_TRUE(Menu()->Button("Scheduler")->hasFocus() || !QApplication::focusWidget());
    QTest::mouseClick(Menu()->Button("Scheduler"), Qt::LeftButton);
    // The pointer from the first opening is used again, so this passes only if the button shows
    // that same chart.
    EXPECT_TRUE(chart->isVisible());
}

// A new practice pays April from the main menu with an overtime and a cash adjustment typed on the grid.
TEST_F(ShellScreens, AprilIsPaidFromTheMainMenu) {
    shipped.AddPaidEmployee(1, "Ann", "Nurse");
    LogIn();

    QTest::mouseClick(Menu()->Button("Calculate"), Qt::LeftButton);
    auto* select = OpenScreen<payrun::ui::MainMenu_SelectMonthFrm>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->MonthList->currentText(), "April");
    // The first payrun of April shows its warning screen; Continue goes on.
    bool warned = false;
    // The warning is modal, so the click on OK below does not return until it is closed. The timer
    // is set beforehand and fires inside the warning's own event loop, where it presses Continue.
    // If some other screen or none is modal by then, the cast gives null and warned stays false.
    QTimer::singleShot(0, [&] {
        if (auto* w =
                qobject_cast<payrun::ui::Miscellaneous_AprilRerunFrm*>(QApplication::activeModalWidget())) {
            warned = true;
            w->Continue->click();
        }
    });
    select->OK->click();
    EXPECT_TRUE(warned);
    auto* grid = OpenScreen<payrun::ui::TemporaryAdjustments_Mainfrm>();
    ASSERT_NE(grid, nullptr);
    auto settle = [] {
        Settle();
    };
    // OpenCell counts rows from 1 while the grid's item() counts from 0, so row 1 here and row 0
    // in the total below are the same employee. Column 5 opens the overtime screen and column 6
    // the cash amount.
    grid->OpenCell(1, 5);
    auto* overtime = OpenScreen<payrun::ui::TemporaryAdjustments_OvertimeFrm>();
    ASSERT_NE(overtime, nullptr);
    overtime->OT[0]->setText("2");
    overtime->OK->click();
    settle();
    grid->OpenCell(1, 6);
    auto* cash = OpenScreen<payrun::ui::TemporaryAdjustments_PostAmountFrm>();
    ASSERT_NE(cash, nullptr);
    cash->AmountBox->setText("50");
    cash->OK->click();
    settle();
    EXPECT_EQ(grid->AdjustmentGrid->item(0, 12)->text(), "1577.60"); // 1500 + 2 × 13.80 + 50
    grid->DateBox->setText("30/04/2007");
    grid->OK->click();
    settle();

    EXPECT_EQ(OpenScreen<payrun::ui::TemporaryAdjustments_Mainfrm>(), nullptr);
    EXPECT_TRUE(Menu()->isEnabled());
    // Period 1 is April. Pressing OK on the grid has to both store the employee's month and move
    // the payroll's period on, so both are read back from the files.
    EXPECT_EQ(shipped.Data.ReadCurrentTaxPeriod(), 1);
    const auto month = shipped.Data.ReadMonthlyRecord(1, 1);
    EXPECT_TRUE(store::InUse(month.InUse));
    EXPECT_FLOAT_EQ(month.PostCashAdjustment[0], 50);
    // 2 typed at a rate of 13.80 gives 27.60, which binary floating point cannot hold exactly,
    // hence the small tolerance. The 50 above is held exactly.
    EXPECT_NEAR(month.PostApprovedOvertimePay[0], 27.60, 0.001);
}

// Periods count from April as 1, so 3 is June and the month offered is July. The period is written
// after the login, so the button has to look it up when it is pressed.
TEST_F(ShellScreens, CalculateOffersTheMonthAfterTheLastPayrun) {
    LogIn();
    shipped.Data.WriteCurrentTaxPeriod(3);
    QTest::mouseClick(Menu()->Button("Calculate"), Qt::LeftButton);
    auto* screen = OpenScreen<payrun::ui::MainMenu_SelectMonthFrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->MonthList->currentText(), "July");
    EXPECT_EQ(screen->focusWidget(), screen->OK); // Enter takes the month offered
    EXPECT_TRUE(screen->SingleOption[0]->isChecked());
    EXPECT_FALSE(Menu()->isEnabled());
    screen->Cancel->click();
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(OpenScreen<payrun::ui::MainMenu_SelectMonthFrm>(), nullptr);
}

TEST_F(ShellScreens, AScreenNeverSizedIsCentredAtItsLayoutSize) {
    LogIn();
    auto* screen = new QWidget(mainWindow.get(), Qt::Dialog);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    auto* wide = new QWidget(screen);
    wide->setMinimumSize(700, 300); // wider than Qt's default, within the test's screen
    (new QVBoxLayout(screen))->addWidget(wide);
    common::ui::OpenScreen(*screen, nullptr, shell.Centred(false));
    EXPECT_GE(screen->width(), 700);
    // Centred on its own size: the same room either side of it on the screen (the centre the program
    // reckons lies 100 twips left of the middle).
    const QRect area = screen->screen()->availableGeometry();
    // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so the offset of 100 twips is about 7
    // pixels. The allowance of 12 covers that with a little to spare.
    EXPECT_NEAR(screen->frameGeometry().center().x(), area.center().x(), 12);
    EXPECT_TRUE(WhollyOnScreen(*screen));
    screen->close();
}

// Checks that centring uses the height the screen has once its layout has been applied, not the
// 100 pixels it was given when it was made.
TEST_F(ShellScreens, AScreenSizedBeforeItsLayoutGrowsItIsCentredAtItsShownSize) {
    LogIn();
    QWidget* opened = nullptr;
    Menu()->SetOpener("BackupRestore", [&](QWidget*) {
        opened = new QWidget(mainWindow.get(), Qt::Dialog);
        opened->setAttribute(Qt::WA_DeleteOnClose);
        auto* tall = new QWidget(opened);
        tall->setMinimumSize(300, 400);
        (new QVBoxLayout(opened))->addWidget(tall);
        opened->resize(400, 100); // its layout makes it taller as it shows
        return opened;
    });
    QTest::mouseClick(Menu()->Button("BackupRestore"), Qt::LeftButton);
    ASSERT_NE(opened, nullptr);
    Settle();
    // The test is worth something only if the layout really made the screen taller. Centred at a
    // height of 100 and then grown downwards to 400, the screen would have its middle about 150
    // pixels too low, far beyond the 2 allowed below.
    ASSERT_GE(opened->height(), 400);
    const int centreY = common::ui::TwipsToPixelsY(shell.State.Screen.ScreenCentreY, opened);
    EXPECT_NEAR(opened->geometry().center().y(), centreY, 2);
    opened->close();
    // The plain widget has no Cancel of its own to give the menu back, so the test does it.
    shell.EnableMenu();
}

TEST_F(ShellScreens, RegisteredScreenOpensFromItsButtonAndDisablesTheMenu) {
    LogIn();
    QWidget* opened = nullptr;
    // The opener only creates the widget and returns it. Showing it and disabling the menu are
    // left to the caller, which is what the checks after the click confirm.
    Menu()->SetOpener("BackupRestore", [&](QWidget*) {
        opened = new QWidget(mainWindow.get(), Qt::Dialog);
        opened->setAttribute(Qt::WA_DeleteOnClose);
        opened->resize(200, 100);
        return opened;
    });
    ASSERT_TRUE(Menu()->Button("BackupRestore")->isEnabled());
    QTest::mouseClick(Menu()->Button("BackupRestore"), Qt::LeftButton);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(Menu()->isEnabled());
    shell.EnableMenu(); // what the opened screen's Cancel does
    EXPECT_TRUE(Menu()->isEnabled());
}

// Each button makes its own check before its opener is called. The counting opener shows this:
// after a refusal the count must not have moved, and after a check that passes it must have gone
// up by one.
TEST_F(ShellScreens, ButtonChecksRefuseWithTheirMessages) {
    LogIn("moke");
    int opened = 0;
    auto opener = [&](QWidget*) {
        ++opened;
        return nullptr; // nothing to show: the menu stays enabled
    };
    for (const char* name :
         {"NewEmployeeButton", "Leave_Btn", "Calculate", "Contract", "DPSMessages", "AccountsTransfer"})
        Menu()->SetOpener(name, opener);

    QTest::mouseClick(Menu()->Button("Leave_Btn"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "No employees present");
    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "No employees to change");
    QTest::mouseClick(Menu()->Button("DPSMessages"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "No Password/UserID");
    QTest::mouseClick(Menu()->Button("AccountsTransfer"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Accounts link not established");
    EXPECT_EQ(opened, 0);

    // Access is 0 for no and -1 for yes. Both values are set after the login, so the button has to
    // read the session at each press. The one allowed press is what brings the count to 1.
    session.PracticeManagerAccess = 0;
    QTest::mouseClick(Menu()->Button("Contract"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Access Denied");
    EXPECT_EQ(prompter.History().back().IconShown, platform::Icon::Error);
    session.PracticeManagerAccess = -1;
    QTest::mouseClick(Menu()->Button("Contract"), Qt::LeftButton);
    EXPECT_EQ(opened, 1);

    // With tax parameters that count as old, Calculate asks first. Answering No stops it, so the
    // count stays at the 1 left by Contract.
    session.Tax = store::DefaultTaxParameters(false);
    prompter.QueueAnswer(Answer::No);
    QTest::mouseClick(Menu()->Button("Calculate"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Old tax parameters.");
    EXPECT_EQ(opened, 1);

    // Every slot has to be taken, since a new employee goes into the first free one and a single
    // gap would let the button through.
    for (int e = 1; e <= store::MaxEmployees; ++e)
        shipped.AddEmployee(e, "A", "B");
    QTest::mouseClick(Menu()->Button("NewEmployeeButton"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Payroll is full");
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Menu()->isEnabled());
}

// Period 12 is March, the last of the tax year. Unlike the refusals in the test before, this
// message does not stop the opening: the menu is left disabled because the screen is there.
TEST_F(ShellScreens, MarchAlreadyCalculatedIsWarnedAfterOpening) {
    LogIn();
    Menu()->SetOpener("Calculate", [&](QWidget*) {
        auto* w = new QWidget(mainWindow.get(), Qt::Dialog);
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    shipped.Data.WriteCurrentTaxPeriod(12);
    QTest::mouseClick(Menu()->Button("Calculate"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Warning");
    EXPECT_EQ(session.LastPayrunPeriod, 12);
    EXPECT_FALSE(Menu()->isEnabled());
}

// The employee numbers have gaps on purpose, so a list position can never be mistaken for a
// number: positions 0, 1 and 2 are employees 3, 7 and 12. The second has a leaving date.
TEST_F(ShellScreens, ChooseEmployeeListsEmployeesAndOpensTheChosenOne) {
    shipped.AddEmployee(3, "Ann", "Smith");
    shipped.AddEmployee(7, "Bob", "Brown", "31/05/2007");
    shipped.AddEmployee(12, "Carol", "Jones");
    std::vector<bool> opened;
    LogIn();
    // Replaces the employee screen with a recorder of the flag it would be opened with. No screen
    // means nothing gives the menu back, so the test calls EnableMenu() itself between rounds.
    shell.OpenEmployeeDetails = [&](bool okNext) { opened.push_back(okNext); };

    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    auto* chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(Menu()->isEnabled());
    ASSERT_EQ(chooser->EmployeeCombo->count(), 3);
    // A leaver's name is shown in brackets. Entries carry padding, so the text is trimmed before
    // it is compared; the next check makes sure the padding is there.
    EXPECT_TRUE(chooser->EmployeeCombo->itemText(1).trimmed() == "(Bob Brown)");
    EXPECT_TRUE(chooser->EmployeeCombo->itemText(0).startsWith(' '));
    EXPECT_EQ(state.EmployeeListNumbers, (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(state.EmployeeListCount, 3);
    SaveScreenshot(chooser, "MainMenu_ChooseEmployeefrm");
    // The list has the keys as the dialog opens.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == chooser->EmployeeCombo; }, 5000));

    QTest::mouseClick(chooser->OK, Qt::LeftButton); // nothing chosen yet
    EXPECT_EQ(LastTitle(), "No employee");
    EXPECT_TRUE(chooser->isVisible());

    // A leaver asks first; Cancel leaves the employee alone and gives the menu back.
    prompter.QueueAnswer(Answer::Cancel);
    chooser->EmployeeCombo->setCurrentIndex(1);
    // Changing the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the signal is emitted by hand.
    emit chooser->EmployeeCombo->activated(1);
    EXPECT_EQ(LastTitle(), "WARNING");
    EXPECT_NE(prompter.History().back().Text.find("Bob Brown has been given a leaving date."),
              std::string::npos);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Menu()->isEnabled());

    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    // Position 2 is employee 12. As the last in the list there is nobody to go on to, which is why
    // the recorded flag is false. Position 0, chosen later, has a next employee and records true.
    emit chooser->EmployeeCombo->activated(2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened[0]); // the last entry: no "Save then next Employee"
    EXPECT_EQ(session.CurrentEmployeeNumber, 12);
    EXPECT_EQ(session.CurrentEmployee.Forename.Trimmed(), "Carol");
    EXPECT_EQ(state.ChangingEmployee, -1);
    EXPECT_FALSE(Menu()->isEnabled()); // the employee screen gives it back

    shell.EnableMenu();
    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    emit chooser->EmployeeCombo->activated(0);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[1]);

    // By keys alone, straight from the menu: Down steps onto the first name and Enter chooses it.
    shell.EnableMenu();
    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == chooser->EmployeeCombo; }, 5000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // A QComboBox emits activated for a step with an arrow key as well, so the chooser has to tell
    // stepping from choosing. The count staying at 2 shows that Down alone opened nobody.
    EXPECT_EQ(opened.size(), 2u); // a step is no choice
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(session.CurrentEmployeeNumber, 3);
}

TEST_F(ShellScreens, ChooseEmployeeStaysWholeWithALongNameAndKeepsItsListHighlightedWhenOpen) {
    // Twenty Ms and twenty Ws make a name about as wide as its length allows, so the combo box
    // asks for as much room as it is likely to need.
    shipped.AddEmployee(1, "MMMMMMMMMMMMMMMMMMMM", "WWWWWWWWWWWWWWWWWWWW");
    shipped.AddEmployee(2, "Ann", "Smith");
    LogIn();
    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    auto* chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    // The widest name on file must not squeeze the instructions above the list.
    for (const auto& text : screen_walker::ClippedTexts(chooser))
        ADD_FAILURE() << "cut short: " << text;

    // Opening the list (Alt+Down) leaves the box in the highlight colour and shows the list white.
    auto* combo = chooser->EmployeeCombo;
    combo->setFocus();
    Settle();
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    Settle();
    ASSERT_TRUE(combo->view()->isVisible());
    // The colour is read from the drawn box, since a style may paint something other than the
    // palette says. The point, a third of the way across and halfway down, lies clear of the frame
    // and the arrow.
    const QImage face = combo->grab().toImage();
    EXPECT_EQ(QColor(face.pixel(face.width() / 3, face.height() / 2)), QColor(160, 255, 255));
    EXPECT_EQ(combo->view()->palette().color(QPalette::Base), QColor(Qt::white));
    combo->hidePopup();
    Settle();
    // Takes the focus away from the list, so that the second picture shows the box at rest, which
    // must be white.
    chooser->setFocus();
    Settle();
    const QImage away = combo->grab().toImage();
    EXPECT_EQ(QColor(away.pixel(away.width() / 3, away.height() / 2)), QColor(Qt::white));
    QTest::mouseClick(chooser->Cancel, Qt::LeftButton);
}

TEST_F(ShellScreens, EmployeeScreenOpensFromTheMenuInBothModes) {
    using employees::ui::Employee_MainDetailsFrm;
    shipped.AddEmployee(1, "Ann", "Smith");
    shipped.AddEmployee(2, "Bob", "Brown");
    LogIn();
    QTest::mouseClick(Menu()->Button("NewEmployeeButton"), Qt::LeftButton);
    auto* screen = OpenScreen<Employee_MainDetailsFrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Details of a new employee to the payroll");
    EXPECT_EQ(session.CurrentEmployeeNumber, 3); // the first free slot
    EXPECT_FALSE(Menu()->isEnabled());
    QTest::mouseClick(screen->Cancel, Qt::LeftButton);
    // Nothing was typed, so Cancel must leave without asking. The empty history also shows that no
    // message had come up since the start of the test.
    EXPECT_TRUE(prompter.History().empty());
    EXPECT_TRUE(Menu()->isEnabled());

    QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
    auto* chooser = OpenScreen<app::ui::MainMenu_ChooseEmployeefrm>();
    ASSERT_NE(chooser, nullptr);
    emit chooser->EmployeeCombo->activated(0);
    screen = OpenScreen<Employee_MainDetailsFrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Screen to Change Employee Details");
    EXPECT_EQ(screen->SurnameBox->text().trimmed(), "Smith");
    // The first of two employees was chosen, so there is a next one to go on to and the button for
    // it is enabled.
    EXPECT_TRUE(screen->OKNext->isEnabled());
    EXPECT_FALSE(Menu()->isEnabled());
    QTest::mouseClick(screen->Cancel, Qt::LeftButton);
    EXPECT_TRUE(Menu()->isEnabled());
}

} // namespace
