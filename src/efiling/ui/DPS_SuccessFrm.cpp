#include "efiling/ui/DPS_SuccessFrm.h"

#include <QLabel>

#include "common/ui/ScreenHelpers.h"
#include "platform/TextEncoding.h"

namespace efiling::ui {

namespace {
QString Text(const std::string& cp1252) {
    return QString::fromStdString(platform::Cp1252ToUtf8(cp1252));
}
} // namespace

DPS_SuccessFrm::DPS_SuccessFrm(const common::ScreenGeometry& screen, const DPSOutcomeTexts& texts)
    : DpsOutcomeScreen("DPS_SuccessFrm", Text(texts.Caption), screen) {
    Label1 = AddLabel(Text(texts.First));
    Label2 = AddLabel(Text(texts.Second));
    Label3 = AddLabel(Text(texts.Third));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label2->setIndent(common::ui::TwipsToPixelsX(600, this));
    Finish();
}

} // namespace efiling::ui
