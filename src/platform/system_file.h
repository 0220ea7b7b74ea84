#pragma once
// The operating system's files under the text reader and writer: descriptors on POSIX,
// C runtime descriptors over handles on Windows. Every failure gives an error number for
// errorText.
#include <cstddef>
#include <string>

namespace calsum {

// -1 on failure. A directory fails with EISDIR.
int openFileForReading(const std::string& name, int& error);
// Created or truncated; exclusive: only a new file, never one that exists, never through
// a link. -1 on failure.
int openFileForWriting(const std::string& name, bool exclusive, int& error);
// Bytes read, 0 at the end, -1 on failure.
long long readFromFile(int fd, char* buffer, std::size_t size, int& error);
// Bytes written (some, perhaps not all), -1 on failure.
long long writeToFile(int fd, const char* bytes, std::size_t size, int& error);
bool closeFile(int fd, int& error);

}  // namespace calsum
