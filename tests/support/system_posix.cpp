/*
 * Runs the program under test as a child process and gives the tests temporary directories and
 * directory snapshots on POSIX systems. startBinary forks with pipes on the child's output and
 * error streams, finishBinary drains both and collects the exit status, and runBinary does one
 * after the other. A run that was started has to go to finishBinary once, since that closes the
 * read ends and reaps the child. The directory helpers use lstat, so a symbolic link is handled as
 * itself and not as its target.
 */
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/system.h"
#include "support/test_support.h"

// Declared outside the namespace so that it names the C library's global variable.
extern char** environ;

namespace calsum::test {
namespace {

// Because of lstat, a link to a directory is unlinked and the tree behind it stays. The entries go
// first, as rmdir refuses a directory that is not empty. A path that does not exist is ignored.
void removeTree(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode)) {
        for (const std::string& name : listDirectory(path)) removeTree(path + "/" + name);
        ::rmdir(path.c_str());
    } else {
        ::unlink(path.c_str());
    }
}

}  // namespace

TempDir::TempDir() {
    // An empty TMPDIR counts as unset.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/calsum-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable buffer with a closing
    // null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        ADD_FAILURE() << "mkdtemp failed";
    path = buffer.data();
}

TempDir::~TempDir() {
    removeTree(path);
}

// True for whatever has that name, directories and dangling links included.
bool fileExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// A directory that cannot be opened gives an empty list, the same as an empty one. The names are
// collected before the caller acts on them, so removeTree can delete entries without disturbing
// the scan.
std::vector<std::string> listDirectory(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr)
        return names;
    while (struct dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting keeps results the same between runs.
    std::sort(names.begin(), names.end());
    return names;
}

// A snapshot for comparing before and after. Mode, inode and link count are included, so a file
// replaced by one with equal bytes can still show up. Subdirectories are not entered.
std::map<std::string, std::string> directoryState(const std::string& path) {
    std::map<std::string, std::string> state;
    for (const std::string& name : listDirectory(path)) {
        const std::string file = path + "/" + name;
        struct stat info;
        if (::lstat(file.c_str(), &info) != 0)
            continue;
        if (S_ISLNK(info.st_mode)) {
            char target[4096];
            const ssize_t length = ::readlink(file.c_str(), target, sizeof target);
            // readlink adds no closing null, so the length it returns is used; a failure returns
            // -1 and becomes an empty target.
            state[name] = "link to " + std::string(target, std::max<ssize_t>(length, 0));
            continue;
        }
        char facts[96];
        std::snprintf(facts, sizeof facts, " mode %o inode %llu links %llu",
                      static_cast<unsigned>(info.st_mode),
                      static_cast<unsigned long long>(info.st_ino),
                      static_cast<unsigned long long>(info.st_nlink));
        // Content is read from regular files alone; opening a pipe, for example, could block.
        state[name] = (S_ISREG(info.st_mode) ? readFile(file) : std::string()) + facts;
    }
    return state;
}

namespace {

// The descriptor the run reads as standard input; -1 when it cannot be made.
int standardInputFor(const StandardInput& input) {
    if (!input.piped) {
        // With no file named, the child reads /dev/null and meets end of file at once instead of
        // waiting on the tests' own input.
        const int fd =
            ::open(input.file.empty() ? "/dev/null" : input.file.c_str(), O_RDONLY | O_CLOEXEC);
        // The position belongs to the open file, which fork and dup2 share, so the child starts
        // reading at this offset.
        if (fd >= 0 && input.offset > 0)
            ::lseek(fd, static_cast<off_t>(input.offset), SEEK_SET);
        return fd;
    }
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    const std::string& bytes = *input.piped;
    // The pipe holds the bytes before the run starts, so no write can meet a closed end.
    if (bytes.size() > 65536 ||
        ::write(ends[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        ADD_FAILURE() << "the bytes do not fit in a pipe";
    ::close(ends[1]);
    // The write end is closed by now, before the fork, so the child meets end of file after the
    // last byte.
    return ends[0];
}

}  // namespace

StartedRun startBinary(const std::vector<std::string>& arguments, const std::string& cwd,
                       const std::map<std::string, std::string>& environment,
                       const std::vector<int>& closed, const StandardInput& input,
                       const std::string& program) {
    std::vector<std::string> inherited;
    for (char** e = environ; *e != nullptr; ++e) inherited.push_back(*e);
    std::vector<std::string> envStrings = childEnvironment(inherited, environment);

    int outPipe[2], errPipe[2];
    StartedRun run;
    if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0)
        return run;
    const int inputFd = standardInputFor(input);
    pid_t pid = ::fork();
    // In the child, failures leave through _exit with 127, which skips the exit handlers and
    // buffered output inherited from the test process.
    if (pid == 0) {
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        ::close(outPipe[1]);
        ::close(errPipe[1]);
        if (inputFd >= 0)
            ::dup2(inputFd, 0);  // dup2 clears close-on-exec on the copy
        // Comes before execve, so a relative program path is looked up from cwd.
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(127);
        // Closed after the streams are set up, so a test can take away descriptors 0, 1 or 2
        // themselves.
        for (int fd : closed) ::close(fd);
        std::vector<char*> argv;
        std::string path = program;
        argv.push_back(path.data());
        // Copied because argv wants pointers to writable characters; the copies must live until
        // execve.
        std::vector<std::string> args = arguments;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : envStrings) envp.push_back(e.data());
        envp.push_back(nullptr);
        ::execve(path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (inputFd >= 0)
        ::close(inputFd);
    // The parent has closed its write ends by now. One left open would keep finishBinary waiting
    // for an end of file that cannot come.
    run.pid = pid;
    run.standardOutput = outPipe[0];
    run.console = errPipe[0];
    return run;
}

// Both pipes are watched together: reading one to its end first could hang once the child fills
// the other and stops.
RunResult finishBinary(StartedRun& run) {
    RunResult result;
    struct pollfd fds[2] = {{static_cast<int>(run.standardOutput), POLLIN, 0},
                            {static_cast<int>(run.console), POLLIN, 0}};
    std::string* sinks[2] = {&result.standardOutput, &result.console};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0)
            break;
        for (int i = 0; i < 2; ++i) {
            // A hang-up without data also sets revents, and the read below then returns 0 and
            // closes that side.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so the finished pipe no longer wakes the loop.
                fds[i].fd = -1;
                --open;
            } else {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    int status = 0;
    ::waitpid(static_cast<pid_t>(run.pid), &status, 0);
    // Death by a signal is reported as 128 plus its number, as shells do: signal 9 gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

RunResult runBinary(const std::vector<std::string>& arguments, const std::string& cwd,
                    const std::map<std::string, std::string>& environment,
                    const std::vector<int>& closed, const StandardInput& input,
                    const std::string& program) {
    StartedRun run = startBinary(arguments, cwd, environment, closed, input, program);
    // A negative pid means there is no child, so there is nothing to drain or wait for.
    if (run.pid < 0)
        return {};
    return finishBinary(run);
}

}  // namespace calsum::test
