#include "app/Login.h"

#include <algorithm>
#include <thread>

#include "store/FixedText.h"

namespace app {

PasswordCheck CheckPassword(const std::string& typed, const store::PasswordFile& passwords,
                            const store::AccessSettings& access) {
    const std::string text = store::Trim(typed);
    if (text.empty()) return PasswordCheck::Empty;
    if (store::VerifyPassword(text, passwords.PracticeManagerLine) ||
        store::VerifyPassword(text, access.MasterPasswordHash))
        return PasswordCheck::PracticeManager;
    if (store::VerifyPassword(text, passwords.PayrollLine)) return PasswordCheck::Operator;
    return PasswordCheck::Wrong;
}

std::chrono::milliseconds PasswordThrottle::Delay() const {
    if (wrongInRow_ < 2) return std::chrono::milliseconds(0);
    const int doublings = std::min(wrongInRow_ - 2, 5);
    return std::min(std::chrono::milliseconds(1000 << doublings), std::chrono::milliseconds(30000));
}

PasswordCheck PasswordThrottle::Check(const std::string& typed, const store::PasswordFile& passwords,
                                      const store::AccessSettings& access, bool practiceManagerNeeded) {
    if (const auto wait = Delay(); wait.count() > 0 && sleep_) sleep_(wait);
    const PasswordCheck check = CheckPassword(typed, passwords, access);
    if (check == PasswordCheck::Wrong || check == PasswordCheck::Empty ||
        (practiceManagerNeeded && check != PasswordCheck::PracticeManager))
        ++wrongInRow_;
    else
        wrongInRow_ = 0;
    return check;
}

PasswordCheck CheckReenteredPassword(const std::string& typed, const store::PasswordFile& passwords,
                                     const store::AccessSettings& access, bool practiceManagerNeeded) {
    static PasswordThrottle throttle(
        [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); });
    return throttle.Check(typed, passwords, access, practiceManagerNeeded);
}

std::string PasswordHintText(const store::PasswordFile& passwords, const store::AccessSettings& access) {
    // Both lines share the file's salt, so equal lines mean equal passwords.
    const bool identical = passwords.PayrollLine == passwords.PracticeManagerLine;
    if (identical && !access.InitialPassword.empty() &&
        store::VerifyPassword(access.InitialPassword, passwords.PayrollLine) &&
        store::VerifyPassword(access.InitialPassword, passwords.PracticeManagerLine))
        return "At initialistion both passwords are \"" + access.InitialPassword +
               "\", i.e. 4 unshifted characters followed by a <return> key.  The passwords can be changed "
               "using "
               "the \"Setup\" button of the main option screen.";
    if (identical)
        return "Your passwords are identical therefore operators will have access to confidential employee "
               "information.  Separate passwords can be created using the second option of the setup screen.";
    return "Check that the \"Caps Lock\" key is not depressed before entering a password.";
}

std::string EmptyPasswordText() {
    return "The payroll program will not accept a zero length password.  A password must have at least one "
           "character.\n\nIf you have lost or forgotten your password contact the Helpline for advice";
}

std::string WrongPasswordText() {
    return "You have entered the wrong password.\n\nTry again. You get 3 attempts\n\nCheck that the \"Caps "
           "Lock\" "
           "key is not on.";
}

std::string AlertQuestionTitle(bool practiceAlerts) {
    return practiceAlerts ? "Active Practice Alerts" : "Active Employee Alerts";
}

std::string AlertQuestionText(bool practiceAlerts, int count) {
    const std::string kind = practiceAlerts ? "Practice Alert" : "Employee Alert";
    if (count == 1)
        return "The program has identified one " + kind +
               " which is active this month.\n\nDo you want to view the alert?";
    return "The program has identified " + std::to_string(count) + " " + kind +
           "s which are active this month.\n\nDo you want to view these alerts?";
}

std::string LastWarningText(int dataRemovalMode) {
    return std::string("You have entered the correct password.\n\n") +
           (dataRemovalMode == 1
                ? "But check again.  Are you sure that you want to remove all data from the payroll system?"
                : "But check again.  Are you sure that you want to remove all data from the Scheduler?");
}

} // namespace app
