// Chat of a logged-in master session: private, team and own-team lines,
// public lines, and the "/info" and "/team" questions.
//
// A delivered `chat` line names its sender and the sender's team (empty
// without team) for every kind: the receiver's client brackets the team
// only when it is not the receiver's own, so a line from another team shows
// where it comes from and a line among team mates shows no bracket. The
// sender gets no copy of its private and team lines, as its client shows
// them itself; it gets its public lines like everyone else, as its client
// shows those only as delivered.
//
// Teams and memberships are read from the store for every line, so a team
// change made by the administration command while players are online
// counts at once.

#include "service/master/session.h"

#include "proto/resultcodes.h"
#include "service/master/fields.h"
#include "service/master/hub.h"
#include "service/master/inforeply.h"
#include "service/store/store.h"

namespace kf {

namespace {

constexpr std::uint8_t kChatUser = 1;
constexpr std::uint8_t kChatTeam = 2;
constexpr std::uint8_t kChatOwnTeam = 3;

}  // namespace

// Lines over the flood limit or from a banned account are dropped without a
// word: the real client never sends faster than the limit, and a result
// code would only tell a flooding or banned sender what to change.
bool TMasterSession::maySendLine(std::string_view text) {
    if (!validChatText(text)) return false;
    if (!chatLines_.take(hub_.nowMs())) {
        qCDebug(lcMaster) << userName_ << "sends lines too fast";
        return false;
    }
    const std::optional<TAccount> account = hub_.store().account(playerId_);
    if (!account) {
        storeFailed("chat", TStoreStatus::NotFound);
        return false;
    }
    if (account->banned) {
        qCDebug(lcMaster) << userName_ << "is banned; line dropped";
        return false;
    }
    return true;
}

void TMasterSession::onChat(const TChatToServer& m) {
    if (m.kind < kChatUser || m.kind > kChatOwnTeam) return;
    // The client sends private and team lines only with a target.
    if (m.kind != kChatOwnTeam && m.addressee.empty()) return;
    if (!maySendLine(m.text.view())) return;
    TStore& store = hub_.store();
    const std::optional<TMembership> ownTeam = store.membership(playerId_);
    if (!ownTeam && !store.lastError().isEmpty()) return storeFailed("chat", TStoreStatus::DatabaseError);

    TChatToClient line;
    line.sender = userName_.toLatin1().toStdString();
    if (ownTeam) line.team = ownTeam->teamName.toLatin1().toStdString();
    line.text = m.text;
    line.kind = m.kind;

    std::uint8_t result = 0;
    if (m.kind == kChatUser) {
        result = lineToUser(line, m.addressee.view());
    } else if (m.kind == kChatTeam) {
        const std::optional<TTeam> team = store.findTeam(QString::fromLatin1(m.addressee.view()));
        if (!team && !store.lastError().isEmpty()) return storeFailed("chat", TStoreStatus::DatabaseError);
        result = team ? lineToTeam(line, team->id) : kResultNoSuchTeam;
    } else if (ownTeam) {
        result = lineToTeam(line, ownTeam->teamId);
    } else {
        // The client sends own-team lines only with a team; this player has
        // left it (or was removed) meanwhile, and there is nobody to tell.
        qCDebug(lcMaster) << userName_ << "has no team for an own-team line";
    }
    if (result != 0) sendResult(result);
}

std::uint8_t TMasterSession::lineToUser(const TChatToClient& line, std::string_view addressee) {
    if (!validUserNameField(addressee)) return kResultNoSuchUser;
    TStore& store = hub_.store();
    const std::optional<TAccount> to = store.findAccount(QString::fromLatin1(addressee));
    if (!to) {
        if (!store.lastError().isEmpty()) {
            storeFailed("chat", TStoreStatus::DatabaseError);
            return 0;
        }
        return kResultNoSuchUser;
    }
    TMasterSession* receiver = hub_.online().find(to->id);
    if (!receiver) return kResultUserOffline;
    if (receiver != this) receiver->send(line);
    return 0;
}

// To every member online but the sender; "All users are offline" when there
// is no one else.
std::uint8_t TMasterSession::lineToTeam(const TChatToClient& line, std::int32_t teamId) {
    const std::vector<TTeamMember> members = hub_.store().members(teamId);
    if (members.empty() && !hub_.store().lastError().isEmpty()) {
        storeFailed("chat", TStoreStatus::DatabaseError);
        return 0;
    }
    const std::vector<std::uint8_t> bytes = encodeRecord(line);
    bool delivered = false;
    for (const TTeamMember& member : members) {
        TMasterSession* receiver = hub_.online().find(member.playerId);
        if (!receiver || receiver == this) continue;
        receiver->sendBytes(bytes);
        delivered = true;
    }
    return delivered ? 0 : kResultAllOffline;
}

void TMasterSession::onPublicChat(const TPublicChatToServer& m) {
    if (!maySendLine(m.text.view())) return;
    hub_.publicChat().post(userName_.toLatin1().toStdString(), m.text.view());
}

// Questions beyond the limit are dropped like lines over the flood limit.
void TMasterSession::onInfo(const TInfoToServer& m) {
    if (m.what != TInfoToServer::aboutPlayer && m.what != TInfoToServer::aboutTeam) return;
    if (!infoRequests_.take(hub_.nowMs())) return;
    if (m.what == TInfoToServer::aboutPlayer) answerPlayerInfo(m.subject.view());
    else answerTeamInfo();
}

// An offline player's facts are answered too, with "Offline" as where the
// player is: the profile shows them to anyone anyway.
void TMasterSession::answerPlayerInfo(std::string_view name) {
    if (!validUserNameField(name)) return sendResult(kResultNoSuchUser);
    TStore& store = hub_.store();
    TPlayerInfoFacts facts;
    std::optional<TAccount> account = store.findAccount(QString::fromLatin1(name));
    if (!account) {
        if (!store.lastError().isEmpty()) return storeFailed("info", TStoreStatus::DatabaseError);
        return sendResult(kResultNoSuchUser);
    }
    const std::optional<TPlayerStats> stats = store.playerStats(account->id);
    if (!stats) return storeFailed("info", TStoreStatus::DatabaseError);
    facts.stats = *stats;
    facts.membership = store.membership(account->id);
    facts.where = hub_.whereIs(account->id);
    facts.account = std::move(*account);
    send(makePlayerInfo(facts));
}

// The own team, whatever name the question carries: the client asks only
// about its own. A player without team (the client never asks then) gets
// no answer.
void TMasterSession::answerTeamInfo() {
    const std::optional<TMembership> team = hub_.store().membership(playerId_);
    if (!team) return;
    const TMasterHub& hub = hub_;
    send(makeTeamInfo(hub_.store().members(team->teamId),
                      [&hub](std::int32_t playerId) { return hub.isOnline(playerId); }));
}

}  // namespace kf
