#include "service/master/connection.h"

#include "service/master/hub.h"

#include <QTcpSocket>
#include <QTimer>

namespace kf {

namespace {
// A closing connection whose client does not take the last bytes is cut after this.
constexpr int kCloseGraceMs = 2000;
constexpr qint64 kReadChunk = 4096;
}  // namespace

TMasterConnection::TMasterConnection(QTcpSocket* socket, TMasterHub& hub, QString address, QObject* parent)
    : QObject(parent), hub_(hub), socket_(socket), address_(std::move(address)) {
    socket_->setParent(this);
    session_ = new TMasterSession(hub_, *this, address_, this);
    connect(socket_, &QTcpSocket::readyRead, this, &TMasterConnection::readAll);
    connect(socket_, &QTcpSocket::disconnected, this, &TMasterConnection::finish);
    connect(socket_, &QTcpSocket::errorOccurred, this, [this] { finish(); });
}

TMasterConnection::~TMasterConnection() {
    // The session goes first, while the link it was given still exists.
    delete session_;
    if (!finished_) hub_.limits().closeConnection(address_);
}

void TMasterConnection::readAll() {
    std::uint8_t buffer[kReadChunk];
    while (!session_->isClosed()) {
        const qint64 n = socket_->read(reinterpret_cast<char*>(buffer), kReadChunk);
        if (n <= 0) break;
        session_->receive({buffer, static_cast<std::size_t>(n)});
    }
}

void TMasterConnection::send(std::span<const std::uint8_t> bytes) {
    if (finished_ || socket_->state() != QAbstractSocket::ConnectedState) return;
    socket_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // A client that does not read must not make the service hold its bytes.
    if (socket_->bytesToWrite() > hub_.settings().maxUnsentBytes) {
        session_->close("does not read");
        socket_->abort();
        finish();
    }
}

void TMasterConnection::close() {
    if (finished_) return;
    if (socket_->state() == QAbstractSocket::UnconnectedState) {
        finish();
        return;
    }
    socket_->disconnectFromHost();
    if (socket_->state() != QAbstractSocket::UnconnectedState)
        QTimer::singleShot(kCloseGraceMs, this, [this] { socket_->abort(); finish(); });
}

void TMasterConnection::finish() {
    if (finished_) return;
    finished_ = true;
    session_->close("connection closed");
    hub_.limits().closeConnection(address_);
    deleteLater();
}

}  // namespace kf
