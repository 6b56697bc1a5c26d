#pragma once
// The two access levels: password checks and the login's texts. Passwords are never kept or shown
// in plain; pass.dat and the master password are salted hashes.
#include <chrono>
#include <functional>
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

// Checks of a password typed again to confirm a restore, a removal of data or the holiday-year move.
// Repeated wrong entries slow down: from the third wrong one in a row each check first waits 1 s, then
// 2, 4 ... up to 30 s, whichever window asks; a right one ends the wait.
class PasswordThrottle {
  public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    explicit PasswordThrottle(Sleeper sleep) : sleep_(std::move(sleep)) {}
    std::chrono::milliseconds Delay() const;
    // With `practiceManagerNeeded` the payroll password counts as a wrong one.
    PasswordCheck Check(const std::string& typed, const store::PasswordFile& passwords,
                        const store::AccessSettings& access, bool practiceManagerNeeded);

  private:
    Sleeper sleep_;
    int wrongInRow_ = 0;
};
// The program's one throttle for every password typed again.
PasswordCheck CheckReenteredPassword(const std::string& typed, const store::PasswordFile& passwords,
                                     const store::AccessSettings& access, bool practiceManagerNeeded);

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
