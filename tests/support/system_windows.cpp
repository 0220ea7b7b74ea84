/*
 * Windows side of the test support: temporary directories, listings, and runs of a program with
 * its standard channels redirected. startBinary builds the command line, environment block and
 * pipes and starts the process; finishBinary then drains both output pipes, waits and closes the
 * handles. Between the two, a StartedRun carries the handles as integers, with -1 in pid for a run
 * that did not start, so finishBinary is for started runs only, and once for each.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "support/system.h"
#include "support/test_support.h"

namespace calsum::test {
namespace {

// Children go first, since RemoveDirectoryA removes only empty directories.
void removeTree(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // A directory link is itself removed, not walked into, so what it points to keeps its
    // contents. The attributes were read before the reset, which lifts the read-only flag that
    // would block deletion.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        for (const std::string& name : listDirectory(path)) removeTree(path + "/" + name);
        ::RemoveDirectoryA(path.c_str());
    } else if (!::DeleteFileA(path.c_str())) {
        ::RemoveDirectoryA(path.c_str());  // a link to a directory
    }
}

// One argument as the C runtime's command-line parser reads it back.
std::string quoted(const std::string& argument) {
    // An empty argument needs quotes too, or it would vanish from the command line.
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos)
        return argument;
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only in front of a quote: there n of them become 2n + 1, the odd
        // one escaping the quote. One backslash before a quote is written as three; in a\b the
        // single one stays.
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out.push_back(c);
    }
    // The closing quote follows, so trailing backslashes are doubled: one left single would escape
    // it.
    out.append(backslashes * 2, '\\');
    return out + "\"";
}

std::vector<std::string> inheritedEnvironment() {
    std::vector<std::string> entries;
    char* block = ::GetEnvironmentStringsA();
    // Entries lie end to end, each with its own NUL, and an empty one ends the block: after A=1
    // the next starts 4 bytes on.
    for (const char* entry = block; entry != nullptr && *entry != '\0';
         entry += std::strlen(entry) + 1)
        entries.push_back(entry);
    ::FreeEnvironmentStringsA(block);
    return entries;
}

// ReadFile fails once all write handles of the pipe are closed, which ends the loop. A write
// handle left open in this process would keep it waiting.
void readAll(HANDLE pipe, std::string& sink) {
    char buffer[65536];
    DWORD n = 0;
    while (::ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) sink.append(buffer, n);
}

// The handle the run reads as standard input (inheritable).
HANDLE standardInputFor(const StandardInput& input, SECURITY_ATTRIBUTES& inherit) {
    if (!input.piped) {
        const HANDLE file =
            ::CreateFileA(input.file.empty() ? "NUL" : input.file.c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
        LARGE_INTEGER offset;
        offset.QuadPart = static_cast<LONGLONG>(input.offset);
        // The position belongs to the opened file, which the inherited handle shares, so with
        // offset 10 the program first reads the eleventh byte.
        if (file != INVALID_HANDLE_VALUE && input.offset > 0)
            ::SetFilePointerEx(file, offset, nullptr, FILE_BEGIN);
        return file;
    }
    const std::string& bytes = *input.piped;
    HANDLE read = INVALID_HANDLE_VALUE, write = INVALID_HANDLE_VALUE;
    if (!::CreatePipe(&read, &write, &inherit, static_cast<DWORD>(bytes.size() + 4096)))
        return INVALID_HANDLE_VALUE;
    ::SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
    // The pipe holds the bytes before the run starts, so no write can meet a closed end.
    DWORD written = 0;
    // The size is tested first, so too many bytes never reach WriteFile, which could block with
    // nobody reading yet.
    if (bytes.size() > 65536 ||
        !::WriteFile(write, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        ADD_FAILURE() << "the bytes do not fit in a pipe";
    ::CloseHandle(write);
    // The only write end is closed, so the program reads the bytes and then meets the end of its
    // input.
    return read;
}

}  // namespace

TempDir::TempDir() {
    char base[MAX_PATH + 1];
    const DWORD length = ::GetTempPathA(sizeof base, base);
    const std::string prefix = std::string(base, length) + "calsum-test-";
    // CreateDirectoryA fails on an existing name, so success means that the directory is new; a
    // clash moves on to the next attempt number.
    for (unsigned attempt = 0; attempt < 1000 && path.empty(); ++attempt) {
        const std::string candidate = prefix + std::to_string(::GetCurrentProcessId()) + "-" +
                                      std::to_string(::GetTickCount64() % 100000) + "-" +
                                      std::to_string(attempt);
        if (::CreateDirectoryA(candidate.c_str(), nullptr))
            path = candidate;
    }
    if (path.empty())
        ADD_FAILURE() << "no temporary directory";
}

TempDir::~TempDir() {
    removeTree(path);
}

// True for directories too, and for a link whose target is missing, since the attributes are those
// of the link itself.
bool fileExists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> listDirectory(const std::string& path) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE search = ::FindFirstFileA((path + "/*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = entry.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (::FindNextFileA(search, &entry));
    ::FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// Only names and bytes are recorded here: a rewrite with equal bytes leaves the state equal, and
// subdirectories are not descended into.
std::map<std::string, std::string> directoryState(const std::string& path) {
    std::map<std::string, std::string> state;
    for (const std::string& name : listDirectory(path)) state[name] = readFile(path + "/" + name);
    return state;
}

StartedRun startBinary(const std::vector<std::string>& arguments, const std::string& cwd,
                       const std::map<std::string, std::string>& environment,
                       const std::vector<int>& closed, const StandardInput& standardInput,
                       const std::string& program) {
    StartedRun run;
    std::string commandLine = quoted(program);
    for (const std::string& argument : arguments) commandLine += " " + quoted(argument);
    std::string block;
    for (const std::string& entry : childEnvironment(inheritedEnvironment(), environment))
        block += entry + '\0';
    block += '\0';

    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE outRead, outWrite, errRead, errWrite;
    if (!::CreatePipe(&outRead, &outWrite, &inherit, 0))
        return run;
    if (!::CreatePipe(&errRead, &errWrite, &inherit, 0))
        return run;
    ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    HANDLE input = standardInputFor(standardInput, inherit);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // A closed standard handle is one the program is started without.
    HANDLE* standard[3] = {&startup.hStdInput, &startup.hStdOutput, &startup.hStdError};
    HANDLE given[3] = {input, outWrite, errWrite};
    for (int fd = 0; fd < 3; ++fd) {
        const bool isClosed = std::find(closed.begin(), closed.end(), fd) != closed.end();
        *standard[fd] = isClosed ? INVALID_HANDLE_VALUE : given[fd];
    }
    PROCESS_INFORMATION process = {};
    // A Wine server under load now and then refuses a start for no reason of the program's:
    // it is tried again before the run counts as not started, and the refusal is told.
    bool started = false;
    DWORD refusal = 0;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        if (attempt > 0)
            ::Sleep(200);
        // With no application name, the program is taken from the first token of the command line,
        // hence its quoting. The flags stay 0 because the block holds narrow characters.
        started = ::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                   block.data(), cwd.c_str(), &startup, &process);
        if (!started)
            refusal = ::GetLastError();
    }
    if (!started)
        ADD_FAILURE() << "the program could not be started: error " << refusal;
    ::CloseHandle(outWrite);
    ::CloseHandle(errWrite);
    ::CloseHandle(input);
    // This process has closed its copies of the write ends, so the reads in finishBinary can end
    // when the program exits.
    if (!started) {
        ::CloseHandle(outRead);
        ::CloseHandle(errRead);
        return run;
    }
    ::CloseHandle(process.hThread);
    // pid holds the process handle, not its id; finishBinary waits on it and closes it.
    run.pid = reinterpret_cast<std::intptr_t>(process.hProcess);
    run.standardOutput = reinterpret_cast<std::intptr_t>(outRead);
    run.console = reinterpret_cast<std::intptr_t>(errRead);
    return run;
}

RunResult finishBinary(StartedRun& run) {
    RunResult result;
    HANDLE process = reinterpret_cast<HANDLE>(run.pid);
    HANDLE outRead = reinterpret_cast<HANDLE>(run.standardOutput);
    HANDLE errRead = reinterpret_cast<HANDLE>(run.console);
    // Both pipes at once, so that neither can fill up and stop the program.
    std::thread errors(readAll, errRead, std::ref(result.console));
    readAll(outRead, result.standardOutput);
    errors.join();
    ::WaitForSingleObject(process, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process, &status);
    // Codes above 2147483647 turn negative: 0xC0000005 becomes -1073741819.
    result.status = static_cast<int>(status);
    ::CloseHandle(process);
    ::CloseHandle(outRead);
    ::CloseHandle(errRead);
    return result;
}

RunResult runBinary(const std::vector<std::string>& arguments, const std::string& cwd,
                    const std::map<std::string, std::string>& environment,
                    const std::vector<int>& closed, const StandardInput& input,
                    const std::string& program) {
    StartedRun run = startBinary(arguments, cwd, environment, closed, input, program);
    // The empty result has status -1 and no output.
    if (run.pid == -1)
        return {};
    return finishBinary(run);
}

}  // namespace calsum::test
