#pragma once
// A log as it was written, whether it lies plain or compressed by gzip (logrotate
// compresses old logs): the kind is told by the first two bytes, never by the name.
#include <cstdint>

#include "text/text_file.h"

namespace calsum {

// The bytes of the file open on fd, read and positioned with calls: unpacked, one gzip
// member after another, when it begins with the gzip magic, otherwise as they are. A
// damaged or cut compressed stream, or data after a member that is no member, is a read
// failure with zlib's reason ("unexpected end of file" for a stream cut short). Seeking a
// compressed file unpacks it again from its start up to the offset. The bytes begin at
// the file offset base (standard input that its caller left part-way through a file), and
// every offset counts from there.
ByteSource unpackedSource(const FileCalls& calls, int fd, uint64_t base = 0);

}  // namespace calsum
