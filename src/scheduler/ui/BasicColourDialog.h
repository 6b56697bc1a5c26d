#pragma once
// The colour dialog of the break types: the 48 basic colours only, with no way to mix a colour of one's
// own. The arrows move between the colours, Enter takes the one chosen, Escape gives back the colour the
// dialog opened with.
#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QPushButton>
#include <array>

namespace scheduler::ui {

class BasicColourDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int Columns = 8;
    static constexpr int Rows = 6;

    BasicColourDialog(const QColor& initial, QWidget* parent = nullptr);

    // The colour of the well chosen; the opening colour while none is.
    QColor Chosen() const;

    // Colour wells, not buttons: Enter in one takes its colour, as the dialog's OK does.
    std::array<QFrame*, Columns * Rows> Wells{};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Choose(int well);

    QColor initial_;
    int chosen_ = -1;
};

// Opens the dialog modally over `parent`; a cancelled dialog gives back `initial`.
QColor ChooseBasicColour(QWidget* parent, const QColor& initial);

} // namespace scheduler::ui
