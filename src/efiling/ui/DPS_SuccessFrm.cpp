#include "efiling/ui/DPS_SuccessFrm.h"

#include <QLabel>

#include "common/ui/ScreenHelpers.h"
#include "platform/TextEncoding.h"
#include "platform/qt/QtText.h"

namespace efiling::ui {

DPS_SuccessFrm::DPS_SuccessFrm(const common::ScreenGeometry& screen, const DPSOutcomeTexts& texts,
                               QWidget* parent)
    : DpsOutcomeScreen("DPS_SuccessFrm", platform::FromCp1252(texts.Caption), screen, parent) {
    Label1 = AddLabel(platform::FromCp1252(texts.First));
    Label2 = AddLabel(platform::FromCp1252(texts.Second));
    Label3 = AddLabel(platform::FromCp1252(texts.Third));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label2->setIndent(common::ui::TwipsToPixelsX(600, this));
    Finish();
}

} // namespace efiling::ui

#include "moc_DPS_SuccessFrm.cpp"
