/*
 * Both builders fill a record in memory and return it by value, so a test can alter its own copy
 * before using it.
 */
#pragma once
// Records for the view tests: an employee and a month's record paid on post 1.
#include "store/Records.h"

namespace viewtest {

inline store::EmployeeRecord Staff(const std::string& surname, int type = 1) {
    store::EmployeeRecord r;
    store::SetInUse(r.InUse, true);
    r.EmployeeType = static_cast<std::int16_t>(type);
    r.Forename.Set("Ann");
    r.Surname.Set(surname);
    r.NINumber.Set("AB123456C");
    r.HANumber.Set("H123");
    // Index 0 is post 1, and Month marks the same slot, so the two records agree on the post.
    store::SetInUse(r.Posts[0].InUse, true);
    r.Posts[0].MonthlySalary = 2000;
    return r;
}

inline store::MonthlyRecord Month(int category, float salary) {
    store::MonthlyRecord m = store::BlankMonthly();
    store::SetInUse(m.InUse, true);
    m.PayCategory = static_cast<std::int16_t>(category);
    store::SetInUse(m.PostInUse[0], true);
    m.PostSalary[0] = salary;
    m.TaxCode.Set("522L");
    m.NITableLetter = 1;
    m.PayslipDate.Set("30/11/2007");
    m.TaxDeducted = 150;
    m.EmployeeNIC = 80;
    m.EmployerNIC = 95;
    // The sum of the two contributions, 80 + 95 = 175, typed in by hand: change one and this must
    // follow.
    m.TotalNIC = 175;
    m.NIablePay = salary;
    m.PensionScheme = 1;
    return m;
}

} // namespace viewtest
