// Applying a notice to the employee with its NI number: the questions, the checks and what is written.
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "efiling/DpsApply.h"
#include "platform/FileSystem.h"

namespace {

using platform::Answer;

// Runs efiling::ApplyDPSNotice against a small data set on disk and checks the boxes shown, the
// result returned and the bytes written. The fixture stores five employees, and a scripted
// prompter holds the answers, which must be queued before the call that asks for them. A notice
// comes in two parts that the caller keeps together: its entry in the message list, which gets the
// applied date, and the details, which say whom it is for and what to set. Other tests cover the
// texts for each outcome, the read dates and the emptying of the list.
const common::Date Today{20, 6, 2007};

// Built afresh for each test. The folder is declared before the data set because members are
// initialised in that order and the data set is opened on the folder's path.
struct DpsApplyTest : ::testing::Test {
    TempFolder folder;
    store::DataSet data = OpenDataSet(folder.Path);
    // Held in memory only: the constructor fills in the employer's reference but does not store
    // it, so a test that reads settings back from the folder must write them first.
    store::PracticeSettings practice;
    platform::ScriptedPrompter prompter;

    DpsApplyTest() {
        practice.TaxOfficeNumber = "123";
        practice.EmployerPAYEReference = "ab456";
        // Slot 2 has left and shares Ann's number; slot 4 is a partner; slot 5 has left alone.
        Employ(2, "Old", "Able", "AB123456C", "31/03/2007");
        Employ(3, "Ann", "Able", "AB123456C", "");
        // Employ has already saved slot 4 as type 1. Its result refers to the shared buffer, so
        // the change to 7 reaches the file only through the second Save, which must come before
        // the next Employ clears the buffer.
        Employ(4, "Pat", "Partner", "EF111111A", "").EmployeeType = 7;
        Save(4);
        Employ(5, "Lee", "Left", "GH222222B", "30/04/2007");
        Employ(6, "Cara", "Cole", "CD111111A", "");
    }

    // The one buffer behind Employ and Save. It holds the last employee made, so a reference
    // returned by Employ shows someone else after the next call.
    store::EmployeeRecord employee;
    // Clears the buffer before filling it, so nothing is carried over from the slot made before,
    // then overwrites the whole record. Calling it again for a slot therefore undoes whatever a
    // test did to that employee.
    store::EmployeeRecord& Employ(int slot, const std::string& fore, const std::string& sur,
                                  const std::string& ni, const std::string& left) {
        store::ClearEmployeeRecord(employee);
        store::SetInUse(employee.InUse, true);
        employee.EmployeeType = 1;
        employee.Forename.Set(fore);
        employee.Surname.Set(sur);
        employee.NINumber.Set(ni);
        employee.LeavingDate.Set(left);
        employee.TaxCode.Set("522L");
        // Neither figure is zero, so a test can tell a figure that was kept from one that was
        // cleared or replaced.
        employee.PreviousEmploymentPay = 10;
        employee.PreviousEmploymentTax = 1;
        employee.StudentLoan = 0;
        employee.Address1.Set("1 High Street");
        employee.PostCode.Set("HT1 2AB");
        Save(slot);
        return employee;
    }
    void Save(int slot) { data.WriteEmployeeRecord(slot, employee); }

    // Makes a list of one unapplied message. The serial decides which of two notices is the newer,
    // and matters only where a test puts two in one list.
    efiling::DPSMessageList ListOf(const std::string& form, int serial = 39000) {
        efiling::DPSMessageRecord r;
        store::SetInUse(r.InUse, true);
        r.FormType.Set(form);
        // Any form beginning with P6 gets the data type P6, so P6B would too; P9, SL1, SL2 and AR6
        // are their own data type.
        r.DataType.Set(form.substr(0, 2) == "P6" ? "P6" : form);
        r.IssueDateSerial = serial;
        r.SequenceNumber = 1;
        return {r};
    }
};

// One row for each path through the apply step. The rows share the data set, so the loop puts back
// what a successful row changed before it runs the next.
TEST_F(DpsApplyTest, ApplyChecksAndOutcomes) {
    // Rows are filled by position, so a new field has to go where the existing rows still line up,
    // or at the end with a default.
    struct Case {
        const char* What;
        std::string Form;
        std::string Nino;
        std::string Code;
        std::string Employer = "123/AB456"; // differs from the practice's only in case
        std::string Year = "2008";
        // Adds a previous pay to the notice but no previous tax, so that each figure is seen to be
        // handled by itself.
        bool PreviousFigures = false;
        std::vector<Answer> Answers;
        std::vector<std::string> Titles; // the boxes shown, in order
        bool Succeeded;
        // Has to be read together with Succeeded. With success, 1 is a tax code set and 3 a
        // student loan started; with failure, 1 is nobody found, 2 only a leaver found, 3 nobody
        // found for a loan, 4 a leaver's loan stop and 5 a rejected code. A refusal or a declined
        // question gives 0.
        int Outcome;
        int Employee; // whose record changed (0: none)
    } cases[] = {
        {"P6 applied to the employee still employed",
         "P6",
         "AB123456C",
         "603L",
         "123/AB456",
         "2008",
         true,
         {},
         {},
         true,
         1,
         3},
        {"P9 for the next year refused outright",
         "P9",
         "AB123456C",
         "603L",
         "123/AB456",
         "2009",
         false,
         {},
         {"Wrong Year-End"},
         false,
         0,
         0},
        {"P6 for 2009 warned and applied on Yes",
         "P6",
         "ab123456c",
         "603L",
         "123/AB456",
         "2009",
         false,
         {Answer::Yes},
         {"Warning about tax year."},
         true,
         1,
         3},
        {"P6 for 2009 not applied on No",
         "P6",
         "AB123456C",
         "603L",
         "123/AB456",
         "2009",
         false,
         {Answer::No},
         {"Warning about tax year."},
         false,
         0,
         0},
        {"another employer's reference asks first",
         "P9",
         "AB123456C",
         "603L",
         "999/ZZ1",
         "2008",
         false,
         {Answer::No},
         {"Check the employer's reference number"},
         false,
         0,
         0},
        {"a partner is never matched",
         "P6",
         "EF111111A",
         "603L",
         "123/AB456",
         "2008",
         false,
         {},
         {},
         false,
         1,
         0},
        {"only a leaver matches", "P9", "GH222222B", "603L", "123/AB456", "2008", false, {}, {}, false, 2, 0},
        {"no one matches a student loan",
         "SL1",
         "ZZ999999Z",
         "",
         "123/AB456",
         "2008",
         false,
         {Answer::Yes},
         {"Check start date"},
         false,
         3,
         0},
        {"a leaver's student loan stop",
         "SL2",
         "GH222222B",
         "",
         "123/AB456",
         "2008",
         false,
         {Answer::Ok},
         {"Are dates correct?"},
         false,
         4,
         0},
        {"student loan start applied",
         "SL1",
         "CD111111A",
         "",
         "123/AB456",
         "2008",
         false,
         {Answer::Yes},
         {"Check start date"},
         true,
         3,
         6},
        {"student loan stop cancelled",
         "SL2",
         "CD111111A",
         "",
         "123/AB456",
         "2008",
         false,
         {Answer::Cancel},
         {"Are dates correct?"},
         false,
         0,
         0},
        {"an impossible code changes nothing",
         "P6",
         "AB123456C",
         "47415L",
         "123/AB456",
         "2008",
         true,
         {},
         {"Error in tax code"},
         false,
         5,
         0},
        {"an over-long code changes nothing",
         "P6",
         "AB123456C",
         "1234567L",
         "123/AB456",
         "2008",
         false,
         {},
         {"Too many characters"},
         false,
         5,
         0},
        {"markup as a code changes nothing",
         "P9",
         "AB123456C",
         "<b>1L",
         "123/AB456",
         "2008",
         false,
         {},
         {"Error in entry of the tax code"},
         false,
         5,
         0},
        {"a reminder is never applied",
         "AR6",
         "AB123456C",
         "603L",
         "123/AB456",
         "2008",
         false,
         {},
         {},
         false,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Slots 3 and 6 are the only ones a row of the table expects to change, so they alone are
        // reset.
        Employ(3, "Ann", "Able", "AB123456C", "");
        Employ(6, "Cara", "Cole", "CD111111A", "");
        // Taken after the reset, and of the whole file, so a failed row that touched any slot
        // would show.
        const std::string before3 = platform::ReadWholeFile(folder / "Employee.p07", TestFileBound);
        // Drops the boxes of the previous row; otherwise they would be counted among this row's
        // titles.
        prompter.Clear();
        for (Answer a : c.Answers)
            prompter.QueueAnswer(a);
        efiling::DPSNoticeDetails d;
        d.NINO = c.Nino;
        d.TaxCode = c.Code;
        d.EmployerRef = c.Employer;
        d.TaxYearEnd = c.Year;
        d.IssueDate = "2007-04-05";
        d.LoanStartDate = "2007-06-06";
        // Set for loan notices as well, though only the tax code branch below looks for it in the
        // record.
        d.Week1Month1 = 1;
        if (c.PreviousFigures) {
            // The flags use -1 for yes. HasPreviousTax is left alone, so the stored tax of 1 must
            // survive.
            d.HasPreviousPay = -1;
            d.PreviousPay = 1200.5f;
        }
        auto list = ListOf(c.Form);
        const auto r = efiling::ApplyDPSNotice(data, practice, list, 0, d, Today, prompter);
        std::vector<std::string> titles;
        for (const auto& shown : prompter.History())
            titles.push_back(shown.Title);
        // Compares number, order and wording at once: an unexpected box fails the row just as a
        // missing one does.
        EXPECT_EQ(titles, c.Titles);
        EXPECT_EQ(r.Succeeded, c.Succeeded);
        EXPECT_EQ(r.Outcome, c.Outcome);
        EXPECT_EQ(r.EmployeeNumber, c.Employee);
        // A notice that is not applied must leave no trace: the employee file is the same byte for
        // byte, the entry has no applied date and no message file has been created. The rest of
        // the loop reads the changed employee, and these rows have none.
        if (!c.Succeeded) {
            EXPECT_EQ(platform::ReadWholeFile(folder / "Employee.p07", TestFileBound), before3);
            EXPECT_TRUE(list[0].AppliedDate.IsBlank());
            EXPECT_FALSE(std::filesystem::is_regular_file(folder / "DPSMessages.dat"));
            continue;
        }
        const auto e = data.ReadEmployeeRecord(c.Employee);
        EXPECT_EQ(list[0].AppliedDate.Trimmed(), "20/06/2007");
        // Read through a newly opened data set, so the date is known to be in the file and not
        // just in the list in memory.
        EXPECT_EQ(efiling::LoadDPSMessages(OpenDataSet(folder.Path)).at(0).AppliedDate.Trimmed(),
                  "20/06/2007");
        if (c.Outcome == 1) {
            EXPECT_EQ(e.TaxCode.Trimmed(), c.Code);
            EXPECT_EQ(e.Week1Month1, 1);
            // With previous figures the pay becomes 1200.5; without them the 10 from Employ stays,
            // since a figure missing from the notice does not clear the stored one.
            EXPECT_FLOAT_EQ(e.PreviousEmploymentPay, c.PreviousFigures ? 1200.5f : 10.f);
            EXPECT_FLOAT_EQ(e.PreviousEmploymentTax, 1.f); // no previous tax on the notice
        } else {
            EXPECT_EQ(e.StudentLoan, c.Outcome == 3 ? 1 : 0);
            // A loan notice must leave the tax code as Employ set it.
            EXPECT_EQ(e.TaxCode.Trimmed(), "522L");
        }
        EXPECT_TRUE(data.ReadEmployeeRecord(2).TaxCode.Trimmed() == "522L"); // the leaver is left alone
        // A later failing row expects this file not to exist, so a successful row has to take its
        // own away.
        std::filesystem::remove(folder / "DPSMessages.dat");
    }
}

// The stop notice names the day 42 days after its issue, read from the yyyy-mm-dd that begins the date.
TEST_F(DpsApplyTest, AStudentLoanStopNamesTheDayFortyTwoDaysAfterItsIssue) {
    // 5 April plus 42 days: 25 days reach 30 April and the other 17 give 17 May.
    const std::string dated =
        "The stop loan notice is to be applied 42 days after the date this message was "
        "issued (05/04/2007).  That means the student loan deduction should stop in the "
        "first payrun after 17/05/2007.";
    // The full stop and line break straight after "issued" keep this from matching the dated
    // wording, which goes on with a bracket there.
    const std::string undated =
        "The stop loan notice is to be applied 42 days after the date this message was issued.\n";
    // Surrounding spaces and a time with its zone are ignored. A month of 13, a date written with
    // slashes and an empty date all give the wording without dates, and the question is still
    // asked.
    const std::pair<const char*, std::string> cases[] = {{"2007-04-05", dated},
                                                         {" 2007-04-05T09:30:00+01:00 ", dated},
                                                         {"2007-13-05", undated},
                                                         {"05/04/07", undated},
                                                         {"", undated}};
    for (const auto& [issued, paragraph] : cases) {
        SCOPED_TRACE(issued);
        prompter.Clear();
        // The box is shown before the answer counts, so Cancel is enough to read its text and
        // leaves the employee unchanged for the next date.
        prompter.QueueAnswer(Answer::Cancel);
        efiling::DPSNoticeDetails d;
        d.NINO = "CD111111A";
        d.EmployerRef = "123/AB456";
        d.TaxYearEnd = "2008";
        d.IssueDate = issued;
        auto list = ListOf("SL2");
        efiling::ApplyDPSNotice(data, practice, list, 0, d, Today, prompter);
        // Must hold before the first entry is indexed below.
        ASSERT_EQ(prompter.History().size(), 1u);
        EXPECT_EQ(prompter.History()[0].Title, "Are dates correct?");
        EXPECT_NE(prompter.History()[0].Text.find(paragraph), std::string::npos)
            << prompter.History()[0].Text;
    }
}

TEST_F(DpsApplyTest, AnOlderNoticeAfterANewerOneAsksFirst) {
    // Entry 0 is the newer notice, serial 39100, already applied; entry 1, serial 39000, is the
    // one being applied. One is a P6 and the other a P9, so the check reaches across the two
    // forms.
    auto list = ListOf("P6", 39100);
    list[0].AppliedDate.Set("15/06/2007");
    list[0].IssueDate.Set("01/06/2007");
    // The person an applied notice was for is found in its stored XML. The number is spaced here
    // and unspaced in the details, and the two must still match.
    list[0].NoticeXML.Set("<CodingNoticesP6P6B xmlns=\"x\"><NINO>AB 12 34 56 C</NINO></CodingNoticesP6P6B>");
    auto older = ListOf("P9", 39000);
    list.push_back(older[0]);
    efiling::DPSNoticeDetails d;
    d.NINO = "AB123456C";
    d.TaxCode = "400L";
    d.EmployerRef = "123/AB456";
    d.TaxYearEnd = "2008";
    prompter.QueueAnswer(Answer::No);
    auto r = efiling::ApplyDPSNotice(data, practice, list, 1, d, Today, prompter);
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Newer message already applied");
    // No is the default, so pressing Enter by habit does not replace the newer code.
    EXPECT_EQ(prompter.History()[0].DefaultButton, Answer::No);
    EXPECT_FALSE(r.Succeeded);
    EXPECT_EQ(data.ReadEmployeeRecord(3).TaxCode.Trimmed(), "522L");
    prompter.QueueAnswer(Answer::Yes);
    r = efiling::ApplyDPSNotice(data, practice, list, 1, d, Today, prompter);
    EXPECT_TRUE(r.Succeeded);
    EXPECT_EQ(data.ReadEmployeeRecord(3).TaxCode.Trimmed(), "400L");
    // A newer notice for someone else asks nothing.
    prompter.Clear();
    // Entry 1 was applied by the call before and is simply applied again: the details decide whom
    // it is for, and entry 0 names somebody else.
    d.NINO = "CD111111A";
    EXPECT_TRUE(efiling::ApplyDPSNotice(data, practice, list, 1, d, Today, prompter).Succeeded);
    EXPECT_TRUE(prompter.History().empty());
}

TEST_F(DpsApplyTest, OutcomeTexts) {
    efiling::DPSNoticeDetails d;
    d.NINO = "AB123456C";
    const auto e = data.ReadEmployeeRecord(3);
    // The first argument is the outcome number that ApplyDPSNotice returns, here a tax code that
    // was set.
    const auto ok = efiling::DPSSuccessTexts(1, d, e);
    EXPECT_EQ(ok.First,
              "The program has identified an employee with the National Insurance number AB123456C.\n\n"
              "The employee is:- ");
    EXPECT_EQ(ok.Second, "Ann Able\n1 High Street\n\nHT1 2AB");
    EXPECT_EQ(ok.Third, "The new tax code has been set correctly.");
    // The tax flag alone is enough for the longer wording; the pay flag has not been set.
    d.HasPreviousTax = -1;
    EXPECT_EQ(efiling::DPSSuccessTexts(1, d, e).Third,
              "The new tax code and the previous employment pay and tax figures have been reset correctly.");
    EXPECT_EQ(efiling::DPSFailureTexts(2, d).Caption, "Employee has leaving date.");
    EXPECT_EQ(efiling::DPSFailureTexts(3, d).Second,
              "The program will not upgrade student loan settings in this situation.");
    // No row of the apply test gives 9; a number without a caption of its own gets this one.
    EXPECT_EQ(efiling::DPSFailureTexts(9, d).Caption, "Employee not identified");
}

TEST_F(DpsApplyTest, ReadDatesAndDeletingTheList) {
    auto list = ListOf("P6");
    auto reminder = ListOf("AR6");
    list.push_back(reminder[0]);
    // Each entry is marked on two days, and each call opens the data set anew, so the second call
    // cannot lean on anything an earlier one kept open.
    efiling::MarkDPSMessageRead(OpenDataSet(folder.Path), list, 0, {1, 6, 2007});
    efiling::MarkDPSMessageRead(OpenDataSet(folder.Path), list, 0, {2, 6, 2007});
    efiling::MarkDPSMessageRead(OpenDataSet(folder.Path), list, 1, {1, 6, 2007});
    efiling::MarkDPSMessageRead(OpenDataSet(folder.Path), list, 1, {2, 6, 2007});
    const auto stored = efiling::LoadDPSMessages(OpenDataSet(folder.Path));
    EXPECT_EQ(stored[0].ReadDate.Trimmed(), "01/06/2007"); // a coding notice keeps its first reading
    EXPECT_EQ(stored[1].ReadDate.Trimmed(), "02/06/2007"); // a reminder its last

    // Marks other than the defaults are stored first; without them the last check would pass even
    // if deleting left the marks alone.
    practice.DPSHighWaterMark = {5, 5, 5, 5, 5, 5};
    store::WritePracticeSettings(OpenDataSet(folder.Path), practice);
    efiling::DeleteAllDPSMessages(OpenDataSet(folder.Path), list, practice);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(efiling::LoadDPSMessages(OpenDataSet(folder.Path)).empty());
    // The list loads as empty, yet the file stays at its full length of 1000 records of 5141
    // bytes, 5,141,000 in all.
    EXPECT_EQ(std::filesystem::file_size(folder / "DPSMessages.dat"), 5141u * 1000);
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(folder.Path)).Settings.DPSHighWaterMark,
              efiling::DPSHighWaterMarks{});
}

} // namespace
