#pragma once
// Shared helpers for the tests: temporary directories, files, and runs of the binary.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/store.h"
#include "support/posix_calls.h"

namespace calsum::test {

// A fresh directory under the system temporary directory, removed with its contents.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return path + "/" + name; }
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
// Names in a directory, sorted, without "." and "..".
std::vector<std::string> listDirectory(const std::string& path);
// Each name in the directory with what it is: a file's bytes, and on POSIX its mode,
// inode and number of links ("<bytes> mode 100644 inode 12 links 1"), a symbolic link's
// target ("link to <target>"), anything else its mode and inode. Equal states before and
// after a run mean that no file was replaced, rewritten, added or removed.
std::map<std::string, std::string> directoryState(const std::string& path);
// Every "\n" becomes CR LF, as report files store it.
std::string crlf(const std::string& text);

// The bytes as one gzip member.
std::string gzipped(const std::string& bytes);

bool contains(const std::string& text, const std::string& part);
bool endsWith(const std::string& text, const std::string& tail);
// An expected text with "<dir>" (where the program says it looked for a name) as directory.
std::string inDirectory(std::string text, const std::string& directory);

// A log of one caller who downloads one file: the smallest log that makes both reports.
inline const std::string kOneCallerLog =
    "+ 22 Jun 20:00:00 OPUS Begin, v1.03\n"
    "+ 22 Jun 20:29:26 OPUS Ann Lee calling\n"
    "= 22 Jun 20:35:00 OPUS DL-Z FILE.ZIP\n"
    "+ 22 Jun 20:45:00 OPUS Ann Lee off-line. Calls=3, Len=16, Today=16\n";

// A store with its tables allocated.
std::unique_ptr<Store> makeStore();

struct RunResult {
    int status = -1;
    std::string standardOutput;
    std::string console;  // stderr
};

// What a run of the binary reads on standard input: the null device, unless a file is
// named (opened as standard input) or bytes are given to come through a pipe (written into
// it before the run starts, so at most the 64 KiB a pipe holds).
struct StandardInput {
    std::string file;
    std::optional<std::string> piped;
    std::uint64_t offset = 0;  // where the named file stands when the run starts
};

// Runs the built calsum binary in directory cwd with SOURCE_DATE_EPOCH and TZ pinned
// (extra variables may be added or overridden; an empty value unsets one). Descriptors
// listed in closed (0, 1 or 2) are closed in the program instead of connected.
// The program run is the built binary, or a copy of it.
RunResult runBinary(const std::vector<std::string>& arguments, const std::string& cwd,
                    const std::map<std::string, std::string>& environment = {},
                    const std::vector<int>& closed = {}, const StandardInput& input = {},
                    const std::string& program = CALSUM_BINARY);

// A run of the binary that has been started and not yet collected: the process and the
// read ends of its two channels (descriptors on POSIX, handles on Windows).
struct StartedRun {
    std::intptr_t pid = -1;
    std::intptr_t standardOutput = -1;
    std::intptr_t console = -1;
};
StartedRun startBinary(const std::vector<std::string>& arguments, const std::string& cwd,
                       const std::map<std::string, std::string>& environment = {},
                       const std::vector<int>& closed = {}, const StandardInput& input = {},
                       const std::string& program = CALSUM_BINARY);
// Reads both channels to their end and waits; a signal n gives the status 128 + n.
RunResult finishBinary(StartedRun& run);

// SOURCE_DATE_EPOCH used by runBinary: 1988-06-05 09:03:07 UTC.
inline constexpr const char* kPinnedEpoch = "581504587";

}  // namespace calsum::test
