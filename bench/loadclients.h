#pragma once
// Many master-link clients on plain non-blocking sockets and one epoll set,
// so that the load program itself stays light next to the service it
// measures. Connection i comes from its own loopback address (127.1.x.y),
// as clients on a network would, so the service's per-address limits apply
// to each as to one player.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "proto/master.h"

namespace kf::load {

struct TLoadCounts {
    long connected = 0;
    long greeted = 0;
    long loginReplies = 0;
    long results = 0;
    long usersOnline = 0;
    long userConnected = 0;
    long closed = 0;
    long bytesIn = 0;
};

class TLoadClients {
public:
    explicit TLoadClients(std::uint16_t port);
    ~TLoadClients();

    // Opens `count` more connections, numbered on from size().
    void add(int count);
    void closeAll();
    int size() const { return static_cast<int>(conns_.size()); }

    void send(int i, std::span<const std::uint8_t> bytes);
    template <WireRecord M>
    void send(int i, const M& m) {
        const std::vector<std::uint8_t> bytes = encodeRecord(m);
        send(i, bytes);
    }

    // Called for every record a client receives (after counting).
    std::function<void(int i, const TMasterToClient& record)> onRecord;

    // Runs until done() holds or the time is up; tick() runs about every 10 ms.
    bool runUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& tick = {});

    const TLoadCounts& counts() const { return counts_; }
    void resetCounts() { counts_ = {}; }
    bool isOpen(int i) const;

private:
    struct TConn;
    void poll(int timeoutMs);
    void onReadable(TConn& c);
    void onWritable(TConn& c);
    void drop(TConn& c);

    std::uint16_t port_;
    int epoll_ = -1;
    std::vector<std::unique_ptr<TConn>> conns_;
    TLoadCounts counts_;
};

}  // namespace kf::load
