/*
 * Applies an HMRC notice, a tax code or a student loan start or stop, to the employee whose
 * National Insurance number it carries, and keeps the stored messages in step. ApplyDPSNotice puts
 * its own questions first, then finds the employee, then changes and writes the record, so a
 * refusal at one of them leaves everything as it was. Its outcome number belongs with its success
 * flag: DPSSuccessTexts and DPSFailureTexts give different meanings to the same numbers. Changes
 * to the message list are made in memory and then saved through SaveDPSMessages.
 */
#include "efiling/DpsApply.h"

#include <cctype>

#include "common/Validation.h"
#include "efiling/DpsService.h"
#include "efiling/GatewayTexts.h"
#include "platform/TextEncoding.h"
#include "platform/XmlDocument.h"

namespace efiling {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// January stands at 0, so a month number from 1 to 12 has 1 taken off before it is used here.
const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};

// The NI number of a stored notice, blanks removed; empty when it has none.
std::string StoredNINO(const DPSMessageRecord& r) {
    // The number is not taken from a field of the record but read from the notice itself, which is
    // parsed again at each call.
    const auto doc = platform::XmlDocument::Parse(r.NoticeXML.Trimmed());
    if (!doc) return "";
    std::string nino;
    // Matching on the local name finds the element whatever namespace or prefix the notice uses.
    // Blanks inside the number go too, so "QQ 12 34 56 C" becomes "QQ123456C".
    for (char c : doc->TextOf("//*[local-name()='NINO']"))
        if (c != ' ') nino += c;
    return DPSUpper(nino);
}

// Compares kinds and not form names, so different forms of one kind compete: a later SL2 can
// overtake an SL1.
bool SameGroup(const std::string& a, const std::string& b) {
    return DPSKindOfForm(a) == DPSKindOfForm(b);
}

// A newer notice of the same kind for the same NI number that has already been applied.
const DPSMessageRecord* NewerApplied(const DPSMessageList& list, size_t position, const std::string& nino) {
    // The issue date decides first. On the same day the higher sequence number is newer, but only
    // between notices of the same data type; with different types neither counts as newer. The
    // first match in list order is returned, which need not be the newest, and the pointer is good
    // only while the list stays unchanged.
    const DPSMessageRecord& self = list[position];
    for (size_t i = 0; i < list.size(); ++i) {
        const DPSMessageRecord& r = list[i];
        if (i == position || r.AppliedDate.IsBlank() ||
            !SameGroup(r.FormType.Trimmed(), self.FormType.Trimmed()))
            continue;
        const bool newer =
            r.IssueDateSerial > self.IssueDateSerial ||
            (r.IssueDateSerial == self.IssueDateSerial && r.SequenceNumber > self.SequenceNumber &&
             r.DataType.Trimmed() == self.DataType.Trimmed());
        // The XML is parsed only for notices that have passed the cheaper tests. The number passed
        // in is not stripped of inner blanks here, so it must come without them to match.
        if (newer && StoredNINO(r) == DPSUpper(nino)) return &r;
    }
    return nullptr;
}

} // namespace

// A number may stand on several records, for instance when someone has left and come back. A
// leaver is only remembered and the search goes on: with a leaver at 3 and a current employee at
// 8, the result is 8 with HasLeavingDate cleared. If only leavers match, EmployeeNumber holds the
// last of them, so Found must be tested before the number is used.
EmployeeSearch FindEmployeeByNINumber(const store::DataSet& data, const std::string& niNumber) {
    EmployeeSearch s;
    const std::string sought = DPSUpper(store::Trim(niNumber));
    store::RecordFile file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const store::EmployeeRecord r = data.ReadEmployeeRecord(file, e);
        if (!store::InUse(r.InUse) || r.EmployeeType == 7) continue;
        // The test for an empty number keeps a notice without one from matching an employee whose
        // number is blank.
        if (DPSUpper(r.NINumber.Trimmed()) != sought || sought.empty()) continue;
        s.EmployeeNumber = e;
        if (r.LeavingDate.IsBlank()) {
            s.Found = true;
            s.HasLeavingDate = false;
            return s;
        }
        s.HasLeavingDate = true;
    }
    return s;
}

// The result tells three cases apart. Asked is not set when the operator declined a question here
// or the notice was not one to apply; Asked without Succeeded comes with a failure outcome from 1
// to 5; with both set, the outcome is a success number and Employee holds the record as written. A
// position outside the list throws before anything is asked.
DPSApplyResult ApplyDPSNotice(const store::DataSet& data, const store::PracticeSettings& practice,
                              DPSMessageList& list, size_t position, const DPSNoticeDetails& d,
                              const common::Date& today, platform::Prompter& prompter) {
    DPSApplyResult result;
    const std::string form = DPSUpper(list.at(position).FormType.Trimmed());
    // Joined in the form the notice is compared with: "123" and "AB456" give "123/AB456".
    const std::string practiceRef =
        store::Trim(practice.TaxOfficeNumber) + "/" + store::Trim(practice.EmployerPAYEReference);
    // A different reference is a warning and not a bar: the question is put only on a mismatch,
    // and the operator may go on.
    if (DPSUpper(store::Trim(d.EmployerRef)) != DPSUpper(practiceRef) &&
        prompter.Ask(
            "Check the employer's reference number",
            Paragraphs({"There is a problem with the Employer's Reference on this message.",
                        "The Employer's Reference on the message is " + platform::Utf8ToCp1252(d.EmployerRef),
                        "Your Employer's Reference entered in Setup/Option screen 3 is " + practiceRef,
                        "There may be simple explanation but you should check that the message is designed "
                        "for your practice before applying the changes.",
                        "Do you want to continue?"}),
            Icon::Information, Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return result;
    const std::string year = platform::Utf8ToCp1252(store::Trim(d.TaxYearEnd));
    // The year is compared as text, so a notice that states none is also questioned.
    if (year != "2008") {
        const std::string stated =
            "The message states that the changes should be made in the year to the 5th April " + year + ".";
        // The one case refused without a choice: a P9 for the coming year would put next year's
        // code into this year's payroll. The message keeps its state and can be applied later.
        if (form == "P9" && year == "2009") {
            prompter.Tell(
                "Wrong Year-End",
                Paragraphs(
                    {"There is a problem with the Year-End date on the message.", stated,
                     "This version of the program is for tax year 2007-2008 and will only accept changes "
                     "designed for that year.",
                     "P9s are often sent before the Year End, to be applied at the beginning of the next tax "
                     "year.",
                     "This year's program will not apply a P9 change which is intended for the next tax "
                     "year.",
                     "You can keep the message in your mailbox and apply it after you have added the upgrade "
                     "to 2008-2009 or you can print the message and apply the code changes manually in the "
                     "new tax year."}),
                Icon::Error);
            return result;
        }
        const std::string text =
            form == "P9"
                ? Paragraphs(
                      {"There seems to be a problem with the Year-End date on the message.", stated,
                       "This version of the program is for tax year 2007-2008.  It suggests that the message "
                       "has not to be applied in this tax year.",
                       "Despite this warning, do you want to continue to apply the changes?"})
                : Paragraphs({"WARNING!",
                              "There seems to be a problem with the Year-End date on the message.", stated,
                              "This version of the program is for tax year 2007-2008.  It suggests that this "
                              "message "
                              "was not intended to be applied in this tax year.",
                              "Despite this warning, do you want to continue to apply the changes?"});
        if (prompter.Ask("Warning about tax year.", text, Icon::Warning, Buttons::YesNo, Answer::Yes) !=
            Answer::Yes)
            return result;
    }
    // Other kinds end here with nothing changed. From this point the kind is one of two, and the
    // plain else branches below rely on that.
    const DPSNoticeKind kind = DPSKindOfForm(form);
    if (kind != DPSNoticeKind::Coding && kind != DPSNoticeKind::StudentLoan) return result;

    // Asks only where something would be undone. With a notice of 3 May already applied, one of 1
    // May brings the question; if the later one is still waiting, the older goes through without
    // it.
    if (const DPSMessageRecord* newer = NewerApplied(list, position, d.NINO)) {
        if (prompter.Ask(
                "Newer message already applied",
                Paragraphs({"A newer message from HMRC for the employee with the National Insurance number " +
                                platform::Utf8ToCp1252(d.NINO) + ", issued on " + newer->IssueDate.Trimmed() +
                                ", was applied on " + newer->AppliedDate.Trimmed() + ".",
                            "Applying this older message now would replace what the newer one set.",
                            "Do you want to apply this older message all the same?"}),
                Icon::Warning, Buttons::YesNo, Answer::No) != Answer::Yes)
            return result;
    }

    if (kind == DPSNoticeKind::StudentLoan) {
        if (form == "SL2") {
            // yyyy-mm-dd at the start of the issue date, whatever follows it (a time, a zone).
            const std::string t = store::Trim(d.IssueDate);
            // Puts the date into day-first order: "2007-06-01T09:00" becomes "01/06/2007". The
            // length test keeps substr from being given an offset past the end of a short text.
            const auto issued =
                t.size() >= 10
                    ? common::ParseDate(t.substr(8, 2) + "/" + t.substr(5, 2) + "/" + t.substr(0, 4))
                    : std::nullopt;
            // The days are added to a serial number, so month ends need no care: 1 June 2007 gives
            // 13 July 2007. The date is only shown; the stop is not held back until then, so the
            // timing rests with the operator.
            const std::string second =
                issued
                    ? "The stop loan notice is to be applied 42 days after the date this message was issued "
                      "(" +
                          common::FormatDate(*issued) +
                          ").  That means the student loan deduction should stop in the first payrun after " +
                          common::FormatDate(common::DateFromSerial(common::DateSerial(*issued) + 42)) + "."
                    : "The stop loan notice is to be applied 42 days after the date this message was issued.";
            if (prompter.Ask(
                    "Are dates correct?",
                    Paragraphs({"Careful with the dates!", second,
                                "Applying this message will stop the student loan NOW.  If this is not the "
                                "correct time CANCEL and apply the message later.",
                                "Click OK to apply the stop notice now, before the next payrun."}),
                    Icon::Information, Buttons::OkCancel, Answer::Ok) != Answer::Ok)
                return result;
        } else {
            // Student loan forms other than SL2 come here. If the start date cannot be read, the
            // brackets in the question stay empty and it is still asked.
            const auto start = DPSNoticeDate(d.LoanStartDate);
            const std::string shown = start
                                          ? std::to_string(start->Day) + " " + MonthNames[start->Month - 1] +
                                                " " + std::to_string(start->Year)
                                          : "";
            if (prompter.Ask(
                    "Check start date",
                    Paragraphs({"Check the start date on the message. ( " + shown + " )",
                                "When the program applies a Student Loan Start it starts the loan repayment "
                                "immediately, and it will take effect on the next payroll calculation.",
                                "If the start date quoted in the message is not in the next month do not "
                                "apply this message at the moment, wait until the month that it to has "
                                "effect.",
                                "When a start date is in the middle of a month, apply the student loan "
                                "deduction for the whole of that month.",
                                "Do you want to start the student loan deduction now?"}),
                    Icon::Information, Buttons::YesNo, Answer::Yes) != Answer::Yes)
                return result;
        }
    }

    // Set before the search, so a failed search also counts as an attempt with an outcome to show.
    result.Asked = true;
    const EmployeeSearch found = FindEmployeeByNINumber(data, d.NINO);
    if (!found.Found) {
        // These numbers select the text in DPSFailureTexts: 1 and 2 for a code, 3 and 4 for a
        // loan. The even ones mean that only leavers carry the number.
        if (kind == DPSNoticeKind::Coding)
            result.Outcome = found.HasLeavingDate ? 2 : 1;
        else
            result.Outcome = found.HasLeavingDate ? 4 : 3;
        return result;
    }
    // The whole record is read, a few fields are altered and the whole is written back, so the
    // other fields keep their values.
    store::EmployeeRecord employee = data.ReadEmployeeRecord(found.EmployeeNumber);
    if (kind == DPSNoticeKind::Coding) {
        // HMRC's code is checked as a typed one is: a bad or over-long code changes nothing.
        const std::string code = platform::Utf8ToCp1252(d.TaxCode);
        // The validator's -1 means the code is accepted. Any other answer returns before a field
        // is set, so neither the record nor the applied date of the message changes.
        if (common::ValidateTaxCode(code, prompter) != -1) {
            result.Outcome = 5;
            return result;
        }
        employee.TaxCode.Set(store::Trim(code));
        employee.Week1Month1 = d.Week1Month1 == 1 ? 1 : 0;
        // Here -1 marks a figure that the notice states. Without it the stored figure stays, so a
        // notice with a code alone does not wipe out earlier pay or tax. The two are tested apart,
        // as one may come without the other.
        if (d.HasPreviousPay == -1) employee.PreviousEmploymentPay = d.PreviousPay;
        if (d.HasPreviousTax == -1) employee.PreviousEmploymentTax = d.PreviousTax;
        result.Outcome = 1;
    } else {
        // An SL1 sets the deduction and another loan form clears it. Outcomes 3 and 4 are success
        // numbers here, not the failures of the same number above.
        employee.StudentLoan = form == "SL1" ? 1 : 0;
        result.Outcome = form == "SL1" ? 3 : 4;
    }
    // The employee is written before the message is marked. If this write throws, the notice still
    // counts as not applied and can be tried again; the other way round, it could be marked
    // without its change being stored.
    data.WriteEmployeeRecord(found.EmployeeNumber, employee);
    result.Succeeded = true;
    result.EmployeeNumber = found.EmployeeNumber;
    result.Employee = employee;
    // NewerApplied looks for this date when an older notice is applied later, so it has to be
    // saved with the list.
    list[position].AppliedDate.Set(common::FormatDate(today));
    SaveDPSMessages(data, list);
    return result;
}

// Takes the outcome of a successful ApplyDPSNotice: 1 for a code, 3 for a loan start, 4 for a
// stop. Another number leaves the third text unset. The employee's name and address are shown so
// the operator can see whose record was changed.
DPSOutcomeTexts DPSSuccessTexts(int outcome, const DPSNoticeDetails& d, const store::EmployeeRecord& e) {
    DPSOutcomeTexts t;
    t.Caption = "An Employee has been identified";
    t.First = "The program has identified an employee with the National Insurance number " +
              platform::Utf8ToCp1252(d.NINO) + ".\n\nThe employee is:- ";
    t.Second = store::EmployeeFullName(e) + "\n" + e.Address1.Trimmed() + "\n" + e.Address2.Trimmed() + "\n" +
               e.PostCode.Trimmed();
    // Tests the same -1 flags as ApplyDPSNotice, and one stated figure is enough for the longer
    // sentence. Further down, the pound sign ends its own literal because the digits of 1250
    // straight after it would be read as part of the hex escape.
    if (outcome == 1)
        t.Third = d.HasPreviousPay == -1 || d.HasPreviousTax == -1
                      ? "The new tax code and the previous employment pay and tax figures have been reset "
                        "correctly."
                      : "The new tax code has been set correctly.";
    else if (outcome == 3)
        t.Third =
            "Student loan deductions will be started in the next payrun.  Deductions will be made when the "
            "monthly salary is greater than \xA3"
            "1250.";
    else if (outcome == 4)
        t.Third = "Student loan deductions will be stopped immediately.";
    return t;
}

// Takes the outcome of an attempt that did not succeed. The sentences for an unknown number and
// for a leaver are made once, since the code and loan cases share them: 1 goes with 3, and 2 with
// 4.
DPSOutcomeTexts DPSFailureTexts(int outcome, const DPSNoticeDetails& d) {
    const std::string nino = platform::Utf8ToCp1252(d.NINO);
    const std::string none =
        "The program has been unable to find an employee with the National Insurance number " + nino + ".";
    const std::string left = "The program has identified an employee with the National Insurance number " +
                             nino + ", but that employee has been given a leaving date.";
    const std::string investigate =
        "Return to the previous screen, print a copy of the HMRC message and investigate.  "
        "You may be able to identify the employee and make the changes manually.";
    const std::string help =
        "Click on the HELP button to get more information on what should be done in this "
        "situation.";
    switch (outcome) {
    case 1:
        return {"Employee cannot be identified.", none,
                "The program will not upgrade tax code information automatically in this situation.",
                investigate};
    case 2:
        return {
            "Employee has leaving date.", left,
            "The program will not upgrade tax code information automatically when the employee has left the "
            "practice.",
            help};
    case 3:
        return {"Employee cannot be identified.", none,
                "The program will not upgrade student loan settings in this situation.", investigate};
    case 4:
        return {"Employee has leaving date.", left,
                "The program will not upgrade student loan settings when the employee has left the practice.",
                help};
    case 5:
        return {"Tax code not accepted.",
                "The tax code " + platform::Utf8ToCp1252(d.TaxCode) +
                    " on the message from HMRC is not one the payroll program accepts.",
                "The employee's record has not been changed.",
                "Return to the previous screen, print a copy of the HMRC message and check the tax code with "
                "HMRC "
                "before entering it by hand."};
    // A number outside 1 to 5 still gets a caption, with the other texts empty.
    default:
        return {"Employee not identified", "", "", ""};
    }
}

// For codes and student loans the date of the first reading is kept: a notice read on 1 May and
// opened again on 4 May stays at 1 May. Other kinds take the date of the latest reading.
void MarkDPSMessageRead(const store::DataSet& data, DPSMessageList& list, size_t position,
                        const common::Date& today) {
    DPSMessageRecord& r = list.at(position);
    const DPSNoticeKind kind = DPSKindOfForm(r.FormType.Trimmed());
    const bool firstReading = kind == DPSNoticeKind::Coding || kind == DPSNoticeKind::StudentLoan;
    // A stored date that is blank or not valid counts as unread and is replaced. The early return
    // also spares saving a list that has not changed.
    if (firstReading && common::IsValidDate(r.ReadDate.Trimmed())) return;
    r.ReadDate.Set(common::FormatDate(today));
    SaveDPSMessages(data, list);
}

// The empty list is saved before the one in memory is cleared, so if that save throws, the caller
// still holds its messages. The practice settings are passed on by reference and may be changed
// when the marks are saved.
void DeleteAllDPSMessages(const store::DataSet& data, DPSMessageList& list,
                          store::PracticeSettings& practice) {
    DPSMessageList none;
    SaveDPSMessages(data, none);
    list.clear();
    SaveDPSHighWaterMarks(data, {}, practice);
}

} // namespace efiling
