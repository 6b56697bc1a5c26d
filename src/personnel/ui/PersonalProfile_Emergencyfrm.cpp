/*
 * Shows and edits two emergency contacts as fourteen entry boxes in one flat array, seven to a
 * contact. The constructor builds and chains the boxes, fills them from EmployeeEditCopy2 and
 * keeps their text as a baseline in opened_. Leaving a box runs its text through LeaveContactBox,
 * which may change it or hold the focus. OK writes the boxes back to that copy before passing it
 * up, while Cancel compares them with the baseline, may ask, and then drops the copy.
 */
#include "personnel/ui/PersonalProfile_Emergencyfrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "common/ui/ScreenHelpers.h"
#include "common/ui/ScreenWindow.h"
#include "common/ui/TypedEntries.h"
#include "employees/ui/SubScreenSupport.h"
#include "personnel/ui/PersonalProfile_Familyfrm.h"

namespace personnel::ui {

using common::ui::EntryBox;

PersonalProfile_Emergencyfrm::PersonalProfile_Emergencyfrm(const PersonnelScreenLink& link, QWidget* parent)
    : QWidget(parent, common::ui::TitleOnlyWindowFlags), link_(link) {
    link_.Employee.Prompter.SetOwner(this);
    setObjectName("PersonalProfile_Emergencyfrm");
    setWindowTitle("Emergency Contacts");
    // Closing deletes the screen, so it must be created with new, and close() stands last in
    // OkPressed and CancelPressed.
    setAttribute(Qt::WA_DeleteOnClose);
    // No OK key here: F2 does nothing, as on the other personnel entry screens.
    const auto buttons = employees::ui::MakeScreenButtons(this, link_.Employee, objectName(), false);
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;

    auto* layout = new QVBoxLayout(this);
    // Each contact's boxes have letters of their own: Alt reaches either contact's.
    const char* captions[2][7] = {
        {"&Name", "&Relationship", "&Address", "", "&Post Code", "&Telephone No", "&Mobile No"},
        {"Nam&e", "Relation&ship", "A&ddress", "", "Post &Code", "Te&lephone No", "Mo&bile No"}};
    for (int c = 0; c < 2; ++c) {
        auto* frame = new QGroupBox(c == 0 ? "First Emergency Contact" : "Second Emergency Contact", this);
        auto* g = new QGridLayout(frame);
        for (int f = 0; f < 7; ++f) {
            // Contact and field give the flat index: the second contact's post code, c = 1 and f =
            // 4, is box 11.
            const int i = 7 * c + f;
            // The limit also picks the width: 30 gives 3600 twips with room for 30 capitals, 10
            // gives 1500, any other 2400.
            const int limit = ContactBoxLimit(i);
            Box[static_cast<std::size_t>(i)] = MakeBox(i,
                                                       limit == 30   ? 3600
                                                       : limit == 10 ? 1500
                                                                     : 2400,
                                                       frame, limit == 30 ? 30 : 0);
            g->addWidget(Caption(captions[c][f], Box[static_cast<std::size_t>(i)], frame), f, 0);
            g->addWidget(Box[static_cast<std::size_t>(i)], f, 1);
        }
        layout->addWidget(frame);
    }
    // Chained only once the loop has filled every slot, since ChainBoxes dereferences each
    // pointer; box 6 leads on to box 7, joining the two contacts.
    ChainBoxes(std::vector<EntryBox*>(Box.begin(), Box.end()), OK, Cancel);
    for (int i = 0; i < 14; ++i)
        common::ui::SetLeaveCheck(Box[static_cast<std::size_t>(i)], [this, i](QWidget*) {
            EntryBox* b = Box[static_cast<std::size_t>(i)];
            const BoxResult r = LeaveContactBox(i, RecordText(b->text()), link_.Employee.Prompter);
            // The text is put back whether or not the focus may go, so the clerk sees at once what
            // the check made of it.
            common::ui::ShowPadded(b, ScreenText(r.Text));
            return !r.KeepFocus;
        });
    connect(OK, &QPushButton::clicked, this, &PersonalProfile_Emergencyfrm::OkPressed);
    connect(Cancel, &QPushButton::clicked, this, &PersonalProfile_Emergencyfrm::CancelPressed);
    layout->addLayout(buttons.Row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    common::ui::ApplyColourScheme(this, link_.Employee.Screen);

    const ContactBoxes shown = ContactsFromRecord(link_.Copies->EmployeeEditCopy2);
    for (std::size_t i = 0; i < 14; ++i)
        common::ui::ShowPadded(Box[i], ScreenText(shown[i]));
    common::ui::ResetEntryOverwriteFlags();
    // Taken after loading: with an earlier baseline the loaded contacts would themselves count as
    // typed entries.
    opened_ = common::ui::TypedEntries(*this);
}

void PersonalProfile_Emergencyfrm::OkPressed() {
    ContactBoxes boxes;
    for (std::size_t i = 0; i < 14; ++i)
        boxes[i] = RecordText(Box[i]->text());
    // The copy must hold the new contacts before it is passed up.
    StoreContacts(link_.Copies->EmployeeEditCopy2, boxes);
    PassCopyUp(link_, Category::Emergency);
    close();
}

// Declining the question leaves the screen open and the copy as it was; with nothing changed it is
// not asked.
void PersonalProfile_Emergencyfrm::CancelPressed() {
    // Typed entries are not dropped unasked: the profile's question, naming this category.
    if (common::ui::TypedEntries(*this) != opened_ &&
        !ConfirmProfileCancel({Category::Emergency}, link_.Employee.Prompter))
        return;
    DropCopy(link_);
    close();
}

} // namespace personnel::ui

#include "moc_PersonalProfile_Emergencyfrm.cpp"
