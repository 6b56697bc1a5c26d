/*
 * Builds the longer texts of the pay-detail messages from fixed sentences, a line's ordinal word,
 * an amount or a list of missing fields. The questions about lost changes go through
 * RejectChanges, so their wording and the meaning of YES stay alike. Messages about one payment
 * line take its number, counted from 1, and put it through Ordinal. Nothing is shown here and no
 * state is kept between calls: the caller gets a fresh string and must act on the answer in the
 * sense that text gives to YES and NO, which differs from message to message.
 */
#include "paydetails/PayDetailsMessages.h"

#include "common/NumberText.h"

namespace paydetails::messages {

namespace {
// The first newline ends a paragraph and the second leaves an empty line after it. As a global
// string it is built at start-up, so the functions below must not be called while another source
// file's globals are still being initialised.
const std::string Gap = "\n\n";
// YES means discard: the caller must drop the edits on YES and keep the form open on NO. The
// opening has to be a whole sentence, since a paragraph break follows it directly.
std::string RejectChanges(const std::string& first) {
    return first + Gap + "If you continue then the changes will be lost." + Gap +
           "Are you happy to reject the changes?" + Gap +
           "Click on YES to lose the changes, or click on NO and then use the OK button to save the changes.";
}
// HoursNeeded and HoursNeededOnLine both end with this sentence, so a change of wording reaches
// the one-post and the several-posts message together.
const std::string WhateverHours = "Whatever the hours per week the program will insert an appropriate rate "
                                  "per hour for this monthly salary.";
} // namespace

std::string Ordinal(int line) {
    static const char* const Names[] = {"first", "second", "third", "fourth", "fifth"};
    return line >= 1 && line <= 5 ? Names[line - 1] : "";
}

std::string ChangedQuestion() {
    return RejectChanges("You have opted to quit this screen but you have changed some pay details.");
}

std::string NoBudgetQuestion() {
    return "You have not allocated this employee's costs to a budget." + Gap +
           "Are you happy that no budget has been selected?";
}

// YES sends the user back to the form and NO accepts the gaps, the reverse of RejectChanges, where
// YES gives the work up. An empty list would leave the heading with nothing beneath it, so this is
// a question for a list with entries.
std::string MissingDataQuestion(const std::vector<std::string>& missing) {
    std::string text = "You have failed to enter data in certain fields." + Gap +
                       "It would normally be impossible to calculate the monthly salary without this data." +
                       Gap + "The missing fields are:-\n";
    // Each entry brings its own newline in front. The heading already ends with one, so the first
    // entry stands below an empty line and the others follow on consecutive lines.
    for (const auto& line : missing)
        text += "\n" + line;
    return text + Gap + "Do you want to return to enter further data?" + Gap +
           "Select <YES> to return to correct the data, or select <NO> to accept the data as it is.";
}

// Only words the warning: the text that is too long is neither passed in nor cut here.
std::string Truncated(const std::string& first) {
    return first + Gap + "It will be truncated";
}

std::string HoursNeeded() {
    return "You must enter some positive value for hours per week." + Gap + WhateverHours;
}

std::string ReliefVouchersWarning() {
    return "WARNING!" + Gap + "You have entered a child care deduction for an employee in category 3." + Gap +
           "You should be aware that this child care deduction will not be made in months when this employee "
           "is "
           "not allocated any pay at the Temporary Adjustment Screen.";
}

std::string HoursNeededOnLine(int line) {
    return "You must enter some positive value for hours per week in the " + Ordinal(line) +
           " line of pay details." + Gap + WhateverHours;
}

std::string NoLineIncluded() {
    return "No salary has been allocated to this employee." + Gap +
           "You must allocate at least one source of pay to an employee in this category.";
}

// YES leaves the line without a budget and carries on; NO means the user wants to go back to it.
std::string LineWithoutBudget(int line) {
    return "Warning!" + Gap + "You have not allocated the " + Ordinal(line) +
           " line of pay details to a budget." + Gap +
           "Are you happy to continue with this setting? (Yes or No)";
}

std::string LineWithoutTitle(int line) {
    return "You have failed to enter a post title in the " + Ordinal(line) + " line of pay details." + Gap +
           "The program requires a post title for each line of pay.  These titles are necessary to "
           "distinguish the "
           "various posts when reimbursement statements are printed.";
}

std::string NoSalaryOnLine(int line) {
    return "You have failed to enter a salary in the " + Ordinal(line) + " payment line.";
}

std::string NoOvertimeOnLine(int line) {
    return "You have failed to enter an overtime rate (" + Ordinal(line) + " payment line).";
}

std::string BudgetChangedQuestion() {
    return RejectChanges("You have opted to quit this screen but you had changed some budget details.");
}

// YES keeps the zero, which is how ConfirmPensionEntry in PayForms.cpp reads the answer. The 6% is
// wording only; no figure is worked out from it here.
std::string NoPensionQuestion() {
    return "WARNING!" + Gap + "You have not entered a monthly pension deduction." + Gap +
           "If this employee is in the pension scheme you should enter the amount of his/her monthly "
           "contribution.  "
           "This should be the figure that the Health Authority/PCT are sending to the agency each month.  "
           "If the "
           "Health Authority/PCT have not told you the amount it should be 6% of the monthly salary (or a "
           "higher "
           "percentage if the employee is buying extra pension years.)" +
           Gap + "Do you want to continue with a zero entry for pension?";
}

std::string VoucherNegative() {
    return "You have entered the amount for childcare vouchers as a negative amount." + Gap +
           "This is wrong." + Gap +
           "The amount should be a positive figure - the amount you want deducted from the employee each "
           "month to "
           "pay for the childcare vouchers.";
}

// The cap fills only the first amount. The weekly 55 and the monthly 243.00 are fixed text, so a
// different cap needs those figures changed here as well.
std::string VoucherAboveCap(float cap) {
    // The pound sign is the single Windows-1252 byte A3. The literals break off after it where
    // digits follow, because a hex escape takes in every hex digit behind it: joined up, \xA355
    // would be read as one escape too large for a char.
    return "WARNING!" + Gap + "You have entered a child care deduction greater than \xA3" +
           common::FormatAmountText(cap) +
           " per month which is greater than \xA3"
           "55 per week." +
           Gap +
           "You can supply vouchers for this value and this amount will be deducted each month from the "
           "employee's "
           "salary, but the tax and NI allowance will be limited by the program to \xA3"
           "55 per week (ie \xA3"
           "243.00 per month)." +
           Gap + "Do you want to continue? YES on NO?";
}

// The limit of 3 is plain text, not taken from a constant, so it has to be kept in step with the
// number of attachments a record can hold.
std::string TooManyAttachments() {
    return "You have already created 3 attachments.  The program has been designed to hold only 3 "
           "attachments for "
           "any employee." +
           Gap +
           "If you find that an employee has more than 3 attachments contact the Caldmoor GP Helpline to "
           "discuss "
           "how this can be entered.";
}

std::string IdenticalAttachments() {
    return "The payroll program can only accept one entry for each type of attachement.  It cannot accept "
           "multiple "
           "entries of the same type of attachments." +
           Gap +
           "You can insert a second attachment of the same type by using the lower entries in the list of "
           "attachment types." +
           Gap + "Return and use a different selection for the type of attachment.";
}

std::string AttachmentsChangedQuestion() {
    return RejectChanges("You have opted to quit this screen but you have changed some attachment details.");
}

std::string NoAttachmentAmount() {
    return "You have failed to enter the amount of the attachment." + Gap +
           "This type of attachment requires that you enter the amount to be deducted each month.";
}

std::string ZeroProtectedQuestion() {
    return "You have failed to enter the amount of the protected monthly salary." + Gap +
           "This would be unusual as you are normally supplied with a figure for \"protected salary\" with "
           "this "
           "type of attachment." +
           Gap + "Are you sure you want to accept the zero entry?";
}

// The flag picks a whole text, not just a word, because only the payments text goes on to suggest
// other fields to use.
std::string TooManyExtras(bool payments) {
    return payments
               ? "You have already created 3 extra payments.  The program has been designed to hold only 3 "
                 "user-defined payments.  Consider the cash adjustmet or overtime fields."
               : "You have already created 3 extra deductions.  The program has been designed to hold only 3 "
                 "user-defined deductions. ";
}

std::string ExtrasChangedTitle(bool payments) {
    return payments ? "Extar payment details have been changed." : "Deduction details have been changed.";
}

// The flag changes the opening sentence alone; the rest, with YES meaning discard, comes from
// RejectChanges.
std::string ExtrasChangedQuestion(bool payments) {
    return RejectChanges(
        payments ? "You have opted to quit this screen but you have changed some about user-defined "
                   "extra payments."
                 : "You have opted to quit this screen but you have changed some about user-defined "
                   "deductions.");
}

std::string NegativeExtra(bool payments) {
    return payments
               ? "A user-defined addition cannot be negative.  Use the user-defined deduction field for a "
                 "deduction."
               : "A user-defined deduction cannot be negative.  The deduction should be entered as a "
                 "positive "
                 "value.  The payroll program will ensure that the value will be subtracted at the correct "
                 "point of the payroll calculations.";
}

// The category numbers 4 and 6 are written into the sentence, so renumbering the employment types
// means changing them here too.
std::string PensionBoxNotAllowed() {
    return "You cannot choose the option to include in pension calculations when the employee is a registrar "
           "(employment category 4) or a salaried doctor (employment category 6)." +
           Gap +
           "In these categories the pension deduction is set in the Pay Details screen - it is not "
           "calculated by "
           "the payroll program." +
           Gap +
           "If you want to adjust the pension contribution, this can be done at the Pay Details screen or in "
           "the "
           "Basic/Special Salary window each month at the Temporary Adjustment Screen." +
           Gap + "Return and un-check the pension option box.";
}

// The 20 is part of the sentence and must follow any change to the payslip's line length.
std::string PayslipTextTooLong() {
    return Truncated("The text for the payslip can only have 20 characters per line.");
}

} // namespace paydetails::messages
