/*
 * Builds a small window with two wrapped lines of explanation and a Cancel button, which is its
 * only control. The constructor does all the work, and closing the window also deletes it.
 */
#include "setup/ui/SetupOptions_TestFrm.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

namespace setup::ui {

SetupOptions_TestFrm::SetupOptions_TestFrm(QWidget* parent) : QWidget(parent, common::ui::ScreenWindowFlags) {
    setObjectName("SetupOptions_TestFrm");
    setWindowTitle("Speed Test");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* fl = new QVBoxLayout(frame);
    for (const char* text :
         {"This screen shows the speed at which windows open when a button is clicked.",
          "Click the cancel button and adjust the speed setting until this is satisfactory.  "}) {
        auto* t = new QLabel(text, frame);
        t->setWordWrap(true);
        fl->addWidget(t);
    }
    l->addWidget(frame);
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    // Without this, Qt could treat the button as a dialog's automatic default when Enter is
    // pressed.
    Cancel->setAutoDefault(false);
    l->addWidget(Cancel, 0, Qt::AlignRight);
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
    // There is no OK button here, so null is passed in its place and only Cancel is attached to
    // the screen's keys.
    common::ui::ScreenKeys::Attach(this, nullptr, Cancel);
}

} // namespace setup::ui

#include "moc_SetupOptions_TestFrm.cpp"
