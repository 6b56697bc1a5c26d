/*
 * Builds the common frame of a wizard page: the constructor makes an empty column, AddText stacks
 * labels in it, and AddButtonRow closes it with the buttons, the keys and the colours. Texts
 * therefore have to be added before the row if they are to stand above it.
 */
#include "efiling/ui/WizardPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

namespace efiling::ui {

WizardPage::WizardPage(const char* name, const QString& caption, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags) {
    setObjectName(name);
    // Closing a page deletes it, so pages must be made with new and not touched after the close
    // has taken effect.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    layout_ = new QVBoxLayout(this);
    setMinimumWidth(560);
}

QLabel* WizardPage::AddText(const QString& text, int points) {
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    // Zero points keeps the window's own font; another size also turns the text bold, as for a
    // heading.
    if (points) {
        QFont f = label->font();
        f.setPointSize(points);
        f.setBold(true);
        label->setFont(f);
    }
    layout_->addWidget(label);
    return label;
}

void WizardPage::AddButtonRow(const QString& next, bool back,
                              std::function<void(const QString& topic, QWidget* from)> help,
                              const common::ScreenGeometry& screen) {
    auto* row = new QHBoxLayout;
    Help = new QPushButton("&Help", this);
    Help->setObjectName("Help");
    row->addWidget(Help);
    row->addStretch();
    if (back) {
        Back = new QPushButton("<<<   &Back", this);
        Back->setObjectName("Back");
        row->addWidget(Back);
    }
    Next = new QPushButton(next, this);
    Next->setObjectName("Next");
    Cancel = new QPushButton("&Cancel", this);
    Cancel->setObjectName("Cancel");
    row->addWidget(Next);
    row->addWidget(Cancel);
    layout_->addLayout(row);
    // Back stays null on a page made without it, hence the test.
    for (QPushButton* b : {Help, Back, Next, Cancel})
        if (b) b->setAutoDefault(false);
    const auto openHelp = [this, help] {
        if (help) help(objectName(), this);
    };
    connect(Help, &QPushButton::clicked, this, openHelp);
    Keys = common::ui::ScreenKeys::Attach(this, Next, Cancel, openHelp);
    common::ui::ApplyColourScheme(this, screen);
}

} // namespace efiling::ui

#include "moc_WizardPage.cpp"
