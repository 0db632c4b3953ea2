#pragma once
// The lobby window's actions as a test sees them: each call recorded by name
// ("tutorial", "search TEXT", "player NAME", "team NAME"), and whether the
// assets count as loaded.

#include <QString>

#include <string>
#include <vector>

#include "lobby/lobbywindow.h"
#include "lobby/masterview.h"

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

}  // namespace kf::test
