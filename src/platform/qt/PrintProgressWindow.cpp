/*
 * Runs a small non-modal dialog beside a print job and turns a press of Cancel into at most one
 * call of the handler given to Show. Show arms that handler, SetPageText renews the page line as
 * the job goes on, and ProcessEvents is what lets a click arrive between pages. Close disarms the
 * handler before hiding the window.
 */
#include "platform/qt/PrintProgressWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"

namespace platform {

PrintProgressWindow::PrintProgressWindow(std::function<void(QWidget&)> letEventsRun, QWidget* parent)
    : QDialog(parent), printLabel_(new QLabel(this)), pageLabel_(new QLabel(this)),
      cancel_(new QPushButton("Cancel", this)), letEventsRun_(std::move(letEventsRun)) {
    setObjectName("PrintOutput_PrintFrm");
    setWindowTitle("Printing");
    setModal(false);
    printLabel_->setObjectName("PrintLabel");
    pageLabel_->setObjectName("PageLabel");
    cancel_->setObjectName("Cancel");
    // Reads "Now printing payslips / on the printer / <printer>".
    auto* onThePrinter = new QLabel("on the printer", this);
    onThePrinter->setObjectName("OnThePrinterLabel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageLabel_);
    layout->addWidget(onThePrinter);
    layout->addWidget(printLabel_);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    setMinimumWidth(320);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // The handler closes the window; keep it from running twice on a double press.
        auto handler = std::move(onCancel_);
        // Moving from a std::function leaves its content unspecified, so it is emptied outright.
        // The local copy keeps the handler alive even if it calls Close, which clears onCancel_.
        onCancel_ = nullptr;
        if (handler)
            handler();
        else
            hide();
    });
}

void PrintProgressWindow::Show(const std::string& caption, const std::string& printerName,
                               const std::string& pageText, std::function<void()> onCancel) {
    onCancel_ = std::move(onCancel);
    setWindowTitle(FromCp1252(caption));
    printLabel_->setText(FromCp1252(printerName));
    SetPageText(pageText);
    // 200 twips from the top and left of the screen.
    const double dpi = logicalDpiX();
    // A twip is 1/1440 inch: at 96 dpi this is 13.33, rounded to 13 pixels, and at 144 dpi it is
    // 20.
    const int offset = static_cast<int>(200 * dpi / 1440.0 + 0.5);
    QPoint origin;
    if (QScreen* s = QGuiApplication::primaryScreen()) origin = s->availableGeometry().topLeft();
    move(origin + QPoint(offset, offset));
    show();
    raise();
}

void PrintProgressWindow::SetPageText(const std::string& pageText) {
    pageLabel_->setText("Now printing " + FromCp1252(pageText));
}

void PrintProgressWindow::Close() {
    onCancel_ = nullptr;
    hide();
}

void PrintProgressWindow::ProcessEvents() {
    if (letEventsRun_) letEventsRun_(*this);
}

// QDialog::reject is not called, so only the handler, or the button's fallback, hides the window.
void PrintProgressWindow::reject() {
    cancel_->click();
}

std::unique_ptr<PrintProgress> MakeProgressWindow(const ProgressWindowMaker& make, QWidget* parent) {
    // A maker that returns null is treated like an empty one.
    std::unique_ptr<PrintProgress> window = make ? make(parent) : nullptr;
    if (!window) window = std::make_unique<NoProgressWindow>();
    return window;
}

} // namespace platform

#include "moc_PrintProgressWindow.cpp"
