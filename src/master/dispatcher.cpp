/*
 * Decodes one whole record and calls the handler set for its variant type; a record with no
 * handler set is still reported as dispatched (true).
 */
#include "master/dispatcher.h"

namespace kf {

bool dispatchMasterRecord(std::span<const std::uint8_t> record, const TMasterHandlers& handlers) {
    const std::optional<TMasterToClient> decoded = decodeMasterToClient(record);
    if (!decoded) return false;
    std::visit(
        [&handlers](const auto& m) {
            using R = std::decay_t<decltype(m)>;
            if (const auto& handler = handlers.on<R>()) handler(m);
        },
        *decoded);
    return true;
}

}  // namespace kf
