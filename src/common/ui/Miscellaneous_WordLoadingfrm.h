#pragma once
// The "Word Loading" notice shown while the word processor starts on a linked document.
#include <QLabel>
#include <QWidget>

#include "common/ScreenLayout.h"

namespace common::ui {

class Miscellaneous_WordLoadingfrm : public QWidget {
    Q_OBJECT
  public:
    explicit Miscellaneous_WordLoadingfrm(const ScreenGeometry& screen, QWidget* parent = nullptr);
    QLabel* Picture() const { return picture_; }

  private:
    QLabel* picture_;
};

// Opens the notice from `opener`, centred on the screen, without waiting; the caller closes it afterwards.
Miscellaneous_WordLoadingfrm& ShowWordLoadingMessage(QWidget* opener, const ScreenGeometry& screen);
void CloseWordLoadingMessage();

} // namespace common::ui
