#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>

#include "PayFormsFixture.h"
#include "common/ui/QtTestSupport.h"
#include "paydetails/AttachmentItems.h"
#include "paydetails/PayDetailsMessages.h"
#include "paydetails/ui/PayDetails_Attachment1frm.h"
#include "paydetails/ui/PayDetails_Category1frm.h"
#include "paydetails/ui/PayDetails_ChildVouchersfrm.h"
#include "paydetails/ui/PayDetails_ExtraPaymentsfrm.h"
#include "paydetails/ui/PayDetails_Registrarfrm.h"

using namespace paydetails_ui_test;
using namespace paydetails::ui;
namespace messages = paydetails::messages;

namespace {

struct SubFormsUi : PayFormsUi {
    PayDetails_Category1frm* OnePostForm() {
        auto r = Employee(paydetails::OnePost);
        r.Posts[0].BudgetHead = 1;
        r.Posts[0].MonthlySalary = 1500;
        return Open<PayDetails_Category1frm>(paydetails::OnePost, r);
    }
    // The order screen of a new order, opened from the one-post form's list; null when it did not open.
    PayDetails_Attachment2frm* NewOrderScreen() {
        auto* form = OnePostForm();
        if (!form) return nullptr;
        form->AttachmentBtn->click();
        auto* list = Window<PayDetails_Attachment1frm>("PayDetails_Attachment1frm");
        if (!list) return nullptr;
        list->Add->click();
        return Window<PayDetails_Attachment2frm>("PayDetails_Attachment2frm");
    }
};

TEST_F(SubFormsUi, ChildcareVouchers) {
    auto* form = OnePostForm();
    form->VouchersBtn->click();
    auto* vouchers = Window<PayDetails_ChildVouchersfrm>("PayDetails_ChildVouchersfrm");
    ASSERT_NE(vouchers, nullptr);
    EXPECT_FALSE(form->isEnabled());
    EXPECT_TRUE(vouchers->PensionCheck->isVisible());
    Type(vouchers->AmountBox, "-1");
    vouchers->OK->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::VoucherNegativeTitle});
    Prompter.Clear();
    Type(vouchers->AmountBox, "243.01");
    Prompter.QueueAnswer(platform::Answer::No);
    vouchers->OK->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::VoucherAboveCapTitle});
    EXPECT_NE(Prompter.History()[0].Text.find("greater than \xA3"
                                              "243.00 per month"),
              std::string::npos);
    Type(vouchers->AmountBox, "243");
    vouchers->PensionCheck->setChecked(false);
    SaveScreenshot(vouchers, "PayDetails_ChildVouchersfrm");
    vouchers->OK->click();
    Settle();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FLOAT_EQ(Session.EmployeeEditCopy.ChildcareVoucherAmount, 243);
    EXPECT_EQ(Session.EmployeeEditCopy.VoucherReducesPensionablePay, 0);
    EXPECT_FALSE(form->VouchersBtn->icon().isNull());

    // The pay form's Cancel now asks, and drops the vouchers.
    Prompter.Clear();
    form->Cancel->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::ChangedTitle});
    EXPECT_FLOAT_EQ(Session.CurrentEmployee.ChildcareVoucherAmount, 0);
}

TEST_F(SubFormsUi, VouchersOfATypeSixAssistantAlwaysReducePensionablePay) {
    Session.SelectedPayCategory = paydetails::AssistantAuthorityPension;
    Session.EmployeeEditCopy = Employee(paydetails::AssistantAuthorityPension);
    Session.EmployeeEditCopy.VoucherReducesPensionablePay = 0;
    QWidget payForm;
    QPushButton button("Vouchers", &payForm);
    auto* vouchers = new PayDetails_ChildVouchersfrm(
        {Session, Prompter, &payForm, &button, nullptr, {}, paydetails::AssistantAuthorityPension});
    vouchers->show();
    EXPECT_FALSE(vouchers->PensionCheck->isVisible());
    EXPECT_TRUE(vouchers->PensionLabel->isVisible());
    Type(vouchers->AmountBox, "100");
    vouchers->OK->click();
    EXPECT_EQ(Session.EmployeeEditCopy.VoucherReducesPensionablePay, 1);
}

// The Vouchers button's tick as the form opens and as the voucher form closes, and the relief form's
// warning, all take vouchers from the same amount on: a sub-penny amount ticks nothing and warns of nothing.
TEST_F(SubFormsUi, EveryFormTakesVouchersFromTheSameAmount) {
    const struct {
        float amount;
        bool taken;
    } cases[] = {{0, false}, {0.003f, false}, {0.01f, true}, {50, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        auto r = OnePostEmployee();
        r.ChildcareVoucherAmount = c.amount;
        auto* form = Open<PayDetails_Category1frm>(paydetails::OnePost, r);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(!form->VouchersBtn->icon().isNull(), c.taken) << "as the form opens";
        form->VouchersBtn->click();
        auto* vouchers = Window<PayDetails_ChildVouchersfrm>("PayDetails_ChildVouchersfrm");
        ASSERT_NE(vouchers, nullptr);
        vouchers->Cancel->click();
        Settle();
        EXPECT_EQ(!form->VouchersBtn->icon().isNull(), c.taken) << "as the voucher form closes";
        form->Cancel->click();
        Settle();

        r.EmployeeType = paydetails::Relief;
        auto* relief = Open<PayDetails_Category1frm>(paydetails::Relief, r);
        ASSERT_NE(relief, nullptr);
        Prompter.Clear();
        if (c.taken) Prompter.QueueAnswer(platform::Answer::Ok);
        relief->OK->click();
        Settle();
        EXPECT_EQ(Titles(), c.taken ? std::vector<std::string>{messages::ReliefVouchersTitle}
                                    : std::vector<std::string>{})
            << "the relief form's OK";
        Prompter.Clear();
    }
}

TEST_F(SubFormsUi, AttachmentOrders) {
    auto* form = OnePostForm();
    form->AttachmentBtn->click();
    auto* list = Window<PayDetails_Attachment1frm>("PayDetails_Attachment1frm");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "Attachments");

    auto add = [&](int type, const char* amount, const char* protectedEarnings) {
        list->Add->click();
        QPointer<PayDetails_Attachment2frm> details =
            Window<PayDetails_Attachment2frm>("PayDetails_Attachment2frm");
        EXPECT_NE(details, nullptr);
        if (!details) return static_cast<PayDetails_Attachment2frm*>(nullptr);
        details->TypeCombo->setCurrentIndex(type - 1);
        details->ChooseType(type - 1);
        if (amount) Type(details->Box1, amount);
        if (protectedEarnings) Type(details->Box2, protectedEarnings);
        details->OK->click();
        Settle();
        return details && details->isVisible() ? details.data() : nullptr;
    };

    // Negative figures are refused, as negative extra payments are.
    auto* refused = add(1, "-50", "500");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(Prompter.History().back().Text, messages::NegativeAttachmentAmount);
    Type(refused->Box1, "50");
    Type(refused->Box2, "-500");
    refused->OK->click();
    EXPECT_EQ(Prompter.History().back().Text, messages::NegativeProtectedEarnings);
    Type(refused->Box2, "500");
    SaveScreenshot(refused, "PayDetails_Attachment2frm");
    refused->OK->click();
    Settle();
    EXPECT_EQ(list->AttachmentOrderCount(), 1);
    Prompter.Clear();

    // A Scottish arrestment offers the fee the payrun takes.
    list->Add->click();
    auto* details = Window<PayDetails_Attachment2frm>("PayDetails_Attachment2frm");
    ASSERT_NE(details, nullptr);
    details->TypeCombo->setCurrentIndex(4);
    details->ChooseType(4);
    EXPECT_EQ(details->EmployeeCheck->text(), "Tick if the practice wishes to claim the \u00a3"
                                              "1 administration fee from the employee.");
    EXPECT_EQ(Shown(details->Box1), "Amount is set by tables.");
    // The note is read whole, from its first letter.
    for (auto* box : {details->Box1, details->Box2})
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 8)
            << Shown(box).toStdString();
    // The boxes that take nothing hand the focus on: Tab from the type goes to OK.
    Activate(details);
    details->TypeCombo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(details->TypeCombo, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), details->OK);
    details->OK->click();
    Settle();
    EXPECT_EQ(add(3, nullptr, nullptr), nullptr);
    EXPECT_EQ(list->AttachmentOrderCount(), 3);
    list->Add->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::TooManyEntriesTitle});
    SaveScreenshot(list, "PayDetails_Attachment1frm");

    list->ChooseRow(3);
    EXPECT_TRUE(list->MoveUp->isEnabled());
    list->MoveUp->click();
    EXPECT_EQ(list->EmployeeEditCopy2.AttachmentOrders[1].OrderType, 3);
    list->OK->click();
    Settle();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(Session.EmployeeEditCopy.AttachmentOrders[0].OrderType, 1);
    EXPECT_FLOAT_EQ(Session.EmployeeEditCopy.AttachmentOrders[0].Amount, 50);
    EXPECT_EQ(Session.EmployeeEditCopy.AttachmentOrders[2].ClaimAdministrationFee, 1);
    EXPECT_FALSE(form->AttachmentBtn->icon().isNull());
}

TEST_F(SubFormsUi, IdenticalAttachmentsAreRefused) {
    auto* form = OnePostForm();
    for (int slot = 1; slot <= 2; ++slot)
        paydetails::StoreOrder(Session.EmployeeEditCopy.AttachmentOrders, slot, {2, 0, 0, true});
    form->AttachmentBtn->click();
    auto* list = Window<PayDetails_Attachment1frm>("PayDetails_Attachment1frm");
    ASSERT_NE(list, nullptr);
    list->OK->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::IdenticalTitle});
    list->ChooseRow(2);
    list->Delete->click();
    Prompter.Clear();
    Prompter.QueueAnswer(platform::Answer::No);
    list->Cancel->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::AttachmentsChangedTitle});
    EXPECT_TRUE(list->isVisible());
}

TEST_F(SubFormsUi, ExtraPaymentsList) {
    auto* form = OnePostForm();
    form->AdditionalBtn->click();
    auto* list = Window<PayDetails_ExtraPaymentsfrm>("PayDetails_ExtraPaymentsfrm");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "User-defined Additional Payments.");
    auto add = [&](const char* text, const char* amount) {
        list->Add->click();
        QPointer<SingleExtraForm> entry = Window<SingleExtraForm>("PayDetails_SingleExtraPaymentFrm");
        EXPECT_NE(entry, nullptr);
        if (!entry) return static_cast<SingleExtraForm*>(nullptr);
        Type(entry->TextBox, text);
        Type(entry->AmountBox, amount);
        entry->TaxCheck->setChecked(true);
        entry->OK->click();
        Settle();
        return entry && entry->isVisible() ? entry.data() : nullptr;
    };
    auto* refused = add("Refund", "-0.01");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(Prompter.History().back().Text, messages::NegativeExtra(true));
    Type(refused->AmountBox, "-0.004");
    SaveScreenshot(refused, "PayDetails_SingleExtraPaymentFrm");
    refused->OK->click();
    Settle();
    EXPECT_EQ(add("Travel", "30"), nullptr);
    EXPECT_EQ(add("Phone", "12"), nullptr);
    EXPECT_EQ(list->ListCount, 3);
    Prompter.Clear();
    list->Add->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::TooManyEntriesTitle});
    EXPECT_EQ(Prompter.History()[0].Text, messages::TooManyExtras(true));
    SaveScreenshot(list, "PayDetails_ExtraPaymentsfrm");

    // The middle entry emptied: the one after it stays.
    list->ChooseRow(2, true);
    auto* entry = Window<SingleExtraForm>("PayDetails_SingleExtraPaymentFrm");
    ASSERT_NE(entry, nullptr);
    entry->TextBox->setText("");
    Type(entry->AmountBox, "0");
    entry->OK->click();
    Settle();
    EXPECT_EQ(list->ListCount, 2);
    EXPECT_EQ(list->Grid->item(1, 0)->text().trimmed(), "Phone");
    list->OK->click();
    Settle();
    const auto& payments = Session.EmployeeEditCopy.ExtraPayments;
    EXPECT_EQ(payments[0].PayslipText.Trimmed(), "Refund");
    EXPECT_EQ(payments[1].PayslipText.Trimmed(), "Phone");
    EXPECT_FLOAT_EQ(payments[1].Amount, 12);
    EXPECT_EQ(payments[1].BeforeTax, 1);
    EXPECT_TRUE(payments[2].PayslipText.IsBlank());
    EXPECT_FALSE(form->AdditionalBtn->icon().isNull());
}

// Without the mouse: Tab leaves the grid for the buttons, the arrow keys choose a row and Enter
// opens it, and Enter in the grid never presses OK.
TEST_F(SubFormsUi, ExtraPaymentsListByKeys) {
    auto r = Employee(paydetails::OnePost);
    r.Posts[0].BudgetHead = 1;
    r.ExtraPayments[0].PayslipText.Set("Travel");
    r.ExtraPayments[0].Amount = 30;
    r.ExtraPayments[1].PayslipText.Set("Phone");
    r.ExtraPayments[1].Amount = 12;
    auto* form = Open<PayDetails_Category1frm>(paydetails::OnePost, r);
    form->AdditionalBtn->click();
    auto* list = Window<PayDetails_ExtraPaymentsfrm>("PayDetails_ExtraPaymentsfrm");
    ASSERT_NE(list, nullptr);
    Activate(list);
    list->Grid->setFocus(Qt::TabFocusReason);
    Settle();
    // The grid taking the focus chooses no entry: Edit and Delete wait for a row to be chosen.
    EXPECT_EQ(list->SelectedListRow, 0);
    EXPECT_FALSE(list->Edit->isEnabled());
    EXPECT_FALSE(list->Delete->isEnabled());
    QTest::keyClick(list->Grid, Qt::Key_Down);
    EXPECT_EQ(list->SelectedListRow, 2);
    EXPECT_TRUE(list->Edit->isEnabled());
    QTest::keyClick(list->Grid, Qt::Key_Tab);
    EXPECT_FALSE(list->Grid->hasFocus());

    list->Grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list->Grid, Qt::Key_Return);
    Settle();
    auto* entry = Window<SingleExtraForm>("PayDetails_SingleExtraPaymentFrm");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Shown(entry->TextBox), "Phone");
    entry->Cancel->click();
    Settle();
    EXPECT_TRUE(list->isVisible());
    SaveScreenshot(list, "PayDetails_ExtraPaymentsfrm_keys");
}

TEST_F(SubFormsUi, ExtraDeductionsOfARegistrar) {
    auto r = Employee(paydetails::Registrar);
    auto* form = Open<PayDetails_Registrarfrm>(paydetails::Registrar, r);
    form->DeductionBtn->click();
    auto* list = Window<PayDetails_ExtraDeductionsfrm>("PayDetails_ExtraDeductionsfrm");
    ASSERT_NE(list, nullptr);
    list->Add->click();
    auto* entry = Window<SingleExtraForm>("PayDetails_SingleExtraDeductionFrm");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->windowTitle(), "Screen to define a Deduction");
    Type(entry->TextBox, "A payslip text that is too long");
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::TooManyLettersTitle});
    EXPECT_EQ(entry->TextBox->text(), "A payslip text that ");
    Type(entry->AmountBox, "5");
    entry->PensionCheck->setChecked(true);
    entry->OK->click();
    EXPECT_EQ(Prompter.History().back().Title, messages::PensionBoxTitle);
    entry->PensionCheck->setChecked(false);
    SaveScreenshot(entry, "PayDetails_SingleExtraDeductionFrm");
    entry->OK->click();
    Settle();
    SaveScreenshot(list, "PayDetails_ExtraDeductionsfrm");
    Prompter.Clear();
    Prompter.QueueAnswer(platform::Answer::Yes);
    list->Cancel->click();
    EXPECT_EQ(Titles(), std::vector<std::string>{messages::ExtrasChangedTitle(false)});
    EXPECT_EQ(Prompter.History()[0].DefaultButton, platform::Answer::No); // a stray Enter keeps the work
    EXPECT_TRUE(Session.EmployeeEditCopy.ExtraDeductions[0].PayslipText.IsBlank());
    EXPECT_TRUE(form->DeductionBtn->icon().isNull());
}

} // namespace

namespace {

// Every order's type, method and amounts can be read whole in the list: a row grows to the lines its
// longest text needs, and the grid shows its three rows.
TEST_F(SubFormsUi, AttachmentListShowsEveryTextWhole) {
    auto r = Employee(paydetails::OnePost);
    r.Posts[0].BudgetHead = 1;
    const int types[] = {2, 12, 4};
    for (std::size_t s = 0; s < 3; ++s) {
        store::SetInUse(r.AttachmentOrders[s].InUse, true);
        r.AttachmentOrders[s].OrderType = static_cast<std::int16_t>(types[s]);
    }
    auto* form = Open<PayDetails_Category1frm>(paydetails::OnePost, r);
    ASSERT_NE(form, nullptr);
    form->AttachmentBtn->click();
    auto* list = Window<PayDetails_Attachment1frm>("PayDetails_Attachment1frm");
    ASSERT_NE(list, nullptr);
    Settle();
    SaveScreenshot(list, "PayDetails_Attachment1frm-long-texts");
    const QFontMetrics font = list->Grid->fontMetrics();
    int rows = 0;
    for (int row = 0; row < 3; ++row) {
        rows += list->Grid->rowHeight(row);
        for (int c = 0; c < 5; ++c) {
            const QString text = list->Grid->item(row, c)->text();
            const QRect needed =
                font.boundingRect(QRect(0, 0, list->Grid->columnWidth(c) - 8, 10000), Qt::TextWordWrap, text);
            EXPECT_LE(needed.height(), list->Grid->rowHeight(row)) << text.toStdString();
        }
    }
    EXPECT_GE(list->Grid->viewport()->height(), rows);
    // The five columns and three rows fill the grid: no row numbers, corner button, scroll bar or empty
    // strip.
    EXPECT_FALSE(list->Grid->verticalHeader()->isVisible());
    EXPECT_FALSE(list->Grid->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list->Grid->horizontalScrollBar()->isVisible());
    int columns = 0;
    for (int c = 0; c < 5; ++c)
        columns += list->Grid->columnWidth(c);
    EXPECT_EQ(list->Grid->viewport()->width(), columns);
    EXPECT_EQ(list->Grid->viewport()->height(), rows);
    EXPECT_TRUE(WhollyOnScreen(*list));
}

// Orders added one by one while the list is open: the grid grows with its rows and the window with it, so
// the third order stays whole above the buttons, and the heading row keeps its light yellow.
TEST_F(SubFormsUi, AttachmentListGrowsWithTheOrdersAdded) {
    auto* form = OnePostForm();
    ASSERT_NE(form, nullptr);
    form->AttachmentBtn->click();
    auto* list = Window<PayDetails_Attachment1frm>("PayDetails_Attachment1frm");
    ASSERT_NE(list, nullptr);
    for (const int type : {2, 12, 3}) {
        list->Add->click();
        auto* order = Window<PayDetails_Attachment2frm>("PayDetails_Attachment2frm");
        ASSERT_NE(order, nullptr);
        order->TypeCombo->setCurrentIndex(type - 1);
        emit order->TypeCombo->activated(type - 1);
        order->OK->click();
        Settle();
    }
    ASSERT_EQ(list->AttachmentOrderCount(), 3);
    ASSERT_TRUE(Settle()); // the window's layout grows with the grid
    int rows = 0;
    for (int row = 0; row < 3; ++row)
        rows += list->Grid->rowHeight(row);
    EXPECT_GE(list->Grid->viewport()->height(), rows);
    const QRect grid(list->Grid->mapTo(list, QPoint(0, 0)), list->Grid->size());
    const QRect add(list->Add->mapTo(list, QPoint(0, 0)), list->Add->size());
    EXPECT_LE(grid.bottom(), add.top());
    EXPECT_TRUE(list->rect().contains(add));
    const QImage heading = list->Grid->horizontalHeader()->grab().toImage();
    const QColor c = heading.pixelColor(heading.width() / 2, 3);
    EXPECT_EQ(c, QColor(255, 255, 192)) << c.name().toStdString();
    SaveScreenshot(list, "PayDetails_Attachment1frm-three-added");
}

} // namespace

namespace {

// Closing the order screen, by OK or Cancel, leaves the focus on Add for the next order.
TEST_F(SubFormsUi, AttachmentListTakesTheFocusBackOnAdd) {
    auto r = Employee(paydetails::OnePost);
    r.Posts[0].BudgetHead = 1;
    store::SetInUse(r.AttachmentOrders[0].InUse, true);
    r.AttachmentOrders[0].OrderType = 3;
    auto* form = Open<PayDetails_Category1frm>(paydetails::OnePost, r);
    ASSERT_NE(form, nullptr);
    form->AttachmentBtn->click();
    auto* list = Window<PayDetails_Attachment1frm>("PayDetails_Attachment1frm");
    ASSERT_NE(list, nullptr);
    for (const char* close : {"Cancel", "OK"}) {
        Activate(list);
        list->Grid->setFocus(Qt::TabFocusReason);
        list->Grid->setCurrentCell(0, 0);
        QTest::keyClick(list->Grid, Qt::Key_Return);
        auto* details = Window<PayDetails_Attachment2frm>("PayDetails_Attachment2frm");
        ASSERT_NE(details, nullptr) << close;
        (std::string(close) == "OK" ? details->OK : details->Cancel)->click();
        Settle();
        Activate(list);
        EXPECT_EQ(QApplication::focusWidget(), list->Add) << close;
    }
    EXPECT_TRUE(Prompter.History().empty());
}

} // namespace

namespace {

// A new order opens with its three boxes light grey, as boxes that take nothing yet: the method box too,
// sampled from the screen as drawn.
TEST_F(SubFormsUi, NewOrderOpensWithItsBoxesLightGrey) {
    auto* details = NewOrderScreen();
    ASSERT_NE(details, nullptr);
    Settle();
    const QImage shot = details->grab().toImage();
    for (QWidget* box : {static_cast<QWidget*>(details->Box0), static_cast<QWidget*>(details->Box1),
                         static_cast<QWidget*>(details->Box2)}) {
        const QPoint inside = box->mapTo(details, QPoint(box->width() / 2, box->height() / 2));
        EXPECT_EQ(QColor(shot.pixel(inside * details->devicePixelRatio())), QColor(224, 224, 224))
            << box->objectName().toStdString();
    }
}

// Every type's name and method are read whole on the order screen.
TEST_F(SubFormsUi, OrderScreenShowsEveryTypeWhole) {
    auto* details = NewOrderScreen();
    ASSERT_NE(details, nullptr);
    for (int type = 1; type <= 12; ++type) {
        details->TypeCombo->setCurrentIndex(type - 1);
        details->ChooseType(type - 1);
        Settle();
        const QString name = details->TypeCombo->currentText();
        EXPECT_LE(details->TypeCombo->fontMetrics().horizontalAdvance(name) + 30, details->TypeCombo->width())
            << name.toStdString();
        for (QWidget* w : {static_cast<QWidget*>(details->TypeCombo), static_cast<QWidget*>(details->Box0)})
            EXPECT_LE(w->mapTo(details, QPoint(w->width(), 0)).x(), details->width()) << name.toStdString();
        EXPECT_LE(details->Box0->fontMetrics().horizontalAdvance(details->Box0->text()),
                  details->Box0->width() - 8)
            << details->Box0->text().toStdString();
    }
    SaveScreenshot(details, "PayDetails_Attachment2frm-longest-type");
    EXPECT_TRUE(WhollyOnScreen(*details));
}

} // namespace

namespace {

// The headings of the lists of extra payments and deductions are read whole, wrapped in the header.
TEST_F(SubFormsUi, ExtraListHeadingsAreShownWhole) {
    auto* form = OnePostForm();
    ASSERT_NE(form, nullptr);
    for (QPushButton* button : {form->AdditionalBtn, form->DeductionBtn}) {
        Activate(form);
        button->click();
        Settle();
        auto* list = Window<ListForm>(button == form->AdditionalBtn ? "PayDetails_ExtraPaymentsfrm"
                                                                    : "PayDetails_ExtraDeductionsfrm");
        ASSERT_NE(list, nullptr);
        auto* header = list->Grid->horizontalHeader();
        for (int c = 0; c < 5; ++c) {
            const QString heading = list->Grid->horizontalHeaderItem(c)->text();
            const QRect needed = header->fontMetrics().boundingRect(
                QRect(0, 0, header->sectionSize(c) - 8, 10000), Qt::TextWordWrap, heading);
            int widest = 0;
            for (const QString& line : heading.split('\n'))
                widest = std::max(widest, header->fontMetrics().horizontalAdvance(line));
            const bool fits = (header->defaultAlignment() & Qt::TextWordWrap)
                                  ? needed.height() <= header->height()
                                  : widest + 8 <= header->sectionSize(c);
            EXPECT_TRUE(fits) << heading.toStdString();
        }
        SaveScreenshot(list, list->objectName() + "-headings");
        list->Cancel->click();
        Settle();
    }
}

} // namespace

namespace {

// Each screen's Help button opens the screen's own topic whenever the help holds one: the single entry
// screens too, which are named for their kind of entry.
TEST_F(SubFormsUi, EveryScreenHelpButtonOpensItsOwnTopic) {
    QStringList opened;
    common::ui::SetHelpOpener([&](const QString& topic) { opened << topic; },
                              [](const QString& topic) { return topic.startsWith("PayDetails_"); });
    struct Restore {
        ~Restore() { common::ui::SetHelpOpener({}, {}); }
    } restore;
    auto* form = OnePostForm();
    ASSERT_NE(form, nullptr);
    auto check = [&](PayWindow* w, const QString& name) {
        ASSERT_NE(w, nullptr) << name.toStdString();
        EXPECT_TRUE(w->Help->isEnabled()) << name.toStdString();
        opened.clear();
        w->Help->click();
        EXPECT_EQ(opened, QStringList{name});
    };
    check(form, "PayDetails_Category1frm");
    const struct {
        QPushButton* button;
        const char* list;
        const char* entry;
    } lists[] = {{form->AdditionalBtn, "PayDetails_ExtraPaymentsfrm", "PayDetails_SingleExtraPaymentFrm"},
                 {form->DeductionBtn, "PayDetails_ExtraDeductionsfrm", "PayDetails_SingleExtraDeductionFrm"},
                 {form->AttachmentBtn, "PayDetails_Attachment1frm", "PayDetails_Attachment2frm"}};
    for (const auto& l : lists) {
        Activate(form);
        l.button->click();
        Settle();
        auto* list = Window<ListForm>(l.list);
        check(list, l.list);
        list->Add->click();
        Settle();
        auto* entry = Window<PayWindow>(l.entry);
        check(entry, l.entry);
        entry->Cancel->click();
        Settle();
        list->Cancel->click();
        Settle();
    }
}

// Every entry screen of the pay form's lists asks its list's question before typed entries are lost: by
// Escape (No keeps it open with what was typed) and by Cancel (Yes closes it, nothing stored); left as it
// opened, it closes unasked.
TEST_F(SubFormsUi, EveryListsEntryScreenAsksBeforeTypedEntriesAreLost) {
    auto* form = OnePostForm();
    ASSERT_NE(form, nullptr);
    const struct {
        QPushButton* button;
        const char* list;
        const char* entry;
        std::string title;
    } lists[] = {
        {form->AdditionalBtn, "PayDetails_ExtraPaymentsfrm", "PayDetails_SingleExtraPaymentFrm",
         messages::ExtrasChangedTitle(true)},
        {form->DeductionBtn, "PayDetails_ExtraDeductionsfrm", "PayDetails_SingleExtraDeductionFrm",
         messages::ExtrasChangedTitle(false)},
        {form->AttachmentBtn, "PayDetails_Attachment1frm", "PayDetails_Attachment2frm",
         messages::AttachmentsChangedTitle},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.entry);
        Activate(form);
        l.button->click();
        Settle();
        auto* list = Window<ListForm>(l.list);
        ASSERT_NE(list, nullptr);
        // Opened and left as it is: no question.
        list->Add->click();
        Settle();
        QPointer<PayWindow> entry = Window<PayWindow>(l.entry);
        ASSERT_TRUE(entry);
        auto asked = Prompter.History().size();
        entry->Cancel->click();
        Settle();
        EXPECT_EQ(Prompter.History().size(), asked);
        EXPECT_FALSE(entry && entry->isVisible());

        // Something typed or chosen: the first list, else the first box that takes typing.
        list->Add->click();
        Settle();
        entry = Window<PayWindow>(l.entry);
        ASSERT_TRUE(entry);
        Activate(entry);
        if (auto* choice = entry->findChild<QComboBox*>()) {
            choice->setCurrentIndex(0);
        } else {
            for (auto* box : entry->findChildren<QLineEdit*>())
                if (!box->isReadOnly() && box->isEnabled()) {
                    box->setText("Bonus");
                    break;
                }
        }
        Prompter.QueueAnswer(platform::Answer::No);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : entry.data(),
                        Qt::Key_Escape);
        Settle();
        ASSERT_EQ(Prompter.History().size(), asked + 1);
        EXPECT_EQ(Prompter.History().back().Title, l.title);
        EXPECT_EQ(Prompter.History().back().DefaultButton, platform::Answer::No);
        ASSERT_TRUE(entry && entry->isVisible());
        Prompter.QueueAnswer(platform::Answer::Yes);
        entry->Cancel->click();
        Settle();
        EXPECT_EQ(Prompter.History().size(), asked + 2);
        EXPECT_FALSE(entry && entry->isVisible());
        EXPECT_EQ(list->Grid->item(0, 0) ? list->Grid->item(0, 0)->text().trimmed() : QString(), QString());
        list->Cancel->click();
        Settle();
    }
}

// By keys, the order screen's display-only boxes hand the focus on as they get it: the method to the
// amount for a type that takes one and to OK otherwise, the amounts to OK while they take nothing; so Tab
// from the type list never stops at the fee tick on the way (the tick follows Help). Shift+Tab goes back
// past them to the list.
TEST_F(SubFormsUi, OrderBoxesHandTheFocusOnByKeysUnderAWindowManager) {
    auto* details = NewOrderScreen();
    ASSERT_NE(details, nullptr);
    Activate(details);
    ASSERT_TRUE(WaitForKeys(details));
    struct Case {
        const char* What;
        int Type; // 0: none chosen
        QWidget* AfterTab;
    } cases[] = {
        {"no type", 0, details->OK},
        {"an amount entered", 1, details->Box1},
        {"by tables", 2, details->OK},
    };
    auto keys = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        Settle();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Type > 0) {
            details->TypeCombo->setCurrentIndex(c.Type - 1);
            details->ChooseType(c.Type - 1);
        }
        details->TypeCombo->setFocus(Qt::TabFocusReason);
        Settle();
        keys(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), c.AfterTab);
        if (c.AfterTab == details->Box1) {
            EXPECT_EQ(details->Box1->palette().color(QPalette::Base), QColor(160, 255, 255));
            keys(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), details->Box2);
            keys(Qt::Key_Tab);
        }
        // The boxes go on to OK; the fee tick follows Help, and the type follows it.
        EXPECT_EQ(QApplication::focusWidget(), details->OK);
        // (Help has no topic to open here and stays greyed, so Tab goes on from Cancel.)
        (details->Help->isEnabled() ? details->Help : details->Cancel)->setFocus(Qt::TabFocusReason);
        Settle();
        keys(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), details->EmployeeCheck);
        keys(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), details->TypeCombo);
        // Back from OK: past the boxes that take nothing to the type list.
        details->OK->setFocus(Qt::TabFocusReason);
        Settle();
        keys(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(),
                  c.AfterTab == details->Box1 ? static_cast<QWidget*>(details->Box2) : details->TypeCombo);
        // The method box shows no highlight and keeps its grey.
        EXPECT_EQ(details->Box0->palette().color(QPalette::Base), QColor(224, 224, 224));
    }
    EXPECT_TRUE(Prompter.History().empty());
}

} // namespace

namespace {

// Under a window manager, the keys being the window system's: on the attachment orders the arrows choose the
// row they reach, and the mouse held down on a row chooses it at once, as before it is let go.
TEST_F(SubFormsUi, OrderRowsAreChosenByTheArrowsAndTheMouseUnderAWindowManager) {
    auto r = Employee(paydetails::OnePost);
    r.Posts[0].BudgetHead = 1;
    for (auto& order : {&r.AttachmentOrders[0], &r.AttachmentOrders[1]}) {
        store::SetInUse(order->InUse, true);
        order->OrderType = 3;
    }
    auto* form = Open<PayDetails_Category1frm>(paydetails::OnePost, r);
    ASSERT_NE(form, nullptr);
    form->AttachmentBtn->click();
    auto* list = Window<PayDetails_Attachment1frm>("PayDetails_Attachment1frm");
    ASSERT_NE(list, nullptr);
    Activate(list);
    ASSERT_TRUE(WaitForKeys(list));
    KeysToRow(list->Grid, 1);
    EXPECT_EQ(list->SelectedListRow, 2);
    QTest::keyClick(list->Grid, Qt::Key_Up);
    EXPECT_EQ(list->SelectedListRow, 1);
    const QPoint second = list->Grid->visualRect(list->Grid->model()->index(1, 1)).center();
    QTest::mousePress(list->Grid->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(list->SelectedListRow, 2);
    QTest::mouseRelease(list->Grid->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(list->SelectedListRow, 2);
    EXPECT_TRUE(Prompter.History().empty());
    list->Cancel->click();
    Settle();
}

} // namespace
