/*
 * Gives the payroll store plain value types for the records of its data files, with the byte
 * length of each record and an upper size limit for the larger files. Counting a marker as one
 * byte, an int16_t as two, a float as four and a double as eight, the fields of each record type
 * that has a length constant add up to exactly that length, so a field added, dropped or resized
 * must be matched in the constant and in the layouts. Session holds the current employee, month
 * and totals as such values. The Clear, Reset and Blank functions supply starting contents, which
 * are not always the zeros of the default initialisers here.
 */
#pragma once
// The records of the tax-year data set as the program works with them. Their byte layouts on disk
// are described once in RecordLayouts.cpp; repeating groups are arrays of entries here.
#include <array>
#include <cstdint>

#include "store/FixedText.h"

namespace store {

// Employee numbers run from 1 to this value. It sets the file limits below and the size of
// Session's PayrunAdjustments, which has one element more so that the employee number can be used
// directly as the index.
constexpr int MaxEmployees = 120;
// The length on disk, not in memory: the compiler may pad the struct, so sizeof(EmployeeRecord)
// cannot stand in for it. As an example of the count, a pay history entry takes
// 1+10+20+10+2+4+4+4+8+30 = 93 bytes, and the twenty of them 1860 of these 14902.
constexpr int EmployeeRecordLength = 14902;
constexpr int MonthlyRecordLength = 1030;
constexpr int TotalsRecordLength = 407;
// Length of a part, not of a file's record: 1+10+10+2+2 = 25. Six slots take 150 bytes in the
// monthly record and again in the adjustment record, so a change here alters both of those lengths
// too.
constexpr int AbsenceSlotLength = 25;
constexpr int TempAdjustmentRecordLength = 573;
constexpr int AccountsLinkRecordLength = 30;
constexpr int ChequeNumberRecordLength = 8;
constexpr int ScheduleBreakRecordLength = 11;
constexpr int ReimbursementRecordLength = 100;
constexpr int P38AEmployeeRecordLength = 301;
constexpr int MaxP38AEntries = 20;

// The record files at their largest: a record for every employee, in every month (Monthly.p07) and in
// every period 0..12 (Totals.p07). A larger one is damage, refused unread.
constexpr std::uintmax_t LargestEmployeeFile = std::uintmax_t{MaxEmployees} * EmployeeRecordLength;
// 12 × 120 × 1030 = 1,483,200 bytes. The product starts from a uintmax_t so that all of it is
// worked out in the wide type and compares with a file size without conversion.
constexpr std::uintmax_t LargestMonthlyFile = std::uintmax_t{12} * MaxEmployees * MonthlyRecordLength;
// Thirteen periods, not twelve, because period 0 has its records as well: 13 × 120 × 407 = 634,920
// bytes.
constexpr std::uintmax_t LargestTotalsFile = std::uintmax_t{13} * MaxEmployees * TotalsRecordLength;
constexpr std::uintmax_t LargestP38AFile = std::uintmax_t{MaxP38AEntries} * P38AEmployeeRecordLength;
// 12 × 120 + 1 = 1441 records of 573 bytes, 825,693 in all. Without the extra one, a full file
// would exceed the limit by its leading flag record and be refused.
constexpr std::uintmax_t LargestTempAdjustmentFile =
    std::uintmax_t{12 * MaxEmployees + 1} * TempAdjustmentRecordLength; // the flag record first
// No file of the data set, its archives, letters and photographs among them, comes near this: a backup,
// a restore or the copy of the year refuses a larger one unread.
constexpr std::uintmax_t LargestDataSetFile = 256ull << 20;

// ---- Employee.p07 ----

struct ContractualMaternityBand {
    // This group carries no marker, and neither do KITDay, ExtraPayment, ExtraDeduction,
    // ChildDetails and HepatitisCheck. Whether such an entry is filled can only be told from its
    // values, unlike the groups that begin with InUse.
    float Weeks = 0;
    std::int16_t PayBasis = 0;
};
struct KITDay {
    FixedText<10> Date;
    float Payment = 0;
};
struct AttachmentOrder {
    Marker InUse;
    std::int16_t OrderType = 0;
    float Amount = 0;
    float ProtectedEarnings = 0;
    std::int16_t ClaimAdministrationFee = 0;
};
struct EmployeePost {
    Marker InUse;
    FixedText<20> Title;
    std::int16_t GroupHeading = 0;
    FixedText<10> Reference;
    float MonthlySalary = 0;
    float HoursPerWeek = 0;
    float RatePerHour = 0;
    float OvertimeRate = 0;
    // The three percentages start at 0 in a default-constructed post, but ResetPayElement sets
    // them to 100. A post made ready by construction alone is therefore not the same as a reset
    // one.
    float BudgetSalaryPercent = 0;
    float BudgetEmployerNICPercent = 0;
    float BudgetEmployerPensionPercent = 0;
    std::int16_t BudgetHead = 0;
};
struct ExtraPayment {
    float Amount = 0;
    std::int16_t BeforeTax = 0;
    std::int16_t BeforeNIC = 0;
    FixedText<20> PayslipText;
    std::int16_t Pensionable = 0;
};
struct ExtraDeduction {
    float Amount = 0;
    std::int16_t BeforeTax = 0;
    std::int16_t BeforeNIC = 0;
    FixedText<20> PayslipText;
    std::int16_t BeforePension = 0;
};
struct ChildDetails {
    FixedText<30> Name;
    FixedText<10> DateOfBirth;
};
struct PayHistoryEntry {
    Marker InUse;
    FixedText<10> DateChanged;
    FixedText<20> SalaryScale;
    FixedText<10> ScalePoint;
    std::int16_t IncrementNumber = 0;
    float RatePerHour = 0;
    float HoursPerWeek = 0;
    float MonthlySalary = 0;
    // A double, while the monthly figure is a float. From 131,072 upwards neighbouring floats lie
    // 1/64 apart, more than a penny, so passing a large annual salary through a float can change
    // its pence.
    double AnnualSalary = 0;
    FixedText<30> Comment;
};
struct EmergencyContact {
    Marker InUse;
    FixedText<30> Name;
    FixedText<30> Relationship;
    FixedText<30> AddressLine1;
    FixedText<30> AddressLine2;
    FixedText<10> PostCode;
    FixedText<15> Telephone;
    FixedText<15> Mobile;
};
struct TrainingCourse {
    Marker InUse;
    FixedText<10> Date;
    float DurationDays = 0;
    FixedText<20> Location;
    FixedText<20> Title;
    FixedText<10> Provider;
    float Cost = 0;
    float Reimbursed = 0;
};
struct DisciplineEntry {
    Marker InUse;
    FixedText<10> Date;
    FixedText<40> ActionTaken;
    FixedText<150> Reason;
    FixedText<40> NextAction;
    FixedText<100> DocumentPath;
};
struct AppraisalEntry {
    Marker InUse;
    FixedText<10> Date;
    FixedText<10> NextAppraisalDate;
    FixedText<150> Notes;
    FixedText<40> AppraisedBy;
    FixedText<100> DocumentPath;
};
struct PersonalMemo {
    Marker InUse;
    FixedText<10> Date;
    FixedText<30> Summary;
    FixedText<500> Text;
};
struct AttachedDocument {
    Marker InUse;
    FixedText<10> Date;
    FixedText<100> Summary;
    FixedText<100> Path;
};
struct EmployeeAlert {
    Marker InUse;
    FixedText<50> Text;
    FixedText<10> LastPerformed;
    FixedText<10> NextAlertDate;
};
struct HepatitisCheck {
    FixedText<10> Date;
    FixedText<30> Result;
};
struct CPRCourse {
    Marker InUse;
    FixedText<10> Date;
    FixedText<10> NextCourseDate;
    FixedText<30> Location;
    FixedText<30> Trainer;
};

struct EmployeeRecord {
    // Session edits a second EmployeeRecord and copies it back on OK. That relies on plain
    // assignment copying the whole record, so a member that shares its contents, such as a
    // pointer, would let a cancelled edit reach the original.
    Marker InUse;
    FixedText<20> Surname;
    FixedText<20> Forename;
    FixedText<20> Address1;
    FixedText<20> Address2;
    FixedText<20> Address3;
    FixedText<10> PostCode;
    FixedText<10> DateOfBirth;
    std::int16_t Sex = 0;
    FixedText<15> Telephone;
    FixedText<10> DateStarted;
    FixedText<10> IncrementDate;
    FixedText<10> LeavingDate;
    FixedText<9> NINumber;
    std::int16_t NICategory = 0;
    FixedText<6> TaxCode;
    std::int16_t Week1Month1 = 0;
    std::int16_t StudentLoan = 0;
    float ChildcareVoucherAmount = 0;
    std::int16_t VoucherReducesPensionablePay = 0;
    std::int16_t SSPQualifyingDays = 0;
    // Eight entries, where the standard week arrays further down have seven, so a loop over one
    // must not take its bound from the other. The monthly SSPWorkPattern has the same type as this
    // array.
    std::array<std::int16_t, 8> WorkPattern{};
    FixedText<10> PreviousPIWEndDate;
    std::int16_t PreviousPIWWaitingDaysLeft = 0;
    FixedText<10> LastPIWEndDate;
    std::int16_t LastPIWWaitingDaysLeft = 0;
    float StatutoryPayAverageSalary = 0;
    FixedText<10> MaternityStartDate;
    FixedText<10> HighRatePayEndDate;
    FixedText<10> PaidPeriodEndDate;
    FixedText<10> LeavePeriodEndDate;
    FixedText<10> ReturnToWorkDate;
    std::int16_t HasContractualMaternityPay = 0;
    std::array<ContractualMaternityBand, 5> ContractualMaternityBands{};
    std::array<KITDay, 10> KITDays{};
    // Three orders here, but the attachment arrays of the monthly and totals records have twelve
    // elements. An index valid there can run past the end of this array.
    std::array<AttachmentOrder, 3> AttachmentOrders{};
    // The types in use are 1..7, as for Session's SelectedPayCategory. A default-constructed
    // record holds 0, which is none of them, so code that chooses by type has to allow for it.
    std::int16_t EmployeeType = 0;
    FixedText<8> HANumber;
    // ResetPayElement counts posts from 1 to 5 while the array is indexed from 0 to 4, so post 5
    // is Posts[4].
    std::array<EmployeePost, 5> Posts{};
    float RegistrarCarAllowance = 0;
    float PartnerMonthlyDrawings = 0;
    float PreviousEmploymentPay = 0;
    float PreviousEmploymentTax = 0;
    std::array<ExtraPayment, 3> ExtraPayments{};
    std::array<ExtraDeduction, 3> ExtraDeductions{};
    std::int16_t ShowPostsSeparately = 0;
    std::int16_t ShowRatePerHour = 0;
    Marker BankDetailsPresent;
    FixedText<30> BankName;
    FixedText<30> BranchName;
    // Kept as text, like the account number, because leading zeros count: 010203 held as a number
    // would come back as 10203.
    FixedText<6> SortCode;
    FixedText<14> AccountNumber;
    FixedText<60> AccountName;
    FixedText<8> BACSReference;
    FixedText<18> RollNumber;
    std::int16_t IsBuildingSociety = 0;
    // A pension field added from here on has to be blanked in ClearPension too. Otherwise an
    // employee switched to no pension would keep the value left by the earlier scheme.
    std::int16_t PensionScheme = 0;
    FixedText<10> SuperannuationNumber;
    FixedText<5> ScottishEmploymentNumber;
    // This text and the flag after it still occupy 20 + 2 bytes of the record. Taking them out
    // would move every later field on disk and make existing files unreadable as they stand.
    FixedText<20> ReservedPensionText;
    std::int16_t ReservedPensionFlag = 0;
    std::int16_t NHSPartTime = 0;
    FixedText<10> PensionJoinDate;
    // The 0 here is not the blank value: ClearPension puts 6 in this field and 37 in
    // WholeTimeHours. Use the clearing functions, not EmployeeRecord{}, where a blank record is
    // wanted.
    float NHSContributionRate = 0;
    float AddedYearsRate = 0;
    float WholeTimeHours = 0;
    float GroupAVCAmount = 0;
    float GroupAVCPercent = 0;
    std::int16_t GroupAVCMode = 0;
    std::int16_t GroupAVCProvider = 0;
    float RegistrarMonthlySuperannuation = 0;
    float AssistantMonthlyPension = 0;
    FixedText<30> StakeholderCompany;
    FixedText<20> StakeholderReference;
    FixedText<9> StakeholderSCON;
    std::int16_t StakeholderEmployeeMode = 0;
    float StakeholderEmployeePercent = 0;
    float StakeholderEmployeeAmount = 0;
    std::int16_t StakeholderTaxAfterPension = 0;
    std::int16_t StakeholderEmployerMode = 0;
    float StakeholderEmployerPercent = 0;
    float StakeholderEmployerAmount = 0;
    float ConcurrentStakeholderAmount = 0;
    std::int16_t ConcurrentStakeholderMode = 0;
    FixedText<30> KnownAs;
    FixedText<15> MobileNumber;
    FixedText<50> EMail;
    FixedText<10> InductionTrainingDate;
    std::int16_t PhotoNumber = 0;
    FixedText<30> SpouseName;
    FixedText<10> SpouseDateOfBirth;
    FixedText<15> SpouseWorkTelephone;
    FixedText<15> SpouseMobile;
    std::array<ChildDetails, 4> Children{};
    std::array<PayHistoryEntry, 20> PayHistory{};
    std::array<EmergencyContact, 2> EmergencyContacts{};
    std::array<TrainingCourse, 20> TrainingCourses{};
    std::array<DisciplineEntry, 5> DisciplineEntries{};
    std::array<AppraisalEntry, 5> Appraisals{};
    std::array<PersonalMemo, 5> PersonalMemos{};
    std::array<AttachedDocument, 10> AttachedDocuments{};
    std::array<EmployeeAlert, 5> EmployeeAlerts{};
    std::int16_t HepatitisMonitored = 0;
    std::array<FixedText<10>, 4> HepatitisImmunisationDates{};
    std::array<FixedText<10>, 4> HepatitisBoosterDates{};
    std::array<HepatitisCheck, 3> HepatitisChecks{};
    FixedText<10> HepatitisReminderDate;
    std::int16_t CPRMonitored = 0;
    std::array<CPRCourse, 10> CPRCourses{};
    // Tells a week that was never entered from one entered with no working time, since the zeros
    // in the arrays below look the same in both cases.
    Marker StandardWeekDefined;
    std::array<std::int16_t, 7> StandardWeekAmWorking{};
    std::array<std::int16_t, 7> StandardWeekPmWorking{};
    std::int16_t HolidayUnit = 0;
    std::array<float, 7> StandardWeekAmHours{};
    std::array<float, 7> StandardWeekPmHours{};
    std::array<float, 4> HolidayAllowance{};
};

// ---- SSP absence slot (inside monthly and adjustment records) ----

struct SSPAbsenceSlot {
    Marker InUse;
    FixedText<10> StartDate;
    FixedText<10> EndDate;
    std::int16_t IsIncapacityPeriod = 0;
    std::int16_t WaitingDaysLeft = 0;
};

// ---- Monthly.p07 ----

struct MonthlyRecord {
    Marker InUse;
    std::int16_t PayCategory = 0;
    // A post is spread over parallel arrays here instead of being one struct as in EmployeeRecord.
    // The third post is index 2 in this array and in each of the other Post arrays, so moving or
    // clearing a post means touching all of them.
    std::array<Marker, 5> PostInUse{};
    std::array<std::int16_t, 5> PostBudgetHead{};
    std::array<float, 5> PostSalary{};
    std::array<FixedText<20>, 5> PostTitle{};
    std::array<float, 5> PostCashAdjustment{};
    std::array<float, 5> PostReliefPayment{};
    std::array<float, 5> PostHoursPerWeek{};
    std::array<float, 5> PostRatePerHour{};
    std::array<float, 5> PostOvertimePay{};
    std::array<float, 5> PostApprovedOvertimePay{};
    std::array<float, 5> PostUnapprovedOvertimePay{};
    std::array<float, 5> PostApprovedOvertimeHours{};
    std::array<float, 5> PostUnapprovedOvertimeHours{};
    std::array<float, 5> PostApprovedOvertimeRate{};
    std::array<float, 5> PostUnapprovedOvertimeRate{};
    // Entry i of an extra payment is made up of element i of these five arrays, and the deductions
    // below follow the same pattern. Both groups have the same types and sizes in
    // TempAdjustmentRecord, so a resize on one side has to be made on the other to keep them
    // assignable.
    std::array<float, 3> ExtraPaymentAmount{};
    std::array<std::int16_t, 3> ExtraPaymentTaxable{};
    std::array<std::int16_t, 3> ExtraPaymentNIable{};
    std::array<std::int16_t, 3> ExtraPaymentPensionable{};
    std::array<FixedText<20>, 3> ExtraPaymentText{};
    std::array<float, 3> DeductionAmount{};
    std::array<std::int16_t, 3> DeductionBeforeTax{};
    std::array<std::int16_t, 3> DeductionBeforeNIC{};
    std::array<std::int16_t, 3> DeductionReducesPensionablePay{};
    std::array<FixedText<20>, 3> DeductionText{};
    float PartnerDrawings = 0;
    std::array<float, 5> PostSalaryBudgetPercent{};
    std::array<float, 5> PostNICBudgetPercent{};
    std::array<float, 5> PostPensionBudgetPercent{};
    std::int16_t SSPDays = 0;
    float SSPPaid = 0;
    float SSPRecovered = 0;
    float SSPAverageMonthlyPay = 0;
    // Holds its two bytes in the record. Without it the absence slots and everything after them
    // would be read two bytes too early.
    std::int16_t SpareInteger = 0;
    std::array<SSPAbsenceSlot, 6> SSPAbsences{};
    std::array<std::int16_t, 8> SSPWorkPattern{};
    float SMPPaid = 0;
    float StatutoryPayAverageMonthlyPay = 0;
    std::int16_t SMPHigherRateWeeks = 0;
    std::int16_t SMPLowerRateWeeks = 0;
    float SPPPaid = 0;
    std::int16_t SPPWeeks = 0;
    float SAPPaid = 0;
    std::int16_t SAPWeeks = 0;
    // The month has its own tax code, NI letter and pension scheme beside those of the employee
    // record. Changing the employee does not alter a month already held, and correcting a month
    // does not alter the employee.
    FixedText<6> TaxCode;
    std::int16_t Month1Basis = 0;
    float TaxDeducted = 0;
    float FreePayToDate = 0;
    float TaxNotDeducted = 0;
    float PreviousEmploymentPay = 0;
    float PreviousEmploymentTax = 0;
    float NIablePay = 0;
    std::int16_t NITableLetter = 0;
    float TotalNIC = 0;
    float EmployeeNIC = 0;
    float EmployerNIC = 0;
    std::int16_t EarningsAtLEL = 0;
    float EarningsLELtoET = 0;
    float EarningsETtoUEL = 0;
    std::int16_t PensionScheme = 0;
    std::int16_t PensionPartTime = 0;
    float WholeTimeMonthlyHours = 0;
    float EmployeePensionablePay = 0;
    float EmployerPensionablePay = 0;
    float EmployeePension = 0;
    float AddedYearsContribution = 0;
    float EmployerPension = 0;
    float PensionableHours = 0;
    float AVCContribution = 0;
    std::int16_t AVCProvider = 0;
    float FixedPensionContribution = 0;
    std::int16_t StakeholderBeforeTax = 0;
    float ConcurrentStakeholderContribution = 0;
    float CarAllowance = 0;
    float CarExpenses = 0;
    std::int16_t CarAllowanceTaxOption = 0;
    std::int16_t CarAllowanceNICOption = 0;
    FixedText<10> PayslipDate;
    std::int16_t ItemisePostsOnPayslip = 0;
    float StudentLoanDeduction = 0;
    float ChildcareVouchers = 0;
    std::int16_t VouchersReducePensionablePay = 0;
    std::array<Marker, 12> AttachmentApplied{};
    std::array<float, 12> AttachmentDeduction{};
    std::array<std::int16_t, 12> AttachmentFeeCharged{};
};

// The eight month summary figures the monthly reader derives from the posts.
struct MonthSummary {
    // These figures have no place on disk, as the fields of MonthlyRecord already use up its 1030
    // bytes. Session keeps them beside CurrentMonthly, so after a change to the posts they are out
    // of date until they are derived again.
    float MonthSalaryTotal = 0;
    float MonthCashAdjustmentTotal = 0;
    float MonthReliefPaymentTotal = 0;
    float MonthOvertimeTotal = 0;
    float MonthOvertimeRate1Total = 0;
    float MonthOvertimeRate2Total = 0;
    float MonthOvertimeRate1Hours = 0;
    float MonthOvertimeRate2Hours = 0;
};

// ---- Totals.p07 ----

struct TotalsRecord {
    Marker InUse;
    // The three pay totals are doubles of eight bytes each, unlike the float amounts below.
    // Reading them as floats would shift the rest of the record by twelve bytes as well as lose
    // pence in large totals.
    double GrossPayToDate = 0;
    double NIablePayToDate = 0;
    double TaxablePayToDate = 0;
    float EmployeePensionToDate = 0;
    float EmployerPensionToDate = 0;
    float ExtraPensionToDate = 0;
    float TaxToDate = 0;
    float SSPToDate = 0;
    // The five NIC arrays have eleven elements and the attachment arrays below have twelve, so
    // they cannot share a loop bound.
    std::array<float, 11> TotalNICToDate{};
    std::array<float, 11> EmployeeNICToDate{};
    std::array<std::int16_t, 11> EarningsAtLELToDate{};
    std::array<float, 11> EarningsLELtoETToDate{};
    std::array<float, 11> EarningsETtoUELToDate{};
    float SMPToDate = 0;
    float SPPToDate = 0;
    float SAPToDate = 0;
    float StudentLoanToDate = 0;
    float ChildcareVouchersToDate = 0;
    std::array<float, 12> AttachmentDeductedToDate{};
    std::array<float, 12> AttachmentArrears{};
    std::array<float, 12> AttachmentProtectedShortfall{};
};

// ---- Tempadj.p07 ----

struct TempAdjustmentHeader {
    // The header is as long as an adjustment record, 12 + 561 = 573 bytes. The first adjustment
    // thus starts at byte 573 and every later one at a multiple of 573; a shorter filler would
    // break that for the whole file.
    FixedText<12> MonthFlags;
    FixedText<561> Filler;
};

struct TempAdjustmentRecord {
    Marker HasAdjustments;
    std::array<float, 5> PostSalary{};
    float CarAllowanceAdjustment = 0;
    float CarExpenses = 0;
    float FixedPensionAdjustment = 0;
    std::array<float, 5> PostCashAdjustment{};
    std::array<float, 5> PostReliefPayment{};
    std::array<float, 5> PostApprovedOvertimeHours{};
    std::array<float, 5> PostUnapprovedOvertimeHours{};
    std::array<float, 5> PostApprovedOvertimeRateAdjustment{};
    std::array<float, 5> PostUnapprovedOvertimeRateAdjustment{};
    float PartnerDrawings = 0;
    std::array<float, 3> ExtraPaymentAmount{};
    std::array<std::int16_t, 3> ExtraPaymentTaxable{};
    std::array<std::int16_t, 3> ExtraPaymentNIable{};
    std::array<std::int16_t, 3> ExtraPaymentPensionable{};
    std::array<FixedText<20>, 3> ExtraPaymentText{};
    std::array<float, 3> DeductionAmount{};
    std::array<std::int16_t, 3> DeductionBeforeTax{};
    std::array<std::int16_t, 3> DeductionBeforeNIC{};
    std::array<std::int16_t, 3> DeductionReducesPensionablePay{};
    std::array<FixedText<20>, 3> DeductionText{};
    float EmployeePensionablePay = 0;
    float EmployerPensionablePay = 0;
    std::int16_t SalaryPensionable = 0;
    std::int16_t ApprovedOvertimePensionable = 0;
    std::int16_t UnapprovedOvertimePensionable = 0;
    std::int16_t CashAdjustmentPensionable = 0;
    std::int16_t ReliefPaymentPensionable = 0;
    std::int16_t SpareInteger = 0;
    float PensionableHours = 0;
    float SSPAverageMonthlyPay = 0;
    std::int16_t SSPDays = 0;
    std::int16_t SSPPaymentOption = 0;
    float SSPNonSSPPeriodPayment = 0;
    float SSPPaymentAboveSSP = 0;
    std::int16_t SSPDiaryDays = 0;
    // The same slot type and number as in the monthly record, so a change to SSPAbsenceSlot or to
    // the six affects both files.
    std::array<SSPAbsenceSlot, 6> SSPAbsences{};
    std::int16_t StatutoryPayKind = 0;
    float StatutoryPayAverageMonthlyPay = 0;
    std::int16_t SMPHigherRateWeeks = 0;
    std::int16_t SMPLowerRateWeeks = 0;
    float StatutoryPaymentAboveStatutory = 0;
    float StatutoryNonPaidPeriodPayment = 0;
    std::int16_t SMPPaymentOption = 0;
    float BackdatedSMP = 0;
    float SMPNewScheme = 0;
    float SAPNewScheme = 0;
    std::int16_t StatutoryPayScheme = 0;
    std::int16_t SPPWeeks = 0;
    std::int16_t SPPPaymentOption = 0;
    std::int16_t SAPWeeks = 0;
    std::int16_t SAPPaymentOption = 0;
    std::int16_t Skip = 0;
};

// ---- payacc.dat, payref.dat, Sched07.dat, Payreim.dat ----

struct AccountsLinkHeader {
    // Padded by Spare to the length of the records that follow, 2 + 2 + 26 = 30, so that header
    // and records can be addressed in equal steps.
    std::int16_t Value1 = 0;
    std::int16_t Value2 = 0;
    FixedText<26> Spare;
};
struct AccountsLinkRecord {
    Marker InUse;
    FixedText<25> Text;
    std::int16_t Code = 0;
    std::int16_t Subcode = 0;
};
struct ChequeNumberRecord {
    // Text, so that leading zeros survive: 00001234 kept as a number would return as 1234. The
    // eight characters are the entire record, leaving no marker to say whether it is filled.
    FixedText<8> ChequeNumber;
};
struct ScheduleBreakRecord {
    Marker InUse;
    // To get the date serial back, add 32000. A break from midday on serial 39173 is held as
    // 7173.5, so rounding to a whole number would lose the half day.
    float Start = 0; // date serial − 32000, .5 = from midday
    float End = 0;
    std::int16_t BreakType = 0;
};
// The user-defined summary layouts belong to the setup screens; the store keeps the bytes.
struct ReimbursementRecord {
    FixedText<100> Bytes;
};

// ---- EOYP38AData.p07: people paid outside the payroll, entries 1..20, those in use first ----

struct P38AEmployeeRecord {
    // Because the entries in use come first, removing one from the middle means moving the later
    // ones up. With entries 1 to 5 in use, removing 2 leaves 1 to 4 in use and 5 free.
    Marker InUse;
    FixedText<4> Title;
    FixedText<35> Surname;
    FixedText<35> Forenames;
    FixedText<35> Address1;
    FixedText<35> Address2;
    FixedText<35> Address3;
    FixedText<35> Address4;
    FixedText<12> Postcode;
    // Ten characters here but nine in EmployeeRecord. The two are different FixedText types, so
    // code written for one does not automatically accept the other.
    FixedText<10> NINumber;
    FixedText<35> WorkType;
    FixedText<10> StartDate;
    FixedText<10> EndDate;
    double Pay = 0;
    FixedText<1> Section;
};

// ---- Blank templates and the routines that blank parts of an employee record ----

void ClearEmployeeRecord(EmployeeRecord& record);
// Resets post `post` (1..5): marker free, budget head 0, pay figures 0, percentages 100.
void ResetPayElement(EmployeeRecord& record, int post);
// No pension: every field of the NHS scheme (group AVC included) and of a stakeholder pension (concurrent
// contributions included) as a blank record holds them, contribution rate 6 and whole-time hours 37. The
// pension screen stores it for no pension and the record's writer for types that have none.
void ClearPension(EmployeeRecord& record);

SSPAbsenceSlot BlankAbsenceSlot();
// Session calls this and BlankTotals while it is being constructed, which can be before a data set
// is open. Neither may therefore come to depend on an open data set or on the session's settings.
MonthlyRecord BlankMonthly();
TotalsRecord BlankTotals();
TempAdjustmentRecord BlankAdjustment();
AccountsLinkRecord BlankAccountsLink();
ScheduleBreakRecord BlankScheduleBreak();

} // namespace store
