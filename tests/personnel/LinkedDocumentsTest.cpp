/*
 * Checks how letters linked to personnel entries are numbered, created, copied, resolved and
 * opened, using real temporary folders. A scripted prompter supplies answers and keeps the
 * messages shown, while a recording word processor keeps the paths it was given or fails on
 * request. The last used number lives in the practice settings on disc, so a create or copy reads
 * it, passes over files that already exist, stores the new number and then works on the file. Many
 * checks therefore look at the counter, the folder and the last message together.
 */
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "ReadFailure.h"
#include "SwappedFolder.h"
#include "TempFolder.h"
#include "personnel/LinkedDocuments.h"
#include "store/PracticeSettings.h"

namespace {

using namespace personnel;
namespace fs = std::filesystem;

// Each test gets its own folder, prompter and word processor, but within a test their records
// build up: History and Opened keep what earlier calls added, so checks use the last item or an
// exact count.
class LinkedDocumentsTest : public testing::Test {
  protected:
    TempFolder folder;
    platform::ScriptedPrompter prompter;
    platform::RecordingDocuments word;

    // Reads the settings, changes one field and writes them back, so the other settings survive.
    // The counter is held in 16 bits, which the values up to 9999 used here fit.
    void SetCounter(int n) {
        auto s = store::ReadPracticeSettings(OpenDataSet(folder.Path)).Settings;
        s.DocumentCounter = static_cast<std::int16_t>(n);
        store::WritePracticeSettings(OpenDataSet(folder.Path), s);
    }
    // Opens the data set afresh each time, so the value comes from what was stored and not from a
    // copy held by the test.
    int Counter() { return store::ReadPracticeSettings(OpenDataSet(folder.Path)).Settings.DocumentCounter; }
    // Calling back() on an empty history would be undefined, so a prompter that has shown nothing
    // gives an empty title.
    std::string LastTitle() { return prompter.History().empty() ? "" : prompter.History().back().Title; }
};

TEST_F(LinkedDocumentsTest, NextNumberSkipsDocumentsThatExistAndNeverWraps) {
    struct Case {
        int Counter;
        std::vector<std::string> Existing;
        int Expected;
    };
    // The search starts one above the counter. From 3 with L0004 to L0006 present it passes 4, 5
    // and 6 and gives 7. Zero means that no number is left: 9999 is the highest, so 9998 with
    // L9999.doc present has nowhere to go. A negative counter counts as nothing used and gives 1.
    const std::vector<Case> cases = {
        {0, {}, 1},
        {6, {}, 7},
        // A counter restored from an older backup: the documents made since are skipped.
        {3, {"let/L0004.doc", "let/L0005.doc", "let/L0006.doc"}, 7},
        // Names are matched without regard to case.
        {3, {"LET/l0004.DOC"}, 5},
        {9998, {}, 9999},
        {9998, {"let/L9999.doc"}, 0},
        {9999, {}, 0},
        {-5, {}, 1},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case keeps the files of one case from being skipped over in the
        // next.
        TempFolder f;
        for (const auto& e : c.Existing)
            f.Write(e, "x");
        EXPECT_EQ(NextDocumentNumber(platform::Folder::OpenOwn(f.Path), c.Counter), c.Expected) << c.Counter;
    }
    // The number is padded with zeros to four digits, which is why the numbering ends at 9999.
    EXPECT_EQ(DocumentFileName(7), "L0007.doc");
    EXPECT_EQ(DocumentFileName(123), "L0123.doc");
    // The screen decides the spelling of the folder in the stored position: small letters for
    // appraisals, capitals for documents.
    EXPECT_EQ(DocumentPosition(DocumentScreen::Appraisal, 7), ".\\let\\L0007.doc");
    EXPECT_EQ(DocumentPosition(DocumentScreen::Documents, 7), ".\\LET\\L0007.doc");
}

TEST_F(LinkedDocumentsTest, CreateCopiesTheTemplateIntoTheNextNumberAndOpensIt) {
    folder.Write("let/DoNotdelete.doc", "template bytes");
    SetCounter(6);
    const auto out =
        CreateDocument(platform::Folder::OpenOwn(folder.Path), DocumentScreen::Appraisal, word, prompter);
    ASSERT_TRUE(out.Done);
    EXPECT_EQ(out.PathBox, ".\\let\\L0007.doc");
    EXPECT_EQ(out.DocumentCounter, 7);
    EXPECT_EQ(Counter(), 7);
    EXPECT_EQ(folder.Read("let/L0007.doc"), "template bytes");
    ASSERT_EQ(word.Opened.size(), 1u);
    // The word processor is given the full path on disc, while the path box gets the relative form
    // with backslashes.
    EXPECT_EQ(word.Opened[0], folder.Path / "let/L0007.doc");
    // A successful create is silent; only failures show a message.
    EXPECT_TRUE(prompter.History().empty());

    // The documents screen writes its own spelling; the existing folder is used whatever its case.
    const auto letter =
        CreateDocument(platform::Folder::OpenOwn(folder.Path), DocumentScreen::Documents, word, prompter);
    EXPECT_EQ(letter.PathBox, ".\\LET\\L0008.doc");
    EXPECT_EQ(folder.Read("let/L0008.doc"), "template bytes");
}

TEST_F(LinkedDocumentsTest, CreateNeverReplacesADocumentLeftByAnOlderCounter) {
    folder.Write("let/DoNotdelete.doc", "template");
    folder.Write("let/L0003.doc", "a letter written earlier");
    SetCounter(2);
    const auto out =
        CreateDocument(platform::Folder::OpenOwn(folder.Path), DocumentScreen::Discipline, word, prompter);
    EXPECT_EQ(out.PathBox, ".\\let\\L0004.doc");
    EXPECT_EQ(folder.Read("let/L0003.doc"), "a letter written earlier");
    // The counter moves to the number really used. It was 2 and L0003.doc was passed over, so 4 is
    // stored and not 3.
    EXPECT_EQ(Counter(), 4);
}

TEST_F(LinkedDocumentsTest, CreateFailuresAndThePathBox) {
    // No template: its message (worded by screen), the number used, the next create takes the following.
    SetCounter(6);
    // The appraisal and discipline screens share a title but differ in their text, so the texts
    // are checked separately below by their place in the history.
    for (auto [screen, title] : {std::pair{DocumentScreen::Appraisal, "Fault in document creation."},
                                 std::pair{DocumentScreen::Discipline, "Fault in document creation."},
                                 std::pair{DocumentScreen::Documents, "Fault in letter creation."}}) {
        const auto out = CreateDocument(platform::Folder::OpenOwn(folder.Path), screen, word, prompter);
        EXPECT_FALSE(out.Done);
        EXPECT_EQ(LastTitle(), title);
    }
    EXPECT_NE(prompter.History()[0].Text.find("in the 'let' sub-folder"), std::string::npos);
    EXPECT_NE(prompter.History()[1].Text.find("in the letters sub-folder"), std::string::npos);
    // The three failed tries used 7, 8 and 9. A number is spent before the template is copied, so
    // a failure does not give it back.
    EXPECT_EQ(Counter(), 9);
    EXPECT_TRUE(word.Opened.empty());

    // The word processor does not start: the message, the path box as it was; the copy made stays in the
    // folder and its number stays used, so the next try makes L0011.doc.
    folder.Write("let/DoNotdelete.doc", "template");
    // From here each attempt to open a document fails, until the text is cleared again.
    word.Failure = "no word processor";
    const auto out =
        CreateDocument(platform::Folder::OpenOwn(folder.Path), DocumentScreen::Documents, word, prompter);
    EXPECT_FALSE(out.Done);
    EXPECT_EQ(LastTitle(), "Error in creating letter");
    EXPECT_EQ(folder.Read("let/L0010.doc"), "template");
    EXPECT_EQ(Counter(), 10);
    // The outcome carries the new counter even though the create failed, so the caller can keep in
    // step with the stored settings.
    EXPECT_EQ(out.DocumentCounter, 10);
    word.Failure.clear();
    const auto again =
        CreateDocument(platform::Folder::OpenOwn(folder.Path), DocumentScreen::Documents, word, prompter);
    EXPECT_TRUE(again.Done);
    EXPECT_EQ(again.PathBox, ".\\LET\\L0011.doc");
    EXPECT_EQ(Counter(), 11);
}

// A file the buttons need that stands but cannot be read (a failing disc): the message names it and gives
// that reason, never a missing word processor or a deleted template, and nothing is opened.
TEST_F(LinkedDocumentsTest, AnUnreadableFileIsNamedAsTheReason) {
    folder.Write("let/DoNotdelete.doc", "template");
    folder.Write("elsewhere/memo.doc", "memo");
    SetCounter(4);
    // CounterKept is true where the settings themselves cannot be read, so no new number can have
    // been stored. False means that the counter is not checked for that case, not that it must
    // have moved.
    struct Case {
        const char* Unreadable;
        bool Copy;
        const char* Named;
        bool CounterKept;
    } cases[] = {
        {"Pract07.dat", false, "Pract07.dat", true},
        {"Pract07.dat", true, "Pract07.dat", true},
        {"let/DoNotdelete.doc", false, "DoNotdelete.doc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Unreadable) + (c.Copy ? " (copy)" : " (create)"));
        // Taken before the failure is set up, because reading the counter needs the settings file
        // that two of the cases make unreadable.
        const int before = Counter();
        {
            // The failure lasts until the end of this inner block. It has to be over before
            // Counter() is called again below, since that reads the same settings file.
            const ReadFailure failing(folder / c.Unreadable);
            const platform::Folder data = platform::Folder::OpenOwn(folder.Path);
            const auto out = c.Copy ? CopyDocument(data, DocumentScreen::Documents,
                                                   (folder.Path / "elsewhere/memo.doc").string(), prompter)
                                    : CreateDocument(data, DocumentScreen::Documents, word, prompter);
            EXPECT_FALSE(out.Done);
        }
        const std::string said = prompter.History().back().Text;
        EXPECT_NE(said.find(c.Named), std::string::npos) << said;
        // The wrong explanations are ruled out by their key words: a message about the word
        // processor would contain the first, one about a missing template the second.
        EXPECT_EQ(said.find("Word"), std::string::npos) << said;
        EXPECT_EQ(said.find("deleted"), std::string::npos) << said;
        if (c.CounterKept) {
            EXPECT_EQ(Counter(), before);
        }
        EXPECT_TRUE(word.Opened.empty());
    }
}

TEST_F(LinkedDocumentsTest, CreateAndCopyRefuseWhenNoNumberIsLeft) {
    folder.Write("let/DoNotdelete.doc", "template");
    folder.Write("elsewhere/memo.doc", "memo");
    // The highest number is already used, so both buttons must refuse although the template and
    // the source file are there.
    SetCounter(9999);
    EXPECT_FALSE(
        CreateDocument(platform::Folder::OpenOwn(folder.Path), DocumentScreen::Appraisal, word, prompter)
            .Done);
    EXPECT_EQ(LastTitle(), "No document numbers left");
    EXPECT_FALSE(CopyDocument(platform::Folder::OpenOwn(folder.Path), DocumentScreen::Appraisal,
                              "elsewhere/memo.doc", prompter)
                     .Done);
    EXPECT_EQ(LastTitle(), "No document numbers left");
    EXPECT_EQ(Counter(), 9999);
    // Wrapping round would have produced one of these two names, with the risk of writing over an
    // early letter.
    EXPECT_FALSE(fs::exists(folder / "let/L0000.doc"));
    EXPECT_FALSE(fs::exists(folder / "let/L0001.doc"));
}

TEST_F(LinkedDocumentsTest, CopyAsksFirstAndCopiesIntoTheNextNumber) {
    folder.Write("elsewhere/memo.doc", "the memo");
    SetCounter(2);
    // No: nothing changes, on every screen.
    for (auto screen : {DocumentScreen::Appraisal, DocumentScreen::Discipline, DocumentScreen::Documents}) {
        prompter.QueueAnswer(platform::Answer::No);
        EXPECT_FALSE(
            CopyDocument(platform::Folder::OpenOwn(folder.Path), screen, "elsewhere/memo.doc", prompter)
                .Done);
        EXPECT_EQ(LastTitle(), "Creating a copy.");
    }
    // A number is taken only after the question is answered Yes, so three refusals leave the
    // counter alone.
    EXPECT_EQ(Counter(), 2);

    // The new position stands in the path box before the success message tells the clerk so.
    const std::string source = (folder.Path / "elsewhere/memo.doc").string();
    std::string placed, shownBefore;
    // No answer is queued for this call, and the copy goes ahead. The last argument is called with
    // the new position as soon as it is known to hold.
    const auto out = CopyDocument(platform::Folder::OpenOwn(folder.Path), DocumentScreen::Discipline, source,
                                  prompter, [&](const std::string& position) {
                                      placed = position;
                                      // Notes which message was the latest at the moment of the
                                      // call. It is still the question, which proves that the
                                      // success message had not yet been shown.
                                      shownBefore = LastTitle();
                                  });
    ASSERT_TRUE(out.Done);
    EXPECT_EQ(placed, ".\\let\\L0003.doc");
    EXPECT_EQ(shownBefore, "Creating a copy.");
    EXPECT_EQ(out.PathBox, ".\\let\\L0003.doc");
    EXPECT_EQ(folder.Read("let/L0003.doc"), "the memo");
    EXPECT_EQ(LastTitle(), "Successful copy.");
    EXPECT_EQ(Counter(), 3);

    // A source that cannot be found still uses its number.
    EXPECT_FALSE(CopyDocument(platform::Folder::OpenOwn(folder.Path), DocumentScreen::Documents,
                              "D:\\NOTES\\MEMO.DOC", prompter)
                     .Done);
    EXPECT_EQ(LastTitle(), "Error in copying");
    EXPECT_NE(prompter.History().back().Text.find("could not be identified"), std::string::npos);
    // The counter goes from 3 to 4 although nothing was copied, in the same way as a create
    // without a template.
    EXPECT_EQ(Counter(), 4);
    EXPECT_FALSE(fs::exists(folder / "let/L0004.doc"));
}

// The button is offered for a .doc file that does not lie under the data folder. Case, the
// direction of the slashes and surrounding spaces make no difference. A relative position such as
// .\let\L0003.doc does not begin with the data folder's path and so counts as outside it. Other
// extensions, .docx among them, and blank boxes give false.
TEST_F(LinkedDocumentsTest, CopyButtonRule) {
    // The test creates none of these paths, so the answers rest on the text of the path alone.
    const fs::path pay = "/home/pay";
    const std::vector<std::pair<std::string, bool>> cases = {
        {"/home/pay/let/L0003.doc", false},
        {"/HOME/PAY/LET/l0003.DOC", false},
        {"/home/pay\\let\\L0003.doc", false},
        {"/home/notes/MEMO.DOC", true},
        {".\\let\\L0003.doc", true},
        {"  /home/notes/memo.doc  ", true},
        {"/home/notes/MEMO.TXT", false},
        {"/home/notes/memo.docx", false},
        {"", false},
        {"   ", false},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(Checkcopybutton(path, pay), expected) << path;
}

// An empty result means that the position is refused or leads to nothing. Accepted positions come
// back with the spelling found on disc: .\let\L0003.doc gives LET/l0003.DOC.
TEST_F(LinkedDocumentsTest, OnlyWordProcessorFilesAreResolved) {
    folder.Write("LET/l0003.DOC", "x");
    folder.Write("notes/plan.odt", "x");
    folder.Write("notes/plan.txt", "x");
    folder.Write("notes/run.sh", "x");
    // A folder may carry a document's extension, so the name alone is not enough; the thing found
    // must be a file.
    fs::create_directories(folder / "notes/folder.doc");
    TempFolder outside;
    outside.Write("memo.RTF", "x");
    fs::create_directories(outside / "drawer.doc");
    // The link has an accepted extension and leads to a real document, so it can only be refused
    // for being a link.
    fs::create_symlink(outside / "memo.RTF", outside / "link.rtf");
    // A full path may point outside the data folder, as memo.RTF does. A relative one may not
    // contain "..", even where it would lead back to a letter that exists, as the two cases with
    // it show. The position with a drive letter finds nothing here.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {".\\let\\L0003.doc", (folder.Path / "LET/l0003.DOC").string()},
        {"let/L0003.doc", (folder.Path / "LET/l0003.DOC").string()},
        {" .\\Notes\\plan.ODT ", (folder.Path / "notes/plan.odt").string()},
        {(outside.Path / "memo.RTF").string(), (outside.Path / "memo.RTF").string()},
        {(outside.Path / "drawer.doc").string(), ""},
        {(outside.Path / "link.rtf").string(), ""},
        {(outside.Path / "gone.doc").string(), ""},
        {".\\notes\\plan.txt", ""},
        {"notes/run.sh", ""},
        {"notes/folder.doc", ""},
        {".\\let\\L0009.doc", ""},
        {"..\\" + folder.Path.filename().string() + "\\let\\L0003.doc", ""},
        {"notes/../let/L0003.doc", ""},
        {"C:\\PAY\\let\\L0003.doc", ""},
        {"", ""},
    };
    for (const auto& [position, expected] : cases) {
        const auto got = ResolveDocumentPosition(platform::Folder::OpenOwn(folder.Path), position);
        // A missing result is compared as an empty text, so one table can hold both outcomes.
        EXPECT_EQ(got ? got->string() : "", expected) << position;
    }
}

TEST_F(LinkedDocumentsTest, ViewingOpensThePositionOrSaysWhy) {
    folder.Write("let/L0001.doc", "x");
    int notices = 0;
    // Showing adds one and hiding takes one away, so a notice left standing after the call would
    // make the total 1.
    const LoadingNotice notice = [&](bool show) { notices += show ? 1 : -1; };
    EXPECT_TRUE(OpenLinkedDocument(platform::Folder::OpenOwn(folder.Path), DocumentScreen::Appraisal,
                                   ".\\let\\L0001.doc", word, prompter, notice));
    EXPECT_EQ(word.Opened.back(), folder.Path / "let/L0001.doc");
    EXPECT_EQ(notices, 0);

    struct Case {
        DocumentScreen Screen;
        std::string Box;
        std::string Title;
        std::string Start;
    };
    // A box that is empty or holds only spaces gets the "no record" text, worded for its screen. A
    // box with something in it that cannot be used gets the "unable to identify" text: L0002.doc
    // does not exist, and /bin/sh is not a document.
    const std::vector<Case> cases = {
        {DocumentScreen::Appraisal, "", "Error",
         "There is no record of a linked document for this appraisal entry."},
        {DocumentScreen::Discipline, " ", "Error",
         "There is no record of a linked document for this discipline entry."},
        {DocumentScreen::Documents, "", "Error", "There is no record of a linked document for this entry."},
        {DocumentScreen::Appraisal, ".\\let\\L0002.doc", "Error in viewing document",
         "The payroll program has been unable to identify the linked document."},
        {DocumentScreen::Documents, "/bin/sh", "Error in viewing document",
         "The payroll program has been unable to identify the document."},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(
            OpenLinkedDocument(platform::Folder::OpenOwn(folder.Path), c.Screen, c.Box, word, prompter));
        EXPECT_EQ(prompter.History().back().Title, c.Title);
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the message begins with the expected words.
        EXPECT_EQ(prompter.History().back().Text.rfind(c.Start, 0), 0u) << c.Box;
    }
    // The single opening is the successful one at the top; none of the refused cases reached the
    // word processor.
    EXPECT_EQ(word.Opened.size(), 1u);

    // The word processor fails to start.
    word.Failure = "cannot start";
    // L0001.doc exists and opened earlier, so the message must come from the word processor's
    // failure.
    EXPECT_FALSE(
        OpenListDocument(platform::Folder::OpenOwn(folder.Path), ".\\let\\L0001.doc", word, prompter));
    EXPECT_EQ(prompter.History().back().Title, "Error in viewing document");
    // The lists' double-click on an empty position does nothing.
    const auto shown = prompter.History().size();
    EXPECT_FALSE(OpenListDocument(platform::Folder::OpenOwn(folder.Path), "  ", word, prompter));
    EXPECT_EQ(prompter.History().size(), shown);
}

// The data folder moved aside and a link to another folder left at its name while the program holds it:
// neither a letter viewed nor one made is handed over from the other folder, and the clerk is told why.
TEST_F(LinkedDocumentsTest, AFolderSwappedForALinkHandsTheWordProcessorNothing) {
    folder.Write("data/let/L0001.doc", "the practice's letter");
    folder.Write("data/let/DoNotdelete.doc", "template");
    // The other folder holds the letter that viewing would find by name, and also L0002.doc, the
    // name a new letter would take after L0001.doc. Its contents show at the end whether anything
    // was written there.
    for (const char* letter : {"other/let/L0001.doc", "other/let/L0002.doc"})
        folder.Write(letter, "someone else's");
    // The folder must be opened before the swap: the refusals depend on the program holding the
    // first folder while its name leads to another.
    const auto held = platform::Folder::OpenOwn(folder / "data");
    SwapForLink(folder / "data", folder / "other");
    // The folder named is the data folder, or its letters folder below it.
    const std::string refusal = "The folder " + (folder / "data").string();
    // Looks at the latest message only, so it is called straight after each refused action.
    const auto refused = [&] {
        const std::string text = prompter.History().empty() ? "" : prompter.History().back().Text;
        EXPECT_EQ(LastTitle(), "Error");
        EXPECT_EQ(text.rfind(refusal, 0), 0u) << text;
        EXPECT_NE(text.find(" is no longer the folder the payroll program opened"), std::string::npos)
            << text;
    };
    EXPECT_FALSE(OpenLinkedDocument(held, DocumentScreen::Appraisal, ".\\let\\L0001.doc", word, prompter));
    refused();
    EXPECT_FALSE(OpenListDocument(held, ".\\let\\L0001.doc", word, prompter));
    refused();
    EXPECT_FALSE(CreateDocument(held, DocumentScreen::Documents, word, prompter).Done);
    refused();
    EXPECT_TRUE(word.Opened.empty());
    EXPECT_EQ(folder.Read("other/let/L0002.doc"), "someone else's");
}

} // namespace
