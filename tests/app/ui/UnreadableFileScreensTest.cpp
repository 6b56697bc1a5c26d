// Every screen that saves, saved by its keys with a data file the disc will not give back: the screens are
// the walks' own (the rows, the refusal rows and the main menu's buttons, each card of a screen with cards),
// the files those the screen's run reads, learnt from a clean run. With each of them unreadable in turn,
// and with all of them at once, from the program's start: no unreadable file changes, no other file is
// written otherwise than the clean run writes it, and where the save did not do what it did in the clean
// run a message names the file that could not be read and none says done what the clean run said done.
// A new screen, card or file is swept without an edit here. ctest runs it in parts side by side.
#include <fcntl.h>
#include <gtest/gtest-spi.h>

#include "ReadFailure.h"
#include "WindowWalkerCrawl.h"

namespace window_walker {
namespace unreadable_sweep {

using Files = std::map<std::string, std::string>; // each file's bytes, by its path inside the data folder

Files Snapshot(const std::filesystem::path& folder) {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).generic_string()] =
                TempFolder::BytesOf(entry.path());
    return files;
}

// The data folder made again as `pristine` holds it.
void PutBack(const std::filesystem::path& pristine, const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    std::filesystem::copy(pristine, folder, std::filesystem::copy_options::recursive);
}

// One way of saving: a row's window, on one of its cards (-1: the card it opens on).
struct Unit {
    const WindowRow* Row; // null: the login alone
    int Card = -1;
    std::string Name() const {
        if (!Row) return "the login";
        return std::string(Row->Name) + (Card < 0 ? "" : " card " + std::to_string(Card + 1));
    }
};

// What a run of a unit did.
struct RunResult {
    bool LoggedIn = false;
    bool Opened = false;
    std::string Saved;     // the button pressed and how, empty where none saves
    int Cards = 0;         // the cards of the window
    int CardShown = -1;    // the card it opened on
    std::vector<std::string> Strays; // windows the save opened, closed unanswered
    std::string Uncaught;            // an error no screen caught, which ends the program
    std::vector<std::string> WayFailed; // what the row's way to its window said went wrong
    // Each state a file of the data folder passed through on the way, as it stood before each write of it
    // (kept only where asked).
    std::map<std::string, std::set<std::string>> States;
    std::vector<platform::ScriptedPrompter::Shown> Messages;
    Files After;
};

// The button that saves the window: one captioned OK, Apply, Save or Finish, else its default button.
QAbstractButton* SavingButton(QWidget* window) {
    const std::vector<QAbstractButton*> buttons = ActingButtons(window);
    for (QAbstractButton* b : buttons) {
        const QString text = ShownText(b->text()).simplified();
        for (const char* saving : {"OK", "Apply", "Save", "Finish", "Update"})
            if (text.compare(saving, Qt::CaseInsensitive) == 0) return b;
    }
    for (QAbstractButton* b : buttons)
        if (auto* push = qobject_cast<QPushButton*>(b); push && push->isDefault()) return b;
    return nullptr;
}

// Presses the saving button as the clerk does: its access letter, else Enter reaching the default button.
std::string SaveByKeys(QWidget* window) {
    QAbstractButton* b = SavingButton(window);
    if (!b) return "";
    ActivateWindow(window);
    QWidget* at = window->focusWidget() ? window->focusWidget() : window;
    const std::string named = Describe(b);
    if (const QChar letter = AccessLetter(b->text()); !letter.isNull() && letter.isLetterOrNumber()) {
        QTest::keyClick(at, static_cast<Qt::Key>(letter.toUpper().unicode()), Qt::AltModifier);
        return "Alt+" + QString(letter).toStdString() + " on " + named;
    }
    if (auto* push = qobject_cast<QPushButton*>(b); push && push->isDefault()) {
        QTest::keyClick(at, Qt::Key_Return);
        return "Enter on " + named;
    }
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_Space);
    return "Space on " + named;
}

// The walker's session ended and begun again on the data folder as it stands, `unreadable` failing from
// the program's start; the row's window opened, its card chosen and saved by keys, the windows closed.
RunResult RunUnit(WindowWalker& w, const Unit& unit, const std::vector<std::filesystem::path>& unreadable,
            const std::filesystem::path* readLog) {
    RunResult run;
    // Where a file could not be read a row's way to its window may not get there: what it says of that is
    // no fault of the screen's, which the checks after the run judge.
    // Without a fault, what it says is kept: the run is tried again (a loaded machine's slow answer).
    testing::TestPartResultArray untold;
    std::optional<testing::ScopedFakeTestPartResultReporter> quiet;
    quiet.emplace(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &untold);
    const std::filesystem::path folder = w.shipped.Folder.Path;
    w.CloseAllButMain();
    w.mainWindow.reset();
    w.shell.reset();
    w.session.reset();
    w.state = app::ShellState{};
    {
        std::vector<std::unique_ptr<ReadFailure>> failing;
        for (const auto& file : unreadable)
            failing.push_back(std::make_unique<ReadFailure>(file));
        if (readLog) {
            // The folder as it stands before each write (a file replaced whole is written under another
            // name first, then put in its place).
            platform::SetWriteHook([&run, folder](const std::filesystem::path&) {
                const int log = read_failure::logFd.exchange(-1); // the test's own reads are not the screen's
                for (auto& [file, bytes] : Snapshot(folder))
                    run.States[file].insert(std::move(bytes));
                read_failure::logFd = log;
            });
            read_failure::loggedCount = 0;
            read_failure::logFd = ::open(readLog->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        }
        w.prompter.Clear();
        w.session = std::make_unique<store::Session>();
        w.session->PracticeManagerAccess = -1;
        w.shell = std::make_unique<app::ui::Shell>(*w.session, w.state, w.prompter);
        w.mainWindow = StartLoggedIn(*w.shell, folder);
        run.LoggedIn = w.mainWindow && w.mainWindow->isVisible() && w.Menu() && w.Menu()->isEnabled();
        if (w.mainWindow && unit.Row) {
            // A window the save opens (not a message: the script answers those) is closed unanswered.
            std::set<QWidget*> before;
            QTimer strays;
            strays.setInterval(10);
            QObject::connect(&strays, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || before.count(modal)) return;
                run.Strays.push_back(modal->objectName().toStdString());
                modal->close();
            });
            auto save = [&](QWidget* window) {
                run.Opened = true;
                const QPointer<QWidget> alive = window;
                QTabWidget* cards = nullptr;
                for (auto* t : window->findChildren<QTabWidget*>())
                    if (t->window() == window && t->isVisible() && !cards) cards = t;
                if (cards) {
                    run.Cards = cards->count();
                    run.CardShown = cards->currentIndex();
                    if (unit.Card >= 0) {
                        if (!cards->isTabEnabled(unit.Card)) return;
                        cards->setCurrentIndex(unit.Card);
                        Settle();
                    }
                }
                if (!alive || !alive->isVisible()) return;
                before.clear();
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (t->isVisible()) before.insert(t);
                strays.start();
                run.Saved = SaveByKeys(window);
                Settle();
                strays.stop();
            };
            // Run from an event, as every step of the clerk's is: an error a handler lets out meets the
            // program's own delivery of events. One that still gets out would end the program.
            try {
                QEventLoop loop;
                QTimer::singleShot(0, &loop, [&] {
                    struct Ended {
                        QEventLoop& Loop;
                        ~Ended() { Loop.quit(); }
                    } ended{loop};
                    bool walkedWhileOpen = false;
                    QWidget* window = w.OpenToWalk(*unit.Row, save, walkedWhileOpen);
                    if (!walkedWhileOpen && window) save(window);
                });
                loop.exec();
            } catch (const std::exception& e) {
                run.Uncaught = e.what();
            }
        }
        w.CloseAllButMain();
        w.mainWindow.reset();
        w.shell.reset();
        w.session.reset();
        if (readLog) {
            ::close(read_failure::logFd.exchange(-1));
            platform::SetWriteHook({});
        }
        run.Messages = w.prompter.History();
    }
    quiet.reset();
    for (int i = 0; i < untold.size(); ++i)
        if (untold.GetTestPartResult(i).failed()) run.WayFailed.push_back(untold.GetTestPartResult(i).message());
    run.After = Snapshot(folder);
    return run;
}

// The files of the data folder the clean run read, by their paths inside it.
std::set<std::string> FilesRead(const std::filesystem::path& log, const std::filesystem::path& folder,
                                const Files& files) {
    std::set<std::string> read;
    std::ifstream in(log);
    const std::string root = std::filesystem::canonical(folder).string() + "/";
    for (std::string line; std::getline(in, line);) {
        if (const auto deleted = line.rfind(" (deleted)"); deleted != std::string::npos) line.erase(deleted);
        if (line.rfind(root, 0) != 0) continue;
        const std::string inside = line.substr(root.size());
        if (files.count(inside)) read.insert(inside);
    }
    return read;
}

bool Names(const std::vector<platform::ScriptedPrompter::Shown>& messages, const std::string& file) {
    const QString name = QString::fromStdString(std::filesystem::path(file).filename().string());
    for (const auto& m : messages)
        if (QString::fromStdString(m.Title + "\n" + m.Text).contains(name, Qt::CaseInsensitive)) return true;
    return false;
}

std::string Quoted(const std::string& text) {
    std::string one = text;
    std::replace(one.begin(), one.end(), '\n', ' ');
    return "\"" + one.substr(0, 200) + "\"";
}

// Where a file's bytes first differ from the clean run's, with the bytes around it.
std::string Difference(const std::string& got, const std::string& clean) {
    std::size_t at = 0;
    while (at < got.size() && at < clean.size() && got[at] == clean[at])
        ++at;
    const auto around = [at](const std::string& bytes) {
        std::string shown;
        for (std::size_t i = at < 24 ? 0 : at - 24; i < std::min(bytes.size(), at + 24); ++i)
            shown += std::isprint(static_cast<unsigned char>(bytes[i])) ? bytes[i] : '.';
        return "\"" + shown + "\"";
    };
    return "from byte " + std::to_string(at) + " of " + std::to_string(got.size()) + ": " + around(got) +
           ", without the fault " + around(clean);
}

// The faults of a run with `unreadable` failing, against the unit's clean run; `unsteady` names the files
// two clean runs wrote differently (a time of day), whose bytes are not compared with the clean run's.
std::vector<std::string> Faults(const Files& before, const RunResult& clean, const std::set<std::string>& unsteady,
                                const std::vector<std::string>& unreadable, const RunResult& run) {
    std::vector<std::string> faults;
    if (!run.Uncaught.empty()) faults.push_back("the program ended on an error no screen caught: " + run.Uncaught);
    const auto bytes = [](const Files& files, const std::string& name) -> const std::string* {
        const auto it = files.find(name);
        return it == files.end() ? nullptr : &it->second;
    };
    const auto same = [](const std::string* a, const std::string* b) {
        return (!a && !b) || (a && b && *a == *b);
    };
    std::set<std::string> all;
    for (const Files* files : {&before, &clean.After, &run.After})
        for (const auto& [name, _] : *files)
            all.insert(name);
    bool asClean = true;
    for (const std::string& name : all) {
        const std::string* was = bytes(before, name);
        const std::string* now = bytes(run.After, name);
        const std::string* cleanNow = bytes(clean.After, name);
        const bool failing = std::find(unreadable.begin(), unreadable.end(), name) != unreadable.end();
        if (failing && !same(was, now)) {
            faults.push_back(name + " could not be read and was " + (now ? "written over" : "removed"));
            continue;
        }
        if (unsteady.count(name)) {
            if (!same(was, now) != !same(was, cleanNow)) asClean = false;
            continue;
        }
        if (same(now, cleanNow)) continue;
        asClean = false;
        // A state the clean run passed through on the way (the save stopped short of the rest) was made
        // without the fault.
        const auto states = clean.States.find(name);
        if (now && states != clean.States.end() && states->second.count(*now)) continue;
        if (!same(was, now))
            faults.push_back(name + " was written otherwise than without the fault (made without what could not be read), " +
                             Difference(now ? *now : std::string(), cleanNow ? *cleanNow : std::string()));
    }
    if (asClean) return faults;
    bool named = false;
    for (const std::string& file : unreadable)
        named = named || Names(run.Messages, file);
    if (!named) {
        std::string said;
        for (const auto& m : run.Messages)
            said += " " + Quoted(m.Text);
        faults.push_back("the save did not do what it does without the fault, and no message named the file that "
                         "could not be read; messages:" + (said.empty() ? std::string(" none") : said));
    }
    // What the clean run's save wrote and this one did not: a message the clean run gave as the save
    // was done is not to be given here.
    bool undone = false;
    for (const auto& [name, cleanBytes] : clean.After) {
        const std::string* was = bytes(before, name);
        if (was && *was == cleanBytes) continue;
        const std::string* now = bytes(run.After, name);
        if (!unsteady.count(name) && !same(now, &cleanBytes)) undone = true;
        if (unsteady.count(name) && same(now, was)) undone = true;
    }
    // Once the clerk has been told that a file could not be read, nothing the clean run said as done.
    bool toldUnread = false;
    for (const auto& m : run.Messages) {
        for (const std::string& file : unreadable)
            toldUnread = toldUnread || Names({m}, file);
        if (!undone || !toldUnread || m.Kind != "tell" || m.IconShown != platform::Icon::Information) continue;
        for (const auto& c : clean.Messages)
            if (c.Kind == "tell" && c.Text == m.Text) {
                faults.push_back("said done what was not: " + Quoted(m.Text));
                break;
            }
    }
    return faults;
}


// Sweeps one unit on the walker's practice (`pristine`): two clean runs, then each file they read (but
// those that stop the login, swept once on their own) unreadable in turn and all of them at once.
struct Sweep {
    std::vector<std::string> Faults;
    int Saving = 0, Runs = 0;
    std::set<std::string> Swept; // the files made unreadable
    std::set<std::string> StopTheLogin; // files whose failure the login refuses: swept with the login alone
    std::set<std::string> Saved;        // the saving units swept

    // The unit's runs; the clean run, for the cards it found.
    RunResult Units(WindowWalker& walker, const Unit& unit, const TempFolder& pristine, const Files& before,
              const std::filesystem::path& log) {
        const std::filesystem::path folder = walker.shipped.Folder.Path;
        const std::string name = unit.Name();
        PutBack(pristine.Path, folder);
        // Without a fault the row's way to its window must get there; a loaded machine gets a few tries.
        const auto cleanRun = [&](const std::filesystem::path* logged) {
            RunResult r;
            for (int attempt = 0; attempt < 3; ++attempt) {
                PutBack(pristine.Path, folder);
                if (logged) std::filesystem::remove(*logged);
                r = RunUnit(walker, unit, {}, logged);
                ++Runs;
                if (r.WayFailed.empty()) break;
            }
            for (const auto& said : r.WayFailed)
                Faults.push_back(name + ": without a fault, " + said);
            return r;
        };
        const RunResult clean = cleanRun(&log);
        const std::set<std::string> read = FilesRead(log, folder, before);
        const RunResult again = cleanRun(nullptr);
        std::set<std::string> unsteady;
        for (const auto& [file, bytes] : clean.After)
            if (!again.After.count(file) || again.After.at(file) != bytes) unsteady.insert(file);
        for (const auto& [file, bytes] : again.After)
            if (!clean.After.count(file)) unsteady.insert(file);
        if (!clean.Uncaught.empty()) Faults.push_back(name + ": without a fault, " + clean.Uncaught);
        if (!clean.LoggedIn) {
            Faults.push_back(name + ": the login failed without a fault");
            return clean;
        }
        const bool login = !unit.Row;
        if (!login && (clean.After == before || clean.Saved.empty())) return clean; // saves nothing
        if (!login) {
            ++Saving;
            Saved.insert(name);
        }
        std::vector<std::string> swept;
        for (const std::string& file : read)
            if (login || !StopTheLogin.count(file)) swept.push_back(file);
        std::cout << "[unreadable sweep] " << name << ": " << (login ? "logged in" : clean.Saved) << ", "
                  << swept.size() << " files read" << std::endl;
        std::vector<std::vector<std::string>> faultsToTry;
        for (const std::string& file : swept)
            faultsToTry.push_back({file});
        if (!login && swept.size() > 1) faultsToTry.push_back(swept);
        for (const auto& unreadable : faultsToTry) {
            PutBack(pristine.Path, folder);
            std::vector<std::filesystem::path> paths;
            for (const auto& file : unreadable) {
                paths.push_back(folder / file);
                Swept.insert(file);
            }
            RunResult run = RunUnit(walker, unit, paths, nullptr);
            ++Runs;
            std::vector<std::string> found = unreadable_sweep::Faults(before, clean, unsteady, unreadable, run);
            // A fault is one that comes again: a contact with the stand-in Gateway a loaded machine let
            // time out is not the file's.
            if (!found.empty()) {
                PutBack(pristine.Path, folder);
                run = RunUnit(walker, unit, paths, nullptr);
                ++Runs;
                found = unreadable_sweep::Faults(before, clean, unsteady, unreadable, run);
            }
            if (login && !run.LoggedIn) StopTheLogin.insert(unreadable.front());
            const std::string which = unreadable.size() == 1 ? unreadable.front() : "every file read";
            for (const auto& fault : found)
                Faults.push_back(name + " with " + which + " unreadable: " + fault);
        }
        return clean;
    }
};

// Faults the sweep found that are still to be mended: the unit, the file and the start of the fault. Each
// is taken off as its mend lands; one no longer found is news.
struct KnownFault {
    const char* Unit;
    const char* File;
    const char* Fault;
};
inline const std::vector<KnownFault>& KnownFaults() {
    static const std::vector<KnownFault> known = {
        // The end-of-year check of the employee files says it found no errors after the clerk was told
        // Monthly.p07 could not be read.
        {"Wizard_EOY10", "Monthly.p07", "said done what was not: \"The computer has checked the data"},
    };
    return known;
}

} // namespace unreadable_sweep

// Every screen that saves keeps each file it could not read as it was, writes nothing made without it and
// says which file could not be read (see the top of this file). ctest runs it in parts side by side.
TEST_F(WindowWalker, EveryScreenThatSavesKeepsAFileItCouldNotRead) {
    using namespace unreadable_sweep;
    std::vector<WindowRow> rows = CrawlStarts(*this);
    // The menu's screens the refusal rows open already, card by card.
    std::erase_if(rows, [](const WindowRow& row) {
        const std::string name = row.Name;
        return name.rfind("menu ", 0) == 0 && MenuScreensOfTheScreenWalker().count(name.substr(5));
    });
    const std::optional<std::string> part = KeepThisPartsRows(rows);
    ASSERT_TRUE(part) << "PAYROLL_TEST_PART is \"" << std::getenv("PAYROLL_TEST_PART") << "\", not i/n";
    CloseAllButMain();
    mainWindow.reset();
    Sweep sweep;
    // Each on a practice set up once, put back as it was before each run; the login alone first.
    auto onItsOwnPractice = [&](const WindowRow* row) {
        FreshWalker walker;
        walker.SetUp();
        if (HasFatalFailure()) return;
        walker.CloseAllButMain();
        walker.mainWindow.reset();
        walker.shell.reset();
        walker.session.reset();
        const std::filesystem::path folder = walker.shipped.Folder.Path;
        TempFolder pristine;
        std::filesystem::copy(folder, pristine.Path, std::filesystem::copy_options::recursive);
        const Files before = Snapshot(folder);
        TempFolder logs;
        const RunResult first = sweep.Units(walker, {row, -1}, pristine, before, logs / "read");
        // A screen with cards: each of the others too.
        for (int card = 0; row && card < first.Cards; ++card)
            if (card != first.CardShown) sweep.Units(walker, {row, card}, pristine, before, logs / "read");
        PutBack(pristine.Path, folder);
        walker.TearDown();
    };
    onItsOwnPractice(nullptr);
    for (const WindowRow& row : rows) {
        SCOPED_TRACE(row.Name);
        onItsOwnPractice(&row);
        if (HasFatalFailure()) return;
    }
    std::cout << "unreadable sweep" << *part << ": " << sweep.Saving << " saving screens, " << sweep.Runs
              << " runs, " << sweep.Swept.size() << " files:";
    for (const auto& file : sweep.Swept)
        std::cout << " " << file;
    std::cout << "\n  stop the login: ";
    for (const auto& file : sweep.StopTheLogin)
        std::cout << " " << file;
    std::cout << std::endl;
    std::vector<std::string> news;
    std::vector<bool> seen(KnownFaults().size(), false);
    for (const auto& f : sweep.Faults) {
        bool known = false;
        for (std::size_t k = 0; k < KnownFaults().size(); ++k)
            if (f.rfind(std::string(KnownFaults()[k].Unit) + " with " + KnownFaults()[k].File + " unreadable: " +
                            KnownFaults()[k].Fault,
                        0) == 0)
                known = seen[k] = true;
        if (!known) news.push_back(f);
    }
    // A known fault is looked for only where this part swept its unit.
    for (std::size_t k = 0; k < KnownFaults().size(); ++k)
        if (!seen[k] && sweep.Saved.count(KnownFaults()[k].Unit))
            news.push_back(std::string("the known fault of ") + KnownFaults()[k].Unit + " with " +
                           KnownFaults()[k].File + " unreadable is no longer found: take it off the list");
    std::string all;
    for (const auto& f : news)
        all += "\n    " + f;
    EXPECT_TRUE(news.empty()) << all;
    EXPECT_GT(sweep.Saving, 0) << "no screen saved anything";
}

} // namespace window_walker
