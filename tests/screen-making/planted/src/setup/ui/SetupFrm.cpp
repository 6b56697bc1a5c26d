#include "common/ui/ScreenWindow.h"

namespace setup::ui {

class LinkCard : public QWidget {
  public:
    explicit LinkCard(QWidget* parent = nullptr);
};

LinkCard::LinkCard(QWidget* parent) : QWidget(parent, common::ui::ScreenWindowFlags) {}

// The allowed list lets one line of the file make the card: both lines are told.
QWidget* Card(QWidget* tab) {
    return new LinkCard(tab); // refused: setup::ui::LinkCard
}

QWidget* NamedCard(QWidget* tab, const QString& name) {
    auto* card = new LinkCard(tab); // refused: setup::ui::LinkCard
    card->setObjectName(name);
    return card;
}

} // namespace setup::ui
