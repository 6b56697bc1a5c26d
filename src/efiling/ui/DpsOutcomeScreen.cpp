/*
 * Provides the window that tells how an apply went, put together in steps by a derived class. The
 * constructor starts an empty column, AddLabel fills it from the top, and Finish adds the buttons
 * and fits the window, so Finish is called once and last. However the window is closed, Cancelled
 * is emitted a single time.
 */
#include "efiling/ui/DpsOutcomeScreen.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

namespace efiling::ui {

// The geometry is kept by reference and read again in Finish, so it must outlive the construction.
DpsOutcomeScreen::DpsOutcomeScreen(const QString& name, const QString& caption,
                                   const common::ScreenGeometry& screen, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), screen_(screen), layout_(new QVBoxLayout(this)) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
}

QLabel* DpsOutcomeScreen::AddLabel(const QString& text) {
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    // A wrapping label could otherwise be squeezed very narrow; the minimum gives the text a
    // readable line.
    label->setMinimumWidth(common::ui::TwipsToPixelsX(5500, this));
    layout_->addWidget(label);
    return label;
}

void DpsOutcomeScreen::Finish() {
    auto* buttons = new QHBoxLayout;
    Help = new QPushButton("&Help", this);
    Cancel = new QPushButton("&Cancel", this);
    Help->setObjectName("Help");
    Cancel->setObjectName("Cancel");
    buttons->addWidget(Help);
    buttons->addStretch();
    buttons->addWidget(Cancel);
    layout_->addLayout(buttons);
    connect(Cancel, &QPushButton::clicked, this, [this] { close(); });
    // Goes through the button because click() does nothing on a disabled one, so the key obeys the
    // enabled state too.
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel, [this] { Help->click(); });
    common::ui::ApplyColourScheme(this, screen_);
    common::ui::FitFormToLayout(this);
}

// The close box is Cancel too: the screens behind are enabled again whichever way this one goes.
void DpsOutcomeScreen::closeEvent(QCloseEvent* event) {
    // A repeated close event must not announce the cancel again.
    if (!cancelled_) {
        cancelled_ = true;
        emit Cancelled();
    }
    QWidget::closeEvent(event);
}

} // namespace efiling::ui

#include "moc_DpsOutcomeScreen.cpp"
