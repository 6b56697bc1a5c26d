#include "employees/ui/CumulativeWizard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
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
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "employees/ui/CumulativeWizardFields.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "employees/ui/SubScreenSupport.h"

namespace employees::ui {

using common::ui::EntryBox;
using platform::Answer;
using namespace cumulative;

namespace {

QWidget* FocusOf(Wizard_Cumulative_Page& p, StepFocus focus) {
    QWidget* first = p.box.empty() ? nullptr : p.box[0];
    const bool given = first && !p.box[0]->text().trimmed().isEmpty();
    switch (focus) {
    case StepFocus::FirstBox:
        return first;
    case StepFocus::Next:
        return p.NextBtn;
    case StepFocus::Finish:
        return p.Finish;
    case StepFocus::Back:
        return p.Back;
    case StepFocus::PayWhenCodeGiven:
        return given ? p.box[1] : first;
    case StepFocus::NextWhenCodeGiven:
    case StepFocus::NextWhenNICGiven:
        break;
    }
    return given ? p.NextBtn : first;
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
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), Page(page), wizard_(wizard) {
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
    // Enter on the closed Month 1 list goes on, as Tab does.
    if (watched == Month1Combo && event->type() == QEvent::KeyPress && AfterMonth1 &&
        common::ui::IsEnterKey(*static_cast<QKeyEvent*>(event)) && !Month1Combo->view()->isVisible()) {
        AfterMonth1->setFocus(Qt::TabFocusReason);
        return true;
    }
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

// The employee screen closed under the wizard (the program ending): its pages close too, without the
// questions of their Cancel, and before they could act on the state gone with it.
CumulativeWizard::~CumulativeWizard() {
    for (const QPointer<Wizard_Cumulative_Page>& page : pages_) {
        if (!page) continue;
        page->Closing = true;
        for (EntryBox* b : page->box)
            common::ui::SetLeaveCheck(b, nullptr);
        delete page.data();
    }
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

QWidget* CumulativeWizard::Open(const QWidget* opener) {
    changeMode_ = link_.Mode != EmployeeScreenMode::NewEmployee;
    auto* month1 =
        link_.EmployeeScreen ? link_.EmployeeScreen->findChild<QComboBox*>("Month1Combo") : nullptr;
    OpenCumulativeWizard(State, link_.Session.CurrentEmployee, changeMode_, B(EmployeeTaxCode()),
                         month1 ? month1->currentIndex() : 0);
    changeOption_ = 0; // the change wizard opens on its first task
    Current = Build(changeMode_ ? WizardPage::ChangeFirst : WizardPage::NewFirst, opener);
    // The employee screen waits across all the pages, until Close gives it back.
    if (link_.EmployeeScreen) common::ui::WaitAcrossChain(*link_.EmployeeScreen, link_.Button);
    ShowMessagesOver(Current);
    // The first page opens on Next: its Back acts as Cancel, so Enter must never land there.
    Current->NextBtn->setFocus(Qt::OtherFocusReason);
    return Current;
}

void CumulativeWizard::Focus(QWidget* widget) {
    if (widget && widget->isVisible() && widget->isEnabled()) widget->setFocus(Qt::OtherFocusReason);
}

// The wizard's questions either throw typed figures away or let doubtful ones in: No is the default, so a
// stray Enter does neither.
bool CumulativeWizard::Yes(const SubScreenMessage& question) {
    return question.Ask(link_.Prompter, platform::Buttons::YesNo, Answer::No) == Answer::Yes;
}

void CumulativeWizard::Tell(const SubScreenMessage& message) {
    message.Tell(link_.Prompter);
}

bool CumulativeWizard::Passes(const NextMessages& said, Wizard_Cumulative_Page& p) {
    for (const NextMessage& m : said) {
        bool stops = false;
        switch (m.Kind) {
        case NextMessageKind::Refusal:
            Tell(m.Message);
            stops = true;
            break;
        case NextMessageKind::Question:
            stops = !Yes(m.Message);
            break;
        case NextMessageKind::Notice:
            Tell(m.Message);
            break;
        }
        if (stops) {
            Focus(p.box[static_cast<size_t>(m.FocusBox)]);
            return false;
        }
    }
    return true;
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
void CumulativeWizard::Go(const WizardStep& step) {
    Wizard_Cumulative_Page* old = Current;
    QWidget* opener = old ? static_cast<QWidget*>(old) : link_.Button.data();
    Wizard_Cumulative_Page* next = Build(step.To, opener);
    common::ui::ApplyColourScheme(next, link_.Screen);
    next->adjustSize();
    // Where the old page stands, frame included; placed again once the window system has framed the
    // new page, which it may otherwise set down a little off that place. The old page closes: nothing
    // waits behind the new one.
    const QPoint at = old ? common::ui::FrameNow(*old).topLeft() : QPoint();
    common::ui::OpenScreen(
        *next, opener,
        {.Place = old ? common::ui::Placement::At(at) : common::ui::Placement::WhereItStands(),
         .OpenerWaits = false});
    if (old) common::ui::PlaceWindow(*next, at);
    FitNicHint(*next);
    // A page's size settles only once it is shown, and the window drifts as it grows: put it back
    // where the last page stood.
    if (old) common::ui::PlaceWindow(*next, common::ui::FrameNow(*old).topLeft());
    next->activateWindow();
    Current = next;
    ShowMessagesOver(next);
    Focus(FocusOf(*next, step.Focus));
    if (old) {
        old->Closing = true;
        old->close();
    }
}

// The one end of the wizard, however its last page goes: the employee screen is given back with the keys
// on the Cumulative Figures button.
void CumulativeWizard::Close() {
    State.RestartPending = false;
    ShowMessagesOver(link_.EmployeeScreen);
    if (!Current) return;
    Current->Closing = true;
    Current->close();
    Current = nullptr;
    if (QWidget* screen = link_.EmployeeScreen) common::ui::EndWaitAcrossChain(*screen, link_.Button);
}

// A message stands over the page that raised it: over the employee screen, closing it would bring that
// screen (disabled while the wizard is open) up over the page and leave the keys with it.
void CumulativeWizard::ShowMessagesOver(QWidget* window) {
    link_.Prompter.SetOwner(window);
}

void CumulativeWizard::CancelPressed() {
    if (!Current) return;
    const WizardPage page = Current->Page;
    if (AsksBeforeCancel(page) && State.CumulativeFiguresChanged == -1 &&
        !Yes(CancelQuestion(page == WizardPage::Change2))) {
        Focus(FocusOf(*Current, StepFocus::FirstBox));
        return;
    }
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
        break;
    }
    default:
        return; // the page's Finish has no action
    }
    Close();
}

bool CumulativeWizard::BoxLeft(Wizard_Cumulative_Page& p, size_t i, QWidget* to) {
    const bool away = to == p.Help || to == p.Cancel;
    EntryBox* b = p.box[i];
    const std::string text = B(b->text());
    const QString padded = common::ui::PadTextToWidth(b->text().trimmed(), 900, b);
    auto& s = State;
    switch (p.Page) {
    case WizardPage::LateP45: {
        // Right-aligned in 8 characters: a longer text keeps its last 8.
        const QString kept = b->text().right(8).rightJustified(8);
        if (away) {
            b->setText(kept);
            return true;
        }
        b->setText(common::ui::PadTextToWidth(kept.trimmed(), 900, b));
        s.WizardTaxCode = store::Trim(B(kept));
        return true;
    }
    case WizardPage::P46: {
        // An empty box holds the focus, but not from a statement (which fills it), Back, or Next (which
        // says the code is missing): the keys would otherwise never get out of it.
        const bool onward = to == p.Back || to == p.NextBtn ||
                            std::find(p.Options.begin(), p.Options.end(), to) != p.Options.end();
        if (onward && store::Trim(text).empty()) return true;
        const TaxCodeBoxCheck c = CheckP46TaxCode(text, link_.Prompter);
        if (c.Emptied) b->clear();
        if (!c.Accepted) return false;
        b->setText(padded);
        s.WizardTaxCode = store::Trim(text);
        return true;
    }
    case WizardPage::P45:
        if (i == 0) {
            const TaxCodeBoxCheck c = CheckP45TaxCode(text, link_.Prompter);
            if (c.Emptied) b->clear();
            if (!c.Accepted) return false;
            if (store::Trim(text).empty()) return true; // a blank box is accepted and keeps the working code
            b->setText(padded);
            s.WizardTaxCode = store::Trim(text);
            if (T(s.WizardTaxCode) != EmployeeTaxCode()) s.CumulativeFiguresChanged = -1;
        } else {
            LeavePreviousEmploymentBox(s, i == 1 ? PreviousEmploymentBox::Pay : PreviousEmploymentBox::Tax,
                                       b->Amount(), link_.Session.CurrentEmployee);
        }
        return true;
    case WizardPage::Totals1:
        if (away || to == p.Back) return true;
        if (i == 0) {
            const auto period = ReadTaxPeriod(text);
            if (!period) {
                Tell(InvalidPeriodMessage());
                return false;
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
        return true;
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
        return true;
    }
    case WizardPage::Change1:
        b->setText(padded);
        return true;
    case WizardPage::Change2:
        if (away) return true;
        s.CumulativeFiguresChanged = -1;
        return true;
    default:
        if (!IsFieldPage(p.Page) || away) return true;
        if (p.Page == WizardPage::Totals3 || p.Page == WizardPage::Totals4)
            FieldsOf(p.Page)[i].Set(s.TotalsEditCopy, b->Amount());
        s.CumulativeFiguresChanged = -1;
        return true;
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
        Go(*NextStep(p.Page, p.Options[0]->isChecked() ? 0 : 1));
        return;
    case WizardPage::JoinerOptions: {
        int chosen = 0;
        for (size_t i = 0; i < p.Options.size(); ++i)
            if (p.Options[i]->isChecked()) chosen = static_cast<int>(i);
        if (chosen < 3) s.JoinerOption = chosen + 1;
        Go(*NextStep(p.Page, chosen));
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
        Go(*NextStep(p.Page));
        return;
    }
    case WizardPage::P45: {
        const P45PageEntries entries{B(p.box[0]->text()),
                                     p.Month1Combo->currentIndex() == 1,
                                     p.box[1]->Amount(),
                                     p.box[2]->Amount(),
                                     s.EmployeeEditCopy.PreviousEmploymentPay,
                                     s.EmployeeEditCopy.PreviousEmploymentTax};
        if (!Passes(P45PageNext(entries, link_.Session.Tax.EmergencyTaxCode), p)) return;
        Go(*NextStep(p.Page));
        return;
    }
    case WizardPage::Totals1: {
        const TakeOnPageEntries entries{
            B(p.box[0]->text()), s.TakeOnPayToDate.value_or(0), s.TakeOnTaxToDate.value_or(0),
            s.EmployeeEditCopy.PreviousEmploymentPay, s.EmployeeEditCopy.PreviousEmploymentTax};
        if (!Passes(TakeOnPageNext(entries), p)) return;
        Go(*NextStep(p.Page));
        return;
    }
    case WizardPage::Totals2:
    case WizardPage::Change3: {
        const NICLines lines = Lines(p);
        if (!Passes(NICPageNext(p.Page == WizardPage::Change3, AllNICLettersBlank(lines)), p)) return;
        StoreNICLines(loadedNIC_, lines, s.TotalsEditCopy);
        Go(*NextStep(p.Page));
        return;
    }
    case WizardPage::Totals3:
    case WizardPage::Totals4:
        Go(*NextStep(p.Page));
        return;
    case WizardPage::ChangeFirst: {
        int chosen = -1;
        for (size_t i = 0; i < p.Options.size(); ++i)
            if (p.Options[i]->isChecked()) chosen = static_cast<int>(i);
        if (chosen < 0) {
            Tell(SelectOptionMessage());
            return;
        }
        if (chosen < 2) {
            Go(*NextStep(p.Page, chosen));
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
            Go(*NextStep(p.Page, chosen));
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
        Go(*NextStep(p.Page));
        return;
    }
    case WizardPage::Change2: {
        const double pay = p.box[0]->Amount(), tax = p.box[1]->Amount();
        if (!Passes(ChangePayAndTaxNext(pay, tax), p)) return;
        s.TotalsEditCopy.TaxablePayToDate = KeptOrTyped(loadedTotals_.TaxablePayToDate, B(loadedTexts_[0]),
                                                        B(p.box[0]->text()), pay - payAndTax_.PreviousPay);
        s.TotalsEditCopy.TaxToDate = static_cast<float>(KeptOrTyped(
            loadedTotals_.TaxToDate, B(loadedTexts_[1]), B(p.box[1]->text()), tax - payAndTax_.PreviousTax));
        Go(*NextStep(p.Page));
        return;
    }
    case WizardPage::Change4:
    case WizardPage::Change5: {
        const auto& fields = FieldsOf(p.Page);
        for (size_t i = 0; i < fields.size(); ++i)
            fields[i].Set(s.TotalsEditCopy, KeptOrTyped(fields[i].Get(loadedTotals_), B(loadedTexts_[i]),
                                                        B(p.box[i]->text()), p.box[i]->Amount()));
        Go(*NextStep(p.Page));
        return;
    }
    default:
        return; // the page's Next has no action
    }
}

void CumulativeWizard::BackPressed() {
    if (!Current) return;
    const WizardPage page = Current->Page;
    const auto step = BackStep(page);
    if (!step) {
        CancelPressed(); // a first page's Back
        return;
    }
    // Back on the change wizard's first page, the option it came from is chosen again; back from a
    // month's pay and tax, nothing typed there stands.
    if (page == WizardPage::ChangePrevious) changeOption_ = 0;
    if (page == WizardPage::Change1) changeOption_ = 1;
    if (page == WizardPage::Change2) State.CumulativeFiguresChanged = 0;
    Go(*step);
}

} // namespace employees::ui

#include "moc_CumulativeWizard.cpp"
