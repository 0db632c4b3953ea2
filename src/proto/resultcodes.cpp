/*
 * Looks up a result code's fixed text and how it is shown in a constant table, searching it in
 * order; a code with no row gets the default "show nothing" answer.
 */
#include "proto/resultcodes.h"

#include <array>

namespace kf {

namespace {

// Shared by the training-server and challenge-server codes, which show the same line.
constexpr std::string_view kServerGone = "Server is no more available. retrieving servers...";

struct TResultRow {
    std::uint8_t code;
    TResultText shown;
};

// Codes 10, 12, 13, 16 and 20 have no row, so they show nothing and only their handlers act.
constexpr std::array<TResultRow, 16> kResultTexts{{
    {kResultUsernameTaken, {TResultShow::messageBox, "Username already taken"}},
    {kResultBadLogin, {TResultShow::messageBox, "Invalid username or password"}},
    {kResultTeamExists, {TResultShow::infoLine, "Team already created"}},
    {kResultTrainingServerGone, {TResultShow::infoLine, kServerGone}},
    {kResultServerFull, {TResultShow::infoLine, "Server is full"}},
    {kResultNoSuchUser, {TResultShow::infoLine, "User doesn't exist"}},
    {kResultUserOffline, {TResultShow::infoLine, "User is offline"}},
    {kResultNoSuchTeam, {TResultShow::infoLine, "Team doesn't exist"}},
    {kResultAllOffline, {TResultShow::infoLine, "All users are offline"}},
    {kResultTeamFull, {TResultShow::infoLine, "Team have maximum 50 players"}},
    {kResultChangesSaved, {TResultShow::infoLine, "Changes saved"}},
    {kResultChallengeServerGone, {TResultShow::infoLine, kServerGone}},
    {kResultBadPassword, {TResultShow::infoLine, "Invalid password"}},
    {kResultNoSpectators, {TResultShow::infoLine, "Spectator mode disabled"}},
    {kResultNoRooms, {TResultShow::infoLine, "No rooms available"}},
    {kResultCurrentCareer, {TResultShow::infoLine, "You cant delete your current career"}},
}};

}  // namespace

TResultText resultText(int code) {
    for (const TResultRow& row : kResultTexts) {
        // The row's code widens to int before comparing, so a code such as 257 matches no row
        // instead of wrapping to 1.
        if (row.code == code) return row.shown;
    }
    // For example, resultText(5) gives {infoLine, "Server is full"}, while resultText(10) ends
    // here with {nothing, ""}.
    return {};
}

}  // namespace kf
