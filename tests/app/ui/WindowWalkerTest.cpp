// Walks the wizards and dialogs the screens open, page by page where each page is a window of its own,
// on a practice that reaches them all: a leaver, an employee with an address, the Gateway's details
// and the stand-in Gateway. On each window: wholly on the screen, the focus where it belongs and shown
// at once, Enter and Escape as everywhere, no access letter used twice, no text cut short.
// The main menu's screens are found from its buttons, a new one walked without a row of its own; every
// widget class the screen libraries compile (ScreenClasses.h) is met on a walk or named with why it is not.
#include "WindowWalkerCrawl.h"

namespace window_walker {

// Every test of this program runs on the measured screen, whichever test makes the application first.
class MeasuredScreen : public testing::Environment {
  public:
    void SetUp() override { UseMeasuredScreen(); }
};
[[maybe_unused]] const testing::Environment* const measuredScreen =
    testing::AddGlobalTestEnvironment(new MeasuredScreen);

std::string RowTestName(const testing::TestParamInfo<WindowRow>& info) {
    std::string name;
    for (const char c : std::string(info.param.Name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// Every row's texts read (CheckWindow measures them), and the main menu's behind them; walked again on a
// desktop with a dark theme (PAYROLL_DARK_DESKTOP), where the screens read as on a light one.
class WindowWalk : public WindowWalker, public testing::WithParamInterface<WindowRow> {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsSet("PAYROLL_DARK_DESKTOP"))
            dark = std::make_unique<text_contrast::DarkDesktop>();
        WindowWalker::SetUp();
    }
    void TearDown() override {
        WindowWalker::TearDown();
        dark.reset();
    }

  private:
    std::unique_ptr<text_contrast::DarkDesktop> dark;
};

TEST_P(WindowWalk, IsOnTheScreenAndWorksByKeys) {
    Walk(GetParam());
    if (!mainWindow || !mainWindow->isVisible()) return;
    const auto unreadable = text_contrast::UnreadableTexts(mainWindow.get());
    std::string all;
    for (const auto& text : unreadable)
        all += "\n    " + text;
    EXPECT_TRUE(unreadable.empty()) << "the main window:" << all;
}

INSTANTIATE_TEST_SUITE_P(Walks, WindowWalk, testing::ValuesIn(Rows()), RowTestName);

// Every screen the main menu opens is walked, by its row or by the menu's own route.
TEST_F(WindowWalker, EveryMenuScreenIsWalked) {
    const MenuWalk walk = WalkMenuScreens(*this);
    EXPECT_FALSE(walk.Walked.empty());
    std::string all;
    for (const auto& [row, problems] : walk.Problems)
        for (const auto& p : problems)
            all += "\n    " + row + ": " + p;
    EXPECT_TRUE(all.empty()) << all;
}

// Plants a button on the main menu that opens a planted screen as the program opens its screens.
void PlantMenuButton(WindowWalker& t, bool tied) {
    auto* button = new QPushButton("Planted", t.Menu());
    button->setObjectName(tied ? "PlantedTied" : "PlantedUntied");
    button->show();
    QObject::connect(button, &QPushButton::clicked, t.Menu(), [button, tied] {
        auto* screen = common::ui::NewScreen<PlantedScreen>(button, tied);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        common::ui::OpenScreen(*screen, button, {});
    });
}

// The menu's route walks a screen no row names: a planted one is walked, and its caption whose box stands
// in a layout of its own fails the walk unless the caption was made with its box.
TEST_F(WindowWalker, TheMenuRouteWalksAPlantedScreenWithoutARow) {
    for (const bool tied : {false, true}) {
        SCOPED_TRACE(tied ? "tied" : "untied");
        const std::string row = tied ? "menu PlantedTied" : "menu PlantedUntied";
        // The menu's other screens are walked by EveryMenuScreenIsWalked.
        const MenuWalk walk = WalkMenuScreens(
            *this, [tied](WindowWalker& t) { PlantMenuButton(t, tied); }, row);
        const auto walked = std::find_if(walk.Walked.begin(), walk.Walked.end(),
                                         [&](const auto& w) { return w.first == row; });
        ASSERT_NE(walked, walk.Walked.end()) << "the planted screen was not walked";
        EXPECT_EQ(walked->second, tied ? "PlantedTiedFrm" : "PlantedUntiedFrm");
        const auto& problems = walk.Problems.at(row);
        std::string all;
        for (const auto& p : problems)
            all += "\n    " + p;
        const bool caption = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
            return p.find("Planted box") != std::string::npos;
        });
        if (tied) {
            EXPECT_TRUE(problems.empty()) << all;
        } else {
            EXPECT_TRUE(caption) << "the untied caption passed the walk:" << all;
        }
    }
}

// The widget classes of the screen libraries no walk meets, each with why.
const std::map<std::string, std::string>& OutOfReach() {
    static const std::map<std::string, std::string> named = {
        // Out of the walk's reach.
        {"app::ui::HelpWindow", "the help: every walked window opens it by F1 and stands beside it "
                                "(CheckWindow), and the help window's own tests try it"},
        {"app::ui::Miscellaneous_SetIRTest",
         "the service mode's test switch, opened by a hidden key of the menu, never by the clerk's work"},
        {"common::ui::Miscellaneous_CalendarFrm", "the calendar a date box's button drops down: a popup of "
                                                  "that box, placed and tried by the calendar tests"},
        {"common::ui::Miscellaneous_WordLoadingfrm", "a notice standing only while a document loads"},
        {"efiling::ui::DPS_Loadingfrm", "a notice standing only while HMRC's messages load"},
        {"efiling::ui::Wizard_EFiling_Transmission",
         "stands only while a return is sent; the walk waits for it to go"},
    };
    return named;
}

// The classes met opening every row's window and every screen of the menu (the windows shown on the way
// too), each on a walker of its own: as the walks recorded them, and a row none recorded opened here.
std::set<std::type_index> MetOnTheWalks(WindowWalker& suite) {
    std::vector<WindowRow> rows = CrawlStarts(suite);
    suite.CloseAllButMain();
    suite.mainWindow.reset();
    const auto compiled = screen_classes::CompiledWidgets();
    std::set<std::type_index> met;
    int opened = 0;
    for (const WindowRow& row : rows) {
        if (const auto recorded = walked::Read(row.Name, compiled)) {
            met.insert(recorded->begin(), recorded->end());
            continue;
        }
        FreshWalker walker;
        walker.SetUp();
        if (testing::Test::HasFatalFailure()) return met;
        bool walkedWhileOpen = false;
        walker.OpenToWalk(
            row, [](QWidget*) {}, walkedWhileOpen);
        walked::Record(row.Name, walker.met);
        met.insert(walker.met.begin(), walker.met.end());
        walker.TearDown();
        ++opened;
    }
    std::cout << rows.size() - opened << " of " << rows.size() << " rows met as the walks recorded them, "
              << opened << " opened here" << std::endl;
    // The screens each row's window opens, as the crawl recorded them, and crawled here where it did not.
    crawl::Crawler crawler;
    int crawled = 0;
    for (const WindowRow& row : rows) {
        if (const auto recorded = walked::Read(crawl::RecordName(row), compiled)) {
            met.insert(recorded->begin(), recorded->end());
            continue;
        }
        const crawl::Findings found = crawler.CrawlRow(row);
        if (testing::Test::HasFatalFailure()) return met;
        walked::Record(crawl::RecordName(row), found.Met);
        met.insert(found.Met.begin(), found.Met.end());
        ++crawled;
    }
    std::cout << rows.size() - crawled << " of " << rows.size() << " crawls met as recorded, " << crawled
              << " crawled here" << std::endl;
    return met;
}

// Every widget class the screen libraries compile is met on a walk (its window, a page or card of it, or a
// control in it), or named as out of the walk's reach with why.
TEST_F(WindowWalker, EveryCompiledScreenClassIsWalkedOrNamed) {
    const auto faults =
        screen_classes::ReachFaults(screen_classes::CompiledWidgets(), MetOnTheWalks(*this), OutOfReach());
    std::string all;
    for (const auto& f : faults)
        all += "\n    " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " classes:" << all;
}

// The reach check fails a compiled widget class that no walk met and that is not named, and a name that no
// longer stands; a class met, or named, passes.
TEST(WalkerChecks, FindAScreenClassNeitherWalkedNorNamed) {
    class PlantedWalked : public QWidget {};
    class PlantedNamed : public QWidget {};
    class PlantedNew : public QWidget {};
    const std::vector<screen_classes::Compiled> found = {
        {"planted::ui::PlantedWalked", &typeid(PlantedWalked)},
        {"planted::ui::PlantedNamed", &typeid(PlantedNamed)},
        {"planted::ui::PlantedNew", &typeid(PlantedNew)}};
    std::set<std::type_index> met;
    screen_classes::AddWithBases(typeid(PlantedWalked), met);
    EXPECT_TRUE(met.count(typeid(QWidget))) << "a class met brings its bases";
    const std::map<std::string, std::string> named = {{"planted::ui::PlantedNamed", "opened by nothing"},
                                                      {"planted::ui::Gone", "no longer compiled"}};
    const auto faults = screen_classes::ReachFaults(found, met, named);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].rfind("planted::ui::PlantedNew: compiled but never met", 0), 0u) << faults[0];
    EXPECT_EQ(faults[1].rfind("planted::ui::Gone: named as out of reach, but no longer compiled", 0), 0u)
        << faults[1];
    // The screen libraries' own list holds widgets, and a known screen among them.
    const auto widgets = screen_classes::CompiledWidgets();
    EXPECT_TRUE(std::any_of(widgets.begin(), widgets.end(), [](const auto& c) {
        return *c.Type == typeid(statutory::ui::Wizard_SSPDiaryfrm);
    }));
    EXPECT_TRUE(std::all_of(widgets.begin(), widgets.end(), [](const auto& c) {
        return screen_classes::DerivesFrom(*c.Type, typeid(QWidget));
    }));
}

// Every box whose leaving is checked, given a value it refuses on a real display under a window manager,
// stops every way of ending the entry: no button acts, nothing is written, the window stays and the box
// keeps the focus. Run under a window manager only (registered so).
TEST_F(WindowWalker, ARefusedValueStopsEveryWayOfEndingTheEntry) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a window manager's messages";
    CloseAllButMain();
    mainWindow.reset();
    std::vector<WindowRow> rows = Rows();
    rows.insert(rows.end(), RefusalRows().begin(), RefusalRows().end());
    const std::optional<std::string> part = KeepThisPartsRows(rows);
    ASSERT_TRUE(part) << "PAYROLL_TEST_PART is \"" << std::getenv("PAYROLL_TEST_PART") << "\", not i/n";
    RefusalTally tally;
    std::vector<std::string> faults;
    platform::QtPrompter screen;
    for (const WindowRow& row : rows) {
        const std::string name = row.Name;
        FreshWalker walker;
        walker.SetUp();
        if (HasFatalFailure()) return;
        std::set<QWidget*> walked;
        // Each card of a window with cards in turn.
        auto walk = [&](QWidget* window) {
            const QPointer<QWidget> alive = window;
            std::vector<std::string> found;
            auto add = [&](const std::vector<std::string>& more) {
                found.insert(found.end(), more.begin(), more.end());
            };
            add(RefusalFaults(window, walker.prompter, tally, walked, &screen));
            for (auto* cards : window->findChildren<QTabWidget*>()) {
                if (!alive || !alive->isVisible() || cards->window() != window || !cards->isVisible())
                    continue;
                for (int card = 0; card < cards->count(); ++card) {
                    if (!alive || !alive->isVisible()) break;
                    if (!cards->isTabEnabled(card)) continue;
                    cards->setCurrentIndex(card);
                    Settle();
                    if (alive && alive->isVisible() && cards->currentIndex() == card)
                        add(RefusalFaults(window, walker.prompter, tally, walked, &screen));
                }
            }
            for (const auto& f : NewRefusalFaults(name, found))
                faults.push_back(name + ": " + f);
        };
        bool walkedWhileOpen = false;
        QWidget* window = walker.OpenToWalk(row, walk, walkedWhileOpen);
        walked::Record(name, walker.met);
        if (!walkedWhileOpen && window) walk(window);
        if (!walkedWhileOpen && !window) std::cout << "[refusal walk] " << name << " did not open\n";
        walker.TearDown();
    }
    std::cout << "refusal walk" << *part << ": " << tally.Boxes << " boxes\n";
    for (const auto& [kind, count] : tally.Ways)
        std::cout << "  " << kind << ": " << count << " tried\n";
    for (const auto& box : tally.Untested)
        std::cout << "  took every value tried: " << box << std::endl;
    std::string all;
    for (const auto& f : faults)
        all += "\n    " + f;
    EXPECT_TRUE(faults.empty()) << all;
    EXPECT_GT(tally.Boxes, 0) << "no box with a check was found";
}

} // namespace window_walker
