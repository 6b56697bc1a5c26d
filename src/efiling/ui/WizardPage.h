#pragma once
// What every page of the e-filing wizards shares: a window with its caption, texts one under the
// other, and a row of Help, Back, the forward button and Cancel, with F1, F2 and Escape.
#include <QWidget>
#include <functional>

#include "common/ScreenLayout.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace common::ui {
class ScreenKeys;
}

namespace efiling::ui {

class WizardPage : public QWidget {
    Q_OBJECT
  public:
    WizardPage(const char* name, const QString& caption, QWidget* parent = nullptr);

    QPushButton* Next = nullptr; // Next or OK
    QPushButton* Back = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    common::ui::ScreenKeys* Keys = nullptr;

    QLabel* AddText(const QString& text, int points = 0);
    QVBoxLayout* Layout() const { return layout_; }

  protected:
    // The buttons, in the order given; `next` names the forward button ("&Next  >>>" or "&OK"). Help opens
    // the page's topic; the colour scheme is applied.
    void AddButtonRow(const QString& next, bool back,
                      std::function<void(const QString& topic, QWidget* from)> help,
                      const common::ScreenGeometry& screen);

    QVBoxLayout* layout_ = nullptr;
};

} // namespace efiling::ui
