#pragma once
// Readiness of many sockets through one epoll set, watched by the Qt event
// loop as a single descriptor. Qt's own sockets cost the loop time in
// proportion to all open sockets on every turn (and on every change of
// interest); with thousands of clients that dominated the service's work.
// Here each turn costs only the sockets that are ready.

#include <QObject>

#include <cstdint>
#include <functional>
#include <unordered_map>

class QSocketNotifier;

namespace kf {

class TPollTarget {
public:
    virtual ~TPollTarget() = default;
    // `events` are epoll's bits (EPOLLIN, EPOLLOUT, EPOLLHUP ...).
    virtual void onPoll(std::uint32_t events) = 0;
};

class TPoller : public QObject {
    Q_OBJECT
public:
    explicit TPoller(QObject* parent = nullptr);
    ~TPoller() override;

    bool isValid() const { return epoll_ >= 0; }
    // Watches fd for `events` (level-triggered); returns the watch's id, 0 on failure.
    std::uint64_t add(int fd, std::uint32_t events, TPollTarget* target);
    void modify(std::uint64_t id, int fd, std::uint32_t events);
    // After this the target hears nothing more, even of events already fetched.
    void remove(std::uint64_t id, int fd);

    // Called once after each batch of ready sockets is handled, so that work
    // gathered while handling them goes out before the loop sleeps again.
    void setTurnEnd(std::function<void()> turnEnd) { turnEnd_ = std::move(turnEnd); }

private:
    void dispatch();

    int epoll_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::unordered_map<std::uint64_t, TPollTarget*> targets_;
    std::uint64_t nextId_ = 1;
    std::function<void()> turnEnd_;
};

}  // namespace kf
