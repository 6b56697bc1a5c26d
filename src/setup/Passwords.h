#pragma once
// "2 - Passwords": a new payroll or practice-manager password needs the existing one (or the master
// password) and the new one typed twice; pass.dat keeps salted hashes, never the password itself.
#include <string>

#include "setup/CardResult.h"

namespace setup {

enum class PasswordKind { Payroll, PracticeManager };
enum class PasswordResetOutcome { Changed, Refused, EndProgram };

constexpr size_t MaxPasswordLength = 30;

// One press of a reset button. `attempts` counts the wrong existing passwords since the card was
// entered; the third ends the program.
PasswordResetOutcome ResetPassword(PasswordKind kind, const std::string& existing, const std::string& fresh,
                                   const std::string& check, int& attempts, store::Session& session,
                                   platform::Prompter& prompter);

} // namespace setup
