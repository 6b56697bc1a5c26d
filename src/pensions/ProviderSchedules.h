#pragma once
// The schedules of payments the practice forwards to outside pension providers: group AVCs (one
// schedule per provider), stakeholder pensions and concurrent stakeholder pensions. A schedule with more
// employees than its grid holds goes on over further pages. Each returns its page count.
#include "pensions/PensionFigures.h"
#include "pensions/ReportPeriod.h"

namespace common {
class PrintJob;
}

namespace pensions {

inline constexpr int AVCPageRows = 22;
inline constexpr int StakeholderPageRows = 11;

// Employees on provider p's AVC schedule: members who pay this provider now, and anyone whose covered
// months hold contributions paid to it.
bool OnAVCSchedule(const PensionSource& source, const store::EmployeeRecord& e, int employee, int provider,
                   const ReportPeriod& period);
bool HasAVCMembers(const PensionSource& source, int provider, const ReportPeriod& period);
bool HasConcurrentStakeholders(const PensionSource& source);

int PrintAVCSchedules(common::PrintJob& job, const PensionSource& source, const ReportPeriod& period,
                      const PrintStamp& stamp, int provider);
// Sets landscape itself.
int PrintStakeholderSchedule(common::PrintJob& job, const PensionSource& source, const ReportPeriod& period,
                             const PrintStamp& stamp);
int PrintConcurrentStakeholderSchedule(common::PrintJob& job, const PensionSource& source,
                                       const ReportPeriod& period, const PrintStamp& stamp);

} // namespace pensions
