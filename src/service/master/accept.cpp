/*
 * Turns the hub into the listener's master server: a factory that wraps each accepted link in a
 * master session, and a turn-end hook that flushes the hub's outbox.
 */
#include "service/master/accept.h"

#include "service/master/hub.h"
#include "service/master/session.h"
#include "service/net/listener.h"

namespace kf {

TLinkHandlerFactory masterSessions(TMasterHub& hub) {
    return [&hub](TLink& link, const QString& address) -> std::unique_ptr<TLinkHandler> {
        return std::make_unique<TMasterSession>(hub, link, address);
    };
}

void serveMaster(TListener& listener, TMasterHub& hub) {
    listener.setTurnEnd([&hub] { hub.outbox().flush(); });
}

}  // namespace kf
