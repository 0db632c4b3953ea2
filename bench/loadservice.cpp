/*
 * Starts or follows a service process and reads its figures from /proc. start spawns the program
 * with stdout piped and stderr sent to /dev/null, waits for the line naming its port, then closes
 * the pipe. stop terminates and reaps only a process this object started. The figure readers parse
 * /proc/<pid>/stat, each thread's schedstat and /proc/<pid>/status, and give 0 when the file or
 * field is not found.
 */
#include "loadservice.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kf::load {

namespace {

// Reads one line from fd within the timeout; false on end or timeout.
bool readLine(int fd, std::string* line, int timeoutMs) {
    line->clear();
    char c = 0;
    while (true) {
        pollfd p{fd, POLLIN, 0};
        // Every byte waits the full timeout afresh, so a slowly written line can take longer than
        // timeoutMs in all; poll returns 0 on timeout and a negative value on error.
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        if (read(fd, &c, 1) != 1) return false;
        if (c == '\n') return true;
        line->push_back(c);
    }
}

}  // namespace

bool TServiceProcess::start(const std::string& program, const std::vector<std::string>& args, std::string* error) {
    int out[2];
    if (pipe(out) != 0) {
        *error = "pipe failed";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout becomes the pipe's write end, and the child drops the read end.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end so that a read reports end of file once the child's stdout
    // closes.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        *error = "cannot start " + program + ": " + std::strerror(rc);
        pid_ = -1;
        return false;
    }
    // Set before reading the line, so the stop() in the failure path below does terminate the
    // child.
    owned_ = true;
    std::string line;
    const bool ok = readLine(out[0], &line, 30000);
    close(out[0]);
    const std::size_t at = line.find("listening on ");
    const std::size_t colon = line.find(':', at == std::string::npos ? 0 : at);
    if (!ok || at == std::string::npos || colon == std::string::npos) {
        *error = "the service did not say where it listens: " + line;
        stop();
        return false;
    }
    // stoi stops at the first non-digit after the colon.
    port_ = static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
    return true;
}

void TServiceProcess::stop() {
    // Attached services are left running; pid_ is reset below, so a second call does nothing.
    if (pid_ <= 0 || !owned_) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

double TServiceProcess::cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name in parentheses; utime and stime are fields 14 and 15.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    // Skips ") " so the stream starts at field 3.
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    // Reads fields 3 through 15 and sums only 14 (utime) and 15 (stime), in clock ticks, divided
    // below by ticks per second.
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i >= 14) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

namespace {
// The first number in schedstat is the time spent on a processor in nanoseconds; a missing file
// leaves 0.
double schedSeconds(const std::string& path) {
    std::ifstream in(path);
    double ns = 0;
    in >> ns;
    return ns / 1e9;
}
}  // namespace

double TServiceProcess::threadSeconds() const {
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    double total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error))
        total += schedSeconds(task.path().string() + "/schedstat");
    return total;
}

double TServiceProcess::loopSeconds() const {
    // The main thread's task id is the process id.
    return schedSeconds("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/schedstat");
}

long TServiceProcess::statusKb(const char* key) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string name;
    long kb = 0;
    // Compares each line's first word with the key, colon included (e.g. "VmRSS:"), and otherwise
    // skips the rest of the line.
    while (status >> name) {
        if (name == key) {
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

long TServiceProcess::residentKb() const { return statusKb("VmRSS:"); }
long TServiceProcess::peakResidentKb() const { return statusKb("VmHWM:"); }

}  // namespace kf::load
