#pragma once
// Page 29, the start screen after logging in: "Players from nations", twenty
// rows of flag, country code and player count, and the totals of players and
// teams, all from the login answer.

#include <array>
#include <cstdint>

#include "lobby/lobbypage.h"

namespace kf {

class TRowList;

// The login answer's part the start screen shows.
struct TNationCounts {
    static constexpr int kNations = 20;
    std::int32_t totalPlayers = 0;
    std::int32_t totalTeams = 0;
    std::array<std::int32_t, kNations> players{};   // players of nation i
    std::array<std::uint8_t, kNations> nations{};   // country index of nation i
};

class TStartPage : public TLobbyPage {
public:
    explicit TStartPage(QWidget* parent = nullptr);
    // Shows the counts: row i + 1 is nation i. A country index without a code
    // leaves that row's flag and code empty; its count still shows.
    void fill(const TNationCounts& counts);

    // Rows carry their cells as labels named "flag", "code", "count" (nations)
    // and "caption", "count" (totals).
    TRowList* nations() const { return nations_; }
    TRowList* totals() const { return totals_; }

private:
    TNationCounts counts_;
    TRowList* nations_;
    TRowList* totals_;
};

}  // namespace kf
