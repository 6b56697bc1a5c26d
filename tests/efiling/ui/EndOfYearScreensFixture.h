/*
 * Drives the end-of-year wizard through its real widgets. The fixture builds payroll data and a
 * session, Context() wires these to the screens with callbacks that count instead of acting, and
 * the page helpers find windows by object name among the visible top-level widgets. A test calls
 * Context() first, then opens a page with P38AList() or Shown() and moves on with Forward().
 * Prompts go to the scripted prompter, whose history Titles() reads back.
 */
#pragma once
// The end-of-year e-filing wizard over a practice with a paid year, with its stand-in Gateway.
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
#include "WriteHook.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/Opener.h"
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

namespace eoy_screens_test {

struct EndOfYearScreens : EfilingFixture {
    store::Session session{OpenDataSet(Folder.Path)};
    platform::ScriptedPrompter prompter;
    common::ScreenGeometry geometry;
    // Raised only by the callbacks that Context() installs, so a test can check that the wizard
    // went back to the menu, enabled its facilities or asked for a receipt.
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
        // The session was opened as a member, before Payroll() ran in this body, so the settings
        // are copied in here.
        session.Practice = Practice;
        session.Tax = Tax;
        // The screen's centre as the program works it out at start-up, in twips.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // At 96 dots to the inch a pixel is 15 twips: a 1024 by 768 area gives 15360 by 11520, and
        // a centre of 7580, 5310.
        geometry.ScreenWidth = static_cast<int>(common::ui::PixelsToTwipsX(screen.width()));
        geometry.ScreenHeight = static_cast<int>(common::ui::PixelsToTwipsY(screen.height()));
        geometry.ScreenCentreX = geometry.ScreenWidth / 2 - 100;
        geometry.ScreenCentreY = geometry.ScreenHeight / 2 - 450;
    }
    ~EndOfYearScreens() override {
        // A destructor's body runs before its members are destroyed, so the session, prompter and
        // context still exist while the pages go.
        DeleteWindowsOf("efiling::ui::EndOfYearPage");
        platform::SetFlushToDisk(true);
    }

    // Each call replaces the context held by the fixture, so a reference from an earlier call must
    // not be used afterwards. With a null gateway the endpoints and certificate file keep their
    // defaults.
    EndOfYearWizardContext& Context(const standin::StandInGateway* gateway) {
        TransmissionScreenContext t{session, prompter, geometry};
        if (gateway) {
            t.Gateway.LiveEndpoint = t.Gateway.TestEndpoint = gateway->Url();
            t.Gateway.CaFile = (Folder / "certs" / "cert.pem").string();
        }
        t.BackToMenu = [this] { ++menuBack; };
        // Config is read at each call, so a change a test makes after this point is still seen.
        context.reset(new EndOfYearWizardContext{t, [this] { return Config; },
                                                 [] {
                                                     // A fixed day, 1 May 2008, keeps results independent
                                                     // of when the tests run.
                                                     return common::Date{1, 5, 2008};
                                                 },
                                                 [this] { ++facilitiesEnabled; }});
        context->PrintReceipt = [this](QWidget*, printing::ReceiptKind, const printing::TransmissionRecord& r,
                                       bool, bool) {
            // Nothing is printed; a record without a correlation ID is not counted.
            if (!r.CorrelationID.empty()) ++receipts;
        };
        return *context;
    }

    // With waitMs at 0 it looks once; otherwise it processes events until the page shows or time
    // runs out. If several visible windows share the name, the last one in the list is returned.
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
        // Taken before the click, while the page is still showing.
        SaveScreenshot(page, from);
        QTest::mouseClick(page->findChild<QPushButton*>(button), Qt::LeftButton);
        // Looked for without waiting, so the next page must be visible by the time the click
        // returns.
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
        // Accepts the null that P38AList() returns on failure, so the two calls can be nested.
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

// Opens a page by name as the chain does, shown in front.
inline EndOfYearPage* Shown(EndOfYearWizardContext& c, const char* name) {
    auto* page = MakeEndOfYearPage(c, nullptr, name);
    common::ui::FitFormToLayout(page);
    common::ui::OpenScreen(*page, nullptr,
                           {.Place = common::ui::Placement::WhereItStands(), .OpenerWaits = false});
    // Focus is set once the page is open, and the page is then made active because key presses go
    // to the active window's focus.
    page->FocusWhereItOpens();
    QApplication::setActiveWindow(page);
    return page;
}

} // namespace eoy_screens_test

using namespace eoy_screens_test;
