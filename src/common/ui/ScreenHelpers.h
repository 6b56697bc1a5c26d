#pragma once
// What every screen uses to place itself, open with the growing-rectangle animation, take the practice's
// colours and show an employee's photograph. Positions and sizes are twips, as the layouts give them.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTableWidget>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "common/ScreenLayout.h"
#include "store/DataSet.h"
#include "store/Records.h"

namespace common::ui {

// Twips to pixels and back at the widget's logical DPI (1440 twips to the inch).
int TwipsToPixelsX(double twips, const QWidget* widget = nullptr);
int TwipsToPixelsY(double twips, const QWidget* widget = nullptr);
double PixelsToTwipsX(double pixels, const QWidget* widget = nullptr);
double PixelsToTwipsY(double pixels, const QWidget* widget = nullptr);

// A form's position and size in twips; positions are relative to its parent (the screen for a window).
// A window moved by these stays wholly on the screen (see PlaceWindow).
TwipRect FormRectTwips(const QWidget* form);
void MoveFormTwips(QWidget* form, double left, double top);
void SetFormRectTwips(QWidget* form, const TwipRect& rect);

// The one way a window is put at a place in pixels: its frame's top-left at topLeft, moved in where the
// window would stand past the available area of the screen it lands on (top-left kept on a window larger
// than the screen). A widget inside another is moved as given.
void PlaceWindow(QWidget& window, QPoint topLeft);
// Runs `then` once the window manager has framed the shown window (its frame is known), or at once where
// it is framed already or will never be (no window manager, a frameless window, a hidden one); never
// after a few seconds without a frame. The one wait for a window's frame.
void WhenFramed(QWidget& window, std::function<void()> then);
// Whether the shown window is done with waiting for its frame: framed (or never to be, or given up on),
// what waited for the frame has run, and a window placed again by its frame is where the window system
// says it stands (or a few seconds have gone). False for a hidden window.
bool PlacedOnceFramed(const QWidget& window);
// Returns once WhenFramed would run (the shown window framed, or never to be), the clerk's keys and clicks
// held back meanwhile: for what the start works out from the frame before any screen can use it.
void WaitUntilFramed(QWidget& window);
// The height in pixels of the title bar the window manager draws over the framed window: its frame's top
// less the border along its sides (what a captioned window stands taller than one with the same borders
// and no caption); 0 where it has no frame.
int TitleBarHeight(const QWidget& window);
// The frame (title bar and borders) the window system gives the window, or none when not yet known.
QMargins PlacedFrameMargins(const QWidget& window);
// The window's frame on the screen as the window system has it now (its own area while it has none): for
// a place worked out from another window's frame. The widget's frameGeometry() is brought up to date too.
QRect FrameNow(const QWidget& window);
// The window centred on the screen centre of the geometry worked out at start-up, wholly on the screen.
void CentreWindow(QWidget& window, const ScreenGeometry& screen);
// The window centred on the window it belongs to (the screen when there is none, or it is hidden), wholly
// on the screen: for message boxes and other dialogs that open over a screen.
void CentreOverWindow(QWidget& window, const QWidget* owner);
// Where a frame of the given size with its top-left at topLeft stands once moved wholly into available.
QPoint PositionWithin(QPoint topLeft, QSize frame, const QRect& available);

// Sizes a form not yet shown to what its layout needs, wrapped texts whole, so it can be placed.
void FitFormToLayout(QWidget* form);

// Widens the grid's columns and deepens its heading so that every heading line, cell text and cell
// widget shows whole; columns never shrink below their designed width. Returns the columns' total width.
int FitGridToContents(QTableWidget* grid);
// The grid's heading row `twips` deep once its headings are set, deeper only where their lines need it.
void SetHeadingRowDepth(QTableWidget* grid, int twips);

// The text with line breaks put at blanks so that no line is wider than `width` pixels in the font: for
// option and check boxes, which do not wrap their texts themselves. A single word wider stays whole.
QString WrapForWidth(const QString& text, const QFont& font, int width);

// The width a window needs for its title to show whole in the window's title bar.
int TitleWidth(const QWidget* window);
// Installed once for the program: a window is widened as it shows, within the screen, so that its
// title is not cut short (titles name the employee), and kept wholly on the screen. A centred window
// stays centred; one marked by KeepLeftWhenWidened widens to the right only. A window whose layout holds it
// to the layout's size (QLayout::SetFixedSize) is left at its size and place.
void InstallTitleRoom();
// Marks a window whose left edge is given by its opener (not a centred one): widened for its title, it
// keeps that left.
void KeepLeftWhenWidened(QWidget& window);

// The position in twips that centres the form on the screen centre: for the zoom routines and
// MoveFormTwips, never for QWidget::move (CentreWindow places a window centred).
TwipPosition CentreFormPosition(const QWidget* form, const ScreenGeometry& screen);

// Shows the form at (left, top) after the animation growing from a control of the parent form.
void ZoomFormFromControl(QWidget* form, int left, int top, const QWidget* parent, const QWidget* control,
                         int windowOpeningSpeed);
// Shows the form at the target rectangle after the animation growing from the start rectangle.
void ZoomFormFromRectangle(QWidget* form, int top, int left, int height, int width, int startTop,
                           int startLeft, int startHeight, int startWidth, int windowOpeningSpeed);
// Shows the form centred on the screen after the animation growing from a 100-twip square centred on a
// point of the screen (pixels): for a screen opened from a grid's row or a point of a chart.
void ZoomCentredFromPoint(QWidget* form, const ScreenGeometry& screen, QPoint onScreen,
                          int windowOpeningSpeed);

// The colour scheme's form colour, or the standard grey where no screen is known.
QColor FormBackColour(const ScreenGeometry* screen);

// Colours the form and its controls by the colour scheme and button design in force.
void ApplyColourScheme(QWidget* form, const ScreenGeometry& screen);

// Gives a control a back colour that shows whatever its kind (box, list, label, button), enabled or not,
// and leaves an entry box's own focus highlight working (no style sheet).
void SetBackColour(QWidget* control, const QColor& colour);

// Gives a closed drop-down list a plain face of the colour, as the boxes have (the style would shade it),
// enabled or not.
void SetListFace(QComboBox* list, const QColor& colour);

// Puts the tick picture on a button whose area holds data (flag −1), or removes it.
void SetButtonTick(QAbstractButton* button, int flag);
// A print card's OK: a picture (the green tick) and no caption; still named "OK" to screen readers.
void ShowAsPictureOK(QAbstractButton* ok);
// Gives a command button the look of button design 0..9 (other numbers change nothing).
void ApplyButtonDesign(QAbstractButton* button, int design);

// The main menu's Help and Quit buttons, whose look other screens copy: the picture alone, at the menu
// button's size (1035 x 600 twips), the button's name given to the screen reader and its tooltip.
enum class MenuPicture { Help, Quit };
void DressAsMenuButton(QAbstractButton* button, MenuPicture picture, const QString& name);
// A command button's picture shown beside its caption: the menu's help picture, a printer, a tick (OK),
// a cross (Cancel) or a disc (Save).
enum class ButtonPicture { Help, Print, Tick, Cross, Save };
void SetButtonPicture(QAbstractButton* button, ButtonPicture picture);
// OK, Cancel and Help as picture buttons that keep their names and access keys: a tick, a cross and the
// help disc. With `shown` false the pictures are taken away, as while an operation runs.
void SetOkCancelHelpPictures(QAbstractButton* ok, QAbstractButton* cancel, QAbstractButton* help,
                             bool shown = true);

// The employee's photograph as store::ReadPhotograph reads it, in the label, or the label hidden; a
// photograph number whose file is missing or no picture is set to 0 in memory; one whose file stands but
// could not be read is kept (the label hidden), so that no save drops the photograph.
void ShowEmployeePhoto(QLabel* employeePicture, int currentEmployeeNumber,
                       store::EmployeeRecord& currentEmployee, const store::DataSet& data);

// The trimmed text padded in front with blanks to a width in twips, measured in the widget's font.
QString PadTextToWidth(const QString& text, int width, const QWidget* form);
QString PadTextToBoxWidth(const QString& text, int width, const QWidget* form);
// The width the box needs to show the text whole, its frame and margins included.
int BoxWidthFor(const QLineEdit* box, const QString& text);
// The width of `box`, `twips` wide or wider, that shows `count` capitals whole: the widest text a field of
// that many characters holds.
int BoxWidthForCapitals(const QLineEdit* box, int twips, int count);
// Shows a text in a box right-aligned: trimmed and padded in front (PadTextToWidth) to the box's width.
void ShowPadded(QLineEdit* box, const QString& text);
// Shows a number in an entry box right-aligned, padded as PadTextToBoxWidth pads it; an empty text stays
// empty.
void ShowPaddedNumber(QLineEdit* box, const QString& text);

// The hourglass while a long step runs; the pointer comes back however the step ends (a return or a
// throw), or at Release, before the message the step ends with.
class Hourglass {
  public:
    // Shown at once, or (false) only once Show(true) is called.
    explicit Hourglass(bool shown = true);
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
    // For a step that turns the hourglass on and off itself: on twice is still one hourglass.
    void Show(bool on);
    // Gives the pointer back now.
    void Release() { Show(false); }

  private:
    bool shown_ = false;
};

// The ordinary pointer while a message shows over a step that holds the hourglass; the hourglass again
// after it.
class PointerForMessage {
  public:
    PointerForMessage();
    ~PointerForMessage();
    PointerForMessage(const PointerForMessage&) = delete;
    PointerForMessage& operator=(const PointerForMessage&) = delete;
};

// While it lives, what is typed or clicked, and the close box, are dropped (never kept for later): a wait
// that lets window events run still repaints and takes its replies, but nothing starts, closes or
// answers anything under it, nor answers unseen the message that may follow it. The `answering` window
// (a progress window) still takes its own keys, clicks and close box, so that its Cancel can be pressed.
class InputDropped {
  public:
    explicit InputDropped(const QWidget* answering = nullptr);
    ~InputDropped();
    InputDropped(const InputDropped&) = delete;
    InputDropped& operator=(const InputDropped&) = delete;

  private:
    QObject* filter_;
};

// The only ways the program lets window events run in the middle of its own work (a repaint between the
// steps of a long job, a reply awaited, an animation, a window's frame): nothing the clerk types or
// clicks meanwhile acts under the work.
//
// Runs the window events waiting now, what is typed or clicked dropped as under InputDropped (but for the
// `answering` window's own).
void PumpHoldingInput(const QWidget* answering = nullptr);
// What a wait does with the clerk's keys and clicks: kept until the wait is over (typed ahead into the
// window that opens), or dropped.
enum class HeldInput { KeptForAfter, Dropped };
// Runs window events until `done` holds (an empty one never does) or `limitMs` milliseconds pass, the
// clerk's input held as asked; returns whether `done` holds.
bool WaitHoldingInput(const std::function<bool()>& done, int limitMs, HeldInput held);

// A screen (or card) disabled while it works and enabled again however the work ends. Disabling moves
// the focus off it; unless the work has put the focus somewhere on the screen itself, it comes back to
// the control that had it, so the keys go on from where they were.
class BusyScreen {
  public:
    explicit BusyScreen(QWidget* screen);
    ~BusyScreen();
    BusyScreen(const BusyScreen&) = delete;
    BusyScreen& operator=(const BusyScreen&) = delete;
    // Enables the screen now (the focus returning as above), before the work's own focus moves.
    void Release();

  private:
    QPointer<QWidget> screen_;
    QPointer<QWidget> focus_;
    bool released_ = false;
};

// The colour of a highlighted (focused) entry box.
inline constexpr Rgb EntryHighlight{160, 255, 255};

} // namespace common::ui
