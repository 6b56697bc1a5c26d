/*
 * Keeps the current notice in one static guarded pointer: showing closes the earlier notice and
 * makes a new one, and closing deletes it, after which the pointer reads null.
 */
#include "common/ui/Miscellaneous_WordLoadingfrm.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"

namespace common::ui {

Miscellaneous_WordLoadingfrm::Miscellaneous_WordLoadingfrm(const ScreenGeometry& screen, QWidget* parent)
    : QWidget(parent, NoticeWindowFlags), picture_(new QLabel(this)) {
    setObjectName("Miscellaneous_WordLoadingfrm");
    setWindowTitle("Word Loading");
    // Otherwise closing the notice while no other window is visible could end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    picture_->setObjectName("Picture");
    picture_->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(64, 64));
    picture_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_);
    resize(240, 120);
    // Loaded out of sight until shown.
    MoveFormTwips(this, -20000, 19000);
    ApplyColourScheme(this, screen);
}

namespace {
QPointer<Miscellaneous_WordLoadingfrm>& WordLoadingNotice() {
    static QPointer<Miscellaneous_WordLoadingfrm> notice;
    return notice;
}
} // namespace

Miscellaneous_WordLoadingfrm& ShowWordLoadingMessage(QWidget* opener, const ScreenGeometry& screen) {
    auto& notice = WordLoadingNotice();
    // The earlier notice deletes itself once closed, so the pointer can move on to the new one
    // without leaking it.
    if (notice) notice->close();
    notice = NewScreen<Miscellaneous_WordLoadingfrm>(opener, screen);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    // It stands while the word processor starts; what the opener does meanwhile is its own to hold.
    OpenScreen(*notice, opener, {.Screen = &screen, .OpenerWaits = false});
    // The reference holds only until the notice closes, since closing deletes it.
    return *notice;
}

void CloseWordLoadingMessage() {
    // Does nothing before the first notice is shown or after the last is deleted.
    if (auto& notice = WordLoadingNotice()) notice->close();
}

} // namespace common::ui

#include "moc_Miscellaneous_WordLoadingfrm.cpp"
