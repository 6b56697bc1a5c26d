#include "personnel/ui/PersonalProfile_EntryDetailsfrm.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/EntryBox.h"
#include "common/ui/Miscellaneous_CalendarFrm.h"
#include "common/ui/ScreenColours.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenKeys.h"
#include "common/ui/ScreenWindow.h"
#include "employees/ui/SubScreenSupport.h"
#include "personnel/ui/PersonalProfile_LinkedDocumentFrame.h"
#include "store/DataSet.h"

namespace personnel::ui {

using common::ui::EntryBox;

namespace {

// A multi-line box that keeps at most `limit` characters; Ctrl+arrows (or the arrows, as the
// discipline reason takes them) leave it.
class NoteBox : public QPlainTextEdit {
  public:
    NoteBox(int limit, QWidget* parent) : QPlainTextEdit(parent), limit_(limit) {
        setTabChangesFocus(true);
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            const QString t = toPlainText();
            if (t.size() > limit_) {
                setPlainText(t.left(limit_));
                moveCursor(QTextCursor::End);
            }
        });
    }
    QWidget* Next = nullptr;
    QWidget* Previous = nullptr;
    bool PlainArrowsLeave = false;

  protected:
    // Pale cyan while it has the focus, as the entry boxes are.
    void focusInEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusInEvent(e);
        SetBack(
            QColor(common::ui::EntryHighlight.R, common::ui::EntryHighlight.G, common::ui::EntryHighlight.B));
    }
    void focusOutEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusOutEvent(e);
        SetBack(Qt::white);
    }
    void keyPressEvent(QKeyEvent* e) override {
        const bool ctrl = e->modifiers() & Qt::ControlModifier;
        if ((ctrl || PlainArrowsLeave) && e->key() == Qt::Key_Down && Next) return Next->setFocus();
        if ((ctrl || PlainArrowsLeave) && e->key() == Qt::Key_Up && Previous) return Previous->setFocus();
        QPlainTextEdit::keyPressEvent(e);
    }

  private:
    void SetBack(const QColor& colour) {
        QPalette pal = palette();
        common::ui::SetBackRoles(pal, {QPalette::Base}, colour, false);
        setPalette(pal);
    }
    int limit_;
};

// Values stand right in their boxes, padded in front as the other screens show them; the appraiser,
// the discipline actions and the linked document's position are shown as stored.
bool ShownRightAligned(Section section, const FieldSpec& field) {
    if (field.MultiLine || field.IsPath) return false;
    if (field.Kind != FieldKind::Text) return true;
    return section != Section::Appraisals && section != Section::Discipline;
}

} // namespace

PersonalProfile_EntryDetailsfrm::PersonalProfile_EntryDetailsfrm(const PersonnelScreenLink& link,
                                                                 Section section, int editingRow,
                                                                 std::function<void(Closing)> closed,
                                                                 QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link), section_(section),
      editingRow_(editingRow), closed_(std::move(closed)) {
    link_.Employee.Prompter.SetOwner(this);
    const SectionSpec& spec = Spec(section);
    setObjectName(EntryDialogName(section));
    setAttribute(Qt::WA_DeleteOnClose);
    const std::string name = store::EmployeeFullName(link_.Employee.Session.CurrentEmployee);
    const bool fixedTitle = spec.DialogCaption.empty() || (section == Section::Documents && editingRow == 0);
    setWindowTitle(ScreenText(fixedTitle ? spec.DialogTitle : spec.DialogCaption + name));

    const DialogFrame& frameText = FrameOf(section);
    auto* frame = new QGroupBox(ScreenText(frameText.Caption), this);
    frame->setObjectName("Frame1");
    auto* grid = new QGridLayout(frame);
    int row = 0;
    for (const std::string& text : frameText.Notes) {
        auto* note = new QLabel(ScreenText(text), frame);
        note->setObjectName(QString("NoteLabel%1").arg(row + 1));
        note->setWordWrap(true);
        note->setMinimumWidth(common::ui::TwipsToPixelsX(6500, note));
        grid->addWidget(note, row++, 0, 1, 3);
    }
    // The entry dialogs have no OK key: F2 does nothing; Enter from a box still reaches OK.
    const auto buttons = employees::ui::MakeScreenButtons(this, link_.Employee, objectName(), false);
    buttons.Keys->SetDefault(buttons.OK);
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;

    const EntryTexts shown = editingRow > 0 ? ReadEntry(link_.Copies->EmployeeEditCopy3, section, editingRow)
                                            : EntryTexts(spec.Fields.size());
    opened_ = shown;
    for (std::size_t f = 0; f < spec.Fields.size(); ++f) {
        const FieldSpec& field = spec.Fields[f];
        QWidget* box = nullptr;
        if (field.MultiLine) {
            auto* note = new NoteBox(field.Width, frame);
            note->setPlainText(ScreenText(shown[f]));
            note->setFixedHeight(field.Width > 150 ? 140 : 70);
            note->PlainArrowsLeave = section == Section::Discipline;
            box = note;
        } else {
            auto* entry = new EntryBox(frame);
            entry->setText(ScreenText(shown[f]));
            entry->SetCancelButton(Cancel);
            // The appraisal and discipline position is amended in place; the documents screen's is
            // retyped like any box.
            if (field.IsPath && section != Section::Documents) entry->SetFirstKeyReplaces(false);
            // A date box leaves room for its calendar button 1290 twips from its left edge.
            const int width = field.Kind == FieldKind::Date ? 1290
                              : field.IsPath                ? 5000
                              : field.Width > 20            ? 3600
                                                            : 2400;
            // A text box is wide enough to show the most the record keeps whole, even in capitals.
            const bool text = field.Kind == FieldKind::Text && !field.IsPath;
            entry->setFixedWidth(common::ui::BoxWidthForCapitals(entry, width, text ? field.Width : 0));
            if (ShownRightAligned(section, field)) entry->setAlignment(Qt::AlignRight);
            if (field.Kind != FieldKind::Date) // a date box is made whole with its calendar button below
                common::ui::SetLeaveCheck(
                    entry, [this, f](QWidget* towards) { return !CheckBox(static_cast<int>(f), towards); });
            box = entry;
        }
        box->setObjectName(QString("box%1").arg(f));
        Boxes.push_back(box);
        auto* label = common::ui::Caption(ScreenText(field.Caption), box, frame);
        QPushButton* calendar = nullptr;
        if (field.IsPath) {
            // The position stands in the "Linked Document" frame, above the frame's buttons.
            DocumentFrame =
                new PersonalProfile_LinkedDocumentFrame(link_, section, static_cast<QLineEdit*>(box), frame);
            DocumentFrame->PositionRow->addWidget(label);
            DocumentFrame->PositionRow->addWidget(box);
            DocumentFrame->PositionRow->addStretch();
            grid->addWidget(DocumentFrame, row, 0, 1, 3);
            CalendarButtons.push_back(calendar);
            ++row;
            continue;
        }
        grid->addWidget(label, row, 0);
        auto* line = new QHBoxLayout;
        // A pound sign stands before its amount, in a column of its own so that the boxes line up; a
        // unit stands after it.
        const bool pounds = field.Unit == "\xA3";
        if (pounds) grid->addWidget(new QLabel(ScreenText(field.Unit), frame), row, 1, Qt::AlignRight);
        if (field.Kind == FieldKind::Date) {
            // The calendar button 1290 twips right of the box's left edge and 45 twips below its top.
            calendar = common::ui::MakeCalendarButton(QString("CalendarButton%1").arg(f == 0 ? 1 : 2), frame);
            line->addLayout(
                common::ui::DateBoxWithCalendarButton(static_cast<QLineEdit*>(box), calendar, 1290, 45));
        } else {
            line->addWidget(box);
        }
        if (!field.Unit.empty() && !pounds) line->addWidget(new QLabel(ScreenText(field.Unit), frame));
        CalendarButtons.push_back(calendar);
        line->addStretch();
        grid->addLayout(line, row, 2);
        ++row;
    }
    if (section == Section::Memos) {
        WarningLab = new QLabel("Maximum number of characters = 500", frame);
        WarningLab->setObjectName("WarningLab");
        grid->addWidget(WarningLab, grid->rowCount(), 2);
        auto* text = static_cast<QPlainTextEdit*>(Boxes[2]);
        auto update = [this, text] { WarningLab->setVisible(text->toPlainText().size() >= 500); };
        connect(text, &QPlainTextEdit::textChanged, this, update);
        update();
    }

    // Enter and Down go on, Up back, as the boxes stand; the last goes to OK.
    for (std::size_t f = 0; f < Boxes.size(); ++f) {
        QWidget* next = f + 1 < Boxes.size() ? Boxes[f + 1] : static_cast<QWidget*>(OK);
        QWidget* previous = f > 0 ? Boxes[f - 1] : nullptr;
        if (auto* entry = qobject_cast<EntryBox*>(Boxes[f])) {
            entry->SetNext(next);
            entry->SetPrevious(previous ? previous : entry);
        } else if (auto* note = dynamic_cast<NoteBox*>(Boxes[f])) {
            note->Next = next;
            note->Previous = previous;
            // The appraisal's notes go back up with Ctrl: Ctrl+Down to the next appraisal's date, Ctrl+Up to
            // the appraiser; Tab goes on to the position.
            if (section == Section::Appraisals) {
                note->Next = Boxes[2];
                note->Previous = Boxes[1];
            }
        }
        if (QPushButton* button = CalendarButtons[f]) {
            // Opened from the box by its key, the box is checked as on the way to its button: a text that is
            // no date goes without a message, a wrong character keeps the calendar shut.
            auto* date = static_cast<EntryBox*>(Boxes[f]);
            common::ui::MakeDateBox(date, button,
                                    {.Caller = this,
                                     .Next = next,
                                     .Screen = &link_.Employee.Screen,
                                     .Opens =
                                         [date, button] {
                                             return QApplication::focusWidget() != date ||
                                                    date->CurrentCheck()(button);
                                         }},
                                    link_.Employee.Prompter);
        }
    }
    // Tab goes from each date box to its calendar button, then on to the next box.
    QWidget* last = nullptr;
    for (std::size_t f = 0; f < Boxes.size(); ++f)
        for (QWidget* w : {Boxes[f], static_cast<QWidget*>(CalendarButtons[f])}) {
            if (!w) continue;
            if (last) setTabOrder(last, w);
            last = w;
        }

    connect(OK, &QPushButton::clicked, this, &PersonalProfile_EntryDetailsfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PersonalProfile_EntryDetailsfrm::CancelPressed);
    // Escape on the course dialogs only closes, leaving the list's choice; elsewhere it is Cancel.
    if (section == Section::Training || section == Section::CPR)
        buttons.Keys->SetEscape([this] { EscapePressed(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons.Row);
    // Wide enough for its caption before it is placed: widened as it shows, it would stand off its place.
    layout->addItem(
        new QSpacerItem(common::ui::TitleWidth(this), 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    common::ui::ApplyColourScheme(this, link_.Employee.Screen);
    common::ui::ResetEntryOverwriteFlags();
}

QString PersonalProfile_EntryDetailsfrm::BoxText(int field) const {
    QWidget* box = Boxes.at(static_cast<std::size_t>(field));
    if (auto* entry = qobject_cast<QLineEdit*>(box)) return entry->text();
    return static_cast<QPlainTextEdit*>(box)->toPlainText();
}

void PersonalProfile_EntryDetailsfrm::SetBoxText(int field, const QString& text) {
    QWidget* box = Boxes.at(static_cast<std::size_t>(field));
    if (auto* entry = qobject_cast<QLineEdit*>(box))
        entry->setText(text);
    else
        static_cast<QPlainTextEdit*>(box)->setPlainText(text);
}

bool PersonalProfile_EntryDetailsfrm::CheckBox(int field, QWidget* towards) {
    const auto f = static_cast<std::size_t>(field);
    // A position put there by the frame's buttons is not typed: only a typed one is held to 50 letters.
    if (Spec(section_).Fields[f].IsPath && !static_cast<QLineEdit*>(Boxes[f])->isModified()) return false;
    const BoxResult r = LeaveEntryField(section_, field, RecordText(BoxText(field)), link_.Employee.Prompter);
    SetBoxText(field, ScreenText(r.Text));
    return r.KeepFocus;
}

EntryTexts PersonalProfile_EntryDetailsfrm::BoxTexts() const {
    EntryTexts boxes;
    for (std::size_t f = 0; f < Boxes.size(); ++f)
        boxes.push_back(RecordText(BoxText(static_cast<int>(f))));
    return boxes;
}

void PersonalProfile_EntryDetailsfrm::OkPressed() {
    const EntryTexts boxes = BoxTexts();
    auto& copies = *link_.Copies;
    const EntryOutcome o =
        StoreEntry(copies.EmployeeEditCopy3, section_, boxes, editingRow_, link_.Employee.Prompter);
    if (!o.Stored) {
        common::ui::ResetEntryOverwriteFlags();
        if (o.FocusField >= 0) Boxes[static_cast<std::size_t>(o.FocusField)]->setFocus();
        return;
    }
    copies.EmployeeEditCopy2 = copies.EmployeeEditCopy3;
    store::ClearEmployeeRecord(copies.EmployeeEditCopy3);
    Close(Closing::Stored);
}

void PersonalProfile_EntryDetailsfrm::CancelPressed() {
    if (!ConfirmEntryCancel(section_, opened_, BoxTexts(), link_.Employee.Prompter)) return;
    store::ClearEmployeeRecord(link_.Copies->EmployeeEditCopy3);
    Close(Closing::Cancelled);
}

void PersonalProfile_EntryDetailsfrm::EscapePressed() {
    if (!ConfirmEntryCancel(section_, opened_, BoxTexts(), link_.Employee.Prompter)) return;
    Close(Closing::Escaped);
}

void PersonalProfile_EntryDetailsfrm::Close(Closing how) {
    auto closed = closed_;
    close();
    if (closed) closed(how);
}

} // namespace personnel::ui

#include "moc_PersonalProfile_EntryDetailsfrm.cpp"
