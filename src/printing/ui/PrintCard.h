#pragma once
// A card of the print menu built by another subsystem's screens, which the print menu cannot depend on:
// the subsystem's installer registers a factory for its card index before the menu is first opened.
#include <QWidget>
#include <functional>

class QPushButton;

namespace printing::ui {

struct PrintMenuContext;

class PrintCard : public QWidget {
  public:
    using QWidget::QWidget;
    // Each time the operator chooses the card; lastPayrunMonth is 1..12.
    virtual void Entering(int lastPayrunMonth) {}
    // The card's OK, which F2 (and Enter from a box) press once the box typed in is left; none: they do
    // nothing.
    virtual QPushButton* OkButton() const { return nullptr; }
    // The card's Help, which the menu connects to the card's help topic; none: no Help button.
    virtual QPushButton* HelpButton() const { return nullptr; }
    // The card's Cancel, which the menu connects to its return to the main menu.
    virtual QPushButton* CancelButton() const = 0;
};

using PrintCardFactory = std::function<PrintCard*(const PrintMenuContext& context, QWidget* parent)>;

// Card index 2..14 of the print menu; a later registration for the same card replaces the earlier.
void RegisterPrintCard(int card, PrintCardFactory factory);
void UnregisterPrintCard(int card);

} // namespace printing::ui
