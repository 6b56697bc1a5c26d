// The paper P35 printed on a printer that will not start the job: the clerk is told, nothing is said of a
// copy being printed, and the last page stays open to print again.
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "YearFixture.h"
#include "common/ui/EntryBox.h"
#include "common/ui/QtTestSupport.h"
#include "endofyear/ui/EndofYear_TypeofPrintedOutputFrm.h"
#include "endofyear/ui/Wizard_EOY_P35.h"
#include "platform/qt/QtPrintCanvas.h"

namespace platform {
// The printer inside a printer canvas, given no output so that it cannot start a job.
struct PrinterCanvasProbe {
    // Hands out a reference, so what the caller sets on it acts on the very printer the canvas
    // will print with.
    static QPrinter& Printer(PrinterCanvas& canvas) { return canvas.Printer(); }
};
} // namespace platform

using namespace endofyear::ui;

namespace {

// Opens the real chooser and wizard, but gives them a printer canvas that refuses its job. The
// canvas and the screens share one Prompter, so its history shows in order all that the clerk was
// told. PrintersChosen counts the requests for a printer, and GivenBack counts the chooser's final
// callback.
struct P35OnADeadPrinter : ::testing::Test {
    endofyear_test::Year Y{12, false};
    platform::ScriptedPrompter Prompter;
    common::ScreenGeometry Geometry;
    int PrintersChosen = 0;
    int GivenBack = 0;

    P35OnADeadPrinter() {
        TestApp();
        platform::SetFlushToDisk(false);
    }
    ~P35OnADeadPrinter() override {
        // A failed ASSERT leaves the test early with its windows still open. They are deleted
        // here, in the destructor's body, while the members their callbacks refer to still exist.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith("Wizard_EOY_P35") || w->objectName().startsWith("EndofYear_"))
                delete w;
        platform::SetFlushToDisk(true);
    }

    QPointer<EndofYear_TypeofPrintedOutputFrm> OpenChooser() {
        auto context = std::make_shared<PaperReturnsContext>(PaperReturnsContext{
            printing::ui::PrintMenuContext{Y.Session,
                                           Prompter,
                                           {},
                                           [this](QWidget*, bool) -> std::unique_ptr<platform::PrintCanvas> {
                                               // Counted on each request, so a second print that
                                               // reused the first canvas would leave the count at
                                               // 1.
                                               ++PrintersChosen;
                                               // The canvas is given the fixture's prompter, which
                                               // is how its refusal comes to stand in the history
                                               // the test reads.
                                               auto printer = std::make_unique<platform::PrinterCanvas>(&Prompter);
                                               auto& device = platform::PrinterCanvasProbe::Printer(*printer);
                                               device.setOutputFormat(QPrinter::PdfFormat);
                                               device.setOutputFileName(QString());
                                               return printer;
                                           },
                                           {},
                                           {},
                                           nullptr},
            Geometry});
        auto* chooser = new EndofYear_TypeofPrintedOutputFrm(context, [this] { ++GivenBack; });
        chooser->show();
        return chooser;
    }
    // Finds a wizard page by its class among the top-level windows. Hidden pages are passed over,
    // and null means that no such page is showing, which is why the tests assert the result before
    // using it.
    template <class Page> static Page* Shown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* page = qobject_cast<Page*>(w); page && page->isVisible()) return page;
        return nullptr;
    }
    // Searches the whole history and not just its end, so a message followed by another one is
    // still found.
    bool Told(const std::string& title) const {
        for (const auto& m : Prompter.History())
            if (m.Title == title) return true;
        return false;
    }
};

TEST_F(P35OnADeadPrinter, ThePageStaysOpenAndNothingIsSaidOfACopyBeingPrinted) {
    QPointer<EndofYear_TypeofPrintedOutputFrm> chooser = OpenChooser();
    chooser->P35Option->setChecked(true);
    chooser->OK->click();
    auto* p1 = Shown<Wizard_EOY_P35_1>();
    ASSERT_TRUE(p1);
    p1->Next->click();
    Settle();
    auto* p2 = Shown<Wizard_EOY_P35_2>();
    ASSERT_TRUE(p2);
    ASSERT_TRUE(p2->IncentiveOption[0]->isChecked()); // agrees with the practice's note: no question
    p2->Next->click();
    Settle();
    auto* p3 = Shown<Wizard_EOY_P35_3>();
    ASSERT_TRUE(p3);
    // A total other than nought, so that page 3 goes on without its warning question.
    p3->box->setText("2500");
    p3->Next->click();
    Settle();
    // Held in a QPointer, unlike the earlier pages, because the test later asks whether this page
    // has been destroyed.
    QPointer<Wizard_EOY_P35_4> p4 = Shown<Wizard_EOY_P35_4>();
    ASSERT_TRUE(p4);
    // Earlier pages may have added messages of their own. Counting from here makes the check below
    // mean exactly one new message, whatever came before.
    const std::size_t toldBefore = Prompter.History().size();

    p4->OK->click();
    Settle();
    EXPECT_EQ(PrintersChosen, 1);
    ASSERT_EQ(Prompter.History().size(), toldBefore + 1) << "the printer's refusal, and nothing more";
    EXPECT_EQ(Prompter.History().back().Title, "Printer not available");
    EXPECT_FALSE(Told("P35 Printing"));
    ASSERT_FALSE(p4.isNull());
    EXPECT_TRUE(p4->isVisible());
    EXPECT_FALSE(chooser->isEnabled()) << "the chooser waits while the wizard stands open";
    EXPECT_EQ(GivenBack, 0);

    // Printing again asks the printer again; Cancel then leaves the wizard as ever.
    p4->OK->click();
    Settle();
    // The refusal is not remembered: the second OK asks for a printer afresh, taking the count
    // from 1 to 2.
    EXPECT_EQ(PrintersChosen, 2);
    EXPECT_FALSE(Told("P35 Printing"));
    ASSERT_FALSE(p4.isNull());
    // Cancel destroys the last page and enables the chooser, which was disabled for as long as the
    // wizard was open.
    p4->Cancel->click();
    Settle();
    EXPECT_TRUE(p4.isNull());
    EXPECT_TRUE(chooser->isEnabled());
}

} // namespace
