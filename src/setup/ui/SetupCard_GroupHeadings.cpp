#include "setup/ui/SetupCard_GroupHeadings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/CardWidgets.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/qt/QtText.h"
#include "setup/ui/SetupOptions_Mainfrm.h"

namespace setup::ui {

using common::ui::EntryBox;
using namespace common::ui::cards;
using platform::FromCp1252;
using platform::ToCp1252;

SetupCard_GroupHeadings::SetupCard_GroupHeadings(const SetupContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* l = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Group Headings", this);
    auto* fl = new QVBoxLayout(frame);
    for (const char* t : {"Group headings were originally used for reimbursement statements to Health "
                          "Authorities/PCTs each quarter, "
                          "before the new GP contract was introduced in 2004.",
                          "They are still included for some practices which continue to use reimbursement "
                          "summaries, however they "
                          "are no longer the recommended method of grouping the costs of similar employees. ",
                          "It is now recommended that staff budgets are declared for separate groups of "
                          "employees and costs are "
                          "monitored by looking at the budget print-outs."})
        fl->addWidget(Text(t, frame));
    auto* boxes = new QFormLayout;
    for (int k = 0; k < 7; ++k) {
        auto* heading = Box(QString("GroupText%1").arg(k), frame);
        // A heading stands padded in front to 2415 twips: a box of that width with its text at the right.
        heading->setFixedWidth(common::ui::TwipsToPixelsX(2415, heading));
        heading->setAlignment(Qt::AlignRight);
        GroupText[static_cast<size_t>(k)] = heading;
        boxes->addRow(QString::number(k + 1), heading);
        common::ui::SetLeaveCheck(GroupText[static_cast<size_t>(k)], [this, k](QWidget*) {
            auto* box = GroupText[static_cast<size_t>(k)];
            bool cut = false;
            const std::string text = LeaveGroupHeading(ToCp1252(box->text()), context_.Prompter, cut);
            box->setText(FromCp1252(text));
            return !cut;
        });
    }
    fl->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    AddGroup = common::ui::ScreenButton("AddGroup", "Add a Group Heading", frame);
    DeleteGroup = common::ui::ScreenButton("DeleteGroup", "Delete last Heading", frame);
    buttons->addWidget(AddGroup);
    buttons->addWidget(DeleteGroup);
    fl->addLayout(buttons);
    l->addWidget(frame);
    OK8 = common::ui::ScreenButton("OK8", "OK", this);
    // Enter goes to OK; the arrows leave the focus where it is.
    for (auto* b : GroupText) {
        b->SetNext(OK8);
        b->SetDown(b);
        b->SetPrevious(b);
    }
    connect(AddGroup, &QPushButton::clicked, this, [this] {
        AddGroupHeading(groupWork_);
        auto* box = GroupText[static_cast<size_t>(groupWork_.Count - 1)];
        box->setEnabled(true);
        box->setFocus();
        ShowGroupButtons();
    });
    connect(DeleteGroup, &QPushButton::clicked, this, [this] {
        const int last = groupWork_.Count;
        try {
            if (!DeleteLastGroupHeading(groupWork_, context_.Session.Data, context_.Prompter)) return;
        } catch (const std::exception& e) {
            Failed(e);
            return;
        }
        auto* box = GroupText[static_cast<size_t>(last - 1)];
        box->clear();
        box->setEnabled(false);
        OK8->setFocus();
        ShowGroupButtons();
    });
    connect(OK8, &QPushButton::clicked, this, &SetupCard_GroupHeadings::OK8_Click);
}

void SetupCard_GroupHeadings::ShowGroupButtons() {
    AddGroup->setEnabled(groupWork_.Count != 7);
    DeleteGroup->setEnabled(groupWork_.Count != 0);
}

void SetupCard_GroupHeadings::Enter() {
    common::ui::ResetEntryOverwriteFlags();
    groupWork_ = GroupHeadingsFromSettings(context_.Session.Practice);
    for (int k = 0; k < 7; ++k) {
        auto* box = GroupText[static_cast<size_t>(k)];
        box->setText(k < groupWork_.Count ? FromCp1252(groupWork_.Boxes[static_cast<size_t>(k)]) : QString());
        box->setEnabled(k < groupWork_.Count);
    }
    ShowGroupButtons();
    common::ui::ResetEntryOverwriteFlags();
}

void SetupCard_GroupHeadings::OK8_Click() {
    std::array<std::string, 7> boxes;
    for (size_t k = 0; k < 7; ++k)
        boxes[k] = GroupText[k]->isEnabled() ? ToCp1252(GroupText[k]->text()) : std::string();
    CardResult r;
    try {
        r = OkGroupHeadings(boxes, context_.Session, context_.Prompter);
    } catch (const std::exception& e) {
        Failed(e);
        return;
    }
    if (r.Outcome == CardOutcome::Saved)
        emit Saved();
    else if (r.Focus >= 0)
        GroupText[static_cast<size_t>(r.Focus)]->setFocus();
}

void SetupCard_GroupHeadings::Failed(const std::exception& e) {
    context_.Prompter.Tell("Error", e.what(), platform::Icon::Error);
}

} // namespace setup::ui

#include "moc_SetupCard_GroupHeadings.cpp"
