#include "personnel/PersonalProfile.h"

#include <cstdlib>

#include "common/DateText.h"
#include "common/Validation.h"

namespace personnel {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using store::EmployeeRecord;
using store::Trim;

int CalculateAgeInYears(const std::string& date, const common::Date& today) {
    const auto d = common::ParseDate(Trim(date));
    if (!d) return 0;
    int years = today.Year - d->Year;
    if (today.Month < d->Month || (today.Month == d->Month && today.Day < d->Day)) --years;
    return years;
}

// ---- Categories ----

Category CategoryOf(Section s) {
    switch (s) {
    case Section::PayHistory:
        return Category::PayHistory;
    case Section::Training:
        return Category::Training;
    case Section::CPR:
        return Category::CPR;
    case Section::Appraisals:
        return Category::Appraisals;
    case Section::Discipline:
        return Category::Discipline;
    case Section::Memos:
        return Category::Memos;
    default:
        return Category::Documents;
    }
}

std::string ChangeLine(Category c) {
    static const char* lines[CategoryCount] = {
        "There may have been changes to the employee photograph.",
        "There may have been changes to the family details.",
        "There may have been changes to the emergency contacts.",
        "There may have been changes to the pay history.",
        "There may have been changes to the training history.",
        "There may have been changes to the appraisal record.",
        "There may have been changes to the discipline record.",
        "There may have been changes to the memos.",
        "There may have been changes to the attached letters.",
        "There may have been changes to the hepatitis information.",
        "There may have been changes to the Employee Alerts.",
        "There may have been changes to the Employee CPR training courses."};
    return lines[static_cast<int>(c)];
}

bool ConfirmProfileCancel(const std::vector<Category>& changed, platform::Prompter& p) {
    if (changed.empty()) return true;
    std::string list;
    for (Category c : changed)
        list += (list.empty() ? "" : "\n") + ChangeLine(c);
    const std::string text = "The program has spotted that you may have made some changes to this employee's "
                             "personal file:-\n\n\n" +
                             list +
                             "\n\n\nIf you CANCEL at this point these changes will be lost.\n\nAre you happy "
                             "to CANCEL and lose these "
                             "changes?\n\nClick on YES to lose the changes, or click on NO and use the OK "
                             "button to save the changes.";
    return p.Ask("You may lose some changes", text, Icon::Information, Buttons::YesNo, Answer::No) ==
           Answer::Yes;
}

// ---- Main details ----

BoxResult LeaveNameBox(bool surname, const std::string& text, platform::Prompter& p) {
    const std::string t = Trim(text);
    const std::size_t limit = surname ? 20 : 11;
    if (t.size() <= limit) return {t, false};
    p.Tell("Too many letters",
           std::string(surname ? "The employee surname can only have 20 characters."
                               : "The employee forename can only have 11 characters.") +
               "\n\nIt will be truncated",
           Icon::Warning);
    return {t.substr(0, limit), true};
}

namespace {
bool CheckName(const std::string& text, const std::string& allowed, const char* title, const char* first,
               platform::Prompter& p) {
    for (char c : Trim(text))
        if (allowed.find(c) == std::string::npos) {
            p.Tell(title,
                   common::Paragraphs({first, std::string("The abnormal character is ") + c,
                                       "Return and correct this error."}),
                   Icon::Error);
            return false;
        }
    return true;
}
const std::string Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
} // namespace

bool CheckSurname(const std::string& text, platform::Prompter& p) {
    return CheckName(text, Letters + ",.()&'- ", "Error in a surname",
                     "The employee surname has a character which will not be accepted by the HMRC computer.",
                     p);
}
bool CheckForename(const std::string& text, platform::Prompter& p) {
    return CheckName(text, Letters + "'- ", "Error in a forename",
                     "The employee forename has a character which will not be accepted by the HMRC computer.",
                     p);
}

void StoreProfileBoxes(EmployeeRecord& copy, const ProfileBoxes& b) {
    copy.KnownAs.Set(Trim(b.KnownAs));
    copy.MobileNumber.Set(Trim(b.Mobile));
    copy.EMail.Set(Trim(b.EMail));
    const auto d = common::ParseDate(Trim(b.InductionDate));
    copy.InductionTrainingDate.Set(d ? common::FormatDate(*d) : std::string());
}

bool PersonnelFileDiffers(const EmployeeRecord& a, const EmployeeRecord& b) {
    if (a.KnownAs.Trimmed() != b.KnownAs.Trimmed() || a.MobileNumber.Trimmed() != b.MobileNumber.Trimmed() ||
        a.EMail.Trimmed() != b.EMail.Trimmed() ||
        a.InductionTrainingDate.Trimmed() != b.InductionTrainingDate.Trimmed())
        return true;
    for (int c = 0; c < CategoryCount; ++c)
        if (CategoryFlag(static_cast<Category>(c), a, b) != 0) return true;
    return false;
}

// ---- Family ----

FamilyBoxes FamilyFromRecord(const EmployeeRecord& r) {
    FamilyBoxes b{r.SpouseName.Trimmed(), r.SpouseDateOfBirth.Trimmed(), r.SpouseWorkTelephone.Trimmed(),
                  r.SpouseMobile.Trimmed()};
    for (std::size_t c = 0; c < 4; ++c) {
        b[4 + 2 * c] = r.Children[c].Name.Trimmed();
        b[5 + 2 * c] = r.Children[c].DateOfBirth.Trimmed();
    }
    return b;
}

bool IsFamilyDateBox(int box) {
    return box == 1 || (box >= 5 && box % 2 == 1);
}

common::ScreenMessage FamilyDateMessage() {
    return {"Faulty date",
            "This date is not in the correct form.  The date should be entered in the usual format - "
            "dd/mm/yyyy",
            Icon::Error};
}

BoxResult LeaveFamilyBox(int box, const std::string& text, platform::Prompter& p) {
    const std::string t = Trim(text);
    const bool phone = box == 2 || box == 3;
    const std::size_t limit = phone ? 15 : 30;
    if (t.size() <= limit) return {t, false};
    p.Tell(
        "Too long",
        phone ? "Telephone numbers on this screen can only have 15 characters.  The number will be truncated."
              : "Name fields on this screen can only have 30 characters.  The name will be truncated.",
        Icon::Information);
    return {t.substr(0, limit), true};
}

void StoreFamily(EmployeeRecord& copy, const FamilyBoxes& b) {
    copy.SpouseName.Set(Trim(b[0]));
    copy.SpouseDateOfBirth.Set(Trim(b[1]));
    copy.SpouseWorkTelephone.Set(Trim(b[2]));
    copy.SpouseMobile.Set(Trim(b[3]));
    std::size_t n = 0;
    for (std::size_t row = 0; row < 4; ++row) {
        if (Trim(b[4 + 2 * row]).empty()) continue;
        copy.Children[n].Name.Set(Trim(b[4 + 2 * row]));
        copy.Children[n].DateOfBirth.Set(Trim(b[5 + 2 * row]));
        ++n;
    }
    for (; n < 4; ++n)
        copy.Children[n] = {};
}

bool FamilyDiffers(const EmployeeRecord& a, const EmployeeRecord& b) {
    return FamilyFromRecord(a) != FamilyFromRecord(b);
}

// ---- Emergency contacts ----

int ContactBoxLimit(int box) {
    const int field = box % 7;
    return field <= 3 ? 30 : field == 4 ? 10 : 15;
}

ContactBoxes ContactsFromRecord(const EmployeeRecord& r) {
    ContactBoxes b{};
    for (std::size_t c = 0; c < 2; ++c) {
        const auto& e = r.EmergencyContacts[c];
        if (!store::InUse(e.InUse)) continue;
        const std::string fields[7] = {e.Name.Trimmed(),         e.Relationship.Trimmed(),
                                       e.AddressLine1.Trimmed(), e.AddressLine2.Trimmed(),
                                       e.PostCode.Trimmed(),     e.Telephone.Trimmed(),
                                       e.Mobile.Trimmed()};
        for (std::size_t f = 0; f < 7; ++f)
            b[7 * c + f] = fields[f];
    }
    return b;
}

BoxResult LeaveContactBox(int box, const std::string& text, platform::Prompter& p) {
    const std::string t = Trim(text);
    const std::size_t limit = static_cast<std::size_t>(ContactBoxLimit(box));
    if (t.size() <= limit) return {t, false};
    p.Tell("Too long",
           "This field can only have " + std::to_string(limit) + " characters.  It will be truncated.",
           Icon::Information);
    return {t.substr(0, limit), true};
}

void StoreContacts(EmployeeRecord& copy, const ContactBoxes& b) {
    for (std::size_t c = 0; c < 2; ++c) {
        auto& e = copy.EmergencyContacts[c];
        e = {};
        bool any = false;
        for (std::size_t f = 0; f < 7; ++f)
            any = any || !Trim(b[7 * c + f]).empty();
        store::SetInUse(e.InUse, any);
        if (!any) continue;
        e.Name.Set(Trim(b[7 * c]));
        e.Relationship.Set(Trim(b[7 * c + 1]));
        e.AddressLine1.Set(Trim(b[7 * c + 2]));
        e.AddressLine2.Set(Trim(b[7 * c + 3]));
        e.PostCode.Set(Trim(b[7 * c + 4]));
        e.Telephone.Set(Trim(b[7 * c + 5]));
        e.Mobile.Set(Trim(b[7 * c + 6]));
    }
}

bool ContactsDiffer(const EmployeeRecord& a, const EmployeeRecord& b) {
    for (std::size_t c = 0; c < 2; ++c)
        if (store::InUse(a.EmergencyContacts[c].InUse) != store::InUse(b.EmergencyContacts[c].InUse))
            return true;
    return ContactsFromRecord(a) != ContactsFromRecord(b);
}

// ---- Hepatitis ----

namespace {

// A date as typed, the year kept as given (the hepatitis dates are not moved a century on).
std::optional<common::Date> DateAsTyped(const std::string& text) {
    auto d = common::ParseDate(text);
    if (!d) return d;
    const auto slash = text.rfind('/');
    if (slash != std::string::npos && text.size() - slash - 1 == 4) {
        common::Date typed = *d;
        typed.Year = std::atoi(text.c_str() + slash + 1);
        if (common::DateFromSerial(common::DateSerial(typed)) != typed) return std::nullopt;
        return typed;
    }
    return d;
}

std::string HepatitisDateShown(const std::string& stored) {
    const auto d = DateAsTyped(Trim(stored));
    return d ? common::FormatDate(*d) : std::string();
}

} // namespace

HepatitisBoxes HepatitisFromRecord(const EmployeeRecord& r) {
    HepatitisBoxes b;
    b.Monitored = r.HepatitisMonitored == 1;
    if (!b.Monitored) return b;
    for (std::size_t i = 0; i < 4; ++i) {
        b.Dates[i] = HepatitisDateShown(r.HepatitisImmunisationDates[i].Str());
        b.Dates[4 + i] = HepatitisDateShown(r.HepatitisBoosterDates[i].Str());
    }
    for (std::size_t i = 0; i < 3; ++i) {
        b.Dates[8 + i] = HepatitisDateShown(r.HepatitisChecks[i].Date.Str());
        b.Results[i] = r.HepatitisChecks[i].Result.Trimmed();
    }
    b.Dates[11] = HepatitisDateShown(r.HepatitisReminderDate.Str());
    return b;
}

common::ScreenMessage HepatitisDateMessage() {
    return {"Error in Date", "You have not entered a valid date.  Return and correct the date.", Icon::Error};
}

BoxResult LeaveHepatitisDate(const std::string& text, platform::Prompter& p) {
    const common::TypedDateCheck r = common::LeaveDateText(Trim(text), false, p, HepatitisDateMessage(),
                                                           /*checkCharacters=*/true, /*yearAsTyped=*/true);
    return {r.Text, r.Refused};
}

BoxResult LeaveHepatitisResult(const std::string& text, platform::Prompter& p) {
    const std::string t = Trim(text);
    if (t.size() <= 30) return {t, false};
    p.Tell("Too many characters.", "The text is limited to 30 characters.  It will be truncated.",
           Icon::Information);
    return {t.substr(0, 30), true};
}

HepatitisOutcome StoreHepatitis(EmployeeRecord& copy, const HepatitisBoxes& b, platform::Prompter& p) {
    if (b.Monitored) {
        for (std::size_t i = 0; i < 12; ++i) {
            const std::string t = Trim(b.Dates[i]);
            if (!t.empty() && !DateAsTyped(t)) {
                p.Tell("Invalid Date.",
                       "The entry in one of the date boxes is not a valid date.\n\nClick on OK to return to "
                       "that box "
                       "to correct the date.",
                       Icon::Information);
                return {false, static_cast<int>(i)};
            }
        }
    }
    const auto date = [&](std::size_t i) {
        const auto d = b.Monitored ? DateAsTyped(Trim(b.Dates[i])) : std::nullopt;
        return d ? common::FormatDate(*d) : std::string();
    };
    copy.HepatitisMonitored = b.Monitored ? 1 : 0;
    for (std::size_t i = 0; i < 4; ++i) {
        copy.HepatitisImmunisationDates[i].Set(date(i));
        copy.HepatitisBoosterDates[i].Set(date(4 + i));
    }
    for (std::size_t i = 0; i < 3; ++i) {
        copy.HepatitisChecks[i].Date.Set(date(8 + i));
        copy.HepatitisChecks[i].Result.Set(b.Monitored ? Trim(b.Results[i]) : std::string());
    }
    copy.HepatitisReminderDate.Set(date(11));
    return {true, -1};
}

void CopyHepatitis(const EmployeeRecord& from, EmployeeRecord& to) {
    to.HepatitisMonitored = from.HepatitisMonitored;
    to.HepatitisImmunisationDates = from.HepatitisImmunisationDates;
    to.HepatitisBoosterDates = from.HepatitisBoosterDates;
    to.HepatitisChecks = from.HepatitisChecks;
    to.HepatitisReminderDate = from.HepatitisReminderDate;
}

bool HepatitisDiffers(const EmployeeRecord& a, const EmployeeRecord& b) {
    if ((a.HepatitisMonitored == 1) != (b.HepatitisMonitored == 1)) return true;
    auto all = [](const EmployeeRecord& r) {
        std::vector<std::string> v;
        for (const auto& d : r.HepatitisImmunisationDates)
            v.push_back(d.Trimmed());
        for (const auto& d : r.HepatitisBoosterDates)
            v.push_back(d.Trimmed());
        for (const auto& c : r.HepatitisChecks) {
            v.push_back(c.Date.Trimmed());
            v.push_back(c.Result.Trimmed());
        }
        v.push_back(r.HepatitisReminderDate.Trimmed());
        return v;
    };
    return all(a) != all(b);
}

int CategoryFlag(Category c, const EmployeeRecord& copy, const EmployeeRecord& asRead) {
    bool differs = false;
    switch (c) {
    case Category::Photograph:
        differs = copy.PhotoNumber != asRead.PhotoNumber;
        break;
    case Category::Family:
        differs = FamilyDiffers(copy, asRead);
        break;
    case Category::Emergency:
        differs = ContactsDiffer(copy, asRead);
        break;
    case Category::Hepatitis:
        differs = HepatitisDiffers(copy, asRead);
        break;
    case Category::EmployeeAlerts: {
        for (std::size_t i = 0; i < copy.EmployeeAlerts.size(); ++i) {
            const auto &x = copy.EmployeeAlerts[i], &y = asRead.EmployeeAlerts[i];
            differs = differs || store::InUse(x.InUse) != store::InUse(y.InUse) ||
                      (store::InUse(x.InUse) && (x.Text.Trimmed() != y.Text.Trimmed() ||
                                                 x.LastPerformed.Trimmed() != y.LastPerformed.Trimmed() ||
                                                 x.NextAlertDate.Trimmed() != y.NextAlertDate.Trimmed()));
        }
        break;
    }
    default:
        for (Section s : AllSections)
            if (CategoryOf(s) == c) differs = SectionDiffers(copy, asRead, s);
    }
    return differs ? -1 : 0;
}

} // namespace personnel
