#pragma once
// What the pension and reimbursement cards build alike: their lists, the colour and PDF boxes and the
// row of buttons at the foot.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <array>
#include <string>

#include "printing/ui/CardWidgets.h"
#include "store/Tables.h"

namespace pensions::ui {

inline QString FromBytes(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<int>(s.size()));
}

// An enabled list is white; a disabled one takes the form's colour.
inline void SetListEnabled(QComboBox* combo, bool enabled) {
    combo->setEnabled(enabled);
    combo->setStyleSheet(enabled ? "QComboBox { background: white; }" : QString());
}

// The list of a period option (0 quarterly, 1 monthly, 2 six-monthly; empty otherwise), with no entry
// chosen; enabled only when it has entries.
inline void FillPeriodList(QComboBox* combo, int option) {
    combo->clear();
    if (option == 0) combo->addItems({"April-June", "July- Sept", "Oct- Dec", "Jan-March"});
    if (option == 1)
        for (int m = 1; m <= 12; ++m)
            combo->addItem(FromBytes(store::MonthNames()[static_cast<std::size_t>(m)]));
    if (option == 2) combo->addItems({"April-Sept", "Oct-March"});
    combo->setCurrentIndex(-1);
    SetListEnabled(combo, option >= 0 && option <= 2);
}

struct CardFoot {
    QCheckBox* Colour = nullptr;
    QCheckBox* ToPdf = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Setup = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* Cancel = nullptr;
};

// The colour and PDF boxes on row `row` of the card's two-column grid and the buttons under them;
// `suffix` numbers the controls as the card names them (OK5, Setup5, ...).
inline CardFoot AddCardFoot(QWidget* card, QGridLayout* grid, int row, const QString& colourName,
                            const QString& suffix) {
    using printing::ui::Button;
    CardFoot f;
    f.Colour = new QCheckBox("Print in Colour", card);
    f.Colour->setObjectName(colourName);
    f.ToPdf = new QCheckBox("Print to a PDF file", card);
    f.ToPdf->setObjectName("ToPdfCheck" + suffix);
    grid->addWidget(f.Colour, row, 0);
    grid->addWidget(f.ToPdf, row, 1);
    auto* buttons = new QHBoxLayout;
    f.OK = Button("OK" + suffix, "OK", card);
    f.Setup = Button("Setup" + suffix, "Printer Setup", card);
    f.Help = Button("Help" + suffix, "Help", card);
    f.Cancel = Button("Cancel" + suffix, "Cancel", card);
    buttons->addWidget(f.OK);
    buttons->addWidget(f.Setup);
    buttons->addStretch();
    buttons->addWidget(f.Help);
    buttons->addWidget(f.Cancel);
    grid->addLayout(buttons, row + 1, 0, 1, 2);
    grid->setRowStretch(row, 1);
    return f;
}

} // namespace pensions::ui
