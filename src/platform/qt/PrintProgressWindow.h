#pragma once
// The "Printing" window a document shows while it prints, with the printer's name, the page going out
// and a Cancel button that abandons the document.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>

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

} // namespace platform
