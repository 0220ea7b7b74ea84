#pragma once
// Whether two names mean one file, so that an output never overwrites the log or the
// configuration file it is made from, and two outputs are never one file.
#include <cstdint>
#include <string>

#include "text/text_file.h"

namespace calsum {

struct FileIdentity {
    bool exists = false;   // the name, links followed, reaches a file
    bool regular = false;  // ... and that file is a plain file
    uint64_t device = 0;
    uint64_t inode = 0;
    // Where the name leads, links followed (a dangling link: where its target would be):
    // the resolved directory and the base name; empty when the directory cannot be
    // resolved.
    std::string location;
};

FileIdentity identifyFile(const std::string& name);
// The file found under another name (a case-blind match), and the place name leads to.
FileIdentity identifyFileFoundAs(const std::string& name, const std::string& found);
// The file an open reader reads, opened under name (or under a case-blind match of it):
// that file, and the place the name itself leads to.
FileIdentity identifyOpenFile(const TextReader& reader, const std::string& name);
// A name that exists and is not a plain file (a device, a FIFO) is the same as no other.
// Otherwise: the same device and inode when both exist, or the same location.
bool sameFile(const FileIdentity& a, const FileIdentity& b);

}  // namespace calsum
