#pragma once
// What the two outcome screens of an apply share: labels of text over Help and Cancel, centred on the
// screen, Escape as Cancel.
#include <QString>
#include <QWidget>

#include "common/ScreenLayout.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace efiling::ui {

class DpsOutcomeScreen : public QWidget {
    Q_OBJECT
  public:
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

  signals:
    void Cancelled();

  protected:
    DpsOutcomeScreen(const QString& name, const QString& caption, const common::ScreenGeometry& screen,
                     QWidget* parent = nullptr);
    QLabel* AddLabel(const QString& text);
    // The buttons, the keys and the colour scheme, once the labels are in.
    void Finish();
    void closeEvent(QCloseEvent* event) override;

  private:
    bool cancelled_ = false;
    const common::ScreenGeometry& screen_;
    QVBoxLayout* layout_;
};

} // namespace efiling::ui
