#pragma once
// The client's side of the master-server session, free of sockets, timers and
// windows: the greeting, verification, login and registration, the login
// answer in its steps, the keepalive count, the result codes and the account
// actions. It reaches everything else through two hook tables:
//  - io: the link, Timer1, the settings store, the chat and the asset loading
//    (the master link and the program fill them);
//  - ui: the lobby window (the lobby fills them).
// Strings are bytes of the game's code page, as on the wire.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/rgb.h"
#include "master/dispatcher.h"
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

struct TMasterIo {
    std::function<bool(std::span<const std::uint8_t> record)> send;
    std::function<void()> disconnect;
    std::function<void()> reconnect;
    std::function<void()> startKeepAlive;  // enables Timer1
    std::function<TSavedLogin()> readSavedLogin;
    std::function<void(const TSavedLogin&)> writeSavedLogin;
    std::function<void()> writeBanMarker;
    std::function<void(std::string_view text)> infoLine;  // a chat line of the info kind
    std::function<void()> startAssetLoading;              // the program: sounds, textures, the four groups
    std::function<void()> markAllAssetsLoaded;            // the program: lets the window close
};

struct TMasterUi {
    std::function<void(std::string_view text)> messageBox;
    std::function<void(const std::string& text)> setUsersOnline;  // "Users online: " + count
    std::function<void(const TSavedLogin& saved, bool ticked)> fillLoginBoxes;
    std::function<void()> showLoginPage;
    std::function<TSavedLogin()> loginBoxes;  // what the boxes hold now
    std::function<void(const TLoginReplyToClient& reply)> fillStartScreen;
    std::function<int()> askNationality;  // modal: 1 England, 2 Scotland, 3 Wales; 0 closed without a choice
    std::function<void()> showLobby;      // the bars, the start screen, the skin, the chat box
    std::function<int()> offerTeam;       // modal: region 0 or 1 to join; -1 "No thanks"
    std::function<void(const std::string& url)> updateNotice;  // modal; its button ends the program
    std::function<void(const TAppearanceToClient& appearance)> showAppearance;
    std::function<void(const std::string& name)> usernameChanged;
    std::function<void(bool online)> onlineStatus;
};

// "Users online: " followed by the count.
std::string usersOnlineText(std::int32_t count);

class TMasterClient {
public:
    TMasterClient();
    TMasterClient(const TMasterClient&) = delete;
    TMasterClient& operator=(const TMasterClient&) = delete;

    // Every record from the service comes in here.
    void handleRecord(std::span<const std::uint8_t> record) { dispatchMasterRecord(record, handlers); }

    template <WireRecord M>
    bool send(const M& m) {
        const std::vector<std::uint8_t> bytes = encodeRecord(m);
        return io.send && io.send(bytes);
    }

    // Timer1: one keepalive; the fourth unanswered one in a row, and every
    // one after it, reopens the link.
    void keepAliveTick();
    int missedPings() const { return missedPings_; }
    // The link reopened by itself (an unknown type): a logged-in user is
    // logged in again without being asked, as after a lost connection.
    void linkReopened();

    // The login page's buttons, after the local checks.
    void submitLogin(const std::string& user, const std::string& password, bool save);
    void submitRegistration(const std::string& user, const std::string& password, const std::string& email,
                            bool save);
    void sendLogin(const std::string& user, const std::string& password);

    // Account actions of the user page.
    void requestAppearance();
    void saveAppearance(int body, int skin, int hair, int number, TRGB shoes);
    bool changeUsername(const std::string& name);  // false: refused locally, nothing sent
    void setLookingForTeam(bool looking);
    bool lookingForTeam() const { return lookingForTeam_; }
    void deleteCareer(std::int32_t careerId);
    void askOnlineStatus(std::int32_t playerId);

    // The `result` handler; the game-server link shares it.
    void handleResult(int code);

    TMasterIo io;
    TMasterUi ui;
    TResultEffects resultEffects;
    // The whole dispatch table: the records above are wired by the
    // constructor; servers, teams and chat add theirs.
    TMasterHandlers handlers;
    // Chat lines, questions and announcements; sets its handlers above.
    TMasterChat chat{*this};
    // Opened by "Download update" (http://<service host>/...).
    std::string updateUrl;

private:
    void onVerify(const TVerifyToClient& m);
    void onHello(const THelloToClient& m);
    void onLoginReply(const TLoginReplyToClient& m);
    void afterFirstLogin(const TLoginReplyToClient& m);
    void onUsersOnline(const TUsersOnlineToClient& m);
    void onChangeUsername(const TChangeUsernameToClient& m);
    void messageBox(std::string_view text) const;

    int missedPings_ = 0;
    bool greeted_ = false;  // the first matching greeting has loaded the assets
    bool lookingForTeam_ = false;
};

}  // namespace kf
