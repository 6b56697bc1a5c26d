/*
 * Describes record structs as lists of named fields, so that the general code for reading, writing
 * and checking records needs nothing written specially for a struct. A layout function builds its
 * Layout on first use from a chain of builder calls and hands back a reference to that one object.
 * The LayoutOf specialisations at the end tie a record type to its function, and RecordFile's Read
 * and Write and FindImpossibleValue come in through them. MonthlyLayout and TempAdjustmentLayout
 * also draw on AbsenceSlotLayout for the slots nested in them. Nothing has to be called beforehand
 * to set the layouts up.
 */
#include "store/Layout.h"
#include "store/Records.h"

namespace store {

// Read decodes and Write encodes an employee through this list, so a member added to
// EmployeeRecord but not listed here is neither stored nor read back, and nothing in this function
// reports it. The compiler checks the member pointers but not the text beside them: a misspelt
// name still builds, and then turns up wherever field names are quoted, such as the Field of an
// ImpossibleValue.
const Layout& EmployeeLayout() {
    using R = EmployeeRecord;
    // The lambda is called on the spot and its result initialises the static, so the long chain
    // runs on the first call and later calls skip it. C++ makes a second thread wait while the
    // first is still building, and if the building throws, the next call tries again.
    static const Layout layout = [] {
        // Field takes one member as a whole, Array a member that is itself an array, and Parallel
        // one member across the elements of an array of structs. Posts therefore needs twelve
        // Parallel calls, one for each member listed, and a name such as Posts.MonthlySalary needs
        // an element number to point at one value, as in "Posts.MonthlySalary(2)".
        LayoutBuilder<R> b;
        // No call states an offset, so treat the order of the calls as part of the file format.
        // Some groups are split: eight members of Posts come first, then RegistrarCarAllowance and
        // PartnerMonthlyDrawings, then the last four, and HolidayUnit stands between
        // StandardWeekPmWorking and StandardWeekAmHours. Gathering a group together would change
        // the sequence handed to Layout, while records already on disk keep the old one.
        b.Field("InUse", &R::InUse)
            .Field("Surname", &R::Surname)
            .Field("Forename", &R::Forename)
            .Field("Address1", &R::Address1)
            .Field("Address2", &R::Address2)
            .Field("Address3", &R::Address3)
            .Field("PostCode", &R::PostCode)
            .Field("DateOfBirth", &R::DateOfBirth)
            .Field("Sex", &R::Sex)
            .Field("Telephone", &R::Telephone)
            .Field("DateStarted", &R::DateStarted)
            .Field("IncrementDate", &R::IncrementDate)
            .Field("LeavingDate", &R::LeavingDate)
            .Field("NINumber", &R::NINumber)
            .Field("NICategory", &R::NICategory)
            .Field("TaxCode", &R::TaxCode)
            .Field("Week1Month1", &R::Week1Month1)
            .Field("StudentLoan", &R::StudentLoan)
            .Field("ChildcareVoucherAmount", &R::ChildcareVoucherAmount)
            .Field("VoucherReducesPensionablePay", &R::VoucherReducesPensionablePay)
            .Field("SSPQualifyingDays", &R::SSPQualifyingDays)
            .Array("WorkPattern", &R::WorkPattern)
            .Field("PreviousPIWEndDate", &R::PreviousPIWEndDate)
            .Field("PreviousPIWWaitingDaysLeft", &R::PreviousPIWWaitingDaysLeft)
            .Field("LastPIWEndDate", &R::LastPIWEndDate)
            .Field("LastPIWWaitingDaysLeft", &R::LastPIWWaitingDaysLeft)
            .Field("StatutoryPayAverageSalary", &R::StatutoryPayAverageSalary)
            .Field("MaternityStartDate", &R::MaternityStartDate)
            .Field("HighRatePayEndDate", &R::HighRatePayEndDate)
            .Field("PaidPeriodEndDate", &R::PaidPeriodEndDate)
            .Field("LeavePeriodEndDate", &R::LeavePeriodEndDate)
            .Field("ReturnToWorkDate", &R::ReturnToWorkDate)
            .Field("HasContractualMaternityPay", &R::HasContractualMaternityPay)
            .Parallel("ContractualMaternityBands.Weeks", &R::ContractualMaternityBands,
                      &ContractualMaternityBand::Weeks)
            .Parallel("ContractualMaternityBands.PayBasis", &R::ContractualMaternityBands,
                      &ContractualMaternityBand::PayBasis)
            .Parallel("KITDays.Date", &R::KITDays, &KITDay::Date)
            .Parallel("KITDays.Payment", &R::KITDays, &KITDay::Payment)
            .Parallel("AttachmentOrders.InUse", &R::AttachmentOrders, &AttachmentOrder::InUse)
            .Parallel("AttachmentOrders.OrderType", &R::AttachmentOrders, &AttachmentOrder::OrderType)
            .Parallel("AttachmentOrders.Amount", &R::AttachmentOrders, &AttachmentOrder::Amount)
            .Parallel("AttachmentOrders.ProtectedEarnings", &R::AttachmentOrders,
                      &AttachmentOrder::ProtectedEarnings)
            .Parallel("AttachmentOrders.ClaimAdministrationFee", &R::AttachmentOrders,
                      &AttachmentOrder::ClaimAdministrationFee)
            .Field("EmployeeType", &R::EmployeeType)
            .Field("HANumber", &R::HANumber)
            .Parallel("Posts.InUse", &R::Posts, &EmployeePost::InUse)
            .Parallel("Posts.Title", &R::Posts, &EmployeePost::Title)
            .Parallel("Posts.GroupHeading", &R::Posts, &EmployeePost::GroupHeading)
            .Parallel("Posts.Reference", &R::Posts, &EmployeePost::Reference)
            .Parallel("Posts.MonthlySalary", &R::Posts, &EmployeePost::MonthlySalary)
            .Parallel("Posts.HoursPerWeek", &R::Posts, &EmployeePost::HoursPerWeek)
            .Parallel("Posts.RatePerHour", &R::Posts, &EmployeePost::RatePerHour)
            .Parallel("Posts.OvertimeRate", &R::Posts, &EmployeePost::OvertimeRate)
            .Field("RegistrarCarAllowance", &R::RegistrarCarAllowance)
            .Field("PartnerMonthlyDrawings", &R::PartnerMonthlyDrawings)
            .Parallel("Posts.BudgetSalaryPercent", &R::Posts, &EmployeePost::BudgetSalaryPercent)
            .Parallel("Posts.BudgetEmployerNICPercent", &R::Posts, &EmployeePost::BudgetEmployerNICPercent)
            .Parallel("Posts.BudgetEmployerPensionPercent", &R::Posts,
                      &EmployeePost::BudgetEmployerPensionPercent)
            .Parallel("Posts.BudgetHead", &R::Posts, &EmployeePost::BudgetHead)
            .Field("PreviousEmploymentPay", &R::PreviousEmploymentPay)
            .Field("PreviousEmploymentTax", &R::PreviousEmploymentTax)
            .Parallel("ExtraPayments.Amount", &R::ExtraPayments, &ExtraPayment::Amount)
            .Parallel("ExtraPayments.BeforeTax", &R::ExtraPayments, &ExtraPayment::BeforeTax)
            .Parallel("ExtraPayments.BeforeNIC", &R::ExtraPayments, &ExtraPayment::BeforeNIC)
            .Parallel("ExtraPayments.PayslipText", &R::ExtraPayments, &ExtraPayment::PayslipText)
            .Parallel("ExtraPayments.Pensionable", &R::ExtraPayments, &ExtraPayment::Pensionable)
            .Parallel("ExtraDeductions.Amount", &R::ExtraDeductions, &ExtraDeduction::Amount)
            .Parallel("ExtraDeductions.BeforeTax", &R::ExtraDeductions, &ExtraDeduction::BeforeTax)
            .Parallel("ExtraDeductions.BeforeNIC", &R::ExtraDeductions, &ExtraDeduction::BeforeNIC)
            .Parallel("ExtraDeductions.PayslipText", &R::ExtraDeductions, &ExtraDeduction::PayslipText)
            .Parallel("ExtraDeductions.BeforePension", &R::ExtraDeductions, &ExtraDeduction::BeforePension)
            .Field("ShowPostsSeparately", &R::ShowPostsSeparately)
            .Field("ShowRatePerHour", &R::ShowRatePerHour)
            .Field("BankDetailsPresent", &R::BankDetailsPresent)
            .Field("BankName", &R::BankName)
            .Field("BranchName", &R::BranchName)
            .Field("SortCode", &R::SortCode)
            .Field("AccountNumber", &R::AccountNumber)
            .Field("AccountName", &R::AccountName)
            .Field("BACSReference", &R::BACSReference)
            .Field("RollNumber", &R::RollNumber)
            .Field("IsBuildingSociety", &R::IsBuildingSociety)
            .Field("PensionScheme", &R::PensionScheme)
            .Field("SuperannuationNumber", &R::SuperannuationNumber)
            .Field("ScottishEmploymentNumber", &R::ScottishEmploymentNumber)
            .Field("ReservedPensionText", &R::ReservedPensionText)
            .Field("ReservedPensionFlag", &R::ReservedPensionFlag)
            .Field("NHSPartTime", &R::NHSPartTime)
            .Field("PensionJoinDate", &R::PensionJoinDate)
            .Field("NHSContributionRate", &R::NHSContributionRate)
            .Field("AddedYearsRate", &R::AddedYearsRate)
            .Field("WholeTimeHours", &R::WholeTimeHours)
            .Field("GroupAVCAmount", &R::GroupAVCAmount)
            .Field("GroupAVCPercent", &R::GroupAVCPercent)
            .Field("GroupAVCMode", &R::GroupAVCMode)
            .Field("GroupAVCProvider", &R::GroupAVCProvider)
            .Field("RegistrarMonthlySuperannuation", &R::RegistrarMonthlySuperannuation)
            .Field("AssistantMonthlyPension", &R::AssistantMonthlyPension)
            .Field("StakeholderCompany", &R::StakeholderCompany)
            .Field("StakeholderReference", &R::StakeholderReference)
            .Field("StakeholderSCON", &R::StakeholderSCON)
            .Field("StakeholderEmployeeMode", &R::StakeholderEmployeeMode)
            .Field("StakeholderEmployeePercent", &R::StakeholderEmployeePercent)
            .Field("StakeholderEmployeeAmount", &R::StakeholderEmployeeAmount)
            .Field("StakeholderTaxAfterPension", &R::StakeholderTaxAfterPension)
            .Field("StakeholderEmployerMode", &R::StakeholderEmployerMode)
            .Field("StakeholderEmployerPercent", &R::StakeholderEmployerPercent)
            .Field("StakeholderEmployerAmount", &R::StakeholderEmployerAmount)
            .Field("ConcurrentStakeholderAmount", &R::ConcurrentStakeholderAmount)
            .Field("ConcurrentStakeholderMode", &R::ConcurrentStakeholderMode)
            .Field("KnownAs", &R::KnownAs)
            .Field("MobileNumber", &R::MobileNumber)
            .Field("EMail", &R::EMail)
            .Field("InductionTrainingDate", &R::InductionTrainingDate)
            .Field("PhotoNumber", &R::PhotoNumber)
            .Field("SpouseName", &R::SpouseName)
            .Field("SpouseDateOfBirth", &R::SpouseDateOfBirth)
            .Field("SpouseWorkTelephone", &R::SpouseWorkTelephone)
            .Field("SpouseMobile", &R::SpouseMobile)
            .Parallel("Children.Name", &R::Children, &ChildDetails::Name)
            .Parallel("Children.DateOfBirth", &R::Children, &ChildDetails::DateOfBirth)
            .Parallel("PayHistory.InUse", &R::PayHistory, &PayHistoryEntry::InUse)
            .Parallel("PayHistory.DateChanged", &R::PayHistory, &PayHistoryEntry::DateChanged)
            .Parallel("PayHistory.SalaryScale", &R::PayHistory, &PayHistoryEntry::SalaryScale)
            .Parallel("PayHistory.ScalePoint", &R::PayHistory, &PayHistoryEntry::ScalePoint)
            .Parallel("PayHistory.IncrementNumber", &R::PayHistory, &PayHistoryEntry::IncrementNumber)
            .Parallel("PayHistory.RatePerHour", &R::PayHistory, &PayHistoryEntry::RatePerHour)
            .Parallel("PayHistory.HoursPerWeek", &R::PayHistory, &PayHistoryEntry::HoursPerWeek)
            .Parallel("PayHistory.MonthlySalary", &R::PayHistory, &PayHistoryEntry::MonthlySalary)
            .Parallel("PayHistory.AnnualSalary", &R::PayHistory, &PayHistoryEntry::AnnualSalary)
            .Parallel("PayHistory.Comment", &R::PayHistory, &PayHistoryEntry::Comment)
            .Parallel("EmergencyContacts.InUse", &R::EmergencyContacts, &EmergencyContact::InUse)
            .Parallel("EmergencyContacts.Name", &R::EmergencyContacts, &EmergencyContact::Name)
            .Parallel("EmergencyContacts.Relationship", &R::EmergencyContacts,
                      &EmergencyContact::Relationship)
            .Parallel("EmergencyContacts.AddressLine1", &R::EmergencyContacts,
                      &EmergencyContact::AddressLine1)
            .Parallel("EmergencyContacts.AddressLine2", &R::EmergencyContacts,
                      &EmergencyContact::AddressLine2)
            .Parallel("EmergencyContacts.PostCode", &R::EmergencyContacts, &EmergencyContact::PostCode)
            .Parallel("EmergencyContacts.Telephone", &R::EmergencyContacts, &EmergencyContact::Telephone)
            .Parallel("EmergencyContacts.Mobile", &R::EmergencyContacts, &EmergencyContact::Mobile)
            .Parallel("TrainingCourses.InUse", &R::TrainingCourses, &TrainingCourse::InUse)
            .Parallel("TrainingCourses.Date", &R::TrainingCourses, &TrainingCourse::Date)
            .Parallel("TrainingCourses.DurationDays", &R::TrainingCourses, &TrainingCourse::DurationDays)
            .Parallel("TrainingCourses.Location", &R::TrainingCourses, &TrainingCourse::Location)
            .Parallel("TrainingCourses.Title", &R::TrainingCourses, &TrainingCourse::Title)
            .Parallel("TrainingCourses.Provider", &R::TrainingCourses, &TrainingCourse::Provider)
            .Parallel("TrainingCourses.Cost", &R::TrainingCourses, &TrainingCourse::Cost)
            .Parallel("TrainingCourses.Reimbursed", &R::TrainingCourses, &TrainingCourse::Reimbursed)
            .Parallel("DisciplineEntries.InUse", &R::DisciplineEntries, &DisciplineEntry::InUse)
            .Parallel("DisciplineEntries.Date", &R::DisciplineEntries, &DisciplineEntry::Date)
            .Parallel("DisciplineEntries.ActionTaken", &R::DisciplineEntries, &DisciplineEntry::ActionTaken)
            .Parallel("DisciplineEntries.Reason", &R::DisciplineEntries, &DisciplineEntry::Reason)
            .Parallel("DisciplineEntries.NextAction", &R::DisciplineEntries, &DisciplineEntry::NextAction)
            .Parallel("DisciplineEntries.DocumentPath", &R::DisciplineEntries, &DisciplineEntry::DocumentPath)
            .Parallel("Appraisals.InUse", &R::Appraisals, &AppraisalEntry::InUse)
            .Parallel("Appraisals.Date", &R::Appraisals, &AppraisalEntry::Date)
            .Parallel("Appraisals.NextAppraisalDate", &R::Appraisals, &AppraisalEntry::NextAppraisalDate)
            .Parallel("Appraisals.Notes", &R::Appraisals, &AppraisalEntry::Notes)
            .Parallel("Appraisals.AppraisedBy", &R::Appraisals, &AppraisalEntry::AppraisedBy)
            .Parallel("Appraisals.DocumentPath", &R::Appraisals, &AppraisalEntry::DocumentPath)
            .Parallel("PersonalMemos.InUse", &R::PersonalMemos, &PersonalMemo::InUse)
            .Parallel("PersonalMemos.Date", &R::PersonalMemos, &PersonalMemo::Date)
            .Parallel("PersonalMemos.Summary", &R::PersonalMemos, &PersonalMemo::Summary)
            .Parallel("PersonalMemos.Text", &R::PersonalMemos, &PersonalMemo::Text)
            .Parallel("AttachedDocuments.InUse", &R::AttachedDocuments, &AttachedDocument::InUse)
            .Parallel("AttachedDocuments.Date", &R::AttachedDocuments, &AttachedDocument::Date)
            .Parallel("AttachedDocuments.Summary", &R::AttachedDocuments, &AttachedDocument::Summary)
            .Parallel("AttachedDocuments.Path", &R::AttachedDocuments, &AttachedDocument::Path)
            .Parallel("EmployeeAlerts.InUse", &R::EmployeeAlerts, &EmployeeAlert::InUse)
            .Parallel("EmployeeAlerts.Text", &R::EmployeeAlerts, &EmployeeAlert::Text)
            .Parallel("EmployeeAlerts.LastPerformed", &R::EmployeeAlerts, &EmployeeAlert::LastPerformed)
            .Parallel("EmployeeAlerts.NextAlertDate", &R::EmployeeAlerts, &EmployeeAlert::NextAlertDate)
            .Field("HepatitisMonitored", &R::HepatitisMonitored)
            .Array("HepatitisImmunisationDates", &R::HepatitisImmunisationDates)
            .Array("HepatitisBoosterDates", &R::HepatitisBoosterDates)
            .Parallel("HepatitisChecks.Date", &R::HepatitisChecks, &HepatitisCheck::Date)
            .Parallel("HepatitisChecks.Result", &R::HepatitisChecks, &HepatitisCheck::Result)
            .Field("HepatitisReminderDate", &R::HepatitisReminderDate)
            .Field("CPRMonitored", &R::CPRMonitored)
            .Parallel("CPRCourses.InUse", &R::CPRCourses, &CPRCourse::InUse)
            .Parallel("CPRCourses.Date", &R::CPRCourses, &CPRCourse::Date)
            .Parallel("CPRCourses.NextCourseDate", &R::CPRCourses, &CPRCourse::NextCourseDate)
            .Parallel("CPRCourses.Location", &R::CPRCourses, &CPRCourse::Location)
            .Parallel("CPRCourses.Trainer", &R::CPRCourses, &CPRCourse::Trainer)
            .Field("StandardWeekDefined", &R::StandardWeekDefined)
            .Array("StandardWeekAmWorking", &R::StandardWeekAmWorking)
            .Array("StandardWeekPmWorking", &R::StandardWeekPmWorking)
            .Field("HolidayUnit", &R::HolidayUnit)
            .Array("StandardWeekAmHours", &R::StandardWeekAmHours)
            .Array("StandardWeekPmHours", &R::StandardWeekPmHours)
            .Array("HolidayAllowance", &R::HolidayAllowance);
        // The record length is not set here: RecordFile is given it separately, and Encode and
        // Decode get a bare pointer to a buffer of that length. A change in the room the fields
        // take must therefore be matched there. A new length also moves the records: going from
        // 100 to 104 bytes, record 3 would start at byte 208 instead of 200, so existing files
        // would have to be converted.
        return Layout("EmployeeRecord", b.fields);
    }();
    // The static lives until the program ends, so a caller may hold on to the address. ValueChecks
    // has a pointer member for its layout, and FindImpossibleValue keeps its ValueChecks for the
    // rest of the run.
    return layout;
}

// Two larger layouts pass this one to Records, so a change to the slot changes monthly records and
// temporary adjustments together. The effect is multiplied by the number of slots: if SSPAbsences
// held four, one more field here would add four values to the record and push back what follows,
// SSPWorkPattern in the one and StatutoryPayKind in the other.
const Layout& AbsenceSlotLayout() {
    using R = SSPAbsenceSlot;
    // The layouts that nest this one call it from inside their own initialisers, so it is finished
    // before them and, as statics are destroyed in reverse order, outlasts them at exit. The
    // nesting must stay one-way: a call from here back to MonthlyLayout would enter that static's
    // initialiser a second time, which C++ leaves undefined.
    static const Layout layout = [] {
        LayoutBuilder<R> b;
        // The slot has an InUse of its own beside that of the record holding it. A record in use
        // can therefore contain free slots, and code walking SSPAbsences has to look at the slot's
        // mark, not the record's.
        b.Field("InUse", &R::InUse)
            .Field("StartDate", &R::StartDate)
            .Field("EndDate", &R::EndDate)
            .Field("IsIncapacityPeriod", &R::IsIncapacityPeriod)
            .Field("WaitingDaysLeft", &R::WaitingDaysLeft);
        return Layout("SSPAbsenceSlot", b.fields);
    }();
    return layout;
}

// Unlike the Posts array of structs in an employee, the month's figures for posts are separate
// arrays, such as PostTitle, PostSalary and PostHoursPerWeek. Nothing but a shared index ties the
// values of one post together, so code that moves or clears a post must treat the same element of
// these arrays together.
const Layout& MonthlyLayout() {
    using R = MonthlyRecord;
    static const Layout layout = [] {
        // SSPAbsences goes through Records with a layout of its own, so the slot's five fields are
        // listed once instead of in five Parallel calls here and five more in
        // TempAdjustmentLayout. That call may be the first use of AbsenceSlotLayout, in which case
        // the slot's layout is built in the middle of this chain.
        LayoutBuilder<R> b;
        // TaxCode, PensionScheme, PreviousEmploymentPay and PreviousEmploymentTax also stand in
        // EmployeeLayout. They are separate fields of separate records: writing an employee does
        // not touch a month already stored, and a change to one of these entries is not carried
        // over to its namesake.
        b.Field("InUse", &R::InUse)
            .Field("PayCategory", &R::PayCategory)
            .Array("PostInUse", &R::PostInUse)
            .Array("PostBudgetHead", &R::PostBudgetHead)
            .Array("PostSalary", &R::PostSalary)
            .Array("PostTitle", &R::PostTitle)
            .Array("PostCashAdjustment", &R::PostCashAdjustment)
            .Array("PostReliefPayment", &R::PostReliefPayment)
            .Array("PostHoursPerWeek", &R::PostHoursPerWeek)
            .Array("PostRatePerHour", &R::PostRatePerHour)
            .Array("PostOvertimePay", &R::PostOvertimePay)
            .Array("PostApprovedOvertimePay", &R::PostApprovedOvertimePay)
            .Array("PostUnapprovedOvertimePay", &R::PostUnapprovedOvertimePay)
            .Array("PostApprovedOvertimeHours", &R::PostApprovedOvertimeHours)
            .Array("PostUnapprovedOvertimeHours", &R::PostUnapprovedOvertimeHours)
            .Array("PostApprovedOvertimeRate", &R::PostApprovedOvertimeRate)
            .Array("PostUnapprovedOvertimeRate", &R::PostUnapprovedOvertimeRate)
            .Array("ExtraPaymentAmount", &R::ExtraPaymentAmount)
            .Array("ExtraPaymentTaxable", &R::ExtraPaymentTaxable)
            .Array("ExtraPaymentNIable", &R::ExtraPaymentNIable)
            .Array("ExtraPaymentPensionable", &R::ExtraPaymentPensionable)
            .Array("ExtraPaymentText", &R::ExtraPaymentText)
            .Array("DeductionAmount", &R::DeductionAmount)
            .Array("DeductionBeforeTax", &R::DeductionBeforeTax)
            .Array("DeductionBeforeNIC", &R::DeductionBeforeNIC)
            .Array("DeductionReducesPensionablePay", &R::DeductionReducesPensionablePay)
            .Array("DeductionText", &R::DeductionText)
            .Field("PartnerDrawings", &R::PartnerDrawings)
            .Array("PostSalaryBudgetPercent", &R::PostSalaryBudgetPercent)
            .Array("PostNICBudgetPercent", &R::PostNICBudgetPercent)
            .Array("PostPensionBudgetPercent", &R::PostPensionBudgetPercent)
            .Field("SSPDays", &R::SSPDays)
            .Field("SSPPaid", &R::SSPPaid)
            .Field("SSPRecovered", &R::SSPRecovered)
            .Field("SSPAverageMonthlyPay", &R::SSPAverageMonthlyPay)
            .Field("SpareInteger", &R::SpareInteger)
            .Records("SSPAbsences", &R::SSPAbsences, AbsenceSlotLayout())
            .Array("SSPWorkPattern", &R::SSPWorkPattern)
            .Field("SMPPaid", &R::SMPPaid)
            .Field("StatutoryPayAverageMonthlyPay", &R::StatutoryPayAverageMonthlyPay)
            .Field("SMPHigherRateWeeks", &R::SMPHigherRateWeeks)
            .Field("SMPLowerRateWeeks", &R::SMPLowerRateWeeks)
            .Field("SPPPaid", &R::SPPPaid)
            .Field("SPPWeeks", &R::SPPWeeks)
            .Field("SAPPaid", &R::SAPPaid)
            .Field("SAPWeeks", &R::SAPWeeks)
            .Field("TaxCode", &R::TaxCode)
            .Field("Month1Basis", &R::Month1Basis)
            .Field("TaxDeducted", &R::TaxDeducted)
            .Field("FreePayToDate", &R::FreePayToDate)
            .Field("TaxNotDeducted", &R::TaxNotDeducted)
            .Field("PreviousEmploymentPay", &R::PreviousEmploymentPay)
            .Field("PreviousEmploymentTax", &R::PreviousEmploymentTax)
            .Field("NIablePay", &R::NIablePay)
            .Field("NITableLetter", &R::NITableLetter)
            .Field("TotalNIC", &R::TotalNIC)
            .Field("EmployeeNIC", &R::EmployeeNIC)
            .Field("EmployerNIC", &R::EmployerNIC)
            .Field("EarningsAtLEL", &R::EarningsAtLEL)
            .Field("EarningsLELtoET", &R::EarningsLELtoET)
            .Field("EarningsETtoUEL", &R::EarningsETtoUEL)
            .Field("PensionScheme", &R::PensionScheme)
            .Field("PensionPartTime", &R::PensionPartTime)
            .Field("WholeTimeMonthlyHours", &R::WholeTimeMonthlyHours)
            .Field("EmployeePensionablePay", &R::EmployeePensionablePay)
            .Field("EmployerPensionablePay", &R::EmployerPensionablePay)
            .Field("EmployeePension", &R::EmployeePension)
            .Field("AddedYearsContribution", &R::AddedYearsContribution)
            .Field("EmployerPension", &R::EmployerPension)
            .Field("PensionableHours", &R::PensionableHours)
            .Field("AVCContribution", &R::AVCContribution)
            .Field("AVCProvider", &R::AVCProvider)
            .Field("FixedPensionContribution", &R::FixedPensionContribution)
            .Field("StakeholderBeforeTax", &R::StakeholderBeforeTax)
            .Field("ConcurrentStakeholderContribution", &R::ConcurrentStakeholderContribution)
            .Field("CarAllowance", &R::CarAllowance)
            .Field("CarExpenses", &R::CarExpenses)
            .Field("CarAllowanceTaxOption", &R::CarAllowanceTaxOption)
            .Field("CarAllowanceNICOption", &R::CarAllowanceNICOption)
            .Field("PayslipDate", &R::PayslipDate)
            .Field("ItemisePostsOnPayslip", &R::ItemisePostsOnPayslip)
            .Field("StudentLoanDeduction", &R::StudentLoanDeduction)
            .Field("ChildcareVouchers", &R::ChildcareVouchers)
            .Field("VouchersReducePensionablePay", &R::VouchersReducePensionablePay)
            .Array("AttachmentApplied", &R::AttachmentApplied)
            .Array("AttachmentDeduction", &R::AttachmentDeduction)
            .Array("AttachmentFeeCharged", &R::AttachmentFeeCharged);
        // SpareInteger is listed like the rest, whatever its name suggests. It sits between
        // SSPAverageMonthlyPay and SSPAbsences, so taking it out would bring the absences and the
        // fields after them forward in the sequence.
        return Layout("MonthlyRecord", b.fields);
    }();
    return layout;
}

// The figures to date are stored, not added up on reading. Nothing in a layout derives one field
// from another, so whoever calculates a month has to write its totals as well. The check of the
// record files looks for just that: a calculated month that has no totals.
const Layout& TotalsLayout() {
    using R = TotalsRecord;
    static const Layout layout = [] {
        LayoutBuilder<R> b;
        // There is no EmployerNICToDate, though MonthlyLayout lists EmployerNIC: of the three
        // monthly NIC figures, the total and the employee's are carried here. These two and the
        // three earnings figures after them are arrays, while pay, tax and pension are single
        // fields, so code using them has to choose an element or add the elements up.
        b.Field("InUse", &R::InUse)
            .Field("GrossPayToDate", &R::GrossPayToDate)
            .Field("NIablePayToDate", &R::NIablePayToDate)
            .Field("TaxablePayToDate", &R::TaxablePayToDate)
            .Field("EmployeePensionToDate", &R::EmployeePensionToDate)
            .Field("EmployerPensionToDate", &R::EmployerPensionToDate)
            .Field("ExtraPensionToDate", &R::ExtraPensionToDate)
            .Field("TaxToDate", &R::TaxToDate)
            .Field("SSPToDate", &R::SSPToDate)
            .Array("TotalNICToDate", &R::TotalNICToDate)
            .Array("EmployeeNICToDate", &R::EmployeeNICToDate)
            .Array("EarningsAtLELToDate", &R::EarningsAtLELToDate)
            .Array("EarningsLELtoETToDate", &R::EarningsLELtoETToDate)
            .Array("EarningsETtoUELToDate", &R::EarningsETtoUELToDate)
            .Field("SMPToDate", &R::SMPToDate)
            .Field("SPPToDate", &R::SPPToDate)
            .Field("SAPToDate", &R::SAPToDate)
            .Field("StudentLoanToDate", &R::StudentLoanToDate)
            .Field("ChildcareVouchersToDate", &R::ChildcareVouchersToDate)
            .Array("AttachmentDeductedToDate", &R::AttachmentDeductedToDate)
            .Array("AttachmentArrears", &R::AttachmentArrears)
            .Array("AttachmentProtectedShortfall", &R::AttachmentProtectedShortfall);
        return Layout("TotalsRecord", b.fields);
    }();
    return layout;
}

// Read and Write choose the layout by their template argument, and the file keeps no note of which
// one was used. The caller must know where a header lies: asking for TempAdjustmentRecord there
// would have the header's bytes decoded as adjustments.
const Layout& TempAdjustmentHeaderLayout() {
    using R = TempAdjustmentHeader;
    static const Layout layout = [] {
        LayoutBuilder<R> b;
        // Listing Filler lets its contents pass through a read and a write back. Write starts from
        // a zeroed buffer, so bytes that no field covers are stored as zeros whatever was there
        // before. With no InUse here, a header not yet written simply gives a MonthFlags decoded
        // from zero bytes.
        b.Field("MonthFlags", &R::MonthFlags).Field("Filler", &R::Filler);
        return Layout("TempAdjustmentHeader", b.fields);
    }();
    return layout;
}

// Many names recur from MonthlyLayout, but not in the same order: SSPAverageMonthlyPay comes
// before SSPDays here and after it there. Do not copy a run of calls from one to the other. Some
// names are close but differ: the month has PostApprovedOvertimeRate, this record
// PostApprovedOvertimeRateAdjustment.
const Layout& TempAdjustmentLayout() {
    using R = TempAdjustmentRecord;
    static const Layout layout = [] {
        LayoutBuilder<R> b;
        // HasAdjustments stands where the employee, monthly and totals layouts have InUse, and
        // this record has no InUse besides. Code that tests for a free record by that name has
        // nothing to find here. A record past the end of the file is read as zero bytes, this mark
        // included.
        b.Field("HasAdjustments", &R::HasAdjustments)
            .Array("PostSalary", &R::PostSalary)
            .Field("CarAllowanceAdjustment", &R::CarAllowanceAdjustment)
            .Field("CarExpenses", &R::CarExpenses)
            .Field("FixedPensionAdjustment", &R::FixedPensionAdjustment)
            .Array("PostCashAdjustment", &R::PostCashAdjustment)
            .Array("PostReliefPayment", &R::PostReliefPayment)
            .Array("PostApprovedOvertimeHours", &R::PostApprovedOvertimeHours)
            .Array("PostUnapprovedOvertimeHours", &R::PostUnapprovedOvertimeHours)
            .Array("PostApprovedOvertimeRateAdjustment", &R::PostApprovedOvertimeRateAdjustment)
            .Array("PostUnapprovedOvertimeRateAdjustment", &R::PostUnapprovedOvertimeRateAdjustment)
            .Field("PartnerDrawings", &R::PartnerDrawings)
            .Array("ExtraPaymentAmount", &R::ExtraPaymentAmount)
            .Array("ExtraPaymentTaxable", &R::ExtraPaymentTaxable)
            .Array("ExtraPaymentNIable", &R::ExtraPaymentNIable)
            .Array("ExtraPaymentPensionable", &R::ExtraPaymentPensionable)
            .Array("ExtraPaymentText", &R::ExtraPaymentText)
            .Array("DeductionAmount", &R::DeductionAmount)
            .Array("DeductionBeforeTax", &R::DeductionBeforeTax)
            .Array("DeductionBeforeNIC", &R::DeductionBeforeNIC)
            .Array("DeductionReducesPensionablePay", &R::DeductionReducesPensionablePay)
            .Array("DeductionText", &R::DeductionText)
            .Field("EmployeePensionablePay", &R::EmployeePensionablePay)
            .Field("EmployerPensionablePay", &R::EmployerPensionablePay)
            .Field("SalaryPensionable", &R::SalaryPensionable)
            .Field("ApprovedOvertimePensionable", &R::ApprovedOvertimePensionable)
            .Field("UnapprovedOvertimePensionable", &R::UnapprovedOvertimePensionable)
            .Field("CashAdjustmentPensionable", &R::CashAdjustmentPensionable)
            .Field("ReliefPaymentPensionable", &R::ReliefPaymentPensionable)
            .Field("SpareInteger", &R::SpareInteger)
            .Field("PensionableHours", &R::PensionableHours)
            .Field("SSPAverageMonthlyPay", &R::SSPAverageMonthlyPay)
            .Field("SSPDays", &R::SSPDays)
            .Field("SSPPaymentOption", &R::SSPPaymentOption)
            .Field("SSPNonSSPPeriodPayment", &R::SSPNonSSPPeriodPayment)
            .Field("SSPPaymentAboveSSP", &R::SSPPaymentAboveSSP)
            .Field("SSPDiaryDays", &R::SSPDiaryDays)
            .Records("SSPAbsences", &R::SSPAbsences, AbsenceSlotLayout())
            .Field("StatutoryPayKind", &R::StatutoryPayKind)
            .Field("StatutoryPayAverageMonthlyPay", &R::StatutoryPayAverageMonthlyPay)
            .Field("SMPHigherRateWeeks", &R::SMPHigherRateWeeks)
            .Field("SMPLowerRateWeeks", &R::SMPLowerRateWeeks)
            .Field("StatutoryPaymentAboveStatutory", &R::StatutoryPaymentAboveStatutory)
            .Field("StatutoryNonPaidPeriodPayment", &R::StatutoryNonPaidPeriodPayment)
            .Field("SMPPaymentOption", &R::SMPPaymentOption)
            .Field("BackdatedSMP", &R::BackdatedSMP)
            .Field("SMPNewScheme", &R::SMPNewScheme)
            .Field("SAPNewScheme", &R::SAPNewScheme)
            .Field("StatutoryPayScheme", &R::StatutoryPayScheme)
            .Field("SPPWeeks", &R::SPPWeeks)
            .Field("SPPPaymentOption", &R::SPPPaymentOption)
            .Field("SAPWeeks", &R::SAPWeeks)
            .Field("SAPPaymentOption", &R::SAPPaymentOption)
            .Field("Skip", &R::Skip);
        // A new field fits best after Skip, at the end, where it leaves the sequence of the
        // present ones alone. The length given to RecordFile must still have room for it. If it
        // already has, records written earlier hold zero bytes there, because Write zeroes what no
        // field covers, and the new field must then take zero to mean that nothing was entered.
        return Layout("TempAdjustmentRecord", b.fields);
    }();
    return layout;
}

// Value1 and Value2 say nothing of their meaning, so look at the code that sets them before
// relying on either. There is no InUse: the zero bytes read when the file does not exist cannot be
// told from a header stored with zeros.
const Layout& AccountsLinkHeaderLayout() {
    using R = AccountsLinkHeader;
    static const Layout layout = [] {
        LayoutBuilder<R> b;
        b.Field("Value1", &R::Value1).Field("Value2", &R::Value2).Field("Spare", &R::Spare);
        return Layout("AccountsLinkHeader", b.fields);
    }();
    return layout;
}

// Unlike its header, this record has an InUse, so an entry can be given up by clearing the mark.
// The entries after it need not move, and should not without care: a record's number fixes its
// place in the file, so anything that refers to an entry by number would then find another.
const Layout& AccountsLinkRecordLayout() {
    using R = AccountsLinkRecord;
    static const Layout layout = [] {
        LayoutBuilder<R> b;
        b.Field("InUse", &R::InUse)
            .Field("Text", &R::Text)
            .Field("Code", &R::Code)
            .Field("Subcode", &R::Subcode);
        return Layout("AccountsLinkRecord", b.fields);
    }();
    return layout;
}

// One value with no mark beside it. Reading from a file that does not exist yet gives zero bytes
// and no error, so the caller gets a ChequeNumber decoded from zeros and has to decide for itself
// what that stands for.
const Layout& ChequeNumberLayout() {
    using R = ChequeNumberRecord;
    static const Layout layout = [] {
        LayoutBuilder<R> b;
        b.Field("ChequeNumber", &R::ChequeNumber);
        return Layout("ChequeNumberRecord", b.fields);
    }();
    return layout;
}

// A layout lists fields and holds no rule between them. Start and End go to the file as they are
// given, so whatever order they must keep, and whichever values BreakType may take, is for the
// code that fills the record to see to.
const Layout& ScheduleBreakLayout() {
    using R = ScheduleBreakRecord;
    static const Layout layout = [] {
        LayoutBuilder<R> b;
        b.Field("InUse", &R::InUse)
            .Field("Start", &R::Start)
            .Field("End", &R::End)
            .Field("BreakType", &R::BreakType);
        return Layout("ScheduleBreakRecord", b.fields);
    }();
    return layout;
}

// The record is described as a single block. What lies inside Bytes is not named here, so a check
// or message that works by field can point no closer than "Bytes", and code that picks the block
// apart has to keep its own positions in step with the files.
const Layout& ReimbursementLayout() {
    using R = ReimbursementRecord;
    static const Layout layout = [] {
        LayoutBuilder<R> b;
        b.Field("Bytes", &R::Bytes);
        return Layout("ReimbursementRecord", b.fields);
    }();
    return layout;
}

// The names are close to those of EmployeeLayout but not the same: Postcode here and PostCode
// there, Forenames here and Forename there, and a fourth address line. Code that matches fields of
// the two by name would miss these without any error from the compiler.
const Layout& P38AEmployeeLayout() {
    using R = P38AEmployeeRecord;
    static const Layout layout = [] {
        LayoutBuilder<R> b;
        b.Field("InUse", &R::InUse)
            .Field("Title", &R::Title)
            .Field("Surname", &R::Surname)
            .Field("Forenames", &R::Forenames)
            .Field("Address1", &R::Address1)
            .Field("Address2", &R::Address2)
            .Field("Address3", &R::Address3)
            .Field("Address4", &R::Address4)
            .Field("Postcode", &R::Postcode)
            .Field("NINumber", &R::NINumber)
            .Field("WorkType", &R::WorkType)
            .Field("StartDate", &R::StartDate)
            .Field("EndDate", &R::EndDate)
            .Field("Pay", &R::Pay)
            .Field("Section", &R::Section);
        return Layout("P38AEmployeeRecord", b.fields);
    }();
    return layout;
}

// An explicit specialisation of a function template is an ordinary function to the linker, so
// these are defined once here and not in a header. Layout is one class for every record type, so
// returning the wrong function's layout would still compile, and Read would then fill the struct
// by another struct's fields. Check that type and function belong together when adding a pair.
template <> const Layout& LayoutOf<EmployeeRecord>() {
    return EmployeeLayout();
}
template <> const Layout& LayoutOf<MonthlyRecord>() {
    return MonthlyLayout();
}
template <> const Layout& LayoutOf<TotalsRecord>() {
    return TotalsLayout();
}
// Lets a slot be used by its type, for instance in FindImpossibleValue. The two layouts that nest
// it do not come this way but call AbsenceSlotLayout directly.
template <> const Layout& LayoutOf<SSPAbsenceSlot>() {
    return AbsenceSlotLayout();
}
template <> const Layout& LayoutOf<TempAdjustmentRecord>() {
    return TempAdjustmentLayout();
}
// With a specialisation for the header as well as the record, one RecordFile can serve both
// Read<TempAdjustmentHeader> and Read<TempAdjustmentRecord>. Its length is fixed when it is
// constructed, so it must then have room for the longer of the two.
template <> const Layout& LayoutOf<TempAdjustmentHeader>() {
    return TempAdjustmentHeaderLayout();
}
template <> const Layout& LayoutOf<AccountsLinkHeader>() {
    return AccountsLinkHeaderLayout();
}
template <> const Layout& LayoutOf<AccountsLinkRecord>() {
    return AccountsLinkRecordLayout();
}
template <> const Layout& LayoutOf<ChequeNumberRecord>() {
    return ChequeNumberLayout();
}
template <> const Layout& LayoutOf<ScheduleBreakRecord>() {
    return ScheduleBreakLayout();
}
template <> const Layout& LayoutOf<ReimbursementRecord>() {
    return ReimbursementLayout();
}
// A further record type needs its struct, its layout function and a specialisation like this one.
// Read, Write and FindImpossibleValue are templates on the type and need no change of their own.
template <> const Layout& LayoutOf<P38AEmployeeRecord>() {
    return P38AEmployeeLayout();
}

} // namespace store
