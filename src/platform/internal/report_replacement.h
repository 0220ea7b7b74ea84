#pragma once
// The system calls under the one way reports are replaced (report_file.cpp).
#include <string>

namespace calsum {

enum class TargetKind { none, regular, other };

// What the name is now: nothing, a plain file, or something else (a device, a FIFO, a
// directory, a link that leads nowhere in the end).
TargetKind examineTarget(const std::string& target);
// Whether this user may write the existing file; otherwise false with the error.
bool mayWriteFile(const std::string& target, int& error);
// A new file without a name in directory, where the system offers one; -1 otherwise.
int openUnnamedFile(const std::string& directory);
// Gives the unnamed file of fd the name (which must not exist).
bool nameUnnamedFile(int fd, const std::string& name, int& error);
// Gives the new file of fd everything of the existing file that a rename would lose:
// mode, owner, group, extended attributes. False with the error when it cannot.
bool giveAttributesOf(int fd, const std::string& target, int& error);
// A creation failed because no new file may be made there (not because of its name).
bool creationRefused(int error);

}  // namespace calsum
