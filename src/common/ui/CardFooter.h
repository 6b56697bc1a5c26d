#pragma once
// The foot every print card shares: "Print in Colour" and "Print to a PDF file" side by side, under them
// OK and Printer Setup at the left and Help and Cancel at the right; and the colour box's rule.
#include <QString>
#include <functional>

class QCheckBox;
class QGridLayout;
class QPushButton;
class QWidget;

namespace common::ui {

struct CardFooter {
    QCheckBox* Colour = nullptr;
    QCheckBox* ToPdf = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Setup = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* Cancel = nullptr;
};

// Adds the foot to the card's grid: the boxes on `row`, which takes the card's spare height, and the
// buttons on the row under it across `columns` columns. The colour box is named colourName, the others by
// the card's `suffix` (ToPdfCheck5, OK5, Setup5, Help5, Cancel5), made in that order so Tab reaches them
// last and as they stand. Printer Setup calls printerSetup with the card (unset: it does nothing).
CardFooter AddCardFooter(QWidget* card, QGridLayout* grid, int row, const QString& colourName,
                         const QString& suffix, std::function<void(QWidget* card)> printerSetup,
                         int columns = 2);

// "Print in Colour" as a card is chosen: ticked where the practice prints in colour (colourPrinting 1);
// otherwise a tick the operator gave stays.
void TickColourForColourPrinter(QCheckBox* colour, int colourPrinting);

} // namespace common::ui
