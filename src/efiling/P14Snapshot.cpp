/*
 * Turns payroll records into P14 snapshots, packs them into bytes for storage and back, and works
 * out how the present figures differ from an accepted return. BuildP14SnapshotArray fills one slot
 * per employee number from the employee, totals and monthly records; CompareWithAccepted sets such
 * an array against the accepted one and yields differences, change flags and the employees who
 * block an amendment. Slot k means employee k in all these arrays, which is what lets them be
 * compared by index. Encoder and decoder share one field layout, so the one can read what the
 * other wrote.
 */
#include "efiling/P14Snapshot.h"

#include <cmath>

#include "common/Rounding.h"
#include "efiling/Identity.h"
#include "payrun/SSPRecovery.h"
#include "store/Layout.h"

namespace efiling {

using common::DecimalOf;

namespace {

// The stored form holds the fields without any padding the struct may have in memory. With a
// one-byte marker the widths add up to 435: 167 as far as NINumber, 44 for the two 16-bit arrays,
// 176 for the four float arrays and 48 for the rest. Adding a field or changing a width alters
// Length(), and DecodeP14Snapshot then refuses records stored earlier.
const store::Layout& P14Layout() {
    using R = EOYP14Record;
    // Built once, on the first call; later calls return a reference to the same object.
    static const store::Layout layout = [] {
        store::LayoutBuilder<R> b;
        b.Field("InUse", &R::InUse)
            .Field("Surname", &R::Surname)
            .Field("Forename", &R::Forename)
            .Field("Address1", &R::Address1)
            .Field("Address2", &R::Address2)
            .Field("Address3", &R::Address3)
            .Field("Postcode", &R::Postcode)
            .Field("DateOfBirth", &R::DateOfBirth)
            .Field("Sex", &R::Sex)
            .Field("Telephone", &R::Telephone)
            .Field("StartDate", &R::StartDate)
            .Field("LeavingDate", &R::LeavingDate)
            .Field("NINumber", &R::NINumber)
            .Array("NILettersUsed", &R::NILettersUsed)
            .Array("EarningsAtLEL", &R::EarningsAtLEL)
            .Array("EarningsLELtoET", &R::EarningsLELtoET)
            .Array("EarningsETtoUEL", &R::EarningsETtoUEL)
            .Array("TotalNIC", &R::TotalNIC)
            .Array("EmployeeNIC", &R::EmployeeNIC)
            .Field("SSP", &R::SSP)
            .Field("SMP", &R::SMP)
            .Field("SPP", &R::SPP)
            .Field("SAP", &R::SAP)
            .Field("StudentLoan", &R::StudentLoan)
            .Field("PreviousPay", &R::PreviousPay)
            .Field("PreviousTax", &R::PreviousTax)
            .Field("ThisEmploymentPay", &R::ThisEmploymentPay)
            .Field("ThisEmploymentTax", &R::ThisEmploymentTax)
            .Field("TaxCode", &R::TaxCode)
            .Field("Week1Month1", &R::Week1Month1);
        return store::Layout("EOYP14Record", b.fields);
    }();
    return layout;
}

float Rounded(float amount) {
    return common::RoundToPenceSingle(amount);
}

} // namespace

std::string EncodeP14Snapshot(const EOYP14Record& record) {
    std::string bytes(static_cast<std::size_t>(P14Layout().Length()), '\0');
    P14Layout().Encode(&record, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

EOYP14Record DecodeP14Snapshot(const std::string& bytes) {
    // Checked before decoding, because Decode receives a bare pointer and cannot tell how many
    // bytes lie behind it.
    if (bytes.size() != static_cast<std::size_t>(P14Layout().Length()))
        throw EfilingError("A stored P14 snapshot must be " + std::to_string(EOYP14RecordLength) + " bytes.");
    EOYP14Record record;
    P14Layout().Decode(reinterpret_cast<const unsigned char*>(bytes.data()), &record);
    return record;
}

// An amount counts from two whole pence upwards, while a single unit of EarningsAtLEL is enough.
// The index is zero-based and not range-checked; the loops here pass 0 to 9.
bool LetterEarns(const EOYP14Record& s, int i) {
    const auto k = static_cast<std::size_t>(i);
    // Totals built up in single precision: a penny held as 0.0100098 is still only a penny.
    return s.EarningsAtLEL[k] > 0 || common::WholePence(s.EarningsLELtoET[k]) > 1 ||
           common::WholePence(s.EarningsETtoUEL[k]) > 1;
}

bool UsesNoLetter(const EOYP14Record& s) {
    // Stops at 9 because index 10 is X itself, the slot that stands for no letter.
    for (int i = 0; i < 10; ++i)
        if (LetterEarns(s, i)) return false;
    return true;
}

P14Snapshots BuildP14SnapshotArray(const store::DataSet& data, const store::TaxParameters& tax) {
    // Must run before the monthly records are read: the SSP sum further down takes a month only if
    // its SSPRecovered is above a penny, and this is the call that refreshes that figure.
    for (int m = 1; m <= 12; ++m)
        payrun::ApportionSSPRecovery(data, m, tax.SSPRecoveryPercent);
    // The record's constructor marks each slot empty and the figures start at zero, so employees
    // skipped below need no clearing.
    P14Snapshots all{};
    auto employees = data.OpenEmployeeFile();
    auto months = data.OpenMonthlyFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const store::EmployeeRecord emp = data.ReadEmployeeRecord(employees, e);
        // CompareWithAccepted applies the same test to decide who is in use; change both together,
        // or employees would be snapshotted by one rule and compared by another.
        if (!store::InUse(emp.InUse) || emp.EmployeeType == 7) continue;
        EOYP14Record& s = all[static_cast<std::size_t>(e)];
        store::SetInUse(s.InUse, true);
        s.Surname.Set(emp.Surname.Trimmed());
        s.Forename.Set(emp.Forename.Trimmed());
        s.Address1.Set(emp.Address1.Trimmed());
        s.Address2.Set(emp.Address2.Trimmed());
        s.Address3.Set(emp.Address3.Trimmed());
        s.Postcode.Set(emp.PostCode.Trimmed());
        s.DateOfBirth.Set(emp.DateOfBirth.Trimmed());
        s.Sex = emp.Sex;
        s.Telephone.Set(emp.Telephone.Trimmed());
        s.StartDate.Set(emp.DateStarted.Trimmed());
        s.LeavingDate.Set(emp.LeavingDate.Trimmed());
        s.NINumber.Set(emp.NINumber.Trimmed());

        // These totals run from the start of the year, so month 12 alone gives the whole year's
        // figures.
        const store::TotalsRecord t = data.ReadEmployeeTotals(e, 12);
        s.EarningsAtLEL = t.EarningsAtLELToDate;
        s.EarningsLELtoET = t.EarningsLELtoETToDate;
        s.EarningsETtoUEL = t.EarningsETtoUELToDate;
        s.TotalNIC = t.TotalNICToDate;
        s.EmployeeNIC = t.EmployeeNICToDate;
        // LetterEarns reads the earnings just copied into the snapshot, so this has to follow
        // them. X is flagged only when none of the ten letters earns, which leaves every filled
        // slot with at least one letter.
        bool any = false;
        for (int i = 0; i < 10; ++i)
            if (LetterEarns(s, i)) {
                s.NILettersUsed[static_cast<std::size_t>(i)] = 1;
                any = true;
            }
        if (!any) s.NILettersUsed[10] = 1;

        // Each month is rounded to pence first, then added in double and narrowed to float once at
        // the end, so that single-precision errors do not build up over twelve months.
        double ssp = 0, smp = 0, spp = 0, sap = 0;
        for (int m = 1; m <= 12; ++m) {
            const store::MonthlyRecord month = data.ReadMonthlyRecord(months, e, m);
            if (!store::InUse(month.InUse)) continue;
            smp += DecimalOf(Rounded(month.SMPPaid));
            spp += DecimalOf(Rounded(month.SPPPaid));
            sap += DecimalOf(Rounded(month.SAPPaid));
            // The P14 shows the SSP of the months in which SSP was recovered.
            if (month.SSPRecovered > 0.01f) ssp += DecimalOf(Rounded(month.SSPPaid));
        }
        s.SSP = static_cast<float>(ssp);
        s.SMP = static_cast<float>(smp);
        s.SPP = static_cast<float>(spp);
        s.SAP = static_cast<float>(sap);
        s.StudentLoan = t.StudentLoanToDate;
        s.ThisEmploymentPay = t.TaxablePayToDate;
        s.ThisEmploymentTax = t.TaxToDate;
        s.PreviousPay = emp.PreviousEmploymentPay;
        s.PreviousTax = emp.PreviousEmploymentTax;
        s.TaxCode = emp.TaxCode;
        s.Week1Month1 = emp.Week1Month1;
    }
    return all;
}

namespace {

// Subtracts figures only: the names stay blank, the marker stays empty, and the caller fills in
// tax code and basis. Against a blank accepted slot the result is simply the present figures, so
// pay of 500.00 now gives a difference of 500.00.
EOYP14Record Difference(const EOYP14Record& now, const EOYP14Record& then) {
    EOYP14Record d;
    auto minus = [](float a, float b) { return static_cast<float>(DecimalOf(a) - DecimalOf(b)); };
    for (std::size_t i = 0; i < 11; ++i) {
        d.EarningsAtLEL[i] = static_cast<std::int16_t>(now.EarningsAtLEL[i] - then.EarningsAtLEL[i]);
        d.EarningsLELtoET[i] = minus(now.EarningsLELtoET[i], then.EarningsLELtoET[i]);
        d.EarningsETtoUEL[i] = minus(now.EarningsETtoUEL[i], then.EarningsETtoUEL[i]);
        d.TotalNIC[i] = minus(now.TotalNIC[i], then.TotalNIC[i]);
        d.EmployeeNIC[i] = minus(now.EmployeeNIC[i], then.EmployeeNIC[i]);
    }
    d.SSP = minus(now.SSP, then.SSP);
    d.SMP = minus(now.SMP, then.SMP);
    d.SPP = minus(now.SPP, then.SPP);
    d.SAP = minus(now.SAP, then.SAP);
    d.StudentLoan = minus(now.StudentLoan, then.StudentLoan);
    d.PreviousPay = minus(now.PreviousPay, then.PreviousPay);
    d.PreviousTax = minus(now.PreviousTax, then.PreviousTax);
    d.ThisEmploymentPay = now.ThisEmploymentPay - then.ThisEmploymentPay;
    d.ThisEmploymentTax = minus(now.ThisEmploymentTax, then.ThisEmploymentTax);
    return d;
}

// Half a penny is the threshold in either direction: a difference of 0.01 or -0.01 counts, while a
// float residue such as 0.0001 does not.
bool FiguresChanged(const EOYP14Record& d) {
    auto big = [](double v) { return std::fabs(v) > 0.005; };
    for (std::size_t i = 0; i < 11; ++i)
        if (big(d.EarningsAtLEL[i]) || big(d.EarningsLELtoET[i]) || big(d.EarningsETtoUEL[i]) ||
            big(d.TotalNIC[i]) || big(d.EmployeeNIC[i]))
            return true;
    for (double v :
         {double(d.SSP), double(d.SMP), double(d.SPP), double(d.SAP), double(d.StudentLoan),
          double(d.PreviousPay), double(d.PreviousTax), d.ThisEmploymentPay, double(d.ThisEmploymentTax)})
        if (big(v)) return true;
    return false;
}

// Compares the accepted snapshot with the live employee record rather than with the current
// snapshot. Both sides are trimmed, so the padding of fixed-width text never counts as a change.
bool DetailsChanged(const EOYP14Record& then, const store::EmployeeRecord& e) {
    return then.Surname.Trimmed() != e.Surname.Trimmed() || then.Forename.Trimmed() != e.Forename.Trimmed() ||
           then.Address1.Trimmed() != e.Address1.Trimmed() ||
           then.Address2.Trimmed() != e.Address2.Trimmed() ||
           then.Address3.Trimmed() != e.Address3.Trimmed() ||
           then.Postcode.Trimmed() != e.PostCode.Trimmed() ||
           then.Telephone.Trimmed() != e.Telephone.Trimmed() ||
           then.StartDate.Trimmed() != e.DateStarted.Trimmed() ||
           then.LeavingDate.Trimmed() != e.LeavingDate.Trimmed() ||
           then.NINumber.Trimmed() != e.NINumber.Trimmed() || then.Sex != e.Sex;
}

} // namespace

P14Amendment CompareWithAccepted(const store::DataSet& data, const P14Snapshots& current,
                                 const P14Snapshots& accepted) {
    P14Amendment a;
    a.Current = current;
    a.Accepted = accepted;
    auto employees = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto k = static_cast<std::size_t>(e);
        const store::EmployeeRecord emp = data.ReadEmployeeRecord(employees, e);
        const bool inUse = store::InUse(emp.InUse) && emp.EmployeeType != 7;
        const bool wasSent = store::InUse(accepted[k].InUse);
        // Such an employee gets no difference and no flag, just an entry in the list that rules
        // the amendment out.
        if (wasSent && !inUse) {
            a.NoLongerInUse.push_back(e);
            continue;
        }
        // Past this point the employee is in use and is in the accepted return, the current
        // snapshots or both. One who joined since has a blank accepted slot, so a surname now on
        // record is enough to flag the P14 as changed.
        if (!inUse || !(wasSent || store::InUse(current[k].InUse))) continue;
        EOYP14Record d = Difference(current[k], accepted[k]);
        d.TaxCode.Set(emp.TaxCode.Trimmed());
        d.Week1Month1 = emp.Week1Month1;
        const bool changed = DetailsChanged(accepted[k], emp) ||
                             current[k].TaxCode.Trimmed() != accepted[k].TaxCode.Trimmed() ||
                             current[k].Week1Month1 != accepted[k].Week1Month1 || FiguresChanged(d);
        // Stored whether or not anything changed. Flags tells the two cases apart; the marker
        // inside the difference stays empty and cannot.
        a.Differences[k] = d;
        if (changed) {
            a.Flags[k] = 1;
            ++a.AmendedP14Count;
        }
    }
    return a;
}

} // namespace efiling
