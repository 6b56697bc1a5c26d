#include "efiling/ui/DPS_Loadingfrm.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"

namespace efiling::ui {

DPS_Loadingfrm::DPS_Loadingfrm(const common::ScreenGeometry& screen, QWidget* parent)
    : QWidget(parent, common::ui::FramelessNoticeWindowFlags), screen_(screen) {
    setObjectName("DPS_Loadingfrm");
    setWindowTitle("HMRC Messages");
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    auto* inner = new QVBoxLayout(frame);
    Panel =
        new QLabel("Linking to the Inland Revenue message service for any new messages.  This may take a few "
                   "seconds.",
                   frame);
    Panel->setWordWrap(true);
    Panel->setAlignment(Qt::AlignCenter);
    Panel->setMinimumWidth(common::ui::TwipsToPixelsX(4500, this));
    inner->addWidget(Panel);
    layout->addWidget(frame);
    common::ui::ApplyColourScheme(this, screen_);
    common::ui::FitFormToLayout(this);
}

} // namespace efiling::ui

#include "moc_DPS_Loadingfrm.cpp"
