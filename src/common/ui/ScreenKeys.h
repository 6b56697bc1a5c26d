#pragma once
// The keys every screen shares: F1 opens the help, F2 acts as OK, Escape as Cancel, and Enter presses
// the button that has the focus, or the screen's default button when the focus is in a box; whatever
// presses a button, a value typed in the box left takes effect first. They are attached one way, by
// ScreenKeys::Attach, once per window (a screen of cards gives each card's OK to the same object); a screen
// that knows only Escape leaves OK out. Nothing else binds F1, F2, Escape or Enter to a window.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QTabWidget>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>

class QAbstractItemView;
class QComboBox;
class QKeyEvent;
class QShortcut;

namespace common::ui {

// Ends the typing in the box that has the focus before a button of its window acts, as a click on the
// button would: the box is left for the button (its screen's check runs at once), and says whether it
// took its value. false when it refused it, or the button is gone: the button must not act then. Every
// way a button acts (a click, its access key, F2, Enter on the default button) comes through here.
bool EndEntryTowards(QAbstractButton* button);
// Presses a shown, enabled button once the typing in the focused box has ended (F2, Enter's default
// button, a screen's own keys for OK); false when it was not pressed.
bool PressAfterEntry(QAbstractButton* button);

// A closed drop-down list stepped by its keys (an arrow, Page Up or Down, Home, End) takes each choice
// and keeps the focus, so that the clerk can step on; a choice made from the open list moves on. Qt
// reports a step as a choice made (activated): true while a step of `list` is under way.
bool SteppingThrough(const QComboBox* list);
// For a list's handler of a choice made: the focus goes on to `next`, unless the choice was a step.
void MoveOnFromChoice(const QComboBox* list, QWidget* next, Qt::FocusReason reason = Qt::OtherFocusReason);
// A list grid's current cell moved by its keys (an arrow, Page Up or Down, Home, End): true while such a key
// is handled by `grid`, so that a row reached by the keys is told from one reached by a click or set by the
// program (Qt reports each as the current cell changed).
bool MovedByKeys(const QAbstractItemView* grid);
// A letter typed on the closed list steps to the next row it starts, as an arrow steps.
void LettersStepThrough(QComboBox* list);
// A key that steps through a closed list: an arrow up or down, Page Up or Down, Home or End, without Alt
// (Alt+Down drops the list open).
bool IsListStepKey(const QKeyEvent& key);

// The way the keys took the focus when it last moved, told by the key pressed in the control it left: Tab,
// Enter, Down and Right go on; Shift+Tab, Up, Left and Page Up go back. None where no key moved it (a
// click, the program placing it, a window opening). A control that hands the focus on asks this rather
// than the reason Qt gives the move, which a screen moving the focus by code chooses as it likes.
enum class FocusTravel { None, On, Back };
FocusTravel FocusTravelOfLastMove();

// Return or the keypad's Enter, with no other modifier.
bool IsEnterKey(const QKeyEvent& key);
// A box whose Enter is its own answer (a password checked, a help index looked up): `act` runs on Enter,
// and the key goes no further (no default button pressed, the focus not moved on).
void ActOnEnterIn(QLineEdit* box, std::function<void()> act);
// Shift+F10, the keyboard's other way to a context menu (Qt opens one only for the menu key).
bool IsShiftF10(const QKeyEvent& key);
// For a screen's event filter: Shift+F10 pressed in `grid` gives `screen` the context menu event the menu key
// would, and is taken (true); any other event is left alone (false).
bool OpenMenuOnShiftF10(QWidget* screen, QWidget* grid, const QObject* watched, const QEvent* event);
// For a list screen's event filter: the menu key or Shift+F10 in `grid` opens the menu of the row its keys
// stand on, at that row's cell in `column`: `open` is told the row (counted from 1) and where, and says
// itself whether that row has a menu. Taken (true) for those keys in the grid; anything else is left alone.
bool RowMenuByKeys(QAbstractItemView* grid, int column, const QObject* watched, const QEvent* event,
                   const std::function<void(int row, const QPoint& at)>& open);
// A list grid reached by Tab or Shift+Tab takes the row its keys stand on (the first when none) as the
// chosen one, as the arrows choose: that row, counted from 1 (0 when the grid has none); nothing for any
// other event.
std::optional<int> RowChosenByTab(QAbstractItemView* grid, const QEvent* event);

// Enter on a screen (ScreenKeys' part of it): the focused push button is pressed; with the focus in a box
// (a line, drop-down, spin, option or check box), the default button is, or where the screen has none the
// focus goes on to the next control as by Tab. A box that acts on Enter itself (the entry box moving to
// the next box) takes the key, and a grid or list keeps it for its cell: the default button never sees
// it then.
class EnterKey : public QObject {
    Q_OBJECT
  public:
    // defaultButton may be null: Enter then presses only focused buttons and goes on from a box. Lives as
    // a child of the screen.
    static EnterKey* Attach(QWidget* screen, QAbstractButton* defaultButton);
    void SetDefault(QAbstractButton* defaultButton);
    // The default button as things stand when Enter is pressed (the OK of the card shown), in place of a
    // fixed one; null presses nothing, and Enter goes on from a box.
    void SetDefaultFrom(std::function<QAbstractButton*()> current) { current_ = std::move(current); }
    // On a screen whose options are its whole question (a wizard's choice of way), Enter on an option not
    // yet chosen chooses it before the default button is pressed; elsewhere Space chooses.
    void SetOptionsTakeEnter(bool take) { optionsTakeEnter_ = take; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit EnterKey(QWidget* screen);

    QWidget* screen_;
    QPointer<QAbstractButton> default_;
    std::function<QAbstractButton*()> current_;
    bool optionsTakeEnter_ = false;
};

class ScreenKeys : public QObject {
    Q_OBJECT
  public:
    enum class Key { F1, F2, Escape };

    // ok or cancel may be null; without help, F1 opens the screen's topic (ScreenTopic). OK is
    // also the button Enter presses from a box. A key the screen receives itself (no control of it has
    // the focus) acts as it does from a control.
    // The object lives as a child of the screen.
    static ScreenKeys* Attach(QWidget* screen, QAbstractButton* ok, QAbstractButton* cancel,
                              std::function<void()> help = {});
    // The keys attached to `screen`, or null: for a screen whose keys a shared helper attached.
    static ScreenKeys* Of(const QWidget* screen);

    void SetOk(QAbstractButton* ok);
    void SetCancel(QAbstractButton* cancel) { cancel_ = cancel; }
    void SetHelp(std::function<void()> help) { help_ = std::move(help); }
    // What Escape does where it is not the Cancel button (set: Escape no longer presses Cancel).
    void SetEscape(std::function<void()> escape) { escape_ = std::move(escape); }
    // What F2 does where it presses no button (set: F2 no longer presses OK).
    void SetF2(std::function<void()> f2);
    // Where the default button for Enter differs from OK (null: Enter in a box presses nothing and goes
    // on to the next control).
    void SetDefault(QAbstractButton* defaultButton) { enter_->SetDefault(defaultButton); }
    void SetOptionsTakeEnter(bool take) { enter_->SetOptionsTakeEnter(take); }
    // A key the window does not have, or keeps for its own use (a dialog's own Escape, a grid's F2): it
    // reaches the focused control as though nothing were attached.
    ScreenKeys* Leave(Key key);
    // The keys work wherever the focus is in the screen's window, or where no control has it, not only
    // in the screen (a main window's central screen, a window that may stand without a focused control).
    ScreenKeys* WholeWindow();

    // A screen of cards: F1 opens the topic of the card shown (none for an empty topic), Ctrl+Tab and
    // Ctrl+Shift+Tab move to the next or previous enabled card from anywhere on the cards (also from a
    // drop-down list, which would otherwise keep the keys; stepFrom, when given, names the card they count
    // from). A card's own keys give way: F1, F2 and Escape are the screen's on every card.
    void SetCards(QTabWidget* cards, std::function<QString(int card)> topic,
                  std::function<int()> stepFrom = {});
    // A card's own OK: while its card is shown, Enter from a box presses it, and F2 too unless `f2` is
    // false. On a card without one F2 is not the screen's and reaches the card's controls.
    void SetCardOk(int card, QAbstractButton* ok, bool f2 = true);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit ScreenKeys(QWidget* screen);
    void F1();
    void F2();
    void Escape();
    // The OK of the card shown (for F2, or for Enter), or the screen's own.
    QAbstractButton* ShownOk(bool forF2) const;
    void UpdateF2();

    QWidget* screen_;
    QPointer<QAbstractButton> ok_;
    QPointer<QAbstractButton> cancel_;
    std::function<void()> help_;
    std::function<void()> escape_;
    std::function<void()> f2_;
    EnterKey* enter_ = nullptr;
    QShortcut* f1Key_ = nullptr;
    QShortcut* f2Key_ = nullptr;
    QShortcut* escapeKey_ = nullptr;
    bool f2Left_ = false;
    QPointer<QTabWidget> cards_;
    std::function<QString(int card)> cardTopic_;
    struct CardOk {
        QPointer<QAbstractButton> Ok;
        bool F2 = true;
    };
    std::map<int, CardOk> cardOks_;
};

// The program's help, reached by topic: a screen's object name or a card's context number, asked from the
// window `from` (F1's, a Help button's; null where the caller has none). The program sets it at start-up;
// unset (tools, most tests) no topic is available and opening one does nothing. A test that records the
// topics alone gives the one-argument form.
void SetHelpOpener(std::function<void(const QString& topic, QWidget* from)> open,
                   std::function<bool(const QString& topic)> has);
template <class Open>
requires(std::is_invocable_v<Open, const QString&> &&
         !std::is_invocable_v<Open, const QString&,
                              QWidget*>) void SetHelpOpener(Open open,
                                                            std::function<bool(const QString& topic)> has) {
    SetHelpOpener([open = std::move(open)](const QString& topic, QWidget*) { open(topic); }, std::move(has));
}
bool HelpTopicAvailable(const QString& topic);
void OpenHelpTopic(const QString& topic, QWidget* from = nullptr);
// The topic of a screen as it stands: the page shown, where the screen shows pages one at a time and
// that page has a topic, else the screen's own name.
QString ScreenTopic(const QWidget* screen);
// A Help button: enabled while the help has the topic (the screen's own name unless one is given), and
// opens it (without one given, the topic of the screen as it stands when pressed).
void ConnectHelpButton(QAbstractButton* help, QWidget* screen, const QString& topic = {});
// A widget of the program's own windows: not of Qt's file, print, page, colour or font dialogs (nor a
// window opened over one), which keep Qt's own keys.
bool InProgramWindow(const QWidget* widget);

// Installed once for the program: Enter presses whichever push or tool button has the focus, on every
// screen, and every window shows its focus ring from the moment it opens (a box that moves the focus on
// Enter moves it by code, and the first key pressed must already see where it goes). The keys stay with
// the window in front (InstallFrontWindows).
void InstallProgramKeys();

// Leaves an area kept loaded (print, setup, view): hidden and disabled, so that no window switching
// brings it back while the menu is in use; its button opens it again.
void LeaveArea(QWidget* screen);

} // namespace common::ui
