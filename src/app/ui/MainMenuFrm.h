#pragma once
// The hub of the program: sixteen buttons, each opening one area after checking what it needs.
// A button opens its screen from itself and disables the menu; the screen enables it again.
#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/ui/Shell.h"
#include "platform/qt/QtPrompter.h"

class QLabel;
class QPushButton;

namespace app::ui {

// Where a menu button's screen stands as it opens, its own figures: by default grown from its button to the
// centre of the screen at its layout's size.
struct MenuScreenPlace {
    bool OverMenu = false;         // the whole inside of the main window at once, without the animation
    std::optional<int> WidthTwips; // its width, where its layout's is not it
    bool LevelWithTopRow = false;  // its top level with the top row of buttons
};

class MainMenuFrm : public QWidget {
    Q_OBJECT
  public:
    MainMenuFrm(Shell& shell, QWidget* parent);

    // Makes the screen of a button of a later release available: the opener builds (or, for the
    // screens kept loaded, returns) the screen, not yet shown; nullptr means it could not be prepared.
    // A button without its screen stays disabled with a tooltip. `from` is the button, the screen's opener.
    using Opener = std::function<QWidget*(QWidget* from)>;
    // The screen's own share of the opening (its month list, flags, lists, first card or option, chart,
    // focus), run after the button's checks and the menu's own steps, before the screen shows. False
    // stops the opening with the menu enabled; a screen not kept loaded is then closed.
    using SetUp = std::function<bool(QWidget* screen)>;
    void SetOpener(const QString& buttonName, Opener opener, SetUp setUp = {});
    // Where the button's screen stands as it opens, its own figures, where not grown to the centre.
    void SetPlace(const QString& buttonName, MenuScreenPlace place) { places_.insert(buttonName, place); }
    bool HasOpener(const QString& buttonName) const { return openers_.contains(buttonName); }

    QPushButton* Button(const QString& name) const;
    // Places the menu and its buttons for the screen size in force (load, steps 1 to 5).
    void LayOut();
    // Quit (and Escape): the backup question, then the end of the program.
    void Quit();
    // The backup question of Quit; on Yes the print, setup and scheduler screens are closed and true is
    // returned, the program to end. The main window's close box asks it too.
    bool ConfirmQuit();
    // Draws the background the practice settings choose (after the setup screen changed it).
    void ShowBackground();

    QLabel* MainImage = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void CreateButtons();
    void UpdateAvailability();
    void ShowLoadingNotice(const QString& text);
    void HideLoadingNotice();
    // Opens the button's screen from the button; false when there is none or it could not be prepared.
    bool OpenFromButton(const QString& buttonName, QWidget* screen = nullptr);
    void Clicked(const QString& buttonName);
    void OpenServiceMode();
    void RefreshCurrentTaxPeriod();

    Shell& shell_;
    platform::OwnedPrompter prompter_; // told this window
    QMap<QString, QPushButton*> buttons_;
    QMap<QString, Opener> openers_;
    QMap<QString, SetUp> setUps_;
    QMap<QString, MenuScreenPlace> places_;
    QMap<QString, QPointer<QWidget>> keptScreens_; // print, setup and scheduler stay loaded
    QPointer<QWidget> serviceMode_;
    QLabel* loadingNotice_ = nullptr;
    QPixmap background_;
};

} // namespace app::ui
