// Back and Next from every wizard page the walk opens, each on a practice of its own: where each goes, as
// the wizard's page order and its skips give it, and Back after Next coming home to the page left. A page
// of a new wizard is met by the walk (every compiled screen class is), and fails here until its steps are
// written down.
#include "WindowWalkerFixture.h"

#include <gtest/gtest-spi.h>

namespace window_walker {
namespace {

// The page the clerk sees in a window: the current page of its stacks named as a wizard page, innermost,
// or the window itself.
QString PageShown(QWidget* window) {
    QString page = window->objectName();
    int depth = -1;
    for (auto* stack : window->findChildren<QStackedWidget*>()) {
        if (stack->window() != window || !stack->isVisible() || !stack->currentWidget()) continue;
        const QString name = stack->currentWidget()->objectName();
        int d = 0;
        for (QWidget* up = stack; up && up != window; up = up->parentWidget())
            ++d;
        if (name.startsWith("Wizard_") && d > depth) {
            page = name;
            depth = d;
        }
    }
    return page;
}

// The wizard's own button of the page by its caption as shown ("Back", "Next"), arrows aside.
QAbstractButton* WizardButton(QWidget* window, const QString& word) {
    for (auto* b : window->findChildren<QPushButton*>()) {
        if (b->window() != window || !b->isVisible()) continue;
        QString shown = OneLine(b->text());
        shown.remove('<').remove('>');
        if (shown.simplified().compare(word, Qt::CaseInsensitive) == 0) return b;
    }
    return nullptr;
}

// Chooses the first option shown on the page where none of them is chosen; whether one was.
bool ChooseFirstShownOption(QWidget* window) {
    std::vector<QRadioButton*> shown;
    for (auto* option : window->findChildren<QRadioButton*>())
        if (option->window() == window && option->isVisible() && option->isEnabled()) shown.push_back(option);
    if (shown.empty() || std::any_of(shown.begin(), shown.end(), [](auto* o) { return o->isChecked(); }))
        return false;
    shown.front()->click();
    Settle();
    return true;
}

// Where a press of the page's button leads: the page shown after it (a window that opened, the same
// window's page, or "closed" and the window the keys went back to), after any messages said on the way
// ("\"title\" then ..."). A window that opens modal over the page is named and closed. `landed` is the
// wizard window shown after the press, where one is.
std::string PressAndSee(WindowWalker& walker, QWidget* window, QAbstractButton* button,
                        QPointer<QWidget>& landed) {
    landed = nullptr;
    QSet<QWidget*> shownBefore;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shownBefore.insert(w);
    const std::size_t said = walker.prompter.History().size();
    const QPointer<QWidget> alive = window;
    QStringList modals;
    QTimer guard;
    guard.setInterval(5);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !shownBefore.contains(modal) && !modal->objectName().startsWith("Wizard_")) {
            modals << modal->objectName();
            modal->close();
        }
    });
    guard.start();
    button->click();
    Settle();
    guard.stop();
    std::string seen;
    for (std::size_t m = said; m < walker.prompter.History().size(); ++m)
        seen += "\"" + walker.prompter.History()[m].Title + "\" then ";

    for (const QString& modal : modals)
        seen += modal.toStdString() + " closed then ";
    QWidget* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !shownBefore.contains(w) && !modals.contains(w->objectName()) &&
            (!opened || w->objectName().startsWith("Wizard_")))
            opened = w;
    if (opened) {
        landed = opened;
        return seen + PageShown(opened).toStdString();
    }
    if (alive && window->isVisible()) {
        landed = window;
        return seen + PageShown(window).toStdString();
    }
    QWidget* back = QApplication::activeWindow();
    return seen + "closed" +
           (back && back->isVisible() ? ", back to " + back->objectName().toStdString() : std::string());
}

// The pages whose Next sends to the Gateway: a walk that reaches one stops there ("sends"); the walk's rows
// after sending try what follows.
const std::set<std::string>& PagesThatSend() {
    static const std::set<std::string> pages = {"Wizard_P45Part1_1", "Wizard_P45Part3_2", "Wizard_P46_1",
                                                "Wizard_EOY_P383", "Wizard_EOY8"};
    return pages;
}

// Each wizard page the walk opens, by its row: where Back goes from it, and the pages Next leads through
// from it ("A > B"), as the row opens it (the walk's practice, nothing typed) and as the wizard's page order
// gives it. A step that stays says the messages that kept it ("\"Error\" then Wizard_EOY4"); "closed" ends
// the wizard; "-" where the page has no such button.
// Rows opened again on a practice changed first, for the pages the walk's practice never reaches: each
// stands in the steps below as "row (what)".
struct Variant {
    const char* Row;
    const char* What;
    std::function<void(WindowWalker&)> Change;
};
const std::vector<Variant>& Variants() {
    static const std::vector<Variant> variants = {
        // An NHS member, paid less than her salary while sick: the SSP wizard's pension page.
        {"Wizard_SSP page 2", "an NHS member",
         [](WindowWalker& t) {
             store::EmployeeRecord nurse = t.session->Data.ReadEmployeeRecord(1);
             nurse.PensionScheme = 1;
             t.session->Data.WriteEmployeeRecord(1, nurse);
         }},
    };
    return variants;
}

struct Steps {
    const char* Back;
    const char* Next;
};
const std::map<std::string, Steps>& WizardSteps() {
    static const std::map<std::string, Steps> steps = {
        {"Wizard_EOY1", {"closed, back to EndofYear_MainFrm", "Wizard_EOY2 > Wizard_EOY3 > -"}}, // Wizard_EOY1
        {"Wizard_EOY2", {"Wizard_EOY1", "Wizard_EOY3 > -"}}, // Wizard_EOY2
        {"Wizard_EOY3", {"Wizard_EOY2", "-"}}, // Wizard_EOY3
        {"Wizard_EOY4", {"Wizard_EOY3", "Wizard_EOY5 > Wizard_EOY6 > Wizard_EOY7 > Wizard_EOY7a > Wizard_EOY7b > \"WARNING\" then Wizard_EOY7b"}}, // Wizard_EOY4
        {"Wizard_EOY5", {"Wizard_EOY4", "Wizard_EOY6 > Wizard_EOY7 > Wizard_EOY7a > Wizard_EOY7b > \"WARNING\" then Wizard_EOY7b"}}, // Wizard_EOY5
        {"Wizard_EOY6", {"Wizard_EOY5", "Wizard_EOY7 > Wizard_EOY7a > Wizard_EOY7b > \"WARNING\" then Wizard_EOY7b"}}, // Wizard_EOY6
        {"Wizard_EOY7", {"Wizard_EOY6", "Wizard_EOY7a > Wizard_EOY7b > \"WARNING\" then Wizard_EOY7b"}}, // Wizard_EOY7
        {"Wizard_EOY7a", {"Wizard_EOY7", "Wizard_EOY7b > \"WARNING\" then Wizard_EOY7b"}}, // Wizard_EOY7a
        {"Wizard_EOY7b", {"Wizard_EOY7a", "\"WARNING\" then Wizard_EOY7b"}}, // Wizard_EOY7b
        {"Wizard_EOY8", {"Wizard_EOY7b", "-"}}, // Wizard_EOY8
        {"Wizard_EOY10", {"-", "closed, back to Payroll_MDIfrm"}}, // Wizard_EOY10
        {"Wizard_EOY12", {"-", "closed, back to Payroll_MDIfrm"}}, // Wizard_EOY12
        {"Wizard_EOYAmend1", {"Wizard_EOY1", "Wizard_EOYAmend2 > Wizard_EOYAmend3 > Wizard_EOY3 > -"}}, // Wizard_EOYAmend1
        {"Wizard_EOYAmend2", {"Wizard_EOYAmend1", "Wizard_EOYAmend3 > Wizard_EOY3 > -"}}, // Wizard_EOYAmend2
        {"Wizard_EOYAmend3", {"Wizard_EOYAmend2", "Wizard_EOY3 > -"}}, // Wizard_EOYAmend3
        {"Wizard_EOYAmend4", {"-", "closed, back to Payroll_MDIfrm"}}, // Wizard_EOYAmend4
        {"Wizard_EOY_P381", {"Wizard_EOY1", "Wizard_EOY_P382 > Wizard_EOY_P383 > -"}}, // Wizard_EOY_P381
        {"Wizard_EOY_P382", {"Wizard_EOY_P381", "Wizard_EOY_P383 > -"}}, // Wizard_EOY_P382
        {"Wizard_EOY_P383", {"Wizard_EOY_P382", "-"}}, // Wizard_EOY_P383
        {"Wizard_EOY_P385", {"-", "closed, back to Payroll_MDIfrm"}}, // Wizard_EOY_P385
        // The file's folder is kept for the program's run (never saved): here the folder of the walk before,
        // whose practice is gone, so writing the file is refused and the page stays.
        {"Wizard_SPPA", {"closed", "Wizard_SPPA2 > Wizard_SPPA3 > Wizard_SPPA4 > \"SPPA File\" then \"Error writing file.\" then Wizard_SPPA4"}}, // Wizard_SPPA1
        {"Wizard_EOY_P35_1", {"-", "Wizard_EOY_P35_2 > Wizard_EOY_P35_3 > \"WARNING\" then Wizard_EOY_P35_4 > -"}}, // Wizard_EOY_P35_1
        {"Wizard_EOY_P35_2", {"Wizard_EOY_P35_1", "Wizard_EOY_P35_3 > \"WARNING\" then Wizard_EOY_P35_4 > -"}}, // Wizard_EOY_P35_2
        {"Wizard_EOY_P35_3", {"Wizard_EOY_P35_2", "\"WARNING\" then Wizard_EOY_P35_4 > -"}}, // Wizard_EOY_P35_3
        {"Wizard_EOY_P35_4", {"Wizard_EOY_P35_3", "-"}}, // Wizard_EOY_P35_4
        {"Wizard_P45Part1_1", {"-", "sends"}}, // Wizard_P45Part1_1
        {"Wizard_P45Part1_2", {"-", "PrintOutput_P45Frm"}}, // Wizard_P45Part1_2
        {"Wizard_P46_1", {"-", "sends"}}, // Wizard_P46_1
        {"Wizard_P45Part3_1", {"Wizard_P45Part3_1", "Wizard_P45Part3_2 > -"}}, // Wizard_P45Part3_1
        {"Wizard_P45Part3_2", {"Wizard_P45Part3_1", "-"}}, // Wizard_P45Part3_2
        {"Wizard_P46_2", {"-", "closed, back to Payroll_MDIfrm"}}, // Wizard_P46_2
        {"Wizard_XmasBonus", {"closed, back to TemporaryAdjustments_ExtraPaymentsfrm", "Wizard_XmasBonus2 > \"Zero entry\" then Wizard_XmasBonus2"}}, // Wizard_XmasBonus1
        {"Wizard_SSP", {"-", "\"No SSP days\" then Wizard_SSP2 > -"}}, // Wizard_SSP1
        {"Wizard_SSP page 2 (an NHS member)", {"Wizard_SSP1", "Wizard_SSP3 > -"}}, // Wizard_SSP2
        {"Wizard_SSP page 2", {"Wizard_SSP1", "-"}}, // Wizard_SSP2
        {"Wizard_SMP kind", {"closed, back to TemporaryAdjustments_Mainfrm", "Wizard_SMP1 > Wizard_SMP2 > Wizard_SMP3 > Wizard_SMP4 > \"No Start Date\" then Wizard_SMP4"}}, // Wizard_SMP0
        {"Wizard_SMP scheme", {"Wizard_SMP0", "Wizard_SMP2 > Wizard_SMP3 > Wizard_SMP4 > \"No Start Date\" then Wizard_SMP4"}}, // Wizard_SMP1
        {"Wizard_SMP new scheme", {"Wizard_SMP1", "Wizard_SMP3 > Wizard_SMP4 > \"No Start Date\" then Wizard_SMP4"}}, // Wizard_SMP2
        {"Wizard_SMP new scheme average", {"Wizard_SMP2", "Wizard_SMP4 > \"No Start Date\" then Wizard_SMP4"}}, // Wizard_SMP3
        {"Wizard_SMP dates", {"Wizard_SMP3", "\"No Start Date\" then Wizard_SMP4"}}, // Wizard_SMP4
        {"Wizard_SMP contract", {"Wizard_SMP4", "Wizard_SMP6 > -"}}, // Wizard_SMP5
        {"Wizard_SMP calculate", {"Wizard_SMP5", "-"}}, // Wizard_SMP6
        {"Wizard_SMP pay", {"Wizard_SMP6", "-"}}, // Wizard_SMP7
        {"Wizard_SMP old scheme", {"Wizard_SMP0", "Wizard_SMP_Old2 > Wizard_SMP_Old3 > -"}}, // Wizard_SMP_Old1
        {"Wizard_SMP old scheme weeks", {"Wizard_SMP_Old1", "Wizard_SMP_Old3 > -"}}, // Wizard_SMP_Old2
        {"Wizard_SPP father", {"Wizard_SMP0", "Wizard_SMP_Old2 > Wizard_SMP_Old3 > -"}}, // Wizard_SMP_Old1
        {"Wizard_SAP", {"Wizard_SMP0", "Wizard_SMP2 > Wizard_SMP3 > Wizard_SMP4 > \"No Start Date\" then Wizard_SMP4"}}, // Wizard_SMP1
        {"CumulativeWizard", {"closed, back to Employee_MainDetailsFrm", "Wizard_Cumulative_New_Joiner_Options > Wizard_Cumulative_New_Joiner_P45 > \"No tax code\" then Wizard_Cumulative_New_Joiner_P45"}}, // Wizard_Cumulative_New_FirstScreen
        {"Wizard_Cumulative_New_Joiner_P45", {"Wizard_Cumulative_New_Joiner_Options", "\"No tax code\" then Wizard_Cumulative_New_Joiner_P45"}}, // Wizard_Cumulative_New_Joiner_P45
        {"Wizard_Compliance", {"closed, back to PrintOutput_Mainfrm", "Wizard_Compliance2 > \"Error\" then Wizard_Compliance2"}}, // Wizard_Compliance1
    };
    return steps;
}

} // namespace

TEST_F(WindowWalker, EveryWizardPageGoesBackAndOnWhereItsOrderSays) {
    CloseAllButMain();
    mainWindow.reset();
    std::vector<WindowRow> rows;
    for (const WindowRow& row : Rows())
        if (std::string(row.Name).find("Wizard") != std::string::npos) rows.push_back(row);
    const std::optional<std::string> part = KeepThisPartsRows(rows);
    ASSERT_TRUE(part) << "PAYROLL_TEST_PART is \"" << std::getenv("PAYROLL_TEST_PART") << "\", not i/n";
    std::vector<std::string> faults;
    // What one opening showed: the page as the row opened it, and where its button led.
    struct Pressed {
        bool Wizard = false;
        std::string Origin, Led = "-";
    };
    // The page a step ends on, past the messages said on the way.
    const auto endOf = [](const std::string& led) {
        const auto then = led.rfind(" then ");
        return then == std::string::npos ? led : led.substr(then + 6);
    };
    // Opens the row's page on a practice of its own and presses Back; or presses Next and goes on by Next
    // while it reaches another page, each page reached left by Back (which must come home) and Next again.
    const auto walk = [&](const WindowRow& row, const std::string& name, const Variant* variant, bool forward) {
        Pressed seen;
        FreshWalker walker;
        walker.SetUp();
        if (HasFatalFailure()) return seen;
        if (variant) variant->Change(walker);
        auto look = [&](QWidget* window) {
            seen.Wizard = IsWizardPage(window);
            seen.Origin = PageShown(window).toStdString();
            if (!seen.Wizard) return;
            QPointer<QWidget> at = window;
            std::string page = seen.Origin;
            std::vector<std::string> chain;
            for (int step = 0; step < 12 && at; ++step) {
                QAbstractButton* button = WizardButton(at, forward ? "Next" : "Back");
                // A page whose Next waits for a choice: its first option chosen, as a clerk goes on.
                if (forward && button && !button->isEnabled() && ChooseFirstShownOption(at))
                    button = WizardButton(at, "Next");
                if (!button || !button->isEnabled()) {
                    if (!chain.empty() || !forward) chain.push_back("-");
                    break;
                }
                if (forward && PagesThatSend().count(page)) {
                    chain.push_back("sends");
                    break;
                }
                QPointer<QWidget> landed;
                const std::string led = PressAndSee(walker, at, button, landed);
                chain.push_back(led);
                if (!forward || !landed || !IsWizardPage(landed) || PageShown(landed).toStdString() == page)
                    break;
                const std::string reached = PageShown(landed).toStdString();
                // Back from the page reached comes home, and Next from there reaches it again.
                if (QAbstractButton* back = WizardButton(landed, "Back"); back && back->isEnabled()) {
                    QPointer<QWidget> home;
                    const std::string cameBack = PressAndSee(walker, landed, back, home);
                    if (endOf(cameBack) != page) {
                        faults.push_back(name + ": Back from " + reached + " led to " + cameBack +
                                         ", not back to " + page);
                        break;
                    }
                    // A page made anew on the way back asks its choice again, as the clerk meets it.
                    if (home) ChooseFirstShownOption(home);
                    QAbstractButton* again = home ? WizardButton(home, "Next") : nullptr;
                    if (!again || !again->isEnabled()) break;
                    const std::string onAgain = PressAndSee(walker, home, again, landed);
                    if (endOf(onAgain) != reached) {
                        faults.push_back(name + ": Next from " + page + " after Back led to " +
                                         onAgain + ", where it first led to " + reached);
                        break;
                    }
                }
                at = landed;
                page = reached;
            }
            std::string joined;
            for (const auto& c : chain)
                joined += (joined.empty() ? "" : " > ") + c;
            seen.Led = joined.empty() ? "-" : joined;
        };
        bool walkedWhileOpen = false;
        QWidget* window = nullptr;
        {
            // The opening's own checks (the window the row opens, what stands after it closes) are the walk's
            // tests; here the wizard is left by its Back and Next, which they do not expect.
            testing::TestPartResultArray opening;
            testing::ScopedFakeTestPartResultReporter quiet(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &opening);
            window = walker.OpenToWalk(row, look, walkedWhileOpen);
            if (!walkedWhileOpen && window) look(window);
        }
        walker.TearDown();
        return seen;
    };
    // Every row, and the rows opened again on a practice changed first.
    std::vector<std::tuple<std::string, WindowRow, const Variant*>> walks;
    for (const WindowRow& row : rows) {
        walks.emplace_back(row.Name, row, nullptr);
        for (const Variant& v : Variants())
            if (row.Name == std::string(v.Row)) walks.emplace_back(std::string(v.Row) + " (" + v.What + ")", row, &v);
    }
    std::set<std::string> met;
    for (const auto& [name, row, variant] : walks) {
        SCOPED_TRACE(name);
        const Pressed back = walk(row, name, variant, false);
        if (!back.Wizard) continue;
        const Pressed next = walk(row, name, variant, true);
        met.insert(name);
        std::cout << "[wizard steps] {\"" << name << "\", {\"" << back.Led << "\", \"" << next.Led
                  << "\"}}, // " << back.Origin << std::endl;
        const auto expected = WizardSteps().find(name);
        if (expected == WizardSteps().end()) {
            faults.push_back(name + ": a wizard page with no steps written down (Back " + back.Led + "; Next " +
                             next.Led + ")");
            continue;
        }
        if (back.Led != expected->second.Back)
            faults.push_back(name + ": Back led to " + back.Led + ", where its order gives " +
                             expected->second.Back);
        if (next.Led != expected->second.Next)
            faults.push_back(name + ": Next led through " + next.Led + ", where its order gives " +
                             expected->second.Next);
    }
    if (part->empty())
        for (const auto& [row, steps] : WizardSteps())
            if (!met.count(row)) faults.push_back(row + ": steps written down for a page the walk does not open");
    std::string all;
    for (const auto& f : faults)
        all += "\n    " + f;
    EXPECT_TRUE(faults.empty()) << all;
}

} // namespace window_walker
