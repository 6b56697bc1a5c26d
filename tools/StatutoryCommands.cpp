/*
 * Works out one employee's SSP, or SMP, SPP or SAP, for one month from command-line options and
 * prints the result as JSON. Both pay commands build a HeadlessPayrun, take a copy of its
 * adjustment record, read the options, and let the statutory rules fill that copy. Where a rule
 * asks for the pension page, FinishPensionPage settles the pensionable pays and hours. The result
 * is stored only with --save. Refusals are thrown before saving and printing, while questions are
 * collected as messages and the work goes on. The separate taxmonth command just describes a month
 * of the diary grid.
 */
#include "StatutoryCommands.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "HeadlessPayrun.h"
#include "ToolCommands.h"
#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/PayrunCommit.h"
#include "payrun/PayrunSetup.h"
#include "platform/TextEncoding.h"
#include "statutory/NewScheme.h"
#include "statutory/OldScheme.h"
#include "statutory/SMPWizardRules.h"
#include "statutory/SSPDiary.h"
#include "statutory/SSPWizard.h"
#include "statutory/TaxMonthDates.h"
#include "store/PracticeSettings.h"
#include "store/Session.h"
#include "store/Tables.h"
#include "store/TaxParameters.h"

namespace tools {

namespace {

int StatutoryWhole(const std::string& s) {
    // stoi stops at the first character that isn't part of the number, so 12x would pass as 12;
    // comparing used with the length refuses it. Text without a number, or one too big for int,
    // makes stoi itself throw.
    std::size_t used = 0;
    const int v = std::stoi(s, &used);
    if (used != s.size()) throw std::runtime_error("not a whole number: " + s);
    return v;
}

double StatutoryAmount(const std::string& s) {
    const auto v = common::NumberOf(s);
    if (!v) throw std::runtime_error("not an amount: " + s);
    return *v;
}

// Dates are carried as serial day numbers, so periods can be compared and stepped through as plain
// ints. A text SerialOf can't read is refused here, so callers need no test of their own.
int Day(const std::string& s) {
    auto serial = common::SerialOf(s);
    if (!serial) throw std::runtime_error("not a date: " + s);
    return *serial;
}

double StatutoryMoney(double x) {
    return common::RoundToPence(x);
}

// A refusal of the screens as the tool's error: the title, then the text on one line.
[[noreturn]] void Refuse(const statutory::WizardMessage& m) {
    std::string text = m.Text;
    // Each pair of line breaks becomes one space. The search goes on from the same place, where a
    // space now stands, so the loop moves forward and ends; four line breaks in a row give two
    // spaces.
    for (auto at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at))
        text.replace(at, 2, " ");
    throw std::runtime_error(m.Title + ": " + text);
}

// A day or week count as typed, refused outside 0..most before it reaches a record.
int Count(const std::string& s, int most, const std::string& what) {
    const int v = StatutoryWhole(s);
    // Refuse never returns, so v comes back only when CountOutOfRange has no objection. The limit
    // matters further on, where the counts are narrowed to std::int16_t.
    if (auto refusal = statutory::CountOutOfRange(v, most, what)) Refuse(*refusal);
    return v;
}

// The questions and notes the screens would have shown; the tool answers them by going on.
void Say(nlohmann::json& messages, const std::optional<statutory::WizardMessage>& m) {
    if (m)
        messages.push_back(
            {{"title", platform::Cp1252ToUtf8(m->Title)}, {"text", platform::Cp1252ToUtf8(m->Text)}});
}

// The value after option args[i]; moves i onto it.
const std::string& StatutoryValueOf(const std::vector<std::string>& args, size_t& i) {
    // Leaves i on the value, so the caller's ++i goes to the next option. The check comes before i
    // moves, which lets the error name the option. The returned reference points into args.
    if (i + 1 >= args.size()) throw std::runtime_error(args[i] + " needs a value");
    return args[++i];
}

// The pension page's two boxes when typed over (--employee-pensionable, --employer-pensionable).
struct PensionPays {
    std::optional<double> Employee;
    std::optional<double> Employer;
    // value is called only for these two options. For another one Take returns false without
    // moving the argument index, so the caller's chain of tests can go on with the same option.
    bool Take(const std::string& option, const std::function<const std::string&()>& value) {
        if (option == "--employee-pensionable")
            Employee = StatutoryAmount(value());
        else if (option == "--employer-pensionable")
            Employer = StatutoryAmount(value());
        else
            return false;
        return true;
    }
};

// The payrun of one employee with the statutory wizards' views of it.
struct HeadlessPayrun : PayrunOfOneEmployee {
    using PayrunOfOneEmployee::PayrunOfOneEmployee;
    statutory::PayrunEmployee Who() { return {Session.CurrentEmployee, Standing(), PayCategory()}; }
    statutory::MonthlyReader Reader() {
        // The lambda holds this, so a reader must not be used after its HeadlessPayrun is gone.
        // Each call reads the month through the session's data.
        return [this](int period) { return Session.Data.ReadMonthlyRecord(Employee, period); };
    }
    // The pension page's Finish with its two pays as proposed or as typed over them.
    void FinishPensionPage(statutory::PensionPage page, const PensionPays& typed, double employeePay,
                           double employerPay, store::TempAdjustmentRecord& a) {
        // Each typed figure replaces only its own proposal. The parameters are overwritten so that
        // the change test and the hours below work with the pay in force: a proposed employer pay
        // of 1000 typed over as 900 is stored, compared with the normal salary and used for the
        // hours as 900.
        employeePay = typed.Employee.value_or(employeePay);
        employerPay = typed.Employer.value_or(employerPay);
        a.EmployeePensionablePay = static_cast<float>(employeePay);
        a.EmployerPensionablePay = static_cast<float>(employerPay);
        const bool changed = statutory::EmployerPensionablePayChanged(
            page, employerPay, statutory::NormalSalary(Who().Standing));
        auto decision = statutory::DecidePensionableHours(Session.CurrentEmployee, changed);
        statutory::ApplyPensionableHours(a, decision, employerPay, Who());
    }
};

nlohmann::json SlotsJson(const statutory::AbsenceSlots& slots) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& s : slots) {
        if (!store::InUse(s.InUse)) continue;
        out.push_back({{"start", s.StartDate.Trimmed()},
                       {"end", s.EndDate.Trimmed()},
                       {"incapacityPeriod", s.IsIncapacityPeriod == 1},
                       {"waitingDaysLeft", s.WaitingDaysLeft}});
    }
    return out;
}

nlohmann::json PostsJson(const store::TempAdjustmentRecord& a) {
    nlohmann::json posts = nlohmann::json::array();
    for (float p : a.PostSalary)
        posts.push_back(StatutoryMoney(p));
    return posts;
}

const char* ClassName(statutory::DayClass c) {
    switch (c) {
    case statutory::DayClass::Unclassified:
        return "unclassified";
    case statutory::DayClass::ShortAbsence:
        return "short";
    case statutory::DayClass::Waiting:
        return "waiting";
    case statutory::DayClass::Paid:
        return "paid";
    case statutory::DayClass::NotQualifying:
        return "notQualifying";
    default:
        return "none";
    }
}

// The diary's two month rows as the screen shows them: each day's grid column, text and colour.
nlohmann::json DiaryCellsJson(const statutory::SSPDiary& diary) {
    nlohmann::json rows = nlohmann::json::array();
    // The month before comes first. For a diary of period 1 that is tax month 0, so MonthNames and
    // the date functions must take 0 as well as 1 to 12.
    for (int t : {diary.Period() - 1, diary.Period()}) {
        nlohmann::json row = {{"taxMonth", t},
                              {"name", store::Trim(store::MonthNames()[static_cast<size_t>(t)])},
                              {"firstWeekday", statutory::FirstWeekdayOfTaxMonth(t)},
                              {"days", statutory::DaysInTaxMonth(t)}};
        nlohmann::json cells = nlohmann::json::array();
        const int first = statutory::FirstDayOfTaxMonth(t);
        for (int d = first; d < first + statutory::DaysInTaxMonth(t); ++d) {
            const auto& day = diary.Day(d);
            // Grid weekdays count from Saturday as 1, so 1 and 2 are the weekend, which DayColour
            // is told about.
            const auto colour = statutory::DayColour(day, statutory::GridWeekday(d) <= 2);
            // Holds # with six hex digits and the closing null, exactly eight characters, as long
            // as each colour part is within 0 to 255.
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X", colour.R, colour.G, colour.B);
            cells.push_back({{"column", statutory::DiaryColumn(d)},
                             {"text", statutory::DayText(day, statutory::DayOfMonth(d))},
                             {"colour", hex}});
        }
        row["cells"] = cells;
        rows.push_back(row);
    }
    return rows;
}

// "taxmonth T": where tax month T (0 March 2007 .. 12 March 2008) starts on the diary grids.
int RunTaxMonthCommand(store::Session&, const std::vector<std::string>& args) {
    if (args.size() != 2) throw std::runtime_error("usage: taxmonth T");
    const int t = StatutoryWhole(args[1]);
    if (t < 0 || t > 12) throw std::runtime_error("the tax month must be 0..12 (0 = March before the year)");
    const nlohmann::json out = {{"taxMonth", t},
                                {"name", store::Trim(store::MonthNames()[static_cast<size_t>(t)])},
                                {"firstWeekday", statutory::FirstWeekdayOfTaxMonth(t)},
                                {"days", statutory::DaysInTaxMonth(t)}};
    std::cout << out.dump(2) << "\n";
    return 0;
}

const RegisteredCommand
    taxMonth("", "taxmonth", &RunTaxMonthCommand,
             "  taxmonth T            tax month T's (0 March 2007 .. 12 March 2008) first "
             "weekday\n"
             "                        on the diary grids (Saturday = 1) and its days\n");

} // namespace

// The days can come from three places, each overriding the one before: the month's stored record,
// the --mark periods through the diary, and --days. Payment and pension figures are then worked
// out from the days left in a, so the blocks can't change places.
int RunSSPCommand(store::Session& session, const std::vector<std::string>& args) {
    if (args.size() < 3) throw std::runtime_error("usage: ssp N M [--mark D[-D]]... [--days D] ...");
    const int period = StatutoryWhole(args[2]);
    HeadlessPayrun run(session, StatutoryWhole(args[1]), period);
    store::TempAdjustmentRecord a = run.Adjustment();
    std::vector<std::pair<int, int>> marks;
    std::optional<int> typedDays;
    int option = a.SSPPaymentOption;
    double payment = 0;
    PensionPays typedPensionable;
    bool save = false, cells = false;
    for (size_t i = 3; i < args.size(); ++i) {
        const std::string& o = args[i];
        // o stays bound to the option while value() moves i on to its value, so the tests and
        // messages below still see the option's name.
        auto value = [&]() -> const std::string& { return StatutoryValueOf(args, i); };
        if (o == "--mark") {
            const std::string v = value();
            // The first dash separates the two dates, so the dates themselves need another
            // separator. D-D gives a start and an end; D alone is a period of one day whose end is
            // its start.
            const auto dash = v.find('-');
            const int start = Day(v.substr(0, dash));
            const int end = dash == std::string::npos ? start : Day(v.substr(dash + 1));
            if (end < start) throw std::runtime_error("the period ends before it starts: " + v);
            marks.emplace_back(start, end);
        } else if (o == "--days") {
            typedDays = Count(value(), statutory::MostSSPDays, "SSP days");
        } else if (o == "--average") {
            a.SSPAverageMonthlyPay = static_cast<float>(StatutoryAmount(value()));
        } else if (o == "--option") {
            option = StatutoryWhole(value());
            if (option < 0 || option > 3) throw std::runtime_error("the payment option must be 0..3");
        } else if (o == "--payment") {
            payment = StatutoryAmount(value());
        } else if (typedPensionable.Take(o, value)) {
        } else if (o == "--save") {
            save = true;
        } else if (o == "--cells") {
            cells = true;
        } else {
            throw std::runtime_error("unknown option " + o);
        }
    }
    const store::EmployeeRecord& employee = run.Session.CurrentEmployee;
    if (employee.SSPQualifyingDays == 0)
        throw std::runtime_error("Cannot allocate SSP: the employee has no SSP qualifying days");
    nlohmann::json out;
    out["employee"] = run.Employee;
    out["month"] = period;
    const auto reader = run.Reader();
    // The diary is built only when periods were marked or its cells are wanted; otherwise the
    // slots and day counts of the stored record go on unchanged to the steps below.
    if (!marks.empty() || cells) {
        if (employee.WorkPattern[0] != 1) throw std::runtime_error("No work pattern available.");
        statutory::SSPDiary diary(period);
        const store::MonthlyRecord previous = period > 1 ? reader(period - 1) : store::BlankMonthly();
        const int lastRecorded = period > 1 ? diary.ShowRecordedAbsences(previous) : 0;
        const statutory::PeriodLimits limits = statutory::SetDatesLimits(period, employee, previous);
        // Marked periods replace the month's; without any the diary shows the stored ones.
        if (marks.empty()) diary.PaintSlots(a.SSPAbsences);
        // All periods are painted before the one Recalculate, so the rules see them together. The
        // second test refuses a start before last month's last recorded day but not the day
        // itself: with serial 39200 recorded last, 39199 fails and 39200 can go on to DaysToMark.
        for (auto [start, end] : marks) {
            if (statutory::CheckMarkedPeriod(statutory::DateText(start), statutory::DateText(end), limits,
                                             period) ||
                start < lastRecorded)
                throw std::runtime_error("the period " + statutory::DateText(start) + " to " +
                                         statutory::DateText(end) +
                                         " is outside the days SSP may be paid for (" +
                                         statutory::DateText(limits.EarliestFirstDay) + " to " +
                                         statutory::DateText(limits.LatestLastDay) + ")");
            // A period from last month's last recorded day is marked from the day after: that day is paid.
            const statutory::DayRange days = statutory::DaysToMark(start, end, limits);
            diary.PaintRange(days.First, days.Last);
        }
        // The result goes into the record only when periods were marked. With --cells alone it is
        // not used and just the recalculated diary is shown, so the stored slots and days stay.
        const statutory::DiaryResult result = diary.Recalculate(employee, reader);
        if (cells) out["cells"] = DiaryCellsJson(diary);
        if (!marks.empty()) {
            nlohmann::json days = nlohmann::json::array();
            for (int d = diary.FirstDay(); d <= diary.LastDay(); ++d) {
                if (!diary.IsMarked(d)) continue;
                const auto& day = diary.Day(d);
                days.push_back({{"date", statutory::DateText(d)},
                                {"text", statutory::DayText(day, statutory::DayOfMonth(d))},
                                {"class", ClassName(day.Class)},
                                {"linked", day.Linked}});
            }
            out["days"] = days;
            out["tooManyPeriods"] = result.TooManyPeriods;
            a.SSPAbsences = result.Slots;
            // Both counts are set alike; the --days block compares with SSPDiaryDays to see
            // whether typed days contradict the diary.
            a.SSPDiaryDays = static_cast<std::int16_t>(result.PaidDays);
            a.SSPDays = static_cast<std::int16_t>(result.PaidDays);
        }
    }
    if (typedDays) {
        // With 5 diary days, --days 3 frees the slots, sets the diary count to 0 and leaves 3 SSP
        // days, since slots for 5 days would contradict the payment. --days 5 agrees and keeps the
        // slots, and with no diary days there is no conflict to settle.
        if (a.SSPDiaryDays > 0 && *typedDays != a.SSPDiaryDays) {
            statutory::FreeSlots(a.SSPAbsences); // the conflict answered Yes: the diary's entries go
            a.SSPDiaryDays = 0;
        }
        a.SSPDays = static_cast<std::int16_t>(*typedDays);
    }
    out["slots"] = SlotsJson(a.SSPAbsences);
    out["diaryDays"] = a.SSPDiaryDays;
    out["sspDays"] = a.SSPDays;
    auto who = run.Who();
    const double ssp =
        statutory::SSPAmount(employee, run.Session.Tax, who.PayCategory, a.SSPAverageMonthlyPay, a.SSPDays);
    out["averageMonthlyPay"] = StatutoryMoney(a.SSPAverageMonthlyPay);
    out["ssp"] = StatutoryMoney(ssp);
    // The days page's amount box as the days were typed: blank (null) for 100 days or more.
    const auto asTyped = statutory::SSPAmountAsTyped(employee, run.Session.Tax, who.PayCategory,
                                                     a.SSPAverageMonthlyPay, a.SSPDays);
    out["sspShown"] = asTyped ? nlohmann::json(StatutoryMoney(*asTyped)) : nlohmann::json();
    nlohmann::json messages = nlohmann::json::array();
    Say(messages, statutory::VeryHighSSPQuestion(ssp, run.Session.Tax, employee.SSPQualifyingDays));
    // The array is copied into out here, so a message said after this line would not appear.
    out["messages"] = messages;
    const double normal = statutory::NormalSalary(who.Standing);
    const auto chosen = static_cast<statutory::SSPOption>(option);
    // --payment is passed on as the total for option 2 and as the extra for option 3; with 0 or 1
    // it has no effect. Otherwise the stored figures are used: SSP of 80 with 20 stored above it
    // gives a total of 100.
    double typedTotal = option == 2 ? payment : ssp + a.SSPPaymentAboveSSP;
    double extra = option == 3 ? payment : a.SSPNonSSPPeriodPayment;
    const double pay = statutory::SSPPaymentForOption(chosen, ssp, extra, typedTotal, normal);
    const auto outcome = statutory::ApplySSPPayment(a, chosen, ssp, extra, pay, who);
    // The pensionable pays typed on the command line are used only when ApplySSPPayment asks for
    // the pension page; without it they are ignored.
    if (outcome.PensionPage)
        run.FinishPensionPage(statutory::PensionPage::SSP, typedPensionable, outcome.EmployeePensionablePay,
                              outcome.EmployerPensionablePay, a);
    out["paymentOption"] = option;
    out["payment"] = StatutoryMoney(pay);
    out["postSalary"] = PostsJson(a);
    out["employeePensionablePay"] = StatutoryMoney(a.EmployeePensionablePay);
    out["employerPensionablePay"] = StatutoryMoney(a.EmployerPensionablePay);
    out["pensionableHours"] = StatutoryMoney(a.PensionableHours);
    // Up to here only the copy has changed. Save takes no record, so the copy must be put back
    // first.
    run.Adjustment() = a;
    if (save) run.Save();
    out["saved"] = save;
    std::cout << out.dump(2) << "\n";
    return 0;
}

int RunStatutoryPayCommand(store::Session& session, const std::vector<std::string>& args) {
    if (args.size() < 3) throw std::runtime_error("usage: statpay N M --kind smp|spp|sap ...");
    const int period = StatutoryWhole(args[2]);
    HeadlessPayrun run(session, StatutoryWhole(args[1]), period);
    store::TempAdjustmentRecord a = run.Adjustment();
    // A reference, while a is a copy: the leave dates, bands and keeping-in-touch days set below
    // go straight into the session's employee record.
    store::EmployeeRecord& employee = run.Session.CurrentEmployee;
    // The stored choice is the default. A kind outside 0 to 2 falls back to 0 (SMP), and a scheme
    // other than 2 becomes 1, the new one.
    int kind = a.StatutoryPayKind >= 0 && a.StatutoryPayKind <= 2 ? a.StatutoryPayKind : 0;
    int scheme = a.StatutoryPayScheme == 2 ? 2 : 1;
    std::optional<int> start, back;
    std::vector<store::ContractualMaternityBand> bands;
    std::vector<statutory::EnteredKITDay> kit;
    std::optional<double> total, payment, typedAmount;
    // An option of -1 marks --option as not given, because 0 is a valid choice; the weekly scheme
    // then uses the option stored for the kind.
    int high = a.SMPHigherRateWeeks, low = a.SMPLowerRateWeeks, option = -1;
    std::optional<int> weeks;
    std::optional<double> oldAverage;
    PensionPays typedPensionable;
    bool save = false, remove = false, backdate = false;
    for (size_t i = 3; i < args.size(); ++i) {
        const std::string& o = args[i];
        auto value = [&]() -> const std::string& { return StatutoryValueOf(args, i); };
        if (o == "--kind") {
            const std::string v = value();
            kind = v == "smp"   ? 0
                   : v == "spp" ? 1
                   : v == "sap" ? 2
                                : throw std::runtime_error("kind is smp, spp or sap");
        } else if (o == "--scheme") {
            const std::string v = value();
            scheme = v == "new" ? 1 : v == "old" ? 2 : throw std::runtime_error("scheme is new or old");
        } else if (o == "--start") {
            start = Day(value());
        } else if (o == "--return") {
            back = Day(value());
        } else if (o == "--average") {
            a.StatutoryPayAverageMonthlyPay = static_cast<float>(StatutoryAmount(value()));
        } else if (o == "--band") {
            const std::string v = value();
            // A band such as 6:2 becomes 6 weeks on pay basis 2. Bands are kept in the order
            // typed; how many there may be is checked later, once all are read.
            const auto colon = v.find(':');
            if (colon == std::string::npos) throw std::runtime_error("a band is WEEKS:BASIS");
            const int basis = StatutoryWhole(v.substr(colon + 1));
            if (basis < 0 || basis > 4) throw std::runtime_error("a band's pay basis is 0..4");
            bands.push_back(
                {static_cast<float>(Count(v.substr(0, colon), statutory::MostStatutoryPayWeeks, "weeks")),
                 static_cast<std::int16_t>(basis)});
        } else if (o == "--kit") {
            const std::string v = value();
            const auto colon = v.find(':');
            if (colon == std::string::npos) throw std::runtime_error("a keeping-in-touch day is DATE:AMOUNT");
            kit.push_back(
                {statutory::DateText(Day(v.substr(0, colon))), StatutoryAmount(v.substr(colon + 1))});
        } else if (o == "--total") {
            total = StatutoryAmount(value());
        } else if (o == "--high") {
            high = Count(value(), statutory::MostStatutoryPayWeeks, "weeks");
        } else if (o == "--low") {
            low = Count(value(), statutory::MostStatutoryPayWeeks, "weeks");
        } else if (o == "--weeks") {
            weeks = Count(value(), statutory::MostStatutoryPayWeeks, "weeks");
        } else if (o == "--old-average") {
            oldAverage = StatutoryAmount(value());
        } else if (o == "--backdate") {
            backdate = true;
        } else if (o == "--remove") {
            remove = true;
        } else if (o == "--option") {
            option = StatutoryWhole(value());
            if (option < 0 || option > 4) throw std::runtime_error("the payment option must be 0..4");
        } else if (o == "--payment") {
            payment = StatutoryAmount(value());
        } else if (o == "--amount") {
            typedAmount = StatutoryAmount(value());
        } else if (typedPensionable.Take(o, value)) {
        } else if (o == "--save") {
            save = true;
        } else {
            throw std::runtime_error("unknown option " + o);
        }
    }
    if (kind == statutory::KindSMP && employee.Sex == 1) throw std::runtime_error("Employee is a male.");
    if (kind == statutory::KindSPP) scheme = 2; // no day-based scheme for SPP
    a.StatutoryPayKind = static_cast<std::int16_t>(kind);
    // SPP has been put on scheme 2 just for this run; leaving the record's scheme alone keeps the
    // choice made for SMP or SAP.
    if (kind != statutory::KindSPP) a.StatutoryPayScheme = static_cast<std::int16_t>(scheme);
    auto who = run.Who();
    const double normal = statutory::NormalSalary(who.Standing);
    nlohmann::json out;
    out["employee"] = run.Employee;
    out["month"] = period;
    out["kind"] = kind == 0 ? "SMP" : kind == 1 ? "SPP" : "SAP";
    out["scheme"] = scheme == 1 ? "new" : "old";
    // What the SPP page's Examine tells of the weeks already given.
    if (kind == statutory::KindSPP)
        out["previousWeeks"] = platform::Cp1252ToUtf8(
            statutory::PreviousSPPWeeksMessage(run.Session.CurrentTaxPeriod, run.Reader()).Text);
    nlohmann::json messages = nlohmann::json::array();

    if (remove) {
        // The new scheme's Remove clears the leave set-up; the weekly scheme's the month's statutory pay.
        if (scheme == 1) {
            // The leave set-up is held in the employee record, so that record is written straight
            // to the store. The weekly branch changes the adjustment instead, which has to go back
            // into the run before Save. SPP takes that branch, as its scheme is 2 by now.
            statutory::RemoveLeaveSetup(employee);
            if (save) run.Session.Data.WriteEmployeeRecord(run.Employee, employee);
        } else {
            statutory::RemoveStatutoryPay(a, who);
            run.Adjustment() = a;
            if (save) run.Save();
        }
        out["removed"] = scheme == 1 ? "leave set-up" : "statutory pay of the month";
        out["postSalary"] = PostsJson(a);
        out["saved"] = save;
        std::cout << out.dump(2) << "\n";
        return 0;
    }
    Say(messages,
        statutory::LowerEarningsLimitQuestion(kind, a.StatutoryPayAverageMonthlyPay, run.Session.Tax));

    if (scheme == 1) {
        if (start && back && *back < *start)
            Refuse({"Return date is wrong", statutory::ReturnBeforeLeaveText()});
        // A new start sets the leave dates anew, ending at --return or else at the LeaveEnd worked
        // out from the start. --return alone keeps the stored leave dates and changes only the
        // return to work.
        if (start)
            statutory::SetLeaveDates(employee, *start,
                                     back.value_or(statutory::LeaveDatesFrom(*start).LeaveEnd));
        else if (back)
            employee.ReturnToWorkDate.Set(statutory::DateText(*back));
        if (!bands.empty()) {
            // The count must be checked before the copy, as set has room for five. Places not
            // filled stay zero, so two typed bands replace all five stored ones, with the last
            // three empty.
            if (bands.size() > 5) throw std::runtime_error("at most five bands");
            std::array<store::ContractualMaternityBand, 5> set{};
            std::copy(bands.begin(), bands.end(), set.begin());
            if (auto refusal = statutory::CheckContractBands(set)) throw std::runtime_error(refusal->Title);
            employee.HasContractualMaternityPay = 1;
            employee.ContractualMaternityBands = set;
        }
        if (!kit.empty()) {
            if (kit.size() > employee.KITDays.size())
                throw std::runtime_error("at most ten keeping-in-touch days");
            // The refusal comes before StoreKITDays, so a bad list leaves the stored days alone; a
            // day without pay only raises a question.
            if (auto refusal = statutory::KITDaysRefusal(kit)) Refuse(*refusal);
            Say(messages, statutory::KITDayWithoutPayQuestion(kit));
            statutory::StoreKITDays(employee, kit);
        }
        // Whether the start was just given or stored earlier, it must be a readable date from here
        // on: its serial is dereferenced further down without another test.
        if (!common::SerialOf(employee.MaternityStartDate.Trimmed()))
            throw std::runtime_error("No Start Date: no leave is set up; give --start (and --return)");
        // Only None goes on. The other results end the command, so the calculation below is not
        // reached for a month before the leave, after the return, or without a usable return date.
        switch (statutory::CheckNewSchemeMonth(employee, employee.ReturnToWorkDate.Str(), period)) {
        case statutory::MonthRefusal::None:
            break;
        case statutory::MonthRefusal::NoReturnDate:
            throw std::runtime_error("No Return to Work Date.: give --return");
        case statutory::MonthRefusal::BadReturnDate:
            throw std::runtime_error("Error in Date Format: the stored return to work date is not a date");
        case statutory::MonthRefusal::ReturnBeforeStart:
            Refuse(statutory::ReturnBeforeMaternityStart());
        case statutory::MonthRefusal::NotReachedYet:
            throw std::runtime_error("Not reached the Maternity Period yet.");
        case statutory::MonthRefusal::ReturnedToWork:
            throw std::runtime_error("Employee has returned to work.");
        }
        if (oldAverage) {
            // The backdated SMP calculator: the rise of the average made up over the days already paid.
            const double newAverage = a.StatutoryPayAverageMonthlyPay;
            // An average under half a penny counts as not entered: 0.004 is refused, 0.01 is
            // accepted. The new average is the one in a, from --average or the stored month.
            if (std::fabs(*oldAverage) < 0.005)
                Refuse(
                    {"Data is missing", "You have failed to enter the original Average Salary per Month."});
            if (std::fabs(newAverage) < 0.005)
                Refuse({"Data is missing", "You have failed to enter the new Average Salary per Month."});
            if (newAverage < *oldAverage)
                Say(messages,
                    statutory::WizardMessage{
                        "Old salary greater than new.",
                        "The original average monthly salary is HIGHER than the new average monthly "
                        "salary.  This would be very odd - check your entry."});
            const double amount =
                statutory::BackdatedSMP(employee, kind, *oldAverage, newAverage, run.Session.Tax, period);
            // Has to be in a before the pay boxes are filled, because PayBoxesFrom is given it
            // from there. Without --old-average the stored backdated amount is used.
            a.BackdatedSMP = static_cast<float>(amount);
            out["backdatedCalculation"] = {{"oldAverage", StatutoryMoney(*oldAverage)},
                                           {"newAverage", StatutoryMoney(newAverage)},
                                           {"days", statutory::BackdatedSMPDays(employee, period)},
                                           {"amount", StatutoryMoney(amount)}};
        }
        const statutory::NewSchemeMonth m =
            statutory::CalculateNewSchemeMonth(employee, a, run.Session.Tax, period);
        const statutory::PayBoxes boxes = statutory::PayBoxesFrom(m, a.BackdatedSMP);
        // --total wins over the proposed total, also when it is 0, since only an absent value
        // falls back to FixTotalPay.
        const double totalPay = total.value_or(statutory::FixTotalPay(boxes, m.HasContract));
        const int first = *common::SerialOf(employee.MaternityStartDate.Trimmed());
        out["dates"] = {{"first", employee.MaternityStartDate.Trimmed()},
                        {"highRateEnd", employee.HighRatePayEndDate.Trimmed()},
                        {"week26End", statutory::DateText(statutory::LeaveDatesFrom(first).Week26End)},
                        {"paidEnd", employee.PaidPeriodEndDate.Trimmed()},
                        {"leaveEnd", employee.LeavePeriodEndDate.Trimmed()},
                        {"returnToWork", employee.ReturnToWorkDate.Trimmed()}};
        out["dailyRates"] = {{"high", m.HighRateDaily}, {"low", m.LowRateDaily}, {"salary", m.DailySalary}};
        out["days"] = {{"high", m.HighRateDays},
                       {"low", m.LowRateDays},
                       {"unpaid", m.UnpaidDays},
                       {"outside", m.OutsideLeaveDays}};
        out["statutory"] = StatutoryMoney(m.StatutoryAmount);
        out["normalPay"] = StatutoryMoney(boxes.NormalWork);
        if (m.HasContract)
            out["contract"] = {
                {"case", std::string(1, m.ContractCase)}, {"bandDays", m.BandDays},
                {"bandRates", m.BandDailyRate},           {"contractual", StatutoryMoney(m.ContractualAmount)},
                {"normalDays", m.ContractNormalDays},     {"normalPay", StatutoryMoney(m.ContractNormalPay)},
                {"fullSalary", m.ContractFullSalary}};
        out["kitExtra"] = StatutoryMoney(m.KITExtraPay);
        out["backdated"] = StatutoryMoney(a.BackdatedSMP);
        out["total"] = StatutoryMoney(totalPay);
        if (auto lines = statutory::TotalPayExplanation(boxes, m.HasContract)) out["explanation"] = *lines;
        const auto outcome = statutory::StoreNewSchemeResult(a, m, totalPay, boxes, who, run.Session.Tax);
        if (outcome.PensionPage)
            run.FinishPensionPage(statutory::PensionPage::NewScheme, typedPensionable,
                                  outcome.EmployeePensionablePay, outcome.EmployerPensionablePay, a);
    } else {
        // Only the weeks of the chosen kind are written: --high and --low count for SMP, --weeks
        // for SPP and SAP. Without them the stored weeks stay, as high, low and the value_or calls
        // fall back on the record.
        if (kind == statutory::KindSMP) {
            a.SMPHigherRateWeeks = static_cast<std::int16_t>(high);
            a.SMPLowerRateWeeks = static_cast<std::int16_t>(low);
        } else if (kind == statutory::KindSPP) {
            a.SPPWeeks = static_cast<std::int16_t>(weeks.value_or(a.SPPWeeks));
        } else {
            a.SAPWeeks = static_cast<std::int16_t>(weeks.value_or(a.SAPWeeks));
        }
        // SPP and SAP have a single count of weeks, which travels as the lower-rate weeks: 2 SPP
        // weeks give h 0 and l 2, and the JSON shows them that way.
        const int h = kind == statutory::KindSMP ? a.SMPHigherRateWeeks : 0;
        const int l = kind == statutory::KindSMP ? a.SMPLowerRateWeeks : kind == 1 ? a.SPPWeeks : a.SAPWeeks;
        if (backdate) {
            if (kind != statutory::KindSMP) throw std::runtime_error("--backdate is for SMP only");
            if (period == 1)
                Refuse({"Not applicable this month.",
                        "This facility is not designed to work in the first month of a tax year."});
            a.BackdatedSMP = static_cast<float>(statutory::OldSchemeBackdatedSMP(
                period, a.StatutoryPayAverageMonthlyPay, run.Session.Tax, who.PayCategory, run.Reader()));
            out["backdated"] = StatutoryMoney(a.BackdatedSMP);
        }
        const double weeksAmount = statutory::WeeklySchemeAmount(kind, h, l, a.StatutoryPayAverageMonthlyPay,
                                                                 run.Session.Tax, who.PayCategory);
        // Needs BackdatedSMP as --backdate leaves it, so that option is handled first. weeksAmount
        // is kept apart from amount because the adjustment for a typed amount is worked out from
        // the weeks' own pay.
        double amount = statutory::WeeksPageAmount(kind, weeksAmount, a.BackdatedSMP);
        if (typedAmount) {
            // Typed over the weeks' own, as on the weeks page.
            if (kind == statutory::KindSMP)
                a.BackdatedSMP = static_cast<float>(
                    statutory::SalaryChangeAdjustment(*typedAmount, weeksAmount, a.BackdatedSMP));
            amount = *typedAmount;
            out["backdated"] = StatutoryMoney(a.BackdatedSMP);
        }
        if (auto clash = statutory::TwoPaymentsMessage(a)) throw std::runtime_error(*clash);
        const int stored = kind == 0   ? a.SMPPaymentOption
                           : kind == 1 ? a.SPPPaymentOption
                                       : a.SAPPaymentOption;
        // Each kind keeps its own stored option, so a choice for SMP doesn't affect SPP or SAP.
        // --option overrides it, 0 included, as only -1 means not given.
        const int chosen = option >= 0 ? option : stored;
        // --payment has an effect with options 3 and 4 only: as the total for 3, as the extra for
        // 4. Left out, option 3 uses the proposed payment and option 4 the stored one. For the
        // other options both figures are 0.
        const double typed =
            chosen == 3 ? payment.value_or(statutory::OldSchemeProposedPayment(3, amount, a, normal)) : 0;
        const double extra = chosen == 4 ? payment.value_or(a.StatutoryNonPaidPeriodPayment) : 0;
        const double pay = statutory::OldSchemePaymentForOption(chosen, amount, extra, typed, normal);
        out["weeks"] = {{"high", h}, {"low", l}};
        out["statutory"] = StatutoryMoney(amount);
        out["total"] = StatutoryMoney(pay);
        const auto outcome = statutory::ApplyOldSchemePayment(a, chosen, amount, extra, pay, who);
        if (outcome.PensionPage)
            run.FinishPensionPage(statutory::PensionPage::OldScheme, typedPensionable,
                                  outcome.EmployeePensionablePay, outcome.EmployerPensionablePay, a);
    }
    out["postSalary"] = PostsJson(a);
    out["smpNewScheme"] = StatutoryMoney(a.SMPNewScheme);
    out["sapNewScheme"] = StatutoryMoney(a.SAPNewScheme);
    out["employeePensionablePay"] = StatutoryMoney(a.EmployeePensionablePay);
    out["employerPensionablePay"] = StatutoryMoney(a.EmployerPensionablePay);
    out["pensionableHours"] = StatutoryMoney(a.PensionableHours);
    out["messages"] = messages;
    // The adjustment reaches the session through SaveStatutoryPayAdjustment, so that call must
    // come before Save. Without --save, a is dropped at the end and its figures appear only in the
    // JSON.
    if (save) {
        statutory::SaveStatutoryPayAdjustment(run.Session, a);
        run.Save();
    }
    out["saved"] = save;
    std::cout << out.dump(2) << "\n";
    return 0;
}

} // namespace tools
