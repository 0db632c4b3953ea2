#include "net/tcplink.h"

#include <QSignalBlocker>
#include <QTcpSocket>

#include <string>
#include <utility>

#include "core/log.h"

namespace kf {

TTcpLink::TTcpLink(TLinkReceiver& receiver, TRecordSizeFn sizeOf, std::size_t maxRecordSize)
    : receiver_(receiver), socket_(std::make_unique<QTcpSocket>()), splitter_(std::move(sizeOf), maxRecordSize) {
    QTcpSocket* s = socket_.get();
    QObject::connect(s, &QTcpSocket::connected, s, [this] { receiver_.linkConnected(); });
    QObject::connect(s, &QTcpSocket::readyRead, s, [this] { readAvailable(); });
    QObject::connect(s, &QTcpSocket::errorOccurred, s, [this](QAbstractSocket::SocketError) {
        receiver_.linkError(socket_->errorString().toStdString());
    });
    // What the peer sent before it closed (often a notice saying why) is
    // handled before the disconnection is reported.
    QObject::connect(s, &QTcpSocket::disconnected, s, [this] {
        readAvailable();
        drain();
        receiver_.linkDisconnected();
    });
}

TTcpLink::~TTcpLink() {
    // Closing the socket below would report a disconnection to a receiver
    // that may be gone already.
    QObject::disconnect(socket_.get(), nullptr, nullptr, nullptr);
}

void TTcpLink::connect(const QString& host, std::uint16_t port) {
    dropStream();
    host_ = host;
    port_ = port;
    socket_->connectToHost(host, port);
}

void TTcpLink::disconnect() { dropStream(); }

bool TTcpLink::send(std::span<const std::uint8_t> record) {
    if (!connected()) return false;
    const auto n = static_cast<qint64>(record.size());
    if (socket_->write(reinterpret_cast<const char*>(record.data()), n) != n) return false;
    // Hand the bytes to the system now, so a disconnect right after a send
    // (the keepalive's reconnect) does not drop them.
    socket_->flush();
    return true;
}

bool TTcpLink::connected() const { return socket_->state() == QAbstractSocket::ConnectedState; }

bool TTcpLink::active() const { return socket_->state() != QAbstractSocket::UnconnectedState; }

// Forgets the connection and everything read from it; a new stream starts in step.
void TTcpLink::dropStream() {
    ++generation_;
    queue_.clear();
    outOfStepType_ = 0;
    splitter_.reset();
    const QSignalBlocker quiet(socket_.get());
    socket_->abort();
}

// Only reads: the records are handled from the event loop (drain), never
// from inside the socket's signal, which the socket does not raise again
// until its slot returns -- a handler waiting in a modal dialog would
// otherwise see nothing more arrive.
void TTcpLink::readAvailable() {
    const QByteArray bytes = socket_->readAll();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const TSplitState state = splitter_.feed({data, static_cast<std::size_t>(bytes.size())},
                                             [this](std::span<const std::uint8_t> r) {
                                                 queue_.emplace_back(r.begin(), r.end());
                                             });
    if (state == TSplitState::outOfStep && outOfStepType_ == 0) outOfStepType_ = splitter_.outOfStepType();
    QMetaObject::invokeMethod(socket_.get(), [this] { drain(); }, Qt::QueuedConnection);
}

// Handles queued records in order. A handler that waits in a modal dialog lets
// later records be handled from the dialog's loop by a nested drain, which
// takes them from the same queue, so the order holds either way. Records
// completed before an unknown type are good: they are handled first.
void TTcpLink::drain() {
    while (!queue_.empty()) {
        const std::vector<std::uint8_t> record = std::move(queue_.front());
        queue_.pop_front();
        receiver_.linkRecord(record);
    }
    if (outOfStepType_ != 0) fellOutOfStep(std::exchange(outOfStepType_, 0));
}

// The bytes after an unknown type cannot be told apart: this stream is over.
void TTcpLink::fellOutOfStep(int type) {
    logLine("mtype " + std::to_string(type));
    dropStream();
    receiver_.linkOutOfStep(type);
}

}  // namespace kf
