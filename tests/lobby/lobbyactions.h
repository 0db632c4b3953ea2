#pragma once
// The lobby window's actions as a test sees them: each call recorded by name
// ("tutorial", "search TEXT", "player NAME", "team NAME"), and whether the
// assets count as loaded.

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "lobby/lobbywindow.h"
#include "chat/ingamechat.h"
#include "lobby/masterview.h"
#include "master/masterclient.h"
#include "sentrecords.h"

namespace kf::test {

struct TRecordedActions final : TLobbyActions {
    std::vector<std::string> calls;
    bool loaded = true;

    void tutorial() override { calls.emplace_back("tutorial"); }
    void freePractice() override { calls.emplace_back("practice"); }
    void training() override { calls.emplace_back("training"); }
    void matches() override { calls.emplace_back("matches"); }
    void quickSearch(const QString& text) override { calls.push_back("search " + text.toStdString()); }
    void loadPlayerData(const std::string& name) override { calls.push_back("player " + name); }
    void loadTeamData(const std::string& name) override { calls.push_back("team " + name); }
    bool assetsLoaded() const override { return loaded; }
};

// As the program has them: the session's actions go to the session (set
// once it exists); the match window's are recorded.
struct TSessionActions final : TLobbyActions {
    TLobbySession* session = nullptr;
    std::vector<std::string> calls;

    void tutorial() override { calls.emplace_back("tutorial"); }
    void freePractice() override { calls.emplace_back("practice"); }
    void training() override { session->training(); }
    void matches() override { session->matches(); }
    void quickSearch(const QString& text) override { session->quickSearch(text); }
    void loadPlayerData(const std::string& name) override { session->showPlayer(name); }
    void loadTeamData(const std::string& name) override { session->showTeam(name); }
    bool assetsLoaded() const override { return true; }
};

// The window, its session and the master client wired as the program wires
// them, with the link replaced by a recorder; `withChat` also makes the
// client's chat the one lines typed in the lobby go out on.
struct TWiredLobby {
    std::unique_ptr<TForm1> w;
    std::unique_ptr<TLobbySession> session;
    std::unique_ptr<TMasterClient> client;

    void wire(TSessionActions& actions, TRecordedLink& link, bool withChat) {
        w = std::make_unique<TForm1>(actions);
        session = std::make_unique<TLobbySession>(*w);
        client = std::make_unique<TMasterClient>(link, *session, *session, *session, link);
        session->attach(*client);
        actions.session = session.get();
        if (withChat) chatPlaces.masterLink = &client->chat;  // as the master link makes it
    }
    void unwire() {
        if (client && chatPlaces.masterLink == &client->chat) chatPlaces.masterLink = nullptr;
        client.reset();
        session.reset();
        w.reset();
    }
};

}  // namespace kf::test
