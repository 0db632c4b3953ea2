// The session's side of the link's life: the keepalive, the loss told once
// in the chat box, the service's notices, and what the player asks for while
// the link is down -- a login or registration waits for the greeting, a
// dialog's answer for the silent login, and an account action or chat line
// is not sent and says so.

#include <utility>

#include "core/log.h"
#include "core/owndata.h"
#include "master/masterclient.h"
#include "proto/servicenotice.h"
#include "proto/wirevalues.h"

namespace kf {

// Only a logged-in link is kept alive; while it is down the keeper is at work.
void TMasterClient::keepAliveTick() {
    if (io_.linkStatus().phase != TLinkPhase::loggedIn) return;
    send(TKeepAliveToServer{});
    if (++missedPings_ < kMissedPingsBeforeReconnect) return;
    missedPings_ = 0;
    logLine("TCP C1 keepalives unanswered");
    io_.linkLost();
}

void TMasterClient::linkChanged(const TLinkStatus& status) {
    const bool down = status.phase == TLinkPhase::waiting || status.phase == TLinkPhase::connecting;
    if (session_ && down && !lostTold_) {
        lostTold_ = true;
        ownData.reconnecting = true;
        missedPings_ = 0;
        logLine(kLinkLostLine);
        io_.infoLine(kLinkLostLine);
    }
    ui_.showLinkStatus(status);
}

void TMasterClient::onNotice(const TReservedToClient& m) {
    const std::optional<TServiceNoticeInfo> notice = serviceNotice(m);
    if (!notice) return;
    switch (notice->notice) {
    case TServiceNotice::displaced:
        displaced();
        break;
    case TServiceNotice::tooManyRegistrations:
        ui_.messageBox(tooManyRegistrationsText(notice->argument));
        break;
    case TServiceNotice::stopping:
        logLine("The master server is stopping");  // the connection closes next; the keeper comes back
        break;
    }
}

// Another client took the account. Coming back by itself would knock that
// one off in turn, so the link stays closed until the player logs in again.
void TMasterClient::displaced() {
    logLine("Logged in from another place: logged out");
    session_ = false;
    lostTold_ = false;
    missedPings_ = 0;
    heldAnswers_.clear();
    request_.reset();
    io_.requestHeld(false);
    io_.closeLink(TLinkPhase::displaced);
    ui_.messageBox(kDisplacedMessage);
}

// The service no longer takes the session's login (the account is gone, or
// its password changed): trying again would only be refused again, so the
// player is returned to the login page, and the link opens when they log in.
void TMasterClient::silentLoginRefused() {
    logLine("The silent login was refused: logged out");
    session_ = false;
    lostTold_ = false;
    heldAnswers_.clear();
    io_.closeLink(TLinkPhase::refused);
}

bool TMasterClient::sendOrTellBytes(const std::vector<std::uint8_t>& bytes) {
    if (io_.linkStatus().phase == TLinkPhase::loggedIn && io_.send(bytes)) return true;
    io_.infoLine(kNotSentLine);
    return false;
}

void TMasterClient::sendOrHoldBytes(std::vector<std::uint8_t> bytes) {
    if (io_.linkStatus().phase == TLinkPhase::loggedIn && io_.send(bytes)) return;
    logLine("Held until the link is back: record type " + std::to_string(bytes.empty() ? 0 : bytes[0]));
    heldAnswers_.push_back(std::move(bytes));
}

// The login or registration the player asked for, if the link takes it now;
// otherwise it waits for the next greeting, and a link that is waiting or
// closed after a displacement is tried at once (the player asked).
void TMasterClient::sendRequest() {
    if (!request_) return;
    const TLinkStatus status = io_.linkStatus();
    bool sent = false;
    if (status.phase == TLinkPhase::greeted && request_->registering) {
        TRegisterToServer m;
        m.username = request_->user;
        m.password = request_->password;
        m.email = request_->email;
        m.clientVersion = clientVersion;
        sent = send(m);
    } else if (status.phase == TLinkPhase::greeted) {
        sent = sendLogin(request_->user, request_->password);
    }
    if (sent) {
        request_.reset();
        io_.requestHeld(false);
        return;
    }
    io_.requestHeld(true);
    if (status.phase == TLinkPhase::waiting || status.phase == TLinkPhase::displaced ||
        status.phase == TLinkPhase::refused)
        io_.openLink();
}

}  // namespace kf
