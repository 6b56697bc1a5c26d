// Screens of cards and their keys, the colour schemes and button designs, the photograph and zoom, the
// program's keys on any window, and boxes padded to their width.
#include "EntryScreenFixture.h"
#include "ReadFailure.h"
#include "TextContrast.h"
#include "common/ui/FocusHighlight.h"
#include "common/ui/ProgramApplication.h"
#include "platform/FileSystem.h"

#include <fstream>
#include <iterator>
#include <memory>

// A screen of cards: F2 and Enter from a box press the OK of the card shown, asking its box first; a card
// whose OK is not F2's (and a card without OK) leaves F2 to its controls, so a grid there edits its cell;
// F1 opens the shown card's topic; a card with keys of its own gives way to the screen's Escape.
TEST(ScreenOfCards, EachCardsOwnOkAnswersItsKeys) {
    TestApp();
    QWidget screen;
    auto* cards = new QTabWidget(&screen);
    (new QVBoxLayout(&screen))->addWidget(cards);
    QWidget* pages[4];
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget;
        new QVBoxLayout(pages[i]);
        cards->addTab(pages[i], QString::number(i));
    }
    const auto add = [&](int card, auto* w) {
        pages[card]->layout()->addWidget(w);
        return w;
    };
    auto* plain0 = add(0, new QLineEdit);
    auto* amount = add(1, new EntryBox(nullptr, EntryBox::Kind::Amount));
    auto* tick1 = add(1, new QCheckBox("Tick"));
    auto* ok1 = add(1, new QPushButton("OK"));
    auto* grid2 = add(2, new QTableWidget(2, 2));
    grid2->setItem(0, 0, new QTableWidgetItem("12.50"));
    auto* tick2 = add(2, new QCheckBox("Tick"));
    auto* ok2 = add(2, new QPushButton("OK"));
    auto* plain3 = add(3, new QLineEdit);
    auto* cancel3 = add(3, new QPushButton("Cancel"));
    common::ui::ScreenKeys::Attach(pages[3], nullptr, cancel3); // the card's own keys
    bool refuse = false;
    common::ui::SetLeaveCheck(amount, [&](QWidget*) { return !refuse; });

    int ok1s = 0, ok2s = 0, cancel3s = 0, escapes = 0;
    QStringList topics;
    QObject::connect(ok1, &QPushButton::clicked, [&] { ++ok1s; });
    QObject::connect(ok2, &QPushButton::clicked, [&] { ++ok2s; });
    QObject::connect(cancel3, &QPushButton::clicked, [&] { ++cancel3s; });
    common::ui::SetHelpOpener([&](const QString& topic) { topics << topic; },
                              [](const QString&) { return true; });
    auto* keys = common::ui::ScreenKeys::Attach(&screen, nullptr, nullptr);
    keys->SetCards(cards, [](int card) { return card == 0 ? QString() : QString("Card%1").arg(card); });
    keys->SetCardOk(1, ok1);
    keys->SetCardOk(2, ok2, false);
    keys->SetEscape([&] { ++escapes; });
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));

    const struct {
        const char* Name;
        int Card;
        QWidget* Focus;
        Qt::Key Key;
        bool Refuse;
        int Ok1s, Ok2s, Escapes;
        QString Topic;
    } cases[] = {
        {"F2 from a box takes its value, then OK", 1, amount, Qt::Key_F2, false, 1, 0, 0, {}},
        {"F2 on a refused value", 1, amount, Qt::Key_F2, true, 0, 0, 0, {}},
        {"Enter from a tick box", 1, tick1, Qt::Key_Return, false, 1, 0, 0, {}},
        {"F1", 1, tick1, Qt::Key_F1, false, 0, 0, 0, "Card1"},
        {"F2 where the card's OK is Enter's alone", 2, tick2, Qt::Key_F2, false, 0, 0, 0, {}},
        {"Enter there", 2, tick2, Qt::Key_Return, false, 0, 1, 0, {}},
        {"F2 on a card without OK", 0, plain0, Qt::Key_F2, false, 0, 0, 0, {}},
        {"Enter on a card without OK", 0, plain0, Qt::Key_Return, false, 0, 0, 0, {}},
        {"F1 on a card without a topic", 0, plain0, Qt::Key_F1, false, 0, 0, 0, {}},
        {"Escape on a card with keys of its own", 3, plain3, Qt::Key_Escape, false, 0, 0, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ok1s = ok2s = escapes = 0;
        topics.clear();
        refuse = c.Refuse;
        cards->setCurrentIndex(c.Card);
        amount->setText("5.00");
        c.Focus->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClick(c.Focus, c.Key);
        EXPECT_EQ(ok1s, c.Ok1s);
        EXPECT_EQ(ok2s, c.Ok2s);
        EXPECT_EQ(escapes, c.Escapes);
        EXPECT_EQ(topics, c.Topic.isEmpty() ? QStringList() : QStringList{c.Topic});
        if (c.Refuse) {
            EXPECT_TRUE(amount->hasFocus());
        }
    }
    EXPECT_EQ(cancel3s, 0);

    // F2 is the grid's own on a card whose OK it does not press: it opens the cell's editor.
    cards->setCurrentIndex(2);
    grid2->setFocus(Qt::TabFocusReason);
    grid2->setCurrentCell(0, 0);
    QTest::keyClick(grid2, Qt::Key_F2);
    EXPECT_NE(QApplication::focusWidget(), grid2);
    EXPECT_TRUE(grid2->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(ok2s, 0);
    common::ui::SetHelpOpener({}, {});
}

// The light grey scheme with design 0: the window and its buttons' faces in the scheme's grey, as its
// windows were made; entry boxes stay white and no button design is laid on.
TEST_F(EntryScreen, ColourSchemeLightGreyDesignZeroGivesLightGreyWindows) {
    common::ScreenGeometry g;
    g.ActiveColourScheme = 1;
    g.ActiveButtonDesign = 0;
    g.FormBackColour = {192, 192, 192};
    Focus(ok);
    common::ui::ApplyColourScheme(&form, g);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(ok->palette().color(QPalette::Button), QColor(192, 192, 192));
    EXPECT_EQ(Background(name), QColor(Qt::white));
    EXPECT_TRUE(ok->styleSheet().isEmpty());
    const QImage shot = form.grab().toImage();
    EXPECT_EQ(shot.pixelColor(1, shot.height() - 2), QColor(192, 192, 192));
    SaveScreenshot(&form, "ColourSchemeLightGrey");
}

TEST_F(EntryScreen, ColourSchemeWindowsColoursDesignFive) {
    auto* grid = new QTableWidget(2, 2, &form);
    common::ScreenGeometry g;
    g.ActiveColourScheme = 0;
    g.ActiveButtonDesign = 5;
    g.FormBackColour = {212, 208, 200};
    Focus(ok);
    common::ui::ApplyColourScheme(&form, g);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(212, 208, 200));
    EXPECT_EQ(grid->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(grid->styleSheet().contains("gridline-color: #d4d0c8"));
    EXPECT_TRUE(ok->styleSheet().contains("rgb(192,192,192)"));
    EXPECT_TRUE(ok->styleSheet().contains("rgb(224,224,224)"));
    EXPECT_EQ(Background(name), QColor(Qt::white)); // entry boxes keep their own colours
    SaveScreenshot(&form, "ColourSchemeDesign5");
}

// Each of the ten button designs looks different from every other: the same button drawn in each design
// gives ten different pictures.
TEST_F(EntryScreen, TheTenButtonDesignsAreTenLooks) {
    std::vector<QImage> looks;
    for (int design = 0; design < 10; ++design) {
        QPushButton button("OK");
        button.resize(90, 30);
        common::ui::ApplyButtonDesign(&button, design);
        button.ensurePolished();
        looks.push_back(button.grab().toImage());
    }
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_NE(looks[a], looks[b]) << "designs " << a << " and " << b;
}

TEST_F(EntryScreen, ButtonTickComesAndGoes) {
    common::ui::SetButtonTick(ok, -1);
    EXPECT_FALSE(ok->icon().isNull());
    common::ui::SetButtonTick(ok, 0);
    EXPECT_TRUE(ok->icon().isNull());
}

TEST_F(EntryScreen, EmployeePhotograph) {
    TempFolder folder;
    auto* picture = new QLabel(&form);
    store::EmployeeRecord employee;

    employee.PhotoNumber = 0;
    common::ui::ShowEmployeePhoto(picture, 7, employee, OpenDataSet(folder.Path));
    EXPECT_FALSE(picture->isVisible());

    // A number but no file: hidden, and the number forgotten in memory.
    employee.PhotoNumber = 3;
    common::ui::ShowEmployeePhoto(picture, 7, employee, OpenDataSet(folder.Path));
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(employee.PhotoNumber, 0);

    std::filesystem::create_directories(folder / "photographs");
    QPixmap photo(40, 50);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(QString::fromStdString((folder / "photographs/photo007.jpg").string()), "JPG"));
    employee.PhotoNumber = 3;
    common::ui::ShowEmployeePhoto(picture, 7, employee, OpenDataSet(folder.Path));
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(employee.PhotoNumber, 3);

    // A photograph that stands but cannot be read (a failing disc) or is no picture: the employee keeps
    // it, and the box says it could not be read, naming the file.
    {
        const ReadFailure failing(folder / "photographs/photo007.jpg");
        common::ui::ShowEmployeePhoto(picture, 7, employee, OpenDataSet(folder.Path));
    }
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(employee.PhotoNumber, 3);
    EXPECT_NE(picture->text().toStdString().find("photographs/photo007.jpg could not be read"), std::string::npos)
        << picture->text().toStdString();
    const std::string kept = [&] {
        std::ifstream in(folder / "photographs/photo007.jpg", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    {
        std::ofstream(folder / "photographs/photo007.jpg", std::ios::binary) << "not a picture";
        common::ui::ShowEmployeePhoto(picture, 7, employee, OpenDataSet(folder.Path));
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(employee.PhotoNumber, 3);
        std::ofstream(folder / "photographs/photo007.jpg", std::ios::binary) << kept;
    }
    common::ui::ShowEmployeePhoto(picture, 7, employee, OpenDataSet(folder.Path));
    EXPECT_TRUE(picture->text().isEmpty());
    EXPECT_FALSE(picture->pixmap().isNull());

    // A pipe put in its place is never waited on, and a link to a picture elsewhere never followed:
    // no photograph, as for a missing file.
    const auto stored = folder / "photographs/photo007.jpg", elsewhere = folder / "elsewhere.jpg";
    std::filesystem::rename(stored, elsewhere);
    ASSERT_EQ(::mkfifo(stored.c_str(), 0600), 0);
    common::ui::ShowEmployeePhoto(picture, 7, employee, OpenDataSet(folder.Path));
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(employee.PhotoNumber, 0);
    std::filesystem::remove(stored);
    std::filesystem::create_symlink(elsewhere, stored);
    employee.PhotoNumber = 3;
    common::ui::ShowEmployeePhoto(picture, 7, employee, OpenDataSet(folder.Path));
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(employee.PhotoNumber, 0);
}

TEST_F(EntryScreen, ZoomShowsTheFormAtItsPlace) {
    QWidget child;
    child.resize(200, 100);
    common::ui::ZoomFormFromControl(&child, 1500, 1200, &form, ok, 170);
    EXPECT_TRUE(child.isVisible());
    EXPECT_EQ(child.pos(),
              QPoint(common::ui::TwipsToPixelsX(1500, &child), common::ui::TwipsToPixelsY(1200, &child)));
    QWidget other;
    common::ui::ZoomFormFromRectangle(&other, 600, 300, 1440, 2880, 0, 0, 100, 100, 199);
    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(other.size(),
              QSize(common::ui::TwipsToPixelsX(2880, &other), common::ui::TwipsToPixelsY(1440, &other)));
}

TEST(WordLoading, NoticeShowsCentred) {
    TestApp();
    common::ScreenGeometry g;
    g.ScreenCentreX = 7000;
    g.ScreenCentreY = 5000;
    auto& notice = common::ui::ShowWordLoadingMessage(nullptr, g);
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.windowTitle(), "Word Loading");
    common::TwipRect r = common::ui::FormRectTwips(&notice);
    EXPECT_NEAR(r.Left + r.Width / 2, 7000, 30);
    EXPECT_NEAR(r.Top + r.Height / 2, 5000, 30);
    SaveScreenshot(&notice, "Miscellaneous_WordLoadingfrm");
    notice.close();
}

// A window opened by code shows its focused button marked before any key is pressed in it.
TEST(ProgramKeys, FocusShowsAsSoonAsAWindowOpens) {
    TestApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* next = new QPushButton("Next >", &window);
    auto* cancel = new QPushButton("Cancel", &window);
    layout->addWidget(next);
    layout->addWidget(cancel);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange));
    next->setFocus(Qt::OtherFocusReason);
    const QImage focused = next->grab().toImage();
    cancel->setFocus(Qt::OtherFocusReason);
    EXPECT_NE(next->grab().toImage(), focused);
    SaveScreenshot(&window, "FocusShownOnOpening");
}

// A desktop that gives the program another style and a dark palette while it runs (a theme changed) leaves
// the focus shown: a focused default button, drawn by some styles as a focused one, still differs from
// itself without the focus, whether the window stood when the style came or opened after it.
TEST(ProgramKeys, FocusOnTheDefaultButtonShowsAfterTheDesktopGivesAnotherStyle) {
    TestApp();
    const QPalette kept = QApplication::palette();
    for (const bool windowFirst : {true, false}) {
        SCOPED_TRACE(windowFirst ? "a window standing" : "no window standing");
        auto window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        auto* next = new QPushButton("Next >", window.get());
        auto* cancel = new QPushButton("Cancel", window.get());
        next->setDefault(true);
        layout->addWidget(next);
        layout->addWidget(cancel);
        if (!windowFirst) window.reset();
        QApplication::setStyle("Fusion");
        QApplication::setPalette(text_contrast::DarkDesktopPalette());
        if (!windowFirst) {
            window = std::make_unique<QWidget>();
            layout = new QVBoxLayout(window.get());
            next = new QPushButton("Next >", window.get());
            cancel = new QPushButton("Cancel", window.get());
            next->setDefault(true);
            layout->addWidget(next);
            layout->addWidget(cancel);
        }
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        next->setFocus(Qt::OtherFocusReason);
        const QImage focused = next->grab().toImage();
        cancel->setFocus(Qt::OtherFocusReason);
        EXPECT_NE(next->grab().toImage(), focused);
    }
    QApplication::setPalette(kept);
}

// A file error a screen's handler lets out, met as the clerk's key is delivered, is told by the teller set
// and the window stays as it was; another error, or one with no teller, goes on out as before.
TEST(ProgramApplication, AFileErrorAHandlerLetsOutIsToldAndTheWindowStays) {
    TestApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* save = new QPushButton("&Save", &window);
    layout->addWidget(save);
    std::function<void()> fault;
    QObject::connect(save, &QPushButton::clicked, [&] { fault(); });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::vector<std::string> told;
    common::ui::SetErrorTeller([&](const std::exception& e) {
        if (!dynamic_cast<const platform::FileError*>(&e)) return false;
        told.push_back(e.what());
        return true;
    });
    fault = [] { throw platform::FileUnreadError("The file Monthly.p07 could not be read: Input/output error", EIO); };
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Space);
    EXPECT_EQ(told, std::vector<std::string>{"The file Monthly.p07 could not be read: Input/output error"});
    EXPECT_TRUE(window.isVisible());
    fault = [] { throw std::logic_error("not a file's"); };
    EXPECT_THROW(QTest::keyClick(save, Qt::Key_Space), std::logic_error);
    common::ui::SetErrorTeller({});
    fault = [] { throw platform::FileUnreadError("The file Monthly.p07 could not be read", EIO); };
    EXPECT_THROW(QTest::keyClick(save, Qt::Key_Space), platform::FileUnreadError);
    EXPECT_EQ(told.size(), 1u);
}

// A box that only shows a value hands the focus on the way the clerk was going, told by the key that left
// the control before it, whatever reason the move gives Qt: a screen that maps a key to a box by code
// chooses the reason as it likes. Going back (Shift+Tab, Up) it hands the focus to the stop before it
// (past a second such box too); going on (Tab, Enter, Down), or reached by a click or by the program with
// no key, it hands it on.
TEST(ProgramKeys, ABoxThatOnlyShowsHandsTheFocusTheWayTheKeyWent) {
    TestApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new EntryBox(&window, EntryBox::Kind::Amount);
    auto* shows = new EntryBox(&window, EntryBox::Kind::Amount);
    auto* showsToo = new EntryBox(&window, EntryBox::Kind::Amount);
    auto* last = new EntryBox(&window, EntryBox::Kind::Amount);
    auto* ok = new QPushButton("OK", &window);
    for (QWidget* w : std::initializer_list<QWidget*>{first, shows, showsToo, last, ok})
        layout->addWidget(w);
    for (EntryBox* box : {shows, showsToo}) {
        box->setReadOnly(true);
        common::ui::HandFocusOn(box, [last] { return last; });
    }
    // Enter and Down go from the first box to the one that shows, Up from the last to the second that shows.
    first->SetNext(shows);
    first->SetDown(shows);
    last->SetPrevious(showsToo);
    // A screen's own keys: Page Down in the first box and Page Up in the last move to a box that shows by
    // code, each with a reason that says nothing of the way.
    struct MappedKey : QObject {
        QWidget* To;
        int Key;
        Qt::FocusReason Reason;
        MappedKey(QWidget* from, QWidget* to, int key, Qt::FocusReason reason)
            : QObject(from), To(to), Key(key), Reason(reason) {
            from->installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Key) return false;
            To->setFocus(Reason);
            return true;
        }
    };
    new MappedKey(first, shows, Qt::Key_PageDown, Qt::BacktabFocusReason);
    new MappedKey(last, showsToo, Qt::Key_PageUp, Qt::OtherFocusReason);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    enum class By { Key, Click, Program };
    const struct {
        const char* What;
        QWidget* From;
        By Way;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        QWidget* Lands;
    } cases[] = {
        {"Tab", first, By::Key, Qt::Key_Tab, Qt::NoModifier, last},
        {"Shift+Tab", last, By::Key, Qt::Key_Backtab, Qt::ShiftModifier, first},
        {"the program after that key, as by Shift+Tab", last, By::Program, 0, Qt::NoModifier, last},
        {"Shift+Tab from OK", ok, By::Key, Qt::Key_Backtab, Qt::ShiftModifier, last},
        {"Enter", first, By::Key, Qt::Key_Return, Qt::NoModifier, last},
        {"Down", first, By::Key, Qt::Key_Down, Qt::NoModifier, last},
        {"Up", last, By::Key, Qt::Key_Up, Qt::NoModifier, first},
        {"a screen's Page Down, moved as by Shift+Tab", first, By::Key, Qt::Key_PageDown, Qt::NoModifier, last},
        {"a screen's Page Up, moved for no reason given", last, By::Key, Qt::Key_PageUp, Qt::NoModifier, first},
        {"a click", last, By::Click, 0, Qt::NoModifier, last},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.From->setFocus(Qt::OtherFocusReason);
        Settle();
        ASSERT_EQ(QApplication::focusWidget(), c.From);
        switch (c.Way) {
        case By::Key:
            QTest::keyClick(c.From, static_cast<Qt::Key>(c.Key), c.Modifiers);
            break;
        case By::Click:
            QTest::mouseClick(showsToo, Qt::LeftButton);
            break;
        case By::Program:
            shows->setFocus(Qt::BacktabFocusReason);
            break;
        }
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), c.Lands)
            << "landed on " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                              : "nothing");
    }
}

// Tab reaches an option group at the option chosen, also after code chose another than the one that
// last had the focus; the arrows still move within the group.
TEST(ProgramKeys, TabReachesTheChosenOption) {
    TestApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    layout->addWidget(before);
    std::array<QRadioButton*, 3> options{};
    for (int i = 0; i < 3; ++i)
        layout->addWidget(options[i] = new QRadioButton(QString("Option %1").arg(i), &window));
    auto* after = new QLineEdit(&window);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    options[0]->setChecked(true);
    options[0]->setFocus(Qt::TabFocusReason);
    options[1]->setChecked(true); // chosen by code while the first kept the group's stop
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), options[1]);
    QTest::keyClick(options[1], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    options[2]->setChecked(true);
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), options[2]);
    QTest::keyClick(options[2], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), options[1]);
    EXPECT_TRUE(options[1]->isChecked());
    // A chosen option that is greyed out does not take the group's stop from the others.
    options[1]->setEnabled(false);
    after->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_TRUE(QApplication::focusWidget() == options[0] || QApplication::focusWidget() == options[2]);
}

// An option whose choosing sends the focus on (to its own box) keeps that when chosen by an arrow key,
// as when chosen by Space or a click.
TEST(ProgramKeys, ArrowKeepsTheFocusAChoiceGives) {
    TestApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* none = new QRadioButton("No maximum", &window);
    auto* some = new QRadioButton("Set a maximum", &window);
    auto* box = new QLineEdit(&window);
    for (QWidget* w : {static_cast<QWidget*>(none), static_cast<QWidget*>(some), static_cast<QWidget*>(box)})
        layout->addWidget(w);
    QObject::connect(some, &QRadioButton::clicked, box, [box] { box->setFocus(); });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Where the focus stands is settled when the key is done: the next key already goes there.
    none->setChecked(true);
    none->setFocus(Qt::TabFocusReason);
    QTest::keyClick(none, Qt::Key_Down);
    EXPECT_TRUE(some->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), box);
    // An arrow whose choice moves nothing leaves the focus on the option it reached.
    some->setFocus(Qt::TabFocusReason);
    QTest::keyClick(some, Qt::Key_Up);
    EXPECT_TRUE(none->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), none);
    // Nothing that way: the arrow changes nothing.
    QTest::keyClick(none, Qt::Key_Up);
    EXPECT_TRUE(none->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), none);
    // From an option not chosen an arrow only moves the focus, as Qt's options have it: nothing is chosen,
    // so nothing sends the focus on.
    some->setChecked(true);
    none->setFocus(Qt::TabFocusReason);
    QTest::keyClick(none, Qt::Key_Down);
    EXPECT_TRUE(some->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), some);
}

// Stepping through a closed list by its keys takes each choice (the screen's handler runs) and keeps the
// focus on the list, so the clerk can step on; a pick from the open list moves on. Settled when the key
// is done.
TEST(ProgramKeys, AStepThroughAClosedListKeepsItsFocusAndAPickMovesOn) {
    TestApp();
    // A month list whose choice moves on to the box after it, as the screens' lists do.
    struct Months : QWidget {
        QComboBox* List = new QComboBox(this);
        QLineEdit* After = new QLineEdit(this);
        std::vector<int> Chosen;
        explicit Months(bool lettersStep) {
            auto* layout = new QVBoxLayout(this);
            List->addItems({"April", "May", "June", "July", "August"});
            layout->addWidget(List);
            layout->addWidget(After);
            if (lettersStep) common::ui::LettersStepThrough(List);
            QObject::connect(List, &QComboBox::activated, this, [this](int i) {
                Chosen.push_back(i);
                common::ui::MoveOnFromChoice(List, After);
            });
            show();
            activateWindow();
        }
        void Start(int at) {
            List->setCurrentIndex(at);
            List->setFocus(Qt::TabFocusReason);
            Chosen.clear();
        }
    };

    Months months(false);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&months));
    const struct {
        Qt::Key Key;
        int From;
        int To;
    } steps[] = {{Qt::Key_Down, 0, 1}, {Qt::Key_Up, 4, 3},       {Qt::Key_End, 1, 4},
                 {Qt::Key_Home, 3, 0}, {Qt::Key_PageDown, 2, 3}, {Qt::Key_PageUp, 2, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(QKeySequence(s.Key).toString().toStdString());
        months.Start(s.From);
        QTest::keyClick(months.List, s.Key);
        EXPECT_EQ(months.List->currentIndex(), s.To);
        EXPECT_EQ(months.Chosen, std::vector<int>{s.To});
        EXPECT_EQ(QApplication::focusWidget(), months.List);
        EXPECT_FALSE(common::ui::SteppingThrough(months.List)); // only while the key is handled
    }

    // A letter typed on the closed list picks the row it starts and moves on, unless the screen has
    // letters step as the arrows do.
    for (const bool lettersStep : {false, true}) {
        SCOPED_TRACE(lettersStep);
        Months typed(lettersStep);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&typed));
        typed.Start(0);
        QTest::keyClick(typed.List, Qt::Key_J);
        EXPECT_EQ(typed.List->currentIndex(), 2);
        EXPECT_EQ(typed.Chosen, std::vector<int>{2});
        EXPECT_EQ(QApplication::focusWidget(), lettersStep ? static_cast<QWidget*>(typed.List) : typed.After);
    }

    // Alt+Down opens the list and chooses nothing; Enter there picks the row and moves on.
    months.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&months));
    months.Start(0);
    QTest::keyClick(months.List, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(months.List->view()->isVisible());
    EXPECT_TRUE(months.Chosen.empty());
    QTest::keyClick(months.List->view(), Qt::Key_Down);
    QTest::keyClick(months.List->view(), Qt::Key_Return);
    EXPECT_EQ(months.Chosen, std::vector<int>{1});
    EXPECT_EQ(months.focusWidget(), months.After);
}

// The program's keys hold in its own windows only: in Qt's file dialog Enter on a focused tool button
// leaves it to the dialog, as Qt has it, and the dialog is not marked as worked by keys.
TEST(ProgramKeys, StopAtQtsOwnDialogs) {
    TestApp();
    QWidget window;
    auto* own = new QToolButton(&window);
    own->setFocusPolicy(Qt::StrongFocus);
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    const struct {
        const char* Name;
        QWidget* Window;
        QToolButton* Button;
        bool Program;
    } cases[] = {{"program window", &window, own, true},
                 {"file dialog", &files, files.findChild<QToolButton*>("toParentButton"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(c.Button, nullptr);
        EXPECT_EQ(common::ui::InProgramWindow(c.Button), c.Program);
        c.Window->show();
        c.Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.Window));
        EXPECT_EQ(c.Window->testAttribute(Qt::WA_KeyboardFocusChange), c.Program);
        int pressed = 0;
        QObject::connect(c.Button, &QToolButton::clicked, c.Window, [&pressed] { ++pressed; });
        c.Button->setEnabled(true);
        c.Button->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), c.Button);
        QTest::keyClick(c.Button, Qt::Key_Return);
        EXPECT_EQ(pressed, c.Program ? 1 : 0);
        c.Window->hide();
    }
}

// A value shown as a screen loads, before the layout gives the box its width, ends at the right edge of
// the box as it opens; once typed over it is left to the box's own checks.
TEST(EntryBoxPadding, ValuesShownBeforeLayoutArePaddedToTheBoxesWidth) {
    TestApp();
    const struct {
        EntryBox::Kind kind;
        const char* value;
        const char* shown;
    } cases[] = {
        {EntryBox::Kind::Amount, "1234.5", "1234.50"},
        {EntryBox::Kind::Date, "5/4/2008", "05/04/2008"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        QWidget form;
        auto* ok = new QPushButton("OK", &form); // takes the focus as the window opens
        auto* box = new EntryBox(&form, c.kind);
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(ok);
        layout->addWidget(box);
        box->setText(c.value);
        box->Reformat(); // as loading does, the box not yet laid out
        form.resize(400, 60);
        form.show();
        Settle();
        ASSERT_GT(box->width(), 300);
        EXPECT_EQ(box->text().trimmed(), c.shown);
        EXPECT_TRUE(rendered::EndsAtRightEdge(box));
        // A box the screen has emptied since stays empty as the window is resized.
        box->clear();
        form.resize(450, 60);
        Settle();
        EXPECT_EQ(box->text(), "");
    }
}

// A box whose padding is wider than the box still shows its value when it takes the focus, the caret at
// the start.
TEST(EntryBoxPadding, AFocusedBoxShowsItsValue) {
    TestApp();
    QWidget form;
    auto* box = new EntryBox(&form, EntryBox::Kind::Text);
    auto* other = new EntryBox(&form, EntryBox::Kind::Text);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(box);
    layout->addWidget(other);
    box->setFixedWidth(150);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    box->setText(QString(80, ' ') + "C:\\Backup");
    other->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    Settle();
    EXPECT_TRUE(box->text().endsWith(" C:\\Backup"));
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width());
    EXPECT_EQ(box->cursorPosition(), 0);
}
