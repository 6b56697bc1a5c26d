/*
 * Drives the payroll program from start-up through the login to the main menu and the screens its
 * buttons open, with a scripted prompter answering the message boxes. A test usually prepares the
 * data folder or the session first, then calls Start or LogIn, presses keys or buttons, and checks
 * the prompter's history, the session's access flag and the count of times the program ended.
 * Settings therefore have to be in place before the window starts. Tests that run several settings
 * in turn drop the main window between rounds. The drawing tests grab the menu as an image and
 * read its pixels.
 */
#include "ShellScreensFixture.h"

namespace {

TEST(DateOrder, ShortDatesMustStartWithTheDay) {
    // A plain TEST has no fixture behind it, so the application is asked for here before anything
    // of the user interface is called.
    TestApp();
    EXPECT_TRUE(
        app::ui::Payroll_MDIfrm::DatesWrittenDayFirst(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    EXPECT_TRUE(app::ui::Payroll_MDIfrm::DatesWrittenDayFirst(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_FALSE(
        app::ui::Payroll_MDIfrm::DatesWrittenDayFirst(QLocale(QLocale::English, QLocale::UnitedStates)));
    // China writes the year first, so this shows that the rule asks for the day in front and does
    // not merely turn down month-first dates.
    EXPECT_FALSE(app::ui::Payroll_MDIfrm::DatesWrittenDayFirst(QLocale(QLocale::Chinese, QLocale::China)));
}

// A refused start leaves one warning and no login window at all, so there is no way on to the menu
// from it.
TEST_F(ShellScreens, MonthFirstComputerIsRefused) {
    EXPECT_FALSE(Start(QLocale(QLocale::English, QLocale::UnitedStates)));
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Date Error");
    EXPECT_EQ(prompter.History()[0].IconShown, platform::Icon::Warning);
    EXPECT_EQ(mainWindow->Login, nullptr);
}

TEST_F(ShellScreens, MissingSettingsFilesEndStartUpWithTheirName) {
    for (const char* file : {"Tax.p07", "pass.dat"}) {
        SCOPED_TRACE(file);
        // A fresh folder for each name, so that one file is missing at a time and the fixture's
        // own folder stays whole for the rest of the test.
        ShippedFolder other;
        std::filesystem::remove(other.Folder / file);
        store::Session otherSession{OpenDataSet(other.Folder.Path)};
        otherSession.Access = session.Access;
        app::ShellState otherState;
        platform::ScriptedPrompter otherPrompter;
        app::ui::Shell otherShell(otherSession, otherState, otherPrompter);
        // The window is built on the shell, and the shell on the session, state and prompter.
        // Declared in this order they are destroyed in reverse, the window before the objects it
        // was built on.
        app::ui::Payroll_MDIfrm window(otherShell);
        EXPECT_FALSE(window.Startup(QLocale(QLocale::English, QLocale::UnitedKingdom), other.Folder.Path));
        // back() on an empty history is undefined, so this has to be a fatal check. It ends the
        // whole test, not just the round for this file.
        ASSERT_FALSE(otherPrompter.History().empty());
        EXPECT_EQ(otherPrompter.History().back().Title, "Error");
        // The title is the same for both files, so the file's name in the text is what tells the
        // user which one to put back.
        EXPECT_NE(otherPrompter.History().back().Text.find(file), std::string::npos);
        window.hide();
    }
}

TEST_F(ShellScreens, StartUpShowsTheLoginOverADisabledMenu) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(mainWindow->windowTitle(), "DE Vuriroz    -     CALDMOOR GP SOFTWARE       Version  2007.3");
    // The menu is already there behind the login but takes no input until a password is accepted.
    EXPECT_FALSE(Menu()->isEnabled());
    ASSERT_TRUE(Login()->isVisible());
    EXPECT_EQ(Login()->windowTitle(), "Payroll password");
    EXPECT_TRUE(Login()->Passlabel->text().startsWith("At initialistion both passwords are \"moke\""));
    EXPECT_TRUE(prompter.History().empty());
    SaveScreenshot(Login(), "Miscellaneous_InitialPasswordFrm");
}

TEST_F(ShellScreens, StartUpSaysWhichMonthsPayrunWasInterrupted) {
    // The mark is set before Start because start-up is what looks for it. Month 3 is reported as
    // June, which counts from April as 1 (April 1, May 2, June 3), and the 0 is reported as all
    // employees.
    store::MarkPayrunBegun(session.Data, {3, 0});
    ASSERT_TRUE(Start());
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Payrun not finished");
    EXPECT_EQ(prompter.History()[0].IconShown, platform::Icon::Warning);
    EXPECT_NE(prompter.History()[0].Text.find("\nJune, all employees\n"), std::string::npos);
    ASSERT_TRUE(Login()->isVisible()); // the program goes on to the login
}

TEST_F(ShellScreens, StartUpCompletesAnInterruptedRestore) {
    // A restore stopped after it moved the old pass.dat aside and before it moved the new one in.
    const auto folder = shipped.Folder.Path;
    // Read before the rename below, since afterwards nothing stands at this name until start-up
    // completes the restore.
    const std::string restored = shipped.Folder.Read("pass.dat");
    std::filesystem::create_directories(folder / backup::RestoreStagingName);
    std::filesystem::create_directories(folder / backup::RestorePreviousName);
    // The shipped file plays the new one waiting in the staging folder. Start-up must put it back
    // under its own name for the login that follows.
    std::filesystem::rename(folder / "pass.dat", folder / backup::RestoreStagingName / "pass.dat");
    shipped.Folder.Write(std::string(backup::RestorePreviousName) + "/pass.dat", "the old one");
    // The journal names the one rename still to be made and closes with an end line. With it, the
    // staged file and the set-aside file, the folder stands as it would halfway through a restore.
    shipped.Folder.Write(backup::RestoreJournalName, "rename pass.dat\nend\n");
    ASSERT_TRUE(Start());
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Restore completed");
    // The set-aside file holds other text, so equality here shows that the staged file won and
    // that the restore went forward instead of being rolled back.
    EXPECT_EQ(shipped.Folder.Read("pass.dat"), restored);
    EXPECT_FALSE(std::filesystem::exists(folder / backup::RestoreJournalName));
    EXPECT_FALSE(std::filesystem::exists(folder / backup::RestorePreviousName));
    ASSERT_TRUE(Login()->isVisible());
}

// The window a document shows while it prints takes the colour scheme in force, as every screen does.
TEST_F(ShellScreens, PrintProgressWindowTakesTheColourScheme) {
    state.Screen.ActiveColourScheme = 0;
    // Two different form colours are tried so that a window with one fixed colour, or the system's
    // own, could not pass both rounds.
    for (const common::Rgb form : {common::Rgb{212, 208, 200}, common::Rgb{236, 233, 216}}) {
        state.Screen.FormBackColour = form;
        auto progress = app::ui::PrintProgressMaker(shell)(nullptr);
        // The maker hands back a progress object whose type offers Show and Close. The cast finds
        // the widget behind it, which is needed to read its name and grab its picture, and gives
        // null if the object is no widget.
        auto* window = dynamic_cast<QWidget*>(progress.get());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), "PrintOutput_PrintFrm");
        progress->Show("Printing payslips", "Recording printer", "payslips", [] {});
        const QImage shown = window->grab().toImage();
        // The pixel is taken two in from the top left corner, where the window's own background is
        // expected and not a caption or a button.
        EXPECT_EQ(shown.pixelColor(2, 2), QColor(form.R, form.G, form.B));
        progress->Close();
    }
}

TEST_F(ShellScreens, BackupButtonOpensTheBackupScreenAndCancelGivesTheMenuBack) {
    LogIn();
    // A click on a disabled button does nothing, so this check tells a greyed button apart from a
    // screen that failed to open.
    ASSERT_TRUE(Menu()->Button("BackupRestore")->isEnabled());
    QTest::mouseClick(Menu()->Button("BackupRestore"), Qt::LeftButton);
    auto* screen = OpenScreen<backup::ui::Backup_MainFrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Backup or Restore Payroll Data");
    EXPECT_FALSE(Menu()->isEnabled());
    QTest::mouseClick(screen->Cancel, Qt::LeftButton);
    EXPECT_TRUE(Menu()->isEnabled());
    // Once cancelled the screen must no longer be found, so the pointer held above is not to be
    // used after the click.
    EXPECT_EQ(OpenScreen<backup::ui::Backup_MainFrm>(), nullptr);
}

// While a screen is open the menu's buttons stay drawn as buttons over the background picture, in every
// button design: a flat design must not leave them without a face, their greyed captions lost in the
// clouds.
TEST_F(ShellScreens, DisabledMenuButtonsKeepTheirFaceOverThePicture) {
    for (const int design : {3, 7, 8}) {
        SCOPED_TRACE(design);
        auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        practice.ButtonDesign = static_cast<std::int16_t>(design);
        // Written to the data folder before LogIn, so that the menu is built with this design from
        // the start.
        store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
        LogIn();
        QTest::mouseClick(Menu()->Button("BackupRestore"), Qt::LeftButton);
        auto* screen = OpenScreen<backup::ui::Backup_MainFrm>();
        ASSERT_NE(screen, nullptr);
        ASSERT_FALSE(Menu()->isEnabled());
        const QImage menu = Menu()->grab().toImage();
        // The picture is grabbed by itself, without the buttons over it, to give what would show
        // where a button had no face. The same point is read in both images, which relies on the
        // picture starting at the menu's top left corner.
        const QImage picture = Menu()->MainImage->grab().toImage();
        for (QPushButton* button : Menu()->findChildren<QPushButton*>()) {
            if (!button->isVisible()) continue;
            // A point inside the button, clear of its caption.
            const QPoint inside = button->geometry().topLeft() + QPoint(6, button->height() / 2);
            // Equal pixels would mean that the picture shows through the button. The point is 6
            // pixels in from the left edge at half height, past the border and before the caption.
            EXPECT_NE(menu.pixel(inside), picture.pixel(inside)) << button->objectName().toStdString();
        }
        SaveScreenshot(Menu(), QString("MainMenuFrm-disabled-design%1").arg(design));
        QTest::mouseClick(screen->Cancel, Qt::LeftButton);
        // The window is dropped only after its backup screen has been cancelled, so the next
        // design is met by a new menu and no screen is left open over a deleted one.
        mainWindow.reset();
    }
}

namespace {

// The weakest caption among the menu's captioned buttons as the menu is drawn: for each button the
// strongest contrast between a pixel of its caption's area and what stands behind the caption on the same
// line, just inside the button's edge (its face, or the picture where it has none).
double WeakestMenuCaption(MainMenuFrm* menu, std::string& weakest) {
    const QImage shown = menu->grab().toImage();
    // 21 is the highest contrast ratio there is, black on white, so a weaker caption replaces it.
    // If no captioned button is visible, 21 comes back and the name is left as it was.
    double least = 21;
    for (QPushButton* button : menu->findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) continue;
        const QRect r = button->geometry();
        // Equal colours give a ratio of 1, the lowest possible. The strongest pixel is kept
        // because the softened edges of letters are paler than their strokes and would understate
        // the caption.
        double strongest = 1;
        for (int y = r.top() + 5; y <= r.bottom() - 5; ++y) {
            // The background is read afresh on every line, since a shaded face or the clouds
            // change from top to bottom. For a button 100 wide at left 10, it is read at x 16 and
            // the caption is searched from x 35 to 84.
            const QColor behind = shown.pixelColor(r.left() + 6, y);
            for (int x = r.left() + r.width() / 4; x <= r.right() - r.width() / 4; ++x)
                strongest = std::max(strongest, ContrastRatio(shown.pixelColor(x, y), behind));
        }
        // The menu is as readable as its worst button, so the least of the strongest contrasts is
        // kept with that button's name for the failure message. On a tie the first button found
        // stays.
        if (strongest < least) {
            least = strongest;
            weakest = button->objectName().toStdString();
        }
    }
    return least;
}

} // namespace

// Every button design on the menu's clouds, under either colour scheme, as the program starts with it and
// as chosen on the Screen Appearance card while it runs: each caption reads against what stands behind it,
// at 4.5:1 while the menu is ready and at 3:1 dimmed while a screen is open.
TEST_F(ShellScreens, MenuCaptionsReadOverThePictureInEveryDesign) {
    // A failed ASSERT in this lambda returns from the lambda alone, and the test goes on after the
    // call. It must be called with the menu enabled, and it leaves the menu enabled again by
    // cancelling the backup screen.
    const auto measure = [this](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_FALSE(Menu()->MainImage->pixmap().isNull()) << "no clouds behind the buttons";
        std::string button;
        // The name of the weakest button comes back through the second argument, so the call is
        // made in its own statement before the check that prints it.
        const double ready = WeakestMenuCaption(Menu(), button);
        EXPECT_GE(ready, 4.5) << button;
        QTest::mouseClick(Menu()->Button("BackupRestore"), Qt::LeftButton);
        auto* screen = OpenScreen<backup::ui::Backup_MainFrm>();
        ASSERT_NE(screen, nullptr);
        ASSERT_FALSE(Menu()->isEnabled());
        const double dimmed = WeakestMenuCaption(Menu(), button);
        EXPECT_GE(dimmed, 3.0) << button;
        QTest::mouseClick(screen->Cancel, Qt::LeftButton);
    };
    for (const std::int16_t grey : {0, 1}) {
        for (int design = 0; design <= 9; ++design) {
            // The design chosen while running is the next one round: 0 is followed by 1, and 9 by
            // 0. Over the ten rounds every design is thus measured once as started and once as
            // chosen, which makes 40 measurements over both colour schemes.
            const int chosen = (design + 1) % 10;
            SCOPED_TRACE(testing::Message() << "light grey scheme " << grey << ", started with design "
                                            << design << ", then design " << chosen << " chosen");
            auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
            practice.ButtonDesign = static_cast<std::int16_t>(design);
            practice.LightGreyColourScheme = grey;
            practice.BackgroundOption = 1;
            store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
            // The session carries its own copy of the settings, so it is given the same values as
            // the folder and the two do not disagree during the round.
            session.Practice = practice;
            LogIn();
            measure("as started");
            QTest::mouseClick(Menu()->Button("Setup"), Qt::LeftButton);
            auto* setup = OpenScreen<setup::ui::SetupOptions_Mainfrm>();
            ASSERT_NE(setup, nullptr);
            setup->SelectTab(16);
            // The chosen design always differs from the one started with, so this button is not
            // the one already set and the card has a real change to apply.
            setup->Appearance->ChooseButtonOption[static_cast<size_t>(chosen)]->setChecked(true);
            setup->Appearance->OK13->click();
            // OK must have closed the setup screen and given the menu back, because measuring
            // begins by clicking a menu button.
            ASSERT_TRUE(Menu()->isEnabled());
            measure("as chosen");
            mainWindow.reset();
        }
    }
}

// Without a picture the menu shows white (option 0) or the stored colour (option 3, red in the low
// byte), under either colour scheme: the form colour must not cover it.
TEST_F(ShellScreens, MenuBackgroundWithoutAPictureIsWhiteOrTheStoredColour) {
    struct Case {
        std::int16_t Option;
        const char* Value;
        std::int16_t Grey;
        QColor Expected;
    };
    // The stored colour is a decimal number in text. 255 fills the low byte and gives pure red;
    // 16711680 is 255 times 65536, which fills the third byte and gives pure blue. Reading the
    // bytes in the opposite order would swap the two.
    const Case cases[] = {
        {0, "", 0, QColor(255, 255, 255)},
        {0, "", 1, QColor(255, 255, 255)},
        {3, "255", 0, QColor(255, 0, 0)},
        {3, "16711680", 1, QColor(0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Option << " " << c.Value << " grey " << c.Grey);
        auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        practice.BackgroundOption = c.Option;
        practice.BackgroundValue = c.Value;
        practice.LightGreyColourScheme = c.Grey;
        store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
        session.Practice = practice;
        LogIn();
        // A menu without a picture is a valid choice, so no loading message may appear.
        EXPECT_TRUE(prompter.History().empty());
        const QImage menu = Menu()->grab().toImage();
        // Corners of the menu, clear of the buttons in its middle.
        for (const QPoint p : {QPoint(4, 4), QPoint(menu.width() - 5, menu.height() - 5)})
            EXPECT_EQ(QColor(menu.pixel(p)).name(), c.Expected.name()) << p.x() << "," << p.y();
        mainWindow.reset();
    }
}

// The clouds and grey clouds are the pictures of those names in the data folder; missing, or not a
// picture, the menu says it could not load the background and stores the white one.
TEST_F(ShellScreens, MenuCloudsAreThePicturesOfTheDataFolder) {
    struct Case {
        std::int16_t Option;
        const char* File;
        const char* Holds; // "" the file removed, "text" not a picture, else the picture's one colour
        QColor Expected;
    };
    const Case cases[] = {
        {1, "clouds.bmp", "#c04020", QColor(0xc0, 0x40, 0x20)},
        {2, "gyclouds.bmp", "#606060", QColor(0x60, 0x60, 0x60)},
        {1, "clouds.bmp", "", QColor(255, 255, 255)},
        {2, "gyclouds.bmp", "", QColor(255, 255, 255)},
        {2, "gyclouds.bmp", "text", QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Option << " " << c.File << " \"" << c.Holds << "\"");
        const std::filesystem::path file = shipped.Folder.Path / c.File;
        // Each case starts without the file and then makes what it needs. Removing a file that an
        // earlier case already took away is not an error.
        std::filesystem::remove(file);
        if (std::string(c.Holds) == "text") {
            shipped.Folder.Write(c.File, "not a picture");
        } else if (*c.Holds) {
            // The picture is one flat colour, so the corners read the same however it is scaled to
            // the menu's size.
            QImage picture(32, 24, QImage::Format_RGB32);
            picture.fill(QColor(c.Holds));
            ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "BMP"));
        }
        auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        practice.BackgroundOption = c.Option;
        store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
        session.Practice = practice;
        // The prompter outlives the rounds, so earlier messages are cleared for the counts of none
        // or one below to hold.
        prompter.Clear();
        ASSERT_TRUE(Start()); // the menu is laid out behind the login
        const bool shown = std::string(c.Holds) != "" && std::string(c.Holds) != "text";
        if (shown) {
            EXPECT_TRUE(prompter.History().empty());
        } else {
            ASSERT_EQ(prompter.History().size(), 1u);
            EXPECT_EQ(prompter.History()[0].Title, "Loading Problem");
            EXPECT_EQ(prompter.History()[0].Text,
                      "There is an error when trying to load the screen background picture.\n\nThe screen "
                      "background will be left as a white background.\n\nUse the Setup screen to change the "
                      "background picture.");
            EXPECT_EQ(prompter.History()[0].IconShown, platform::Icon::Warning);
        }
        // Read back from the folder, to show that the fallback was stored and not just drawn:
        // option 2 with an unreadable file leaves 0 there, while a picture that loaded keeps its
        // option.
        EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings.BackgroundOption,
                  shown ? c.Option : 0);
        const QImage menu = Menu()->grab().toImage();
        for (const QPoint p : {QPoint(4, 4), QPoint(menu.width() - 5, menu.height() - 5)})
            EXPECT_EQ(QColor(menu.pixel(p)).name(), c.Expected.name()) << p.x() << "," << p.y();
        mainWindow.reset();
    }
}

// The practice's own picture is read as a plain file: one at its name shows; a pipe put there since the
// appearance card took it is refused without being opened (opening one waits for a writer, freezing the
// program), and the menu says it could not load the background.
TEST_F(ShellScreens, MenuPictureOfThePracticesChoosingIsReadOnlyAsAPlainFile) {
    TempFolder pictures;
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(QColor("#208040"));
    ASSERT_TRUE(picture.save(QString::fromStdString((pictures / "own.bmp").string()), "BMP"));
    // The pipe lives in the temporary folder and is declared after it, so it is let go before the
    // folder is. It stays in place through both rounds for the check at the end.
    PipeWatch pipe(pictures / "pipe.bmp");
    ASSERT_TRUE(pipe.Made());
    for (const auto& [file, expected] :
         {std::pair{"own.bmp", QColor(0x20, 0x80, 0x40)}, std::pair{"pipe.bmp", QColor(255, 255, 255)}}) {
        SCOPED_TRACE(file);
        auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        practice.BackgroundOption = 4;
        // This option stores the full path of the picture, which here lies outside the data
        // folder, unlike the clouds, which are found there by name.
        practice.BackgroundValue = (pictures / file).string();
        store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
        session.Practice = practice;
        prompter.Clear();
        ASSERT_TRUE(Start());
        const bool shown = std::string(file) == "own.bmp";
        ASSERT_EQ(prompter.History().size(), shown ? 0u : 1u);
        if (!shown) {
            EXPECT_EQ(prompter.History()[0].Title, "Loading Problem");
        }
        const QImage menu = Menu()->grab().toImage();
        EXPECT_EQ(QColor(menu.pixel(4, 4)).name(), expected.name());
        mainWindow.reset();
    }
    // The message alone would not show how the pipe was refused. This check separates a refusal by
    // file type from one that came after trying to read it.
    EXPECT_FALSE(pipe.Opened());
}

TEST_F(ShellScreens, InitialPasswordOpensTheMenuWithManagerAccess) {
    ASSERT_TRUE(Start());
    // The blanks on both sides are typed on purpose: they are dropped before the password is
    // compared.
    TypePassword(Login()->passbox, " moke ");
    EXPECT_TRUE(prompter.History().empty());
    EXPECT_FALSE(Login()->isVisible());
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(session.PracticeManagerAccess, -1); // one password for both levels
    EXPECT_EQ(ended, 0);
    SaveScreenshot(mainWindow.get(), "MainMenuFrm");
}

TEST_F(ShellScreens, ThreeWrongPasswordsEndTheProgram) {
    ASSERT_TRUE(Start());
    // The right word in capitals counts as wrong, so the comparison respects case.
    TypePassword(Login()->passbox, "MOKE");
    TypePassword(Login()->passbox, "wrong");
    EXPECT_EQ(ended, 0);
    // The box is emptied after a wrong try; otherwise the next password would be typed onto the
    // end of the last one.
    EXPECT_TRUE(Login()->passbox->text().isEmpty());
    TypePassword(Login()->passbox, "again");
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(prompter.History().size(), 3u);
    for (const auto& shown : prompter.History()) {
        EXPECT_EQ(shown.Title, "WRONG PASSWORD");
        EXPECT_EQ(shown.IconShown, platform::Icon::Warning);
    }
    EXPECT_FALSE(Menu()->isEnabled());
}

// Two failures still leave a third try, and a right password then opens the menu as usual. The
// limit falls on the third wrong entry, not on the third entry.
TEST_F(ShellScreens, TwoWrongThenRightIsLetIn) {
    ASSERT_TRUE(Start());
    TypePassword(Login()->passbox, "one");
    TypePassword(Login()->passbox, "two");
    TypePassword(Login()->passbox, "moke");
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(Menu()->isEnabled());
}

TEST_F(ShellScreens, EmptyPasswordIsNotCountedAsAnAttempt) {
    ASSERT_TRUE(Start());
    // Four entries of blanks are one more than the three wrong passwords that end the program, so
    // counting them would show as an ended program.
    for (int i = 0; i < 4; ++i)
        TypePassword(Login()->passbox, "   ");
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(prompter.History().size(), 4u);
    EXPECT_EQ(prompter.History()[0].Title, "Faulty Password");
    EXPECT_EQ(prompter.History()[0].IconShown, platform::Icon::Error);
    EXPECT_EQ(state.PasswordAttempts, 0);
}

TEST_F(ShellScreens, EscapeOnTheLoginEndsTheProgram) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Login()));
    QTest::keyClick(Login()->passbox, Qt::Key_Escape);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Menu()->isEnabled());
}

// Tab leaves the password for Help first, as the buttons stand, so Tab and Enter do not end the program.
TEST_F(ShellScreens, TabFromThePasswordReachesHelpBeforeCancel) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Login()));
    Login()->Help->setEnabled(true); // with or without the help pages at hand
    Login()->passbox->setFocus();
    QTest::keyClick(Login()->passbox, Qt::Key_Tab);
    // The application's focus widget is null while no window of the program is active, which is
    // why the test waits for the login to become active first. Help has to be enabled too, since
    // Tab passes over disabled controls.
    EXPECT_EQ(QApplication::focusWidget(), Login()->Help);
    QTest::keyClick(Login()->Help, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Login()->Cancel);
}

TEST_F(ShellScreens, PayrollPasswordGivesOperatorAccessAndMasterManagerAccess) {
    store::WritePasswordFile(OpenDataSet(shipped.Folder.Path), store::MakePasswordFile("Payroll1", "Boss2"));
    ASSERT_TRUE(Start());
    // With passwords of the practice's own in the file, the label no longer tells the initial one
    // and gives the Caps Lock advice instead.
    EXPECT_EQ(Login()->Passlabel->text(),
              "Check that the \"Caps Lock\" key is not depressed before entering a password.");
    TypePassword(Login()->passbox, "Payroll1");
    // 0 is operator access, against the -1 that stands for manager access. The menu opens for
    // both.
    EXPECT_EQ(session.PracticeManagerAccess, 0);
    EXPECT_TRUE(Menu()->isEnabled());

    ASSERT_TRUE(Start());
    TypePassword(Login()->passbox, "7777");
    EXPECT_EQ(session.PracticeManagerAccess, -1);
}

TEST_F(ShellScreens, ManagerLoginOffersActiveAlerts) {
    int practiceShown = 0;
    // The hooks stand in for the real collection and alert screen. The first number is the count
    // of practice alerts; with the second at 0, the practice screen is the one expected to be
    // shown.
    shell.CollectAlerts = [] { return std::pair{3, 0}; };
    shell.ShowPracticeAlerts = [&] { ++practiceShown; };
    ASSERT_TRUE(Start());
    // The question comes up while the password is being accepted, so its answer has to be queued
    // before the password is typed.
    prompter.QueueAnswer(Answer::Yes);
    TypePassword(Login()->passbox, "moke");
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Active Practice Alerts");
    EXPECT_NE(prompter.History()[0].Text.find("identified 3 Practice Alerts"), std::string::npos);
    EXPECT_EQ(practiceShown, 1);
    EXPECT_FALSE(Menu()->isEnabled()); // the alert screen enables it
}

TEST_F(ShellScreens, ContractButtonOpensTheAlertsScreenAndCancelGivesTheMenuBack) {
    LogIn();
    ASSERT_TRUE(Menu()->Button("Contract")->isEnabled());
    QTest::mouseClick(Menu()->Button("Contract"), Qt::LeftButton);
    auto* screen = OpenScreen<personnel::ui::Alerts_FromMainMenufrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), "Contract Alerts");
    EXPECT_FALSE(Menu()->isEnabled());
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    // The screen is left by Escape here and not by a click on Cancel, so the key must give the
    // menu back in the same way.
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(OpenScreen<personnel::ui::Alerts_FromMainMenufrm>(), nullptr);
}

TEST_F(ShellScreens, ManagerLoginListsTheAlertsDueThisMonthAndWritesChangesAtOnce) {
    auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
    // The dates are worked out from today, so the alerts stay due and not due whenever the test is
    // run.
    const std::string today = QDate::currentDate().toString("dd/MM/yyyy").toStdString();
    const std::string nextYear = QDate::currentDate().addYears(1).toString("dd/MM/yyyy").toStdString();
    practice.PracticeAlerts[1] = {"", today, "Due now"};
    // The same month a year on: an alert compared by month alone would be listed as well and make
    // the count 2.
    practice.PracticeAlerts[2] = {"", nextYear, "Later"};
    practice.PracticeAlertCount = 2;
    practice.ShowPracticeAlertsAtLogin = 1;
    store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
    session.Practice = practice;
    ASSERT_TRUE(Start());
    prompter.QueueAnswer(Answer::Yes);
    TypePassword(Login()->passbox, "moke");
    EXPECT_EQ(prompter.History().back().Title, "Active Practice Alerts");
    auto* warning = OpenScreen<personnel::ui::Alerts_Warningfrm>();
    ASSERT_NE(warning, nullptr);
    ASSERT_EQ(warning->Count(), 1);
    EXPECT_EQ(warning->Grid->item(0, 1)->text(), "Due now");
    warning->RemoveDate(1); // in the data set at once
    // The date is read back from the folder before OK is clicked, which shows that removing it
    // does not wait for the screen to be confirmed. Trimming lets a field of blanks pass as empty.
    EXPECT_TRUE(store::Trim(store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path))
                                .Settings.PracticeAlerts[1]
                                .NextAlertDate)
                    .empty());
    QTest::mouseClick(warning->OK, Qt::LeftButton);
    EXPECT_TRUE(Menu()->isEnabled());
}

TEST_F(ShellScreens, EscapeOnTheMenuAsksAboutABackup) {
    LogIn();
    prompter.QueueAnswer(Answer::No);
    QTest::keyClick(Menu(), Qt::Key_Escape);
    EXPECT_EQ(LastTitle(), "Exit without backup");
    EXPECT_EQ(prompter.History().back().IconShown, platform::Icon::Question);
    EXPECT_EQ(ended, 0);

    // With a backup marked as taken in this session, leaving asks the plain question and no longer
    // the one about the missing backup. The first half leaves by Escape and is answered No, so the
    // program must still be running here.
    session.BackupTakenThisSession = -1;
    prompter.QueueAnswer(Answer::Yes);
    QTest::mouseClick(Menu()->Button("Quit"), Qt::LeftButton);
    EXPECT_EQ(LastTitle(), "Quit");
    EXPECT_EQ(prompter.History().back().Text, "Are you happy to quit the payroll software?");
    EXPECT_EQ(ended, 1);
}

TEST_F(ShellScreens, ButtonsOfLaterReleasesAreDisabled) {
    LogIn();
    // Every button of the menu has its screen now (the test program has no help collection beside it).
    for (QPushButton* button : Menu()->findChildren<QPushButton*>())
        if (button->objectName() != "Help") {
            EXPECT_FALSE(button->toolTip().contains("not available yet", Qt::CaseInsensitive))
                << button->objectName().toStdString();
        }
    EXPECT_TRUE(Menu()->Button("DPSMessages")->isEnabled());
    EXPECT_TRUE(Menu()->Button("NewEmployeeButton")->isEnabled());
    EXPECT_TRUE(Menu()->Button("ChangeEmployeeButton")->isEnabled());
    EXPECT_TRUE(Menu()->Button("Leave_Btn")->isEnabled());
    EXPECT_TRUE(Menu()->Button("PrintBtn")->isEnabled());
    EXPECT_TRUE(Menu()->Button("Calculate")->isEnabled());
    EXPECT_TRUE(Menu()->Button("AccountsTransfer")->isEnabled());
    EXPECT_TRUE(Menu()->Button("Setup")->isEnabled());
    EXPECT_TRUE(Menu()->Button("EndofYear")->isEnabled());
    EXPECT_TRUE(Menu()->Button("Quit")->isEnabled());
    EXPECT_FALSE(Menu()->Button("Help")->isEnabled()); // no help collection beside the test program
    EXPECT_FALSE(Menu()->Button("Help")->icon().isNull());
}

// The end-of-year screen offers the year's P11s and pension statements through the printers built for the
// print menu, the printed returns' chooser over itself and the e-filing wizard.
TEST_F(ShellScreens, EndOfYearScreenOffersTheYearsPrintouts) {
    LogIn();
    QTest::mouseClick(Menu()->Button("EndofYear"), Qt::LeftButton);
    auto* screen = OpenScreen<endofyear::ui::EndofYear_MainFrm>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->EndOption[0]->isEnabled()); // the e-filing wizard
    EXPECT_TRUE(screen->EndOption[1]->isEnabled());
    EXPECT_TRUE(screen->EndOption[2]->isEnabled());
    EXPECT_TRUE(screen->EndOption[3]->isEnabled());

    // These employer details are set in the session alone, after the login, and before the printed
    // output chooser is opened from this screen.
    session.Practice.PracticeName = "Riverside Surgery";
    session.Practice.TaxOfficeName = "Leeds";
    session.Practice.TaxOfficeNumber = "123";
    session.Practice.EmployerPAYEReference = "AB456";
    screen->EndOption[1]->setChecked(true);
    screen->OK->click();
    auto* chooser = OpenScreen<endofyear::ui::EndofYear_TypeofPrintedOutputFrm>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(screen->isEnabled());
    QApplication::setActiveWindow(chooser);

    // A stationery screen opened from the chooser takes the keys while the chooser stands greyed behind
    // it, and gives the chooser back as it closes.
    chooser->P14Option[2]->setChecked(true);
    chooser->OK->click();
    auto* single = OpenScreen<printing::ui::EndofYear_SingleSheetP60frm>();
    ASSERT_NE(single, nullptr);
    EXPECT_FALSE(chooser->isEnabled());
    EXPECT_TRUE(single->isEnabled());
    EXPECT_TRUE(single->PrintTest->isEnabled());
    // The window's own focus widget is asked for, which holds even if the window is not the active
    // one. It may be null, so the failure message checks it before reading its name.
    EXPECT_EQ(single->focusWidget(), single->PrintTest)
        << (single->focusWidget() ? single->focusWidget()->objectName().toStdString() : "none");
    single->close();
    // Lets the events set off by closing run before the chooser is looked at, as it gets its
    // enabled state and focus back through that closing.
    Settle();
    EXPECT_TRUE(chooser->isEnabled());
    EXPECT_EQ(chooser->focusWidget(), chooser->OK);

    QApplication::setActiveWindow(chooser);
    // Each window hands control back one level: the stationery screen to the chooser, and the
    // chooser, by Escape, to the end-of-year screen.
    QTest::keyClick(chooser, Qt::Key_Escape);
    EXPECT_TRUE(screen->isEnabled());
    screen->close();
}

} // namespace
