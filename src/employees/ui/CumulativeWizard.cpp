#include "employees/ui/CumulativeWizard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

#include "common/NumberText.h"
#include "common/Validation.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "employees/ui/SubScreenSupport.h"

namespace employees::ui {

using common::ui::EntryBox;
using platform::Answer;

namespace {

const char* const NewCaption = "New Employee Wizard";
const char* const ChangeCaption = "Wizard to change cumulative figures";
const char* const PensionNote =
    "You may wish to enter the employee into the NHS Pension Scheme, or note that student loans have to be "
    "deducted.";

QString T(const std::string& bytes) {
    return ScreenText(bytes);
}
std::string B(const QString& text) {
    return RecordText(text);
}

struct TotalsField {
    const char* Label;
    double (*Get)(const store::TotalsRecord&);
    void (*Set)(store::TotalsRecord&, double);
};

#define TOTALS_FIELD(label, field)                                                                           \
    TotalsField {                                                                                            \
        label, [](const store::TotalsRecord& t) { return static_cast<double>(t.field); },                    \
            [](store::TotalsRecord& t, double v) { t.field = static_cast<decltype(t.field)>(v); }            \
    }

const std::vector<TotalsField>& StatutoryFields() {
    static const std::vector<TotalsField> f{
        TOTALS_FIELD("&Total SSP to date", SSPToDate), TOTALS_FIELD("Total S&MP to date", SMPToDate),
        TOTALS_FIELD("Total S&PP to date", SPPToDate), TOTALS_FIELD("Total S&AP to date", SAPToDate)};
    return f;
}
const std::vector<TotalsField>& OtherFields(bool change) {
    static const std::vector<TotalsField> takeOn{
        TOTALS_FIELD("&Gross Pay to date (in this employment)", GrossPayToDate),
        TOTALS_FIELD("&Total Employee Pension Contribution", EmployeePensionToDate),
        TOTALS_FIELD("Total Student &Loan (1j)", StudentLoanToDate)};
    static const std::vector<TotalsField> changing{
        TOTALS_FIELD("&Gross Pay to date (in this employment)", GrossPayToDate),
        TOTALS_FIELD("Total Employee &Pension Contribution", EmployeePensionToDate),
        TOTALS_FIELD("Total Student &Loan (1j)", StudentLoanToDate)};
    return change ? changing : takeOn;
}
#undef TOTALS_FIELD

const std::vector<TotalsField>& FieldsOf(WizardPage page) {
    switch (page) {
    case WizardPage::Totals3:
    case WizardPage::Change4:
        return StatutoryFields();
    default:
        return OtherFields(page == WizardPage::Change5);
    }
}

// The take-on pages' notes beside their boxes: where each figure is found and what it is used for.
const std::vector<const char*>& TakeOnNotes(WizardPage page) {
    static const std::vector<const char*> statutory{"Add up all the SSP payments in column 1f of the P11.",
                                                    "Add up all the SMP payments in column 1g of the P11.",
                                                    "Add up all the SPP payments in column 1h of the P11.",
                                                    "Add up all the SAP payments in column 1i of the P11."};
    static const std::vector<const char*> other{
        "Shown on payslips only.  Usually the taxable pay to date plus the employee pension contributions, "
        "less any pay in previous employment.",
        "Shown on payslips only.",
        "These only apply to a limited number of employees.  The figures are necessary if the end of year "
        "returns are to be correct.  Only the figures for this employment should be entered."};
    static const std::vector<const char*> none;
    return page == WizardPage::Totals3 ? statutory : page == WizardPage::Totals4 ? other : none;
}

bool IsFieldPage(WizardPage page) {
    return page == WizardPage::Totals3 || page == WizardPage::Totals4 || page == WizardPage::Change4 ||
           page == WizardPage::Change5;
}

QWidget* FirstBox(Wizard_Cumulative_Page& p) {
    return p.box.empty() ? nullptr : p.box[0];
}
QWidget* NextButton(Wizard_Cumulative_Page& p) {
    return p.NextBtn;
}
QWidget* FinishButton(Wizard_Cumulative_Page& p) {
    return p.Finish;
}
QWidget* BackButton(Wizard_Cumulative_Page& p) {
    return p.Back;
}
QWidget* NextWhenCodeGiven(Wizard_Cumulative_Page& p) {
    return p.box[0]->text().trimmed().isEmpty() ? static_cast<QWidget*>(p.box[0]) : p.NextBtn;
}
QWidget* PayWhenCodeGiven(Wizard_Cumulative_Page& p) {
    return p.box[0]->text().trimmed().isEmpty() ? p.box[0] : p.box[1];
}
QWidget* NextWhenNICGiven(Wizard_Cumulative_Page& p) {
    return p.box[0]->text().trimmed().isEmpty() ? static_cast<QWidget*>(p.box[0]) : p.NextBtn;
}

// The hint of the NIC page for a box of column c (0 = the NI letter, 1..5 = columns 1a..1e).
QString NicHint(bool change, size_t c) {
    static const char* const hints[] = {
        nullptr,
        "This is the TOTAL of the entries in 1a column of the P11 to date.  This column only accepts "
        "WHOLE "
        "NUMBERS (i.e. only pounds, it will ignore any pence).",
        "This is the TOTAL of the entries in 1b column of the P11 to date.",
        "This is the TOTAL of the entries in 1c column of the P11 to date. ",
        "This is the TOTAL of the entries in 1d column of the P11 to date.  This column accepts the "
        "total "
        "employer and employee NIC to date.",
        "This is the TOTAL of the entries in 1e column of the P11 to date.  This column accepts the "
        "total "
        "employee NIC to date."};
    if (c != 0) return hints[c];
    return change ? "This is the NI code for the employee.  It can be "
                    "A,B,C,D,E,F,J,L or X.  There are spaces for 3 "
                    "codes if the employee has changed code in the year.  The "
                    "figures relating to this code are the "
                    "TOTALS for this code in the P11"
                  : "This is the NI code for the employee.  It can be "
                    "A,B,C,D,E,F,J,L or X.  The figures relating to "
                    "a code are the TOTALS for this code in the P11";
}

// Once the page is shown and laid out, the hint frame takes the height of its longest hint at the width
// the page gives it, so that no hint is cut off when the focus moves.
void FitNicHint(Wizard_Cumulative_Page& p) {
    if (!p.Hint) return;
    const QString shown = p.Hint->text();
    const int width = p.Hint->width();
    int height = p.Hint->minimumHeight();
    for (size_t c = 0; c < 6; ++c) {
        p.Hint->setText(NicHint(p.Page == WizardPage::Change3, c));
        height = std::max(height, p.Hint->heightForWidth(width));
    }
    p.Hint->setText(shown);
    p.Hint->setMinimumHeight(height);
    p.adjustSize();
}

} // namespace

// ---- The page ----

Wizard_Cumulative_Page::Wizard_Cumulative_Page(CumulativeWizard& wizard, WizardPage page, const QString& name,
                                               const QString& caption, const QString& heading,
                                               QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Page(page),
      wizard_(wizard) {
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetMinimumSize); // grows with texts set after it is shown
    Heading = new QLabel(heading, this);
    Heading->setObjectName("Heading");
    QFont f = Heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    Heading->setFont(f);
    layout->addWidget(Heading);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    grid_ = new QGridLayout;
    layout->addLayout(grid_);
    layout->addStretch();
    Back = MakeScreenButton("< &Back", "Back", this);
    NextBtn = MakeScreenButton("&Next >", page == WizardPage::ChangePrevious ? "Next" : "NextBtn", this);
    Finish = MakeScreenButton("&Finish", "Finish", this);
    Cancel = MakeScreenButton("Cancel", "Cancel", this);
    Help = MakeScreenButton("Help", "Help", this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : {Back, NextBtn, Finish, Cancel, Help})
        row->addWidget(b);
    layout->addLayout(row);
    setFixedWidth(common::ui::TwipsToPixelsX(8400, this)); // wrapped texts then take the height they need
}

void Wizard_Cumulative_Page::closeEvent(QCloseEvent* event) {
    if (Closing) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    wizard_.CancelPressed(); // the window's close box acts as Cancel
}

// The NIC grid's keys: the boxes below and above, the next in reading order, and along the line.
bool Wizard_Cumulative_Page::eventFilter(QObject* watched, QEvent* event) {
    auto* b = qobject_cast<EntryBox*>(watched);
    const auto at = b ? std::find(box.begin(), box.end(), b) - box.begin() : -1;
    if (at < 0 || at >= static_cast<long>(box.size())) return QWidget::eventFilter(watched, event);
    const auto i = static_cast<size_t>(at);
    if (event->type() == QEvent::FocusIn && Hint) {
        Hint->setText(NicHint(Page == WizardPage::Change3, i % 6));
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int k = static_cast<QKeyEvent*>(event)->key();
    QWidget* target = nullptr;
    if (k == Qt::Key_Down)
        target = i + 6 < box.size() ? static_cast<QWidget*>(box[i + 6]) : NextBtn;
    else if (k == Qt::Key_Up)
        target = i >= 6 ? box[i - 6] : nullptr;
    else if (k == Qt::Key_Return || k == Qt::Key_Enter)
        target = i + 1 < box.size() ? static_cast<QWidget*>(box[i + 1]) : NextBtn;
    else if (k == Qt::Key_Right)
        target = i % 6 < 5 ? box[i + 1] : nullptr;
    else if (k == Qt::Key_Left)
        target = i % 6 > 0 ? box[i - 1] : nullptr;
    else
        return false;
    if (target) target->setFocus(Qt::TabFocusReason);
    return k == Qt::Key_Down || k == Qt::Key_Up || k == Qt::Key_Return || k == Qt::Key_Enter || target;
}

// ---- The controller ----

CumulativeWizard::CumulativeWizard(const EmployeeScreenLink& link)
    : QObject(link.EmployeeScreen), link_(link) {
    setObjectName("CumulativeWizard");
    // A new employee's take-on waits for the employee screen's save.
    if (auto* screen = qobject_cast<Employee_MainDetailsFrm*>(link.EmployeeScreen.data()))
        connect(screen, &Employee_MainDetailsFrm::Saved, this, [this] {
            Writes([this] {
                WritePendingTotals(State, link_.Session.Data, link_.Session.CurrentEmployeeNumber);
            });
        });
}

CumulativeWizard* CumulativeWizard::For(const EmployeeScreenLink& link) {
    if (link.EmployeeScreen)
        if (auto* existing = link.EmployeeScreen->findChild<CumulativeWizard*>("CumulativeWizard",
                                                                               Qt::FindDirectChildrenOnly)) {
            return existing; // the same screen, session and prompter
        }
    return new CumulativeWizard(link);
}

QString CumulativeWizard::EmployeeTaxCode() const {
    auto* box = link_.EmployeeScreen ? link_.EmployeeScreen->findChild<QLineEdit*>("TaxCodeBox") : nullptr;
    return box ? box->text().trimmed() : QString();
}

QWidget* CumulativeWizard::Open(QWidget* parent) {
    parent_ = parent;
    changeMode_ = link_.Mode != EmployeeScreenMode::NewEmployee;
    auto* month1 =
        link_.EmployeeScreen ? link_.EmployeeScreen->findChild<QComboBox*>("Month1Combo") : nullptr;
    OpenCumulativeWizard(State, link_.Session.CurrentEmployee, changeMode_, B(EmployeeTaxCode()),
                         month1 ? month1->currentIndex() : 0);
    changeOption_ = 0;
    Current = Build(changeMode_ ? WizardPage::ChangeFirst : WizardPage::NewFirst);
    // The first page opens on Next: its Back acts as Cancel, so Enter must never land there.
    Current->NextBtn->setFocus(Qt::OtherFocusReason);
    return Current;
}

void CumulativeWizard::Focus(QWidget* widget) {
    if (!widget) return;
    QTimer::singleShot(0, widget, [widget] {
        if (widget->isVisible() && widget->isEnabled()) widget->setFocus(Qt::OtherFocusReason);
    });
}

// The wizard's questions either throw typed figures away or let doubtful ones in: No is the default, so a
// stray Enter does neither.
bool CumulativeWizard::Yes(const SubScreenMessage& question) {
    return question.Ask(link_.Prompter, platform::Buttons::YesNo, Answer::No) == Answer::Yes;
}

void CumulativeWizard::Tell(const SubScreenMessage& message) {
    message.Tell(link_.Prompter);
}

template <class F> bool CumulativeWizard::Writes(F&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        link_.Prompter.Tell("Error",
                            std::string("The cumulative figures could not be stored.\n\n") + e.what(),
                            platform::Icon::Error);
        return false;
    }
}

// Next and Back: the new page where the old one stood, shown, focused, and the old one gone.
void CumulativeWizard::Go(WizardPage page, QWidget* (*focus)(Wizard_Cumulative_Page&)) {
    Wizard_Cumulative_Page* old = Current;
    Wizard_Cumulative_Page* next = Build(page);
    common::ui::ApplyColourScheme(next, link_.Screen);
    next->adjustSize();
    if (old) common::ui::PlaceWindow(*next, old->pos());
    next->show();
    FitNicHint(*next);
    next->activateWindow();
    Current = next;
    if (focus) Focus(focus(*next));
    if (old) {
        old->Closing = true;
        old->close();
    }
}

void CumulativeWizard::Close() {
    State.RestartPending = false;
    if (!Current) return;
    Current->Closing = true;
    Current->close();
    Current = nullptr;
}

bool CumulativeWizard::Asks(WizardPage page) const {
    switch (page) {
    case WizardPage::P45:
    case WizardPage::P45Finish:
    case WizardPage::LateP45:
    case WizardPage::LateP45Finish:
    case WizardPage::P46:
    case WizardPage::P46Finish:
    case WizardPage::Totals1:
    case WizardPage::Change1:
    case WizardPage::Change2:
        return true;
    default:
        return false;
    }
}

void CumulativeWizard::CancelPressed() {
    if (!Current) return;
    const WizardPage page = Current->Page;
    if (Asks(page) && State.CumulativeFiguresChanged == -1 &&
        !Yes(CancelQuestion(page == WizardPage::Change2))) {
        Focus(FirstBox(*Current));
        return;
    }
    ReturnToOpener(link_);
    Close();
}

void CumulativeWizard::HandToEmployeeScreen() {
    if (!link_.EmployeeScreen) return;
    if (auto* box = link_.EmployeeScreen->findChild<QLineEdit*>("TaxCodeBox"))
        box->setText(common::ui::PadTextToWidth(T(store::Trim(State.WizardTaxCode)), 1000, box));
    if (auto* combo = link_.EmployeeScreen->findChild<QComboBox*>("Month1Combo"))
        combo->setCurrentIndex(State.WizardMonth1);
}

void CumulativeWizard::FinishPressed() {
    if (!Current) return;
    auto& s = link_.Session;
    const int employee = s.CurrentEmployeeNumber;
    store::EmployeeRecord& current = s.CurrentEmployee;
    const WizardPage page = Current->Page;
    QWidget* focus = nullptr;
    switch (page) {
    case WizardPage::BeginningOfYear:
    case WizardPage::LateP45Finish:
    case WizardPage::P46Finish:
    case WizardPage::P45Finish: {
        if (!Writes([&] { CompleteRestart(State, s.Data, employee, current); })) return;
        const bool p45 = page == WizardPage::P45Finish;
        current.PreviousEmploymentPay = p45 ? State.EmployeeEditCopy.PreviousEmploymentPay : 0;
        current.PreviousEmploymentTax = p45 ? State.EmployeeEditCopy.PreviousEmploymentTax : 0;
        if (page != WizardPage::BeginningOfYear) HandToEmployeeScreen();
        common::ui::SetButtonTick(link_.Button, -1);
        break;
    }
    case WizardPage::TotalsFinish:
        if (!Writes([&] { FinishTakeOn(State, s.Data, employee, current, changeMode_); })) return;
        break;
    case WizardPage::ChangeFinish:
        if (!Writes(
                [&] { StoreTotalsRecord(s.Data, employee, State.CurrentTaxPeriod, State.TotalsEditCopy); }))
            return;
        break;
    case WizardPage::ChangePrevious: {
        const auto pay = static_cast<float>(Current->box[0]->Amount());
        const auto tax = static_cast<float>(Current->box[1]->Amount());
        if (auto q = PreviousPayTaxQuestion(State.EmployeeEditCopy.PreviousEmploymentPay,
                                            State.EmployeeEditCopy.PreviousEmploymentTax, pay, tax)) {
            if (q->Ask(link_.Prompter, platform::Buttons::YesNo, Answer::No) != Answer::Yes) {
                Focus(Current->box[0]);
                return;
            }
            State.EmployeeEditCopy.PreviousEmploymentPay = pay;
            State.EmployeeEditCopy.PreviousEmploymentTax = tax;
            current = State.EmployeeEditCopy;
            if (link_.Flags) link_.Flags->PreviousPayTaxChanged = -1;
        }
        focus = link_.Button;
        break;
    }
    default:
        return; // the page's Finish has no action
    }
    ReturnToOpener(link_, focus);
    Close();
}

void CumulativeWizard::BoxLeft(Wizard_Cumulative_Page& p, size_t i) {
    QWidget* to = QApplication::focusWidget();
    const bool away = to == p.Help || to == p.Cancel;
    EntryBox* b = p.box[i];
    const std::string text = B(b->text());
    const QString padded = common::ui::PadTextToWidth(b->text().trimmed(), 900, b);
    auto& s = State;
    switch (p.Page) {
    case WizardPage::LateP45:
        if (away) return;
        b->setText(padded);
        s.WizardTaxCode = store::Trim(text);
        return;
    case WizardPage::P46: {
        const TaxCodeBoxCheck c = CheckP46TaxCode(text, link_.Prompter);
        if (c.Emptied) b->clear();
        if (!c.Accepted) {
            Focus(b);
            return;
        }
        b->setText(padded);
        s.WizardTaxCode = store::Trim(text);
        return;
    }
    case WizardPage::P45:
        if (i == 0) {
            const TaxCodeBoxCheck c = CheckP45TaxCode(text, link_.Prompter);
            if (c.Emptied) b->clear();
            if (!c.Accepted) {
                Focus(b);
                return;
            }
            if (store::Trim(text).empty()) return; // a blank box is accepted and keeps the working code
            b->setText(padded);
            s.WizardTaxCode = store::Trim(text);
            if (T(s.WizardTaxCode) != EmployeeTaxCode()) s.CumulativeFiguresChanged = -1;
        } else {
            float& field =
                i == 1 ? s.EmployeeEditCopy.PreviousEmploymentPay : s.EmployeeEditCopy.PreviousEmploymentTax;
            const float was = i == 1 ? link_.Session.CurrentEmployee.PreviousEmploymentPay
                                     : link_.Session.CurrentEmployee.PreviousEmploymentTax;
            field = static_cast<float>(b->Amount());
            if (std::fabs(field - was) > 0.01f) s.CumulativeFiguresChanged = -1;
        }
        return;
    case WizardPage::Totals1:
        if (away || to == p.Back) return;
        if (i == 0) {
            const auto period = ReadTaxPeriod(text);
            if (!period) {
                Tell(InvalidPeriodMessage());
                Focus(b);
                return;
            }
            s.CurrentTaxPeriod = *period;
        } else {
            const double v = b->Amount();
            if (i == 1) s.TakeOnPayToDate = v;
            if (i == 2) s.TakeOnTaxToDate = v;
            if (i == 3) s.EmployeeEditCopy.PreviousEmploymentPay = static_cast<float>(v);
            if (i == 4) s.EmployeeEditCopy.PreviousEmploymentTax = static_cast<float>(v);
        }
        s.CumulativeFiguresChanged = -1;
        return;
    case WizardPage::Totals2:
    case WizardPage::Change3: {
        const size_t letter = i - i % 6;
        const bool blankLetter = p.box[letter]->text().trimmed().isEmpty();
        if (i == letter) {
            if (blankLetter) {
                for (size_t k = 1; k < 6; ++k)
                    p.box[letter + k]->clear();
            } else {
                b->setText(common::ui::PadTextToWidth(b->text().trimmed().toUpper(), 255, b));
            }
        } else if (blankLetter) {
            b->clear();
        } else {
            const std::string shown = i % 6 == 1 ? common::FormatWholeText(std::lround(b->Amount()))
                                                 : common::FormatAmountText(b->Amount());
            b->setText(common::ui::PadTextToBoxWidth(T(shown), 1100, b));
        }
        return;
    }
    case WizardPage::Change2:
        if (away) return;
        s.CumulativeFiguresChanged = -1;
        return;
    default:
        if (!IsFieldPage(p.Page) || away) return;
        if (p.Page == WizardPage::Totals3 || p.Page == WizardPage::Totals4)
            FieldsOf(p.Page)[i].Set(s.TotalsEditCopy, b->Amount());
        s.CumulativeFiguresChanged = -1;
        return;
    }
}

NICLines CumulativeWizard::Lines(const Wizard_Cumulative_Page& p) const {
    NICLines lines{};
    for (size_t k = 0; k < 3; ++k) {
        lines[k].Letter = B(p.box[6 * k]->text().trimmed().toUpper());
        for (size_t c = 0; c < 5; ++c)
            lines[k].Values[c] = B(p.box[6 * k + 1 + c]->text());
    }
    return lines;
}

void CumulativeWizard::NextPressed() {
    if (!Current) return;
    Wizard_Cumulative_Page& p = *Current;
    auto& s = State;
    auto& data = link_.Session.Data;
    const int employee = link_.Session.CurrentEmployeeNumber;
    switch (p.Page) {
    case WizardPage::NewFirst:
        if (p.Options[0]->isChecked())
            Go(WizardPage::JoinerOptions, NextButton);
        else
            Go(WizardPage::Totals1, FirstBox);
        return;
    case WizardPage::JoinerOptions: {
        int chosen = 0;
        for (size_t i = 0; i < p.Options.size(); ++i)
            if (p.Options[i]->isChecked()) chosen = static_cast<int>(i);
        if (chosen < 3) s.JoinerOption = chosen + 1;
        const WizardPage to[] = {WizardPage::P45, WizardPage::BeginningOfYear, WizardPage::LateP45,
                                 WizardPage::P46};
        Go(to[chosen], chosen == 0 ? PayWhenCodeGiven : chosen == 1 ? FinishButton : NextWhenCodeGiven);
        return;
    }
    case WizardPage::LateP45:
    case WizardPage::P46: {
        const bool late = p.Page == WizardPage::LateP45;
        const std::string code = store::Trim(B(p.box[0]->text()));
        if (code.empty()) {
            Tell(NoTaxCodeMessage(late ? NoTaxCodePage::LateP45 : NoTaxCodePage::P46,
                                  link_.Session.Tax.EmergencyTaxCode));
            Focus(p.box[0]);
            return;
        }
        if (late) {
            if (common::ValidateTaxCode(code, link_.Prompter) != -1) {
                Focus(p.box[0]);
                return;
            }
            if (CodeNeedsUpgrading(code)) Tell(TaxCodeUpgradeMessage());
        } else {
            // Alt+N moves on with the focus still in the box, so the box's own check has not run:
            // only a code the check accepts is handed on.
            const TaxCodeBoxCheck c = CheckP46TaxCode(code, link_.Prompter);
            if (c.Emptied) p.box[0]->clear();
            if (!c.Accepted) {
                Focus(p.box[0]);
                return;
            }
            p.box[0]->setText(common::ui::PadTextToWidth(T(code), 900, p.box[0]));
        }
        s.WizardTaxCode = code;
        Go(late ? WizardPage::LateP45Finish : WizardPage::P46Finish, FinishButton);
        return;
    }
    case WizardPage::P45: {
        const std::string code = store::Trim(B(p.box[0]->text()));
        if (code.empty()) {
            Tell(NoTaxCodeMessage(NoTaxCodePage::P45, link_.Session.Tax.EmergencyTaxCode));
            Focus(p.box[0]);
            return;
        }
        if (p.Month1Combo->currentIndex() == 1 &&
            (std::fabs(p.box[1]->Amount()) > 0.005 || std::fabs(p.box[2]->Amount()) > 0.005) &&
            !Yes(EntriesMayBeWrongQuestion())) {
            Focus(p.box[1]);
            return;
        }
        if (s.EmployeeEditCopy.PreviousEmploymentTax > s.EmployeeEditCopy.PreviousEmploymentPay &&
            !Yes(PossibleErrorQuestion())) {
            Focus(p.box[1]);
            return;
        }
        if (CodeNeedsUpgrading(code)) Tell(TaxCodeUpgradeMessage());
        Go(WizardPage::P45Finish, FinishButton);
        return;
    }
    case WizardPage::Totals1:
        if (p.box[0]->text().trimmed().isEmpty()) {
            Tell(MissingPeriodMessage());
            Focus(p.box[0]);
            return;
        }
        if (*s.TakeOnTaxToDate > *s.TakeOnPayToDate && !Yes(CheckTheDataQuestion(false))) {
            Focus(p.box[1]);
            return;
        }
        if (s.EmployeeEditCopy.PreviousEmploymentTax > s.EmployeeEditCopy.PreviousEmploymentPay &&
            !Yes(CheckTheDataQuestion(true))) {
            Focus(p.box[3]);
            return;
        }
        Go(WizardPage::Totals2, NextWhenNICGiven);
        return;
    case WizardPage::Totals2:
    case WizardPage::Change3: {
        const NICLines lines = Lines(p);
        const bool change = p.Page == WizardPage::Change3;
        if (!change && AllNICLettersBlank(lines) && !Yes(NoNICDataQuestion())) {
            Focus(p.box[0]);
            return;
        }
        StoreNICLines(loadedNIC_, lines, s.TotalsEditCopy);
        Go(change ? WizardPage::Change4 : WizardPage::Totals3, FirstBox);
        return;
    }
    case WizardPage::Totals3:
        Go(WizardPage::Totals4, FirstBox);
        return;
    case WizardPage::Totals4:
        Go(WizardPage::TotalsFinish, FinishButton);
        return;
    case WizardPage::ChangeFirst: {
        int chosen = -1;
        for (size_t i = 0; i < p.Options.size(); ++i)
            if (p.Options[i]->isChecked()) chosen = static_cast<int>(i);
        if (chosen < 0) {
            Tell(SelectOptionMessage());
            return;
        }
        if (chosen == 0) {
            Go(WizardPage::ChangePrevious, FirstBox);
        } else if (chosen == 1) {
            Go(WizardPage::Change1, FirstBox);
        } else {
            bool stored = false;
            if (!Writes([&] { stored = StoredFiguresExist(data, employee, link_.Session.CurrentEmployee); }))
                return;
            if (stored) {
                const auto yes = [this](const SubScreenMessage& q) {
                    return q.Ask(link_.Prompter, platform::Buttons::YesNoCancel, Answer::No) == Answer::Yes;
                };
                if (!yes(PreviousFiguresLostQuestion()) || !yes(CheckAgainQuestion())) return;
            }
            // The figures go only when the new-employee wizard that follows is finished.
            s.RestartPending = true;
            s.WizardTaxCode = B(EmployeeTaxCode());
            auto* month1 =
                link_.EmployeeScreen ? link_.EmployeeScreen->findChild<QComboBox*>("Month1Combo") : nullptr;
            s.WizardMonth1 = month1 && month1->currentIndex() != 0 ? 1 : 0;
            s.CumulativeFiguresChanged = 0;
            s.CurrentTaxPeriod = 0;
            Go(WizardPage::NewFirst, NextButton);
        }
        return;
    }
    case WizardPage::Change1: {
        const auto period = ReadTaxPeriod(B(p.box[0]->text()));
        if (!period) {
            Tell(NoTaxPeriodMessage());
            return;
        }
        s.CurrentTaxPeriod = *period;
        if (!Writes([&] {
                s.MonthlyEditCopy = data.ReadMonthlyRecord(employee, *period);
                s.TotalsEditCopy = data.ReadEmployeeTotals(employee, *period);
            }))
            return;
        Go(WizardPage::Change2, FirstBox);
        return;
    }
    case WizardPage::Change2: {
        const double pay = p.box[0]->Amount(), tax = p.box[1]->Amount();
        if (pay < tax && !Yes(CheckTheDataQuestion(false))) {
            Focus(p.box[0]);
            return;
        }
        s.TotalsEditCopy.TaxablePayToDate = KeptOrTyped(loadedTotals_.TaxablePayToDate, B(loadedTexts_[0]),
                                                        B(p.box[0]->text()), pay - payAndTax_.PreviousPay);
        s.TotalsEditCopy.TaxToDate = static_cast<float>(KeptOrTyped(
            loadedTotals_.TaxToDate, B(loadedTexts_[1]), B(p.box[1]->text()), tax - payAndTax_.PreviousTax));
        Go(WizardPage::Change3, FirstBox);
        return;
    }
    case WizardPage::Change4:
    case WizardPage::Change5: {
        const auto& fields = FieldsOf(p.Page);
        for (size_t i = 0; i < fields.size(); ++i)
            fields[i].Set(s.TotalsEditCopy, KeptOrTyped(fields[i].Get(loadedTotals_), B(loadedTexts_[i]),
                                                        B(p.box[i]->text()), p.box[i]->Amount()));
        Go(p.Page == WizardPage::Change4 ? WizardPage::Change5 : WizardPage::ChangeFinish,
           p.Page == WizardPage::Change4 ? FirstBox : FinishButton);
        return;
    }
    default:
        return; // the page's Next has no action
    }
}

void CumulativeWizard::BackPressed() {
    if (!Current) return;
    switch (Current->Page) {
    case WizardPage::NewFirst:
    case WizardPage::ChangeFirst:
        CancelPressed();
        return;
    case WizardPage::JoinerOptions:
    case WizardPage::Totals1:
        Go(WizardPage::NewFirst, NextButton);
        return;
    case WizardPage::BeginningOfYear:
    case WizardPage::P45:
    case WizardPage::LateP45:
    case WizardPage::P46:
        Go(WizardPage::JoinerOptions, NextButton);
        return;
    case WizardPage::P45Finish:
        Go(WizardPage::P45, FirstBox);
        return;
    case WizardPage::LateP45Finish:
        Go(WizardPage::LateP45, FirstBox);
        return;
    case WizardPage::P46Finish:
        Go(WizardPage::P46, FirstBox);
        return;
    case WizardPage::Totals2:
        Go(WizardPage::Totals1, FirstBox);
        return;
    case WizardPage::Totals3:
        Go(WizardPage::Totals2, NextButton);
        return;
    case WizardPage::Totals4:
        Go(WizardPage::Totals3, NextButton);
        return;
    case WizardPage::TotalsFinish:
        Go(WizardPage::Totals4, NextButton);
        return;
    case WizardPage::ChangePrevious:
        changeOption_ = 0;
        Go(WizardPage::ChangeFirst, NextButton);
        return;
    case WizardPage::Change1:
        changeOption_ = 1;
        Go(WizardPage::ChangeFirst, NextButton);
        return;
    case WizardPage::Change2:
        State.CumulativeFiguresChanged = 0;
        Go(WizardPage::Change1, FirstBox);
        return;
    case WizardPage::Change3:
        Go(WizardPage::Change2, FirstBox);
        return;
    case WizardPage::Change4:
        Go(WizardPage::Change3, BackButton);
        return;
    case WizardPage::Change5:
        Go(WizardPage::Change4, BackButton);
        return;
    case WizardPage::ChangeFinish:
        Go(WizardPage::Change5, FirstBox);
        return;
    }
}

// ---- Building the pages ----

namespace {

QLabel* Text(QVBoxLayout* body, const QString& text, QWidget* page) {
    auto* l = new QLabel(text, page);
    l->setWordWrap(true);
    body->addWidget(l);
    return l;
}

} // namespace

void CumulativeWizard::BuildNIC(Wizard_Cumulative_Page& p, bool change) {
    const char* columns[] = {"Ni Letter", "Total 1a", "Total 1b", "Total 1c", "Total 1d", "Total 1e"};
    for (int c = 0; c < 6; ++c)
        p.grid_->addWidget(new QLabel(columns[c], &p), 0, c);
    loadedNIC_ = LoadNICLines(State.TotalsEditCopy);
    auto* letters = new QRegularExpressionValidator(QRegularExpression(" *[ABCDEFGJLSXabcdefgjlsx]?"), &p);
    for (size_t k = 0; k < 3; ++k)
        for (size_t c = 0; c < 6; ++c) {
            auto* b = new EntryBox(&p);
            b->setObjectName(QString("box%1").arg(6 * k + c));
            if (c == 0) {
                b->setValidator(letters); // one letter, shown padded in front
                b->setFixedWidth(common::ui::TwipsToPixelsX(255 + 200, b));
                b->setText(T(loadedNIC_[k].Letter));
            } else {
                b->setFixedWidth(common::ui::TwipsToPixelsX(1100, b));
                if (!loadedNIC_[k].Letter.empty()) b->setText(T(loadedNIC_[k].Values[c - 1]));
            }
            b->SetCancelButton(p.Cancel);
            b->installEventFilter(&p);
            p.grid_->addWidget(b, static_cast<int>(k) + 1, static_cast<int>(c));
            p.box.push_back(b);
        }
    auto* frame = new QGroupBox("Hint ", &p);
    auto* frameLayout = new QVBoxLayout(frame);
    p.Hint = new QLabel(frame);
    p.Hint->setObjectName("cumlabel");
    p.Hint->setWordWrap(true);
    p.Hint->setMinimumHeight(p.Hint->fontMetrics().lineSpacing() * 3);
    frameLayout->addWidget(p.Hint);
    p.body_->addWidget(frame);
    (void)change;
}

Wizard_Cumulative_Page* CumulativeWizard::Build(WizardPage page) {
    struct Spec {
        const char* Name;
        const char* Heading;
    };
    static const std::map<WizardPage, Spec> specs{
        {WizardPage::NewFirst, {"Wizard_Cumulative_New_FirstScreen", "Cumulative Figures"}},
        {WizardPage::JoinerOptions,
         {"Wizard_Cumulative_New_Joiner_Options", "Has the employee supplied a P45?"}},
        {WizardPage::BeginningOfYear,
         {"Wizard_Cumulative_New_Joiner_BeginningofYear", "Cumulative Figures are complete"}},
        {WizardPage::P45, {"Wizard_Cumulative_New_Joiner_P45", "Details from the P45."}},
        {WizardPage::P45Finish, {"Wizard_Cumulative_New_Joiner_P45_Finish", "P45 Details are Complete"}},
        {WizardPage::LateP45, {"Wizard_Cumulative_New_Joiner_LateP45", "Emergency Tax Code"}},
        {WizardPage::LateP45Finish,
         {"Wizard_Cumulative_New_Joiner_LateP45_Finish", "The Tax Code is complete."}},
        {WizardPage::P46, {"Wizard_Cumulative_New_Joiner_P46", "Emergency Tax Code"}},
        {WizardPage::P46Finish, {"Wizard_Cumulative_New_Joiner_P46_Finish", "The Tax Code is complete."}},
        {WizardPage::Totals1, {"Wizard_Cumulative_New_Totals1", "Cumulative figures for Pay, Tax, NIC etc."}},
        {WizardPage::Totals2, {"Wizard_Cumulative_New_Totals2", "Cumulative figures for NIC."}},
        {WizardPage::Totals3, {"Wizard_Cumulative_New_Totals3", "Cumulative Figures - Statutory Payments"}},
        {WizardPage::Totals4, {"Wizard_Cumulative_New_Totals4", "Other Cumulative Figures"}},
        {WizardPage::TotalsFinish, {"Wizard_Cumulative_New_TotalsFinish", "Cumulative figures are complete"}},
        {WizardPage::ChangeFirst, {"Wizard_Cumulative_Change_FirstScreen", "Cumulative Figures"}},
        {WizardPage::ChangePrevious,
         {"Wizard_Cumulative_Change_PreviousPayTax", "Change Previous Employment Pay and Tax"}},
        {WizardPage::Change1,
         {"Wizard_Cumulative_Change_Totals1", "Change cumulative figures for Pay, Tax, NIC etc."}},
        {WizardPage::Change2, {"Wizard_Cumulative_Change_Totals2", "Cumulative figures for Pay and Tax"}},
        {WizardPage::Change3, {"Wizard_Cumulative_Change_Totals3", "Cumulative figures for NIC."}},
        {WizardPage::Change4,
         {"Wizard_Cumulative_Change_Totals4", "Cumulative Figures - Statutory Payments"}},
        {WizardPage::Change5, {"Wizard_Cumulative_Change_Totals5", "Other Cumulative Figures"}},
        {WizardPage::ChangeFinish,
         {"Wizard_Cumulative_Change_TotalsFinish", "Changes to cumulative figures are complete."}},
    };
    const Spec& spec = specs.at(page);
    const bool changePage = page >= WizardPage::ChangeFirst;
    auto* p = new Wizard_Cumulative_Page(*this, page, spec.Name, changePage ? ChangeCaption : NewCaption,
                                         spec.Heading, parent_);
    QVBoxLayout* body = p->body_;
    QGridLayout* grid = p->grid_;
    auto& s = State;
    const QString emergency = T(store::Trim(link_.Session.Tax.EmergencyTaxCode));

    auto option = [&](const QString& caption, const QString& name, std::function<void()> clicked) {
        auto* o = new QRadioButton(caption, p);
        o->setObjectName(QString("%1%2").arg(name).arg(p->Options.size()));
        p->Options.push_back(o);
        body->addWidget(o);
        if (clicked) connect(o, &QRadioButton::clicked, p, std::move(clicked));
        return o;
    };
    auto addBox = [&](const QString& label, EntryBox::Kind kind, const QString& shown,
                      const char* note = nullptr) {
        auto* b = new EntryBox(p, kind);
        b->setObjectName(QString("box%1").arg(p->box.size()));
        b->setFixedWidth(common::ui::TwipsToPixelsX(1300, b));
        b->SetCancelButton(p->Cancel);
        auto* l = new QLabel(label, p);
        l->setBuddy(b);
        l->setWordWrap(true);
        const int row = grid->rowCount();
        grid->addWidget(l, row, 0);
        grid->addWidget(b, row, 1);
        if (note) {
            auto* n = new QLabel(note, p);
            n->setObjectName(QString("Note%1").arg(p->box.size()));
            n->setWordWrap(true);
            grid->addWidget(n, row, 2);
        }
        b->setText(shown);
        p->box.push_back(b);
        return b;
    };
    auto amount = [&](double v) { return T(AmountText(v)); };
    auto codeShown = [&] { return T(store::Trim(s.WizardTaxCode)); };
    auto month1 = [&] {
        p->Month1Combo = new QComboBox(p);
        p->Month1Combo->setObjectName("Month1Combo");
        p->Month1Combo->addItems({"No", "Yes"});
        p->Month1Combo->setCurrentIndex(s.WizardMonth1);
        auto* l = new QLabel("Month &1 tax code", p);
        l->setBuddy(p->Month1Combo);
        const int row = grid->rowCount();
        grid->addWidget(l, row, 0);
        grid->addWidget(p->Month1Combo, row, 1);
        connect(p->Month1Combo, &QComboBox::activated, p, [this, p](int i) {
            State.WizardMonth1 = i;
            Focus(p->NextBtn);
        });
    };

    switch (page) {
    case WizardPage::NewFirst:
        Text(
            body,
            "When a new employee is added to the payroll program you must decide on a tax code and enter any "
            "relevant previous pay and tax in this tax year.  This set of Wizard screens helps to take you "
            "through "
            "the various scenarios.",
            p);
        option("A new employee to the &practice.", "EmployeeOption", [this] { State.NewJoinerChosen = -1; });
        option(
            "The &employee details are being transferred from a manual payroll or another computer payroll "
            "system.",
            "EmployeeOption", [this] { State.NewJoinerChosen = 0; });
        Text(body,
             "In normal operation new employees will be added to the payroll when they join the staff.  They "
             "may or "
             "may not come with a P45 from a previous employment.",
             p);
        Text(
            body,
            "The second option should be used when the payroll is being initialised in the middle of a tax "
            "year.  "
            "The cumulative information will then come from an employee's P11 which was produced in a manual "
            "payroll system or another computer payroll system.",
            p);
        p->Options[s.NewJoinerChosen == -1 ? 0 : 1]->setChecked(true);
        break;
    case WizardPage::JoinerOptions: {
        Text(body, "Select an option (more information is available in the HELP screen).", p);
        const char* captions[] = {
            "The new employee has &presented a P45.  The computer will request details of the P45.",
            "The &employee is joining the payroll at the beginning of the tax year.  There will be no "
            "cumulative "
            "data to be entered.",
            "The employee &will be able to supply a P45 but it will not be available in time for the first "
            "payrun.",
            "The new employee will be &unable to present a P45 and a P46 is being completed.  This includes "
            "employees where this will be their second job."};
        for (int i = 0; i < 4; ++i) {
            if (i == 0) Text(body, "Yes -", p);
            if (i == 1) Text(body, "No -", p);
            option(captions[i], "P45SelectionOption", [this, i] { State.JoinerOption = i + 1; });
        }
        p->Options[static_cast<size_t>(std::clamp(s.JoinerOption, 1, 4) - 1)]->setChecked(true);
        break;
    }
    case WizardPage::BeginningOfYear:
        Text(
            body,
            "For an employee entered at the beginning of the tax year no figures for pay and tax to date are "
            "needed: the cumulative figures are built up by the monthly payroll calculations.",
            p);
        Text(body, PensionNote, p);
        break;
    case WizardPage::LateP45:
        Text(body,
             "If the employee has indicated that he/she will be supplying a P45 from their previous "
             "employment but "
             "the P45 will not be available until after the first payrun calcualtion you should allocate an "
             "emergency month 1 tax code.  There will be to figures entered for previous employment pay and "
             "tax "
             "until the P45 is available.",
             p);
        Text(body,
             "When the P45 arrives, enter the correct tax code and the previous pay and tax through the "
             "Change "
             "Employee Details button.",
             p)
            ->setObjectName("NoteLabel");
        Text(body, "The emergency tax code at present is " + emergency + " Month1. ", p)
            ->setObjectName("EmergencytaxcodeLabel");
        addBox("&Tax Code", EntryBox::Kind::Text, codeShown());
        month1();
        break;
    case WizardPage::P46:
        p->Back->setText("< Bac&k"); // B is the P46's box B here
        Text(body, "The employee completes a P46 by ticking one of the boxes A, B or C.", p);
        for (int i = 0; i < 4; ++i)
            option(T(P46StatementCaption(i, B(emergency))), "P46SectionOption", [this, p, i] {
                const P46Choice c = P46Statement(i, link_.Session.Tax.EmergencyTaxCode);
                p->box[0]->setText(common::ui::PadTextToWidth(T(c.TaxCode), 900, p->box[0]));
                p->Month1Combo->setCurrentIndex(c.Month1);
                State.WizardTaxCode = c.TaxCode;
                State.WizardMonth1 = c.Month1;
                Focus(p->NextBtn);
            });
        Text(body, "Enter the selection that the employee made and the correct tax code will be set below:-",
             p)
            ->setObjectName("EmergencytaxcodeLabel");
        addBox("&Tax Code", EntryBox::Kind::Text, codeShown());
        month1();
        break;
    case WizardPage::LateP45Finish:
        Text(body,
             "You have completed the task of entering a tax code to allow you to calculate a payrun before "
             "the "
             "employee's P45 is available.",
             p);
        Text(body, PensionNote, p);
        break;
    case WizardPage::P46Finish:
        Text(body,
             "You have completed the task of entering a tax code when the employee has submitted a P46.  "
             "This will "
             "allow you to process payroll calculations with reasonable tax deductions until the Revenue "
             "inform you "
             "of the correct tax code.",
             p);
        Text(body, "You can now transmit a P46 to the Revenue electronically.", p);
        Text(
            body,
            "Complete this employee's new file.  Then use the Print Output / Export Data button, select the "
            "P45/P46 screen and follow the instructions to transmit the P46.  This should generate a quicker "
            "response from the Revenue than sending the P46 in paper form.",
            p);
        break;
    case WizardPage::P45:
        Text(
            body,
            "The P45 supplies details of the tax code and the earnings and tax in any previous employment.  ",
            p);
        Text(body,
             "Tax Code (Item 6 of P45)\n(You may have already entered this in the employee main details "
             "screen)",
             p);
        addBox("&Tax Code", EntryBox::Kind::Text, codeShown());
        month1();
        Text(body, "Previous Employment Pay and Tax (Found in item 7 of the P45)", p);
        addBox("Total &PAY to date in previous employment", EntryBox::Kind::Amount,
               amount(s.EmployeeEditCopy.PreviousEmploymentPay));
        addBox("Total TA&X to date in previous employment.\n(Found in item 7 of P45)", EntryBox::Kind::Amount,
               amount(s.EmployeeEditCopy.PreviousEmploymentTax));
        break;
    case WizardPage::P45Finish:
        Text(body, "You have completed the task of entering details from the employee P45.", p);
        Text(body,
             "You may wish to enter the employee into the NHS Pension Scheme, or  note that student loans "
             "have to "
             "be deducted.",
             p);
        break;
    case WizardPage::Totals1:
        BeginTakeOn(s);
        Text(body,
             "Because you are entering this employee from a manual payroll or another computer payroll you "
             "must "
             "enter details of the cumulative tax, NI,SSP and SMP figures.  These figures can be found on an "
             "employee P11.",
             p);
        Text(body,
             "You enter the tax month of the last entry in the employee P11.  This screen will then accept "
             "cumulative pay and tax figures.  The next screens will accept cumulative NIC, SSP and SMP "
             "figures.",
             p);
        addBox("Monthly Tax &Period of last entry on P11", EntryBox::Kind::Text,
               s.CurrentTaxPeriod >= 1 ? QString::number(s.CurrentTaxPeriod) : QString());
        addBox("Total p&ay to date (Col3 in last entry on P11)\nThis will be gross pay minus any employee "
               "pension "
               "contribution",
               EntryBox::Kind::Amount, amount(*s.TakeOnPayToDate));
        addBox("Total &tax due to date (Col 6 in last entry on P11)", EntryBox::Kind::Amount,
               amount(*s.TakeOnTaxToDate));
        addBox("Pa&y in Previous Employment ", EntryBox::Kind::Amount,
               amount(s.EmployeeEditCopy.PreviousEmploymentPay));
        addBox("Ta&x in Previous Employment ", EntryBox::Kind::Amount,
               amount(s.EmployeeEditCopy.PreviousEmploymentTax));
        Text(body,
             "Entries in these boxes only if the employee joined this year and presented a P45.  The Pay and "
             "Tax "
             "in previous employment will be found on the P45.",
             p);
        break;
    case WizardPage::Totals2:
        Text(
            body,
            "You must enter the CUMULATIVE figures for NIC up until the last month on the P11.  This "
            "requires you "
            "to add the figures in each column of the P11 (columns 1a to 1g).  The totals are entered in the "
            "corresponding boxes below.  There are three lines of boxes to allow for the employee who has "
            "changes "
            "of NI letter during the year.  Most employees will only need one line.",
            p);
        BuildNIC(*p, false);
        break;
    case WizardPage::Change3:
        Text(body, "This screen shows the totals of NIC in the chosen month.", p);
        Text(body,
             "There are three lines of boxes to allow for the employee who has changes of NI letter in the "
             "year.  "
             "Most employees will only need one line.",
             p);
        BuildNIC(*p, true);
        break;
    case WizardPage::Totals3:
    case WizardPage::Totals4:
    case WizardPage::Change4:
    case WizardPage::Change5: {
        const char* intro =
            page == WizardPage::Totals3
                ? "This screen accepts the totals of any SSP, SMP, SPP or SAP to date.  These figures "
                  "are obtained from the employee P11.  If they are not available it will not affect "
                  "the calculation of future payslips but the information on these payments will not "
                  "be accurate in the end-of-year returns - the returns will then only show the SSP, "
                  "SMP, SPP and SAP from the point of computerisation."
            : page == WizardPage::Totals4
                ? "These cumulative figures may not be available for, or may not apply to this "
                  "employee.  Note the comments beside each field and the HELP screen."
            : page == WizardPage::Change4
                ? "This screen shows the totals of SSP,SMP,SPP and SAP in the chosen month."
                : "This screen shows several cumulative totals which the payroll program stores for "
                  "the chosen month.";
        Text(body, intro, p);
        loadedTotals_ = s.TotalsEditCopy;
        loadedTexts_.clear();
        const std::vector<const char*>& notes = TakeOnNotes(page);
        for (const TotalsField& f : FieldsOf(page)) {
            const QString shown = amount(f.Get(s.TotalsEditCopy));
            const size_t i = loadedTexts_.size();
            loadedTexts_.push_back(shown);
            addBox(f.Label, EntryBox::Kind::Amount, shown, i < notes.size() ? notes[i] : nullptr);
        }
        if (page == WizardPage::Change5) {
            // One note for the gross pay, one for the pension, one for the two student loan figures.
            Text(body,
                 "This figure only appears on the payslip - it is not used in payroll calculations.  It will "
                 "include any NHS employee pension contributions. ",
                 p);
            Text(body, "This is the pension figure for this employment only.", p);
            Text(body,
                 "These two fields only apply to a limited number of employees.  Only the figures for this "
                 "employment are shown.",
                 p);
        }
        break;
    }
    case WizardPage::TotalsFinish:
        Text(body, "You have completed the task of entering cumulative figures for this employee.", p);
        Text(body, PensionNote, p);
        break;
    case WizardPage::ChangeFirst: {
        Text(body, "Select an option if you wish to change previously entered values:-", p);
        Text(body,
             "This is necessary when an employee presents a late P45 or the Revenue instructs you to include "
             "new "
             "values for previous employment pay and tax.",
             p);
        Text(body,
             "You should only change the cumulative figures in exceptional circumstances and you must "
             "understand the "
             "effect any changes will have on subsequent months.",
             p);
        auto* w1 = Text(body, "Changing these figures is not recommended.", p);
        w1->setObjectName("WarningLabel1");
        auto* w2 = Text(body, "See the HELP screen for details", p);
        w2->setObjectName("WarningLabel2");
        p->Labels = {w1, w2};
        auto warn = [p](bool red) {
            for (QLabel* l : p->Labels)
                l->setStyleSheet(red ? "color: red" : "color: black");
        };
        option("&Change the values of pay and tax in a previous employment.", "CumOption",
               [warn] { warn(false); });
        option("&View/change the cumulative figures for tax, NIC, SSP,SMP in any month.", "CumOption",
               [warn] { warn(true); });
        Text(body, "or", p);
        Text(body, "Opt to re-enter the Wizard to collect cumulative figures for a NEW employee:-  (P45)", p);
        option("&Re-enter the wizard to collect cumulative figures for a NEW employee.", "CumOption",
               [warn] { warn(false); });
        p->Options[static_cast<size_t>(changeOption_)]->setChecked(true);
        warn(changeOption_ == 1);
        break;
    }
    case WizardPage::ChangePrevious:
        Text(body,
             "This screen can be used to add or change details of pay and tax in a previous employment.  The "
             "employee may present a late P45 or the Revenue may instruct you to include figures of previous "
             "employment pay and tax.",
             p);
        Text(body,
             "Any pay and tax in previous employment is shown below.  Change to the new values and click on "
             "Finish.",
             p);
        addBox("Total &PAY to date in previous employment", EntryBox::Kind::Amount,
               amount(s.EmployeeEditCopy.PreviousEmploymentPay));
        addBox("Total &TAX to date in previous employment.", EntryBox::Kind::Amount,
               amount(s.EmployeeEditCopy.PreviousEmploymentTax));
        break;
    case WizardPage::Change1:
        Text(body,
             "Changes should only be made with an understanding of their effect on later months and on the "
             "end-of-year returns.",
             p);
        addBox("&Enter the number of the tax period that you wish to examine.  Then click on the 'Next' "
               "button to "
               "step through the tax, NIC and other screens.",
               EntryBox::Kind::Text, QString())
            ->setObjectName("box");
        break;
    case WizardPage::Change2: {
        payAndTax_ = LoadPayAndTax(s.TotalsEditCopy, s.MonthlyEditCopy);
        loadedTotals_ = s.TotalsEditCopy;
        Text(body, "This screen shows the total pay to date and total tax to date for the chosen month.", p);
        Text(body,
             "These figures are the figures which appear in columns 3 and 6 of the P11.  Both figures "
             "include any "
             "pay and tax from previous employments. ",
             p);
        Text(body,
             "Note that the pay to date is the pay to date for tax purposes - for employees in the NHS "
             "pension "
             "scheme this will be the gross pay to date minus the employee pension contributions to date. ",
             p);
        loadedTexts_ = {amount(payAndTax_.Pay), amount(payAndTax_.Tax)};
        addBox("Total &pay to date ", EntryBox::Kind::Amount, loadedTexts_[0]);
        addBox("Total &tax due to date ", EntryBox::Kind::Amount, loadedTexts_[1]);
        const double previous[] = {payAndTax_.PreviousPay, payAndTax_.PreviousTax};
        const char* labels[] = {"Pay in Previous Employment ", "Tax in Previous Employment "};
        for (int i = 0; i < 2; ++i) {
            auto* b = new QLineEdit(amount(previous[i]), p);
            b->setObjectName(QString("Previousbox%1").arg(i));
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::NoFocus);
            SetBoxInUse(b, false, link_, false);
            const int row = grid->rowCount();
            grid->addWidget(new QLabel(labels[i], p), row, 0);
            grid->addWidget(b, row, 1);
        }
        Text(body,
             "These figures are shown for information only.  If they are to be changed return to the first "
             "screen "
             "of this Wizard and choose the other option.",
             p);
        break;
    }
    case WizardPage::ChangeFinish:
        Text(body,
             "You have completed the task of viewing or changing the employee cumulative figures for the "
             "chosen "
             "month.",
             p);
        Text(body,
             "If you have changed cumulative figures in a month prior to the last payrun you will now have "
             "to rerun "
             "payroll calculations for this employee from the month of the changes up to and including the "
             "last "
             "payrun month.  This must be done to carry the changes to cumulative totals through intervening "
             "months "
             "to the current month.  Only in this way will the changes to the cumulative figures be brought "
             "through "
             "to the end-of-year returns.",
             p);
        break;
    }

    // Boxes: Enter and the arrows run through them to the page's Next (or Finish); leaving checks them.
    if (page != WizardPage::Totals2 && page != WizardPage::Change3) {
        QWidget* last = page == WizardPage::ChangePrevious ? static_cast<QWidget*>(p->Finish) : p->NextBtn;
        for (size_t i = 0; i < p->box.size(); ++i) {
            p->box[i]->SetNext(i + 1 < p->box.size() ? static_cast<QWidget*>(p->box[i + 1]) : last);
            if (i > 0) p->box[i]->SetPrevious(p->box[i - 1]);
        }
    }
    for (size_t i = 0; i < p->box.size(); ++i)
        connect(p->box[i], &EntryBox::Left, p, [this, p, i] { BoxLeft(*p, i); });

    connect(p->Back, &QPushButton::clicked, p, [this] { BackPressed(); });
    connect(p->NextBtn, &QPushButton::clicked, p, [this] { NextPressed(); });
    connect(p->Finish, &QPushButton::clicked, p, [this] { FinishPressed(); });
    connect(p->Cancel, &QPushButton::clicked, p, [this] { CancelPressed(); });
    std::function<void()> help;
    if (link_.OpenHelp) help = [open = link_.OpenHelp, name = p->objectName()] { open(name); };
    p->Help->setEnabled(static_cast<bool>(help));
    if (help) connect(p->Help, &QPushButton::clicked, p, help);
    common::ui::ScreenKeys::Attach(p, nullptr, p->Cancel, help);
    common::ui::ResetEntryOverwriteFlags();
    return p;
}

} // namespace employees::ui
