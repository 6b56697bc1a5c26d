#pragma once
// The main window: its start-up reads the settings, checks the date order, sizes itself to the
// screen, shows the main menu and the login.
#include <QLocale>
#include <QMainWindow>

#include <filesystem>
#include <memory>

#include "app/ui/Shell.h"
#include "store/DataSetLock.h"

namespace app::ui {

class MainMenuFrm;
class Miscellaneous_InitialPasswordFrm;

class Payroll_MDIfrm : public QMainWindow {
    Q_OBJECT
  public:
    explicit Payroll_MDIfrm(Shell& shell);
    ~Payroll_MDIfrm() override;

    // The start-up sequence in the data folder `folder` (opened and locked here); false when the program
    // must end (the reason has been shown).
    bool Startup(const QLocale& locale, const std::filesystem::path& folder);

    // True when the locale writes 31/12/1998 day first in its short date format.
    static bool DatesWrittenDayFirst(const QLocale& locale);

    // Lets the program started in this one's place (the restart after a restore) take the data set's
    // lock over without a moment in which another program could take it.
    void HandOverDataSetLock();

    // A close request. The window's own close box (or Alt+F4) is refused while the holiday scheduler is
    // open, and otherwise asks the menu's quit question once the login is over: No keeps the program.
    bool MayClose(bool fromCloseBox);

    MainMenuFrm* Menu = nullptr;
    Miscellaneous_InitialPasswordFrm* Login = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool Refuse(Hourglass& hourglass, const std::string& title, const std::string& text,
                platform::Icon icon = platform::Icon::Error);
    // The window, its frame and title bar included, over the screen's available area.
    void FitToScreen();
    void AwaitFrame();

    Shell& shell_;
};

} // namespace app::ui
