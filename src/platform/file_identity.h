#pragma once
// Whether two names mean one file, so that a report never overwrites the log it is made
// from, and the two reports are never one file.
#include <cstdint>
#include <string>

#include "text/text_file.h"

namespace calsum {

struct FileIdentity {
    bool exists = false;   // the name, links followed, reaches a file
    bool regular = false;  // ... and that file is a plain file
    uint64_t device = 0;
    uint64_t inode = 0;
    std::string location;  // for a name that does not exist: its resolved directory and
                           // base name; empty when the directory cannot be resolved
};

FileIdentity identifyFile(const std::string& name);
// The file an open reader reads.
FileIdentity identifyOpenFile(const TextReader& reader);
// The same device and inode when both exist, otherwise the same resolved location. A name
// that exists and is not a plain file (a device, a FIFO) is the same as no other.
bool sameFile(const FileIdentity& a, const FileIdentity& b);

}  // namespace calsum
