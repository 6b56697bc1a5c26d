// The cumulative wizards by keys alone, and their boxes as each page loads.
#include "CumulativeWizardFixture.h"
#include "common/ui/AccessLetters.h"

// A new starter with a P45 by Enter alone: each page opens on the control to fill or on Next, never on
// Back, so Enter walks to the end.
TEST_F(Wizard, NewStarterGoesThroughWithEnterOnly) {
    OpenNew();
    ASSERT_TRUE(Start());
    EXPECT_EQ(QApplication::focusWidget(), Page()->NextBtn);
    std::vector<std::string> pages;
    for (int i = 0; i < 20 && Page(); ++i) {
        if (pages.empty() || pages.back() != Page()->objectName().toStdString())
            pages.push_back(Page()->objectName().toStdString());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << pages.back();
        ASSERT_NE(focus, Page()->Back) << pages.back();
        QTest::keyClick(focus, Qt::Key_Return);
        // The page Enter leads to has the keys (or the wizard has ended).
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                Wizard_Cumulative_Page* shown = Controller() ? Controller()->Current.data() : nullptr;
                return !shown || QApplication::activeWindow() == shown;
            },
            5000))
            << pages.back();
    }
    EXPECT_FALSE(Page());
    EXPECT_EQ(pages, (std::vector<std::string>{
                         "Wizard_Cumulative_New_FirstScreen", "Wizard_Cumulative_New_Joiner_Options",
                         "Wizard_Cumulative_New_Joiner_P45", "Wizard_Cumulative_New_Joiner_P45_Finish"}));
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_EQ(screen->TaxCodeBox->text().trimmed(), "522L");
    EXPECT_FALSE(screen->CummBtn->icon().isNull());
}

// Enter on a page's chosen option goes on as Next does, an arrow having chosen another first.
TEST_F(Wizard, EnterOnAnOptionGoesOnAsNext) {
    struct Step {
        std::vector<Qt::Key> Keys; // on the chosen option, before Enter
        const char* Then;          // the page Enter leads to
    };
    struct Case {
        bool Change;
        std::vector<Step> Steps;
    };
    const Case cases[] = {
        {false,
         {{{}, "Wizard_Cumulative_New_Joiner_Options"},
          {{Qt::Key_Down}, "Wizard_Cumulative_New_Joiner_BeginningofYear"}}},
        {true, {{{}, "Wizard_Cumulative_Change_PreviousPayTax"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Change);
        c.Change ? OpenChange() : OpenNew();
        ASSERT_TRUE(Start());
        for (const Step& step : c.Steps) {
            Wizard_Cumulative_Page* p = Page();
            ASSERT_TRUE(p);
            const auto chosen = std::find_if(p->Options.begin(), p->Options.end(),
                                             [](const QRadioButton* o) { return o->isChecked(); });
            ASSERT_NE(chosen, p->Options.end()) << p->objectName().toStdString();
            ASSERT_TRUE(QTest::qWaitForWindowActive(p));
            (*chosen)->setFocus(Qt::BacktabFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == *chosen; }));
            for (const Qt::Key key : step.Keys)
                QTest::keyClick(QApplication::focusWidget(), key);
            ASSERT_TRUE(qobject_cast<QRadioButton*>(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return Page("") == step.Then; })) << Page("");
            ASSERT_TRUE(QTest::qWaitForWindowActive(Page()));
        }
        Page()->Cancel->click();
        delete screen.data();
    }
}

TEST_F(Wizard, P46CodeIsCheckedOnEveryWayForwardAndOnlyAnAcceptedCodeIsHandedOn) {
    OpenNew();
    Start();
    Press(&Wizard_Cumulative_Page::NextBtn);
    Page()->Options[3]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P46");
    // Typed into the box and never left: Alt+N, or Enter in the box and then on Next.
    struct Case {
        const char* Typed;
        bool AltN;
        const char* Title;
        const char* BoxAfter;
    };
    for (const Case c : {Case{"K1000X", true, nullptr, "K1000X"}, Case{"K1000X", false, nullptr, "K1000X"},
                         Case{"1234567", true, "Too many characters", ""},
                         Case{"X522L", true, "Wrong month 1 entry", "X522L"}}) {
        Wizard_Cumulative_Page* p = Page();
        auto* b = p->box[0];
        b->setFocus(Qt::TabFocusReason);
        Settle();
        b->selectAll();
        b->del();
        QTest::keyClicks(b, c.Typed);
        const size_t told = prompter.History().size();
        if (c.AltN) {
            QTest::mouseClick(p->NextBtn, Qt::LeftButton);
        } else {
            QTest::keyClick(b, Qt::Key_Return);
            Settle();
            if (QApplication::focusWidget() == p->NextBtn) QTest::keyClick(p->NextBtn, Qt::Key_Return);
        }
        // Next pressed with the code not yet left: the box's check runs once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompter.History().size() > told; }, 2000)) << c.Typed;
        ASSERT_TRUE(Settle()); // so that a second refusal would have come
        ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P46") << c.Typed;
        ASSERT_EQ(prompter.History().size(), told + 1) << c.Typed << ": one refusal, shown once";
        if (c.Title) {
            EXPECT_EQ(prompter.History().back().Title, c.Title);
        }
        EXPECT_EQ(Page()->box[0]->text().trimmed().toStdString(), c.BoxAfter) << c.Typed;
        EXPECT_EQ(QApplication::focusWidget(), Page()->box[0]) << c.Typed;
    }
    // A sound code typed and never left goes through with a click on Next; Finish hands that code on.
    Wizard_Cumulative_Page* p = Page();
    p->box[0]->setFocus(Qt::TabFocusReason);
    Settle();
    p->box[0]->selectAll();
    p->box[0]->del();
    QTest::keyClicks(p->box[0], "K100");
    const size_t told = prompter.History().size();
    QTest::mouseClick(p->NextBtn, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Page("") == "Wizard_Cumulative_New_Joiner_P46_Finish"; }, 2000));
    EXPECT_EQ(prompter.History().size(), told);
    Press(&Wizard_Cumulative_Page::Finish);
    EXPECT_EQ(screen->TaxCodeBox->text().trimmed(), "K100");
}

TEST_F(Wizard, AmountsAndPeriodsStandPaddedAsEachPageLoads) {
    OpenNew();
    Start();
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals1");
    Type(0, "5");
    Type(1, "15000");
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals2");
    Type(0, "a");
    Type(1, "2262");
    Type(2, "58.5");
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals3");
    ExpectPaddedAsLoaded();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals4");
    ExpectPaddedAsLoaded();
    // Back to the first pages: the period, the amounts and the NIC line come back padded.
    Press(&Wizard_Cumulative_Page::Back);
    Press(&Wizard_Cumulative_Page::Back);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals2");
    ExpectPaddedAsLoaded();
    Press(&Wizard_Cumulative_Page::Back);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Totals1");
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "5");
    ExpectPaddedAsLoaded();
}

TEST_F(Wizard, ChangePagesShowTheirFiguresPaddedAndThePeriodPaddedWhenLeft) {
    OpenChange();
    session.CurrentEmployee.PreviousEmploymentPay = 1000;
    store::TotalsRecord t = store::BlankTotals();
    t.TaxablePayToDate = 5000;
    t.TaxToDate = 700.25f;
    t.EarningsAtLELToDate[0] = 377;
    t.TotalNICToDate[0] = 222.22f;
    t.SSPToDate = 10;
    t.GrossPayToDate = 5200;
    StoreMonth2(t);

    Start();
    Page()->Options[0]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_PreviousPayTax");
    ExpectPaddedAsLoaded();
    Press(&Wizard_Cumulative_Page::Back);
    Page()->Options[1]->click();
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals1");
    Type(0, "2");
    EXPECT_TRUE(rendered::EndsAtRightEdge(Page()->box[0]));
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "2");
    Press(&Wizard_Cumulative_Page::NextBtn);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_Change_Totals2");
    for (const char* name : {"Previousbox0", "Previousbox1"}) {
        auto* shown = Page()->findChild<QLineEdit*>(name);
        ASSERT_TRUE(shown) << name;
        EXPECT_TRUE(rendered::EndsAtRightEdge(shown)) << name;
    }
    EXPECT_EQ(Page()->findChild<QLineEdit*>("Previousbox0")->text().trimmed(), "1000.00");
    {
        // The note on the read-only figures stands beside them, to the right of the two boxes and
        // within their rows, and shows whole.
        QLabel* note = nullptr;
        for (QLabel* l : Page()->findChildren<QLabel*>())
            if (l->text().startsWith("These figures are shown for information only.")) note = l;
        ASSERT_TRUE(note);
        const auto* first = Page()->findChild<QLineEdit*>("Previousbox0");
        const auto* second = Page()->findChild<QLineEdit*>("Previousbox1");
        const QRect firstBox(first->mapTo(Page(), QPoint(0, 0)), first->size());
        const QRect secondBox(second->mapTo(Page(), QPoint(0, 0)), second->size());
        const QRect noteRect(note->mapTo(Page(), QPoint(0, 0)), note->size());
        EXPECT_GT(noteRect.left(), firstBox.right());
        EXPECT_LT(noteRect.top(), secondBox.bottom());
        EXPECT_GT(noteRect.bottom(), firstBox.top());
        EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    }
    ExpectPaddedAsLoaded();
    for (const char* next : {"Wizard_Cumulative_Change_Totals3", "Wizard_Cumulative_Change_Totals4",
                             "Wizard_Cumulative_Change_Totals5"}) {
        Press(&Wizard_Cumulative_Page::NextBtn);
        ASSERT_EQ(Page(""), next);
        ExpectPaddedAsLoaded();
    }
}

// The tax code handed to the wizard stands padded in front on every page that shows it, as it loads.
TEST_F(Wizard, TaxCodeStandsPaddedAsEachCodePageLoads) {
    OpenNew();
    Start();
    Press(&Wizard_Cumulative_Page::NextBtn);
    for (const auto& [option, name] : {std::pair<size_t, const char*>{0, "Wizard_Cumulative_New_Joiner_P45"},
                                       {2, "Wizard_Cumulative_New_Joiner_LateP45"},
                                       {3, "Wizard_Cumulative_New_Joiner_P46"}}) {
        ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_Options");
        Page()->Options[option]->click();
        Press(&Wizard_Cumulative_Page::NextBtn);
        ASSERT_EQ(Page(""), name);
        EXPECT_EQ(Page()->box[0]->text().trimmed(), "522L") << name;
        EXPECT_TRUE(rendered::EndsAtRightEdge(Page()->box[0]))
            << name << ": \"" << Page()->box[0]->text().toStdString() << '"';
        Press(&Wizard_Cumulative_Page::Back);
    }
}

// The late-P45 code box keeps the last 8 characters of a longer text, as its right-aligned field does.
TEST_F(Wizard, LateP45CodeKeepsItsLastEightCharacters) {
    OpenNew();
    Joiner(2);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_LateP45");
    Type(0, "1234567890");
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "34567890");
    EXPECT_EQ(Controller()->State.WizardTaxCode, "34567890");
    Type(0, "K100");
    EXPECT_EQ(Page()->box[0]->text().trimmed(), "K100");
    EXPECT_EQ(Controller()->State.WizardTaxCode, "K100");
}

// On the P46 page with no code yet, the keys still reach the statements, Back and Next: a statement fills
// the box, Next says the code is missing, Back goes to the options.
TEST_F(Wizard, P46EmptyCodeBoxLetsTheKeysOut) {
    OpenNew();
    screen->TaxCodeBox->setText("");
    Joiner(3);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P46");
    auto* box = Page()->box[0];
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, 2000));
    ASSERT_TRUE(box->text().trimmed().isEmpty());

    QTest::keyClick(box, Qt::Key_B, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->text().trimmed() == "522L"; }, 2000));
    EXPECT_EQ(Page()->Month1Combo->currentIndex(), 1);

    box->setFocus(Qt::TabFocusReason);
    Settle();
    box->selectAll();
    box->del();
    const size_t told = prompter.History().size();
    QTest::mouseClick(Page()->NextBtn, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompter.History().size() > told; }, 2000));
    EXPECT_EQ(prompter.History().back().Title, "No tax code");
    EXPECT_NE(prompter.History().back().Text.find("Use one of the three options"), std::string::npos);
    ASSERT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P46");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }, 2000));

    QTest::keyClick(box, Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Page("") == "Wizard_Cumulative_New_Joiner_Options"; }, 2000));
}

// The first two pages' options take the access letters they are written with; Enter on an option presses
// Next, which has no letter of its own.
TEST_F(Wizard, NewEmployeeOptionsTakeTheirOwnLetters) {
    OpenNew();
    Start();
    for (const char* name : {"Wizard_Cumulative_New_FirstScreen", "Wizard_Cumulative_New_Joiner_Options"}) {
        ASSERT_EQ(Page(""), name);
        QPointer<Wizard_Cumulative_Page> p = Page();
        p->Options[1]->click();
        QTest::keyClick(p, Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return p && p->Options[0]->isChecked(); }, 2000)) << name;
        EXPECT_EQ(Page(""), name);
        EXPECT_TRUE(AccessLetter(p->NextBtn->text()).isNull()) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Page("") != name; }, 2000)) << name;
    }
    EXPECT_EQ(Page(""), "Wizard_Cumulative_New_Joiner_P45");
}
