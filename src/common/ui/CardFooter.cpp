/*
 * Builds the two bottom rows of a print card, the options and the buttons under them, and returns
 * plain pointers to the controls. Only Printer Setup is connected here; the caller reaches the
 * other buttons through the returned CardFooter.
 */
#include "common/ui/CardFooter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"

namespace common::ui {

CardFooter AddCardFooter(QWidget* card, QGridLayout* grid, int row, const QString& colourName,
                         const QString& suffix, std::function<void(QWidget* card)> printerSetup,
                         int columns) {
    CardFooter f;
    f.Colour = new QCheckBox("Print in Colour", card);
    f.Colour->setObjectName(colourName);
    f.ToPdf = new QCheckBox("Print to a PDF file", card);
    f.ToPdf->setObjectName("ToPdfCheck" + suffix);
    grid->addWidget(f.Colour, row, 0);
    grid->addWidget(f.ToPdf, row, 1);
    f.OK = common::ui::ScreenButton("OK" + suffix, "OK", card);
    ShowAsPictureOK(f.OK);
    f.Setup = common::ui::ScreenButton("Setup" + suffix, "Printer Setup", card);
    f.Help = common::ui::ScreenButton("Help" + suffix, "Help", card);
    f.Cancel = common::ui::ScreenButton("Cancel" + suffix, "Cancel", card);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(f.OK);
    buttons->addWidget(f.Setup);
    buttons->addStretch();
    buttons->addWidget(f.Help);
    buttons->addWidget(f.Cancel);
    // The buttons take row + 1, so the caller must keep that row free. The grid becomes the owner
    // of the buttons layout.
    grid->addLayout(buttons, row + 1, 0, 1, columns);
    grid->setRowStretch(row, 1);
    // The callback is moved into the connection and so outlives this call; with card as context,
    // the connection ends when the card is destroyed.
    QObject::connect(f.Setup, &QPushButton::clicked, card, [card, setup = std::move(printerSetup)] {
        // Calling an empty std::function would throw.
        if (setup) setup(card);
    });
    return f;
}

void TickColourForColourPrinter(QCheckBox* colour, int colourPrinting) {
    if (colourPrinting == 1) colour->setChecked(true);
}

} // namespace common::ui
