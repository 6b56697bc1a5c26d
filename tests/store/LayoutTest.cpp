/*
 * Pins the exact bytes of the stored records, so that a change to a record description which moves
 * a field, resizes a record or alters a blank value fails here. The tables of offset and name
 * pairs are compared, in order, with what each layout reports, and the total lengths are checked
 * beside them. The later tests fill a record structure, encode it into a plain byte buffer and
 * read that buffer at literal positions, so the expected place does not come from the layout under
 * test. Encoding is given only a pointer, so each buffer must already have the full record length,
 * which the length test holds to the same numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "store/Layout.h"
#include "store/Records.h"

namespace {

using store::Layout;

// Offsets of every field, as the record descriptions give them.
const std::vector<std::pair<int, std::string>> EmployeeOffsets = {
    {0, "InUse"},
    {1, "Surname"},
    {21, "Forename"},
    {41, "Address1"},
    {61, "Address2"},
    {81, "Address3"},
    {101, "PostCode"},
    {111, "DateOfBirth"},
    {121, "Sex"},
    {123, "Telephone"},
    {138, "DateStarted"},
    {148, "IncrementDate"},
    {158, "LeavingDate"},
    {168, "NINumber"},
    {177, "NICategory"},
    {179, "TaxCode"},
    {185, "Week1Month1"},
    {187, "StudentLoan"},
    {189, "ChildcareVoucherAmount"},
    {193, "VoucherReducesPensionablePay"},
    {195, "SSPQualifyingDays"},
    {197, "WorkPattern"},
    {213, "PreviousPIWEndDate"},
    {223, "PreviousPIWWaitingDaysLeft"},
    {225, "LastPIWEndDate"},
    {235, "LastPIWWaitingDaysLeft"},
    {237, "StatutoryPayAverageSalary"},
    {241, "MaternityStartDate"},
    {251, "HighRatePayEndDate"},
    {261, "PaidPeriodEndDate"},
    {271, "LeavePeriodEndDate"},
    {281, "ReturnToWorkDate"},
    {291, "HasContractualMaternityPay"},
    {293, "ContractualMaternityBands.Weeks"},
    {313, "ContractualMaternityBands.PayBasis"},
    {323, "KITDays.Date"},
    {423, "KITDays.Payment"},
    {463, "AttachmentOrders.InUse"},
    {466, "AttachmentOrders.OrderType"},
    {472, "AttachmentOrders.Amount"},
    {484, "AttachmentOrders.ProtectedEarnings"},
    {496, "AttachmentOrders.ClaimAdministrationFee"},
    {502, "EmployeeType"},
    {504, "HANumber"},
    {512, "Posts.InUse"},
    {517, "Posts.Title"},
    {617, "Posts.GroupHeading"},
    {627, "Posts.Reference"},
    {677, "Posts.MonthlySalary"},
    {697, "Posts.HoursPerWeek"},
    {717, "Posts.RatePerHour"},
    {737, "Posts.OvertimeRate"},
    {757, "RegistrarCarAllowance"},
    {761, "PartnerMonthlyDrawings"},
    {765, "Posts.BudgetSalaryPercent"},
    {785, "Posts.BudgetEmployerNICPercent"},
    {805, "Posts.BudgetEmployerPensionPercent"},
    {825, "Posts.BudgetHead"},
    {835, "PreviousEmploymentPay"},
    {839, "PreviousEmploymentTax"},
    {843, "ExtraPayments.Amount"},
    {855, "ExtraPayments.BeforeTax"},
    {861, "ExtraPayments.BeforeNIC"},
    {867, "ExtraPayments.PayslipText"},
    {927, "ExtraPayments.Pensionable"},
    {933, "ExtraDeductions.Amount"},
    {945, "ExtraDeductions.BeforeTax"},
    {951, "ExtraDeductions.BeforeNIC"},
    {957, "ExtraDeductions.PayslipText"},
    {1017, "ExtraDeductions.BeforePension"},
    {1023, "ShowPostsSeparately"},
    {1025, "ShowRatePerHour"},
    {1027, "BankDetailsPresent"},
    {1028, "BankName"},
    {1058, "BranchName"},
    {1088, "SortCode"},
    {1094, "AccountNumber"},
    {1108, "AccountName"},
    {1168, "BACSReference"},
    {1176, "RollNumber"},
    {1194, "IsBuildingSociety"},
    {1196, "PensionScheme"},
    {1198, "SuperannuationNumber"},
    {1208, "ScottishEmploymentNumber"},
    {1213, "ReservedPensionText"},
    {1233, "ReservedPensionFlag"},
    {1235, "NHSPartTime"},
    {1237, "PensionJoinDate"},
    {1247, "NHSContributionRate"},
    {1251, "AddedYearsRate"},
    {1255, "WholeTimeHours"},
    {1259, "GroupAVCAmount"},
    {1263, "GroupAVCPercent"},
    {1267, "GroupAVCMode"},
    {1269, "GroupAVCProvider"},
    {1271, "RegistrarMonthlySuperannuation"},
    {1275, "AssistantMonthlyPension"},
    {1279, "StakeholderCompany"},
    {1309, "StakeholderReference"},
    {1329, "StakeholderSCON"},
    {1338, "StakeholderEmployeeMode"},
    {1340, "StakeholderEmployeePercent"},
    {1344, "StakeholderEmployeeAmount"},
    {1348, "StakeholderTaxAfterPension"},
    {1350, "StakeholderEmployerMode"},
    {1352, "StakeholderEmployerPercent"},
    {1356, "StakeholderEmployerAmount"},
    {1360, "ConcurrentStakeholderAmount"},
    {1364, "ConcurrentStakeholderMode"},
    {1366, "KnownAs"},
    {1396, "MobileNumber"},
    {1411, "EMail"},
    {1461, "InductionTrainingDate"},
    {1471, "PhotoNumber"},
    {1473, "SpouseName"},
    {1503, "SpouseDateOfBirth"},
    {1513, "SpouseWorkTelephone"},
    {1528, "SpouseMobile"},
    {1543, "Children.Name"},
    {1663, "Children.DateOfBirth"},
    {1703, "PayHistory.InUse"},
    {1723, "PayHistory.DateChanged"},
    {1923, "PayHistory.SalaryScale"},
    {2323, "PayHistory.ScalePoint"},
    {2523, "PayHistory.IncrementNumber"},
    {2563, "PayHistory.RatePerHour"},
    {2643, "PayHistory.HoursPerWeek"},
    {2723, "PayHistory.MonthlySalary"},
    {2803, "PayHistory.AnnualSalary"},
    {2963, "PayHistory.Comment"},
    {3563, "EmergencyContacts.InUse"},
    {3565, "EmergencyContacts.Name"},
    {3625, "EmergencyContacts.Relationship"},
    {3685, "EmergencyContacts.AddressLine1"},
    {3745, "EmergencyContacts.AddressLine2"},
    {3805, "EmergencyContacts.PostCode"},
    {3825, "EmergencyContacts.Telephone"},
    {3855, "EmergencyContacts.Mobile"},
    {3885, "TrainingCourses.InUse"},
    {3905, "TrainingCourses.Date"},
    {4105, "TrainingCourses.DurationDays"},
    {4185, "TrainingCourses.Location"},
    {4585, "TrainingCourses.Title"},
    {4985, "TrainingCourses.Provider"},
    {5185, "TrainingCourses.Cost"},
    {5265, "TrainingCourses.Reimbursed"},
    {5345, "DisciplineEntries.InUse"},
    {5350, "DisciplineEntries.Date"},
    {5400, "DisciplineEntries.ActionTaken"},
    {5600, "DisciplineEntries.Reason"},
    {6350, "DisciplineEntries.NextAction"},
    {6550, "DisciplineEntries.DocumentPath"},
    {7050, "Appraisals.InUse"},
    {7055, "Appraisals.Date"},
    {7105, "Appraisals.NextAppraisalDate"},
    {7155, "Appraisals.Notes"},
    {7905, "Appraisals.AppraisedBy"},
    {8105, "Appraisals.DocumentPath"},
    {8605, "PersonalMemos.InUse"},
    {8610, "PersonalMemos.Date"},
    {8660, "PersonalMemos.Summary"},
    {8810, "PersonalMemos.Text"},
    {11310, "AttachedDocuments.InUse"},
    {11320, "AttachedDocuments.Date"},
    {11420, "AttachedDocuments.Summary"},
    {12420, "AttachedDocuments.Path"},
    {13420, "EmployeeAlerts.InUse"},
    {13425, "EmployeeAlerts.Text"},
    {13675, "EmployeeAlerts.LastPerformed"},
    {13725, "EmployeeAlerts.NextAlertDate"},
    {13775, "HepatitisMonitored"},
    {13777, "HepatitisImmunisationDates"},
    {13817, "HepatitisBoosterDates"},
    {13857, "HepatitisChecks.Date"},
    {13887, "HepatitisChecks.Result"},
    {13977, "HepatitisReminderDate"},
    {13987, "CPRMonitored"},
    {13989, "CPRCourses.InUse"},
    {13999, "CPRCourses.Date"},
    {14099, "CPRCourses.NextCourseDate"},
    {14199, "CPRCourses.Location"},
    {14499, "CPRCourses.Trainer"},
    {14799, "StandardWeekDefined"},
    {14800, "StandardWeekAmWorking"},
    {14814, "StandardWeekPmWorking"},
    {14828, "HolidayUnit"},
    {14830, "StandardWeekAmHours"},
    {14858, "StandardWeekPmHours"},
    {14886, "HolidayAllowance"},
};
// The gap between two offsets is the size of the whole field, all elements included. PostSalary
// runs from 18 to 38, which is 20 bytes, or 4 for each of the five posts. SSPAbsences runs from
// 618 to 768, which is six slots of 25 bytes; the fields inside a slot have their own table,
// AbsenceSlotOffsets.
const std::vector<std::pair<int, std::string>> MonthlyOffsets = {
    {0, "InUse"},
    {1, "PayCategory"},
    {3, "PostInUse"},
    {8, "PostBudgetHead"},
    {18, "PostSalary"},
    {38, "PostTitle"},
    {138, "PostCashAdjustment"},
    {158, "PostReliefPayment"},
    {178, "PostHoursPerWeek"},
    {198, "PostRatePerHour"},
    {218, "PostOvertimePay"},
    {238, "PostApprovedOvertimePay"},
    {258, "PostUnapprovedOvertimePay"},
    {278, "PostApprovedOvertimeHours"},
    {298, "PostUnapprovedOvertimeHours"},
    {318, "PostApprovedOvertimeRate"},
    {338, "PostUnapprovedOvertimeRate"},
    {358, "ExtraPaymentAmount"},
    {370, "ExtraPaymentTaxable"},
    {376, "ExtraPaymentNIable"},
    {382, "ExtraPaymentPensionable"},
    {388, "ExtraPaymentText"},
    {448, "DeductionAmount"},
    {460, "DeductionBeforeTax"},
    {466, "DeductionBeforeNIC"},
    {472, "DeductionReducesPensionablePay"},
    {478, "DeductionText"},
    {538, "PartnerDrawings"},
    {542, "PostSalaryBudgetPercent"},
    {562, "PostNICBudgetPercent"},
    {582, "PostPensionBudgetPercent"},
    {602, "SSPDays"},
    {604, "SSPPaid"},
    {608, "SSPRecovered"},
    {612, "SSPAverageMonthlyPay"},
    {616, "SpareInteger"},
    {618, "SSPAbsences"},
    {768, "SSPWorkPattern"},
    {784, "SMPPaid"},
    {788, "StatutoryPayAverageMonthlyPay"},
    {792, "SMPHigherRateWeeks"},
    {794, "SMPLowerRateWeeks"},
    {796, "SPPPaid"},
    {800, "SPPWeeks"},
    {802, "SAPPaid"},
    {806, "SAPWeeks"},
    {808, "TaxCode"},
    {814, "Month1Basis"},
    {816, "TaxDeducted"},
    {820, "FreePayToDate"},
    {824, "TaxNotDeducted"},
    {828, "PreviousEmploymentPay"},
    {832, "PreviousEmploymentTax"},
    {836, "NIablePay"},
    {840, "NITableLetter"},
    {842, "TotalNIC"},
    {846, "EmployeeNIC"},
    {850, "EmployerNIC"},
    {854, "EarningsAtLEL"},
    {856, "EarningsLELtoET"},
    {860, "EarningsETtoUEL"},
    {864, "PensionScheme"},
    {866, "PensionPartTime"},
    {868, "WholeTimeMonthlyHours"},
    {872, "EmployeePensionablePay"},
    {876, "EmployerPensionablePay"},
    {880, "EmployeePension"},
    {884, "AddedYearsContribution"},
    {888, "EmployerPension"},
    {892, "PensionableHours"},
    {896, "AVCContribution"},
    {900, "AVCProvider"},
    {902, "FixedPensionContribution"},
    {906, "StakeholderBeforeTax"},
    {908, "ConcurrentStakeholderContribution"},
    {912, "CarAllowance"},
    {916, "CarExpenses"},
    {920, "CarAllowanceTaxOption"},
    {922, "CarAllowanceNICOption"},
    {924, "PayslipDate"},
    {934, "ItemisePostsOnPayslip"},
    {936, "StudentLoanDeduction"},
    {940, "ChildcareVouchers"},
    {944, "VouchersReducePensionablePay"},
    {946, "AttachmentApplied"},
    {958, "AttachmentDeduction"},
    {1006, "AttachmentFeeCharged"},
};
// Widths differ between neighbouring totals: GrossPayToDate takes 8 bytes (1 to 9) while
// EmployeePensionToDate takes 4 (25 to 29). Changing the width of one therefore moves the fields
// after it. The last field starts at 359 and the record is 407 long, leaving it 48 bytes.
const std::vector<std::pair<int, std::string>> TotalsOffsets = {
    {0, "InUse"},
    {1, "GrossPayToDate"},
    {9, "NIablePayToDate"},
    {17, "TaxablePayToDate"},
    {25, "EmployeePensionToDate"},
    {29, "EmployerPensionToDate"},
    {33, "ExtraPensionToDate"},
    {37, "TaxToDate"},
    {41, "SSPToDate"},
    {45, "TotalNICToDate"},
    {89, "EmployeeNICToDate"},
    {133, "EarningsAtLELToDate"},
    {155, "EarningsLELtoETToDate"},
    {199, "EarningsETtoUELToDate"},
    {243, "SMPToDate"},
    {247, "SPPToDate"},
    {251, "SAPToDate"},
    {255, "StudentLoanToDate"},
    {259, "ChildcareVouchersToDate"},
    {263, "AttachmentDeductedToDate"},
    {311, "AttachmentArrears"},
    {359, "AttachmentProtectedShortfall"},
};
// Several names also occur in the monthly table but at other places, for example PostSalary at 1
// here and at 18 there, so an offset from one record must not be used on the other. SSPAbsences
// again spans 150 bytes, from 379 to 529.
const std::vector<std::pair<int, std::string>> TempAdjustmentOffsets = {
    {0, "HasAdjustments"},
    {1, "PostSalary"},
    {21, "CarAllowanceAdjustment"},
    {25, "CarExpenses"},
    {29, "FixedPensionAdjustment"},
    {33, "PostCashAdjustment"},
    {53, "PostReliefPayment"},
    {73, "PostApprovedOvertimeHours"},
    {93, "PostUnapprovedOvertimeHours"},
    {113, "PostApprovedOvertimeRateAdjustment"},
    {133, "PostUnapprovedOvertimeRateAdjustment"},
    {153, "PartnerDrawings"},
    {157, "ExtraPaymentAmount"},
    {169, "ExtraPaymentTaxable"},
    {175, "ExtraPaymentNIable"},
    {181, "ExtraPaymentPensionable"},
    {187, "ExtraPaymentText"},
    {247, "DeductionAmount"},
    {259, "DeductionBeforeTax"},
    {265, "DeductionBeforeNIC"},
    {271, "DeductionReducesPensionablePay"},
    {277, "DeductionText"},
    {337, "EmployeePensionablePay"},
    {341, "EmployerPensionablePay"},
    {345, "SalaryPensionable"},
    {347, "ApprovedOvertimePensionable"},
    {349, "UnapprovedOvertimePensionable"},
    {351, "CashAdjustmentPensionable"},
    {353, "ReliefPaymentPensionable"},
    {355, "SpareInteger"},
    {357, "PensionableHours"},
    {361, "SSPAverageMonthlyPay"},
    {365, "SSPDays"},
    {367, "SSPPaymentOption"},
    {369, "SSPNonSSPPeriodPayment"},
    {373, "SSPPaymentAboveSSP"},
    {377, "SSPDiaryDays"},
    {379, "SSPAbsences"},
    {529, "StatutoryPayKind"},
    {531, "StatutoryPayAverageMonthlyPay"},
    {535, "SMPHigherRateWeeks"},
    {537, "SMPLowerRateWeeks"},
    {539, "StatutoryPaymentAboveStatutory"},
    {543, "StatutoryNonPaidPeriodPayment"},
    {547, "SMPPaymentOption"},
    {549, "BackdatedSMP"},
    {553, "SMPNewScheme"},
    {557, "SAPNewScheme"},
    {561, "StatutoryPayScheme"},
    {563, "SPPWeeks"},
    {565, "SPPPaymentOption"},
    {567, "SAPWeeks"},
    {569, "SAPPaymentOption"},
    {571, "Skip"},
};
// These offsets count from the start of one slot, not of the record holding it. The second monthly
// slot starts at 618 + 25 = 643, so its WaitingDaysLeft lies at 643 + 23 = 666.
const std::vector<std::pair<int, std::string>> AbsenceSlotOffsets = {
    {0, "InUse"}, {1, "StartDate"}, {11, "EndDate"}, {21, "IsIncapacityPeriod"}, {23, "WaitingDaysLeft"},
};

// Walks the layout and the table side by side, so the order of the fields is checked as well as
// their places. Element counts, sizes and kinds are not compared directly; a wrong size shows only
// through the offset of a later field or the record length.
void ExpectOffsets(const Layout& layout, const std::vector<std::pair<int, std::string>>& expected) {
    // Fatal because the loop indexes both lists with the same number and would run past the
    // shorter one. It leaves only this helper, so the caller still goes on to its next layout. A
    // field added without its table entry thus gives one count failure instead of a run of shifted
    // names.
    ASSERT_EQ(layout.Fields().size(), expected.size()) << layout.Name();
    for (size_t i = 0; i < expected.size(); ++i) {
        // The index is printed here because a wrong name leaves in doubt which field is meant; the
        // offset check below can name the expected field instead.
        EXPECT_EQ(layout.Fields()[i].Name, expected[i].second) << layout.Name() << " field " << i;
        EXPECT_EQ(layout.Fields()[i].Offset, expected[i].first) << layout.Name() << "." << expected[i].second;
    }
}

// Offsets alone do not show where the last field of a record ends, so the totals are pinned
// separately. For the employee record the last field starts at 14886 and the length is 14902,
// which leaves 16 bytes for HolidayAllowance. The buffers in the tests below are sized with these
// same literals and must change along with them.
TEST(RecordLayout, LengthsAreThoseOfTheFiles) {
    EXPECT_EQ(store::EmployeeLayout().Length(), 14902);
    EXPECT_EQ(store::MonthlyLayout().Length(), 1030);
    EXPECT_EQ(store::TotalsLayout().Length(), 407);
    EXPECT_EQ(store::AbsenceSlotLayout().Length(), 25);
    EXPECT_EQ(store::TempAdjustmentLayout().Length(), 573);
    // The header layout is held to the same 573 bytes as the record layout above it, and the
    // accounts link header and record are likewise both held to 30.
    EXPECT_EQ(store::TempAdjustmentHeaderLayout().Length(), 573);
    EXPECT_EQ(store::AccountsLinkHeaderLayout().Length(), 30);
    EXPECT_EQ(store::AccountsLinkRecordLayout().Length(), 30);
    EXPECT_EQ(store::ChequeNumberLayout().Length(), 8);
    EXPECT_EQ(store::ScheduleBreakLayout().Length(), 11);
    EXPECT_EQ(store::P38AEmployeeLayout().Length(), 301);
}

// Section, at 300, is the last field and has a single byte, as the record length is 301.
const std::vector<std::pair<int, std::string>> P38AOffsets = {
    {0, "InUse"},      {1, "Title"},       {5, "Surname"},    {40, "Forenames"}, {75, "Address1"},
    {110, "Address2"}, {145, "Address3"},  {180, "Address4"}, {215, "Postcode"}, {227, "NINumber"},
    {237, "WorkType"}, {272, "StartDate"}, {282, "EndDate"},  {292, "Pay"},      {300, "Section"},
};

TEST(RecordLayout, FieldOffsets) {
    ExpectOffsets(store::P38AEmployeeLayout(), P38AOffsets);
    ExpectOffsets(store::EmployeeLayout(), EmployeeOffsets);
    ExpectOffsets(store::MonthlyLayout(), MonthlyOffsets);
    ExpectOffsets(store::TotalsLayout(), TotalsOffsets);
    ExpectOffsets(store::TempAdjustmentLayout(), TempAdjustmentOffsets);
    ExpectOffsets(store::AbsenceSlotLayout(), AbsenceSlotOffsets);
}

// Shows the two ways a repeated group is stored. The posts are split by field, all titles together
// and then all of another field, while an absence slot keeps its own fields side by side.
TEST(RecordLayout, GroupsAreParallelArraysAndAbsenceSlotsWhole) {
    store::EmployeeRecord r;
    // Clearing first gives the fields not set below their blank values, including the marker of
    // post 1, which is checked further down without being set here.
    store::ClearEmployeeRecord(r);
    r.Posts[0].Title.Set("Nurse");
    r.Posts[1].Title.Set("Receptionist");
    r.Posts[1].MonthlySalary = 1234.5f;
    std::vector<unsigned char> bytes(14902);
    store::EmployeeLayout().Encode(&r, bytes.data());
    EXPECT_EQ(std::string(bytes.begin() + 517, bytes.begin() + 522), "Nurse");
    // Titles are 20 bytes each and adjacent, so the second starts at 517 + 20 = 537, and the 12
    // letters of the word end before 549.
    EXPECT_EQ(std::string(bytes.begin() + 537, bytes.begin() + 549), "Receptionist");
    float salary2;
    // The salary of post 2 is the second 4-byte value of its array, at 677 + 4 = 681. Copying the
    // bytes out avoids reading a float through a pointer that may not be aligned for one.
    std::memcpy(&salary2, bytes.data() + 677 + 4, 4);
    EXPECT_EQ(salary2, 1234.5f);
    EXPECT_EQ(bytes[512], 200); // post 1 marker
    // Post 2 has a title and a salary by now, yet its marker still says free: filling the fields
    // does not mark an entry as used, and SetInUse has to be called for that.
    EXPECT_EQ(bytes[513], 1);

    store::MonthlyRecord m = store::BlankMonthly();
    store::SetInUse(m.SSPAbsences[1].InUse, true);
    m.SSPAbsences[1].StartDate.Set("01/05/2007");
    m.SSPAbsences[1].WaitingDaysLeft = 2;
    std::vector<unsigned char> mb(1030);
    store::MonthlyLayout().Encode(&m, mb.data());
    // Start of the second slot, 643. If the slots were split by field like the posts, the second
    // start date would follow six markers and one date, at 618 + 6 + 10 = 634; stored whole, it is
    // at 643 + 1 = 644.
    const int slot2 = 618 + 25;
    EXPECT_EQ(mb[slot2], 200);
    EXPECT_EQ(std::string(mb.begin() + slot2 + 1, mb.begin() + slot2 + 11), "01/05/2007");
    // WaitingDaysLeft has two bytes, 23 and 24 of the slot, and the value 2 is expected in the
    // first of them, so the low byte comes first.
    EXPECT_EQ(mb[slot2 + 23], 2);
}

// Every byte of a blank record: texts blank, group markers free, numbers 0, but for the values the
// blank records give. Fields not listed take their kind's blank.
struct BlankValue {
    // Must equal the layout's field name in full, with the group prefix, such as "Posts.InUse". A
    // name that matches no field has no effect and raises no failure.
    std::string Field;
    // For a text field the number is a byte value expected in each byte of the element, which is
    // how a marker's 200 or 1 is given. The list must hold none, one or exactly as many values as
    // the field has elements, since it is indexed by element without a range check.
    std::vector<double> Elements; // one value per element, or one for all; none: not checked here
};

// Goes through the layout's own fields and compares each element in the encoded bytes with its
// expected value: the one given in values if there is one, otherwise 1 for a text field listed in
// markers, a space for other text and 0 for numbers. The bytes must cover the whole layout,
// counted from the pointer passed in, which may point into the middle of a larger record.
void ExpectBlank(const Layout& layout, const unsigned char* bytes, const std::vector<std::string>& markers,
                 const std::vector<BlankValue>& values) {
    for (const store::FieldSpec& f : layout.Fields()) {
        const BlankValue* given = nullptr;
        // There is no break, so the last entry with the name wins. Callers rely on this when they
        // append changed expectations to a copy of a common list.
        for (const BlankValue& v : values)
            if (v.Field == f.Name) given = &v;
        // Must come before the element is picked below, which would index into an empty list.
        if (given && given->Elements.empty()) continue; // checked by the caller
        const bool marker = std::find(markers.begin(), markers.end(), f.Name) != markers.end();
        for (int i = 0; i < f.Count; ++i) {
            // Size is the width of one element and Count their number, so the third monthly salary
            // of the employee's posts is read at 677 + 2 * 4 = 685.
            const unsigned char* at = bytes + f.Offset + i * f.Size;
            double expected = 0;
            if (given) expected = given->Elements[given->Elements.size() == 1 ? 0 : static_cast<size_t>(i)];
            // The comparisons below print only values, so the trace names the field. Elements are
            // numbered from 1 here, while the loop counts from 0.
            SCOPED_TRACE(layout.Name() + "." + f.Name + " element " + std::to_string(i + 1));
            switch (f.Kind) {
            case store::FieldKind::Text:
                for (int b = 0; b < f.Size; ++b)
                    EXPECT_EQ(at[b], given ? expected : marker ? 1 : ' ');
                break;
            case store::FieldKind::Int16: {
                std::int16_t v;
                std::memcpy(&v, at, 2);
                // The stored number is widened to double for the comparison, here and for floats.
                // The expected values used in these tests are small whole numbers, which both
                // types hold exactly, so plain equality is enough.
                EXPECT_EQ(v, expected);
                break;
            }
            case store::FieldKind::Float32: {
                float v;
                std::memcpy(&v, at, 4);
                EXPECT_EQ(v, expected);
                break;
            }
            case store::FieldKind::Float64: {
                double v;
                std::memcpy(&v, at, 8);
                EXPECT_EQ(v, expected);
                break;
            }
            // Reached by the SSPAbsences field of the monthly record, whose caller checks the six
            // slots one at a time with the slot layout.
            default:
                break; // absence slots: checked as their own layout
            }
        }
    }
}

TEST(RecordLayout, BlankRecordsHoldExactlyTheirBlankValues) {
    store::EmployeeRecord r;
    // The record is dirtied before clearing, with a text, a number and a marker set to 200 (C8 in
    // hexadecimal), each in a different part. Clearing has to overwrite what an earlier employee
    // left, not just suit a newly made record.
    r.Surname.Set("Old");
    r.Posts[3].MonthlySalary = 5;
    r.PayHistory[7].InUse.Set("\xC8");
    store::ClearEmployeeRecord(r);
    std::vector<unsigned char> bytes(14902);
    store::EmployeeLayout().Encode(&r, bytes.data());
    // Fields that hold byte 1 when blank, where other text holds spaces. Matching is by full name,
    // so a new group's marker has to be added here, and StandardWeekDefined is listed although its
    // name does not end in InUse.
    const std::vector<std::string> markers = {"InUse", "AttachmentOrders.InUse", "Posts.InUse", "PayHistory.InUse", "EmergencyContacts.InUse",
        "TrainingCourses.InUse", "DisciplineEntries.InUse", "Appraisals.InUse", "PersonalMemos.InUse",
        "AttachedDocuments.InUse", "EmployeeAlerts.InUse", "CPRCourses.InUse", "StandardWeekDefined"};
    // The blank values that are not simply 0, space or the free marker. A single number stands for
    // all elements, so 100 applies to all five posts, while Posts.InUse needs five numbers because
    // only the first post starts in use.
    const std::vector<BlankValue> defaults = {{"Sex", {2}},
                                              {"VoucherReducesPensionablePay", {1}},
                                              {"AttachmentOrders.ClaimAdministrationFee", {1}},
                                              {"EmployeeType", {1}},
                                              {"Posts.InUse", {200, 1, 1, 1, 1}},
                                              {"Posts.BudgetSalaryPercent", {100}},
                                              {"Posts.BudgetEmployerNICPercent", {100}},
                                              {"Posts.BudgetEmployerPensionPercent", {100}},
                                              {"NHSContributionRate", {6}},
                                              {"WholeTimeHours", {37}},
                                              {"HolidayUnit", {1}}};
    ExpectBlank(store::EmployeeLayout(), bytes.data(), markers, defaults);

    // A post reset keeps its title, group heading and reference.
    r.Posts[2].Title.Set("Practice nurse");
    // The values from here to the budget percentages all differ from the blank ones, so a field
    // the reset missed would show up: BudgetHead must go from 4 to 0, for instance, and the salary
    // percentage from 50 to 100.
    r.Posts[2].GroupHeading = 3;
    r.Posts[2].Reference.Set("R7");
    store::SetInUse(r.Posts[2].InUse, true);
    r.Posts[2].BudgetHead = 4;
    r.Posts[2].MonthlySalary = 900;
    r.Posts[2].HoursPerWeek = 20;
    r.Posts[2].RatePerHour = 10;
    r.Posts[2].OvertimeRate = 15;
    r.Posts[2].BudgetSalaryPercent = 50;
    r.Posts[2].BudgetEmployerNICPercent = 40;
    r.Posts[2].BudgetEmployerPensionPercent = 30;
    // Posts are numbered from 1 in this call, so 3 means Posts[2], the one filled above.
    store::ResetPayElement(r, 3);
    store::EmployeeLayout().Encode(&r, bytes.data());
    // The third title starts at 517 + 2 * 20 = 557 and its 14 characters end before 571.
    EXPECT_EQ(std::string(bytes.begin() + 517 + 40, bytes.begin() + 517 + 54), "Practice nurse");
    // A later entry of the same field stands over an earlier one.
    std::vector<BlankValue> reset = defaults;
    // Only the third post had a heading, so the others must still be 0. The rest of the list is
    // unchanged, which means the third marker is expected to be back at 1.
    reset.push_back({"Posts.GroupHeading", {0, 0, 3, 0, 0}});
    reset.push_back({"Posts.Title", {}}); // checked above
    reset.push_back({"Posts.Reference", {}});
    ExpectBlank(store::EmployeeLayout(), bytes.data(), markers, reset);
}

// Unlike the employee record, these have no special defaults, so the list of given values is empty
// and even the first post's marker must be free.
TEST(RecordLayout, BlankMonthlyTotalsAndAbsenceSlots) {
    const store::MonthlyRecord m = store::BlankMonthly();
    std::vector<unsigned char> mb(1030);
    store::MonthlyLayout().Encode(&m, mb.data());
    ExpectBlank(store::MonthlyLayout(), mb.data(), {"InUse", "PostInUse", "AttachmentApplied"}, {});
    // The slots are skipped when the monthly layout is walked, so each is checked here as a small
    // record of its own. The last one starts at 618 + 5 * 25 = 743 and ends at 768, where
    // SSPWorkPattern begins.
    for (int slot = 0; slot < 6; ++slot)
        ExpectBlank(store::AbsenceSlotLayout(), mb.data() + 618 + slot * 25, {"InUse"}, {});

    const store::TotalsRecord t = store::BlankTotals();
    std::vector<unsigned char> tb(407);
    store::TotalsLayout().Encode(&t, tb.data());
    ExpectBlank(store::TotalsLayout(), tb.data(), {"InUse"}, {});
}

} // namespace
