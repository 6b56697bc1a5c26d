#include "efiling/ui/DPS_FailureFrm.h"

#include "platform/TextEncoding.h"

namespace efiling::ui {

DPS_FailureFrm::DPS_FailureFrm(const common::ScreenGeometry& screen, const DPSOutcomeTexts& texts,
                               QWidget* parent)
    : DpsOutcomeScreen("DPS_FailureFrm", QString::fromStdString(platform::Cp1252ToUtf8(texts.Caption)),
                       screen, parent) {
    std::string text = texts.First;
    for (const std::string* p : {&texts.Second, &texts.Third})
        if (!p->empty()) text += "\n\n" + *p;
    Label1 = AddLabel(QString::fromStdString(platform::Cp1252ToUtf8(text)));
    Finish();
}

} // namespace efiling::ui

#include "moc_DPS_FailureFrm.cpp"
