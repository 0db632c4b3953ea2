// The account actions of a logged-in master session: appearance, user name,
// looking-for-team flag, home nation, careers, online status, regional team.

#include "service/master/session.h"

#include "proto/resultcodes.h"
#include "service/master/fields.h"
#include "service/master/hub.h"
#include "service/master/regionteams.h"
#include "core/rgb.h"
#include "service/store/store.h"

namespace kf {

void TMasterSession::storeFailed(const char* action, TStoreStatus status) {
    qCWarning(lcMaster) << action << "for" << userName_ << "failed:" << statusText(status)
                        << hub_.store().lastError();
}

void TMasterSession::onAppearance() {
    const std::optional<TAccount> account = hub_.store().account(playerId_);
    if (!account) {
        storeFailed("appearance", TStoreStatus::NotFound);
        return;
    }
    const TAppearance& a = account->appearance;
    TAppearanceToClient m;
    m.body = static_cast<std::uint8_t>(a.bodyType);
    m.skin = static_cast<std::uint8_t>(a.skin);
    m.hair = static_cast<std::uint8_t>(a.hair);
    m.number = static_cast<std::uint8_t>(a.shirtNumber);
    m.shoeColour = static_cast<std::int16_t>(toRgb565(a.shoeColour));
    send(m);
}

void TMasterSession::onSaveAppearance(const TSaveAppearanceToServer& m) {
    if (m.body > kMaxBodyType || m.skin > kMaxSkin || m.hair > kMaxHair || m.number > kMaxShirtNumber) return;
    TAppearance a;
    a.bodyType = m.body;
    a.skin = m.skin;
    a.hair = m.hair;
    a.shirtNumber = m.number;
    a.shoeColour = {m.shoeRed, m.shoeGreen, m.shoeBlue};
    // The client only knows the stored colour in 16 bits: a colour that is
    // the same in 16 bits is the stored one sent back, which stays exact.
    if (const std::optional<TAccount> old = hub_.store().account(playerId_);
        old && toRgb565(old->appearance.shoeColour) == toRgb565(a.shoeColour))
        a.shoeColour = old->appearance.shoeColour;
    const TStoreStatus status = hub_.store().updateAppearance(playerId_, a);
    if (status != TStoreStatus::Ok) storeFailed("saveAppearance", status);
}

void TMasterSession::onChangeUsername(const TChangeUsernameToServer& m) {
    if (!validUserNameField(m.username.view())) return;
    const QString name = QString::fromLatin1(m.username.view());
    const TStoreStatus status = hub_.store().rename(playerId_, name);
    if (status == TStoreStatus::NameTaken) {
        sendResult(kResultUsernameTaken);
        return;
    }
    if (status != TStoreStatus::Ok) {
        storeFailed("changeUsername", status);
        return;
    }
    userName_ = name;
    TChangeUsernameToClient answer;
    answer.username = m.username;
    send(answer);
}

void TMasterSession::onLookingForTeam(const TLookingForTeamToServer& m) {
    const TStoreStatus status = hub_.store().setLookingForTeam(playerId_, m.looking);
    if (status != TStoreStatus::Ok) storeFailed("lookingForTeam", status);
}

void TMasterSession::onSetNationality(const TSetNationalityToServer& m) {
    if (m.nation < 1 || m.nation > 3) return;
    const TStoreStatus status = hub_.store().setHomeNation(playerId_, m.nation);
    if (status != TStoreStatus::Ok) storeFailed("setNationality", status);
}

void TMasterSession::onDeleteCareer(const TDeleteCareerToServer& m) {
    const TStoreStatus status = hub_.store().deleteCareer(playerId_, m.careerId);
    switch (status) {
    case TStoreStatus::Ok: sendResult(kResultPlayerChanged); break;
    case TStoreStatus::CurrentCareer: sendResult(kResultCurrentCareer); break;
    case TStoreStatus::NotFound: break;  // not one of the player's careers
    default: storeFailed("deleteCareer", status); break;
    }
}

void TMasterSession::onOnlineStatus(const TOnlineStatusToServer& m) {
    TOnlineStatusToClient answer;
    answer.online = hub_.isOnline(m.playerId);
    send(answer);
}

// The client expects no answer: its team fields stay as they are until the
// next login, like after joining any team.
void TMasterSession::onJoinRegionTeam(const TJoinRegionTeamToServer& m) {
    const TRegionJoin joined = joinRegionTeam(hub_.store(), playerId_, m.region);
    if (joined.status == TStoreStatus::AlreadyInTeam || joined.status == TStoreStatus::InvalidValue) return;
    if (joined.status != TStoreStatus::Ok) {
        storeFailed("joinRegionTeam", joined.status);
        return;
    }
    const std::int32_t oldTeam = teamId_;
    teamId_ = joined.membership.teamId;
    hub_.sessionChangedTeam(this, oldTeam);
    qCDebug(lcMaster) << userName_ << "joined" << joined.membership.teamName;
}

}  // namespace kf
