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
// Lines to others wait in the outbox for the end of the loop's turn, so a
// burst of lines costs one write per receiver (outbox.h). Lines are routed
// from memory: the sender's ban flag and team, the players
// online by name and team, and the team names asked before (registry.h).
// The store is asked only for what memory cannot tell (whether an offline
// name exists, a team name not seen yet); such a line is answered when the
// store's answer comes back. The facts are read again when the
// administration command changes the store, so its bans and team changes
// count while players are online.

#include "service/master/session.h"

#include "proto/resultcodes.h"
#include "proto/wirevalues.h"
#include "service/master/fields.h"
#include "service/master/hub.h"
#include "service/master/inforeply.h"
#include "service/store/store.h"
#include "service/store/storeworker.h"

namespace kf {

// Lines over the flood limit or from a banned account are dropped without a
// word: the real client never sends faster than the limit, and a result
// code would only tell a flooding or banned sender what to change.
bool TMasterSession::maySendLine(std::string_view text) {
    if (!validChatText(text)) return false;
    if (!chatLines_.take(hub_.nowMs())) {
        qCDebug(lcMaster) << userName_ << "sends lines too fast";
        return false;
    }
    if (banned_) {
        qCDebug(lcMaster) << userName_ << "is banned; line dropped";
        return false;
    }
    return true;
}

void TMasterSession::onChat(const TChatToServer& m) {
    if (!masterChatKind(m.kind)) return;
    // The client sends private and team lines only with a target.
    if (m.kind != chatOwnTeam && m.addressee.empty()) return;
    if (!maySendLine(m.text.view())) return;

    TChatToClient line;
    line.sender = userName_.toLatin1().toStdString();
    line.team = teamName_.toLatin1().toStdString();
    line.text = m.text;
    line.kind = m.kind;

    if (m.kind == chatUser) {
        lineToUser(line, m.addressee.view());
    } else if (m.kind == chatTeam) {
        lineToNamedTeam(line, m.addressee.view());
    } else if (teamId_ != 0) {
        lineToTeam(line, teamId_);
    } else {
        // The client sends own-team lines only with a team; this player has
        // left it (or was removed) meanwhile, and there is nobody to tell.
        qCDebug(lcMaster) << userName_ << "has no team for an own-team line";
    }
}

// A name not online is looked up: "No such user" or "User is offline".
void TMasterSession::lineToUser(const TChatToClient& line, std::string_view addressee) {
    if (!validUserNameField(addressee)) return sendResult(kResultNoSuchUser);
    if (TMasterSession* receiver = hub_.registry().findByName(addressee)) {
        if (receiver != this) hub_.outbox().add(receiver, encodeRecord(line));
        return;
    }
    const QString name = QString::fromLatin1(addressee);
    hub_.store().run<std::optional<std::int32_t>>(
        this,
        [name](TStore& store) -> std::optional<std::int32_t> {
            const std::optional<TAccount> account = store.findAccount(name);
            if (!account) return store.lastError().isEmpty() ? std::optional<std::int32_t>(0) : std::nullopt;
            return account->id;
        },
        [this, line](std::optional<std::int32_t> id) {
            if (!id) return storeFailed("chat", TStoreStatus::DatabaseError);
            if (*id == 0) return sendResult(kResultNoSuchUser);
            // Online by now (the login crossed the lookup): the line goes after all.
            TMasterSession* receiver = hub_.registry().find(*id);
            if (!receiver) return sendResult(kResultUserOffline);
            if (receiver != this) hub_.outbox().add(receiver, encodeRecord(line));
        });
}

void TMasterSession::lineToNamedTeam(const TChatToClient& line, std::string_view teamName) {
    if (const std::optional<std::int32_t> known = hub_.registry().teamId(teamName)) {
        if (*known == 0) return sendResult(kResultNoSuchTeam);
        return lineToTeam(line, *known);
    }
    const std::string key(teamName);
    hub_.store().run<std::optional<std::int32_t>>(
        this,
        [name = QString::fromLatin1(teamName)](TStore& store) -> std::optional<std::int32_t> {
            const std::optional<TTeam> team = store.findTeam(name);
            if (!team) return store.lastError().isEmpty() ? std::optional<std::int32_t>(0) : std::nullopt;
            return team->id;
        },
        [this, line, key](std::optional<std::int32_t> id) {
            if (!id) return storeFailed("chat", TStoreStatus::DatabaseError);
            hub_.registry().rememberTeam(key, *id);
            if (*id == 0) return sendResult(kResultNoSuchTeam);
            lineToTeam(line, *id);
        });
}

// To every member online but the sender; "All users are offline" when there
// is no one else.
void TMasterSession::lineToTeam(const TChatToClient& line, std::int32_t teamId) {
    const std::vector<std::uint8_t> bytes = encodeRecord(line);
    bool delivered = false;
    for (TMasterSession* receiver : hub_.registry().team(teamId)) {
        if (receiver == this) continue;
        hub_.outbox().add(receiver, bytes);
        delivered = true;
    }
    if (!delivered) sendResult(kResultAllOffline);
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

namespace {

struct TInfoRead {
    bool failed = false;
    std::optional<TPlayerInfoFacts> facts;  // none: no such player
};

}  // namespace

// An offline player's facts are answered too, with "Offline" as where the
// player is: the profile shows them to anyone anyway.
void TMasterSession::answerPlayerInfo(std::string_view name) {
    if (!validUserNameField(name)) return sendResult(kResultNoSuchUser);
    hub_.store().run<TInfoRead>(
        this,
        [name = QString::fromLatin1(name)](TStore& store) {
            TInfoRead read;
            std::optional<TAccount> account = store.findAccount(name);
            if (!account) {
                read.failed = !store.lastError().isEmpty();
                return read;
            }
            const std::optional<TPlayerStats> stats = store.playerStats(account->id);
            if (!stats) {
                read.failed = true;
                return read;
            }
            TPlayerInfoFacts facts;
            facts.stats = *stats;
            facts.membership = store.membership(account->id);
            facts.account = std::move(*account);
            read.facts = std::move(facts);
            return read;
        },
        [this](TInfoRead read) {
            if (read.failed) return storeFailed("info", TStoreStatus::DatabaseError);
            if (!read.facts) return sendResult(kResultNoSuchUser);
            read.facts->where = hub_.whereIs(read.facts->account.id);
            send(makePlayerInfo(*read.facts));
        });
}

// The own team, whatever name the question carries: the client asks only
// about its own. A player without team (the client never asks then) gets
// no answer.
void TMasterSession::answerTeamInfo() {
    if (teamId_ == 0) return;
    const std::int32_t teamId = teamId_;
    hub_.store().run<std::vector<TTeamMember>>(
        this, [teamId](TStore& store) { return store.members(teamId); },
        [this](const std::vector<TTeamMember>& members) {
            const TMasterHub& hub = hub_;
            send(makeTeamInfo(members, [&hub](std::int32_t playerId) { return hub.isOnline(playerId); }));
        });
}

}  // namespace kf
