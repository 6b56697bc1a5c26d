#include "efiling/ui/DPS_RefreshListFrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Validation.h"
#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "efiling/DpsApply.h"
#include "efiling/ui/DPS_Summary_Table_Frm.h"

namespace efiling::ui {

namespace {
void Show(platform::Prompter& prompter, const GatewayMessage& m) {
    prompter.Tell(m.Title, m.Text, m.IconShown);
}
} // namespace

DPS_RefreshListFrm::DPS_RefreshListFrm(DpsScreenContext& context, DPS_Summary_Table_Frm* list,
                                       QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(context), list_(list) {
    prompter_.SetOwner(this);
    setObjectName("DPS_RefreshListFrm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Refresh the list of Revenue messages");
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Instructions", this);
    auto* frameLayout = new QVBoxLayout(frame);
    for (const char* line : {"It is possible to re-construct the list of messages from the Revenue.",
                             "If you enter a date below, and click \"OK\", the program will download all "
                             "messages from the Revenue "
                             "since that date.  It will compare these messages with the messages on the "
                             "present list of messages.  "
                             "Any new messages will be added to the list.",
                             "See the Help screen for more details."}) {
        auto* label = new QLabel(line, frame);
        label->setWordWrap(true);
        label->setMinimumWidth(common::ui::TwipsToPixelsX(5500, this));
        frameLayout->addWidget(label);
    }
    layout->addWidget(frame);
    RefreshDate = new common::ui::EntryBox(this, common::ui::EntryBox::Kind::Date);
    RefreshDate->setObjectName("RefreshDate");
    RefreshDate->setFixedWidth(common::ui::TwipsToPixelsX(1215, this));
    RefreshDate->SetPadWidth(1215);
    layout->addWidget(
        common::ui::Caption("Enter the date from which you wish to refresh messages", RefreshDate, this));
    auto* dateRow = new QHBoxLayout;
    CalendarButton1 = common::ui::MakeCalendarButton("CalendarButton1", this);
    dateRow->addLayout(common::ui::DateBoxWithCalendarButton(RefreshDate, CalendarButton1));
    layout->addLayout(dateRow);

    auto* buttons = new QHBoxLayout;
    OK = new QPushButton("&OK", this);
    Delete = new QPushButton("&Delete\nexiting list", this);
    Cancel = new QPushButton("&Cancel", this);
    Help = new QPushButton("&Help", this);
    OK->setObjectName("OK");
    Delete->setObjectName("Delete");
    Cancel->setObjectName("Cancel");
    Help->setObjectName("Help");
    buttons->addWidget(OK);
    buttons->addWidget(Delete);
    buttons->addStretch();
    buttons->addWidget(Help);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);
    RefreshDate->SetNext(OK);
    RefreshDate->SetCancelButton(Cancel);

    common::ui::MakeDateBox(RefreshDate, CalendarButton1, {this, OK, &context_.Screen}, prompter_);
    connect(OK, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(Delete, &QPushButton::clicked, this, [this] { DeleteClicked(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
    common::ui::ConnectHelpButton(Help, this);
    common::ui::ScreenKeys::Attach(this, OK, Cancel);
    common::ui::ApplyColourScheme(this, context_.Screen);
    common::ui::FitFormToLayout(this);
}

void DPS_RefreshListFrm::OkClicked() {
    const common::Date today = context_.Today();
    if (const auto refused = CheckRefreshDate(RefreshDate->text().toStdString(), today)) {
        Show(prompter_, *refused);
        return;
    }
    const common::Date from = *common::ParseDate(RefreshDate->text().trimmed().toStdString());
    if (context_.CredentialsPresent && !context_.CredentialsPresent(this)) return;
    DPSDownloadResult result;
    {
        // Nothing else on the screen while the requests wait.
        common::ui::Hourglass wait;
        common::ui::BusyScreen busy(this);
        try {
            DPSExchange exchange = MakeExchange(context_);
            result = RefreshDPSMessages(exchange, context_.Session.Data, context_.State->List,
                                        context_.Session.Practice, from, today);
        } catch (const std::exception& e) {
            prompter_.Tell("Error", e.what(), platform::Icon::Error);
            return;
        }
    }
    if (result.Failed) return;
    if (result.Added > 0) {
        list_->RefreshDPSGrid();
        close();
        return;
    }
    const GatewayMessage q = DPSRefreshNoNewMessagesQuestion();
    if (prompter_.Ask(q.Title, q.Text, q.IconShown, q.ButtonsShown, platform::Answer::Ok) ==
        platform::Answer::Ok) {
        close();
        return;
    }
    close();
    list_->CloseToMenu();
}

void DPS_RefreshListFrm::DeleteClicked() {
    using platform::Answer;
    if (prompter_.Ask(
            "WARNING",
            common::Paragraphs(
                {"WARNING!", "You have opted to delete the list of HMRC messages.", "Are you sure?",
                 "If you clear the list you can use this screen to refresh the list, perhaps asking "
                 "for messages from a more recent date.",
                 "NOTE - If you clear the list and refresh from a recent date then you will lose the "
                 "dates in the \"Read\" and \"Activated\" columns.",
                 "Are you sure to want to delete the list?"}),
            platform::Icon::Warning, platform::Buttons::YesNoCancel, Answer::No) != Answer::Yes)
        return;
    if (prompter_.Ask("Check", "CHECK AGAIN!!\n\nAre you sure that you want to delete the list?",
                      platform::Icon::Question, platform::Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    try {
        DeleteAllDPSMessages(context_.Session.Data, context_.State->List, context_.Session.Practice);
    } catch (const std::exception& e) {
        prompter_.Tell("Error", e.what(), platform::Icon::Error);
        return;
    }
    list_->RefreshDPSGrid();
    close();
}

void DPS_RefreshListFrm::CancelClicked() {
    close();
}

} // namespace efiling::ui

#include "moc_DPS_RefreshListFrm.cpp"
