// The end-of-year e-filing wizard driven by keys and buttons from its first page to the stand-in
// Gateway and the receipt, the amendment pages, and the transmission window's F2 and Escape.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include "EfilingFixture.h"
#include "LockedFolder.h"
#include "QueuedMark.h"
#include "WriteHook.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/QtTestSupport.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ZoomWatch.h"
#include "efiling/Identity.h"
#include "efiling/ui/EndOfYearWizardPages.h"
#include "efiling/ui/Wizard_EFiling_Transmission.h"
#include "platform/FileSystem.h"
#include "standin/StandInGateway.h"

using namespace efiling::ui;

namespace {

struct EndOfYearScreens : EfilingFixture {
    store::Session session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry;
    int menuBack = 0, facilitiesEnabled = 0, receipts = 0;
    std::unique_ptr<EndOfYearWizardContext> context;

    EndOfYearScreens() {
        TestApp();
        platform::SetFlushToDisk(false);
        standin::MakeCertificate(Folder / "certs");
        Payroll();
        Employees[2].PostCode.Set("HT1 2AB");
        Employees[2].NINumber.Set("AB654321A");
        Save(2, Employees[2]);
        session.Practice = Practice;
        session.Tax = Tax;
        // The screen's centre as the program works it out at start-up, in twips.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        geometry.ScreenWidth = static_cast<int>(common::ui::PixelsToTwipsX(screen.width()));
        geometry.ScreenHeight = static_cast<int>(common::ui::PixelsToTwipsY(screen.height()));
        geometry.ScreenCentreX = geometry.ScreenWidth / 2 - 100;
        geometry.ScreenCentreY = geometry.ScreenHeight / 2 - 450;
    }
    ~EndOfYearScreens() override {
        DeleteWindowsOf("efiling::ui::EndOfYearPage");
        platform::SetFlushToDisk(true);
    }

    EndOfYearWizardContext& Context(const standin::StandInGateway* gateway) {
        TransmissionScreenContext t{session, prompter, geometry};
        if (gateway) {
            t.Gateway.LiveEndpoint = t.Gateway.TestEndpoint = gateway->Url();
            t.Gateway.CaFile = (Folder / "certs" / "cert.pem").string();
        }
        t.BackToMenu = [this] { ++menuBack; };
        context.reset(new EndOfYearWizardContext{t, [this] { return Config; },
                                                 [] {
                                                     return common::Date{1, 5, 2008};
                                                 },
                                                 [this] { ++facilitiesEnabled; }});
        context->PrintReceipt = [this](QWidget*, printing::ReceiptKind, const printing::TransmissionRecord& r,
                                       bool) {
            if (!r.CorrelationID.empty()) ++receipts;
        };
        return *context;
    }

    QWidget* Page(const char* name, int waitMs = 0) {
        QWidget* found = nullptr;
        auto find = [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == name && w->isVisible()) found = w;
            return found != nullptr;
        };
        // Null when it has not come by the deadline; the callers assert it.
        return find() || (waitMs > 0 && QTest::qWaitFor(find, waitMs)) ? found : nullptr;
    }
    // Presses the page's forward button and returns the page that follows.
    QWidget* Forward(const char* from, const char* to, const char* button = "Next") {
        QWidget* page = Page(from);
        EXPECT_TRUE(page) << from;
        if (!page) return nullptr;
        SaveScreenshot(page, from);
        QTest::mouseClick(page->findChild<QPushButton*>(button), Qt::LeftButton);
        QWidget* next = Page(to);
        EXPECT_TRUE(next) << to;
        if (next) {
            EXPECT_TRUE(WhollyOnScreen(*next)) << to << " at " << next->x() << "," << next->y();
        }
        return next;
    }
    // The P38A list page, reached from the first page with the P38A option.
    QWidget* P38AList(EndOfYearWizardContext& c) {
        auto* first = OpenWizard_EOY1(c);
        if (!WaitForKeys(first)) return nullptr;
        first->findChild<QRadioButton*>("EOYOption1")->setChecked(true);
        QTest::mouseClick(first->Next, Qt::LeftButton);
        return Forward("Wizard_EOY_P381", "Wizard_EOY_P382");
    }
    // The P38A entry screen, opened by Add on the list page and ready for keys; null when it is not.
    QWidget* P38AEntry(QWidget* list) {
        if (!list) return nullptr;
        QTest::mouseClick(list->findChild<QPushButton*>("AddButton"), Qt::LeftButton);
        QWidget* entry = Page("Wizard_EOY_P38EmployeeDetailsfrm");
        return entry && WaitForKeys(entry) ? entry : nullptr;
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (const auto& s : prompter.History())
            t.push_back(s.Title);
        return t;
    }
};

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
            ASSERT_TRUE(HandledWhatIsQueued()); // the focus given back after the message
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

// Opens a page by name as the chain does, shown in front.
EndOfYearPage* Shown(EndOfYearWizardContext& c, const char* name) {
    auto* page = MakeEndOfYearPage(c, nullptr, name);
    common::ui::FitFormToLayout(page);
    page->ShowInFront();
    QApplication::setActiveWindow(page);
    return page;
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

TEST_F(EndOfYearScreens, FirstPageOptionsAreChosenByTheirAccessLetters) {
    auto* first = OpenWizard_EOY1(Context(nullptr));
    ASSERT_TRUE(WaitForKeys(first));
    const std::pair<Qt::Key, const char*> letters[] = {{Qt::Key_M, "EOYOption0"},
                                                       {Qt::Key_P, "EOYOption1"},
                                                       {Qt::Key_S, "EOYOption2"},
                                                       {Qt::Key_A, "EOYOption3"}};
    for (const auto& [key, name] : letters) {
        SCOPED_TRACE(name);
        QTest::keyClick(first, key, Qt::AltModifier);
        auto* option = first->findChild<QRadioButton*>(name);
        EXPECT_TRUE(QTest::qWaitFor([option] { return option->isChecked(); }, 1000)); // an animated click
        EXPECT_TRUE(option->hasFocus());
    }
    // Each option shows its labels as they read: a heading stands on its own line, with no text added.
    struct Shown {
        const char* name;
        QString heading, label;
    };
    const Shown shown[] = {
        {"EOYOption0", "Main Submission",
         "Create and then transmit the main End-of-Year submission           of the practice P35 and "
         "employee "
         "P14s."},
        {"EOYOption1", "Other Options", "Create and then transmit a P38A   (if required - see HELP screen)."},
        {"EOYOption2", "", "Examine the status    of previous submissions."},
        {"EOYOption3", "", "Transmit amendments     to a previous P14/P35 submission. (Check HELP screen)"}};
    for (const auto& [name, heading, label] : shown) {
        SCOPED_TRACE(name);
        QString text = first->findChild<QRadioButton*>(name)->text().remove('&');
        if (!heading.isEmpty()) {
            EXPECT_TRUE(text.startsWith(heading + "\n")) << text.toStdString();
            text = text.mid(heading.size() + 1);
        }
        EXPECT_EQ(text.replace('\n', ' ').toStdString(), label.toStdString());
    }
}

TEST_F(EndOfYearScreens, TheCessationDateComesFromTheCalendar) {
    auto& c = Context(nullptr);
    auto* page = Shown(c, "Wizard_EOY7b");
    bool seen = false;
    QTimer::singleShot(0, page, [&] {
        QWidget* dialog = Page("Wizard_EOY_CessationDate");
        ASSERT_TRUE(dialog);
        seen = true;
        auto* box = dialog->findChild<QLineEdit*>("box");
        auto* calendar = dialog->findChild<QPushButton*>("CalendarButton1");
        ASSERT_TRUE(calendar);
        // Beside the box, to its right.
        EXPECT_LT(qAbs(calendar->mapTo(dialog, QPoint(0, calendar->height() / 2)).y() -
                       box->mapTo(dialog, QPoint(0, box->height() / 2)).y()),
                  box->height() / 2);
        EXPECT_GT(calendar->mapTo(dialog, QPoint()).x(), box->mapTo(dialog, QPoint()).x());
        box->setText("15/02/2008");
        QTest::mouseClick(calendar, Qt::LeftButton);
        auto& popup = common::ui::Miscellaneous_CalendarFrm::Shared();
        ASSERT_TRUE(popup.isVisible());
        EXPECT_EQ(popup.CalendarTargetBox, box);
        // The first day 1 of the grid shown: 1 February.
        auto* grid = popup.Calendar()->findChild<QAbstractItemView*>("qt_calendar_calendarview");
        ASSERT_TRUE(grid);
        QModelIndex first;
        for (int r = 0; r < grid->model()->rowCount() && !first.isValid(); ++r)
            for (int col = 0; col < grid->model()->columnCount() && !first.isValid(); ++col)
                if (grid->model()->data(grid->model()->index(r, col)).toString() == "1")
                    first = grid->model()->index(r, col);
        ASSERT_TRUE(first.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
        EXPECT_EQ(box->text().trimmed(), "01/02/2008");
        QTest::mouseClick(dialog->findChild<QPushButton*>("OK"), Qt::LeftButton);
        if (dialog->isVisible()) dialog->close();
    });
    QApplication::setActiveWindow(page);
    QTest::keyClick(page, Qt::Key_F6);
    EXPECT_TRUE(seen);
    EXPECT_EQ(c.State.SchemeCessationDate, "01/02/2008");
}

// An NI number cut to nine characters is checked again as the box is left, by Enter as by Tab.
TEST_F(EndOfYearScreens, ACutNINumberIsCheckedAgainWhenLeftByEnterOrTab) {
    for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
        QWidget* list = P38AList(Context(nullptr));
        QWidget* entry = P38AEntry(list);
        ASSERT_TRUE(entry);
        auto* ni = entry->findChild<common::ui::EntryBox*>("box7");
        ni->setFocus();
        QTest::keyClicks(ni, "AB1234567X");
        QTest::keyClick(ni, Qt::Key_Tab);
        ASSERT_TRUE(HandledWhatIsQueued()); // the focus given back after the message
        ASSERT_FALSE(prompter.History().empty());
        EXPECT_EQ(prompter.History().back().Title, "Too many letters");
        EXPECT_EQ(QApplication::focusWidget(), ni);
        EXPECT_EQ(ni->text().trimmed(), "AB1234567");
        prompter.Clear();
        QTest::keyClick(ni, leave);
        ASSERT_TRUE(HandledWhatIsQueued());
        ASSERT_FALSE(prompter.History().empty()) << "left by " << leave;
        EXPECT_EQ(prompter.History().back().Title.rfind("Wrong National Insurance number", 0), 0u) << leave;
        // Refused after its message, the box is emptied and keeps the focus.
        EXPECT_EQ(ni->text().trimmed(), "") << leave;
        EXPECT_EQ(QApplication::focusWidget(), ni) << leave;
        entry->close();
        list->close();
        ASSERT_TRUE(HandledWhatIsQueued()); // the windows behind given back before the next round
    }
}

// The list page closed by its title bar's close box while the entry screen stands over it: the entry
// screen, which refills that page's list as it closes, goes with the page rather than outlive it.
TEST_F(EndOfYearScreens, TheP38AEntryGoesWithItsListPage) {
    QPointer<QWidget> list = P38AList(Context(nullptr));
    QPointer<QWidget> entry = P38AEntry(list);
    ASSERT_TRUE(entry);
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(list.isNull());
    EXPECT_TRUE(entry.isNull()) << "the entry screen outlived its list page";
    if (entry) delete entry.data(); // closing it would refill a list that has gone
}

TEST_F(EndOfYearScreens, TheP38AEntryStandsItsPairsSideBySideBelowTheListsTop) {
    QWidget* list = P38AList(Context(nullptr));
    QWidget* entry = P38AEntry(list);
    ASSERT_TRUE(entry);
    SaveScreenshot(entry, "Wizard_EOY_P38EmployeeDetailsfrm_pairs");
    EXPECT_TRUE(WhollyOnScreen(*entry));
    // Its top 300 twips below the list page's.
    EXPECT_NEAR(common::ui::FormRectTwips(entry).Top - common::ui::FormRectTwips(list).Top, 300, 16);
    auto box = [entry](int n) { return entry->findChild<common::ui::EntryBox*>(QString("box%1").arg(n)); };
    auto at = [entry](QWidget* w) { return w->mapTo(entry, QPoint()); };
    for (const auto& [left, right] : {std::pair{0, 1}, std::pair{9, 10}}) {
        EXPECT_EQ(at(box(left)).y(), at(box(right)).y()) << left;
        EXPECT_LT(at(box(left)).x(), at(box(right)).x()) << left;
    }
    for (const char* name : {"CalendarButton1", "Calendarbutton2"})
        EXPECT_TRUE(entry->findChild<QPushButton*>(name)) << name;

    // The arrows follow the boxes as they stand.
    struct Move {
        int From;
        Qt::Key Key;
        int To;
    } moves[] = {{0, Qt::Key_Right, 1},  {1, Qt::Key_Left, 0},   {0, Qt::Key_Down, 2}, {2, Qt::Key_Up, 0},
                 {9, Qt::Key_Right, 10}, {10, Qt::Key_Down, 11}, {11, Qt::Key_Up, 9},  {10, Qt::Key_Up, 8}};
    for (const Move& m : moves) {
        box(m.From)->setFocus();
        QTest::keyClick(box(m.From), m.Key);
        EXPECT_EQ(QApplication::focusWidget(), box(m.To)) << m.From << " key " << m.Key;
    }
    // The start date's calendar writes its box and moves on to the finish date.
    box(9)->setFocus();
    QTest::mouseClick(entry->findChild<QPushButton*>("CalendarButton1"), Qt::LeftButton);
    auto& popup = common::ui::Miscellaneous_CalendarFrm::Shared();
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.CalendarTargetBox, box(9));
    EXPECT_EQ(popup.CalendarNextControl, box(10));
    QTest::keyClick(&popup, Qt::Key_Escape);
}

TEST_F(EndOfYearScreens, TheP38AEntryAndListStandAsTheyShould) {
    auto& c = Context(nullptr);
    QStringList topics;
    c.Transmission.Help = [&topics](const QString& topic, QWidget*) { topics << topic; };
    // An entry screen left open by another test is not this one's.
    QList<QWidget*> earlier;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Wizard_EOY_P38EmployeeDetailsfrm") earlier << w;
    QWidget* list = P38AList(c);
    ASSERT_TRUE(list);
    QTest::mouseClick(list->findChild<QPushButton*>("AddButton"), Qt::LeftButton);
    QWidget* entry = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Wizard_EOY_P38EmployeeDetailsfrm" && w->isVisible() && !earlier.contains(w))
            entry = w;
    ASSERT_TRUE(entry);
    ASSERT_TRUE(WaitForKeys(entry));
    auto box = [entry](int n) { return entry->findChild<common::ui::EntryBox*>(QString("box%1").arg(n)); };

    // A Help button beside F1.
    auto* help = entry->findChild<QPushButton*>("Help");
    ASSERT_TRUE(help);
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(topics, QStringList{"Wizard_EOY_P38EmployeeDetailsfrm"});

    // The note stands in its frame with its double blanks.
    auto* frame = entry->findChild<QGroupBox*>("Frame1");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->title(), "Employee Details");
    QTextDocument note;
    note.setHtml(entry->findChild<QLabel*>("FrameText")->text());
    EXPECT_TRUE(note.toPlainText().contains("details.  The fields")) << note.toPlainText().toStdString();
    EXPECT_TRUE(note.toPlainText().contains("required.  The NI number"));

    // Each calendar button 1290 twips right of and 45 twips below its box's corner.
    for (const auto& [n, name] : {std::pair{9, "CalendarButton1"}, std::pair{10, "Calendarbutton2"}}) {
        auto* button = entry->findChild<QPushButton*>(name);
        ASSERT_TRUE(button);
        const QPoint offset = button->mapTo(entry, QPoint()) - box(n)->mapTo(entry, QPoint());
        EXPECT_NEAR(offset.x(), common::ui::TwipsToPixelsX(1290, entry), 1) << name;
        EXPECT_NEAR(offset.y(), common::ui::TwipsToPixelsY(45, entry), 1) << name;
    }

    // Right and Left go to the box beside wherever the caret stands in the text.
    box(0)->setText("Ann");
    box(9)->setText("01/05/2007");
    for (const auto& [from, key, to] : {std::tuple{0, Qt::Key_Right, 1}, std::tuple{9, Qt::Key_Right, 10}}) {
        box(from)->setFocus();
        box(from)->setCursorPosition(0);
        QTest::keyClick(box(from), key);
        EXPECT_EQ(QApplication::focusWidget(), box(to)) << from;
        box(to)->setCursorPosition(box(to)->text().size());
        QTest::keyClick(box(to), Qt::Key_Left);
        EXPECT_EQ(QApplication::focusWidget(), box(from)) << to;
    }

    // F7 shows the section label as its text stands.
    QTest::keyClick(box(0), Qt::Key_F7);
    auto* section = entry->findChild<QLabel*>("SectionLabel");
    EXPECT_TRUE(section->isVisibleTo(entry));
    EXPECT_EQ(section->text(), "This employee will be entered in the \"A\" section of the P38A.");
    QTest::keyClick(box(0), Qt::Key_F7);

    const std::pair<int, const char*> boxes[] = {
        {0, "Mary"}, {1, "Mop"}, {2, "1 Lane"}, {8, "Cleaner"}, {11, "400"}};
    for (const auto& [n, text] : boxes)
        box(n)->setText(text);
    const QPointer<QWidget> stored(entry);
    QTest::mouseClick(entry->findChild<QPushButton*>("OK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&stored] { return !stored || !stored->isVisible(); }, 2000));

    // The list: heading 450 twips deep, rows 310, the chosen entry light yellow; a blank row is never chosen.
    auto* grid = list->findChild<QTableWidget*>("P38Grid");
    ASSERT_TRUE(grid);
    EXPECT_NEAR(grid->horizontalHeader()->height(), common::ui::TwipsToPixelsY(450, grid), 1);
    EXPECT_NEAR(grid->rowHeight(0), common::ui::TwipsToPixelsY(310, grid), 1);
    for (auto group : {QPalette::Active, QPalette::Inactive})
        EXPECT_EQ(grid->palette().color(group, QPalette::Highlight), QColor(255, 255, 187));
    ASSERT_TRUE(WaitForKeys(list));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(list->findChild<QPushButton*>("EditButton")->isEnabled());
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_FALSE(list->findChild<QPushButton*>("EditButton")->isEnabled());
}

TEST_F(EndOfYearScreens, CessationNoteGrowsThePaymentsPageAndItsCalendarStandsInPlace) {
    auto& c = Context(nullptr);
    auto* page = Shown(c, "Wizard_EOY7b");
    const int before = page->height();
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = Page("Wizard_EOY_CessationDate", 3000);
        ASSERT_TRUE(dialog);
        auto* box = dialog->findChild<QLineEdit*>("box");
        auto* button = dialog->findChild<QPushButton*>("CalendarButton1");
        const QPoint offset = button->mapTo(dialog, QPoint()) - box->mapTo(dialog, QPoint());
        EXPECT_NEAR(offset.x(), common::ui::TwipsToPixelsX(1290, dialog), 1);
        EXPECT_NEAR(offset.y(), common::ui::TwipsToPixelsY(45, dialog), 1);
        box->setText("05/04/2008");
        QTest::mouseClick(dialog->findChild<QPushButton*>("OK"), Qt::LeftButton);
        checked = true;
    });
    QTest::keyClick(page, Qt::Key_F6);
    EXPECT_TRUE(checked);
    auto* note = page->findChild<QLabel*>("CessationDateLabel");
    ASSERT_TRUE(note && note->isVisibleTo(page));
    // Every text whole: the page is at least as tall as its layout needs with the note shown.
    EXPECT_GT(page->height(), before);
    EXPECT_GE(page->height(), page->layout()->totalHeightForWidth(page->width()));
}

TEST(EfilingSettings, TheTestServiceSenderIsISVAndTheVendorNumber) {
    const auto config = efiling::LoadEfilingConfig(std::string(DPS_PROGRAM_FOLDER) + "/efiling.ini");
    EXPECT_EQ(config.TestSenderID, "ISV" + config.VendorID);
}
