#pragma once
// The master server's listening socket: accepts clients, refuses those over
// the per-address and total limits, and gives each accepted one a
// connection with its session, greeted at once.

#include <QHostAddress>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace kf {

class TMasterHub;

class TMasterServer : public QObject {
    Q_OBJECT
public:
    explicit TMasterServer(TMasterHub& hub, QObject* parent = nullptr);
    ~TMasterServer() override;

    // Port 0 picks a free one (see port()). False with errorString() set on failure.
    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const;
    QString errorString() const;
    // Stops listening and closes every connection.
    void close();

    // The key of the per-address limits: IPv4 addresses written alike
    // whether they arrived as IPv4 or as IPv4-mapped IPv6.
    static QString addressKey(const QHostAddress& address);

private:
    void acceptPending();
    void accept(QTcpSocket* socket);

    TMasterHub& hub_;
    QTcpServer* server_;
};

}  // namespace kf
