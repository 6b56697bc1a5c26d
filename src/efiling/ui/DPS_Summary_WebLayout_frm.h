#pragma once
// "Revenue Message": one notice's page in a browser without a script engine, printed as every printout is
// (the print dialog's printers, or "Print to a PDF file"), and for coding and student loan notices applied
// to the employee with the notice's NI number.
#include <QWidget>

#include "efiling/DpsNoticePages.h"
#include "efiling/ui/DpsScreenContext.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTextBrowser;

namespace efiling::ui {

class DPS_Summary_WebLayout_frm : public QWidget {
    Q_OBJECT
  public:
    // Builds the notice's page (writing LatestDPS.hlm or LatestDPS.xml), records the reading and shows
    // the screen, the list waiting behind it until it closes and gives the keys to `keysBackTo`; null when
    // the page could not be made (its message has been shown).
    static DPS_Summary_WebLayout_frm* Open(DpsScreenContext& context, QWidget* listScreen, size_t position,
                                           QWidget* keysBackTo);

    DPS_Summary_WebLayout_frm(DpsScreenContext& context, size_t position, const QString& page, bool canApply,
                              DPSNoticeDetails details, QWidget* parent = nullptr);

    QGroupBox* EmailFrame = nullptr;
    QTextBrowser* WebBrowser = nullptr;
    QPushButton* PrintBtn = nullptr;
    QPushButton* ApplyBtn = nullptr;
    QCheckBox* ToPdfCheck = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;

    QString CurrentNoticeFormType;
    const DPSNoticeDetails& Details() const { return details_; }

    void PrintClicked();
    void ApplyClicked();
    // The success screen's Cancel: both close and the list is brought up to date.
    void CloseAfterSuccess();

  signals:
    void Closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Follow(const QUrl& link);
    void PlaceControls(int width, int height, int top, int titleBarAllowance);
    // The window's size in pixels with its title bar and borders where it is worked out from the
    // display's: its height, and its width on a narrow display.
    void FitWholeSize();

    int wholeWidth_ = 0; // 0: the width is the window's own
    int wholeHeight_ = 0;

    DpsScreenContext& context_;
    platform::OwnedPrompter prompter_{context_.Prompter}; // told this window
    size_t position_;
    DPSNoticeDetails details_;
};

} // namespace efiling::ui
