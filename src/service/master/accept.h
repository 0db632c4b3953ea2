#pragma once
// The master server on a listener: every accepted connection gets a session
// of the hub.

#include "service/net/link.h"

namespace kf {

class TMasterHub;

// The hub outlives every handler the factory makes.
TLinkHandlerFactory masterSessions(TMasterHub& hub);

}  // namespace kf
