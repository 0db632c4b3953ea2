#pragma once
// How the master server of the local service behaves: the client version it
// expects, whether it checks clients, the password cost, and the limits that
// keep one hostile client from harming the others (those of its sockets and
// peer addresses are net's). The program's options fill it; tests set small
// limits and short times directly.

#include "proto/wirevalues.h"
#include "service/net/settings.h"
#include "service/store/password.h"

#include <QString>

namespace kf {

struct TMasterSettings : TNetSettings {
    // Sent in `hello`; a login or registration with another version is refused.
    QString clientVersion = QString::fromLatin1(kf::clientVersion);
    // Send the `verify` challenge before `hello` and close a connection whose
    // answer is wrong (or that logs in before answering).
    bool verifyClients = false;

    TPasswordCost passwordCost = TPasswordCost::standard();
    int hashThreads = 2;
    // Store a new hash at login when the stored one has another cost. Off
    // while testing with the cheapest cost, which must not weaken real hashes.
    bool rehashOnLogin = true;

    // A logged-in client sends a keepalive every 5 s; one silent this long is gone.
    int idleTimeoutMs = 60000;
    // Before login the client sends nothing while its user types, so a
    // connection may stay silent longer there.
    int loginTimeoutMs = 15 * 60000;
    // `userConnected` goes to everyone online for at most this many logins
    // per second (with a burst allowance); logins beyond it are announced to
    // the newcomer's team mates only. 0 announces every login to everyone.
    double announceRate = 2.0;
    int announceBurst = 20;

    // How often the start screen's counts are read again from the store.
    int startCountsMaxAgeMs = 5000;
    // How often the store's thread looks whether another process (the
    // administration command) changed the database, whose facts of the
    // players online (ban, team) are then read again.
    int storeWatchIntervalMs = 250;

    // Chat lines (private, team and public alike) a session may send: the
    // client waits three ticks of a one-second timer after each line, so it
    // sends at most one line every two seconds; the burst absorbs lines the
    // network delivers bunched together. Lines beyond it are dropped.
    int chatLineIntervalMs = 2000;
    int chatLineBurst = 2;
    // "/info" and "/team" questions are not held back by the client but each
    // costs the store several reads: a person typing them stays far below this.
    int infoRequestIntervalMs = 1000;
    int infoRequestBurst = 5;
};

}  // namespace kf
