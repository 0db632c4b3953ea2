/*
 * Measures chat delivery on one freshly started service: chatPhase logs n clients in and hands
 * them to TChatRun, whose run() installs a record callback and walks fixed phases in order. Every
 * line sent carries a one-letter tag and its number, so the callback can route each arrival to the
 * TDelivery of its phase and time it against that line's send time. Team membership is set first,
 * in joinTeams, because members_ and teams_ decide which clients send the later team lines. The
 * last two phases time keepalive answers and a steady stream of private lines while a separate
 * administration process, and then a held SQLite write lock, work on the same database.
 */
#include "loadchat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include "loadrun.h"
#include "proto/wirevalues.h"

// Handed to posix_spawn so the administration command gets this program's environment.
extern char** environ;

namespace kf::load {

namespace {

// The most members a team may have: the regional teams fill up to it.
constexpr int kTeamSize = 50;
// Members of the small team, all online.
constexpr int kSmallTeam = 3;

// sentAt and arrived are indexed by the line number parsed from the text, while ms gathers every
// arrival's delay in arrival order, so ms.size() is the total number of arrivals over all lines of
// the phase.
struct TDelivery {
    std::vector<clock_type::time_point> sentAt;  // by line number
    std::vector<int> arrived;                    // receivers so far, by line number
    std::vector<double> ms;                      // every arrival's delay
    void start(int lines) {
        // Every slot starts at now; sendLines and chatter overwrite a slot just before that line
        // goes out, so delays are measured from the real send.
        sentAt.assign(lines, clock_type::now());
        arrived.assign(lines, 0);
        ms.clear();
    }
    void arrive(int line) {
        // Numbers outside the lines started are ignored, so nothing indexes past the vectors.
        if (line < 0 || line >= static_cast<int>(sentAt.size())) return;
        ms.push_back(1000 * std::chrono::duration<double>(clock_type::now() - sentAt[line]).count());
        ++arrived[line];
    }
};

// Line texts carry a tag and their number: "p17 ...", "u3 ...".
std::string paddedText(char tag, int k) {
    // Example: tag 'p' and k 17 give "p17 " followed by filler, cut to exactly 60 characters, so
    // every line's text has the same length.
    std::string text = tag + std::to_string(k) + " ";
    while (text.size() < 60) text += "lorem ipsum ";
    return text.substr(0, 60);
}

// Reads the digits between the tag and the first space: "u3 lorem..." gives 3; atoi yields 0 when
// no digits follow the tag.
int lineNumber(std::string_view text) { return std::atoi(std::string(text.substr(1, text.find(' ') - 1)).c_str()); }

// Processor time of the service's threads and of its event loop alone.
struct TServiceTime {
    double all = 0;
    double loop = 0;
};

TServiceTime serviceTime(const TServiceProcess& service) { return {service.threadSeconds(), service.loopSeconds()}; }

// Service time spent since the snapshot t0, split into all threads and the event loop in the same
// way.
TServiceTime serviceTimeSince(const TServiceProcess& service, TServiceTime t0) {
    const TServiceTime t = serviceTime(service);
    return {t.all - t0.all, t.loop - t0.loop};
}

void printDelivery(const char* what, const TDelivery& d, long expected, TServiceTime cpu) {
    // At least 1, so a phase with zero lines divides by 1 rather than 0. Example: 0.02 s of
    // service time over 20 lines prints 1000 us per line.
    const double lines = static_cast<double>(std::max<std::size_t>(d.sentAt.size(), 1));
    std::printf("  %s: %zu of %ld arrivals; p50 %.2f ms, p99 %.2f ms, slowest %.2f ms; service time %.1f us per line"
                " (event loop %.1f us)\n",
                what, d.ms.size(), expected, percentile(d.ms, 0.5), percentile(d.ms, 0.99),
                d.ms.empty() ? 0.0 : *std::max_element(d.ms.begin(), d.ms.end()), 1e6 * cpu.all / lines,
                1e6 * cpu.loop / lines);
}

// Team 1 is "Europe" and team 3 is "Europe 3"; callers pass 1-based numbers as 1 + k % teams_.
std::string teamName(int number) { return number <= 1 ? "Europe" : "Europe " + std::to_string(number); }

// Holds the timing state for one chat run over clients, service and data that the caller owns and
// keeps alive longer than this object.
class TChatRun {
public:
    // The clients are connected and logged in to the service.
    TChatRun(const TChatOptions& o, int n, const TDataDir& data, TServiceProcess& service, TLoadClients& clients)
        : o_(o), n_(n), data_(data), service_(service), clients_(clients), keepAlives_(n) {}

    void run() {
        // Cleared again at the end of run, because the clients outlive this object and the
        // callback captures this.
        clients_.onRecord = [this](int i, const TMasterToClient& r) { onRecord(i, r); };
        std::printf("Chat with %d clients logged in (cheapest hashes):\n", n_);
        std::printf("  service resident memory %.1f MB\n", service_.residentKb() / 1024.0);
        // joinTeams must come first: the later team phases and outsider read the members_ and
        // teams_ it sets.
        joinTeams();
        publicLines();
        privateLines();
        teamLines();
        bursts();
        adminCommand();
        heldLock();
        std::printf("  service resident memory after the lines %.1f MB (peak %.1f MB); %ld clients closed\n",
                    service_.residentKb() / 1024.0, service_.peakResidentKb() / 1024.0, clients_.counts().closed);
        clients_.onRecord = nullptr;
    }

private:
    // Routes by the text's first letter: public lines tagged 'p', and chat records tagged u, t, b,
    // c or s for private, team, burst, chatter and small-team lines; texts with any other first
    // letter are not timed. Users-online records count as keepalive answers.
    void onRecord(int i, const TMasterToClient& r) {
        if (const auto* p = std::get_if<TPublicChatToClient>(&r)) {
            if (p->text.view().starts_with('p')) public_.arrive(lineNumber(p->text.view()));
        } else if (const auto* c = std::get_if<TChatToClient>(&r)) {
            const std::string_view text = c->text.view();
            TDelivery* d = text.starts_with('u') ? &private_ : text.starts_with('t') ? &team_
                         : text.starts_with('b') ? &burst_ : text.starts_with('c') ? &chatter_
                         : text.starts_with('s') ? &smallTeam_ : nullptr;
            if (d) d->arrive(lineNumber(text));
        } else if (std::holds_alternative<TUsersOnlineToClient>(r)) {
            keepAlives_.answered(i);
        }
    }

    // runUntil calls this about every 10 ms, letting keepAlives_ act on the clients.
    void tick() { keepAlives_.tick(clients_); }
    // Keeps the event loop and ticks running for the given time with no other stop condition;
    // runUntil's own limit gets one second of slack.
    void idle(double seconds) {
        const auto t = clock_type::now();
        clients_.runUntil([&] { return since(t) >= seconds; }, seconds + 1, [this] { tick(); });
    }

    // Sends line k (the record `make` sends) and waits until `receivers` have it.
    template <class Make>
    void sendLines(TDelivery& d, int lines, int receivers, Make make) {
        d.start(lines);
        for (int k = 0; k < lines; ++k) {
            d.sentAt[k] = clock_type::now();
            make(k);
            // The next line goes out only after this one reached receivers or 30 s passed; a
            // timeout moves on silently and shows up only as a lower printed arrival count.
            clients_.runUntil([&] { return d.arrived[k] >= receivers; }, 30, [this] { tick(); });
        }
    }

    // The first clients join the European teams, which fill one after the
    // other; the next few make up the one South American team, a small team.
    void joinTeams() {
        // Rounds down to whole teams of kTeamSize, using at most half of the clients. Example:
        // teamMembers 500 and n 1000 give 500 members and 10 teams; n 300 gives 150 members and 3
        // teams; n 90 gives 0 and no team phases.
        members_ = std::min(o_.teamMembers, n_ / 2) / kTeamSize * kTeamSize;
        teams_ = members_ / kTeamSize;
        TJoinRegionTeamToServer join;
        join.region = kRegionEurope;
        for (int i = 0; i < members_; ++i) clients_.send(i, join);
        join.region = kRegionSouthAmerica;
        // The kSmallTeam clients right after the members form the small team.
        for (int i = members_; i < members_ + kSmallTeam; ++i) clients_.send(i, join);
        drain(clients_);
        // One second of idle after the joins, before any line is timed.
        idle(1);
    }

    void publicLines() {
        const TServiceTime cpu0 = serviceTime(service_);
        // Senders differ from line to line, so no one meets the flood limit.
        sendLines(public_, o_.publicLines, n_, [&](int k) {
            TPublicChatToServer m;
            m.text = paddedText('p', k);
            clients_.send((k * 7919) % n_, m);
        });
        // Expected arrivals: every public line at all n clients.
        printDelivery("public line to everyone", public_, long(o_.publicLines) * n_, serviceTimeSince(service_, cpu0));
    }

    void privateLines() {
        const TServiceTime cpu0 = serviceTime(service_);
        sendLines(private_, o_.privateLines, 1, [&](int k) {
            TChatToServer m;
            m.kind = chatUser;
            m.addressee = accountName((2 * k + 1) % n_);
            m.text = paddedText('u', k);
            clients_.send((2 * k) % n_, m);
        });
        printDelivery("private line", private_, o_.privateLines, serviceTimeSince(service_, cpu0));
    }

    // From clients outside the teams, so each line reaches all members.
    int outsider(int k) const { return members_ + kSmallTeam + k % (n_ - members_ - kSmallTeam); }

    void teamLines() {
        // teams_ is 0 with fewer than 100 clients or teamMembers below 50, and then both team
        // phases are skipped.
        if (teams_ == 0) return;
        const TServiceTime cpu0 = serviceTime(service_);
        sendLines(team_, o_.teamLines, kTeamSize, [&](int k) {
            TChatToServer m;
            m.kind = chatTeam;
            // Line k goes to team 1 + k % teams_, so the lines rotate over the full teams.
            m.addressee = teamName(1 + k % teams_);
            m.text = paddedText('t', k);
            clients_.send(outsider(k * 7919), m);
        });
        printDelivery("team line to 50 members", team_, long(o_.teamLines) * kTeamSize, serviceTimeSince(service_, cpu0));
        const TServiceTime small0 = serviceTime(service_);
        sendLines(smallTeam_, o_.teamLines, kSmallTeam, [&](int k) {
            TChatToServer m;
            m.kind = chatTeam;
            m.addressee = "South America";
            m.text = paddedText('s', k);
            // The +1 moves the sender off the one that sent the full-team line of the same number.
            clients_.send(outsider(k * 7919 + 1), m);
        });
        const std::string what = "team line to " + std::to_string(kSmallTeam) + " members";
        printDelivery(what.c_str(), smallTeam_, long(o_.teamLines) * kSmallTeam, serviceTimeSince(service_, small0));
    }

    // Many team lines at once, each from another client: how many the
    // service carries in a second, to full teams and to the small one.
    void bursts() {
        // Capped at the number of outsiders, so each burst line has a sender of its own.
        const int lines = std::min(o_.burstLines, n_ - members_ - kSmallTeam);
        if (teams_ == 0 || lines <= 0) return;
        burst(lines, kTeamSize, [this](int k) { return teamName(1 + k % teams_); });
        burst(lines, kSmallTeam, [](int) { return std::string("South America"); });
    }

    template <class Team>
    void burst(int lines, int receivers, Team team) {
        idle(4.5);  // the flood limit's allowance refills
        burst_.start(lines);
        // Example: 2000 lines to full teams expect 100000 arrivals.
        const long expected = long(lines) * receivers;
        const TServiceTime cpu0 = serviceTime(service_);
        const auto t = clock_type::now();
        // All lines are queued before the loop runs, so the service gets them as fast as the
        // sockets carry them.
        for (int k = 0; k < lines; ++k) {
            TChatToServer m;
            m.kind = chatTeam;
            m.addressee = team(k);
            m.text = paddedText('b', k);
            clients_.send(outsider(k), m);
        }
        // Waits on the total arrival count rather than per line, for at most 120 s.
        clients_.runUntil([&] { return long(burst_.ms.size()) >= expected; }, 120, [this] { tick(); });
        const double wall = since(t);
        const TServiceTime cpu = serviceTimeSince(service_, cpu0);
        std::printf("  %d team lines at once to %d members each: %zu of %ld arrivals in %.2f s (%.0f lines a second);"
                    " service time %.1f us per line, event loop %.1f us (%.0f lines a second of the loop)\n",
                    lines, receivers, burst_.ms.size(), expected, wall, lines / wall, 1e6 * cpu.all / lines,
                    1e6 * cpu.loop / lines, lines / std::max(cpu.loop, 1e-9));
    }

    // Private lines keep going, one every tick, while something happens to the database.
    void chatter() {
        // Stops once every slot reserved by startChatter has been used.
        if (chatterSent_ >= static_cast<int>(chatter_.sentAt.size())) return;
        const int k = chatterSent_++;
        chatter_.sentAt[k] = clock_type::now();
        TChatToServer m;
        m.kind = chatUser;
        // Client 2k+2 writes to client 2k+3, one step over the pairs of the private-line phase.
        m.addressee = accountName((2 * k + 3) % n_);
        m.text = paddedText('c', k);
        clients_.send((2 * k + 2) % n_, m);
    }

    void startChatter() {
        // 100000 slots; at one line per 10 ms tick they last well beyond either window.
        chatter_.start(100000);
        chatterSent_ = 0;
    }

    void printWindow(const char* what, double from, double to) {
        // Keepalive answer times from the window between from and to; the private-line figures
        // cover everything since startChatter.
        const std::vector<double> ka = keepAlives_.window(from, to);
        std::printf("  %s: keepalive answers p99 %.1f ms, slowest %.1f ms (%zu); private lines p99 %.1f ms, slowest %.1f ms "
                    "(%zu of %d arrived)\n",
                    what, percentile(ka, 0.99), ka.empty() ? 0.0 : *std::max_element(ka.begin(), ka.end()), ka.size(),
                    percentile(chatter_.ms, 0.99),
                    chatter_.ms.empty() ? 0.0 : *std::max_element(chatter_.ms.begin(), chatter_.ms.end()),
                    chatter_.ms.size(), chatterSent_);
    }

    // The real administration command, a process of its own on the same
    // database, bans a player while chat goes on.
    void adminCommand() {
        // Lets the flood limit's allowance refill before the chatter starts.
        idle(4.5);
        startChatter();
        const double from = keepAlives_.now();
        // The account of the last client is the one banned.
        const std::string data = data_.path.string(), banned = accountName(n_ - 1);
        std::vector<const char*> argv{o_.service.c_str(), "--data", data.c_str(), "admin", "ban", banned.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The command's own output goes to /dev/null, so it does not mix with the report.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, o_.service.c_str(), &actions, nullptr, const_cast<char**>(argv.data()), environ);
        posix_spawn_file_actions_destroy(&actions);
        // Nothing is timed when the command cannot be started.
        if (rc != 0) return (void)std::printf("  cannot start the administration command\n");
        int status = 0;
        const auto t = clock_type::now();
        // Polls the child without blocking on each pass, so ticks and chatter go on until it exits
        // or 30 s pass; took is then the command's run time.
        clients_.runUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 30, [this] { tick(); chatter(); });
        const double took = since(t);
        const auto after = clock_type::now();
        // One more second of chat after the command, so lines it delayed can still arrive and be
        // counted.
        clients_.runUntil([&] { return since(after) >= 1; }, 2, [this] { tick(); chatter(); });
        drain(clients_);
        const std::string what = "administration command (ban, " + std::to_string(int(took * 1000)) + " ms) during chat";
        printWindow(what.c_str(), from, keepAlives_.now());
    }

    // A writer holds the database's write lock for a while, as a slow
    // administration command would, while players chat and save their
    // appearance.
    void heldLock() {
        if (o_.lockSeconds <= 0) return;
        idle(4.5);
        const QString connection = QStringLiteral("kf_load_lock");
        {
            // A connection of its own under a fixed name, so it can be removed below.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(QString::fromStdString((data_.path / "kickfield.sqlite").string()));
            // Waits up to 5000 ms if the database is already busy when the lock is taken.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            QSqlQuery q(db);
            // BEGIN IMMEDIATE takes SQLite's write lock at once, so any write the service tries
            // must wait until the COMMIT below.
            if (!db.open() || !q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                std::printf("  cannot take the database's write lock\n");
            } else {
                startChatter();
                const double from = keepAlives_.now();
                int saves = 0;
                auto lastSave = clock_type::now();
                auto saveSome = [&] {
                    // At most one appearance save every 0.1 s, from a rotating client (saves * 13
                    // modulo n), with numbers cycling from 1 to 99.
                    if (since(lastSave) < 0.1) return;
                    lastSave = clock_type::now();
                    TSaveAppearanceToServer m;
                    m.body = 1;
                    m.number = static_cast<std::uint8_t>(1 + saves % 99);
                    clients_.send((saves++ * 13) % n_, m);
                };
                const auto t = clock_type::now();
                clients_.runUntil([&] { return since(t) >= o_.lockSeconds; }, o_.lockSeconds + 1,
                                  [&] { tick(); chatter(); saveSome(); });
                // Releases the write lock, so the service's waiting writes can go through.
                q.exec(QStringLiteral("COMMIT"));
                const auto after = clock_type::now();
                clients_.runUntil([&] { return since(after) >= 1; }, 2, [this] { tick(); chatter(); });
                drain(clients_);
                // substr(0, 3) keeps a short form: 2 seconds print as "2.0".
                const std::string what = "write lock held " + std::to_string(o_.lockSeconds).substr(0, 3) + " s with " +
                                         std::to_string(saves) + " appearance saves";
                printWindow(what.c_str(), from, keepAlives_.now());
            }
            db.close();
        }
        // Called after the block, so no QSqlDatabase or QSqlQuery on this connection is still
        // alive, as Qt expects when a connection is removed.
        QSqlDatabase::removeDatabase(connection);
    }

    const TChatOptions& o_;
    const int n_;
    const TDataDir& data_;
    TServiceProcess& service_;
    TLoadClients& clients_;
    TKeepAlives keepAlives_;
    // One TDelivery per tagged kind of line.
    TDelivery public_, private_, team_, smallTeam_, burst_, chatter_;
    int chatterSent_ = 0;
    // Set by joinTeams; members_ is always a multiple of kTeamSize.
    int members_ = 0;
    int teams_ = 0;
};

}  // namespace

void chatPhase(const TChatOptions& o, int n) {
    TDataDir data;
    TServiceProcess service;
    // A fresh data directory and service for this phase, started with the cheapest hashing.
    if (!startService(service, o.service, data, {"--fast-hash"})) return;
    TLoadClients clients(service.port());
    // Stops early, with a message, unless all n clients connect and log in.
    if (!connectAll(clients, n) || !authenticateAll(clients, n, registration, 600))
        return (void)std::printf("  chat with %d clients: could not log them all in\n", n);
    drain(clients);
    // The run object is a temporary, destroyed before clients, service and data.
    TChatRun(o, n, data, service, clients).run();
}

}  // namespace kf::load
