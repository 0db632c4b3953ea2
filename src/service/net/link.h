#pragma once
// What a connection and the protocol above it say to each other. The
// connection moves bytes; the handler (a master session, later a game or web
// session) reads them and answers through the link. A handler owns no socket,
// so tests and the fuzz harness drive it with bytes alone.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace kf {

// Where a handler's bytes go.
class TLink {
public:
    virtual ~TLink() = default;
    virtual void send(std::span<const std::uint8_t> bytes) = 0;
    // Ends the connection once what was sent has gone out (or soon after).
    virtual void close() = 0;
};

class TLinkHandler {
public:
    virtual ~TLinkHandler() = default;
    // The connection is watched: greet.
    virtual void start() = 0;
    // Bytes as they arrived from the peer.
    virtual void receive(std::span<const std::uint8_t> bytes) = 0;
    // The connection ends (the peer left, an error, or it did not read);
    // called at most once by the connection, and nothing sent afterwards goes out.
    virtual void close(const char* reason) = 0;
};

// Makes the handler of a connection accepted from `address` (the key of
// the per-address limits), talking through `link`, which outlives it.
using TLinkHandlerFactory = std::function<std::unique_ptr<TLinkHandler>(TLink& link, const QString& address)>;

}  // namespace kf
