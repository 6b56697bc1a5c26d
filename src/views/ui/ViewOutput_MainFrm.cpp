#include "views/ui/ViewOutput_MainFrm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "common/ui/Opener.h"
#include "common/ui/ScreenButton.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "payrun/SSPRecovery.h"
#include "platform/qt/QtText.h"
#include "printing/Payslips.h"
#include "store/Tables.h"
#include "views/P11View.h"
#include "views/ViewRecords.h"
#include "views/ui/ViewOutput_Budgetfrm.h"
#include "views/ui/ViewOutput_P11frm.h"
#include "views/ui/ViewOutput_P32frm.h"
#include "views/ui/ViewOutput_Payslipfrm.h"
#include "views/ui/ViewOutput_SummaryFrm.h"

namespace views::ui {

namespace {

QComboBox* MonthCombo(QWidget* parent, const QString& name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    ColourChoiceList(combo);
    return combo;
}

void FillMonths(QComboBox* combo) {
    const QSignalBlocker block(combo);
    combo->clear();
    for (int m = 1; m <= 12; ++m)
        combo->addItem(platform::FromCp1252(store::Trim(store::MonthNames()[static_cast<std::size_t>(m)])));
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (auto* b : buttons)
        row->addWidget(b);
    return row;
}

} // namespace

ViewOutput_MainFrm::ViewOutput_MainFrm(ViewContext context, QWidget* parent)
    : QWidget(parent, common::ui::ScreenWindowFlags), context_(std::move(context)) {
    context_.Prompter.SetOwner(this);
    setObjectName("ViewOutput_MainFrm");
    setWindowTitle("Select an item to view on-screen.");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    ViewTab = new QTabWidget(this);
    ViewTab->setObjectName("ViewTab");
    layout->addWidget(ViewTab);
    ViewTab->addTab(BuildInstructionsCard(), "Instructions");
    ViewTab->addTab(BuildPayslipCard(), "Payslips");
    ViewTab->addTab(BuildSummaryCard(), "Monthly Summary");
    ViewTab->addTab(BuildViewCard(Budgets, "Analysis of Staff Costs."), "Budgets");
    ViewTab->addTab(BuildViewCard(P11, "Deduction Working Sheet (P11)"), "P11");
    ViewTab->addTab(BuildViewCard(P32, "Employer's Payment Record (P32)"), "P32");
    auto* keys = common::ui::ScreenKeys::Attach(this, nullptr, nullptr);
    // The views of the later cards open in windows of their own: each card's help is its view's.
    keys->SetCards(
        ViewTab,
        [](int card) {
            static const char* const views[] = {"ViewOutput_Budgetfrm", "ViewOutput_P11frm",
                                                "ViewOutput_P32frm"};
            return card < 3 ? QString::number(7000 + 100 * card) : QString(views[std::min(card, 5) - 3]);
        },
        [this] {
            const int from = keysFrom_ >= 0 ? keysFrom_ : ViewTab->currentIndex();
            keysFrom_ = -1;
            cardByKeys_ = true;
            return from;
        });
    // F2, and Enter from an option or list, open the view of the payslip and summary cards.
    keys->SetCardOk(Payslips, OK1);
    keys->SetCardOk(Summary, OK2);
    // The main menu comes forward; this screen stays loaded, as it was, out of the way of window switching
    // until the menu's button shows it again.
    keys->SetEscape([this] {
        if (context_.ToMainMenu) context_.ToMainMenu();
        hide();
    });
    connect(ViewTab, &QTabWidget::currentChanged, this, &ViewOutput_MainFrm::CardChanged);
    ViewTab->tabBar()->installEventFilter(this);
    resize(620, 330);
}

QWidget* ViewOutput_MainFrm::BuildInstructionsCard() {
    auto* page = new QWidget(ViewTab);
    auto* l = new QVBoxLayout(page);
    auto* frame = new QGroupBox(page);
    frame->setObjectName("Frame1");
    auto* fl = new QVBoxLayout(frame);
    for (const char* line :
         {"These cards will allow you to view certain of the printed output on the sceen.  ",
          "The Payslips and Monthly Summary cards ask for the tax period to show.",
          "The Budgets, P11 and P32 cards show their summaries directly on the screen."}) {
        auto* label = new QLabel(line, frame);
        label->setWordWrap(true);
        fl->addWidget(label);
    }
    l->addWidget(frame);
    l->addStretch();
    Cancel0 = common::ui::ScreenButton("Cancel0", "Cancel", page);
    auto* help = common::ui::ScreenButton("Help0", "Help", page);
    common::ui::ConnectHelpButton(help, this, "7000");
    l->addLayout(ButtonRow({help, Cancel0}));
    connect(Cancel0, &QPushButton::clicked, this, &ViewOutput_MainFrm::CancelClick);
    return page;
}

// A card whose view opens in a window of its own: a click on its tab opens it at once, while the card
// keys stop on it and its View button (or Enter) opens it, so the keys can pass on to the next card.
QWidget* ViewOutput_MainFrm::BuildViewCard(int card, const QString& caption) {
    auto* page = new QWidget(ViewTab);
    auto* l = new QVBoxLayout(page);
    auto* label = new QLabel(caption, page);
    label->setObjectName(QString("ViewCaption%1").arg(card));
    l->addWidget(label);
    l->addStretch();
    auto* view = common::ui::ScreenButton(QString("View%1").arg(card), "View", page);
    ViewButtons[static_cast<std::size_t>(card - Budgets)] = view;
    auto* cancel = common::ui::ScreenButton(QString("Cancel%1").arg(card), "Cancel", page);
    l->addLayout(ButtonRow({view, cancel}));
    connect(view, &QPushButton::clicked, this, [this, card] { OpenCardView(card); });
    connect(cancel, &QPushButton::clicked, this, &ViewOutput_MainFrm::CancelClick);
    return page;
}

QWidget* ViewOutput_MainFrm::BuildPayslipCard() {
    auto* page = new QWidget(ViewTab);
    auto* l = new QGridLayout(page);
    auto* number = new QGroupBox("Number of Payslips", page);
    number->setObjectName("Frame4");
    auto* nl = new QVBoxLayout(number);
    const char* options[] = {"All employees", "A single employee"};
    for (int i = 0; i < 2; ++i) {
        auto*& option = Optionsingle[static_cast<std::size_t>(i)];
        option = new QRadioButton(options[i], number);
        option->setObjectName(QString("Optionsingle%1").arg(i));
        nl->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this, i] { OptionChosen(i); });
    }
    l->addWidget(number, 0, 0);
    // The list is white while it is offered, in the form's colour while it is not.
    NameFrame =
        new common::ui::SingleEmployeeChooser(page, "Combo2", common::ui::FormBackColour(context_.Screen));
    Combo2 = NameFrame->List();
    l->addWidget(NameFrame, 0, 1);
    auto* month = new QGroupBox("Tax Month", page);
    month->setObjectName("Frame2");
    auto* ml = new QVBoxLayout(month);
    Combo1 = MonthCombo(month, "Combo1");
    ml->addWidget(Combo1);
    l->addWidget(month, 1, 0);
    OK1 = common::ui::ScreenButton("OK1", "OK", page);
    Cancel1 = common::ui::ScreenButton("Cancel1", "Cancel", page);
    auto* help = common::ui::ScreenButton("Help1", "Help", page);
    common::ui::ConnectHelpButton(help, this, "7100");
    l->setRowStretch(2, 1);
    l->addLayout(ButtonRow({OK1, help, Cancel1}), 3, 0, 1, 2);
    connect(OK1, &QPushButton::clicked, this, &ViewOutput_MainFrm::OK1_Click);
    connect(Cancel1, &QPushButton::clicked, this, &ViewOutput_MainFrm::CancelClick);
    return page;
}

QWidget* ViewOutput_MainFrm::BuildSummaryCard() {
    auto* page = new QWidget(ViewTab);
    auto* l = new QVBoxLayout(page);
    auto* month = new QGroupBox("Tax Month", page);
    month->setObjectName("Frame3");
    auto* ml = new QVBoxLayout(month);
    Combo3 = MonthCombo(month, "Combo3");
    ml->addWidget(Combo3);
    l->addWidget(month);
    l->addStretch();
    OK2 = common::ui::ScreenButton("OK2", "OK", page);
    Cancel2 = common::ui::ScreenButton("Cancel2", "Cancel", page);
    auto* help = common::ui::ScreenButton("Help2", "Help", page);
    common::ui::ConnectHelpButton(help, this, "7200");
    l->addLayout(ButtonRow({OK2, help, Cancel2}));
    connect(OK2, &QPushButton::clicked, this, &ViewOutput_MainFrm::OK2_Click);
    connect(Cancel2, &QPushButton::clicked, this, &ViewOutput_MainFrm::CancelClick);
    return page;
}

void ViewOutput_MainFrm::Opening() {
    auto& session = context_.Session;
    FillMonths(Combo1);
    FillMonths(Combo3);
    session.CurrentTaxPeriod = std::max(1, session.Data.ReadCurrentTaxPeriod());
    {
        const QSignalBlocker block(ViewTab);
        ViewTab->setCurrentIndex(Instructions);
    }
    CardChanged(Instructions);
    ViewTab->setFocus();
}

void ViewOutput_MainFrm::CardChanged(int card) {
    keysFrom_ = -1;
    const bool byKeys = std::exchange(cardByKeys_, false);
    if (card >= Budgets && byKeys) {
        // Arrows along the card row keep the focus there, so they can go on past this card.
        if (!cardByArrows_)
            ViewButtons[static_cast<std::size_t>(card - Budgets)]->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    OpenCardView(card);
}

void ViewOutput_MainFrm::OpenCardView(int card) {
    auto& session = context_.Session;
    try {
        session.CurrentTaxPeriod = session.Data.ReadCurrentTaxPeriod();
        session.LastPayrunPeriod = session.CurrentTaxPeriod;
        const int month = std::max(1, session.CurrentTaxPeriod);
        switch (card) {
        case Payslips:
            Combo1->setCurrentIndex(month - 1);
            OptionChosen(0);
            break;
        case Summary:
            Combo3->setCurrentIndex(month - 1);
            break;
        case Budgets: {
            auto* view = common::ui::NewScreen<ViewOutput_Budgetfrm>(this, context_);
            // Raised a little on the smaller screens.
            const bool smaller = context_.Screen && context_.Screen->ZoomLevel <= 3;
            ShowView(view, Instructions, true, std::nullopt, smaller ? 100 : 0);
            view->Cancel->setFocus();
            break;
        }
        case P11: {
            std::vector<int> employees;
            {
                const common::ui::Hourglass hourglass;
                for (int p = 1; p <= 12; ++p)
                    payrun::ApportionSSPRecovery(session.Data, p, session.Tax.SSPRecoveryPercent);
                employees = ListedEmployees(session.Data);
            }
            // Partners have no deduction working sheet, so a practice of partners only has none to show.
            if (employees.empty()) {
                Tell("No Employees", "There are no employee files in the system.");
                ViewTab->setCurrentIndex(Instructions);
                // The main menu comes forward with the keys, this screen loaded behind it as after Escape.
                if (context_.ToMainMenu) context_.ToMainMenu();
                hide();
                return;
            }
            // It sizes itself by the screen's size class.
            auto* view = common::ui::NewScreen<ViewOutput_P11frm>(this, context_, std::move(employees));
            ShowView(view, Instructions, false);
            view->Grid->setFocus();
            break;
        }
        case P32: {
            common::ui::Hourglass hourglass;
            auto* view = common::ui::NewScreen<ViewOutput_P32frm>(this, context_);
            hourglass.Release();
            ShowView(view, Instructions, false);
            // Not Help, where Space or Enter would open the help instead of reading the record.
            view->Cancel->setFocus();
            break;
        }
        default:
            break;
        }
    } catch (const std::exception& e) {
        Tell("Error", e.what(), platform::Icon::Error);
    }
}

void ViewOutput_MainFrm::ShowView(QWidget* view, int cardAfter, bool blockThis,
                                  std::optional<common::ui::Placement> place, int raisedTwips) {
    OpenView = view;
    viewReturns_.push_back(
        connect(view, &QObject::destroyed, this, [this, cardAfter, from = ViewTab->currentIndex()] {
            const int card = returnCard_ >= 0 ? returnCard_ : cardAfter;
            returnCard_ = -1;
            ReturnFromView(card, from);
        }));
    // A window over this screen that takes its input away: the view itself stays usable.
    common::ui::Opening how{.Screen = context_.Screen,
                            .Place = common::ui::Placement::WhereItStands(),
                            .OpenerWaits = false,
                            .BlocksWindowBehind = blockThis};
    if (place && context_.Screen) {
        how.Place = *place;
        common::ui::OpenScreen(*view, this, how);
        return;
    }
    // Centred on the screen, and never wider or taller than it.
    how.BeforeShowing = [this, raisedTwips](QWidget& shown) {
        // The payslip's width was worked out before its buttons took the colour scheme's sizes.
        if (auto* slip = qobject_cast<ViewOutput_Payslipfrm*>(&shown)) slip->FitWidths();
        if (const QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            shown.resize(std::min(shown.width(), area.width() - 20),
                         std::min(shown.height(), area.height() - 60));
            if (context_.Screen) {
                const common::TwipPosition at = common::ui::CentreFormPosition(&shown, *context_.Screen);
                common::ui::PlaceWindow(shown, QPoint(common::ui::TwipsToPixelsX(at.Left, &shown),
                                                      common::ui::TwipsToPixelsY(at.Top - raisedTwips, &shown)));
            } else {
                common::ui::PlaceWindow(shown, area.center() - QPoint(shown.width() / 2, shown.height() / 2));
            }
        }
        return true;
    };
    common::ui::OpenScreen(*view, this, how);
}

// A view still open as this screen goes goes with it, and must not return to it.
ViewOutput_MainFrm::~ViewOutput_MainFrm() {
    for (const auto& c : viewReturns_)
        disconnect(c);
    delete OpenView.data();
}

void ViewOutput_MainFrm::ReturnFromView(int card, int openedFrom) {
    // Kept loaded: in front again where it stands.
    common::ui::OpenScreen(*this, nullptr,
                           {.Place = common::ui::Placement::WhereItStands(), .OpenerWaits = false});
    ViewTab->setCurrentIndex(card);
    keysFrom_ = openedFrom;
    if (card == Summary) Cancel2->setFocus();
}

void ViewOutput_MainFrm::OptionChosen(int option) {
    Optionsingle[static_cast<std::size_t>(option)]->setChecked(true);
    NameFrame->Withdraw();
    if (option == 1)
        NameFrame->Offer(printing::PayslipEmployeeList(context_.Session.Data), context_.Prompter);
}

void ViewOutput_MainFrm::OK1_Click() {
    auto& session = context_.Session;
    if (Combo1->currentIndex() < 0) {
        Tell("ERROR", "You have failed to choose a tax period.");
        return;
    }
    const int period = Combo1->currentIndex() + 1;
    session.CurrentTaxPeriod = period;
    int single = 0;
    if (Optionsingle[1]->isChecked()) {
        single = NameFrame->Chosen();
        if (single == 0) {
            context_.Prompter.Tell("No employee", "You have failed to select an employee.",
                                   platform::Icon::Error);
            return;
        }
        session.CurrentEmployeeNumber = single;
    }
    try {
        auto* view = common::ui::NewScreen<ViewOutput_Payslipfrm>(this, context_);
        common::ui::Hourglass hourglass;
        auto message = view->Open(period, single);
        hourglass.Release();
        if (message) {
            Tell(message->Title, message->Text);
            delete view;
            return;
        }
        ShowView(view, Instructions, false);
        // A month or employee chosen on the view without a payslip closes it: back to this card.
        connect(view, &ViewOutput_Payslipfrm::ClosingWithoutPayslip, this,
                [this] { returnCard_ = Payslips; });
        view->Cancel->setFocus();
    } catch (const std::exception& e) {
        Tell("Error", e.what(), platform::Icon::Error);
    }
}

void ViewOutput_MainFrm::OK2_Click() {
    auto& session = context_.Session;
    if (Combo3->currentIndex() < 0) {
        Tell("ERROR", "You have failed to choose a tax period,");
        return;
    }
    session.CurrentTaxPeriod = Combo3->currentIndex() + 1;
    try {
        auto* view = common::ui::NewScreen<ViewOutput_SummaryFrm>(this, context_);
        if (!view->ConstructMonthlySummaryGrid()) {
            delete view;
            // The month of the last payrun, for when the screen is opened again.
            Combo3->setCurrentIndex(std::max(1, session.LastPayrunPeriod) - 1);
            CancelClick();
            return;
        }
        connect(view, &ViewWindow::Closed, this, [this, view] {
            if (view->Failed()) Combo3->setCurrentIndex(std::max(1, context_.Session.LastPayrunPeriod) - 1);
        });
        ShowView(view, Summary, false,
                 common::ui::Placement::At(
                     QPoint(common::ui::TwipsToPixelsX(ViewOutput_SummaryFrm::LeftTwips, view),
                            common::ui::TwipsToPixelsY(ViewOutput_SummaryFrm::TopTwips, view))));
        view->SumGrid1->setFocus();
    } catch (const std::exception& e) {
        Tell("Error", e.what(), platform::Icon::Error);
    }
}

void ViewOutput_MainFrm::CancelClick() {
    if (OpenView) OpenView->close();
    if (context_.ToMainMenu) context_.ToMainMenu();
    close();
}

bool ViewOutput_MainFrm::eventFilter(QObject* watched, QEvent* event) {
    // Left and Right on the card row move between cards as Ctrl+Tab does: a view card is stopped on, not
    // opened, on the way. The row takes the key here so the mark is cleared when no card moved.
    if (watched == ViewTab->tabBar() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            cardByKeys_ = cardByArrows_ = true;
            keysFrom_ = -1;
            static_cast<QObject*>(ViewTab->tabBar())->event(event);
            cardByKeys_ = cardByArrows_ = false;
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ViewOutput_MainFrm::Tell(const std::string& title, const std::string& text, platform::Icon icon) {
    context_.Prompter.Tell(title, text, icon);
}

} // namespace views::ui

#include "moc_ViewOutput_MainFrm.cpp"
