#pragma once
// The "Printing" window a document shows while it prints, with the printer's name, the page going out
// and a Cancel button that abandons the document.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>

#include "platform/PrintCanvas.h"

namespace platform {

class PrintProgressWindow : public QDialog, public PrintProgress {
    Q_OBJECT
  public:
    // `letEventsRun` runs the waiting window events between the pages, this window's Cancel answering
    // and nothing else the clerk types or clicks (the screens' input guard).
    explicit PrintProgressWindow(std::function<void(QWidget& window)> letEventsRun, QWidget* parent = nullptr);

    void Show(const std::string& caption, const std::string& printerName, const std::string& pageText,
              std::function<void()> onCancel) override;
    void SetPageText(const std::string& pageText) override;
    void Close() override;
    void ProcessEvents() override;

    QLabel* PrintLabel() const { return printLabel_; }
    QLabel* PageLabel() const { return pageLabel_; }
    QPushButton* CancelButton() const { return cancel_; }

  protected:
    void reject() override; // Escape and the window's close act as Cancel

  private:
    QLabel* printLabel_;
    QLabel* pageLabel_;
    QPushButton* cancel_;
    std::function<void()> onCancel_;
    std::function<void(QWidget&)> letEventsRun_;
};

// How a screen makes the progress window of a document, parented to the screen.
using ProgressWindowMaker = std::function<std::unique_ptr<PrintProgress>(QWidget* parent)>;

// The window `make` gives; one that shows nothing when there is no maker (a screen under test without a
// window of its own), so a print job always has one.
std::unique_ptr<PrintProgress> MakeProgressWindow(const ProgressWindowMaker& make, QWidget* parent);

} // namespace platform
