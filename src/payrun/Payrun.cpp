// Payroll calculation and the payrun.
