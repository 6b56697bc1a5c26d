#include "printing/ui/PositionCorrections.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/EntryBox.h"
#include "printing/ui/CardWidgets.h"

namespace printing::ui {

namespace {

// One correction's frame: two directions, then "Move text" [direction] "by" [box] "mm".
QGroupBox* Frame(const QString& title, std::array<QRadioButton*, 2>& options, const QString& names,
                 const QString& negative, const QString& positive, common::ui::EntryBox*& box,
                 const QString& boxName, QWidget* parent) {
    auto* frame = new QGroupBox(title, parent);
    auto* l = new QHBoxLayout(frame);
    l->addWidget(new QLabel("Move text", frame));
    auto* group = new QButtonGroup(frame);
    options[0] = Option(names + "0", negative, frame);
    options[1] = Option(names + "1", positive, frame);
    for (auto* o : options) {
        group->addButton(o);
        l->addWidget(o);
    }
    l->addWidget(new QLabel("by", frame));
    box = new common::ui::EntryBox(frame);
    box->setObjectName(boxName);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance("00000.0") + 12);
    l->addWidget(box);
    l->addWidget(new QLabel("mm", frame));
    l->addStretch();
    // Choosing a direction goes on to its size.
    for (auto* o : options)
        QObject::connect(o, &QRadioButton::clicked, box, [box] { box->setFocus(); });
    return frame;
}

void ClearOne(std::array<QRadioButton*, 2>& options, common::ui::EntryBox* box) {
    options[0]->setChecked(true);
    box->clear();
}

float ReadOne(const std::array<QRadioButton*, 2>& options, const common::ui::EntryBox* box) {
    const double size = box->Amount();
    if (options[0]->isChecked()) return static_cast<float>(-size);
    if (options[1]->isChecked()) return static_cast<float>(size);
    return 0;
}

} // namespace

PositionCorrections::PositionCorrections(QWidget* parent) : QWidget(parent) {
    setObjectName("PositionCorrections");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Frame("Up/Down Position Correction", updownoption, "updownoption", "up", "down", UpDownBox,
                       "UpDownBox", this));
    l->addWidget(Frame("Right/Left Position Correction", rightleftoption, "rightleftoption", "left", "right",
                       rightleftbox, "rightleftbox", this));
}

void PositionCorrections::Clear() {
    ClearOne(updownoption, UpDownBox);
    ClearOne(rightleftoption, rightleftbox);
    common::ui::ResetEntryOverwriteFlags();
}

void PositionCorrections::StoreInto(store::PracticeSettings& practice) const {
    practice.FormVerticalOffset = ReadOne(updownoption, UpDownBox);
    practice.FormHorizontalOffset = ReadOne(rightleftoption, rightleftbox);
}

} // namespace printing::ui

#include "moc_PositionCorrections.cpp"
