#pragma once
// The transmission window: when the submission started and was acknowledged, the conversation with
// the Gateway, the elapsed time; Cancel once the Gateway has acknowledged, and a time-out at 59
// minutes. The Gateway protocol runs on its timers while the window stays answerable.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "common/ui/ScreenHelpers.h"
#include "efiling/GatewayProtocol.h"
#include "efiling/ui/TransmissionScreenContext.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace efiling::ui {

class Wizard_EFiling_Transmission : public QWidget, public TransmissionView {
    Q_OBJECT
  public:
    // kind 1..6; employeeName names the employee of kinds 4 to 6. A null clock is the computer's.
    Wizard_EFiling_Transmission(TransmissionScreenContext context, int kind, const std::string& employeeName,
                                QWidget* parent, const GatewayClock* clock = nullptr);
    ~Wizard_EFiling_Transmission() override;

    // Sends the message; returns at once. When the submission has ended, OnOutcome is called (the
    // hand-over to the page that follows), the failure window opens for a business error list, the
    // way back to the menu is taken after a failure, and this window closes.
    void ProcessGatewayProtocol(SubmissionMessage message);
    std::function<void(const GatewayResult&, const printing::TransmissionRecord&)> OnOutcome;

    GatewayProtocol* Protocol() { return protocol_.get(); }
    // F2 and Escape: a reply already complete is taken; otherwise the wait ends without it.
    void EndWaitByHand();

    QGroupBox* StartFrame = nullptr;
    QLabel* StartMessage = nullptr;
    QGroupBox* ConversationFrame = nullptr;
    QListWidget* ConversationList = nullptr;
    QGroupBox* TimeFrame = nullptr;
    QLabel* TimeStampMessage = nullptr;
    QProgressBar* ElapseMeter = nullptr;
    QLabel* TimeLabel = nullptr;
    QLabel* TipLabel = nullptr;
    QPushButton* Back = nullptr;
    QPushButton* Next = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Help = nullptr;
    QTimer* ElapseTimer = nullptr;

    // TransmissionView
    void ShowStart(const std::string& text) override;
    void ClearConversation() override;
    void AddConversation(const std::string& line) override;
    void ShowAcknowledged(const std::string& text, const std::string& tip) override;
    void ShowBusyTip(const std::string& text) override;
    void ShowElapsed(const std::string& hhmmss, int meterSeconds) override;
    void RestorePointer() override;

  protected:
    // The close box acts as Cancel while the submission runs.
    void closeEvent(QCloseEvent* event) override;

  private:
    void Pump();
    void Ended(const GatewayResult& result);

    TransmissionScreenContext context_;
    int kind_;
    std::string employeeName_;
    SystemClock systemClock_;
    const GatewayClock& clock_;
    std::unique_ptr<platform::HttpTransfer> transfer_;
    std::unique_ptr<HttpGatewayTransport> transport_;
    std::unique_ptr<GatewayProtocol> protocol_;
    QTimer* pumpTimer_ = nullptr;
    // From the first post until the Gateway has acknowledged or the exchange ends.
    std::optional<common::ui::Hourglass> hourglass_;
};

} // namespace efiling::ui
