/*
 * Gives the pay-detail forms their message titles and texts, grouped by the form that needs them.
 * Fixed wording is an inline constant, a single object shared by every source file that includes
 * the header. Wording that takes a line number, an amount, a list or a flag, or that is put
 * together from shared paragraphs, comes from a function returning a new string. Titles are kept
 * apart from texts, so a caller has to pair the two itself.
 */
#pragma once
// The messages of the pay-detail forms, as Windows-1252 bytes.
#include <string>
#include <vector>

namespace paydetails::messages {

// "first" .. "fifth" for lines 1..5.
std::string Ordinal(int line);

// ---- Shared by the pay forms ----
inline const std::string ChangedTitle = "Pay details have been changed.";
// YES discards the changes; the same holds for the budget, attachment and extras versions.
std::string ChangedQuestion();
inline const std::string ErrorTitle = "Error";
inline const std::string NoBudgetChosen = "You have failed to choose a budget name for this employee.";
inline const std::string NoBudgetTitle = "Warning";
std::string NoBudgetQuestion();
inline const std::string NoGroupChosen = "You have failed to choose a group title.";
inline const std::string MissingDataTitle = "WARNING";
// Takes whole sentences in the order they are to be listed, as the Missing functions in
// PayForms.cpp return them.
std::string MissingDataQuestion(const std::vector<std::string>& missing);
inline const std::string TooManyLettersTitle = "Too many letters";
std::string Truncated(const std::string& first);

// ---- One post and relief ----
std::string HoursNeeded();
inline const std::string ReliefVouchersTitle = "Warning";
std::string ReliefVouchersWarning();
// The 20 matches the width StoreTitle in PayForms.cpp gives a title; change both together.
inline const std::string PostTitleTooLong = "The post title can only have 20 characters.";
// The 10 matches the width to which StoreOnePost pads or cuts the reference.
inline const std::string ReferenceTooLong = "The post reference number can only have 10 characters.";
inline const std::string NoSalary = "You have failed to enter a salary for the employee.";
inline const std::string NoOvertimeRate = "You have failed to enter an overtime rate.";

// ---- Several posts and the post budget ----
std::string HoursNeededOnLine(int line);
std::string NoLineIncluded();
inline const std::string CheckBudgetTitle = "Check budget setting";
std::string LineWithoutBudget(int line);
std::string LineWithoutTitle(int line);
// Written to serve as an entry of the MissingDataQuestion list, like NoOvertimeOnLine; the line
// number runs from 1 to 5, not from 0.
std::string NoSalaryOnLine(int line);
std::string NoOvertimeOnLine(int line);
inline const std::string BudgetChangedTitle = "Budget settings have been changed.";
std::string BudgetChangedQuestion();
inline const std::string NoReimbursementSource = "You have failed to choose source of reimbursement.";

// ---- Registrar and assistants ----
inline const std::string NoRegistrarSalary = "You have failed to enter a salary for the registrar.";
inline const std::string NoRegistrarPensionable =
    "You have failed to enter an pensionable salary for the registrar.";
inline const std::string NoRegistrarCar = "You have failed to enter a car allowance for the registrar.";
inline const std::string NoPensionTitle = "No pension entry";
// YES accepts the zero pension, NO goes back to the form.
std::string NoPensionQuestion();

// ---- Childcare vouchers ----
inline const std::string VoucherNegativeTitle = "Cannot be negative.";
std::string VoucherNegative();
inline const std::string VoucherAboveCapTitle = "Higher than the tax/NI allowance.";
// The cap is in pounds a month and appears in the text as an amount.
std::string VoucherAboveCap(float cap);

// ---- Attachments ----
inline const std::string TooManyEntriesTitle = "Too many entries.";
std::string TooManyAttachments();
inline const std::string IdenticalTitle = "Identical attachments not allowed.";
std::string IdenticalAttachments();
inline const std::string AttachmentsChangedTitle = "Attachment details have been changed.";
std::string AttachmentsChangedQuestion();
inline const std::string NoSelectionTitle = "No selection";
inline const std::string NoSelection = "You have failed to select the type of attachment of earnings.";
inline const std::string NoAmountTitle = "No entry for amount";
std::string NoAttachmentAmount();
inline const std::string ZeroProtectedTitle = "Zero protected salary";
std::string ZeroProtectedQuestion();
// Deductions are typed as positive figures, so a minus sign is refused instead of being taken to
// mean "deduct".
inline const std::string NegativeAttachmentAmount = "An attachment amount cannot be negative.  Enter the "
                                                    "amount to be deducted each month as a positive value.";
inline const std::string NegativeProtectedEarnings =
    "Protected earnings cannot be negative.  Enter the protected monthly earnings as a positive value.";

// ---- Extra payments and deductions (payments = true for the payments list) ----
std::string TooManyExtras(bool payments);
// The same flag must go to the title and to the question, or the box would speak of payments in
// one and deductions in the other.
std::string ExtrasChangedTitle(bool payments);
std::string ExtrasChangedQuestion(bool payments);
std::string NegativeExtra(bool payments);
inline const std::string PensionBoxTitle = "Cannot tick pension box";
std::string PensionBoxNotAllowed();
std::string PayslipTextTooLong();

} // namespace paydetails::messages
