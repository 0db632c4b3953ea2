#pragma once
// Chat lines for other sessions, gathered over one turn of the event loop:
// each receiver gets all its lines of the turn in one write. A team line
// goes to every member online, and a socket write costs more than routing
// the line, so a burst of lines costs one write per receiver and turn
// instead of one per receiver and line.
//
// Order is kept: a session that sends anything itself first sends what
// waits here for it (TMasterSession::sendBytes). What waits is bounded: past
// kMaxWaitingBytes everything goes out at once, so a burst does not hold
// megabytes that the sockets' buffers would otherwise take.

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace kf {

class TMasterSession;

class TOutbox : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kMaxWaitingBytes = 1 << 20;

    explicit TOutbox(QObject* parent = nullptr);

    // Queues bytes for the session; they go out on the next turn.
    void add(TMasterSession* session, std::span<const std::uint8_t> bytes);
    // What waits for the session, handed over now (empty when nothing waits).
    std::vector<std::uint8_t> take(TMasterSession* session);
    // The session ends: what waits for it is dropped.
    void forget(TMasterSession* session);
    // Sends everything that waits now (the end of a turn of the sockets);
    // otherwise it goes on the next turn of the event loop.
    void flush();

private:

    QTimer flushTimer_;
    std::unordered_map<TMasterSession*, std::vector<std::uint8_t>> waiting_;
    std::size_t waitingBytes_ = 0;
};

}  // namespace kf
