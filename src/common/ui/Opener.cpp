#include "common/ui/Opener.h"

#include <QHash>
#include <QPointer>

namespace common::ui {
namespace {

struct Record {
    QPointer<QWidget> Opener;
    const QWidget* OpenerKey = nullptr; // still known while the opener is being destroyed
    unsigned long long Order = 0;
};

QHash<const QWidget*, Record>& Records() {
    static QHash<const QWidget*, Record> records;
    return records;
}

unsigned long long& Clock() {
    static unsigned long long clock = 0;
    return clock;
}

} // namespace

QWidget* ScreenParent(const QWidget* opener) {
    for (QWidget* w = opener ? opener->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w->windowType() != Qt::Dialog) return w;
    return nullptr;
}

void RecordOpener(QWidget& screen, const QWidget* opener) {
    QWidget* window = opener ? opener->window() : nullptr;
    if (window == &screen) window = nullptr;
    auto& records = Records();
    const QWidget* key = &screen;
    if (!records.contains(key))
        QObject::connect(&screen, &QObject::destroyed, [key] {
            PassOnScreensOf(key);
            Records().remove(key);
        });
    Record& record = records[key];
    record.Opener = window;
    record.OpenerKey = window;
    record.Order = ++Clock();
}

QWidget* RecordedOpener(const QWidget& screen, bool* recorded) {
    const auto it = Records().constFind(&screen);
    if (recorded) *recorded = it != Records().cend();
    return it == Records().cend() ? nullptr : it->Opener.data();
}

unsigned long long OpeningOrder(const QWidget& screen) {
    const auto it = Records().constFind(&screen);
    return it == Records().cend() ? 0 : it->Order;
}

void PassOnScreensOf(const QWidget* window) {
    auto& records = Records();
    const auto own = records.constFind(window);
    const Record next = own == records.cend() ? Record{} : *own;
    for (auto it = records.begin(); it != records.end(); ++it)
        if (it->OpenerKey == window && it.key() != window) {
            it->Opener = next.Opener;
            it->OpenerKey = next.OpenerKey;
        }
}

} // namespace common::ui
