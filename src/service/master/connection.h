#pragma once
// One accepted TCP connection of the master server: its socket and its
// session. Bytes from the socket go to the session; the session's bytes go
// to the socket. The connection deletes itself (and the session) once the
// socket is closed, and gives its place back to the address limits.

#include "service/master/session.h"

#include <QObject>
#include <QString>

class QTcpSocket;

namespace kf {

class TMasterHub;

class TMasterConnection : public QObject, public TSessionLink {
    Q_OBJECT
public:
    // Takes the socket (already counted by hub.limits() for `address`).
    TMasterConnection(QTcpSocket* socket, TMasterHub& hub, QString address, QObject* parent = nullptr);
    ~TMasterConnection() override;

    void start() { session_->start(); }
    TMasterSession& session() { return *session_; }

    void send(std::span<const std::uint8_t> bytes) override;
    void close() override;

private:
    void readAll();
    void finish();

    TMasterHub& hub_;
    QTcpSocket* socket_;
    QString address_;
    TMasterSession* session_;
    bool finished_ = false;
};

}  // namespace kf
