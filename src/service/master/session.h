#pragma once
// One client of the master server, from the service's side: the records it
// sends are split, checked and answered here. The session owns no socket;
// its bytes go out through a TLink, so tests and the fuzz harness drive it
// with bytes alone.
//
// Before login only `verify`, `register`, `login` and `keepAlive` count;
// anything else the client sends then is dropped. A type the catalogue does
// not know puts the stream out of step and closes the session.

#include "proto/master.h"
#include "service/master/sessionrandom.h"
#include "service/net/link.h"
#include "service/net/ratelimit.h"
#include "service/store/storetypes.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace kf {

class TMasterHub;
class TStore;
struct TLoginCheck;

class TMasterSession : public QObject, public TLinkHandler {
    Q_OBJECT
public:
    // `peerAddress` is the key of the per-address limits.
    TMasterSession(TMasterHub& hub, TLink& link, QString peerAddress, QObject* parent = nullptr);
    ~TMasterSession() override;

    // Greets: `verify` (when the service checks clients), then `hello`.
    void start() override;
    // Bytes as they arrived from the client.
    void receive(std::span<const std::uint8_t> bytes) override;
    // Ends the session (idempotent): it logs out and asks the link to close.
    void close(const char* reason) override;

    template <WireRecord M>
    void send(const M& record) {
        const std::vector<std::uint8_t> bytes = encodeRecord(record);
        sendBytes(bytes);
    }
    void sendBytes(std::span<const std::uint8_t> bytes);
    void sendResult(std::uint8_t code);

    bool isClosed() const { return closed_; }
    bool isLoggedIn() const { return loggedIn_; }
    std::int32_t playerId() const { return playerId_; }
    std::int32_t teamId() const { return teamId_; }
    const QString& userName() const { return userName_; }
    std::int32_t sessionKey() const { return sessionKey_; }
    const QByteArray& token() const { return token_; }
    const QString& peerAddress() const { return peerAddress_; }
    // When the client last sent anything, on the hub's clock.
    qint64 lastHeard() const { return lastHeard_; }
    // The store's current facts of this player: what every chat line needs
    // to know of it is kept here, so that the event loop never asks the store.
    void updateFacts(const TPlayerFacts& facts);

private:
    void dispatch(std::span<const std::uint8_t> record);
    bool acceptedBeforeLogin(int type) const;
    // The checks every login and registration passes first; false when the
    // record is not taken up (the session may be closed by then).
    bool mayAuthenticate(const TStr<4>& clientVersion);

    // sessionlogin.cpp
    void onVerify(const TVerifyToServer& m);
    void onLogin(const TLoginToServer& m);
    void onRegister(const TRegisterToServer& m);
    void onLoginChecked(const TLoginCheck& check, const QByteArray& password);
    void onNameChecked(bool taken, const QString& name, const QString& email, const QByteArray& password);
    void onPasswordHashed(const QByteArray& hash, const QString& name, const QString& email);
    void rehashPassword(std::int32_t accountId, const QByteArray& password);
    void completeLogin(std::int32_t accountId);
    void sendLoginReply(const struct TLoginFacts& facts, const TPlayerFacts& player);
    void refuseLogin(std::uint8_t code);
    void refuseRegistrationForNow();
    // Runs `answer` once the answer delay of this attempt has passed.
    void answerAuthentication(std::function<void()> answer);

    // sessionaccount.cpp
    void onAppearance();
    void onSaveAppearance(const TSaveAppearanceToServer& m);
    void onChangeUsername(const TChangeUsernameToServer& m);
    void onLookingForTeam(const TLookingForTeamToServer& m);
    void onSetNationality(const TSetNationalityToServer& m);
    void onDeleteCareer(const TDeleteCareerToServer& m);
    void onOnlineStatus(const TOnlineStatusToServer& m);
    void onJoinRegionTeam(const TJoinRegionTeamToServer& m);
    void onKeepAlive();
    // Logs an action the store refused or failed; `error` is the store's reason.
    void storeFailed(const char* action, TStoreStatus status, const QString& error = {});
    void writeQuietly(const char* action, std::function<TStoreStatus(TStore&)> write);
    // Records the service does not serve yet: logged, not answered.
    template <WireRecord M>
    void notServedYet(const M&);

    // sessionchat.cpp
    void onChat(const TChatToServer& m);
    void onPublicChat(const TPublicChatToServer& m);
    void onInfo(const TInfoToServer& m);
    // The checks every chat line passes before it is routed; false drops it.
    bool maySendLine(std::string_view text);
    // Each sends the line, or the result code the sender gets instead.
    void lineToUser(const TChatToClient& line, std::string_view addressee);
    void lineToNamedTeam(const TChatToClient& line, std::string_view teamName);
    void lineToTeam(const TChatToClient& line, std::int32_t teamId);
    void answerPlayerInfo(std::string_view name);
    void answerTeamInfo();

    TMasterHub& hub_;
    TLink& link_;
    QString peerAddress_;
    TRecordSplitter splitter_;
    qint64 lastHeard_ = 0;
    bool closed_ = false;

    std::array<std::uint8_t, 4> challenge_{};
    bool verified_ = false;

    bool authPending_ = false;  // a login or registration is being checked
    qint64 authStarted_ = 0;
    int authDelayMs_ = 0;

    TRateLimit chatLines_;
    TRateLimit infoRequests_;

    bool loggedIn_ = false;
    std::int32_t playerId_ = 0;
    std::int32_t teamId_ = 0;
    QString userName_;
    QString teamName_;
    bool banned_ = false;
    std::int32_t sessionKey_ = 0;
    QByteArray token_;
};

}  // namespace kf
