#pragma once
// The operating system's files under the text reader and writer: descriptors on POSIX,
// C runtime descriptors over handles on Windows. Every failure gives an error number for
// errorText.
#include <cstddef>
#include <cstdint>
#include <string>

namespace calsum {

// -1 on failure. A directory fails with EISDIR.
int openFileForReading(const std::string& name, int& error);
// Standard input, as bytes (binary mode where the system has a text mode).
int standardInputForReading();
// Standard input as above, on a descriptor of its own that may be closed. -1 on failure.
int duplicateStandardInput(int& error);
// Created or truncated; exclusive: only a new file, never one that exists, never through
// a link. -1 on failure.
int openFileForWriting(const std::string& name, bool exclusive, int& error);
// Bytes read, 0 at the end, -1 on failure.
long long readFromFile(int fd, char* buffer, std::size_t size, int& error);
// Bytes written (some, perhaps not all), -1 on failure.
long long writeToFile(int fd, const char* bytes, std::size_t size, int& error);
bool closeFile(int fd, int& error);
// The next read starts at offset.
bool seekFile(int fd, uint64_t offset, int& error);
// Where the next read starts.
bool currentOffset(int fd, uint64_t& offset);
// A plain file, which can be read twice (not a pipe, a FIFO or a device).
bool isRegularFile(int fd);
// The size of a plain file; false for anything else.
bool regularFileSize(int fd, uint64_t& size);
// The file's bytes on the disk.
bool syncFile(int fd, int& error);
// Puts file from in the place of file to, in one step that leaves one or the other.
bool replaceFile(const std::string& from, const std::string& to, int& error);
// Makes a replacement in the directory of name last through a power cut, where the system
// needs a step of its own for that.
void syncDirectory(const std::string& name);
void removeFile(const std::string& name);

}  // namespace calsum
