// The messages the shell shows for a screen, met as the clerk meets them: under a window manager, with
// the program's own message boxes, every key typed through the window system. Each box stands over the
// window it belongs to and, answered, gives the keys back to that window's control that had them.
#include "ShellScreensFixture.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <ostream>

#include "app/ui/Shell.h"
#include "common/ui/ScreenHelpers.h"

namespace shell_prompt_owner_test {

// How long one thing the clerk does may take to come on a busy machine.
constexpr int StepMs = 30000;

// A program run to its end; its output, or why there is none.
struct Ran {
    QString Output;
    std::string Fault;
};

Ran Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // However long a busy machine takes to start it: it asks the display nothing of this program.
    if (!process.waitForFinished(60000))
        return {{}, program.toStdString() + " did not end: " + process.errorString().toStdString()};
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {{}, program.toStdString() + " failed: " + process.readAllStandardError().toStdString()};
    return {QString::fromLocal8Bit(process.readAllStandardOutput()), {}};
}

// Keys pressed, or text typed, through the window system: they reach the window it has given the keys.
std::string Keys(const QStringList& keys) {
    return Run("xdotool", QStringList{"key"} + keys).Fault;
}
std::string Typed(const QString& text) {
    return Run("xdotool", {"type", text}).Fault;
}

// What the window manager says: the window it has given the keys, and its windows from back to front.
struct ManagerView {
    WId Active = 0;
    std::vector<WId> Stacking;
    std::string Fault;
};

ManagerView AskWindowManager() {
    const Ran xprop = Run("xprop", {"-root", "_NET_ACTIVE_WINDOW", "_NET_CLIENT_LIST_STACKING"});
    if (!xprop.Fault.empty()) return {0, {}, xprop.Fault};
    ManagerView view;
    static const QRegularExpression id("0x[0-9a-fA-F]+");
    for (const QString& line : xprop.Output.split('\n')) {
        std::vector<WId> ids;
        for (auto m = id.globalMatch(line); m.hasNext();)
            ids.push_back(m.next().captured().toULongLong(nullptr, 16));
        if (line.startsWith("_NET_ACTIVE_WINDOW") && !ids.empty()) view.Active = ids.front();
        if (line.startsWith("_NET_CLIENT_LIST_STACKING")) view.Stacking = ids;
    }
    return view;
}

QString NameOf(const QWidget* w) {
    if (!w) return "none";
    return w->objectName() == "PrompterMessageBox" ? "the box \"" + w->windowTitle() + "\"" : w->objectName();
}

// Empty when the window has the keys, as the program and the window system both say; else why not.
std::string KeysMissing(const QWidget& window) {
    if (QApplication::activeWindow() != &window)
        return "the program's active window is " + NameOf(QApplication::activeWindow()).toStdString();
    if (QGuiApplication::focusWindow() != window.windowHandle())
        return "the window system has not given it the keys";
    // A box is centred over its window as that stands: the window first stands where its frame puts it.
    if (!qobject_cast<const QMessageBox*>(&window) && !common::ui::PlacedOnceFramed(window))
        return "it is not yet placed by its frame";
    return {};
}

// A window of the program shown by that object name, or a message box by its title.
std::function<QWidget*()> Window(const QString& name) {
    return [name] { return ShownWindow(name); };
}
std::function<QWidget*()> Box(const QString& title) {
    return [title]() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w) && w->isVisible() && w->windowTitle() == title) return w;
        return nullptr;
    };
}

// One thing the clerk does, once the window it is meant for has the keys.
struct Step {
    std::string What;
    std::function<QWidget*()> Meant;
    QString TabTo;                                // the control tabbed to first, by its object name
    std::function<std::string(QWidget&)> Settled; // more that must hold first: empty, or what does not yet
    std::function<void(QWidget&)> Before;         // what is looked at, or changes, just before the keys
    QString Text;                                 // typed
    QStringList Press;                            // then pressed
};

// Goes through the steps as the event loops (the program's message boxes' own among them) run. A step
// that never comes is a fault; the windows still open are then put away, so the loops end.
class Clerk : public QObject {
  public:
    explicit Clerk(std::vector<Step> steps) : steps_(std::move(steps)) {
        connect(&tick_, &QTimer::timeout, this, [this] { Next(); });
    }
    void Start() {
        deadline_.setRemainingTime(StepMs);
        tick_.start(10);
    }
    bool Done() const { return done_; }
    const std::vector<std::string>& Faults() const { return faults_; }

  private:
    std::string Waiting(Step& step) {
        QWidget* w = step.Meant();
        if (!w) return "not shown, the keys with " + NameOf(QApplication::activeWindow()).toStdString();
        if (std::string missing = KeysMissing(*w); !missing.empty()) return missing;
        if (step.Settled)
            if (std::string notYet = step.Settled(*w); !notYet.empty()) return notYet;
        QWidget* focus = QApplication::focusWidget();
        if (!step.TabTo.isEmpty() && (!focus || focus->objectName() != step.TabTo)) {
            // One Tab at a time, each seen arrive, so that none goes past the control.
            if (!tabbed_ || focus != tabbedFrom_) {
                tabbed_ = true;
                tabbedFrom_ = focus;
                if (std::string fault = Keys({"Tab"}); !fault.empty()) return fault;
            }
            return "tabbing to " + step.TabTo.toStdString() + ", the keys on " + NameOf(focus).toStdString();
        }
        if (step.Before) step.Before(*w);
        std::string fault = step.Text.isEmpty() ? std::string() : Typed(step.Text);
        if (fault.empty() && !step.Press.isEmpty()) fault = Keys(step.Press);
        return fault.empty() ? std::string() : "keys not given: " + fault;
    }

    void Next() {
        if (giveUp_) {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                modal->reject();
                return;
            }
            tick_.stop();
            done_ = true;
            return;
        }
        if (at_ == steps_.size()) {
            tick_.stop();
            done_ = true;
            return;
        }
        if (const std::string waiting = Waiting(steps_[at_]); !waiting.empty()) {
            if (deadline_.hasExpired()) {
                faults_.push_back(steps_[at_].What + ": " + waiting);
                giveUp_ = true;
            }
            return;
        }
        ++at_;
        tabbed_ = false;
        tabbedFrom_ = nullptr;
        deadline_.setRemainingTime(StepMs);
    }

    std::vector<Step> steps_;
    std::size_t at_ = 0;
    QTimer tick_;
    QDeadlineTimer deadline_;
    bool tabbed_ = false;
    QPointer<QWidget> tabbedFrom_;
    bool giveUp_ = false;
    bool done_ = false;
    std::vector<std::string> faults_;
};

// The box as it stood once it had the keys.
struct BoxSeen {
    bool Seen = false;
    QString TransientFor, MadeOver;
    QRect Frame, OwnerFrame;
};

// Empty once the window manager has given the box the keys and stands it in front of every window.
std::string InFront(const QWidget& box) {
    const ManagerView view = AskWindowManager();
    if (!view.Fault.empty()) return view.Fault;
    if (view.Active != box.winId()) return "the window manager has given the keys to another window";
    if (view.Stacking.empty() || view.Stacking.back() != box.winId())
        return "the window manager stands another window in front of it";
    return {};
}

class ShellPromptOwner;

struct PromptCase {
    const char* Name;
    std::function<void(ShellPromptOwner&)> Prepare;            // the data set, before the program starts
    std::function<std::vector<Step>(ShellPromptOwner&)> WayIn; // from the login to the box's window
    const char* Owner;                                         // the window the box stands over
    const char* Title;                                         // the box's
    const char* Answer;                                        // the key it is answered by
    const char* KeysBackTo;                                    // the owner's control that takes the keys back
};

void PrintTo(const PromptCase& c, std::ostream* out) {
    *out << c.Name;
}

class ShellPromptOwner : public ShellOver<platform::QtPrompter>,
                         public testing::WithParamInterface<PromptCase> {
  public:
    using ShellOver::session;
    using ShellOver::shipped;
    std::unique_ptr<TempFolder> certificates;
    std::unique_ptr<standin::StandInGateway> gateway;

  protected:
    void SetUp() override {
        ShellOver::SetUp();
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a display with a window manager";
        for (const char* tool : {"xdotool", "xprop"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed: run scripts/setup.sh tests";
        // As the program sets its boxes up.
        prompter.SetPlacement(common::ui::CentreOverWindow);
        prompter.SetHelp(app::ui::OpenMessageHelp);
    }
    void TearDown() override {
        ShellOver::TearDown();
        if (gateway) gateway->Stop();
        qunsetenv("PAYROLL_DPS_ENDPOINT");
        qunsetenv("PAYROLL_GATEWAY_CA");
    }

  public:
    void SetPractice(const std::function<void(store::PracticeSettings&)>& change) {
        auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        change(practice);
        store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), practice);
        session.Practice = practice;
    }
};

std::string Today() {
    return QDate::currentDate().toString("dd/MM/yyyy").toStdString();
}

Step LogIn() {
    return {"the login", Window("Miscellaneous_InitialPasswordFrm"), {}, {}, {}, "moke", {"Return"}};
}

// A main menu button that has no access letter, reached by Tab.
Step MenuButton(const char* name) {
    return {std::string("the main menu's ") + name, Window("Payroll_MDIfrm"), name, {}, {}, {}, {"Return"}};
}

Step Answer(const char* title, const char* key) {
    return {title, Box(title), {}, {}, {}, {}, {key}};
}

std::vector<PromptCase> Cases() {
    return {
        // A wrong practice manager's password for the transfer into the new tax year.
        {"PracticeManagersRefusal",
         {},
         [](ShellPromptOwner&) -> std::vector<Step> {
             return {LogIn(),
                     MenuButton("EndofYear"),
                     {"the transfer option", Window("EndofYear_MainFrm"), {}, {}, {}, {}, {"alt+t"}},
                     {"OK on the transfer option",
                      Window("EndofYear_MainFrm"),
                      {},
                      [](QWidget& w) -> std::string {
                          auto* option = w.findChild<QAbstractButton*>("EndOption4");
                          return option && option->isChecked() && option->hasFocus()
                                     ? ""
                                     : "the option is not chosen yet";
                      },
                      {},
                      {},
                      {"Return"}},
                     Answer("Create a copy", "Return"),
                     {"the password", Window("PracticeManagerPassword"), {}, {}, {}, "wrong", {"Return"}}};
         },
         "EndofYear_MainFrm",
         "WRONG PASSWORD",
         "Return",
         "EndOption4"},
        // The Gateway's user ID and password gone by the time the clerk refreshes HMRC's messages.
        {"MissingGatewayDetails",
         [](ShellPromptOwner& t) {
             t.SetPractice([](store::PracticeSettings& p) {
                 p.GatewayUserID = "HILL123";
                 p.GatewayPassword = "Secret99";
             });
             t.certificates = std::make_unique<TempFolder>();
             standin::MakeCertificate(t.certificates->Path);
             t.gateway = std::make_unique<standin::StandInGateway>(standin::Scenario{}, t.certificates->Path);
             t.gateway->Start();
             qputenv("PAYROLL_DPS_ENDPOINT",
                     QByteArray::fromStdString("https://127.0.0.1:" + std::to_string(t.gateway->Port())));
             qputenv("PAYROLL_GATEWAY_CA",
                     QByteArray::fromStdString((t.certificates->Path / "cert.pem").string()));
         },
         [](ShellPromptOwner& t) -> std::vector<Step> {
             return {LogIn(),
                     MenuButton("DPSMessages"),
                     Answer("No messages", "Return"),
                     {"Refresh List", Window("DPS_Summary_Table_Frm"), {}, {}, {}, {}, {"alt+f"}},
                     Answer("Not for routine use.", "Return"),
                     {"the refresh date",
                      Window("DPS_RefreshListFrm"),
                      "RefreshDate",
                      {},
                      {},
                      "01/10/2007",
                      {"Return"}},
                     {"OK on the refresh screen",
                      Window("DPS_RefreshListFrm"),
                      "OK",
                      {},
                      [&t](QWidget&) {
                          t.session.Practice.GatewayUserID.clear();
                          t.session.Practice.GatewayPassword.clear();
                      },
                      {},
                      {"Return"}}};
         },
         "DPS_RefreshListFrm", "No Password/UserID", "Return", "OK"},
        // After the practice alerts, the employee alerts offered; No gives the menu back.
        {"EmployeeAlertsQuestion",
         [](ShellPromptOwner& t) {
             t.SetPractice([](store::PracticeSettings& p) {
                 p.PracticeAlerts[1] = {"", Today(), "Due now"};
                 p.PracticeAlertCount = 1;
                 p.ShowPracticeAlertsAtLogin = 1;
                 p.ShowEmployeeAlertsAtLogin = 1;
             });
             store::EmployeeRecord r = t.shipped.AddEmployee(1, "Ann", "Able");
             store::SetInUse(r.EmployeeAlerts[0].InUse, true);
             r.EmployeeAlerts[0].Text.Set("Registration");
             r.EmployeeAlerts[0].NextAlertDate.Set(Today());
             t.shipped.Data.WriteEmployeeRecord(1, r);
         },
         [](ShellPromptOwner&) -> std::vector<Step> {
             return {
                 LogIn(),
                 Answer("Active Practice Alerts", "Return"),
                 {"the practice alerts", Window("Alerts_WarningPracticefrm"), {}, {}, {}, {}, {"Escape"}}};
         },
         "Payroll_MDIfrm", "Active Employee Alerts", "Escape", "NewEmployeeButton"},
        // Alt+F4 on the main menu, which the window manager turns into closing the main window: the menu's
        // quit question with its backup reminder, and No keeps the program.
        {"QuitQuestionOnClosingTheMainWindow",
         {},
         [](ShellPromptOwner&) -> std::vector<Step> {
             return {LogIn(),
                     {"Alt+F4 on the main menu", Window("Payroll_MDIfrm"), {}, {}, {}, {}, {"alt+F4"}}};
         },
         "Payroll_MDIfrm",
         "Exit without backup",
         "Escape",
         "NewEmployeeButton"},
    };
}

// Empty once the owner has the keys back on the control, as the program and the window manager say.
std::string KeysNotBack(const QWidget& owner, const QString& control) {
    if (std::string missing = KeysMissing(owner); !missing.empty()) return missing;
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &owner || focus->objectName() != control)
        return "the keys are on " + NameOf(focus).toStdString();
    const ManagerView view = AskWindowManager();
    if (!view.Fault.empty()) return view.Fault;
    if (view.Active != owner.winId()) return "the window manager has given the keys to another window";
    return {};
}

TEST_P(ShellPromptOwner, StandsOverItsWindowAndGivesTheKeysBack) {
    const PromptCase& c = GetParam();
    if (c.Prepare) c.Prepare(*this);
    BoxSeen seen;
    std::vector<Step> steps = c.WayIn(*this);
    steps.push_back({c.Title,
                     Box(c.Title),
                     {},
                     // Under load the window manager may still be framing the box or its window when it
                     // hands the keys over: the box is looked at once both frames stand centred, or the
                     // step's deadline tells where they stood.
                     [owner = QString(c.Owner)](QWidget& box) {
                         if (std::string notYet = InFront(box); !notYet.empty()) return notYet;
                         const QWidget* o = ShownWindow(owner);
                         if (!o) return std::string("its window is not shown");
                         const QRect f = box.frameGeometry(), of = o->frameGeometry();
                         if ((f.center() - of.center()).manhattanLength() > 4)
                             return "not centred over its window: box " + std::to_string(f.x()) + "," +
                                    std::to_string(f.y()) + " " + std::to_string(f.width()) + "x" +
                                    std::to_string(f.height()) + "; its window " + std::to_string(of.x()) + "," +
                                    std::to_string(of.y()) + " " + std::to_string(of.width()) + "x" +
                                    std::to_string(of.height());
                         return std::string();
                     },
                     [&seen, owner = QString(c.Owner)](QWidget& box) {
                         seen.Seen = true;
                         const QWindow* transient = box.windowHandle()->transientParent();
                         for (QWidget* w : QApplication::topLevelWidgets())
                             if (transient && w->windowHandle() == transient)
                                 seen.TransientFor = w->objectName();
                         seen.MadeOver = box.parentWidget() ? box.parentWidget()->window()->objectName() : "";
                         seen.Frame = box.frameGeometry();
                         if (const QWidget* o = ShownWindow(owner)) seen.OwnerFrame = o->frameGeometry();
                     },
                     {},
                     {c.Answer}});
    ASSERT_TRUE(Start());
    Clerk clerk(std::move(steps));
    clerk.Start();
    // The boxes' own event loops run inside this wait; it ends when the last box has been answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clerk.Done(); }, 10 * StepMs));
    for (const std::string& fault : clerk.Faults())
        ADD_FAILURE() << fault;
    ASSERT_TRUE(seen.Seen);
    EXPECT_EQ(seen.TransientFor.toStdString(), c.Owner);
    EXPECT_EQ(seen.MadeOver.toStdString(), c.Owner);
    // Centred over its window, as far as the window manager's frames allow.
    EXPECT_LE((seen.Frame.center() - seen.OwnerFrame.center()).manhattanLength(), 4)
        << "box " << seen.Frame.x() << "," << seen.Frame.y() << " " << seen.Frame.width() << "x"
        << seen.Frame.height() << "; its window " << seen.OwnerFrame.x() << "," << seen.OwnerFrame.y() << " "
        << seen.OwnerFrame.width() << "x" << seen.OwnerFrame.height();

    QPointer<QWidget> owner = ShownWindow(c.Owner);
    ASSERT_TRUE(owner) << c.Owner << " closed with the box";
    std::string notBack;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            notBack = owner ? KeysNotBack(*owner, c.KeysBackTo) : "the window closed";
            return notBack.empty();
        },
        StepMs))
        << notBack;
    EXPECT_EQ(ended, 0) << "the program ended";
}

INSTANTIATE_TEST_SUITE_P(Shell, ShellPromptOwner, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<PromptCase>& info) { return info.param.Name; });

} // namespace shell_prompt_owner_test
