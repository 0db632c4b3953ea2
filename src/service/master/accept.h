#pragma once
// The master server on a listener: every accepted connection gets a session
// of the hub.

#include "service/net/link.h"

namespace kf {

class TListener;
class TMasterHub;

// The hub outlives every handler the factory makes.
TLinkHandlerFactory masterSessions(TMasterHub& hub);

// The master server on `listener`: its sessions, and the lines for other
// sessions sent at the end of each turn of the sockets rather than on a
// further turn of the event loop.
void serveMaster(TListener& listener, TMasterHub& hub);

}  // namespace kf
