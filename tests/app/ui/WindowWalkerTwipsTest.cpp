// Windows, calendars and controls measured on the screen against their twips.
#include "WindowWalkerFixture.h"

namespace window_walker {

// A window placed at the twips of its centred position lies off the screen, and the walk says so.
TEST_F(WindowWalker, AWindowPlacedAtTwipsIsFoundOffTheScreen) {
    QWidget window;
    window.resize(400, 300);
    window.show(); // moved after it shows: the program's show filter would keep it on the screen
    const common::TwipPosition centre = common::ui::CentreFormPosition(&window, state.Screen);
    window.move(centre.Left, centre.Top); // twips where pixels belong
    EXPECT_NE(OffScreen(&window), "");
    window.move(QGuiApplication::primaryScreen()->availableGeometry().center() - QPoint(200, 150));
    EXPECT_EQ(OffScreen(&window), "");
}

// Date boxes' calendar buttons and the calendars they open, measured on the screen against their twips
// (15 to the pixel at this screen's 96 dots to the inch). A button stands inside the right end of its box,
// its offset from the box's top-left corner; a calendar stands at its offset from the window's frame
// plus the box's place in the window, the title-bar allowance added to the drop where it is given.
TEST_F(WindowWalker, CalendarButtonsAndCalendarsStandAtTheirTwips) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    constexpr int None = -1; // no figure for the button's or the calendar's place
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        const char* Box;
        const char* Button;
        int ButtonRight, ButtonDown;
        int CalendarRight, CalendarDown;
        bool TitleBarAllowance;
    };
    auto newEmployee = [](WindowWalker& t) {
        return t.FromMenu("NewEmployeeButton", "Employee_MainDetailsFrm");
    };
    auto grid = [](WindowWalker& t) -> QWidget* {
        QWidget* select = t.FromMenu("Calculate", "MainMenu_SelectMonthFrm");
        QTimer::singleShot(0, [] {
            if (auto* w =
                    qobject_cast<payrun::ui::Miscellaneous_AprilRerunFrm*>(QApplication::activeModalWidget()))
                w->Continue->click();
        });
        return t.Press(select, "OK", "TemporaryAdjustments_Mainfrm");
    };
    const Case cases[] = {
        {"payrun grid, above its box", grid, "DateBox", "Calendarbutton", None, None, 500, -2200, false},
        {"employee, date of birth", newEmployee, "DateofBirthBox", "CalendarButton1", 1290, 45, 40, 640,
         true},
        {"employee, date started", newEmployee, "DateofStartingBox", "Calendarbutton2", 1290, 45, 40, 640,
         true},
        {"employee, increment date", newEmployee, "IncrementDateBox", "Calendarbutton3", 1290, 45, 40, 640,
         true},
        {"public holiday",
         [](WindowWalker& t) {
             QWidget* setup = t.FromScheduler(8);
             return setup ? t.NewWindow([&] { setup->findChild<QAbstractButton*>("Add")->click(); })
                          : nullptr;
         },
         "box1", "CalendarButton1", 1290, 45, 40, 640, true},
        {"bank card, giro date", [](WindowWalker& t) { return t.BankCardFor(0); }, "GiroDateBox",
         "CalendarButton1", None, None, 40, 640, true},
        {"bank card, payment date", [](WindowWalker& t) { return t.BankCardFor(2); }, "PaymentDateBox",
         "Calendarbutton2", None, None, 40, 640, true},
        // These buttons stand just beyond their narrower boxes (their own screens' tests measure them).
        {"leaving date", [](WindowWalker& t) { return t.FromMenu("Leave_Btn", "Employee_LeavingDateFrm"); },
         "LeavingDate", "CalendarButton1", None, None, 40, 640, true},
        {"pension, date joined",
         [](WindowWalker& t) -> QWidget* {
             QWidget* pension = t.FromEmployee("PensionBtn");
             if (pension) pension->findChild<QAbstractButton*>("PensionCheck")->click();
             return pension;
         },
         "PensionBox1", "CalendarButton1", None, None, 40, 640, true},
        {"P45 part 3, leaving date at the previous employer",
         [](WindowWalker& t) {
             return t.Press(t.FromPrintCard("P46Option1", "Nightingale", "Wizard_P45Part3_1"), "Next",
                            "Wizard_P45Part3_2");
         },
         "Text1_2", "CalendarButton", None, None, 40, 640, true},
        {"HMRC messages refresh",
         [](WindowWalker& t) {
             return t.Press(t.FromMenu("DPSMessages", "DPS_Summary_Table_Frm"), "RefreshList",
                            "DPS_RefreshListFrm");
         },
         "RefreshDate", "CalendarButton1", None, None, 40, 640, true},
        {"P38A entry, start date",
         [](WindowWalker& t) {
             return t.Press(t.EndOfYearPage("Wizard_EOY_P382", 1), "AddButton",
                            "Wizard_EOY_P38EmployeeDetailsfrm");
         },
         "box9", "CalendarButton1", 1290, 45, None, None, false},
        {"P38A entry, finish date",
         [](WindowWalker& t) {
             return t.Press(t.EndOfYearPage("Wizard_EOY_P382", 1), "AddButton",
                            "Wizard_EOY_P38EmployeeDetailsfrm");
         },
         "box10", "Calendarbutton2", 1290, 45, None, None, false},
    };
    auto pixels = [](int twips) { return twips / 15.0; };
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker& walker, QWidget* window) {
        ASSERT_TRUE(FramedAndPlaced(*window));
        auto* box = window->findChild<QLineEdit*>(c.Box);
        auto* button = window->findChild<QAbstractButton*>(c.Button);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(button, nullptr);
        const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        const QRect buttonOnScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (c.ButtonRight != None) {
            EXPECT_NEAR(buttonOnScreen.left() - boxOnScreen.left(), pixels(c.ButtonRight), 1.0);
            EXPECT_NEAR(buttonOnScreen.top() - boxOnScreen.top(), pixels(c.ButtonDown), 1.0);
            EXPECT_TRUE(boxOnScreen.contains(buttonOnScreen))
                << "button " << Where(buttonOnScreen) << " outside its box " << Where(boxOnScreen);
        }
        if (c.CalendarRight == None) return;
        button->click();
        Settle();
        auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
        ASSERT_TRUE(calendar.isVisible());
        const QPoint inWindow = boxOnScreen.topLeft() - window->geometry().topLeft();
        const int allowance = c.TitleBarAllowance ? walker.state.Screen.TitleBarAllowance : 0;
        EXPECT_NEAR(calendar.frameGeometry().left(),
                    window->frameGeometry().left() + inWindow.x() + pixels(c.CalendarRight), 1.0);
        EXPECT_NEAR(calendar.frameGeometry().top(),
                    window->frameGeometry().top() + inWindow.y() + pixels(c.CalendarDown + allowance), 1.0);
        QTest::keyClick(&calendar, Qt::Key_Escape);
    });
}

// The title-bar allowance the program holds is the one the window manager's own title bar gives: the
// main window's title bar measured on the screen (its frame's top less the border along its sides, as a
// captioned window stands taller than one with the same borders and no caption) is d twips, 15 to the
// pixel; the allowance is 0 below 401, else d - 345. A calendar opened below a date box drops by it.
TEST_F(WindowWalker, TitleBarAllowanceIsTheWindowManagersTitleBars) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    const int held = state.Screen.TitleBarAllowance; // as the login gives way, before any screen opens
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow->frameGeometry() != mainWindow->geometry(); }));
    const QRect outer = mainWindow->frameGeometry(), inner = mainWindow->geometry();
    const int d = ((inner.top() - outer.top()) - (inner.left() - outer.left())) * 15;
    const int allowance = d < 401 ? 0 : d - 345;
    EXPECT_EQ(held, allowance) << "title bar " << d << " twips";
    // Run also under a window manager whose title bar is tall enough to give one.
    if (qEnvironmentVariableIsSet("PAYROLL_TALL_TITLE_BAR")) {
        EXPECT_GT(allowance, 0) << d;
    }

    QWidget* employee = FromMenu("NewEmployeeButton", "Employee_MainDetailsFrm");
    ASSERT_NE(employee, nullptr);
    ASSERT_TRUE(FramedAndPlaced(*employee));
    auto* box = employee->findChild<QLineEdit*>("DateofBirthBox");
    ASSERT_NE(box, nullptr);
    const QPoint boxInWindow = box->mapToGlobal(QPoint(0, 0)) - employee->geometry().topLeft();
    employee->findChild<QAbstractButton*>("CalendarButton1")->click();
    Settle();
    auto& calendar = common::ui::Miscellaneous_CalendarFrm::Shared();
    ASSERT_TRUE(calendar.isVisible());
    EXPECT_NEAR(calendar.frameGeometry().top(),
                employee->frameGeometry().top() + boxInWindow.y() + (640 + allowance) / 15.0, 1.0);
    QTest::keyClick(&calendar, Qt::Key_Escape);
}

// The setup screen goes down by 100 twips at each F7, measured on the screen from where it opened: five
// presses take it 500 twips down.
TEST_F(WindowWalker, SetupScreenGoesDownAHundredTwipsAtEachF7) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    QWidget* setup = FromMenu("Setup", "SetupOptions_Mainfrm");
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(FramedAndPlaced(*setup));
    const QPoint start = setup->frameGeometry().topLeft();
    for (int press = 1; press <= 5; ++press) {
        QTest::keyClick(setup, Qt::Key_F7);
        // The move is the window manager's to report: wait for the frame to come down as far as it should.
        const QPointF place(start.x(), start.y() + press * 100 / 15.0);
        ASSERT_TRUE(WaitToStand(*setup, [&] { return place; }))
            << press << ": the frame stands at " << setup->frameGeometry().top() - start.y()
            << " pixels down";
    }
}

// The print screen as the menu opens it, its colour scheme's button design on: the labels of cards 4, 9
// and 13 at the widths the first card's row gives (15 twips to the pixel at 96 dots to the inch), or as
// wide as their texts where those are wider.
TEST_F(WindowWalker, PrintScreenCardLabelsOpenAtTheirTwips) {
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    auto* menu =
        qobject_cast<printing::ui::PrintOutput_Mainfrm*>(FromMenu("PrintBtn", "PrintOutput_Mainfrm"));
    ASSERT_NE(menu, nullptr);
    Settle();
    for (const auto& [card, twips] : {std::pair{4, 1260}, std::pair{9, 2610}, std::pair{13, 1595}}) {
        SCOPED_TRACE(card);
        const QToolButton* label = menu->CardLabel[static_cast<std::size_t>(card)];
        EXPECT_EQ(label->width(), std::max(qRound(twips / 15.0), label->sizeHint().width()));
    }
}

// Windows given a size in twips, measured on the screen below the title bar (15 twips to the pixel at
// this screen's 96 dots to the inch), the title bar's allowance added to the height where it is given.
TEST_F(WindowWalker, WindowsAreTheSizeTheirTwipsGive) {
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    constexpr int None = -1; // no figure given
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        int Width, Height;
        bool TitleBarAllowance;
    };
    const Case cases[] = {
        {"public holiday",
         [](WindowWalker& t) {
             QWidget* setup = t.FromScheduler(8);
             return setup ? t.NewWindow([&] { setup->findChild<QAbstractButton*>("Add")->click(); })
                          : nullptr;
         },
         7485, 3630, false},
        // This screen is of the largest size class.
        {"deduction working sheet", FromViewCard(views::ui::ViewOutput_MainFrm::P11, "ViewOutput_P11frm"),
         15900, 6720, false},
        // The banking dialog is a roll number's line taller for a building society.
        {"banking details, bank account", [](WindowWalker& t) { return t.BankingDetails(false); }, None, 5710,
         true},
        {"banking details, building society", [](WindowWalker& t) { return t.BankingDetails(true); }, None,
         6190, true},
        {"employer's payment record", FromViewCard(views::ui::ViewOutput_MainFrm::P32, "ViewOutput_P32frm"),
         11970, None, false},
        {"personal note, opened to change",
         [](WindowWalker& t) -> QWidget* {
             store::EmployeeRecord nurse = t.session->Data.ReadEmployeeRecord(1);
             auto& memo = nurse.PersonalMemos[0];
             store::SetInUse(memo.InUse, true);
             memo.Date.Set("01/05/2007");
             memo.Summary.Set("Rota");
             memo.Text.Set("Asked for Mondays off.");
             t.session->Data.WriteEmployeeRecord(1, nurse);
             QWidget* list = t.FromProfile(11);
             auto* grid = list ? list->findChild<QTableWidget*>() : nullptr;
             if (!grid) return nullptr;
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(grid->model()->index(0, 1)).center());
             return t.NewWindow([&] { list->findChild<QAbstractButton*>("EditButton")->click(); });
         },
         9315, None, false},
    };
    auto pixels = [](int twips) { return twips / 15.0; };
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker& walker, QWidget* window) {
        const int allowance = c.TitleBarAllowance ? walker.state.Screen.TitleBarAllowance : 0;
        if (c.Width != None) {
            EXPECT_NEAR(window->width(), pixels(c.Width), 1.0);
        }
        if (c.Height != None) {
            EXPECT_NEAR(window->height(), pixels(c.Height + allowance), 1.0);
        }
    });
}

// The budget, P11 and P32 views, opened from their cards, stand centred on the program's screen centre
// (half the screen width less 100 twips, half its height less 450), the budget view 100 twips higher on
// the smaller screens, and the P11 on the small screens as wide as the screen less 600 twips, frame and
// all: measured on the screen, the frame against the twips. The smaller screens are the start-up's figures
// of such a screen, the views placed on this larger one.
TEST_F(WindowWalker, ViewsStandCentredWhereTheirTwipsPlaceThem) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    using views::ui::ViewOutput_MainFrm;
    // On a screen of `width` x `height` pixels as the start-up works it out (0: this one's).
    auto fromCard = [](int card, const char* name, int width = 0, int height = 0) {
        return [=](WindowWalker& t) -> QWidget* {
            if (width) {
                auto& screen = t.state.Screen;
                screen.ScreenWidth = width * 15;
                screen.ScreenHeight = height * 15;
                screen.ZoomLevel = width > 1066 ? 4 : width > 866 ? 3 : 2;
                screen.ScreenCentreX = screen.ScreenWidth / 2 - 100;
                screen.ScreenCentreY = screen.ScreenHeight / 2 - 450;
            }
            return FromViewCard(card, name)(t);
        };
    };
    constexpr int None = -1;
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        int RaisedTwips;
        int FrameWidthTwips; // a width worked out from the screen's, its frame included
    };
    const Case cases[] = {
        {"budget view", fromCard(ViewOutput_MainFrm::Budgets, "ViewOutput_Budgetfrm"), 0, None},
        {"budget view, 1024 x 768", fromCard(ViewOutput_MainFrm::Budgets, "ViewOutput_Budgetfrm", 1024, 768),
         100, None},
        {"P11 view", fromCard(ViewOutput_MainFrm::P11, "ViewOutput_P11frm"), 0, None},
        {"P11 view, 1024 x 768", fromCard(ViewOutput_MainFrm::P11, "ViewOutput_P11frm", 1024, 768), 0, None},
        {"P11 view, 800 x 600", fromCard(ViewOutput_MainFrm::P11, "ViewOutput_P11frm", 800, 600), 0,
         800 * 15 - 600},
        {"P32 view", fromCard(ViewOutput_MainFrm::P32, "ViewOutput_P32frm"), 0, None},
        {"P32 view, 1024 x 768", fromCard(ViewOutput_MainFrm::P32, "ViewOutput_P32frm", 1024, 768), 0, None},
    };
    auto pixels = [](double twips) { return twips / 15.0; };
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker& walker, QWidget* window) {
        ASSERT_TRUE(FramedAndPlaced(*window));
        const auto& screen = walker.state.Screen;
        // A window wider than the smaller screen is kept on this one.
        const auto place = [&] {
            return QPointF(std::max(0.0, pixels(screen.ScreenCentreX) - window->width() / 2.0),
                           pixels(screen.ScreenCentreY - c.RaisedTwips) - window->height() / 2.0);
        };
        EXPECT_TRUE(WaitToStand(*window, place, 2.0)) << Where(window->frameGeometry());
        const QPoint at = window->frameGeometry().topLeft();
        EXPECT_NEAR(at.x(), place().x(), 2.0);
        EXPECT_NEAR(at.y(), place().y(), 2.0);
        if (c.FrameWidthTwips != None) {
            EXPECT_NEAR(window->frameGeometry().width(), pixels(c.FrameWidthTwips), 1.0);
        }
    });
}

// The payslip view and the month's summary, measured on the screen under a window manager against their
// twips (15 to the pixel at 96 dots to the inch, on a 1280 x 1024 screen): a centred window's frame stands
// about the point half the screen's width less 100 twips across and half its height less 450 down, its
// own area the twips given; the summary's frame stands 150 twips in from the screen's top-left, its size
// taken off the screen's, and its grid and the controls along its bottom are placed from its frame's top
// and height.
TEST_F(WindowWalker, ViewsStandAtTheirTwips) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 1024));
    constexpr int None = -1;
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        int Width, Height; // its own area; None: not measured
        bool Centred;      // else 150 twips from the screen's top-left, sized from the screen
    };
    const Case cases[] = {
        {"payslip view",
         [](WindowWalker& t) -> QWidget* {
             auto* view = t.ViewScreenOnAugust(views::ui::ViewOutput_MainFrm::Payslips);
             return view ? t.NewWindow([&] { view->OK1->click(); }) : nullptr;
         },
         // Its lists' lines need more than the 10530 twips' width given it, so that is not measured.
         None, 6650, true},
        {"monthly summary",
         [](WindowWalker& t) -> QWidget* {
             auto* view = t.ViewScreenOnAugust(views::ui::ViewOutput_MainFrm::Summary);
             return view ? t.NewWindow([&] { view->OK2->click(); }) : nullptr;
         },
         None, None, false},
    };
    auto pixels = [](double twips) { return twips / 15.0; };
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker& walker, QWidget* window) {
        ASSERT_TRUE(FramedAndPlaced(*window));
        const int allowance = walker.state.Screen.TitleBarAllowance;
        if (c.Width != None) {
            EXPECT_NEAR(window->width(), pixels(c.Width), 1.0);
        }
        if (c.Height != None) {
            EXPECT_NEAR(window->height(), pixels(c.Height + allowance), 1.0);
        }
        const QRect frame = window->frameGeometry();
        std::cout << c.Name << ": frame " << Where(frame) << ", own area " << window->width() << "x"
                  << window->height() << ", allowance " << allowance << "\n";
        if (c.Centred) {
            EXPECT_NEAR(frame.left(), pixels(19200 / 2 - 100) - window->width() / 2.0, 2.0);
            EXPECT_NEAR(frame.top(), pixels(15360 / 2 - 450) - window->height() / 2.0, 2.0);
            return;
        }
        EXPECT_NEAR(frame.left(), pixels(150), 2.0);
        EXPECT_NEAR(frame.top(), pixels(150), 2.0);
        EXPECT_NEAR(frame.width(), pixels(19200 - 500), 1.0);
        EXPECT_NEAR(frame.height(), pixels(15360 - allowance - 1050), 1.0);
        // The view's top and height in twips, as the controls along its bottom are placed from them.
        const double bottomLine = 150 + frame.height() * 15.0 - allowance;
        auto control = [&](const char* name) {
            auto* w = window->findChild<QWidget*>(name);
            EXPECT_NE(w, nullptr) << name;
            return w ? w->geometry() : QRect();
        };
        const QRect grid = control("SumGrid1");
        EXPECT_NEAR(grid.width(), frame.width() - pixels(300), 1.0);
        EXPECT_NEAR(grid.height(), frame.height() - pixels(1100 + allowance), 1.0);
        struct Placed {
            const char* Control;
            int AboveBottomLine;
        };
        for (const Placed& p : {Placed{"Cancel", 1050}, Placed{"Help", 1050}, Placed{"PrintSummary", 1050},
                                Placed{"Combo1", 1020}, Placed{"Label1", 1005}, Placed{"Frame3D1", 1195}}) {
            std::cout << "  " << p.Control << " " << Where(control(p.Control)) << "\n";
            EXPECT_NEAR(control(p.Control).top(), pixels(bottomLine - p.AboveBottomLine), 2.0) << p.Control;
        }
        EXPECT_NEAR(control("PrintSummary").left(), control("Cancel").left() - pixels(635), 1.0);
        std::cout << "  SumGrid1 " << Where(grid) << ", ColourCheck " << Where(control("ColourCheck"))
                  << "\n";
        EXPECT_NEAR(control("ColourCheck").top(), pixels(250), 1.0);
    });
}

// Windows placed at a position their twips give, measured on the screen under a window manager (15
// twips to the pixel at this screen's 96 dots to the inch): the frame's top-left, as the clerk sees it.
TEST_F(WindowWalker, WindowsStandWhereTheirTwipsPutThem) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(screen.size(), QSize(1280, 1024));
    auto settled = [](QWidget* w) { ASSERT_TRUE(FramedAndPlaced(*w)); };
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        // Where the frame's top-left belongs, in pixels, for the window as it stands.
        std::function<QPointF(WindowWalker&, const QWidget& window)> Place;
    };
    const Case cases[] = {
        // 400 twips right of and below the registrar dialog's top-left corner; its title is wider than
        // its layout, so it widens to the right.
        {"registrar's back-dated car allowance",
         [settled](WindowWalker& t) -> QWidget* {
             auto* registrar = qobject_cast<payrun::ui::TemporaryAdjustments_Registrarfrm*>(
                 t.AsKind(4, [&] { return t.FromGrid(payrun::SalaryColumn); }));
             if (!registrar) return nullptr;
             settled(registrar);
             return t.NewWindow([&] { registrar->BackDatedCar->click(); });
         },
         [](WindowWalker& t, const QWidget&) {
             const QWidget* registrar = t.Shown("TemporaryAdjustments_Registrarfrm");
             return registrar
                        ? QPointF(registrar->frameGeometry().topLeft()) + QPointF(400 / 15.0, 400 / 15.0)
                        : QPointF(-1000, -1000);
         }},
        // 3000 twips right of and 500 above the accounts transfer screen's top-left, kept on the screen.
        {"cheque numbers",
         [settled](WindowWalker& t) -> QWidget* {
             t.LinkAccounts(true);
             QWidget* transfer = t.FromMenu("AccountsTransfer", "Accounts_TransferWindowsFrm");
             if (!transfer) return nullptr;
             settled(transfer);
             return t.NewWindow([&] { transfer->findChild<QAbstractButton*>("AddChequeNumber")->click(); });
         },
         [](WindowWalker& t, const QWidget&) {
             const QWidget* transfer = t.Shown("Accounts_TransferWindowsFrm");
             if (!transfer) return QPointF(-1000, -1000);
             const QPointF at = QPointF(transfer->frameGeometry().topLeft()) + QPointF(3000 / 15.0, -500 / 15.0);
             return QPointF(at.x(), std::max(at.y(), 0.0));
         }},
        // Top 100, centred across the screen.
        {"payrun grid", [](WindowWalker& t) -> QWidget* { return t.PayrunGrid(); },
         [screen](WindowWalker&, const QWidget& window) {
             return QPointF((screen.width() - window.frameGeometry().width()) / 2.0, 100 / 15.0);
         }},
    };
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker& walker, QWidget* window) {
        settled(window);
        EXPECT_TRUE(WaitToStand(*window, [&] { return c.Place(walker, *window); }))
            << Where(window->frameGeometry());
        const QPointF place = c.Place(walker, *window);
        EXPECT_NEAR(window->frameGeometry().left(), place.x(), 1.0) << Where(window->frameGeometry());
        EXPECT_NEAR(window->frameGeometry().top(), place.y(), 1.0) << Where(window->frameGeometry());
    });
}

// The scheduler's controls where its code places them, measured inside the window against their twips
// (15 to the pixel at this screen's 96 dots to the inch): the buttons along the top and the chart below
// them, or the buttons in a column beside the month calendar.
TEST_F(WindowWalker, SchedulerControlsStandAtTheirTwips) {
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    constexpr double None = -1;
    auto px = [](double twips) { return twips / 15.0; };
    struct Place {
        QWidget* Control;
        double Left, Top, Width = None; // pixels inside the window
    };
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        std::function<std::vector<Place>(scheduler::ui::Scheduler_MainFrm&)> Places;
    };
    auto view = [](bool month) {
        return [month](WindowWalker& t) -> QWidget* {
            auto* scheduler =
                qobject_cast<scheduler::ui::Scheduler_MainFrm*>(t.FromMenu("Scheduler", "Scheduler_MainFrm"));
            if (scheduler && month) scheduler->Schedbutton[5]->click();
            Settle();
            return scheduler;
        };
    };
    const Case cases[] = {
        {"chart", view(false),
         [&](scheduler::ui::Scheduler_MainFrm& s) -> std::vector<Place> {
             return {{s.Sched1, px(20), px(730), s.width() - px(100)}};
         }},
        {"row size frame", view(false),
         [&](scheduler::ui::Scheduler_MainFrm& s) -> std::vector<Place> {
             // On the chart's right edge, 213 twips in from it, and centred down it.
             const QRect chart(s.Sched1->mapTo(&s, QPoint(0, 0)), s.Sched1->size());
             return {{s.VFrame, chart.left() + chart.width() - px(213),
                      chart.top() + (chart.height() - s.VFrame->height()) / 2.0}};
         }},
        {"time scale frame", view(false),
         [&](scheduler::ui::Scheduler_MainFrm& s) -> std::vector<Place> {
             // On the chart's bottom edge, 235 twips up into it, its left 400 twips right of its middle.
             const QRect chart(s.Sched1->mapTo(&s, QPoint(0, 0)), s.Sched1->size());
             return {{s.HorzFrame, chart.left() + chart.width() / 2.0 + px(400),
                      chart.top() + chart.height() - px(235)}};
         }},
        {"non-working days tick", view(false),
         [&](scheduler::ui::Scheduler_MainFrm& s) -> std::vector<Place> {
             const QRect help = s.Help->geometry();
             return {{s.NonWorkCheck, help.right() + 1 + px(260), help.top() + px(240)}};
         }},
        {"month calendar", view(true),
         [&](scheduler::ui::Scheduler_MainFrm& s) -> std::vector<Place> {
             return {{s.MonthView, None, px(5)}};
         }},
        {"buttons beside the month calendar", view(true),
         [&](scheduler::ui::Scheduler_MainFrm& s) -> std::vector<Place> {
             QWidget* const buttons[] = {s.Schedbutton[2],
                                         s.Schedbutton[3],
                                         s.Schedbutton[4],
                                         s.Schedbutton[5],
                                         s.OK,
                                         s.Cancel,
                                         s.Help};
             std::vector<Place> column;
             for (int k = 0; k < 7; ++k)
                 column.push_back({buttons[k], px(5), px(30 + 730 * k)});
             return column;
         }},
    };
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker&, QWidget* window) {
        auto* scheduler = qobject_cast<scheduler::ui::Scheduler_MainFrm*>(window);
        ASSERT_NE(scheduler, nullptr);
        for (const Place& p : c.Places(*scheduler)) {
            SCOPED_TRACE(p.Control->objectName().toStdString());
            ASSERT_TRUE(p.Control->isVisible());
            const QPoint at = p.Control->mapTo(scheduler, QPoint(0, 0));
            if (p.Left != None) {
                EXPECT_NEAR(at.x(), p.Left, 1.0);
            }
            EXPECT_NEAR(at.y(), p.Top, 1.0);
            if (p.Width != None) {
                EXPECT_NEAR(p.Control->width(), p.Width, 1.0);
            }
            // Whole inside the window.
            EXPECT_TRUE(scheduler->rect().contains(QRect(at, p.Control->size())))
                << at.x() << "," << at.y() << " " << p.Control->width() << "x" << p.Control->height()
                << " in " << scheduler->width() << "x" << scheduler->height();
        }
    });
}

// Grids' heading rows as deep as their twips (15 to the pixel at this screen's 96 dots to the inch): the
// lines of their headings stand whole in that depth at this font.
TEST_F(WindowWalker, GridHeadingRowsAreAsDeepAsTheirTwips) {
    ASSERT_EQ(mainWindow->logicalDpiY(), 96);
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        int Twips = 450;
    };
    auto alertList = [](int type) {
        return [type](WindowWalker& t) -> QWidget* {
            QWidget* alerts = t.FromMenu("Contract", "Alerts_FromMainMenufrm");
            if (!alerts) return nullptr;
            alerts->findChild<QAbstractButton*>(QString("TypeOption%1").arg(type))->click();
            if (type == 1) alerts->findChild<QComboBox*>("EmployeeCombo")->setCurrentIndex(0);
            return t.NewWindow([&] { alerts->findChild<QAbstractButton*>("OK")->click(); });
        };
    };
    auto warning = [](bool employee) {
        return [employee](WindowWalker& t) -> QWidget* {
            personnel::ui::AlertWarningLink link{*t.session, t.prompter, t.state.Screen, {}, {}};
            link.Today = [] { return common::Date{10, 6, 2007}; };
            return t.NewWindow([&] {
                common::ui::OpenScreen(
                    *new personnel::ui::Alerts_Warningfrm(link, employee, t.mainWindow.get()), nullptr,
                    {.Screen = &t.state.Screen});
            });
        };
    };
    const Case cases[] = {
        {"appraisals", [](WindowWalker& t) { return t.FromProfile(5); }},
        {"pay history", [](WindowWalker& t) { return t.FromProfile(6); }},
        {"training", [](WindowWalker& t) { return t.FromProfile(7); }},
        {"CPR", [](WindowWalker& t) { return t.FromProfile(8); }},
        {"discipline", [](WindowWalker& t) { return t.FromProfile(10); }},
        {"memos", [](WindowWalker& t) { return t.FromProfile(11); }},
        {"documents", [](WindowWalker& t) { return t.FromProfile(12); }},
        {"practice alerts", alertList(0)},
        {"employee alerts", alertList(1)},
        {"practice alert warning", warning(false)},
        {"employee alert warning", warning(true)},
        {"holiday summary", [](WindowWalker& t) { return t.FromScheduler(2); }, 900},
    };
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker&, QWidget* window) {
        auto* grid = window->findChild<QTableWidget*>();
        ASSERT_NE(grid, nullptr);
        EXPECT_NEAR(grid->horizontalHeader()->height(), c.Twips / 15.0, 1.0);
    });
}

// An entry screen opened by Add on a personnel list stands centred across the screen (on the point half
// the screen's width less 100 twips across), its top 300 twips below the list's, measured on the screen.
TEST_F(WindowWalker, PersonnelEntryScreensStandAtTheirTwips) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's frames";
    ASSERT_EQ(mainWindow->logicalDpiX(), 96);
    struct Case {
        const char* Name;
        std::function<QWidget*(WindowWalker&)> Open;
        const char* List;
    };
    auto added = [](int button) {
        return [button](WindowWalker& t) -> QWidget* {
            QWidget* list = t.FromProfile(button);
            return list ? t.NewWindow([&] { list->findChild<QAbstractButton*>("AddButton")->click(); })
                        : nullptr;
        };
    };
    const Case cases[] = {{"pay history", added(6), "PersonalProfile_PayHistoryFrm"},
                          {"training", added(7), "PersonalProfile_Trainingfrm"}};
    EachOnAWalkerOfItsOwn(*this, cases, [&](const Case& c, WindowWalker& walker, QWidget* window) {
        QWidget* list = walker.Shown(c.List);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(FramedAndPlaced(*window));
        const double centreX = (walker.state.Screen.ScreenWidth / 2 - 100) / 15.0;
        EXPECT_TRUE(WaitToStand(*window, [&] {
            return QPointF(centreX - window->width() / 2.0, list->frameGeometry().top() + 300 / 15.0);
        })) << Where(window->frameGeometry());
        EXPECT_NEAR(window->frameGeometry().left(), centreX - window->width() / 2.0, 1.0);
        EXPECT_NEAR(window->frameGeometry().top(), list->frameGeometry().top() + 300 / 15.0, 1.0);
    });
}

} // namespace window_walker
