/*
 * Holds and chooses the service host.
 */
#include "net/webhost.h"

namespace kf {

QString webHost = QStringLiteral("127.0.0.1");

QString chooseWebHost(bool localMarker, const QString& hostOption, const QString& hostEnvironment) {
    const QString loopback = QStringLiteral("127.0.0.1");
    if (localMarker) return loopback;
    // Options are trimmed, so a value of only spaces counts as absent and the choice falls
    // through.
    if (!hostOption.trimmed().isEmpty()) return hostOption.trimmed();
    if (!hostEnvironment.trimmed().isEmpty()) return hostEnvironment.trimmed();
    return loopback;
}

}  // namespace kf
