#pragma once
// The warning before the first payrun of April: the program holds the rates of April 2007, so a payrun
// for April 2008 would be wrong. Continue goes on with the set-up; Cancel (or Escape) stops it.
#include <QDialog>

class QPushButton;

namespace payrun::ui {

class Miscellaneous_AprilRerunFrm : public QDialog {
    Q_OBJECT
  public:
    explicit Miscellaneous_AprilRerunFrm(QWidget* parent);

    QPushButton* Continue = nullptr;
    QPushButton* Cancel = nullptr;
    // 1 after Cancel, 2 after Continue, 0 while open.
    int StatusFlag = 0;
};

} // namespace payrun::ui
