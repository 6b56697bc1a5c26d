#include "setup/ui/SetupCard_Bank.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "common/ui/CardWidgets.h"
#include "common/ui/EntryBox.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "platform/qt/QtText.h"
#include "setup/PracticeCards.h"
#include "setup/ui/SetupOptions_Mainfrm.h"
#include "store/FixedText.h"
#include "store/Tables.h"

namespace setup::ui {

using common::ui::EntryBox;
using namespace common::ui::cards;
using platform::FromCp1252;
using platform::ToCp1252;

SetupCard_Bank::SetupCard_Bank(const SetupContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* l = new QVBoxLayout(this);
    auto* top = new QGroupBox("Direct bank payments", this);
    auto* tl = new QVBoxLayout(top);
    tl->addWidget(
        Text("If you  have electronic banking and your system can accept employee pay details from a file "
             "produced by the payroll software then you can switch this facility on in the lower panel.",
             top));
    tl->addWidget(
        Text("This screen allows the switching-on of direct payments to employees' bank accounts.  The "
             "practice bank account details must be entered.  Bank details for each employee are added "
             "using the \"Change Employee Details\" button.",
             top));
    tl->addWidget(Text("Manual page 47", top));
    BankCheck = new QCheckBox("Click here to switch on the direct banking facilities", top);
    BankCheck->setObjectName("BankCheck");
    tl->addWidget(BankCheck);
    l->addWidget(top);
    BankLowerFrame = new QGroupBox("Practice Bank Account", this);
    BankLowerFrame->setObjectName("BankLowerFrame");
    auto* bl = new QFormLayout(BankLowerFrame);
    const char* labels[] = {"Name of Practice Bank", "Name of Branch",
                            "Bank Sort Code",        "Account Number",
                            "Account Name",          "Bank Reference Number            (Optional)"};
    for (int i = 0; i < 6; ++i) {
        BankBox[static_cast<size_t>(i)] =
            Box(QString("BankBox%1").arg(i), BankLowerFrame, EntryBox::Kind::Padded);
        bl->addRow(labels[i], BankBox[static_cast<size_t>(i)]);
        common::ui::SetLeaveCheck(BankBox[static_cast<size_t>(i)], [this, i](QWidget*) {
            auto* box = BankBox[static_cast<size_t>(i)];
            box->setText(FromCp1252(LeaveBankBox(i, ToCp1252(box->text().trimmed()))));
            box->Reformat();
            return true;
        });
    }
    l->addWidget(BankLowerFrame);
    auto* electronic = new QGroupBox("Electronic Banking", this);
    electronic->setObjectName("ElectronicFrame");
    ElectronicFrame = electronic;
    auto* el = new QHBoxLayout(electronic);
    ElectronicCheck = new QCheckBox("Click to setup Electonic Banking", electronic);
    ElectronicCheck->setObjectName("ElectronicCheck");
    BankExportCombo = new QComboBox(electronic);
    BankExportCombo->setObjectName("BankExportCombo");
    for (int n = 1; n <= store::BankFileFormatCount; ++n)
        BankExportCombo->addItem(FromCp1252(store::Trim(store::BankFileFormats()[static_cast<size_t>(n)])));
    el->addWidget(ElectronicCheck);
    BankSystemLabel = new QLabel("Select Bank System ", electronic);
    BankSystemLabel->setObjectName("BankLabel6");
    el->addWidget(BankSystemLabel);
    el->addWidget(BankExportCombo, 1);
    l->addWidget(electronic);
    OK5 = common::ui::ScreenButton("OK5", "OK", this);
    Chain(BankBox, OK5);
    common::ui::AttachListMoves(BankExportCombo, OK5, BankBox[5]);
    connect(BankCheck, &QCheckBox::toggled, this, &SetupCard_Bank::SetBankEnabled);
    connect(ElectronicCheck, &QCheckBox::toggled, this, &SetupCard_Bank::SetElectronic);
    connect(OK5, &QPushButton::clicked, this, &SetupCard_Bank::OK5_Click);
}

void SetupCard_Bank::SetBankEnabled(bool on) {
    common::ui::ResetEntryOverwriteFlags();
    BankLowerFrame->setEnabled(on);
    ElectronicFrame->setEnabled(on);
    BankSystemLabel->setEnabled(on);
    ElectronicCheck->setEnabled(on);
    if (!on) {
        for (auto* b : BankBox)
            b->clear();
        ElectronicCheck->setChecked(false);
        SetElectronic(false);
        OK5->setFocus();
        return;
    }
    auto f = BankFromSettings(context_.Session.Practice);
    if (!f.DirectBanking) f.Boxes[5] = "00000000";
    for (size_t i = 0; i < 6; ++i) {
        BankBox[i]->setText(FromCp1252(f.Boxes[i]));
        BankBox[i]->Reformat();
    }
    ElectronicCheck->setChecked(f.Electronic);
    SetElectronic(f.Electronic);
    common::ui::ResetEntryOverwriteFlags();
    BankBox[0]->TakeFocus();
}

void SetupCard_Bank::SetElectronic(bool on) {
    BankExportCombo->setEnabled(on);
    common::ui::SetListFace(BankExportCombo,
                            on ? QColor(Qt::white) : common::ui::FormBackColour(context_.Screen));
    const int stored = context_.Session.Practice.BankExportFormat;
    BankExportCombo->setCurrentIndex(on && stored >= 1 ? stored - 1 : -1);
}

void SetupCard_Bank::Enter() {
    const bool on = context_.Session.Practice.DirectBankPaymentsOn() == 1;
    BankCheck->blockSignals(true);
    BankCheck->setChecked(on);
    BankCheck->blockSignals(false);
    SetBankEnabled(on);
}

void SetupCard_Bank::OK5_Click() {
    BankForm f;
    f.DirectBanking = BankCheck->isChecked();
    f.Electronic = ElectronicCheck->isChecked();
    for (size_t i = 0; i < 6; ++i)
        f.Boxes[i] = ToCp1252(BankBox[i]->text().trimmed());
    f.FormatEntry = BankExportCombo->currentIndex();
    std::string extension;
    const auto r = OkBank(f, context_.Session, context_.Prompter, extension);
    if (r.Outcome == CardOutcome::Saved) {
        if (context_.BankFileExtension) *context_.BankFileExtension = extension;
        if (context_.DirectBankPaymentsOn) *context_.DirectBankPaymentsOn = f.DirectBanking ? 1 : 0;
        emit Saved();
    } else if (r.Focus >= 0 && r.Focus < 6) {
        BankBox[static_cast<size_t>(r.Focus)]->setFocus();
    } else if (r.Focus == BankCheckField) {
        BankCheck->setFocus();
    }
}

} // namespace setup::ui

#include "moc_SetupCard_Bank.cpp"
