#pragma once
// The client's lobby session: the lobby window with its master link, built in
// the order of the window's creation:
//   settings and camera presets; the window (chat box hidden, fixed size,
//   caption, panels, skin, flags and stripes, FAQ) with Timer2, the chat
//   cooldown; the service host from the
//   "local" marker, --host or KICKFIELD_HOST; the "debug" marker; the master
//   link (TCP C1) and its window hooks; the debug window; the practice tables;
//   then, unless this machine carries the ban marker, the connection.
// The single-instance rule and the match window are the program's
// (startup.h): the match window comes after the lobby and is attached here;
// the match window's asset loading is given when the lobby is built.

#include <QString>

#include <cstdint>
#include <memory>

#include "app/matchwindow.h"
#include "lobby/lobbywindow.h"
#include "lobby/masterview.h"
#include "master/masterlink.h"

class QTimer;

namespace kf {

class TDebugWindow;
class TLogFile;

struct TLobbyOptions {
    QString workDir;          // where the markers "local" and "debug" are looked for; empty: the current folder
    QString host;             // --host
    QString hostEnvironment;  // KICKFIELD_HOST
    std::uint16_t port = kMasterPort;
    int keepAliveMs = TMasterLink::kKeepAliveMs;
    TBackoffPolicy backoff;  // the delays between attempts to reach the service
    TLogFile* logFile = nullptr;  // also receives every log line
};

class TLobbyClient final : public TMatchHost, private TLobbyActions {
public:
    TLobbyClient(const TLobbyOptions& options, TAssetLoading& assets);
    ~TLobbyClient();
    TLobbyClient(const TLobbyClient&) = delete;
    TLobbyClient& operator=(const TLobbyClient&) = delete;

    // The show handler: the window, and with the debug marker the log beside it.
    void show();
    // "Tutorial" and "Free practice" enter the match window (refused with a
    // message while the models load); leaving it shows the lobby again. The
    // match window is built with this lobby as its host.
    void attachMatchWindow(TMyApp& match);
    void matchLeft() override;
    void showMessage(const std::string& text) override;

    TForm1& form() { return *form_; }
    TMasterLink& master() { return *master_; }
    const TLobbySessionView& view() const { return session_->view(); }
    TDebugWindow* debugWindow() { return debugWindow_.get(); }
    bool banned() const { return banned_; }

private:
    // TLobbyActions
    void tutorial() override;
    void freePractice() override;
    void training() override { session_->training(); }
    void matches() override { session_->matches(); }
    void quickSearch(const QString& text) override { session_->quickSearch(text); }
    void loadPlayerData(const std::string& name) override { session_->showPlayer(name); }
    void loadTeamData(const std::string& name) override { session_->showTeam(name); }
    bool assetsLoaded() const override;

    void startLocalMatch(int stage);
    void watchAssetMessages();
    void logTo(TLogFile* file);
    void showAssetMessages();

    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TLobbySession> session_;
    std::unique_ptr<TMasterLink> master_;
    std::unique_ptr<TDebugWindow> debugWindow_;
    std::unique_ptr<QTimer> assetMessages_;
    TMyApp* match_ = nullptr;
    bool banned_ = false;
};

}  // namespace kf
