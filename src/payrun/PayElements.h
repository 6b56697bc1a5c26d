#pragma once
// Pay figures of a month's record that several calculations share.
#include "store/Records.h"

namespace payrun {

// Employee types (pay categories) and pension schemes the calculations tell apart.
constexpr int SeveralPostsCategory = 2;
constexpr int RegistrarCategory = 4;
constexpr int PartnerCategory = 7;
constexpr int NHSScheme = 1;
constexpr int StakeholderScheme = 2;

// An employee saved without a type being chosen (type 0) has no pay category: no pay form holds its
// pay and no payslip line pays it out.
inline bool HasPayCategory(int employeeType) {
    return employeeType >= 1 && employeeType <= PartnerCategory;
}

// A float amount of a record brought back to its pence value.
double Pence(float amount);

// A percentage rate of the parameters or the employee record, held to two decimals (12.8, not the
// nearest float to it), so a product that falls on a half penny stays on it.
double Percentage(float rate);

// Adds a month's amount to a float total, keeping the total in pence.
void AddToTotal(float& total, double amount);

// The month's salary, overtime, cash adjustment and relief payment of post `post` (0..4), each rounded.
double PostPayOfMonth(const store::MonthlyRecord& m, int post);

// The month's pay of the posts: employee type 2 counts the posts in use, every other type post 1 only.
double MonthPayOfPosts(const store::MonthlyRecord& m, int employeeType);

// A registrar's car allowance under a tax or NIC option: 2 = allowance less expenses, else option ×
// allowance.
double CarAllowanceOfMonth(const store::MonthlyRecord& m, int option);

// The exempt part of the month's childcare vouchers: the vouchers, up to the cap (0 below half a penny).
double ExemptVouchers(const store::MonthlyRecord& m, float voucherCap);

} // namespace payrun
