/*
 * Shows one submission to the Gateway while it runs and opens the right screen when it ends.
 * ProcessGatewayProtocol joins a transfer, a transport and a GatewayProtocol; from then on one
 * timer moves the transfer along and hands over replies, and another gives the protocol its ticks.
 * The protocol reports back through the Show and conversation methods, which only change widgets,
 * and finally through Ended. All of it runs on the window's event loop, so the window must stay
 * alive until the protocol has finished.
 */
#include "efiling/ui/Wizard_EFiling_Transmission.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "efiling/ui/Wizard_Efiling_Transmission_Failure.h"

namespace efiling::ui {

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Kinds 1 to 3 concern the whole practice and ignore the name; 4 to 6 concern one employee and
// show it. Ended uses the same numbers to choose where to go next, so a new kind has to be
// considered in both places.
QString CaptionOf(int kind, const std::string& name) {
    switch (kind) {
    case 1:
        return "Transmitting P14s and a P35";
    case 2:
        return "Transmitting an amendment to original EOY submission";
    case 3:
        return "Transmitting a P38A";
    case 4:
        return "Transmitting a P45 (part 1) for " + Q(name);
    case 5:
        return "Transmitting a P45 (part 3) for " + Q(name);
    case 6:
        return "Transmitting a P46 for " + Q(name);
    default:
        return "E-Filing Wizard ( P14 / P35 )";
    }
}

// Replaces the label's whole style sheet, so a background set earlier, as by ShowBusyTip, goes as
// well.
void Colour(QLabel* label, const char* colour) {
    label->setStyleSheet(QString("color: %1;").arg(colour));
}
} // namespace

// Only builds the window; nothing is sent until ProcessGatewayProtocol is called. The three frames
// for the stages start hidden and are shown as the submission reaches them. The systemClock_
// serves when no clock is passed in.
Wizard_EFiling_Transmission::Wizard_EFiling_Transmission(TransmissionScreenContext context, int kind,
                                                         const std::string& employeeName, QWidget* parent,
                                                         const GatewayClock* clock)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)), kind_(kind),
      employeeName_(employeeName), clock_(clock ? *clock : systemClock_) {
    context_.Prompter.SetOwner(this);
    setObjectName("Wizard_EFiling_Transmission");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(CaptionOf(kind, employeeName));

    auto* layout = new QVBoxLayout(this);
    StartFrame = new QGroupBox("Start of Transmission", this);
    auto* startLayout = new QVBoxLayout(StartFrame);
    StartMessage = new QLabel(StartFrame);
    StartMessage->setObjectName("StartMessage");
    StartMessage->setWordWrap(true);
    startLayout->addWidget(StartMessage);
    layout->addWidget(StartFrame);
    StartFrame->setVisible(false);

    ConversationFrame = new QGroupBox("Conversation with Gateway and HMRC computers", this);
    auto* conversationLayout = new QVBoxLayout(ConversationFrame);
    ConversationList = new QListWidget(ConversationFrame);
    ConversationList->setObjectName("ConversationList");
    ConversationList->setFocusPolicy(Qt::NoFocus);
    ConversationList->setMinimumHeight(ConversationList->fontMetrics().height() * 11);
    conversationLayout->addWidget(ConversationList);
    layout->addWidget(ConversationFrame);
    ConversationFrame->setVisible(false);

    TimeFrame = new QGroupBox("Time of Acknowledgement by the Gateway.", this);
    auto* timeLayout = new QVBoxLayout(TimeFrame);
    TimeStampMessage = new QLabel("No acknowledgement received yet.", TimeFrame);
    TimeStampMessage->setObjectName("TimeStampMessage");
    timeLayout->addWidget(TimeStampMessage);
    layout->addWidget(TimeFrame);
    TimeFrame->setVisible(false);

    auto* elapseFrame = new QGroupBox("Elapse Time", this);
    auto* elapseLayout = new QHBoxLayout(elapseFrame);
    ElapseMeter = new QProgressBar(elapseFrame);
    ElapseMeter->setObjectName("ElapseMeter");
    // QProgressBar ignores a value outside its range, so ShowElapsed must be given 0 to 3599; 3600
    // would leave the bar where it stood.
    ElapseMeter->setRange(0, 3599);
    ElapseMeter->setValue(0);
    ElapseMeter->setTextVisible(false);
    TimeLabel = new QLabel("00:00:00", elapseFrame);
    TimeLabel->setObjectName("TimeLabel");
    elapseLayout->addWidget(ElapseMeter, 1);
    elapseLayout->addWidget(TimeLabel);
    layout->addWidget(elapseFrame);

    TipLabel =
        new QLabel("The computer will check the Gateway computer every few seconds for a reply from the "
                   "Inland Revenue.",
                   this);
    TipLabel->setObjectName("TipLabel");
    TipLabel->setWordWrap(true);
    layout->addWidget(TipLabel);

    auto* buttons = new QHBoxLayout;
    Help = new QPushButton("&Help", this);
    Back = new QPushButton("<<<   &Back", this);
    Next = new QPushButton("&Next  >>>", this);
    Cancel = new QPushButton("&Cancel", this);
    for (QPushButton* b : {Help, Back, Next, Cancel})
        b->setAutoDefault(false);
    Help->setObjectName("Help");
    Back->setObjectName("Back");
    Next->setObjectName("Next");
    Cancel->setObjectName("Cancel");
    buttons->addWidget(Help);
    buttons->addStretch();
    buttons->addWidget(Back);
    buttons->addWidget(Next);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);

    // Drives the protocol's sense of time, twice a second. Like the pump timer it is only started
    // with the submission, and the handler tests protocol_ because that is null until then.
    ElapseTimer = new QTimer(this);
    ElapseTimer->setInterval(500);
    connect(ElapseTimer, &QTimer::timeout, this, [this] {
        if (protocol_) protocol_->Tick();
    });
    pumpTimer_ = new QTimer(this);
    // Much shorter than the tick, since each round only does what the transfer can do at once; a
    // reply is noticed within about 20 ms while the event loop is free.
    pumpTimer_->setInterval(20);
    connect(pumpTimer_, &QTimer::timeout, this, [this] { Pump(); });

    // Asks the protocol to stop and does not close the window itself. If the protocol does end,
    // Ended closes it; if it goes on, the window stays.
    connect(Cancel, &QPushButton::clicked, this, [this] {
        if (protocol_) protocol_->Cancel();
    });
    const auto help = [this] {
        if (context_.Help) context_.Help("Wizard_EFiling_Transmission", this);
    };
    connect(Help, &QPushButton::clicked, this, help);
    // F2 ends a hanging wait and what has come in is read as the reply (Cancel ends the submission). The
    // screen has no Escape key: a stray Escape must not cut a submission short.
    auto* keys = common::ui::ScreenKeys::Attach(this, nullptr, nullptr, help);
    keys->SetF2([this] { EndWaitByHand(); });
    keys->Leave(common::ui::ScreenKeys::Key::Escape)->WholeWindow();
    setMinimumWidth(560);
    common::ui::ApplyColourScheme(this, context_.Screen);
    common::ui::FitFormToLayout(this);
    Cancel->setFocus();
}

Wizard_EFiling_Transmission::~Wizard_EFiling_Transmission() {
    // Whatever is still in flight stops with the window; nothing arrives after it.
    if (transfer_) transfer_->Cancel();
}

// Each object is built on the one before: the transport refers to the transfer, and the protocol
// to the transport and to this window. OnFinished is set and the timers are started before Start,
// so that an end reached inside Start is still handled and Ended finds running timers to stop.
void Wizard_EFiling_Transmission::ProcessGatewayProtocol(SubmissionMessage message) {
    transfer_ = MakeTransfer(context_);
    transport_ = std::make_unique<HttpGatewayTransport>(*transfer_);
    protocol_ = std::make_unique<GatewayProtocol>(std::move(message), context_.Gateway, context_.Session.Data,
                                                  *transport_, *this, context_.Prompter, clock_);
    protocol_->OnFinished = [this](const GatewayResult& r) { Ended(r); };
    StartFrame->setVisible(true);
    // Stays until the Gateway acknowledges the message or the submission ends, whichever comes
    // first.
    hourglass_.emplace();
    ElapseTimer->start();
    pumpTimer_->start();
    protocol_->Start();
}

// Treats closing the window as pressing Cancel, so a running submission is not dropped unnoticed.
// If the protocol finishes during Cancel, Ended has already run and queued a close of its own;
// that call is tied to this window and lapses if the window is deleted first.
void Wizard_EFiling_Transmission::closeEvent(QCloseEvent* event) {
    if (protocol_ && !protocol_->Finished()) {
        protocol_->Cancel();
        // Before the first acknowledgement, or after No, the submission goes on.
        if (!protocol_->Finished()) {
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
}

// Takes in what has already arrived before ending the wait, so a reply that is complete by now is
// handled as a normal one.
void Wizard_EFiling_Transmission::EndWaitByHand() {
    if (!protocol_) return;
    Pump();
    protocol_->EndWaitByHand();
}

// Does one step of the transfer without waiting, and passes the result on once Advance says it is
// done. Between requests there is nothing to move, so it returns early. OnReply may end the
// submission and run Ended, so nothing should be done with the protocol after it.
void Wizard_EFiling_Transmission::Pump() {
    if (!protocol_ || !protocol_->RequestInFlight()) return;
    if (transfer_->Advance(0)) protocol_->OnReply(transfer_->Result());
}

void Wizard_EFiling_Transmission::ShowStart(const std::string& text) {
    StartMessage->setText(Q(text));
    Colour(StartMessage, "rgb(128,0,0)");
}

// Marks the start of the exchange: the list appears empty and Back is disabled from here on.
void Wizard_EFiling_Transmission::ClearConversation() {
    ConversationFrame->setVisible(true);
    ConversationList->clear();
    Back->setEnabled(false);
}

void Wizard_EFiling_Transmission::AddConversation(const std::string& line) {
    ConversationList->addItem(Q(line));
    ConversationList->scrollToBottom();
}

void Wizard_EFiling_Transmission::RestorePointer() {
    hourglass_.reset();
}

// The pointer is freed here although the submission is not over, because what remains is waiting
// for HMRC's answer, which can take long.
void Wizard_EFiling_Transmission::ShowAcknowledged(const std::string& text, const std::string& tip) {
    RestorePointer();
    TimeFrame->setVisible(true);
    TimeStampMessage->setText(Q(text));
    Colour(TimeStampMessage, "rgb(128,0,0)");
    TipLabel->setText(Q(tip));
    Colour(TipLabel, "rgb(128,0,0)");
    TipLabel->setVisible(true);
}

// Both colours are set in one style sheet; the next ShowAcknowledged puts the plain dark red back
// through Colour.
void Wizard_EFiling_Transmission::ShowBusyTip(const std::string& text) {
    TipLabel->setText(Q(text));
    TipLabel->setStyleSheet("color: rgb(255,255,0); background-color: rgb(64,64,64);");
}

void Wizard_EFiling_Transmission::ShowElapsed(const std::string& hhmmss, int meterSeconds) {
    TimeLabel->setText(Q(hhmmss));
    ElapseMeter->setValue(meterSeconds);
}

// Called once by the protocol as its last step. The timers stop first, so no tick or pump reaches
// a finished protocol while boxes or new screens are open.
void Wizard_EFiling_Transmission::Ended(const GatewayResult& result) {
    ElapseTimer->stop();
    pumpTimer_->stop();
    RestorePointer();
    // The listener hears of the result and the receipt before any other screen is opened or
    // enabled.
    if (OnOutcome) OnOutcome(result, protocol_->Receipt());
    // HMRC's list of errors gets a screen of its own in this window's place. It does not wait on
    // this window, which is about to close.
    if (result.Outcome == GatewayOutcome::BusinessErrors) {
        auto* failure = common::ui::NewScreen<Wizard_Efiling_Transmission_Failure>(
            this, context_, kind_, employeeName_, result.Errors);
        common::ui::OpenScreen(*failure, this,
                               {.Place = common::ui::Placement::At(pos()), .OpenerWaits = false});
    } else if (result.Outcome == GatewayOutcome::Refused && kind_ >= 4 && context_.BackAfterRefusal) {
        // After HMRC's error box a P45 or P46 goes back to the print options screen it came from.
        context_.BackAfterRefusal();
    } else if (result.Outcome != GatewayOutcome::Accepted &&
               !(result.Outcome == GatewayOutcome::TimedOut && (kind_ == 1 || kind_ == 2))) {
        // Reached by a refusal without BackAfterRefusal, and by other unsuccessful ends. An
        // accepted submission, and a timeout of kind 1 or 2, do not go to the menu from here: a
        // timeout of kind 3 does, one of kind 1 does not.
        if (context_.BackToMenu) context_.BackToMenu();
    }
    // Closed once the protocol's own call has returned.
    QTimer::singleShot(0, this, &QWidget::close);
}

} // namespace efiling::ui

#include "moc_Wizard_EFiling_Transmission.cpp"
