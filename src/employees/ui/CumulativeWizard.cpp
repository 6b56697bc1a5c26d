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

#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "employees/ui/CumulativeWizardFields.h"
#include "employees/ui/Employee_MainDetailsFrm.h"
#include "employees/ui/SubScreenSupport.h"

namespace employees::ui {

using common::ui::EntryBox;
using namespace cumulative;

namespace {

QWidget* FocusOf(Wizard_Cumulative_Page& p, StepFocus focus) {
    QWidget* first = p.box.empty() ? nullptr : p.box[0];
    switch (FocusOn(focus, first && !p.box[0]->text().trimmed().isEmpty())) {
    case FocusControl::FirstBox:
        return first;
    case FocusControl::SecondBox:
        return p.box.size() > 1 ? p.box[1] : first;
    case FocusControl::Next:
        return p.NextBtn;
    case FocusControl::Finish:
        return p.Finish;
    case FocusControl::Back:
        return p.Back;
    case FocusControl::None:
        break;
    }
    return nullptr;
}

// A box's text shown after it is left: the NIC grid's letters and amounts padded to their own widths,
// every other text to the tax code's.
QString PaddedFor(const Wizard_Cumulative_Page& p, size_t i, const QString& shown, EntryBox* b) {
    if (p.Page == WizardPage::Totals2 || p.Page == WizardPage::Change3)
        return i % 6 == 0 ? common::ui::PadTextToWidth(shown, 255, b)
                          : common::ui::PadTextToBoxWidth(shown, 1100, b);
    return common::ui::PadTextToWidth(shown, 900, b);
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
    // One letter each on every page, one no page's caption takes: B, N, E, X and T all caption boxes or
    // options of some page, so Back is Alt+K and Next is pressed by Enter, having no letter free.
    Back = common::ui::ScreenButton("Back", "< Bac&k", this);
    NextBtn =
        common::ui::ScreenButton(page == WizardPage::ChangePrevious ? "Next" : "NextBtn", "Next >", this);
    Finish = common::ui::ScreenButton("Finish", "&Finish", this);
    Cancel = common::ui::ScreenButton("Cancel", "Cancel", this);
    Help = common::ui::ScreenButton("Help", "Help", this);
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

int CumulativeWizard::EmployeeMonth1() const {
    auto* month1 =
        link_.EmployeeScreen ? link_.EmployeeScreen->findChild<QComboBox*>("Month1Combo") : nullptr;
    return month1 ? month1->currentIndex() : 0;
}

WizardSurroundings CumulativeWizard::Around() const {
    auto& s = link_.Session;
    return {s.Data,
            s.CurrentEmployeeNumber,
            s.CurrentEmployee,
            s.Tax.EmergencyTaxCode,
            B(EmployeeTaxCode()),
            EmployeeMonth1(),
            link_.Prompter};
}

PageBoxes CumulativeWizard::Read(const Wizard_Cumulative_Page& p) const {
    PageBoxes read;
    for (const EntryBox* b : p.box)
        read.Boxes.push_back(B(b->text()));
    for (size_t i = 0; i < p.Options.size(); ++i)
        if (p.Options[i]->isChecked()) read.Option = static_cast<int>(i);
    if (p.Month1Combo) read.Month1 = p.Month1Combo->currentIndex();
    return read;
}

QWidget* CumulativeWizard::Open(const QWidget* opener) {
    run_ = OpenWizard(State, link_.Session.CurrentEmployee, link_.Mode != EmployeeScreenMode::NewEmployee,
                      B(EmployeeTaxCode()), EmployeeMonth1());
    Current = Build(FirstPage(run_), opener);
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
    CloseWizard(State);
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
    if (!PressCancel(Current->Page, State, link_.Prompter)) {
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
    Wizard_Cumulative_Page& p = *Current;
    FinishPress press;
    WizardSurroundings around = Around();
    if (!Writes([&] { press = PressFinish(p.Page, run_, State, around, Read(p)); })) return;
    if (!press.Closes) {
        if (press.FocusBox >= 0) Focus(p.box[static_cast<size_t>(press.FocusBox)]);
        return;
    }
    if (press.HandsToScreen) HandToEmployeeScreen();
    if (press.Ticks) common::ui::SetButtonTick(link_.Button, -1);
    if (press.PreviousPayTaxChanged && link_.Flags) link_.Flags->PreviousPayTaxChanged = -1;
    Close();
}

bool CumulativeWizard::BoxLeft(Wizard_Cumulative_Page& p, size_t i, QWidget* to) {
    const bool option = std::find(p.Options.begin(), p.Options.end(), to) != p.Options.end();
    const Towards towards = to == p.Help || to == p.Cancel ? Towards::CancelOrHelp
                            : to == p.Back                 ? Towards::Back
                            : to == p.NextBtn              ? Towards::Next
                            : option                       ? Towards::Option
                                                           : Towards::Elsewhere;
    WizardSurroundings around = Around();
    const BoxLeaving left = LeaveBox(p.Page, State, around, Read(p).Boxes, i, towards);
    EntryBox* b = p.box[i];
    if (left.Emptied) b->clear();
    if (left.LineEmptied)
        for (size_t k = 1; k < 6; ++k)
            p.box[i + k]->clear();
    if (left.Shows) b->setText(left.Padded ? PaddedFor(p, i, T(*left.Shows), b) : T(*left.Shows));
    return left.Taken;
}

void CumulativeWizard::NextPressed() {
    if (!Current) return;
    Wizard_Cumulative_Page& p = *Current;
    NextPress press;
    WizardSurroundings around = Around();
    if (!Writes([&] { press = PressNext(p.Page, run_, State, around, Read(p)); })) return;
    if (press.CodeEmptied) p.box[0]->clear();
    if (press.CodeShows) p.box[0]->setText(PaddedFor(p, 0, T(*press.CodeShows), p.box[0]));
    if (press.Step) {
        Go(*press.Step);
        return;
    }
    if (press.FocusBox >= 0) Focus(p.box[static_cast<size_t>(press.FocusBox)]);
}

void CumulativeWizard::BackPressed() {
    if (!Current) return;
    const auto step = PressBack(Current->Page, run_, State);
    if (!step) {
        CancelPressed(); // a first page's Back
        return;
    }
    Go(*step);
}

} // namespace employees::ui

#include "moc_CumulativeWizard.cpp"
