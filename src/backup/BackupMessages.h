#pragma once
// The messages the backups and restores give the operator when they fail.
#include <exception>
#include <functional>
#include <string>

#include "backup/BackupRestore.h"
#include "backup/DataSetRestore.h"

namespace backup {

// Where a failed backup stopped: before the previous backup at the disc or site was replaced, or after.
enum class AtTheTarget { Kept, Replaced };

Message DiscFullMessage();
Message UnexpectedBackupError(const std::string& why);
// The failure of a backup, saying what it changed at the disc or site.
Message BackupFailure(const std::exception& e, AtTheTarget where);
// A failure in the data folder, before anything is written to the disc or site.
Message DataFolderFailure(const std::exception& e);
Message NoDiscMessage(Medium kind);
Message StampUnreadableMessage(Medium kind);
Message NotDecompressedMessage(Medium kind, const std::string& why);
// The message for an archive that cannot be put back, whatever put it there.
Message RefusalMessage(const RestoreRefusal& r, const std::function<Message(const std::string&)>& unreadable);
Message SwapFailedMessage(const SwapFailure& f);

} // namespace backup
