#include "efiling/ui/TransmissionScreenContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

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
                const common::ui::InputDropped dropped;
                while (!transfer.Advance(10))
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                return transfer.Result();
            },
            [](int seconds) {
                QEventLoop loop;
                QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
                const common::ui::InputDropped dropped;
                loop.exec();
            },
            &data};
}

} // namespace efiling::ui
