// The printed end-of-year output and the paper P35 wizard, driven by the keyboard.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../../printing/RecordedText.h"
#include "WriteHook.h"
#include "YearFixture.h"
#include "common/ui/EntryBox.h"
#include "common/ui/QtTestSupport.h"
#include "endofyear/ui/EndofYear_TypeofPrintedOutputFrm.h"
#include "endofyear/ui/Wizard_EOY_P35.h"
#include "platform/DocumentSeries.h"

using namespace endofyear::ui;
using platform::Answer;

namespace {

// Drives the chooser and the P35 wizard against a recording canvas instead of a printer. Open()
// builds the context the screens share, Current() fetches whichever page is in front, and the
// tests then compare the prompter's history, the saved year data and the recorded pages. The
// counters tell which route the chooser took: a printer, a stationery screen or the way back.
struct PaperScreens : ::testing::Test {
    endofyear_test::Year Y{12, false};
    platform::ScriptedPrompter Prompter;
    common::ScreenGeometry Geometry;
    // One recording for all the jobs of a test: pages add up from job to job until ClearCalls().
    platform::RecordingCanvas Printer;
    int PrintersChosen = 0;
    int GivenBack = 0;
    std::vector<int> LaserLayouts;
    int P60sOpened = 0;

    PaperScreens() {
        TestApp();
        platform::SetFlushToDisk(false);
        Y.Session.Tax.IncentivePayment = 150;
    }
    ~PaperScreens() override {
        // Windows left open by a failed ASSERT are deleted before the members that their callbacks
        // refer to.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith("Wizard_EOY_P35") || w->objectName().startsWith("EndofYear_"))
                delete w;
        platform::SetFlushToDisk(true);
    }

    // The flag decides whether the stationery callbacks are set. Without them P14 options 0 to 2
    // are disabled and the P60s print directly; with them the chooser hands over to the callback
    // and no printer is asked for.
    QPointer<EndofYear_TypeofPrintedOutputFrm> Open(bool stationery) {
        auto context = std::make_shared<PaperReturnsContext>(PaperReturnsContext{
            printing::ui::PrintMenuContext{Y.Session,
                                           Prompter,
                                           {},
                                           [this](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                                               ++PrintersChosen;
                                               // Each job gets a DocumentSeries of its own, but all
                                               // of them write to the fixture's Printer, so the
                                               // recording can still be read after the job's canvas
                                               // is gone.
                                               return std::make_unique<platform::DocumentSeries>(Printer);
                                           },
                                           {},
                                           {},
                                           nullptr},
            Geometry});
        if (stationery) {
            context->OpenLaserSheets = [this](QWidget* chooser, int layout) {
                // Checked inside the callback, as the chooser must already be disabled when the
                // other screen opens, not only afterwards.
                EXPECT_FALSE(chooser->isEnabled());
                LaserLayouts.push_back(layout);
            };
            context->OpenSingleSheetP60s = [](QWidget*) {};
            context->OpenP60sOnBlankPaper = [this](QWidget*) { ++P60sOpened; };
        }
        auto* chooser = new EndofYear_TypeofPrintedOutputFrm(context, [this] { ++GivenBack; });
        chooser->show();
        QApplication::setActiveWindow(chooser);
        return chooser;
    }
    // The page in front, made the active window as the window manager makes it.
    template <class Page> Page* Current() {
        // Returns null when no page of that class is visible. The page found is also made active,
        // since the focus checks and key presses that follow need an active window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* page = qobject_cast<Page*>(w); page && page->isVisible()) {
                QApplication::setActiveWindow(page);
                return page;
            }
        return nullptr;
    }
    // Each page of the P35 wizard shows a picture beside its heading.
    static bool HasPicture(const QWidget* page) {
        // The label is found by its object name. A missing label, a hidden one and one without an
        // image all count as no picture.
        const auto* picture = page->findChild<QLabel*>("Picture");
        return picture && picture->isVisible() && !picture->pixmap().isNull();
    }
    std::string LastTitle() const {
        return Prompter.History().empty() ? "" : Prompter.History().back().Title;
    }
};

TEST_F(PaperScreens, OneOptionOnTheWholeScreenAndEachOpensItsScreen) {
    QPointer<EndofYear_TypeofPrintedOutputFrm> chooser = Open(false);
    SaveScreenshot(chooser, "EndofYear_TypeofPrintedOutputFrm");
    EXPECT_EQ(chooser->windowTitle(), "Inland Revenue End-of-Year Returns");
    // Without the stationery screens their options cannot be chosen.
    for (int i : {0, 1, 2})
        EXPECT_FALSE(chooser->P14Option[static_cast<std::size_t>(i)]->isEnabled());
    // Tab reaches each panel; Space chooses there.
    ASSERT_TRUE(chooser->P60Option->hasFocus());
    // Tab moves from panel to panel, not from button to button. In the P14 panel it passes over
    // the disabled options 0 to 2 and lands on 3.
    QTest::keyClick(chooser->P60Option, Qt::Key_Tab);
    EXPECT_TRUE(chooser->P35Option->hasFocus());
    QTest::keyClick(chooser->P35Option, Qt::Key_Tab);
    EXPECT_TRUE(chooser->P14Option[3]->hasFocus()); // the first that can be chosen
    QTest::keyClick(chooser, Qt::Key_Return);       // OK with nothing chosen
    EXPECT_EQ(LastTitle(), "Error");
    EXPECT_EQ(Prompter.History().back().Text, "You have failed to select an option.");
    // Checked first so that the Space below has something to clear: the options exclude one
    // another across the panels, not just within one.
    chooser->P35Option->setChecked(true);
    QTest::keyClick(chooser->P14Option[3], Qt::Key_Space);
    EXPECT_TRUE(chooser->P14Option[3]->isChecked());
    EXPECT_FALSE(chooser->P35Option->isChecked());
    EXPECT_EQ(chooser->Chosen(), endofyear::PaperOutput::P14sOnBlankPaper);
    // P14s on blank paper for everyone but the partner, on one printer job.
    chooser->OK->click();
    EXPECT_EQ(PrintersChosen, 1);
    EXPECT_FALSE(PagesOf(Printer).empty());
    // Unset, the P60s on blank paper print at once on the plain-paper form.
    Printer.ClearCalls();
    chooser->P60Option->setChecked(true);
    chooser->OK->click();
    EXPECT_EQ(PrintersChosen, 2);
    EXPECT_GE(PagesOf(Printer).size(), 4u);
    QTest::keyClick(chooser, Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(chooser.isNull());
    EXPECT_EQ(GivenBack, 1);
}

TEST_F(PaperScreens, StationeryOptionsHandTheChooserOver) {
    QPointer<EndofYear_TypeofPrintedOutputFrm> chooser = Open(true);
    chooser->P14Option[0]->setChecked(true);
    chooser->OK->click();
    chooser->setEnabled(true); // the stationery screen gives it back
    chooser->P14Option[1]->setChecked(true);
    chooser->OK->click();
    // The layout handed over is the option's index plus one: option 0 gives 1 and option 1 gives
    // 2.
    EXPECT_EQ(LaserLayouts, (std::vector<int>{1, 2}));
    chooser->setEnabled(true);
    chooser->P60Option->setChecked(true);
    chooser->OK->click();
    EXPECT_EQ(P60sOpened, 1);
    // Still disabled, because the fixture's callback only counts and does not enable the chooser
    // as a real screen would on closing.
    EXPECT_FALSE(chooser->isEnabled());
    EXPECT_EQ(PrintersChosen, 0);
}

// The whole wizard by keys: a negative advance refused, the unclaimed incentive noted, a total of nought
// questioned, then the copy printed with the answers kept.
TEST_F(PaperScreens, TheWizardGathersTheAnswersAndPrintsTheCopy) {
    QPointer<EndofYear_TypeofPrintedOutputFrm> chooser = Open(false);
    chooser->P35Option->setChecked(true);
    chooser->OK->click();
    EXPECT_FALSE(chooser->isEnabled());

    auto* p1 = Current<Wizard_EOY_P35_1>();
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->windowTitle(), "Wizard to print a P35");
    EXPECT_TRUE(HasPicture(p1));
    EXPECT_TRUE(p1->Next->hasFocus());
    SaveScreenshot(p1, "Wizard_EOY_P35_1");
    p1->box[0]->setFocus();
    QTest::keyClicks(p1->box[0], "-5");
    // Enter only moves on to the next box and then to Next. The negative figure is accepted while
    // typing and refused when Next is pressed, with the focus sent back to the box at fault.
    QTest::keyClick(p1->box[0], Qt::Key_Return);
    EXPECT_TRUE(p1->box[1]->hasFocus());
    QTest::keyClick(p1->box[1], Qt::Key_Return);
    ASSERT_TRUE(p1->Next->hasFocus());
    QTest::keyClick(p1->Next, Qt::Key_Return);
    EXPECT_EQ(LastTitle(), "Negative figure not acceptable.");
    EXPECT_TRUE(p1->box[0]->hasFocus());
    // Typed with no clearing first. The 25 saved further down shows that these keys replace the
    // refused -5 and do not add to it.
    QTest::keyClicks(p1->box[0], "25");
    p1->Next->setFocus();
    QTest::keyClick(p1->Next, Qt::Key_Return);
    Settle();

    auto* p2 = Current<Wizard_EOY_P35_2>();
    ASSERT_TRUE(p2);
    EXPECT_TRUE(HasPicture(p2));
    SaveScreenshot(p2, "Wizard_EOY_P35_2");
    EXPECT_TRUE(p2->IncentiveOption[0]->isChecked()); // the practice noted no incentive
    // The arrows choose; Enter from an option goes on.
    p2->IncentiveOption[0]->setFocus();
    // Three steps down lead from option 0 to option 3. Each key goes to whichever widget has the
    // focus by then, because the focus moves along with the choice.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_TRUE(p2->IncentiveOption[3]->isChecked());
    QTest::keyClick(p2->IncentiveOption[3], Qt::Key_Return);
    EXPECT_EQ(LastTitle(), "Incentive Payment not yet claimed.");
    Settle();
    // The saved option counts from one, so the button at index 3 is stored as 4. The 25 from page
    // 1 is in the saved data by now as well.
    EXPECT_EQ(Y.Data.ReadEOYData().Data.IncentiveOption, 4);
    EXPECT_FLOAT_EQ(Y.Data.ReadEOYData().Data.StatutoryPayFunding, 25);

    auto* p3 = Current<Wizard_EOY_P35_3>();
    ASSERT_TRUE(p3);
    EXPECT_TRUE(HasPicture(p3));
    EXPECT_TRUE(p3->box->hasFocus());
    EXPECT_FALSE(p3->NBLabel2->isVisible()); // no note for an unclaimed payment
    SaveScreenshot(p3, "Wizard_EOY_P35_3");
    QTest::keyClick(p3->box, Qt::Key_Return); // nought
    // No to the question about a nought total keeps page 3 open with the focus in its box, ready
    // for another figure.
    Prompter.QueueAnswer(Answer::No);
    QTest::keyClick(p3->Next, Qt::Key_Return);
    EXPECT_EQ(LastTitle(), "WARNING");
    EXPECT_TRUE(p3->box->hasFocus());
    QTest::keyClicks(p3->box, "-1");
    p3->Next->click();
    EXPECT_EQ(LastTitle(), "Negative figure not acceptable.");
    p3->box->setText("2500");
    p3->Next->click();
    Settle();
    // The total is saved on leaving page 3, before anything is printed.
    EXPECT_DOUBLE_EQ(Y.Data.ReadEOYData().Data.TotalPaidToHMRC, 2500);

    auto* p4 = Current<Wizard_EOY_P35_4>();
    ASSERT_TRUE(p4);
    EXPECT_TRUE(HasPicture(p4));
    EXPECT_TRUE(p4->OK->hasFocus());
    SaveScreenshot(p4, "Wizard_EOY_P35_4");
    // Noted before the page is used, as printing changes the session's value, and the old one is
    // needed for the comparison with the settings file.
    const int shading = Y.Session.Practice.PrintShading;
    ASSERT_TRUE(p4->ShadingCheck->isChecked());
    p4->ShadingCheck->setFocus();
    // Space changes the tick and Enter prints, so the two keys must not be confused on this box.
    QTest::keyClick(p4->ShadingCheck, Qt::Key_Space);
    EXPECT_FALSE(p4->ShadingCheck->isChecked());
    QTest::keyClick(p4->ShadingCheck, Qt::Key_Return); // Enter prints
    Settle();
    EXPECT_EQ(LastTitle(), "P35 Printing");
    EXPECT_EQ(PrintersChosen, 1);
    const auto pages = PagesOf(Printer);
    ASSERT_FALSE(pages.empty());
    // Pounds and pence are recorded with a space after the point, so 2500 is looked for as "2500.
    // 00" and the advance of 25 as "25. 00".
    EXPECT_TRUE(HasText(pages[0].Texts, "2500. 00"));
    EXPECT_TRUE(HasText(pages[0].Texts, "25. 00"));
    // Unless the shading began as 1, finding 0 below would not show that the cleared tick had
    // changed it.
    ASSERT_EQ(shading, 1);
    // The tick is the practice's shading now, in memory only: the settings file is not written.
    EXPECT_EQ(Y.Session.Practice.PrintShading, 0);
    EXPECT_EQ(store::ReadPracticeSettings(Y.Data).Settings.PrintShading, shading);
    // With the tick cleared, no box on the copy may be filled, whichever page it is on.
    for (const auto& page : pages)
        for (const auto& box : page.Boxes)
            EXPECT_EQ(box.Filling, platform::FillStyle::Transparent);
    EXPECT_FALSE(Current<Wizard_EOY_P35_4>());
    EXPECT_TRUE(chooser->isEnabled());

    // The wizard run again starts its last page from it.
    chooser->P35Option->setChecked(true);
    chooser->OK->click();
    // The second run types nothing and passes each page with Next alone, on the answers saved by
    // the first.
    Current<Wizard_EOY_P35_1>()->Next->click();
    Settle();
    Current<Wizard_EOY_P35_2>()->Next->click();
    Settle();
    Current<Wizard_EOY_P35_3>()->Next->click();
    Settle();
    auto* again = Current<Wizard_EOY_P35_4>();
    ASSERT_TRUE(again);
    // Shows that the tick comes from the session, where the first run left 0, and not from the
    // settings file, which still holds 1.
    EXPECT_FALSE(again->ShadingCheck->isChecked());
}

TEST_F(PaperScreens, AConflictWithThePracticesNoteStaysOrLeavesWithoutSaving) {
    // Set before the wizard opens, because page 2 picks its default from this note: option 1 here,
    // option 0 in the test above.
    Y.Session.Practice.IncentiveQualified = 1;
    Y.Session.Practice.IncentiveMonth = 5;
    QPointer<EndofYear_TypeofPrintedOutputFrm> chooser = Open(false);
    chooser->P35Option->setChecked(true);
    chooser->OK->click();
    Current<Wizard_EOY_P35_1>()->Next->click();
    Settle();
    auto* p2 = Current<Wizard_EOY_P35_2>();
    ASSERT_TRUE(p2);
    EXPECT_TRUE(p2->IncentiveOption[1]->isChecked()); // the default follows the practice's note
    // Back shows page 1 with its Next focused, and forward again.
    p2->Back->click();
    Settle();
    auto* p1 = Current<Wizard_EOY_P35_1>();
    ASSERT_TRUE(p1);
    EXPECT_TRUE(p1->Next->hasFocus());
    p1->Next->click();
    Settle();
    // Fetched again and not reused, as going back and forward may put a different page object in
    // front.
    p2 = Current<Wizard_EOY_P35_2>();
    ASSERT_TRUE(p2);
    // Taken after page 1 has been passed, so the comparison at the end covers only what page 2
    // does.
    const std::string before = Y.P.Folder.Read("EOYData.p07");
    p2->IncentiveOption[0]->setChecked(true);
    // The same conflict is answered twice: Cancel stays on page 2 so the choice can be changed,
    // while Ok leaves the whole wizard.
    Prompter.QueueAnswer(Answer::Cancel);
    p2->Next->click();
    EXPECT_EQ(LastTitle(), "Conflict with previous setting.");
    EXPECT_TRUE(Current<Wizard_EOY_P35_2>());
    Prompter.QueueAnswer(Answer::Ok);
    p2->Next->click();
    Settle();
    EXPECT_FALSE(Current<Wizard_EOY_P35_2>());
    // The file's whole content is compared, so a write of any field on the way out would show.
    EXPECT_EQ(Y.P.Folder.Read("EOYData.p07"), before);
    EXPECT_TRUE(chooser->isEnabled());
}

} // namespace
