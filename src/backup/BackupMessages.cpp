/*
 * Builds the title, text and icon shown when a backup or restore fails; it prompts nobody and
 * touches no file. BackupFailure and DataFolderFailure pick the text from the dynamic type of the
 * exception and then say what the failure changed. What an exception cannot tell comes from the
 * caller: how far the backup had got, which medium was in use, or, for RefusalMessage, a function
 * that words an unreadable archive. The results are plain values that the caller can pass on to
 * its prompter.
 */
#include "backup/BackupMessages.h"

#include "common/Validation.h"
#include "store/Tables.h"

namespace backup {

using common::Paragraphs;
using platform::Icon;

namespace {

// Joins the two year constants with a hyphen, so that the restore messages follow the tax year the
// program is built for.
std::string TaxYearText() {
    return std::string(store::TaxYearStartYear) + "-" + store::TaxYearEndYear;
}

// What a failed backup changed, for the end of its message.
std::string WhatTheFailureChanged(AtTheTarget where) {
    // Kept holds until the new archive has taken its name at the target, which RunBackup tracks in
    // its `replaced` flag. After that the old archive is gone, so the message asks for a new
    // backup instead of offering the old one.
    return where == AtTheTarget::Kept
               ? "Whatever was on the disc or backup site before has been left as it was, and the payroll "
                 "data have not been changed."
               : "The backup on the disc or backup site is not complete: take the backup again.  The payroll "
                 "data have not been changed.";
}

} // namespace

// Speaks of a full disc at the receiving end. A full disc under the payroll folder is worded
// separately in DataFolderFailure, because a fresh floppy would not help there.
Message DiscFullMessage() {
    return {"Backup has failed",
            Paragraphs({"The backup has failed when copying the payroll files.",
                        "The floppy disc is full and cannot accept the backup files.",
                        "Replace this floppy disc with a fresh blank disc and try again"}),
            Icon::Information};
}

// The fallback for a failure whose type says nothing more exact. The exception's own text goes
// last, after the advice, where the operator can read it out to the Helpline.
Message UnexpectedBackupError(const std::string& why) {
    return {
        "Error in Backup",
        Paragraphs(
            {"There is an error when trying to compress the payroll data files and copy the compressed "
             "file to the floppy disc.",
             "This is an unexpected error.", "Try using a new floppy disc which has no other data on it.",
             "If the fault continues contact the Helpline to inform them of this error and to get advice.",
             why}),
        Icon::Warning};
}

// A file of the payroll data that could not be read: the fault is on the payroll folder's disc, not the
// backup's, so no new disc is advised.
Message UnreadDataFileMessage(const std::string& why) {
    // `why` stands before the advice because "The file" in the next paragraph refers back to it.
    return {"Backup has failed",
            Paragraphs({"The backup has failed: a payroll data file could not be read from the disc of the "
                        "payroll folder.",
                        why,
                        "The file has not been changed. Put right what stops it being read (a failing disc, "
                        "or no access to the file), or restore it from an earlier backup, and take the "
                        "backup again."}),
            Icon::Warning};
}

// The type test works only while the exception keeps its dynamic type, so callers must catch by
// reference, as RunBackup does; a copy into std::exception would turn a full disc into the
// unexpected error.
Message BackupFailure(const std::exception& e, AtTheTarget where) {
    Message m = dynamic_cast<const platform::DiskFullError*>(&e) ? DiscFullMessage()
                                                                 : UnexpectedBackupError(e.what());
    // The finished text goes back in as one paragraph, so the closing statement is set off in the
    // same way as the paragraphs before it.
    m.Text = Paragraphs({m.Text, WhatTheFailureChanged(where)});
    return m;
}

// Use it only while nothing has been written to the target, since each of its texts says so.
// RunBackup calls it for the stage that makes and checks the archive in the data folder.
Message DataFolderFailure(const std::exception& e) {
    const std::string unchanged =
        "Nothing has been written to the disc or backup site, and the payroll data have not been changed.";
    // The full disc returns early because its `unchanged` paragraph belongs before the advice; the
    // other two texts get it at the end.
    if (dynamic_cast<const platform::DiskFullError*>(&e))
        return {"Backup has failed",
                Paragraphs({"The backup has failed when compressing the payroll files.",
                            "The disc of the payroll folder is full.", unchanged,
                            "Make room on the disc of the payroll folder and try again"}),
                Icon::Information};
    // A data file that could not be read has a remedy of its own; anything else falls to the
    // general text.
    Message m = dynamic_cast<const platform::FileUnreadError*>(&e) ? UnreadDataFileMessage(e.what())
                                                                   : UnexpectedBackupError(e.what());
    m.Text = Paragraphs({m.Text, unchanged});
    return m;
}

// RunBackup ends here both when the target folder is missing and when a trial file cannot be made
// in it, so the wording has to cover an absent, an open and an unformatted disc at once.
Message NoDiscMessage(Medium kind) {
    if (kind == Medium::Floppy)
        return {
            "Error in Backup",
            Paragraphs(
                {"There is an error trying to write to the floppy disc",
                 "There is no disc present in the drive, or the disc drive is not properly closed, or the "
                 "floppy disc itself is not properly formatted.",
                 "Correct the error and try again"}),
            Icon::Warning};
    return {"Error in Backup",
            Paragraphs(
                {"There is an error trying to write to the backup site.",
                 "The payroll program has been unable to identify the site you have entered for the backup.",
                 "Correct the error and try again"}),
            Icon::Warning};
}

// RunRestore shows this for a folder that is not there and for a stamp that is missing or cannot
// be parsed. The operator cannot tell these apart, so one text lists the possible causes.
Message StampUnreadableMessage(Medium kind) {
    const std::string year = TaxYearText();
    // Begins with a space because it completes a sentence that ends in the tax year; both media
    // share it.
    const std::string earlier = " are different from the files in previous years.  If you need to produce "
                                "data from previous years you can "
                                "load the previous year's payroll program from the 15th section of the Setup "
                                "screen.  The Help button on "
                                "that screen will explain the method.";
    if (kind == Medium::Floppy)
        return {
            "Error in Restoring Payroll Data",
            Paragraphs({"There is an error when trying to read the floppy disc.",
                        "There is no disc present in the drive, the disc door is not properly closed, or the "
                        "floppy disc is not a backup of payroll data (taken in the " +
                            year + " tax year.).",
                        "Backup discs taken in previous tax years cannot be restored onto this system as the "
                        "payroll data files for the year " +
                            year + earlier,
                        "Correct the error and try again."}),
            Icon::Warning};
    return {
        "Error in Restoring Payroll Data",
        Paragraphs(
            {"There is an error when trying to read from the backup site.",
             "The backup may not be a backup of payroll data (taken in the " + year + " tax year.).",
             "Backups taken in previous tax years cannot be restored onto this system as the payroll data "
             "files for the year " +
                 year + earlier,
             "Correct the error and try again."}),
        Icon::Warning};
}

// The medium changes the suspected cause and the advice, but not the title or the closing reason.
// RunRestore binds `kind` in a lambda to give this the one-argument form that RefusalMessage
// takes.
Message NotDecompressedMessage(Medium kind, const std::string& why) {
    return {
        "Error in Restoring",
        Paragraphs(
            {"The restoring of payroll data has failed because the backup file could not be decompressed.",
             kind == Medium::Floppy
                 ? "The suggests that the floppy disc must be damaged and the backup file on the floppy "
                   "disc is corrupt."
                 : "The suggests that the backup files must be damaged or corrupt.",
             kind == Medium::Floppy
                 ? "If you have another recent payroll backup try to restore the data from it.  Keep all "
                   "your backup discs.  If you continue to have problems contact the HELPLINE.  The data "
                   "can often be extracted from floppies even if the floppy seems to be faulty."
                 : "If you have another recent payroll backup try to restore the data from it.  If you "
                   "continue to have problems contact the HELPLINE.",
             why}),
        Icon::Information};
}

// `unreadable` is called for the Unreadable case alone, the one whose wording depends on where the
// archive came from: a disc, a site or a month's payrun. The other cases read the same for every
// source.
Message RefusalMessage(const RestoreRefusal& r,
                       const std::function<Message(const std::string&)>& unreadable) {
    switch (r.What) {
    case RestoreRefusal::Unreadable:
        return unreadable(r.Detail);
    case RestoreRefusal::ForeignEntry:
        return {"Fault in restoring data.",
                Paragraphs(
                    {"The backup file holds entries that are not files of the payroll data set: " + r.Detail +
                         ".",
                     "Nothing has been restored and nothing has been written outside the payroll folder.",
                     "Try with another backup if you have one.  If this fails contact the helpline for "
                     "advice."}),
                Icon::Error};
    case RestoreRefusal::NotADataSet:
        return {"Fault in restoring data.",
                Paragraphs({"The backup file is not a whole backup of the payroll data.", r.Detail,
                            "Nothing has been restored.", "Try with another backup if you have one."}),
                Icon::Error};
    // Here the detail is the whole message, so it must be a complete sentence; the case for
    // foreign entries builds it into one of its own.
    case RestoreRefusal::InUseUnread:
        return {"Fault in restoring data.", Paragraphs({r.Detail}), Icon::Error};
    // Leaves the switch for the text below it, which also serves as the ending for a value outside
    // the enumeration. With no default label, a compiler that checks enum switches can point out a
    // newly added case.
    case RestoreRefusal::WriteFailed:
        break;
    }
    return {"Fault in restoring data.",
            Paragraphs({"The backup could not be unpacked in the payroll folder: " + r.Detail,
                        "Nothing has been restored."}),
            Icon::Error};
}

// `Stands` tells whether the restored files are in use in spite of the fault. PutBackStaged reads
// the same flag to decide between Done and Failed, so the message and the outcome agree.
Message SwapFailedMessage(const SwapFailure& f) {
    return {"Fault in restoring data.",
            Paragraphs({(f.Stands ? "The restored files have been put in place, but: "
                                  : "The restored files could not be put in place: ") +
                            f.Detail,
                        f.Outcome}),
            Icon::Error};
}

} // namespace backup
