#pragma once
// Where the master link stands, as the player is shown it: the login page's
// status line, the strip shown before the first greeting, and the lobby's
// mark while a logged-in session waits to be taken up again. Texts are UTF-8.

#include <string>

namespace kf {

enum class TLinkPhase {
    connecting,  // an attempt is under way, or connected and not yet greeted
    waiting,     // no connection; the next attempt comes in secondsLeft
    greeted,     // connected and greeted: the login page answers
    loggedIn,    // the session is up
    outdated,    // this version is not accepted: the link stays closed
    displaced,   // the account logged in from another place: logged out until the player logs in
    refused,     // the silent login after a lost link was refused: logged out until the player logs in
};

struct TLinkStatus {
    TLinkPhase phase = TLinkPhase::connecting;
    int secondsLeft = 0;   // waiting: whole seconds to the next attempt, at least 1
    bool session = false;  // a logged-in session is being taken up again silently
    bool held = false;     // a login or registration waits for the greeting
    bool operator==(const TLinkStatus&) const = default;
};

// Connected and greeted (or logged in): records may go out.
inline bool linkUp(const TLinkStatus& s) { return s.phase == TLinkPhase::greeted || s.phase == TLinkPhase::loggedIn; }

// The login page's line; empty when there is nothing to say.
std::string linkStatusText(const TLinkStatus& s);

// The lobby's users-online label and the mark beside it while the session's link is down.
inline constexpr const char* kUsersOnlineUnknown = "Users online: \xe2\x80\x93";
inline constexpr const char* kReconnectingMark = "Reconnecting\xe2\x80\xa6";

// Chat box lines (kind info) when a logged-in session loses and regains its link.
inline constexpr const char* kLinkLostLine = "Connection to masterserver is lost. Trying to reconnect...";
inline constexpr const char* kLinkBackLine = "Reconnected to masterserver";
// Lines for what the player tried while the link was down.
inline constexpr const char* kNotSentLine = "Not sent: no connection to the server. Try again when reconnected.";
inline constexpr const char* kDisplacedMessage =
    "You were logged in from another place. Log in again to continue here.";
inline constexpr const char* kRefusedStatus = "Logged out: the server did not take the login back. Log in to continue.";

// The message box of a registration refused by the per-address limit.
std::string tooManyRegistrationsText(int minutes);

}  // namespace kf
