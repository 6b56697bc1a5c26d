#pragma once
// The one whole-file read of the platform layer, shared by the path calls and the folder handle.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The whole of the regular file open as `fd` (closed here; -1 when the open failed), `shown` naming it
// in messages. Throws FileError when it is no regular file or cannot be read, FileTooLargeError (unread)
// when it is larger than `maxBytes`.
std::string ReadOpenFile(int fd, const std::string& shown, std::uintmax_t maxBytes);

// As ReadOpenFile, each block handed to `piece` as it is read instead of kept (a throw from `piece` stops
// the read, the file closed).
using ReadPiece = std::function<void(const char* bytes, std::size_t count)>;
void ReadOpenFileInPieces(int fd, const std::string& shown, std::uintmax_t maxBytes, const ReadPiece& piece);

} // namespace platform
