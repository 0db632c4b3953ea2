#pragma once
// The service process a load run measures: started by the run (with its
// own data folder) or given by port and process id. Figures come from
// /proc: processor time and resident memory.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kf::load {

class TServiceProcess {
public:
    ~TServiceProcess() { stop(); }

    // Starts `program args...` and waits for its "listening on ADDRESS:PORT" line.
    bool start(const std::string& program, const std::vector<std::string>& args, std::string* error);
    // A service someone else started.
    void attach(pid_t pid, std::uint16_t port) {
        pid_ = pid;
        port_ = port;
        owned_ = false;
    }
    // SIGTERM to a service this run started, and wait for it.
    void stop();

    pid_t pid() const { return pid_; }
    std::uint16_t port() const { return port_; }
    // User plus system time of the process so far (in clock ticks).
    double cpuSeconds() const;
    // Processor time to the nanosecond: of every thread alive now (those that
    // ended are not counted), and of the main thread alone, the service's
    // event loop.
    double threadSeconds() const;
    double loopSeconds() const;
    long residentKb() const;      // VmRSS
    long peakResidentKb() const;  // VmHWM

private:
    long statusKb(const char* key) const;

    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    bool owned_ = false;
};

}  // namespace kf::load
