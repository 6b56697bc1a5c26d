#include "efiling/ui/TransmissionScreenContext.h"

#include <QCoreApplication>
#include <QDir>

#include "common/ui/ScreenHelpers.h"

namespace efiling::ui {

std::unique_ptr<platform::HttpTransfer> MakeTransfer(const TransmissionScreenContext& context) {
    if (context.MakeTransfer) return context.MakeTransfer();
    return platform::MakeCurlTransfer({30, 120, context.Gateway.CaFile});
}

EfilingConfig LoadProgramEfilingConfig() {
    return LoadEfilingConfig(
        QDir(QCoreApplication::applicationDirPath()).filePath(EfilingConfigFileName).toStdString());
}

GatewayLink EventLoopLink(platform::HttpTransfer& transfer, const store::DataSet& data) {
    return {[&transfer](const std::string& url, const std::string& body) {
                transfer.Start({url, body, {}});
                // Keys and clicks are dropped until the reply: a button pressed meanwhile would start
                // another exchange, or close the screen, under this one.
                while (!transfer.Advance(10))
                    common::ui::PumpHoldingInput();
                return transfer.Result();
            },
            [](int seconds) { common::ui::WaitHoldingInput({}, seconds * 1000, common::ui::HeldInput::Dropped); },
            &data};
}

} // namespace efiling::ui
