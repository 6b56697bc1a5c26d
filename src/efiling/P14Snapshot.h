#pragma once
// The P14 snapshot: one employee's P14 figures taken from the records at one moment, 435 bytes when
// stored with a submission; the 120 snapshots of a return; and an amendment's differences from the
// accepted return.
#include <array>
#include <string>
#include <vector>

#include "store/DataSet.h"
#include "store/FixedText.h"
#include "store/TaxParameters.h"

namespace efiling {

inline constexpr int EOYP14RecordLength = 435;

struct EOYP14Record {
    store::Marker InUse; // Chr(200) an employee's P14, Chr(1) an empty slot
    store::FixedText<20> Surname;
    store::FixedText<20> Forename;
    store::FixedText<20> Address1;
    store::FixedText<20> Address2;
    store::FixedText<20> Address3;
    store::FixedText<10> Postcode;
    store::FixedText<10> DateOfBirth;
    std::int16_t Sex = 1;
    store::FixedText<15> Telephone;
    store::FixedText<10> StartDate;
    store::FixedText<10> LeavingDate;
    store::FixedText<9> NINumber;
    std::array<std::int16_t, 11> NILettersUsed{}; // by letter of "ABCDEFGJLSX"
    std::array<std::int16_t, 11> EarningsAtLEL{};
    std::array<float, 11> EarningsLELtoET{};
    std::array<float, 11> EarningsETtoUEL{};
    std::array<float, 11> TotalNIC{};
    std::array<float, 11> EmployeeNIC{};
    float SSP = 0;
    float SMP = 0;
    float SPP = 0;
    float SAP = 0;
    float StudentLoan = 0;
    float PreviousPay = 0;
    float PreviousTax = 0;
    double ThisEmploymentPay = 0;
    float ThisEmploymentTax = 0;
    store::FixedText<6> TaxCode;
    std::int16_t Week1Month1 = 0;

    EOYP14Record() { store::SetInUse(InUse, false); }
};

// Exactly 435 bytes.
std::string EncodeP14Snapshot(const EOYP14Record& record);
// Throws EfilingError unless given exactly 435 bytes.
EOYP14Record DecodeP14Snapshot(const std::string& bytes);

// Slots 1..120 by employee number (slot 0 unused).
using P14Snapshots = std::array<EOYP14Record, store::MaxEmployees + 1>;

// Refreshes the SSP recovered of tax months 1 to 12 (the one thing it writes), then takes the snapshot
// of every employee in use but partners; other slots stay blank.
P14Snapshots BuildP14SnapshotArray(const store::DataSet& data, const store::TaxParameters& tax);

// Whether a letter 1..10 has earnings in a snapshot, and whether the snapshot uses none of them (X).
bool LetterEarns(const EOYP14Record& s, int letterIndex);
bool UsesNoLetter(const EOYP14Record& s);

// An amendment's comparison of the return now with the accepted one.
struct P14Amendment {
    P14Snapshots Current;
    P14Snapshots Accepted;
    P14Snapshots Differences;                         // figures now minus accepted; tax code and basis as now
    std::array<int, store::MaxEmployees + 1> Flags{}; // 1 when the employee's P14 changed
    int AmendedP14Count = 0;
    // Employees of the accepted return no longer in use: the amendment is not possible.
    std::vector<int> NoLongerInUse;
};
P14Amendment CompareWithAccepted(const store::DataSet& data, const P14Snapshots& current,
                                 const P14Snapshots& accepted);

// The box shown when an employee of the accepted return is no longer in use.
inline constexpr const char* AmendmentNotPossibleTitle = "Amended submission not possible.";

} // namespace efiling
