#pragma once
// DOS text files on POSIX: written with CR LF line ends, read with CR LF folded to
// LF, 0x1A ending the file, and fgets-style reads of a bounded number of characters.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace calsum {

struct TextWriter {
    std::FILE* file = nullptr;
    bool failed = false;  // some write (or the close) did not succeed
};

// Creates (or truncates) a file for writing.
bool createTextFile(TextWriter& writer, const std::string& name);
// Creates a new file; fails when any file or link of that name exists.
bool createTextFileExclusive(TextWriter& writer, const std::string& name);
// Every "\n" is stored as CR LF; all other bytes unchanged.
void writeText(TextWriter& writer, std::string_view text);
void writeFormat(TextWriter& writer, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Closes the file; true when every write and the close succeeded.
bool closeTextFile(TextWriter& writer);

struct TextReader {
    int fd = -1;
    std::vector<char> block;
    std::size_t position = 0;
    std::size_t length = 0;
    bool atEnd = false;  // end of file, 0x1A or a read error seen
    bool readError = false;
};

// Opens a regular file (or device) for reading; a directory counts as a failure.
bool openTextFile(TextReader& reader, const std::string& name);
// Reads the next line, at most maxChars characters after CR LF folding, keeping its
// "\n" when it fits; the text is cut at its first NUL. False when nothing was read.
bool readTextLine(TextReader& reader, std::string& line, std::size_t maxChars);
void closeTextFile(TextReader& reader);

}  // namespace calsum
