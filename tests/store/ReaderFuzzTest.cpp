// Random mutations of every file the store reads: each read ends in a value or the file's own error,
// never a crash, a hang or another exception. The number of rounds is fixed, so the test's time is
// bounded; PAYROLL_FUZZ_ROUNDS raises it for a longer local run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "TempFolder.h"
#include "WriteHook.h"
#include "platform/FileSystem.h"
#include "store/DataSet.h"
#include "store/ItemFile.h"
#include "store/PasswordFile.h"
#include "store/PayrunMark.h"
#include "store/PracticeSettings.h"
#include "store/RecordChecks.h"
#include "store/ShippedDataSet.h"
#include "store/TaxParameters.h"

namespace {

using namespace store;

// An unset variable gives the normal count. A set one replaces it, lower or higher, and text that
// is no number counts as 0 and is raised to 1, so the loops run at least once.
int Rounds(int normal) {
    const char* env = std::getenv("PAYROLL_FUZZ_ROUNDS");
    return env ? std::max(1, std::atoi(env)) : normal;
}

// Pieces that readers of text files treat specially.
const std::vector<std::string> Tokens = {
    "nan",    "inf",        "-inf",  "1e39", "1e400", "0x10",
    "-0",     "\"",         ",",     "\r\n", "\n",    "99999999999999999999999999999",
    "-32769", "2147483648", "1E-05", ".",    "e",     "$",
    "\xC8",   "\x01",       "+",     " ",    "\t",    "3.4e38"};

struct Mutator {
    // The seed is fixed, so a failing round comes up again on the next run with the same library.
    // Each draw moves the sequence on: adding or removing a Pick changes every mutation after it.
    std::mt19937 Random;
    explicit Mutator(unsigned seed) : Random(seed) {}

    // Gives a number from 0 to n - 1. Zero is handled apart, because n - 1 would wrap round to the
    // largest size_t.
    size_t Pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(Random); }

    std::string Mutate(std::string s) {
        const int count = 1 + static_cast<int>(Pick(6));
        for (int i = 0; i < count; ++i) {
            // May equal the length, so that pieces can also be added at the very end. The string
            // calls below accept that position; one beyond it would throw out_of_range and fail
            // the test for a fault of its own.
            const size_t at = Pick(s.size() + 1);
            switch (Pick(8)) {
            case 0: // flip a byte
                if (!s.empty()) s[Pick(s.size())] ^= static_cast<char>(1 << Pick(8));
                break;
            case 1: // any byte
                if (!s.empty()) s[Pick(s.size())] = static_cast<char>(Pick(256));
                break;
            case 2: // a special piece
                s.insert(at, Tokens[Pick(Tokens.size())]);
                break;
            case 3: // cut a range out
                // Cuts up to 63 bytes; a range that runs past the end stops there.
                s.erase(at, Pick(64));
                break;
            case 4: // cut the file short
                s.resize(at);
                break;
            case 5: // repeat a range
                // The piece is copied out before the insertion, so the text being changed is not
                // read while it moves.
                s.insert(at, s.substr(Pick(s.size() + 1), Pick(200)));
                break;
            case 6: // a long run of one character
                // About one run in three is 20000 characters long, and the rest are under 300. The
                // index picks one of the five characters in the literal and never its closing NUL.
                s.insert(at, std::string(Pick(3) == 0 ? 20000 : Pick(300), "9a\"x "[Pick(5)]));
                break;
            case 7: // a special piece in place of what is there
                s.replace(at, Pick(12), Tokens[Pick(Tokens.size())]);
                break;
            }
        }
        return s;
    }

    // A record's bytes with numbers set to the patterns that break arithmetic.
    std::string MutateRecord(std::string s) {
        // The lengths are given because several patterns contain zero bytes: built from the bare
        // literal, a string would stop at the first one.
        static const std::vector<std::string> patterns = {std::string("\x00\x00\xC0\x7F", 4),
                                                          std::string("\x00\x00\x80\x7F", 4),
                                                          std::string("\xFF\xFF\x7F\x7F", 4),
                                                          std::string("\xFF\x7F", 2),
                                                          std::string("\x00\x80", 2),
                                                          std::string(8, '\xFF'),
                                                          std::string("\x00\x00\x00\x00\x00\x00\xF8\x7F", 8)};
        const int count = 1 + static_cast<int>(Pick(8));
        for (int i = 0; i < count && !s.empty(); ++i) {
            if (Pick(3) == 0) {
                s[Pick(s.size())] = static_cast<char>(Pick(256));
                continue;
            }
            const std::string& p = patterns[Pick(patterns.size())];
            // The place ignores field boundaries, so a pattern may straddle two fields. Near the
            // end it can lengthen the record: 8 bytes put over the last one add 7.
            s.replace(Pick(s.size()), p.size(), p);
        }
        // About one record in ten is also cut short, possibly to nothing.
        if (Pick(10) == 0) s.resize(Pick(s.size() + 1));
        return s;
    }
};

// GoogleTest builds a new fixture for each test, so each starts from a freshly installed data set
// and the same seed, whichever tests ran before.
struct Fuzz : ::testing::Test {
    TempFolder Dir;
    Mutator M{20071};
    Fuzz() {
        // This setting outlives the fixture, so the destructor has to turn flushing back on for
        // the tests that follow in the same process.
        platform::SetFlushToDisk(false);
        InstallDataSet(Dir.Path, "moke");
    }
    ~Fuzz() override { platform::SetFlushToDisk(true); }

    // A read may give a value or the file's own error; anything else fails the test.
    template <class F> void Survives(F&& read, const std::string& what) {
        // Handlers are tried in order, so the two permitted errors must stand before
        // std::exception.
        try {
            read();
        } catch (const StoreError&) {
        } catch (const platform::FileError&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << what << ": " << typeid(e).name() << ": " << e.what();
        }
    }
    void RemoveDamagedCopies() {
        // The paths are gathered first because removing files while the folder is being walked
        // leaves it unspecified what the iterator sees. Clearing them each round matters: the
        // names for damaged copies run out, and then the reader leaves the file unrepaired and the
        // second read would give a notice.
        std::vector<std::filesystem::path> doomed;
        for (const auto& entry : std::filesystem::directory_iterator(Dir.Path))
            if (entry.path().filename().string().find(".damaged") != std::string::npos)
                doomed.push_back(entry.path());
        for (const auto& p : doomed)
            std::filesystem::remove(p);
    }
};

} // namespace

TEST_F(Fuzz, SettingsAndSmallFiles) {
    DataSet data = OpenDataSet(Dir.Path);
    TaxParameters tax = DefaultTaxParameters(true);
    tax.EmployeeNICRates[3].BandC = 1.25f;
    const std::string taxFile = EncodeTaxParameters(tax);
    const std::string practiceFile = Dir.Read("Pract07.dat");
    const std::string passFile = Dir.Read("pass.dat");
    const std::string eoyFile = Dir.Read("EOYData.p07");
    for (int round = 0; round < Rounds(60); ++round) {
        // Each round mutates the good text afresh, so damage does not pile up from round to round.
        // If the first read refuses the file, the error ends the lambda and the write and second
        // read are skipped.
        Dir.Write("Tax.p07", M.Mutate(taxFile));
        Survives(
            [&] {
                const TaxParameters read = ReadTaxParameters(OpenDataSet(Dir.Path));
                WriteTaxParameters(OpenDataSet(Dir.Path), read); // whatever is read can be written back
                ReadTaxParameters(OpenDataSet(Dir.Path));
            },
            "Tax.p07");

        Dir.Write("Pract07.dat", M.Mutate(practiceFile));
        Survives(
            [&] {
                const auto read = ReadPracticeSettings(OpenDataSet(Dir.Path));
                if (read.Notice) {
                    // A mutation can add 20000 characters in one run, so this limit shows that the
                    // notice does not carry the file's contents along.
                    EXPECT_LT(read.Notice->size(), 1000u);
                }
                EXPECT_FALSE(ReadPracticeSettings(OpenDataSet(Dir.Path)).Notice)
                    << "the repaired file reads clean";
            },
            "Pract07.dat");
        RemoveDamagedCopies();

        Dir.Write("pass.dat", M.Mutate(passFile));
        Survives([&] { ReadPasswordFile(OpenDataSet(Dir.Path)); }, "pass.dat");

        // Starts from a valid period, 0 to 12, so a light mutation can still leave a file that is
        // accepted; the value read must then be within the limit.
        Dir.Write("TaxPer.p07", M.Mutate(TaxPeriodFileContents(static_cast<int>(M.Pick(13)))));
        Survives([&] { EXPECT_LE(data.ReadCurrentTaxPeriod(), 12); }, "TaxPer.p07");

        Dir.Write("EOYData.p07", M.Mutate(eoyFile));
        Survives([&] { data.ReadEOYData(); }, "EOYData.p07");
        Dir.Write("EOYNumberofSubmissions.p07", M.Mutate("3\r\n"));
        Survives([&] { EXPECT_GE(data.ReadEOYSubmissionCount(), 0); }, "EOYNumberofSubmissions.p07");

        Dir.Write(PayrunMarkFileName, M.Mutate("5 0\r\n2 17\r\n"));
        Survives([&] { UnfinishedPayrunWarning(data); }, PayrunMarkFileName);
    }
}

TEST_F(Fuzz, RecordFiles) {
    DataSet data = OpenDataSet(Dir.Path);
    // One record of each kind is filled in and written, so that the mutations work on records in
    // use and not on blank ones alone.
    EmployeeRecord e;
    ClearEmployeeRecord(e);
    SetInUse(e.InUse, true);
    e.EmployeeType = 2;
    e.TaxCode.Set("K475");
    e.IncrementDate.Set("01/05/2007");
    SetInUse(e.Posts[0].InUse, true);
    e.Posts[0].MonthlySalary = 1500;
    data.WriteEmployeeRecord(1, e);
    MonthlyRecord m = BlankMonthly();
    SetInUse(m.InUse, true);
    m.PayCategory = 2;
    data.WriteMonthlyRecord(1, 1, m);
    TotalsRecord t = BlankTotals();
    SetInUse(t.InUse, true);
    t.GrossPayToDate = 1500;
    data.WriteEmployeeTotals(1, 1, t);
    TempAdjustmentRecord a = BlankAdjustment();
    SetInUse(a.HasAdjustments, true);
    data.WriteTempAdjustment(1, 1, a);
    data.WriteCurrentTaxPeriod(1);

    struct File {
        const char* Name;
        std::string Bytes;
    };
    std::vector<File> files;
    for (const char* name : {"Employee.p07", "Monthly.p07", "Totals.p07", "Tempadj.p07"})
        files.push_back({name, Dir.Read(name)});
    for (int round = 0; round < Rounds(60); ++round) {
        // All four files are damaged before any is read, so the joint check at the end of the
        // round meets them damaged together.
        for (const File& f : files)
            Dir.Write(f.Name, M.MutateRecord(f.Bytes));
        Survives(
            [&] {
                TaxCodeFlags flags;
                const EmployeeRecord r = data.ReadEmployeeRecord(1, &flags);
                // A record that was read without an error may still hold odd values, so the check
                // and the name builder must cope with whatever the read lets through.
                FindImpossibleValue(r);
                EmployeeFullName(r);
                data.CountEmployees(true);
            },
            "Employee.p07");
        Survives(
            [&] {
                MonthSummary summary;
                FindImpossibleValue(data.ReadMonthlyRecord(1, 1, &summary));
                // This record lies far from the one written for employee 1 in month 1, in a part
                // of the file that a cut may have removed.
                data.ReadMonthlyRecord(120, 12);
            },
            "Monthly.p07");
        Survives([&] { FindImpossibleValue(data.ReadEmployeeTotals(1, 12)); }, "Totals.p07");
        Survives(
            [&] {
                FindImpossibleValue(data.ReadTempAdjustment(1, 1));
                data.MonthAdjustmentsSaved(1);
            },
            "Tempadj.p07");
        // Runs in rounds 0, 8, 16 and so on, which makes 8 of the normal 60.
        if (round % 8 == 0) Survives([&] { CheckRecordFiles(data, 1); }, "the record files together");
    }
}
