#pragma once
// The dispatcher of the master link: one whole record from the service is
// decoded and handed to the handler of its type. Each feature sets the
// handlers of the records it owns (login and account here; servers, teams and
// chat in their own files); a record whose handler is unset is read whole and
// dropped, so the stream stays in step whatever is wired.
//
//   TMasterHandlers h;
//   h.on<THelloToClient>() = [](const THelloToClient& m) { ... };
//   dispatchMasterRecord(bytes, h);

#include <cstdint>
#include <functional>
#include <span>
#include <tuple>
#include <variant>

#include "proto/master.h"

namespace kf {

template <class Variant>
struct THandlersOf;

template <class... M>
struct THandlersOf<std::variant<M...>> {
    template <class R>
    std::function<void(const R&)>& on() {
        return std::get<std::function<void(const R&)>>(handlers);
    }
    template <class R>
    const std::function<void(const R&)>& on() const {
        return std::get<std::function<void(const R&)>>(handlers);
    }
    std::tuple<std::function<void(const M&)>...> handlers;
};

// One handler per record the service sends.
using TMasterHandlers = THandlersOf<TMasterToClient>;

// Decodes one whole record (as the link hands it on) and calls its handler.
// False when the bytes are no record of the catalogue (nothing is called).
bool dispatchMasterRecord(std::span<const std::uint8_t> record, const TMasterHandlers& handlers);

}  // namespace kf
