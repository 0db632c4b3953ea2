#pragma once
// A framed TCP link: a client socket whose incoming bytes are cut into whole
// records by a TRecordSplitter before anything reads them. The master-server
// link and the game-server link each own one, with their own catalogue.
//
// Its owner receives the link's events through TLinkReceiver, on the thread
// that owns the link (the lobby's), from its event loop:
//  - a record split across segments is completed before `record` runs;
//  - several records in one segment are handed on one after another, in order;
//  - a handler may open a modal dialog: records that arrive meanwhile are
//    handled from the dialog's event loop, still in arrival order;
//  - a type of 0 or below is skipped silently;
//  - an unknown type puts the stream out of step: the link logs "mtype " and
//    the type, drops the connection and calls linkOutOfStep; when to connect
//    again is the owner's choice.
//  - linkError and linkDisconnected report what the peer or the network did;
//    a connection the owner drops itself (disconnect, connect) reports nothing;
//  - records the peer sent before it closed are handled before linkDisconnected.

#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "proto/framing.h"

class QObject;
class QTcpSocket;

namespace kf {

// What a link reports to its owner.
class TLinkReceiver {
public:
    virtual void linkConnected() = 0;
    // One whole record; the span is valid during the call only.
    virtual void linkRecord(std::span<const std::uint8_t> record) = 0;
    virtual void linkError(const std::string& text) = 0;
    virtual void linkDisconnected() = 0;
    // An unknown type: the connection is dropped already.
    virtual void linkOutOfStep(int type) = 0;

protected:
    ~TLinkReceiver() = default;
};

class TTcpLink {
public:
    TTcpLink(TLinkReceiver& receiver, TRecordSizeFn sizeOf, std::size_t maxRecordSize);
    ~TTcpLink();
    TTcpLink(const TTcpLink&) = delete;
    TTcpLink& operator=(const TTcpLink&) = delete;

    // Asynchronous: linkConnected or linkError follows. A link that is open or
    // opening is closed first.
    void connect(const QString& host, std::uint16_t port);
    // Drops the connection at once; records not yet handled are dropped too.
    void disconnect();
    // Writes the whole record; false (nothing written) while not connected.
    bool send(std::span<const std::uint8_t> record);
    bool connected() const;
    // Connecting or connected: anything but idle.
    bool active() const;
    // Bytes of an incomplete record held back until the rest arrives.
    std::size_t pending() const { return splitter_.pending(); }

    QString host() const { return host_; }
    std::uint16_t port() const { return port_; }

private:
    void readAvailable();
    void drain();
    void dropStream();
    void fellOutOfStep(int type);

    TLinkReceiver& receiver_;
    std::unique_ptr<QTcpSocket> socket_;
    TRecordSplitter splitter_;
    std::deque<std::vector<std::uint8_t>> queue_;  // whole records not yet handled
    QString host_;
    std::uint16_t port_ = 0;
    int outOfStepType_ = 0;    // an unknown type read, waiting until the records before it are handled
    unsigned generation_ = 0;  // bumped whenever the stream is dropped
};

}  // namespace kf
