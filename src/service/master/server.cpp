/*
 * Accepts connections on a QTcpServer: each new socket is keyed by its peer address and checked
 * against the hub's limits. A socket over the limits is aborted; any other is handed to a new
 * TMasterConnection, which is started at once. close stops listening and asks the hub to close
 * everything, and the destructor calls close.
 */
#include "service/master/server.h"

#include "service/master/connection.h"
#include "service/master/hub.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace kf {

namespace {
// Connections waiting in the kernel to be accepted: a reconnect storm after a
// restart should not lose most of its first attempts.
constexpr int kListenBacklog = 1024;
}  // namespace

TMasterServer::TMasterServer(TMasterHub& hub, QObject* parent)
    : QObject(parent), hub_(hub), server_(new QTcpServer(this)) {
    server_->setListenBacklogSize(kListenBacklog);
    // Qt's queue of accepted sockets gets the same bound as the kernel backlog.
    server_->setMaxPendingConnections(kListenBacklog);
    connect(server_, &QTcpServer::newConnection, this, &TMasterServer::acceptPending);
}

TMasterServer::~TMasterServer() { close(); }

bool TMasterServer::listen(const QHostAddress& address, quint16 port) { return server_->listen(address, port); }

quint16 TMasterServer::port() const { return server_->serverPort(); }

QString TMasterServer::errorString() const { return server_->errorString(); }

void TMasterServer::close() {
    server_->close();
    hub_.closeAll();
}

QString TMasterServer::addressKey(const QHostAddress& address) {
    bool isV4 = false;
    // An IPv4-mapped IPv6 peer converts to IPv4 and gets the same key as that address arriving as
    // plain IPv4; other IPv6 addresses keep their own text.
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

void TMasterServer::acceptPending() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) accept(socket);
}

void TMasterServer::accept(QTcpSocket* socket) {
    const QString key = addressKey(socket->peerAddress());
    if (!hub_.limits().openConnection(key)) {
        qCDebug(lcMaster) << key << "refused: too many connections";
        // abort drops the connection at once without a graceful close; deleteLater frees the
        // socket once control returns to the event loop.
        socket->abort();
        socket->deleteLater();
        return;
    }
    // The connection is parented to the server, so Qt deletes it with the server at the latest.
    auto* connection = new TMasterConnection(socket, hub_, key, this);
    connection->start();
}

}  // namespace kf
