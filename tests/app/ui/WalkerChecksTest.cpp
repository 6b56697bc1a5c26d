// The walk's own checks, each tried on a planted window that shows the fault and one that does not.
#include "WindowWalkerFixture.h"

namespace window_walker {

// The walk finds a Tab trap: a box that hands the focus back to OK whenever Tab reaches it (as the
// employee screen's number box did) keeps Tab going round OK, Cancel and Help, and the boxes after it are
// never reached; out of the Tab chain, the round is whole.
TEST(WalkerChecks, FindATabTrap) {
    TestApp();
    for (const bool trap : {true, false}) {
        SCOPED_TRACE(trap);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* ok = new QPushButton("OK", &window);
        auto* cancel = new QPushButton("Cancel", &window);
        auto* number = new QLineEdit(&window);
        auto* surname = new QLineEdit(&window);
        surname->setObjectName("SurnameBox");
        for (QWidget* w : std::initializer_list<QWidget*>{ok, cancel, number, surname})
            layout->addWidget(w);
        number->setFocusPolicy(trap ? Qt::StrongFocus : Qt::ClickFocus);
        struct HandsOn : QObject {
            QWidget* To;
            explicit HandsOn(QWidget* to) : To(to) {}
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::FocusIn)
                    QTimer::singleShot(0, To, [to = To] { to->setFocus(Qt::OtherFocusReason); });
                return false;
            }
        } handsOn(ok);
        number->installEventFilter(&handsOn);
        window.show();
        QApplication::setActiveWindow(&window);
        ok->setFocus(Qt::OtherFocusReason);
        const auto faults = TabFaults(&window);
        if (!trap) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        ASSERT_FALSE(faults.empty());
        const bool named = std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
            return f.find("SurnameBox") != std::string::npos;
        });
        EXPECT_TRUE(named) << faults.front();
    }
}

// The walk tries Enter at every control of every card, not only where the window opens: a box that keeps
// Enter and does nothing, a button whose Enter presses another, and a box whose Enter presses Cancel are
// each found on the card behind the one shown; the same window done right passes. Nothing runs, and the
// card and the focus are put back.
TEST(WalkerChecks, FindEnterFaultsAtEveryControl) {
    TestApp();
    enum class Plant { None, BoxKeepsEnter, ButtonPressesAnother, BoxPressesCancel };
    struct Case {
        const char* Name;
        Plant Fault;
        const char* Found; // the fault the walk tells; empty when none
    };
    const Case cases[] = {
        {"done right", Plant::None, ""},
        {"a box doing nothing", Plant::BoxKeepsEnter,
         "card \"Second\": Enter at QLineEdit Third did nothing"},
        {"a button pressing another", Plant::ButtonPressesAnother,
         "Enter on QPushButton Print \"Print\" pressed QPushButton OK \"OK\""},
        {"a box pressing Cancel", Plant::BoxPressesCancel,
         "card \"Second\": Enter at QLineEdit Third pressed QPushButton Cancel \"Cancel\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* cards = new QTabWidget(&window);
        QWidget* card[] = {new QWidget, new QWidget};
        cards->addTab(card[0], "First");
        cards->addTab(card[1], "Second");
        auto* first = new QLineEdit(card[0]);
        auto* second = new QLineEdit(card[1]);
        auto* third = new QLineEdit(card[1]);
        (new QVBoxLayout(card[0]))->addWidget(first);
        auto* onSecond = new QVBoxLayout(card[1]);
        onSecond->addWidget(second);
        onSecond->addWidget(third);
        auto* ok = new QPushButton("&OK", &window);
        auto* print = new QPushButton("&Print", &window);
        auto* cancel = new QPushButton("Cancel", &window);
        int i = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, third, ok, print, cancel})
            w->setObjectName(std::array{"First", "Second", "Third", "OK", "Print", "Cancel"}[i++]);
        for (QWidget* w : std::initializer_list<QWidget*>{cards, ok, print, cancel})
            layout->addWidget(w);
        common::ui::ScreenKeys::Attach(&window, ok, cancel);
        int ran = 0;
        for (QPushButton* b : {ok, print, cancel})
            QObject::connect(b, &QPushButton::clicked, [&ran] { ++ran; });
        struct KeepsEnter : QObject {
            bool eventFilter(QObject*, QEvent* event) override {
                return event->type() == QEvent::KeyPress &&
                       static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return;
            }
        } keepsEnter;
        if (c.Fault == Plant::BoxKeepsEnter) third->installEventFilter(&keepsEnter);
        if (c.Fault == Plant::ButtonPressesAnother) {
            auto* enter =
                new QShortcut(QKeySequence(Qt::Key_Return), print, nullptr, nullptr, Qt::WidgetShortcut);
            QObject::connect(enter, &QShortcut::activated, ok, [ok] { ok->click(); });
        }
        if (c.Fault == Plant::BoxPressesCancel) {
            auto* enter =
                new QShortcut(QKeySequence(Qt::Key_Return), third, nullptr, nullptr, Qt::WidgetShortcut);
            QObject::connect(enter, &QShortcut::activated, cancel, [cancel] { cancel->click(); });
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        first->setFocus(Qt::OtherFocusReason);

        const auto faults = EnterFaultsOnEveryCard(&window);
        if (*c.Found) {
            ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "none found" : faults.back());
            EXPECT_EQ(faults[0], c.Found);
        } else {
            EXPECT_TRUE(faults.empty()) << faults.front();
        }
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(cards->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), first);
    }
}

// A press is marked on the button pressed alone, running nothing: a label standing checked in its exclusive
// group (the print menu's card labels) is not taken as pressed with the button that was, and is given back
// to its group checked as it was.
TEST(WalkerChecks, MarkOnlyTheButtonPressed) {
    TestApp();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* cancel = new QPushButton("Cancel", &window);
    QButtonGroup labels;
    std::array<QToolButton*, 2> label{};
    for (int i = 0; i < 2; ++i) {
        label[static_cast<std::size_t>(i)] = new QToolButton(&window);
        label[static_cast<std::size_t>(i)]->setCheckable(true);
        labels.addButton(label[static_cast<std::size_t>(i)], 10 + i);
        layout->addWidget(label[static_cast<std::size_t>(i)]);
    }
    layout->addWidget(cancel);
    label[0]->setChecked(true);
    int acted = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&acted] { ++acted; });
    QObject::connect(&labels, &QButtonGroup::idClicked, [&acted] { ++acted; });
    for (QAbstractButton* clicked : std::initializer_list<QAbstractButton*>{cancel, label[0], label[1]}) {
        SCOPED_TRACE(Describe(clicked));
        {
            const PressMark onCancel(cancel), onChosen(label[0]), onOther(label[1]);
            clicked->click();
            EXPECT_EQ(onCancel.Pressed(), clicked == cancel);
            EXPECT_EQ(onChosen.Pressed(), clicked == label[0]);
            EXPECT_EQ(onOther.Pressed(), clicked == label[1]);
        }
        EXPECT_EQ(acted, 0);
        EXPECT_FALSE(cancel->isCheckable());
        EXPECT_EQ(labels.checkedButton(), label[0]);
        EXPECT_EQ(labels.id(label[0]), 10);
        EXPECT_EQ(labels.id(label[1]), 11);
    }
}

// The walk finds a label printing the '&' of its access letter (no box to reach) and a question whose
// default throws work away.
TEST(WalkerChecks, FindLiteralAmpersandsAndLossByDefault) {
    TestApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* printed = new QLabel("&Amount of additional payment", &window);
    auto* reaching = new QLabel("Text that &will appear on a payslip. ", &window);
    auto* box = new QLineEdit(&window);
    reaching->setBuddy(box);
    for (QWidget* w : std::initializer_list<QWidget*>{printed, reaching, box, new QLabel("R & D", &window)})
        layout->addWidget(w);
    window.show();
    const auto found = LiteralAmpersands(&window);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("Amount of additional payment"), std::string::npos);

    // These questions are asked on purpose: the check linked into every test program stands aside.
    auto kept = std::exchange(platform::ScriptedPrompter::OnQuestion(), nullptr);
    platform::ScriptedPrompter prompter;
    prompter.Ask("Details have been changed.", "If you continue then the changes will be lost.",
                 platform::Icon::Information, platform::Buttons::YesNo, platform::Answer::Yes);
    prompter.Ask("Old tax parameters.", "Do you want to continue?", platform::Icon::Information,
                 platform::Buttons::YesNo, platform::Answer::Yes);
    prompter.Ask("Cancel option", "Do you want to quit this Wizard and lose the data?",
                 platform::Icon::Information, platform::Buttons::YesNo, platform::Answer::No);
    prompter.Ask("Check again", "You have opted to remove the complete May payrun\n\nAre you sure?",
                 platform::Icon::Question, platform::Buttons::OkCancel, platform::Answer::Ok);
    prompter.Ask("Check again", "You have opted to remove the May payslip for Ann Nurse\n\nAre you sure?",
                 platform::Icon::Question, platform::Buttons::OkCancel, platform::Answer::Cancel);
    prompter.Ask("Warning",
                 "You have changed some entries in this month.  Do you want to store these changes before "
                 "moving to another month <YES>, otherwise the changes will be lost <NO>?",
                 platform::Icon::Question, platform::Buttons::YesNo, platform::Answer::Yes);
    prompter.Ask(
        "Cannot get the Incentive Payment twice.",
        "You cannot claim the Incentive Payment twice!\n\nIf you received a cheque and did not reduce a "
        "monthly payment click on OK, return to the Setup/Options screen 3 and remove the reference to "
        "the payment on that screen.  Alternatively select Cancel and consider another option on this "
        "wizard screen.",
        platform::Icon::Error, platform::Buttons::OkCancel, platform::Answer::Ok);
    prompter.Ask(
        "Conflict with the SSP diary",
        "You can either remove the entry in the diary or return and change the value on this "
        "screen.\n\nDo you want to remove the entries in the SSP diary this month (for this employee)?",
        platform::Icon::Information, platform::Buttons::YesNo, platform::Answer::Yes);
    platform::ScriptedPrompter::OnQuestion() = kept;
    const auto losses = LossByDefault(prompter.History());
    ASSERT_EQ(losses.size(), 3u);
    EXPECT_NE(losses[0].find("Details have been changed."), std::string::npos);
    EXPECT_NE(losses[1].find("\"Check again\" takes OK"), std::string::npos);
    EXPECT_NE(losses[2].find("Conflict with the SSP diary"), std::string::npos);
}

// The walk finds a letter two controls share, but for the letters the extra payments and deductions forms'
// captions give each of their three frames alike; another window captioned the same way is found.
TEST(WalkerChecks, FindALetterSharedButWhereTheCaptionsGiveIt) {
    TestApp();
    for (const char* name : {"TemporaryAdjustments_ExtraPaymentsfrm",
                             "TemporaryAdjustments_ExtraDeductionsfrm", "PlantedExtrasFrm"}) {
        SCOPED_TRACE(name);
        QWidget window;
        window.setObjectName(name);
        auto* layout = new QVBoxLayout(&window);
        for (int k = 0; k < 3; ++k) {
            auto* frame = new QGroupBox(QString("Item %1").arg(k + 1), &window);
            auto* grid = new QGridLayout(frame);
            auto* amount = new QLineEdit(frame);
            grid->addWidget(common::ui::Caption("&Amount of deduction", amount, frame), 0, 0);
            grid->addWidget(amount, 0, 1);
            grid->addWidget(new QCheckBox("before &TAX calculations", frame), 1, 0);
            layout->addWidget(frame);
        }
        auto* ok = new QPushButton("&OK", &window);
        layout->addWidget(ok);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto faults = SharedAccessLetters(&window);
        const bool given = std::string(name) != "PlantedExtrasFrm";
        EXPECT_EQ(faults.size(), given ? 0u : 2u) << (faults.empty() ? "" : faults.front());
        // A letter the captions do not give twice is found on every window.
        ok->setText("&Amount");
        faults = SharedAccessLetters(&window);
        EXPECT_EQ(faults.size(), given ? 0u : 2u);
        ok->setText("&Weekly");
        auto* twice = new QPushButton("&Overtime", &window);
        layout->addWidget(twice);
        twice->show();
        auto* again = new QPushButton("&Other", &window);
        layout->addWidget(again);
        again->show();
        faults = SharedAccessLetters(&window);
        EXPECT_EQ(faults.size(), given ? 1u : 3u);
    }
}

// The walk finds a window whose button prints without "Print to a PDF file" beside it, on the page shown or
// a page behind it; Printer Setup prints nothing, and a window offering the PDF passes.
TEST(WalkerChecks, FindAPrintButtonWithoutThePdf) {
    TestApp();
    struct Case {
        const char* Button;
        bool Pdf;
        bool BehindAPage;
        bool Fault;
    };
    for (const Case& c :
         {Case{"&Print", false, false, true}, Case{"Print sheet &1\nParts 1 / 1A", false, true, true},
          Case{"&Print", true, false, false}, Case{"&Printer Setup", false, false, false}}) {
        SCOPED_TRACE(c.Button);
        QWidget window;
        window.setObjectName("PlantedPrintFrm");
        auto* layout = new QVBoxLayout(&window);
        auto* pages = new QStackedWidget(&window);
        layout->addWidget(pages);
        QWidget* page[] = {new QWidget, new QWidget};
        for (QWidget* p : page) {
            pages->addWidget(p);
            new QVBoxLayout(p);
        }
        page[c.BehindAPage ? 1 : 0]->layout()->addWidget(new QPushButton(c.Button));
        if (c.Pdf) layout->addWidget(new QCheckBox("Print to a PDF file", &window));
        layout->addWidget(new QPushButton("Cancel", &window));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const auto faults = PrintWithoutPdfFaults(&window);
        EXPECT_EQ(faults.size(), c.Fault ? 1u : 0u) << (faults.empty() ? "" : faults.front());
    }
}

// The walk finds a wizard page whose buttons leave their wizard's letters: Next lettered otherwise than on
// the other pages, a button's letter taken by a caption on a page behind the one shown (the button itself
// hidden there too), a forward button no row names, and a wizard no row names; a page keeping its letters
// passes.
TEST(WalkerChecks, FindAWizardButtonWhoseLetterMoves) {
    TestApp();
    const QChar none;
    const std::vector<WizardLetters> rows = {
        {"Wizard_Planted", {{"< Back", 'K'}, {"Next >", none}, {"Finish", 'F'}, {"Cancel", none}}}};
    struct Case {
        const char* Name;
        const char* Next;
        const char* Caption; // on the page behind the one shown
        bool BackHidden;
        const char* Fault; // empty: none
    };
    const Case cases[] = {
        {"Wizard_Planted1", "Next >", "&Tax code", false, ""},
        {"Wizard_Planted2", "Ne&xt >", "&Tax code", false, "\"Next >\" on Wizard_Planted2 has Alt+X"},
        {"Wizard_Planted3", "Next >", "Bac&k pay", true, "Alt+K, a button's letter on every page"},
        {"Wizard_Planted4", "Next >>>", "&Tax code", false, "\"Next >>>\" on Wizard_Planted4 is not in"},
        {"Wizard_Other", "Next >", "&Tax code", false, "Wizard_Other has no row"},
        {"Planted_NotAWizard", "Ne&xt >", "&Tax code", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget window;
        window.setObjectName(c.Name);
        auto* layout = new QVBoxLayout(&window);
        auto* pages = new QStackedWidget(&window);
        layout->addWidget(pages);
        QWidget* page[] = {new QWidget, new QWidget};
        for (QWidget* p : page)
            pages->addWidget(p);
        auto* box = new QLineEdit(page[1]);
        auto* pageLayout = new QHBoxLayout(page[1]);
        pageLayout->addWidget(common::ui::Caption(c.Caption, box, page[1]));
        pageLayout->addWidget(box);
        auto* back = new QPushButton("< Bac&k", &window);
        back->setVisible(!c.BackHidden);
        for (QPushButton* b : {back, new QPushButton(c.Next, &window), new QPushButton("&Finish", &window),
                               new QPushButton("Cancel", &window)})
            layout->addWidget(b);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const auto faults = WizardLetterFaults(&window, rows);
        if (!*c.Fault) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << faults.front();
        EXPECT_NE(faults.front().find(c.Fault), std::string::npos) << faults.front();
    }
}

// The walk finds every caption whose access letter reaches no control the clerk can go to, on the page
// shown and on the pages behind it: a caption beside a box in a row of its own that was never tied to it,
// and captions tied to a control on another page, hidden, taking no keys or disabled whatever is ticked.
// A box only disabled until a tick is ticked is reachable.
TEST(WalkerChecks, FindAccessLettersThatReachNothing) {
    TestApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* pages = new QStackedWidget(&window);
    layout->addWidget(pages);
    QWidget* page[] = {new QWidget, new QWidget};
    QGridLayout* grid[] = {new QGridLayout(page[0]), new QGridLayout(page[1])};
    for (QWidget* p : page)
        pages->addWidget(p);
    auto* tick = new QCheckBox("Contract", page[0]);
    grid[0]->addWidget(tick, 0, 0);
    enum class Tie { None, Box, OtherPage, Hidden, NoKeys, UntilTicked, Disabled };
    struct Row {
        int Page;
        const char* Caption;
        Tie Control;
        const char* AsItStands;   // what the window as it stands shows; empty: the letter reaches its control
        const char* InEveryState; // what the walk through its ticks' states shows
    };
    const Row rows[] = {
        {0, "&First day of leave", Tie::None, "no control is tied", "no control is tied"},
        {0, "&Date of return", Tie::Box, "", ""},
        {0, "&Weeks", Tie::UntilTicked, "which is disabled", ""},
        {0, "&Pay", Tie::OtherPage, "on a page the caption is not on", "on a page the caption is not on"},
        {0, "&Notes", Tie::Hidden, "which is hidden", "which is hidden"},
        {0, "&Total", Tie::NoKeys, "never takes the keys", "never takes the keys"},
        {0, "&Kept", Tie::Disabled, "which is disabled", "which is disabled in every state"},
        {1, "&Second page's box", Tie::None, "no control is tied", "no control is tied"},
        {0, "R & D", Tie::None, "", ""},
    };
    for (int r = 0; const Row& row : rows) {
        QWidget* on = page[row.Page];
        auto* box = new QLineEdit(row.Control == Tie::OtherPage ? page[1 - row.Page] : on);
        // The box in a row of its own with its calendar button, as a date box stands.
        auto* nested = new QHBoxLayout;
        nested->addWidget(box);
        nested->addWidget(new QPushButton("...", on));
        QLabel* caption = row.Control == Tie::None ? new QLabel(row.Caption, on)
                                                   : common::ui::Caption(row.Caption, box, on);
        grid[row.Page]->addWidget(caption, ++r, 0);
        if (row.Control == Tie::OtherPage)
            grid[1 - row.Page]->addWidget(box, r, 1);
        else
            grid[row.Page]->addLayout(nested, r, 1);
        if (row.Control == Tie::Hidden) box->hide();
        if (row.Control == Tie::NoKeys) box->setFocusPolicy(Qt::NoFocus);
        if (row.Control == Tie::Disabled) box->setEnabled(false);
        if (row.Control == Tie::UntilTicked) {
            box->setEnabled(false);
            QObject::connect(tick, &QCheckBox::toggled, box, &QWidget::setEnabled);
        }
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto asItStands = DeadAccessLetters(&window),
               inEveryState = AccessLetterFaultsInEveryState(&window);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Caption);
        const std::string named = "\"" + ShownText(row.Caption).toStdString() + "\"";
        for (const auto& [faults, wanted] :
             {std::pair{asItStands, row.AsItStands}, {inEveryState, row.InEveryState}}) {
            std::vector<std::string> about;
            std::copy_if(faults.begin(), faults.end(), std::back_inserter(about),
                         [&](const std::string& f) { return f.find(named) != std::string::npos; });
            if (!*wanted) {
                EXPECT_TRUE(about.empty()) << about.front();
                continue;
            }
            ASSERT_EQ(about.size(), 1u);
            EXPECT_NE(about.front().find(wanted), std::string::npos) << about.front();
        }
    }
    EXPECT_TRUE(tick->isVisible() && !tick->isChecked()); // the walk puts the tick back
}

// The layout rules find, on a window as drawn: a figure padded for a narrower box standing mid-box in a
// stretched one, a display-only box in white on a grey form, a caption with another box between it and
// its own; and none of them once each is mended.
TEST(WalkerChecks, FindLayoutFaultsOnTheDrawnWindow) {
    TestApp();
    for (const bool mended : {false, true}) {
        SCOPED_TRACE(mended);
        QWidget window;
        window.setObjectName("LayoutSample");
        auto* layout = new QVBoxLayout(&window);
        auto* caption = new QLabel("&Gross", &window);
        auto* other = new QLineEdit(&window);
        auto* gross = new QLineEdit(&window);
        auto* result = new QLineEdit(&window);
        caption->setBuddy(gross);
        other->setObjectName("Other");
        gross->setObjectName("Gross");
        result->setObjectName("Result");
        for (QWidget* w : std::initializer_list<QWidget*>{caption, other, gross, result})
            layout->addWidget(w);
        if (mended) layout->insertWidget(1, layout->takeAt(2)->widget()); // the box under its caption
        window.resize(500, 160);
        window.show();
        Settle();
        gross->setText(common::ui::PadTextToBoxWidth("1500.00", 900, gross));
        result->setReadOnly(true);
        result->setText("328.92");
        if (mended) {
            gross->setAlignment(Qt::AlignRight);
            result->setAlignment(Qt::AlignRight);
            common::ui::SetBackColour(result, window.palette().color(QPalette::Window));
        }
        const auto faults = LayoutFaults(&window);
        auto found = [&](const char* rule, const QLineEdit* box) {
            return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
                return f.rfind(rule, 0) == 0 && (!box || f.find(Describe(box)) != std::string::npos);
            });
        };
        EXPECT_EQ(found("right edge", gross), !mended);
        EXPECT_EQ(found("right edge", result), !mended);
        EXPECT_EQ(found("display colour", result), !mended);
        EXPECT_EQ(found("caption", nullptr), !mended);
        if (mended) {
            EXPECT_TRUE(faults.empty()) << faults.front();
        }
    }
}

// The layout rules find a heading over only the first of the boxes it heads, a window of a fixed size
// where the screen sizes it, and a totals row no taller than the others; and none of them once mended.
TEST(WalkerChecks, FindSpanScreenSizeAndRowHeightFaults) {
    TestApp();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    for (const bool mended : {false, true}) {
        SCOPED_TRACE(mended);
        QWidget posts;
        posts.setObjectName("PayDetails_Category2frm");
        auto* grid = new QGridLayout(&posts);
        auto* heading = new QLabel("Payment Details", &posts);
        heading->setAlignment(mended ? Qt::AlignCenter : Qt::AlignLeft);
        grid->addWidget(heading, 0, 0, 1, mended ? 4 : 1);
        for (int c = 0; c < 4; ++c) {
            auto* box = new QLineEdit(&posts);
            box->setObjectName(QString("box%1").arg(c));
            box->setFixedWidth(110);
            grid->addWidget(box, 1, c);
        }
        posts.show();
        Settle();

        QWidget summary;
        summary.setObjectName("ViewOutput_SummaryFrm");
        auto* rows = new QTableWidget(4, 3, &summary);
        rows->setObjectName("SumGrid1");
        (new QVBoxLayout(&summary))->addWidget(rows);
        rows->setRowHeight(3, (mended ? 2 : 1) * rows->rowHeight(1));
        summary.show();
        // 500 twips off the width; 1050 and the title bar off the height (96 dots an inch: 15 twips a dot).
        // The frame the platform draws (or, where it draws none, the title bar) comes off too.
        const int frameWidth = summary.frameGeometry().width() - summary.width();
        const int frameHeight = summary.frameGeometry().height() > summary.height()
                                    ? summary.frameGeometry().height() - summary.height()
                                    : title;
        if (mended)
            summary.resize(screen.width() - 500 / 15 - frameWidth, screen.height() - 1050 / 15 - frameHeight);
        else
            summary.resize(1200, 560);
        Settle();

        const auto faults = LayoutFaults(&posts), sized = LayoutFaults(&summary);
        auto found = [](const std::vector<std::string>& in, const char* rule) {
            return std::any_of(in.begin(), in.end(),
                               [&](const std::string& f) { return f.rfind(rule, 0) == 0; });
        };
        EXPECT_EQ(found(faults, "caption: \"Payment Details\""), !mended);
        EXPECT_EQ(found(sized, "screen size"), !mended);
        EXPECT_EQ(found(sized, "row height"), !mended);
        if (mended) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            EXPECT_TRUE(sized.empty()) << sized.front();
        }
    }
}

// The layout rules find a grid taller than its rows, a box the layout stretched past its twips and lists
// coloured the wrong way round for their state; and none of them once mended.
TEST(WalkerChecks, FindGridBandBoxWidthAndListColourFaults) {
    TestApp();
    for (const bool mended : {false, true}) {
        SCOPED_TRACE(mended);
        QWidget slip;
        slip.setObjectName("ViewOutput_Payslipfrm");
        auto* net = new QTableWidget(1, 1, &slip);
        net->setObjectName("NetGrid");
        net->verticalHeader()->hide();
        const int row = common::ui::TwipsToPixelsY(300, net);
        net->horizontalHeader()->setFixedHeight(row);
        net->verticalHeader()->setMinimumSectionSize(1);
        net->setRowHeight(0, row);
        net->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        net->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        net->setFixedHeight(2 * row + 2 * net->frameWidth() + (mended ? 0 : 20));
        (new QVBoxLayout(&slip))->addWidget(net);
        slip.show();

        QWidget print;
        print.setObjectName("PrintOutput_Mainfrm");
        auto* layout = new QHBoxLayout(&print);
        auto* maximum = new QLineEdit(&print);
        maximum->setObjectName("Maxbox");
        if (mended)
            maximum->setFixedWidth(common::ui::TwipsToPixelsX(930, maximum));
        else
            maximum->setMinimumWidth(400);
        auto* months = new QComboBox(&print);
        months->setObjectName("combo14");
        months->addItem("April");
        auto* employees = new QComboBox(&print);
        employees->setObjectName("combo15");
        employees->setEnabled(false);
        const QColor form = print.palette().color(QPalette::Window);
        common::ui::SetListFace(months, mended ? QColor(Qt::white) : QColor(192, 192, 192));
        common::ui::SetListFace(employees, mended ? form : QColor(Qt::white));
        for (QWidget* w : {static_cast<QWidget*>(maximum), static_cast<QWidget*>(months),
                           static_cast<QWidget*>(employees)})
            layout->addWidget(w);
        print.resize(700, 80);
        print.show();
        Settle();

        const auto banded = LayoutFaults(&slip), boxed = LayoutFaults(&print);
        auto found = [](const std::vector<std::string>& in, const std::string& start) {
            return std::any_of(in.begin(), in.end(),
                               [&](const std::string& f) { return f.rfind(start, 0) == 0; });
        };
        EXPECT_EQ(found(banded, "grid band: QTableWidget NetGrid shows"), !mended);
        EXPECT_EQ(found(boxed, "box width: QLineEdit Maxbox"), !mended);
        EXPECT_EQ(found(boxed, "list colour: QComboBox combo14"), !mended);
        EXPECT_EQ(found(boxed, "list colour: QComboBox combo15"), !mended);
        if (mended) {
            EXPECT_TRUE(banded.empty()) << banded.front();
            EXPECT_TRUE(boxed.empty()) << boxed.front();
        }
    }
}

// The refusal walk on two windows with a date box that refuses what is not a date: one whose keys all ask
// the box first, where every way is tried and none acts, and one with F2 bound to OK by hand, which acts.
TEST(WalkerChecks, FindAButtonThatActsOnARefusedValue) {
    TestApp();
    for (const bool byHand : {false, true}) {
        SCOPED_TRACE(byHand);
        QWidget window;
        window.setObjectName("Sample");
        auto* layout = new QVBoxLayout(&window);
        auto* date = new common::ui::EntryBox(&window, common::ui::EntryBox::Kind::Date);
        date->setObjectName("DateBox");
        auto* ok = new QPushButton("&OK", &window);
        ok->setObjectName("OK");
        auto* cancel = new QPushButton("Cancel", &window);
        for (QWidget* w : std::initializer_list<QWidget*>{date, ok, cancel})
            layout->addWidget(w);
        ScreenWhenAsked prompter;
        common::ui::SetLeaveCheck(date, [&](QWidget*) {
            if (date->text().trimmed().isEmpty() || common::ParseDate(date->text().trimmed().toStdString()))
                return true;
            prompter.Tell("Error", "Wrong date format", platform::Icon::Warning);
            return false;
        });
        date->setText("01/05/2007");
        if (byHand) {
            auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), &window);
            QObject::connect(f2, &QShortcut::activated, ok, [ok] { ok->click(); });
            common::ui::EnterKey::Attach(&window, ok);
        } else {
            common::ui::ScreenKeys::Attach(&window, ok, cancel);
        }
        window.show();
        QApplication::setActiveWindow(&window);
        date->setFocus(Qt::OtherFocusReason);
        Settle();

        RefusalTally tally;
        std::set<QWidget*> walked;
        const auto faults = RefusalFaults(&window, prompter, tally, walked, nullptr);
        EXPECT_EQ(tally.Boxes, 1);
        for (const char* way : {"Tab", "Enter", "F2", "Enter on the default button", "access key", "click"})
            EXPECT_EQ(tally.Ways[way], 1) << way;
        if (byHand) {
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_EQ(faults[0], "refused value: common::ui::EntryBox DateBox typed \"99/99/9999\" then F2: "
                                 "QPushButton OK \"OK\" acted");
        } else {
            EXPECT_TRUE(faults.empty()) << faults.front();
        }
        EXPECT_EQ(date->text().trimmed(), "01/05/2007"); // the value the window had, back
    }
}

// Enter in a window's only box that answers it (a password checked, a message saying what came of it)
// acts; Enter in a box that neither moves on, presses a button nor says anything does nothing.
TEST(WalkerChecks, FindAnEnterThatDoesNothing) {
    TestApp();
    for (const bool tells : {true, false}) {
        SCOPED_TRACE(tells ? "tells" : "silent");
        platform::ScriptedPrompter prompter;
        QDialog window;
        window.setObjectName("PlantedPasswordFrm");
        auto* layout = new QVBoxLayout(&window);
        auto* box = new QLineEdit(&window);
        box->setObjectName("PlantedPassword");
        auto* cancel = new QPushButton("Cancel", &window);
        cancel->setObjectName("Cancel");
        cancel->setAutoDefault(false); // Enter in the box is the box's alone, as on the program's screens
        layout->addWidget(box);
        layout->addWidget(cancel);
        if (tells)
            common::ui::ActOnEnterIn(box, [&prompter] {
                prompter.Tell("Wrong password", "The password is not right.", platform::Icon::Warning);
            });
        QObject::connect(cancel, &QPushButton::clicked, &window, &QWidget::close);
        common::ui::ScreenKeys::Attach(&window, nullptr, cancel);
        window.show();
        box->setFocus();
        const auto problems = CheckWindow(&window, {"PlantedPasswordFrm", {}}, &prompter);
        // Silent, the key either does nothing or passes the keys on to Cancel: a fault either way.
        const bool found = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
            return p.find("Enter at") != std::string::npos &&
                   (p.find("did nothing") != std::string::npos || p.find("to Cancel") != std::string::npos ||
                    p.find("moved the focus to") != std::string::npos);
        });
        EXPECT_EQ(found, !tells);
    }
}

} // namespace window_walker
