#include <QApplication>
#include <QTest>

#include "SubScreenFixture.h"
#include "common/ui/ScreenKeys.h"
#include "personnel/ui/PersonalProfile_EntryDetailsfrm.h"
#include "personnel/ui/PersonalProfile_LinkedDocumentFrame.h"
#include "personnel/ui/PersonalProfile_Listfrm.h"

using namespace personnel;
using namespace personnel::ui;
using platform::Answer;

namespace {

// Message boxes as a window manager closes them: the keys go to another window of the program (the main
// window, as seen under openbox), not back to the screen that asked.
class BoxesHandingKeysAway : public platform::ScriptedPrompter {
  public:
    explicit BoxesHandingKeysAway(QWidget* elsewhere) : elsewhere_(elsewhere) {}
    void Tell(const std::string& title, const std::string& text, platform::Icon icon) override {
        ScriptedPrompter::Tell(title, text, icon);
        HandAway();
    }
    Answer Ask(const std::string& title, const std::string& text, platform::Icon icon,
               platform::Buttons buttons, Answer defaultButton) override {
        const Answer a = ScriptedPrompter::Ask(title, text, icon, buttons, defaultButton);
        HandAway();
        return a;
    }

  private:
    void HandAway() {
        elsewhere_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(elsewhere_));
    }
    QWidget* elsewhere_;
};

// The program's "Word Loading" notice when it is on the screen, else null.
QWidget* WordLoadingNoticeShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Miscellaneous_WordLoadingfrm" && w->isVisible()) return w;
    return nullptr;
}

// Notes, as the word processor starts, whether the notice is up and what it shows.
class WordProcessorSeeingTheNotice : public platform::RecordingDocuments {
  public:
    std::vector<QString> NoticeCaptions;

  protected:
    std::string Hand(const std::string& name, const platform::Folder& at) override {
        QWidget* notice = WordLoadingNoticeShown();
        NoticeCaptions.push_back(notice ? notice->windowTitle() : QString());
        return RecordingDocuments::Hand(name, at);
    }
};

class LinkedDocumentScreens : public SubScreenFixture {
  protected:
    std::shared_ptr<WordProcessorSeeingTheNotice> Word = std::make_shared<WordProcessorSeeingTheNotice>();
    QString Chosen;
    QPointer<PersonalProfile_Listfrm> List;

    LinkedDocumentScreens() {
        Session.PracticeManagerAccess = -1;
        Session.EmployeeEditCopy = Session.CurrentEmployee;
        Folder.Write("let/DoNotdelete.doc", "template");
    }
    ~LinkedDocumentScreens() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->testAttribute(Qt::WA_DeleteOnClose) && w->isVisible()) w->close();
        Settle();
    }
    PersonalProfile_EntryDetailsfrm* OpenAdd(Section section, platform::Prompter* prompter = nullptr) {
        employees::ui::EmployeeScreenLink employee = Link();
        PersonnelScreenLink link(
            prompter ? employees::ui::EmployeeScreenLink{Session, *prompter, &EmployeeScreen, Button}
                     : employee);
        link.WordProcessor = Word;
        link.ChooseFile = [this](QWidget*, const QString& filter) {
            EXPECT_EQ(filter, "Word Documents (*.doc)");
            return Chosen;
        };
        link.Copies->EmployeeEditCopy2 = Session.EmployeeEditCopy;
        List = new PersonalProfile_Listfrm(link, section, nullptr);
        Show(List);
        List->AddButton->click();
        auto* dialog = qobject_cast<PersonalProfile_EntryDetailsfrm*>(List->Dialog.data());
        EXPECT_TRUE(dialog && dialog->DocumentFrame);
        return dialog;
    }
    static QLineEdit* PathBox(PersonalProfile_EntryDetailsfrm* d) {
        return static_cast<QLineEdit*>(d->Boxes.back());
    }
};

} // namespace

TEST_F(LinkedDocumentScreens, AppraisalLetterCreatedCopiedViewedAndOpenedFromTheList) {
    auto* dialog = OpenAdd(Section::Appraisals);
    ASSERT_TRUE(dialog);
    auto* frame = dialog->DocumentFrame;
    EXPECT_EQ(frame->BrowseBtn->objectName(), "BrowseBtn");
    EXPECT_FALSE(frame->CopyButton->isEnabled());
    dialog->SetBoxText(0, "01/05/2007");

    frame->CreateBtn->click();
    EXPECT_EQ(PathBox(dialog)->text(), ".\\let\\L0001.doc");
    // The word processor starts under the program's own notice, which is gone once it has started.
    EXPECT_EQ(Word->NoticeCaptions, (std::vector<QString>{"Word Loading"}));
    EXPECT_FALSE(WordLoadingNoticeShown());
    EXPECT_EQ(Session.Practice.DocumentCounter, 1);
    ASSERT_EQ(Word->Opened.size(), 1u);
    EXPECT_EQ(Word->Opened[0], Folder.Path / "let/L0001.doc");
    EXPECT_TRUE(frame->CopyButton->isEnabled()); // the stored relative form counts as elsewhere

    // Browse: cancelled changes nothing; a document elsewhere is taken whole, however long its path.
    Chosen.clear();
    frame->BrowseBtn->click();
    EXPECT_EQ(PathBox(dialog)->text(), ".\\let\\L0001.doc");
    Folder.Write("a folder with a long name for the letters of the practice/offer.doc", "the offer");
    Chosen = QString::fromStdString(
        (Folder.Path / "a folder with a long name for the letters of the practice/offer.doc").string());
    frame->BrowseBtn->click();
    PathBox(dialog)->setFocus();
    dialog->OK->setFocus();
    Settle();
    EXPECT_EQ(PathBox(dialog)->text(), Chosen);
    EXPECT_TRUE(Prompter.History().empty());
    SaveScreenshot(dialog, "PersonalProfile_AppraisalDetailsfrm");

    Prompter.QueueAnswer(Answer::Yes);
    frame->CopyButton->click();
    EXPECT_EQ(PathBox(dialog)->text(), ".\\let\\L0002.doc");
    EXPECT_EQ(Folder.Read("let/L0002.doc"), "the offer");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Creating a copy.", "Successful copy."}));
    frame->Link->click();
    EXPECT_EQ(Word->Opened.back(), Folder.Path / "let/L0002.doc");
    EXPECT_EQ(Word->NoticeCaptions.back(), "Word Loading");
    EXPECT_FALSE(WordLoadingNoticeShown());

    dialog->OK->click();
    Settle();
    ASSERT_TRUE(List);
    EXPECT_EQ(List->Grid->item(0, List->DocumentColumn())->text(), ".\\let\\L0002.doc");
    // A double-click on the document column opens the document and opens no entry dialog.
    const auto opened = Word->Opened.size();
    emit List->Grid->cellDoubleClicked(0, List->DocumentColumn());
    EXPECT_EQ(Word->Opened.size(), opened + 1);
    EXPECT_FALSE(List->Dialog);
    // An empty document column does nothing.
    emit List->Grid->cellDoubleClicked(1, List->DocumentColumn());
    EXPECT_EQ(Word->Opened.size(), opened + 1);
}

TEST_F(LinkedDocumentScreens, DocumentsScreenViewNeedsAPathAndATypedPathIsHeldTo50) {
    auto* dialog = OpenAdd(Section::Documents);
    ASSERT_TRUE(dialog);
    auto* frame = dialog->DocumentFrame;
    EXPECT_EQ(frame->BrowseBtn->objectName(), "SSCommand1");
    EXPECT_FALSE(frame->Link->isEnabled());
    const QString typed = "/home/practice/letters/" + QString(37, 'x') + ".doc";
    Type(PathBox(dialog), typed, dialog->OK);
    EXPECT_EQ(PathBox(dialog)->text(), typed.left(50));
    EXPECT_EQ(Titles(), std::vector<std::string>{"Too mant characters."});
    EXPECT_TRUE(frame->Link->isEnabled());
    EXPECT_FALSE(frame->CopyButton->isEnabled()); // cut, it no longer ends in .doc

    // The word processor cannot open it: the lists' and documents' viewing message.
    frame->Link->click();
    EXPECT_EQ(Prompter.History().back().Title, "Error in viewing document");
    EXPECT_TRUE(Word->Opened.empty());
}

// After the copy's messages the entry has the keys again: Enter on its OK stores the entry, whichever
// window the window manager handed the keys to when the last box closed.
TEST_F(LinkedDocumentScreens, AfterACopyTheEntryKeepsTheKeysAndEnterOnOkStores) {
    QWidget mainWindow;
    mainWindow.setWindowTitle("main window");
    Show(&mainWindow);
    BoxesHandingKeysAway boxes(&mainWindow);
    boxes.QueueAnswer(Answer::Yes);
    Folder.Write("elsewhere/memo.doc", "the memo");
    // Held by a guarded pointer: the entry deletes itself as it closes.
    QPointer<PersonalProfile_EntryDetailsfrm> dialog = OpenAdd(Section::Appraisals, &boxes);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->SetBoxText(0, "01/06/2007");
    Chosen = QString::fromStdString((Folder.Path / "elsewhere/memo.doc").string());
    dialog->DocumentFrame->BrowseBtn->click();
    dialog->DocumentFrame->CopyButton->setFocus(Qt::TabFocusReason);

    QTest::keyClick(dialog->DocumentFrame->CopyButton, Qt::Key_Return);
    ASSERT_EQ(boxes.History().size(), 2u);
    EXPECT_EQ(boxes.History().back().Title, "Successful copy.");
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && dialog->isAncestorOf(focus));

    // Tab on to OK and Enter, as the keyboard goes: the entry is stored and the list has the keys.
    dialog->OK->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    EXPECT_TRUE(!dialog || !dialog->isVisible());
    ASSERT_TRUE(List);
    EXPECT_EQ(List->Grid->item(0, List->DocumentColumn())->text(), ".\\let\\L0001.doc");
    SaveScreenshot(List, "PersonalProfile_Appraisalfrm-after-copy");
}
