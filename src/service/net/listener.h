#pragma once
// A listening socket: accepts clients, refuses those over the per-address
// and total limits, and gives each accepted one a connection with the
// handler the factory makes, greeted at once. It owns the connections and
// the poller they share.

#include "service/net/addresslimits.h"
#include "service/net/link.h"
#include "service/net/poller.h"
#include "service/net/settings.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <unordered_map>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcNet)

namespace kf {

class TConnection;

class TListener : public QObject, public TPollTarget {
    Q_OBJECT
public:
    // `limits` counts the connections of each address; it outlives the listener.
    TListener(const TNetSettings& settings, TAddressLimits& limits, TLinkHandlerFactory makeHandler,
              QObject* parent = nullptr);
    ~TListener() override;

    // Port 0 picks a free one (see port()). False with errorString() set on failure.
    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return port_; }
    QString errorString() const { return error_; }
    // Stops listening and ends every connection at once.
    void close();
    int connectionCount() const { return static_cast<int>(connections_.size()); }
    // See TPoller::setTurnEnd.
    void setTurnEnd(std::function<void()> turnEnd) { poller_.setTurnEnd(std::move(turnEnd)); }

    // The key of the per-address limits: IPv4 addresses written alike
    // whether they arrived as IPv4 or as IPv4-mapped IPv6.
    static QString addressKey(const QHostAddress& address);

    void onPoll(std::uint32_t events) override;

private:
    bool fail(const QString& what);
    void acceptAll();
    void accept(int fd, const QHostAddress& peer);
    void pauseAccepting();
    void bury(TConnection* connection);
    void housekeeping();

    const TNetSettings settings_;
    TAddressLimits& limits_;
    TLinkHandlerFactory makeHandler_;
    TPoller poller_;
    int listenFd_ = -1;
    std::uint64_t listenWatch_ = 0;
    quint16 port_ = 0;
    QString error_;
    std::unordered_map<TConnection*, std::unique_ptr<TConnection>> connections_;
    // Ended connections, deleted on the next turn of the loop.
    std::vector<std::unique_ptr<TConnection>> graveyard_;
    QTimer burial_;
    QTimer housekeeping_;
};

}  // namespace kf
