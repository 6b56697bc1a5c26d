/*
 * Prints booklets for one employee or a chosen group, as a single print job made of several
 * documents. PrintEmployeeBooklet checks the selection, gathers the documents in a series and runs
 * PrintBooklet on an inner job whose progress calls go to the caller's job. PrintBooklet reads the
 * employee records in number order, skips those not wanted, and prints the ticked parts: basic
 * pages, training courses, pay history and absence record. The basic pages are drawn by one object
 * per employee, whose sections share a running position y_, so their order decides the layout.
 * Cancellation travels back through the progress object and stops the run before the series is
 * finished.
 */
#include "personnel/Booklet.h"

#include <cstdio>
#include <utility>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "platform/DocumentSeries.h"
#include "statutory/AbsenceRecord.h"

namespace personnel {

namespace {

// Counted in characters, not in printed width, so a line of wide letters takes more paper than one
// of narrow letters.
constexpr std::size_t WrapWidth = 60;
// Caps both the paragraphs split from a note and the lines wrapped from them; text beyond the cap
// is dropped without a message.
constexpr std::size_t MaxNoteLines = 100;
// The lowest y at which text may still start in the sections that test for it. Both tests use
// "greater than", so a position of exactly 265 stays on the page.
constexpr double PageFoot = 265;

std::string Percent(double value) {
    return common::FixedText(value, 2) + "%";
}

// The basic pages of one employee, with the running position y and the continuation pages.
class BasicPages {
  public:
    // Keeps references, not copies, so the record, options, stamp and photo function must outlive
    // the object. PrintBooklet uses it as a temporary within one statement, which satisfies this.
    BasicPages(common::PrintJob& job, const store::EmployeeRecord& r, const store::PracticeSettings& practice,
               const BookletIncludes& include, const AlertPrintStamp& stamp, const RecordPhoto& photo)
        : job_(job), r_(r), practice_(practice), include_(include), stamp_(stamp), photo_(photo) {}

    // Portrait is set for each employee because the absence record of the one before may have left
    // the page landscape. PersonalDetails must come before the other sections: it gives y_ its
    // first real value, and they draw relative to that and move it on.
    void Print() {
        job_.SetPortrait();
        Heading();
        PersonalDetails();
        PresentEmployment();
        Pay();
        if (include_[EmergencyContacts]) Emergency();
        if (include_[NHSPensionDetails]) Pension();
        if (include_[BankDetails]) Bank();
        if (include_[PersonalMemos]) Notes();
    }

  private:
    void Font(double size, bool bold = false, bool underline = false) {
        UseFont(job_, size, bold, false, underline);
    }
    // Sets the font on each call, so a bold value never carries over into the next label. Empty
    // text returns before the font is touched.
    void Text(double x, double y, const std::string& text, bool bold = false) {
        if (text.empty()) return;
        Font(Size(), bold);
        job_.PrintTextAt(x, y, text);
    }
    void Label(double x, double y, const std::string& text) { Text(x, y, text); }
    void Value(double x, double y, const std::string& text) { Text(x, y, store::Trim(text), true); }
    void Amount(double x, double y, double amount) { Value(x, y, common::FormatAmountText(amount)); }
    // Here x is the right edge of the text, unlike Label, where it is the left edge.
    void RightLabel(double x, double y, const std::string& text) {
        Font(Size());
        job_.PrintTextRightAligned(x, y, text);
    }
    // A label and its amount on a pay row.
    struct PayItem {
        const char* Text;
        double LabelX, ValueX;
        double Value;
    };
    void PayRow(double y, const std::vector<PayItem>& items) {
        for (const PayItem& i : items) {
            Label(i.LabelX, y, i.Text);
            Amount(i.ValueX, y, i.Value);
        }
    }
    // Draws at y_ without moving it; callers place their rows at offsets from the heading. It
    // leaves the font at 10, but size_ is not changed, and Text goes by size_.
    void SectionHeading(const char* title) {
        Font(12, true, true);
        job_.PrintTextAt(10, y_, title);
        Font(10);
    }
    void Rule(double y) { job_.DrawHorizontalLine(10, 193, y); }
    double Size() const { return size_; }
    // Changes the body size that Text and RightLabel pick up from then on. Headings call Font
    // directly instead, so the body size survives them.
    void UseSize(double size) {
        size_ = size;
        Font(size);
    }

    void Name() {
        Font(18, true);
        job_.PrintTextCentred(10, 5, 180, store::EmployeeFullName(r_));
    }

    void Heading() {
        Name();
        Font(8);
        job_.PrintTextRightAligned(193, 7.5, "Printed on " + StampText(stamp_));
        Rule(14);
    }

    // A new page with the running heading; continuation pages are numbered per employee.
    void PageBreak(double pageNumberSize) {
        job_.Canvas().NewPage();
        ++page_;
        job_.ProcessPendingEvents();
        Name();
        Font(pageNumberSize, true);
        job_.PrintTextAt(155, 7.5, "Page " + std::to_string(page_));
        Rule(14);
        y_ = 17;
        Font(Size());
    }
    // Looks ahead before a section is drawn, so that its rows are not split. With y_ at 230 and 40
    // needed, 270 passes 265 and a new page starts; with y_ at 225 the sum is exactly 265 and the
    // section stays.
    void BreakWhenPast(double needed) {
        if (y_ + needed > PageFoot) PageBreak(10);
    }

    void PersonalDetails() {
        UseSize(10);
        // The columns move left to make room at x 167 whenever the photograph is included and the
        // record has a photo number of 1 or more. Drawing it also needs a non-empty photo
        // function, tested separately below.
        const bool withPhoto = include_[Photograph] && r_.PhotoNumber >= 1;
        const double addressLabel = withPhoto ? 25 : 35, addressValue = withPhoto ? 30 : 40;
        const double label = withPhoto ? 115 : 135, value = withPhoto ? 120 : 140;
        RightLabel(addressLabel, 20, "Address");
        Value(addressValue, 20, r_.Address1.Trimmed());
        Value(addressValue, 25, r_.Address2.Trimmed());
        Value(addressValue, 30, r_.Address3.Trimmed());
        Value(addressValue, 35, r_.PostCode.Trimmed());
        RightLabel(label, 20, "Telephone");
        Value(value, 20, r_.Telephone.Trimmed());
        RightLabel(label, 25, "Date of birth");
        Value(value, 25, r_.DateOfBirth.Trimmed());
        RightLabel(label, 30, "Sex");
        Value(value, 30, r_.Sex == 2 ? "Female" : r_.Sex == 1 ? "Male" : "");
        RightLabel(label, 35, "NI number");
        Value(value, 35, r_.NINumber.Trimmed());
        if (withPhoto && photo_) photo_(job_, r_, 167, 15.5);
        Rule(42);
        // A fixed start for the sections that follow, since the block above has fixed rows and
        // ends at the rule at 42.
        y_ = 45;
    }

    void PresentEmployment() {
        SectionHeading("Present Employment");
        // Indexed directly by EmployeeType, with an unused entry at 0. Types 5 and 6 share a text
        // here and are told apart in Pay, where type 6 alone gets a pension deduction.
        static const char* types[] = {"",          "Single post",        "Multiple posts",    "Relief staff",
                                      "Registrar", "Assistant/Retainer", "Assistant/Retainer"};
        RightLabel(100, y_ + 0.5, "Type of employee");
        if (r_.EmployeeType >= 1 && r_.EmployeeType <= 6) Value(105, y_ + 0.5, types[r_.EmployeeType]);
        if (!r_.InductionTrainingDate.IsBlank()) {
            Label(138, y_ + 0.5, "Induction training");
            Value(175, y_ + 0.5, r_.InductionTrainingDate.Trimmed());
        }
        Label(10, y_ + 10, "Date joined");
        Value(47, y_ + 10, r_.DateStarted.Trimmed());
        Label(73, y_ + 10, "Increment date");
        Value(110, y_ + 10, r_.IncrementDate.Trimmed());
        Label(138, y_ + 10, "FHSA number");
        Value(175, y_ + 10, r_.HANumber.Trimmed());
        // The category is a 1-based index into these eleven letters: 1 gives A, 8 gives J and 11
        // gives X. The range test below must follow the length of the string, or substr could be
        // asked for a start beyond its end.
        static const std::string letters = "ABCDEFGJLSX";
        Label(10, y_ + 15, "NI code");
        if (r_.NICategory >= 1 && r_.NICategory <= 11)
            Value(47, y_ + 15, letters.substr(static_cast<std::size_t>(r_.NICategory - 1), 1));
        Label(73, y_ + 15, "Tax code");
        Value(110, y_ + 15, r_.TaxCode.Trimmed() + (r_.Week1Month1 == 1 ? "M1" : ""));
        Label(138, y_ + 15, "SSP qualifying days");
        Value(175, y_ + 15, std::to_string(r_.SSPQualifyingDays));
        y_ += 22;
    }

    // Lays out the pay rows by employee type. Type 2 lists the posts in use, one row each; the
    // other types handled here use the first post. A type outside 1 to 6 draws nothing and leaves
    // y_ alone, so the next section moves up.
    void Pay() {
        double additions = 0, deductions = 0;
        for (const auto& p : r_.ExtraPayments)
            additions += p.Amount;
        for (const auto& d : r_.ExtraDeductions)
            deductions += d.Amount;
        const auto& post = r_.Posts[0];
        const auto rounded = [](double v) { return common::RoundToPenceSingle(static_cast<float>(v)); };
        const int type = r_.EmployeeType;
        // The fixed layouts place their two rows from this copy; the multiple-post case advances
        // y_ itself as it goes.
        const double y = y_;
        const std::vector<PayItem> extras{{"Extra Addition", 73, 110, additions},
                                          {"Extra Deduction", 138, 175, deductions}};
        const std::vector<PayItem> leftExtras{{"Extra Addition", 10, 47, additions},
                                              {"Extra Deduction", 73, 110, deductions}};
        switch (type) {
        case 1:
        case 3:
            PayRow(y, {{"Hours per week", 10, 47, rounded(post.HoursPerWeek)},
                       {"Rate per hour", 73, 110, rounded(post.RatePerHour)},
                       {"Monthly salary", 138, 175, rounded(post.MonthlySalary)}});
            PayRow(y + 5, {{"Overtime rate", 10, 47, post.OvertimeRate}});
            PayRow(y + 5, extras);
            break;
        case 4:
            PayRow(y,
                   {{"Annual salary", 10, 47, rounded(12.0 * post.MonthlySalary)},
                    {"Pensionable salary", 73, 110, rounded(12.0 * r_.RegistrarMonthlySuperannuation / 0.06)},
                    {"Monthly pension", 138, 175, rounded(r_.RegistrarMonthlySuperannuation)}});
            PayRow(y + 5, {{"Car Allow.", 10, 47, r_.RegistrarCarAllowance}});
            PayRow(y + 5, extras);
            break;
        case 5:
        case 6:
            PayRow(y, {{"Monthly salary", 10, 47, post.MonthlySalary}});
            if (type == 6) PayRow(y, {{"Pension deduction", 73, 110, rounded(r_.AssistantMonthlyPension)}});
            PayRow(y + 5, leftExtras);
            break;
        case 2:
            for (const auto& p : r_.Posts) {
                if (!store::InUse(p.InUse)) continue;
                UseSize(8);
                // A budget head outside 0 to 10 falls back to the name at index 0, which keeps the
                // array access in range.
                const auto head =
                    static_cast<std::size_t>(p.BudgetHead >= 0 && p.BudgetHead <= 10 ? p.BudgetHead : 0);
                Label(10, y_, p.Title.Trimmed() + " (" + store::Trim(practice_.BudgetNames[head]) + ")");
                PayRow(y_, {{"Hours/week", 60, 81, rounded(p.HoursPerWeek)},
                            {"Rate/hour", 93, 110, rounded(p.RatePerHour)},
                            {"Salary", 126, 141, rounded(p.MonthlySalary)},
                            {"O/T rate", 159, 180, p.OvertimeRate}});
                y_ += 5;
            }
            UseSize(10);
            PayRow(y_, leftExtras);
            break;
        default:
            return;
        }
        // Brings y_ to the last row drawn. A single post starting at 67 has rows at 67 and 72, a
        // rule at 79 and the next section at 81. With three posts the loop has already moved y_ to
        // 82, where the extras are printed, so adding 5 again would leave a gap.
        if (type != 2) y_ += 5;
        Rule(y_ + 7);
        y_ += 9;
    }

    // A section with nothing to show: its heading, one line and a rule.
    void EmptySection(const char* title, double x, const std::string& text) {
        SectionHeading(title);
        Label(x, y_ + 1.2, text);
        Rule(y_ + 7);
        y_ += 9;
    }

    void Emergency() {
        const auto& c = r_.EmergencyContacts;
        if (!store::InUse(c[0].InUse) && !store::InUse(c[1].InUse)) {
            EmptySection("Emergency Contacts", 56, "No emergency contacts entered for this employee");
            return;
        }
        BreakWhenPast(40);
        SectionHeading("Emergency Contacts");
        Label(10, y_ + 10, "Contact Name");
        Label(10, y_ + 15, "Relationship");
        Label(10, y_ + 20, "Contact Address");
        Label(10, y_ + 34, "Telephone number");
        Label(10, y_ + 40, "Mobile number");
        // Each contact keeps its own column, so when just the second is in use it still prints at
        // 120 and the first column stays blank.
        for (std::size_t k = 0; k < 2; ++k) {
            if (!store::InUse(c[k].InUse)) continue;
            const double x = k == 0 ? 60 : 120;
            Label(x, y_ + 10, c[k].Name.Trimmed());
            Label(x, y_ + 15, c[k].Relationship.Trimmed());
            Label(x, y_ + 20, c[k].AddressLine1.Trimmed());
            Label(x, y_ + 25, c[k].AddressLine2.Trimmed());
            Label(x, y_ + 30, c[k].PostCode.Trimmed());
            Label(x, y_ + 35, c[k].Telephone.Trimmed());
            Label(x, y_ + 40, c[k].Mobile.Trimmed());
        }
        Rule(y_ + 47);
        y_ += 50;
    }

    void Pension() {
        BreakWhenPast(27);
        if (r_.PensionScheme != 1) {
            // Types 4 and 6 get the Health Authority wording because the basic pages show their
            // pension under pay; the others are reported as non-members.
            EmptySection("Pension Details", 45,
                         r_.EmployeeType == 4 || r_.EmployeeType == 6
                             ? "Pension contributions are arranged by the Health Authority."
                             : "Employee is not a member of the NHS pension scheme");
            return;
        }
        SectionHeading("Pension Details");
        const bool partTime = r_.NHSPartTime == 1;
        Label(10, y_ + 10, "Superan. Number");
        Label(73, y_ + 10, "Date started");
        Label(138, y_ + 10, "Full/Part time");
        Label(10, y_ + 15, "Employee contrib.");
        Label(73, y_ + 15, "Employer contrib.");
        if (partTime) Label(138, y_ + 15, "Hours in WTE post");
        Label(10, y_ + 20, "Added years (AVC)");
        // No group AVC (provider 0) names no provider.
        static const char* providers[] = {"", "Equitable Life (AVC)", "Standard Life (AVC)",
                                          "Prudential (AVC)"};
        if (r_.GroupAVCProvider >= 1 && r_.GroupAVCProvider <= 3)
            Label(73, y_ + 20, providers[r_.GroupAVCProvider]);
        Label(138, y_ + 20, "Other pension contrib.");
        Value(47, y_ + 10, r_.SuperannuationNumber.Trimmed());
        Value(110, y_ + 10, r_.PensionJoinDate.Trimmed());
        Value(175, y_ + 10, partTime ? "Part-time" : "Full-time");
        Value(47, y_ + 15, Percent(r_.NHSContributionRate));
        Value(110, y_ + 15, Percent(practice_.EmployerPensionRate));
        if (partTime) Value(175, y_ + 15, common::FixedText(r_.WholeTimeHours, 2));
        // The rate is held as a floating-point number, so anything within 0.001 of zero counts as
        // none and its value is left blank.
        if (r_.AddedYearsRate > 0.001f || r_.AddedYearsRate < -0.001f)
            Value(47, y_ + 20, Percent(r_.AddedYearsRate));
        // The two modes share one position, as an amount of money or as a percentage. Any other
        // mode prints no figure, even if a provider is named beside it.
        if (r_.GroupAVCMode == 1) Amount(110, y_ + 20, r_.GroupAVCAmount);
        if (r_.GroupAVCMode == 2) Value(110, y_ + 20, Percent(r_.GroupAVCPercent));
        Rule(y_ + 27);
        y_ += 30;
    }

    void Bank() {
        BreakWhenPast(22);
        if (!store::InUse(r_.BankDetailsPresent)) {
            EmptySection("Bank Details", 39, "Employee salary is not pay directly to the bank.");
            return;
        }
        SectionHeading("Bank Details");
        Label(10, y_ + 10, "Bank");
        Label(73, y_ + 10, "Account number");
        Label(150, y_ + 10, "Sort Code");
        Label(10, y_ + 15, "Branch");
        Label(73, y_ + 15, "Account name");
        Label(150, y_ + 15, "Ref. number");
        Value(25, y_ + 10, r_.BankName.Trimmed());
        Value(25, y_ + 15, r_.BranchName.Trimmed());
        Value(102, y_ + 10, r_.AccountNumber.Trimmed());
        Value(102, y_ + 15, r_.AccountName.Trimmed());
        std::string sort = r_.SortCode.Trimmed();
        // Padding or cutting to six characters keeps the substr calls below in range, as substr
        // throws when its start lies beyond the end. "123456" prints as 12-34-56.
        sort.resize(6, ' ');
        Value(175, y_ + 10, sort.substr(0, 2) + "-" + sort.substr(2, 2) + "-" + sort.substr(4, 2));
        Value(175, y_ + 15, r_.BACSReference.Trimmed());
        Rule(y_ + 22);
        y_ += 25;
    }

    // Moves y on by `step`, taking a new page when that passes the foot.
    void Step(double step) {
        y_ += step;
        if (y_ > PageFoot) PageBreak(12);
    }

    void Notes() {
        std::vector<const store::PersonalMemo*> notes;
        for (const auto& m : r_.PersonalMemos) {
            // Stops at the first unused memo, so entries in use after a gap are not printed.
            if (!store::InUse(m.InUse)) break;
            notes.push_back(&m);
        }
        if (notes.empty()) {
            EmptySection("Personal Notes", 44, "No personal notes have been entered for this employee");
            return;
        }
        for (std::size_t n = 0; n < notes.size(); ++n) {
            const store::PersonalMemo* m = notes[n];
            const auto lines = WrapNoteText(m->Text.Trimmed());
            SectionHeading("Personal Notes");
            Step(7);
            Label(10, y_, "Date");
            Value(20, y_, m->Date.Trimmed());
            Label(50, y_, "Summary");
            Value(68, y_, m->Summary.Trimmed());
            // A three-line note with its heading at 100 has its date at 107, text at 114, 118 and
            // 122, a rule at 128 and the next heading at 131. An empty line prints nothing but
            // still takes its step, which keeps the gaps between paragraphs.
            for (std::size_t k = 0; k < lines.size(); ++k) {
                Step(k == 0 ? 7 : 4);
                Label(10, y_, store::Trim(lines[k]));
            }
            Step(lines.empty() ? 7 : 4);
            Rule(y_ + 2);
            // After the last note nothing follows: no page is started for it.
            if (n + 1 < notes.size())
                Step(5);
            else
                y_ += 5;
        }
    }

    common::PrintJob& job_;
    const store::EmployeeRecord& r_;
    const store::PracticeSettings& practice_;
    const BookletIncludes& include_;
    const AlertPrintStamp& stamp_;
    const RecordPhoto& photo_;
    double y_ = 0;
    double size_ = 10;
    int page_ = 1;
};

// Type 7 is refused before the choice is looked at, so it is left out even when that employee is
// picked singly. Types 4 to 6 form the registrar and assistant group; the default choice takes all
// remaining types.
bool Chosen(const BookletRequest& request, int employee, int type) {
    if (type == 7) return false;
    const bool doctor = type >= 4 && type <= 6;
    switch (request.Choice) {
    case BookletChoice::SingleEmployee:
        return employee == request.Employee;
    case BookletChoice::RegistrarsAndAssistants:
        return doctor;
    default:
        return !doctor;
    }
}

} // namespace

// Works in two passes: split at line feeds, then cut long paragraphs into lines. Blank paragraphs
// are kept as empty lines, so "a", a blank line and "b" give three lines. An empty or blank note
// gives no lines at all, which Notes relies on for its spacing.
std::vector<std::string> WrapNoteText(std::string_view note) {
    std::vector<std::string> lines;
    const std::string text = store::Trim(note);
    if (text.empty()) return lines;
    std::vector<std::string> paragraphs;
    std::size_t start = 0;
    while (start <= text.size() && paragraphs.size() < MaxNoteLines) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            paragraphs.push_back(text.substr(start));
            break;
        }
        std::size_t end = lf;
        // Drops the carriage return of a CR LF pair. The test against start prevents a read before
        // the text when it opens with a line feed.
        if (end > start && text[end - 1] == '\r') --end;
        paragraphs.push_back(text.substr(start, end - start));
        start = lf + 1;
        if (start == text.size()) break; // a break at the very end adds no paragraph
    }
    for (const std::string& paragraph : paragraphs) {
        if (paragraph.empty()) {
            if (lines.size() < MaxNoteLines) lines.emplace_back();
            continue;
        }
        std::string rest = paragraph;
        while (!rest.empty() && lines.size() < MaxNoteLines) {
            if (rest.size() <= WrapWidth) {
                lines.push_back(rest);
                break;
            }
            // Looks for the last blank among the first 60 characters and cuts just after it, so
            // the blank stays on the upper line. With that blank at index 54 of a 70-character
            // paragraph, the lines are 55 and 15 long. Without a blank the word is split at 60.
            // The cut is at least 1, so the loop always advances.
            const std::size_t blank = rest.rfind(' ', WrapWidth - 1);
            const std::size_t cut = blank == std::string::npos ? WrapWidth : blank + 1;
            lines.push_back(rest.substr(0, cut));
            rest = rest.substr(cut);
        }
    }
    return lines;
}

// The contact, pension, bank, photograph and memo options depend on the basic pages being ticked,
// while training, previous pay and absence depend on the practice manager flag alone. PrintBooklet
// applies the same rules again to the request, so a stale tick for a disabled option has no
// effect.
BookletIncludes EnabledBookletOptions(bool practiceManager, bool directBankPayments, bool basicTicked) {
    BookletIncludes on{};
    on[BasicDetails] = true;
    on[EmergencyContacts] = basicTicked && practiceManager;
    on[NHSPensionDetails] = basicTicked;
    on[BankDetails] = basicTicked && directBankPayments;
    on[Photograph] = basicTicked && practiceManager;
    on[PersonalMemos] = basicTicked && practiceManager;
    on[TrainingCourses] = practiceManager;
    on[PreviousPay] = practiceManager;
    on[AbsenceDetails] = practiceManager;
    return on;
}

namespace {

// The progress window of the caller's job, seen from the booklet's own job: a Cancel pressed there
// cancels the booklet too.
class ForwardedProgress : public platform::PrintProgress {
  public:
    explicit ForwardedProgress(common::PrintJob& outer) : outer_(outer) {}
    void Show(const std::string& caption, const std::string&, const std::string& pageText,
              std::function<void()> onCancel) override {
        onCancel_ = std::move(onCancel);
        outer_.ShowPrintProgress(caption, pageText);
    }
    void SetPageText(const std::string&) override {}
    void Close() override { outer_.CloseProgressWindow(); }
    void ProcessEvents() override {
        outer_.ProcessPendingEvents();
        // The handler is taken out of onCancel_ before it is called, so repeated event processing
        // after a Cancel does not run it twice.
        if (outer_.PrintCancelled == -1 && onCancel_) std::exchange(onCancel_, {})();
    }

  private:
    common::PrintJob& outer_;
    std::function<void()> onCancel_;
};

bool PrintBooklet(common::PrintJob& job, const store::DataSet& data, const store::PracticeSettings& practice,
                  const BookletRequest& request, const AlertPrintStamp& stamp, const PhotoPrinter& photo) {
    // What cannot be ticked is never printed.
    const BookletIncludes enabled = EnabledBookletOptions(
        request.PracticeManager, practice.DirectBankPaymentsOn() == 1, request.Include[BasicDetails]);
    BookletIncludes include{};
    for (std::size_t k = 0; k < include.size(); ++k)
        include[k] = request.Include[k] && enabled[k];
    // The photograph prints only when asked for, on every page of the booklet that has one.

    job.PrintInColour = request.InColour ? 1 : 0;
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    if (include[Photograph]) job.Canvas().SetColourMode(2);
    job.ShowPrintProgress("Printing employee details", "employee details");
    statutory::AbsenceRecordOptions absence;
    absence.InColour = request.InColour;
    absence.FormBackColour = stamp.FormBackColour;
    absence.PrintedOn = StampText(stamp);

    bool printed = false;
    auto file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        job.ProcessPendingEvents();
        if (job.PrintCancelled == -1) return false;
        // Tested before the read, so a single-employee booklet does not load the records of the
        // others.
        if (request.Choice == BookletChoice::SingleEmployee && e != request.Employee) continue;
        const store::EmployeeRecord r = data.ReadEmployeeRecord(file, e);
        if (!store::InUse(r.InUse) || !Chosen(request, e, r.EmployeeType)) continue;
        const RecordPhoto pagePhoto = include[Photograph] ? PhotoOf(photo, e) : RecordPhoto{};
        if (include[BasicDetails]) {
            BasicPages(job, r, practice, include, stamp, pagePhoto).Print();
            job.Canvas().EndDocument();
            job.ProcessPendingEvents();
            printed = true;
        }
        if (include[TrainingCourses])
            printed |= PrintTrainingCourses(job, r, EntriesInUse(r, Section::Training), stamp, pagePhoto);
        if (include[PreviousPay])
            printed |= PrintPayScaleHistory(job, r, EntriesInUse(r, Section::PayHistory), stamp, pagePhoto);
        if (include[AbsenceDetails]) {
            job.SetupPrinter();
            if (job.PrinterSetupFailed == -1) return false;
            job.SetLandscape();
            // The options object is shared by all employees, and the function set below refers to
            // this pass's record and photo. It is cleared first so that an employee without a
            // photo function cannot reach the one set for an earlier employee.
            absence.Photo = {};
            if (pagePhoto)
                absence.Photo = [&](common::PrintJob& page, double x, double y) { pagePhoto(page, r, x, y); };
            statutory::PrintAbsenceRecord(
                job, r, [&](int period) { return data.ReadMonthlyRecord(e, period); }, absence);
            printed = true;
        }
    }
    job.SetPortrait();
    job.CloseProgressWindow();
    return printed;
}

} // namespace

bool PrintEmployeeBooklet(common::PrintJob& job, const store::DataSet& data,
                          const store::PracticeSettings& practice, const BookletRequest& request,
                          const AlertPrintStamp& stamp, const PhotoPrinter& photo) {
    if (request.Choice == BookletChoice::SingleEmployee &&
        (request.Employee < 1 || request.Employee > store::MaxEmployees)) {
        job.Prompter().Tell("Selection Error", "You have not selected an employee.", platform::Icon::Warning);
        return false;
    }
    // The pages of every employee go out as one job: the documents the parts end are gathered.
    platform::DocumentSeries series(job.Canvas());
    ForwardedProgress progress(job);
    common::PrintJob inner(series, job.Prompter(),
                           {.Shading = job.PrintShading, .PayslipLayout = job.PayslipLayout}, progress);
    const bool printed = PrintBooklet(inner, data, practice, request, stamp, photo);
    // Both jobs are checked, because a Cancel on the caller's job reaches the inner one only when
    // events are next processed. Returning here skips Finish.
    if (inner.PrintCancelled == -1 || job.PrintCancelled == -1) return false;
    if (inner.PrinterSetupFailed == -1) job.PrinterSetupFailed = -1;
    // Finish stands on the left so that it runs even when nothing was printed; the result is true
    // only if both it and the printing succeeded.
    return series.Finish() && printed;
}

} // namespace personnel
