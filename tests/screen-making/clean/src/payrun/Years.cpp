/*
 * Keeps the year exactly as it is given, with no check of its range.
 */
#include "payrun/Years.h"

namespace payrun {

YearFrm::YearFrm(int year) : year_(year) {}

} // namespace payrun
