/*
 * Changes the payroll or the practice-manager password in one pass of checks, a confirmation and a
 * file update. The existing password is judged against the lines held in the session, while the
 * change is made on a fresh reading of the password file. The session takes the new lines only
 * after the file has been written, so a failed write leaves it checking against the old ones.
 */
#include "setup/Passwords.h"

#include "store/FixedText.h"

namespace setup {

using platform::Icon;

PasswordResetOutcome ResetPassword(PasswordKind kind, const std::string& existing, const std::string& fresh,
                                   const std::string& check, int& attempts, store::Session& session,
                                   platform::Prompter& prompter) {
    const bool manager = kind == PasswordKind::PracticeManager;
    // This refusal shows no message; it comes before the password check and does not count as an
    // attempt.
    if (manager && session.PracticeManagerAccess != -1) return PasswordResetOutcome::Refused;
    // All three entries are trimmed alike, so the blank, length and equality tests below and the
    // stored password work on the trimmed text.
    const std::string old = store::Trim(existing), next = store::Trim(fresh), again = store::Trim(check);
    const std::string& line = manager ? session.Passwords.PracticeManagerLine : session.Passwords.PayrollLine;
    // The master password is accepted in place of the existing one for both kinds.
    if (!store::VerifyPassword(old, line) && !store::VerifyPassword(old, session.Access.MasterPasswordHash)) {
        prompter.Tell("ERROR",
                      std::string(manager ? "You have entered the wrong master password."
                                          : "You have entered the wrong payroll password.") +
                          "\n\nTry again. You get 3 attempts",
                      Icon::Warning);
        // Starting from 0, the first two wrong entries give 1 and 2 and are refused; the third
        // gives 3 and ends the program. The counter belongs to the caller and is not reset here,
        // even after a successful change. Faults in the new password do not raise it.
        if (++attempts > 2) return PasswordResetOutcome::EndProgram;
        return PasswordResetOutcome::Refused;
    }
    if (next.empty()) {
        prompter.Tell("Error",
                      manager
                          ? "You cannot enter a blank password as the master paswword of the DE Vuriroz "
                            "Program.  Try again."
                          : "You cannot enter a blank password as the password of the DE Vuriroz Program.  "
                            "Try again.",
                      Icon::Error);
        return PasswordResetOutcome::Refused;
    }
    if (next.size() > MaxPasswordLength) {
        prompter.Tell("Error", "A password can have at most 30 characters.  Try again.", Icon::Error);
        return PasswordResetOutcome::Refused;
    }
    if (again != next) {
        prompter.Tell("Error", "The two entries of the new password are not identical.  Try again.",
                      Icon::Error);
        return PasswordResetOutcome::Refused;
    }
    // No is the default answer, and Cancel counts as a refusal too.
    if (prompter.Ask("Check again",
                     std::string(manager ? "You are about to change the Practice Manager password."
                                         : "You are about to change the payroll password.") +
                         "\n\nAre you sure?",
                     Icon::Warning, platform::Buttons::YesNoCancel,
                     platform::Answer::No) != platform::Answer::Yes)
        return PasswordResetOutcome::Refused;
    store::PasswordFile file;
    try {
        // The other line is kept as the file holds it.
        file = store::ReadPasswordFile(session.Data);
        store::ChangePassword(file, manager ? 2 : 1, next);
        store::WritePasswordFile(session.Data, file);
    } catch (const std::exception& e) {
        prompter.Tell("Error",
                      std::string("The password could not be changed: ") + e.what() +
                          "\n\nThe old password is still in force.",
                      Icon::Error);
        return PasswordResetOutcome::Refused;
    }
    session.Passwords = file;
    prompter.Tell("Success",
                  manager ? "You have successfully changed the Practice Manager password."
                          : "You have successfully changed the payroll password.",
                  Icon::Information);
    return PasswordResetOutcome::Changed;
}

} // namespace setup
