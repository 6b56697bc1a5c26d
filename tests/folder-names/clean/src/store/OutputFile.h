/*
 * Declares two functions that each turn a string into a platform::Folder.
 */
#pragma once
#include <string>

#include "platform/Folder.h"

namespace store {

platform::Folder OpenOutputFolder(const std::string& folder);
platform::Folder OpenFolderOfOutput(const std::string& path);

} // namespace store
