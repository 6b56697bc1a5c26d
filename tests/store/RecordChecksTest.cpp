// What no real record holds is found, naming the field; every figure a real record holds passes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "LockedFolder.h"
#include "ReadFailure.h"
#include "ShippedCopy.h"
#include "SparseFile.h"
#include "TempFolder.h"
#include "store/RecordChecks.h"
#include "store/Records.h"
#include "store/ShippedDataSet.h"

namespace {

// A sound record whose texts come close to what is refused: an apostrophe, a hyphen, a byte above
// 127, and in the memo a carriage return, line feed and tab, which are control characters that
// must pass there.
store::EmployeeRecord InUseEmployee() {
    store::EmployeeRecord r;
    store::ClearEmployeeRecord(r);
    store::SetInUse(r.InUse, true);
    r.Surname.Set("O'Brien-Smith");
    r.Forename.Set("Zo\xEB"); // Windows-1252 letters are text, not damage
    r.PersonalMemos[0].Text.Set("Line one\r\nLine two\tindented");
    return r;
}

// An impossible value planted in each field of a sound record in turn (a NaN, a control character at
// each place in a text, one more week or day than a year holds) is found and named: the checks work
// out where every field lies once, and none may be left out.
template <class R> void EachFieldIsChecked(const R& sound) {
    // The starting record must pass, or a fault already in it could be reported in place of the
    // planted one.
    ASSERT_FALSE(store::FindImpossibleValue(sound));
    // A lambda cannot call itself by name, so it receives itself as self. The offset and the name
    // prefix build up on the way down through nested records.
    auto walk = [&](auto& self, const store::Layout& layout, std::ptrdiff_t base,
                    const std::string& prefix) -> void {
        for (const store::FieldSpec& f : layout.Fields()) {
            for (int i = 0; i < f.Count; ++i) {
                // Repeats lie MemoryStride bytes apart, which need not be the field's own size.
                // Offsets count from 0 and names from 1, so the fourth repeat is three strides on
                // and its name ends in (4).
                const std::ptrdiff_t at = base + f.MemoryBase + i * f.MemoryStride;
                const std::string name =
                    prefix + f.Name + (f.Count > 1 ? "(" + std::to_string(i + 1) + ")" : "");
                // A nested record has no value of its own to spoil; its fields are visited with
                // this offset as their base.
                if (f.Kind == store::FieldKind::Record) {
                    self(self, *f.Sub, at, name + ".");
                    continue;
                }
                auto expectFound = [&](auto plant, const std::string& what) {
                    // Each plant goes into a fresh copy, so exactly one field is wrong and the
                    // name reported can be compared with it.
                    R r = sound;
                    plant(reinterpret_cast<char*>(&r) + at);
                    const auto found = store::FindImpossibleValue(r);
                    // A value that was missed shows up as "nothing" against the expected name, so
                    // the failure tells which field is unchecked.
                    EXPECT_EQ(found ? found->Field : "nothing", name) << what;
                };
                if (f.Kind == store::FieldKind::Float32) {
                    expectFound(
                        [](char* p) {
                            // The bytes are copied in with memcpy because p points to plain
                            // characters; writing a float through a cast pointer would break the
                            // aliasing rules.
                            const float x = std::nanf("");
                            std::memcpy(p, &x, sizeof x);
                        },
                        "NaN");
                } else if (f.Kind == store::FieldKind::Float64) {
                    expectFound(
                        [](char* p) {
                            const double x = std::nan("");
                            std::memcpy(p, &x, sizeof x);
                        },
                        "NaN");
                } else if (f.Kind == store::FieldKind::Text && f.Size >= 2) {
                    // Every place is tried, since a check that stopped early would miss the later
                    // ones. Even offsets get 0x01 and odd ones 0x7F. One-character texts are left
                    // out, because markers use such values: Chr(1) is a sound one.
                    for (int k = 0; k < f.Size; ++k)
                        expectFound([&](char* p) { p[k] = k % 2 ? '\x7F' : '\x01'; },
                                    "character " + std::to_string(k + 1));
                } else if (f.Kind == store::FieldKind::Int16 &&
                           (f.Name.ends_with("Weeks") || f.Name.ends_with("Days"))) {
                    // One more than the 53 weeks or 366 days a year can hold. The ending of the
                    // name chooses the limit, so a new count of weeks or days is tried here if its
                    // name ends the same way.
                    const std::int16_t beyond = f.Name.ends_with("Weeks") ? 54 : 367;
                    expectFound([&](char* p) { std::memcpy(p, &beyond, sizeof beyond); }, "beyond a year");
                }
            }
        }
    };
    walk(walk, store::LayoutOf<R>(), 0, "");
}

} // namespace

TEST(RecordChecks, EveryFieldOfEveryCheckedRecordIsChecked) {
    store::EmployeeRecord cleared;
    store::ClearEmployeeRecord(cleared);
    // The employee record is walked both cleared and in use, so a check that skipped records not
    // in use would fail here.
    EachFieldIsChecked(cleared);
    EachFieldIsChecked(InUseEmployee());
    EachFieldIsChecked(store::BlankMonthly());
    EachFieldIsChecked(store::BlankTotals());
    EachFieldIsChecked(store::BlankAdjustment());
}

TEST(RecordChecks, EachBoundPassesOnItsSideAndIsFoundJustBeyond) {
    // For floating types min() is the smallest positive normal number, not the most negative one.
    // Half of it is still above zero but subnormal, and that counts as impossible in a record.
    constexpr float fmin = std::numeric_limits<float>::min();
    constexpr double dmin = std::numeric_limits<double>::min();
    struct Case {
        const char* What;
        std::function<void(store::EmployeeRecord&)> Set;
        const char* Field; // nullptr: passes
        // A nullptr here leaves the reported value uncompared, while the field's name is still
        // checked.
        const char* Value;
    };
    // The expected texts show the bound: 1.0001 times MaxRecordAmount reads 1.0001e+07, so the
    // limit is ten million. It holds for the size of an amount whatever its sign, so -1234.56
    // passes and -2e7 is found.
    const std::vector<Case> cases = {
        {"a clean record", [](auto&) {}, nullptr, ""},
        {"a zero, a negative zero and a negative amount",
         [](auto& r) {
             r.Posts[0].MonthlySalary = 0;
             r.Posts[1].MonthlySalary = -0.0f;
             r.PreviousEmploymentTax = -1234.56f;
         },
         nullptr, ""},
        {"the largest amount", [](auto& r) { r.PartnerMonthlyDrawings = float(store::MaxRecordAmount); },
         nullptr, ""},
        {"just beyond it",
         [](auto& r) { r.PartnerMonthlyDrawings = float(store::MaxRecordAmount) * 1.0001f; },
         "PartnerMonthlyDrawings", "1.0001e+07"},
        {"a negative amount beyond it", [](auto& r) { r.PreviousEmploymentPay = -2e7f; },
         "PreviousEmploymentPay", "-2e+07"},
        {"the smallest normal single", [](auto& r) { r.GroupAVCPercent = fmin; }, nullptr, ""},
        {"a single below it", [](auto& r) { r.GroupAVCPercent = fmin / 2; }, "GroupAVCPercent",
         "5.877472e-39"},
        {"the smallest normal double", [](auto& r) { r.PayHistory[3].AnnualSalary = dmin; }, nullptr, ""},
        {"a double below it", [](auto& r) { r.PayHistory[3].AnnualSalary = dmin / 4; },
         "PayHistory.AnnualSalary(4)", nullptr},
        {"a NaN in a group", [](auto& r) { r.TrainingCourses[19].Cost = std::nanf(""); },
         "TrainingCourses.Cost(20)", "nan"},
        {"a NUL in a text", [](auto& r) { r.PostCode[3] = '\0'; }, "PostCode", "a NUL character"},
        {"the highest control character", [](auto& r) { r.EMail[0] = '\x1F'; }, "EMail",
         "the control character 0x1F"},
        {"a delete character", [](auto& r) { r.CPRCourses[9].Trainer[29] = '\x7F'; },
         "CPRCourses.Trainer(10)", "the control character 0x7F"},
        {"a blank, the lowest printable character", [](auto& r) { r.EMail[0] = ' '; }, nullptr, ""},
        {"markers Chr(1) and Chr(200)", [](auto& r) { store::SetInUse(r.PayHistory[0].InUse, true); },
         nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Made anew for each case, so one case's change cannot be found in the next.
        auto r = InUseEmployee();
        c.Set(r);
        const auto found = store::FindImpossibleValue(r);
        if (!c.Field) {
            EXPECT_FALSE(found) << found->Field << " " << found->Value;
            // The checks below read through found, which is empty when a case passes.
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Field, c.Field);
        if (c.Value) {
            EXPECT_EQ(found->Value, c.Value);
        }
    }
}

TEST(RecordChecks, BlankRecordsAndTheShippedDataSetPass) {
    store::EmployeeRecord cleared;
    store::ClearEmployeeRecord(cleared);
    EXPECT_FALSE(store::FindImpossibleValue(cleared));
    EXPECT_FALSE(store::FindImpossibleValue(store::BlankMonthly()));
    EXPECT_FALSE(store::FindImpossibleValue(store::BlankTotals()));
    EXPECT_FALSE(store::FindImpossibleValue(store::BlankAdjustment()));

    TempFolder folder;
    InstallDataSet(folder.Path, "start");
    const store::DataSet data = OpenDataSet(folder.Path);
    EXPECT_EQ(store::CheckRecordFiles(data, 0), std::nullopt);
    // Employees are numbered from 1, and the loop includes records not in use, so blank ones in
    // the shipped files must pass as well.
    for (int e = 1; e <= store::MaxEmployees; ++e)
        EXPECT_FALSE(store::FindImpossibleValue(data.ReadEmployeeRecord(e))) << e;
}

// A record file at its largest passes; one record more, or gigabytes (sparse), is damage named by its file,
// refused before it is read.
TEST(RecordChecks, ARecordFileBeyondAllItsRecordsIsDamageNamedUnread) {
    struct Case {
        const char* Name;
        std::uintmax_t Largest;
        int Length;
    };
    const Case cases[] = {
        {"Employee.p07", store::LargestEmployeeFile, store::EmployeeRecordLength},
        {"Monthly.p07", store::LargestMonthlyFile, store::MonthlyRecordLength},
        {"Totals.p07", store::LargestTotalsFile, store::TotalsRecordLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        InstallDataSet(folder.Path, "start");
        const store::DataSet data = OpenDataSet(folder.Path);
        // A file shorter than this is filled up with zero bytes, so the check must also accept
        // records that are all zeros.
        std::filesystem::resize_file(folder / c.Name, c.Largest);
        EXPECT_EQ(store::CheckRecordFiles(data, 0), std::nullopt);
        // The first size is over by one whole record, so a check that merely asked for a multiple
        // of the record length would let it through.
        for (const std::uintmax_t size :
             {c.Largest + static_cast<std::uintmax_t>(c.Length), std::uintmax_t{3} << 30}) {
            MakeSparseFile(folder / c.Name, size);
            const auto damaged = store::CheckRecordFiles(data, 0);
            ASSERT_TRUE(damaged) << size;
            EXPECT_NE(
                damaged->find(std::string("the file ") + c.Name + " is larger than all its records can be"),
                std::string::npos)
                << *damaged;
            // Said once, with one piece of advice, as every other damage is.
            auto count = [&](const std::string& words) {
                // Counts by searching again one character after each match. A find alone would
                // show that the words are there, but not that they are there once.
                int n = 0;
                for (auto at = damaged->find(words); at != std::string::npos;
                     at = damaged->find(words, at + 1))
                    ++n;
                return n;
            };
            EXPECT_EQ(count("The payroll records are damaged:"), 1) << *damaged;
            EXPECT_EQ(count("Restore the payroll data from a backup"), 1) << *damaged;
            // A restore refusing such a backup gives its own advice, not the payrun's.
            const auto found = store::RecordFilesDamage(data, 0);
            ASSERT_TRUE(found);
            // rfind with position 0 can match at the very start alone, so this asks whether the
            // text begins with these words.
            EXPECT_EQ(found->rfind("The payroll records are damaged: the file ", 0), 0u) << *found;
            EXPECT_EQ(found->find("payrun"), std::string::npos) << *found;
        }
    }
}

// A record file the disc will not give back is not called damaged: the start's warning says it could not
// be read, naming it, and nothing of it is taken as damage to restore over.
TEST(RecordChecks, ARecordFileThatCannotBeReadIsSaidSoAtTheStart) {
    for (const char* name : {"Employee.p07", "Monthly.p07", "Totals.p07"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        InstallDataSet(folder.Path, "start");
        const store::DataSet data = OpenDataSet(folder.Path);
        // Declared outside the block so that the message outlives the read failure, which is
        // lifted when the block ends.
        std::optional<std::string> said;
        {
            ReadFailure failing(folder / name);
            // The failure has to come back as a message: an exception from here would fail the
            // test.
            said = store::CheckRecordFilesAtStart(data);
        }
        ASSERT_TRUE(said);
        // "Input/output error" is the system's text for EIO, so the warning must pass on the cause
        // as well as the file's name.
        EXPECT_NE(said->find(std::string(name) + " could not be read: Input/output error"), std::string::npos)
            << *said;
        // The word would point the user towards restoring a backup over records that may be sound.
        EXPECT_EQ(said->find("damaged"), std::string::npos) << *said;
    }
}
