/*
 * Shows a fixed grid of colour wells and hands back the one picked. The constructor fills the grid
 * and marks the first well that matches the opening colour; from then on the event filter set on
 * the wells turns clicks and keys into Choose, which moves the chosen number and the focus
 * together. ChooseBasicColour runs the dialog and reads Chosen only after it was accepted. A
 * well's number is column * Rows + row, and the layout, the arrows and standardColor all have to
 * agree on that.
 */
#include "scheduler/ui/BasicColourDialog.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "common/ui/Caption.h"
#include "common/ui/Opener.h"

namespace scheduler::ui {

BasicColourDialog::BasicColourDialog(const QColor& initial, QWidget* parent)
    : QDialog(parent), initial_(initial) {
    setObjectName("BasicColourDialog");
    setWindowTitle("Colour");
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    for (int i = 0; i < Columns * Rows; ++i) {
        // The colours run down each column, as the system dialog lays them out.
        const QColor colour = QColorDialog::standardColor(i);
        auto*& well = Wells[static_cast<std::size_t>(i)];
        well = new QFrame(this);
        well->setObjectName(QString("Well%1").arg(i));
        well->setAccessibleName(colour.name());
        well->setFixedSize(26, 22);
        well->setFocusPolicy(Qt::StrongFocus);
        well->setStyleSheet(QString("QFrame { background-color: %1; border: 1px solid #808080; }"
                                    "QFrame:focus { border: 3px solid black; }")
                                .arg(colour.name()));
        well->installEventFilter(this);
        // Well 13, for instance, stands in row 1 of column 2.
        grid->addWidget(well, i % Rows, i / Rows);
        // The first match wins. Without a match chosen_ stays -1, and OK then returns the opening
        // colour although well 0 has the focus.
        if (colour.rgb() == initial.rgb() && chosen_ < 0) chosen_ = i;
    }
    auto* label =
        common::ui::Caption("&Basic colours:", Wells[static_cast<std::size_t>(std::max(chosen_, 0))], this);
    OK = new QPushButton("OK", this);
    Cancel = new QPushButton("Cancel", this);
    OK->setDefault(true);
    Cancel->setAutoDefault(false);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
    Wells[static_cast<std::size_t>(std::max(chosen_, 0))]->setFocus();
}

QColor BasicColourDialog::Chosen() const {
    return chosen_ < 0 ? initial_ : QColorDialog::standardColor(chosen_);
}

void BasicColourDialog::Choose(int well) {
    chosen_ = well;
    Wells[static_cast<std::size_t>(well)]->setFocus();
}

bool BasicColourDialog::eventFilter(QObject* watched, QEvent* event) {
    // For an object that is not a well the search ends at Columns * Rows, which the tests below
    // rule out.
    const int at = static_cast<int>(std::find(Wells.begin(), Wells.end(), watched) - Wells.begin());
    if (at < Columns * Rows && event->type() == QEvent::MouseButtonPress) {
        Choose(at);
        return true;
    }
    if (at < Columns * Rows && event->type() == QEvent::MouseButtonDblClick) {
        Choose(at);
        accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        if (at < Columns * Rows) {
            int row = at % Rows, column = at / Rows;
            switch (static_cast<QKeyEvent*>(event)->key()) {
            // Columns is added first so that a step left from column 0 gives 7, not a negative
            // remainder.
            case Qt::Key_Left: column = (column + Columns - 1) % Columns; break;
            case Qt::Key_Right: column = (column + 1) % Columns; break;
            case Qt::Key_Up: row = (row + Rows - 1) % Rows; break;
            case Qt::Key_Down: row = (row + 1) % Rows; break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Tab moves the focus without choosing, so Enter must choose the focused well
                // before it accepts.
                Choose(at);
                accept();
                return true;
            default: return QDialog::eventFilter(watched, event);
            }
            // An arrow chooses as well as moves: Right from well 13 (column 2, row 1) chooses 3 *
            // 6 + 1 = 19.
            Choose(column * Rows + row);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QColor ChooseBasicColour(QWidget* parent, const QColor& initial) {
    const std::unique_ptr<BasicColourDialog> dialog(
        common::ui::NewScreen<BasicColourDialog>(parent, initial));
    const int answer = common::ui::OpenScreenModal(
        *dialog, parent, {.Place = common::ui::Placement::WhereItStands(), .OpenerWaits = false});
    return answer == QDialog::Accepted ? dialog->Chosen() : initial;
}

} // namespace scheduler::ui

#include "moc_BasicColourDialog.cpp"
