/*
 * Runs the client side of the master session. The constructor wires the login and account records
 * into the handler table, and each handler updates ownData, the UI, or the link through TMasterIo.
 * The path runs: verify challenge, then greeting (a version check, then either the login page or a
 * silent re-login while session_ is set), then login reply, then afterFirstLogin on the first
 * login only. outdated_, greeted_ and session_ keep the one-time steps to one run each. request_
 * holds a submitted form so that a later greeting sends it.
 */
#include "master/masterclient.h"

#include <utility>

#include "core/log.h"
#include "core/owndata.h"
#include "master/loginchecks.h"
#include "proto/resultcodes.h"
#include "proto/verify.h"
#include "proto/wirevalues.h"

namespace kf {

std::string usersOnlineText(std::int32_t count) { return "Users online: " + std::to_string(count); }

TMasterClient::TMasterClient(TMasterIo& io, TMasterUi& ui, TResultEffects& effects, TMasterChatUi& chatUi,
                             TAssetLoading& assets)
    : chat(*this, io, chatUi), io_(io), ui_(ui), effects_(effects), assets_(assets) {
    handlers.on<TVerifyToClient>() = [this](const TVerifyToClient& m) { onVerify(m); };
    handlers.on<THelloToClient>() = [this](const THelloToClient& m) { onHello(m); };
    handlers.on<TResultToClient>() = [this](const TResultToClient& m) { handleResult(m.code); };
    handlers.on<TLoginReplyToClient>() = [this](const TLoginReplyToClient& m) { onLoginReply(m); };
    handlers.on<TUsersOnlineToClient>() = [this](const TUsersOnlineToClient& m) { onUsersOnline(m); };
    handlers.on<TAppearanceToClient>() = [this](const TAppearanceToClient& m) { ui_.showAppearance(m); };
    handlers.on<TChangeUsernameToClient>() = [this](const TChangeUsernameToClient& m) { onChangeUsername(m); };
    handlers.on<TOnlineStatusToClient>() = [this](const TOnlineStatusToClient& m) { ui_.onlineStatus(m.online); };
    // The reserved type 74: the service's notices; any other content is dropped.
    handlers.on<TReservedToClient>() = [this](const TReservedToClient& m) { onNotice(m); };
}

// --- link ---------------------------------------------------------------------
// The link's life is in sessionlink.cpp.

void TMasterClient::onVerify(const TVerifyToClient& m) {
    TVerifyToServer answer;
    // The answer is derived from the service's challenge and this build's clientVersion through
    // verifyAnswer.
    answer.answer = verifyAnswer(m.challenge, clientVersion);
    send(answer);
}

// --- greeting and login ---------------------------------------------------------

void TMasterClient::onHello(const THelloToClient& m) {
    // Once outdated, later greetings do nothing, so the notice and the asset step happen only
    // once.
    if (outdated_) return;
    if (m.clientVersion.view() != clientVersion) {
        // Closed for good before the notice: no keepalive or retry brings another.
        outdated_ = true;
        io_.closeLink(TLinkPhase::outdated);
        ui_.updateNotice(updateUrl);
        assets_.markAllAssetsLoaded();
        return;
    }
    io_.linkGreeted();
    // A greeting on a reopened link of a logged-in session logs in again with the login boxes'
    // contents instead of showing the login page.
    if (session_) {
        const TSavedLogin boxes = ui_.loginBoxes();
        sendLogin(boxes.username, boxes.password);
        return;
    }
    // The assets load once per run, however often the link is reopened before login.
    if (!greeted_) {
        greeted_ = true;
        assets_.startAssetLoading();
        const TSavedLogin saved = io_.readSavedLogin();
        // The boxes are filled only once, and the second argument is true only when both a name
        // and a password were saved.
        ui_.fillLoginBoxes(saved, !saved.username.empty() && !saved.password.empty());
    }
    ui_.showLoginPage();
    logLine("Greeted by the master server: login page shown");
    // A login or registration submitted before the greeting goes out now.
    if (request_) sendRequest();
}

bool TMasterClient::sendLogin(const std::string& user, const std::string& password) {
    TLoginToServer m;
    m.username = user;
    m.password = password;
    m.clientVersion = clientVersion;
    return send(m);
}

void TMasterClient::submitLogin(const std::string& user, const std::string& password, bool save) {
    const TFormCheck check = checkLogin(user, password);
    // An empty box is ignored silently; any other failed check shows its message and sends
    // nothing.
    if (check == TFormCheck::incomplete) return;
    if (check != TFormCheck::pass) {
        ui_.messageBox(formCheckMessage(check, false));
        return;
    }
    // With save unticked, an empty login overwrites whatever was saved before.
    io_.writeSavedLogin(save ? TSavedLogin{user, password} : TSavedLogin{});
    // Kept in request_, which onHello sends again on a greeting while it is set.
    request_ = TRequest{false, user, password, {}};
    sendRequest();
}

void TMasterClient::submitRegistration(const std::string& user, const std::string& password,
                                       const std::string& email, bool save) {
    const TFormCheck check = checkRegistration(user, password, email);
    if (check == TFormCheck::incomplete) return;
    if (check != TFormCheck::pass) {
        ui_.messageBox(formCheckMessage(check, true));
        return;
    }
    io_.writeSavedLogin(save ? TSavedLogin{user, password} : TSavedLogin{});
    // Same steps as submitLogin, with the email and the registering flag set.
    request_ = TRequest{true, user, password, email};
    sendRequest();
}

void TMasterClient::onLoginReply(const TLoginReplyToClient& m) {
    // The marker outlives the session; this session goes on.
    if (m.banMarker) io_.writeBanMarker();
    // The session's identity comes from this reply alone, for the first login and for a silent
    // one.
    ownData.username = m.username.str();
    ownData.teamName = m.teamName.str();
    ownData.playerId = m.playerId;
    ownData.teamId = m.teamId;
    ownData.sessionKey = m.sessionKey;
    ownData.token = m.token.str();
    ownData.teamRole = m.teamRole;
    // missedPings_ goes back to 0 here and on each users-online count.
    missedPings_ = 0;
    io_.linkLoggedIn();
    if (session_) {
        // A silent login after a lost connection: the lobby keeps its state,
        // the count is fresh, and the answers given meanwhile go out.
        logLine(kLinkBackLine);
        // kLinkBackLine goes to the chat only if the loss was announced; the exchange clears
        // lostTold_ in the same step.
        if (std::exchange(lostTold_, false)) io_.infoLine(kLinkBackLine);
        ui_.setUsersOnline(usersOnlineText(m.usersOnline));
        // The exchange empties heldAnswers_ before sending, so each held answer goes out only
        // once.
        for (const std::vector<std::uint8_t>& answer : std::exchange(heldAnswers_, {})) io_.send(answer);
        return;
    }
    // session_ is set before afterFirstLogin, so later greetings take the silent re-login path.
    session_ = true;
    afterFirstLogin(m);
}

// Timer1 starts before the dialogs: they are modal, and records and timers
// keep running in their event loop, so the link stays alive however long
// the player takes.
void TMasterClient::afterFirstLogin(const TLoginReplyToClient& m) {
    io_.startKeepAlive();
    ui_.setUsersOnline(usersOnlineText(m.usersOnline));
    ui_.fillStartScreen(m);
    if (m.askHomeNation) {
        // Only nations 1 to 3 are sent; any other value from the dialog sends nothing.
        const int nation = ui_.askNationality();
        if (nation >= 1 && nation <= 3) {
            TSetNationalityToServer answer;
            answer.nation = nation;
            sendOrHold(answer);
        }
    }
    ui_.showLobby();
    // Exactly one invitation gives the singular text; 3 gives "You have 3 invites".
    if (m.pendingInvitations == 1) ui_.messageBox("You have invite");
    else if (m.pendingInvitations > 1) ui_.messageBox("You have " + std::to_string(m.pendingInvitations) + " invites");
    // The team offer comes only with no pending invitations and no team (teamId 0); regions 0 and
    // 1 are sent, and anything else is not.
    if (m.pendingInvitations <= 0 && m.teamId == 0) {
        const int region = ui_.offerTeam();
        if (region == 0 || region == 1) {
            TJoinRegionTeamToServer ask;
            ask.region = region;
            sendOrHold(ask);
        }
    }
}

void TMasterClient::onUsersOnline(const TUsersOnlineToClient& m) {
    ui_.setUsersOnline(usersOnlineText(m.usersOnline));
    missedPings_ = 0;
}

void TMasterClient::handleResult(int code) {
    // A bad login while greeted but not yet logged in, with a session open, is a refused silent
    // re-login: silentLoginRefused runs first, and the result's usual effects follow either way.
    if (code == kResultBadLogin && session_ && io_.linkStatus().phase == TLinkPhase::greeted) silentLoginRefused();
    applyResult(code, effects_, *this);
}

// --- account ---------------------------------------------------------------------

bool TMasterClient::requestAppearance() { return sendOrTell(TAppearanceToServer{}); }

bool TMasterClient::saveAppearance(int body, int skin, int hair, int number, TRGB shoes) {
    TSaveAppearanceToServer m;
    // Each value is cut to one byte, so 300 would go out as 44.
    m.body = static_cast<std::uint8_t>(body);
    m.skin = static_cast<std::uint8_t>(skin);
    m.hair = static_cast<std::uint8_t>(hair);
    m.number = static_cast<std::uint8_t>(number);
    m.shoeRed = shoes.r;
    m.shoeGreen = shoes.g;
    m.shoeBlue = shoes.b;
    return sendOrTell(m);
}

bool TMasterClient::changeUsername(const std::string& name) {
    // A name that fails the local check returns false with nothing sent.
    if (!newUsernameAllowed(name)) return false;
    TChangeUsernameToServer m;
    m.username = name;
    return sendOrTell(m);
}

// A saved login follows the new name, or the next start could not log in.
void TMasterClient::onChangeUsername(const TChangeUsernameToClient& m) {
    ownData.username = m.username.str();
    const TSavedLogin saved = io_.readSavedLogin();
    // Rewritten only when both a name and a password were saved, keeping the saved password.
    if (!saved.username.empty() && !saved.password.empty()) io_.writeSavedLogin({ownData.username, saved.password});
    ui_.usernameChanged(ownData.username);
    ui_.messageBox("Username changed");
}

bool TMasterClient::setLookingForTeam(bool looking) {
    TLookingForTeamToServer m;
    m.looking = looking;
    if (!sendOrTell(m)) return false;
    // The local flag changes only when the record went out.
    lookingForTeam_ = looking;
    return true;
}

bool TMasterClient::deleteCareer(std::int32_t careerId) {
    TDeleteCareerToServer m;
    m.careerId = careerId;
    return sendOrTell(m);
}

void TMasterClient::askOnlineStatus(std::int32_t playerId) {
    TOnlineStatusToServer m;
    m.playerId = playerId;
    // Goes through send rather than sendOrTell, and its result is not returned.
    send(m);
}

}  // namespace kf
