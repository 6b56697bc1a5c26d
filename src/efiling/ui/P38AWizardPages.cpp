// The P38A wizard: its introduction, the list of up to 20 people paid outside the payroll with the
// entry screen, the send page and the success page with the receipt.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/NumberText.h"
#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/Opener.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "efiling/Checks.h"
#include "efiling/ui/EndOfYearWizardPages.h"
#include "efiling/ui/Wizard_EFiling_Transmission.h"
#include "platform/TextEncoding.h"
#include "platform/qt/QtText.h"

namespace efiling::ui {

namespace {

const QString P38ACaption = "E-Filing Wizard ( P38A )";

// Blanks are cut while the text is still Unicode, then it is turned into Windows-1252, the
// encoding in which the P38A form and records hold their text. FromCp1252 is the way back wherever
// stored text is shown, so the two must stay paired.
std::string TrimmedBytes(const QString& text) {
    return platform::Utf8ToCp1252(text.trimmed().toStdString());
}

// Makes an empty page with the shared P38A caption and leaves the texts, buttons and connections
// to the caller. `from` is the widget the new page is opened from, and `name` is the one
// MakeP38APage matches.
EndOfYearPage* P38APage(EndOfYearWizardContext& c, const QWidget* from, const char* name) {
    return common::ui::NewScreen<EndOfYearPage>(from, c, name, P38ACaption);
}

// First page of the P38A branch. Its Next reads the stored list into State before the list page is
// made, because that page fills its grid from State while it is being built.
EndOfYearPage* Introduction(EndOfYearWizardContext& c, const QWidget* from) {
    auto* p = P38APage(c, from, "Wizard_EOY_P381");
    p->AddText("P38A submissions", 14);
    p->AddText(
        "Most employees are reported to HMRC by the main section of the e-filing wizard.  Employees who "
        "were not paid through the payroll (cleaners, for example) used to be listed on a paper P38A.");
    p->AddText("This wizard will :-");
    p->AddText("1)  gather information about any employees who require a P38A entry.");
    p->AddText("2)  transmit the P38A to the Revenue.");
    p->AddButtons("&Next  >>>", true);
    QObject::connect(p->Back, &QPushButton::clicked, p, [p] {
        // The option button is looked up by object name and set through its property, so no radio
        // button type is needed here. The lookup relies on the first page having a child widget
        // called EOYOption1.
        auto* first = MakeEndOfYearPage(p->Context(), p, "Wizard_EOY1");
        first->findChild<QWidget*>("EOYOption1")->setProperty("checked", true);
        p->Hand(first);
    });
    QObject::connect(p->Next, &QPushButton::clicked, p, [p] {
        auto& c = p->Context();
        try {
            // This replaces whatever list State held. Additions and deletions on the list page
            // reach the session's data only through that page's Next, so going Back to this page
            // and forward again brings back the list as last written.
            c.State.P38A = ReadP38AEntryList(c.Transmission.Session.Data);
        } catch (const std::exception& e) {
            // When the list cannot be read the message is shown and this page stays open, so the
            // operator can try Next again.
            c.Transmission.Prompter.Tell("Error", e.what(), platform::Icon::Error);
            return;
        }
        p->Hand(MakeEndOfYearPage(c, p, "Wizard_EOY_P382"));
    });
    return p;
}

// The mark of an essential field, on the entry screen and in its note.
// A red dark enough to read on the form's grey (4.5:1).
constexpr const char* RedAsterisk = "<span style=\"color:#c00000; font-weight:bold\">*</span>";

// The entry screen of one person, opened from the list page (which waits behind it).
class Wizard_EOY_P38EmployeeDetailsfrm : public QWidget {
  public:
    // Builds the whole screen, then fills it when an existing person is edited. `row` is the
    // entry's number counted from 1, or 0 for a new person, and `refill` redraws the list page's
    // grid. Nothing is written to the list until RunOK has had the entry checked.
    Wizard_EOY_P38EmployeeDetailsfrm(EndOfYearWizardContext& c, int row, std::function<void()> refill,
                                     QWidget* parent = nullptr)
        : QWidget(parent, common::ui::ScreenWindowFlags), context_(c), row_(row), refill_(std::move(refill)) {
        setObjectName("Wizard_EOY_P38EmployeeDetailsfrm");
        // The screen deletes itself once closed, so the list page keeps no pointer to it and makes
        // a new one for each Add or Edit.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle("Employee Details for P38A");
        auto* layout = new QVBoxLayout(this);
        // The note in its frame, its double blanks kept.
        auto* frame = new QGroupBox("Employee Details", this);
        frame->setObjectName("Frame1");
        auto* intro = new QLabel(
            "<p style=\"white-space:pre-wrap\">Enter the employee details.  The fields marked with a red "
            "asterisk " +
                QString(RedAsterisk) +
                " are essential fields.</p><p style=\"white-space:pre-wrap\">At least one line of address is "
                "required.  The NI number should be entered if known.  The start and finish date should only "
                "be entered if they lie within the tax year 2007-2008.</p><p>See the HELP screen for more "
                "information.</p>",
            frame);
        intro->setObjectName("FrameText");
        intro->setTextFormat(Qt::RichText);
        intro->setWordWrap(true);
        (new QVBoxLayout(frame))->addWidget(intro);
        layout->addWidget(frame);
        auto* grid = new QGridLayout;
        layout->addLayout(grid);
        TitleCombo = new QComboBox(this);
        TitleCombo->setObjectName("TitleCombo");
        // The blank last item allows a person without a title. A new entry starts on the first
        // item.
        TitleCombo->addItems({"Mrs", "Mr", "Miss", "Ms", ""});
        auto* titleLabel = common::ui::Caption("&Title", TitleCombo, this);
        grid->addWidget(titleLabel, 0, 0);
        grid->addWidget(TitleCombo, 0, 1);
        // The order here fixes the box numbers used through the rest of the class: 0 forename, 1
        // surname, 2 to 5 address, 6 postcode, 7 NI number, 8 type of work, 9 and 10 the dates, 11
        // pay. Required only draws the asterisk; the test itself is in CheckP38AEntry.
        const struct {
            const char* Caption;
            bool Required;
        } labels[] = {{"&Forename", true},
                      {"&Surname", true},
                      {"Last known &Address", true},
                      {"", false},
                      {"", false},
                      {"", false},
                      {"PostCod&e", false},
                      {"&National Insurance Number", false},
                      {"Type of &Work", true},
                      {"Sta&rt date", false},
                      {"Finish &date", false},
                      {"&Pay in this Employment  £", true}};
        // Forename and surname stand side by side, and so do the two dates, each with its calendar button.
        const struct {
            // Row and Column place the caption; the box goes one column further right and covers
            // Span columns. The finish date, {9, 2, 1}, has its caption in column 2 and its box in
            // column 3, while an address line with span 3 runs over columns 1 to 3.
            int Row, Column, Span;
        } places[] = {{1, 0, 1}, {1, 2, 1}, {2, 0, 3}, {3, 0, 3}, {4, 0, 3}, {5, 0, 3},
                      {6, 0, 1}, {7, 0, 1}, {8, 0, 3}, {9, 0, 1}, {9, 2, 1}, {10, 0, 1}};
        // Runs through `labels` and `places` side by side, so both need twelve lines in the same
        // order as the boxes.
        for (int i = 0; i < 12; ++i) {
            box[i] = new common::ui::EntryBox(this);
            box[i]->setObjectName(QString("box%1").arg(i));
            // The filter lets eventFilter see the arrow keys before the box uses them itself.
            box[i]->installEventFilter(this);
            // `towards` is the widget about to get the focus. Left answers false to keep the
            // operator in the box.
            box[i]->SetCheck([this, i](QWidget* towards) { return Left(i, towards); });
            auto* label = common::ui::Caption(labels[i].Caption, box[i], this);
            auto* caption = new QHBoxLayout;
            caption->addWidget(label);
            if (labels[i].Required) {
                auto* mark = new QLabel(RedAsterisk, this);
                mark->setObjectName(QString("Asterisk%1").arg(i));
                mark->setTextFormat(Qt::RichText);
                caption->addWidget(mark);
            }
            caption->addStretch();
            const auto& at = places[i];
            grid->addLayout(caption, at.Row, at.Column);
            if (i == 9 || i == 10) {
                // Each calendar button stands inside the right end of its box, 1290 twips right of and
                // 45 twips below its corner: the box is widened to hold it.
                auto*& button = i == 9 ? CalendarButton1 : Calendarbutton2;
                // `button` refers to the member itself, so Left can later compare the focus target
                // with it. The next box and Cancel are read inside the lambdas, when they are
                // called: box[i + 1] and Cancel do not exist yet at this point of the loop, and a
                // pointer copied now would be null.
                button = common::ui::MakeCalendarButton(i == 9 ? "CalendarButton1" : "Calendarbutton2", this);
                // The chosen day goes into the box, and the focus on to the box after it. Either date
                // waits, as typed, on the way to either calendar button.
                common::ui::MakeDateBox(
                    box[i], button,
                    {.Caller = this,
                     .Screen = &context_.Transmission.Screen,
                     .NextAsOpened = [this, i] { return box[i + 1]; }},
                    context_.Transmission.Prompter,
                    {.Quiet = common::ui::QuietCalendar::AnyOnScreen,
                     .KeepsTextTowardsCalendar = true,
                     .Unchecked = [this](QWidget* towards) { return towards == Cancel || checking_; }});
                grid->addLayout(common::ui::DateBoxWithCalendarButton(box[i], button, 1290, 45), at.Row,
                                at.Column + 1);
            } else {
                grid->addWidget(box[i], at.Row, at.Column + 1, 1, at.Span);
            }
        }
        // The label is more than a notice: whether it shows is the entry's section A mark. It
        // starts hidden, F7 turns it on and off, and RunOK reads it back into the form.
        SectionLabel = new QLabel("This employee will be entered in the \"A\" section of the P38A.", this);
        SectionLabel->setObjectName("SectionLabel");
        SectionLabel->setVisible(false);
        layout->addWidget(SectionLabel);
        auto* row2 = new QHBoxLayout;
        auto* help = new QPushButton("&Help", this);
        help->setObjectName("Help");
        row2->addWidget(help);
        OK = new QPushButton("&OK", this);
        OK->setObjectName("OK");
        Cancel = new QPushButton("&Cancel", this);
        Cancel->setObjectName("Cancel");
        row2->addStretch();
        row2->addWidget(OK);
        row2->addWidget(Cancel);
        layout->addLayout(row2);
        // Tab from a date box goes on to the next box, so the date is checked on the way (F4 in a date box
        // opens the calendar).
        QWidget* chain[] = {TitleCombo, box[0], box[1], box[2],  box[3],  box[4], box[5], box[6],
                            box[7],     box[8], box[9], box[10], box[11], OK,     Cancel, help};
        // Links each widget to the one after it, so sixteen widgets take fifteen calls. The
        // calendar buttons are left out of the chain, which is why Tab from the start date goes
        // straight to the finish date.
        for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
            setTabOrder(chain[i], chain[i + 1]);
        // A separate loop, because it needs all the boxes as well as OK and Cancel to exist. The
        // pay box, number 11, has no box after it and leads to OK.
        for (int i = 0; i < 12; ++i) {
            box[i]->SetNext(i == 11 ? static_cast<QWidget*>(OK) : box[i + 1]);
            box[i]->SetCancelButton(Cancel);
        }
        connect(OK, &QPushButton::clicked, this, [this] { RunOK(); });
        connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
        // The activated signal comes only from the operator's own choice. Setting the title from a
        // stored entry further down therefore does not move the focus.
        connect(TitleCombo, &QComboBox::activated, this,
                [this] { common::ui::MoveOnFromChoice(TitleCombo, box[0]); });
        connect(new QShortcut(QKeySequence(Qt::Key_F7), this), &QShortcut::activated, this,
                [this] { SectionLabel->setVisible(!SectionLabel->isVisible()); });
        const auto openHelp = [this] {
            // Help may be unset, and then the button and the help key do nothing. The screen's
            // object name tells Help which screen is asking.
            if (context_.Transmission.Help) context_.Transmission.Help(objectName(), this);
        };
        connect(help, &QPushButton::clicked, this, openHelp);
        common::ui::ScreenKeys::Attach(this, OK, Cancel, openHelp);
        // Entry numbers start at 1, so 0 leaves the boxes blank for a new person.
        if (row_ > 0) {
            const P38AEntryForm f = P38AFormOf(context_.State.P38A.Entries[static_cast<std::size_t>(row_)]);
            TitleCombo->setCurrentIndex(std::max(0, TitleCombo->findText(platform::FromCp1252(f.Title))));
            // In the order of boxes 0 to 10. Pay is a number and not text, so box 11 is filled on
            // its own below.
            const std::string texts[] = {f.Forename,   f.Surname,    f.Address[0], f.Address[1],
                                         f.Address[2], f.Address[3], f.Postcode,   f.NINumber,
                                         f.WorkType,   f.StartDate,  f.FinishDate};
            for (int i = 0; i < 11; ++i)
                box[i]->setText(platform::FromCp1252(texts[i]));
            box[11]->setText(QString::fromStdString(common::FormatAmountText(f.Pay)));
            // Carries the stored section A mark into the label. Without this, editing an entry and
            // pressing OK would clear the mark.
            SectionLabel->setVisible(f.SectionA);
        }
        common::ui::ApplyColourScheme(this, context_.Transmission.Screen);
    }

    QComboBox* TitleCombo = nullptr;
    // Numbered as in the constructor's `labels`. RunOK also uses the values of P38ABox as indexes
    // into this array, so a change of order has to be made in both places.
    common::ui::EntryBox* box[12] = {};
    QPushButton* CalendarButton1 = nullptr;
    QPushButton* Calendarbutton2 = nullptr;
    QLabel* SectionLabel = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

  protected:
    // Looks only at key presses in the twelve boxes. True swallows the key once ArrowMove has
    // moved the focus; anything else goes on to the box as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            for (int i = 0; i < 12; ++i)
                if (watched == box[i] && ArrowMove(i, *static_cast<QKeyEvent*>(event))) return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // Stored or not, the list comes back with no line highlighted.
    void closeEvent(QCloseEvent* event) override {
        // Cancel, the window's close button and RunOK all pass through here, so the list page is
        // refreshed whichever way the screen goes.
        refill_();
        QWidget::closeEvent(event);
    }

  private:
    // The arrows follow the boxes as they stand: Down and Up by rows, Right and Left between the two boxes
    // of a row.
    bool ArrowMove(int i, const QKeyEvent& key) {
        // Arrows with Shift, Ctrl or Alt stay with the box, for selecting text for example. The
        // keypad flag is masked out first because the keypad's arrows carry it without any other
        // key being held.
        if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        QWidget* target = nullptr;
        switch (key.key()) {
        // Forename goes to the first address line, skipping the surname beside it, and both dates
        // go to pay. The other boxes go to the next number: from the surname, box 1, that is also
        // the first address line, box 2.
        case Qt::Key_Down:
            target = i == 0              ? box[2]
                     : i == 9 || i == 10 ? box[11]
                     : i == 11           ? static_cast<QWidget*>(OK)
                                         : box[i + 1];
            break;
        // Up reverses the rows: the first address line goes to the forename, the finish date to
        // the type of work, pay to the start date. The start date needs no case of its own, since
        // box 9 less one is already the type of work.
        case Qt::Key_Up:
            if (i == 0 || i == 1) return false; // the title list lies above
            target = i == 2 ? box[0] : i == 10 ? box[8] : i == 11 ? box[9] : box[i - 1];
            break;
        // Only the left box of a pair answers to Right, and only the right box of a pair to Left.
        // In the other boxes `target` stays null and the key goes on moving the text cursor.
        case Qt::Key_Right:
            if (i == 0 || i == 9) target = box[i + 1];
            break;
        case Qt::Key_Left:
            if (i == 1 || i == 10) target = box[i - 1];
            break;
        default:
            break;
        }
        if (!target) return false;
        // The reason tells the target which way the focus came, as Shift+Tab or Tab would.
        target->setFocus(key.key() == Qt::Key_Up || key.key() == Qt::Key_Left ? Qt::BacktabFocusReason
                                                                              : Qt::TabFocusReason);
        return true;
    }

    // Leaving a box checks it, unless the focus went to Cancel, a calendar button, or the box is empty.
    // A box's check as it is left for `towards`: false when the value is refused.
    bool Left(int i, QWidget* towards) {
        // `checking_` is set while a check is running. A message shown by the check can take the
        // focus from the box, and that must not start the same check again.
        if (towards == Cancel || checking_) return true;
        auto& p = context_.Transmission.Prompter;
        // The operator may go to a calendar with unfinished text in a box, so nothing is checked
        // or rewritten on the way.
        if (towards == CalendarButton1 || towards == Calendarbutton2) return true;
        const std::string typed = TrimmedBytes(box[i]->text());
        if (typed.empty()) return true;
        // The starting value accepts the text as typed. Boxes without a check of their own below,
        // such as the forename or an address line, keep it and are simply written back trimmed.
        BoxLeft left{typed, false};
        checking_ = true;
        if (i == 7) left = LeaveP38ANINumber(typed, p);
        if (i == 8) left = LeaveP38AWorkType(typed, p);
        if (i == 11) left = LeaveP38APay(typed);
        checking_ = false;
        // Written back even when the value is refused, so the box shows the text as the check
        // returned it.
        box[i]->setText(platform::FromCp1252(left.Text));
        return !left.KeepFocus;
    }

    // Collects the boxes into a form, has it checked, and only then changes the list. A refused
    // entry leaves State as it was and the screen open.
    void RunOK() {
        P38AEntryForm f;
        f.Title = TrimmedBytes(TitleCombo->currentText());
        f.Forename = TrimmedBytes(box[0]->text());
        f.Surname = TrimmedBytes(box[1]->text());
        for (int i = 0; i < 4; ++i)
            f.Address[static_cast<std::size_t>(i)] = TrimmedBytes(box[2 + i]->text());
        f.Postcode = TrimmedBytes(box[6]->text());
        f.NINumber = TrimmedBytes(box[7]->text());
        f.WorkType = TrimmedBytes(box[8]->text());
        f.StartDate = TrimmedBytes(box[9]->text());
        f.FinishDate = TrimmedBytes(box[10]->text());
        f.Pay = common::LeadingValue(TrimmedBytes(box[11]->text()));
        // A child counts as visible only while its window is shown, so the mark has to be read
        // before close().
        f.SectionA = SectionLabel->isVisible();
        const P38AEntryCheck check = CheckP38AEntry(f, context_.Transmission.Prompter);
        if (!check.Passed) {
            // The value of Focus is used directly as a box number, so P38ABox must follow the
            // order of the boxes. Unchanged names no box and leaves the focus where it is.
            if (check.Focus != P38ABox::Unchanged) box[static_cast<int>(check.Focus)]->setFocus();
            return;
        }
        auto& list = context_.State.P38A;
        int n = row_;
        // A new person goes at the end and an edited one back into the same place. With four
        // entries, Count becomes 5 and the record goes into Entries[5], which the grid shows in
        // row 4. The list page's Add has already made sure that Count is below the maximum.
        if (n == 0) n = ++list.Count;
        list.Entries[static_cast<std::size_t>(n)] = P38ARecordOf(f);
        refill_();
        close();
    }

    // The same object the list page works with, so an entry stored here is what that page reads
    // when it refills.
    EndOfYearWizardContext& context_;
    // Number of the entry being edited, counted from 1; 0 for a new person.
    int row_;
    std::function<void()> refill_;
    // True while Left runs a check. The date boxes read it as well, and skip their own check as
    // long as it is set.
    bool checking_ = false;
};

// The list page works on State alone: the entry screen and Delete change State.P38A, `refill`
// redraws the grid from it, and Next writes it to the session's data. Entries count from 1 and
// grid rows from 0, so entry n stands in row n - 1.
EndOfYearPage* List(EndOfYearWizardContext& c, const QWidget* from) {
    auto* p = P38APage(c, from, "Wizard_EOY_P382");
    p->AddText("Employees to be entered in the P38A", 14);
    p->AddText(
        "Click on Add to open a screen for the employee details.  Highlight a line to Edit or Delete it.");
    p->AddText("(Only a limited amount of employee information is shown on each line of the table.)");
    // The grid has a row for each possible entry from the start. Rows from Count onwards are
    // blank, and the handlers below have to keep them from being chosen.
    auto* grid = new QTableWidget(store::MaxP38AEntries, 4, p);
    grid->setObjectName("P38Grid");
    grid->setHorizontalHeaderLabels({"Name", "Address (first line)", "NI number", "Pay"});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Drawn flat: the style's own shading would tint the colour.
    grid->horizontalHeader()->setStyleSheet(
        "QHeaderView::section { background-color: rgb(255,224,192); color: black; border: none; "
        "border-right: 1px solid #c0c0c0; border-bottom: 1px solid #c0c0c0; }");
    // The chosen entry light yellow, whether or not the grid has the focus.
    {
        QPalette chosen = grid->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            chosen.setColor(group, QPalette::Highlight, QColor(255, 255, 187));
            chosen.setColor(group, QPalette::HighlightedText, Qt::black);
        }
        grid->setPalette(chosen);
    }
    // Four columns and nothing else: no row numbers, corner button or heading picked out for the current
    // cell.
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setFixedHeight(common::ui::TwipsToPixelsY(450, grid));
    grid->verticalHeader()->setMinimumSectionSize(common::ui::TwipsToPixelsY(310, grid));
    grid->verticalHeader()->setDefaultSectionSize(common::ui::TwipsToPixelsY(310, grid));
    // Room for eight rows; the rest are reached by scrolling.
    grid->setMinimumHeight(grid->rowHeight(0) * 8);
    const int widths[] = {2300, 2300, 1250, 1250};
    for (int col = 0; col < 4; ++col)
        grid->setColumnWidth(col, common::ui::TwipsToPixelsX(widths[col], grid));
    p->Layout()->addWidget(grid);
    auto* row = new QHBoxLayout;
    auto* add = new QPushButton("&Add", p);
    add->setObjectName("AddButton");
    auto* edit = new QPushButton("&Edit", p);
    edit->setObjectName("EditButton");
    auto* remove = new QPushButton("&Delete", p);
    remove->setObjectName("Deletebutton");
    row->addWidget(add);
    row->addWidget(edit);
    row->addWidget(remove);
    row->addStretch();
    p->Layout()->addLayout(row);
    // Number of the chosen entry, counted from 1, or 0 for none. The lambdas outlive this function
    // and are copied, so they share one value through the pointer; a plain int would leave each
    // with a copy of its own.
    auto selected = std::make_shared<int>(0);
    // Redraws the grid from State and leaves nothing chosen. It is run once while the page is
    // built, after a deletion, and by the entry screen when it stores or closes.
    auto refill = [p, grid, edit, remove, selected] {
        const auto& list = p->Context().State.P38A;
        // Removes the cells but keeps the headings and the number of rows. Without it the last
        // line would still show after an entry had been deleted.
        grid->clearContents();
        for (int n = 1; n <= list.Count; ++n) {
            const auto& e = list.Entries[static_cast<std::size_t>(n)];
            // A blank title adds no leading space: the name then starts with the forename.
            std::string name = e.Title.Trimmed();
            for (const std::string& part : {e.Forenames.Trimmed(), e.Surname.Trimmed()})
                name += (name.empty() ? "" : " ") + part;
            const QString cells[] = {platform::FromCp1252(name), platform::FromCp1252(e.Address1.Trimmed()),
                                     platform::FromCp1252(e.NINumber.Trimmed()),
                                     QString::fromStdString(common::FormatAmountText(e.Pay))};
            for (int col = 0; col < 4; ++col)
                grid->setItem(n - 1, col, new QTableWidgetItem(cells[col]));
        }
        // Headings and entries whole.
        const int columns = common::ui::FitGridToContents(grid);
        // Wide enough for the columns, both frame edges and a vertical scroll bar. With columns of
        // 300 pixels, a frame of 1 and a bar of 16 this gives 300 + 2 + 16 + 4 = 322.
        grid->setMinimumWidth(columns + grid->frameWidth() * 2 +
                              grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
        // No entry stays chosen, not even the one moved up into a deleted entry's row.
        {
            // With the grid's signals blocked the currentCellChanged handler does not run here, so
            // `selected` and the two buttons are reset by hand below.
            const QSignalBlocker quiet(grid);
            grid->setCurrentCell(-1, -1);
        }
        grid->clearSelection();
        *selected = 0;
        edit->setEnabled(false);
        remove->setEnabled(false);
    };
    refill();
    // A blank row is never shown chosen, however it was reached.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, p, [p, grid] {
        for (const QModelIndex& at : grid->selectionModel()->selectedIndexes())
            if (at.row() >= p->Context().State.P38A.Count) {
                // Blocking the model keeps clearSelection from calling this handler again. It also
                // keeps the grid from hearing of the change, so the repaint is asked for by hand.
                const QSignalBlocker quiet(grid->selectionModel());
                grid->clearSelection();
                grid->viewport()->update();
                return;
            }
    });
    // Keeps `selected`, Edit and Delete in step with the current row. With three entries, row 2
    // gives entry 3 and enables both buttons; row 3, or -1 for no current cell, gives 0 and
    // disables them.
    QObject::connect(grid, &QTableWidget::currentCellChanged, p, [p, grid, edit, remove, selected](int r) {
        const bool entry = r >= 0 && r < p->Context().State.P38A.Count;
        *selected = entry ? r + 1 : 0;
        if (!entry) grid->clearSelection();
        edit->setEnabled(entry);
        remove->setEnabled(entry);
    });
    // Opens the entry screen for entry `rowToEdit`, or for a new person when it is 0. The screen
    // gets its own copy of `refill`, which works on this page's widgets, so the page has to
    // outlast it.
    auto open = [p, refill](int rowToEdit) {
        auto* screen =
            common::ui::NewScreen<Wizard_EOY_P38EmployeeDetailsfrm>(p, p->Context(), rowToEdit, refill);
        common::ui::GoesWith(*screen, *p); // it refills this page's list as it closes
        // Done before centring, which depends on the screen's final size.
        common::ui::FitFormToLayout(screen);
        // Centred across the screen, its top 300 twips below the page's.
        const auto centred = common::ui::CentreFormPosition(screen, p->Context().Transmission.Screen);
        // The position is worked out in twips and turned into pixels at the end. At 96 dots per
        // inch a pixel is 15 twips, so 300 twips are 20 pixels.
        const QPoint at(common::ui::TwipsToPixelsX(centred.Left, screen),
                        common::ui::TwipsToPixelsY(common::ui::FormRectTwips(p).Top + 300, screen));
        // The list waits behind it and, stored or not, has the keys back on Add for the next person.
        common::ui::OpenScreen(
            *screen, p,
            {.Place = common::ui::Placement::At(at), .KeysBackTo = p->findChild<QPushButton*>("AddButton")});
        // Typing starts at the forename, although the title list comes first in the tab order.
        screen->box[0]->setFocus();
    };
    QObject::connect(add, &QPushButton::clicked, p, [p, open] {
        auto& c = p->Context();
        // The entry screen adds without a test of its own, so the limit has to be kept here,
        // before it opens.
        if (c.State.P38A.Count >= store::MaxP38AEntries) {
            std::string helpline;
            try {
                // The helpline number is only an extra to the notice. If the configuration cannot
                // be loaded the error is dropped and the notice is given with an empty number.
                helpline = c.LoadConfig().HelplineTelephone;
            } catch (const std::exception&) {
            }
            TooManyP38AEntries(helpline, c.Transmission.Prompter);
            return;
        }
        open(0);
    });
    QObject::connect(edit, &QPushButton::clicked, p, [selected, open] {
        if (*selected) open(*selected);
    });
    QObject::connect(grid, &QTableWidget::cellDoubleClicked, p, [p, selected, open](int r) {
        // Takes the row from the signal and not from `selected`. A double click on a blank row
        // does nothing.
        if (r < p->Context().State.P38A.Count) open(r + 1);
    });
    QObject::connect(remove, &QPushButton::clicked, p, [p, add, selected, refill] {
        if (!*selected) return;
        auto& c = p->Context();
        // A reference into the list, good only until the deletion below; it is used just for the
        // name in the question.
        const auto& e = c.State.P38A.Entries[static_cast<std::size_t>(*selected)];
        // No is the default answer, and anything other than Yes leaves the list alone.
        if (c.Transmission.Prompter.Ask("Warning",
                                        "You have opted to remove the P38A entry for " +
                                            e.Forenames.Trimmed() + " " + e.Surname.Trimmed() +
                                            ".\n\nDo you want to continue?",
                                        platform::Icon::Question, platform::Buttons::YesNo,
                                        platform::Answer::No) != platform::Answer::Yes)
            return;
        // `selected` still holds the old number after this, until `refill` sets it to 0.
        DeleteP38AEntry(c.State.P38A, *selected);
        // The keys go to Add before Delete is disabled: the grid taking them would choose its first row.
        add->setFocus(Qt::OtherFocusReason);
        refill();
    });
    p->AddButtons("&Next  >>>", true);
    QObject::connect(p->Back, &QPushButton::clicked, p,
                     [p] { p->Hand(MakeEndOfYearPage(p->Context(), p, "Wizard_EOY_P381")); });
    QObject::connect(p->Next, &QPushButton::clicked, p, [p] {
        auto& c = p->Context();
        try {
            // The send page builds its submission from the session's data and not from State, so
            // the list has to be written before that page opens. If writing fails, the message is
            // shown and the operator stays here with the list unchanged.
            WriteP38AEntryList(c.Transmission.Session.Data, c.State.P38A);
        } catch (const std::exception& e) {
            c.Transmission.Prompter.Tell("Error", e.what(), platform::Icon::Error);
            return;
        }
        p->Hand(MakeEndOfYearPage(c, p, "Wizard_EOY_P383"));
    });
    return p;
}

// The page shown once a submission has been accepted. `record` describes that transmission and is
// copied into the receipt button's handler, since the caller's reference need not last until the
// click.
EndOfYearPage* Success(EndOfYearWizardContext& c, const QWidget* from,
                       const printing::TransmissionRecord& record) {
    auto* p = P38APage(c, from, "Wizard_EOY_P385");
    p->AddText("Success!", 14);
    p->AddText(
        "The P38A data has been sent to HMRC and the HMRC computer has acknowledged that the data was "
        "received correctly.  If you entered an email address when you registered with the Gateway you "
        "should receive a confirmation email within 24 hours.");
    auto* toPdf = new QCheckBox("Print to a PDF file", p);
    toPdf->setObjectName("ToPdfCheck");
    p->Layout()->addWidget(toPdf);
    auto* receipt = new QPushButton("Print a receipt and a copy\r\nof the submitted P38A.", p);
    receipt->setObjectName("Receipt");
    p->Layout()->addWidget(receipt);
    auto* printerSetup = new QPushButton("&Printer Setup", p);
    printerSetup->setObjectName("PrinterSetup");
    // The button is disabled when no printer setup function was supplied, which is why its handler
    // can call the function without testing it.
    printerSetup->setEnabled(static_cast<bool>(c.PrinterSetup));
    p->Layout()->addWidget(printerSetup);
    QObject::connect(printerSetup, &QPushButton::clicked, p, [p] { p->Context().PrinterSetup(p); });
    p->AddButtons("&Next  >>>", false);
    // The P38A has already gone, so there is nothing left to cancel. The button is hidden and its
    // key is handed to Next, so that Escape still leaves the page.
    p->Cancel->setVisible(false);
    p->Keys->SetCancel(p->Next);
    QObject::connect(p->Next, &QPushButton::clicked, p, &EndOfYearPage::EndWork);
    QObject::connect(receipt, &QPushButton::clicked, p, [p, toPdf, record] {
        auto& c = p->Context();
        // The check box is read at the click, so the operator can print on paper and then to a PDF
        // file from the same page.
        if (c.PrintReceipt) c.PrintReceipt(p, printing::ReceiptKind::P38A, record, false, toPdf->isChecked());
    });
    return p;
}

// The last page before transmission. OK builds the submission from the list that the list page's
// Next wrote to the data, then passes it to TransmitFromPage with a function that makes the
// success page.
EndOfYearPage* Send(EndOfYearWizardContext& c, const QWidget* from) {
    auto* p = P38APage(c, from, "Wizard_EOY_P383");
    p->AddText("Ready to Start Transmission of P38As", 14);
    p->AddText(
        "The program will show the steps that are taking place during the transmission.  If HMRC does not "
        "answer in a reasonable time, the status of a submission can be looked up from the first wizard "
        "page.");
    auto* ok = new QPushButton("&OK", p);
    ok->setObjectName("OK");
    p->Layout()->addWidget(ok);
    p->AddButtons("&Next  >>>", true);
    // Sending is started by OK alone, so the usual forward button is shown disabled. It must be
    // disabled before the next line makes p->Next point to OK, or OK itself would be switched off.
    p->Next->setEnabled(false);
    p->Next = ok;
    QObject::connect(p->Back, &QPushButton::clicked, p,
                     [p] { p->Hand(MakeEndOfYearPage(p->Context(), p, "Wizard_EOY_P382")); });
    QObject::connect(ok, &QPushButton::clicked, p, [p] {
        auto& c = p->Context();
        auto& t = c.Transmission;
        auto& s = t.Session;
        EndOfYearSubmission built;
        try {
            // Loading the configuration and building the submission can both throw. Either error
            // is shown here, before any transmission starts, and leaves the page open.
            built = PrepareP38ASubmission(s.Data, s.Practice, s.Tax, c.LoadConfig(),
                                          static_cast<ServiceMode>(s.ServiceMode));
        } catch (const std::exception& e) {
            t.Prompter.Tell("Error", e.what(), platform::Icon::Error);
            return;
        }
        // The function captures nothing and works only from its arguments, so it does not depend
        // on this page still being there when the result arrives.
        TransmitFromPage(p, built, 3,
                         [](EndOfYearWizardContext& c, const QWidget* opener, const GatewayResult& result,
                            const printing::TransmissionRecord& record) -> EndOfYearPage* {
                             // Only an accepted submission leads to the success page; for any
                             // other outcome a null pointer says there is no page to open.
                             return result.Outcome == GatewayOutcome::Accepted ? Success(c, opener, record)
                                                                               : nullptr;
                         });
    });
    return p;
}

} // namespace

// Makes a P38A page from its object name, and gives null for a name that is not one of these. The
// order is P381, P382, P383, with Back leading the other way. After an accepted transmission Send
// calls Success itself with the real record; a P385 page made here by name has an empty one.
EndOfYearPage* MakeP38APage(EndOfYearWizardContext& context, const QWidget* from, const QString& name) {
    if (name == "Wizard_EOY_P381") return Introduction(context, from);
    if (name == "Wizard_EOY_P382") return List(context, from);
    if (name == "Wizard_EOY_P383") return Send(context, from);
    if (name == "Wizard_EOY_P385") return Success(context, from, {});
    return nullptr;
}

} // namespace efiling::ui
