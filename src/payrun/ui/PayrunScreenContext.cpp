/*
 * Gives the payrun's screens their common button row, Enter chain, help wiring and small display
 * helpers. An adjustment dialog calls AddDialogButtons, which makes the buttons, chains the entry
 * boxes on to OK and then connects clicks and keys. The order matters, because the later steps use
 * the button pointers that MakeOkCancelHelp fills in. Nothing is stored here: the dialog's own OK
 * function does that.
 */
#include "payrun/ui/PayrunScreenContext.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "common/NumberText.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"

namespace payrun::ui {

// The row comes back without a parent, so the caller has to add it to a layout. The buttons
// themselves belong to `screen`.
QLayout* MakeOkCancelHelp(QWidget* screen, QPushButton*& ok, QPushButton*& cancel, QPushButton*& help) {
    ok = new QPushButton("OK", screen);
    cancel = new QPushButton("Cancel", screen);
    help = new QPushButton("Help", screen);
    ok->setObjectName("OK");
    cancel->setObjectName("Cancel");
    help->setObjectName("Help");
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : {ok, cancel, help}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    return row;
}

// Every widget but the last must be an EntryBox, as the cast is unchecked; the last is only a
// target. With {A, B, OK}, A leads to B and B to OK, while Up on B returns to A. A list of none or
// one links nothing.
void ChainEntryBoxes(const std::vector<QWidget*>& order, QWidget* cancel) {
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        auto* box = static_cast<common::ui::EntryBox*>(order[i]);
        box->SetNext(order[i + 1]);
        // Up on the first box does nothing (it would otherwise go back through the tab order).
        box->SetPrevious(order[i > 0 ? i - 1 : 0]);
        box->SetCancelButton(cancel);
    }
}

// The odd row fills what the box leaves of the pitch: at 30 pixels with a box 22 high it gets at
// least 8. Grid spacing would add to that, so it is zero, and a box taller than the pitch gives 0
// rather than a negative height.
void SpacePostLines(QGridLayout* grid, const std::array<QWidget*, 5>& boxes, int pitchTwips) {
    grid->setVerticalSpacing(0);
    const int pitch = common::ui::TwipsToPixelsY(pitchTwips, boxes[0]);
    for (int p = 0; p < 5; ++p)
        grid->setRowMinimumHeight(2 * p + 1,
                                  std::max(0, pitch - boxes[static_cast<size_t>(p)]->sizeHint().height()));
}

// `layout` must be a QBoxLayout, as the cast is unchecked. OK does not close the dialog by itself;
// `onOk` has to do so.
void AddDialogButtons(const PayrunScreenContext& context, QWidget* dialog, QLayout* layout,
                      std::vector<QWidget*> boxes, QPushButton*& ok, QPushButton*& cancel, QPushButton*& help,
                      std::function<void()> onOk) {
    static_cast<QBoxLayout*>(layout)->addLayout(MakeOkCancelHelp(dialog, ok, cancel, help));
    // OK goes last, the one place in the chain that need not be an EntryBox.
    boxes.push_back(ok);
    ChainEntryBoxes(boxes, cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, std::move(onOk));
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->close(); });
    ConnectScreenButtons(context, dialog, ok, cancel, help);
}

QString PaddedAmount(double value, const QWidget* box) {
    return common::ui::PadTextToBoxWidth(QString::fromStdString(common::FormatAmountText(value)), 900, box);
}

QLabel* WrappedNote(QWidget* parent, const QString& text) {
    auto* note = new QLabel(text, parent);
    note->setWordWrap(true);
    return note;
}

void ShowBasicOrSpecial(QLabel* label, bool special) {
    label->setText(special ? "Special" : "Basic");
    label->setStyleSheet(special ? "QLabel { color: red; font-weight: bold; }" : "QLabel { color: black; }");
}

// The keys go back to the child named "OK", the name MakeOkCancelHelp sets.
void ShowQuestionOver(const PayrunScreenContext& context, QWidget* question, QWidget* dialog) {
    common::ui::OpenScreen(*question, dialog,
                           {.Screen = &context.Screen,
                            .Place = common::ui::Placement::WhereItStands(),
                            .KeysBackTo = dialog->findChild<QPushButton*>("OK"),
                            .BeforeShowing = [dialog](QWidget& q) {
                                // Centred frame over frame, so the title bars do not put the question low.
                                common::ui::FitFormToLayout(&q);
                                // Centring follows the fitting, since a later change of size would
                                // put the question off centre.
                                common::ui::CentreOverWindow(q, dialog);
                                return true;
                            }});
}

void ConnectScreenButtons(const PayrunScreenContext& context, QWidget* screen, QAbstractButton* ok,
                          QAbstractButton* cancel, QAbstractButton* help) {
    ConnectScreenButtons(context.Help, screen, ok, cancel, help);
}

void ConnectScreenButtons(const std::function<void(const QString& topic, QWidget* from)>& showHelp,
                          QWidget* screen, QAbstractButton* ok, QAbstractButton* cancel,
                          QAbstractButton* help) {
    // Calling an empty std::function throws, so without a help function the button is disabled
    // instead of connected.
    if (showHelp)
        QObject::connect(help, &QAbstractButton::clicked, screen,
                         [show = showHelp, screen] { show(common::ui::ScreenTopic(screen), screen); });
    else
        help->setEnabled(false);
    // The help key goes through the button's click(), which does nothing while the button is
    // disabled, so key and button always agree.
    common::ui::ScreenKeys::Attach(screen, ok, cancel, [help] { help->click(); });
}

} // namespace payrun::ui
