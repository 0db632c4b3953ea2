// The master link as the service receives it: bytes from a client, split into
// records and decoded, and - in a build with the service - handled by a real
// master session (store, password hashes, limits) without a socket.
//
// The first input byte chooses how the rest is cut into deliveries; its top
// bit, with the service, starts the session logged in, so that the account
// actions are reached as easily as the login. What the session sends must be
// whole records of the client's catalogue, nothing may follow its close, and
// a stream that falls out of step must close it.
#include "fuzz_stream.h"

#ifdef KF_FUZZ_SERVICE
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <climits>
#include <memory>

#include "service/master/hub.h"
#include "service/master/session.h"
#include "service/store/password.h"
#include "service/store/store.h"
#include "service/store/storeworker.h"

#include <QThread>

namespace {

using namespace kf;

// One store and hub for the whole run: opening a database per input would
// cost more than the input. Accounts made by earlier inputs stay.
struct TServiceWorld {
    int argc = 1;
    char arg0[8] = "fuzz";
    char* argv[1] = {arg0};
    QCoreApplication app{argc, argv};
    QTemporaryDir dir;
    TStore store;  // the harness's own connection
    TStoreWorker worker;
    std::unique_ptr<TMasterHub> hub;

    TServiceWorld() {
        // The service logs every refused input; for fuzz inputs that would bury
        // a finding's report under thousands of lines.
        QLoggingCategory::setFilterRules(QStringLiteral("kf.service.*=false"));
        fuzz::require(dir.isValid() && store.open(dir.path()) && worker.start(dir.path()));
        TMasterSettings s;
        s.passwordCost = TPasswordCost::cheapest();
        s.rehashOnLogin = false;
        s.hashThreads = 1;
        // No waiting on the clock: the fuzzer runs inputs back to back from one address.
        s.freeLoginFailures = INT_MAX;
        s.registrationsPerWindow = INT_MAX;
        s.maxConnectionsPerAddress = INT_MAX;
        hub = std::make_unique<TMasterHub>(worker, s);
    }

    // The account the logged-in starts use; an earlier input may have renamed it.
    void ensureAccount() {
        if (!store.findAccount("fuzz"))
            store.createAccount("fuzz", "fuzz@example.com", hashPassword("fuzz", hub->settings().passwordCost));
    }

    // Until every password and store job has answered and every queued call has run.
    void settle() {
        do {
            hub->hasher().waitForDone();
            while (worker.pending() > 0) QThread::yieldCurrentThread();
            QCoreApplication::processEvents();
        } while (hub->authQueue().running() > 0 || hub->authQueue().waiting() > 0 || worker.pending() > 0);
        QCoreApplication::processEvents();
    }
};

// What the session sends, checked as a client would read it.
class TCheckedLink : public TLink {
public:
    void send(std::span<const std::uint8_t> bytes) override {
        fuzz::require(!closed);
        fuzz::require(splitter_.feed(bytes, [this](std::span<const std::uint8_t> record) {
            fuzz::checkRecord(record, decodeMasterToClient);
            loggedIn = loggedIn || decodeRecord(record, reply_);
        }) == TSplitState::inStep);
    }
    void close() override { closed = true; }

    bool closed = false;
    bool loggedIn = false;

private:
    TRecordSplitter splitter_ = makeMasterSplitter(TDirection::toClient);
    TLoginReplyToClient reply_;
};

void driveSession(std::span<const std::uint8_t> input, bool outOfStep) {
    static TServiceWorld world;
    TCheckedLink link;
    {
        TMasterSession session(*world.hub, link, QStringLiteral("10.0.0.1"));
        session.start();
        if (input[0] & 0x80) {
            world.ensureAccount();
            TLoginToServer login;
            login.username = "fuzz";
            login.password = "fuzz";
            login.clientVersion = clientVersion;
            session.receive(encodeRecord(login));
            world.settle();
            fuzz::require(link.loggedIn);
        }
        std::uint32_t lcg = input[0] & 0x7f;
        std::span<const std::uint8_t> rest = input.subspan(1);
        while (!rest.empty()) {
            std::size_t n = rest.size();
            if (lcg != 0) {
                lcg = lcg * 1103515245u + 12345u;
                n = std::min<std::size_t>(n, 1 + (lcg >> 16) % 64);
            }
            session.receive(rest.first(n));
            rest = rest.subspan(n);
        }
        world.settle();
        if (outOfStep) fuzz::require(session.isClosed() && link.closed);
    }
    QCoreApplication::processEvents();
}

}  // namespace
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kf::TRecordSplitter splitter = kf::makeMasterSplitter(kf::TDirection::toServer);
    bool outOfStep = false;
    kf::TRecordSplitter probe = kf::makeMasterSplitter(kf::TDirection::toServer);
    kf::fuzz::feedStream(splitter, kf::TDirection::toServer, {data, size}, [](std::span<const std::uint8_t> record) {
        kf::fuzz::checkRecord(record, kf::decodeMasterToServer);
    });
    if (size > 0) outOfStep = probe.feed({data + 1, size - 1}, [](auto) {}) == kf::TSplitState::outOfStep;
#ifdef KF_FUZZ_SERVICE
    if (size > 0) driveSession({data, size}, outOfStep);
#else
    (void)outOfStep;
#endif
    return 0;
}
