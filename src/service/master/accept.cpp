#include "service/master/accept.h"

#include "service/master/session.h"

namespace kf {

TLinkHandlerFactory masterSessions(TMasterHub& hub) {
    return [&hub](TLink& link, const QString& address) -> std::unique_ptr<TLinkHandler> {
        return std::make_unique<TMasterSession>(hub, link, address);
    };
}

}  // namespace kf
