#pragma once
// What every phase of a load run shares: the accounts the clients use, a
// data folder of its own, starting the service, connecting and logging in
// many clients, and keepalives on the real clients' schedule with the time
// each one waited for its answer.
#include <chrono>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "loadclients.h"
#include "loadservice.h"

namespace kf::load {

using clock_type = std::chrono::steady_clock;
inline double since(clock_type::time_point t) {
    return std::chrono::duration<double>(clock_type::now() - t).count();
}

std::string accountName(int i);
TRegisterToServer registration(int i);
TLoginToServer login(int i);

// A temporary data folder that goes away with the phase.
struct TDataDir {
    std::filesystem::path path;
    TDataDir();
    ~TDataDir();
};

bool startService(TServiceProcess& service, const std::string& program, const TDataDir& data,
                  std::vector<std::string> extra);

// Opens n connections in waves and waits for every greeting.
bool connectAll(TLoadClients& clients, int n);

// Sends every client its record and waits for n login replies.
template <class Make>
bool authenticateAll(TLoadClients& clients, int n, Make make, double seconds) {
    const long before = clients.counts().loginReplies;
    for (int i = 0; i < n; ++i) clients.send(i, make(i));
    return clients.runUntil([&] { return clients.counts().loginReplies - before >= n; }, seconds);
}

// Lets late records arrive: runs until nothing came for half a second.
void drain(TLoadClients& clients);

// p in 0..1 of the values (0 when there are none).
double percentile(std::vector<double> v, double p);

// Keepalives every 5 s per client, spread evenly, as real clients send them
// (the service closes clients silent for a minute). Each answer's delay is
// kept with the time it arrived, so a window of the run can be looked at.
class TKeepAlives {
public:
    explicit TKeepAlives(int n);
    void tick(TLoadClients& clients);
    // Client i got its `usersOnline` answer.
    void answered(int i);
    long sent() const { return sent_; }
    // Seconds since the schedule began (the clock of window()).
    double now() const { return since(t0_); }
    // Delays (ms) of the answers that arrived between from and to, plus the
    // age of every answer still missing at `to`.
    std::vector<double> window(double from, double to) const;

private:
    struct TAnswer {
        double at = 0;
        double ms = 0;
    };
    std::vector<double> due_;
    std::vector<std::deque<double>> waiting_;  // send times of unanswered keepalives, per client
    std::vector<TAnswer> answers_;
    clock_type::time_point t0_;
    long sent_ = 0;
};

}  // namespace kf::load
