#pragma once
// Cheque numbers (or other payment references of up to 8 characters) of a month's transfer: the
// numbers in sequence that the cheque screen's buttons fill, and the form they are kept in.
#include <string>
#include <vector>

#include "accounts/AccountsLinkFiles.h"
#include "store/FixedText.h"

namespace accounts {

// The number `step` on from `previous`: its non-digit characters (in order) followed by the value of
// its digits plus `step` (no digits count as 0), right-aligned in 10 characters. Leading zeros are not
// kept; a number that gains a digit keeps all of them (999 is followed by 1000).
std::string ChequeNumberInSequence(const std::string& previous, int step);

// A cell's number as it is kept: trimmed and right-aligned in 8 characters (a longer text keeps its
// last 8 characters).
store::FixedText<8> KeptChequeNumber(const std::string& cell);

// The month's stored numbers of the listed employees (positions 1..N at [0..N−1]) and the PAYE number
// at [N].
std::vector<store::FixedText<8>> StoredChequeNumbers(const ChequeFile& file, int month,
                                                     const std::vector<int>& employees);

// True when any of the first `count` numbers is not blank.
bool AnyChequeNumber(const std::vector<store::FixedText<8>>& numbers, std::size_t count);

} // namespace accounts
