#pragma once
// The employee's name and address as every P14 and in-year movement message writes them.
#include "efiling/MessageText.h"
#include "store/Records.h"

namespace efiling {

// "<Name>" at level 5: one or two Fore (the forename split at its first blank) and Sur, at level 6.
void WriteNameBlock(OutgoingXML& xml, const store::EmployeeRecord& employee);
// "<Address>" at level 5, only with a first line: line 1, line 2 when given, line 3 only after line 2,
// and the postcode when the postcode check accepts it.
void WriteAddressBlock(OutgoingXML& xml, const store::EmployeeRecord& employee);

} // namespace efiling
