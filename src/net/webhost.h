#pragma once
// The service host: the master link connects to it and the web scripts are
// fetched from it. Chosen once at start-up.

#include <QString>

namespace kf {

extern QString webHost;

// The host the client uses: "127.0.0.1" when the marker "local" exists in the
// working folder, else the --host option, else the environment variable
// KICKFIELD_HOST, else "127.0.0.1".
QString chooseWebHost(bool localMarker, const QString& hostOption, const QString& hostEnvironment);

}  // namespace kf
