#pragma once
// The limits of the socket layer: what one peer address and the service in
// all may hold and start. The program's options fill them; tests set small
// limits and short times directly.

#include <QtGlobal>

namespace kf {

struct TNetSettings {
    // Open connections per peer address and in all; more are refused at once.
    int maxConnectionsPerAddress = 8;
    int maxConnections = 20000;
    // A client that does not read what it is sent is dropped before the
    // bytes waiting for it take more memory than this.
    qint64 maxHeldBytes = 256 * 1024;

    // Registrations that reach the password hash, per address and window.
    int registrationsPerWindow = 10;
    int registrationWindowMs = 10 * 60000;
    // Failed logins from one address within the window before its answers
    // are delayed; each further failure doubles the delay up to the cap.
    int freeLoginFailures = 3;
    int loginFailureWindowMs = 5 * 60000;
    int firstLoginDelayMs = 1000;
    int maxLoginDelayMs = 16000;
};

}  // namespace kf
