// kf_load: the master server of the local service under many clients.
//
//   kf_load [--service PATH | --attach PORT:PID] [--connections N]
//           [--hash-logins M] [--keepalive-seconds S] [--unbounded N]
//   kf_load [--service PATH] --chat N[,N...] [--public-lines K] [--private-lines M]
//           [--team-members T] [--team-lines L] [--burst-lines B] [--lock-seconds S]
//
// With --service (default: kickfield-service beside this program's build)
// it starts the service itself, each phase on a fresh data folder:
//  1. real password hashes: M accounts register, then log in all at once:
//     registrations and logins per second;
//  2. N clients (cheapest hashes) register, drop their connections and come
//     back all at once (a login storm after a restart): the storm's service
//     time and `userConnected` records, then keepalives every 5 s per client
//     for S seconds: service time per keepalive, and the service's resident
//     memory with N clients logged in;
//  3. the same storm with every login told to everyone (--announce-rate 0)
//     for comparison, at the smaller client count given by --unbounded.
// With --attach only phase 2 runs, against the service given.
//
// With --chat only the chat phase runs, once per client count, each on a
// fresh service: N clients register and stay logged in (keepalives every
// 5 s, spread out), then K public lines, one at a time from different
// senders, M private lines between different pairs, and L team lines from
// outsiders to teams of 50 (T clients join regional teams first): the time
// from sending a line to its arrival at every receiver (p50, p99, slowest),
// the service's processor time per line and its resident memory. Then B team
// lines all at once from different clients (lines a second), and the delay
// of keepalive answers and private lines while the administration command
// bans a player and while a writer holds the database's write lock for S
// seconds as players save their appearance.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <QCoreApplication>

#include "loadchat.h"
#include "loadrun.h"
#include "service/net/process.h"

using namespace kf;
using namespace kf::load;

namespace {

struct TOptions {
    std::string service;
    int attachPort = 0;
    int attachPid = 0;
    int connections = 10000;
    int hashLogins = 100;
    int keepAliveSeconds = 30;
    int unbounded = 2000;
    std::vector<int> chatCounts;
    TChatOptions chat;
};

bool startService(TServiceProcess& service, const TOptions& o, const TDataDir& data, std::vector<std::string> extra) {
    return load::startService(service, o.service, data, std::move(extra));
}

void realHashPhase(const TOptions& o) {
    if (o.hashLogins <= 0) return;
    TDataDir data;
    TServiceProcess service;
    if (!startService(service, o, data, {})) return;
    TLoadClients clients(service.port());
    const int m = o.hashLogins;
    if (!connectAll(clients, m)) return (void)std::printf("  could not connect %d clients\n", m);
    auto t = clock_type::now();
    if (!authenticateAll(clients, m, registration, 600)) return (void)std::printf("  registrations timed out\n");
    const double registerTime = since(t);
    clients.closeAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    clients.resetCounts();
    if (!connectAll(clients, m)) return (void)std::printf("  could not reconnect\n");
    const double cpu0 = service.cpuSeconds();
    t = clock_type::now();
    if (!authenticateAll(clients, m, login, 600)) return (void)std::printf("  logins timed out\n");
    const double loginTime = since(t);
    std::printf("Real password hashes (Argon2id, standard cost), %d accounts:\n", m);
    std::printf("  registrations per second  %.1f\n", m / registerTime);
    std::printf("  logins per second         %.1f  (service time %.1f ms per login)\n", m / loginTime,
                1000 * (service.cpuSeconds() - cpu0) / m);
    std::printf("  peak resident memory      %.1f MB\n", service.peakResidentKb() / 1024.0);
}

struct TStorm {
    double seconds = 0;
    double cpu = 0;
    long records = 0;
    bool ok = false;
};

// All n clients come back at once and log in.
TStorm loginStorm(TServiceProcess& service, TLoadClients& clients, int n) {
    clients.closeAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    clients.resetCounts();
    TStorm s;
    const double cpu0 = service.cpuSeconds();
    const auto t = clock_type::now();
    if (!connectAll(clients, n) || !authenticateAll(clients, n, login, 600)) return s;
    drain(clients);
    s.seconds = since(t);
    s.cpu = service.cpuSeconds() - cpu0;
    s.records = clients.counts().userConnected;
    s.ok = true;
    return s;
}

void printStorm(const char* what, int n, const TStorm& s) {
    if (!s.ok) return (void)std::printf("  %s: timed out\n", what);
    std::printf("  %s, %d clients: %.1f s, service time %.2f s, %ld userConnected records (%.1f per login)\n", what, n,
                s.seconds, s.cpu, s.records, double(s.records) / n);
}

void keepAlivePhase(TServiceProcess& service, TLoadClients& clients, int n, int seconds) {
    clients.resetCounts();
    const double cpu0 = service.cpuSeconds();
    const auto t0 = clock_type::now();
    TKeepAlives keepAlives(n);
    clients.runUntil([&] { return since(t0) >= seconds; }, seconds + 5, [&] { keepAlives.tick(clients); });
    const long sent = keepAlives.sent();
    drain(clients);
    const double cpu = service.cpuSeconds() - cpu0;
    std::printf("  keepalives: %ld sent, %ld answered in %d s; service time %.1f us per keepalive (%.1f%% of a core)\n",
                sent, clients.counts().usersOnline, seconds, 1e6 * cpu / std::max<long>(sent, 1),
                100 * cpu / seconds);
}

void scalePhase(const TOptions& o, TServiceProcess& service) {
    const int n = o.connections;
    TLoadClients clients(service.port());
    auto t = clock_type::now();
    if (!connectAll(clients, n))
        return (void)std::printf("  only %ld of %d clients greeted (%ld connected, %ld closed)\n", clients.counts().greeted, n,
                                 clients.counts().connected, clients.counts().closed);
    std::printf("%d clients (cheapest hashes):\n  connected and greeted in %.1f s\n", n, since(t));
    t = clock_type::now();
    if (!authenticateAll(clients, n, registration, 600))
        return (void)std::printf("  registrations timed out (%ld)\n", clients.counts().loginReplies);
    drain(clients);
    std::printf("  registered and logged in in %.1f s; service resident memory %.1f MB\n", since(t),
                service.residentKb() / 1024.0);
    printStorm("login storm", n, loginStorm(service, clients, n));
    std::printf("  resident memory with %d clients logged in: %.1f MB (peak %.1f MB)\n", n,
                service.residentKb() / 1024.0, service.peakResidentKb() / 1024.0);
    keepAlivePhase(service, clients, n, o.keepAliveSeconds);
    std::printf("  resident memory after the keepalives: %.1f MB\n", service.residentKb() / 1024.0);
}

void unboundedPhase(const TOptions& o) {
    if (o.unbounded <= 0) return;
    for (const char* rate : {"2", "0"}) {
        TDataDir data;
        TServiceProcess service;
        if (!startService(service, o, data, {"--fast-hash", "--announce-rate", rate})) return;
        TLoadClients clients(service.port());
        if (!connectAll(clients, o.unbounded) || !authenticateAll(clients, o.unbounded, registration, 600)) return;
        drain(clients);
        const std::string what = std::string("login storm, --announce-rate ") + rate;
        printStorm(what.c_str(), o.unbounded, loginStorm(service, clients, o.unbounded));
        std::printf("    peak resident memory %.1f MB\n", service.peakResidentKb() / 1024.0);
    }
}

bool parse(int argc, char** argv, TOptions* o) {
    o->service = (std::filesystem::path(argv[0]).parent_path() / "../bin/kickfield-service").string();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--service") o->service = next();
        else if (a == "--attach") {
            const std::string v = next();
            const std::size_t colon = v.find(':');
            if (colon == std::string::npos) return false;
            o->attachPort = std::atoi(v.substr(0, colon).c_str());
            o->attachPid = std::atoi(v.substr(colon + 1).c_str());
        } else if (a == "--connections") o->connections = std::atoi(next().c_str());
        else if (a == "--hash-logins") o->hashLogins = std::atoi(next().c_str());
        else if (a == "--keepalive-seconds") o->keepAliveSeconds = std::atoi(next().c_str());
        else if (a == "--unbounded") o->unbounded = std::atoi(next().c_str());
        else if (a == "--chat") {
            const std::string list = next();
            for (std::size_t at = 0; at < list.size();) {
                const std::size_t comma = std::min(list.find(',', at), list.size());
                const int count = std::atoi(list.substr(at, comma - at).c_str());
                if (count <= 0) return false;
                o->chatCounts.push_back(count);
                at = comma + 1;
            }
            if (o->chatCounts.empty()) return false;
        } else if (a == "--public-lines") o->chat.publicLines = std::atoi(next().c_str());
        else if (a == "--private-lines") o->chat.privateLines = std::atoi(next().c_str());
        else if (a == "--team-members") o->chat.teamMembers = std::atoi(next().c_str());
        else if (a == "--team-lines") o->chat.teamLines = std::atoi(next().c_str());
        else if (a == "--burst-lines") o->chat.burstLines = std::atoi(next().c_str());
        else if (a == "--lock-seconds") o->chat.lockSeconds = std::atof(next().c_str());
        else return false;
    }
    o->chat.service = o->service;
    return o->connections > 0 && o->chat.publicLines >= 0 && o->chat.privateLines >= 0 && o->chat.teamLines >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // the database driver of the held-lock run
    TOptions o;
    if (!parse(argc, argv, &o)) {
        std::fprintf(stderr,
                     "usage: kf_load [--service PATH | --attach PORT:PID] [--connections N] [--hash-logins M]\n"
                     "               [--keepalive-seconds S] [--unbounded N]\n"
                     "       kf_load [--service PATH] --chat N[,N...] [--public-lines K] [--private-lines M]\n"
                     "               [--team-members T] [--team-lines L] [--burst-lines B] [--lock-seconds S]\n");
        return 2;
    }
    const long files = raiseFileLimit();
    const int most = o.chatCounts.empty() ? o.connections : *std::max_element(o.chatCounts.begin(), o.chatCounts.end());
    if (files < most + 64) std::fprintf(stderr, "kf_load: only %ld open files allowed\n", files);
    if (!o.chatCounts.empty()) {
        for (int n : o.chatCounts) chatPhase(o.chat, n);
        return 0;
    }
    if (o.attachPort > 0) {
        TServiceProcess service;
        service.attach(o.attachPid, static_cast<std::uint16_t>(o.attachPort));
        scalePhase(o, service);
        return 0;
    }
    realHashPhase(o);
    {
        TDataDir data;
        TServiceProcess service;
        if (!startService(service, o, data, {"--fast-hash"})) return 1;
        scalePhase(o, service);
    }
    unboundedPhase(o);
    return 0;
}
