/*
 * Builds the family details screen and defines three helpers, ChainBoxes, MakeBox and Caption,
 * which the emergency contacts screen uses too. One array of twelve boxes holds the spouse or
 * partner in 0 to 3 and four children, as pairs of name and date of birth, in 4 to 11. The
 * constructor builds and chains the boxes, attaches their leave checks, then loads
 * EmployeeEditCopy2 and notes the starting text. Leaving a box pads its text again and refreshes
 * the age beside a date of birth. OK stores the boxes in the copy and passes it up; Cancel drops
 * the copy, asking first if the text has changed.
 */
#include "personnel/ui/PersonalProfile_Familyfrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "common/ui/Caption.h"
#include "common/ui/DateBox.h"
#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "common/ui/TypedEntries.h"
#include "employees/ui/SubScreenSupport.h"

namespace personnel::ui {

using common::ui::EntryBox;

// The order of the vector is the order of the focus. The pointers must not be null, and the boxes
// must already stand in one window, as setTabOrder needs; an empty vector does nothing.
void ChainBoxes(const std::vector<EntryBox*>& boxes, QWidget* ok, QWidget* cancel) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->SetCancelButton(cancel);
        // The last box goes on to ok and the first is its own previous box, so going back from it
        // stays put. With three boxes, next runs 1, 2, ok and previous runs 0, 0, 1.
        boxes[i]->SetNext(i + 1 < boxes.size() ? static_cast<QWidget*>(boxes[i + 1]) : ok);
        boxes[i]->SetPrevious(i > 0 ? boxes[i - 1] : boxes[i]);
        if (i > 0) QWidget::setTabOrder(boxes[i - 1], boxes[i]);
    }
}

// The parent owns the box, and the index goes into its object name, as in Box4. twips is the width
// asked for; wholeCapitals is how many capital letters should show whole, with 0 asking for no
// such room.
EntryBox* MakeBox(int i, int twips, QWidget* parent, int wholeCapitals) {
    auto* b = new EntryBox(parent);
    b->setObjectName(QString("Box%1").arg(i));
    b->setFixedWidth(common::ui::BoxWidthForCapitals(b, twips, wholeCapitals));
    return b;
}

// The & that marks the Alt letter is not drawn, so it is removed before measuring: "&Date of
// Birth" is measured as "Date of Birth", with 6 pixels added.
QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
    auto* l = common::ui::Caption(text, buddy, parent);
    // Never narrower than its words: a fixed-size window would otherwise cut the longest caption.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(text).remove('&')) + 6);
    return l;
}

PersonalProfile_Familyfrm::PersonalProfile_Familyfrm(const PersonnelScreenLink& link, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link) {
    link_.Employee.Prompter.SetOwner(this);
    setObjectName("PersonalProfile_Familyfrm");
    setWindowTitle("Family Details");
    // The screen deletes itself on closing, so nothing may count on it after close().
    setAttribute(Qt::WA_DeleteOnClose);
    // No OK key here: F2 does nothing, as on the other personnel entry screens.
    const auto buttons = employees::ui::MakeScreenButtons(this, link_.Employee, objectName(), false);
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;

    auto* spouse = new QGroupBox("Spouse / Partner", this);
    auto* sg = new QGridLayout(spouse);
    const int widths[4] = {3600, 1500, 2400, 2400};
    const char* spouseCaptions[4] = {"&Name", "&Date of Birth", "&Work Telephone No.", "&Mobile Number"};
    for (int i = 0; i < 4; ++i) {
        // Only the name, box 0, asks for room for 30 capitals; the other three go by their twips
        // alone.
        Box[static_cast<std::size_t>(i)] = MakeBox(i, widths[i], spouse, i == 0 ? 30 : 0);
        sg->addWidget(Caption(spouseCaptions[i], Box[static_cast<std::size_t>(i)], spouse), i, 0);
        sg->addWidget(Box[static_cast<std::size_t>(i)], i, 1);
    }
    auto* children = new QGroupBox("Children", this);
    auto* cg = new QGridLayout(children);
    for (int c = 0; c < 4; ++c) {
        // Child c has the boxes 4 + 2c and 5 + 2c: the third child, c = 2, has the name in box 8
        // and the date of birth in box 9.
        const int name = 4 + 2 * c, dob = 5 + 2 * c;
        Box[static_cast<std::size_t>(name)] = MakeBox(name, 3600, children, 30);
        Box[static_cast<std::size_t>(dob)] = MakeBox(dob, 1500, children);
        // The spouse's Name and Date of Birth keep Alt+N and Alt+D: a letter leads to one box, and the
        // children's boxes follow the spouse's by Enter, Down and Tab.
        cg->addWidget(Caption("Name", Box[static_cast<std::size_t>(name)], children), c, 0);
        cg->addWidget(Box[static_cast<std::size_t>(name)], c, 1);
        cg->addWidget(Caption("Date of Birth", Box[static_cast<std::size_t>(dob)], children), c, 2);
        cg->addWidget(Box[static_cast<std::size_t>(dob)], c, 3);
    }
    // These are the date of birth boxes, the spouse's first. ShowAge uses its label unchecked, so
    // it may be called only for these indexes; the leave checks test agelabel before calling it.
    for (int i : {1, 5, 7, 9, 11}) {
        auto* l = new QLabel(Box[static_cast<std::size_t>(i)]->parentWidget());
        l->setObjectName(QString("agelabel%1").arg(i));
        // Room kept for the age shown or not: the screen keeps its size and its boxes their places.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance("age 100 yrs"));
        QSizePolicy keep = l->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        l->setSizePolicy(keep);
        agelabel[static_cast<std::size_t>(i)] = l;
        // The cast holds because both group boxes were given a QGridLayout above; the label joins
        // the grid its box stands in.
        auto* g = static_cast<QGridLayout*>(Box[static_cast<std::size_t>(i)]->parentWidget()->layout());
        if (i == 1)
            g->addWidget(l, 1, 2);
        else
            g->addWidget(l, (i - 5) / 2, 4);
    }
    auto* notes =
        NotesFrame("Family Details",
                   {"This screen is included to allow Practice Managers to store some facts about an "
                    "employee's family. ",
                    " It is not suggested that this information be collected routinely but if the details "
                    "become available it can be useful to have them stored for future reference. "},
                   this);
    // Follows the building of both groups, as every slot must be filled; box 3 leads on to the
    // first child's name in box 4.
    ChainBoxes(std::vector<EntryBox*>(Box.begin(), Box.end()), OK, Cancel);
    for (int i = 0; i < 12; ++i) {
        EntryBox* b = Box[static_cast<std::size_t>(i)];
        if (IsFamilyDateBox(i)) {
            // No calendar button here: a text that is no date is refused whichever way the clerk goes.
            common::ui::MakeDateBox(
                b, nullptr, {}, link_.Employee.Prompter,
                {.NotADate = FamilyDateMessage(), .Then = [this, b, i](bool taken, const QString&) {
                     // The verdict on the date is handed back as it came; this step only pads the
                     // text and works out the age again from what the box now holds.
                     common::ui::ShowPadded(b, b->text());
                     if (agelabel[static_cast<std::size_t>(i)]) ShowAge(i);
                     return taken;
                 }});
        } else {
            common::ui::SetLeaveCheck(b, [this, i](QWidget* towards) { return BoxLeft(i, towards); });
        }
    }
    connect(OK, &QPushButton::clicked, this, &PersonalProfile_Familyfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PersonalProfile_Familyfrm::CancelPressed);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(spouse);
    layout->addWidget(children);
    layout->addWidget(notes);
    layout->addLayout(buttons.Row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    common::ui::ApplyColourScheme(this, link_.Employee.Screen);

    // Load: the boxes from the category's copy, with the ages.
    const FamilyBoxes shown = FamilyFromRecord(link_.Copies->EmployeeEditCopy2);
    for (std::size_t i = 0; i < 12; ++i)
        common::ui::ShowPadded(Box[i], ScreenText(shown[i]));
    // No box has been left yet, so no leave check has set an age; the loaded dates must be in the
    // boxes before this.
    for (int i : {1, 5, 7, 9, 11})
        ShowAge(i);
    common::ui::ResetEntryOverwriteFlags();
    // Comes last, so that the loaded and padded text is the baseline CancelPressed compares with.
    opened_ = common::ui::TypedEntries(*this);
}

// Works from the text in the box, not from the record, so a date counts before OK is pressed. A
// result of 7 shows "age 7 yrs"; 0 or less empties and hides the label, whose room is kept.
void PersonalProfile_Familyfrm::ShowAge(int box) {
    QLabel* label = agelabel[static_cast<std::size_t>(box)];
    const int age =
        CalculateAgeInYears(RecordText(Box[static_cast<std::size_t>(box)]->text()), link_.Today());
    label->setText(age > 0 ? QString("age %1 yrs").arg(age) : QString());
    label->setVisible(age > 0);
}

// Returns true when the focus may go, the reverse of KeepFocus. The text is written back before
// the age is worked out, since ShowAge reads the box.
bool PersonalProfile_Familyfrm::BoxLeft(int box, QWidget* towards) {
    EntryBox* b = Box[static_cast<std::size_t>(box)];
    const BoxResult r = LeaveFamilyBox(box, RecordText(b->text()), link_.Employee.Prompter);
    common::ui::ShowPadded(b, ScreenText(r.Text));
    if (agelabel[static_cast<std::size_t>(box)]) ShowAge(box);
    return !r.KeepFocus;
}

void PersonalProfile_Familyfrm::OkPressed() {
    FamilyBoxes boxes;
    for (std::size_t i = 0; i < 12; ++i)
        boxes[i] = RecordText(Box[i]->text());
    // Stored first, because PassCopyUp hands on the copy and not the boxes.
    StoreFamily(link_.Copies->EmployeeEditCopy2, boxes);
    PassCopyUp(link_, Category::Family);
    close();
}

void PersonalProfile_Familyfrm::CancelPressed() {
    // Typed entries are not dropped unasked: the profile's question, naming this category.
    if (common::ui::TypedEntries(*this) != opened_ &&
        !ConfirmProfileCancel({Category::Family}, link_.Employee.Prompter))
        return;
    // Reached when nothing has changed or the clerk has confirmed; a refusal returns above with
    // the screen and copy kept.
    DropCopy(link_);
    close();
}

} // namespace personnel::ui

#include "moc_PersonalProfile_Familyfrm.cpp"
