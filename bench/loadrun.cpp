/*
 * Builds the pieces a load run shares: per-index account records, a throwaway data folder, a
 * started service, connected clients and a keepalive schedule with per-answer delays. connectAll
 * opens connections in waves and waits for greetings. drain runs the clients until the incoming
 * byte count stops changing. percentile reduces the delays that TKeepAlives::window collects.
 * TKeepAlives keeps, per client, a due time and a queue of unanswered send times, and matches
 * answers to sends in arrival order.
 */
#include "loadrun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "proto/wirevalues.h"

namespace kf::load {

std::string accountName(int i) { return "load" + std::to_string(i); }

TRegisterToServer registration(int i) {
    TRegisterToServer m;
    m.username = accountName(i);
    m.password = "pw" + std::to_string(i);
    m.email = accountName(i) + "@example.com";
    m.clientVersion = clientVersion;
    return m;
}

TLoginToServer login(int i) {
    TLoginToServer m;
    m.username = accountName(i);
    m.password = "pw" + std::to_string(i);
    m.clientVersion = clientVersion;
    return m;
}

TDataDir::TDataDir() {
    char pattern[] = "/tmp/kf_load_XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable array rather than
    // a string literal.
    path = mkdtemp(pattern);
}

TDataDir::~TDataDir() { std::filesystem::remove_all(path); }

bool startService(TServiceProcess& service, const std::string& program, const TDataDir& data,
                  std::vector<std::string> extra) {
    // Port 0 is passed, and start reads the real port back from the service's output.
    std::vector<std::string> args{"--port", "0", "--data", data.path.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    if (!service.start(program, args, &error)) {
        std::fprintf(stderr, "kf_load: %s\n", error.c_str());
        return false;
    }
    return true;
}

// They open in waves, as clients coming back over a network would: a burst
// far beyond the kernel's accept queue loses handshakes that only a client
// speaking first would repair.
bool connectAll(TLoadClients& clients, int n) {
    constexpr int kWave = 500;
    clients.closeAll();
    while (clients.size() < n) {
        // Each wave is at most kWave, e.g. n = 1200 opens 500, 500, then 200.
        clients.add(std::min(kWave, n - clients.size()));
        // Waits up to 10 s until all but a tenth of a wave (50) are greeted, so a few slow
        // handshakes do not hold up the next wave.
        clients.runUntil([&] { return clients.counts().greeted >= clients.size() - kWave / 10; }, 10);
    }
    // The last wait, up to 120 s, needs every one of the n greetings.
    return clients.runUntil([&] { return clients.counts().greeted >= n; }, 120);
}

void drain(TLoadClients& clients) {
    long last = -1;
    // last starts at -1, so at least one half-second run happens; the loop ends after a run that
    // adds no bytes.
    while (last != clients.counts().bytesIn) {
        last = clients.counts().bytesIn;
        clients.runUntil([] { return false; }, 0.5);
    }
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank: for 10 values and p = 0.95, ceil(9.5) = 10 gives index 9; p = 0 gives rank 0,
    // which is clamped to index 0.
    const std::size_t rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::min(v.size() - 1, rank == 0 ? 0 : rank - 1)];
}

TKeepAlives::TKeepAlives(int n) : due_(n), waiting_(n), t0_(clock_type::now()) {
    // Spreads first sends over the first 5 s, e.g. n = 4 gives 0, 1.25, 2.5 and 3.75.
    for (int i = 0; i < n; ++i) due_[i] = 5.0 * i / n;
}

void TKeepAlives::tick(TLoadClients& clients) {
    const double t = now();
    for (std::size_t i = 0; i < due_.size(); ++i)
        if (due_[i] <= t) {
            clients.send(static_cast<int>(i), TKeepAliveToServer{});
            waiting_[i].push_back(t);
            // Advances from the scheduled time rather than from t, so a late tick does not shift
            // later sends; a client more than 5 s behind still sends only once per tick.
            due_[i] += 5.0;
            ++sent_;
        }
}

void TKeepAlives::answered(int i) {
    // An answer with no keepalive outstanding for that client is ignored.
    if (i < 0 || i >= static_cast<int>(waiting_.size()) || waiting_[i].empty()) return;
    const double t = now();
    // Pairs the answer with the oldest unanswered send, first in, first out.
    answers_.push_back({t, 1000 * (t - waiting_[i].front())});
    waiting_[i].pop_front();
}

std::vector<double> TKeepAlives::window(double from, double to) const {
    std::vector<double> ms;
    for (const TAnswer& a : answers_)
        if (a.at >= from && a.at <= to) ms.push_back(a.ms);
    // Unanswered keepalives count with their age at `to`, so a stalled service shows up as large
    // delays instead of none.
    for (const std::deque<double>& w : waiting_)
        for (double sentAt : w)
            if (sentAt <= to) ms.push_back(1000 * (to - sentAt));
    return ms;
}

}  // namespace kf::load
