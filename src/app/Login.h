#pragma once
// The two access levels: password checks and the login's texts. Passwords are never kept or shown
// in plain; pass.dat and the master password are salted hashes.
#include <string>

#include "store/AccessSettings.h"
#include "store/PasswordFile.h"

namespace app {

enum class PasswordCheck { Empty, Wrong, Operator, PracticeManager };

// The typed text (trimmed) against the payroll, practice-manager and master passwords. The
// practice manager's or the master password gives practice-manager access even when it is also
// the payroll password.
PasswordCheck CheckPassword(const std::string& typed, const store::PasswordFile& passwords,
                            const store::AccessSettings& access);

// The hint shown on the login screen.
std::string PasswordHintText(const store::PasswordFile& passwords, const store::AccessSettings& access);

inline constexpr const char* EmptyPasswordTitle = "Faulty Password";
std::string EmptyPasswordText();
inline constexpr const char* WrongPasswordTitle = "WRONG PASSWORD";
std::string WrongPasswordText();

inline constexpr int MaxPasswordAttempts = 3;

// The question after a practice-manager login: "Active Practice Alerts" or "Active Employee Alerts".
std::string AlertQuestionTitle(bool practiceAlerts);
std::string AlertQuestionText(bool practiceAlerts, int count);

// The last warning before data is removed (mode 1 all payroll data, 2 the scheduler's).
inline constexpr const char* LastWarningTitle = "Last Warning!";
std::string LastWarningText(int dataRemovalMode);

} // namespace app
