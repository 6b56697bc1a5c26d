#pragma once
// "Speed Test": shows the opening animation at the speed being tried.
#include <QWidget>

class QPushButton;

namespace setup::ui {

class SetupOptions_TestFrm : public QWidget {
    Q_OBJECT
  public:
    explicit SetupOptions_TestFrm(QWidget* parent = nullptr);
    QPushButton* Cancel = nullptr;
};

} // namespace setup::ui
