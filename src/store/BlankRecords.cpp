#include "store/Records.h"

namespace store {

namespace {

template <class G, std::size_t N> void FreeAll(std::array<G, N>& group) {
    for (G& entry : group)
        SetInUse(entry.InUse, false);
}

} // namespace

void ClearEmployeeRecord(EmployeeRecord& record) {
    // Built whole in a scratch record and copied over, so nothing of the old record survives.
    EmployeeRecord blank; // texts blank (the bank-details flag too), numbers 0
    SetInUse(blank.InUse, false);
    FreeAll(blank.AttachmentOrders);
    FreeAll(blank.Posts);
    FreeAll(blank.PayHistory);
    FreeAll(blank.EmergencyContacts);
    FreeAll(blank.TrainingCourses);
    FreeAll(blank.DisciplineEntries);
    FreeAll(blank.Appraisals);
    FreeAll(blank.PersonalMemos);
    FreeAll(blank.AttachedDocuments);
    FreeAll(blank.EmployeeAlerts);
    FreeAll(blank.CPRCourses);
    SetInUse(blank.StandardWeekDefined, false);

    blank.Sex = 2;
    blank.VoucherReducesPensionablePay = 1;
    for (AttachmentOrder& order : blank.AttachmentOrders)
        order.ClaimAdministrationFee = 1;
    blank.EmployeeType = 1;
    SetInUse(blank.Posts[0].InUse, true);
    for (EmployeePost& post : blank.Posts) {
        post.BudgetSalaryPercent = 100;
        post.BudgetEmployerNICPercent = 100;
        post.BudgetEmployerPensionPercent = 100;
    }
    blank.NHSContributionRate = 6;
    blank.WholeTimeHours = 37;
    blank.HolidayUnit = 1;
    record = blank;
}

void ResetPayElement(EmployeeRecord& record, int post) {
    if (post < 1 || post > 5) return;
    EmployeePost& p = record.Posts[static_cast<std::size_t>(post - 1)];
    SetInUse(p.InUse, false);
    p.BudgetHead = 0;
    p.MonthlySalary = 0;
    p.HoursPerWeek = 0;
    p.RatePerHour = 0;
    p.OvertimeRate = 0;
    p.BudgetSalaryPercent = 100;
    p.BudgetEmployerNICPercent = 100;
    p.BudgetEmployerPensionPercent = 100;
}

void ClearPension(EmployeeRecord& r) {
    r.PensionScheme = 0;
    r.SuperannuationNumber.Blank();
    r.ScottishEmploymentNumber.Blank();
    r.ReservedPensionText.Blank();
    r.PensionJoinDate.Blank();
    r.ReservedPensionFlag = 0;
    r.NHSPartTime = 0;
    r.NHSContributionRate = 6;
    r.AddedYearsRate = 0;
    r.WholeTimeHours = 37;
    r.GroupAVCAmount = 0;
    r.GroupAVCPercent = 0;
    r.GroupAVCMode = 0;
    r.GroupAVCProvider = 0;
    r.StakeholderCompany.Blank();
    r.StakeholderReference.Blank();
    r.StakeholderSCON.Blank();
    r.StakeholderEmployeeMode = 0;
    r.StakeholderEmployeePercent = 0;
    r.StakeholderEmployeeAmount = 0;
    r.StakeholderEmployerMode = 0;
    r.StakeholderEmployerPercent = 0;
    r.StakeholderEmployerAmount = 0;
    r.StakeholderTaxAfterPension = 0;
    r.ConcurrentStakeholderAmount = 0;
    r.ConcurrentStakeholderMode = 0;
}

SSPAbsenceSlot BlankAbsenceSlot() {
    SSPAbsenceSlot slot;
    SetInUse(slot.InUse, false);
    return slot;
}

MonthlyRecord BlankMonthly() {
    MonthlyRecord m;
    SetInUse(m.InUse, false);
    for (Marker& marker : m.PostInUse)
        SetInUse(marker, false);
    for (SSPAbsenceSlot& slot : m.SSPAbsences)
        slot = BlankAbsenceSlot();
    for (Marker& marker : m.AttachmentApplied)
        SetInUse(marker, false);
    return m;
}

TotalsRecord BlankTotals() {
    TotalsRecord t;
    SetInUse(t.InUse, false);
    return t;
}

TempAdjustmentRecord BlankAdjustment() {
    TempAdjustmentRecord a;
    SetInUse(a.HasAdjustments, false);
    for (SSPAbsenceSlot& slot : a.SSPAbsences)
        slot = BlankAbsenceSlot();
    return a;
}

AccountsLinkRecord BlankAccountsLink() {
    AccountsLinkRecord r;
    SetInUse(r.InUse, false);
    return r;
}

ScheduleBreakRecord BlankScheduleBreak() {
    ScheduleBreakRecord r;
    SetInUse(r.InUse, false);
    return r;
}

} // namespace store
