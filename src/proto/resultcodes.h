#pragma once
// Result codes of the `result` record (type 6), shared by the master-server
// and the game-server link, with the fixed text each one shows and how.
// What a code does beyond its text (reloading a page, closing a link) belongs
// to the handlers. Codes not listed here are ignored.
#include <cstdint>
#include <string_view>

namespace kf {

inline constexpr std::uint8_t kResultUsernameTaken = 1;
inline constexpr std::uint8_t kResultBadLogin = 2;
inline constexpr std::uint8_t kResultTeamExists = 3;
inline constexpr std::uint8_t kResultTrainingServerGone = 4;
inline constexpr std::uint8_t kResultServerFull = 5;
inline constexpr std::uint8_t kResultNoSuchUser = 6;
inline constexpr std::uint8_t kResultUserOffline = 7;
inline constexpr std::uint8_t kResultNoSuchTeam = 8;
inline constexpr std::uint8_t kResultAllOffline = 9;
inline constexpr std::uint8_t kResultInvited = 10;           // the profile's "Invite" button goes off
inline constexpr std::uint8_t kResultTeamFull = 11;
inline constexpr std::uint8_t kResultInvitationsChanged = 12;  // reload the own pending invitations
inline constexpr std::uint8_t kResultHidePages = 13;
inline constexpr std::uint8_t kResultChangesSaved = 14;
inline constexpr std::uint8_t kResultChallengeServerGone = 15;
inline constexpr std::uint8_t kResultTeamChanged = 16;    // reload the own team's page
inline constexpr std::uint8_t kResultBadPassword = 17;    // the room password
inline constexpr std::uint8_t kResultNoSpectators = 18;
inline constexpr std::uint8_t kResultNoRooms = 19;
inline constexpr std::uint8_t kResultPlayerChanged = 20;  // reload the own player's page
inline constexpr std::uint8_t kResultCurrentCareer = 21;

enum class TResultShow : std::uint8_t {
    nothing,     // no text; only the handler's further effect, if any
    messageBox,  // a modal message dialog
    infoLine,    // a chat line of the info kind
};

struct TResultText {
    TResultShow show = TResultShow::nothing;
    std::string_view text;
};

// The fixed text of a code and where it goes; {nothing, ""} for codes that
// show nothing and for unknown codes.
TResultText resultText(int code);

}  // namespace kf
