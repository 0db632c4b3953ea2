#pragma once
// The pages that show the web scripts' and the master server's records
// (profiles, teams, statistics, search): each with
// its title and its numbered sub-pages at their places. The code that fetches
// a record fills the page and calls the window's page switches.

#include "lobby/lobbypage.h"

namespace kf {

namespace userSubpage {
inline constexpr int career = 1;
inline constexpr int invitations = 2;
inline constexpr int modifyPlayer = 3;
inline constexpr int sendMessage = 5;
inline constexpr int sameAddress = 6;  // players from the same address
}  // namespace userSubpage

namespace teamSubpage {
inline constexpr int general = 1;  // the roster
inline constexpr int administration = 2;
inline constexpr int invitations = 3;
inline constexpr int latestResults = 4;
inline constexpr int records = 5;
inline constexpr int teamSettings = 6;
inline constexpr int matchDetails = 7;
}  // namespace teamSubpage

// Search results and statistics both list players (1) or teams (2).
namespace listSubpage {
inline constexpr int players = 1;
inline constexpr int teams = 2;
}  // namespace listSubpage

// Page 2; its form sits in the panel kCreateTeamPanel.
inline constexpr QRect kCreateTeamPanel{319, 160, 386, 258};
TLobbyPage* makeCreateTeamPage(QWidget* parent);
TLobbyPage* makeUserPage(QWidget* parent);             // 4
TLobbyPage* makeSearchResultsPage(QWidget* parent);    // 6
TLobbyPage* makeTeamPage(QWidget* parent);             // 7
TLobbyPage* makeStatisticsPage(QWidget* parent);       // 25
TLobbyPage* makeAdvancedSearchPage(QWidget* parent);   // 31

}  // namespace kf
