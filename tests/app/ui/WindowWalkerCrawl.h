// The crawl: from each window a walk opens, every button that does not leave it is pressed in turn, and
// each screen a press opens (found by its recorded opening, never by its name) is walked as the rows' windows
// are, one level deeper too. A screen another screen opens is walked without a row of its own.
#pragma once

#include <cxxabi.h>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabBar>
#include <chrono>
#include <deque>
#include <numeric>

#include "WindowWalkerFixture.h"

namespace window_walker {

const std::map<std::string, std::string>& OutOfReach();
// The windows the crawl starts from: the rows', the refusal rows' and the main menu's screens.
std::vector<WindowRow> CrawlStarts(WindowWalker& suite);

namespace crawl {

// The buttons the crawl never presses, by their window and their own name, each with why: what they start
// has no stand-in the program's shell lets a test put in its place.
inline const std::map<std::pair<std::string, std::string>, std::string>& ButtonsNotPressed() {
    static const std::map<std::pair<std::string, std::string>, std::string> buttons = {
        {{"PersonalProfile_Photographfrm", "SSCommand2"},
         "runs the scanner program, which waits on a scanner for up to three minutes"},
        {{"Backup_CDFormFrm", "OK"}, "runs the CD writing program"},
    };
    return buttons;
}

inline std::string ClassName(const QWidget* w) {
    int status = 0;
    char* named = abi::__cxa_demangle(typeid(*w).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && named ? named : typeid(*w).name();
    std::free(named);
    return name;
}

// A window of Qt's own (a file, printer or colour chooser, and the windows they open): no screen of the
// program's, so never walked.
inline bool QtsOwn(const QWidget* w) {
    const std::string name = ClassName(w);
    return name.rfind('Q', 0) == 0 && name.find("::") == std::string::npos;
}

// A window the walks leave to itself: named out of their reach for a reason of its own (a notice standing
// while work runs, the help, the calendar), not for want of a row.
inline bool LeftToItself(const QWidget* w) {
    const auto it = OutOfReach().find(ClassName(w));
    return it != OutOfReach().end() && it->second.rfind("no row yet", 0) != 0;
}

inline std::string ScreenName(const QWidget* w) {
    return w->objectName().isEmpty() ? ClassName(w) : w->objectName().toStdString();
}

// The buttons of `window` the crawl presses: shown, enabled, its own (not a control's part: a box's
// arrows, a tab bar's scroll buttons), not leaving it, no calendar's, none named above.
inline std::vector<QAbstractButton*> Pressable(QWidget* window) {
    std::vector<QAbstractButton*> found;
    for (auto* b : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) continue;
        if (b->window() != window || !b->isVisible() || !b->isEnabled() || b->isCheckable()) continue;
        if (LeavingButton(b) || common::ui::IsCalendarButton(b)) continue;
        bool part = false;
        for (QWidget* up = b->parentWidget(); up && up != window && !part; up = up->parentWidget())
            part = qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QComboBox*>(up) ||
                   qobject_cast<QTabBar*>(up) || qobject_cast<QLineEdit*>(up) || qobject_cast<QCalendarWidget*>(up);
        if (part || ButtonsNotPressed().count({window->objectName().toStdString(), b->objectName().toStdString()}))
            continue;
        found.push_back(b);
    }
    return found;
}

// What a window offers the crawl: a window that changed (another page, other buttons) is opened afresh
// before the next press.
inline std::string Fingerprint(QWidget* window) {
    std::string print = window->windowTitle().toStdString() + (window->isEnabled() ? "|on" : "|off");
    for (auto* pages : window->findChildren<QStackedWidget*>())
        if (pages->window() == window) print += "|" + std::to_string(pages->currentIndex());
    for (auto* b : Pressable(window))
        print += "|" + Describe(b);
    return print;
}

// The latest opening recorded among the windows standing now: a screen a press opens is recorded later.
inline unsigned long long LatestOpening() {
    unsigned long long latest = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        latest = std::max(latest, common::ui::OpeningOrder(*w));
    return latest;
}

// Closes a window the crawl opened: as its close box does, else as its Cancel does, for a dialog closed by
// its own buttons only.
inline void CloseOpened(QWidget* window) {
    const QPointer<QWidget> alive = window;
    window->close();
    if (auto* dialog = qobject_cast<QDialog*>(alive.data()); dialog && dialog->isVisible()) dialog->reject();
    if (!alive || !alive->isVisible()) return;
    for (auto* b : alive->findChildren<QAbstractButton*>())
        if (b->window() == alive && b->isVisible() && b->isEnabled() && LeavingButton(b) &&
            ShownText(b->text()).simplified().compare("Help", Qt::CaseInsensitive) != 0) {
            b->click();
            return;
        }
}

// A choice the crawl makes before pressing a window's buttons: an option ticked (a round option or a tick
// box not ticked as the window opened), or the first row of a list chosen. Each is found again, on a window
// opened afresh, by its description and its place among its like.
struct Choice {
    std::string Control;
    int Ordinal = 0;
};

// The window's own controls, none a part of another (a calendar's day table, a box's list).
inline bool OwnControl(QWidget* window, QWidget* w) {
    if (w->window() != window || !w->isVisible() || !w->isEnabled()) return false;
    for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QComboBox*>(up) || qobject_cast<QCalendarWidget*>(up))
            return false;
    return true;
}

inline std::vector<QWidget*> ChoiceControls(QWidget* window) {
    std::vector<QWidget*> found;
    for (auto* w : window->findChildren<QWidget*>()) {
        if (!OwnControl(window, w)) continue;
        if (auto* option = qobject_cast<QAbstractButton*>(w);
            option && (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) && !option->isChecked())
            found.push_back(w);
        else if (auto* list = qobject_cast<QAbstractItemView*>(w);
                 list && list->model() && list->model()->rowCount(list->rootIndex()) > 0)
            found.push_back(w);
    }
    return found;
}

// The choices the window offers now: none, then each option and list in turn.
inline std::vector<Choice> ChoicesOf(QWidget* window) {
    std::vector<Choice> choices = {{}};
    std::map<std::string, int> seen;
    for (QWidget* w : ChoiceControls(window)) {
        const std::string described = Describe(w);
        choices.push_back({described, seen[described]++});
    }
    return choices;
}

// Makes the choice as the clerk does: a click on the option, the first row of the list made current and
// selected from the keyboard's place in it.
inline bool MakeChoice(QWidget* window, const Choice& choice) {
    if (choice.Control.empty()) return true;
    int ordinal = 0;
    for (QWidget* w : ChoiceControls(window)) {
        if (Describe(w) != choice.Control || ordinal++ != choice.Ordinal) continue;
        w->setFocus();
        if (auto* option = qobject_cast<QAbstractButton*>(w)) {
            option->click();
        } else {
            auto* list = static_cast<QAbstractItemView*>(w);
            const QModelIndex first = list->model()->index(0, 0, list->rootIndex());
            list->setCurrentIndex(first);
            if (list->selectionModel())
                list->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        return true;
    }
    return false;
}

// Presses `button` and hands `visit` each screen the press opened while it stands open (a modal one from
// inside its own event loop), then closes it; a screen left to itself runs its course. A window of Qt's
// own that the press runs modal (a file, printer or colour chooser) is closed unanswered and counted.
inline void ActAndVisit(const std::function<void()>& act, const std::function<void(QWidget*)>& visit,
                        int& choosers) {
    const unsigned long long mark = LatestOpening();
    const auto before = QApplication::topLevelWidgets();
    // A window and its opening: a dialog on the stack opened twice by one press stands at one address.
    std::set<std::pair<QWidget*, unsigned long long>> seen;
    auto saw = [&](QWidget* w) { return !seen.insert({w, common::ui::OpeningOrder(*w)}).second; };
    auto handle = [&](QWidget* screen) {
        if (LeftToItself(screen)) return;
        const QPointer<QWidget> alive = screen;
        visit(screen);
        if (alive && alive->isVisible()) CloseOpened(alive);
    };
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (common::ui::OpeningOrder(*modal) > mark && !QtsOwn(modal)) {
            if (!saw(modal)) handle(modal);
        } else if (!before.contains(modal) && (QtsOwn(modal) || common::ui::OpeningOrder(*modal) == 0)) {
            if (saw(modal)) return;
            ++choosers;
            CloseOpened(modal);
        }
    });
    watch.start();
    act();
    watch.stop();
    Settle();
    // A visit may close or delete other windows of the list.
    std::vector<QPointer<QWidget>> standing;
    for (QWidget* w : QApplication::topLevelWidgets())
        standing.emplace_back(w);
    for (const QPointer<QWidget>& w : standing)
        if (w && w->isVisible() && common::ui::OpeningOrder(*w) > mark && !QtsOwn(w) && !saw(w)) handle(w);
}

inline void PressAndVisit(QAbstractButton* button, const std::function<void(QWidget*)>& visit, int& choosers) {
    ActAndVisit([button] { button->click(); }, visit, choosers);
}

// A press on the way to a window: the button by its name, text and place among its like, and the screen
// it opened; the choice made before it (a choice alone, with no button, when making it opened the screen).
struct Step {
    std::string Button;
    int Ordinal = 0;
    std::string Screen;
    int Card = -1; // the card it stands on, in a window of cards
    Choice Chosen = {};
};

// The cards of a window of cards, each in turn; one "card" (-1) for a window without.
inline std::vector<int> CardsOf(QWidget* window) {
    for (auto* cards : window->findChildren<QTabWidget*>())
        if (cards->window() == window && cards->isVisible()) {
            std::vector<int> all(static_cast<std::size_t>(cards->count()));
            std::iota(all.begin(), all.end(), 0);
            return all;
        }
    return {-1};
}

// Shows the card, as the clerk choosing its tab; whether it shows.
inline bool ShowCard(QWidget* window, int card) {
    if (card < 0) return true;
    for (auto* cards : window->findChildren<QTabWidget*>())
        if (cards->window() == window && cards->isVisible()) {
            if (card >= cards->count() || !cards->isTabEnabled(card)) return false;
            cards->setCurrentIndex(card);
            Settle();
            return cards->currentIndex() == card;
        }
    return false;
}

inline Step StepOf(const std::vector<QAbstractButton*>& buttons, std::size_t i, int card, const Choice& chosen) {
    Step step{Describe(buttons[i]), 0, "", card, chosen};
    for (std::size_t j = 0; j < i; ++j)
        if (Describe(buttons[j]) == step.Button) ++step.Ordinal;
    return step;
}

inline QAbstractButton* Find(QWidget* window, const Step& step) {
    int ordinal = 0;
    for (auto* b : Pressable(window))
        if (Describe(b) == step.Button && ordinal++ == step.Ordinal) return b;
    return nullptr;
}

// What the crawl of a row found.
struct Findings {
    std::set<std::type_index> Met;
    std::vector<std::string> Walked; // each screen walked, with the presses that opened it
    std::map<std::string, std::vector<std::string>> Problems; // by the screen walked, and its way there
    std::vector<std::string> Lost; // a way to a screen that opened it once and not again
    int Choosers = 0;
};

// The presses from the row's window that are followed further: the row's window's own, and those of
// each screen they open.
constexpr std::size_t DeepestPress = 1;

class Crawler {
  public:
    Crawler() {
        for (const auto* rows : {&Rows(), &RefusalRows()})
            for (const WindowRow& row : *rows)
                withRows_.insert(row.Name);
    }

    // Crawls from the row's window, each window on a walker and practice of its own.
    Findings CrawlRow(const WindowRow& row) {
        Findings found;
        std::deque<std::vector<Step>> pending = {{}};
        while (!pending.empty()) {
            const std::vector<Step> path = pending.front();
            pending.pop_front();
            CrawlFrom(row, path, found, pending);
            if (testing::Test::HasFatalFailure()) break;
        }
        return found;
    }

  private:
    std::set<std::string> withRows_, walked_, followed_;
    std::deque<std::string> names_; // the walked screens' row names stay as long as the rows

    static std::string Way(const WindowRow& row, const std::vector<Step>& path, const Step& last) {
        std::string way = row.Name;
        auto press = [](const Step& s) {
            std::string chosen = s.Chosen.Control.empty() ? "" : "choosing " + s.Chosen.Control;
            if (!chosen.empty() && s.Chosen.Ordinal > 0) chosen += " #" + std::to_string(s.Chosen.Ordinal + 1);
            const std::string then = chosen.empty() || s.Button.empty() ? chosen : chosen + ", then ";
            return then + s.Button + (s.Card >= 0 ? " on card " + std::to_string(s.Card) : std::string());
        };
        for (const Step& s : path)
            way += " > " + press(s) + " > " + s.Screen;
        return way + " > " + press(last);
    }

    // Opens the row's window and follows the presses to the window at the path's end, handing it to `at`
    // while it stands open; whether it was reached.
    static bool Open(WindowWalker& walker, const WindowRow& row, const std::vector<Step>& path,
                     const std::function<void(QWidget*)>& at, int& choosers) {
        bool reached = false;
        std::function<void(QWidget*, std::size_t)> follow = [&](QWidget* window, std::size_t k) {
            if (k == path.size()) {
                reached = true;
                at(window);
                return;
            }
            if (!ShowCard(window, path[k].Card)) return;
            bool done = false;
            auto onward = [&](QWidget* screen) {
                if (done || ScreenName(screen) != path[k].Screen) return;
                done = true;
                follow(screen, k + 1);
            };
            const auto nothing = [](QWidget*) {};
            bool chosen = false;
            ActAndVisit([&] { chosen = MakeChoice(window, path[k].Chosen); },
                        path[k].Button.empty() ? std::function<void(QWidget*)>(onward) : nothing, choosers);
            if (!chosen || path[k].Button.empty()) return;
            QAbstractButton* button = Find(window, path[k]);
            if (!button) return;
            PressAndVisit(button, onward, choosers);
        };
        bool walkedWhileOpen = false;
        QWidget* window = walker.OpenToWalk(row, [&](QWidget* modal) { follow(modal, 0); }, walkedWhileOpen);
        if (!walkedWhileOpen && window) follow(window, 0);
        return reached;
    }

    void Visit(WindowWalker& walker, const WindowRow& row, const std::vector<Step>& path, Step step,
               QWidget* screen, Findings& found, std::deque<std::vector<Step>>& pending) {
        screen_classes::Meet(screen, walker.met);
        const std::string name = ScreenName(screen);
        if (withRows_.count(name)) return; // walked by its own row
        step.Screen = name;
        const std::string way = Way(row, path, step) + " > " + name;
        if (walked_.insert(name).second) {
            found.Walked.push_back(way);
            WindowRow walkedRow{names_.emplace_back(name).c_str(), {}};
            auto problems = CheckWindow(screen, walkedRow);
            std::erase(problems, std::string());
            if (!problems.empty()) found.Problems[way] = problems;
        }
        if (path.size() < DeepestPress && followed_.insert(name).second) {
            std::vector<Step> further = path;
            further.push_back(step);
            pending.push_back(further);
        }
    }

    // Presses each button of the window at the path's end in turn, card by card in a window of cards, and
    // on each card again after each choice it offers; opening it afresh on a new walker whenever a press
    // took it away or changed it.
    void CrawlFrom(const WindowRow& row, const std::vector<Step>& path, Findings& found,
                   std::deque<std::vector<Step>>& pending) {
        std::size_t nextCard = 0, nextChoice = 0, next = 0;
        for (bool again = true; again;) {
            again = false;
            FreshWalker walker;
            walker.SetUp();
            if (testing::Test::HasFatalFailure()) return;
            const bool reached = Open(
                walker, row, path,
                [&](QWidget* window) {
                    const QPointer<QWidget> alive = window;
                    const std::vector<int> cards = CardsOf(window);
                    // Each choice is made on the window as it opened, never on top of another.
                    bool chose = false;
                    for (; nextCard < cards.size(); ++nextCard, nextChoice = 0, next = 0) {
                        if (chose) {
                            again = true;
                            return;
                        }
                        if (!alive || !ShowCard(window, cards[nextCard])) continue;
                        // The choices as the card shows them before any is made.
                        const std::vector<Choice> choices = ChoicesOf(window);
                        for (; nextChoice < choices.size(); ++nextChoice, next = 0) {
                            const Choice& choice = choices[nextChoice];
                            if (chose) {
                                again = true;
                                return;
                            }
                            // Making the choice may open a screen by itself: walked the first time.
                            const Step alone{"", 0, "", cards[nextCard], choice};
                            bool chosen = false;
                            ActAndVisit(
                                [&] { chosen = MakeChoice(window, choice); },
                                [&](QWidget* screen) {
                                    if (next == 0) Visit(walker, row, path, alone, screen, found, pending);
                                },
                                found.Choosers);
                            if (!alive || !alive->isVisible()) {
                                // The choice took the window away: no button waits on it.
                                ++nextChoice, next = 0;
                                again = true;
                                return;
                            }
                            if (!chosen) continue;
                            chose = !choice.Control.empty();
                            const std::string print = Fingerprint(window);
                            for (std::size_t i = next;; ++i) {
                                const auto buttons = Pressable(window);
                                if (i >= buttons.size()) break;
                                next = i + 1;
                                const Step step = StepOf(buttons, i, cards[nextCard], choice);
                                PressAndVisit(
                                    buttons[i],
                                    [&](QWidget* screen) { Visit(walker, row, path, step, screen, found, pending); },
                                    found.Choosers);
                                if (!alive || !alive->isVisible() || Fingerprint(alive) != print) {
                                    again = true;
                                    return;
                                }
                            }
                        }
                    }
                },
                found.Choosers);
            found.Met.insert(walker.met.begin(), walker.met.end());
            for (const auto& loss : LossByDefault(walker.prompter.History()))
                found.Problems[std::string(row.Name) + " (pressing its buttons)"].push_back(loss);
            walker.TearDown();
            if (!reached) {
                if (!path.empty()) found.Lost.push_back(Way(row, {path.begin(), path.end() - 1}, path.back()));
                return;
            }
        }
    }
};

// The record of a row's crawl for the reach check.
inline std::string RecordName(const WindowRow& row) {
    return std::string("crawl ") + row.Name;
}

// The problems the crawl finds on the program's screens that stand for now, each by its screen and the
// problem's words, with why.
inline const std::map<std::pair<std::string, std::string>, std::string>& KnownFaults() {
    static const std::map<std::pair<std::string, std::string>, std::string> faults = {};
    return faults;
}

// What the crawl takes for a problem and is the screen's own rule, kept apart from the faults: by screen
// and the problem's words, with why.
inline const std::map<std::pair<std::string, std::string>, std::string>& ScreensOwnRules() {
    static const std::map<std::pair<std::string, std::string>, std::string> rules = {
        {{"CorrectErrors_CorrectNICfrm", "focus on QPushButton Cancel"},
         "opens on Cancel: nothing is chosen yet, and the recalculation is begun only by choosing the "
         "employee and the months (src/correction/ui/CorrectErrors_MainFrm.cpp:316)"},
        {{"CorrectErrors_ReSetBudgetsFrm", "layout display colour"},
         "a budget row not in use is painted grey (192,192,192), every row until an employee and a month "
         "are chosen, so the rows in use stand out "
         "(src/correction/ui/CorrectErrors_ReSetBudgetsFrm.cpp:206-213)"},
        {{"BasicColourDialog", "F1 opened no help"},
         "the break types' colour chooser stands in for the system's own colour dialog, which opens no help "
         "of the program's (src/scheduler/ui/BasicColourDialog.cpp)"},
        {{"SetupOptions_TestFrm", "focus on QPushButton Cancel"},
         "the speed test's one control is its Cancel, so the keys can stand nowhere else"},
        {{"Wizard_Cumulative_New_Totals1", "box0"},
         "the tax period of the last P11 entry places every figure taken on, so leaving its box empty or "
         "outside 1..12 is refused with a message (src/employees/CumulativePages.cpp:260-266); the page "
         "opens with it empty for a new employee, and Tab, Enter and the access letters of the boxes below "
         "end on it until a period is typed"},
        {{"Wizard_Cumulative_New_Totals1", "box was never left"},
         "the figures below the tax period are taken only once a period stands above them: the same "
         "refusal of the empty period (src/employees/CumulativePages.cpp:260-266)"},
        {{"Wizard_Cumulative_New_Joiner_P46", "Tab at common::ui::EntryBox box0 stays there"},
         "every employee needs a tax code, so the empty code box holds the keys until a code is typed; "
         "only a statement (which fills it), Back, and Next (which says the code is missing) leave it "
         "(src/employees/CumulativePages.cpp:230-234)"},
    };
    return rules;
}

inline bool Known(const std::string& way, const std::string& problem) {
    const std::string screen = way.substr(way.rfind(" > ") == std::string::npos ? 0 : way.rfind(" > ") + 3);
    for (const auto* table : {&KnownFaults(), &ScreensOwnRules()})
        for (const auto& [fault, why] : *table)
            if (screen == fault.first && problem.find(fault.second) != std::string::npos) return true;
    return false;
}

} // namespace crawl

} // namespace window_walker
