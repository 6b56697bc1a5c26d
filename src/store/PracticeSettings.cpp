/*
 * Loads, saves and supplies defaults for the practice settings in Pract07.dat, a sequence of items
 * in eleven sections. Section lists the fields once, and a Reader, Writer or Defaulter passed to
 * it decides what happens to each, so the three always agree on order and width.
 * ReadPracticeSettings takes whole sections up to the first that fails, resets the rest to
 * defaults, and puts the damaged file aside before writing a new one. When the file could not be
 * read or kept aside, UnreadFile is set in the settings, and both ways of saving refuse them from
 * then on.
 */
#include "store/PracticeSettings.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/DataSet.h"
#include "store/FixedText.h"
#include "store/GatewaySecret.h"
#include "store/ItemFile.h"
#include "store/StagedChange.h"
#include "store/Tables.h"

namespace store {

namespace {

// The program's own offsets for positions 1..30.
constexpr int ObscuringTable[30] = {7, 3, 11, 5, 9, 4, 12, 6, 8, 3,  10, 5, 7, 11, 4,
                                    9, 6, 12, 3, 8, 5, 10, 7, 4, 11, 6,  9, 3, 12, 5};

// Cuts as well as pads: "abc" becomes "abc  " at width 5 and "ab" at width 2.
std::string FitWidth(std::string s, size_t width) {
    s.resize(width, ' ');
    return s;
}

// Counts that index the settings' own tables, print offsets in millimetres, rates and budgets:
// a value outside these is damage (or would index past a table).
constexpr ItemRange Offset{-1000, 1000};
constexpr ItemRange DocumentNumbers{0, 9999};
// The upper limit matches the seven headings that section 6 holds.
constexpr ItemRange GroupHeadings{0, 7};
// The upper limit matches the fifty alerts that section 8 holds.
constexpr ItemRange AlertCount{0, 50};
constexpr ItemRange BankFormats{0, BankFileFormatCount};
constexpr ItemRange TaxMonths{0, 12};
// These marks may not be negative; otherwise the whole 32-bit range is open.
constexpr ItemRange HighWaterMark{0, AnyInt32.High};

// Fills fields from the file. The default passed to each method is ignored, because a bad item
// ends the read and the caller restores the defaults. The method names and parameter order must
// match those of Writer and Defaulter, since Section calls all three in the same way.
struct Reader {
    ItemReader& in;
    void I16(std::int16_t& f, std::int16_t, ItemRange r = AnyInt16) { f = in.Int16(r); }
    void I32(std::int32_t& f, std::int32_t, ItemRange r = AnyInt32) { f = in.Int32(r); }
    void F32(float& f, float, ItemRange r = AnyFloat32) { f = in.Float32(r); }
    void F64(double& f, double, ItemRange r = AnyFloat64) { f = in.Float64(r); }
    void Str(std::string& f, const std::string&) { f = in.Text(); }
    // A text stored shorter or longer than its column is brought to the width on reading, so code
    // using the field can count on its length.
    void Fixed(std::string& f, const std::string&, size_t width) { f = FitWidth(in.Text(), width); }
    void Obscured(std::string& f, const std::string&) { f = RevealText(Trim(in.Text())); }
    void Trimmed(std::string& f, const std::string&) { f = Trim(in.Text()); }
    // A sealed password that cannot be opened here is left blank and reported, not taken as damage.
    // The sealed text is kept to be written back as it was: the key may be readable again later.
    bool* gatewayLost = nullptr;
    // When the sealed text cannot be opened, the password becomes a single space and the sealed
    // text goes to unopened; when it opens, unopened is emptied. Writer::Gateway relies on this
    // pairing to tell a password not yet entered again from a new one.
    void Gateway(std::string& f, std::string& unopened, const std::string&) {
        const std::string stored = in.Text();
        auto plain = OpenGatewayPassword(stored);
        // The flag is optional; without it the password is still blanked and its sealed text kept.
        if (!plain && gatewayLost) *gatewayLost = true;
        f = plain ? *plain : std::string(" ");
        unopened = plain ? std::string() : stored;
    }
};

// Puts fields out in the form Reader takes back, with the same ranges. The settings are taken as
// const, which is why Section leaves their type as a template parameter.
struct Writer {
    ItemWriter& out;
    void I16(const std::int16_t& f, std::int16_t, ItemRange r = AnyInt16) { out.Int(f, r); }
    void I32(const std::int32_t& f, std::int32_t, ItemRange r = AnyInt32) { out.Int(f, r); }
    void F32(const float& f, float, ItemRange r = AnyFloat32) { out.Float32(f, r); }
    void F64(const double& f, double, ItemRange r = AnyFloat64) { out.Float64(f, r); }
    void Str(const std::string& f, const std::string&) { out.Text(f); }
    void Fixed(const std::string& f, const std::string&, size_t width) { out.Text(FitWidth(f, width)); }
    void Obscured(const std::string& f, const std::string&) { out.Text(ObscureText(Trim(f))); }
    void Trimmed(const std::string& f, const std::string&) { out.Text(Trim(f)); }
    // A password that could not be opened and has not been entered again is written back as it was read.
    void Gateway(const std::string& f, const std::string& unopened, const std::string&) {
        // The kept text is used only while the password is blank. Once a new password has been
        // entered it is sealed and written, even if the old sealed text is still held.
        out.Text(Trim(f).empty() && !unopened.empty() ? unopened : SealGatewayPassword(f));
    }
};

// Sets fields to their defaults without checking ranges. Fixed still applies the width, so a
// default that was not padded gets its full column.
struct Defaulter {
    template <class T> void I16(T& f, T d, ItemRange = AnyInt16) { f = d; }
    template <class T> void I32(T& f, T d, ItemRange = AnyInt32) { f = d; }
    template <class T> void F32(T& f, T d, ItemRange = AnyFloat32) { f = d; }
    template <class T> void F64(T& f, T d, ItemRange = AnyFloat64) { f = d; }
    void Str(std::string& f, const std::string& d) { f = d; }
    void Fixed(std::string& f, const std::string& d, size_t width) { f = FitWidth(d, width); }
    void Obscured(std::string& f, const std::string& d) { f = d; }
    void Trimmed(std::string& f, const std::string& d) { f = d; }
    // The kept sealed text is dropped with the password; otherwise the next save would write it
    // back beside default settings.
    void Gateway(std::string& f, std::string& unopened, const std::string& d) {
        f = d;
        unopened.clear();
    }
};

// One description of each section drives the reader, the writer and the defaults.
template <class V, class S> void Section(int k, V& v, S& s, const PracticeSettings& d) {
    // The order of the calls is the order of the items in the file, and no names are stored with
    // them. Adding, removing or moving a call changes how existing files are read, as every later
    // item would land in the wrong field.
    switch (k) {
    case 1:
        v.F32(s.FormVerticalOffset, d.FormVerticalOffset, Offset);
        v.F32(s.FormHorizontalOffset, d.FormHorizontalOffset, Offset);
        v.I16(s.CarAllowanceTaxOption, d.CarAllowanceTaxOption);
        v.I16(s.CarAllowanceNICOption, d.CarAllowanceNICOption);
        v.I16(s.SmallEmployersRelief, d.SmallEmployersRelief);
        v.I16(s.WindowOpeningSpeed, d.WindowOpeningSpeed);
        v.I16(s.BackgroundOption, d.BackgroundOption);
        v.I16(s.SummaryGridColour, d.SummaryGridColour);
        v.I16(s.PrintShading, d.PrintShading);
        v.Str(s.BackgroundValue, d.BackgroundValue);
        v.I16(s.MonthlySalaryFormula, d.MonthlySalaryFormula);
        v.I16(s.DocumentCounter, d.DocumentCounter, DocumentNumbers);
        v.I16(s.PayslipLayout, d.PayslipLayout);
        v.I16(s.PayslipColour, d.PayslipColour);
        v.F32(s.PayslipLabelVerticalOffset, d.PayslipLabelVerticalOffset, Offset);
        v.F32(s.PayslipLabelHorizontalOffset, d.PayslipLabelHorizontalOffset, Offset);
        v.I16(s.ColourPrinting, d.ColourPrinting);
        v.I16(s.LightGreyColourScheme, d.LightGreyColourScheme);
        v.I16(s.ButtonDesign, d.ButtonDesign);
        break;
    case 2:
        v.I16(s.PensionAgency, d.PensionAgency);
        v.F32(s.EmployerPensionRate, d.EmployerPensionRate, Percent);
        v.Str(s.PensionPracticeName, d.PensionPracticeName);
        v.Str(s.PensionPracticeAddress1, d.PensionPracticeAddress1);
        v.Str(s.PensionPracticeAddress2, d.PensionPracticeAddress2);
        v.Str(s.PensionPracticeAddress3, d.PensionPracticeAddress3);
        v.Str(s.PensionPracticePostcode, d.PensionPracticePostcode);
        v.Str(s.PensionPracticeReference, d.PensionPracticeReference);
        v.Str(s.TaxOfficeName, d.TaxOfficeName);
        v.Str(s.TaxOfficeNumber, d.TaxOfficeNumber);
        v.Str(s.EmployerPAYEReference, d.EmployerPAYEReference);
        v.I16(s.IncentiveQualified, d.IncentiveQualified);
        v.I16(s.IncentiveMonth, d.IncentiveMonth, TaxMonths);
        break;
    case 3:
        v.Str(s.PracticeName, d.PracticeName);
        v.Str(s.PracticeAddress1, d.PracticeAddress1);
        v.Str(s.PracticeAddress2, d.PracticeAddress2);
        v.Str(s.PracticeAddress3, d.PracticeAddress3);
        v.Str(s.PracticePostcode, d.PracticePostcode);
        v.Str(s.ContactName, d.ContactName);
        v.Str(s.ContactTelephone, d.ContactTelephone);
        v.Str(s.ContactEmail, d.ContactEmail);
        v.Str(s.GatewayUserID, d.GatewayUserID);
        // The password and its kept sealed text share one item in the file.
        v.Gateway(s.GatewayPassword, s.GatewaySealUnopened, d.GatewayPassword);
        break;
    case 4:
        v.Fixed(s.DirectBankPayments, d.DirectBankPayments, 1);
        v.Obscured(s.BankName, d.BankName);
        v.Obscured(s.BankBranch, d.BankBranch);
        v.Obscured(s.BankSortCode, d.BankSortCode);
        v.Obscured(s.BankAccountNumber, d.BankAccountNumber);
        v.Trimmed(s.BankAccountName, d.BankAccountName);
        v.Trimmed(s.BankReference, d.BankReference);
        v.I16(s.BankExportFormat, d.BankExportFormat, BankFormats);
        v.Str(s.BankExportDrive, d.BankExportDrive);
        v.Str(s.BankExportFolder, d.BankExportFolder);
        break;
    case 5:
        // Names run from 0 to 10, slot 0 being the heading for what is in no budget, while the
        // amounts below exist only for 1 to 10.
        for (int i = 0; i <= 10; ++i)
            v.Str(s.BudgetNames[i], d.BudgetNames[i]);
        // Each budget's annual figure is followed by its twelve months, so the section holds 11
        // names and 10 * 13 = 130 amounts. The monthly array is indexed by month first, although
        // the file goes budget by budget.
        for (int b = 1; b <= 10; ++b) {
            v.F64(s.AnnualBudget[b], d.AnnualBudget[b], Money);
            for (int m = 1; m <= 12; ++m)
                v.F64(s.MonthlyBudget[m][b], d.MonthlyBudget[m][b], Money);
        }
        break;
    case 6:
        v.I16(s.GroupHeadingCount, d.GroupHeadingCount, GroupHeadings);
        // All seven headings are stored whatever the count says, so the section has a fixed number
        // of items.
        for (int i = 1; i <= 7; ++i)
            v.Str(s.GroupHeadings[i], d.GroupHeadings[i]);
        v.Str(s.DumpDrive, d.DumpDrive);
        v.Str(s.DumpFolder, d.DumpFolder);
        v.Str(s.DumpFileName, d.DumpFileName);
        break;
    case 7:
        for (int i = 1; i <= 3; ++i)
            v.Str(s.OtherBackupSites[i], d.OtherBackupSites[i]);
        break;
    case 8:
        v.I16(s.PracticeAlertCount, d.PracticeAlertCount, AlertCount);
        // All fifty alerts are stored, used or not; with the count and the two login options the
        // section has 1 + 150 + 2 = 153 items.
        for (int i = 1; i <= 50; ++i) {
            v.Fixed(s.PracticeAlerts[i].LastDoneDate, d.PracticeAlerts[i].LastDoneDate, 10);
            v.Fixed(s.PracticeAlerts[i].NextAlertDate, d.PracticeAlerts[i].NextAlertDate, 10);
            v.Fixed(s.PracticeAlerts[i].Reason, d.PracticeAlerts[i].Reason, 100);
        }
        v.I16(s.ShowPracticeAlertsAtLogin, d.ShowPracticeAlertsAtLogin);
        v.I16(s.ShowEmployeeAlertsAtLogin, d.ShowEmployeeAlertsAtLogin);
        break;
    case 9:
        // This array is used from slot 0, unlike most of the numbered tables here, which start at
        // 1.
        for (int i = 0; i < 6; ++i)
            v.I32(s.DPSHighWaterMark[i], d.DPSHighWaterMark[i], HighWaterMark);
        break;
    case 10:
        v.Str(s.HolidayPeriodStart, d.HolidayPeriodStart);
        v.Str(s.HolidayPeriodEnd, d.HolidayPeriodEnd);
        v.I16(s.SchedulerRowSize, d.SchedulerRowSize);
        // The four bar colours come as a block before the four text colours, not in pairs.
        for (int i = 1; i <= 4; ++i)
            v.I32(s.BreakBarColours[i], d.BreakBarColours[i]);
        for (int i = 1; i <= 4; ++i)
            v.I32(s.BreakTextColours[i], d.BreakTextColours[i]);
        v.I16(s.BreakType3Enabled, d.BreakType3Enabled);
        v.Str(s.BreakType3Name, d.BreakType3Name);
        v.I16(s.BreakType4Enabled, d.BreakType4Enabled);
        v.Str(s.BreakType4Name, d.BreakType4Name);
        v.Str(s.ThisYearViewDate, d.ThisYearViewDate);
        v.Str(s.NextYearViewDate, d.NextYearViewDate);
        // Twelve holidays of three items each are stored, free slots included.
        for (int i = 1; i <= 12; ++i) {
            v.Fixed(s.PublicHolidays[i].InUse, d.PublicHolidays[i].InUse, 1);
            v.Fixed(s.PublicHolidays[i].Date, d.PublicHolidays[i].Date, 10);
            v.Fixed(s.PublicHolidays[i].Name, d.PublicHolidays[i].Name, 30);
        }
        break;
    case 11:
        // One message for each month and employee slot: 12 * 120 = 1440 items, month by month.
        for (int m = 1; m <= 12; ++m)
            for (int e = 1; e <= 120; ++e)
                v.Str(s.PayslipMessages[m][e], d.PayslipMessages[m][e]);
        break;
    }
}

// Red is the lowest byte, so Rgb(255, 255, 0) is 255 + 255 * 256 = 65535. Each part must be 0 to
// 255 or it spills into the next.
int Rgb(int r, int g, int b) {
    return r + g * 256 + b * 65536;
}

} // namespace

namespace {

// Obscured characters move round the printable single-byte characters other than the quote, so an
// obscured text never holds a quote, a line end or any other character that would break its line.
// Anything outside that set is kept as it is.
int ObscuringIndex(unsigned char c) {
    // Closes the gap the quote leaves: '!' (33) gives 1 and '#' (35) gives 2. The highest byte,
    // 255, gives 222.
    if (c < 32 || c == '"') return -1;
    return c < '"' ? c - 32 : c - 33;
}
char ObscuringChar(int index) {
    // The reverse of ObscuringIndex: index 1 gives 33, '!', and index 2 gives 34, moved on to 35,
    // '#'.
    int c = index + 32;
    if (c >= '"') ++c;
    return static_cast<char>(c);
}
// Bytes 32 to 255 are 224 values, less the quote. It must stay in step with the two functions
// above.
constexpr int ObscuringSetSize = 223;

// Moves each character by the offset of its position, forward for direction 1 and back for -1.
// With the first offset of 7, 'A' (index 32) becomes index 39, 'H', and moving back gives 'A'
// again.
std::string Shift(const std::string& text, int direction) {
    // The table has 30 offsets, so only the first 30 bytes are kept and the index into it stays in
    // range.
    std::string out = text.substr(0, 30);
    for (size_t i = 0; i < out.size(); ++i) {
        int index = ObscuringIndex(static_cast<unsigned char>(out[i]));
        // A character outside the set is left alone but still uses up its position, so the
        // characters after it get the same offsets in both directions.
        if (index < 0) continue;
        // The remainder of a negative number is negative in C++, so the size is added and the
        // remainder taken again: index 0 moved back by 7 gives -7, then 216.
        index = ((index + direction * ObscuringTable[i]) % ObscuringSetSize + ObscuringSetSize) %
                ObscuringSetSize;
        out[i] = ObscuringChar(index);
    }
    return out;
}

} // namespace

std::string ObscureText(const std::string& plain) {
    return Shift(plain, 1);
}

std::string RevealText(const std::string& obscured) {
    return Shift(obscured, -1);
}

// Builds a complete set of settings for a data folder. It serves both as the starting point of a
// read and as the source for the sections that fail.
PracticeSettings DefaultPracticeSettings(const std::filesystem::path& folder) {
    PracticeSettings d;
    // Drive and folder together name the data folder, as they did on the original platform.
    d.BankExportDrive = "";
    // The path is made absolute, so the stored folder does not depend on the working directory of
    // a later run.
    d.BankExportFolder = platform::AbsolutePath(folder).lexically_normal().string();
    d.DumpDrive = "";
    d.DumpFolder = d.BankExportFolder;
    d.BudgetNames = {"Not allocated to a budget",
                     "Core Staff Budget",
                     "Second Budget",
                     "Third Budget",
                     "Fourth Budget",
                     "Fifth Budget",
                     "Sixth Budget",
                     "Seventh Budget",
                     "Eight Budget",
                     "Ninth Budget",
                     "Tenth Budget"};
    // Starts at 1 because the text in slot 0 has 25 characters and would be cut at 20.
    for (int i = 1; i <= 10; ++i)
        d.BudgetNames[i] = FitWidth(d.BudgetNames[i], 20);
    for (int i = 1; i <= 7; ++i)
        d.GroupHeadings[i] = "0";
    for (int i = 1; i <= 3; ++i)
        d.OtherBackupSites[i] = "A:";
    // Blank texts are given at full width, the same as Reader makes of them, so defaults and
    // settings read from a file compare alike.
    for (int i = 1; i <= 50; ++i)
        d.PracticeAlerts[i] = {FitWidth("", 10), FitWidth("", 10), FitWidth("", 100)};
    d.HolidayPeriodStart = std::string("01/01/") + TaxYearStartYear;
    d.HolidayPeriodEnd = std::string("31/12/") + TaxYearStartYear;
    // Slot 0 only fills the array; Section stores 1 to 4.
    d.BreakBarColours = {0, Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(0, 255, 255), Rgb(255, 0, 255)};
    d.BreakTextColours = {0, 0, 0, 0, 0};
    d.ThisYearViewDate = std::string("01/01/") + TaxYearStartYear;
    d.NextYearViewDate = std::string("01/01/") + TaxYearEndYear;
    for (int i = 1; i <= 12; ++i)
        d.PublicHolidays[i] = {std::string(1, FreeMarker), FitWidth("", 10), FitWidth("", 30)};
    // A message not entered is a single space, not an empty text.
    for (int m = 1; m <= 12; ++m)
        for (int e = 1; e <= 120; ++e)
            d.PayslipMessages[m][e] = " ";
    return d;
}

std::string EncodePracticeSettings(const PracticeSettings& settings) {
    ItemWriter out(ItemWriter::Style::Quoted);
    Writer w{out};
    // The settings are passed a second time as the defaults only to satisfy the signature; Writer
    // ignores them. A value out of range makes the writer throw ItemError, which
    // SaveablePracticeText turns into a StoreError.
    for (int k = 1; k <= 11; ++k)
        Section(k, w, settings, settings);
    return out.Contents();
}

// UnreadFile holds the reason the file could not be read and doubles as the bar on saving. No
// value means the settings may be saved.
std::optional<std::string> PracticeSettingsUnsaveable(const PracticeSettings& settings) {
    if (!settings.UnreadFile) return std::nullopt;
    return "The practice settings file Pract07.dat could not be read (" + *settings.UnreadFile +
           "), so the settings in use are defaults and saving them would replace the practice's own. "
           "Pract07.dat has not been changed. Put right what stops it being read, or restore it from a "
           "backup, and start the program again.";
}

// The consequence is set after "so " and before a full stop, so it must be a clause without its
// own capital or end mark.
std::optional<std::string> PracticeSettingsUnreadText(const PracticeSettings& settings,
                                                      const std::string& consequence) {
    if (!settings.UnreadFile) return std::nullopt;
    return "The practice settings file Pract07.dat could not be read (" + *settings.UnreadFile + "), so " +
           consequence +
           ".\n\nPract07.dat has not been changed. Put right what stops it being read, or restore it from a "
           "backup, and start the program again.";
}

namespace {

// The file's new contents, once the settings are known to be the practice's own.
std::string SaveablePracticeText(const PracticeSettings& settings) {
    if (auto why = PracticeSettingsUnsaveable(settings)) throw StoreError(*why);
    try {
        return EncodePracticeSettings(settings);
    } catch (const ItemError& e) {
        throw StoreError(std::string("The practice settings cannot be saved: ") + e.what() + ".");
    }
}

} // namespace

// The text is complete before the file is touched, so settings that are refused leave the file as
// it was.
void WritePracticeSettings(const DataSet& data, const PracticeSettings& settings) {
    const std::string text = SaveablePracticeText(settings);
    data.Handle().WriteWhole(data.Name("Pract07.dat"), text, platform::Folder::Checks::Once);
}

// Hands the same checked text to the caller's transaction instead of writing it at once, so it can
// go with the other changes gathered there.
void StagePracticeSettings(StagedTransaction& change, const DataSet& data, const PracticeSettings& settings) {
    change.Put(data.Name("Pract07.dat"), SaveablePracticeText(settings));
}

// Reads the settings without repairing, writing or reporting anything. It is all or nothing: a
// missing file, or one bad item in any section, gives nullopt, where ReadPracticeSettings would
// keep the good sections.
std::optional<PracticeSettings> PeekPracticeSettings(const DataSet& data) {
    const PracticeSettings defaults = DefaultPracticeSettings(data.Path());
    PracticeSettings settings = defaults;
    try {
        const std::string name = data.Name("Pract07.dat");
        if (!data.Handle().HasFile(name)) return std::nullopt;
        const std::string text = data.Handle().Read(name, LargestPracticeFile);
        ItemReader in(text);
        Reader r{in};
        bool gatewayLost = false;
        // A password that cannot be opened does not fail the read; the flag is not passed on to
        // the caller.
        r.gatewayLost = &gatewayLost;
        for (int k = 1; k <= 11; ++k)
            Section(k, r, settings, defaults);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return settings;
}

// Always tries to return usable settings, with a notice when something was lost. The file ends in
// one of three states: left alone, made again with defaults because it was missing, or rewritten
// after the damaged one was put aside. A failure to write the new file for a missing one is not
// caught here and reaches the caller.
PracticeSettingsRead ReadPracticeSettings(const DataSet& data) {
    const platform::Folder& folder = data.Handle();
    const std::string name = data.Name("Pract07.dat");
    const PracticeSettings defaults = DefaultPracticeSettings(data.Path());
    PracticeSettingsRead result{defaults, std::nullopt};
    // Only a name with nothing under it is a missing file; one that cannot even be looked at is unread.
    struct stat st {};
    // errno means something only after a failed call, so it is tested second and straight away.
    // Any other error, such as a refused access, must not count as missing, or defaults would be
    // written over a file that exists.
    const bool missing = folder.Stat(name, st) != 0 && errno == ENOENT;
    if (missing) {
        // The installer writes the file, so a missing one was lost: said, like a damaged one.
        WritePracticeSettings(data, result.Settings);
        result.Notice = "The practice settings file Pract07.dat was missing. It has been made again with "
                        "default settings: the practice's details, PAYE and Gateway details, bank and "
                        "budget settings and payslip messages must be entered again on the Setup screen, "
                        "or the file restored from a backup.";
        return result;
    }
    std::string text;
    // 0 while all is well, otherwise the first section that could not be taken; that section and
    // all after it get defaults.
    int failedSection = 0;
    bool gatewayLost = false;
    bool unread = false; // it could not be read at all: nothing is known of it, so it is left alone
    std::string why;
    try {
        // The name exists by now, so a false answer means something other than a plain file stands
        // there, or it cannot be examined. The exception sends it down the unread path below.
        if (!folder.HasFile(name))
            throw platform::FileError("the file " + (data.Path() / name).string() +
                                      " cannot be looked at, or is not a plain file");
        // The two handlers differ on purpose: a file that is too large counts as damage and is put
        // aside and replaced, while any other read failure sets unread and leaves the file where
        // it is.
        text = folder.Read(name, LargestPracticeFile);
    } catch (const platform::FileTooLargeError& e) {
        failedSection = 1;
        why = e.what();
    } catch (const platform::FileError& e) {
        failedSection = 1;
        unread = true;
        why = e.what();
    }
    if (failedSection == 0) {
        ItemReader in(text);
        Reader r{in};
        r.gatewayLost = &gatewayLost;
        // Stops at the first bad section. Items have no names, so once one is wrong nothing shows
        // where the next section begins.
        for (int k = 1; k <= 11 && failedSection == 0; ++k) {
            PracticeSettings scratch = result.Settings; // a section is taken whole or not at all
            try {
                // Works on the copy, so an item that fails halfway leaves result.Settings as it
                // was after the section before.
                Section(k, r, scratch, defaults);
                result.Settings = std::move(scratch);
            } catch (const ItemError& e) {
                failedSection = k;
                why = e.what();
            }
        }
    }
    // A password that cannot be opened is only a notice; if every section was read, the settings
    // are returned and the file is not rewritten.
    if (gatewayLost)
        result.Notice =
            "The Government Gateway password kept in the practice settings cannot be read on this "
            "computer: its key (" +
            GatewayKeyFile().string() +
            ") is missing or belongs to another user. Enter the password again on the Setup "
            "screen's card \"3 - Practice PAYE Details\".";
    if (failedSection == 0) return result;

    Defaulter d;
    // If section 5 failed, sections 1 to 4 keep what was read and 5 to 11 are set to defaults.
    for (int k = failedSection; k <= 11; ++k)
        Section(k, d, result.Settings, defaults);
    std::string kept;
    try {
        // Jumps to the handler below without moving the file, so an unread file and one that could
        // not be kept aside end the same way, with saving barred.
        if (unread) throw platform::FileError(why);
        kept = KeepDamagedFileAside(folder, name);
    } catch (const platform::FileError& e) {
        // Without the damaged file kept nothing may overwrite it: the defaults serve this run only, and
        // nothing saves them.
        result.Settings.UnreadFile = unread ? why : why + "; it could not be kept aside: " + e.what();
        result.Notice =
            "The practice settings file Pract07.dat could not be read from section " +
            std::to_string(failedSection) + " on (" + why + ")" +
            (unread ? std::string() : ", and it could not be kept aside (" + std::string(e.what()) + ")") +
            ". The program is using default settings for those sections for this run only; the file has "
            "not been changed, and no settings can be saved until it can be read.";
        return result;
    }
    try {
        // Reached only once the damaged file has been kept. If this write fails, UnreadFile stays
        // unset, so a later save may still replace the file.
        WritePracticeSettings(data, result.Settings);
    } catch (const platform::FileError& e) {
        result.Notice = "The practice settings file Pract07.dat could not be read from section " +
                        std::to_string(failedSection) + " on (" + why +
                        "). The damaged file has been kept as " + kept +
                        ", but Pract07.dat could not be written again (" + e.what() +
                        "). The program is using default settings for those sections.";
        return result;
    }
    result.Notice =
        "The practice settings file Pract07.dat could not be read from section " +
        std::to_string(failedSection) + " on (" + why +
        "). Those settings have been reset to their defaults and the file rewritten. The damaged file "
        "has been kept as " +
        kept + ".";
    return result;
}

} // namespace store
