/*
 * Works out the next cheque number in a run and converts numbers between what is typed, what is
 * stored and what the transfer asks about.
 */
#include "accounts/ChequeNumbers.h"

#include <cctype>

namespace accounts {

namespace {

// A text that is too long loses characters at the front, so the end of a number survives.
std::string RightAligned(std::string s, std::size_t width) {
    if (s.size() >= width) return s.substr(s.size() - width);
    return std::string(width - s.size(), ' ') + s;
}

} // namespace

// Digits are gathered from anywhere in the text, so A1B2 with step 1 gives AB13: the letters A and
// B, then 12 plus 1.
std::string ChequeNumberInSequence(const std::string& previous, int step) {
    std::string nonDigits;
    long long value = 0;
    for (char c : RightAligned(previous, 10)) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            value = value * 10 + (c - '0');
        else
            nonDigits += c;
    }
    // The blanks in front came from the alignment; dropping them lets a longer number keep every digit.
    const std::string next = nonDigits + std::to_string(value + step);
    return RightAligned(next.substr(std::min(next.find_first_not_of(' '), next.size())), 10);
}

// AB1234567 has nine characters and is kept as B1234567.
store::FixedText<8> KeptChequeNumber(const std::string& cell) {
    store::FixedText<8> out;
    const std::string t = store::Trim(cell);
    out.SetRight(t.size() > 8 ? t.substr(t.size() - 8) : t);
    return out;
}

std::vector<store::FixedText<8>> StoredChequeNumbers(const ChequeFile& file, int month,
                                                     const std::vector<int>& employees) {
    std::vector<store::FixedText<8>> out;
    for (int e : employees)
        out.push_back(KeptChequeNumber(file.At(e, month).Trimmed()));
    out.push_back(KeptChequeNumber(file.At(ChequeRecordsPerMonth, month).Trimmed()));
    return out;
}

// Callers pass the number of employees as count, which leaves the PAYE number behind them out of
// the test.
bool AnyChequeNumber(const std::vector<store::FixedText<8>>& numbers, std::size_t count) {
    for (std::size_t i = 0; i < count && i < numbers.size(); ++i)
        if (!numbers[i].IsBlank()) return true;
    return false;
}

} // namespace accounts
