// The Scottish agency's end-of-year options as the practice manager uses them.
#include <QKeySequence>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../../printing/RecordedText.h"
#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "pensions/ui/EndofYear_SPPASummaryfrm.h"
#include "pensions/ui/Wizard_SPPA.h"

#include <QHeaderView>
#include "platform/DocumentSeries.h"
#include "store/ShippedDataSet.h"

using pensions::ui::EndofYear_SPPASummaryfrm;
using platform::Answer;

namespace {

// A progress window that leaves its caption behind when the document is done.
struct CaptionKept : platform::RecordingProgress {
    // The string is held by reference and must outlive the progress window; here it is the
    // fixture's ProgressCaption, declared before the context and the form, so it is destroyed
    // after them.
    explicit CaptionKept(std::string& kept) : Kept(kept) {}
    void Show(const std::string& caption, const std::string& printerName, const std::string& pageText,
              std::function<void()> onCancel) override {
        // The window belongs to whoever asked the factory for it, so a test has no pointer to it
        // afterwards. The caption is therefore copied into the test's own string before the base
        // class records the call, and a later document overwrites an earlier caption.
        Kept = caption;
        RecordingProgress::Show(caption, printerName, pageText, std::move(onCancel));
    }
    std::string& Kept;
};

// Every test starts with three stored employees and the form open on them. Members are destroyed
// in reverse order, so Screen goes first, then the Context it was built from, and the session,
// prompter and recording after that. Keep new members that the form uses above Screen.
struct ScottishOptions : ::testing::Test {
    TempFolder Folder;
    store::Session Session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter Prompter;
    platform::RecordingCanvas Recorded;
    // Counts how often the form asked for a printer. A count of 0 after a refusal shows that the
    // message came before the printer was chosen.
    int PrintersChosen = 0;
    std::string ProgressCaption;
    std::unique_ptr<printing::ui::PrintMenuContext> Context;
    std::unique_ptr<EndofYear_SPPASummaryfrm> Screen;

    ScottishOptions() {
        TestApp();
        CopyShippedDataSet(Folder.Path, "test");
        // Session was opened while the members were being built, before the body copied the data
        // set into the folder. The practice settings are therefore read again here from a newly
        // opened data set.
        Session.Practice = store::ReadPracticeSettings(OpenDataSet(Folder.Path)).Settings;
        // This must follow the read above, which replaces the whole of Session.Practice and would
        // undo it.
        Session.Practice.PensionAgency = 2;
        // Two employees in scheme 1 and one in scheme 2 give the counts the tests check: two names
        // in the list, and two pages when all members are printed.
        Employ(1, "Ann", "Member", 1, "");
        Employ(2, "Bob", "Leaver", 1,
               "30/09/2007"); // a leaver still in the scheme: the worksheet is his NSR 02
        Employ(3, "Cat", "Stakeholder", 2, "");
        // The context is kept in the fixture because tests go back to it: one builds a second form
        // from it, another sets its Screen member and builds the form again.
        Context = std::make_unique<printing::ui::PrintMenuContext>(
            printing::ui::PrintMenuContext{Session, Prompter, [] {},
                                           [this](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                                               ++PrintersChosen;
                                               // Each document gets a new DocumentSeries, but they
                                               // all write to the one Recorded, so pages add up
                                               // over a test until ClearCalls is called.
                                               return std::make_unique<platform::DocumentSeries>(Recorded);
                                           },
                                           [this](QWidget*) -> std::unique_ptr<platform::PrintProgress> {
                                               return std::make_unique<CaptionKept>(ProgressCaption);
                                           },
                                           [](QWidget*) {}, nullptr});
        Screen = std::make_unique<EndofYear_SPPASummaryfrm>(*Context);
        Screen->show();
        // Qt gives focus and window shortcuts to the active window, so the form is made active
        // before a test sends it F1 or F2.
        QApplication::setActiveWindow(Screen.get());
    }
    // Writes a whole record, so a second call with the same number replaces the first. The test
    // with no members uses this to move Ann and Bob from scheme 1 to scheme 0.
    void Employ(int e, const char* forename, const char* surname, int scheme, const char* leaving) {
        store::EmployeeRecord r;
        // Clearing first gives the fields not set below their blank values, whatever the new
        // record held.
        store::ClearEmployeeRecord(r);
        store::SetInUse(r.InUse, true);
        r.EmployeeType = 1;
        r.Forename.Set(forename);
        r.Surname.Set(surname);
        r.PensionScheme = static_cast<std::int16_t>(scheme);
        r.LeavingDate.Set(leaving);
        Session.Data.WriteEmployeeRecord(e, r);
    }
    // An empty history gives an empty title, so a comparison fails in the ordinary way; back() on
    // an empty list would be undefined behaviour.
    std::string LastTitle() const {
        return Prompter.History().empty() ? "" : Prompter.History().back().Title;
    }
    // click() emits clicked as an operator's mouse would, which setChecked() does not, so the
    // form's own reaction to the choice runs. Option 0 prints members' worksheets, 1 the summary
    // and 2 makes the return file.
    void Choose(int option) { Screen->SPPAOption[static_cast<std::size_t>(option)]->click(); }
};

// Goes through the options in the order 0, 1, 2 and back to 0, because the way back matters as
// well: option 1 clears the choice of members and option 0 has to make it again.
TEST_F(ScottishOptions, TheControlsFollowTheChosenOption) {
    SaveScreenshot(Screen.get(), "EndofYear_SPPASummaryfrm");
    EXPECT_EQ(Screen->windowTitle(), "End of year options - Scottish Pension Agency");
    EXPECT_TRUE(Screen->SPPAOption[0]->isChecked());
    EXPECT_TRUE(Screen->PensionNumberOption[0]->isChecked());
    EXPECT_FALSE(Screen->PensionNumberCombo->isEnabled());
    // isVisible() is also false when a parent is hidden. The check tells something about the box
    // itself because the constructor has already shown the form.
    EXPECT_FALSE(Screen->SPPAColourCheck->isVisible());
    EXPECT_FALSE(Screen->Help->isEnabled()); // neither the opener nor the program has a help page
    Choose(1);
    EXPECT_FALSE(Screen->NumberFrame->isEnabled());
    // The frame is not just greyed: its radio button loses its mark too, so no choice of members
    // appears to apply to the summary.
    EXPECT_FALSE(Screen->PensionNumberOption[0]->isChecked());
    EXPECT_TRUE(Screen->SPPAColourCheck->isVisible());
    EXPECT_TRUE(Screen->PrinterSetup->isEnabled());
    Choose(2);
    EXPECT_FALSE(Screen->SPPAColourCheck->isVisible());
    EXPECT_FALSE(Screen->PrinterSetup->isEnabled());
    Choose(0);
    EXPECT_TRUE(Screen->NumberFrame->isEnabled());
    EXPECT_TRUE(Screen->PensionNumberOption[0]->isChecked());
    // The count shows that F1 called the handler exactly once; the checks inside the handler would
    // pass unnoticed if it were not called at all.
    int helped = 0;
    Screen->SetHelp([&](const QString& topic, QWidget* from) {
        EXPECT_EQ(topic, "EndofYear_SPPASummaryfrm");
        EXPECT_EQ(from, Screen.get());
        ++helped;
    });
    QTest::keyClick(Screen.get(), Qt::Key_F1);
    EXPECT_EQ(helped, 1);
}

// The employee list is white while a single employee can be chosen, and the form's colour otherwise.
TEST_F(ScottishOptions, TheEmployeeListIsWhiteOnlyWhileInUse) {
    // Reads the colour actually painted, not the palette. The point lies 40 pixels in from the
    // right edge at half height, away from the text at the left and the arrow at the right: in a
    // list 200 wide and 24 high it is (160, 12).
    auto face = [this] {
        QComboBox* list = Screen->PensionNumberCombo;
        return list->grab().toImage().pixelColor(list->width() - 40, list->height() / 2);
    };
    EXPECT_EQ(face(), common::ui::FormBackColour(nullptr)) << face().name().toStdString();
    Screen->PensionNumberOption[1]->click();
    EXPECT_EQ(face(), QColor(Qt::white)) << face().name().toStdString();
    // The list was in use just before, so this checks that leaving option 0 takes the white away
    // again.
    Choose(1);
    EXPECT_EQ(face(), common::ui::FormBackColour(nullptr)) << face().name().toStdString();
}

// Opened from the print menu's pension card, which gives no help of its own: the program's help.
TEST_F(ScottishOptions, HelpAndF1ReachTheProgramsHelpWithoutTheOpenersOwn) {
    QStringList opened;
    // The second function tells which topics have a page. It accepts just this form's topic, so a
    // form asking under another name would find its Help button disabled.
    common::ui::SetHelpOpener([&](const QString& topic) { opened << topic; },
                              [](const QString& topic) { return topic == "EndofYear_SPPASummaryfrm"; });
    // A second form is built after the opener is set and is given no SetHelp, so its help can come
    // from the program alone. The fixture's own form was built while there was no opener.
    EndofYear_SPPASummaryfrm fromCard(*Context);
    fromCard.show();
    QApplication::setActiveWindow(&fromCard);
    EXPECT_TRUE(fromCard.Help->isEnabled());
    fromCard.Help->click();
    QTest::keyClick(&fromCard, Qt::Key_F1);
    // Two entries are expected, one from the button and one from F1.
    EXPECT_EQ(opened, (QStringList{"EndofYear_SPPASummaryfrm", "EndofYear_SPPASummaryfrm"}));
    // The opener belongs to the program, not to the form, and holds a reference to the local list
    // above. It has to be cleared before the test ends or a later test would call into a list that
    // is gone.
    common::ui::SetHelpOpener({}, {});
}

// Three runs follow on one form: a refusal with no name chosen, one member's worksheet, then all
// members' worksheets. The printer count is carried through them and checked at the end.
TEST_F(ScottishOptions, OneMembersWorksheetOrEveryMembersInOneDocument) {
    Screen->PensionNumberOption[1]->click();
    ASSERT_TRUE(Screen->PensionNumberCombo->isEnabled());
    // Members of the NHS scheme only; the stakeholder member is not listed.
    ASSERT_EQ(Screen->PensionNumberCombo->count(), 2);
    EXPECT_EQ(Screen->PensionNumberCombo->itemText(1), "Bob Leaver");
    // F2 stands for OK here. It is sent with no name chosen, so the refusal is expected and no
    // printer may be asked for.
    QTest::keyClick(Screen.get(), Qt::Key_F2);
    EXPECT_EQ(LastTitle(), "Error");
    EXPECT_EQ(Prompter.History().back().Text, "You have failed to select a single employee.");
    EXPECT_EQ(PrintersChosen, 0);
    // Closes the list in case it is open after the refusal; hidePopup() does nothing to a closed
    // one.
    Screen->PensionNumberCombo->hidePopup();
    // List rows count from 0 and employee numbers from 1: row 0 is Ann, employee 1, and row 1 is
    // Bob, employee 2. The check of CurrentEmployeeNumber below shows that the form turns the row
    // into the right number.
    Screen->PensionNumberCombo->setCurrentIndex(1);
    EXPECT_TRUE(Screen->OK_Click());
    EXPECT_EQ(Session.CurrentEmployeeNumber, 2);
    EXPECT_EQ(PagesOf(Recorded).size(), 1u);
    EXPECT_EQ(ProgressCaption, "Printing a Pension Summary");

    // The next document writes to the same recording. Without this the page count below would be
    // 3, Bob's earlier page and the two new ones.
    Recorded.ClearCalls();
    Screen->PensionNumberOption[0]->click();
    EXPECT_TRUE(Screen->OK_Click());
    EXPECT_EQ(PagesOf(Recorded).size(), 2u);
    EXPECT_EQ(ProgressCaption, "Printing Pension Summaries");
    // One printer for each of the two documents printed; the refused F2 added none.
    EXPECT_EQ(PrintersChosen, 2);
    EXPECT_TRUE(Screen->isVisible()); // the screen stays for the next output
}

// The records change while the form is already open, so OK must find the members in the stored
// data at that moment. Cat is still in scheme 2, which shows that having employees is not enough:
// there must be members.
TEST_F(ScottishOptions, NoMembersSaysSoBeforeAnyPrinterIsChosen) {
    Employ(1, "Ann", "Member", 0, "");
    Employ(2, "Bob", "Leaver", 0, "");
    EXPECT_FALSE(Screen->OK_Click());
    EXPECT_EQ(LastTitle(), "No Employees");
    EXPECT_EQ(PrintersChosen, 0);
}

TEST_F(ScottishOptions, TheSummaryIsAskedForAndColourNeedsShading) {
    Choose(1);
    // The answer is queued before OK_Click because the question is asked and answered inside that
    // call.
    Prompter.QueueAnswer(Answer::No);
    EXPECT_FALSE(Screen->OK_Click());
    EXPECT_EQ(LastTitle(), "Summary print-out");
    EXPECT_EQ(PrintersChosen, 0);
    // Shading off with colour ticked is the conflicting pair. The message tells the operator, and
    // the summary is still printed, as the printer count and the pages below show.
    Session.Practice.PrintShading = 0;
    Screen->SPPAColourCheck->setChecked(true);
    Prompter.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(Screen->OK_Click());
    const auto& shown = Prompter.History();
    // Three messages are expected at least: the question answered No, the question answered Yes,
    // and the one about colour. ASSERT stops the test here if there are fewer, before the last is
    // looked up.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[shown.size() - 1].Title, "No colour without shading");
    // The count covers both runs: the No asked for no printer and the Yes for one.
    EXPECT_EQ(PrintersChosen, 1);
    EXPECT_FALSE(PagesOf(Recorded).empty());
}

TEST_F(ScottishOptions, TheReturnFileNeedsThePracticeReference) {
    // Spaces alone have to count as missing, so the test uses two spaces and not an empty text.
    Session.Practice.PensionPracticeReference = "  ";
    Choose(2);
    EXPECT_FALSE(Screen->OK_Click());
    EXPECT_EQ(LastTitle(), "Practice Reference number is missing.");
    // Unlike the refusals for a missing name or no members, this one closes the form, with the
    // result that marks the end-of-year work as left.
    EXPECT_EQ(Screen->result(), EndofYear_SPPASummaryfrm::EndOfYearLeft);
    EXPECT_FALSE(Screen->isVisible());
}

// Cancel or Escape on the return file's wizard leaves the end-of-year work for the main menu; Back on its
// first page only goes back to these options.
TEST_F(ScottishOptions, TheFilesWizardCancelledLeavesTheEndOfYearWork) {
    // With a reference present OK gets past the check for a missing one and opens the wizard.
    Session.Practice.PensionPracticeReference = "SC1";
    // Each case names a way out of the wizard, the action that takes it, and whether the options
    // should still be on show afterwards.
    const struct {
        const char* how;
        std::function<void(QWidget*)> leave;
        bool optionsStay;
    } cases[] = {
        {"Escape",
         [](QWidget* w) {
             QApplication::setActiveWindow(w); // the keys go to the window in front
             // The key goes to the control with the focus, as a real key press would, or to the
             // wizard itself when nothing in it has the focus.
             QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
         },
         false},
        {"Cancel", [](QWidget* w) { static_cast<pensions::ui::Wizard_SPPA*>(w)->CancelButton->click(); },
         false},
        {"Back", [](QWidget* w) { static_cast<pensions::ui::Wizard_SPPA*>(w)->BackButton->click(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Escape and Cancel hide the form, so it has to be shown again for the next case.
        Screen->show();
        // Clears the result left by the case before. Otherwise the Back case, which follows
        // Cancel, could read the old EndOfYearLeft and fail.
        Screen->setResult(0);
        Choose(2);
        bool wizardShown = false;
        // OK_Click does not return while the wizard is open, so the test cannot act on the wizard
        // after calling it. The timer fires inside the wizard's own event loop instead and looks
        // every 5 ms until the wizard is the active modal window.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* wizard = QApplication::activeModalWidget();
            if (!wizard || wizard->objectName() != "Wizard_SPPA") return;
            // Stopped before anything is done to the wizard, so a later tick cannot run the same
            // steps a second time.
            poll.stop();
            wizardShown = true;
            // Back, Next and Browse each have an access key of their own.
            QStringList keys;
            for (auto* button : wizard->findChildren<QPushButton*>()) {
                // mnemonic() gives the key for the letter after the ampersand, so \"&Next >\"
                // becomes Alt+N, and an empty sequence when there is no such letter.
                const QString key = QKeySequence::mnemonic(button->text()).toString();
                // Cancel and Help are left out of the check: their captions carry no ampersand.
                if (button->text() == "Cancel" || button->text() == "Help") continue;
                EXPECT_FALSE(key.isEmpty()) << button->text().toStdString();
                EXPECT_FALSE(keys.contains(key)) << key.toStdString();
                keys << key;
            }
            c.leave(wizard);
        });
        poll.start();
        EXPECT_FALSE(Screen->OK_Click());
        // Needed when the wizard did not appear: the timer would still be running, and wizardShown
        // then reports the failure.
        poll.stop();
        EXPECT_TRUE(wizardShown);
        EXPECT_EQ(Screen->isVisible(), c.optionsStay);
        // Compares two truths: the result must be EndOfYearLeft exactly when the options do not
        // stay. For Back both sides are false.
        EXPECT_EQ(Screen->result() == EndofYear_SPPASummaryfrm::EndOfYearLeft, !c.optionsStay);
    }
}

} // namespace

namespace {

// The options and the return file's wizard stand centred on the program's screen centre, not where the
// window system puts a dialog.
TEST_F(ScottishOptions, TheOptionsAndTheFilesWizardOpenCentred) {
    Session.Practice.PensionPracticeReference = "SC1";
    // Left of and above the middle of the test's screen, as the program's centre is; both fit there.
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center() - QPoint(10, 40);
    common::ScreenGeometry geometry;
    // The geometry is kept in whole twips, so the fraction is cut off. With 15 twips to a pixel,
    // 389 pixels are 5835 twips.
    geometry.ScreenCentreX = static_cast<int>(common::ui::PixelsToTwipsX(centre.x()));
    geometry.ScreenCentreY = static_cast<int>(common::ui::PixelsToTwipsY(centre.y()));
    Context->Screen = &geometry;
    // The fixture's form was built while the context had no geometry, so a new one replaces it.
    Screen = std::make_unique<EndofYear_SPPASummaryfrm>(*Context);
    Screen->show();
    const auto expectCentred = [&](const QWidget* w) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QPoint middle = w->geometry().center();
        // The 2 pixels allow for rounding: the twips are whole numbers, and the centre of a
        // rectangle with an even width falls between two pixels.
        EXPECT_NEAR(middle.x(), common::ui::TwipsToPixelsX(geometry.ScreenCentreX, w), 2);
        EXPECT_NEAR(middle.y(), common::ui::TwipsToPixelsY(geometry.ScreenCentreY, w), 2);
    };
    expectCentred(Screen.get());
    Choose(2);
    bool wizardShown = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The cast gives null both when no modal window is open and when it is some other window,
        // so the poll just waits for the next tick.
        auto* wizard = qobject_cast<pensions::ui::Wizard_SPPA*>(QApplication::activeModalWidget());
        if (!wizard) return;
        poll.stop();
        wizardShown = true;
        expectCentred(wizard);
        // The members' grid: their names and group types, no row numbers.
        EXPECT_TRUE(wizard->Grid->verticalHeader()->isHidden());
        // Cancel ends the wizard's event loop; without it OK_Click below would not return.
        wizard->CancelButton->click();
    });
    poll.start();
    Screen->OK_Click();
    poll.stop();
    EXPECT_TRUE(wizardShown);
    Screen.reset(); // before the geometry it was given
}

} // namespace
