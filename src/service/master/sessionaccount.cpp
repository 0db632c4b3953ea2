// The account actions of a logged-in master session: appearance, user name,
// looking-for-team flag, home nation, careers, online status, regional team.
// What they read and write runs on the store's thread; each is answered when
// the store's answer comes back.

#include "service/master/session.h"

#include "core/rgb.h"
#include "proto/resultcodes.h"
#include "proto/wirevalues.h"
#include "service/master/fields.h"
#include "service/master/hub.h"
#include "service/master/regionteams.h"
#include "service/store/store.h"
#include "service/store/storeworker.h"

namespace kf {

namespace {

// The outcome of a write and, when it failed, the store's reason.
struct TWritten {
    // Defaults to a failure, so a TWritten that was never filled in reads as a failed write.
    TStoreStatus status = TStoreStatus::DatabaseError;
    QString error;
};

// Called in the same store-thread task as the write, so the error is read before any other store
// call. An Ok write carries an empty error.
TWritten written(TStore& store, TStoreStatus status) {
    return {status, status == TStoreStatus::Ok ? QString() : store.lastError()};
}

}  // namespace

// Only logs a warning naming the action, the user, the status and the error; the client is sent
// nothing.
void TMasterSession::storeFailed(const char* action, TStoreStatus status, const QString& error) {
    qCWarning(lcMaster) << action << "for" << userName_ << "failed:" << statusText(status) << error;
}

// A write whose outcome the client is not told: a failure is only logged.
void TMasterSession::writeQuietly(const char* action, std::function<TStoreStatus(TStore&)> write) {
    // The write runs on the store thread, and the answer lambda logs from the session side. action
    // is kept as a raw pointer until the answer comes back; every caller here passes a string
    // literal.
    hub_.store().run<TWritten>(
        this, [write = std::move(write)](TStore& store) { return written(store, write(store)); },
        [this, action](const TWritten& w) {
            // An Ok write produces neither a log line nor a message.
            if (w.status != TStoreStatus::Ok) storeFailed(action, w.status, w.error);
        });
}

void TMasterSession::onAppearance() {
    // Copied so that the store-thread lambda never reads a session member.
    const std::int32_t id = playerId_;
    hub_.store().run<std::optional<TAppearance>>(
        this,
        [id](TStore& store) -> std::optional<TAppearance> {
            const std::optional<TAccount> account = store.account(id);
            // A store error while reading the account also ends up here and is indistinguishable
            // from a missing account.
            if (!account) return std::nullopt;
            return account->appearance;
        },
        [this](const std::optional<TAppearance>& a) {
            // Both cases are logged as NotFound, and the client gets no answer.
            if (!a) return storeFailed("appearance", TStoreStatus::NotFound);
            TAppearanceToClient m;
            m.body = static_cast<std::uint8_t>(a->bodyType);
            m.skin = static_cast<std::uint8_t>(a->skin);
            m.hair = static_cast<std::uint8_t>(a->hair);
            m.number = static_cast<std::uint8_t>(a->shirtNumber);
            // Only the 16-bit form reaches the client; onSaveAppearance relies on this to keep the
            // stored full colour.
            m.shoeColour = static_cast<std::int16_t>(toRgb565(a->shoeColour));
            send(m);
        });
}

void TMasterSession::onSaveAppearance(const TSaveAppearanceToServer& m) {
    // If any field is above its limit, the whole request is dropped: nothing is written and
    // nothing is answered.
    if (m.body > kMaxBodyType || m.skin > kMaxSkin || m.hair > kMaxHair || m.number > kMaxShirtNumber) return;
    TAppearance a;
    a.bodyType = m.body;
    a.skin = m.skin;
    a.hair = m.hair;
    a.shirtNumber = m.number;
    // The full-precision colour exactly as the client sent it. It is kept unless it matches the
    // stored colour in 16 bits.
    a.shoeColour = {m.shoeRed, m.shoeGreen, m.shoeBlue};
    const std::int32_t id = playerId_;
    // mutable lets the lambda replace the shoe colour in its own copy of a.
    writeQuietly("saveAppearance", [id, a](TStore& store) mutable {
        // The client only knows the stored colour in 16 bits: a colour that is
        // the same in 16 bits is the stored one sent back, which stays exact.
        if (const std::optional<TAccount> old = store.account(id);
            old && toRgb565(old->appearance.shoeColour) == toRgb565(a.shoeColour))
            a.shoeColour = old->appearance.shoeColour;
        // All appearance fields are written together. A failure is only logged.
        return store.updateAppearance(id, a);
    });
}

void TMasterSession::onChangeUsername(const TChangeUsernameToServer& m) {
    // An invalid name is dropped without an answer.
    if (!validUserNameField(m.username.view())) return;
    // Latin-1 maps each byte to one character, so the name keeps the client's byte count.
    const QString name = QString::fromLatin1(m.username.view());
    const std::int32_t id = playerId_;
    hub_.store().run<TWritten>(
        this, [id, name](TStore& store) { return written(store, store.rename(id, name)); },
        [this, name, answer = m.username](const TWritten& w) {
            // A taken name is the only failure the client hears about; other failures are only
            // logged.
            if (w.status == TStoreStatus::NameTaken) return sendResult(kResultUsernameTaken);
            if (w.status != TStoreStatus::Ok) return storeFailed("changeUsername", w.status, w.error);
            // userName_ holds the new name before registry().rename is called with the old one, so
            // that call sees both names.
            const QString oldName = userName_;
            userName_ = name;
            hub_.registry().rename(this, oldName);
            TChangeUsernameToClient changed;
            changed.username = answer;
            send(changed);
        });
}

void TMasterSession::onLookingForTeam(const TLookingForTeamToServer& m) {
    const std::int32_t id = playerId_;
    // Any nonzero wire value counts as looking.
    const bool looking = m.looking;
    writeQuietly("lookingForTeam", [id, looking](TStore& store) { return store.setLookingForTeam(id, looking); });
}

void TMasterSession::onSetNationality(const TSetNationalityToServer& m) {
    // Values outside 1 to 3 are dropped silently, with no write.
    if (m.nation < 1 || m.nation > 3) return;
    const std::int32_t id = playerId_;
    const int nation = m.nation;
    writeQuietly("setNationality", [id, nation](TStore& store) { return store.setHomeNation(id, nation); });
}

void TMasterSession::onDeleteCareer(const TDeleteCareerToServer& m) {
    const std::int32_t id = playerId_, careerId = m.careerId;
    hub_.store().run<TWritten>(
        this, [id, careerId](TStore& store) { return written(store, store.deleteCareer(id, careerId)); },
        [this](const TWritten& w) {
            // Ok and CurrentCareer are answered with result codes; NotFound is silent; every other
            // status is only logged.
            switch (w.status) {
            case TStoreStatus::Ok: sendResult(kResultPlayerChanged); break;
            case TStoreStatus::CurrentCareer: sendResult(kResultCurrentCareer); break;
            case TStoreStatus::NotFound: break;  // not one of the player's careers
            default: storeFailed("deleteCareer", w.status, w.error); break;
            }
        });
}

void TMasterSession::onOnlineStatus(const TOnlineStatusToServer& m) {
    TOnlineStatusToClient answer;
    // Answered at once from the hub's knowledge, without a store read.
    answer.online = hub_.isOnline(m.playerId);
    send(answer);
}

// The client expects no answer: its team fields stay as they are until the
// next login, like after joining any team.
void TMasterSession::onJoinRegionTeam(const TJoinRegionTeamToServer& m) {
    const std::int32_t id = playerId_;
    const int region = m.region;
    // Carries the join outcome and, only on failure, the store's error back from the store thread.
    struct TJoined {
        TRegionJoin join;
        QString error;
    };
    hub_.store().run<TJoined>(
        this,
        [id, region](TStore& store) {
            // The whole join runs in one store-thread task.
            TRegionJoin join = joinRegionTeam(store, id, region);
            return TJoined{join, join.status == TStoreStatus::Ok ? QString() : store.lastError()};
        },
        [this](const TJoined& joined) {
            const TStoreStatus status = joined.join.status;
            // These outcomes end silently: the session keeps its team fields and is sent nothing.
            if (status == TStoreStatus::AlreadyInTeam || status == TStoreStatus::InvalidValue) return;
            if (status != TStoreStatus::Ok) return storeFailed("joinRegionTeam", status, joined.error);
            const TMembership& team = joined.join.membership;
            // Registering the name lets a later team line addressed to this team by name be routed
            // by lineToNamedTeam without asking the store.
            hub_.registry().rememberTeam(team.teamName.toStdString(), team.teamId);
            // The old id is saved before it is overwritten, so sessionChangedTeam gets the old
            // team while teamId_ already holds the new one.
            const std::int32_t oldTeam = teamId_;
            teamId_ = team.teamId;
            teamName_ = team.teamName;
            hub_.sessionChangedTeam(this, oldTeam);
            qCDebug(lcMaster) << userName_ << "joined" << team.teamName;
        });
}

}  // namespace kf
