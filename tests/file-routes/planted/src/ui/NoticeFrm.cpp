#include "ui/NoticeFrm.h"

#include <QPrintDialog>

void NoticeFrm::PrintClicked() {
    QPrintDialog dialog(&printer_, this);
    std::ifstream in(name_);
}
