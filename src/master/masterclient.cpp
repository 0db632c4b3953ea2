#include "master/masterclient.h"

#include "core/log.h"
#include "core/owndata.h"
#include "master/loginchecks.h"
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
    // The reserved type 74 has no handler: the link has read its ten bytes.
}

// --- link ---------------------------------------------------------------------

void TMasterClient::keepAliveTick() {
    send(TKeepAliveToServer{});
    ++missedPings_;
    if (missedPings_ < kMissedPingsBeforeReconnect) return;
    logLine("Connection to masterserver is lost. Trying to reconnect...");
    ownData.reconnecting = true;
    io_.reconnect();
}

void TMasterClient::linkReopened() {
    if (!ownData.username.empty()) ownData.reconnecting = true;
}

void TMasterClient::onVerify(const TVerifyToClient& m) {
    TVerifyToServer answer;
    answer.answer = verifyAnswer(m.challenge, clientVersion);
    send(answer);
}

// --- greeting and login ---------------------------------------------------------

void TMasterClient::onHello(const THelloToClient& m) {
    if (m.clientVersion.view() != clientVersion) {
        io_.disconnect();
        ui_.updateNotice(updateUrl);
        assets_.markAllAssetsLoaded();
        return;
    }
    if (ownData.reconnecting) {
        const TSavedLogin boxes = ui_.loginBoxes();
        sendLogin(boxes.username, boxes.password);
        return;
    }
    // The assets load once per run, however often the link is reopened before login.
    if (!greeted_) {
        greeted_ = true;
        assets_.startAssetLoading();
        const TSavedLogin saved = io_.readSavedLogin();
        ui_.fillLoginBoxes(saved, !saved.username.empty() && !saved.password.empty());
    }
    ui_.showLoginPage();
    logLine("Greeted by the master server: login page shown");
}

void TMasterClient::sendLogin(const std::string& user, const std::string& password) {
    TLoginToServer m;
    m.username = user;
    m.password = password;
    m.clientVersion = clientVersion;
    send(m);
}

void TMasterClient::submitLogin(const std::string& user, const std::string& password, bool save) {
    const TFormCheck check = checkLogin(user, password);
    if (check == TFormCheck::incomplete) return;
    if (check != TFormCheck::pass) {
        ui_.messageBox(formCheckMessage(check, false));
        return;
    }
    sendLogin(user, password);
    io_.writeSavedLogin(save ? TSavedLogin{user, password} : TSavedLogin{});
}

void TMasterClient::submitRegistration(const std::string& user, const std::string& password,
                                       const std::string& email, bool save) {
    const TFormCheck check = checkRegistration(user, password, email);
    if (check == TFormCheck::incomplete) return;
    if (check != TFormCheck::pass) {
        ui_.messageBox(formCheckMessage(check, true));
        return;
    }
    TRegisterToServer m;
    m.username = user;
    m.password = password;
    m.email = email;
    m.clientVersion = clientVersion;
    send(m);
    io_.writeSavedLogin(save ? TSavedLogin{user, password} : TSavedLogin{});
}

void TMasterClient::onLoginReply(const TLoginReplyToClient& m) {
    // The marker outlives the session; this session goes on.
    if (m.banMarker) io_.writeBanMarker();
    ownData.username = m.username.str();
    ownData.teamName = m.teamName.str();
    ownData.playerId = m.playerId;
    ownData.teamId = m.teamId;
    ownData.sessionKey = m.sessionKey;
    ownData.token = m.token.str();
    ownData.teamRole = m.teamRole;
    missedPings_ = 0;
    if (ownData.reconnecting) {
        // A silent login after a lost connection: the lobby keeps its state.
        logLine("Reconnected to masterserver");
        return;
    }
    afterFirstLogin(m);
}

void TMasterClient::afterFirstLogin(const TLoginReplyToClient& m) {
    ui_.setUsersOnline(usersOnlineText(m.usersOnline));
    ui_.fillStartScreen(m);
    if (m.askHomeNation) {
        const int nation = ui_.askNationality();
        if (nation >= 1 && nation <= 3) {
            TSetNationalityToServer answer;
            answer.nation = nation;
            send(answer);
        }
    }
    ui_.showLobby();
    io_.startKeepAlive();
    if (m.pendingInvitations == 1) ui_.messageBox("You have invite");
    else if (m.pendingInvitations > 1) ui_.messageBox("You have " + std::to_string(m.pendingInvitations) + " invites");
    if (m.pendingInvitations <= 0 && m.teamId == 0) {
        const int region = ui_.offerTeam();
        if (region == 0 || region == 1) {
            TJoinRegionTeamToServer ask;
            ask.region = region;
            send(ask);
        }
    }
}

void TMasterClient::onUsersOnline(const TUsersOnlineToClient& m) {
    ui_.setUsersOnline(usersOnlineText(m.usersOnline));
    missedPings_ = 0;
}

void TMasterClient::handleResult(int code) { applyResult(code, effects_, *this); }

// --- account ---------------------------------------------------------------------

void TMasterClient::requestAppearance() { send(TAppearanceToServer{}); }

void TMasterClient::saveAppearance(int body, int skin, int hair, int number, TRGB shoes) {
    TSaveAppearanceToServer m;
    m.body = static_cast<std::uint8_t>(body);
    m.skin = static_cast<std::uint8_t>(skin);
    m.hair = static_cast<std::uint8_t>(hair);
    m.number = static_cast<std::uint8_t>(number);
    m.shoeRed = shoes.r;
    m.shoeGreen = shoes.g;
    m.shoeBlue = shoes.b;
    send(m);
}

bool TMasterClient::changeUsername(const std::string& name) {
    if (!newUsernameAllowed(name)) return false;
    TChangeUsernameToServer m;
    m.username = name;
    send(m);
    return true;
}

void TMasterClient::onChangeUsername(const TChangeUsernameToClient& m) {
    ownData.username = m.username.str();
    ui_.usernameChanged(ownData.username);
    ui_.messageBox("Username changed");
}

void TMasterClient::setLookingForTeam(bool looking) {
    TLookingForTeamToServer m;
    m.looking = looking;
    send(m);
    lookingForTeam_ = looking;
}

void TMasterClient::deleteCareer(std::int32_t careerId) {
    TDeleteCareerToServer m;
    m.careerId = careerId;
    send(m);
}

void TMasterClient::askOnlineStatus(std::int32_t playerId) {
    TOnlineStatusToServer m;
    m.playerId = playerId;
    send(m);
}

}  // namespace kf
