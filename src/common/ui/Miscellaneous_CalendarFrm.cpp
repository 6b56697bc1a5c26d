#include "common/ui/Miscellaneous_CalendarFrm.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Dates.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"

namespace common::ui {
namespace {

const QColor MarkerShown(255, 255, 128);
const QColor MarkerHidden(192, 192, 192);

QAbstractItemView* DayGrid(QCalendarWidget* calendar) {
    return calendar->findChild<QAbstractItemView*>("qt_calendar_calendarview");
}

const char* const CalendarButtonProperty = "payrollCalendarButton";
// A calendar button placed by its box is as narrow as its "..." allows.
constexpr int CalendarButtonWidthTwips = 270;
// Marks the part of a button's style sheet that colours it, so that a button design's sheet stays whole.
const QString ColourRuleMark = QStringLiteral("/*calendar-colour*/");

// F4 or Alt+Down in a date box opens its calendar, as on a drop-down list; the button is highlighted with
// its box.
class CalendarKey : public QObject {
  public:
    CalendarKey(QLineEdit* box, QAbstractButton* button) : QObject(box), box_(box), button_(button) {
        box->installEventFilter(this);
        button->installEventFilter(this);
        Follow();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The colour scheme is applied when a screen loads, after its buttons are made: colour again as
        // the button shows.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
            (event->type() == QEvent::Show && watched == button_))
            Follow();
        if (event->type() != QEvent::KeyPress || watched != box_) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool opens = (key->key() == Qt::Key_F4 && mods == Qt::NoModifier) ||
                           (key->key() == Qt::Key_Down && mods == Qt::AltModifier);
        if (!opens || !button_ || !button_->isEnabled() || !button_->isVisible()) return false;
        button_->click();
        return true;
    }

  private:
    void Follow() {
        if (!button_ || !box_) return;
        SetCalendarButtonColour(button_, box_->hasFocus()
                                             ? QColor(EntryHighlight.R, EntryHighlight.G, EntryHighlight.B)
                                             : QColor(Qt::white));
    }

    QPointer<QLineEdit> box_;
    QPointer<QAbstractButton> button_;
};

// Keeps a calendar button inside the right end of its date box as the box is laid out, moved or shown.
class CalendarButtonPlace : public QObject {
  public:
    CalendarButtonPlace(QAbstractButton* button, QLineEdit* box, int rightTwips, int downTwips)
        : QObject(box), box_(box), button_(button), rightTwips_(rightTwips), downTwips_(downTwips) {
        box->installEventFilter(this);
        Place();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                                event->type() == QEvent::Show || event->type() == QEvent::ParentChange))
            Place();
        return false;
    }

  private:
    void Place() {
        if (!box_ || !button_) return;
        const int right = TwipsToPixelsX(rightTwips_, box_), down = TwipsToPixelsY(downTwips_, box_);
        const int width = TwipsToPixelsX(CalendarButtonWidthTwips, box_);
        // A box wider than the offset holds the button whole inside its frame; a narrower one has it
        // standing just beyond its end.
        const bool inside = box_->maximumWidth() > right;
        const int holds = right + width + TwipsToPixelsX(15, box_);
        if (inside && box_->minimumWidth() < holds) {
            if (box_->maximumWidth() < holds) box_->setMaximumWidth(holds);
            box_->setMinimumWidth(holds);
        }
        if (!box_->parentWidget()) return;
        // A sibling of the box, so that the button takes no keys meant for the box nor the box's.
        if (button_->parentWidget() != box_->parentWidget()) {
            const bool hidden = button_->isHidden() && button_->testAttribute(Qt::WA_WState_ExplicitShowHide);
            button_->setParent(box_->parentWidget());
            button_->setVisible(!hidden);
        }
        button_->setFixedSize(width, std::max(8, box_->height() - 2 * down));
        button_->move(box_->pos() + QPoint(right, down));
        button_->raise();
        // Right-aligned text ends before the button.
        const QMargins margins = box_->textMargins();
        const int covered = inside ? std::max(0, box_->width() - right) : 0;
        if (margins.right() != covered)
            box_->setTextMargins(margins.left(), margins.top(), covered, margins.bottom());
    }

    QPointer<QLineEdit> box_;
    QPointer<QAbstractButton> button_;
    int rightTwips_;
    int downTwips_;
};

} // namespace

QPushButton* MakeCalendarButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton("...", parent);
    button->setObjectName(name);
    button->setToolTip("Calendar");
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance("...") + 16);
    return button;
}

int PlaceCalendarButton(QAbstractButton* button, QLineEdit* box, int rightTwips, int downTwips) {
    new CalendarButtonPlace(button, box, rightTwips, downTwips);
    return box->maximumWidth() > TwipsToPixelsX(rightTwips, box)
               ? 0
               : TwipsToPixelsX(rightTwips + CalendarButtonWidthTwips, box) - box->maximumWidth();
}

QBoxLayout* DateBoxWithCalendarButton(QLineEdit* box, QAbstractButton* button, int rightTwips,
                                      int downTwips) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(box);
    row->addSpacing(PlaceCalendarButton(button, box, rightTwips, downTwips));
    row->addStretch(1);
    return row;
}

void SetCalendarButtonColour(QAbstractButton* button, const QColor& colour) {
    QPalette pal = button->palette();
    SetBackRoles(pal, {QPalette::Button, QPalette::Window}, colour, false);
    button->setPalette(pal);
    // Flat designs draw no face of their own.
    button->setAutoFillBackground(true);
    // The style's own face shades the colour: the face is drawn by a style sheet, the design's sheet (or a
    // plain frame when the design has none) with a rule of the colour at its end.
    QString sheet = button->styleSheet();
    if (const auto at = sheet.indexOf(ColourRuleMark); at >= 0) sheet.truncate(at);
    sheet += ColourRuleMark;
    if (sheet == ColourRuleMark)
        sheet += "QPushButton, QToolButton { border: 1px solid rgb(112,112,112); border-radius: 2px;"
                 " padding: 2px 4px; }"
                 "QPushButton:pressed, QToolButton:pressed { border-style: inset; }"
                 "QPushButton:focus, QToolButton:focus { border: 1px dotted rgb(0,0,0); }";
    sheet += FaceRules("QPushButton, QToolButton", colour);
    if (sheet != button->styleSheet()) button->setStyleSheet(sheet);
}

void AttachCalendarButton(QAbstractButton* button, QLineEdit* box) {
    button->setFocusPolicy(Qt::StrongFocus);
    button->setProperty(CalendarButtonProperty, true);
    PassByOnEnter(button);
    QWidget::setTabOrder(box, button);
    new CalendarKey(box, button);
}

bool IsCalendarButton(const QWidget* widget) {
    return widget && widget->property(CalendarButtonProperty).toBool();
}

namespace {
QPointer<Miscellaneous_CalendarFrm>& KeptCalendar() {
    static QPointer<Miscellaneous_CalendarFrm> calendar;
    return calendar;
}
} // namespace

Miscellaneous_CalendarFrm& Miscellaneous_CalendarFrm::From(const QWidget* button) {
    auto& calendar = KeptCalendar();
    if (!calendar) {
        calendar = NewScreen<Miscellaneous_CalendarFrm>(button);
    } else if (QWidget* over = ScreenParent(button); calendar->parentWidget() != over) {
        // Over the window behind this button, which it goes with: never over a window it outlives.
        calendar->hide();
        calendar->setParent(over, calendar->windowFlags());
    }
    return *calendar;
}

Miscellaneous_CalendarFrm& Miscellaneous_CalendarFrm::Shared() {
    auto& calendar = KeptCalendar();
    return calendar ? *calendar : From(nullptr);
}

Miscellaneous_CalendarFrm::Miscellaneous_CalendarFrm(QWidget* parent)
    : QWidget(parent, DropDownWindowFlags), cal1_(new QCalendarWidget(this)),
      cancel_(new QPushButton("Cancel", this)), clear_(new QPushButton("Clear", this)) {
    setObjectName("Miscellaneous_CalendarFrm");
    setAttribute(Qt::WA_QuitOnClose, false);
    cal1_->setObjectName("cal1");
    cancel_->setObjectName("Cancel");
    clear_->setObjectName("Clear");
    cal1_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cal1_->setGridVisible(true);
    // Only the dates a box holds as typed: a year before 1920 is read a century on, and the toolkit's
    // range reaches years of any sign and length.
    cal1_->setDateRange(QDate(1920, 1, 1), QDate(9999, 12, 31));
    // The toolkit's own date editor makes a date of whatever is typed (31/02/2008 comes out as another
    // day): typed characters go to the box instead, where its check reads them.
    cal1_->setDateEditEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(clear_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(cal1_);
    layout->addLayout(buttons);
    // Tab runs as the buttons stand: Clear, then Cancel.
    QWidget::setTabOrder(cal1_, clear_);
    QWidget::setTabOrder(clear_, cancel_);

    if (QAbstractItemView* grid = DayGrid(cal1_)) {
        grid->viewport()->installEventFilter(this);
        grid->installEventFilter(this);
    }
    connect(cal1_, &QCalendarWidget::clicked, this, &Miscellaneous_CalendarFrm::DateClicked);
    connect(cal1_, &QCalendarWidget::activated, this, [this](QDate date) {
        // Enter on the keyboard's selected day chooses it.
        CalendarReady = true;
        ChooseDate(date);
    });
    connect(cal1_, &QCalendarWidget::currentPageChanged, this, [this](int, int) { ShowMarker(); });
    connect(clear_, &QPushButton::clicked, this, &Miscellaneous_CalendarFrm::ClearBox);
    connect(cancel_, &QPushButton::clicked, this, &Miscellaneous_CalendarFrm::CancelCalendar);
    // Loaded out of sight until an opener places it.
    move(-10000, 0);
}

void Miscellaneous_CalendarFrm::Open(QWidget* callerForm, QLineEdit* targetBox, QWidget* nextControl,
                                     const ScreenGeometry& screen, Placement placement, bool callerWaits) {
    hide();
    CalendarCallerForm = callerForm;
    CalendarTargetBox = targetBox;
    CalendarNextControl = nextControl;
    const bool opened = OpenScreen(*this, callerForm,
                                   {.Screen = &screen,
                                    .Place = common::ui::Placement::WhereItStands(),
                                    .OpenerWaits = callerWaits,
                                    .BeforeShowing = [&](QWidget&) {
                                        Prepare(targetBox, screen, placement);
                                        return true;
                                    }});
    if (opened) cal1_->setFocus(Qt::PopupFocusReason);
}

void Miscellaneous_CalendarFrm::Prepare(QLineEdit* targetBox, const ScreenGeometry& screen,
                                        Placement placement) {
    // The month and year buttons take the button design's light face, on which the calendar's own white
    // caption vanishes: they are captioned in black.
    const QString darkCaption = QStringLiteral("QToolButton { color: black; }");
    for (auto* button : cal1_->findChildren<QToolButton*>())
        if (!button->styleSheet().endsWith(darkCaption))
            button->setStyleSheet(button->styleSheet() + darkCaption);
    if (screen.ActiveColourScheme != 1) {
        QPalette pal = cal1_->palette();
        SetBackRoles(pal, {QPalette::Window},
                     QColor(screen.FormBackColour.R, screen.FormBackColour.G, screen.FormBackColour.B));
        cal1_->setPalette(pal);
    }

    // A box that is blank, or holds no date, opens on today.
    const common::Date today = common::Today();
    presetDate_ = QDate(today.Year, today.Month, today.Day);
    if (targetBox) {
        if (auto d = ParseDate(targetBox->text().toStdString())) {
            QDate boxDate(d->Year, d->Month, d->Day);
            if (boxDate.isValid()) presetDate_ = boxDate;
        }
    }
    cal1_->setSelectedDate(presetDate_);
    cal1_->setCurrentPage(presetDate_.year(), presetDate_.month());
    ShowMarker();

    adjustSize();
    if (targetBox) {
        // Measured from the window's own position, which takes in its title bar: the drop below the box
        // allows for a standard one, and the allowance for a taller one.
        const QWidget* form = targetBox->window();
        const QPoint inForm = targetBox->mapTo(form, QPoint(0, 0));
        const int down =
            placement.DownTwips + (placement.AddTitleBarAllowance ? screen.TitleBarAllowance : 0);
        PlaceWindow(*this, QPoint(form->x() + inForm.x() + TwipsToPixelsX(placement.RightTwips, targetBox),
                                  form->y() + inForm.y() + TwipsToPixelsY(down, targetBox)));
    }
}

void Miscellaneous_CalendarFrm::ShowMarker() {
    // The selected-day marker shows only on the month of the box's date (or today's).
    const bool home = cal1_->yearShown() == presetDate_.year() && cal1_->monthShown() == presetDate_.month();
    if (QAbstractItemView* grid = DayGrid(cal1_)) {
        QPalette pal = grid->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::Highlight, home ? MarkerShown : MarkerHidden);
            pal.setColor(group, QPalette::HighlightedText, Qt::black);
        }
        grid->setPalette(pal);
    }
}

bool Miscellaneous_CalendarFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && TypeIntoBox(*static_cast<QKeyEvent*>(event))) return true;
    if (event->type() == QEvent::MouseButtonPress) {
        // The month shown when the button went down: a day of another month is no choice.
        pressedYear_ = cal1_->yearShown();
        pressedMonth_ = cal1_->monthShown();
        pressedSelection_ = cal1_->selectedDate();
        CalendarReady = false;
    }
    return QWidget::eventFilter(watched, event);
}

void Miscellaneous_CalendarFrm::DateClicked(QDate date) {
    CalendarReady = date.year() == pressedYear_ && date.month() == pressedMonth_;
    if (!CalendarReady) {
        // The grid selected the clicked day and turned to its month: take both back, so that Enter
        // cannot write the day either.
        cal1_->setSelectedDate(pressedSelection_);
        cal1_->setCurrentPage(pressedYear_, pressedMonth_);
        return;
    }
    ChooseDate(date);
}

void Miscellaneous_CalendarFrm::ChooseDate(QDate date) {
    if (!CalendarReady || !date.isValid()) return;
    ResetEntryOverwriteFlags();
    const Date chosen{date.day(), date.month(), date.year()};
    if (CalendarTargetBox) {
        const int width =
            static_cast<int>(PixelsToTwipsX(CalendarTargetBox->width(), CalendarTargetBox)) - 200;
        CalendarTargetBox->setText(
            PadTextToWidth(QString::fromStdString(FormatDate(chosen)), width, CalendarTargetBox));
    }
    FinishWith(true);
}

bool Miscellaneous_CalendarFrm::TypeIntoBox(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty() || !text.at(0).isPrint() || text.at(0).isSpace() ||
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    QPointer<QLineEdit> box = CalendarTargetBox;
    if (!box) return false;
    // The calendar closes as by Cancel, with the box taking the keys: what the clerk types starts the
    // box's text afresh and is checked when he leaves it, as any typed date is.
    CalendarNextControl = box.data();
    FinishWith(true);
    QKeyEvent typed(QEvent::KeyPress, key.key(), key.modifiers(), text, key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(box, &typed);
    return true;
}

void Miscellaneous_CalendarFrm::ClearBox() {
    if (CalendarTargetBox) CalendarTargetBox->setText(QString());
    FinishWith(true);
}

void Miscellaneous_CalendarFrm::CancelCalendar() {
    FinishWith(true);
}

void Miscellaneous_CalendarFrm::FinishWith(bool giveFocus) {
    QPointer<QWidget> caller = CalendarCallerForm;
    QPointer<QWidget> next = CalendarNextControl;
    CalendarCallerForm = nullptr;
    CalendarTargetBox = nullptr;
    CalendarNextControl = nullptr;
    hide();
    if (caller) caller->setEnabled(true);
    // Before the focus is given: the box it comes to replaces its text at the first key, as by Tab.
    ResetEntryOverwriteFlags();
    if (giveFocus && next) {
        next->activateWindow();
        next->setFocus(Qt::OtherFocusReason);
    }
    if (caller) caller->update();
}

void Miscellaneous_CalendarFrm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        CancelCalendar();
        return;
    }
    // The help takes the keys, which would close the calendar anyway: it closes as by Cancel first.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        CancelCalendar();
        OpenHelpTopic(objectName());
        return;
    }
    QWidget::keyPressEvent(event);
}

void Miscellaneous_CalendarFrm::hideEvent(QHideEvent* event) {
    // Closed by a click elsewhere: the box keeps its text and no control is given the focus.
    CalendarCallerForm = nullptr;
    CalendarTargetBox = nullptr;
    CalendarNextControl = nullptr;
    QWidget::hideEvent(event);
}

} // namespace common::ui

#include "moc_Miscellaneous_CalendarFrm.cpp"
