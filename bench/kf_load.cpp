// kf_load: the master server of the local service under many clients.
//
//   kf_load [--service PATH | --attach PORT:PID] [--connections N]
//           [--hash-logins M] [--keepalive-seconds S] [--unbounded N]
//   kf_load [--service PATH] --chat N[,N...] [--public-lines K] [--private-lines M]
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
// senders, and M private lines between different pairs: the time from
// sending a line to its arrival at every receiver (p50, p99, slowest), the
// service's processor time per line and its resident memory.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "loadclients.h"
#include "loadservice.h"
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
    int publicLines = 20;
    int privateLines = 200;
};

using clock_type = std::chrono::steady_clock;
double since(clock_type::time_point t) { return std::chrono::duration<double>(clock_type::now() - t).count(); }

std::string accountName(int i) { return "load" + std::to_string(i); }

TRegisterToServer registration(int i) {
    TRegisterToServer m;
    m.username = accountName(i);
    m.password = "pw" + std::to_string(i);
    m.email = accountName(i) + "@example.com";
    m.clientVersion = "0092";
    return m;
}

TLoginToServer login(int i) {
    TLoginToServer m;
    m.username = accountName(i);
    m.password = "pw" + std::to_string(i);
    m.clientVersion = "0092";
    return m;
}

// A temporary data folder that goes away with the phase.
struct TDataDir {
    std::filesystem::path path;
    TDataDir() {
        char pattern[] = "/tmp/kf_load_XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TDataDir() { std::filesystem::remove_all(path); }
};

bool startService(TServiceProcess& service, const TOptions& o, const TDataDir& data, std::vector<std::string> extra) {
    std::vector<std::string> args{"--port", "0", "--data", data.path.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    if (!service.start(o.service, args, &error)) {
        std::fprintf(stderr, "kf_load: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Opens n connections and waits for every greeting. They open in waves, as
// clients coming back over a network would: a burst far beyond the kernel's
// accept queue loses handshakes that only a client speaking first would repair.
bool connectAll(TLoadClients& clients, int n) {
    constexpr int kWave = 500;
    clients.closeAll();
    while (clients.size() < n) {
        clients.add(std::min(kWave, n - clients.size()));
        clients.runUntil([&] { return clients.counts().greeted >= clients.size() - kWave / 10; }, 10);
    }
    return clients.runUntil([&] { return clients.counts().greeted >= n; }, 120);
}

// Sends every client its record and waits for n login replies.
template <class Make>
bool authenticateAll(TLoadClients& clients, int n, Make make, double seconds) {
    const long before = clients.counts().loginReplies;
    for (int i = 0; i < n; ++i) clients.send(i, make(i));
    return clients.runUntil([&] { return clients.counts().loginReplies - before >= n; }, seconds);
}

// Lets late records arrive: runs until nothing came for half a second.
void drain(TLoadClients& clients) {
    long last = -1;
    while (last != clients.counts().bytesIn) {
        last = clients.counts().bytesIn;
        clients.runUntil([] { return false; }, 0.5);
    }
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

// Keepalives every 5 s per client, spread evenly, as real clients send them:
// the service closes clients silent for a minute.
class TKeepAlives {
public:
    explicit TKeepAlives(int n) : due_(n), t0_(clock_type::now()) {
        for (int i = 0; i < n; ++i) due_[i] = 5.0 * i / n;
    }
    void tick(TLoadClients& clients) {
        const double now = since(t0_);
        for (std::size_t i = 0; i < due_.size(); ++i)
            if (due_[i] <= now) {
                clients.send(static_cast<int>(i), TKeepAliveToServer{});
                due_[i] += 5.0;
                ++sent_;
            }
    }
    long sent() const { return sent_; }

private:
    std::vector<double> due_;
    clock_type::time_point t0_;
    long sent_ = 0;
};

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

struct TDelivery {
    std::vector<clock_type::time_point> sentAt;  // by line number
    std::vector<int> arrived;                    // receivers so far, by line number
    std::vector<double> ms;                      // every arrival's delay
};

// Line texts carry their number after a tag: "p17 ...", "u3 ...".
int lineNumber(std::string_view text, char tag) {
    if (text.size() < 2 || text[0] != tag) return -1;
    return std::atoi(std::string(text.substr(1, text.find(' ') - 1)).c_str());
}

void arrive(TDelivery& d, int line) {
    if (line < 0 || line >= static_cast<int>(d.sentAt.size())) return;
    d.ms.push_back(1000 * std::chrono::duration<double>(clock_type::now() - d.sentAt[line]).count());
    ++d.arrived[line];
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::min(v.size() - 1, rank == 0 ? 0 : rank - 1)];
}

void printDelivery(const char* what, const TDelivery& d, long expected, double cpu) {
    std::printf("  %s: %zu of %ld arrivals; p50 %.2f ms, p99 %.2f ms, slowest %.2f ms; service time %.2f ms per line\n",
                what, d.ms.size(), expected, percentile(d.ms, 0.5), percentile(d.ms, 0.99),
                d.ms.empty() ? 0.0 : *std::max_element(d.ms.begin(), d.ms.end()),
                1000 * cpu / std::max<std::size_t>(d.sentAt.size(), 1));
}

// Sends line k (the record `make` builds) and waits until `receivers` have it.
template <class Make>
void sendLines(TLoadClients& clients, TKeepAlives& keepAlives, TDelivery& d, int lines, int receivers, Make make) {
    d.sentAt.resize(lines);
    d.arrived.assign(lines, 0);
    for (int k = 0; k < lines; ++k) {
        d.sentAt[k] = clock_type::now();
        make(k);
        clients.runUntil([&] { return d.arrived[k] >= receivers; }, 30, [&] { keepAlives.tick(clients); });
    }
}

std::string paddedText(char tag, int k) {
    std::string text = tag + std::to_string(k) + " ";
    while (text.size() < 60) text += "lorem ipsum ";
    return text.substr(0, 60);
}

void chatPhase(const TOptions& o, int n) {
    TDataDir data;
    TServiceProcess service;
    if (!startService(service, o, data, {"--fast-hash"})) return;
    TLoadClients clients(service.port());
    if (!connectAll(clients, n) || !authenticateAll(clients, n, registration, 600))
        return (void)std::printf("  chat with %d clients: could not log them all in\n", n);
    drain(clients);
    TKeepAlives keepAlives(n);
    std::printf("Chat with %d clients logged in (cheapest hashes):\n", n);
    std::printf("  service resident memory %.1f MB\n", service.residentKb() / 1024.0);

    TDelivery publicLines, privateLines;
    clients.onRecord = [&](int, const TMasterToClient& r) {
        if (const auto* p = std::get_if<TPublicChatToClient>(&r)) arrive(publicLines, lineNumber(p->text.view(), 'p'));
        if (const auto* c = std::get_if<TChatToClient>(&r)) arrive(privateLines, lineNumber(c->text.view(), 'u'));
    };
    // Senders differ from line to line, so no one meets the flood limit.
    double cpu0 = service.cpuSeconds();
    sendLines(clients, keepAlives, publicLines, o.publicLines, n, [&](int k) {
        TPublicChatToServer m;
        m.text = paddedText('p', k);
        clients.send((k * 7919) % n, m);
    });
    printDelivery("public line to everyone", publicLines, long(o.publicLines) * n, service.cpuSeconds() - cpu0);

    cpu0 = service.cpuSeconds();
    sendLines(clients, keepAlives, privateLines, o.privateLines, 1, [&](int k) {
        const int from = (2 * k) % n, to = (2 * k + 1) % n;
        TChatToServer m;
        m.kind = 1;
        m.addressee = accountName(to);
        m.text = paddedText('u', k);
        clients.send(from, m);
    });
    printDelivery("private line", privateLines, o.privateLines, service.cpuSeconds() - cpu0);
    std::printf("  service resident memory after the lines %.1f MB (peak %.1f MB); %ld clients closed\n",
                service.residentKb() / 1024.0, service.peakResidentKb() / 1024.0, clients.counts().closed);
    clients.onRecord = nullptr;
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
        } else if (a == "--public-lines") o->publicLines = std::atoi(next().c_str());
        else if (a == "--private-lines") o->privateLines = std::atoi(next().c_str());
        else return false;
    }
    return o->connections > 0 && o->publicLines >= 0 && o->privateLines >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    TOptions o;
    if (!parse(argc, argv, &o)) {
        std::fprintf(stderr,
                     "usage: kf_load [--service PATH | --attach PORT:PID] [--connections N] [--hash-logins M]\n"
                     "               [--keepalive-seconds S] [--unbounded N]\n"
                     "       kf_load [--service PATH] --chat N[,N...] [--public-lines K] [--private-lines M]\n");
        return 2;
    }
    const long files = raiseFileLimit();
    const int most = o.chatCounts.empty() ? o.connections : *std::max_element(o.chatCounts.begin(), o.chatCounts.end());
    if (files < most + 64) std::fprintf(stderr, "kf_load: only %ld open files allowed\n", files);
    if (!o.chatCounts.empty()) {
        for (int n : o.chatCounts) chatPhase(o, n);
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
