#include "common/ui/ScreenWindow.h"

namespace setup::ui {

// A card of the set-up screen, its constructor written in its class.
class LinkCard : public QWidget {
  public:
    explicit LinkCard(QWidget* tab) : QWidget(tab, common::ui::ScreenWindowFlags) {
        setObjectName("LinkCard");
    }
};

// The card the allowed list lets stand.
QWidget* Card(QWidget* tab) {
    return new LinkCard(tab);
}

} // namespace setup::ui
