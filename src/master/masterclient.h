#pragma once
// The client's side of the master-server session, free of sockets, timers and
// windows: the greeting, verification, login and registration, the login
// answer in its steps, the keepalive count, the result codes and the account
// actions. It reaches everything else through interfaces it is built with:
//  - TMasterIo: the link, Timer1, the settings store and the chat's lines
//    (the master link, which also makes the session's chat the chat's link);
//  - TAssetLoading: the match window's assets (the program);
//  - TMasterUi, TResultEffects, TMasterChatUi: the lobby window.
// Strings are bytes of the game's code page, as on the wire.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/rgb.h"
#include "master/dispatcher.h"
#include "master/linkstate.h"
#include "master/masterchat.h"
#include "master/results.h"
#include "proto/master.h"

namespace kf {

// Keepalives sent without an answer before the link is reopened.
inline constexpr int kMissedPingsBeforeReconnect = 4;

struct TSavedLogin {
    std::string username;
    std::string password;
    friend bool operator==(const TSavedLogin&, const TSavedLogin&) = default;
};

class TMasterIo {
public:
    virtual bool send(std::span<const std::uint8_t> record) = 0;
    // The link's life (linkkeeper.h): where it stands; drop it and try again
    // after the back-off; try now; close it for good (outdated, displaced),
    // which stops Timer1 too; and what the session tells it.
    virtual TLinkStatus linkStatus() = 0;
    virtual void linkLost() = 0;
    virtual void openLink() = 0;
    virtual void closeLink(TLinkPhase why) = 0;
    virtual void linkGreeted() = 0;
    virtual void linkLoggedIn() = 0;
    virtual void requestHeld(bool held) = 0;
    virtual void startKeepAlive() = 0;  // enables Timer1
    virtual TSavedLogin readSavedLogin() = 0;
    virtual void writeSavedLogin(const TSavedLogin& login) = 0;
    virtual void writeBanMarker() = 0;
    virtual void infoLine(std::string_view text) = 0;  // a chat line of the info kind
    // The chat's single entry point: a line of kind 1-6 for the lobby box or
    // the match history.
    virtual void chatLine(const std::string& sender, const std::string& team, const std::string& text, int kind) = 0;
    // The sender of a private line (kind 1) becomes the reply target.
    virtual void replyTo(const std::string& sender) = 0;

protected:
    ~TMasterIo() = default;
};

class TAssetLoading {
public:
    virtual void startAssetLoading() = 0;    // sounds, textures, the four groups
    virtual void markAllAssetsLoaded() = 0;  // lets the window close

protected:
    ~TAssetLoading() = default;
};

class TMasterUi {
public:
    virtual void messageBox(std::string_view text) = 0;
    virtual void setUsersOnline(const std::string& text) = 0;  // "Users online: " + count
    virtual void fillLoginBoxes(const TSavedLogin& saved, bool ticked) = 0;
    virtual void showLoginPage() = 0;
    virtual TSavedLogin loginBoxes() = 0;  // what the boxes hold now
    virtual void fillStartScreen(const TLoginReplyToClient& reply) = 0;
    virtual int askNationality() = 0;  // modal: 1 England, 2 Scotland, 3 Wales; 0 closed without a choice
    virtual void showLobby() = 0;      // the bars, the start screen, the skin, the chat box
    virtual int offerTeam() = 0;       // modal: region 0 or 1 to join; -1 "No thanks"
    virtual void updateNotice(const std::string& url) = 0;  // modal; its button ends the program
    virtual void showAppearance(const TAppearanceToClient& appearance) = 0;
    virtual void usernameChanged(const std::string& name) = 0;
    virtual void onlineStatus(bool online) = 0;
    // The link's state: the login page's line, the strip before the first
    // greeting, the lobby's mark; the displaced state returns to the login page.
    virtual void showLinkStatus(const TLinkStatus& status) = 0;

protected:
    ~TMasterUi() = default;
};

// "Users online: " followed by the count.
std::string usersOnlineText(std::int32_t count);

class TMasterClient final : private TResultOutput {
public:
    TMasterClient(TMasterIo& io, TMasterUi& ui, TResultEffects& effects, TMasterChatUi& chatUi, TAssetLoading& assets);
    TMasterClient(const TMasterClient&) = delete;
    TMasterClient& operator=(const TMasterClient&) = delete;

    // Every record from the service comes in here.
    void handleRecord(std::span<const std::uint8_t> record) { dispatchMasterRecord(record, handlers); }

    template <WireRecord M>
    bool send(const M& m) {
        const std::vector<std::uint8_t> bytes = encodeRecord(m);
        return io_.send(bytes);
    }

    // Timer1: one keepalive while the link is up; the fourth unanswered one
    // in a row gives the link up (it is tried again after the back-off).
    void keepAliveTick();
    int missedPings() const { return missedPings_; }
    // The link's state changed: a logged-in session that loses it is told
    // so in the chat box once, and the window shows the state.
    void linkChanged(const TLinkStatus& status);

    // The login page's buttons, after the local checks. While the link is
    // down the request waits for the next greeting (the page says so).
    void submitLogin(const std::string& user, const std::string& password, bool save);
    void submitRegistration(const std::string& user, const std::string& password, const std::string& email,
                            bool save);
    bool sendLogin(const std::string& user, const std::string& password);

    // Account actions of the user page. While the link is down nothing is
    // sent, an info line says so, and they return false.
    bool requestAppearance();
    bool saveAppearance(int body, int skin, int hair, int number, TRGB shoes);
    bool changeUsername(const std::string& name);  // also false when refused locally
    bool setLookingForTeam(bool looking);
    bool lookingForTeam() const { return lookingForTeam_; }
    bool deleteCareer(std::int32_t careerId);
    void askOnlineStatus(std::int32_t playerId);

    // Sends m if the session's link is up; otherwise an info line says it
    // was not sent. True when sent.
    template <WireRecord M>
    bool sendOrTell(const M& m) {
        return sendOrTellBytes(encodeRecord(m));
    }

    // The `result` handler; the game-server link shares it.
    void handleResult(int code);

    // The whole dispatch table: the records above are wired by the
    // constructor; servers, teams and chat add theirs.
    TMasterHandlers handlers;
    // Chat lines, questions and announcements; sets its handlers above.
    TMasterChat chat;
    // Opened by "Download update" (http://<service host>/...).
    std::string updateUrl;

private:
    void onVerify(const TVerifyToClient& m);
    void onHello(const THelloToClient& m);
    void onLoginReply(const TLoginReplyToClient& m);
    void afterFirstLogin(const TLoginReplyToClient& m);
    void onUsersOnline(const TUsersOnlineToClient& m);
    void onChangeUsername(const TChangeUsernameToClient& m);
    void onNotice(const TReservedToClient& m);
    void displaced();
    void silentLoginRefused();
    bool sendOrTellBytes(const std::vector<std::uint8_t>& bytes);
    // A dialog's answer: sent now, or after the silent login if the link is down.
    template <WireRecord M>
    void sendOrHold(const M& m) {
        sendOrHoldBytes(encodeRecord(m));
    }
    void sendOrHoldBytes(std::vector<std::uint8_t> bytes);
    void sendRequest();
    void resultBox(std::string_view text) override { ui_.messageBox(text); }
    void resultLine(std::string_view text) override { io_.infoLine(text); }

    TMasterIo& io_;
    TMasterUi& ui_;
    TResultEffects& effects_;
    TAssetLoading& assets_;
    int missedPings_ = 0;
    bool greeted_ = false;  // the first matching greeting has loaded the assets
    bool lookingForTeam_ = false;
    bool session_ = false;   // logged in; a new connection logs in again silently
    bool outdated_ = false;  // the service wants another version: the link stays closed
    bool lostTold_ = false;  // the chat box says the session's link is lost
    // A login or registration waiting for the greeting.
    struct TRequest {
        bool registering = false;
        std::string user, password, email;
    };
    std::optional<TRequest> request_;
    std::vector<std::vector<std::uint8_t>> heldAnswers_;  // dialog answers waiting for the silent login
};

}  // namespace kf
