/*
 * Builds the login page's status line from a link status, and the message for the per-address
 * registration limit from a number of minutes.
 */
#include "master/linkstate.h"

namespace kf {

namespace {

constexpr const char* kEllipsis = "\xe2\x80\xa6";
constexpr const char* kDash = " \xe2\x80\x94 ";

}  // namespace

std::string linkStatusText(const TLinkStatus& s) {
    const std::string held = s.held ? std::string(". Your request is sent once connected.") : std::string();
    switch (s.phase) {
    case TLinkPhase::connecting:
        return std::string("Connecting") + kEllipsis + (s.held ? " Your request is sent once connected." : "");
    case TLinkPhase::waiting:
        return std::string("No connection to the server") + kDash + "retrying in " +
               std::to_string(s.secondsLeft < 1 ? 1 : s.secondsLeft) + " s" + held;
    case TLinkPhase::greeted:
    case TLinkPhase::loggedIn:
        return {};
    case TLinkPhase::outdated:
        return "Not connected: the server needs a new version of the game.";
    case TLinkPhase::displaced:
        return kDisplacedMessage;
    case TLinkPhase::refused:
        return kRefusedStatus;
    }
    return {};
}

std::string tooManyRegistrationsText(int minutes) {
    // Zero or negative minutes give the text without a time; 1 takes the singular, for example
    // "Try again in 1 minute.", and 5 gives "5 minutes.".
    if (minutes <= 0) return "Too many new accounts from this address. Try again later.";
    return "Too many new accounts from this address. Try again in " + std::to_string(minutes) +
           (minutes == 1 ? " minute." : " minutes.");
}

}  // namespace kf
