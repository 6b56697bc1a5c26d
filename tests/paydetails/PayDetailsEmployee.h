#pragma once
// An employee on file of the given type, with the personal details a payrun needs.
#include <string>

#include "store/Records.h"

namespace paydetails_test {

inline store::EmployeeRecord Employee(int type, const std::string& surname = "Jones") {
    store::EmployeeRecord r;
    store::ClearEmployeeRecord(r);
    store::SetInUse(r.InUse, true);
    r.EmployeeType = static_cast<std::int16_t>(type);
    r.Forename.Set("Pat");
    r.Surname.Set(surname);
    r.DateOfBirth.Set("14/02/1970");
    r.DateStarted.Set("01/04/2001");
    r.NINumber.Set("AB123456C");
    r.NICategory = 1;
    r.TaxCode.Set("522L");
    r.WorkPattern = {0, 1, 1, 1, 1, 1, 0, 0};
    return r;
}

} // namespace paydetails_test
