/*
 * Prints employee booklets onto a recording canvas and checks which employees and sections appear,
 * where they stand on the page and how pages are numbered. The BookletPrint fixture holds the
 * employee folder, the practice settings, the canvas and one print job. A test adds employees,
 * changes the returned records, writes them back and then calls Print with a Request. Two plain
 * tests cover the wrapping of notes and the choice of options that are enabled. The cancel test
 * uses its own job, since it needs a progress object it can control.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PrintJobDefaults.h"
#include "RecordedText.h"
#include "app/AppTestData.h"
#include "personnel/Booklet.h"
#include "platform/RecordingCanvas.h"

using namespace personnel;
using platform::PrintCall;

namespace {

const AlertPrintStamp BookletStamp{{12, 12, 2007}, 9, 30, {192, 192, 192}};

// Finds where a text ends, to check labels that are aligned on the right. Width depends on the
// font, so the text's own font is set for measuring and the canvas font is put back afterwards.
double RightEnd(platform::RecordingCanvas& c, const PrintCall& t) {
    platform::PrintFont f = c.Font();
    c.SetFont(t.Font);
    const double end = t.X1 + c.TextWidth(t.Text);
    c.SetFont(f);
    return end;
}

// Starts with every option off and switches on those listed; order and repeats make no difference.
BookletIncludes Only(std::initializer_list<BookletOption> options) {
    BookletIncludes include{};
    for (BookletOption o : options)
        include[static_cast<std::size_t>(o)] = true;
    return include;
}

// Each test gets a fresh fixture, but the prints within one test share the job, the folder and the
// prompter.
class BookletPrint : public testing::Test {
  protected:
    ShippedFolder folder;
    store::PracticeSettings practice;
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter prompter;
    // Must stay below canvas and prompter: members are built in the order they are declared, and
    // the job is given both.
    common::PrintJob job{canvas, prompter, NewPracticePrint, Unwatched()};
    std::vector<std::tuple<std::string, double, double>> photos;
    // Stands in for drawing the photograph: it notes the employee's name and the position asked
    // for, and draws nothing.
    PhotoPrinter photo = [this](common::PrintJob&, int, const store::EmployeeRecord& r, double x, double y) {
        photos.emplace_back(store::EmployeeFullName(r), x, y);
    };

    // Returns a copy of the stored record. Later changes to it reach the booklet only after Write.
    store::EmployeeRecord Add(int slot, const std::string& name, int type) {
        auto r = folder.AddEmployee(slot, name, "Smith");
        r.EmployeeType = static_cast<std::int16_t>(type);
        folder.Data.WriteEmployeeRecord(slot, r);
        return r;
    }
    void Write(int slot, store::EmployeeRecord r) { folder.Data.WriteEmployeeRecord(slot, r); }
    // Clears the recorded calls and photographs first, so the results always belong to the latest
    // print. The prompter's history is not cleared and grows over the whole test.
    bool Print(BookletRequest request) {
        canvas.ClearCalls();
        photos.clear();
        return PrintEmployeeBooklet(job, folder.Data, practice, request, BookletStamp, photo);
    }
    // Asks with practice-manager access. Tests of a lower access switch PracticeManager off
    // afterwards.
    static BookletRequest Request(BookletChoice choice, BookletIncludes include, int employee = 0) {
        BookletRequest r;
        r.Choice = choice;
        r.Employee = employee;
        r.Include = include;
        r.PracticeManager = true;
        return r;
    }
};

} // namespace

// Checks the two limits of a wrapped note, 60 characters a line and 100 lines in all, and how
// blanks and line breaks are treated.
TEST(WrapNoteText, LinesOfSixtyBrokenAfterABlank) {
    struct Case {
        const char* Name;
        std::string Note;
        std::vector<std::string> Lines;
    };
    const std::string sixty(60, 'a');
    // A line broken at a blank keeps that blank at its end. With 55 letters, a blank and
    // "cdefghij", the word would end at character 64, so the line stops after the blank at 56 and
    // the word moves down whole. Blanks around the whole note are dropped, an empty line between
    // two breaks is kept, and a word longer than a line is cut at 60.
    const Case cases[] = {
        {"empty", "", {}},
        {"blanks only", "   ", {}},
        {"short", "  Off sick  ", {"Off sick"}},
        {"130 characters without a blank",
         std::string(130, 'x'),
         {std::string(60, 'x'), std::string(60, 'x'), std::string(10, 'x')}},
        {"two sentences between two line breaks",
         "First one.\r\n\r\nSecond one.",
         {"First one.", "", "Second one."}},
        {"line feeds alone break as well", "One\nTwo", {"One", "Two"}},
        {"a break at the very end adds nothing", "One\r\n", {"One"}},
        {"broken after the last blank within sixty",
         std::string(55, 'b') + " cdefghij klm",
         {std::string(55, 'b') + " ", "cdefghij klm"}},
        {"a blank at sixty ends the line",
         sixty.substr(0, 59) + " next",
         {sixty.substr(0, 59) + " ", "next"}},
        {"exactly sixty is one line", sixty, {sixty}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapNoteText(c.Note), c.Lines) << c.Name;

    // Both ways of running past the limit are tried: 150 short lines, and 7000 characters without
    // a blank, which would need 117 lines of 60. Each stops at 100.
    std::string many;
    for (int k = 0; k < 150; ++k)
        many += "line\r\n";
    EXPECT_EQ(WrapNoteText(many).size(), 100u);
    EXPECT_EQ(WrapNoteText(std::string(7000, 'z')).size(), 100u);
}

TEST(BookletOptions, EnabledByAccessBankingAndBasicDetails) {
    const auto on = [](std::initializer_list<BookletOption> o) { return Only(o); };
    // Basic details are enabled in all four combinations. Training, previous pay and absence
    // follow the first flag. Emergency contacts, photograph and memos are there with all three
    // flags set and missing from the other three combinations. Pension and bank details do not
    // need the first flag.
    EXPECT_EQ(EnabledBookletOptions(true, true, true),
              on({BasicDetails, EmergencyContacts, NHSPensionDetails, BankDetails, Photograph, PersonalMemos,
                  TrainingCourses, PreviousPay, AbsenceDetails}));
    EXPECT_EQ(EnabledBookletOptions(true, false, false),
              on({BasicDetails, TrainingCourses, PreviousPay, AbsenceDetails}));
    EXPECT_EQ(EnabledBookletOptions(false, true, true), on({BasicDetails, NHSPensionDetails, BankDetails}));
    EXPECT_EQ(EnabledBookletOptions(false, false, false), on({BasicDetails}));
}

TEST_F(BookletPrint, EmployeesChosenByTypeAndPartnersNever) {
    const int types[] = {1, 2, 3, 4, 5, 6, 7};
    // The slot number equals the employee type, so the printed names show directly which types
    // were taken.
    for (int k = 0; k < 7; ++k)
        Add(k + 1, "Type" + std::to_string(types[k]), types[k]);
    struct Case {
        BookletChoice Choice;
        int Employee;
        std::vector<std::string> Printed;
    };
    // All employees means types 1 to 3, and types 4 to 6 need the second choice. Type 7 is left
    // out even when chosen singly, and the print then returns false.
    const Case cases[] = {
        {BookletChoice::AllEmployees, 0, {"Type1 Smith", "Type2 Smith", "Type3 Smith"}},
        {BookletChoice::RegistrarsAndAssistants, 0, {"Type4 Smith", "Type5 Smith", "Type6 Smith"}},
        {BookletChoice::SingleEmployee, 5, {"Type5 Smith"}},
        {BookletChoice::SingleEmployee, 7, {}},
    };
    for (const Case& c : cases) {
        const bool printed = Print(Request(c.Choice, Only({BasicDetails}), c.Employee));
        EXPECT_EQ(printed, !c.Printed.empty());
        std::vector<std::string> names;
        // The employee's name is picked out by its font size of 18, which gives one entry for each
        // booklet in printing order.
        for (const auto& t : Texts(canvas))
            if (t.Font.Size == 18) names.push_back(t.Text);
        EXPECT_EQ(names, c.Printed);
    }
    // Employee 0 means that none was selected. This is the only request of the test that brings up
    // a message, as the single history entry shows; the partner in slot 7 was passed over
    // silently.
    EXPECT_FALSE(Print(Request(BookletChoice::SingleEmployee, Only({BasicDetails}), 0)));
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Selection Error");
    EXPECT_EQ(prompter.History()[0].Text, "You have not selected an employee.");
}

TEST_F(BookletPrint, TrainingAloneHasNoBasicPage) {
    auto r = Add(1, "Tess", 1);
    WriteEntry(r, Section::Training, 1, {"01/05/2007", "1", "Leeds", "First aid", "StJohn", "10", "0"});
    Write(1, r);
    ASSERT_TRUE(Print(Request(BookletChoice::AllEmployees, Only({TrainingCourses}))));
    const auto texts = Texts(canvas);
    // This heading belongs to the basic details page, so its absence shows that the page was left
    // out.
    EXPECT_EQ(Find(texts, "Present Employment"), nullptr);
    EXPECT_NE(Find(texts, "Summary of training courses attended."), nullptr);
    EXPECT_NE(Find(texts, "First aid"), nullptr);
    EXPECT_TRUE(photos.empty()); // the photograph only when ticked
}

TEST_F(BookletPrint, SeveralPostsOneRowEachThenTheExtrasAndTheRule) {
    auto r = Add(1, "Mary", 2);
    // BudgetHead is an index into these names, and the name is printed in brackets after the
    // post's title.
    practice.BudgetNames[3] = "Nursing";
    const char* titles[] = {"Nurse", "Receptionist", "Cleaner"};
    for (std::size_t k = 0; k < 3; ++k) {
        store::SetInUse(r.Posts[k].InUse, true);
        r.Posts[k].Title.Set(titles[k]);
        r.Posts[k].BudgetHead = 3;
        r.Posts[k].HoursPerWeek = 10;
        // As a float this is stored slightly above 500.005, so it rounds up to 500.01 on the page.
        r.Posts[k].MonthlySalary = 500.005f;
    }
    // Two separate payments with an empty place between them; they are printed as one sum, 10 +
    // 2.5 = 12.50.
    r.ExtraPayments[0].Amount = 10;
    r.ExtraPayments[2].Amount = 2.5f;
    Write(1, r);
    ASSERT_TRUE(Print(Request(BookletChoice::AllEmployees, Only({BasicDetails}))));
    const auto texts = Texts(canvas);
    // Present Employment at 45, the pay rows from 67.
    EXPECT_DOUBLE_EQ(Find(texts, "Present Employment")->Y1, 45);
    // Post rows are 5 apart, so the third stands at 67 + 2 x 5 = 77. The extras follow at 82 and
    // the closing rule at 89.
    EXPECT_DOUBLE_EQ(Find(texts, "Nurse (Nursing)")->Y1, 67);
    EXPECT_DOUBLE_EQ(Find(texts, "Cleaner (Nursing)")->Y1, 77);
    EXPECT_EQ(Find(texts, "Cleaner (Nursing)")->Font.Size, 8);
    EXPECT_DOUBLE_EQ(Find(texts, "Extra Addition")->Y1, 82);
    EXPECT_EQ(Find(texts, "Extra Addition")->Font.Size, 10);
    EXPECT_NE(Find(texts, "12.50"), nullptr);
    // Once for each of the three posts.
    EXPECT_EQ(Count(texts, "500.01"), 3);
    EXPECT_EQ(Find(texts, "Multiple posts")->Font.Bold, true);
    const auto lines = canvas.CallsOf(PrintCall::Kind::Line);
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(), [](const PrintCall& l) { return l.Y1 == 89 && l.Y2 == 89; }));
}

TEST_F(BookletPrint, PhotographLayoutOnlyWhenTicked) {
    auto r = Add(1, "Pam", 1);
    r.PhotoNumber = 1;
    r.Sex = 2;
    r.Address1.Set("1 High Street");
    Write(1, r);
    struct Case {
        BookletIncludes Include;
        double LabelEnd, Value;
        std::size_t Photos;
    };
    // With the photograph ticked, labels end at 115 and values start at 120; without it both stand
    // 20 further right. The gap of 5 between label and value is the same in both layouts.
    const Case cases[] = {{Only({BasicDetails, Photograph}), 115, 120, 1},
                          {Only({BasicDetails}), 135, 140, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Print(Request(BookletChoice::AllEmployees, c.Include)));
        auto texts = Texts(canvas);
        // Labels are aligned by their right end, which has to be worked out from the measured
        // width, hence the small tolerance.
        EXPECT_NEAR(RightEnd(canvas, *Find(texts, "Sex")), c.LabelEnd, 1e-9);
        EXPECT_DOUBLE_EQ(Find(texts, "Female")->X1, c.Value);
        // The address moves as well, but only by 10.
        EXPECT_DOUBLE_EQ(Find(texts, "1 High Street")->X1, c.LabelEnd == 115 ? 30 : 40);
        ASSERT_EQ(photos.size(), c.Photos);
        if (c.Photos) {
            EXPECT_EQ(photos[0], std::make_tuple(std::string("Pam Smith"), 167.0, 15.5));
        }
    }
    // The record of absence carries it too, at its own place.
    ASSERT_TRUE(
        Print(Request(BookletChoice::AllEmployees, Only({BasicDetails, Photograph, AbsenceDetails}))));
    // The basic page asks for its photograph first and the absence page second, so index 1 is the
    // one on the absence page.
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(photos[1], std::make_tuple(std::string("Pam Smith"), 155.0, 10.0));
    // Without practice-manager access the photograph is never printed.
    auto request = Request(BookletChoice::AllEmployees, Only({BasicDetails, Photograph}));
    request.PracticeManager = false;
    ASSERT_TRUE(Print(request));
    EXPECT_TRUE(photos.empty());
}

TEST_F(BookletPrint, SecondEmergencyContactAloneAndOperatorAccess) {
    auto r = Add(1, "Eve", 1);
    // Only the second contact is filled in. It must keep its own column and not move into the
    // place of the first.
    store::SetInUse(r.EmergencyContacts[1].InUse, true);
    r.EmergencyContacts[1].Name.Set("Adam");
    r.EmergencyContacts[1].Mobile.Set("07700 900000");
    store::SetInUse(r.PersonalMemos[0].InUse, true);
    r.PersonalMemos[0].Summary.Set("Note");
    Write(1, r);
    const auto include =
        Only({BasicDetails, EmergencyContacts, PersonalMemos, TrainingCourses, AbsenceDetails});
    ASSERT_TRUE(Print(Request(BookletChoice::AllEmployees, include)));
    auto texts = Texts(canvas);
    EXPECT_DOUBLE_EQ(Find(texts, "Adam")->X1, 120);
    // The mobile number is printed 30 below the name, in the same block.
    EXPECT_DOUBLE_EQ(Find(texts, "07700 900000")->Y1, Find(texts, "Adam")->Y1 + 30);
    EXPECT_DOUBLE_EQ(Find(texts, "Contact Name")->Y1, Find(texts, "Adam")->Y1);
    // No text may start at 60 from the contact row downwards, so the place to the left of the
    // second contact stays empty.
    for (const auto& t : texts)
        EXPECT_FALSE(t.X1 == 60 && t.Y1 > Find(texts, "Contact Name")->Y1 - 1) << t.Text;
    EXPECT_NE(Find(texts, "Summary of training courses attended."), nullptr);
    EXPECT_NE(Find(texts, "Record of Absence                           Year to 5 April 2008"), nullptr);

    // The same ticks without manager access: the basic page is still printed and the other ticked
    // sections are dropped without making the print fail.
    auto asOperator = Request(BookletChoice::AllEmployees, include);
    asOperator.PracticeManager = false;
    ASSERT_TRUE(Print(asOperator));
    texts = Texts(canvas);
    EXPECT_NE(Find(texts, "Present Employment"), nullptr);
    for (const char* hidden :
         {"Emergency Contacts", "Personal Notes", "Summary of training courses attended.",
          "Record of Absence                           Year to 5 April 2008"})
        EXPECT_EQ(Find(texts, hidden), nullptr) << hidden;
}

TEST_F(BookletPrint, PensionAndBankSections) {
    practice.DirectBankPayments = "\xC8";
    auto r = Add(1, "Nia", 1);
    r.PensionScheme = 1;
    r.NHSContributionRate = 6.5f;
    // Provider 0 has no name to print, yet the amount of 25 is still shown.
    r.GroupAVCProvider = 0;
    r.GroupAVCMode = 1;
    r.GroupAVCAmount = 25;
    store::SetInUse(r.BankDetailsPresent, true);
    r.SortCode.Set("123456");
    Write(1, r);
    // A registrar, printed only by the last request of this test. The provider number set here
    // does not replace the sentence about the Health Authority.
    auto reg = Add(2, "Raj", 4);
    reg.GroupAVCProvider = 2;
    Write(2, reg);
    ASSERT_TRUE(
        Print(Request(BookletChoice::AllEmployees, Only({BasicDetails, NHSPensionDetails, BankDetails}))));
    auto texts = Texts(canvas);
    EXPECT_NE(Find(texts, "6.50%"), nullptr);
    EXPECT_NE(Find(texts, "25.00"), nullptr);
    EXPECT_NE(Find(texts, "12-34-56"), nullptr);
    for (const char* provider : {"Equitable Life (AVC)", "Standard Life (AVC)", "Prudential (AVC)"})
        EXPECT_EQ(Find(texts, provider), nullptr) << provider;

    // Provider 2 brings up a name. Clearing the bank flag replaces the bank details with a
    // sentence, even though the sort code is still in the record.
    r.GroupAVCProvider = 2;
    store::SetInUse(r.BankDetailsPresent, false);
    Write(1, r);
    ASSERT_TRUE(
        Print(Request(BookletChoice::AllEmployees, Only({BasicDetails, NHSPensionDetails, BankDetails}))));
    texts = Texts(canvas);
    EXPECT_NE(Find(texts, "Standard Life (AVC)"), nullptr);
    EXPECT_NE(Find(texts, "Employee salary is not pay directly to the bank."), nullptr);

    // This choice prints type 4 and leaves out Nia, who is type 1.
    ASSERT_TRUE(
        Print(Request(BookletChoice::RegistrarsAndAssistants, Only({BasicDetails, NHSPensionDetails}))));
    EXPECT_NE(Find(Texts(canvas), "Pension contributions are arranged by the Health Authority."), nullptr);
}

// Two employees with five notes of eight lines each have more than one page can hold. The test
// follows the notes across the page break and checks that page numbers start afresh with the
// second employee.
TEST_F(BookletPrint, LongNotesContinueOnPagesNumberedPerEmployee) {
    for (int slot : {1, 2}) {
        auto r = Add(slot, slot == 1 ? "Una" : "Vic", 1);
        for (std::size_t k = 0; k < 5; ++k) {
            store::SetInUse(r.PersonalMemos[k].InUse, true);
            r.PersonalMemos[k].Date.Set("01/05/2007");
            r.PersonalMemos[k].Summary.Set("Summary " + std::to_string(k + 1));
            std::string text;
            for (int line = 0; line < 8; ++line)
                text += "Line " + std::to_string(line + 1) + "\r\n";
            r.PersonalMemos[k].Text.Set(text);
        }
        Write(slot, r);
    }
    ASSERT_TRUE(Print(Request(BookletChoice::AllEmployees, Only({BasicDetails, PersonalMemos}))));
    const auto texts = Texts(canvas);
    // Each employee: first page unnumbered, its continuation "Page 2".
    EXPECT_EQ(Count(texts, "Page 2"), 2);
    EXPECT_EQ(Count(texts, "Page 3"), 0);
    const PrintCall* page2 = Find(texts, "Page 2");
    EXPECT_EQ(page2->Font.Size, 12);
    EXPECT_DOUBLE_EQ(page2->X1, 155);
    // Nothing printed below the foot, and the continued note resumes at 17 on the new page.
    bool resumed = false;
    // 265 is the lowest position allowed for any text, and 17 is where a note carries on after the
    // break.
    for (const auto& t : texts) {
        EXPECT_LE(t.Y1, 265) << t.Text;
        resumed |= t.Y1 == 17;
    }
    EXPECT_TRUE(resumed);
    // One heading for each note: 5 notes for each of 2 employees.
    EXPECT_EQ(Count(texts, "Personal Notes"), 10);
    EXPECT_EQ(canvas.CallsOf(PrintCall::Kind::NewPage).size(), 3u); // two continuations, one new employee
}

TEST_F(BookletPrint, CancelStopsBeforeTheNextEmployee) {
    Add(1, "Amy", 1);
    Add(2, "Ben", 1);
    platform::RecordingProgress progress;
    // A job of its own, because the fixture's job cannot be cancelled from here. It draws on the
    // same canvas.
    common::PrintJob withProgress(canvas, prompter, NewPracticePrint, progress);
    // Cancel is pressed while the first employee prints: the loop stops before the second.
    bool cancelled = false;
    // The photograph callback is used as a moment in the middle of the first booklet at which to
    // press cancel. The flag makes sure it is pressed only once.
    PhotoPrinter press = [&](common::PrintJob&, int, const store::EmployeeRecord&, double, double) {
        if (!cancelled) progress.PressCancel();
        cancelled = true;
    };
    auto r = folder.Data.ReadEmployeeRecord(1);
    // Amy's booklet needs a photograph, as its printing is what triggers the cancel.
    r.PhotoNumber = 1;
    Write(1, r);
    // Called directly and not through Print, which would use the fixture's job and photograph
    // callback. A cancelled run returns false even though one employee had already been started.
    EXPECT_FALSE(PrintEmployeeBooklet(withProgress, folder.Data, practice,
                                      Request(BookletChoice::AllEmployees, Only({BasicDetails, Photograph})),
                                      BookletStamp, press));
    EXPECT_EQ(Find(Texts(canvas), "Ben Smith"), nullptr);
}
