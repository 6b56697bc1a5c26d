// The walker: a practice that reaches every window, and the ways its rows open them; the main menu's
// own route, which walks a screen a new button opens without a row.
#pragma once

#include "WindowWalkerChecks.h"

#include <set>
#include <vector>

namespace window_walker {

class WindowWalker : public testing::Test {
  public: // the rows open their windows through these
    // The built help, copied so that the word index it makes stays in a folder of its own.
    static void SetUpTestSuite() {
        TestApp();
        static TempFolder copy;
        for (const char* file : {"payroll.qhc", "payroll.qch"})
            std::filesystem::copy_file(std::filesystem::path(PAYROLL_HELP_DIR) / file, copy / file,
                                       std::filesystem::copy_options::overwrite_existing);
        app::ui::HelpWindow::SetCollectionFile(QString::fromStdString((copy / "payroll.qhc").string()));
        common::ui::SetHelpOpener(app::ui::OpenHelp, app::ui::HelpAvailable);
    }
    static void TearDownTestSuite() {
        common::ui::SetHelpOpener({}, {});
        app::ui::HelpWindow::SetCollectionFile("/nonexistent/payroll.qhc");
        // The help engine let go now, while the database drivers it closes are still loaded.
        app::ui::HelpWindow::Engine();
    }

    ShippedFolder shipped;
    TempFolder certificates;
    standin::Scenario gatewayScenario; // what the stand-in answers as the walker starts
    std::unique_ptr<standin::StandInGateway> gateway;
    std::unique_ptr<store::Session> session;
    app::ShellState state;
    ScreenWhenAsked prompter;
    std::unique_ptr<app::ui::Shell> shell;
    std::unique_ptr<app::ui::Payroll_MDIfrm> mainWindow;

    void SetUp() override {
        platform::SetFlushToDisk(false);
        // A nurse with an address, and a leaver.
        shipped.AddPaidEmployee(1, "Florence", "Nightingale");
        shipped.AddPaidEmployee(2, "Ann", "Nurse");
        store::EmployeeRecord nurse = shipped.Data.ReadEmployeeRecord(1);
        nurse.Address1.Set("1 High Street");
        nurse.Address2.Set("Hilltown");
        nurse.PostCode.Set("HT1 2AB");
        nurse.SSPQualifyingDays = 5;
        nurse.WorkPattern[0] = 1; // a work pattern in use: Monday to Friday
        for (std::size_t day = 1; day <= 5; ++day)
            nurse.WorkPattern[day] = 1;
        shipped.Data.WriteEmployeeRecord(1, nurse);
        store::EmployeeRecord leaver = shipped.Data.ReadEmployeeRecord(2);
        leaver.Address1.Set("2 Low Road");
        leaver.LeavingDate.Set("31/08/2007");
        shipped.Data.WriteEmployeeRecord(2, leaver);
        for (int slot : {1, 2}) { // both paid to August
            store::TotalsRecord paid = store::BlankTotals();
            store::SetInUse(paid.InUse, true);
            paid.TaxablePayToDate = 7500;
            paid.TaxToDate = 1040.2f;
            paid.TotalNICToDate[0] = 1190.5f;
            paid.EmployeeNICToDate[0] = 560.4f;
            shipped.Data.WriteEmployeeTotals(slot, 5, paid);
        }
        // The Gateway's details, and the stand-in answering for it.
        auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        practice.PracticeName = "Riverside Surgery";
        practice.TaxOfficeName = "Leeds";
        practice.TaxOfficeNumber = "123";
        practice.EmployerPAYEReference = "AB456";
        practice.ContactName = "Jane O'Neil";
        practice.ContactTelephone = "01234 567890";
        practice.ContactEmail = "jane@hilldale.nhs.uk";
        practice.GatewayUserID = "HILL123";
        practice.GatewayPassword = "Secret99";
        store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
        standin::MakeCertificate(certificates.Path);
        gatewayScenario.List = {
            {"EOY", "2008-04-20T10:00:00", "SUBMISSION_RESPONSE", "A1B2C3D4E5F6A7B8C9D0E1F2A3B4C5D6"}};
        gateway = std::make_unique<standin::StandInGateway>(gatewayScenario, certificates.Path);
        gateway->Start();
        qputenv("PAYROLL_GATEWAY_ENDPOINT", QByteArray::fromStdString(gateway->Url()));
        qputenv("PAYROLL_DPS_ENDPOINT",
                QByteArray::fromStdString("https://127.0.0.1:" + std::to_string(gateway->Port())));
        qputenv("PAYROLL_GATEWAY_CA", QByteArray::fromStdString((certificates.Path / "cert.pem").string()));

        session = std::make_unique<store::Session>();
        session->PracticeManagerAccess = -1; // the personal profile is open to the manager
        shell = std::make_unique<app::ui::Shell>(*session, state, prompter);
        mainWindow = StartLoggedIn(*shell, shipped.Folder.Path);
        ASSERT_NE(mainWindow, nullptr);
        prompter.Clear();
    }
    void TearDown() override {
        CloseAllButMain();
        mainWindow.reset();
        if (gateway) gateway->Stop();
        qunsetenv("PAYROLL_GATEWAY_ENDPOINT");
        qunsetenv("PAYROLL_GATEWAY_CA");
        qunsetenv("PAYROLL_DPS_ENDPOINT");
        platform::SetFlushToDisk(true);
    }

    // Closing a window may bring up another (the window behind, a question): closed in turn until only
    // the main window stands, or those standing refuse to go.
    void CloseAllButMain() {
        const auto standing = [this] {
            std::set<QWidget*> open;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != mainWindow.get()) open.insert(w);
            return open;
        };
        std::set<QWidget*> before = standing();
        while (!before.empty()) {
            const std::vector<QPointer<QWidget>> closing(before.begin(), before.end()); // one may take another
            for (const QPointer<QWidget>& w : closing)
                if (w && w->isVisible()) w->close();
            Settle();
            std::set<QWidget*> after = standing();
            if (after == before) break;
            before = std::move(after);
        }
    }

    app::ui::MainMenuFrm* Menu() { return mainWindow->Menu; }
    // Waits while the window manager frames the window and it is placed again once framed, however long a
    // loaded machine takes, for its frame's top-left to come within `near` pixels of `place` (worked out
    // afresh at each look): whether it came there. The caller's checks then say where it stands.
    [[nodiscard]] static bool WaitToStand(const QWidget& window, const std::function<QPointF()>& place,
                                          double near = 1.0) {
        return QTest::qWaitFor(
            [&] {
                const QPointF p = place();
                const QPoint at = window.frameGeometry().topLeft();
                return std::abs(at.x() - p.x()) <= near && std::abs(at.y() - p.y()) <= near;
            },
            10000);
    }
    // The window framed by the window manager and placed again by its frame, as the program says.
    static ::testing::AssertionResult FramedAndPlaced(const QWidget& window) {
        if (!QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); }, 10000))
            return ::testing::AssertionFailure() << Describe(&window) << " was never framed";
        if (!WaitPlacedOnceFramed(window))
            return ::testing::AssertionFailure() << Describe(&window) << " was not placed again once framed";
        return ::testing::AssertionSuccess();
    }
    QWidget* Shown(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }
    QWidget* FromMenu(const char* button, const QString& screenName) {
        QTest::mouseClick(Menu()->Button(button), Qt::LeftButton);
        return Shown(screenName);
    }
    // The first employee's banking details, direct payments on: a bank account, or a building society's
    // with its roll number.
    QWidget* BankingDetails(bool society) {
        state.DirectBankPaymentsOn = 1;
        if (society) {
            store::EmployeeRecord r = session->Data.ReadEmployeeRecord(1);
            store::SetInUse(r.BankDetailsPresent, true);
            r.IsBuildingSociety = 1;
            r.BankName.Set("Hilltown Building Society");
            r.BranchName.Set("Market Square");
            r.SortCode.Set("112233");
            r.AccountNumber.Set("12345678");
            r.AccountName.Set("Florence Nightingale");
            r.RollNumber.Set("R/123");
            session->Data.WriteEmployeeRecord(1, r);
        }
        return FromEmployee("BankBtn");
    }
    // Both employees paid in August, and the view screen opened on `card` with August chosen.
    views::ui::ViewOutput_MainFrm* ViewScreenOnAugust(int card) {
        for (int slot : {1, 2}) {
            store::MonthlyRecord month = store::BlankMonthly();
            store::SetInUse(month.InUse, true);
            session->Data.WriteMonthlyRecord(slot, 5, month);
        }
        auto* view = qobject_cast<views::ui::ViewOutput_MainFrm*>(FromMenu("ViewBtn", "ViewOutput_MainFrm"));
        if (!view) return nullptr;
        view->ViewTab->setCurrentIndex(card);
        (card == views::ui::ViewOutput_MainFrm::Payslips ? view->Combo1 : view->Combo3)->setCurrentIndex(4);
        return view;
    }
    // Presses a button of a window and returns the window named `then`.
    QWidget* Press(QWidget* window, const char* button, const QString& then) {
        if (!window) return nullptr;
        auto* b = window->findChild<QAbstractButton*>(button);
        for (auto* other : window->findChildren<QAbstractButton*>())
            if (!b && other->isVisible() && ShownText(other->text()) == button) b = other;
        if (!b) {
            ADD_FAILURE() << window->objectName().toStdString() << " has no " << button;
            return nullptr;
        }
        b->click();
        Settle();
        return Shown(then);
    }
    void Check(QWidget* window, const char* name) {
        if (!window) return;
        if (auto* option = window->findChild<QAbstractButton*>(name)) option->setChecked(true);
    }

    static void ChooseFirstOptionIfNone(QWidget* page) {
        const auto options = page->findChildren<QRadioButton*>();
        if (!options.empty() &&
            std::none_of(options.begin(), options.end(), [](auto* o) { return o->isChecked(); }))
            options.front()->setChecked(true);
    }
    // The end-of-year e-filing wizard from the facilities screen, on to the page named.
    QWidget* EndOfYearPage(const QString& name, int option = 0) {
        QWidget* facilities = FromMenu("EndofYear", "EndofYear_MainFrm");
        Check(facilities, "EndOption0");
        QWidget* page = Press(facilities, "OK", "Wizard_EOY1");
        Check(page, QString("EOYOption%1").arg(option).toUtf8().constData());
        static const std::pair<const char*, const char*> chain[] = {
            {"Wizard_EOY1", "Next"},    {"Wizard_EOY2", "Next"},     {"Wizard_EOY3", "OK"},
            {"Wizard_EOY4", "Next"},    {"Wizard_EOY5", "Next"},     {"Wizard_EOY6", "Next"},
            {"Wizard_EOY7", "NextBtn"}, {"Wizard_EOY7a", "NextBtn"}, {"Wizard_EOY7b", "Next"},
            {"Wizard_EOY8", ""},        {"Wizard_EOY_P381", "Next"}, {"Wizard_EOY_P382", "Next"},
            {"Wizard_EOY_P383", ""}};
        const auto* step = std::begin(chain);
        if (option == 1)
            step = std::find_if(std::begin(chain), std::end(chain),
                                [](const auto& s) { return QString(s.first) == "Wizard_EOY_P381"; });
        if (option == 1 && page) page = Press(page, "Next", step->first);
        for (; page && page->objectName() != name && step != std::end(chain); ++step) {
            if (!*step->second) return nullptr;
            const auto* next = step + 1;
            ChooseFirstOptionIfNone(page);
            // Nothing paid to HMRC is entered: go on all the same.
            if (page->objectName() == "Wizard_EOY7b") prompter.QueueAnswer(platform::Answer::Yes);
            page = Press(page, step->second, next->first);
        }
        return page && page->objectName() == name ? page : nullptr;
    }

    // The page named, handed on from `from` as the wizard does: for the pages only HMRC's answer (a time-out,
    // an accepted amendment or P38A) or an earlier accepted return reaches.
    QWidget* HandedOn(QWidget* from, const QString& name, bool amendment = false) {
        auto* page = dynamic_cast<efiling::ui::EndOfYearPage*>(from);
        if (!page) return nullptr;
        auto& c = page->Context();
        if (amendment) c.State.Kind = efiling::SubmissionKind::Amendment;
        page->Hand(name.startsWith("Wizard_EOY_P38") ? efiling::ui::MakeP38APage(c, page, name)
                                                     : efiling::ui::MakeEndOfYearPage(c, page, name));
        Settle();
        return Shown(name);
    }

    // The P45/P46 card of the print screen, the option chosen for `employee`, and OK.
    QWidget* FromPrintCard(const char* option, const QString& employee, const QString& then) {
        auto* menu =
            qobject_cast<printing::ui::PrintOutput_Mainfrm*>(FromMenu("PrintBtn", "PrintOutput_Mainfrm"));
        if (!menu || !menu->P45Card4) return nullptr;
        auto* cards = menu->findChild<QTabWidget*>();
        cards->setCurrentWidget(menu->P45Card4);
        auto* card = menu->P45Card4;
        card->findChild<QRadioButton*>(option)->click();
        auto* names = card->ChooseEmployeeCombo;
        names->setCurrentIndex(names->findText(employee, Qt::MatchContains));
        card->OK11->click();
        Settle();
        return Shown(then);
    }

    // Presses the button that sends, answers OK to what is asked, and waits for the stand-in's answer.
    QWidget* AfterSending(QWidget* page, const char* button, const char* then,
                          std::initializer_list<platform::Answer> answers = {platform::Answer::Ok}) {
        for (const auto answer : answers)
            prompter.QueueAnswer(answer);
        const std::string from = Describe(page); // the page may go once it has sent
        Press(page, button, then);
        // The caller finds no window when the answer never came.
        if (!QTest::qWaitFor([&] { return Shown(then) && !Shown("Wizard_EFiling_Transmission"); }, 20000))
            ADD_FAILURE() << "no " << then << " after sending from " << from;
        return Shown(then);
    }
    // The scheduler with the first employee of its chart chosen, and the dialog of one of its buttons.
    QWidget* FromScheduler(int button) {
        auto* scheduler =
            qobject_cast<scheduler::ui::Scheduler_MainFrm*>(FromMenu("Scheduler", "Scheduler_MainFrm"));
        if (!scheduler) return nullptr;
        QTest::keyClick(scheduler->Sched1, Qt::Key_Down, Qt::ShiftModifier);
        return NewWindow([&] { scheduler->Schedbutton[static_cast<std::size_t>(button)]->click(); });
    }
    // The first employee's screen, and the window one of its buttons opens.
    QWidget* FromEmployee(const char* button) {
        QWidget* employee = EmployeeScreen();
        auto* b = employee ? employee->findChild<QAbstractButton*>(button) : nullptr;
        return b ? NewWindow([&] { b->click(); }) : nullptr;
    }
    // The SSP diary of the first employee from the April grid's SSP wizard.
    statutory::ui::Wizard_SSPDiaryfrm* SspDiary() {
        auto* wizard = qobject_cast<statutory::ui::Wizard_SSP*>(FromGrid(payrun::SSPColumn));
        return wizard ? qobject_cast<statutory::ui::Wizard_SSPDiaryfrm*>(
                            NewWindow([&] { wizard->UseDiaryButton->click(); }))
                      : nullptr;
    }
    // The print screen's bank card with one kind of output chosen (a bank file needs the bank's format).
    QWidget* BankCardFor(int option) {
        if (option == 2) session->Practice.BankExportFormat = 1;
        auto* menu =
            qobject_cast<printing::ui::PrintOutput_Mainfrm*>(FromMenu("PrintBtn", "PrintOutput_Mainfrm"));
        if (!menu || !menu->BankCard6) return nullptr;
        menu->findChild<QTabWidget*>()->setCurrentWidget(menu->BankCard6);
        menu->BankCard6->TypeofBankOutputOption[static_cast<std::size_t>(option)]->click();
        return menu;
    }
    // The accounts link on, to an accounts program found where the link was made, both employees paid in
    // every month; with `entries`, each of them given an entry in the accounts.
    void LinkAccounts(bool entries) {
        auto link = accounts::ReadAccountsLinkFile(session->Data);
        link.Headers[0].Value1 = accounts::LinkOn;
        accounts::StoreLinkIdentifiers(link.Headers[1], 70000, 7);
        for (int e : {1, 2})
            if (entries) {
                auto& entry = link.Employee(e);
                entry.InUse[0] = accounts::EntryDefined;
                entry.Text.Set("Pay");
                entry.Code = 10;
                entry.Subcode = 11;
            }
        accounts::WriteAccountsLinkFile(session->Data, link);
        accounts_test::WriteBareAccountsProgram(shipped.Folder, session->Data.Path(), 70000, 7);
        for (int period = 1; period <= 12; ++period)
            for (int slot : {1, 2}) {
                store::MonthlyRecord month = store::BlankMonthly();
                store::SetInUse(month.InUse, true);
                session->Data.WriteMonthlyRecord(slot, period, month);
            }
        app::ReadAccountsLink(session->Data, state);
    }
    // The accounts transfer screen, the link set up, and the window its cheque numbers' button opens.
    QWidget* FromAccountsTransfer(bool entries) {
        LinkAccounts(entries);
        QWidget* transfer = FromMenu("AccountsTransfer", "Accounts_TransferWindowsFrm");
        auto* numbers = transfer ? transfer->findChild<QAbstractButton*>("AddChequeNumber") : nullptr;
        return numbers ? NewWindow([&] { numbers->click(); }) : nullptr;
    }
    // The stand-in Gateway from now on refusing what is sent with a list of business errors, at the address
    // the program took at its start.
    void GatewayRefuses() {
        const int port = gateway->Port();
        gateway->Stop();
        standin::Scenario refusing;
        refusing.Final = "error";
        refusing.Errors = {{7001, "/IRenvelope/P46/Name", "The name is not valid"},
                           {7002, "/IRenvelope/P46/NINO", "The NI number is not valid"}};
        gateway = std::make_unique<standin::StandInGateway>(refusing, certificates.Path);
        gateway->Start(port);
    }
    // The stand-in Gateway from now on holding HMRC's tax code notices in the practice's mailbox, at the
    // address the program took at its start: one for the first employee's NI number, one for Mary Seacole,
    // whose number no employee has.
    void HmrcHoldsNotices() {
        const int port = gateway->Port();
        gateway->Stop();
        standin::Scenario holding = gatewayScenario;
        const std::map<std::string, std::string> common = {
            {"employer", "123/AB456"}, {"year", "2008"}, {"effective", "2007-06-01"}, {"code", "603L"}};
        auto notice = [&](long sequence, const char* forename, const char* surname, const char* nino) {
            standin::DpsNotice n{"P6", "P6", sequence, "2007-06-01", common};
            n.Fields["forename"] = forename;
            n.Fields["surname"] = surname;
            n.Fields["nino"] = nino;
            return n;
        };
        holding.Dps.Notices = {notice(15, "Florence", "Nightingale", "AB 12 34 56 C"),
                               notice(16, "Mary", "Seacole", "CD 11 11 11 A")};
        gateway = std::make_unique<standin::StandInGateway>(holding, certificates.Path);
        gateway->Start(port);
    }
    // The first employee's screen, from the menu's Change Employee.
    QWidget* EmployeeScreen() {
        QTest::mouseClick(Menu()->Button("ChangeEmployeeButton"), Qt::LeftButton);
        auto* chooser =
            qobject_cast<app::ui::MainMenu_ChooseEmployeefrm*>(Shown("MainMenu_ChooseEmployeefrm"));
        if (!chooser) return nullptr;
        emit chooser->EmployeeCombo->activated(0);
        return Shown("Employee_MainDetailsFrm");
    }
    // The first employee's personal profile, from the employee screen.
    QWidget* Profile() {
        QWidget* employee = EmployeeScreen();
        return employee ? NewWindow([&] { employee->findChild<QAbstractButton*>("PersonalBtn")->click(); })
                        : nullptr;
    }
    QWidget* FromProfile(int button) {
        auto* profile = qobject_cast<personnel::ui::PersonalProfile_Mainfrm*>(Profile());
        return profile ? NewWindow([&] { profile->PersonalBtn[static_cast<std::size_t>(button)]->click(); })
                       : nullptr;
    }
    // The entry screen that Add opens on one of the profile's lists.
    QWidget* FromProfileList(int button) {
        QWidget* list = FromProfile(button);
        return list ? NewWindow([&] { list->findChild<QAbstractButton*>("AddButton")->click(); }) : nullptr;
    }
    // The statutory pay wizard from the grid, on through its pages: each step ticks the kind, scheme
    // and set-up options given (-1 none) and presses Next.
    QWidget* Smp(std::initializer_list<std::array<int, 3>> steps) {
        auto* wizard = qobject_cast<statutory::ui::Wizard_SMP*>(FromGrid(payrun::StatutoryPayColumn));
        if (!wizard) return nullptr;
        for (const auto& [kind, scheme, setup] : steps) {
            if (kind >= 0) wizard->KindOption[static_cast<std::size_t>(kind)]->setChecked(true);
            if (scheme >= 0) wizard->SchemeOption[static_cast<std::size_t>(scheme)]->setChecked(true);
            if (setup >= 0) wizard->SetupOption[static_cast<std::size_t>(setup)]->setChecked(true);
            wizard->NextBtn->click();
            Settle();
        }
        return wizard->isVisible() ? wizard : nullptr;
    }
    // The maternity wizard's set-up on through its pages from the average salary: `pages` more Nexts, the
    // average and the first day of leave given on the way.
    QWidget* SmpSetUp(int pages) {
        auto* wizard = qobject_cast<statutory::ui::Wizard_SMP*>(Smp({{0, -1, -1}, {-1, 0, -1}, {-1, -1, 0}}));
        if (!wizard) return nullptr;
        wizard->AverageBox->setText("1500.00");
        for (int i = 0; i < pages; ++i) {
            if (wizard->CurrentPage() == statutory::ui::Wizard_SMP::Wizard_SMP4)
                wizard->FirstDayBox->setText("02/04/2007");
            wizard->NextBtn->click();
            Settle();
        }
        return wizard->isVisible() ? wizard : nullptr;
    }
    // Acts on the modal window named once it runs its own event loop.
    // With `gone`: only once no window of that name is left (a closed dialog's own loop has ended).
    QTimer* WhenModal(const QString& name, std::function<void(QWidget*)> action, const QString& gone = {}) {
        auto* poll = new QTimer(mainWindow.get());
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, name, action, gone] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != name) return;
            const auto windows = QApplication::topLevelWidgets();
            if (!gone.isEmpty() && std::any_of(windows.begin(), windows.end(),
                                               [&](const QWidget* w) { return w->objectName() == gone; }))
                return;
            poll->stop();
            poll->deleteLater();
            action(modal);
        });
        poll->start();
        return poll;
    }
    // The employee's record changed for the while of one window's opening, then put back as it was.
    QWidget* Altered(int employee, const std::function<void(store::EmployeeRecord&)>& change,
                     const std::function<QWidget*()>& open) {
        store::EmployeeRecord record = session->Data.ReadEmployeeRecord(employee);
        store::EmployeeRecord kept = record;
        change(record);
        session->Data.WriteEmployeeRecord(employee, record);
        QWidget* shown = open();
        session->Data.WriteEmployeeRecord(employee, kept);
        return shown;
    }
    // The employee's sex for the while of one window's opening.
    QWidget* AsSex(int employee, std::int16_t sex, const std::function<QWidget*()>& open) {
        return Altered(employee, [sex](store::EmployeeRecord& r) { r.Sex = sex; }, open);
    }
    // The first employee paid as another kind for the while of one window's opening: 2 several posts (a
    // second post on the second budget), 4 a registrar with a pension deduction and a car allowance.
    QWidget* AsKind(std::int16_t type, const std::function<QWidget*()>& open) {
        return Altered(
            1,
            [type](store::EmployeeRecord& record) {
                record.EmployeeType = type;
                if (type == 2) {
                    auto& second = record.Posts[1];
                    store::SetInUse(second.InUse, true);
                    second.Title.Set("Receptionist");
                    second.MonthlySalary = 400;
                    second.BudgetHead = 1;
                }
                if (type == 4) {
                    record.RegistrarMonthlySuperannuation = 180.5f;
                    record.RegistrarCarAllowance = 95;
                }
            },
            open);
    }
    // The first employee in the NHS pension scheme part time, for the while of one window's opening.
    QWidget* WithPension(const std::function<QWidget*()>& open) {
        return Altered(
            1,
            [](store::EmployeeRecord& r) {
                r.PensionScheme = 1;
                r.NHSPartTime = 1;
            },
            open);
    }
    // A button of a window pressed by its access letter.
    static void PressByKey(QWidget* window, Qt::Key letter) {
        QApplication::setActiveWindow(window);
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, letter, Qt::AltModifier);
        Settle();
    }
    // Runs the action and returns the window it showed.
    QWidget* NewWindow(const std::function<void()>& action) {
        const auto before = QApplication::topLevelWidgets();
        QSet<QWidget*> shownBefore;
        for (QWidget* w : before)
            if (w->isVisible()) shownBefore.insert(w);
        action();
        Settle();
        QWidget* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !shownBefore.contains(w)) shown = w;
        return shown;
    }
    // The April payrun set up (April run again, as it asks), and the window named that it opens.
    QWidget* ToPayrun(const QString& then) {
        QWidget* select = FromMenu("Calculate", "MainMenu_SelectMonthFrm");
        if (!select) return nullptr;
        QTimer::singleShot(0, [] {
            if (auto* w =
                    qobject_cast<payrun::ui::Miscellaneous_AprilRerunFrm*>(QApplication::activeModalWidget()))
                w->Continue->click();
        });
        return Press(select, "OK", then);
    }
    // The April payrun grid.
    payrun::ui::TemporaryAdjustments_Mainfrm* PayrunGrid() {
        return qobject_cast<payrun::ui::TemporaryAdjustments_Mainfrm*>(ToPayrun("TemporaryAdjustments_Mainfrm"));
    }
    // The April payrun grid's cell of the first employee.
    QWidget* FromGrid(int column) {
        auto* grid = PayrunGrid();
        if (!grid) return nullptr;
        return NewWindow([&] { grid->OpenCell(1, column); });
    }
    // A window its opener centres on the program's screen centre stands there; one centred across the
    // screen under a top of its own (below its opener's top) stands centred from left to right.
    std::string OffCentre(QWidget* window, const WindowRow& row) {
        enum class Centred { OnScreen, Across };
        static const std::map<std::string, Centred> placed = {
            {"Wizard_EOY1", Centred::OnScreen},
            {"Wizard_SPPA", Centred::OnScreen},
            {"Wizard_P45Part1_1", Centred::OnScreen},
            {"Wizard_P46_1", Centred::OnScreen},
            {"Wizard_P45Part3_1", Centred::OnScreen},
            {"Wizard_EOY_PreviousSubmissionsFrm", Centred::OnScreen},
            {"Wizard_XmasBonus", Centred::OnScreen},
            {"Wizard_SSP", Centred::OnScreen},
            {"Wizard_SMP kind", Centred::OnScreen},
            {"TemporaryAdjustments_GrossNetfrm", Centred::OnScreen},
            {"DPS_Summary_Table_Frm", Centred::OnScreen},
            {"DPS_RefreshListFrm", Centred::OnScreen},
            {"Scheduler_SetupFrm", Centred::OnScreen},
            {"Alerts_FromMainMenufrm", Centred::OnScreen},
            {"Wizard_Compliance", Centred::OnScreen},
            {"Wizard_SSPDiaryfrm", Centred::OnScreen},
            {"TemporaryAdjustments_IncrementFrm", Centred::OnScreen},
            {"Miscellaneous_AprilRerunFrm", Centred::OnScreen},
            {"TemporaryAdjustments_CancelAdjfrm", Centred::OnScreen},
            {"Miscellaneous_CheckPasswordFrm", Centred::OnScreen},
            {"Accounts_NoAccountsDetailsfrm", Centred::OnScreen},
            {"Alerts_Warningfrm", Centred::OnScreen},
            {"Browse_ComplianceFile", Centred::OnScreen},
            {"Browse_SPPAfile", Centred::OnScreen},
            {"DPS_SuccessFrm", Centred::OnScreen},
            {"DPS_FailureFrm", Centred::OnScreen},
            {"Wizard_SMPPreviousfrm", Centred::OnScreen},
            {"PayDetails_Category1frm", Centred::Across},
            {"PayDetails_Category2frm", Centred::Across},
            {"PayDetails_Assistantfrm", Centred::Across},
            {"PayDetails_Assistant2frm", Centred::Across},
            {"PayDetails_Registrarfrm", Centred::Across},
            {"PayDetails_DoctorPartnerfrm", Centred::Across},
            {"CumulativeWizard", Centred::Across},
            {"PersonalProfile_Mainfrm", Centred::Across},
            {"Backup_OtherBackupSiteFrm", Centred::Across},
            {"Backup_OtherRestoreSiteFrm", Centred::Across},
        };
        const auto it = placed.find(row.Name);
        if (it == placed.end()) return {};
        const QRect frame = window->window()->frameGeometry();
        const QPoint off =
            frame.center() - QPoint(common::ui::TwipsToPixelsX(state.Screen.ScreenCentreX, window),
                                    common::ui::TwipsToPixelsY(state.Screen.ScreenCentreY, window));
        if (std::abs(off.x()) <= 3 && (it->second == Centred::Across || std::abs(off.y()) <= 3)) return {};
        return "not centred: " + Where(frame) + ", its middle " + std::to_string(off.x()) + "," +
               std::to_string(off.y()) + " px from the screen centre";
    }

    // The classes of the windows shown on the way to the rows' windows and of those windows themselves.
    std::set<std::type_index> met;
    void MeetShown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) screen_classes::Meet(w, met);
    }

    // Opens the row's window. A modal one is walked from inside its own event loop, then closed:
    // `walkedWhileOpen` says so. The classes shown are met as the window opens (`met`).
    QWidget* OpenToWalk(const WindowRow& row, const std::function<void(QWidget*)>& walk,
                        bool& walkedWhileOpen) {
        walkedWhileOpen = false;
        const auto before = QApplication::topLevelWidgets();
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (walkedWhileOpen || !modal || before.contains(modal) ||
                QString(row.Through).split('|').contains(modal->objectName()))
                return;
            walkedWhileOpen = true;
            const QPointer<QWidget> alive = modal;
            MeetShown();
            walk(modal);
            if (alive && alive->isVisible()) alive->close();
        });
        watch.start();
        QWidget* window = row.Open(*this);
        watch.stop();
        MeetShown();
        return window;
    }

    void Walk(const WindowRow& row) {
        SCOPED_TRACE(row.Name);
        std::vector<std::string> problems;
        bool walkedWhileOpen = false;
        QWidget* window = OpenToWalk(
            row,
            [&](QWidget* modal) {
                const std::string placed = OffCentre(modal, row);
                problems = CheckWindow(modal, row, &prompter);
                problems.push_back(placed);
            },
            walkedWhileOpen);
        walked::Record(row.Name, met);
        if (!walkedWhileOpen) {
            if (!window) {
                ADD_FAILURE() << row.Name << " did not open; messages: " << prompter.History().size();
                for (const auto& m : prompter.History())
                    std::cout << "  message: " << m.Title << ": " << m.Text << std::endl;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible()) {
                        std::cout << "  shown: " << w->objectName().toStdString() << std::endl;
                        for (auto* l : w->findChildren<QLabel*>())
                            if (l->isVisible()) std::cout << "    " << l->text().toStdString() << std::endl;
                    }
                return;
            }
            const std::string placed = OffCentre(window, row);
            problems = CheckWindow(window, row, &prompter);
            problems.push_back(placed);
        }
        std::erase(problems, std::string());
        for (const auto& loss : LossByDefault(prompter.History()))
            problems.push_back(loss);
        std::string all;
        for (const auto& p : problems)
            all += "\n    " + p;
        if (!problems.empty()) ADD_FAILURE() << row.Name << ":" << all;
    }
};

const std::vector<WindowRow>& Rows();
const std::vector<WindowRow>& RefusalRows();
std::function<QWidget*(WindowWalker&)> FromViewCard(int card, const char* name);

// A walker of its own for each window, on a practice of its own.
class FreshWalker : public WindowWalker {
    void TestBody() override {}
};

// Opens each case's window on a walker and practice of its own, as a screen closed leaves its opener's
// state behind, and hands it to `check` with its walker.
template <class Cases, class Check>
inline void EachOnAWalkerOfItsOwn(WindowWalker& suite, const Cases& cases, const Check& check) {
    suite.CloseAllButMain();
    suite.mainWindow.reset();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FreshWalker walker;
        walker.SetUp();
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        QWidget* window = c.Open(walker);
        ASSERT_NE(window, nullptr);
        check(c, walker, window);
        walker.TearDown();
    }
}

// A screen planted for the walk's own tests: one box with its caption, the box in a row of its own (a
// layout inside the window's), and OK and Cancel. Tied: the caption made with its box (common::ui::Caption);
// untied: a plain label, as a caption whose letter reaches nothing.
class PlantedScreen : public QDialog {
  public:
    PlantedScreen(bool tied, QWidget* parent) : QDialog(parent) {
        setObjectName(tied ? "PlantedTiedFrm" : "PlantedUntiedFrm");
        setWindowTitle("Planted");
        auto* layout = new QVBoxLayout(this);
        auto* box = new common::ui::EntryBox(this);
        box->setObjectName("PlantedBox");
        layout->addWidget(tied ? common::ui::Caption("&Planted box", box, this)
                               : new QLabel("&Planted box", this));
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addStretch();
        layout->addLayout(row);
        auto* buttons = new QHBoxLayout;
        auto* ok = new QPushButton("OK", this);
        auto* cancel = new QPushButton("Cancel", this);
        ok->setObjectName("OK");
        cancel->setObjectName("Cancel");
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        box->SetNext(ok);
        connect(ok, &QPushButton::clicked, this, &QWidget::close);
        connect(cancel, &QPushButton::clicked, this, &QWidget::close);
        common::ui::ScreenKeys::Attach(this, ok, cancel);
        box->setFocus();
    }
};

// ctest runs the refusal walk in parts side by side, each on a display of its own: PAYROLL_TEST_PART "i/n"
// keeps every n-th window from the i-th. Says the part (" (part i of n)"), "" for the whole walk, or
// nothing where the part is not one.
inline std::optional<std::string> KeepThisPartsRows(std::vector<WindowRow>& rows) {
    const char* part = std::getenv("PAYROLL_TEST_PART");
    if (!part) return "";
    int i = 0, n = 0;
    char rest = 0;
    if (std::sscanf(part, "%d/%d%c", &i, &n, &rest) != 2 || n < 1 || i < 1 || i > n) return std::nullopt;
    std::vector<WindowRow> kept;
    for (std::size_t row = i - 1; row < rows.size(); row += n)
        kept.push_back(rows[row]);
    rows = std::move(kept);
    return " (part " + std::to_string(i) + " of " + std::to_string(n) + ")";
}

// The main menu's buttons that open no screen of the walk's kind, each with why.
inline const std::map<std::string, std::string>& MenuButtonsNotWalked() {
    static const std::map<std::string, std::string> buttons = {
        {"Quit", "ends the program"},
        {"Help", "opens the help window, which the help window's own tests walk"},
        {"AccountsTransfer", "opens nothing but a message until the accounts link is set up"},
    };
    return buttons;
}

// The menu's buttons whose screens the screen walker walks card by card (ScreenWalkerTest.cpp): met by the
// walks, not walked twice.
inline const std::set<std::string>& MenuScreensOfTheScreenWalker() {
    static const std::set<std::string> buttons = {"NewEmployeeButton",
                                                  "ChangeEmployeeButton",
                                                  "Leave_Btn",
                                                  "Calculate",
                                                  "PrintBtn",
                                                  "ViewBtn",
                                                  "Setup",
                                                  "EndofYear",
                                                  "CorrectErrors",
                                                  "BackupRestore"};
    return buttons;
}

// The generic route: one row for each button of the main menu as it stands (but those named above), opening
// whatever the button opens. A screen a new button opens is walked without a row of its own.
inline std::vector<WindowRow> MenuRows(const app::ui::MainMenuFrm& menu) {
    static std::deque<std::string> names; // the rows' names stay as long as the rows
    std::vector<WindowRow> rows;
    for (const QPushButton* b : menu.findChildren<QPushButton*>()) {
        const std::string button = b->objectName().toStdString();
        if (button.empty() || MenuButtonsNotWalked().count(button)) continue;
        rows.push_back({names.emplace_back("menu " + button).c_str(), [button](WindowWalker& t) -> QWidget* {
                            auto* pressed = t.Menu()->findChild<QPushButton*>(QString::fromStdString(button));
                            return pressed ? t.NewWindow([&] { QTest::mouseClick(pressed, Qt::LeftButton); })
                                           : nullptr;
                        }});
    }
    return rows;
}

// What the walk of the menu's screens found: each screen walked (the row, then its window's name) and the
// problems of each.
struct MenuWalk {
    std::vector<std::pair<std::string, std::string>> Walked;
    std::map<std::string, std::vector<std::string>> Problems;
};

// Walks every screen the main menu's buttons open that no row walks already, each on a walker and practice
// of its own; `plant` is given each walker once it is set up, and `only` (where given) names the one row
// of the menu's route to walk.
inline MenuWalk WalkMenuScreens(WindowWalker& suite, const std::function<void(WindowWalker&)>& plant = {},
                         const std::string& only = "") {
    std::set<std::string> rowNames;
    for (const WindowRow& row : Rows())
        rowNames.insert(row.Name);
    suite.CloseAllButMain();
    suite.mainWindow.reset();
    MenuWalk walk;
    std::vector<WindowRow> rows;
    {
        FreshWalker lister;
        lister.SetUp();
        if (testing::Test::HasFatalFailure()) return walk;
        if (plant) plant(lister);
        rows = MenuRows(*lister.Menu());
        lister.TearDown();
    }
    for (const WindowRow& row : rows) {
        if (MenuScreensOfTheScreenWalker().count(std::string(row.Name).substr(5))) continue;
        if (!only.empty() && row.Name != only) continue;
        SCOPED_TRACE(row.Name);
        FreshWalker walker;
        walker.SetUp();
        if (testing::Test::HasFatalFailure()) return walk;
        if (plant) plant(walker);
        auto check = [&](QWidget* window) {
            const std::string name = window->objectName().toStdString();
            if (rowNames.count(name)) return; // walked by its own row
            walk.Walked.emplace_back(row.Name, name);
            auto& problems = walk.Problems[row.Name];
            problems = CheckWindow(window, row);
            std::erase(problems, std::string());
        };
        bool walkedWhileOpen = false;
        QWidget* window = walker.OpenToWalk(row, check, walkedWhileOpen);
        if (!plant) walked::Record(row.Name, walker.met);
        if (!walkedWhileOpen && window) check(window);
        if (!walkedWhileOpen && !window) walk.Problems[row.Name].push_back("the button opened no window");
        for (const auto& loss : LossByDefault(walker.prompter.History()))
            walk.Problems[row.Name].push_back(loss);
        walker.TearDown();
    }
    return walk;
}

} // namespace window_walker
