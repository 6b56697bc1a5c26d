#pragma once
// The developers' screen choosing where HMRC submissions go: live, the test service, or test in live.
#include <QWidget>
#include <array>

#include "app/ui/Shell.h"
#include "platform/qt/QtPrompter.h"

class QPushButton;
class QRadioButton;

namespace app::ui {

class Miscellaneous_SetIRTest : public QWidget {
    Q_OBJECT
  public:
    Miscellaneous_SetIRTest(Shell& shell, QWidget* parent);

    std::array<QRadioButton*, 3> Option1{};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

  private:
    void OkPressed();
    void CancelPressed();

    Shell& shell_;
    // Told this screen: its messages stand over it.
    platform::OwnedPrompter prompter_;
};

} // namespace app::ui
